/*
 * Checks the inventory window by driving a real UIItemWnd through the window manager, the client
 * state and, where a test needs the game mode, RunInGame. A typical test fills the client state
 * first, opens the window, switches tabs or sends clicks, and then reads back the listed indexes,
 * drawn pixels and text, recorded requests, packets or chat lines. The window's list is a filtered
 * view built when a tab is selected or a refresh arrives, so a change to a tab or filter field
 * shows only after that. Recorders such as the text draws and chat lines are emptied by reading
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ItemWindowTestSupport.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/item/UIItemDropCntWnd.h"
#include "ui/windows/item/UIItemWnd.h"
#include "ui/windows/item/UINoticeMessageBox_LockSellItem.h"

namespace {

using itemwndtest::ItemModeCall;

// Adds shorthands for the inventory to the shared item window fixture. They are static and keep no
// state of their own; what they touch is the global window manager and client state.
class UIItemWndTest : public itemwndtest::ItemWindowTest {
protected:
    // The cast yields null if the manager makes nothing or makes another kind of window, so
    // callers assert on the result before they use it.
    static UIItemWnd* OpenInventory() {
        return dynamic_cast<UIItemWnd*>(g_windowMgr.MakeWindow(UIItemWnd::kWindowId));
    }
    // Returns the indexes in list order, which is also cell order, so comparing the result checks
    // both the filter and the sorting.
    static std::vector<int32_t> Listed(const UIItemWnd& window) {
        std::vector<int32_t> indexes;
        for (const ITEM_RECORD& item : window.m_items) indexes.push_back(item.m_index);
        return indexes;
    }
    // Goes through the tab message rather than setting m_tab, because the message also rebuilds
    // m_items. Selecting the tab already shown is therefore a way to apply a changed sub-filter.
    static void SelectTab(UIItemWnd& window, int32_t tab) {
        window.SendMsg(nullptr, UIItemWnd::kMsgTabSelected, tab);
    }
    // Passes false, unlike the refresh test, which passes true to have open windows told. Items
    // added this way are meant to be in place before the window builds its list.
    static void AddToInventory(const ITEM_RECORD& item) { GetClientState().AddItem(item, false); }
    // The centre of a cell of the page, in window and in screen coordinates.
    static int32_t CellMidX(const UIItemWnd& window, int32_t cell) { return window.CellX(cell) + 16; }
    // Cells are 32 pixels apart, so 16 is half a cell. The result is relative to the window;
    // callers that need screen coordinates add m_x and m_y themselves.
    static int32_t CellMidY(const UIItemWnd& window, int32_t cell) { return window.CellY(cell) + 16; }
    // Taking the lines also empties the queue, so each call returns what was said since the last
    // one. A call with its result ignored discards older lines.
    static std::vector<std::string> ChatLines() {
        std::vector<std::string> lines;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines()) {
            lines.push_back(line.text);
        }
        return lines;
    }
};

TEST_F(UIItemWndTest, TheWindowManagerMakesTheInventoryWithItsDefaultPlacement) {
    UIItemWnd* window = OpenInventory();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(8), window);
    // The cells start at x 44 and are 32 wide, so 7 columns end at 44 + 224 = 268 and leave 12
    // pixels on the right.
    EXPECT_EQ(window->m_width, 280);
    EXPECT_EQ(window->m_columns, 7);
    // The record's default tab and sub-filters.
    EXPECT_EQ(window->m_tab, 0);
    EXPECT_EQ(window->m_filterItems, 3);
    EXPECT_EQ(window->m_filterEquip, 3);
    EXPECT_EQ(window->m_filterEtc, 4);
    EXPECT_EQ(window->m_x, 0);
    EXPECT_EQ(window->m_y, 120);
    ASSERT_NE(window->m_tabs, nullptr);
    EXPECT_EQ(window->m_tabs->GetTabCount(), 4);
    EXPECT_EQ(window->m_tabs->m_captions[1], windowtest::M(2050));
    // The grip rule keeps at least the tab strip's height beside the rows.
    EXPECT_GE(window->m_height, window->m_tabs->m_height + 38);
    // While the window is not minimised the remembered full height and the actual height agree;
    // they part only when it shrinks to its title bar.
    EXPECT_EQ(window->m_fullHeight, window->m_height);
}

TEST_F(UIItemWndTest, EachTabListsItsTypesAndFavouritesOnlyTheFavouritesTab) {
    // Index 4 has an equipment type but is a favourite, so it must appear on tab 3 and be absent
    // from tab 1. Index 7, of type 20, belongs to no tab and is missing from all four expected
    // lists.
    const struct {
        int32_t index, type;
        bool favourite;
    } items[] = {{1, 0, false},  {2, 18, false}, {3, 4, false}, {4, 5, true},   {5, 3, false},
                 {6, 10, false}, {7, 20, false}, {8, 2, false}, {9, 15, false}, {10, 19, false}};
    for (const auto& entry : items) {
        ITEM_RECORD item = Item(entry.index, 500 + entry.index, entry.type);
        item.m_flag = entry.favourite ? 1 : 0;
        AddToInventory(item);
    }
    UIItemWnd* window = OpenInventory();
    ASSERT_NE(window, nullptr);
    // By type, tab 0 takes 0, 18 and 2, tab 1 takes 4 and 15, and tab 2 takes 3, 10 and 19. Within
    // a tab the items keep the order in which they were added.
    const std::vector<std::vector<int32_t>> expected = {{1, 2, 8}, {3, 9}, {5, 6, 10}, {4}};
    for (int32_t tab = 0; tab < 4; ++tab) {
        SelectTab(*window, tab);
        EXPECT_EQ(Listed(*window), expected[static_cast<size_t>(tab)]) << "tab " << tab;
    }
    // The narrower sub-filters of the first two tabs.
    window->m_filterItems = 0;
    SelectTab(*window, 0);
    EXPECT_EQ(Listed(*window), (std::vector<int32_t>{1}));
    window->m_filterItems = 2;
    SelectTab(*window, 0);
    EXPECT_EQ(Listed(*window), (std::vector<int32_t>{8}));
    // Filter 0 matches neither piece on the equipment tab, and filter 1 matches type 4 but not
    // type 15. Index 9 is thus seen only under the wider default filter 3.
    window->m_filterEquip = 0;
    SelectTab(*window, 1);
    EXPECT_EQ(Listed(*window), (std::vector<int32_t>{}));
    window->m_filterEquip = 1;
    SelectTab(*window, 1);
    EXPECT_EQ(Listed(*window), (std::vector<int32_t>{3}));
}

// The names are chosen so that no simpler order passes: sorting by name alone would give 3, 1, 4,
// 2, and the order of adding gives 1, 2, 3, 4, while the grouped order is 3, 2, 1, 4.
TEST_F(UIItemWndTest, TheSortButtonOrdersFavouritesByGroupThenByName) {
    DescribeItem(601, "Apple", 0xFF101010);
    DescribeItem(602, "Zeta", 0xFF202020);
    DescribeItem(603, "+Blade", 0xFF303030);
    DescribeItem(604, "Axe", 0xFF404040);
    const struct {
        int32_t index, id, type;
    } favourites[] = {{1, 601, 18}, {2, 602, 0}, {3, 603, 0}, {4, 604, 4}};
    for (const auto& entry : favourites) {
        ITEM_RECORD item = Item(entry.index, entry.id, entry.type);
        item.m_flag = 1;
        AddToInventory(item);
    }
    UIItemWnd* window = OpenInventory();
    ASSERT_NE(window, nullptr);
    // Outside the favourites tab the button does nothing.
    window->SendMsg(nullptr, kWndMsgCommand, UIItemWnd::kSortId);
    EXPECT_EQ(GetClientState().m_favouritesSorted, 0);
    SelectTab(*window, 3);
    EXPECT_EQ(Listed(*window), (std::vector<int32_t>{1, 2, 3, 4}));
    window->SendMsg(nullptr, kWndMsgCommand, UIItemWnd::kSortId);
    EXPECT_EQ(GetClientState().m_favouritesSorted, 1);
    // Usable items (group 0) by name, "+" before letters; then type 18
    // (group 1); then the type-4 equipment (group 2).
    EXPECT_EQ(Listed(*window), (std::vector<int32_t>{3, 2, 1, 4}));
    // While the flag is set a refresh keeps the order.
    window->SendMsg(nullptr, UIItemBaseWnd::kMsgRefresh);
    EXPECT_EQ(Listed(*window), (std::vector<int32_t>{3, 2, 1, 4}));
}

TEST_F(UIItemWndTest, IconsOfTheCurrentTabFillTheCellsRowByRow) {
    DescribeItem(701, "Red", 0xFFC01010);
    DescribeItem(702, "Green", 0xFF10C010);
    DescribeItem(703, "Blue", 0xFF1010C0);
    AddToInventory(Item(1, 701, 0));
    AddToInventory(Item(2, 703, 4));  // tab 1: not drawn on tab 0
    // Third in the bag but second on tab 0, so it has to land in the second cell. Cells follow the
    // filtered list, not the item's index.
    AddToInventory(Item(3, 702, 2));
    UIItemWnd* window = OpenInventory();
    ASSERT_NE(window, nullptr);
    Draw(*window);
    // Samples 2 pixels inside the cell's corner. Cells begin at 44, 76 and 108 across, and the
    // first row begins at 21.
    EXPECT_TRUE(SameColour(Pixel(*window, 44 + 2, 21 + 2), 0xC01010));
    EXPECT_TRUE(SameColour(Pixel(*window, 76 + 2, 21 + 2), 0x10C010));
    EXPECT_FALSE(SameColour(Pixel(*window, 108 + 2, 21 + 2), 0x1010C0));
    SelectTab(*window, 1);
    Draw(*window);
    EXPECT_TRUE(SameColour(Pixel(*window, 44 + 2, 21 + 2), 0x1010C0));
}

TEST_F(UIItemWndTest, TheHeldCountTurnsRedAtTheLimit) {
    // The limit is 100 plus the extension; the limit text follows the count
    // one pixel after its width (6 pixels a character here).
    const struct {
        int32_t items, extension;
        const char* held;
        const char* colour;
        const char* limit;
    } cases[] = {{99, 0, "99", "232323", "/100@48,"},
                 {100, 0, "100", "0000FF", "/100@54,"},
                 {100, 5, "100", "232323", "/105@54,"},
                 {105, 5, "105", "0000FF", "/105@54,"}};
    for (const auto& c : cases) {
        // Without this reset the items of the previous case would add to the count of the next
        // one.
        ResetClientStateForTests();
        for (int32_t i = 1; i <= c.items; ++i) AddToInventory(Item(i, 800 + i, 0));
        // Set after the items are added: AddItem itself does not stop at the limit, so the last
        // case can hold 105 before the extension allows it.
        GetClientState().m_inventoryExtension = c.extension;
        UIItemWnd* window = OpenInventory();
        ASSERT_NE(window, nullptr);
        // Drops text drawn earlier, so that the list taken after Draw holds this drawing alone.
        TakeTextDraws();
        Draw(*window);
        const std::vector<std::string> draws = TakeTextDraws();
        const std::string bottom = std::to_string(window->m_height - 15);
        const std::string held = std::string(c.held) + "@35," + bottom + "#" + c.colour;
        const std::string limit = std::string(c.limit) + bottom + "#000000";
        EXPECT_NE(std::find(draws.begin(), draws.end(), held), draws.end()) << held;
        EXPECT_NE(std::find(draws.begin(), draws.end(), limit), draws.end()) << limit;
        // The next case needs a newly made window over the reset client state, not the one opened
        // here.
        g_windowMgr.DeleteWindow(UIItemWnd::kWindowId);
    }
}

TEST_F(UIItemWndTest, DoubleClicksUseOrWearByType) {
    DescribeItem(901, "Potion", 0xFF111111);
    DescribeItem(902, "Box", 0xFF222222);
    ITEM_RECORD usable = Item(1, 901, 0);
    ITEM_RECORD type18 = Item(2, 902, 18);
    ITEM_RECORD sword = Item(3, 903, 4);
    sword.m_wearMask = 2;
    ITEM_RECORD unidentified = Item(4, 904, 4);
    unidentified.m_wearMask = 2;
    unidentified.m_identified = 0;
    ITEM_RECORD worn = Item(5, 905, 5);
    worn.m_wearMask = 16;
    worn.m_location = 16;
    ITEM_RECORD egg = Item(6, 906, 6);
    ITEM_RECORD shadow = Item(7, 907, 10);
    shadow.m_wearMask = 64;
    ITEM_RECORD etc = Item(8, 908, 3);
    // The order of adding fixes the cells used below: tab 1 shows indexes 3, 4 and 5 in cells 0 to
    // 2, and tab 2 shows 6, 7 and 8.
    for (const ITEM_RECORD& item : {usable, type18, sword, unidentified, worn, egg, shadow, etc}) {
        AddToInventory(item);
    }
    RunInGame(
        [&] {
            UIItemWnd* window = OpenInventory();
            // A failed ASSERT inside the lambda leaves only the lambda. The checks after RunInGame
            // still run and may then fail as well.
            ASSERT_NE(window, nullptr);
            const struct {
                int32_t tab, cell;
                std::vector<ItemModeCall> requests;
            } cases[] = {
                {0, 0, {{27, 1, 0, 0}}},   // usable: use
                {0, 1, {{27, 2, 0, 0}}},   // type 18: use after the yes
                {1, 0, {{19, 3, 2, 0}}},   // wearable: wear at its location
                {1, 1, {}},                // unidentified: nothing
                {1, 2, {}},                // worn already: nothing
                {2, 0, {{123, 6, 0, 0}}},  // type 6
                {2, 1, {{87, 7, 64, 0}}},  // type 10
                {2, 2, {}},                // type 3: nothing
                {2, 3, {}},                // an empty cell
            };
            for (const auto& c : cases) {
                // Empties the record so that the comparison covers this one double click; a
                // leftover request would make the cases that expect none fail.
                m_calls.clear();
                SelectTab(*window, c.tab);
                window->OnLBtnDblClk(CellMidX(*window, c.cell), CellMidY(*window, c.cell));
                EXPECT_EQ(Requests(), c.requests) << "tab " << c.tab << " cell " << c.cell;
            }
            // Ctrl with the swap-equipment switch wears into the swap set.
            GetClientState().m_swapEquipMode = 1;
            platform::GetKeyboardState().SetKeyHeld(platform::VK_CONTROL, true);
            m_calls.clear();
            SelectTab(*window, 1);
            window->OnLBtnDblClk(CellMidX(*window, 0), CellMidY(*window, 0));
            // Same index and wear mask as the ordinary wear request above, 3 and 2, but request
            // 302 takes the place of 19.
            EXPECT_EQ(Requests(), (std::vector<ItemModeCall>{{302, 3, 2, 0}}));
            // The key state is global and would otherwise stay held for the clicks that follow.
            platform::GetKeyboardState().SetKeyHeld(platform::VK_CONTROL, false);
            // A double click on the title bar minimises.
            const int32_t height = window->m_height;
            window->OnLBtnDblClk(40, 8);
            EXPECT_EQ(window->m_height, 17);
            window->OnLBtnDblClk(40, 8);
            EXPECT_EQ(window->m_height, height);
        },
        172);
    // One box for all the clicks above: only the type 18 item asks before use, while the type 0
    // item is used without a question.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "Use Box?");
}

TEST_F(UIItemWndTest, ANegativeStatus4BlocksType18Items) {
    AddToInventory(Item(2, 902, 18));
    GetClientState().SetStatusValue(4, -1);
    RunInGame(
        [&] {
            UIItemWnd* window = OpenInventory();
            ASSERT_NE(window, nullptr);
            window->OnLBtnDblClk(CellMidX(*window, 0), CellMidY(*window, 0));
        },
        172);
    // Neither a request nor a box: the status is checked before the question is asked, so the
    // player is not prompted for a use that would be refused.
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(UIItemWndTest, DropsEndInTheRightRequest) {
    ITEM_RECORD single = Item(30, 1001, 3, 1);
    ITEM_RECORD stack = Item(31, 1002, 3, 5);
    GetClientState().AddStoreItem(single, false);
    GetClientState().AddStoreItem(stack, false);
    ITEM_RECORD carried = Item(40, 1003, 3, 2);
    AddToInventory(carried);
    ITEM_RECORD worn = Item(41, 1004, 4, 1);
    RunInGame([&] {
        UIItemWnd* window = OpenInventory();
        ASSERT_NE(window, nullptr);
        CGameMode& mode = GameMode();
        // DropDrag takes screen coordinates, unlike the click handlers, so the window's position
        // is added. The window stays on tab 0, where none of these type 3 items is listed.
        const int32_t gridX = window->m_x + CellMidX(*window, 3);
        const int32_t gridY = window->m_y + CellMidY(*window, 0);

        // One piece from storage moves at once.
        mode.BeginItemDrag(UIItemWnd::kDragStorage, single, 1, -1);
        mode.DropDrag(gridX, gridY);
        EXPECT_EQ(Requests(), (std::vector<ItemModeCall>{{56, 30, 1, 1}}));
        // Requests and DragEnds both read m_calls. Requests leaves the drag ends out, so the two
        // can be checked separately, and clearing m_calls resets both.
        EXPECT_EQ(DragEnds(), 1);

        // Equipment taken off: by the drag's slot, 0 for equipment, 1 for costumes.
        m_calls.clear();
        mode.BeginItemDrag(UIItemWnd::kDragEquipment, worn, 1, 5);
        mode.DropDrag(gridX, gridY);
        mode.BeginItemDrag(UIItemWnd::kDragCostume, worn, 1, 7);
        mode.DropDrag(gridX, gridY);
        EXPECT_EQ(Requests(), (std::vector<ItemModeCall>{{20, 5, 0, 1}, {20, 7, 1, 1}}));
        EXPECT_EQ(DragEnds(), 2);

        // An inventory item dropped on its own grid only ends the drag.
        m_calls.clear();
        mode.BeginItemDrag(UIItemWnd::kDragInventory, carried, 2, -1);
        mode.DropDrag(gridX, gridY);
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(DragEnds(), 1);

        // A material of the make-target process goes back to that window.
        m_windows.Open(80);
        mode.BeginItemDrag(UIItemWnd::kDragMaterial, carried, 1, -1);
        mode.DropDrag(gridX, gridY);
        // Must stop here if nothing arrived, because back() on an empty vector is undefined.
        ASSERT_FALSE(m_windows.log.messages.empty());
        EXPECT_EQ(m_windows.log.messages.back().windowId, 80);
        EXPECT_EQ(m_windows.log.messages.back().message, 75);

        // On the tab strip it marks (tab 3) or unmarks (other tabs) a favourite.
        const UITabControl& tabs = *window->m_tabs;
        for (int32_t tab : {3, 0}) {
            mode.BeginItemDrag(UIItemWnd::kDragInventory, carried, 2, -1);
            // The tabs run down the strip, so the tab's offset is added to y. The extra 3 pixels
            // put the drop inside the tab instead of on its edge.
            const int32_t along = tabs.GetTabOffset(tab) + 3;
            mode.DropDrag(window->m_x + tabs.m_x + 4, window->m_y + tabs.m_y + along);
        }
        // The bytes are the packet id with its low byte first, then index 40 in two bytes, then 0
        // for marking or 1 for unmarking. The order follows the loop, tab 3 before tab 0.
        EXPECT_EQ(PacketsWithId(0x0907),
                  (std::vector<std::vector<uint8_t>>{{0x07, 0x09, 40, 0, 0}, {0x07, 0x09, 40, 0, 1}}));

        // A stack from storage asks how many first.
        m_calls.clear();
        mode.BeginItemDrag(UIItemWnd::kDragStorage, stack, 5, -1);
        mode.DropDrag(gridX, gridY);
        // Looks at m_calls itself, not at Requests, so it also shows that no drag end was sent
        // when the count window opened.
        EXPECT_TRUE(m_calls.empty());
        auto* count = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(UIItemDropCntWnd::kWindowId));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->m_isShown, 1);
        EXPECT_EQ(count->m_purpose, 6);
        // The edit field starts with the dragged count, so accepting it unchanged would stand for
        // the whole stack of 5.
        EXPECT_STREQ(count->m_countEdit->GetText(), "5");
    });
}

TEST_F(UIItemWndTest, PressingOnAnItemStartsAnInventoryDragOfTheWholeStack) {
    AddToInventory(Item(21, 2101, 0, 7));
    RunInGame([&] {
        UIItemWnd* window = OpenInventory();
        ASSERT_NE(window, nullptr);
        // An empty cell starts nothing.
        Frame({Move(window->m_x + CellMidX(*window, 1), window->m_y + CellMidY(*window, 0)),
               Message(platform::WM_LBUTTONDOWN)});
        // The button has to come up before the second press, so that the next WM_LBUTTONDOWN is a
        // new press on the filled cell.
        Frame({Message(platform::WM_LBUTTONUP)});
        EXPECT_FALSE(GameMode().IsDragging());
        Frame({Move(window->m_x + CellMidX(*window, 0), window->m_y + CellMidY(*window, 0)),
               Message(platform::WM_LBUTTONDOWN)});
        const DragRecord& drag = GameMode().m_dragItemInfo;
        EXPECT_EQ(drag.Source(), UIItemWnd::kDragInventory);
        EXPECT_EQ(drag.ItemIndex(), 21);
        EXPECT_EQ(drag.Count(), 7);
        EXPECT_EQ(drag.IdText(), "2101");
    });
}

TEST_F(UIItemWndTest, AltRightClickSendsTheItemToTheOpenTargetAndCtrlIdentifies) {
    ITEM_RECORD stack = Item(12, 1201, 4, 3);
    stack.m_identified = 0;
    stack.m_wearMask = 2;
    AddToInventory(stack);
    RunInGame([&] {
        UIItemWnd* window = OpenInventory();
        ASSERT_NE(window, nullptr);
        SelectTab(*window, 1);
        const int32_t x = CellMidX(*window, 0);
        const int32_t y = CellMidY(*window, 0);

        platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, true);
        m_windows.Open(40);  // the vending cart
        window->OnRBtnDown(x, y);
        m_windows.Open(33);  // storage comes first
        window->OnRBtnDown(x, y);
        // Both windows are open at the second click, and storage wins: request 76 goes out while
        // only the cart is open, 55 once storage is too. Both carry index 12 and the full stack of
        // 3.
        EXPECT_EQ(Requests(), (std::vector<ItemModeCall>{{76, 12, 3, 3}, {55, 12, 3, 3}}));
        platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, false);

        // No magnifier: the chat says so, and the request still goes out on tab 1.
        platform::GetKeyboardState().SetKeyHeld(platform::VK_CONTROL, true);
        // Called only to discard lines left by the steps above, so the next call returns just what
        // the Ctrl click said.
        ChatLines();
        window->OnRBtnDown(x, y);
        EXPECT_EQ(PacketsWithId(0x0A35), (std::vector<std::vector<uint8_t>>{{0x35, 0x0A, 12, 0}}));
        EXPECT_EQ(ChatLines(), (std::vector<std::string>{windowtest::M(2735)}));
        // With another tab shown only the message comes (the cell still
        // holds the item: the list is not rebuilt).
        window->m_tab = 0;
        window->OnRBtnDown(x, y);
        // The sent packets are not cleared between steps, so this count is a running total: still
        // 1 after the click on tab 0, and 2 after the next one on tab 1.
        EXPECT_EQ(PacketsWithId(0x0A35).size(), 1u);
        EXPECT_EQ(ChatLines(), (std::vector<std::string>{windowtest::M(2735)}));
        // With a magnifier in the bag nothing is said.
        AddToInventory(Item(13, 611, 2));
        window->m_tab = 1;
        window->OnRBtnDown(x, y);
        EXPECT_TRUE(ChatLines().empty());
        EXPECT_EQ(PacketsWithId(0x0A35).size(), 2u);
        platform::GetKeyboardState().SetKeyHeld(platform::VK_CONTROL, false);
    });
}

TEST_F(UIItemWndTest, ASavedMinimisedRecordRestoresItsHeightOnRestore) {
    // A reference to the manager's own record. It must be filled before the window opens, which
    // reads it, and SaveInfo's results can later be read through the same name.
    ItemWndPlacement& record = g_windowMgr.GetWindowLayout().itemWnd;
    record.SetDefault();
    record.x = 100;
    record.y = 200;
    // Not a whole number of columns: 7 columns need 280 and 8 would need 312, so the window is
    // expected to come back at 280.
    record.w = 300;
    record.h = 17;
    record.orgHeight = 184;
    record.curTab = 2;
    UIItemWnd* window = OpenInventory();
    ASSERT_NE(window, nullptr);
    const int32_t tabs = window->m_tabs->m_height;
    // The grip rule of 184: the tab strip plus whole rows of the rest.
    const int32_t clamped = std::max(184, tabs + 38);
    // Integer division drops a partial row. With a strip 100 high, for example, 184 - 100 - 38
    // leaves 46, which is one row, so the height becomes 100 + 32 + 38 = 170. The max above keeps
    // the remainder from going below zero.
    const int32_t restored = tabs + (clamped - tabs - 38) / 32 * 32 + 38;
    EXPECT_EQ(window->m_height, 17);
    EXPECT_EQ(window->m_fullHeight, restored);
    EXPECT_EQ(window->m_width, 280);
    EXPECT_EQ(window->m_tab, 2);
    EXPECT_EQ(window->m_tabs->m_selectedTab, 2);
    EXPECT_EQ(window->m_x, 100);
    EXPECT_EQ(window->m_y, 200);
    // Restoring uses the full height worked out on opening, not the raw 184 from the record.
    window->SendMsg(nullptr, kWndMsgCommand, kMiniButtonId);
    EXPECT_EQ(window->m_height, restored);
    window->SaveInfo();
    // Saved while restored, so both heights in the record now hold the rounded value and the 17 is
    // gone.
    EXPECT_EQ(record.h, restored);
    EXPECT_EQ(record.orgHeight, restored);
    EXPECT_EQ(record.curTab, 2);
    EXPECT_EQ(record.curRadio3, 4);
}

TEST_F(UIItemWndTest, TheDealLockNoticeGoesAfterTwoSecondsAndTheLockStays) {
    UIItemWnd* window = OpenInventory();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, kWndMsgCommand, UIItemWnd::kDealLockId);
    EXPECT_EQ(GetClientState().m_favouriteDealLock, 1);
    ASSERT_NE(window->m_lockNotice, nullptr);
    EXPECT_EQ(window->m_lockNotice->m_y, window->m_height - 50);
    // Exactly 2000 ms is still within the notice's time, and the one extra millisecond ends it.
    // Advancing the clock removes nothing by itself; the check happens in OnProcess.
    m_clock.AdvanceMilliseconds(2000);
    window->OnProcess();
    EXPECT_NE(window->m_lockNotice, nullptr);
    m_clock.AdvanceMilliseconds(1);
    window->OnProcess();
    EXPECT_EQ(window->m_lockNotice, nullptr);
    EXPECT_EQ(GetClientState().m_favouriteDealLock, 1);
    // Switching it off and on again brings a new notice.
    window->SendMsg(nullptr, kWndMsgCommand, UIItemWnd::kDealLockId);
    EXPECT_EQ(GetClientState().m_favouriteDealLock, 0);
    window->SendMsg(nullptr, kWndMsgCommand, UIItemWnd::kDealLockId);
    EXPECT_NE(window->m_lockNotice, nullptr);
}

TEST_F(UIItemWndTest, TheDealLockNoticeShowsItsTextAndGoesAtOnceOnItsCloseButton) {
    WriteInterfaceBitmap("inventory/bt_close.bmp", 10, 10, 0x404040);
    UIItemWnd* window = OpenInventory();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, kWndMsgCommand, UIItemWnd::kDealLockId);
    UINoticeMessageBox_LockSellItem* notice = window->m_lockNotice;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->m_width, 242);
    EXPECT_EQ(notice->m_height, 26);
    TakeTextDraws();
    Draw(*notice);
    const std::string text = windowtest::M(2951);
    // Centres the text in the 242 pixel width: a text 100 wide would start at (242 - 100) / 2 =
    // 71.
    const int32_t textX = (242 - notice->GetTextWidth(text.c_str(), 0, 0, 12, 0, 0)) / 2;
    const std::vector<std::string> draws = TakeTextDraws();
    EXPECT_NE(std::find(draws.begin(), draws.end(), text + "@" + std::to_string(textX) + ",5#FFFFFF"), draws.end());

    // Other clicks do nothing; the close button removes it before its time.
    notice->SendMsg(nullptr, kWndMsgCommand, 169);
    EXPECT_EQ(window->m_lockNotice, notice);
    m_clock.AdvanceMilliseconds(500);
    UIWindow* close = nullptr;
    for (UIWindow* child : notice->GetChildren()) {
        if (child->m_id == 186) close = child;
    }
    ASSERT_NE(close, nullptr);
    // The button is as wide as its 10 pixel bitmap, so it spans 229 to 239 and leaves 3 pixels to
    // the notice's right edge.
    EXPECT_EQ(close->m_x, 229);
    EXPECT_EQ(close->m_y, 4);
    int32_t x = 0;
    int32_t y = 0;
    // The button's own m_x and m_y are relative to the notice, while Click works on the screen, so
    // the position is converted first.
    close->GetGlobalCoor(x, y);
    Click(x + close->m_width / 2, y + close->m_height / 2);
    // Reads the window's pointer because the notice itself has been removed; the local pointers to
    // it and its button must not be used from here on. Closing the notice does not release the
    // lock.
    EXPECT_EQ(window->m_lockNotice, nullptr);
    EXPECT_EQ(GetClientState().m_favouriteDealLock, 1);
}

TEST_F(UIItemWndTest, TheClientStateRefreshesTheOpenItemWindows) {
    UIItemWnd* window = OpenInventory();
    ASSERT_NE(window, nullptr);
    // The shortcut bar and the barter market are told too; storage (its
    // own list) is not.
    for (int32_t id : {36, 334, 33}) m_windows.Open(id);
    GetClientState().AddItem(Item(5, 1501, 0), true);
    // No tab or refresh message is sent by the test, so the new item can be listed only because
    // AddItem told the open window.
    EXPECT_EQ(Listed(*window), (std::vector<int32_t>{5}));
    std::vector<int32_t> refreshed;
    for (const testkit::ReceivedWindowMessage& message : m_windows.log.messages) {
        // Keeps only message 23, the refresh, since the opened windows may receive others. Window
        // 33 must not show up among the receivers.
        if (message.message == 23) refreshed.push_back(message.windowId);
    }
    EXPECT_EQ(refreshed, (std::vector<int32_t>{36, 334}));
    GetClientState().RemoveItem(5, 1);
    EXPECT_TRUE(Listed(*window).empty());
    // Closing the inventory clears the new marks.
    GetClientState().AddItem(Item(6, 1502, 0), true);
    GetClientState().MarkNewItem(6);
    // Read from the window's own list, so marking an item has to reach a list that was already
    // built.
    EXPECT_EQ(window->m_items.front().m_newMark, 1);
    g_windowMgr.DeleteWindow(UIItemWnd::kWindowId);
    // The window is gone by now, so the mark is read from the client state, where closing must
    // have cleared it.
    EXPECT_EQ(GetClientState().GetItemByIndex(6).m_newMark, 0);
}

TEST_F(UIItemWndTest, HoveringAnItemShowsItsNameAndCount) {
    DescribeItem(1601, "Herb", 0xFF303030);
    AddToInventory(Item(3, 1601, 0, 12));
    RunInGame([&] {
        UIItemWnd* window = OpenInventory();
        ASSERT_NE(window, nullptr);
        // Takes window coordinates, like the click handlers. The balloon belongs to the game mode,
        // which is why the test runs inside RunInGame.
        window->OnMouseHover(CellMidX(*window, 0), CellMidY(*window, 0));
        const UITransBalloonText* balloon = GameMode().GetBalloon();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(controltest::BalloonText(*balloon), "Herb: 12 ea");
    });
}

}  // namespace
