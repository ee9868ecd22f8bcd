#pragma once

#include <cstdint>
#include <string>

class CActRes;
class CDCBitmap;
class CSprRes;
struct CSprClip;

// A sprite and its action file, both loaded through the resource cache.
struct SpriteWithAction {
    const CSprRes* sprite = nullptr;
    const CActRes* action = nullptr;

    bool IsLoaded() const { return sprite != nullptr && action != nullptr; }
};

// Loads "<base>.spr" and "<base>.act"; both null unless both exist and load.
SpriteWithAction LoadSpriteWithAction(const std::string& base);

// Draws the image of one layer at its full size, its top-left corner at
// (x, y) of the clip rectangle (clipX, clipY, clipWidth, clipHeight) of
// `surface`, cut to that rectangle, tinted with the layer's colour and
// mirrored when the layer is. `fromPalette` takes the image from the
// sprite's palette images whatever the layer's image type. A layer without
// an image draws nothing. Palette images take `palette` when given, else the
// sprite's own.
void DrawSpriteLayer(CDCBitmap& surface, const CSprRes& sprite, const CSprClip& layer, bool fromPalette,
                     int32_t clipX, int32_t clipY, int32_t clipWidth, int32_t clipHeight, int32_t x, int32_t y,
                     const uint32_t* palette = nullptr);
