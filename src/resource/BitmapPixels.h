#pragma once

#include <cstdint>
#include <vector>

// What every picture decoder delivers: width x height pixels of 0xAARRGGBB,
// top row first, rows without padding.
struct BitmapPixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// An opaque pixel from its red, green and blue.
inline uint32_t OpaquePixel(uint8_t red, uint8_t green, uint8_t blue) {
    return 0xFF000000u | (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | blue;
}
