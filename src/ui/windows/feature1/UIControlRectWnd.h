#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// The full-screen overlay that takes a capture for the sharing window
// (window 283). For the whole screen it captures at the first mouse
// movement; for a part the player drags a rectangle whose width snaps to
// steps of 12 pixels.
class UIControlRectWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 283;
    static constexpr int32_t kCapturePart = 1;
    static constexpr int32_t kCaptureWholeScreen = 2;
    static constexpr int32_t kWidthStep = 12;

    struct Selection {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };

    UIControlRectWnd();
    ~UIControlRectWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;

    void BeginCapture();
    void DrawSelection();

    // The end x of a drag from startX to mouseX: the horizontal distance cut
    // to whole steps of 12 pixels.
    static float SnappedEndX(float startX, float mouseX);
    // The rectangle between the start and the snapped end point.
    static Selection SelectionOf(float startX, float startY, float mouseX, float mouseY);

    bool m_selecting = false;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
    float m_endX = 0.0f;
    float m_endY = 0.0f;
    int32_t m_captureKind = 0;

private:
    bool m_delivered = false;
    // Hands the rectangle to the sharing window (when it is open), which saves it.
    void DeliverCapture(const Selection& selection);
};
