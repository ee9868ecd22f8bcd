#pragma once

#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/LayerDrawing.h"

struct RPRIM;

// One primitive of a character drawn in the world, with the render-list
// flags it is added with.
struct CharLayerRenderItem {
    uint32_t flags = 0;
    RPRIM* prim = nullptr;
};

// Composes a character that looks like a player from its look values (job,
// sex, hair, palettes, headgears, robe, body style) into renderer
// primitives. Its users set the look fields directly.
class CCharacterRender {
public:
    CCharacterRender(int32_t viewportWidth, int32_t viewportHeight);
    virtual ~CCharacterRender() = default;

    CCharacterRender(const CCharacterRender&) = delete;
    CCharacterRender& operator=(const CCharacterRender&) = delete;

    // Keeps the robe and asks the layer-priority script whether it is worn
    // in a headgear place; the flag stays as it was when the call fails.
    void SetRobeItem(int32_t robe);

    // Projects the feet with the world's view, empties `items` and fills it
    // with the character's primitives; leaves the pick rectangle (when
    // `wantPickRect`) and the screen point behind and tells whether any
    // layer was drawn.
    virtual void RenderLayers(const C3dMatrix& viewMatrix, std::vector<CharLayerRenderItem>& items,
                              bool wantPickRect, bool& anyLayerDrawn);

    // ---- Look, set by the user ----
    C3dVector m_pos;
    int32_t m_job = 0;
    int32_t m_baseJob = 0;
    int32_t m_sex = 0;
    int32_t m_head = 0;
    int32_t m_bodyPalette = 0;
    int32_t m_headPalette = 0;
    int32_t m_headgearBottom = 0;
    int32_t m_headgearTop = 0;
    int32_t m_headgearMid = 0;
    int32_t m_action = 0;
    int32_t m_motion = 0;
    uint8_t m_mounted = 0;
    int32_t m_bodyStyle = 0;
    int32_t m_robe = 0;
    uint8_t m_isHelmRobe = 0;
    uint8_t m_drawShadow = 1;

    // ---- Results of the last render ----
    LayerDrawParam m_pickRect;
    float m_screenX = 0.0f;
    float m_screenY = 0.0f;

    int32_t m_viewportWidth = 0;
    int32_t m_viewportHeight = 0;
};
