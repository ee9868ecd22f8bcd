/*
 * Checks the count window that asks how many pieces of a dragged stack to move, and what its
 * answer triggers for storage, shops, cart and ground. A test starts a drag in the game mode,
 * brings up the count window by a drop or directly through Answer, types a text and sends OK. The
 * outcome is read from recorded traces: game-mode calls in m_calls, window messages in the
 * m_windows log, chat lines, message boxes and sent packets. Several of these keep growing during
 * a test, so a test clears them or compares with an earlier count before the next answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ItemWindowTestSupport.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIItemDropCntWnd.h"
#include "ui/windows/item/UIItemWnd.h"

namespace {

using itemwndtest::ItemModeCall;

class UIItemDropCntWndTest : public itemwndtest::ItemWindowTest {
protected:
    static UIItemDropCntWnd* CountWindow() {
        return dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(UIItemDropCntWnd::kWindowId));
    }
    // Drags `item` from `source`, asks the count for `purpose` and answers `text`.
    UIItemDropCntWnd* Answer(int32_t source, const ITEM_RECORD& item, int32_t purpose, const char* text) {
        // The drag begins before the window is shown, since the question is about the dragged
        // item. The purpose goes in before the text, so the text is the last thing set before OK.
        // A non-null result only means that the window existed; a refused answer returns it as
        // well.
        GameMode().BeginItemDrag(source, item, item.m_count, -1);
        g_windowMgr.SetShowWindow(UIItemDropCntWnd::kWindowId, true);
        UIItemDropCntWnd* window = CountWindow();
        if (window == nullptr) return nullptr;
        window->SendMsg(nullptr, UIItemDropCntWnd::kMsgSetPurpose, purpose);
        window->m_countEdit->SetText(text);
        window->SendMsg(nullptr, kWndMsgCommand, UIItemDropCntWnd::kOkId);
        return window;
    }
    // The count the drag record held when the drag ended.
    int32_t CountAtEnd() const {
        // Takes the first drag end in m_calls, so a test with several answers must clear m_calls
        // between them. -1 means that no drag ended.
        for (const ItemModeCall& call : m_calls) {
            if (call.message == CGameMode::kMsgEndItemDrag) return call.dragCount;
        }
        return -1;
    }
    // Counts message 38 sent to one window over the whole log. The log is not cleared between
    // answers, so a loop has to subtract the count from before.
    int32_t TakeIns(int32_t windowId) const {
        int32_t count = 0;
        for (const testkit::ReceivedWindowMessage& message : m_windows.log.messages) {
            count += message.windowId == windowId && message.message == 38 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(UIItemDropCntWndTest, AStorageStackMovesTheEnteredCountUpToWhatStorageHolds) {
    // The stack's first value, 31, and its count, 5, come back in the expected requests below.
    ITEM_RECORD stack = Item(31, 1002, 3, 5);
    GetClientState().AddStoreItem(stack, false);
    DescribeItem(1002, "Gel", 0xFF808080);
    RunInGame([&] {
        UIItemWnd* inventory = dynamic_cast<UIItemWnd*>(g_windowMgr.MakeWindow(UIItemWnd::kWindowId));
        ASSERT_NE(inventory, nullptr);
        // The drop point lies inside the inventory window, 60 right and 30 down from its corner,
        // so the drop reaches that window.
        const int32_t x = inventory->m_x + 60;
        const int32_t y = inventory->m_y + 30;
        const struct {
            const char* text;
            std::vector<ItemModeCall> requests;
        } cases[] = {
            {"3", {{56, 31, 3, 3}}},
            {"9", {{56, 31, 5, 5}}},   // only five are in storage
            {"4x", {{56, 31, 4, 4}}},  // the number ends at the first other character
            {"abc", {}},               // no number: the drag ends, nothing moves
            {"0", {}},
        };
        for (const auto& c : cases) {
            m_calls.clear();
            // Each answer ends the drag, so every round has to start a new one.
            GameMode().BeginItemDrag(UIItemWnd::kDragStorage, stack, 5, -1);
            GameMode().DropDrag(x, y);
            UIItemDropCntWnd* window = CountWindow();
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(window->m_isShown, 1);
            // The field is filled with the full stack each time, not with the text left over from
            // the previous round.
            EXPECT_STREQ(window->m_countEdit->GetText(), "5");
            EXPECT_EQ(window->m_nameText->GetText(), "Gel");
            window->m_countEdit->SetText(c.text);
            window->SendMsg(nullptr, kWndMsgCommand, UIItemDropCntWnd::kOkId);
            EXPECT_EQ(Requests(), c.requests) << c.text;
            // Only a minimum is required, so a drag that is ended more than once also passes.
            EXPECT_GE(DragEnds(), 1) << c.text;
            EXPECT_EQ(window->m_isShown, 0) << c.text;
            EXPECT_FALSE(GameMode().IsDragging()) << c.text;
        }
    });
}

TEST_F(UIItemDropCntWndTest, AnEmptyFieldLeavesTheQuestionOpen) {
    RunInGame([&] {
        ITEM_RECORD item = Item(7, 1101, 0, 4);
        GameMode().BeginItemDrag(UIItemWnd::kDragStorage, item, 4, -1);
        g_windowMgr.SetShowWindow(UIItemDropCntWnd::kWindowId, true);
        UIItemDropCntWnd* window = CountWindow();
        ASSERT_NE(window, nullptr);
        window->m_countEdit->SetText("");
        window->SendMsg(nullptr, kWndMsgCommand, UIItemDropCntWnd::kOkId);
        // m_calls records drag ends as well as requests, so an empty list rules out both.
        EXPECT_TRUE(m_calls.empty());
        EXPECT_EQ(window->m_isShown, 1);
        EXPECT_TRUE(GameMode().IsDragging());
    });
}

TEST_F(UIItemDropCntWndTest, PurchasesAreCappedAt30000WithAChatLine) {
    m_windows.Open(23);  // the NPC purchase list
    ITEM_RECORD goods = Item(60, 1201, 0, 1);
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        const struct {
            const char* text;
            int32_t count;
            bool warned;
        } cases[] = {
            {"40000", 30000, true}, {"30000", 30000, true}, {"29999", 29999, false}, {"0", 1, false}};
        for (const auto& c : cases) {
            // CountAtEnd reads the first recorded drag end, so one left from the previous round
            // would hide the new count.
            m_calls.clear();
            chat.lines.clear();
            // The difference from this value isolates the current round's message to window 23.
            const int32_t before = TakeIns(23);
            ASSERT_NE(Answer(UIItemWnd::kDragInventory, goods, 1, c.text), nullptr);
            const bool moved = std::string(c.text) != "0";
            EXPECT_EQ(TakeIns(23) - before, moved ? 1 : 0) << c.text;
            if (moved) {
                EXPECT_EQ(CountAtEnd(), c.count) << c.text;
            }
            // The whole list is compared, so a second chat line would fail just as a missing one
            // would.
            EXPECT_EQ(chat.lines,
                      c.warned ? std::vector<std::string>{"max 30000"} : std::vector<std::string>{})
                << c.text;
        }
    });
}

TEST_F(UIItemDropCntWndTest, TheCashShopRefusesAHundredInABox) {
    m_windows.Open(318);
    ITEM_RECORD goods = Item(61, 1202, 0, 1);
    RunInGame([&] {
        ASSERT_NE(Answer(UIItemWnd::kDragInventory, goods, 19, "100"), nullptr);
        // 100 is refused outright and not reduced to 99, so window 318 receives nothing.
        EXPECT_EQ(TakeIns(318), 0);
        m_calls.clear();
        ASSERT_NE(Answer(UIItemWnd::kDragInventory, goods, 19, "99"), nullptr);
        EXPECT_EQ(TakeIns(318), 1);
        // The goods were dragged with a count of 1, yet 99 is accepted: for this purpose the
        // dragged count is not an upper limit.
        EXPECT_EQ(CountAtEnd(), 99);
    });
    // The list covers both answers, so a single box means that 99 raised none.
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"max 100"}));
}

TEST_F(UIItemDropCntWndTest, BarterPurchasesAbove30000AreRefusedInTheChat) {
    m_windows.Open(335);
    ITEM_RECORD goods = Item(62, 1203, 0, 1);
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        ASSERT_NE(Answer(UIItemWnd::kDragInventory, goods, 24, "40000"), nullptr);
        // Unlike purpose 1, which cuts 40000 down to 30000 and goes on, purpose 24 sends nothing
        // to its window.
        EXPECT_EQ(TakeIns(335), 0);
        EXPECT_EQ(chat.lines, (std::vector<std::string>{windowtest::M(807)}));
        ASSERT_NE(Answer(UIItemWnd::kDragInventory, goods, 24, "30000"), nullptr);
        // Exactly 30000 still goes through, so the limit itself is allowed here.
        EXPECT_EQ(TakeIns(335), 1);
    });
}

TEST_F(UIItemDropCntWndTest, GroundDropsAndCartMovesFollowTheirSources) {
    ITEM_RECORD carried = Item(70, 1301, 3, 5);
    // The carried stack goes to the inventory and the other to the cart, each matching the drag
    // source used for it below.
    GetClientState().AddItem(carried, false);
    ITEM_RECORD inCart = Item(71, 1302, 3, 4);
    GetClientState().AddMerchantItem(inCart);
    RunInGame([&] {
        // On the ground: at most the dragged count, with game-mode message 21.
        ASSERT_NE(Answer(UIItemWnd::kDragInventory, carried, 0, "3"), nullptr);
        // 3 is the typed count, while 5 is still the size of the dragged stack.
        EXPECT_EQ(Requests(), (std::vector<ItemModeCall>{{21, 3, 0, 5}}));
        m_calls.clear();
        ASSERT_NE(Answer(UIItemWnd::kDragInventory, carried, 0, "6"), nullptr);
        // 6 exceeds the 5 dragged, and the request is dropped entirely. A storage move with too
        // high a number is reduced to what is there instead.
        EXPECT_TRUE(Requests().empty());

        // From the cart into the inventory.
        g_windowMgr.MakeWindow(UIItemWnd::kWindowId);
        m_calls.clear();
        ASSERT_NE(Answer(UIItemWnd::kDragCart, inCart, 6, "2"), nullptr);
        // 71 is the first value of the cart item and 2 the typed count.
        EXPECT_EQ(Requests(), (std::vector<ItemModeCall>{{77, 71, 2, 2}}));
        // Not while the vending set-up window is open: only the drag ends.
        m_windows.Open(41);
        // Clearing here keeps the successful cart move and its drag end out of the two checks that
        // follow.
        m_calls.clear();
        ASSERT_NE(Answer(UIItemWnd::kDragCart, inCart, 6, "2"), nullptr);
        EXPECT_TRUE(Requests().empty());
        EXPECT_GE(DragEnds(), 1);
    });
}

// An inventory item dropped outside every window (game-mode message 17)
// goes onto the ground: one piece at once, a stack after the count window
// asked how many; the inventory's drop lock and a worn item keep it.
TEST_F(UIItemDropCntWndTest, AnInventoryItemDroppedOutsideTheWindowsGoesOntoTheGround) {
    // The first values 40, 41 and 42 identify the three items in the packets read below.
    const ITEM_RECORD single = Item(40, 1303, 3, 1);
    const ITEM_RECORD stack = Item(41, 1304, 3, 5);
    ITEM_RECORD worn = Item(42, 1305, 4, 1);
    // A non-zero location is what marks this item as worn.
    worn.m_location = 2;
    for (const ITEM_RECORD& item : {single, stack, worn}) GetClientState().AddItem(item, false);
    const auto dropRequests = [this] {
        std::vector<std::pair<int, int>> drops;
        // Each packet holds two 16-bit numbers, low byte first, at offsets 2 and 4. The bytes 41,
        // 0, 2, 0 there give the pair {41, 2}. Earlier packets stay in the list, so the expected
        // lists grow through the test.
        for (const std::vector<uint8_t>& packet : PacketsWithId(0x0363))
            drops.emplace_back(packet.at(2) | packet.at(3) << 8, packet.at(4) | packet.at(5) << 8);
        return drops;
    };
    RunInGame([&] {
        GameMode().BeginItemDrag(UIItemWnd::kDragInventory, single, 1, -1);
        GameMode().SendMsg(CGameMode::kMsgDropOutsideWindows, 0, 0, 0, 0);
        EXPECT_EQ(dropRequests(), (std::vector<std::pair<int, int>>{{40, 1}}));
        // Source 0 means that no drag is left once the single piece has gone out.
        EXPECT_EQ(GameMode().m_dragItemInfo.Source(), 0);

        // The stack asks first; OK with 2 drops two.
        GameMode().BeginItemDrag(UIItemWnd::kDragInventory, stack, 5, -1);
        GameMode().SendMsg(CGameMode::kMsgDropOutsideWindows, 0, 0, 0, 0);
        UIItemDropCntWnd* count = CountWindow();
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->m_isShown, 1);
        // Purpose 0 is the one that Answer passes for ground drops in the test above.
        EXPECT_EQ(count->m_purpose, 0);
        // Still only the packet of the single item: the stack sends nothing until OK.
        EXPECT_EQ(dropRequests().size(), 1u);
        count->m_countEdit->SetText("2");
        count->SendMsg(nullptr, kWndMsgCommand, UIItemDropCntWnd::kOkId);
        EXPECT_EQ(dropRequests(), (std::vector<std::pair<int, int>>{{40, 1}, {41, 2}}));

        // A worn item and a locked bag drop nothing.
        GameMode().BeginItemDrag(UIItemWnd::kDragInventory, worn, 1, -1);
        GameMode().SendMsg(CGameMode::kMsgDropOutsideWindows, 0, 0, 0, 0);
        // The lock is set only after the worn item was tried, so that refusal came from wearing
        // it. The item dropped next is the one that went out at the start, so its refusal comes
        // from the lock.
        GetClientState().m_bLockItemDropFromItemWnd = 1;
        GameMode().BeginItemDrag(UIItemWnd::kDragInventory, single, 1, -1);
        GameMode().SendMsg(CGameMode::kMsgDropOutsideWindows, 0, 0, 0, 0);
        // The total is unchanged after both attempts, so one check covers the two refusals.
        EXPECT_EQ(dropRequests().size(), 2u);
        // The refused drag is ended too and does not stay attached to the pointer.
        EXPECT_EQ(GameMode().m_dragItemInfo.Source(), 0);
    });
}

}  // namespace
