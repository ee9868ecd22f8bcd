#pragma once

#include <cstdint>

#include "ui/windows/login/UISecondPasswordInputWnd.h"

// The second-password edit window (id 200): sets a new code (new code and
// confirmation) on the check window's keypad. It skips the current code:
// OK on that step goes straight to the new code, and an agreed confirmation
// sends the new-code request.
class UISecondPasswordEditWnd : public UISecondPasswordInputWnd {
public:
    static constexpr int32_t kWindowId = 200;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};
