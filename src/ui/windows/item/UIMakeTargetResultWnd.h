#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// The outcome of making an item (window 81): the item's name with a success
// or a failure text, closed by its OK button.
class UIMakeTargetResultWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 81;
    static constexpr int32_t kOkButtonId = 169;
    // Message 40: a1 the made item's id, a2 non-zero for a success.
    static constexpr int32_t kMsgSetResult = 40;

    UIMakeTargetResultWnd();
    ~UIMakeTargetResultWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t m_targetItemId = 0;
    int32_t m_success = 0;
};
