#include <gtest/gtest.h>

#include <cstdint>

#include "ui/UIWindowTestSupport.h"
#include "ui/controls/RowScrollFit.h"
#include "ui/controls/UIScrollBar.h"

namespace {

class RowScrollFitTest : public uitest::WindowTest {};

// Each case: a list of `rows` rows with `visible` shown, fitted with the
// first row `firstIn` to a bar that stood at position 5. A longer list gets
// the range (rows - visible, visible, rows) and the first row clamped to
// 0 .. rows - visible (the bar's new position); a list that fits gets the
// range (0, visible, rows), first row 0 and a bar back at 0.
TEST_F(RowScrollFitTest, FitsTheBarAndClampsTheFirstRowAtBothEnds) {
    struct Case {
        const char* name;
        int32_t rows;
        int32_t visible;
        int32_t firstIn;
        int32_t firstOut;
        bool scrollable;
        int32_t barMaximum;
        int32_t barPos;
    };
    const Case cases[] = {
        {"top", 10, 4, 0, 0, true, 6, 0},
        {"middle", 10, 4, 3, 3, true, 6, 3},
        {"last full page", 10, 4, 6, 6, true, 6, 6},
        {"past the end", 10, 4, 9, 6, true, 6, 6},
        {"before the start", 10, 4, -2, 0, true, 6, 0},
        {"one row more than shown", 5, 4, 7, 1, true, 1, 1},
        {"exactly fits", 4, 4, 2, 0, false, 0, 0},
        {"shorter than the view", 3, 4, 1, 0, false, 0, 0},
        {"empty", 0, 4, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIScrollBar bar;
        bar.Create(0, 0, UIScrollBar::kVertical, 100);
        bar.SetPos(5);
        const RowScrollFit fit = FitScrollBarToRows(bar, c.rows, c.visible, c.firstIn);
        EXPECT_EQ(fit.firstRow, c.firstOut);
        EXPECT_EQ(fit.scrollable, c.scrollable);
        EXPECT_EQ(bar.m_maximum, c.barMaximum);
        EXPECT_EQ(bar.m_visible, c.visible);
        EXPECT_EQ(bar.m_total, c.rows);
        EXPECT_EQ(bar.m_pos, c.barPos);
    }
}

}  // namespace
