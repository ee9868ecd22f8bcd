#pragma once

#include <cstdint>

#include "ui/controls/UIButton.h"

// The "SKIP>" button of the movie window: a black face with its caption
// drawn by itself, light orange while the mouse is over it.
class UISkipButton : public UIButton {
public:
    static constexpr const char* kCaption = "SKIP>";
    static constexpr int32_t kCaptionHeight = 30;
    // GDI colours (0x00BBGGRR).
    static constexpr uint32_t kHoverColour = 0x4EC7FF;
    static constexpr uint32_t kNormalColour = 0xFFFFFF;

    UISkipButton();
    ~UISkipButton() override;

    void OnDraw() override;
};
