/*
 * Checks the helpers that draw rectangles, textures and thick lines straight in screen
 * coordinates. Each test makes one or more calls, which add primitives to the lists of the global
 * g_renderer, and then inspects those lists without drawing a frame. The fixture opens the device
 * on a recording factory and creates the renderer first, because the helpers have no renderer
 * argument and depend on that global.
 */
#include <gtest/gtest.h>

#include <memory>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/RenderPrim.h"
#include "3dlib/ScreenRects.h"
#include "platform/RecordingRenderDevice.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

// Corners are given as top left, top right, bottom left, bottom right for rectangles; for lines,
// the two corners at the start come before the two at the end.
struct ExpectedVertex {
    float x, y, u, v;
};

class ScreenRectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetC3dDevice().SetCalibrationEnabled(false);
        ASSERT_EQ(GetC3dDevice().Open(m_factory, DisplayModeDesc{640, 480, 32, 0}, 0), 0);
        g_renderer = GetC3dDevice().CreateRenderer();
        ASSERT_NE(g_renderer, nullptr);
        // The expected coordinates in the used-area test are worked out from this half texel, so
        // the two have to change together.
        g_texelOffsetU = 0.5f;
        g_texelOffsetV = 0.5f;
    }

    void TearDown() override {
        // The renderer goes before the device that created it, and the global is cleared so that
        // no pointer to it outlives the test.
        GetC3dDevice().DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        GetC3dDevice().Release();
    }

    // Counts across all lists, so a primitive that lands in an unexpected list is noticed too.
    static size_t TotalPrims() {
        size_t total = 0;
        for (int32_t list = 0; list < RL_COUNT; ++list) total += g_renderer->GetListSize(RenderListId(list));
        return total;
    }

    // The only primitive of `list`, as the quad it was made from.
    static const RPRIM_QUAD& OnlyQuad(RenderListId list) {
        EXPECT_EQ(TotalPrims(), 1u);
        EXPECT_EQ(g_renderer->GetListSize(list), 1u);
        // The cast holds only for entries added as RPRIM_QUAD, which is what the rectangle and
        // line helpers are expected to add.
        return *static_cast<const RPRIM_QUAD*>(g_renderer->GetListEntry(list, 0));
    }

    // All four corners share one z, rhw and colour. The tolerance applies to x and y alone.
    static void ExpectVertices(const RPRIM_QUAD& quad, const ExpectedVertex (&expected)[4], float z,
                               float rhw, uint32_t colour, double tolerance = 1e-6) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(quad.quad[i].x, expected[i].x, tolerance);
            EXPECT_NEAR(quad.quad[i].y, expected[i].y, tolerance);
            EXPECT_FLOAT_EQ(quad.quad[i].tu, expected[i].u);
            EXPECT_FLOAT_EQ(quad.quad[i].tv, expected[i].v);
            EXPECT_FLOAT_EQ(quad.quad[i].z, z);
            EXPECT_FLOAT_EQ(quad.quad[i].rhw, rhw);
            EXPECT_EQ(quad.quad[i].diffuse, colour);
        }
    }

    testkit::ManualClock m_clock;
    testkit::RecordingMessageBoxes m_boxes;
    platform::RecordingRenderDeviceFactory m_factory;
    // Holds pointers to the three members above, so it is declared last: it is built after them
    // and destroyed before them.
    testkit::ScopedServices m_services{
        platform::Services{.clock = &m_clock, .messageBoxes = &m_boxes, .renderDevices = &m_factory}};
};

// An alpha of 0 suppresses the rectangle even though the colour itself is white.
TEST_F(ScreenRectsTest, InvisibleColoursAddNothing) {
    CTexture texture(16, 16, PIXELKIND_1555);
    RenderFillRect(0, 0, 10, 10, 0x00FFFFFF);
    RenderShadeRect(0, 0, 10, 10, 0x00FFFFFF);
    RenderTexturedRect(0, 0, 10, 10, 0x00FFFFFF, &texture);
    EXPECT_EQ(RenderTextureRect(0, 0, 10, 10, 0x00FFFFFF, &texture), nullptr);
    EXPECT_EQ(TotalPrims(), 0u);
}

// The third and fourth arguments are width and height: 10 + 30 = 40 and 20 + 40 = 60. Alpha 1, the
// smallest above zero, is already enough to add the quad.
TEST_F(ScreenRectsTest, FillRectIsAnAlmostTransparentScreenQuadOnTheDefaultTexture) {
    RenderFillRect(10, 20, 30, 40, 0x01000000);
    const RPRIM_QUAD& quad = OnlyQuad(RL_SCREEN);
    EXPECT_EQ(quad.texture, CTextureCache::GetInstance().GetDefaultTexture());
    ExpectVertices(quad, {{10, 20, 0, 0}, {40, 20, 0, 0}, {10, 60, 0, 0}, {40, 60, 0, 0}}, 0.000001f,
                   0.999999f, 0x01000000);
}

TEST_F(ScreenRectsTest, ShadeRectBlendsByItsOwnAlpha) {
    RenderShadeRect(0, 0, 8, 4, 0x80102030);
    const RPRIM_QUAD& quad = OnlyQuad(RL_CUSTOM);
    EXPECT_EQ(quad.texture, CTextureCache::GetInstance().GetDefaultTexture());
    EXPECT_EQ(quad.srcBlend, platform::Blend::SrcAlpha);
    EXPECT_EQ(quad.destBlend, platform::Blend::InvSrcAlpha);
    ExpectVertices(quad, {{0, 0, 0, 0}, {8, 0, 0, 0}, {0, 4, 0, 0}, {8, 4, 0, 0}}, 0.000001f, 0.000001f,
                   0x80102030);
}

// A null texture falls back to the default one here, with coordinates running from 0 to 1 rather
// than staying at 0 as in a fill.
TEST_F(ScreenRectsTest, TexturedRectWithoutTextureStretchesTheDefaultTexture) {
    RenderTexturedRect(5, 6, 7, 8, 0xFFFFFFFF, nullptr);
    const RPRIM_QUAD& quad = OnlyQuad(RL_SCREEN);
    EXPECT_EQ(quad.texture, CTextureCache::GetInstance().GetDefaultTexture());
    ExpectVertices(quad, {{5, 6, 0, 0}, {12, 6, 1, 0}, {5, 14, 0, 1}, {12, 14, 1, 1}}, 0.000001f, 0.999999f,
                   0xFFFFFFFF);
}

TEST_F(ScreenRectsTest, TextureRectShowsTheUsedAreaWithTheTexelOffsets) {
    CTexture texture(100, 50, PIXELKIND_1555);
    // Sizes are rounded up to powers of two, so 100 x 50 pixels occupy only part of a 128 x 64
    // texture.
    ASSERT_EQ(texture.GetWidth(), 128);
    ASSERT_EQ(texture.GetHeight(), 64);
    const std::vector<uint32_t> pixels(100 * 50, 0xFFFFFFFF);
    texture.Update(0, 0, 100, 50, pixels.data(), false, 0);

    RPRIM* added = RenderTextureRect(1.5f, 2.5f, 100, 50, 0xFF00FF00, &texture);
    const RPRIM_QUAD& quad = OnlyQuad(RL_SCREEN);
    EXPECT_EQ(added, &quad);
    EXPECT_EQ(quad.texture, &texture);
    // Dividing by the real size keeps the unused border out of the picture: the right edge is (100
    // + 0.5) / 128, about 0.785, instead of 1.
    const float u0 = 0.5f / 128, v0 = 0.5f / 64, u1 = 100.5f / 128, v1 = 50.5f / 64;
    ExpectVertices(
        quad, {{1.5f, 2.5f, u0, v0}, {101.5f, 2.5f, u1, v0}, {1.5f, 52.5f, u0, v1}, {101.5f, 52.5f, u1, v1}},
        0.000001f, 0.999999f, 0xFF00FF00);
}

// Unlike RenderTexturedRect, this helper has no fallback texture and reports the skipped call by
// returning null.
TEST_F(ScreenRectsTest, TextureRectWithoutTextureAddsNothing) {
    EXPECT_EQ(RenderTextureRect(0, 0, 10, 10, 0xFFFFFFFF, nullptr), nullptr);
    EXPECT_EQ(TotalPrims(), 0u);
}

// The width counts to each side, so 2 gives a band from y = -2 to y = 2. u runs across the line
// and v along it. Zero alpha does not suppress a line, and its blend factors, One and InvSrcColor,
// do not use alpha.
TEST_F(ScreenRectsTest, AHorizontalThickLineBecomesAQuadAroundIt) {
    CTexture texture(8, 8, PIXELKIND_1555);
    RenderThickLine(0, 0, 10, 0, 2, &texture, 0x00FFFFFF);
    const RPRIM_QUAD& quad = OnlyQuad(RL_SCREEN);
    EXPECT_EQ(quad.texture, &texture);
    EXPECT_EQ(quad.srcBlend, platform::Blend::One);
    EXPECT_EQ(quad.destBlend, platform::Blend::InvSrcColor);
    ExpectVertices(quad, {{0, -2, 0, 0}, {0, 2, 1, 0}, {10, -2, 0, 1}, {10, 2, 1, 1}}, 0.8f, 1.0f,
                   0x00FFFFFF);
}

// The looser tolerance is needed because the angle error grows with the width: 3 x 1.3e-6 is about
// 4e-6, above the default 1e-6 but below 1e-5.
TEST_F(ScreenRectsTest, AnUpwardThickLineTurnsTheOtherWay) {
    RenderThickLine(0, 0, 0, -10, 3, nullptr, 0xFFFFFFFF);
    const RPRIM_QUAD& quad = OnlyQuad(RL_SCREEN);
    // Direction (0, -1); its perpendicular after the quarter turn is (1, 0),
    // off by the stored angles' shortfall from 2 pi (about 1.3e-6 per unit).
    ExpectVertices(quad, {{-3, 0, 0, 0}, {3, 0, 1, 0}, {-3, -10, 0, 1}, {3, -10, 1, 1}}, 0.8f, 1.0f,
                   0xFFFFFFFF, 1e-5);
}

// Equal end points give no direction to build a perpendicular from, so no quad can be formed.
TEST_F(ScreenRectsTest, AThickLineOfZeroLengthAddsNothing) {
    RenderThickLine(5, 5, 5, 5, 2, nullptr, 0xFFFFFFFF);
    EXPECT_EQ(TotalPrims(), 0u);
}

}  // namespace
