#pragma once

#include <cstdint>

#include "ui/controls/UICheckBox.h"

// One of the second-costume page's two costume boxes: a click on a checked
// box does nothing, so the pair works as two radio buttons.
class UI2ndCostumeCheckBox : public UICheckBox {
public:
    static constexpr int32_t kBoxId = 198;

    UI2ndCostumeCheckBox() { m_id = kBoxId; }
    void OnLBtnDown(int32_t x, int32_t y) override;
};
