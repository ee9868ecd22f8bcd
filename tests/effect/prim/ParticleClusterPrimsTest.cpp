#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/CTexture.h"
#include "PrimFixture.h"
#include "actor/CPlayer.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

using primtest::SubmittedFace;

// Depth at which the clusters stand in front of the test camera.
constexpr float kClusterTestDepth = 100.0f;

float ClusterTestSin(float degrees) { return std::sin(degrees * 3.14159265f / 180.0f); }
float ClusterTestCos(float degrees) { return std::cos(degrees * 3.14159265f / 180.0f); }

// A corner of the particle square as the default camera (yaw 0, pitch 0)
// turns it: the square stands upright, (c cos a, c sin a) in x and y.
C3dVector ClusterTestCorner(float half, float degrees) {
    return {half * ClusterTestCos(degrees), half * ClusterTestSin(degrees), 0.0f};
}

// The four corners of a particle square of half-diagonal `half` at `at`.
std::array<C3dVector, 4> ClusterTestSquare(float half, const C3dVector& at) {
    return {at + ClusterTestCorner(half, 45), at + ClusterTestCorner(half, 135),
            at + ClusterTestCorner(half, 225), at + ClusterTestCorner(half, 315)};
}

class ParticleClusterPrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = C3dVector{0.0f, 0.0f, kClusterTestDepth};
    }
};

// ---- Id 27: orbit sparkles ----

TEST_F(ParticleClusterPrimsTest, OrbitSparklesCircleAtRadiusTwentyAndWobbleOnlyAboveTheFeet) {
    CEffectPrim* prim = MakePrim(27);
    m_effect->m_pos = C3dVector{3.0f, -2.0f, 50.0f};
    PrimLayer& layer = prim->m_layer[2];
    layer.state = 1;
    // Wandering pairs heading up toward far targets: +1 each, no new target.
    layer.values[0] = 90.0f;
    layer.values[1] = 200.0f;
    layer.values[2] = 30.0f;
    layer.values[3] = 200.0f;
    // Orbit angles of particles 0 to 3 (points 2, 0, 3, 1).
    layer.values[4] = 100.0f;
    layer.values[5] = 0.0f;
    layer.values[6] = 190.0f;
    layer.values[7] = 280.0f;
    layer.point[2].y = -5.0f;  // above the feet: wobbles
    layer.point[0].y = 5.0f;   // below the feet: no wobble
    layer.point[3].y = -1.0f;
    layer.point[1].y = 0.0f;  // at the feet: no wobble

    ASSERT_TRUE(Process(*prim));

    EXPECT_EQ(prim->m_pos, m_effect->m_pos);
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
    EXPECT_FLOAT_EQ(layer.values[0], 91.0f);
    EXPECT_FLOAT_EQ(layer.values[2], 31.0f);
    EXPECT_FLOAT_EQ(layer.values[4], 99.0f);
    EXPECT_FLOAT_EQ(layer.values[5], 359.0f);  // wraps below 0
    const float w1 = 2.5f * ClusterTestSin(91.0f);
    const float w2 = 2.5f * ClusterTestSin(31.0f);
    EXPECT_NEAR(layer.point[2].x, 20.0f * ClusterTestSin(99.0f) + w1, 1e-3f);
    EXPECT_NEAR(layer.point[2].z, 20.0f * ClusterTestCos(99.0f) + w2, 1e-3f);
    EXPECT_NEAR(layer.point[0].x, 20.0f * ClusterTestSin(359.0f), 1e-3f);
    EXPECT_NEAR(layer.point[0].z, 20.0f * ClusterTestCos(359.0f), 1e-3f);
    EXPECT_NEAR(layer.point[3].x, 20.0f * ClusterTestSin(189.0f) + w1, 1e-3f);
    EXPECT_NEAR(layer.point[3].z, 20.0f * ClusterTestCos(189.0f) - w2, 1e-3f);
    EXPECT_NEAR(layer.point[1].x, 20.0f * ClusterTestSin(279.0f), 1e-3f);
    EXPECT_NEAR(layer.point[1].z, 20.0f * ClusterTestCos(279.0f), 1e-3f);
    EXPECT_FLOAT_EQ(layer.point[2].y, -5.0f);
}

TEST_F(ParticleClusterPrimsTest, OrbitSparklesReachingTheirTargetDrawNewOnesOnTheSideTheyCameFrom) {
    CEffectPrim* prim = MakePrim(27);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.values[0] = 100.0f;  // going up, passes its target 100.5
    layer.values[1] = 100.5f;
    layer.values[2] = 50.0f;  // going down onto its target 49
    layer.values[3] = 49.0f;
    ScriptRandom({250, 30});
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(layer.values[0], 101.0f);
    EXPECT_FLOAT_EQ(layer.values[1], 250.0f - 101.0f * 2.0f);  // 250 % 101 = 48
    EXPECT_FLOAT_EQ(layer.values[2], 49.0f);
    EXPECT_FLOAT_EQ(layer.values[3], 359.0f - 30.0f);  // 359 - 30 % 49
}

TEST_F(ParticleClusterPrimsTest, OrbitSparklesAtOrAboveTheFeetAreDrawnFainterTheHigherTheyAre) {
    CEffectPrim* prim = MakeCameraFacingPrim(27);
    UseDistinctTextures(*prim, 1);
    // A sparkle's height is its point's y plus the y of the square's first
    // corner, which the default camera turns 0.707 x the half-diagonal down.
    PrimLayer& white = prim->m_layer[0];
    white.state = 1;
    white.fvalue = 2.0f;                             // first corner 1.414 down
    white.point[2] = C3dVector{5.0f, -12.5f, 0.0f};  // height -11.086: (-10.086) * 4 + 130 = 89.7
    white.point[0] = C3dVector{0.0f, 5.0f, 0.0f};    // below the feet: not drawn
    white.point[3] = C3dVector{0.0f, -2.0f, 0.0f};   // height -0.586: 130
    white.point[1] = C3dVector{0.0f, -0.5f, 0.0f};   // height 0.914: not drawn
    PrimLayer& green = prim->m_layer[3];
    green.state = 1;
    green.fvalue = 1.0f;  // first corner 0.707 down
    green.bytes[1] = 2;
    green.point[2] = C3dVector{0.0f, -1.2f, 0.0f};   // height -0.493: 150
    green.point[0] = C3dVector{0.0f, -12.0f, 0.0f};  // height -11.293: 88.8
    green.point[3] = C3dVector{0.0f, -50.0f, 0.0f};  // negative: 0
    green.point[1] = C3dVector{0.0f, 1.0f, 0.0f};

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);

    ASSERT_EQ(faces.size(), 10u);
    const std::array<uint32_t, 5> expectedColors{
        primtest::PackedColor(89, 255, 255, 255), primtest::PackedColor(130, 255, 255, 255),
        primtest::PackedColor(150, 155, 255, 155), primtest::PackedColor(88, 155, 255, 155),
        primtest::PackedColor(0, 155, 255, 155)};
    for (size_t quad = 0; quad < expectedColors.size(); ++quad) {
        EXPECT_EQ(faces[2 * quad].vertices[0].diffuse, expectedColors[quad]) << "quad " << quad;
        EXPECT_EQ(faces[2 * quad + 1].vertices[2].diffuse, expectedColors[quad]) << "quad " << quad;
        EXPECT_EQ(faces[2 * quad].srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(faces[2 * quad].destBlend, platform::Blend::One);
        EXPECT_EQ(faces[2 * quad].texture, prim->m_texture[0]);
    }
    primtest::ExpectQuadCorners(faces, 0, ClusterTestSquare(2.0f, C3dVector{5.0f, -12.5f, kClusterTestDepth}),
                                0.02f);
    // Texture: u 0 to 1 from left to right, v 1 at the top edge (A B) and 0 at the bottom.
    EXPECT_FLOAT_EQ(faces[0].vertices[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[0].tv, 1.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[2].tu, 1.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[2].tv, 0.0f);
}

// ---- Id 29: motes ----

struct MoteStepCase {
    uint8_t kind;
    size_t particle;  // 0 to 3 (points 2, 0, 3, 1)
    C3dVector start;
    uint8_t counter;
    std::vector<int> random;
    C3dVector expected;
    uint8_t expectedCounter;
};

TEST_F(ParticleClusterPrimsTest, MotesMoveByTheirLayersKind) {
    // After the wander step every particle's angles are a = 90 and b = 30:
    // sin a = 1 and sin b = 0.5. Speed S = 2 (falling kinds) or 1 (rising).
    const std::vector<MoteStepCase> cases = {
        // Falling and swaying: x +0.1, z -0.05 (particle 3: x -, z +), then y += 2.
        {14, 0, {0, -20, 0}, 0, {}, {0.1f, -18, -0.05f}, 0},
        {14, 3, {1, -20, 1}, 0, {}, {0.9f, -18, 1.05f}, 0},
        {14, 0, {0, -40, 0}, 0, {}, {0, -38, 0}, 0},   // not above -40: no sway
        {14, 0, {5, 0.5f, 5}, 0, {}, {0, -38, 0}, 0},  // below the feet: back to -40
        {16, 0, {3, 1, 3}, 0, {20}, {3, -38, 0}, 0},   // x = 20 % 35 - 17
        {16, 1, {3, -5, 3}, 0, {}, {3, -3, 3}, 0},     // falls straight
        // Drifting in a disc: y stays; 10 units out counts the drift counter up by 5.
        {15, 1, {0, -5, 12}, 0, {}, {-0.1f, -5, 11.95f}, 5},
        {15, 0, {11, -5, 0}, 115, {}, {0, -5, 0}, 0},  // the counter reaches 120: back to the centre
        {15, 0, {9.5f, -5, 0}, 20, {}, {9.6f, -5, 0.05f}, 20},
        // Rising: sway 0.15 while above the feet, then y -= 1.
        {3, 0, {0, -10, 0}, 0, {}, {0.15f, -11, 0.075f}, 0},
        {3, 2, {0, -10, 0}, 0, {}, {0.15f, -11, -0.075f}, 0},
        {3, 0, {0, 2, 0}, 0, {}, {0, 1, 0}, 0},
        {3, 0, {2, -31, 2}, 0, {57}, {0, 56, 0}, 0},  // above -30: restarts at rand % 100
        {11, 0, {0, -51, 0}, 0, {20, 3, 42}, {-3, 41, -5}, 0},
        {11, 0, {0, -40, 0}, 0, {}, {0.15f, -41, 0.075f}, 0},
    };
    for (size_t row = 0; row < cases.size(); ++row) {
        const MoteStepCase& c = cases[row];
        SCOPED_TRACE(testing::Message() << "row " << row);
        CEffectPrim* prim = MakePrim(29);
        PrimLayer& layer = prim->m_layer[1];
        layer.state = 1;
        layer.bytes[0] = c.kind;
        layer.size = c.kind == 14 || c.kind == 16 ? 2.0f : 1.0f;
        for (size_t pair = 0; pair < 8; ++pair) {
            layer.values[2 * pair] = pair % 2 == 0 ? 87.0f : 27.0f;
            layer.values[2 * pair + 1] = 200.0f;
        }
        for (C3dVector& point : layer.point) point = C3dVector{0.0f, -10.0f, 0.0f};
        const std::array<size_t, 4> points{2, 0, 3, 1};
        C3dVector& mote = layer.point[points[c.particle]];
        mote = c.start;
        layer.bytes[1 + c.particle] = c.counter;
        if (c.random.empty()) ScriptRandom({0});
        if (c.random.size() == 1) ScriptRandom({c.random[0]});
        if (c.random.size() == 3) ScriptRandom({c.random[0], c.random[1], c.random[2]});

        ASSERT_TRUE(Process(*prim));

        EXPECT_NEAR(mote.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(mote.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(mote.z, c.expected.z, 1e-4f);
        EXPECT_EQ(layer.bytes[1 + c.particle], c.expectedCounter);
        EXPECT_EQ(RandomDraws(), c.random.size());
    }
}

TEST_F(ParticleClusterPrimsTest, FallingMoteRestartsAtFortyAboveTheFeetOneFrameAfterPassingThem) {
    CEffectPrim* prim = MakePrim(29);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.bytes[0] = 14;
    layer.size = 2.0f;
    C3dVector& mote = layer.point[2];
    mote = C3dVector{0.0f, -40.0f, 0.0f};
    ASSERT_TRUE(Process(*prim, 20));
    EXPECT_FLOAT_EQ(mote.y, 0.0f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(mote.y, 2.0f);  // passed the feet
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(mote.y, -38.0f);  // restarted at -40 and fell 2
}

TEST_F(ParticleClusterPrimsTest, DriftingMoteReturnsToTheCentreAfterTwentyFourFramesOutside) {
    CEffectPrim* prim = MakePrim(29);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.bytes[0] = 15;
    C3dVector& mote = layer.point[2];
    mote = C3dVector{50.0f, -5.0f, 0.0f};
    ASSERT_TRUE(Process(*prim, 23));
    EXPECT_EQ(layer.bytes[1], 115);
    EXPECT_GT(mote.x, 45.0f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.bytes[1], 0);
    EXPECT_FLOAT_EQ(mote.x, 0.0f);
    EXPECT_FLOAT_EQ(mote.z, 0.0f);
    EXPECT_FLOAT_EQ(mote.y, -5.0f);
}

struct MoteDrawCase {
    uint8_t kind;
    size_t particle;
    float y;
    uint8_t counter;
    uint8_t colorSubKind;
    size_t faces;  // every face drawn has the alpha and colour below
    uint32_t alpha;
    uint32_t red;
    uint32_t green;
    uint32_t blue;
};

TEST_F(ParticleClusterPrimsTest, MotesAreDrawnWithTheAlphaAndColourOfTheirKindAndHeight) {
    // The tested particle's height is y: its point stands 0.707 above it
    // (the default camera turns the first corner of a square of
    // half-diagonal 1 that far down). The others stand below the feet
    // (drawn only by the drifting kind 15, which draws every mote).
    const std::vector<MoteDrawCase> cases = {
        {0, 0, -10, 0, 0, 4, 250, 255, 255, 255},     // drawn twice
        {0, 0, -23.9f, 0, 0, 4, 152, 255, 255, 255},  // (-3.9) * 25 + 250
        {1, 0, -10, 0, 0, 4, 250, 80, 80, 255},
        {11, 0, -44.9f, 0, 0, 2, 127, 155, 155, 155},  // particle 0 fades from -40: (-4.9) * 25 + 250
        {11, 0, -35, 0, 0, 2, 250, 155, 155, 155},
        {11, 1, -35, 0, 0, 2, 0, 155, 155, 155},     // the others from -20: (-15) * 25 + 250 < 0
        {14, 0, -5.1f, 0, 0, 2, 76, 255, 255, 255},  // 150 - 4.9 * 15
        {14, 0, -20, 0, 0, 2, 100, 255, 255, 255},
        {14, 0, -41, 0, 0, 2, 0, 255, 255, 255},
        {16, 0, -5.1f, 0, 0, 2, 76, 70, 120, 100},
        {15, 0, 5, 10, 7, 8, 235, 250, 70, 100},  // 255 - 2 * 10, drawn below the feet too
        {15, 0, 5, 10, 8, 8, 235, 250, 250, 10},
        {15, 0, -1, 0, 0, 8, 255, 70, 120, 100},
        {3, 0, -2, 0, 0, 2, 50, 255, 255, 55},
        {3, 0, -6.1f, 0, 0, 2, 18, 255, 255, 55},    // (-2.1) * 15 + 50
        {3, 0, -0.345f, 0, 0, 2, 34, 255, 255, 55},  // -100 * y near the feet
        {10, 0, -2, 0, 0, 2, 50, 255, 255, 255},
        {3, 0, 0.2f, 0, 0, 0, 0, 0, 0, 0},  // its point is above the feet, its square is not: not drawn
    };
    const float lift = ClusterTestSin(45.0f);
    for (size_t row = 0; row < cases.size(); ++row) {
        const MoteDrawCase& c = cases[row];
        SCOPED_TRACE(testing::Message() << "row " << row);
        CEffectPrim* prim = MakeCameraFacingPrim(29);
        PrimLayer& layer = prim->m_layer[2];
        layer.state = 1;
        layer.fvalue = 1.0f;
        layer.bytes[0] = c.kind;
        layer.bytes[5] = c.colorSubKind;
        const std::array<size_t, 4> points{2, 0, 3, 1};
        const float pointY = c.y - lift;
        for (size_t j = 0; j < 4; ++j) {
            const bool tested = c.kind == 15 || j == c.particle;
            layer.point[points[j]] = C3dVector{0.0f, tested ? pointY : 5.0f, 0.0f};
            layer.bytes[1 + j] = c.counter;
        }
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), c.faces);
        for (const SubmittedFace& face : faces) {
            EXPECT_EQ(face.vertices[0].diffuse, primtest::PackedColor(c.alpha, c.red, c.green, c.blue));
            EXPECT_EQ(face.destBlend, platform::Blend::One);
        }
        if (c.faces == 4) {
            // Drawn twice at the same place.
            const std::array<C3dVector, 4> square =
                ClusterTestSquare(1.0f, C3dVector{0.0f, pointY, kClusterTestDepth});
            primtest::ExpectQuadCorners(faces, 0, square, 0.02f);
            primtest::ExpectQuadCorners(faces, 1, square, 0.02f);
        }
    }
}

TEST_F(ParticleClusterPrimsTest, KindEightyDrawsItsMotesLikeKindTwentyNine) {
    CEffectPrim* prim = MakeCameraFacingPrim(80);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.fvalue = 3.0f;
    layer.bytes[0] = 14;
    for (C3dVector& point : layer.point) point = C3dVector{0.0f, 4.0f, 0.0f};
    layer.point[3] = C3dVector{2.0f, -5.0f, 1.0f};
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    // Height -5 + 3 x 0.707 = -2.88: 150 - 7.12 * 15 = 43.2.
    EXPECT_EQ(faces[0].vertices[0].diffuse, primtest::PackedColor(43, 255, 255, 255));
    primtest::ExpectQuadCorners(
        faces, 0, ClusterTestSquare(3.0f, C3dVector{2.0f, -5.0f, kClusterTestDepth + 1.0f}), 0.02f);
}

// ---- Ids 35 and 99: aura sparks ----

TEST_F(ParticleClusterPrimsTest, AuraSparkGlowsUpForTenFramesFadesAndComesBackElsewhere) {
    CEffectPrim* prim = MakePrim(35);
    CPlayer* player = m_world.GetPlayer();
    player->m_riding = 1;
    const float mountLift = player->GetMountEffectOffset();
    ASSERT_NE(mountLift, 0.0f);
    PrimLayer& layer = prim->m_layer[1];
    layer.state = 1;
    for (size_t j = 1; j < 4; ++j) layer.values[4 * j] = -100.0f;  // sparks 1 to 3 stay young
    ScriptRandom({400, 7, 13});

    ASSERT_TRUE(Process(*prim, 9));
    EXPECT_FLOAT_EQ(layer.values[1], 225.0f);  // nine frames of +25
    EXPECT_FLOAT_EQ(layer.values[20], mountLift);
    ASSERT_TRUE(Process(*prim, 17));
    EXPECT_FLOAT_EQ(layer.values[0], 26.0f);
    EXPECT_FLOAT_EQ(layer.values[1], 21.0f);  // 225 - 17 * 12
    EXPECT_EQ(RandomDraws(), 0u);
    ASSERT_TRUE(Process(*prim));  // 9 is below 12: the spark comes back
    EXPECT_EQ(layer.frame, 27);
    EXPECT_FLOAT_EQ(layer.values[0], 0.0f);
    EXPECT_FLOAT_EQ(layer.values[1], 0.0f);
    EXPECT_FLOAT_EQ(layer.values[2], 2.0f);    // 7 % 5
    EXPECT_FLOAT_EQ(layer.values[3], 40.0f);   // 400 % 360
    EXPECT_FLOAT_EQ(layer.point[2].y, -8.0f);  // -3 - 13 % 8
    EXPECT_EQ(RandomDraws(), 3u);
}

TEST_F(ParticleClusterPrimsTest, CameraAnglesFollowTheView) {
    CEffectPrim* prim = MakePrim(35);
    m_view.Reset();  // looks down at 45 degrees
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 135);  // 450 + 45 - 360
}

TEST_F(ParticleClusterPrimsTest, AuraSparksSitOnARadiusFourCircleAndMirrorByTheirAngleToTheCamera) {
    CEffectPrim* prim = MakeCameraFacingPrim(35);
    UseDistinctTextures(*prim, 5);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.fvalue = 2.0f;
    layer.values[20] = 6.0f;  // the mount lift
    // (alpha, texture, angle) of sparks 0 to 3.
    const std::array<std::array<float, 3>, 4> sparks{
        {{100, 0, 0}, {50, 0, 180}, {25.5f, 1, 0}, {200, 3, 180}}};
    for (size_t j = 0; j < 4; ++j) {
        layer.values[4 * j + 1] = sparks[j][0];
        layer.values[4 * j + 2] = sparks[j][1];
        layer.values[4 * j + 3] = sparks[j][2];
    }
    layer.point[2].y = -4.0f;
    layer.point[0].y = -5.0f;
    layer.point[3].y = -6.0f;
    layer.point[1].y = -7.0f;

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);

    ASSERT_EQ(faces.size(), 8u);
    // Spark 0: angle 0 faces the camera (difference -360); texture 0 is drawn plain.
    std::array<C3dVector, 4> square = ClusterTestSquare(2.0f, C3dVector{4.0f, -10.0f, kClusterTestDepth});
    primtest::ExpectQuadCorners(faces, 0, square, 0.02f, primtest::kDepthModeTwoPull);
    // Spark 1: angle 180 does not face it (difference -180): texture 0 mirrored.
    square = ClusterTestSquare(2.0f, C3dVector{-4.0f, -11.0f, kClusterTestDepth});
    primtest::ExpectQuadCorners(faces, 1, {square[1], square[0], square[3], square[2]}, 0.02f,
                                primtest::kDepthModeTwoPull);
    // Spark 2: facing, texture 1 mirrored; spark 3: not facing, texture 3 plain.
    square = ClusterTestSquare(2.0f, C3dVector{4.0f, -12.0f, kClusterTestDepth});
    primtest::ExpectQuadCorners(faces, 2, {square[1], square[0], square[3], square[2]}, 0.02f,
                                primtest::kDepthModeTwoPull);
    primtest::ExpectQuadCorners(faces, 3,
                                ClusterTestSquare(2.0f, C3dVector{-4.0f, -13.0f, kClusterTestDepth}), 0.02f,
                                primtest::kDepthModeTwoPull);

    const std::array<uint32_t, 4> alphas{100, 50, 25, 200};
    const std::array<size_t, 4> textures{0, 0, 1, 3};
    for (size_t j = 0; j < 4; ++j) {
        EXPECT_EQ(faces[2 * j].vertices[0].diffuse, primtest::PackedColor(alphas[j], 100, 100, 255))
            << "spark " << j;
        EXPECT_EQ(faces[2 * j].texture, prim->m_texture[textures[j]]) << "spark " << j;
        EXPECT_EQ(faces[2 * j].destBlend, platform::Blend::One);
    }
    // Pulled toward the camera.
    const float rhw = faces[0].vertices[0].rhw;
    EXPECT_NEAR(rhw, 1.0f / kClusterTestDepth + 0.000045f, 1e-7f);
    EXPECT_FLOAT_EQ(faces[0].vertices[0].z, CalcProjectedZ(rhw));
}

TEST_F(ParticleClusterPrimsTest, AuraSparksOfARedLayerTurnTheLayersAfterItRedToo) {
    CEffectPrim* prim = MakeCameraFacingPrim(35);
    for (size_t index = 0; index < 3; ++index) {
        PrimLayer& layer = prim->m_layer[index];
        layer.state = 1;
        layer.fvalue = 1.0f;
        for (size_t j = 0; j < 4; ++j) layer.values[4 * j + 1] = 90.0f;
    }
    prim->m_layer[1].bytes[4] = 1;
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 24u);
    EXPECT_EQ(faces[0].vertices[0].diffuse, primtest::PackedColor(90, 100, 100, 255));
    EXPECT_EQ(faces[8].vertices[0].diffuse, primtest::PackedColor(90, 255, 20, 20));
    EXPECT_EQ(faces[16].vertices[0].diffuse, primtest::PackedColor(90, 255, 20, 20));
}

TEST_F(ParticleClusterPrimsTest, AuraSparksLiveInTheWorldUntilTheirLifetimeEnds) {
    CEffectPrim* prim = MakePrim(35);
    prim->m_lifeTime = 2;
    prim->m_renderFlags = 5;  // sorted, with the faces' own blend factors
    prim->AddTexture("effect\\aura_spark.tga");
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.fvalue = 2.0f;
    for (size_t j = 1; j < 4; ++j) layer.values[4 * j] = -100.0f;
    m_effect->m_pos = C3dVector{0.0f, 0.0f, kClusterTestDepth};

    ProcessWorld();
    EXPECT_EQ(prim->m_pos, m_effect->m_pos);  // follows its owner
    prim->Render(View());
    const std::vector<mapeffecttest::DrawnQuad> drawn = DrawFrame();
    ASSERT_FALSE(drawn.empty());
    for (const mapeffecttest::DrawnQuad& quad : drawn) {
        EXPECT_EQ(quad.srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(quad.destBlend, platform::Blend::One);
    }
    ProcessWorld();
    ASSERT_EQ(m_effect->GetPrimList().size(), 1u);
    ProcessWorld();
    EXPECT_TRUE(m_effect->GetPrimList().empty());
}

}  // namespace

namespace {

TEST_F(ParticleClusterPrimsTest, OutOfRangeScriptValuesNeitherCrashNorOverrunTheFaces) {
    for (const int32_t primId : {27, 29, 35, 80}) {
        SCOPED_TRACE(testing::Message() << "id " << primId);
        CEffectPrim* prim = MakePrim(primId);
        for (PrimLayer& layer : prim->m_layer) {
            layer.state = 1;
            layer.fvalue = 1e30f;
            layer.size = -1e30f;
            layer.values.fill(-1e30f);
            layer.bytes.fill(255);
            layer.bytes[0] = 15;
            for (C3dVector& point : layer.point) point = C3dVector{1e30f, -1e30f, 1e30f};
        }
        for (int32_t frame = 0; frame < 30; ++frame) {
            ASSERT_TRUE(prim->OnProcess());
            EXPECT_LE(RenderFaces(*prim).size(), static_cast<size_t>(CEffectPrim::kFaceLimit));
        }
    }
}

}  // namespace
