#pragma once

#include <cstddef>
#include <cstdint>

#include "resource/BitmapPixels.h"

// Decodes a PNG held in memory through libpng into pixels with alpha: every
// colour type and depth is brought to 8-bit red, green, blue, alpha (a
// transparency chunk becoming alpha, opaque otherwise). False for data that is
// not a PNG, damaged data and pictures larger than platform::kMaxDecodedPixels.
bool DecodePng(const uint8_t* data, size_t size, BitmapPixels& bitmap);
