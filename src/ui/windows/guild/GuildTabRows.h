#pragma once

#include <cstdint>
#include <span>

class UIScrollBar;
class UIWindow;

// The scrolled rows of a guild tab's list: the first visible row, the rows
// a page shows and the vertical scroll bar that mirrors them.
class GuildTabRows {
public:
    explicit GuildTabRows(int32_t pageRows) : m_pageRows(pageRows) {}

    // Makes the vertical bar at (x, y), `length` long, as a child of `owner`.
    void MakeScrollBar(UIWindow& owner, int32_t x, int32_t y, int32_t length);
    // Maximum = total - page rows (at least 0); the first row is kept within
    // 0 .. maximum and the bar shows the range and position.
    void UpdateRange(int32_t total);
    // Moves the first row by `delta` within the range of `total` rows;
    // answers how far it moved.
    int32_t ScrollBy(int32_t delta, int32_t total);
    // The list row under (x, y) when the rows stand `pitch` apart from the
    // top of `area`; -1 outside the area or past the last of `total` rows.
    struct Area {
        int32_t left, right, top, bottom;
    };
    int32_t RowAt(int32_t x, int32_t y, const Area& area, int32_t pitch, int32_t total) const;
    // The rows a wheel notch moves: -3 for a turn away from the user, +3 towards.
    static int32_t WheelRows(int32_t delta) { return delta > 0 ? -3 : 3; }

    int32_t FirstRow() const { return m_firstRow; }
    int32_t PageRows() const { return m_pageRows; }
    int32_t Maximum() const { return m_maximum; }
    bool CanScroll() const { return m_maximum > 0; }
    UIScrollBar* ScrollBar() const { return m_scrollBar; }

private:
    int32_t m_pageRows;
    int32_t m_firstRow = 0;
    int32_t m_maximum = 0;
    UIScrollBar* m_scrollBar = nullptr;  // a child of the owner
};

// The grid of the guild's list tabs: a background in colour chip (14, 6)
// from (4, 45), then for each of `cellRows` rows (the header row first) a
// cell per column in chip (2, 2), 18 high every 19 pixels from y 46.
namespace guildgrid {

inline constexpr int32_t kCellTop = 46;
inline constexpr int32_t kRowPitch = 19;
inline constexpr int32_t kHeaderTextY = 49;
inline constexpr int32_t kFirstRowTextY = 68;

// The left edge of a column's cell (the sum of width + 1 of the columns
// before it, plus 5); its header text stands 3 pixels further right.
int32_t CellX(std::span<const int32_t> widths, size_t column);
void DrawGrid(UIWindow& window, std::span<const int32_t> widths, int32_t cellRows, int32_t backgroundHeight);

}  // namespace guildgrid
