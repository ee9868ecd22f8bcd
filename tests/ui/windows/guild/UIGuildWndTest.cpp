/*
 * Checks what the guild tabs have in common: the tab strip, the rights that gate it, the saved
 * placement and the drawn frame. Window id 59 stands for whichever tab the placement record names;
 * the tabs themselves are windows 60 to 66, which is 60 plus the tab index. Opening reads the
 * record and closing writes place and tab back to it. Tests of inherited behaviour use a small
 * probe tab made directly, while the others go through the window manager. The record and the
 * guild store are global, so the fixture resets both before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CGuildInfoStore.h"
#include "support/InterfaceBitmaps.h"
#include "ui/ScreenFixture.h"
#include "ui/ScreenLayout.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/ModeCallLog.h"
#include "ui/windows/guild/UIGuildInfoManageWnd.h"
#include "ui/windows/guild/UIGuildWnd.h"

namespace {

using uitest::ModeCallLog;

// The rights bits of the gated tabs.
constexpr int32_t kGuildFrameMemberRight = 0x01;
constexpr int32_t kGuildFramePositionRight = 0x02;
constexpr int32_t kGuildFrameExpelledRight = 0x10;
constexpr int32_t kGuildFrameNoticeRight = 0x80;

// A tab class of its own for the tests of what every tab inherits.
class GuildFrameProbeTab final : public UIGuildWnd {
public:
    explicit GuildFrameProbeTab(int32_t tab) : m_tab(tab) {}
    // Builds nothing but the strip, so the children a test counts are those of the inherited
    // frame.
    void OnCreate(int32_t /*w*/, int32_t /*h*/) override { MakeTabStrip(); }
    int32_t GetTabIndex() override { return m_tab; }
    using UIGuildWnd::m_tabLabels;

private:
    int32_t m_tab;
};

class UIGuildWndTest : public uitest::DialogTest {
protected:
    UIGuildWndTest() {
        g_guildInfoStore.Clear();
        Placement() = GuildPlacement();
    }
    // The windows go first, because a closing tab can write its place into the record; resetting
    // the record before that could leave a saved place for the next test.
    ~UIGuildWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_guildInfoStore.Clear();
        Placement() = GuildPlacement();
    }

    // Returns the record inside the window manager's layout, not a copy. Assignments through it
    // are what the next MakeWindow(59) reads.
    static GuildPlacement& Placement() { return g_windowMgr.GetWindowLayout().guildWnd; }

    testkit::ScreenFixture m_screen{800, 600};

    // The ids of the open guild tab windows.
    static std::vector<int32_t> OpenTabs() {
        std::vector<int32_t> open;
        // Window 59 is not looked up, as an open tab is found here under its own id.
        for (int32_t id = 60; id <= 66; ++id) {
            if (g_windowMgr.GetWindow(id) != nullptr) open.push_back(id);
        }
        return open;
    }

    // Clicks the point (x, y) of a window.
    void ClickAt(const UIWindow& window, int32_t x, int32_t y) {
        // GetGlobalCoor changes its arguments in place from window to screen coordinates, so it
        // works on copies.
        int32_t screenX = x;
        int32_t screenY = y;
        window.GetGlobalCoor(screenX, screenY);
        Click(screenX, screenY);
    }
};

// Everything from the first complete tag on is dropped, including text between two tags. A tag
// without its closing bracket is ordinary text and stays.
TEST_F(UIGuildWndTest, StripNamelessTagCutsBeforeTheFirstTag) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Alice", "Alice"},
        {"(unknown)<NAMELESS>", "(unknown)"},
        {"<NAMELESS>", ""},
        {"a<NAMELESS>b<NAMELESS>", "a"},
        {"<NAMELESS", "<NAMELESS"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(UIGuildWnd::StripNamelessTag(text), expected) << text;
}

struct GuildFrameRightsCase {
    int32_t rights;
    std::vector<int32_t> reachable;  // the tabs 0 to 6 the strip may switch to
};

TEST_F(UIGuildWndTest, EachGatedTabNeedsItsRightAndTabSixIsNeverChosen) {
    // 0x7FFFFF6C has none of the four rights bits, whose sum is 0x93. The value -1 has every bit
    // set, so a bare mask test would open all gated tabs; it has to be recognised as "not
    // received" first.
    const std::vector<GuildFrameRightsCase> cases = {
        {0, {0, 3}},
        {kGuildFrameMemberRight, {0, 1, 3}},
        {kGuildFramePositionRight, {0, 2, 3}},
        {kGuildFrameExpelledRight, {0, 3, 4}},
        {kGuildFrameNoticeRight, {0, 3, 5}},
        {kGuildFrameMemberRight | kGuildFramePositionRight | kGuildFrameExpelledRight | kGuildFrameNoticeRight,
         {0, 1, 2, 3, 4, 5}},
        // Bits no tab needs open nothing more.
        {0x7FFFFF6C, {0, 3}},
        // Rights not received yet grant no gated tab.
        {-1, {0, 3}},
    };
    for (const GuildFrameRightsCase& c : cases) {
        std::vector<int32_t> reachable;
        // Starts one below the first tab and ends one past the last, so indices outside 0 to 6 are
        // shown to be refused too.
        for (int32_t tab = -1; tab <= 7; ++tab) {
            if (UIGuildWnd::CanSwitchTo(tab, c.rights)) reachable.push_back(tab);
        }
        EXPECT_EQ(reachable, c.reachable) << std::hex << c.rights;
    }
}

TEST_F(UIGuildWndTest, WindowFiftyNineOpensTheSavedTabAtTheSavedPlace) {
    // The record has to be filled before the window is made, since it is read on opening.
    Placement().SetRect({30, 40, 400, 317});
    Placement().tab = 0;
    UIWindow* window = g_windowMgr.MakeWindow(59);
    auto* info = dynamic_cast<UIGuildInfoManageWnd*>(window);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(OpenTabs(), std::vector<int32_t>{60});
    EXPECT_EQ(info->m_width, 400);
    EXPECT_EQ(info->m_height, 317);
    EXPECT_EQ(info->m_x, 30);
    EXPECT_EQ(info->m_y, 40);
    // The window keeps the address of the shared record, so the place it saves later lands where
    // the next opening looks.
    EXPECT_EQ(info->GetPlacement(), &Placement());
    // Asking again gives the open window.
    EXPECT_EQ(g_windowMgr.MakeWindow(60), window);
}

struct GuildFramePlacementCase {
    const char* label;
    PlacementRect rect;
    int32_t tab;
};

TEST_F(UIGuildWndTest, AnInvalidSavedRecordFallsBackToTheDefault) {
    const ScreenSize screen = CurrentScreenSize();
    // Each case breaks one rule by the smallest step. On the 800 x 600 screen, x 401 plus width
    // 400 ends at 801, and y 284 plus height 317 ends at 601.
    const std::vector<GuildFramePlacementCase> cases = {
        {"width 401", {10, 10, 401, 317}, 0},
        {"height 316", {10, 10, 400, 316}, 0},
        {"tab 7", {10, 10, 400, 317}, 7},
        {"negative x", {-1, 10, 400, 317}, 0},
        {"past the right edge", {screen.width - 399, 10, 400, 317}, 0},
        {"past the bottom edge", {10, screen.height - 316, 400, 317}, 0},
    };
    for (const GuildFramePlacementCase& c : cases) {
        Placement().SetRect(c.rect);
        Placement().tab = c.tab;
        UIWindow* window = g_windowMgr.MakeWindow(59);
        ASSERT_NE(window, nullptr) << c.label;
        EXPECT_EQ(OpenTabs(), std::vector<int32_t>{60}) << c.label;
        EXPECT_EQ(window->m_x, 0) << c.label;
        EXPECT_EQ(window->m_y, 34) << c.label;
        // The default is also written back, so the bad record does not come up again at the next
        // opening.
        EXPECT_EQ(Placement().Rect(), (PlacementRect{0, 34, 400, 317})) << c.label;
        EXPECT_EQ(Placement().tab, 0) << c.label;
        // Without this the next case would get the window that is already open, and its record
        // would not be read.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIGuildWndTest, ClosingSavesTheOpenTabAndReopeningReturnsToIt) {
    // A tab-4 window that took the record and was moved saves its place and tab.
    GuildFrameProbeTab tabFour(4);
    tabFour.Create(400, 317);
    // The message passes the record's address as an integer. This probe is not made by the window
    // manager, so it has to be given the record by hand.
    tabFour.SendMsg(nullptr, UIGuildWnd::kMsgPlacement, reinterpret_cast<intptr_t>(&Placement()));
    tabFour.Move(50, 60);
    tabFour.SaveInfo();
    EXPECT_EQ(Placement().Rect(), (PlacementRect{50, 60, 400, 317}));
    EXPECT_EQ(Placement().tab, 4);

    // The saved tab 4 leads to window 60 + 4 = 64.
    UIWindow* reopened = g_windowMgr.MakeWindow(59);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(OpenTabs(), std::vector<int32_t>{64});
    EXPECT_EQ(reopened->m_x, 50);
    EXPECT_EQ(reopened->m_y, 60);

    // The information tab, moved and closed through window 59, leaves tab 0.
    g_windowMgr.RemoveAllWindows();
    UIWindow* info = g_windowMgr.MakeWindow(60);
    ASSERT_NE(info, nullptr);
    info->Move(70, 80);
    // Opened as 60 but closed as 59: the frame's id also closes the tab that is open.
    EXPECT_TRUE(g_windowMgr.DeleteWindow(59));
    EXPECT_EQ(Placement().Rect(), (PlacementRect{70, 80, 400, 317}));
    EXPECT_EQ(Placement().tab, 0);
    EXPECT_TRUE(OpenTabs().empty());
}

struct GuildFrameClickCase {
    const char* label;
    int32_t rights;
    int32_t x;  // in the window, on the strip row
    std::vector<int32_t> openAfter;
};

TEST_F(UIGuildWndTest, AStripClickSwitchesTabsWhenTheRightsAllow) {
    // A label takes 66 pixels, so x / 66 gives the tab: 70 is tab 1, 208 is tab 3 and 397 is tab
    // 6. The last case grants all four rights with 0xFF, so a refusal there comes from tab 6
    // itself and not from a missing right.
    const std::vector<GuildFrameClickCase> cases = {
        {"member tab with its right", kGuildFrameMemberRight, 70, {61}},
        {"member tab without rights", 0, 70, {60}},
        {"member tab before rights arrive", -1, 70, {60}},
        {"skill tab needs no right", 0, 3 * 66 + 10, {63}},
        {"notice tab with its right", kGuildFrameNoticeRight, 5 * 66 + 10, {65}},
        {"the open tab's own label", kGuildFrameMemberRight, 10, {60}},
        {"right of the last label gives tab 6", -1 & 0xFF, 397, {60}},
    };
    for (const GuildFrameClickCase& c : cases) {
        g_guildInfoStore.m_memberStatus = c.rights;
        UIWindow* window = g_windowMgr.MakeWindow(59);
        ASSERT_NE(window, nullptr) << c.label;
        // A switch destroys this window, after which the pointer must not be used. The serial
        // still tells whether that same window is open.
        const int32_t serial = window->GetSerial();
        ClickAt(*window, c.x, 25);
        // The outcome is read after a frame has passed, when a switch has been carried out.
        NextFrame();
        EXPECT_EQ(OpenTabs(), c.openAfter) << c.label;
        const bool switched = c.openAfter != std::vector<int32_t>{60};
        EXPECT_EQ(IsOpen(serial), !switched) << c.label;
        if (switched) {
            // The old tab saved itself as tab 0 on closing; the new one has not saved its own
            // index yet.
            EXPECT_EQ(Placement().tab, 0) << c.label;
        }
        // Remove the windows before resetting the record, for the same reason as in the
        // destructor.
        g_windowMgr.RemoveAllWindows();
        Placement() = GuildPlacement();
    }
}

TEST_F(UIGuildWndTest, TheStripHasSixLabelsAndTheCloseButton) {
    GuildFrameProbeTab window(0);
    window.Create(400, 317);
    for (int32_t k = 0; k < 6; ++k) {
        const UIStaticText* label = window.m_tabLabels[static_cast<size_t>(k)];
        ASSERT_NE(label, nullptr) << k;
        EXPECT_EQ(label->m_x, 3 + 66 * k) << k;
        EXPECT_EQ(label->m_y, 22) << k;
        EXPECT_EQ(label->m_width, 62) << k;
        EXPECT_EQ(label->m_height, 15) << k;
        EXPECT_EQ(label->GetText(), Msg(340 + k)) << k;
    }
    const auto& children = window.GetChildren();
    const auto close = std::find_if(children.begin(), children.end(),
                                    [](const UIWindow* child) { return child->m_id == kCloseButtonId; });
    ASSERT_NE(close, children.end());
    EXPECT_EQ((*close)->m_x, 400 - 14);
    // A second strip adds nothing.
    const size_t count = children.size();
    // MakeTabStrip can be called again on a window that has its strip. The count was taken as a
    // number beforehand, since the child list itself would show additions.
    window.MakeTabStrip();
    EXPECT_EQ(window.GetChildren().size(), count);
}

TEST_F(UIGuildWndTest, EveryTabCreatedBeforeTheRightsArriveAsksForThemOnce) {
    struct Case {
        int32_t rights;
        long asks;
    };
    // With -1 the two windows ask once each, giving 2. With 0 the rights are known to be none,
    // which is an answer like 0x93, so nobody asks.
    for (const Case& c : {Case{-1, 2}, Case{0, 0}, Case{0x93, 0}}) {
        ModeCallLog log;
        ModeCallLog::Run(MODE_GAME, log, [&] {
            g_guildInfoStore.m_memberStatus = c.rights;
            GuildFrameProbeTab first(3);
            first.Create(400, 317);
            // The repeated call must not ask again, or the count for -1 would be 3.
            first.MakeTabStrip();
            GuildFrameProbeTab second(3);
            second.Create(400, 317);
        });
        const std::vector<int> messages = log.Messages();
        EXPECT_EQ(std::count(messages.begin(), messages.end(), UIGuildWnd::kModeMsgAskRights), c.asks)
            << c.rights;
    }
}

TEST_F(UIGuildWndTest, TheFrameDrawsTheStripTheBodyAndTheButtonBar) {
    constexpr uint32_t kStripBack = 0xFF102030;
    constexpr uint32_t kOpenTab = 0xFFF0E8D0;
    constexpr uint32_t kOtherTab = 0xFF607080;
    constexpr uint32_t kBar = 0xFF2040C0;
    // The chips get four-byte colours of the test's own, distinct from each other, so a fill taken
    // from the wrong chip shows. The file is written before the window is made and drawn.
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{10, 2, kStripBack}, {2, 2, kOpenTab}, {14, 6, kOtherTab}}));
    for (const char* piece : {"left2", "mid2", "right2"}) {
        WriteInterfaceBitmap(std::string("basic_interface/btnbar_") + piece + ".bmp", 8, 21, kBar);
    }
    // Tab 2 is open and covers x 133 to 196, in the same chip as the body. The closed tabs share
    // their chip with the body's side lines.
    GuildFrameProbeTab window(2);
    window.Create(400, 317);
    Draw(window);
    // Drops the alpha byte, which the fills do not keep; the bar's bitmaps below are compared with
    // theirs.
    const auto rgb = [](uint32_t colour) { return colour & 0x00FFFFFFu; };
    struct Spot {
        int32_t x;
        int32_t y;
        uint32_t colour;
    };
    // Fills keep the chip's red, green and blue.
    const std::vector<Spot> spots = {
        // The strip row above the tabs and the gaps between them.
        {200, 17, kStripBack}, {0, 30, kStripBack}, {65, 30, kStripBack}, {396, 30, kStripBack},
        // Tab 2 is open; 0 and 5 are not.
        {2 * 66 + 1, 18, kOpenTab}, {2 * 66 + 64, 40, kOpenTab}, {10, 30, kOtherTab}, {5 * 66 + 10, 30, kOtherTab},
        // The body with its one-pixel sides.
        {0, 41, kOtherTab}, {399, 200, kOtherTab}, {1, 41, kOpenTab}, {398, 200, kOpenTab},
    };
    for (const Spot& spot : spots) {
        EXPECT_EQ(Pixel(window, spot.x, spot.y), rgb(spot.colour)) << spot.x << "," << spot.y;
    }
    // The button bar's bitmaps, alpha and all, over the bottom row.
    EXPECT_EQ(Pixel(window, 0, 316), kBar);
    // The bar is 21 pixels high in a window of 317, so its top row is 317 - 21 = 296. The three
    // points fall on the left, middle and right pieces.
    EXPECT_EQ(Pixel(window, 200, 296), kBar);
    EXPECT_EQ(Pixel(window, 399, 316), kBar);
}

}  // namespace
