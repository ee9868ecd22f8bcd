#pragma once

#include <cstdint>

#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIScrollBar.h"

// The bar of the microblog post window: a filled column with the thumb bitmap.
class UITwitterScrollBar : public UIScrollBar {
public:
    static constexpr int32_t kButtonLength = 5;

    UITwitterScrollBar();
    void OnDraw() override;

    uint32_t m_backColour = 0xFFF7CFBD;
};

// The text of a microblog post: the multi-line edit with the count of
// characters left at its bottom right, and a bar only once the view has
// left the first line.
class UITwitterEditCtrl3 : public UIEditCtrl3 {
public:
    static constexpr int32_t kMaxPostLength = 140;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void UpdateScrollBar() override;
};
