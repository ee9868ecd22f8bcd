#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

// The input method's running composition (window id 52) in a small framed
// box that widens with the text in steps of 28 pixels. Message 66 gives the text.
class UICompositionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 52;
    // a1: the composition text; null is ignored.
    static constexpr int32_t kMsgSetText = 66;
    static constexpr int32_t kHeight = 34;
    static constexpr int32_t kMinWidth = 34;
    static constexpr int32_t kWidthStep = 28;

    UICompositionWnd();
    ~UICompositionWnd() override;

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The window width for a text `textWidth` pixels wide.
    static int32_t WidthForText(int32_t textWidth);

    std::string m_compText;
};
