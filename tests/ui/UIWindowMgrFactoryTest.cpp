/*
 * Checks what the window manager does when it is asked for a window by id: whether it makes one,
 * returns the open one or answers null, and which flags, records and other windows change with it.
 * The tests work on the global g_windowMgr and the global client state, so the fixture installs
 * its services before each test and puts shared state back afterwards. Replay options and some
 * client state values are outside that clean-up, and the tests that set them reset them
 * themselves. Derived fixtures change the screen size or add a Lua script that answers window
 * sizes and positions. The last test follows a placement through a settings file into a second
 * manager.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CFontTable.h"
#include "app/CClientState.h"
#include "data/CMapPropertyMgr.h"
#include "net/CReplayMgr.h"
#include "platform/FileSettingsStore.h"
#include "platform/MemorySettingsStore.h"
#include "platform/PosixFileSystem.h"
#include "platform/RandomSource.h"
#include "script/CLuaBridge.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/CSnapMgr.h"
#include "ui/ScreenFixture.h"
#include "ui/UIPlainFrameWnd.h"
#include "net/UIReplayRecorder.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowFactoryTables.h"
#include "ui/WindowPlacement.h"
#include "ui/windows/item/UISkillListWnd.h"

namespace {

// The window manager on an 800 x 600 screen with a settings store and an
// empty client folder (windows look for their bitmaps and files there);
// every window made is removed afterwards and the layout put back.
class FactoryTest : public ::testing::Test {
protected:
    // TEST_F needs a default constructor. It delegates to the sized one, so a derived fixture can
    // choose another screen and still get the same services.
    FactoryTest() : FactoryTest(800, 600) {}
    FactoryTest(int32_t screenWidth, int32_t screenHeight) : m_screen(screenWidth, screenHeight) {
        UseStore(m_store);
    }
    // The body runs before the members are destroyed, so the windows are closed while the
    // settings, files and rasterizer they may use still exist. The layout is reset after the
    // windows are gone because closing a window can still write its placement.
    ~FactoryTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ClearSavedWindowRects();
        // Removing the windows does not empty this list of ids, since an id that makes no window
        // is noted too. The loop takes the latest id off until -1 says that none is left.
        while (g_windowMgr.GetLastActiveWindowId() != -1)
            g_windowMgr.RemoveActiveWindowId(g_windowMgr.GetLastActiveWindowId());
        g_windowMgr.GetWindowLayout() = WindowLayout();
        g_windowMgr.m_macroDetectorState = 0;
        g_windowMgr.m_macroReportFlag = 0;
        GetClientState().m_gameWindowFlags = CClientState::GameWindowFlags();
        GetClientState().m_cameraInfoOn = 0;
        CFontTable::DestroyInstance();  // its fonts come from this test's rasterizer
    }

    // Puts the given store in place with the fixture's other services. The store is held by
    // pointer, so a test that passes a local store must switch back to m_store before that store
    // goes out of scope.
    void UseStore(platform::SettingsStore& store) {
        // The old scope has to end before the new one starts. Without this line make_unique would
        // build the new scope first, and the assignment would destroy the old one only afterwards,
        // leaving the two overlapping.
        m_services.reset();
        platform::Services services;
        services.settings = &store;
        services.files = &m_files;
        services.text = &m_rasterizer;
        services.random = &m_random;
        m_services = std::make_unique<testkit::ScopedServices>(services);
    }

    static size_t WindowCount() { return g_windowMgr.GetWindowList().size(); }

    testkit::ScreenFixture m_screen;
    platform::MemorySettingsStore m_store;
    // Windows that load their bitmaps find an empty client folder.
    testkit::TempFolder m_client;
    // Initialised from m_client.Path(), so it must stay declared after m_client: members are built
    // in the order of declaration.
    platform::PosixFileSystem m_files{m_client.Path()};
    // Windows that measure their texts when they are made.
    testkit::FakeTextRasterizer m_rasterizer;
    // Windows placed at random (the second-password windows).
    platform::CRuntimeRandom m_random;
    // Declared last and therefore destroyed first, so the services are withdrawn before the store,
    // files, rasterizer and random source they point to.
    std::unique_ptr<testkit::ScopedServices> m_services;
};

// What a second MakeWindow of an open kind does.
enum class Again { SameShown, SameUnchanged, Refused, NewWindow };

// One row of expectations, used by two tests: the first checks the class, size, position and shown
// flag of a new window, the second what happens when the same id is asked for while that window is
// open.
struct FactoryCase {
    int32_t id;
    const char* className;
    int32_t width;
    int32_t height;
    int32_t x;
    int32_t y;
    bool shown;
    Again again;
};

// On 800 x 600: CenterX(a) = a + 80, CenterY(b) = b + 60, ScaleToScreenHeight(b) = b * 600 / 480.
const FactoryCase kCases[] = {
    {2, "UISelectServerWnd", 280, 200, 265, 295, true, Again::NewWindow},
    {229, "UINavigationHelpWnd", 310, 200, 100, 100, true, Again::Refused},
};

// A new row in kCases is covered here without further code, provided its window derives from
// UIPlainFrameWnd; for another kind the cast gives null and the test stops.
TEST_F(FactoryTest, EachIdMakesItsWindowWithItsSizePositionAndShownFlag) {
    for (const FactoryCase& c : kCases) {
        SCOPED_TRACE(c.id);
        UIWindow* window = g_windowMgr.MakeWindow(c.id);
        ASSERT_NE(window, nullptr);
        auto* plain = dynamic_cast<UIPlainFrameWnd*>(window);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->GetClassName(), c.className);
        EXPECT_EQ(window->m_id, c.id);
        EXPECT_EQ(g_windowMgr.GetWindow(c.id), window);
        EXPECT_EQ(window->m_width, c.width);
        EXPECT_EQ(window->m_height, c.height);
        EXPECT_EQ(window->m_x, c.x);
        EXPECT_EQ(window->m_y, c.y);
        EXPECT_EQ(window->m_isShown != 0, c.shown);
        // The back of the list is the top of the stacking order, so a new window has to be the
        // last entry.
        EXPECT_EQ(g_windowMgr.GetWindowList().back(), window);
        // Frame windows snap to each other: each case on an empty screen.
        g_windowMgr.RemoveAllWindows();
    }
}

// For id 2 the second call must give another window, raise the count by one and make GetWindow(2)
// answer the newer one. For id 229 it must give null and leave the first window and the count as
// they were.
TEST_F(FactoryTest, ASecondCallTreatsTheOpenWindowAsItsKindSays) {
    for (const FactoryCase& c : kCases) {
        SCOPED_TRACE(c.id);
        UIWindow* first = g_windowMgr.MakeWindow(c.id);
        ASSERT_NE(first, nullptr);
        // Hiding the first window is what tells SameShown from SameUnchanged: only a call that
        // shows the window again brings m_isShown back to 1.
        first->SetShow(0);
        // Counted after the first call and compared relatively, so a kind that brings companion
        // windows along would not upset the check.
        const size_t before = WindowCount();
        UIWindow* second = g_windowMgr.MakeWindow(c.id);
        switch (c.again) {
            case Again::SameShown:
                EXPECT_EQ(second, first);
                EXPECT_EQ(first->m_isShown, 1);
                EXPECT_EQ(WindowCount(), before);
                break;
            case Again::SameUnchanged:
                EXPECT_EQ(second, first);
                EXPECT_EQ(first->m_isShown, 0);
                EXPECT_EQ(WindowCount(), before);
                break;
            case Again::Refused:
                EXPECT_EQ(second, nullptr);
                EXPECT_EQ(g_windowMgr.GetWindow(c.id), first);
                EXPECT_EQ(WindowCount(), before);
                break;
            case Again::NewWindow:
                ASSERT_NE(second, nullptr);
                EXPECT_NE(second, first);
                EXPECT_EQ(WindowCount(), before + 1);
                EXPECT_EQ(g_windowMgr.GetWindow(c.id), second);
                break;
        }
        g_windowMgr.RemoveAllWindows();
    }
}

// Null is the answer for ids below the range, for gaps in it and for ids such as 344, which
// belongs to a button inside a window. The id is still noted as the latest one, so that record
// must not be read as proof that a window exists.
TEST_F(FactoryTest, IdsWithoutAWindowMakeNothingButStillBecomeTheLatest) {
    for (int32_t id : {-1, 5, 13, 344, 346}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(g_windowMgr.MakeWindow(id), nullptr);
        EXPECT_EQ(WindowCount(), 0u);
    }
    // The loop above ended with 346, so 13 is asked for once more to make it the latest id before
    // the check.
    g_windowMgr.MakeWindow(13);
    EXPECT_EQ(g_windowMgr.GetLastActiveWindowId(), 13);
    for (int32_t id = 0; id < kWindowIdCount; ++id) {
        // The factory table itself decides which ids have no window, so this loop keeps covering
        // the right ids when rows are added or removed.
        if (FindWindowFactoryRow(id) == nullptr) {
            EXPECT_EQ(g_windowMgr.MakeWindow(id), nullptr) << id;
        }
    }
    EXPECT_EQ(WindowCount(), 0u);
}

// Windows are left open from one id to the next, so each lookup by id has to find its own window
// among those made before. A null answer passes; for example 164 is already open when the loop
// reaches 168, which is then refused.
TEST_F(FactoryTest, EveryHandledIdGivesAWindowUnderItsIdOrNull) {
    // Ids that need a script, or dispatch to another id, are covered apart.
    for (int32_t id = 0; id < kWindowIdCount; ++id) {
        const WindowFactoryRow* row = FindWindowFactoryRow(id);
        if (row == nullptr || row->find == WindowFind::Script || row->find == WindowFind::Dispatch) continue;
        SCOPED_TRACE(id);
        UIWindow* window = g_windowMgr.MakeWindow(id);
        if (window == nullptr) continue;  // refused: an open window of the kind, or 164 for 168
        EXPECT_EQ(window->m_id, id);
        EXPECT_EQ(g_windowMgr.GetWindow(id), window);
    }
}

// Id 204 is an exception to the usual contract: the call returns null although the window was
// made. Code that needs the window must fetch it with GetWindow(204), and must not take null as a
// reason to ask again.
TEST_F(FactoryTest, QuestDisplayAnswersNullYetIsMadeOnceAndReachedById) {
    EXPECT_EQ(g_windowMgr.MakeWindow(204), nullptr);
    ASSERT_EQ(WindowCount(), 1u);
    UIWindow* display = g_windowMgr.GetWindow(204);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display, g_windowMgr.GetWindowList().front());
    EXPECT_EQ(g_windowMgr.MakeWindow(204), nullptr);
    EXPECT_EQ(WindowCount(), 1u);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(204));
    EXPECT_EQ(g_windowMgr.GetWindow(204), nullptr);
}

// The quest display (layer 5) and the camera information window (layer 1)
// sort the list by layer when they are added; other windows keep theirs (4).
TEST_F(FactoryTest, QuestDisplayAndCameraInformationSortTheListByLayer) {
    UIWindow* inventory = g_windowMgr.MakeWindow(8);
    g_windowMgr.MakeWindow(204);
    UIWindow* display = g_windowMgr.GetWindow(204);
    UIWindow* status = g_windowMgr.MakeWindow(11);
    UIWindow* camera = g_windowMgr.MakeWindow(289);
    ASSERT_NE(camera, nullptr);
    // Adding the camera window sorts the list to layers 1, 4, 4, 5. The status window was made
    // after the quest display and still ends below it, while the inventory and status windows,
    // equal in layer, keep the order in which they were made.
    EXPECT_EQ(g_windowMgr.GetWindowList(), (std::vector<UIWindow*>{camera, inventory, status, display}));
}

// Asking for 207 while the window of 53 is open must give the same object and add nothing to the
// list.
TEST_F(FactoryTest, PartySettingIdsShareOneWindowWhoseHeightFollowsTheParty) {
    UIWindow* window = g_windowMgr.MakeWindow(53);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_height, 180);
    EXPECT_EQ(g_windowMgr.MakeWindow(207), window);
    EXPECT_EQ(WindowCount(), 1u);
}

// Id 59 stands for whichever guild tab the layout holds, the tab's own id being 60 plus the tab:
// tab 3 gives 63. The window carries 59 as its m_id, yet a lookup by either id has to find it.
TEST_F(FactoryTest, GuildTabDispatchMakesTheTabsWindowUnderBothIds) {
    GuildPlacement& guild = g_windowMgr.GetWindowLayout().guildWnd;
    guild.SetDefault();
    guild.tab = 3;
    UIWindow* window = g_windowMgr.MakeWindow(59);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_id, 59);
    EXPECT_EQ(g_windowMgr.GetWindow(63), window);
    EXPECT_EQ(g_windowMgr.GetWindow(59), window);
}

// Tab 7 has no window, so the record falls back to tab 0 and the window is found under 60. The
// correction is written into the layout and not just used for this one call.
TEST_F(FactoryTest, GuildTabOutOfRangeIsResetWithTheRecordToTheFirstTab) {
    GuildPlacement& guild = g_windowMgr.GetWindowLayout().guildWnd;
    guild.SetDefault();
    guild.tab = 7;
    UIWindow* window = g_windowMgr.MakeWindow(59);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(guild.tab, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(60), window);
}

// Id 69 acts on another window: it opens the messenger, id 34, and answers null. The result
// therefore says nothing about success.
TEST_F(FactoryTest, MessengerTabOpensTheMessengerAndReturnsNull) {
    EXPECT_EQ(g_windowMgr.MakeWindow(69), nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(34), nullptr);
}

// The messenger and the merchant item window note that they are open, so
// that the next login brings the messenger back.
TEST_F(FactoryTest, MessengerAndMerchantItemWindowsSetTheirShowFlags) {
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
    // The merchant item window is refused on a map that does not allow it, so the current map gets
    // the property before id 40 is asked for.
    CMapPropertyMgr::GetInstance()->SetProperty(GetClientState().m_curMapId, 40, 1);
    for (int32_t id : {34, 40}) {
        SCOPED_TRACE(id);
        // A reference to the flag that belongs to this id, so the same steps serve both windows.
        // The flag is cleared before each call, which shows that both making the window and asking
        // for the open one set it.
        int32_t& show = id == 34 ? layout.messengerGroupWnd.show : layout.merchantItemWnd.show;
        show = 0;
        ASSERT_NE(g_windowMgr.MakeWindow(id), nullptr);
        EXPECT_EQ(show, 1);
        show = 0;
        ASSERT_NE(g_windowMgr.MakeWindow(id), nullptr);
        EXPECT_EQ(show, 1);
    }
    CMapPropertyMgr::DestroyInstance();

    // The messenger's flag is still 1 after the windows are removed, and that is what makes the
    // basic information window bring the messenger back.
    g_windowMgr.RemoveAllWindows();
    ASSERT_NE(g_windowMgr.MakeWindow(UIWindowMgr::kBasicInfoWnd), nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(34), nullptr);
}

TEST_F(FactoryTest, MerchantItemWindowIsRefusedOnAMapThatDoesNotAllowIt) {
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    layout.merchantItemWnd.show = 0;
    // Cleared first, so that the 1 checked at the end can only come from the chat window being
    // opened by the refusal.
    layout.chatWndShow = 0;
    EXPECT_EQ(g_windowMgr.MakeWindow(40), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(40), nullptr);
    EXPECT_EQ(layout.merchantItemWnd.show, 0);
    // The chat window opens to tell why.
    ASSERT_NE(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd), nullptr);
    EXPECT_EQ(layout.chatWndShow, 1);
}

// Speed mode 6 puts the replay manager into play back, where option kOptionParty decides whether
// the messenger may open. The manager is a singleton that the fixture does not reset, so the
// option and speed mode 1 are put back at the end.
TEST_F(FactoryTest, MessengerOpensDuringPlayBackOnlyWithThePartyOption) {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    replay.SetSpeedMode(6);
    replay.m_options[CReplayMgr::kOptionParty] = 0;
    EXPECT_EQ(g_windowMgr.MakeWindow(34), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(34), nullptr);
    replay.m_options[CReplayMgr::kOptionParty] = 1;
    EXPECT_NE(g_windowMgr.MakeWindow(34), nullptr);
    replay.m_options[CReplayMgr::kOptionParty] = 0;
    replay.SetSpeedMode(1);
}

TEST_F(FactoryTest, MemorialDungeonWindowNeedsADungeonNameAndNotesThatItIsOpen) {
    CClientState& state = GetClientState();
    state.m_gameWindowFlags.memorialOpen = 0;
    state.m_memorialDungeonName.clear();
    EXPECT_EQ(g_windowMgr.MakeWindow(137), nullptr);
    EXPECT_EQ(WindowCount(), 0u);
    EXPECT_EQ(state.m_gameWindowFlags.memorialOpen, 0);

    // Without a saved position (a negative value) it opens at (0, 310).
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    // One negative coordinate is enough to count as not saved: with (-1, 40) the 40 is ignored as
    // well and the window opens at (0, 310).
    layout.memorialDunX = -1;
    layout.memorialDunY = 40;
    state.m_memorialDungeonName = "Dungeon";
    UIWindow* window = g_windowMgr.MakeWindow(137);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(state.m_gameWindowFlags.memorialOpen, 1);
    EXPECT_EQ(window->m_x, 0);
    EXPECT_EQ(window->m_y, 310);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(137));
    EXPECT_EQ(state.m_gameWindowFlags.memorialOpen, 0);
    // Closing it through the manager forgets the dungeon.
    EXPECT_TRUE(state.m_memorialDungeonName.empty());

    // A saved position, (0, 0) included, is used as it stands.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{25, 40}}) {
        // Set again in each pass because deleting the window clears the name, and without a name
        // the window is not made.
        state.m_memorialDungeonName = "Dungeon";
        layout.memorialDunX = x;
        layout.memorialDunY = y;
        window = g_windowMgr.MakeWindow(137);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_x, x);
        EXPECT_EQ(window->m_y, y);
        EXPECT_TRUE(g_windowMgr.DeleteWindow(137));
    }
    layout.memorialDunX = 0;
    layout.memorialDunY = 0;
    state.m_memorialDungeonName.clear();
}

// The refusal lasts just as long as the detector is open: once 285 is deleted, the same call for
// 155 succeeds.
TEST_F(FactoryTest, EscapeOptionsAreRefusedWhileTheMacroDetectorIsOpen) {
    UIWindow* detector = g_windowMgr.MakeWindow(285);
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(155), nullptr);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(285));
    EXPECT_NE(g_windowMgr.MakeWindow(155), nullptr);
}

TEST_F(FactoryTest, MacroWindowsKeepTheirValuesInTheManagerUntilClosed) {
    UIWindow* detector = g_windowMgr.MakeWindow(285);
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(g_windowMgr.m_macroDetectorState, detector->m_state);
    detector->m_state = 2;
    // Asking for the open detector copies the window's current state into the manager, so the 2
    // set on the window appears there. Deleting the window takes the manager's value back to 0.
    EXPECT_EQ(g_windowMgr.MakeWindow(285), detector);
    EXPECT_EQ(g_windowMgr.m_macroDetectorState, 2);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(285));
    EXPECT_EQ(g_windowMgr.m_macroDetectorState, 0);

    g_windowMgr.m_macroReportFlag = 0;
    UIWindow* reporter = g_windowMgr.MakeWindow(286);
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(g_windowMgr.m_macroReportFlag, 1);
    // An open report window is put back on its record.
    const MacroReportPlacement& record = g_windowMgr.GetWindowLayout().macroReportWnd;
    // Shifts the window seven pixels off its record both ways, so that the next call has something
    // to undo.
    reporter->Move(record.x + 7, record.y + 7);
    EXPECT_EQ(g_windowMgr.MakeWindow(286), reporter);
    EXPECT_EQ(reporter->m_x, record.x);
    EXPECT_EQ(reporter->m_y, record.y);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(286));
    EXPECT_EQ(g_windowMgr.m_macroReportFlag, 0);
}

TEST_F(FactoryTest, PartyBookingWindowNotesThatItIsOpen) {
    CClientState& state = GetClientState();
    state.m_gameWindowFlags.partyBookingOpen = 0;
    ASSERT_NE(g_windowMgr.MakeWindow(164), nullptr);
    EXPECT_EQ(state.m_gameWindowFlags.partyBookingOpen, 1);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(164));
    EXPECT_EQ(state.m_gameWindowFlags.partyBookingOpen, 0);
}

TEST_F(FactoryTest, WorldMapRaisesItselfAndThenTheNavigationWindow) {
    UIWindow* navigation = g_windowMgr.MakeWindow(203);
    ASSERT_NE(navigation, nullptr);
    UIWindow* inventory = g_windowMgr.MakeWindow(8);
    UIWindow* map = g_windowMgr.MakeWindow(140);
    ASSERT_NE(map, nullptr);
    // The world map call adds the map and then raises the navigation window, so the list goes from
    // navigation, inventory to inventory, map, navigation.
    EXPECT_EQ(g_windowMgr.GetWindowList(), (std::vector<UIWindow*>{inventory, map, navigation}));
    // Open, the world map stays where it is (nothing else rises above it
    // but the navigation window) and the navigation window goes on top.
    UIWindow* status = g_windowMgr.MakeWindow(11);
    EXPECT_EQ(g_windowMgr.MakeWindow(140), map);
    // The status window was made on top of the navigation window. The second map call moves only
    // the navigation window, so the map stays below the status window.
    EXPECT_EQ(g_windowMgr.GetWindowList(), (std::vector<UIWindow*>{inventory, map, status, navigation}));
}

// For these kinds the shown state comes from a flag kept outside the window and is read again on
// every call. Each case goes through flag 0 on a new window, then 1 and 0 on the open one, and the
// same window is returned throughout.
TEST_F(FactoryTest, ShowByFlagKindsTakeTheirFlagNewOrOpen) {
    CClientState& state = GetClientState();
    struct Case {
        int32_t id;
        int32_t* flag;
    };
    const Case cases[] = {{190, &state.m_gameWindowFlags.cashCallShown},
                          {267, &state.m_gameWindowFlags.mileageShown},
                          {268, &state.m_gameWindowFlags.rouletteShown},
                          {289, &state.m_cameraInfoOn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        *c.flag = 0;
        UIWindow* window = g_windowMgr.MakeWindow(c.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_isShown, 0);
        *c.flag = 1;
        EXPECT_EQ(g_windowMgr.MakeWindow(c.id), window);
        EXPECT_EQ(window->m_isShown, 1);
        *c.flag = 0;
        EXPECT_EQ(g_windowMgr.MakeWindow(c.id), window);
        EXPECT_EQ(window->m_isShown, 0);
    }
}

// These two kinds end hidden even when the window was visible before the call, so a caller that
// wants to see one has to show it afterwards.
TEST_F(FactoryTest, SubChatHistoriesEndHiddenNewOrOpen) {
    for (int32_t id : {130, 131}) {
        SCOPED_TRACE(id);
        UIWindow* window = g_windowMgr.MakeWindow(id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_isShown, 0);
        window->SetShow(1);
        EXPECT_EQ(g_windowMgr.MakeWindow(id), window);
        EXPECT_EQ(window->m_isShown, 0);
    }
}

// Page Up and Page Down go to the root of the window made last.
TEST_F(FactoryTest, TheLastMadeWindowBecomesTheActiveRoot) {
    UIWindow* inventory = g_windowMgr.MakeWindow(8);
    EXPECT_EQ(g_windowMgr.GetActiveRoot(), inventory);
    UIWindow* status = g_windowMgr.MakeWindow(11);
    EXPECT_EQ(g_windowMgr.GetActiveRoot(), status);
    EXPECT_EQ(g_windowMgr.MakeWindow(8), inventory);
    EXPECT_EQ(g_windowMgr.GetActiveRoot(), inventory);
    // A refusal changes nothing.
    EXPECT_EQ(g_windowMgr.MakeWindow(13), nullptr);
    // The active root and the latest id part ways here: a call that makes nothing leaves the root
    // alone, although its id is still noted as the latest.
    EXPECT_EQ(g_windowMgr.GetActiveRoot(), inventory);
}

// The four windows are opened first, so that their absence afterwards is the work of the refining
// window, id 295.
TEST_F(FactoryTest, RefiningWindowClosesMailAndBank) {
    ASSERT_NE(g_windowMgr.MakeWindow(263), nullptr);
    ASSERT_NE(g_windowMgr.MakeWindow(264), nullptr);
    ASSERT_NE(g_windowMgr.MakeWindow(265), nullptr);
    ASSERT_NE(g_windowMgr.MakeWindow(275), nullptr);
    ASSERT_NE(g_windowMgr.MakeWindow(295), nullptr);
    // The mailbox's close command closes the mailbox too.
    for (int32_t id : {263, 264, 265, 275}) EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr) << id;
    // While refining, the bank is refused.
    EXPECT_EQ(g_windowMgr.MakeWindow(275), nullptr);
}

// On 1024 x 768 the two windows stand clear of the screen's edges, where
// moving a window would snap it.
class WideScreenFactoryTest : public FactoryTest {
protected:
    WideScreenFactoryTest() : FactoryTest(1024, 768) {}
};

// The inventory is never asked for here; making the refining window brings it. With the refining
// window at (380, 211) and 264 x 346 in size, the inventory's left edge is at 644 and its bottom
// at 557, whatever its own height is.
TEST_F(WideScreenFactoryTest, RefiningWindowPlacesTheInventoryBesideIt) {
    UIWindow* refining = g_windowMgr.MakeWindow(295);
    ASSERT_NE(refining, nullptr);
    UIWindow* inventory = g_windowMgr.GetWindow(8);
    ASSERT_NE(inventory, nullptr);
    // The refining window is 264 x 346, centred on 1024 x 768 at (380, 211);
    // the inventory's bottom right of it lines up with its bottom.
    EXPECT_EQ(refining->m_x, 380);
    EXPECT_EQ(refining->m_y, 211);
    EXPECT_EQ(inventory->m_x, 380 + 264);
    EXPECT_EQ(inventory->m_y, 211 + 346 - inventory->m_height);
}

TEST_F(FactoryTest, ShowingSomeWindowsClosesAnother) {
    // The first element names std::pair and so fixes the type of the braced ones after it. The
    // window to be closed is opened first, since the effect shows only while it is open.
    for (auto [shownId, closedId] : {std::pair{11, 21}, {37, 49}, {321, 143}}) {
        SCOPED_TRACE(shownId);
        ASSERT_NE(g_windowMgr.MakeWindow(closedId), nullptr);
        ASSERT_NE(g_windowMgr.MakeWindow(shownId), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(closedId), nullptr);
        g_windowMgr.RemoveAllWindows();
    }
}

// Nothing is saved in the store, so the record gets a valid position when the window is made. The
// show flag is set by a call for the open window too, not just by a new one.
TEST_F(FactoryTest, RecordedKindsTakeTheirRecordAndMarkItShown) {
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    layout.itemWnd.show = 0;
    UIWindow* window = g_windowMgr.MakeWindow(8);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(layout.itemWnd.IsValid());
    EXPECT_EQ(window->m_x, layout.itemWnd.x);
    EXPECT_EQ(window->m_y, layout.itemWnd.y);
    EXPECT_EQ(layout.itemWnd.show, 1);
    EXPECT_TRUE(CSnapMgr::GetInstance().IsRegistered(window));

    layout.itemWnd.show = 0;
    EXPECT_EQ(g_windowMgr.MakeWindow(8), window);
    EXPECT_EQ(layout.itemWnd.show, 1);
}

TEST_F(FactoryTest, BasicInfoWindowPutsTheMenuIconsBelowItselfWhenNew) {
    UIWindow* basic = g_windowMgr.MakeWindow(UIWindowMgr::kBasicInfoWnd);
    ASSERT_NE(basic, nullptr);
    UIWindow* menu = g_windowMgr.GetWindow(307);
    ASSERT_NE(menu, nullptr);
    // The menu bar keeps itself four pixels above where it is moved to.
    EXPECT_EQ(menu->m_x, basic->m_x);
    EXPECT_EQ(menu->m_y, basic->m_y + basic->m_height - 4);
    // Away from every edge, where nothing snaps it.
    menu->Move(410, 150);
    // Stops the test if something snapped the window on the way; the later checks mean something
    // only when the menu really starts at (410, 146).
    ASSERT_EQ(menu->m_x, 410);
    ASSERT_EQ(menu->m_y, 146);
    // Only a new basic information window places the menu, so a menu that the player has moved
    // stays put when the window is asked for again.
    EXPECT_EQ(g_windowMgr.MakeWindow(UIWindowMgr::kBasicInfoWnd), basic);
    EXPECT_EQ(menu->m_x, 410);
    EXPECT_EQ(menu->m_y, 146);
}

TEST_F(FactoryTest, BasicInfoWindowReopensTheWindowsTheGameNotes) {
    CClientState& state = GetClientState();
    state.m_gameWindowFlags.minimapZoomShown = 1;
    state.m_achievementTraceList.emplace_back();
    g_windowMgr.m_macroReportFlag = 1;
    state.m_bLowMemory = 1;
    state.m_bAutoOpenDetailWindowIfLowMemory = 1;
    state.m_spriteMode = 2;
    state.m_textureMode = 2;
    ASSERT_NE(g_windowMgr.MakeWindow(UIWindowMgr::kBasicInfoWnd), nullptr);
    for (int32_t id : {14, 271, 286, 305}) EXPECT_NE(g_windowMgr.GetWindow(id), nullptr) << id;

    g_windowMgr.RemoveAllWindows();
    state.m_gameWindowFlags.minimapZoomShown = 0;
    state.m_achievementTraceList.clear();
    g_windowMgr.m_macroReportFlag = 0;
    // The other low-memory values keep their earlier settings, so this one mode at 1 has to be
    // enough to keep the window that depends on them closed.
    state.m_textureMode = 1;
    ASSERT_NE(g_windowMgr.MakeWindow(UIWindowMgr::kBasicInfoWnd), nullptr);
    for (int32_t id : {14, 271, 286, 305}) EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr) << id;
    state.m_bLowMemory = 0;
    state.m_bAutoOpenDetailWindowIfLowMemory = 0;
    state.m_spriteMode = 0;
    state.m_textureMode = 0;
}

// During play back the option decides whether the window is shown, on a new window and on an open
// one. After play back the option is 0 again, yet the hidden window is shown by the next call, so
// the option counts in play back only.
TEST_F(FactoryTest, BasicInfoWindowDuringPlayBackFollowsTheReplaysOption) {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    replay.SetSpeedMode(6);
    replay.m_options[CReplayMgr::kOptionBasicInfo] = 0;
    UIWindow* basic = g_windowMgr.MakeWindow(UIWindowMgr::kBasicInfoWnd);
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->m_isShown, 0);
    replay.m_options[CReplayMgr::kOptionBasicInfo] = 1;
    EXPECT_EQ(g_windowMgr.MakeWindow(UIWindowMgr::kBasicInfoWnd), basic);
    EXPECT_EQ(basic->m_isShown, 1);
    replay.m_options[CReplayMgr::kOptionBasicInfo] = 0;
    replay.SetSpeedMode(1);
    basic->SetShow(0);
    EXPECT_EQ(g_windowMgr.MakeWindow(UIWindowMgr::kBasicInfoWnd), basic);
    EXPECT_EQ(basic->m_isShown, 1);
}

// A show flag of 0 means that the window is not made at all, as for 10 and 11. The shortcut
// window, id 36, differs: it is made in any case and its flag only decides whether it is visible.
TEST_F(FactoryTest, BasicInfoWindowReopensTheWindowsRecordedAsShown) {
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    layout.itemWnd.show = 1;
    layout.questWnd.show = 1;
    layout.equipWnd.show = 0;
    layout.statusWnd.show = 0;
    layout.skillListWnd.show = 0;
    layout.chatWndShow = 1;
    layout.shortcutWnd.show = 0;
    ASSERT_NE(g_windowMgr.MakeWindow(UIWindowMgr::kBasicInfoWnd), nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(307), nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(8), nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(321), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(10), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(11), nullptr);
    ASSERT_NE(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd)->m_isShown, 1);
    ASSERT_NE(g_windowMgr.GetWindow(36), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(36)->m_isShown, 0);
}

TEST_F(FactoryTest, SkillListInstancesGetTheirModes) {
    auto* first = dynamic_cast<UISkillListWnd*>(g_windowMgr.MakeWindow(114));
    auto* second = dynamic_cast<UISkillListWnd*>(g_windowMgr.MakeWindow(126));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->m_kind, UISkillListWnd::kHomunKind);
    EXPECT_EQ(second->m_kind, UISkillListWnd::kMercenaryKind);
}

// With nothing else open, the second call for 168 closes the box and answers null. With 164 open
// the box is refused from the start, which also answers null, so only GetWindow tells what is
// open.
TEST_F(FactoryTest, PartyBookingMessageBoxIsRefusedUnderTheBookingWindowAndTogglesOtherwise) {
    ASSERT_NE(g_windowMgr.MakeWindow(168), nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(168), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(168), nullptr);

    ASSERT_NE(g_windowMgr.MakeWindow(164), nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(168), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(168), nullptr);
}

// The chat window is made at its stored height (kept on the screen), then
// takes the height of its saved size level: 24 at level 0, else
// 40 + 14 * (level + 3).
TEST_F(FactoryTest, ChatWindowTakesTheHeightOfItsSavedSizeLevelWhateverHeightWasStored) {
    // The stored heights 100000 and -5 lie outside the screen on purpose, and the level alone must
    // decide the result: level 4 gives 40 + 14 * 7 = 138 and level 15 gives 40 + 14 * 18 = 292.
    const struct {
        int32_t stored;
        int32_t level;
        int32_t height;
    } cases[] = {{150, 1, 96}, {100000, 4, 138}, {-5, 15, 292}, {0, 0, 24}};
    const int32_t savedLevel = g_windowMgr.GetWindowLayout().chatWndStatus;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        g_windowMgr.GetWindowLayout().chatWndHeight = c.stored;
        g_windowMgr.GetWindowLayout().chatWndStatus = c.level;
        UIWindow* chat = g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd);
        ASSERT_NE(chat, nullptr);
        EXPECT_EQ(chat->m_width, 600);
        EXPECT_EQ(chat->m_height, c.height);
        EXPECT_GE(chat->m_y, 0);
        EXPECT_LE(chat->m_y + chat->m_height, g_windowMgr.m_screenHeight);
        // Makes the next pass build a new chat window from the new stored height and level.
        g_windowMgr.RemoveAllWindows();
    }
    g_windowMgr.GetWindowLayout().chatWndStatus = savedLevel;
}

// A recorder that keeps the window ids of the window-open records.
class OpenRecorder final : public UIReplayRecorder {
public:
    bool IsRecording() const override { return true; }
    bool IsPlayingBack() const override { return false; }
    bool RecordPacket(const std::vector<uint8_t>& record, int32_t /*stamp*/, int32_t /*extra*/) override {
        // The size is tested first, so a shorter record is not indexed. Bytes 2 and 3 hold the
        // record type with the low byte first: 909 is 0x038D, so they must be 0x8D and 0x03.
        if (record.size() == kReplayUIHeaderSize && record[2] == (909 & 0xFF) && record[3] == (909 >> 8)) {
            // The window id is stored low byte first as well: 322 arrives as 0x42 and 0x01, and
            // 0x42 | (0x01 << 8) gives 322 again.
            opened.push_back(record[6] | (record[7] << 8));
        }
        return true;
    }
    std::vector<int32_t> opened;
};

// Two calls for 8 leave one entry, as the second finds the window open. The entry for 203 is
// missing because it is made after the options were cleared.
TEST_F(FactoryTest, OpeningsAreRecordedUnderTheIdOpened) {
    OpenRecorder recorder;
    SetUIReplayRecorder(&recorder);
    CReplayMgr& replay = CReplayMgr::GetInstance();
    replay.m_options[0] = replay.m_options[2] = replay.m_options[8] = 1;

    g_windowMgr.MakeWindow(8);
    g_windowMgr.MakeWindow(8);
    g_windowMgr.MakeWindow(322);
    g_windowMgr.MakeWindow(321);

    replay.m_options[0] = replay.m_options[2] = replay.m_options[8] = 0;
    g_windowMgr.MakeWindow(203);
    // The recorder is a local object, so it has to be detached before the test returns; the
    // fixture still closes windows after that.
    SetUIReplayRecorder(nullptr);
    EXPECT_EQ(recorder.opened, (std::vector<int32_t>{8, 322, 321}));
}

TEST_F(FactoryTest, QuestDetailStandsRightOfTheQuestList) {
    UIWindow* list = g_windowMgr.MakeWindow(321);
    ASSERT_NE(list, nullptr);
    UIWindow* detail = g_windowMgr.MakeWindow(322);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_x, list->m_x + list->m_width);
    EXPECT_EQ(detail->m_y, list->m_y);
}

// The plain fixture installs no script, so there is nobody to give the size and position of 159
// and no window is made.
TEST_F(FactoryTest, ScriptPlacedWindowsNeedTheScript) {
    EXPECT_EQ(g_windowMgr.MakeWindow(159), nullptr);
    EXPECT_EQ(WindowCount(), 0u);
}

// "GetWindowInfo" answers width, height and a position on a 1024 x 768 screen.
constexpr const char* kWindowInfoScript = R"(
function GetWindowInfo(id)
  if id == 156 then return 200, 100, 512, 384 end
  if id == 159 then return 77, 34, 0, 0 end
  if id == 182 then return 5000, 10, 0, 0 end
  return 100, 100, 0, 0
end
)";

class ScriptFactoryTest : public FactoryTest {
protected:
    ScriptFactoryTest() {
        m_bridge.Init();
        // luaL_dostring gives 0 on success. EXPECT is used because the fatal ASSERT macros return
        // from the function and cannot stand in a constructor.
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(), kWindowInfoScript), 0);
        GetClientState().m_luaState = &m_bridge;
    }
    // The bridge is destroyed right after this body, and the base destructor removes the windows
    // later still, so the global pointer has to be cleared here.
    ~ScriptFactoryTest() override { GetClientState().m_luaState = nullptr; }

    CLuaBridge m_bridge;
};

TEST_F(ScriptFactoryTest, ScriptedWindowsTakeTheScriptsSizeAndScaledPosition) {
    UIWindow* window = g_windowMgr.MakeWindow(156);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_id, 156);
    EXPECT_EQ(window->m_width, 200);
    EXPECT_EQ(window->m_height, 100);
    // The script speaks of a 1024 x 768 screen and only the position is scaled: 512 * 800 / 1024 =
    // 400 and 384 * 600 / 768 = 300. The size of 200 x 100 is taken as it stands.
    EXPECT_EQ(window->m_x, 400);
    EXPECT_EQ(window->m_y, 300);
    // The key settings window brings its prompt balloon as a window of its own.
    const size_t count = WindowCount();
    EXPECT_EQ(g_windowMgr.MakeWindow(156), window);
    EXPECT_EQ(WindowCount(), count);
}

// The script answers (0, 0) for 159, but the position comes from the layout's record.
TEST_F(ScriptFactoryTest, TheQuickSlotBarTakesItsRecord) {
    UIWindow* window = g_windowMgr.MakeWindow(159);
    ASSERT_NE(window, nullptr);
    const WindowPlacement& record = g_windowMgr.GetWindowLayout().quickSlotWnd;
    EXPECT_EQ(window->m_x, record.x);
    EXPECT_EQ(window->m_y, record.y);
}

TEST_F(ScriptFactoryTest, ScriptedWindowsAreShownNewOrOpen) {
    UIWindow* window = g_windowMgr.MakeWindow(156);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_isShown, 1);
    window->SetShow(0);
    EXPECT_EQ(g_windowMgr.MakeWindow(156), window);
    EXPECT_EQ(window->m_isShown, 1);
}

// The script answers for both ids. 182 fails because a width of 5000 is too large, and 158 gets an
// acceptable 100 x 100 but has no window class behind it.
TEST_F(ScriptFactoryTest, OversizedOrClasslessScriptedWindowsAreNotMade) {
    EXPECT_EQ(g_windowMgr.MakeWindow(182), nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(158), nullptr);
    EXPECT_EQ(WindowCount(), 0u);
}

TEST_F(FactoryTest, TransButtonsAreAddedAtTheTopLeft) {
    testkit::TempFolder client;
    platform::PosixFileSystem files{client.Path()};
    testkit::ScopedServices fileService{platform::Services{.files = &files}};
    UIWindow* window = g_windowMgr.MakeWindow(293);
    ASSERT_NE(window, nullptr);
    window->AddTransButtons();
    ASSERT_EQ(window->m_children.size(), 2u);
    EXPECT_EQ(window->m_children[0]->m_id, 344);
    EXPECT_EQ(window->m_children[0]->m_x, 1);
    EXPECT_EQ(window->m_children[1]->m_id, 345);
    EXPECT_EQ(window->m_children[1]->m_x, 141);
}

// A placement is written to the settings as soon as a drag ends, and when
// the window is destroyed.
TEST_F(FactoryTest, PlacementsAreWrittenWhenAWindowMovesOrCloses) {
    testkit::TempFolder folder;
    const std::string file = folder.File("settings.txt");
    {
        platform::FileSettingsStore store(file);
        UseStore(store);
        UIWindow* window = g_windowMgr.MakeWindow(8);
        ASSERT_NE(window, nullptr);
        window->Move(100, 150);
        // Capturing the window and then releasing the button on it stands in for the end of a
        // drag, the moment at which the placement is written. The window stays open, so the file
        // cannot owe its values to a closing.
        g_windowMgr.SetCapture(window);
        window->OnLBtnUp(0, 0);
        ASSERT_TRUE(store.Flush());
        UseStore(m_store);
    }
    {
        platform::FileSettingsStore reopened(file);
        UseStore(reopened);
        // A second manager that loads its layout from the store plays the part of a restarted
        // client; g_windowMgr would still hold the values in memory.
        UIWindowMgr restarted;
        restarted.LoadWindowInfo();
        EXPECT_EQ(restarted.GetWindowLayout().itemWnd.x, 100);
        EXPECT_EQ(restarted.GetWindowLayout().itemWnd.y, 150);

        UIWindow* window = g_windowMgr.GetWindow(8);
        ASSERT_NE(window, nullptr);
        // The window from the first block is still open. No button is released after this move, so
        // (120, 160) reaches the file through the removal that follows.
        window->Move(120, 160);
        g_windowMgr.RemoveWindowNow(window);
        ASSERT_TRUE(reopened.Flush());
        UseStore(m_store);
    }
    platform::FileSettingsStore again(file);
    UseStore(again);
    UIWindowMgr restarted;
    restarted.LoadWindowInfo();
    EXPECT_EQ(restarted.GetWindowLayout().itemWnd.x, 120);
    EXPECT_EQ(restarted.GetWindowLayout().itemWnd.y, 160);
    UseStore(m_store);
}

}  // namespace
