/*
 * Pins the motion, fading and drawing of the layers of primitive ids 59, 60, 63, 65, 67, 80, 88
 * and 110. A test presets the layer fields that act as parameters, runs Process for a set number
 * of frames, and checks the fields the step has changed; drawing tests hand the result to
 * RenderFaces. The same field serves different purposes by id: viewAngle is a fade frame for the
 * growing rings but a mode for the pulse rings. Where a step draws random numbers, ScriptRandom
 * must be called before Process, and the order in which the numbers are used is part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

// The owner effect stands at the origin and outlasts every primitive.
class LayerMotionPrimsTest : public primtest::PrimTest {
protected:
    // The base setup runs first and the duration is then raised on its owner effect, so that long
    // runs are not cut short by the owner ending.
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_duration = 100000;
    }
};

// Sine of an angle in degrees, worked out in double so that expected heights and drifts come from
// the formula and not from the primitive.
double LayerMotionSin(double degrees) { return std::sin(degrees * 3.14159265358979 / 180.0); }

// ---- Id 59: shot sparks ----

TEST_F(LayerMotionPrimsTest, SparkTakesARandomHeadingThenRisesAlongIt) {
    ScriptRandom({450});  // 450 % 360 = 90: along +z
    CEffectPrim* prim = MakePrim(59);
    PrimLayer& spark = prim->m_layer[0];
    spark.state = 1;
    // values[1] is the distance moved along the heading each frame and values[2] the rise. As
    // negative y is up, a rise of 0.5 takes y from 0 to -0.5.
    spark.values[1] = 2.0f;
    spark.values[2] = 0.5f;
    spark.point[0] = C3dVector{0.0f, 0.0f, 50.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(spark.angle, 90);
    EXPECT_EQ(spark.spin, 355);
    EXPECT_EQ(spark.alpha, 0);  // no fade-in on the first frame
    EXPECT_FLOAT_EQ(spark.point[0].y, -0.5f);
    EXPECT_NEAR(spark.point[0].z, 52.0f, 1e-4);
    EXPECT_NEAR(spark.point[0].x, 0.0f, 1e-4);
    // Ten frames in all: z is 50 + 10 x 2 = 70 and y is -10 x 0.5 = -5, so the heading drawn on
    // the first frame is kept.
    ASSERT_TRUE(Process(*prim, 9));
    EXPECT_EQ(spark.alpha, 135);  // + 15 on frames 2 to 10
    EXPECT_FLOAT_EQ(spark.point[0].y, -5.0f);
    EXPECT_NEAR(spark.point[0].z, 70.0f, 1e-3);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(spark.alpha, 132);  // - 3 from frame 11
}

TEST_F(LayerMotionPrimsTest, EachSparkLayerFlashesItsSecondTextureOnTwoFramesBeforeItsLimit) {
    struct Row {
        size_t layer;
        int32_t firstFlash;
    };
    // Limit frames 36, 29, 22 and 15: the flash shows on the limit and the frame before it.
    for (const Row& row : {Row{0, 35}, Row{1, 28}, Row{2, 21}, Row{3, 14}}) {
        SCOPED_TRACE(testing::Message() << "layer " << row.layer);
        CEffectPrim* prim = MakePrim(59);
        PrimLayer& spark = prim->m_layer[row.layer];
        spark.state = 1;
        // Byte 1 allows the flash, and byte 0 is the index of the texture in use.
        spark.bytes[1] = 1;
        std::vector<int32_t> flashFrames;
        // Forty frames go past the latest limit of 36, so the list also shows that the texture
        // returns to 0 after the flash. The spark stays on throughout: its alpha peaks at 135 and
        // still has 45 left at frame 40.
        for (int32_t frame = 1; frame <= 40; ++frame) {
            ASSERT_TRUE(Process(*prim));
            if (spark.bytes[0] == 1) flashFrames.push_back(frame);
        }
        EXPECT_EQ(flashFrames, (std::vector<int32_t>{row.firstFlash, row.firstFlash + 1}));
    }
}

TEST_F(LayerMotionPrimsTest, SparkWithoutTheFlashKeepsItsTexture) {
    CEffectPrim* prim = MakePrim(59);
    PrimLayer& spark = prim->m_layer[1];
    spark.state = 1;
    // Byte 1 is left unset, so passing this layer's limit at frame 29 must neither start a flash
    // nor reset the chosen texture to 0.
    spark.bytes[0] = 1;
    ASSERT_TRUE(Process(*prim, 40));
    EXPECT_EQ(spark.bytes[0], 1);
}

TEST_F(LayerMotionPrimsTest, SparkGoesOffWhenItsAlphaWouldTurnNegativeAndMovesThatFrame) {
    CEffectPrim* prim = MakePrim(59);
    PrimLayer& spark = prim->m_layer[2];
    spark.state = 1;
    // The step makes this frame 21, well past the fade-in, so the alpha loses 3: 2 - 3 = -1 is
    // stored as 0 and turns the layer off. The rise is still applied on that frame.
    spark.frame = 20;
    spark.alpha = 2;
    spark.values[2] = 1.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(spark.alpha, 0);
    EXPECT_EQ(spark.state, 0);
    EXPECT_FLOAT_EQ(spark.point[0].y, -1.0f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(spark.frame, 21);  // an off layer is left alone
}

TEST_F(LayerMotionPrimsTest, SparksAreDrawnAsCameraFacingSquaresWithTheFlashTexture) {
    CEffectPrim* prim = MakePrim(59);
    prim->AddTexture("effect\\ring_blue.tga");
    prim->AddTexture("effect\\pok1.tga");
    // The two files must give different textures, or the comparisons below could not tell the
    // flash from the normal look.
    ASSERT_NE(prim->TextureAt(0), prim->TextureAt(1));
    PrimLayer& spark = prim->m_layer[1];
    spark.state = 1;
    spark.bytes[1] = 1;
    spark.fvalue = 4.0f;
    spark.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
    // Frame 27 is the last before the flash of layer 1, whose limit is 29.
    ASSERT_TRUE(Process(*prim, 27));
    std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].texture, prim->TextureAt(0));
    // 135 after the fade-in, less 3 on frames 11 to 27.
    EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 84u);
    ASSERT_TRUE(Process(*prim));  // frame 28: the flash
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].texture, prim->TextureAt(1));
}

// ---- Ids 67 and 88: fading and flaring squares ----

TEST_F(LayerMotionPrimsTest, FadingSquareLosesOneAlphaOnOddFramesWhateverItsState) {
    CEffectPrim* prim = MakePrim(67);
    PrimLayer& square = prim->m_layer[0];
    // The state is not set here, as the fade must not depend on it. From 3 the alpha goes to 2 on
    // frame 1 and holds on frame 2.
    square.alpha = 3;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(square.alpha, 2);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(square.alpha, 2);
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_EQ(square.alpha, 0);  // frames 3 and 5, then not below 0
    EXPECT_EQ(square.frame, 7);
}

TEST_F(LayerMotionPrimsTest, FadingSquareFollowsTheOwnerAndIsDrawnAsAFlatSquare) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(67);
    PrimLayer& square = prim->m_layer[0];
    square.state = 1;
    // Frame 1 is odd and takes one away, which leaves the 100 expected in the drawn colour.
    square.alpha = 101;
    square.fvalue = 10.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_pos.z, 100.0f);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 100u);
}

TEST_F(LayerMotionPrimsTest, FlaringSquaresFlareUpTenFramesGrowAndThenFade) {
    struct Row {
        float preset;
        int16_t alphaAfterTen;
    };
    // A preset of 113 flares by 6 a frame and the other two presets by 2, so ten frames give 60 or
    // 20. From frame 11 the alpha loses 1.
    for (const Row& row : {Row{113.0f, 60}, Row{101.0f, 20}, Row{0.0f, 20}}) {
        SCOPED_TRACE(testing::Message() << "preset " << row.preset);
        CEffectPrim* prim = MakePrim(88);
        // For this id m_scale carries the preset that selects the flare rate; the size itself is
        // in the layer's fvalue and grows by 7% a frame.
        prim->m_scale = row.preset;
        PrimLayer& square = prim->m_layer[3];
        square.state = 2;  // any state above 0 takes part
        square.fvalue = 1.0f;
        ASSERT_TRUE(Process(*prim, 10));
        EXPECT_EQ(square.alpha, row.alphaAfterTen);
        EXPECT_NEAR(square.fvalue, std::pow(1.07, 10), 1e-4);
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(square.alpha, row.alphaAfterTen - 1);
    }
}

TEST_F(LayerMotionPrimsTest, FlaringSquareWaitsWhileItsCounterIsNotPositive) {
    CEffectPrim* prim = MakePrim(88);
    PrimLayer& square = prim->m_layer[0];
    square.state = 1;
    // The counter reaches 0 after two frames, and neither alpha nor size may have moved by then.
    // The third frame makes it 1 and brings the first flare step of 2.
    square.frame = -2;
    square.fvalue = 1.0f;
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(square.alpha, 0);
    EXPECT_FLOAT_EQ(square.fvalue, 1.0f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(square.alpha, 2);
}

// ---- Id 80: bubbles ----

// A bubble layer whose eight wandering angles stand at 90 with targets far above.
PrimLayer& MakeLayerMotionBubbles(CEffectPrim& prim) {
    // The values are pairs of an angle and its target. With 90 and 300 an angle moves one degree a
    // frame and stays short of its target, so the scripted random numbers in the tests below all
    // go to points that start again.
    PrimLayer& layer = prim.m_layer[0];
    layer.state = 1;
    for (size_t pair = 0; pair < 8; ++pair) {
        layer.values[2 * pair] = 90.0f;
        layer.values[2 * pair + 1] = 300.0f;
    }
    return layer;
}

TEST_F(LayerMotionPrimsTest, BubblesDriftWhileAboveTheGroundLineAndRiseByTheirSize) {
    CEffectPrim* prim = MakePrim(80);
    PrimLayer& layer = MakeLayerMotionBubbles(*prim);
    // The size is also the rise per frame: y goes from -1 to -1.5, and for point 1 from 2 to 1.5.
    layer.size = 0.5f;
    layer.point[2] = C3dVector{0.0f, -1.0f, 0.0f};
    layer.point[0] = C3dVector{0.0f, -1.0f, 0.0f};
    layer.point[3] = C3dVector{0.0f, -1.0f, 0.0f};
    layer.point[1] = C3dVector{0.0f, 2.0f, 0.0f};  // below the line: no drift
    ASSERT_TRUE(Process(*prim));
    // Every angle steps up to 91.
    EXPECT_FLOAT_EQ(layer.values[0], 91.0f);
    EXPECT_FLOAT_EQ(layer.values[15], 300.0f);
    // The drift uses the angles after their step, hence 91 and not 90. Each point has its own pair
    // of signs: plus and plus for point 2, minus and minus for point 0, plus and minus for point
    // 3.
    const double d = 0.01 * LayerMotionSin(91.0);
    EXPECT_NEAR(layer.point[2].x, d, 1e-6);
    EXPECT_NEAR(layer.point[2].z, d, 1e-6);
    EXPECT_NEAR(layer.point[0].x, -d, 1e-6);
    EXPECT_NEAR(layer.point[0].z, -d, 1e-6);
    EXPECT_NEAR(layer.point[3].x, d, 1e-6);
    EXPECT_NEAR(layer.point[3].z, -d, 1e-6);
    EXPECT_FLOAT_EQ(layer.point[1].x, 0.0f);
    for (const size_t j : {0u, 2u, 3u}) EXPECT_FLOAT_EQ(layer.point[j].y, -1.5f) << j;
    EXPECT_FLOAT_EQ(layer.point[1].y, 1.5f);
}

TEST_F(LayerMotionPrimsTest, BubblePastTheTopStartsAgainBelowInItsArea) {
    struct Row {
        uint8_t narrow;
        uint8_t exchange;
        C3dVector start;
    };
    // rand 30, 47, 9: x = 30 % 45 - 22 (or 30 % 25 - 12), y = 47 % 30, z = 9 % 11 - 5.
    for (const Row& row :
         {Row{0, 0, {8.0f, 17.0f, 4.0f}}, Row{1, 0, {-7.0f, 17.0f, 4.0f}}, Row{0, 1, {4.0f, 17.0f, 8.0f}}}) {
        SCOPED_TRACE(testing::Message() << "narrow " << int{row.narrow} << " exchange " << int{row.exchange});
        // The script is set again for every row, because each restart uses up three numbers, in
        // the order x, y, z.
        ScriptRandom({30, 47, 9});
        CEffectPrim* prim = MakePrim(80);
        PrimLayer& layer = MakeLayerMotionBubbles(*prim);
        // Byte 12 narrows the range of x, and byte 11 swaps x and z after they are drawn: 8 and 4
        // become 4 and 8.
        layer.bytes[12] = row.narrow;
        layer.bytes[11] = row.exchange;
        layer.size = 1.0f;
        // A y of -9 is past the top. The new y of 17 is below the ground line, so x and z are
        // expected exactly as drawn, without drift.
        layer.point[0] = C3dVector{3.0f, -9.0f, 3.0f};
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(layer.point[0].x, row.start.x);
        // The restarted bubble already rises by its size of 1 on the same frame, so 17 becomes 16.
        EXPECT_FLOAT_EQ(layer.point[0].y, row.start.y - 1.0f);
        EXPECT_FLOAT_EQ(layer.point[0].z, row.start.z);
    }
}

TEST_F(LayerMotionPrimsTest, BubblePointsStartAgainInTheOrderTwoZeroThreeOne) {
    ScriptRandom({1, 2, 3, 4, 5, 6});
    CEffectPrim* prim = MakePrim(80);
    PrimLayer& layer = MakeLayerMotionBubbles(*prim);
    // Only points 1 and 3 are past the top, so the other two take no random numbers. The order
    // matters to anyone changing the loop: going by index would hand 1, 2, 3 to point 1.
    layer.point[1] = C3dVector{0.0f, -9.0f, 0.0f};
    layer.point[3] = C3dVector{0.0f, -9.0f, 0.0f};
    ASSERT_TRUE(Process(*prim));
    // Point 3 comes before point 1: it takes rand 1, 2, 3 and point 1 rand 4, 5, 6.
    EXPECT_FLOAT_EQ(layer.point[3].x, -21.0f);
    EXPECT_FLOAT_EQ(layer.point[3].y, 2.0f);
    EXPECT_FLOAT_EQ(layer.point[3].z, -2.0f);
    EXPECT_FLOAT_EQ(layer.point[1].x, -18.0f);
    EXPECT_FLOAT_EQ(layer.point[1].y, 5.0f);
    EXPECT_FLOAT_EQ(layer.point[1].z, 1.0f);
}

TEST_F(LayerMotionPrimsTest, BubblesAreDrawnAsMotes) {
    CEffectPrim* prim = MakePrim(80);
    EXPECT_EQ(GetPrimKindTable().GetDrawing(80), GetPrimKindTable().GetDrawing(29));
    PrimLayer& layer = MakeLayerMotionBubbles(*prim);
    layer.fvalue = 1.0f;
    layer.size = 0.1f;
    // The points are above the ground line but not past the top, so none starts again, and z = 100
    // keeps them in view of the camera.
    for (C3dVector& point : layer.point) point = C3dVector{0.0f, -2.0f, 100.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_FALSE(RenderFaces(*prim).empty());
}

// ---- Ids 60 and 110: growing rings ----

TEST_F(LayerMotionPrimsTest, GrowingRingSegmentsFollowTheirKinds) {
    // Each row gives a segment kind, the frame counter and the height expected then. Kind 1 rises
    // with sine(c) and holds from 90 on; kind 2 falls with sine(4c), so 22 gives sine(88) and 45
    // gives sine(180) = 0, where it stays. Kinds 0 and 33 swing by a quarter of the full height
    // around three quarters of it, between 5 and 10 once the counter is past 90.
    struct Row {
        uint8_t segmentKind;
        int32_t counter;
        double expected;
    };
    // Segment 1 of layer 1 (kind 7, no turn), full height 10.
    const std::vector<Row> rows{
        {1, 30, 10.0 * LayerMotionSin(30.0)},
        {1, 90, 10.0},
        {1, 91, 10.0},
        {3, 120, 10.0},
        {2, 22, 10.0 * LayerMotionSin(88.0)},
        {2, 45, 0.0},
        {2, 46, 0.0},
        {2, 100, 0.0},
        // p = 34 + 3c; while c <= 90 also times sine(c).
        {0, 10, (2.5 * LayerMotionSin(64.0) + 7.5) * LayerMotionSin(10.0)},
        {33, 100, 2.5 * LayerMotionSin(334.0) + 7.5},
        {7, 30, 4.0},  // other kinds keep their height
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << int{row.segmentKind} << " counter " << row.counter);
        CEffectPrim* prim = MakePrim(60);
        PrimLayer& ring = prim->m_layer[1];
        ring.state = 1;
        // Byte 0 is the kind of the whole ring, and byte j from 1 up is the kind of segment j,
        // whose height is in values[j].
        ring.bytes[0] = 7;
        ring.bytes[1] = row.segmentKind;
        ring.size = 10.0f;
        // The preset height of 4 is what an unlisted segment kind such as 7 must leave in place.
        ring.values[1] = 4.0f;
        // Process advances the counter before it works out the heights, so it is set one lower.
        ring.frame = row.counter - 1;
        ASSERT_TRUE(Process(*prim));
        EXPECT_NEAR(ring.values[1], row.expected, 1e-4);
    }
}

TEST_F(LayerMotionPrimsTest, GrowingRingsTurnFadeInAndFadeFromTheirFadeFrame) {
    struct Row {
        size_t layer;
        uint8_t kind;
        int16_t turnPerFrame;
        int16_t fadeInPerFrame;
    };
    // The turn depends on both layer and kind: kind 1 turns by 8 on layer 0 but by 11 on layer 3.
    // The fade-in also varies, and after 15 frames gives 75, 45 or 30.
    for (const Row& row : {Row{0, 1, 8, 5}, Row{3, 1, 11, 5}, Row{1, 2, 5, 3}, Row{2, 2, 4, 3},
                           Row{2, 3, 8, 2}, Row{1, 0, 0, 5}}) {
        SCOPED_TRACE(testing::Message() << "layer " << row.layer << " kind " << int{row.kind});
        CEffectPrim* prim = MakePrim(60);
        PrimLayer& ring = prim->m_layer[row.layer];
        ring.state = 1;
        ring.bytes[0] = row.kind;
        // Starting near the full circle makes the largest turn wrap: 350 + 11 = 361 becomes 1.
        ring.angle = 350;
        ring.viewAngle = 20;  // fades from frame 20
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(ring.angle, (350 + row.turnPerFrame) % 360);
        EXPECT_EQ(ring.alpha, row.fadeInPerFrame);
        ASSERT_TRUE(Process(*prim, 14));
        EXPECT_EQ(ring.alpha, 15 * row.fadeInPerFrame);
        ASSERT_TRUE(Process(*prim, 4));  // frames 16 to 19 hold
        EXPECT_EQ(ring.alpha, 15 * row.fadeInPerFrame);
        // Frame 20 is the fade frame itself and already takes 2 away, so the limit is inclusive.
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(ring.alpha, 15 * row.fadeInPerFrame - 2);
    }
}

TEST_F(LayerMotionPrimsTest, GrowingRingFadeInStopsAt180AndANegativeFadeFrameNeverFades) {
    CEffectPrim* prim = MakePrim(60);
    PrimLayer& ring = prim->m_layer[0];
    ring.state = 1;
    // The step of 5 would give 183, which shows the cap at 180.
    ring.alpha = 178;
    ring.viewAngle = -1;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(ring.alpha, 180);
    ASSERT_TRUE(Process(*prim, 40));
    EXPECT_EQ(ring.alpha, 180);
}

TEST_F(LayerMotionPrimsTest, GrowingRingsOfKind33TurnLayerTwoToTheCameraYaw) {
    m_view.SetDestLongitude(30.5f);
    // The camera moves towards its target over many updates. It has to settle between 30 and 31
    // degrees, because the expected angle is 360 less the whole degrees: 360 - 30 = 330.
    for (int32_t i = 0; i < 400; ++i) m_view.Update();
    ASSERT_GT(m_view.GetLongitude(), 30.0f);
    ASSERT_LT(m_view.GetLongitude(), 31.0f);
    CEffectPrim* prim = MakePrim(110);
    // Kind 33 is set on layer 0, but it is layer 2 that gets the angle. The second primitive lacks
    // this kind and must keep its 5.
    prim->m_layer[0].bytes[0] = 33;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_layer[2].viewAngle, 330);
    CEffectPrim* other = MakePrim(60);
    other->m_layer[2].viewAngle = 5;
    ASSERT_TRUE(Process(*other));
    EXPECT_EQ(other->m_layer[2].viewAngle, 5);
}

TEST_F(LayerMotionPrimsTest, GrowingRingsAreDrawnAsTwentyAndTenSegmentRingBands) {
    struct Row {
        int32_t primId;
        size_t faces;
    };
    // Each segment is two triangles, so twenty segments give 40 faces and ten give 20.
    for (const Row& row : {Row{60, 40}, Row{110, 20}}) {
        SCOPED_TRACE(testing::Message() << "id " << row.primId);
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        CEffectPrim* prim = MakePrim(row.primId);
        EXPECT_EQ(GetPrimKindTable().GetStep(row.primId), GetPrimKindTable().GetStep(60));
        PrimLayer& ring = prim->m_layer[0];
        ring.state = 1;
        ring.bytes[0] = 1;
        ring.spin = 360;
        ring.fvalue = 10.0f;
        ring.size = 5.0f;
        ring.viewAngle = 200;  // fade frame
        // All twenty segments get the rising kind. After 90 frames sine(90) = 1 gives the full
        // height of 5, and values[20] is checked for id 110 too: its step fills all twenty
        // although ten are drawn.
        for (size_t j = 1; j < 21; ++j) ring.bytes[j] = 1;
        ASSERT_TRUE(Process(*prim, 90));
        EXPECT_FLOAT_EQ(prim->m_pos.z, 100.0f);
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), row.faces);
        // Alpha 5 a frame for 15 frames; the segments have their full height.
        EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 75u);
        EXPECT_NEAR(ring.values[20], 5.0f, 1e-5);
    }
}

// ---- Id 63: pulse rings ----

TEST_F(LayerMotionPrimsTest, OutwardPulseGrowsFadesInAndRisesItsSegments) {
    CEffectPrim* prim = MakePrim(63);
    PrimLayer& ring = prim->m_layer[0];
    ring.state = 1;
    ring.size = 8.0f;
    // Layer 3 holds the controls shared by the pulse rings: its viewAngle is the mode and its
    // frame is the clock, which layer 0 advances.
    prim->m_layer[3].viewAngle = 2;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(ring.fvalue, 0.5f);
    EXPECT_EQ(ring.alpha, 24);
    // The segments rise with sine(9c) times the size, so they start at sine(9) and are at full
    // height on frame 10.
    EXPECT_NEAR(ring.values[0], 8.0 * LayerMotionSin(9.0), 1e-5);
    EXPECT_EQ(prim->m_layer[3].frame, 1);
    ASSERT_TRUE(Process(*prim, 9));
    EXPECT_EQ(ring.alpha, 216);                // 24 a frame on frames 1 to 9
    EXPECT_NEAR(ring.values[20], 8.0f, 1e-5);  // sine(90)
    // At 0.5 a frame the radius is exactly 7 on frame 14, which does not yet fade; the next frame
    // makes it 7.5 and takes 15 from the alpha.
    ASSERT_TRUE(Process(*prim, 4));
    EXPECT_FLOAT_EQ(ring.fvalue, 7.0f);
    EXPECT_EQ(ring.alpha, 216);
    ASSERT_TRUE(Process(*prim));  // beyond 7: fading by 15
    EXPECT_EQ(ring.alpha, 201);
}

TEST_F(LayerMotionPrimsTest, PulseRingStartsAgainOrGoesOffByModeAndClock) {
    struct Row {
        int16_t mode;
        int32_t clock;
        bool again;
    };
    const std::vector<Row> rows{
        {1, 100, true}, {1, 120, true},  {1, 121, false},  {4, 200, false}, {5, 200, false},
        {2, 200, true}, {2, 1400, true}, {2, 1401, false}, {3, 1400, true}, {3, 1401, false},
    };
    // When a pulse has faded out, the mode and the clock decide what follows. Mode 1 starts again
    // up to clock 120, modes 2 and 3 up to 1400, and both limits are inclusive. Modes 4 and 5 go
    // off in the rows tested.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " clock " << row.clock);
        CEffectPrim* prim = MakePrim(63);
        PrimLayer& ring = prim->m_layer[0];
        ring.state = 1;
        // Frame 30 is past the fade-in of frames 1 to 9. With an alpha of 1 and a radius at the
        // edge of 7, this one step ends the pulse.
        ring.frame = 30;
        ring.alpha = 1;
        ring.size = 6.0f;
        ring.fvalue = 7.0f;
        prim->m_layer[3].viewAngle = row.mode;
        prim->m_layer[3].frame = row.clock - 1;  // layer 0 advances the clock first
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(ring.state, row.again ? 1 : 0);
        if (row.again) {
            EXPECT_EQ(ring.frame, 0);
            // Mode 3 runs inward, so it starts again from 14 and shrinks; an outward pulse starts
            // again from 0.
            EXPECT_FLOAT_EQ(ring.fvalue, row.mode == 3 ? 14.0f : 0.0f);
            // The fade-in of the restarted ring runs at once; its segments start flat.
            const int16_t fadeIn = row.mode == 3 ? 12 : row.mode == 4 ? 4 : 24;
            EXPECT_EQ(ring.alpha, fadeIn);
            // The counter is back at 0, and sine(0) makes the height 0 whatever the size.
            EXPECT_FLOAT_EQ(ring.values[0], 0.0f);
        } else {
            EXPECT_EQ(ring.alpha, 0);
        }
    }
}

TEST_F(LayerMotionPrimsTest, InwardPulseShrinksAndFadesBelowSeven) {
    CEffectPrim* prim = MakePrim(63);
    PrimLayer& ring = prim->m_layer[1];
    ring.state = 1;
    ring.frame = 30;
    ring.alpha = 100;
    // An inward ring shrinks by 0.25 a frame: 7.2 becomes 6.95, which is below 7, so the alpha
    // loses 7 at once.
    ring.fvalue = 7.2f;
    prim->m_layer[3].viewAngle = 3;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(ring.fvalue, 6.95f);
    EXPECT_EQ(ring.alpha, 93);
    // Layer 1 does not advance the clock.
    EXPECT_EQ(prim->m_layer[3].frame, 0);
}

TEST_F(LayerMotionPrimsTest, PulseFadeInCapsByMode) {
    struct Row {
        int16_t mode;
        int16_t cap;
    };
    for (const Row& row : {Row{4, 40}, Row{5, 120}, Row{2, 240}, Row{3, 240}}) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode);
        CEffectPrim* prim = MakePrim(63);
        PrimLayer& ring = prim->m_layer[2];
        ring.state = 1;
        // One below the cap, a fade-in step of more than 1 overshoots, so the result must be held
        // at the cap exactly.
        ring.alpha = static_cast<int16_t>(row.cap - 1);
        // Mode 3 shrinks and the others grow, so the start is put on the far side of 7 in each
        // case. Otherwise the fade-out could run on the same frame and hide the cap.
        ring.fvalue = row.mode == 3 ? 100.0f : -100.0f;  // far from the end of a pulse
        prim->m_layer[3].viewAngle = row.mode;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(ring.alpha, row.cap);
    }
}

TEST_F(LayerMotionPrimsTest, PulseRingsAreDrawnAsRingBands) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(63);
    PrimLayer& ring = prim->m_layer[0];
    ring.state = 1;
    ring.spin = 360;
    ring.size = 3.0f;
    // Layer 3 keeps the mode it was created with, and the fade-in is 24 a frame: three frames give
    // 72.
    ASSERT_TRUE(Process(*prim, 3));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);
    EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 72u);
}

// ---- Id 65: shrinking rings ----

TEST_F(LayerMotionPrimsTest, ShrinkingRingTiltsUpOverTwoHundredFramesThenStartsAgain) {
    CEffectPrim* prim = MakePrim(65);
    // The full shrink takes 200 frames, so the lifetime is raised well above that.
    prim->m_lifeTime = 1000;
    PrimLayer& ring = prim->m_layer[0];
    ring.state = 1;
    // The starting radius sets the pace: a 200th of it, 0.05, goes each frame. It must be
    // remembered apart from the shrinking value, since the restart brings back 10.
    ring.fvalue = 10.0f;
    ring.bytes[3] = 1;  // segment 3 keeps its height
    ring.values[3] = 42.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_NEAR(ring.fvalue, 9.95f, 1e-5);
    // The tilt is 90 less 90 times the remaining share of the radius, cut to whole degrees. At
    // 9.95 of 10 that is 0.45, so 0.
    EXPECT_EQ(ring.word, 0);
    EXPECT_EQ(ring.alpha, 1);
    EXPECT_FLOAT_EQ(ring.size, ring.fvalue);
    EXPECT_FLOAT_EQ(ring.values[0], ring.fvalue);
    EXPECT_FLOAT_EQ(ring.values[3], 42.0f);
    ASSERT_TRUE(Process(*prim, 98));
    EXPECT_NEAR(ring.fvalue, 5.05f, 1e-3);
    EXPECT_EQ(ring.word, 44);   // 90 - 45.45
    EXPECT_EQ(ring.alpha, 70);  // + 1 while below 70
    // On frame 199 the radius is about 0.05 and the tilt 89.55, stored as 89; one more step ends
    // the cycle.
    ASSERT_TRUE(Process(*prim, 100));
    EXPECT_EQ(ring.word, 89);
    EXPECT_GT(ring.fvalue, 0.0f);
    ASSERT_TRUE(Process(*prim));  // frame 200: down to 0, starts again
    EXPECT_FLOAT_EQ(ring.fvalue, 10.0f);
    EXPECT_EQ(ring.word, 0);
    EXPECT_EQ(ring.alpha, 1);  // from 0, fading in again
}

TEST_F(LayerMotionPrimsTest, ShrinkingRingFadesOutFortyFramesBeforeItsEndAndIsDrawnAsARingBand) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(65);
    PrimLayer& ring = prim->m_layer[0];
    ring.state = 1;
    ring.spin = 360;
    ring.fvalue = 10.0f;
    ring.alpha = 50;
    // The counter starts at 58 so that two steps fall on either side of the fade-out: frame 59
    // still adds 1, and frame 60 takes 3 away, giving 51 and then 48.
    ring.frame = 58;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(ring.alpha, 51);
    ASSERT_TRUE(Process(*prim));  // layer frame 60 = lifetime 100 - 40
    EXPECT_EQ(ring.alpha, 48);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);
    EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 48u);
}

}  // namespace
