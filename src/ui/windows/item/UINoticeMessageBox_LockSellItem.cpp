/*
 * Shows a small notice bar with a close button and ends it by click or by age. Both ways arrive at
 * SendMsg as message 6 with the close button's id, and SendMsg hands that on to the parent, which
 * does the removal. The age runs from the clock reading taken in the constructor.
 */
#include "ui/windows/item/UINoticeMessageBox_LockSellItem.h"

#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIButton.h"

namespace {

constexpr const char* kNoticeCloseBitmap = "유저인터페이스\\inventory\\bt_close.bmp";
constexpr const char* kNoticeBackBitmap = "유저인터페이스\\inventory\\popup_itemDeal_lock.bmp";
constexpr uint32_t kNoticeTextColour = 0xFFFFFF;

}  // namespace

UINoticeMessageBox_LockSellItem::UINoticeMessageBox_LockSellItem()
    : m_createdAt(platform::GetClock().TimeGetTime()) {}

void UINoticeMessageBox_LockSellItem::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    auto* close = new UIBitmapButton();
    // The bitmap is set for each state before Create, which takes the button's size from its
    // bitmaps.
    for (int32_t face = UIButton::kStateNormal; face <= UIButton::kStatePressed; ++face) {
        close->SetBitmapName(kNoticeCloseBitmap, face);
    }
    close->Create(close->m_maxBitmapWidth, close->m_maxBitmapHeight);
    close->Move(229, 4);
    close->m_id = kCloseButtonId;
    AddChild(close);
}

void UINoticeMessageBox_LockSellItem::OnProcess() {
    // The age must exceed the lifetime: at 2000 ms the notice still stands, at 2001 ms it asks to
    // close. Keep this the last statement, since the notice may be gone when SendMsg returns.
    if (platform::GetClock().TimeGetTime() - m_createdAt > m_lifetime) SendMsg(this, 6, kCloseButtonId);
}

void UINoticeMessageBox_LockSellItem::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap(kNoticeBackBitmap), false);
    DrawTextCentered(0, 5, MsgStr(kMsgText), m_width, 0, 12, kNoticeTextColour, 0);
}

intptr_t UINoticeMessageBox_LockSellItem::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                                  intptr_t a3, intptr_t a4) {
    if (message != 6) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    // The parent removes and deletes this notice: nothing of it may be used
    // after the parent's answer.
    if (a1 == kCloseButtonId && GetParent() != nullptr) return GetParent()->SendMsg(this, 6, kCloseButtonId);
    return 0;
}
