/*
 * Drives the list dialogs that understand UIItemIdentifyWnd's messages (identify, card
 * composition, pet egg, making and spell lists) and checks their rows, scrolling, selection,
 * requests and saved snapshots. The fixture puts ten named items and a card into the global client
 * state. A test then makes a window by its id, feeds it entries through messages, and clicks,
 * scrolls or presses a button. Where requests matter, this happens inside ModeCallLog::Run, and
 * the recorded calls are compared after it returns. Windows live in the global window manager, so
 * tests that loop over cases remove them before the next case starts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../ModeCallLog.h"
#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/item/UIItemCompositionWnd.h"
#include "ui/windows/item/UIItemIdentifyWnd.h"
#include "ui/windows/item/UIMakingArrowListWnd.h"
#include "ui/windows/item/UIPetEggListWnd.h"
#include "ui/windows/item/UISpellListWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// Inventory items with indexes 10, 11, ... named "Item0", "Item1", ...
class UIItemIdentifyWndTest : public BasicWindowTest {
protected:
    // Starting at 10 keeps row number, inventory index and item id apart: row 1 holds index 11 and
    // item id 3001. A request that carried the wrong one of the three would fail its comparison.
    static constexpr int32_t kFirstIndex = 10;

    UIItemIdentifyWndTest() {
        for (const char* name : {"btn_ok", "btn_cancel"}) {
            for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"})
                WriteInterfaceBitmap(std::string(name) + suffix, 40, 20, 0xFF808080);
        }
        // Item n gets id 3000 + n and index 10 + n. Tests rely on this pairing when they expect a
        // name, an index or an id for a given row.
        for (int32_t n = 0; n < 10; ++n) {
            ITEM_DESC desc;
            desc.identifiedDisplayName = "Item" + std::to_string(n);
            SetItemDesc(3000 + n, desc);
            ITEM_RECORD item;
            item.SetItemId(3000 + n);
            item.m_index = kFirstIndex + n;
            item.m_count = 1;
            item.m_identified = 1;
            GetClientState().AddItem(item, false);
        }
        // The card takes index 40, outside the range 10 to 19 that Fill uses, so no list entry can
        // be mistaken for it.
        ITEM_DESC card;
        card.identifiedDisplayName = "Card";
        SetItemDesc(4001, card);
        ITEM_RECORD cardItem;
        cardItem.SetItemId(4001);
        cardItem.m_index = 40;
        cardItem.m_count = 1;
        cardItem.m_identified = 1;
        GetClientState().AddItem(cardItem, false);
    }
    // Drops the descriptions registered in the constructor so that they do not carry over into the
    // next test.
    ~UIItemIdentifyWndTest() override { ClearItemDescs(); }

    // Makes the window through the manager and casts it to the wanted type. The result is null
    // when the id yields another type, which is why callers check it before use. Closing goes
    // through the manager, not through this pointer.
    template <typename Window>
    static Window* OpenList() {
        return dynamic_cast<Window*>(g_windowMgr.MakeWindow(Window::kWindowId));
    }
    // What a list packet handler sends: empty, one 31 per inventory index, refresh.
    static void Fill(UIWindow& window, int32_t count) {
        // Clearing first makes a repeated Fill replace the entries instead of adding to them. The
        // index travels in the second argument of kMsgAppend here; the making list takes the
        // address of an item id in the first argument, and the spell list takes a skill id there.
        window.SendMsg(nullptr, UIItemIdentifyWnd::kMsgClear);
        for (int32_t n = 0; n < count; ++n) window.SendMsg(nullptr, UIItemIdentifyWnd::kMsgAppend, 0, kFirstIndex + n);
        window.SendMsg(nullptr, UIItemIdentifyWnd::kMsgRefresh);
    }
    static std::vector<int32_t> Indexes(const UIItemIdentifyWnd& window) {
        std::vector<int32_t> indexes;
        for (const ITEM_RECORD& item : window.m_entries) indexes.push_back(item.m_index);
        return indexes;
    }
};

TEST_F(UIItemIdentifyWndTest, TheFactoryMakesEachListDialogByItsId) {
    EXPECT_NE(OpenList<UIItemIdentifyWnd>(), nullptr);
    EXPECT_NE(OpenList<UIItemCompositionWnd>(), nullptr);
    EXPECT_NE(OpenList<UIPetEggListWnd>(), nullptr);
    EXPECT_NE(OpenList<UIMakingArrowListWnd>(), nullptr);
    UISpellListWnd* spells = OpenList<UISpellListWnd>();
    ASSERT_NE(spells, nullptr);
    EXPECT_EQ(spells->m_width, 200);
    EXPECT_EQ(spells->m_height, 200);
    // The scroll bar at (w - 15, 34), 200 - 55 long.
    EXPECT_EQ(spells->m_scrollBar->m_x, 185);
    EXPECT_EQ(spells->m_scrollBar->m_y, 34);
    EXPECT_EQ(spells->m_scrollBar->m_height, 145);
}

// Rows of 32 from y 34: names at (40, 34 + 32k); four rows show.
TEST_F(UIItemIdentifyWndTest, TheListShowsFourRowsOfIconAndName) {
    UIItemIdentifyWnd* window = OpenList<UIItemIdentifyWnd>();
    ASSERT_NE(window, nullptr);
    Fill(*window, 5);
    EXPECT_EQ(Indexes(*window), (std::vector<int32_t>{10, 11, 12, 13, 14}));
    std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(HasText(draws, M(521)));
    EXPECT_TRUE(Has(draws, At("Item0", 40, 34)));
    EXPECT_TRUE(Has(draws, At("Item1", 40, 66)));
    // Row 3 is the last one in view, at 34 + 3 * 32 = 130. Item4 would start at 162 and must not
    // be drawn at all.
    EXPECT_TRUE(Has(draws, At("Item3", 40, 130)));
    EXPECT_FALSE(HasText(draws, "Item4"));
    EXPECT_TRUE(window->m_scrollable);

    // After one row of scrolling the first row is entry 1, so Item1 moves up to y 34 and Item4
    // comes into view at 130.
    window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgScroll, 1);
    draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At("Item1", 40, 34)));
    EXPECT_TRUE(Has(draws, At("Item4", 40, 130)));
    EXPECT_FALSE(HasText(draws, "Item0"));
}

TEST_F(UIItemIdentifyWndTest, ScrollingIsClampedToTheRowsBeyondTheVisibleFour) {
    UIItemIdentifyWnd* window = OpenList<UIItemIdentifyWnd>();
    ASSERT_NE(window, nullptr);
    Fill(*window, 5);
    // The wheel towards the user moves three rows at most; five entries
    // leave one row to scroll.
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 1);
    window->OnWheel(120);
    EXPECT_EQ(window->m_firstRow, 0);

    Fill(*window, 10);
    // Page down moves visible rows - 1 = 3 rows, up to row 6.
    EXPECT_EQ(window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgPageDown), 3);
    // With ten entries and four visible rows the last possible first row is 10 - 4 = 6. The
    // message returns the rows really moved: 0 to 3, 3 to 6, then 0 because the end is reached.
    EXPECT_EQ(window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgPageDown), 3);
    EXPECT_EQ(window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgPageDown), 0);
    EXPECT_EQ(window->m_firstRow, 6);
    // Upward movement is returned as a negative number. From 6 the list goes to 3, and the scroll
    // bar has to follow the first row.
    EXPECT_EQ(window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgPageUp), -3);
    EXPECT_EQ(window->m_scrollBar->m_pos, 3);

    // Three entries fit into four rows, so the refill has to bring the first row back from 3 to 0;
    // a kept offset would hide entries that can no longer be scrolled to.
    Fill(*window, 3);
    EXPECT_FALSE(window->m_scrollable);
    EXPECT_EQ(window->m_firstRow, 0);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 0);
}

TEST_F(UIItemIdentifyWndTest, AClickSelectsTheRowAndBelowTheLastEntryClearsIt) {
    UIItemIdentifyWnd* window = OpenList<UIItemIdentifyWnd>();
    ASSERT_NE(window, nullptr);
    Fill(*window, 2);
    // The click is 37 below the top of the first row, and 37 / 32 gives row 1.
    Click(window->m_x + 50, window->m_y + 34 + 32 + 5);
    EXPECT_EQ(window->m_selection, 1);
    // An offset of 101 gives row 3, which is inside the visible area but has no entry when only
    // two are filled.
    Click(window->m_x + 50, window->m_y + 34 + 3 * 32 + 5);
    EXPECT_EQ(window->m_selection, -1);
    // Row 0 is selected again so that the next step starts from a selection it can clear. Click
    // takes screen coordinates, hence m_x and m_y; OnLBtnDown takes coordinates relative to the
    // window.
    Click(window->m_x + 50, window->m_y + 40);
    EXPECT_EQ(window->m_selection, 0);
    // Right of the rows (x > width - 14) clears it too.
    window->OnLBtnDown(190, 40);
    EXPECT_EQ(window->m_selection, -1);
}

TEST_F(UIItemIdentifyWndTest, OkWithoutASelectionDoesNothingAndKeepsTheListOpen) {
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [] {
        // The entries have to be added in the form that the window behind the id expects: a skill
        // id for 99, the address of an item id for 94, inventory indexes for 73, 74 and 90.
        for (int32_t id : {73, 74, 90, 94, 99}) {
            UIWindow* window = g_windowMgr.MakeWindow(id);
            // A failing ASSERT returns from the lambda only, so the check after Run is still made.
            ASSERT_NE(window, nullptr) << id;
            if (id == 99) {
                window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAppend, 28);
            } else if (id == 94) {
                const int32_t itemId = 3001;
                window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAppend, reinterpret_cast<intptr_t>(&itemId));
            } else {
                Fill(*window, 2);
            }
            Press(*window, UIItemIdentifyWnd::kOkButtonId);
            // Enter (message 0) acts as OK in 73 and 74, and does nothing in the others.
            window->SendMsg(nullptr, 0);
            EXPECT_TRUE(g_windowMgr.IsWindowOpen(id)) << id;
        }
    });
    // An empty log also rules out a request with -1, which is what Cancel would send in windows 73
    // and 74.
    EXPECT_TRUE(log.calls.empty());
}

// Describes one button press and its result. The messages are the complete expected sequence, a1
// and a2 belong to the first call of it, and staysOpen is compared while the run is still active.
struct ListDialogCase {
    int32_t windowId;
    int32_t button;
    std::vector<int> messages;
    intptr_t a1;
    intptr_t a2;
    bool staysOpen;
};

// OK with the second entry selected and Cancel, per window; the requests
// are those of the dialogs' table.
TEST_F(UIItemIdentifyWndTest, OkAndCancelSendEachDialogsRequest) {
    // Button 169 is OK and 170 is Cancel. The clicked second row holds index 11, so OK sends 11
    // and Cancel sends -1. Window 74 adds the card's index 40 as the second value, and -1 there on
    // Cancel.
    const ListDialogCase cases[] = {
        {73, 169, {121}, 11, 0, false},
        {73, 170, {121}, -1, 0, false},
        {74, 169, {124}, 11, 40, false},
        {74, 170, {124}, -1, -1, false},
        {90, 169, {146}, 11, 0, true},
        // The pet egg list's Cancel asks nothing itself; closing window 90
        // tells the game mode that no egg was chosen.
        {90, 170, {146}, -1, 0, false},
    };
    for (const ListDialogCase& c : cases) {
        uitest::ModeCallLog log;
        uitest::ModeCallLog::Run(MODE_GAME, log, [this, &c] {
            UIWindow* window = g_windowMgr.MakeWindow(c.windowId);
            ASSERT_NE(window, nullptr);
            if (c.windowId == 74) window->SendMsg(nullptr, UIItemCompositionWnd::kMsgCardIndex, 40);
            Fill(*window, 3);
            window->OnLBtnDown(50, 34 + 32 + 5);
            Press(*window, c.button);
            // The frame gives a close requested by the button time to take effect before the open
            // state is read.
            Frame({});
            EXPECT_EQ(g_windowMgr.IsWindowOpen(c.windowId), c.staysOpen) << c.windowId << " " << c.button;
        });
        // OK in window 90 leaves the window open, so it is removed here and the next case starts
        // with a new one.
        g_windowMgr.RemoveAllWindows();
        EXPECT_EQ(log.Messages(), c.messages) << c.windowId << " " << c.button;
        if (!c.messages.empty()) {
            EXPECT_EQ(log.calls[0].a1, c.a1) << c.windowId << " " << c.button;
            EXPECT_EQ(log.calls[0].a2, c.a2) << c.windowId << " " << c.button;
        }
    }
}

TEST_F(UIItemIdentifyWndTest, TheCompositionTitleNamesTheCard) {
    UIItemCompositionWnd* window = OpenList<UIItemCompositionWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_title, M(522));
    // The index is looked up in the inventory. Index 40 holds the item described as "Card", and
    // that name is added to the title in brackets.
    window->SendMsg(nullptr, UIItemCompositionWnd::kMsgCardIndex, 40);
    EXPECT_EQ(window->m_cardIndex, 40);
    EXPECT_EQ(window->m_title, M(522) + " (Card)");
    // An index the inventory lacks keeps the title.
    UIItemCompositionWnd* other = OpenList<UIItemCompositionWnd>();
    // Setting the plain title by hand makes the check hold whether MakeWindow returned a new
    // window or the one above, whose title already names the card.
    other->m_title = M(522);
    other->SendMsg(nullptr, UIItemCompositionWnd::kMsgCardIndex, 99);
    EXPECT_EQ(other->m_title, M(522));
}

TEST_F(UIItemIdentifyWndTest, ASecondPetEggListReplacesTheFirst) {
    UIPetEggListWnd* window = OpenList<UIPetEggListWnd>();
    ASSERT_NE(window, nullptr);
    Fill(*window, 3);
    // The second list is shorter on purpose: if old entries survived, index 12 would still be
    // there.
    Fill(*window, 2);
    EXPECT_EQ(Indexes(*window), (std::vector<int32_t>{10, 11}));
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(HasText(draws, M(599)));
}

// OK asks to hatch the chosen egg; the hatch's answer then closes the list,
// which asks nothing more. A list closed without a hatch asked for puts the
// incubator away (-1).
TEST_F(UIItemIdentifyWndTest, ThePetEggListAsksOnceForAHatchAndPutsTheIncubatorAwayOtherwise) {
    struct Case {
        const char* name;
        bool chooseFirst;
        // Holds the first argument of the hatch calls in order, so a list of one value also proves
        // that there was no second request.
        std::vector<intptr_t> requested;
    };
    const Case cases[] = {
        {"hatched", true, {kFirstIndex + 1}},
        {"closed unused", false, {-1}},
    };
    for (const Case& c : cases) {
        uitest::ModeCallLog log;
        uitest::ModeCallLog::Run(MODE_GAME, log, [this, &c] {
            UIPetEggListWnd* window = OpenList<UIPetEggListWnd>();
            ASSERT_NE(window, nullptr);
            Fill(*window, 2);
            if (c.chooseFirst) {
                window->OnLBtnDown(50, 34 + 32 + 5);
                Press(*window, UIItemIdentifyWnd::kOkButtonId);
            }
            // This stands in for the close that follows the hatch's answer. After OK it must add
            // no call; in the unused case it is the only source of the -1.
            g_windowMgr.DeleteWindow(UIPetEggListWnd::kWindowId);
        });
        g_windowMgr.RemoveAllWindows();
        std::vector<intptr_t> requested;
        for (const uitest::ModeCall& call : log.calls) {
            if (call.message == UIPetEggListWnd::kModeMsgHatch) requested.push_back(call.a1);
        }
        EXPECT_EQ(requested, c.requested) << c.name;
    }
}

// Kind 2 answers with 153, other kinds with 207 and the kind.
TEST_F(UIItemIdentifyWndTest, TheMakingListAsksByItsKind) {
    struct Case {
        int32_t kind;
        int32_t button;
        int message;
        intptr_t a1;
        intptr_t a2;
    };
    // OK sends the item id of the clicked second row, 3002, and not an index; Cancel sends -1. The
    // kind travels in the second value for 207, while 153 leaves that value at 0.
    const Case cases[] = {
        {2, 169, 153, 3002, 0}, {2, 170, 153, -1, 0}, {5, 169, 207, 3002, 5}, {5, 170, 207, -1, 5},
    };
    for (const Case& c : cases) {
        uitest::ModeCallLog log;
        uitest::ModeCallLog::Run(MODE_GAME, log, [this, &c] {
            UIMakingArrowListWnd* window = OpenList<UIMakingArrowListWnd>();
            ASSERT_NE(window, nullptr);
            window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgClear);
            window->SendMsg(nullptr, UIMakingArrowListWnd::kMsgListKind, c.kind);
            // The message carries the address of the loop variable, which ends with the iteration.
            // The window therefore has to read the id during SendMsg and cannot keep the pointer.
            for (int32_t itemId : {3001, 3002}) {
                window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAppend, reinterpret_cast<intptr_t>(&itemId));
            }
            const std::vector<std::string> draws = DrawnTexts(*window);
            EXPECT_TRUE(Has(draws, At("Item2", 40, 66)));
            window->OnLBtnDown(50, 34 + 32 + 5);
            Press(*window, c.button);
        });
        g_windowMgr.RemoveAllWindows();
        // Matching the whole message list with an ASSERT proves that exactly one call was logged,
        // so calls[0] below exists.
        ASSERT_EQ(log.Messages(), (std::vector<int>{c.message})) << c.kind << " " << c.button;
        EXPECT_EQ(log.calls[0].a1, c.a1) << c.kind << " " << c.button;
        EXPECT_EQ(log.calls[0].a2, c.a2) << c.kind << " " << c.button;
    }
}

// Request kind 0 answers with 163, any other with 256 and the kind.
TEST_F(UIItemIdentifyWndTest, TheSpellListAsksByItsRequestKind) {
    struct Case {
        int32_t kind;
        int32_t button;
        int message;
        intptr_t a1;
        intptr_t a2;
    };
    // Kind 0x10003 comes back as 3, because only its low 16 bits are sent: 0x10003 & 0xFFFF = 3.
    // Cancel sends skill id 0 here, unlike the -1 of the item lists.
    const Case cases[] = {
        {0, 169, 163, 29, 0}, {0, 170, 163, 0, 0}, {3, 169, 256, 29, 3}, {0x10003, 170, 256, 0, 3},
    };
    for (const Case& c : cases) {
        uitest::ModeCallLog log;
        uitest::ModeCallLog::Run(MODE_GAME, log, [this, &c] {
            UISpellListWnd* window = OpenList<UISpellListWnd>();
            ASSERT_NE(window, nullptr);
            window->SendMsg(nullptr, UISpellListWnd::kMsgRequestKind, c.kind);
            // The skill id is passed by value in the first argument, so row 0 is 28 and the
            // clicked row 1 is 29.
            window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAppend, 28);
            window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAppend, 29);
            // The spell list does not empty itself on message 75.
            window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgClear);
            EXPECT_EQ(window->m_skillIds, (std::vector<int32_t>{28, 29}));
            window->OnLBtnDown(50, 34 + 32 + 5);
            Press(*window, c.button);
            Frame({});
            EXPECT_FALSE(g_windowMgr.IsWindowOpen(UISpellListWnd::kWindowId));
        });
        g_windowMgr.RemoveAllWindows();
        ASSERT_EQ(log.Messages(), (std::vector<int>{c.message})) << c.kind << " " << c.button;
        EXPECT_EQ(log.calls[0].a1, c.a1) << c.kind << " " << c.button;
        EXPECT_EQ(log.calls[0].a2, c.a2) << c.kind << " " << c.button;
    }
}

// Tag 22300 empty; tag 22303 with the list packet 375, its length 4 + 2n
// and the n indexes; tag 22301 empty. Each block: tag (16), length (32).
TEST_F(UIItemIdentifyWndTest, TheIdentifySnapshotHasTheListPacketsShapeAndRestores) {
    UIItemIdentifyWnd* window = OpenList<UIItemIdentifyWnd>();
    ASSERT_NE(window, nullptr);
    Fill(*window, 2);
    // Numbers are stored low byte first: 22300 is 0x571C and becomes 1C 57. With two entries the
    // middle block is 4 + 2 * 2 = 8 bytes long, and its content repeats that 8 after the packet
    // number 375 (0x0177), followed by 10 and 11 in 16 bits each.
    const std::vector<uint8_t> expected = {
        0x1C, 0x57, 0, 0, 0, 0,                                                 // 22300
        0x1F, 0x57, 8, 0, 0, 0, 0x77, 0x01, 8, 0, 10, 0, 11, 0,                 // 22303
        0x1D, 0x57, 0, 0, 0, 0,                                                 // 22301
    };
    const std::vector<uint8_t> saved = window->GetSaveData();
    EXPECT_EQ(saved, expected);

    // Five entries are filled in before the restore to show that the snapshot replaces the list:
    // 10 to 14 become 10 and 11.
    Fill(*window, 5);
    window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgRestore, reinterpret_cast<intptr_t>(saved.data()),
                    static_cast<intptr_t>(saved.size()));
    EXPECT_EQ(Indexes(*window), (std::vector<int32_t>{10, 11}));
    // The composition window's tags are its own: it ignores this snapshot.
    UIItemCompositionWnd* composition = OpenList<UIItemCompositionWnd>();
    // A single entry makes the difference visible, since applying the foreign snapshot would leave
    // two.
    Fill(*composition, 1);
    composition->SendMsg(nullptr, UIItemIdentifyWnd::kMsgRestore, reinterpret_cast<intptr_t>(saved.data()),
                         static_cast<intptr_t>(saved.size()));
    EXPECT_EQ(Indexes(*composition), (std::vector<int32_t>{10}));
    EXPECT_EQ(composition->GetSaveData()[0], 0x4E);  // 22350
}

TEST_F(UIItemIdentifyWndTest, ADamagedSnapshotChangesNothingPastItsEnd) {
    UIItemIdentifyWnd* window = OpenList<UIItemIdentifyWnd>();
    ASSERT_NE(window, nullptr);
    Fill(*window, 3);
    // The list block claims 200 bytes that are not there.
    const std::vector<uint8_t> damaged = {0x1C, 0x57, 0, 0, 0, 0, 0x1F, 0x57, 200, 0, 0, 0, 0x77, 0x01, 8, 0};
    // The damaged data has 16 bytes: a whole first block, the header of the second and 4 bytes of
    // its content. The claimed 200 must be checked against the size passed here before the list is
    // touched, so the three entries stay.
    window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgRestore, reinterpret_cast<intptr_t>(damaged.data()),
                    static_cast<intptr_t>(damaged.size()));
    EXPECT_EQ(Indexes(*window), (std::vector<int32_t>{10, 11, 12}));
}

// Tag 22100; one 22103 per entry with the 32-bit item id; 22102 with the
// 16-bit kind; 22101.
TEST_F(UIItemIdentifyWndTest, TheMakingListSnapshotRoundTrips) {
    UIMakingArrowListWnd* window = OpenList<UIMakingArrowListWnd>();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIMakingArrowListWnd::kMsgListKind, 2);
    const int32_t itemId = 3001;
    window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAppend, reinterpret_cast<intptr_t>(&itemId));
    // The entry block comes before the kind block, although its tag is the higher one. The id 3001
    // is 0x0BB9, stored in four bytes as B9 0B 0 0, and the kind takes just two.
    const std::vector<uint8_t> expected = {
        0x54, 0x56, 0, 0, 0, 0,                          // 22100
        0x57, 0x56, 4, 0, 0, 0, 0xB9, 0x0B, 0, 0,        // 22103: 3001
        0x56, 0x56, 2, 0, 0, 0, 2, 0,                    // 22102: kind 2
        0x55, 0x56, 0, 0, 0, 0,                          // 22101
    };
    const std::vector<uint8_t> saved = window->GetSaveData();
    EXPECT_EQ(saved, expected);

    // The first window is closed before the snapshot is read back, so the kind and the entry found
    // below can come only from the saved bytes, which the test holds in its own vector.
    g_windowMgr.DeleteWindow(UIMakingArrowListWnd::kWindowId);
    Frame({});
    UIMakingArrowListWnd* restored = OpenList<UIMakingArrowListWnd>();
    ASSERT_NE(restored, nullptr);
    restored->SendMsg(nullptr, UIItemIdentifyWnd::kMsgRestore, reinterpret_cast<intptr_t>(saved.data()),
                      static_cast<intptr_t>(saved.size()));
    EXPECT_EQ(restored->m_listKind, 2);
    ASSERT_EQ(restored->m_entries.size(), 1u);
    // The entry keeps its item id as decimal text, so the restored number is compared as a string.
    EXPECT_EQ(restored->m_entries[0].m_idText, "3001");
}

}  // namespace
