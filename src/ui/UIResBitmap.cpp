/*
 * Turns a bitmap name into a cached bitmap resource by way of the skin's path rules, and packs
 * colour chip entries into GDI colours.
 */
#include "ui/UIResBitmap.h"

#include <string>

#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/CSkinMgr.h"

const CBitmapRes* LoadUIBitmap(const char* name) {
    if (name == nullptr || name[0] == '\0') return nullptr;
    const std::string path = ResolveUIResPath(name);
    // The cast answers null when the cached resource is of another kind.
    return dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(path.c_str()));
}

uint32_t GetColorChipGdi(int32_t column, int32_t row) {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    GetColorChip(column, row, red, green, blue);
    return static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
           static_cast<uint32_t>(blue & 0xFF) << 16;
}
