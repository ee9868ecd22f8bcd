#pragma once

#include <cstdint>

#include "ui/windows/feature2/UILapineItemRowWnd.h"

// One row of the upgrade box's list: an inventory item that may become the
// upgrade's target, always moved alone. A double click makes it the target.
class UILapineUpgradeBox_IngredientInfoWnd : public UILapineItemRowWnd {
public:
    UILapineUpgradeBox_IngredientInfoWnd();

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
};
