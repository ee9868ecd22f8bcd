/*
 * Shows what a para shop purchase brought, with its total, and leaves the shop on OK.
 * AddResultItem and AppendItem only fill m_items, so a kMsgRefresh must follow them to bring the
 * total, the scroll range and the picture up to date. Height requests and grip drags share
 * ResizeFromGrip, which also centres the window. RowsForHeight gives creation, resizing and
 * drawing the same row count. The shop lists in the client state are cleared on OK and again on
 * destruction.
 */
#include "ui/windows/item/UIParaResultWnd.h"

#include <cstdlib>

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr const char* kParaResultGripBitmap = "유저인터페이스\\btn_resize.bmp";
constexpr uint32_t kParaResultGripColour = 0xFFFF00FF;
constexpr int32_t kParaResultMsgTitle = 2530;

}  // namespace

UIParaResultWnd::UIParaResultWnd() {
    m_showCount = 0;
    m_barStyle = 1;
}

// The result window is the last of the para shop's windows.
UIParaResultWnd::~UIParaResultWnd() { GetClientState().ClearShopItemLists(); }

// Takes the title, the bottom line and the extra height off and rounds down, so an area two and a
// half cells high gives 2 rows.
int32_t UIParaResultWnd::RowsForHeight(int32_t height) const {
    return (height - m_extraHeight - m_bottomHeight - kTitleHeight) / kCellSize;
}

void UIParaResultWnd::OnCreate(int32_t w, int32_t h) {
    m_totalText = new UIStaticText();
    m_totalText->Create(160, 15);
    m_totalText->Move(12, h - 21);
    AddChild(m_totalText);

    m_titleText = new UIStaticText();
    m_titleText->Create(70, 15);
    m_titleText->Move(16, 2);
    m_titleText->m_shadow = 1;
    m_titleText->SetText(MsgStr(kParaResultMsgTitle), 0);
    AddChild(m_titleText);

    m_resizeGrip = new UIResizer();
    m_resizeGrip->Create(16, 16);
    m_resizeGrip->SetBitmapName(kParaResultGripBitmap);
    m_resizeGrip->SetDirection(UIResizer::kBottomRight);
    m_resizeGrip->SetColors(kParaResultGripColour, kParaResultGripColour);
    m_resizeGrip->Move(w - 15, h - 15);
    AddChild(m_resizeGrip);

    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - 15, 14, UIScrollBar::kVertical,
                        h - m_extraHeight - m_bottomHeight - kTitleHeight);
    AddChild(m_scrollBar);

    m_controls[0] = shopwnd::MakeShopButton("btn_ok", kOkButtonId);
    m_controls[0]->Move(w - 61, h - 24);
    AddChild(m_controls[0]);

    m_columns = 1;
    // Set before the refresh below, which updates the scroll range.
    m_visibleRows = RowsForHeight(h);
    // Fills in the total text, so the window starts with a total of 0 when no goods have been
    // added yet.
    SendMsg(this, kMsgRefresh);
}

// The size is snapped before it is compared, so a small grip movement that snaps back to the
// current size skips the resize. The texts, the button and the centring are still applied then.
void UIParaResultWnd::ResizeFromGrip(int32_t width, int32_t height) {
    const int32_t newWidth = shopwnd::SnapShopWidth(width);
    const int32_t newHeight = shopwnd::SnapShopHeight(height);
    if (newWidth != m_width || newHeight != m_height) {
        Resize(newWidth, newHeight);
        m_columns = 1;
        m_visibleRows = RowsForHeight(newHeight);
        if (m_resizeGrip != nullptr) m_resizeGrip->Move(newWidth - 15, newHeight - 15);
        if (m_scrollBar != nullptr) {
            m_scrollBar->Move(newWidth - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_width,
                                newHeight - m_extraHeight - m_bottomHeight - kTitleHeight);
        }
        // Must come after the new row count and the scroll bar's new height are in place.
        UpdateScrollRange();
    }
    if (m_totalText != nullptr) m_totalText->Move(12, m_height - 20);
    if (m_controls[0] != nullptr) m_controls[0]->Move(m_width - 61, m_height - 24);
    const ScreenSize screen = CurrentScreenSize();
    // Half the window is taken from half the screen: 1024 wide with a window of 280 gives x = 512
    // - 140 = 372. The rectangle is recorded afterwards so that it holds this final position.
    Move(screen.width / 2 - m_width / 2, screen.height / 2 - m_height / 2);
    g_windowMgr.RecordWindowRect(this);
}

void UIParaResultWnd::SetTotal(int64_t total) {
    if (m_totalText == nullptr) return;
    // The grouped number is a temporary, and its characters live only until the end of this
    // statement, so it has to be formatted within it.
    const std::string text = shopwnd::Format("Total : %s Zido", {shopwnd::GroupedNumber(total).c_str()});
    m_totalText->SetText(text.c_str(), 0);
}

// The amount given replaces whatever count the packet entry set, and the damage and refine marks
// are cleared after the entry is read, since reading it could set them again.
void UIParaResultWnd::AddResultItem(const ITEM_PACKET_ENTRY& entry, int32_t amount) {
    ITEM_RECORD record(0);
    record.SetFromPacketEntry(entry);
    record.m_count = amount;
    record.m_damaged = 0;
    record.m_refine = 0;
    // The numeric id comes from the decimal id text: "501" gives 501, and text that does not start
    // with a number gives 0.
    record.SetItemId(static_cast<int32_t>(std::strtol(record.m_idText.c_str(), nullptr, 10)));
    m_items.push_back(record);
}

void UIParaResultWnd::AppendItem(const ITEM_RECORD& record) { m_items.push_back(record); }

intptr_t UIParaResultWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    switch (message) {
        case kMsgClick:
            // Recorded for each click, including ids that do nothing here.
            RecordReplayEvent(static_cast<int32_t>(a1), 0, 0, 0);
            if (a1 == kOkButtonId) {
                if (UIGameModeLink* mode = GetGameModeLink()) {
                    mode->SendMsg(kModeMsgLeaveShop);
                    mode->SendMsg(kModeMsgEndNpcDeal);
                }
                // Runs even without a game mode, and after the two requests, so the lists still
                // exist while the mode handles them.
                GetClientState().ClearShopItemLists();
            }
            return 0;
        case kMsgGripResize:
            if (a1 == UIResizer::kBottomRight)
                ResizeFromGrip(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgRefresh: {
            int64_t total = 0;
            // Widened to 64 bits before multiplying: 3000 pieces at 1000000 make 3000000000, more
            // than a signed 32-bit value holds.
            for (const ITEM_RECORD& item : m_items)
                total += static_cast<int64_t>(item.m_salePrice) * item.m_count;
            SetTotal(total);
            Invalidate();
            UpdateScrollRange();
            return 0;
        }
        case kMsgPlacement:
            // Resets only the text; the goods stay, and the next refresh sums them again.
            SetTotal(0);
            return 0;
        case kMsgSetHeight:
            m_showCount = 0;
            if (m_titleText != nullptr) m_titleText->SetText(MsgStr(kParaResultMsgTitle), 0);
            // The wanted height takes the path of a grip drag with the current width, so it is
            // snapped and centred in the same way.
            SendMsg(this, kMsgGripResize, UIResizer::kBottomRight, m_width, a1);
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drops and the mouse ----

// The result takes no items.
void UIParaResultWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* /*drag*/) {}

// Left empty on purpose of the override: a double click does not reach the base class's handling.
void UIParaResultWnd::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {}

void UIParaResultWnd::SelectAt(int32_t x, int32_t y) {
    const int32_t position = GetItemPosAt(x, y);
    // Repaints only when the selection changes.
    if (position == m_selectedIndex) return;
    m_selectedIndex = position;
    Invalidate();
}

void UIParaResultWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press in the title area also goes to the frame. Lower presses do not, and UIItemBaseWnd's
    // own handler is passed over in both cases.
    if (y <= kTitleHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
    SelectAt(x, y);
}

void UIParaResultWnd::OnRBtnDown(int32_t x, int32_t y) {
    // Selecting first makes the lookup below return the row under the mouse.
    SelectAt(x, y);
    const ITEM_RECORD record = GetItemByPos(m_selectedIndex);
    // An index of 0 is taken as no item, here and in the hover text.
    if (record.m_index != 0) shopwnd::ShowItemInfo(this, record, 0);
}

void UIParaResultWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_RECORD record = GetItemAt(x, y);
    if (record.m_index == 0) return;
    const std::string name = record.GetDisplayName();
    const std::string price2 = shopwnd::GroupedNumber(record.m_salePrice);
    // An unchanged price is shown once. A price of 100 sold at 90 reads "100 -> 90 Zido" after the
    // name.
    const std::string text =
        record.m_price == record.m_salePrice
            ? shopwnd::Format("%s %s Zido", {name.c_str(), price2.c_str()})
            : shopwnd::Format("%s %d -> %s Zido", {name.c_str(), record.m_price, price2.c_str()});
    shopwnd::ShowRowBalloon(*this, x, y, text, record);
}

// ---- Drawing ----

void UIParaResultWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_height == kTitleHeight) return;
    const int32_t listHeight = m_height - m_bottomHeight - kTitleHeight;
    shopwnd::DrawListFrame(*this, listHeight);
    const uint32_t chip = GetColorChipGdi(2, 2);
    DrawButtonBar(2, m_width, 1);
    const int32_t slotRows = RowsForHeight(m_height);
    for (int32_t i = 0; i < slotRows; ++i) DrawItemWinMid(kGridLeft, kGridTop + kCellSize * i);
    // Covers the cells just drawn from x = 72 on, leaving the cell pattern to the left of it. It
    // must come after the cells and before the rows, whose text would otherwise be painted over.
    FillBox(72, kTitleHeight, kCellSize * ((m_width - kGridLeft) / kCellSize) - kCellSize,
            kCellSize * (listHeight / kCellSize), chip);
    ForEachShownItem([this](int32_t position, int32_t row, const ITEM_RECORD& item) {
        // Row 0 starts at y = 21, and its name and price sit 8 pixels lower at 29. The highlight
        // goes first so that it stays behind them.
        if (position == m_selectedIndex) shopwnd::DrawRowHighlight(*this, 21 + kCellSize * row);
        DrawItemIcon(shopwnd::kRowIconX, 21 + kCellSize * row, &item, false, false);
        shopwnd::DrawItemNameLine(*this, shopwnd::kRowNameX, 29 + kCellSize * row, item);
        shopwnd::DrawRowPrice(*this, 29 + kCellSize * row, shopwnd::RowPriceText(item, "Z"));
        return true;
    });
}
