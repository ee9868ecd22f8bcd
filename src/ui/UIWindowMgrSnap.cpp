#include "ui/CSnapMgr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowRect.h"

void UIWindowMgr::GetSnapOffset(UIWindow* window, int32_t& dx, int32_t& dy, int32_t mode) {
    dx = 0;
    dy = 0;
    if (window == nullptr) return;
    WindowRect moving;
    moving.Set(window->m_x, window->m_y, window->m_width, window->m_height);

    WindowRect screen;
    screen.SetInside(m_screenWidth, m_screenHeight);
    int32_t ex = 0;
    int32_t ey = 0;
    moving.GetSnapOffset(screen, ex, ey);
    if (ex != 0) dx = ex;
    if (ey != 0) dy = ey;
    if (dx != 0 && dy != 0) return;

    const CSnapMgr& snap = CSnapMgr::GetInstance();
    for (const auto& [other, rect] : m_dockingRects) {
        if (other == window) continue;
        // A member of a dragged group is not snapped against the anchor.
        if (mode != 0 && snap.IsAnchor(other)) continue;
        WindowRect target;
        target.Set(rect.x, rect.y, rect.width, rect.height);
        moving.GetSnapOffset(target, ex, ey);
        if (ex != 0 && dx == 0) dx = ex;
        if (ey != 0 && dy == 0) dy = ey;
        if (dx != 0 && dy != 0) return;
    }
}
