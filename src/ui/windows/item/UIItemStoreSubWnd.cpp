/*
 * Runs a storage category window: it fills m_items from the shared storage helpers, draws them as
 * rows and maps mouse positions back to records. SetCategory has to precede OnCreate for the title
 * to match, and Refresh then picks that category's items and applies the shared sort mode.
 * Messages reach HandleListMessage through SendMsg, and the virtual Refresh and OnListResized let
 * a derived window change the content and move its own children. Changes to m_items or the row
 * count are followed by UpdateScrollRange to keep the scroll bar in step.
 */
#include "ui/windows/item/UIItemStoreSubWnd.h"

#include <algorithm>

#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIItemStoreCommon.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr const char* kStoreSubGripBitmap = "유저인터페이스\\btn_resize.bmp";
constexpr uint32_t kStoreSubKeyColour = 0xFFFF00FF;
constexpr int32_t kStoreSubGripInset = 15;
constexpr int32_t kStoreSubScrollTop = 14;
constexpr int32_t kStoreSubMinWidth = 140;
constexpr int32_t kStoreSubMaxWidth = 320;
constexpr int32_t kStoreSubMinHeight = 145;
constexpr int32_t kStoreSubMaxHeight = 336;
// The height steps are counted from this height.
constexpr int32_t kStoreSubHeightBase = 160;
// Shared by drawing and GetItemAt, so the clickable column stays on the drawn slots.
constexpr int32_t kStoreSubIconLeft = 10;
constexpr int32_t kStoreSubFontHeight = 12;
constexpr const char* kStoreSubTitle = "서브창고";

}  // namespace

// The three visible rows hold until a resize changes the size and HandleListMessage counts them
// from the height.
UIItemStoreSubWnd::UIItemStoreSubWnd() {
    m_showCount = 1;
    m_barStyle = 0;
    m_firstRow = 0;
    m_columns = 1;
    m_visibleRows = 3;
}

UIItemStoreSubWnd::~UIItemStoreSubWnd() = default;

// ---- Creation, size and placement ----

void UIItemStoreSubWnd::OnCreate(int32_t w, int32_t h) {
    CreateListControls(w, h);
    // The clamp keeps the index inside the eight titles.
    SetTitleText(MsgStr(storewnd::kCategoryTitleMsgs[static_cast<size_t>(std::clamp(m_category, 0, 7))]));
}

// The positions of the scroll bar and grip are repeated in ResizeList, so a change to one place
// needs the same change in the other. The title set here stays until SetTitleText replaces it.
void UIItemStoreSubWnd::CreateListControls(int32_t w, int32_t h) {
    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - kStoreSubGripInset, kStoreSubScrollTop, UIScrollBar::kVertical, h - kFrameHeight);
    AddChild(m_scrollBar);

    m_titleText = new UIStaticText();
    m_titleText->Create(w - 32, 15);
    m_titleText->Move(16, 2);
    m_titleText->m_shadow = 1;
    m_titleText->SetText(kStoreSubTitle, 0);
    AddChild(m_titleText);

    m_grip = new UIResizer();
    m_grip->Create(16, 16);
    m_grip->SetDirection(UIResizer::kBottomRight);
    m_grip->SetBitmapName(kStoreSubGripBitmap);
    m_grip->SetColors(kStoreSubKeyColour, kStoreSubKeyColour);
    m_grip->Move(w - kStoreSubGripInset, h - kStoreSubGripInset);
    AddChild(m_grip);
}

void UIItemStoreSubWnd::SetTitleText(const char* text) {
    if (m_titleText != nullptr && text != nullptr) m_titleText->SetTextWithEllipsis(text);
}

void UIItemStoreSubWnd::SaveInfo() {
    if (m_placement != nullptr) m_placement->SetRect({m_x, m_y, m_width, m_height});
}

// Snaps the size to whole cells. With a 32-pixel cell, a request of 250 by 200 gives 140 + 3 * 32
// = 236 wide and 145 + 1 * 32 = 177 high. The caller must recount m_visibleRows when this answers
// true.
bool UIItemStoreSubWnd::ResizeList(int32_t direction, int32_t width, int32_t height) {
    if (direction != UIResizer::kBottomRight) return false;
    const int32_t clampedWidth = std::clamp(width, kStoreSubMinWidth, kStoreSubMaxWidth);
    const int32_t newWidth =
        kStoreSubMinWidth + (clampedWidth - kStoreSubMinWidth) / kCellSize * kCellSize;
    const int32_t clampedHeight = std::clamp(height, kStoreSubMinHeight, kStoreSubMaxHeight);
    // The division truncates toward zero, so heights below the base step
    // down to the minimum too.
    const int32_t newHeight = kStoreSubMinHeight + kCellSize * ((clampedHeight - kStoreSubHeightBase) / kCellSize);
    // Grip movements within one cell step give the same snapped size, so the scroll position is
    // kept and no child is moved.
    const bool changed = newWidth != m_width || newHeight != m_height;
    if (changed) {
        // The number of rows that fit may change, so the list goes back to its top.
        m_firstRow = 0;
        Resize(newWidth, newHeight);
        if (m_grip != nullptr) m_grip->Move(m_width - kStoreSubGripInset, m_height - kStoreSubGripInset);
        if (m_scrollBar != nullptr) {
            m_scrollBar->Move(m_width - kStoreSubGripInset, kStoreSubScrollTop);
            m_scrollBar->Resize(m_scrollBar->m_width, m_height - kFrameHeight);
        }
    }
    return changed;
}

void UIItemStoreSubWnd::ApplyPlacement(WindowPlacement* placement) {
    m_placement = placement;
    if (placement == nullptr) return;
    // The window manager's records carry the rule and the defaults of each
    // window: the category's corner for a sub window, the search window's own.
    if (!placement->IsValid()) placement->SetDefault();
    // Applies the corner alone; the stored width and height are not used here.
    Move(placement->x, placement->y);
}

// ---- The list ----

void UIItemStoreSubWnd::Refresh() {
    m_items.clear();
    for (ITEM_RECORD& item : storewnd::StorageRecords()) {
        if (storewnd::IsInCategory(item, m_category)) m_items.push_back(std::move(item));
    }
    storewnd::SortByMode(m_items, storewnd::SharedState().sortMode);
    Invalidate();
    UpdateScrollRange();
}

// Server order cannot be recovered from a list already sorted by name, so that mode reloads the
// records. The name modes sort the held records in place.
void UIItemStoreSubWnd::Resort() {
    const int32_t mode = storewnd::SharedState().sortMode;
    if (mode == storewnd::kSortServerOrder) {
        SendMsg(this, storewnd::kMsgReload);
        return;
    }
    storewnd::SortByMode(m_items, mode);
    Invalidate();
    UpdateScrollRange();
}

bool UIItemStoreSubWnd::HandleListMessage(int32_t message, intptr_t a1, intptr_t a2, intptr_t a3) {
    switch (message) {
        case storewnd::kMsgResize:
            if (ResizeList(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3))) {
                // The row count comes before UpdateScrollRange so that the range is worked out
                // with the new height.
                m_visibleRows = (m_height - kFrameHeight) / kCellSize;
                OnListResized();
                UpdateScrollRange();
            }
            // Done for every bottom-right grip message, even when the snapped size stayed the
            // same.
            if (a1 == UIResizer::kBottomRight) g_windowMgr.RecordWindowRect(this);
            return true;
        case storewnd::kMsgRefresh:
            Refresh();
            return true;
        case storewnd::kMsgPlacement:
            ApplyPlacement(reinterpret_cast<WindowPlacement*>(a1));
            return true;
        case storewnd::kMsgTakeIn:
            storewnd::TakeInDragged();
            return true;
        case storewnd::kMsgCount:
            m_countText = shopwnd::Format("%d/%d", {static_cast<int32_t>(a1), static_cast<int32_t>(a2)});
            Invalidate();
            return true;
        case storewnd::kMsgReload:
            // Goes through SendMsg and so ends in the virtual Refresh, which gives the search
            // window its filtered list.
            SendMsg(this, storewnd::kMsgRefresh);
            return true;
        case storewnd::kMsgResort:
            Resort();
            return true;
        default:
            return false;
    }
}

intptr_t UIItemStoreSubWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    // Clicks and searches stop here instead of reaching the base class. UIItemStoreFindWnd handles
    // both itself before passing other messages on.
    if (message == storewnd::kMsgClick || message == storewnd::kMsgSearch) return 0;
    if (HandleListMessage(message, a1, a2, a3)) return 0;
    return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- Drops and the mouse ----

void UIItemStoreSubWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag == nullptr) return;
    storewnd::DropIntoStorage(*this, *drag, false);
}

// Only the icon column answers, so pointing at a name finds no item. With a 32-pixel cell, y =
// kGridTop + 70 is row 2. A miss or an empty row gives a default record, which the callers'
// helpers turn away by its index 0.
ITEM_RECORD UIItemStoreSubWnd::GetItemAt(int32_t x, int32_t y) const {
    if (x < kStoreSubIconLeft || x > kStoreSubIconLeft + kCellSize - 1) return ITEM_RECORD();
    if (y <= kGridTop - 1 || y >= kCellSize * m_visibleRows + kGridTop) return ITEM_RECORD();
    const int32_t target = (y - kGridTop) / kCellSize;
    ITEM_RECORD found;
    ForEachShownItem([&](int32_t, int32_t row, const ITEM_RECORD& item) {
        if (row != target) return true;
        found = item;
        return false;
    });
    return found;
}

void UIItemStoreSubWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    // Also reached after a press on the title bar; GetItemAt rejects positions above kGridTop.
    storewnd::BeginStorageDrag(GetItemAt(x, y));
}

void UIItemStoreSubWnd::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    SendMsg(this, storewnd::kMsgClick, kMsgDoubleClick);
}

void UIItemStoreSubWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    storewnd::ShowItemBalloon(*this, x, y, GetItemAt(x, y));
}

void UIItemStoreSubWnd::OnRBtnDown(int32_t x, int32_t y) { storewnd::OnItemRightClick(this, GetItemAt(x, y)); }

// ---- Drawing ----

void UIItemStoreSubWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    const int32_t listHeight = m_height - kFrameHeight;
    FillBox(0, kGridTop, m_width, listHeight, GetColorChipGdi(2, 2));
    DrawButtonBar(0, m_width, 1);
    const int32_t rows = listHeight / kCellSize;
    const int32_t columns = (m_width - 40) / kCellSize;
    for (int32_t r = 0; r < rows; ++r) DrawItemWinMid(kStoreSubIconLeft, kGridTop + kCellSize * r);
    // Covers the area right of the slots and must precede the items, because the names start at x
    // 50 and run across it. At width 236 and a 32-pixel cell there are 6 columns, so the box is
    // 160 wide and ends at 232.
    FillBox(72, kGridTop, kCellSize * columns - kCellSize, kCellSize * rows, GetColorChipGdi(2, 2));
    ForEachShownItem([&](int32_t, int32_t row, const ITEM_RECORD& item) {
        DrawItemIcon(14, 21 + kCellSize * row, &item, false, false);
        // The width left for the name follows the window: 236 wide leaves 160 pixels.
        shopwnd::DrawItemNameInWidth(*this, 50, 29 + kCellSize * row, m_width - 76, item);
        return true;
    });
    // Shows the text that kMsgCount last set, such as "5/100"; it is empty until then.
    DrawTextAt(16, m_height - 20, m_countText.c_str(), 0, 0, kStoreSubFontHeight, 0, 0, 0);
}
