#pragma once

#include <cstddef>
#include <cstdint>

#include "resource/BitmapPixels.h"

// Decodes an uncompressed (image type 2) or run-length (type 10) true-colour
// targa without colour map. Pixels are blue, green, red and, at 32 bits,
// alpha; otherwise opaque. Rows are stored bottom row first. False for any
// other kind, for data cut short and for a run that passes the end of a row.
bool DecodeTga(const uint8_t* data, size_t size, BitmapPixels& bitmap);
