#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/RenderPrim.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "platform/PosixFileSystem.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIRPData.h"
#include "ui/UIWindow.h"

namespace {

constexpr float kTx = 0.25f;
constexpr float kTy = 0.75f;

class UIRPDataTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        g_texelOffsetU = kTx;
        g_texelOffsetV = kTy;
    }

    // A texture whose picture of w x h lies in a larger power-of-two texture.
    static std::unique_ptr<CTexture> MakeTexture(int32_t w, int32_t h) {
        return std::unique_ptr<CTexture>(CTextureCache::GetInstance().CreateTexture(w, h, PIXELKIND_8888));
    }

    static size_t ListedPrims() {
        size_t count = 0;
        for (int32_t list = 0; list < RL_COUNT; ++list) count += g_renderer->GetListSize(RenderListId(list));
        return count;
    }

    // Texture names reach the disk once another test of the program has
    // registered a loader for their kind: an empty client folder.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_fileService{platform::Services{.files = &m_files}};
};

void ExpectCorners(const RPRIM_QUAD& quad, const std::array<float, 8>& xy) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad.quad[i].x, xy[i * 2]) << "vertex " << i;
        EXPECT_FLOAT_EQ(quad.quad[i].y, xy[i * 2 + 1]) << "vertex " << i;
    }
}

void ExpectTexCoords(const RPRIM_QUAD& quad, float u0, float v0, float u1, float v1) {
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad.quad[i].tu, us[i]) << "vertex " << i;
        EXPECT_FLOAT_EQ(quad.quad[i].tv, vs[i]) << "vertex " << i;
    }
}

void ExpectWindowDepthAndColour(const RPRIM_QUAD& quad, uint32_t colour) {
    for (const TLVERTEX& vertex : quad.quad) {
        EXPECT_EQ(std::bit_cast<uint32_t>(vertex.z), 0x358637BDu);
        EXPECT_EQ(std::bit_cast<uint32_t>(vertex.rhw), 0x3F7FFFEFu);
        EXPECT_EQ(vertex.diffuse, colour);
    }
}

// A smaller quad crops the picture at 1:1, a larger one stretches all of it.
TEST_F(UIRPDataTest, TextureQuadsCropOrStretchTheUsedArea) {
    const std::unique_ptr<CTexture> texture = MakeTexture(100, 50);
    ASSERT_EQ(texture->GetWidth(), 128);
    ASSERT_EQ(texture->GetHeight(), 64);
    ASSERT_EQ(texture->GetUsedWidth(), 100u);
    ASSERT_EQ(texture->GetUsedHeight(), 50u);

    struct Case {
        int32_t w;
        int32_t h;
        float right;
        float bottom;
        float rightU;
        float bottomV;
    };
    const Case cases[] = {
        {0, 0, 110, 70, (100 + kTx) / 128, (50 + kTy) / 64},
        {200, 0, 210, 70, (100 + kTx) / 128, (50 + kTy) / 64},
        {40, 30, 50, 50, (40 + kTx) / 128, (30 + kTy) / 64},
    };
    for (const Case& c : cases) {
        UIRPData data;
        data.AddTextureQuadEx(10, 20, texture.get(), 0x80FFFFFF, c.w, c.h, 0);
        ASSERT_EQ(data.GetQuads().size(), 1u);
        const RPRIM_QUAD& quad = *data.GetQuads()[0];
        EXPECT_EQ(quad.texture, texture.get());
        ExpectCorners(quad, {10, 20, c.right, 20, 10, c.bottom, c.right, c.bottom});
        ExpectTexCoords(quad, kTx / 128, kTy / 64, c.rightU, c.bottomV);
        ExpectWindowDepthAndColour(quad, 0x80FFFFFF);
    }
}

TEST_F(UIRPDataTest, StretchedQuadsShowTheWholeUsedAreaAndNeedATexture) {
    const std::unique_ptr<CTexture> texture = MakeTexture(100, 50);
    UIRPData data;
    data.AddTextureQuadStretched(0, 0, nullptr, 0xFFFFFFFF, 10, 10);
    data.AddTextureQuadEx(0, 0, nullptr, 0xFFFFFFFF, 10, 10, 0);
    EXPECT_TRUE(data.GetQuads().empty());

    data.AddTextureQuadEx(5, 6, texture.get(), 0xFF102030, 40, 20, 1);
    ASSERT_EQ(data.GetQuads().size(), 1u);
    const RPRIM_QUAD& quad = *data.GetQuads()[0];
    ExpectCorners(quad, {5, 6, 45, 6, 5, 26, 45, 26});
    ExpectTexCoords(quad, kTx / 128, kTy / 64, (100 + kTx) / 128, (50 + kTy) / 64);
    ExpectWindowDepthAndColour(quad, 0xFF102030);
}

TEST_F(UIRPDataTest, PartQuadsStartAtTheSourceOffsetAndScaleByTheZoom) {
    UIRPData data;
    // A name the cache cannot load stands for its 1 x 1 empty texture: a quad is still queued.
    data.AddTextureQuadPart(1.5f, 2.5f, "no such texture.bmp", 0xFFFFFFFF, 4, 2, 200, 1, 3);
    ASSERT_EQ(data.GetQuads().size(), 1u);
    const RPRIM_QUAD& quad = *data.GetQuads()[0];
    const CTexture& texture = *quad.texture;
    const auto w = static_cast<float>(texture.GetWidth());
    const auto h = static_cast<float>(texture.GetHeight());
    ExpectCorners(quad, {1.5f, 2.5f, 5.5f, 2.5f, 1.5f, 4.5f, 5.5f, 4.5f});
    const auto shownW = static_cast<float>(std::min<uint32_t>(texture.GetUsedWidth(), 4));
    const auto shownH = static_cast<float>(std::min<uint32_t>(texture.GetUsedHeight(), 2));
    ExpectTexCoords(quad, 1 / w * 0.5f, 3 / h * 0.5f, (shownW + 1) / w * 0.5f, (shownH + 3) / h * 0.5f);

    data.AddTextureQuadPart(0, 0, "no such texture.bmp", 0xFFFFFFFF, 4, 2, 0, 0, 0);
    EXPECT_EQ(data.GetQuads().size(), 1u);
}

TEST_F(UIRPDataTest, SetColorQuadLeavesOneUntexturedQuad) {
    UIRPData data;
    data.AddColorQuad(3, 4, 5, 6, 0xFF00FF00);
    EXPECT_EQ(data.GetQuads().size(), 1u);
    data.SetColorQuad(20, 10, 0xFF112233);
    data.SetColorQuad(30, 15, 0xFF445566);
    ASSERT_EQ(data.GetQuads().size(), 1u);
    const RPRIM_QUAD& quad = *data.GetQuads()[0];
    EXPECT_EQ(quad.texture, nullptr);
    ExpectCorners(quad, {0, 0, 30, 0, 0, 15, 30, 15});
    ExpectTexCoords(quad, 0, 0, 0, 0);
    ExpectWindowDepthAndColour(quad, 0xFF445566);
}

// Sprite quads: a 20 x 10 true-colour image at (-10, -5) in the layer, in a
// window at (100, 50), queued at (7, 3): origin (107, 53).
class UIWindowSpriteQuadTest : public UIRPDataTest {
protected:
    void SetUp() override {
        UIRPDataTest::SetUp();
        InitDegreeTables();
        m_image = std::make_unique<CSprImage>();
        m_image->width = 20;
        m_image->height = 10;
        m_image->texture = CTextureCache::GetInstance().CreateTexture(20, 10, PIXELKIND_8888);
        m_layer.x = -10;
        m_layer.y = -5;
        m_layer.spriteType = CSprRes::kTrueColourList;
        m_window = std::make_unique<UIWindow>();
        m_window->Move(100, 50);
    }
    // The image's texture and the window go before the device.
    void TearDown() override {
        m_window.reset();
        m_image.reset();
        UIRPDataTest::TearDown();
    }

    const RPRIM_QUAD& Queue(float zoom, int32_t angle, float scale) {
        m_window->AddSpriteQuad(7, 3, 0, 0, m_image.get(), &m_layer, zoom, angle, 0xFFABCDEF, nullptr, scale);
        EXPECT_FALSE(m_window->m_spriteQuads.empty());
        return *m_window->m_spriteQuads.back();
    }

    std::unique_ptr<CSprImage> m_image;  // owns its texture
    CSprClip m_layer;
    std::unique_ptr<UIWindow> m_window;
};

TEST_F(UIWindowSpriteQuadTest, PlacesTheImageByTheLayerOffsetZoomAndScale) {
    // left = -10, right = 20 - 10 - 1 = 9, top = -5, bottom = 10 - 5 - 1 = 4; + 0.5 each.
    const RPRIM_QUAD& plain = Queue(1.0f, 0, 1.0f);
    ExpectCorners(plain, {97.5f, 48.5f, 116.5f, 48.5f, 97.5f, 57.5f, 116.5f, 57.5f});
    ExpectTexCoords(plain, 0, 0, 20.0f / 32, 10.0f / 16);
    EXPECT_EQ(plain.texture, m_image->texture);
    for (const TLVERTEX& vertex : plain.quad) EXPECT_EQ(vertex.diffuse, 0xFFABCDEFu);

    // zoom 2 and layer factors (1, 0.5): left -20, right 18, top -5, bottom 4; scale 3 only
    // stretches the right and bottom edges: right 54, bottom 12.
    m_layer.zoomY = 0.5f;
    const RPRIM_QUAD& zoomed = Queue(2.0f, 0, 3.0f);
    ExpectCorners(zoomed, {87.5f, 48.5f, 161.5f, 48.5f, 87.5f, 65.5f, 161.5f, 65.5f});

    // Images halved at load are drawn at twice their stored size.
    m_layer.zoomY = 1.0f;
    m_image->halvedX = 1;
    const RPRIM_QUAD& halved = Queue(1.0f, 0, 1.0f);
    EXPECT_FLOAT_EQ(halved.quad[1].x, 107 + 29 + 0.5f);
}

TEST_F(UIWindowSpriteQuadTest, MirroringSwapsLeftAndRightOnlyWithoutRotation) {
    m_layer.flags = 1;
    const RPRIM_QUAD& mirrored = Queue(1.0f, 0, 1.0f);
    ExpectCorners(mirrored, {116.5f, 48.5f, 97.5f, 48.5f, 116.5f, 57.5f, 97.5f, 57.5f});
    ExpectTexCoords(mirrored, 0, 0, 20.0f / 32, 10.0f / 16);

    // Turned by 90 degrees, (px, py) becomes (-py, px); the mirror flag is not applied.
    const RPRIM_QUAD& turned = Queue(1.0f, 90, 1.0f);
    ExpectCorners(turned, {107 + 5 + 0.5f, 53 - 10 + 0.5f, 107 + 5 + 0.5f, 53 + 9 + 0.5f, 107 - 4 + 0.5f,
                           53 - 10 + 0.5f, 107 - 4 + 0.5f, 53 + 9 + 0.5f});
}

TEST_F(UIWindowSpriteQuadTest, IndexedImagesComeFromTheSpritePages) {
    CSprImage indexed;
    indexed.width = 4;
    indexed.height = 2;
    indexed.data = {1, 2, 3, 4, 5, 6, 7, 8};
    std::array<uint32_t, 256> palette{};
    palette.fill(0xFFFF);
    m_window->AddSpriteQuad(0, 0, 0, 0, &indexed, &m_layer, 1.0f, 0, 0xFFFFFFFF, palette.data(), 1.0f);
    m_layer.spriteType = CSprRes::kIndexedList;
    m_window->AddSpriteQuad(0, 0, 0, 0, &indexed, &m_layer, 1.0f, 0, 0xFFFFFFFF, palette.data(), 1.0f);

    // The true-colour path needs the image's texture: the first call queued nothing.
    ASSERT_EQ(m_window->m_spriteQuads.size(), 1u);
    float uv[4] = {};
    CTexture* page = g_renderer->FindCachedSprite(&indexed, palette.data(), uv);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_window->m_spriteQuads[0]->texture, page);
    ExpectTexCoords(*m_window->m_spriteQuads[0], uv[0], uv[1], uv[2], uv[3]);
}

TEST_F(UIWindowSpriteQuadTest, FlushHandsTheQuadsToTheRendererOnce) {
    Queue(1.0f, 0, 1.0f);
    Queue(1.0f, 0, 1.0f);
    const size_t before = ListedPrims();
    m_window->FlushSpriteQuads();
    EXPECT_EQ(ListedPrims(), before + 2);
    EXPECT_TRUE(m_window->m_spriteQuads.empty());
    // Not queued again: not drawn again.
    m_window->FlushSpriteQuads();
    EXPECT_EQ(ListedPrims(), before + 2);
}

// A draw-mode-0 child of a draw-mode-1 window: its picture is copied into its
// texture and shown by a quad in the parent's space.
TEST_F(UIRPDataTest, BuildQuadShowsTheChildsPictureInTheParentsSpace) {
    UIWindow parent(1);
    auto* child = new UIWindow(0);
    parent.AddChild(child);
    child->Create(10, 6);
    child->Move(3, 4);
    child->m_alpha = 200;
    child->m_targetAlpha = 200;

    RPRIM_QUAD* quad = child->BuildQuad();
    ASSERT_NE(quad, nullptr);
    ASSERT_NE(child->GetTexture(), nullptr);
    EXPECT_EQ(quad->texture, child->GetTexture());
    const auto w = static_cast<float>(child->GetTexture()->GetWidth());
    const auto h = static_cast<float>(child->GetTexture()->GetHeight());
    ExpectCorners(*quad, {3, 4, 13, 4, 3, 10, 13, 10});
    ExpectTexCoords(*quad, kTx / w, kTy / h, (10 + kTx) / w, (6 + kTy) / h);
    ExpectWindowDepthAndColour(*quad, 0xC8FFFFFF);
}

// A window that queues a background quad whenever it is drawn.
class QuadWindow : public UIWindow {
public:
    QuadWindow() : UIWindow(1) {}
    void OnDraw() override {
        ++draws;
        SetColorQuad(m_width, m_height, 0xFF336699);
    }
    int draws = 0;
};

TEST_F(UIRPDataTest, DrawModeOneWindowsRenderTheirQuadsAndChildrenIntoTheirTexture) {
    QuadWindow parent;
    parent.Create(16, 8);
    auto* child = new UIWindow(0);
    parent.AddChild(child);
    child->Create(4, 4);
    auto* hidden = new UIWindow(0);
    parent.AddChild(hidden);
    hidden->Create(4, 4);
    hidden->SetShow(0);
    Device().ClearDraws();

    EXPECT_FALSE(parent.UpdateSurface(0));
    ASSERT_NE(parent.GetTexture(), nullptr);
    std::vector<platform::RecordedDraw> draws = Device().TakeDraws();
    ASSERT_EQ(draws.size(), 2u);  // the background, then the shown child
    for (const platform::RecordedDraw& draw : draws) {
        EXPECT_FALSE(draw.toBackBuffer);
        EXPECT_EQ(draw.vertexCount, 4);
    }
    EXPECT_EQ(Device().GetRenderTarget(), nullptr);  // back to the back buffer

    // Nothing changed: nothing is rendered.
    EXPECT_FALSE(parent.UpdateSurface(0));
    EXPECT_TRUE(Device().TakeDraws().empty());

    // A changed child makes the parent queue its quads afresh and render again.
    child->Invalidate();
    EXPECT_EQ(parent.m_needRedraw, 1);
    parent.UpdateSurface(0);
    EXPECT_EQ(parent.draws, 2);
    EXPECT_EQ(Device().TakeDraws().size(), 2u);
}

}  // namespace
