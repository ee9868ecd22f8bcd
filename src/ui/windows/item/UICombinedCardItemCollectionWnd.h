#pragma once

#include <cstdint>

#include "ui/windows/item/UIItemCollectionWnd.h"

class WindowPlacement;

// The combined card window (window id 82): the description of a card that
// the player right-clicked in a card slot of the description or comparison
// window. It keeps a placement record of its own, is dragged like window 12
// and takes the combined card comparison window (250) along at its left.
class UICombinedCardItemCollectionWnd : public UIItemCollectionWnd {
public:
    static constexpr int32_t kWindowId = kCombinedCardWndId;

    ~UICombinedCardItemCollectionWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void Move(int32_t x, int32_t y) override;
    void SaveInfo() override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    // 34 takes this window's own placement record.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    WindowPlacement* m_cardPlacement = nullptr;  // the manager's record; not owned
};
