#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UITextViewer;

// A notice that must be confirmed (window id 20): OK (also Enter) sends the
// current mode the stored OK message (28 unless message 80 set another);
// Cancel sends message 2, which ends the program. The box never closes
// itself.
class UINoticeConfirmWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 20;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kMsgSetOkMessage = 80;
    static constexpr int32_t kDefaultOkMessage = 28;
    static constexpr int32_t kModeMsgQuit = 2;
    static constexpr int32_t kMsgStrDoYouAgree = 0;

    UINoticeConfirmWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UITextViewer* m_textViewer = nullptr;  // child
    int32_t m_okMessage = kDefaultOkMessage;
};
