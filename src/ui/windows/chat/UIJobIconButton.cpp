/*
 * Draws the face that fits the button's state, grey or plain, and hands mouse events on to the
 * messenger window, if one is open, with the point shifted by the button's own position.
 */
#include "ui/windows/chat/UIJobIconButton.h"

#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/CSkinMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kJibJobIconGreyTint = 0;

// The face to draw, as a bitmap the grey copy can be built in.
CBitmapRes* LoadJobIconFace(const std::string& name) {
    // Null for an empty name or for a resource that is not a CBitmapRes; OnDraw then draws no
    // picture.
    if (name.empty()) return nullptr;
    const std::string path = ResolveUIResPath(name.c_str());
    return dynamic_cast<CBitmapRes*>(CResourceCache::GetInstance().GetRes(path.c_str()));
}

// The messenger window, when it is open.
UIWindow* JobIconMessenger() { return g_windowMgr.GetWindow(UIWindowMgr::kMessengerGroupWnd); }

}  // namespace

void UIJobIconButton::SetFaces(const std::string& bitmapName) {
    m_normalBitmap = bitmapName;
    m_hoverBitmap = bitmapName;
    m_pressedBitmap = bitmapName;
}

void UIJobIconButton::OnDraw() {
    std::string face;
    if (m_state == kStateNormal) face = m_normalBitmap;
    if (m_state == kStateHover) face = m_hoverBitmap;
    if (m_state == kStatePressed) face = m_pressedBitmap;
    // A disabled face wins over the state's face only when one is set. SetFaces does not set one,
    // so otherwise the state's face is still drawn.
    if (m_disabled && !m_disabledBitmap.empty()) face = m_disabledBitmap;
    if (CBitmapRes* bitmap = LoadJobIconFace(face)) {
        if (m_grey == 1) {
            DrawTintedBitmap(kJibJobIconGreyTint, 0, 0, bitmap, true, false);
        } else {
            DrawBitmap(0, 0, bitmap, true);
        }
    }
    if (m_parent != nullptr) m_parent->Invalidate();
}

void UIJobIconButton::OnLBtnDown(int32_t x, int32_t y) {
    // A click at 3, 4 on an icon placed at 10, 50 arrives as 13, 54.
    if (UIWindow* messenger = JobIconMessenger()) messenger->OnLBtnDown(x + m_x, y + m_y);
}

void UIJobIconButton::OnLBtnUp(int32_t x, int32_t y) {
    if (UIWindow* messenger = JobIconMessenger()) messenger->OnLBtnUp(x + m_x, y + m_y);
}

void UIJobIconButton::OnRBtnUp(int32_t x, int32_t y) {
    if (UIWindow* messenger = JobIconMessenger()) messenger->OnRBtnUp(x + m_x, y + m_y);
}
