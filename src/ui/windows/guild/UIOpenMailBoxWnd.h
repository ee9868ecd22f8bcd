#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// The new-mail icon at the top right of the screen (window 262): a click
// opens the mail inbox, or closes it when it is open. Draws nothing itself.
class UIOpenMailBoxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 262;
    static constexpr int32_t kIconButtonId = 177;

    UIOpenMailBoxWnd();
    ~UIOpenMailBoxWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};
