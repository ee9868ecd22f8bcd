// Picture and sprite decoding speed against a plain copy of the same pixels.
//
// The program writes three files into a temp folder with the test kit's
// writers:
//   - a sprite file of 1,000 palette-indexed frames, zero-run coded, each a
//     figure on a transparent background with transparent specks inside;
//   - a 1024 x 1024 picture as a 24-bit BMP;
//   - the same picture with alpha as an RGBA PNG.
// It checks once that each file decodes to the pixels it was built from, then
// measures loading each file through the game's loaders (and, for the sprite,
// decoding every frame with the zero-run decoder) against a memcpy of the same
// decoded pixel bytes, and prints the ratio of each pair.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "platform/MessageBoxes.h"
#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "resource/BitmapPixels.h"
#include "resource/CBitmapRes.h"
#include "resource/CSprRes.h"
#include "resource/SpriteHalving.h"
#include "support/DiskFiles.h"
#include "support/ImageWriter.h"
#include "support/SpriteWriter.h"

namespace {

constexpr int kSpriteFrames = 1000;
constexpr int32_t kPictureSide = 1024;

// Names as the game asks for them; the loaders read them below "data/".
const std::string kSpriteName = "sprite\\bench.spr";
const std::string kBmpName = "texture\\bench.bmp";
const std::string kPngName = "texture\\bench.png";

struct SpriteFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;  // width x height, top row first
};

// One frame of a character sprite: index 0 (transparent) around an oval body
// with an arm across it, the body shaded in many palette indices, with a
// transparent speck now and then, as drawn sprites have.
SpriteFrame MakeFrame(int width, int height, std::mt19937& random) {
    SpriteFrame frame{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 0)};
    std::uniform_int_distribution<int> shade(0, 15);
    std::uniform_int_distribution<int> speck(0, 49);
    const int baseIndex = std::uniform_int_distribution<int>(0, 254)(random);
    const double centreX = width / 2.0;
    const double centreY = height / 2.0;
    const double radiusX = width * 0.35;
    const double radiusY = height * 0.42;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x - centreX) / radiusX;
            const double dy = (y - centreY) / radiusY;
            const bool inBody = dx * dx + dy * dy <= 1.0;
            const bool inArm =
                std::abs(y - centreY * 0.8) < height * 0.05 && std::abs(x - centreX) < width * 0.48;
            if ((!inBody && !inArm) || speck(random) == 0) continue;
            frame.indices[static_cast<size_t>(y) * width + x] =
                static_cast<uint8_t>(1 + (baseIndex + y / 4 + shade(random)) % 255);
        }
    }
    return frame;
}

// Frames of 60 to 139 x 80 to 149 pixels, so that every coded block fits the
// file's 16-bit block length.
std::vector<SpriteFrame> MakeFrames() {
    std::mt19937 random(2024);
    std::vector<SpriteFrame> frames;
    for (int i = 0; i < kSpriteFrames; ++i)
        frames.push_back(MakeFrame(60 + i * 37 % 80, 80 + i * 53 % 70, random));
    return frames;
}

std::string SpriteFile(const std::vector<SpriteFrame>& frames) {
    testkit::SpriteWriter writer(0x0201);
    for (const SpriteFrame& frame : frames) {
        writer.CodedImage(static_cast<uint16_t>(frame.width), static_cast<uint16_t>(frame.height),
                          CSprRes::EncodeZeroRuns(frame.indices.data(), frame.width, frame.height));
    }
    for (int i = 1; i < 256; ++i) {
        writer.PaletteEntry(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                            static_cast<uint8_t>(i * 7));
    }
    return writer.Bytes();
}

// A picture like a loading screen: smooth colour gradients with a little
// noise, and alpha fading out towards the edges.
std::vector<uint32_t> MakePicture() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(0, 7);
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(kPictureSide) * kPictureSide);
    for (int32_t y = 0; y < kPictureSide; ++y) {
        for (int32_t x = 0; x < kPictureSide; ++x) {
            const uint32_t red = static_cast<uint32_t>((x / 4 + noise(random)) & 0xFF);
            const uint32_t green = static_cast<uint32_t>((y / 4 + noise(random)) & 0xFF);
            const uint32_t blue = static_cast<uint32_t>(((x + y) / 8 + noise(random)) & 0xFF);
            const int32_t edge =
                std::min(std::min(x, y), std::min(kPictureSide - 1 - x, kPictureSide - 1 - y));
            const uint32_t alpha = edge >= 255 ? 255u : static_cast<uint32_t>(edge);
            pixels.push_back(alpha << 24 | red << 16 | green << 8 | blue);
        }
    }
    return pixels;
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The decoded frames of the sprite file, or nothing when it does not load or a
// frame differs from the one written.
std::vector<std::vector<uint8_t>> DecodeAndCheckSprite(const std::vector<SpriteFrame>& frames) {
    CSprRes sprite;
    if (!sprite.Load(kSpriteName) || sprite.GetImageCount(CSprRes::kIndexedList) != frames.size()) return {};
    std::vector<std::vector<uint8_t>> decoded;
    for (size_t i = 0; i < frames.size(); ++i) {
        const CSprImage* image = sprite.GetImage(CSprRes::kIndexedList, static_cast<int>(i));
        std::vector<uint8_t> pixels;
        if (!CSprRes::DecodeZeroRuns(image->data.data(), image->data.size(), image->width, image->height,
                                     pixels) ||
            pixels != frames[i].indices) {
            return {};
        }
        decoded.push_back(std::move(pixels));
    }
    return decoded;
}

// The decoded picture, or nothing when it does not load or differs from
// `expected`.
std::vector<uint32_t> DecodeAndCheckPicture(const std::string& name, const std::vector<uint32_t>& expected) {
    CBitmapRes bitmap;
    if (!bitmap.Load(name) || bitmap.GetPixels() != expected) return {};
    return bitmap.GetPixels();
}

// A BMP has no alpha: its pixels decode opaque.
std::vector<uint32_t> Opaque(const std::vector<uint32_t>& pixels) {
    std::vector<uint32_t> opaque;
    opaque.reserve(pixels.size());
    for (uint32_t pixel : pixels) opaque.push_back(pixel | 0xFF000000u);
    return opaque;
}

int64_t ByteCount(const std::vector<std::vector<uint8_t>>& frames) {
    int64_t bytes = 0;
    for (const std::vector<uint8_t>& frame : frames) bytes += static_cast<int64_t>(frame.size());
    return bytes;
}

void LoadAndDecodeSprite(benchmark::State& state, int64_t decodedBytes) {
    std::vector<uint8_t> pixels;
    for (auto _ : state) {
        CSprRes sprite;
        if (!sprite.Load(kSpriteName)) {
            state.SkipWithError("the sprite file did not load");
            return;
        }
        const size_t count = sprite.GetImageCount(CSprRes::kIndexedList);
        for (size_t i = 0; i < count; ++i) {
            const CSprImage* image = sprite.GetImage(CSprRes::kIndexedList, static_cast<int>(i));
            if (!CSprRes::DecodeZeroRuns(image->data.data(), image->data.size(), image->width, image->height,
                                         pixels)) {
                state.SkipWithError("a frame did not decode");
                return;
            }
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * decodedBytes);
}

void CopySpritePixels(benchmark::State& state, const std::vector<std::vector<uint8_t>>& frames) {
    size_t largest = 0;
    for (const std::vector<uint8_t>& frame : frames) largest = std::max(largest, frame.size());
    std::vector<uint8_t> buffer(largest);
    for (auto _ : state) {
        for (const std::vector<uint8_t>& frame : frames) {
            std::memcpy(buffer.data(), frame.data(), frame.size());
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * ByteCount(frames));
}

void LoadPicture(benchmark::State& state, const std::string& name) {
    int64_t decodedBytes = 0;
    for (auto _ : state) {
        CBitmapRes bitmap;
        if (!bitmap.Load(name)) {
            state.SkipWithError("the picture did not load");
            return;
        }
        benchmark::DoNotOptimize(bitmap.GetPixels().data());
        decodedBytes = static_cast<int64_t>(bitmap.GetPixels().size() * sizeof(uint32_t));
    }
    state.SetBytesProcessed(state.iterations() * decodedBytes);
}

void CopyPicturePixels(benchmark::State& state, const std::vector<uint32_t>& pixels) {
    std::vector<uint32_t> copy(pixels.size());
    const size_t bytes = pixels.size() * sizeof(uint32_t);
    for (auto _ : state) {
        std::memcpy(copy.data(), pixels.data(), bytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

struct Inputs {
    std::vector<std::vector<uint8_t>> spriteFrames;  // decoded, for the copy baseline
    std::vector<uint32_t> bmpPixels;
    std::vector<uint32_t> pngPixels;
};

// Writes the three files below `folder` and decodes each once; false, with a
// line on standard error, when a file does not decode to what was written.
bool PrepareInputs(const std::filesystem::path& folder, Inputs& inputs) {
    const std::vector<SpriteFrame> frames = MakeFrames();
    const std::vector<uint32_t> picture = MakePicture();
    const std::string data = (folder / "data").string();
    testkit::WriteDiskFile(data + "/sprite/bench.spr", SpriteFile(frames));
    testkit::WriteDiskFile(data + "/texture/bench.bmp",
                           AsText(testkit::WriteBmp24(kPictureSide, kPictureSide, picture)));
    testkit::WriteDiskFile(
        data + "/texture/bench.png",
        AsText(testkit::WritePng(kPictureSide, kPictureSide, picture, testkit::PngKind::Rgba8)));

    inputs.spriteFrames = DecodeAndCheckSprite(frames);
    inputs.bmpPixels = DecodeAndCheckPicture(kBmpName, Opaque(picture));
    inputs.pngPixels = DecodeAndCheckPicture(kPngName, picture);
    if (inputs.spriteFrames.empty()) std::fprintf(stderr, "the sprite file does not decode as written\n");
    if (inputs.bmpPixels.empty()) std::fprintf(stderr, "the BMP does not decode as written\n");
    if (inputs.pngPixels.empty()) std::fprintf(stderr, "the PNG does not decode as written\n");
    return !inputs.spriteFrames.empty() && !inputs.bmpPixels.empty() && !inputs.pngPixels.empty();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const std::filesystem::path folder = MakeTempFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "cannot make a temp folder\n");
        return 1;
    }
    platform::PosixFileSystem files(folder.string());
    platform::HeadlessMessageBoxes messageBoxes;
    platform::GetServices().files = &files;
    platform::GetServices().messageBoxes = &messageBoxes;
    // Frames are kept at full size, as the check after loading expects.
    ScopedFullSizeSprites fullSize;

    std::fprintf(stderr, "writing the pictures into %s ...\n", folder.c_str());
    Inputs inputs;
    if (!PrepareInputs(folder, inputs)) {
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::fprintf(stderr, "sprite: %d frames, %.1f MB of indices; pictures: %d x %d, %.1f MB of pixels\n",
                 kSpriteFrames, static_cast<double>(ByteCount(inputs.spriteFrames)) / 1e6, kPictureSide,
                 kPictureSide, static_cast<double>(inputs.bmpPixels.size() * sizeof(uint32_t)) / 1e6);

    benchmark::RegisterBenchmark("SpriteLoadAndDecode", LoadAndDecodeSprite, ByteCount(inputs.spriteFrames))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SpriteMemcpy", CopySpritePixels, std::cref(inputs.spriteFrames))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BmpLoad", LoadPicture, kBmpName)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BmpMemcpy", CopyPicturePixels, std::cref(inputs.bmpPixels))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PngLoad", LoadPicture, kPngName)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PngMemcpy", CopyPicturePixels, std::cref(inputs.pngPixels))
        ->Unit(benchmark::kMillisecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    reporter.PrintRatio("sprite load + zero-run decode / memcpy", "SpriteLoadAndDecode", "SpriteMemcpy");
    reporter.PrintRatio("24-bit BMP load / memcpy", "BmpLoad", "BmpMemcpy");
    reporter.PrintRatio("RGBA PNG load / memcpy", "PngLoad", "PngMemcpy");
    std::filesystem::remove_all(folder);
    return 0;
}
