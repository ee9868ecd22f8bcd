// The browser helper program over WebKitGTK, driven the way the client
// drives it, on an X server of the test's own and pages of a loopback HTTP
// service.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/BrowserMessageCodec.h"
#include "platform/HelperProcessWebBrowser.h"
#include "support/XvfbDisplay.h"
#include "support/web/LoopbackWebService.h"

// Drives the browser helper as a separate process, through the client class in most tests and over
// a raw socket in one, and checks the events and messages that come back. The suite starts one X
// server and points DISPLAY at it; the helpers and xdotool find it through the inherited
// environment, so it has to be set before they start. Each test gets its own page service and
// event list. Events arrive asynchronously, so tests poll against a deadline, and WaitFor keeps
// what it takes in m_seen for later checks. The last test needs neither a display nor a built
// helper.
extern char** environ;

namespace {

using platform::HelperProcessWebBrowser;
using platform::WebBrowserEvent;
using HelperEventKind = WebBrowserEvent::Kind;

#ifdef MORVANIA_BROWSER_HELPER
constexpr const char* kBrowserHelperProgram = MORVANIA_BROWSER_HELPER;
#else
constexpr const char* kBrowserHelperProgram = "";
#endif

// A browser's first page may wait for WebKit's own processes to start on a
// loaded machine.
constexpr std::chrono::seconds kBrowserEventLimit{60};

// Runs a command to its end; its exit status, or -1 when it cannot run.
int RunHelperTestCommand(std::vector<std::string> arguments) {
    // argv holds pointers into the strings of the by-value parameter, so they stay valid until the
    // function returns. The final null pointer marks the end of the list for the spawned program.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    // posix_spawnp looks the program up in PATH and returns an error number directly instead of
    // setting errno, so any nonzero result means there is no child to wait for.
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait before the child has ended. Only that case is retried;
    // another error gives up with -1.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A child ended by a signal has no exit status and is reported as -1 too, so a caller that
    // compares with 0 treats it as a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The display is static and shared by the suite, while pages and events are ordinary members:
// GoogleTest builds a new fixture object for each test, so events seen by one test can't satisfy
// another.
class HelperProcessWebBrowserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Returning here leaves s_display null and DISPLAY untouched. SetUp and TearDownTestSuite
        // both depend on that.
        if (*kBrowserHelperProgram == '\0') return;
        const char* display = std::getenv("DISPLAY");
        // The value is copied into a string because setenv below may invalidate the pointer from
        // getenv. An unset DISPLAY is saved as an empty string.
        s_savedDisplay = display != nullptr ? display : "";
        s_display = std::make_unique<testkit::XvfbDisplay>();
        if (s_display->IsRunning()) setenv("DISPLAY", s_display->Name().c_str(), 1);
    }
    static void TearDownTestSuite() {
        // A null display means the suite setup returned early and changed nothing, so there is
        // nothing to restore.
        if (s_display == nullptr) return;
        s_display.reset();
        if (s_savedDisplay.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", s_savedDisplay.c_str(), 1);
        }
    }

    void SetUp() override {
        // This check has to come before the next one: without a helper s_display is null, and
        // asking it whether it runs would dereference a null pointer.
        if (*kBrowserHelperProgram == '\0') GTEST_SKIP() << "the browser helper is not built (no WebKitGTK)";
        if (!s_display->IsRunning()) GTEST_SKIP() << "Xvfb is not installed";
        // The scripts in these pages run as the page loads, so a test triggers a popup, a move to
        // a file or a redirect with a single Navigate and no simulated input.
        m_pages.SetPage("/start", "<html><head><title>Start page</title></head><body>start</body></html>");
        m_pages.SetPage("/opener",
                        "<html><body><script>window.open('/popup');</script>opener</body></html>");
        m_pages.SetPage("/popup", "<html><head><title>Popup</title></head><body>popup</body></html>");
        m_pages.SetPage("/to-file",
                        "<html><body><script>location.href='file:///etc/passwd';</script></body></html>");
        m_pages.SetPage("/signin",
                        "<html><body><script>location.replace('/signin-done');</script></body></html>");
        m_pages.SetPage("/signin-done", "<html><head><title>Done</title></head><body>done</body></html>");
    }

    // Uses EXPECT_TRUE because the ASSERT macros return without a value and can't be used in a
    // function that returns one. A failed Create is recorded and the test still continues with the
    // browser it gets.
    std::unique_ptr<HelperProcessWebBrowser> Open(uintptr_t handle = 7) {
        auto browser = std::make_unique<HelperProcessWebBrowser>(kBrowserHelperProgram, handle);
        EXPECT_TRUE(browser->Create({0, 0, 640, 480}, "Morvania"));
        return browser;
    }

    // Takes events until one matches; every event taken is kept in m_seen.
    std::optional<WebBrowserEvent> WaitFor(HelperProcessWebBrowser& browser,
                                           const std::function<bool(const WebBrowserEvent&)>& wanted) {
        // The inner loop empties the queue without sleeping, and the 10 ms pause comes only when
        // no event is waiting. It stops at the first match, so later events stay queued for the
        // next WaitFor or TakeEvent. Reaching the deadline gives nullopt, which tests as false in
        // the assertions.
        const auto deadline = std::chrono::steady_clock::now() + kBrowserEventLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            while (std::optional<WebBrowserEvent> event = browser.TakeEvent()) {
                // Stored before the match is tested, so the matching event is in m_seen as well.
                m_seen.push_back(*event);
                if (wanted(*event)) return event;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    std::optional<WebBrowserEvent> WaitFor(HelperProcessWebBrowser& browser, HelperEventKind kind, const std::string& text) {
        return WaitFor(browser, [&](const WebBrowserEvent& event) { return event.kind == kind && event.text == text; });
    }
    std::optional<WebBrowserEvent> WaitFor(HelperProcessWebBrowser& browser, HelperEventKind kind) {
        return WaitFor(browser, [&](const WebBrowserEvent& event) { return event.kind == kind; });
    }

    // The kinds of the events taken, for a failure message.
    std::string SeenKinds() const {
        std::string kinds;
        for (const WebBrowserEvent& event : m_seen) kinds += std::to_string(static_cast<int>(event.kind)) + " " + event.text + "\n";
        return kinds;
    }

    static std::unique_ptr<testkit::XvfbDisplay> s_display;
    static std::string s_savedDisplay;
    // A browser held in a test body is destroyed before the fixture's members, so the pages stay
    // served for as long as that browser exists.
    LoopbackWebService m_pages;
    std::vector<WebBrowserEvent> m_seen;
};

std::unique_ptr<testkit::XvfbDisplay> HelperProcessWebBrowserTest::s_display;
std::string HelperProcessWebBrowserTest::s_savedDisplay;

TEST_F(HelperProcessWebBrowserTest, APageLoadsAndReportsItsAddressAndTitle) {
    auto browser = Open();
    EXPECT_EQ(browser->GetNativeHandle(), 7u);
    EXPECT_FALSE(browser->IsVisible());
    ASSERT_TRUE(browser->Navigate(m_pages.Url("/start")));
    EXPECT_TRUE(browser->IsVisible());
    ASSERT_TRUE(WaitFor(*browser, HelperEventKind::LoadFinished, m_pages.Url("/start")));
    // The title may be reported before or after the load finishes. If it came earlier, WaitFor has
    // already taken it from the queue, so m_seen is searched first; the second wait runs only when
    // it isn't there, as it would otherwise sit out the whole limit.
    const bool titled = std::any_of(m_seen.begin(), m_seen.end(), [](const WebBrowserEvent& event) {
        return event.kind == HelperEventKind::TitleChanged && event.text == "Start page";
    });
    EXPECT_TRUE(titled || WaitFor(*browser, HelperEventKind::TitleChanged, "Start page"));
    // The start and the address are looked up among events already taken, with no further wait.
    const bool started = std::any_of(m_seen.begin(), m_seen.end(), [&](const WebBrowserEvent& event) {
        return event.kind == HelperEventKind::LoadStarted && event.text == m_pages.Url("/start");
    });
    const bool located = std::any_of(m_seen.begin(), m_seen.end(), [&](const WebBrowserEvent& event) {
        return event.kind == HelperEventKind::LocationChanged && event.text == m_pages.Url("/start");
    });
    EXPECT_TRUE(started);
    EXPECT_TRUE(located);
}

TEST_F(HelperProcessWebBrowserTest, ANewWindowOfAPageIsHandedToTheClient) {
    auto browser = Open();
    ASSERT_TRUE(browser->Navigate(m_pages.Url("/opener")));
    ASSERT_TRUE(WaitFor(*browser, HelperEventKind::NewWindowRequested, m_pages.Url("/popup")));
    // The helper itself opens no page for it.
    WaitFor(*browser, HelperEventKind::LoadFinished, m_pages.Url("/opener"));
    // Proving that something does not happen needs a pause: events of a wrongly opened page get
    // half a second to arrive before the queue is emptied.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    while (std::optional<WebBrowserEvent> event = browser->TakeEvent()) m_seen.push_back(*event);
    for (const WebBrowserEvent& event : m_seen) {
        // The popup's address may appear only as a request to the client. Any other kind carrying
        // it, such as LoadStarted or LocationChanged, would mean the helper loaded the page
        // itself.
        EXPECT_FALSE(event.kind != HelperEventKind::NewWindowRequested && event.text == m_pages.Url("/popup"))
            << static_cast<int>(event.kind);
    }
}

TEST_F(HelperProcessWebBrowserTest, OtherSchemesAreRefusedFromTheClientAndFromPages) {
    auto browser = Open();
    // The client refuses this address itself: Navigate returns false and the browser stays hidden,
    // where an accepted address makes it visible at once.
    EXPECT_FALSE(browser->Navigate("file:///etc/passwd"));
    EXPECT_FALSE(browser->IsVisible());
    ASSERT_TRUE(browser->Navigate(m_pages.Url("/to-file")));
    ASSERT_TRUE(WaitFor(*browser, HelperEventKind::LoadFinished, m_pages.Url("/to-file")));
    // The page's own move to a file is refused (by the helper, or by the
    // engine before it asks): the page stays.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    while (std::optional<WebBrowserEvent> event = browser->TakeEvent()) m_seen.push_back(*event);
    for (const WebBrowserEvent& event : m_seen) {
        EXPECT_FALSE(event.kind == HelperEventKind::LocationChanged && event.text.rfind("file:", 0) == 0) << event.text;
        EXPECT_FALSE(event.kind == HelperEventKind::LoadFinished && event.text.rfind("file:", 0) == 0) << event.text;
    }
}

// The helper spoken to directly, the way a damaged or hostile client would.
TEST_F(HelperProcessWebBrowserTest, TheHelperRefusesOtherSchemesAndEndsOnAnUnknownMessage) {
    // The client class refuses file addresses in its own Navigate, so the helper's check is
    // reached by writing encoded messages straight to its socket. Close-on-exec keeps the two
    // original descriptors out of the helper.
    int ends[2] = {-1, -1};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper expects its connection on descriptor 3. The duplicate made by dup2 does not carry
    // the close-on-exec flag, so it survives the exec.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    std::string program = kBrowserHelperProgram;
    char* argv[] = {program.data(), nullptr};
    pid_t helper = -1;
    ASSERT_EQ(posix_spawn(&helper, argv[0], &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The test must drop its copy of the helper's end. While it stayed open, recv would not report
    // end of stream after the helper had gone.
    close(ends[1]);
    const auto sendBytes = [&](const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to an ended helper into an error return; otherwise SIGPIPE
        // would kill the test program. A partial write counts as failure too.
        return send(ends[0], bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    };
    // Both messages go out in one write, so the helper may read them together and has to split
    // them by their lengths.
    ASSERT_TRUE(sendBytes(platform::BrowserMessageCodec::Encode(
                              platform::BrowserMessageCodec::MakeSize(platform::BrowserMessageType::Create, 320, 200, "T")) +
                          platform::BrowserMessageCodec::Encode({platform::BrowserMessageType::Navigate, "file:///etc/passwd"})));

    platform::BrowserMessageCodec reader(platform::BrowserMessageCodec::Direction::ToClient);
    std::vector<platform::BrowserMessageType> types;
    std::string refused;
    const auto deadline = std::chrono::steady_clock::now() + kBrowserEventLimit;
    while (refused.empty() && std::chrono::steady_clock::now() < deadline) {
        pollfd readable{ends[0], POLLIN, 0};
        // The 100 ms timeout lets the loop look at its deadline again even when the helper stays
        // silent.
        if (poll(&readable, 1, 100) <= 0) continue;
        char chunk[512];
        const ssize_t count = recv(ends[0], chunk, sizeof(chunk), 0);
        ASSERT_GT(count, 0) << "the helper ended";
        ASSERT_TRUE(reader.Feed(std::string_view(chunk, static_cast<size_t>(count))));
        platform::BrowserMessage message;
        // Message boundaries don't follow recv boundaries, so one chunk can complete several
        // messages; they are taken until the reader has no more ready.
        while (reader.Take(message) == platform::BrowserMessageCodec::Status::Ready) {
            types.push_back(message.type);
            if (message.type == platform::BrowserMessageType::NavigationRefused) refused = message.payload;
        }
    }
    EXPECT_EQ(refused, "file:///etc/passwd");
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), platform::BrowserMessageType::Created);

    // A message of no known type ends the helper.
    ASSERT_TRUE(sendBytes(std::string("\x63\x00\x00", 3)));
    int status = 0;
    bool ended = false;
    const auto endDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended && std::chrono::steady_clock::now() < endDeadline) {
        // With WNOHANG waitpid returns 0 while the helper runs and its process id once it has been
        // reaped. After that the id must not be signalled or waited for again, because the system
        // may reuse it.
        ended = waitpid(helper, &status, WNOHANG) == helper;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A helper that outlives the limit is killed and reaped here so that it doesn't linger past
    // the test. The checks below then fail, since death by SIGKILL is not a normal exit.
    if (!ended) {
        kill(helper, SIGKILL);
        waitpid(helper, &status, 0);
    }
    close(ends[0]);
    EXPECT_TRUE(ended) << "the helper still ran";
    EXPECT_TRUE(WIFEXITED(status));
}

TEST_F(HelperProcessWebBrowserTest, ARedirectIsSeenInThePageAddress) {
    auto browser = Open();
    ASSERT_TRUE(browser->Navigate(m_pages.Url("/signin")));
    EXPECT_TRUE(WaitFor(*browser, HelperEventKind::LocationChanged, m_pages.Url("/signin-done")));
}

TEST_F(HelperProcessWebBrowserTest, TheAddressBarTakesTypedAddressesOnlyWhileShown) {
    auto browser = Open();
    ASSERT_TRUE(browser->Navigate(m_pages.Url("/start")));
    ASSERT_TRUE(WaitFor(*browser, HelperEventKind::LoadFinished, m_pages.Url("/start")));
    // The window is at (0, 0): a click at its top left lands in the address
    // box when the bar is shown, in the page otherwise.
    // (xdotool's "type" takes every word after it: Enter is a command of its own.)
    const auto typeAddress = [] {
        // The pointer first goes to (900, 700), outside the 640 by 480 window, so that the move to
        // (30, 10) crosses its edge and produces PointerEntered. The pauses give the window time
        // to react before the click and the typing.
        const int typed = RunHelperTestCommand({"xdotool", "mousemove", "900", "700", "sleep", "0.3", "mousemove", "30",
                                                "10", "click", "1", "sleep", "0.3", "type", "http://typed.example/"});
        return typed != 0 ? typed : RunHelperTestCommand({"xdotool", "key", "Return"});
    };
    ASSERT_EQ(typeAddress(), 0) << "xdotool is needed";
    EXPECT_TRUE(WaitFor(*browser, HelperEventKind::PointerEntered)) << SeenKinds();
    // Drops the events up to the pointer's entry, so the check below covers what the typing caused
    // while the bar was hidden.
    m_seen.clear();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    while (std::optional<WebBrowserEvent> event = browser->TakeEvent()) m_seen.push_back(*event);
    for (const WebBrowserEvent& event : m_seen) EXPECT_NE(event.kind, HelperEventKind::AddressEntered);

    browser->ShowAddressBar(true);
    browser->SetAddressText("");
    // The bar appears once the helper has laid its window out again: the
    // typing is tried a few times.
    bool entered = false;
    // Each of the four attempts waits one second for the layout and up to five for the event, so a
    // failure takes roughly 24 seconds plus the typing.
    for (int attempt = 0; attempt < 4 && !entered; ++attempt) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ASSERT_EQ(typeAddress(), 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!entered && std::chrono::steady_clock::now() < deadline) {
            while (std::optional<WebBrowserEvent> event = browser->TakeEvent()) {
                m_seen.push_back(*event);
                // Once set, the flag stays set while the rest of the queue is drained. The address
                // is searched for within the text, so leftover characters around it do no harm.
                entered = entered || (event->kind == HelperEventKind::AddressEntered &&
                                      event->text.find("http://typed.example/") != std::string::npos);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Empties the box so the next attempt doesn't add to what this one typed.
        browser->SetAddressText("");
    }
    EXPECT_TRUE(entered) << SeenKinds();
}

TEST_F(HelperProcessWebBrowserTest, AHelperKilledFromOutsideIsReportedClosed) {
    auto browser = Open();
    ASSERT_TRUE(browser->Navigate(m_pages.Url("/start")));
    ASSERT_TRUE(WaitFor(*browser, HelperEventKind::LoadFinished, m_pages.Url("/start")));
    // The id is read while the helper is alive, because a closed browser reports -1.
    const pid_t helper = browser->GetHelperProcessId();
    ASSERT_GT(helper, 0);
    ASSERT_EQ(kill(helper, SIGKILL), 0);
    ASSERT_TRUE(WaitFor(*browser, HelperEventKind::Closed));
    EXPECT_FALSE(browser->IsVisible());
    EXPECT_FALSE(browser->Navigate(m_pages.Url("/start")));
    // The handle stays until the game deletes the browser.
    EXPECT_EQ(browser->GetNativeHandle(), 7u);
    browser->Destroy();
    EXPECT_EQ(browser->GetNativeHandle(), 0u);
}

TEST_F(HelperProcessWebBrowserTest, ClosingEndsTheHelper) {
    auto browser = Open();
    ASSERT_TRUE(browser->Navigate(m_pages.Url("/start")));
    // Waits only for the start of the load, so Destroy may come while the page is still loading.
    ASSERT_TRUE(WaitFor(*browser, HelperEventKind::LoadStarted));
    const pid_t helper = browser->GetHelperProcessId();
    ASSERT_GT(helper, 0);
    browser->Destroy();
    EXPECT_EQ(browser->GetHelperProcessId(), -1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Signal 0 delivers nothing and only checks that the process exists. An ended child that
    // nobody has waited for still counts as existing, so the loop finishes early only once the
    // helper has been reaped as well.
    while (kill(helper, 0) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(kill(helper, 0), 0) << "the helper still runs";
}

TEST_F(HelperProcessWebBrowserTest, WithoutADisplayTheBrowserReportsItselfClosed) {
    // Copied before unsetenv, which may invalidate the pointer from getenv.
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    auto browser = std::make_unique<HelperProcessWebBrowser>(kBrowserHelperProgram, 3);
    const bool created = browser->Create({0, 0, 640, 480}, "Morvania");
    // Restored before the first assertion, since a failing ASSERT leaves the test at once and
    // later tests would start without a display.
    setenv("DISPLAY", display.c_str(), 1);
    // Create reports only that the helper was started. Its failure to reach a display shows up
    // later, as a Closed event.
    ASSERT_TRUE(created);
    EXPECT_TRUE(WaitFor(*browser, HelperEventKind::Closed));
}

// A plain TEST without the fixture, so it also runs on machines where the suite above is skipped.
TEST(HelperProcessWebBrowserStartTest, AMissingHelperCannotBeCreated) {
    HelperProcessWebBrowser missing("/nonexistent/morvania-browser", 1);
    EXPECT_FALSE(missing.Create({0, 0, 640, 480}, "Morvania"));
    // The handle given to the constructor was 1; after a failed Create it reads 0, as it does
    // after Destroy.
    EXPECT_EQ(missing.GetNativeHandle(), 0u);
    EXPECT_FALSE(missing.Navigate("http://example.org/"));
    HelperProcessWebBrowser none("", 2);
    EXPECT_FALSE(none.Create({0, 0, 640, 480}, "Morvania"));

    // Without a helper to run (or a display) the factory makes no browser.
    platform::HelperProcessWebBrowserFactory noHelper("");
    EXPECT_EQ(noHelper.CreateWebBrowser(), nullptr);
    // The factory doesn't check that the program exists: it hands out browsers for this path, and
    // the missing file is noticed only when Create tries to start it.
    platform::HelperProcessWebBrowserFactory factory("/nonexistent/morvania-browser");
    const std::unique_ptr<platform::WebBrowser> first = factory.CreateWebBrowser();
    const std::unique_ptr<platform::WebBrowser> second = factory.CreateWebBrowser();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->Create({0, 0, 640, 480}, "Morvania"));
}

}  // namespace
