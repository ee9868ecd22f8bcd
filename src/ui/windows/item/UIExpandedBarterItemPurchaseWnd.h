#pragma once

#include <cstdint>

#include "ui/windows/item/UIExpandedBarterListWnd.h"

class UIBitmapButton;
class UIExpandedBarterPurchaseButton;

// The expanded barter purchase window (window 342): the lines the player
// chose from the market (341) with their zido cost, the buy button (169)
// that checks the purchase and sends it, and the cancel button (170). An
// offer dropped here is added only when the player can wear, carry and
// pay for it; a line dragged back to the market is given back there. Its
// grip changes the height only.
class UIExpandedBarterItemPurchaseWnd : public UIExpandedBarterListWnd {
public:
    static constexpr int32_t kWindowId = 342;
    static constexpr int32_t kMarketWindowId = 341;
    static constexpr int32_t kBuyButtonId = 169;
    static constexpr int32_t kCancelButtonId = 170;

    UIExpandedBarterItemPurchaseWnd();
    ~UIExpandedBarterItemPurchaseWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Whether the purchase may be sent; a failure has written its chat line
    // and cancelled the barter.
    bool CheckPurchase();

    UIExpandedBarterPurchaseButton* m_buyButton = nullptr;  // a child
    UIBitmapButton* m_cancelButton = nullptr;               // a child

private:
    void OnClick(int32_t id);
    void ResizeFromGrip(int32_t direction, int32_t width, int32_t height);
    void PlaceButtons();
    // Adds the dragged offer (the drag's amount) to the purchase lines.
    void AddDraggedOffer();
    // Refuses the purchase: message `text` in the chat and the barter
    // cancelled.
    void RefusePurchase(const std::string& text);
    bool HasInventoryRoom() const;
    bool StaysUnderPieceLimit() const;
};
