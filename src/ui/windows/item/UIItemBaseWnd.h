#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UIResizer;
class UIScrollBar;

// The base of every item grid: a list of item records shown in 32 x 32 cells
// from (40, 17) row by row, a vertical scroll bar at the right edge and a
// resize grip at the bottom. It draws the common frame, scrolls by rows,
// pages and the wheel, snaps grip resizing to whole cells, maps points to
// items and ends item drags dropped on it. The derived window fills `m_items`,
// creates the grip and the bar, and answers the refresh message 23.
//
// A hidden egg (a pet egg whose damaged flag is set) keeps its place in the
// list but gets no cell: drawing and the point look-ups pass over it.
class UIItemBaseWnd : public UIFrameWnd {
public:
    // Geometry in window pixels.
    static constexpr int32_t kTitleHeight = 17;
    static constexpr int32_t kGridLeft = 40;
    static constexpr int32_t kGridTop = 17;
    static constexpr int32_t kCellSize = 32;
    static constexpr int32_t kIconInset = 4;
    static constexpr int32_t kScrollBarArea = 20;
    // Height minus this is the height of the cell area.
    static constexpr int32_t kFrameHeight = 38;
    // The grip's proposals are kept inside these limits.
    static constexpr int32_t kMinGripWidth = 232;
    static constexpr int32_t kMaxGripWidth = 320;
    static constexpr int32_t kGripWidthBase = 280;
    static constexpr int32_t kMinGripHeight = 102;
    static constexpr int32_t kMaxGripHeight = 240;

    // Window messages.
    static constexpr int32_t kMsgPageUpKey = 3;
    static constexpr int32_t kMsgPageDownKey = 4;
    static constexpr int32_t kMsgClick = 6;
    static constexpr int32_t kMsgScrollRows = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgGripResize = 14;
    static constexpr int32_t kMsgRefresh = 23;

    UIItemBaseWnd();
    ~UIItemBaseWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Recomputes the scroll state after the items, columns or rows changed.
    void UpdateScrollRange();
    // The list position (hidden items counted) of the item in the cell under
    // the point, or -1. A point right of the last column maps to that column.
    int32_t GetItemPosAt(int32_t x, int32_t y) const;
    // A copy of the record at a list position, or an empty record.
    ITEM_RECORD GetItemByPos(int32_t position) const;
    // A copy of the record in the cell under the point, or an empty record.
    virtual ITEM_RECORD GetItemAt(int32_t x, int32_t y) const;

    static bool IsHiddenEggItem(const ITEM_RECORD& item);

    // Walks the shown items as they are drawn: for each, its list position,
    // its cell number on the page and the record; stops when `visit`
    // answers false or after the last cell of the page.
    void ForEachShownItem(
        const std::function<bool(int32_t position, int32_t cell, const ITEM_RECORD& item)>& visit) const;
    // The top-left corner of a cell of the page.
    int32_t CellX(int32_t cell) const { return kGridLeft + kCellSize * (cell % m_columns); }
    int32_t CellY(int32_t cell) const { return kGridTop + kCellSize * (cell / m_columns); }

    int32_t m_showCount = 1;
    int32_t m_barStyle = 0;
    UIResizer* m_resizeGrip = nullptr;   // a child
    UIScrollBar* m_scrollBar = nullptr;  // a child
    std::array<UIWindow*, 5> m_controls{};
    int32_t m_firstRow = 0;
    int32_t m_visibleRows = 1;
    int32_t m_columns = 1;
    int32_t m_scrollActive = 0;
    std::vector<ITEM_RECORD> m_items;

protected:
    // The grip and the bar of the bottom-right corner kind, placed for the
    // window's size.
    void CreateCornerGripAndScrollBar(int32_t w, int32_t h);
    // Moves the grip and the bar to the window's current size.
    void PlaceGripAndScrollBar();
    // The new width of a grip proposal: 248, 280 or 312.
    static int32_t SnapGripWidth(int32_t proposed);
    // The cell of the page under a point, without the item walk; -1 outside.
    int32_t CellAt(int32_t x, int32_t y, bool clampColumn) const;
    // The list position shown in a cell of the page, or -1.
    int32_t PositionOfCell(int32_t cell) const;

    // Drawing pieces the derived windows reuse.
    void DrawSideEdges(bool leftEdge);
    void DrawBackgroundStrips(uint32_t colour);
    void DrawSlotBackgrounds(const char* bitmapName);
    void DrawShownItems();

private:
    // Moves the first row to `wanted` (clamped); answers the change.
    int32_t ScrollTo(int32_t wanted);
    void ResizeFromGrip(int32_t width, int32_t height);
};
