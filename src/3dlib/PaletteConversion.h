#pragma once

#include <cstdint>

// The 3D device's conversion of file palettes (256 entries of red, green,
// blue and an unused byte) to ARGB1555 colours. The device class takes it
// over when it is built; sprites and palette resources use it now.

// The value kept for the colour-key entry: alpha bit clear, each 5-bit
// channel 1.
inline constexpr uint32_t kTransparentPaletteValue = 0x0421;

// One entry as ARGB1555, or kTransparentPaletteValue for the magenta colour
// key (red >= 0xFE, green <= 3, blue >= 0xFE).
constexpr uint32_t ConvertPaletteEntryTo1555(uint8_t red, uint8_t green, uint8_t blue) {
    if (red >= 0xFE && green <= 3 && blue >= 0xFE) return kTransparentPaletteValue;
    return 0x8000u | (static_cast<uint32_t>(red >> 3) << 10) | (static_cast<uint32_t>(green >> 3) << 5) |
           static_cast<uint32_t>(blue >> 3);
}
