#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/ImageWriter.h"

namespace testkit {

// Bitmap files of the interface folder, for tests that draw windows.

// The path below the data folder of a bitmap inside the interface folder
// ("basic_interface/btn.bmp" ...).
inline std::string InterfaceBitmapDataPath(const std::string& utf8Name) {
    return reinterpret_cast<const char*>(u8"texture/유저인터페이스/") + utf8Name;
}

// A 24-bit bitmap file of width x height in one colour (0xAARRGGBB).
inline std::string SolidBmpFile(int32_t width, int32_t height, uint32_t colour) {
    const std::vector<uint8_t> bmp =
        WriteBmp24(width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), colour));
    return std::string(bmp.begin(), bmp.end());
}

// One cell of the colour chip and its colour.
struct ColorChipCell {
    int32_t column = 0;
    int32_t row = 0;
    uint32_t colour = 0;
};

// The 24 x 8 colour chip "colorchip.bmp": black but for the cells given.
inline std::string ColorChipFile(std::initializer_list<ColorChipCell> cells) {
    std::vector<uint32_t> chip(24 * 8, 0xFF000000);
    for (const ColorChipCell& cell : cells)
        chip[static_cast<size_t>(cell.row * 24 + cell.column)] = cell.colour;
    const std::vector<uint8_t> bmp = WriteBmp24(24, 8, chip);
    return std::string(bmp.begin(), bmp.end());
}

}  // namespace testkit
