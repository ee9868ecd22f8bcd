/*
 * Moves goods dragged from the para shop into the purchase list and sends the buy or cancel
 * request. OnDrop either sends kMsgAdd at once or asks for a count first, and Add then checks the
 * goods and moves them. Both lists live in the client state, which the para shop window also
 * changes, so Add refreshes both windows after a move.
 */
#include "ui/windows/item/UIParaItemPurchaseWnd.h"

#include <algorithm>

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kParaPurchaseUnlimitedStock = -1;

}  // namespace

UIParaItemPurchaseWnd::UIParaItemPurchaseWnd() = default;

UIParaItemPurchaseWnd::~UIParaItemPurchaseWnd() = default;

// The checks run in order: single piece, piece limit, stock, then money and weight. The piece
// limit and the stock shrink the count, while the others refuse the whole lot. Once a game mode is
// found, each way out ends the drag.
void UIParaItemPurchaseWnd::Add(int32_t requested) {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const DragRecord& drag = mode->GetDragItemInfo();
    CClientState& state = GetClientState();
    ITEM_RECORD record = shopwnd::RecordFromDrag(drag);
    // Goods are known either by index or by id text. The stock, weight and list lookups below must
    // all follow this one choice, or they would read another entry's figures.
    const bool byIndex = record.m_hasIndex != 0;

    const int32_t listed = byIndex ? state.GetPurchaseItemAmountByIndex(record.m_index)
                                   : state.GetPurchaseItemAmount(record.m_idText);
    if (IsSinglePieceType(drag.values[6]) && listed > 0) {
        mode->SendMsg(UIGameModeLink::kMsgEndItemDrag);
        shopwnd::ShowNotice(MsgStr(kMsgOnlyOnePiece));
        return;
    }

    // The cost of the pieces as dragged, beside what the list already costs.
    const int64_t cost = PurchaseTotal() + static_cast<int64_t>(drag.values[5]) * drag.Count();
    // Settled here from the count as dragged, before the caps below shrink it, but reported only
    // if something is left to add. Having exactly the cost is enough.
    const bool affordable = static_cast<int64_t>(state.m_money) >= cost;

    int32_t alreadyHere = 0;
    // The limit holds for an item as a whole, so the rows with the same id text are summed even if
    // their indexes differ.
    for (const ITEM_RECORD& item : m_items) {
        if (item.m_idText == record.m_idText) alreadyHere += item.m_count;
    }
    if (static_cast<int64_t>(alreadyHere) + record.m_count > shopwnd::kPieceLimit) {
        // With 29990 pieces here and 20 dragged, 10 remain; with the limit already reached the
        // result is 0 and nothing is added.
        record.m_count = std::max(shopwnd::kPieceLimit - alreadyHere, 0);
        shopwnd::ShowNotice(shopwnd::FormatMsg(kMsgPieceLimit, {shopwnd::kPieceLimit}));
    }

    // The stock caps the pieces asked for, or the pieces dragged when no
    // amount was asked; it never raises them.
    const int32_t stock =
        byIndex ? state.GetShopItemCountByIndex(record.m_index) : state.GetShopItemCountById(record.m_idText);
    const int32_t wanted = requested > 0 ? requested : record.m_count;
    // A stock of -1 means no cap and must be tested first, as it would otherwise count as less
    // than any amount wanted.
    if (stock != kParaPurchaseUnlimitedStock && stock < wanted) {
        // A stock of 3 against 10 dragged pieces leaves 3, and a stock of 0 leaves none.
        record.m_count = std::clamp(stock, 0, record.m_count);
        shopwnd::ShowNotice(MsgStr(kMsgOverStock));
    }

    if (record.m_count > 0) {
        const int16_t unitWeight = byIndex ? state.GetShopItemWeightByIndex(record.m_index)
                                           : state.GetShopItemWeightById(record.m_idText);
        const int32_t listWeight = byIndex ? state.GetPurchaseWeightByIndex() : state.GetPurchaseWeightById();
        // The unit weight is a signed 16-bit value read as unsigned, so a stored -25536 counts as
        // 40000. The weight of the goods already listed is added, because they will have to be
        // carried too.
        const int64_t weight =
            static_cast<int64_t>(record.m_count) * static_cast<uint16_t>(unitWeight) + listWeight;
        const int64_t carried = state.GetStatusValue(CClientState::kStatusWeight);
        const int64_t carriable = state.GetStatusValue(CClientState::kStatusMaxWeight);
        if (!affordable) {
            shopwnd::ShowNotice(MsgStr(kMsgNotEnoughZido));
        } else if (weight + carried > carriable) {
            // Reaching the maximum weight exactly is still allowed.
            shopwnd::ShowNotice(MsgStr(kMsgTooHeavy));
        } else {
            // The same record leaves the shop list and enters the purchase list, so both sides
            // change by the capped count.
            if (byIndex) {
                state.SubtractShopItemByIndex(record);
            } else {
                state.SubtractShopItemById(record);
            }
            state.AddPurchaseItemAuto(record);
            SendMsg(this, shopwnd::kMsgRefresh);
            g_windowMgr.SendMsgIfOpen(kParaShopWnd, shopwnd::kMsgRefresh);
        }
    }
    mode->SendMsg(UIGameModeLink::kMsgEndItemDrag);
}

void UIParaItemPurchaseWnd::OnParaClick(int32_t id) {
    RecordReplayEvent(id, 0, 0, 0);
    UIGameModeLink* mode = GetGameModeLink();
    CClientState& state = GetClientState();
    if (id == kBuyButtonId) {
        // The first record alone decides whether the whole list is bought by index or by id.
        const ITEM_RECORD first = state.GetPurchaseItemByOrder(0);
        if (mode != nullptr) mode->SendMsg(first.m_hasIndex != 0 ? kModeMsgBuyByIndex : kModeMsgBuyById);
        // Cleared only after the request is sent, so the goods are still listed while the mode
        // handles it.
        state.ClearShopItemLists();
    } else if (id == kCancelButtonId) {
        if (mode != nullptr) {
            mode->SendMsg(kModeMsgLeaveShop);
            mode->SendMsg(kModeMsgEndNpcDeal);
        }
        state.ClearShopItemLists();
    }
}

intptr_t UIParaItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    switch (message) {
        case kMsgClick:
            OnParaClick(static_cast<int32_t>(a1));
            return 0;
        case kMsgGripResize:
            // Only the list and the bottom line sit below the rows.
            ResizeFromGrip(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                           kFrameHeight);
            return 0;
        case kMsgSetMode:
            // No points mode: the total restarts at 0 Zido.
            return UIItemPurchaseWnd::SendMsg(sender, kMsgSetMode, 0);
        case kMsgAdd:
            Add(static_cast<int32_t>(a1));
            return 0;
        case kMsgRestore:
            // A negative size becomes 0 before the cast; -1 as a size_t would be a huge length.
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(std::max<intptr_t>(a2, 0)),
                    kParaShopWnd);
            return 0;
        default:
            return UIItemPurchaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drops and the mouse ----

void UIParaItemPurchaseWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (drag == nullptr || g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    if (drag->Source() != shopwnd::kDragShop) {
        shopwnd::EndDrag();
        return;
    }
    // A single-piece type needs no count, so it is added at once with 0, meaning no amount was
    // asked.
    if (IsSinglePieceType(drag->values[6])) {
        SendMsg(this, kMsgAdd, 0);
    } else {
        shopwnd::AskCount(this, kCountPurposeAdd);
    }
}
