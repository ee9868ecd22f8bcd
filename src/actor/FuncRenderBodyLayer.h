#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "3dlib/C3dMath.h"
#include "3dlib/LayerDrawing.h"
#include "actor/SpriteQuads.h"

class CActRes;
class CImfRes;
class CMotion;
class CPc;
class CSprRes;
struct CSprClip;
struct CSprImage;

// The sprite and the action file of one layer (not owned).
class CSpriteResPair {
public:
    virtual ~CSpriteResPair() = default;

    CSprRes* spr = nullptr;
    CActRes* act = nullptr;
};

// A headgear or robe quad waiting to be drawn in priority order.
struct DeferredLayer {
    int32_t priority = 0;
    ScreenQuad quad;
    const uint32_t* palette = nullptr;
    uint32_t renderMode = 0;
};

// Draws one player character from its layers for one frame: which layers
// show, in which order, with which motion, anchored where, with which palette
// and render mode. Headgears and the robe are held back and drawn last in
// the priority order the data scripts give.
class FuncRenderBodyLayer {
public:
    // The offsets of one clip and the clip and image to draw.
    struct Anchor {
        const CSprImage* image = nullptr;
        const CSprClip* clip = nullptr;
        int32_t offsetY = 0;
        int32_t offsetX = 0;
    };

    explicit FuncRenderBodyLayer(CPc* actor);
    virtual ~FuncRenderBodyLayer() = default;

    // Draws the actor's layers for this frame; nothing without an actor or a
    // renderer.
    void DrawLayers(const C3dMatrix& viewMatrix, int32_t mode, int8_t subMode);
    // The actor's sprite and action file of a layer kind; false unless both exist.
    bool GetLayerPair(int32_t kind, CSpriteResPair& pair) const;
    // For kind 6 with an event: true and the event name (empty for a sound event).
    bool GetLayerEvent(int32_t kind, const CActRes& act, int32_t eventId, std::string& name) const;
    void AddLayer(int32_t position, int32_t kind, const CMotion& motion, const CSpriteResPair& pair,
                  int32_t altAction, int32_t altMotion, bool useAlt);
    Anchor ComputeAnchor(int32_t kind, const CSprClip& clip, int32_t clipIndex, const CSpriteResPair& pair,
                         const CMotion& motion, const CSprImage* image, int32_t altAction, int32_t altMotion,
                         bool useAlt);
    void DrawDeferred();

private:
    void PlaceOnScreen();
    void DrawLayersInOrder();
    bool IsLayerShown(int32_t kind) const;
    void DrawLayerAt(int32_t position, int32_t kind);
    const CMotion* ChooseHeadgearMotion(const CActRes& act, const CMotion* motion) const;
    void AddClip(int32_t position, int32_t kind, const CSprClip& firstClip, int32_t clipIndex,
                 const CSpriteResPair& pair, const CMotion& motion, int32_t altAction, int32_t altMotion,
                 bool useAlt);
    void DeferLayer(int32_t kind, const ScreenQuad& quad, const uint32_t* palette, uint32_t renderMode);
    void DoramOffset(int32_t kind, int32_t& offsetX, int32_t& offsetY) const;
    int32_t KindValue(int32_t kind) const;
    void AnchorHead(const CMotion& headMotion, Anchor& anchor);
    const uint32_t* ChoosePalette(int32_t kind, const CSpriteResPair& pair) const;
    uint32_t ChooseRenderMode(int32_t kind, const ScreenQuad& quad) const;
    void DrawQuad(const ScreenQuad& quad, const uint32_t* palette, uint32_t renderMode);

    C3dMatrix m_viewMatrix;
    int32_t m_mode = 0;
    int8_t m_subMode = 0;
    CPc* m_actor = nullptr;
    C3dVector m_viewPos;
    float m_screenX = 0.0f;
    float m_screenY = 0.0f;
    float m_invW = 0.0f;
    bool m_projected = false;  // false: the actor is behind the eye
    float m_layerScale = 0.0f;
    float m_spriteScale = 0.0f;
    CImfRes* m_imf = nullptr;
    int32_t m_drawnCount = 0;
    int32_t m_headOffsetX = 0;
    int32_t m_headOffsetY = 0;
    bool m_headDrawn = false;
    bool m_headHidden = false;
    float m_bounds[4] = {};  // minX, minY, maxX, maxY of the body and head
    bool m_anyQueued = false;
    std::map<int32_t, DeferredLayer> m_deferred;
};
