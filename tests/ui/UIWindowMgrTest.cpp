/*
 * Drives the global window manager through closing, raising, activation order, per-id flags, modal
 * loops and bulk removal, and compares the outcome with its lookups and with a log that the test
 * windows write to. Closing has two halves: the close call takes the window out of id lookup at
 * once, and a later ProcessInput pass runs its destructor and drops it from the window list. Code
 * running inside a pass or a modal loop can therefore still touch a window that was just closed.
 * The manager, the client state, the replay manager and the mode host outlive each test, so the
 * fixture's destructor resets much of that state, and tests that change layout fields or client
 * flags often put them back themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/PosixFileSystem.h"
#include "support/FakeServerConnection.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RecordingWindows.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/CSnapMgr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UISubChatHisWnd.h"

namespace {

using testkit::RecordingWindow;

class UIWindowMgrTest : public ::testing::Test {
protected:
    // Holds the event log the windows write to. As a member it is destroyed after the fixture's
    // destructor body, so windows freed by RemoveAllWindows there can still log their destruction.
    testkit::RecordingWindows m_windows;

    // Clean-up sits in the destructor so that it also runs after a test that stopped at a failed
    // ASSERT. Windows go first; clearing the rectangles afterwards also drops any that were stored
    // for windows still open.
    ~UIWindowMgrTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ClearSavedWindowRects();
        // Drains the activation order one id at a time until -1 reports it empty. The loop ends
        // because RemoveActiveWindowId takes out the id just read.
        while (g_windowMgr.GetLastActiveWindowId() != -1)
            g_windowMgr.RemoveActiveWindowId(g_windowMgr.GetLastActiveWindowId());
        // Some tests enter play-back with speed mode 6. Left on, it would change flag 3 and the
        // chat window's show behaviour for whichever test runs next.
        CReplayMgr::GetInstance().SetSpeedMode(1);
        g_modeHost.Reset();
        g_modeHost.SetModeFactory({});
        CMorConnection::DestroyInstance();
    }

    // The returned reference is good until the manager destroys the window, which is either the
    // next input pass after a close or a RemoveAllWindows call outside any pass. After that, ask
    // Destroyed() rather than the window.
    RecordingWindow& Open(int32_t id, int32_t x = 0, int32_t y = 0, int32_t w = 10, int32_t h = 10) {
        return m_windows.Open(id, x, y, w, h);
    }

    // Ids from back to front, so the last one is the topmost window. GetWindowIds writes into a
    // caller's buffer, which is why the vector is first sized from the list. A window that is
    // closed but not yet destroyed is still counted.
    static std::vector<int32_t> Order() {
        std::vector<int32_t> ids(g_windowMgr.GetWindowList().size());
        g_windowMgr.GetWindowIds(ids.data());
        return ids;
    }

    // Looks for the exact line a window logs from its destructor; a window's name is its id as
    // text, a child's is the name given to AddChild. Reading the log avoids touching an object
    // that may already be freed.
    bool Destroyed(const std::string& name) const {
        const std::vector<std::string>& events = m_windows.log.events;
        return std::find(events.begin(), events.end(), name + " destroyed") != events.end();
    }
};

TEST_F(UIWindowMgrTest, DeleteWindowUnregistersAtOnceAndDestroysInTheNextInputPass) {
    Open(300, 5, 6, 70, 80);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(300));
    EXPECT_EQ(g_windowMgr.GetWindow(300), nullptr);
    EXPECT_FALSE(Destroyed("300"));
    // Lookup by id already fails, yet the list still has the entry until the pass below.
    EXPECT_EQ(Order(), (std::vector<int32_t>{300}));
    const auto saved = g_windowMgr.GetSavedWindowRect(300);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->x, 5);
    EXPECT_EQ(saved->y, 6);
    EXPECT_EQ(saved->width, 70);
    EXPECT_EQ(saved->height, 80);

    g_windowMgr.ProcessInput();
    // Comparing the whole log shows that the save happened once, before the destructor, and that
    // nothing was saved again during the pass.
    EXPECT_EQ(m_windows.log.events, (std::vector<std::string>{"300 SaveInfo", "300 destroyed"}));
    EXPECT_TRUE(Order().empty());
    // Nothing left to close.
    EXPECT_FALSE(g_windowMgr.DeleteWindow(300));
}

// The queue is given the same pointer twice. If both entries were acted on, the second would
// delete an object the first had already freed.
TEST_F(UIWindowMgrTest, AWindowQueuedTwiceIsDestroyedOnce) {
    RecordingWindow& window = Open(300);
    g_windowMgr.PostRemoveWindow(&window);
    g_windowMgr.PostRemoveWindow(&window);
    g_windowMgr.ProcessInput();
    EXPECT_EQ(std::count(m_windows.log.events.begin(), m_windows.log.events.end(), "300 destroyed"), 1);
}

// One close call with the windows open before it and what is expected afterwards. Ids in closed
// need not have been opened: the alias row opens 53, closes 207 and then checks that neither id
// has a window.
struct DeleteCase {
    const char* name;
    std::vector<int32_t> open;
    int32_t id;
    // The answer does not tell whether a window was closed. Id 85 closes its window and answers
    // false, while 187 answers true with nothing open.
    bool result;
    std::vector<int32_t> closed;  // ids without a window afterwards
    std::vector<int32_t> stayOpen;
};

// Each row checks the answer and the side effects separately. In the "guild group" row, closing 59
// with 60, 63, 26 and 67 open answers true, closes 60, 63 and 26, and leaves 67. With just 26 open
// the same call answers false but still closes 26.
TEST_F(UIWindowMgrTest, DeleteWindowClosesCompanionsAndAnswersByTheIdsRules) {
    const DeleteCase cases[] = {
        {"plain", {300}, 300, true, {300}, {}},
        {"plain without a window", {}, 300, false, {}, {}},
        {"chat closes the combo list", {1, 26}, 1, true, {1, 26}, {}},
        {"item collection and comparison", {12, 234, 300}, 12, true, {12, 234}, {300}},
        {"comparison and item collection", {12, 234}, 234, true, {12, 234}, {}},
        {"shop maker and its mirror", {41, 42}, 41, true, {41, 42}, {}},
        {"buying store maker and its mirror", {174, 175}, 174, true, {174, 175}, {}},
        {"skill list and description", {37, 46}, 37, true, {37, 46}, {}},
        {"messenger closes 53 and 68", {34, 53, 68}, 34, true, {34, 53, 68}, {}},
        {"guild group", {60, 63, 26, 67}, 59, true, {60, 63, 26}, {67}},
        {"guild group without windows", {26}, 59, false, {26}, {}},
        {"messenger group", {34, 53}, 69, true, {34, 53}, {}},
        {"alias of 53", {53}, 207, true, {53, 207}, {}},
        {"alias without a window", {}, 207, true, {}, {}},
        {"replay control without a window", {}, 187, true, {}, {}},
        {"listed window without a window", {}, 156, true, {}, {}},
        {"listed window", {157}, 157, true, {157}, {}},
        {"key stroke window", {85}, 85, false, {85}, {}},
        {"make-target list", {79}, 79, false, {79}, {}},
        {"make-target result", {81}, 81, false, {81}, {}},
        {"weapon refine", {111}, 111, false, {111}, {}},
        {"barter pair", {341, 342}, 341, true, {341, 342}, {}},
        {"expanded barter pair", {341, 342}, 342, true, {341, 342}, {}},
        {"graphic settings closes the combo list", {305, 26}, 305, true, {305, 26}, {}},
        {"keep 251", {251}, 251, true, {}, {251}},
    };
    for (const DeleteCase& c : cases) {
        for (int32_t id : c.open) Open(id);
        // Id 251 goes through a separate call that answers true although the window stays open, so
        // the row expects it in stayOpen.
        const bool result =
            c.id == 251 ? g_windowMgr.DeleteWindowKeep251(c.id) : g_windowMgr.DeleteWindow(c.id);
        EXPECT_EQ(result, c.result) << c.name;
        for (int32_t id : c.closed) EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr) << c.name << " " << id;
        for (int32_t id : c.stayOpen) EXPECT_NE(g_windowMgr.GetWindow(id), nullptr) << c.name << " " << id;
        // Windows a row leaves open, such as 67, 251 or 300, would otherwise still be there when
        // the next row opens its own.
        g_windowMgr.RemoveAllWindows();
    }
}

// The key stroke window closes but answers false, so its id stays in the
// activation order (Escape then finds no window to close under it).
TEST_F(UIWindowMgrTest, ClosingTheKeyStrokeWindowKeepsItsIdInTheActivationOrder) {
    Open(8);
    g_windowMgr.PushActiveWindowId(8);
    Open(85);
    g_windowMgr.PushActiveWindowId(85);
    EXPECT_FALSE(g_windowMgr.DeleteWindow(85));
    EXPECT_EQ(g_windowMgr.GetWindow(85), nullptr);
    // 85 still lies above 8, so the last active id now names a window that GetWindow no longer
    // finds. A caller has to expect a null lookup for this id.
    EXPECT_EQ(g_windowMgr.GetLastActiveWindowId(), 85);
}

// The options are spread over the saved layout, the client state's flags and the manager's own
// members. Holding a pointer to each lets one loop check them all; a new window with a show option
// needs a row here.
TEST_F(UIWindowMgrTest, ClosingClearsTheWindowsShowOption) {
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    CClientState::GameWindowFlags& flags = GetClientState().m_gameWindowFlags;
    struct ShowCase {
        int32_t id;
        int32_t* option;
    };
    const ShowCase cases[] = {
        {1, &layout.chatWndShow},
        {8, &layout.itemWnd.show},
        {10, &layout.equipWnd.show},
        {11, &layout.statusWnd.show},
        {34, &layout.messengerGroupWnd.show},
        {37, &layout.skillListWnd.show},
        {40, &layout.merchantItemWnd.show},
        {46, &g_windowMgr.m_skillDescribeShown},
        {276, &g_windowMgr.m_roundBoxTooltipShown},
        {321, &layout.questWnd.show},
        {114, &layout.skillListInstances[0].show},
        {126, &layout.skillListInstances[1].show},
        {137, &flags.memorialOpen},
        {164, &flags.partyBookingOpen},
        {285, &g_windowMgr.m_macroDetectorState},
        {286, &g_windowMgr.m_macroReportFlag},
    };
    // Setting the option to 1 before the close makes the 0 afterwards meaningful, since it could
    // already have been 0 from an earlier test.
    for (const ShowCase& c : cases) {
        *c.option = 1;
        Open(c.id);
        EXPECT_TRUE(g_windowMgr.DeleteWindow(c.id)) << c.id;
        EXPECT_EQ(*c.option, 0) << c.id;
    }
    // The first row left the chat option at 0. The layout outlives this test and the fixture does
    // not reset it, so the option is switched on again for later tests.
    layout.chatWndShow = 1;
}

// Closing can report to the current mode, to the server, or to neither. Eight close calls are made
// here, but six mode messages and three packets are expected. The final 291 comes from closing 24,
// which has no window.
TEST_F(UIWindowMgrTest, ClosingSomeWindowsTellsTheCurrentModeAndTheServer) {
    // Has to exist before the windows are closed, because the packets are sent from within
    // DeleteWindow.
    testkit::FakeServerConnection server;
    std::vector<int> gameMessages = testkit::RunInMode(MODE_GAME, [this] {
        for (int32_t id : {23, 90, 256, 264, 269, 318, 335}) {
            Open(id);
            EXPECT_TRUE(g_windowMgr.DeleteWindow(id)) << id;
        }
        // Without a window of the id the mode hears of it all the same.
        EXPECT_FALSE(g_windowMgr.DeleteWindow(24));
    });
    EXPECT_EQ(gameMessages, (std::vector<int>{291, 146, -1, 292, 309, 291}));
    const std::vector<std::vector<uint8_t>> packets = {{0x03, 0x0A}, {0x1D, 0x0A}, {0x4A, 0x08}};
    EXPECT_EQ(server.SentPackets(), packets);

    // Window 256 tells only the game mode.
    std::vector<int> loginMessages = testkit::RunInMode(MODE_LOGIN, [this] {
        Open(256);
        g_windowMgr.DeleteWindow(256);
    });
    EXPECT_TRUE(loginMessages.empty());
}

// One close reaches two other windows: 262 closes along with 263, and 307 receives message 6 with
// the values 271 and 461. The size is asserted first because the lines after it index the first
// message.
TEST_F(UIWindowMgrTest, ClosingTheInboxClosesTheContentsAndTellsTheMailWindow) {
    Open(263);
    Open(262);
    Open(307);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(263));
    EXPECT_EQ(g_windowMgr.GetWindow(262), nullptr);
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, 307);
    EXPECT_EQ(m_windows.log.messages[0].message, 6);
    EXPECT_EQ(m_windows.log.messages[0].values, (std::array<intptr_t, 4>{271, 461, 0, 0}));
}

// While a modal window is up, closing another window is refused: the answer is false and 300 stays
// registered. Its rectangle is stored all the same.
TEST_F(UIWindowMgrTest, DeleteWindowDuringAModalWindowOnlySavesTheRectangle) {
    Open(300, 1, 2, 3, 4);
    RecordingWindow& modal = Open(301);
    // Starts as true so that the false checked below must have been written by the call inside the
    // loop.
    bool result = true;
    // The first function blocks in DoModal; the function in the list runs from inside that modal
    // loop, which is the one moment when the refusal can be observed.
    testkit::RunInMode(MODE_GAME, [&modal] { g_windowMgr.DoModal(&modal); },
                       {[&result] { result = g_windowMgr.DeleteWindow(300); }});
    EXPECT_FALSE(result);
    EXPECT_NE(g_windowMgr.GetWindow(300), nullptr);
    EXPECT_TRUE(g_windowMgr.GetSavedWindowRect(300).has_value());
}

// One raise with the list before and after it, both written back to front.
struct OrderCase {
    const char* name;
    std::vector<int32_t> open;  // back to front
    int32_t raise;
    std::vector<int32_t> order;
};

// Normally the raised window moves to the end: 300, 301, 302 becomes 301, 302, 300. With 199, 278
// or 140 open the order stays as it was, except that 203 may still rise above 140. Raising 12 also
// moves 234 to just beneath it, so 234, 12, 300 becomes 300, 234, 12; 82 and 250 pair up the same
// way.
TEST_F(UIWindowMgrTest, BringToTopFollowsTheReorderingRules) {
    const OrderCase cases[] = {
        {"plain", {300, 301, 302}, 300, {301, 302, 300}},
        {"second password open", {300, 199, 301}, 300, {300, 199, 301}},
        {"character creation open", {300, 278, 301}, 300, {300, 278, 301}},
        {"world map open", {300, 140, 301}, 300, {300, 140, 301}},
        {"navigation over the world map", {203, 140, 301}, 203, {140, 301, 203}},
        {"comparison stays below the collection", {234, 12, 300}, 12, {300, 234, 12}},
        {"card comparison", {250, 82, 300}, 82, {300, 250, 82}},
    };
    for (const OrderCase& c : cases) {
        for (int32_t id : c.open) Open(id);
        g_windowMgr.BringToTop(g_windowMgr.GetWindow(c.raise));
        EXPECT_EQ(Order(), c.order) << c.name;
        g_windowMgr.RemoveAllWindows();
    }
}

// The window lives on the test's stack and was never registered. Were raising done by appending to
// the end, the list would keep a pointer to it after the test returned.
TEST_F(UIWindowMgrTest, BringToTopDoesNotAddAWindowOutsideTheList) {
    Open(300);
    RecordingWindow outside(m_windows.log, "outside");
    g_windowMgr.BringToTop(&outside);
    EXPECT_EQ(Order(), (std::vector<int32_t>{300}));
}

// Pushing 8, 11, 8 leaves 8 in front of 11 with no second 8 behind it, so removing 8 once uncovers
// 11. The push of 1 has no effect because that id is untracked, and -1 stands for an empty order.
TEST_F(UIWindowMgrTest, ActivationOrderKeepsEachIdOnceMostRecentFirst) {
    EXPECT_EQ(g_windowMgr.GetLastActiveWindowId(), -1);
    g_windowMgr.PushActiveWindowId(8);
    g_windowMgr.PushActiveWindowId(11);
    g_windowMgr.PushActiveWindowId(8);
    g_windowMgr.PushActiveWindowId(1);  // untracked
    EXPECT_EQ(g_windowMgr.GetLastActiveWindowId(), 8);
    g_windowMgr.RemoveActiveWindowId(8);
    EXPECT_EQ(g_windowMgr.GetLastActiveWindowId(), 11);
    g_windowMgr.RemoveActiveWindowId(11);
    EXPECT_EQ(g_windowMgr.GetLastActiveWindowId(), -1);

    // Closing a window takes its id out.
    Open(8);
    g_windowMgr.PushActiveWindowId(8);
    g_windowMgr.DeleteWindow(8);
    EXPECT_EQ(g_windowMgr.GetLastActiveWindowId(), -1);
}

// For 145 the answer depends on the live window: untracked with none open, tracked while it is
// shown, untracked again once hidden. The ids in the loops are checked without opening a window
// for them.
TEST_F(UIWindowMgrTest, Window145IsTrackedOnlyWhileShown) {
    EXPECT_TRUE(g_windowMgr.IsUntrackedWindowId(145));
    RecordingWindow& window = Open(145);
    EXPECT_FALSE(g_windowMgr.IsUntrackedWindowId(145));
    window.SetShow(0);
    EXPECT_TRUE(g_windowMgr.IsUntrackedWindowId(145));
    for (int32_t id : {0, 4, 26, 67, 156, 187, 332, 551})
        EXPECT_TRUE(g_windowMgr.IsUntrackedWindowId(id)) << id;
    for (int32_t id : {5, 8, 27, 85, 140, 333}) EXPECT_FALSE(g_windowMgr.IsUntrackedWindowId(id)) << id;
}

// The first argument is the flag's number, the second the window id. A flag number of 8 or an id
// of -1 gives 0. Outside play-back flag 3 is 1 even for an id as high as 400.
TEST_F(UIWindowMgrTest, WindowFlagsFollowTheReplayState) {
    EXPECT_EQ(g_windowMgr.GetWindowFlag(3, 15), 1);
    EXPECT_EQ(g_windowMgr.GetWindowFlag(3, 400), 1);
    EXPECT_EQ(g_windowMgr.GetWindowFlag(5, 8), 1);
    EXPECT_EQ(g_windowMgr.GetWindowFlag(5, 9), 0);
    EXPECT_EQ(g_windowMgr.GetWindowFlag(6, 27), 1);
    EXPECT_EQ(g_windowMgr.GetWindowFlag(7, 322), 1);
    EXPECT_EQ(g_windowMgr.GetWindowFlag(0, 8), 0);
    EXPECT_EQ(g_windowMgr.GetWindowFlag(8, 8), 0);
    EXPECT_EQ(g_windowMgr.GetWindowFlag(5, -1), 0);

    // Play-back brings the per-id list for flag 3 into use: 15 turns from 1 to 0 and 43 stays 1.
    // 346 now gives 0 although it is not among the listed ids, because it lies past the range of
    // known window ids.
    CReplayMgr::GetInstance().SetSpeedMode(6);
    EXPECT_EQ(g_windowMgr.GetWindowFlag(3, 15), 0);
    EXPECT_EQ(g_windowMgr.GetWindowFlag(3, 43), 1);
    EXPECT_EQ(g_windowMgr.GetWindowFlag(3, 346), 0);
}

// Every id's flags against the lists written down for them: flag 3 is
// cleared for the listed ids (and read only during play-back), flags 5, 6
// and 7 are set for theirs, flags 0, 1, 2 and 4 stay 0.
TEST_F(UIWindowMgrTest, EveryWindowFlagIsSetForItsListedIdsOnly) {
    const std::set<int32_t> notUsableInReplay = {
        15,  16,  17,  22,  23,  24,  25,  27,  28,  31,  32,  35,  39,  41,  44,  45,  56,  70,  73,  74,  79,  80,  88,
        90,  94,  99,  100, 105, 107, 109, 110, 111, 113, 119, 125, 157, 174, 176, 177, 178, 179, 203, 209, 210, 275, 315};
    const std::set<int32_t> itemEvents = {8, 22, 23, 24, 31, 33, 36, 40, 41, 42, 43, 44, 80, 159, 160, 161, 174, 175, 178};
    const std::set<int32_t> editTexts = {1,   4,   15,  27,  28,  31,  41,  55,  56,  84,  88,  100, 101, 113,
                                         116, 120, 121, 125, 128, 130, 145, 168, 169, 174, 181, 191, 203};
    const std::set<int32_t> snapshot = {16,  17,  23,  24,  25,  28,  31,  32,  33,  35,  39,  41,  43,  44,
                                        45,  70,  73,  74,  79,  80,  94,  105, 107, 109, 110, 111, 119, 157,
                                        161, 174, 176, 177, 178, 179, 203, 209, 210, 247, 307, 316, 321, 322};
    // Flag 3 answers 1 for the listed ids too unless play-back is on, so the mode is set first.
    // The ASSERT below stops here if that did not work, instead of failing once for each listed
    // id.
    CReplayMgr::GetInstance().SetSpeedMode(6);
    ASSERT_TRUE(CReplayMgr::GetInstance().IsPlaying());
    // Covers the whole id range, so a flag set for an unlisted id fails as well as one that is
    // absent for a listed id. The trace puts the id into each failure message.
    for (int32_t id = 0; id < UIWindowMgr::kWindowIdCount; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(g_windowMgr.GetWindowFlag(3, id), notUsableInReplay.contains(id) ? 0 : 1);
        EXPECT_EQ(g_windowMgr.GetWindowFlag(5, id), itemEvents.contains(id) ? 1 : 0);
        EXPECT_EQ(g_windowMgr.GetWindowFlag(6, id), editTexts.contains(id) ? 1 : 0);
        EXPECT_EQ(g_windowMgr.GetWindowFlag(7, id), snapshot.contains(id) ? 1 : 0);
        for (int32_t flag : {0, 1, 2, 4}) EXPECT_EQ(g_windowMgr.GetWindowFlag(flag, id), 0) << flag;
    }
}

// Repeats the manager's list of untracked ids by hand. A change to that list in the manager must
// be made here too, or the loop fails at the id concerned.
TEST_F(UIWindowMgrTest, EveryIdIsTrackedUnlessListedAsUntracked) {
    std::set<int32_t> untracked = {0,   1,   2,   3,   4,   6,   7,   9,   14,  15,  16,  17,  18,  20,  21,  22,
                                   23,  24,  26,  28,  29,  31,  32,  33,  34,  35,  36,  39,  42,  45,  49,  50,
                                   56,  60,  61,  62,  63,  64,  65,  66,  67,  70,  73,  74,  78,  79,  80,  81,
                                   90,  91,  94,  95,  99,  100, 101, 104, 105, 107, 109, 111, 115, 116, 123, 124,
                                   127, 128, 130, 131, 133, 136, 137, 138, 144, 154, 156, 158, 159, 160, 161, 164,
                                   174, 175, 176, 177, 178, 179, 180, 182, 183, 186, 187, 189, 190, 196, 198, 199,
                                   200, 202, 203, 204, 227, 253, 257, 258, 262, 267, 268, 269, 271, 277, 278, 284,
                                   285, 286, 289, 295, 307, 325, 332, 551};
    untracked.insert(145);  // while window 145 is not open and shown
    // Starts at -1 and runs past 551, the highest listed id, to show that ids outside the list
    // count as tracked, -1 included.
    for (int32_t id = -1; id <= 560; ++id) {
        EXPECT_EQ(g_windowMgr.IsUntrackedWindowId(id), untracked.contains(id)) << id;
    }
}

// The chat window's top is the screen height less its own height: 600 - 98 = 502. The height is
// set before SetScreenSize because the position is worked out during that call.
TEST_F(UIWindowMgrTest, ScreenSizePutsTheChatWindowAtTheBottomLeft) {
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    layout.chatWndHeight = 98;
    g_windowMgr.SetScreenSize(800, 600);
    EXPECT_EQ(layout.chatWndX, 0);
    EXPECT_EQ(layout.chatWndY, 502);
}

// Lookup by serial also finds child windows, such as the child of 62 here. The guild lookup does
// not go by opening order: 62 is the answer while it is alone, but 61, opened later, takes
// precedence. For the barter check 342 alone is enough.
TEST_F(UIWindowMgrTest, LookupsByIdSerialAndGroup) {
    RecordingWindow& window = Open(62);
    RecordingWindow& child = m_windows.AddChild(window, "child", 1, 1, 2, 2);
    EXPECT_EQ(g_windowMgr.FindWindowBySerial(child.m_serial), &child);
    EXPECT_EQ(g_windowMgr.FindWindowBySerial(window.m_serial), &window);
    EXPECT_EQ(g_windowMgr.FindWindowBySerial(-5), nullptr);
    EXPECT_EQ(g_windowMgr.FirstOpenGuildWindow(), &window);
    Open(61);
    EXPECT_EQ(g_windowMgr.FirstOpenGuildWindow(), g_windowMgr.GetWindow(61));
    EXPECT_FALSE(g_windowMgr.IsBarterOpen());
    Open(342);
    EXPECT_TRUE(g_windowMgr.IsBarterOpen());
    EXPECT_EQ(g_windowMgr.GetWindow(301), nullptr);
    // Three windows are open at this point, so the 0 comes from the null buffer, not from an empty
    // list.
    EXPECT_EQ(g_windowMgr.GetWindowIds(nullptr), 0);
}

// With no window of the id the call answers 0 and logs nothing; otherwise it hands back the
// window's own answer, here 9. Parameters left out arrive as 0, so passing 7 and 8 gives 7, 8, 0,
// 0.
TEST_F(UIWindowMgrTest, SendMsgIfOpenReachesOnlyAnOpenWindow) {
    EXPECT_EQ(g_windowMgr.SendMsgIfOpen(31, 23, 7), 0);
    RecordingWindow& window = Open(31);
    window.answer = 9;
    EXPECT_EQ(g_windowMgr.SendMsgIfOpen(31, 23, 7, 8), 9);
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].message, 23);
    EXPECT_EQ(m_windows.log.messages[0].values, (std::array<intptr_t, 4>{7, 8, 0, 0}));
}

// Hiding clears the stored option and saves the window's info without destroying it. Showing sets
// the option and also raises the window, which moves 1 from behind 300 to the front. An id without
// a window answers false.
TEST_F(UIWindowMgrTest, ShowWindowKeepsTheChatOptionAndRaisesTheWindow) {
    RecordingWindow& chat = Open(1);
    Open(300);
    EXPECT_TRUE(g_windowMgr.SetShowWindow(1, false));
    EXPECT_EQ(g_windowMgr.GetWindowLayout().chatWndShow, 0);
    EXPECT_EQ(chat.m_isShown, 0);
    EXPECT_EQ(m_windows.log.events, (std::vector<std::string>{"1 SaveInfo"}));
    EXPECT_TRUE(g_windowMgr.SetShowWindow(1, true));
    EXPECT_EQ(g_windowMgr.GetWindowLayout().chatWndShow, 1);
    EXPECT_EQ(chat.m_isShown, 1);
    EXPECT_EQ(Order(), (std::vector<int32_t>{300, 1}));
    EXPECT_FALSE(g_windowMgr.SetShowWindow(2, true));

    // During play-back the chat follows the replay's chat option.
    CReplayMgr::GetInstance().SetSpeedMode(6);
    CReplayMgr::GetInstance().m_options[CReplayMgr::kOptionChat] = 0;
    // The hide request is turned down and leaves the window as it was, so the chat is still shown.
    EXPECT_FALSE(g_windowMgr.SetShowWindow(1, false));
    EXPECT_EQ(chat.m_isShown, 1);
}

// Three kinds of outside reference are set up first: mouse capture, edit focus and a snap
// registration. Each holds a pointer to a window about to be freed, so each must be gone once the
// call returns.
TEST_F(UIWindowMgrTest, RemoveAllWindowsSavesAndDestroysEveryWindowAndForgetsReferences) {
    RecordingWindow& first = Open(300);
    RecordingWindow& second = Open(301);
    RecordingWindow& edit = m_windows.AddChild(second, "edit", 1, 1, 2, 2);
    g_windowMgr.SetCapture(&first);
    g_windowMgr.SetFocusEdit(&edit);
    CSnapMgr::GetInstance().Register(&second);
    g_windowMgr.RemoveAllWindows();
    EXPECT_FALSE(CSnapMgr::GetInstance().IsRegistered(&second));
    EXPECT_TRUE(Order().empty());
    EXPECT_EQ(g_windowMgr.GetWindow(300), nullptr);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
    // Windows are handled from back to front, each saved right before it is destroyed. A parent
    // logs its destruction ahead of its child's. There is no OnKillFocus line: the focus is
    // dropped without telling the edit control, and the one focus event comes from the set-up.
    EXPECT_EQ(m_windows.log.events,
              (std::vector<std::string>{"edit OnSetFocus", "300 SaveInfo", "300 destroyed", "301 SaveInfo",
                                        "301 destroyed", "edit destroyed"}));
}

TEST_F(UIWindowMgrTest, RemoveGameWindowsKeepsTheChatSideWindows) {
    RecordingWindow& chat = Open(1);
    Open(285);
    Open(67);
    RecordingWindow& subChat = Open(130);
    // A sub chat history the chat window opened carries no id. It loads its
    // button bitmaps from the client folder.
    testkit::TempFolder client;
    platform::PosixFileSystem files{client.Path()};
    // An earlier test may have left the bitmap type registered: the missing
    // bitmaps are then reported in message boxes.
    testkit::RecordingMessageBoxes boxes;
    // Given pointers to boxes and files, so it is declared after them: locals are destroyed in
    // reverse order, and the services are put back before either object goes away.
    testkit::ScopedServices services{platform::Services{.messageBoxes = &boxes, .files = &files}};
    UISubChatHisWnd* opened = g_windowMgr.OpenSubChatWnd(2, -1, -1, 0, 0);
    ASSERT_NE(opened, nullptr);
    Open(300);
    Open(137);
    // With chat window 1 open, 285, 67, 130 and the sub chat history stay in the list and keep
    // their order, while 300 and 137 are destroyed.
    g_windowMgr.RemoveGameWindows();
    EXPECT_EQ(Order(), (std::vector<int32_t>{1, 285, 67, 130, opened->m_id}));
    EXPECT_EQ(g_windowMgr.GetWindow(1), &chat);
    EXPECT_EQ(g_windowMgr.GetWindow(130), &subChat);
    EXPECT_EQ(g_windowMgr.GetSubChatWnd(2), opened);
    // 285 is a special case: its object survives and keeps its place in the list, but it can no
    // longer be found by id.
    EXPECT_EQ(g_windowMgr.GetWindow(285), nullptr);
    EXPECT_TRUE(Destroyed("300"));
    EXPECT_TRUE(Destroyed("137"));
    EXPECT_FALSE(Destroyed("285"));

    // Without a chat window every window goes.
    g_windowMgr.DeleteWindow(1);
    g_windowMgr.RemoveGameWindows();
    EXPECT_TRUE(Order().empty());
}

// The memorial-dungeon window's place is kept for the next map while the
// dungeon is on.
TEST_F(UIWindowMgrTest, RemoveGameWindowsKeepsThePlaceOfAnOpenMemorialDungeonWindow) {
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    CClientState::GameWindowFlags& flags = GetClientState().m_gameWindowFlags;
    for (int32_t open : {1, 0}) {
        SCOPED_TRACE(open);
        layout.memorialDunX = -1;
        layout.memorialDunY = -1;
        flags.memorialOpen = open;
        Open(1);
        Open(137, 40, 50);
        g_windowMgr.RemoveGameWindows();
        EXPECT_EQ(layout.memorialDunX, open != 0 ? 40 : -1);
        EXPECT_EQ(layout.memorialDunY, open != 0 ? 50 : -1);
        // RemoveGameWindows leaves the chat window open; it has to go before the next round opens
        // window 1 again.
        g_windowMgr.RemoveAllWindows();
    }
    // Layout and flags outlive the test and the fixture does not reset them.
    flags.memorialOpen = 0;
    layout.memorialDunX = 0;
    layout.memorialDunY = 0;
}

// Inside a pass, code further up the stack may still be using a window. RemoveAllWindows therefore
// empties the list and the id lookup at once but leaves the destructors to a later pass.
TEST_F(UIWindowMgrTest, RemoveAllWindowsInsideANestedPassOnlyUnregisters) {
    Open(300);
    Open(301);
    {
        // Marks a pass as running until the closing brace. The block has to end before
        // ProcessInput is called, so that this call is an outermost pass and may destroy the
        // queued windows.
        UIWindowMgr::PassScope pass(g_windowMgr);
        g_windowMgr.RemoveAllWindows();
        EXPECT_TRUE(Order().empty());
        EXPECT_EQ(g_windowMgr.GetWindow(300), nullptr);
        EXPECT_FALSE(Destroyed("300"));
        EXPECT_FALSE(Destroyed("301"));
    }
    g_windowMgr.ProcessInput();
    EXPECT_TRUE(Destroyed("300"));
    EXPECT_TRUE(Destroyed("301"));
}

// Removing everything from inside a modal loop must end the loop without freeing the window
// DoModal is working with. 301 and 302 are unregistered and destroyed by the next pass, and
// DoModal answers kAnswerNo.
TEST_F(UIWindowMgrTest, RemoveAllWindowsDuringAModalAnswersClosedAndKeepsTheCaptureRoot) {
    RecordingWindow& owner = Open(300);
    RecordingWindow& button = m_windows.AddChild(owner, "button", 1, 1, 2, 2);
    RecordingWindow& box = Open(301);
    Open(302);
    g_windowMgr.SetCapture(&button);
    // Remembers the top-level window above the captured button, which is 300. It is called before
    // DoModal because DoModal releases the capture, after which there would be no root to keep.
    g_windowMgr.KeepCaptureRoot();
    int32_t answer = 0;
    testkit::RunInMode(MODE_GAME, [&] { answer = g_windowMgr.DoModal(&box); }, {[&] {
                           g_windowMgr.RemoveAllWindows();
                           // The windows up the stack are still there while the loop runs.
                           EXPECT_FALSE(Destroyed("301"));
                           // Reads a member on purpose: the object must still be alive at this
                           // point although it has been unregistered.
                           EXPECT_EQ(box.m_id, 301);
                       }});
    EXPECT_EQ(answer, UIWindowMgr::kAnswerNo);
    EXPECT_EQ(Order(), (std::vector<int32_t>{300}));
    g_windowMgr.ProcessInput();
    EXPECT_TRUE(Destroyed("301"));
    EXPECT_TRUE(Destroyed("302"));
    EXPECT_FALSE(Destroyed("300"));
}

// A null window is answered with kAnswerCancel without entering a loop. For a real one, capture
// and focus are taken away on entry, so that input does not reach a control behind the modal
// window, and the edit focus is handed back at the end.
TEST_F(UIWindowMgrTest, DoModalReleasesCaptureAndFocusAndRefocusesAfterwards) {
    EXPECT_EQ(g_windowMgr.DoModal(nullptr), UIWindowMgr::kAnswerCancel);
    RecordingWindow& form = Open(300, 0, 0, 50, 50);
    RecordingWindow& edit = m_windows.AddChild(form, "edit", 5, 5, 20, 10);
    edit.focusable = true;
    RecordingWindow& box = Open(301);
    g_windowMgr.SetCapture(&form);
    g_windowMgr.SetFocusEdit(&edit);
    UIWindow* modalSeen = nullptr;
    int32_t answer = 0;
    testkit::RunInMode(MODE_GAME, [&] { answer = g_windowMgr.DoModal(&box); }, {[&] {
                           modalSeen = g_windowMgr.GetModalWindow();
                           EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
                           EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
                           // Setting the answer is what ends the loop, and DoModal returns the
                           // value unchanged.
                           g_windowMgr.m_modalAnswer = 169;
                       }});
    EXPECT_EQ(answer, 169);
    EXPECT_EQ(modalSeen, &box);
    EXPECT_EQ(g_windowMgr.GetModalWindow(), nullptr);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &edit);
    // The middle event is DoModal taking the focus away, the last one is the focus coming back
    // after the loop.
    EXPECT_EQ(m_windows.log.events,
              (std::vector<std::string>{"edit OnSetFocus", "edit OnKillFocus", "edit OnSetFocus"}));
}

// Capture sits on the child and focus on the grandchild, so the check covers references to the
// removed window itself and to one deeper in its tree. Either pointer, if kept, would be used by
// the next input pass.
TEST_F(UIWindowMgrTest, AChildDeletedByItsParentLeavesNoReference) {
    RecordingWindow& window = Open(300, 0, 0, 50, 50);
    RecordingWindow& child = m_windows.AddChild(window, "child", 5, 5, 20, 10);
    RecordingWindow& grandchild = m_windows.AddChild(child, "grandchild", 1, 1, 5, 5);
    g_windowMgr.SetCapture(&child);
    g_windowMgr.SetFocusEdit(&grandchild);
    // Passing 1 deletes the child along with the grandchild at once, without waiting for a pass.
    window.RemoveChild(&child, 1);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
    EXPECT_TRUE(Destroyed("grandchild"));
    // The next pass neither touches the freed child nor the window.
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWindow(300), &window);
}

// Saving an id that has no window stores nothing. Saving again replaces the earlier rectangle, so
// x reads 9 and not 1.
TEST_F(UIWindowMgrTest, SavedRectanglesAreKeptPerIdUntilCleared) {
    EXPECT_FALSE(g_windowMgr.GetSavedWindowRect(300).has_value());
    g_windowMgr.SaveWindowRect(300);
    EXPECT_FALSE(g_windowMgr.GetSavedWindowRect(300).has_value());
    RecordingWindow& window = Open(300, 1, 2, 3, 4);
    g_windowMgr.SaveWindowRect(300);
    window.m_x = 9;
    g_windowMgr.SaveWindowRect(300);
    EXPECT_EQ(g_windowMgr.GetSavedWindowRect(300)->x, 9);
    g_windowMgr.ClearSavedWindowRects();
    EXPECT_FALSE(g_windowMgr.GetSavedWindowRect(300).has_value());
}

// Queuing by pointer clears the id lookup at once for 277 but not for 300. Until the pass runs,
// GetWindow(300) still returns a window that is about to be destroyed.
TEST_F(UIWindowMgrTest, QueuedRemovalClearsTheSlotsOfTheShortcutAndNoticeWindows) {
    RecordingWindow& shortcuts = Open(277);
    RecordingWindow& other = Open(300);
    g_windowMgr.PostRemoveWindow(&shortcuts);
    g_windowMgr.PostRemoveWindow(&other);
    EXPECT_EQ(g_windowMgr.GetWindow(277), nullptr);
    // Other slots are cleared by the caller that closes by id.
    EXPECT_EQ(g_windowMgr.GetWindow(300), &other);
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWindow(300), nullptr);
}

// The shortcut bar's flag comes from the character; the chat window keeps
// its saved flag whatever the character's experience bytes hold.
TEST_F(UIWindowMgrTest, ResetShowFlagsTakesTheShortcutOptionFromTheCharacterAndKeepsTheChatShown) {
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    // A full copy is taken because the call rewrites several show flags in a layout that outlives
    // the test.
    const WindowLayout saved = layout;
    layout.itemWnd.show = 1;
    layout.merchantItemWnd.show = 1;
    layout.chatWndShow = 1;
    // The last of the eight bytes is the one that is set, and the shortcut window's flag is
    // expected to follow it. The item window's flag is reset to 0, whereas the merchant item and
    // chat flags keep their 1.
    const uint8_t record[8] = {0, 0, 0, 0, 0, 0, 0, 1};
    g_windowMgr.ResetShowFlags(record, sizeof(record));
    EXPECT_EQ(layout.itemWnd.show, 0);
    EXPECT_EQ(layout.merchantItemWnd.show, 1);
    EXPECT_EQ(layout.chatWndShow, 1);
    EXPECT_EQ(layout.shortcutWnd.show, 1);
    layout = saved;
}

}  // namespace
