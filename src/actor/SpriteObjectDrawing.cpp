/*
 * Prepares what an object's sprite drawing starts from: the clip placement, the empty pick bounds
 * and the palette.
 */
#include "actor/SpriteObjectDrawing.h"

#include "actor/CRenderObject.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"

namespace sprite_drawing {

ClipPlacement PlaceAt(const CRenderObject& object, const Projection& projection, float scale) {
    ClipPlacement placement;
    placement.scale = scale;
    placement.screenX = projection.screenX;
    placement.screenY = projection.screenY;
    placement.viewZ = projection.viewZ;
    placement.xShift = object.m_screenScale *
                       (static_cast<float>(object.m_xShift) * object.m_zoom * g_renderer->GetScreenXRatio());
    return placement;
}

// Left and top start at the far sides and right and bottom at 0, so the first clip on the screen
// replaces all four.
std::array<float, 4> EmptyBounds() {
    return {static_cast<float>(g_renderer->GetWidth()), static_cast<float>(g_renderer->GetHeight()), 0.0f,
            0.0f};
}

const uint32_t* ChoosePalette(const CRenderObject& object, const CSprRes& spr) {
    if (object.m_paletteNo != 0) {
        // A failed load or a resource of another type gives null here, and the sprite's own
        // palette is used.
        auto* palette =
            dynamic_cast<CPaletteRes*>(CResourceCache::GetInstance().GetResStr(object.m_paletteName));
        if (palette != nullptr) return palette->GetColours().data();
    }
    return spr.GetPalette().data();
}

}  // namespace sprite_drawing
