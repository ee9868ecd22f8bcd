/*
 * Checks what the window manager does from frame to frame: placing and moving the party mini
 * windows, running each window's step and keeping the embedded browsers. Many removals happen in
 * two stages, where a call forgets or queues the object at once and the next ProcessInput takes it
 * away, so the tests look both before and after that pass. ProcessWindows runs the windows' own
 * steps and also takes in what the browsers have reported. Probe windows and recording browsers
 * note what reaches them, and the fixture resets the shared client state, mouse and manager around
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "framework/CMouse.h"
#include "platform/MemorySettingsStore.h"
#include "platform/WebBrowser.h"
#include "script/MsgStr.h"
#include "support/RecordingWebBrowser.h"
#include "support/RecordingWindows.h"
#include "support/ScopedServices.h"
#include "ui/CWebBrowser.h"
#include "ui/ScreenFixture.h"
#include "ui/UIMiniPartyWnd.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

using BrowserEvent = platform::WebBrowserEvent::Kind;

// A mini window that keeps the messages it was sent.
class ProbeMiniPartyWnd : public UIMiniPartyWnd {
public:
    // The member id and the slot are set before the window is added, because the manager finds
    // mini windows by the one and places them by the other.
    ProbeMiniPartyWnd(int32_t memberId, int32_t slot) {
        m_member.m_aid = memberId;
        m_slot = slot;
    }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        // Noted first and then passed on, so the window still behaves like a real one. The sender
        // is left out of the row.
        received.push_back({message, a1, a2, a3, a4});
        return UIMiniPartyWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
    // One row for each message, holding the message number and then its four arguments.
    std::vector<std::vector<intptr_t>> received;
};

// A window that notes its per-frame step in a shared list and may act in it.
class ProcessingWindow : public UIWindow {
public:
    // The list is held by reference and belongs to the test, so it has to outlive the last
    // OnProcess of the window.
    ProcessingWindow(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnProcess() override {
        // The name is noted before the callback runs, so a window that removes itself in the
        // callback still appears in the list.
        m_log.push_back(m_name);
        if (onProcess) onProcess();
    }
    std::function<void()> onProcess;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

PARTY_MEMBER_RECORD Member(int32_t aid, const std::string& name) {
    PARTY_MEMBER_RECORD record;
    record.m_aid = aid;
    // Kept apart from m_aid, so member 1 has 1001 here and a lookup that mixes up the two numbers
    // does not find a member by chance.
    record.m_gid = aid + 1000;
    record.m_name = name;
    return record;
}

// The window manager on an 800 x 600 screen with a settings store and
// recording browsers; every window, browser and party record goes afterwards.
class ProcessTest : public ::testing::Test {
protected:
    ProcessTest() {
        ResetClientStateForTests();
        g_mouse = CMouse();
        g_windowMgr.ResetStandIns();
    }
    ~ProcessTest() override {
        g_windowMgr.RemoveAllWindows();
        // This pass carries out removals that a test has queued but not waited for, while the
        // screen and the browser factory still exist.
        g_windowMgr.ProcessInput();
        g_windowMgr.ResetStandIns();
        g_mouse = CMouse();
        ResetClientStateForTests();
    }

    // The manager owns the window, so the reference is good only until the window is removed.
    // Adding it also places it according to its slot.
    ProbeMiniPartyWnd& AddMini(int32_t memberId, int32_t slot) {
        auto* window = new ProbeMiniPartyWnd(memberId, slot);
        g_windowMgr.AddMiniPartyWnd(window);
        return *window;
    }
    // The slots come in the order in which the windows were added, not sorted by number.
    static std::vector<int32_t> Slots() {
        std::vector<int32_t> slots;
        for (const UIMiniPartyWnd* window : g_windowMgr.GetMiniPartyWnds()) slots.push_back(window->m_slot);
        return slots;
    }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::RecordingWindows m_windows;
    platform::MemorySettingsStore m_store;
    testkit::RecordingWebBrowserFactory m_browsers;
    // Declared after the store and the browser factory because it holds their addresses, and
    // therefore destroyed before them.
    testkit::ScopedServices m_services{platform::Services{.settings = &m_store, .webBrowsers = &m_browsers}};
};

// ---- Party mini windows ----

TEST_F(ProcessTest, SlotsStandInColumnsBelowTheMenuIcons) {
    // Columns are 154 apart and rows 40. With 7 cells to a column, slot 6 is the last of the first
    // one at 180 + 6 * 40 = 420, and slot 9 is in row 2 of the second, at 20 + 154 = 174 and 180 +
    // 2 * 40 = 260.
    struct Case {
        int32_t slot;
        int32_t x;
        int32_t y;
    };
    // Without the menu icons the column starts at 180 and holds 7 cells.
    for (const Case& c : {Case{0, 20, 180}, Case{6, 20, 420}, Case{7, 174, 180}, Case{9, 174, 260}}) {
        UIMiniPartyWnd& window = AddMini(c.slot + 100, c.slot);
        EXPECT_EQ(window.m_x, c.x) << "slot " << c.slot;
        EXPECT_EQ(window.m_y, c.y) << "slot " << c.slot;
    }
    // Below menu icons ending at 247 a column holds (600 - 247) / 40 - 3 = 5 cells.
    m_windows.Open(307, 500, 50, 220, 197);
    // The windows were placed before the icons opened, so they are laid out again. With 5 cells to
    // a column slot 9 moves to row 9 - 5 = 4 of the second column, at y 407.
    g_windowMgr.LayoutMiniPartyWnds();
    const UIMiniPartyWnd* slot9 = g_windowMgr.FindMiniPartyWnd(9);
    ASSERT_NE(slot9, nullptr);
    EXPECT_EQ(slot9->m_x, 174);
    EXPECT_EQ(slot9->m_y, 247 + 4 * 40);
    // The mini windows share the id 301, and looking it up gives the first one in the list.
    EXPECT_EQ(g_windowMgr.GetWindow(301), g_windowMgr.GetMiniPartyWnds().front());
}

TEST(MiniPartyLayoutTest, ScreenTooShortForAnyRowStillPlacesTheSlots) {
    // The usual start at 180 lies below this 100-pixel screen, so no row fits. The slots then
    // stand side by side at y 30, which puts slot 3 at x 482; dividing by the row count must not
    // fail here.
    testkit::ScreenFixture screen{640, 100};
    auto* window = new UIMiniPartyWnd();
    window->m_slot = 3;
    g_windowMgr.AddMiniPartyWnd(window);
    EXPECT_EQ(window->m_x, 3 * 154 + 20);
    EXPECT_EQ(window->m_y, 30);
    // This test does not use the fixture, so it removes its window itself, before `screen` is
    // gone.
    g_windowMgr.RemoveAllWindows();
}

TEST_F(ProcessTest, FirstFreeSlotIsTheLowestUnused) {
    EXPECT_EQ(g_windowMgr.FirstFreeMiniPartySlot(), 0);
    AddMini(1, 0);
    AddMini(2, 1);
    AddMini(3, 3);
    // The gap at 2 is found although slot 3 above it is taken.
    EXPECT_EQ(g_windowMgr.FirstFreeMiniPartySlot(), 2);
    // Slots 0, 1 and 2 are now in use. The search reads the windows' current slots, so changing
    // one directly is enough to free 3.
    g_windowMgr.FindMiniPartyWnd(3)->m_slot = 2;
    EXPECT_EQ(g_windowMgr.FirstFreeMiniPartySlot(), 3);
}

TEST_F(ProcessTest, DropOnAnOccupiedSlotShiftsTheFollowingOnes) {
    CClientState& state = GetClientState();
    for (const auto& [member, slot] :
         {std::pair{20, 2}, std::pair{30, 3}, std::pair{50, 5}, std::pair{10, 0}}) {
        AddMini(member, slot);
        // Each member gets a window and a stored marker, because the move has to shift both.
        state.AddMemberMarker(member, slot);
    }
    MemberMarker marker;
    state.GetMemberMarker(10, marker);
    // Member 10 goes to slot 2, which pushes 20 from 2 to 3 and 30 from 3 to 4. Slot 4 was free,
    // so the shifting ends there and 50 keeps slot 5.
    g_windowMgr.MoveMiniPartySlot(marker, 10, 2);

    // The window of the moved member still says 0: the call updates its marker, and of the windows
    // only those that had to make room.
    EXPECT_EQ(Slots(), (std::vector<int32_t>{3, 4, 5, 0}));
    EXPECT_EQ(marker.value, 2);
    for (const auto& [member, slot] :
         {std::pair{20, 3}, std::pair{30, 4}, std::pair{50, 5}, std::pair{10, 2}}) {
        state.GetMemberMarker(member, marker);
        EXPECT_EQ(marker.value, slot) << "member " << member;
    }
}

TEST_F(ProcessTest, QueuedMemberLeavesOnTheNextInputPass) {
    AddMini(12345, 0);
    AddMini(7, 1);
    GetClientState().AddMemberMarker(12345, 0);
    // The stored marker is dropped at once, while the window stays in place until the input pass.
    g_windowMgr.QueueMiniPartyRemoval(12345);

    MemberMarker marker;
    GetClientState().GetMemberMarker(12345, marker);
    EXPECT_EQ(marker.state, 0);
    EXPECT_TRUE(g_windowMgr.HasMiniPartyWnd(12345));

    g_windowMgr.ProcessInput();
    EXPECT_FALSE(g_windowMgr.HasMiniPartyWnd(12345));
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 1u);
    // With the first mini window gone, the shared id leads to the one that is left.
    EXPECT_EQ(g_windowMgr.GetWindow(301), g_windowMgr.FindMiniPartyWndByMember(7));
}

TEST_F(ProcessTest, RebuildMakesTheWindowsOfPinnedMembersOnly) {
    CClientState& state = GetClientState();
    state.AddPartyMember(Member(1, "Ann"));
    state.AddPartyMember(Member(2, "Bo"));
    state.AddPartyMember(Member(3, "Cy"));
    // Members 1 and 3 have markers and get windows; member 2 is in the party without one and gets
    // none.
    state.AddMemberMarker(1, 0);
    state.AddMemberMarker(3, 4);
    state.AddMemberMarker(9, 2);  // no longer in the party

    g_windowMgr.RebuildMiniPartyWnds();
    // The second call must replace the windows of the first, not add to them. The input pass then
    // clears away the replaced ones, which leaves two.
    g_windowMgr.RebuildMiniPartyWnds();
    g_windowMgr.ProcessInput();

    EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 2u);
    ASSERT_NE(g_windowMgr.FindMiniPartyWndByMember(3), nullptr);
    EXPECT_EQ(g_windowMgr.FindMiniPartyWndByMember(3)->m_member.m_name, "Cy");
    EXPECT_EQ(g_windowMgr.FindMiniPartyWndByMember(3)->m_width, 174);
    MemberMarker marker;
    state.GetMemberMarker(9, marker);
    // The rebuild also drops the marker of a member who has left, so two of the three markers
    // remain.
    EXPECT_EQ(marker.state, 0);
    EXPECT_EQ(state.m_memberMarkerList.size(), 2u);

    // Removing the windows leaves the markers alone, so the same slots can be filled again from
    // them.
    g_windowMgr.RemoveAllMiniPartyWnds();
    g_windowMgr.CreateMiniPartyWnds();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 4}));
}

TEST_F(ProcessTest, HpGoesToTheMembersWindowOnly) {
    ProbeMiniPartyWnd& ann = AddMini(1, 0);
    ProbeMiniPartyWnd& bo = AddMini(2, 1);
    g_windowMgr.UpdateMiniPartyMember(2, 2, 80, 100);
    EXPECT_TRUE(ann.received.empty());
    ASSERT_EQ(bo.received.size(), 1u);
    // Message 6 carries 34, the member's number and the two values passed in, in that order.
    EXPECT_EQ(bo.received[0], (std::vector<intptr_t>{6, 34, 2, 80, 100}));
    // A number without a mini window is ignored, and no other window gets the message.
    g_windowMgr.UpdateMiniPartyMember(99, 99, 1, 1);
    EXPECT_EQ(bo.received.size(), 1u);
}

TEST_F(ProcessTest, RemovedMiniWindowsLeaveTheList) {
    AddMini(1, 0);
    g_windowMgr.RemoveAllMiniPartyWnds();
    EXPECT_TRUE(g_windowMgr.GetMiniPartyWnds().empty());
    // The mini list is empty at once, but the window itself stays in the window list until the
    // input pass.
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 1u);
    g_windowMgr.ProcessInput();
    EXPECT_TRUE(g_windowMgr.GetWindowList().empty());

    // A mini window destroyed with the other windows leaves no trace.
    AddMini(2, 0);
    // The mini list has to be cleared along with the windows, or it would keep pointers to
    // destroyed ones.
    g_windowMgr.RemoveAllWindows();
    EXPECT_TRUE(g_windowMgr.GetMiniPartyWnds().empty());
    EXPECT_EQ(g_windowMgr.GetWindow(301), nullptr);
}

TEST_F(ProcessTest, DraggedGhostFollowsTheMouseUntilDropped) {
    auto* first = new UIDragMiniPartyWnd();
    // An ordinary window beside the ghost shows that the ghost is put on top and that it alone is
    // removed later.
    m_windows.Open(5);
    g_windowMgr.BeginMiniPartyDrag(first);
    EXPECT_EQ(g_windowMgr.GetWindowList().back(), first);
    EXPECT_EQ(first->m_targetAlpha, 128u);
    EXPECT_EQ(first->m_fadeStart, platform::GetClock().TimeGetTime());
    // Having a ghost is not yet a drag; its m_isDragging flag decides that, and moves are ignored
    // until it is set.
    EXPECT_FALSE(g_windowMgr.IsMiniPartyDragging());

    g_windowMgr.MoveMiniPartyDrag(300, 200);
    EXPECT_EQ(first->m_x, 0);  // not dragging yet
    first->m_isDragging = true;
    // The grab point is where the mouse holds the ghost, and it is taken off the mouse position:
    // 300 - 10 = 290 and 200 - 4 = 196.
    first->m_grabX = 10;
    first->m_grabY = 4;
    g_windowMgr.MoveMiniPartyDrag(300, 200);
    EXPECT_EQ(first->m_x, 290);
    EXPECT_EQ(first->m_y, 196);
    EXPECT_TRUE(g_windowMgr.IsMiniPartyDragging());

    // A new ghost replaces the old one, which goes with the next input pass.
    auto* second = new UIDragMiniPartyWnd();
    second->m_isDragging = true;
    g_windowMgr.BeginMiniPartyDrag(second);
    g_windowMgr.ProcessInput();
    // The ordinary window and the second ghost are left. `first` must not be used after this pass.
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 2u);

    g_windowMgr.EndMiniPartyDrag();
    // The manager has let go of the ghost, but it can still be read because its removal waits for
    // the next input pass.
    EXPECT_TRUE(second->m_isFinished);
    EXPECT_EQ(g_windowMgr.GetMiniPartyDragWnd(), nullptr);
    EXPECT_FALSE(g_windowMgr.IsMiniPartyDragging());
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 1u);

    g_windowMgr.BeginMiniPartyDrag(new UIDragMiniPartyWnd());
    g_windowMgr.EndMiniPartyDrag();  // not dragging: stays
    EXPECT_NE(g_windowMgr.GetMiniPartyDragWnd(), nullptr);
    // Cancelling takes away a ghost that was never dragged, which ending the drag does not.
    g_windowMgr.CancelMiniPartyDrag();
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetMiniPartyDragWnd(), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 1u);
}

TEST_F(ProcessTest, ClosingThePartyListEndsTheDrag) {
    // Only the group window is opened below, so for 69 it is the id given to DeleteWindow that
    // ends the drag.
    for (int32_t closed : {UIWindowMgr::kMessengerGroupWnd, 69}) {
        m_windows.Open(UIWindowMgr::kMessengerGroupWnd);
        auto* ghost = new UIDragMiniPartyWnd();
        ghost->m_isDragging = true;
        g_windowMgr.BeginMiniPartyDrag(ghost);
        g_windowMgr.DeleteWindow(closed);
        EXPECT_TRUE(ghost->m_isFinished) << closed;
        EXPECT_EQ(g_windowMgr.GetMiniPartyDragWnd(), nullptr) << closed;
        g_windowMgr.ProcessInput();
    }
}

// ---- Per-frame processing ----

TEST_F(ProcessTest, EveryWindowProcessesOnceInListOrder) {
    std::vector<std::string> log;
    auto* back = new ProcessingWindow(log, "back");
    auto* closing = new ProcessingWindow(log, "closing");
    auto* front = new ProcessingWindow(log, "front");
    g_windowMgr.AddWindow(back);
    g_windowMgr.AddWindow(closing);
    g_windowMgr.AddWindow(front);
    // A window that closes itself and opens another meanwhile.
    closing->onProcess = [&] {
        // The list changes while it is being walked: "front" must still get its turn, and the
        // window added here must wait for the next frame.
        g_windowMgr.RemoveWindowNow(closing);
        g_windowMgr.AddWindow(new ProcessingWindow(log, "new"));
    };
    g_windowMgr.ProcessWindows();
    EXPECT_EQ(log, (std::vector<std::string>{"back", "closing", "front"}));
    log.clear();
    g_windowMgr.ProcessWindows();
    // The new window was added at the end of the list and so runs last.
    EXPECT_EQ(log, (std::vector<std::string>{"back", "front", "new"}));
}

// ---- Embedded browsers ----

TEST_F(ProcessTest, MainBrowserIsMadeOnceAndRegistered) {
    CWebBrowser* main = g_windowMgr.MakeWebBrowser(800, 600);
    ASSERT_NE(main, nullptr);
    // The second call gives back the first browser, and its size of 400 x 300 is ignored.
    EXPECT_EQ(g_windowMgr.MakeWebBrowser(400, 300), main);
    ASSERT_EQ(m_browsers.made.size(), 1u);
    EXPECT_EQ(m_browsers.made[0]->rect.width, 800);
    EXPECT_EQ(m_browsers.made[0]->rect.height, 600);
    // The recording factory numbers its browsers from 1001, so the third one made has the handle
    // 1003.
    EXPECT_EQ(g_windowMgr.FindWebBrowser(1001), main);
    EXPECT_EQ(g_windowMgr.GetMainWebBrowser(), main);

    g_windowMgr.DeleteWebBrowser(1001);
    // The factory keeps its record of the browser, so the flag can be read after the browser
    // itself is gone.
    EXPECT_TRUE(m_browsers.made[0]->destroyed);
    EXPECT_EQ(g_windowMgr.GetMainWebBrowser(), nullptr);
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 0u);
}

TEST_F(ProcessTest, MainBrowserWithoutWindowIsKeptButNotRegistered) {
    // Makes the next native browser fail to open its window.
    m_browsers.QueueCreateAnswer(false);
    CWebBrowser* main = g_windowMgr.MakeWebBrowser(800, 600);
    ASSERT_NE(main, nullptr);
    // The count covers registered browsers, and one without a window has no handle to be
    // registered under.
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 0u);
    EXPECT_FALSE(main->Navigate("https://example.org/"));
    // Without a window its handle is 0: deleting that handle ends it.
    g_windowMgr.DeleteWebBrowser(0);
    EXPECT_EQ(g_windowMgr.GetMainWebBrowser(), nullptr);
    EXPECT_TRUE(m_browsers.made[0]->destroyed);
}

TEST_F(ProcessTest, WithoutABrowserServiceNothingOpens) {
    testkit::ScopedServices none{platform::Services{}};
    platform::GetServices().webBrowsers = nullptr;
    CWebBrowser* main = g_windowMgr.MakeWebBrowser(800, 600);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetHandle(), 0u);
    EXPECT_FALSE(main->Navigate("https://example.org/"));
    // An extra browser that cannot open comes back as null, whereas the main one comes back as an
    // object that cannot navigate.
    EXPECT_EQ(g_windowMgr.MakeExtraWebBrowser(400, 300), nullptr);
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 0u);
    // Has to cope with a main browser that never had a window and is not in the registry.
    g_windowMgr.DestroyAllWebBrowsers();
}

TEST_F(ProcessTest, SixthBrowserIsRefusedWithAChatLine) {
    g_windowMgr.TakePendingChatLines();  // lines other tests left behind
    for (int i = 0; i < 5; ++i) ASSERT_NE(g_windowMgr.MakeExtraWebBrowser(400, 300), nullptr);
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 5u);
    EXPECT_EQ(g_windowMgr.MakeExtraWebBrowser(400, 300), nullptr);
    // The sixth is refused before the factory is asked, so no native browser is made and destroyed
    // for it.
    EXPECT_EQ(m_browsers.made.size(), 5u);
    const std::vector<UIWindowMgr::PendingChatLine> lines = g_windowMgr.TakePendingChatLines();
    // There is no chat window in this test, so the notice waits in the manager's queue.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, MsgStr(1578));
    EXPECT_EQ(lines[0].colour, 0x0000FFu);

    // Each removal by a queued handle waits for the next input pass.
    g_windowMgr.QueueWebBrowserDestroy(1003);
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 5u);
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 4u);
    // Handle 1003 is the third browser made, at index 2. Its place is free again, so another one
    // can be opened.
    EXPECT_TRUE(m_browsers.made[2]->destroyed);
    EXPECT_NE(g_windowMgr.MakeExtraWebBrowser(400, 300), nullptr);

    // Removing the windows ends the browsers too, including those that were never closed one by
    // one.
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 0u);
    for (const auto& browser : m_browsers.made) EXPECT_TRUE(browser->destroyed);
}

TEST_F(ProcessTest, ExtraBrowserWithoutWindowIsDropped) {
    m_browsers.QueueCreateAnswer(false);
    EXPECT_EQ(g_windowMgr.MakeExtraWebBrowser(400, 300), nullptr);
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 0u);
    // The factory was asked and made a browser, which is destroyed again because it got no window.
    ASSERT_EQ(m_browsers.made.size(), 1u);
    EXPECT_TRUE(m_browsers.made[0]->destroyed);
}

TEST_F(ProcessTest, RegistryRefusesNullAndTakenHandles) {
    CWebBrowser* extra = g_windowMgr.MakeExtraWebBrowser(400, 300);
    ASSERT_NE(extra, nullptr);
    extra->m_owner = 77;
    EXPECT_FALSE(g_windowMgr.RegisterWebBrowser(1001, nullptr));
    auto other = std::make_unique<CWebBrowser>();
    // Handle 1001 already belongs to `extra`. A refused browser stays with the caller, so `other`
    // still owns it.
    EXPECT_FALSE(g_windowMgr.RegisterWebBrowser(1001, other.get()));
    // release() gives the object up, and the registry takes it over because handle 4242 is free.
    EXPECT_TRUE(g_windowMgr.RegisterWebBrowser(4242, other.release()));
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 2u);
    EXPECT_EQ(g_windowMgr.FindWebBrowserByOwner(77), extra);
    EXPECT_EQ(g_windowMgr.FindWebBrowserByOwner(78), nullptr);
    EXPECT_EQ(g_windowMgr.FindWebBrowser(5), nullptr);
    g_windowMgr.DeleteWebBrowser(5);  // unknown: nothing happens
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 2u);
}

TEST_F(ProcessTest, TheMouseOverAShownBrowserIsTheInterfaces) {
    CWebBrowser* browser = g_windowMgr.MakeExtraWebBrowser(400, 300);
    ASSERT_NE(browser, nullptr);
    // The recorded native side, through which the test plays the browser's own pointer events.
    testkit::RecordedWebBrowser& native = *m_browsers.made[0];
    ASSERT_TRUE(browser->Navigate("https://example.org/"));
    EXPECT_EQ(g_windowMgr.ProcessInput(), UIWindowMgr::kInputNone);

    // Reports are taken by the per-frame step.
    native.Report(BrowserEvent::PointerEntered);
    // Reporting alone changes nothing; the event waits until ProcessWindows takes it in.
    EXPECT_FALSE(g_windowMgr.IsAnyWebBrowserActive());
    g_windowMgr.ProcessWindows();
    EXPECT_TRUE(g_windowMgr.IsAnyWebBrowserActive());
    EXPECT_EQ(CWebBrowser::GetCurrent(), browser);
    // While the pointer is over a shown browser, the input pass gives the mouse to the interface
    // and not to the game.
    EXPECT_EQ(g_windowMgr.ProcessInput(), UIWindowMgr::kInputOverUi);

    native.Report(BrowserEvent::PointerLeft);
    g_windowMgr.ProcessWindows();
    EXPECT_FALSE(g_windowMgr.IsAnyWebBrowserActive());
    EXPECT_EQ(g_windowMgr.ProcessInput(), UIWindowMgr::kInputNone);

    // A hidden browser leaves the mouse to the game.
    browser->SetVisible(false);
    // The same event as before, so the different outcome comes from the browser being hidden.
    native.Report(BrowserEvent::PointerEntered);
    g_windowMgr.ProcessWindows();
    EXPECT_FALSE(g_windowMgr.IsAnyWebBrowserActive());

    // The current browser is forgotten with it.
    g_windowMgr.DeleteWebBrowser(native.handle);
    // GetCurrent is static and outlives the browser, so it has to be cleared or it would point at
    // a deleted object.
    EXPECT_EQ(CWebBrowser::GetCurrent(), nullptr);
}

}  // namespace
