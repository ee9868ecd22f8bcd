/*
 * Drives the chat line-kind option window through the window manager and checks that its own
 * flags, the bound chat entry in the client state and what it shows stay in step. A bind message
 * picks an entry in one of two lists, tabs or detached windows, and copies its 22 flags into the
 * window; row clicks and the all-on box then write to both places. Other cases cover hit testing,
 * scrolling and drawing, where the list leaves out kind 14. The client state is global, so the
 * fixture fills it before a test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "script/MsgStr.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UICheckBox.h"
#include "ui/windows/NumberedMessageTable.h"
#include "ui/windows/chat/UIBattleMsgOptionWnd.h"

namespace {

// The message ids of the line-kind labels, kinds 0 to 21.
constexpr std::array<int32_t, 22> kOptionLabelMsgs = {1291, 1277, 1278, 1279, 1280, 1281, 1282, 1283,
                                                      1284, 1285, 1286, 1287, 1288, 1331, 1549, 1618,
                                                      1619, 1620, 1622, 1623, 2365, 2980};

// Window 132 as the window manager makes it (280 x 200) on an 800 x 600
// screen, with one tab "General" (kind 3 on) and one detached window "Party".
class UIBattleMsgOptionWndTest : public controltest::ControlTest {
protected:
    // The message table is written before it is loaded, and the state is reset before the two
    // entries are put in, as a later reset would wipe them. Both entries have index 0, so a test
    // must name the list as well as the index to pick one.
    UIBattleMsgOptionWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable());
        LoadMsgStringTable();
        ResetClientStateForTests();
        CHAT_TAB_INFO general;
        general.TabName = "General";
        general.option[3] = 1;
        CHAT_TAB_INFO party;
        party.TabName = "Party";
        Client().m_chatTabList = {{0, general}};
        Client().m_detachedChatList = {{0, party}};
    }
    // The windows go first, so none is still bound to an entry when the client state is reset.
    ~UIBattleMsgOptionWndTest() override {
        g_windowMgr.RemoveAllWindows();
        ResetClientStateForTests();
    }

    static CClientState& Client() { return GetClientState(); }
    // The cast gives null when no window was made or when it has another type, so the tests assert
    // the pointer before using it.
    static UIBattleMsgOptionWnd* Open() {
        return dynamic_cast<UIBattleMsgOptionWnd*>(g_windowMgr.MakeWindow(UIBattleMsgOptionWnd::kWindowId));
    }
    // Looks the window up without making one, so null shows that it has closed; the pointer from
    // Open() can't tell that.
    static UIBattleMsgOptionWnd* Current() {
        return dynamic_cast<UIBattleMsgOptionWnd*>(g_windowMgr.GetWindow(UIBattleMsgOptionWnd::kWindowId));
    }
    // The index alone is ambiguous: a nonzero tabList means an entry of m_chatTabList, zero one of
    // m_detachedChatList.
    static void Bind(UIBattleMsgOptionWnd& window, int32_t index, int32_t tabList, int32_t change) {
        window.SendMsg(nullptr, 6, UIBattleMsgOptionWnd::kBindId, index, tabList, change);
    }

    testkit::ScreenFixture m_screen{800, 600};
};

TEST_F(UIBattleMsgOptionWndTest, RowUnderTheCursorSkipsTheUnlistedKind) {
    UIBattleMsgOptionWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 280);
    EXPECT_EQ(window->m_height, 200);
    EXPECT_EQ(window->m_visibleRows, 8);
    EXPECT_TRUE(window->m_scrollable);

    // Rows are 20 pixels high and start at y 17, so 8 of them end before y 177. The list position
    // is firstRow + (y - 17) / 20, and positions from 14 on mean the next kind. With firstRow 10,
    // y 97 is row 4, position 14, kind 15. With firstRow 14, y 157 is position 21, which would be
    // kind 22, so the answer is -1.
    const struct {
        int32_t firstRow;
        int32_t x;
        int32_t y;
        int32_t label;
    } cases[] = {
        {0, -1, 30, -1},  {0, 10, 16, -1}, {0, 10, 17, 0},    {0, 10, 36, 0},    {0, 10, 37, 1},
        {0, 10, 176, 7},  {0, 10, 177, -1}, {10, 10, 17, 10}, {10, 10, 77, 13}, {10, 10, 97, 15},
        {14, 10, 17, 15}, {14, 10, 137, 21}, {14, 10, 157, -1},
    };
    for (const auto& item : cases) {
        window->m_firstRow = item.firstRow;
        EXPECT_EQ(window->RowAt(item.x, item.y), item.label) << item.firstRow << " " << item.y;
    }

    // In all 21 of the 22 kinds are listed.
    int32_t listed = 0;
    // Three blocks of seven rows cover the positions 0 to 20 once each, without overlap.
    for (int32_t first = 0; first <= 14; first += 7) {
        window->m_firstRow = first;
        for (int32_t row = 0; row < 7; ++row) listed += window->RowAt(10, 17 + 20 * row) != -1 ? 1 : 0;
    }
    EXPECT_EQ(listed, 21);
}

TEST_F(UIBattleMsgOptionWndTest, BindTogglesAndClosesByTheProtocol) {
    UIBattleMsgOptionWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_title, windowtest::M(1289));
    EXPECT_EQ(window->m_boundIndex, -1);

    Bind(*window, 0, 1, UIBattleMsgOptionWnd::kBindOpen);
    EXPECT_EQ(window->m_boundIndex, 0);
    EXPECT_TRUE(window->m_boundToTabs);
    EXPECT_EQ(window->m_flags[3], 1);
    EXPECT_EQ(window->m_title, "General" + windowtest::M(1777));

    // A row click writes into the bound entry.
    window->OnLBtnDown(30, 17 + 20 * 3 + 5);
    EXPECT_EQ(window->m_flags[3], 0);
    EXPECT_EQ(Client().m_chatTabList.at(0).option[3], 0);
    window->OnLBtnDown(30, 17 + 5);
    EXPECT_EQ(Client().m_chatTabList.at(0).option[0], 1);

    // "Removed" for another entry changes nothing; the detached window binds.
    Bind(*window, 0, 0, UIBattleMsgOptionWnd::kBindRemoved);
    EXPECT_TRUE(window->m_boundToTabs);
    // An open request for a different entry rebinds the window; for the entry already bound it
    // closes it, as the end of this test shows.
    Bind(*window, 0, 0, UIBattleMsgOptionWnd::kBindOpen);
    EXPECT_FALSE(window->m_boundToTabs);
    EXPECT_EQ(window->m_title, "Party" + windowtest::M(1777));
    // Flag 0, switched on by the click above, is off again: binding replaces all the flags with
    // those of the new entry.
    EXPECT_EQ(window->m_flags, (std::array<uint8_t, 22>{}));

    // A refresh of the bound entry keeps the window and copies the flags.
    Client().m_detachedChatList.at(0).option[5] = 1;
    // The window works on a copy, so a flag changed directly in the client state reaches it
    // through this message.
    Bind(*window, 0, 0, UIBattleMsgOptionWnd::kBindRefresh);
    ASSERT_EQ(Current(), window);
    EXPECT_EQ(window->m_flags[5], 1);

    // Its button pressed again: the window closes.
    Bind(*window, 0, 0, UIBattleMsgOptionWnd::kBindOpen);
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(UIBattleMsgOptionWndTest, AllOnSetsEveryKindOfTheEntryAndRowsKeepItInStep) {
    UIBattleMsgOptionWnd* window = Open();
    ASSERT_NE(window, nullptr);
    Bind(*window, 0, 1, UIBattleMsgOptionWnd::kBindOpen);

    window->m_allOnBox->SetCheck(1);
    std::array<uint8_t, 22> allOn;
    allOn.fill(1);
    EXPECT_EQ(Client().m_chatTabList.at(0).option, allOn);  // kind 14 included
    EXPECT_EQ(window->m_allOn, 1);

    // Row 0 goes off and on again. That the second click brings m_allOn back to 1 shows that the
    // box, when it dropped to 0 by itself, left the other 21 flags on; SetCheck(0) below does
    // clear them.
    window->OnLBtnDown(30, 17 + 5);
    EXPECT_EQ(window->m_allOn, 0);
    EXPECT_EQ(window->m_allOnBox->m_state, 0);
    window->OnLBtnDown(30, 17 + 5);
    EXPECT_EQ(window->m_allOn, 1);
    EXPECT_EQ(window->m_allOnBox->m_state, 1);

    window->m_allOnBox->SetCheck(0);
    EXPECT_EQ(Client().m_chatTabList.at(0).option, (std::array<uint8_t, 22>{}));
}

TEST_F(UIBattleMsgOptionWndTest, AWindowBoundToNoEntryChangesOnlyItsOwnFlags) {
    UIBattleMsgOptionWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // No tab has index 5. The window still remembers the number but keeps its unbound title, and
    // the click must not fall back to entry 0 of either list.
    Bind(*window, 5, 1, UIBattleMsgOptionWnd::kBindOpen);
    EXPECT_EQ(window->m_boundIndex, 5);
    EXPECT_EQ(window->m_title, windowtest::M(1289));
    window->OnLBtnDown(30, 17 + 5);
    EXPECT_EQ(window->m_flags[0], 1);
    EXPECT_EQ(Client().m_chatTabList.at(0).option[0], 0);
    EXPECT_EQ(Client().m_detachedChatList.at(0).option[0], 0);
}

TEST_F(UIBattleMsgOptionWndTest, WheelAndPagesScrollWithinTheList) {
    UIBattleMsgOptionWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // A wheel notch moves 3 rows and a page 7, one less than the 8 visible. The scroll messages
    // answer the distance really moved, so the page from row 10 gives 4 and the step of -10 from
    // row 4 gives -4.
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 3);
    EXPECT_EQ(window->SendMsg(nullptr, 10), 7);
    EXPECT_EQ(window->m_firstRow, 10);
    EXPECT_EQ(window->SendMsg(nullptr, 10), 4);  // clamped at 22 - 8
    EXPECT_EQ(window->m_firstRow, 14);
    window->OnWheel(120);
    EXPECT_EQ(window->m_firstRow, 11);
    EXPECT_EQ(window->SendMsg(nullptr, 9), -7);
    EXPECT_EQ(window->SendMsg(nullptr, 7, -10), -4);
    EXPECT_EQ(window->m_firstRow, 0);
}

TEST_F(UIBattleMsgOptionWndTest, DrawsTheListedLabelsTwentyPixelsApart) {
    UIBattleMsgOptionWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Position 13 is still kind 13, as the shift starts at 14; that is why the second row is the
    // hovered one.
    window->m_firstRow = 12;
    window->m_hoveredRow = 13;
    m_rasterizer.draws.clear();
    Draw(*window);
    std::vector<std::string> labels;
    for (const std::string& draw : TakeTextDraws()) {
        // Labels are the texts drawn at x 50; whatever is drawn elsewhere is left out.
        if (draw.find("@50,") != std::string::npos) labels.push_back(draw);
    }
    std::vector<std::string> expected;
    int32_t y = 22;
    // Eight rows from position 12, with kind 14 passed over, end at kind 20. Text starts 5 pixels
    // below the row top, 17 + 5 = 22 for the first.
    for (const int32_t kind : {12, 13, 15, 16, 17, 18, 19, 20}) {
        expected.push_back(windowtest::M(kOptionLabelMsgs[static_cast<size_t>(kind)]) + "@50," + std::to_string(y) +
                           "#000000");
        y += 20;
    }
    EXPECT_EQ(labels, expected);
    // The hovered row (kind 13, the second) has a white box inside its frame.
    EXPECT_EQ(Pixel(*window, 100, 42 - 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(Pixel(*window, 100, 22 - 2) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
