/*
 * Drives the scripted frame routines of CMorEffect one frame at a time and compares the
 * primitives, layer values, textures, sounds and mode messages they produce with worked-out
 * numbers. A test usually places the player, scripts the values that rand() returns, launches an
 * effect through LaunchAt, and then runs it. RunFrame calls one routine on one chosen frame and
 * returns what that frame launched, Dispatch lets the effect id choose its own routines over a
 * span of frames, and SoundFrames reports the frames on which a wave was heard. The random script
 * is consumed in draw order, so the expected values depend on the order in which a routine draws.
 * Height runs along negative y, so a smaller y is higher up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

class BoltLensThrowRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    // The effect `effectId` aimed at `target`, lasting `duration` frames.
    CMorEffect& LaunchAt(int32_t effectId, const C3dVector& target, int32_t duration = 200) {
        // The target is stored after the launch but before a test runs the first frame, so a
        // routine already finds it in m_param on frame 0. Some tests hold several of the returned
        // references at once, so an earlier one has to stay valid across later launches.
        CMorEffect& effect = LaunchFor(effectId, duration);
        effect.m_param = target;
        return effect;
    }
};

// A thrown item: its look by kind, the step toward a target 50 units away
// (a 25th of the distance unless the kind fixes it), the climb per unit of
// travel and the number of steps that cover the distance.
TEST_F(BoltLensThrowRoutinesTest, ThrownItemsTakeTheirStepSpinAndTravelFramesByKind) {
    struct Row {
        int32_t kind;
        int32_t frame;
        float radius;
        float step;
        int16_t arc;
        uint8_t spin;
        uint8_t extra;
        uint8_t travel;
    };
    // The target at (30, -10, 40) is 50 units away over the ground, from a 30-40-50 triangle, with
    // y left out. A 25th of that is the step of 2, while kind 3 has its own step of 3. The travel
    // count is the whole steps plus one: 50 / 2 = 25 gives 26, and 50 / 3 = 16.67 gives 17.
    const Row rows[] = {
        {0, 0, 3.0f, 2.0f, 0, 8, 0, 26},  {1, 0, 3.0f, 2.0f, 0, 9, 7, 26},
        {2, 0, 2.0f, 2.0f, 0, 0, 0, 26},  {3, 0, 4.0f, 3.0f, 330, 15, 0, 17},
        {10, 5, 3.0f, 2.0f, 0, 9, 4, 26}, {11, 10, 3.0f, 2.0f, 0, 9, 4, 26},
    };
    // The player has to stand at the origin before the launches, because the distance of 50 behind
    // the table is measured from there.
    PlacePlayer(0.0f, 0.0f, 0.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        CMorEffect& effect = LaunchAt(298, C3dVector{30.0f, -10.0f, 40.0f});
        effect.m_level = 7;
        const auto throwIt = [&row](CMorEffect& e) {
            e.ThrowItem("유저인터페이스\\item\\빈병.bmp", row.kind);
        };
        // Kinds 10 and 11 wait for frames 5 and 10. The frame just before must launch nothing,
        // which pins the exact start; kinds that start on frame 0 have no earlier frame to try.
        if (row.frame > 0) {
            EXPECT_TRUE(RunFrame(effect, row.frame - 1, throwIt).empty());
        }
        const std::vector<CEffectPrim*> prims = RunFrame(effect, row.frame, throwIt);
        // This has to be an ASSERT: with an empty list the test stops here instead of reading
        // prims[0] out of bounds.
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& prim = *prims[0];
        EXPECT_EQ(prim.m_primId, 53);
        EXPECT_EQ(prim.m_renderFlags, 5u);
        EXPECT_EQ(prim.m_lifeTime, 200);
        EXPECT_EQ(prim.m_scale, 0.0f);
        EXPECT_EQ(prim.m_offset.x, 30.0f);
        EXPECT_EQ(prim.m_offset.z, 40.0f);
        const PrimLayer& layer = prim.m_layer[0];
        EXPECT_EQ(layer.size, 50.0f);
        EXPECT_EQ(layer.fvalue, row.radius);
        EXPECT_EQ(layer.alpha, 255);
        EXPECT_FLOAT_EQ(layer.values[1], row.step);
        // The climb spreads the height difference of -10 evenly over the ground distance: 2 / 50 *
        // -10 = -0.4 per step, and -0.6 for the faster kind 3.
        EXPECT_FLOAT_EQ(layer.values[2], row.step / 50.0f * -10.0f);
        EXPECT_FLOAT_EQ(layer.point[2].y, -8.0f);
        EXPECT_EQ(layer.spin, row.arc);
        EXPECT_EQ(layer.bytes[2], row.spin);
        EXPECT_EQ(layer.bytes[3], row.extra);
        EXPECT_EQ(layer.bytes[1], row.travel);
        // Only layer 0 carries the item. The other three are switched to state 1 but keep alpha 0,
        // so they add nothing visible.
        for (size_t k = 1; k < 4; ++k) {
            EXPECT_EQ(prim.m_layer[k].state, 1);
            EXPECT_EQ(prim.m_layer[k].alpha, 0);
        }
    }
}

// A target on the effect's own ground position gives a climb of 0, not a
// division by zero; a target beyond 99 steps leaves the travel count at 0.
TEST_F(BoltLensThrowRoutinesTest, ThrownItemsSurviveATargetUnderfootAndOneTooFarAway) {
    // The target is 20 units straight up, so the ground distance is 0 and the step, a 25th of it,
    // is 0 as well. A plain division would give 0 / 0, and the comparison with 0.0f fails on NaN
    // as well as on infinity.
    CMorEffect& near = LaunchAt(298, C3dVector{0.0f, -20.0f, 0.0f});
    std::vector<CEffectPrim*> prims =
        RunFrame(near, 0, [](CMorEffect& e) { e.ThrowItem("effect\\coin_a.bmp", 0); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_layer[0].values[2], 0.0f);
    EXPECT_EQ(prims[0]->m_layer[0].bytes[1], 0);

    // IvyBolt works out its own climb, so it needs the same check with a target directly overhead.
    CMorEffect& ivy = LaunchAt(412, C3dVector{0.0f, -20.0f, 0.0f});
    prims = RunFrame(ivy, 0, [](CMorEffect& e) { e.IvyBolt(); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_layer[0].values[2], 0.0f);

    // At 400 units kind 3 with its fixed step of 3 would need more than 130 steps. That is past
    // the limit of 99, so the count stays 0 instead of being cut to the limit.
    CMorEffect& far = LaunchAt(600, C3dVector{400.0f, 0.0f, 0.0f});
    prims = RunFrame(far, 0, [](CMorEffect& e) { e.ThrowItem("effect\\coin_a.bmp", 3); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_layer[0].bytes[1], 0);
}

// Effect 539 throws its first bottle on frame 5 and the second on frame 10.
TEST_F(BoltLensThrowRoutinesTest, TheTwoBottlesOfTheDispatchLeaveOnFramesFiveAndTen) {
    CMorEffect& effect = LaunchAt(539, C3dVector{20.0f, 0.0f, 0.0f});
    // Dispatch covers frames 0 to 12 inclusive, hence 13 counters. Comparing the whole vector also
    // proves that nothing leaves on the other frames.
    const std::vector<size_t> counts = LaunchCounts(Dispatch(effect, 12));
    std::vector<size_t> expected(13, 0);
    expected[5] = 1;
    expected[10] = 1;
    EXPECT_EQ(counts, expected);
    // The copy gives indexed access and keeps the launch order, so index 0 is the bottle from
    // frame 5 and index 1 the one from frame 10.
    const std::vector<CEffectPrim*> prims(effect.GetPrimList().begin(), effect.GetPrimList().end());
    ASSERT_EQ(prims.size(), 2u);
    EXPECT_EQ(TextureNames(*prims[0]), std::vector<std::string>{"유저인터페이스\\item\\화염병.bmp"});
    EXPECT_EQ(TextureNames(*prims[1]), std::vector<std::string>{"유저인터페이스\\item\\염산병.bmp"});
}

// The ivy bolt and the flick: one primitive on frame 0 aimed at the target,
// the radius growing with the level; the flick with its sound.
TEST_F(BoltLensThrowRoutinesTest, IvyBoltAndFlickAimAtTheTarget) {
    ScriptRandom({0});
    // Written where the client looks for it whatever the characters of its name.
    testkit::WriteDiskFile(m_files.HostPath("data\\wav\\effect\\mon_탄지신통.wav"),
                           testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
    HearWaves({"effect\\mon_탄지신통.wav"});
    PlacePlayer(10.0f, -4.0f, 0.0f);
    // The target shares the player's x and lies 40 units along z and 20 units higher (-24 against
    // -4), which gives the ground distance of 40 and the climb checked below.
    CMorEffect& bolt = LaunchAt(412, C3dVector{10.0f, -24.0f, 40.0f});
    bolt.m_level = 10;
    EXPECT_EQ(LaunchCounts(Dispatch(bolt, 2)), (std::vector<size_t>{1, 0, 0}));
    const CEffectPrim& prim = *bolt.GetPrimList().front();
    EXPECT_EQ(prim.m_primId, 97);
    EXPECT_EQ(TextureNames(prim), std::vector<std::string>{"effect\\blue_ivy.bmp"});
    const PrimLayer& layer = prim.m_layer[0];
    EXPECT_EQ(layer.frame, -15);
    EXPECT_EQ(layer.size, 40.0f);
    EXPECT_FLOAT_EQ(layer.fvalue, 6.0f);
    EXPECT_EQ(layer.alpha, 5);
    EXPECT_FLOAT_EQ(layer.point[0].x, 10.0f);
    // The bolt starts 8 units above the player: -4 - 8 = -12. Thunder sparks use the same lift
    // over their target.
    EXPECT_FLOAT_EQ(layer.point[0].y, -12.0f);
    // The step of 2 over a distance of 40, times the height difference of -20, gives a climb of -1
    // per step.
    EXPECT_FLOAT_EQ(layer.values[2], 2.0f / 40.0f * -20.0f);
    EXPECT_EQ(layer.bytes[2], 1);

    CMorEffect& flick = LaunchAt(265, C3dVector{10.0f, -4.0f, 40.0f});
    EXPECT_EQ(SoundFrames(flick, 0, 2, [&flick] { flick.IvyFlick(); }), std::vector<int32_t>{0});
    // The routine ran on frames 0, 1 and 2, so a single primitive shows that the later frames add
    // none.
    ASSERT_EQ(flick.GetPrimList().size(), 1u);
    EXPECT_EQ(flick.GetPrimList().front()->m_primId, 42);
}

// Lens flashes draw the layer frame, tilt and arc in that order per layer;
// the effect stands 9 units higher until it follows its owner again.
TEST_F(BoltLensThrowRoutinesTest, LensFlashesDrawFrameTiltAndArcPerLayer) {
    CMorEffect& effect = LaunchAt(262, C3dVector{});
    // Three values serve twelve draws because the script starts over when it runs out. Each of the
    // four layers therefore gets the same frame, tilt and arc: -10 - 5 = -15, 40 and 340. A
    // changed draw order inside a layer would swap these values.
    ScriptRandom({30, 400, 700});
    std::vector<CEffectPrim*> prims =
        RunFrame(effect, 0, [](CMorEffect& e) { e.LensFlash("effect\\alpha_center.tga", 0); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 44);
    EXPECT_EQ(prims[0]->m_scale, 1.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.y, -9.0f);
    for (const PrimLayer& layer : prims[0]->m_layer) {
        EXPECT_EQ(layer.frame, -10 - 30 % 25);
        EXPECT_EQ(layer.word, 400 % 360);
        EXPECT_EQ(layer.spin, 700 % 360);
        EXPECT_EQ(layer.fvalue, -10.0f);
        EXPECT_FLOAT_EQ(layer.values[0], 3.0f);
        EXPECT_FLOAT_EQ(layer.values[1], 0.7f);
        EXPECT_EQ(layer.bytes[0], 0);
        EXPECT_EQ(layer.bytes[1], 24);
    }
    // Four layers with three draws each. An extra draw would shift the values of everything that
    // draws afterwards.
    EXPECT_EQ(RandomDraws(), 12u);

    // The burst follows its owner on frame 0 only.
    PlacePlayer(5.0f, 0.0f, 5.0f);
    CMorEffect& burst = LaunchAt(276, C3dVector{});
    ScriptRandom({30, 400, 700});
    prims = RunFrame(burst, 0, [](CMorEffect& e) { e.LensBurst("effect\\lens2.tga", 2); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_layer[0].frame, -20 - 30 % 10);
    EXPECT_FLOAT_EQ(prims[0]->m_layer[0].values[0], 2.0f);
    EXPECT_FLOAT_EQ(prims[0]->m_layer[0].values[1], 1.0f);
    EXPECT_EQ(prims[0]->m_layer[0].bytes[1], 16);
    // The player moves away between the two frames, so a burst that still followed its owner on
    // frame 1 would end up at x 50 instead of 5.
    PlacePlayer(50.0f, 0.0f, 50.0f);
    RunFrame(burst, 1, [](CMorEffect& e) { e.LensBurst("effect\\lens2.tga", 2); });
    EXPECT_FLOAT_EQ(burst.m_pos.x, 5.0f);
}

// The dispatch calls the lens and spark routines many times on frame 0.
TEST_F(BoltLensThrowRoutinesTest, TheDispatchLaunchesOneLensOrSparkPerCall) {
    // Each count is the number of primitives expected on frame 0. The check below also wants 0 on
    // frame 1, so a routine that launches again on the next frame is caught.
    const struct {
        int32_t effectId;
        size_t count;
        int32_t primId;
    } rows[] = {{262, 20, 44}, {266, 24, 44}, {276, 20, 44}, {264, 5, 45}, {275, 20, 45}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = LaunchAt(row.effectId, C3dVector{});
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{row.count, 0}));
        EXPECT_EQ(effect.GetPrimList().front()->m_primId, row.primId);
    }
}

// Thunder sparks stand at the target; each layer draws frame, radius, speed and drift.
TEST_F(BoltLensThrowRoutinesTest, ThunderSparksStandAtTheTarget) {
    // The one scripted value of 17 feeds every draw, and the fields reduce it differently: the
    // frame uses only its last digit, 7 - 40 = -33, while the speed and the drift use all of it,
    // 0.17 + 0.75 = 0.92 and 0.17 - 1 = -0.83.
    ScriptRandom({17});
    CMorEffect& effect = LaunchAt(264, C3dVector{12.0f, -6.0f, 30.0f});
    const std::vector<CEffectPrim*> prims = RunFrame(effect, 0, [](CMorEffect& e) { e.ThunderSparks(); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(TextureNames(*prims[0]), std::vector<std::string>{"effect\\thunder_center.bmp"});
    for (const PrimLayer& layer : prims[0]->m_layer) {
        EXPECT_EQ(layer.frame, 7 - 40);
        EXPECT_FLOAT_EQ(layer.fvalue, 1.0f * 0.05f + 0.1f);
        EXPECT_FLOAT_EQ(layer.point[0].x, 12.0f);
        EXPECT_FLOAT_EQ(layer.point[0].y, -14.0f);
        EXPECT_FLOAT_EQ(layer.point[0].z, 30.0f);
        EXPECT_FLOAT_EQ(layer.values[1], 17.0f * 0.01f + 0.75f);
        EXPECT_FLOAT_EQ(layer.values[2], 17.0f * 0.01f - 1.0f);
        EXPECT_EQ(layer.bytes[2], 2);
    }
}

// Teleport rings: the layer table, the sound, and the frame-0 position kept.
TEST_F(BoltLensThrowRoutinesTest, TeleportRingsFillTheirLayerTable) {
    ScriptRandom({0});
    HearWaves({"effect\\EF_Teleportation.wav"});
    CMorEffect& effect = LaunchAt(304, C3dVector{});
    EXPECT_EQ(SoundFrames(effect, 0, 0, [&effect] { effect.TeleportRings("effect\\Magic_Violet.tga", 0); }),
              std::vector<int32_t>{0});
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    const CEffectPrim& prim = *effect.GetPrimList().front();
    EXPECT_EQ(prim.m_primId, 57);
    EXPECT_EQ(prim.m_scale, 4.0f);
    // The tables run in layer order. The angles start at 180 and advance by 90 with a wrap at 360,
    // the alphas fall by 20 per layer and the tilts by 1.
    const float heights[] = {100.0f, 70.0f, 40.0f, 15.0f};
    const int16_t angles[] = {180, 270, 0, 90};
    const int16_t alphas[] = {100, 80, 60, 40};
    const float radii[] = {1.5f, 3.0f, 4.0f, 5.0f};
    const int16_t tilts[] = {90, 89, 88, 87};
    for (size_t k = 0; k < 4; ++k) {
        const PrimLayer& layer = prim.m_layer[k];
        EXPECT_EQ(layer.spin, 360);
        EXPECT_EQ(layer.size, heights[k]);
        EXPECT_EQ(layer.angle, angles[k]);
        EXPECT_EQ(layer.alpha, alphas[k]);
        EXPECT_EQ(layer.fvalue, radii[k]);
        EXPECT_EQ(layer.word, tilts[k]);
        // The height is stored a second time as a byte, which works for these values because the
        // largest is 100.
        EXPECT_EQ(layer.bytes[1], static_cast<uint8_t>(heights[k]));
    }
    PlacePlayer(40.0f, 0.0f, 0.0f);
    // The routine is called directly here, so the frame counter has to be set by hand. On frame 3
    // the effect must stay at x 0 although the player has moved to 40.
    effect.m_stateCnt = 3;
    effect.TeleportRings("effect\\Magic_Violet.tga", 0);
    EXPECT_EQ(effect.m_pos.x, 0.0f);
}

// Arrow and cloud streaks: one primitive on each frame of their window.
TEST_F(BoltLensThrowRoutinesTest, StreaksLaunchOnEveryFrameOfTheirWindow) {
    const struct {
        int32_t effectId;
        int32_t lastFrame;
    } rows[] = {{388, 3}, {393, 8}, {329, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = LaunchAt(row.effectId, C3dVector{100.0f, 0.0f, 0.0f});
        const std::vector<size_t> counts = LaunchCounts(Dispatch(effect, 12));
        // The last frame is inclusive: effect 388 launches on frames 0 to 3, which makes four
        // streaks. Running on to frame 12 shows that the window closes.
        for (int32_t frame = 0; frame <= 12; ++frame)
            EXPECT_EQ(counts[static_cast<size_t>(frame)], frame <= row.lastFrame ? 1u : 0u) << frame;
        EXPECT_EQ(effect.GetPrimList().front()->m_primId, 69);
    }
}

// The streak layers start around the effect, pulled back along the heading,
// with their speed and reach; every rand() value is 50.
TEST_F(BoltLensThrowRoutinesTest, StreakLayersStartBehindTheEffectAlongTheHeading) {
    ScriptRandom({50});
    struct Row {
        int32_t effectId;
        void (CMorEffect::*routine)();
        int32_t frame;
        float startX;
        float size;
        float speed;
        float reach;
        float tail;
    };
    // The target lies along positive x, so pulling the start back by 7.5 gives x = -7.5 in every
    // row. The sums are left unfolded to show a base and an added part, for example -45 - 10 = -55
    // for the first frame value and 6 * 0.008 + 0.02 = 0.068 for the volley's size.
    const Row rows[] = {
        {388, &CMorEffect::ArrowShower, -45 - 10, 0.0f - 7.5f, 0.05f, 10.0f, 30.0f + 100.0f, 2.0f},
        {393, &CMorEffect::ArrowVolley, -30 - 50, 0.0f - 7.5f, 6.0f * 0.008f + 0.02f, 7.0f, 15.0f + 100.0f,
         3.0f},
        {329, &CMorEffect::CloudShot, 10, 0.0f - 7.5f, 0.25f, 10.0f, 30.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = LaunchAt(row.effectId, C3dVector{100.0f, 0.0f, 0.0f});
        // The parentheses around e.*row.routine are required, because a call binds tighter than
        // the pointer-to-member operator.
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [&row](CMorEffect& e) { (e.*row.routine)(); });
        ASSERT_EQ(prims.size(), 1u);
        const PrimLayer& layer = prims[0]->m_layer[0];
        EXPECT_EQ(layer.frame, row.frame);
        EXPECT_EQ(layer.angle, 0);
        EXPECT_FLOAT_EQ(layer.values[1], 7.5f);
        EXPECT_NEAR(layer.point[0].x, row.startX, 1e-4f);
        EXPECT_NEAR(layer.point[1].x, row.startX, 1e-4f);
        EXPECT_FLOAT_EQ(layer.size, row.size);
        EXPECT_FLOAT_EQ(layer.values[0], row.speed);
        EXPECT_FLOAT_EQ(layer.fvalue, row.reach);
        EXPECT_EQ(layer.values[4], row.tail);
    }
}

// The span from frame 0 to 40 is wider than the hits themselves, so a sound at the start or a
// fourth one on frame 40 would show up in the list.
TEST_F(BoltLensThrowRoutinesTest, CloudShotPlaysItsHitsOnFramesTenTwentyAndThirty) {
    ScriptRandom({0});
    HearWaves({"effect\\EF_hit2.wav", "effect\\EF_hit4.wav"});
    CMorEffect& effect = LaunchAt(329, C3dVector{});
    EXPECT_EQ(SoundFrames(effect, 0, 40, [&effect] { effect.CloudShot(); }),
              (std::vector<int32_t>{10, 20, 30}));
}

// The current mode: records the messages it gets; its frame runs `body`.
class BoltLineMode : public CMode {
public:
    int Run() override {
        // Calling an empty std::function throws, so a mode without a body skips straight to
        // stopping the host.
        if (body) body();
        // Ends the host's loop after this one mode, so that g_modeHost.Run returns to the test.
        g_modeHost.StopRunning();
        return 1;
    }
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t arg4) override {
        // The message number and its four arguments are kept as one row, which lets the test
        // compare complete messages, and their order, in a single check.
        messages.push_back({message, arg1, arg2, arg3, arg4});
        return 0;
    }
    std::function<void()> body;
    std::vector<std::vector<intptr_t>> messages;
};

// The random line goes to the mode that runs now, on frame 0 only.
TEST_F(BoltLensThrowRoutinesTest, TheRandomLineRequestGoesToTheCurrentModeOnFrameZero) {
    CMorEffect& frost = LaunchAt(295, C3dVector{});
    CMorEffect& scream = LaunchAt(296, C3dVector{});
    // The mode is handed over to the host, so its message list cannot be relied on after the run.
    // The body copies the list into this local while the mode still exists.
    std::vector<std::vector<intptr_t>> received;
    g_modeHost.Reset();
    g_modeHost.SetModeFactory([&](int) {
        auto mode = std::make_unique<BoltLineMode>();
        BoltLineMode* self = mode.get();
        // The body takes the raw pointer by value because the local unique_ptr is moved out when
        // the factory returns; a reference to it would dangle by the time Run calls the body.
        mode->body = [&, self] {
            // OnProcess runs three times but only the first frame may send, so frost contributes
            // exactly one message.
            for (int32_t frame = 0; frame < 3; ++frame) EXPECT_TRUE(frost.OnProcess());
            // SayRandomLine is called without OnProcess here, so the counter is put on frame 0,
            // the only frame that sends.
            scream.m_stateCnt = 0;
            scream.SayRandomLine(0);
            received = self->messages;
        };
        return mode;
    });
    g_modeHost.Run(MODE_LOGIN, "");
    // The factory refers to locals of this test, so it is removed before they go out of scope.
    g_modeHost.SetModeFactory(nullptr);
    g_modeHost.Reset();
    // The second number is the kind handed to SayRandomLine: 1 through the dispatch of effect 295
    // and 0 from the direct call.
    EXPECT_EQ(received, (std::vector<std::vector<intptr_t>>{{165, 1, 0, 0, 0}, {165, 0, 0, 0, 0}}));

    // Without a running mode nothing is sent and nothing breaks.
    scream.m_stateCnt = 0;
    scream.SayRandomLine(0);
}

// Items rain within 80 units of the player and 5 to 70 units above the ground.
TEST_F(BoltLensThrowRoutinesTest, ItemsRainAroundThePlayerAboveTheGround) {
    // rand(): bottle choice 2, then per layer arc, x, z, lift, four spins, size, last spin.
    PlacePlayer(100.0f, -3.0f, 200.0f);
    CMorEffect& effect = LaunchAt(575, C3dVector{}, 300);
    // The draws 0, 159 and 65 sit at the ends of their ranges. They give x = 100 - 80 = 20, z =
    // 200 + 79 = 279 and y = -3 - 5 - 65 = -73, which is 70 units above the ground.
    ScriptRandom({2, 10, 0, 159, 65, 1, 2, 3, 4, 10, 5});
    const std::vector<CEffectPrim*> prims = RunFrame(effect, 0, [](CMorEffect& e) { e.ItemRain(2); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 123);
    EXPECT_EQ(TextureNames(*prims[0]), std::vector<std::string>{"유저인터페이스\\item\\알코올.bmp"});
    // Only layer 0 is compared, because it uses up the script. The next layer starts again at the
    // leading 2 and so reads every value one place off.
    const PrimLayer& layer = prims[0]->m_layer[0];
    EXPECT_EQ(layer.spin, 10);
    EXPECT_EQ(layer.angle, 250);
    EXPECT_FLOAT_EQ(layer.point[0].x, 100.0f - 80.0f);
    EXPECT_FLOAT_EQ(layer.point[0].z, 200.0f + 79.0f);
    EXPECT_FLOAT_EQ(layer.point[0].y, -3.0f - 5.0f - 65.0f);
    EXPECT_EQ(layer.values[0], 1.0f);
    EXPECT_EQ(layer.values[3], 4.0f);
    EXPECT_FLOAT_EQ(layer.fvalue, 4.0f);
    EXPECT_EQ(layer.values[8], 5.0f);
    EXPECT_EQ(layer.values[7], 3.0f);
    EXPECT_EQ(layer.bytes[2], 7);

    CMorEffect& herbs = LaunchAt(573, C3dVector{}, 300);
    // The dispatch calls the rain 80 times on frame 0 and not at all on frame 1.
    EXPECT_EQ(LaunchCounts(Dispatch(herbs, 1)), (std::vector<size_t>{80, 0}));
    EXPECT_EQ(TextureNames(*herbs.GetPrimList().front()),
              std::vector<std::string>{"유저인터페이스\\item\\하얀허브.bmp"});
}

// Yellow and coloured rings: scale, wall height and tilt by kind.
TEST_F(BoltLensThrowRoutinesTest, RingsTakeScaleHeightAndTiltByKind) {
    const struct {
        int32_t effectId;
        bool yellow;
        int32_t kind;
        float scale;
        float height;
        int16_t tilt;
        float accel;
    } rows[] = {
        {261, true, 0, 0.0f, 25.0f, 80, 99.0f}, {225, false, 0, 0.0f, 25.0f, 80, 0.0f},
        {223, false, 2, 0.0f, 15.0f, 70, 0.0f}, {886, false, 3, 17.0f, 25.0f, 80, 0.0f},
        {934, false, 4, 0.0f, 25.0f, 80, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = LaunchAt(row.effectId, C3dVector{});
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{1, 0}));
        const CEffectPrim& prim = *effect.GetPrimList().front();
        EXPECT_EQ(prim.m_primId, 31);
        EXPECT_EQ(prim.m_scale, row.scale);
        EXPECT_EQ(prim.m_speedAccel, row.accel);
        // The four layers form rings a quarter turn apart, at 0, 90, 180 and 270 degrees, with
        // radii 1 to 4. The kind itself is passed on in viewAngle.
        for (size_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = prim.m_layer[k];
            EXPECT_EQ(layer.size, row.height);
            EXPECT_EQ(layer.word, row.tilt);
            EXPECT_EQ(layer.angle, static_cast<int16_t>(90 * k));
            EXPECT_EQ(layer.fvalue, static_cast<float>(k) + 1.0f);
            EXPECT_EQ(layer.viewAngle, row.kind);
            EXPECT_EQ(layer.spin, 360);
        }
    }
}

// Sprite bursts: the sprite, delay and action by kind, played once.
TEST_F(BoltLensThrowRoutinesTest, SpriteBurstsTakeTheirSpriteByKind) {
    // The sprites are written before the first dispatch, so that each burst finds the one it asks
    // for.
    for (const char* name : {"vallentine", "05vallentine", "fast", "mv2effect"}) WriteEffectSprite(name);
    const struct {
        int32_t effectId;
        const char* sprite;
        int32_t delay;
        bool ownColours;
    } rows[] = {{363, "vallentine", 2, false},
                {364, "vallentine", 2, false},
                {509, "05vallentine", 2, false},
                {519, "fast", 4, false},
                {545, "mv2effect", 4, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = LaunchAt(row.effectId, C3dVector{});
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{1, 0}));
        const CEffectPrim& prim = *effect.GetPrimList().front();
        EXPECT_EQ(prim.m_primId, 5);
        EXPECT_TRUE(HoldsEffectSprite(prim, row.sprite));
        EXPECT_EQ(prim.m_animDelay, row.delay);
        EXPECT_EQ(prim.m_animLoop, 0);
        // The bit 0x200 is tested in two separate fields. Every burst must have it in m_flags, but
        // only effect 545 has it in m_renderFlags.
        EXPECT_NE(prim.m_flags & 0x200u, 0u);
        EXPECT_EQ((prim.m_renderFlags & 0x200u) != 0, row.ownColours);
        EXPECT_EQ(prim.m_lifeTime, 200);
    }
}

// Running frames 0 to 2 must give one sound and one primitive, both from frame 0. From band to
// band the arc shrinks by 20 and the segment by 0.5, while the radius grows by 0.2.
TEST_F(BoltLensThrowRoutinesTest, HealCloudFillsFourBandsAndPlaysTheHealSound) {
    ScriptRandom({0});
    HearWaves({"_heal_effect.wav"});
    CMorEffect& effect = LaunchAt(224, C3dVector{});
    EXPECT_EQ(SoundFrames(effect, 0, 2, [&effect] { effect.HealCloud(); }), std::vector<int32_t>{0});
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    const CEffectPrim& prim = *effect.GetPrimList().front();
    EXPECT_EQ(prim.m_primId, 62);
    EXPECT_EQ(prim.m_scale, 4.0f);
    const int16_t arcs[] = {90, 70, 50, 30};
    const float radii[] = {3.0f, 3.2f, 3.4f, 3.6f};
    const float segments[] = {3.0f, 2.5f, 2.0f, 1.5f};
    for (size_t k = 0; k < 4; ++k) {
        const PrimLayer& layer = prim.m_layer[k];
        EXPECT_EQ(layer.spin, arcs[k]);
        EXPECT_EQ(layer.angle, static_cast<int16_t>(10 * k));
        EXPECT_FLOAT_EQ(layer.fvalue, radii[k]);
        EXPECT_EQ(layer.values[0], segments[k]);
        // Entry 20 is compared as well as entry 0, to show that the segment value is repeated
        // along the array and not just written at its start.
        EXPECT_EQ(layer.values[20], segments[k]);
        EXPECT_EQ(layer.word, 90);
    }
}

// The ring column: the glow and a particle on frame 0, the two rings on
// frames 1 and 2, a particle every tenth frame, and a restart at the marker.
TEST_F(BoltLensThrowRoutinesTest, RingColumnLaunchesItsPartsOnTheirFrames) {
    CMorEffect& effect = LaunchAt(321, C3dVector{}, 200);
    std::vector<std::vector<int32_t>> ids;
    // The same effect goes through all the frames in order. The ids are kept in launch order, so
    // frame 0 must yield the glow (12) before the particle (7).
    for (int32_t frame = 0; frame <= 20; ++frame) {
        std::vector<int32_t> launched;
        for (CEffectPrim* prim :
             RunFrame(effect, frame, [](CMorEffect& e) { e.RingColumn("effect\\ring_blue.tga", 0); }))
            launched.push_back(prim->m_primId);
        ids.push_back(launched);
    }
    EXPECT_EQ(ids[0], (std::vector<int32_t>{12, 7}));
    EXPECT_EQ(ids[1], std::vector<int32_t>{65});
    EXPECT_EQ(ids[2], std::vector<int32_t>{65});
    EXPECT_EQ(ids[10], std::vector<int32_t>{7});
    EXPECT_EQ(ids[20], std::vector<int32_t>{7});
    EXPECT_TRUE(ids[3].empty());
    EXPECT_TRUE(ids[15].empty());

    // On this counter value the routine sets the counter back to 0 and launches the frame-0 parts
    // again in the same call, hence two more primitives. The duration must survive the restart.
    effect.m_stateCnt = 99999998;
    const size_t before = effect.GetPrimList().size();
    effect.RingColumn("effect\\ring_blue.tga", 0);
    EXPECT_EQ(effect.m_stateCnt, 0);
    EXPECT_EQ(effect.m_duration, 200);
    EXPECT_EQ(effect.GetPrimList().size(), before + 2);
}

TEST_F(BoltLensThrowRoutinesTest, RingColumnRingsAndParticlesTakeTheirValues) {
    // rand(): size draw 150, yaw 40, parity 1, speed 3, one unused draw.
    CMorEffect& red = LaunchAt(1185, C3dVector{}, 200);
    // The radius draw of 150 adds 0.75 to the 4.5 that a draw of 0 gives. An odd parity makes the
    // yaw speed 0.3 - 2.5 = -2.2, and the even one further down turns it into 2.2.
    ScriptRandom({150, 40, 1, 3, 9});
    std::vector<CEffectPrim*> prims =
        RunFrame(red, 0, [](CMorEffect& e) { e.RingColumn("effect\\ring_red.tga", 1); });
    ASSERT_EQ(prims.size(), 2u);
    const CEffectPrim& glow = *prims[0];
    EXPECT_EQ(glow.m_lifeTime, 99999999);
    EXPECT_EQ(glow.m_alphaMax, 128.0f);
    // The glow reaches its alpha of 128 in ten frames, 128 / 10 = 12.8, and starts to fade ten
    // frames before its life ends.
    EXPECT_FLOAT_EQ(glow.m_alphaSpeed, 12.8f);
    EXPECT_EQ(glow.m_fadeOutFrame, 99999989);
    const CEffectPrim& particle = *prims[1];
    EXPECT_FLOAT_EQ(particle.m_radius, 5.25f);
    EXPECT_EQ(particle.m_yaw, 40.0f);
    EXPECT_FLOAT_EQ(particle.m_yawSpeed, 0.3f - 2.5f);
    EXPECT_FLOAT_EQ(particle.m_riseAccel, -0.3f / 70.0f / -1.5f);
    // The particle starts on a circle around the effect, with the yaw measured from the z axis: 40
    // degrees at radius 5.25 gives x of about 3.37 and z of about 4.02.
    EXPECT_NEAR(particle.m_relPos.x, 5.25f * std::sin(40.0f * 3.14159265f / 180.0f), 1e-3f);
    EXPECT_NEAR(particle.m_relPos.z, 5.25f * std::cos(40.0f * 3.14159265f / 180.0f), 1e-3f);
    EXPECT_EQ(particle.m_scale, 0.7f);
    EXPECT_EQ(particle.m_fadeOutFrame, 47);
    // The fifth value affects nothing, but it is still drawn. Dropping that draw would shift the
    // script for whatever draws next.
    EXPECT_EQ(RandomDraws(), 5u);
    // An even parity draw turns the other way.
    ScriptRandom({0, 40, 2, 3, 9});
    prims = RunFrame(red, 10, [](CMorEffect& e) { e.RingColumn("effect\\ring_red.tga", 1); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_FLOAT_EQ(prims[0]->m_radius, 4.5f);
    EXPECT_FLOAT_EQ(prims[0]->m_yawSpeed, 2.5f - 0.3f);

    // Going back from frame 10 to frame 1 is fine, because RunFrame is told which frame to run and
    // returns only the primitives launched in that call.
    prims = RunFrame(red, 1, [](CMorEffect& e) { e.RingColumn("effect\\ring_red.tga", 1); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_scale, 18.0f);
    EXPECT_EQ(prims[0]->m_layer[2].fvalue, 7.5f);
    EXPECT_EQ(prims[0]->m_layer[2].size, 7.5f);
    EXPECT_EQ(prims[0]->m_layer[0].word, 53);
    // The second ring is checked on a blue column, kind 0, whose scale is 4 where the red column's
    // first ring has 18.
    CMorEffect& blue = LaunchAt(321, C3dVector{}, 200);
    prims = RunFrame(blue, 2, [](CMorEffect& e) { e.RingColumn("effect\\ring_blue.tga", 0); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_scale, 4.0f);
    EXPECT_EQ(prims[0]->m_layer[0].angle, 271);
    EXPECT_FLOAT_EQ(prims[0]->m_layer[3].fvalue, 10.2f);
    EXPECT_EQ(prims[0]->m_layer[3].word, 49);
}

}  // namespace
