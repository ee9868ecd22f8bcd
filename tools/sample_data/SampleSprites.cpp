#include "sample_data/SampleSprites.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/MotionCountTable.h"
#include "platform/CodePage.h"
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
constexpr int32_t kActions = kActionKinds * kDirections;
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

// The folder names of the jobs and sexes on disk.
const char* BodyJobName(int16_t job) { return job == 0 ? "초보자" : "검사"; }
const char* SexName(uint8_t sex) { return sex == sample_world::kMale ? "남" : "여"; }

// The file name of a job's body of a sex (also its layer order's and its
// empty hands').
std::string BodyName(int16_t job, uint8_t sex) { return std::string(BodyJobName(job)) + "_" + SexName(sex); }

// The motion counts the client's built-in table gives the actions of the
// action file `name` (UTF-8, without folder and extension), by action; none
// for a file the table does not list. The client plays that many motions of
// an action that plays once, and draws no layer in a motion its file lacks.
std::vector<int32_t> TableMotionCounts(const std::string& name) {
    const std::string key = platform::Utf8ToCodePage(platform::kCodePageKorean, name + ".act");
    for (const MotionCountList& list : MotionCountLists()) {
        for (const char* listed : list.keys) {
            if (key == listed) return MotionCountRow(list);
        }
    }
    return {};
}

// The larger of the two counts at every action.
std::vector<int32_t> LargerCounts(std::vector<int32_t> counts, const std::vector<int32_t>& others) {
    if (counts.size() < others.size()) counts.resize(others.size(), 0);
    for (size_t action = 0; action < others.size(); ++action)
        counts[action] = std::max(counts[action], others[action]);
    return counts;
}

// The motions of `action` in a file whose own drawing needs `own` of them
// and which must hold at least `least[action]`.
int32_t MotionCount(int32_t own, const std::vector<int32_t>& least, int32_t action) {
    const size_t index = static_cast<size_t>(action);
    return index < least.size() ? std::max(own, least[index]) : own;
}

// The file name at the end of a path below the sprite folder.
std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The motions every layer of a character holds at least, by action: as
// many as the table gives the demo characters' bodies, which the heads and
// the layer order are drawn with.
std::vector<int32_t> CharacterMotionCounts() {
    std::vector<int32_t> counts;
    for (const sample_world::DemoCharacter& character : sample_world::kDemoCharacters) {
        for (const uint8_t sex : {sample_world::kFemale, sample_world::kMale})
            counts = LargerCounts(counts, TableMotionCounts(BodyName(character.job, sex)));
    }
    return counts;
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
// every direction and walk step; the walk shows the steps in turn, every
// other action the standing picture. Each action holds at least the motions
// the table gives the file and `leastMotions` asks for.
void AddFigure(std::vector<GeneratedFile>& files, const std::string& path, int32_t width, int32_t height,
               int32_t offsetY, const Rgb& main, const Rgb& facing, FigureClip place = FigureClip::Only,
               const std::vector<int32_t>& leastMotions = {}) {
    testkit::SpriteWriter sprite(kSpriteVersion);
    for (int32_t direction = 0; direction < kDirections; ++direction) {
        for (int32_t step = 0; step < kWalkSteps; ++step)
            sprite.RawImage(static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                            DrawFigure(width, height, direction, step));
    }
    sprite.PaletteEntry(kMain, main.red, main.green, main.blue)
        .PaletteEntry(kOutline, 20, 20, 24)
        .PaletteEntry(kFacing, facing.red, facing.green, facing.blue);
    const std::vector<int32_t> least = LargerCounts(TableMotionCounts(FileNameOf(path)), leastMotions);
    testkit::ActionWriter action(kActionVersion);
    std::vector<float> delays;
    for (int32_t kind = 0; kind < kActionKinds; ++kind) {
        for (int32_t direction = 0; direction < kDirections; ++direction) {
            std::vector<testkit::ActionFileMotion> motions;
            const int32_t steps = kind == kWalkKind ? kWalkSteps : 1;
            const int32_t count = MotionCount(steps, least, kind * kDirections + direction);
            for (int32_t motion = 0; motion < count; ++motion) {
                const int32_t picture = direction * kWalkSteps + motion % steps;
                motions.push_back(FigureMotion(picture, width, height, offsetY, place));
            }
            action.Action(motions);
            delays.push_back(4.0f);
        }
    }
    action.Delays(delays);
    files.push_back({std::string(kSpriteFolder) + path + ".spr", sprite.Bytes()});
    files.push_back({std::string(kSpriteFolder) + path + ".act", action.Bytes()});
}

// A figure that draws nothing: one clear pixel in every motion of every
// action (the bare hands of a character without a weapon), with at least
// the motions the table gives the file.
void AddEmptyFigure(std::vector<GeneratedFile>& files, const std::string& path) {
    testkit::SpriteWriter sprite(kSpriteVersion);
    sprite.RawImage(1, 1, {kClear});
    const std::vector<int32_t> least = TableMotionCounts(FileNameOf(path));
    testkit::ActionWriter action(kActionVersion);
    std::vector<float> delays;
    for (int32_t index = 0; index < kActions; ++index) {
        action.Action(std::vector<testkit::ActionFileMotion>(
            static_cast<size_t>(MotionCount(1, least, index)), FigureMotion(0, 1, 1, 0)));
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

constexpr std::array<Rgb, 2> kJobColours = {{{70, 130, 200}, {200, 70, 70}}};

}  // namespace

// The layer order of a body: the head over the body in every motion of
// every action the character's layers hold. The layer of priority 1 is
// drawn first, so the body (layer 0) has priority 1 and the head (layer 1)
// priority 0.
std::string BodyLayerOrder() {
    const std::vector<int32_t> least = CharacterMotionCounts();
    testkit::LayerPriorityWriter writer;
    for (int32_t layer = 0; layer < 2; ++layer) {
        testkit::LayerPriorityWriter::Layer actions;
        for (int32_t index = 0; index < kActions; ++index) {
            const int32_t motions = MotionCount(kWalkSteps, least, index);
            actions.push_back(
                testkit::LayerPriorityWriter::Action(static_cast<size_t>(motions), {1 - layer, 0, 0}));
        }
        writer.AddLayer(actions);
    }
    return writer.Bytes();
}

void AddSampleSprites(std::vector<GeneratedFile>& files) {
    for (const sample_world::DemoCharacter& character : sample_world::kDemoCharacters) {
        for (const uint8_t sex : {sample_world::kFemale, sample_world::kMale}) {
            const std::string body = BodyName(character.job, sex);
            AddFigure(files, std::string("인간족/몸통/") + SexName(sex) + "/" + body, kBodyWidth, kBodyHeight,
                      -kBodyHeight / 2, kJobColours[static_cast<size_t>(character.job) % kJobColours.size()],
                      {250, 230, 120});
            files.push_back({"data/imf/" + body + ".imf", BodyLayerOrder()});
            // The weapon layer of empty hands, which other players' characters load.
            AddEmptyFigure(files, std::string("인간족/") + BodyJobName(character.job) + "/" + body);
        }
    }
    // Heads are drawn by the head number the client's hair table gives the
    // style: the numbers up to 8 cover the styles offered. A head's picture
    // is the second clip of each motion, as the character drawing takes it;
    // a head has the motions of the bodies it is drawn on.
    constexpr int16_t kHeadNumbers = 8;
    const std::vector<int32_t> headMotions = CharacterMotionCounts();
    static_assert(kHeadNumbers > sample_world::kHairStyleCount);
    for (int16_t hair = 1; hair <= kHeadNumbers; ++hair) {
        for (const uint8_t sex : {sample_world::kFemale, sample_world::kMale}) {
            AddFigure(files,
                      std::string("인간족/머리통/") + SexName(sex) + "/" + std::to_string(hair) + "_" +
                          SexName(sex),
                      kHeadSize, kHeadSize, kHeadCentreY, kHeadColour, kHeadFacingColour, FigureClip::Second,
                      headMotions);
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
