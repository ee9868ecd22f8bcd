/*
 * Runs an open trade: it shows what both sides offer, takes the player's money and items, and
 * leads through lock and confirmation. Offers, locks and cancels go out as messages to the current
 * mode, while accepted locks, the partner's data and item reloads come back through SendMsg. Items
 * are copied from the client state on a reload, and the money totals are read from it at each
 * draw. The lock and sent flags decide which buttons can be reached and stop repeated requests. A
 * null m_moneyEntry means that money can no longer be typed, so code that uses the entry depends
 * on that check.
 */
#include "ui/windows/basic/UIExchangeWnd.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "resource/StringUtils.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/basic/ItemTextSegments.h"
#include "ui/windows/basic/TaggedBlock.h"

namespace {

constexpr const char* kTradeTitleBar = "유저인터페이스\\basic_interface\\titlebar_fix2.bmp";
constexpr const char* kTradeBackground = "유저인터페이스\\basic_interface\\exchange_bg2.bmp";
constexpr const char* kTradeOkDisabled = "유저인터페이스\\btn_ok_dis.bmp";
constexpr const char* kTradeExchangeDisabled = "유저인터페이스\\btn_exchange_dis.bmp";
constexpr const char* kTradeBoxTicked = "유저인터페이스\\checkbox_1.bmp";
constexpr const char* kTradeBoxEmpty = "유저인터페이스\\checkbox_0.bmp";
// Message texts.
constexpr int32_t kTradeMsgDigitsOnly = 602;
constexpr int32_t kTradeMsgAboveCap = 2467;
constexpr int32_t kTradeMsgScreenshotLabel = 1831;
constexpr int32_t kTradeMsgTitle = 206;
constexpr int32_t kTradeMsgScreenshotName = 1832;
constexpr int32_t kTradeMsgItemWithOptions = 2600;
// The yes answer of a yes/no box.
constexpr int32_t kTradeAnswerYes = 172;
constexpr int32_t kTradeYesNoBox = 2;
// The drag of an item out of the inventory.
constexpr int32_t kTradeInventorySource = 1;
// The count window and the purpose that brings its number here.
constexpr int32_t kTradeCountWnd = 15;
constexpr int32_t kTradeCountMsgPurpose = 13;
constexpr int32_t kTradeCountPurpose = 5;
// The item description window and its message that takes a record.
constexpr int32_t kTradeItemInfoWnd = 12;
constexpr int32_t kTradeItemInfoMsgShow = 24;
// The chat window's message that gives its input the keyboard again.
constexpr int32_t kTradeChatMsgFocusInput = 54;
// The item kind whose shown name carries its refine and card parts.
constexpr int32_t kTradeBalloonNameKind = 21;
// The service type whose partner line has no character code.
constexpr int32_t kTradeServiceNoCode = 6;
// Colours (0x00BBGGRR).
constexpr uint32_t kTradeWhite = 0xFFFFFF;
constexpr uint32_t kTradeBlack = 0x000000;
constexpr uint32_t kTradePartnerGrey = 0xB4B4B4;
constexpr uint32_t kTradeAmountShade = 0x323232;
constexpr uint32_t kTradeLabelRed = 0x0000FF;
// The money entry's place while it exists, and below the window after.
constexpr int32_t kTradeEntryX = 145;
constexpr int32_t kTradeEntryY = 330;
constexpr int32_t kTradeEntryWidth = 88;
constexpr int32_t kTradeEntryHeight = 16;
constexpr int32_t kTradeRemovedEntryX = 129;
constexpr int32_t kTradeRemovedEntryY = 500;
// A formatted 64-bit amount.
constexpr size_t kTradeAmountBufferSize = 24;
// The longest partner name a snapshot restores.
constexpr size_t kTradeSnapshotNameMax = 259;


// Without a current mode the message is dropped, and the callers are not told.
void SendTradeRequest(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, a2);
}

// The entry's text with one blank after it, with its commas squeezed out;
// false when anything but digits and blanks remains.
bool ReadNumberText(const char* entryText, std::string& digits) {
    // The check edits the buffer it is given, so it works on a copy and not on the control's own
    // text. "1,234" comes back as a text that reads as 1234. A null text leaves just the blank.
    digits = std::string(entryText != nullptr ? entryText : "") + " ";
    return CClientState::IsNumberText(digits.data());
}

// A text of digits and blanks as a 64-bit number; values past the type's
// range stay at its end.
int64_t ParseTradeAmount(const std::string& digits) {
    // Reading stops at the first blank after the digits, and a text of blanks alone gives 0.
    const long long value = std::strtoll(digits.c_str(), nullptr, 10);
    return static_cast<int64_t>(value);
}

// The leading number of a text as 32 bits, as atoi reads it, kept in range.
int32_t ParseLeadingInt32(const char* text) {
    if (text == nullptr) return 0;
    const long long value = std::strtoll(text, nullptr, 10);
    // Clamping has to come before the cast: 5000000000 becomes 2147483647, where the cast alone
    // would leave 705032704.
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

UIExchangeWnd::UIExchangeWnd() = default;

UIExchangeWnd::~UIExchangeWnd() = default;

// ---- creation and layout ----

void UIExchangeWnd::OnCreate(int32_t /*w*/, int32_t h) {
    SendMsg(this, kMsgReload);
    // The flags must be cleared before LayoutButtons runs, since it places the buttons by them: OK
    // starts in reach, the trade button out of reach.
    m_ownLocked = 0;
    m_partnerLocked = 0;
    m_okSent = 0;
    m_tradeSent = 0;
    m_cancelSent = 0;

    m_okButton = AddDialogButton(*this, "btn_ok", kOkId, kOkX, h - 23);
    m_tradeButton = AddDialogButton(*this, "btn_exchange", kTradeId, kTradeX, h - 23);
    m_cancelButton = AddDialogButton(*this, "btn_cancel", kCancelId, kCancelX, h - 23);
    LayoutButtons();

    m_moneyEntry = new UIEditCtrl();
    m_moneyEntry->Create(kTradeEntryWidth, kTradeEntryHeight);
    m_moneyEntry->Move(kTradeEntryX, kTradeEntryY);
    m_moneyEntry->m_maxLength = kEntryMaxLength;
    m_moneyEntry->SetBackColor(232, 232, 232);
    m_moneyEntry->SetText("0");
    AddChild(m_moneyEntry);
    g_windowMgr.SetFocusEdit(m_moneyEntry);
    // With the "0" selected, the first digit typed replaces it.
    m_moneyEntry->SelectAll();

    m_screenshotBox = new UICheckBox();
    m_screenshotBox->Create(48, 12);
    m_screenshotBox->SetBitmaps(kTradeBoxTicked, kTradeBoxEmpty);
    m_screenshotBox->Move(105, h - 19);
    // m_takeScreenshot is not reset above with the other flags, so the box shows whatever choice
    // the field already holds.
    m_screenshotBox->SetCheckSilent(m_takeScreenshot != 0 ? 1 : 0);
    AddChild(m_screenshotBox);

    m_defPushId = kNoWindowId;
}

// Buttons are hidden by moving them kHiddenOffset away, not by deleting them, so the pointers stay
// usable. Call this after a change to either lock flag or to m_tradeSent.
void UIExchangeWnd::LayoutButtons() {
    const int32_t row = m_height - 23;
    const bool tradeOpen = m_ownLocked != 0 && m_partnerLocked != 0 && m_tradeSent == 0;
    // The flag is used as a factor and must be exactly 0 or 1; any other value would put the
    // button at a wrong offset.
    if (m_okButton != nullptr) m_okButton->Move(kOkX, row + kHiddenOffset * m_ownLocked);
    if (m_tradeButton != nullptr) m_tradeButton->Move(kTradeX, row + (tradeOpen ? 0 : kHiddenOffset));
    if (m_cancelButton != nullptr) m_cancelButton->Move(kCancelX, row);
    Invalidate();
}

void UIExchangeWnd::RemoveMoneyEntry() {
    // Waits for the player's own lock. A call made because the partner locked first, or right
    // after an offer was sent, changes nothing; the entry goes once kMsgOwnLocked has set the
    // flag.
    if (m_ownLocked == 0) return;
    if (m_moneyEntry != nullptr) {
        // The focus is released first, so that keys no longer go to a control that is about to
        // leave the visible area.
        g_windowMgr.SetFocusEdit(nullptr);
        m_moneyEntry->Move(kTradeRemovedEntryX, kTradeRemovedEntryY);
        // The control is not deleted; it was added as a child and is only moved away. Clearing the
        // pointer is what tells OnProcess and the offer methods that the entry is gone.
        m_moneyEntry = nullptr;
        g_windowMgr.SendMsgIfOpen(UIWindowMgr::kChatWnd, kTradeChatMsgFocusInput);
    }
    Invalidate();
}

// ---- messages ----

intptr_t UIExchangeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            OnClick(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            return 0;
        case kMsgWheel:
            return 0;
        case kMsgReload:
            ReloadItems();
            return 0;
        case kMsgOfferDragged:
            OfferDraggedItem();
            return 0;
        case kMsgSetPartner: {
            const char* name = reinterpret_cast<const char*>(a1);
            // The name is copied, so the sender's buffer may end with the call. Restore relies on
            // this when it passes a local string.
            m_partnerName = name != nullptr ? name : "";
            m_partnerNumber = static_cast<int32_t>(a2);
            m_partnerLevel = static_cast<int16_t>(a3);
            Invalidate();
            return 0;
        }
        case kMsgOwnLocked:
            // Set before the two calls below, because both read it: RemoveMoneyEntry would return
            // at once, and LayoutButtons would leave OK in its place.
            m_ownLocked = 1;
            RemoveMoneyEntry();
            LayoutButtons();
            return 0;
        case kMsgPartnerLocked:
            m_partnerLocked = 1;
            RemoveMoneyEntry();
            LayoutButtons();
            return 0;
        case kMsgRestore:
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIExchangeWnd::ReloadItems() {
    const CClientState& state = GetClientState();
    m_ownItems.clear();
    m_partnerItems.clear();
    // Slots with a count of 0 are left out, so a list position is not a slot number: with slots 0
    // and 2 filled, the list has positions 0 and 1. The entries are copies and stay as they are
    // until the next kMsgReload.
    for (int32_t i = 0; i < kRowCount; ++i) {
        const ITEM_RECORD own = state.GetDealItem(i);
        if (own.m_count != 0) m_ownItems.push_back(own);
        const ITEM_RECORD partner = state.GetDealPartnerItem(i);
        if (partner.m_count != 0) m_partnerItems.push_back(partner);
    }
    Invalidate();
}

void UIExchangeWnd::OnClick(int32_t id, int32_t value) {
    switch (id) {
        case kOkId:
            // m_okSent is set only at the end of OfferEntryAndLock, so a refused entry text leaves
            // OK ready for another try.
            if (m_okSent == 0) OfferEntryAndLock();
            return;
        case kCancelId:
            // A second click sends nothing; the flag is cleared again only in OnCreate or by a
            // snapshot.
            if (m_cancelSent != 0) return;
            SendTradeRequest(kModeMsgCancel);
            m_cancelSent = 1;
            return;
        case kScreenshotBoxId:
            m_takeScreenshot = value != 0 ? 1 : 0;
            return;
        case kOfferMoneyId:
            OfferEntryWithoutCheck();
            return;
        case kTradeId:
            if (m_tradeSent == 0) Confirm();
            return;
        default:
            return;
    }
}

// Sends the new total, not the addition. With 1000 on hand, 200 already offered and 5000 added,
// the addition is cut to 1000 and 1200 is sent. Callers pass a value of 0 or more, as no lower
// limit is applied to it here.
void UIExchangeWnd::OfferMoney(int64_t added) {
    const CClientState& state = GetClientState();
    const int64_t onHand = std::max<int64_t>(state.m_money, 0);
    // Added up in 64 bits, so that two large 32-bit amounts cannot overflow before the limit below
    // is applied.
    const int64_t total = static_cast<int64_t>(state.m_dealMoney) + std::min(added, onHand);
    // Money travels in the same message as an item, with 0 where OfferDraggedItem passes the item
    // index.
    SendTradeRequest(kModeMsgAddItem, 0, static_cast<intptr_t>(std::min<int64_t>(total, INT32_MAX)));
}

void UIExchangeWnd::OfferEntryAndLock() {
    if (m_moneyEntry != nullptr) {
        std::string digits;
        if (!ReadNumberText(m_moneyEntry->GetText(), digits)) {
            // Leaves before anything is sent: a text that is not a number neither offers money nor
            // locks the side.
            RefuseEntryText();
            return;
        }
        const int64_t value = std::clamp<int64_t>(ParseTradeAmount(digits), 0, INT32_MAX);
        OfferMoney(value);
        RemoveMoneyEntry();
    }
    // Follows the money offer, so that the amount is sent before the side is locked. Without an
    // entry only the lock goes out.
    SendTradeRequest(kModeMsgLock);
    m_okSent = 1;
}

// Unlike the OK path, this shows no box for a bad text and does not lock the side. A negative
// number is offered as 0.
void UIExchangeWnd::OfferEntryWithoutCheck() {
    if (m_moneyEntry == nullptr) return;
    OfferMoney(std::max(ParseLeadingInt32(m_moneyEntry->GetText()), 0));
    RemoveMoneyEntry();
}

void UIExchangeWnd::Confirm() {
    if (m_takeScreenshot != 0) {
        std::string caption;
        // If the message text cannot be formatted with the name, the plain partner name serves as
        // the caption. The string must outlive the SendMsg call below, which gets only its
        // pointer.
        if (!CheckedFormat(caption, MsgStr(kTradeMsgScreenshotName), {m_partnerName.c_str()}).IsOk())
            caption = m_partnerName;
        if (CMode* mode = g_modeHost.GetCurrentMode())
            mode->SendMsg(kModeMsgScreenshot, reinterpret_cast<intptr_t>(caption.c_str()));
    }
    SendTradeRequest(kModeMsgConfirm);
    // Set before LayoutButtons, which then moves the trade button away and lets the disabled
    // picture show.
    m_tradeSent = 1;
    LayoutButtons();
}

// ---- items brought in by drags ----

void UIExchangeWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    // Nothing can be added after the own lock, and only drags from the inventory count. A refused
    // drop still reports the end of the drag, so that the mode does not go on with it.
    if (m_ownLocked != 0 || drag == nullptr || drag->Source() != kTradeInventorySource) {
        SendTradeRequest(kModeMsgEndDrag);
        return;
    }
    // A single piece needs no question. For any other count the count window is opened, and the
    // drag is not ended on that path.
    if (drag->Count() == 1) {
        SendMsg(this, kMsgOfferDragged);
        return;
    }
    g_windowMgr.SetShowWindow(kTradeCountWnd, true);
    g_windowMgr.SendMsgIfOpen(kTradeCountWnd, kTradeCountMsgPurpose, kTradeCountPurpose);
}

// The item comes from the game mode's drag data, not from the DragRecord given to OnDrop. It is
// read before the end of the drag is sent, which goes out even when there is no game mode to ask.
void UIExchangeWnd::OfferDraggedItem() {
    if (const UIGameModeLink* game = GetGameModeLink()) {
        SendTradeRequest(kModeMsgAddItem, game->GetDragItemInfo().ItemIndex(), game->GetDragItemInfo().Count());
    }
    SendTradeRequest(kModeMsgEndDrag);
}

// ---- the money entry, checked as it is typed ----

void UIExchangeWnd::OnProcess() {
    if (m_moneyEntry == nullptr) return;
    const int32_t length = m_moneyEntry->GetTextLength();
    // A change of length is what starts a check. CheckMoneyEntry stores the length it leaves
    // behind, so the commas it puts in do not start another one.
    if (length == m_lastEntryLength) return;
    // Stored before the check, so a call that comes in while a message box is up finds no change
    // and opens no second box.
    m_lastEntryLength = length;
    // An emptied entry is left alone, so the player can clear it and type a new amount without a
    // "0" coming back.
    if (length == 0) return;
    CheckMoneyEntry();
}

void UIExchangeWnd::RefuseEntryText() {
    g_windowMgr.ModalMsgBox(MsgStr(kTradeMsgDigitsOnly));
    // A lock reported while the box was up may have taken the entry away.
    if (m_moneyEntry == nullptr) return;
    // Goes back to the last text that was accepted: after "12" a typed "12a" returns to "12". The
    // stored length is still 3, so the next OnProcess checks the restored text once more.
    m_moneyEntry->SetText(m_lastEntryText.c_str());
    g_windowMgr.SetFocusEdit(m_moneyEntry);
}

// Needs an existing entry, which OnProcess makes sure of. The amount falls into one of three
// cases: nothing, above the cap, or in range.
void UIExchangeWnd::CheckMoneyEntry() {
    std::string digits;
    if (!ReadNumberText(m_moneyEntry->GetText(), digits)) {
        RefuseEntryText();
        return;
    }
    int64_t value = ParseTradeAmount(digits);
    if (value <= 0) {
        m_moneyEntry->SetText("0");
        m_lastEntryText = m_moneyEntry->GetText();
    } else if (value > kMoneyCap) {
        const int32_t answer = g_windowMgr.ModalMsgBox(MsgStr(kTradeMsgAboveCap), kTradeYesNoBox);
        // As in RefuseEntryText, the entry may have been taken away while the box was open.
        if (m_moneyEntry == nullptr) return;
        if (answer == kTradeAnswerYes) {
            char capped[kTradeAmountBufferSize];
            m_moneyEntry->SetText(FormatInt64Comma(kMoneyCap, capped, sizeof(capped)));
            value = kMoneyCap;
        } else {
            m_moneyEntry->SetText(m_lastEntryText.c_str());
        }
    } else {
        char grouped[kTradeAmountBufferSize];
        // Regroups the digits after each edit: a 5 typed behind "1,234" gives "1,2345", which is
        // read as 12345 and written back as "12,345".
        m_moneyEntry->SetText(FormatInt64Comma(value, grouped, sizeof(grouped)));
        m_lastEntryText = m_moneyEntry->GetText();
    }
    const NumberColors colours = GetNumberColor(value);
    m_moneyEntry->m_textColor = colours.first;
    m_moneyEntry->m_textColor2 = static_cast<int32_t>(colours.second);
    m_moneyEntry->Invalidate();
    // Takes the length after the rewrite: "1234" has 4 characters but becomes "1,234" with 5, and
    // the old length would start another check on the next OnProcess.
    m_lastEntryLength = m_moneyEntry->GetTextLength();
    m_moneyEntry->MoveCaretToEnd();
}

// ---- drawing ----

std::string UIExchangeWnd::MakePartnerLine() const {
    // A number below 1 means that there are no details to show, so the level is left out as well.
    // Otherwise name "Ann" and level 50 give "Ann  Lv50", followed by the code in brackets where
    // the service type has one.
    if (m_partnerNumber < 1) return m_partnerName;
    std::string line = m_partnerName + "  Lv" + std::to_string(m_partnerLevel);
    if (GetClientState().m_serviceType == kTradeServiceNoCode) return line;
    return line + " (" + CClientState::MakeNumberCode(static_cast<uint32_t>(m_partnerNumber)) + ")";
}

void UIExchangeWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap(kTradeTitleBar), false);
    DrawBitmap(0, 17, LoadUIBitmap(kTradeBackground), false);
    DrawOutlinedText(123, m_height - 20, MsgStr(kTradeMsgScreenshotLabel), 0, kTradeLabelRed, kTradeWhite, 0, 12, 1,
                     0);

    const std::string title = std::string(MsgStr(kTradeMsgTitle)) + " : ";
    // The same text is drawn twice, the light copy one pixel right and down and the black one over
    // it, which gives the letters an edge. The order matters, since the later copy covers the
    // earlier one.
    DrawTextAt(13, 4, title.c_str(), 0, 0, 12, kTradeWhite, 0, 0);
    DrawTextAt(12, 3, title.c_str(), 0, 0, 12, kTradeBlack, 0, 0);
    const std::string partner = MakePartnerLine();
    DrawTextAt(63, 4, partner.c_str(), 0, 0, 12, kTradePartnerGrey, 0, 0);
    DrawTextAt(62, 3, partner.c_str(), 0, 0, 12, kTradeBlack, 0, 0);

    // These pictures lie where LayoutButtons puts the real buttons, and are what the player sees
    // once a button has been moved away.
    DrawBitmap(kOkX, m_height - 23, LoadUIBitmap(kTradeOkDisabled), false);
    DrawBitmap(kTradeX, m_height - 23, LoadUIBitmap(kTradeExchangeDisabled), false);
    for (int32_t row = 0; row < kRowCount; ++row) {
        DrawItemWinMid(12, 20 + kRowHeight * row);
        DrawItemWinMid(291, 20 + kRowHeight * row);
    }

    const uint32_t lockShade = GetColorChipGdi(10, 6);
    // The shade of a locked side is filled in before the item rows, so icons and names are drawn
    // over it.
    if (m_ownLocked != 0) FillBox(4, 21, 272, 310, lockShade);
    if (m_partnerLocked != 0) FillBox(283, 21, 272, 310, lockShade);

    DrawItemRows(m_ownItems, 16, 48);
    DrawItemRows(m_partnerItems, 295, 327);

    const CClientState& state = GetClientState();
    DrawAmount(state.m_dealMoney, 220);
    DrawAmount(state.m_dealPartnerMoney, 500);
}

// A damaged pet egg takes no row.
void UIExchangeWnd::DrawItemRows(const std::vector<ITEM_RECORD>& items, int32_t iconX, int32_t nameX) {
    int32_t row = 0;
    for (const ITEM_RECORD& item : items) {
        if (row >= kRowCount) return;
        if (CClientState::IsPetEggItem(ItemIdOf(item)) && item.m_damaged != 0) continue;
        DrawItemIcon(iconX, 21 + kRowHeight * row, &item, false, false);
        ItemTextSegments segments;
        ComposeItemText(this, item, segments, false, true);
        DrawFittedSegments(nameX, 29 + kRowHeight * row, m_width, segments, segments.signerStart,
                           segments.signerColour, kTradeBlack, 12);
        // Advances only after a drawn item, so a skipped one leaves no gap.
        ++row;
    }
}

// The amount right-aligned at rightX - 1 and rightX in its size class's
// colour, with a shade one pixel below.
void UIExchangeWnd::DrawAmount(int32_t amount, int32_t rightX) {
    char grouped[kNumberCommaBufferSize];
    FormatNumberComma(amount, grouped);
    const uint32_t colour = GetNumberColor(amount).first;
    DrawTextRightAligned(rightX - 1, 331, grouped, 0, 1, 16, colour, 0);
    DrawTextRightAligned(rightX, 331, grouped, 0, 1, 16, colour, 0);
    DrawTextRightAligned(rightX, 332, grouped, 0, 1, 16, kTradeAmountShade, 0);
}

// ---- the item under the mouse ----

ITEM_RECORD UIExchangeWnd::GetItemAtPoint(int32_t x, int32_t y) const {
    // The lower limit on y also keeps y - 17 positive, which the conversion to an unsigned row
    // below needs. A record with index 0 stands for "no item", and both callers test for it.
    if (x < 4 || x >= m_width - 3 || y < 20 || y >= m_height - 40) return ITEM_RECORD(0);
    // With a row height of 30, for example, y = 80 gives 63 / 30, which is row 2. m_rowHeight must
    // not be 0.
    const size_t row = static_cast<size_t>((y - 17) / m_rowHeight);
    const std::vector<ITEM_RECORD>& items = x < kHalfWidth ? m_ownItems : m_partnerItems;
    return row < items.size() ? items[row] : ITEM_RECORD(0);
}

void UIExchangeWnd::OnMouseHover(int32_t x, int32_t y) {
    ITEM_RECORD item = GetItemAtPoint(x, y);
    if (item.m_index == 0) return;
    int32_t pointX = x < kHalfWidth ? 42 : 321;
    // Snaps the balloon to the top of the row, so it does not follow the mouse inside one: with a
    // row height of 30, y = 80 gives 30 * 2 + 4 = 64. GetGlobalCoor then converts the point in
    // place.
    int32_t pointY = m_rowHeight * ((y - 17) / m_rowHeight) + 4;
    GetGlobalCoor(pointX, pointY);
    // `item` is a copy, so changing its kind affects the name shown here and leaves the trade
    // lists as they are.
    item.m_type = kTradeBalloonNameKind;
    const std::string name = item.GetDisplayName();
    std::string text = name;
    if (item.m_identified != 0 && item.m_optionCount != 0 &&
        !CheckedFormat(text, MsgStr(kTradeMsgItemWithOptions), {name.c_str(), item.m_optionCount}).IsOk()) {
        // A failed format may have left something else in `text`, so the plain name is put back.
        text = name;
    }
    if (CMode* mode = g_modeHost.GetCurrentMode())
        mode->ShowBalloonText(text.c_str(), pointX, pointY, GetClientState().GetItemNameColor(item), 0);
}

void UIExchangeWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAtPoint(x, y);
    if (item.m_index == 0) return;
    // The window gets a pointer to the local record, which is valid only until this call returns.
    if (UIWindow* info = g_windowMgr.MakeWindow(kTradeItemInfoWnd))
        info->SendMsg(this, kTradeItemInfoMsgShow, reinterpret_cast<intptr_t>(&item));
}

// The wheel distance is dropped, and SendMsg answers kMsgWheel with 0 without passing it to the
// base class.
void UIExchangeWnd::OnWheel(int32_t /*delta*/) { SendMsg(this, kMsgWheel); }

// ---- replay snapshot ----

namespace {

// Lowest byte first: 0x1234 with width 2 gives 0x34, 0x12. The width must not be above 4, because
// shifting a 32-bit value by 32 or more is undefined.
std::vector<uint8_t> TradeNumberBytes(uint32_t value, size_t width) {
    std::vector<uint8_t> bytes(width);
    for (size_t i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

void AppendTradeBlock(std::vector<uint8_t>& out, uint16_t tag, const std::vector<uint8_t>& payload) {
    const std::vector<uint8_t> block = MakeTaggedBlock(tag, payload);
    out.insert(out.end(), block.begin(), block.end());
}

}  // namespace

std::vector<uint8_t> UIExchangeWnd::GetSaveData() {
    std::vector<uint8_t> bytes;
    AppendTradeBlock(bytes, kSnapshotOpen, {});
    // Number and level must stand before the name: Restore passes on the values read so far when
    // it meets the name record, and would send 0 for any that came later.
    AppendTradeBlock(bytes, kSnapshotNumber, TradeNumberBytes(static_cast<uint32_t>(m_partnerNumber), 4));
    AppendTradeBlock(bytes, kSnapshotLevel, TradeNumberBytes(static_cast<uint16_t>(m_partnerLevel), 2));
    AppendTradeBlock(bytes, kSnapshotName, std::vector<uint8_t>(m_partnerName.begin(), m_partnerName.end()));
    AppendTradeBlock(bytes, kSnapshotOwnLocked, TradeNumberBytes(static_cast<uint32_t>(m_ownLocked), 4));
    AppendTradeBlock(bytes, kSnapshotPartnerLocked, TradeNumberBytes(static_cast<uint32_t>(m_partnerLocked), 4));
    AppendTradeBlock(bytes, kSnapshotOkSent, TradeNumberBytes(static_cast<uint32_t>(m_okSent), 4));
    AppendTradeBlock(bytes, kSnapshotTradeSent, TradeNumberBytes(static_cast<uint32_t>(m_tradeSent), 4));
    AppendTradeBlock(bytes, kSnapshotCancelSent, TradeNumberBytes(static_cast<uint32_t>(m_cancelSent), 4));
    AppendTradeBlock(bytes, kSnapshotClose, {});
    return bytes;
}

// The money amounts are not part of the snapshot: the client state, which
// the replay restores, holds them.
void UIExchangeWnd::Restore(const uint8_t* bytes, size_t length) {
    const std::vector<TaggedBlockView> blocks = ReadTaggedBlocks(bytes, length);
    // Data that does not begin with the opening record is ignored as a whole, and the window keeps
    // its state.
    if (blocks.empty() || blocks.front().tag != kSnapshotOpen) return;
    int32_t number = 0;
    int32_t level = 0;
    for (size_t i = 1; i < blocks.size(); ++i) {
        const TaggedBlockView& record = blocks[i];
        switch (record.tag) {
            case kSnapshotNumber:
                number = static_cast<int32_t>(record.Number(4));
                break;
            case kSnapshotLevel:
                // The cast to 16 bits brings back the sign that the unsigned form in GetSaveData
                // carried along.
                level = static_cast<int16_t>(record.Number(2));
                break;
            case kSnapshotName: {
                const std::string name = record.Text(kTradeSnapshotNameMax);
                // Uses the same message as a live trade, so the partner data is set in one place
                // only.
                SendMsg(this, kMsgSetPartner, reinterpret_cast<intptr_t>(name.c_str()), number, level);
                break;
            }
            case kSnapshotOwnLocked:
                // Reduced to 0 or 1, as LayoutButtons multiplies by this flag.
                m_ownLocked = record.Number(4) != 0 ? 1 : 0;
                // Sent so that the money entry is removed just as it is after a live lock; setting
                // the flag alone would leave it open for typing.
                if (m_ownLocked != 0) SendMsg(this, kMsgOwnLocked);
                break;
            case kSnapshotPartnerLocked:
                m_partnerLocked = record.Number(4) != 0 ? 1 : 0;
                if (m_partnerLocked != 0) SendMsg(this, kMsgPartnerLocked);
                break;
            case kSnapshotOkSent:
                // Restored together with the two flags below, so a request already sent before the
                // snapshot is not sent again by another click.
                m_okSent = record.Number(4) != 0 ? 1 : 0;
                break;
            case kSnapshotTradeSent:
                m_tradeSent = record.Number(4) != 0 ? 1 : 0;
                break;
            case kSnapshotCancelSent:
                m_cancelSent = record.Number(4) != 0 ? 1 : 0;
                break;
            case kSnapshotClose:
                // The buttons follow the restored flags, also the confirmation.
                LayoutButtons();
                // The snapshot holds no items; the lists are filled again from the client state.
                SendMsg(this, kMsgReload);
                return;
            // Unknown tags are skipped, and the walk goes on with the next record.
            default:
                break;
        }
    }
}
