#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIStaticText;

// The confirmation of a vending purchase (window 230): it shows what the
// merchant purchase list costs and, on buy, asks the game mode to send the
// purchase. Buy and cancel both close it and empty the merchant lists.
class UIMerchantItemPurchaseMSGWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 230;

    UIMerchantItemPurchaseMSGWnd();
    ~UIMerchantItemPurchaseMSGWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Keeps the shop's ids for the request and shows the list's total.
    void SetPurchase(int32_t ownerId, int32_t storeId);

    UIStaticText* m_titleText = nullptr;       // a child
    UIStaticText* m_promptText = nullptr;      // a child
    UIStaticText* m_noteText = nullptr;        // a child
    UIStaticText* m_totalText = nullptr;       // a child
    UIBitmapButton* m_buyButton = nullptr;     // a child
    UIBitmapButton* m_cancelButton = nullptr;  // a child
    int32_t m_ownerId = 0;
    int32_t m_storeId = 0;
};
