#pragma once

#include <cstdint>

#include "ui/controls/UIBitmapButton.h"

// The styling shop's tab buttons and colour chips: once pressed a button
// stays pressed (state 2) until its window resets it, and a release reports
// the click wherever the mouse is.
class UIStylingShopButton : public UIBitmapButton {
public:
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
};
