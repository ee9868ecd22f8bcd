#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Row conversions from 0xAARRGGBB pixels into the 16-bit ARGB1555 texels of
// the textures, stored as the little-endian bytes of a locked row. They are
// written without branches so that the compiler converts several pixels at
// once.
//
// A texel keeps the top five bits of red, green and blue; its alpha bit is set
// when the alpha is 0x80 or more. Opaque magenta (0xFC1F) is the transparent
// key and becomes 0; with blackKey, black (alpha bit set or not) becomes 0 too.

// One pixel as a 1555 texel.
inline uint16_t ArgbTo1555(uint32_t argb, bool blackKey) {
    const uint32_t value = ((argb >> 16) & 0x8000u) | ((argb >> 9) & 0x7C00u) | ((argb >> 6) & 0x03E0u) |
                           ((argb >> 3) & 0x001Fu);
    const uint32_t keyed = static_cast<uint32_t>(value == 0xFC1Fu) |
                           (static_cast<uint32_t>(blackKey) & static_cast<uint32_t>((value & 0x7FFFu) == 0));
    // keyed - 1 keeps every bit of a texel that is not keyed and none of one that is.
    return static_cast<uint16_t>(value & (keyed - 1u));
}

// Stores a texel as the two little-endian bytes of a locked 16-bit row.
inline void StoreTexel(uint8_t* target, uint16_t texel) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(target, &texel, sizeof(texel));
    } else {
        target[0] = static_cast<uint8_t>(texel);
        target[1] = static_cast<uint8_t>(texel >> 8);
    }
}

// Pixels converted per step of the row loops: a whole number of vector
// registers, so that the optimiser's cheapest vectorisation (which will not
// add a scalar remainder to a loop) takes the inner loops.
inline constexpr int32_t kTextureRowBlock = 16;

// `count` pixels as 1555 texels, stored straight into the row's bytes.
inline void ConvertRowTo1555(const uint32_t* __restrict source, uint8_t* __restrict target, int32_t count,
                             bool blackKey) {
    int32_t i = 0;
    for (; i + kTextureRowBlock <= count; i += kTextureRowBlock) {
        for (int32_t j = 0; j < kTextureRowBlock; ++j)
            StoreTexel(target + 2 * (i + j), ArgbTo1555(source[i + j], blackKey));
    }
    for (; i < count; ++i) StoreTexel(target + 2 * i, ArgbTo1555(source[i], blackKey));
}

// Sets the pixel's alpha to 0xFF and gives it as a 1555 texel (magenta keyed,
// black kept).
inline uint16_t ForceOpaqueAndConvertTo1555(uint32_t& pixel) {
    pixel |= 0xFF000000u;
    return ArgbTo1555(pixel, false);
}

// Sets the alpha of `count` pixels to 0xFF and converts them into 1555
// texels stored straight into the row's bytes, in the same pass.
inline void ForceOpaqueAndConvertRowTo1555(uint32_t* __restrict pixels, uint8_t* __restrict target,
                                           int32_t count) {
    int32_t i = 0;
    for (; i + kTextureRowBlock <= count; i += kTextureRowBlock) {
        for (int32_t j = 0; j < kTextureRowBlock; ++j)
            StoreTexel(target + 2 * (i + j), ForceOpaqueAndConvertTo1555(pixels[i + j]));
    }
    for (; i < count; ++i) StoreTexel(target + 2 * i, ForceOpaqueAndConvertTo1555(pixels[i]));
}
