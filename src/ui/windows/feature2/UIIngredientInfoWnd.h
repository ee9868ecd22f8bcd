#pragma once

#include <cstdint>
#include <string>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UILapineBox_IngredientListWnd;

// One row of the lapine box's ingredient list: an inventory item with its
// icon and name. The row's count goes down as portions of it move into the
// box; a disabled row cannot be moved and explains why on a double click.
class UIIngredientInfoWnd : public UIFrameWnd {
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

    UILapineBox_IngredientListWnd* List() const;

    ITEM_RECORD m_item;
    uint8_t m_selected = 0;
    uint8_t m_disabled = 0;
    std::string m_toolTip;
    int32_t m_moveCount = 0;
};
