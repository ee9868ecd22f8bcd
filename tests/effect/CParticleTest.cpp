/*
 * Checks one particle by itself: its defaults, its colour and texture coordinates, and the quad it
 * projects and submits to the renderer. The render tests set up a renderer and a live game mode,
 * from which the particle takes its view, then look at the single entry left in the custom list.
 * Expected corners come from a small projection written out here or, for the exact comparison,
 * from the renderer's own ProjectPoint.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "world/CView.h"
#include "effect/CParticle.h"
#include "mode/CGameMode.h"
#include "support/GraphicsFixture.h"

namespace {

constexpr uint32_t kParticleTestFlags = RPF_SORTED | RPF_OWNBLEND;  // listed in RL_CUSTOM as submitted

// A vertex as the projection defines it: x, y over z times the projection
// scale from the screen centre, rhw = 1 / z.
struct ParticleTestVertex {
    float x;
    float y;
    float rhw;
};

// The 640 x 480 renderer and a game mode whose view is the identity (camera
// at the origin looking along +z, yaw 0).
class ParticleRenderTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        m_mode.m_view = &m_view;
        // Rendering reaches the camera through the live game mode, so both the mode and its view
        // pointer must be set before a particle is drawn.
        SetLiveGameMode(&m_mode);
    }
    void TearDown() override {
        // The global pointer is cleared first, because it refers to a member of this fixture and
        // would outlive it.
        SetLiveGameMode(nullptr);
        m_mode.m_view = nullptr;
        GraphicsFixture::TearDown();
    }

    // The scale is about 1823 pixels, so x = 9 at z = 101 lands at 9 / 101 * 1823 + 320 = 482.4. z
    // must not be zero.
    static ParticleTestVertex Projected(float x, float y, float z) {
        const float scale =
            240.0f / std::tan(0.13089966773986816f);  // 7.5 degrees, 480 / 2 and (640 / 2) x 0.75
        return {x / z * scale + 320.0f, y / z * scale + 240.0f, 1.0f / z};
    }

    // Gives null unless exactly one primitive was submitted, so a missing draw and a double draw
    // both fail the caller's check.
    static const RPRIM* Submitted() {
        if (g_renderer->GetListSize(RL_CUSTOM) != 1) return nullptr;
        return g_renderer->GetListEntry(RL_CUSTOM, 0);
    }

    CView m_view;
    CGameMode m_mode;
};

void ExpectParticleVertex(const TLVERTEX& vertex, const ParticleTestVertex& expected) {
    EXPECT_NEAR(vertex.x, expected.x, 0.01f);
    EXPECT_NEAR(vertex.y, expected.y, 0.01f);
    // rhw needs the tighter tolerance: at depth 101 it is only 0.0099, so the 0.01 used for pixels
    // would accept even zero.
    EXPECT_NEAR(vertex.rhw, expected.rhw, 1e-6f);
}

TEST(CParticleTest, ConstructionAndResetGiveTheDefaults) {
    // The fourth argument ends up in renderFlags, which Reset leaves alone. The fields set below
    // get values other than their defaults, so that it shows which ones Reset touches.
    CParticle particle(1.0f, 2.0f, 3.0f, 7);
    particle.effectId = 11;
    particle.type = 2;
    particle.index = 4;
    particle.subIndex = 5;
    particle.spare = 9;
    particle.vel = C3dVector(1.0f, 1.0f, 1.0f);
    particle.userData[29] = 77;
    particle.freeFloats[2] = 4.5f;
    particle.scale = 3.0f;
    particle.SetColor(10, 20, 30);
    particle.alpha = 40;
    particle.speed = 2.0f;
    particle.angle = 45.0f;
    particle.life = 5.0f;
    particle.offset = C3dVector(1.0f, 2.0f, 3.0f);
    particle.age = 12;
    particle.flags = 0x200;
    particle.srcBlend = 2;
    particle.destBlend = 6;
    particle.depthBias = 0.5f;
    particle.matrix.MakeTranslate(1.0f, 2.0f, 3.0f);
    particle.corners[0].x = 7.0f;
    particle.corners[1].diffuse = 0x12345678u;

    particle.Reset();

    // The owner's values stay.
    EXPECT_EQ(particle.effectId, 11);
    EXPECT_EQ(particle.type, 2);
    EXPECT_EQ(particle.index, 4);
    EXPECT_EQ(particle.subIndex, 5);
    EXPECT_EQ(particle.renderFlags, 7);
    EXPECT_EQ(particle.pos.z, 3.0f);
    EXPECT_EQ(particle.vel.x, 1.0f);
    EXPECT_EQ(particle.userData[29], 77u);
    EXPECT_EQ(particle.freeFloats[2], 4.5f);
    // Everything else is back to its default.
    EXPECT_EQ(particle.spare, 0);
    EXPECT_EQ(particle.texture, nullptr);
    EXPECT_EQ(particle.scale, 1.0f);
    EXPECT_EQ(particle.GetArgb(), 0xFFFFFFFFu);
    EXPECT_EQ(particle.speed, 0.0f);
    EXPECT_EQ(particle.angle, 0.0f);
    EXPECT_EQ(particle.life, 0.0f);
    EXPECT_EQ(particle.offset.y, 0.0f);
    EXPECT_EQ(particle.age, 0);
    EXPECT_EQ(particle.flags, 0);
    EXPECT_EQ(particle.srcBlend, 5);
    EXPECT_EQ(particle.destBlend, 2);
    EXPECT_EQ(particle.depthBias, 0.0f);
    EXPECT_EQ(particle.matrix.m[3][0], 0.0f);
    EXPECT_EQ(particle.matrix.m[0][0], 1.0f);
    // Corner order is y = +1 first, x from -1 to +1 within each pair. All four have z = 1, which
    // is why a particle at depth 100 is projected at 101 in the render tests.
    const float unit[4][3] = {
        {-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(particle.corners[i].x, unit[i][0]);
        EXPECT_EQ(particle.corners[i].y, unit[i][1]);
        EXPECT_EQ(particle.corners[i].z, unit[i][2]);
        EXPECT_EQ(particle.corners[i].diffuse, 0u);
        EXPECT_EQ(particle.corners[i].specular, 0xFF000000u);
    }
    // The primitive points at the quad stored inside the particle itself, so it is usable only
    // while that particle lives.
    EXPECT_EQ(particle.prim.vertices, particle.prim.quad);
    EXPECT_EQ(particle.prim.vertexCount, 4);
}

TEST(CParticleTest, SetColorKeepsTheComponentsGivenAsMinusOne) {
    CParticle particle(0.0f, 0.0f, 0.0f, -1);
    particle.SetColor(10, -1, 30);
    particle.alpha = 0x80;
    // Alpha is the top byte, then red, green and blue: 0x80, 10 = 0x0A, the untouched default
    // 0xFF, 30 = 0x1E.
    EXPECT_EQ(particle.GetArgb(), 0x800AFF1Eu);
}

TEST(CParticleTest, QuadColourAndCoordinatesFollowTheCornerSides) {
    CParticle particle(0.0f, 0.0f, 0.0f, -1);
    particle.SetColor(1, 2, 3);
    particle.alpha = 4;
    TLVERTEX quad[4];
    CParticle::SetUnitQuad(quad);
    // The v pair comes before the u pair in the argument list: 0.25 and 0.75 are v, 0.125 and 0.5
    // are u.
    particle.SetQuadColorUV(quad, 0.25f, 0.75f, 0.125f, 0.5f);
    for (const TLVERTEX& vertex : quad) {
        EXPECT_EQ(vertex.diffuse, 0x04010203u);
        // y = +1 takes vA, y = -1 takes vB; x = -1 takes uA, x = +1 takes uB.
        EXPECT_EQ(vertex.tv, vertex.y > 0.0f ? 0.25f : 0.75f);
        EXPECT_EQ(vertex.tu, vertex.x < 0.0f ? 0.125f : 0.5f);
    }
}

TEST_F(ParticleRenderTest, BillboardPlacesTheCornersAroundThePosition) {
    CParticle particle(10.0f, -20.0f, 100.0f, kParticleTestFlags);
    particle.alpha = 128;
    particle.Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    const RPRIM* prim = Submitted();
    // The list holds the particle's own primitive, not a copy, so the particle has to stay alive
    // until the list has been used.
    ASSERT_EQ(prim, &particle.prim);
    // Unit corners (x +-1, y +-1, z 1) moved to the position (yaw 0).
    const ParticleTestVertex expected[4] = {Projected(9.0f, -19.0f, 101.0f), Projected(11.0f, -19.0f, 101.0f),
                                            Projected(9.0f, -21.0f, 101.0f),
                                            Projected(11.0f, -21.0f, 101.0f)};
    for (int32_t i = 0; i < 4; ++i) {
        ExpectParticleVertex(prim->vertices[i], expected[i]);
        const float rhw = 1.0f / 101.0f;
        // Depth runs from 0 at z = 10 to 1 at z = 1500. Here it is 91 * 1500 / 1490 / 101, about
        // 0.907.
        EXPECT_NEAR(prim->vertices[i].z, (101.0f - 10.0f) * 1500.0f / 1490.0f * rhw, 1e-5f);
        EXPECT_EQ(prim->vertices[i].diffuse, 0x80FFFFFFu);
    }
    EXPECT_EQ(prim->vertices[3].tu, 1.0f);
    EXPECT_EQ(prim->vertices[3].tv, 1.0f);
    EXPECT_EQ(prim->srcBlend, 5u);
    EXPECT_EQ(prim->destBlend, 2u);
}

TEST_F(ParticleRenderTest, OwnMatrixIgnoresThePositionAndBiasMovesOnlyTheRhw) {
    // The position is far from the matrix's translation, so any use of it would throw the corners
    // well off.
    CParticle particle(500.0f, 500.0f, 500.0f, kParticleTestFlags);
    // Twice as wide and high, moved to (5, 0, 50).
    particle.matrix.MakeScale(2.0f, 2.0f, 1.0f);
    particle.matrix.m[3][0] = 5.0f;
    particle.matrix.m[3][2] = 50.0f;
    particle.depthBias = 0.01f;
    particle.destBlend = 6;
    particle.Render(true, 0.0f, 1.0f, 0.0f, 1.0f, false, false);
    const RPRIM* prim = Submitted();
    ASSERT_NE(prim, nullptr);
    const float corner[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    for (int32_t i = 0; i < 4; ++i) {
        ParticleTestVertex expected = Projected(corner[i][0] * 2.0f + 5.0f, corner[i][1] * 2.0f, 51.0f);
        // The bias is added after projection: x and y still use 1 / 51 = 0.0196, while the stored
        // rhw becomes 0.0296.
        expected.rhw += 0.01f;
        ExpectParticleVertex(prim->vertices[i], expected);
        EXPECT_EQ(prim->vertices[i].z, 0.0f);  // no depth asked for
    }
    EXPECT_EQ(prim->destBlend, 6u);
}

// The particle projects its corners itself; every corner must land where the
// renderer's own projection puts it, bit for bit, also a corner behind the
// eye (the screen centre with rhw 0) and one on the eye plane.
TEST_F(ParticleRenderTest, CornersAreTheRenderersProjectionBitForBit) {
    m_view.Reset();
    m_view.SetDestLongitude(33.0f);
    m_view.Update();
    CParticle particle(0.0f, 0.0f, 0.0f, kParticleTestFlags);
    particle.matrix.MakeRotateY(0.7f);
    particle.matrix.AppendScale(1.7f, 0.3f, 2.9f);
    particle.matrix.m[3][0] = 3.25f;
    particle.matrix.m[3][1] = -7.5f;
    particle.matrix.m[3][2] = 41.0f;
    const float corners[4][3] = {{-1.3f, 2.1f, 0.7f}, {13.0f, -0.9f, 1.1f}, {0.1f, 0.2f, -900.0f}, {0.0f, 0.0f, 0.0f}};
    for (int32_t i = 0; i < 4; ++i) {
        particle.corners[i].x = corners[i][0];
        particle.corners[i].y = corners[i][1];
        particle.corners[i].z = corners[i][2];
    }
    particle.depthBias = 0.003f;
    particle.Render(true, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    const RPRIM* prim = Submitted();
    ASSERT_NE(prim, nullptr);

    C3dMatrix worldToView;
    // Vectors are rows, so the particle's matrix comes first and the view second. Swapping them
    // would turn the translation wrongly.
    worldToView.MakeProduct(particle.matrix, m_view.GetViewMatrix());
    bool oneBehind = false;
    for (int32_t i = 0; i < 4; ++i) {
        float x = 0.0f;
        float y = 0.0f;
        float rhw = 0.0f;
        const C3dVector corner(corners[i][0], corners[i][1], corners[i][2]);
        // A false result still leaves x, y and rhw filled in, and these are compared like those of
        // the other corners.
        if (!g_renderer->ProjectPoint(corner, worldToView, x, y, rhw)) oneBehind = true;
        EXPECT_EQ(prim->vertices[i].x, x) << "corner " << i;
        EXPECT_EQ(prim->vertices[i].y, y) << "corner " << i;
        EXPECT_EQ(prim->vertices[i].rhw, rhw + 0.003f) << "corner " << i;
        // When depth is asked for, it is computed from the biased rhw, so the bias shifts the
        // depth as well.
        EXPECT_EQ(prim->vertices[i].z, CalcProjectedZ(rhw + 0.003f)) << "corner " << i;
    }
    EXPECT_TRUE(oneBehind);  // the far corner behind the eye is part of the case
}

TEST_F(ParticleRenderTest, BillboardTurnsWithTheCameraYaw) {
    m_view.Reset();
    m_view.SetDestLongitude(90.0f);
    m_view.Update();
    // The expected turn uses the yaw the view actually has after one update, not the 90 degrees
    // requested.
    const float yaw = m_view.GetLongitude() / 180.0f * 3.141592f;
    ASSERT_GT(yaw, 0.1f);  // the camera turned

    CParticle particle(3.0f, -4.0f, 5.0f, kParticleTestFlags);
    particle.Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    const RPRIM* prim = Submitted();
    ASSERT_NE(prim, nullptr);
    const C3dMatrix& view = m_view.GetViewMatrix();
    for (int32_t i = 0; i < 4; ++i) {
        // The corners can be read after rendering because the projected vertices go into the
        // primitive's quad and leave these untouched.
        const float x = particle.corners[i].x;
        const float y = particle.corners[i].y;
        const float z = particle.corners[i].z;
        // Turned about the vertical axis (row vectors: x' = x cos + z sin, z' = z cos - x sin), then moved.
        const C3dVector world(x * std::cos(yaw) + z * std::sin(yaw) + 3.0f, y - 4.0f,
                              z * std::cos(yaw) - x * std::sin(yaw) + 5.0f);
        const C3dVector eye = view.TransformPoint(world);
        ExpectParticleVertex(prim->vertices[i], Projected(eye.x, eye.y, eye.z));
    }
}

TEST_F(ParticleRenderTest, AllZeroCornersDrawNothingButOneNonZeroCoordinateDraws) {
    CParticle particle(0.0f, 0.0f, 100.0f, kParticleTestFlags);
    for (TLVERTEX& corner : particle.corners) corner.x = corner.y = corner.z = 0.0f;
    particle.Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    EXPECT_EQ(g_renderer->GetListSize(RL_CUSTOM), 0u);
    // One non-zero coordinate in one corner is enough to make the particle drawable. The first
    // call added nothing, so the final count of 1 belongs to the second call alone.
    particle.corners[2].z = 0.5f;
    ParticleRenderArgs args;
    args.computeDepth = 1;
    particle.RenderWith(args);
    EXPECT_EQ(g_renderer->GetListSize(RL_CUSTOM), 1u);
}

TEST_F(ParticleRenderTest, WithoutAViewNothingIsDrawn) {
    // The mode stays live and only its view is gone. The particle keeps its unit corners, so the
    // empty list can't be put down to the all-zero rule.
    m_mode.m_view = nullptr;
    CParticle particle(0.0f, 0.0f, 100.0f, kParticleTestFlags);
    particle.Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    EXPECT_EQ(g_renderer->GetListSize(RL_CUSTOM), 0u);
}

}  // namespace
