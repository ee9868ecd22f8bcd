/*
 * Checks the window that prepares a shop, 41 for selling and 174 for buying, together with the
 * mirror, 42, that shows what can still be offered. A server packet or a helper makes the set-up,
 * and items then move between the mirror and a list in the client state. Prices, amounts and a
 * title go into the set-up's edit boxes. OK checks them and sends the open request, which is read
 * back as packet bytes. The row limit must be in the client state before the set-up is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ShopWindowTestSupport.h"
#include "mode/PacketDispatchTable.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/item/UIItemDropCntWnd.h"
#include "ui/windows/item/UIMerchantItemWnd.h"
#include "ui/windows/item/UIMerchantMirrorItemWnd.h"
#include "ui/windows/item/UIMerchantShopMakeWnd.h"

namespace {

// Resets the stored placements, the shared price-check flag and the key states, which outlive the
// windows, and offers helpers that open a set-up without a server packet.
class UIMerchantShopMakeWndTest : public shopwndtest::ShopWindowTest {
protected:
    UIMerchantShopMakeWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{225, "no title"},
                                                                              {369, "price"},
                                                                              {588, "ea"},
                                                                              {602, "not a number"},
                                                                              {603, "unidentified"},
                                                                              {604, "zero price?"},
                                                                              {1705, "max %d"},
                                                                              {1729, "listed"},
                                                                              {2467, "over limit?"},
                                                                              {2494, "no items"},
                                                                              {2930, "pick a cell"},
                                                                              {3222, "net "}}));
        LoadMsgStringTable();
        WindowLayout& layout = g_windowMgr.GetWindowLayout();
        layout.merchantItemWnd.SetDefault();
        layout.merchantMirrorItemWnd.SetDefault();
        layout.buyingStoreMirrorItemWnd.SetDefault();
        layout.merchantShopMakeWnd.SetDefault();
        layout.buyingStoreMakeWnd.SetDefault();
        UIMerchantShopMakeWnd::SetPriceCheckOn(false);
        DescribeItem(501, "Potion", 0x2040C0);
        DescribeItem(512, "Apple", 0x40B040);
    }
    ~UIMerchantShopMakeWndTest() override {
        UIMerchantShopMakeWnd::SetPriceCheckOn(false);
        // A test that stops early with Alt held would otherwise leave the key down for the next
        // one.
        platform::GetKeyboardState().Clear();
    }

    // Finds the handler by the first two bytes, low byte first, so 0x2D, 0x01 is id 0x012D, and
    // calls it on the game mode; use it inside RunInGame. A failed ASSERT here leaves this method
    // alone, and the test itself goes on.
    void Dispatch(const std::vector<uint8_t>& packet) {
        const auto id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
        const PacketDispatchEntry& entry = PacketDispatchTable::GetInstance().Find(id);
        ASSERT_NE(entry.handler, nullptr);
        (GameMode().*entry.handler)(packet.data(), static_cast<int32_t>(packet.size()));
    }
    static UIMerchantShopMakeWnd* Setup(int32_t id = 41) {
        return dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.GetWindow(id));
    }
    static UIMerchantMirrorItemWnd* Mirror(int32_t id = 42) {
        return dynamic_cast<UIMerchantMirrorItemWnd*>(g_windowMgr.GetWindow(id));
    }
    // A vending set-up of `rows` rows with the items already in its list.
    static UIMerchantShopMakeWnd* OpenVendingSetup(int32_t rows, const std::vector<ITEM_RECORD>& listed) {
        CClientState& state = GetClientState();
        // Set before the window is made, which takes its row count from it. The items are added
        // afterwards to the client state's list, and the set-up follows that list.
        state.m_vendingItemLimit = rows;
        auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.MakeWindow(41));
        for (const ITEM_RECORD& item : listed) state.AddShopMakeItem(item, false, 1);
        return setup;
    }
    static UIMerchantShopMakeWnd* OpenBuyingSetup(int32_t rows, const std::vector<ITEM_RECORD>& listed) {
        CClientState& state = GetClientState();
        state.m_buyingItemLimit = rows;
        auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.MakeWindow(174));
        // The buying shop's entries are added as its mirror adds them:
        // refused when listed already, which refreshes window 174.
        for (const ITEM_RECORD& item : listed) state.AddShopMakeItem(item, true, 1);
        return setup;
    }
    static void HoldAlt(bool held) { platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, held); }
    static std::vector<uint8_t> TitleField(const std::string& title) {
        // The title sits in a fixed field of 80 bytes filled up with zeros, so it must be no
        // longer than that.
        std::vector<uint8_t> field(80, 0);
        std::copy(title.begin(), title.end(), field.begin());
        return field;
    }
    static bool DrawnStartingWith(const std::vector<std::string>& draws, const std::string& head) {
        return std::any_of(draws.begin(), draws.end(),
                           [&](const std::string& draw) { return draw.rfind(head, 0) == 0; });
    }
};

// The whole way of a shop opened where the player stands: the server grants
// three slots, the cart shows in the mirror, three of five potions are
// dragged in, a price and a title are typed and OK sends the open request.
TEST_F(UIMerchantShopMakeWndTest, GrantedSlotsDraggedItemsAndOkOpenTheShop) {
    CClientState& state = GetClientState();
    state.AddMerchantItem(Item(2, 501, 0, 5));
    RunInGame([&] {
        // The third byte grants the 3 slots. Handling the packet makes both the set-up and the
        // mirror.
        Dispatch({0x2D, 0x01, 3, 0});
        UIMerchantShopMakeWnd* setup = Setup();
        UIMerchantMirrorItemWnd* mirror = Mirror();
        ASSERT_NE(setup, nullptr);
        ASSERT_NE(mirror, nullptr);
        EXPECT_EQ(setup->m_width, 400);
        EXPECT_EQ(setup->m_rowCount, 3);
        ASSERT_NE(setup->m_restoreButton, nullptr);
        EXPECT_EQ(setup->m_restoreButton->m_x, 400 - 156);
        ASSERT_EQ(mirror->m_items.size(), 1u);
        // A row without an item takes no price; its edit opens once the row is filled.
        EXPECT_EQ(setup->m_priceEdits[0]->m_readOnly, 1);

        // Pressed on the mirror's first cell, released over the set-up's
        // rows (clear of the mirror, which overlaps its top).
        mirror->OnLBtnDown(RowX(), RowY(0));
        // There are five pieces to take, so the drop asks for a count before anything moves.
        // Answering 3 leaves 5 - 3 = 2 in the mirror.
        GameMode().DropDrag(setup->m_x + 200, setup->m_y + 150);
        ASSERT_TRUE(CountAsked());
        AnswerCount("3");
        ASSERT_EQ(setup->m_items.size(), 1u);
        EXPECT_EQ(setup->m_items[0].m_count, 3);
        EXPECT_EQ(state.GetMerchantMirrorItemCountByIndex(2), 2);
        EXPECT_EQ(setup->m_priceEdits[0]->m_readOnly, 0);

        setup->m_priceEdits[0]->SetText("20000000");
        setup->m_titleEdit->SetText("Cheap");
        setup->SendMsg(nullptr, 6, UIMerchantShopMakeWnd::kOkButtonId);
        EXPECT_TRUE(m_boxes.empty());
        const auto packets = PacketsWithId(0x01B2);
        ASSERT_EQ(packets.size(), 1u);
        // The length of 93 is 4 bytes of id and length, 80 of title, 1 for open and 8 for the
        // single entry.
        std::vector<uint8_t> expected = {0xB2, 0x01, 93, 0};
        const std::vector<uint8_t> title = TitleField("Cheap");
        expected.insert(expected.end(), title.begin(), title.end());
        // Open, then (index 2, count 3, price 20,000,000 = 0x01312D00).
        expected.insert(expected.end(), {1, 2, 0, 3, 0, 0x00, 0x2D, 0x31, 0x01});
        EXPECT_EQ(packets[0], expected);
        EXPECT_EQ(state.m_myShopTitle, "Cheap");
        EXPECT_EQ(state.m_storeInfoBackup.m_title, "Cheap");
        // OK also writes the typed price into the client state's list; until then it is just text
        // in the edit.
        EXPECT_EQ(state.GetShopMakeItemByOrder(0).m_price, 20'000'000);
    });
}

TEST_F(UIMerchantShopMakeWndTest, OkRefusesWhatCannotOpen) {
    struct OkCase {
        const char* name;
        std::vector<ITEM_RECORD> listed;
        const char* price;
        const char* title;
        std::vector<std::string> boxes;
    };
    ITEM_RECORD unidentified = Item(4, 512, 0, 1);
    unidentified.m_identified = 0;
    // Each row breaks one rule, so exactly one box is expected. The zero price is a question and
    // not a refusal; with no answer passed to RunInGame it counts as no, which ends the attempt.
    const std::vector<OkCase> cases = {
        {"no items", {}, "0", "Shop", {"no items"}},
        {"a price that is no number", {Item(2, 501, 0, 1)}, "12a", "Shop", {"not a number"}},
        {"an unidentified item", {unidentified}, "10", "Shop", {"unidentified"}},
        {"a zero price is answered no", {Item(2, 501, 0, 1)}, "0", "Shop", {"zero price?"}},
        {"an empty title", {Item(2, 501, 0, 1)}, "10", "", {"no title"}},
    };
    for (const OkCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The cases share one fixture, so the boxes are cleared before each case, and the windows
        // and the list after it.
        m_boxes.clear();
        RunInGame([&] {
            UIMerchantShopMakeWnd* setup = OpenVendingSetup(3, row.listed);
            ASSERT_NE(setup, nullptr);
            setup->m_priceEdits[0]->SetText(row.price);
            setup->m_titleEdit->SetText(row.title);
            setup->SendMsg(nullptr, 6, UIMerchantShopMakeWnd::kOkButtonId);
            EXPECT_EQ(m_boxes, row.boxes);
            EXPECT_TRUE(PacketsWithId(0x01B2).empty());
            g_windowMgr.RemoveAllWindows();
            GetClientState().ClearMerchantShopMakeList();
        });
    }
}

// 10,000 listed and 25,000 more dragged: only 20,000 fit the 30,000 of one
// entry, and the cut is told.
TEST_F(UIMerchantShopMakeWndTest, ADragPastThePieceLimitAddsOnlyWhatFits) {
    CClientState& state = GetClientState();
    state.AddMerchantItem(Item(2, 501, 0, 30000));
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        // Puts 10,000 straight into the list, which takes nothing from the mirror: it still has
        // all 30,000.
        UIMerchantShopMakeWnd* setup = OpenVendingSetup(3, {Item(2, 501, 0, 10000)});
        ASSERT_NE(setup, nullptr);
        GameMode().BeginItemDrag(UIMerchantShopMakeWnd::kDragFromVendingMirror, Item(2, 501, 0, 30000), 25000, -1);
        // Message 38 is the drop. With room for 30,000 - 10,000 = 20,000, the mirror goes down to
        // 10,000, and the 5,000 pieces that do not fit are not taken from it.
        setup->SendMsg(nullptr, 38);
        EXPECT_EQ(state.GetShopMakeItemCountByIndex(2), 30000);
        EXPECT_EQ(state.GetMerchantMirrorItemCountByIndex(2), 10000);
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{"max 30000"}));
        EXPECT_FALSE(GameMode().IsDragging());
    });
}

// The middle of three rows leaves: the third price moves up and the third
// row turns grey and read-only.
TEST_F(UIMerchantShopMakeWndTest, RemovingTheMiddleRowMovesTheLastPriceUp) {
    RunInGame([&] {
        UIMerchantShopMakeWnd* setup =
            OpenVendingSetup(3, {Item(2, 501, 0, 1), Item(3, 512, 0, 1), Item(4, 501, 0, 1)});
        ASSERT_NE(setup, nullptr);
        const char* prices[] = {"100", "200", "300"};
        for (size_t i = 0; i < 3; ++i) {
            setup->m_priceEdits[i]->m_readOnly = 0;
            // Typed prices live in the edits and not in the list, so a removed entry must shift
            // them along with the rows.
            setup->m_priceEdits[i]->SetText(prices[i]);
        }
        // The entry leaves the client state's list, and the window has to follow without being
        // told by the test.
        GetClientState().RemoveShopMakeItem(Item(3, 512, 0, 1), false);
        ASSERT_EQ(setup->m_items.size(), 2u);
        EXPECT_EQ(setup->m_priceEdits[0]->m_text, "100");
        EXPECT_EQ(setup->m_priceEdits[1]->m_text, "300");
        EXPECT_EQ(setup->m_priceEdits[2]->m_text, "0");
        EXPECT_EQ(setup->m_priceEdits[2]->m_readOnly, 1);
    });
}

// The buy limit is every wanted piece at its price with the commission
// added: 5 percent only above 10,000,000.
TEST_F(UIMerchantShopMakeWndTest, TheBuyLimitFollowsPricesAmountsAndCommission) {
    struct LimitCase {
        const char* price;
        const char* amount;
        const char* limit;
    };
    // 20,000,000 plus 5 percent is 21,000,000, and two of them make 42,000,000. The threshold
    // applies to the price of one piece: five at exactly 10,000,000 total 50,000,000 with nothing
    // added. For 10,000,001 the commission is 500,000.05, and the fraction is dropped.
    const LimitCase cases[] = {
        {"20000000", "2", "42000000"},
        {"10000000", "5", "50000000"},
        {"10000001", "1", "10500001"},
    };
    RunInGame([&] {
        UIMerchantShopMakeWnd* setup = OpenBuyingSetup(2, {Item(2, 501, 0, 1)});
        ASSERT_NE(setup, nullptr);
        ASSERT_NE(setup->m_limitEdit, nullptr);
        for (const LimitCase& row : cases) {
            SCOPED_TRACE(row.price);
            setup->m_priceEdits[0]->SetText(row.price);
            setup->m_countEdits[0]->SetText(row.amount);
            // The limit is worked out in OnProcess, so new texts count from the next pass on.
            setup->OnProcess();
            EXPECT_EQ(setup->m_limitEdit->m_text, row.limit);
        }
    });
}

// A price typed above 1,000,000,000 is asked about; yes holds it at the limit.
TEST_F(UIMerchantShopMakeWndTest, ATypedPriceAboveTheLimitIsHeldAtItOnYes) {
    RunInGame(
        [&] {
            UIMerchantShopMakeWnd* setup = OpenVendingSetup(3, {Item(2, 501, 0, 1)});
            ASSERT_NE(setup, nullptr);
            UIEditCtrl* price = setup->m_priceEdits[0];
            price->m_readOnly = 0;
            // The focus tells the set-up which row is being typed in, so it is set before the
            // first pass.
            g_windowMgr.SetFocusEdit(price);
            setup->OnProcess();  // the row becomes the active one
            price->SetText("1500000000");
            setup->OnProcess();
            EXPECT_EQ(m_boxes, (std::vector<std::string>{"over limit?"}));
            // The held price is written back with commas. The 172 passed to RunInGame below is the
            // yes.
            EXPECT_EQ(price->m_text, "1,000,000,000");
        },
        172);
}

TEST_F(UIMerchantShopMakeWndTest, PlacedRouteHidesBothWindowsUntilARefusalBringsThemBack) {
    CClientState& state = GetClientState();
    // Put in the inventory and not in the cart: on this route the packet names the items by
    // inventory index and the mirror shows those.
    state.AddItem(Item(6, 501, 0, 4), false);
    RunInGame([&] {
        // 0x0A7E: three slots, the inventory item of index 6.
        Dispatch({0x7E, 0x0A, 7, 0, 3, 6, 0});
        UIMerchantShopMakeWnd* setup = Setup();
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->m_listReceived, 1);
        ASSERT_EQ(Mirror()->m_items.size(), 1u);
        EXPECT_EQ(Mirror()->m_items[0].m_index, 6);
        // Hides the set-up and its mirror but keeps both alive, so a refusal can bring them back
        // as they were.
        setup->SetOpenState(1);
        EXPECT_EQ(setup->m_isShown, 0);
        EXPECT_EQ(Mirror()->m_isShown, 0);
        // Made so that the refusal has a selection to clear.
        setup->SetSelection(10, 12);
        EXPECT_TRUE(setup->HasSelection());
        // 0x0A81: vending kind 100, result 2.
        Dispatch({0x81, 0x0A, 100, 2});
        EXPECT_EQ(setup->m_isShown, 1);
        EXPECT_EQ(Mirror()->m_isShown, 1);
        EXPECT_FALSE(setup->HasSelection());
    });
}

// The row shows what the seller gets: a price of 20,000,000 less its 5
// percent, next to the item's icon.
TEST_F(UIMerchantShopMakeWndTest, ARowDrawsItsIconAndTheNetAmount) {
    RunInGame([&] {
        UIMerchantShopMakeWnd* setup = OpenVendingSetup(3, {Item(2, 501, 0, 1)});
        ASSERT_NE(setup, nullptr);
        // The commas are skipped when the number is read. 5 percent of 20,000,000 is 1,000,000,
        // which leaves the 19,000,000 looked for below.
        setup->m_priceEdits[0]->SetText("20,000,000");
        TakeTextDraws();
        Draw(*setup);
        const std::vector<std::string> draws = TakeTextDraws();
        // Row 0: the labels at (width - 165, 72 - 15) and (width - 165, 72).
        EXPECT_TRUE(DrawnStartingWith(draws, "price@235,57#"));
        // At width 400 the labels start at 400 - 165 = 235, the upper one 15 pixels above the
        // lower, at 57.
        EXPECT_TRUE(DrawnStartingWith(draws, "net @235,72#"));
        EXPECT_TRUE(std::any_of(draws.begin(), draws.end(),
                                [](const std::string& d) { return d.rfind("19,000,000@", 0) == 0 && d.find(",72#") != std::string::npos; }));
        // The icon at (7, 48).
        EXPECT_TRUE(SameColour(Pixel(*setup, 7 + 12, 48 + 12), 0x2040C0));
    });
}

// ---- The mirror and the cart ----

TEST_F(UIMerchantShopMakeWndTest, GripProposalsSnapToWholeCells) {
    struct SnapCase {
        int32_t w, h, width, height, columns, rows;
    };
    // Both sides snap down to 24 + 32 * n: 320 gives 24 + 9 * 32 = 312 and 240 gives 216, while
    // 100 by 50 is raised to the smallest size. Cells are counted from the snapped size: (312 -
    // 40) / 32 = 8 columns and (216 - 38) / 32 = 5 rows.
    const SnapCase cases[] = {{300, 200, 280, 184, 7, 4}, {320, 240, 312, 216, 8, 5}, {100, 50, 248, 120, 6, 2}};
    RunInGame([&] {
        auto* mirror = dynamic_cast<UIMerchantMirrorItemWnd*>(g_windowMgr.MakeWindow(42));
        auto* cart = dynamic_cast<UIMerchantItemWnd*>(g_windowMgr.MakeWindow(40));
        ASSERT_NE(mirror, nullptr);
        for (const SnapCase& row : cases) {
            SCOPED_TRACE(row.w);
            std::vector<UIItemBaseWnd*> windows = {mirror};
            if (cart != nullptr) windows.push_back(cart);
            for (UIItemBaseWnd* window : windows) {
                // Message 14 carries the grip's proposal, with the wanted width and height last.
                // Cart and mirror get the same cases because they must snap alike.
                window->SendMsg(nullptr, 14, 7, row.w, row.h);
                EXPECT_EQ(window->m_width, row.width);
                EXPECT_EQ(window->m_height, row.height);
                EXPECT_EQ(window->m_columns, row.columns);
                EXPECT_EQ(window->m_visibleRows, row.rows);
            }
        }
    });
}

TEST_F(UIMerchantShopMakeWndTest, AltRightClickMovesTheWholeMirrorEntryAndBack) {
    CClientState& state = GetClientState();
    state.AddMerchantItem(Item(2, 501, 0, 5));
    RunInGame([&] {
        UIMerchantShopMakeWnd* setup = OpenVendingSetup(3, {});
        // The mirror comes with the set-up; the test does not make it separately.
        UIMerchantMirrorItemWnd* mirror = Mirror();
        ASSERT_NE(setup, nullptr);
        ASSERT_NE(mirror, nullptr);
        // With Alt held, a right click moves a whole entry at once, with no count asked and no
        // drag started.
        HoldAlt(true);
        mirror->OnRBtnDown(RowX(), RowY(0));
        EXPECT_EQ(state.GetShopMakeItemCountByIndex(2), 5);
        EXPECT_EQ(state.GetMerchantMirrorItemCountByIndex(2), 0);
        // Back from the set-up row's icon.
        setup->OnRBtnDown(20, 60);
        // The point (20, 60) lies on the first row's icon, which is drawn from (7, 48). One click
        // returns all five pieces.
        EXPECT_EQ(state.GetShopMakeItemCount(), 0);
        EXPECT_EQ(state.GetMerchantMirrorItemCountByIndex(2), 5);
        EXPECT_FALSE(GameMode().IsDragging());
        // The same click without Alt opens the description, window 12, so the key alone decides.
        HoldAlt(false);
        mirror->OnRBtnDown(RowX(), RowY(0));
        EXPECT_NE(g_windowMgr.GetWindow(12), nullptr);
    });
}

}  // namespace
