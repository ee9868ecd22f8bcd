#pragma once

#include <cstdint>

#include "ui/controls/UIBitmapButton.h"

// The buy button of the expanded barter purchase window: hovering it lists
// the materials the chosen lines need in total and their zido total.
class UIExpandedBarterPurchaseButton : public UIBitmapButton {
public:
    static constexpr uint32_t kBalloonColour = 0xFFFFFFFF;

    UIExpandedBarterPurchaseButton();
    ~UIExpandedBarterPurchaseButton() override;

    void OnMouseHover(int32_t x, int32_t y) override;
};
