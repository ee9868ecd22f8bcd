#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

// A grip on an edge or corner of a resizable window. Dragging it proposes a
// new size of the parent (message 14: direction, width, height); the parent
// applies its own limits. Releasing it keeps the parent on the screen.
class UIResizer : public UIWindow {
public:
    static constexpr int32_t kMsgResize = 14;

    // The edge or corner the grip moves.
    static constexpr int32_t kLeft = 0;
    static constexpr int32_t kRight = 1;
    static constexpr int32_t kTop = 2;
    static constexpr int32_t kBottom = 3;
    static constexpr int32_t kTopLeft = 4;
    static constexpr int32_t kTopRight = 5;
    static constexpr int32_t kBottomLeft = 6;
    static constexpr int32_t kBottomRight = 7;

    UIResizer();
    ~UIResizer() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;

    // The grip takes the bitmap's size; a missing bitmap keeps the size.
    void SetBitmapName(const char* name);
    void SetColors(uint32_t barColor, uint32_t fillColor);
    void SetDirection(int32_t direction) { m_direction = direction; }

    // The parent size that `direction` proposes for a pointer movement of (dx, dy).
    static void ProposeSize(int32_t direction, int32_t startWidth, int32_t startHeight, int32_t dx,
                            int32_t dy, int32_t& width, int32_t& height);

    std::string m_gripBitmap;
    int32_t m_pressX = 0;
    int32_t m_pressY = 0;
    int32_t m_direction = kLeft;
    int32_t m_startWidth = 0;
    int32_t m_startHeight = 0;
    uint32_t m_barColor = 0xFFFF00FF;
    uint32_t m_fillColor = 0xFFFF00FF;

private:
    bool HoldsCapture() const;
};
