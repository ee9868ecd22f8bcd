/*
 * Shows the chat bans logged for one account and offers moderation commands. The window keeps just
 * an account number and a record count; the bans themselves stay in the client state and are
 * filtered afresh on each draw. One message sets the account, and a change in the log's size
 * triggers a redraw. The command button opens a drop-down list that answers by message with a row
 * number. If the player's own account has the right, that row leads to a request to the game mode
 * or to an input window for the minutes.
 */
#include "ui/windows/basic/UIProhibitListWnd.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/windows/basic/UICntWnd.h"
#include "ui/windows/basic/UIComboBoxWnd.h"

namespace {

constexpr int32_t kProhibitMsgTitle = 714;
constexpr int32_t kProhibitMsgGiveBan = 719;
constexpr int32_t kProhibitMsgLiftBan = 720;
constexpr int32_t kProhibitMsgShortenBan = 721;
constexpr int32_t kProhibitMsgGivePrompt = 390;
constexpr int32_t kProhibitMsgShortenPrompt = 389;

constexpr int32_t kProhibitPanelTop = 17;
constexpr int32_t kProhibitTextHeight = 12;
constexpr int32_t kProhibitTextX = 10;
constexpr int32_t kProhibitAccountLineY = 25;
constexpr int32_t kProhibitServerLineY = 41;
// Records start below the two heading lines at 25 and 41 and go down by the step: record 0 at 65,
// record 2 at 65 + 18 * 2 = 101.
constexpr int32_t kProhibitFirstTimeLineY = 65;
constexpr int32_t kProhibitTimeLineStep = 18;
constexpr size_t kProhibitLineBufferSize = 256;

// The command list beside the command button.
constexpr int32_t kProhibitListWidth = 130;
constexpr int32_t kProhibitListHeight = 48;
constexpr int32_t kProhibitListX = 160;
constexpr int32_t kProhibitListY = 44;
// The drop-down list's messages: add a row, and name the window that hears the choice.
constexpr int32_t kProhibitListMsgAddItem = 31;
constexpr int32_t kProhibitListMsgSetOwner = 83;

// The number input window.
constexpr int32_t kProhibitInputWidth = 182;
constexpr int32_t kProhibitInputHeight = 46;

// The length is bounded by the field size, so a name that fills the whole array without a
// terminating zero is still read correctly.
std::string ProhibitNameOf(const std::array<char, CHAT_BAN_ENTRY::kNameSize>& field) {
    return std::string(field.data(), strnlen(field.data(), field.size()));
}

// The bans shown: those of the account on the current server, in log order.
std::vector<const CHAT_BAN_ENTRY*> ShownProhibitRecords(int32_t accountId) {
    // The result points into the client state's own list, so use it at once and do not keep it
    // across a change to that list.
    const CClientState& state = GetClientState();
    std::vector<const CHAT_BAN_ENTRY*> shown;
    for (const CHAT_BAN_ENTRY& entry : state.m_chatBanList) {
        if (ProhibitNameOf(entry.serverName) == state.m_loginServerName &&
            static_cast<int32_t>(entry.targetId) == accountId)
            shown.push_back(&entry);
    }
    return shown;
}

}  // namespace

// The command list's owner message and DeleteWindow both refer to this window by its id, not by
// pointer.
UIProhibitListWnd::UIProhibitListWnd() { m_id = kWindowId; }

UIProhibitListWnd::~UIProhibitListWnd() = default;

void UIProhibitListWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeCloseButton("", 0);
    auto* hotSpot = new UINoneVisibleButton();
    hotSpot->Create(120, 18);
    hotSpot->Move(350, 59);
    // The invisible area and the visible button share one id, so a click on either takes the same
    // branch in SendMsg.
    hotSpot->m_id = kCommandButtonId;
    AddChild(hotSpot);

    auto* button = new UIBitmapButton();
    button->SetBitmapName("유저인터페이스\\basic_interface\\txtbox_btn_a.bmp", UIButton::kStateNormal);
    button->SetBitmapName("유저인터페이스\\basic_interface\\txtbox_btn_b.bmp", UIButton::kStateHover);
    button->SetBitmapName("유저인터페이스\\basic_interface\\txtbox_btn_c.bmp", UIButton::kStatePressed);
    // The size comes from the bitmaps, so their names are set first; Move then needs the finished
    // width to keep the button's right edge at x = 270.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(270 - button->m_width, 44);
    button->SetToolTip("Command");
    button->m_id = kCommandButtonId;
    AddChild(button);
}

void UIProhibitListWnd::OnProcess() {
    // This counts the whole log, not just the shown account's bans, so a new ban on another
    // account also causes a redraw. Filtering is left to DrawRecords.
    const auto count = static_cast<int32_t>(GetClientState().m_chatBanList.size());
    if (count == m_shownRecordCount) return;
    m_shownRecordCount = count;
    Invalidate();
}

void UIProhibitListWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kProhibitMsgTitle), 0);
    DrawPanelBack(kProhibitPanelTop, m_width, nullptr);
    const CBitmapRes* leftCorner = LoadUIBitmap("유저인터페이스\\sysboxs_ld.bmp");
    const CBitmapRes* rightCorner = LoadUIBitmap("유저인터페이스\\sysboxs_rd.bmp");
    // Subtracting the bitmap's own height puts the corner on the bottom edge whatever the window
    // size. A bitmap that failed to load is skipped.
    if (leftCorner != nullptr) DrawBitmap(0, m_height - leftCorner->GetHeight(), leftCorner, false);
    if (rightCorner != nullptr)
        DrawBitmap(m_width - rightCorner->GetWidth(), m_height - rightCorner->GetHeight(), rightCorner,
                   false);
    DrawRecords();
}

void UIProhibitListWnd::DrawRecords() {
    char line[kProhibitLineBufferSize];
    int32_t k = 0;
    for (const CHAT_BAN_ENTRY* entry : ShownProhibitRecords(m_accountId)) {
        // The heading is taken from the first matching record, so an account without bans on this
        // server shows neither heading nor lines.
        if (k == 0) {
            std::snprintf(line, sizeof line, "AID : %d        CharacterName : %s",
                          static_cast<int>(entry->targetId), ProhibitNameOf(entry->targetName).c_str());
            DrawTextAt(kProhibitTextX, kProhibitAccountLineY, line, 0, 0, kProhibitTextHeight, 0, 0, 0);
            std::snprintf(line, sizeof line, "ServerName : %s", ProhibitNameOf(entry->serverName).c_str());
            DrawTextAt(kProhibitTextX, kProhibitServerLineY, line, 0, 0, kProhibitTextHeight, 0, 0, 0);
        }
        // Date and time are packed integers. The year sits above bit 16, with month and day in the
        // two low bytes: 0x07D90C1F gives 2009, 12, 31. The time has one byte each for hour,
        // minute and second: 0x00173B05 gives 23, 59, 5.
        std::snprintf(line, sizeof line, "ProhibitTime : %d분   LogTime : %d년 %d월 %d일   %d시 %d분 %d초",
                      static_cast<int>(entry->minutes), static_cast<int>(entry->date >> 16),
                      static_cast<int>(entry->date >> 8 & 0xFF), static_cast<int>(entry->date & 0xFF),
                      static_cast<int>(entry->time >> 16 & 0xFF), static_cast<int>(entry->time >> 8 & 0xFF),
                      static_cast<int>(entry->time & 0xFF));
        DrawTextAt(kProhibitTextX, kProhibitFirstTimeLineY + kProhibitTimeLineStep * k, line, 0, 0,
                   kProhibitTextHeight, 0, 0, 0);
        ++k;
    }
}

intptr_t UIProhibitListWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                    intptr_t /*a3*/, intptr_t /*a4*/) {
    switch (message) {
        case kMsgSetAccount:
            m_accountId = static_cast<int32_t>(a1);
            Invalidate();
            break;
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
            if (a1 == kCommandButtonId) OpenCommandList();
            break;
        case kMsgChoice:
            OnChoice(static_cast<int32_t>(a1));
            break;
        default:
            break;
    }
    return 0;
}

void UIProhibitListWnd::OpenCommandList() {
    auto* list = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.MakeWindow(UIComboBoxWnd::kWindowId));
    if (list == nullptr) return;
    // The order of the rows is a contract with OnChoice, which receives the row number: 0 gives a
    // ban, 1 lifts it, 2 shortens it.
    for (const int32_t text : {kProhibitMsgGiveBan, kProhibitMsgLiftBan, kProhibitMsgShortenBan})
        list->SendMsg(this, kProhibitListMsgAddItem, reinterpret_cast<intptr_t>(MsgStr(text)));
    list->SendMsg(this, UIListBox::kMsgSelectRow, 0);
    list->Resize(kProhibitListWidth, kProhibitListHeight);
    // Names this window as the receiver of the choice, which comes back to SendMsg as kMsgChoice.
    list->SendMsg(this, kProhibitListMsgSetOwner, kWindowId);
    int32_t x = kProhibitListX;
    int32_t y = kProhibitListY;
    // Turns the window-relative point into screen coordinates in place, since the list is a window
    // of its own and not a child.
    GetGlobalCoor(x, y);
    list->Move(x, y);
}

void UIProhibitListWnd::OnChoice(int32_t entry) {
    // Rights are checked against the player's own account, not the account shown. Giving asks
    // IsYellowAid, while lifting and shortening ask IsAdminAid; without the right the choice does
    // nothing.
    const int32_t ownAccount = GetClientState().m_aid;
    switch (entry) {
        case 0:
            if (IsYellowAid(ownAccount)) OpenMinutesInput(kModeMsgGiveBan, kProhibitMsgGivePrompt);
            break;
        case 1:
            if (!IsAdminAid(ownAccount)) break;
            if (CMode* mode = g_modeHost.GetCurrentMode())
                mode->SendMsg(kModeMsgReduceBan, kFullBanMinutes, 0, 0);
            break;
        case 2:
            if (IsAdminAid(ownAccount)) OpenMinutesInput(kModeMsgReduceBan, kProhibitMsgShortenPrompt);
            break;
        default:
            break;
    }
}

void UIProhibitListWnd::OpenMinutesInput(int32_t request, int32_t promptMessage) {
    auto* input = new UICntWnd();
    input->Create(kProhibitInputWidth, kProhibitInputHeight);
    // Horizontally the 640-wide layout is centred, vertically the position scales with the height:
    // at 1024x768 this gives x = 200 + 192 = 392 and y = 200 * 768 / 480 = 320.
    input->Move(200 + (g_windowMgr.m_screenWidth - 640) / 2, 200 * g_windowMgr.m_screenHeight / 480);
    g_windowMgr.AddWindow(input);
    // The input window is told which mode message to send, so one window serves both giving and
    // shortening; it starts at 1 minute.
    input->SendMsg(nullptr, UICntWnd::kMsgSetRequest, request);
    input->SendMsg(nullptr, UICntWnd::kMsgSetCaption, reinterpret_cast<intptr_t>(MsgStr(promptMessage)));
    input->SendMsg(nullptr, UICntWnd::kMsgSetNumber, 1);
}
