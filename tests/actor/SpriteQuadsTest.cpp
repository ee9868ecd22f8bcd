#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "3dlib/C3dMath.h"
#include "actor/CRenderObject.h"
#include "actor/SpriteQuads.h"

namespace {

constexpr float kTolerance = 1e-4f;

class SpriteQuadEffectTest : public ::testing::Test {
protected:
    void SetUp() override { InitDegreeTables(); }
};

TEST_F(SpriteQuadEffectTest, HopLiftsUpToThirtyPercentAndSettles) {
    struct Case {
        int32_t step;
        float lift;
    };
    const Case cases[] = {{0, 0.0f},  {6, 0.15f}, {18, 0.3f}, {19, 0.3f}, {20, 0.3f},
                          {21, 0.2f}, {23, 0.0f}, {24, 0.0f}, {500, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(HopLift(c.step), c.lift, kTolerance) << c.step;
}

TEST_F(SpriteQuadEffectTest, SquashFlattensThenShakes) {
    struct Case {
        int32_t step;
        int32_t random;
        float factor;
    };
    const Case cases[] = {{0, 0, 1.0f},    {1, 0, 0.8f},   {3, 5, 0.4f}, {4, 5, 0.35f},
                          {33, 13, 0.39f}, {10, -7, 0.4f}, {34, 5, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(SquashFactor(c.step, c.random), c.factor, kTolerance) << c.step;
}

TEST_F(SpriteQuadEffectTest, SpinMakesOneTurnOverThirtySixSteps) {
    struct Case {
        int32_t step;
        float angle;
    };
    const Case cases[] = {{0, 0.0f}, {18, 180.0f}, {12, 90.0f}, {36, 0.0f}, {37, 0.0f}, {200, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(SpinAngle(c.step), c.angle, kTolerance) << c.step;
}

TEST_F(SpriteQuadEffectTest, FlashRisesHoldsAndFades) {
    struct Case {
        int32_t step;
        std::optional<uint8_t> alpha;
    };
    const Case cases[] = {{0, 0},   {3, 150}, {5, 250}, {6, 255},           {8, 255},
                          {9, 175}, {10, 95}, {11, 15}, {12, std::nullopt}, {-1, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(FlashAlpha(c.step), c.alpha) << c.step;
}

TEST_F(SpriteQuadEffectTest, TintRisesHoldsFadesAndStopsAfterFifty) {
    struct Case {
        int32_t level;
        std::optional<uint8_t> alpha;
    };
    const Case cases[] = {{0, 0}, {10, 150}, {11, 160}, {20, 160}, {21, 150}, {50, 5}, {51, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(TintAlpha(c.level), c.alpha) << c.level;
}

TEST_F(SpriteQuadEffectTest, HaloAlphaIsClampedToTwoHundred) {
    struct Case {
        int32_t step;
        int32_t k;
        uint8_t alpha;
    };
    const Case cases[] = {{0, 10, 0},    {0, 1, 0},     {100, 1, 45}, {130, 10, 30},
                          {131, 1, 104}, {131, 10, 14}, {400, 1, 0},  {300, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(HaloAlpha(c.step, c.k), c.alpha) << c.step << " " << c.k;
}

TEST_F(SpriteQuadEffectTest, RingsGrowAndWrapBelowTwenty) {
    EXPECT_NEAR(RingGrowth(0, 5), 5.0f, kTolerance);
    EXPECT_NEAR(RingGrowth(0, 20), 0.0f, kTolerance);
    EXPECT_NEAR(RingGrowth(100, 5), 15.0f, kTolerance);
    EXPECT_NEAR(RingGrowth(100, 10), 0.0f, kTolerance);
    EXPECT_NEAR(RingGrowth(199, 20), 19.9f, kTolerance);
}

TEST_F(SpriteQuadEffectTest, EffectUnitScalesWithTheCameraDistance) {
    EXPECT_FLOAT_EQ(EffectUnit(400.0f), 1.0f);
    EXPECT_FLOAT_EQ(EffectUnit(200.0f), 2.0f);
    EXPECT_FLOAT_EQ(EffectUnit(0.0f), 0.0f);
}

TEST_F(SpriteQuadEffectTest, UnionCoversMirroredQuads) {
    float rect[4] = {100.0f, 100.0f, 0.0f, 0.0f};
    ScreenQuad mirrored;
    mirrored.left = 60.0f;
    mirrored.right = 20.0f;
    mirrored.top = 30.0f;
    mirrored.bottom = 80.0f;
    UnionDrawRect(rect, mirrored);
    EXPECT_EQ(rect[0], 20.0f);
    EXPECT_EQ(rect[1], 30.0f);
    EXPECT_EQ(rect[2], 60.0f);
    EXPECT_EQ(rect[3], 80.0f);
    ScreenQuad inside;
    inside.left = 30.0f;
    inside.right = 40.0f;
    inside.top = 40.0f;
    inside.bottom = 50.0f;
    UnionDrawRect(rect, inside);
    EXPECT_EQ(rect[0], 20.0f);
    EXPECT_EQ(rect[2], 60.0f);
    EXPECT_EQ(rect[3], 80.0f);
}

TEST_F(SpriteQuadEffectTest, PulsesScaleOnlyWhileTheirFlagIsOn) {
    struct Case {
        uint32_t flags;
        uint8_t shrink;
        uint8_t grow;
        float value;
    };
    const Case cases[] = {
        {0, 0, 0, 10.0f},
        {CRenderObject::kDrawShrinkPulse, 0, 0, 10.0f},
        {CRenderObject::kDrawShrinkPulse, 45, 0, 5.0f},
        {CRenderObject::kDrawShrinkPulse, 15, 0, 8.75f},
        {CRenderObject::kDrawGrowPulse, 0, 15, 11.25f},
        {CRenderObject::kDrawGrowPulse, 0, 0, 10.0f},
        {CRenderObject::kDrawGrowPulse, 0, 45, 15.0f},
        {CRenderObject::kDrawShrinkPulse | CRenderObject::kDrawGrowPulse, 45, 45, 7.5f},
    };
    for (const Case& c : cases) {
        CRenderObject object;
        object.m_drawFlags = c.flags;
        object.m_shrinkPulse = c.shrink;
        object.m_growPulse = c.grow;
        float value = 10.0f;
        ApplyPulseScale(object, value);
        EXPECT_NEAR(value, c.value, 1e-3f) << c.flags << " " << int{c.shrink} << " " << int{c.grow};
    }
}

TEST_F(SpriteQuadEffectTest, SpinOffsetCirclesByModeRadius) {
    struct Case {
        uint32_t flags;
        int32_t mode;
        int16_t step;
        float x;
        float y;
    };
    // Step 12 turns by 90 degrees, step 18 by 180; the circle is read at whole
    // degrees, so a turn may come out one degree short.
    const Case cases[] = {
        {0, 1, 12, 1.0f, 2.0f},
        {CRenderObject::kDrawSpin, 0, 12, 1.0f, 2.0f},
        {CRenderObject::kDrawSpin, 1, 12, 41.0f, 42.0f},
        {CRenderObject::kDrawSpin, 1, 18, 1.0f, 82.0f},
        {CRenderObject::kDrawSpin, 2, 12, 11.0f, 12.0f},
        {CRenderObject::kDrawSpin, 3, 0, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        CRenderObject object;
        object.m_drawFlags = c.flags;
        object.m_effectStep = c.step;
        float x = 1.0f;
        float y = 2.0f;
        float outX = -1.0f;
        float outY = -1.0f;
        SpinOffset(object, c.mode, x, y, outX, outY);
        EXPECT_NEAR(x, c.x, 0.75f) << c.mode << " " << c.step;
        EXPECT_NEAR(y, c.y, 0.75f) << c.mode << " " << c.step;
        const bool moved = c.flags != 0 && c.mode > 0;
        EXPECT_EQ(outX, moved ? x : -1.0f);
        EXPECT_EQ(outY, moved ? y : -1.0f);
    }
}

TEST_F(SpriteQuadEffectTest, BobRisesOnTheBeatForFloatingStatesAndFallsOtherwise) {
    struct Case {
        int32_t state;
        uint32_t flags;
        int16_t angle;  // before the call
        uint8_t height;
        uint8_t heightAfter;
    };
    const Case cases[] = {
        {0, 0, 28, 0, 1},                          // 30: on the beat, toward 20
        {1, 0, 30, 0, 0},                          // 32: off the beat
        {0, 0, 58, 20, 20},                        // already at 20
        {6, 0, 88, 20, 21},                        // toward 100
        {6, 0, 88, 100, 100}, {2, 0, 88, 30, 29},  // falls every call
        {2, 0, 10, 0, 0},     {2, CRenderObject::kDrawRedTint, 58, 25, 24},
        {0, 0, 358, 0, 1},  // wraps to 0, a beat
    };
    for (const Case& c : cases) {
        CRenderObject object;
        object.m_state = c.state;
        object.m_drawFlags = c.flags;
        object.m_bobAngle = c.angle;
        object.m_bobHeight = c.height;
        BobOffset(object, 1.0f);
        EXPECT_EQ(object.m_bobHeight, c.heightAfter) << c.state << " " << c.angle;
        EXPECT_EQ(object.m_bobAngle, (c.angle + 2) % 360);
    }
}

TEST_F(SpriteQuadEffectTest, BobOffsetIsTheUnitTimesTheWholeHeightAndNeverNegative) {
    CRenderObject object;
    object.m_state = 2;
    object.m_bobAngle = 88;   // 90: sine 1
    object.m_bobHeight = 11;  // falls to 10
    EXPECT_EQ(BobOffset(object, 2.0f), 28);
    object.m_bobAngle = 268;  // 270: sine -1
    object.m_bobHeight = 0;
    EXPECT_EQ(BobOffset(object, 2.0f), 0);
}

}  // namespace
