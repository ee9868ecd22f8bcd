#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/FacingLayerPrims.h"

namespace {

using FacingProjectilePrimsTest = primtest::PrimTest;

// The owner effect stands at the origin. Projectiles start at this point
// and aim at a target straight along +x from it (heading 0).
const C3dVector kFacingProjectileStart{0.0f, 0.0f, 100.0f};
const C3dVector kFacingProjectileTarget{100.0f, 0.0f, 100.0f};

double FacingProjectileCos(double degrees) { return std::cos(degrees * 3.14159265358979 / 180.0); }
double FacingProjectileSin(double degrees) { return std::sin(degrees * 3.14159265358979 / 180.0); }

// ---- Id 42: returning bolt ----

// A bolt in layer 0 (after-image layers 1 to 3 on) flying at speed 1 toward the target.
CEffectPrim* MakeFacingProjectileBolt(CEffectPrim* prim, uint8_t scheme, float distance) {
    for (PrimLayer& layer : prim->m_layer) layer.state = 1;
    PrimLayer& bolt = prim->m_layer[0];
    bolt.bytes[2] = scheme;
    bolt.alpha = 200;
    bolt.size = distance;
    bolt.values[1] = 1.0f;
    bolt.point[0] = kFacingProjectileStart;
    return prim;
}

TEST_F(FacingProjectilePrimsTest, BoltOfSchemeOneShedsEveryFrame) {
    CEffectPrim* prim = MakeFacingProjectileBolt(MakePrim(42, kFacingProjectileTarget), 1, 1000.0f);
    prim->m_layer[0].alpha = 100;
    ASSERT_TRUE(Process(*prim, 6));
    // Heading 0: one unit along x per frame; the copies are one, two and three frames behind.
    EXPECT_FLOAT_EQ(prim->m_layer[0].point[0].x, 6.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 5.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[2].point[0].x, 4.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[3].point[0].x, 3.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[0].point[0].z, 100.0f);
    // Spin -15 per frame from 0; the copy of frame 6 was taken before the turn.
    EXPECT_EQ(prim->m_layer[0].spin, 270);
    EXPECT_EQ(prim->m_layer[1].spin, 285);
    // Fades in by 25 while the counter is at most 10, limited to 255.
    EXPECT_EQ(prim->m_layer[0].alpha, 250);
    EXPECT_EQ(prim->m_layer[1].alpha, 100);  // 250 - 150: taken after this frame's fade-in
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_layer[0].alpha, 255);
}

TEST_F(FacingProjectilePrimsTest, BoltOfOtherSchemesShedsEveryThirdFrame) {
    CEffectPrim* prim = MakeFacingProjectileBolt(MakePrim(42, kFacingProjectileTarget), 3, 1000.0f);
    ASSERT_TRUE(Process(*prim, 11));
    // Copies taken at frames 3, 6 and 9: three, six and nine frames behind.
    EXPECT_FLOAT_EQ(prim->m_layer[0].point[0].x, 11.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 8.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[2].point[0].x, 5.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[3].point[0].x, 2.0f);
    // 150 less for the first copy, 25 less for each one after it.
    EXPECT_EQ(prim->m_layer[0].alpha, 200);
    EXPECT_EQ(prim->m_layer[1].alpha, 50);
    EXPECT_EQ(prim->m_layer[2].alpha, 25);
    EXPECT_EQ(prim->m_layer[3].alpha, 0);
}

TEST_F(FacingProjectilePrimsTest, BoltTurnsHomeAfterFlyingItsDistance) {
    CEffectPrim* prim = MakeFacingProjectileBolt(MakePrim(42, kFacingProjectileTarget), 3, 5.0f);
    PrimLayer& bolt = prim->m_layer[0];
    bolt.values[2] = -2.0f;
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_EQ(bolt.bytes[1], 0);
    EXPECT_FLOAT_EQ(bolt.point[0].y, -10.0f);
    ASSERT_TRUE(Process(*prim));  // 6 x 1 > 5: turning home, still rising this frame
    EXPECT_EQ(bolt.bytes[1], 1);
    EXPECT_FLOAT_EQ(bolt.point[0].y, -12.0f);
    EXPECT_FLOAT_EQ(bolt.values[1], 1.0f);
    EXPECT_EQ(bolt.angle, 0);
    ASSERT_TRUE(Process(*prim));  // turning: no vertical motion, 5 degrees more
    EXPECT_FLOAT_EQ(bolt.point[0].y, -12.0f);
    EXPECT_EQ(bolt.angle, 5);
    EXPECT_NEAR(bolt.point[0].x, 6.0f + FacingProjectileCos(5.0), 1e-4);
    EXPECT_NEAR(bolt.point[0].z, 100.0f + FacingProjectileSin(5.0), 1e-4);
}

TEST_F(FacingProjectilePrimsTest, FastBoltSwervesTriplesItsSpeedAndFades) {
    struct Row {
        int directionRandom;
        int16_t angle;
    };
    // rand() % 45 = 20; a further odd rand() turns left (up), an even one right.
    for (const Row& row : {Row{1, 20}, Row{2, 340}}) {
        SCOPED_TRACE(testing::Message() << "direction rand " << row.directionRandom);
        ScriptRandom({65, row.directionRandom});
        CEffectPrim* prim = MakeFacingProjectileBolt(MakePrim(42, kFacingProjectileTarget), 1, 5.0f);
        PrimLayer& bolt = prim->m_layer[0];
        bolt.values[2] = -2.0f;
        ASSERT_TRUE(Process(*prim, 6));
        EXPECT_EQ(bolt.bytes[1], 2);
        EXPECT_EQ(bolt.angle, row.angle);
        EXPECT_FLOAT_EQ(bolt.values[1], 3.0f);
        EXPECT_FLOAT_EQ(bolt.point[0].y, -12.0f);
        EXPECT_NEAR(bolt.point[0].x, 5.0f + 3.0f * FacingProjectileCos(row.angle), 1e-4);
        EXPECT_EQ(bolt.alpha, 255);
        ASSERT_TRUE(Process(*prim));  // fading: alpha - 12 and back down by the vertical speed
        EXPECT_EQ(bolt.alpha, 243);
        EXPECT_FLOAT_EQ(bolt.point[0].y, -10.0f);
    }
}

TEST_F(FacingProjectilePrimsTest, TurningBoltAlwaysTurnsUpUntilWithin4DegreesOfHome) {
    struct Row {
        int16_t angle;
        int32_t framesStillTurning;
    };
    // From the start point the owner (at the origin) lies at heading 269.
    for (const Row& row : {Row{259, 2}, Row{264, 1}, Row{265, 0}, Row{273, 0}, Row{274, 71}, Row{279, 70}}) {
        SCOPED_TRACE(testing::Message() << "angle " << row.angle);
        CEffectPrim* prim = MakeFacingProjectileBolt(MakePrim(42, kFacingProjectileTarget), 3, 5.0f);
        PrimLayer& bolt = prim->m_layer[0];
        bolt.frame = 5;  // past the aiming frame
        bolt.bytes[1] = 1;
        bolt.values[1] = 0.0f;
        bolt.angle = row.angle;
        if (row.framesStillTurning > 0) {
            ASSERT_TRUE(Process(*prim, row.framesStillTurning));
            EXPECT_EQ(bolt.bytes[1], 1);
            EXPECT_EQ(bolt.angle, (row.angle + 5 * row.framesStillTurning) % 360);
        }
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(bolt.bytes[1], 2);
    }
}

TEST_F(FacingProjectilePrimsTest, FadingBoltKeepsFlying) {
    CEffectPrim* prim = MakeFacingProjectileBolt(MakePrim(42, kFacingProjectileTarget), 3, 5.0f);
    PrimLayer& bolt = prim->m_layer[0];
    bolt.bytes[1] = 2;
    bolt.alpha = 20;
    bolt.values[2] = 1.5f;
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(bolt.alpha, 0);
    EXPECT_FLOAT_EQ(bolt.point[0].y, -3.0f);
    EXPECT_FLOAT_EQ(bolt.point[0].x, 2.0f);
    EXPECT_EQ(bolt.state, 1);
}

// ---- Id 45: burst sparks ----

TEST_F(FacingProjectilePrimsTest, SparksHeadForTheTargetWithin30Degrees) {
    struct Row {
        int random;
        int16_t angle;
    };
    for (const Row& row : {Row{40, 10}, Row{5, 335}, Row{59, 29}, Row{30, 0}}) {
        SCOPED_TRACE(testing::Message() << "rand " << row.random);
        ScriptRandom({row.random});
        // The target lies along +x from the owner effect at the origin.
        CEffectPrim* prim = MakePrim(45, C3dVector{100.0f, 0.0f, 0.0f});
        PrimLayer& spark = prim->m_layer[2];
        spark.state = 1;
        spark.values[1] = 2.0f;
        spark.values[2] = -1.0f;
        spark.point[0] = C3dVector{0.0f, 0.0f, 50.0f};
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(spark.angle, row.angle);
        EXPECT_EQ(spark.alpha, 0);  // no fade-in on the first frame
        EXPECT_EQ(spark.spin, 355);
        EXPECT_NEAR(spark.point[0].x, 2.0 * FacingProjectileCos(row.angle), 1e-4);
        EXPECT_FLOAT_EQ(spark.point[0].y, -1.0f);
        EXPECT_NEAR(spark.point[0].z, 50.0 + 2.0 * FacingProjectileSin(row.angle), 1e-4);
    }
}

TEST_F(FacingProjectilePrimsTest, SparksFadeInFromTheSecondFrameAndOutFromTheEleventh) {
    ScriptRandom({30});
    CEffectPrim* prim = MakePrim(45, C3dVector{100.0f, 0.0f, 0.0f});
    PrimLayer& spark = prim->m_layer[0];
    spark.state = 1;
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_EQ(spark.alpha, 135);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(spark.alpha, 132);
    EXPECT_EQ(spark.state, 1);
}

TEST_F(FacingProjectilePrimsTest, SparkSwitchesOffWhenItsAlphaWouldGoNegative) {
    CEffectPrim* prim = MakePrim(45, C3dVector{100.0f, 0.0f, 0.0f});
    PrimLayer& spark = prim->m_layer[0];
    spark.state = 1;
    spark.frame = 20;
    spark.alpha = 3;
    spark.values[1] = 1.0f;
    spark.angle = 0;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(spark.alpha, 0);
    EXPECT_EQ(spark.state, 1);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(spark.alpha, 0);
    EXPECT_EQ(spark.state, 0);
    const float x = spark.point[0].x;
    ASSERT_TRUE(Process(*prim));  // switched off: no longer moves
    EXPECT_EQ(spark.point[0].x, x);
    EXPECT_FLOAT_EQ(x, 2.0f);
}

// ---- Id 53: lobbed shot ----

// A shot in layer 0 (after-image layers 1 to 3 on) with flight time 20 and speed 1.
CEffectPrim* MakeFacingProjectileShot(CEffectPrim* prim, uint8_t scheme) {
    for (PrimLayer& layer : prim->m_layer) layer.state = 1;
    PrimLayer& shot = prim->m_layer[0];
    shot.bytes[1] = 20;
    shot.bytes[2] = scheme;
    shot.alpha = 200;
    shot.values[1] = 1.0f;
    shot.point[0] = kFacingProjectileStart;
    return prim;
}

TEST_F(FacingProjectilePrimsTest, ShotRisesOnAHalfSineLandsAndThenOnlyFades) {
    CEffectPrim* prim = MakeFacingProjectileShot(MakePrim(53, kFacingProjectileTarget), 0);
    PrimLayer& shot = prim->m_layer[0];
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_FLOAT_EQ(shot.point[0].x, 10.0f);
    EXPECT_NEAR(shot.point[0].y, -10.0f, 1e-4f);  // 10 above the baseline at half time
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_FLOAT_EQ(shot.point[0].x, 20.0f);
    EXPECT_NEAR(shot.point[0].y, 0.0f, 1e-4f);  // back on it at the flight time
    ASSERT_TRUE(Process(*prim));                // t = 1.05: still moving
    EXPECT_FLOAT_EQ(shot.point[0].x, 21.0f);
    EXPECT_EQ(shot.alpha, 200);
    ASSERT_TRUE(Process(*prim, 2));  // t above 1.05: stopped, fading by 20
    EXPECT_FLOAT_EQ(shot.point[0].x, 21.0f);
    EXPECT_NEAR(shot.point[0].y, 0.0f, 1e-4f);
    EXPECT_EQ(shot.alpha, 160);
}

TEST_F(FacingProjectilePrimsTest, ShotArcHeightAndSpinFollowTheScheme) {
    struct Row {
        uint8_t scheme;
        float height;
        int16_t spinStep;
    };
    for (const Row& row : {Row{0, 10.0f, 10}, Row{15, 1.0f, 45}, Row{7, 30.0f, 10}}) {
        SCOPED_TRACE(testing::Message() << "scheme " << int{row.scheme});
        CEffectPrim* prim = MakeFacingProjectileShot(MakePrim(53, kFacingProjectileTarget), row.scheme);
        PrimLayer& shot = prim->m_layer[0];
        shot.values[2] = -0.5f;  // the baseline rises half a unit per frame
        ASSERT_TRUE(Process(*prim, 10));
        EXPECT_NEAR(shot.point[2].y, -5.0f, 1e-5f);
        EXPECT_NEAR(shot.point[0].y, -5.0f - row.height, 1e-4f);
        EXPECT_EQ(shot.spin, (10 * row.spinStep) % 360);
    }
}

TEST_F(FacingProjectilePrimsTest, ShotShedsOnOddFrames) {
    CEffectPrim* prim = MakeFacingProjectileShot(MakePrim(53, kFacingProjectileTarget), 0);
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 2.0f);
    EXPECT_EQ(prim->m_layer[1].alpha, 50);
    ASSERT_TRUE(Process(*prim));  // frame 4: no copy
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 2.0f);
    ASSERT_TRUE(Process(*prim));  // frame 5
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[0].x, 4.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[2].point[0].x, 2.0f);
    EXPECT_EQ(prim->m_layer[2].alpha, 25);
}

TEST_F(FacingProjectilePrimsTest, ShotWithoutAFlightTimeOnlyFades) {
    CEffectPrim* prim = MakeFacingProjectileShot(MakePrim(53, kFacingProjectileTarget), 0);
    PrimLayer& shot = prim->m_layer[0];
    shot.bytes[1] = 0;
    shot.values[2] = -1.0f;
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(shot.alpha, 140);
    EXPECT_EQ(shot.point[0], kFacingProjectileStart);
    EXPECT_EQ(shot.point[2].y, 0.0f);
}

TEST_F(FacingProjectilePrimsTest, ShotIsDrawnAsFacingSquaresWithItsAfterImages) {
    CEffectPrim* prim = MakeFacingProjectileShot(MakePrim(53, kFacingProjectileTarget), 1);
    for (PrimLayer& layer : prim->m_layer) layer.fvalue = 2.0f;
    ASSERT_TRUE(Process(*prim, 3));
    // The shot and its one copy so far (layers 2 and 3 hold copies of nothing, alpha 0).
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0xC89696FAu);  // alpha 200, scheme 1
    EXPECT_EQ(faces[2].vertices[0].diffuse, 0x329696FAu);  // the copy: 50
}

}  // namespace

namespace {

// Script values no script should give (negative or huge flight times,
// speeds and distances that are not numbers): no crash, no read outside
// the degree tables.
TEST_F(FacingProjectilePrimsTest, OutOfRangeScriptValuesAreSurvived) {
    const float nan = std::nanf("");
    for (int32_t primId : {42, 45, 53}) {
        for (uint8_t flightOrPhase : {uint8_t{1}, uint8_t{2}, uint8_t{128}, uint8_t{255}}) {
            SCOPED_TRACE(testing::Message() << "primitive " << primId << " byte " << int{flightOrPhase});
            CEffectPrim* prim = MakePrim(primId, C3dVector{nan, 0.0f, 3.0e38f});
            prim->m_lifeTime = 300;
            for (PrimLayer& layer : prim->m_layer) {
                layer.state = 1;
                layer.alpha = 32767;
                layer.spin = -32768;
                layer.angle = -32768;
                layer.frame = 1000000;
                layer.size = nan;
                layer.fvalue = 5.0f;
                layer.values[1] = 3.0e38f;
                layer.values[2] = nan;
                layer.bytes[1] = flightOrPhase;
                layer.bytes[2] = 1;
                layer.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
            }
            for (int32_t frame = 0; frame < 200; ++frame) {
                ASSERT_TRUE(prim->OnProcess());
                EXPECT_LE(RenderFaces(*prim).size(), 8u);
            }
        }
    }
}

}  // namespace
