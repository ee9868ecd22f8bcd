/*
 * Draws one cart entry and turns the mouse actions on it into messages to the cart. The row works
 * on m_item, its own copy of the record that kMsgShow delivers, and changes no quantity itself:
 * the buttons made in OnCreate send a command to SendMsg, which asks the parent to add, subtract
 * or remove, and the cart then hands the visible rows their current records. Drops and wheel turns
 * are passed to the parent as well.
 */
#include "ui/windows/feature2/UICashShopWnd_CartItem.h"

#include <string>

#include "app/CClientState.h"
#include "resource/CBitmapRes.h"
#include "ui/UIGameModeLink.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlMouse.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature2/UICashShopWnd_Cart.h"

namespace {

const std::string kCartRowFolder = "유저인터페이스\\cashshop\\";
constexpr int32_t kCartRowDrag = 4;
constexpr int32_t kCartRowItemWnd = 12;
constexpr int32_t kCartRowMsgShowItem = 24;
constexpr uint32_t kCartRowNameColour = 0x902418;  // (24, 36, 144)
constexpr uint32_t kCartRowBlack = 0x000000;

// The bitmaps are set before Create because the size is read from the button's largest bitmap. The
// caller still has to add the button as a child.
UIBitmapButton* MakeCartRowButton(const char* normal, const char* hover, const char* pressed, int32_t id,
                                  int32_t x, int32_t y) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName((kCartRowFolder + normal).c_str(), UIButton::kStateNormal);
    button->SetBitmapName((kCartRowFolder + hover).c_str(), UIButton::kStateHover);
    button->SetBitmapName((kCartRowFolder + pressed).c_str(), UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    return button;
}

}  // namespace

void UICashShopWnd_CartItem::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_removeButton = MakeCartRowButton("btn_close.bmp", "btn_close.bmp", "btn_close.bmp", kRemoveId, 161, 2);
    AddChild(m_removeButton);
    m_plusButton =
        MakeCartRowButton("btn_plus_normal.bmp", "btn_plus_over.bmp", "btn_plus_press.bmp", kPlusId, 82, 29);
    AddChild(m_plusButton);
    m_minusButton = MakeCartRowButton("btn_minus_normal.bmp", "btn_minus_over.bmp", "btn_minus_press.bmp",
                                      kMinusId, 82, 38);
    AddChild(m_minusButton);
}

void UICashShopWnd_CartItem::Remove() {
    if (m_parent != nullptr) m_parent->SendMsg(this, UICashShopWnd_Cart::kMsgRemove, ItemIdOf(m_item));
}

intptr_t UICashShopWnd_CartItem::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                         intptr_t a3, intptr_t a4) {
    if (message == kMsgShow) {
        // A null record leaves the old item in place but still shows the row.
        if (const auto* record = reinterpret_cast<const ITEM_RECORD*>(a1)) m_item = *record;
        SetShow(1);
        Invalidate();
        return 0;
    }
    if (message == kWndMsgCommand) {
        // The record goes with the message: the cart may replace this row's copy.
        const ITEM_RECORD item = m_item;
        if (a1 == kRemoveId) {
            Remove();
        } else if (a1 == kPlusId && m_parent != nullptr) {
            // The pointer is to a local, which is enough because the cart copies what it keeps
            // before the call returns.
            m_parent->SendMsg(this, UICashShopWnd_Cart::kMsgAdd, reinterpret_cast<intptr_t>(&item), 1);
        } else if (a1 == kMinusId && m_parent != nullptr) {
            m_parent->SendMsg(this, UICashShopWnd_Cart::kMsgAdd, reinterpret_cast<intptr_t>(&item), -1);
        }
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UICashShopWnd_CartItem::OnDraw() {
    if (const CBitmapRes* back = LoadUIBitmap((kCartRowFolder + "img_shop_itemBg2.bmp").c_str()))
        DrawBitmap(0, 0, back, false);
    const std::string name = EllipsizeTaggedString(m_item.m_nameText.c_str(), 112, 0, 11, 0);
    DrawTextAt(48, 12, name.c_str(), 0, 0, 11, kCartRowNameColour, 0, 0);
    const std::string picture = "유저인터페이스\\collection\\" + m_item.GetResName() + ".bmp";
    // Half size in whole pixels: a picture of 75 x 100 is drawn as 37 x 50.
    if (const CBitmapRes* image = LoadUIBitmap(picture.c_str()))
        DrawBitmapScaled(4, 0, image->GetWidth() / 2, image->GetHeight() / 2, image, 0);
    // This is the price of one piece, not multiplied by the quantity.
    const std::string price = std::to_string(m_item.m_price) + " C";
    DrawTextRightAligned(160, 34, price.c_str(), 0, 0, 12, kCartRowBlack, 0);
    const std::string quantity = std::to_string(m_item.m_count);
    DrawTextCentered(50, 33, quantity.c_str(), 32, 0, 11, kCartRowBlack, 0);
}

void UICashShopWnd_CartItem::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // Row coordinates become cart coordinates: in the second row, placed at (3, 62), a drop at
    // (10, 20) arrives as (13, 82).
    if (m_parent != nullptr) m_parent->OnDrop(x + m_x, y + m_y, drag);
}

void UICashShopWnd_CartItem::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    // A record with m_index 0 starts no drag.
    if (m_item.m_index == 0) return;
    if (UIGameModeLink* mode = GetGameModeLink())
        mode->BeginItemDrag(kCartRowDrag, m_item, m_item.m_count, -1);
}

// Takes out the whole entry, whatever its quantity.
void UICashShopWnd_CartItem::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) { Remove(); }

void UICashShopWnd_CartItem::OnMouseHover(int32_t x, int32_t y) {
    // The area covers the drawn name: x 48 plus the width limit of 112 is 160, and y 12 plus the
    // text size of 11 is 23.
    if (x >= 48 && x <= 160 && y >= 12 && y <= 23) ShowControlBalloon(*this, m_item.m_nameText, 0, -10);
}

void UICashShopWnd_CartItem::OnRBtnUp(int32_t x, int32_t /*y*/) {
    // Reacts in the columns of the picture, which is drawn from x 4; y is not tested.
    if (x < 4 || x > 41) return;
    UIWindow* window = g_windowMgr.MakeWindow(kCartRowItemWnd);
    if (window != nullptr) window->SendMsg(this, kCartRowMsgShowItem, reinterpret_cast<intptr_t>(&m_item));
}

void UICashShopWnd_CartItem::OnWheel(int32_t delta) {
    // Passed on so that turning the wheel over a row scrolls the whole list.
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}
