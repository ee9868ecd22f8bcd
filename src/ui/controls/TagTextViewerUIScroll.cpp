/*
 * Scrolls child windows by moving them: one pixel offset is taken from the recorded y of each
 * child. The wheel and the scroll messages end in ScrollBy, which changes the offset and leaves
 * UpdateScrollRange to clamp it, set the bar and move the children. Code that changes the recorded
 * positions must call UpdateScrollRange afterwards, as only OnCreate and ScrollBy call it here.
 */
#include "ui/controls/TagTextViewerUIScroll.h"

#include <algorithm>
#include <cstdint>

#include "ui/controls/UIScrollBar.h"

namespace TagTextViewer {

UIScroll::UIScroll() = default;

UIScroll::~UIScroll() = default;

void UIScroll::OnCreate(int32_t w, int32_t h) {
    if (m_scrollBar == nullptr) {
        m_scrollBar = new UIScrollBar();
        m_scrollBar->Create(w - kBarWidth, 0, UIScrollBar::kVertical, h);
        AddChild(m_scrollBar);
    } else {
        // Created again at another size: the bar follows the edge.
        m_scrollBar->Create(w - kBarWidth, 0, UIScrollBar::kVertical, h);
    }
    m_scrollBar->SetShow(0);
    UpdateScrollRange();
}

void UIScroll::OnWheel(int32_t delta) {
    if (delta < 0) {
        SendMsg(m_scrollBar, kMsgScrollDown);
    } else if (delta > 0) {
        SendMsg(m_scrollBar, kMsgScrollUp);
    }
}

intptr_t UIScroll::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                           intptr_t a4) {
    switch (message) {
        case kMsgScrollBy:
            // Half the 32-bit range keeps the later sum with the offset from overflowing while the
            // offset itself is below half.
            return ScrollBy(static_cast<int32_t>(std::clamp<intptr_t>(a1, INT32_MIN / 2, INT32_MAX / 2)));
        case kMsgScrollUp:
            return ScrollBy(-kScrollStep);
        case kMsgScrollDown:
            return ScrollBy(kScrollStep);
        case kMsgLineUp:
            SendMsg(this, kMsgScrollUp);
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
        case kMsgLineDown:
            SendMsg(this, kMsgScrollDown);
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
        default:
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

int32_t UIScroll::ScrollBy(int32_t change) {
    if (change == 0) return 0;
    const int32_t before = m_scrollPos;
    m_scrollPos += change;
    UpdateScrollRange();
    // Measured after the clamping: at offset 95 of at most 100, a change of 10 answers 5.
    return m_scrollPos - before;
}

int32_t UIScroll::GetContentHeight() const {
    int32_t bottom = 0;
    // The keys are dereferenced here and on every update, so an entry must be removed before its
    // child is destroyed.
    for (const auto& [child, position] : m_childPositions)
        bottom = std::max(bottom, static_cast<int32_t>(position.y) + child->m_height);
    return bottom;
}

void UIScroll::UpdateScrollRange() {
    // Never less than the window height, so the largest offset, content - m_height, cannot be
    // negative.
    const int32_t content = std::max(m_height, GetContentHeight());
    const bool scrolls = content > m_height;
    if (m_scrollBar != nullptr) m_scrollBar->SetShow(scrolls ? 1 : 0);
    // Without anything to scroll the offset is 0: the children stand at their own places.
    m_scrollPos = scrolls ? std::clamp(m_scrollPos, 0, content - m_height) : 0;
    if (scrolls && m_scrollBar != nullptr) {
        m_scrollBar->SetRange(content - m_height, m_height, content);
        m_scrollBar->SetPos(m_scrollPos);
    }
    // Runs without scrolling too, so children shifted earlier return to their recorded places.
    for (const auto& [child, position] : m_childPositions)
        child->Move(static_cast<int32_t>(position.x), static_cast<int32_t>(position.y) - m_scrollPos);
    Invalidate();
    if (m_parent != nullptr) m_parent->Invalidate();
}

}  // namespace TagTextViewer
