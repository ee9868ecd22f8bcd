#pragma once

#include "ui/controls/UIScrollBar.h"

// The navigation guide's scroll bar: 7-pixel arrows on a 7-pixel bar, drawn
// from the navigation interface's own track and thumb bitmaps.
class UIScrollBar_Navi : public UIScrollBar {
public:
    static constexpr int32_t kSegment = 7;

    UIScrollBar_Navi();
    void OnDraw() override;
};
