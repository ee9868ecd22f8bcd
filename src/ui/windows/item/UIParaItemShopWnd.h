#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/item/UIItemShopWnd2.h"

// The para shop's goods (window 254): the shop list with prices and stock,
// which the player drags onto the para purchase window (255) and takes
// back from it. Goods whose stock ran out are drawn grey.
class UIParaItemShopWnd : public UIItemShopWnd2 {
public:
    static constexpr int32_t kWindowId = 254;
    static constexpr int32_t kParaPurchaseWnd = 255;
    static constexpr int32_t kSellWnd = 24;
    // Count window purpose of an amount taken back from the purchase list.
    static constexpr int32_t kCountPurposeParaTakeBack = 22;

    UIParaItemShopWnd();
    ~UIParaItemShopWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The balloon text of a row in the current mode.
    std::string HoverText(const ITEM_RECORD& item) const;

private:
    void OnClick(int32_t id, int32_t state);
    void SetMode(int32_t kind);
    void TakeBackFromPurchase();
};
