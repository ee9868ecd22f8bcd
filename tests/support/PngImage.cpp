/*
 * Moves images between PNG files and 32-bit pixels through libpng's simplified API, and compares
 * two of them pixel by pixel. MatchPng ties these together: it either writes the actual image to
 * the path, or reads the expected one from there and hands both to CompareImages. Failures come
 * back as text.
 */
#include "support/PngImage.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace testkit {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Returned signed so that subtracting a larger channel gives a negative number for std::abs, not a
// wrapped one.
int32_t Channel(uint32_t pixel, int shift) { return static_cast<int32_t>((pixel >> shift) & 0xFF); }

}  // namespace

bool ReadPng(const std::string& path, RgbaImage& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        error = path + ": " + png.message;
        return false;
    }
    png.format = PNG_FORMAT_BGRA;  // little-endian ARGB values
    image.width = static_cast<int32_t>(png.width);
    image.height = static_cast<int32_t>(png.height);
    // The buffer must have its full size before libpng fills it; the row stride of 0 passed below
    // means tightly packed rows. If that read fails, the image has already been resized, so use it
    // only after true.
    image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
    if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
        error = path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_BGRA;
    if (png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) == 0) {
        error = path + ": " + png.message;
        return false;
    }
    return true;
}

std::string CompareImages(const RgbaImage& actual, const RgbaImage& expected, int32_t tolerance) {
    // Must come first, since the loops use the actual image's bounds to index both.
    if (actual.width != expected.width || actual.height != expected.height) {
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", expected " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    }
    for (int32_t y = 0; y < actual.height; ++y) {
        for (int32_t x = 0; x < actual.width; ++x) {
            const uint32_t a = actual.At(x, y);
            const uint32_t e = expected.At(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                // Alpha counts like the colours. With a tolerance of 2, 0x10 against 0x12 passes
                // and 0x10 against 0x13 is reported.
                if (std::abs(Channel(a, shift) - Channel(e, shift)) > tolerance) {
                    char text[96];
                    std::snprintf(text, sizeof(text), "pixel (%d, %d) is %08X, expected %08X", x, y, a, e);
                    return text;
                }
            }
        }
    }
    return {};
}

std::string MatchPng(const RgbaImage& actual, const std::string& path, int32_t tolerance) {
    std::string error;
    const char* rewrite = std::getenv("MORVANIA_REWRITE_EXPECTED");
    // Only the exact value "1" rewrites; "0" or "true" still compares.
    if (rewrite != nullptr && std::strcmp(rewrite, "1") == 0) {
        return WritePng(path, actual, error) ? std::string() : error;
    }
    RgbaImage expected;
    if (!ReadPng(path, expected, error)) return error;
    return CompareImages(actual, expected, tolerance);
}

}  // namespace testkit
