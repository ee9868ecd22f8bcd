/*
 * Tests the primitive ids 9 and 117, which draw a four-sided spike, and 10 and 11, which draw a
 * helix ribbon. A test makes a primitive, writes its script fields directly, then steps it with
 * Process or draws it with RenderFaces. The flight tests read position, speed and alpha back from
 * the primitive after a set number of frames. The drawing tests compare the submitted triangles
 * with world points projected to the screen. Expected values count frames from 0, so Process with
 * 11 covers frames 0 to 10.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"

// The owner effect stands 100 units in front of the camera and outlives
// every primitive of these tests (no fading with the owner).
class SpikeRibbonPrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_effect->m_duration = 100000;
    }
};

namespace {

// A face vertex at the screen point of `world` with colour and texture coordinates.
void ExpectSpikeRibbonVertex(const TLVERTEX& vertex, const C3dVector& world, uint32_t color, float u,
                             float v) {
    // Expected points are given in world space and projected here, so callers never work in
    // pixels. The tolerance on rhw is tight because it is a reciprocal depth: near depth 100, a
    // difference of 1e-6 is already about 0.01 world units.
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.01f);
    EXPECT_NEAR(vertex.y, expected.y, 0.01f);
    EXPECT_NEAR(vertex.rhw, expected.rhw, 1e-6f);
    EXPECT_EQ(vertex.diffuse, color);
    EXPECT_FLOAT_EQ(vertex.tu, u);
    EXPECT_FLOAT_EQ(vertex.tv, v);
}

}  // namespace

// ---- Id 9: spike flight ----

TEST_F(SpikeRibbonPrimsTest, SpikeFliesForwardAndTakesTheChangeSpeedAtTheChangeFrame) {
    CEffectPrim* spike = MakePrim(9);
    spike->m_relPos = C3dVector{1.0f, 0.0f, 0.0f};
    // The acceleration is added before the move, so the first step is 2.5 and not 2. The change
    // frame replaces both speed and acceleration, and the new acceleration counts in that same
    // frame.
    spike->m_speed = 2.0f;
    spike->m_speedAccel = 0.5f;
    spike->m_changeFrame = 3;
    spike->m_chgSpeed = 10.0f;
    spike->m_chgSpeedAccel = 1.0f;
    // Speeds 2.5, 3, 3.5, then at frame 3 the change 10 + 1 = 11, then 12.
    const std::array<float, 5> expectedZ{102.5f, 105.5f, 109.0f, 120.0f, 132.0f};
    for (float z : expectedZ) {
        ASSERT_TRUE(Process(*spike));
        // Exact comparison works because these sums have exact binary float values. The x of 1 is
        // the relative offset added to the owner's position.
        EXPECT_EQ(spike->m_pos, (C3dVector{1.0f, 0.0f, z}));
    }
}

TEST_F(SpikeRibbonPrimsTest, SpikeWithStopBitHangsStillFromItsPeriodFrame) {
    CEffectPrim* spike = MakePrim(9);
    spike->m_flags = 0x1;
    spike->m_period = 10;
    spike->m_speed = 1.0f;
    ASSERT_TRUE(Process(*spike, 10));  // frames 0..9
    EXPECT_FLOAT_EQ(spike->m_pos.z, 110.0f);
    ASSERT_TRUE(Process(*spike));  // frame 10 still moves, then stops
    EXPECT_FLOAT_EQ(spike->m_pos.z, 111.0f);
    // Forty more frames show that the stop is lasting: the speed itself is zeroed, so later moves
    // add nothing.
    ASSERT_TRUE(Process(*spike, 40));
    EXPECT_FLOAT_EQ(spike->m_pos.z, 111.0f);
    EXPECT_EQ(spike->m_speed, 0.0f);
}

TEST_F(SpikeRibbonPrimsTest, SpikeLateTurnTakesNewSpeedThirtyFramesBeforeItsEndAndKeepsItsColour) {
    CEffectPrim* spike = MakePrim(9);
    spike->m_flags = 0x4;
    // With a lifetime of 40 the turn falls on frame 40 - 30 = 10.
    spike->m_lifeTime = 40;
    spike->m_speed = 1.0f;
    // The expected speed of 3 is the y component of this vector, and the y of m_chgAccel becomes
    // the new acceleration of 0.5.
    spike->m_chgVelocity = C3dVector{0.0f, 3.0f, 0.0f};
    spike->m_chgAccel = C3dVector{0.0f, 0.5f, 0.0f};
    spike->m_alpha = 200.0f;
    // If the alpha step ran, 13 frames would bring the alpha down to 200 - 65 = 135. The colour's
    // own alpha byte, 0x80, also differs from 200, so a rewritten colour would show.
    spike->m_alphaSpeed = -5.0f;
    spike->m_color = 0x80112233;
    ASSERT_TRUE(Process(*spike, 11));  // frames 0..10: the turn comes after the move of frame 10
    EXPECT_FLOAT_EQ(spike->m_pos.z, 111.0f);
    EXPECT_FLOAT_EQ(spike->m_speed, 3.0f);
    ASSERT_TRUE(Process(*spike, 2));  // speeds 3.5 and 4
    EXPECT_FLOAT_EQ(spike->m_pos.z, 118.5f);
    EXPECT_FLOAT_EQ(spike->m_alpha, 200.0f);
    EXPECT_EQ(spike->m_color, 0x80112233u);
    // It still ends by its lifetime: frames 13..39 true, frame 40 false.
    EXPECT_TRUE(Process(*spike, 27));
    EXPECT_FALSE(Process(*spike));
}

TEST_F(SpikeRibbonPrimsTest, SpikeWithoutLateTurnRunsTheAlphaStep) {
    CEffectPrim* spike = MakePrim(9);
    spike->m_alpha = 200.0f;
    spike->m_alphaSpeed = -5.0f;
    ASSERT_TRUE(Process(*spike, 2));
    // Two steps of -5 give 190, which is 0xBE, the alpha byte of the colour below.
    EXPECT_FLOAT_EQ(spike->m_alpha, 190.0f);
    EXPECT_EQ(spike->m_color, 0xBEFFFFFFu);
}

TEST_F(SpikeRibbonPrimsTest, SpikeDrawsFourPyramidFacesThroughItsOrientation) {
    CEffectPrim* spike = MakePrim(9);
    spike->AddTexture("effect\\spike.tga");
    spike->m_scale = 2.0f;
    spike->m_height = 6.0f;
    spike->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    // A quarter turn about y swings the height axis from z onto x, so faces drawn without the
    // matrix would miss the expected points.
    spike->m_matrix2.MakeRotateY(DegToRad(90));
    spike->m_color = 0x80FF8040;
    const auto world = [&](float x, float y, float z) {
        return spike->m_matrix2.TransformPoint(C3dVector{x, y, z}) + spike->m_pos;
    };
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*spike);
    ASSERT_EQ(faces.size(), 4u);
    // (first base corner, second base corner) of faces 0..3; the apex sits between them.
    const std::array<std::array<float, 4>, 4> bases{{
        {-2.0f, -2.0f, 2.0f, -2.0f},
        {-2.0f, -2.0f, -2.0f, 2.0f},
        {-2.0f, 2.0f, 2.0f, 2.0f},
        {2.0f, 2.0f, 2.0f, -2.0f},
    }};
    for (size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        // Each face takes its own fifth of the texture's width: face 1 runs from u 0.2 to 0.4, and
        // face 3 ends at 0.8.
        const float e = 0.2f * static_cast<float>(n);
        ExpectSpikeRibbonVertex(faces[n].vertices[0], world(bases[n][0], bases[n][1], 0.0f), 0x80FF8040, e,
                                1.0f);
        ExpectSpikeRibbonVertex(faces[n].vertices[1], world(0.0f, 0.0f, 6.0f), 0x80FF8040, e, 0.0f);
        ExpectSpikeRibbonVertex(faces[n].vertices[2], world(bases[n][2], bases[n][3], 0.0f), 0x80FF8040,
                                e + 0.2f, 1.0f);
        EXPECT_EQ(faces[n].texture, spike->TextureAt(0));
        EXPECT_NE(faces[n].list, RL_CUSTOM);  // flags 1: the renderer's own blending
    }
}

TEST_F(SpikeRibbonPrimsTest, SpikeBlueGlowDrawsAdditiveInARandomBluishColourEachDrawing) {
    CEffectPrim* spike = MakePrim(9);
    spike->m_layer[0].bytes[0] = 3;
    spike->m_scale = 2.0f;
    spike->m_height = 6.0f;
    spike->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    ScriptRandom({3, 7, 10, 21});
    std::vector<primtest::SubmittedFace> faces = RenderFaces(*spike);
    ASSERT_EQ(faces.size(), 4u);
    // red 40 + 3, green 40 + 7: one colour for the whole drawing.
    for (const primtest::SubmittedFace& face : faces) {
        EXPECT_EQ(face.list, RL_CUSTOM);
        EXPECT_EQ(face.srcBlend, 5u);
        EXPECT_EQ(face.destBlend, 2u);
        for (const TLVERTEX& vertex : face.vertices) EXPECT_EQ(vertex.diffuse, 0xFF2B2FFFu);
    }
    // Two draws for four faces show that the colour is picked once per drawing. The count is read
    // before the second drawing, which takes the next two scripted values.
    EXPECT_EQ(RandomDraws(), 2u);
    faces = RenderFaces(*spike);  // the next drawing: red 40 + 10, green 40 + 21 % 11
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0xFF3232FFu);
}

TEST_F(SpikeRibbonPrimsTest, IdOneHundredSeventeenDrawsAsTheSpike) {
    CEffectPrim* spike = MakePrim(117);
    spike->m_scale = 2.0f;
    spike->m_height = 6.0f;
    spike->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*spike);
    ASSERT_EQ(faces.size(), 4u);
    // With no rotation set, the apex lies straight along z at 100 + 6 = 106.
    ExpectSpikeRibbonVertex(faces[0].vertices[1], C3dVector{0.0f, 0.0f, 106.0f}, 0xFFFFFFFF, 0.0f, 0.0f);
}

// ---- Ids 10 and 11: helix ribbon ----

TEST_F(SpikeRibbonPrimsTest, HelixRibbonWindsOneClimbingTurnFadingTowardsItsTail) {
    for (int32_t id : {10, 11}) {
        SCOPED_TRACE(id);
        CEffectPrim* ribbon = MakePrim(id);
        ribbon->AddTexture("effect\\ribbon.tga");
        ribbon->m_yawSpeed = 20.0f;
        ribbon->m_heightSpeed = -2.0f;
        ribbon->m_trailCount = 18;
        ribbon->m_radius = 10.0f;
        ribbon->m_scale = 4.0f;
        ribbon->m_alpha = 200.0f;
        // Eighteen frames at 20 degrees make one full turn and give each of the 18 records its own
        // frame.
        ASSERT_TRUE(Process(*ribbon, 18));
        EXPECT_FLOAT_EQ(ribbon->m_yaw, 360.0f);
        EXPECT_FLOAT_EQ(ribbon->m_relPos.y, -36.0f);

        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*ribbon);
        ASSERT_EQ(faces.size(), 36u);
        // The quad of frame f (record 17 - f) starts at yaw 20 f, 2 f units up.
        const auto quadCorners = [](int32_t frame) {
            const int32_t a = 20 * frame;
            const int32_t b = a + 20;
            const float y = -2.0f * static_cast<float>(frame);
            // Yaw 0 points toward -z, the camera's side of the owner. Up is negative y.
            const C3dVector pointA{SinDeg(a) * 10.0f, y, 100.0f - CosDeg(a) * 10.0f};
            const C3dVector pointB{SinDeg(b) * 10.0f, y, 100.0f - CosDeg(b) * 10.0f};
            // The far edge is raised by one height step of 2, so it meets the near edge of the
            // next frame's quad. The upper corners add the scale of 4, which gives -4 and -6.
            return std::array<C3dVector, 4>{pointA, pointB + C3dVector{0.0f, -2.0f, 0.0f},
                                            pointA + C3dVector{0.0f, -4.0f, 0.0f},
                                            pointB + C3dVector{0.0f, -6.0f, 0.0f}};
        };
        struct RibbonRecord {
            size_t record;
            int32_t frame;
            uint32_t color;  // alpha 200 - 200 / 18 x record
        };
        // Record 0 is the newest. The oldest, record 17, has alpha 200 - 188.9 = 11.1, cut to
        // 0x0B.
        for (const RibbonRecord& row : {RibbonRecord{0, 17, 0xC8FFFFFF}, RibbonRecord{17, 0, 0x0BFFFFFF}}) {
            SCOPED_TRACE(row.record);
            const std::array<C3dVector, 4> c = quadCorners(row.frame);
            const primtest::SubmittedFace& first = faces[2 * row.record];
            const primtest::SubmittedFace& second = faces[2 * row.record + 1];
            ExpectSpikeRibbonVertex(first.vertices[0], c[0], row.color, 0.0f, 1.0f);
            ExpectSpikeRibbonVertex(first.vertices[1], c[1], row.color, 1.0f, 1.0f);
            ExpectSpikeRibbonVertex(first.vertices[2], c[2], row.color, 0.0f, 0.0f);
            // The second triangle shares the diagonal c[1] to c[2] with the first and runs from
            // the opposite corner.
            ExpectSpikeRibbonVertex(second.vertices[0], c[3], row.color, 1.0f, 0.0f);
            ExpectSpikeRibbonVertex(second.vertices[1], c[2], row.color, 0.0f, 0.0f);
            ExpectSpikeRibbonVertex(second.vertices[2], c[1], row.color, 1.0f, 1.0f);
            EXPECT_EQ(first.texture, ribbon->TextureAt(0));
        }
    }
}

TEST_F(SpikeRibbonPrimsTest, HelixRibbonFollowsItsOwner) {
    CEffectPrim* ribbon = MakePrim(10);
    ribbon->m_radius = 10.0f;
    ASSERT_TRUE(Process(*ribbon));
    // The owner moves between two frames, so the newest record must be built from its current
    // position.
    m_effect->m_pos = C3dVector{30.0f, 0.0f, 100.0f};
    ASSERT_TRUE(Process(*ribbon));
    // Yaw 0: corner 0 lies 10 units toward -z from the owner.
    const C3dVector& corner = ribbon->m_trail[0].corner[0];
    EXPECT_NEAR(corner.x, 30.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 0.0f, 1e-4f);
    EXPECT_NEAR(corner.z, 90.0f, 1e-4f);
}

TEST_F(SpikeRibbonPrimsTest, HelixRibbonDrawsNoMoreThanFiftyRecords) {
    CEffectPrim* ribbon = MakePrim(10);
    ribbon->m_trailCount = 500;  // a script value past the trail
    ribbon->m_radius = 10.0f;
    ASSERT_TRUE(Process(*ribbon));
    // Fifty records of two triangles give 100 faces. One processed frame is enough, as the count
    // follows the records and not the frames passed.
    EXPECT_EQ(RenderFaces(*ribbon).size(), 100u);
}
