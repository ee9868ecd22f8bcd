/*
 * Drives the room password dialog through its text field, its buttons and the keyboard, then
 * checks what reaches the game mode and the server. An answer travels from the window to
 * DialogGameMode as message 45, with the room id and the typed text, and leaves as one 14-byte
 * packet. The room id has to be set through kMsgSetRoom after the window is made, which Open does
 * for the tests. The remaining tests cover the length limit, opening the dialog twice, and its
 * placement and frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/FakeServerConnection.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/chat/ChatDialogGameMode.h"
#include "ui/windows/chat/UIPasswordWnd.h"

namespace {

using chatdialogtest::DialogGameMode;

class PasswordWndTest : public uitest::DialogTest {
protected:
    // Returns null when the factory gives no window of this type. ASSERT macros need a function
    // returning void, so the check here is an EXPECT with a separate null guard, and callers
    // assert on the result before using it.
    UIPasswordWnd* Open(int32_t roomId) {
        auto* window = dynamic_cast<UIPasswordWnd*>(g_windowMgr.MakeWindow(UIPasswordWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        if (window != nullptr) window->SendMsg(nullptr, UIPasswordWnd::kMsgSetRoom, roomId);
        return window;
    }

    testkit::ScreenFixture m_screen{800, 600};
};

// One way of answering the dialog and its expected outcome; an empty packet also means that the
// game mode must not be called.
struct PasswordWndAnswerCase {
    const char* name;
    const char* typed;
    std::function<void(UIPasswordWnd&)> answer;
    // The join request 0x00D9: u32 room id, password[8]; empty: nothing sent.
    std::vector<uint8_t> packet;
    bool closes;
};

TEST_F(PasswordWndTest, OkAndEnterJoinTheRoomWithThePasswordOtherInputDoesNothing) {
    auto click = [this](UIPasswordWnd& w) { ClickChild(w, UIPasswordWnd::kOkId); };
    // Room 333 is 0x014D.
    const std::vector<PasswordWndAnswerCase> cases = {
        {"OK",
         "pass12",
         click,
         {0xD9, 0x00, 0x4D, 0x01, 0x00, 0x00, 'p', 'a', 's', 's', '1', '2', 0, 0},
         true},
        {"Enter",
         "abc",
         [this](UIPasswordWnd&) { PressKey(platform::VK_RETURN); },
         {0xD9, 0x00, 0x4D, 0x01, 0x00, 0x00, 'a', 'b', 'c', 0, 0, 0, 0, 0},
         true},
        {"OK with an empty password",
         "",
         click,
         {0xD9, 0x00, 0x4D, 0x01, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0},
         true},
        {"all 8 bytes",
         "12345678",
         click,
         {0xD9, 0x00, 0x4D, 0x01, 0x00, 0x00, '1', '2', '3', '4', '5', '6', '7', '8'},
         true},
        {"Escape", "abc", [](UIPasswordWnd& w) { w.SendMsg(nullptr, kWndMsgEscape); }, {}, false},
        {"another button id",
         "abc",
         [](UIPasswordWnd& w) { w.SendMsg(nullptr, kWndMsgCommand, 170); },
         {},
         false},
    };
    // A new server and game mode for each case keep the recorded packets and calls from running
    // over into the next one.
    for (const PasswordWndAnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::FakeServerConnection server;
        DialogGameMode mode;
        bool open = false;
        DialogGameMode::Run(mode, [&] {
            UIPasswordWnd* window = Open(333);
            // Inside the lambda this ASSERT leaves just the lambda, so the checks after Run still
            // execute, with open left false.
            ASSERT_NE(window, nullptr);
            // The serial is taken before the answer because a closing answer may destroy the
            // window; afterwards IsOpen looks it up by number and the pointer is not touched
            // again.
            const int32_t serial = window->GetSerial();
            window->m_passwordEdit->SetText(c.typed);
            c.answer(*window);
            NextFrame();
            open = IsOpen(serial);
        });
        g_windowMgr.RemoveAllWindows();
        EXPECT_EQ(open, !c.closes);
        if (c.packet.empty()) {
            EXPECT_TRUE(mode.calls.empty());
            EXPECT_TRUE(server.SentPackets().empty());
            continue;
        }
        // The sizes are asserted before element 0 is read, since indexing an empty vector is
        // undefined.
        ASSERT_EQ(mode.calls.size(), 1u);
        EXPECT_EQ(mode.calls[0].message, 45);
        EXPECT_EQ(mode.calls[0].a1, 333);
        EXPECT_EQ(mode.calls[0].text, c.typed);
        ASSERT_EQ(server.SentPackets().size(), 1u);
        EXPECT_EQ(server.SentPackets()[0], c.packet);
    }
}

TEST_F(PasswordWndTest, APasswordLongerThanEightBytesIsCutAndShownMasked) {
    UIPasswordWnd* window = Open(1);
    ASSERT_NE(window, nullptr);
    // Twelve characters go in and eight stay, the size of the password field in the packet. The
    // cut already shows in the edit control, before OK is pressed.
    window->m_passwordEdit->SetText("abcdefghijkl");
    EXPECT_EQ(std::string(window->m_passwordEdit->GetText()), "abcdefgh");
    EXPECT_EQ(window->m_passwordEdit->m_maskChar, '*');
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), window->m_passwordEdit);

    testkit::FakeServerConnection server;
    DialogGameMode mode;
    DialogGameMode::Run(mode, [&] { ClickChild(*window, UIPasswordWnd::kOkId); });
    ASSERT_EQ(server.SentPackets().size(), 1u);
    const std::vector<uint8_t> expected = {0xD9, 0x00, 0x01, 0x00, 0x00, 0x00, 'a',
                                           'b',  'c',  'd',  'e',  'f',  'g',  'h'};
    EXPECT_EQ(server.SentPackets()[0], expected);
}

TEST_F(PasswordWndTest, OpeningAgainKeepsTheTypedTextAndTakesTheNewRoom) {
    UIPasswordWnd* first = Open(10);
    ASSERT_NE(first, nullptr);
    first->m_passwordEdit->SetText("kept");
    // The second opening returns the existing window, so kMsgSetRoom changes the room from 10 to
    // 20 while the text in the edit control stays.
    UIPasswordWnd* second = Open(20);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->m_roomId, 20);
    EXPECT_EQ(std::string(second->m_passwordEdit->GetText()), "kept");
}

TEST_F(PasswordWndTest, TheFactoryPlacesItAndItShowsThePromptOverTheSysBoxFrame) {
    constexpr uint32_t kCorner = 0xFF123456;
    constexpr uint32_t kOtherCorner = 0xFF654321;
    // Six frame pieces share one grey and the two remaining corners get colours of their own, so a
    // corner pixel tells which bitmap was drawn there.
    for (const char* piece : {"mu", "ru", "lm", "rm", "md", "ld"})
        WriteInterfaceBitmap(std::string("sysbox_") + piece + ".bmp", 4, 4, 0xFF808080);
    WriteInterfaceBitmap("sysbox_lu.bmp", 4, 4, kCorner);
    WriteInterfaceBitmap("sysbox_rd.bmp", 4, 4, kOtherCorner);

    UIPasswordWnd* window = Open(1);
    ASSERT_NE(window, nullptr);
    // 176 x 46 at ((800 - 640) / 2 + 200, 200 x 600 / 480).
    EXPECT_EQ(window->m_x, 280);
    EXPECT_EQ(window->m_y, 250);
    EXPECT_EQ(window->m_width, 176);
    EXPECT_EQ(window->m_height, 46);
    EXPECT_EQ(window->m_passwordEdit->m_x, 15);
    EXPECT_EQ(window->m_passwordEdit->m_y, 22);
    EXPECT_EQ(window->m_label->GetText(), Msg(15));
    EXPECT_EQ(window->m_label->m_x, 15);
    EXPECT_EQ(window->m_label->m_y, 6);
    EXPECT_EQ(window->m_defPushId, UIPasswordWnd::kOkId);

    Draw(*window);
    EXPECT_EQ(Pixel(*window, 0, 0), kCorner);
    // The last pixel of a 176 x 46 window is (175, 45), so this also shows that the lower right
    // piece ends flush with the window's edge.
    EXPECT_EQ(Pixel(*window, 175, 45), kOtherCorner);
}

}  // namespace
