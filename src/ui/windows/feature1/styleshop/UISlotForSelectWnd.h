#pragma once

#include <cstdint>

#include "ui/UIWindow.h"

// A transparent catcher over the whole favourites page: a press reports its
// point to the page (which picks the slot), a double click asks the page to
// carry the chosen look over to the hair page.
class UISlotForSelectWnd : public UIWindow {
public:
    static constexpr int32_t kCatcherId = 189;
    static constexpr int32_t kMsgDoubleClick = 121;

    UISlotForSelectWnd() { m_id = kCatcherId; }
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
};
