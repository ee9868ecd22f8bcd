#pragma once

#include <cstdint>

#include "ui/windows/item/UIItemShopWnd.h"

// The para shop's goods (window 254): the shop list with prices and stock,
// which the player drags onto the para purchase window (255) and takes
// back from it. Goods whose stock ran out are drawn grey. Clicks, sizing,
// placement, the list and the mouse are the NPC shop window's.
class UIParaItemShopWnd : public UIItemShopWnd {
public:
    static constexpr int32_t kWindowId = 254;
    static constexpr int32_t kParaPurchaseWnd = 255;
    // Window messages of its own.
    static constexpr int32_t kMsgSetMode = 36;
    static constexpr int32_t kMsgTakeBack = 38;
    // The take-back kind of message 38 it handles.
    static constexpr int32_t kTakeOutOfPurchase = 0;
    // Count window purpose of an amount taken back from the purchase list.
    static constexpr int32_t kCountPurposeParaTakeBack = 22;

    UIParaItemShopWnd();
    ~UIParaItemShopWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

private:
    void SetParaMode(int32_t kind);
    void TakeBackFromPurchase();
};
