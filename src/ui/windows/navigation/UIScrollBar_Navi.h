#pragma once

#include "ui/controls/UIScrollBar.h"

// The navigation guide's scroll bar: 7-pixel arrows on a 7-pixel bar.
// Stand-in: it draws as the plain bar; the navigation windows give it its
// own drawing.
class UIScrollBar_Navi : public UIScrollBar {
public:
    UIScrollBar_Navi() {
        m_buttonLength = 7;
        m_thickness = 7;
    }
};
