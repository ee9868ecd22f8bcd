#pragma once

#include <cstdint>

#include "ui/windows/item/UIShopListWnd.h"

class UIStaticText;

// The cart (window 40): the client state's cart list with the cart's item
// count and weight against their limits. Items move between the cart and
// the inventory or storage through game-mode requests.
class UIMerchantItemWnd : public UIShopListWnd {
public:
    static constexpr int32_t kWindowId = 40;
    static constexpr int32_t kCloseButtonId = 186;
    static constexpr int32_t kDragCart = 9;
    static constexpr int32_t kMsgCountLabel = 55;

    UIMerchantItemWnd();
    ~UIMerchantItemWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIWindow* m_closeButton = nullptr;       // a child
    UIStaticText* m_countLabel = nullptr;    // a child, kept hidden

private:
    void Refresh();
    void RefreshCountLabel();
    void ResizeFromGrip(int32_t width, int32_t height);
    void TakeDraggedItem();
};
