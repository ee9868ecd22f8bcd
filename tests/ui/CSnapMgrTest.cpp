/*
 * Drives window docking through real frame windows: the fixture places and records them, a test
 * registers them, then drags them with mouse events or reports a height change and reads positions
 * and links back. The window manager, the docking manager and the client state are process-wide,
 * so the fixture sets the screen size first and empties both managers after each test. Links come
 * from edges that meet at registration or on release, and a window counts as linked through others
 * in a chain. One window may be the anchor, whose drag carries its linked group along.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/CClientState.h"
#include "ui/CSnapMgr.h"
#include "ui/ScreenFixture.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindowMgr.h"

namespace {

// The right edge is x + width and the bottom edge is y + height, so {100, 100, 200, 100} ends at
// 300 and 200. A neighbour touching it on the right therefore starts at x 300, not 301.
struct Rect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Frame windows on an 800 x 600 screen, owned by the window manager with
// their rectangles recorded for snapping; the docking manager is emptied
// after each test.
class SnapTest : public ::testing::Test {
protected:
    // These must agree with the 800 x 600 given to m_screen below, because expected positions are
    // worked out from the screen edges, such as x 700 for a window 100 wide.
    SnapTest() {
        GetClientState().m_screenWidth = 800;
        GetClientState().m_screenHeight = 600;
    }
    // The window manager owns the windows, so no test deletes one. The capture is released as well
    // because a failed assertion can leave a test between button down and button up.
    ~SnapTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ReleaseCapture();
        CSnapMgr::GetInstance().Clear();
    }

    // The position is set before the rectangle is recorded. The other order would leave a record
    // that disagrees with the window, and the snapping tests compare against recorded rectangles.
    static UIFrameWnd* AddFrame(const Rect& rect) {
        auto* window = new UIFrameWnd();
        window->Create(rect.width, rect.height);
        window->m_x = rect.x;
        window->m_y = rect.y;
        g_windowMgr.AddWindow(window);
        g_windowMgr.RecordWindowRect(window);
        return window;
    }
    // Registers last, when the final position is known, since the tests expect links to earlier
    // windows to exist as soon as this returns.
    static UIFrameWnd* AddDocking(const Rect& rect) {
        UIFrameWnd* window = AddFrame(rect);
        CSnapMgr::GetInstance().Register(window);
        return window;
    }
    // Works for the first anchor of a test; while one exists, a further window passed to
    // RegisterAnchor is left unregistered.
    static UIFrameWnd* AddAnchor(const Rect& rect) {
        UIFrameWnd* window = AddFrame(rect);
        CSnapMgr::GetInstance().RegisterAnchor(window);
        return window;
    }

    // Presses on the window's top-left corner, drags the mouse by (dx, dy)
    // and releases.
    static void Drag(UIFrameWnd* window, int32_t dx, int32_t dy) {
        // Grabbing at (0, 0) makes the coordinates of the move equal to the distance dragged. The
        // release matters too: links are rebuilt there, so they are checked after it.
        window->OnLBtnDown(0, 0);
        window->OnMouseMove(dx, dy);
        window->OnLBtnUp(0, 0);
    }

    static CSnapMgr& Snap() { return CSnapMgr::GetInstance(); }

    testkit::ScreenFixture m_screen{800, 600};
};

// ---- Links ----

struct LinkCase {
    const char* name;
    Rect other;     // against the window at (100, 100), 200 x 100
    // kNoSide marks a pair that must not be linked.
    int32_t side;   // the edge of the first window the other touches
};

// The first window spans x 100 to 300 and y 100 to 200. Ranges that share a single value still
// count as overlapping: a window at (300, 200) touches at the corner, while one at (300, 201) does
// not. At a corner two pairs of edges coincide, and the expected answer is the left or right side,
// not top or bottom.
TEST_F(SnapTest, WindowsLinkWhenEdgesCoincideAndOverlap) {
    const LinkCase cases[] = {
        {"left, overlapping", {50, 120, 50, 30}, SnapObject::kLeft},
        {"right, overlapping", {300, 50, 40, 100}, SnapObject::kRight},
        {"above, overlapping", {150, 40, 300, 60}, SnapObject::kTop},
        {"below, overlapping", {0, 200, 120, 10}, SnapObject::kBottom},
        {"right, touching at the lower corner only", {300, 200, 50, 50}, SnapObject::kRight},
        {"left, touching at the upper corner only", {40, 60, 60, 40}, SnapObject::kLeft},
        {"right, one pixel apart", {301, 100, 50, 100}, SnapObject::kNoSide},
        {"below, one pixel apart", {100, 201, 200, 50}, SnapObject::kNoSide},
        {"right edge coincides but one pixel lower", {300, 201, 50, 50}, SnapObject::kNoSide},
        {"overlapping windows", {150, 150, 50, 50}, SnapObject::kNoSide},
    };
    for (const LinkCase& test : cases) {
        SCOPED_TRACE(test.name);
        UIFrameWnd* first = AddDocking({100, 100, 200, 100});
        UIFrameWnd* second = AddDocking(test.other);
        const bool linked = test.side != SnapObject::kNoSide;
        EXPECT_EQ(Snap().AreLinked(first, second), linked);
        EXPECT_EQ(Snap().AreLinked(second, first), linked);
        // The side is seen from the object asked, so swapping the two must give the opposite side.
        EXPECT_EQ(SnapObject(first).GetTouchingSide(SnapObject(second)), test.side);
        if (linked) {
            EXPECT_EQ(SnapObject(second).GetTouchingSide(SnapObject(first)), SnapObject::Opposite(test.side));
        }
        // Removing the windows must also unregister them, otherwise windows of this case could
        // link with those of the next.
        g_windowMgr.RemoveAllWindows();
        EXPECT_FALSE(Snap().IsRegistered(first));
    }
}

// The window at (300, 250) does not touch the anchor, whose bottom edge is at 200. It meets the
// right edge of the window below, 100 + 200 = 300, and so reaches the anchor through it. The
// unregistered window touches that same window's bottom edge at 300 and still has no link.
TEST_F(SnapTest, LinksFollowChainsAndAWindowIsNotLinkedToItself) {
    UIFrameWnd* anchor = AddAnchor({100, 100, 200, 100});
    UIFrameWnd* below = AddDocking({100, 200, 200, 100});
    UIFrameWnd* beside = AddDocking({300, 250, 100, 100});
    UIFrameWnd* alone = AddDocking({600, 400, 100, 100});
    UIFrameWnd* unregistered = AddFrame({100, 300, 100, 100});
    EXPECT_TRUE(Snap().IsAnchorWindow(anchor));
    EXPECT_FALSE(Snap().IsAnchorWindow(below));
    EXPECT_TRUE(Snap().IsInAnchorGroup(below));
    EXPECT_TRUE(Snap().IsInAnchorGroup(beside));
    // The anchor leads the group but does not count as a member of it.
    EXPECT_FALSE(Snap().IsInAnchorGroup(anchor));
    EXPECT_FALSE(Snap().IsInAnchorGroup(alone));
    EXPECT_FALSE(Snap().IsInAnchorGroup(unregistered));
    EXPECT_TRUE(Snap().AreLinked(anchor, beside));
    EXPECT_FALSE(Snap().AreLinked(below, below));
    EXPECT_FALSE(Snap().AreLinked(below, unregistered));
    EXPECT_FALSE(Snap().AreLinked(alone, anchor));
}

TEST_F(SnapTest, TheAnchorLinksWhenTheNextWindowRegistersAndRegistrationHappensOnce) {
    UIFrameWnd* anchor = AddAnchor({100, 100, 200, 100});
    UIFrameWnd* second = AddFrame({300, 300, 100, 100});
    // An anchor already exists, so this call must neither replace it nor register the window as an
    // ordinary participant.
    Snap().RegisterAnchor(second);
    EXPECT_FALSE(Snap().IsRegistered(second));
    // Registering the anchor again as a plain window must not take its role away.
    Snap().Register(anchor);
    EXPECT_TRUE(Snap().IsAnchorWindow(anchor));
    UIFrameWnd* below = AddDocking({100, 200, 50, 50});
    EXPECT_TRUE(Snap().IsInAnchorGroup(below));
}

TEST_F(SnapTest, ClosingALinkedWindowRemovesItFromEveryLink) {
    UIFrameWnd* anchor = AddAnchor({100, 100, 200, 100});
    UIFrameWnd* middle = AddDocking({100, 200, 200, 100});
    UIFrameWnd* lowest = AddDocking({100, 300, 200, 100});
    ASSERT_TRUE(Snap().IsInAnchorGroup(lowest));
    // The middle window is the bridge: the anchor ends at y 200 and the lowest window starts at
    // 300, so without it nothing joins them.
    g_windowMgr.RemoveWindowNow(middle);
    EXPECT_FALSE(Snap().IsRegistered(middle));
    EXPECT_FALSE(Snap().IsInAnchorGroup(lowest));
    EXPECT_FALSE(Snap().AreLinked(anchor, lowest));
    // The remaining windows relink without touching the closed one.
    Snap().UpdateLinks(anchor);
    EXPECT_FALSE(Snap().AreLinked(anchor, lowest));
}

// ---- Dragging ----

TEST_F(SnapTest, AParticipantOnePixelAwaySnapsOnAndLinksWhenReleased) {
    UIFrameWnd* left = AddDocking({100, 100, 200, 100});
    UIFrameWnd* right = AddDocking({301, 100, 100, 100});
    EXPECT_FALSE(Snap().AreLinked(left, right));
    // The drag puts the left edge at 306, which is 6 pixels from the other window's right edge at
    // 300, so the correction is -6.
    Drag(right, 5, 0);
    // Within 10 pixels of the left window: pulled onto its right edge.
    EXPECT_EQ(right->m_x, 300);
    EXPECT_EQ(right->m_y, 100);
    EXPECT_TRUE(Snap().AreLinked(left, right));
}

TEST_F(SnapTest, AnchorDragMovesItsGroupByTheLargestSnapCorrection) {
    UIFrameWnd* anchor = AddAnchor({100, 100, 200, 100});
    UIFrameWnd* below = AddDocking({100, 200, 200, 100});
    UIFrameWnd* beside = AddDocking({300, 200, 100, 100});
    UIFrameWnd* alone = AddDocking({0, 500, 80, 80});
    // A window the anchor meets 3 pixels off its left edge.
    UIFrameWnd* target = AddFrame({391, 100, 100, 300});

    // Before correction the anchor stands at x 494, 3 pixels past the target's right edge at 491.
    // The window beside it spans 694 to 794, 6 pixels short of 800. Applying 6 to the whole group
    // gives 500 and 700 and keeps its members touching. Nothing is near enough vertically, so y
    // changes by the plain 50.
    anchor->OnLBtnDown(0, 0);
    anchor->OnMouseMove(394, 50);
    // The anchor alone would snap 3 to the left onto the target; the window
    // beside needs 6 to the right to reach the screen edge: the group takes 6.
    EXPECT_EQ(anchor->m_x, 500);
    EXPECT_EQ(anchor->m_y, 150);
    EXPECT_EQ(below->m_x, 500);
    EXPECT_EQ(below->m_y, 250);
    EXPECT_EQ(beside->m_x, 700);
    EXPECT_EQ(beside->m_y, 250);
    EXPECT_EQ(alone->m_x, 0);
    EXPECT_EQ(alone->m_y, 500);
    EXPECT_EQ(target->m_x, 391);
    // Read before the button is released: the records of moved members have to follow during the
    // drag, not just at its end.
    const auto recorded = g_windowMgr.GetWindowRect(beside);
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(recorded->x, 700);
    anchor->OnLBtnUp(0, 0);
    EXPECT_TRUE(Snap().IsInAnchorGroup(beside));
}

TEST_F(SnapTest, DraggingAParticipantMovesOnlyItAndRelinksOnRelease) {
    UIFrameWnd* anchor = AddAnchor({100, 100, 200, 100});
    UIFrameWnd* below = AddDocking({100, 200, 200, 100});
    UIFrameWnd* beside = AddDocking({300, 250, 100, 100});
    ASSERT_TRUE(Snap().IsInAnchorGroup(beside));
    // Started at 1 so that the zeros below show the call wrote them. A window that is not the
    // anchor has no group to correct for.
    int32_t gx = 1;
    int32_t gy = 1;
    Snap().GetGroupCorrection(below, 0, 300, gx, gy);
    EXPECT_EQ(gx, 0);
    EXPECT_EQ(gy, 0);

    // Moving this window from y 200 to 400 also cuts off the one beside it, which reached the
    // anchor only through it.
    Drag(below, 0, 200);
    EXPECT_EQ(below->m_y, 400);
    EXPECT_EQ(anchor->m_y, 100);
    EXPECT_EQ(beside->m_y, 250);
    EXPECT_FALSE(Snap().IsInAnchorGroup(below));
    EXPECT_FALSE(Snap().IsInAnchorGroup(beside));
}

// Being linked is not enough to move together; without an anchor the lower window stays although
// the two touch.
TEST_F(SnapTest, WithoutAnAnchorEveryWindowDragsAlone) {
    UIFrameWnd* upper = AddDocking({100, 100, 200, 100});
    UIFrameWnd* lower = AddDocking({100, 200, 200, 100});
    ASSERT_TRUE(Snap().AreLinked(upper, lower));
    Drag(upper, 37, 50);
    EXPECT_EQ(upper->m_x, 137);
    EXPECT_EQ(upper->m_y, 150);
    EXPECT_EQ(lower->m_x, 100);
    EXPECT_EQ(lower->m_y, 200);
}

TEST_F(SnapTest, AGroupIsNotSnappedAgainstItself) {
    UIFrameWnd* anchor = AddAnchor({100, 100, 200, 100});
    UIFrameWnd* member = AddDocking({300, 100, 100, 100});
    AddDocking({400, 300, 100, 100});
    // The member tried 5 pixels right of where the anchor's rectangle was
    // recorded, with a loose window 5 pixels below it.
    member->m_x = 305;
    member->m_y = 195;
    int32_t dx = 0;
    int32_t dy = 0;
    // With 1 as the last argument the anchor's right edge at 300 is ignored, and only the loose
    // window pulls: its top is at 300 and the member's bottom at 295, hence 5. With 0, as in the
    // next call, the member snaps to the anchor again, from 305 back to 300.
    g_windowMgr.GetSnapOffset(member, dx, dy, 1);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 5);
    g_windowMgr.GetSnapOffset(member, dx, dy, 0);
    EXPECT_EQ(dx, -5);
    // The anchor 5 pixels off its member's recorded rectangle on both axes
    // ignores its group.
    anchor->m_x = 195;
    anchor->m_y = 195;
    g_windowMgr.GetSnapOffset(anchor, dx, dy, 0);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

// ---- Height changes ----

struct HeightCase {
    const char* name;
    std::vector<Rect> windows;   // the first is the anchor when `withAnchor`
    bool withAnchor;
    size_t changed;              // index of the window changing its height
    int32_t newHeight;
    // Holds one entry per window, in the order of `windows`; the loops below use the same index
    // for both.
    std::vector<int32_t> expectedY;
};

TEST_F(SnapTest, AHeightChangeMovesTheDockedWindows) {
    // In the first case dy is 17 - 150 = -133, so 250 becomes 117 and 350 becomes 217. In a column
    // on the screen bottom or standing on the anchor, the changed window and those above it move
    // by -dy instead: shrinking 100 to 17 moves 300 to 383 and 400 to 483, while the lowest window
    // stays.
    const HeightCase cases[] = {
        {"a column hanging from the screen top: the windows below move up",
         {{0, 0, 200, 100}, {0, 100, 200, 150}, {0, 250, 200, 100}, {0, 350, 200, 50}},
         false, 1, 17, {0, 100, 117, 217}},
        {"the same column restored: the windows below move down",
         {{0, 0, 200, 100}, {0, 100, 200, 17}, {0, 117, 200, 100}},
         false, 1, 150, {0, 100, 250}},
        {"a column on the screen bottom keeps its bottom edge",
         {{0, 300, 200, 100}, {0, 400, 200, 100}, {0, 500, 200, 100}},
         false, 1, 17, {383, 483, 500}},
        {"a column on the screen bottom grows upward when restored",
         {{0, 383, 200, 100}, {0, 483, 200, 17}, {0, 500, 200, 100}},
         false, 1, 100, {300, 400, 500}},
        {"a free column moves the windows below",
         {{0, 300, 200, 100}, {0, 400, 200, 100}, {0, 500, 200, 50}},
         false, 1, 17, {300, 400, 417}},
        {"a column standing on the anchor keeps its bottom edge",
         {{300, 400, 200, 100}, {300, 300, 200, 100}, {300, 200, 200, 100}},
         true, 1, 17, {400, 383, 283}},
        {"the anchor moves the windows below it",
         {{300, 50, 200, 100}, {300, 150, 200, 100}},
         true, 0, 17, {50, 67}},
        {"the anchor on the screen bottom keeps its bottom edge",
         {{300, 300, 200, 200}, {300, 500, 200, 100}, {300, 200, 200, 100}},
         true, 0, 117, {383, 500, 283}},
    };
    for (const HeightCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<UIFrameWnd*> windows;
        for (size_t i = 0; i < test.windows.size(); ++i) {
            const bool anchor = test.withAnchor && i == 0;
            windows.push_back(anchor ? AddAnchor(test.windows[i]) : AddDocking(test.windows[i]));
        }
        UIFrameWnd* changed = windows[test.changed];
        // Taken before the height is overwritten; negative when the window shrinks.
        // MoveLinkedWindows is told of a change already made, as a shift of the bottom edge.
        const int32_t dy = test.newHeight - changed->m_height;
        changed->m_height = test.newHeight;
        Snap().MoveLinkedWindows(changed, 0, dy, SnapObject::kBottom);
        for (size_t i = 0; i < windows.size(); ++i) {
            EXPECT_EQ(windows[i]->m_y, test.expectedY[i]) << "window " << i;
            EXPECT_EQ(windows[i]->m_x, test.windows[i].x) << "window " << i;
            const auto recorded = g_windowMgr.GetWindowRect(windows[i]);
            ASSERT_TRUE(recorded.has_value());
            EXPECT_EQ(recorded->y, test.expectedY[i]) << "window " << i;
        }
        // The moved windows are linked again where they now meet.
        for (size_t i = 1; i < windows.size(); ++i) {
            EXPECT_TRUE(Snap().AreLinked(windows[0], windows[i])) << "window " << i;
        }
        // The next case may register an anchor of its own, which would be refused if this one were
        // still registered.
        g_windowMgr.RemoveAllWindows();
        Snap().Clear();
    }
}

// The changed window touches the docked one at y 100 but was never registered, so the shift of 17
// - 100 = -83 must not spread.
TEST_F(SnapTest, HeightChangesOfUnregisteredWindowsMoveNothing) {
    UIFrameWnd* upper = AddFrame({0, 0, 200, 100});
    UIFrameWnd* lower = AddDocking({0, 100, 200, 100});
    upper->m_height = 17;
    Snap().MoveLinkedWindows(upper, 0, -83, SnapObject::kBottom);
    EXPECT_EQ(lower->m_y, 100);
}

}  // namespace
