/*
 * Runs the effect families of ids 491 to 1709 on a player and compares what each one leaves on its
 * owner or on the effect itself. Most tests launch an effect, set its frame count and the owner's
 * draw flags by hand, call one family routine directly and then read back flags, colour, rotation,
 * level fields, prims or sounds. The first tests go through the dispatch instead, from an id to
 * the code of its row. The owner is shared by the cases of a test, so a loop over a table puts
 * back the owner fields it compares before each case. Expected values come from tables with cases
 * at and next to the frames where a behaviour starts or stops.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CNpc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/HighRangeDispatch.h"
#include "effect/script/HighRangeRows.h"
#include "mode/CGameMode.h"

namespace {

using HighRangeFamilyRoutine = void (CMorEffect::*)();

// Three different channel values, so a swapped channel shows, and a colour that no table below
// expects from a family, so any write by a family shows too.
constexpr uint32_t kHighRangeTestStartRgb = 0x010203u;
constexpr const char* kHighRangeTestCastingSound = "effect\\EF_BeginSpell.wav";

// Effects of the high range launched on the player; a frame runs a family
// after the owner was drawn (its one-frame draw flags cleared).
class HighRangeFamiliesTest : public spritescripttest::SpriteScriptTest {
protected:
    CPlayer& Owner() { return *m_world.GetPlayer(); }

    // The long duration keeps the end of the effect away from the frames under test. A test that
    // depends on the duration overwrites it after this call, as the level test does with 40.
    CMorEffect& LaunchLong(int32_t effectId) {
        CMorEffect& effect = Launch(effectId);
        effect.m_duration = 100000;
        return effect;
    }
    // Overwrites the owner's flags before the call, so afterwards they hold only flagsBefore and
    // what this one run added. The frame is written straight into m_stateCnt and OnProcess is not
    // involved, so tests may jump to any frame or repeat one.
    void RunFrame(CMorEffect& effect, int32_t frame, HighRangeFamilyRoutine family,
                  uint32_t flagsBefore = 0) {
        Owner().m_drawFlags = flagsBefore;
        effect.m_stateCnt = frame;
        (effect.*family)();
    }
    // Drops the alpha in the top byte, so 0xFF010203 compares as 0x010203.
    uint32_t OwnerRgb() { return Owner().m_color & 0xFFFFFFu; }
    // Gives an empty string when the prim has no first texture, so a missing texture fails the
    // name comparison instead of dereferencing null.
    static std::string TextureOf(const CEffectPrim& prim) {
        return prim.m_texture.empty() || prim.m_texture[0] == nullptr ? "" : prim.m_texture[0]->GetName();
    }
};

// ---- Dispatch ----

// Codes of a test row list: each notes the effect it ran for.
std::vector<int32_t> g_highRangeDispatchRuns;
// Notes the id as it is, while the other code notes it negated, so one list tells which code ran,
// for which id and in what order.
bool HighRangeDispatchStopCase(CMorEffect& effect) {
    g_highRangeDispatchRuns.push_back(effect.m_effectId);
    return false;
}
bool HighRangeDispatchGoOnCase(CMorEffect& effect) {
    g_highRangeDispatchRuns.push_back(-effect.m_effectId);
    return true;
}

// The high-range process made callable for any id.
class HighRangeExposedEffect : public CMorEffect {
public:
    using CMorEffect::ProcessHighRange;
};

// Uses its own small row list, so the lookup rules are checked apart from the production rows: the
// range limits, an id named twice, a row without code and an id without a row.
TEST_F(HighRangeFamiliesTest, TheDispatchFindsEachRowForItsIdsAndTheDefaultForTheRest) {
    const std::vector<EffectCaseRow> rows = {
        {{491, 600}, "stop row", &HighRangeDispatchStopCase},
        {{600, 1709}, "go-on row", &HighRangeDispatchGoOnCase},
        {{490, 1710, -3}, "ids outside the range", &HighRangeDispatchStopCase},
        {{700}, "row without code", nullptr},
    };
    const HighRangeDispatch dispatch(rows);
    EXPECT_EQ(dispatch.Find(491), &HighRangeDispatchStopCase);
    // An id two rows name keeps the first row.
    EXPECT_EQ(dispatch.Find(600), &HighRangeDispatchStopCase);
    EXPECT_EQ(dispatch.Find(1709), &HighRangeDispatchGoOnCase);
    // These ids give null for different reasons: 490, 1710 and -3 are named by a row but lie
    // outside 491 to 1709, 700 has a row whose code is null, and 511 has no row. The two limits of
    // int32_t probe the range check itself, since subtracting 491 from the smallest value would
    // overflow.
    for (int32_t id : {490, 511, 700, 1710, -3, std::numeric_limits<int32_t>::min(),
                       std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(dispatch.Find(id), nullptr) << id;
    }

    // The list is global, so entries of earlier runs are removed before the order is compared.
    g_highRangeDispatchRuns.clear();
    HighRangeExposedEffect effect;
    for (int32_t id : {491, 1709, 511, 490, 1710, -3}) {
        effect.m_effectId = id;
        // Run hands back the result of the row's code, which is false for 491 and true for 1709.
        // For an id without usable code it gives true as well.
        const bool expected = id != 491;
        EXPECT_EQ(dispatch.Run(effect), expected) << id;
    }
    // Six ids were run but only two entries are expected: the other four reach no row code, not
    // even 490, 1710 and -3, which the list names.
    EXPECT_EQ(g_highRangeDispatchRuns, (std::vector<int32_t>{491, -1709}));
}

// The effect is built directly and never launched, so it is run here only with ids outside the
// range. Ids inside the range are checked by lookup alone, without running their code.
TEST_F(HighRangeFamiliesTest, TheProductionDispatchRunsTheDefaultOutsideTheRangeAndForIdsWithoutARow) {
    HighRangeExposedEffect effect;
    for (int32_t id : {490, 0, -1, std::numeric_limits<int32_t>::min(), 1710, 60000,
                       std::numeric_limits<int32_t>::max()}) {
        effect.m_effectId = id;
        EXPECT_TRUE(effect.ProcessHighRange()) << id;
    }
    EXPECT_TRUE(effect.m_primList.empty());

    // Every production row is found for each of its ids; the ids that the
    // default serves have none.
    const HighRangeDispatch production(HighRangeCaseRows());
    for (const EffectCaseRow& row : HighRangeCaseRows()) {
        for (int32_t id : row.ids) {
            EXPECT_GE(id, HighRangeDispatch::kFirstId) << row.script;
            EXPECT_LE(id, HighRangeDispatch::kLastId) << row.script;
            // This also catches an id named by two production rows with different code: the lookup
            // keeps the first row, so the comparison would fail at the second.
            EXPECT_EQ(production.Find(id), row.run) << id << " " << row.script;
        }
    }
    // These ids lie inside the range but have no row, so the default serves them.
    for (int32_t id : {511, 591, 657, 660, 664}) EXPECT_EQ(production.Find(id), nullptr) << id;
}

// Goes through OnProcess rather than a family routine, with one id inside the range that has no
// row and one just above the range.
TEST_F(HighRangeFamiliesTest, EffectsWithoutAScriptRunOutTheirDurationAndTouchNothing) {
    for (int32_t id : {511, 1710}) {
        SCOPED_TRACE(id);
        Owner().m_color = 0xFF000000u | kHighRangeTestStartRgb;
        Owner().m_rotation = 33.0f;
        CMorEffect& effect = Launch(id);
        effect.m_duration = 5;
        int32_t framesKept = 0;
        while (effect.OnProcess()) ++framesKept;
        // The call that returns false is not counted, so a duration of 5 gives 4 kept frames while
        // m_stateCnt ends at 5.
        EXPECT_EQ(framesKept, 4);
        EXPECT_EQ(effect.m_stateCnt, 5);
        EXPECT_TRUE(effect.GetPrimList().empty());
        EXPECT_EQ(Owner().m_drawFlags, 0u);
        EXPECT_EQ(OwnerRgb(), kHighRangeTestStartRgb);
        EXPECT_FLOAT_EQ(Owner().m_rotation, 33.0f);
    }
}

// Each family has to check the id before it does anything else. The start values are all different
// from zero, so a family that merely cleared a field would be noticed as well.
TEST_F(HighRangeFamiliesTest, EveryFamilyLeavesAnIdThatIsNotItsMemberAlone) {
    const HighRangeFamilyRoutine families[] = {
        &CMorEffect::RunBlinkFamily,         &CMorEffect::RunSteadyColourFamily,
        &CMorEffect::RunRandomColourFamily,  &CMorEffect::RunDrawFlagFamily,
        &CMorEffect::RunLevelFamily,         &CMorEffect::RunSpinFamily,
        &CMorEffect::RunViewShakeFamily,     &CMorEffect::RunSpellRingFamily,
        &CMorEffect::RunCastingCircleFamily,
    };
    Owner().m_color = 0xFF000000u | kHighRangeTestStartRgb;
    Owner().m_rotation = 10.0f;
    Owner().m_tintLevel = 7;
    Owner().m_effectStep = 7;
    CMorEffect& effect = LaunchLong(511);
    // The count of random draws is compared too: a family that drew a number before checking the
    // id would leave the owner as it was but shift the random sequence for everything that
    // follows.
    const size_t drawsBefore = RandomDraws();
    for (HighRangeFamilyRoutine family : families) {
        for (int32_t frame = 0; frame <= 100; ++frame) RunFrame(effect, frame, family);
    }
    EXPECT_EQ(Owner().m_drawFlags, 0u);
    EXPECT_EQ(OwnerRgb(), kHighRangeTestStartRgb);
    EXPECT_FLOAT_EQ(Owner().m_rotation, 10.0f);
    EXPECT_EQ(Owner().m_tintLevel, 7);
    EXPECT_EQ(Owner().m_effectStep, 7);
    EXPECT_TRUE(effect.GetPrimList().empty());
    EXPECT_EQ(RandomDraws(), drawsBefore);
    EXPECT_EQ(effect.m_duration, 100000);
}

// ---- Blink ----

enum class HighRangeBlinkStep8 { None, Every, Even };

// The window runs from first to last, both included. Within it step8 says on which frames bit 0x8
// is set, step1 whether bit 0x1 is set on even frames, and the colour alternates between evenRgb
// and oddRgb, which is white unless a case gives another.
struct HighRangeBlinkCase {
    int32_t id;
    int32_t first;
    int32_t last;
    HighRangeBlinkStep8 step8;
    bool step1;
    uint32_t evenRgb;
    uint32_t oddRgb = 0xFFFFFFu;
};

// Effect 832 as an example: frame 3 changes nothing, frame 4 sets 0x9 and colour 0x0505FF, frame 5
// sets no bit and turns the owner white, and frame 53 sets no bit and leaves the 0x0505FF of frame
// 52.
TEST_F(HighRangeFamiliesTest, BlinkMembersBlinkInTheirWindowAndKeepTheLastColourAfterIt) {
    using S = HighRangeBlinkStep8;
    const HighRangeBlinkCase cases[] = {
        {493, 0, 80, S::None, true, 0xFF00FF},
        {496, 10, 30, S::None, true, 0xFAFAFA},
        {500, 0, 30, S::Every, true, 0x0000FF},
        {502, 0, 140, S::Every, true, 0xFAFA64},
        {505, 10, 35, S::None, true, 0xFAFA64},
        {521, 10, 50, S::Every, true, 0xFF0000},
        {538, 0, 30, S::Every, true, 0x00FF00},
        {599, 5, 25, S::None, true, 0xFAFA64},
        {768, 0, 30, S::Every, true, 0xFF00FF},
        {777, 0, 60, S::Every, true, 0x9B9BFF},
        {779, 0, 60, S::Every, true, 0x9B9BFF},
        {782, 10, 30, S::None, true, 0xFAFA00},
        {786, 10, 90, S::None, true, 0xFAFAFA},
        {791, 6, 40, S::Every, true, 0x0000FF},
        {928, 6, 40, S::Every, true, 0x0000FF},
        {799, 6, 40, S::None, true, 0x0000FF},
        {812, 6, 60, S::None, false, 0x000000},
        {832, 4, 52, S::Even, true, 0x0505FF},
        {847, 4, 90, S::None, true, 0xFF59B6},
        {848, 4, 90, S::None, true, 0xB659FF},
        {864, 4, 90, S::None, true, 0xB659FF},
        {943, 4, 52, S::Even, true, 0x37FF37},
        {1209, 0, 60, S::Every, true, 0x9B9BFF, 0x323232},
    };
    for (const HighRangeBlinkCase& c : cases) {
        SCOPED_TRACE(c.id);
        Owner().m_color = 0xFF000000u | kHighRangeTestStartRgb;
        CMorEffect& effect = LaunchLong(c.id);
        // Carries the expected colour from frame to frame, because a frame outside the window must
        // leave the colour of the last frame that wrote one.
        uint32_t lastRgb = kHighRangeTestStartRgb;
        // Frames on both sides of each window edge. Two frames after the end are tried, one even
        // and one odd, so a blink that runs on is noticed whichever of the two it would act on.
        for (int32_t frame :
             {c.first - 1, c.first, c.first + 1, c.last - 1, c.last, c.last + 1, c.last + 2}) {
            // A window that starts at 0 would give frame -1 here, which is left out.
            if (frame < 0) continue;
            SCOPED_TRACE(frame);
            RunFrame(effect, frame, &CMorEffect::RunBlinkFamily);
            const bool inWindow = frame >= c.first && frame <= c.last;
            const bool even = frame % 2 == 0;
            uint32_t flags = 0;
            if (inWindow && (c.step8 == S::Every || (c.step8 == S::Even && even))) flags |= 0x8;
            if (inWindow && even && c.step1) flags |= 0x1;
            if (inWindow) lastRgb = even ? c.evenRgb : c.oddRgb;
            EXPECT_EQ(Owner().m_drawFlags, flags);
            EXPECT_EQ(OwnerRgb(), lastRgb);
            // The alpha is kept.
            EXPECT_EQ(Owner().m_color >> 24, 0xFFu);
        }
    }
}

// Frame 10 lies in the windows of both effects, and each sets 0x8 and 0x1. The bits must be
// combined with OR: 0x9 stays 0x9, where adding or toggling would give 0x12 or 0. The colour is
// that of the effect that ran last.
TEST_F(HighRangeFamiliesTest, TwoEffectsOnOneOwnerSetBit8OnceInTheSameFrame) {
    CMorEffect& first = LaunchLong(500);
    CMorEffect& second = LaunchLong(521);
    RunFrame(first, 10, &CMorEffect::RunBlinkFamily);
    // The second effect is run without RunFrame, which would clear the flags that the first one
    // has just set.
    second.m_stateCnt = 10;
    second.RunBlinkFamily();
    EXPECT_EQ(Owner().m_drawFlags, 0x9u);
    EXPECT_EQ(OwnerRgb(), 0xFF0000u);
}

// ---- Steady colour, random colour, draw flags ----

struct HighRangeSteadyCase {
    int32_t id;
    int32_t first;
    int32_t last;  // -1: every frame
    // Set within the window, on all its frames or only the even ones. Zero means that the member
    // changes the colour without setting a flag.
    uint32_t bits;
    bool bitsOnEvenFramesOnly;
    uint32_t rgb;  // 0xFFFFFFFF: red = green = 2 x (125 - frame), blue 250
    // Such a member also sets 0x1000 and writes the frame number to m_effectStep on every frame,
    // even after its colour window has ended.
    bool extraLayers = false;
};

TEST_F(HighRangeFamiliesTest, SteadyColourMembersColourTheOwnerInTheirWindow) {
    // Marks the members whose colour depends on the frame. It cannot be mistaken for a real table
    // colour, because those use only the low 24 bits.
    constexpr uint32_t kFades = 0xFFFFFFFFu;
    const HighRangeSteadyCase cases[] = {
        {512, 20, 100, 0x8, false, 0xFFFF96},      {835, 20, 100, 0x8, false, 0xFFFF96},
        {720, 0, 10, 0x1, false, 0xCDCD00},        {733, 0, 10, 0x1, false, 0x9B9BFF},
        {750, 10, 40, 0x1, true, 0x9B9BFF},        {886, 0, 30, 0x9, false, 0x0000FF, true},
        {1545, 0, 30, 0x9, false, 0x0000FF, true}, {936, 0, 30, 0x9, false, 0xFF0000, true},
        {937, 0, 30, 0x9, false, 0xFFFF00, true},  {938, 0, 30, 0x9, false, 0x502800, true},
        {1065, 0, -1, 0x1, false, 0xFFFFFF},       {1131, 0, -1, 0x1, false, 0xFFFFFF},
        {1082, 0, 10, 0x1, false, 0x00FF00},       {1207, 50, 80, 0x8, false, kFades},
        {1208, 50, 80, 0x8, false, kFades},        {963, 0, -1, 0, false, 0x696969},
        {1037, 0, -1, 0, false, 0xFBC804},         {1148, 0, -1, 0, false, 0xDC9600},
    };
    for (const HighRangeSteadyCase& c : cases) {
        SCOPED_TRACE(c.id);
        Owner().m_color = 0xFF000000u | kHighRangeTestStartRgb;
        Owner().m_effectStep = 0;
        CMorEffect& effect = LaunchLong(c.id);
        const bool everyFrame = c.last < 0;
        std::vector<int32_t> frames = {c.first - 1, c.first, c.first + 1, c.last - 1, c.last, c.last + 1};
        // With last at -1 the edge frames make no sense, so the first few frames and one very late
        // frame are used instead.
        if (everyFrame) frames = {0, 1, 2, 5000};
        uint32_t lastRgb = kHighRangeTestStartRgb;
        for (int32_t frame : frames) {
            if (frame < 0) continue;
            SCOPED_TRACE(frame);
            RunFrame(effect, frame, &CMorEffect::RunSteadyColourFamily);
            const bool inWindow = everyFrame || (frame >= c.first && frame <= c.last);
            uint32_t flags = 0;
            // Only the flags can depend on even frames, not the colour: at frame 11 effect 750
            // sets no bit but still colours the owner.
            if (inWindow && (!c.bitsOnEvenFramesOnly || frame % 2 == 0)) flags = c.bits;
            if (c.extraLayers) flags |= 0x1000;
            if (inWindow) {
                // Frame 50 gives 2 x 75 = 150, so 0x9696FA, and frame 80 gives 2 x 45 = 90, so
                // 0x5A5AFA. For a late frame such as 5000 the value wraps to a large unsigned
                // number, but it is not used there because those members have a fixed colour.
                const auto fade = static_cast<uint32_t>(2 * (125 - frame));
                lastRgb = c.rgb == kFades ? (fade << 16 | fade << 8 | 250u) : c.rgb;
            }
            EXPECT_EQ(Owner().m_drawFlags, flags);
            EXPECT_EQ(OwnerRgb(), lastRgb);
            if (c.extraLayers) {
                EXPECT_EQ(Owner().m_effectStep, frame);
            }
        }
    }
}

TEST_F(HighRangeFamiliesTest, TheRandomColourDrawsBlueThenGreenThenRedAndSetsBit1OnTwoFramesOfFive) {
    CMorEffect& effect = LaunchLong(805);
    // Each value is larger than a byte, so the test shows that only the low byte counts: AB
    // becomes blue, CD green and EF red, which gives 0xEFCDAB. The expectation is the same on all
    // frames, so the three values have to come round again on each one.
    ScriptRandom({0x1AB, 0x2CD, 0x3EF});
    for (int32_t frame = 0; frame <= 11; ++frame) {
        SCOPED_TRACE(frame);
        const size_t drawsBefore = RandomDraws();
        RunFrame(effect, frame, &CMorEffect::RunRandomColourFamily);
        EXPECT_EQ(RandomDraws() - drawsBefore, 3u);
        // Bit 0x1 is expected on frames 0, 1, 5, 6, 10 and 11. The colour is drawn on every frame,
        // with or without the bit.
        EXPECT_EQ(Owner().m_drawFlags, frame % 5 <= 1 ? 0x1u : 0x0u);
        EXPECT_EQ(OwnerRgb(), 0xEFCDABu);
    }
}

TEST_F(HighRangeFamiliesTest, TheDrawFlagMemberSetsBits1And8OnTwoFramesOfFourInItsWindow) {
    Owner().m_color = 0xFF000000u | kHighRangeTestStartRgb;
    CMorEffect& effect = LaunchLong(934);
    for (int32_t frame = 8; frame <= 37; ++frame) {
        SCOPED_TRACE(frame);
        RunFrame(effect, frame, &CMorEffect::RunDrawFlagFamily);
        // The pattern counts from frame 0 and not from the start of the window, so frames 10 and
        // 11 set nothing, 12 and 13 are the first pair, and 32 and 33 the last. Frames 8, 9, 36
        // and 37 fit the pattern but lie outside the window.
        const bool set = frame >= 10 && frame <= 34 && frame % 4 <= 1;
        EXPECT_EQ(Owner().m_drawFlags, set ? 0x9u : 0x0u);
    }
    EXPECT_EQ(OwnerRgb(), kHighRangeTestStartRgb);
}

// ---- Counters and levels ----

enum class HighRangeLevelField { None, ScalePulse, TintLevel, AfterImageLevel, DrawCounter };

// Lies outside the values that the table expects, so it cannot be taken for a level to compare.
constexpr int32_t kHighRangeUnchanged = -99999;
// Put into all four fields before each case. No case expects 77 as a written value, so a write to
// a field always shows.
constexpr uint8_t kHighRangeFieldStart = 77;

struct HighRangeLevelCase {
    int32_t id;
    int32_t frame;
    uint32_t flagsBefore;  // bits another effect set in this frame
    uint32_t flagsAfter;
    // Names the field that the case may change: ScalePulse stands for m_shrinkPulse, TintLevel for
    // m_tintLevel, AfterImageLevel for m_glowAlpha and DrawCounter for m_effectStep.
    HighRangeLevelField field;
    int32_t value;  // kHighRangeUnchanged: the field keeps its start value
};

TEST_F(HighRangeFamiliesTest, LevelMembersWriteTheirBitAndValueAtTheirWindowEdges) {
    using F = HighRangeLevelField;
    constexpr int32_t U = kHighRangeUnchanged;
    // Many values follow from the frame. For 542 they fit a third of it, rounded down: 7 gives 2
    // and 150 gives 50. For 543 they count up to 25, hold, and then fit 175 - frame, so 151 gives
    // 24 and 175 gives 0. For 656 they fit 200 - 5 x frame, so frame 39 gives 5.
    const HighRangeLevelCase cases[] = {
        {540, 0, 0, 0x10, F::ScalePulse, 45},
        {540, 15, 0, 0x10, F::ScalePulse, 0},
        {540, 16, 0, 0, F::ScalePulse, U},
        {540, 5, 0x10, 0x10, F::ScalePulse, U},  // once: the bit was set already
        {542, 7, 0, 0x4000, F::TintLevel, 2},
        {542, 150, 0, 0x4000, F::TintLevel, 50},
        {542, 151, 0, 0, F::TintLevel, U},
        {543, 25, 0, 0x4000, F::TintLevel, 25},
        {543, 26, 0, 0x4000, F::TintLevel, U},
        {543, 150, 0, 0x4000, F::TintLevel, U},
        {543, 151, 0, 0x4000, F::TintLevel, 24},
        {543, 175, 0, 0x4000, F::TintLevel, 0},
        {543, 199, 0, 0x4000, F::TintLevel, U},
        {543, 200, 0, 0, F::TintLevel, U},
        {544, 199, 0, 0x40000, F::TintLevel, 24},
        {544, 200, 0, 0x40000, F::TintLevel, 25},
        {544, 100000, 0, 0x40000, F::TintLevel, 25},
        {1398, 8, 0, 0x40000, F::TintLevel, 1},
        {548, 16, 0, 0x40000, F::TintLevel, 48},
        {548, 4, 0x40000, 0x40000, F::TintLevel, 12},  // not once: written anyway
        {548, 17, 0, 0, F::TintLevel, U},
        {549, 16, 0, 0x4000, F::TintLevel, 48},
        {550, 30, 0, 0, F::DrawCounter, U},
        {550, 31, 0, 0x2000, F::DrawCounter, 31},
        {550, 50, 0, 0x2000, F::DrawCounter, 50},
        {550, 51, 0, 0, F::DrawCounter, U},
        {602, 20, 0, 0, F::DrawCounter, U},
        {602, 21, 0, 0x2000, F::DrawCounter, 21},
        {602, 5000, 0, 0x2000, F::DrawCounter, 5000},
        {625, 0, 0, 0x4000, F::TintLevel, 20},
        {625, 1, 0, 0, F::TintLevel, U},
        {625, 8, 0x4000, 0x4000, F::TintLevel, U},
        {626, 12, 0, 0x40000, F::TintLevel, 20},
        {626, 13, 0, 0, F::TintLevel, U},
        {655, 199, 0, 0x80000, F::AfterImageLevel, 199},
        {655, 200, 0, 0x80000, F::AfterImageLevel, 200},
        {655, 300, 0, 0x80000, F::AfterImageLevel, 200},
        {656, 0, 0, 0x80000, F::AfterImageLevel, 200},
        {656, 39, 0, 0x80000, F::AfterImageLevel, 5},
        {656, 40, 0, 0, F::AfterImageLevel, U},
        {667, 0, 0, 0x2, F::AfterImageLevel, 0},
        {667, 24, 0, 0x2, F::AfterImageLevel, 192},
        {667, 25, 0, 0x2, F::AfterImageLevel, 200},
        {823, 0, 0, 0x100000, F::None, U},
        {823, 9999, 0, 0x100000, F::None, U},
        {907, 4, 0, 0x2, F::AfterImageLevel, U},
        {907, 5, 0, 0x2, F::AfterImageLevel, U},
        {907, 6, 0, 0, F::AfterImageLevel, U},
        {907, 7, 0, 0, F::AfterImageLevel, U},
        {1003, 77, 0, 0x4000, F::TintLevel, 20},
        {1072, 10, 0, 0, F::DrawCounter, U},
        {1072, 11, 0, 0x10000, F::DrawCounter, 1},
        {1072, 65556, 0, 0x10000, F::DrawCounter, 10},      // 65546 kept modulo 65536
        {1072, 32778, 0, 0x10000, F::DrawCounter, -32768},  // 32768 as a 16-bit value
        {1224, 13, 0, 0, F::DrawCounter, U},
        {1224, 14, 0, 0x40, F::DrawCounter, 0},
        {1224, 39, 0, 0x40, F::DrawCounter, 25},  // the duration is 40
        {1224, 40, 0, 0, F::DrawCounter, U},
        {1420, 150, 0, 0x4000, F::TintLevel, 18},
        {1420, 151, 0, 0x4000, F::TintLevel, 15},
    };
    for (const HighRangeLevelCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at frame " + std::to_string(c.frame));
        CMorEffect& effect = LaunchLong(c.id);
        // Replaces the long duration for all cases because 1224 depends on it: its last active
        // frame is 39, one before the end.
        effect.m_duration = 40;
        Owner().m_shrinkPulse = kHighRangeFieldStart;
        Owner().m_tintLevel = kHighRangeFieldStart;
        Owner().m_glowAlpha = kHighRangeFieldStart;
        Owner().m_effectStep = kHighRangeFieldStart;
        // The flags set beforehand matter to members that act once: 540 and 625 leave their field
        // alone when their bit is already there, while 548 writes its level regardless.
        RunFrame(effect, c.frame, &CMorEffect::RunLevelFamily, c.flagsBefore);
        EXPECT_EQ(Owner().m_drawFlags, c.flagsAfter);
        const int32_t expected = c.value == kHighRangeUnchanged ? kHighRangeFieldStart : c.value;
        // All four fields are compared in every case, so a member that writes to the wrong one
        // fails even if its own field is right.
        EXPECT_EQ(Owner().m_shrinkPulse, c.field == F::ScalePulse ? expected : kHighRangeFieldStart);
        EXPECT_EQ(Owner().m_tintLevel, c.field == F::TintLevel ? expected : kHighRangeFieldStart);
        EXPECT_EQ(Owner().m_glowAlpha, c.field == F::AfterImageLevel ? expected : kHighRangeFieldStart);
        EXPECT_EQ(Owner().m_effectStep, c.field == F::DrawCounter ? expected : kHighRangeFieldStart);
    }
}

// The level table does not look at colours, so the blink of 602 is checked here: frame 20 still
// leaves the colour alone, then odd frames are white and even ones red.
TEST_F(HighRangeFamiliesTest, Effect602BlinksRedAndWhiteFromFrame21) {
    Owner().m_color = 0xFF000000u | kHighRangeTestStartRgb;
    CMorEffect& effect = LaunchLong(602);
    RunFrame(effect, 20, &CMorEffect::RunLevelFamily);
    EXPECT_EQ(OwnerRgb(), kHighRangeTestStartRgb);
    RunFrame(effect, 21, &CMorEffect::RunLevelFamily);
    EXPECT_EQ(OwnerRgb(), 0xFFFFFFu);
    RunFrame(effect, 22, &CMorEffect::RunLevelFamily);
    EXPECT_EQ(OwnerRgb(), 0xFA3232u);
}

// ---- Spin ----

struct HighRangeSpinCase {
    // The action state and the shown flag are inputs, since some members turn the owner only under
    // a condition on them. The rotations are in degrees.
    int32_t id;
    int32_t frame;
    int32_t actState;
    uint8_t shown;
    float rotationBefore;
    float rotationAfter;
};

TEST_F(HighRangeFamiliesTest, SpinMembersTurnTheOwnerByTheirFrameStepsAndWrapOnce) {
    // The step is chosen by the frame. For 890 it is 12 up to frame 7, 18 up to 15, 24 up to 20,
    // 48 up to 25, then 24 up to 32, 18 up to 37, 12 up to 45, and nothing afterwards. A rotation
    // above 360 then loses 360 once, so 700 + 48 = 748 ends at 388. Where a condition or the end
    // of 1365 stops the turn, the wrap is skipped too and 370 stays 370.
    const HighRangeSpinCase cases[] = {
        // 890 without a condition.
        {890, 0, 5, 0, 100.0f, 112.0f},
        {890, 7, 0, 1, 100.0f, 112.0f},
        {890, 8, 0, 1, 100.0f, 118.0f},
        {890, 15, 0, 1, 100.0f, 118.0f},
        {890, 16, 0, 1, 100.0f, 124.0f},
        {890, 20, 0, 1, 100.0f, 124.0f},
        {890, 21, 0, 1, 100.0f, 148.0f},
        {890, 25, 0, 1, 100.0f, 148.0f},
        {890, 26, 0, 1, 100.0f, 124.0f},
        {890, 32, 0, 1, 100.0f, 124.0f},
        {890, 33, 0, 1, 100.0f, 118.0f},
        {890, 37, 0, 1, 100.0f, 118.0f},
        {890, 38, 0, 1, 100.0f, 112.0f},
        {890, 45, 0, 1, 100.0f, 112.0f},
        {890, 46, 0, 1, 100.0f, 100.0f},
        {890, 30, 0, 1, 355.0f, 19.0f},   // 355 + 24 = 379
        {890, 0, 0, 1, 348.0f, 360.0f},   // exactly 360 stays
        {890, 50, 0, 1, 370.0f, 10.0f},   // nothing added, the wrap still runs
        {890, 21, 0, 1, 700.0f, 388.0f},  // 360 comes off once only
        // 775 turns in action states 0 and 2.
        {775, 15, 0, 1, 100.0f, 112.0f},
        {775, 16, 2, 1, 100.0f, 118.0f},
        {775, 30, 0, 1, 100.0f, 118.0f},
        {775, 31, 0, 1, 100.0f, 124.0f},
        {775, 40, 0, 1, 100.0f, 124.0f},
        {775, 41, 0, 1, 100.0f, 148.0f},
        {775, 10, 1, 1, 100.0f, 100.0f},
        {775, 10, 1, 1, 370.0f, 370.0f},
        // 501 in action state 0 only.
        {501, 0, 0, 1, 100.0f, 112.0f},
        {501, 0, 2, 1, 100.0f, 100.0f},
        // 1195 while shown and in action state 0.
        {1195, 41, 0, 1, 100.0f, 148.0f},
        {1195, 41, 0, 0, 100.0f, 100.0f},
        {1195, 41, 2, 1, 100.0f, 100.0f},
        // 1365 up to frame 47.
        {1365, 0, 3, 1, 100.0f, 130.0f},
        {1365, 47, 0, 1, 340.0f, 10.0f},
        {1365, 48, 0, 1, 370.0f, 370.0f},
    };
    for (const HighRangeSpinCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at frame " + std::to_string(c.frame));
        CMorEffect& effect = LaunchLong(c.id);
        Owner().m_state = c.actState;
        Owner().m_shown = c.shown;
        Owner().m_rotation = c.rotationBefore;
        RunFrame(effect, c.frame, &CMorEffect::RunSpinFamily);
        EXPECT_FLOAT_EQ(Owner().m_rotation, c.rotationAfter);
    }
}

TEST_F(HighRangeFamiliesTest, TheSpinCastingSoundPlaysAtFrameZeroEvenWhenTheOwnerDoesNotTurn) {
    HearWaves({kHighRangeTestCastingSound});
    struct SoundCase {
        int32_t id;
        std::vector<int32_t> soundFrames;
    };
    const SoundCase cases[] = {{775, {0}}, {501, {0}}, {1195, {0}}, {890, {}}, {1365, {}}};
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.id);
        // In action state 1 none of 775, 501 and 1195 turns the owner, so a sound heard here
        // proves that the sound does not hang on the turning condition.
        Owner().m_state = 1;
        Owner().m_rotation = 50.0f;
        CMorEffect& effect = LaunchLong(c.id);
        const std::vector<int32_t> frames = SoundFrames(effect, 0, 5, [&] { effect.RunSpinFamily(); });
        EXPECT_EQ(frames, c.soundFrames);
        // 890 and 1365 turn the owner in any action state that the spin table tries, so their
        // rotation does change here and is not compared.
        if (c.id != 890 && c.id != 1365) {
            EXPECT_FLOAT_EQ(Owner().m_rotation, 50.0f);
        }
    }
}

// ---- Sounds at the effect after a refresh ----

class HighRangeFamilySoundPlacementTest : public HighRangeFamiliesTest,
                                          public ::testing::WithParamInterface<int32_t> {};

// The listener is the player at the origin; an effect sound fades out at 250.
TEST_P(HighRangeFamilySoundPlacementTest, TheCastingSoundPlaysWhereTheOwnerIsAtFrameZero) {
    HearWaves({kHighRangeTestCastingSound});
    const int32_t effectId = GetParam();
    // Picks the routine that the effect id belongs to; calling another family would do nothing,
    // since 775, 1556 and 1449 are each tested with their own.
    const HighRangeFamilyRoutine family = effectId == 775    ? &CMorEffect::RunSpinFamily
                                          : effectId == 1556 ? &CMorEffect::RunSpellRingFamily
                                                             : &CMorEffect::RunCastingCircleFamily;
    auto* caster = new CNpc();
    // At 300 the caster is beyond the hearing distance of 250, so a sound placed at the launch
    // position would stay silent.
    caster->m_pos = C3dVector{300.0f, 0.0f, 0.0f};
    m_world.AddObject(caster);
    CMorEffect* nearEffect = caster->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(nearEffect, nullptr);
    // Out of earshot when launched; next to the listener at its first frame.
    caster->m_pos = C3dVector{0.0f, 0.0f, 10.0f};
    // One sound means that the routine took the owner's new position before it played: the
    // distance is now 10, not 300.
    EXPECT_EQ(SoundFrames(*nearEffect, 0, 0, [&] { ((*nearEffect).*family)(); }).size(), 1u);
    EXPECT_FLOAT_EQ(nearEffect->m_pos.z, 10.0f);

    CMorEffect* farEffect = caster->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(farEffect, nullptr);
    // The reverse case: the owner is now at 260, just beyond 250, so nothing may be heard.
    caster->m_pos = C3dVector{0.0f, 0.0f, 260.0f};
    EXPECT_TRUE(SoundFrames(*farEffect, 0, 0, [&] { ((*farEffect).*family)(); }).empty());

    // The height difference is not part of the placement: y is 0.
    CMorEffect* highEffect = caster->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(highEffect, nullptr);
    // With the height counted the distance would be over 400 and the sound lost; without it the
    // distance is 10 and the sound is heard.
    caster->m_pos = C3dVector{0.0f, -400.0f, 10.0f};
    EXPECT_EQ(SoundFrames(*highEffect, 0, 0, [&] { ((*highEffect).*family)(); }).size(), 1u);
}

// One id from each of the three families that play the casting sound: spin, spell ring and casting
// circle.
INSTANTIATE_TEST_SUITE_P(CastingSounds, HighRangeFamilySoundPlacementTest,
                         ::testing::Values(775, 1556, 1449));

// ---- View shake ----

// A game mode that notes the frames at which the view was shaken.
class HighRangeShakeRecordingMode : public CGameMode {
public:
    // A shake message is noted and answered here without reaching the base class, while all other
    // messages go on to it. The OR of the four values is zero only if each of them is zero.
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        if (message == kMsgCameraShake) {
            m_shakes.push_back(m_frame);
            EXPECT_EQ(value1 | value2 | value3 | value4, 0);
            return 0;
        }
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    // The message does not carry the frame, so the test has to set this before each run.
    int32_t m_frame = 0;
    std::vector<int32_t> m_shakes;
};

TEST_F(HighRangeFamiliesTest, ViewShakeMembersShakeTheViewOnTheirFrames) {
    std::vector<int32_t> every5;
    // The last entry is 95. The test runs on to frame 200, so it also shows that 563 stops shaking
    // before frame 100.
    for (int32_t frame = 0; frame < 100; frame += 5) every5.push_back(frame);
    struct ShakeCase {
        int32_t id;
        std::vector<int32_t> frames;
    };
    // 512 and 835 also belong to the steady colour family, so one effect can be served by more
    // than one family. Their shake at frame 44 falls within their colour window of 20 to 100.
    const ShakeCase cases[] = {
        {537, {5}},         {563, every5},      {666, {0, 35, 70}}, {668, {1}},
        {804, {0, 40, 80}}, {970, {0, 40, 80}}, {971, {0, 40, 80}}, {972, {0, 40, 80}},
        {973, {0, 40, 80}}, {512, {44}},        {835, {44}},
    };
    HighRangeShakeRecordingMode recorder;
    recorder.m_world = &m_world;
    SetLiveGameMode(&recorder);
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.id);
        recorder.m_shakes.clear();
        CMorEffect& effect = LaunchLong(c.id);
        for (int32_t frame = 0; frame <= 200; ++frame) {
            recorder.m_frame = frame;
            RunFrame(effect, frame, &CMorEffect::RunViewShakeFamily);
        }
        EXPECT_EQ(recorder.m_shakes, c.frames);
    }
    // The recorder is a local object, so the fixture's mode has to be made the live one again
    // before the recorder is destroyed. Otherwise the live mode would point to an object that no
    // longer exists.
    SetLiveGameMode(&m_mode);
    recorder.m_world = nullptr;
}

// Uses the fixture's own mode instead of the recorder, so the message is really handled and
// reaches the view. Effect 537 shakes at frame 5, and frame 4 must not start it early.
TEST_F(HighRangeFamiliesTest, AViewShakeStartsTheShakeOfTheGameModesView) {
    CMorEffect& effect = LaunchLong(537);
    RunFrame(effect, 4, &CMorEffect::RunViewShakeFamily);
    EXPECT_FALSE(m_view.IsShaking());
    RunFrame(effect, 5, &CMorEffect::RunViewShakeFamily);
    EXPECT_TRUE(m_view.IsShaking());
}

// ---- Spell rings and casting circles ----

struct HighRangeRingCase {
    int32_t id;
    std::string texture;
    std::vector<float> scales;  // one per ring, in launch order
};

TEST_F(HighRangeFamiliesTest, SpellRingMembersLaunchTheirRingsAtFrameZeroOnly) {
    const HighRangeRingCase cases[] = {
        {1418, "effect\\new_comet\\new_comet_cast_ring\\ring_rainbow.tga", {24.0f}},
        {1556, "effect\\ring_blue.tga", {24.0f, 25.0f}},
        {1560, "effect\\ring_white.tga", {26.0f, 26.0f}},
        {1565, "effect\\ring_yellow.tga", {27.0f, 27.0f}},
        {1677, "effect\\ring_white.tga", {31.0f, 31.0f}},
    };
    for (const HighRangeRingCase& c : cases) {
        SCOPED_TRACE(c.id);
        PlacePlayer(0.0f, 0.0f, 0.0f);
        CMorEffect& effect = Launch(c.id);
        // Shorter than the 56 expected below, so that the raise at frame 0 can be seen.
        effect.m_duration = 10;
        // The player is moved between launch and first frame, and again before frame 1, so an
        // effect that kept its launch position would fail the position check.
        PlacePlayer(4.0f, 0.0f, 6.0f);
        RunFrame(effect, 0, &CMorEffect::RunSpellRingFamily);
        const std::vector<CEffectPrim*> rings = Prims(effect);
        ASSERT_EQ(rings.size(), c.scales.size());
        // The duration is raised to 56, so the layers fade in.
        EXPECT_EQ(effect.m_duration, 56);
        for (size_t i = 0; i < rings.size(); ++i) {
            EXPECT_EQ(rings[i]->m_primId, 30);
            EXPECT_EQ(TextureOf(*rings[i]), c.texture);
            EXPECT_FLOAT_EQ(rings[i]->m_scale, c.scales[i]);
        }
        // The effect follows the owner on every frame; no ring is launched again.
        PlacePlayer(9.0f, 0.0f, -3.0f);
        RunFrame(effect, 1, &CMorEffect::RunSpellRingFamily);
        EXPECT_EQ(Prims(effect).size(), c.scales.size());
        EXPECT_FLOAT_EQ(effect.m_pos.x, 9.0f);
        EXPECT_FLOAT_EQ(effect.m_pos.z, -3.0f);
    }
}

TEST_F(HighRangeFamiliesTest, TheTwoSpellRingsStartFromBaseAlphas45And25) {
    CMorEffect& effect = LaunchLong(1556);
    RunFrame(effect, 0, &CMorEffect::RunSpellRingFamily);
    const std::vector<CEffectPrim*> rings = Prims(effect);
    ASSERT_EQ(rings.size(), 2u);
    // The last layer holds the base alpha and each layer before it has 45 more: 45, 90, 135, 180
    // for the first ring and 25, 70, 115, 160 for the second, listed here from the first layer to
    // the last.
    const int16_t expected[2][4] = {{180, 135, 90, 45}, {160, 115, 70, 25}};
    for (size_t ring = 0; ring < 2; ++ring) {
        for (size_t layer = 0; layer < 4; ++layer)
            EXPECT_EQ(rings[ring]->m_layer[layer].alpha, expected[ring][layer]);
    }
}

struct HighRangeCircleCase {
    int32_t id;
    // Written to m_minEffect of the client state before the launch; it can change which texture
    // the circle uses.
    int32_t minimalOption;
    int32_t primId;
    float scale;
    std::string texture;
};

TEST_F(HighRangeFamiliesTest, CastingCircleMembersLaunchOneCircleAtFrameZero) {
    // Only 1709 changes its texture with the option, and only for the value 1: the value 2 gives
    // the same path as 0, so a plain test for non-zero would fail. 1664 keeps one texture either
    // way.
    const HighRangeCircleCase cases[] = {
        {1449, 0, 23, 2.0f, "effect\\new_jackfrost\\ring_ice.tga"},
        {1664, 0, 25, 0.0f, "effect\\ring_yellow.tga"},
        {1664, 1, 25, 0.0f, "effect\\ring_yellow.tga"},
        {1709, 0, 25, 0.0f, "effect\\new_earthdrive\\ring_brown.tga"},
        {1709, 1, 25, 0.0f, "effect\\mineffect\\new_earthdrive\\ring_brown.tga"},
        {1709, 2, 25, 0.0f, "effect\\new_earthdrive\\ring_brown.tga"},
    };
    for (const HighRangeCircleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " with the option " + std::to_string(c.minimalOption));
        GetClientState().m_minEffect = c.minimalOption;
        CMorEffect& effect = Launch(c.id);
        effect.m_duration = 10;
        // Three more frames are run after frame 0, so a circle launched a second time would show
        // in the count of prims.
        for (int32_t frame = 0; frame <= 3; ++frame)
            RunFrame(effect, frame, &CMorEffect::RunCastingCircleFamily);
        const std::vector<CEffectPrim*> circles = Prims(effect);
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_EQ(effect.m_duration, 70);
        EXPECT_EQ(circles[0]->m_primId, c.primId);
        EXPECT_FLOAT_EQ(circles[0]->m_scale, c.scale);
        EXPECT_EQ(TextureOf(*circles[0]), c.texture);
    }
    // The client state is reached through a global function and not through the fixture, so the
    // option is set back to 0 for the tests that follow.
    GetClientState().m_minEffect = 0;
}

// Frames 0 to 5 are run for each id and only frame 0 may be heard, also for members that launch
// two rings: the sound belongs to the effect, not to each ring.
TEST_F(HighRangeFamiliesTest, RingsAndCirclesPlayTheCastingSoundOnceAtFrameZero) {
    HearWaves({kHighRangeTestCastingSound});
    for (int32_t id : {1418, 1556, 1560, 1565, 1677}) {
        SCOPED_TRACE(id);
        CMorEffect& effect = LaunchLong(id);
        EXPECT_EQ(SoundFrames(effect, 0, 5, [&] { effect.RunSpellRingFamily(); }), (std::vector<int32_t>{0}));
    }
    for (int32_t id : {1449, 1664, 1709}) {
        SCOPED_TRACE(id);
        CMorEffect& effect = LaunchLong(id);
        EXPECT_EQ(SoundFrames(effect, 0, 5, [&] { effect.RunCastingCircleFamily(); }),
                  (std::vector<int32_t>{0}));
    }
}

}  // namespace
