#pragma once

#include <cstdint>
#include <map>

#include "ui/UIWindow.h"

class UIScrollBar;

namespace TagTextViewer {

// A vertically scrolling container of child windows. It remembers the
// unscrolled position of every child it placed and shows each at that
// position less the scroll offset; a vertical bar on its right edge appears
// while the children reach below the window.
//
// Messages it accepts (SendMsg), each answering the change of the offset:
//   7  scroll by a pixels       9 / 10  up / down by 10 pixels
//   18 / 19  as 9 / 10, then the window base's handling (which answers)
class UIScroll : public UIWindow {
public:
    static constexpr int32_t kMsgScrollBy = 7;
    static constexpr int32_t kMsgScrollUp = 9;
    static constexpr int32_t kMsgScrollDown = 10;
    static constexpr int32_t kMsgLineUp = 18;
    static constexpr int32_t kMsgLineDown = 19;
    static constexpr int32_t kScrollStep = 10;
    static constexpr int32_t kBarWidth = 13;

    struct ChildPosition {
        float x = 0.0f;
        float y = 0.0f;
    };

    UIScroll();
    ~UIScroll() override;

    // Makes the hidden vertical bar along the right edge.
    void OnCreate(int32_t w, int32_t h) override;
    // A turn down scrolls down by 10 pixels, a turn up scrolls up.
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Shows the bar and moves every recorded child to its scrolled place
    // while the children reach below the window (the offset kept within
    // range), else hides the bar; redraws the window and its parent.
    void UpdateScrollRange();
    // The largest unscrolled bottom edge of the recorded children; 0 when there are none.
    int32_t GetContentHeight() const;

    int32_t m_scrollPos = 0;
    UIScrollBar* m_scrollBar = nullptr;  // a child
    std::map<UIWindow*, ChildPosition> m_childPositions;

protected:
    // Moves the offset by `change`; answers the change made.
    int32_t ScrollBy(int32_t change);
};

}  // namespace TagTextViewer
