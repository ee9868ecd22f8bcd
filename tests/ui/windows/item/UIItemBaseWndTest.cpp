#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ItemWindowTestSupport.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/item/UIItemBaseWnd.h"

namespace {

// The smallest grid: the bottom-right grip, the bar and the rows and columns
// of its size, as every derived window sets them up.
class GridForTest final : public UIItemBaseWnd {
public:
    void OnCreate(int32_t w, int32_t h) override {
        CreateCornerGripAndScrollBar(w, h);
        m_columns = (w - kGridLeft) / kCellSize;
        m_visibleRows = (h - kFrameHeight) / kCellSize;
    }
};

// Pet egg 9001 with the damaged flag set: kept in the list, given no cell.
ITEM_RECORD GridItem(int32_t index, int32_t id, bool hidden = false) {
    ITEM_RECORD item(0);
    item.m_index = index;
    item.m_idText = std::to_string(id);
    item.m_count = 1;
    item.m_identified = 1;
    item.m_damaged = hidden ? 1 : 0;
    return item;
}

class UIItemBaseWndTest : public itemwndtest::ItemWindowTest {
protected:
    GridForTest& MakeGrid(int32_t w, int32_t h, int32_t itemCount) {
        auto* grid = new GridForTest();
        grid->Create(w, h);
        g_windowMgr.AddWindow(grid);
        for (int32_t i = 0; i < itemCount; ++i) grid->m_items.push_back(GridItem(i + 1, 501 + i));
        grid->UpdateScrollRange();
        return *grid;
    }
    // The centre of cell (column, row).
    static int32_t CellCentreX(int32_t column) { return 40 + 32 * column + 16; }
    static int32_t CellCentreY(int32_t row) { return 17 + 32 * row + 16; }
};

TEST_F(UIItemBaseWndTest, AHiddenEggTakesNoCellInTheLookUps) {
    // 289 wide: 7 columns end at x 264, the bar area starts at 269.
    GridForTest& grid = MakeGrid(289, 134, 0);
    grid.m_items = {GridItem(1, 501), GridItem(2, 9001, true), GridItem(3, 503), GridItem(4, 504)};
    grid.UpdateScrollRange();
    ASSERT_EQ(grid.m_columns, 7);
    ASSERT_EQ(grid.m_visibleRows, 3);

    const struct {
        int32_t x, y, position, itemIndex;
    } cases[] = {
        {CellCentreX(0), CellCentreY(0), 0, 1},
        {CellCentreX(1), CellCentreY(0), 2, 3},  // the egg at position 1 is passed over
        {CellCentreX(2), CellCentreY(0), 3, 4},
        {CellCentreX(3), CellCentreY(0), -1, 0},  // beyond the list
        {39, CellCentreY(0), -1, 0},              // left of the grid
        {CellCentreX(0), 16, -1, 0},              // on the title bar
        {CellCentreX(0), 17 + 3 * 32, -1, 0},     // below the last row
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid.GetItemPosAt(c.x, c.y), c.position) << c.x << "," << c.y;
        EXPECT_EQ(grid.GetItemAt(c.x, c.y).m_index, c.itemIndex) << c.x << "," << c.y;
    }
    EXPECT_EQ(grid.GetItemByPos(1).m_index, 2);
    EXPECT_EQ(grid.GetItemByPos(4).m_index, 0);
    EXPECT_EQ(grid.GetItemByPos(-1).m_index, 0);
}

TEST_F(UIItemBaseWndTest, RightOfTheLastColumnOnlyThePositionLookUpFindsTheLastColumn) {
    GridForTest& grid = MakeGrid(289, 134, 7);
    // x 266 lies right of the seventh column (40 + 7 x 32 = 264) and left of the bar.
    EXPECT_EQ(grid.GetItemPosAt(266, CellCentreY(0)), 6);
    EXPECT_EQ(grid.GetItemAt(266, CellCentreY(0)).m_index, 0);
    EXPECT_EQ(grid.GetItemAt(CellCentreX(6), CellCentreY(0)).m_index, 7);
}

TEST_F(UIItemBaseWndTest, ScrolledViewsSkipWholeRowsOfPositionsHiddenOrNot) {
    GridForTest& grid = MakeGrid(280, 102, 0);
    // Row 0 holds positions 0-6; the egg at position 3 still counts there.
    for (int32_t i = 0; i < 20; ++i) grid.m_items.push_back(GridItem(i + 1, i == 3 ? 9001 : 501 + i, i == 3));
    grid.UpdateScrollRange();
    // 20 items in 7 columns are 3 rows; 2 are shown: one row to scroll.
    EXPECT_EQ(grid.m_scrollActive, 1);
    EXPECT_EQ(grid.SendMsg(nullptr, UIItemBaseWnd::kMsgScrollRows, 5), 1);
    EXPECT_EQ(grid.m_firstRow, 1);
    EXPECT_EQ(grid.GetItemAt(CellCentreX(0), CellCentreY(0)).m_index, 8);
    // At the last page a further scroll changes nothing.
    EXPECT_EQ(grid.SendMsg(nullptr, UIItemBaseWnd::kMsgScrollRows, 1), 0);
    EXPECT_EQ(grid.m_scrollBar->m_pos, 1);
    EXPECT_EQ(grid.SendMsg(nullptr, UIItemBaseWnd::kMsgPageUp), -1);
    EXPECT_EQ(grid.m_firstRow, 0);
    // Unscrolled, the egg leaves no gap: cell 3 shows position 4.
    EXPECT_EQ(grid.GetItemAt(CellCentreX(3), CellCentreY(0)).m_index, 5);
}

TEST_F(UIItemBaseWndTest, TheWheelStepsByRowsAfterTheVisibleRowCount) {
    const struct {
        int32_t height, items, delta, firstRow;
    } cases[] = {
        {102, 40, -120, 1},  // 2 rows shown: one row per notch
        {198, 70, -120, 3},  // 5 rows shown: three rows per notch
        {198, 70, 120, 0},   // turned away from the user at the top
        {198, 20, -120, 0},  // a list shorter than a page does not scroll
    };
    for (const auto& c : cases) {
        GridForTest& grid = MakeGrid(280, c.height, c.items);
        grid.OnWheel(c.delta);
        EXPECT_EQ(grid.m_firstRow, c.firstRow) << c.height << " " << c.items << " " << c.delta;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIItemBaseWndTest, PageKeysScrollAPageOnlyWhileThereIsMoreThanAPage) {
    GridForTest& shortList = MakeGrid(280, 102, 10);
    EXPECT_EQ(shortList.m_scrollActive, 0);
    shortList.SendMsg(nullptr, UIItemBaseWnd::kMsgPageDownKey);
    EXPECT_EQ(shortList.m_firstRow, 0);

    GridForTest& longList = MakeGrid(280, 102, 60);  // 9 rows, 2 shown
    longList.SendMsg(nullptr, UIItemBaseWnd::kMsgPageDownKey);
    EXPECT_EQ(longList.m_firstRow, 2);
    longList.SendMsg(nullptr, UIItemBaseWnd::kMsgPageDown);  // the bar's track: a page less one row
    EXPECT_EQ(longList.m_firstRow, 3);
    longList.SendMsg(nullptr, UIItemBaseWnd::kMsgPageUpKey);
    EXPECT_EQ(longList.m_firstRow, 1);
    // A shorter list clamps the first row to its last page.
    longList.m_items.resize(20);
    longList.m_firstRow = 5;
    longList.UpdateScrollRange();
    EXPECT_EQ(longList.m_firstRow, 1);
}

TEST_F(UIItemBaseWndTest, TheGripSnapsToWholeCells) {
    const struct {
        int32_t width, height, givenWidth, givenHeight, columns, rows;
    } cases[] = {
        {300, 150, 280, 134, 7, 3},
        {330, 90, 312, 102, 8, 2},
        {240, 239, 248, 230, 6, 6},
    };
    for (const auto& c : cases) {
        GridForTest& grid = MakeGrid(280, 120, 0);
        grid.SendMsg(nullptr, UIItemBaseWnd::kMsgGripResize, UIResizer::kBottomRight, c.width, c.height);
        EXPECT_EQ(grid.m_width, c.givenWidth) << c.width;
        EXPECT_EQ(grid.m_height, c.givenHeight) << c.height;
        EXPECT_EQ(grid.m_columns, c.columns);
        EXPECT_EQ(grid.m_visibleRows, c.rows);
        EXPECT_EQ(grid.m_resizeGrip->m_x, c.givenWidth - 15);
        EXPECT_EQ(grid.m_resizeGrip->m_y, c.givenHeight - 15);
        EXPECT_EQ(grid.m_scrollBar->m_height, c.givenHeight - 38);
        g_windowMgr.RemoveAllWindows();
    }
    // Only the bottom-right corner resizes the base.
    GridForTest& grid = MakeGrid(280, 120, 0);
    grid.SendMsg(nullptr, UIItemBaseWnd::kMsgGripResize, UIResizer::kBottom, 330, 200);
    EXPECT_EQ(grid.m_width, 280);
    EXPECT_EQ(grid.m_height, 120);
}

TEST_F(UIItemBaseWndTest, IconsAreDrawnInTheirCellsAndHiddenEggsNowhere) {
    DescribeItem(501, "Red", 0xFFD02020);
    DescribeItem(9001, "Egg", 0xFF2020D0);
    DescribeItem(503, "Green", 0xFF20D020);
    GridForTest& grid = MakeGrid(280, 102, 0);
    grid.m_items = {GridItem(1, 501), GridItem(2, 9001, true), GridItem(3, 503)};
    grid.m_showCount = 0;
    Draw(grid);
    // The icon of cell c of row 0 covers x 44 + 32c .. +23, y 21 .. 44.
    EXPECT_TRUE(SameColour(Pixel(grid, 44 + 10, 21 + 10), 0xD02020));
    EXPECT_TRUE(SameColour(Pixel(grid, 76 + 10, 21 + 10), 0x20D020));
    for (int32_t x = 40; x < 280; ++x) {
        for (int32_t y = 17; y < 102; ++y)
            ASSERT_FALSE(SameColour(Pixel(grid, x, y), 0x2020D0)) << x << "," << y;
    }
}

}  // namespace
