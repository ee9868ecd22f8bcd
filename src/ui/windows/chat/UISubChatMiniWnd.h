#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// Two 32 x 32 on/off pictures side by side that follow the chat window's
// lower-right corner. Each click toggles one of the window manager's two
// flags "ONSTSUBCHAT" (left) and "ONBTSUBCHAT" (right), which the manager
// saves and restores.
class UISubChatMiniWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 133;
    static constexpr int32_t kPictureSize = 32;
    // Message 6 ids: the chat window moved (b, c its lower-right corner), a
    // picture is toggled by number (b 0 left, 1 right).
    static constexpr int32_t kFollowChatId = 182;
    static constexpr int32_t kToggleId = 187;

    UISubChatMiniWnd();
    ~UISubChatMiniWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};
