#pragma once

#include <cstdint>
#include <vector>

namespace testkit {

// Writers of the picture formats the game reads, for building test files in
// code. Pixels are 0xAARRGGBB, top row first.

// A Windows bitmap of 24 bits per pixel (bottom-up rows padded to 4 bytes).
std::vector<uint8_t> WriteBmp24(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);

// A Windows bitmap of 8 bits per pixel: `palette` holds the colours
// (0x00RRGGBB), `indices` one byte per pixel, top row first.
// `usedColoursField` is written into the header as it is (0 means 256 to a
// reader); the palette stored is `palette` padded with black to 256 entries
// when the field is 0, else exactly the palette given.
std::vector<uint8_t> WriteBmp8(int32_t width, int32_t height, const std::vector<uint32_t>& palette,
                               const std::vector<uint8_t>& indices, uint32_t usedColoursField);

// The game's scrambled bitmap container, 24 bits and 8 bits (the palette of
// the 8-bit form is written with its exact count; an empty palette writes the
// count 0, which means 256 entries, all of them black).
std::vector<uint8_t> WriteScrambledBmp24(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
std::vector<uint8_t> WriteScrambledBmp8(int32_t width, int32_t height, const std::vector<uint32_t>& palette,
                                        const std::vector<uint8_t>& indices);
// The scrambled container's size field for a width and height.
uint32_t ScrambledSizeField(uint32_t width, uint32_t height);

// A true-colour targa of 24 or 32 bits, bottom row first, uncompressed
// (image type 2) or run-length (type 10, runs never crossing a row).
std::vector<uint8_t> WriteTga(int32_t width, int32_t height, const std::vector<uint32_t>& pixels, int depth,
                              bool runLength);

// The PNG forms written by WritePng.
enum class PngKind {
    Rgba8,           // RGB with alpha, 8 bits
    Rgb8,            // RGB without alpha
    Rgb16,           // RGB, 16 bits a channel
    Grey1,           // grey, 1 bit (red < 128 is black)
    GreyAlpha8,      // grey (the red channel) with alpha
    PaletteTrns8,    // palette with a transparency chunk
    Rgba8Interlaced  // RGBA, Adam7 interlaced
};

// A PNG through libpng.
std::vector<uint8_t> WritePng(int32_t width, int32_t height, const std::vector<uint32_t>& pixels,
                              PngKind kind);

}  // namespace testkit
