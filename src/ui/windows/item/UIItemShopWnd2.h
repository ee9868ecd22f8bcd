#pragma once

#include <cstdint>

#include "ui/windows/item/UIShopListWnd.h"

class UICheckBox;
class UIStaticText;

// The NPC exchange's list of the player's items that qualify (window 160).
// It shows the client state's shop list in one column of rows (icon, count
// and name) and always works with the exchange window (161): items are
// dragged over to be handed in and dragged back. The check box sets the
// shop windows' quick-move option.
class UIItemShopWnd2 : public UIShopListWnd {
public:
    static constexpr int32_t kWindowId = 160;
    static constexpr int32_t kExchangeWnd = 161;
    static constexpr int32_t kPurchaseWnd = 23;
    // Window messages.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgSetMode = 36;
    static constexpr int32_t kMsgTakeBack = 38;
    // Take-back kinds of message 38.
    static constexpr int32_t kTakeOutOfPurchase = 0;
    static constexpr int32_t kTakeOutOfSell = 1;
    // Count window purpose of an amount moved back from the exchange list.
    static constexpr int32_t kCountPurposeTakeBack = 15;

    UIItemShopWnd2();
    ~UIItemShopWnd2() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIStaticText* m_titleText = nullptr;     // a child
    UICheckBox* m_optionCheckBox = nullptr;  // a child
    int32_t m_sellMode = 0;
    int32_t m_bottomHeight = 29;
    int32_t m_pointsHeight = 0;

protected:
    // Rows of the list at a window height.
    int32_t RowsForHeight(int32_t height) const;
    void ResizeFromGrip(int32_t width, int32_t height);
    // Rebuilds the rows from the shop list.
    void Refresh();
    // The frame, the background and the slots below the title bar; false
    // when only the title bar shows.
    bool DrawShopFrame();

private:
    void TakeBack(int32_t kind);
    void StartRowDrag(int32_t x, int32_t y);
};
