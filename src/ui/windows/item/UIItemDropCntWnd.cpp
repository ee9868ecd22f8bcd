/*
 * Asks how many pieces of a dragged stack to move and passes the move on. The state it shares with
 * other windows is the game mode's drag record: the edit and the name are filled from it, and the
 * chosen count is written back into it before the target window is told to take the item. An OK
 * click runs from SendMsg through OnOk to ApplyPurpose, where m_purpose picks the target window
 * and the source of the limit. The purpose has to be sent after the window has been created,
 * because creation sets it to 0, the drop on the ground.
 */
#include "ui/windows/item/UIItemDropCntWnd.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/CBarterMarketItemMgr.h"
#include "data/CExpandedBarterMarketItemMgr.h"
#include "data/ItemRecord.h"
#include "ui/UIGameModeLink.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr const char* kCountOkNormal = "유저인터페이스\\btn_ok.bmp";
constexpr const char* kCountOkHover = "유저인터페이스\\btn_ok_a.bmp";
constexpr const char* kCountOkPressed = "유저인터페이스\\btn_ok_b.bmp";
// Six digits allow at most 999999, so the purposes' limits of 100 and 30000 can still be exceeded
// and are checked after OK.
constexpr int32_t kCountMaxDigits = 6;
constexpr int32_t kCountMsgOverLimit = 1704;
constexpr int32_t kCountMsgBarterOverLimit = 807;
constexpr uint32_t kCountChatRed = 0x0000FF;
// The replay event of an OK: its second value marks it as this window's.
constexpr int32_t kCountReplayMark = 100;
constexpr int32_t kCountChatMsgFocusInput = 54;
constexpr int32_t kCountModeEndDrag = 18;
constexpr int32_t kCountModeDropOnGround = 21;

// Drag source kinds the purposes look at.
constexpr int32_t kCountDragInventory = 1;
constexpr int32_t kCountDragStorage = 6;
constexpr int32_t kCountDragCart = 9;
constexpr int32_t kCountDragShopMake = 10;
constexpr int32_t kCountDragMirror = 11;
constexpr int32_t kCountDragMerchantPurchase = 13;
constexpr int32_t kCountDragMail = 15;
constexpr int32_t kCountDragBuyerPurchase = 21;
constexpr int32_t kCountDragBuyerMirror = 22;

// Target windows.
constexpr int32_t kCountVendingSetUpWnd = 41;
constexpr int32_t kCountInGameCashShopWnd = 184;
constexpr int32_t kCountCashShopWnd = 318;

// The cash shop whose drop waits for the count: the in-game shop while it
// is open, else the cash shop window.
int32_t CountCashShopTarget() {
    return g_windowMgr.IsWindowOpen(kCountInGameCashShopWnd) ? kCountInGameCashShopWnd : kCountCashShopWnd;
}


// When formatting fails the raw message text is returned, so the player still gets a message, only
// without the limit filled in.
std::string FormatCountText(int32_t id, int32_t limit) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), {limit}).IsOk()) text = MsgStr(id);
    return text;
}

void ShowCountRefusal(const std::string& text) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), kCountChatRed);
}

}  // namespace

UIItemDropCntWnd::UIItemDropCntWnd() = default;

UIItemDropCntWnd::~UIItemDropCntWnd() = default;

// Points at the game mode's own record, not at a copy, so a write through it is seen by the window
// that takes the item. Null when there is no game mode, which callers have to check.
DragRecord* UIItemDropCntWnd::Drag() const {
    UIGameModeLink* mode = GetGameModeLink();
    return mode != nullptr ? &mode->GetDragItemInfo() : nullptr;
}

// Reads digits from the start and stops at the first other character: "12a3" gives 1, then 12, and
// ends there. A leading sign or space gives 0.
int32_t UIItemDropCntWnd::ReadCount(const char* text) {
    if (text == nullptr) return 0;
    int64_t value = 0;
    // isdigit is undefined for negative values, so the cast is needed for text with bytes above
    // 127.
    for (const char* p = text; std::isdigit(static_cast<unsigned char>(*p)) != 0; ++p) {
        // The sum is made in 64 bits and capped on each digit, so a long number sticks at
        // INT32_MAX instead of wrapping round to a negative count.
        value = std::min<int64_t>(value * 10 + (*p - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(value);
}

// ---- Creation and showing ----

void UIItemDropCntWnd::OnCreate(int32_t w, int32_t h) {
    m_countEdit = new UIEditCtrl();
    m_countEdit->Create(80, 16);
    m_countEdit->Move(15, 22);
    m_countEdit->m_maxLength = kCountMaxDigits;
    m_countEdit->SetBackColor(232, 232, 232);
    AddChild(m_countEdit);

    m_nameText = new UIStaticText();
    m_nameText->Create(w - 30, 15);
    m_nameText->Move(15, 6);
    AddChild(m_nameText);

    auto* ok = new UIBitmapButton();
    ok->SetBitmapName(kCountOkNormal, UIButton::kStateNormal);
    ok->SetBitmapName(kCountOkHover, UIButton::kStateHover);
    ok->SetBitmapName(kCountOkPressed, UIButton::kStatePressed);
    // The button takes its size from the largest bitmap, so the three bitmaps must be set before
    // this call.
    ok->Create(ok->m_maxBitmapWidth, ok->m_maxBitmapHeight);
    ok->Move(w - 55, h - 32);
    ok->m_id = kOkId;
    AddChild(ok);

    // Must come after both children are made, since FillFromDrag uses the edit and the name text
    // without checking them.
    FillFromDrag();
    m_defPushId = kOkId;
    // Until a purpose message arrives, OK means dropping the item on the ground.
    m_purpose = 0;
}

// The edit shows the dragged count, all of it selected, and the name the
// dragged item's id text and identified flag make.
void UIItemDropCntWnd::FillFromDrag() {
    const DragRecord* drag = Drag();
    // Without a game mode the edit shows 0.
    const int32_t count = drag != nullptr ? drag->Count() : 0;
    m_countEdit->SetText(std::to_string(count).c_str());
    g_windowMgr.SetFocusEdit(m_countEdit);
    m_countEdit->SelectAll();

    std::string name;
    if (UIGameModeLink* mode = GetGameModeLink()) {
        const std::string idText = mode->GetDragItemIdText();
        if (!idText.empty()) {
            // A temporary record with just the id text and the identified flag is enough to ask
            // for the display name; the inventory is not consulted.
            ITEM_RECORD item;
            item.m_idText = idText;
            item.m_identified = mode->GetDragItemInfo().extraFlag;
            name = item.GetDisplayName();
        }
    }
    // Also runs with an empty name, which wipes the name left from the previous drag.
    m_nameText->SetText(name.c_str(), 0);
}

void UIItemDropCntWnd::SetShow(int32_t shown) {
    UIFrameWnd::SetShow(shown);
    // Showing or hiding before OnCreate has made the edit stops here, after the base class has
    // done its part.
    if (m_countEdit == nullptr) return;
    if (shown == 0) {
        // The focus goes to the chat input only if this edit holds it. If the player has already
        // moved on to another field, hiding the window leaves the focus there.
        if (m_countEdit->HasFocus()) {
            if (UIWindow* chat = g_windowMgr.GetWindow(UIWindowMgr::kChatWnd)) {
                chat->SendMsg(this, kCountChatMsgFocusInput);
            }
        }
        g_windowMgr.RemoveWindowRect(this);
        return;
    }
    // OK hides the window and does not delete it, so the children still hold the last drag's
    // values and are refilled on each show. The purpose is not reset here and keeps its last value
    // until a new message sets it.
    FillFromDrag();
    Invalidate();
    g_windowMgr.RecordWindowRect(this);
}

void UIItemDropCntWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

// ---- Messages ----

intptr_t UIItemDropCntWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    switch (message) {
        case kMsgSetPurpose:
            m_purpose = static_cast<int32_t>(a1);
            // For this purpose a2 carries the number to show, which replaces the count taken from
            // the drag record. Other purposes ignore a2.
            if (m_purpose == kPurposeCashShopCount && m_countEdit != nullptr) {
                m_countEdit->SetText(std::to_string(static_cast<int32_t>(a2)).c_str());
            }
            return 0;
        case kMsgSetName:
            // a1 is a pointer to a C string; 0 leaves the shown name as it is.
            if (a1 != 0 && m_nameText != nullptr) {
                m_nameText->SetText(reinterpret_cast<const char*>(a1), 0);
                Invalidate();
            }
            return 0;
        case kWndMsgCommand:
            if (a1 == kOkId) {
                const char* text = m_countEdit != nullptr ? m_countEdit->GetText() : nullptr;
                // With an empty edit OK does nothing: the window stays open and the drag goes on.
                // Text without a leading digit does get through and counts as 0.
                if (text != nullptr && text[0] != '\0') OnOk();
                return 0;
            }
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// The event is recorded with the number as entered, before a limit changes it.
void UIItemDropCntWnd::OnOk() {
    const int32_t value = ReadCount(m_countEdit->GetText());
    RecordReplayEvent(kOkId, kCountReplayMark, value, m_purpose);
    ApplyPurpose(m_purpose, value);
    // The drag may end only after ApplyPurpose, because the purposes and the target windows work
    // on the drag record. It ends here even when the purpose refused the number.
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(kCountModeEndDrag);
    g_windowMgr.SetShowWindow(kWindowId, false);
}

void UIItemDropCntWnd::SetDragCount(int32_t count) {
    // The count lives in the third value of the drag record; the take-in message does not carry
    // it, so this write has to come before SendTakeIn.
    if (DragRecord* drag = Drag()) drag->values[2] = count;
}

void UIItemDropCntWnd::SendTakeIn(int32_t windowId, intptr_t argument) {
    // If the target window does not exist, nothing is sent and the move lapses.
    if (UIWindow* target = g_windowMgr.GetWindow(windowId))
        target->SendMsg(this, kMsgTakeDraggedItem, argument);
}

// With 5 available, an entry of 9 moves 5. An entry of 0 moves 1 when atLeastOne is set, as max(0,
// 1) = 1 and min(5, 1) = 1, and moves nothing otherwise.
void UIItemDropCntWnd::MoveLimited(int32_t windowId, int32_t available, int32_t value, bool atLeastOne,
                                   intptr_t argument) {
    // An empty source ends the move even with atLeastOne, so a missing item never turns into a
    // count of 1.
    if (available <= 0) return;
    if (!atLeastOne && value < 1) return;
    SetDragCount(std::min(available, atLeastOne ? std::max(value, 1) : value));
    SendTakeIn(windowId, argument);
}

// Each purpose names its target window, what the source holds of the
// dragged item and the limits of the count (see the class comment).
void UIItemDropCntWnd::ApplyPurpose(int32_t purpose, int32_t value) {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    DragRecord& drag = mode->GetDragItemInfo();
    const CClientState& state = GetClientState();
    const int32_t index = drag.ItemIndex();
    const int32_t source = drag.Source();
    // The lookup is made only for an index the inventory has. Otherwise the amount is 0, and
    // MoveLimited then does nothing.
    const int32_t inventoryAmount = state.HasItemIndex(index) ? state.GetItemByIndex(index).m_count : 0;
    switch (purpose) {
        case 0:
            // A number out of range is not clamped here: from a stack of 10, an entry of 11 drops
            // nothing.
            if (value >= 1 && value <= drag.Count()) mode->SendMsg(kCountModeDropOnGround, value);
            return;
        case 1:
        case 21:
            if (value < 1) return;
            // This limit warns but does not stop the move: an entry of 40000 prints the chat line
            // and goes on with 30000.
            if (value >= kPurchaseLimit)
                ShowCountRefusal(FormatCountText(kCountMsgOverLimit, kPurchaseLimit));
            SetDragCount(std::min(value, kPurchaseLimit));
            // Window 255 also gets the entered number as the message argument, while window 23
            // gets 0.
            SendTakeIn(purpose == 1 ? 23 : 255, purpose == 1 ? 0 : value);
            return;
        case 2:
            MoveLimited(24, state.GetShopItemCountByIndex(index), value, false, 0);
            return;
        case 16:
            MoveLimited(161, state.GetShopItemCountByIndex(index), value, false, 0);
            return;
        case 3:
            MoveLimited(22, state.GetPurchaseItemAmount(drag.IdText()), value, false, 0);
            return;
        case 4:
            // Window 22 is the target of purpose 3 as well; the argument, 1 here and 0 there,
            // tells the two apart. Purpose 15 uses 1 in the same way for window 160.
            MoveLimited(22, state.GetSellItemCountByIndex(index), value, false, 1);
            return;
        case 15:
            MoveLimited(160, state.GetSellItemCountByIndex(index), value, false, 1);
            return;
        case 5:
            MoveLimited(31, inventoryAmount, value, false, 0);
            return;
        case 6:
            // The drag source decides which store's stock limits the count, since the same index
            // can mean different items in the storage and in the cart.
            if (source == kCountDragStorage) {
                MoveLimited(8, state.GetStoreItemCountByIndex(index), value, false, 0);
            } else if (source == kCountDragCart) {
                // While window 41 is open nothing is taken out of the cart, whatever number was
                // entered.
                if (g_windowMgr.IsWindowOpen(kCountVendingSetUpWnd)) return;
                MoveLimited(8, state.GetMerchantItemCountByIndex(index), value, false, 0);
            } else if (source == kCountDragMail) {
                // For a mail item the limit is the count the drag itself carries, not one looked
                // up by index.
                MoveLimited(8, drag.Count(), value, false, 0);
            } else if (value >= 1) {
                SendTakeIn(8, 0);
            }
            return;
        case 7:
            // From here to purpose 11, an entry of 0 still moves one piece, and a drag from a
            // source not named in the case moves nothing.
            if (source == kCountDragCart)
                MoveLimited(33, state.GetMerchantItemCountByIndex(index), value, true, 0);
            if (source == kCountDragInventory) MoveLimited(33, inventoryAmount, value, true, 0);
            return;
        case 8:
            if (source == kCountDragInventory) MoveLimited(40, inventoryAmount, value, true, 0);
            if (source == kCountDragStorage)
                MoveLimited(40, state.GetStoreItemCountByIndex(index), value, true, 0);
            return;
        case 9:
            if (source == kCountDragMirror && g_windowMgr.IsWindowOpen(kCountVendingSetUpWnd)) {
                MoveLimited(kCountVendingSetUpWnd, state.GetMerchantMirrorItemCountByIndex(index), value,
                            true, 0);
            }
            return;
        case 10:
            if (source == kCountDragShopMake)
                MoveLimited(42, state.GetShopMakeItemCountByIndex(index), value, true, 0);
            return;
        case 11:
            if (source == kCountDragMerchantPurchase) {
                // This stock is looked up by the item's id text, whereas purpose 18 looks it up by
                // index.
                MoveLimited(43, state.GetMerchantPurchaseItemCountById(drag.IdText()), value, true, 0);
            }
            return;
        case 12:
            SetDragCount(value);
            SendTakeIn(44, 0);
            return;
        case 13:
            MoveLimited(264, inventoryAmount, value, false, 0);
            return;
        case 17:
            if (source == kCountDragBuyerMirror) {
                MoveLimited(178, state.GetMerchantMirrorItemCountByIndex(index), value, true, 0);
            }
            return;
        case 18:
            if (source == kCountDragBuyerPurchase) {
                MoveLimited(179, state.GetMerchantPurchaseItemCountByIndex(index), value, true, 0);
            }
            return;
        case 19:
            if (value < 1) return;
            // The cash shop refuses instead of clamping: 99 goes through, while 100 opens the
            // message box and moves nothing.
            if (value >= kCashShopLimit) {
                g_windowMgr.ModalMsgBox(FormatCountText(kCountMsgOverLimit, kCashShopLimit).c_str(), 0);
                return;
            }
            SetDragCount(value);
            SendTakeIn(CountCashShopTarget(), 0);
            return;
        case kPurposeCashShopCount:
            if (value < 1 && drag.Count() <= 0) return;
            // A dragged count of 5 and an entry of 9 give 5. If the drag carries no count, the
            // record is left alone and the take-in message still goes out.
            if (drag.Count() > 0) SetDragCount(std::min(drag.Count(), value));
            SendTakeIn(CountCashShopTarget(), 0);
            return;
        case 22:
            MoveLimited(254, state.GetPurchaseItemAmount(drag.IdText()), value, false, 0);
            return;
        case 23:
            if (const CBarterMarketItemMgr* barter = CBarterMarketItemMgr::GetInstance()) {
                // The target window may have been closed while the player was typing; then the
                // move is dropped.
                if (!g_windowMgr.IsWindowOpen(334)) return;
                MoveLimited(334, barter->GetPurchaseCount(static_cast<uint32_t>(drag.shopIndex)), value,
                            false, 0);
            }
            return;
        case 25:
            // Works like purpose 23, with the expanded barter's manager and window 341.
            if (const CExpandedBarterMarketItemMgr* barter = CExpandedBarterMarketItemMgr::GetInstance()) {
                if (!g_windowMgr.IsWindowOpen(341)) return;
                MoveLimited(341, barter->GetPurchaseCount(drag.shopIndex), value, false, 0);
            }
            return;
        case 24:
        case 26: {
            // A number above 30000 is refused with a chat line, and exactly 30000 is still
            // accepted.
            if (value > kPurchaseLimit) {
                ShowCountRefusal(MsgStr(kCountMsgBarterOverLimit));
                return;
            }
            const int32_t windowId = purpose == 24 ? 335 : 342;
            int32_t stock = 0;
            if (purpose == 24) {
                if (const CBarterMarketItemMgr* barter = CBarterMarketItemMgr::GetInstance()) {
                    stock = barter->GetMarketCount(static_cast<uint32_t>(drag.shopIndex));
                }
            } else if (const CExpandedBarterMarketItemMgr* barter =
                           CExpandedBarterMarketItemMgr::GetInstance()) {
                stock = barter->GetMarketCount(drag.shopIndex);
            }
            // A stock of -1 sets no cap of its own: it becomes 30000, which the check above has
            // already enforced, so an entry of 500 stays 500.
            if (stock == -1) stock = kPurchaseLimit;
            // With a stock of 20 and an entry of 50, the record gets 20 while the message argument
            // carries 50. A stock of 0, which is also the value without a manager, leaves the
            // record's count unchanged.
            if (stock != 0) SetDragCount(std::min(value, stock));
            SendTakeIn(windowId, value);
            return;
        }
        default:
            return;
    }
}
