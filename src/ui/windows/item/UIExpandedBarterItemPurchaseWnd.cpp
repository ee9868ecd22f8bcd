/*
 * Collects the offers a player wants from the expanded barter market and sends the purchase. The
 * lines live in the shared manager, and the window shows a copy that a refresh message renews. A
 * dropped offer is taken in at once or after a count question; AddDraggedOffer then tests it,
 * moves it to the purchase list and refreshes both this window and the market. The buy button runs
 * CheckPurchase over the whole list, sends it, ends the deal and clears the manager. Limits are
 * thus tested twice: weight and money at each drop; inventory room, materials and totals per item
 * when buying.
 */
#include "ui/windows/item/UIExpandedBarterItemPurchaseWnd.h"

#include <cstdlib>
#include <map>
#include <string>

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/windows/item/UIExpandedBarterPurchaseButton.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

// The count question of an offer taken in part.
constexpr int32_t kExPurchasePurposeAdd = 26;
constexpr int32_t kExPurchaseType18 = 18;
constexpr int32_t kExPurchaseBaseSlots = 100;
constexpr int32_t kExPurchaseButtonY = 24;
constexpr int32_t kExPurchaseBuyInset = 105;
constexpr int32_t kExPurchaseCancelInset = 60;

// Game-mode messages.
constexpr int32_t kExPurchaseModeSend = 321;
constexpr int32_t kExPurchaseModeEndDeal = 40;

// Chat lines.
constexpr int32_t kExPurchaseMsgNoOffer = 3554;
constexpr int32_t kExPurchaseMsgWornMaterial = 3665;
constexpr int32_t kExPurchaseMsgOneEquipment = 119;
constexpr int32_t kExPurchaseMsgOneType18 = 3569;
constexpr int32_t kExPurchaseMsgLinePieces = 3692;
constexpr int32_t kExPurchaseMsgTooHeavy = 56;
constexpr int32_t kExPurchaseMsgNoZido = 55;
constexpr int32_t kExPurchaseMsgNoRoom = 3568;
constexpr int32_t kExPurchaseMsgNoMaterials = 3556;
constexpr int32_t kExPurchaseMsgItemPieces = 3691;

// Such items are taken one to a list: a drop skips the count question, a second one is refused,
// and each line counts as a new inventory slot.
bool ExPurchaseOnePerList(int32_t type) {
    return CClientState::IsEquipItemType(type) || type == kExPurchaseType18;
}

// A worn material needs a spare: the first unworn inventory item of its id
// with the refine it asks for, holding at least one piece.
bool ExPurchaseHasSpare(const CClientState& state, const BarterMaterial& material) {
    for (int32_t n = 0; n < state.GetItemCount(); ++n) {
        const ITEM_RECORD item = state.GetItemByOrder(n);
        if (item.m_location != 0) continue;
        // For a material asked for at +7, an unworn +5 is passed over and an unworn +9 serves.
        if (ItemIdOf(item) == material.itemId && item.m_refine >= material.refine) return item.m_count >= 1;
    }
    return false;
}

}  // namespace

// The true makes the base class list the manager's purchase lines and multiply materials and zido
// by each line's count.
UIExpandedBarterItemPurchaseWnd::UIExpandedBarterItemPurchaseWnd() : UIExpandedBarterListWnd(true) {}

UIExpandedBarterItemPurchaseWnd::~UIExpandedBarterItemPurchaseWnd() = default;

// ---- Creation and size ----

void UIExpandedBarterItemPurchaseWnd::OnCreate(int32_t w, int32_t h) {
    CreateListControls(w, h, UIResizer::kBottom);
    m_buyButton = new UIExpandedBarterPurchaseButton();
    m_buyButton->SetBitmapName("유저인터페이스\\btn_buy.bmp", UIButton::kStateNormal);
    m_buyButton->SetBitmapName("유저인터페이스\\btn_buy_a.bmp", UIButton::kStateHover);
    m_buyButton->SetBitmapName("유저인터페이스\\btn_buy_b.bmp", UIButton::kStatePressed);
    // The size comes from the largest bitmap, so the three bitmaps have to be set before this
    // call.
    m_buyButton->Create(m_buyButton->m_maxBitmapWidth, m_buyButton->m_maxBitmapHeight);
    m_buyButton->m_id = kBuyButtonId;
    AddChild(m_buyButton);
    m_cancelButton = shopwnd::MakeShopButton("btn_cancel", kCancelButtonId);
    AddChild(m_cancelButton);
    PlaceButtons();
    // Fills the list from the manager. It comes last because the refresh also sets the range of
    // the scroll bar made above.
    SendMsg(this, kMsgRefresh);
}

// Hangs both buttons from the lower right corner, so it must run again after each change of size.
// The null tests let it run before the buttons exist.
void UIExpandedBarterItemPurchaseWnd::PlaceButtons() {
    if (m_buyButton != nullptr) m_buyButton->Move(m_width - kExPurchaseBuyInset, m_height - kExPurchaseButtonY);
    if (m_cancelButton != nullptr)
        m_cancelButton->Move(m_width - kExPurchaseCancelInset, m_height - kExPurchaseButtonY);
}

// The width the grip proposes is ignored and the height moves in whole-row steps. The rectangle is
// recorded last, once the final size is set.
void UIExpandedBarterItemPurchaseWnd::ResizeFromGrip(int32_t direction, int32_t /*width*/, int32_t height) {
    if (direction != UIResizer::kBottom) return;
    ApplySize(m_width, SnapHeight(height));
    PlaceButtons();
    g_windowMgr.RecordWindowRect(this);
}

// ---- Messages ----

intptr_t UIExpandedBarterItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                                  intptr_t a3, intptr_t a4) {
    intptr_t result = 0;
    // The list's own messages go first. The handler reports through its return value whether it
    // took the message, since a result of 0 is also a valid answer.
    if (HandleListMsg(message, a1, result)) return result;
    switch (message) {
        case kMsgClick:
            OnClick(static_cast<int32_t>(a1));
            return 0;
        case kMsgResize:
            ResizeFromGrip(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgTakeIn:
            AddDraggedOffer();
            return 0;
        default:
            return UIExpandedBarterListWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIExpandedBarterItemPurchaseWnd::OnClick(int32_t id) {
    if (id != kBuyButtonId && id != kCancelButtonId) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    if (id == kBuyButtonId) {
        // A failed check has already sent the cancel click through RefusePurchase, so the deal is
        // over and nothing is left to do here.
        if (!CheckPurchase()) return;
        mode->SendMsg(kExPurchaseModeSend);
    }
    // Both buttons end here. A purchase is sent first, while the manager still holds the lines;
    // clearing comes last.
    mode->SendMsg(kExPurchaseModeEndDeal);
    if (CExpandedBarterMarketItemMgr* manager = expandedbarter::Manager()) manager->Clear();
}

// ---- Drops and the mouse ----

void UIExpandedBarterItemPurchaseWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag == nullptr) return;
    // Only offers dragged from the market are taken; a drag from elsewhere ends without effect.
    if (drag->Source() != kDragOffer) {
        shopwnd::EndDrag();
        return;
    }
    // Value 6 of the drag is the item type. A type limited to one per list needs no count
    // question.
    if (ExPurchaseOnePerList(drag->values[6])) {
        SendMsg(this, kMsgTakeIn);
    } else {
        shopwnd::AskCount(this, kExPurchasePurposeAdd);
    }
}

void UIExpandedBarterItemPurchaseWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press above the list belongs to the frame. SelectAt then finds no row at that height,
    // clears the selection and returns -1, so no drag begins.
    if (y < kListTop) UIFrameWnd::OnLBtnDown(x, y);
    const int32_t position = SelectAt(x, y);
    if (position < 0) return;
    const ExpandedBarterItemEntry& line = m_entries[static_cast<size_t>(position)];
    if (UIGameModeLink* mode = GetGameModeLink()) mode->BeginExpandedBarterItemDrag(kDragLine, line, line.count, -1);
}

void UIExpandedBarterItemPurchaseWnd::AddDraggedOffer() {
    UIGameModeLink* mode = GetGameModeLink();
    CExpandedBarterMarketItemMgr* manager = expandedbarter::Manager();
    if (mode == nullptr || manager == nullptr) return;
    const DragRecord& drag = mode->GetDragItemInfo();
    const int32_t amount = drag.Count();
    ExpandedBarterItemEntry offer;
    // The drag just points to the offer; its price and materials are read from the market's entry,
    // which may no longer exist.
    if (!manager->GetMarketEntry(drag.shopIndex, offer)) {
        expandedbarter::ChatLine(MsgStr(kExPurchaseMsgNoOffer));
        shopwnd::EndDrag();
        return;
    }
    // The market's count gives way to the dragged amount, so the tests and the move below deal
    // with that many pieces.
    offer.count = amount;
    const CClientState& state = GetClientState();
    // A material the character is wearing at the required refine or above must also exist unworn
    // in the inventory, or the offer is refused.
    for (const BarterMaterial& material : offer.materials) {
        if (state.IsItemIdEquippedAtLeast(material.itemId, material.refine) &&
            !ExPurchaseHasSpare(state, material)) {
            shopwnd::EndDrag();
            expandedbarter::Notice(MsgStr(kExPurchaseMsgWornMaterial));
            return;
        }
    }
    // Copied out of the drag because the notice below is chosen after the drag has ended.
    const int32_t type = drag.values[6];
    if (ExPurchaseOnePerList(type) && manager->HasPurchaseItem(drag.IdText())) {
        shopwnd::EndDrag();
        expandedbarter::Notice(
            MsgStr(CClientState::IsEquipItemType(type) ? kExPurchaseMsgOneEquipment : kExPurchaseMsgOneType18));
        return;
    }
    // Adds what the list already holds of this offer to the drop, in 64 bits so that a large
    // amount cannot wrap below the limit.
    if (int64_t{manager->GetPurchaseCount(drag.shopIndex)} + amount > kPieceLimit) {
        // The drag goes on: the player may drop a smaller amount.
        expandedbarter::Notice(shopwnd::FormatMsg(kExPurchaseMsgLinePieces, {kPieceLimit}));
        return;
    }
    const int32_t unitWeight = static_cast<int32_t>(manager->GetMarketWeight(drag.shopIndex));
    // A negative weight is handled like an offer that no longer exists.
    if (unitWeight < 0) {
        expandedbarter::ChatLine(MsgStr(kExPurchaseMsgNoOffer));
        shopwnd::EndDrag();
        return;
    }
    // A weightless offer skips the test, which also keeps the division below from dividing by
    // zero.
    if (unitWeight > 0) {
        const float room = static_cast<float>(state.GetStatusValue(CClientState::kStatusMaxWeight) -
                                              state.GetStatusValue(CClientState::kStatusWeight));
        const int64_t free = static_cast<int64_t>(room - manager->GetPurchaseWeight());
        // The quotient is the number of whole pieces that still fit beside the lines already
        // chosen. With 250 free and 100 a piece it is 2, so an amount of 3 is refused.
        if (free / unitWeight < amount) {
            expandedbarter::ChatLine(MsgStr(kExPurchaseMsgTooHeavy));
            shopwnd::EndDrag();
            return;
        }
    }
    // In 64 bits: a 32-bit product of the amount and the price could wrap
    // and let an unaffordable line through.
    const int64_t cost = int64_t{amount} * offer.price;
    // Lines already chosen count too: with 1000 zido and 700 spent, three pieces at 100 just fit
    // and four do not.
    if (manager->GetTotalPrice() + cost > int64_t{state.m_money}) {
        expandedbarter::ChatLine(MsgStr(kExPurchaseMsgNoZido));
        shopwnd::EndDrag();
        return;
    }
    // The manager changes first, because both refreshes copy their lists from it.
    manager->MoveToPurchase(offer);
    SendMsg(this, kMsgRefresh);
    g_windowMgr.SendMsgIfOpen(kMarketWindowId, kMsgRefresh);
    shopwnd::EndDrag();
}

// ---- The purchase check ----

void UIExpandedBarterItemPurchaseWnd::RefusePurchase(const std::string& text) {
    expandedbarter::Notice(text);
    SendMsg(this, kMsgClick, kCancelButtonId);
}

// Counts the slots in use after the purchase against 100 plus the character's extension. Equipment
// adds a slot per line, other items only when none is held yet. With 98 slots in use and no
// extension, one equipment line and one new stack still fit. The manager must exist, which
// CheckPurchase has tested.
bool UIExpandedBarterItemPurchaseWnd::HasInventoryRoom() const {
    const CClientState& state = GetClientState();
    int64_t occupied =
        int64_t{state.GetItemCount()} + state.CountDistinctEquipItems() + state.CountDistinctCostumeItems();
    for (const ExpandedBarterItemEntry& line : expandedbarter::Manager()->GetItemList()) {
        if (ExPurchaseOnePerList(line.type)) {
            ++occupied;
        } else if (state.GetItemById(std::atoi(line.itemIdText.c_str()), false).m_idText.empty()) {
            ++occupied;
        }
    }
    return occupied <= kExPurchaseBaseSlots + int64_t{state.m_inventoryExtension};
}

// Sums by item id, because different offers may sell the same item while a drop tests each offer
// by itself. Holding 10 and buying lines of 5 and 7 compares 22 with the limit. It needs the
// manager as well.
bool UIExpandedBarterItemPurchaseWnd::StaysUnderPieceLimit() const {
    std::map<std::string, int64_t> totals;
    for (const ExpandedBarterItemEntry& line : expandedbarter::Manager()->GetItemList())
        totals[line.itemIdText] += line.count;
    const CClientState& state = GetClientState();
    for (const auto& [idText, total] : totals) {
        const int32_t held = state.GetItemById(std::atoi(idText.c_str()), false).m_count;
        if (int64_t{held} + total > kPieceLimit) return false;
    }
    return true;
}

// The first failed test gives its notice and cancels the barter, so later ones do not run. Without
// a manager it just returns false, with no notice and no cancel.
bool UIExpandedBarterItemPurchaseWnd::CheckPurchase() {
    CExpandedBarterMarketItemMgr* manager = expandedbarter::Manager();
    if (manager == nullptr) return false;
    if (!HasInventoryRoom()) {
        RefusePurchase(MsgStr(kExPurchaseMsgNoRoom));
        return false;
    }
    // Covers the materials of the whole list; a drop looked just at whether a worn material has a
    // spare.
    if (!manager->CanAffordMaterials()) {
        RefusePurchase(MsgStr(kExPurchaseMsgNoMaterials));
        return false;
    }
    if (!StaysUnderPieceLimit()) {
        RefusePurchase(shopwnd::FormatMsg(kExPurchaseMsgItemPieces, {kPieceLimit}));
        return false;
    }
    return true;
}
