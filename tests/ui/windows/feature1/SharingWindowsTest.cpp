/*
 * Drives the picture sharing window and its capture overlay through direct calls and click
 * messages, then reads the outcome from their fields and from the queue of pending chat lines.
 * Reading that queue empties it, so a check sees only the lines added since the one before. The
 * microblog flag in the client state is shared with the window and decides how far sending gets,
 * so a test sets it before the step that depends on it. Selection and size arithmetic is checked
 * with small tables of cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "framework/CMouse.h"
#include "support/DiskFiles.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UITwitterEditCtrl3.h"
#include "ui/windows/feature1/UIConnectTwitterWnd.h"
#include "ui/windows/feature1/UIControlRectWnd.h"

namespace sharingwindowstest {

class SharingWindowsTest : public basicwindowtest::BasicWindowTest {
protected:
    // Drops the lines queued before the test starts; otherwise the first ChatTexts call would
    // return them along with the test's own.
    SharingWindowsTest() { g_windowMgr.TakePendingChatLines(); }

    std::vector<std::string> ChatTexts() {
        std::vector<std::string> texts;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            texts.push_back(line.text);
        return texts;
    }
};

TEST(SharingCaptureTest, DragWidthsSnapToWholeStepsOf12InBothDirections) {
    struct Case {
        float mouseX;
        int32_t left;
        int32_t right;
    };
    // A drag from x 100.
    const Case cases[] = {{111, 100, 100}, {112, 100, 112}, {123, 100, 112}, {124, 100, 124},
                          {89, 100, 100},  {88, 88, 100},   {77, 88, 100},   {100, 100, 100}};
    for (const Case& c : cases) {
        // The start of the drag stays one edge, and the distance is cut to whole twelves. From 100
        // to 123 is 23, which leaves one step and a right edge of 112; from 100 to 77 is also 23,
        // which puts the left edge at 88 and keeps the right one at 100.
        const UIControlRectWnd::Selection selection = UIControlRectWnd::SelectionOf(100, 50, c.mouseX, 80);
        EXPECT_EQ(selection.left, c.left) << c.mouseX;
        EXPECT_EQ(selection.right, c.right) << c.mouseX;
        EXPECT_EQ(selection.top, 50);
        // The height is not snapped: 50 to 80 stays 30, which is no multiple of 12.
        EXPECT_EQ(selection.bottom, 80);
    }
    // Dragging upwards swaps the two edges, so top stays the smaller value.
    const UIControlRectWnd::Selection upwards = UIControlRectWnd::SelectionOf(100, 50, 130, 20);
    EXPECT_EQ(upwards.top, 20);
    EXPECT_EQ(upwards.bottom, 50);
}

TEST_F(SharingWindowsTest, PicturesAreScaledDownKeepingTheirProportionsAndTheWindowKeepsItsLeastSize) {
    auto* window = Open<UIConnectTwitterWnd>();
    ASSERT_NE(window, nullptr);
    struct Case {
        int32_t width;
        int32_t height;
        int32_t fittedWidth;
        int32_t fittedHeight;
    };
    // The pictures are fitted into 582 by 436. At 1024x768 the height is the tighter limit: 1024 *
    // 436 / 768 = 581.3, cut to 581. A picture that already fits, such as 200x100, is not
    // enlarged.
    const Case cases[] = {{1000, 500, 582, 291}, {400, 872, 200, 436}, {1024, 768, 581, 436}, {200, 100, 200, 100}};
    for (const Case& c : cases) {
        // FitImageSize changes its arguments in place, so it works on copies and the case keeps
        // its input for the failure message.
        int32_t w = c.width;
        int32_t h = c.height;
        window->FitImageSize(w, h);
        EXPECT_EQ(w, c.fittedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.fittedHeight) << c.width << "x" << c.height;
    }
    int32_t w = 200;
    int32_t h = 100;
    window->ApplyMinimumSize(w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 226);
    window->Resize(200, 100);
    // Resize applies the least size too: the width of 200 is raised to 300, and the window comes
    // out 18 pixels wider than that.
    EXPECT_EQ(window->m_width, 318);
}

TEST_F(SharingWindowsTest, TheFirstDrawFillsTheHashtagsAndAnEmptiedTextIsRefilled) {
    auto* window = Open<UIConnectTwitterWnd>();
    ASSERT_NE(window, nullptr);
    // The text is put in by drawing, not by opening the window, so the edit box has to be read
    // after a draw.
    Draw(*window);
    EXPECT_EQ(window->m_edit->m_text, "   #m3038#Morvania");
    // An emptied box is noticed at the next draw, which puts in a different text from the one of
    // the first draw.
    window->m_edit->SetText("");
    Draw(*window);
    EXPECT_EQ(window->m_edit->m_text, "m2901");
}

TEST_F(SharingWindowsTest, SendingIsRefusedWithoutTheLinkAPictureOrTheService) {
    auto* window = Open<UIConnectTwitterWnd>();
    ASSERT_NE(window, nullptr);
    // The refusals come in a fixed order, and each step of the test satisfies one more condition:
    // first the flag, then a saved picture path, and last the service, which stays unavailable
    // here.
    GetClientState().m_microblogFlag = 0;
    window->SendMsg(nullptr, UIConnectTwitterWnd::kMsgClick, UIConnectTwitterWnd::kSendId);
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"m3234"}));

    GetClientState().m_microblogFlag = 1;
    window->SendMsg(nullptr, UIConnectTwitterWnd::kMsgClick, UIConnectTwitterWnd::kSendId);
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"m2844"}));

    window->m_savedPath = "ScreenShot\\ForSnsscreen000.jpg";
    window->SendMsg(nullptr, UIConnectTwitterWnd::kMsgClick, UIConnectTwitterWnd::kSendId);
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"m3235"}));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIConnectTwitterWnd::kWindowId));
}

TEST_F(SharingWindowsTest, TickingTheConnectBoxNeverLeavesItTicked) {
    // Set before the window opens, because the connect box takes its first state from this flag.
    GetClientState().m_microblogFlag = 1;
    auto* window = Open<UIConnectTwitterWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_connectBox->m_state, 1);
    // Without a sign-in address both ways end in the notice.
    window->m_connectBox->OnLBtnDown(1, 1);  // unticks
    window->m_connectBox->OnLBtnDown(1, 1);  // ticks
    // Two clicks would normally bring the box back to 1. Here the box and the flag both end at 0,
    // and each click has added its own notice.
    EXPECT_EQ(window->m_connectBox->m_state, 0);
    EXPECT_EQ(GetClientState().m_microblogFlag, 0);
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"m3235", "m3235"}));
}

TEST_F(SharingWindowsTest, AnEmptyCaptureOnlyShowsTheWindowAgain) {
    auto* window = Open<UIConnectTwitterWnd>();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIConnectTwitterWnd::kMsgClick, UIConnectTwitterWnd::kPartCaptureId);
    // Starting a capture hides the sharing window rather than closing it, so the pointer remains
    // usable while the overlay is up.
    EXPECT_EQ(window->m_isShown, 0);
    auto* overlay = dynamic_cast<UIControlRectWnd*>(g_windowMgr.GetWindow(UIControlRectWnd::kWindowId));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->m_captureKind, UIControlRectWnd::kCapturePart);

    // A drag of 11 pixels is no picture.
    overlay->m_selecting = true;
    overlay->m_startX = 100;
    overlay->m_startY = 100;
    // The drag ends where the global mouse is, as OnLBtnUp is passed 0, 0. The 11 pixels to 111
    // snap back to a width of zero, so the height of 50 does not help.
    g_mouse.SetXPos(111);
    g_mouse.SetYPos(150);
    overlay->OnLBtnUp(0, 0);
    EXPECT_EQ(window->m_isShown, 1);
    EXPECT_TRUE(window->m_savedPath.empty());
    EXPECT_TRUE(ChatTexts().empty());
}

TEST_F(SharingWindowsTest, TheHotkeysAskWhetherTheWindowIsClosed) {
    // The answer is also true when the window has not been opened yet.
    EXPECT_TRUE(IsSnsWindowClosed());
    ASSERT_NE(Open<UIConnectTwitterWnd>(), nullptr);
    EXPECT_FALSE(IsSnsWindowClosed());
}

}  // namespace sharingwindowstest
