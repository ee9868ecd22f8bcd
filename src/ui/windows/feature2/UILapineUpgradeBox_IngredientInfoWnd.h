#pragma once

#include <cstdint>
#include <string>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UILapineUpgradeBox_IngredientListWnd;

// One row of the upgrade box's list: an inventory item that may become the
// upgrade's target. A double click makes it the target.
class UILapineUpgradeBox_IngredientInfoWnd : public UIFrameWnd {
public:
    void Move(int32_t x, int32_t y) override;
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;

    ITEM_RECORD m_item;
    uint8_t m_selected = 0;
    std::string m_toolTip;
    int32_t m_moveCount = 1;
};
