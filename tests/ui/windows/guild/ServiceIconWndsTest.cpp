/*
 * Drives the mail icon and the roulette icon and checks which windows open or close, which chat
 * line is queued and which packet reaches the fake server. The fixture first writes the icon
 * pictures, then a test opens an icon through the window manager. Some tests click at a screen
 * position, so the input path is covered too, while others press a command id on the icon
 * directly. Where only an open window id matters, a plain window is registered under that id.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/guild/UIOpenMailBoxWnd.h"
#include "ui/windows/guild/UIOpenRoulletteWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

constexpr int32_t kIconInboxWnd = 263;
constexpr int32_t kIconRefiningWnd = 295;
constexpr int32_t kIconRouletteBoardWnd = 269;

class ServiceIconWndsTest : public BasicWindowTest {
protected:
    ServiceIconWndsTest() {
        WriteInterfaceBitmap("basic_interface/quorosystem/renewal/icon_noti_gotmail.bmp", 40, 38, 0x30A0F0);
        WriteInterfaceBitmap("basic_interface/roullette/RoulletteIcon.bmp", 41, 39, 0xF0A030);
    }

    // Puts a bare UIWindow under the id, so that the id counts as open without the real window and
    // its data.
    static void OpenPlainWindow(int32_t id) {
        auto* window = new UIWindow();
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
    }
};

// Closing the inbox closes the new-mail icon too (the window manager's rule
// for the inbox), also when the icon's own click opens the inbox: the icon
// has then done its work.
TEST_F(ServiceIconWndsTest, AClickOnTheMailIconOpensTheInboxAndTheIconGoes) {
    auto* icon = Open<UIOpenMailBoxWnd>();
    ASSERT_NE(icon, nullptr);
    // Both icons are placed from the right edge of the 800 wide screen, here at x 566.
    EXPECT_EQ(icon->m_x, 800 - 234);
    EXPECT_EQ(icon->m_y, 16);
    EXPECT_EQ(icon->m_width, 43);
    EXPECT_EQ(icon->m_height, 43);
    // A real click on the icon's button, through the window manager's input.
    Click(icon->m_x + 20, icon->m_y + 20);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kIconInboxWnd));
    // The inbox is open right after the click, but the icon is expected to be gone only once a
    // frame has run.
    Frame({});
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIOpenMailBoxWnd::kWindowId));
}

TEST_F(ServiceIconWndsTest, AClickOnTheMailIconClosesAnOpenInbox) {
    ASSERT_NE(g_windowMgr.MakeWindow(kIconInboxWnd), nullptr);
    auto* icon = Open<UIOpenMailBoxWnd>();
    ASSERT_NE(icon, nullptr);
    Click(icon->m_x + 20, icon->m_y + 20);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kIconInboxWnd));
}

TEST_F(ServiceIconWndsTest, TheMailIconOnlyTellsItsNoticeWhileTheRefiningWindowIsOpen) {
    auto* icon = Open<UIOpenMailBoxWnd>();
    ASSERT_NE(icon, nullptr);
    OpenPlainWindow(kIconRefiningWnd);
    // Drops the lines queued so far, so that the count of one below covers the press alone.
    g_windowMgr.TakePendingChatLines();
    Press(*icon, UIOpenMailBoxWnd::kIconButtonId);
    const std::vector<UIWindowMgr::PendingChatLine> lines = g_windowMgr.TakePendingChatLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, M(2992));
    EXPECT_EQ(lines[0].colour, 0x0000FFu);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kIconInboxWnd));
    // Another command id does nothing.
    Press(*icon, 178);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kIconInboxWnd));
}

TEST_F(ServiceIconWndsTest, TheRouletteIconAsksToOpenTheRouletteOnlyWhileItsBoardIsClosed) {
    auto* icon = Open<UIOpenRoulletteWnd>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->m_x, 800 - 187);
    EXPECT_EQ(icon->m_y, 71);
    icon->SetShow(1);  // the roulette icon option on
    Click(icon->m_x + 20, icon->m_y + 20);
    // The packet is the bare id 0x0A19, low byte first.
    EXPECT_EQ(m_server.SentPackets(), (std::vector<std::vector<uint8_t>>{{0x19, 0x0A}}));
    OpenPlainWindow(kIconRouletteBoardWnd);
    Press(*icon, UIOpenRoulletteWnd::kIconButtonId);
    // The one packet is still the one from the click, so the press with the board open added none.
    EXPECT_EQ(m_server.SentPackets().size(), 1u);
}

}  // namespace
