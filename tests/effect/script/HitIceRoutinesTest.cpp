/*
 * Checks how the hit, ice, agility and Impositio routines of CMorEffect launch their prims, frame
 * by frame. A typical test scripts the random draws and audible waves, launches an effect by
 * number, moves or turns the player, then runs one routine over a range of frames. The helpers
 * give back the frames on which a sound or launch happened, and the test then reads the prims in
 * launch order. The order of set-up matters: draws, level, duration and rotation have to be in
 * place before the frames run, because the routines derive launch values from them. Expected
 * numbers are the routine's formulas worked out for the scripted draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../MapEffectFixture.h"
#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// Adds only static helpers to the shared script fixture and no state of its own, so the tests
// differ only in what they script. The ring and spark checks further down are free functions and
// cannot reach these protected helpers.
class HitIceRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    static std::string HitIceTexture(const CEffectPrim& prim) {
        // The size is tested before element 0 is read. Since anything but exactly one non-null
        // texture gives "", a match against a path also proves that the prim holds a single
        // texture.
        if (prim.m_texture.size() != 1 || prim.m_texture[0] == nullptr) return "";
        return prim.m_texture[0]->GetName();
    }
    // Rotation about X by `first`, then about Y by `second` (whole degrees).
    static C3dMatrix HitIceXThenY(int32_t first, int32_t second) {
        C3dMatrix matrix;
        // The order matters because rotations do not commute: X first tips the shape, then Y turns
        // the tipped shape to its heading. Swapping them gives a different matrix for most angles.
        matrix.MakeRotateX(DegToRad(first));
        matrix.AppendRotateY(DegToRad(second));
        return matrix;
    }
    static void ExpectHitIceMatrix(const C3dMatrix& actual, const C3dMatrix& expected) {
        // Compares all twelve entries, row 3 included, and prints "row,column" on a mismatch.
        // EXPECT_NEAR is used since the sines and cosines may differ in the last digits.
        for (int32_t row = 0; row < 4; ++row) {
            for (int32_t column = 0; column < 3; ++column) {
                EXPECT_NEAR(actual.m[row][column], expected.m[row][column], 1e-5f) << row << "," << column;
            }
        }
    }
    static void ExpectHitIceVector(const C3dVector& actual, const C3dVector& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
    // The heading from (x1, z1) toward (x2, z2), 0 to 360 degrees.
    static float HitIceHeading(float x1, float z1, float x2, float z2) {
        // The x difference goes first and z is negated, so 0 degrees points toward smaller z and
        // 90 toward larger x. From (28, 22) to (0, -1) this is atan2(-28, 23), about -50.6.
        float degrees = std::atan2(x2 - x1, -(z2 - z1)) * 180.0f / kPi;
        // atan2 answers from -180 to 180, so negative angles move up a full turn: -50.6 becomes
        // 309.4.
        if (degrees < 0.0f) degrees += 360.0f;
        return degrees;
    }
};

// The ring flat on the ground at the facing, widening as it slows.
void ExpectHitIceGroundRing(const CEffectPrim& ring, int32_t yaw, int32_t life, int32_t fadeFrame) {
    // The callers pass a fade frame five below the life: 15 and 10, or 10 and 5. Radii, heights
    // and texture differ from ring to ring, so they are left to each test.
    EXPECT_EQ(ring.m_primId, 13);
    EXPECT_EQ(ring.m_lifeTime, life);
    EXPECT_FLOAT_EQ(ring.m_yaw, static_cast<float>(yaw));
    EXPECT_FLOAT_EQ(ring.m_pitch, -90.0f);
    C3dMatrix expected;
    // The pitch of -90 lays the ring flat and has to come before the yaw; the other way round, the
    // ring would not lie at its facing.
    expected.MakeRotateX(DegToRad(-90));
    expected.AppendRotateY(DegToRad(yaw));
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 3; ++column)
            EXPECT_NEAR(ring.m_matrix.m[row][column], expected.m[row][column], 1e-5f);
    }
    EXPECT_EQ(ring.m_relPos, (C3dVector{0.0f, -10.0f, 0.0f}));
    EXPECT_FLOAT_EQ(ring.m_speed, 0.7f);
    // Acceleration times life is minus half the starting speed, whatever the life. For a life of
    // 15 it is about -0.0233, taking 0.35 off 0.7.
    EXPECT_FLOAT_EQ(ring.m_speedAccel, 0.7f / static_cast<float>(life) * -0.5f);
    EXPECT_EQ(ring.m_fadeOutFrame, fadeFrame);
}

// A spark with every random draw 37: pitch -13, reach 5, life 19, scale 0.97.
void ExpectHitIceSpark37(const CEffectPrim& spark, int32_t primId, int32_t yaw, float speed) {
    EXPECT_EQ(spark.m_primId, primId);
    EXPECT_FLOAT_EQ(spark.m_yaw, static_cast<float>(yaw));
    EXPECT_FLOAT_EQ(spark.m_pitch, -13.0f);
    C3dMatrix turn;
    // Sparks turn about Y first and then X, the reverse of the ring's order, so the two expected
    // matrices cannot share one helper.
    turn.MakeRotateY(DegToRad(yaw));
    turn.AppendRotateX(DegToRad(-13));
    const C3dVector drift = turn.TransformPoint(C3dVector{0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(spark.m_drift.x, drift.x, 1e-4f);
    EXPECT_NEAR(spark.m_drift.y, drift.y, 1e-4f);
    EXPECT_NEAR(spark.m_drift.z, drift.z, 1e-4f);
    // The start point is the drift itself lifted by -10 in y, so a spark begins already 5 units
    // out along its own direction.
    EXPECT_NEAR(spark.m_relPos.y, drift.y - 10.0f, 1e-4f);
    EXPECT_NEAR(spark.m_relPos.x, drift.x, 1e-4f);
    EXPECT_EQ(spark.m_lifeTime, 19);
    EXPECT_FLOAT_EQ(spark.m_speed, speed);
    EXPECT_FLOAT_EQ(spark.m_speedAccel, speed / 19.0f * -0.5f);
    EXPECT_FLOAT_EQ(spark.m_scale, 0.97f);
    EXPECT_EQ(spark.m_fadeOutFrame, 0);
    EXPECT_EQ(spark.m_trailCount, 3);
}

// ---- Flare star ----

TEST_F(HitIceRoutinesTest, FlareStarLaunchesEightFlaresAtFrameZeroOnly) {
    // With 37 for every draw, each modulo formula has one known result, and the eight flares
    // differ only by their index.
    ScriptRandom({37});
    HearWaves({"effect\\EF_hit2.wav"});
    CMorEffect& effect = Launch(1);
    EXPECT_EQ(SoundFrames(effect, 0, 60, [&effect] { effect.HitEffect2(0); }), (std::vector<int32_t>{0}));
    // The prims are read after frame 60 yet must still show launch values such as alpha 0. The
    // checks below therefore cover what the routine set, not how a prim later moves.
    const std::vector<CEffectPrim*> flares = Prims(effect);
    ASSERT_EQ(flares.size(), 8u);
    for (size_t k = 0; k < flares.size(); ++k) {
        const CEffectPrim& flare = *flares[k];
        // Flares stand 45 degrees apart, from 0 to 315. The angle is not wrapped, so the first
        // flare's yaw and roll are -8 rather than 352.
        const auto d = static_cast<int32_t>(k) * 45;
        EXPECT_EQ(flare.m_primId, 0);
        EXPECT_EQ(flare.m_flags, 1u);
        EXPECT_EQ(flare.m_lifeTime, 27);                          // 37 % 20 + 10
        EXPECT_FLOAT_EQ(flare.m_yaw, static_cast<float>(d - 8));  // 37 % 30 + d - 15
        EXPECT_FLOAT_EQ(flare.m_roll, static_cast<float>(d - 8));
        EXPECT_FLOAT_EQ(flare.m_speed, 4.2f);  // (37 % 45 + 5) / 10
        EXPECT_FLOAT_EQ(flare.m_speedAccel, 4.2f / 27.0f * -0.5f);
        EXPECT_FLOAT_EQ(flare.m_width, 12.0f);   // 37 % 15 + 5
        EXPECT_FLOAT_EQ(flare.m_height, 37.0f);  // 37 % 20 + 20
        // Width shrinks by exactly its own size over the 27 frames of life, while the height keeps
        // growing.
        EXPECT_FLOAT_EQ(flare.m_widthSpeed, -(12.0f / 27.0f));
        EXPECT_FLOAT_EQ(flare.m_heightSpeed, 1.5f);
        EXPECT_FLOAT_EQ(flare.m_heightAccel, 0.25f);
        // The radius is 37 % 5 = 2 around a centre at y -20. Flare 0 sits at (0, -22), flare 2 at
        // (2, -20) and flare 4 at (0, -18).
        EXPECT_NEAR(flare.m_relPos.x, SinDeg(d) * 2.0f, 1e-5f);  // A = 37 % 5
        EXPECT_NEAR(flare.m_relPos.y, -(CosDeg(d) * 2.0f) - 20.0f, 1e-5f);
        EXPECT_EQ(flare.m_red, 255);
        EXPECT_EQ(flare.m_green, 255);
        EXPECT_FLOAT_EQ(flare.m_alpha, 0.0f);
        // An eighth of the maximum per step brings the flare from invisible to full alpha in eight
        // steps.
        EXPECT_FLOAT_EQ(flare.m_alphaSpeed, flare.m_alphaMax * 0.125f);
        EXPECT_EQ(flare.m_layer[0].state, 0);
        EXPECT_EQ(HitIceTexture(flare), k % 2 == 0 ? "effect\\lens1.tga" : "effect\\lens2.tga");
    }
}

TEST_F(HitIceRoutinesTest, FlareStarFollowsTheOwnersScreenPointEveryCallAndTintsTheLargeFlare) {
    CMorEffect& effect = Launch(401);
    // The player moves after the launch, so a screen point taken only at launch would not match
    // the projection below.
    PlacePlayer(10.0f, -5.0f, 100.0f);
    // Later calls (effect 401 calls it at frames 20 to 60) only refresh the screen point.
    EXPECT_TRUE(LaunchFrames(effect, 20, 60, [&effect] { effect.HitEffect2(0); }).empty());
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(10.0f, -5.0f, 100.0f);
    EXPECT_NEAR(effect.m_screenPos.x, expected.x, 0.01f);
    EXPECT_NEAR(effect.m_screenPos.y, expected.y, 0.01f);

    // A fresh effect is needed because the flares come at frame 0 only; one direct call is then
    // enough. Argument 1 selects the blue tint, where 0 gave red and green of 255.
    CMorEffect& large = Launch(183);
    large.HitEffect2(1);
    ASSERT_EQ(large.GetPrimList().size(), 8u);
    for (const CEffectPrim* flare : large.GetPrimList()) {
        EXPECT_EQ(flare->m_red, 120);
        EXPECT_EQ(flare->m_green, 120);
        EXPECT_EQ(flare->m_blue, 255);
    }
}

// ---- Ground rings and sparks ----

TEST_F(HitIceRoutinesTest, HitThreeTwoRingsAndEightShrinkingSparksAroundTheFacing) {
    ScriptRandom({37});
    // The sprite is written before the routine runs so the sparks can pick it up; they are checked
    // by sprite, whereas the rings are checked by texture.
    WriteEffectSprite("particle1");
    HearWaves({"effect\\EF_hit3.wav"});
    CMorEffect& effect = Launch(2);
    m_world.GetPlayer()->m_rotation = 270.0f;  // facing 180 - 270 + 360 = 270
    EXPECT_EQ(SoundFrames(effect, 0, 30, [&effect] { effect.HitEffect3(); }), (std::vector<int32_t>{0}));
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 10u);
    struct Shape {
        float top, base, heightSpeed;
    };
    // The first ring starts with equal radii, a straight band; the second opens from 1.5 at the
    // base to 4.0 at the top and gains height at half the rate.
    const Shape shapes[] = {{1.5f, 1.5f, 0.5f}, {4.0f, 1.5f, 0.25f}};
    for (size_t i = 0; i < 2; ++i) {
        ExpectHitIceGroundRing(*prims[i], 270, 15, 10);
        EXPECT_FLOAT_EQ(prims[i]->m_topRadius, shapes[i].top);
        EXPECT_FLOAT_EQ(prims[i]->m_baseRadius, shapes[i].base);
        EXPECT_FLOAT_EQ(prims[i]->m_heightSpeed, shapes[i].heightSpeed);
        EXPECT_FLOAT_EQ(prims[i]->m_heightAccel, 0.2f);
        EXPECT_EQ(HitIceTexture(*prims[i]), "effect\\lens2.tga");
    }
    // Rings are launched before sparks, so indexes 0 and 1 are rings and the eight sparks start at
    // 2. Changing the launch order would break these indexes.
    for (size_t i = 2; i < prims.size(); ++i) {
        // yaw 37 % 80 + 270 - 40; speed (37 % 120 + 80) / 100
        ExpectHitIceSpark37(*prims[i], 5, 267, 1.17f);
        // The scale falls by 0.97 over 19 frames, so a spark shrinks to nothing just as its life
        // ends.
        EXPECT_FLOAT_EQ(prims[i]->m_scaleSpeed, -(0.97f / 19.0f));
        EXPECT_TRUE(HoldsEffectSprite(*prims[i], "particle1"));
    }
    EXPECT_EQ(effect.m_screenPos, C3dVector{});  // this one has no screen point
}

TEST_F(HitIceRoutinesTest, HitFourOneRingAndFiveSparks) {
    ScriptRandom({37});
    CMorEffect& effect = Launch(3);
    // The facing is 180 minus the rotation, with 360 added when that is negative: 180 - 90 = 90
    // needs no correction, unlike the 270 case above.
    m_world.GetPlayer()->m_rotation = 90.0f;  // facing 90
    EXPECT_EQ(LaunchFrames(effect, 0, 30, [&effect] { effect.HitEffect4(); }), (std::vector<int32_t>{0}));
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 6u);
    ExpectHitIceGroundRing(*prims[0], 90, 15, 10);
    EXPECT_FLOAT_EQ(prims[0]->m_topRadius, 4.0f);
    EXPECT_FLOAT_EQ(prims[0]->m_baseRadius, 0.5f);
    EXPECT_FLOAT_EQ(prims[0]->m_heightSpeed, 0.25f);
    EXPECT_FLOAT_EQ(prims[0]->m_heightAccel, 0.15f);
    EXPECT_EQ(HitIceTexture(*prims[0]), "effect\\lens2.tga");
    for (size_t i = 1; i < prims.size(); ++i) {
        ExpectHitIceSpark37(*prims[i], 5, 87, 0.97f);  // yaw 37 + 90 - 40; speed (37 % 90 + 60) / 100
        EXPECT_FLOAT_EQ(prims[i]->m_scaleSpeed, -(0.97f / 19.0f));
    }
}

TEST_F(HitIceRoutinesTest, BlueRingSparksDarkSparksAndTwoThatRise) {
    ScriptRandom({37});
    CMorEffect& effect = Launch(180);
    m_world.GetPlayer()->m_rotation = 0.0f;  // facing 180
    EXPECT_EQ(LaunchFrames(effect, 0, 10, [&effect] { effect.BlueRingSparks(); }), (std::vector<int32_t>{0}));
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 5u);
    ExpectHitIceGroundRing(*prims[0], 180, 10, 5);
    EXPECT_FLOAT_EQ(prims[0]->m_topRadius, 10.0f);
    EXPECT_FLOAT_EQ(prims[0]->m_baseRadius, 5.0f);
    EXPECT_FLOAT_EQ(prims[0]->m_height, 3.5f);
    EXPECT_EQ(HitIceTexture(*prims[0]), "effect\\ring_blue.tga");
    for (size_t i = 1; i < 5; ++i) {
        // After the ring, sparks 1 and 2 are the plain kind (prim 5, yaw 37 + 180 - 40 = 177).
        // Sparks 3 and 4 are prim 6 and point the opposite way, 177 + 180 = 357.
        const bool rising = i >= 3;
        ExpectHitIceSpark37(*prims[i], rising ? 6 : 5, rising ? 357 : 177, 0.97f);
        EXPECT_EQ(prims[i]->m_red, 20);
        EXPECT_EQ(prims[i]->m_green, 20);
        EXPECT_EQ(prims[i]->m_blue, 20);
    }
    for (size_t i = 3; i < 5; ++i) {
        // The rising sparks keep a pitch of -13 in their field and drift, but their matrix holds
        // the yaw alone.
        C3dMatrix yawOnly;
        yawOnly.MakeRotateY(DegToRad(357));
        ExpectHitIceMatrix(prims[i]->m_matrix, yawOnly);
        EXPECT_FLOAT_EQ(prims[i]->m_riseSpeed, -0.67f);  // (37 % 90 + 30) / -100
        // The acceleration has the opposite sign to the rise speed, and over 19 frames it adds up
        // to 1.34, twice the speed. The rise is thus slowed and then turned back.
        EXPECT_FLOAT_EQ(prims[i]->m_riseAccel, -(-0.67f / 19.0f * 2.0f));
    }
}

// ---- Crossed flares ----

struct HitIceCrossCase {
    int32_t effectId;
    // Pointer to member, so one test body can run either routine on whichever effect the row
    // launches.
    void (CMorEffect::*routine)();
    const char* wave;
    float width;
    float height;
    float heightSpeed;
};

TEST_F(HitIceRoutinesTest, CrossedFlaresOfHitsFiveAndSix) {
    // Every draw 37: roll 37 and 127; widths and heights by the table.
    const HitIceCrossCase cases[] = {
        {4, &CMorEffect::HitEffect5, "effect\\EF_hit5.wav", 22.0f, 37.0f, 2.5f},
        {5, &CMorEffect::HitEffect6, "effect\\EF_hit6.wav", 12.0f, 17.0f, 1.7f},
    };
    ScriptRandom({37});
    HearWaves({"effect\\EF_hit5.wav", "effect\\EF_hit6.wav"});
    for (const HitIceCrossCase& c : cases) {
        CMorEffect& effect = Launch(c.effectId);
        // The brackets around effect.*c.routine are required, because a call binds tighter than
        // the .* operator.
        EXPECT_EQ(SoundFrames(effect, 0, 20, [&effect, &c] { (effect.*c.routine)(); }),
                  (std::vector<int32_t>{0}));
        const std::vector<CEffectPrim*> flares = Prims(effect);
        ASSERT_EQ(flares.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const CEffectPrim& flare = *flares[i];
            EXPECT_EQ(flare.m_primId, 0);
            // The second flare is rolled 90 degrees further than the first, which makes the cross.
            EXPECT_FLOAT_EQ(flare.m_roll, i == 0 ? 37.0f : 127.0f);
            EXPECT_EQ(flare.m_lifeTime, 17);
            EXPECT_FLOAT_EQ(flare.m_relPos.y, -20.0f);
            EXPECT_FLOAT_EQ(flare.m_rollSpeed, -5.0f);
            // Dividing by -1.5 turns the sign, so the spin slows: about 0.196 per step, or 3.33 of
            // the 5 degrees over 17 frames.
            EXPECT_FLOAT_EQ(flare.m_rollAccel, -5.0f / 17.0f / -1.5f);
            // Integer division gives 17 / 2 = 8, so the fade starts at 9; a fractional half would
            // give 8.5.
            EXPECT_EQ(flare.m_fadeOutFrame, 9);  // 17 - 17 / 2
            EXPECT_EQ(HitIceTexture(flare), "effect\\lens2.tga");
            EXPECT_EQ(flare.m_layer[0].state, 0);
            EXPECT_FLOAT_EQ(flare.m_width, c.width);
            EXPECT_FLOAT_EQ(flare.m_height, c.height);
            EXPECT_FLOAT_EQ(flare.m_widthSpeed, -(c.width / 17.0f));
            EXPECT_FLOAT_EQ(flare.m_heightSpeed, c.heightSpeed);
            EXPECT_FLOAT_EQ(flare.m_heightAccel, 0.5f);
        }
    }
}

// ---- Ice arrows ----

TEST_F(HitIceRoutinesTest, IceArrowFiresOneArrowPerLevelEveryTenFramesFromFrameTwelve) {
    // Frame 12: sound 4 % 3 + 1 = 2; the arrow: x 3 % 10 + 25 = 28, z 7 % 10 + 15 = 22,
    // then o = 1 % 4 - 2 = -1 drawn before t = 2 % 4 - 2 = 0.
    ScriptRandom({4, 3, 7, 1, 2});
    HearWaves({"effect\\EF_IceArrow2.wav"});
    CMorEffect& effect = Launch(26);
    effect.m_level = 3;
    EXPECT_EQ(SoundFrames(effect, 0, 11, [&effect] { effect.IceArrow(); }), std::vector<int32_t>{});
    EXPECT_TRUE(effect.GetPrimList().empty());
    EXPECT_EQ(SoundFrames(effect, 12, 12, [&effect] { effect.IceArrow(); }), (std::vector<int32_t>{12}));
    // The routine multiplies the level by ten in place and uses it as the length of the firing
    // window. Level 3 becomes 30 frames from frame 12, which gives arrows at 12, 22 and 32 and
    // none at 42.
    EXPECT_EQ(effect.m_level, 30);
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    const CEffectPrim& arrow = *effect.GetPrimList().front();
    EXPECT_EQ(arrow.m_primId, 16);
    EXPECT_EQ(arrow.m_lifeTime, 70);
    EXPECT_EQ(arrow.m_flags, 20u);
    EXPECT_EQ(arrow.m_relPos, (C3dVector{28.0f, -60.0f, 22.0f}));
    // The arrow aims from its start (28, 22) at the target (t, o) = (0, -1), giving a heading of
    // about 309.4 degrees.
    const float heading = HitIceHeading(28.0f, 22.0f, 0.0f, -1.0f);
    // The same helper serves for elevation, with height in place of x and ground distance in place
    // of z: atan2(60, 35.6) is about 59.3 degrees.
    const float elevation = HitIceHeading(-60.0f, std::sqrt(28.0f * 28.0f + 22.0f * 22.0f), 0.0f, 0.0f);
    // Yaw is the negated heading, and the effect keeps the same yaw and pitch as the arrow.
    EXPECT_NEAR(arrow.m_yaw, -heading, 1e-3f);
    EXPECT_NEAR(effect.m_dirAngle, -heading, 1e-3f);
    EXPECT_NEAR(arrow.m_pitch, elevation, 1e-3f);
    EXPECT_NEAR(effect.m_pitchAngle, elevation, 1e-3f);
    // The fields keep fractions, but the matrix is built from whole degrees. The casts cut toward
    // zero, so 59.3 becomes 59 and -309.4 becomes -309.
    ExpectHitIceMatrix(arrow.m_matrix,
                       HitIceXThenY(static_cast<int32_t>(elevation), static_cast<int32_t>(-heading)));
    EXPECT_FLOAT_EQ(arrow.m_speed, -2.75f);
    EXPECT_FLOAT_EQ(arrow.m_width, 11.5f);
    EXPECT_FLOAT_EQ(arrow.m_height, 3.8f);
    EXPECT_EQ(arrow.m_fadeOutFrame, 50);
    EXPECT_EQ(HitIceTexture(arrow), "effect\\icearrow.tga");
    EXPECT_EQ(arrow.m_layer[0].state, 0);

    EXPECT_EQ(LaunchFrames(effect, 13, 80, [&effect] { effect.IceArrow(); }), (std::vector<int32_t>{22, 32}));
}

TEST_F(HitIceRoutinesTest, IceArrowWithLevelZeroOnlySoundsAndFollowsItsOwner) {
    // A draw of 0 picks the first wave, 0 % 3 + 1 = 1.
    ScriptRandom({0});
    HearWaves({"effect\\EF_IceArrow1.wav"});
    CMorEffect& effect = Launch(26);
    PlacePlayer(5.0f, 1.0f, -3.0f);
    EXPECT_EQ(SoundFrames(effect, 0, 60, [&effect] { effect.IceArrow(); }), (std::vector<int32_t>{12}));
    EXPECT_TRUE(effect.GetPrimList().empty());
    // Ten times zero is still zero, so the firing window is empty: the sound at frame 12 does not
    // depend on the level, but the arrows do.
    EXPECT_EQ(effect.m_level, 0);
    EXPECT_EQ(effect.m_pos, (C3dVector{5.0f, 1.0f, -3.0f}));
}

TEST_F(HitIceRoutinesTest, IceArrowAnswersEachHitWithOneRing) {
    CMorEffect& effect = Launch(26);
    effect.m_hitFlag = 1;
    // Starting at frame 40 passes over the arrow start at frame 12, so the list holds the ring
    // alone.
    EXPECT_EQ(LaunchFrames(effect, 40, 45, [&effect] { effect.IceArrow(); }), (std::vector<int32_t>{40}));
    // The routine clears the flag when it answers, which is why frames 41 to 45 launch nothing
    // more.
    EXPECT_EQ(effect.m_hitFlag, 0);
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    const CEffectPrim& ring = *effect.GetPrimList().front();
    EXPECT_EQ(ring.m_primId, 12);
    EXPECT_EQ(ring.m_lifeTime, 30);
    EXPECT_FLOAT_EQ(ring.m_pitch, 90.0f);
    EXPECT_FLOAT_EQ(ring.m_radiusSpeed, 1.2f);
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, 1.2f / 70.0f * -2.0f);
    EXPECT_FLOAT_EQ(ring.m_baseRadius, 10.0f);
    EXPECT_FLOAT_EQ(ring.m_alpha, 0.0f);
    // Full alpha is reached in ten steps and the fade starts at frame 20 of 30, leaving ten frames
    // at full strength.
    EXPECT_FLOAT_EQ(ring.m_alphaSpeed, ring.m_alphaMax / 10.0f);
    EXPECT_EQ(ring.m_fadeOutFrame, 20);
    EXPECT_EQ(HitIceTexture(ring), "effect\\ring_blue.tga");
    // Raising the flag again must bring a second ring at the very next frame run, so the answer is
    // not limited to once per effect.
    effect.m_hitFlag = 1;
    EXPECT_EQ(LaunchFrames(effect, 46, 50, [&effect] { effect.IceArrow(); }), (std::vector<int32_t>{46}));
}

// ---- Ice wall ----

TEST_F(HitIceRoutinesTest, IceWallThreeShardsThatLastUntilTheOwnerEndsThem) {
    ScriptRandom({37});
    HearWaves({"effect\\wizard_icewall.wav"});
    CMorEffect& effect = Launch(74);
    EXPECT_EQ(SoundFrames(effect, 0, 30, [&effect] { effect.IceWallShard(); }), (std::vector<int32_t>{0}));
    // The test sets no duration; the routine itself writes 9999, and the shards take the same
    // number as their life.
    EXPECT_EQ(effect.m_duration, 9999);
    const std::vector<CEffectPrim*> shards = Prims(effect);
    ASSERT_EQ(shards.size(), 3u);
    const int32_t across[] = {-2, 0, 2};
    for (size_t i = 0; i < 3; ++i) {
        const CEffectPrim& shard = *shards[i];
        EXPECT_EQ(shard.m_primId, 9);
        EXPECT_EQ(shard.m_lifeTime, 9999);
        EXPECT_NE(shard.m_flags & 1u, 0u);
        // The offsets -2, 0 and 2 are scaled by the cosine of 37, so z is about 1.60, 0 and -1.60.
        ExpectHitIceVector(shard.m_relPos,
                           C3dVector{0.0f, 30.0f, -(static_cast<float>(across[i]) * CosDeg(37))});
        EXPECT_FLOAT_EQ(shard.m_scale, 2.5f);
        EXPECT_FLOAT_EQ(shard.m_height, 33.7f);  // (37 + 300) / 10
        EXPECT_FLOAT_EQ(shard.m_yaw, 37.0f);
        // The modulo keeps the pitch between 87 and 92 degrees, so a shard is tilted only slightly
        // from 90.
        EXPECT_FLOAT_EQ(shard.m_pitch, 88.0f);  // 37 % 6 + 87
        EXPECT_EQ(shard.m_period, 20);
        EXPECT_FLOAT_EQ(shard.m_alpha, 200.0f);
        ExpectHitIceMatrix(shard.m_matrix, HitIceXThenY(88, 37));
        // Only the 3 by 3 rotation part has to agree between the two matrices; row 3 of the second
        // is not checked.
        for (int32_t row = 0; row < 3; ++row) {
            for (int32_t column = 0; column < 3; ++column)
                EXPECT_FLOAT_EQ(shard.m_matrix2.m[row][column], shard.m_matrix.m[row][column]);
        }
        EXPECT_FLOAT_EQ(shard.m_speed, 3.0f);
        // 3.0 / 0.15 = 20, so the speed is used up in 20 steps, the same number as the period.
        EXPECT_FLOAT_EQ(shard.m_speedAccel, -0.15f);
        EXPECT_EQ(shard.m_fadeOutFrame, 9989);
        EXPECT_EQ(HitIceTexture(shard), "effect\\ice.tga");
    }
}

// ---- Agility buffs ----

struct HitIceAgilityCase {
    int32_t effectId;
    void (CMorEffect::*routine)();
    const char* wave;
    const char* word;
    // Expected in layer 0 of both the word and the streaks, the one setting besides wave and word
    // texture in which the two buffs differ.
    uint8_t layerState;
};

TEST_F(HitIceRoutinesTest, AgilityBuffsRisingWordAndAStreakEveryEvenFrame) {
    const HitIceAgilityCase cases[] = {
        {37, &CMorEffect::IncAgility, "effect\\EF_IncAgility.wav", "effect\\agi_up.bmp", 99},
        {43, &CMorEffect::IncAgiDex, "effect\\EF_IncAgiDex.wav", "effect\\dex_agi_up.bmp", 0},
    };
    ScriptRandom({37});
    HearWaves({"effect\\EF_IncAgility.wav", "effect\\EF_IncAgiDex.wav"});
    for (const HitIceAgilityCase& c : cases) {
        CMorEffect& effect = Launch(c.effectId);
        // Has to be set before frame 0 runs, because the word takes its life of 90 and its fade
        // frame of 75 from it.
        effect.m_duration = 90;
        PlacePlayer(4.0f, 0.0f, 60.0f);
        EXPECT_EQ(SoundFrames(effect, 0, 0, [&effect, &c] { (effect.*c.routine)(); }),
                  (std::vector<int32_t>{0}));
        EXPECT_EQ(effect.m_pos, (C3dVector{4.0f, 0.0f, 60.0f}));
        const mapeffecttest::ScreenVertex screen = mapeffecttest::Projected(4.0f, 0.0f, 60.0f);
        EXPECT_NEAR(effect.m_screenPos.x, screen.x, 0.01f);
        EXPECT_NEAR(effect.m_screenPos.y, screen.y, 0.01f);
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 2u);

        const CEffectPrim& word = *prims[0];
        EXPECT_EQ(word.m_primId, 0);
        EXPECT_EQ(word.m_lifeTime, 90);
        EXPECT_FLOAT_EQ(word.m_yaw, 0.0f);
        EXPECT_FLOAT_EQ(word.m_speed, 1.5f);
        // This is -0.02 per step, so the speed of 1.5 reaches zero after 75 steps, the frame at
        // which the word starts to fade.
        EXPECT_FLOAT_EQ(word.m_speedAccel, 1.5f / 90.0f * -1.2f);
        EXPECT_FLOAT_EQ(word.m_width, 40.0f);
        EXPECT_FLOAT_EQ(word.m_height, 20.0f);
        EXPECT_FLOAT_EQ(word.m_alpha, 0.0f);
        EXPECT_FLOAT_EQ(word.m_alphaMax, 200.0f);
        EXPECT_FLOAT_EQ(word.m_alphaSpeed, 200.0f / 15.0f);
        EXPECT_EQ(word.m_fadeOutFrame, 75);
        EXPECT_EQ(HitIceTexture(word), c.word);
        EXPECT_EQ(word.m_layer[0].state, c.layerState);

        const CEffectPrim& streak = *prims[1];
        EXPECT_EQ(streak.m_primId, 16);
        EXPECT_EQ(streak.m_lifeTime, 50);
        C3dMatrix turn;
        turn.MakeRotateY(DegToRad(37));
        // The random angle of 37 only places the streak on a circle of radius 4 around the owner;
        // its matrix is the plain 90 degree turn about X.
        ExpectHitIceVector(streak.m_relPos, turn.TransformPoint(C3dVector{0.0f, 0.0f, 4.0f}));  // 37 % 7 + 2
        C3dMatrix upright;
        upright.MakeRotateX(DegToRad(90));
        ExpectHitIceMatrix(streak.m_matrix, upright);
        EXPECT_FLOAT_EQ(streak.m_speed, 0.57f);  // (37 % 50 + 20) / 100
        EXPECT_FLOAT_EQ(streak.m_width, 6.7f);   // (37 % 60 + 30) / 10
        EXPECT_FLOAT_EQ(streak.m_height, 0.18f);
        EXPECT_FLOAT_EQ(streak.m_alpha, 0.0f);
        EXPECT_FLOAT_EQ(streak.m_alphaMax, 200.0f);
        // Twenty steps of 10 reach the maximum of 200, and the fade takes the last 20 of the 50
        // frames.
        EXPECT_FLOAT_EQ(streak.m_alphaSpeed, 10.0f);
        EXPECT_EQ(streak.m_fadeOutFrame, 30);
        EXPECT_EQ(HitIceTexture(streak), "effect\\ac_center2.tga");
        EXPECT_EQ(streak.m_layer[0].state, c.layerState);

        EXPECT_EQ(SoundFrames(effect, 1, 12, [&effect, &c] { (effect.*c.routine)(); }),
                  std::vector<int32_t>{});
        // Odd frames add nothing, and the word is not launched again: two prims from frame 0 plus
        // six streaks make eight.
        EXPECT_EQ(effect.GetPrimList().size(), 2u + 6u);  // streaks at 2, 4, ..., 12
    }
}

// ---- Impositio ----

TEST_F(HitIceRoutinesTest, ImpositioSoundsAtFrameSixtyAndAnswersTheClipStep) {
    HearWaves({"effect\\priest_impositio.wav"});
    CMorEffect& effect = Launch(84);
    bool answer = true;
    // Impositio is called on the left of &&, so it runs on every frame even after answer has
    // turned false. Once false, answer stays false, so a single false return anywhere in the run
    // is remembered.
    EXPECT_EQ(SoundFrames(effect, 0, 100, [&effect, &answer] { answer = effect.Impositio() && answer; }),
              (std::vector<int32_t>{60}));
    EXPECT_FALSE(answer);  // no clip: the clip step reports the end
}

}  // namespace
