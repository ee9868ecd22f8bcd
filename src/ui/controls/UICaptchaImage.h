#pragma once

#include <cstdint>
#include <string>

#include "resource/CBitmapRes.h"
#include "ui/UIWindow.h"

// A picture held by the control itself, which its owner window decodes into
// `m_image` (it never comes from the resource cache). Hovering shows the
// optional tooltip.
class UICaptchaImage : public UIWindow {
public:
    static constexpr int32_t kWidth = 220;
    static constexpr int32_t kHeight = 90;

    UICaptchaImage();
    ~UICaptchaImage() override;

    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;

    CBitmapRes m_image;
    std::string m_hoverText;
};
