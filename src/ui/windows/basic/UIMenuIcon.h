#pragma once

#include <cstdint>

#include "ui/controls/UIBitmapButton.h"

// An icon of the menu bar: a bitmap button whose tooltip names its window
// and the hot key the user's key table gives that window.
class UIMenuIcon : public UIBitmapButton {
public:
    void OnMouseMove(int32_t x, int32_t y) override;

    // Rebuilds the tooltip for the icon's id; ids without a tooltip keep theirs.
    void UpdateToolTip();
};
