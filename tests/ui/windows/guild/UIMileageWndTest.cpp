/*
 * Checks a small badge that shows mileage points and a countdown from one hour. ShowState feeds it
 * as a packet would, and OnProcess moves the countdown by the test clock. The values also live in
 * GetMileageState, outside the window, which lets RestoreAfterMapChange build the badge again
 * after all windows are gone. That state is global, so the fixture resets it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "app/CClientState.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/guild/UIMileageWnd.h"

namespace mileagewndtest {

using Bytes = std::vector<uint8_t>;

constexpr int32_t kCashCallWnd = 190;

class UIMileageWndTest : public itemwndtest::ItemWindowTest {
protected:
    UIMileageWndTest() {
        GetMileageState() = MileageState();
        // The option is global and one test turns it off, so it is set again for each test.
        // Without it an active badge stays hidden.
        GetClientState().m_gameWindowFlags.mileageShown = 1;
        WriteInterfaceBitmap("basic_interface/mileage_bg1.bmp", 120, 46, 0x305890);
    }
    ~UIMileageWndTest() override { GetMileageState() = MileageState(); }

    // Looks the badge up anew at each call, so the result is null once the windows have been
    // removed.
    static UIMileageWnd* Badge() {
        return dynamic_cast<UIMileageWnd*>(g_windowMgr.GetWindow(UIMileageWnd::kWindowId));
    }
    // The state as the mileage packet brings it.
    static UIMileageWnd* Show(bool active, int32_t points, int32_t elapsed, int32_t variant = 1) {
        UIMileageWnd::ShowState(active, points, elapsed, variant);
        return Badge();
    }
    // Moves the clock first, because OnProcess works from the time gone by. The badge must exist;
    // the pointer is not checked here.
    void Tick(double milliseconds) {
        m_clock.AdvanceMilliseconds(milliseconds);
        Badge()->OnProcess();
    }
};

TEST_F(UIMileageWndTest, TheBadgeTakesItsPicturesSizeAndStandsLeftOfTheCashButton) {
    UIMileageWnd* badge = Show(true, 10, 0);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->m_width, 120);
    EXPECT_EQ(badge->m_height, 46);
    // The badge's width is part of the offset: 800 - 460 = 340.
    EXPECT_EQ(badge->m_x, 800 - (120 + 340));
    EXPECT_EQ(badge->m_y, 12);
    g_windowMgr.RemoveAllWindows();

    // A plain window registered under the cash button's id is enough to change the placing. The
    // badge then stands at x 508 and one pixel higher.
    auto* cash = new UIWindow();
    g_windowMgr.AddWindow(cash);
    g_windowMgr.RegisterWindow(kCashCallWnd, cash);
    badge = Show(true, 10, 0);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->m_x, 800 - 292);
    EXPECT_EQ(badge->m_y, 11);
}

TEST_F(UIMileageWndTest, WithoutItsPictureTheBadgeHasItsFallbackSize) {
    // Overwrites the good picture of the fixture, and must do so before the badge is made.
    WriteDataFile(testkit::InterfaceBitmapDataPath("basic_interface/mileage_bg1.bmp"), "not a bitmap");
    UIMileageWnd* badge = Show(true, 10, 0);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->m_width, 150);
    EXPECT_EQ(badge->m_height, 70);
    // The fallback has its own offset, giving 320; the sum used with a picture would give 800 -
    // (150 + 340) = 310.
    EXPECT_EQ(badge->m_x, 800 - 480);
    EXPECT_EQ(badge->m_y, 12);
}

TEST_F(UIMileageWndTest, TheTimeShowsTheMinutesAndSecondsLeftWhileThePointsAreBelow300) {
    // The time left is 3600 less the elapsed seconds: 125 seconds give 02 : 05. An elapsed time of
    // 4000 would give -400 and is held at zero. From 300 points on, dashes replace the time.
    const struct {
        int32_t points;
        int32_t elapsed;
        const char* time;
    } cases[] = {
        {299, 3600 - 125, "02 : 05"},
        {0, 0, "60 : 00"},
        {10, 4000, "00 : 00"},
        {300, 0, "-- : --"},
        {1000, 3000, "-- : --"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        UIMileageWnd* badge = Show(true, c.points, c.elapsed);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->TimeText(), c.time);
        EXPECT_GE(badge->m_remaining, 0);
    }
}

// The test rasterizer draws 6 pixels a character: "02 : 05" is 42 wide and
// centred in 120, "299" is 18 wide and ends 9 pixels from the right edge.
TEST_F(UIMileageWndTest, TheTimeIsCentredAndThePointsRightAligned) {
    UIMileageWnd* badge = Show(true, 299, 3600 - 125);
    ASSERT_NE(badge, nullptr);
    TakeTextDraws();
    Draw(*badge);
    const std::vector<std::string> draws = TakeTextDraws();
    // The time starts at (120 - 42) / 2 = 39 and the points at 120 - 9 - 18 = 93.
    EXPECT_NE(std::find(draws.begin(), draws.end(), "02 : 05@39,15#FFFFFF"), draws.end());
    EXPECT_NE(std::find(draws.begin(), draws.end(), "299@93,30#FFFFFF"), draws.end());
}

TEST_F(UIMileageWndTest, TheCountdownTakesWholeSecondsAndCarriesTheRest) {
    UIMileageWnd* badge = Show(true, 100, 0);
    ASSERT_NE(badge, nullptr);
    Tick(999);
    EXPECT_EQ(badge->m_remaining, 3600);
    // 999 + 1501 make 2500 ms, so two seconds are taken and 500 ms kept. Were the first 999
    // dropped, just one second would go.
    Tick(1501);  // 2.5 s after the state
    EXPECT_EQ(badge->m_remaining, 3598);
    // The kept state is counted along with the badge, so a badge built from it later goes on from
    // the right second.
    EXPECT_EQ(GetMileageState().elapsedSeconds, 2);
    Tick(499);
    EXPECT_EQ(badge->m_remaining, 3598);
    Tick(1);  // the 500 ms kept make a full second now
    EXPECT_EQ(badge->m_remaining, 3597);
    EXPECT_EQ(GetMileageState().elapsedSeconds, 3);
}

TEST_F(UIMileageWndTest, TheCountdownStopsAtZeroAndAt300Points) {
    // One second is left, and the five-second step must stop at zero rather than go below it.
    UIMileageWnd* badge = Show(true, 299, 3599);
    ASSERT_NE(badge, nullptr);
    Tick(5000);
    EXPECT_EQ(badge->m_remaining, 0);
    Tick(5000);
    EXPECT_EQ(badge->m_remaining, 0);

    badge = Show(true, 300, 100);
    Tick(5000);
    // 3600 - 100 = 3500 stays as it was, because the countdown does not run at 300 points.
    EXPECT_EQ(badge->m_remaining, 3500);
}

TEST_F(UIMileageWndTest, AnInactiveStateHidesTheBadgeAndKeepsItsValues) {
    UIMileageWnd* badge = Show(true, 120, 600, 2);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->m_isShown, 1);
    // The points, time and variant sent with an inactive state are ignored; the badge is just
    // hidden and the state marked inactive.
    Show(false, 5, 0, 1);
    EXPECT_EQ(badge->m_isShown, 0);
    EXPECT_EQ(badge->m_points, 120);
    EXPECT_EQ(badge->m_variant, 2);
    EXPECT_EQ(badge->m_remaining, 3000);
    EXPECT_FALSE(GetMileageState().active);
}

TEST_F(UIMileageWndTest, TheVisibilityOptionHidesAnActiveBadge) {
    GetClientState().m_gameWindowFlags.mileageShown = 0;
    UIMileageWnd* badge = Show(true, 120, 600);
    // The badge is still created when the option is off; it is merely not shown.
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->m_isShown, 0);
}

TEST_F(UIMileageWndTest, AClickAsksForTheServiceKind) {
    UIMileageWnd* badge = Show(true, 120, 600);
    ASSERT_NE(badge, nullptr);
    Click(badge->m_x + 100, badge->m_y + 40);
    // The packet id comes low byte first, then a 24-byte text field. The name takes 10 bytes and
    // resize fills the other 14 with zeros.
    Bytes expected = {0x16, 0x0A, 'S', 'I', 'L', 'V', 'E', 'R', 'R', 'O', 'O', 'M'};
    expected.resize(26, 0);
    EXPECT_EQ(PacketsWithId(0x0A16), std::vector<Bytes>{expected});
    EXPECT_EQ(badge->m_x, 800 - 460) << "the badge cannot be dragged";
}

TEST_F(UIMileageWndTest, AfterAMapChangeTheBadgeComesBackFromTheKeptState) {
    Show(true, 150, 1000, 2);
    m_clock.AdvanceMilliseconds(3000);
    Badge()->OnProcess();
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ(Badge(), nullptr);

    UIMileageWnd::RestoreAfterMapChange();
    UIMileageWnd* badge = Badge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->m_points, 150);
    EXPECT_EQ(badge->m_variant, 2);
    // 1000 seconds had passed at the start and three more were counted before the windows went,
    // which leaves 2597.
    EXPECT_EQ(badge->m_remaining, 3600 - 1003);

    g_windowMgr.RemoveAllWindows();
    // With the state inactive there is nothing to bring back, so no window may be made at all.
    GetMileageState().active = false;
    UIMileageWnd::RestoreAfterMapChange();
    EXPECT_EQ(Badge(), nullptr);
}

}  // namespace mileagewndtest
