#pragma once

#include <cstdint>
#include <vector>

#include "ui/controls/UIListBox.h"

// The navigation guide's result list: rows of kind 1 are drawn in their own
// colour, and a single click reports the row to the parent at once (so a
// double click reports it twice). Clicks are ignored while a replay plays.
class UIListBoxNavi : public UIListBox {
public:
    UIListBoxNavi();
    ~UIListBoxNavi() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void AddItem(const char* text) override;
    // As the list box's, without the redraw; the row kinds go and the row
    // offset is -1 again.
    void ClearItems() override;

    // Marks the item `row` + the row offset with `kind`, when it exists.
    void SetRowKind(int32_t row, int32_t kind);
    // Every row back to kind 0.
    void ClearRowKinds();
    int32_t GetRowOffset() const { return m_rowOffset; }
    void SetRowOffset(int32_t offset) { m_rowOffset = offset; }
    void SetKindColor(uint32_t colour);

    uint32_t m_kindColor = 210 | 210 << 8 | 210 << 16;  // 0x00BBGGRR
    std::vector<int32_t> m_rowKinds;                    // one per item
    int32_t m_rowOffset = -1;
};
