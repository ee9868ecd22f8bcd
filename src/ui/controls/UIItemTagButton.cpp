/*
 * Draws the caption at the owner's m_textY and handles the press: inside, the parent gets a
 * pointer to this button's own record, not a copy; disabled links ignore it.
 */
#include "ui/controls/UIItemTagButton.h"

UIItemTagButton::UIItemTagButton() = default;

UIItemTagButton::~UIItemTagButton() = default;

void UIItemTagButton::OnDraw() { DrawCaptionAt(m_textY); }

void UIItemTagButton::OnLBtnDown(int32_t x, int32_t y) {
    if (m_disabled) return;
    if (IsInside(x, y)) {
        m_state = kStateHover;
        SendToParent(kMsgLeftClick, reinterpret_cast<intptr_t>(&m_item));
    } else {
        m_state = kStateNormal;
    }
    Invalidate();
}

void UIItemTagButton::OnMouseHover(int32_t x, int32_t y) {
    if (m_caption == "<" + m_toolTip + ">") return;
    ShowHoverToolTip(x, y);
}
