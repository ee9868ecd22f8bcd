/*
 * Checks how the window manager routes mouse input, clicks, drops, focus and redraw requests, by
 * comparing what recording windows wrote to one shared log. A test opens windows by id, usually
 * with a position and size, plays frames or calls the manager directly, then reads the log back by
 * window id or child name. Coordinates in the log are relative to the window that got the event,
 * so expected values are the cursor position minus the window's origin. The mouse, the manager and
 * the main event pump are globals, which the fixture sets up and clears around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "framework/CMouse.h"
#include "platform/QueuedEventPump.h"
#include "platform/WindowMessages.h"
#include "support/ManualClock.h"
#include "support/RecordingWindows.h"
#include "support/ScopedServices.h"
#include "ui/DragRecord.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

using testkit::RecordingWindow;

// Drives the manager's input pass the way a frame does: window messages go
// through the event pump and the window procedure into the mouse, the mouse
// makes the frame's state, and the manager routes it.
class UIWindowMgrInputTest : public ::testing::Test {
protected:
    testkit::RecordingWindows m_windows;
    platform::QueuedEventPump m_pump;

    // The pump has to be installed before the first Frame, which posts to it and then pumps. The
    // log is emptied last, so a test starts with no entries from this setup.
    UIWindowMgrInputTest() {
        g_mouse = CMouse();
        SetMainEventPump(&m_pump);
        // Start every test from a known last position.
        Frame({Move(-50, -50)});
        m_windows.log.events.clear();
    }
    // This body runs before the members are destroyed. Windows are therefore removed while
    // m_windows and its log still exist, and the global pump pointer is cleared before m_pump goes
    // away.
    ~UIWindowMgrInputTest() override {
        g_windowMgr.RemoveAllWindows();
        SetMainEventPump(nullptr);
        g_mouse = CMouse();
    }

    static platform::WindowMessage Move(int x, int y) {
        return {platform::WM_MOUSEMOVE, 0, platform::MakeLParam(x, y)};
    }
    // Carries no coordinates. A button event is reported at the place of the last Move: a press
    // after Move(60, 30) reaches a window at 50,20 as 10,10.
    static platform::WindowMessage Message(uint32_t message) { return {message, 0, 0}; }
    // The delta travels in the high word of wParam. The cast keeps the bit pattern of a negative
    // delta, so the low 16 bits of -120 are 0xFF88.
    static platform::WindowMessage Wheel(int delta) {
        return {platform::WM_MOUSEWHEEL, platform::MakeWParam(0, static_cast<uint32_t>(delta)), 0};
    }

    // One frame with these messages; answers the input pass's result.
    int32_t Frame(const std::vector<platform::WindowMessage>& messages) {
        // All messages are queued before pumping, so everything passed to one call lands in the
        // same input pass. Events that must be seen apart, such as a press and its release, need
        // separate calls.
        for (const platform::WindowMessage& message : messages) m_pump.PostMessage(message);
        PumpWindowMessages();
        // Must come between pumping and ProcessInput: it turns the messages just received into the
        // state that the manager reads.
        g_mouse.Update();
        return g_windowMgr.ProcessInput();
    }
    // Press and release take one frame each. Only the release frame's result is returned; the
    // press frame's is dropped.
    int32_t Click(int x, int y) {
        Frame({Move(x, y), Message(platform::WM_LBUTTONDOWN)});
        return Frame({Message(platform::WM_LBUTTONUP)});
    }

    // Log entries read "<window> <event>", and the part after the prefix is returned, in log
    // order. The space added to the prefix keeps "30" from also matching entries of window 300.
    std::vector<std::string> Events(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& event : m_windows.log.events) {
            if (event.rfind(prefix + " ", 0) == 0) found.push_back(event.substr(prefix.size() + 1));
        }
        return found;
    }
    // The button, hover-group and wheel events, without moves and cursor requests.
    std::vector<std::string> Buttons(const std::string& prefix) const {
        // Filtering by the start of the name drops both OnMouseMove and OnMouseHover, while
        // OnWheel, OnDrop and the focus events stay.
        std::vector<std::string> found = Events(prefix);
        std::erase_if(found, [](const std::string& event) {
            return event.rfind("OnMouse", 0) == 0 || event.rfind("OnSetCursor", 0) == 0;
        });
        return found;
    }
};

TEST_F(UIWindowMgrInputTest, AClickGoesToTheTopmostWindowUnderTheCursor) {
    RecordingWindow& back = m_windows.Open(300, 10, 10, 100, 50);
    RecordingWindow& front = m_windows.Open(301, 50, 20, 100, 50);
    back.frameWnd = true;
    // The point 60,30 lies in both windows. The front one, opened later, gets the click at 60-50,
    // 30-20 = 10,10.
    EXPECT_EQ(Frame({Move(60, 30), Message(platform::WM_LBUTTONDOWN)}), UIWindowMgr::kInputOverUi);
    EXPECT_EQ(Frame({Message(platform::WM_LBUTTONUP)}), UIWindowMgr::kInputOverUi);
    EXPECT_EQ(Buttons("301"),
              (std::vector<std::string>{"OnHoverGroupEnter", "OnLBtnDown 10,10", "OnLBtnUp 10,10"}));
    EXPECT_TRUE(Buttons("300").empty());
    EXPECT_EQ(g_windowMgr.GetActiveRoot(), &front);

    // A frame window's root comes to the top when clicked.
    Click(15, 15);
    EXPECT_EQ(g_windowMgr.GetWindowList().back(), &back);
    EXPECT_EQ(Buttons("300"),
              (std::vector<std::string>{"OnHoverGroupEnter", "OnLBtnDown 5,5", "OnLBtnUp 5,5"}));
}

TEST_F(UIWindowMgrInputTest, NothingUnderTheCursorGivesZeroAndNoButtonEvent) {
    // Covers x from 10 to 109 and y from 10 to 59, so x = 110 is the first column outside.
    m_windows.Open(300, 10, 10, 100, 50);
    EXPECT_EQ(Click(300, 300), UIWindowMgr::kInputNone);
    EXPECT_TRUE(Buttons("300").empty());
    EXPECT_EQ(g_windowMgr.GetActiveRoot(), nullptr);
    // The right and bottom edges are outside.
    EXPECT_EQ(Click(110, 20), UIWindowMgr::kInputNone);
}

TEST_F(UIWindowMgrInputTest, AMouseTransparentWindowGivesTwo) {
    RecordingWindow& zoom = m_windows.Open(14, 0, 0, 100, 100);
    zoom.mouseTransparent = true;
    EXPECT_EQ(Frame({Move(5, 5)}), UIWindowMgr::kInputTransparent);
}

TEST_F(UIWindowMgrInputTest, TheCaptureWindowTakesEveryMouseEventWhereverTheCursorIs) {
    RecordingWindow& owner = m_windows.Open(300, 10, 10, 100, 50);
    // A child's position is relative to its parent, which puts the handle at 15,15 on screen. The
    // cursor at 210,210 is therefore 195,195 to it, far outside its 20 by 10 area.
    RecordingWindow& handle = m_windows.AddChild(owner, "handle", 5, 5, 20, 10);
    m_windows.Open(301, 200, 200, 50, 50);
    Frame({Move(20, 20), Message(platform::WM_LBUTTONDOWN)});
    // Capture starts only after the press frame, and the log is cleared next, so the list below
    // holds nothing but captured events.
    g_windowMgr.SetCapture(&handle);
    m_windows.log.events.clear();

    // Dragged over the other window, with the right button and the wheel.
    EXPECT_EQ(Frame({Move(210, 210), Message(platform::WM_RBUTTONDOWN), Wheel(120)}),
              UIWindowMgr::kInputOverUi);
    // No Move is sent in this frame, so the handle gets OnMouseHover instead of OnMouseMove, still
    // at the last position.
    EXPECT_EQ(Frame({Message(platform::WM_LBUTTONUP)}), UIWindowMgr::kInputOverUi);
    EXPECT_EQ(Events("handle"),
              (std::vector<std::string>{"OnSetCursor 195,195", "OnMouseMove 195,195", "OnWheel 120",
                                        "OnSetCursor 195,195", "OnMouseHover 195,195", "OnLBtnUp 195,195"}));
    EXPECT_TRUE(Events("301").empty());

    g_windowMgr.ReleaseCapture();
    Frame({Move(220, 220)});
    EXPECT_FALSE(Events("301").empty());
}

TEST_F(UIWindowMgrInputTest, ADoubleClickGivesOnlyTheDoubleClickExceptToTheCaptureWindow) {
    m_windows.Open(300, 0, 0, 100, 100);
    Click(10, 10);
    // Second press at the same spot. For an ordinary window OnLBtnDblClk replaces OnLBtnDown; the
    // capture window below gets both, the plain press first.
    Frame({Message(platform::WM_LBUTTONDOWN)});
    EXPECT_EQ(Buttons("300"), (std::vector<std::string>{"OnHoverGroupEnter", "OnLBtnDown 10,10",
                                                        "OnLBtnUp 10,10", "OnLBtnDblClk 10,10"}));
    // Releases the button so that the Click on the next window begins with a fresh press.
    Frame({Message(platform::WM_LBUTTONUP)});

    RecordingWindow& capture = m_windows.Open(301, 200, 0, 100, 100);
    g_windowMgr.SetCapture(&capture);
    Click(210, 10);
    // Drops the first click's entries, leaving only what the second press causes.
    m_windows.log.events.clear();
    Frame({Message(platform::WM_LBUTTONDOWN)});
    EXPECT_EQ(Buttons("301"), (std::vector<std::string>{"OnLBtnDown 10,10", "OnLBtnDblClk 10,10"}));
}

TEST_F(UIWindowMgrInputTest, MovingFromOneWindowToAnotherTellsTheFirstItWasLeft) {
    m_windows.Open(300, 0, 0, 50, 50);
    RecordingWindow& second = m_windows.Open(301, 100, 0, 50, 50);
    Frame({Move(10, 10)});
    EXPECT_EQ(g_windowMgr.GetHoverWindow(), g_windowMgr.GetWindow(300));
    Frame({Move(110, 10)});
    EXPECT_EQ(g_windowMgr.GetHoverWindow(), &second);
    // After OnHoverGroupLeave the first window still gets one move and one cursor request at
    // 110,10, which is outside its 50 by 50 area. A handler must cope with coordinates beyond its
    // own window.
    EXPECT_EQ(Events("300"),
              (std::vector<std::string>{"OnHoverGroupEnter", "OnSetCursor 10,10", "OnMouseMove 10,10",
                                        "OnHoverGroupLeave", "OnMouseMove 110,10", "OnSetCursor 110,10"}));
    EXPECT_EQ(Buttons("301"), (std::vector<std::string>{"OnHoverGroupEnter"}));

    // Staying on the window neither enters nor leaves a group again.
    Frame({Move(111, 10)});
    // A frame without messages still runs a pass. The cursor has not moved since 111,10, so window
    // 301 gets a hover event at 111-100, 10 = 11,10.
    Frame({});
    EXPECT_EQ(Buttons("301"), (std::vector<std::string>{"OnHoverGroupEnter"}));
    EXPECT_EQ(Events("301").back(), "OnMouseHover 11,10");

    // Over nothing the hover window stays, and the group is left.
    Frame({Move(400, 400)});
    EXPECT_EQ(g_windowMgr.GetHoverWindow(), &second);
    EXPECT_EQ(Buttons("301"), (std::vector<std::string>{"OnHoverGroupEnter", "OnHoverGroupLeave"}));
}

TEST_F(UIWindowMgrInputTest, AClickOutsideAnOpenComboListClosesIt) {
    RecordingWindow& list = m_windows.Open(26, 0, 0, 50, 50);
    m_windows.AddChild(list, "line", 0, 10, 50, 10);
    // Hits the child line, which spans y from 10 to 19, and so counts as inside the list. The list
    // must survive this click.
    Click(5, 15);
    EXPECT_NE(g_windowMgr.GetWindow(26), nullptr);
    Click(300, 300);
    EXPECT_EQ(g_windowMgr.GetWindow(26), nullptr);
}

TEST_F(UIWindowMgrInputTest, WhileAModalWindowRunsOnlyItGetsClicks) {
    m_windows.Open(300, 0, 0, 50, 50);
    RecordingWindow& box = m_windows.Open(301, 100, 0, 50, 50);
    RecordingWindow& button = m_windows.AddChild(box, "button", 10, 10, 20, 10);
    std::vector<int32_t> results;
    // DoModal does not return until the modal loop ends, so the clicks are handed over as steps to
    // be played while it runs. Each step pushes its own pass result.
    testkit::RunInMode(MODE_GAME, [&box] { g_windowMgr.DoModal(&box); },
                       {[&] { results.push_back(Click(10, 10)); }, [&] { results.push_back(Click(115, 15)); },
                        [&] { results.push_back(Click(400, 400)); }});
    // The window under the cursor still joins the hover group, but gets no click.
    EXPECT_EQ(Buttons("300"), (std::vector<std::string>{"OnHoverGroupEnter", "OnHoverGroupLeave"}));
    // The button sits at 100+10, 0+10 on screen, so the click at 115,15 reaches it as 5,5.
    EXPECT_EQ(Buttons("button"), (std::vector<std::string>{"OnHoverGroupEnter", "OnLBtnDown 5,5",
                                                           "OnLBtnUp 5,5", "OnHoverGroupLeave"}));
    // Even the click at 400,400, over no window, gives 1 during the modal loop, whereas a click
    // over nothing otherwise gives kInputNone.
    EXPECT_EQ(results, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(button.GetRootWindow(), &box);
}

TEST_F(UIWindowMgrInputTest, AWindowClosingItselfInItsHandlerIsDestroyedInTheNextPass) {
    RecordingWindow& window = m_windows.Open(300, 0, 0, 50, 50);
    // Deletes the window while its own handler is still running. Freeing it at once would destroy
    // the object under the call, so it only disappears from lookup here and is destroyed by a
    // later pass.
    window.onLBtnUp = [] { g_windowMgr.DeleteWindow(300); };
    Click(10, 10);
    EXPECT_EQ(g_windowMgr.GetWindow(300), nullptr);
    const auto destroyed =
        std::count(m_windows.log.events.begin(), m_windows.log.events.end(), "300 destroyed");
    EXPECT_EQ(destroyed, 0);
    Frame({});
    EXPECT_EQ(std::count(m_windows.log.events.begin(), m_windows.log.events.end(), "300 destroyed"), 1);
    // The window was under the cursor when it closed, so the manager must also drop its hover
    // pointer or keep one to a destroyed object.
    EXPECT_EQ(g_windowMgr.GetHoverWindow(), nullptr);
}

TEST_F(UIWindowMgrInputTest, RemoveAllWindowsFromAModalLoopInsideAHandlerFreesNothingUnderfoot) {
    RecordingWindow& window = m_windows.Open(300, 0, 0, 50, 50);
    RecordingWindow& box = m_windows.Open(301, 100, 100, 50, 50);
    int32_t answer = 0;
    // The nesting is Click, this handler, DoModal, and then the removal of all windows from inside
    // that loop. Control comes back here with both windows already removed from the manager, so
    // the writes below are valid only while destruction is held back.
    window.onLBtnUp = [&] {
        answer = g_windowMgr.DoModal(&box);
        // The handler's own window is still there to be used.
        window.m_x += 1;
        box.m_x += 1;
    };
    // A server message arrives in the modal loop's frames and ends the map.
    testkit::RunInMode(
        MODE_GAME, [this] { Click(10, 10); },
        {[this] { Frame({}); }, [] { g_windowMgr.RemoveAllWindows(); }, [this] { Frame({}); }});
    EXPECT_EQ(answer, UIWindowMgr::kAnswerNo);
    EXPECT_TRUE(g_windowMgr.GetWindowList().empty());
    // Exactly one entry for each window shows that the delayed destruction did happen and did not
    // happen twice.
    EXPECT_EQ(std::count(m_windows.log.events.begin(), m_windows.log.events.end(), "300 destroyed"), 1);
    EXPECT_EQ(std::count(m_windows.log.events.begin(), m_windows.log.events.end(), "301 destroyed"), 1);
}

TEST_F(UIWindowMgrInputTest, DropOnWindowHandsTheDropToTheWindowUnderThePoint) {
    RecordingWindow& window = m_windows.Open(300, 10, 10, 100, 50);
    DragRecord drag;
    // A miss returns false and leaves dropTarget null. The hit below sets it and is logged at
    // 15-10, 25-10 = 5,15.
    EXPECT_FALSE(g_windowMgr.DropOnWindow(500, 500, drag));
    EXPECT_EQ(drag.dropTarget, nullptr);
    EXPECT_TRUE(g_windowMgr.DropOnWindow(15, 25, drag));
    EXPECT_EQ(drag.dropTarget, &window);
    EXPECT_EQ(Buttons("300").back(), "OnDrop 5,15");
}

TEST_F(UIWindowMgrInputTest, FocusFirstEditTakesTheFirstFocusableChildInsideItsWindow) {
    RecordingWindow& form = m_windows.Open(300, 0, 0, 100, 100);
    // Comes first and is focusable, but at x = 0 it touches the form's left edge and is passed
    // over. The edit differs in x alone, at 10, and takes the focus.
    RecordingWindow& atEdge = m_windows.AddChild(form, "edge", 0, 10, 20, 10);
    RecordingWindow& edit = m_windows.AddChild(form, "edit", 10, 10, 20, 10);
    atEdge.focusable = true;
    edit.focusable = true;
    g_windowMgr.FocusFirstEdit();
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &edit);
}

TEST_F(UIWindowMgrInputTest, FocusMovesAmongTheSiblingsOfTheFocus) {
    RecordingWindow& form = m_windows.Open(300, 0, 0, 100, 100);
    RecordingWindow& first = m_windows.AddChild(form, "first", 10, 10, 20, 10);
    // Not focusable, so FocusNext has to step over it to get from the first child to the second.
    m_windows.AddChild(form, "label", 10, 30, 20, 10);
    RecordingWindow& second = m_windows.AddChild(form, "second", 10, 50, 20, 10);
    first.focusable = true;
    second.focusable = true;

    g_windowMgr.SetFocusEdit(&first);
    EXPECT_FALSE(g_windowMgr.HasNoNextFocusable(&first));
    EXPECT_TRUE(g_windowMgr.HasNoPrevFocusable(&first));
    g_windowMgr.FocusNext();
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &second);
    g_windowMgr.FocusPrev();
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &first);
    g_windowMgr.FocusLastInParent();
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &second);
    g_windowMgr.FocusFirstInParent();
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &first);
    EXPECT_TRUE(g_windowMgr.IsFocusInOtherWindow());
    // Past the last candidate the focus is given up.
    g_windowMgr.FocusPrev();
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
    // Each arrival and departure is logged once: set directly, lost to FocusNext, regained by
    // FocusPrev, lost to FocusLastInParent, regained by FocusFirstInParent, and lost when the last
    // FocusPrev finds no candidate.
    EXPECT_EQ(Events("first"), (std::vector<std::string>{"OnSetFocus", "OnKillFocus", "OnSetFocus",
                                                         "OnKillFocus", "OnSetFocus", "OnKillFocus"}));
}

// The focused edit and its window repaint when what the edit shows moves on
// (here the caret's blink phase), not on every pass.
TEST_F(UIWindowMgrInputTest, TheFocusedEditAndItsRootRedrawWhenTheCaretMovesOn) {
    testkit::ManualClock clock;
    // Replaces the clock with one that moves only when told to, so the caret phase changes just
    // where the test says. It points to the local clock, which is declared first and so outlives
    // it.
    testkit::ScopedServices services{platform::Services{.clock = &clock}};
    RecordingWindow& form = m_windows.Open(300, 0, 0, 100, 100);
    RecordingWindow& edit = m_windows.AddChild(form, "edit", 10, 10, 20, 10);
    edit.focusable = true;
    g_windowMgr.SetFocusEdit(&edit);
    m_windows.log.invalidated.clear();
    Frame({});
    // The child has no window id and shows up as kNoWindowId, followed by its root, 300. The next
    // pass, with no time gone by, must add nothing.
    EXPECT_EQ(m_windows.log.invalidated, (std::vector<int32_t>{kNoWindowId, 300}));
    m_windows.log.invalidated.clear();
    Frame({});
    EXPECT_TRUE(m_windows.log.invalidated.empty());

    // The guild position window is not redrawn for its edit.
    form.m_id = 62;
    clock.AdvanceMilliseconds(500);
    m_windows.log.invalidated.clear();
    Frame({});
    EXPECT_EQ(m_windows.log.invalidated, (std::vector<int32_t>{kNoWindowId}));
}

// The equipment windows (10) repaint themselves when what they show changes.
TEST_F(UIWindowMgrInputTest, AnimatedWindowsRedrawOnEveryPassWhileOpen) {
    m_windows.Open(300);
    m_windows.Open(10);
    m_windows.Open(277);
    m_windows.log.invalidated.clear();
    Frame({});
    Frame({});
    // One entry per pass, from window 277 alone. Windows 300 and 10 are open as well and must stay
    // quiet.
    EXPECT_EQ(m_windows.log.invalidated, (std::vector<int32_t>{277, 277}));
}

}  // namespace
