#pragma once

#include "ui/controls/UIScrollBar.h"

// The thin vertical scroll bar of the achievement panes, drawn from the
// "scroll_v_*" bitmaps; it draws nothing while there is nothing to scroll.
class UIAchScrollBar : public UIScrollBar {
public:
    static constexpr int32_t kThickness = 11;

    UIAchScrollBar();
    void OnDraw() override;
};
