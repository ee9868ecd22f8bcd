#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// The rebirth menu (window 129): five picture buttons on a message-box
// background. Four send a request through the current mode (leaving the
// point shop, the two restart kinds, the quit menu); the fifth cancels.
// Every choice closes the menu.
class UIRebirthWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 129;
    static constexpr int32_t kLeaveShopId = 338;
    static constexpr int32_t kRestartSaveId = 205;
    static constexpr int32_t kRestartHereId = 237;
    static constexpr int32_t kQuitMenuId = 236;
    static constexpr int32_t kCancelId = 170;

    UIRebirthWnd();
    ~UIRebirthWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

private:
    void OnButton(intptr_t id);
};
