#pragma once

#include <cstdint>

#include "ui/windows/item/UIExpandedBarterListWnd.h"

// The expanded barter market (window 341): the offers of the NPC, each with
// its zido price and the materials one unit costs. An offer is dragged one
// unit at a time onto the purchase window (342); lines dragged back from
// it are given back here. A sold-out offer stays listed, tinted, and cannot
// be dragged. Its grip changes the width (366 to 439) and the height.
class UIExpandedBartermarketWnd : public UIExpandedBarterListWnd {
public:
    static constexpr int32_t kWindowId = 341;
    static constexpr int32_t kPurchaseWindowId = 342;
    static constexpr int32_t kMinWidth = 366;
    static constexpr int32_t kMaxWidth = 439;

    UIExpandedBartermarketWnd();
    ~UIExpandedBartermarketWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

private:
    void ResizeFromGrip(int32_t direction, int32_t width, int32_t height);
    // Gives the dragged purchase line (its dragged amount) back to the market.
    void TakeBackLine();
};
