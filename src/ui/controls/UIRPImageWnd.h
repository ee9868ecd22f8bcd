#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

// One texture drawn as render quads over a black base quad, stacked
// `repeatCount` times, so that a translucent texture gains density with each
// copy. The window is drawn through its quad list (draw mode 1).
class UIRPImageWnd : public UIWindow {
public:
    UIRPImageWnd(const char* textureName, int32_t repeatCount);
    ~UIRPImageWnd() override;

    void OnDraw() override;

    std::string m_textureName;
    int32_t m_repeatCount = 0;
};
