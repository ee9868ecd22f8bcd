/*
 * Checks the services a mode inherits, such as the frame loop, messages, cursor, balloon, fades
 * and screenshots, together with the free functions for captions, file names and screen drawing.
 * Scripted modes run the real frame loop while test code acts from inside OnUpdate; other tests
 * call one service directly and look at its result. Time comes from a manual clock, drawing goes
 * to a recording device and files live in a temporary folder, so results are exact. The fixture
 * resets the shared globals around a test, as the mode host, window manager, mouse and client
 * state outlive it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CFontTable.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "app/CBlankMode.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"
#include "contents/userdata/CCharacterLinkedUserDataMgr.h"
#include "framework/CConfigMgr.h"
#include "framework/CMouse.h"
#include "mode/CLoginMode.h"
#include "platform/FileSettingsStore.h"
#include "platform/PosixFileSystem.h"
#include "platform/QueuedEventPump.h"
#include "platform/WindowMessages.h"
#include "resource/CActRes.h"
#include "resource/CArchiveSet.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/DiskFiles.h"
#include "support/FakeImageCodec.h"
#include "support/FakeTextRasterizer.h"
#include "support/GraphicsFixture.h"
#include "support/RecordingProcessLauncher.h"
#include "support/SpriteWriter.h"
#include "support/TempFolder.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

// A mode whose frames the test scripts: OnUpdate runs `update` and records
// each sub-state change.
class ScriptedMode : public CMode {
public:
    // Hands over to the real loop of CMode, which calls back into OnUpdate and OnChangeState
    // below; the flag decides whether sub-state frames are counted.
    int Run() override { return RunFrameLoop(countFrames); }
    void OnUpdate() override {
        // Raised before the script runs, so the first update sees 1. Frames run by a modal box
        // inside an update raise it as well.
        ++updates;
        if (update) update(*this);
    }
    void OnChangeState(int subState) override { changes.push_back(subState); }

    bool countFrames = false;
    int updates = 0;
    std::vector<int> changes;
    std::function<void(ScriptedMode&)> update;
};

// The graphics on the recording device, a client folder with the file layer
// on it, the frame pacer's configuration, and every process-wide value the
// modes touch back at its start value.
class CModeTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        // The base comes first: the recording device and the base services have to stand before
        // the rest is set up.
        testkit::GraphicsFixture::SetUp();
        ASSERT_TRUE(CConfigMgr::CreateInstance());
        // Static because the cache is process-wide and is given this object's address, which must
        // stay valid after the test.
        static CActRes actionType;
        CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actionType);
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
        // Called for its side effect: lines left by an earlier test are taken out and thrown away.
        g_windowMgr.TakePendingChatLines();
        g_modeHost.Reset();
        g_mouse = CMouse();
        g_sysQuit = 0;
        // The counter lives as long as the process, and the screenshot test expects exact file
        // numbers, so it has to start at 0.
        ScreenshotCounter() = 0;
    }

    // Releases the managers, resources and fonts while the graphics still exist, and takes the
    // graphics down last. The managers are destroyed here even for tests that never created them.
    void TearDown() override {
        CAccountLinkedUserDataMgr::DestroyInstance();
        CCharacterLinkedUserDataMgr::DestroyInstance();
        CAdventurerAgencyMgr::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
        CFontTable::DestroyInstance();
        CConfigMgr::DestroyInstance();
        g_windowMgr.ResetStandIns();
        g_windowMgr.TakePendingChatLines();
        g_modeHost.Reset();
        g_sysQuit = 0;
        ResetClientStateForTests();
        testkit::GraphicsFixture::TearDown();
    }

    static constexpr uint32_t kCModeOwnAccount = 2000001;
    // A player whose linked data was loaded, with chosen use levels, who
    // leads an entry on the party board: leaving saves and withdraws.
    static void LoadedPlayerWithOwnBoardEntry() {
        GetClientState().m_aid = static_cast<int32_t>(kCModeOwnAccount);
        GetClientState().m_characterOptions[CCharacterLinkedUserDataMgr::kOptionSaveUseLevels] = 1;
        // The account manager may be missing, because one of the quit tests does not create it.
        // The character and agency managers are used without a check, so a caller must create both
        // first.
        if (CAccountLinkedUserDataMgr* account = CAccountLinkedUserDataMgr::GetInstance()) account->m_loaded = true;
        CCharacterLinkedUserDataMgr::GetInstance()->m_loaded = true;
        CAdventurerAgencyMgr::GetInstance()->myPartyRegistered = true;
    }

    // Primitives queued in every render list.
    static size_t QueuedPrims() {
        // Sums over the lists, so a test need not know which list a draw call picks.
        size_t count = 0;
        for (int32_t list = 0; list < RL_COUNT; ++list)
            count += g_renderer->GetListSize(static_cast<RenderListId>(list));
        return count;
    }

    // "cursors.act" with `motions` motions in action 1 (one in the others).
    void WriteCursorActions(int motions) {
        testkit::ActionWriter writer(0x0205);
        // Writes actions 0 to 11. Action 1 gets `motions` motions and the other eleven get 3 each,
        // which the looping cursor test counts on.
        for (int action = 0; action < 12; ++action)
            writer.Action(std::vector<testkit::ActionFileMotion>(action == 1 ? motions : 3));
        const std::string bytes = writer.Bytes();
        testkit::WriteDiskFile(m_client.File("data/sprite/cursors.act"), bytes);
    }

    // The order of these members matters: the file system takes the folder's path, and the
    // services take the addresses of the objects above them. Destruction runs the other way, so
    // the services go before what they point to.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::FakeImageCodec m_codec;
    testkit::FakeTextRasterizer m_text;
    testkit::RecordingProcessLauncher m_launcher;
    testkit::ScopedServices m_moreServices{platform::Services{
        .files = &m_files, .imageCodec = &m_codec, .text = &m_text, .processes = &m_launcher}};
    ScopedArchiveSet m_archives;
};

TEST_F(CModeTest, FrameLoopChangesQueuedSubStatesAndStopsOnTheRunningFlag) {
    ScriptedMode mode;
    mode.countFrames = true;
    // Queued before the loop starts, so the change is delivered in the first frame.
    mode.SetNextSubState(4);
    mode.update = [](ScriptedMode& self) {
        // Queued during update 3, so it takes effect at the start of frame 4 and not in the middle
        // of frame 3.
        if (self.updates == 3) self.SetNextSubState(7);
        if (self.updates == 5) self.StopRunning();
    };
    // Forgets sleeps made during set-up, so that the first entry belongs to frame 1.
    m_clock.ClearSleeps();

    EXPECT_EQ(mode.Run(), 1);

    EXPECT_EQ(mode.updates, 5);
    EXPECT_EQ(mode.changes, (std::vector<int>{4, 7}));
    EXPECT_EQ(mode.GetSubState(), 7);
    // -1 means that no sub-state is waiting: the loop clears the request once it has delivered it.
    EXPECT_EQ(mode.GetNextSubState(), -1);
    // Sub-state 7 began in frame 4: frames 4 and 5 counted.
    EXPECT_EQ(mode.GetSubStateFrames(), 2);
    // One sleep a frame: the pacer's, for the whole frame when the work
    // takes no time. The fade-out's own steps come after the five frames.
    const std::vector<uint32_t>& sleeps = m_clock.Sleeps();
    ASSERT_GE(sleeps.size(), 5u);
    EXPECT_EQ(std::vector<uint32_t>(sleeps.begin(), sleeps.begin() + 5), std::vector<uint32_t>(5, 16u));
}

TEST_F(CModeTest, SettingsChangedInAFrameAreWrittenOnceAtItsEnd) {
    testkit::TempFolder config;
    const std::string path = config.File("registry.txt");
    platform::FileSettingsStore settings(path);
    testkit::ScopedServices installed{platform::Services{.settings = &settings}};
    constexpr auto kUser = platform::RegistryRoot::CurrentUser;
    ScriptedMode mode;
    mode.update = [&](ScriptedMode& self) {
        if (self.updates == 1) {
            for (uint32_t i = 0; i < 5; ++i)
                platform::WriteDword(settings, kUser, "", "V" + std::to_string(i), i);
            // The five values are held in memory for now; nothing reaches the disk in the middle
            // of a frame.
            EXPECT_EQ(settings.GetWriteCount(), 0);
        }
        if (self.updates == 2) {
            // Frame 1 ended with one write holding all its changes.
            EXPECT_EQ(settings.GetWriteCount(), 1);
            // A second store on the same path reads the file itself, so the value cannot come from
            // the first store's memory.
            EXPECT_EQ(platform::ReadDword(platform::FileSettingsStore(path), kUser, "", "V4"), 4u);
        }
        if (self.updates == 4) {
            EXPECT_EQ(settings.GetWriteCount(), 1);  // frames without changes write nothing
            // Written in the same frame that stops the mode, to show that the last frame still
            // saves its changes.
            platform::WriteDword(settings, kUser, "", "Late", 1);
            self.StopRunning();
        }
    };

    mode.Run();

    EXPECT_EQ(mode.updates, 4);
    // One write for the five values of frame 1 and one for the late value of frame 4.
    EXPECT_EQ(settings.GetWriteCount(), 2);
    EXPECT_EQ(platform::ReadDword(platform::FileSettingsStore(path), kUser, "", "Late"), 1u);
}

TEST_F(CModeTest, ASubStateQueuedWhileAModalBoxRunsChangesAfterTheBox) {
    std::vector<int> changesSeen;
    g_modeHost.SetModeFactory([&changesSeen](int) {
        auto mode = std::make_unique<ScriptedMode>();
        mode->update = [&changesSeen](ScriptedMode& self) {
            // Notes how many changes had been delivered when this update began. The expected 0, 0,
            // 0, 1 means that updates 2 and 3, run by the box, did not deliver the request made in
            // update 1.
            changesSeen.push_back(static_cast<int>(self.changes.size()));
            // The box's frames run inside update 1: keep this update's number.
            const int update = self.updates;
            // By the time the box returns, self.updates is 3. Testing the saved number keeps
            // update 1 from going on into the branch for update 3, when the box is already closed.
            if (update == 1) {
                self.SetNextSubState(2);
                // The box's frames call OnUpdate, updates 2 and 3.
                g_windowMgr.ModalMsgBox("Wait", 0, 1);
            }
            if (update == 2) {
                EXPECT_TRUE(g_windowMgr.IsModalBoxOpen());
            }
            // This message to the box's window ends the box, and ModalMsgBox then returns into
            // update 1.
            if (update == 3) g_windowMgr.GetModalWindow()->SendMsg(nullptr, 0);
            if (update == 4) {
                // Two flags are needed: the mode's flag ends the frame loop, and the host's flag
                // ends Run.
                self.StopRunning();
                g_modeHost.StopRunning();
            }
        };
        return mode;
    });
    // Runs under the host because the box is not given the mode and has to reach it through the
    // host.
    g_modeHost.Run(MODE_GAME, "");
    // The factory holds a reference to the local changesSeen, so it is removed before that goes
    // out of scope.
    g_modeHost.SetModeFactory(nullptr);
    EXPECT_FALSE(g_windowMgr.IsModalBoxOpen());
    EXPECT_EQ(changesSeen, (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(CModeTest, QuitFlagEndsTheFrameLoop) {
    ScriptedMode mode;
    mode.update = [](ScriptedMode& self) {
        if (self.updates == 2) WndProc(platform::WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(mode.Run(), 1);
    EXPECT_EQ(mode.updates, 2);
    // The loop ended through the global quit flag; the mode's own flag is left as it was.
    EXPECT_TRUE(mode.IsRunning());
}

TEST_F(CModeTest, ScreenshotMessageSetsPendingAndTheName) {
    ScriptedMode mode;
    // A first argument of 0 stands for no name, and the screenshot is requested all the same.
    EXPECT_EQ(mode.SendMsg(MM_SCREENSHOT, 0, 0, 0), 0);
    EXPECT_TRUE(mode.IsScreenshotPending());
    EXPECT_EQ(mode.GetScreenshotName(), "");

    const char* name = "boss_";
    // The name travels as a pointer inside the integer argument.
    mode.SendMsg(MM_SCREENSHOT, reinterpret_cast<intptr_t>(name), 0, 0);
    EXPECT_EQ(mode.GetScreenshotName(), "boss_");
}

TEST_F(CModeTest, OtherMessagesChangeNothing) {
    ScriptedMode mode;
    // Includes a negative and a very large number, so a message outside the known range must be
    // ignored as well.
    for (const int message : {0, 1, 3, 67, 69, -1, 100000}) {
        EXPECT_EQ(mode.SendMsg(message, 5, 6, 7), 0);
        EXPECT_TRUE(mode.IsRunning());
        EXPECT_FALSE(mode.IsScreenshotPending());
        EXPECT_TRUE(g_modeHost.IsRunning());
    }
}

TEST_F(CModeTest, QuitMessageStopsModeAndHostAndQueuesTheSaves) {
    ASSERT_TRUE(CAccountLinkedUserDataMgr::CreateInstance());
    ASSERT_TRUE(CCharacterLinkedUserDataMgr::CreateInstance());
    ASSERT_TRUE(CAdventurerAgencyMgr::CreateInstance());
    LoadedPlayerWithOwnBoardEntry();
    // With service type 11 the host's Quit opens a page, so the launcher count below shows that
    // the message went through it.
    GetClientState().m_serviceType = 11;
    // Built on the stack and not by the host, so the host has no game mode while this one quits.
    ScriptedMode mode;

    EXPECT_EQ(mode.SendMsg(MM_QUIT, 0, 0, 0), 0);

    EXPECT_FALSE(mode.IsRunning());
    EXPECT_FALSE(g_modeHost.IsRunning());
    EXPECT_EQ(CAccountLinkedUserDataMgr::GetInstance()->GetPendingSaveCount(), 1);
    // Without a live game mode the character data is not saved.
    EXPECT_EQ(CCharacterLinkedUserDataMgr::GetInstance()->GetPendingSaveCount(), 0);
    // The target id is still 0, so no withdrawal was sent, although the player does lead an entry.
    EXPECT_EQ(CAdventurerAgencyMgr::GetInstance()->stopTargetAid, 0u) << "the own entry stays";
    EXPECT_EQ(m_launcher.OpenedUrls().size(), 1u);
}

TEST_F(CModeTest, QuitFromTheGameModeSavesTheCharacterToo) {
    ASSERT_TRUE(CCharacterLinkedUserDataMgr::CreateInstance());
    ASSERT_TRUE(CAdventurerAgencyMgr::CreateInstance());
    LoadedPlayerWithOwnBoardEntry();
    g_modeHost.SetModeFactory([](int) {
        auto mode = std::make_unique<ScriptedMode>();
        mode->update = [](ScriptedMode& self) { self.SendMsg(MM_QUIT, 0, 0, 0); };
        return mode;
    });
    // Started through the host as MODE_GAME, which gives the quit a live game mode; that is the
    // difference from the test above. The account manager does not exist here, so quitting has to
    // work without it.
    g_modeHost.Run(MODE_GAME, "prt_fild08.rsw");
    EXPECT_EQ(CCharacterLinkedUserDataMgr::GetInstance()->GetPendingSaveCount(), 1);
    EXPECT_EQ(CAdventurerAgencyMgr::GetInstance()->stopTargetAid, kCModeOwnAccount) << "the own entry is withdrawn";
}

TEST_F(CModeTest, CursorTypeOneHoldsItsLastMotion) {
    // Five motions have the indexes 0 to 4, so 4 is the motion to be held.
    WriteCursorActions(5);
    ScriptedMode mode;
    mode.SetCursor(1);
    // Delay 4 ticks of 24 ms: motion 2 after 8 ticks, held at 4 from 20 ticks on.
    m_clock.AdvanceMilliseconds(8 * 24);
    mode.DrawCursor();
    EXPECT_EQ(mode.GetCursorFrame(), 2);
    m_clock.AdvanceMilliseconds(12 * 24);
    mode.DrawCursor();
    EXPECT_EQ(mode.GetCursorFrame(), 4);
    // 8 + 12 + 100 = 120 ticks have now passed. Divided by the delay of 4 that gives motion 30,
    // which is held at the last index, 4.
    m_clock.AdvanceMilliseconds(100 * 24);
    mode.DrawCursor();
    EXPECT_EQ(mode.GetCursorFrame(), 4);
}

TEST_F(CModeTest, OtherCursorsLoopWithTheirDelay) {
    WriteCursorActions(5);
    ScriptedMode mode;
    mode.SetCursor(7);  // delay 10 ticks, 3 motions
    // 40 ticks at 10 a motion make 4 steps, and 4 modulo 3 motions is 1.
    m_clock.AdvanceMilliseconds(40 * 24);
    mode.DrawCursor();
    EXPECT_EQ(mode.GetCursorFrame(), 1);
    // Setting the same type again does not restart the animation.
    mode.SetCursor(7);
    // 50 ticks since the first SetCursor make 5 steps, and 5 modulo 3 is 2. A restarted animation
    // would have made one step and shown motion 1.
    m_clock.AdvanceMilliseconds(10 * 24);
    mode.DrawCursor();
    EXPECT_EQ(mode.GetCursorFrame(), 2);
}

TEST_F(CModeTest, PressCursorPlaysOnlyWhileTheButtonIsDown) {
    WriteCursorActions(5);
    ScriptedMode mode;
    mode.SetCursor(2);
    m_clock.AdvanceMilliseconds(8 * 24);
    mode.DrawCursor();
    // Time has passed, but with the button up the cursor stays on its first motion.
    EXPECT_EQ(mode.GetCursorFrame(), 0);

    g_mouse.OnMessage(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 0);
    // The message alone is not enough: Update carries it into the button state that the cursor
    // reads.
    g_mouse.Update();
    m_clock.AdvanceMilliseconds(4 * 24);
    mode.DrawCursor();
    EXPECT_EQ(mode.GetCursorFrame(), 1);
}

TEST_F(CModeTest, CursorWithoutItsFileStaysOnTheFirstMotion) {
    // No cursor file is written here, so drawing has to cope with a missing resource.
    ScriptedMode mode;
    mode.SetCursor(3);
    m_clock.AdvanceMilliseconds(1000);
    mode.DrawCursor();
    EXPECT_EQ(mode.GetCursorFrame(), 0);
}

TEST_F(CModeTest, AMissingCursorFileIsAskedForOnlyOnce) {
    ScriptedMode mode;
    for (int frame = 0; frame < 3; ++frame) mode.DrawCursor();
    int loaderReports = 0;
    // Other files may be missing too and show boxes of their own, so only the exact text for the
    // cursor file is counted.
    for (const auto& box : m_boxes.ShownBoxes())
        if (box.text == "Cannot find File : sprite\\cursors.act") ++loaderReports;
    EXPECT_EQ(loaderReports, 1) << "the missing file is not read again each frame";
    EXPECT_EQ(mode.GetCursorFrame(), 0);
}

TEST_F(CModeTest, BalloonIsKeptOnTheScreen) {
    ScriptedMode mode;
    mode.ShowBalloonText("a_b_c", -10, 20, 0x112233, 1);
    UITransBalloonText* balloon = mode.GetBalloon();
    ASSERT_NE(balloon, nullptr);
    // The asked position of -10 is moved to -3: the balloon may stick out of the screen by 3
    // pixels and no more.
    EXPECT_EQ(balloon->m_x, -3);
    EXPECT_EQ(balloon->m_y, 20);
    // Underscores in the text are shown as spaces.
    EXPECT_EQ(balloon->m_lines, (std::vector<std::string>{"a b c"}));
    // Red and blue change places: 0x112233 goes in and 0x332211 comes out.
    EXPECT_EQ(balloon->m_textColor, 0x332211u);
    BackRect back;
    EXPECT_TRUE(balloon->GetBackRect(back));
    EXPECT_EQ(back.colour, 0x88000000u);
    EXPECT_EQ(back.x, -3);
    EXPECT_EQ(balloon->m_colorCodes, 1);

    mode.ShowBalloonText("x", 5000, 5000, 0, 0);
    // The second call reuses the existing balloon, which is why the old pointer may be read below.
    EXPECT_EQ(mode.GetBalloon(), balloon);
    // The same 3 pixels apply on this side: the right edge x + width ends at kScreenWidth + 3, and
    // the bottom edge follows the same rule.
    EXPECT_EQ(balloon->m_x, kScreenWidth - balloon->m_width + 3);
    EXPECT_EQ(balloon->m_y, kScreenHeight - balloon->m_height + 3);
}

TEST_F(CModeTest, BalloonTextIsBoundedAndEmptyTextShowsNothing) {
    ScriptedMode mode;
    mode.ShowBalloonText("", 0, 0, 0, 0);
    mode.ShowBalloonText(nullptr, 0, 0, 0, 0);
    // Neither an empty nor a null text creates a balloon.
    EXPECT_EQ(mode.GetBalloon(), nullptr);

    // One letter repeated has no spaces that line breaking could drop, so the line lengths add up
    // to the number of bytes kept.
    const std::string longText(5000, 'w');
    mode.ShowBalloonText(longText.c_str(), 0, 0, 0, 0);
    ASSERT_NE(mode.GetBalloon(), nullptr);
    size_t shownBytes = 0;
    for (const std::string& line : mode.GetBalloon()->m_lines) shownBytes += line.size();
    // Of 5000 bytes 1023 are kept, summed over the lines the text was broken into.
    EXPECT_EQ(shownBytes, 1023u);
}

TEST_F(CModeTest, BalloonExpiresAfter100Milliseconds) {
    ScriptedMode mode;
    mode.ShowBalloonText("hello", 0, 0, 0, 0);
    // Checks both sides of the limit: at 99 ms the balloon is still there, at exactly 100 ms it
    // goes.
    m_clock.AdvanceMilliseconds(99);
    mode.ExpireBalloon();
    EXPECT_NE(mode.GetBalloon(), nullptr);
    m_clock.AdvanceMilliseconds(1);
    mode.ExpireBalloon();
    EXPECT_EQ(mode.GetBalloon(), nullptr);

    mode.ShowBalloonText("hello", 0, 0, 0, 0);
    // Removal does not wait for the time: the clock has not moved since the balloon was shown.
    mode.RemoveBalloon();
    EXPECT_EQ(mode.GetBalloon(), nullptr);
}

TEST_F(CModeTest, FadeInDarkensTheScreenFor255Milliseconds) {
    ScriptedMode mode;
    mode.StartFadeIn();
    mode.DrawFadeIn();
    EXPECT_EQ(QueuedPrims(), 1u);
    // Nothing is rendered here, so the queued primitive would stay and be counted again after the
    // next draw.
    g_renderer->ClearRenderLists();

    m_clock.AdvanceMilliseconds(254);
    mode.DrawFadeIn();
    EXPECT_EQ(QueuedPrims(), 1u);
    g_renderer->ClearRenderLists();

    // 254 + 1 = 255 ms: the fade is over at exactly this time and draws nothing more.
    m_clock.AdvanceMilliseconds(1);
    mode.DrawFadeIn();
    EXPECT_EQ(QueuedPrims(), 0u);
}

TEST_F(CModeTest, FadeOutTakes255MillisecondsWithOrWithoutTheLogo) {
    // The logo file is missing here: the fade runs its full time without it.
    // The blit itself is UIWindowMgr::DrawBitmapAt's (tested with the manager).
    for (const bool drawLogo : {true, false}) {
        ScriptedMode mode;
        // The test does not advance the clock itself, so the elapsed time is what the fade waited.
        const uint32_t start = m_clock.TimeGetTime();
        mode.FadeOutScreen(drawLogo);
        const uint32_t elapsed = m_clock.TimeGetTime() - start;
        EXPECT_GE(elapsed, 255u);
        // Leaves room for one millisecond, in case the last step passes the end.
        EXPECT_LE(elapsed, 256u);
    }
}

TEST_F(CModeTest, WithoutAShownScreenTheFadeOutNeitherWaitsNorDraws) {
    g_modeHost.SetScreenShown(false);
    ScriptedMode mode;
    const uint32_t start = m_clock.TimeGetTime();
    // The count is compared with its value before the call, since earlier code may have presented
    // frames already.
    const int32_t presents = Device().GetPresentCount();
    Device().ClearDraws();
    mode.FadeOutScreen(true);
    EXPECT_EQ(m_clock.TimeGetTime(), start);
    EXPECT_EQ(Device().GetPresentCount(), presents);
    EXPECT_TRUE(Device().GetDraws().empty());
}

TEST_F(CModeTest, TheLoginModeRasterisesItsFramesOnlyOnAShownScreen) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        // A hidden screen must not stop the mode from updating; it only keeps the frames from the
        // device.
        g_modeHost.SetScreenShown(shown);
        const int32_t presents = Device().GetPresentCount();
        Device().ClearDraws();
        CLoginMode mode;
        mode.OnUpdate();
        mode.OnUpdate();
        EXPECT_EQ(Device().GetDraws().empty(), !shown);
        // Two updates present two frames on a shown screen and none on a hidden one.
        EXPECT_EQ(Device().GetPresentCount() - presents, shown ? 2 : 0);
        // Holds in both passes. Lists that were merely left unrendered would grow with each update
        // while the screen is hidden.
        EXPECT_EQ(QueuedPrims(), 0u) << "dropped draws do not pile up";
    }
}

TEST_F(CModeTest, ScreenshotsTakeConsecutiveFreeNumbers) {
    GetClientState().m_serviceType = 1;
    // The colon and the question mark cannot stand in a file name and become underscores, which
    // gives "Main_Server_" in front of the number.
    GetClientState().m_serverName = "Main:Server?";
    // Takes number 000 for the first name, so the search has to move on to 001 and leave this file
    // as it is.
    testkit::WriteDiskFile(m_client.File("ScreenShot/shot_screenMain_Server_000.jpg"), "old");
    ScriptedMode mode;
    // The slash is replaced too: "shot/" becomes the prefix "shot_" and not a folder.
    const char* name = "shot/";
    mode.SendMsg(MM_SCREENSHOT, reinterpret_cast<intptr_t>(name), 0, 0);
    mode.TakeScreenshot();
    // Without a name the file has no prefix. It gets 002 although its own 000 is free, because the
    // counter goes on from the last number used.
    mode.SendMsg(MM_SCREENSHOT, 0, 0, 0);
    mode.TakeScreenshot();

    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("ScreenShot/shot_screenMain_Server_000.jpg")), "old");
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("ScreenShot/shot_screenMain_Server_001.jpg")), "JPG");
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("ScreenShot/screenMain_Server_002.jpg")), "JPG");
    // Taking the screenshot uses up the request and its name, so the next frame does not take
    // another.
    EXPECT_FALSE(mode.IsScreenshotPending());
    EXPECT_EQ(mode.GetScreenshotName(), "");
    // Only the saved reports count: a resource the mode asked for may have
    // reported its own failure in the chat lines too.
    std::vector<UIWindowMgr::PendingChatLine> saved;
    for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines()) {
        if (line.text.ends_with(" is Saved.")) saved.push_back(line);
    }
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].text, "ScreenShot\\shot_screenMain_Server_001.jpg is Saved.");
    EXPECT_EQ(saved[0].colour, 0x00FF00u);
    EXPECT_EQ(saved[1].text, "ScreenShot\\screenMain_Server_002.jpg is Saved.");
}

TEST_F(CModeTest, ScreenshotCaptionIsDrawnWithAnOutline) {
    // Service type 1 has a caption even with account id 0, while type 0 with that id would have an
    // empty one.
    GetClientState().m_serviceType = 1;
    ScriptedMode mode;
    mode.SendMsg(MM_SCREENSHOT, 0, 0, 0);
    mode.TakeScreenshot();
    ASSERT_EQ(m_text.draws.size(), 5u);
    // Four copies, each one pixel away from (4, 16) to the right, left, top and bottom, form the
    // outline. The text itself comes last, so it lies on top of them.
    const std::vector<std::array<int32_t, 2>> expected = {{5, 16}, {3, 16}, {4, 15}, {4, 17}, {4, 16}};
    for (size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(m_text.draws[index].x, expected[index][0]);
        EXPECT_EQ(m_text.draws[index].y, expected[index][1]);
    }
    // The mask drops the alpha byte: the outline is black and the text, checked next, is white.
    EXPECT_EQ(m_text.draws[0].colour & 0xFFFFFF, 0u);
    EXPECT_EQ(m_text.draws[4].colour & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(CModeTest, NoScreenshotWithoutARequestOrAFolder) {
    ScriptedMode mode;
    // No request was made, so nothing may be encoded.
    mode.TakeScreenshot();
    EXPECT_TRUE(m_codec.encodes.empty());

    // A file where the folder belongs: the folder cannot be made.
    testkit::WriteDiskFile(m_client.File("ScreenShot"), "file");
    mode.SendMsg(MM_SCREENSHOT, 0, 0, 0);
    mode.TakeScreenshot();
    // The request is dropped on failure as well, so a folder that cannot be made is not tried
    // again in every frame.
    EXPECT_FALSE(mode.IsScreenshotPending());
    EXPECT_TRUE(m_codec.encodes.empty());
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());
}

// One row of the caption table: the date and time are the same for all rows, so only the service
// type and the account id vary.
struct CaptionCase {
    int serviceType;
    int32_t accountId;
    std::string expected;
};

class ScreenshotCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ScreenshotCaptionTest, WritesDateTimeAndAccount) {
    const CaptionCase& c = GetParam();
    // The arguments are year, month, day, weekday, hour, minute and second. The weekday is passed
    // in and counted from Sunday as 0, so 6 is Saturday.
    EXPECT_EQ(MakeScreenshotCaption(2026, 3, 7, 6, 9, 5, 1, c.serviceType, c.accountId), c.expected);
}

// Service type 1 gets the date and time alone, type 0 without an account gets nothing, and type 0
// with an account gets both parts. The letters come from AccountIdLetters itself, so the last row
// checks the layout and not the letters.
INSTANTIATE_TEST_SUITE_P(
    Captions, ScreenshotCaptionTest,
    ::testing::Values(CaptionCase{1, 0, "2026/03/07/Saturday  09: 05: 01"}, CaptionCase{0, 0, ""},
                      CaptionCase{0, 2000123,
                                  "2026/03/07/Saturday  09: 05: 01     " + AccountIdLetters(2000123)}));

TEST(AccountIdLettersTest, OneLetterPerDigitAtMostNine) {
    EXPECT_EQ(AccountIdLetters(10).size(), 2u);
    // 10 and 20 share only their last digit, so equal letters at index 1 mean that the highest
    // digit is written first.
    EXPECT_EQ(AccountIdLetters(10)[1], AccountIdLetters(20)[1]);
    EXPECT_NE(AccountIdLetters(1), AccountIdLetters(2));
    EXPECT_EQ(AccountIdLetters(123456789).size(), 9u);
    // Only the low nine digits are written.
    EXPECT_EQ(AccountIdLetters(2123456789), AccountIdLetters(123456789));
    // Zero gives no letters at all, not one letter for the digit 0.
    EXPECT_EQ(AccountIdLetters(0), "");
}

TEST(SanitiseFileNamePartTest, ReplacesCharactersFileNamesCannotHold) {
    // Nine forbidden characters give nine underscores: they are replaced one for one, so the
    // length stays the same.
    EXPECT_EQ(SanitiseFileNamePart("a\"*/:<>?\\|b"), "a_________b");
    EXPECT_EQ(SanitiseFileNamePart("plain name"), "plain name");
}

TEST_F(CModeTest, ScreenTextureMapsTheUsedAreaAndRotatesAboutTheCentre) {
    InitDegreeTables();
    CTexture texture(100, 50, 0);
    texture.Update(0, 0, 100, 50, std::vector<uint32_t>(100 * 50, 0xFFFFFFFF).data(), false, 100);
    ASSERT_GT(texture.GetWidth(), 0);
    RPRIM* prim = DrawScreenTexture({10, 20, 110, 70}, 0, 0.5f, 0x80FFFFFF, &texture, 0.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_NE(prim, nullptr);
    // Vertex 0 is the top-left corner and vertex 3 the bottom-right one, so these two are enough
    // to check the rectangle.
    const TLVERTEX* v = prim->vertices;
    EXPECT_FLOAT_EQ(v[0].x, 10.0f);
    EXPECT_FLOAT_EQ(v[3].x, 110.0f);
    EXPECT_FLOAT_EQ(v[3].y, 70.0f);
    EXPECT_FLOAT_EQ(v[0].rhw, 0.5f);
    EXPECT_FLOAT_EQ(v[0].z, CalcProjectedZ(0.5f));
    // The texture may be wider than its picture. The right edge maps to the used part only: 100
    // used of 128, for example, would give about 0.78 and not 1.
    EXPECT_FLOAT_EQ(v[3].tu,
                    static_cast<float>(texture.GetUsedWidth()) / static_cast<float>(texture.GetWidth()));
    EXPECT_EQ(v[1].diffuse, 0x80FFFFFFu);

    // Seen from the centre (50, 25), the top-left corner lies at (-50, -25), and a quarter turn
    // takes it to (25, -50).
    prim = DrawScreenTexture({0, 0, 100, 50}, 90, 0.5f, 0xFFFFFFFF, &texture, 0.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_NE(prim, nullptr);
    // The top-left corner turns a quarter about (50, 25): to (75, -25).
    EXPECT_NEAR(prim->vertices[0].x, 75.0f, 1e-3);
    EXPECT_NEAR(prim->vertices[0].y, -25.0f, 1e-3);

    // Without a texture nothing is queued and the result is null, so callers have to check it.
    EXPECT_EQ(DrawScreenTexture({0, 0, 1, 1}, 0, 0.5f, 0, nullptr, 0, 0, 1, 1), nullptr);
}

// A sprite of one 4 x 2 picture and an action whose motion has a layer
// without a picture, the picture at (-5, -3), and the picture mirrored.
void WriteMarkSprite(const testkit::TempFolder& client) {
    testkit::SpriteWriter sprite(0x0200);
    // All eight pixels use palette entry 1, which is set to white.
    sprite.RawImage(4, 2, std::vector<uint8_t>(8, 1)).PaletteEntry(1, 255, 255, 255);
    testkit::ActionFileMotion motion;
    testkit::ActionFileClip none;
    // An index of -1 marks a layer without a picture. It comes first, to show that skipping it
    // does not end the motion.
    none.clip.spriteIndex = -1;
    testkit::ActionFileClip plain;
    plain.clip.spriteIndex = 0;
    plain.clip.x = -5;
    plain.clip.y = -3;
    // Copies the plain layer, so the two differ in the mirror flag alone and their corners can be
    // compared.
    testkit::ActionFileClip mirrored = plain;
    mirrored.clip.flags = 1;
    motion.clips = {none, plain, mirrored};
    testkit::WriteDiskFile(client.File("data/sprite/mark.spr"), sprite.Bytes());
    testkit::WriteDiskFile(client.File("data/sprite/mark.act"),
                           testkit::ActionWriter(0x0205).Action({motion}).Bytes());
}

TEST_F(CModeTest, ScreenSpriteDrawsEachLayerWithItsOffsetScaleAndMirror) {
    static CSprRes spriteType;
    // The fixture registers only the action type; this test needs sprites too.
    CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &spriteType);
    WriteMarkSprite(m_client);
    auto* act = dynamic_cast<CActRes*>(CResourceCache::GetInstance().GetRes("mark.act"));
    auto* spr = dynamic_cast<CSprRes*>(CResourceCache::GetInstance().GetRes("mark.spr"));
    ASSERT_NE(act, nullptr);
    ASSERT_NE(spr, nullptr);

    DrawScreenSprite(100.0f, 50.0f, act, spr, 0, 0, 2.0f, 0, 0xFAFFFFFF, kScreenDrawFlags);

    // Three layers give two primitives, as the one without a picture is skipped.
    ASSERT_EQ(QueuedPrims(), 2u);
    std::vector<const RPRIM*> prims;
    // Gathers the primitives from the lists in queue order, so the plain layer is expected first
    // and the mirrored one second.
    for (int32_t list = 0; list < RL_COUNT; ++list) {
        for (size_t index = 0; index < g_renderer->GetListSize(static_cast<RenderListId>(list)); ++index)
            prims.push_back(g_renderer->GetListEntry(static_cast<RenderListId>(list), index));
    }
    // left -10, right (-5 + 4 - 1) x 2 = -4, top -6, bottom -4; half a pixel added.
    const TLVERTEX* plain = prims[0]->vertices;
    EXPECT_FLOAT_EQ(plain[0].x, 90.5f);
    EXPECT_FLOAT_EQ(plain[0].y, 44.5f);
    EXPECT_FLOAT_EQ(plain[3].x, 96.5f);
    // The bottom is (-3 + 2 - 1) x 2 = -4, so 50 - 4 + 0.5 = 46.5.
    EXPECT_FLOAT_EQ(plain[3].y, 46.5f);
    EXPECT_FLOAT_EQ(plain[0].rhw, 0.999999f);
    EXPECT_EQ(plain[0].diffuse, 0xFAFFFFFFu);
    const TLVERTEX* mirrored = prims[1]->vertices;
    // Mirroring swaps the left and right positions and leaves the texture coordinates alone:
    // vertex 0 now stands at the right edge but still shows the picture's left side.
    EXPECT_FLOAT_EQ(mirrored[0].x, 96.5f);
    EXPECT_FLOAT_EQ(mirrored[1].x, 90.5f);
    EXPECT_FLOAT_EQ(mirrored[0].tu, plain[0].tu);

    // Motions that do not exist and missing files draw nothing.
    g_renderer->ClearRenderLists();
    DrawScreenSprite(0.0f, 0.0f, act, spr, 9, 9, 1.0f, 0, 0xFFFFFFFF, kScreenDrawFlags);
    DrawScreenSprite(0.0f, 0.0f, nullptr, spr, 0, 0, 1.0f, 0, 0xFFFFFFFF, kScreenDrawFlags);
    EXPECT_EQ(QueuedPrims(), 0u);
}

TEST_F(CModeTest, BlankModeShowsClearedFramesUntilTheWindowCloses) {
    platform::QueuedEventPump pump;
    SetMainEventPump(&pump);
    CBlankMode mode;
    // Drops what set-up recorded, so that entry 0 is the mode's first device call.
    Device().ClearTrace();
    // Posted before Run, because nothing in the test could end the loop once it has started.
    pump.PostMessage({platform::WM_CLOSE, 0, 0});

    EXPECT_EQ(mode.Run(), 1);
    // The pump is a local and TearDown does not detach it, so that is done here, before the checks
    // that could leave the test early.
    SetMainEventPump(nullptr);

    EXPECT_EQ(g_sysQuit, 1);
    EXPECT_EQ(pump.Pending(), 0u);
    ASSERT_FALSE(Device().GetTrace().empty());
    // rfind with position 0 matches only at the start, so this asks whether the first entry begins
    // with "Clear".
    EXPECT_EQ(Device().GetTrace()[0].rfind("Clear", 0), 0u);
    EXPECT_GE(Device().GetPresentCount(), 1);
}

}  // namespace
