#pragma once

#include <cstdint>

#include "ui/windows/feature2/UILapineItemRowWnd.h"

class UILapineBox_IngredientListWnd;

// One row of the lapine box's ingredient list. The row's count goes down as
// portions of it move into the box; a disabled row cannot be moved and
// explains why on a double click.
class UIIngredientInfoWnd : public UILapineItemRowWnd {
public:
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;

    bool IsEnabled() const override { return m_disabled == 0; }
    UILapineBox_IngredientListWnd* List() const;

    uint8_t m_disabled = 0;
};
