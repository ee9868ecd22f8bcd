/*
 * Drives the windows of player-run shops through a running game mode: a vending shop that sells to
 * the customer, and a buying shop the customer sells to. A shop opens from a dispatched packet or
 * from entries put into the client state. Rows are then dragged or clicked into the customer's
 * list, and that list becomes a packet or is dropped. The windows share the shop list and the
 * purchase list in the client state, so a change made there shows in a window after its refresh
 * message 23. The pure rules for counts, money and window sizes are tested first, without a
 * window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ShopWindowTestSupport.h"
#include "actor/CActorNameCard.h"
#include "data/ItemDesc.h"
#include "mode/PacketDispatchTable.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "support/TestPacketWriter.h"
#include "ui/UIResBitmap.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/item/UIMerchantItemPurchaseMSGWnd.h"
#include "ui/windows/item/UIMerchantItemPurchaseWnd.h"
#include "ui/windows/item/UIMerchantItemShopWnd.h"
#include "ui/windows/item/UIMerchantShopCommon.h"

namespace {

using windowtest::M;
using BrowsedList = std::vector<std::pair<std::string, int32_t>>;
using merchantshop::Notice;

// One entry of another player's shop as the shop list packet carries it.
struct BrowsedShopEntry {
    // The shop's own number for the entry. The purchase packet sends it back to name what is
    // bought, and the shop window leaves out an entry whose index is 0.
    int32_t index = 0;
    int32_t itemId = 0;
    // Decides how a drag behaves in these tests: an entry of type 0 with several pieces asks for a
    // count, while one of type 4 with a single piece goes into the list at once.
    int32_t type = 0;
    int32_t count = 0;
    int32_t price = 0;
};

// The shop list {u16 0x0800, u16 length, u32 owner, u32 shop} followed by
// 63-byte entries {u32 price, u16 count, i16 index, u8 type, u32 item id,
// u8 identified, u8 damaged, u8 refine, 4 x u32 cards, 5 x (i16, i16, u8)
// options, u32 location, u16 look}.
std::vector<uint8_t> BrowsedShopListPacket(uint32_t ownerId, uint32_t shopId,
                                           const std::vector<BrowsedShopEntry>& entries) {
    // The header is 2 + 2 + 4 + 4 = 12 bytes. The test of the timed shop list cuts at exactly that
    // offset to reuse the entries, so a longer header here has to be matched there.
    testkit::TestPacketWriter packet(0x0800);
    packet.Var().U32(ownerId).U32(shopId);
    for (const BrowsedShopEntry& entry : entries) {
        // The field widths add up to 4 + 2 + 2 + 1 + 4 + 1 + 1 + 1 + 16 + 25 + 4 + 2 = 63 bytes.
        // The order matters as much as the sum, because the handler finds fields by position. The
        // item is written as identified, undamaged, unrefined and without cards or options.
        packet.U32(static_cast<uint32_t>(entry.price))
            .U16(static_cast<uint32_t>(entry.count))
            .U16(static_cast<uint32_t>(entry.index))
            .U8(static_cast<uint32_t>(entry.type))
            .U32(static_cast<uint32_t>(entry.itemId))
            .U8(1)
            .U8(0)
            .U8(0)
            .Zeros(16)
            .Zeros(25)
            .U32(0)
            .U16(0);
    }
    return packet.Bytes();
}

// Adds shop packets, window lookups and shortcuts for reading results to the shared shop window
// fixture. The lookups fetch a window by id at the time of the call, which matters because opening
// a shop again or pressing a button can replace or close windows.
class UIMerchantShopWndTest : public shopwndtest::ShopWindowTest {
protected:
    // In the packets this id appears low byte first: 150001 is 0x000249F1, hence the bytes F1 49
    // 02 00 in the expected purchase and sale.
    static constexpr uint32_t kMerchantOwner = 150001;
    static constexpr uint32_t kMerchantShopId = 77;

    // Gives the message ids used here short, distinct texts, so that an expected string shows
    // which message was chosen and which number was filled in. For example, id 1706 with 3 becomes
    // "offer 3" and id 1739 with 4 becomes "wants 4".
    UIMerchantShopWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{182, "want %d"},
                                                                              {588, "ea"},
                                                                              {1704, "vmax %d"},
                                                                              {1705, "bmax %d"},
                                                                              {1706, "offer %d"},
                                                                              {1735, "budget %s"},
                                                                              {1739, "wants %d"},
                                                                              {2328, " Zido to pay"},
                                                                              {2600, "%s [%d]"},
                                                                              {2927, "%dd %dh %dm %ds"}}));
        // Has to follow the writing of the data file, since this call reads the table into memory.
        LoadMsgStringTable();
        // The layout belongs to the global window manager and outlives a test. Without the reset,
        // the rectangles one test saves would move and resize the windows of the next.
        WindowLayout& layout = g_windowMgr.GetWindowLayout();
        layout.merchantItemShopWnd.SetDefault();
        layout.buyingStoreItemShopWnd.SetDefault();
        layout.merchantItemPurchaseWnd.SetDefault();
        layout.buyingStoreItemSellWnd.SetDefault();
    }
    // The keyboard state is shared by the whole process. Clearing it here releases Alt even when a
    // test ends early, so a later right click is not taken for Alt with right click.
    ~UIMerchantShopWndTest() override { platform::GetKeyboardState().Clear(); }

    // Feeds a packet to the game mode through the game's dispatch table.
    void Dispatch(const std::vector<uint8_t>& packet) {
        // Packet ids are stored low byte first: the bytes 00 08 give 0x0800. The shift binds
        // tighter than the bitwise or, so no further parentheses are needed.
        const auto id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
        const PacketDispatchEntry& entry = PacketDispatchTable::GetInstance().Find(id);
        // A failed ASSERT leaves this helper but not the calling test. It keeps the call below
        // from going through a null member pointer; callers find out by checking for their window.
        ASSERT_NE(entry.handler, nullptr);
        (GameMode().*entry.handler)(packet.data(), static_cast<int32_t>(packet.size()));
    }
    // Lists a shop of items the item table knows (the handler leaves out
    // entries of unknown item ids).
    void OpenVendingShop(const std::vector<BrowsedShopEntry>& entries) {
        for (const BrowsedShopEntry& entry : entries) GetItemDescForUpdate(entry.itemId);
        Dispatch(BrowsedShopListPacket(kMerchantOwner, kMerchantShopId, entries));
    }
    // Id 43 is the vending shop and 177 the buying shop, both of the same class. The result is
    // null when no such window is open and also when the window has another type, so tests check
    // it before use.
    static UIMerchantItemShopWnd* ShopWindow(int32_t id = 43) {
        return dynamic_cast<UIMerchantItemShopWnd*>(g_windowMgr.GetWindow(id));
    }
    // Id 44 is the list of things to buy and 178 the list of things to sell. Both show the
    // purchase list held in the client state.
    static UIMerchantItemPurchaseWnd* ListWindow(int32_t id = 44) {
        return dynamic_cast<UIMerchantItemPurchaseWnd*>(g_windowMgr.GetWindow(id));
    }
    static UIMerchantItemPurchaseMSGWnd* ConfirmWindow() {
        return dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(g_windowMgr.GetWindow(230));
    }
    // Reads the purchase list from the client state, in its order, and not from a window's rows.
    // It therefore still works after the list window has closed and shows what a packet would be
    // built from.
    static BrowsedList PurchaseList() {
        BrowsedList list;
        const CClientState& state = GetClientState();
        for (int32_t n = 0; n < state.GetMerchantPurchaseItemCount(); ++n) {
            const ITEM_RECORD entry = state.GetMerchantPurchaseItemByOrder(n);
            list.emplace_back(entry.m_idText, entry.m_count);
        }
        return list;
    }
    // A buying shop as its handler leaves it: the wanted entries, the
    // shop window with its budget and the sell list.
    static void OpenBuyingShop(const std::vector<ITEM_RECORD>& wanted, int32_t budget) {
        CClientState& state = GetClientState();
        // Entries left from an earlier shop would otherwise stay in front of the wanted ones and
        // count toward the rows shown.
        state.ClearMerchantShopItemList();
        for (const ITEM_RECORD& entry : wanted) state.AddMerchantShopItem(entry);
        UIWindow* shop = g_windowMgr.MakeWindow(177);
        UIWindow* sell = g_windowMgr.MakeWindow(178);
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(sell, nullptr);
        // Message 23 makes a window reread its entries from the client state, so it comes after
        // they were added. Message 28 passes the owner, and for the sell list the shop id as well;
        // message 119 passes the budget.
        shop->SendMsg(nullptr, 23);
        shop->SendMsg(nullptr, 28, static_cast<intptr_t>(kMerchantOwner));
        shop->SendMsg(nullptr, 119, budget);
        sell->SendMsg(nullptr, 23);
        sell->SendMsg(nullptr, 28, static_cast<intptr_t>(kMerchantOwner),
                      static_cast<intptr_t>(kMerchantShopId));
    }
    // Sets both price fields to the same amount, so the expected totals hold whichever of the two
    // a window or a rule reads.
    static ITEM_RECORD Priced(int32_t index, int32_t id, int32_t count, int32_t price) {
        ITEM_RECORD item = Item(index, id, 0, count);
        item.m_price = price;
        item.m_salePrice = price;
        return item;
    }
    // The key stays held until it is released by a second call or by the fixture's destructor.
    static void HoldAlt(bool held) { platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, held); }
    // Looks through the calls recorded since m_calls was last emptied. Tests clear m_calls just
    // before the action they check, so that calls made while opening the shop do not count.
    bool Asked(int32_t message) const {
        return std::any_of(m_calls.begin(), m_calls.end(),
                           [&](const itemwndtest::ItemModeCall& call) { return call.message == message; });
    }
    // A recorded draw reads "text@x,y#colour", and the match is exact, so a shift of one pixel
    // fails. The colour is printed as blue, green, red: #0000FF is red.
    static bool Drawn(const std::vector<std::string>& draws, const std::string& expected) {
        return std::find(draws.begin(), draws.end(), expected) != draws.end();
    }
    // Used where the position or colour is not part of the check. Searching backwards from
    // position 0 can match only at the start of the string, which makes this a prefix test.
    static bool DrawnStartingWith(const std::vector<std::string>& draws, const std::string& head) {
        return std::any_of(draws.begin(), draws.end(),
                           [&](const std::string& draw) { return draw.rfind(head, 0) == 0; });
    }
};

// ---- The add rules ----

TEST(MerchantShopAddRulesTest, CountsAreCutToTheShopAndThePieceLimitAndMoneyIsCheckedIn64Bits) {
    // A request lists, in order: 0 for a vending or 1 for a buying shop, the pieces already
    // listed, the pieces offered or wanted, the pieces asked for, the price, the list's total so
    // far and the customer's zido. In a notice the last value says whether the message takes the
    // number before it.
    const struct {
        const char* what;
        merchantshop::AddRequest request;
        // The pieces that may be added. Asking for more than the stock or the piece limit cuts the
        // count, but a money problem refuses the whole request: one zido short gives 0, not 1 of
        // the 2 pieces asked.
        int32_t count;
        std::vector<Notice> notices;
    } cases[] = {
        {"within everything", {0, 0, 10, 3, 100, 0, 1000}, 3, {}},
        {"5 asked, 3 offered, 1 listed", {0, 1, 3, 5, 1, 0, 1000}, 2, {{1706, 3, true}}},
        {"nothing left to add", {0, 3, 3, 1, 1, 0, 1000}, 0, {{1706, 3, true}}},
        {"a listed single piece again", {0, 1, 1, 1, 1, 0, 1000}, 0, {{1706, 1, true}}},
        {"20,000 listed, 15,000 more of 40,000",
         {0, 20000, 40000, 15000, 1, 0, INT_MAX},
         10000,
         {{1704, 30000, true}}},
        {"buying shop wants fewer", {1, 0, 4, 6, 1, 0, 0}, 4, {{1739, 4, true}}},
        {"buying shop piece limit", {1, 29999, 50000, 5, 1, 0, 0}, 1, {{1705, 30000, true}}},
        // Vending: the list plus the new pieces must stay within the zido.
        {"total equals the zido", {0, 0, 10, 2, 500, 1000, 2000}, 2, {}},
        {"one zido short", {0, 0, 10, 2, 500, 1000, 1999}, 0, {{55, 0, false}}},
        // 3 x 2,000,000,000 wraps to 1,705,032,704 in 32 bits.
        {"a product past 32 bits", {0, 0, 10, 3, 2'000'000'000, 0, INT_MAX}, 0, {{55, 0, false}}},
        // 2,000,000,000 + 200,000,000 wraps negative in 32 bits.
        {"a sum past 32 bits", {0, 0, 10, 1, 200'000'000, 2'000'000'000, INT_MAX}, 0, {{55, 0, false}}},
        // Buying shop: the customer's zido must stay a signed 32-bit amount.
        {"9,999 at 99,990,000", {1, 0, 9999, 9999, 99'990'000, 0, 0}, 0, {{694, 0, false}}},
        {"proceeds up to the largest amount", {1, 0, 10, 1, 1000, 2'147'482'000, 647}, 1, {}},
        {"one zido past the largest amount", {1, 0, 10, 1, 1000, 2'147'482'000, 648}, 0, {{694, 0, false}}},
        {"a count of 0 adds nothing", {0, 0, 10, 0, 100, 0, 1000}, 0, {}},
    };
    for (const auto& c : cases) {
        // Traced for the piece limit: 20,000 are listed and 15,000 more asked; the limit is
        // 30,000, so 10,000 are added and message 1704 names the limit. For the proceeds: 647 held
        // + 2,147,482,000 listed + 1,000 new is 2,147,483,647, the largest signed 32-bit value,
        // and passes; with 648 held it is refused.
        const merchantshop::AddDecision decision = merchantshop::DecideAdd(c.request);
        EXPECT_EQ(decision.count, c.count) << c.what;
        EXPECT_EQ(decision.notices, c.notices) << c.what;
    }
}

TEST(MerchantShopAddRulesTest, PlacementSizesSnapTowardTheCreatedSize) {
    // Valid widths lie whole steps of 32 away from 280, and the remainder is dropped toward 280
    // from both sides, so 279 and 281 both give 280. The maximum is applied first: 500 with a
    // maximum of 426 is 146 over, which makes four steps and 408.
    const struct {
        int32_t width, maxWidth, newWidth;
    } widths[] = {
        {300, 320, 280}, {350, 426, 344}, {350, 320, 312}, {232, 320, 248},
        {100, 426, 248}, {500, 426, 408}, {279, 320, 280}, {281, 320, 280},
    };
    for (const auto& c : widths)
        EXPECT_EQ(merchantshop::PlacementWidth(c.width, c.maxWidth), c.newWidth)
            << c.width << "/" << c.maxWidth;
    // Heights go up from 120 in steps of 32, rounded down: 151 still gives 120 and 152 is the
    // first to give 152. The range ends after six steps at 312, so both 336 and 900 come out
    // there.
    const struct {
        int32_t height, newHeight;
    } heights[] = {{100, 120}, {120, 120}, {151, 120}, {152, 152}, {312, 312}, {336, 312}, {900, 312}};
    for (const auto& c : heights) EXPECT_EQ(merchantshop::PlacementHeight(c.height), c.newHeight) << c.height;
}

// ---- Opening and the list windows' size ----

TEST_F(UIMerchantShopWndTest, TheShopListPacketOpensBothWindowsThatGrowWithTheEntries) {
    RunInGame([&] {
        // The middle entry has index 0 on purpose: it is known to the item table and in stock, so
        // its index is the one reason for it to be left out.
        OpenVendingShop({{3, 501, 0, 10, 100}, {0, 502, 0, 5, 100}, {4, 503, 0, 7, 50}});
        UIMerchantItemShopWnd* shop = ShopWindow();
        UIMerchantItemPurchaseWnd* list = ListWindow();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(list, nullptr);
        // The entry without an index is not listed; four rows at least.
        ASSERT_EQ(shop->m_items.size(), 2u);
        EXPECT_EQ(shop->m_items[0].m_idText, "501");
        EXPECT_EQ(shop->m_items[1].m_idText, "503");
        // Two rows are listed but the height is that of the minimum of four: 4 x 32 + 56 = 184.
        // The customer's list uses the same minimum while it is still empty.
        EXPECT_EQ(shop->m_height, 184);
        EXPECT_EQ(shop->m_width, 280);
        EXPECT_EQ(shop->m_ownerId, static_cast<int32_t>(kMerchantOwner));
        EXPECT_EQ(list->m_height, 184);
        EXPECT_EQ(list->m_ownerId, static_cast<int32_t>(kMerchantOwner));
        EXPECT_EQ(list->m_storeId, static_cast<int32_t>(kMerchantShopId));
        EXPECT_EQ(list->m_totalText->GetText(), "Total : 0 Zido");
        // The buttons and the total follow the bottom edge.
        EXPECT_EQ(list->m_controls[0]->m_y, 184 - 24);
        EXPECT_EQ(list->m_controls[0]->m_x, 280 - 106);
        EXPECT_EQ(list->m_controls[1]->m_x, 280 - 61);
        EXPECT_EQ(list->m_totalText->m_y, 184 - 21);

        std::vector<BrowsedShopEntry> seven;
        // Numbering starts at 1 because an entry with index 0 would be left out and the count
        // would come to six.
        for (int32_t n = 1; n <= 7; ++n) seven.push_back({n, 600 + n, 0, 1, 10});
        OpenVendingShop(seven);
        // The windows are looked up again after the second packet; the pointers taken for the
        // first shop may no longer be valid.
        EXPECT_EQ(ShopWindow()->m_items.size(), 7u);
        EXPECT_EQ(ShopWindow()->m_height, 7 * 32 + 56);
    });
}

// A vending shop sells at most 13 items and a buying shop wants at most 5:
// a longer list from the server shows only that many, and the shop window
// grows no further.
TEST_F(UIMerchantShopWndTest, TheShopWindowListsNoMoreEntriesThanAShopHolds) {
    RunInGame([&] {
        std::vector<BrowsedShopEntry> many;
        for (int32_t n = 1; n <= 40; ++n) many.push_back({n, 600 + n, 0, 1, 10});
        OpenVendingShop(many);
        ASSERT_NE(ShopWindow(), nullptr);
        ASSERT_EQ(ShopWindow()->m_items.size(), 13u);
        // The first entries in packet order are kept and the rest dropped: ids start at 601, so
        // the thirteenth and last row is 613.
        EXPECT_EQ(ShopWindow()->m_items.back().m_idText, "613");
        EXPECT_EQ(ShopWindow()->m_height, 13 * 32 + 56);

        std::vector<ITEM_RECORD> wanted;
        for (int32_t n = 1; n <= 9; ++n) wanted.push_back(Priced(n, 700 + n, 1, 10));
        OpenBuyingShop(wanted, 1000);
        ASSERT_NE(ShopWindow(177), nullptr);
        EXPECT_EQ(ShopWindow(177)->m_items.size(), 5u);
        // Nine entries were put into the client state but five rows are shown, giving 5 x 32 + 56
        // = 216. The cut is made by the window and depends on the kind of shop.
        EXPECT_EQ(ShopWindow(177)->m_height, 5 * 32 + 56);
    });
}

// A saved position is kept as it is, while the size goes through the snapping rules: 300 becomes
// 280, 350 becomes 344 and the height 150 becomes 120. The rectangles are stored before the
// windows are made because a window takes its placement when it is created.
TEST_F(UIMerchantShopWndTest, SavedPlacementsKeepOnlyTheirSnappedWidth) {
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    // Kept apart so that no window snaps to another or to the screen's edge.
    layout.merchantItemShopWnd.SetRect({100, 40, 300, 150});
    layout.buyingStoreItemShopWnd.SetRect({420, 40, 350, 150});
    // Narrower than the window is invalid and falls back to the default.
    layout.merchantItemPurchaseWnd.SetRect({10, 30, 200, 250});
    RunInGame([&] {
        UIWindow* vending = g_windowMgr.MakeWindow(43);
        UIWindow* buying = g_windowMgr.MakeWindow(177);
        UIWindow* list = g_windowMgr.MakeWindow(44);
        ASSERT_NE(vending, nullptr);
        ASSERT_NE(buying, nullptr);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(vending->m_width, 280);
        EXPECT_EQ(vending->m_height, 120);
        EXPECT_EQ(vending->m_x, 100);
        EXPECT_EQ(vending->m_y, 40);
        EXPECT_EQ(buying->m_width, 344);
        EXPECT_EQ(buying->m_x, 420);
        // An invalid rectangle is dropped as a whole. The saved position 10, 30 was usable by
        // itself, yet the window opens at the default 280, 280.
        EXPECT_EQ(list->m_x, 280);
        EXPECT_EQ(list->m_y, 280);
        EXPECT_EQ(list->m_width, 280);
        // The next refresh sizes the height by the entries again.
        buying->SendMsg(nullptr, 23);
        // No wanted entries exist here, so the refresh uses the minimum of four rows: 4 x 32 + 56
        // = 184 replaces the 120 taken from the placement. The width is left alone.
        EXPECT_EQ(buying->m_height, 184);
        EXPECT_EQ(buying->m_width, 344);
    });
}

// ---- Choosing and buying from a vending shop ----

TEST_F(UIMerchantShopWndTest, ABuyGoesThroughTheConfirmationAndSendsThePurchase) {
    // Money is set before the first drop because the add rule compares the new total with it while
    // pieces are being listed, not when the purchase is sent.
    GetClientState().m_money = 100000;
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        OpenVendingShop({{3, 501, 0, 10, 250}, {9, 1201, 4, 1, 1000}});
        // Three of the stackable entry through the count question.
        DragRow(*ShopWindow(), 0, *ListWindow());
        ASSERT_TRUE(CountAsked());
        AnswerCount("3");
        // The unstackable entry goes in at once.
        DragRow(*ShopWindow(), 1, *ListWindow());
        EXPECT_FALSE(CountAsked());
        EXPECT_EQ(PurchaseList(), (BrowsedList{{"501", 3}, {"1201", 1}}));
        // 3 x 250 + 1 x 1,000 = 1,750. The label is already current without a refresh message from
        // the test, so a drop updates the list window itself.
        EXPECT_EQ(ListWindow()->m_totalText->GetText(), "Total : 1,750 Zido");
        EXPECT_TRUE(Notices(chat).empty());
        EXPECT_FALSE(GameMode().IsDragging());

        m_calls.clear();
        // Message 6 reports a pressed button; 169 is the one that goes ahead and 170 the one that
        // cancels. In a vending shop going ahead only closes the two windows and asks once more,
        // so no purchase packet may exist yet.
        ListWindow()->SendMsg(nullptr, 6, 169);
        EXPECT_TRUE(Asked(40));
        EXPECT_TRUE(PacketsWithId(0x0801).empty());
        EXPECT_EQ(g_windowMgr.GetWindow(43), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(44), nullptr);
        UIMerchantItemPurchaseMSGWnd* confirm = ConfirmWindow();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->m_width, 300);
        EXPECT_EQ(confirm->m_height, 150);
        EXPECT_EQ(confirm->m_x, (800 - 300) / 2);
        EXPECT_EQ(confirm->m_totalText->GetText(), "1,750 Zido to pay");
        // The purchase list has to survive the closing of both windows, since the confirmation
        // sends its packet from it. Emptying it on every close would make the purchase empty.
        EXPECT_EQ(PurchaseList().size(), 2u);

        confirm->SendMsg(nullptr, 6, 169);
        // {0x0801, length 20, owner, shop, (count 3, index 3), (count 1, index 9)}.
        const auto packets = PacketsWithId(0x0801);
        ASSERT_EQ(packets.size(), 1u);
        // The length is the 12-byte header plus 4 bytes for each of the two entries, 20 in all. In
        // an entry the count comes before the index, the reverse of the sale packet, where the
        // index comes first.
        EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x01, 0x08, 20, 0, 0xF1, 0x49, 0x02, 0x00, 77, 0,
                                                    0,    0,    3,  0, 3,    0,    1,    0,    9,  0}));
        EXPECT_EQ(g_windowMgr.GetWindow(230), nullptr);
        // Both shared lists are emptied once the purchase is sent, so nothing of this shop is
        // carried into the next one.
        EXPECT_TRUE(PurchaseList().empty());
        EXPECT_EQ(GetClientState().GetMerchantShopItemListSize(), 0);
    });
}

TEST_F(UIMerchantShopWndTest, MakingTheConfirmationAgainReplacesTheOpenOne) {
    RunInGame([&] {
        UIWindow* first = g_windowMgr.MakeWindow(230);
        ASSERT_NE(dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(first), nullptr);
        EXPECT_EQ(first->m_x, (800 - 300) / 2);
        EXPECT_EQ(first->m_y, (600 - 150) / 2);
        EXPECT_EQ(first->m_isShown, 1);
        UIWindow* second = g_windowMgr.MakeWindow(230);
        ASSERT_NE(dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(second), nullptr);
        // The first window is replaced, not reused. From here on its pointer serves for comparing
        // addresses and is not followed, because the window behind it may be gone.
        EXPECT_NE(second, first);
        EXPECT_EQ(g_windowMgr.GetWindow(230), second);
    });
}

TEST_F(UIMerchantShopWndTest, CancelButtonsCloseTheWindowsEmptyTheListsAndSendNothing) {
    GetClientState().m_money = 100000;
    RunInGame([&] {
        OpenVendingShop({{3, 501, 0, 10, 250}});
        DragRow(*ShopWindow(), 0, *ListWindow());
        AnswerCount("2");
        m_calls.clear();
        // Cancelling in the list window closes the shop window too and empties both shared lists,
        // so neither window is left showing a shop that was abandoned.
        ListWindow()->SendMsg(nullptr, 6, 170);
        EXPECT_TRUE(Asked(40));
        EXPECT_EQ(g_windowMgr.GetWindow(43), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(44), nullptr);
        EXPECT_TRUE(PurchaseList().empty());
        EXPECT_EQ(GetClientState().GetMerchantShopItemListSize(), 0);

        // The shop is opened anew because the first cancel emptied it. This second pass cancels
        // one step later, at the confirmation, when the list windows are already closed.
        OpenVendingShop({{3, 501, 0, 10, 250}});
        DragRow(*ShopWindow(), 0, *ListWindow());
        AnswerCount("2");
        ListWindow()->SendMsg(nullptr, 6, 169);
        ASSERT_NE(ConfirmWindow(), nullptr);
        ConfirmWindow()->SendMsg(nullptr, 6, 170);
        EXPECT_EQ(g_windowMgr.GetWindow(230), nullptr);
        EXPECT_TRUE(PurchaseList().empty());
        EXPECT_TRUE(PacketsWithId(0x0801).empty());
    });
}

TEST_F(UIMerchantShopWndTest, PurchasesBeyondTheMoneyOrTheStockAreRefusedBeforeAnythingIsSent) {
    // 1,000 zido covers 3 x 250 + 100 = 850, so the refusals up to that point come from the stock
    // and not from the money.
    GetClientState().m_money = 1000;
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        OpenVendingShop({{3, 501, 0, 3, 250}, {9, 1201, 4, 1, 100}});
        // Five asked of the three offered.
        DragRow(*ShopWindow(), 0, *ListWindow());
        AnswerCount("5");
        EXPECT_EQ(PurchaseList(), (BrowsedList{{"501", 3}}));
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{"offer 3"}));

        chat.lines.clear();
        DragRow(*ShopWindow(), 1, *ListWindow());
        // The second drag of the same single piece is turned down with message 119 and ends the
        // drag. Moving it again by Alt with right click takes another path and reports "offer 1"
        // instead.
        DragRow(*ShopWindow(), 1, *ListWindow());
        EXPECT_EQ(PurchaseList(), (BrowsedList{{"501", 3}, {"1201", 1}}));
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{M(119)}));
        EXPECT_FALSE(GameMode().IsDragging());

        // 3 x 250 + 100 = 850 listed; the shop's stock is used up.
        chat.lines.clear();
        DragRow(*ShopWindow(), 0, *ListWindow());
        // One more piece would also cost too much: 850 + 250 = 1,100 against 1,000. The single
        // notice names the stock, because nothing is left to add and so there is no price to
        // compare with the money.
        AnswerCount("1");
        EXPECT_EQ(PurchaseList(), (BrowsedList{{"501", 3}, {"1201", 1}}));
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{"offer 3"}));
        EXPECT_TRUE(PacketsWithId(0x0801).empty());
        EXPECT_FALSE(GameMode().IsDragging());
    });
}

TEST_F(UIMerchantShopWndTest, NotEnoughZidoLeavesTheListUnchanged) {
    // One zido less than 4 x 250 = 1,000. Three pieces would be affordable, yet the count is not
    // reduced to three; the request is refused as a whole.
    GetClientState().m_money = 999;
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        OpenVendingShop({{3, 501, 0, 10, 250}});
        DragRow(*ShopWindow(), 0, *ListWindow());
        AnswerCount("4");
        EXPECT_TRUE(PurchaseList().empty());
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{M(55)}));
        EXPECT_EQ(ListWindow()->m_totalText->GetText(), "Total : 0 Zido");
    });
}

TEST_F(UIMerchantShopWndTest, AltRightClickMovesWholeEntriesBetweenTheWindows) {
    GetClientState().m_money = 100000;
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        OpenVendingShop({{3, 501, 0, 6, 10}, {9, 1201, 4, 1, 100}});
        HoldAlt(true);
        // With Alt held, a right click moves the full stack of six without the count question that
        // a drag of the same row brings up.
        ShopWindow()->OnRBtnDown(RowX(), RowY(0));
        EXPECT_FALSE(CountAsked());
        EXPECT_EQ(PurchaseList(), (BrowsedList{{"501", 6}}));
        ShopWindow()->OnRBtnDown(RowX(), RowY(1));
        // The repeated click finds 1 of 1 already listed, so it adds nothing and gives the notice
        // "offer 1".
        ShopWindow()->OnRBtnDown(RowX(), RowY(1));
        EXPECT_EQ(PurchaseList(), (BrowsedList{{"501", 6}, {"1201", 1}}));
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{"offer 1"}));
        // Window 12 is the item description that a plain right click opens. The same click with
        // Alt must move the entry without opening it.
        EXPECT_EQ(g_windowMgr.GetWindow(12), nullptr);

        // Back from the customer's list: the whole entry leaves it.
        ListWindow()->OnRBtnDown(RowX(), RowY(0));
        EXPECT_EQ(PurchaseList(), (BrowsedList{{"1201", 1}}));
        EXPECT_FALSE(GameMode().IsDragging());

        // Without Alt a right click describes the item.
        HoldAlt(false);
        ShopWindow()->OnRBtnDown(RowX(), RowY(0));
        EXPECT_NE(g_windowMgr.GetWindow(12), nullptr);
        EXPECT_EQ(PurchaseList(), (BrowsedList{{"1201", 1}}));
    });
}

TEST_F(UIMerchantShopWndTest, TakingBackMoreThanListedRemovesTheEntry) {
    GetClientState().m_money = 100000;
    RunInGame([&] {
        OpenVendingShop({{3, 501, 0, 10, 10}});
        DragRow(*ShopWindow(), 0, *ListWindow());
        AnswerCount("3");
        ASSERT_EQ(PurchaseList(), (BrowsedList{{"501", 3}}));
        DragRow(*ListWindow(), 0, *ShopWindow());
        ASSERT_TRUE(CountAsked());
        // Four are taken back from three listed. The entry disappears instead of staying with a
        // count of 0 or -1.
        AnswerCount("4");
        EXPECT_TRUE(PurchaseList().empty());
        EXPECT_EQ(ListWindow()->m_items.size(), 0u);
        EXPECT_EQ(ListWindow()->m_totalText->GetText(), "Total : 0 Zido");
        // The shop still shows what it offers.
        EXPECT_EQ(ShopWindow()->m_items.size(), 1u);
        // Listing and taking back leave the shop's own entry untouched; the limit comes from
        // comparing the two lists, so the shop's count stays at 10 throughout.
        EXPECT_EQ(ShopWindow()->m_items[0].m_count, 10);
        EXPECT_FALSE(GameMode().IsDragging());
    });
}

TEST_F(UIMerchantShopWndTest, DropsFromOtherSourcesOnlyEndTheDrag) {
    GetClientState().m_money = 100000;
    RunInGame([&] {
        OpenVendingShop({{3, 501, 0, 10, 10}});
        // An inventory item (source 1) on either window.
        for (UIWindow* target :
             {static_cast<UIWindow*>(ShopWindow()), static_cast<UIWindow*>(ListWindow())}) {
            m_calls.clear();
            // The item has the same index and id as the shop's entry, so the source number is the
            // one thing that tells the windows to turn it down. The third argument is the number
            // of pieces dragged.
            GameMode().BeginItemDrag(1, Priced(3, 501, 2, 10), 2, -1);
            GameMode().DropDrag(target->m_x + RowX(), target->m_y + RowY(0));
            EXPECT_FALSE(CountAsked());
            // m_calls was emptied for this target, so the end of the drag counted here belongs to
            // this window and not to the one before it.
            EXPECT_GE(DragEnds(), 1);
            EXPECT_FALSE(GameMode().IsDragging());
        }
        EXPECT_TRUE(PurchaseList().empty());
    });
}

// ---- Selling to a buying shop ----

TEST_F(UIMerchantShopWndTest, ASaleWithinTheBudgetIsSentAndOneZidoMoreIsRefused) {
    RunInGame([&] {
        OpenBuyingShop({Priced(1, 501, 20, 300)}, 1500);
        // The customer's stack of five (inventory index 7), as the mirror
        // window drags it.
        GetClientState().AddMerchantMirrorItem(Priced(7, 501, 5, 300), 2, 0);
        // Source 22 is the mirror window, from which a sale starts. One piece of the five is
        // dragged, and that one piece is what arrives in the sell list.
        GameMode().BeginItemDrag(22, Priced(7, 501, 5, 300), 1, -1);
        UIMerchantItemPurchaseWnd* sell = ListWindow(178);
        ASSERT_NE(sell, nullptr);
        GameMode().DropDrag(sell->m_x + RowX(), sell->m_y + RowY(0));
        EXPECT_EQ(PurchaseList(), (BrowsedList{{"501", 1}}));
        // The mirror gives the whole entry up.
        EXPECT_EQ(GetClientState().GetMerchantMirrorItemListSize(), 0);

        // Six pieces are worth 1,800: over the budget of 1,500.
        ITEM_RECORD more = Priced(7, 501, 5, 300);
        // Adds straight to the client state, past the add rules, so that the list can exceed the
        // budget: 1 + 5 = 6 pieces at 300 make 1,800. The refresh that follows lets the sell
        // window see them.
        GetClientState().AddMerchantPurchaseItem(more);
        sell->SendMsg(nullptr, 23);
        m_calls.clear();
        sell->SendMsg(nullptr, 6, 169);
        EXPECT_EQ(m_boxes, (std::vector<std::string>{M(1740)}));
        EXPECT_TRUE(PacketsWithId(0x0819).empty());
        EXPECT_FALSE(Asked(273));
        // A refused sale leaves the window open and the list as it was, so the customer can reduce
        // it and try again.
        EXPECT_EQ(g_windowMgr.GetWindow(178), sell);

        // Five pieces are worth exactly 1,500.
        GetClientState().SubtractMerchantPurchaseItem(Priced(7, 501, 1, 300));
        sell->SendMsg(nullptr, 23);
        m_boxes.clear();
        // The budget may be used up to the last zido: 5 x 300 = 1,500 passes. Unlike a purchase, a
        // sale goes out on this first press without a confirmation window.
        sell->SendMsg(nullptr, 6, 169);
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_TRUE(Asked(273));
        EXPECT_TRUE(Asked(40));
        // {0x0819, length 20, owner, shop, (index 7, item 501, count 5)}.
        const auto packets = PacketsWithId(0x0819);
        ASSERT_EQ(packets.size(), 1u);
        // The length is the 12-byte header plus one entry of 8 bytes: u16 index, u32 item id, u16
        // count. The id 501 is 0x01F5, written as F5 01 00 00.
        EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x19, 0x08, 20, 0, 0xF1, 0x49, 0x02, 0x00, 77, 0,
                                                    0,    0,    7,  0, 0xF5, 0x01, 0,    0,    5,  0}));
        EXPECT_EQ(g_windowMgr.GetWindow(177), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(178), nullptr);
    });
}

TEST_F(UIMerchantShopWndTest, ABuyingShopTakesNoMoreThanItWants) {
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        OpenBuyingShop({Priced(1, 501, 4, 300)}, 100000);
        GetClientState().AddMerchantMirrorItem(Priced(7, 501, 10, 300), 2, 0);
        GameMode().BeginItemDrag(22, Priced(7, 501, 10, 300), 6, -1);
        // Message 38 gives the current drag to the sell window directly, without a drop position.
        // Six pieces are dragged and four wanted, so four are added with a notice, and 4 x 300 =
        // 1,200 stays well within the budget.
        ListWindow(178)->SendMsg(nullptr, 38);
        EXPECT_EQ(PurchaseList(), (BrowsedList{{"501", 4}}));
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{"wants 4"}));
        EXPECT_FALSE(GameMode().IsDragging());
    });
}

// ---- Drawing ----

TEST_F(UIMerchantShopWndTest, TheShopTitleNamesTheOwnerOnceKnownAndRowsShowTheirPrices) {
    DescribeItem(501, "Cap", 0xFFD02020);
    RunInGame([&] {
        OpenVendingShop({{3, 501, 0, 10, 1500}});
        UIMerchantItemShopWnd* shop = ShopWindow();
        ASSERT_NE(shop, nullptr);
        // Reading the recorded draws also empties the record, so this call discards what was drawn
        // before and the next one returns the drawing under test.
        TakeTextDraws();
        Draw(*shop);
        std::vector<std::string> draws = TakeTextDraws();
        // The title is drawn twice, in white one pixel right and down of the black text, which
        // gives it a light edge.
        EXPECT_TRUE(Drawn(draws, M(227) + "@17,3#FFFFFF")) << testing::PrintToString(draws);
        EXPECT_TRUE(Drawn(draws, M(227) + "@16,2#000000"));
        // "Z" ends 18 pixels from the right edge; the price " 1,500 " ends at its left.
        EXPECT_TRUE(Drawn(draws, "Z@256,29#000000"));
        // The price text has 7 characters of 6 pixels each, so it starts at 256 - 42 = 214. The
        // blanks around the number are part of the text and count toward its width.
        EXPECT_TRUE(DrawnStartingWith(draws, " 1,500 @" + std::to_string(256 - 7 * 6) + ",29#"));
        EXPECT_TRUE(DrawnStartingWith(draws, "Cap@76,"));
        EXPECT_TRUE(SameColour(Pixel(*shop, 44 + 10, 21 + 10), 0xD02020));
        // The empty fourth row shows the background chip (a 0x00BBGGRR value).
        const uint32_t chip = GetColorChipGdi(2, 2);
        // Swaps red and blue, since the chip is stored as blue, green, red and the pixel is
        // compared as red, green, blue.
        const uint32_t chipRgb = ((chip & 0xFF) << 16) | (chip & 0xFF00) | ((chip >> 16) & 0xFF);
        EXPECT_TRUE(SameColour(Pixel(*shop, 150, 17 + 32 * 3 + 5), chipRgb));

        // The name arrives after the shop was opened. It shows on the next drawing without a
        // refresh message, so the title looks the name up while drawing and must cope with an
        // unknown owner.
        GameMode().GetNameCards().SetName(kMerchantOwner, "Alice");
        Draw(*shop);
        draws = TakeTextDraws();
        EXPECT_TRUE(Drawn(draws, M(227) + " - Alice@16,2#000000")) << testing::PrintToString(draws);
    });
}

TEST_F(UIMerchantShopWndTest, TheBuyingShopShowsTheWantedAmountAndItsBudget) {
    RunInGame([&] {
        OpenBuyingShop({Priced(1, 501, 5, 300)}, 1234567);
        UIMerchantItemShopWnd* shop = ShopWindow(177);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->m_buyLimit, 1234567);
        ASSERT_NE(shop->m_limitText, nullptr);
        EXPECT_EQ(shop->m_limitText->GetText(), "budget 1,234,567");
        EXPECT_EQ(shop->m_limitText->m_x, 12);
        EXPECT_EQ(shop->m_limitText->m_y, 184 - 21);
        TakeTextDraws();
        Draw(*shop);
        const std::vector<std::string> draws = TakeTextDraws();
        // The default placement's width 350 snaps to 344: 344 - width of
        // "  100,000,000Z" (84) - width of "want 5" (36) - 18.
        EXPECT_EQ(shop->m_width, 344);
        EXPECT_TRUE(Drawn(draws, "want 5@206,29#0000FF")) << testing::PrintToString(draws);
        EXPECT_TRUE(Drawn(draws, M(1737) + "@16,2#000000"));
        // 344 - 18 - 6 = 320: the Z keeps the same distance from the right edge as in the narrower
        // vending window.
        EXPECT_TRUE(Drawn(draws, "Z@320,29#000000"));
    });
}

// The list with the shop's remaining open time, 0x0A8D {u16 id, u16 length,
// u32 owner, u32 shop, u8 own-shop flag, u32 open time in ms}, then the same
// 63-byte entries as 0x0800.
TEST_F(UIMerchantShopWndTest, TheListWithAnOpenTimeStartsTheVisitedShopsCountdown) {
    RunInGame([&] {
        GetItemDescForUpdate(501);
        const std::vector<uint8_t> plain = BrowsedShopListPacket(kMerchantOwner, kMerchantShopId, {{3, 501, 0, 10, 10}});
        testkit::TestPacketWriter timed(0x0A8D);
        timed.Var().U32(kMerchantOwner).U32(kMerchantShopId).U8(0).U32(61'000);
        std::vector<uint8_t> packet = timed.Bytes();
        // Skips the 12-byte header of the plain list and appends its single 63-byte entry behind
        // the longer header, which is 12 + 1 + 4 = 17 bytes.
        packet.insert(packet.end(), plain.begin() + 12, plain.end());
        // The length was written when the packet held its header alone, so it is set again for the
        // full 17 + 63 = 80 bytes, low byte first.
        packet[2] = static_cast<uint8_t>(packet.size() & 0xFF);
        packet[3] = static_cast<uint8_t>(packet.size() >> 8);
        Dispatch(packet);
        UIMerchantItemShopWnd* shop = ShopWindow();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->m_items.size(), 1u);
        TakeTextDraws();
        Draw(*shop);
        const std::vector<std::string> draws = TakeTextDraws();
        EXPECT_TRUE(Drawn(draws, "0d 0h 1m 1s@20,164#000000")) << testing::PrintToString(draws);
    });
}

TEST_F(UIMerchantShopWndTest, TheOpenTimeCountsDownBlackThenRedForItsLastMinute) {
    // Durations are in milliseconds: 90,061,000 is one day, one hour, one minute and one second.
    // After one of 61 seconds has passed exactly 60,000 remain, and that value already counts as
    // the last minute and is red. At zero nothing is drawn.
    const struct {
        int32_t duration;
        int32_t elapsed;
        std::string expected;  // empty: no open time drawn
    } cases[] = {
        {61'000, 0, "0d 0h 1m 1s@20,164#000000"},
        {61'000, 1'000, "0d 0h 1m 0s@20,164#0000FF"},
        {61'000, 61'000, ""},
        {90'061'000, 0, "1d 1h 1m 1s@20,164#000000"},
        {0, 0, ""},
    };
    RunInGame([&] {
        OpenVendingShop({{3, 501, 0, 10, 10}});
        UIMerchantItemShopWnd* shop = ShopWindow();
        ASSERT_NE(shop, nullptr);
        for (const auto& c : cases) {
            // Starts the countdown afresh from the present clock value. The test clock is not set
            // back between cases, so without a new start the time of earlier cases would run into
            // the later ones.
            shop->SetOpenTime(c.duration);
            m_clock.AdvanceMilliseconds(c.elapsed);
            TakeTextDraws();
            Draw(*shop);
            const std::vector<std::string> draws = TakeTextDraws();
            // The expected texts begin with "0d " or "1d ", so these two prefixes are enough to
            // notice a time that should not be drawn. A case with two or more days would need
            // another one.
            const bool anyTime = DrawnStartingWith(draws, "0d ") || DrawnStartingWith(draws, "1d ");
            if (c.expected.empty()) {
                EXPECT_FALSE(anyTime) << c.duration << "+" << c.elapsed << testing::PrintToString(draws);
            } else {
                EXPECT_TRUE(Drawn(draws, c.expected)) << c.expected << testing::PrintToString(draws);
            }
        }
    });
}

TEST_F(UIMerchantShopWndTest, ThreeItemsOfAThousandMillionTotalThreeThousandMillion) {
    RunInGame([&] {
        OpenVendingShop(
            {{3, 501, 0, 1, 1'000'000'000}, {4, 502, 0, 1, 1'000'000'000}, {5, 503, 0, 1, 1'000'000'000}});
        const UIMerchantItemShopWnd* shop = ShopWindow();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->m_items.size(), 3u);
        for (ITEM_RECORD entry : shop->m_items) {
            entry.m_count = 1;
            // Goes past the add rules, which would check the money first. The total of
            // 3,000,000,000 lies above 2,147,483,647, so a signed 32-bit sum would show a negative
            // number.
            GetClientState().AddMerchantPurchaseItem(entry);
        }
        UIMerchantItemPurchaseWnd* list = ListWindow();
        list->SendMsg(nullptr, 23);
        EXPECT_EQ(list->m_totalText->GetText(), "Total : 3,000,000,000 Zido");
        // The confirmation charges the same total.
        auto* confirm = dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(g_windowMgr.MakeWindow(230));
        ASSERT_NE(confirm, nullptr);
        // Here the test passes owner and shop itself because the confirmation was not reached
        // through the list's button. The total is taken from the shared purchase list.
        confirm->SetPurchase(static_cast<int32_t>(kMerchantOwner), static_cast<int32_t>(kMerchantShopId));
        EXPECT_EQ(confirm->m_totalText->GetText(), "3,000,000,000 Zido to pay");
    });
}

TEST_F(UIMerchantShopWndTest, TheCustomersListDrawsItsRowsAndTheConfirmationItsWhiteFace) {
    DescribeItem(501, "Cap", 0xFFD02020);
    GetClientState().m_money = 100000;
    RunInGame([&] {
        OpenVendingShop({{3, 501, 0, 10, 1500}});
        DragRow(*ShopWindow(), 0, *ListWindow());
        AnswerCount("2");
        UIMerchantItemPurchaseWnd* list = ListWindow();
        TakeTextDraws();
        Draw(*list);
        const std::vector<std::string> draws = TakeTextDraws();
        const std::string price = " 1,500 Zido";
        // The price text is right aligned at 262, which is 280 - 18. Its 11 characters of 6 pixels
        // take 66, so it starts at 196.
        EXPECT_TRUE(Drawn(
            draws, price + "@" + std::to_string(262 - 6 * static_cast<int32_t>(price.size())) + ",29#000000"))
            << testing::PrintToString(draws);
        EXPECT_TRUE(SameColour(Pixel(*list, 44 + 10, 21 + 10), 0xD02020));
        EXPECT_EQ(list->m_totalText->GetText(), "Total : 3,000 Zido");
        // The text gives the price of one piece next to the listed count, not their product; the
        // sum of 3,000 appears in the total line.
        EXPECT_EQ(UIMerchantItemPurchaseWnd::HoverText(list->m_items[0]), "Cap 2 ea 1,500 Zido");

        list->SendMsg(nullptr, 6, 169);
        UIMerchantItemPurchaseMSGWnd* confirm = ConfirmWindow();
        ASSERT_NE(confirm, nullptr);
        Draw(*confirm);
        EXPECT_TRUE(SameColour(Pixel(*confirm, 150, 90), 0xFFFFFF));
        EXPECT_EQ(confirm->m_titleText->GetText(), M(2326));
        EXPECT_EQ(confirm->m_promptText->GetText(), M(2327));
        EXPECT_EQ(confirm->m_noteText->GetText(), M(2329));
        EXPECT_EQ(confirm->m_totalText->GetText(), "3,000 Zido to pay");
        EXPECT_EQ(confirm->m_buyButton->m_x, 300 - 106);
        EXPECT_EQ(confirm->m_cancelButton->m_y, 150 - 24);
    });
}

TEST_F(UIMerchantShopWndTest, TheShopBalloonNamesTheRandomOptions) {
    ITEM_RECORD plain = Item(3, 501, 0, 1);
    ITEM_RECORD optioned = plain;
    optioned.m_optionCount = 2;
    ITEM_RECORD unidentified = optioned;
    // The option count stays at 2 but the item is not identified, so the text must not give away
    // that it has options.
    unidentified.m_identified = 0;
    DescribeItem(501, "Cap", 0xFFD02020);
    EXPECT_EQ(UIMerchantItemShopWnd::HoverText(plain), "Cap");
    EXPECT_EQ(UIMerchantItemShopWnd::HoverText(optioned), "Cap [2]");
    EXPECT_EQ(UIMerchantItemShopWnd::HoverText(unidentified), "Cap");
}

// ---- Replay snapshots ----

TEST_F(UIMerchantShopWndTest, SnapshotsKeepTheBudgetAndRestoreSafelyFromDamagedBytes) {
    RunInGame([&] {
        // The four bytes of the budget all differ, so a wrong byte order or a shifted read would
        // change the value. Saved low byte first it reads 4, 3, 2, 1.
        OpenBuyingShop({Priced(1, 501, 5, 300)}, 0x01020304);
        UIMerchantItemShopWnd* shop = ShopWindow(177);
        ASSERT_NE(shop, nullptr);
        // 21250 = 0x5302, 21253 = 0x5305, 21251 = 0x5303.
        const std::vector<uint8_t> saved = shop->GetSaveData();
        // A snapshot is a row of blocks, each a u16 tag, a u32 length and then that many bytes. An
        // empty start block, the budget block with 4 bytes and an empty end block give 6 + 10 + 6
        // = 22 bytes.
        EXPECT_EQ(saved, (std::vector<uint8_t>{0x02, 0x53, 0, 0, 0, 0,    0x05, 0x53, 4, 0, 0,
                                               0,    4,    3, 2, 1, 0x03, 0x53, 0,    0, 0, 0}));
        const auto restore = [&](const std::vector<uint8_t>& bytes) {
            // Message 123 carries the address and the size of the bytes. The vector belongs to the
            // caller and has to stay alive until the call returns.
            shop->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(bytes.data()),
                          static_cast<intptr_t>(bytes.size()));
        };
        // Without clearing the value first, a restore that did nothing would pass the check below.
        shop->m_buyLimit = 0;
        restore(saved);
        EXPECT_EQ(shop->m_buyLimit, 0x01020304);
        // The payload bytes are 9, so a budget read from damaged data would show as a changed
        // value. With the length 0xFFFFFFFF the end of the block wraps in 32 bits: 12 + 0xFFFFFFFF
        // gives 11, which looks like a place inside the data. A budget block behind another
        // snapshot's start tag must not be taken over either.
        const struct {
            const char* what;
            std::vector<uint8_t> bytes;
        } damaged[] = {
            {"a budget block of two bytes", {0x02, 0x53, 0, 0, 0, 0, 0x05, 0x53, 2, 0, 0, 0, 9, 9}},
            {"a budget block cut short", {0x02, 0x53, 0, 0, 0, 0, 0x05, 0x53, 4, 0, 0, 0, 9}},
            {"a length past the end",
             {0x02, 0x53, 0, 0, 0, 0, 0x05, 0x53, 0xFF, 0xFF, 0xFF, 0xFF, 9, 9, 9, 9}},
            {"a foreign first tag", {0x03, 0x53, 0, 0, 0, 0, 0x05, 0x53, 4, 0, 0, 0, 9, 9, 9, 9}},
            {"a header cut short", {0x02, 0x53, 0}},
            {"a budget after the next snapshot's start",
             {0x02, 0x53, 0, 0, 0, 0, 0xD0, 0x52, 0, 0, 0, 0, 0x05, 0x53, 4, 0, 0, 0, 9, 9, 9, 9}},
        };
        for (const auto& c : damaged) {
            restore(c.bytes);
            EXPECT_EQ(shop->m_buyLimit, 0x01020304) << c.what;
        }
        // A vending shop window saves two empty blocks: 21200 = 0x52D0.
        UIMerchantItemShopWnd vending(0);
        EXPECT_EQ(vending.GetSaveData(),
                  (std::vector<uint8_t>{0xD0, 0x52, 0, 0, 0, 0, 0xD1, 0x52, 0, 0, 0, 0}));
    });
}

TEST_F(UIMerchantShopWndTest, TheCustomersListRestoresByItsEndBlock) {
    RunInGame([&] {
        OpenBuyingShop({Priced(1, 501, 5, 300)}, 1000);
        UIMerchantItemPurchaseWnd* sell = ListWindow(178);
        ASSERT_NE(sell, nullptr);
        // 21100 = 0x526C, 21101 = 0x526D.
        const std::vector<uint8_t> saved = sell->GetSaveData();
        EXPECT_EQ(saved, (std::vector<uint8_t>{0x6C, 0x52, 0, 0, 0, 0, 0x6D, 0x52, 0, 0, 0, 0}));
        // Added without a refresh, so the window still shows no rows. The row count then tells
        // whether a restore ran through to its refresh.
        GetClientState().AddMerchantPurchaseItem(Priced(7, 501, 2, 300));
        const std::vector<uint8_t> cutShort = {0x6C, 0x52, 0, 0, 0, 0, 0x6D, 0x52, 0, 0};
        // The size of 10 cuts the end block inside its length field. The block is then not
        // recognised, so neither the rows nor the owner change.
        sell->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(cutShort.data()), 10);
        EXPECT_EQ(sell->m_items.size(), 0u);
        EXPECT_EQ(sell->m_ownerId, static_cast<int32_t>(kMerchantOwner));
        sell->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(saved.data()), 12);
        EXPECT_EQ(sell->m_items.size(), 1u);
        // Restoring a complete snapshot of the sell list also sets the owner and the shop back to
        // 0, because the snapshot does not carry them.
        EXPECT_EQ(sell->m_ownerId, 0);
        EXPECT_EQ(sell->m_storeId, 0);

        // The vending list: 21150 = 0x529E, 21151 = 0x529F; a refresh alone.
        auto* vending = dynamic_cast<UIMerchantItemPurchaseWnd*>(g_windowMgr.MakeWindow(44));
        ASSERT_NE(vending, nullptr);
        // Sets the owner to 5 and the shop to 6, values that differ from 0, so that the last check
        // can tell a kept owner from a reset one.
        vending->SendMsg(nullptr, 28, 5, 6);
        EXPECT_EQ(vending->GetSaveData(),
                  (std::vector<uint8_t>{0x9E, 0x52, 0, 0, 0, 0, 0x9F, 0x52, 0, 0, 0, 0}));
        GetClientState().AddMerchantPurchaseItem(Priced(8, 502, 1, 10));
        const std::vector<uint8_t> vendingSaved = vending->GetSaveData();
        vending->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(vendingSaved.data()), 12);
        EXPECT_EQ(vending->m_items.size(), 1u);
        // Where the sell list loses its owner on a restore, the vending list keeps it: the same
        // message refreshes the rows and leaves the ids alone.
        EXPECT_EQ(vending->m_ownerId, 5);
    });
}

}  // namespace
