/*
 * Checks the tube-shaped effect primitives: how each layer's angles, alpha and size change from
 * frame to frame, and which faces are built from them. Stepping tests run Process and read the
 * layer arrays back; drawing tests mostly fill a layer by hand and call RenderFaces, so the
 * geometry does not depend on the stepping. Faces come in pairs forming quads, ordered by layer,
 * then by segment, then around the ring, and the face indices used here rely on that order. Random
 * draws are scripted wherever an expected value depends on them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

using primtest::SubmittedFace;

constexpr float kTubeTestDepth = 100.0f;

// Expected points are computed here in degrees, apart from the code under test, which is why
// corners are compared with a tolerance and not exactly.
float TubeTestSin(float degrees) { return std::sin(degrees * 3.14159265f / 180.0f); }
float TubeTestCos(float degrees) { return std::cos(degrees * 3.14159265f / 180.0f); }

// Tests share the fixture's effect and a helper that prepares one layer for drawing without
// stepping the primitive first.
class TubePrimsTest : public primtest::PrimTest {
protected:
    // A layer of a path tube starting at (0, 0, depth) along +x.
    static PrimLayer& PathLayer(CEffectPrim& prim, size_t index, int16_t alpha, float lengthScale) {
        // The returned reference points into the primitive's own layer array, so later changes by
        // the test take effect directly. The length scale R goes into fvalue and multiplies the
        // path's offsets. Point 1, the angles and the colour kind are left for the caller to set.
        PrimLayer& layer = prim.m_layer[index];
        layer.state = 1;
        layer.alpha = alpha;
        layer.frame = 1;
        layer.fvalue = lengthScale;
        layer.point[0] = C3dVector{0.0f, 0.0f, kTubeTestDepth};
        return layer;
    }
};

// ---- Id 70: bouncing tube ----

TEST_F(TubePrimsTest, BounceTubeCountsAHopEachTimeItsAngleRunsPastHalfACircle) {
    CEffectPrim* prim = MakePrim(70);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.alpha = 255;
    // The angle grows by 8 a frame: 22 x 8 = 176. The next step gives 184, which becomes 184 - 180
    // = 4 and adds one to the hop count kept beside it in bytes.
    ASSERT_TRUE(Process(*prim, 22));
    EXPECT_FLOAT_EQ(layer.values[0], 176.0f);
    EXPECT_EQ(layer.bytes[0], 0);
    ASSERT_TRUE(Process(*prim));  // frame 23: 184 passes 180
    EXPECT_FLOAT_EQ(layer.values[0], 4.0f);
    EXPECT_EQ(layer.bytes[0], 1);
    EXPECT_FLOAT_EQ(layer.values[1], 4.0f);  // the newest stands in 0 and 1
    EXPECT_EQ(layer.bytes[1], 1);
    EXPECT_FLOAT_EQ(layer.values[2], 176.0f);
    EXPECT_EQ(layer.bytes[2], 0);
    // After 46 frames the total is 368 = 2 x 180 + 8, hence angle 8 and two hops. Frame 45 reached
    // exactly 180 in the second hop, which does not yet count as passing it, so the older entry
    // reads 180 with one hop. Alpha has lost 5 in each of frames 36 to 46: 255 - 55 = 200.
    ASSERT_TRUE(Process(*prim, 23));  // frame 46
    EXPECT_FLOAT_EQ(layer.values[0], 8.0f);
    EXPECT_EQ(layer.bytes[0], 2);
    EXPECT_EQ(layer.alpha, 200);  // -5 from frame 36
    EXPECT_FLOAT_EQ(layer.values[2], 180.0f);
    EXPECT_EQ(layer.bytes[2], 1);

    // The newest point lies 3.4 R + R x 0.49 x 8 / 90 out and 1.5 R x 0.49 x sin 8 up.
    layer.size = 0.0f;  // rings of radius 0 put the corners on the path points
    layer.fvalue = 10.0f;
    layer.viewAngle = 2;
    layer.point[0] = C3dVector{0.0f, 0.0f, kTubeTestDepth};
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    // 20 segments x 3 sides x 2 triangles.
    ASSERT_EQ(faces.size(), 120u);
    // Each hop is 0.7 times the one before: the first spans 2 R, the second 1.4 R, so the third
    // starts at 3.4 R = 34. Up is negative y. The point before it, at 180 degrees of the second
    // hop, lies at 20 + 14 = 34 on the ground, just where the third hop begins.
    const C3dVector newest{34.0f + 10.0f * 0.49f * 8.0f / 90.0f, -1.5f * 10.0f * 0.49f * TubeTestSin(8.0f),
                           kTubeTestDepth};
    const C3dVector third{20.0f + 10.0f * 0.7f * 180.0f / 90.0f, 0.0f, kTubeTestDepth};  // one hop, at 180
    // The quad index counts three quads a segment. Segment 0 has no length because entries 0 and 1
    // both hold the newest point; quad 3 is the first side of segment 1, which joins it to the
    // older point.
    primtest::ExpectQuadCorners(faces, 0, {newest, newest, newest, newest}, 0.05f);
    primtest::ExpectQuadCorners(faces, 3, {newest, newest, third, third}, 0.05f);
    EXPECT_EQ(faces[0].vertices[0].diffuse, primtest::PackedColor(200, 255, 60, 60));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
}

TEST_F(TubePrimsTest, BounceTubeJoinsThreeCornerRingsAcrossItsHeading) {
    CEffectPrim* prim = MakePrim(70);
    PrimLayer& layer = PathLayer(*prim, 1, 50, 10.0f);
    layer.size = 2.0f;
    // Angles 0 and one more hop per point: a straight path along +x at 0, 20, 34, ...
    for (size_t i = 0; i < 21; ++i) layer.bytes[i] = static_cast<uint8_t>(i);

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);

    // Segments 0 to 9 have alpha 50 - 5 i above 0.
    ASSERT_EQ(faces.size(), 60u);
    // Face 54 is 9 x 6, the start of the last drawn segment, with alpha 50 - 45 = 5. Segment 10
    // would have alpha 0 and is left out.
    EXPECT_EQ(faces[54].vertices[0].diffuse >> 24, 5u);
    // Heading 180 + 90: the rings stand across x; ring angle r sits at (0, 2 sin r, -2 cos r).
    const auto ring = [](float x, float ringAngle) {
        return C3dVector{x, 2.0f * TubeTestSin(ringAngle), kTubeTestDepth - 2.0f * TubeTestCos(ringAngle)};
    };
    primtest::ExpectQuadCorners(faces, 0, {ring(0, 0), ring(0, 120), ring(20, 120), ring(20, 0)}, 0.05f);
    // The third side closes the ring from 240 to 360 degrees, back on the first corner.
    primtest::ExpectQuadCorners(faces, 2, {ring(0, 240), ring(0, 360), ring(20, 360), ring(20, 240)}, 0.05f);
    primtest::ExpectQuadCorners(faces, 3, {ring(20, 0), ring(20, 120), ring(34, 120), ring(34, 0)}, 0.05f);
}

TEST_F(TubePrimsTest, BounceTubeColourKinds) {
    struct BounceColorCase {
        int16_t colorKind;
        uint32_t red;
        uint32_t green;
        uint32_t blue;
    };
    // Segment 3.
    const std::vector<BounceColorCase> cases{{2, 255, 81, 81}, {8, 31, 31, 255}, {5, 255, 200, 31}};
    for (const BounceColorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour kind " << c.colorKind);
        CEffectPrim* prim = MakePrim(70);
        PrimLayer& layer = PathLayer(*prim, 0, 100, 10.0f);
        layer.viewAngle = c.colorKind;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 120u);
        EXPECT_EQ(faces[18].vertices[0].diffuse, primtest::PackedColor(85, c.red, c.green, c.blue));
    }
}

// ---- Id 100: arc tube ----

TEST_F(TubePrimsTest, ArcTubeGrowsOutOfItsOwnerBySixDegreesAFrame) {
    CEffectPrim* prim = MakePrim(100);
    PrimLayer& layer = prim->m_layer[2];
    layer.state = 1;
    layer.alpha = 100;
    // The y of point 1 is the index of the last point in use. Entry 4 lies beyond it, so its 77
    // has to survive the shifting.
    layer.point[1].y = 3.0f;  // points 0 to 3
    layer.values[4] = 77.0f;
    layer.bytes[0] = 9;
    m_effect->m_pos = C3dVector{1.0f, 2.0f, 3.0f};
    // The first step gives 6, 6, 0, 0 and the second 12, 12, 6, 0: older angles move one place up
    // and the newest fills entries 0 and 1. The byte 9 moves along in the same way, reaching index
    // 2 after two steps but not yet index 3. Point 0 is taken from the owner effect during the
    // step.
    ASSERT_TRUE(Process(*prim, 2));
    const std::array<float, 5> values{12, 12, 6, 0, 77};
    for (size_t i = 0; i < values.size(); ++i) EXPECT_FLOAT_EQ(layer.values[i], values[i]) << "value " << i;
    EXPECT_EQ(layer.bytes[2], 9);
    EXPECT_EQ(layer.bytes[3], 0);
    EXPECT_EQ(layer.point[0], m_effect->m_pos);
    // 40 x 6 would be 240, so the angle is held at 180. Frames 36 to 40 take 5 x 5 from alpha 100.
    ASSERT_TRUE(Process(*prim, 38));           // frame 40
    EXPECT_FLOAT_EQ(layer.values[0], 180.0f);  // at most 180
    EXPECT_EQ(layer.alpha, 75);                // -5 from frame 36
}

TEST_F(TubePrimsTest, ArcTubeWithMoreThanTwentyPointsShiftsOnlyItsTwentyOneValues) {
    CEffectPrim* prim = MakePrim(100);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    // Asks for 50 points although the shift must end at value 20. The 4 moves from entry 19 to
    // entry 20 and the old 5 drops out; the 7 in the first byte would change if the shift ran on.
    layer.point[1].y = 50.0f;
    layer.values[19] = 4.0f;
    layer.values[20] = 5.0f;
    layer.bytes[0] = 7;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(layer.values[20], 4.0f);
    EXPECT_EQ(layer.bytes[0], 7);  // nothing written past the values
    EXPECT_EQ(layer.bytes[1], 7);
}

TEST_F(TubePrimsTest, GreyArcTubeHasAWideBlueSheathLiftedFiveUnits) {
    CEffectPrim* prim = MakePrim(100);
    PrimLayer& layer = PathLayer(*prim, 0, 100, 9.0f);
    layer.viewAngle = 3;
    layer.point[1] = C3dVector{1.0f, 2.0f, 0.0f};  // height factor 1, points 0 to 2
    layer.values[0] = 90.0f;
    layer.values[1] = 45.0f;

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);

    // Two segments, each with 6 faces of core followed by 6 of sheath, so segment 1 starts at face
    // 12 and at quad 6.
    ASSERT_EQ(faces.size(), 24u);
    // The path is R x angle / 90 across and R x height factor x sine up, plus the lift of 5: at 90
    // degrees that is 9 across and 9 + 5 up. The layer size is not set here, and the ring corners
    // are expected on the path points themselves.
    const C3dVector p0{9.0f, -9.0f - 5.0f, kTubeTestDepth};
    const C3dVector p1{4.5f, -9.0f * TubeTestSin(45.0f) - 5.0f, kTubeTestDepth};
    const C3dVector p2{0.0f, -5.0f, kTubeTestDepth};
    // The corner order differs from the bouncing tube: the first two corners follow the path from
    // one point to the next, where there they lie on the same ring.
    primtest::ExpectQuadCorners(faces, 0, {p0, p1, p1, p0}, 0.05f);
    primtest::ExpectQuadCorners(faces, 6, {p1, p2, p2, p1}, 0.05f);
    // The grey rises by 30 from segment 0 to segment 1 while the core's alpha falls by 10. The
    // sheath stays blue at half the core's alpha: 50 of 100, then 45 of 90.
    EXPECT_EQ(faces[0].vertices[0].diffuse, primtest::PackedColor(100, 105, 105, 105));
    EXPECT_EQ(faces[6].vertices[0].diffuse, primtest::PackedColor(50, 0, 0, 255));
    EXPECT_EQ(faces[12].vertices[0].diffuse, primtest::PackedColor(90, 135, 135, 135));
    EXPECT_EQ(faces[18].vertices[0].diffuse, primtest::PackedColor(45, 0, 0, 255));

    // A negative colour kind draws neither core nor sheath.
    layer.viewAngle = -1;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

TEST_F(TubePrimsTest, ArcTubeColourKindsWrapAboveTwoHundredFiftyFive) {
    struct ArcColorCase {
        int16_t colorKind;
        size_t segment;
        uint32_t red;
        uint32_t green;
        uint32_t blue;
    };
    // Channels keep only their low eight bits. Grey at segment 6 is 105 + 6 x 30 = 285, which
    // wraps to 285 - 256 = 29. The expected alpha falls by 10 a segment without wrapping.
    const std::vector<ArcColorCase> cases{{0, 2, 255, 200, 60},
                                          {1, 2, 54, 54, 255},
                                          {2, 6, 255, 200, 44},
                                          {4, 1, 135, 135, 135},
                                          {3, 6, 29, 29, 29}};
    for (const ArcColorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour kind " << c.colorKind << " segment " << c.segment);
        CEffectPrim* prim = MakePrim(100);
        PrimLayer& layer = PathLayer(*prim, 3, 255, 9.0f);
        layer.viewAngle = c.colorKind;
        layer.point[1].y = 7.0f;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        const size_t facesPerSegment = c.colorKind == 3 ? 12 : 6;  // the grey kind adds its sheath
        ASSERT_EQ(faces.size(), 7 * facesPerSegment);
        const auto alpha = static_cast<uint32_t>(255 - 10 * c.segment);
        EXPECT_EQ(faces[facesPerSegment * c.segment].vertices[0].diffuse,
                  primtest::PackedColor(alpha, c.red, c.green, c.blue));
    }
}

// ---- Id 101: arc bolt ----

TEST_F(TubePrimsTest, ArcBoltLaysOutItsWholeArcOnTheFirstFrame) {
    CEffectPrim* prim = MakePrim(101);
    PrimLayer& arc = prim->m_layer[0];
    arc.state = 1;
    arc.point[1].y = 20.0f;
    PrimLayer& late = prim->m_layer[3];
    late.state = 1;
    // One step of 0.4 takes this layer from 14.9 to 15.3, so it crosses the limit on its very
    // first frame and shows the fade at once: 7 - 2 = 5.
    late.fvalue = 14.9f;
    ScriptRandom({2});

    ASSERT_TRUE(Process(*prim));
    // Twenty points share the half circle, 180 / 20 = 9 degrees each. Entries 0 and 1 both hold
    // 180, so entry i from 1 on holds 180 - 9 x (i - 1), which ends at 9 for entry 20.
    EXPECT_FLOAT_EQ(arc.values[0], 180.0f);
    EXPECT_FLOAT_EQ(arc.values[1], 180.0f);
    EXPECT_FLOAT_EQ(arc.values[2], 171.0f);
    EXPECT_FLOAT_EQ(arc.values[20], 9.0f);
    EXPECT_EQ(arc.alpha, 7);  // 5 + 2 % 4
    EXPECT_FLOAT_EQ(arc.fvalue, 0.4f);
    EXPECT_EQ(late.alpha, 5);  // 15.3 is past 15: -2
    EXPECT_FLOAT_EQ(late.values[0], 180.0f);
    // One draw for each of the two active layers, used for the alpha step. The second frame adds
    // another 7 to reach 14.
    EXPECT_EQ(RandomDraws(), 2u);

    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(arc.values[2], 171.0f);  // laid out once
    EXPECT_EQ(arc.alpha, 14);
}

TEST_F(TubePrimsTest, ArcBoltDrawsSegmentsOneToEighteenWithJitteredPoints) {
    CEffectPrim* prim = MakePrim(101);
    PrimLayer& layer = PathLayer(*prim, 1, 200, 9.0f);
    layer.point[1] = C3dVector{2.0f, 20.0f, 0.0f};
    layer.values[1] = 90.0f;
    layer.values[2] = 45.0f;
    ScriptRandom({6});  // every offset 6 x 0.1 - 0.3

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);

    ASSERT_EQ(faces.size(), 108u);
    EXPECT_EQ(RandomDraws(), 60u);  // y, x, z for points 0 to 19
    // Height factor 2 makes the arc 2 x 9 = 18 high, over a lift of 2. The scripted jitter of 0.3
    // is added to all three coordinates; in y it works against the lift, since up is negative.
    const C3dVector p1{9.0f + 0.3f, 0.3f - 2.0f - 18.0f, kTubeTestDepth + 0.3f};
    const C3dVector p2{4.5f + 0.3f, 0.3f - 2.0f - 18.0f * TubeTestSin(45.0f), kTubeTestDepth + 0.3f};
    primtest::ExpectQuadCorners(faces, 0, {p1, p2, p2, p1}, 0.05f);  // segment 0 is not drawn
    // Alpha is 200 - 5 x segment, and red and green are 6 x segment: 195 and 6 for segment 1, 110
    // and 108 for segment 18. As segment 0 is skipped, face 102 = 17 x 6 belongs to segment 18.
    EXPECT_EQ(faces[0].vertices[0].diffuse, primtest::PackedColor(195, 6, 6, 255));
    EXPECT_EQ(faces[102].vertices[0].diffuse, primtest::PackedColor(110, 108, 108, 255));  // segment 18
}

TEST_F(TubePrimsTest, ArcBoltOfSpinThreeDrawsARandomPinkPerSegment) {
    CEffectPrim* prim = MakePrim(101);
    PrimLayer& layer = PathLayer(*prim, 0, 200, 9.0f);
    layer.spin = 3;
    layer.point[1].y = 20.0f;
    ScriptRandom({6});
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 108u);
    // Two colour draws for each of the 18 segments come on top of the 60 jitter draws, so a
    // segment's six faces share one colour.
    EXPECT_EQ(RandomDraws(), 60u + 2u * 18u);
    EXPECT_EQ(faces[0].vertices[0].diffuse, primtest::PackedColor(195, 206, 6, 255));
}

// ---- Id 102: wave bolt ----

TEST_F(TubePrimsTest, WaveBoltLaysOutItsWaveOnceThenTurnsItEightDegreesAFrame) {
    CEffectPrim* prim = MakePrim(102);
    PrimLayer& layer = prim->m_layer[1];
    layer.state = 1;
    layer.point[1].y = 3.0f;
    layer.values[4] = 77.0f;
    ScriptRandom({4});
    ASSERT_TRUE(Process(*prim));
    // Entries in use lie 18 degrees apart from entry 2 on: 342, then 324. Entry 4 is past the last
    // point and keeps its 77, both here and while the wave turns.
    const std::array<float, 5> laidOut{18, 18, 342, 324, 77};
    for (size_t i = 0; i < laidOut.size(); ++i) EXPECT_FLOAT_EQ(layer.values[i], laidOut[i]) << "value " << i;
    EXPECT_EQ(layer.alpha, 19);  // 15 + 4 % 6
    EXPECT_FLOAT_EQ(layer.fvalue, 0.6f);
    // Three more steps add 3 x 8 = 24 and wrap at 360: 18 becomes 42, 342 + 24 = 366 becomes 6,
    // and 324 becomes 348.
    ASSERT_TRUE(Process(*prim, 3));
    const std::array<float, 5> turned{42, 42, 6, 348, 77};
    for (size_t i = 0; i < turned.size(); ++i) EXPECT_FLOAT_EQ(layer.values[i], turned[i]) << "value " << i;
    // Ten steps of 19 make 190. The alpha then holds through frame 20, before the fade begins.
    ASSERT_TRUE(Process(*prim, 6));
    EXPECT_EQ(layer.alpha, 190);
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_EQ(layer.alpha, 190);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.alpha, 185);  // -5 from frame 21
}

TEST_F(TubePrimsTest, WaveBoltDrawsANewRandomColourForEveryQuad) {
    CEffectPrim* prim = MakePrim(102);
    PrimLayer& layer = PathLayer(*prim, 0, 200, 10.0f);
    layer.point[1] = C3dVector{1.0f, 2.0f, 0.0f};
    layer.values[1] = 90.0f;
    // Six jitter draws of 5 (offset 0), then two draws per quad.
    ScriptRandom({5, 5, 5, 5, 5, 5, 10, 20, 30, 40, 50, 60});

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);

    ASSERT_EQ(faces.size(), 6u);  // segment 1 only
    EXPECT_EQ(faces[0].vertices[0].diffuse, primtest::PackedColor(80, 20, 10, 255));
    EXPECT_EQ(faces[2].vertices[0].diffuse, primtest::PackedColor(80, 40, 30, 255));
    EXPECT_EQ(faces[4].vertices[0].diffuse, primtest::PackedColor(80, 60, 50, 255));
    // The wave is 1.5 R high, 15 at 90 degrees, over a lift of 8. Here the two points lie 2 units
    // apart in x, at 2 and 4, even though the angle falls from 90 to 0.
    const C3dVector p1{2.0f, -8.0f - 15.0f, kTubeTestDepth};
    const C3dVector p2{4.0f, -8.0f, kTubeTestDepth};
    primtest::ExpectQuadCorners(faces, 0, {p1, p2, p2, p1}, 0.05f);
}

TEST_F(TubePrimsTest, WaveBoltIsBrightestInTheMiddle) {
    CEffectPrim* prim = MakePrim(102);
    PrimLayer& layer = PathLayer(*prim, 2, 200, 10.0f);
    layer.point[1].y = 20.0f;
    // A constant 5 cancels the jitter and also sets red and green to 5, so only the alpha differs
    // between the rows below.
    ScriptRandom({5});
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 108u);
    // Each row is a segment and its alpha. Segments 9 and 10 have the full 200, and both ends,
    // eight segments away, are down to 80. The face index uses segment - 1 because segment 0 is
    // not drawn.
    const std::vector<std::array<uint32_t, 2>> alphas{{1, 80}, {9, 200}, {10, 200}, {18, 80}};
    for (const std::array<uint32_t, 2>& row : alphas)
        EXPECT_EQ(faces[6 * (row[0] - 1)].vertices[0].diffuse, primtest::PackedColor(row[1], 5, 5, 255))
            << row[0];
}

// ---- Id 66: pentagon pillar ----

TEST_F(TubePrimsTest, PillarFadesByItsKindAndItsOddLayersPulse) {
    CEffectPrim* prim = MakePrim(66);
    // The lifetime must exceed the 150 frames stepped below, so that every layer is still running
    // when the late fade is checked.
    prim->m_lifeTime = 200;
    const std::array<uint8_t, 4> kinds{13, 12, 14, 5};
    for (size_t index = 0; index < 4; ++index) {
        PrimLayer& layer = prim->m_layer[index];
        layer.state = 2;
        layer.bytes[0] = kinds[index];
        layer.size = 7.0f;
        layer.values[0] = 3.0f;
    }
    prim->m_layer[3].alpha = 20;
    prim->m_layer[0].angle = 370;
    // Kinds 12 and 14 rise to 40 and lose 1 in each of frames 141 to 150, ending at 30, while kind
    // 13 stays at 40. The angle of 370 is brought back into one turn. Layer 0 keeps its size;
    // layers 1 and 3 take theirs from values[0] plus half the sine of an angle that is 75 degrees
    // at frame 150.
    ASSERT_TRUE(Process(*prim, 150));
    EXPECT_EQ(prim->m_layer[0].alpha, 40);  // +1 up to frame 40
    EXPECT_EQ(prim->m_layer[1].alpha, 30);  // and -1 from frame 141
    EXPECT_EQ(prim->m_layer[2].alpha, 30);
    EXPECT_EQ(prim->m_layer[3].alpha, 20);  // kinds below 11 keep their alpha
    EXPECT_EQ(prim->m_layer[0].angle, 10);
    EXPECT_FLOAT_EQ(prim->m_layer[0].size, 7.0f);
    EXPECT_NEAR(prim->m_layer[1].size, 3.0f + 0.5f * TubeTestSin(75.0f), 1e-5f);
    EXPECT_NEAR(prim->m_layer[3].size, 3.0f + 0.5f * TubeTestSin(75.0f), 1e-5f);
}

TEST_F(TubePrimsTest, PillarJoinsTwoPentagonsFromItsStartAngle) {
    CEffectPrim* prim = MakePrim(66);
    PrimLayer& blue = prim->m_layer[0];
    blue.state = 1;
    blue.alpha = 90;
    blue.size = 10.0f;
    blue.angle = 300;
    blue.bytes[0] = 13;
    blue.point[1] = C3dVector{0.0f, -20.0f, kTubeTestDepth};
    blue.point[3] = C3dVector{0.0f, 0.0f, kTubeTestDepth};
    PrimLayer& pale = prim->m_layer[1];
    // Copied before its kind is changed, so the two layers differ only in colour.
    pale = blue;
    pale.bytes[0] = 0;
    prim->m_layer[2] = blue;
    prim->m_layer[2].alpha = 0;  // not drawn

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);

    // Five sides x 2 triangles for each of the two visible layers; face 10 is the first of the
    // second layer.
    ASSERT_EQ(faces.size(), 20u);
    // Point 1 gives the height of the upper ring and point 3 that of the lower one. Corners are 72
    // degrees apart, so the second is 300 + 72 - 360 = 12, and the last quad returns to 300.
    const auto corner = [](float y, float degrees) {
        return C3dVector{10.0f * TubeTestCos(degrees), y, kTubeTestDepth + 10.0f * TubeTestSin(degrees)};
    };
    // Corners at 300, 12, 84, 156, 228 and 300 again.
    primtest::ExpectQuadCorners(faces, 0, {corner(-20, 300), corner(-20, 12), corner(0, 12), corner(0, 300)},
                                0.05f);
    primtest::ExpectQuadCorners(faces, 4,
                                {corner(-20, 228), corner(-20, 300), corner(0, 300), corner(0, 228)}, 0.05f);
    EXPECT_EQ(faces[0].vertices[0].diffuse, primtest::PackedColor(90, 80, 80, 255));
    EXPECT_EQ(faces[10].vertices[0].diffuse, primtest::PackedColor(90, 230, 255, 230));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
}

// ---- Id 69: pentagon beam ----

TEST_F(TubePrimsTest, BeamFadesByItsColourKindAndReachesAlongItsHeading) {
    CEffectPrim* prim = MakePrim(69);
    const std::array<float, 3> colorKinds{5, 2, 0};
    for (size_t index = 0; index < 3; ++index) {
        PrimLayer& layer = prim->m_layer[index];
        layer.state = 1;
        layer.values[4] = colorKinds[index];
        layer.angle = 90;
        layer.fvalue = 50.0f;
        layer.point[0] = C3dVector{10.0f, -5.0f, kTubeTestDepth};
        layer.point[1].y = 3.0f;
    }
    // Kind 2 climbs to 10 and loses 10 again by frame 15; kind 0 climbs to 40 and loses 10 x 4.
    // Both have just reached 0, so the six further steps show that kind 2 is held there.
    ASSERT_TRUE(Process(*prim, 15));
    EXPECT_EQ(prim->m_layer[0].alpha, 120);  // +8 up to frame 20
    EXPECT_EQ(prim->m_layer[1].alpha, 0);    // +2 up to frame 5, then -1, not below 0
    EXPECT_EQ(prim->m_layer[2].alpha, 0);    // +8 up to frame 5, then -4
    ASSERT_TRUE(Process(*prim, 6));
    // Frame 20 brings it to 160, and frame 21 is the first to take 2 off.
    EXPECT_EQ(prim->m_layer[0].alpha, 158);
    EXPECT_EQ(prim->m_layer[1].alpha, 0);
    // The end lies fvalue = 50 away from point 0 along the heading; at 90 degrees that is all in
    // z. Its y stays the 3 set by the test and is not taken from point 0.
    const C3dVector& end = prim->m_layer[0].point[1];
    EXPECT_NEAR(end.x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(end.y, 3.0f);
    EXPECT_NEAR(end.z, kTubeTestDepth + 50.0f, 1e-4f);
}

TEST_F(TubePrimsTest, BeamDrawsAnInnerAndAnOuterShellInItsColours) {
    struct BeamCase {
        float colorKind;
        int32_t outerRadius;
        std::array<uint32_t, 3> inner;
        std::array<uint32_t, 3> outer;
        bool inFront;
    };
    // Size 2.7: inner radius 2, outer 2.95 -> 2 (5.4 -> 5 for kind 3).
    const std::vector<BeamCase> cases{{2, 2, {255, 255, 255}, {255, 255, 255}, false},
                                      {3, 5, {255, 89, 182}, {255, 89, 182}, false},
                                      {4, 2, {55, 55, 255}, {55, 55, 255}, true},
                                      {5, 2, {55, 55, 55}, {55, 55, 55}, true},
                                      {0, 2, {255, 255, 55}, {255, 255, 200}, false}};
    for (const BeamCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour kind " << c.colorKind);
        CEffectPrim* prim = MakePrim(69);
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.alpha = 120;
        layer.size = 2.7f;
        layer.angle = 0;  // across: 90 degrees, the rings stand in the y-z plane
        layer.values[0] = 1.0f;
        layer.values[4] = c.colorKind;
        layer.point[0] = C3dVector{0.0f, 0.0f, kTubeTestDepth};
        layer.point[1] = C3dVector{30.0f, 0.0f, kTubeTestDepth};

        const std::vector<SubmittedFace> faces = RenderFaces(*prim);

        // Each shell has 5 sides x 2 triangles, and the inner one comes first, so faces 0 and 10
        // start the two shells. Radii are cut to whole numbers before the rings are built.
        ASSERT_EQ(faces.size(), 20u);
        EXPECT_EQ(faces[0].vertices[0].diffuse,
                  primtest::PackedColor(120, c.inner[0], c.inner[1], c.inner[2]));
        EXPECT_EQ(faces[10].vertices[0].diffuse,
                  primtest::PackedColor(120, c.outer[0], c.outer[1], c.outer[2]));
        EXPECT_EQ(faces[0].destBlend, platform::Blend::InvSrcAlpha);
        EXPECT_EQ(faces[10].destBlend, platform::Blend::One);
        // The 1 subtracted from y is values[0], which raises both ends of the beam.
        const auto ring = [](float x, float radius, float degrees) {
            return C3dVector{x, radius * TubeTestSin(degrees) - 1.0f,
                             kTubeTestDepth + radius * TubeTestCos(degrees)};
        };
        // Kinds 4 and 5 are drawn with a fixed depth close to 0 and an rhw of 1, whatever the
        // beam's distance. They are checked by those two values and skip the corner comparison.
        if (c.inFront) {
            EXPECT_FLOAT_EQ(faces[0].vertices[0].rhw, 1.0f);
            EXPECT_FLOAT_EQ(faces[10].vertices[2].z, 0.000000001f);
            continue;
        }
        primtest::ExpectQuadCorners(faces, 0,
                                    {ring(0, 2, 0), ring(0, 2, 72), ring(30, 2, 72), ring(30, 2, 0)}, 0.05f);
        const auto outer = static_cast<float>(c.outerRadius);
        // Quad 9 is the last side of the outer shell, which closes the ring from 288 to 360
        // degrees.
        primtest::ExpectQuadCorners(
            faces, 9, {ring(0, outer, 288), ring(0, outer, 360), ring(30, outer, 360), ring(30, outer, 288)},
            0.05f);
    }
}

}  // namespace

namespace {

// Script values far outside what the effects use: every tube still steps
// and draws within the face records.
TEST_F(TubePrimsTest, OutOfRangeScriptValuesNeitherCrashNorOverrunTheFaces) {
    for (const int32_t primId : {70, 100, 101, 102, 66, 69}) {
        SCOPED_TRACE(testing::Message() << "id " << primId);
        CEffectPrim* prim = MakePrim(primId);
        for (PrimLayer& layer : prim->m_layer) {
            layer.state = 1;
            layer.alpha = 32000;
            layer.viewAngle = 3;
            layer.spin = 3;
            layer.angle = -32000;
            layer.word = 32000;
            layer.size = -1e30f;
            layer.fvalue = 1e30f;
            // The fill has to come first: the beam reads its colour kind from values[4], so the 3
            // written afterwards gives it a kind that it draws.
            layer.values.fill(-1e30f);
            layer.values[4] = 3.0f;
            layer.bytes.fill(255);
            // These magnitudes do not fit a 32-bit integer when they are near 1e30, and 1e9 is far
            // more points than a layer has entries, so counts and coordinates must be limited
            // before they are used as indexes or whole numbers.
            layer.point[1] = C3dVector{1e30f, 1e9f, -1e30f};
        }
        // Drawing after every step checks the face limit against each intermediate state, as
        // alphas, angles and sizes keep changing from their extreme start.
        for (int32_t frame = 0; frame < 30; ++frame) {
            ASSERT_TRUE(prim->OnProcess());
            EXPECT_LE(RenderFaces(*prim).size(), static_cast<size_t>(CEffectPrim::kFaceLimit));
        }
    }
}

}  // namespace
