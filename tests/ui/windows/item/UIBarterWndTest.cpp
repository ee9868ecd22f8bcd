/*
 * Drives the barter market and purchase windows inside a running game mode and checks their lists,
 * packets, chat lines, balloons and drawing. Offers enter the shared barter manager through a list
 * packet or by direct calls; drags then move amounts between its market and purchase lists, and
 * both windows show the result. Window 334 is the market and 335 the purchase window; message 38
 * makes a window take in the current drag, and message 6 presses a button, 169 to buy and 170 to
 * cancel. The manager outlives each game run, so tests that loop over cases clear it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ShopWindowTestSupport.h"
#include "data/CBarterMarketItemMgr.h"
#include "mode/PacketDispatchTable.h"
#include "support/TestPacketWriter.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/item/UIBarterItemPurchaseWnd.h"
#include "ui/windows/item/UIBartermarketWnd.h"
#include "ui/windows/item/UIItemCollectionWnd.h"

namespace {

using itemwndtest::ChatLineCatcher;
using windowtest::M;

// Offered items and materials of the barter tests.
constexpr int32_t kBarterApple = 501;   // stackable (type 0)
constexpr int32_t kBarterSword = 502;   // equipment (type 4)
constexpr int32_t kBarterCrate = 503;   // one stack at a time (type 18)
constexpr int32_t kBarterStone = 7001;  // material
constexpr int32_t kBarterShell = 7002;  // material
constexpr int32_t kBarterStackable = 0;
constexpr int32_t kBarterEquipment = 4;
constexpr int32_t kBarterOneStack = 18;
// Stands in the stock field for an offer that never runs out; written as an unsigned 32-bit value
// it goes out as 0xFFFFFFFF.
constexpr int32_t kBarterUnlimited = -1;

// One record of the server's barter list; `weight` as the server sends it
// (ten times the unit weight).
struct BarterOffer {
    // The tests fill this struct by position, so the order of the fields is part of its use: item,
    // type, stock, material, amount per piece, weight, shop index.
    uint32_t itemId = kBarterApple;
    int32_t type = kBarterStackable;
    int32_t stock = 10;
    uint32_t materialId = kBarterStone;
    int32_t perUnit = 2;
    int32_t weight = 0;
    // Identifies the offer in both lists. Two offers may sell the same item for different
    // materials and are then told apart by this number alone.
    uint32_t shopIndex = 0;
};

// Builds the list packet: id and length, then 25 bytes for each offer. Two offers make 4 + 2 x 25
// = 54 bytes.
std::vector<uint8_t> BarterListPacket(const std::vector<BarterOffer>& offers) {
    testkit::TestPacketWriter packet(0x0B0E);
    packet.Var();
    for (const BarterOffer& o : offers) {
        // The type takes a single byte while the other fields take four, and the order must be the
        // one the handler reads.
        packet.U32(o.itemId).U8(static_cast<uint32_t>(o.type)).U32(static_cast<uint32_t>(o.stock));
        packet.U32(o.materialId).U32(static_cast<uint32_t>(o.perUnit)).U32(static_cast<uint32_t>(o.weight));
        packet.U32(o.shopIndex);
    }
    return packet.Bytes();
}

// The manager's entry of an offer, as the barter list handler makes it.
BarterItemEntry BarterEntryOf(const BarterOffer& o) {
    BarterItemEntry entry;
    entry.itemIdText = std::to_string(o.itemId);
    entry.type = o.type;
    entry.count = o.stock;
    entry.materialId = o.materialId;
    entry.materialAmount = o.perUnit;
    // Whole-number division: 100 becomes 10 per piece, and anything below 10 becomes 0, which
    // counts as weightless.
    entry.weight = o.weight / 10;
    entry.shopIndex = o.shopIndex;
    // Kept as a flag of its own because Choose overwrites the count with the chosen amount, after
    // which the count no longer tells that the stock was unlimited.
    entry.unlimited = o.stock == kBarterUnlimited;
    return entry;
}

class UIBarterWndTest : public shopwndtest::ShopWindowTest {
protected:
    UIBarterWndTest() {
        // Replaces the table the shop fixture loaded. The three formats show their arguments, so
        // tests can read the piece limit, the material cost and the inventory limit from the text.
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable(
                                                {{1704, "max %d"}, {3553, "%s x%d"}, {3567, "hold %d"}}));
        LoadMsgStringTable();
        DescribeItem(kBarterApple, "Apple", 0xFFC01010);
        DescribeItem(kBarterSword, "Sword", 0xFF10C010);
        DescribeItem(kBarterCrate, "Crate", 0xFF1010C0);
        DescribeItem(kBarterStone, "Stone", 0xFFC0C010);
        DescribeItem(kBarterShell, "Shell", 0xFF10C0C0);
        for (const char* button : {"btn_buy", "btn_cancel"}) {
            for (const char* face : {"", "_a", "_b"})
                WriteInterfaceBitmap(std::string(button) + face + ".bmp", 42, 20, 0xFF808080);
        }
        WriteInterfaceBitmap("btn_resize.bmp", 12, 12, 0xFF808080);
        CClientState& state = GetClientState();
        // With a carried weight of 0, the maximum weight a test sets is also the free weight.
        state.SetStatusValue(CClientState::kStatusWeight, 0);
        state.SetStatusValue(CClientState::kStatusMaxWeight, 10'000);
        // Runs after the base fixture has set the shared placements to their defaults, so these
        // rectangles are the ones the windows open with.
        SavedPlacements();
        // The client state makes the manager at start-up; tests make their own.
        m_madeBarter = CBarterMarketItemMgr::CreateInstance();
        // The manager may have existed before this test, in which case it could still hold
        // entries.
        Barter().Clear();
    }
    ~UIBarterWndTest() override {
        Barter().Clear();
        // Destroys the manager only if this fixture made it; one that was there before stays.
        if (m_madeBarter) CBarterMarketItemMgr::DestroyInstance();
    }

    // The placements the windows share with the NPC shop windows: the
    // market's at (0, 200), 280 x 400; the purchase window's at (300, 200),
    // 280 x 248.
    static void SavedPlacements() {
        WindowLayout& layout = g_windowMgr.GetWindowLayout();
        layout.itemShopWnd.SetRect({0, 200, 280, 400});
        layout.itemPurchaseWnd.SetRect({300, 200, 280, 248});
    }
    static CBarterMarketItemMgr& Barter() { return *CBarterMarketItemMgr::GetInstance(); }
    // Gives null while the window is not open, and the tests use that to see that buying or
    // cancelling closed it.
    static UIBartermarketWnd* Market() {
        return dynamic_cast<UIBartermarketWnd*>(g_windowMgr.GetWindow(UIBartermarketWnd::kWindowId));
    }
    static UIBarterItemPurchaseWnd* Purchase() {
        return dynamic_cast<UIBarterItemPurchaseWnd*>(
            g_windowMgr.GetWindow(UIBarterItemPurchaseWnd::kWindowId));
    }
    // Hands a packet to its handler in the game's dispatch table.
    void Dispatch(const std::vector<uint8_t>& packet) {
        // Low byte first: 0x0E 0x0B gives 0x0B0E. The packet must have at least two bytes.
        const uint16_t id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
        const PacketDispatchEntry& entry = PacketDispatchTable::GetInstance().Find(id);
        // A failed assertion here leaves only this function; the calling test goes on, so it
        // checks the windows for null itself where it needs them.
        ASSERT_NE(entry.handler, nullptr);
        (GameMode().*entry.handler)(packet.data(), static_cast<int32_t>(packet.size()));
    }
    // Opens both windows over these offers the way the barter list does.
    void OpenBarter(const std::vector<BarterOffer>& offers) { Dispatch(BarterListPacket(offers)); }

    // Fills the purchase list directly: `amount` of the offer taken over.
    static void Choose(const BarterOffer& offer, int32_t amount) {
        // The entry keeps its unlimited flag and cost, and only the count changes. Going straight
        // to the manager skips the purchase window's checks, so a test can set up lists the window
        // would refuse. The offer should be in the market first, as the amount is taken from
        // there: 1 of a stock of 3 leaves 2.
        BarterItemEntry line = BarterEntryOf(offer);
        line.count = amount;
        Barter().MoveToPurchase(line);
    }
    // The index matters beyond the lookup: the purchase packet names the material stack by it.
    static void Hold(int32_t index, int32_t id, int32_t count) { AddToInventory(Item(index, id, 0, count)); }

    // The amount of a shop index in each list; -1 when the list has none.
    static int32_t InMarket(uint32_t shopIndex) {
        BarterItemEntry entry;
        return Barter().GetMarketEntry(shopIndex, entry) ? entry.count : -1;
    }
    static int32_t InPurchase(uint32_t shopIndex) {
        BarterItemEntry entry;
        return Barter().GetPurchaseEntry(shopIndex, entry) ? entry.count : -1;
    }
    static std::vector<uint32_t> MarketOrder() {
        // Shop indices in list order, needed because an offer that comes back after leaving the
        // market goes to the end.
        std::vector<uint32_t> order;
        for (const BarterItemEntry& entry : Barter().GetMarketList()) order.push_back(entry.shopIndex);
        return order;
    }
    // Drags offer `shopIndex` with `amount` and lets the purchase window take it in.
    void AddOffer(uint32_t shopIndex, int32_t amount) {
        BarterItemEntry entry;
        Barter().GetMarketEntry(shopIndex, entry);
        // Set again so that the drag names the requested index even when the lookup found no
        // entry.
        entry.shopIndex = shopIndex;
        // The tests begin a drag of a market offer with 31 and one of a purchase line with 4. The
        // amount goes into the drag record here, so no count window is needed.
        GameMode().BeginBarterItemDrag(31, entry, amount, -1);
        // The drag must have begun before this message, because the window takes item and amount
        // from the mode's drag record.
        Purchase()->SendMsg(nullptr, 38);
    }
    // True only when the constructor created the manager.
    bool m_madeBarter = false;

    // Looks through the recorded messages, which belong to the fixture and can therefore still be
    // searched after the game run has ended.
    bool ModeGot(int32_t message) const {
        return std::any_of(m_calls.begin(), m_calls.end(),
                           [message](const itemwndtest::ItemModeCall& c) { return c.message == message; });
    }
};

// ---- The whole way through the game's wiring ----

// The barter list opens both windows; a press on an offer, the drop on the
// purchase window and the count window's answer choose 3 apples; buy sends
// {0x0B0F, len 18, item id, amount, first material stack index, shop index},
// closes both windows (the purchase window's closing sends 0x0B12) and
// clears the manager.
TEST_F(UIBarterWndTest, AnOfferIsChosenThroughTheCountWindowAndBought) {
    ChatLineCatcher& chat = CatchChatLines();
    // Three apples at 2 stones each need 6, so 40 are plenty; index 7 has to turn up in the
    // purchase packet.
    Hold(7, kBarterStone, 40);
    RunInGame([&] {
        OpenBarter({{kBarterApple, kBarterStackable, 10, kBarterStone, 2, 0, 11},
                    {kBarterSword, kBarterEquipment, 1, kBarterShell, 5, 0, 12}});
        UIBartermarketWnd* market = Market();
        UIBarterItemPurchaseWnd* purchase = Purchase();
        ASSERT_NE(market, nullptr);
        ASSERT_NE(purchase, nullptr);
        // The market takes its saved size, the height cut to the grip's
        // 312; the purchase window only its saved position.
        EXPECT_EQ(market->m_x, 0);
        EXPECT_EQ(market->m_y, 200);
        EXPECT_EQ(market->m_width, 280);
        EXPECT_EQ(market->m_height, 312);
        // 46 pixels of the height lie outside the list: (312 - 46) / 32 gives 8 whole rows.
        EXPECT_EQ(market->m_visibleRows, 8);
        EXPECT_EQ(purchase->m_x, 300);
        EXPECT_EQ(purchase->m_y, 200);
        EXPECT_EQ(purchase->m_width, 280);
        EXPECT_EQ(purchase->m_height, 120);
        // Here 38 pixels lie outside the list, and (120 - 38) / 32 gives 2.
        EXPECT_EQ(purchase->m_visibleRows, 2);
        ASSERT_EQ(market->m_items.size(), 2u);
        EXPECT_EQ(market->m_items[0].m_idText, "501");
        EXPECT_EQ(market->m_items[1].m_count, 1);

        // Apples are stackable, so the drop moves nothing yet and opens the count window instead.
        DragRow(*market, 0, *purchase);
        ASSERT_TRUE(CountAsked());
        AnswerCount("3");
        EXPECT_EQ(InPurchase(11), 3);
        // 10 in stock less the 3 chosen.
        EXPECT_EQ(InMarket(11), 7);
        ASSERT_EQ(purchase->m_items.size(), 1u);
        EXPECT_EQ(purchase->m_items[0].m_count, 3);
        EXPECT_EQ(market->m_items[0].m_count, 7);

        purchase->SendMsg(nullptr, 6, 169);
        const auto bought = PacketsWithId(0x0B0F);
        ASSERT_EQ(bought.size(), 1u);
        // One line takes 14 bytes: item id, amount, stack index and shop index as 4 + 4 + 2 + 4.
        // With the 4 bytes of id and length that makes 18.
        const std::vector<uint8_t> expected =
            testkit::TestPacketWriter(0x0B0F).Var().U32(kBarterApple).U32(3).U16(7).U32(11).Bytes();
        EXPECT_EQ(bought[0], expected);
        EXPECT_EQ(PacketsWithId(0x0B12).size(), 1u);
        // The windows are looked up again because the pointers taken above must not be used once
        // the purchase has closed them.
        EXPECT_EQ(Market(), nullptr);
        EXPECT_EQ(Purchase(), nullptr);
    });
    // The manager is still there after the game run, so its lists can be checked here.
    EXPECT_TRUE(Barter().GetMarketList().empty());
    EXPECT_EQ(Barter().GetPurchaseSize(), 0);
    EXPECT_TRUE(Notices(chat).empty()) << testing::PrintToString(chat.lines);
}

// ---- Adding offers ----

TEST_F(UIBarterWndTest, AddingAnOfferIsRefusedForEachReason) {
    struct Case {
        const char* name;
        BarterOffer offer;
        int32_t listedBefore;  // amount of the same item already chosen from shop index 1
        bool materialWorn;
        // The maximum weight, which equals the free weight here; -50 stands for a player who is
        // already over the limit.
        int32_t carriable;
        int32_t dragged;
        // Usually 0, the tested offer; 9 belongs to no offer in the market.
        uint32_t draggedIndex;
        int32_t expectChosen;  // amount of shop index 0 in the purchase list; -1 none
        std::vector<std::string> expectLines;
        int32_t expectDragEnds;
    };
    const BarterOffer apple{kBarterApple, kBarterStackable, 100, kBarterStone, 2, 0, 0};
    const BarterOffer sword{kBarterSword, kBarterEquipment, 5, kBarterStone, 2, 0, 0};
    const BarterOffer crate{kBarterCrate, kBarterOneStack, 5, kBarterStone, 2, 0, 0};
    BarterOffer heavyApple = apple;
    heavyApple.weight = 100;  // 10 per piece
    const Case cases[] = {
        {"added", apple, 0, false, 10'000, 4, 0, 4, {}, 1},
        {"the offer is gone", apple, 0, false, 10'000, 4, 9, -1, {M(3554)}, 1},
        {"the material is worn", apple, 0, true, 10'000, 4, 0, -1, {M(3665)}, 1},
        {"an equipment item already chosen", sword, 1, false, 10'000, 1, 0, -1, {M(119)}, 1},
        {"a one-stack item already chosen", crate, 1, false, 10'000, 1, 0, -1, {M(3569)}, 1},
        {"a stackable item from another offer stands beside it", apple, 1, false, 10'000, 4, 0, 4, {}, 1},
        // 29999 + 2 passes 30000; the drag ends like every other refusal.
        {"the piece limit", apple, 29'999, false, 1'000'000, 2, 0, -1, {"max 30000"}, 1},
        {"exactly the piece limit", apple, 29'996, false, 1'000'000, 4, 0, 4, {}, 1},
        // 25 free weight carries 2 pieces of 10, not 3.
        {"too heavy", heavyApple, 0, false, 25, 3, 0, -1, {M(56)}, 1},
        {"just light enough", heavyApple, 0, false, 30, 3, 0, 3, {}, 1},
        // Weight 0 is never weighed, even with no free weight at all.
        {"weightless", apple, 0, false, -50, 3, 0, 3, {}, 1},
        {"nothing dragged", apple, 0, false, 10'000, 0, 0, -1, {}, 1},
    };
    ChatLineCatcher& chat = CatchChatLines();
    for (const Case& c : cases) {
        CClientState& state = GetClientState();
        state.SetStatusValue(CClientState::kStatusMaxWeight, c.carriable);
        // The empty record takes the worn stone off again, or it would make the following cases
        // fail too.
        state.SetEquipItem(2, c.materialWorn ? Item(90, kBarterStone, kBarterEquipment) : ITEM_RECORD(0));
        Barter().Clear();
        Barter().AddMarketEntry(BarterEntryOf(c.offer));
        // A second offer of the same item under shop index 1. Its stock is unlimited, so an amount
        // such as 29,999 can be chosen from it beforehand.
        BarterOffer other = c.offer;
        other.shopIndex = 1;
        other.stock = kBarterUnlimited;
        Barter().AddMarketEntry(BarterEntryOf(other));
        // Chosen past the window's checks, so the starting amount can stand right below the piece
        // limit.
        if (c.listedBefore > 0) Choose(other, c.listedBefore);
        chat.lines.clear();
        // The drag ends are counted over all recorded calls, so each case has to start from none.
        m_calls.clear();
        RunInGame([&] {
            g_windowMgr.MakeWindow(334);
            g_windowMgr.MakeWindow(335);
            BarterItemEntry dragged = BarterEntryOf(c.offer);
            // Only the index is changed: item and cost still look right, and the offer is gone by
            // its index alone.
            dragged.shopIndex = c.draggedIndex;
            GameMode().BeginBarterItemDrag(31, dragged, c.dragged, -1);
            Purchase()->SendMsg(nullptr, 38);
        });
        EXPECT_EQ(InPurchase(0), c.expectChosen) << c.name;
        // The -1 for a missing line counts as 0 taken: a refused crate leaves 5 - 0 = 5, while 4
        // apples added leave 100 - 4 = 96.
        EXPECT_EQ(InMarket(0), c.offer.stock - std::max(c.expectChosen, 0)) << c.name;
        // The line chosen beforehand must keep its amount, whatever happens to the new one.
        EXPECT_EQ(InPurchase(1), c.listedBefore > 0 ? c.listedBefore : -1) << c.name;
        EXPECT_EQ(Notices(chat), c.expectLines) << c.name;
        EXPECT_EQ(DragEnds(), c.expectDragEnds) << c.name;
    }
}

// A purchase list that already weighs more than the player can carry
// refuses every further offer that weighs anything.
TEST_F(UIBarterWndTest, AnOverweightListRefusesEveryWeighingOffer) {
    ChatLineCatcher& chat = CatchChatLines();
    GetClientState().SetStatusValue(CClientState::kStatusMaxWeight, 100);
    // Sent as 500, so each piece weighs 50 and the 30 pieces below weigh 1500.
    const BarterOffer heavy{kBarterApple, kBarterStackable, 50, kBarterStone, 1, 500, 0};
    // All three are given the stackable type, so neither the equipment nor the one-stack rule can
    // refuse them and only weight decides.
    const BarterOffer light{kBarterCrate, kBarterStackable, 50, kBarterStone, 1, 10, 1};
    const BarterOffer free{kBarterSword, kBarterStackable, 50, kBarterStone, 1, 0, 2};
    for (const BarterOffer& o : {heavy, light, free}) Barter().AddMarketEntry(BarterEntryOf(o));
    Choose(heavy, 30);  // 1500 of the 100 the player can carry
    RunInGame([&] {
        g_windowMgr.MakeWindow(334);
        g_windowMgr.MakeWindow(335);
        // One piece weighs just 1, but the free weight is 100 - 1500 = -1400.
        AddOffer(1, 1);
        // Weightless, so it is added although the list is far over the limit.
        AddOffer(2, 1);
    });
    EXPECT_EQ(InPurchase(1), -1);
    EXPECT_EQ(InPurchase(2), 1);
    EXPECT_EQ(Notices(chat), (std::vector<std::string>{M(56)}));
}

// Equipment and one-stack offers come in one at a time without the count
// window; a second sword from any offer is refused; apples from two offers
// stand on two lines.
TEST_F(UIBarterWndTest, DropsOnThePurchaseWindowTakeEquipmentAtOnceAndAskForStacks) {
    ChatLineCatcher& chat = CatchChatLines();
    RunInGame([&] {
        OpenBarter({{kBarterSword, kBarterEquipment, 3, kBarterStone, 1, 0, 0},
                    {kBarterSword, kBarterEquipment, 3, kBarterShell, 1, 0, 1},
                    {kBarterApple, kBarterStackable, 9, kBarterStone, 1, 0, 2},
                    {kBarterApple, kBarterStackable, 9, kBarterShell, 1, 0, 3}});
        UIBartermarketWnd* market = Market();
        UIBarterItemPurchaseWnd* purchase = Purchase();
        ASSERT_NE(purchase, nullptr);
        DragRow(*market, 0, *purchase);
        EXPECT_FALSE(CountAsked());
        EXPECT_EQ(InPurchase(0), 1);
        // The second offer is still row 1, because the first sword offer has 2 left and keeps its
        // row. The sword comes from another shop index, so the refusal goes by the item and not by
        // the offer.
        DragRow(*market, 1, *purchase);
        EXPECT_FALSE(CountAsked());
        EXPECT_EQ(InPurchase(1), -1);
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{M(119)}));

        DragRow(*market, 2, *purchase);
        ASSERT_TRUE(CountAsked());
        AnswerCount("2");
        DragRow(*market, 3, *purchase);
        AnswerCount("5");
        EXPECT_EQ(InPurchase(2), 2);
        EXPECT_EQ(InPurchase(3), 5);
        // One sword line and two apple lines.
        EXPECT_EQ(purchase->m_items.size(), 3u);
    });
}

TEST_F(UIBarterWndTest, WithTheTradeWindowOpenDropsOnlyEndTheDrag) {
    RunInGame([&] {
        OpenBarter({{kBarterSword, kBarterEquipment, 3, kBarterStone, 1, 0, 0}});
        // Moves one sword over, so there is something to drag in either direction; the market
        // keeps 2.
        Choose({kBarterSword, kBarterEquipment, 3, kBarterStone, 1, 0, 0}, 1);
        auto* trade = new UIWindow();
        trade->Create(10, 10);
        g_windowMgr.AddWindow(trade);
        // An ordinary window registered under this id is enough for the barter windows to treat a
        // trade as open.
        g_windowMgr.RegisterWindow(31, trade);
        // From here on only the two drops are recorded, so the check for message 308 speaks about
        // them alone.
        m_calls.clear();
        BarterItemEntry offer;
        Barter().GetMarketEntry(0, offer);
        GameMode().BeginBarterItemDrag(31, offer, 1, -1);
        DragRecord drag = GameMode().m_dragItemInfo;
        Purchase()->OnDrop(60, 30, &drag);
        BarterItemEntry line;
        Barter().GetPurchaseEntry(0, line);
        // The second drop goes the other way, from the purchase list to the market, which must
        // refuse it as well.
        GameMode().BeginBarterItemDrag(4, line, 1, -1);
        drag = GameMode().m_dragItemInfo;
        Market()->OnDrop(60, 30, &drag);
    });
    // Both amounts are still those set by Choose: neither drop moved a piece.
    EXPECT_EQ(InPurchase(0), 1);
    EXPECT_EQ(InMarket(0), 2);
    EXPECT_FALSE(ModeGot(308));
}

// ---- Giving lines back ----

// A stock of 3 taken whole leaves the market; one piece given back comes
// at the end of the market with a stock of 1. An unlimited stock never
// changes.
TEST_F(UIBarterWndTest, AnOfferTakenWholeLeavesTheMarketAndComesBackAtTheEnd) {
    ChatLineCatcher& chat = CatchChatLines();
    RunInGame([&] {
        OpenBarter({{kBarterApple, kBarterStackable, 3, kBarterStone, 1, 0, 0},
                    {kBarterCrate, kBarterStackable, kBarterUnlimited, kBarterStone, 1, 0, 1}});
        AddOffer(0, 3);
        // 3 - 3 leaves no stock, so the offer goes from the list and its row from the window,
        // instead of staying with a count of 0.
        EXPECT_EQ(MarketOrder(), (std::vector<uint32_t>{1}));
        EXPECT_EQ(Market()->m_items.size(), 1u);
        AddOffer(1, 7);
        EXPECT_EQ(InMarket(1), kBarterUnlimited);

        // The purchase line of the apples dragged back: the whole line
        // asks for an amount.
        UIBarterItemPurchaseWnd* purchase = Purchase();
        UIBartermarketWnd* market = Market();
        // The apples were added first and are row 0 of the purchase window.
        DragRow(*purchase, 0, *market);
        ASSERT_TRUE(CountAsked());
        AnswerCount("1");
        // The returned apple does not get its old first place back. Tests that go by row numbers
        // must expect the crates in row 0 now.
        EXPECT_EQ(MarketOrder(), (std::vector<uint32_t>{1, 0}));
        // Only what was given back is in stock again: 1 here and 2 still chosen, together the
        // original 3.
        EXPECT_EQ(InMarket(0), 1);
        EXPECT_EQ(InPurchase(0), 2);
        ASSERT_EQ(market->m_items.size(), 2u);
        EXPECT_EQ(market->m_items[1].m_count, 1);

        // All 7 crates go back: the line goes, the unlimited stock stays.
        BarterItemEntry line;
        // A copy of the purchase line, which is used once more below after the line itself is
        // gone.
        Barter().GetPurchaseEntry(1, line);
        GameMode().BeginBarterItemDrag(4, line, 7, -1);
        market->SendMsg(nullptr, 38);
        EXPECT_EQ(InPurchase(1), -1);
        EXPECT_EQ(InMarket(1), kBarterUnlimited);
        // The crate line is gone, and the 2 remaining apples are the only line left.
        EXPECT_EQ(purchase->m_items.size(), 1u);

        // A line that is no longer chosen.
        GameMode().BeginBarterItemDrag(4, line, 1, -1);
        // The copied line names an offer that is no longer in the purchase list. The market
        // answers with the same text the purchase window uses for an offer that is gone.
        market->SendMsg(nullptr, 38);
    });
    EXPECT_EQ(Notices(chat), (std::vector<std::string>{M(3554)}));
}

// ---- Buying ----

TEST_F(UIBarterWndTest, ThePurchaseCheckRefusesAndEndsTheBarter) {
    struct Case {
        const char* name;
        // Each one fills a slot. The cases rest on 100 slots: 99 held and 1 sword fit, 100 held
        // and 1 do not.
        int32_t heldItems;  // distinct other items in the inventory
        // Slots added to the 100, so with 5 more, 100 held items and 2 swords fit.
        int32_t extension;
        std::vector<std::pair<BarterOffer, int32_t>> chosen;
        // The order counts, because only the first stack of a material is looked at: 20 and 30
        // stones do not pay for 25.
        std::vector<std::pair<int32_t, int32_t>> held;  // item id, count: stacks in order
        std::string expectLine;                         // "" when bought
    };
    // The swords cost no material, which leaves the slots as the only thing that can refuse them.
    const BarterOffer sword{kBarterSword, kBarterEquipment, 5, kBarterStone, 0, 0, 0};
    const BarterOffer swordToo{kBarterSword, kBarterEquipment, 5, kBarterStone, 0, 0, 1};
    const BarterOffer apple{kBarterApple, kBarterStackable, kBarterUnlimited, kBarterStone, 1, 0, 2};
    // Costs 2 shells a piece, so 5 pieces need 10 and the 9 held in that case fall one short,
    // although the stones suffice.
    const BarterOffer appleForShells{kBarterApple, kBarterStackable, kBarterUnlimited, kBarterShell, 2, 0, 3};
    // 200000 stones a piece: 20000 pieces need 4,000,000,000, which a
    // 32-bit total would wrap below zero.
    const BarterOffer dearApple{
        kBarterApple, kBarterStackable, kBarterUnlimited, kBarterStone, 200'000, 0, 4};
    // The inventory limit counts held and bought pieces together: 29,990 + 11 passes 30,000, while
    // 29,990 + 10 just reaches it.
    const Case cases[] = {
        {"room exactly", 99, 0, {{sword, 1}}, {}, ""},
        {"one slot short", 100, 0, {{sword, 1}}, {}, M(3568)},
        {"the expansion makes room", 100, 5, {{sword, 1}, {swordToo, 1}}, {}, ""},
        {"two lines of one sword need two slots", 98, 0, {{sword, 1}, {swordToo, 1}}, {}, ""},
        {"two lines of one sword need two slots, one short", 99, 0, {{sword, 1}, {swordToo, 1}}, {}, M(3568)},
        {"a held stackable takes no slot", 98, 0, {{apple, 1}}, {{kBarterStone, 5}, {kBarterApple, 1}}, ""},
        {"materials enough", 0, 0, {{apple, 20}}, {{kBarterStone, 20}}, ""},
        {"the first stack counts alone",
         0,
         0,
         {{apple, 25}},
         {{kBarterStone, 20}, {kBarterStone, 30}},
         M(3556)},
        {"two offers add up their material",
         0,
         0,
         {{apple, 10}, {appleForShells, 5}},
         {{kBarterStone, 10}, {kBarterShell, 9}},
         M(3556)},
        {"the material total does not wrap", 0, 0, {{dearApple, 20'000}}, {{kBarterStone, 30'000}}, M(3556)},
        {"the inventory limit",
         0,
         0,
         {{apple, 11}},
         {{kBarterStone, 30}, {kBarterApple, 29'990}},
         "hold 30000"},
        {"up to the inventory limit", 0, 0, {{apple, 10}}, {{kBarterStone, 30}, {kBarterApple, 29'990}}, ""},
    };
    ChatLineCatcher& chat = CatchChatLines();
    for (const Case& c : cases) {
        CClientState& state = GetClientState();
        state.ClearItems();
        state.m_inventoryExtension = c.extension;
        int32_t index = 2;
        // The named stacks get the lowest indices, in the order of the case, and the fillers
        // follow.
        for (const auto& [id, count] : c.held) Hold(index++, id, count);
        // The ids from 9000 up differ from each other and from the tested items, so no filler can
        // share a slot or take in a bought piece.
        for (int32_t n = 0; n < c.heldItems; ++n) Hold(index++, 9000 + n, 1);
        Barter().Clear();
        for (const auto& [offer, amount] : c.chosen) {
            // The offer has to be in the market before Choose can move an amount out of it.
            Barter().AddMarketEntry(BarterEntryOf(offer));
            Choose(offer, amount);
        }
        chat.lines.clear();
        m_calls.clear();
        // Drops the packets of earlier cases, since the counts below look at everything the server
        // got.
        m_server.Peer().writes.clear();
        RunInGame([&] {
            g_windowMgr.MakeWindow(334);
            g_windowMgr.MakeWindow(335);
            Purchase()->SendMsg(nullptr, 6, 169);
            // Checked inside the run, while the game mode is still there, so the closing comes
            // from the purchase and not from the end of the mode.
            EXPECT_EQ(Purchase(), nullptr) << c.name;
            EXPECT_EQ(Market(), nullptr) << c.name;
        });
        const bool bought = c.expectLine.empty();
        EXPECT_EQ(PacketsWithId(0x0B0F).size(), bought ? 1u : 0u) << c.name;
        // One end packet for a purchase as well as for a refusal.
        EXPECT_EQ(PacketsWithId(0x0B12).size(), 1u) << c.name;
        EXPECT_EQ(Notices(chat), bought ? std::vector<std::string>{} : std::vector<std::string>{c.expectLine})
            << c.name;
        EXPECT_EQ(Barter().GetPurchaseSize(), 0) << c.name;
        EXPECT_TRUE(Barter().GetMarketList().empty()) << c.name;
    }
}

// 146 lines fill the 2048-byte request; 147 lines send nothing, yet the
// windows close and the lists are cleared all the same.
TEST_F(UIBarterWndTest, APurchaseTooLongForOnePacketIsNotSentButStillEndsTheBarter) {
    // The request has 4 bytes in front and 14 for each line: 4 + 146 x 14 = 2048, and one more
    // line would make 2062.
    for (const int32_t lines : {146, 147}) {
        GetClientState().ClearItems();
        // The apple already held gives the bought ones a stack to join, so 146 lines do not fail
        // for want of slots.
        Hold(2, kBarterApple, 1);
        Barter().Clear();
        for (int32_t n = 0; n < lines; ++n) {
            // No material cost and no weight, and a shop index of its own for each line, so that
            // the lines stay apart and only the length of the packet matters.
            const BarterOffer offer{kBarterApple,
                                    kBarterStackable,
                                    kBarterUnlimited,
                                    kBarterStone,
                                    0,
                                    0,
                                    static_cast<uint32_t>(n)};
            Barter().AddMarketEntry(BarterEntryOf(offer));
            Choose(offer, 1);
        }
        m_server.Peer().writes.clear();
        RunInGame([&] {
            g_windowMgr.MakeWindow(334);
            g_windowMgr.MakeWindow(335);
            Purchase()->SendMsg(nullptr, 6, 169);
        });
        const auto sent = PacketsWithId(0x0B0F);
        if (lines == 146) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].size(), 2048u);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        // The end packet is sent for both lengths, even when no purchase packet went out.
        EXPECT_EQ(PacketsWithId(0x0B12).size(), 1u) << lines;
        EXPECT_EQ(Barter().GetPurchaseSize(), 0) << lines;
    }
}

TEST_F(UIBarterWndTest, CancelEndsTheBarterWithoutBuying) {
    const BarterOffer apple{kBarterApple, kBarterStackable, 9, kBarterStone, 1, 0, 0};
    RunInGame([&] {
        OpenBarter({apple});
        AddOffer(0, 2);
        // 170 is the cancel button; the chosen apples are dropped with the list.
        Purchase()->SendMsg(nullptr, 6, 170);
        EXPECT_EQ(Purchase(), nullptr);
        EXPECT_EQ(Market(), nullptr);
    });
    EXPECT_TRUE(PacketsWithId(0x0B0F).empty());
    EXPECT_EQ(PacketsWithId(0x0B12).size(), 1u);
    EXPECT_EQ(Barter().GetPurchaseSize(), 0);
    // 40 is the mode's message for the end of the deal.
    EXPECT_TRUE(ModeGot(40));
}

// ---- Balloons and descriptions ----

TEST_F(UIBarterWndTest, BalloonsShowTheMaterialCostOfARowAndTheTotalsOfThePurchase) {
    RunInGame([&] {
        OpenBarter({{kBarterApple, kBarterStackable, 9, kBarterShell, 2, 0, 0},
                    {kBarterCrate, kBarterStackable, 9, kBarterStone, 3, 0, 1},
                    {kBarterSword, kBarterStackable, 9, kBarterShell, 4, 0, 2},
                    {kBarterSword, kBarterStackable, 9, kBarterStone, 0, 0, 3}});
        UIBartermarketWnd* market = Market();
        // The list starts at y 17 and rows are 32 high, so 54 lies in the second row.
        market->OnMouseHover(60, 17 + 32 + 5);
        ASSERT_NE(GameMode().GetBalloon(), nullptr);
        // The market shows the cost of a single piece, here 3 stones for a crate.
        EXPECT_EQ(controltest::BalloonText(*GameMode().GetBalloon()), "Stone x3");
        // The balloon stands on the row's cell: (40, 33) of the window.
        EXPECT_EQ(GameMode().GetBalloon()->m_x, market->m_x + 40);
        // The row begins at 17 + 32 = 49, and the balloon stands 16 pixels above that.
        EXPECT_EQ(GameMode().GetBalloon()->m_y, market->m_y + 33);

        // The amounts 3, 2, 1 and 5 give two offers for shells and two for stones, one of them
        // free.
        AddOffer(0, 3);
        AddOffer(1, 2);
        AddOffer(2, 1);
        AddOffer(3, 5);
        // Shells: 2 x 3 + 4 x 1; stones: 3 x 2 + 0 x 5; stones (7001) first.
        int32_t lines = 0;
        // The totals are sorted by material id and not by the order of choosing, as the shells
        // were chosen first. The free offer adds nothing to the stones.
        EXPECT_EQ(UIPurchaseButton::MaterialTotalsText(lines), "Stone x6\nShell x10");
        EXPECT_EQ(lines, 2);

        UIBarterItemPurchaseWnd* purchase = Purchase();
        purchase->OnMouseHover(60, 17 + 5);
        // In the purchase window the balloon shows the cost of the whole line: 3 apples at 2
        // shells each.
        EXPECT_EQ(controltest::BalloonText(*GameMode().GetBalloon()), "Shell x6");

        // The buy button is the first control of the purchase window.
        auto* buy = dynamic_cast<UIPurchaseButton*>(purchase->m_controls[0]);
        ASSERT_NE(buy, nullptr);
        buy->OnMouseHover(1, 1);
        // Two lines: the balloon stands 16 x 2 + 4 pixels above the button.
        const UITransBalloonText* balloon = GameMode().GetBalloon();
        ASSERT_FALSE(balloon->m_lines.empty());
        EXPECT_EQ(balloon->m_lines.front(), "Stone x6");
        ASSERT_EQ(balloon->m_lines.size(), 2u);
        // The balloon's line wrapper keeps the line break at the start of
        // the second line.
        EXPECT_NE(balloon->m_lines.back().find("Shell x10"), std::string::npos);
        int32_t buttonX = 0;
        int32_t buttonY = 0;
        buy->GetGlobalCoor(buttonX, buttonY);
        EXPECT_EQ(balloon->m_x, buttonX);
        EXPECT_EQ(balloon->m_y, buttonY - 36);
    });
}

TEST_F(UIBarterWndTest, TheBuyButtonListsTwentyNineMaterialsAndThenDots) {
    // One below, at and above the point where the dots appear. No game mode is needed, as the text
    // is made from the manager's purchase list.
    for (const int32_t materials : {29, 30, 31}) {
        Barter().Clear();
        std::string expected;
        for (int32_t n = 0; n < materials; ++n) {
            // Each offer asks for a different material, so every line adds one entry to the
            // totals.
            const BarterOffer offer{kBarterApple,
                                    kBarterStackable,
                                    9,
                                    static_cast<uint32_t>(8000 + n),
                                    1,
                                    0,
                                    static_cast<uint32_t>(n)};
            Barter().AddMarketEntry(BarterEntryOf(offer));
            Choose(offer, 1);
            // Unknown material items have no name.
            if (n < 29) expected += std::string(n > 0 ? "\n" : "") + " x1";
        }
        // The dots take the place of the thirtieth material and are added once, however many more
        // follow.
        if (materials >= 30) expected += "\n...";
        int32_t lines = 0;
        EXPECT_EQ(UIPurchaseButton::MaterialTotalsText(lines), expected) << materials;
        // The dots count as a line: 29 materials give 29 lines, while 30 and 31 both give 30.
        EXPECT_EQ(lines, std::min(materials, 30)) << materials;
    }
    // Starts at -1 to show that the function sets the count to 0 itself when nothing is chosen.
    int32_t lines = -1;
    Barter().Clear();
    EXPECT_EQ(UIPurchaseButton::MaterialTotalsText(lines), "");
    EXPECT_EQ(lines, 0);
}

TEST_F(UIBarterWndTest, ARightClickDescribesTheOfferLeftOfTheIconColumnAndTheMaterialRightOfIt) {
    RunInGame([&] {
        OpenBarter({{kBarterApple, kBarterStackable, 9, kBarterStone, 2, 0, 0}});
        UIBartermarketWnd* market = Market();
        // x 71 is the last pixel that describes the offer and 72 the first that describes the
        // material; y 30 lies in the first row.
        market->OnRBtnDown(71, 30);
        auto* info = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(12));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->m_item.m_idText, "501");
        EXPECT_EQ(info->m_item.m_type, kBarterStackable);
        market->OnRBtnDown(72, 30);
        // Fetched again, because the second click may have put another window in place of the
        // first.
        info = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(12));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->m_item.m_idText, "7001");
        // The material is described with type 20, while the offer keeps the type the list gave it.
        EXPECT_EQ(info->m_item.m_type, 20);
        // Unlike a left press, a right click selects no row.
        EXPECT_EQ(market->m_selectedIndex, -1);
    });
}

// ---- Size ----

TEST_F(UIBarterWndTest, TheGripsSnapTheMarketBothWaysAndThePurchaseWindowOnlyInHeight) {
    struct Case {
        int32_t window;
        // 7 changes the market's width and height, 3 the height only. The purchase window ignores
        // 7 and stays at the 120 it opened with.
        int32_t direction;
        int32_t width;
        int32_t height;
        int32_t expectWidth;
        int32_t expectHeight;
    };
    const Case cases[] = {
        {334, 7, 400, 500, 312, 312}, {334, 7, 100, 100, 248, 120}, {334, 7, 300, 200, 280, 184},
        {334, 3, 312, 312, 280, 312}, {335, 3, 280, 250, 280, 248}, {335, 3, 280, 900, 280, 312},
        {335, 7, 280, 248, 280, 120},
    };
    for (const Case& c : cases) {
        RunInGame([&] {
            g_windowMgr.DeleteWindow(334);
            g_windowMgr.DeleteWindow(335);
            // Put back after the windows are removed and before new ones open, so each case starts
            // from the same saved size and not from the one before.
            SavedPlacements();
            // An empty list still opens both windows.
            OpenBarter({});
            UIItemBaseWnd* window = dynamic_cast<UIItemBaseWnd*>(g_windowMgr.GetWindow(c.window));
            ASSERT_NE(window, nullptr);
            window->SendMsg(nullptr, 14, c.direction, c.width, c.height);
            EXPECT_EQ(window->m_width, c.expectWidth) << c.window << " " << c.width << "x" << c.height;
            EXPECT_EQ(window->m_height, c.expectHeight) << c.window << " " << c.width << "x" << c.height;
            const int32_t belowList = c.window == 334 ? 46 : 38;
            // For the market at 184 that is (184 - 46) / 32 = 4 rows, the unused rest being
            // dropped.
            EXPECT_EQ(window->m_visibleRows, (c.expectHeight - belowList) / 32);
            if (c.window == 335) {
                // The buttons keep their distance from the right and bottom edges: at 280 x 120
                // the first stands at (174, 96) and the second at x 219.
                EXPECT_EQ(window->m_controls[0]->m_x, c.expectWidth - 106);
                EXPECT_EQ(window->m_controls[0]->m_y, c.expectHeight - 24);
                EXPECT_EQ(window->m_controls[1]->m_x, c.expectWidth - 61);
            }
        });
    }
}

// ---- Drawing ----

// A market of an unlimited offer (no count), a stock of 5 and a free offer
// (no cost text), the second selected: icons at (44, 21 + 32r), the
// material icon at (width - 70, 21 + 32r), costs right-aligned at width - 25.
TEST_F(UIBarterWndTest, TheMarketDrawsOfferMaterialAndCostOnEachRow) {
    WriteInterfaceBitmap("basic_interface/titlebar_mid.bmp", 8, 17, 0xFF404040);
    constexpr uint32_t kBarterListChip = 0xFF203040;
    constexpr uint32_t kBarterSelectChip = 0xFF8090A0;
    // Gives the list background and the selection strip colours of their own, so the pixel checks
    // can tell them apart. It has to be written before the window draws.
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{2, 2, kBarterListChip}, {6, 2, kBarterSelectChip}}));
    RunInGame([&] {
        OpenBarter({{kBarterApple, kBarterStackable, kBarterUnlimited, kBarterStone, 12, 0, 0},
                    {kBarterCrate, kBarterStackable, 5, kBarterShell, 3, 0, 1},
                    {kBarterSword, kBarterEquipment, 1, kBarterStone, 0, 0, 2}});
        UIBartermarketWnd* market = Market();
        market->OnLBtnDown(60, 17 + 32 + 5);
        ASSERT_EQ(market->m_selectedIndex, 1);
        // Throws away the text drawn so far, so that the next call returns only what this drawing
        // wrote.
        TakeTextDraws();
        Draw(*market);
        const std::vector<std::string> draws = TakeTextDraws();
        // A recorded draw reads text@x,y#colour, so one comparison checks text, place and colour
        // together.
        const auto drawn = [&](const std::string& expected) {
            return std::find(draws.begin(), draws.end(), expected) != draws.end();
        };
        // Only the text of the title is compared, not its place.
        EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](const std::string& d) {
            return d.rfind(M(186) + "@", 0) == 0;
        })) << testing::PrintToString(draws);
        // "12" at 255 - 12, "3" at 255 - 6, on the rows' text line 29 + 32r.
        EXPECT_TRUE(drawn("12@243,29#000000")) << testing::PrintToString(draws);
        EXPECT_TRUE(drawn("3@249,61#000000")) << testing::PrintToString(draws);
        EXPECT_FALSE(drawn("0@255,93#000000"));
        // The unlimited stock is stored as -1 and must not be drawn as a count.
        EXPECT_TRUE(std::none_of(draws.begin(), draws.end(),
                                 [](const std::string& d) { return d.rfind("-1@", 0) == 0; }));

        // The points lie 10 pixels inside the 24 x 24 icons, whose solid colours tell which item
        // was drawn. The material column starts at 280 - 70 = 210.
        EXPECT_TRUE(SameColour(Pixel(*market, 44 + 10, 21 + 10), 0xC01010));
        EXPECT_TRUE(SameColour(Pixel(*market, 210 + 10, 21 + 10), 0xC0C010));
        EXPECT_TRUE(SameColour(Pixel(*market, 44 + 10, 53 + 10), 0x1010C0));
        EXPECT_TRUE(SameColour(Pixel(*market, 210 + 10, 53 + 10), 0x10C0C0));
        EXPECT_TRUE(SameColour(Pixel(*market, 44 + 10, 85 + 10), 0x10C010));
        // The selection strip of the second row, in chip (6, 2): between the
        // name and the material icon.
        EXPECT_TRUE(SameColour(Pixel(*market, 190, 52), kBarterSelectChip))
            << std::hex << Pixel(*market, 190, 52);
        EXPECT_TRUE(SameColour(Pixel(*market, 190, 20), kBarterListChip))
            << std::hex << Pixel(*market, 190, 20);
        // The strip ends at width - 88 + 72 = 264.
        EXPECT_TRUE(SameColour(Pixel(*market, 263, 60), kBarterSelectChip));
        // 264 is the first pixel past the strip, which shows that its end is not included.
        EXPECT_FALSE(SameColour(Pixel(*market, 264, 60), kBarterSelectChip));
    });
}

}  // namespace
