/*
 * Runs effect routines one frame at a time and compares the primitives they launch with values
 * worked out by hand. The usual path is to script the random draws, launch an effect by number,
 * set the duration or level that the routine derives values from, and then run frame 0 and some
 * later frames. That order matters, because the routines use these inputs while they run. One test
 * steps the launched primitives themselves, and the two sound fixtures at the end call routines
 * directly and count the sounds played.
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

constexpr float kBuffGlowPi = 3.14159265358979f;

// Takes degrees, like the yaw and roll values in the tests, so an expected position can be written
// with the same number as the scripted draw.
float BuffGlowSin(float degrees) { return std::sin(degrees * kBuffGlowPi / 180.0f); }
float BuffGlowCos(float degrees) { return std::cos(degrees * kBuffGlowPi / 180.0f); }

class BuffGlowRoutinesTest : public routinetest::RoutineTest {};

TEST_F(BuffGlowRoutinesTest, BashLaunchesTheDownGlowAndTwentySparksAtFrameZero) {
    // The single scripted value has to serve the whole launch: the loop below expects yaw 7 on all
    // twenty sparks. Another value here would change the expected spark numbers.
    ScriptRandom({7});
    CMorEffect* effect = &Launch(16);
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 0, &CMorEffect::Bash);
    // The assertion stops the test on a wrong count, because the code below indexes the list by
    // launch order: the glow first, then the sparks.
    ASSERT_EQ(prims.size(), 21u);
    const CEffectPrim& glow = *prims[0];
    EXPECT_EQ(glow.m_primId, 4);
    EXPECT_EQ(glow.m_lifeTime, 40);
    // Masks out one bit, so the check holds whatever other flags the primitive carries.
    EXPECT_EQ(glow.m_flags & 1u, 1u);
    EXPECT_FLOAT_EQ(glow.m_relPos.y, -40.0f);
    EXPECT_FLOAT_EQ(glow.m_radius, 100.0f);
    EXPECT_FLOAT_EQ(glow.m_alphaMax, 170.0f);
    EXPECT_FLOAT_EQ(glow.m_alpha, 0.0f);
    // The glow starts at alpha 0 and gains 170 / 6, about 28.3, per step, so it reaches its
    // maximum of 170 after six steps.
    EXPECT_FLOAT_EQ(glow.m_alphaSpeed, 170.0f / 6.0f);
    EXPECT_EQ(glow.m_fadeOutFrame, 30);
    EXPECT_EQ(glow.m_numTexture, 1);
    for (size_t index = 1; index < prims.size(); ++index) {
        const CEffectPrim& spark = *prims[index];
        EXPECT_EQ(spark.m_primId, 3);
        EXPECT_EQ(spark.m_lifeTime, 40);
        EXPECT_FLOAT_EQ(spark.m_relPos.y, -40.0f);
        EXPECT_FLOAT_EQ(spark.m_yaw, 7.0f);
        EXPECT_FLOAT_EQ(spark.m_yawSpeed, 1.7f);
        // The yaw speed falls by 1.7 / 60, about 0.028, per frame. Over the 40 frames of life that
        // takes away 1.13 of the initial 1.7, so the spark slows to a third of its speed and does
        // not turn back. The tolerance absorbs rounding from a different order of division.
        EXPECT_NEAR(spark.m_yawAccel, 1.7f / 40.0f / -1.5f, 1e-6f);
        EXPECT_FLOAT_EQ(spark.m_segAngle, 1.2f);
        EXPECT_FLOAT_EQ(spark.m_height, 27.0f);
        EXPECT_FLOAT_EQ(spark.m_heightSpeed, 2.7f);
        EXPECT_FLOAT_EQ(spark.m_alphaMax, 200.0f);
        EXPECT_FLOAT_EQ(spark.m_alpha, 0.0f);
        EXPECT_FLOAT_EQ(spark.m_alphaSpeed, 20.0f);
        // 27 is the life of 40 less its whole third, 40 - 13. The 70-frame spark of Flasher
        // follows the same pattern: 70 - 23 = 47.
        EXPECT_EQ(spark.m_fadeOutFrame, 27);
    }
    EXPECT_EQ(effect->m_lastPrim, prims.back());
    // Later frames only follow the owner's screen point.
    EXPECT_TRUE(RunFrame(*effect, 1, &CMorEffect::Bash).empty());
}

TEST_F(BuffGlowRoutinesTest, BashShowsNothingWithTheMinimalEffectFlag) {
    // The flag lives in the shared client state, not in the effect, so it has to be set before the
    // routine runs.
    GetClientState().m_minEffect = 1;
    CMorEffect* effect = &Launch(16);
    // These are marker values. If x is still -1 afterwards, the routine has returned before it
    // updated the screen point.
    effect->m_screenPos = C3dVector{-1.0f, -2.0f, -3.0f};
    EXPECT_TRUE(RunFrame(*effect, 0, &CMorEffect::Bash).empty());
    EXPECT_FLOAT_EQ(effect->m_screenPos.x, -1.0f);
    // No draw may be used up either, which shows that the return comes before any spark is set up.
    EXPECT_EQ(RandomDraws(), 0u);
}

TEST_F(BuffGlowRoutinesTest, FlasherSparksFlyFasterAndTheFlashFollowsItsAlphaKeys) {
    ScriptRandom({7});
    CMorEffect* effect = &Launch(99);
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 0, &CMorEffect::Flasher);
    ASSERT_EQ(prims.size(), 21u);
    const CEffectPrim& flash = *prims[0];
    EXPECT_EQ(flash.m_primId, 15);
    EXPECT_EQ(flash.m_lifeTime, 70);
    // Compared as a whole, unlike the masked checks elsewhere: 65 is bit 64 plus bit 1, and no
    // other bit may be set.
    EXPECT_EQ(flash.m_flags, 65u);
    EXPECT_EQ(flash.m_renderFlags & 2, 2);
    EXPECT_FLOAT_EQ(flash.m_relPos.y, -10.0f);
    EXPECT_FLOAT_EQ(flash.m_width, 20.0f);
    EXPECT_FLOAT_EQ(flash.m_height, 20.0f);
    EXPECT_FLOAT_EQ(flash.m_alphaSpeed, 200.0f / 6.0f);
    EXPECT_EQ(flash.m_useAlphaKeys, 1);
    // The three lists run in parallel: key 40 goes with 120 and 200, key 100 with 0 and 80. An
    // entry added to one list needs a partner in the other two.
    EXPECT_EQ(flash.m_keyFrame, (std::vector<float>{40.0f, 100.0f}));
    EXPECT_EQ(flash.m_keyValueA, (std::vector<float>{120.0f, 0.0f}));
    EXPECT_EQ(flash.m_keyValueB, (std::vector<float>{200.0f, 80.0f}));
    EXPECT_EQ(flash.m_fadeOutFrame, 60);
    const CEffectPrim& spark = *prims[1];
    EXPECT_EQ(spark.m_lifeTime, 70);
    EXPECT_FLOAT_EQ(spark.m_heightSpeed, 5.7f);
    EXPECT_EQ(spark.m_fadeOutFrame, 47);
}

TEST_F(BuffGlowRoutinesTest, AdrenalineRushLengthensTheEffectAndLaunchesSparksAndFourSprites) {
    ScriptRandom({7});
    CMorEffect* effect = &Launch(98);
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 0, &CMorEffect::AdrenalineRush);
    EXPECT_EQ(effect->m_duration, 300);
    // Twenty sparks come first and the four sprites after them. The loop below relies on that
    // order when it reads from index 20.
    ASSERT_EQ(prims.size(), 24u);
    const CEffectPrim& spark = *prims[0];
    EXPECT_EQ(spark.m_lifeTime, 80);
    EXPECT_FLOAT_EQ(spark.m_height, 0.0f);
    EXPECT_FLOAT_EQ(spark.m_heightSpeed, 57.0f / 13.0f);
    // 40 is half of the spark's 80-frame life. The three values below belong to this change, and
    // two of them are zero.
    EXPECT_EQ(spark.m_changeFrame, 40);
    EXPECT_FLOAT_EQ(spark.m_chgSpeed, 2.2f);
    EXPECT_FLOAT_EQ(spark.m_chgSpeedAccel, 0.0f);
    EXPECT_FLOAT_EQ(spark.m_chgHeightSpeed, 0.0f);
    EXPECT_FLOAT_EQ(spark.m_alphaMax, 254.0f);  // the default alpha
    const float yaws[] = {0.0f, 90.0f, 180.0f, 270.0f};
    for (size_t index = 0; index < 4; ++index) {
        const CEffectPrim& sprite = *prims[20 + index];
        EXPECT_EQ(sprite.m_primId, 7);
        EXPECT_FLOAT_EQ(sprite.m_yaw, yaws[index]);
        EXPECT_EQ(sprite.m_lifeTime, 100);
        EXPECT_FLOAT_EQ(sprite.m_radius, 7.0f);
        EXPECT_FLOAT_EQ(sprite.m_riseSpeed, -0.1f);
        EXPECT_FLOAT_EQ(sprite.m_riseAccel, -0.002f);
        EXPECT_FLOAT_EQ(sprite.m_scale, 1.2f);
        EXPECT_EQ(sprite.m_fadeOutFrame, 90);
        // The matrix turns (0, 0, 1) by the yaw about Y.
        const C3dVector turned = sprite.m_matrix.TransformNormal(C3dVector{1.0f, 0.0f, 0.0f});
        // The x axis turned by the yaw has an x part of plus or minus its cosine: 1, 0, 1, 0 for
        // the four yaws. Absolute values leave the sign open, so 0 and 180 look alike here and the
        // m_yaw check above tells them apart.
        EXPECT_NEAR(std::fabs(turned.x), std::fabs(BuffGlowCos(yaws[index])), 1e-5f);
    }
    // Frame 30 is a cue frame for this routine, as the sound test at the end shows, yet it adds no
    // primitive.
    EXPECT_TRUE(RunFrame(*effect, 30, &CMorEffect::AdrenalineRush).empty());
}

TEST_F(BuffGlowRoutinesTest, EndureShrinksItsHaloAndDrawsOneSpeedLinePerFrameBelowFifty) {
    ScriptRandom({30});
    CMorEffect* effect = &Launch(11);
    // Set before frame 0 because the halo takes its timing from it: life 100, period 100 - 35 = 65
    // and fade-out at 100 - 33 = 67.
    effect->m_duration = 100;
    const std::vector<CEffectPrim*> first = RunFrame(*effect, 0, &CMorEffect::Endure);
    ASSERT_EQ(first.size(), 2u);
    const CEffectPrim& halo = *first[0];
    EXPECT_EQ(halo.m_lifeTime, 100);
    EXPECT_EQ(halo.m_flags & 2u, 2u);
    EXPECT_FLOAT_EQ(halo.m_width, 150.0f);
    EXPECT_FLOAT_EQ(halo.m_widthSpeed, -5.0f);
    EXPECT_EQ(halo.m_period, 65);
    // The acceleration cancels the speed exactly over the period: -5 + 65 * (5 / 65) = 0, so the
    // shrinking comes to rest when the 65 frames are over.
    EXPECT_FLOAT_EQ(halo.m_widthAccel, 5.0f / 65.0f);
    EXPECT_FLOAT_EQ(halo.m_heightAccel, 5.0f / 65.0f);
    EXPECT_FLOAT_EQ(halo.m_alphaSpeed, 254.0f / 20.0f);
    EXPECT_EQ(halo.m_fadeOutFrame, 67);
    EXPECT_EQ(halo.m_layer[0].state, 0);
    const CEffectPrim& line = *first[1];
    EXPECT_EQ(line.m_lifeTime, 40);
    EXPECT_FLOAT_EQ(line.m_yaw, 30.0f);
    EXPECT_FLOAT_EQ(line.m_roll, 30.0f);
    EXPECT_FLOAT_EQ(line.m_speed, -4.0f);
    EXPECT_FLOAT_EQ(line.m_speedAccel, 0.1f);
    EXPECT_FLOAT_EQ(line.m_width, 0.9f);
    EXPECT_FLOAT_EQ(line.m_height, 40.0f);  // 30 + 30 % 20
    EXPECT_EQ(line.m_fadeOutFrame, 27);
    // The line starts on a circle of radius 130 whose centre lies 20 above the origin, with up
    // being negative y. For the draw of 30 that gives x = 65 and y = -112.6 - 20 = -132.6.
    EXPECT_NEAR(line.m_relPos.x, BuffGlowSin(30.0f) * 130.0f, 1e-3f);
    EXPECT_NEAR(line.m_relPos.y, -BuffGlowCos(30.0f) * 130.0f - 20.0f, 1e-3f);
    // Starts at 1 for the line already launched in frame 0. Frames 1 to 49 add one each, which
    // makes 50, and frames 50 to 59 must add nothing. A second halo would also push the count too
    // high.
    size_t lines = 1;
    for (int32_t frame = 1; frame < 60; ++frame)
        lines += RunFrame(*effect, frame, &CMorEffect::Endure).size();
    EXPECT_EQ(lines, 50u);
}

TEST_F(BuffGlowRoutinesTest, EndureOfThirtyFiveFramesKeepsItsShrinkingWithoutDividingByZero) {
    CMorEffect* effect = &Launch(11);
    // The period is the duration less 35, so here it is 0 and 5 / 0 would give an infinite
    // acceleration. The routine has to leave the acceleration at 0 instead.
    effect->m_duration = 35;
    const std::vector<CEffectPrim*> prims = RunFrame(*effect, 0, &CMorEffect::Endure);
    ASSERT_FALSE(prims.empty());
    EXPECT_EQ(prims[0]->m_period, 0);
    EXPECT_FLOAT_EQ(prims[0]->m_widthAccel, 0.0f);
    EXPECT_TRUE(std::isfinite(prims[0]->m_heightAccel));
}

TEST_F(BuffGlowRoutinesTest, DecAgilityPutsTheSignAboveTheHeadAndASparkOnEveryEvenFrame) {
    ScriptRandom({90});
    CMorEffect* effect = &Launch(38);
    // With 60 frames the sign's expected values become an acceleration of -1 / 60 and a fade-out
    // at 60 - 15 = 45. The same 15 frames bring its alpha up to 200.
    effect->m_duration = 60;
    const std::vector<CEffectPrim*> first = RunFrame(*effect, 0, &CMorEffect::DecAgility);
    ASSERT_EQ(first.size(), 2u);
    const CEffectPrim& sign = *first[0];
    EXPECT_EQ(sign.m_primId, 0);
    EXPECT_FLOAT_EQ(sign.m_relPos.y, -80.0f);
    EXPECT_FLOAT_EQ(sign.m_yaw, 180.0f);
    EXPECT_FLOAT_EQ(sign.m_speedAccel, -1.0f / 60.0f);
    EXPECT_FLOAT_EQ(sign.m_alphaSpeed, 200.0f / 15.0f);
    EXPECT_EQ(sign.m_fadeOutFrame, 45);
    const CEffectPrim& spark = *first[1];
    EXPECT_EQ(spark.m_primId, 16);
    // (0, 0, 2 + 90 % 7 = 8) turned 90 degrees about Y, then 20 higher.
    const float distance = 8.0f;
    // Only the distance is checked. A quarter turn about Y moves the 8 units from z to x, and the
    // absolute value leaves the direction of the turn open.
    EXPECT_NEAR(std::fabs(spark.m_relPos.x), distance, 1e-4f);
    EXPECT_NEAR(spark.m_relPos.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(spark.m_relPos.y, -20.0f);
    EXPECT_FLOAT_EQ(spark.m_width, 6.0f);  // (90 % 60 + 30) / 10
    EXPECT_FLOAT_EQ(spark.m_height, 0.18f);
    EXPECT_EQ(spark.m_fadeOutFrame, 30);
    EXPECT_TRUE(RunFrame(*effect, 1, &CMorEffect::DecAgility).empty());
    // Frame 2 gives a single primitive, so the spark comes again while the sign stays a matter of
    // frame 0.
    EXPECT_EQ(RunFrame(*effect, 2, &CMorEffect::DecAgility).size(), 1u);
}

TEST_F(BuffGlowRoutinesTest, RisingLightsStartsItsRingColumnAndFirstLightTogether) {
    CMorEffect* effect = &Launch(9);
    effect->m_duration = 90;
    const std::vector<CEffectPrim*> first = RunFrame(*effect, 0, &CMorEffect::RisingLights);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->m_primId, 12);
    EXPECT_FLOAT_EQ(first[0]->m_segAngle, 22.5f);
    EXPECT_FLOAT_EQ(first[0]->m_scale, 7.0f);
    EXPECT_FLOAT_EQ(first[0]->m_alpha, 128.0f);
    EXPECT_EQ(first[0]->m_fadeOutFrame, 60);
    EXPECT_EQ(first[1]->m_primId, 13);
    // Over 90 frames this acceleration takes 2 / 1.5, about 1.33, off the height speed. It depends
    // on the duration set above.
    EXPECT_FLOAT_EQ(first[1]->m_heightAccel, 2.0f / 90.0f / -1.5f);
    EXPECT_FLOAT_EQ(first[1]->m_maxHeight, 50.0f);
    EXPECT_EQ(first[2]->m_primId, 16);
    EXPECT_FLOAT_EQ(first[2]->m_speed, 2.0f);
    EXPECT_FLOAT_EQ(first[2]->m_width, 7.0f);
    struct Case {
        int32_t minimal;
        int32_t frame;
        size_t launched;
    };
    for (const Case& check : {Case{0, 5, 1}, Case{0, 7, 0}, Case{1, 5, 0}, Case{1, 15, 1}}) {
        // The flag is switched on a running effect, so the routine has to look at it in each frame
        // and not just at launch. Frame 5 launches a light only while the flag is clear, frame 15
        // launches one even when it is set, and frame 7 launches none.
        GetClientState().m_minEffect = check.minimal;
        EXPECT_EQ(RunFrame(*effect, check.frame, &CMorEffect::RisingLights).size(), check.launched)
            << "minimal " << check.minimal << " frame " << check.frame;
    }
}

TEST_F(BuffGlowRoutinesTest, BlessingFadesItsFourSpritesAndDropsALightEveryFourthFrame) {
    // A draw of 0 gives a turn of 0 degrees, which keeps the light's offset on the z axis and
    // makes its position easy to state.
    ScriptRandom({0});
    CMorEffect* effect = &Launch(42);
    effect->m_duration = 200;
    const std::vector<CEffectPrim*> first = RunFrame(*effect, 0, &CMorEffect::Blessing);
    ASSERT_EQ(first.size(), 3u);
    const CEffectPrim& glow = *first[0];
    EXPECT_EQ(glow.m_primId, 12);
    EXPECT_EQ(glow.m_renderFlags & 0x200, 0x200);
    EXPECT_EQ(glow.m_red, 32);
    EXPECT_EQ(glow.m_green, 176);
    EXPECT_EQ(glow.m_blue, 232);
    EXPECT_FLOAT_EQ(glow.m_alphaSpeed, 100.0f / 30.0f);
    EXPECT_EQ(glow.m_fadeOutFrame, 170);
    const CEffectPrim& light = *first[2];
    EXPECT_EQ(light.m_lifeTime, 80);
    EXPECT_EQ(light.m_flags & 0x80u, 0x80u);
    EXPECT_NEAR(light.m_relPos.y, -25.0f, 1e-5f);
    EXPECT_NEAR(light.m_relPos.z, 2.0f, 1e-5f);  // turned by 0 degrees
    EXPECT_FLOAT_EQ(light.m_speed, 0.2f);
    // Over its 80 frames the light loses 80 * 0.00125 = 0.1, half of its initial speed of 0.2, so
    // it keeps moving in the same direction until the end.
    EXPECT_FLOAT_EQ(light.m_speedAccel, -0.5f * 0.2f / 80.0f);
    EXPECT_EQ(light.m_fadeOutFrame, 64);
    EXPECT_FLOAT_EQ(light.m_alphaSpeed, 25.4f);
    struct Case {
        int32_t frame;
        size_t launched;
        float spriteAlpha;
    };
    // Sprites come at frames 0, 3, 6 and 9, and each starts 6 alpha lower per frame: 200 - 6 * 3 =
    // 182, then 164 and 146. Lights come at 8 and 12. Frame 12 launches just one primitive
    // although it is also a multiple of 3, so the sprites have stopped by then. An alpha of -1
    // skips the sprite checks.
    for (const Case& check : {Case{3, 1, 182.0f}, Case{6, 1, 164.0f}, Case{9, 1, 146.0f}, Case{12, 1, -1.0f},
                              Case{8, 1, -1.0f}, Case{13, 0, -1.0f}}) {
        const std::vector<CEffectPrim*> prims = RunFrame(*effect, check.frame, &CMorEffect::Blessing);
        ASSERT_EQ(prims.size(), check.launched) << "frame " << check.frame;
        if (check.spriteAlpha >= 0.0f) {
            EXPECT_EQ(prims[0]->m_lifeTime, 200);
            EXPECT_EQ(prims[0]->m_animDelay, 2);
            EXPECT_FLOAT_EQ(prims[0]->m_alpha, check.spriteAlpha);
        }
    }
}

TEST_F(BuffGlowRoutinesTest, BlitzBeatStrikesUpToItsLevelWithOneCounterForAllItsEffects) {
    ScriptRandom({7});
    PlacePlayer(0.0f, 0.0f, 0.0f);
    // The fraction is deliberate input: the feather keeps the full 45.7 as its yaw, while the
    // strike at frame 36 is expected at a whole 45 degrees.
    m_world.GetPlayer()->m_rotation = 45.7f;
    CMorEffect* first = &Launch(115);
    // The level is the limit on the number of strikes, so this effect may strike three times
    // between two resets.
    first->m_level = 3;
    EXPECT_EQ(RunFrame(*first, 0, &CMorEffect::BlitzBeat).size(), 10u);
    const CEffectPrim& feather = *first->GetPrimList().front();
    EXPECT_FLOAT_EQ(feather.m_yaw, 45.7f);
    EXPECT_FLOAT_EQ(feather.m_relPos.y, -7.0f);
    EXPECT_NEAR(feather.m_relPos.x, BuffGlowSin(7.0f) * 3.5f, 1e-4f);
    EXPECT_NEAR(feather.m_relPos.z, -BuffGlowCos(7.0f) * 3.5f, 1e-4f);
    // (0, 0, 15) turned by 45 degrees about Y, added once.
    EXPECT_NEAR(std::hypot(feather.m_offset.x, feather.m_offset.z), 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(feather.m_width, 2.7f);
    EXPECT_EQ(feather.m_fadeOutFrame, 18);
    std::vector<int32_t> strikes;
    // Ends at frame 41, just before the next strike at 42, so that two of the three allowed
    // strikes are used when the second effect starts.
    for (int32_t frame = 1; frame <= 41; ++frame) {
        const std::vector<CEffectPrim*> prims = RunFrame(*first, frame, &CMorEffect::BlitzBeat);
        if (!prims.empty()) strikes.push_back(frame);
        if (frame == 36) {
            ASSERT_EQ(prims.size(), 1u);
            EXPECT_EQ(prims[0]->m_primId, 13);
            EXPECT_FLOAT_EQ(prims[0]->m_yaw, 45.0f);
            EXPECT_FLOAT_EQ(prims[0]->m_pitch, -90.0f);
            EXPECT_FLOAT_EQ(prims[0]->m_relPos.x, 1.0f);   // (7 + 1) / 5
            EXPECT_FLOAT_EQ(prims[0]->m_relPos.y, -8.0f);  // (7 + 1) / 2 - 12
            EXPECT_FLOAT_EQ(prims[0]->m_speedAccel, -0.5f * 0.4f / 12.0f);
            EXPECT_EQ(prims[0]->m_fadeOutFrame, 6);
        }
    }
    EXPECT_EQ(strikes, (std::vector<int32_t>{36, 39}));
    // A second effect starting resets the strikes: the first strikes three more times.
    CMorEffect* second = &Launch(115);
    // Run only for its side effect of setting the shared count back to zero. Without it, the count
    // would stand at 2 of 3 and leave the first effect a single strike at frame 42. After it,
    // strikes follow at 42, 45 and 48, and then none up to frame 60.
    RunFrame(*second, 0, &CMorEffect::BlitzBeat);
    for (int32_t frame = 42; frame <= 60; ++frame) {
        if (!RunFrame(*first, frame, &CMorEffect::BlitzBeat).empty()) strikes.push_back(frame);
    }
    EXPECT_EQ(strikes, (std::vector<int32_t>{36, 39, 42, 45, 48}));
}

TEST_F(BuffGlowRoutinesTest, ASparkBurstRunsThroughTheWorldAsScreenSparks) {
    ScriptRandom({7});
    CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(16, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    RunFrame(*effect, 0, &CMorEffect::Bash);
    // Counted before the primitives are stepped, so the later comparison shows that stepping
    // neither adds nor removes any.
    const size_t launched = effect->GetPrimList().size();
    // Every primitive steps through the program's kind table and lives on.
    for (CEffectPrim* prim : effect->GetPrimList()) EXPECT_TRUE(prim->OnProcess()) << prim->m_primId;
    EXPECT_EQ(effect->GetPrimList().size(), launched);
    EXPECT_EQ(effect->GetPrimList().back()->m_frame, 1);
    // One step adds the spark's alpha speed once: 0 + 20 = 20.
    EXPECT_FLOAT_EQ(effect->GetPrimList().back()->m_alpha, 20.0f);
}

// A routine's cue played through the sound manager with its wave on disk.
class GlowBlastBashSoundTest : public effectsoundtest::EffectSoundTest {
protected:
    // The base fixture is given the wave that belongs to this cue, so each cue under test needs a
    // fixture class of its own.
    GlowBlastBashSoundTest() : EffectSoundTest("wav/effect/EF_Bash.wav") {}
};

class GlowBlastAdrenalineSoundTest : public effectsoundtest::EffectSoundTest {
protected:
    GlowBlastAdrenalineSoundTest() : EffectSoundTest("wav/effect/black_adrenalinerush_b.wav") {}
};

TEST_F(GlowBlastBashSoundTest, BashPlaysItsCueOnlyWithoutTheMinimalEffectFlag) {
    CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(16, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    GetClientState().m_minEffect = 1;
    effect->Bash();
    EXPECT_EQ(SoundsPlayed(), 0u);
    // The same effect is called again with its frame counter untouched by the test. The call made
    // under the flag must therefore leave nothing behind that blocks the cue.
    GetClientState().m_minEffect = 0;
    effect->Bash();
    EXPECT_EQ(SoundsPlayed(), 1u);
}

TEST_F(GlowBlastAdrenalineSoundTest, AdrenalineRushPlaysItsSecondCueAtFrameThirty) {
    CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(98, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    // The neighbours on both sides of the cue are tried first. Silence at 31 shows that the cue
    // needs exactly frame 30 and is not caught up later.
    for (const int32_t frame : {29, 31}) {
        effect->m_stateCnt = frame;
        effect->AdrenalineRush();
    }
    EXPECT_EQ(SoundsPlayed(), 0u);
    effect->m_stateCnt = 30;
    effect->AdrenalineRush();
    EXPECT_EQ(SoundsPlayed(), 1u);
}

}  // namespace
