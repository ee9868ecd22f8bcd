#pragma once

#include <cstdint>

#include "ui/windows/item/UIItemCollectionWnd.h"

// The item comparison window (window id 234): the item the player wears at
// the place of the item shown in the description window, glued to the left
// side of window 12. It follows window 12: it has no close button, cannot be
// dragged and moves only when window 12 places it.
class UIItemCollection_ComparisonWnd : public UIItemCollectionWnd {
public:
    static constexpr int32_t kWindowId = kComparisonWndId;

    void OnCreate(int32_t w, int32_t h) override;
    void Move(int32_t x, int32_t y) override;
    // Stays glued to its leader instead of snapping to the screen.
    void KeepOnScreen() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    // 34 places the window at the left of window 12 (the argument is ignored).
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};
