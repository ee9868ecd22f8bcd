#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEditCtrl;
class UIStaticText;

// The count input window: a caption, a number field of at most six
// characters and an OK button. OK sends the number to the current mode
// under the request message its opener chose (message 80); any button,
// Escape included, closes the window.
//
// Its openers make it directly (182 x 46), then send it 80 with the request
// message, 29 with the caption text and 81 with the starting number.
class UICntWnd : public UIFrameWnd {
public:
    static constexpr int32_t kMsgSetCaption = 29;
    static constexpr int32_t kMsgSetRequest = 80;
    static constexpr int32_t kMsgSetNumber = 81;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kMaxDigits = 6;

    UICntWnd();
    ~UICntWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t m_requestMsg = 0;
    UIEditCtrl* m_numberEdit = nullptr;  // child
    UIStaticText* m_caption = nullptr;   // child
};
