#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UITextViewer;

// The wait box (window id 6): one text and a cancel button, shown while a
// mode connects to a server or changes maps. Cancel asks the current mode
// for message 10021 and leaves the box open; the mode that opened the box
// removes it. Enter and Escape do nothing.
class UIWaitWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 6;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kMsgLowerCancel = 88;
    static constexpr int32_t kModeMsgCancel = 10021;
    static constexpr int32_t kMsgStrPleaseWait = 121;

    UIWaitWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Replaces the box's text.
    void SetMessage(const char* text);

    UITextViewer* m_textViewer = nullptr;     // child
    UIBitmapButton* m_cancelButton = nullptr;  // child
};
