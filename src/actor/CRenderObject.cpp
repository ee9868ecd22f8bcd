#include "actor/CRenderObject.h"

#include <algorithm>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"

// The clip's offset and the image's drawn size are zoomed by the clip's zoom
// and scaled by layerScale; the flat quad does not use the sprite zoom, the
// position in the layer order or the count of layers drawn.
bool CRenderObject::DrawLayers(int32_t /*position*/, int32_t /*drawnCount*/, float layerScale,
                               const CSprClip& clip, float screenX, float screenY, const C3dVector& viewPos,
                               float /*spriteZoom*/, float& outDepth1, float& outDepth2,
                               const CSprImage* image, LayerQuad& outQuad, int32_t offsetX, int32_t offsetY) {
    if (image == nullptr || viewPos.z <= 0.0f) return false;
    const float scaleX = clip.zoomX * layerScale;
    const float scaleY = clip.zoomY * layerScale;
    const float x0 = screenX + static_cast<float>(clip.x + offsetX) * scaleX;
    const float y0 = screenY + static_cast<float>(clip.y + offsetY) * scaleY;
    const float x1 = x0 + static_cast<float>(image->DrawnWidth()) * scaleX;
    const float y1 = y0 + static_cast<float>(image->DrawnHeight()) * scaleY;
    const float left = std::min(x0, x1);
    const float right = std::max(x0, x1);
    const float top = std::min(y0, y1);
    const float bottom = std::max(y0, y1);
    if (g_renderer != nullptr) {
        if (right < 0.0f || bottom < 0.0f) return false;
        if (left > static_cast<float>(g_renderer->GetWidth()) ||
            top > static_cast<float>(g_renderer->GetHeight())) {
            return false;
        }
    }
    const float rhw = 1.0f / viewPos.z;
    outDepth1 = CalcProjectedZ(rhw);
    outDepth2 = rhw;
    outQuad.left = left;
    outQuad.top = top;
    outQuad.right = right;
    outQuad.bottom = bottom;
    outQuad.depth1 = outDepth1;
    outQuad.depth2 = outDepth2;
    outQuad.colour = static_cast<uint32_t>(clip.colour[3]) << 24 |
                     static_cast<uint32_t>(clip.colour[0]) << 16 |
                     static_cast<uint32_t>(clip.colour[1]) << 8 | clip.colour[2];
    outQuad.image = image;
    outQuad.mirrored = (clip.flags & 1u) != 0;
    return true;
}

// Actor picking inserts the rectangle into the pick tree when it is built;
// until then the rectangle is kept here.
void CRenderObject::RegisterPickRect(const LayerDrawParam& bounds, float screenX, float screenY) {
    m_pickRect = bounds;
    m_hasPickRect = true;
    SetScreenPos(screenX, screenY);
}

void CRenderObject::SetScreenPos(float screenX, float screenY) {
    m_screenX = screenX;
    m_screenY = screenY;
}
