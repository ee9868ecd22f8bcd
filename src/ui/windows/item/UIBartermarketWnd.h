#pragma once

#include <cstdint>

#include "ui/windows/item/UIItemShopWnd.h"

// The barter market (window 334): the offers of the barter manager, one per
// row with the material item and the units it costs per piece. The player
// drags an offer onto the purchase window (335) and drags purchase lines
// back here. Its placement record is the NPC shop window's.
class UIBartermarketWnd : public UIItemShopWnd {
public:
    static constexpr int32_t kWindowId = 334;

    UIBartermarketWnd();
    ~UIBartermarketWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

private:
    void ResizeFromGrip(int32_t direction, int32_t width, int32_t height);
    void Refresh();
    // Gives the dragged purchase line (with the drag's amount) back to the market.
    void GiveBackDraggedLine();
};
