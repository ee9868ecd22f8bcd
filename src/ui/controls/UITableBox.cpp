/*
 * Builds a grid of child windows over a black background, each child painting only its own inside.
 */
#include "ui/controls/UITableBox.h"

TableBox::TableBox() = default;

TableBox::~TableBox() = default;

void TableBox::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

void TableBox::OnDraw() { ClearRect(m_cellColor, 1, 1, m_width - 1, m_height - 1); }

UITableBox::UITableBox() = default;

UITableBox::~UITableBox() = default;

void UITableBox::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

void UITableBox::OnDraw() { ClearDC(0); }

void UITableBox::CreateCells(int32_t columns, int32_t rows) {
    if (columns <= 0 || rows <= 0) return;
    // Whole-number division leaves the remainder as background: a width of 100 over 3 columns
    // gives cells of 33 and one spare pixel at the right.
    const int32_t cellWidth = m_width / columns;
    const int32_t cellHeight = m_height / rows;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            auto* cell = new TableBox();
            cell->Create(cellWidth, cellHeight);
            cell->Move(c * cellWidth, r * cellHeight);
            AddChild(cell);
        }
    }
    Invalidate();
}
