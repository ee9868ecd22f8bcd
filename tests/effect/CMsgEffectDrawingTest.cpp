#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "effect/CMsgEffect.h"
#include "support/ActionWriter.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;

// A message sprite of one 8 x 2 image drawn in every frame of one action.
class MsgEffectDrawingTest : public testkit::SpriteFilesFixture {
protected:
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(8, 2, std::vector<uint8_t>(16, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteData("sprite/msgdraw.spr", sprite.Bytes());
        ActionFileMotion motion;
        ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        clip.clip.colour = {255, 255, 255, 255};
        clip.width = 8;
        clip.height = 2;
        motion.clips.push_back(clip);
        WriteData("sprite/msgdraw.act", testkit::ActionWriter(0x0205).Action({motion, motion}).Bytes());
    }

    // A sprite of `kind` set up 100 units in front of the camera.
    void SetUpSprite(CMsgEffect& effect, int32_t kind) {
        const C3dVector point{0.0f, 20.0f, 100.0f};
        const CMsgEffect::SpriteNames names{"msgdraw.spr", "msgdraw.act"};
        effect.SendMsg(nullptr, CMsgEffect::kMsgMaster, 1, kind, 0, 0);
        effect.SendMsg(nullptr, CMsgEffect::kMsgSetUp, reinterpret_cast<intptr_t>(&point),
                       reinterpret_cast<intptr_t>(&names), 0, 0);
        ASSERT_NE(effect.GetSprRes(), nullptr);
        ASSERT_NE(effect.GetActRes(), nullptr);
    }

    size_t DrawnQuads() const {
        size_t count = 0;
        for (RenderListId list : {RL_PREALPHA, RL_ALPHA}) count += g_renderer->GetListSize(list);
        return count;
    }
};

TEST_F(MsgEffectDrawingTest, DrawsItsSpriteOnlyWhileShown) {
    CMsgEffect effect;
    SetUpSprite(effect, 0);
    effect.m_show = 0;
    effect.Render(C3dMatrix());
    EXPECT_EQ(DrawnQuads(), 0u);
    effect.m_show = 1;
    effect.Render(C3dMatrix());
    EXPECT_EQ(DrawnQuads(), 1u);
    g_renderer->ClearRenderLists();
    effect.m_visible = 0;  // a timer kind is shown but never visible
    effect.Render(C3dMatrix());
    EXPECT_EQ(DrawnQuads(), 0u);
}

TEST_F(MsgEffectDrawingTest, TheFadedAlphaReachesTheDrawnQuad) {
    CMsgEffect effect;
    SetUpSprite(effect, 13);
    m_clock.AdvanceMilliseconds(240.0);  // ten ticks: alpha 250 - 30
    effect.OnProcess();
    effect.Render(C3dMatrix());
    std::vector<const RPRIM*> drawn;
    for (int32_t list = 0; list < RL_COUNT; ++list) {
        const auto id = static_cast<RenderListId>(list);
        if (id == RL_GROUND_MT || id == RL_MT_PARTICLE) continue;
        for (size_t i = 0; i < g_renderer->GetListSize(id); ++i)
            drawn.push_back(g_renderer->GetListEntry(id, i));
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->vertices[0].diffuse >> 24, 220u);
}

// A sprite moved off the screen draws nothing but still takes its screen
// position, its screen scale and the drawn flag, as the windows and the next
// frame read them; drawn on the screen it leaves the position where it was.
TEST_F(MsgEffectDrawingTest, OffTheScreenItStillTakesItsScreenPlaceAndScale) {
    CMsgEffect effect;
    SetUpSprite(effect, 0);
    const C3dVector onScreen = effect.m_pos;
    effect.m_pos.x += 5000.0f;
    float screenX = 0.0f;
    float screenY = 0.0f;
    float rhw = 0.0f;
    ASSERT_TRUE(g_renderer->ProjectPoint(effect.m_pos, C3dMatrix(), screenX, screenY, rhw));
    effect.m_drawnFlag = 0;
    effect.Render(C3dMatrix());
    EXPECT_EQ(DrawnQuads(), 0u);
    EXPECT_EQ(effect.GetScreenX(), static_cast<int32_t>(screenX));
    EXPECT_EQ(effect.GetScreenY(), static_cast<int32_t>(screenY));
    EXPECT_FLOAT_EQ(effect.m_screenScale, g_renderer->ScaleToScreen(rhw) / ScreenSpriteScale);
    EXPECT_EQ(effect.m_drawnFlag, 1);

    effect.m_pos = onScreen;
    effect.m_drawnFlag = 0;
    effect.Render(C3dMatrix());
    EXPECT_EQ(DrawnQuads(), 1u);
    EXPECT_EQ(effect.GetScreenX(), static_cast<int32_t>(screenX));
    EXPECT_EQ(effect.m_drawnFlag, 1);
}

}  // namespace
