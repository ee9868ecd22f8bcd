/*
 * Loads sprite and action pairs from the resource cache and draws single sprite layers by wrapping
 * each in a temporary one-clip motion for the surface's motion drawing.
 */
#include "ui/windows/basic/SpriteLayers.h"

#include "3dlib/CDCBitmap.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"

namespace {

template <typename Resource>
const Resource* LoadSpriteLayerResource(const std::string& name) {
    CResourceCache& cache = CResourceCache::GetInstance();
    if (!cache.IsExistStr(name)) return nullptr;
    // A cached resource of another type yields null here, the same result as a missing name.
    return dynamic_cast<const Resource*>(cache.GetResStr(name));
}

}  // namespace

SpriteWithAction LoadSpriteWithAction(const std::string& base) {
    SpriteWithAction loaded;
    loaded.sprite = LoadSpriteLayerResource<CSprRes>(base + ".spr");
    loaded.action = LoadSpriteLayerResource<CActRes>(base + ".act");
    // A half-loaded pair is dropped, so callers see both pointers or neither.
    if (!loaded.IsLoaded()) return {};
    return loaded;
}

void DrawSpriteLayer(CDCBitmap& surface, const CSprRes& sprite, const CSprClip& layer, bool fromPalette,
                     int32_t clipX, int32_t clipY, int32_t clipWidth, int32_t clipHeight, int32_t x, int32_t y,
                     const uint32_t* palette) {
    if (layer.spriteIndex == -1 || clipWidth <= 0 || clipHeight <= 0) return;
    // One layer placed by the caller: no offset, no zoom, no turn of its own.
    CMotion single;
    // The layer is copied, so the resets below leave the caller's shared clip untouched, while its
    // colour and mirroring carry over.
    CSprClip& placed = single.clips.emplace_back(layer);
    placed.x = 0;
    placed.y = 0;
    placed.zoomX = 1.0f;
    placed.zoomY = 1.0f;
    placed.angle = 0;
    if (fromPalette) placed.spriteType = CSprRes::kIndexedList;
    single.clipCount = 1;
    surface.DrawMotion(clipX, clipY, clipWidth, clipHeight, &sprite, &single, x, y, 1.0f, palette);
}
