/*
 * Runs the window in which goods dragged over from the shop are gathered and bought, either for
 * Zido or for points. Input arrives through SendMsg and the mouse handlers: a drop ends in
 * AddDraggedItem, which checks limits and money before it changes the purchase list in the client
 * state. That list is the source of truth; Refresh copies it into the shown rows and the total
 * line, so a refresh has to follow each change to it. m_pointsMode decides the unit, the balance
 * checked, whether the points field is visible, and whether Buy goes through BuyForPoints or
 * straight to the game mode.
 */
#include "ui/windows/item/UIItemPurchaseWnd.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <climits>
#include <cstdlib>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kPurchaseWndNameWidth = 95;
constexpr int32_t kPurchaseWndFontHeight = 12;
// Below the list of a resized window: the total line and the points line.
constexpr int32_t kPurchaseWndResizedFrame = 58;
// OnDraw paints a 66 by 18 box at x 109 and m_height - 51; the 64 by 16 field sits at x 110 and
// m_height - 50, which leaves a one pixel border on each side. Move the field and the box
// together.
constexpr int32_t kPurchaseWndFieldX = 110;
// Used for both x and y, this puts the field outside the window while Zido mode has no use for it.
constexpr int32_t kPurchaseWndParked = -100;
// Nine digits reach 999,999,999 at most, so a typed number also fits 32 bits.
constexpr int32_t kPurchaseWndFieldMaxLength = 9;
constexpr uint32_t kPurchaseWndFieldBox = 0x8E8E8E;

constexpr int32_t kPurchaseWndMsgTitle = 166;
constexpr int32_t kPurchaseWndMsgNotEnoughZido = 55;
constexpr int32_t kPurchaseWndMsgOnePieceOnly = 119;
constexpr int32_t kPurchaseWndMsgNotEnoughPoints = 1254;
constexpr int32_t kPurchaseWndMsgOverLimit = 1704;
constexpr int32_t kPurchaseWndMsgPointsLabel = 1306;
constexpr int32_t kPurchaseWndMsgPointsWord = 1307;
constexpr int32_t kPurchaseWndMsgSecondBalanceShort = 1329;
constexpr int32_t kPurchaseWndMsgConfirmAll = 3771;
constexpr int32_t kPurchaseWndMsgConfirmSplit = 3772;
constexpr int32_t kPurchaseWndMsgAmountWord = 588;
constexpr const char* kPurchaseWndTooManyEntries = "한 번에 10개 이상 구매 할 수 없습니다.";
constexpr int32_t kPurchaseWndBoxOk = 0;
constexpr int32_t kPurchaseWndBoxYesNo = 2;
// The count question of adding goods.
constexpr int32_t kPurchaseWndPurposeAdd = 1;

int64_t PurchaseWndPointsTotal() {
    const CClientState& state = GetClientState();
    // Widening the first balance makes the addition itself run in 64 bits.
    return static_cast<int64_t>(state.m_pointsA) + state.m_pointsB;
}

// The number a field's text starts with (0 when none); never beyond 64 bits.
int64_t PurchaseWndReadNumber(const char* text) {
    // strtoll may not be given a null pointer, so a missing text counts as 0.
    if (text == nullptr) return 0;
    return std::strtoll(text, nullptr, 10);
}

}  // namespace

UIItemPurchaseWnd::UIItemPurchaseWnd() {
    m_barStyle = 1;
    // The Enter id ends up in OnClick, where it trims the typed points and does not buy.
    m_defPushId = kEnterId;
}

UIItemPurchaseWnd::~UIItemPurchaseWnd() = default;

int64_t UIItemPurchaseWnd::PurchaseTotal() {
    int64_t total = 0;
    const CClientState& state = GetClientState();
    for (int32_t n = 0; n < state.GetPurchaseItemCount(); ++n) {
        const ITEM_RECORD item = state.GetPurchaseItemByOrder(n);
        // The count is widened before the multiplication: 3 pieces at 1,000,000,000 give
        // 3,000,000,000, which 32 bits signed can't hold. An empty list totals 0.
        total += static_cast<int64_t>(item.m_count) * item.m_salePrice;
    }
    return total;
}

bool UIItemPurchaseWnd::IsSinglePieceType(int32_t type) {
    // True for 4, 5, 8, 9 and 11 to 15. Such goods skip the count question in OnDrop and are
    // refused by AddDraggedItem when the list already holds one with the same id text.
    return type >= 4 && type <= 15 && type != 6 && type != 7 && type != 10;
}

// ---- Creation, size and placement ----

void UIItemPurchaseWnd::OnCreate(int32_t w, int32_t h) {
    m_pointsEdit = new UIEditCtrl();
    m_pointsEdit->Create(64, 16);
    m_pointsEdit->m_maxLength = kPurchaseWndFieldMaxLength;
    m_pointsEdit->SetBackColor(232, 232, 232);
    m_pointsEdit->SetText("0");
    // The window starts with m_pointsMode 0, so the field is parked until SetMode brings it in.
    m_pointsEdit->Move(kPurchaseWndParked, kPurchaseWndParked);
    AddChild(m_pointsEdit);
    g_windowMgr.SetFocusEdit(m_pointsEdit);

    m_totalText = CreateDealListControls(w, h, 160, MsgStr(kPurchaseWndMsgTitle), "btn_buy");
    // The refresh comes last because Refresh writes the total only when m_totalText is already
    // set.
    SendMsg(this, shopwnd::kMsgRefresh);
}

// Depends on both m_pointsMode and m_height, so it has to run after a change of either; SetMode
// and ResizeFromGrip call it for that reason.
void UIItemPurchaseWnd::PlacePointsField() {
    if (m_pointsEdit == nullptr) return;
    if (m_pointsMode != 0) {
        m_pointsEdit->Move(kPurchaseWndFieldX, m_height - 50);
    } else {
        m_pointsEdit->Move(kPurchaseWndParked, kPurchaseWndParked);
    }
}

void UIItemPurchaseWnd::ResizeFromGrip(int32_t direction, int32_t width, int32_t height, int32_t belowList) {
    if (direction != UIResizer::kBottom) return;
    // The fit comes first, since the total line and the points field below are placed from the new
    // m_height. The window rectangle is recorded last, once the size is final.
    shopwnd::FitListToSize(*this, width, height, belowList);
    if (m_totalText != nullptr) m_totalText->Move(12, m_height - 20);
    PlacePointsField();
    PlaceDealButtons();
    g_windowMgr.RecordWindowRect(this);
}

// ---- Modes and the list ----

std::string UIItemPurchaseWnd::TotalText(const std::string& amount) const {
    if (m_pointsMode == 0) return "Total : " + amount + " Zido";
    const CClientState& state = GetClientState();
    const char* unit = "캐시";
    // The order of the tests matters: 6 is also non-zero and must be caught before the general
    // case, and m_billingKind counts only when m_serviceType is 0.
    if (state.m_serviceType == 6) {
        unit = "Dezu";
    } else if (state.m_serviceType != 0) {
        unit = "Point";
    } else if (state.m_billingKind == 1) {
        unit = "Tesmar";
    }
    return "Total : " + amount + " " + unit;
}

void UIItemPurchaseWnd::SetMode(int32_t pointsFlag) {
    m_pointsMode = pointsFlag;
    PlacePointsField();
    // The total reads 0 until the next refresh, so a mode change needs a refresh after it, as
    // Restore does.
    if (m_totalText != nullptr) m_totalText->SetText(TotalText("0").c_str(), 0);
    Invalidate();
}

void UIItemPurchaseWnd::Refresh() {
    const CClientState& state = GetClientState();
    std::vector<ITEM_RECORD> rows = ListedRows(state.GetPurchaseItemCount(),
                                               [&state](int32_t n) { return state.GetPurchaseItemByOrder(n); });
    // The total is taken from the rows before ShowRows receives them by move; afterwards `rows`
    // may be empty.
    if (m_totalText != nullptr)
        m_totalText->SetText(TotalText(shopwnd::GroupedNumber(RowsTotal(rows))).c_str(), 0);
    ShowRows(std::move(rows));
}

void UIItemPurchaseWnd::AddDraggedItem() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const DragRecord& drag = mode->GetDragItemInfo();
    CClientState& state = GetClientState();
    // In this window's use of the record, values[6] is the item type and values[5] the price of
    // one piece.
    if (IsSinglePieceType(drag.values[6]) && state.GetPurchaseItemAmount(drag.IdText()) != 0) {
        shopwnd::EndDrag();
        shopwnd::ShowNotice(MsgStr(kPurchaseWndMsgOnePieceOnly));
        return;
    }
    ITEM_RECORD record = shopwnd::RecordFromDrag(drag);
    int64_t money = state.m_money;
    // Points mode has its own ceiling and its own purse: a list that already has 10 entries takes
    // no further drop, and the two points balances together replace m_money.
    if (m_pointsMode != 0) {
        if (state.GetPurchaseItemCount() >= kPointsEntryLimit) {
            shopwnd::EndDrag();
            shopwnd::ShowNotice(kPurchaseWndTooManyEntries);
            return;
        }
        money = PurchaseWndPointsTotal();
    }
    // The price check counts the pieces as they were dropped.
    const int64_t needed = PurchaseTotal() + static_cast<int64_t>(drag.Count()) * drag.values[5];
    // Pieces already listed under the same id text count toward the limit, even if spread over
    // several rows.
    int32_t listed = 0;
    for (const ITEM_RECORD& item : m_items) {
        if (item.m_idText == record.m_idText) listed += item.m_count;
    }
    if (static_cast<int64_t>(listed) + record.m_count > shopwnd::kPieceLimit) {
        // Cuts the drop to the room left. Were the limit 100 with 97 listed, a drop of 8 would
        // become 3; with 100 listed it becomes 0, and the test below then adds nothing.
        record.m_count = shopwnd::kPieceLimit - listed;
        shopwnd::ShowNotice(shopwnd::FormatMsg(kPurchaseWndMsgOverLimit, {shopwnd::kPieceLimit}));
    }
    if (record.m_count > 0) {
        // Money equal to the needed sum is enough. A refusal leaves the purchase list as it was.
        if (money < needed) {
            shopwnd::ShowNotice(
                MsgStr(m_pointsMode != 0 ? kPurchaseWndMsgNotEnoughPoints : kPurchaseWndMsgNotEnoughZido));
        } else {
            state.AddPurchaseItem(record);
            SendMsg(this, shopwnd::kMsgRefresh);
        }
    }
    // Each way out after the drag was read ends the drag, whether or not the goods were taken.
    shopwnd::EndDrag();
}

void UIItemPurchaseWnd::ClampPointsField(int64_t upper) {
    if (m_pointsEdit == nullptr) return;
    const int64_t typed = PurchaseWndReadNumber(m_pointsEdit->GetText());
    // Raising a negative `upper` to 0 keeps the bounds in order, which std::clamp requires. With
    // an upper bound of 500, a typed 800 becomes 500 and -3 becomes 0.
    const int64_t value = std::clamp<int64_t>(typed, 0, std::max<int64_t>(upper, 0));
    g_windowMgr.SetFocusEdit(m_pointsEdit);
    m_pointsEdit->SetText(std::to_string(value).c_str());
    g_windowMgr.KillFocusEdit();
}

void UIItemPurchaseWnd::BuyForPoints() {
    CClientState& state = GetClientState();
    if (state.GetPurchaseItemCount() == 0 || m_pointsEdit == nullptr) return;
    const int64_t total = PurchaseTotal();
    // Limiting the field to the smaller of the first balance and the total keeps total - spent
    // from going below 0. With a total of 1000, a first balance of 300 and 800 typed, the field
    // becomes 300. The text is read back afterwards so that the amount sent equals the amount
    // shown.
    ClampPointsField(std::min<int64_t>(state.m_pointsA, total));
    const int64_t spent = PurchaseWndReadNumber(m_pointsEdit->GetText());
    if (PurchaseWndPointsTotal() < total) {
        shopwnd::ShowNotice(MsgStr(kPurchaseWndMsgNotEnoughPoints));
        return;
    }
    if (spent == 0 && state.m_pointsB < total) {
        const int32_t answer =
            g_windowMgr.ModalMsgBox(MsgStr(kPurchaseWndMsgSecondBalanceShort), kPurchaseWndBoxOk);
        if (answer != 0) return;
    }
    // The texts take 32-bit numbers; the field holds at most 9 digits.
    const auto asText = [](int64_t value) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
    };
    // With 0 in the field the question names just the total. In the split form a total of 1000
    // with 300 spent shows 700 and then 300.
    const std::string question =
        spent < 1 ? shopwnd::FormatMsg(kPurchaseWndMsgConfirmAll, {asText(total)})
                  : shopwnd::FormatMsg(kPurchaseWndMsgConfirmSplit, {asText(total - spent), asText(spent)});
    if (g_windowMgr.ModalMsgBox(question.c_str(), kPurchaseWndBoxYesNo) != shopwnd::kAnswerYes) return;
    // The field is reset only after a yes, so a declined question keeps the typed amount. The
    // request below uses the local `spent` and is not affected by the reset.
    m_pointsEdit->SetText("0");
    if (UIGameModeLink* mode = GetGameModeLink())
        mode->SendMsg(shopwnd::kModePointPurchase, static_cast<intptr_t>(spent));
    SendMsg(this, shopwnd::kMsgRefresh);
}

void UIItemPurchaseWnd::OnClick(int32_t id) {
    // The click is recorded before it is handled, and ids that the switch ignores are recorded
    // too.
    RecordReplayEvent(id, 0, 0, 0);
    UIGameModeLink* mode = GetGameModeLink();
    switch (id) {
        case kBuyButtonId:
            if (m_pointsMode != 0) {
                BuyForPoints();
                return;
            }
            if (mode != nullptr) {
                // The purchase request goes out before the deal is ended and before the item lists
                // are cleared.
                mode->SendMsg(shopwnd::kModeNpcPurchase);
                mode->SendMsg(shopwnd::kModeEndNpcDeal);
            }
            GetClientState().ClearShopItemLists();
            return;
        case kCancelButtonId:
            // `mode` was fetched before this window is deleted; the remaining steps use only that
            // pointer and the client state, no member.
            g_windowMgr.DeleteWindow(shopwnd::kShopWnd);
            g_windowMgr.DeleteWindow(kWindowId);
            if (mode != nullptr) mode->SendMsg(shopwnd::kModeEndNpcDeal);
            GetClientState().ClearShopItemLists();
            return;
        case kEnterId:
            if (m_pointsMode == 0) return;
            // Enter limits the field by the first balance alone. The tighter limit by the total is
            // applied in BuyForPoints.
            ClampPointsField(GetClientState().m_pointsA);
            return;
        default:
            return;
    }
}

void UIItemPurchaseWnd::Restore(const uint8_t* bytes, size_t length, int32_t shopWindowId) {
    // A snapshot without the expected tags changes nothing. A valid one carries no rows, because
    // GetSaveData writes an empty snapshot; the rows come from the client state through the
    // refreshes below.
    if (!shopwnd::SnapshotHasEnd(bytes, length, kSnapshotBegin, kSnapshotEnd)) return;
    if (UIWindow* shop = g_windowMgr.MakeWindow(shopWindowId)) {
        shop->SendMsg(this, shopwnd::kMsgSetMode, 0);
        shop->SendMsg(this, shopwnd::kMsgRefresh);
    }
    // The mode is set before the refresh, because SetMode writes a total of 0 that the refresh
    // then replaces.
    SendMsg(this, shopwnd::kMsgSetMode, 0);
    SendMsg(this, shopwnd::kMsgRefresh);
}

std::vector<uint8_t> UIItemPurchaseWnd::GetSaveData() {
    return shopwnd::EmptySnapshot(kSnapshotBegin, kSnapshotEnd);
}

intptr_t UIItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    switch (message) {
        case shopwnd::kMsgClick:
            OnClick(static_cast<int32_t>(a1));
            return 0;
        case shopwnd::kMsgResize:
            ResizeFromGrip(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                           kPurchaseWndResizedFrame);
            return 0;
        case shopwnd::kMsgRefresh:
            Refresh();
            return 0;
        case shopwnd::kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1), UIResizer::kBottom);
            return 0;
        case shopwnd::kMsgSetMode:
            SetMode(static_cast<int32_t>(a1));
            return 0;
        case shopwnd::kMsgTakeIn:
            AddDraggedItem();
            return 0;
        case shopwnd::kMsgRestore:
            // The length arrives signed. A negative one would turn into a huge size_t, so it is
            // raised to 0 first.
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(std::max<intptr_t>(a2, 0)),
                    shopwnd::kShopWnd);
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drops and the mouse ----

void UIItemPurchaseWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // Without a drag record, or while the exchange window is open, the drop is left to the base
    // window.
    if (drag == nullptr || g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    // Only goods from the shop window are accepted; a drag from elsewhere ends here without
    // effect.
    if (drag->Source() != shopwnd::kDragShop) {
        shopwnd::EndDrag();
        return;
    }
    if (IsSinglePieceType(drag->values[6])) {
        SendMsg(this, shopwnd::kMsgTakeIn);
    } else {
        shopwnd::AskCount(this, kPurchaseWndPurposeAdd);
    }
}

void UIItemPurchaseWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kTitleHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_RECORD item = SelectRowAt(x, y);
    // During a replay the press still selects the row but starts no drag.
    if (shopwnd::IsReplayDrivingWindows()) return;
    // Index 0 marks a press that hit no item.
    if (item.m_index == 0) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // The entry is read again from the client state, so the drag carries the count of the list
    // itself and not that of the shown row.
    const ITEM_RECORD entry = GetClientState().GetPurchaseItemById(item.m_idText);
    mode->BeginItemDrag(shopwnd::kDragPurchase, entry, entry.m_count, -1);
}

void UIItemPurchaseWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = SelectRowAt(x, y);
    if (item.m_index == 0) return;
    shopwnd::ShowItemInfo(this, item, 0);
}

std::string UIItemPurchaseWnd::HoverText(const ITEM_RECORD& item) const {
    const std::string unit = shopwnd::UnitWord(m_pointsMode != 0);
    const std::string head = item.GetDisplayName() + " " + std::to_string(item.m_count) + " " +
                             MsgStr(kPurchaseWndMsgAmountWord) + " ";
    // The charged price is grouped and the plain one is not. Prices 50 and 45 read "50 -> 45";
    // equal prices appear once.
    const std::string charged = shopwnd::GroupedNumber(item.m_salePrice);
    if (item.m_price == item.m_salePrice) return head + charged + " " + unit;
    return head + std::to_string(item.m_price) + " -> " + charged + " " + unit;
}

void UIItemPurchaseWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index != 0) shopwnd::ShowRowBalloon(*this, x, y, HoverText(item), item);
}

// ---- Drawing ----

void UIItemPurchaseWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    // At title height the window is folded to its title bar and has no list to draw.
    if (m_height == kTitleHeight) return;
    const int32_t listLength = m_height - kFrameHeight;
    shopwnd::DrawListFrame(*this, listLength);
    DrawButtonBar(2, m_width, 1);
    FillBox(kGridLeft, kGridTop, m_width - 50, kCellSize * (listLength / kCellSize), GetColorChipGdi(2, 2));
    // Integer division leaves out a partly visible cell. Were a cell 32 pixels, a height of 200
    // would give (200 - 58) / 32 = 4 slots.
    const int32_t slots = (m_height - kPurchaseWndResizedFrame) / kCellSize;
    for (int32_t i = 0; i < slots; ++i) DrawItemWinMid(kGridLeft, kGridTop + kCellSize * i);
    const std::string unit = shopwnd::UnitWord(m_pointsMode != 0);
    ForEachShownItem([&](int32_t position, int32_t row, const ITEM_RECORD& item) {
        shopwnd::DrawShopRow(*this, row, item, position == m_selectedIndex, kPurchaseWndNameWidth,
                             shopwnd::RowPriceText(item, unit));
        return true;
    });
    if (m_pointsMode == 0) return;
    DrawTextAt(12, m_height - 48, MsgStr(kPurchaseWndMsgPointsLabel), 0, 0, kPurchaseWndFontHeight, 0x000000,
               0, 0);
    DrawTextAt(179, m_height - 48, MsgStr(kPurchaseWndMsgPointsWord), 0, 0, kPurchaseWndFontHeight, 0x000000,
               0, 0);
    FillBox(109, m_height - 51, 66, 18, kPurchaseWndFieldBox);
}
