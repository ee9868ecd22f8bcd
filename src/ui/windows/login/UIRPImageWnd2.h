#pragma once

#include <cstdint>
#include <string>

#include "ui/UIPlainFrameWnd.h"

// Stand-in: the picture window (id 325) as far as the login window uses it.
// It keeps the picture and the number of copies it is given; drawing them
// comes with the window's own class.
class UIRPImageWnd2 : public UIPlainFrameWnd {
public:
    UIRPImageWnd2() : UIPlainFrameWnd("UIRPImageWnd2", "") {}

    void SetImage(const char* name, int32_t copies) {
        m_imageName = name != nullptr ? name : "";
        m_copies = copies;
        m_hasImage = 1;
    }

    std::string m_imageName;
    int32_t m_copies = 0;
    uint8_t m_hasImage = 0;
};
