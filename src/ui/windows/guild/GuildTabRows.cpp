/*
 * Keeps a list's first visible row inside its range, mirrors it in a scroll bar and turns points
 * into row indexes. ScrollBy moves the row through UpdateRange, and RowAt reads the row left
 * there, so UpdateRange has to run whenever the row total changes. The grid functions hold no
 * state and share their column offsets through CellX.
 */
#include "ui/windows/guild/GuildTabRows.h"

#include <algorithm>

#include "ui/UIResBitmap.h"
#include "ui/UIWindow.h"
#include "ui/controls/UIScrollBar.h"

void GuildTabRows::MakeScrollBar(UIWindow& owner, int32_t x, int32_t y, int32_t length) {
    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(x, y, UIScrollBar::kVertical, length);
    owner.AddChild(m_scrollBar);
}

void GuildTabRows::UpdateRange(int32_t total) {
    m_maximum = std::max(total - m_pageRows, 0);
    // With 20 rows and 8 to a page the maximum is 12, so a first row of 15 becomes 12.
    m_firstRow = std::clamp(m_firstRow, 0, m_maximum);
    if (m_scrollBar == nullptr) return;
    m_scrollBar->SetRange(m_maximum, m_pageRows, total);
    m_scrollBar->SetPos(m_firstRow);
}

int32_t GuildTabRows::ScrollBy(int32_t delta, int32_t total) {
    const int32_t before = m_firstRow;
    m_firstRow += delta;
    UpdateRange(total);
    // The difference is taken after clamping: from row 11 with maximum 12, a delta of 3 answers 1.
    return m_firstRow - before;
}

int32_t GuildTabRows::RowAt(int32_t x, int32_t y, const Area& area, int32_t pitch, int32_t total) const {
    if (x < area.left || x > area.right || y < area.top || y > area.bottom || pitch <= 0) return -1;
    const int32_t index = m_firstRow + (y - area.top) / pitch;
    return index < total ? index : -1;
}

namespace guildgrid {

namespace {
constexpr int32_t kGridBackgroundX = 4;
constexpr int32_t kGridBackgroundY = 45;
constexpr int32_t kGridCellHeight = 18;
}  // namespace

int32_t CellX(std::span<const int32_t> widths, size_t column) {
    int32_t x = 5;
    // Widths {100, 50} put the columns at 5 and 106.
    for (size_t c = 0; c < column && c < widths.size(); ++c) x += widths[c] + 1;
    return x;
}

void DrawGrid(UIWindow& window, std::span<const int32_t> widths, int32_t cellRows, int32_t backgroundHeight) {
    window.FillBox(kGridBackgroundX, kGridBackgroundY, window.m_width - 22, backgroundHeight,
                   GetColorChipGdi(14, 6));
    const uint32_t cellColour = GetColorChipGdi(2, 2);
    for (int32_t row = 0; row < cellRows; ++row) {
        for (size_t column = 0; column < widths.size(); ++column)
            window.FillBox(CellX(widths, column), kCellTop + kRowPitch * row, widths[column], kGridCellHeight,
                           cellColour);
    }
}

}  // namespace guildgrid
