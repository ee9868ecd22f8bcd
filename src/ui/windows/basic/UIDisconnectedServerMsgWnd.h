#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UITextViewer;

// The box that tells the player the server connection was lost (window id
// 332). Its OK button (also Enter) asks the game mode for message 141, which
// goes back to the login screen.
class UIDisconnectedServerMsgWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 332;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kGameMsgBackToLogin = 141;
    static constexpr int32_t kMsgStrConnectionLost = 2;

    UIDisconnectedServerMsgWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UITextViewer* m_textViewer = nullptr;  // child
};
