/*
 * Drives the guild position tab through the real window manager and compares the tab's own state
 * with the shared guild store. A test first fills the store, then opens the tab, which copies the
 * positions into its working list. Edits and right boxes, which the master alone gets, change that
 * list and add an entry to the pending map. The OK button hands the pending entries to the store
 * and sends a mode message. Since the store, client state and window manager are globals, the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CGuildInfoStore.h"
#include "framework/CConfigMgr.h"
#include "script/MsgStr.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/ScreenFixture.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/ModeCallLog.h"
#include "ui/windows/NumberedMessageTable.h"
#include "ui/windows/guild/UIGuildPositionManageWnd.h"

namespace {

using windowtest::M;
using PositionTab = UIGuildPositionManageWnd;

// The order number is one above the id, so id 2 gives order number 3. The rights are not set here;
// a test that needs one sets it on the stored record before opening the tab.
GUILD_POSITION_RECORD PositionTabRecord(int32_t id, const std::string& title, int32_t percent) {
    GUILD_POSITION_RECORD record;
    record.orderNumber = id + 1;
    record.positionId = id;
    record.title = title;
    record.percent = percent;
    return record;
}

// Swaps the lowest and the third byte and drops the top one, so 0x112233 becomes 0x332211. Chip
// colours need this before they can be compared with surface pixels.
uint32_t PositionTabSurfaceColour(uint32_t gdi) { return (gdi & 0xFF) << 16 | (gdi & 0xFF00) | (gdi >> 16 & 0xFF); }

// The position tab as the window manager makes it (window id 62) on an
// 800 x 600 screen, with a numbered message table (message 3486 takes the
// two limits), the fake rasterizer's 6-pixel characters and a clock of its
// own; the store holds `count` positions.
class GuildPositionTabTest : public controltest::ControlTest {
protected:
    // The message file has to be written before the table is loaded from it. The store is cleared
    // before the master's name goes in, as clearing afterwards would lose the name.
    GuildPositionTabTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{3486, "Between %d and %d"}}));
        LoadMsgStringTable();
        ResetClientStateForTests();
        g_guildInfoStore.Clear();
        g_guildInfoStore.m_masterName = "Boss";
        WriteInterfaceBitmap("btn_ok.bmp", 42, 20, 0xFF808080);
        WriteInterfaceBitmap("checkbox_0.bmp", 10, 10, 0xFF202020);
        WriteInterfaceBitmap("checkbox_1.bmp", 10, 10, 0xFF404040);
        m_clock.AdvanceMilliseconds(5000);
    }
    // This body runs before the members are destroyed, so the windows go while the screen and the
    // clock still exist.
    ~GuildPositionTabTest() override {
        g_windowMgr.RemoveAllWindows();
        g_guildInfoStore.Clear();
        ResetClientStateForTests();
    }

    // Appends ids 0 to count - 1 with the title "T" plus the id and a percentage equal to the id.
    // Call it before Open(); an open tab takes later changes to the store on kMsgRefresh.
    static void AddPositions(int32_t count) {
        for (int32_t id = 0; id < count; ++id)
            g_guildInfoStore.m_positionInfos.push_back(PositionTabRecord(id, "T" + std::to_string(id), id));
    }
    // The window manager owns the result, and the fixture's destructor removes it. A window of
    // another class would come back as nullptr.
    static PositionTab* Open() {
        return dynamic_cast<PositionTab*>(g_windowMgr.MakeWindow(PositionTab::kWindowId));
    }
    // What an edit does when Enter is pressed in it or it loses the focus.
    static void Type(UIEditCtrlVarId* edit, const char* text) {
        // The text goes in first, because the commit that Enter triggers takes what the edit holds
        // at that moment.
        edit->SetText(text);
        edit->SendMsg(nullptr, kWndMsgEnter);
    }

    testkit::ScreenFixture m_screen{800, 600};
    // Declared before m_clockScope, which keeps a pointer to it: members are destroyed in reverse
    // order, so the scope ends while the clock is still alive.
    testkit::ManualClock m_clock;
    testkit::ScopedServices m_clockScope{platform::Services{.clock = &m_clock}};
};

// The base constructor has already cleared the store when this sets the master flag, so the flag
// survives until the test opens its tab.
class GuildPositionTabMasterTest : public GuildPositionTabTest {
protected:
    GuildPositionTabMasterTest() { g_guildInfoStore.m_isMaster = 1; }
};

TEST_F(GuildPositionTabTest, CreationAsksForThePositions) {
    AddPositions(3);
    // Undoes the fixture's "Boss" before the tab opens, so that the request of kind 0 is expected
    // along with kind 2.
    g_guildInfoStore.m_masterName.clear();
    uitest::ModeCallLog log;
    PositionTab* window = nullptr;
    uitest::ModeCallLog::Run(1, log, [&] { window = Open(); });
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTabIndex(), 2);
    EXPECT_EQ(g_guildInfoStore.m_positionsFlag, 1);
    std::vector<intptr_t> kinds;
    for (const uitest::ModeCall& call : log.calls) {
        // Message 107 carries the kind of request in its first argument. Other messages sent
        // during creation are passed over.
        if (call.message == 107) kinds.push_back(call.a1);
    }
    EXPECT_EQ(kinds, (std::vector<intptr_t>{0, 2}));
    EXPECT_EQ(window->m_positions.size(), 3u);
    // Everyone else sees texts, no edits, and no OK button.
    EXPECT_EQ(window->m_titleEdits[0], nullptr);
    EXPECT_NE(window->m_titleTexts[0], nullptr);
    EXPECT_EQ(window->m_okButton->m_x, -200);
}

// Eleven rows fit, so twelve positions leave 12 - 11 = 1 row to scroll. A wheel step of -120 goes
// down and 120 goes back up.
TEST_F(GuildPositionTabTest, TwelvePositionsScrollOneRow) {
    AddPositions(12);
    PositionTab* window = Open();
    EXPECT_EQ(window->m_scrollBar->m_maximum, 1);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 1);
    window->OnWheel(120);
    EXPECT_EQ(window->m_firstRow, 0);
}

// The largest count without scrolling: 11 rows of 19 pixels fill y 65 to 273 exactly.
TEST_F(GuildPositionTabTest, ElevenPositionsDoNotScroll) {
    AddPositions(11);
    PositionTab* window = Open();
    EXPECT_FALSE(window->m_scrollable);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 0);
}

TEST_F(GuildPositionTabTest, PointsFindTheirRows) {
    AddPositions(12);
    PositionTab* window = Open();
    window->SendMsg(nullptr, PositionTab::kMsgScroll, 1);
    struct Case {
        int32_t x;
        int32_t y;
        int32_t index;
    };
    // x above 3 and at most width - 14 (386); y from 65 to 273, rows of 19
    // from the first visible row (1).
    const Case cases[] = {{4, 65, 1}, {3, 65, -1}, {386, 83, 1}, {387, 83, -1}, {100, 84, 2},
                          {100, 64, -1}, {100, 273, 11}, {100, 274, -1}};
    // For (100, 84) the row is (84 - 65) / 19 = 1, and the first visible row 1 makes it index 2.
    // For y 273 it is 208 / 19 = 10, giving index 11, the last of the twelve.
    for (const Case& c : cases) EXPECT_EQ(window->RowAt(c.x, c.y), c.index) << c.x << "," << c.y;
    // Past the end of the list.
    window->SendMsg(nullptr, PositionTab::kMsgScroll, -1);
    // With the list scrolled back to row 0 and cut to two positions, y 103 falls on row 2, which
    // has no position. The refresh is needed for the tab to see the shorter list.
    g_guildInfoStore.m_positionInfos.resize(2);
    window->SendMsg(nullptr, PositionTab::kMsgRefresh);
    EXPECT_EQ(window->RowAt(100, 65 + 19 * 2), -1);
}

TEST_F(GuildPositionTabMasterTest, PercentagesOutsideTheRangeAreReportedAndClamped) {
    AddPositions(2);
    PositionTab* window = Open();
    ASSERT_NE(window->m_percentEdits[1], nullptr);
    struct Case {
        const char* typed;
        int32_t kept;
        bool reported;
    };
    // The cases share one window, so each overwrites the pending entry of the one before. Text
    // that is no number counts as 0 and is not reported, while "-5" is raised to 0 with a report.
    // The limit 50 itself is accepted silently.
    const Case cases[] = {{"75", 50, true}, {"ab", 0, false}, {"30", 30, false}, {"-5", 0, true}, {"50", 50, false}};
    for (const Case& c : cases) {
        // Empties the queue, so that the lines counted below come from this case alone.
        g_windowMgr.TakePendingChatLines();
        Type(window->m_percentEdits[1], c.typed);
        EXPECT_EQ(window->m_positions[1].percent, c.kept) << c.typed;
        ASSERT_EQ(window->m_pending.count(1), 1u) << c.typed;
        EXPECT_EQ(window->m_pending.at(1).percent, c.kept) << c.typed;
        const auto lines = g_windowMgr.TakePendingChatLines();
        if (c.reported) {
            ASSERT_EQ(lines.size(), 1u) << c.typed;
            // The upper limit is the first argument of the message, hence 50 before 0.
            EXPECT_EQ(lines[0].text, "Between 50 and 0") << c.typed;
            EXPECT_EQ(lines[0].colour, 0x0000FFu) << c.typed;
        } else {
            EXPECT_TRUE(lines.empty()) << c.typed;
        }
    }
    // The redrawn edit shows what was kept.
    Type(window->m_percentEdits[1], "99");
    // The edit still holds the typed "99" until drawing writes the kept value back into it.
    Draw(*window);
    EXPECT_STREQ(window->m_percentEdits[1]->GetText(), "50");
}

TEST_F(GuildPositionTabMasterTest, TitleAndRightOfOnePositionMakeOneEntry) {
    AddPositions(3);
    PositionTab* window = Open();
    Type(window->m_titleEdits[2], "Squire");
    // The boxes are indexed by right first and by row second, so [1][2] is the second right of the
    // third row.
    UICheckBox* expel = window->m_rightBoxes[1][2];
    window->SendMsg(expel, PositionTab::kMsgClick, PositionTab::kRightBoxId, 1);
    // The pending map is keyed by position id. The second change has to extend the entry the title
    // made, not replace it, or "Squire" would be lost.
    ASSERT_EQ(window->m_pending.size(), 1u);
    const GUILD_POSITION_RECORD& entry = window->m_pending.at(2);
    EXPECT_EQ(entry.title, "Squire");
    EXPECT_EQ(entry.canExpel, 1);
    EXPECT_EQ(entry.canInvite, 0);
    // Fields nobody touched keep the values of the stored record: order number 2 + 1 and
    // percentage 2.
    EXPECT_EQ(entry.orderNumber, 3);
    EXPECT_EQ(entry.percent, 2);
    // The button stands in the window while something is pending and is parked at x -200
    // otherwise.
    EXPECT_EQ(window->m_okButton->m_x, 400 - 61);
    EXPECT_EQ(window->m_okButton->m_y, 317 - 23);

    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(1, log, [&] {
        window->SendMsg(window->m_okButton, PositionTab::kMsgClick, PositionTab::kOkId);
    });
    EXPECT_EQ(log.Messages(), std::vector<int>{104});
    ASSERT_EQ(g_guildInfoStore.m_pendingPositions.size(), 1u);
    EXPECT_EQ(g_guildInfoStore.m_pendingPositions.at(2).title, "Squire");
    EXPECT_TRUE(window->m_pending.empty());
    EXPECT_EQ(window->m_okButton->m_x, -200);
    EXPECT_TRUE(window->m_okButton->m_disabled);
    // The lock after sending ends once more than 400 milliseconds have passed: at exactly 400 the
    // button is still disabled, at 401 it is free. OnProcess has to run for the change to show.
    m_clock.AdvanceMilliseconds(400);
    window->OnProcess();
    EXPECT_TRUE(window->m_okButton->m_disabled);
    m_clock.AdvanceMilliseconds(1);
    window->OnProcess();
    EXPECT_FALSE(window->m_okButton->m_disabled);
}

TEST_F(GuildPositionTabMasterTest, ARightClickedThroughTheBoxIsPending) {
    AddPositions(2);
    PositionTab* window = Open();
    Draw(*window);
    // Row 0 at y 68: the invitation right's box at (160, 68).
    UICheckBox* invite = window->m_rightBoxes[0][0];
    ASSERT_EQ(invite->m_x, 160);
    ASSERT_EQ(invite->m_y, 68);
    // The box's place is checked first, so a changed layout fails there and not as a click that
    // hits nothing. The point is 3 pixels inside the box, moved from window to screen coordinates.
    Click(window->m_x + 163, window->m_y + 71);
    ASSERT_EQ(window->m_pending.count(0), 1u);
    EXPECT_EQ(window->m_pending.at(0).canInvite, 1);
    // A change goes into the tab's working list as well as into the pending entry.
    EXPECT_EQ(window->m_positions[0].canInvite, 1);
}

TEST_F(GuildPositionTabMasterTest, TakingTheFocusCommitsTheTypedTitle) {
    AddPositions(2);
    PositionTab* window = Open();
    Draw(*window);
    UIEditCtrlVarId* edit = window->m_titleEdits[0];
    g_windowMgr.SetFocusEdit(edit);
    ASSERT_EQ(g_windowMgr.GetFocusEdit(), edit);
    // No Enter is sent, so the title can reach the pending map only through the loss of the focus.
    edit->SetText("Captain");
    // Any invalidation of the window takes the focus and the text with it.
    window->Invalidate();
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
    ASSERT_EQ(window->m_pending.count(0), 1u);
    EXPECT_EQ(window->m_pending.at(0).title, "Captain");
}

TEST_F(GuildPositionTabMasterTest, PendingChangesSurviveARefresh) {
    AddPositions(2);
    PositionTab* window = Open();
    Type(window->m_titleEdits[0], "Captain");
    // Stands for new data from the server. The refresh replaces the working list but must leave
    // the master's unsent "Captain" alone.
    g_guildInfoStore.m_positionInfos.front().title = "Chief";
    window->SendMsg(nullptr, PositionTab::kMsgRefresh);
    EXPECT_EQ(window->m_positions[0].title, "Chief");
    ASSERT_EQ(window->m_pending.count(0), 1u);
    EXPECT_EQ(window->m_pending.at(0).title, "Captain");
    EXPECT_EQ(window->m_okButton->m_x, 400 - 61);
}

TEST_F(GuildPositionTabMasterTest, TheMastersGridHoldsTheEditsAndTheSelection) {
    AddPositions(2);
    g_guildInfoStore.m_positionInfos.back().thirdRight = 1;
    PositionTab* window = Open();
    // (90 - 65) / 19 = 1, so the click lands on the second row.
    Click(window->m_x + 30, window->m_y + 90);  // row 1 (y 84 to 102)
    EXPECT_EQ(window->m_selected, 1);
    // Throws away text recorded so far; `texts` then holds the output of this one Draw.
    TakeTextDraws();
    Draw(*window);
    const std::vector<std::string> texts = TakeTextDraws();
    // A recorded text reads "text@x,y#colour", so a match checks wording, place and colour
    // together.
    const auto drawn = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // Headers at y 49 from x 8 plus the columns before; the numbers at (8, y);
    // the master's "%" at (373, y).
    EXPECT_TRUE(drawn(M(510) + "@8,49#000000")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(drawn(M(511) + "@59,49#000000")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(drawn(M(2499) + "@282,49#000000")) << ::testing::PrintToString(texts);
    // Position id 1 shows its order number 2. Its text line is one row of 19 pixels below the
    // first, at 68 + 19 = 87.
    EXPECT_TRUE(drawn("2@8,87#000000")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(drawn("%@373,87#000000")) << ::testing::PrintToString(texts);
    EXPECT_EQ(window->m_titleEdits[1]->m_x, 59);
    EXPECT_EQ(window->m_titleEdits[1]->m_y, 85);
    EXPECT_STREQ(window->m_titleEdits[1]->GetText(), "T1");
    EXPECT_EQ(window->m_percentEdits[1]->m_x, 343);
    EXPECT_STREQ(window->m_percentEdits[1]->GetText(), "1");
    // The right columns are 61 pixels apart from x 160, so the third is at 160 + 2 x 61 = 282. It
    // is ticked because thirdRight was set on the last position.
    EXPECT_EQ(window->m_rightBoxes[2][1]->m_x, 282);
    EXPECT_EQ(window->m_rightBoxes[2][1]->m_state, 1);
    EXPECT_EQ(window->m_rightBoxes[0][1]->m_state, 0);
    // Unused rows stay away.
    EXPECT_EQ(window->m_titleEdits[2]->m_x, -200);
    // The cells in colour chip (2, 2) from (5, 46); the selection from (5, y - 3).
    EXPECT_EQ(Pixel(*window, 5, 46) & 0xFFFFFF, PositionTabSurfaceColour(GetColorChipGdi(2, 2)));
    EXPECT_EQ(Pixel(*window, 5, 84) & 0xFFFFFF, PositionTabSurfaceColour(GetColorChipGdi(6, 2)));
    // Between two cells the backing in chip (14, 6).
    EXPECT_EQ(Pixel(*window, 55, 50) & 0xFFFFFF, PositionTabSurfaceColour(GetColorChipGdi(14, 6)));
}

TEST_F(GuildPositionTabTest, OthersSeeTextsAndRightBitmaps) {
    AddPositions(1);
    // Makes the middle bitmap the ticked one, so a mix-up of the three right columns would show in
    // the pixels below.
    g_guildInfoStore.m_positionInfos.front().canExpel = 1;
    PositionTab* window = Open();
    Draw(*window);
    EXPECT_EQ(window->m_titleTexts[0]->GetText(), "T0");
    EXPECT_EQ(window->m_titleTexts[0]->m_x, 59);
    // The text includes the percent sign here, whereas the master's tab draws "%" beside the edit.
    EXPECT_EQ(window->m_percentTexts[0]->GetText(), "0 %");
    EXPECT_EQ(window->m_percentTexts[0]->m_x, 343);
    // The rights as bitmaps at (160, 68), (221, 68) and (282, 68).
    EXPECT_EQ(Pixel(*window, 161, 69), 0xFF202020u);
    EXPECT_EQ(Pixel(*window, 222, 69), 0xFF404040u);
    EXPECT_EQ(Pixel(*window, 283, 69), 0xFF202020u);
}

}  // namespace
