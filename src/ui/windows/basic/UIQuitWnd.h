#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// The quit dialog (window id 48): back to the character selection, quit the
// program, or cancel. A click closes the dialog and, except for cancel,
// makes one request to the game mode. Enter quits; Escape does nothing.
class UIQuitWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 48;
    static constexpr int32_t kCharacterSelectId = 205;
    static constexpr int32_t kQuitId = 206;
    static constexpr int32_t kCancelId = 170;

    UIQuitWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};
