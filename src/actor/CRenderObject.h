#pragma once

#include <cstdint>

#include "actor/CGameObject.h"
#include "actor/LayerDrawing.h"

struct C3dVector;
struct CSprClip;
struct CSprImage;

// The drawing side of a game object: the screen quads of its sprite clips,
// its screen position and its pick rectangle.
class CRenderObject : public CGameObject {
public:
    ~CRenderObject() override = default;

    // The screen quad of one clip, from the clip's offset (plus offsetX and
    // offsetY), zoom, mirror flag and colour and the image's size, scaled by
    // layerScale around (screenX, screenY). The depth values are the
    // projected z and the rhw of the object. False, with the quad unset, when
    // there is no image, the object is behind the eye or the quad lies
    // wholly outside the screen.
    virtual bool DrawLayers(int32_t position, int32_t drawnCount, float layerScale, const CSprClip& clip,
                            float screenX, float screenY, const C3dVector& viewPos, float spriteZoom,
                            float& outDepth1, float& outDepth2, const CSprImage* image, LayerQuad& outQuad,
                            int32_t offsetX, int32_t offsetY);
    // Keeps the drawn rectangle for picking and stores the screen position.
    virtual void RegisterPickRect(const LayerDrawParam& bounds, float screenX, float screenY);
    void SetScreenPos(float screenX, float screenY);

    float GetScreenX() const { return m_screenX; }
    float GetScreenY() const { return m_screenY; }
    const LayerDrawParam& GetPickRect() const { return m_pickRect; }
    bool HasPickRect() const { return m_hasPickRect; }

private:
    float m_screenX = 0.0f;
    float m_screenY = 0.0f;
    LayerDrawParam m_pickRect;
    bool m_hasPickRect = false;
};
