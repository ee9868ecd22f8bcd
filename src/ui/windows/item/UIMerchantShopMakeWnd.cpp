/*
 * Runs the window in which a player sets up a vending or buying shop. It pairs the client state's
 * set-up items by row number with price edits and, for a buying shop, amount edits. Take-in
 * messages move items between the mirror and set-up lists, and Refresh copies the set-up list into
 * m_items and lays the window out. OnProcess polls the focused price or recomputes the buy limit.
 * OK checks the rows, stores them in the client state, then either requests the opening at once
 * or, once OnShopItemList has run, hides the windows for placing.
 */
#include "ui/windows/item/UIMerchantShopMakeWnd.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "app/CClientState.h"
#include "app/CMCStoreInfoBackup.h"
#include "ui/UIGameModeLink.h"
#include "net/CReplayMgr.h"
#include "platform/KeyboardState.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/item/MerchantShopRestore.h"
#include "ui/windows/item/MerchantShopSummary.h"
#include "ui/windows/item/UIItemBaseWnd.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

// Message-table texts.
constexpr int32_t kShopMakeMsgNotANumber = 602;
constexpr int32_t kShopMakeMsgUnidentified = 603;
constexpr int32_t kShopMakeMsgZeroPrice = 604;
constexpr int32_t kShopMakeMsgInChatRoom = 587;
constexpr int32_t kShopMakeMsgNoTitle = 225;
constexpr int32_t kShopMakeMsgBadTitle = 14;
constexpr int32_t kShopMakeMsgOverPriceLimit = 2467;
constexpr int32_t kShopMakeMsgNoItems = 2494;
constexpr int32_t kShopMakeMsgPieceLimit = 1705;
constexpr int32_t kShopMakeMsgBuyingNoItems = 1724;
constexpr int32_t kShopMakeMsgBuyingZeroPrice = 1725;
constexpr int32_t kShopMakeMsgBuyingPriceLimit = 1726;
constexpr int32_t kShopMakeMsgBuyingNoAmount = 1727;
constexpr int32_t kShopMakeMsgBuyingHeldLimit = 1728;
constexpr int32_t kShopMakeMsgAlreadyListed = 1729;
constexpr int32_t kShopMakeMsgLimitOverZido = 3683;
constexpr int32_t kShopMakeMsgLimitTooLarge = 1870;
constexpr int32_t kShopMakeMsgPlacing = 2930;
constexpr int32_t kShopMakeMsgSpellHead = 2473;
constexpr int32_t kShopMakeMsgSpellLarge = 2474;
constexpr int32_t kShopMakeMsgSpellLargePart = 2475;
constexpr int32_t kShopMakeMsgSpellUnit = 2476;
constexpr int32_t kShopMakeMsgSpellUnitPart = 2477;
constexpr int32_t kShopMakeMsgSpellTail = 2478;
constexpr int32_t kShopMakeMsgPriceCheckLabel = 2479;
constexpr int32_t kShopMakeMsgRestoreCaption = 3637;
constexpr int32_t kShopMakeMsgRestoreTip = 3638;
constexpr int32_t kShopMakeMsgVendingTitle = 224;
constexpr int32_t kShopMakeMsgBuyingTitle = 1720;
constexpr int32_t kShopMakeMsgTitleLabel = 282;
constexpr int32_t kShopMakeMsgPriceLabel = 369;
constexpr int32_t kShopMakeMsgNetLabel = 3222;
constexpr int32_t kShopMakeMsgVendingNotice = 3223;
constexpr int32_t kShopMakeMsgBuyingPriceLabel = 1721;
constexpr int32_t kShopMakeMsgAmountLabel = 588;
constexpr int32_t kShopMakeMsgZidoLabel = 1722;
constexpr int32_t kShopMakeMsgLimitLabel = 1723;
constexpr int32_t kShopMakeMsgBuyingNotice = 3224;

// Game-mode requests.
constexpr int32_t kShopMakeModeEndDrag = 18;
constexpr int32_t kShopMakeModeOpenVending = 82;
constexpr int32_t kShopMakeModeOpenBuying = 271;
constexpr int32_t kShopMakeModeOpenVendingOnCell = 296;
constexpr int32_t kShopMakeModeWithdrawVending = 297;
constexpr int32_t kShopMakeModeOpenBuyingOnCell = 298;
constexpr int32_t kShopMakeModeWithdrawBuying = 299;

// Windows.
constexpr int32_t kShopMakeChatRoomSetupWnd = 27;
constexpr int32_t kShopMakeChatRoomWnd = 28;
constexpr int32_t kShopMakeTradeWnd = 31;
constexpr int32_t kShopMakeNoteWnd = 333;

// Window messages.
constexpr int32_t kShopMakeMsgClick = 6;
constexpr int32_t kShopMakeMsgScroll = 7;
constexpr int32_t kShopMakeMsgPageUp = 9;
constexpr int32_t kShopMakeMsgPageDown = 10;
constexpr int32_t kShopMakeMsgRefresh = 23;
constexpr int32_t kShopMakeMsgPlacement = 34;
constexpr int32_t kShopMakeMsgTakeIn = 38;
constexpr int32_t kShopMakeMsgRestore = 123;
constexpr int32_t kShopMakeCountPurpose = 9;

// The message box's answer for yes; ShopMakeAskYes takes any other answer as no.
constexpr int32_t kShopMakeAnswerYes = 172;
constexpr int32_t kShopMakeYesNoBox = 2;
// Colours keep red in the lowest byte, then green, then blue, which is why 0x0000FF is red and
// 0x00FFFF is yellow.
constexpr uint32_t kShopMakeRed = 0x0000FF;
constexpr uint32_t kShopMakeBlack = 0x000000;
constexpr uint32_t kShopMakeWhite = 0xFFFFFF;
constexpr uint32_t kShopMakeYellow = 0x00FFFF;
constexpr uint32_t kShopMakeLimitColour = 0x6464FF;
constexpr int32_t kShopMakeFontHeight = 12;
constexpr int32_t kShopMakeEditGrey = 182;
constexpr int32_t kShopMakeEditLight = 232;
constexpr int32_t kShopMakeTitleChars = 36;
// Room for the largest grouped vending price, 1,000,000,000, which takes 13 characters.
constexpr int32_t kShopMakePriceChars = 14;
constexpr int32_t kShopMakeAmountChars = 5;
constexpr int32_t kShopMakeLimitChars = 11;
constexpr int32_t kShopMakeNumberChars = 24;
// Amount edits that are scrolled out of view are moved this many pixels to the right as well as
// hidden.
constexpr int32_t kShopMakeHiddenShift = 340;
constexpr int32_t kShopMakeWheelStep = 3;
constexpr int64_t kShopMakeCommissionFrom = 10'000'000;
constexpr int32_t kShopMakeHighRate = 5;
// The service type that refuses an empty price edit.
constexpr int32_t kShopMakeStrictService = 2;

constexpr const char* kShopMakeBoxChecked = "유저인터페이스\\checkbox_1.bmp";
constexpr const char* kShopMakeBoxClear = "유저인터페이스\\checkbox_0.bmp";
constexpr const char* kShopMakeInfoButton = "유저인터페이스\\basic_interface\\bt_shopinfo.bmp";

// Shared by the windows of this class and kept when one closes, so the next set-up window starts
// with the last choice. It is off until first switched on.
bool g_shopMakePriceCheck = false;

void ShopMakeRequest(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) {
    // Without a game mode the request is dropped silently, and callers get no answer in either
    // case.
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(message, a1, a2, a3);
}

void ShopMakeBox(const std::string& text) { g_windowMgr.ModalMsgBox(text.c_str()); }

bool ShopMakeAskYes(const std::string& text) {
    return g_windowMgr.ModalMsgBox(text.c_str(), kShopMakeYesNoBox) == kShopMakeAnswerYes;
}

void ShopMakeChatLine(const std::string& text, uint32_t colour) {
    // The chat window is asked to show first, so that the line that follows can be seen.
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), colour);
}

// An edit text read as a number: commas and spaces are dropped; an optional
// minus, then digits only (at most 24). Values beyond 64 bits are held at
// the largest one. False when it is no number.
bool ShopMakeNumber(const std::string& text, int64_t& value) {
    // For example "1,250 000" is reduced to "1250000" before it is read. On false, value is left
    // untouched.
    std::string digits;
    for (const char c : text) {
        if (c != ',' && c != ' ') digits += c;
    }
    bool negative = false;
    size_t at = 0;
    if (!digits.empty() && digits[0] == '-') {
        negative = true;
        at = 1;
    }
    // Refuses an empty text and a lone minus. The minus counts towards the 24 characters.
    if (at >= digits.size() || digits.size() > static_cast<size_t>(kShopMakeNumberChars)) return false;
    int64_t result = 0;
    for (; at < digits.size(); ++at) {
        if (std::isdigit(static_cast<unsigned char>(digits[at])) == 0) return false;
        const int digit = digits[at] - '0';
        // The test runs before the multiplication, so the sum never overflows. Once held at the
        // maximum the value stays there, but the remaining characters are still checked to be
        // digits.
        if (result > (std::numeric_limits<int64_t>::max() - digit) / 10) {
            result = std::numeric_limits<int64_t>::max();
        } else {
            result = result * 10 + digit;
        }
    }
    // Negating is sound even for a held value, as the largest 64-bit number has a negative
    // counterpart.
    value = negative ? -result : result;
    return true;
}

int64_t ShopMakeNumberOr0(const UIEditCtrl* edit) {
    int64_t value = 0;
    // A missing edit, a text that is no number and a negative number all count as 0, so callers
    // can use the result as an amount without further tests.
    if (edit == nullptr || !ShopMakeNumber(edit->m_text, value) || value < 0) return 0;
    return value;
}

// A commission of `rate` percent: amount × rate × 0.01 in double precision,
// truncated toward zero.
int64_t ShopMakeCommission(int64_t amount, int32_t rate) {
    // For 12,000,001 at 5 percent the product is 600,000.05 and the result 600,000. A negative
    // rate gives the same amount with a minus sign.
    return static_cast<int64_t>(static_cast<double>(amount) * (rate * 0.01));
}

// Reads a unit size out of the message table. A missing, zero or negative number becomes 1, so
// that CommitActivePrice can divide by the result.
int64_t ShopMakeMessageNumber(int32_t id) {
    int64_t value = 0;
    if (!ShopMakeNumber(MsgStr(id), value) || value <= 0) return 1;
    return value;
}

void ShopMakeColourEdit(UIEditCtrl* edit, int64_t value) {
    const UIFrameWnd::NumberColors colours = UIFrameWnd::GetNumberColor(value);
    // The first colour is split into its red, green and blue bytes; the second is handed on whole
    // and may be kNoColour.
    edit->SetTextColor(static_cast<int32_t>(colours.first & 0xFF), static_cast<int32_t>((colours.first >> 8) & 0xFF),
                       static_cast<int32_t>((colours.first >> 16) & 0xFF), static_cast<int32_t>(colours.second));
}

// Builds a 16-pixel-high edit and adds it as a child of the parent. The returned pointer is for
// later access to that child.
UIEditCtrl* ShopMakeEdit(UIWindow& parent, int32_t w, int32_t x, int32_t y, int32_t maxLength, int32_t grey,
                         const char* text) {
    auto* edit = new UIEditCtrlWheel();
    edit->Create(w, 16);
    edit->Move(x, y);
    edit->m_maxLength = maxLength;
    edit->SetBackColor(grey, grey, grey);
    edit->SetText(text);
    parent.AddChild(edit);
    return edit;
}

}  // namespace

UIMerchantShopMakeWnd::UIMerchantShopMakeWnd(int32_t shopKind) : m_shopKind(shopKind) {}

UIMerchantShopMakeWnd::~UIMerchantShopMakeWnd() = default;

// The rate jumps just above the threshold: 10,000,000 pays nothing, 10,000,001 pays 5 percent on
// the whole amount.
int32_t UIMerchantShopMakeWnd::GetCommissionRate(int64_t amount) {
    return amount > kShopMakeCommissionFrom ? kShopMakeHighRate : 0;
}

bool UIMerchantShopMakeWnd::IsPriceCheckOn() { return g_shopMakePriceCheck; }

void UIMerchantShopMakeWnd::SetPriceCheckOn(bool on) { g_shopMakePriceCheck = on; }

// ---- Creation and layout ----

void UIMerchantShopMakeWnd::OnCreate(int32_t w, int32_t h) {
    const CClientState& state = GetClientState();
    // The number of rows comes from the client state's item limit for this shop kind, held between
    // 0 and the kind's maximum. Loops over the edits stop at m_rowCount, because rows beyond it
    // get no edit.
    m_rowCount = IsVending() ? std::clamp(state.m_vendingItemLimit, 0, kMaxVendingRows)
                             : std::clamp(state.m_buyingItemLimit, 0, kMaxBuyingRows);
    m_pageRows = 4;
    m_columns = 1;

    m_titleEdit = ShopMakeEdit(*this, w - 66, 41, 22, kShopMakeTitleChars, kShopMakeEditLight, "");
    g_windowMgr.SetFocusEdit(m_titleEdit);

    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - 15, 17, UIScrollBar::kVertical, h - 58);
    AddChild(m_scrollBar);

    CreateRowEdits(w);
    if (!IsVending()) {
        // The caption is measured first, since its width depends on the message text and the limit
        // edit stands right after it.
        const int32_t labelWidth =
            GetTextWidth(MsgStr(kShopMakeMsgLimitLabel), 0, 0, kShopMakeFontHeight, 0, 0);
        m_limitEdit = ShopMakeEdit(*this, 74, labelWidth + 10, h - 17, kShopMakeLimitChars, kShopMakeEditLight, "0");
    }

    m_okButton = shopwnd::MakeShopButton("btn_ok", kOkButtonId);
    m_okButton->Move(w - 92, h - 24);
    AddChild(m_okButton);
    m_cancelButton = shopwnd::MakeShopButton("btn_cancel", kCancelButtonId);
    m_cancelButton->Move(w - 46, h - 24);
    AddChild(m_cancelButton);
    m_defPushId = kOkButtonId;

    // A new set-up starts with an empty list, except when the replay is in the paused mode, where
    // the list in the client state has to survive.
    if (CReplayMgr::GetInstance().m_mode != CReplayMgr::kModePaused)
        GetClientState().ClearMerchantShopMakeList();

    if (IsVending()) {
        m_priceCheck = new UICheckBox();
        m_priceCheck->Create(140, 12);
        m_priceCheck->SetBitmapsAndLabel(kShopMakeBoxChecked, kShopMakeBoxClear, MsgStr(kShopMakeMsgPriceCheckLabel));
        m_priceCheck->m_id = kPriceCheckBoxId;
        m_priceCheck->Move(12, h - 20);
        // The box takes its first state from the shared flag and not from a default.
        m_priceCheck->SetCheckSilent(IsPriceCheckOn() ? 1 : 0);
        AddChild(m_priceCheck);
    }

    // Must be set before the refresh below, because UpdateLayout works out the height without rows
    // from it.
    m_baseHeight = h;
    SendMsg(this, kShopMakeMsgRefresh);

    // The shop information button is placed from the top edge, so UpdateLayout, which moves the
    // bottom controls, has no need to touch it.
    auto* info = new UIBitmapButton();
    info->SetBitmapName(kShopMakeInfoButton, UIButton::kStateNormal);
    info->SetBitmapName(kShopMakeInfoButton, UIButton::kStateHover);
    info->SetBitmapName(kShopMakeInfoButton, UIButton::kStatePressed);
    info->Create(info->m_maxBitmapWidth, info->m_maxBitmapHeight);
    info->Move(w - 23, 20);
    info->m_id = kShopInfoButtonId;
    AddChild(info);
}

void UIMerchantShopMakeWnd::CreateRowEdits(int32_t w) {
    for (int32_t i = 0; i < m_rowCount; ++i) {
        const int32_t y = kFirstRowY + kRowHeight * i;
        // Amount edits are made for a buying shop only; in a vending shop the count comes with the
        // item, and code shared by both kinds tests these pointers for null.
        if (!IsVending()) {
            m_countEdits[static_cast<size_t>(i)] =
                ShopMakeEdit(*this, 42, w - 231, y, kShopMakeAmountChars, kShopMakeEditLight, "0");
        }
        UIEditCtrl* price = ShopMakeEdit(*this, 94, w - 119, y, kShopMakePriceChars,
                                         IsVending() ? kShopMakeEditGrey : kShopMakeEditLight, "0");
        // Vending prices start grey and read-only. EnableRow opens one when an item takes its row.
        if (IsVending()) price->m_readOnly = 1;
        m_priceEdits[static_cast<size_t>(i)] = price;
    }
}

void UIMerchantShopMakeWnd::UpdateLayout() {
    // The created height includes four rows; without them the rest is the fixed part that the
    // title, bars and captions need.
    const int32_t base = m_baseHeight - 4 * kRowHeight;
    const int32_t itemCount = static_cast<int32_t>(m_items.size());
    // At most as many rows as the screen has room for, and never more than have edits.
    m_visibleRows = std::min((CurrentScreenSize().height - base) / kRowHeight, m_rowCount);
    if (itemCount >= 4) {
        // With 12 items and room for 10 rows, the scroll range is 2 and the first row is held
        // between 0 and 2. When everything fits, scrolling is off and the window is exactly as
        // tall as its items.
        if (m_visibleRows < itemCount) {
            m_scrollActive = 1;
            if (m_scrollBar != nullptr) m_scrollBar->SetRange(itemCount - m_visibleRows, m_visibleRows, itemCount);
            m_firstRow = std::clamp(m_firstRow, 0, itemCount - m_visibleRows);
        } else {
            m_scrollActive = 0;
            m_firstRow = 0;
            m_visibleRows = itemCount;
        }
        Resize(m_width, base + m_visibleRows * kRowHeight);
        if (m_priceCheck != nullptr) m_priceCheck->Move(12, m_height - 20);
        // Bottom controls keep their x and follow the new lower edge. The restore button may not
        // exist yet, hence the null test.
        for (UIWindow* button : {m_okButton, m_cancelButton, static_cast<UIWindow*>(m_restoreButton)}) {
            if (button != nullptr) button->Move(button->m_x, m_height - 24);
        }
        if (m_scrollBar != nullptr) m_scrollBar->Resize(m_scrollBar->m_width, m_height - 58);
    }
    // m_rowsShown counts the row slots that are drawn and hit-tested, at least four even for a
    // shorter list. m_visibleRows is the figure used for scrolling.
    m_rowsShown = std::max((m_height - base) / kRowHeight, 4);
    if (m_scrollBar != nullptr) m_scrollBar->Invalidate();
}

void UIMerchantShopMakeWnd::SaveInfo() { shopwnd::SavePlacement(*this, m_placement); }

// ---- Messages ----

intptr_t UIMerchantShopMakeWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t /*a3*/, intptr_t /*a4*/) {
    switch (message) {
        case kShopMakeMsgClick:
            OnClick(static_cast<int32_t>(a1));
            return 0;
        case kShopMakeMsgScroll:
            ScrollBy(static_cast<int32_t>(a1));
            return 0;
        case kShopMakeMsgPageUp:
            // A page moves one row less than it shows, so with four rows per page it moves three
            // and one row stays in view for orientation.
            ScrollBy(-(m_pageRows - 1));
            return 0;
        case kShopMakeMsgPageDown:
            ScrollBy(m_pageRows - 1);
            return 0;
        case kShopMakeMsgRefresh:
            // Here a1 is the removed row plus one; 0, the default, means that no row was removed.
            Refresh(static_cast<int32_t>(a1));
            return 0;
        case kShopMakeMsgPlacement:
            // The pointer is kept, not a copy, because SaveInfo passes the same record on later.
            // The record must therefore outlive this use, and an invalid one is set to its default
            // before its position is read.
            m_placement = reinterpret_cast<WindowPlacement*>(a1);
            if (m_placement != nullptr) {
                if (!m_placement->IsValid()) m_placement->SetDefault();
                Move(m_placement->x, m_placement->y);
            }
            return 0;
        case kShopMakeMsgTakeIn:
            TakeDraggedItem();
            return 0;
        case kShopMakeMsgRestore:
            if (a1 != 0 && a2 > 0) Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2));
            return 0;
        // Messages not listed above are answered with 0 and are not passed to the base class.
        default:
            return 0;
    }
}

void UIMerchantShopMakeWnd::OnClick(int32_t id) {
    switch (id) {
        case kOkButtonId:
            OnOk();
            return;
        case kCancelButtonId:
            OnCancel();
            return;
        case kPriceCheckBoxId:
            // The shared flag is flipped first and the box is then set from it, so the two cannot
            // drift apart.
            SetPriceCheckOn(!IsPriceCheckOn());
            if (m_priceCheck != nullptr) m_priceCheck->SetCheckSilent(IsPriceCheckOn() ? 1 : 0);
            return;
        case kShopInfoButtonId:
            if (!g_windowMgr.IsWindowOpen(kShopMakeNoteWnd)) g_windowMgr.MakeWindow(kShopMakeNoteWnd);
            return;
        case kRestoreButtonId:
            OnRestoreClicked();
            return;
        default:
            return;
    }
}

void UIMerchantShopMakeWnd::ScrollBy(int32_t rows) {
    if (m_scrollActive == 0) return;
    // The last possible first row. With 12 items and 10 visible it is 2, so a step of 3 from row 1
    // stops at 2; a step that changes nothing causes no redraw.
    const int32_t last = std::max(static_cast<int32_t>(m_items.size()) - m_visibleRows, 0);
    const int32_t wanted = std::clamp(m_firstRow + rows, 0, last);
    if (wanted == m_firstRow) return;
    m_firstRow = wanted;
    if (m_scrollBar != nullptr) m_scrollBar->SetPos(m_firstRow);
    InvalidateAll();
}

void UIMerchantShopMakeWnd::Refresh(int32_t removedRowPlusOne) {
    const CClientState& state = GetClientState();
    m_items.clear();
    for (int32_t n = 0; n < state.GetShopMakeItemCount(); ++n) m_items.push_back(state.GetShopMakeItemByOrder(n));
    // The list has to be copied before this call, because CloseRemovedRow takes the item count
    // after the removal from m_items. The layout then follows with the final count.
    if (IsVending() && removedRowPlusOne > 0) CloseRemovedRow(removedRowPlusOne - 1);
    UpdateLayout();
    InvalidateAll();
}

// An entry left the set-up list: the prices below it move up one row and
// the first row past the items turns read-only again.
void UIMerchantShopMakeWnd::CloseRemovedRow(int32_t row) {
    const int32_t itemCount = static_cast<int32_t>(m_items.size());
    if (row < 0 || row >= m_rowCount) return;
    // The active row moves up together with the prices; otherwise the next commit would check the
    // price of a different item.
    if (m_activeRow >= row) --m_activeRow;
    // The removed entry was the last one, so no price follows it. Its own edit is cleared and the
    // focus goes to the price above, or to the title when no row is left.
    if (row == itemCount) {
        UIEditCtrl* edit = m_priceEdits[static_cast<size_t>(row)];
        ShopMakeColourEdit(edit, 0);
        edit->SetText("0");
        g_windowMgr.SetFocusEdit(row > 0 ? m_priceEdits[static_cast<size_t>(row - 1)] : m_titleEdit);
    } else {
        g_windowMgr.SetFocusEdit(m_priceEdits[static_cast<size_t>(row)]);
    }
    if (itemCount < m_rowCount) EnableRow(itemCount, false);
    // Texts move up one at a time: prices 10, 20, 30, 0 with row 0 removed become 20, 30, 0, 0.
    // Each lower edit is set to "0" after its text is copied and is filled again in the next pass,
    // which leaves the last row at "0".
    for (int32_t j = row; j + 1 < m_rowCount; ++j) {
        UIEditCtrl* upper = m_priceEdits[static_cast<size_t>(j)];
        UIEditCtrl* lower = m_priceEdits[static_cast<size_t>(j + 1)];
        upper->SetText(lower->m_text.c_str());
        lower->SetText("0");
        ShopMakeColourEdit(upper, ShopMakeNumberOr0(upper));
        ShopMakeColourEdit(lower, 0);
    }
    InvalidateAll();
}

void UIMerchantShopMakeWnd::EnableRow(int32_t row, bool editable) {
    if (row < 0 || row >= m_rowCount) return;
    UIEditCtrl* edit = m_priceEdits[static_cast<size_t>(row)];
    // The read-only flag and the background change together, so the grey shade tells the player
    // which rows can be typed in.
    edit->m_readOnly = editable ? 0 : 1;
    const int32_t grey = editable ? kShopMakeEditLight : kShopMakeEditGrey;
    edit->SetBackColor(grey, grey, grey);
}

// ---- Taking items in ----

void UIMerchantShopMakeWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag == nullptr || g_windowMgr.IsWindowOpen(kShopMakeTradeWnd)) {
        shopwnd::EndDrag();
        return;
    }
    const int32_t source = drag->Source();
    // A vending item with a count other than one needs an answer about the count first. Buying
    // items skip the question because their amount is typed into the row.
    if (source == kDragFromVendingMirror && drag->Count() != 1) {
        shopwnd::AskCount(this, kShopMakeCountPurpose);
        return;
    }
    if (source == kDragFromBuyingMirror || source == kDragFromVendingMirror) {
        SendMsg(this, kShopMakeMsgTakeIn);
        return;
    }
    shopwnd::EndDrag();
}

void UIMerchantShopMakeWnd::TakeDraggedItem() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const DragRecord& drag = mode->GetDragItemInfo();
    // The item is copied out of the drag record before the request at the end of this function
    // closes the drag.
    const ITEM_RECORD item = shopwnd::RecordFromDrag(drag);
    // The drag source decides which mirror the item leaves. Other sources change no list, but the
    // drag is still ended.
    if (drag.Source() == kDragFromBuyingMirror) TakeFromBuyingMirror(item);
    if (drag.Source() == kDragFromVendingMirror) TakeFromVendingMirror(item);
    ShopMakeRequest(kShopMakeModeEndDrag);
}

void UIMerchantShopMakeWnd::TakeFromBuyingMirror(const ITEM_RECORD& item) {
    CClientState& state = GetClientState();
    if (m_rowCount > state.GetShopMakeItemCount()) {
        // A false answer means the item is already in the list, so the mirror entry stays. It is
        // removed only after the item has been added, and a full set-up list takes nothing.
        if (!state.AddShopMakeItem(item, true, 1)) {
            ShopMakeBox(MsgStr(kShopMakeMsgAlreadyListed));
        } else {
            state.RemoveMerchantMirrorItem(item, 1, 1);
        }
    }
    // The row of the last entry, held at 0 for an empty list and below the largest buying row
    // count, so that it is a valid edit index once tested against m_rowCount.
    const int32_t row = std::min(std::max(state.GetShopMakeItemCount() - 1, 0), kMaxBuyingRows - 1);
    if (row >= m_rowCount) return;
    UIEditCtrl* price = m_priceEdits[static_cast<size_t>(row)];
    UIEditCtrl* amount = m_countEdits[static_cast<size_t>(row)];
    // An empty price is chosen first, then an empty amount. When both hold a text the focus stays
    // where it is.
    UIEditCtrl* target = price->m_text.empty() || amount == nullptr ? price : amount->m_text.empty() ? amount : nullptr;
    if (target == nullptr) return;
    if (target->m_text.empty()) target->SetText("0");
    g_windowMgr.SetFocusEdit(target);
    target->SelectAll();
}

void UIMerchantShopMakeWnd::TakeFromVendingMirror(ITEM_RECORD item) {
    CClientState& state = GetClientState();
    const int32_t listed = state.GetShopMakeItemCountByIndex(item.m_index);
    // Summed in 64 bits. The request is cut to what the limit leaves, which is nothing when the
    // item is already at the limit; the chat line is printed even then.
    if (static_cast<int64_t>(listed) + item.m_count > kPiecesPerItem) {
        item.m_count = kPiecesPerItem - listed;
        ShopMakeChatLine(shopwnd::FormatMsg(kShopMakeMsgPieceLimit, {kPiecesPerItem}), kShopMakeRed);
    }
    // Has to be read before the item is added, because the new entry may itself fill the last row.
    const bool wasFull = state.GetShopMakeItemCount() >= m_rowCount;
    bool appended = false;
    // A full list still accepts pieces of an item it already lists, since they merge into that row
    // and need no new one. The mirror must still hold the item.
    if (item.m_count > 0 && state.GetMerchantMirrorItemCountByIndex(item.m_index) > 0 &&
        (!wasFull || listed > 0)) {
        appended = state.AddShopMakeItem(item, false, 1);
        state.RemoveMerchantMirrorItem(item, 0, 1);
    }
    // Only a new row starts at "0": pieces merged into a listed item keep
    // every price typed so far.
    const int32_t row = std::min(std::max(state.GetShopMakeItemCount() - 1, 0), kMaxVendingRows - 1);
    if (wasFull || !appended || row >= m_rowCount) return;
    EnableRow(row, true);
    UIEditCtrl* price = m_priceEdits[static_cast<size_t>(row)];
    price->SetText("0");
    g_windowMgr.SetFocusEdit(price);
    price->SelectAll();
}

// ---- Prices ----

void UIMerchantShopMakeWnd::ShowPrice(UIEditCtrl* edit, int64_t value) {
    ShopMakeColourEdit(edit, value);
    edit->SetText(shopwnd::GroupedNumber(value).c_str());
}

void UIMerchantShopMakeWnd::ResetPriceEdit(UIEditCtrl* edit) {
    // Sets the refused price back to "0" and selects it, so the next typed digit replaces it.
    edit->SetText("0");
    g_windowMgr.SetFocusEdit(edit);
    edit->SelectAll();
}

int32_t UIMerchantShopMakeWnd::CommitActivePrice(int32_t newRow) {
    // With no active row, or with the price check off, the focus change is accepted without
    // questions. A return of 1 means the row change stands; 0 means the price was refused and
    // m_activeRow still names the old row.
    if (m_activeRow < 0 || m_activeRow >= m_rowCount || !IsPriceCheckOn()) {
        m_activeRow = newRow;
        return 1;
    }
    UIEditCtrl* edit = m_priceEdits[static_cast<size_t>(m_activeRow)];
    int64_t value = 0;
    if (!ShopMakeNumber(edit->m_text, value)) {
        ShopMakeBox(MsgStr(kShopMakeMsgNotANumber));
        ResetPriceEdit(edit);
        return 0;
    }
    value = std::max<int64_t>(value, 0);
    // Agreeing cuts the price to the limit, while declining resets it to "0" and keeps the player
    // on this row.
    if (value > kLargestVendingPrice) {
        if (!ShopMakeAskYes(MsgStr(kShopMakeMsgOverPriceLimit))) {
            ResetPriceEdit(edit);
            return 0;
        }
        value = kLargestVendingPrice;
        edit->SetText("1000000000");
    }
    const int64_t unit = ShopMakeMessageNumber(kShopMakeMsgSpellUnit);
    // Prices of at least one unit are repeated in words for confirmation. If the message table
    // gave 1,000,000 and 1,000 as units, 12,345,678 would be spelled with 12 and 345. Parts that
    // are zero are left out, and smaller prices are not asked about.
    if (value >= unit) {
        const ITEM_RECORD item = GetClientState().GetShopMakeItemByOrder(m_activeRow);
        const std::string name = item.GetDisplayName();
        std::string question = shopwnd::FormatMsg(kShopMakeMsgSpellHead, {name.c_str()});
        const int64_t large = ShopMakeMessageNumber(kShopMakeMsgSpellLarge);
        if (value / large > 0)
            question += shopwnd::FormatMsg(kShopMakeMsgSpellLargePart, {static_cast<int32_t>(value / large)});
        if (value % large / unit > 0)
            question += shopwnd::FormatMsg(kShopMakeMsgSpellUnitPart, {static_cast<int32_t>(value % large / unit)});
        question += MsgStr(kShopMakeMsgSpellTail);
        if (!ShopMakeAskYes(question)) {
            ResetPriceEdit(edit);
            return 0;
        }
    }
    // From here on the price is accepted. It is shown grouped and coloured, and only now does the
    // active row change.
    ShowPrice(edit, value);
    m_activeRow = newRow;
    // A negative row means that no price follows, as when OK is pressed, so the focus is dropped
    // altogether.
    if (newRow < 0) {
        g_windowMgr.KillFocusEdit();
    } else if (newRow < m_rowCount) {
        UIEditCtrl* next = m_priceEdits[static_cast<size_t>(newRow)];
        // The next price is shown in plain black without a second colour until it is typed in or
        // committed.
        next->SetTextColor(0, 0, 0, static_cast<int32_t>(UIFrameWnd::kNoColour));
        g_windowMgr.SetFocusEdit(next);
        next->SelectAll();
    }
    return 1;
}

void UIMerchantShopMakeWnd::OnProcess() {
    // While a question is open nothing is polled, so the same price cannot raise a second box from
    // here.
    if (g_windowMgr.IsModalBoxOpen()) return;
    if (IsVending()) {
        ProcessLivePrice();
    } else {
        ProcessBuyLimit();
    }
}

// While a price is typed it is shown comma-grouped in the colour of its
// size; a text that is no number goes back to the last good one.
void UIMerchantShopMakeWnd::ProcessLivePrice() {
    int32_t focused = -1;
    for (int32_t i = 0; i < m_rowCount; ++i) {
        // Focus is found by comparing pointers. The result stays -1 when the focus is outside the
        // price edits, for example in the title.
        if (m_priceEdits[static_cast<size_t>(i)] == g_windowMgr.GetFocusEdit()) focused = i;
    }
    if (focused != m_activeRow) {
        // The text of the newly focused price is kept as the fallback before the old row is
        // committed. Typing in the new row is looked at from the next pass on.
        if (focused >= 0) m_lastGoodText = m_priceEdits[static_cast<size_t>(focused)]->m_text;
        CommitActivePrice(focused);
        InvalidateAll();
        return;
    }
    if (focused < 0) return;
    UIEditCtrl* edit = m_priceEdits[static_cast<size_t>(focused)];
    const int32_t length = static_cast<int32_t>(edit->m_text.size());
    // A change is recognised by the text length alone. An empty edit is left as it is, so the
    // player can clear a price and type a new one.
    if (length == m_lastTextLength || length == 0) return;
    m_lastTextLength = length;
    int64_t value = 0;
    if (!ShopMakeNumber(edit->m_text, value)) {
        ShopMakeBox(MsgStr(kShopMakeMsgNotANumber));
        edit->SetText(m_lastGoodText.c_str());
        g_windowMgr.SetFocusEdit(edit);
        return;
    }
    value = std::max<int64_t>(value, 0);
    if (value > kLargestVendingPrice) {
        // Declining here brings back the last good text, whereas CommitActivePrice resets the
        // price to "0".
        if (!ShopMakeAskYes(MsgStr(kShopMakeMsgOverPriceLimit))) {
            edit->SetText(m_lastGoodText.c_str());
            g_windowMgr.SetFocusEdit(edit);
            return;
        }
        value = kLargestVendingPrice;
    }
    ShowPrice(edit, value);
    m_lastGoodText = edit->m_text;
    // Taken after the commas are in: "12345" has 5 characters but is shown as "12,345" with 6, and
    // keeping 5 would make the next pass treat the commas as new typing.
    m_lastTextLength = static_cast<int32_t>(edit->m_text.size());
    // Replacing the text calls for the caret to be put back at the end, where typing goes on.
    edit->MoveCaretToEnd();
}

// The buy limit follows the rows: every wanted piece at its price with the
// commission added, summed in 64 bits.
void UIMerchantShopMakeWnd::ProcessBuyLimit() {
    if (m_limitEdit == nullptr) return;
    int64_t sum = 0;
    // Rows past the items are left out, so old texts in them do not count.
    const int32_t rows = std::min(static_cast<int32_t>(m_items.size()), m_rowCount);
    for (int32_t i = 0; i < rows; ++i) {
        int64_t price = 0;
        if (!ShopMakeNumber(m_priceEdits[static_cast<size_t>(i)]->m_text, price)) continue;
        price = std::clamp<int64_t>(price, 0, kLargestAmount);
        const int64_t amount = std::clamp<int64_t>(ShopMakeNumberOr0(m_countEdits[static_cast<size_t>(i)]), 0,
                                                   kLargestAmount);
        // The commission is worked out per piece and then multiplied. Two pieces at 20,000,000
        // cost (20,000,000 + 1,000,000) * 2 = 42,000,000. A row without a readable amount adds
        // nothing.
        sum += (price + ShopMakeCommission(price, GetCommissionRate(price))) * amount;
    }
    const std::string text = std::to_string(sum);
    // The edit is written only when the sum differs, which avoids a redraw in every pass. It also
    // means that a limit typed by hand is replaced by the computed one.
    if (m_limitEdit->m_text != text) {
        m_limitEdit->SetText(text.c_str());
        InvalidateAll();
    }
}

// ---- OK and Cancel ----

void UIMerchantShopMakeWnd::OnOk() {
    // A shop cannot be opened from a chat room or its set-up window. If the server's item list has
    // come in, the shop is withdrawn by request; otherwise a vending window simply closes and a
    // buying window stays.
    if (g_windowMgr.IsWindowOpen(kShopMakeChatRoomWnd) || g_windowMgr.IsWindowOpen(kShopMakeChatRoomSetupWnd)) {
        ShopMakeBox(MsgStr(kShopMakeMsgInChatRoom));
        if (m_listReceived != 0) {
            ShopMakeRequest(IsVending() ? kShopMakeModeWithdrawVending : kShopMakeModeWithdrawBuying);
        } else if (IsVending()) {
            g_windowMgr.DeleteWindow(WindowId());
        }
        return;
    }
    // Leaving the last typed price runs its check, and a refusal stops OK so that the player can
    // correct the row.
    if (IsVending() && CommitActivePrice(-1) == 0) return;
    if (!IsVending() && m_items.empty()) {
        ShopMakeBox(MsgStr(kShopMakeMsgBuyingNoItems));
        return;
    }
    if (!CheckRows()) return;
    if (!IsVending() && !CheckBuyingAmounts()) return;
    const std::string title = TitleText();
    if (title.empty()) {
        ShopMakeBox(MsgStr(kShopMakeMsgNoTitle));
        return;
    }
    if (!CMannerFilter::GetInstance().IsCleanText(title)) {
        ShopMakeBox(MsgStr(kShopMakeMsgBadTitle));
        return;
    }
    // The client state is written only after the rows, amounts and title have passed, so a refused
    // OK leaves the stored prices alone.
    if (!StoreRows()) return;
    GetClientState().m_storeInfoBackup.m_title = title;
    // In the placed route the windows are hidden and SubmitShop sends the shop later. Otherwise
    // the request goes out now, with 1 as the second argument for opening; OnCancel sends 0 there.
    if (m_listReceived != 0) {
        SetOpenState(1);
    } else if (IsVending()) {
        ShopMakeRequest(kShopMakeModeOpenVending, reinterpret_cast<intptr_t>(title.c_str()), 1, 0);
    } else {
        ShopMakeRequest(kShopMakeModeOpenBuying, reinterpret_cast<intptr_t>(title.c_str()), 1,
                        static_cast<intptr_t>(ShopMakeNumberOr0(m_limitEdit)));
    }
}

bool UIMerchantShopMakeWnd::CheckRows() {
    bool zeroPrice = false;
    bool overLimit = false;
    if (IsVending() && m_items.empty()) {
        ShopMakeBox(MsgStr(kShopMakeMsgNoItems));
        return false;
    }
    const int32_t itemCount = static_cast<int32_t>(m_items.size());
    for (int32_t i = 0; i < m_rowCount; ++i) {
        int64_t price = 0;
        // Rows without an item are read too, so a text that is no number stops OK in any row.
        // Their default "0" passes.
        if (!ShopMakeNumber(m_priceEdits[static_cast<size_t>(i)]->m_text, price)) {
            ShopMakeBox(MsgStr(kShopMakeMsgNotANumber));
            return false;
        }
        price = std::clamp<int64_t>(price, 0, kLargestAmount);
        if (i >= itemCount) continue;
        const ITEM_RECORD& item = m_items[static_cast<size_t>(i)];
        const std::string name = item.GetDisplayName();
        if (!IsVending()) {
            // A buying shop refuses a zero or excessive price outright and names the item, while a
            // vending shop only asks the player to confirm.
            if (price == 0) {
                ShopMakeBox(shopwnd::FormatMsg(kShopMakeMsgBuyingZeroPrice, {name.c_str()}));
                return false;
            }
            if (price > kLargestBuyingPrice) {
                ShopMakeBox(shopwnd::FormatMsg(kShopMakeMsgBuyingPriceLimit, {name.c_str()}));
                return false;
            }
            continue;
        }
        if (item.m_identified == 0) {
            ShopMakeBox(MsgStr(kShopMakeMsgUnidentified));
            return false;
        }
        // Doubtful prices are noted here and asked about once after the loop, so several such rows
        // lead to one question of each sort.
        if (price == 0) zeroPrice = true;
        // Noted only with the price check off; with it on, the over-limit question belongs to
        // CommitActivePrice.
        if (!IsPriceCheckOn() && price > kLargestVendingPrice) overLimit = true;
    }
    if (zeroPrice && !ShopMakeAskYes(MsgStr(kShopMakeMsgZeroPrice))) return false;
    if (overLimit && !ShopMakeAskYes(MsgStr(kShopMakeMsgOverPriceLimit))) return false;
    return true;
}

bool UIMerchantShopMakeWnd::CheckBuyingAmounts() {
    const int32_t rows = std::min(static_cast<int32_t>(m_items.size()), m_rowCount);
    for (int32_t i = 0; i < rows; ++i) {
        const ITEM_RECORD& item = m_items[static_cast<size_t>(i)];
        const std::string name = item.GetDisplayName();
        const int64_t amount = ShopMakeNumberOr0(m_countEdits[static_cast<size_t>(i)]);
        if (amount == 0) {
            ShopMakeBox(shopwnd::FormatMsg(kShopMakeMsgBuyingNoAmount, {name.c_str()}));
            return false;
        }
        // The wanted amount is added to the count recorded in the item, and the sum must stay
        // within the limit for held pieces. Reaching the limit exactly is allowed.
        if (amount + item.m_count > kLargestHeldAmount) {
            ShopMakeBox(shopwnd::FormatMsg(kShopMakeMsgBuyingHeldLimit, {name.c_str()}));
            return false;
        }
    }
    int64_t limit = 0;
    if (!ShopMakeNumber(m_limitEdit != nullptr ? m_limitEdit->m_text : "0", limit)) limit = 0;
    // The player must own the full limit now; a limit equal to the current zido passes.
    if (limit > GetClientState().m_money) {
        ShopMakeChatLine(MsgStr(kShopMakeMsgLimitOverZido), kShopMakeLimitColour);
        return false;
    }
    if (limit > kLargestAmount) {
        ShopMakeChatLine(MsgStr(kShopMakeMsgLimitTooLarge), kShopMakeLimitColour);
        return false;
    }
    return true;
}

// Every row's price (and the buying shop's amounts) goes into the set-up
// list, cut to the largest signed 32-bit amount.
bool UIMerchantShopMakeWnd::StoreRows() {
    CClientState& state = GetClientState();
    for (int32_t i = 0; i < m_rowCount; ++i) {
        const UIEditCtrl* price = m_priceEdits[static_cast<size_t>(i)];
        if (price->m_text.empty() && state.m_serviceType == kShopMakeStrictService) {
            ShopMakeBox(MsgStr(kShopMakeMsgNotANumber));
            return false;
        }
        // The cut to the largest amount comes before the cast, since narrowing a bigger 64-bit
        // value would change the price.
        state.SetShopMakeItemPrice(i, static_cast<int32_t>(std::min(ShopMakeNumberOr0(price), kLargestAmount)));
        if (!IsVending()) {
            const int64_t amount = ShopMakeNumberOr0(m_countEdits[static_cast<size_t>(i)]);
            state.SetShopMakeItemCount(i, static_cast<int32_t>(std::min(amount, kLargestAmount)));
        }
    }
    return true;
}

void UIMerchantShopMakeWnd::OnCancel() {
    const int32_t withdraw = IsVending() ? kShopMakeModeWithdrawVending : kShopMakeModeWithdrawBuying;
    if (m_listReceived != 0) {
        // Cancel while placing only goes back to the set-up and shows the windows again. A second
        // Cancel then withdraws the shop.
        if (m_placing != 0) {
            SetOpenState(0);
        } else {
            ShopMakeRequest(withdraw);
        }
    } else if (IsVending()) {
        const std::string title = TitleText();
        ShopMakeRequest(kShopMakeModeOpenVending, reinterpret_cast<intptr_t>(title.c_str()), 0, 0);
        RecordReplayEvent(kCancelButtonId, 0, 0, 0);
        g_windowMgr.DeleteWindow(WindowId());
        // Returns straight after the deletion, so no member is used once the window has been given
        // up. The replay event is therefore recorded before it.
        return;
    } else {
        ShopMakeRequest(kShopMakeModeOpenBuying);
        RecordReplayEvent(kCancelButtonId, 0, 0, 0);
        g_windowMgr.DeleteWindow(WindowId());
        return;
    }
    RecordReplayEvent(kCancelButtonId, 0, 0, 0);
}

std::string UIMerchantShopMakeWnd::TitleText() const { return m_titleEdit != nullptr ? m_titleEdit->m_text : ""; }

// ---- The placed route ----

void UIMerchantShopMakeWnd::SetOpenState(int32_t flag) {
    UIWindow* mirror = g_windowMgr.GetWindow(MirrorWindowId());
    // Set-up and mirror windows are hidden and shown as a pair. Without the mirror nothing
    // changes, and the placing flag keeps its value.
    if (mirror == nullptr) return;
    if (flag == 1) {
        m_placing = 1;
        SetShow(0);
        mirror->SetShow(0);
        ShopMakeChatLine(MsgStr(kShopMakeMsgPlacing), kShopMakeYellow);
    } else {
        m_placing = 0;
        SetShow(1);
        mirror->SetShow(1);
        // Going back forgets the chosen cell; -1 in both coordinates stands for none.
        m_selectedCellX = -1;
        m_selectedCellY = -1;
    }
}

void UIMerchantShopMakeWnd::SetSelection(int16_t x, int16_t y) {
    m_selectedCellX = x;
    m_selectedCellY = y;
}

void UIMerchantShopMakeWnd::SubmitShop() {
    // The title pointer is valid only until this function returns, so the receiver has to use the
    // text during the call.
    const std::string title = TitleText();
    if (IsVending()) {
        ShopMakeRequest(kShopMakeModeOpenVendingOnCell, reinterpret_cast<intptr_t>(title.c_str()));
    } else {
        ShopMakeRequest(kShopMakeModeOpenBuyingOnCell, reinterpret_cast<intptr_t>(title.c_str()),
                        static_cast<intptr_t>(ShopMakeNumberOr0(m_limitEdit)));
    }
}

void UIMerchantShopMakeWnd::OnShopItemList(int32_t /*count*/, const std::vector<int32_t>& indexes) {
    // From now on OK leads to placing and Cancel to a withdraw request, in place of the direct
    // opening and closing.
    m_listReceived = 1;
    CClientState& state = GetClientState();
    if (IsVending()) {
        state.ClearMerchantMirrorItemList();
        for (const int32_t index : indexes) {
            const ITEM_RECORD item = state.GetItemByIndex(index);
            // Indexes for which the client state returns an empty record are skipped, so the
            // vending mirror lists just the items that were found.
            if (item.m_index != 0) state.m_merchantMirrorItemList.push_back(item);
        }
    }
    g_windowMgr.SendMsgIfOpen(MirrorWindowId(), kShopMakeMsgRefresh);
}

// ---- The saved shop and the summaries ----

void UIMerchantShopMakeWnd::AddOptionButton() {
    // Repeated calls add no second button.
    if (m_restoreButton != nullptr) return;
    m_restoreButton = new UIBasicButton();
    m_restoreButton->Create(60, UIBasicButton::kDefaultHeight);
    m_restoreButton->SetText(60, MsgStr(kShopMakeMsgRestoreCaption));
    m_restoreButton->SetToolTip(MsgStr(kShopMakeMsgRestoreTip));
    m_restoreButton->m_id = kRestoreButtonId;
    m_restoreButton->Move(m_width - 156, m_height - 24);
    AddChild(m_restoreButton);
}

void UIMerchantShopMakeWnd::OnRestoreClicked() {
    if (m_restoreButton == nullptr) return;
    // Disabled before the load is requested, so a second click cannot start another one.
    // RestoreFromBackup enables it again.
    m_restoreButton->m_disabled = true;
    const CClientState& state = GetClientState();
    // A load that brings a saved shop ends in RestoreFromBackup.
    GetClientState().m_storeInfoBackup.RequestLoad(static_cast<uint32_t>(state.m_aid),
                                                   static_cast<uint32_t>(state.m_gid), state.m_serverName,
                                                   m_shopKind);
}

void UIMerchantShopMakeWnd::RestoreFromBackup() {
    CMCStoreInfoBackup& backup = GetClientState().m_storeInfoBackup;
    // An empty title means there is no saved shop to bring back, so the current rows are kept and
    // only the button is enabled again.
    if (backup.m_title.empty()) {
        if (m_restoreButton != nullptr) m_restoreButton->m_disabled = false;
        return;
    }
    m_titleEdit->SetText(backup.m_title.c_str());
    // All rows are cleared first, and vending rows locked, so that nothing typed earlier remains
    // below a shorter saved list.
    for (int32_t i = 0; i < m_rowCount; ++i) {
        UIEditCtrl* price = m_priceEdits[static_cast<size_t>(i)];
        price->SetText("0");
        if (IsVending()) EnableRow(i, false);
    }
    const std::vector<merchantshop::RestoredRow> rows = merchantshop::RestoreShopMakeList(m_shopKind, m_rowCount);
    for (size_t j = 0; j < rows.size() && j < static_cast<size_t>(m_rowCount); ++j) {
        UIEditCtrl* price = m_priceEdits[j];
        EnableRow(static_cast<int32_t>(j), true);
        price->SetText(rows[j].priceText.c_str());
        price->SelectAll();
        if (IsVending()) {
            ShopMakeColourEdit(price, rows[j].price);
            m_lastTextLength = static_cast<int32_t>(rows[j].priceText.size());
        } else if (m_countEdits[j] != nullptr) {
            m_countEdits[j]->SetText(rows[j].amountText.c_str());
        }
    }
    // Both windows are refreshed after the list has been rebuilt, since they draw from the client
    // state's lists.
    SendMsg(this, kShopMakeMsgRefresh);
    g_windowMgr.SendMsgIfOpen(MirrorWindowId(), kShopMakeMsgRefresh);
    if (m_restoreButton != nullptr) m_restoreButton->m_disabled = false;
    // Dropped last, once the saved prices and amounts are in the edits.
    backup.ClearItems();
}

void UIMerchantShopMakeWnd::BuildSaleListText() {
    std::vector<merchantshop::ShopMakeRow> rows;
    // Uses the texts as they stand in the edits, not the stored prices. The amount is left empty
    // because a vending row has no amount edit.
    for (size_t i = 0; i < m_items.size() && i < static_cast<size_t>(m_rowCount); ++i)
        rows.push_back({m_items[i], m_priceEdits[i]->m_text, ""});
    merchantshop::PrintSummary(merchantshop::SaleListLines(rows, GetClientState().m_money));
}

void UIMerchantShopMakeWnd::BuildBuyListText() {
    std::vector<merchantshop::ShopMakeRow> rows;
    for (size_t i = 0; i < m_items.size() && i < static_cast<size_t>(m_rowCount); ++i) {
        const std::string amount = m_countEdits[i] != nullptr ? m_countEdits[i]->m_text : "";
        rows.push_back({m_items[i], m_priceEdits[i]->m_text, amount});
    }
    merchantshop::PrintSummary(merchantshop::BuyListLines(rows, GetClientState().m_money));
}

// ---- Mouse ----

ITEM_RECORD UIMerchantShopMakeWnd::GetItemAt(int32_t x, int32_t y) const {
    if (x < 1 || x >= m_width - 20 || y < 27 || y >= m_rowsShown * kRowHeight + 44) return ITEM_RECORD();
    const int32_t row = (y - 44) / kRowHeight;
    int32_t shown = 0;
    int32_t skipped = 0;
    for (const ITEM_RECORD& item : m_items) {
        // Skips entries exactly as DrawItems does, hidden items included. If the two differed, a
        // click would pick another item than the one drawn there.
        if (skipped < m_firstRow * m_columns) {
            ++skipped;
            continue;
        }
        if (UIItemBaseWnd::IsHiddenEggItem(item)) continue;
        // Only the icon column at the left answers with the item. The rest of the row gives an
        // empty record, whose index of 0 callers treat as no hit.
        if (shown == row) return x < 35 ? item : ITEM_RECORD();
        ++shown;
    }
    return ITEM_RECORD();
}

void UIMerchantShopMakeWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < UIItemBaseWnd::kTitleHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (shopwnd::IsReplayDrivingWindows()) return;
    const ITEM_RECORD item = GetItemAt(x, y);
    UIGameModeLink* mode = GetGameModeLink();
    if (item.m_index == 0 || mode == nullptr) return;
    mode->BeginItemDrag(IsVending() ? kDragVendingRow : kDragBuyingRow, item, item.m_count, -1);
}

void UIMerchantShopMakeWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index == 0) return;
    if (!platform::GetKeyboardState().IsKeyHeld(platform::VK_MENU)) {
        shopwnd::ShowItemInfo(this, item, 0);
        return;
    }
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // The drag is begun first because the mirror reads it while handling the message. The item
    // goes back with its full count, and the vending mirror is tried before the buying one.
    if (UIWindow* mirror = g_windowMgr.GetWindow(kVendingMirrorWindowId)) {
        mode->BeginItemDrag(kDragVendingRow, item, item.m_count, -1);
        mirror->SendMsg(this, kShopMakeMsgTakeIn);
        g_windowMgr.KillFocusEdit();
    } else if (UIWindow* buyingMirror = g_windowMgr.GetWindow(kBuyingMirrorWindowId)) {
        mode->BeginItemDrag(kDragBuyingRow, item, item.m_count, -1);
        buyingMirror->SendMsg(this, kShopMakeMsgTakeIn);
    }
}

void UIMerchantShopMakeWnd::OnWheel(int32_t delta) {
    if (m_scrollActive == 0) return;
    const int32_t step = std::min(kShopMakeWheelStep, m_pageRows - 1);
    // A positive delta scrolls towards the top. With a page of four rows the step is min(3, 3) =
    // 3.
    SendMsg(m_scrollBar, kShopMakeMsgScroll, delta >= 0 ? -step : step);
}

// ---- Drawing ----

void UIMerchantShopMakeWnd::DrawNetAmount(int32_t x, int32_t y, int64_t amount) {
    const std::string text = shopwnd::GroupedNumber(amount);
    const UIFrameWnd::NumberColors colours = UIFrameWnd::GetNumberColor(amount);
    // Amounts without a second colour are drawn as plain text; the others are drawn bold with both
    // colours.
    if (colours.second == UIFrameWnd::kNoColour) {
        DrawTextAt(x, y, text.c_str(), 0, 0, kShopMakeFontHeight, colours.first, 0, 0);
    } else {
        DrawBoldText(x, y, text.c_str(), colours.first, colours.second, 0, 0, kShopMakeFontHeight);
    }
}

void UIMerchantShopMakeWnd::OnDraw() {
    ClearDC(0);
    DrawTitleBar(false, "", 0);
    FillBox(0, 17, m_width, m_height - 38, GetColorChipGdi(2, 2));
    const int32_t barHeight = DrawButtonBar(2, m_width, IsVending() ? 1 : 2);

    for (int32_t i = 0; i < m_rowCount; ++i) {
        const bool shown = i >= m_firstRow && i < m_firstRow + m_rowsShown;
        // Drawing also places the edits: each y is counted from the first visible row, so a scroll
        // only has to change m_firstRow and ask for a redraw.
        const int32_t y = kFirstRowY + kRowHeight * (i - m_firstRow);
        UIEditCtrl* price = m_priceEdits[static_cast<size_t>(i)];
        price->SetShow(shown ? 1 : 0);
        price->Move(m_width - 119, y);
        if (UIEditCtrl* amount = m_countEdits[static_cast<size_t>(i)]) {
            amount->SetShow(shown ? 1 : 0);
            amount->Move(m_width - 221 + (shown ? 0 : kShopMakeHiddenShift), y);
        }
    }
    if (IsVending()) {
        DrawVendingRows();
    } else {
        DrawBuyingRows(barHeight);
    }
    // Icons and names come last, because the rows' slot backgrounds would otherwise cover them.
    DrawItems();
}

void UIMerchantShopMakeWnd::DrawVendingRows() {
    for (int32_t r = 0; r < m_rowsShown; ++r) {
        const int32_t yr = 72 + kRowHeight * r;
        DrawTextAt(m_width - 165, yr - 15, MsgStr(kShopMakeMsgPriceLabel), 0, 0, kShopMakeFontHeight,
                   kShopMakeBlack, 0, 0);
        DrawItemWinMid(3, yr - 18);
        // The slot on screen is turned into a list row, as the edits are stored by list row.
        const int32_t row = m_firstRow + r;
        if (row >= m_rowCount) continue;
        int64_t price = 0;
        if (!ShopMakeNumber(m_priceEdits[static_cast<size_t>(row)]->m_text, price) || price <= 0) continue;
        DrawTextAt(m_width - 165, yr, MsgStr(kShopMakeMsgNetLabel), 0, 0, kShopMakeFontHeight, kShopMakeBlack, 0, 0);
        const int32_t labelWidth = GetTextWidth(MsgStr(kShopMakeMsgNetLabel), 0, 0, kShopMakeFontHeight, 0, 0);
        // What the seller receives: the negative rate takes the commission off, so 20,000,000
        // leaves 19,000,000.
        DrawNetAmount(m_width - 165 + labelWidth, yr, price + ShopMakeCommission(price, -GetCommissionRate(price)));
    }
    // The title is drawn in white one pixel lower and to the right, then in black on top, which
    // gives it a light edge.
    DrawTextAt(17, 4, MsgStr(kShopMakeMsgVendingTitle), 0, 0, kShopMakeFontHeight, kShopMakeWhite, 0, 0);
    DrawTextAt(16, 3, MsgStr(kShopMakeMsgVendingTitle), 0, 0, kShopMakeFontHeight, kShopMakeBlack, 0, 0);
    DrawTextAt(2, 25, MsgStr(kShopMakeMsgTitleLabel), 0, 0, kShopMakeFontHeight, kShopMakeBlack, 0, 0);
    DrawTextAt(5, m_height - 43, MsgStr(kShopMakeMsgVendingNotice), 0, 0, kShopMakeFontHeight, kShopMakeRed, 0, 0);
}

void UIMerchantShopMakeWnd::DrawBuyingRows(int32_t barHeight) {
    const int32_t rows = std::max(static_cast<int32_t>(m_items.size()), m_pageRows);
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t yr = 72 + kRowHeight * r;
        DrawTextAt(m_width - 155, yr - 15, MsgStr(kShopMakeMsgBuyingPriceLabel), 0, 0, kShopMakeFontHeight,
                   kShopMakeBlack, 0, 0);
        DrawTextAt(m_width - 176, yr - 15, MsgStr(kShopMakeMsgAmountLabel), 0, 0, kShopMakeFontHeight,
                   kShopMakeBlack, 0, 0);
        DrawItemWinMid(3, yr - 18);
        // Slots beyond the shop's row count keep their captions and background but have no edit to
        // read.
        if (r >= m_rowCount) continue;
        int64_t price = 0;
        if (!ShopMakeNumber(m_priceEdits[static_cast<size_t>(r)]->m_text, price) || price <= 0) continue;
        DrawTextAt(m_width - 155, yr, MsgStr(kShopMakeMsgNetLabel), 0, 0, kShopMakeFontHeight, kShopMakeBlack, 0, 0);
        const int32_t labelWidth = GetTextWidth(MsgStr(kShopMakeMsgNetLabel), 0, 0, kShopMakeFontHeight, 0, 0);
        // What the buyer pays: here the commission is added, so a price of 20,000,000 shows
        // 21,000,000.
        DrawNetAmount(m_width - 155 + labelWidth, yr, price + ShopMakeCommission(price, GetCommissionRate(price)));
    }
    DrawTextAt(17, 4, MsgStr(kShopMakeMsgBuyingTitle), 0, 0, kShopMakeFontHeight, kShopMakeWhite, 0, 0);
    DrawTextAt(16, 3, MsgStr(kShopMakeMsgBuyingTitle), 0, 0, kShopMakeFontHeight, kShopMakeBlack, 0, 0);
    DrawTextAt(2, 25, MsgStr(kShopMakeMsgTitleLabel), 0, 0, kShopMakeFontHeight, kShopMakeBlack, 0, 0);
    // The limit stands on the lowest strip of the two-line bar and the zido line one strip higher.
    // Both are measured from the bottom, so they follow a change of height.
    const int32_t lineY = m_height - barHeight + 5;
    const int32_t labelWidth = GetTextWidth(MsgStr(kShopMakeMsgLimitLabel), 0, 0, kShopMakeFontHeight, 0, 0);
    if (m_limitEdit != nullptr) {
        m_limitEdit->Move(labelWidth + 10, lineY);
        DrawTextAt(labelWidth + 10 + m_limitEdit->m_width + 5, lineY, "Zido", 0, 0, kShopMakeFontHeight,
                   kShopMakeBlack, 0, 0);
    }
    DrawTextAt(5, lineY, MsgStr(kShopMakeMsgLimitLabel), 0, 0, kShopMakeFontHeight, kShopMakeBlack, 0, 0);
    const CClientState& state = GetClientState();
    const int32_t zidoY = m_height - 2 * barHeight + 5;
    DrawTextAt(5, zidoY, MsgStr(kShopMakeMsgZidoLabel), 0, 0, kShopMakeFontHeight, kShopMakeBlack, 0, 0);
    const std::string zido = shopwnd::Format("%s Zido", {shopwnd::GroupedNumber(state.m_money).c_str()});
    DrawTextRightAligned(155, zidoY, zido.c_str(), 0, 0, kShopMakeFontHeight, kShopMakeBlack, 0);
    const int32_t weight = state.m_statusValues[CClientState::kStatusWeight];
    const int32_t maxWeight = state.m_statusValues[CClientState::kStatusMaxWeight];
    std::string weightText;
    uint32_t weightColour = kShopMakeBlack;
    if (m_listReceived != 0) {
        weightText = shopwnd::Format("Max Weight : %3d", {maxWeight});
    } else {
        weightText = shopwnd::Format("Weight : %3d / %3d", {weight, maxWeight});
        // The text turns red from 50 percent on, as with 1000 of 2000. A maximum of 0 is taken as
        // 1 to avoid a division by zero, and the product is formed in 64 bits.
        if (static_cast<int64_t>(weight) * 100 / std::max(maxWeight, 1) >= 50) weightColour = kShopMakeRed;
    }
    DrawTextRightAligned(m_width - 20, zidoY, weightText.c_str(), 0, 0, kShopMakeFontHeight, weightColour, 0);
    DrawTextAt(5, m_height - 72, MsgStr(kShopMakeMsgBuyingNotice), 0, 0, kShopMakeFontHeight, kShopMakeRed, 0, 0);
}

void UIMerchantShopMakeWnd::DrawItems() {
    int32_t skipped = 0;
    int32_t n = 0;
    for (const ITEM_RECORD& item : m_items) {
        if (skipped < m_firstRow * m_columns) {
            ++skipped;
            continue;
        }
        // Hidden items are passed over without raising n, so they leave no gap between the rows.
        if (UIItemBaseWnd::IsHiddenEggItem(item)) continue;
        if (n >= m_rowsShown * m_columns) break;
        const int32_t x = kRowHeight * (n % m_columns);
        const int32_t y = kRowHeight * (n / m_columns);
        DrawItemIcon(7 + x, 48 + y, &item, false, false);
        shopwnd::DrawItemNameInWidth(*this, 39 + x, 57 + y, 100, item);
        ++n;
    }
}

// ---- Replay ----

std::vector<uint8_t> UIMerchantShopMakeWnd::GetSaveData() {
    // The snapshot holds no items or prices. Its tags only say which kind of set-up window was
    // open.
    return IsVending() ? shopwnd::EmptySnapshot(kVendingSnapshotBegin, kVendingSnapshotEnd)
                       : shopwnd::EmptySnapshot(kBuyingSnapshotBegin, kBuyingSnapshotEnd);
}

void UIMerchantShopMakeWnd::Restore(const uint8_t* bytes, size_t length) {
    if (length < 2) return;
    // The tag is stored low byte first: bytes 0x34 0x12 read as 0x1234.
    const auto firstTag = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    if (firstTag != kVendingSnapshotBegin && firstTag != kBuyingSnapshotBegin) return;
    for (const shopwnd::SnapshotBlock& block : shopwnd::ReadSnapshotBlocks(bytes + 6, length - std::min<size_t>(length, 6))) {
        int32_t mirror = -1;
        // The end tag tells which mirror window belongs to the snapshot. That window is made and
        // refreshed, and reading stops at the first end tag found.
        if (block.tag == kVendingSnapshotEnd) mirror = kVendingMirrorWindowId;
        if (block.tag == kBuyingSnapshotEnd) mirror = kBuyingMirrorWindowId;
        if (mirror < 0) continue;
        if (UIWindow* window = g_windowMgr.MakeWindow(mirror)) window->SendMsg(this, kShopMakeMsgRefresh);
        return;
    }
}
