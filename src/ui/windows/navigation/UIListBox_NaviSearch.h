#pragma once

#include <cstdint>
#include <vector>

#include "ui/controls/UIListBox.h"

// The list of the navigation windows: each row has a kind that puts an icon
// before its text (maps, NPCs, monsters, route steps and the goal), a press
// on a row reports it to the parent at once as a command (message 6 with
// the list's id and the row), and the wheel turns six rows at a time.
class UIListBox_NaviSearch : public UIListBox {
public:
    static constexpr int32_t kWheelRows = 6;
    static constexpr int32_t kIconX = 3;
    static constexpr int32_t kTextIndent = 11;
    static constexpr uint32_t kEdgeColour = 0xEBDEDE;

    UIListBox_NaviSearch();
    ~UIListBox_NaviSearch() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    void ClearItems() override;

    // Appends a row of `kind` with a copy of `text`, then redraws.
    void AddRow(int32_t kind, const char* text);
    // The kind of row n; 0 outside the list.
    int32_t GetRowKind(int32_t n) const;
    // The icon of a row kind; null for kinds without one.
    static const char* IconOfKind(int32_t kind);

    std::vector<int32_t> m_rowKinds;  // one per row
};
