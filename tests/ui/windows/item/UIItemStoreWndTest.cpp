/*
 * Exercises the storage window with its category windows, its search window and the state they
 * share. Records are stored in the client state, the windows are refreshed by messages or by the
 * store call itself, and each lists the records that fit its category or search text in the common
 * sort order. Moves in and out only send requests to the game mode, which the tests compare with
 * the expected sequence, some down to the packet. Shared state and saved placements outlive a
 * window, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ItemWindowTestSupport.h"
#include "data/CItemInfoMgr.h"
#include "mode/PacketDispatchTable.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/item/UIItemDropCntWnd.h"
#include "ui/windows/item/UIItemStoreCommon.h"
#include "ui/windows/item/UIItemStoreFindWnd.h"
#include "ui/windows/item/UIItemStoreSubWnd.h"
#include "ui/windows/item/UIItemStoreWnd.h"

namespace {

class UIItemStoreWndTest : public itemwndtest::ItemWindowTest {
protected:
    // Open categories, sort mode and placements are remembered outside the windows; without this
    // reset a test would start from what the one before it left.
    UIItemStoreWndTest() {
        storewnd::SharedState() = storewnd::StorageSharedState();
        g_windowMgr.GetWindowLayout().itemStoreWnd.SetDefault();
        // The eight category windows have one placement record each, and each must be reset on its
        // own.
        for (ItemStoreSubPlacement& record : g_windowMgr.GetWindowLayout().itemStoreSubWnd) record.SetDefault();
        g_windowMgr.GetWindowLayout().itemStoreFindWnd.SetDefault();
    }
    // Clears the shared state once more, so that tests of other classes don't inherit it.
    ~UIItemStoreWndTest() override { storewnd::SharedState() = storewnd::StorageSharedState(); }

    static UIItemStoreWnd* OpenStore() {
        // MakeWindow returns the existing window when it is already open, so this also serves to
        // fetch the current one. The result is null if the window is of another class.
        return dynamic_cast<UIItemStoreWnd*>(g_windowMgr.MakeWindow(UIItemStoreWnd::kWindowId));
    }
    // Stores a record and marks the list as complete, as the list packets do.
    void Store(int32_t index, int32_t id, int32_t type, const std::string& name, int32_t count = 1) {
        // The name has to be known before the item is listed, as the tests compare display names.
        // The icon colour is derived from the id, so a drawn icon can be traced to its item.
        DescribeItem(id, name, 0x102030 + static_cast<uint32_t>(id));
        // With false an open window is not told, so a test that stores while the window is open
        // must send the refresh message itself.
        GetClientState().AddStoreItem(Item(index, id, type, count), false);
        GetClientState().m_storeListLoaded = 1;
    }
    static std::vector<std::string> Names(const UIItemBaseWnd& window) {
        // Keeps row order and duplicates, so a comparison covers the sorting as well as the
        // content.
        std::vector<std::string> names;
        for (const ITEM_RECORD& item : window.m_items) names.push_back(item.GetDisplayName());
        return names;
    }
    // The storage requests the game mode got (55, 56, 57, 78, 79).
    std::vector<itemwndtest::ItemModeCall> StorageRequests() const {
        // Other messages to the game mode, such as the end of a drag, are left out, while the
        // order of the requests is kept.
        std::vector<itemwndtest::ItemModeCall> found;
        for (const itemwndtest::ItemModeCall& call : Requests()) {
            if (call.message == 55 || call.message == 56 || call.message == 57 || call.message == 78 ||
                call.message == 79)
                found.push_back(call);
        }
        return found;
    }
    // The middle of a row: 33 for row 0 and 65 for row 1, well away from the borders.
    static int32_t RowY(int32_t row) { return 17 + 32 * row + 16; }
    // The drag record of an inventory or cart item of `count` pieces.
    void StartDrag(int32_t source, int32_t index, int32_t id, int32_t count) {
        // The count appears twice, in the record and as the dragged amount: the drag always takes
        // the whole stack.
        GameMode().BeginItemDrag(source, Item(index, id, 0, count), count, -1);
    }
};

using StoreNames = std::vector<std::string>;

TEST_F(UIItemStoreWndTest, TheWindowManagerMakesItAtItsDefaultPlacement) {
    RunInGame([&] {
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->m_x, 360);
        EXPECT_EQ(store->m_y, 200);
        EXPECT_EQ(store->m_width, 280);
        EXPECT_EQ(store->m_height, 458);
        // 384 / 32 is exactly 12 rows.
        EXPECT_EQ(store->m_visibleRows, (458 - 74) / 32);
        EXPECT_EQ(store->m_columns, 1);
        // Asking a second time must return the open window and not build another one.
        EXPECT_EQ(g_windowMgr.MakeWindow(UIItemStoreWnd::kWindowId), store);
        // The sub and search windows are the storage classes too.
        EXPECT_NE(dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.MakeWindow(309)), nullptr);
        EXPECT_NE(dynamic_cast<UIItemStoreFindWnd*>(g_windowMgr.MakeWindow(153)), nullptr);
    });
}

TEST_F(UIItemStoreWndTest, EachCategoryListsItsTypesAndATypeOfNoRowIsListedNowhere) {
    RunInGame([&] {
        Store(1, 501, 0, "Potion");
        Store(2, 2301, 4, "Coat");
        Store(3, 1101, 5, "Sword");
        Store(4, 4001, 6, "Card");
        Store(5, 7001, 3, "Stone");
        // Type 20 belongs to no category. The item must not turn up in a tab as a fallback.
        Store(6, 9001, 20, "Odd");
        Store(7, 1750, 10, "Arrow");
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SendMsg(nullptr, storewnd::kMsgRefresh);
        // One list for each tab in order: type 0 falls into tab 0, 4 into 2, 5 into 3, 10 into 5,
        // 6 into 6 and 3 into 7.
        const std::vector<StoreNames> expected = {{"Potion"}, {}, {"Coat"}, {"Sword"}, {}, {"Arrow"}, {"Card"},
                                                  {"Stone"}};
        // Goes through all eight tabs, the empty ones included: after a full tab, an empty one
        // must clear the rows.
        for (int32_t tab = 0; tab < 8; ++tab) {
            store->SendMsg(nullptr, UIItemStoreWnd::kMsgTab, tab);
            EXPECT_EQ(Names(*store), expected[static_cast<size_t>(tab)]) << "tab " << tab;
        }
        // An index past the tabs is clamped to the last one.
        store->SendMsg(nullptr, UIItemStoreWnd::kMsgTab, 12);
        // Eight tabs make 7 the last index, which is where 12 ends up.
        EXPECT_EQ(store->m_category, 7);
    });
}

// An item the server stores while the window is open shows in its list at
// once, and a second put of the same index adds to that row.
TEST_F(UIItemStoreWndTest, AnItemStoredWhileTheWindowIsOpenIsListedAtOnce) {
    RunInGame([&] {
        Store(1, 501, 0, "Potion", 2);
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SendMsg(nullptr, storewnd::kMsgRefresh);
        ASSERT_EQ(Names(*store), StoreNames({"Potion"}));
        DescribeItem(512, "Apple", 0x40B040);
        // The true is what differs from Store(): the open window has to take up the record without
        // a refresh message.
        GetClientState().AddStoreItem(Item(2, 512, 0, 3), true);
        EXPECT_EQ(Names(*store), StoreNames({"Potion", "Apple"}));
        // Index 1 is already stored, so its pieces are added, 2 + 4 = 6, and the row keeps its
        // first place.
        GetClientState().AddStoreItem(Item(1, 501, 0, 4), true);
        ASSERT_EQ(store->m_items.size(), 2u);
        EXPECT_EQ(store->m_items.front().m_count, 6);
    });
}

TEST_F(UIItemStoreWndTest, ACostumeByTheItemTableIsListedUnderCostumesOnly) {
    // The item table is a single shared instance. It must exist before the script is loaded and is
    // destroyed at the end, so that later tests don't see this costume.
    ASSERT_TRUE(CItemInfoMgr::CreateInstance());
    testkit::WriteDiskFile(m_client.File(CItemInfoMgr::kScriptName), R"(
        AddItemIsCostume(19500, true)
        function main() return true, "good" end)");
    ASSERT_TRUE(CItemInfoMgr::GetInstance()->LoadScript());
    RunInGame([&] {
        // Both items have type 4; the table entry for 19500 alone separates the hat from the coat.
        Store(1, 19500, 4, "Costume Hat");
        Store(2, 2301, 4, "Coat");
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        // Tab 2 takes type 4, so the hat has to be left out here, not just added to tab 4.
        store->SendMsg(nullptr, UIItemStoreWnd::kMsgTab, 2);
        EXPECT_EQ(Names(*store), (StoreNames{"Coat"}));
        store->SendMsg(nullptr, UIItemStoreWnd::kMsgTab, 4);
        EXPECT_EQ(Names(*store), (StoreNames{"Costume Hat"}));
        // Checking a box opens that category's window: box 4 opens window 150, just as 0 opens 146
        // and 6 opens 152.
        store->m_categoryBoxes[4]->SetCheck(1);
        auto* costumes = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.GetWindow(150));
        ASSERT_NE(costumes, nullptr);
        EXPECT_EQ(Names(*costumes), (StoreNames{"Costume Hat"}));
    });
    CItemInfoMgr::DestroyInstance();
}

TEST_F(UIItemStoreWndTest, TheSortBoxSortsByNameAndServerOrderComesBackEverywhere) {
    RunInGame([&] {
        Store(1, 501, 0, "B");
        Store(2, 502, 0, "A");
        Store(3, 503, 0, "AB");
        Store(4, 504, 0, "A");
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        // The category window is opened before the sorting, because the sort box has to rearrange
        // windows that are already open.
        store->m_categoryBoxes[0]->SetCheck(1);
        auto* sub = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.GetWindow(146));
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(Names(*sub), (StoreNames{"B", "A", "AB", "A"}));

        store->SendMsg(store->m_sortBox, storewnd::kMsgSortChoice, 1);
        // "A" is a prefix of "AB" and comes first.
        EXPECT_EQ(Names(*store), (StoreNames{"A", "A", "AB", "B"}));
        EXPECT_EQ(store->m_items[0].m_index, 2);  // equal names keep server order
        EXPECT_EQ(Names(*sub), (StoreNames{"A", "A", "AB", "B"}));

        store->SendMsg(store->m_sortBox, storewnd::kMsgSortChoice, 2);
        // Mode 2 is the exact reverse of mode 1, including the two equal names: index 4 now stands
        // before 2.
        EXPECT_EQ(Names(*store), (StoreNames{"B", "AB", "A", "A"}));
        EXPECT_EQ(store->m_items[2].m_index, 4);  // and come reversed
        EXPECT_EQ(Names(*sub), (StoreNames{"B", "AB", "A", "A"}));

        store->SendMsg(store->m_sortBox, storewnd::kMsgSortChoice, 0);
        // Going back to the order 1, 2, 3, 4 works only if sorting leaves the stored order itself
        // untouched.
        EXPECT_EQ(Names(*store), (StoreNames{"B", "A", "AB", "A"}));
        EXPECT_EQ(Names(*sub), (StoreNames{"B", "A", "AB", "A"}));
        // Only the sort box sets the mode.
        store->SendMsg(nullptr, storewnd::kMsgSortChoice, 1);
        // The message came without the sort box as its sender, so the mode must stay at the 0 set
        // before.
        EXPECT_EQ(storewnd::SharedState().sortMode, 0);
    });
}

TEST_F(UIItemStoreWndTest, DropsFromTheInventoryAndTheCartAskTheServerWithClampedCounts) {
    RunInGame([&] {
        GetClientState().AddItem(Item(7, 601, 0, 1), false);
        GetClientState().AddItem(Item(8, 602, 0, 10), false);
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);

        // A single piece is requested at once; the drag is over as soon as the drop returns.
        StartDrag(storewnd::kDragInventory, 7, 601, 1);
        store->OnDrop(60, RowY(0), &GameMode().m_dragItemInfo);
        EXPECT_FALSE(GameMode().IsDragging());

        // A stack asks how many; more than the inventory holds moves all.
        StartDrag(storewnd::kDragInventory, 8, 602, 10);
        store->OnDrop(60, RowY(0), &GameMode().m_dragItemInfo);
        auto* count = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(UIItemDropCntWnd::kWindowId));
        ASSERT_NE(count, nullptr);
        ASSERT_EQ(count->m_isShown, 1);
        // 99 is more than the 10 held, so the request must name 10.
        count->m_countEdit->SetText("99");
        count->SendMsg(nullptr, kWndMsgCommand, UIItemDropCntWnd::kOkId);

        // One piece from the cart needs no count question either, but it goes out as a message of
        // its own.
        StartDrag(storewnd::kDragCart, 3, 603, 1);
        store->OnDrop(60, RowY(0), &GameMode().m_dragItemInfo);

        EXPECT_EQ(StorageRequests(), (std::vector<itemwndtest::ItemModeCall>{
                                  {storewnd::kModeIntoStorage, 7, 1, 1},
                                  {storewnd::kModeIntoStorage, 8, 10, 10},
                                  {storewnd::kModeCartToStorage, 3, 1, 1},
                              }));
        // The stack's drag ends twice: after the request (message 38) and
        // when the count window closes.
        EXPECT_EQ(DragEnds(), 4);
        // The game mode turns the first two into "put in storage" packets.
        const auto packets = PacketsWithId(0x0364);
        ASSERT_EQ(packets.size(), 2u);
        // Id 0x0364, index 8 as 16 bits and the count 10 as 32 bits, all little-endian: 8 bytes.
        EXPECT_EQ(packets[1], (std::vector<uint8_t>{0x64, 0x03, 8, 0, 10, 0, 0, 0}));
    });
}

TEST_F(UIItemStoreWndTest, DropsTheStorageRefusesOnlyEndTheDrag) {
    struct RefusedDrop {
        int32_t source;
        bool tradeOpen;
    };
    // Storage items dropped back on the storage, an item from source 2, and an inventory item
    // while the trade window is open: the last is refused for the window, not for its source.
    for (const RefusedDrop& drop : {RefusedDrop{storewnd::kDragStorage, false}, RefusedDrop{2, false},
                                    RefusedDrop{storewnd::kDragInventory, true}}) {
        m_calls.clear();
        RunInGame([&] {
            UIItemStoreWnd* store = OpenStore();
            ASSERT_NE(store, nullptr);
            if (drop.tradeOpen) g_windowMgr.MakeWindow(storewnd::kTradeWnd);
            StartDrag(drop.source, 5, 601, 1);
            store->OnDrop(60, RowY(0), &GameMode().m_dragItemInfo);
            EXPECT_TRUE(StorageRequests().empty()) << "source " << drop.source;
            // Exactly one end: a drag that never ended would stay with the cursor, and no second
            // step may follow a refusal.
            EXPECT_EQ(DragEnds(), 1) << "source " << drop.source;
        });
        // Clears the windows between the rounds, so that each round opens the storage afresh.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIItemStoreWndTest, TheGuildStorageRefusesDropsWithANoticeAndNothingElse) {
    // Gives the two notices texts that can be recognised; the table is loaded before the window
    // runs.
    WriteDataFile("msgStringTable.txt",
                  windowtest::NumberedMessageTable({{2498, "storage in use"}, {2501, "no permission"}}));
    LoadMsgStringTable();
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        GameMode().m_guildStorageOpen = 1;
        StartDrag(storewnd::kDragInventory, 5, 601, 1);
        // The first drop meets a guild storage that is open but not marked as in use, which gives
        // the notice 2501.
        store->OnDrop(60, RowY(0), &GameMode().m_dragItemInfo);
        storewnd::SharedState().guildStorageInUse = 1;
        // The drag was not ended by the first refusal, so the same record can be dropped again.
        // With the flag set the notice is 2498.
        store->OnDrop(60, RowY(0), &GameMode().m_dragItemInfo);
        EXPECT_TRUE(StorageRequests().empty());
        EXPECT_EQ(DragEnds(), 0);
        // A picture the test's folder lacks is reported in three chat lines,
        // once a run: only in the first test that loads it. The notices are
        // what is left.
        std::vector<std::string> notices;
        for (size_t line = 0; line < chat.lines.size(); ++line) {
            if (chat.lines[line] == "Resource File Loading fail") {
                // Adds 2 here and 1 in the loop head, which steps over the three lines of one
                // report.
                line += 2;
                continue;
            }
            notices.push_back(chat.lines[line]);
        }
        // The order matters: it ties each text to its drop.
        EXPECT_EQ(notices, (std::vector<std::string>{"no permission", "storage in use"}));
    });
}

TEST_F(UIItemStoreWndTest, AltRightClickMovesTheStackToTheInventoryFirstThenTheCart) {
    RunInGame([&] {
        Store(4, 501, 0, "Potion", 30);
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        // The held Alt key turns a right click on an icon into a move.
        platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, true);
        // A stand-in for the cart window.
        auto* cart = new UIWindow();
        cart->Create(10, 10);
        g_windowMgr.AddWindow(cart);
        // Registering the window under the cart's id is enough to make the cart count as open.
        g_windowMgr.RegisterWindow(storewnd::kCartWnd, cart);
        g_windowMgr.MakeWindow(storewnd::kInventoryWnd);
        ASSERT_TRUE(g_windowMgr.IsWindowOpen(storewnd::kInventoryWnd));
        // Inventory and cart are both open at this point, so this click shows which of them is
        // preferred.
        store->OnRBtnDown(50, RowY(0));
        g_windowMgr.DeleteWindow(storewnd::kInventoryWnd);
        ASSERT_FALSE(g_windowMgr.IsWindowOpen(storewnd::kInventoryWnd));
        ASSERT_TRUE(g_windowMgr.IsWindowOpen(storewnd::kCartWnd));
        // The same click now falls to the cart, as the inventory window is gone.
        store->OnRBtnDown(50, RowY(0));
        // Beside the icon column nothing is hit.
        store->OnRBtnDown(100, RowY(0));
        // Row 1 is empty: a press below the last item must not pick the item above it.
        store->OnRBtnDown(50, RowY(1));
        // Four clicks give two requests, each for the full 30 pieces without a count question.
        EXPECT_EQ(StorageRequests(), (std::vector<itemwndtest::ItemModeCall>{{storewnd::kModeFromStorage, 4, 30, 0},
                                                                       {storewnd::kModeStorageToCart, 4, 30, 0}}));
    });
}

TEST_F(UIItemStoreWndTest, ClosingAsksTheServerAndTheNextStorageReopensTheSameCategories) {
    // A saved place that fits the 600 pixels of the screen (the default one
    // does not, and a reset record forgets the open categories).
    g_windowMgr.GetWindowLayout().itemStoreWnd.SetRect({360, 100, 280, 458});
    RunInGame([&] {
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->m_categoryBoxes[0]->SetCheck(1);
        store->m_categoryBoxes[6]->SetCheck(1);
        store->m_categoryBoxes[3]->SetCheck(1);
        // Opened and closed again before the storage closes, so this category must not come back
        // later.
        store->m_categoryBoxes[3]->SetCheck(0);
        EXPECT_EQ(g_windowMgr.GetWindow(149), nullptr);
        store->SendMsg(nullptr, storewnd::kMsgClick, UIItemStoreWnd::kCloseButtonId);
        // The category windows close with the button, but their categories must stay remembered
        // for the next opening.
        EXPECT_EQ(g_windowMgr.GetWindow(146), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(152), nullptr);
        // One close request in spite of several windows being closed.
        EXPECT_EQ(StorageRequests(), (std::vector<itemwndtest::ItemModeCall>{{storewnd::kModeCloseStorage, 0, 0, 0}}));
        EXPECT_EQ(PacketsWithId(0x0193).size(), 1u);

        // Removes the storage window itself, as the server's closed packet does it in the game.
        g_windowMgr.DeleteWindow(UIItemStoreWnd::kWindowId);
        ASSERT_NE(OpenStore(), nullptr);
        EXPECT_NE(g_windowMgr.GetWindow(146), nullptr);
        EXPECT_NE(g_windowMgr.GetWindow(152), nullptr);
        // The ids of the six other category windows: none may open besides those of boxes 0 and 6.
        for (int32_t id : {147, 148, 149, 150, 151, 309}) EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr) << id;

        // A sub window closed from elsewhere clears its box and its bit.
        g_windowMgr.DeleteWindow(152);
        // The category window was deleted directly and not through its box, so the storage window
        // has to be told of it.
        EXPECT_EQ(OpenStore()->m_categoryBoxes[6]->m_state, 0);
        // The open categories are bits: 1 for box 0 and 64 for box 6. From 65 the closing leaves
        // 1.
        EXPECT_EQ(OpenStore()->OpenCategories(), 1);
    });
}

TEST_F(UIItemStoreWndTest, TheStorageGripOnlyGrowsInRowsUpToSevenTenthsOfTheScreen) {
    RunInGame([&] {
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        // 600 pixels of screen allow 420: the window stays at its least height.
        store->SendMsg(nullptr, storewnd::kMsgResize, 3, 280, 560);
        // 600 x 7 / 10 = 420 is below the least height of 458, and the least height wins over the
        // limit.
        EXPECT_EQ(store->m_height, 458);
        store->SendMsg(nullptr, storewnd::kMsgResize, 7, 280, 300);
        EXPECT_EQ(store->m_height, 458);
    });
}

TEST_F(UIItemStoreWndTest, TheSubWindowGripSnapsToItsSteps) {
    struct GripCase {
        int32_t width, height, expectedWidth, expectedHeight;
    };
    RunInGame([&] {
        // A category window can be made by its id without the storage window being open.
        auto* sub = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.MakeWindow(147));
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->m_width, 140);
        EXPECT_EQ(sub->m_height, 145);
        EXPECT_EQ(sub->m_x, 60);
        EXPECT_EQ(sub->m_y, 50);
        // Widths run from 140 to 300 and heights from 145 to 305 in steps of 32. The height
        // doesn't change at the step's own size: 191 still gives 145, and 192 is the first to give
        // 177.
        for (const GripCase& grip : {GripCase{200, 200, 172, 177}, GripCase{150, 150, 140, 145},
                                     GripCase{330, 400, 300, 305}, GripCase{140, 191, 140, 145},
                                     GripCase{140, 192, 140, 177}}) {
            sub->SendMsg(nullptr, storewnd::kMsgResize, 7, grip.width, grip.height);
            EXPECT_EQ(sub->m_width, grip.expectedWidth) << grip.width << "x" << grip.height;
            EXPECT_EQ(sub->m_height, grip.expectedHeight) << grip.width << "x" << grip.height;
            // The three heights 145, 177 and 305 give 3, 4 and 8 rows.
            EXPECT_EQ(sub->m_visibleRows, (grip.expectedHeight - 38) / 32);
        }
        // The storage window's grip direction changes nothing here.
        sub->SendMsg(nullptr, storewnd::kMsgResize, 3, 300, 305);
        // 140 is left from the last case; 300 is a valid width and would show if the message had
        // been obeyed.
        EXPECT_EQ(sub->m_width, 140);
    });
}

TEST_F(UIItemStoreWndTest, ASubWindowOpensWhereItWasLeftUnlessThatIsOffTheScreen) {
    // A reference, not a copy: the place saved when the window goes is read through it further
    // down.
    std::array<ItemStoreSubPlacement, 8>& records = g_windowMgr.GetWindowLayout().itemStoreSubWnd;
    // Record 6 belongs to window 152 and record 3 to 149, the same numbering as the check boxes.
    records[6].SetRect({400, 300, 140, 145});
    records[3].SetRect({790, 300, 140, 145});
    RunInGame([&] {
        UIWindow* cards = g_windowMgr.MakeWindow(152);
        ASSERT_NE(cards, nullptr);
        EXPECT_EQ(cards->m_x, 400);
        EXPECT_EQ(cards->m_y, 300);
        // Moves it away from the stored place, so that the record below can't match by having been
        // left alone.
        cards->Move(420, 310);
        g_windowMgr.DeleteWindow(152);
        Frame({});  // the input pass removes the closed window, which saves its place
        EXPECT_EQ(records[6].Rect(), (PlacementRect{420, 310, 140, 145}));
        UIWindow* weapons = g_windowMgr.MakeWindow(149);
        ASSERT_NE(weapons, nullptr);
        // The saved x of 790 counts as off the screen, so the window takes its default place. That
        // place differs by category: window 147 has y 50, this one 205.
        EXPECT_EQ(weapons->m_x, 60);
        EXPECT_EQ(weapons->m_y, 205);
    });
}

TEST_F(UIItemStoreWndTest, TheSearchListsMatchingNamesAndItsCloseLetsANewSearchReopenIt) {
    RunInGame([&] {
        Store(1, 501, 0, "Red Potion");
        Store(2, 502, 0, "red herb");
        Store(3, 1101, 5, "Red Sword");
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        // The three names test two things at once: the sword lies in another category and must be
        // found, the herb differs in its small letter and must not.
        store->m_searchEdit->SetText("Red");
        store->SendMsg(nullptr, storewnd::kMsgClick, UIItemStoreWnd::kSearchButtonId);
        auto* find = dynamic_cast<UIItemStoreFindWnd*>(g_windowMgr.GetWindow(153));
        ASSERT_NE(find, nullptr);
        EXPECT_EQ(store->m_findWindow, find);
        EXPECT_EQ(Names(*find), (StoreNames{"Red Potion", "Red Sword"}));
        // The search box is emptied after a search, ready for the next text.
        EXPECT_STREQ(store->m_searchEdit->GetText(), "");
        // The search fills its own window; the storage window keeps listing its tab.
        EXPECT_EQ(Names(*store), (StoreNames{"Red Potion", "red herb"}));

        store->SendMsg(store->m_sortBox, storewnd::kMsgSortChoice, 2);
        // The search result follows the sort box like the other lists, reversed here by mode 2.
        EXPECT_EQ(Names(*find), (StoreNames{"Red Sword", "Red Potion"}));

        store->m_searchEdit->SetText("Blue");
        store->SendMsg(nullptr, storewnd::kMsgClick, UIItemStoreWnd::kSearchButtonId);
        // Read through the old pointer: a second search refills the open window, and no match
        // empties it.
        EXPECT_TRUE(find->m_items.empty());

        find->SendMsg(nullptr, storewnd::kMsgClick, UIItemStoreFindWnd::kCloseButtonId);
        EXPECT_EQ(g_windowMgr.GetWindow(153), nullptr);
        // The storage window keeps a pointer to the search window, which must be reset when that
        // closes; otherwise the next search would use a window that no longer exists.
        EXPECT_EQ(store->m_findWindow, nullptr);
        store->m_searchEdit->SetText("herb");
        store->SendMsg(nullptr, storewnd::kMsgClick, UIItemStoreWnd::kSearchButtonId);
        find = dynamic_cast<UIItemStoreFindWnd*>(g_windowMgr.GetWindow(153));
        ASSERT_NE(find, nullptr);
        EXPECT_EQ(Names(*find), (StoreNames{"red herb"}));
    });
}

TEST_F(UIItemStoreWndTest, TheSearchMatchesWholeCharactersOfTheCodePageOnly) {
    // 949 is the Korean code page, in which a lead byte such as 0xB0 forms one character with the
    // byte after it.
    GetLanguageSettings().codePage = 949;
    // In the table below one name is written as two literals side by side, because a hex escape
    // swallows any hex digit after it: an "A" directly behind \x41 would become part of the
    // number.
    struct SearchCase {
        const char* name;
        const char* text;
        bool found;
    };
    // "\xB0\x41" is one double-byte character whose second byte is "A".
    for (const SearchCase& search : {SearchCase{"Apple", "App", true}, SearchCase{"Apple", "app", false},
                                     SearchCase{"x\xB0\x41", "A", false}, SearchCase{"\xB0\x41" "A", "A", true},
                                     SearchCase{"\xB0\x41", "\xB0\x41", true}, SearchCase{"Apple", "", true},
                                     SearchCase{"Ap", "Apple", false}}) {
        // A match may start only where a character starts. The 0x41 inside the pair is therefore
        // no "A", while an "A" after the pair is. Case counts, an empty text fits each name, and a
        // text longer than the name doesn't fit.
        EXPECT_EQ(storewnd::ContainsOnCharacter(search.name, search.text), search.found)
            << search.name << " / " << search.text;
    }
}

TEST_F(UIItemStoreWndTest, ItShowsTheLoadingNoticeUntilTheListEndsThenTheCountInItsColour) {
    WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{3540, "Loading"}}));
    LoadMsgStringTable();
    RunInGame([&] {
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        // Count 3 of capacity 3 arrives before any record, so a known count alone must not end the
        // loading notice.
        store->SendMsg(nullptr, storewnd::kMsgCount, 3, 3);
        TakeTextDraws();
        Draw(*store);
        std::vector<std::string> draws = TakeTextDraws();
        EXPECT_EQ(store->m_scrollBar->m_isShown, 0);
        // A recorded text has its position after an "@", so this prefix finds the notice wherever
        // it is drawn.
        EXPECT_NE(std::find_if(draws.begin(), draws.end(),
                               [](const std::string& d) { return d.rfind("Loading@", 0) == 0; }),
                  draws.end());
        // The notice's inner box is white.
        EXPECT_TRUE(SameColour(Pixel(*store, 100, 180), 0xFFFFFF));

        // Besides adding the record, this marks the list as complete, which is what makes the
        // notice go away.
        Store(1, 501, 0, "Potion");
        store->SendMsg(nullptr, storewnd::kMsgRefresh);
        Draw(*store);
        draws = TakeTextDraws();
        EXPECT_EQ(store->m_scrollBar->m_isShown, 1);
        const std::string y = std::to_string(458 - 19);
        // The number shown is the 3 from the count message and not the one record listed. As it
        // equals the capacity it is drawn in 0000FF.
        EXPECT_NE(std::find(draws.begin(), draws.end(), "3@22," + y + "#0000FF"), draws.end())
            << testing::PrintToString(draws);
        // The icon of row 0 at (44, 21).
        EXPECT_TRUE(SameColour(Pixel(*store, 44 + 10, 21 + 10), 0x102030 + 501));

        // The count message is enough to change number and colour: 2 of 3 is no longer full. No
        // refresh is sent.
        store->SendMsg(nullptr, storewnd::kMsgCount, 2, 3);
        Draw(*store);
        draws = TakeTextDraws();
        EXPECT_NE(std::find(draws.begin(), draws.end(), "2@22," + y + "#232323"), draws.end())
            << testing::PrintToString(draws);
    });
}

// The capacity packet {u16 0x00F2, i16 count, i16 capacity} through the game's
// dispatch table opens the window with its count; the closed packet
// {u16 0x00F8} removes it.
TEST_F(UIItemStoreWndTest, TheServersCapacityAndClosedPacketsOpenAndCloseTheWindow) {
    RunInGame([&] {
        // Takes the id from the first two bytes, low byte first, and calls the handler found for
        // it as a member of the running game mode, the way a received packet is handled.
        const auto dispatch = [&](const std::vector<uint8_t>& packet) {
            const uint16_t id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
            const PacketDispatchEntry& entry = PacketDispatchTable::GetInstance().Find(id);
            ASSERT_NE(entry.handler, nullptr);
            (GameMode().*entry.handler)(packet.data(), static_cast<int32_t>(packet.size()));
        };
        // A packet of the wrong length is skipped.
        dispatch({0xF2, 0x00, 7, 0});
        EXPECT_EQ(g_windowMgr.GetWindow(UIItemStoreWnd::kWindowId), nullptr);
        dispatch({0xF2, 0x00, 7, 0, 40, 0});
        auto* store = dynamic_cast<UIItemStoreWnd*>(g_windowMgr.GetWindow(UIItemStoreWnd::kWindowId));
        ASSERT_NE(store, nullptr);
        // Count and capacity come from bytes 2 to 5: 7, 0 gives 7 and 40, 0 gives 40.
        EXPECT_EQ(store->m_itemCount, 7);
        EXPECT_EQ(store->m_capacity, 40);
        dispatch({0xF8, 0x00});
        EXPECT_EQ(g_windowMgr.GetWindow(UIItemStoreWnd::kWindowId), nullptr);
    });
}

TEST_F(UIItemStoreWndTest, ReplayBytesWithTheEndRecordRefreshTheList) {
    RunInGame([&] {
        UIItemStoreWnd* store = OpenStore();
        ASSERT_NE(store, nullptr);
        const std::vector<uint8_t> saved = store->GetSaveData();
        // Two empty records, 0x51A4 and 0x51A5, each an id of two bytes and a length of four.
        EXPECT_EQ(saved, (std::vector<uint8_t>{0xA4, 0x51, 0, 0, 0, 0, 0xA5, 0x51, 0, 0, 0, 0}));
        // The record is in the client state now, but the open window doesn't list it yet, so a
        // filled list shows that a restore took place.
        Store(1, 501, 0, "Potion");
        std::vector<uint8_t> other = saved;
        // Spoils the first record's id and leaves the end record whole, so the start alone decides
        // about the refusal.
        other[0] = 0;
        store->SendMsg(nullptr, storewnd::kMsgRestore, reinterpret_cast<intptr_t>(other.data()),
                       static_cast<intptr_t>(other.size()));
        // The refused bytes must not trigger the refresh that the proper ones below do.
        EXPECT_TRUE(store->m_items.empty());
        store->SendMsg(nullptr, storewnd::kMsgRestore, reinterpret_cast<intptr_t>(saved.data()),
                       static_cast<intptr_t>(saved.size()));
        EXPECT_EQ(Names(*store), (StoreNames{"Potion"}));
    });
}

}  // namespace
