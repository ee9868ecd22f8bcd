#pragma once

#include <cstdint>

// The screen the windows are laid out on. Window layouts are designed for a
// 640 x 480 screen and converted to the real one either by keeping them in
// the middle of a larger screen (CenterX, CenterY) or by scaling them with it
// (ScaleX, ScaleY). Integer arithmetic; every division truncates toward zero
// and the product is formed first.
struct ScreenSize {
    static constexpr int32_t kLayoutWidth = 640;
    static constexpr int32_t kLayoutHeight = 480;

    int32_t width = 0;
    int32_t height = 0;

    int32_t ScaleX(int32_t x) const { return x * width / kLayoutWidth; }
    int32_t ScaleY(int32_t y) const { return height * y / kLayoutHeight; }
    int32_t CenterX(int32_t x) const { return x + (width - kLayoutWidth) / 2; }
    int32_t CenterY(int32_t y) const { return y + (height - kLayoutHeight) / 2; }
};

// The renderer's current screen size; 0 x 0 while there is no renderer.
ScreenSize CurrentScreenSize();

// A height designed for a 480-pixel screen, scaled to the current screen.
int32_t ScaleToScreenHeight(int32_t y);
