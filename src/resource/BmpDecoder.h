#pragma once

#include <cstddef>
#include <cstdint>

#include "resource/BitmapPixels.h"

// Decodes a Windows bitmap of 8 or 24 bits per pixel (bottom-up rows), or the
// game's scrambled bitmap container, into opaque pixels. With `emblemCheck`
// only a 24 x 24 picture is accepted. False for anything else, damaged or cut
// short; an unsupported depth also writes a line to standard error.
bool DecodeBmp(const uint8_t* data, size_t size, bool emblemCheck, BitmapPixels& bitmap);
