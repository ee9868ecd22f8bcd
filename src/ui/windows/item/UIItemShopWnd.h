#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/item/UIShopListWnd.h"

class UICheckBox;
class UIStaticText;

// The NPC shop (window 22): one column of the client state's shop list with
// prices. In buy mode it lists the NPC's goods, which the player drags onto
// the purchase window (23) and takes back from it; in sell mode it lists
// the player's items the NPC buys, which go to the sell window (24) and
// back. In points mode the prices are in points and the two point balances
// are shown under the list. The check box sets the window manager's
// quick-move option of the sell flow.
class UIItemShopWnd : public UIShopListWnd {
public:
    static constexpr int32_t kWindowId = 22;
    static constexpr int32_t kOptionCheckBoxId = 198;

    // Kinds of the take-back message 38.
    static constexpr int32_t kTakeBackPurchase = 0;
    static constexpr int32_t kTakeBackSell = 1;

    UIItemShopWnd();
    ~UIItemShopWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The balloon text of a record in the current mode.
    std::string HoverText(const ITEM_RECORD& item) const;

    UIStaticText* m_titleText = nullptr;     // a child
    UICheckBox* m_optionCheckBox = nullptr;  // a child
    int32_t m_sellMode = 0;
    int32_t m_bottomHeight = 29;
    int32_t m_pointsHeight = 0;
    int32_t m_pointsMode = 0;

protected:
    // Rows that fit between the title and the bottom lines.
    int32_t RowsForHeight(int32_t height) const;
    int32_t ListLength(int32_t height) const;

private:
    void OnClick(int32_t id, int32_t state);
    void ResizeFromGrip(int32_t direction, int32_t width, int32_t height);
    void SetMode(int32_t sellFlag, int32_t pointsFlag);
    void Refresh();
    void TakeBack(int32_t kind);
    void DrawPointsLines();
};
