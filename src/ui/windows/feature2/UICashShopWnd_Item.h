#pragma once

#include <cstdint>

#include "data/ItemRecord.h"
#include "ui/UIWindow.h"

class UIBmpTextButton;
class UIStaticBitmap;

// One cell of the cash shop page: the item's name, picture and price with a
// buy button that puts one into the cart. On the account-limited tab (9) the
// cell is taller and shows the limit, the remaining count and the sale time.
class UICashShopWnd_Item : public UIWindow {
public:
    static constexpr int32_t kBuyId = 209;
    static constexpr int32_t kMsgShow = 23;
    static constexpr int32_t kLimitedTab = 9;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIBmpTextButton* m_buyButton = nullptr;  // a child
    ITEM_RECORD m_item;
    uint8_t m_limited = 0;
    UIStaticBitmap* m_soldOut = nullptr;  // a child

private:
    void Show(const ITEM_RECORD& item, int32_t tab);
    void DrawCommon(int32_t pictureY);
    void DrawLimited();
};
