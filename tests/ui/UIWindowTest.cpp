/*
 * Checks how windows behave as a tree without looking at painted pixels: construction, hit
 * testing, message relay, redraw flags, focus order, ownership, coordinates, alpha fades and the
 * link to the current mode. Most tests build a small tree of probe windows on the heap, call one
 * method on some node, and read the flags, counters and received messages the probes recorded. A
 * parent deletes its children, so roots mostly live on the stack and children are raw pointers.
 * Redraw flags start at 1, so tests about them clear them first. The fade tests depend on the
 * fixture's clock, which moves when a test advances it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "UIWindowTestSupport.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "support/BodyMode.h"
#include "ui/UIWindow.h"

namespace {

using uitest::ProbeWindow;

// Tests here use sizes without surfaces, so the fixture adds a tree builder and takes the clock
// from its base class.
class UIWindowTest : public uitest::WindowTest {
protected:
    // Makes a child of `parent` at (x, y) of w x h (no surface).
    static ProbeWindow* AddProbe(UIWindow& parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                 int* deletions = nullptr) {
        // The parent owns this pointer once AddChild has run, so a test must not delete it while
        // it is still attached. Deletions are counted through the optional counter, which has to
        // outlive the tree.
        auto* child = new ProbeWindow(0, deletions);
        child->Move(x, y);
        // The size is written straight into the fields instead of going through Create, which
        // would also make a surface and run OnCreate and OnSize.
        child->m_width = w;
        child->m_height = h;
        parent.AddChild(child);
        return child;
    }
};

TEST_F(UIWindowTest, ANewWindowIsShownWithoutIdOrSurfaceAndOpaque) {
    const UIWindow window(1);
    EXPECT_EQ(window.m_isShown, 1);
    EXPECT_EQ(window.m_id, 551);
    EXPECT_EQ(window.m_layer, 4);
    EXPECT_EQ(window.m_alpha, 255u);
    EXPECT_EQ(window.m_targetAlpha, 255u);
    EXPECT_EQ(window.m_fadeStart, 5'000u);
    EXPECT_EQ(window.m_needRedraw, 1);
    EXPECT_EQ(window.GetSurface(), nullptr);
    EXPECT_EQ(window.GetParent(), nullptr);
    EXPECT_EQ(window.GetDrawMode(), 1);
    // Just the sign is checked, because the number depends on how many windows the process has
    // made before this one.
    EXPECT_GT(window.GetSerial(), 0);
}

// The three windows must be constructed back to back: any other window made in between would take
// a serial and break the +1 and +2. Stack and heap windows draw from the same counter.
TEST_F(UIWindowTest, SerialsFollowEachOtherAndNeverRepeat) {
    const UIWindow first;
    const UIWindow second;
    const auto third = std::make_unique<UIWindow>();
    EXPECT_EQ(second.GetSerial(), first.GetSerial() + 1);
    EXPECT_EQ(third->GetSerial(), first.GetSerial() + 2);
}

TEST_F(UIWindowTest, CreateMakesACleanSurfaceThenRunsOnCreateAndOnSize) {
    ProbeWindow window;
    // A new window already has this flag set, so without clearing it the check after Create would
    // prove nothing.
    window.m_needRedraw = 0;
    window.Create(6, 4);
    ASSERT_NE(window.GetSurface(), nullptr);
    EXPECT_EQ(window.GetSurface()->GetWidth(), 6u);
    EXPECT_EQ(window.GetSurface()->GetHeight(), 4u);
    // Index 23 is the last of 6 x 4 = 24 pixels, so the fill with the transparent key colour
    // reached the end of the surface.
    EXPECT_EQ(window.GetSurface()->GetPixels()[23], 0xFFFF00FFu);
    EXPECT_EQ(window.m_width, 6);
    EXPECT_EQ(window.m_height, 4);
    EXPECT_EQ(window.m_needRedraw, 1);
    // Comparing the whole vector fixes the order of the two callbacks and shows that no other
    // recorded call took place.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"OnCreate 6x4", "OnSize 6x4"}));

    // Resize makes a new surface and invalidates, without OnCreate or OnSize.
    window.m_needRedraw = 0;
    window.Resize(3, 2);
    EXPECT_EQ(window.GetSurface()->GetWidth(), 3u);
    EXPECT_EQ(window.m_width, 3);
    EXPECT_EQ(window.m_needRedraw, 1);
    // The list still holds the two entries from Create, so an unchanged size means Resize added
    // none.
    EXPECT_EQ(window.calls.size(), 2u);
}

// The point is given in the coordinates of the root's parent, and each level subtracts its
// window's position before asking its children. A window covers x up to but not including x +
// width, and the same for y. Children are tried from the last added to the first, so later
// siblings win where they overlap.
TEST_F(UIWindowTest, HitTestFindsTheDeepestShownEnabledWindowLastChildFirst) {
    UIWindow root;
    root.Move(10, 20);
    root.m_width = 100;
    root.m_height = 50;
    AddProbe(root, 0, 0, 40, 40);
    ProbeWindow* second = AddProbe(root, 0, 0, 40, 40);
    ProbeWindow* third = AddProbe(root, 0, 0, 40, 40);
    ProbeWindow* inner = AddProbe(*third, 5, 5, 10, 10);
    AddProbe(*third, 45, 0, 10, 10);  // outside its parent's rectangle: never hit
    ProbeWindow* hidden = AddProbe(root, 60, 0, 20, 20);
    hidden->SetShow(0);
    ProbeWindow* disabled = AddProbe(root, 80, 0, 20, 20);
    disabled->enabled = false;
    // This child is enabled and fills its disabled parent, so it would be returned if the search
    // went on below a disabled window.
    AddProbe(*disabled, 0, 0, 20, 20);

    struct Case {
        int32_t x;
        int32_t y;
        UIWindow* expected;
    };
    // For (15, 25), subtracting the root's (10, 20) gives (5, 5), which is inside third and
    // exactly the corner of inner. For (56, 20) the result is (46, 0): the probe at x = 45 covers
    // it, but third ends at 40, so the search never enters third and the root itself is returned.
    const Case cases[] = {
        {10, 20, third},     // top-left corner of all three: the last added
        {49, 59, third},     // last pixel inside them
        {15, 25, inner},     // a grandchild, relative to its parent
        {24, 34, inner},     // its last pixel
        {25, 34, third},     // next to it
        {56, 20, &root},     // inside a grandchild that lies outside its parent
        {50, 59, &root},     // x = x + width is outside the children
        {49, 60, &root},     // y = y + height likewise
        {75, 25, &root},     // hidden child: not hit
        {95, 25, &root},     // disabled child and its subtree: not hit
        {110, 25, nullptr},  // outside the root
        {9, 25, nullptr},    // left of it
        {10, 70, nullptr},   // below it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root.HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    // With third hidden, the next candidate backwards is second, not the first child, although
    // both have the same rectangle.
    third->SetShow(0);
    EXPECT_EQ(root.HitTest(10, 20), second);
    root.SetShow(0);
    EXPECT_EQ(root.HitTest(10, 20), nullptr);
}

// Each level passes Enter and Escape to its parent, naming itself as sender and replacing the
// arguments with zeros. That is why the dialog sees panel as sender while panel sees control. The
// call uses non-zero arguments so that the zeros above show they were dropped.
TEST_F(UIWindowTest, EnterAndEscapeTravelUpWithoutArgumentsOtherMessagesStay) {
    ProbeWindow dialog;
    ProbeWindow* panel = AddProbe(dialog, 0, 0, 10, 10);
    ProbeWindow* control = AddProbe(*panel, 0, 0, 10, 10);

    EXPECT_EQ(control->SendMsg(nullptr, kWndMsgEnter, 5, 6, 7, 8), 0);
    ASSERT_EQ(dialog.received.size(), 1u);
    EXPECT_EQ(dialog.received[0].sender, panel);
    EXPECT_EQ(dialog.received[0].message, kWndMsgEnter);
    EXPECT_EQ(dialog.received[0].a1, 0);
    EXPECT_EQ(dialog.received[0].a4, 0);
    EXPECT_EQ(panel->received[0].sender, control);

    control->SendMsg(nullptr, kWndMsgEscape, 1, 0, 0, 0);
    ASSERT_EQ(dialog.received.size(), 2u);
    EXPECT_EQ(dialog.received[1].message, kWndMsgEscape);

    // Both counts stay at the two already received, Enter and Escape, so none of these four
    // messages left the control.
    for (int32_t message : {2, 3, 6, 98}) control->SendMsg(nullptr, message, 1, 2, 3, 4);
    EXPECT_EQ(panel->received.size(), 2u);
    EXPECT_EQ(dialog.received.size(), 2u);
    // A top-level window drops them.
    EXPECT_EQ(dialog.SendMsg(nullptr, kWndMsgEnter, 0, 0, 0, 0), 0);
}

// The constructor argument is the draw mode, and it is the parent's mode that decides whether the
// request goes on, not that of the window asking. Leaf has mode 0 but still marks middle and top,
// which both have mode 1. Flat has mode 0 and stops flatLeaf's request, so top is not reached even
// though its own mode is 1.
TEST_F(UIWindowTest, InvalidateClimbsOnlyThroughDrawModeOneParents) {
    UIWindow top(1);
    auto* middle = new UIWindow(1);
    auto* flat = new UIWindow(0);
    auto* leaf = new UIWindow(0);
    auto* flatLeaf = new UIWindow(0);
    top.AddChild(middle);
    middle->AddChild(leaf);
    top.AddChild(flat);
    flat->AddChild(flatLeaf);
    for (UIWindow* window : {&top, middle, flat, leaf, flatLeaf}) window->m_needRedraw = 0;

    leaf->Invalidate();
    EXPECT_EQ(leaf->m_needRedraw, 1);
    EXPECT_EQ(middle->m_needRedraw, 1);
    EXPECT_EQ(top.m_needRedraw, 1);

    for (UIWindow* window : {&top, middle, flat, leaf, flatLeaf}) window->m_needRedraw = 0;
    flatLeaf->Invalidate();
    EXPECT_EQ(flatLeaf->m_needRedraw, 1);
    EXPECT_EQ(flat->m_needRedraw, 0);
    EXPECT_EQ(top.m_needRedraw, 0);
}

TEST_F(UIWindowTest, InvalidateAllSkipsHiddenSubtreesResetStateAllDoesNot) {
    ProbeWindow root;
    ProbeWindow* shown = AddProbe(root, 0, 0, 1, 1);
    ProbeWindow* hidden = AddProbe(root, 0, 0, 1, 1);
    ProbeWindow* underHidden = AddProbe(*hidden, 0, 0, 1, 1);
    hidden->SetShow(0);
    for (ProbeWindow* window : {&root, shown, hidden, underHidden}) {
        window->m_needRedraw = 0;
        // Any non-zero state would do here; it makes the later return to 0 visible.
        window->m_state = 2;
    }

    root.InvalidateAll();
    EXPECT_EQ(root.m_needRedraw, 1);
    EXPECT_EQ(shown->m_needRedraw, 1);
    EXPECT_EQ(hidden->m_needRedraw, 0);
    EXPECT_EQ(underHidden->m_needRedraw, 0);
    EXPECT_EQ(root.fullRedraws + shown->fullRedraws, 2);
    EXPECT_EQ(hidden->fullRedraws + underHidden->fullRedraws, 0);

    root.ResetStateAll();
    // The hidden pair still had a cleared flag after InvalidateAll, so finding 1 here shows that
    // ResetStateAll entered the hidden subtree and requests a redraw as well as clearing the
    // state.
    for (ProbeWindow* window : {&root, shown, hidden, underHidden}) {
        EXPECT_EQ(window->m_state, 0);
        EXPECT_EQ(window->m_needRedraw, 1);
    }
}

TEST_F(UIWindowTest, FocusNavigationStepsOverChildrenThatCannotTakeFocus) {
    UIWindow parent;
    ProbeWindow* a = AddProbe(parent, 0, 0, 1, 1);
    ProbeWindow* b = AddProbe(parent, 0, 0, 1, 1);
    ProbeWindow* c = AddProbe(parent, 0, 0, 1, 1);
    ProbeWindow* d = AddProbe(parent, 0, 0, 1, 1);
    a->focusable = true;
    c->focusable = true;
    d->focusable = true;
    // The stranger can take the focus, so the null result for it comes from not being in the child
    // list.
    ProbeWindow stranger;
    stranger.focusable = true;

    EXPECT_EQ(parent.GetNextFocusableChild(a), c);
    EXPECT_EQ(parent.GetNextFocusableChild(c), d);
    EXPECT_EQ(parent.GetNextFocusableChild(d), nullptr);  // no wrap-around
    EXPECT_EQ(parent.GetNextFocusableChild(b), nullptr);  // b cannot take the focus itself
    EXPECT_EQ(parent.GetNextFocusableChild(&stranger), nullptr);
    EXPECT_EQ(parent.GetNextFocusableChild(nullptr), nullptr);
    EXPECT_EQ(parent.GetPrevFocusableChild(d), c);
    EXPECT_EQ(parent.GetPrevFocusableChild(c), a);
    EXPECT_EQ(parent.GetPrevFocusableChild(a), nullptr);
    EXPECT_EQ(parent.GetPrevFocusableChild(b), nullptr);
}

TEST_F(UIWindowTest, RemoveChildDeletesTheSubtreeOnlyWithTheDeleteFlag) {
    int deletions = 0;
    UIWindow parent;
    ProbeWindow* kept = AddProbe(parent, 0, 0, 1, 1, &deletions);
    ProbeWindow* doomed = AddProbe(parent, 0, 0, 1, 1, &deletions);
    AddProbe(*doomed, 0, 0, 1, 1, &deletions);
    AddProbe(*doomed, 0, 0, 1, 1, &deletions);

    // The count of 3 is doomed plus its two children.
    parent.RemoveChild(doomed, 1);
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(parent.GetChildren(), std::vector<UIWindow*>{kept});

    // Without the delete flag the window merely leaves the list, and the caller now has to free
    // it.
    parent.RemoveChild(kept, 0);
    EXPECT_EQ(deletions, 3);
    EXPECT_TRUE(parent.GetChildren().empty());
    EXPECT_EQ(kept->GetParent(), &parent);  // the parent field is left as it was

    // A window that is no child is still deleted when asked to.
    parent.RemoveChild(kept, 1);
    // The window had already left the list, so this deletion does not depend on finding it there.
    // It also frees the window that the call with flag 0 had left to the test.
    EXPECT_EQ(deletions, 4);
}

TEST_F(UIWindowTest, DeletingOrDestroyingAWindowDeletesItsChildren) {
    int deletions = 0;
    auto* root = new ProbeWindow(0, &deletions);
    root->Create(4, 4);
    ProbeWindow* child = AddProbe(*root, 0, 0, 1, 1, &deletions);
    AddProbe(*child, 0, 0, 1, 1, &deletions);

    // Destroy deletes the child and the grandchild, giving 2, and drops the surface, but root
    // itself survives and can take new children.
    root->Destroy();
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(root->GetChildren().empty());
    EXPECT_EQ(root->GetSurface(), nullptr);

    AddProbe(*root, 0, 0, 1, 1, &deletions);
    // Deletes root together with the child just added, taking the count from 2 to 4. The pointer
    // is dead afterwards.
    root->DeleteThis(1);
    EXPECT_EQ(deletions, 4);
}

TEST_F(UIWindowTest, TreeQueries) {
    UIWindow root;
    root.Move(100, 200);
    ProbeWindow* child = AddProbe(root, 10, 20, 1, 1);
    ProbeWindow* grandchild = AddProbe(*child, 1, 2, 1, 1);
    ProbeWindow* sibling = AddProbe(root, 0, 0, 1, 1);
    UIWindow stranger;

    EXPECT_EQ(grandchild->GetRootWindow(), &root);
    EXPECT_EQ(root.GetRootWindow(), &root);
    EXPECT_TRUE(grandchild->IsDescendantOf(&root));
    EXPECT_TRUE(grandchild->IsDescendantOf(child));
    // A window is not its own descendant, whereas ContainsWindow does count the window itself.
    EXPECT_FALSE(grandchild->IsDescendantOf(grandchild));
    EXPECT_FALSE(grandchild->IsDescendantOf(sibling));
    EXPECT_FALSE(grandchild->IsDescendantOf(nullptr));
    EXPECT_TRUE(root.ContainsWindow(&root));
    EXPECT_TRUE(root.ContainsWindow(grandchild));
    EXPECT_FALSE(child->ContainsWindow(sibling));
    EXPECT_FALSE(root.ContainsWindow(&stranger));
    EXPECT_FALSE(root.ContainsWindow(nullptr));
    EXPECT_EQ(root.FindChildBySerial(sibling->GetSerial()), sibling);
    EXPECT_EQ(root.FindChildBySerial(grandchild->GetSerial()), nullptr);  // direct children only
    EXPECT_EQ(root.FindChildBySerial(0), nullptr);

    int32_t x = 3;
    int32_t y = 4;
    // Both arguments are read and overwritten: the position of each window from grandchild up to
    // root is added to the local point, so (3, 4) becomes (114, 226).
    grandchild->GetGlobalCoor(x, y);
    EXPECT_EQ(x, 3 + 1 + 10 + 100);
    EXPECT_EQ(y, 4 + 2 + 20 + 200);
}

TEST_F(UIWindowTest, PageUpAndDownReachTheWindowAndItsDirectChildren) {
    ProbeWindow root;
    ProbeWindow* child = AddProbe(root, 0, 0, 1, 1);
    ProbeWindow* grandchild = AddProbe(*child, 0, 0, 1, 1);

    root.SendPageUp();
    root.SendPageDown();
    for (ProbeWindow* window : {&root, child}) {
        // Exactly two messages in root also shows that the child's copies do not travel back up to
        // it.
        ASSERT_EQ(window->received.size(), 2u);
        EXPECT_EQ(window->received[0].message, kWndMsgPageUp);
        EXPECT_EQ(window->received[0].sender, nullptr);
        EXPECT_EQ(window->received[1].message, kWndMsgPageDown);
    }
    EXPECT_TRUE(grandchild->received.empty());
}

// The fade: one unit per 16 ms since the fade began, never past the target.
TEST_F(UIWindowTest, GetColorFadesTowardTheTargetByTheTimeSinceTheFadeBegan) {
    struct Case {
        uint32_t alpha;
        uint32_t target;
        uint32_t elapsedMs;
        uint32_t expected;
    };
    // The step is the elapsed time divided by 16, rounded down. From 255 toward 128, 160 ms gives
    // 10 steps and 245; 15 ms gives none; 4064 ms from 0 gives 254, one short of the target. The
    // two huge times give 268435455 steps for a distance of 1, so the clamp must hold without the
    // unsigned alpha wrapping round.
    const Case cases[] = {
        {255, 128, 160, 245}, {255, 128, 3'000, 128},  {0, 128, 3'000, 128},    {10, 0, 320, 0},
        {100, 200, 160, 110}, {200, 200, 1'000, 200},  {255, 0, 15, 255},       {0, 255, 4'080, 255},
        {0, 255, 4'064, 254}, {5, 4, 0xFFFF'FFF0u, 4}, {4, 5, 0xFFFF'FFF0u, 5},
    };
    for (const Case& c : cases) {
        UIWindow window;
        window.m_alpha = c.alpha;
        window.m_targetAlpha = c.target;
        // For the huge times this unsigned subtraction wraps, and the same wrap in the elapsed
        // time brings the intended value back.
        window.m_fadeStart = m_clock.TimeGetTime() - c.elapsedMs;
        EXPECT_EQ(window.GetColor(), (c.expected << 24) | 0xFFFFFFu) << c.alpha << " -> " << c.target;
        // The computed alpha is stored in the window, so asking for the colour changes the
        // starting point of the next call.
        EXPECT_EQ(window.m_alpha, c.expected);
    }
}

// GetColor stores the new alpha but leaves the start time alone, so each call subtracts the whole
// time since the start again. At 16 ms per frame the steps are 1, 2, 3, 4 and 5, giving 254, 252,
// 249, 245 and 240. The speed therefore depends on how often the colour is asked for.
TEST_F(UIWindowTest, TheFadeSpeedsUpAndStaysAtTheTarget) {
    UIWindow window;
    window.m_targetAlpha = 128;
    window.m_fadeStart = m_clock.TimeGetTime();
    std::vector<uint32_t> alphas;
    for (int frame = 0; frame < 5; ++frame) {
        m_clock.AdvanceMilliseconds(16);
        alphas.push_back(window.GetColor() >> 24);
    }
    EXPECT_EQ(alphas, (std::vector<uint32_t>{254, 252, 249, 245, 240}));
    m_clock.AdvanceMilliseconds(3'000);
    EXPECT_EQ(window.GetColor(), 0x80FFFFFFu);
    EXPECT_EQ(window.GetColor(), 0x80FFFFFFu);
}

TEST_F(UIWindowTest, ADropEndsTheDragAndTheCursorTurnsNormalInTheCurrentMode) {
    UIWindow window;
    // Starts at a value the test does not expect, so the check fails if the body never ran.
    int cursor = -1;
    const std::vector<testkit::ModeMessage> messages = testkit::RunBodyInMode(MODE_GAME, [&](CMode& mode) {
        window.OnDrop(3, 4, nullptr);
        // Sets a different cursor first, so that the 0 read back must come from OnSetCursor.
        mode.SetCursor(7);
        window.OnSetCursor(1, 2);
        cursor = mode.GetCursorType();
    });

    // The single message comes from the drop; changing the cursor sends none.
    EXPECT_EQ(testkit::MessageIds(messages), std::vector<int>{18});
    EXPECT_EQ(cursor, 0);
    // Without a mode both do nothing.
    window.OnDrop(3, 4, nullptr);
    window.OnSetCursor(1, 2);
}

}  // namespace
