/*
 * Checks effect routines that spawn sprite and particle primitives by calling them directly on a
 * launched effect and reading the fields of what they created. A test launches an effect by
 * number, puts the frame it wants into m_stateCnt, calls the routine, then looks at m_lastPrim or
 * the primitive list. Routines that draw random numbers get scripted ones, queued before the
 * launch, so that derived fields have exact expected values. LaunchFrames and SoundFrames run a
 * routine over a range of frames and return the frames at which something was launched or heard.
 * Only the alpha key test lets the world step a primitive afterwards.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// Adds nothing to the fixture; the separate type gives these tests a suite name of their own.
class SpriteParticleRoutinesTest : public spritescripttest::SpriteScriptTest {};

// Distance from the vertical axis: height is left out, so (3, -30, 4) gives 5. The sign is lost as
// well, so a check of direction has to look at x and z themselves.
float SpriteTestGround(const C3dVector& v) { return std::hypot(v.x, v.z); }

TEST_F(SpriteParticleRoutinesTest, RedStreaksFanOutTowardTheTargetAtFrameZeroOnly) {
    CMorEffect& effect = Launch(216);
    effect.m_param = C3dVector{0.0f, 0.0f, 30.0f};
    // The off frame is tried first, while the list is still empty; after the launch below, an
    // empty list could no longer prove that frame 1 does nothing.
    effect.m_stateCnt = 1;
    effect.RedStreaks(3);
    EXPECT_TRUE(effect.GetPrimList().empty());

    effect.m_stateCnt = 0;
    effect.RedStreaks(3);
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 3u);
    // The list keeps launch order, so the newest primitive is the last one, and index i below
    // matches the i-th roll of the fan.
    EXPECT_EQ(effect.m_lastPrim, prims[2]);
    const float rolls[] = {-90.0f, 0.0f, 90.0f};
    for (size_t i = 0; i < prims.size(); ++i) {
        const CEffectPrim& p = *prims[i];
        EXPECT_EQ(p.m_primId, 8);
        EXPECT_EQ(p.m_lifeTime, 60);
        EXPECT_FLOAT_EQ(p.m_relPos.y, -10.0f);
        EXPECT_FLOAT_EQ(p.m_radius, 30.0f);
        EXPECT_FLOAT_EQ(p.m_yaw, -p.m_rotation);
        EXPECT_FLOAT_EQ(p.m_speed, 1.0f);  // 2 x 30 / 60
        EXPECT_FLOAT_EQ(p.m_riseSpeed, 2.0f);
        // Taken per frame over the life of 60, this changes the rise speed by -4, from 2 to -2, so
        // it passes zero at the halfway point, frame 30. The pitch pair below has the same sizes
        // with opposite signs.
        EXPECT_FLOAT_EQ(p.m_riseAccel, -4.0f / 60.0f);
        EXPECT_FLOAT_EQ(p.m_pitchSpeed, -2.0f);
        EXPECT_FLOAT_EQ(p.m_pitchAccel, 4.0f / 60.0f);
        EXPECT_FLOAT_EQ(p.m_roll, rolls[i]);
        // The forward direction of the yaw frame: level and of length 1.
        EXPECT_NEAR(p.m_drift.y, 0.0f, 1e-6f);
        EXPECT_NEAR(SpriteTestGround(p.m_drift), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(p.m_axis.x, p.m_drift.x);
        EXPECT_FLOAT_EQ(p.m_axis.z, p.m_drift.z);
        EXPECT_EQ(p.m_red, 250);
        EXPECT_EQ(p.m_green, 100);
        EXPECT_EQ(p.m_blue, 100);
        EXPECT_FLOAT_EQ(p.m_scale, 1.7f);
        EXPECT_EQ(p.m_trailCount, 7);
    }
}

// Two streaks come from one effect, with the target moved between the calls. The frame count is
// left as Launch set it, and both calls must find it at zero or fewer than two streaks appear.
TEST_F(SpriteParticleRoutinesTest, StreakHeadingFollowsTheTargetSide) {
    CMorEffect& effect = Launch(216);
    effect.m_param = C3dVector{0.0f, 0.0f, 30.0f};
    effect.RedStreaks(1);
    effect.m_param = C3dVector{0.0f, 0.0f, -30.0f};
    effect.RedStreaks(1);
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 2u);
    // Opposite targets give opposite forward directions.
    EXPECT_NEAR(prims[0]->m_drift.x, -prims[1]->m_drift.x, 1e-4f);
    EXPECT_NEAR(prims[0]->m_drift.z, -prims[1]->m_drift.z, 1e-4f);
}

// Covers two edge cases in one launch: a fan of a single streak, and a target at zero distance,
// which has no direction to derive a heading from.
TEST_F(SpriteParticleRoutinesTest, StreakCountOneAndTargetAtTheOwner) {
    CMorEffect& effect = Launch(1052);
    effect.m_param = C3dVector{};  // the owner stands at the origin
    effect.RedStreaks(1);
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    const CEffectPrim& p = *effect.GetPrimList().front();
    // A lone streak takes the first roll of the fan, -90, and not the middle one.
    EXPECT_FLOAT_EQ(p.m_roll, -90.0f);
    EXPECT_FLOAT_EQ(p.m_radius, 0.0f);
    EXPECT_FLOAT_EQ(p.m_speed, 0.0f);
    // With no direction to turn to, the heading must still be a definite 0. Radius and speed are 0
    // because both scale with the distance.
    EXPECT_FLOAT_EQ(p.m_rotation, 0.0f);
}

TEST_F(SpriteParticleRoutinesTest, BlueStreaksAreThreeBlueStreaks) {
    CMorEffect& effect = Launch(217);
    effect.m_param = C3dVector{40.0f, 0.0f, 0.0f};
    effect.BlueStreaks();
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 3u);
    EXPECT_FLOAT_EQ(prims[2]->m_roll, 90.0f);
    // Twice the distance over the life, as with the red streaks: 2 x 40 / 60.
    EXPECT_FLOAT_EQ(prims[0]->m_speed, 80.0f / 60.0f);
    for (const CEffectPrim* p : prims) {
        EXPECT_EQ(p->m_primId, 8);
        EXPECT_EQ(p->m_red, 100);
        EXPECT_EQ(p->m_green, 100);
        EXPECT_EQ(p->m_blue, 250);
    }
}

TEST_F(SpriteParticleRoutinesTest, AspersioLaunchesFifteenParticlesAndEndsAtItsDuration) {
    // One scripted number serves all fifteen launches: the yaw of the last particle, checked
    // below, is still 90.
    ScriptRandom({90});
    CMorEffect& effect = Launch(86);
    const std::vector<int32_t> frames =
        LaunchFrames(effect, 0, 140, [&effect] { EXPECT_TRUE(effect.Aspersio()); });
    std::vector<int32_t> expected;
    // From 65 to 135 in steps of 5 makes (135 - 65) / 5 + 1 = 15 launches. The run goes on to 140,
    // so a sixteenth launch at that frame would show up.
    for (int32_t frame = 65; frame <= 135; frame += 5) expected.push_back(frame);
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(effect.m_duration, 400);
    const CEffectPrim& p = *effect.m_lastPrim;
    EXPECT_EQ(p.m_primId, 7);
    EXPECT_EQ(p.m_lifeTime, 40);
    EXPECT_FLOAT_EQ(p.m_radius, 1.5f);
    EXPECT_FLOAT_EQ(p.m_riseSpeed, 0.19f);
    EXPECT_FLOAT_EQ(p.m_riseAccel, 0.01f);
    EXPECT_FLOAT_EQ(p.m_yaw, 90.0f);
    EXPECT_FLOAT_EQ(p.m_scale, 1.2f);
    EXPECT_EQ(p.m_fadeOutFrame, 30);
    // (0, -30, 1.5) turned about the vertical axis.
    EXPECT_NEAR(p.m_relPos.y, -30.0f, 1e-5f);
    EXPECT_NEAR(SpriteTestGround(p.m_relPos), 1.5f, 1e-5f);
    // A yaw of 90 moves the whole 1.5 from z to x. The absolute value leaves open which side it
    // lands on.
    EXPECT_NEAR(std::fabs(p.m_relPos.x), 1.5f, 1e-4f);

    // The routine returns true while the effect runs and false once the count reaches the
    // duration, here exactly 400.
    effect.m_stateCnt = 400;
    EXPECT_FALSE(effect.Aspersio());
}

TEST_F(SpriteParticleRoutinesTest, FloatingLightsLaunchAtZeroAndOneHundredThirty) {
    CMorEffect& effect = Launch(71);
    const std::vector<int32_t> frames = LaunchFrames(effect, 0, 199, [&effect] { effect.FloatingLights(); });
    // The run covers frames 0 to 199, the full duration of 200, so these two are the only launches
    // in it.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 130}));
    EXPECT_EQ(effect.m_duration, 200);
    const CEffectPrim& p = *effect.m_lastPrim;
    EXPECT_EQ(p.m_primId, 7);
    // Longer than the duration of 200 that the effect itself has.
    EXPECT_EQ(p.m_lifeTime, 300);
    EXPECT_FLOAT_EQ(p.m_radius, 0.1f);
    EXPECT_FLOAT_EQ(p.m_radiusSpeed, 0.2f);
    EXPECT_FLOAT_EQ(p.m_riseSpeed, 0.1f);
    EXPECT_FLOAT_EQ(p.m_riseAccel, 0.005f);
    EXPECT_FLOAT_EQ(p.m_yaw, 2.0f);
    EXPECT_FLOAT_EQ(p.m_yawSpeed, 15.0f);
    EXPECT_FLOAT_EQ(p.m_yawAccel, -0.01f);
    EXPECT_NEAR(p.m_relPos.y, -30.0f, 1e-5f);
    // The start position already lies on the circle given by m_radius, 0.1 from the axis.
    EXPECT_NEAR(SpriteTestGround(p.m_relPos), 0.1f, 1e-6f);
}

TEST_F(SpriteParticleRoutinesTest, CoinsThrowFiveCoinsAtFrameTwenty) {
    // All five coins see the number 7, so one set of expected values fits each of them.
    ScriptRandom({7});
    CMorEffect& effect = Launch(10);
    const std::vector<int32_t> frames =
        LaunchFrames(effect, 0, 99, [&effect] { EXPECT_TRUE(effect.Coins()); });
    EXPECT_EQ(frames, (std::vector<int32_t>{20}));
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 5u);
    for (const CEffectPrim* p : prims) {
        EXPECT_EQ(p->m_primId, 6);
        EXPECT_EQ(p->m_lifeTime, 47);       // 40 + 7
        EXPECT_FLOAT_EQ(p->m_yaw, 210.0f);  // 30 x 7
        EXPECT_NEAR(p->m_relPos.y, -10.0f, 1e-5f);
        EXPECT_NEAR(SpriteTestGround(p->m_relPos), 3.0f, 1e-5f);  // 2 + 7 mod 2
        EXPECT_FLOAT_EQ(p->m_speed, 0.57f);
        // Over the 47 frames the speed loses 0.57 / 3.5, about 0.16, so a coin slows down but does
        // not stop.
        EXPECT_FLOAT_EQ(p->m_speedAccel, 0.57f / 47.0f / -3.5f);
        EXPECT_FLOAT_EQ(p->m_riseSpeed, 57.0f / -25.0f);
        // The rise speed starts at -2.28 and, changing by this much per frame, reverses sign after
        // a quarter of the life, about 12 frames.
        EXPECT_FLOAT_EQ(p->m_riseAccel, -4.0f * (57.0f / -25.0f) / 47.0f);
        EXPECT_FLOAT_EQ(p->m_scale, 2.0f);
        EXPECT_EQ(p->m_fadeOutFrame, 32);  // 47 - 15
        EXPECT_EQ(p->m_soundDone, 1);
        EXPECT_EQ(p->m_animDelay, 1);
        EXPECT_EQ(p->m_trailCount, 2);
    }
    // Frame 99 still returned true in the run above, so 100 is the exact end.
    effect.m_stateCnt = 100;
    EXPECT_FALSE(effect.Coins());
}

TEST_F(SpriteParticleRoutinesTest, CoinsWithMinimalEffectsThrowNothingYetEndAtOneHundred) {
    GetClientState().m_minEffect = 1;
    CMorEffect& effect = Launch(10);
    // A duration far beyond 100 shows that the end at frame 100 does not depend on the value the
    // effect held before.
    effect.m_duration = 500;
    for (int32_t frame = 0; frame < 100; ++frame) {
        effect.m_stateCnt = frame;
        EXPECT_TRUE(effect.Coins());
    }
    EXPECT_TRUE(effect.GetPrimList().empty());
    effect.m_stateCnt = 100;
    EXPECT_FALSE(effect.Coins());
}

TEST_F(SpriteParticleRoutinesTest, ChristmasSpriteRaisesSmallAuxValuesToOne) {
    // One row holds the two inputs, the random number and the expected results. The numbers 4, 5
    // and 9 leave 1, 2 and 0 when divided by 3, so each remainder is covered, and only remainder 1
    // gives the tiny scale.
    struct Case {
        float aux0, aux1;
        int random;
        float expectAux0, expectAux1;
        int32_t delay;
        float scale;
        int32_t action;
    };
    const Case cases[] = {
        {0.0f, 0.5f, 4, 1.0f, 1.0f, 1, 0.01f, 2},  // 4 mod 3 = 1: nearly invisible
        {3.0f, 2.7f, 5, 3.0f, 2.7f, 2, 1.0f, 2},
        {-1.0f, NAN, 9, 1.0f, 1.0f, 1, 1.0f, 4},  // not a number: treated as too small
    };
    for (const Case& c : cases) {
        ScriptRandom({c.random});
        CMorEffect& effect = Launch(165);
        // The slots are 32-bit integers that carry the bits of a float. A plain conversion would
        // store 2.7 as the integer 2, and the routine would read a different number.
        effect.m_auxValue[0] = std::bit_cast<int32_t>(c.aux0);
        effect.m_auxValue[1] = std::bit_cast<int32_t>(c.aux1);
        effect.ChristmasSprite();
        ASSERT_EQ(effect.GetPrimList().size(), 1u);
        const CEffectPrim& p = *effect.m_lastPrim;
        EXPECT_EQ(p.m_primId, 5);
        EXPECT_EQ(p.m_flags & 0x200u, 0x200u);
        EXPECT_EQ(p.m_lifeTime, 125);
        EXPECT_FLOAT_EQ(p.m_relPos.y, -10.0f);
        EXPECT_FLOAT_EQ(std::bit_cast<float>(effect.m_auxValue[0]), c.expectAux0);
        // Values of 1 or more stay as they are, 2.7 included. For the NAN row a bare "less than 1"
        // test would be false and leave the value alone, so the routine's check has to catch it
        // another way.
        EXPECT_FLOAT_EQ(std::bit_cast<float>(effect.m_auxValue[1]), c.expectAux1);
        EXPECT_EQ(p.m_animDelay, c.delay);
        EXPECT_FLOAT_EQ(p.m_scale, c.scale);
        EXPECT_EQ(p.m_curAction, c.action);
    }
}

TEST_F(SpriteParticleRoutinesTest, SingleSpritesOfAquaAndDarkBreath) {
    CMorEffect& aqua = Launch(39);
    aqua.m_stateCnt = 1;
    aqua.Aqua();
    EXPECT_TRUE(aqua.GetPrimList().empty());
    aqua.m_stateCnt = 0;
    aqua.Aqua();
    ASSERT_EQ(aqua.GetPrimList().size(), 1u);
    const CEffectPrim& water = *aqua.m_lastPrim;
    EXPECT_EQ(water.m_primId, 5);
    // The sprite lives exactly as long as the effect, so the expected value is read from the
    // effect instead of being written out.
    EXPECT_EQ(water.m_lifeTime, aqua.m_duration);
    EXPECT_FLOAT_EQ(water.m_relPos.y, -20.0f);
    EXPECT_EQ(water.m_animDelay, 2);
    EXPECT_EQ(water.m_animLoop, 0);

    CMorEffect& breath = Launch(212);
    breath.DarkBreath();
    ASSERT_EQ(breath.GetPrimList().size(), 1u);
    const CEffectPrim& dark = *breath.m_lastPrim;
    EXPECT_EQ(dark.m_primId, 5);
    EXPECT_EQ(dark.m_lifeTime, 65);
    EXPECT_EQ(dark.m_renderFlags, 0x201);
    EXPECT_FLOAT_EQ(dark.m_relPos.y, -20.0f);
    EXPECT_FLOAT_EQ(dark.m_scale, 0.8f);
    EXPECT_EQ(dark.m_animDelay, 1);
    EXPECT_EQ(dark.m_red, 255);
    EXPECT_EQ(dark.m_green, 0);
    EXPECT_EQ(dark.m_blue, 0);
    // Fading starts 5 frames before the end of the life of 65.
    EXPECT_EQ(dark.m_fadeOutFrame, 60);
}

TEST_F(SpriteParticleRoutinesTest, AquaFollowsTheOwner) {
    CMorEffect& effect = Launch(39);
    // The player moves after the launch, so a matching position can only come from the Aqua call.
    // Frame 5 shows that following goes on after the launch frame.
    PlacePlayer(12.0f, -3.0f, 7.0f);
    effect.m_stateCnt = 5;
    effect.Aqua();
    EXPECT_FLOAT_EQ(effect.m_pos.x, 12.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.y, -3.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.z, 7.0f);
}

TEST_F(SpriteParticleRoutinesTest, ChimneySmokeRisesFromTheLaunchOffset) {
    ScriptRandom({20});
    // Launched through the player because this test needs an offset, which the fixture's Launch is
    // not given in the other tests.
    CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(44, 5.0f, -2.0f, 3.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    // Set before the call, since the smoke takes its life from the duration.
    effect->m_duration = 90;
    effect->ChimneySmoke();
    ASSERT_EQ(effect->GetPrimList().size(), 1u);
    const CEffectPrim& p = *effect->m_lastPrim;
    EXPECT_EQ(p.m_primId, 5);
    EXPECT_FLOAT_EQ(p.m_offset.x, effect->m_param.x);
    EXPECT_FLOAT_EQ(p.m_offset.y, effect->m_param.y);
    EXPECT_FLOAT_EQ(p.m_offset.z, effect->m_param.z);
    EXPECT_EQ(p.m_lifeTime, 90);
    EXPECT_FLOAT_EQ(p.m_rollSpeed, 0.75f);
    EXPECT_FLOAT_EQ(p.m_relPos.y, -9.0f);
    EXPECT_FLOAT_EQ(p.m_speed, 0.5f);  // (20 mod 3 + 3) / 10
    EXPECT_FLOAT_EQ(p.m_scale, 1.5f);
    EXPECT_EQ(p.m_fadeOutFrame, 60);
    // Tilted 95 degrees about X: the frame's up axis leans past level.
    const C3dVector up = p.m_matrix.TransformNormal(C3dVector{0.0f, 1.0f, 0.0f});
    // Tilting the up vector by 95 degrees leaves cos 95, about -0.087, as its height. The absolute
    // values accept either sign.
    EXPECT_NEAR(std::fabs(up.y), std::fabs(CosDeg(95)), 1e-5f);
}

TEST_F(SpriteParticleRoutinesTest, FadingMoteCarriesItsAlphaKeysThroughTheWorld) {
    ScriptRandom({10});
    CMorEffect& effect = Launch(45);
    effect.FadingMote();
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    // This refers to the live primitive, not a copy, so the later checks see what the world did to
    // it. Its life of 140 is well beyond the 41 or so frames stepped here.
    CEffectPrim& p = *effect.m_lastPrim;
    EXPECT_EQ(effect.m_duration, 140);
    EXPECT_EQ(p.m_primId, 5);
    EXPECT_EQ(p.m_flags & 0x84u, 0x84u);
    EXPECT_EQ(p.m_lifeTime, 140);
    EXPECT_FLOAT_EQ(p.m_speed, 0.25f);
    EXPECT_FLOAT_EQ(p.m_yaw, 10.0f);
    EXPECT_FLOAT_EQ(p.m_pitch, 10.0f);
    EXPECT_EQ(p.m_period, 15);
    EXPECT_FLOAT_EQ(p.m_scale, 0.4f);
    // The mote starts on a sphere of radius 12 around the point 10 below zero on the y axis, so
    // the 10 is added back before measuring.
    EXPECT_NEAR(std::sqrt(p.m_relPos.x * p.m_relPos.x + (p.m_relPos.y + 10.0f) * (p.m_relPos.y + 10.0f) +
                          p.m_relPos.z * p.m_relPos.z),
                12.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.m_alphaMax, 80.0f);
    EXPECT_FLOAT_EQ(p.m_alphaSpeed, 80.0f / 1.5f);
    // The world steps the primitive: at frame 40 the first key gives alpha
    // 120 and the limit 200.
    for (int32_t frame = 0; frame < 41 && p.m_frame < 40; ++frame) m_world.ProcessFrame();
    // The loop is capped at 41 steps so that a primitive that never advances fails here instead of
    // hanging the test.
    ASSERT_EQ(p.m_frame, 40);
    // The key for frame 40 is applied by the step taken while the count stands at 40, hence one
    // more step before the checks.
    m_world.ProcessFrame();
    EXPECT_EQ(p.m_keyIndex, 1);
    EXPECT_FLOAT_EQ(p.m_alphaMax, 200.0f);
}

TEST_F(SpriteParticleRoutinesTest, SoundsOfAquaAndAspersio) {
    HearWaves({"effect\\EF_Aqua.wav", "effect\\priest_aspersio.wav"});
    CMorEffect& aqua = Launch(39);
    EXPECT_EQ(SoundFrames(aqua, 0, 20, [&aqua] { aqua.Aqua(); }), (std::vector<int32_t>{0}));
    CMorEffect& aspersio = Launch(86);
    // The sound comes at frame 70, together with the second particle and not with the first at 65.
    EXPECT_EQ(SoundFrames(aspersio, 0, 140, [&aspersio] { aspersio.Aspersio(); }),
              (std::vector<int32_t>{70}));
}

// Each row names the frame at which its routine launches, such as 65 for Aspersio and 20 for
// Coins; at another frame there might be no primitive to examine.
TEST_F(SpriteParticleRoutinesTest, EachRoutineGivesItsSprite) {
    struct Case {
        int32_t effectId;
        int32_t frame;
        // A plain function pointer is enough because the lambdas capture nothing. They also hide
        // the differing arguments and return types of the routines.
        void (*routine)(CMorEffect&);
        const char* sprite;
    };
    const Case cases[] = {
        {39, 0, [](CMorEffect& e) { e.Aqua(); }, "성수뜨기"},
        {86, 65, [](CMorEffect& e) { e.Aspersio(); }, "particle1"},
        {165, 0, [](CMorEffect& e) { e.ChristmasSprite(); }, "크리스마스"},
        {71, 0, [](CMorEffect& e) { e.FloatingLights(); }, "particle1"},
        {212, 0, [](CMorEffect& e) { e.DarkBreath(); }, "DarkBreath"},
        {44, 0, [](CMorEffect& e) { e.ChimneySmoke(); }, "굴뚝연기"},
        {216, 0, [](CMorEffect& e) { e.RedStreaks(1); }, "particle1"},
        {217, 0, [](CMorEffect& e) { e.BlueStreaks(); }, "particle1"},
        {10, 20, [](CMorEffect& e) { e.Coins(); }, "동전"},
        {45, 0, [](CMorEffect& e) { e.FadingMote(); }, "particle1"},
    };
    // All sprites are written before the first routine runs. The name particle1 stands in five
    // rows, so it is simply written again.
    for (const Case& c : cases) WriteEffectSprite(c.sprite);
    for (const Case& c : cases) {
        CMorEffect& effect = Launch(c.effectId);
        effect.m_stateCnt = c.frame;
        c.routine(effect);
        // Stops before the dereference below, and the effect number in the message tells which row
        // failed.
        ASSERT_NE(effect.m_lastPrim, nullptr) << c.effectId;
        EXPECT_TRUE(HoldsEffectSprite(*effect.m_lastPrim, c.sprite)) << c.effectId << " " << c.sprite;
    }
}

}  // namespace
