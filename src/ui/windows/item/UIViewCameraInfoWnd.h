#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

// The camera readout (window id 289): a transparent overlay that prints the
// game view's distance, rotation and latitude in three red lines while a
// map is entered. It never takes the mouse: clicks reach what lies below.
// The client state's camera-readout option shows or hides it.
class UIViewCameraInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 289;
    static constexpr uint32_t kTransparent = 0xFFFF00FF;
    static constexpr uint32_t kTextColour = 0x0000FF;  // GDI colour: red
    static constexpr int32_t kTextX = 10;
    static constexpr int32_t kTextHeight = 12;

    UIViewCameraInfoWnd();
    ~UIViewCameraInfoWnd() override;

    bool IsMouseTransparent() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The three lines for the camera values, in drawing order.
    static std::vector<std::string> ReadoutLines(float range, float rotation, float latitude);
};
