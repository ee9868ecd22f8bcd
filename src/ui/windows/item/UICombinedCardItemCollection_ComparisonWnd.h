#pragma once

#include <cstdint>

#include "ui/windows/item/UIItemCollectionWnd.h"

// The combined card comparison window (window id 250): the card that the
// comparison window holds in the slot right-clicked in window 12, glued to
// the left side of the combined card window (82). It has no close button
// and cannot be dragged; it closes with window 82.
class UICombinedCardItemCollection_ComparisonWnd : public UIItemCollectionWnd {
public:
    static constexpr int32_t kWindowId = kCombinedCardComparisonWndId;

    void OnCreate(int32_t w, int32_t h) override;
    // Stays glued to its leader instead of snapping to the screen.
    void KeepOnScreen() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    // 34 places the window at the left of window 82 (the argument is ignored).
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};
