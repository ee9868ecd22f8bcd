/*
 * Drives the attendance window against a real reward script on disk: a state number sent as a
 * message sets the attended days and whether today can still be claimed, and the tests then check
 * hit areas, clicks, queued draws, texts and banners. The fixture loads the script into the
 * attendance manager before a window opens and removes the windows before the manager goes. Slot
 * numbers count from zero, so the number of attended days is also the slot of the next day to
 * claim. Clicks are judged by the bytes that reach the fake server.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "3dlib/CRenderer.h"
#include "3dlib/RenderPrim.h"
#include "data/CCheckAttendanceMgr.h"
#include "support/DiskFiles.h"
#include "support/ImageWriter.h"
#include "support/InterfaceBitmaps.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/windows/feature2/UICheckAttendanceWnd.h"
#include "ui/windows/feature2/UICheckAttendanceWnd_Banner.h"

namespace {

// Five reward days in December 2026.
class UICheckAttendanceWndTest : public basicwindowtest::BasicWindowTest {
protected:
    // The script must be on disk before CreateInstance, whose result shows that it loaded. The
    // loop rewards days 1 to 5 with the items '501' to '505'. EXPECT is used because the ASSERT
    // macros return from the function and cannot stand in a constructor.
    UICheckAttendanceWndTest() {
        testkit::WriteDiskFile(m_client.File("System/CheckAttendance.lub"),
                               "function main()\n"
                               "  InsertCheckAttendanceConfig(20261201, 20261231)\n"
                               "  for day = 1, 5 do InsertCheckAttendanceReward(day, '50' .. day, day) end\n"
                               "  return true, 'good'\n"
                               "end\n");
        EXPECT_TRUE(CCheckAttendanceMgr::CreateInstance());
    }
    // Teardown runs against the order of setup, so no window outlives the manager.
    ~UICheckAttendanceWndTest() override {
        g_windowMgr.RemoveAllWindows();
        CCheckAttendanceMgr::DestroyInstance();
    }

    // Opens the window as the server's open-window packet does.
    static UICheckAttendanceWnd* OpenWith(int32_t state) {
        auto* window = Open<UICheckAttendanceWnd>();
        if (window != nullptr) window->SendMsg(nullptr, UICheckAttendanceWnd::kMsgState, state);
        return window;
    }
    // A left click on a point of the window, pressed and released.
    static void ClickAt(UICheckAttendanceWnd& window, int32_t x, int32_t y) {
        window.OnLBtnDown(x, y);
        window.OnLBtnUp(x, y);
    }
};

// A point in window coordinates and the slot expected there, -1 for none.
struct SlotCase {
    int32_t x;
    int32_t y;
    int32_t slot;
};

class UICheckAttendanceHitTest : public UICheckAttendanceWndTest, public testing::WithParamInterface<SlotCase> {};

// Slots are 58 x 60 wide hit areas every 62 x 64 pixels from (26, 95).
TEST_P(UICheckAttendanceHitTest, PointsHitSlotsAndTheGapsHitNothing) {
    const SlotCase& c = GetParam();
    UICheckAttendanceWnd* window = OpenWith(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->HitSlot(c.x, c.y), c.slot);
}

// Both edges of a slot count as hits: 26 + 58 = 84 is still slot 0, 85 is in the gap, and 88 = 26
// + 62 begins slot 1. A row has five slots, so one step down, at y 95 + 64 = 159, is slot 5. The
// last corner is x 26 + 4 * 62 + 58 = 332 and y 95 + 3 * 64 + 60 = 347, slot 3 * 5 + 4 = 19.
INSTANTIATE_TEST_SUITE_P(Points, UICheckAttendanceHitTest,
                         testing::Values(SlotCase{26, 95, 0}, SlotCase{84, 155, 0}, SlotCase{85, 95, -1},
                                         SlotCase{26, 156, -1}, SlotCase{88, 95, 1}, SlotCase{26, 159, 5},
                                         SlotCase{332, 347, 19}, SlotCase{25, 95, -1}, SlotCase{26, 94, -1},
                                         SlotCase{333, 95, -1}, SlotCase{26, 348, -1}));

struct StateCase {
    int32_t value;
    int32_t attended;
    uint8_t open;
};

class UICheckAttendanceStateTest : public UICheckAttendanceWndTest, public testing::WithParamInterface<StateCase> {};

TEST_P(UICheckAttendanceStateTest, TheStateValueGivesTheAttendedDaysAndWhetherTodayIsOpen) {
    const StateCase& c = GetParam();
    UICheckAttendanceWnd* window = OpenWith(c.value);
    EXPECT_EQ(window->m_attendedDays, c.attended);
    EXPECT_EQ(window->m_todayOpen, c.open);
}

// The value is ten times the attended days plus a last digit that is 1 once today is claimed: 31
// is three days with today done. At 50 all five rewards are used up, so today is closed although
// the last digit is 0.
INSTANTIATE_TEST_SUITE_P(Values, UICheckAttendanceStateTest,
                         testing::Values(StateCase{0, 0, 1}, StateCase{30, 3, 1}, StateCase{31, 3, 0},
                                         StateCase{40, 4, 1}, StateCase{50, 5, 0}, StateCase{51, 5, 0}));

TEST_F(UICheckAttendanceWndTest, OnlyAClickOnTodaysOpenSlotAsksTheServer) {
    // 20 means two days attended and today open, which makes slot 2 the only one that may send a
    // request.
    UICheckAttendanceWnd* window = OpenWith(20);
    EXPECT_EQ(window->m_rewardDays, 5);
    ClickAt(*window, 26 + 62, 95);   // slot 1: another day
    ClickAt(*window, 26 + 60, 95);   // the gap after slot 0
    EXPECT_TRUE(m_server.SentPackets().empty());
    EXPECT_NE(window->m_slotLook, UICheckAttendanceWnd::kSlotLookPressed);

    ClickAt(*window, 26 + 124 + 10, 95 + 10);  // slot 2: today
    EXPECT_EQ(window->m_slotLook, UICheckAttendanceWnd::kSlotLookPressed);
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    // The request is the two-byte packet id alone, 0x0AEF with the low byte first.
    EXPECT_EQ(m_server.SentPackets()[0], (std::vector<uint8_t>{0xEF, 0x0A}));

    // The server's confirmation stamps the day: a click changes the look only.
    window->SendMsg(nullptr, UICheckAttendanceWnd::kMsgState, 31);
    // Clearing the look lets the next check prove that the second click set it again. With 31,
    // slot 3 at x 26 + 3 * 62 is the next day but closed, so the packet count stays at one.
    window->m_slotLook = 0;
    ClickAt(*window, 26 + 186, 95);
    EXPECT_EQ(window->m_slotLook, UICheckAttendanceWnd::kSlotLookPressed);
    EXPECT_EQ(m_server.SentPackets().size(), 1u);
}

// However many days the server claims, the stamps stay on the grid's twenty
// slots (and the draw does not run through millions of them).
TEST_F(UICheckAttendanceWndTest, AHugeDayCountStampsOnlyTheGridsSlots) {
    const std::vector<uint8_t> stamp = testkit::WriteTga(58, 60, std::vector<uint32_t>(58 * 60, 0xFF808080), 32, false);
    for (const char* name : {"check_attendance/bt_slot_off.tga", "check_attendance/bt_slot_complete.tga"})
        WriteDataFile(testkit::InterfaceBitmapDataPath(name), std::string(stamp.begin(), stamp.end()));
    // The value still fits a signed 32-bit integer and divides to 200,000,000 days with today
    // done.
    UICheckAttendanceWnd* window = OpenWith(2'000'000'001);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_attendedDays, 200'000'000);
    // The lists are emptied first so that the sum below counts this one draw, whichever list the
    // stamps land in.
    g_renderer->ClearRenderLists();
    window->DrawTextures();
    size_t stamps = 0;
    for (int32_t list = 0; list < RL_COUNT; ++list) stamps += g_renderer->GetListSize(RenderListId(list));
    EXPECT_EQ(stamps, 20u);
}

TEST_F(UICheckAttendanceWndTest, TheConfirmButtonClosesTheWindow) {
    UICheckAttendanceWnd* window = OpenWith(0);
    Press(*window, UICheckAttendanceWnd::kConfirmButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(UICheckAttendanceWnd::kWindowId), nullptr);
}

TEST_F(UICheckAttendanceWndTest, TheDrawingShowsTheDaysAndTheStatusAndNoDaysLeftAfterTheEnd) {
    UICheckAttendanceWnd* window = OpenWith(20);
    // Set by hand so that the expected texts rest on a known count; at zero, m3470 replaces the
    // number.
    window->m_daysLeft = 0;
    std::vector<std::string> draws = DrawnTexts(*window);
    // Day i's label centred in 58 pixels under its slot.
    EXPECT_TRUE(Has(draws, At("m3467", 26 + (58 - 30) / 2, 140, "A44F3B")));
    // A character counts as 6 pixels wide, so the five of "m3467" take 30 and the fifth label
    // starts at 248 + 26 + 14 = 288.
    EXPECT_TRUE(Has(draws, At("m3467", 62 * 4 + 26 + (58 - 30) / 2, 140, "A44F3B")));
    // One status line: top (77 - 15) / 2 + 95.
    EXPECT_TRUE(Has(draws, At("m3468", 343 + (112 - 30) / 2, 126, "613CA5")));
    EXPECT_TRUE(HasText(draws, "m3470"));
    EXPECT_FALSE(HasText(draws, "0"));

    window->m_daysLeft = 7;
    // 21 keeps two days but closes today, which turns the status line from m3468 to m3469. The
    // days left set above must survive this message.
    window->SendMsg(nullptr, UICheckAttendanceWnd::kMsgState, 21);
    draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At("7", 368 + (54 - 6) / 2, 309, "FFFFFF")));
    EXPECT_TRUE(Has(draws, At("m3469", 343 + (112 - 30) / 2, 126, "613CA5")));
}

TEST_F(UICheckAttendanceWndTest, DaysLeftAreNoneAfterTheEventAndSomeBeforeItsEnd) {
    // 1'700'000'000 s is in November 2023.
    EXPECT_EQ(UICheckAttendanceWnd::CountDaysLeft(20230101, 1'700'000'000), 0);
    // A day later it is past 14 November in every time zone, so the result does not hang on the
    // machine's local time.
    EXPECT_EQ(UICheckAttendanceWnd::CountDaysLeft(20231114, 1'700'000'000 + 86'400), 0);
    const int32_t left = UICheckAttendanceWnd::CountDaysLeft(20231201, 1'700'000'000);
    // About sixteen days remain; the range leaves room for the time zone and for rounding.
    EXPECT_GE(left, 15);
    EXPECT_LE(left, 17);
}

TEST_F(UICheckAttendanceWndTest, BannersMoveTheGridAndTwoOrMoreRotate) {
    // Opened without a state, because the banner is added before the state message whose layout is
    // checked next. The grid then starts at y 95 + 42 = 137, and the old first row hits nothing.
    UICheckAttendanceWnd* window = Open<UICheckAttendanceWnd>();
    window->AddBanner("ad.bmp", "", 999, 0);
    window->SendMsg(nullptr, UICheckAttendanceWnd::kMsgState, 0);
    EXPECT_EQ(window->m_height, 413 + 42);
    EXPECT_EQ(window->m_confirmButton->m_y, 418);
    EXPECT_EQ(window->HitSlot(26, 95 + 42), 0);
    EXPECT_EQ(window->HitSlot(26, 95), -1);
    // With one banner there are no indicators and no rotation.
    EXPECT_TRUE(window->m_bannerStrip->m_indicators.empty());

    window->m_bannerStrip->AddBanner("ad2.bmp", "", 999, 0);
    // Adding straight to the strip needs this explicit call before the indicators are there to
    // check.
    window->m_bannerStrip->BuildIndicators();
    ASSERT_EQ(window->m_bannerStrip->m_indicators.size(), 2u);
    UICheckAttendanceWnd_Banner& strip = *window->m_bannerStrip;
    // With two banners the first indicator lies at 441 - 24 - 12 = 405.
    EXPECT_EQ(strip.m_indicators[0]->m_x, 441 + 12 * (0 - 2) - 12);
    // The command id is a single constant, so the sender pointer is what tells which banner was
    // chosen.
    strip.SendMsg(strip.m_indicators[1], kWndMsgCommand, UICheckAttendanceWnd_Banner::kIndicatorId);
    EXPECT_EQ(strip.m_current, 1);
    EXPECT_EQ(strip.m_indicators[1]->m_state, 1);
    EXPECT_EQ(strip.m_indicators[0]->m_state, 0);
}

}  // namespace
