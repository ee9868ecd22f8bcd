#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "3dlib/CRenderer.h"
#include "3dlib/RenderPrim.h"
#include "actor/CCharacterRender.h"
#include "effect/CEffectMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/UIRenderTargetWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;

constexpr int32_t kTargetWnd = UIRenderTargetWnd::kWindowId;

class UIRenderTargetWndTest : public BasicWindowTest {
protected:
    static UIRenderTargetWnd* OpenTarget() {
        return dynamic_cast<UIRenderTargetWnd*>(g_windowMgr.MakeWindow(kTargetWnd));
    }

    // A quad of the renderer's pool, as an effect hands it over.
    static RPRIM_QUAD* EffectQuad(float x) {
        RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
        quad->vertices = quad->quad;
        quad->vertexCount = 4;
        quad->indexCount = 0;
        quad->quad[0].x = x;
        return quad;
    }
};

// A quarter of the 800 x 600 screen at the top-left corner, on top of the
// window list; a second request while it is open makes nothing.
TEST_F(UIRenderTargetWndTest, TheFactoryMakesAQuarterScreenWindowAtTheCorner) {
    UIRenderTargetWnd* window = OpenTarget();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 200);
    EXPECT_EQ(window->m_height, 150);
    EXPECT_EQ(window->m_x, 0);
    EXPECT_EQ(window->m_y, 0);
    EXPECT_EQ(window->GetDrawMode(), 1);
    EXPECT_EQ(g_windowMgr.GetWindowList().back(), window);
    EXPECT_EQ(g_windowMgr.MakeWindow(kTargetWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kTargetWnd), window);
}

TEST_F(UIRenderTargetWndTest, TheCharacterHasItsFixedLookAndTheDefaultCamera) {
    UIRenderTargetWnd* window = OpenTarget();
    ASSERT_NE(window, nullptr);
    const CCharacterRender* render = window->GetRender();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->m_viewportWidth, 200);
    EXPECT_EQ(render->m_viewportHeight, 150);
    EXPECT_EQ(render->m_job, 4073);
    EXPECT_EQ(render->m_baseJob, 0);
    EXPECT_EQ(render->m_sex, 1);
    EXPECT_EQ(render->m_head, 1);
    EXPECT_EQ(render->m_bodyPalette, 0);
    EXPECT_EQ(render->m_headPalette, 0);
    EXPECT_EQ(render->m_action, 4);
    EXPECT_EQ(render->m_motion, 0);
    EXPECT_EQ(render->m_headgearBottom, 1267);
    EXPECT_EQ(render->m_headgearTop, 495);
    EXPECT_EQ(render->m_headgearMid, 873);
    EXPECT_EQ(render->m_robe, 17);
    EXPECT_EQ(render->m_mounted, 0);
    EXPECT_EQ(render->m_bodyStyle, 0);
    EXPECT_EQ(render->m_drawShadow, 1);
    EXPECT_FLOAT_EQ(render->m_cameraDistance, 400.0f);
    EXPECT_FLOAT_EQ(render->m_cameraPitch, -45.0f);
    EXPECT_FLOAT_EQ(render->m_cameraYaw, 0.0f);
    EXPECT_FLOAT_EQ(render->m_viewportAdjustX, 0.0f);
    EXPECT_FLOAT_EQ(render->m_viewportAdjustY, 80.0f);
}

// Every draw starts with the opaque black ground of the window's size; the
// effects' quads of the last frame follow it and are then forgotten.
TEST_F(UIRenderTargetWndTest, EachDrawIsTheBlackGroundThenTheCollectedEffectQuads) {
    UIRenderTargetWnd* window = OpenTarget();
    ASSERT_NE(window, nullptr);
    RPRIM_QUAD* first = EffectQuad(10.0f);
    RPRIM_QUAD* second = EffectQuad(20.0f);
    UIRenderTargetWnd::CollectEffectPrim(first, 0);
    UIRenderTargetWnd::CollectEffectPrim(second, 0);
    // A primitive that is no quad cannot go into the window's picture.
    RPRIM* triangles = g_renderer->AllocVertexPrim();
    triangles->vertexCount = 3;
    UIRenderTargetWnd::CollectEffectPrim(triangles, 0);
    ASSERT_EQ(window->GetCollectedPrims().size(), 2u);

    window->OnDraw();
    const std::vector<RPRIM_QUAD*>& quads = window->GetQuads();
    ASSERT_EQ(quads.size(), 3u);
    const RPRIM_QUAD& ground = *quads[0];
    EXPECT_EQ(ground.texture, nullptr);
    const float groundX[4] = {0, 200, 0, 200};
    const float groundY[4] = {0, 0, 150, 150};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(ground.quad[i].x, groundX[i]) << i;
        EXPECT_FLOAT_EQ(ground.quad[i].y, groundY[i]) << i;
        EXPECT_EQ(ground.quad[i].diffuse, 0xFF000000u) << i;
    }
    EXPECT_EQ(quads[1], first);
    EXPECT_EQ(quads[2], second);
    EXPECT_TRUE(window->GetCollectedPrims().empty());

    window->OnDraw();
    EXPECT_EQ(window->GetQuads().size(), 1u);
}

TEST_F(UIRenderTargetWndTest, WithoutTheWindowTheCallbackKeepsNothing) {
    UIRenderTargetWnd::CollectEffectPrim(EffectQuad(5.0f), 0);  // nothing open: no crash
    UIRenderTargetWnd* window = OpenTarget();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetCollectedPrims().empty());
}

TEST_F(UIRenderTargetWndTest, EveryFrameAsksForANewPicture) {
    UIRenderTargetWnd* window = OpenTarget();
    ASSERT_NE(window, nullptr);
    window->m_needRedraw = 0;
    window->OnProcess();
    EXPECT_EQ(window->m_needRedraw, 1);
}

// The window launches its effect with the draw callback and ends it when it goes.
TEST_F(UIRenderTargetWndTest, TheWindowsEffectRunsWhileTheWindowIsOpen) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CEffectMgr& effects = *CEffectMgr::GetInstance();
    UIRenderTargetWnd* window = OpenTarget();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetEffects().size(), 1u);
    EXPECT_EQ(effects.FindEffect(CEffectMgr::kNoOwner, UIRenderTargetWnd::kEffectId),
              window->GetEffects()[0]);
    g_windowMgr.RemoveAllWindows();  // deletes the window now
    EXPECT_EQ(effects.FindEffect(CEffectMgr::kNoOwner, UIRenderTargetWnd::kEffectId), nullptr);
    CEffectMgr::DestroyInstance();
}

}  // namespace
