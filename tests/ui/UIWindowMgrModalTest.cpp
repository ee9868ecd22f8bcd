#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"
#include "support/RecordingWindows.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/login/LoginWindowTestSupport.h"
#include "ui/windows/login/UIEmailAddressWnd.h"

namespace {

constexpr int32_t kYesNoBox = 2;

// The current mode of these tests: its frames (those of the modal loops)
// call `onFrame` with the number of the frame.
class BoxFocusMode : public CMode {
public:
    int Run() override {
        if (body) body();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnUpdate() override {
        // A box that is never answered fails the test instead of hanging it.
        if (++frames > kFrameLimit) {
            ADD_FAILURE() << "the modal loop ran " << kFrameLimit << " frames";
            g_sysQuit = 1;
            return;
        }
        if (onFrame) onFrame(frames);
    }

    static constexpr int kFrameLimit = 200;

    int frames = 0;
    std::function<void()> body;
    std::function<void(int)> onFrame;
};

// A shown window with an edit field holding "abc" that has the keyboard
// focus, as a login or chat field has when a box comes up over it.
class BoxFocusTest : public logintest::LoginWindowTest {
protected:
    BoxFocusTest() {
        for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"})
            WriteInterfaceBitmap(std::string("btn_ok") + suffix, 40, 20, 0xFF808080);
        m_form = new UIWindow();
        m_form->Create(200, 100);
        m_form->Move(20, 20);
        m_field = new UIEditCtrl();
        m_field->Create(120, 16);
        m_field->Move(10, 10);
        m_form->AddChild(m_field);
        g_windowMgr.AddWindow(m_form);
        m_field->SetText("abc");
        g_windowMgr.SetFocusEdit(m_field);
    }
    ~BoxFocusTest() override {
        g_windowMgr.m_chatInputOpen = 0;
        g_windowMgr.m_changeChatMode = 0;
    }

    // Runs `body` in a mode whose frames call `onFrame`.
    void RunFrames(const std::function<void()>& body, const std::function<void(int)>& onFrame) {
        g_modeHost.Reset();
        g_modeHost.SetModeFactory([&](int) {
            auto mode = std::make_unique<BoxFocusMode>();
            mode->body = body;
            mode->onFrame = onFrame;
            return mode;
        });
        g_modeHost.Run(MODE_LOGIN, "");
        g_modeHost.SetModeFactory(nullptr);
    }

    UIWindow* m_form = nullptr;
    UIEditCtrl* m_field = nullptr;
};

// Text typed while a modal box is up stays out of the field under it; the
// field gets the focus back, with its text, when the box is answered.
TEST_F(BoxFocusTest, TypingOverAModalBoxLeavesTheFieldBehindItAlone) {
    int32_t answer = 0;
    UIWindow* focusDuringTheBox = m_field;
    RunFrames([&] { answer = g_windowMgr.ModalMsgBox("Question?", 0, 1); },
              [&](int frame) {
                  if (frame != 1) return;
                  focusDuringTheBox = g_windowMgr.GetFocusEdit();
                  Type("xyz");
                  PressKey(platform::VK_RETURN);
              });
    EXPECT_EQ(answer, kAnswerOk);
    EXPECT_EQ(focusDuringTheBox, nullptr);
    EXPECT_STREQ(m_field->GetText(), "abc");
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), m_field) << "the first field of the shown windows has it again";
}

TEST_F(BoxFocusTest, TypingOverANonModalBoxLeavesTheFieldBehindItAlone) {
    RunFrames(
        [&] {
            g_windowMgr.AddMessageBox("Notice", 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120, nullptr);
            EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
            Type("xyz");
        },
        {});
    EXPECT_STREQ(m_field->GetText(), "abc");
}

// The e-mail box keeps the focus its field takes when it is made: the typed
// text goes there, not into the field under it.
TEST_F(BoxFocusTest, TypingOverTheEmailBoxFillsItsOwnField) {
    int32_t answer = 0;
    std::string typedIntoTheBox;
    RunFrames([&] { answer = g_windowMgr.RunEmailAddressBox(); },
              [&](int frame) {
                  if (frame != 1) return;
                  auto* box = dynamic_cast<UIEmailAddressWnd*>(g_windowMgr.GetModalWindow());
                  ASSERT_NE(box, nullptr);
                  EXPECT_EQ(g_windowMgr.GetFocusEdit(), box->m_edit);
                  Type("xyz");
                  typedIntoTheBox = box->m_edit->GetText();
                  PressKey(platform::VK_RETURN);
              });
    EXPECT_EQ(answer, UIEmailAddressWnd::kOkId);
    EXPECT_EQ(typedIntoTheBox, "xyz");
    EXPECT_STREQ(m_field->GetText(), "abc");
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), m_field);
}

// Escape answers the box even when the chat input had the focus before it
// came up (the chat input stays open).
TEST_F(BoxFocusTest, EscapeOverABoxAnswersTheBoxNotTheChatInput) {
    testkit::RecordingWindows windows;
    testkit::RecordingWindow& chat = windows.Open(UIWindowMgr::kChatWnd, 0, 200, 200, 50);
    testkit::RecordingWindow& chatInput = windows.AddChild(chat, "chatInput", 5, 30, 150, 12);
    chatInput.focusable = true;
    g_windowMgr.SetFocusEdit(&chatInput);
    g_windowMgr.m_chatInputOpen = 1;
    g_windowMgr.m_changeChatMode = 1;
    int32_t answer = 0;
    RunFrames([&] { answer = g_windowMgr.ModalMsgBox("Leave?", kYesNoBox, 1); },
              [&](int frame) {
                  if (frame == 1) PressKey(platform::VK_ESCAPE);
              });
    EXPECT_EQ(answer, kAnswerNo);
    EXPECT_EQ(g_windowMgr.m_chatInputOpen, 1);
}

}  // namespace
