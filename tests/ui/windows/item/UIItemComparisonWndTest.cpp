/*
 * Exercises the item description window (12) together with the windows that follow it: the
 * comparison window (234) for the worn item, and the combined card window (82) with its own
 * follower (250) for the worn card. The fixture places a worn sword in the client state; a test
 * then shows an item, sends mouse frames or a close command, and looks the windows up again by id
 * in g_windowMgr. Mouse positions are computed from window 12 standing at (280, 126), so they miss
 * their targets if its layout record differs. Checks that a window has closed come after at least
 * one further frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemCollectionTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/item/UICombinedCardItemCollectionWnd.h"
#include "ui/windows/item/UICombinedCardItemCollection_ComparisonWnd.h"
#include "ui/windows/item/UIItemCollectionWnd.h"
#include "ui/windows/item/UIItemCollection_ComparisonWnd.h"

namespace {

using namespace itemcollectiontest;

// Window 12 at (280, 126) shows a sword (two card slots, worn in the right
// hand: location mask 2, equipment slot 1); the player wears another sword.
class UIItemComparisonWndTest : public ItemCollectionTest {
protected:
    // Refine 7 tells the worn sword apart from the shown one, which has the same id. The compare
    // option is switched on here, so a test that needs it off has to clear it itself.
    UIItemComparisonWndTest() {
        GetClientState().m_itemCompareOption = 1;
        m_worn = Item(kSwordId, 4, 2);
        m_worn.m_refine = 7;
        GetClientState().SetEquipItem(1, m_worn);
    }

    // Null means either that no window has this id or that the window is of another class, because
    // dynamic_cast gives null in both cases.
    template <typename Window>
    static Window* Find(int32_t id) {
        return dynamic_cast<Window*>(g_windowMgr.GetWindow(id));
    }
    static UIItemCollection_ComparisonWnd* Comparison() {
        return Find<UIItemCollection_ComparisonWnd>(UIItemCollectionWnd::kComparisonWndId);
    }
    // Changes one card and hands the whole record to the client state again. Refine 7 and cards
    // set earlier in the same test stay in m_worn.
    void WearCards(int32_t slot, int32_t card) {
        m_worn.m_cards[slot] = card;
        GetClientState().SetEquipItem(1, m_worn);
    }
    // A right click on card slot `slot` of window 12 (at 280, 126, height 175).
    void RightClickSlot(int32_t slot) {
        // The pointer first spends a frame off the windows, so each click arrives from outside.
        // For slot 1 the click then lands at x = 280 + 3 + 25 + 12 = 320 and y = 126 + 175 - 10 =
        // 291.
        Frame({Move(-50, -50)});
        RightClick(280 + 3 + 25 * slot + 12, 126 + 175 - 10);
    }

    ITEM_RECORD m_worn;
};

TEST_F(UIItemComparisonWndTest, EquipmentOpensTheWornItemGluedToTheLeft) {
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kSwordId, 4, 2));
    ASSERT_NE(window, nullptr);
    UIItemCollection_ComparisonWnd* comparison = Comparison();
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(comparison->m_windowId, 234);
    EXPECT_EQ(comparison->m_item.m_refine, 7);
    // The comparison stands 280 pixels left of window 12 at the same height, which puts it at x =
    // 0 here.
    EXPECT_EQ(comparison->m_x, 280 - 280);
    EXPECT_EQ(comparison->m_y, 126);
    // Kept open: no view button, no close button.
    EXPECT_EQ(comparison->m_viewButton->m_y, -100);
    EXPECT_EQ(comparison->m_closeButton->m_isShown, 0);

    // Window 12 carries it along; it does not move by itself.
    window->Move(400, 200);
    // The expected place is read from window 12 instead of from the 400 and 200 passed to Move, so
    // the check holds even if the move is limited by the screen.
    EXPECT_EQ(comparison->m_x, window->m_x - 280);
    EXPECT_EQ(comparison->m_y, window->m_y);
    // The comparison began at x = 0; without this check, a pair that never moved would also pass.
    EXPECT_NE(comparison->m_x, 0);
    const int32_t gluedX = comparison->m_x;
    comparison->Move(5, 5);
    EXPECT_EQ(comparison->m_x, gluedX);

    // An item without a worn counterpart closes it; window 12 stays.
    UIItemCollectionWnd::Show(Item(kPotionId, 2));
    NextFrame();
    EXPECT_EQ(Comparison(), nullptr);
    // The same pointer shows that window 12 was reused for the potion and not built anew.
    EXPECT_EQ(g_windowMgr.GetWindow(12), window);
}

TEST_F(UIItemComparisonWndTest, WithoutTheSettingOrWithTheNoComparisonFlagThereIsNone) {
    UIItemCollectionWnd::Show(Item(kSwordId, 4, 2));
    ASSERT_NE(Comparison(), nullptr);
    GetClientState().m_itemCompareOption = 0;
    // The refine value differs from call to call, so each Show receives a record unlike the one
    // already displayed.
    ITEM_RECORD other = Item(kSwordId, 4, 2);
    other.m_refine = 1;
    UIItemCollectionWnd::Show(other);
    NextFrame();
    EXPECT_EQ(Comparison(), nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(12), nullptr);

    // The option is back on, so only the third argument of the next Show can keep the comparison
    // away.
    GetClientState().m_itemCompareOption = 1;
    other.m_refine = 2;
    UIItemCollectionWnd::Show(other, false, true);
    NextFrame();
    EXPECT_EQ(Comparison(), nullptr);
}

TEST_F(UIItemComparisonWndTest, ClosingTheDescriptionClosesTheComparison) {
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kSwordId, 4, 2));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(Comparison(), nullptr);
    window->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    NextFrame();
    EXPECT_EQ(g_windowMgr.GetWindow(12), nullptr);
    EXPECT_EQ(Comparison(), nullptr);
}

TEST_F(UIItemComparisonWndTest, DraggingTheDescriptionFadesTheComparisonWithItButTheComparisonDoesNotDrag) {
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kSwordId, 4, 2));
    ASSERT_NE(window, nullptr);
    UIItemCollection_ComparisonWnd* comparison = Comparison();
    ASSERT_NE(comparison, nullptr);
    // The press lands 5 pixels below the window's top edge. The pointer then travels 20 right and
    // 20 down, which takes window 12 from x = 280 to 300 and the comparison from 0 to 20.
    Frame({Move(280 + 100, 126 + 5), Message(platform::WM_LBUTTONDOWN)});
    EXPECT_EQ(window->m_targetAlpha, UIFrameWnd::kDragAlpha);
    EXPECT_EQ(comparison->m_targetAlpha, UIFrameWnd::kDragAlpha);
    // Equal start times as well as equal targets mean that both windows fade in step.
    EXPECT_EQ(comparison->m_fadeStart, window->m_fadeStart);
    Frame({Move(280 + 120, 126 + 25)});
    Frame({Message(platform::WM_LBUTTONUP)});
    EXPECT_EQ(window->m_x, 300);
    EXPECT_EQ(comparison->m_x, 300 - 280);
    EXPECT_EQ(comparison->m_targetAlpha, window->m_targetAlpha);

    // A drag started on the comparison window moves nothing.
    Frame({Move(comparison->m_x + 100, comparison->m_y + 5), Message(platform::WM_LBUTTONDOWN)});
    // If the comparison could be dragged, these 50 pixels would take it from x = 20 to 70.
    Frame({Move(comparison->m_x + 150, comparison->m_y + 55)});
    Frame({Message(platform::WM_LBUTTONUP)});
    EXPECT_EQ(comparison->m_x, 20);
    EXPECT_EQ(window->m_x, 300);
}

TEST_F(UIItemComparisonWndTest, ARightClickedCardOpensTheCombinedCardAndTheWornCardBesideIt) {
    // The worn sword and the shown sword carry different cards in the same slot, so the two ids
    // below tell which sword each window took its card from.
    WearCards(1, kOtherCardId);
    ITEM_RECORD sword = Item(kSwordId, 4, 2);
    sword.m_cards[1] = kCardId;
    ASSERT_NE(UIItemCollectionWnd::Show(sword), nullptr);
    RightClickSlot(1);

    auto* combined = Find<UICombinedCardItemCollectionWnd>(82);
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->m_item.m_idText, "4001");
    EXPECT_EQ(combined->m_item.m_type, 6);
    // Its default record {280, 278} fits the screen.
    EXPECT_EQ(combined->m_x, 280);
    EXPECT_EQ(combined->m_y, 278);
    // A card within the item's own slots: keep-open 0, so its view button shows.
    EXPECT_EQ(combined->m_viewButton->m_y, 6);
    EXPECT_EQ(combined->m_closeButton->m_isShown, 1);

    auto* follower = Find<UICombinedCardItemCollection_ComparisonWnd>(250);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->m_item.m_idText, "4002");
    EXPECT_EQ(follower->m_x, 0);
    EXPECT_EQ(follower->m_y, 278);
    EXPECT_EQ(follower->m_closeButton->m_isShown, 0);
    EXPECT_EQ(follower->m_descViewer->m_colour, 0xFFF7DFC6u);

    // Window 82 takes 250 along, and closing it closes 250.
    combined->Move(400, 300);
    EXPECT_EQ(follower->m_x, combined->m_x - 280);
    EXPECT_EQ(follower->m_y, combined->m_y);
    // Without limiting, x is 400 - 280 = 120. A value above 100 proves the follower really left x
    // = 0.
    EXPECT_GT(follower->m_x, 100);
    combined->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    // Two frames pass before the lookups, which leaves room for window 250 to go one frame after
    // window 82.
    NextFrame();
    NextFrame();
    EXPECT_EQ(g_windowMgr.GetWindow(82), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(250), nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(12), nullptr);
}

// The balloon names the card at the slot's left edge, 50 pixels above the
// window's bottom: (280 + 25 + 4, 126 + 175 - 50) for slot 1.
TEST_F(UIItemComparisonWndTest, HoveringACardSlotNamesTheCard) {
    // The balloon is read from the current game mode, so the body runs inside one. A failed ASSERT
    // leaves only this lambda.
    RunInGameMode([this] {
        ITEM_RECORD sword = Item(kSwordId, 4, 2);
        sword.m_cards[1] = kCardId;
        ASSERT_NE(UIItemCollectionWnd::Show(sword), nullptr);
        Frame({Move(280 + 3 + 25 + 12, 126 + 175 - 10)});
        // A second frame without input leaves the pointer resting on the slot before the balloon
        // is read.
        Frame({});
        const UITransBalloonText* balloon = g_modeHost.GetCurrentMode()->GetBalloon();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(controltest::BalloonText(*balloon), "Fly Card");
        EXPECT_EQ(balloon->m_x, 309);
        EXPECT_EQ(balloon->m_y, 251);
    });
}

TEST_F(UIItemComparisonWndTest, NoFollowerForAnEmptyOrSignatureSlotOfTheWornItem) {
    for (const int32_t wornCard : {0, 254, 255}) {
        SCOPED_TRACE(wornCard);
        // Restores window 12's record before each round, because RightClickSlot relies on (280,
        // 126).
        g_windowMgr.GetWindowLayout().itemCollectionWnd.SetRect({280, 126, 280, 120});
        WearCards(1, wornCard);
        ITEM_RECORD sword = Item(kSwordId, 4, 2);
        sword.m_cards[1] = kCardId;
        ASSERT_NE(UIItemCollectionWnd::Show(sword), nullptr);
        RightClickSlot(1);
        // The shown sword does hold a card, so window 82 must open; only the follower depends on
        // the worn card.
        EXPECT_NE(g_windowMgr.GetWindow(82), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(250), nullptr);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIItemComparisonWndTest, AnEmptySlotOrACardBeyondTheItemsSlots) {
    ITEM_RECORD sword = Item(kSwordId, 4, 2);
    sword.m_cards[3] = kCardId;  // slot 3 of a two-slot item
    ASSERT_NE(UIItemCollectionWnd::Show(sword), nullptr);
    RightClickSlot(0);
    EXPECT_EQ(g_windowMgr.GetWindow(82), nullptr);
    // Slot 3 is clicked at x = 280 + 3 + 75 + 12 = 370. Its card still opens although the item has
    // only two slots.
    RightClickSlot(3);
    auto* combined = Find<UICombinedCardItemCollectionWnd>(82);
    ASSERT_NE(combined, nullptr);
    // Keep-open 1: the view button is hidden.
    EXPECT_EQ(combined->m_viewButton->m_y, -100);
}

TEST_F(UIItemComparisonWndTest, ACombinedCardRecordOfAnotherHeightIsResetToItsDefault) {
    // Only the height differs from what the window expects, 150 against 120, yet x and y are
    // replaced too.
    g_windowMgr.GetWindowLayout().combinedCardItemCollectionWnd.SetRect({10, 10, 280, 150});
    auto* combined = dynamic_cast<UICombinedCardItemCollectionWnd*>(g_windowMgr.MakeWindow(82));
    ASSERT_NE(combined, nullptr);
    const PlacementRect rect = g_windowMgr.GetWindowLayout().combinedCardItemCollectionWnd.Rect();
    EXPECT_EQ(rect.x, 280);
    EXPECT_EQ(rect.y, 278);
    EXPECT_EQ(rect.h, 120);
    // (800 - 640) / 2 + 280 and 278 x 800 / 640.
    EXPECT_EQ(combined->m_x, 360);
    // 278 x 800 / 640 is 347.5, and the half is dropped.
    EXPECT_EQ(combined->m_y, 347);

    // It stores its own record when it closes.
    combined->Move(100, 90);
    g_windowMgr.DeleteWindow(82);
    NextFrame();
    EXPECT_EQ(g_windowMgr.GetWindowLayout().combinedCardItemCollectionWnd.Rect().x, 100);
}

TEST_F(UIItemComparisonWndTest, TheComparisonDrawsItsOwnEmptySlots) {
    // The two bitmaps get different colours, so a single pixel tells which one a window drew. They
    // are written before the windows are created.
    WriteInterfaceBitmap("basic_interface/comparison_empty_card_slot.bmp", 20, 20, 0xFF3050A0);
    WriteInterfaceBitmap("empty_card_slot.bmp", 20, 20, 0xFF20C020);
    ASSERT_NE(UIItemCollectionWnd::Show(Item(kSwordId, 4, 2)), nullptr);
    UIItemCollection_ComparisonWnd* comparison = Comparison();
    ASSERT_NE(comparison, nullptr);
    // The sampled row 146 + 12 only meets the card slots at this height, so another height stops
    // the test here.
    ASSERT_EQ(comparison->m_height, 175);
    Draw(*comparison);
    // The mask drops the alpha byte and compares red, green and blue only.
    EXPECT_EQ(Pixel(*comparison, 4 + 10, 146 + 12) & 0xFFFFFFu, 0x3050A0u);
    auto* window = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(12));
    Draw(*window);
    EXPECT_EQ(Pixel(*window, 4 + 10, 146 + 12) & 0xFFFFFFu, 0x20C020u);
}

}  // namespace
