/*
 * Works out how far a row list can scroll and sets its bar to match.
 */
#include "ui/controls/RowScrollFit.h"

#include <algorithm>

#include "ui/controls/UIScrollBar.h"

RowScrollFit FitScrollBarToRows(UIScrollBar& bar, int32_t rows, int32_t visibleRows, int32_t firstRow) {
    RowScrollFit fit;
    const int32_t maximum = std::max(rows - visibleRows, 0);
    fit.scrollable = maximum > 0;
    if (fit.scrollable) {
        bar.SetRange(maximum, visibleRows, rows);
        // 10 rows with 4 shown give a maximum of 6, so a first row of 8 becomes 6.
        fit.firstRow = std::clamp(firstRow, 0, maximum);
        bar.SetPos(fit.firstRow);
    } else {
        fit.firstRow = 0;
        bar.SetRange(0, visibleRows, rows);
    }
    bar.Invalidate();
    return fit;
}
