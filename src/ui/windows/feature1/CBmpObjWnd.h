#pragma once

#include <string>

#include "ui/UIWindow.h"

// The window of a bitmap sign: the picture, opaque, at its top-left corner.
class CBmpObjWnd : public UIWindow {
public:
    CBmpObjWnd();
    ~CBmpObjWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;

    std::string m_bitmap;
};
