#pragma once

#include <cstdint>

#include "ui/UIWindow.h"

// One cell of a table box: its inside filled, its one-pixel edge left to
// show the table's black grid.
class TableBox : public UIWindow {
public:
    TableBox();
    ~TableBox() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;

    uint32_t m_cellColor = 255 | 255 << 8 | 255 << 16;  // 0x00BBGGRR
};

// A grid of plain cells on a black background.
class UITableBox : public UIWindow {
public:
    UITableBox();
    ~UITableBox() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;

    // Fills the table with `columns` x `rows` cells of equal size, row by row.
    void CreateCells(int32_t columns, int32_t rows);
};
