#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "InlineCaseFixture.h"
#include "effect/CMorEffect.h"
#include "effect/EffectScriptTables.h"
#include "effect/prim/CEffectPrim.h"

namespace {

using inlinecasetest::InlineCaseEffect;

// The owner field that a draw flag's parameter goes to.
enum class InlineHighParam {
    kNone,
    kShrinkPulse,
    kGrowPulse,
    kGlowAlpha,
    kEffectStep,
    kTintLevel,
    kRiseStep,
    kSecondStep
};

// A value the cases never write, to see that a field was left alone.
constexpr int32_t kInlineHighUntouched = 77;

int32_t InlineHighParamValue(const CRenderObject& owner, InlineHighParam param) {
    switch (param) {
        case InlineHighParam::kShrinkPulse:
            return owner.m_shrinkPulse;
        case InlineHighParam::kGrowPulse:
            return owner.m_growPulse;
        case InlineHighParam::kGlowAlpha:
            return owner.m_glowAlpha;
        case InlineHighParam::kEffectStep:
            return owner.m_effectStep;
        case InlineHighParam::kTintLevel:
            return owner.m_tintLevel;
        case InlineHighParam::kRiseStep:
            return owner.m_riseStep;
        case InlineHighParam::kSecondStep:
            return owner.m_secondEffectStep;
        case InlineHighParam::kNone:
            break;
    }
    return kInlineHighUntouched;
}

class MainInlineHighTest : public inlinecasetest::InlineCaseTest {
protected:
    // The owner as a fresh draw: no flags, every parameter untouched.
    void ResetOwnerDraw() {
        CPlayer& owner = Owner();
        owner.m_drawFlags = 0;
        owner.m_drawnFlag = 0;
        owner.m_shrinkPulse = kInlineHighUntouched;
        owner.m_growPulse = kInlineHighUntouched;
        owner.m_glowAlpha = kInlineHighUntouched;
        owner.m_effectStep = kInlineHighUntouched;
        owner.m_tintLevel = kInlineHighUntouched;
        owner.m_riseStep = kInlineHighUntouched;
        owner.m_secondEffectStep = kInlineHighUntouched;
    }
    uint32_t OwnerRgb() { return Owner().m_color & 0xFFFFFFu; }
};

// ---- Draw flags ----

struct InlineDrawFlagCase {
    int32_t effectId;
    int32_t frame;
    uint32_t flags;  // the owner's whole flag word afterwards
    InlineHighParam param;
    int32_t value;  // kInlineHighUntouched: the bit is set without its parameter
};

class MainInlineDrawFlagTest : public MainInlineHighTest,
                               public ::testing::WithParamInterface<InlineDrawFlagCase> {};

TEST_P(MainInlineDrawFlagTest, SetsTheBitAndItsParameterOnTheFrame) {
    const InlineDrawFlagCase& c = GetParam();
    InlineCaseEffect* effect = Launch(c.effectId);
    ResetOwnerDraw();
    RunAt(*effect, c.frame);
    EXPECT_EQ(Owner().m_drawFlags, c.flags);
    EXPECT_EQ(InlineHighParamValue(Owner(), c.param), c.value);
    EXPECT_TRUE(m_lastResult);
}

INSTANTIATE_TEST_SUITE_P(
    Bits, MainInlineDrawFlagTest,
    ::testing::Values(
        InlineDrawFlagCase{375, 0, 0x8, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{382, 7, 0x4, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{474, 7, 0x2, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{419, 7, 0x200, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{396, 3, 0x9, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{377, 4, 0x0, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{377, 5, 0x1, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{377, 35, 0x1, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{377, 36, 0x0, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{376, 10, 0x8, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{376, 21, 0x0, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{378, 55, 0x1, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{380, 60, 0x1, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{383, 80, 0x8, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{385, 39, 0x0, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{385, 40, 0x1, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{387, 34, 0x1, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{387, 35, 0x0, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{387, 50, 0x1, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{387, 51, 0x0, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{389, 25, 0x1, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{392, 29, 0x8, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{392, 30, 0x0, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{399, 20, 0x8, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{400, 50, 0x8, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{402, 65, 0x1, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{409, 10, 0x1, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{409, 11, 0x0, InlineHighParam::kNone, kInlineHighUntouched},
        InlineDrawFlagCase{413, 16, 0x0, InlineHighParam::kEffectStep, kInlineHighUntouched},
        InlineDrawFlagCase{413, 17, 0x20, InlineHighParam::kEffectStep, 0},
        InlineDrawFlagCase{413, 50, 0x20, InlineHighParam::kEffectStep, 33},
        InlineDrawFlagCase{413, 51, 0x0, InlineHighParam::kEffectStep, kInlineHighUntouched},
        InlineDrawFlagCase{414, 17, 0x40, InlineHighParam::kEffectStep, 34},
        InlineDrawFlagCase{414, 18, 0x0, InlineHighParam::kEffectStep, kInlineHighUntouched},
        InlineDrawFlagCase{415, 29, 0x0, InlineHighParam::kEffectStep, kInlineHighUntouched},
        InlineDrawFlagCase{415, 30, 0x80, InlineHighParam::kEffectStep, 0},
        InlineDrawFlagCase{415, 90, 0x80, InlineHighParam::kEffectStep, 60},
        InlineDrawFlagCase{417, 14, 0x100, InlineHighParam::kEffectStep, 14},
        InlineDrawFlagCase{417, 15, 0x100, InlineHighParam::kEffectStep, kInlineHighUntouched},
        InlineDrawFlagCase{420, 45, 0x10, InlineHighParam::kShrinkPulse, 45},
        InlineDrawFlagCase{420, 46, 0x10, InlineHighParam::kShrinkPulse, kInlineHighUntouched},
        InlineDrawFlagCase{421, 3, 0x10, InlineHighParam::kShrinkPulse, 45},
        InlineDrawFlagCase{422, 45, 0x400, InlineHighParam::kGrowPulse, 45},
        InlineDrawFlagCase{422, 46, 0x400, InlineHighParam::kGrowPulse, kInlineHighUntouched},
        InlineDrawFlagCase{423, 9, 0x400, InlineHighParam::kGrowPulse, 45},
        InlineDrawFlagCase{424, 150, 0x800, InlineHighParam::kGlowAlpha, 150},
        InlineDrawFlagCase{424, 250, 0x800, InlineHighParam::kGlowAlpha, 200},
        InlineDrawFlagCase{426, 7, 0x2000, InlineHighParam::kEffectStep, 7},
        InlineDrawFlagCase{458, 12, 0x2000, InlineHighParam::kEffectStep, 12},
        InlineDrawFlagCase{427, 149, 0x800, InlineHighParam::kEffectStep, 199},
        InlineDrawFlagCase{427, 150, 0x800, InlineHighParam::kEffectStep, kInlineHighUntouched},
        InlineDrawFlagCase{442, 300, 0x8000, InlineHighParam::kSecondStep, 300 & 0xFF},
        InlineDrawFlagCase{445, 35, 0x0, InlineHighParam::kEffectStep, kInlineHighUntouched},
        InlineDrawFlagCase{445, 36, 0x10000, InlineHighParam::kEffectStep, 1},
        InlineDrawFlagCase{446, 24, 0x20040, InlineHighParam::kEffectStep, 35},
        InlineDrawFlagCase{446, 24, 0x20040, InlineHighParam::kRiseStep, 24},
        InlineDrawFlagCase{446, 25, 0x20000, InlineHighParam::kEffectStep, kInlineHighUntouched},
        InlineDrawFlagCase{446, 260, 0x20000, InlineHighParam::kRiseStep, 4},
        InlineDrawFlagCase{449, 50, 0x4000, InlineHighParam::kTintLevel, 50},
        InlineDrawFlagCase{449, 51, 0x4000, InlineHighParam::kTintLevel, kInlineHighUntouched},
        InlineDrawFlagCase{466, 13, 0x0, InlineHighParam::kEffectStep, kInlineHighUntouched},
        InlineDrawFlagCase{466, 14, 0x40, InlineHighParam::kEffectStep, 0},
        InlineDrawFlagCase{466, 49, 0x40, InlineHighParam::kEffectStep, 35},
        InlineDrawFlagCase{466, 50, 0x0, InlineHighParam::kEffectStep, kInlineHighUntouched},
        InlineDrawFlagCase{488, 0, 0x800, InlineHighParam::kGlowAlpha, 0},
        InlineDrawFlagCase{488, 199, 0x800, InlineHighParam::kGlowAlpha, 199},
        InlineDrawFlagCase{488, 200, 0x800, InlineHighParam::kGlowAlpha, 200},
        InlineDrawFlagCase{488, 399, 0x800, InlineHighParam::kGlowAlpha, 1},
        InlineDrawFlagCase{488, 400, 0x800, InlineHighParam::kGlowAlpha, kInlineHighUntouched}));

TEST_F(MainInlineHighTest, ABitAnotherEffectSetAlreadyKeepsItsParameter) {
    InlineCaseEffect* effect = Launch(420);
    ResetOwnerDraw();
    Owner().m_drawFlags = 0x10;
    Owner().m_shrinkPulse = 7;
    RunAt(*effect, 20);
    EXPECT_EQ(Owner().m_drawFlags, 0x10u);
    EXPECT_EQ(Owner().m_shrinkPulse, 7);
}

TEST_F(MainInlineHighTest, AfterImagesRewriteTheirStepEvenWhenTheBitIsSet) {
    InlineCaseEffect* effect = Launch(425);
    ResetOwnerDraw();
    Owner().m_drawFlags = 0x1000;
    RunAt(*effect, 40);
    EXPECT_EQ(Owner().m_drawFlags, 0x1000u);
    EXPECT_EQ(Owner().m_effectStep, 10);
    ResetOwnerDraw();
    RunAt(*effect, 29);
    EXPECT_EQ(Owner().m_drawFlags, 0u);
    EXPECT_EQ(Owner().m_effectStep, kInlineHighUntouched);
}

TEST_F(MainInlineHighTest, TwoEffectsOnOneOwnerGiveTheFirstParameterUntilTheOwnerIsDrawn) {
    ResetOwnerDraw();
    InlineCaseEffect* first = Launch(424);
    InlineCaseEffect* second = Launch(488);
    first->m_stateCnt = 30;
    second->m_stateCnt = 300;
    m_world.ProcessFrame();
    EXPECT_EQ(Owner().m_drawFlags & 0x800u, 0x800u);
    EXPECT_EQ(Owner().m_glowAlpha, 30);

    // Without a draw the flags stay: neither writes again.
    m_world.ProcessFrame();
    EXPECT_EQ(Owner().m_glowAlpha, 30);

    // The owner was drawn: the first effect processed clears the flags and
    // writes its value; the second still writes nothing.
    Owner().m_drawnFlag = 1;
    m_world.ProcessFrame();
    EXPECT_EQ(Owner().m_glowAlpha, 32);

    // With the first effect gone, the second sets the bit after the next draw.
    m_world.RemoveObject(first);
    Owner().m_drawnFlag = 1;
    m_world.ProcessFrame();
    EXPECT_EQ(Owner().m_drawFlags & 0x800u, 0x800u);
    EXPECT_EQ(Owner().m_glowAlpha, 400 - 303);
}

// ---- Colours, turns, shakes ----

struct InlineOwnerColourCase {
    int32_t effectId;
    int32_t frame;
    uint32_t rgb;  // 0x123456: left alone
};

constexpr uint32_t kInlineHighStartRgb = 0x123456;

class MainInlineColourTest : public MainInlineHighTest,
                             public ::testing::WithParamInterface<InlineOwnerColourCase> {};

TEST_P(MainInlineColourTest, TintsTheOwnerAndKeepsItsAlpha) {
    const InlineOwnerColourCase& c = GetParam();
    InlineCaseEffect* effect = Launch(c.effectId);
    Owner().m_color = 0x80000000u | kInlineHighStartRgb;
    RunAt(*effect, c.frame);
    EXPECT_EQ(Owner().m_color, 0x80000000u | c.rgb);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, MainInlineColourTest,
    ::testing::Values(
        InlineOwnerColourCase{376, 10, 0xFF7832}, InlineOwnerColourCase{376, 21, kInlineHighStartRgb},
        InlineOwnerColourCase{378, 65, 0x6464FF}, InlineOwnerColourCase{379, 0, 0xCDCDFF},
        InlineOwnerColourCase{379, 200, 0x0505FF}, InlineOwnerColourCase{379, 201, kInlineHighStartRgb},
        InlineOwnerColourCase{383, 49, kInlineHighStartRgb}, InlineOwnerColourCase{383, 50, 0x9696FA},
        InlineOwnerColourCase{383, 80, 0x5A5AFA}, InlineOwnerColourCase{385, 70, 0xC89632},
        InlineOwnerColourCase{389, 5, 0xDCFADC}, InlineOwnerColourCase{392, 2, 0x646464},
        InlineOwnerColourCase{392, 3, 0xFAFAFA}, InlineOwnerColourCase{392, 29, 0xFAFAFA},
        InlineOwnerColourCase{392, 30, kInlineHighStartRgb}, InlineOwnerColourCase{396, 500, 0xFF59B6},
        InlineOwnerColourCase{399, 20, 0xFFFFC8}, InlineOwnerColourCase{400, 50, 0xFFFFFF},
        InlineOwnerColourCase{402, 65, 0xFAFAC8}, InlineOwnerColourCase{409, 0, 0xFF00FF},
        InlineOwnerColourCase{409, 11, kInlineHighStartRgb}));

TEST_F(MainInlineHighTest, RandomColoursTakeTheThreeDrawsInReverse) {
    ScriptRandom({10, 20, 300});
    InlineCaseEffect* magicCrash = Launch(380);
    RunAt(*magicCrash, 29);
    EXPECT_EQ(RandomDraws(), 0u);
    RunAt(*magicCrash, 30);
    // a = 10, b = 20, c = 300 modulo 255 = 45: colour (c, b, a).
    EXPECT_EQ(OwnerRgb(), 0x2D140Au);
    EXPECT_EQ(Owner().m_drawFlags & 1u, 1u);

    ScriptRandom({1, 2, 3});
    Owner().m_drawFlags = 0;
    InlineCaseEffect* provoke = Launch(403);
    RunAt(*provoke, 60);
    EXPECT_EQ(OwnerRgb(), 0x030201u);
    // Without a draw flag.
    EXPECT_EQ(Owner().m_drawFlags, 0u);
    RunAt(*provoke, 61);
    EXPECT_EQ(RandomDraws(), 3u);
}

struct InlineOwnerTurnCase {
    int32_t effectId;
    int32_t frame;
    float before;
    float after;
};

class MainInlineTurnTest : public MainInlineHighTest,
                           public ::testing::WithParamInterface<InlineOwnerTurnCase> {};

TEST_P(MainInlineTurnTest, TurnsTheOwnerWithinItsFrames) {
    const InlineOwnerTurnCase& c = GetParam();
    InlineCaseEffect* effect = Launch(c.effectId);
    Owner().m_rotation = c.before;
    RunAt(*effect, c.frame);
    EXPECT_FLOAT_EQ(Owner().m_rotation, c.after);
}

INSTANTIATE_TEST_SUITE_P(Turns, MainInlineTurnTest,
                         ::testing::Values(InlineOwnerTurnCase{387, 29, 100.0f, 100.0f},
                                           InlineOwnerTurnCase{387, 30, 350.0f, 20.0f},
                                           InlineOwnerTurnCase{387, 54, 330.0f, 360.0f},
                                           InlineOwnerTurnCase{387, 55, 10.0f, 10.0f},
                                           InlineOwnerTurnCase{435, 0, 10.0f, 40.0f},
                                           InlineOwnerTurnCase{435, 47, 10.0f, 40.0f},
                                           InlineOwnerTurnCase{435, 48, 10.0f, 10.0f},
                                           InlineOwnerTurnCase{459, 50, 350.0f, 4.0f},
                                           InlineOwnerTurnCase{459, 51, 350.0f, 350.0f}));

TEST_F(MainInlineHighTest, MagicCrashAndTheSpinShakeTheViewAtFrameThirty) {
    for (const int32_t id : {380, 387}) {
        InlineCaseEffect* effect = Launch(id);
        for (int32_t frame = 0; frame <= 60; ++frame) RunAt(*effect, frame);
    }
    ASSERT_EQ(m_shakeMode.shakes.size(), 2u);
    for (const auto& shake : m_shakeMode.shakes) {
        EXPECT_EQ(shake.frame, 30);
        EXPECT_EQ(shake.value, 0);
    }
}

// ---- Sounds ----

struct InlineHighSoundCase {
    int32_t effectId;
    const char* wave;
    std::vector<int32_t> frames;
};

class MainInlineHighSoundTest : public MainInlineHighTest,
                                public ::testing::WithParamInterface<InlineHighSoundCase> {};

TEST_P(MainInlineHighSoundTest, PlaysItsWaveAtItsFrames) {
    const InlineHighSoundCase& c = GetParam();
    WriteWave(c.wave);
    InlineCaseEffect* effect = Launch(c.effectId);
    EXPECT_EQ(SoundFrames(*effect, 70), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Cues, MainInlineHighSoundTest,
                         ::testing::Values(InlineHighSoundCase{377, "effect\\mon_맹룡과강.wav", {5}},
                                           InlineHighSoundCase{380, "effect\\매직 크래쉬.wav", {25}},
                                           InlineHighSoundCase{390, "effect\\black_overthrust.wav", {0}},
                                           InlineHighSoundCase{400, "effect\\비트 조인트.wav", {22}},
                                           InlineHighSoundCase{
                                               401, "effect\\EF_NapalmBeat.wav", {20, 30, 40, 50, 60}},
                                           InlineHighSoundCase{415, "effect\\EF_hit2.wav", {17}},
                                           InlineHighSoundCase{415, "effect\\EF_hit4.wav", {25}},
                                           InlineHighSoundCase{440, "effect\\아숨프티오.wav", {0}},
                                           InlineHighSoundCase{445, "effect\\T_회피2.wav", {30}},
                                           InlineHighSoundCase{459, "effect\\T_회오리차기.wav", {}},
                                           InlineHighSoundCase{460, "ice_titan_attack.wav", {5}},
                                           InlineHighSoundCase{463, "effect\\T_회피.wav", {15}},
                                           InlineHighSoundCase{488, "effect\\T_안락한마법.wav", {5}}));

TEST_F(MainInlineHighTest, SoundCasesFollowTheOwnerFirst) {
    InlineCaseEffect* effect = Launch(413);
    PlacePlayer(30.0f, -2.0f, 40.0f);
    RunAt(*effect, 4);
    EXPECT_FLOAT_EQ(effect->m_pos.x, 0.0f);
    RunAt(*effect, 5);
    EXPECT_FLOAT_EQ(effect->m_pos.x, 30.0f);
    EXPECT_FLOAT_EQ(effect->m_pos.y, -2.0f);
    EXPECT_FLOAT_EQ(effect->m_pos.z, 40.0f);
}

// ---- Owner states and the loop ----

TEST_F(MainInlineHighTest, FlyingKickPosesTheOwnerAndLetsItGoAtFrame35) {
    InlineCaseEffect* effect = Launch(457);
    Owner().m_state = 0;
    RunAt(*effect, 4);
    EXPECT_EQ(Owner().m_state, 0);
    RunAt(*effect, 5);
    EXPECT_EQ(Owner().m_state, 27);
    EXPECT_EQ(Owner().m_seqRange, 1);
    EXPECT_EQ(Owner().m_seqAction, 96);
    EXPECT_EQ(Owner().m_seqFrame, 5);
    EXPECT_EQ(Owner().m_seqLast, 5);
    EXPECT_EQ(Owner().m_seqEndAction, 96);
    EXPECT_EQ(Owner().m_seqEndFrame, 5);
    EXPECT_EQ(Owner().m_seqTimed, 1);
    EXPECT_EQ(Owner().m_seqLoop, 0);
    RunAt(*effect, 35);
    EXPECT_EQ(Owner().m_state, 2);
}

TEST_F(MainInlineHighTest, FlyingKickLeavesAStateSomethingElseChose) {
    InlineCaseEffect* effect = Launch(457);
    RunAt(*effect, 5);
    Owner().m_state = 1;
    RunAt(*effect, 35);
    EXPECT_EQ(Owner().m_state, 1);
}

TEST_F(MainInlineHighTest, DodgePosesTheOwnerAtFrame15) {
    InlineCaseEffect* effect = Launch(463);
    Owner().m_state = 0;
    RunAt(*effect, 14);
    EXPECT_EQ(Owner().m_state, 0);
    RunAt(*effect, 15);
    EXPECT_EQ(Owner().m_state, 37);
    EXPECT_EQ(Owner().m_seqAction, 96);
    EXPECT_EQ(Owner().m_seqFrame, 2);
    EXPECT_EQ(Owner().m_seqEndFrame, 2);
}

TEST_F(MainInlineHighTest, ShrinkLoopStartsOverOneFrameBeforeItsTableDuration) {
    InlineCaseEffect* effect = Launch(421);
    const int32_t tableDuration = EffectDurationOf(421, 0);
    ASSERT_EQ(tableDuration, 99999);
    effect->m_stateCnt = tableDuration - 3;
    m_world.ProcessFrame();
    EXPECT_EQ(effect->m_stateCnt, tableDuration - 2);
    m_world.ProcessFrame();
    EXPECT_EQ(effect->m_stateCnt, tableDuration - 1);
    m_world.ProcessFrame();
    // Frame 99998 becomes frame 0; the counter then goes on from 1.
    ASSERT_TRUE(InWorld(effect));
    EXPECT_EQ(effect->m_stateCnt, 1);
}

// ---- Every case of both tables through the world ----

// The ids with a written-out case: below 300 and 374 to 490 (but 443, 489, 490).
std::vector<int32_t> InlineCaseIds() {
    std::vector<int32_t> ids = {34,  35,  47,  53,  116, 121, 136, 140, 145, 159, 160, 171, 183, 185,
                                218, 219, 226, 227, 244, 248, 251, 253, 262, 264, 266, 274, 275, 276};
    for (int32_t id = 374; id <= 490; ++id) {
        if (id != 443 && id != 489 && id != 490) ids.push_back(id);
    }
    return ids;
}

TEST_F(MainInlineHighTest, EveryCaseRunsTwoHundredFramesThroughTheWorld) {
    // These listen to their clip, and there is no clip file here.
    const std::vector<int32_t> stopAtOnce = {183, 185, 218, 219, 248, 251};
    const std::vector<int32_t> ids = InlineCaseIds();
    ASSERT_EQ(ids.size(), 28u + 114u);
    ScriptRandom({3, 17, 250, 9, 101});
    for (const int32_t id : ids) {
        Owner().m_pos = C3dVector{};
        Owner().m_state = 0;
        InlineCaseEffect* effect = Launch(id);
        const bool stops = std::find(stopAtOnce.begin(), stopAtOnce.end(), id) != stopAtOnce.end();
        const int32_t expectedFrames = stops ? 1 : std::min(EffectDurationOf(id, 0), 200);
        int32_t frames = 0;
        while (frames < 200 && InWorld(effect)) {
            m_world.ProcessFrame();
            m_world.ForEachObject([this](CGameObject* object) {
                if (dynamic_cast<CEffectPrim*>(object) != nullptr) object->Render(m_view.GetViewMatrix());
            });
            DrawFrameUntraced();
            Owner().m_drawnFlag = 1;
            ++frames;
        }
        EXPECT_EQ(frames, expectedFrames) << "effect " << id;
        EXPECT_EQ(InWorld(effect), !stops && EffectDurationOf(id, 0) > 200) << "effect " << id;
        if (InWorld(effect)) m_world.RemoveObject(effect);
        // The primitives end on their next frame once their effect is gone:
        // none is left pointing at an effect that is no longer there.
        m_world.ProcessFrame();
        for (CGameObject* object : m_world.GetObjects()) {
            const auto* prim = dynamic_cast<CEffectPrim*>(object);
            if (prim != nullptr && prim->m_owner != nullptr) {
                EXPECT_TRUE(InWorld(prim->m_owner)) << "effect " << id;
            }
        }
    }
}

}  // namespace
