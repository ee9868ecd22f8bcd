#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

// One interface bitmap. The window takes the bitmap's size; state 0 shows
// the bitmap, state 1 blanks it. Every mouse event goes on to the parent;
// hovering shows the optional tooltip.
class UIStaticBitmap : public UIWindow {
public:
    static constexpr int32_t kStateShown = 0;
    static constexpr int32_t kStateBlank = 1;

    UIStaticBitmap();
    ~UIStaticBitmap() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;

    // A null text leaves the tooltip as it is.
    void SetToolTip(const char* text);
    // Stores the name and takes the bitmap's width and height into the size
    // fields (the back buffer is not remade). A bitmap that cannot be loaded
    // keeps the old size.
    void SetBitmapName(const char* name);

    std::string m_bitmapName;
    std::string m_hoverText;
    // When set, a hover is passed on to the parent as well.
    int32_t m_forwardHover = 0;
};
