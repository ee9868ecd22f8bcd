#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// The restart dialog (window id 19): restart, back to the character
// selection, quit the program, or cancel. Enter goes back to the character
// selection; Escape does nothing. The quit button closes the dialog before
// it asks the game mode to quit; the others ask first and close afterwards.
class UIRestartWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 19;
    static constexpr int32_t kRestartId = 205;
    static constexpr int32_t kCharacterSelectId = 237;
    static constexpr int32_t kQuitId = 236;
    static constexpr int32_t kCancelId = 170;

    UIRestartWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};
