#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

// The base of the sharing window: the rectangle of the screen to capture and
// the picture that the last capture saved. SaveCapture writes the rectangle
// as a JPEG file to the screenshot folder and shows the window again with it.
class UIConnectSnsWnd : public UIFrameWnd {
public:
    static constexpr int32_t kFallbackWidth = 300;
    static constexpr int32_t kFallbackHeight = 226;

    struct CaptureRect {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };

    UIConnectSnsWnd();
    ~UIConnectSnsWnd() override;

    // The window is laid out by the sharing window's own sizing only.
    void Resize(int32_t w, int32_t h) override;
    virtual void SendPost();
    virtual void FitImageSize(int32_t& width, int32_t& height);
    virtual void ApplyMinimumSize(int32_t& width, int32_t& height);

    void SaveCapture();

    CaptureRect m_captureRect;
    std::string m_savedPath;
};
