/*
 * Draws and drives the two signs that float over a player, one for a chat room and one for a
 * vending or buying shop. Both start with an empty line: OnCreate adds the text child, and SendMsg
 * later brings the room or the shop title, which is cut at a carriage return, passed through the
 * manner filter and put into that child. The members stored on the way steer the icon, the colours
 * and the clicks. Clicks become messages to the live game mode, except that a private room opens
 * the password window instead.
 */
#include "ui/controls/UIActorTitle.h"

#include <string_view>

#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlMouse.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

constexpr uint32_t kTitleKeyColour = 0xFFFF00FF;
constexpr int32_t kTitleFontHeight = 12;
constexpr int32_t kPointingCursor = 2;
constexpr int32_t kArrowCursor = 0;

constexpr int32_t kPasswordWnd = 29;
constexpr int32_t kMerchantPurchaseWnd = 44;
constexpr int32_t kMerchantShopWnd = 177;
constexpr int32_t kPasswordMsgRoomId = 47;

constexpr int32_t kModeMsgJoinRoom = 45;
constexpr int32_t kModeMsgOpenVendingShop = 84;
constexpr int32_t kModeMsgCloseShop = 245;
constexpr int32_t kModeMsgOpenBuyingShop = 272;

constexpr uint32_t kOwnShopColour = 0x7DFAFF;
constexpr uint32_t kOtherShopColour = 0xFFFFFF;
constexpr uint32_t kShopOutlineColour = 0xC3C3C3;

// The title line child of both signs: (width - 34) x 15 at (31, 8), empty.
UIStaticText* AddTitleLine(UIWindow& sign, int32_t width) {
    auto* text = new UIStaticText();
    text->Create(width - 34, 15);
    text->Move(31, 8);
    text->SetTextWithEllipsis("");
    text->SetFont(0, kTitleFontHeight, 0, 0);
    sign.AddChild(text);
    return text;
}

// Without a carriage return find gives npos, and substr then takes the whole text, so that case
// needs no test of its own.
std::string CutAtCarriageReturn(std::string_view text) {
    return std::string(text.substr(0, text.find('\r')));
}

std::string MannerFiltered(const std::string& text) { return CMannerFilter::GetInstance().MaskedText(text); }

void SignCursor(const UIWindow& sign, int32_t x, int32_t y) {
    const bool inside = x >= 0 && x <= sign.m_width - 1 && y >= 0 && y <= sign.m_height;
    SetModeCursor(inside ? kPointingCursor : kArrowCursor);
}

void SendToGameMode(int32_t message, intptr_t value) {
    // Outside a live game mode the message is dropped, and the caller isn't told.
    if (g_liveGameMode != nullptr) g_liveGameMode->SendMsg(message, value, 0, 0, 0);
}

}  // namespace

// ---- UIChatRoomTitle ----

UIChatRoomTitle::UIChatRoomTitle() : UIWindow(0) {}

UIChatRoomTitle::~UIChatRoomTitle() = default;

void UIChatRoomTitle::OnCreate(int32_t w, int32_t /*h*/) { m_textCtrl = AddTitleLine(*this, w); }

void UIChatRoomTitle::OnDraw() {
    ClearDC(kTitleKeyColour);
    const CBitmapRes* leftTop = LoadUIBitmap("유저인터페이스\\sysbox_lu.bmp");
    const CBitmapRes* rightTop = LoadUIBitmap("유저인터페이스\\sysbox_ru.bmp");
    const CBitmapRes* middleTop = LoadUIBitmap("유저인터페이스\\sysbox_mu.bmp");
    const CBitmapRes* leftBottom = LoadUIBitmap("유저인터페이스\\sysbox_ld.bmp");
    const CBitmapRes* rightBottom = LoadUIBitmap("유저인터페이스\\sysbox_rd.bmp");
    const CBitmapRes* middleBottom = LoadUIBitmap("유저인터페이스\\sysbox_md.bmp");
    const CBitmapRes* pointer = LoadUIBitmap("유저인터페이스\\sysbox_arr_l.bmp");
    // Rounds up so that a width that is no multiple of 12 is still covered: width 100 gives (100 -
    // 24 + 11) / 12 = 7 pieces, at x 12 to 84.
    const int32_t middleCount = (m_width - 24 + 11) / 12;
    if (leftTop != nullptr) DrawBitmap(0, 0, leftTop, false);
    if (rightTop != nullptr) DrawBitmap(m_width - rightTop->GetWidth(), 0, rightTop, false);
    for (int32_t i = 0; i < middleCount; ++i) DrawBitmap(12 * (i + 1), 0, middleTop, false);
    // The box stops 6 pixels above the window's bottom, which leaves a strip for the pointer; the
    // pointer itself is placed flush with the bottom edge.
    if (leftBottom != nullptr) DrawBitmap(0, m_height - leftBottom->GetHeight() - 6, leftBottom, false);
    if (rightBottom != nullptr) {
        DrawBitmap(m_width - rightBottom->GetWidth(), m_height - rightBottom->GetHeight() - 6, rightBottom,
                   false);
    }
    if (middleBottom != nullptr) {
        for (int32_t i = 0; i < middleCount; ++i)
            DrawBitmap(12 * (i + 1), m_height - middleBottom->GetHeight() - 6, middleBottom, false);
    }
    if (pointer != nullptr)
        DrawBitmap(m_width / 2 - pointer->GetWidth() / 2, m_height - pointer->GetHeight(), pointer, false);
    const char* icon = m_roomType != kPrivateRoom ? "유저인터페이스\\chat_open.bmp" : "유저인터페이스\\chat_close.bmp";
    DrawBitmap(3, 3, LoadUIBitmap(icon), true);
}

void UIChatRoomTitle::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    if (m_roomType == kPrivateRoom) {
        // No join message goes out here: the password window receives the room's id and takes over
        // from there.
        if (UIWindow* password = g_windowMgr.MakeWindow(kPasswordWnd))
            password->SendMsg(nullptr, kPasswordMsgRoomId, m_roomId, 0, 0, 0);
        return;
    }
    // A title-only room can't be entered, so a double-click on it does nothing.
    if (m_roomType != kTitleOnlyRoom) SendToGameMode(kModeMsgJoinRoom, m_roomId);
}

void UIChatRoomTitle::OnSetCursor(int32_t x, int32_t y) { SignCursor(*this, x, y); }

intptr_t UIChatRoomTitle::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    // The same number, 34, is kMsgSetTitle in UIMerchantShopTitle, where a1 is a C string. Here a1
    // must be the address of a ChatRoomInfo, so a sender has to know which of the two signs it
    // holds.
    if (message == kMsgSetRoom) {
        if (a1 != 0) SetRoom(*reinterpret_cast<const ChatRoomInfo*>(a1), static_cast<int32_t>(a2));
        return 0;
    }
    if (message == kWndMsgCommand) return 0;
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIChatRoomTitle::SetRoom(const ChatRoomInfo& room, int32_t fontStyle) {
    m_title = CutAtCarriageReturn(room.title);
    m_roomType = room.roomType;
    m_userCount = room.userCount;
    m_userLimit = room.userLimit;
    m_roomId = room.roomId;
    // The member keeps the cut but unfiltered title; the filter runs on the finished line only. A
    // title "Party" with 3 of 20 users becomes "Party (3/20)", while a title-only room shows no
    // count.
    std::string line = m_title;
    if (m_roomType != kTitleOnlyRoom)
        line += " (" + std::to_string(m_userCount) + "/" + std::to_string(m_userLimit) + ")";
    m_fontStyle = fontStyle;
    // Before OnCreate the fields above are stored but no text is shown, and OnCreate doesn't catch
    // up on it, so the window has to be created before the room is set.
    if (m_textCtrl == nullptr) return;
    m_textCtrl->SetFont(UITransBalloonText::FontSlotOf(fontStyle), kTitleFontHeight, 0, 0);
    m_textCtrl->SetTextWithEllipsis(MannerFiltered(line).c_str());
    Invalidate();
}

// ---- UIMerchantShopTitle ----

UIMerchantShopTitle::UIMerchantShopTitle(int32_t buyingShop) : UIWindow(0), m_buyingShop(buyingShop) {
    m_id = kWindowId;
}

UIMerchantShopTitle::~UIMerchantShopTitle() = default;

void UIMerchantShopTitle::OnCreate(int32_t w, int32_t /*h*/) { m_textCtrl = AddTitleLine(*this, w); }

void UIMerchantShopTitle::OnDraw() {
    ClearDC(kTitleKeyColour);
    // Decided at draw time from the owner's id, so the player's own shop stands out in another
    // fill colour.
    const bool ownShop = m_ownerId == GetClientState().m_aid;
    FillRoundBox(0, 0, m_width, m_height - 6, ownShop ? kOwnShopColour : kOtherShopColour);
    DrawRoundBox(2, 2, m_width - 4, m_height - 10, kShopOutlineColour);
    const char* icon = m_buyingShop != 0 ? "유저인터페이스\\buyingshop.bmp" : "유저인터페이스\\shop.bmp";
    DrawBitmap(3, 3, LoadUIBitmap(icon), true);
}

void UIMerchantShopTitle::OpenShop() {
    if (m_buyingShop != 0) {
        // An open shop window blocks the request. This also matters with one-click opening, where
        // a double-click can reach this method more than once.
        if (!g_windowMgr.IsWindowOpen(kMerchantPurchaseWnd)) SendToGameMode(kModeMsgOpenBuyingShop, m_ownerId);
        return;
    }
    if (!g_windowMgr.IsWindowOpen(kMerchantShopWnd)) SendToGameMode(kModeMsgOpenVendingShop, m_ownerId);
}

void UIMerchantShopTitle::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    if (GetClientState().m_oneClickShopOption == 1) OpenShop();
}

void UIMerchantShopTitle::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) { OpenShop(); }

void UIMerchantShopTitle::OnSetCursor(int32_t x, int32_t y) { SignCursor(*this, x, y); }

void UIMerchantShopTitle::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {
    // The right button acts only in one-click mode: it asks the game mode to close the shop and
    // then empties the client's shop lists.
    if (GetClientState().m_oneClickShopOption != 1) return;
    SendToGameMode(kModeMsgCloseShop, 0);
    GetClientState().ClearMerchantShopLists();
}

intptr_t UIMerchantShopTitle::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
    switch (message) {
    case kMsgSetTitle:
        SetTitle(reinterpret_cast<const char*>(a1), static_cast<int32_t>(a2));
        return 0;
    case kMsgSetOwner:
        // Stores the id without asking for a redraw; the fill colour follows at the next draw,
        // such as the one SetTitle requests.
        m_ownerId = static_cast<int32_t>(a1);
        return 0;
    case kWndMsgCommand:
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIMerchantShopTitle::SetTitle(const char* title, int32_t fontStyle) {
    // A null title counts as empty. The filter sees the whole title before the cut, the reverse of
    // the order in SetRoom.
    const std::string line = CutAtCarriageReturn(MannerFiltered(title != nullptr ? title : ""));
    m_fontStyle = fontStyle;
    if (m_textCtrl == nullptr) return;
    m_textCtrl->SetFont(UITransBalloonText::FontSlotOf(fontStyle), kTitleFontHeight, 0, 0);
    m_textCtrl->SetTextWithEllipsis(line.c_str());
    Invalidate();
}
