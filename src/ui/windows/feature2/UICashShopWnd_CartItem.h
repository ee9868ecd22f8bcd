#pragma once

#include <cstdint>

#include "data/ItemRecord.h"
#include "ui/UIWindow.h"

class UIBitmapButton;

// One row of the cash shop cart: the item's picture, name, price and
// quantity, with remove, plus and minus buttons.
class UICashShopWnd_CartItem : public UIWindow {
public:
    static constexpr int32_t kRemoveId = 196;
    static constexpr int32_t kPlusId = 264;
    static constexpr int32_t kMinusId = 265;
    static constexpr int32_t kMsgShow = 23;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    ITEM_RECORD m_item;
    UIBitmapButton* m_removeButton = nullptr;  // a child
    UIBitmapButton* m_plusButton = nullptr;    // a child
    UIBitmapButton* m_minusButton = nullptr;   // a child

private:
    void Remove();
};
