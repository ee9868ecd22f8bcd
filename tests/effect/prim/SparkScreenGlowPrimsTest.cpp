/*
 * Steps and draws the effect prims of ids 71, 72, 172, 94, 96 and 99 and pins their fades, motion,
 * colours and quad corners. Each test makes a prim from the fixture, writes layer fields directly,
 * then either advances frames with Process and reads the layer back, or collects triangles with
 * RenderFaces. Expected corners are worked out by hand in the default camera's frame and offset by
 * a shared depth, which SetUp also gives to the owning effect. Quads are submitted as two
 * triangles, so quad n in ExpectQuadCorners is faces 2n and 2n + 1. Negative y is up throughout,
 * so rising means y falls.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/CTexture.h"
#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

using primtest::SubmittedFace;

// Distance in front of the default camera at which the effect is placed. The expected corners add
// the same value, so moving the effect in SetUp without using this constant would break the corner
// checks.
constexpr float kSparkScreenTestDepth = 200.0f;

// Takes degrees, because the layers' angles and headings are stored in degrees.
float SparkScreenTestSin(float degrees) { return std::sin(degrees * 3.14159265f / 180.0f); }
float SparkScreenTestCos(float degrees) { return std::cos(degrees * 3.14159265f / 180.0f); }

// A point of the plane y = 0 turned to the default camera (yaw 0, pitch 0):
// the plane stands upright, (x, y, z) becomes (x, z, -y).
C3dVector SparkScreenFacing(const C3dVector& local) { return {local.x, local.z, -local.y}; }

// The camera-facing square of half-diagonal `half` at `at` (default camera).
std::array<C3dVector, 4> SparkScreenSquare(float half, const C3dVector& at) {
    std::array<C3dVector, 4> corners{};
    // The order is part of the expectation: corner 0 is at (+0.707, +0.707) times half, then the
    // corners turn by 90 degrees. For half 2 the first corner is at (1.414, 1.414) from the
    // centre. The mirrored cases of id 99 rely on this order when they swap corners 0 with 1 and 2
    // with 3.
    const std::array<float, 4> angles{45, 135, 225, 315};
    for (size_t i = 0; i < 4; ++i)
        corners[i] =
            at + C3dVector{half * SparkScreenTestCos(angles[i]), half * SparkScreenTestSin(angles[i]), 0.0f};
    return corners;
}

class SparkScreenGlowPrimsTest : public primtest::PrimTest {
protected:
    // The base SetUp has to run first, since the effect moved on the next line belongs to the
    // fixture. Tests that check following overwrite this position with their own.
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = C3dVector{0.0f, 0.0f, kSparkScreenTestDepth};
    }
};

// ---- Id 71: dark frame ----

TEST_F(SparkScreenGlowPrimsTest, DarkFrameFollowsItsOwnerAndFadesInByOnePerFrame) {
    CEffectPrim* prim = MakePrim(71);
    PrimLayer& layer = prim->m_layer[3];
    layer.state = 1;
    // Two steps below the cap: three frames at +1 would give 256, so the 255 expected below also
    // proves that the fade stops there.
    layer.alpha = 253;
    m_effect->m_pos = C3dVector{7.0f, 1.0f, 90.0f};
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(prim->m_pos, m_effect->m_pos);
    EXPECT_EQ(layer.alpha, 255);
    EXPECT_EQ(layer.frame, 3);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
    EXPECT_EQ(prim->m_layer[0].frame, 0);  // inactive layers keep still
}

TEST_F(SparkScreenGlowPrimsTest, DarkFrameDrawsFourQuadrantsAndAFrameWithTheLayersShade) {
    CEffectPrim* prim = MakeCameraFacingPrim(71);
    // Distinct textures let the test tell by pointer which one a face uses; the quadrants take
    // texture 0 and the frame strips texture 1.
    UseDistinctTextures(*prim, 2);
    PrimLayer& lighter = prim->m_layer[0];
    lighter.state = 1;
    lighter.alpha = 40;
    lighter.fvalue = 10.0f;
    // This byte picks the shade: 1 gives grey 30, while the second layer, which leaves the byte as
    // made, gets grey 10.
    lighter.bytes[0] = 1;
    PrimLayer& darker = prim->m_layer[2];
    darker.state = 1;
    darker.alpha = 60;
    darker.fvalue = 10.0f;
    PrimLayer& unseen = prim->m_layer[3];
    unseen.state = 1;  // alpha 0: not drawn
    unseen.fvalue = 10.0f;

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);

    // Two visible layers of 8 quads each, 4 quadrants and 4 strips, make 2 x 8 x 2 = 32 triangles.
    // The third active layer adds nothing because its alpha is 0.
    ASSERT_EQ(faces.size(), 32u);
    for (size_t face = 0; face < faces.size(); ++face) {
        const bool first = face < 16;
        EXPECT_EQ(faces[face].vertices[0].diffuse,
                  first ? primtest::PackedColor(40, 30, 30, 30) : primtest::PackedColor(60, 10, 10, 10));
        EXPECT_EQ(faces[face].texture, prim->m_texture[(face % 16) < 8 ? 0 : 1]) << "face " << face;
        EXPECT_EQ(faces[face].srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(faces[face].destBlend, platform::Blend::InvSrcAlpha);
    }
    const C3dVector at{0.0f, 0.0f, kSparkScreenTestDepth};
    // Quadrant 1 and frame strip 6 (s = 10, strip 100 wide), turned upright.
    primtest::ExpectQuadCorners(faces, 0,
                                {at + SparkScreenFacing({0, 0, 0}), at + SparkScreenFacing({0, 0, 10}),
                                 at + SparkScreenFacing({10, 0, 10}), at + SparkScreenFacing({10, 0, 0})},
                                0.02f);
    // Quad 5 is the second strip after the four quadrants. With s = 10 it runs from x = 10 to x =
    // -110 and from z = 10 to z = 110, so it is 120 long and starts at the edge of the clear
    // square.
    primtest::ExpectQuadCorners(
        faces, 5,
        {at + SparkScreenFacing({10, 0, 10}), at + SparkScreenFacing({10, 0, 110}),
         at + SparkScreenFacing({-110, 0, 110}), at + SparkScreenFacing({-110, 0, 10})},
        0.02f);
}

// ---- Ids 72 and 172: tile screen ----

TEST_F(SparkScreenGlowPrimsTest, RedTileScreenRisesToFiftyAndFallsFromFrameSixtySix) {
    CEffectPrim* prim = MakePrim(72);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    // Kind 1 is the red screen, which has its own timing: +10 per frame up to 50 and then a fade
    // out. The other kind stepped in these tests rises by 5 and holds.
    layer.bytes[10] = 1;
    layer.size = 65.0f;
    const std::vector<int16_t> rising{10, 20, 30, 40, 50, 50, 50, 50, 50, 50};
    for (size_t frame = 0; frame < rising.size(); ++frame) {
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.alpha, rising[frame]) << "frame " << frame + 1;
    }
    EXPECT_FLOAT_EQ(layer.size, 5.0f);  // 65 - 30 - 30, then kept
    // Ten frames have already run, so 55 more end on frame 65, the last one at full alpha. The
    // next single step is the first of the fall.
    ASSERT_TRUE(Process(*prim, 55));
    EXPECT_EQ(layer.alpha, 50);  // frame 65
    // The second 0 checks that alpha stops at zero rather than going to -10.
    const std::vector<int16_t> falling{40, 30, 20, 10, 0, 0};
    for (size_t frame = 0; frame < falling.size(); ++frame) {
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.alpha, falling[frame]) << "frame " << frame + 66;
    }
}

TEST_F(SparkScreenGlowPrimsTest, OtherTileScreensRiseByFiveUpToFiftyAndKindOneSeventyTwoStepsTheSame) {
    for (const int32_t primId : {72, 172}) {
        SCOPED_TRACE(testing::Message() << "id " << primId);
        CEffectPrim* prim = MakePrim(primId);
        PrimLayer& layer = prim->m_layer[1];
        layer.state = 1;
        layer.bytes[10] = 2;
        m_effect->m_pos = C3dVector{1.0f, 2.0f, 3.0f};
        ASSERT_TRUE(Process(*prim, 9));
        EXPECT_EQ(layer.alpha, 45);
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.alpha, 50);
        // Runs on to frame 70, past frame 66 where the red screen starts to fall, to show that
        // this kind keeps its 50.
        ASSERT_TRUE(Process(*prim, 60));
        EXPECT_EQ(layer.alpha, 50);
        EXPECT_EQ(layer.frame, 70);
        EXPECT_EQ(prim->m_pos, m_effect->m_pos);
    }
}

TEST_F(SparkScreenGlowPrimsTest, TileScreenDrawsTenBySixTilesInItsColour) {
    struct TileCase {
        uint8_t colorKind;
        uint32_t red;
        uint32_t green;
        uint32_t blue;
    };
    // Kinds 0 and 3 both come out white, so only 1 and 2 tint the tiles.
    const std::vector<TileCase> cases{{0, 255, 255, 255}, {3, 255, 255, 255}, {1, 255, 0, 0}, {2, 0, 0, 255}};
    for (const TileCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour kind " << int{c.colorKind});
        CEffectPrim* prim = MakeCameraFacingPrim(72);
        PrimLayer& layer = prim->m_layer[1];
        layer.state = 1;
        layer.alpha = 40;
        layer.size = 5.0f;
        layer.fvalue = 20.0f;
        layer.bytes[10] = c.colorKind;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        // 10 columns by 6 rows is 60 tiles, or 120 triangles, which makes quad 59 the last tile.
        ASSERT_EQ(faces.size(), 120u);
        for (const SubmittedFace& face : faces) {
            EXPECT_EQ(face.vertices[0].diffuse, primtest::PackedColor(40, c.red, c.green, c.blue));
            EXPECT_EQ(face.destBlend, platform::Blend::InvSrcAlpha);
        }
        // Tiles are 30 apart and fvalue (20) wide, and size (5) shifts both axes. The first spans
        // u from -150 + 5 = -145 to -125; the last starts at -150 + 9 x 30 + 5 = 125 and -90 + 5 x
        // 30 + 5 = 65. Height -10 turns into +10 in depth, so the tiles lie at 210.
        const C3dVector at{0.0f, 0.0f, kSparkScreenTestDepth};
        // The first tile (u -150, v -90) and the last (u 120, v 60), at height -10, scrolled by 5.
        primtest::ExpectQuadCorners(
            faces, 0,
            {at + SparkScreenFacing({-145, -10, -85}), at + SparkScreenFacing({-125, -10, -85}),
             at + SparkScreenFacing({-125, -10, -65}), at + SparkScreenFacing({-145, -10, -65})},
            0.02f);
        primtest::ExpectQuadCorners(
            faces, 59,
            {at + SparkScreenFacing({125, -10, 65}), at + SparkScreenFacing({145, -10, 65}),
             at + SparkScreenFacing({145, -10, 85}), at + SparkScreenFacing({125, -10, 85})},
            0.02f);
    }
}

// ---- Id 94: hopping sparks ----

TEST_F(SparkScreenGlowPrimsTest, HoppingSparkRisesAndFallsOnAHalfSineOverNinetyFramesThenStays) {
    CEffectPrim* prim = MakePrim(94);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.word = 90;  // heading along +z
    // Size is both the distance moved per frame and the scale of the hop: 45 frames cover 45 x 0.5
    // = 22.5, and the peak is 0.5 x 50 = 25 above the starting y.
    layer.size = 0.5f;
    layer.point[0].y = -4.0f;
    PrimLayer& delayed = prim->m_layer[1];
    delayed.state = 1;
    // A negative frame is a delay. After 45 steps this layer has reached frame 42, so it has moved
    // 42 x 1.0 and its alpha has had its full 25 rising frames.
    delayed.frame = -3;  // starts three frames later
    delayed.size = 1.0f;

    ASSERT_TRUE(Process(*prim, 45));
    EXPECT_NEAR(layer.point[2].z, 22.5f, 1e-3f);
    EXPECT_NEAR(layer.point[2].x, 0.0f, 1e-3f);
    EXPECT_NEAR(layer.point[2].y, -4.0f - 0.5f * 50.0f, 1e-3f);  // the top of the hop (sin 90)
    EXPECT_EQ(layer.alpha, 50);                                  // +2 over the first 25 frames
    EXPECT_NEAR(delayed.point[2].x, 42.0f, 1e-3f);               // heading 0 along +x, 42 frames
    EXPECT_EQ(delayed.alpha, 50);

    ASSERT_TRUE(Process(*prim, 45));  // frame 90
    EXPECT_NEAR(layer.point[2].z, 45.0f, 1e-3f);
    // The hop angle is two degrees per frame, so frame 90 gives 180 degrees and the spark is back
    // at its starting height of -4.
    EXPECT_NEAR(layer.point[2].y, -4.0f - SparkScreenTestSin(180.0f) * 25.0f, 1e-3f);
    // Alpha holds at 50 until frame 70 and then loses 1 per frame: 50 - 20 = 30 at frame 90.
    EXPECT_EQ(layer.alpha, 30);  // -1 from frame 71
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_NEAR(layer.point[2].z, 45.0f, 1e-3f);  // no longer moves
    // The fade goes on after the motion has ended, so landing does not end the layer's stepping.
    EXPECT_EQ(layer.alpha, 25);
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_EQ(layer.alpha, 20);
}

TEST_F(SparkScreenGlowPrimsTest, HoppingSparkIsDrawnWhiteAtItsPointWhateverItsAlpha) {
    // The layer's alpha is left at 0 and the spark is still submitted, unlike the dark frame,
    // which skips a layer with alpha 0.
    CEffectPrim* prim = MakeCameraFacingPrim(94);
    PrimLayer& layer = prim->m_layer[2];
    layer.state = 1;
    layer.fvalue = 3.0f;
    // Drawing reads point[2], the same point that stepping writes, relative to the prim's
    // position; its z of 1 puts the square at depth 201.
    layer.point[2] = C3dVector{5.0f, -6.0f, 1.0f};
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].vertices[0].diffuse, primtest::PackedColor(0, 255, 255, 255));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::InvSrcAlpha);
    primtest::ExpectQuadCorners(
        faces, 0, SparkScreenSquare(3.0f, C3dVector{5.0f, -6.0f, kSparkScreenTestDepth + 1.0f}), 0.02f);
}

// ---- Id 96: drifting sparks ----

TEST_F(SparkScreenGlowPrimsTest, DriftingSparkRisesStraightUntilAboveTheGroundThenDrifts) {
    CEffectPrim* prim = MakePrim(96);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    // Size is the rise per frame here: y goes 3, 1, -1, -3 over three frames.
    layer.size = 2.0f;
    layer.point[2] = C3dVector{0.0f, 3.0f, 0.0f};
    layer.values[0] = 87.0f;  // wandering angles heading up toward far targets
    layer.values[1] = 300.0f;
    layer.values[2] = 27.0f;
    layer.values[3] = 300.0f;
    // The second step starts at y = 1 and ends at -1 without any sideways motion, so the ground
    // check uses the height before the rise. Drift first shows on the third step, which starts at
    // -1.
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_FLOAT_EQ(layer.point[2].x, 0.0f);  // y 3 and 1: below the ground
    EXPECT_FLOAT_EQ(layer.point[2].y, -1.0f);
    ASSERT_TRUE(Process(*prim));
    // By frame 3 the two angles have each gained 9 degrees, 87 to 96 for x and 27 to 36 for z.
    EXPECT_NEAR(layer.point[2].x, SparkScreenTestSin(96.0f) * 0.03f, 1e-6f);
    EXPECT_NEAR(layer.point[2].z, SparkScreenTestSin(36.0f) * 0.03f, 1e-6f);
    EXPECT_FLOAT_EQ(layer.point[2].y, -3.0f);
    EXPECT_EQ(layer.alpha, 15);
    ASSERT_TRUE(Process(*prim, 26));
    EXPECT_EQ(layer.alpha, 145);  // +5 up to frame 29
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(layer.alpha, 141);  // -2 from frame 30
}

TEST_F(SparkScreenGlowPrimsTest, DriftingSparkIsDrawnOnlyWhileItsTopCornerIsAboveTheGround) {
    struct DriftDrawCase {
        float y;
        uint8_t colorKind;
        bool drawn;
        uint32_t red;
        uint32_t green;
        uint32_t blue;
    };
    // The square's first corner lies 2 x 0.707 below its centre.
    const std::vector<DriftDrawCase> cases{{-1.0f, 0, false, 0, 0, 0},
                                           {-1.5f, 0, true, 255, 255, 255},
                                           {-3.0f, 2, true, 105, 105, 225},
                                           {-3.0f, 3, true, 55, 55, 55}};
    for (const DriftDrawCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " colour " << int{c.colorKind});
        CEffectPrim* prim = MakeCameraFacingPrim(96);
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.alpha = 70;
        layer.fvalue = 2.0f;
        layer.bytes[0] = c.colorKind;
        layer.point[2] = C3dVector{0.0f, c.y, 0.0f};
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), c.drawn ? 2u : 0u);
        if (!c.drawn) continue;
        EXPECT_EQ(faces[0].vertices[0].diffuse, primtest::PackedColor(70, c.red, c.green, c.blue));
        EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
        primtest::ExpectQuadCorners(
            faces, 0, SparkScreenSquare(2.0f, C3dVector{0.0f, c.y, kSparkScreenTestDepth}), 0.02f);
    }
}

// ---- Id 99: glow squares ----

TEST_F(SparkScreenGlowPrimsTest, GlowSquaresDrawThreeGrowingPassesThatFadeInWithTheLayersFrame) {
    CEffectPrim* prim = MakeCameraFacingPrim(99);
    UseDistinctTextures(*prim, 5);
    PrimLayer& layer = prim->m_layer[1];
    layer.state = 1;
    // Kept below most of the item alphas so that the frame limits the fade: min(200, 3) = 3, while
    // item 1 keeps its own alpha, min(2, 3) = 2.
    layer.frame = 3;
    layer.fvalue = 1.0f;
    layer.values[20] = 2.0f;
    // (alpha, texture, angle) of items 0 to 3.
    const std::array<std::array<float, 3>, 4> items{{{200, 0, 0}, {2, 4, 90}, {200, 1, 0}, {200, 2, 180}}};
    for (size_t i = 0; i < 4; ++i) {
        // Item i keeps its alpha, texture index and angle at values[4i + 1] to values[4i + 3], all
        // as floats, so item 3 ends at values[15].
        layer.values[4 * i + 1] = items[i][0];
        layer.values[4 * i + 2] = items[i][1];
        layer.values[4 * i + 3] = items[i][2];
    }
    layer.point[2].y = -1.0f;

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);

    // 3 passes x 4 items x 2 triangles. All four items of a pass come before the next pass, which
    // is why item i of a pass starts at face 2 x (4 x pass + i).
    ASSERT_EQ(faces.size(), 24u);
    const std::array<std::array<uint32_t, 3>, 3> passColors{{{100, 100, 255}, {0, 0, 120}, {0, 0, 120}}};
    // Factors applied to fvalue, which is 1 here, so they are also the half-diagonals of the three
    // squares.
    const std::array<float, 3> scales{1.0f, 1.2f, 2.0f};
    for (size_t pass = 0; pass < 3; ++pass) {
        for (size_t i = 0; i < 4; ++i) {
            const SubmittedFace& face = faces[2 * (4 * pass + i)];
            const uint32_t alpha = i == 1 ? 2 : 3;  // the smaller of the item's alpha and the layer's frame
            EXPECT_EQ(
                face.vertices[0].diffuse,
                primtest::PackedColor(alpha, passColors[pass][0], passColors[pass][1], passColors[pass][2]));
            EXPECT_EQ(face.texture, prim->m_texture[static_cast<size_t>(items[i][1])]);
            EXPECT_EQ(face.destBlend, platform::Blend::One);
        }
        // Item 0 at angle 0 (x 4), lowered by the lift: faces the camera (difference -360), plain.
        primtest::ExpectQuadCorners(
            faces, 4 * pass, SparkScreenSquare(scales[pass], C3dVector{4.0f, -3.0f, kSparkScreenTestDepth}),
            0.02f, primtest::kDepthModeTwoPull);
        // Item 3 at angle 180 does not face it; texture 2 is mirrored.
        const std::array<C3dVector, 4> item3 =
            SparkScreenSquare(scales[pass], C3dVector{-4.0f, -2.0f, kSparkScreenTestDepth});
        // Swapping the corners in pairs flips the square left to right while it covers the same
        // area. The check therefore depends on the corner order, not just on the outline.
        primtest::ExpectQuadCorners(faces, 4 * pass + 3, {item3[1], item3[0], item3[3], item3[2]}, 0.02f,
                                    primtest::kDepthModeTwoPull);
        // Item 2 faces the camera with texture 1: mirrored.
        const std::array<C3dVector, 4> item2 =
            SparkScreenSquare(scales[pass], C3dVector{4.0f, -2.0f, kSparkScreenTestDepth});
        primtest::ExpectQuadCorners(faces, 4 * pass + 2, {item2[1], item2[0], item2[3], item2[2]}, 0.02f,
                                    primtest::kDepthModeTwoPull);
    }
    // Pulled toward the camera.
    EXPECT_NEAR(faces[0].vertices[0].rhw, 1.0f / kSparkScreenTestDepth + 0.000045f, 1e-7f);
}

TEST_F(SparkScreenGlowPrimsTest, GlowSquareColourSets) {
    const std::array<std::array<std::array<uint32_t, 3>, 3>, 3> sets{{
        {{{100, 100, 255}, {0, 0, 120}, {0, 0, 120}}},
        {{{90, 90, 80}, {60, 60, 50}, {30, 30, 20}}},
        {{{255, 100, 100}, {120, 0, 0}, {120, 0, 0}}},
    }};
    for (uint8_t colorSet = 0; colorSet < 3; ++colorSet) {
        SCOPED_TRACE(testing::Message() << "colour set " << int{colorSet});
        CEffectPrim* prim = MakeCameraFacingPrim(99);
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        // Well above the item alpha of 80, so the frame no longer limits the fade and the colours
        // are checked at alpha 80.
        layer.frame = 100;
        // The third set is requested with 9 instead of 2, which shows that a value other than 0
        // and 1 also ends up with the red colours.
        layer.bytes[4] = colorSet == 2 ? 9 : colorSet;
        for (size_t i = 0; i < 4; ++i) layer.values[4 * i + 1] = 80.0f;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 24u);
        for (size_t pass = 0; pass < 3; ++pass) {
            const std::array<uint32_t, 3>& rgb = sets[colorSet][pass];
            // Face 8 x pass is the first triangle of item 0 in that pass, as four items take 8
            // faces.
            EXPECT_EQ(faces[8 * pass].vertices[0].diffuse, primtest::PackedColor(80, rgb[0], rgb[1], rgb[2]));
        }
    }
}

TEST_F(SparkScreenGlowPrimsTest, GlowSquaresMoveLikeTheAuraSparks) {
    CEffectPrim* prim = MakePrim(99);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    m_effect->m_pos = C3dVector{4.0f, 0.0f, 9.0f};
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(layer.frame, 2);
    EXPECT_FLOAT_EQ(layer.values[1], 50.0f);  // item 0: +25 per frame while young
    // values[13] is 4 x 3 + 1, the alpha of item 3, so the first and the last item are both seen
    // to gain 25 per frame.
    EXPECT_FLOAT_EQ(layer.values[13], 50.0f);
    EXPECT_EQ(prim->m_pos, m_effect->m_pos);
}

}  // namespace

namespace {

TEST_F(SparkScreenGlowPrimsTest, OutOfRangeScriptValuesNeitherCrashNorOverrunTheFaces) {
    for (const int32_t primId : {71, 72, 172, 94, 96, 99}) {
        SCOPED_TRACE(testing::Message() << "id " << primId);
        CEffectPrim* prim = MakePrim(primId);
        for (PrimLayer& layer : prim->m_layer) {
            layer.state = 1;
            layer.alpha = 32000;
            // Starts in the delay range, so the 30 frames below cover both the waiting steps and
            // the running ones.
            layer.frame = -2;
            layer.word = -32000;
            layer.size = 1e30f;
            layer.fvalue = -1e30f;
            // 1e30 is finite but far beyond the range of a 64-bit integer. Fields such as the
            // texture index of id 99 are used as integers, and in C++ converting an out-of-range
            // float directly is undefined, so such values must be limited before the cast.
            layer.values.fill(1e30f);
            layer.bytes.fill(255);
            layer.point[2] = C3dVector{-1e30f, 1e30f, 1e30f};
        }
        // Drawing after each step exercises the values as they change. What is checked is that
        // stepping keeps returning true and that the faces stay within kFaceLimit; positions and
        // colours are not compared.
        for (int32_t frame = 0; frame < 30; ++frame) {
            ASSERT_TRUE(prim->OnProcess());
            EXPECT_LE(RenderFaces(*prim).size(), static_cast<size_t>(CEffectPrim::kFaceLimit));
        }
    }
}

}  // namespace
