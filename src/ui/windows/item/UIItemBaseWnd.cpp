/*
 * Draws and scrolls a grid of item cells and finds the item under a point. The list m_items is
 * seen through m_firstRow, m_columns and m_visibleRows, and ForEachShownItem turns that into
 * numbered cells for both drawing and hit tests, so the two agree. Scroll messages end in
 * ScrollTo, which lets UpdateScrollRange bring the first row back into range. A grip drag snaps
 * the size to whole cells and then recomputes columns, rows and range. Code that changes m_items
 * has to call UpdateScrollRange afterwards.
 */
#include "ui/windows/item/UIItemBaseWnd.h"

#include <algorithm>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"

namespace {

constexpr const char* kItemBaseItemWinLeft = "유저인터페이스\\basic_interface\\itemwin_left.bmp";
constexpr const char* kItemBaseItemWinRight = "유저인터페이스\\basic_interface\\itemwin_right.bmp";
constexpr const char* kItemBaseGripBitmap = "유저인터페이스\\btn_resize.bmp";
constexpr uint32_t kItemBaseGripColour = 0xFFFF00FF;
constexpr int32_t kItemBaseGripSize = 16;
constexpr int32_t kItemBaseGripInset = 15;
// The side edges are drawn in pieces of this height.
constexpr int32_t kItemBaseEdgePieceHeight = 8;
// The strip between the tab column and the grid.
constexpr int32_t kItemBaseStripLeft = 20;
// The mode message that ends an item drag.
constexpr int32_t kItemBaseModeMsgEndItemDrag = 18;

// The multiple of 32 next toward zero.
int32_t ItemBaseTruncateToCells(int32_t value) {
    return value / UIItemBaseWnd::kCellSize * UIItemBaseWnd::kCellSize;
}

// Rounds up, so a part row counts as a row: 17 items in 8 columns need 3 rows. The divisor must be
// positive.
int32_t ItemBaseCeilDiv(int32_t value, int32_t divisor) {
    return value <= 0 ? 0 : (value + divisor - 1) / divisor;
}

}  // namespace

UIItemBaseWnd::UIItemBaseWnd() = default;

UIItemBaseWnd::~UIItemBaseWnd() = default;

// Such an egg stays in m_items but takes no cell, so list positions and cell numbers can drift
// apart.
bool UIItemBaseWnd::IsHiddenEggItem(const ITEM_RECORD& item) {
    return item.m_damaged != 0 && CClientState::IsPetEggItem(ItemIdOf(item));
}

void UIItemBaseWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* /*drag*/) {
    // The base takes no item in; it only ends the drag, so that no drag is left hanging after a
    // drop.
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kItemBaseModeMsgEndItemDrag);
}

void UIItemBaseWnd::SaveInfo() {}

void UIItemBaseWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

// ---- The grid walk ----

void UIItemBaseWnd::ForEachShownItem(
    const std::function<bool(int32_t position, int32_t cell, const ITEM_RECORD& item)>& visit) const {
    const int32_t firstPosition = m_firstRow * m_columns;
    const int32_t cellsOnPage = m_visibleRows * m_columns;
    int32_t cell = 0;
    for (int32_t position = 0; position < static_cast<int32_t>(m_items.size()); ++position) {
        if (cell >= cellsOnPage) return;
        const ITEM_RECORD& item = m_items[static_cast<size_t>(position)];
        // Scrolled-off rows are skipped by list position, and hidden eggs use up no cell. With 8
        // columns and m_firstRow 1 the walk starts at position 8; if 9 is hidden, position 10
        // lands in cell 1.
        if (position < firstPosition || IsHiddenEggItem(item)) continue;
        if (!visit(position, cell, item)) return;
        ++cell;
    }
}

// Answers a cell number counted from the top left of the visible page, not a list position; -1
// when the point is left of, above or below the grid. Right of the last column, `clampColumn`
// decides between that last column and -1.
int32_t UIItemBaseWnd::CellAt(int32_t x, int32_t y, bool clampColumn) const {
    if (x < kGridLeft || y <= kGridTop - 1 || y >= m_visibleRows * kCellSize + kGridTop) return -1;
    int32_t column = (x - kGridLeft) / kCellSize;
    if (clampColumn) {
        column = std::min(column, m_columns - 1);
    } else if (column > m_columns - 1) {
        return -1;
    }
    const int32_t row = (y - kGridTop) / kCellSize;
    return column + row * m_columns;
}

// Walks the page instead of computing the position, because hidden eggs shift the cells. An empty
// cell gives -1.
int32_t UIItemBaseWnd::PositionOfCell(int32_t cell) const {
    int32_t found = -1;
    ForEachShownItem([&](int32_t position, int32_t shownCell, const ITEM_RECORD&) {
        if (shownCell != cell) return true;
        found = position;
        return false;
    });
    return found;
}

int32_t UIItemBaseWnd::GetItemPosAt(int32_t x, int32_t y) const {
    const int32_t cell = CellAt(x, y, true);
    return cell < 0 ? -1 : PositionOfCell(cell);
}

// Answers a copy. A position outside the list, including the -1 of an empty cell, gives a default
// record, so callers can pass on what PositionOfCell answers.
ITEM_RECORD UIItemBaseWnd::GetItemByPos(int32_t position) const {
    if (position < 0 || position >= static_cast<int32_t>(m_items.size())) return ITEM_RECORD();
    return m_items[static_cast<size_t>(position)];
}

ITEM_RECORD UIItemBaseWnd::GetItemAt(int32_t x, int32_t y) const {
    // Stricter than GetItemPosAt: the scroll bar's area and the space right of the last column
    // give no item here.
    if (x >= m_width - kScrollBarArea) return ITEM_RECORD();
    const int32_t cell = CellAt(x, y, false);
    return cell < 0 ? ITEM_RECORD() : GetItemByPos(PositionOfCell(cell));
}

// ---- Scrolling ----

void UIItemBaseWnd::UpdateScrollRange() {
    if (m_scrollBar == nullptr) return;
    const int32_t count = static_cast<int32_t>(m_items.size());
    // 50 items in 8 columns make 7 rows; with 4 visible the range is 3 and m_firstRow may run from
    // 0 to 3. m_columns must not be 0 once there are items.
    const int32_t rows = ItemBaseCeilDiv(count, m_columns);
    const int32_t range = std::max(rows - m_visibleRows, 0);
    // The wheel and the page keys do nothing while this is 0.
    m_scrollActive = range != 0 ? 1 : 0;
    if (range > 0) {
        m_scrollBar->SetRange(range, m_visibleRows, rows);
        m_firstRow = std::clamp(m_firstRow, 0, rows - m_visibleRows);
        m_scrollBar->SetPos(m_firstRow);
    } else {
        m_firstRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, rows);
    }
    m_scrollBar->Invalidate();
}

int32_t UIItemBaseWnd::ScrollTo(int32_t wanted) {
    const int32_t old = m_firstRow;
    if (wanted == old) return 0;
    // Stored unchecked, as UpdateScrollRange clamps it. The answer is the distance really moved:
    // from row 2 with a range of 3, wanting row 6 ends at 3 and answers 1.
    m_firstRow = wanted;
    UpdateScrollRange();
    Invalidate();
    return m_firstRow - old;
}

void UIItemBaseWnd::OnWheel(int32_t delta) {
    if (m_scrollActive == 0) return;
    // A short page moves one row less than it shows, so a row stays in view: 3 visible rows step
    // by 2, 10 rows by 3.
    const int32_t step = m_visibleRows <= 3 ? m_visibleRows - 1 : 3;
    // The bar is only named as the sender; the message goes to this window, so an override of
    // SendMsg sees wheel scrolling too.
    SendMsg(m_scrollBar, kMsgScrollRows, delta >= 0 ? -step : step);
}

// ---- Resizing ----

int32_t UIItemBaseWnd::SnapGripWidth(int32_t proposed) {
    const int32_t width = std::clamp(proposed, kMinGripWidth, kMaxGripWidth);
    // Only whole cells are added to the base width: 100 pixels above it become 96.
    return kGripWidthBase + ItemBaseTruncateToCells(width - kGripWidthBase);
}

// OnCreate makes no controls, so a window that wants the grip and the bar has to call this itself.
// The members keep pointers to the added children for later moves.
void UIItemBaseWnd::CreateCornerGripAndScrollBar(int32_t w, int32_t h) {
    m_resizeGrip = new UIResizer();
    m_resizeGrip->Create(kItemBaseGripSize, kItemBaseGripSize);
    m_resizeGrip->SetBitmapName(kItemBaseGripBitmap);
    m_resizeGrip->SetDirection(UIResizer::kBottomRight);
    m_resizeGrip->SetColors(kItemBaseGripColour, kItemBaseGripColour);
    m_resizeGrip->Move(w - kItemBaseGripInset, h - kItemBaseGripInset);
    AddChild(m_resizeGrip);

    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - kItemBaseGripInset, kGridTop, UIScrollBar::kVertical, h - kFrameHeight);
    AddChild(m_scrollBar);
}

// Uses the same insets as the creation above; the two must be changed together, or the controls
// jump at the first resize.
void UIItemBaseWnd::PlaceGripAndScrollBar() {
    if (m_resizeGrip != nullptr)
        m_resizeGrip->Move(m_width - kItemBaseGripInset, m_height - kItemBaseGripInset);
    if (m_scrollBar != nullptr) {
        m_scrollBar->Move(m_width - kItemBaseGripInset, kGridTop);
        m_scrollBar->Resize(m_scrollBar->m_width, m_height - kFrameHeight);
    }
}

void UIItemBaseWnd::ResizeFromGrip(int32_t width, int32_t height) {
    const int32_t newWidth = SnapGripWidth(width);
    // The frame height is taken off before snapping, so that the rows and not the whole window are
    // a multiple of the cell: 150 pixels of grid become 128, which is 4 rows.
    const int32_t rowsPixels =
        ItemBaseTruncateToCells(std::clamp(height, kMinGripHeight, kMaxGripHeight) - kFrameHeight);
    const int32_t newHeight = kFrameHeight + rowsPixels;
    if (newWidth != m_width || newHeight != m_height) {
        // Resize comes first because placing the controls reads m_width and m_height, and the new
        // columns and rows must be set before the scroll range is worked out from them.
        Resize(newWidth, newHeight);
        m_columns = (newWidth - kGridLeft) / kCellSize;
        m_visibleRows = rowsPixels / kCellSize;
        PlaceGripAndScrollBar();
        UpdateScrollRange();
    }
    g_windowMgr.RecordWindowRect(this);
}

// ---- Messages ----

intptr_t UIItemBaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    switch (message) {
        case kMsgPageUpKey:
            // The keys move a full page, while the page messages below move one row less.
            if (m_scrollActive == 1) SendMsg(m_scrollBar, kMsgScrollRows, -m_visibleRows);
            return 0;
        case kMsgPageDownKey:
            if (m_scrollActive == 1) SendMsg(m_scrollBar, kMsgScrollRows, m_visibleRows);
            return 0;
        case kMsgClick:
        case kMsgRefresh:
            return 0;
        case kMsgScrollRows:
            return ScrollTo(m_firstRow + static_cast<int32_t>(a1));
        case kMsgPageUp:
            // Keeps one row of the old page in view: with 5 visible rows and first row 10, up goes
            // to 6 and down to 14.
            return ScrollTo(m_firstRow - m_visibleRows + 1);
        case kMsgPageDown:
            return ScrollTo(m_firstRow + m_visibleRows - 1);
        case kMsgGripResize:
            if (a1 == UIResizer::kBottomRight)
                ResizeFromGrip(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drawing ----

void UIItemBaseWnd::DrawSideEdges(bool leftEdge) {
    // Rounded up so that no gap is left at the bottom: a grid 132 pixels high takes 17 pieces, the
    // last one reaching 4 pixels past it.
    const int32_t pieces = ItemBaseCeilDiv(m_height - kFrameHeight, kItemBaseEdgePieceHeight);
    const CBitmapRes* left = LoadUIBitmap(kItemBaseItemWinLeft);
    const CBitmapRes* right = LoadUIBitmap(kItemBaseItemWinRight);
    const int32_t rightX = m_width - (right != nullptr ? right->GetWidth() : 0);
    for (int32_t k = 0; k < pieces; ++k) {
        const int32_t y = kGridTop + kItemBaseEdgePieceHeight * k;
        if (leftEdge) DrawBitmap(0, y, left, false);
        DrawBitmap(rightX, y, right, false);
    }
}

void UIItemBaseWnd::DrawBackgroundStrips(uint32_t colour) {
    const int32_t gridHeight = m_height - kFrameHeight;
    // The two boxes colour what whole cells leave over. At a width of 300 the first is 240 % 32 =
    // 16 pixels wide; with a grid 140 pixels high the second is 12 high, and after a grip resize
    // it has no height.
    FillBox(kItemBaseStripLeft, kGridTop, (m_width - 60) % kCellSize, gridHeight, colour);
    FillBox(kItemBaseStripLeft, kGridTop + ItemBaseTruncateToCells(gridHeight), m_width - 24,
            gridHeight % kCellSize, colour);
}

void UIItemBaseWnd::DrawSlotBackgrounds(const char* bitmapName) {
    // Counted from the window size, not from the items, so empty cells get a background too.
    const int32_t rows = (m_height - kFrameHeight) / kCellSize;
    const int32_t columns = (m_width - kGridLeft) / kCellSize;
    const CBitmapRes* slot = bitmapName != nullptr ? LoadUIBitmap(bitmapName) : nullptr;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t x = kGridLeft + kCellSize * c;
            const int32_t y = kGridTop + kCellSize * r;
            if (bitmapName == nullptr) {
                DrawItemWinMid(x, y);
            } else {
                DrawBitmap(x, y, slot, false);
            }
        }
    }
}

void UIItemBaseWnd::DrawShownItems() {
    ForEachShownItem([this](int32_t, int32_t cell, const ITEM_RECORD& item) {
        const int32_t x = CellX(cell) + kIconInset;
        const int32_t y = CellY(cell) + kIconInset;
        if (m_showCount == 1) {
            DrawItemIcon(x, y, &item, false, false);
        } else {
            DrawItemIconOnly(x, y, &item, false);
        }
        // Going on after each item lets the walk fill the page.
        return true;
    });
}

void UIItemBaseWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    // At title height the window is folded, and nothing below the bar is drawn.
    if (m_height == kTitleHeight) return;
    DrawSideEdges(true);
    DrawBackgroundStrips(GetColorChipGdi(2, 2));
    DrawButtonBar(m_barStyle != 0 ? 2 : 0, m_width, 1);
    DrawSlotBackgrounds(nullptr);
    // Comes last, since the slot backgrounds would otherwise cover the icons.
    DrawShownItems();
}
