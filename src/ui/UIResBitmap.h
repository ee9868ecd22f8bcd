#pragma once

#include <cstdint>

class CBitmapRes;

// A user-interface bitmap by name: the name goes through the skin's path
// resolution, then the resource cache. Null for a null name or a bitmap
// that cannot be loaded.
const CBitmapRes* LoadUIBitmap(const char* name);

// The colour chip entry (column, row) as a GDI colour, red | green << 8 |
// blue << 16.
uint32_t GetColorChipGdi(int32_t column, int32_t row);
