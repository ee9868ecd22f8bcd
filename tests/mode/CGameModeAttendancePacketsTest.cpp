#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QuestPacketHarness.h"
#include "app/CClientState.h"
#include "data/CCheckAttendanceMgr.h"
#include "data/CTipBoxMgr.h"
#include "mode/CGameMode.h"
#include "support/DiskFiles.h"
#include "support/InterfaceBitmaps.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UITipboxWnd.h"
#include "ui/windows/feature2/UICheckAttendanceWnd.h"

namespace attendancepacketstest {

using questpackettest::Bytes;
using questpackettest::Pkt;

constexpr int32_t kAttendanceWnd = 328;

Bytes OpenByKind(uint8_t kind, int32_t value) {
    return Pkt(0x0AE2).U8(kind).U32(static_cast<uint32_t>(value)).Bytes();
}
Bytes AttendanceAnswer(uint32_t kind, uint32_t days) { return Pkt(0x0AF0).U32(kind).U32(days).Bytes(); }

// A five-day attendance event over the quest packets' game mode.
class AttendancePacketsTest : public questpackettest::QuestPacketFixture {
protected:
    AttendancePacketsTest() {
        testkit::WriteDiskFile(m_client.File("System/CheckAttendance.lub"),
                               "function main()\n"
                               "  InsertCheckAttendanceConfig(20260101, 20271231)\n"
                               "  for day = 1, 5 do InsertCheckAttendanceReward(day, '50' .. day, 1) end\n"
                               "  return true, 'good'\n"
                               "end\n");
        EXPECT_TRUE(CCheckAttendanceMgr::CreateInstance());
        // The confirm button's pictures: a missing one would be reported.
        for (const char* name : {"check_attendance/bt_ok_normal.bmp", "check_attendance/bt_ok_press.bmp"})
            testkit::WriteDiskFile(m_client.File("data/" + testkit::InterfaceBitmapDataPath(name)),
                                   testkit::SolidBmpFile(148, 26, 0xFF8090A0));
        GetClientState().m_aid = 2000001;
    }
    ~AttendancePacketsTest() override {
        g_windowMgr.RemoveAllWindows();
        CCheckAttendanceMgr::DestroyInstance();
        GetClientState().m_aid = 0;
        CTipBoxMgr::DestroyInstance();
    }

    void Deliver(const Bytes& stream) {
        m_server.Peer().Deliver(stream);
        m_mode.DispatchPackets();
    }

    static UICheckAttendanceWnd* AttendanceWindow() {
        return dynamic_cast<UICheckAttendanceWnd*>(g_windowMgr.GetWindow(kAttendanceWnd));
    }
};

// The server opens the attendance window on day 3 (two days attended, today
// open); a click on today's slot asks for the day; the answer stamps it. A
// refused request closes the window with a red line.
TEST_F(AttendancePacketsTest, TheAttendanceWindowOpensTakesTheDayAndClosesWhenRefused) {
    Deliver(OpenByKind(7, 20));
    UICheckAttendanceWnd* window = AttendanceWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_rewardDays, 5);
    EXPECT_EQ(window->m_attendedDays, 2);
    EXPECT_EQ(window->m_todayOpen, 1);

    // Slot 2 (today) spans (150, 95) to (208, 155) of the window.
    window->OnLBtnDown(160, 105);
    window->OnLBtnUp(160, 105);
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    EXPECT_EQ(m_server.SentPackets()[0], (Bytes{0xEF, 0x0A}));

    Deliver(AttendanceAnswer(0, 3));
    EXPECT_EQ(window->m_attendedDays, 3);
    EXPECT_EQ(window->m_todayOpen, 0);
    EXPECT_TRUE(m_lines.empty());

    // A second open request finds the window open and only sets its state.
    Deliver(OpenByKind(7, 30));
    EXPECT_EQ(AttendanceWindow(), window);

    Deliver(AttendanceAnswer(1, 0));
    EXPECT_EQ(m_lines, std::vector<std::string>{"M3472|ff|0"});
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kAttendanceWnd));
}

TEST_F(AttendancePacketsTest, AnAnswerWithoutTheWindowOrOfAnotherKindChangesNothing) {
    Deliver(AttendanceAnswer(0, 3));
    EXPECT_EQ(AttendanceWindow(), nullptr);
    Deliver(OpenByKind(7, 10));
    ASSERT_NE(AttendanceWindow(), nullptr);
    Deliver(AttendanceAnswer(2, 4));
    EXPECT_EQ(AttendanceWindow()->m_attendedDays, 1);
    EXPECT_EQ(AttendanceWindow()->m_todayOpen, 1);
    EXPECT_TRUE(m_lines.empty());
}

// The other kinds of the open request, each on recording windows.
TEST_F(AttendancePacketsTest, EachKindOpensItsWindowWithTheValue) {
    struct Case {
        uint8_t kind;
        int32_t value;
        std::vector<std::string> windowLog;
    };
    Record(321);
    Record(328);
    Record(UITipboxWnd::kWindowId);
    const Case cases[] = {
        {6, 77, {"321:23:77:0:0:0"}},
        {7, 41, {"328:34:41:0:0:0"}},
        {4, 9, {}},
        {8, 9, {}},
        {255, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        m_windowLog.clear();
        Deliver(OpenByKind(c.kind, c.value));
        EXPECT_EQ(m_windowLog, c.windowLog);
    }
    // Kind 5: the tip box makes tip 12 of the tip store current and shows it.
    testkit::WriteDiskFile(m_client.File("System/tipbox.lua"),
                           "function main() AddTip(7, 'seven', 1, '') AddTip(12, 'twelve', 1, '') "
                           "return true, 'good' end\n");
    ASSERT_TRUE(CTipBoxMgr::CreateInstance());
    ASSERT_TRUE(CTipBoxMgr::GetInstance()->LoadScript());
    m_windowLog.clear();
    Deliver(OpenByKind(5, 12));
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"315:6:528:0:0:0"});
    EXPECT_EQ(CTipBoxMgr::GetInstance()->GetCurrentTip().title, "twelve");
    EXPECT_TRUE(m_server.SentPackets().empty());
}

// Kind 0 asks the server for the bank with the player's account id, unless
// the old bank window is open.
TEST_F(AttendancePacketsTest, KindZeroAsksForTheBankUnlessItsWindowIsOpen) {
    Deliver(OpenByKind(0, 5));
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    EXPECT_EQ(m_server.SentPackets()[0], (Bytes{0xAB, 0x09, 0x81, 0x84, 0x1E, 0x00}));
    Record(251);
    Deliver(OpenByKind(0, 5));
    EXPECT_EQ(m_server.SentPackets().size(), 1u);
}

TEST_F(AttendancePacketsTest, DamagedOpenAndAttendancePacketsAreDropped) {
    Record(328);
    const struct {
        const char* name;
        Bytes packet;
        int32_t length;
    } cases[] = {
        {"open by kind", OpenByKind(7, 20), 6},
        {"attendance answer", AttendanceAnswer(0, 3), 9},
        {"attendance refusal", AttendanceAnswer(1, 0), 2},
    };
    int32_t dropped = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Handle(c.packet, c.length);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), ++dropped);
    }
    EXPECT_TRUE(m_windowLog.empty());
    EXPECT_TRUE(m_lines.empty());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(328));
}

}  // namespace attendancepacketstest
