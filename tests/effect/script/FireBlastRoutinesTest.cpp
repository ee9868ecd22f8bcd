/*
 * Checks the launch routines of fire, ice and blast effects: the frames they launch on, the number
 * of primitives, and how each one is placed, aimed, moved and faded. Most tests launch an effect
 * by id, set the fields its routine reads and call the routine for a chosen frame through
 * RunFrame. DoubleBlast is also called directly, with m_stateCnt set by hand. One effect often
 * serves several frames of a test, so what a routine leaves in it, such as a scaled m_level or a
 * cleared m_hitFlag, carries over to the next call. A second fixture counts sound cues.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "../EffectSoundFixture.h"
#include "RoutineFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// Float precision is enough here, since the angles and positions derived from it are compared
// within 1e-3.
constexpr float kFireBlastPi = 3.14159265358979f;

float FireBlastDegrees(float radians) { return radians * 180.0f / kFireBlastPi; }

// A facing in degrees with 360 read as 0 (a heading of 180 may come out a hair above it).
float FireBlastFacing(float degrees) { return degrees > 359.9f ? degrees - 360.0f : degrees; }

// Adds nothing to RoutineTest; the empty class gives these tests a suite name of their own.
class FireBlastRoutinesTest : public routinetest::RoutineTest {};

TEST_F(FireBlastRoutinesTest, FireArrowDropsOneBoltPerLevelTenFramesApart) {
    CMorEffect* effect = &Launch(31);
    effect->m_level = 5;
    std::vector<int32_t> bolts;
    // Goes on to frame 70 so that a sixth bolt, which would be due at frame 62, would show up.
    for (int32_t frame = 0; frame <= 70; ++frame) {
        for (const CEffectPrim* prim : RunFrame(*effect, frame, &CMorEffect::FireArrow)) {
            // The routine also launches sparks, with id 5, so the bolts are picked out by their
            // id.
            if (prim->m_primId == 16) bolts.push_back(frame);
        }
    }
    EXPECT_EQ(bolts, (std::vector<int32_t>{12, 22, 32, 42, 52}));
    // The level ends at ten times its starting value after 71 calls, so the routine may scale it
    // only once. Code that reads m_level later sees 50, not 5.
    EXPECT_EQ(effect->m_level, 50);
}

// The sparks do not depend on the level. The id check inside the loop also proves that no bolt
// appears, and frame 0 launches nothing although it is a multiple of four.
TEST_F(FireBlastRoutinesTest, FireArrowWithoutLevelStillSparksEveryFourthFrame) {
    CMorEffect* effect = &Launch(31);
    effect->m_level = 0;
    std::vector<int32_t> sparks;
    for (int32_t frame = 0; frame <= 20; ++frame) {
        for (const CEffectPrim* prim : RunFrame(*effect, frame, &CMorEffect::FireArrow)) {
            EXPECT_EQ(prim->m_primId, 5);
            sparks.push_back(frame);
        }
    }
    EXPECT_EQ(sparks, (std::vector<int32_t>{4, 8, 12, 16, 20}));
}

TEST_F(FireBlastRoutinesTest, FireArrowAimsItsBoltAtTheEffectAndSparksAlongIt) {
    ScriptRandom({0});
    CMorEffect* effect = &Launch(31);
    effect->m_level = 1;
    effect->m_param = C3dVector{3.0f, -4.0f, 5.0f};
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 12, &CMorEffect::FireArrow);
    // Frame 12 is both the first bolt frame and a multiple of four, so one call launches the bolt
    // and then a spark.
    ASSERT_EQ(prims.size(), 2u);
    const CEffectPrim& bolt = *prims[0];
    EXPECT_EQ(bolt.m_lifeTime, 70);
    EXPECT_EQ(bolt.m_flags, 20u);
    EXPECT_FLOAT_EQ(bolt.m_relPos.x, 25.0f);
    EXPECT_FLOAT_EQ(bolt.m_relPos.y, -60.0f);
    EXPECT_FLOAT_EQ(bolt.m_relPos.z, 15.0f);
    // From (25, 15) toward (-2, -2): atan2(-27, 17), wrapped.
    const float heading = FireBlastDegrees(std::atan2(-27.0f, 17.0f)) + 360.0f;
    // The arc tangent is about -57.8 degrees and wraps to 302.2. The yaw is stored negated, and
    // the effect keeps the same value in m_dirAngle.
    EXPECT_NEAR(bolt.m_yaw, -heading, 1e-3f);
    EXPECT_NEAR(effect->m_dirAngle, -heading, 1e-3f);
    const float pitch = FireBlastDegrees(std::atan2(60.0f, std::sqrt(25.0f * 25.0f + 15.0f * 15.0f)));
    // The horizontal distance runs from (25, 15) to the effect itself, sqrt(850) or about 29.2,
    // not to the (-2, -2) used for the heading. With a height of 60 this gives about 64.1 degrees.
    EXPECT_NEAR(bolt.m_pitch, pitch, 1e-3f);
    EXPECT_NEAR(effect->m_pitchAngle, pitch, 1e-3f);
    EXPECT_FLOAT_EQ(bolt.m_speed, -2.75f);
    // Leaves the last 20 of the 70 frames for the fade.
    EXPECT_EQ(bolt.m_fadeOutFrame, 50);
    EXPECT_EQ(bolt.m_numTexture, 6);
    EXPECT_EQ(bolt.m_animDelay, 1);
    const CEffectPrim& spark = *prims[1];
    EXPECT_EQ(spark.m_primId, 5);
    EXPECT_EQ(spark.m_lifeTime, 6);
    // With the draws at 0 the spark lies at fixed offsets from the angles stored in the effect.
    // The bolt has to set those angles first; in the other order the spark would follow old ones.
    EXPECT_FLOAT_EQ(spark.m_yaw, effect->m_dirAngle - 20.0f);
    EXPECT_FLOAT_EQ(spark.m_pitch, effect->m_pitchAngle - 10.0f);
    // The spark starts at the x and z of m_param, not at the bolt's start point.
    EXPECT_FLOAT_EQ(spark.m_relPos.x, 3.0f);
    EXPECT_FLOAT_EQ(spark.m_relPos.z, 5.0f);
    EXPECT_FLOAT_EQ(spark.m_speed, 0.6f);
    // About 0.067 per frame against the direction of flight. Over the six frames of life this
    // takes off 0.4 and leaves a third of the speed.
    EXPECT_FLOAT_EQ(spark.m_speedAccel, 0.6f / 6.0f / -1.5f);
    EXPECT_FLOAT_EQ(spark.m_scale, 0.2f);
    // Shrinks the spark from 0.2 to nothing over exactly its six frames.
    EXPECT_FLOAT_EQ(spark.m_scaleSpeed, -0.2f / 6.0f);
    EXPECT_EQ(spark.m_fadeOutFrame, 0);
}

TEST_F(FireBlastRoutinesTest, FireArrowAnswersAHitWithARingAndClearsTheFlag) {
    CMorEffect* effect = &Launch(31);
    effect->m_hitFlag = 1;
    // Frame 1 is neither a spark nor a bolt frame, so the ring must be the only primitive.
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 1, &CMorEffect::FireArrow);
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(effect->m_hitFlag, 0);
    EXPECT_EQ(prims[0]->m_primId, 12);
    EXPECT_FLOAT_EQ(prims[0]->m_radiusAccel, -2.0f * 1.2f / 70.0f);
    EXPECT_FLOAT_EQ(prims[0]->m_baseRadius, 10.0f);
    EXPECT_FLOAT_EQ(prims[0]->m_alphaSpeed, 25.4f);
    EXPECT_EQ(prims[0]->m_fadeOutFrame, 20);
    // With the flag cleared by the first call, one hit gives one ring. If it stayed set, a new
    // ring would appear on every frame.
    EXPECT_TRUE(RunFrame(*effect, 2, &CMorEffect::FireArrow).empty());
}

TEST_F(FireBlastRoutinesTest, FireArrowWithAHugeNegativeLevelDoesNotOverflow) {
    CMorEffect* effect = &Launch(31);
    // Ten times this level is -3000000000, beyond the 32-bit minimum of -2147483648, so plain int
    // scaling would be signed overflow, which is undefined. The test asks only that the level stay
    // negative.
    effect->m_level = -300000000;
    RunFrame(*effect, 12, &CMorEffect::FireArrow);
    EXPECT_LT(effect->m_level, 0);
}

TEST_F(FireBlastRoutinesTest, FireBallShotsFlyToTheTargetPointWithTheirVolleyLooks) {
    CMorEffect* effect = &Launch(24);
    effect->m_param = C3dVector{0.0f, 0.0f, 100.0f};
    struct Case {
        int32_t frame;
        float alpha;
        int32_t green;
    };
    // The frame just before the first shot must stay empty.
    ASSERT_TRUE(RunFrame(*effect, 19, &CMorEffect::FireBall).empty());
    for (const Case& check :
         {Case{20, 254.0f, 255}, Case{24, 180.0f, 199}, Case{28, 130.0f, 199}, Case{32, 80.0f, 199}}) {
        const std::vector<CEffectPrim*> prims = RunFrame(*effect, check.frame, &CMorEffect::FireBall);
        ASSERT_EQ(prims.size(), 1u) << "frame " << check.frame;
        const CEffectPrim& ball = *prims[0];
        EXPECT_EQ(ball.m_primId, 5);
        EXPECT_EQ(ball.m_lifeTime, 20);
        // Masked, so that only these two bits are required and the others are left open.
        EXPECT_EQ(ball.m_flags & 0x120u, 0x120u);
        EXPECT_FLOAT_EQ(ball.m_relPos.y, -15.0f);
        // Heading 180 toward +z: yaw -180, the sprite turned to 0.
        EXPECT_NEAR(ball.m_yaw, -180.0f, 1e-3f);
        // The half turn added to 180 may come out a hair under 360, which FireBlastFacing folds
        // back to about 0 so that the comparison holds.
        EXPECT_NEAR(FireBlastFacing(ball.m_rotation), 0.0f, 1e-3f);
        // The target is 100 units away and the ball lives 20 frames: 100 / 20 = 5 per frame, with
        // the sign turned because the yaw is negated.
        EXPECT_FLOAT_EQ(ball.m_speed, -5.0f);
        EXPECT_FLOAT_EQ(ball.m_scale, 1.3f);
        EXPECT_EQ(ball.m_green, check.green);
        EXPECT_FLOAT_EQ(ball.m_alpha, check.alpha);
        EXPECT_EQ(ball.m_animDelay, 1);
    }
}

// The distance is 0, so the speed must be a plain 0. A direction has no meaning here and is not
// checked.
TEST_F(FireBlastRoutinesTest, AFireBallAimedAtItsOwnPositionStandsStill) {
    CMorEffect* effect = &Launch(24);
    effect->m_param = C3dVector{};
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 20, &CMorEffect::FireBall);
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_FLOAT_EQ(prims[0]->m_speed, 0.0f);
}

// Each volley has two shots three frames apart, the first at alpha 200 and the second at 80. The
// volleys fly straight, then five degrees to one side, then five to the other, each with its own
// colour.
TEST_F(FireBlastRoutinesTest, FireBallTripleThrowsThreeTurnedVolleysThatFade) {
    CMorEffect* effect = &Launch(751);
    effect->m_param = C3dVector{0.0f, 0.0f, 100.0f};
    struct Case {
        int32_t frame;
        float yaw;
        float rotation;
        int32_t red;
        int32_t green;
        float alpha;
    };
    for (const Case& check :
         {Case{0, -180.0f, 0.0f, 155, 155, 200.0f}, Case{3, -180.0f, 0.0f, 155, 155, 80.0f},
          Case{6, -175.0f, 5.0f, 155, 255, 200.0f}, Case{9, -175.0f, 5.0f, 155, 255, 80.0f},
          Case{12, -185.0f, 355.0f, 255, 155, 200.0f}, Case{15, -185.0f, 355.0f, 255, 155, 80.0f}}) {
        const std::vector<CEffectPrim*> prims = RunFrame(*effect, check.frame, &CMorEffect::FireBallTriple);
        ASSERT_EQ(prims.size(), 1u) << "frame " << check.frame;
        EXPECT_NEAR(prims[0]->m_yaw, check.yaw, 1e-3f) << "frame " << check.frame;
        // The rotation goes the opposite way to the heading's half turn and wraps: five degrees
        // below 0 reads 355, which FireBlastFacing leaves alone.
        EXPECT_NEAR(FireBlastFacing(prims[0]->m_rotation), check.rotation, 1e-3f) << "frame " << check.frame;
        EXPECT_EQ(prims[0]->m_red, check.red);
        EXPECT_EQ(prims[0]->m_green, check.green);
        EXPECT_FLOAT_EQ(prims[0]->m_alpha, check.alpha);
        EXPECT_FLOAT_EQ(prims[0]->m_scale, 1.0f);
    }
    // Covers gaps within and between the volleys and the frame right after the last shot.
    for (const int32_t frame : {4, 5, 10, 16}) {
        EXPECT_TRUE(RunFrame(*effect, frame, &CMorEffect::FireBallTriple).empty()) << "frame " << frame;
    }
}

TEST_F(FireBlastRoutinesTest, NapalmBeatLaunchesOneExplosionOnEachOfItsFirstFifteenFrames) {
    ScriptRandom({30});
    CMorEffect* effect = &Launch(32);
    const std::vector<CEffectPrim*> first = RunFrame(*effect, 0, &CMorEffect::NapalmBeat);
    ASSERT_EQ(first.size(), 1u);
    const CEffectPrim& blast = *first[0];
    EXPECT_EQ(blast.m_primId, 0);
    // g 30, r 10 + 30: a point on that circle, 20 pixels above the screen point.
    EXPECT_NEAR(blast.m_relPos.x, 0.5f * 40.0f, 1e-3f);
    // The cosine of 30 degrees times 40 is about 34.6, so with the 20 pixels y is about -54.6.
    EXPECT_NEAR(blast.m_relPos.y, -std::cos(kFireBlastPi / 6.0f) * 40.0f - 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(blast.m_width, 50.0f);
    EXPECT_FLOAT_EQ(blast.m_height, 50.0f);
    EXPECT_FLOAT_EQ(blast.m_alphaSpeed, 25.4f);
    EXPECT_EQ(blast.m_fadeOutFrame, 20);
    EXPECT_EQ(blast.m_animLoop, 0);
    EXPECT_EQ(blast.m_animDelay, 2);
    EXPECT_EQ(blast.m_numTexture, 8);
    // Starts at 1 because frame 0 has already been run above. The loop then adds one for each of
    // frames 1 to 14 and nothing for the rest.
    size_t explosions = 1;
    for (int32_t frame = 1; frame < 30; ++frame) {
        explosions += RunFrame(*effect, frame, &CMorEffect::NapalmBeat).size();
    }
    EXPECT_EQ(explosions, 15u);
}

TEST_F(FireBlastRoutinesTest, FireRingDrawsItsRandomNumberOnEveryCall) {
    ScriptRandom({400});
    CMorEffect* effect = &Launch(50);
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 0, &CMorEffect::FireRing);
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_FLOAT_EQ(prims[0]->m_roll, 40.0f);
    EXPECT_FLOAT_EQ(prims[0]->m_widthSpeed, 5.7f);
    EXPECT_FLOAT_EQ(prims[0]->m_rollSpeed, -18.0f);
    // The two minus signs make this +0.24 per frame, against the spin: over 30 frames it slows
    // from -18 to -10.8.
    EXPECT_FLOAT_EQ(prims[0]->m_rollAccel, -18.0f / 30.0f / -2.5f);
    EXPECT_EQ(prims[0]->m_fadeOutFrame, 15);
    const size_t draws = RandomDraws();
    EXPECT_TRUE(RunFrame(*effect, 1, &CMorEffect::FireRing).empty());
    // Frame 1 launches nothing yet still takes one number. Moving the draw inside the launch
    // branch would shift the random sequence for everything that draws after it.
    EXPECT_EQ(RandomDraws(), draws + 1);
}

TEST_F(FireBlastRoutinesTest, IceBurstThrowsNineShardsThreeOfThemLarge) {
    ScriptRandom({23});
    CMorEffect* effect = &Launch(51);
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 0, &CMorEffect::IceBurst);
    // Nine shards and then one puff of smoke, in that order, so index 9 below is the smoke.
    ASSERT_EQ(prims.size(), 10u);
    for (int32_t shard = 0; shard < 9; ++shard) {
        const CEffectPrim& prim = *prims[static_cast<size_t>(shard)];
        // Shards 0, 3 and 6 are the large ones, which puts them 120 degrees apart.
        const bool large = shard % 3 == 0;
        const float angle = 40.0f * static_cast<float>(shard);
        EXPECT_EQ(prim.m_primId, 2);
        EXPECT_FLOAT_EQ(prim.m_yaw, angle + 8.0f);
        EXPECT_FLOAT_EQ(prim.m_roll, angle + 8.0f);
        EXPECT_FLOAT_EQ(prim.m_height, large ? 103.0f : 48.0f);
        EXPECT_FLOAT_EQ(prim.m_width, large ? 10.0f : 4.0f);
        EXPECT_FLOAT_EQ(prim.m_speed, large ? 14.8f : 6.8f);
        // Takes two thirds of the speed off over 15 frames: for a large shard about 0.66 per
        // frame, from 14.8 down to about 4.9.
        EXPECT_FLOAT_EQ(prim.m_speedAccel, -prim.m_speed / 15.0f / 1.5f);
        // The place on the circle uses the plain angle, without the 8 degrees added to yaw and
        // roll. Shard 3 at 120 degrees starts at about (2.6, -18.5).
        EXPECT_NEAR(prim.m_relPos.x, std::sin(angle * kFireBlastPi / 180.0f) * 3.0f, 1e-3f);
        EXPECT_NEAR(prim.m_relPos.y, -std::cos(angle * kFireBlastPi / 180.0f) * 3.0f - 20.0f, 1e-3f);
        EXPECT_EQ(prim.m_period, 20);
        EXPECT_FLOAT_EQ(prim.m_alpha, 200.0f);
        EXPECT_EQ(prim.m_fadeOutFrame, 5);
    }
    const CEffectPrim& smoke = *prims[9];
    EXPECT_EQ(smoke.m_primId, 0);
    EXPECT_FLOAT_EQ(smoke.m_yaw, 3.0f);
    EXPECT_EQ(smoke.m_changeFrame, 10);
    EXPECT_FLOAT_EQ(smoke.m_chgWidthSpeed, 0.5f);
    EXPECT_EQ(smoke.m_fadeOutFrame, 17);
    // After the burst a single primitive still comes on frame 7, and none on frame 8.
    EXPECT_EQ(RunFrame(*effect, 7, &CMorEffect::IceBurst).size(), 1u);
    EXPECT_TRUE(RunFrame(*effect, 8, &CMorEffect::IceBurst).empty());
}

TEST_F(FireBlastRoutinesTest, DoubleBlastBlastsTwiceAndEndsAtFrameThreeHundred) {
    CMorEffect* effect = &Launch(170);
    std::vector<int32_t> blastFrames;
    for (int32_t frame = 0; frame < 300; ++frame) {
        const size_t before = effect->GetPrimList().size();
        // DoubleBlast is called directly because its return value matters: true while the effect
        // goes on, false once the counter reaches 300.
        effect->m_stateCnt = frame;
        ASSERT_TRUE(effect->DoubleBlast()) << "frame " << frame;
        if (effect->GetPrimList().size() != before) blastFrames.push_back(frame);
    }
    EXPECT_EQ(blastFrames, (std::vector<int32_t>{7, 20}));
    effect->m_stateCnt = 300;
    EXPECT_FALSE(effect->DoubleBlast());
    // On frame 7, where DoubleBlast launches, MagnumBreak launches nothing, so the list still
    // holds only the primitives of the two blasts.
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 7, &CMorEffect::MagnumBreak);
    EXPECT_TRUE(prims.empty());
    std::vector<CEffectPrim*> pair(effect->GetPrimList().begin(), effect->GetPrimList().end());
    // Two primitives per blast, both blasts still in the list. The checks below look at the first
    // pair.
    ASSERT_EQ(pair.size(), 4u);
    EXPECT_EQ(pair[0]->m_primId, 12);
    EXPECT_EQ(pair[0]->m_lifeTime, 20);
    EXPECT_FLOAT_EQ(pair[0]->m_baseRadius, 5.0f);
    EXPECT_FLOAT_EQ(pair[0]->m_radiusAccel, -0.5f * 1.75f / 20.0f);
    EXPECT_FLOAT_EQ(pair[0]->m_alphaSpeed, 12.0f);
    EXPECT_EQ(pair[0]->m_fadeOutFrame, 5);
    EXPECT_EQ(pair[1]->m_primId, 14);
    EXPECT_FLOAT_EQ(pair[1]->m_radiusSpeed, 1.35f);
    EXPECT_FLOAT_EQ(pair[1]->m_yawSpeed, 3.0f);
    // Rises to 240 in seven frames.
    EXPECT_FLOAT_EQ(pair[1]->m_alphaSpeed, 240.0f / 7.0f);
}

TEST_F(FireBlastRoutinesTest, MagnumBreakLaunchesRingExplosionAndASecondRingAtFrameZero) {
    CMorEffect* effect = &Launch(17);
    // Set before the run, because the first ring takes its lifetime from it.
    effect->m_duration = 60;
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 0, &CMorEffect::MagnumBreak);
    ASSERT_EQ(prims.size(), 3u);
    EXPECT_EQ(prims[0]->m_primId, 12);
    EXPECT_EQ(prims[0]->m_lifeTime, 60);
    EXPECT_FLOAT_EQ(prims[0]->m_baseRadius, 12.0f);
    EXPECT_FLOAT_EQ(prims[0]->m_alphaMax, 254.0f);
    EXPECT_FLOAT_EQ(prims[0]->m_alphaSpeed, 254.0f / 15.0f);
    // Both rings start to fade 15 frames before their end: 60 - 15 = 45 here and 30 - 15 = 15 for
    // the second ring.
    EXPECT_EQ(prims[0]->m_fadeOutFrame, 45);
    EXPECT_EQ(prims[1]->m_primId, 14);
    // Takes 0.575, half of 1.15, off over the 60 frames.
    EXPECT_FLOAT_EQ(prims[1]->m_radiusAccel, -0.5f * 1.15f / 60.0f);
    EXPECT_EQ(prims[2]->m_primId, 12);
    EXPECT_EQ(prims[2]->m_lifeTime, 30);
    EXPECT_EQ(prims[2]->m_fadeOutFrame, 15);
    // The effect remembers the primitive launched last, compared by address.
    EXPECT_EQ(effect->m_lastPrim, prims[2]);
    EXPECT_TRUE(RunFrame(*effect, 1, &CMorEffect::MagnumBreak).empty());
}

// A routine's cue played through the sound manager with its wave on disk.
class GlowBlastMagnumSoundTest : public effectsoundtest::EffectSoundTest {
protected:
    GlowBlastMagnumSoundTest() : EffectSoundTest("wav/effect/EF_MagnumBreak.wav") {}
};

// Uses the real sound path, so the cue is counted where it is played and not where the routine
// asks for it.
TEST_F(GlowBlastMagnumSoundTest, DoubleBlastPlaysItsCueTwice) {
    CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(170, 0.0f, 0.0f, 0.0f, 0.0f);
    // Must stop the test here, since the loop below dereferences the pointer.
    ASSERT_NE(effect, nullptr);
    // Forty frames take in both blasts, on frames 7 and 20.
    for (int32_t frame = 0; frame < 40; ++frame) {
        effect->m_stateCnt = frame;
        effect->DoubleBlast();
        // Checked right after the call for frame 7, so the first cue has to come with the first
        // blast; the total alone would also accept two cues on frame 20.
        if (frame == 7) {
            EXPECT_EQ(SoundsPlayed(), 1u);
        }
    }
    EXPECT_EQ(SoundsPlayed(), 2u);
}

}  // namespace
