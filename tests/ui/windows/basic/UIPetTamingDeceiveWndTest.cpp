#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "support/ActionWriter.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UIPetTamingDeceiveWnd.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;

// "sprite/SlotMachine": action 0 has 3 motions (the idle reels), action 1
// has 8 (the spin that ends on frame 7).
class UIPetTamingAnimationTest : public testkit::SpriteFilesFixture {
protected:
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(2, 2, std::vector<uint8_t>(4, 1));
        sprite.PaletteEntry(1, 255, 0, 0);
        WriteData("sprite/SlotMachine.spr", sprite.Bytes());
        ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        ActionFileMotion motion;
        motion.clips.push_back(clip);
        WriteData("sprite/SlotMachine.act", testkit::ActionWriter(0x0205)
                                                .Action(std::vector<ActionFileMotion>(3, motion))
                                                .Action(std::vector<ActionFileMotion>(8, motion))
                                                .Bytes());
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        SpriteFilesFixture::TearDown();
    }

    static UIPetTamingDeceiveWnd* OpenSlotMachine() {
        return dynamic_cast<UIPetTamingDeceiveWnd*>(g_windowMgr.MakeWindow(UIPetTamingDeceiveWnd::kWindowId));
    }
    // One frame of the window: its process step, then its draw.
    static int32_t Step(UIPetTamingDeceiveWnd& window) {
        window.OnProcess();
        window.UpdateSurface(0);
        return window.CurrentFrame();
    }
    static bool IsOpen() { return g_windowMgr.GetWindow(UIPetTamingDeceiveWnd::kWindowId) != nullptr; }
};

TEST_F(UIPetTamingAnimationTest, CentredAndWithoutControls) {
    UIPetTamingDeceiveWnd* window = OpenSlotMachine();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 196);
    EXPECT_EQ(window->m_height, 256);
    EXPECT_EQ(window->m_x, 222);  // 640 / 2 - 98
    EXPECT_EQ(window->m_y, 112);  // 480 / 2 - 128
    EXPECT_TRUE(window->GetChildren().empty());
    EXPECT_EQ(OpenSlotMachine(), window);
    // Every message but 80 is ignored, the close command too.
    window->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    window->SendMsg(nullptr, 1);
    EXPECT_TRUE(IsOpen());
    window->SendMsg(nullptr, UIPetTamingDeceiveWnd::kMsgTaming, 0, 4711);
    EXPECT_EQ(window->m_requestValue, 4711);
}

TEST_F(UIPetTamingAnimationTest, IdleReelsLoopOneMotionPerFrame) {
    UIPetTamingDeceiveWnd* window = OpenSlotMachine();
    ASSERT_NE(window, nullptr);
    std::vector<int32_t> shown;
    for (int i = 0; i < 8; ++i) shown.push_back(Step(*window));
    // The counter passes the third motion once (shown as the first) and starts again.
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 0, 1, 2, 3, 0}));
}

TEST_F(UIPetTamingAnimationTest, WithoutAnAnswerItStandsOnFrameSevenAndClosesTwoSecondsLater) {
    UIPetTamingDeceiveWnd* window = OpenSlotMachine();
    ASSERT_NE(window, nullptr);
    window->OnLBtnDown(10, 10);
    EXPECT_EQ(window->m_action, 1);
    EXPECT_EQ(window->m_targetFrame, 7);
    for (int i = 0; i < 7; ++i) Step(*window);
    ASSERT_EQ(window->CurrentFrame(), 7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Step(*window), 7);  // it stands
    m_clock.AdvanceMilliseconds(1999);
    Step(*window);
    EXPECT_TRUE(IsOpen());
    m_clock.AdvanceMilliseconds(1);
    window->OnProcess();
    EXPECT_FALSE(IsOpen());
}

TEST_F(UIPetTamingAnimationTest, TheAnswerSlowsTheReelsDownToItsFrame) {
    for (const int32_t answerFrame : {3, 7}) {
        UIPetTamingDeceiveWnd* window = OpenSlotMachine();
        ASSERT_NE(window, nullptr);
        window->OnLBtnDown(10, 10);
        for (int i = 0; i < 8; ++i) Step(*window);  // standing on 7; the stop time is taken
        ASSERT_EQ(window->CurrentFrame(), 7);
        window->SendMsg(nullptr, UIPetTamingDeceiveWnd::kMsgTaming, 1, answerFrame);
        EXPECT_EQ(window->m_frameDivisor, 7);
        EXPECT_EQ(window->m_slowDownLimit, 7);
        EXPECT_EQ(window->CurrentFrame(), 1);  // counter 7 at divisor 7
        // Seven frames per motion now: frame n is reached after 7 (n - 1) steps.
        int32_t steps = 0;
        while (window->CurrentFrame() != answerFrame && steps < 100) {
            Step(*window);
            ++steps;
        }
        EXPECT_EQ(steps, 7 * (answerFrame - 1)) << answerFrame;
        for (int i = 0; i < 10; ++i) EXPECT_EQ(Step(*window), answerFrame);
        // The stop time is the first standing on frame 7.
        m_clock.AdvanceMilliseconds(2000);
        window->OnProcess();
        EXPECT_FALSE(IsOpen()) << answerFrame;
    }
}

// The click goes through the game mode, which sends the taming request
// 0x019F with the value of the window's message 80; a second click sends nothing.
class UIPetTamingRequestTest : public basicwindowtest::BasicWindowTest {};

TEST_F(UIPetTamingRequestTest, OneClickSendsTheRequestOnce) {
    RunInGameMode([this] {
        auto* window =
            dynamic_cast<UIPetTamingDeceiveWnd*>(g_windowMgr.MakeWindow(UIPetTamingDeceiveWnd::kWindowId));
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, UIPetTamingDeceiveWnd::kMsgTaming, 0, 0x01020304);
        const size_t before = m_server.SentPackets().size();
        Click(window->m_x + 50, window->m_y + 50);
        Click(window->m_x + 60, window->m_y + 60);
        ASSERT_EQ(m_server.SentPackets().size(), before + 1);
        EXPECT_EQ(m_server.SentPackets().back(), (std::vector<uint8_t>{0x9F, 0x01, 0x04, 0x03, 0x02, 0x01}));
        EXPECT_TRUE(window->m_clicked);
    });
}

// This fixture's client folder has no slot machine sprite: the window cannot
// be seen or stopped, so it closes at its first frame.
TEST_F(UIPetTamingRequestTest, WithoutItsSpriteFilesTheWindowCloses) {
    auto* window = dynamic_cast<UIPetTamingDeceiveWnd*>(g_windowMgr.MakeWindow(UIPetTamingDeceiveWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    window->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(UIPetTamingDeceiveWnd::kWindowId), nullptr);
}

}  // namespace
