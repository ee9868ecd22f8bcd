// The building blocks that many scripts of the effect ids 491 to 1709 share:
// owner blinks and colours, one-frame draw bits with their values, owner
// spins, view shakes, spell rings and casting circles. Each family is a
// table of member ids read by one small interpreter; an id that is not a
// member of the family's table is left alone.
//
// What a row that names a family still does itself:
// - Blink, steady colour, random colour, draw flags and level: only the
//   owner's colour, draw bits and their values come from the family; every
//   sound, refresh and routine call of the row (the frame-20 sounds of 720,
//   733 and 1082, the sounds of 602, 907, 1072 and 1224, the listener sound
//   of 805, the frame loop of 1131, the late colour of 812) is the row's.
// - Spin: the family plays the frame-0 refresh and "effect\EF_BeginSpell.wav"
//   of 501, 775 and 1195 before it tests its condition, so their rows must
//   not play that sound again; 1365's frame-5 sound is the row's.
// - View shake: only the shakes. The row calls the family at the place its
//   refreshes and sounds of the same frame demand (668: after its frame-1
//   sound; 512: before its frame-44 sound).
// - Spell rings and casting circles: the family does everything (the
//   refresh on every frame, the frame-0 casting sound, the launches).

#include <cstdint>
#include <limits>
#include <span>

#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"

namespace {

constexpr int32_t kHighRangeEndless = std::numeric_limits<int32_t>::max();
constexpr const char* kHighRangeBeginSpellSound = "effect\\EF_BeginSpell.wav";

constexpr uint32_t kFamilyDrawStep = 0x1;
constexpr uint32_t kFamilyDrawStep8 = 0x8;
constexpr uint32_t kFamilyDrawExtraLayers = 0x1000;

struct HighRangeColour {
    int32_t red = 255;
    int32_t green = 255;
    int32_t blue = 255;
};
constexpr HighRangeColour kHighRangeWhite{255, 255, 255};

// The frames first..last, both included.
struct FamilyWindow {
    int32_t first = 0;
    int32_t last = kHighRangeEndless;

    bool Contains(int32_t frame) const { return frame >= first && frame <= last; }
};

// The frames whose remainder by `modulo` is below `remainderBelow`; the
// default takes every frame.
struct FamilyFrameFilter {
    int32_t modulo = 1;
    int32_t remainderBelow = 1;

    bool Accepts(int32_t frame) const {
        const int32_t remainder = ((frame % modulo) + modulo) % modulo;
        return remainder < remainderBelow;
    }
};

constexpr FamilyFrameFilter kFamilyEvenFrames{2, 1};

template <typename Member>
const Member* FindFamilyMember(std::span<const Member> members, int32_t effectId) {
    for (const Member& member : members) {
        if (member.id == effectId) return &member;
    }
    return nullptr;
}

// Adds each bit of `bits` that the owner does not carry yet.
void AddFamilyDrawBits(CMorEffect& effect, uint32_t bits) {
    for (uint32_t bit = 1; bit != 0; bit <<= 1) {
        if ((bits & bit) != 0) effect.AddOwnerDrawFlag(bit);
    }
}

void PaintOwnerFamilyColour(CMorEffect& effect, const HighRangeColour& colour) {
    effect.SetOwnerColour(colour.red, colour.green, colour.blue);
}

// ---- Blink ----

enum class BlinkStep8 { None, EveryFrame, EvenFrames };

// Within the window: bit 0x8 as `step8` says; on even frames bit 0x1 (when
// `step1`) and the even colour; on odd frames the odd colour.
struct BlinkMember {
    int32_t id;
    FamilyWindow window;
    BlinkStep8 step8;
    bool step1;
    HighRangeColour evenColour;
    HighRangeColour oddColour = kHighRangeWhite;
};

constexpr BlinkMember kBlinkMembers[] = {
    {493, {0, 80}, BlinkStep8::None, true, {255, 0, 255}},
    {496, {10, 30}, BlinkStep8::None, true, {250, 250, 250}},
    {500, {0, 30}, BlinkStep8::EveryFrame, true, {0, 0, 255}},
    {502, {0, 140}, BlinkStep8::EveryFrame, true, {250, 250, 100}},
    {505, {10, 35}, BlinkStep8::None, true, {250, 250, 100}},
    {521, {10, 50}, BlinkStep8::EveryFrame, true, {255, 0, 0}},
    {538, {0, 30}, BlinkStep8::EveryFrame, true, {0, 255, 0}},
    {599, {5, 25}, BlinkStep8::None, true, {250, 250, 100}},
    {768, {0, 30}, BlinkStep8::EveryFrame, true, {255, 0, 255}},
    {777, {0, 60}, BlinkStep8::EveryFrame, true, {155, 155, 255}},
    {779, {0, 60}, BlinkStep8::EveryFrame, true, {155, 155, 255}},
    {782, {10, 30}, BlinkStep8::None, true, {250, 250, 0}},
    {786, {10, 90}, BlinkStep8::None, true, {250, 250, 250}},
    {791, {6, 40}, BlinkStep8::EveryFrame, true, {0, 0, 255}},
    {928, {6, 40}, BlinkStep8::EveryFrame, true, {0, 0, 255}},
    {799, {6, 40}, BlinkStep8::None, true, {0, 0, 255}},
    {812, {6, 60}, BlinkStep8::None, false, {0, 0, 0}},
    {832, {4, 52}, BlinkStep8::EvenFrames, true, {5, 5, 255}},
    {847, {4, 90}, BlinkStep8::None, true, {255, 89, 182}},
    {848, {4, 90}, BlinkStep8::None, true, {182, 89, 255}},
    {864, {4, 90}, BlinkStep8::None, true, {182, 89, 255}},
    {943, {4, 52}, BlinkStep8::EvenFrames, true, {55, 255, 55}},
    {1209, {0, 60}, BlinkStep8::EveryFrame, true, {155, 155, 255}, {50, 50, 50}},
};

// ---- Steady colour ----

// Within the window: the colour on every frame and `bits` on the frames of
// `bitFrames`. A fading member takes red = green = 2 x (125 - frame).
// Members with `countsExtraLayers` add bit 0x1000 with the frame as the draw
// counter on every frame, inside the window or not.
struct SteadyColourMember {
    int32_t id;
    FamilyWindow window;
    uint32_t bits;
    FamilyFrameFilter bitFrames;
    HighRangeColour colour;
    bool fadesWithFrame = false;
    bool countsExtraLayers = false;
};

constexpr SteadyColourMember kSteadyColourMembers[] = {
    {512, {20, 100}, kFamilyDrawStep8, {}, {255, 255, 150}},
    {835, {20, 100}, kFamilyDrawStep8, {}, {255, 255, 150}},
    {720, {0, 10}, kFamilyDrawStep, {}, {205, 205, 0}},
    {733, {0, 10}, kFamilyDrawStep, {}, {155, 155, 255}},
    {750, {10, 40}, kFamilyDrawStep, kFamilyEvenFrames, {155, 155, 255}},
    {886, {0, 30}, kFamilyDrawStep | kFamilyDrawStep8, {}, {0, 0, 255}, false, true},
    {1545, {0, 30}, kFamilyDrawStep | kFamilyDrawStep8, {}, {0, 0, 255}, false, true},
    {936, {0, 30}, kFamilyDrawStep | kFamilyDrawStep8, {}, {255, 0, 0}, false, true},
    {937, {0, 30}, kFamilyDrawStep | kFamilyDrawStep8, {}, {255, 255, 0}, false, true},
    {938, {0, 30}, kFamilyDrawStep | kFamilyDrawStep8, {}, {80, 40, 0}, false, true},
    {1065, {}, kFamilyDrawStep, {}, kHighRangeWhite},
    {1131, {}, kFamilyDrawStep, {}, kHighRangeWhite},
    {1082, {0, 10}, kFamilyDrawStep, {}, {0, 255, 0}},
    {1207, {50, 80}, kFamilyDrawStep8, {}, {0, 0, 250}, true},
    {1208, {50, 80}, kFamilyDrawStep8, {}, {0, 0, 250}, true},
    {963, {}, 0, {}, {105, 105, 105}},
    {1037, {}, 0, {}, {251, 200, 4}},
    {1148, {}, 0, {}, {220, 150, 0}},
};

// ---- Random colour and draw flags ----

// Bit 0x1 on the frames of `bitFrames`, and on every frame a random colour.
struct RandomColourMember {
    int32_t id;
    FamilyFrameFilter bitFrames;
};

constexpr RandomColourMember kRandomColourMembers[] = {{805, {5, 2}}};

// `bits` without a colour on the frames of the window that pass the filter.
struct DrawFlagMember {
    int32_t id;
    FamilyWindow window;
    FamilyFrameFilter frames;
    uint32_t bits;
};

constexpr DrawFlagMember kDrawFlagMembers[] = {{934, {10, 34}, {4, 2}, kFamilyDrawStep | kFamilyDrawStep8}};

// ---- Counters and levels ----

enum class LevelField { None, ScalePulse, TintLevel, AfterImageLevel, DrawCounter };

// On the frames first..last the value is multiplier x frame / divisor +
// addend (integer arithmetic, the division truncating).
struct LevelPiece {
    int32_t first = 0;
    int32_t last = -1;
    int32_t multiplier = 1;
    int32_t divisor = 1;
    int32_t addend = 0;
};

// Whether a member writes its bit and value only when it adds the bit in this
// frame (Once), or writes the value even when the bit was set already (Always).
enum class LevelWrite { Once, Always };

// The window of a member that ends one frame before the effect's duration.
constexpr int32_t kLevelEndsBeforeDuration = std::numeric_limits<int32_t>::min();

constexpr HighRangeColour kLevelBlinkRed{250, 50, 50};

// On the frames of the window that pass the filter: `bit` and, from the first
// piece that holds the frame, the value of `field` (a frame no piece holds
// leaves the value as it is). A member with a blink colour also sets that
// colour on even frames and white on odd ones.
struct LevelMember {
    int32_t id;
    FamilyWindow window;
    FamilyFrameFilter frames;
    uint32_t bit;
    LevelWrite write;
    LevelField field;
    LevelPiece piece;
    LevelPiece secondPiece = {};
    const HighRangeColour* blinkColour = nullptr;
};

constexpr LevelPiece LevelWholeWindow(int32_t multiplier, int32_t divisor, int32_t addend) {
    return {0, kHighRangeEndless, multiplier, divisor, addend};
}
constexpr LevelPiece LevelFrames(int32_t first, int32_t last, int32_t multiplier, int32_t divisor,
                                 int32_t addend) {
    return {first, last, multiplier, divisor, addend};
}
constexpr LevelPiece LevelFixedFrom(int32_t first, int32_t value) {
    return {first, kHighRangeEndless, 0, 1, value};
}

constexpr FamilyWindow kLevelEveryFrame{};
constexpr FamilyFrameFilter kLevelAllFrames{};
constexpr LevelPiece kLevelNoValue{};

// clang-format off
constexpr LevelMember kLevelMembers[] = {
    {540, {0, 15}, kLevelAllFrames, 0x10, LevelWrite::Once,
     LevelField::ScalePulse, LevelWholeWindow(-3, 1, 45)},
    {542, {0, 150}, kLevelAllFrames, 0x4000, LevelWrite::Once,
     LevelField::TintLevel, LevelWholeWindow(1, 3, 0)},
    {543, {0, 199}, kLevelAllFrames, 0x4000, LevelWrite::Once,
     LevelField::TintLevel, LevelFrames(0, 25, 1, 1, 0), LevelFrames(151, 175, -1, 1, 175)},
    {544, kLevelEveryFrame, kLevelAllFrames, 0x40000, LevelWrite::Once,
     LevelField::TintLevel, LevelFrames(0, 200, 1, 8, 0), LevelFixedFrom(201, 25)},
    {1398, kLevelEveryFrame, kLevelAllFrames, 0x40000, LevelWrite::Once,
     LevelField::TintLevel, LevelFrames(0, 200, 1, 8, 0), LevelFixedFrom(201, 25)},
    {548, {0, 16}, kLevelAllFrames, 0x40000, LevelWrite::Always,
     LevelField::TintLevel, LevelWholeWindow(3, 1, 0)},
    {549, {0, 16}, kLevelAllFrames, 0x4000, LevelWrite::Always,
     LevelField::TintLevel, LevelWholeWindow(3, 1, 0)},
    {550, {31, 50}, kLevelAllFrames, 0x2000, LevelWrite::Always,
     LevelField::DrawCounter, LevelWholeWindow(1, 1, 0)},
    {602, {21, kHighRangeEndless}, kLevelAllFrames, 0x2000, LevelWrite::Always,
     LevelField::DrawCounter, LevelWholeWindow(1, 1, 0), kLevelNoValue, &kLevelBlinkRed},
    {625, kLevelEveryFrame, {4, 1}, 0x4000, LevelWrite::Once,
     LevelField::TintLevel, LevelWholeWindow(0, 1, 20)},
    {626, kLevelEveryFrame, {4, 1}, 0x40000, LevelWrite::Once,
     LevelField::TintLevel, LevelWholeWindow(0, 1, 20)},
    {655, kLevelEveryFrame, kLevelAllFrames, 0x80000, LevelWrite::Once,
     LevelField::AfterImageLevel, LevelFrames(0, 199, 1, 1, 0), LevelFixedFrom(200, 200)},
    {656, {0, 39}, kLevelAllFrames, 0x80000, LevelWrite::Once,
     LevelField::AfterImageLevel, LevelWholeWindow(-5, 1, 200)},
    {667, kLevelEveryFrame, kLevelAllFrames, 0x2, LevelWrite::Once,
     LevelField::AfterImageLevel, LevelFrames(0, 24, 8, 1, 0), LevelFixedFrom(25, 200)},
    {823, kLevelEveryFrame, kLevelAllFrames, 0x100000, LevelWrite::Once,
     LevelField::None, kLevelNoValue},
    {907, kLevelEveryFrame, {4, 2}, 0x2, LevelWrite::Once,
     LevelField::None, kLevelNoValue},
    {1003, kLevelEveryFrame, kLevelAllFrames, 0x4000, LevelWrite::Once,
     LevelField::TintLevel, LevelWholeWindow(0, 1, 20)},
    {1072, {11, kHighRangeEndless}, kLevelAllFrames, 0x10000, LevelWrite::Once,
     LevelField::DrawCounter, LevelWholeWindow(1, 1, -10)},
    {1224, {14, kLevelEndsBeforeDuration}, kLevelAllFrames, 0x40, LevelWrite::Once,
     LevelField::DrawCounter, LevelWholeWindow(1, 1, -14)},
    {1420, kLevelEveryFrame, kLevelAllFrames, 0x4000, LevelWrite::Once,
     LevelField::TintLevel, LevelFrames(0, 150, 1, 8, 0), LevelFixedFrom(151, 15)},
};
// clang-format on

constexpr bool LevelDivisorsArePositive() {
    for (const LevelMember& member : kLevelMembers) {
        if (member.piece.divisor <= 0 || member.secondPiece.divisor <= 0) return false;
    }
    return true;
}
static_assert(LevelDivisorsArePositive(), "a level value is divided by a piece's divisor");

const LevelPiece* FindLevelPiece(const LevelMember& member, int32_t frame) {
    if (frame >= member.piece.first && frame <= member.piece.last) return &member.piece;
    if (frame >= member.secondPiece.first && frame <= member.secondPiece.last) return &member.secondPiece;
    return nullptr;
}

int64_t LevelValue(const LevelPiece& piece, int32_t frame) {
    return static_cast<int64_t>(piece.multiplier) * frame / piece.divisor + piece.addend;
}

// Bytes keep the value modulo 256, the 16-bit counter modulo 65536.
void WriteLevelField(CAbleToMakeEffect& owner, LevelField field, int64_t value) {
    const auto byte = static_cast<uint8_t>(static_cast<uint64_t>(value) & 0xFFu);
    switch (field) {
        case LevelField::ScalePulse:
            owner.m_shrinkPulse = byte;
            break;
        case LevelField::TintLevel:
            owner.m_tintLevel = byte;
            break;
        case LevelField::AfterImageLevel:
            owner.m_glowAlpha = byte;
            break;
        case LevelField::DrawCounter:
            owner.m_effectStep =
                static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(value) & 0xFFFFu));
            break;
        case LevelField::None:
            break;
    }
}

// ---- Spin ----

enum class SpinCondition { Always, ActStateZeroOrTwo, ActStateZero, ShownAndActStateZero, UpToFrame };

// Up to and including `lastFrame` the owner turns by `degrees` a frame.
struct SpinStep {
    int32_t lastFrame;
    float degrees;
};

constexpr SpinStep kSpinSwirl[] = {{7, 12.0f},  {15, 18.0f}, {20, 24.0f}, {25, 48.0f},
                                   {32, 24.0f}, {37, 18.0f}, {45, 12.0f}, {kHighRangeEndless, 0.0f}};
constexpr SpinStep kSpinSpeedingUp[] = {{15, 12.0f}, {30, 18.0f}, {40, 24.0f}, {kHighRangeEndless, 48.0f}};
constexpr SpinStep kSpinSteady[] = {{kHighRangeEndless, 30.0f}};

// The owner turns while the condition holds; a member with the casting sound
// refreshes and plays it at frame 0 before the condition is tested.
struct SpinMember {
    int32_t id;
    bool castingSound;
    SpinCondition condition;
    int32_t conditionLastFrame;
    std::span<const SpinStep> steps;
};

constexpr SpinMember kSpinMembers[] = {
    {890, false, SpinCondition::Always, 0, kSpinSwirl},
    {775, true, SpinCondition::ActStateZeroOrTwo, 0, kSpinSpeedingUp},
    {501, true, SpinCondition::ActStateZero, 0, kSpinSpeedingUp},
    {1195, true, SpinCondition::ShownAndActStateZero, 0, kSpinSpeedingUp},
    {1365, false, SpinCondition::UpToFrame, 47, kSpinSteady},
};

bool SpinConditionHolds(const SpinMember& member, const CAbleToMakeEffect& owner, int32_t frame) {
    switch (member.condition) {
        case SpinCondition::Always:
            return true;
        case SpinCondition::ActStateZeroOrTwo:
            return owner.m_state == 0 || owner.m_state == 2;
        case SpinCondition::ActStateZero:
            return owner.m_state == 0;
        case SpinCondition::ShownAndActStateZero:
            return owner.m_shown != 0 && owner.m_state == 0;
        case SpinCondition::UpToFrame:
            return frame <= member.conditionLastFrame;
    }
    return false;
}

float SpinDegrees(const SpinMember& member, int32_t frame) {
    for (const SpinStep& step : member.steps) {
        if (frame <= step.lastFrame) return step.degrees;
    }
    return 0.0f;
}

// ---- View shake ----

// A shake on the frames of the window that pass the filter.
struct ViewShakeMember {
    int32_t id;
    FamilyWindow window;
    FamilyFrameFilter frames;
};

constexpr ViewShakeMember kViewShakeMembers[] = {
    {537, {5, 5}, {}},       {563, {0, 99}, {5, 1}},  {666, {0, 70}, {35, 1}}, {668, {1, 1}, {}},
    {804, {0, 80}, {40, 1}}, {970, {0, 80}, {40, 1}}, {971, {0, 80}, {40, 1}}, {972, {0, 80}, {40, 1}},
    {973, {0, 80}, {40, 1}}, {512, {44, 44}, {}},     {835, {44, 44}, {}},
};

// ---- Spell rings and casting circles ----

struct SpellRingCall {
    int32_t baseAlpha;
    const char* textureName;
    uint8_t kind;
};

struct SpellRingMember {
    int32_t id;
    SpellRingCall first;
    SpellRingCall second;
    bool hasSecond;
};

constexpr SpellRingMember kSpellRingMembers[] = {
    {1418, {45, "effect\\new_comet\\new_comet_cast_ring\\ring_rainbow.tga", 20}, {}, false},
    {1556, {45, "effect\\ring_blue.tga", 20}, {25, "effect\\ring_blue.tga", 21}, true},
    {1560, {45, "effect\\ring_white.tga", 22}, {25, "effect\\ring_white.tga", 22}, true},
    {1565, {45, "effect\\ring_yellow.tga", 23}, {25, "effect\\ring_yellow.tga", 23}, true},
    {1677, {45, "effect\\ring_white.tga", 31}, {25, "effect\\ring_white.tga", 31}, true},
};

// A member with a lighter form takes its texture from "effect\mineffect\"
// while the minimal-effect option is 1.
struct CastingCircleMember {
    int32_t id;
    const char* textureName;
    uint8_t kind;
    bool hasLighterForm;
};

constexpr CastingCircleMember kCastingCircleMembers[] = {
    {1449, "effect\\new_jackfrost\\ring_ice.tga", 2, false},
    {1664, "effect\\ring_yellow.tga", 33, false},
    {1709, "effect\\new_earthdrive\\ring_brown.tga", 33, true},
};

}  // namespace

void CMorEffect::RunBlinkFamily() {
    const BlinkMember* member = FindFamilyMember<BlinkMember>(kBlinkMembers, m_effectId);
    if (member == nullptr || !member->window.Contains(m_stateCnt)) return;
    const bool even = kFamilyEvenFrames.Accepts(m_stateCnt);
    if (member->step8 == BlinkStep8::EveryFrame || (member->step8 == BlinkStep8::EvenFrames && even)) {
        AddOwnerDrawFlag(kFamilyDrawStep8);
    }
    if (!even) {
        PaintOwnerFamilyColour(*this, member->oddColour);
        return;
    }
    if (member->step1) AddOwnerDrawFlag(kFamilyDrawStep);
    PaintOwnerFamilyColour(*this, member->evenColour);
}

void CMorEffect::RunSteadyColourFamily() {
    const SteadyColourMember* member = FindFamilyMember<SteadyColourMember>(kSteadyColourMembers, m_effectId);
    if (member == nullptr || m_owner == nullptr) return;
    if (member->window.Contains(m_stateCnt)) {
        if (member->bitFrames.Accepts(m_stateCnt)) AddFamilyDrawBits(*this, member->bits);
        HighRangeColour colour = member->colour;
        if (member->fadesWithFrame) {
            colour.red = 2 * (125 - m_stateCnt);
            colour.green = colour.red;
        }
        PaintOwnerFamilyColour(*this, colour);
    }
    if (member->countsExtraLayers) {
        AddOwnerDrawFlag(kFamilyDrawExtraLayers);
        m_owner->m_effectStep =
            static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(m_stateCnt)));
    }
}

void CMorEffect::RunRandomColourFamily() {
    const RandomColourMember* member = FindFamilyMember<RandomColourMember>(kRandomColourMembers, m_effectId);
    if (member == nullptr) return;
    if (member->bitFrames.Accepts(m_stateCnt)) AddOwnerDrawFlag(kFamilyDrawStep);
    // The draws give blue first, then green, then red.
    const int32_t blue = EffectRandom() % 256;
    const int32_t green = EffectRandom() % 256;
    const int32_t red = EffectRandom() % 256;
    SetOwnerColour(red, green, blue);
}

void CMorEffect::RunDrawFlagFamily() {
    const DrawFlagMember* member = FindFamilyMember<DrawFlagMember>(kDrawFlagMembers, m_effectId);
    if (member == nullptr || !member->window.Contains(m_stateCnt) || !member->frames.Accepts(m_stateCnt))
        return;
    AddFamilyDrawBits(*this, member->bits);
}

void CMorEffect::RunLevelFamily() {
    const LevelMember* member = FindFamilyMember<LevelMember>(kLevelMembers, m_effectId);
    if (member == nullptr || m_owner == nullptr) return;
    FamilyWindow window = member->window;
    if (window.last == kLevelEndsBeforeDuration) window.last = GetDuration() - 1;
    if (!window.Contains(m_stateCnt) || !member->frames.Accepts(m_stateCnt)) return;
    if (member->blinkColour != nullptr) {
        PaintOwnerFamilyColour(
            *this, kFamilyEvenFrames.Accepts(m_stateCnt) ? *member->blinkColour : kHighRangeWhite);
    }
    const bool added = AddOwnerDrawFlag(member->bit);
    if (member->write == LevelWrite::Once && !added) return;
    if (const LevelPiece* piece = FindLevelPiece(*member, m_stateCnt)) {
        WriteLevelField(*m_owner, member->field, LevelValue(*piece, m_stateCnt));
    }
}

void CMorEffect::RunSpinFamily() {
    const SpinMember* member = FindFamilyMember<SpinMember>(kSpinMembers, m_effectId);
    if (member == nullptr || m_owner == nullptr) return;
    if (member->castingSound && m_stateCnt == 0) {
        RefreshFromOwner();
        PlayScriptSound(kHighRangeBeginSpellSound);
    }
    if (!SpinConditionHolds(*member, *m_owner, m_stateCnt)) return;
    m_owner->m_rotation += SpinDegrees(*member, m_stateCnt);
    if (m_owner->m_rotation > 360.0f) m_owner->m_rotation -= 360.0f;
}

void CMorEffect::RunViewShakeFamily() {
    const ViewShakeMember* member = FindFamilyMember<ViewShakeMember>(kViewShakeMembers, m_effectId);
    if (member == nullptr || !member->window.Contains(m_stateCnt) || !member->frames.Accepts(m_stateCnt))
        return;
    ShakeView();
}

void CMorEffect::RunSpellRingFamily() {
    const SpellRingMember* member = FindFamilyMember<SpellRingMember>(kSpellRingMembers, m_effectId);
    if (member == nullptr) return;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound(kHighRangeBeginSpellSound);
    CastingCircle(member->first.baseAlpha, member->first.textureName, member->first.kind);
    if (member->hasSecond) {
        CastingCircle(member->second.baseAlpha, member->second.textureName, member->second.kind);
    }
}

void CMorEffect::RunCastingCircleFamily() {
    const CastingCircleMember* member =
        FindFamilyMember<CastingCircleMember>(kCastingCircleMembers, m_effectId);
    // Only on frame 0: the circle then stays where it was cast.
    if (member == nullptr || m_stateCnt != 0) return;
    RefreshFromOwner();
    PlayScriptSound(kHighRangeBeginSpellSound);
    if (member->hasLighterForm) {
        MagicCircle(MinimalEffectPath(member->textureName).c_str(), member->kind);
    } else {
        MagicCircle(member->textureName, member->kind);
    }
}
