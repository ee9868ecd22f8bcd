#include "ui/CSnapMgr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowRect.h"

namespace {

// Whether the snap correction of `window` ignores the recorded rectangle of
// `other`, so that a docked group is not snapped against itself. With `mode`
// 1 a member of a dragged group is tested.
bool SkipsSnapTarget(CSnapMgr& snap, UIWindow* window, UIWindow* other, int32_t mode) {
    if (other == window) return true;
    if (mode != 0) {
        return snap.IsAnchorWindow(other) || snap.AreLinked(window, other) || snap.IsInAnchorGroup(other);
    }
    return snap.IsAnchorWindow(window) && (snap.IsInAnchorGroup(other) || snap.AreLinked(window, other));
}

}  // namespace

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

    CSnapMgr& snap = CSnapMgr::GetInstance();
    for (const auto& [other, rect] : m_dockingRects) {
        if (SkipsSnapTarget(snap, window, other, mode)) continue;
        WindowRect target;
        target.Set(rect.x, rect.y, rect.width, rect.height);
        moving.GetSnapOffset(target, ex, ey);
        if (ex != 0 && dx == 0) dx = ex;
        if (ey != 0 && dy == 0) dy = ey;
        if (dx != 0 && dy != 0) return;
    }
}
