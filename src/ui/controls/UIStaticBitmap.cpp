/*
 * Shows one named bitmap and hands mouse input to the parent window. SetBitmapName stores the name
 * and sizes the window, and OnDraw looks the bitmap up again by that name, so no bitmap pointer is
 * kept between calls. m_state picks between drawing and blanking.
 */
#include "ui/controls/UIStaticBitmap.h"

#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/ControlMouse.h"

namespace {
constexpr uint32_t kTransparentKey = 0xFFFF00FF;
}  // namespace

UIStaticBitmap::UIStaticBitmap() : UIWindow(0) {}

UIStaticBitmap::~UIStaticBitmap() = default;

void UIStaticBitmap::SetToolTip(const char* text) {
    if (text != nullptr) m_hoverText = text;
}

void UIStaticBitmap::SetBitmapName(const char* name) {
    // A null name becomes an empty one, and OnDraw then returns without drawing or clearing.
    m_bitmapName = name != nullptr ? name : "";
    const CBitmapRes* bitmap = LoadUIBitmap(m_bitmapName.c_str());
    if (bitmap == nullptr) return;
    m_width = bitmap->GetWidth();
    m_height = bitmap->GetHeight();
}

void UIStaticBitmap::OnDraw() {
    if (m_bitmapName.empty()) return;
    if (m_state == kStateShown) {
        DrawBitmap(0, 0, LoadUIBitmap(m_bitmapName.c_str()), false);
    } else if (m_state == kStateBlank) {
        // A state other than these two leaves the back buffer as it was.
        ClearDC(kTransparentKey);
    }
}

void UIStaticBitmap::OnLBtnDown(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnLBtnDown, x, y); }

void UIStaticBitmap::OnLBtnDblClk(int32_t x, int32_t y) {
    ForwardMouseToParent(*this, &UIWindow::OnLBtnDblClk, x, y);
}

void UIStaticBitmap::OnMouseMove(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnMouseMove, x, y); }

void UIStaticBitmap::OnMouseHover(int32_t x, int32_t y) {
    if (m_forwardHover != 0 && m_parent != nullptr) m_parent->OnMouseHover(x, y);
    // Runs whether or not the hover was passed to the parent.
    ShowControlBalloon(*this, m_hoverText, 0, -20);
}

void UIStaticBitmap::OnSetCursor(int32_t x, int32_t y) {
    ForwardMouseToParent(*this, &UIWindow::OnSetCursor, x, y);
}

void UIStaticBitmap::OnLBtnUp(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnLBtnUp, x, y); }

void UIStaticBitmap::OnRBtnDown(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnRBtnDown, x, y); }

void UIStaticBitmap::OnRBtnUp(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnRBtnUp, x, y); }

void UIStaticBitmap::OnWheel(int32_t delta) {
    // A wheel event carries a delta and no point, so it cannot use the forwarding helper and needs
    // its own null check.
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}
