/*
 * Splits the mouse release by the Shift key: a plain release goes to the base class, a Shift
 * release offers the item to the focused edit.
 */
#include "ui/controls/UITagButton.h"

#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "ui/UIWindowMgr.h"

UITagButton::UITagButton() = default;

UITagButton::~UITagButton() = default;

std::string UITagButton::GetTagString(int32_t n) const {
    if (n < 0 || n >= GetTagStringCount()) return {};
    return m_tagStrings[static_cast<size_t>(n)];
}

void UITagButton::OnLBtnUp(int32_t x, int32_t y) {
    if (m_disabled) return;
    if (!platform::GetKeyboardState().IsKeyHeld(platform::VK_SHIFT)) {
        UITextButton::OnLBtnUp(x, y);
        return;
    }
    UIWindow* edit = g_windowMgr.GetFocusEdit();
    if (edit != nullptr && m_item.m_identified != 0) {
        edit->SendMsg(nullptr, kMsgInsertItemLink, reinterpret_cast<intptr_t>(&m_item), 0, 0, 0);
    }
    // The base handler is skipped on this path, so the hover state and the capture must be settled
    // here, whether or not an item was sent.
    if (HoldsCapture()) {
        m_state = IsInside(x, y) ? kStateHover : kStateNormal;
        Invalidate();
        g_windowMgr.ReleaseCapture();
    }
}
