/*
 * Shows a content area through a smaller view by moving its child windows. The unscrolled
 * positions in m_childPositions are the reference: UpdateScrollRange derives the view, the extent
 * and the need for bars from them, and UpdateSurface places each content child at its position
 * less the offset before drawing. Wheel and bar messages end in ScrollAxis, which changes an
 * offset and invalidates, so the move shows on the next surface walk. Anything that changes the
 * content's size or place must be followed by UpdateScrollRange.
 */
#include "ui/UIScrollWnd.h"

#include <algorithm>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "ui/controls/UIScrollBar.h"

UIScrollWnd::UIScrollWnd(int32_t width, int32_t height, uint8_t drawMode) : UIWindow(drawMode) {
    // The bars do not exist yet: the base sizes the window.
    UIWindow::Resize(width, height);
    // A constructor cannot reach a derived class's OnCreate; this call makes the bars for the size
    // just set.
    UIScrollWnd::OnCreate(width, height);
}

bool UIScrollWnd::IsBar(const UIWindow* child) const {
    return child == static_cast<const UIWindow*>(m_hBar) || child == static_cast<const UIWindow*>(m_vBar);
}

// Expects that no bars exist, since both pointers are overwritten. The window owns the bars as
// children. In a 200 x 100 window the vertical bar stands at x = 187 and is 87 long, which leaves
// the lower right corner free.
void UIScrollWnd::OnCreate(int32_t w, int32_t h) {
    m_hBar = new UIScrollBar();
    m_hBar->Create(0, h - kBarThickness, UIScrollBar::kHorizontal, w - kBarThickness);
    AddChild(m_hBar);
    m_vBar = new UIScrollBar();
    m_vBar->Create(w - kBarThickness, 0, UIScrollBar::kVertical, h - kBarThickness);
    AddChild(m_vBar);
}

void UIScrollWnd::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    // The bars are null after ClearScrollChildren, until a derived window makes new ones.
    if (m_vBar != nullptr) {
        m_vBar->Resize(kBarThickness, h - kBarThickness);
        m_vBar->Move(w - kBarThickness, 0);
    }
    if (m_hBar != nullptr) {
        m_hBar->Resize(w - kBarThickness, kBarThickness);
        m_hBar->Move(0, h - kBarThickness);
    }
    UpdateScrollRange();
}

void UIScrollWnd::AddScrollChild(UIWindow* child) {
    if (child == nullptr) return;
    // The bars are taken out and added again behind the new child. Last in the list, they are
    // drawn over the content and asked first by HitTest.
    std::erase_if(m_children, [this](const UIWindow* entry) { return IsBar(entry); });
    AddChild(child);
    if (m_hBar != nullptr) AddChild(m_hBar);
    if (m_vBar != nullptr) AddChild(m_vBar);
    for (UIWindow* entry : m_children) {
        if (!IsBar(entry)) m_childPositions[entry] = {entry->m_x, entry->m_y};
    }
    UpdateScrollRange();
}

void UIScrollWnd::MoveScrollChild(UIWindow* child, int32_t x, int32_t y) {
    if (child == nullptr) return;
    child->Move(x, y);
    // Stores the unscrolled place; the next UpdateSurface moves the child again by the scroll
    // offset.
    m_childPositions[child] = {x, y};
    UpdateScrollRange();
}

void UIScrollWnd::RemoveScrollChild(UIWindow* child, bool deleteChild) {
    // The entry must go before the child is deleted, because UpdateScrollRange and UpdateSurface
    // dereference every key of the map.
    m_childPositions.erase(child);
    RemoveChild(child, deleteChild ? 1 : 0);
}

void UIScrollWnd::ClearScrollChildren() {
    m_scrollX = 0;
    m_scrollY = 0;
    m_childPositions.clear();
    // Walks a copy, because RemoveChild erases from m_children. The bars are deleted here as well,
    // so their pointers are reset afterwards.
    for (UIWindow* child : std::vector<UIWindow*>(m_children)) RemoveChild(child, 1);
    m_hBar = nullptr;
    m_vBar = nullptr;
}

void UIScrollWnd::UpdateScrollRange() {
    if (m_hBar == nullptr || m_vBar == nullptr) return;
    int32_t contentWidth = 0;
    int32_t contentHeight = 0;
    for (const auto& [child, position] : m_childPositions) {
        // Hidden content takes no room, so showing or hiding a child changes the range only when
        // this runs again.
        if (child->m_isShown == 0) continue;
        contentWidth = std::max(contentWidth, position.x + child->m_width);
        contentHeight = std::max(contentHeight, position.y + child->m_height);
    }

    m_viewWidth = m_width;
    m_viewHeight = m_height;
    m_hBarNeeded = false;
    m_vBarNeeded = false;
    // Example: a 200 x 100 window with 195 x 150 of content. The height needs the vertical bar, so
    // the view is 187 wide; 195 no longer fits, so the horizontal bar comes too and the view is 87
    // high. The offsets then run to 195 - 187 = 8 and 150 - 87 = 63.
    if (contentWidth > m_width) {
        m_hBarNeeded = true;
        m_viewHeight = m_height - m_hBarHeight;
    }
    if (contentHeight > m_height) {
        m_vBarNeeded = true;
        m_viewWidth = m_width - m_vBarWidth;
    }
    // A bar takes room from the other axis and may make its bar necessary.
    if (!m_hBarNeeded && contentWidth > m_viewWidth) {
        m_hBarNeeded = true;
        m_viewHeight = m_height - m_hBarHeight;
    }
    if (!m_vBarNeeded && contentHeight > m_viewHeight) {
        m_vBarNeeded = true;
        m_viewWidth = m_width - m_vBarWidth;
    }
    // The extent is never smaller than the view, so the maximum offsets below cannot be negative,
    // as std::clamp requires.
    m_extentWidth = std::max(contentWidth, m_viewWidth);
    m_extentHeight = std::max(contentHeight, m_viewHeight);

    if (m_hBarNeeded) {
        const int32_t maximum = m_extentWidth - m_viewWidth;
        m_hBar->Resize(m_viewWidth, kBarThickness);
        m_hBar->SetRange(maximum, m_viewWidth, m_extentWidth);
        // Content that shrank may leave the old offset past the new end; it is pulled back before
        // the bar is told.
        m_scrollX = std::clamp(m_scrollX, 0, maximum);
        m_hBar->SetPos(m_scrollX);
        m_hBar->Invalidate();
    } else {
        m_scrollX = 0;
    }
    if (m_vBarNeeded) {
        const int32_t maximum = m_extentHeight - m_viewHeight;
        m_vBar->Resize(m_vBarWidth, m_viewHeight);
        m_vBar->SetRange(maximum, m_viewHeight, m_extentHeight);
        m_scrollY = std::clamp(m_scrollY, 0, maximum);
        m_vBar->SetPos(m_scrollY);
        m_vBar->Invalidate();
    } else {
        m_scrollY = 0;
    }
    m_hBar->SetShow(m_hBarNeeded ? 1 : 0);
    m_vBar->SetShow(m_vBarNeeded ? 1 : 0);
}

int32_t UIScrollWnd::ScrollAxis(bool vertical, int32_t change) {
    UIScrollBar* bar = vertical ? m_vBar : m_hBar;
    if (bar == nullptr) return 0;
    int32_t& offset = vertical ? m_scrollY : m_scrollX;
    const int32_t maximum = vertical ? m_extentHeight - m_viewHeight : m_extentWidth - m_viewWidth;
    const int32_t old = offset;
    // Answers the change really made, not the one asked for: at offset 60 with a maximum of 63, a
    // change of 9 gives 63 and answers 3.
    offset = std::min(std::max(old + change, 0), maximum);
    bar->SetPos(offset);
    bar->Invalidate();
    Invalidate();
    return offset - old;
}

intptr_t UIScrollWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    const auto amount = static_cast<int32_t>(a1);
    switch (message) {
        case UIScrollBar::kMsgScrollVertical:
            return ScrollAxis(true, amount);
        case UIScrollBar::kMsgScrollHorizontal:
            return ScrollAxis(false, amount);
        case UIScrollBar::kMsgPageUp:
            // The page messages carry no amount here; they move the view by a single unit.
            return ScrollAxis(true, -1);
        case UIScrollBar::kMsgPageDown:
            return ScrollAxis(true, 1);
        case UIScrollBar::kMsgPageLeft:
            return ScrollAxis(false, -1);
        case UIScrollBar::kMsgPageRight:
            return ScrollAxis(false, 1);
        default:
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIScrollWnd::OnWheel(int32_t delta) {
    if (!m_vBarNeeded || m_vBar == nullptr) return;
    // A negative delta raises the offset, so the view moves down. Going through the virtual
    // SendMsg lets a derived window see wheel scrolling too.
    SendMsg(m_vBar, UIScrollBar::kMsgScrollVertical, delta < 0 ? kWheelStep : -kWheelStep);
}

// Does the drawing work of the child's own UpdateSurface, which would blit the child whole instead
// of cutting it to this window.
bool UIScrollWnd::CopyChild(UIWindow* child, int32_t force) {
    if (child->m_needRedraw == 1) {
        child->OnDraw();
        child->m_needRedraw = 0;
        // A freshly drawn child needs its grandchildren drawn over it again, changed or not.
        force = 1;
    }
    bool grandchildDrew = false;
    for (UIWindow* grandchild : std::vector<UIWindow*>(child->GetChildren())) {
        if (grandchild != nullptr && grandchild->m_isShown != 0 && grandchild->UpdateSurface(force)) {
            grandchildDrew = true;
        }
    }
    CDCBitmap* source = child->GetSurface();
    if ((force != 1 && !grandchildDrew) || source == nullptr || m_surface == nullptr) return false;
    const int32_t x = child->m_x;
    const int32_t y = child->m_y;
    // Example for a window 200 wide and a child 50 wide: at x = -20, 30 columns are copied from
    // source column 20 to column 0; at x = 180, 20 columns are copied from source column 0. The
    // caller's overlap test keeps both sizes above 0.
    const int32_t width =
        x < 0 ? std::min(m_width, x + child->m_width) : std::min(child->m_width, m_width - x);
    const int32_t height =
        y < 0 ? std::min(m_height, y + child->m_height) : std::min(child->m_height, m_height - y);
    m_surface->CopyFrom(std::max(x, 0), std::max(y, 0), std::max(-x, 0), std::max(-y, 0), width, height,
                        *source);
    return true;
}

bool UIScrollWnd::UpdateSurface(int32_t force) {
    // The children move with the scroll position on every walk, so the
    // windows above must always walk down to this one.
    m_redrawBelow = true;
    for (const auto& [child, position] : m_childPositions) {
        // Worked out from the stored position on each walk, so repeated scrolling adds up no
        // error.
        child->Move(position.x - m_scrollX, position.y - m_scrollY);
    }
    if (m_needRedraw == 1) {
        OnDraw();
        m_needRedraw = 0;
        force = 1;
    }
    bool drew = false;
    for (UIWindow* child : std::vector<UIWindow*>(m_children)) {
        if (child == nullptr || child->m_isShown == 0) continue;
        if (IsBar(child)) {
            if (child->UpdateSurface(force)) drew = true;
            continue;
        }
        const bool overlaps = child->m_x + child->m_width >= 1 && child->m_x < m_width &&
                              child->m_y + child->m_height >= 1 && child->m_y < m_height;
        if (overlaps && CopyChild(child, force)) drew = true;
    }
    if (m_parent == nullptr || m_parent->GetDrawMode() != 0 || (force != 1 && !drew)) return false;
    if (m_parent->GetSurface() != nullptr && m_surface != nullptr) {
        m_parent->GetSurface()->DrawBitmap(m_x, m_y, m_width, m_height, m_surface);
    }
    return true;
}
