/*
 * Gathers the barter offers the player has chosen and buys them together. The chosen lines live in
 * the barter manager, not in the window: drawing, hovering and dragging read that list, and the
 * refresh message rebuilds the shown rows from it, so a change to the list needs a refresh after
 * it. A drop either sends the take-in message, which ends in AddDraggedOffer, or asks for a count
 * first. The buy button checks the whole list before it sends the purchase, and both a purchase
 * and a cancel end the deal and clear the manager.
 */
#include "ui/windows/item/UIBarterItemPurchaseWnd.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CBarterMarketItemMgr.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIResizer.h"
#include "ui/windows/item/BarterWndCommon.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kBarterBuyButtonId = 169;
constexpr int32_t kBarterCancelButtonId = 170;
// Not an equip type, but treated like one for slots: each purchase line of this type takes its own
// slot, and a second line of the same item is refused.
constexpr int32_t kBarterBuyStackType = 18;
// The slots before the player's inventory extension is added.
constexpr int32_t kBarterBuyBaseSlots = 100;
constexpr uint32_t kBarterBuyBalloonColour = 0xFFFFFFFF;

// Chat lines of refused additions and purchases.
constexpr int32_t kBarterBuyMsgMaterialWorn = 3665;
constexpr int32_t kBarterBuyMsgOnePieceOnly = 119;
constexpr int32_t kBarterBuyMsgOneStackOnly = 3569;
constexpr int32_t kBarterBuyMsgPieceLimit = 1704;
constexpr int32_t kBarterBuyMsgTooHeavy = 56;
constexpr int32_t kBarterBuyMsgNoRoom = 3568;
constexpr int32_t kBarterBuyMsgNotEnoughMaterial = 3556;
constexpr int32_t kBarterBuyMsgInventoryLimit = 3567;

// Decides two things that have to agree: whether a drop skips the count window, and whether a line
// takes a new slot even if the item is already held.
bool BarterBuyTakesOneSlotEach(int32_t type) {
    return CClientState::IsEquipItemType(type) || type == kBarterBuyStackType;
}

// The weight the player can still carry beyond the purchase list, as the
// whole number the single-precision difference truncates to.
int64_t BarterBuyFreeWeight(const CBarterMarketItemMgr& barter) {
    const CClientState& state = GetClientState();
    // Widened to 64 bits before the subtraction, so extreme status values cannot overflow.
    const int64_t carriable = int64_t{state.GetStatusValue(CClientState::kStatusMaxWeight)} -
                              state.GetStatusValue(CClientState::kStatusWeight);
    const float free = static_cast<float>(carriable) - barter.GetPurchaseWeight();
    // Far outside any real weight; keeps the conversion defined.
    constexpr float kBarterBuyWeightBound = 1.0e15f;
    // The result is negative when the list already weighs more than the player can carry.
    // AddDraggedOffer then gets a quotient of 0 or less, which is below any valid amount, so the
    // offer is refused.
    return static_cast<int64_t>(std::clamp(free, -kBarterBuyWeightBound, kBarterBuyWeightBound));
}

UIPurchaseButton* MakeBarterBuyButton() {
    auto* button = new UIPurchaseButton();
    button->SetBitmapName("유저인터페이스\\btn_buy.bmp", UIButton::kStateNormal);
    button->SetBitmapName("유저인터페이스\\btn_buy_a.bmp", UIButton::kStateHover);
    button->SetBitmapName("유저인터페이스\\btn_buy_b.bmp", UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = kBarterBuyButtonId;
    return button;
}

}  // namespace

// ---- The buy button ----

std::string UIPurchaseButton::MaterialTotalsText(int32_t& lines) {
    std::string text;
    lines = 0;
    const CBarterMarketItemMgr* barter = CBarterMarketItemMgr::GetInstance();
    if (barter == nullptr) return text;
    const std::map<uint32_t, int64_t>& totals = barter->GetMaterialTotals();
    int32_t line = 1;
    // Lines count from 1. On reaching kBalloonLines the loop writes "..." in place of a cost and
    // stops, so the text never has more lines than that. `lines` ends as the number written, or 0
    // when there are no totals.
    for (auto total = totals.begin(); total != totals.end(); ++total, ++line) {
        lines = line;
        if (line == kBalloonLines) {
            text += "...";
            break;
        }
        text += barterwnd::MaterialCostText(total->first, total->second);
        // The break stands only between lines; one after the last would add an empty line that
        // `lines` does not count.
        if (std::next(total) != totals.end()) text += "\n";
    }
    return text;
}

void UIPurchaseButton::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    int32_t lines = 0;
    const std::string text = MaterialTotalsText(lines);
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    // The balloon is lifted by 16 pixels per line and 4 more, so that it sits above the button: 3
    // lines start 52 pixels over its top edge.
    mode->ShowBalloonText(text.c_str(), screenX, screenY - 16 * lines - 4, kBarterBuyBalloonColour, 0);
}

// ---- The purchase window ----

UIBarterItemPurchaseWnd::UIBarterItemPurchaseWnd() = default;

UIBarterItemPurchaseWnd::~UIBarterItemPurchaseWnd() = default;

void UIBarterItemPurchaseWnd::OnCreate(int32_t w, int32_t h) {
    shopwnd::MakeShopGrip(*this, w, h, UIResizer::kBottom);
    shopwnd::MakeShopScrollBar(*this, w, h - barterwnd::kPurchaseBelowList);
    m_controls[0] = MakeBarterBuyButton();
    m_controls[1] = shopwnd::MakeShopButton("btn_cancel", kBarterCancelButtonId);
    AddChild(m_controls[0]);
    AddChild(m_controls[1]);
    PlaceButtons();
    m_columns = 1;
    // Only whole rows count: a height of 166 gives (166 - 38) / 32 = 4, and so does 190.
    m_visibleRows = (h - barterwnd::kPurchaseBelowList) / kCellSize;
    SendMsg(this, barterwnd::kMsgRefresh);
}

void UIBarterItemPurchaseWnd::PlaceButtons() {
    // Both places are measured from the right and bottom edges, so this has to run again after
    // each resize. The null checks allow a call before the buttons exist.
    if (m_controls[0] != nullptr) m_controls[0]->Move(m_width - 106, m_height - 24);
    if (m_controls[1] != nullptr) m_controls[1]->Move(m_width - 61, m_height - 24);
}

void UIBarterItemPurchaseWnd::ResizeHeight(int32_t direction, int32_t width, int32_t height) {
    // Only the bottom grip resizes this window; other directions, such as the corner sent by the
    // placement restore, change nothing.
    if (direction != UIResizer::kBottom) return;
    shopwnd::ResizeShopList(*this, width, height, barterwnd::kPurchaseBelowList, nullptr);
    PlaceButtons();
}

void UIBarterItemPurchaseWnd::RefreshLines() {
    // Rebuilds all rows from the manager's list, so no row can keep an entry that has left it.
    ShowRows(barterwnd::RowsOf(barterwnd::ListOf(true)));
}

// ---- Adding an offer ----

void UIBarterItemPurchaseWnd::AddDraggedOffer() {
    // The checks below run from the offer's existence to its weight, and the lists change only
    // after the last has passed. Once the mode is found, every way out ends the drag; a new check
    // has to do so too.
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    CBarterMarketItemMgr* barter = CBarterMarketItemMgr::GetInstance();
    const DragRecord drag = mode->GetDragItemInfo();
    const uint32_t shopIndex = static_cast<uint32_t>(drag.shopIndex);
    BarterItemEntry offer;
    // The offer is read afresh from the market by its shop index, since the market may have
    // changed after the drag began. An entry that is gone refuses the drop.
    if (barter == nullptr || !barter->GetMarketEntry(shopIndex, offer)) {
        barterwnd::ChatLine(MsgStr(barterwnd::kMsgOfferGone), false);
        shopwnd::EndDrag();
        return;
    }
    // An amount the market cannot give changes nothing.
    const int32_t amount = drag.Count();
    // The stock limits the amount only for a limited offer: 5 pieces of a stock of 3 are refused,
    // while an unlimited offer takes them.
    if (amount < 1 || (!offer.unlimited && amount > offer.count)) {
        shopwnd::EndDrag();
        return;
    }
    // From here the count means the chosen amount, no longer the market's stock; MoveToPurchase
    // receives it in this form.
    offer.count = amount;
    // The check is about the material to be paid, not the offered item: a material the player is
    // wearing cannot be given away.
    if (GetClientState().IsItemIdEquipped(static_cast<int32_t>(offer.materialId))) {
        barterwnd::ChatLine(MsgStr(kBarterBuyMsgMaterialWorn), true);
        shopwnd::EndDrag();
        return;
    }
    const int32_t type = drag.values[6];
    // Other types pass this block even when already listed, so their amount can grow in several
    // steps up to the piece limit.
    if (barter->HasPurchaseItem(drag.IdText())) {
        if (CClientState::IsEquipItemType(type)) {
            shopwnd::EndDrag();
            barterwnd::ChatLine(MsgStr(kBarterBuyMsgOnePieceOnly), true);
            return;
        }
        if (type == kBarterBuyStackType) {
            shopwnd::EndDrag();
            barterwnd::ChatLine(MsgStr(kBarterBuyMsgOneStackOnly), true);
            return;
        }
    }
    // The drag ends here too, so that no refused item stays on the cursor.
    if (int64_t{barter->SumPurchaseCount(drag.IdText())} + amount > barterwnd::kPieceLimit) {
        // With 29,990 pieces already listed, 10 more make exactly 30,000 and pass, while 11 end
        // here. The sum is 64-bit, so it cannot wrap below the limit.
        barterwnd::ChatLine(shopwnd::FormatMsg(kBarterBuyMsgPieceLimit, {barterwnd::kPieceLimit}), true);
        shopwnd::EndDrag();
        return;
    }
    const int32_t unitWeight = barter->GetMarketWeight(shopIndex);
    // A negative weight means that the market has no weight for this index, and it is answered
    // like a vanished offer.
    if (unitWeight < 0) {
        barterwnd::ChatLine(MsgStr(barterwnd::kMsgOfferGone), false);
        shopwnd::EndDrag();
        return;
    }
    // A free weight of 100 and a unit weight of 30 leave room for 3 pieces, so an amount of 4 is
    // refused. Weightless items skip the test, which would divide by zero.
    if (unitWeight > 0 && BarterBuyFreeWeight(*barter) / unitWeight < amount) {
        barterwnd::ChatLine(MsgStr(kBarterBuyMsgTooHeavy), false);
        shopwnd::EndDrag();
        return;
    }
    barter->MoveToPurchase(offer);
    // The offer has moved between two lists, so both windows have to reread theirs; the market
    // window is told only if it is open.
    SendMsg(this, barterwnd::kMsgRefresh);
    g_windowMgr.SendMsgIfOpen(barterwnd::kMarketWnd, barterwnd::kMsgRefresh);
    shopwnd::EndDrag();
}

// ---- Buying ----

int32_t UIBarterItemPurchaseWnd::InventoryAmount(int64_t itemId) {
    const CClientState& state = GetClientState();
    // Stops at the first record whose id matches and answers its count. Ids are kept as text, so
    // each is read as a decimal number for the comparison.
    for (int32_t n = 0; n < state.GetItemCount(); ++n) {
        const ITEM_RECORD item = state.GetItemByOrder(n);
        if (std::strtoll(item.m_idText.c_str(), nullptr, 10) == itemId) return item.m_count;
    }
    return 0;
}

bool UIBarterItemPurchaseWnd::FailPurchase(const std::string& text) {
    barterwnd::ChatLine(text, true);
    // A failed purchase takes the same way as the cancel button: the deal ends and the manager's
    // list is cleared. References into the manager's list or totals must not be used after this
    // call, so CheckPurchase returns at once, even from inside its loops. The constant false lets
    // it do so in one statement.
    SendMsg(this, barterwnd::kMsgClick, kBarterCancelButtonId);
    return false;
}

bool UIBarterItemPurchaseWnd::CheckPurchase() {
    const CBarterMarketItemMgr* barter = CBarterMarketItemMgr::GetInstance();
    if (barter == nullptr) return true;
    const std::vector<BarterItemEntry>& lines = barter->GetItemList();

    // One item may stand on several lines, so its pieces are added up by id for the limit check at
    // the end.
    std::map<std::string, int64_t> piecesById;
    for (const BarterItemEntry& line : lines) piecesById[line.itemIdText] += line.count;

    const CClientState& state = GetClientState();
    int64_t occupied =
        int64_t{state.GetItemCount()} + state.CountDistinctEquipItems() + state.CountDistinctCostumeItems();
    for (const BarterItemEntry& line : lines) {
        // An item that shares a slot needs a new one only when none is held: a line of an item
        // already in the inventory adds nothing, an equip line always adds 1. Only the low byte of
        // the type is used.
        const bool newSlot = BarterBuyTakesOneSlotEach(line.type & 0xFF) ||
                             InventoryAmount(std::strtoll(line.itemIdText.c_str(), nullptr, 10)) == 0;
        if (newSlot) ++occupied;
    }
    // The limit itself is allowed: with no extension, 99 occupied slots and one new make 100 and
    // pass, two new make 101 and fail.
    if (occupied > kBarterBuyBaseSlots + int64_t{state.m_inventoryExtension})
        return FailPurchase(MsgStr(kBarterBuyMsgNoRoom));

    // The totals cover the whole list, so two lines paid with the same material are checked
    // together: costs of 6 and 5 need 11 units held.
    for (const auto& [materialId, total] : barter->GetMaterialTotals()) {
        if (InventoryAmount(materialId) < total) return FailPurchase(MsgStr(kBarterBuyMsgNotEnoughMaterial));
    }

    for (const auto& [idText, pieces] : piecesById) {
        const int64_t held = InventoryAmount(std::strtoll(idText.c_str(), nullptr, 10));
        // Held and chosen pieces count together: 29,000 held and 1,000 chosen pass, 1,001 chosen
        // fail.
        if (held + pieces > barterwnd::kPieceLimit)
            return FailPurchase(shopwnd::FormatMsg(kBarterBuyMsgInventoryLimit, {barterwnd::kPieceLimit}));
    }
    return true;
}

void UIBarterItemPurchaseWnd::Buy() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // Nothing is left to undo here, because a failed check has already cancelled the deal.
    if (!CheckPurchase()) return;
    // The purchase message goes out before the deal is ended, and the manager is cleared last, so
    // the chosen lines are still there when both messages are sent.
    mode->SendMsg(kModeMsgBarterPurchase);
    mode->SendMsg(kModeMsgEndNpcDeal);
    if (CBarterMarketItemMgr* barter = CBarterMarketItemMgr::GetInstance()) barter->Clear();
}

void UIBarterItemPurchaseWnd::Cancel() {
    // FailPurchase comes here too, through the click message. The manager is cleared even without
    // a game mode.
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(kModeMsgEndNpcDeal);
    if (CBarterMarketItemMgr* barter = CBarterMarketItemMgr::GetInstance()) barter->Clear();
}

void UIBarterItemPurchaseWnd::OnBarterClick(int32_t id) {
    if (id == kBarterBuyButtonId) {
        Buy();
    } else if (id == kBarterCancelButtonId) {
        Cancel();
    }
}

intptr_t UIBarterItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                          intptr_t a3, intptr_t a4) {
    switch (message) {
        case barterwnd::kMsgClick:
            // A click carries the button id in a1; a resize carries the direction, width and
            // height in a1 to a3.
            OnBarterClick(static_cast<int32_t>(a1));
            return 0;
        case barterwnd::kMsgResize:
            ResizeHeight(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case barterwnd::kMsgRefresh:
            RefreshLines();
            return 0;
        case barterwnd::kMsgPlacement:
            // The placement restore asks for a corner resize, which this
            // window's bottom grip ignores: only the saved position is taken.
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1), UIResizer::kBottomRight);
            return 0;
        case barterwnd::kMsgTakeIn:
            AddDraggedOffer();
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drops and the mouse ----

void UIBarterItemPurchaseWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // While the trade window is open, drops belong to the base class, as does a drop without drag
    // data.
    if (drag == nullptr || g_windowMgr.IsWindowOpen(barterwnd::kTradeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    // Only market offers are taken in. One of this window's own lines dropped back on it merely
    // ends its drag.
    if (drag->Source() != barterwnd::kDragMarketOffer) {
        shopwnd::EndDrag();
        return;
    }
    // Types that take one slot each go in at once, with the count the drag already carries; the
    // others ask for an amount first. The drag is not ended here, because AddDraggedOffer reads it
    // back from the game mode.
    if (BarterBuyTakesOneSlotEach(drag->values[6])) {
        SendMsg(this, barterwnd::kMsgTakeIn);
    } else {
        shopwnd::AskCount(this, barterwnd::kCountPurposeAdd);
    }
}

void UIBarterItemPurchaseWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press on the title also goes to the frame. The row selection still runs afterwards, and
    // EntryAt gives null for a point off the list, so no drag starts from there.
    if (y <= kTitleHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
    SelectRowAt(x, y);
    const BarterItemEntry* entry = barterwnd::EntryAt(*this, barterwnd::ListOf(true), x, y);
    UIGameModeLink* mode = GetGameModeLink();
    // The drag takes the line's whole chosen amount.
    if (entry != nullptr && mode != nullptr)
        mode->BeginBarterItemDrag(barterwnd::kDragPurchaseLine, *entry, entry->count, -1);
}

void UIBarterItemPurchaseWnd::OnRBtnDown(int32_t x, int32_t y) {
    ITEM_RECORD described;
    if (barterwnd::DescriptionAt(*this, barterwnd::ListOf(true), x, y, described))
        shopwnd::ShowItemInfo(this, described, 0);
}

void UIBarterItemPurchaseWnd::OnMouseHover(int32_t x, int32_t y) {
    // The last argument asks for the cost of the whole line: 3 units per item and 5 chosen items
    // show 15.
    barterwnd::ShowCostBalloon(*this, barterwnd::ListOf(true), x, y, true);
}

// ---- Drawing ----

void UIBarterItemPurchaseWnd::OnDraw() {
    // The list length uses the same 38-pixel deduction as the row count in OnCreate; the two have
    // to stay equal for the drawn area to match the visible rows.
    barterwnd::DrawBarterWindow(*this, barterwnd::ListOf(true), true, m_selectedIndex,
                                m_height - barterwnd::kPurchaseBelowList);
}
