#pragma once

#include <cstdint>
#include <string>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

// One row of a lapine box's list: an inventory item with its icon and name.
// A press starts a drag of the item with the row's move count, a release
// selects the row, hovering shows the tooltip above the row, a right press
// opens the item's description and the wheel scrolls the list. A row that
// is not enabled draws dimmed and can be neither dragged nor selected.
class UILapineItemRowWnd : public UIFrameWnd {
public:
    // A plain move, without the frame window's screen clamp.
    void Move(int32_t x, int32_t y) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;

    virtual bool IsEnabled() const { return true; }

    ITEM_RECORD m_item;
    uint8_t m_selected = 0;
    std::string m_toolTip;
    int32_t m_moveCount = 0;
};
