#include "ui/windows/feature1/styleshop/UI2ndCostumeCheckBox.h"

void UI2ndCostumeCheckBox::OnLBtnDown(int32_t x, int32_t y) {
    if (m_disabled != 0 || m_state == 1) return;
    UICheckBox::OnLBtnDown(x, y);
}
