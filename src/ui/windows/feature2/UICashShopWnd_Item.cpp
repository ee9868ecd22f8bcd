/*
 * Shows one cash shop item and passes it on to the cart, a drag or the item window. SendMsg
 * receives the record and the tab, and Show copies the record, picks the layout and sets the
 * button's state; the draw methods then work from what it stored. The limited tab has its own
 * background and places the picture and the button lower. OnCreate must run before the first item
 * arrives, because Show works on the button and the sold-out picture that it makes.
 */
#include "ui/windows/feature2/UICashShopWnd_Item.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/LocalTime.h"
#include "resource/CBitmapRes.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIGameModeLink.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlMouse.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIStaticBitmap.h"

namespace {

const std::string kCellFolder = "유저인터페이스\\cashshop\\";
constexpr int32_t kCellDrag = 6;
constexpr int32_t kCellItemWnd = 12;
constexpr int32_t kCellMsgShowItem = 24;
constexpr int32_t kCellMsgAddToCart = 31;

constexpr int32_t kCellMsgStrBuy = 1779;
constexpr int32_t kCellMsgStrSoldOut = 3661;
constexpr int32_t kCellMsgStrLimit = 3659;
constexpr int32_t kCellMsgStrPerAccount = 3658;
constexpr int32_t kCellMsgStrSaleStart = 3657;
constexpr int32_t kCellMsgStrSaleEnd = 3663;

constexpr uint32_t kCellBlack = 0x000000;
constexpr uint32_t kCellWhite = 0xFFFFFF;
constexpr uint32_t kCellSoldOutColour = 0x313131;     // (49, 49, 49)
// Red sits in the lowest byte, so the digits read blue, green, red: 0x3B is 59, 0x4F is 79 and
// 0xA4 is 164.
constexpr uint32_t kCellNameColour = 0xA44F3B;        // (59, 79, 164)
constexpr uint32_t kCellPerAccountColour = 0x6E4B41;  // (65, 75, 110)
constexpr uint32_t kCellCountOutline = 0xD29374;      // (116, 147, 210)
constexpr int32_t kCellDisabledFace = 3;

void SetCellBuyCaption(UIBmpTextButton& button, const char* caption, uint32_t colour) {
    // Show calls this again on the same button, so the old styles go first; the loop then gives
    // each of the faces 0 to 3 the new colour.
    button.m_styles.clear();
    button.SetCaption(caption);
    for (int32_t face = 0; face <= kCellDisabledFace; ++face)
        button.AddText(face, 12, colour, false, false, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
}

// A sale time in local time through the message's month, day, hour and
// minute; empty when the time cannot be broken down.
std::string FormatCellSaleTime(int32_t messageId, int32_t seconds) {
    // Going through uint32_t keeps a value with its top bit set positive: -1 becomes 4294967295, a
    // late time and not one before 1970.
    const std::optional<platform::LocalDateTime> local =
        platform::BreakDownLocalTime(static_cast<int64_t>(static_cast<uint32_t>(seconds)));
    if (!local) return "";
    std::string text;
    CheckedFormat(text, MsgStr(messageId),
                  {static_cast<int32_t>(local->month), static_cast<int32_t>(local->day),
                   static_cast<int32_t>(local->hour), static_cast<int32_t>(local->minute)});
    return text;
}

}  // namespace

void UICashShopWnd_Item::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_buyButton = new UIBmpTextButton();
    m_buyButton->SetBitmapName((kCellFolder + "btn_add_normal.bmp").c_str(), 0);
    m_buyButton->SetBitmapName((kCellFolder + "btn_add_press.bmp").c_str(), 1);
    m_buyButton->SetBitmapName((kCellFolder + "btn_add_press.bmp").c_str(), 2);
    m_buyButton->SetBitmapName((kCellFolder + "btn_add_disable.bmp").c_str(), kCellDisabledFace);
    // The size comes from the bitmaps, so the names have to be set before Create.
    m_buyButton->Create(m_buyButton->m_maxBitmapWidth, m_buyButton->m_maxBitmapHeight);
    m_buyButton->Move(83, 85);
    m_buyButton->m_id = kBuyId;
    SetCellBuyCaption(*m_buyButton, MsgStr(kCellMsgStrBuy), kCellBlack);
    AddChild(m_buyButton);
    m_soldOut = new UIStaticBitmap();
    m_soldOut->SetBitmapName((kCellFolder + "img_shop_soldout.bmp").c_str());
    m_soldOut->Create(m_soldOut->m_width, m_soldOut->m_height);
    m_soldOut->Move(9, 9);
    m_soldOut->SetShow(0);
    AddChild(m_soldOut);
}

void UICashShopWnd_Item::Show(const ITEM_RECORD& item, int32_t tab) {
    m_item = item;
    SetShow(1);
    // The cell is reused for other items, so undo what a sold-out one left behind; without this
    // the next item would keep a disabled button.
    m_buyButton->m_disabled = false;
    m_soldOut->SetShow(0);
    m_limited = tab == kLimitedTab ? 1 : 0;
    if (m_limited != 0) {
        m_buyButton->Move(83, 120);
        // m_cashValue3 is the count still on sale; zero or less disables the button and uncovers
        // the sold-out picture.
        if (m_item.m_cashValue3 > 0) {
            SetCellBuyCaption(*m_buyButton, MsgStr(kCellMsgStrBuy), kCellBlack);
        } else {
            m_buyButton->m_disabled = true;
            SetCellBuyCaption(*m_buyButton, MsgStr(kCellMsgStrSoldOut), kCellSoldOutColour);
            m_soldOut->SetShow(1);
        }
    } else {
        m_buyButton->Move(83, 85);
        SetCellBuyCaption(*m_buyButton, MsgStr(kCellMsgStrBuy), kCellBlack);
    }
    Invalidate();
}

intptr_t UICashShopWnd_Item::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    if (message == kMsgShow) {
        // a1 is the address of the record and a2 the tab. A null address leaves the present item
        // in place, and the message still counts as handled.
        if (const auto* item = reinterpret_cast<const ITEM_RECORD*>(a1))
            Show(*item, static_cast<int32_t>(a2));
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kBuyId) {
        // The parent gets the address of the cell's own record, not a copy, and the next Show
        // overwrites what it points to.
        if (m_parent != nullptr)
            m_parent->SendMsg(this, kCellMsgAddToCart, reinterpret_cast<intptr_t>(&m_item));
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// Both layouts share this; only the height of the picture differs, 23 on an ordinary tab and 52 on
// the limited one.
void UICashShopWnd_Item::DrawCommon(int32_t pictureY) {
    const std::string name = EllipsizeTaggedString(m_item.m_nameText.c_str(), 168, 0, 12, 1);
    DrawTextCentered(0, 6, name.c_str(), m_width, 0, 12, kCellNameColour, 1);
    const std::string picture = "유저인터페이스\\collection\\" + m_item.GetResName() + ".bmp";
    if (const CBitmapRes* image = LoadUIBitmap(picture.c_str())) DrawBitmap(5, pictureY, image, true);
    const std::string price = std::to_string(m_item.m_price);
    DrawTextRightAligned(160, 50, price.c_str(), 0, 0, 12, kCellWhite, 1);
}

void UICashShopWnd_Item::DrawLimited() {
    if (const CBitmapRes* back = LoadUIBitmap((kCellFolder + "img_shop_item_bg2.bmp").c_str()))
        DrawBitmap(0, 0, back, false);
    std::string limit;
    CheckedFormat(limit, MsgStr(kCellMsgStrLimit), {m_item.m_count});
    DrawOutlinedTextCentered(6, 34, limit.c_str(), 73, 0, kCellWhite, kCellBlack, 0, 11, 1);
    if (m_item.m_index != 0) DrawCommon(52);
    DrawTextAt(83, 76, MsgStr(kCellMsgStrPerAccount), 0, 0, 11, kCellPerAccountColour, 0, 0);
    // A count below zero is shown as 0: with -1 left of 5 the text is "0/5".
    const std::string counts =
        std::to_string(std::max(m_item.m_cashValue3, 0)) + "/" + std::to_string(m_item.m_count);
    DrawOutlinedTextCentered(83, 91, counts.c_str(), 81, 0, kCellWhite, kCellCountOutline, 0, 16, 1);
    const std::string start = FormatCellSaleTime(kCellMsgStrSaleStart, m_item.m_cashValue1);
    DrawTextCentered(0, 160, start.c_str(), m_width, 0, 11, kCellBlack, 0);
    const std::string end = FormatCellSaleTime(kCellMsgStrSaleEnd, m_item.m_cashValue2);
    DrawTextRightAligned(158, 173, end.c_str(), 0, 0, 11, kCellBlack, 0);
}

void UICashShopWnd_Item::OnDraw() {
    if (m_limited != 0) {
        DrawLimited();
        return;
    }
    if (const CBitmapRes* back = LoadUIBitmap((kCellFolder + "img_shop_itemBg.bmp").c_str()))
        DrawBitmap(0, 0, back, false);
    if (m_item.m_index == 0) return;
    DrawCommon(23);
}

void UICashShopWnd_Item::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // The point is relative to this cell, so its position is added to give the parent's
    // coordinates: x 15 in a cell at 200 becomes 215.
    if (m_parent != nullptr) m_parent->OnDrop(x + m_x, y + m_y, drag);
}

void UICashShopWnd_Item::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    // An m_index of 0 marks a cell without an item, so there is nothing to drag.
    if (m_item.m_index == 0) return;
    if (UIGameModeLink* mode = GetGameModeLink()) mode->BeginItemDrag(kCellDrag, m_item, 1, -1);
}

void UICashShopWnd_Item::OnMouseHover(int32_t /*x*/, int32_t y) {
    if (y <= 23) ShowControlBalloon(*this, m_item.m_nameText, 0, -20);
}

void UICashShopWnd_Item::OnRBtnUp(int32_t x, int32_t y) {
    // The accepted area includes its edges, x 5 to 80 and y 23 to 123; its corner (5, 23) is where
    // the ordinary layout puts the picture.
    if (x < 5 || x > 80 || y < 23 || y > 123) return;
    UIWindow* window = g_windowMgr.MakeWindow(kCellItemWnd);
    if (window != nullptr) window->SendMsg(this, kCellMsgShowItem, reinterpret_cast<intptr_t>(&m_item));
}
