/*
 * Drives the launch routines of CMorEffect and checks on which frames they launch primitives and
 * what values the primitive's layers carry. The first test goes through OnProcess and compares the
 * whole launch schedule of each listed effect id; the others call one routine directly on a chosen
 * frame through RunFrame. What they expect depends on state set before that call: the scripted
 * random numbers, the player's position and, for routines that work with a target, the target
 * point in m_param.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// A launch seen through the dispatch: the frame and the primitive id.
using ElecLaunch = std::pair<int32_t, int32_t>;

// Both ends are included and a frame's entries stand together, the order in which DispatchLaunches
// records them. ElecRepeat(0, 3, 2, 101) gives eight pairs, two each for frames 0, 1, 2 and 3.
std::vector<ElecLaunch> ElecRepeat(int32_t first, int32_t last, int32_t perFrame, int32_t primId) {
    std::vector<ElecLaunch> launches;
    for (int32_t frame = first; frame <= last; ++frame) {
        for (int32_t i = 0; i < perFrame; ++i) launches.emplace_back(frame, primId);
    }
    return launches;
}

// Both helpers are static: they work on the effect or point handed in and keep nothing between
// calls.
class ElectricArcRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    // Runs the effect through its dispatch for `frames` frames.
    static std::vector<ElecLaunch> DispatchLaunches(CMorEffect& effect, int32_t frames) {
        std::vector<ElecLaunch> launches;
        for (int32_t frame = 0; frame < frames; ++frame) {
            // The size before the call separates old from new: entries from index `before` onward
            // count as launched on this frame. This relies on new primitives going to the end of
            // the list and on none leaving it during the run.
            const size_t before = effect.GetPrimList().size();
            // The effect must come in fresh, with its counter at 0. The check also holds OnProcess
            // to one step per call, so that the recorded frame numbers are the effect's own.
            EXPECT_EQ(effect.m_stateCnt, frame);
            effect.OnProcess();
            size_t index = 0;
            for (const CEffectPrim* prim : effect.GetPrimList()) {
                if (index++ >= before) launches.emplace_back(frame, prim->m_primId);
            }
        }
        return launches;
    }
    // A failure is reported at a line in this helper, not at the caller's, so in the table-driven
    // tests the SCOPED_TRACE around the call tells which case broke.
    static void ExpectPoint(const C3dVector& point, float x, float y, float z) {
        EXPECT_FLOAT_EQ(point.x, x);
        EXPECT_FLOAT_EQ(point.y, y);
        EXPECT_FLOAT_EQ(point.z, z);
    }
};

// The lists are compared whole and in order, so a launch that is missing, doubled, late or of
// another primitive id fails the case.
TEST_F(ElectricArcRoutinesTest, EachEffectLaunchesOnItsFramesThroughTheDispatch) {
    struct ScheduleCase {
        int32_t effectId;
        // Runs past the last expected launch in each row, so a routine that goes on after its
        // window is caught: 429 launches on frames 6 to 9 and is run for 20.
        int32_t frames;
        std::vector<ElecLaunch> launches;
    };
    const ScheduleCase cases[] = {
        {781, 30, ElecRepeat(0, 3, 2, 101)},
        {888, 30, ElecRepeat(11, 14, 2, 101)},
        {432, 40, ElecRepeat(20, 23, 2, 101)},
        {433, 10, ElecRepeat(0, 0, 2, 102)},
        {787, 10, ElecRepeat(0, 0, 1, 133)},
        {434, 10, ElecRepeat(0, 1, 1, 100)},
        {431, 10, ElecRepeat(0, 4, 1, 100)},
        {428, 10, ElecRepeat(0, 0, 1, 100)},
        {429, 20, ElecRepeat(6, 9, 1, 100)},
        {430, 10, ElecRepeat(0, 2, 1, 100)},
        {330, 10, ElecRepeat(0, 3, 1, 70)},
        {376, 10, ElecRepeat(0, 3, 1, 70)},
        {887, 10, ElecRepeat(0, 3, 1, 70)},
        {227, 40, ElecRepeat(0, 0, 20, 43)},
        {798, 10, ElecRepeat(0, 0, 16, 43)},
        {807, 40, ElecRepeat(0, 0, 20, 43)},
        {810, 30, ElecRepeat(0, 0, 10, 43)},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 500);
        EXPECT_EQ(DispatchLaunches(effect, c.frames), c.launches);
    }
}

// One call launches one primitive, and its four layers are the four spokes. A single call covers
// half a circle; the start angle decides which half.
TEST_F(ElectricArcRoutinesTest, SpokesPointEveryFortyFiveDegreesFromTheirStartAngle) {
    struct SpokeCase {
        int32_t effectId;
        int32_t frame;
        // The routines share one signature, so a member pointer can stand in the table. The second
        // argument is the start angle in degrees.
        void (CMorEffect::*routine)(int8_t, int32_t);
        // Taken off the player's y to get the start point. For effect 781 that is -2 - 5 = -7; for
        // the other two the start stays at -2.
        float lower;
        int16_t arc;
    };
    const SpokeCase cases[] = {
        {781, 0, &CMorEffect::ElecSpokes0, 5.0f, 3},
        {888, 11, &CMorEffect::ElecSpokes11, 0.0f, 0},
        {432, 20, &CMorEffect::ElecSpokes20, 0.0f, 0},
    };
    // Each layer's start point is expected at this x and z, so the player stands here before the
    // effects are launched.
    PlacePlayer(10.0f, -2.0f, 30.0f);
    for (const SpokeCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 500);
        // Scripted again for each case, so layer 0 gets the 7 however many numbers the case before
        // it drew.
        ScriptRandom({7, 3});
        // The parentheses around e.*c.routine are needed, because a call binds tighter than the
        // member pointer operator.
        const std::vector<CEffectPrim*> launched =
            RunFrame(effect, c.frame, [&c](CMorEffect& e) { (e.*c.routine)(0, 180); });
        // This has to be an ASSERT: with an empty vector the launched[0] below would be undefined
        // behaviour, so the test must stop here.
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& prim = *launched[0];
        EXPECT_EQ(prim.m_primId, 101);
        EXPECT_EQ(prim.m_renderFlags, 5);
        // The same 500 that was handed to LaunchFor.
        EXPECT_EQ(prim.m_lifeTime, 500);
        EXPECT_FLOAT_EQ(prim.m_scale, 0.0f);
        EXPECT_EQ(LowerTextureNames(prim), (std::vector<std::string>{"effect\\elec1.tga"}));
        for (size_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = prim.m_layer[k];
            EXPECT_EQ(layer.state, 1);
            // From a start of 180 the layers read 180, 225, 270 and 315.
            EXPECT_EQ(layer.word, 180 + 45 * static_cast<int32_t>(k));
            EXPECT_FLOAT_EQ(layer.size, 0.1f);
            EXPECT_EQ(layer.alpha, 0);
            EXPECT_FLOAT_EQ(layer.fvalue, 0.0f);
            // rand() % 11 hands 7 and 3 in turn.
            EXPECT_FLOAT_EQ(layer.point[1].x, (k % 2 == 0 ? 7.0f : 3.0f) * 0.01f);
            EXPECT_FLOAT_EQ(layer.point[1].y, 20.0f);
            ExpectPoint(layer.point[0], 10.0f, -2.0f - c.lower, 30.0f);
            EXPECT_EQ(layer.viewAngle, 0);
            EXPECT_EQ(layer.spin, c.arc);
        }
        // The window is four frames long.
        EXPECT_TRUE(RunFrame(effect, c.frame + 4, [&c](CMorEffect& e) { (e.*c.routine)(0, 0); }).empty());
        // The frame before the window must stay empty too. For effect 781 that is frame -1, so the
        // routine also has to hold back on a negative counter.
        EXPECT_TRUE(RunFrame(effect, c.frame - 1, [&c](CMorEffect& e) { (e.*c.routine)(0, 0); }).empty());
    }
}

// The heading is shared by the four layers, while the segment value changes from one layer to the
// next.
TEST_F(ElectricArcRoutinesTest, ArcsRunTowardTheTargetWithAlternatingSegments) {
    ScriptRandom({4});
    CMorEffect& effect = LaunchFor(433, 500);
    // The target lies straight along -x: the direction is 180 degrees.
    effect.m_param = C3dVector{-20.0f, 0.0f, 0.0f};
    const std::vector<CEffectPrim*> launched =
        RunFrame(effect, 0, [](CMorEffect& e) { e.ElecArcsToTarget(0); });
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& prim = *launched[0];
    EXPECT_EQ(prim.m_primId, 102);
    EXPECT_EQ(LowerTextureNames(prim), (std::vector<std::string>{"effect\\elec1.tga"}));
    // Even layers expect 0 and odd layers 180 in values[0]. The heading to the target stays apart
    // from this, in word.
    const float segments[] = {0.0f, 180.0f, 0.0f, 180.0f};
    for (size_t k = 0; k < 4; ++k) {
        const PrimLayer& layer = prim.m_layer[k];
        EXPECT_EQ(layer.state, 1);
        EXPECT_EQ(layer.word, 180);
        EXPECT_FLOAT_EQ(layer.values[0], segments[k]);
        EXPECT_FLOAT_EQ(layer.point[1].x, 0.24f);
        EXPECT_FLOAT_EQ(layer.point[1].y, 20.0f);
        ExpectPoint(layer.point[0], 0.0f, 0.0f, 0.0f);
    }
    // The window is a single frame, in line with the schedule of effect 433 above.
    EXPECT_TRUE(RunFrame(effect, 1, [](CMorEffect& e) { e.ElecArcsToTarget(0); }).empty());
}

// The torch uses the target twice: as the place it starts from and for the direction it faces. Two
// targets on opposite sides of the effect check the turn.
TEST_F(ElectricArcRoutinesTest, TheTorchFliesFromTheTargetSideWithItsThirteenFlames) {
    ScriptRandom({123});
    PlacePlayer(0.0f, -4.0f, 0.0f);
    CMorEffect& effect = LaunchFor(787, 500);
    effect.m_param = C3dVector{30.0f, 0.0f, 0.0f};
    const std::vector<CEffectPrim*> launched = RunFrame(effect, 0, [](CMorEffect& e) { e.TorchToTarget(2); });
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& prim = *launched[0];
    EXPECT_EQ(prim.m_primId, 133);
    // The names are compared in order, so the textures have to be loaded from 01 to 13. Numbers
    // below 10 are padded to two digits: torch_red09.bmp, then torch_red10.bmp.
    std::vector<std::string> flames;
    for (int32_t i = 1; i <= 13; ++i)
        flames.push_back(std::string("effect\\torch_red") + (i < 10 ? "0" : "") + std::to_string(i) + ".bmp");
    EXPECT_EQ(LowerTextureNames(prim), flames);
    EXPECT_EQ(prim.m_numTexture, 13);
    EXPECT_FLOAT_EQ(prim.m_scale, 0.0f);
    ExpectPoint(prim.m_offset, 30.0f, 0.0f, 0.0f);
    const PrimLayer& layer = prim.m_layer[0];
    EXPECT_EQ(layer.state, 1);
    EXPECT_FLOAT_EQ(layer.fvalue, 12.0f);
    EXPECT_FLOAT_EQ(layer.point[2].y, -16.0f);
    EXPECT_EQ(layer.bytes[2], 4);
    EXPECT_EQ(layer.spin, 135);
    // From the target to the effect is 180 degrees; turned half a turn, 0.
    EXPECT_EQ(layer.word, 0);
    ExpectPoint(layer.point[0], 30.0f, -16.0f, 0.0f);
    // The scripted random number arrives here unchanged.
    EXPECT_EQ(layer.angle, 123);
    // Carries the argument of TorchToTarget, which is 2 in this call.
    EXPECT_EQ(layer.bytes[4], 2);
    // The torch uses layer 0 alone. The other three must stay at state 0, unlike the spokes, arcs
    // and streaks, which set all four to 1.
    for (size_t k = 1; k < 4; ++k) EXPECT_EQ(prim.m_layer[k].state, 0);

    // From the other side the half turn passes 360 and wraps.
    CMorEffect& other = LaunchFor(787, 500);
    other.m_param = C3dVector{-30.0f, 0.0f, 0.0f};
    const std::vector<CEffectPrim*> wrapped = RunFrame(other, 0, [](CMorEffect& e) { e.TorchToTarget(0); });
    ASSERT_EQ(wrapped.size(), 1u);
    // Seen from a target at x = -30 the effect lies along +x, which is 0 or 360 degrees; half a
    // turn more gives 180 either way.
    EXPECT_EQ(wrapped[0]->m_layer[0].word, 180);
}

// Each case runs on a frame inside the window that the schedule test gives for its effect id,
// since outside it nothing would be launched.
TEST_F(ElectricArcRoutinesTest, StreaksTakeTheValuesOfTheirKind) {
    struct StreakCase {
        const char* name;
        int32_t effectId;
        int32_t frame;
        void (CMorEffect::*routine)(int8_t);
        int8_t kind;
        int32_t layerFrame;
        float height;
        int16_t alpha;
        float radius;
        float trail;
        float speed;
    };
    // rand() hands 5 for every draw; the tilt is then 5.
    const StreakCase cases[] = {
        {"kind 3", 431, 4, &CMorEffect::LightStreaks, 3, -35, 0.07f, 130, 11.0f, 4.0f, 1.1f},
        {"kind 0", 428, 0, &CMorEffect::LightStreaks, 0, -5, 0.1f, 130, 11.0f, 5.0f, 1.1f},
        {"late", 429, 6, &CMorEffect::LightStreaksLate, 3, -5, 0.05f, 130, 11.0f, 4.0f, 1.3f},
    };
    PlacePlayer(1.0f, 2.0f, 3.0f);
    // One script serves all cases. With a single number to hand out, it does not matter how many
    // draws the earlier cases made.
    ScriptRandom({5});
    for (const StreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMorEffect& effect = LaunchFor(c.effectId, 500);
        const std::vector<CEffectPrim*> launched =
            RunFrame(effect, c.frame, [&c](CMorEffect& e) { (e.*c.routine)(c.kind); });
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& prim = *launched[0];
        EXPECT_EQ(prim.m_primId, 100);
        EXPECT_EQ(prim.m_renderFlags, 5);
        EXPECT_EQ(LowerTextureNames(prim), (std::vector<std::string>{"effect\\white02.bmp"}));
        EXPECT_FLOAT_EQ(prim.m_scale, 0.0f);
        for (const PrimLayer& layer : prim.m_layer) {
            EXPECT_EQ(layer.state, 1);
            EXPECT_EQ(layer.frame, c.layerFrame);
            EXPECT_FLOAT_EQ(layer.size, c.height);
            EXPECT_EQ(layer.alpha, c.alpha);
            EXPECT_EQ(layer.word, 5);
            EXPECT_FLOAT_EQ(layer.fvalue, c.radius);
            EXPECT_FLOAT_EQ(layer.point[1].y, c.trail);
            EXPECT_FLOAT_EQ(layer.point[1].x, c.speed);
            ExpectPoint(layer.point[0], 1.0f, 2.0f, 3.0f);
            // The kind is kept in viewAngle, so a layer still tells its kind after the launch.
            EXPECT_EQ(layer.viewAngle, c.kind);
            EXPECT_FLOAT_EQ(layer.values[0], 0.0f);  // no advance
        }
    }
}

// Ten steps of 6 bring values[0] to 60. The next three hold 60, 54 and 48, the value reached and
// the two steps before it, while values[4] stays at 0.
TEST_F(ElectricArcRoutinesTest, KindOneStreaksStartWithTheirTrailDrawnOutTenSteps) {
    ScriptRandom({2});
    CMorEffect& effect = LaunchFor(434, 500);
    const std::vector<CEffectPrim*> launched = RunFrame(effect, 1, [](CMorEffect& e) { e.LightStreaks(1); });
    ASSERT_EQ(launched.size(), 1u);
    for (const PrimLayer& layer : launched[0]->m_layer) {
        EXPECT_EQ(layer.frame, -2);
        EXPECT_FLOAT_EQ(layer.size, 0.1f);
        EXPECT_EQ(layer.alpha, 127);
        EXPECT_FLOAT_EQ(layer.fvalue, 7.0f);
        EXPECT_FLOAT_EQ(layer.point[1].y, 3.0f);
        EXPECT_FLOAT_EQ(layer.values[0], 60.0f);
        EXPECT_FLOAT_EQ(layer.values[1], 60.0f);
        EXPECT_FLOAT_EQ(layer.values[2], 54.0f);
        EXPECT_FLOAT_EQ(layer.values[3], 48.0f);
        EXPECT_FLOAT_EQ(layer.values[4], 0.0f);
    }
}

// The tilt is the heading from the target to the effect plus the spread minus 60, brought back
// into one turn. The cases cover a sum below 0 (-60 becomes 300), one in range (180 + 40 = 220)
// and one above 360 (420 becomes 60).
TEST_F(ElectricArcRoutinesTest, StreaksFromTheTargetKeepTheirTiltWithinOneTurn) {
    struct TiltCase {
        int spread;            // rand() % 121
        C3dVector fromTarget;  // effect minus target
        int16_t tilt;
    };
    const TiltCase cases[] = {
        {0, C3dVector{1.0f, 0.0f, 0.0f}, 300},      // 0 - 60
        {100, C3dVector{-1.0f, 0.0f, 0.0f}, 220},   // 180 + 40
        {120, C3dVector{1.0f, 0.0f, -0.0001f}, 60},  // 360 + 60 (a heading just below 0 reads 360)
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.tilt);
        ScriptRandom({c.spread});
        CMorEffect& effect = LaunchFor(430, 500);
        // Negated because fromTarget is effect minus target: with the effect at the origin, the
        // target has to sit at minus that vector.
        effect.m_param = C3dVector{-c.fromTarget.x, 0.0f, -c.fromTarget.z};
        const std::vector<CEffectPrim*> launched =
            RunFrame(effect, 2, [](CMorEffect& e) { e.LightStreaksFromTarget(3); });
        ASSERT_EQ(launched.size(), 1u);
        ExpectPoint(launched[0]->m_offset, -c.fromTarget.x, 0.0f, -c.fromTarget.z);
        for (const PrimLayer& layer : launched[0]->m_layer) {
            EXPECT_EQ(layer.word, c.tilt);
            // The same scripted number feeds this draw, now modulo 21: 0 gives -25, 100 gives -25
            // - 16 = -41 and 120 gives -25 - 15 = -40.
            EXPECT_EQ(layer.frame, -25 - c.spread % 21);
            EXPECT_FLOAT_EQ(layer.point[1].y, 3.0f);
            EXPECT_EQ(layer.viewAngle, 3);
        }
    }
}

// Frame 3 is the last of the four frames on which the schedule test expects effect 887 to launch.
TEST_F(ElectricArcRoutinesTest, TheStreakBurstKeepsItsKindInEveryLayer) {
    ScriptRandom({9});
    PlacePlayer(4.0f, 0.0f, -4.0f);
    CMorEffect& effect = LaunchFor(887, 500);
    const std::vector<CEffectPrim*> launched =
        RunFrame(effect, 3, [](CMorEffect& e) { e.LightStreakBurst(8); });
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& prim = *launched[0];
    EXPECT_EQ(prim.m_primId, 70);
    EXPECT_EQ(LowerTextureNames(prim), (std::vector<std::string>{"effect\\white02.bmp"}));
    for (const PrimLayer& layer : prim.m_layer) {
        EXPECT_EQ(layer.state, 1);
        EXPECT_EQ(layer.frame, -9);
        EXPECT_EQ(layer.alpha, 134);
        EXPECT_EQ(layer.word, 9);
        EXPECT_FLOAT_EQ(layer.fvalue, 7.0f);
        // Holds the argument of LightStreakBurst, as the other streak routines do with theirs.
        EXPECT_EQ(layer.viewAngle, 8);
        ExpectPoint(layer.point[0], 4.0f, 0.0f, -4.0f);
    }
}

// A single call gives one primitive, while the schedule test counts 10 to 20 of them on frame 0
// for these effects.
TEST_F(ElectricArcRoutinesTest, ShardsTakeTheValuesOfTheirKindAtTheTarget) {
    struct ShardCase {
        int32_t effectId;
        int8_t kind;
        const char* texture;
        int32_t layerFrame;
        // Does not simply repeat the kind: kinds 3 and 4 both expect 4, while kinds 0 and 2 expect
        // their own number.
        uint8_t byte0;
        float speed;
    };
    // rand() hands 4 for every draw.
    const ShardCase cases[] = {
        {798, 2, "effect\\white01.bmp", -8, 2, 2.5f},
        {807, 3, "effect\\white01.bmp", -74, 4, 4.0f},
        {810, 4, "effect\\white03.bmp", -34, 4, 3.0f},
        {227, 0, "effect\\white01.bmp", -74, 0, 3.5f},
    };
    ScriptRandom({4});
    // The y of -10 is the base for the m_pos check below: nine units up, with up being negative y,
    // gives -19.
    PlacePlayer(0.0f, -10.0f, 0.0f);
    for (const ShardCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 500);
        // Differs from the player's position on every axis, so a layer that started at the effect
        // instead of the target would fail.
        effect.m_param = C3dVector{5.0f, 6.0f, 7.0f};
        const std::vector<CEffectPrim*> launched =
            RunFrame(effect, 0, [&c](CMorEffect& e) { e.LightShards(c.kind); });
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& prim = *launched[0];
        EXPECT_EQ(prim.m_primId, 43);
        EXPECT_EQ(prim.m_renderFlags, 5);
        EXPECT_EQ(LowerTextureNames(prim), (std::vector<std::string>{c.texture}));
        // The effect itself sits 9 units higher after the launch.
        EXPECT_FLOAT_EQ(effect.m_pos.y, -19.0f);
        for (const PrimLayer& layer : prim.m_layer) {
            EXPECT_EQ(layer.state, 1);
            ExpectPoint(layer.point[0], 5.0f, 6.0f, 7.0f);
            EXPECT_EQ(layer.frame, c.layerFrame);
            EXPECT_EQ(layer.bytes[0], c.byte0);
            EXPECT_FLOAT_EQ(layer.values[1], c.speed);
            EXPECT_FLOAT_EQ(layer.fvalue, 12.0f);
            EXPECT_FLOAT_EQ(layer.values[0], 1.5f);
            EXPECT_EQ(layer.word, 4);
            EXPECT_EQ(layer.spin, 4);
            EXPECT_EQ(layer.angle, 4);
            EXPECT_FLOAT_EQ(layer.values[2], 4.0f);
            EXPECT_EQ(layer.alpha, 0);
        }
        // The window is frame 0 alone, so a second call one frame later adds nothing.
        EXPECT_TRUE(RunFrame(effect, 1, [&c](CMorEffect& e) { e.LightShards(c.kind); }).empty());
    }
}

}  // namespace
