/*
 * Runs the global mode host with scripted modes that write their life cycle into one shared log,
 * and compares that log, the host's state and the quit flag with what is expected. A test installs
 * a factory, calls Run, and steers the host from inside the mode bodies, because Run returns only
 * when the modes have ended. The fixture puts the process-wide state back before and after a test,
 * so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "framework/CConfigMgr.h"
#include "platform/PosixFileSystem.h"
#include "platform/QueuedEventPump.h"
#include "platform/WindowMessages.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"

namespace {

// A mode that writes its life into a shared log and runs a scripted body.
class LoggingMode : public CMode {
public:
    LoggingMode(int type, std::vector<std::string>& log, std::function<void(LoggingMode&)> body)
        : m_type(type), m_log(log), m_body(std::move(body)) {}
    ~LoggingMode() override { m_log.push_back("delete " + std::to_string(m_type)); }

    // worldName must not be null, since it is appended to a std::string.
    void OnInit(const char* worldName) override {
        m_log.push_back("init " + std::to_string(m_type) + " " + worldName);
    }
    int Run() override {
        m_log.push_back("run " + std::to_string(m_type));
        // Tests pass {} for a mode they do not script, and calling an empty std::function would
        // throw.
        if (m_body) m_body(*this);
        return 1;
    }
    void OnExit() override { m_log.push_back("exit " + std::to_string(m_type)); }

private:
    int m_type;
    // The destructor still writes here, so the log must outlive the mode.
    std::vector<std::string>& m_log;
    std::function<void(LoggingMode&)> m_body;
};

class CModeHostTest : public ::testing::Test {
protected:
    CModeHostTest() {
        EXPECT_TRUE(CConfigMgr::CreateInstance());
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
        g_modeHost.Reset();
        g_sysQuit = 0;
    }
    ~CModeHostTest() override {
        // The pump is a local of the test body and is already gone when this destructor runs, so
        // its pointer is dropped first.
        SetMainEventPump(nullptr);
        g_modeHost.Reset();
        g_sysQuit = 0;
        ResetClientStateForTests();
        CConfigMgr::DestroyInstance();
    }

    // Each mode type runs the body given for it; the first run of each type
    // is what the tests script.
    void UseBodies(std::function<void(LoggingMode&)> login, std::function<void(LoggingMode&)> game) {
        // The bodies are captured by value because the factory is called long after UseBodies has
        // returned.
        g_modeHost.SetModeFactory([this, login, game](int type) -> std::unique_ptr<CMode> {
            // Counted before the type is looked at, so a request for an unknown type counts too.
            ++m_created;
            if (type == MODE_LOGIN) return std::make_unique<LoggingMode>(type, m_log, login);
            if (type == MODE_GAME) return std::make_unique<LoggingMode>(type, m_log, game);
            return nullptr;
        });
    }

    testkit::ManualClock m_clock;
    testkit::RecordingProcessLauncher m_launcher;
    // Declared after the clock and the launcher because it holds their addresses: members are
    // destroyed in reverse order.
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .processes = &m_launcher}};
    std::vector<std::string> m_log;
    int m_created = 0;
};

TEST_F(CModeHostTest, SwitchEndsTheLoginModeAndStartsTheGameModeOnTheNewWorld) {
    CMode* seenLogin = nullptr;
    // A start value that is not null, so the null check at the end also proves that the game body
    // ran.
    CMode* seenGameAsLogin = reinterpret_cast<CMode*>(1);
    UseBodies(
        [&seenLogin](LoggingMode& mode) {
            seenLogin = g_modeHost.GetLoginMode();
            EXPECT_EQ(g_modeHost.GetGameMode(), nullptr);
            // Switch clears the mode's running flag and returns; the login mode is deleted later,
            // after Run and OnExit, and before the game mode gets its init.
            g_modeHost.Switch(MODE_GAME, "lowmarsh.rsw");
            EXPECT_FALSE(mode.IsRunning());
        },
        [&seenGameAsLogin](LoggingMode& mode) {
            EXPECT_EQ(g_modeHost.GetGameMode(), &mode);
            seenGameAsLogin = g_modeHost.GetLoginMode();
            g_modeHost.Quit();
        });

    g_modeHost.Run(MODE_LOGIN, "login.rsw");

    EXPECT_EQ(m_log, (std::vector<std::string>{"init 0 login.rsw", "run 0", "exit 0", "delete 0",
                                               "init 1 lowmarsh.rsw", "run 1", "exit 1", "delete 1"}));
    EXPECT_NE(seenLogin, nullptr);
    EXPECT_EQ(seenGameAsLogin, nullptr);
    EXPECT_EQ(g_modeHost.GetCurrentMode(), nullptr);
    EXPECT_EQ(g_modeHost.GetGameMode(), nullptr);
    EXPECT_FALSE(g_modeHost.IsRunning());
}

TEST_F(CModeHostTest, CloseDuringAModeEndsTheModeAndTheHost) {
    // The default login mode reads its sprites and windows from the client folder.
    testkit::TempFolder client;
    platform::PosixFileSystem files{client.Path()};
    testkit::RecordingMessageBoxes boxes;
    // Its message boxes lay out their texts.
    testkit::FakeTextRasterizer text;
    testkit::ScopedServices services{platform::Services{.messageBoxes = &boxes,
                                                        .files = &files,
                                                        .text = &text,
                                                        .codePage = platform::GetServices().codePage}};
    platform::QueuedEventPump pump;
    SetMainEventPump(&pump);
    // The default mode takes the window messages each frame.
    g_modeHost.SetModeFactory({});
    // Posted ahead of the close message: an empty queue at the end shows that both were taken.
    pump.PostMessage({platform::WM_MOUSEMOVE, 0, 0});
    pump.PostMessage({platform::WM_CLOSE, 0, 0});

    g_modeHost.Run(MODE_LOGIN, "login.rsw");

    EXPECT_EQ(g_sysQuit, 1);
    EXPECT_EQ(pump.Pending(), 0u);
    EXPECT_EQ(g_modeHost.GetCurrentMode(), nullptr);
}

TEST_F(CModeHostTest, NoModeIsCreatedAfterTheQuitFlag) {
    // The body never calls Quit on the host; the close message alone has to keep a second mode
    // from being created.
    UseBodies([](LoggingMode&) { WndProc(platform::WM_CLOSE, 0, 0); }, {});
    g_modeHost.Run(MODE_LOGIN, "login.rsw");
    EXPECT_EQ(m_created, 1);
}

TEST_F(CModeHostTest, WorldNamesAreCutToTheirBuffers) {
    const std::string longName(100, 'w');
    std::string seen;
    // The long name is cut twice on its way: Switch stores it as the next world, and the host
    // makes it the current one before the game body reads it.
    UseBodies([&longName](LoggingMode&) { g_modeHost.Switch(MODE_GAME, longName.c_str()); },
              [&seen](LoggingMode&) {
                  seen = g_modeHost.GetWorldName();
                  g_modeHost.Quit();
              });
    g_modeHost.Run(MODE_LOGIN, longName.c_str());
    EXPECT_EQ(seen, std::string(39, 'w'));
    EXPECT_EQ(std::string(g_modeHost.GetNextWorldName()), std::string(39, 'w'));
}

TEST_F(CModeHostTest, SwitchWithoutAModeOnlyStoresTheRequest) {
    // A null world name is stored as an empty string.
    g_modeHost.Switch(MODE_GAME, nullptr);
    EXPECT_EQ(g_modeHost.GetNextModeType(), MODE_GAME);
    EXPECT_STREQ(g_modeHost.GetNextWorldName(), "");
}

TEST_F(CModeHostTest, AnUnknownModeTypeEndsTheRun) {
    UseBodies([](LoggingMode&) { g_modeHost.Switch(7, "x.rsw"); }, {});
    g_modeHost.Run(MODE_LOGIN, "login.rsw");
    // One call for the login mode and one for type 7, which got null from the factory and so ended
    // the run.
    EXPECT_EQ(m_created, 2);
    EXPECT_EQ(g_modeHost.GetCurrentMode(), nullptr);
}

TEST_F(CModeHostTest, QuitOpensThePortalPageOnlyForServiceType11) {
    g_modeHost.Quit();
    EXPECT_FALSE(g_modeHost.IsRunning());
    EXPECT_TRUE(m_launcher.OpenedUrls().empty());

    GetClientState().m_serviceType = 11;
    // The host was stopped by the first Quit already, so opening the page does not depend on a
    // running host.
    g_modeHost.Quit();
    EXPECT_EQ(m_launcher.OpenedUrls().size(), 1u);
}

TEST_F(CModeHostTest, ANotRunningHostRunsNoMode) {
    UseBodies({}, {});
    g_modeHost.Quit();
    g_modeHost.Run(MODE_LOGIN, "login.rsw");
    EXPECT_EQ(m_created, 0);
    // Run stores the world name even though the running flag then keeps it from creating a mode.
    EXPECT_STREQ(g_modeHost.GetWorldName(), "login.rsw");
}

TEST(CopyBoundedTest, CutsAndTerminates) {
    // Filled with letters, so a missing terminator would show. The size counts the terminator: 4
    // bytes hold "abc" and the zero.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    CopyBounded(buffer, sizeof(buffer), "abcdef");
    EXPECT_STREQ(buffer, "abc");
    CopyBounded(buffer, sizeof(buffer), nullptr);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
