/*
 * Checks the small notice buttons that lead to other windows and the strip that announces an
 * obtained item. The notice tests make a window by id, click its single child button and look in
 * the window manager for what opened or closed. The strip tests feed it through three messages and
 * move a manual clock, so its closing time is tested to the millisecond without waiting. Both
 * groups run on an 800 x 600 screen, from which the expected positions follow, and call NextFrame
 * before checking which windows a click or a timeout left open.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/basic/UINotifyWnds.h"

namespace {

// The two states have different colours so that one pixel tells which bitmap a button drew.
constexpr uint32_t kNotifyOffColour = 0x00C000;
constexpr uint32_t kNotifyOnColour = 0xC00000;

class UINotifyWndsTest : public uitest::DialogTest {
protected:
    UINotifyWndsTest() {
        for (const char* base : {"lv_up", "quest"}) {
            WriteInterfaceBitmap(std::string("basic_interface/") + base + "_off.bmp", 43, 43, kNotifyOffColour);
            WriteInterfaceBitmap(std::string("basic_interface/") + base + "_on.bmp", 43, 43, kNotifyOnColour);
        }
    }
    // Runs before m_screen is destroyed, so the windows are removed while the screen still exists.
    ~UINotifyWndsTest() override { g_windowMgr.RemoveAllWindows(); }

    // Puts a 43 pixel notice in the lower right corner at 800 - 43 = 757 and 600 - 43 = 557.
    testkit::ScreenFixture m_screen{800, 600};
};

// One expected row: the notice's window id, its top left corner and the id of the window its
// button opens.
struct NoticeButtonCase {
    int32_t noticeId;
    int32_t x;
    int32_t y;
    int32_t opens;
};

// Each notice is a 43 x 43 button in its corner; a click opens the window
// it points to, on top, and making that window closes the notice. A click
// message with another id does nothing.
TEST_F(UINotifyWndsTest, NoticeButtonsOpenTheirWindowOnTopAndGoWhenItOpens) {
    const std::vector<NoticeButtonCase> cases = {
        {21, 757, 557, 11},
        {49, 0, 557, 37},
        {143, 757, 557, 321},
    };
    for (const NoticeButtonCase& c : cases) {
        SCOPED_TRACE(c.noticeId);
        UIWindow* notice = g_windowMgr.MakeWindow(c.noticeId);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(std::vector<int32_t>({notice->m_x, notice->m_y, notice->m_width, notice->m_height}),
                  std::vector<int32_t>({c.x, c.y, 43, 43}));
        // The button is the notice's one child and sits at (0, 0), so a click anywhere on the
        // notice's bitmap lands on it.
        ASSERT_EQ(notice->GetChildren().size(), 1u);
        const UIWindow* button = notice->GetChildren().front();
        EXPECT_EQ(std::vector<int32_t>({button->m_id, button->m_x, button->m_y}),
                  std::vector<int32_t>({177, 0, 0}));
        Draw(*notice->GetChildren().front());
        EXPECT_EQ(Pixel(*button, 20, 20) & 0xFFFFFF, kNotifyOffColour);

        notice->SendMsg(nullptr, kWndMsgCommand, 178);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(c.opens));
        // MakeWindow returns the existing window for an id that is already open, so getting the
        // same pointer back shows that message 178 did not close the notice.
        EXPECT_EQ(g_windowMgr.MakeWindow(c.noticeId), notice);

        ClickChild(*notice, 177);
        NextFrame();
        UIWindow* opened = g_windowMgr.GetWindow(c.opens);
        ASSERT_NE(opened, nullptr);
        // The back of the window list is the topmost window.
        EXPECT_EQ(g_windowMgr.GetWindowList().back(), opened);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(c.noticeId));
        // Clears the opened window so the next case starts with an empty screen; two of the cases
        // also share a corner.
        g_windowMgr.RemoveAllWindows();
    }
}

// The status window is already open here, so the notice has to restore that same window to its
// former height. The notice is made second because making window 11 would close it.
TEST_F(UINotifyWndsTest, TheLevelUpNoticeUnfoldsAFoldedStatusWindow) {
    UIWindow* status = g_windowMgr.MakeWindow(11);
    ASSERT_NE(status, nullptr);
    const int32_t unfolded = status->m_height;
    // Folds the window down to 17 pixels, which is why the full height is saved first.
    status->SendMsg(nullptr, kWndMsgCommand, 187);
    ASSERT_EQ(status->m_height, 17);
    UIWindow* notice = g_windowMgr.MakeWindow(21);
    ASSERT_NE(notice, nullptr);
    notice->SendMsg(nullptr, kWndMsgCommand, 177);
    EXPECT_EQ(status->m_height, unfolded);
}

// The obtain texts as formats ("%s got %d", " x%d"); every other text is
// "m<id>".
class UINotifyItemObtainWndTest : public UINotifyWndsTest {
protected:
    // An entry's id is its position in the file, each ended by "#", so the loop must write every
    // id in order without a gap. The table can be loaded only after the file is written.
    UINotifyItemObtainWndTest() {
        std::string table;
        for (int32_t id = 0; id < kMsgStringCount; ++id) {
            if (id == UINotifyItemObtainWnd::kMsgStrObtained) {
                table += "%s got %d#";
            } else if (id == UINotifyItemObtainWnd::kMsgStrCount) {
                table += " x%d#";
            } else {
                table += "m" + std::to_string(id) + "#";
            }
        }
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
    }

    testkit::ManualClock m_clock{10'000'000, 1'000'000};
    // Holds the address of m_clock and therefore has to be declared after it. The code page
    // service is carried over from the current services, so just the clock is replaced.
    testkit::ScopedServices m_clockServices{
        platform::Services{.clock = &m_clock, .codePage = platform::GetServices().codePage}};

    // Announces an item with the three messages the strip expects: identified flag, count with id
    // text, then the record itself. Calling it again while the strip is open reuses that strip.
    // The record is a local whose address is valid just during the last message, yet the tests
    // read strip->m_item after this returns, so the strip must keep its own copy.
    UINotifyItemObtainWnd* Obtain(int32_t count, const char* idText) {
        auto* strip = dynamic_cast<UINotifyItemObtainWnd*>(g_windowMgr.MakeWindow(UINotifyItemObtainWnd::kWindowId));
        if (strip == nullptr) return nullptr;
        ITEM_RECORD item;
        item.m_idText = idText;
        item.m_count = count;
        strip->SendMsg(nullptr, UINotifyItemObtainWnd::kMsgSetIdentified, 1);
        strip->SendMsg(nullptr, UINotifyItemObtainWnd::kMsgSetCount, 0, count, reinterpret_cast<intptr_t>(idText));
        strip->SendMsg(nullptr, UINotifyItemObtainWnd::kMsgSetItem, reinterpret_cast<intptr_t>(&item));
        return strip;
    }
};

// Text width w: w + 54 rounded up to a multiple of 28, never below 34.
TEST_F(UINotifyItemObtainWndTest, TheStripWidthGrowsInStepsOf28AndNeverFallsBelow34) {
    // Width 2 gives 2 + 54 = 56, already a multiple of 28, while 3 gives 57 and goes up to 84.
    // Negative widths reach the lower limit: -40 gives 14, which rounds to 28 and is raised to 34.
    const std::vector<std::vector<int32_t>> cases = {
        {0, 56}, {2, 56}, {3, 84}, {30, 84}, {31, 112}, {-40, 34}, {-54, 34}, {58, 112},
    };
    for (const std::vector<int32_t>& c : cases)
        EXPECT_EQ(UINotifyItemObtainWnd::StripWidthFor(c[0]), c[1]) << c[0];
}

TEST_F(UINotifyItemObtainWndTest, EachItemRefreshesTheStripWhichClosesFiveSecondsAfterTheLast) {
    UINotifyItemObtainWnd* strip = Obtain(3, "501");
    ASSERT_NE(strip, nullptr);
    // 220 + (800 - 640) / 2, 75.
    EXPECT_EQ(strip->m_x, 300);
    EXPECT_EQ(strip->m_y, 75);
    EXPECT_EQ(strip->m_itemIdText, "501");
    EXPECT_EQ(strip->m_identified, 1);
    EXPECT_EQ(strip->m_item.m_count, 3);
    // The start value of the manual clock's millisecond counter, so the strip has noted when the
    // item came.
    EXPECT_EQ(strip->m_updateTime, 1'000'000u);
    EXPECT_FALSE(strip->IsEnabled());

    // The second item comes 4 seconds after the first and restarts the five seconds. After the
    // next 4 seconds the first item is 8 seconds old but the second just 4, so the strip must
    // still be open.
    m_clock.AdvanceMilliseconds(4'000);
    EXPECT_EQ(Obtain(7, "502"), strip);
    EXPECT_EQ(strip->m_itemIdText, "502");
    EXPECT_EQ(strip->m_item.m_count, 7);
    m_clock.AdvanceMilliseconds(4'000);
    strip->OnProcess();
    NextFrame();
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UINotifyItemObtainWnd::kWindowId));
    // Exactly 5 seconds after the last item it still stands.
    m_clock.AdvanceMilliseconds(1'000);
    strip->OnProcess();
    NextFrame();
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UINotifyItemObtainWnd::kWindowId));
    // One millisecond past five seconds closes it: the limit has to be exceeded, not merely
    // reached.
    m_clock.AdvanceMilliseconds(1);
    strip->OnProcess();
    NextFrame();
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UINotifyItemObtainWnd::kWindowId));
}

// The notice text sizes the strip; the strip draws the item's name with the
// count text after it at (41, 10).
TEST_F(UINotifyItemObtainWndTest, TheNoticeTextSizesTheStripAndTheCountFollowsTheName) {
    UINotifyItemObtainWnd* strip = Obtain(3, "501");
    ASSERT_NE(strip, nullptr);
    ITEM_RECORD shown;
    shown.m_idText = "501";
    // Obtain marks the item as identified, so the comparison record needs the same flag for its
    // display name to match.
    shown.m_identified = 1;
    EXPECT_EQ(strip->m_noticeText, shown.GetDisplayName() + " got 3");
    // Measured with the strip itself, so the expected width follows the font in use instead of a
    // fixed number.
    const int32_t textWidth = strip->GetTextWidth(strip->m_noticeText.c_str(), 0, 0, 12, 0, 0);
    EXPECT_EQ(strip->m_width, UINotifyItemObtainWnd::StripWidthFor(textWidth));
    EXPECT_EQ(strip->m_height, 32);
    // Empties the log so that the texts checked below come from this Draw alone.
    TakeTextDraws();
    Draw(*strip);
    bool countDrawn = false;
    for (const std::string& draw : TakeTextDraws()) {
        // The first test asks for a draw that begins with the count text, the second for y = 10.
        // The x position is left out because it depends on the width of the name before it.
        if (draw.rfind(" x3@", 0) == 0 && draw.find(",10#") != std::string::npos) countDrawn = true;
    }
    EXPECT_TRUE(countDrawn);
}

// The strip is not enabled: a click where it lies reaches the window below.
TEST_F(UINotifyItemObtainWndTest, ClicksPassThroughTheStrip) {
    UIWindow* below = g_windowMgr.MakeWindow(21);
    ASSERT_NE(below, nullptr);
    // The notice now covers x 310 to 352 and y 80 to 122. The strip starts at (300, 75), is 32
    // high and at least 34 wide, so the click at (320, 90) lies inside both.
    below->Move(310, 80);
    UINotifyItemObtainWnd* strip = Obtain(1, "501");
    ASSERT_NE(strip, nullptr);
    // Without the strip on top the click would reach the notice anyway and prove nothing.
    ASSERT_EQ(g_windowMgr.GetWindowList().back(), strip);
    Click(320, 90);
    NextFrame();
    // Window 11 is what notice 21 opens, so its presence shows that the click arrived at the
    // notice's button.
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(11));
}

}  // namespace
