/*
 * Checks how a decal particle turns one ground cell into four screen vertices and queues them for
 * drawing. The fixture loads a flat map, links a view and a live game mode, and gives the particle
 * texture coordinates; RenderOnCell then fills multiPrim and adds to the renderer's RL_MT_PARTICLE
 * list, which the tests count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "../mode/GameModeMapFixture.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/CRenderer.h"
#include "world/CView.h"
#include "effect/CMultiTexParticle.h"
#include "mode/CGameMode.h"

namespace {

// A decal particle over a flat 20 x 20 cell map, seen through an identity
// view (camera at the origin looking along +z).
class MultiTexParticleRenderTest : public GameModeMapFixture {
protected:
    void SetUp() override {
        GameModeMapFixture::SetUp();
        SetUpMapServices();
        WriteFlatMap(20, 20);
        LoadWorld(m_mode);
        m_mode.m_view = &m_view;
        SetLiveGameMode(&m_mode);
        m_particle.AllocVertices(4);
        // The scroll and both coordinate sets are binary fractions, so the sums are exact in a
        // float and can be compared with EXPECT_EQ.
        m_particle.uvScroll = {0.5f, 0.25f};
        for (size_t i = 0; i < 4; ++i) {
            m_particle.uv1[i] = {static_cast<float>(i), 0.125f};
            m_particle.uv2[i] = {0.75f, static_cast<float>(i) * 2.0f};
        }
    }
    void TearDown() override {
        SetLiveGameMode(nullptr);
        // m_view is declared after m_mode and so destroyed before it; the link is cut here so that
        // the mode does not hold a pointer to a destroyed view.
        m_mode.m_view = nullptr;
        TearDownMapServices();
        GameModeMapFixture::TearDown();
    }

    static size_t DrawnDecals() { return g_renderer->GetListSize(RL_MT_PARTICLE); }

    CGameMode m_mode;
    CView m_view;
    CMultiTexParticle m_particle{0.0f, 0.0f, 0.0f, -1};
};

TEST_F(MultiTexParticleRenderTest, DrawsTheCellCornersJustInFrontOfTheGround) {
    // Cell (5, 14) lies in front of the camera (positive z).
    C3dVector cell[4];
    ASSERT_TRUE(m_world->GetGround()->GetCellQuad(5, 14, cell));
    m_particle.RenderOnCell(5, 14);
    ASSERT_EQ(DrawnDecals(), 1u);
    // Half the height, 240, over the tangent of half the viewing angle, about 7.5 degrees in
    // radians: roughly 1823 pixels. The screen centre is (320, 240).
    const float projection = 240.0f / std::tan(0.13089966773986816f);
    for (size_t i = 0; i < 4; ++i) {
        const TLVERTEX2& vertex = m_particle.multiPrim.vertices[i];
        // The depth is divided by next and has to be positive.
        ASSERT_GT(cell[i].z, 0.0f);
        const float rhw = 1.0f / cell[i].z;
        EXPECT_NEAR(vertex.x, cell[i].x * rhw * projection + 320.0f, 0.01f);
        EXPECT_NEAR(vertex.y, cell[i].y * rhw * projection + 240.0f, 0.01f);
        EXPECT_NEAR(vertex.rhw, rhw, 1e-7f);
        // The small amount taken off brings the decal nearer than the ground it covers.
        EXPECT_NEAR(vertex.z, CalcProjectedZ(rhw) - 1.0f / 32768.0f, 1e-7f);
        EXPECT_EQ(vertex.diffuse, 0xFFFFFFFFu);
        // The scroll is added to the first coordinate set, so vertex 2 has tu = 2.5; the second
        // set passes through unchanged.
        EXPECT_EQ(vertex.tu, 0.5f + static_cast<float>(i));
        EXPECT_EQ(vertex.tv, 0.25f + 0.125f);
        EXPECT_EQ(vertex.tu2, 0.75f);
        EXPECT_EQ(vertex.tv2, static_cast<float>(i) * 2.0f);
    }
}

TEST_F(MultiTexParticleRenderTest, NothingIsDrawnOutsideTheGroundOrWithTooFewVertices) {
    m_particle.RenderOnCell(-1, 3);
    // The map is 20 cells wide, so 19 is the last valid x and 20 is just outside.
    m_particle.RenderOnCell(20, 3);
    EXPECT_EQ(DrawnDecals(), 0u);
    // Cell (5, 14) does draw with four vertices, so three are what stops it here.
    m_particle.AllocVertices(3);
    m_particle.RenderOnCell(5, 14);
    EXPECT_EQ(DrawnDecals(), 0u);
}

}  // namespace
