#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

// The picture window (id 325) behind the login window: one interface image
// drawn as render quads (draw mode 1) over a black quad of the window's
// size, stacked as many times as asked, so that a translucent image gains
// density with each copy. It draws nothing until an image is set.
class UIRPImageWnd2 : public UIFrameWnd {
public:
    UIRPImageWnd2();
    ~UIRPImageWnd2() override;

    void OnDraw() override;

    // Stores the image's name and how many copies to stack.
    void SetImage(const char* name, int32_t copies);

    std::string m_imageName;
    int32_t m_copies = 0;
    uint8_t m_hasImage = 0;
};
