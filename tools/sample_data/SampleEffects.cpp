#include "sample_data/SampleEffects.h"

#include <array>
#include <cstdint>
#include <string>

#include "resource/AniClipLayer.h"
#include "sample_data/SamplePictures.h"
#include "sample_data/SampleWorld.h"
#include "support/EffectClipWriter.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

constexpr const char* kEffectFolder = "data/texture/effect/morvania/";
constexpr int32_t kSparkleFrames = 60;
constexpr int32_t kGlowSize = 64;
constexpr int32_t kStarSize = 32;
constexpr int32_t kStarPictures = 4;
// Source alpha onto the frame as it is: the clip adds light.
constexpr int32_t kBlendSourceAlpha = 5;
constexpr int32_t kBlendOne = 2;
// The middle of the 640 x 480 canvas the clip is laid out on.
constexpr float kCanvasMiddleX = 320.0f;
constexpr float kCanvasMiddleY = 240.0f;

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void AddPicture(std::vector<GeneratedFile>& files, const std::string& path, const Picture& picture) {
    files.push_back({path, Text(testkit::WriteBmp24(picture.width, picture.height, picture.pixels))});
}

// A base key at `frame` that shows the whole texture on a square of
// 2 x `half` around (x, y), corners clockwise from the top left.
AniClipKey SquareKey(int32_t frame, float x, float y, float half, const std::array<float, 4>& colour) {
    AniClipKey key;
    key.frame = frame;
    key.type = 0;
    key.x = x;
    key.y = y;
    key.textureRect = {0.0f, 0.0f, 1.0f, 1.0f};
    key.cornerX = {-half, half, half, -half};
    key.cornerY = {-half, -half, half, half};
    key.colour = colour;
    key.sourceBlend = kBlendSourceAlpha;
    key.destinationBlend = kBlendOne;
    return key;
}

// A key at `frame` that adds its values every frame until the next key.
AniClipKey ChangeKey(int32_t frame, float alphaStep, float angleStep) {
    AniClipKey key;
    key.frame = frame;
    key.type = 1;
    key.colour = {0.0f, 0.0f, 0.0f, alphaStep};
    key.angle = angleStep;
    return key;
}

// The clip that a placed clip effect plays until the map's effect-tool
// script names another: a red glow that swells and fades once a second.
std::string RedGlowClip() {
    const int32_t last = kSparkleFrames - 1;
    const std::array<float, 4> red{255.0f, 60.0f, 40.0f, 200.0f};
    std::vector<AniClipKey> glow = {SquareKey(0, kCanvasMiddleX, kCanvasMiddleY, 24.0f, red),
                                    ChangeKey(1, -3.0f, 0.0f),
                                    SquareKey(last, kCanvasMiddleX, kCanvasMiddleY, 24.0f, red)};
    testkit::EffectClipWriter writer;
    writer.SetFrameCount(kSparkleFrames);
    writer.AddLayer();
    writer.AddLayer({"red_glow.bmp"}, glow);
    return writer.Bytes();
}

}  // namespace

std::string SampleSparkleClip() {
    const int32_t middle = kSparkleFrames / 2;
    const int32_t last = kSparkleFrames - 1;
    const float glowStep = 240.0f / static_cast<float>(middle);

    std::vector<AniClipKey> glow = {
        SquareKey(0, kCanvasMiddleX, kCanvasMiddleY, 48.0f, {120.0f, 200.0f, 255.0f, 0.0f}),
        ChangeKey(1, glowStep, 6.0f), ChangeKey(middle, -glowStep, 6.0f),
        SquareKey(last, kCanvasMiddleX, kCanvasMiddleY, 48.0f, {120.0f, 200.0f, 255.0f, 0.0f})};

    AniClipKey rise = ChangeKey(1, 0.0f, 4.0f);
    rise.y = -0.5f;
    rise.textureAnimationMode = 3;  // loop through the pictures
    rise.textureAnimationStep = 0.25f;
    const std::array<float, 4> starColour{255.0f, 240.0f, 180.0f, 255.0f};
    std::vector<AniClipKey> star = {
        SquareKey(0, kCanvasMiddleX, kCanvasMiddleY - 20.0f, 16.0f, starColour), rise,
        SquareKey(last, kCanvasMiddleX, kCanvasMiddleY - 20.0f, 16.0f, {255.0f, 240.0f, 180.0f, 0.0f})};

    std::vector<std::string> starPictures;
    for (int32_t i = 0; i < kStarPictures; ++i) starPictures.push_back("star" + std::to_string(i) + ".bmp");

    testkit::EffectClipWriter writer;
    writer.SetFrameCount(kSparkleFrames);
    writer.AddLayer();
    writer.AddLayer({"glow.bmp"}, glow);
    writer.AddLayer(starPictures, star);
    return writer.Bytes();
}

void AddSparklePictures(std::vector<GeneratedFile>& files, const std::string& folder) {
    AddPicture(files, folder + "glow.bmp", DrawGlow(kGlowSize, 0x78C8FF));
    for (int32_t i = 0; i < kStarPictures; ++i) {
        const float reach = 0.55f + 0.15f * static_cast<float>(i);
        AddPicture(files, folder + "star" + std::to_string(i) + ".bmp", DrawStar(kStarSize, 0xFFF0B4, reach));
    }
}

void AddSampleEffects(std::vector<GeneratedFile>& files) {
    AddSparklePictures(files, kEffectFolder);
    files.push_back(
        {std::string("data/texture/effect/") + sample_world::kSparkleClipFile, SampleSparkleClip()});
    files.push_back({"data/texture/effect/red_glow.bmp",
                     Text(testkit::WriteBmp24(kGlowSize, kGlowSize, DrawGlow(kGlowSize, 0xFF3C28).pixels))});
    files.push_back({"data/texture/effect/빨간포션.str", RedGlowClip()});
}

}  // namespace sample_data
