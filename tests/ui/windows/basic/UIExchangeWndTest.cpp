/*
 * Drives the trade window through typed text, button clicks, numbered messages and mouse calls,
 * then checks its fields, its drawing and what it asks of the game mode. The fixture opens the
 * window and builds the drags, items and packet bytes the tests compare with. Tests that expect
 * requests or message boxes run their body inside RunInGame and read the recorded calls, packets
 * or boxes afterwards or within it. An offer is worked out from the money in the client state, so
 * the money tests set that before they press Ok. Loops over several cases clear the record they
 * compare, since it would otherwise carry over from the case before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "TradeWindowTestSupport.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/basic/TaggedBlock.h"
#include "ui/windows/basic/UIExchangeWnd.h"
#include "ui/windows/item/UIItemDropCntWnd.h"

namespace {

using itemwndtest::ItemModeCall;
using tradewndtest::Call;
using windowtest::M;

// The button row of the 377-pixel-high window, and a hidden button's row.
constexpr int32_t kExchangeShownRow = 377 - 23;
// 377 - 23 is 354, so a hidden button sits at y 474, below the bottom edge of the window. Hiding
// moves a button out of reach and leaves it in existence, so its position is what the tests read.
constexpr int32_t kExchangeHiddenRow = kExchangeShownRow + 120;

// Stands in for the chat window and keeps the messages it is sent.
class TradeChatCatcher final : public UIWindow {
public:
    // Notes the number first and then lets the base class handle the message, so the catcher still
    // behaves as a plain window. The arguments are not kept.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        messages.push_back(message);
        return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
    // In order of arrival. The trade test compares the whole list, so one extra message fails it
    // as surely as a missing one.
    std::vector<int32_t> messages;
};

class UIExchangeWndTest : public tradewndtest::TradeWindowTest {
protected:
    // A window of another type gives null here, just as a failed creation does. The expectation
    // only records the failure and returns, so the caller has to stop on null itself.
    UIExchangeWnd* Open() {
        auto* window = dynamic_cast<UIExchangeWnd*>(g_windowMgr.MakeWindow(UIExchangeWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // Types `text` into the money entry and lets a frame check it.
    static void Type(UIExchangeWnd& window, const char* text) {
        // Setting the text does not check it; the commas, the refusal of letters and the question
        // about large amounts come from the OnProcess call after it. Tests that want unchecked
        // text in the entry call SetText alone.
        window.m_moneyEntry->SetText(text);
        window.OnProcess();
    }
    // The trade add request {id, u16 index, u32 amount}.
    static std::vector<uint8_t> AddRequest(uint16_t index, uint32_t amount) {
        // Both numbers go out low byte first. AddRequest(0, 1000) gives E8 00, 00 00, E8 03 00 00,
        // because 1000 is 0x3E8.
        return {0xE8, 0x00, static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8),
                static_cast<uint8_t>(amount), static_cast<uint8_t>(amount >> 8),
                static_cast<uint8_t>(amount >> 16), static_cast<uint8_t>(amount >> 24)};
    }
    // Makes the game mode's drag record an item drag.
    static DragRecord& Drag(int32_t source, int32_t index, int32_t count) {
        // This is the game mode's own record, not a copy, so the pointer given to OnDrop and the
        // mode's drag state agree. Each call overwrites the previous drag.
        DragRecord& drag = GameMode().m_dragItemInfo;
        drag.values[0] = source;
        drag.values[1] = index;
        drag.values[2] = count;
        return drag;
    }
    // The index tells the items apart in the checks, so each item in one list gets its own. Only
    // the pet egg of the hit test passes a damaged value other than 0.
    static ITEM_RECORD DealItem(int32_t index, int32_t id, uint8_t damaged = 0) {
        ITEM_RECORD item = Item(index, id, 3, 1);
        item.m_damaged = damaged;
        return item;
    }
};

TEST_F(UIExchangeWndTest, TheWindowManagerMakesItWithItsButtonsAndAFocusedMoneyEntry) {
    UIExchangeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 560);
    EXPECT_EQ(window->m_height, 377);
    ASSERT_NE(window->m_okButton, nullptr);
    ASSERT_NE(window->m_tradeButton, nullptr);
    ASSERT_NE(window->m_cancelButton, nullptr);
    EXPECT_EQ(window->m_okButton->m_id, 169);
    EXPECT_EQ(window->m_tradeButton->m_id, 215);
    EXPECT_EQ(window->m_cancelButton->m_id, 170);
    ASSERT_NE(window->m_moneyEntry, nullptr);
    EXPECT_STREQ(window->m_moneyEntry->GetText(), "0");
    EXPECT_EQ(window->m_moneyEntry->m_x, 145);
    EXPECT_EQ(window->m_moneyEntry->m_y, 330);
    // Room for exactly "1,000,000,000", ten digits and three commas, which is the largest amount
    // the entry accepts.
    EXPECT_EQ(window->m_moneyEntry->m_maxLength, 13);
    // The entry has the focus from the start, so an amount can be typed without a click.
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), window->m_moneyEntry);
    ASSERT_NE(window->m_screenshotBox, nullptr);
    EXPECT_EQ(window->m_screenshotBox->m_id, 198);
    EXPECT_EQ(window->m_screenshotBox->m_y, 377 - 19);
    // No Enter button: Enter does nothing.
    EXPECT_EQ(window->m_defPushId, kNoWindowId);
}

// Ok depends on the player's own lock alone, while Trade needs both locks and no confirmation sent
// yet. A lock by the partner alone therefore changes nothing, and Cancel stays in its place
// throughout.
TEST_F(UIExchangeWndTest, TheButtonsFollowTheLocksAndTheConfirmation) {
    struct Case {
        int32_t ownLocked;
        int32_t partnerLocked;
        int32_t tradeSent;
        int32_t okY;
        int32_t tradeY;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, kExchangeShownRow, kExchangeHiddenRow},  {1, 0, 0, kExchangeHiddenRow, kExchangeHiddenRow},
        {0, 1, 0, kExchangeShownRow, kExchangeHiddenRow},  {1, 1, 0, kExchangeHiddenRow, kExchangeShownRow},
        {1, 1, 1, kExchangeHiddenRow, kExchangeHiddenRow},
    };
    UIExchangeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        // The flags are written straight into the window, which moves nothing by itself;
        // LayoutButtons turns them into positions.
        window->m_ownLocked = c.ownLocked;
        window->m_partnerLocked = c.partnerLocked;
        window->m_tradeSent = c.tradeSent;
        window->LayoutButtons();
        // Names the failing row by its three flags: "110" is both sides locked with no
        // confirmation sent.
        const std::string label =
            std::to_string(c.ownLocked) + std::to_string(c.partnerLocked) + std::to_string(c.tradeSent);
        EXPECT_EQ(window->m_okButton->m_x, 3) << label;
        EXPECT_EQ(window->m_okButton->m_y, c.okY) << label;
        EXPECT_EQ(window->m_tradeButton->m_x, 260) << label;
        EXPECT_EQ(window->m_tradeButton->m_y, c.tradeY) << label;
        EXPECT_EQ(window->m_cancelButton->m_x, 510) << label;
        EXPECT_EQ(window->m_cancelButton->m_y, kExchangeShownRow) << label;
    }
}

TEST_F(UIExchangeWndTest, ATradeLocksConfirmsAndCancelsThroughTheServer) {
    RunInGame([&] {
        // Less than the 1500 typed below, so the offer has to be cut to 1000.
        GetClientState().m_money = 1000;
        // Registered under the chat window's id, so that the trade window finds it when it gives
        // the input focus back. It is handed to the window manager and not deleted by the test.
        auto& chat = *new TradeChatCatcher();
        chat.Create(10, 10);
        g_windowMgr.AddWindow(&chat);
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, &chat);
        UIExchangeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        // Message 50 names the partner: the name as a pointer, then a number and a level. Both are
        // zero here.
        window->SendMsg(nullptr, 50, reinterpret_cast<intptr_t>("Bob"), 0, 0);
        Type(*window, "1500");
        EXPECT_STREQ(window->m_moneyEntry->GetText(), "1,500");

        // Ok offers what the player holds at most, then locks; the entry
        // stays until the server reports the lock.
        ClickButton(*window, 169);
        EXPECT_NE(window->m_moneyEntry, nullptr);
        // The second click must add nothing: the check below finds one offer and one lock, not two
        // of each.
        ClickButton(*window, 169);
        // Call 51 offers something, with an index and an amount; index 0 is the money. Call 52
        // asks for the lock and has to follow the offer, as the amount would otherwise come too
        // late.
        EXPECT_EQ(RequestsWithoutCounts(), (std::vector<ItemModeCall>{Call(51, 0, 1000), Call(52)}));
        EXPECT_EQ(PacketsWithId(0x00E8), (std::vector<std::vector<uint8_t>>{AddRequest(0, 1000)}));
        EXPECT_EQ(PacketsWithId(0x00EB).size(), 1u);

        // Kept because the window drops its own pointer when the lock arrives, while the checks
        // below still read where the control went.
        UIEditCtrl* entry = window->m_moneyEntry;
        // Message 51 reports the player's own lock and message 52 the partner's.
        window->SendMsg(nullptr, 51);
        EXPECT_EQ(window->m_moneyEntry, nullptr);
        EXPECT_EQ(entry->m_x, 129);
        // Below the 377-pixel window, so the entry can no longer be seen or clicked.
        EXPECT_EQ(entry->m_y, 500);
        // The chat window gets its input's focus back.
        EXPECT_EQ(chat.messages, std::vector<int32_t>{54});
        EXPECT_EQ(window->m_okButton->m_y, kExchangeHiddenRow);
        EXPECT_EQ(window->m_tradeButton->m_y, kExchangeHiddenRow);
        // The second lock completes the pair, and only now does Trade come into the button row.
        window->SendMsg(nullptr, 52);
        EXPECT_EQ(window->m_tradeButton->m_y, kExchangeShownRow);

        // Forgets the offer and the lock, leaving only the confirmation and the cancellation for
        // the comparison below.
        m_calls.clear();
        ClickButton(*window, 215);
        EXPECT_EQ(window->m_tradeButton->m_y, kExchangeHiddenRow);
        // Trade is on the hidden row by now, so its command is sent directly. The window must
        // refuse a second confirmation by itself and not rely on the button being out of reach.
        window->SendMsg(nullptr, kWndMsgCommand, 215);
        ClickButton(*window, 170);
        // A repeated cancel is dropped as well, so one packet of each kind is expected.
        ClickButton(*window, 170);
        EXPECT_EQ(RequestsWithoutCounts(), (std::vector<ItemModeCall>{Call(54), Call(53)}));
        EXPECT_EQ(PacketsWithId(0x00EF).size(), 1u);
        EXPECT_EQ(PacketsWithId(0x00ED).size(), 1u);
        g_windowMgr.RemoveAllWindows();
    });
}

// One text put into the entry, with what the player then sees and what the window remembers. The
// two differ when the amount is cut to the cap.
struct MoneyEntryCase {
    const char* typed;
    // The button id with which a message box is answered: 172 agrees to the cap, 170 declines it.
    // Cases that open no box ignore it.
    int32_t boxAnswer;
    const char* shown;
    std::vector<std::string> boxes;
    // Expected in m_lastEntryText, the text the entry falls back to when it refuses an input.
    const char* accepted;
};

TEST_F(UIExchangeWndTest, TheMoneyEntryShowsCommasRefusesLettersAndAsksAboveOneBillion) {
    // The limit itself passes without a question, and one more opens the box. Refused text returns
    // to the last accepted one, which is the initial "0" because each case opens a new window.
    const std::vector<MoneyEntryCase> cases = {
        {"1234", 169, "1,234", {}, "1,234"},
        {"1,000,000,000", 169, "1,000,000,000", {}, "1,000,000,000"},
        {"0000", 169, "0", {}, "0"},
        {"12a4", 169, "0", {M(602)}, "0"},
        {"-5", 169, "0", {M(602)}, "0"},
        // The cap is taken on yes only, and is not remembered as accepted.
        {"1000000001", 172, "1,000,000,000", {M(2467)}, "0"},
        {"1000000001", 170, "0", {M(2467)}, "0"},
    };
    for (const MoneyEntryCase& c : cases) {
        // The boxes would otherwise add up over the cases, and the comparison is with the whole
        // list.
        m_boxes.clear();
        std::string shown;
        std::string accepted;
        RunInGame(
            [&] {
                UIExchangeWnd* window = Open();
                ASSERT_NE(window, nullptr);
                // A frame with the untouched "0" goes first, so the typed text is a change from an
                // amount the window has already seen.
                window->OnProcess();
                Type(*window, c.typed);
                // Copied out as strings because the window is removed before the run ends and the
                // checks come after it.
                shown = window->m_moneyEntry->GetText();
                accepted = window->m_lastEntryText;
                g_windowMgr.RemoveAllWindows();
            },
            c.boxAnswer);
        EXPECT_EQ(shown, c.shown) << c.typed;
        EXPECT_EQ(m_boxes, c.boxes) << c.typed;
        EXPECT_EQ(accepted, c.accepted) << c.typed;
    }
}

TEST_F(UIExchangeWndTest, TheEntryTakesTheColoursOfItsAmount) {
    RunInGame([&] {
        UIExchangeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        Type(*window, "1234");
        // The expected pair comes from the same lookup the other number displays use, so the test
        // holds the entry to the amount and not to fixed colours.
        const UIFrameWnd::NumberColors thousands = UIFrameWnd::GetNumberColor(1234);
        EXPECT_EQ(window->m_moneyEntry->m_textColor, thousands.first);
        EXPECT_EQ(static_cast<uint32_t>(window->m_moneyEntry->m_textColor2), thousands.second);
        g_windowMgr.RemoveAllWindows();
    });
}

TEST_F(UIExchangeWndTest, OkWithALetterInTheAmountDoesNotLockAndZeroOffersTheCurrentAmount) {
    RunInGame([&] {
        GetClientState().m_money = 1000;
        GetClientState().m_dealMoney = 500;
        UIExchangeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        // No frame runs between this and the click, so the letter is still there when Ok reads the
        // entry and Ok has to refuse it on its own.
        window->m_moneyEntry->SetText("5x");
        ClickButton(*window, 169);
        EXPECT_EQ(m_boxes, std::vector<std::string>{M(602)});
        EXPECT_TRUE(RequestsWithoutCounts().empty());
        // Still unset after the refusal, which is why the second click below can go through.
        EXPECT_EQ(window->m_okSent, 0);

        // An empty entry counts as zero. The request carries the new total and not the addition,
        // so 500 + 0 goes out as 500 and the earlier offer stays.
        window->m_moneyEntry->SetText("");
        ClickButton(*window, 169);
        EXPECT_EQ(RequestsWithoutCounts(), (std::vector<ItemModeCall>{Call(51, 0, 500), Call(52)}));
        EXPECT_EQ(window->m_okSent, 1);
        g_windowMgr.RemoveAllWindows();
    });
}

TEST_F(UIExchangeWndTest, AnOfferAddedToTwoThousandMillionStopsAtTheLargestAmount) {
    RunInGame([&] {
        // Two offers of 1,000,000,000 made, a third added: the 32-bit
        // amount of the request holds the largest value instead of wrapping.
        GetClientState().m_money = INT32_MAX;
        // 2,000,000,000 + 1,000,000,000 is 3,000,000,000, above INT32_MAX at 2,147,483,647. The
        // money on hand is set to the maximum so that it does not cut the new amount first and
        // hide the overflow.
        GetClientState().m_dealMoney = 2'000'000'000;
        UIExchangeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        window->m_moneyEntry->SetText("1000000000");
        ClickButton(*window, 169);
        EXPECT_EQ(RequestsWithoutCounts(), (std::vector<ItemModeCall>{Call(51, 0, INT32_MAX), Call(52)}));
        g_windowMgr.RemoveAllWindows();
    });
}

// Command 211 offers the amount without the letter check that Ok makes. With 100 already offered,
// "250abc" counts as 250 and gives 350, "99999" is cut to the 1000 on hand and gives 1100, and
// "-7" counts as 0 and leaves 100.
TEST_F(UIExchangeWndTest, TheUncheckedOfferReadsTheLeadingNumberWithinTheMoneyOnHand) {
    RunInGame([&] {
        GetClientState().m_money = 1000;
        GetClientState().m_dealMoney = 100;
        UIExchangeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        window->m_moneyEntry->SetText("250abc");
        window->SendMsg(nullptr, kWndMsgCommand, 211);
        // No server reply arrives in this test, so the pending mark of the previous offer is
        // cleared by hand before the next one.
        GameMode().m_tradeItemPending = 0;
        window->m_moneyEntry->SetText("99999");
        window->SendMsg(nullptr, kWndMsgCommand, 211);
        GameMode().m_tradeItemPending = 0;
        window->m_moneyEntry->SetText("-7");
        window->SendMsg(nullptr, kWndMsgCommand, 211);
        EXPECT_EQ(RequestsWithoutCounts(),
                  (std::vector<ItemModeCall>{Call(51, 0, 350), Call(51, 0, 1100), Call(51, 0, 100)}));
        g_windowMgr.RemoveAllWindows();
    });
}

// A single item is offered at once, and a stack first asks how many. A locked offer or a drag from
// elsewhere sends nothing but still ends the drag.
TEST_F(UIExchangeWndTest, DroppedItemsGoInAtOnceOrThroughTheCountWindow) {
    struct Case {
        const char* name;
        int32_t source;
        int32_t count;
        int32_t ownLocked;
        std::vector<ItemModeCall> requests;
        // Zero only for the stack, whose drag is not ended while the count window is asking.
        int32_t dragEnds;
        bool asksCount;
    };
    const std::vector<Case> cases = {
        {"one", 1, 1, 0, {Call(51, 7, 1)}, 1, false},
        {"stack", 1, 5, 0, {}, 0, true},
        {"locked", 1, 1, 1, {}, 1, false},
        {"not from the inventory", 2, 1, 0, {}, 1, false},
    };
    for (const Case& c : cases) {
        m_calls.clear();
        // Read inside the run, because RemoveAllWindows takes the count window away before the
        // checks.
        bool asked = false;
        RunInGame([&] {
            UIExchangeWnd* window = Open();
            ASSERT_NE(window, nullptr);
            window->m_ownLocked = c.ownLocked;
            window->OnDrop(20, 40, &Drag(c.source, 7, c.count));
            auto* count = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(15));
            // The window being there is not enough: it must also be visible and opened for purpose
            // 5, the one this drop uses.
            asked = count != nullptr && count->m_isShown != 0 && count->m_purpose == 5;
            g_windowMgr.RemoveAllWindows();
        });
        EXPECT_EQ(RequestsWithoutCounts(), c.requests) << c.name;
        EXPECT_EQ(DragEnds(), c.dragEnds) << c.name;
        EXPECT_EQ(asked, c.asksCount) << c.name;
    }
}

TEST_F(UIExchangeWndTest, TheCountWindowHandsTheChosenPartOfAStackToTheTrade) {
    RunInGame([&] {
        // The stack lies in the inventory under the same index, 7, and with the same count, 5, as
        // the drag below, so both describe one item.
        GetClientState().AddItem(Item(7, 501, 3, 5), true);
        UIExchangeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        window->OnDrop(20, 40, &Drag(1, 7, 5));
        auto* count = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(15));
        ASSERT_NE(count, nullptr);
        count->m_countEdit->SetText("3");
        // Enter confirms the count window. The request then has the dragged index with the typed
        // 3, not the 5 of the drag.
        count->SendMsg(nullptr, kWndMsgEnter);
        EXPECT_EQ(RequestsWithoutCounts(), (std::vector<ItemModeCall>{Call(51, 7, 3)}));
        EXPECT_EQ(PacketsWithId(0x00E8), (std::vector<std::vector<uint8_t>>{AddRequest(7, 3)}));
        g_windowMgr.RemoveAllWindows();
    });
}

TEST_F(UIExchangeWndTest, ItReloadsBothOffersFromTheClientState) {
    UIExchangeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Nothing is refreshed by hand after these calls, so adding to the client state has to bring
    // the open window up to date by itself.
    GetClientState().AddDealItem(DealItem(3, 501));
    GetClientState().AddDealPartnerItem(DealItem(9, 502));
    GetClientState().AddDealPartnerItem(DealItem(10, 503));
    ASSERT_EQ(window->m_ownItems.size(), 1u);
    EXPECT_EQ(window->m_ownItems[0].m_index, 3);
    ASSERT_EQ(window->m_partnerItems.size(), 2u);
    // The second entry is the item added second, so the list keeps the order of arrival.
    EXPECT_EQ(window->m_partnerItems[1].m_index, 10);
}

TEST_F(UIExchangeWndTest, TheHitTestCountsADamagedPetEggThatIsNotDrawn) {
    DescribeItem(501, "Apple", 0xC01010);
    DescribeItem(9001, "Egg", 0x10C010);
    DescribeItem(502, "Pear", 0x1010C0);
    UIExchangeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // The egg in the middle makes drawing and hit test disagree by a row: the pear is drawn in the
    // second row, yet a point there finds the egg with index 4, and the pear with index 5 is found
    // one row lower, where nothing is drawn.
    window->m_ownItems = {DealItem(3, 501), DealItem(4, 9001, 1), DealItem(5, 502)};
    window->m_partnerItems = {DealItem(8, 501)};
    Draw(*window);
    // Rows start at y 21 + 30 r; the egg takes no row.
    EXPECT_TRUE(SameColour(Pixel(*window, 16 + 4, 21 + 4), 0xC01010));
    EXPECT_TRUE(SameColour(Pixel(*window, 16 + 4, 51 + 4), 0x1010C0));
    EXPECT_FALSE(SameColour(Pixel(*window, 16 + 4, 81 + 4), 0x1010C0));
    EXPECT_TRUE(SameColour(Pixel(*window, 295 + 4, 21 + 4), 0xC01010));

    struct Case {
        int32_t x;
        int32_t y;
        // Zero means that no item lies under the point.
        int32_t index;
    };
    // The points sit on both sides of each edge: the left half takes x 4 to 279, the right half
    // 280 to 556, and the first row begins at y 20. The point at y 112 is in the fourth row, past
    // the three items.
    const std::vector<Case> cases = {
        {20, 25, 3},   {20, 52, 4},  {20, 82, 5},  {20, 112, 0}, {300, 25, 8}, {300, 52, 0},
        {3, 25, 0},    {4, 25, 3},   {556, 25, 8}, {557, 25, 0}, {20, 19, 0},  {20, 20, 3},
        {20, 336, 0},  {279, 25, 3}, {280, 25, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window->GetItemAtPoint(c.x, c.y).m_index, c.index) << c.x << "," << c.y;
    }
}

TEST_F(UIExchangeWndTest, HoveringAnItemShowsItsNameAndARightClickOpensItsDescription) {
    DescribeItem(501, "Apple", 0xC01010);
    DescribeItem(502, "Pear", 0x1010C0);
    RunInGame([&] {
        UIExchangeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        ITEM_RECORD withOptions = DealItem(3, 501);
        withOptions.m_optionCount = 2;
        window->m_ownItems = {withOptions};
        window->m_partnerItems = {DealItem(8, 502)};
        // The hover text uses the name an item has under type 21, so the expected name is built
        // the same way. The parameter is a copy, and the caller's record keeps its type.
        auto shownName = [](ITEM_RECORD item) {
            item.m_type = 21;
            return item.GetDisplayName();
        };

        window->OnMouseHover(20, 25);
        const UITransBalloonText* balloon = GameMode().GetBalloon();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(controltest::BalloonText(*balloon), shownName(withOptions) + " [2 opt]");
        // The texts start 42 pixels from the left edge. The right half's icons are 279 further on,
        // at 295 instead of 16, which gives the 321 expected for the partner's item below.
        EXPECT_EQ(balloon->m_x, window->m_x + 42);
        EXPECT_EQ(balloon->m_y, window->m_y + 4);

        // The second row of the right half: x 321, y 30 + 4.
        window->m_partnerItems.push_back(DealItem(9, 502));
        // (50 - 20) / 30 is 1, the second row. The same balloon object is read again, so the new
        // text must have replaced the old one.
        window->OnMouseHover(300, 50);
        EXPECT_EQ(controltest::BalloonText(*balloon), shownName(DealItem(9, 502)));
        EXPECT_EQ(balloon->m_x, window->m_x + 321);
        EXPECT_EQ(balloon->m_y, window->m_y + 34);

        // This y is in the seventh row, and the player offers one item, so no description opens.
        window->OnRBtnDown(20, 200);
        EXPECT_EQ(g_windowMgr.GetWindow(12), nullptr);
        window->OnRBtnDown(300, 25);
        EXPECT_NE(g_windowMgr.GetWindow(12), nullptr);
        g_windowMgr.RemoveAllWindows();
    });
}

TEST_F(UIExchangeWndTest, ItDrawsTheTitleThePartnerTheLockShadesAndTheAmounts) {
    // The title strip of 17 rows and the background of 360 together fill the height of 377.
    WriteInterfaceBitmap("basic_interface/titlebar_fix2.bmp", 560, 17, 0x203040);
    WriteInterfaceBitmap("basic_interface/exchange_bg2.bmp", 560, 360, 0xE0E0E0);
    GetClientState().m_dealMoney = 1234;
    GetClientState().m_dealPartnerMoney = 50;
    struct Case {
        int32_t serviceType;
        int32_t number;
        std::string partner;
    };
    // A number of 0 leaves the bare name, even though a level is sent too. Service type 6 keeps
    // the level and drops the number code.
    const std::vector<Case> cases = {
        {0, 0, "Bob"},
        {0, 150, "Bob  Lv42 (" + CClientState::MakeNumberCode(150) + ")"},
        {6, 150, "Bob  Lv42"},
    };
    for (const Case& c : cases) {
        GetClientState().m_serviceType = c.serviceType;
        UIExchangeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, 50, reinterpret_cast<intptr_t>("Bob"), c.number, 42);
        window->m_ownLocked = 1;
        // Discards whatever was drawn earlier, so the list below holds this one drawing.
        TakeTextDraws();
        Draw(*window);
        const std::vector<std::string> draws = TakeTextDraws();
        const std::string title = M(206) + " : ";
        const std::string own = "1,234";
        const std::string partner = "50";
        // The amounts are right-aligned, so the expected x is the right edge less the measured
        // width. The measurement has to use the same font arguments as the drawing, or the places
        // would be off.
        const int32_t ownWidth = window->GetTextWidth(own.c_str(), 0, 1, 16, 0, 0);
        const int32_t partnerWidth = window->GetTextWidth(partner.c_str(), 0, 1, 16, 0, 0);
        const auto hex = [](uint32_t colour) {
            // Six digits and the terminator fit in eight bytes because the mask removes the top
            // byte.
            char text[8];
            std::snprintf(text, sizeof text, "%06X", colour & 0xFFFFFF);
            return std::string(text);
        };
        const uint32_t ownColour = UIFrameWnd::GetNumberColor(1234).first;
        const uint32_t partnerColour = UIFrameWnd::GetNumberColor(50).first;
        // Each entry reads text@x,y#colour. The order of drawing is not checked, and other texts
        // may be drawn between these.
        for (const std::string& expected : {
                 title + "@13,4#FFFFFF",
                 title + "@12,3#000000",
                 c.partner + "@63,4#B4B4B4",
                 c.partner + "@62,3#000000",
                 own + "@" + std::to_string(219 - ownWidth) + ",331#" + hex(ownColour),
                 own + "@" + std::to_string(220 - ownWidth) + ",331#" + hex(ownColour),
                 own + "@" + std::to_string(220 - ownWidth) + ",332#323232",
                 partner + "@" + std::to_string(499 - partnerWidth) + ",331#" + hex(partnerColour),
                 partner + "@" + std::to_string(500 - partnerWidth) + ",332#323232",
             }) {
            EXPECT_NE(std::find(draws.begin(), draws.end(), expected), draws.end())
                << expected << " (service " << c.serviceType << ")";
        }
        // The player's half is shaded, the partner's is not.
        // The back buffer holds 0xRRGGBB; the fill colour is a GDI value.
        const uint32_t shade = GetColorChipGdi(10, 6);
        // Swaps red and blue: a GDI value of 0x112233 becomes the pixel 0x332211.
        const uint32_t shadePixel = (shade & 0xFF) << 16 | (shade & 0xFF00) | (shade >> 16 & 0xFF);
        EXPECT_TRUE(SameColour(Pixel(*window, 6, 200), shadePixel));
        EXPECT_TRUE(SameColour(Pixel(*window, 285, 200), 0xE0E0E0));
        EXPECT_TRUE(SameColour(Pixel(*window, 100, 5), 0x203040));
        g_windowMgr.RemoveAllWindows();
        NextFrame();
    }
    // The last case leaves 6 behind in the shared client state, which later tests would see.
    GetClientState().m_serviceType = 0;
}

TEST_F(UIExchangeWndTest, ConfirmingWithTheBoxTickedAsksForAScreenshotNamedAfterThePartner) {
    RunInGame([&] {
        UIExchangeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, 50, reinterpret_cast<intptr_t>("Bob"), 0, 0);
        window->m_ownLocked = 1;
        window->m_partnerLocked = 1;
        // Brings Trade into the button row. The flags above do not move it, and the click needs it
        // there.
        window->LayoutButtons();
        window->m_screenshotBox->SetCheck(1);
        // Ticking the box must reach the window's own flag, which the confirmation reads.
        EXPECT_EQ(window->m_takeScreenshot, 1);
        ClickButton(*window, 215);
        const std::vector<int32_t> messages = [&] {
            std::vector<int32_t> list;
            for (const ItemModeCall& call : RequestsWithoutCounts()) list.push_back(call.message);
            return list;
        }();
        // The screenshot is asked for before the confirmation goes out. Only the message numbers
        // are compared; the name is checked through the game mode.
        EXPECT_EQ(messages, (std::vector<int32_t>{68, 54}));
        EXPECT_EQ(GameMode().GetScreenshotName(), "[T_Bob]");
        g_windowMgr.RemoveAllWindows();
    });
}

TEST_F(UIExchangeWndTest, ASnapshotRestoresThePartnerAndTheFlagsAndSurvivesDamage) {
    RunInGame([&] {
        UIExchangeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, 50, reinterpret_cast<intptr_t>("Bob"), 150, 42);
        window->SendMsg(nullptr, 51);
        window->SendMsg(nullptr, 52);
        // These two are set by hand, with no button pressed, so the snapshot has all flags but the
        // cancel one to carry.
        window->m_okSent = 1;
        window->m_tradeSent = 1;
        const std::vector<uint8_t> snapshot = window->GetSaveData();
        // The opening record, then the number (4 bytes) and the level (2).
        ASSERT_GE(snapshot.size(), 22u);
        // Each record is a two-byte tag, a four-byte length and its data, low byte first. The
        // opening record has no data and takes 6 bytes, the number takes 10, and the level's
        // header takes 6, which makes 22.
        EXPECT_EQ(std::vector<uint8_t>(snapshot.begin(), snapshot.begin() + 22),
                  (std::vector<uint8_t>{0x78, 0x50, 0, 0, 0, 0, 0x7B, 0x50, 4, 0, 0, 0, 150, 0, 0, 0, 0x7C, 0x50,
                                        2, 0, 0, 0}));
        g_windowMgr.RemoveAllWindows();
        NextFrame();

        // Added after the snapshot was taken, so the item can only reach the restored window from
        // the client state.
        GetClientState().AddDealItem(DealItem(3, 501));
        UIExchangeWnd* restored = Open();
        ASSERT_NE(restored, nullptr);
        // Emptied so that the single item found below proves that restoring loads the list again.
        restored->m_ownItems.clear();
        // Message 123 takes the address of the bytes and their count.
        restored->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(snapshot.data()),
                          static_cast<intptr_t>(snapshot.size()));
        EXPECT_EQ(restored->m_partnerName, "Bob");
        EXPECT_EQ(restored->m_partnerNumber, 150);
        EXPECT_EQ(restored->m_partnerLevel, 42);
        EXPECT_EQ(restored->m_ownLocked, 1);
        EXPECT_EQ(restored->m_partnerLocked, 1);
        EXPECT_EQ(restored->m_okSent, 1);
        EXPECT_EQ(restored->m_tradeSent, 1);
        EXPECT_EQ(restored->m_cancelSent, 0);
        EXPECT_EQ(restored->m_moneyEntry, nullptr);
        // Both locks are restored, but so is the sent confirmation, and that keeps Trade hidden.
        EXPECT_EQ(restored->m_tradeButton->m_y, kExchangeHiddenRow);
        EXPECT_EQ(restored->m_ownItems.size(), 1u);

        // Cut inside the name record: what comes before it is taken, nothing after.
        std::vector<uint8_t> cut(snapshot.begin(), snapshot.begin() + 22 + 6 + 1);
        UIExchangeWnd* damaged = Open();
        // The restored window has not been removed, so the fields are reset by hand; otherwise
        // values from the first restore could pass for the result of this one.
        damaged->m_partnerName.clear();
        damaged->m_partnerNumber = 0;
        damaged->m_ownLocked = 0;
        // The level's two bytes end at 24, so 29 bytes stop one short of the next record's
        // six-byte header. That record is dropped, and the name and the lock keep their reset
        // values.
        damaged->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(cut.data()), static_cast<intptr_t>(cut.size()));
        EXPECT_EQ(damaged->m_partnerName, "");
        EXPECT_EQ(damaged->m_ownLocked, 0);
        g_windowMgr.RemoveAllWindows();
    });
}

}  // namespace
