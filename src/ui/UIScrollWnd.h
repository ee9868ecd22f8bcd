#pragma once

#include <cstdint>
#include <map>

#include "ui/UIWindow.h"

class UIScrollBar;

// A window whose children form a content area larger than itself. Each
// content child has an unscrolled position; it is shown at that position less
// the scroll offset. A horizontal and a vertical scroll bar, always the last
// two children, appear when the content does not fit; the mouse wheel and the
// bars move the view. Scrolled windows draw into their back buffer (draw
// mode 0).
class UIScrollWnd : public UIWindow {
public:
    static constexpr int32_t kBarThickness = 13;
    static constexpr int32_t kWheelStep = 3;

    UIScrollWnd(int32_t width, int32_t height, uint8_t drawMode = 0);

    void Resize(int32_t w, int32_t h) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnWheel(int32_t delta) override;
    // Messages 7 to 12 scroll (see UIScrollBar) and answer the change made.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    bool UpdateSurface(int32_t force) override;
    // Recomputes the view, the extent and the bars from the content, and
    // keeps the offsets in range. Needs both bars.
    virtual void UpdateScrollRange();

    // Adds a content child at its current position (taken as unscrolled).
    void AddScrollChild(UIWindow* child);
    // Moves a content child to the unscrolled position (x, y).
    void MoveScrollChild(UIWindow* child, int32_t x, int32_t y);
    // Takes a content child out, deleting it when `deleteChild` is set.
    void RemoveScrollChild(UIWindow* child, bool deleteChild);
    // Deletes every child, the bars included, and scrolls back to the start;
    // a derived window that fills the view again makes new bars.
    void ClearScrollChildren();

    struct Position {
        int32_t x = 0;
        int32_t y = 0;
    };

    int32_t m_viewWidth = 0;
    int32_t m_viewHeight = 0;
    int32_t m_extentWidth = 0;
    int32_t m_extentHeight = 0;
    UIScrollBar* m_hBar = nullptr;  // a child
    UIScrollBar* m_vBar = nullptr;  // a child
    int32_t m_vBarWidth = kBarThickness;
    int32_t m_hBarHeight = kBarThickness;
    int32_t m_scrollX = 0;
    int32_t m_scrollY = 0;
    bool m_hBarNeeded = false;
    bool m_vBarNeeded = false;
    std::map<UIWindow*, Position> m_childPositions;  // content children only

private:
    bool IsBar(const UIWindow* child) const;
    // Moves one axis's offset by `change` within 0 .. extent - view; answers the change made.
    int32_t ScrollAxis(bool vertical, int32_t change);
    // Draws a content child into this window's back buffer, cut to the window.
    bool CopyChild(UIWindow* child, int32_t force);
};
