#include "sample_data/SampleSprites.h"

#include <array>
#include <cstdlib>
#include <cstdint>
#include <string>

#include "sample_data/SampleWorld.h"
#include "support/ActionWriter.h"
#include "support/LayerPriorityWriter.h"
#include "support/SpriteWriter.h"

namespace sample_data {

namespace {

constexpr uint16_t kSpriteVersion = 0x0200;
constexpr uint16_t kActionVersion = 0x0205;

// A character's action file holds 13 kinds of action (standing, walking,
// sitting, ...) in 8 directions each; the walk has 4 steps.
constexpr int32_t kActionKinds = 13;
constexpr int32_t kDirections = 8;
constexpr int32_t kWalkSteps = 4;
constexpr int32_t kWalkKind = 1;

// Palette indices of the figures.
constexpr uint8_t kClear = 0;
constexpr uint8_t kMain = 1;
constexpr uint8_t kOutline = 2;
constexpr uint8_t kFacing = 3;

constexpr const char* kSpriteFolder = "data/sprite/";

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

constexpr Rgb ToRgb(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}

constexpr Rgb kHeadColour = ToRgb(kHeadRgb);
constexpr Rgb kHeadFacingColour = {120, 70, 30};

// A figure of `width` x `height`: an outlined oval body of the main colour
// with a mark on the side it faces; `step` moves the legs.
std::vector<uint8_t> DrawFigure(int32_t width, int32_t height, int32_t direction, int32_t step) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), kClear);
    const float centreX = (static_cast<float>(width) - 1.0f) / 2.0f;
    const float centreY = (static_cast<float>(height) - 1.0f) / 2.0f;
    const float radiusX = static_cast<float>(width) / 2.0f - 1.0f;
    const float radiusY = static_cast<float>(height) / 2.0f - 1.0f;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const float dx = (static_cast<float>(x) - centreX) / radiusX;
            const float dy = (static_cast<float>(y) - centreY) / radiusY;
            const float distance = dx * dx + dy * dy;
            if (distance > 1.0f) continue;
            pixels[static_cast<size_t>(y * width + x)] = distance > 0.75f ? kOutline : kMain;
        }
    }
    // The facing mark: a small square towards the direction (0 south, then
    // counter-clockwise in steps of 45 degrees).
    static constexpr std::array<std::array<int32_t, 2>, 8> kOffsets = {
        {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}}};
    const auto& offset = kOffsets[static_cast<size_t>(direction % 8)];
    const int32_t markX = static_cast<int32_t>(centreX) + offset[0] * width / 4;
    const int32_t markY = static_cast<int32_t>(centreY) + offset[1] * height / 5 - (step % 2) * 2;
    for (int32_t y = markY - 2; y <= markY + 1; ++y) {
        for (int32_t x = markX - 2; x <= markX + 1; ++x) {
            if (x >= 0 && y >= 0 && x < width && y < height)
                pixels[static_cast<size_t>(y * width + x)] = kFacing;
        }
    }
    return pixels;
}

// Where a figure's picture sits in its motions: as the only clip, or (a
// head) as the second clip after an empty one, the clip the character
// drawing takes a head from.
enum class FigureClip { Only, Second };

testkit::ActionFileMotion FigureMotion(int32_t picture, int32_t width, int32_t height, int32_t offsetY,
                                       FigureClip place = FigureClip::Only) {
    testkit::ActionFileClip clip;
    clip.clip.x = 0;
    clip.clip.y = offsetY;
    clip.clip.spriteIndex = picture;
    clip.clip.spriteType = 0;
    clip.width = width;
    clip.height = height;
    testkit::ActionFileMotion motion;
    if (place == FigureClip::Second) {
        testkit::ActionFileClip empty;
        empty.clip.spriteIndex = -1;
        motion.clips.push_back(empty);
    }
    motion.clips.push_back(clip);
    return motion;
}

// The sprite and action files of a figure: picture (direction, step) for
// every direction and walk step; the walk shows the steps, every other
// action the standing picture.
void AddFigure(std::vector<GeneratedFile>& files, const std::string& path, int32_t width, int32_t height,
               int32_t offsetY, const Rgb& main, const Rgb& facing, FigureClip place = FigureClip::Only) {
    testkit::SpriteWriter sprite(kSpriteVersion);
    for (int32_t direction = 0; direction < kDirections; ++direction) {
        for (int32_t step = 0; step < kWalkSteps; ++step)
            sprite.RawImage(static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                            DrawFigure(width, height, direction, step));
    }
    sprite.PaletteEntry(kMain, main.red, main.green, main.blue)
        .PaletteEntry(kOutline, 20, 20, 24)
        .PaletteEntry(kFacing, facing.red, facing.green, facing.blue);
    testkit::ActionWriter action(kActionVersion);
    std::vector<float> delays;
    for (int32_t kind = 0; kind < kActionKinds; ++kind) {
        for (int32_t direction = 0; direction < kDirections; ++direction) {
            std::vector<testkit::ActionFileMotion> motions;
            const int32_t steps = kind == kWalkKind ? kWalkSteps : 1;
            for (int32_t step = 0; step < steps; ++step)
                motions.push_back(FigureMotion(direction * kWalkSteps + step, width, height, offsetY, place));
            action.Action(motions);
            delays.push_back(4.0f);
        }
    }
    action.Delays(delays);
    files.push_back({std::string(kSpriteFolder) + path + ".spr", sprite.Bytes()});
    files.push_back({std::string(kSpriteFolder) + path + ".act", action.Bytes()});
}

// A figure that draws nothing: one clear pixel for every action and
// direction (the bare hands of a character without a weapon).
void AddEmptyFigure(std::vector<GeneratedFile>& files, const std::string& path) {
    testkit::SpriteWriter sprite(kSpriteVersion);
    sprite.RawImage(1, 1, {kClear});
    testkit::ActionWriter action(kActionVersion);
    std::vector<float> delays;
    for (int32_t index = 0; index < kActionKinds * kDirections; ++index) {
        action.Action({FigureMotion(0, 1, 1, 0)});
        delays.push_back(4.0f);
    }
    action.Delays(delays);
    files.push_back({std::string(kSpriteFolder) + path + ".spr", sprite.Bytes()});
    files.push_back({std::string(kSpriteFolder) + path + ".act", action.Bytes()});
}

// A sprite of still pictures of `width` x `height` in one colour with action
// 0 showing them in turn (a button overlay that pulses).
void AddPulseSprite(std::vector<GeneratedFile>& files, const std::string& path, int32_t width, int32_t height,
                    const std::vector<std::vector<uint8_t>>& pictures, const Rgb& colour) {
    testkit::SpriteWriter sprite(kSpriteVersion);
    for (const std::vector<uint8_t>& pixels : pictures)
        sprite.RawImage(static_cast<uint16_t>(width), static_cast<uint16_t>(height), pixels);
    sprite.PaletteEntry(kMain, colour.red, colour.green, colour.blue);
    std::vector<testkit::ActionFileMotion> motions;
    for (size_t picture = 0; picture < pictures.size(); ++picture)
        motions.push_back(FigureMotion(static_cast<int32_t>(picture), width, height, 0));
    testkit::ActionWriter action(kActionVersion);
    action.Action(motions);
    action.Delays({4.0f});
    files.push_back({std::string(kSpriteFolder) + path + ".spr", sprite.Bytes()});
    files.push_back({std::string(kSpriteFolder) + path + ".act", action.Bytes()});
}

// A frame `thickness` pixels wide around the top `frameHeight` rows of a
// width x height picture; the rest is clear.
std::vector<uint8_t> DrawOverlayFrame(int32_t width, int32_t height, int32_t frameHeight, int32_t thickness) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), kClear);
    for (int32_t y = 0; y < frameHeight && y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const bool edge = x < thickness || y < thickness || x >= width - thickness || y >= frameHeight - thickness;
            if (edge) pixels[static_cast<size_t>(y * width + x)] = kMain;
        }
    }
    return pixels;
}

// An arrow pointing left, `size` pixels high, centred in the picture.
std::vector<uint8_t> DrawLeftArrow(int32_t width, int32_t height, int32_t size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), kClear);
    const int32_t top = (height - size) / 2;
    const int32_t half = size / 2;
    for (int32_t y = 0; y < size; ++y) {
        const int32_t reach = half - std::abs(y - half);
        for (int32_t x = width / 2 - half; x < width / 2 - half + reach * 2 && x < width; ++x)
            pixels[static_cast<size_t>((top + y) * width + x)] = kMain;
    }
    return pixels;
}

// The folder names of the jobs and sexes on disk.
const char* BodyJobName(int16_t job) { return job == 0 ? "초보자" : "검사"; }
const char* SexName(uint8_t sex) { return sex == sample_world::kMale ? "남" : "여"; }

constexpr std::array<Rgb, 2> kJobColours = {{{70, 130, 200}, {200, 70, 70}}};

}  // namespace

// The layer order of a body: the head over the body in every motion. The
// layer of priority 1 is drawn first, so the body (layer 0) has priority 1
// and the head (layer 1) priority 0.
std::string BodyLayerOrder() {
    testkit::LayerPriorityWriter writer;
    for (int32_t layer = 0; layer < 2; ++layer) {
        testkit::LayerPriorityWriter::Layer actions;
        for (int32_t index = 0; index < kActionKinds * kDirections; ++index) {
            actions.push_back(
                testkit::LayerPriorityWriter::Action(static_cast<size_t>(kWalkSteps), {1 - layer, 0, 0}));
        }
        writer.AddLayer(actions);
    }
    return writer.Bytes();
}

void AddSampleSprites(std::vector<GeneratedFile>& files) {
    for (const sample_world::DemoCharacter& character : sample_world::kDemoCharacters) {
        for (const uint8_t sex : {sample_world::kFemale, sample_world::kMale}) {
            const std::string body = std::string(BodyJobName(character.job)) + "_" + SexName(sex);
            AddFigure(files, std::string("인간족/몸통/") + SexName(sex) + "/" + body, kBodyWidth, kBodyHeight,
                      -kBodyHeight / 2, kJobColours[static_cast<size_t>(character.job) % kJobColours.size()],
                      {250, 230, 120});
            files.push_back({"data/imf/" + body + ".imf", BodyLayerOrder()});
            // The weapon layer of empty hands, which other players' characters load.
            const std::string hands = std::string(BodyJobName(character.job)) + "/" + BodyJobName(character.job) +
                                      "_" + SexName(sex);
            AddEmptyFigure(files, std::string("인간족/") + hands);
        }
    }
    // Heads are drawn by the head number the client's hair table gives the
    // style: the numbers up to 8 cover the styles offered. A head's picture
    // is the second clip of each motion, as the character drawing takes it.
    constexpr int16_t kHeadNumbers = 8;
    static_assert(kHeadNumbers > sample_world::kHairStyleCount);
    for (int16_t hair = 1; hair <= kHeadNumbers; ++hair) {
        for (const uint8_t sex : {sample_world::kFemale, sample_world::kMale}) {
            AddFigure(files,
                      std::string("인간족/머리통/") + SexName(sex) + "/" + std::to_string(hair) + "_" +
                          SexName(sex),
                      kHeadSize, kHeadSize, kHeadCentreY, kHeadColour, kHeadFacingColour, FigureClip::Second);
        }
    }
    AddFigure(files, std::string("npc/") + sample_world::kNpcSpriteName, kBodyWidth, kBodyHeight,
              -kBodyHeight / 2, {90, 180, 90}, {255, 255, 255});
    // The merchant: broader than the guide, in brown with a golden mark.
    AddFigure(files, std::string("npc/") + sample_world::kShopNpcSpriteName, kBodyWidth + 8, kBodyHeight,
              -kBodyHeight / 2, {150, 95, 50}, {250, 210, 80});
    AddFigure(files, std::string("몬스터/") + sample_world::kMonsterSpriteName, 32, 24, -12, {160, 90, 200},
              {255, 255, 255});
    // The warp portal: a wide, flat disc of light blue on the ground.
    AddFigure(files, std::string("npc/") + sample_world::kWarpPortalSpriteName, 40, 16, -8, {150, 210, 240},
              {255, 255, 255});
    // The emotions shown over a head and in the emotion list: one small
    // figure whose actions stand for every emotion.
    AddFigure(files, "이팩트/emotion", 24, 24, -12, {250, 200, 60}, {255, 255, 255});
    // The sparks of skill effects: a pale yellow one (healing, hits) and an
    // orange one (fire).
    AddBlobSprite(files, "이팩트/particle1", 8, 8, 0xFFF0A0);
    AddBlobSprite(files, "이팩트/particle4", 8, 8, 0xFF8030);
    // The snowflake of the sample map's snowfall.
    AddBlobSprite(files, "이팩트/ef_snow", 6, 6, 0xF4F8FF);
    // The roulette board's overlays: a pulsing frame around the start and
    // get-prize buttons (99 x 40 at the top of a 99 x 99 overlay), and the
    // arrow that previews the row the next spin plays.
    constexpr int32_t kOverlaySize = 99;
    constexpr int32_t kButtonHeight = 40;
    const std::vector<std::vector<uint8_t>> frames = {DrawOverlayFrame(kOverlaySize, kOverlaySize, kButtonHeight, 2),
                                                      DrawOverlayFrame(kOverlaySize, kOverlaySize, kButtonHeight, 4)};
    AddPulseSprite(files, "roullette/Start", kOverlaySize, kOverlaySize, frames, {250, 210, 60});
    AddPulseSprite(files, "roullette/GetWinPrize", kOverlaySize, kOverlaySize, frames, {90, 220, 120});
    AddPulseSprite(files, "roullette/stageArrow", 35, 40, {DrawLeftArrow(35, 40, 22), DrawLeftArrow(35, 40, 18)},
                   {250, 210, 60});
}

void AddBlobSprite(std::vector<GeneratedFile>& files, const std::string& path, int32_t width, int32_t height,
                   uint32_t rgb) {
    const Rgb colour = ToRgb(rgb);
    AddFigure(files, path, width, height, -height / 2, colour, colour);
}

}  // namespace sample_data
