#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ui/UIScrollWnd.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UIScrollBar.h"

namespace {

constexpr uint32_t kTop = 0xFF0000FF;     // fill 0xAABBGGRR: red
constexpr uint32_t kBottom = 0xFFFF0000;  // blue

struct Size {
    int32_t width;
    int32_t height;
};

// Scrolled windows of 200 x 100 at (100, 100) on top of the manager's list,
// with content children of known sizes.
class UIScrollWndTest : public listtest::ListControlTest {
protected:
    UIScrollWnd* OpenScrollWnd() {
        auto* window = new UIScrollWnd(200, 100, 0);
        window->Move(100, 100);
        g_windowMgr.AddWindow(window);
        return window;
    }
    static UIWindow* AddContent(UIScrollWnd& window, int32_t x, int32_t y, Size size) {
        auto* child = new UIWindow();
        child->Create(size.width, size.height);
        child->Move(x, y);
        window.AddScrollChild(child);
        return child;
    }
    // A content child whose upper half is red and lower half blue.
    static UIWindow* AddTwoColourContent(UIScrollWnd& window, int32_t x, int32_t y, Size size) {
        UIWindow* child = AddContent(window, x, y, size);
        child->FillBox(0, 0, size.width, size.height / 2, kTop);
        child->FillBox(0, size.height / 2, size.width, size.height - size.height / 2, kBottom);
        child->m_needRedraw = 0;
        return child;
    }
};

struct RangeCase {
    const char* name;
    std::vector<Size> content;  // at (0, 0); a negative width marks a hidden child
    bool hBar;
    bool vBar;
    int32_t viewWidth;
    int32_t viewHeight;
    int32_t extentWidth;
    int32_t extentHeight;
};

TEST_F(UIScrollWndTest, TheContentDecidesTheViewTheExtentAndTheBars) {
    const RangeCase cases[] = {
        {"content fits", {{100, 50}}, false, false, 200, 100, 200, 100},
        {"too tall: vertical bar only", {{150, 300}}, false, true, 187, 100, 187, 300},
        {"too wide: horizontal bar only", {{250, 50}}, true, false, 200, 87, 250, 87},
        {"the vertical bar makes the horizontal one necessary", {{195, 150}}, true, true, 187, 87, 195, 150},
        {"a hidden child does not count", {{100, 50}, {-500, 500}}, false, false, 200, 100, 200, 100},
        {"the largest child decides", {{100, 250}, {220, 20}}, true, true, 187, 87, 220, 250},
    };
    for (const RangeCase& test : cases) {
        SCOPED_TRACE(test.name);
        UIScrollWnd* window = OpenScrollWnd();
        for (const Size& size : test.content) {
            UIWindow* child = AddContent(*window, 0, 0, {std::abs(size.width), size.height});
            if (size.width < 0) {
                child->SetShow(0);
                window->UpdateScrollRange();
            }
        }
        EXPECT_EQ(window->m_hBarNeeded, test.hBar);
        EXPECT_EQ(window->m_vBarNeeded, test.vBar);
        EXPECT_EQ(window->m_viewWidth, test.viewWidth);
        EXPECT_EQ(window->m_viewHeight, test.viewHeight);
        EXPECT_EQ(window->m_extentWidth, test.extentWidth);
        EXPECT_EQ(window->m_extentHeight, test.extentHeight);
        EXPECT_EQ(window->m_hBar->m_isShown, test.hBar ? 1 : 0);
        EXPECT_EQ(window->m_vBar->m_isShown, test.vBar ? 1 : 0);
        if (test.vBar) {
            EXPECT_EQ(window->m_vBar->m_maximum, test.extentHeight - test.viewHeight);
            EXPECT_EQ(window->m_vBar->m_height, test.viewHeight);
        }
        if (test.hBar) {
            EXPECT_EQ(window->m_hBar->m_maximum, test.extentWidth - test.viewWidth);
            EXPECT_EQ(window->m_hBar->m_width, test.viewWidth);
        }
        // The bars stay the last two children, horizontal first.
        const std::vector<UIWindow*>& children = window->GetChildren();
        ASSERT_EQ(children.size(), test.content.size() + 2);
        EXPECT_EQ(children[children.size() - 2], window->m_hBar);
        EXPECT_EQ(children.back(), window->m_vBar);
        g_windowMgr.RemoveAllWindows();
    }
}

struct ScrollCase {
    int32_t message;
    intptr_t amount;
    int32_t answer;
    int32_t scrollX;
    int32_t scrollY;
};

TEST_F(UIScrollWndTest, ScrollMessagesMoveTheOffsetsWithinTheRange) {
    UIScrollWnd* window = OpenScrollWnd();
    // Extent 400 x 300 in a view of 187 x 87: maxima 213 and 213.
    AddContent(*window, 0, 0, {400, 300});
    const ScrollCase steps[] = {
        {UIScrollBar::kMsgPageUp, 0, 0, 0, 0},
        {UIScrollBar::kMsgScrollVertical, 1000, 213, 0, 213},
        {UIScrollBar::kMsgPageDown, 0, 0, 0, 213},
        {UIScrollBar::kMsgScrollVertical, -13, -13, 0, 200},
        {UIScrollBar::kMsgPageUp, 0, -1, 0, 199},
        {UIScrollBar::kMsgScrollHorizontal, 50, 50, 50, 199},
        {UIScrollBar::kMsgPageRight, 0, 1, 51, 199},
        {UIScrollBar::kMsgPageLeft, 0, -1, 50, 199},
        {UIScrollBar::kMsgScrollHorizontal, -1000, -50, 0, 199},
    };
    for (const ScrollCase& step : steps) {
        SCOPED_TRACE(step.message);
        window->m_needRedraw = 0;
        EXPECT_EQ(window->SendMsg(nullptr, step.message, step.amount), step.answer);
        EXPECT_EQ(window->m_scrollX, step.scrollX);
        EXPECT_EQ(window->m_scrollY, step.scrollY);
        EXPECT_EQ(window->m_hBar->m_pos, step.scrollX);
        EXPECT_EQ(window->m_vBar->m_pos, step.scrollY);
        EXPECT_EQ(window->m_needRedraw, 1);
    }
}

TEST_F(UIScrollWndTest, TheWheelAndTheBarScrollTheView) {
    UIScrollWnd* window = OpenScrollWnd();
    AddContent(*window, 0, 0, {150, 300});
    // Wheel back (negative) scrolls down by 3, forward up by 3; the mouse
    // stands right of the content.
    Frame({Move(270, 150), Wheel(-120)});
    EXPECT_EQ(window->m_scrollY, 3);
    Frame({Wheel(-120)});
    Frame({Wheel(120)});
    EXPECT_EQ(window->m_scrollY, 3);
    // The vertical bar's lower arrow (the bar is 13 x 100 at x 187).
    Click(100 + 193, 100 + 95);
    EXPECT_EQ(window->m_scrollY, 4);
    EXPECT_EQ(window->m_vBar->m_pos, 4);
}

TEST_F(UIScrollWndTest, WithoutAVerticalBarTheWheelDoesNothing) {
    UIScrollWnd* window = OpenScrollWnd();
    AddContent(*window, 0, 0, {300, 50});
    window->OnWheel(-120);
    EXPECT_EQ(window->m_scrollY, 0);
    EXPECT_EQ(window->m_scrollX, 0);
}

TEST_F(UIScrollWndTest, ChildrenStandAtTheirUnscrolledPositionLessTheOffset) {
    UIScrollWnd* window = OpenScrollWnd();
    UIWindow* first = AddTwoColourContent(*window, 10, 20, {100, 200});
    UIWindow* second = AddTwoColourContent(*window, 120, 150, {50, 100});
    window->SendMsg(nullptr, UIScrollBar::kMsgScrollVertical, 130);
    window->SendMsg(nullptr, UIScrollBar::kMsgScrollHorizontal, 5);
    ASSERT_EQ(window->m_scrollY, 130);
    ASSERT_EQ(window->m_scrollX, 0);  // the content is 187 wide: no horizontal bar
    window->ClearDC(0xFF00FF00);
    window->m_needRedraw = 0;
    window->UpdateSurface(0);
    EXPECT_EQ(first->m_x, 10);
    EXPECT_EQ(first->m_y, 20 - 130);
    EXPECT_EQ(second->m_x, 120);
    EXPECT_EQ(second->m_y, 150 - 130);
    // The first child shows from its row 110 (blue) at the top; its upper,
    // red half lies above the window.
    window->UpdateSurface(1);
    EXPECT_EQ(Pixel(*window, 10, 0), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*window, 109, 60), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*window, 110, 60), 0xFF00FF00u);  // right of the first child
    // The second child starts at row 20: red down to its middle (row 70).
    EXPECT_EQ(Pixel(*window, 120, 20), 0xFFFF0000u);
    EXPECT_EQ(Pixel(*window, 169, 69), 0xFFFF0000u);
    EXPECT_EQ(Pixel(*window, 120, 70), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*window, 9, 0), 0xFF00FF00u);
}

TEST_F(UIScrollWndTest, ShrinkingContentResetsTheOffsetAndHidesTheBar) {
    UIScrollWnd* window = OpenScrollWnd();
    UIWindow* child = AddContent(*window, 0, 0, {150, 300});
    window->SendMsg(nullptr, UIScrollBar::kMsgScrollVertical, 120);
    ASSERT_EQ(window->m_scrollY, 120);
    child->Resize(150, 150);
    window->UpdateScrollRange();
    EXPECT_EQ(window->m_scrollY, 50);  // clamped to the new maximum
    window->MoveScrollChild(child, 0, -60);
    EXPECT_FALSE(window->m_vBarNeeded);
    EXPECT_EQ(window->m_scrollY, 0);
    EXPECT_EQ(window->m_vBar->m_isShown, 0);
}

TEST_F(UIScrollWndTest, ClearingDeletesEveryChildAndTheBars) {
    UIScrollWnd* window = OpenScrollWnd();
    UIWindow* kept = AddContent(*window, 0, 0, {150, 300});
    AddContent(*window, 0, 300, {150, 300});
    window->RemoveScrollChild(kept, false);
    EXPECT_EQ(window->GetChildren().size(), 3u);
    EXPECT_EQ(window->m_extentHeight, 600);
    window->SendMsg(nullptr, UIScrollBar::kMsgScrollVertical, 40);
    window->ClearScrollChildren();
    EXPECT_TRUE(window->GetChildren().empty());
    EXPECT_EQ(window->m_hBar, nullptr);
    EXPECT_EQ(window->m_vBar, nullptr);
    EXPECT_EQ(window->m_scrollY, 0);
    EXPECT_TRUE(window->m_childPositions.empty());
    // Without bars the range and the scroll messages change nothing.
    window->UpdateScrollRange();
    EXPECT_EQ(window->SendMsg(nullptr, UIScrollBar::kMsgScrollVertical, 10), 0);
    delete kept;
}

}  // namespace
