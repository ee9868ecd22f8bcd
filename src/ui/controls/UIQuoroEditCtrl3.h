#pragma once

#include <cstdint>

#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIScrollBar.h"

// The thin vertical bar of the mail windows: 5-pixel arrows over a white
// column with a light grey thumb.
class UIQuoroScrollBar : public UIScrollBar {
public:
    static constexpr int32_t kArrowLength = 5;

    UIQuoroScrollBar();
    void OnDraw() override;
};

// The multi-line edit of the mail windows (compose body and received-mail
// view), with the thin bar at its right edge.
class UIQuoroEditCtrl3 : public UIEditCtrl3 {
public:
    void OnCreate(int32_t w, int32_t h) override;
};
