/*
 * Draws a tree node's label and turns mouse events into messages to the parent, which all go
 * through Report. Two flags carry state between events: m_pressed pairs a release with its press,
 * and m_pointerInside limits the entered message to one per entry.
 */
#include "ui/controls/UITVTextButton.h"

namespace {

constexpr uint32_t kTVTextButtonTransparentKey = 0xFFFF00FF;
// The list boxes' selection colour (0x00BBGGRR), used while no background colour is set.
constexpr uint32_t kSelectionColour = 202 | 223 << 8 | 251 << 16;

}  // namespace

UITVTextButton::UITVTextButton() = default;

UITVTextButton::~UITVTextButton() = default;

void UITVTextButton::Report(int32_t message, intptr_t b, intptr_t c) {
    if (m_parent != nullptr) m_parent->SendMsg(this, message, reinterpret_cast<intptr_t>(m_node), b, c, 0);
}

void UITVTextButton::OnDraw() {
    ClearDC(kTVTextButtonTransparentKey);
    // Zero means no colour is set, so the fallback 0xFBDFCA is used and pure black cannot be
    // chosen as the background.
    if (m_selected) FillBox(0, 0, m_width, m_height, m_backColour != 0 ? m_backColour : kSelectionColour);
    if (m_frameColour != 0) DrawBox(0, 0, m_width, m_height, m_frameColour);
    DrawTextAt(1, 1, m_text.c_str(), 0, 0, 12, m_highlightColour, false, false);
}

void UITVTextButton::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    m_pressed = true;
    Report(kMsgPressed);
}

void UITVTextButton::OnLBtnUp(int32_t x, int32_t y) {
    if (m_pressed) {
        Report(kMsgClick, x, y);
    } else {
        Report(kMsgReleased);
    }
    m_pressed = false;
}

void UITVTextButton::OnLBtnDblClk(int32_t x, int32_t y) { Report(kMsgDoubleClick, x, y); }

void UITVTextButton::OnRBtnDown(int32_t x, int32_t y) { Report(kMsgRightButton, x, y); }

void UITVTextButton::OnRBtnUp(int32_t x, int32_t y) { Report(kMsgRightButton, x, y); }

void UITVTextButton::OnMouseMove(int32_t x, int32_t y) {
    const bool inside = IsInside(x, y);
    if (inside && !m_pointerInside) Report(kMsgEntered);
    // Moves within the button stay silent until one outside it clears the flag.
    m_pointerInside = inside;
}

void UITVTextButton::OnMouseHover(int32_t x, int32_t y) { OnMouseMove(x, y); }

// Naming UIWindow bypasses any override in UIButton.
void UITVTextButton::OnSetCursor(int32_t x, int32_t y) { UIWindow::OnSetCursor(x, y); }
