#pragma once

#include <cstdint>
#include <vector>

#include "actor/CCharacterRender.h"

class UIWindow;

// What a window figure wears and looks like.
struct CharacterLook {
    int32_t job = 0;
    int32_t sex = 0;
    int32_t bodyStyle = 0;
    int32_t hairStyle = 0;
    int32_t bottomHeadgear = 0;
    int32_t topHeadgear = 0;
    int32_t middleHeadgear = 0;
    int32_t robe = 0;
    int32_t bodyPalette = 0;
    int32_t headPalette = 0;

    bool operator==(const CharacterLook&) const = default;
};

// The player's own job, sex, body and hair styles and palettes, wearing nothing.
CharacterLook PlayerBareLook();

// A character standing in a window, facing the viewer: composed from its
// layers by a CCharacterRender and kept until its look, its place or its
// scale changes, or the resource cache unloads something, so that drawing it
// again costs no file look-up.
//
// A window either paints it into its back buffer (each image unscaled, drawn
// again only when the window is) or hands it to the renderer every frame
// over the window (each clip at the job's sprite scale, in the window's colour).
class UICharacterFigure {
public:
    UICharacterFigure();

    // Puts the look on the figure; nothing changes when it is the same look.
    void SetLook(const CharacterLook& look);
    const CharacterLook& GetLook() const { return m_look; }

    // Paints the figure into `window`'s back buffer with its feet at the
    // window point (x, y).
    void DrawIntoSurface(UIWindow& window, int32_t x, int32_t y);
    // Hands the figure to the renderer with its feet at screen point (x, y),
    // every clip scaled by the job's sprite scale and drawn in `colour`.
    void DrawOnScreen(int32_t x, int32_t y, uint32_t colour);

    // The layers of the last composition, in drawing order.
    const std::vector<CharPlacedLayer>& GetLayers() const { return m_layers; }

private:
    // Composes the layers again unless the kept ones still hold.
    void Compose(int32_t x, int32_t y, float scale);

    CCharacterRender m_render{0, 0};
    CharacterLook m_look;
    std::vector<CharPlacedLayer> m_layers;
    bool m_composed = false;
    int32_t m_composedX = 0;
    int32_t m_composedY = 0;
    float m_composedScale = 0.0f;
    uint64_t m_composedUnloadCount = 0;
};
