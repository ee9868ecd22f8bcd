#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIListBox;

// A bordered window with a two-row list and OK and cancel buttons (window
// 9): every request makes another one, and any of the three closes it.
class UIToolTipWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 9;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    // The list is never smaller than this.
    static constexpr int32_t kMinListWidth = 20;
    static constexpr int32_t kMinListHeight = 30;

    UIToolTipWnd();
    ~UIToolTipWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIListBox* m_list = nullptr;  // child
};
