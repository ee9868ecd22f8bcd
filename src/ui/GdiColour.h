#pragma once

#include <cstdint>

// A GDI colour 0x00BBGGRR, as the text drawing takes it.
inline constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) { return red | green << 8 | blue << 16; }
