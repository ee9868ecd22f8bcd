/*
 * Exercises three message boxes, window ids 6, 20 and 332, through the global window manager. The
 * first test runs each box inside a logged mode, sends it a click or key and compares the messages
 * that reach the mode. The second checks geometry, text and background, and the third follows the
 * wait box through a change of text and layout. MakeWindow adds a new box on every request, so the
 * table tests clear the manager after each case and the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/ModeCallLog.h"
#include "ui/windows/basic/UIDisconnectedServerMsgWnd.h"
#include "ui/windows/basic/UINoticeConfirmWnd.h"
#include "ui/windows/basic/UIWaitWnd.h"

namespace {

using uitest::ModeCallLog;

constexpr uint32_t kBoxBackColour = 0x224466;

// The window manager is global and outlives the fixture, so the destructor empties it. A wait box
// left over from one test would otherwise be counted by the test that expects exactly three.
class MessageBoxWindowsTest : public uitest::DialogTest {
protected:
    // The bitmap has one colour and the size of a box, so a pixel free of text and buttons shows
    // whether the background was drawn.
    MessageBoxWindowsTest() { WriteInterfaceBitmap("win_msgbox.bmp", 280, 120, kBoxBackColour); }
    ~MessageBoxWindowsTest() override { g_windowMgr.RemoveAllWindows(); }

    // Members are destroyed after the destructor's body has run, so the screen still exists while
    // the windows are removed.
    testkit::ScreenFixture m_screen{800, 600};

    // A missing viewer gives a marker text, so the comparison fails with a readable message and
    // not with a null dereference.
    static std::string ViewerText(const UITextViewer* viewer) {
        if (viewer == nullptr) return "<no viewer>";
        std::string text(static_cast<size_t>(viewer->GetTextLength()), '\0');
        viewer->CopyText(text.data(), 0);
        return text;
    }
    // Looks at direct children and returns the first match, or null, which callers must check
    // before they use it.
    static const UIWindow* Child(const UIWindow& box, int32_t id) {
        for (const UIWindow* child : box.GetChildren())
            if (child->m_id == id) return child;
        return nullptr;
    }
};

// One row of the action test. An empty message list means that the mode must receive nothing.
struct BoxActionCase {
    const char* name;
    int32_t windowId;
    int runningMode;
    // Sent to the box before the action (0: nothing).
    int32_t setUpMessage;
    intptr_t setUpValue;
    // A click on this button id, or Enter (kBoxEnter) or Escape (kBoxEscape).
    int32_t action;
    std::vector<int> messages;
};

// Negative, so these two cannot be mistaken for the button ids 169 and 170 in the same field.
constexpr int32_t kBoxEnter = -1;
constexpr int32_t kBoxEscape = -2;

// What each box asks of the mode; none of them closes itself.
TEST_F(MessageBoxWindowsTest, ButtonsAndKeysSendTheirModeMessagesAndLeaveTheBoxOpen) {
    // Message 80 sets what the notice box sends on confirmation: OK sends 28 without it and 10031
    // once that value was handed over, and Enter follows the value in the same way.
    const std::vector<BoxActionCase> cases = {
        // The text viewer lies over the cancel button until message 88
        // moves the button below it.
        {"wait: cancel after it moved down", 6, MODE_LOGIN, 88, 0, 170, {10021}},
        {"wait: Enter", 6, MODE_LOGIN, 0, 0, kBoxEnter, {}},
        {"wait: Escape", 6, MODE_LOGIN, 0, 0, kBoxEscape, {}},
        {"disconnected: OK", 332, MODE_GAME, 0, 0, 169, {141}},
        {"disconnected: Enter", 332, MODE_GAME, 0, 0, kBoxEnter, {141}},
        {"disconnected: Escape", 332, MODE_GAME, 0, 0, kBoxEscape, {}},
        {"notice: OK without message 80", 20, MODE_LOGIN, 0, 0, 169, {28}},
        {"notice: OK after message 80", 20, MODE_LOGIN, 80, 10031, 169, {10031}},
        {"notice: Enter", 20, MODE_LOGIN, 80, 10018, kBoxEnter, {10018}},
        {"notice: cancel ends the program", 20, MODE_LOGIN, 0, 0, 170, {2}},
        {"notice: Escape", 20, MODE_LOGIN, 0, 0, kBoxEscape, {}},
    };
    for (const BoxActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModeCallLog log;
        // An ASSERT inside the lambda leaves just the lambda. Starting from false makes the check
        // after the run fail as well if no box was made.
        bool open = false;
        ModeCallLog::Run(c.runningMode, log, [&] {
            UIWindow* box = g_windowMgr.MakeWindow(c.windowId);
            ASSERT_NE(box, nullptr);
            // The serial is taken while the box surely exists; asking by serial later needs no
            // pointer to a box that may be gone.
            const int32_t serial = box->GetSerial();
            if (c.setUpMessage != 0) box->SendMsg(nullptr, c.setUpMessage, c.setUpValue);
            if (c.action == kBoxEnter) {
                box->SendMsg(nullptr, kWndMsgEnter);
            } else if (c.action == kBoxEscape) {
                box->SendMsg(nullptr, kWndMsgEscape);
            } else {
                ClickChild(*box, c.action);
            }
            // A frame passes before the check, so that a box that had asked for its removal would
            // not still pass as open.
            NextFrame();
            open = IsOpen(serial);
            g_windowMgr.RemoveAllWindows();
        });
        EXPECT_EQ(log.Messages(), c.messages);
        EXPECT_TRUE(open);
    }
}

// The buttons are compared as a list, so their order among the children counts too.
struct BoxLayoutCase {
    int32_t windowId;
    std::string text;
    std::vector<std::vector<int32_t>> buttons;  // id, x, y
};

// The boxes share one frame: 280 x 120 centred low on the screen, the text
// viewer at (10, 22) of 260 x 65, the message-box background behind.
TEST_F(MessageBoxWindowsTest, BoxesShowTheirCreationTextAndButtonsOverTheBackground) {
    const std::vector<BoxLayoutCase> cases = {
        // The cancel button (40 wide) is centred: (280 - 40) / 2.
        {6, Msg(121), {{170, 120, 50}}},
        {332, Msg(2), {{169, 234, 96}}},
        {20, Msg(0), {{169, 189, 96}, {170, 234, 96}}},
    };
    for (const BoxLayoutCase& c : cases) {
        SCOPED_TRACE(c.windowId);
        UIWindow* box = g_windowMgr.MakeWindow(c.windowId);
        ASSERT_NE(box, nullptr);
        // The exact centre would be (800 - 280) / 2 = 260; the boxes stand 5 pixels to the right
        // of it.
        EXPECT_EQ(box->m_x, 265);
        EXPECT_EQ(box->m_y, 375);
        EXPECT_EQ(box->m_width, 280);
        EXPECT_EQ(box->m_height, 120);
        std::vector<std::vector<int32_t>> buttons;
        const UITextViewer* viewer = nullptr;
        for (const UIWindow* child : box->GetChildren()) {
            // The viewer is told apart by type. Every other child goes into the button list, so an
            // unexpected control makes that comparison fail.
            if (const auto* text = dynamic_cast<const UITextViewer*>(child)) {
                viewer = text;
                EXPECT_EQ(std::vector<int32_t>({child->m_x, child->m_y, child->m_width, child->m_height}),
                          std::vector<int32_t>({10, 22, 260, 65}));
                continue;
            }
            buttons.push_back({child->m_id, child->m_x, child->m_y});
        }
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(ViewerText(viewer), c.text);
        Draw(*box);
        // The mask drops the top byte, leaving the colour. The point (3, 3) lies outside the
        // viewer, which starts at (10, 22), and outside the buttons.
        EXPECT_EQ(Pixel(*box, 3, 3) & 0xFFFFFF, kBoxBackColour);
        // No single instance: every request makes a new box.
        UIWindow* second = g_windowMgr.MakeWindow(c.windowId);
        // The first box is still open here, so a different address proves that a second one was
        // made.
        EXPECT_NE(second, box);
        EXPECT_NE(second, nullptr);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(MessageBoxWindowsTest, WaitBoxTakesANewTextAndMovesItsCancelButtonDown) {
    auto* wait = dynamic_cast<UIWaitWnd*>(g_windowMgr.MakeWindow(UIWaitWnd::kWindowId));
    ASSERT_NE(wait, nullptr);
    wait->SetMessage("first");
    // The second call must replace the first text; appending would leave both in the viewer.
    wait->SetMessage("second text");
    EXPECT_EQ(ViewerText(wait->m_textViewer), "second text");
    // The button starts at y 50, within the viewer's rows 22 to 86. At 95 it is clear of them.
    wait->SendMsg(nullptr, UIWaitWnd::kMsgLowerCancel);
    const UIWindow* cancel = Child(*wait, UIWaitWnd::kCancelId);
    ASSERT_NE(cancel, nullptr);
    // ((280 - 40) / 2, 120 - 20 - 5).
    EXPECT_EQ(cancel->m_x, 120);
    EXPECT_EQ(cancel->m_y, 95);
    // Three requests make three boxes.
    g_windowMgr.MakeWindow(UIWaitWnd::kWindowId);
    g_windowMgr.MakeWindow(UIWaitWnd::kWindowId);
    // Counted over the whole window list by type. The box from the start of the test is one of the
    // three.
    int32_t boxes = 0;
    for (const UIWindow* window : g_windowMgr.GetWindowList())
        boxes += dynamic_cast<const UIWaitWnd*>(window) != nullptr ? 1 : 0;
    EXPECT_EQ(boxes, 3);
}

}  // namespace
