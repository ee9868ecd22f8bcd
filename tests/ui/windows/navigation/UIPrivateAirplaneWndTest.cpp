/*
 * Checks the private airplane window: its two static helpers for map names and notice lines, the
 * notice it opens with, and the packet it sends for a ticket. The window tests first put a target
 * in the navigation manager and select it, because MakeAndCheck works from that shared selection.
 * Messages sent to the window then change its notice or ask the server for the flight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/UIWindowMgr.h"
#include "ui/windows/navigation/NaviWindowTestSupport.h"
#include "ui/windows/navigation/UIPrivateAirplaneWnd.h"

namespace {

class UIPrivateAirplaneWndTest : public navitest::NaviWindowTest {};

// A name without the world suffix just gains the new one, and a doubled suffix goes completely,
// leaving a single ".gat".
TEST_F(UIPrivateAirplaneWndTest, WorldNamesBecomeGatNames) {
    EXPECT_EQ(UIPrivateAirplaneWnd::GatName("grove.rsw"), "grove.gat");
    EXPECT_EQ(UIPrivateAirplaneWnd::GatName("grove"), "grove.gat");
    EXPECT_EQ(UIPrivateAirplaneWnd::GatName("a.rsw.rsw"), "a.gat");
}

// 78 + 12 i + (32 - 12 lines) / 2, the offset truncated toward zero.
TEST_F(UIPrivateAirplaneWndTest, NoticeLinesAreCentredOnTheIcon) {
    EXPECT_EQ(UIPrivateAirplaneWnd::NoticeLineY(0, 1), 88);
    EXPECT_EQ(UIPrivateAirplaneWnd::NoticeLineY(0, 2), 82);
    EXPECT_EQ(UIPrivateAirplaneWnd::NoticeLineY(1, 2), 94);
    // Three lines take 36 pixels, more than the 32 of the icon, so the offset is -4 / 2 = -2 and
    // the first line starts at 76, above the icon's top at 78.
    EXPECT_EQ(UIPrivateAirplaneWnd::NoticeLineY(0, 3), 76);
    EXPECT_EQ(UIPrivateAirplaneWnd::NoticeLineY(1, 3), 88);
    EXPECT_EQ(UIPrivateAirplaneWnd::NoticeLineY(2, 3), 100);
}

// Without airplane rules neither map qualifies: the later check's notice
// stays; the window is centred and its notice drawn beside the icon.
TEST_F(UIPrivateAirplaneWndTest, TheLastFailedCheckIsTheNotice) {
    m_navi.m_targetList = {NAVI_TARGET{kNaviTargetNpc, nullptr, m_merchant, -1, -1, ""}};
    ASSERT_TRUE(m_navi.SelectTargetListEntry(0));
    UIPrivateAirplaneWnd* window = UIPrivateAirplaneWnd::MakeAndCheck();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 208);
    EXPECT_EQ(window->m_height, 110);
    EXPECT_EQ(window->m_x, (800 - 208) / 2);
    EXPECT_EQ(window->m_y, (600 - 110) / 2);
    EXPECT_EQ(window->m_notice, "m3332");
    // One line of notice, so its y is NoticeLineY(0, 1) = 88.
    EXPECT_TRUE(Has(DrawnTexts(*window), At("m3332", 26, 88, "3512B5")));

    // The text travels as a pointer inside the integer argument, so it has to stay alive for the
    // call.
    window->SendMsg(nullptr, UIPrivateAirplaneWnd::kMsgNotice, reinterpret_cast<intptr_t>(""));
    EXPECT_TRUE(window->m_notice.empty());
    EXPECT_FALSE(HasText(DrawnTexts(*window), "m3332"));
}

TEST_F(UIPrivateAirplaneWndTest, ATicketAsksForTheFlightToTheTargetMap) {
    m_navi.m_targetList = {NAVI_TARGET{kNaviTargetMap, m_grove, nullptr, -1, -1, ""}};
    ASSERT_TRUE(m_navi.SelectTargetListEntry(0));
    UIPrivateAirplaneWnd* window = UIPrivateAirplaneWnd::MakeAndCheck();
    window->SendMsg(nullptr, kWndMsgCommand, UIPrivateAirplaneWnd::kTicketId, 12345);
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    const std::vector<uint8_t>& packet = m_server.SentPackets()[0];
    // 2 bytes of packet id, 16 of map name and 4 of ticket id make 22. Both numbers are sent low
    // byte first.
    ASSERT_EQ(packet.size(), 22u);
    EXPECT_EQ(packet[0] | packet[1] << 8, 0x0A49);
    // Building the string from a bare pointer stops at the first zero byte, so this also needs the
    // name to be terminated inside its field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(packet.data() + 2)), "grove.gat");
    EXPECT_EQ(packet[18] | packet[19] << 8 | packet[20] << 16 | packet[21] << 24, 12345);
}

}  // namespace
