/*
 * Exercises the cash shop window from outside: tests create it through the window manager in a
 * running game mode, send it the messages, clicks, drags and packets it would get in play, and
 * then check its fields, the purchase list, the bytes sent and the texts drawn. Catalogue entries
 * are placed in the client state before the window opens, and a purchase runs from a press on a
 * catalogue slot through a drop on the purchase list to an answered count window. Saved settings
 * go to an in-memory store owned by the fixture. Message boxes and sent packets are recorded, so
 * many checks on them follow the game run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../item/ShopWindowTestSupport.h"
#include "app/ClientInfoConfig.h"
#include "platform/ByteStream.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/basic/UIoVaultWnd.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

using windowtest::M;

// Little-endian packet bytes, field by field.
class VaultPacket {
public:
    // Returns the builder itself, so a packet can be written as one chain in wire order. Nothing
    // computes a length field, so a test must write it by hand.
    VaultPacket& U16(uint16_t value) {
        m_writer.U16(value);
        return *this;
    }
    VaultPacket& U32(uint32_t value) {
        m_writer.U32(value);
        return *this;
    }
    std::vector<uint8_t> Bytes() { return m_writer.Bytes(); }

private:
    platform::ByteWriter m_writer;
};

// Has to be the path the window itself reads and writes: one test plants CASH_CATEGORY here and
// expects the shop to open on that tab, others read back what the window stored.
constexpr const char* kVaultTestKey = "Software\\Kestrel Soft\\Morvania\\Orbvault";

// The in-game cash shop made by the window manager inside the running game
// mode, with a registry of its own and the count window of the item moves.
class UIoVaultWndTest : public shopwndtest::ShopWindowTest {
protected:
    UIoVaultWndTest() {
        // The table must be written before LoadMsgStringTable reads it. These few messages get
        // short formats so that the numbers put into them can be checked: in "rest %d use %d" the
        // first number is the total less the points, the second the points.
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{1857, "P %s"},
                                                                              {1858, "C %s"},
                                                                              {2524, "only %d"},
                                                                              {3771, "all %d"},
                                                                              {3772, "rest %d use %d"}}));
        LoadMsgStringTable();
        // Puts the window placement back to its defaults, so the position expected by the tests
        // does not depend on what ran before.
        g_windowMgr.GetWindowLayout().cashWnd.SetDefault();
    }

    // Creates the window and then sends it the two balances with the open message. The result is
    // null when the factory yields another type, so callers assert on it before use.
    static UIoVaultWnd* OpenVault(int32_t cash = 0, int32_t points = 0) {
        auto* vault = dynamic_cast<UIoVaultWnd*>(g_windowMgr.MakeWindow(UIoVaultWnd::kWindowId));
        if (vault != nullptr) vault->SendMsg(nullptr, UIoVaultWnd::kMsgOpen, cash, points);
        return vault;
    }
    // A catalogue entry of list `list`: its name comes from the item table.
    void AddCatalogue(int32_t list, int32_t id, int32_t price, const std::string& name = "",
                      int32_t count = 0) {
        // Without a name the entry is called after its id, such as "Item510", which is the text
        // the picture test expects to see drawn.
        DescribeItem(id, name.empty() ? "Item" + std::to_string(id) : name, 0x336699);
        // `list` is used as an index without a range check. The remaining quantity `count` matters
        // for the special offers in list 8, where 0 means sold out; the entries of list 0 are
        // bought freely with a count of 0.
        GetClientState().m_cashShopTabs[static_cast<size_t>(list)].push_back({id, price, count, 0});
    }
    // Catalogue slot s's middle, in window coordinates.
    static int32_t SlotX(int32_t slot) { return slot < 4 ? 150 : 340; }
    // Slots run down the left column first, then down the right one. Slot 5 is row 1 of the right
    // column: x 340, y 56 + 106 + 50 = 212.
    static int32_t SlotY(int32_t slot) { return 56 + 106 * (slot % 4) + 50; }
    static int32_t PurchaseY(int32_t row) { return 56 + 106 * row + 50; }
    // Drags catalogue slot `slot` into the purchase list and confirms `count`
    // in the count window.
    void Buy(UIoVaultWnd& vault, int32_t slot, const char* count) {
        // The slot counts within the tab and page now shown, so a test must switch tabs first to
        // buy from another list.
        vault.OnLBtnDown(SlotX(slot), SlotY(slot));
        // The press takes window coordinates but the drop takes screen coordinates, hence the
        // added window origin. The first row serves as the target however many entries the list
        // already holds.
        GameMode().DropDrag(vault.m_x + 530, vault.m_y + PurchaseY(0));
        AnswerCount(count);
    }
    void ClickButton(UIoVaultWnd& vault, int32_t id) { vault.SendMsg(nullptr, kWndMsgCommand, id); }
    // Pairs of item id as text and amount, in list order.
    static std::vector<std::pair<std::string, int32_t>> Cart() { return ListOf(true); }
    std::vector<uint8_t> LastPacket(uint16_t id) {
        const auto packets = PacketsWithId(id);
        // An empty result makes a comparison with the expected bytes fail normally; calling back()
        // on an empty vector would be undefined behaviour.
        return packets.empty() ? std::vector<uint8_t>{} : packets.back();
    }
    std::optional<uint32_t> SavedTab() const {
        return platform::ReadDword(m_store, platform::RegistryRoot::LocalMachine, kVaultTestKey,
                                   "CASH_CATEGORY");
    }

    // Must stay declared before m_storeService, which keeps a pointer to it: members are built in
    // this order and destroyed in reverse, so the store outlives the service that refers to it.
    platform::MemorySettingsStore m_store;
    testkit::ScopedServices m_storeService{platform::Services{.settings = &m_store}};
};

TEST_F(UIoVaultWndTest, FactoryPlacesTheShopAndItStartsOnTheFirstTab) {
    // Left in the list on purpose before the shop exists, to show that creating the shop removes
    // it.
    GetClientState().m_purchaseItemList.push_back(Item(1, 501, 0, 2));
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault(1200, 300);
        ASSERT_NE(vault, nullptr);
        EXPECT_EQ(vault->m_width, 640);
        EXPECT_EQ(vault->m_height, 540);
        // The default placement record: (0, 30).
        EXPECT_EQ(vault->m_x, 0);
        EXPECT_EQ(vault->m_y, 30);
        EXPECT_EQ(vault->m_isShown, 1);
        // Creating the shop empties the NPC shop lists, the purchase list among them.
        EXPECT_EQ(GetClientState().GetPurchaseItemCount(), 0);
        EXPECT_EQ(vault->m_currentTab, 0);
        EXPECT_EQ(vault->m_cashBalance, 1200);
        EXPECT_EQ(vault->m_pointBalance, 300);
        // The button of the current tab is the disabled one; the tab number is also the index into
        // m_buttons.
        EXPECT_TRUE(vault->m_buttons[0]->m_disabled);
        EXPECT_FALSE(vault->m_buttons[1]->m_disabled);
        // A tab without entries has one page.
        EXPECT_EQ(vault->m_pageCount, 1);
        EXPECT_EQ(vault->m_currentPage, 1);
    });
}

TEST_F(UIoVaultWndTest, HitTestFollowsTheCellGrid) {
    // Ten entries at eight to a page give 500 to 507 on page 1 and 508 and 509 on page 2, so the
    // second page has empty cells to hit.
    for (int32_t id = 0; id < 10; ++id) AddCatalogue(0, 500 + id, 100);
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault();
        ASSERT_NE(vault, nullptr);
        // Written straight into the client state, past the drag and count window, so the window
        // does not know of it until it is told to rebuild.
        GetClientState().m_purchaseItemList.push_back(Item(1, 900, 0, 1));
        vault->SendMsg(nullptr, UIoVaultWnd::kMsgTakeIn);  // rebuilds the purchase display
        struct Case {
            int32_t page, x, y;
            int32_t expectedId;  // 0: nothing hit
            int32_t lastHit;
        };
        // The catalogue covers x 64 to 443, split at 252, and the purchase list x 444 to 620. Rows
        // are 106 pixels apart, with the boundary pixel going to the upper row. For (443, 270), 56
        // + 2 * 106 = 268 lies above, so it is row 2 of the right column: slot 4 + 2 = 6, item
        // 506.
        const Case cases[] = {
            {1, 63, 60, 0, 0},      // left of the area
            {1, 64, 56, 500, 0},    // its left edge, first row
            {1, 100, 52, 0, 0},     // the band between y 50 and 55
            {1, 100, 162, 500, 0},  // the line between rows belongs to the upper one
            {1, 100, 163, 501, 1}, {1, 251, 400, 503, 3}, {1, 252, 60, 504, 4},  // the right column
            {1, 443, 270, 506, 6}, {1, 444, 60, 900, -1},                        // the purchase list
            {1, 500, 170, 0, 0},                                                 // no second purchase entry
            {1, 621, 60, 0, 0},                                                  // right of the area
            {1, 100, 473, 0, 0},                                                 // below it
            {2, 100, 60, 508, 0},  {2, 100, 170, 509, 1}, {2, 100, 280, 0, 0},   // past the list's end
        };
        for (const Case& c : cases) {
            vault->m_currentPage = c.page;
            // Reset so that a value left by the previous case cannot pass for this one. A miss and
            // a hit on slot 0 both give 0 here, so the item id is what tells them apart.
            vault->m_lastHit = 0;
            const ITEM_RECORD hit = vault->HitCell(c.x, c.y);
            // A record with index 0 stands for no hit, so its item id is not looked up.
            EXPECT_EQ(hit.m_index == 0 ? 0 : ItemIdOf(hit), c.expectedId) << c.x << "," << c.y;
            EXPECT_EQ(vault->m_lastHit, c.lastHit) << c.x << "," << c.y;
        }
    });
}

TEST_F(UIoVaultWndTest, PurchaseRequestGoesOutAsBytesAfterYes) {
    AddCatalogue(0, 501, 300);
    AddCatalogue(0, 12202, 1500);
    RunInGame(
        [&] {
            UIoVaultWnd* vault = OpenVault(5000, 200);
            ASSERT_NE(vault, nullptr);
            Buy(*vault, 0, "3");
            Buy(*vault, 1, "2");
            Buy(*vault, 0, "1");  // merged with the first entry
            EXPECT_EQ(Cart(), (std::vector<std::pair<std::string, int32_t>>{{"501", 4}, {"12202", 2}}));
            EXPECT_EQ(vault->m_total, 4 * 300 + 2 * 1500);
            vault->m_pointsEdit->SetText("150");
            ClickButton(*vault, UIoVaultWnd::kBuyId);
            VaultPacket expected;
            // The length is 2 + 2 + 2 + 4 = 10 bytes of header plus two entries of 4 + 4 + 2 = 10
            // bytes, 30 in all. The header ends with the entry count and the points to spend.
            expected.U16(0x0848).U16(30).U16(2).U32(150);
            expected.U32(501).U32(4).U16(0);
            expected.U32(12202).U32(2).U16(0);
            EXPECT_EQ(LastPacket(0x0848), expected.Bytes());
            // The list stays until the server's balance update resets it.
            EXPECT_EQ(GetClientState().GetPurchaseItemCount(), 2);
        },
        shopwnd::kAnswerYes);
    ASSERT_FALSE(m_boxes.empty());
    // The list is worth 4 * 300 + 2 * 1500 = 4200; less 150 points, 4050 remain to be paid in
    // cash.
    EXPECT_EQ(m_boxes.back(), "rest 4050 use 150");
}

TEST_F(UIoVaultWndTest, NoAnswerSendsNothing) {
    AddCatalogue(0, 501, 300);
    RunInGame(
        [&] {
            UIoVaultWnd* vault = OpenVault(5000, 0);
            ASSERT_NE(vault, nullptr);
            Buy(*vault, 0, "1");
            ClickButton(*vault, UIoVaultWnd::kBuyId);
        },
        170);
    // The box shows that the purchase passed its checks and got as far as the question, so the
    // missing packet is due to the answer alone. With no points in use the message names just the
    // total.
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"all 300"}));
    EXPECT_TRUE(PacketsWithId(0x0848).empty());
}

TEST_F(UIoVaultWndTest, PointsAndCashAreCheckedBeforeAnythingIsSent) {
    // The list is worth 1000 throughout.
    struct Case {
        int32_t cash;
        int32_t pointBalance;
        const char* points;
        std::string notice;  // empty: the request is confirmed and sent
        std::string box;
    };
    // A request passes when the points are a whole number from 0 up to both the balance and the
    // total, and the cash covers the rest. With 500 cash and 499 points, 501 would be needed, one
    // too many. "4294967296" is 2 to the 32nd, which would become 0 if cut to 32 bits and slip
    // through as no points; "5x" would pass if parsing stopped at the first letter.
    const Case cases[] = {
        {1000, 0, "0", "", "all 1000"},
        {1000, 500, "", "", "all 1000"},
        {500, 500, "500", "", "rest 500 use 500"},
        {0, 1000, "1000", "", "rest 0 use 1000"},  // points equal to the total
        {999, 0, "0", M(1254), ""},                // cash short
        {500, 499, "499", M(1254), ""},            // cash and points short
        {5000, 100, "101", M(1254), ""},           // more points than held
        {5000, 2000, "1001", M(1860), ""},         // more points than the total
        {5000, 100, "-50", M(1254), ""},           // no negative points
        {5000, 100, "5x", M(1254), ""},            // no number
        {5000, 100, "4294967296", M(1254), ""},    // beyond 32 bits
    };
    for (const Case& c : cases) {
        // The fixture is shared by all the cases, so the catalogue, the recorded boxes and the
        // sent bytes are cleared for each one; otherwise the packet of an earlier case would be
        // counted again.
        GetClientState().m_cashShopTabs[0].clear();
        AddCatalogue(0, 501, 1000);
        m_boxes.clear();
        m_server.Peer().writes.clear();
        itemwndtest::ChatLineCatcher* chat = nullptr;
        RunInGame(
            [&] {
                chat = &CatchChatLines();
                UIoVaultWnd* vault = OpenVault(c.cash, c.pointBalance);
                ASSERT_NE(vault, nullptr);
                Buy(*vault, 0, "1");
                vault->m_pointsEdit->SetText(c.points);
                ClickButton(*vault, UIoVaultWnd::kBuyId);
                const auto notices = Notices(*chat);
                if (c.notice.empty()) {
                    EXPECT_TRUE(notices.empty()) << c.points;
                } else {
                    EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.points;
                }
                // Closes the shop so that the next case creates a new one, which also empties the
                // purchase list a refused request leaves behind.
                g_windowMgr.RemoveAllWindows();
            },
            shopwnd::kAnswerYes);
        EXPECT_EQ(PacketsWithId(0x0848).size(), c.notice.empty() ? 1U : 0U) << c.cash << " " << c.points;
        if (c.notice.empty()) {
            EXPECT_EQ(m_boxes, std::vector<std::string>{c.box}) << c.points;
        }
    }
}

TEST_F(UIoVaultWndTest, AmountsThatLeaveThe32BitRangeAreRefused) {
    // The price is 1073741824, half of 2 to the 31st: one piece fits in a signed 32-bit amount,
    // while two make 2147483648, one more than INT32_MAX.
    AddCatalogue(0, 501, INT32_MAX / 2 + 1);
    AddCatalogue(0, 502, 10);
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault(INT32_MAX, 0);
        ASSERT_NE(vault, nullptr);
        Buy(*vault, 0, "2");  // twice the price passes INT32_MAX
        EXPECT_TRUE(Cart().empty());
        EXPECT_EQ(vault->m_total, 0);
        Buy(*vault, 0, "1");
        Buy(*vault, 1, "5");
        EXPECT_EQ(vault->m_total, INT32_MAX / 2 + 1 + 50);
        // The list is worth 1073741874 by now, and another piece would bring it to 2147483698. The
        // refusal must leave both the listed amount and the total as they were, or the two would
        // disagree.
        Buy(*vault, 0, "1");  // the total would wrap
        EXPECT_EQ(Cart(), (std::vector<std::pair<std::string, int32_t>>{{"501", 1}, {"502", 5}}));
        EXPECT_EQ(vault->m_total, INT32_MAX / 2 + 1 + 50);
    });
}

TEST_F(UIoVaultWndTest, AFullListTakesNothingMoreEvenOfAListedItem) {
    for (int32_t id = 0; id < 8; ++id) AddCatalogue(0, 500 + id, 10);
    AddCatalogue(1, 600, 10);
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault(100000, 0);
        ASSERT_NE(vault, nullptr);
        for (int32_t slot = 0; slot < 8; ++slot) Buy(*vault, slot, "1");
        ASSERT_EQ(GetClientState().GetPurchaseItemCount(), 8);
        const int32_t total = vault->m_total;
        const int32_t ends = DragEnds();
        // Item 500 is already listed and would need no new row, yet the full list of eight entries
        // refuses it as well.
        Buy(*vault, 0, "4");
        EXPECT_EQ(GetClientState().GetPurchaseItemAmount("500"), 1);
        EXPECT_EQ(vault->m_total, total);
        // The refused drop must still finish the drag, or the item would stay attached to the
        // pointer.
        EXPECT_GT(DragEnds(), ends);
    });
}

TEST_F(UIoVaultWndTest, SpecialOffersKeepToTheirRemainingQuantity) {
    AddCatalogue(8, 700, 50, "", 0);  // sold out
    AddCatalogue(8, 701, 50, "", 3);
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault(100000, 0);
        ASSERT_NE(vault, nullptr);
        // Tab buttons have the command ids 374 plus the tab number, so this one opens tab 8.
        ClickButton(*vault, 374 + 8);
        Buy(*vault, 0, "1");
        EXPECT_TRUE(Cart().empty());
        Buy(*vault, 1, "2");
        // Of 3 offered pieces 2 are already listed, so the 5 asked for are cut to 1 and the entry
        // ends at 3, worth 3 * 50 = 150. The box names the whole offer, not the piece still free.
        Buy(*vault, 1, "5");  // only one is left
        EXPECT_EQ(Cart(), (std::vector<std::pair<std::string, int32_t>>{{"701", 3}}));
        EXPECT_EQ(vault->m_total, 150);
    });
    EXPECT_EQ(m_boxes, (std::vector<std::string>{M(2523), "only 3"}));
}

TEST_F(UIoVaultWndTest, PurchaseListScrollsAsEntriesComeAndGo) {
    for (int32_t id = 0; id < 8; ++id) AddCatalogue(0, 500 + id, 10);
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault(100000, 0);
        ASSERT_NE(vault, nullptr);
        // Three entries need no scroll bar; the fourth brings it up and moves the list on by one
        // so that the new entry comes into view.
        for (int32_t slot = 0; slot < 3; ++slot) Buy(*vault, slot, "1");
        EXPECT_EQ(vault->m_purchaseScrollBar->m_isShown, 0);
        Buy(*vault, 3, "1");
        EXPECT_EQ(vault->m_listScroll, 1);
        EXPECT_EQ(vault->m_purchaseScrollBar->m_isShown, 1);
        Buy(*vault, 4, "1");
        EXPECT_EQ(vault->m_listScroll, 2);
        // With 5 entries the bar's messages run 0 to 2.
        for (int32_t n = 0; n < 4; ++n) vault->SendMsg(nullptr, UIoVaultWnd::kMsgScrollBar, -1);
        // Four steps are more than the two available, so this also checks the stop at the top and,
        // further down, the one at the bottom.
        EXPECT_EQ(vault->m_listScroll, 0);
        for (int32_t n = 0; n < 4; ++n) vault->SendMsg(nullptr, UIoVaultWnd::kMsgScrollBar, 1);
        EXPECT_EQ(vault->m_listScroll, 2);
        for (int32_t slot = 5; slot < 8; ++slot) Buy(*vault, slot, "1");
        // With 8 entries the down button and the wheel stop at 4, the bar at 5.
        for (int32_t n = 0; n < 6; ++n) vault->OnWheel(-120);
        EXPECT_EQ(vault->m_listScroll, 4);
        vault->SendMsg(nullptr, UIoVaultWnd::kMsgScrollBar, 1);
        EXPECT_EQ(vault->m_listScroll, 5);
        // Removing down to three entries hides the bar.
        vault->m_listScroll = 0;
        // Each double click on the first row removes that entry and the rest move up, so the same
        // point removes five in turn: 8 - 5 = 3 entries of 10 each remain.
        for (int32_t n = 0; n < 5; ++n) vault->OnLBtnDblClk(500, PurchaseY(0));
        EXPECT_EQ(GetClientState().GetPurchaseItemCount(), 3);
        EXPECT_EQ(vault->m_listScroll, 0);
        EXPECT_EQ(vault->m_purchaseScrollBar->m_isShown, 0);
        EXPECT_EQ(vault->m_total, 30);
    });
}

TEST_F(UIoVaultWndTest, ASingleEntryDraggedBackLeavesWithoutTheCountWindow) {
    AddCatalogue(0, 501, 40);
    AddCatalogue(0, 502, 60);
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault(100000, 0);
        ASSERT_NE(vault, nullptr);
        Buy(*vault, 0, "1");
        Buy(*vault, 1, "3");
        // The purchases above used the count window. It is hidden here so that the check below
        // sees only whether the drag back brings it up again.
        g_windowMgr.SetShowWindow(shopwnd::kCountWnd, false);
        vault->OnLBtnDown(500, PurchaseY(0));
        GameMode().DropDrag(vault->m_x + SlotX(0), vault->m_y + SlotY(0));
        EXPECT_FALSE(CountAsked());
        // The single piece left at once, and 502 is now in the first row, where the next press
        // picks it up. The total is 3 * 60 = 180.
        EXPECT_EQ(Cart(), (std::vector<std::pair<std::string, int32_t>>{{"502", 3}}));
        EXPECT_EQ(vault->m_total, 180);
        // An entry of more pieces asks how many go.
        vault->OnLBtnDown(500, PurchaseY(0));
        GameMode().DropDrag(vault->m_x + SlotX(0), vault->m_y + SlotY(0));
        EXPECT_TRUE(CountAsked());
    });
}

TEST_F(UIoVaultWndTest, SearchFillsTheSearchTabAndRemembersIt) {
    AddCatalogue(0, 501, 10, "Red Potion");
    AddCatalogue(3, 502, 10, "Blue Potion");
    AddCatalogue(5, 501, 10, "Red Potion");  // listed twice: found once
    AddCatalogue(2, 503, 10, "Sword");
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault();
        ASSERT_NE(vault, nullptr);
        vault->m_searchEdit->SetText("Potion");
        ClickButton(*vault, UIoVaultWnd::kFindId);
        EXPECT_EQ(vault->m_currentTab, UIoVaultWnd::kSearchTab);
        std::vector<int32_t> shown;
        for (const ITEM_RECORD& item : vault->m_items) shown.push_back(ItemIdOf(item));
        // Matches are gathered from all the lists in tab order, and an item found before is
        // skipped, so 501 appears once although it is in tabs 0 and 5.
        EXPECT_EQ(shown, (std::vector<int32_t>{501, 502}));
        // A found item keeps the number of the tab it came from instead of taking that of the
        // search tab.
        EXPECT_EQ(vault->m_items[1].m_cashTabCode, 3);
        EXPECT_STREQ(vault->m_searchEdit->GetText(), "");
        EXPECT_EQ(SavedTab(), 9U);

        vault->m_searchEdit->SetText("Shield");
        ClickButton(*vault, UIoVaultWnd::kFindId);
        EXPECT_TRUE(vault->m_items.empty());
        EXPECT_EQ(vault->m_pageCount, 1);
    });
    // Exactly one box in the whole run: the search for "Shield", which finds nothing, raises it,
    // while the successful one stays silent.
    EXPECT_EQ(m_boxes, (std::vector<std::string>{M(1069)}));
}

TEST_F(UIoVaultWndTest, OpeningTakesTheSavedTabClampedToTheLastOne) {
    // The tabs run from 0 to 9, the last being the search tab. With nothing saved the shop opens
    // on 0, and a stored 12 is brought down to 9, which keeps the index into the tab buttons
    // within range.
    const struct {
        std::optional<uint32_t> saved;
        int32_t tab;
    } cases[] = {{std::nullopt, 0}, {4, 4}, {9, 9}, {12, 9}};
    for (const auto& c : cases) {
        // Removes what the previous case stored, so each case starts from its own saved value
        // alone.
        m_store.DeleteKey(platform::RegistryRoot::LocalMachine, kVaultTestKey);
        if (c.saved) {
            m_store.CreateKey(platform::RegistryRoot::LocalMachine, kVaultTestKey);
            platform::WriteDword(m_store, platform::RegistryRoot::LocalMachine, kVaultTestKey,
                                 "CASH_CATEGORY", *c.saved);
        }
        RunInGame([&] {
            UIoVaultWnd* vault = OpenVault();
            ASSERT_NE(vault, nullptr);
            EXPECT_EQ(vault->m_currentTab, c.tab);
            EXPECT_TRUE(vault->m_buttons[static_cast<size_t>(c.tab)]->m_disabled);
            g_windowMgr.RemoveAllWindows();
        });
    }
}

TEST_F(UIoVaultWndTest, PageButtonsStayWithinTheTabsPages) {
    // Seventeen entries at eight to a page fill two pages and leave one for a third.
    for (int32_t id = 0; id < 17; ++id) AddCatalogue(2, 500 + id, 10);
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault();
        ASSERT_NE(vault, nullptr);
        ClickButton(*vault, 376);
        EXPECT_EQ(SavedTab(), 2U);
        EXPECT_EQ(vault->m_pageCount, 3);
        ClickButton(*vault, UIoVaultWnd::kLastPageId);
        EXPECT_EQ(vault->m_currentPage, 3);
        ClickButton(*vault, UIoVaultWnd::kNextPageId);
        // Next on the last page changes nothing. Likewise, of the three steps back from page 3 the
        // last one finds page 1 and stays there.
        EXPECT_EQ(vault->m_currentPage, 3);
        ClickButton(*vault, UIoVaultWnd::kPrevPageId);
        ClickButton(*vault, UIoVaultWnd::kPrevPageId);
        ClickButton(*vault, UIoVaultWnd::kPrevPageId);
        EXPECT_EQ(vault->m_currentPage, 1);
        EXPECT_FALSE(vault->m_buttons[0]->m_disabled);
        EXPECT_TRUE(vault->m_buttons[2]->m_disabled);
    });
}

TEST_F(UIoVaultWndTest, RefreshAndCloseTellTheServer) {
    AddCatalogue(0, 501, 10);
    AddCatalogue(0, 502, 10);
    GetClientState().m_aid = 2000123;
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault();
        ASSERT_NE(vault, nullptr);
        ClickButton(*vault, UIoVaultWnd::kRefreshId);
        VaultPacket first;
        first.U16(0x09C3).U32(2000123).U32(501);
        VaultPacket second;
        second.U16(0x09C3).U32(2000123).U32(502);
        // Refreshing sends one request for each of the two entries, in catalogue order, with the
        // account id ahead of the item id.
        EXPECT_EQ(PacketsWithId(0x09C3), (std::vector<std::vector<uint8_t>>{first.Bytes(), second.Bytes()}));
        ClickButton(*vault, UIoVaultWnd::kCloseId);
        // The closing packet is just its two-byte id, low byte first.
        EXPECT_EQ(PacketsWithId(0x084A), (std::vector<std::vector<uint8_t>>{{0x4A, 0x08}}));
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIoVaultWnd::kWindowId));
    });
}

TEST_F(UIoVaultWndTest, TheServersBalanceUpdateResetsTheList) {
    AddCatalogue(0, 501, 10);
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault(1000, 20);
        ASSERT_NE(vault, nullptr);
        Buy(*vault, 0, "2");
        vault->m_pointsEdit->SetText("7");
        VaultPacket update;
        // The new balances differ from what the window could work out itself: 20 points less the 7
        // typed in would be 13, not 15. So the check shows that the server's figures are taken
        // over as sent.
        update.U16(0x08D3).U32(980).U32(15);
        m_server.Peer().Deliver(update.Bytes());
        // Delivering only queues the bytes at the connection; the window changes once the game
        // mode dispatches them.
        GameMode().DispatchPackets();
        EXPECT_EQ(vault->m_cashBalance, 980);
        EXPECT_EQ(vault->m_pointBalance, 15);
        EXPECT_EQ(vault->m_total, 0);
        EXPECT_TRUE(Cart().empty());
        EXPECT_STREQ(vault->m_pointsEdit->GetText(), "0");
    });
}

TEST_F(UIoVaultWndTest, CallWindowAsksTheGameModeForTheShop) {
    RunInGame([&] {
        UIWindow* call = g_windowMgr.MakeWindow(UIoVault_CallWnd::kWindowId);
        ASSERT_NE(dynamic_cast<UIoVault_CallWnd*>(call), nullptr);
        // A command other than the button's own must be ignored, which is why just one request is
        // expected after both messages.
        call->SendMsg(nullptr, kWndMsgCommand, 178);
        call->SendMsg(nullptr, kWndMsgCommand, UIoVault_CallWnd::kButtonId);
    });
    int32_t asks = 0;
    for (const itemwndtest::ItemModeCall& call : m_calls) asks += call.message == 323 ? 1 : 0;
    EXPECT_EQ(asks, 1);
    VaultPacket request;
    request.U16(0x0B6D).U32(0);
    EXPECT_EQ(PacketsWithId(0x0B6D), (std::vector<std::vector<uint8_t>>{request.Bytes()}));
}

TEST_F(UIoVaultWndTest, WindowPicture) {
    // A plain background of a known colour, so a pixel just outside an item picture can be told
    // from the picture itself.
    WriteInterfaceBitmap("basic_interface/OV_BackGround3.bmp", 640, 540, 0xFFD8D0C0);
    AddCatalogue(0, 501, 1500, "Red Potion");
    for (int32_t id = 0; id < 3; ++id) AddCatalogue(0, 510 + id, 10);
    // Added fifth, after the three fillers, so that it lands in slot 4 at the top of the right
    // column.
    AddCatalogue(0, 502, 25, "Wing");
    WriteInterfaceBitmap("collection/i501.bmp", 60, 60, 0xFFC03030);
    WriteInterfaceBitmap("collection/i502.bmp", 60, 60, 0xFF3030C0);
    RunInGame([&] {
        UIoVaultWnd* vault = OpenVault(123456, 7890);
        ASSERT_NE(vault, nullptr);
        Buy(*vault, 4, "2");  // the wing, first cell of the right column
        // Throws away the texts drawn during the purchase, so that the list below holds a single
        // repaint.
        TakeTextDraws();
        vault->InvalidateAll();
        vault->UpdateSurface(1);
        // The texts at the places the layout gives them (the fake font is 6
        // pixels a character at height 12): the page count right-aligned at
        // 270; the balances and total on the bottom lines (h - 36, h - 17) in
        // white over a black shadow; each cell's name centred on x + 90, its
        // price label at (x + 112, y + 64) and price right-aligned at x + 152;
        // the purchase row's name centred on 535, price and count below.
        std::vector<std::string> texts = TakeTextDraws();
        std::erase_if(texts, [](const std::string& text) { return text.starts_with(M(2071)); });
        // Order counts: a shadow comes one pixel right and down, just before its text. "1 / 1" is
        // 5 * 6 = 30 wide and starts at 270 - 30 = 240. "Red Potion" is 60 wide in the cell at x
        // 71, so it starts at 71 + 90 - 30 = 131. " 1,500 C" is 48 wide and starts at 71 + 152 -
        // 48 = 175.
        EXPECT_EQ(texts, (std::vector<std::string>{
                             "1 / 1@240,485#000000",
                             "P 7,890@75,505#000000",
                             "P 7,890@74,504#FFFFFF",
                             "C 123,456@75,524#000000",
                             "C 123,456@74,523#FFFFFF",
                             "Total              :      50@261,524#000000",
                             "Total              :      50@260,523#FFFFFF",
                             M(1306) + "@260,504#000000",
                             "C@427,504#000000",
                             "C@427,523#000000",
                             "Red Potion@132,61#E0E0E0",
                             "Red Potion@131,60#000000",
                             M(1854) + "@183,120#000000",
                             " 1,500 C@175,140#000000",
                             "Item510@141,167#E0E0E0",
                             "Item510@140,166#000000",
                             M(1854) + "@183,226#000000",
                             " 10 C@193,246#000000",
                             "Item511@141,273#E0E0E0",
                             "Item511@140,272#000000",
                             M(1854) + "@183,332#000000",
                             " 10 C@193,352#000000",
                             "Item512@141,379#E0E0E0",
                             "Item512@140,378#000000",
                             M(1854) + "@183,438#000000",
                             " 10 C@193,458#000000",
                             "Wing@336,61#E0E0E0",
                             "Wing@335,60#000000",
                             M(1854) + "@369,120#000000",
                             " 25 C@379,140#000000",
                             "Wing@523,60#000000",
                             M(1854) + "@565,80#000000",
                             " 25 C@550,98#000000",
                             M(1855) + "@565,122#000000",
                             " 2 " + M(1856) + "@542,140#000000",
                         }));
        // The item pictures: the cells of slots 0 and 4 and the first
        // purchase row, at their corners.
        EXPECT_TRUE(SameColour(Pixel(*vault, 71, 56), 0xC03030));
        // The 60 by 60 picture starts at (71, 56), so this is its last pixel; a picture drawn
        // smaller or shifted up or left would miss it. The check at x 70 covers the other side.
        EXPECT_TRUE(SameColour(Pixel(*vault, 130, 115), 0xC03030));
        EXPECT_TRUE(SameColour(Pixel(*vault, 257, 56), 0x3030C0));
        EXPECT_TRUE(SameColour(Pixel(*vault, 453, 56), 0x3030C0));
        EXPECT_TRUE(SameColour(Pixel(*vault, 70, 56), 0xD8D0C0));
        EXPECT_EQ(MatchExpected(*vault, "in_game_cash_shop.png"), "");
    });
}

}  // namespace
