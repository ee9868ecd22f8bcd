#pragma once

#include <cstdint>

class UIScrollBar;

// Where a list that scrolls by whole rows stands after fitting its bar.
struct RowScrollFit {
    int32_t firstRow = 0;     // the first row shown
    bool scrollable = false;  // more rows than are shown at once
};

// Fits a vertical bar counting in rows to a list of `rows` rows with
// `visibleRows` shown at once. A longer list gets the range
// (rows - visibleRows, visibleRows, rows) and the first row clamped to
// 0 .. rows - visibleRows, which becomes the bar's position; a list that
// fits gets the range (0, visibleRows, rows) and first row 0. The bar is
// invalidated either way.
RowScrollFit FitScrollBarToRows(UIScrollBar& bar, int32_t rows, int32_t visibleRows, int32_t firstRow);
