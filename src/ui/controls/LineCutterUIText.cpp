/*
 * Draws one styled run of text and hands mouse input up to the parent window. Drawing reads the
 * public style fields and changes none of them. The mouse handlers go through one forwarding
 * helper, while the wheel, which carries no position, calls the parent directly.
 */
#include "ui/controls/LineCutterUIText.h"

#include "ui/controls/ControlMouse.h"

namespace LineCutter {

namespace {

constexpr uint32_t kTransparentKey = 0xFFFF00FF;
constexpr int32_t kDefaultFont = 0;

}  // namespace

UIText::UIText() = default;

UIText::~UIText() = default;

void UIText::OnDraw() {
    ClearDC(kTransparentKey);
    if (m_outlined != 0) {
        // The shift by one pixel leaves room for the outline on the left and top.
        DrawOutlinedText(1, 1, m_text.c_str(), 0, m_colour, m_outlineColour, kDefaultFont, m_fontHeight,
                         m_bold, m_italic);
    } else {
        DrawTextAt(0, 0, m_text.c_str(), 0, kDefaultFont, m_fontHeight, m_colour, m_bold, m_italic);
    }
}

// A pointer to a virtual member of the base class still reaches the parent's own override when
// called.
void UIText::OnLBtnDown(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnLBtnDown, x, y); }

void UIText::OnLBtnDblClk(int32_t x, int32_t y) {
    ForwardMouseToParent(*this, &UIWindow::OnLBtnDblClk, x, y);
}

void UIText::OnMouseMove(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnMouseMove, x, y); }

void UIText::OnSetCursor(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnSetCursor, x, y); }

void UIText::OnLBtnUp(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnLBtnUp, x, y); }

void UIText::OnRBtnDown(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnRBtnDown, x, y); }

void UIText::OnRBtnUp(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnRBtnUp, x, y); }

void UIText::OnWheel(int32_t delta) {
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}

}  // namespace LineCutter
