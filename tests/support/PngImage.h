#pragma once

// Small RGBA images for the pixel tests: read and write PNG files and compare
// a rendered picture with an expected one within a tolerance.
//
// Setting the environment variable MORVANIA_REWRITE_EXPECTED=1 makes
// MatchPng write the rendered picture as the new expected PNG
// instead of comparing (review the images before keeping them).

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct RgbaImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // ARGB8888, rows top-down

    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// False with `error` set when the file is missing or not a PNG.
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error);
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);

// Empty when every channel of every pixel differs by at most `tolerance`;
// else a description of the first difference.
std::string CompareImages(const RgbaImage& actual, const RgbaImage& expected, int32_t tolerance);

// Compares with the PNG at `path` (or rewrites it, see above); empty on success.
std::string MatchPng(const RgbaImage& actual, const std::string& path, int32_t tolerance);

}  // namespace testkit
