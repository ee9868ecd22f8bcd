/*
 * Checks six beam and blade primitives in two halves: how a layer's numbers change from frame to
 * frame, and which faces those numbers produce. A test sets the fields of layer 0 by hand, then
 * either advances the primitive with Process and reads the fields back, or collects its triangles
 * with RenderFaces. The expected corners are built relative to the primitive from polar helpers,
 * moved to the common origin and projected, so the comparison happens in screen space. Two tests
 * instead call the path functions of the bent chains directly. Since layer fields have a different
 * meaning for different primitive ids, the values set in one section do not carry over to another.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "PrimFixture.h"
#include "effect/prim/BeamBladePrims.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

// The owner effect stands 100 units in front of the camera and outlives
// every primitive of these tests.
class BeamBladePrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        // The base has to run first, because the lines below already write through m_effect.
        PrimTest::SetUp();
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        // Far above the longest run here, 86 frames, as is the life time of 1000 in MakeBeam, so
        // neither limit comes into play.
        m_effect->m_duration = 100000;
    }
    // A primitive of `primId` with layer 0 switched on.
    CEffectPrim* MakeBeam(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        prim->m_lifeTime = 1000;
        prim->m_layer[0].state = 1;
        return prim;
    }
};

namespace {

// Must equal the owner position from SetUp: primitives start there, and every expected vertex is
// offset by it.
const C3dVector kBeamTestOrigin{0.0f, 0.0f, 100.0f};

// A point at distance r and angle a laid into the plane of tilt `tilt`, `height` lower.
C3dVector BeamTestTilted(float r, int32_t a, int32_t tilt, float height) {
    // Only the x part of the circle is tilted; z keeps its full length. With r 40, a 15, tilt 30
    // and height -5, r cos(a) is 38.64, which gives x = 33.46, y = 19.32 - 5 = 14.32 and z =
    // 10.35. Positive y points down, so a negative height raises the point.
    return {r * CosDeg(a) * CosDeg(tilt), r * CosDeg(a) * SinDeg(tilt) + height, r * SinDeg(a)};
}

// The same as BeamTestTilted with tilt 0 and height 0: angle 0 is +x and angle 90 is +z.
C3dVector BeamTestAlong(float d, int32_t a) { return {d * CosDeg(a), 0.0f, d * SinDeg(a)}; }

uint32_t BeamTestColor(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    // Packs alpha into the top byte and blue into the lowest: (25, 255, 89, 182) becomes
    // 0x19FF59B6. A channel above 255 would spill into its neighbour, so arguments must stay
    // within 0 to 255.
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// A vertex at the world point (relative to the primitive at kBeamTestOrigin);
// in front of everything (depth mode 1) or at its projected depth.
void ExpectBeamVertex(const TLVERTEX& vertex, const C3dVector& relative, uint32_t color, bool front) {
    const C3dVector world = relative + kBeamTestOrigin;
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.02f);
    EXPECT_NEAR(vertex.y, expected.y, 0.02f);
    // Primitives drawn in front keep their projected x and y but get a constant depth and rhw, so
    // for them the world distance shows in the screen position alone. Otherwise rhw has to match
    // the projection.
    if (front) {
        EXPECT_FLOAT_EQ(vertex.z, 0.000000001f);
        EXPECT_FLOAT_EQ(vertex.rhw, 1.0f);
    } else {
        EXPECT_NEAR(vertex.rhw, expected.rhw, 1e-6f);
    }
    EXPECT_EQ(vertex.diffuse, color);
}

// The quad A B C D as two faces (A, B, C) and (D, C, A), full texture.
void ExpectBeamQuad(const std::vector<primtest::SubmittedFace>& faces, size_t first,
                    const std::array<C3dVector, 4>& quad, uint32_t color, bool front) {
    // A fatal assertion leaves only this helper, not the test that called it. It guards the
    // indexing below; callers that index the faces themselves assert the count first.
    ASSERT_GE(faces.size(), first + 2);
    const primtest::SubmittedFace& a = faces[first];
    const primtest::SubmittedFace& b = faces[first + 1];
    ExpectBeamVertex(a.vertices[0], quad[0], color, front);
    ExpectBeamVertex(a.vertices[1], quad[1], color, front);
    ExpectBeamVertex(a.vertices[2], quad[2], color, front);
    // The second face starts at D and runs back over C to A, so its vertices match quad entries 3,
    // 2 and 0, not 0, 2 and 3.
    ExpectBeamVertex(b.vertices[0], quad[3], color, front);
    ExpectBeamVertex(b.vertices[1], quad[2], color, front);
    ExpectBeamVertex(b.vertices[2], quad[0], color, front);
    // A and C are opposite corners, so (0, 1) and (1, 0) together pin the full texture span in
    // both directions.
    EXPECT_FLOAT_EQ(a.vertices[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(a.vertices[0].tv, 1.0f);
    EXPECT_FLOAT_EQ(a.vertices[2].tu, 1.0f);
    EXPECT_FLOAT_EQ(a.vertices[2].tv, 0.0f);
}

void ExpectBeamBlend(const primtest::SubmittedFace& face, bool additive) {
    EXPECT_EQ(face.srcBlend, platform::Blend::SrcAlpha);
    // With One as destination the face adds light to what is behind it; with InvSrcAlpha it covers
    // it in proportion to its alpha.
    EXPECT_EQ(face.destBlend, additive ? platform::Blend::One : platform::Blend::InvSrcAlpha);
}

}  // namespace

// ---- 154: blades ----

TEST_F(BeamBladePrimsTest, BladesFadeInForFifteenFramesHoldAndFadeOutUntilTheLayerGoesOff) {
    struct BladeRow {
        int32_t frames;
        int16_t alpha;
        uint8_t state;
    };
    // +13 for the frames after counts 0..14 (195), held to 20, then -3 a frame:
    // 0 after 65 more frames; the next loss would go below 0 and switches the layer off.
    const std::array<BladeRow, 6> rows{
        {{1, 13, 1}, {15, 195, 1}, {20, 195, 1}, {21, 192, 1}, {85, 0, 1}, {86, 0, 0}}};
    for (const BladeRow& row : rows) {
        SCOPED_TRACE(row.frames);
        // A new primitive per row, so the frame counts are totals from launch and do not add up
        // across rows.
        CEffectPrim* prim = MakeBeam(154);
        ASSERT_TRUE(Process(*prim, row.frames));
        EXPECT_EQ(prim->m_layer[0].alpha, row.alpha);
        // At 85 frames alpha is 195 - 65 x 3 = 0 and the layer is still on. Frame 86 would give
        // -3; alpha stays at 0 and the state drops instead, while the frame counter still
        // advances.
        EXPECT_EQ(prim->m_layer[0].state, row.state);
        EXPECT_EQ(prim->m_layer[0].frame, row.frames);
    }
}

TEST_F(BeamBladePrimsTest, BladesStayWhereLaunchedWhileTheBeamsAndTheNeedleFollowTheOwner) {
    for (const int32_t primId : {154, 162, 163, 164, 165, 159}) {
        SCOPED_TRACE(primId);
        CEffectPrim* prim = MakeBeam(primId);
        // Moved after the primitive was made, so a position equal to the new one can only come
        // from Process following the owner.
        m_effect->m_pos = C3dVector{30.0f, -2.0f, 80.0f};
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(prim->m_pos, primId == 154 ? kBeamTestOrigin : C3dVector(30.0f, -2.0f, 80.0f));
        // Put back so that the next primitive of the loop is again launched at kBeamTestOrigin.
        m_effect->m_pos = kBeamTestOrigin;
    }
}

TEST_F(BeamBladePrimsTest, BladePairDrawsASoftAndASolidTriangleOnEachSideOfTheDirection) {
    CEffectPrim* prim = MakeBeam(154);
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 100;
    layer.word = 90;
    layer.values[0] = 20.0f;  // L1
    layer.size = 10.0f;       // L2
    layer.bytes[0] = 1;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    // Two blades, each with a soft and a solid quad of two faces.
    ASSERT_EQ(faces.size(), 8u);
    const C3dVector origin{0.0f, -6.0f, 0.0f};
    // Blade 1 at 90 - 25, its edge at 65 - 90 = -25 (335); blade 2 at 115, edge at 25.
    const std::array<std::array<int32_t, 2>, 2> blades{{{65, 335}, {115, 25}}};
    for (size_t b = 0; b < blades.size(); ++b) {
        SCOPED_TRACE(b);
        // For blade 1 the tip lies 20 out at 65 degrees, (8.45, -6, 18.13). The edge adds 10 at
        // 335 degrees, (9.06, 0, -4.23), and ends at (17.52, -6, 13.90).
        const C3dVector tip = BeamTestAlong(20.0f, blades[b][0]) + origin;
        const C3dVector edge = tip + BeamTestAlong(10.0f, blades[b][1]);
        // The first and last corners coincide, so face (D, C, A) has no area and the quad shows as
        // the single triangle origin, edge, tip.
        const std::array<C3dVector, 4> quad{origin, edge, tip, origin};
        // The soft quad comes first, with a quarter of the layer's alpha (100 / 4 = 25) and
        // ordinary blending; the solid one follows with the full alpha and adds its light.
        ExpectBeamQuad(faces, 4 * b, quad, BeamTestColor(25, 255, 89, 182), true);
        ExpectBeamBlend(faces[4 * b], false);
        ExpectBeamQuad(faces, 4 * b + 2, quad, BeamTestColor(100, 255, 25, 25), true);
        ExpectBeamBlend(faces[4 * b + 2], true);
    }
}

TEST_F(BeamBladePrimsTest, BladeColourModesAndHiddenLayers) {
    struct ModeRow {
        uint8_t mode;
        uint32_t glow;
        uint32_t solid;
    };
    // Mode 7 yields the same pair of colours as mode 0. The glow alpha is again a quarter: 200 / 4
    // = 50. Mode 1 is covered by the test above.
    const std::array<ModeRow, 3> rows{
        {{0, BeamTestColor(50, 255, 255, 255), BeamTestColor(200, 25, 25, 255)},
         {2, BeamTestColor(50, 255, 255, 255), BeamTestColor(200, 255, 255, 255)},
         {7, BeamTestColor(50, 255, 255, 255), BeamTestColor(200, 25, 25, 255)}}};
    for (const ModeRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        CEffectPrim* prim = MakeBeam(154);
        prim->m_layer[0].alpha = 200;
        prim->m_layer[0].values[0] = 10.0f;
        prim->m_layer[0].bytes[0] = row.mode;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 8u);
        EXPECT_EQ(faces[0].vertices[0].diffuse, row.glow);
        EXPECT_EQ(faces[2].vertices[0].diffuse, row.solid);
    }
    // Either condition alone hides the blades: alpha 0 on a layer that is on, or a layer that is
    // off despite its alpha of 100.
    CEffectPrim* faded = MakeBeam(154);
    faded->m_layer[0].alpha = 0;
    EXPECT_TRUE(RenderFaces(*faded).empty());
    CEffectPrim* off = MakeBeam(154);
    off->m_layer[0].alpha = 100;
    off->m_layer[0].state = 0;
    EXPECT_TRUE(RenderFaces(*off).empty());
}

// ---- 162: thin wedge ----

TEST_F(BeamBladePrimsTest, ThinWedgeRunsFromTheTiltedTipsToThePoint) {
    CEffectPrim* prim = MakeBeam(162);
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 180;
    layer.word = 20;
    layer.angle = 30;
    layer.fvalue = 40.0f;
    layer.values[0] = -5.0f;
    // Three frames change nothing but the counter: the quad below is still expected with the
    // alpha, angles and length set above.
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(layer.frame, 3);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    // The height in values[0] applies to the point as well as to the tips. The tips open 5 degrees
    // to either side of the direction, 20 - 5 = 15 and 20 + 5 = 25, and the point fills two
    // corners, which leaves the second face without area.
    const C3dVector apex{0.0f, -5.0f, 0.0f};
    ExpectBeamQuad(faces, 0,
                   {BeamTestTilted(40.0f, 15, 30, -5.0f), BeamTestTilted(40.0f, 25, 30, -5.0f), apex, apex},
                   BeamTestColor(180, 0, 0, 255), true);
    ExpectBeamBlend(faces[0], true);
}

// ---- 163: tapered beam ----

TEST_F(BeamBladePrimsTest, TaperedBeamStepsThroughItsTexturesAndWidensToItsTip) {
    CEffectPrim* prim = MakeBeam(163);
    for (const char* name : {"effect\\taper_a.tga", "effect\\taper_b.tga", "effect\\taper_c.tga"})
        prim->AddTexture(name);
    // If both names gave the same texture, the check for m_texture[1] below could not tell the
    // frames apart.
    ASSERT_NE(prim->m_texture[0], prim->m_texture[1]);
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 90;
    layer.word = 10;
    layer.angle = 0;
    layer.fvalue = 50.0f;
    layer.values[0] = -8.0f;
    // The frame index steps once per Process and wraps at the texture count, here 3. It is kept as
    // a float in values[1] and picks the texture to draw.
    const std::array<float, 4> expectedFrames{1.0f, 2.0f, 0.0f, 1.0f};
    for (const float expected : expectedFrames) {
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(layer.values[1], expected);
    }
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].texture, prim->m_texture[1]);
    // The near end spans 7 units to both sides at right angles to direction 10 (280 and 100), so
    // it is 14 wide. The far end is set by angles, 10 - 7 and 10 + 7 at length 50, which makes it
    // 2 x 50 x sin(7) = 12.2 wide.
    ExpectBeamQuad(faces, 0,
                   {BeamTestTilted(7.0f, 280, 0, -8.0f), BeamTestTilted(50.0f, 3, 0, -8.0f),
                    BeamTestTilted(50.0f, 17, 0, -8.0f), BeamTestTilted(7.0f, 100, 0, -8.0f)},
                   BeamTestColor(90, 105, 105, 255), false);
    ExpectBeamBlend(faces[0], true);
}

TEST_F(BeamBladePrimsTest, TaperedBeamWithoutTexturesStaysOnFrameZero) {
    CEffectPrim* prim = MakeBeam(163);
    prim->m_numTexture = 0;
    // Starting from 5 shows that the index is really written back to 0. With a texture count of
    // zero there is nothing to wrap by.
    prim->m_layer[0].values[1] = 5.0f;
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[1], 0.0f);
}

// ---- 164: rectangle chain ----

TEST_F(BeamBladePrimsTest, RectangleChainDrawsTheRectanglesUpToOneHundredUnitsOut) {
    struct ChainRow {
        float offset;
        std::vector<float> distances;
    };
    // Spacing 30: from offset 10 the rectangles at 10, 40, 70 and 100 (not above 100); the
    // loop stops at 130. From -5 the first one (at -5) is skipped.
    const std::array<ChainRow, 2> rows{
        {{10.0f, {10.0f, 40.0f, 70.0f, 100.0f}}, {-5.0f, {25.0f, 55.0f, 85.0f}}}};
    for (const ChainRow& row : rows) {
        SCOPED_TRACE(row.offset);
        CEffectPrim* prim = MakeBeam(164);
        PrimLayer& layer = prim->m_layer[0];
        layer.alpha = 200;
        layer.word = 0;
        layer.angle = 20;
        layer.size = 30.0f;
        layer.fvalue = row.offset;
        layer.values[0] = -2.0f;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2 * row.distances.size());
        for (size_t i = 0; i < row.distances.size(); ++i) {
            // The step from one rectangle to the next stays level along the direction, +x for word
            // 0; only the rectangle itself is tilted.
            const C3dVector along{row.distances[i], 0.0f, 0.0f};
            // The corners lie 20 degrees either side of the long axis, so a rectangle reaches 30
            // cos(20) = 28.2 along it and 30 sin(20) = 10.3 across. That 20 belongs to the shape;
            // the tilt of 20 comes from layer.angle.
            ExpectBeamQuad(
                faces, 2 * i,
                {BeamTestTilted(30.0f, 200, 20, -2.0f) + along, BeamTestTilted(30.0f, 340, 20, -2.0f) + along,
                 BeamTestTilted(30.0f, 20, 20, -2.0f) + along, BeamTestTilted(30.0f, 160, 20, -2.0f) + along},
                BeamTestColor(200, 105, 105, 255), false);
        }
    }
}

TEST_F(BeamBladePrimsTest, RectangleChainCreepsInwardAndWrapsBySpacing) {
    CEffectPrim* prim = MakeBeam(164);
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 30.0f;
    layer.fvalue = 1.5f;
    ASSERT_TRUE(Process(*prim));
    // The offset loses 1 per frame. The second frame takes 0.5 to -0.5, and adding the spacing of
    // 30 gives 29.5, so the pattern continues without a visible jump.
    EXPECT_FLOAT_EQ(layer.fvalue, 0.5f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(layer.fvalue, 29.5f);
}

// ---- 165: bent chains ----

TEST_F(BeamBladePrimsTest, BentPathTurnsFiveDegreesAtEachJoint) {
    // 25 units out: 20 along the direction, then 5 along direction + 5.
    const C3dVector at25 = BentBeamPathPoint(0, 25.0f);
    // The first joint lies at 20, so 25 leaves 5 units for the next stretch.
    const C3dVector expected25 = BeamTestAlong(20.0f, 0) + BeamTestAlong(5.0f, 5);
    EXPECT_NEAR(at25.x, expected25.x, 1e-4f);
    EXPECT_NEAR(at25.z, expected25.z, 1e-4f);
    EXPECT_FLOAT_EQ(at25.y, 0.0f);
    // Beyond the last joint at 84 the path runs straight on at direction + 30.
    const C3dVector at90 = BentBeamPathPoint(100, 90.0f);
    // The stretches end at 20, 33, 46, 59, 71 and 84; the fifth is 12 long, the others after the
    // first 13. The last 6 units make up 90.
    const C3dVector expected90 = BeamTestAlong(20.0f, 100) + BeamTestAlong(13.0f, 105) +
                                 BeamTestAlong(13.0f, 110) + BeamTestAlong(13.0f, 115) +
                                 BeamTestAlong(12.0f, 120) + BeamTestAlong(13.0f, 125) +
                                 BeamTestAlong(6.0f, 130);
    EXPECT_NEAR(at90.x, expected90.x, 1e-3f);
    EXPECT_NEAR(at90.z, expected90.z, 1e-3f);

    struct DirectionRow {
        int32_t direction;
        float distance;
        int32_t expected;
    };
    // A distance exactly on a joint still belongs to the stretch before it: 20 gives 0 and 84
    // gives 25, not 30. The result wraps at 360, so 350 + 30 becomes 20.
    const std::array<DirectionRow, 5> rows{
        {{0, 20.0f, 0}, {0, 25.0f, 5}, {0, 84.0f, 25}, {0, 90.0f, 30}, {350, 90.0f, 20}}};
    for (const DirectionRow& row : rows)
        EXPECT_EQ(BentBeamPathDirection(row.direction, row.distance), row.expected) << row.distance;
}

TEST_F(BeamBladePrimsTest, BentChainsFollowThePathTurnedToItsDirection) {
    CEffectPrim* prim = MakeBeam(165);
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 100;
    layer.word = 0;
    layer.size = 30.0f;
    layer.fvalue = 25.0f;
    layer.values[10] = 40.0f;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    // Chain A at 25, 55 and 85; chain B at 40, 70 and 100.
    ASSERT_EQ(faces.size(), 12u);
    // At 25 the path runs at 5 degrees, and the rectangle turns with it: its corners are 5 - 15 =
    // 350, 5 + 15 = 20, and the opposite pair 170 and 200.
    const C3dVector pathA = BeamTestAlong(20.0f, 0) + BeamTestAlong(5.0f, 5);
    ExpectBeamQuad(faces, 0,
                   {BeamTestTilted(30.0f, 200, 0, 0.0f) + pathA, BeamTestTilted(30.0f, 350, 0, 0.0f) + pathA,
                    BeamTestTilted(30.0f, 20, 0, 0.0f) + pathA, BeamTestTilted(30.0f, 170, 0, 0.0f) + pathA},
                   BeamTestColor(100, 65, 65, 255), false);
    // Chain B starts at values[10] = 40, past the joint at 33, where the path runs at 10 degrees.
    // Its rectangles are broader, 25 degrees either side of the axis: 345, 35, 165 and 215. Chain
    // A's three rectangles come first, so B begins at face 6.
    const C3dVector pathB = BeamTestAlong(20.0f, 0) + BeamTestAlong(13.0f, 5) + BeamTestAlong(7.0f, 10);
    ExpectBeamQuad(faces, 6,
                   {BeamTestTilted(30.0f, 215, 0, 0.0f) + pathB, BeamTestTilted(30.0f, 345, 0, 0.0f) + pathB,
                    BeamTestTilted(30.0f, 35, 0, 0.0f) + pathB, BeamTestTilted(30.0f, 165, 0, 0.0f) + pathB},
                   BeamTestColor(100, 35, 35, 255), false);
}

TEST_F(BeamBladePrimsTest, BentChainsBrightenAndCreepAtTheirOwnSpeeds) {
    CEffectPrim* prim = MakeBeam(165);
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 250;
    layer.size = 30.0f;
    layer.fvalue = 1.0f;
    layer.values[10] = 1.5f;
    ASSERT_TRUE(Process(*prim, 2));
    // Alpha gains 2 per frame. The third frame would reach 256 and is held at 255, the most the
    // colour's alpha byte can take.
    EXPECT_EQ(layer.alpha, 254);
    // Chain A creeps 0.66 per frame and chain B 1.0. After two frames both offsets have passed
    // below zero and gained one spacing: 1 - 1.32 + 30 = 29.68 and 1.5 - 2 + 30 = 29.5.
    EXPECT_NEAR(layer.fvalue, 1.0f - 1.32f + 30.0f, 1e-5f);
    EXPECT_FLOAT_EQ(layer.values[10], 29.5f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.alpha, 255);
}

// ---- 159: needle ----

TEST_F(BeamBladePrimsTest, NeedleNearThePositionTurnsAtOnceThenCircles) {
    CEffectPrim* prim = MakeBeam(159);
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 100;
    layer.fvalue = 10.0f;
    layer.values[1] = 1.0f;
    // Only 5 away and so already within 12, which starts the turning phase in the very first
    // frame.
    layer.point[0] = C3dVector{5.0f, 0.0f, 0.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.bytes[0], 1);
    EXPECT_EQ(layer.bytes[1], 1);
    // Each turn adds 9 degrees, so ten turns make the 90 from which phase 2 counts down.
    EXPECT_EQ(layer.word, 9);
    EXPECT_EQ(layer.alpha, 103);  // +5 of the fade-in, -2 of the turn
    EXPECT_FLOAT_EQ(layer.fvalue, 9.9f);
    // It keeps flying: elevation 9 (the new word), azimuth 0.
    EXPECT_NEAR(layer.point[0].x, 5.0f - CosDeg(9), 1e-5f);
    EXPECT_NEAR(layer.point[0].y, 0.0f, 1e-5f);
    EXPECT_NEAR(layer.point[0].z, -SinDeg(9), 1e-5f);

    // The tenth turn ends phase 1; phase 2 already runs in that frame.
    ASSERT_TRUE(Process(*prim, 9));
    EXPECT_EQ(layer.bytes[0], 2);
    // The tenth turn brings the word to 90, and phase 2 takes off its first 3 and adds 1 to the
    // angle in the same frame. Alpha is 100 + 10 x (5 - 2) = 130; from the next frame on the loss
    // of 2 is gone and the fade-in gives the full 5.
    EXPECT_EQ(layer.word, 87);
    EXPECT_EQ(layer.angle, 1);
    EXPECT_EQ(layer.alpha, 130);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.word, 84);
    EXPECT_EQ(layer.angle, 2);
    EXPECT_EQ(layer.alpha, 135);
}

TEST_F(BeamBladePrimsTest, CirclingNeedleFadesAndShrinksOnlyAfterFrameThreeHundred) {
    struct LateRow {
        int32_t frameBefore;
        int16_t alpha;
        float length;
    };
    // With the counter at 299 the frame becomes number 300 and costs nothing; from 300 it becomes
    // 301 and takes 1 off alpha and 0.1 off the length. The fade-in has long ended by then, so no
    // gain hides the loss.
    const std::array<LateRow, 2> rows{{{299, 100, 10.0f}, {300, 99, 9.9f}}};
    for (const LateRow& row : rows) {
        SCOPED_TRACE(row.frameBefore);
        CEffectPrim* prim = MakeBeam(159);
        PrimLayer& layer = prim->m_layer[0];
        layer.frame = row.frameBefore;
        // Puts the needle straight into the circling phase, without flying in and turning first.
        layer.bytes[0] = 2;
        layer.alpha = 100;
        layer.fvalue = 10.0f;
        layer.word = 1;
        layer.angle = 359;
        layer.point[0] = C3dVector{50.0f, 0.0f, 0.0f};
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.alpha, row.alpha);
        EXPECT_FLOAT_EQ(layer.fvalue, row.length);
        EXPECT_EQ(layer.word, 358);  // 1 - 3, wrapped
        EXPECT_EQ(layer.angle, 0);   // 359 + 1, wrapped
    }
}

TEST_F(BeamBladePrimsTest, NeedleFliesStraightInUntilItComesWithinTwelve) {
    CEffectPrim* prim = MakeBeam(159);
    PrimLayer& layer = prim->m_layer[0];
    layer.values[1] = 2.0f;
    layer.point[0] = C3dVector{50.0f, 0.0f, 0.0f};
    ASSERT_TRUE(Process(*prim, 20));
    // 12 away at the start of frame 20: not yet within 12.
    EXPECT_EQ(layer.bytes[0], 0);
    // Twenty steps of 2 lead from 50 to 10. The range check comes before the step, so the
    // twentieth frame still sees 50 - 38 = 12, and exactly 12 does not count as within.
    EXPECT_FLOAT_EQ(layer.point[0].x, 10.0f);
    // 19 x 5: the twentieth frame no longer adds anything.
    EXPECT_EQ(layer.alpha, 95);  // +5 while the frame is below 20
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.bytes[0], 1);
}

TEST_F(BeamBladePrimsTest, NeedleDrawsACoreAndAHaloInItsColourMode) {
    struct NeedleRow {
        uint8_t mode;
        uint32_t core;
        uint32_t halo;
    };
    const std::array<NeedleRow, 4> rows{
        {{0, BeamTestColor(200, 0, 250, 250), BeamTestColor(200, 250, 0, 0)},
         {1, BeamTestColor(200, 250, 250, 250), BeamTestColor(200, 250, 250, 0)},
         {2, BeamTestColor(200, 250, 100, 100), BeamTestColor(200, 255, 166, 210)},
         {3, BeamTestColor(200, 200, 200, 255), BeamTestColor(200, 5, 5, 255)}}};
    const C3dVector centre{2.0f, -4.0f, 6.0f};
    for (const NeedleRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        CEffectPrim* prim = MakeBeam(159);
        PrimLayer& layer = prim->m_layer[0];
        layer.alpha = 200;
        layer.word = 30;
        layer.angle = 40;
        layer.fvalue = 10.0f;
        layer.values[0] = -3.0f;
        layer.point[0] = centre;
        layer.bytes[2] = row.mode;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 4u);
        // The tilt and height shape the needle around its own centre, and the centre is added
        // afterwards untilted.
        const auto corner = [&centre](int32_t a) { return BeamTestTilted(10.0f, a, 40, -3.0f) + centre; };
        // The core opens 2 degrees either side of the word, 28 and 32 with their opposites 208 and
        // 212. The halo opens 8 degrees, so at the same length it is about four times as wide, and
        // it is drawn after the core.
        ExpectBeamQuad(faces, 0, {corner(28), corner(32), corner(208), corner(212)}, row.core, false);
        ExpectBeamQuad(faces, 2, {corner(22), corner(38), corner(202), corner(218)}, row.halo, false);
        ExpectBeamBlend(faces[2], true);
    }
}

TEST_F(BeamBladePrimsTest, NeedleInAnUnknownColourModeMovesButDrawsNothing) {
    CEffectPrim* prim = MakeBeam(159);
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 200;
    layer.fvalue = 10.0f;
    layer.values[1] = 1.0f;
    layer.point[0] = C3dVector{40.0f, 0.0f, 0.0f};
    // The layer is on and its alpha is 200, so the colour mode is the sole reason that no face
    // appears.
    layer.bytes[2] = 4;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(layer.point[0].x, 39.0f);
    EXPECT_TRUE(RenderFaces(*prim).empty());
}
