// The game's browser over the real browser helper program, on an X server of
// the test's own, against pages of a loopback HTTP service.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "contents/twitter/SnsConnectedFlag.h"
#include "platform/HelperProcessWebBrowser.h"
#include "platform/PosixFileSystem.h"
#include "support/FakeTextRasterizer.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"
#include "support/web/LoopbackWebService.h"
#include "ui/CWebBrowser.h"
#include "ui/UIWindowMgr.h"

namespace {

#ifdef MORVANIA_BROWSER_HELPER
// A build without the helper leaves this path empty, and SetUp skips on that before it starts a
// display.
constexpr const char* kWebHelperProgram = MORVANIA_BROWSER_HELPER;
#else
constexpr const char* kWebHelperProgram = "";
#endif

// Up to a minute of frames of 15 ms (this file has the game's code page,
// where <chrono> cannot be included).
constexpr int kWebHelperFrames = 4000;
// 4000 sleeps of 15000 microseconds make 60 seconds; the work of the frames comes on top, so a
// wait that fails takes somewhat longer.
constexpr useconds_t kWebHelperFrameMicroseconds = 15000;

class CWebBrowserHelperTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, yet gtest still calls TearDown, which therefore
        // has to cope with a SetUp that stopped here or at the Xvfb check.
        if (*kWebHelperProgram == '\0') GTEST_SKIP() << "the browser helper is not built (no WebKitGTK)";
        m_display = std::make_unique<testkit::XvfbDisplay>();
        if (!m_display->IsRunning()) GTEST_SKIP() << "Xvfb is not installed";
        const char* display = std::getenv("DISPLAY");
        // Copied into a string because setenv may invalidate the pointer that getenv returned.
        m_savedDisplay = display != nullptr ? display : "";
        // Set before the fixture and the services start, since a child process normally inherits
        // the environment as it is when the process is started.
        setenv("DISPLAY", m_display->Name().c_str(), 1);
        testkit::GraphicsFixture::SetUp();
        m_services = std::make_unique<testkit::ScopedServices>(
            platform::Services{.files = &m_files, .text = &m_text, .webBrowsers = &m_browsers});
        SetSnsConnected(false);
    }
    void TearDown() override {
        // Null services mean that SetUp skipped before it changed DISPLAY, so there is nothing to
        // put back.
        if (m_services == nullptr) return;
        // The browsers go first, while the services they were made through are still installed.
        g_windowMgr.RemoveAllWindows();
        SetSnsConnected(false);
        m_services.reset();
        testkit::GraphicsFixture::TearDown();
        // An unset DISPLAY and an empty one are both saved as an empty string, so both end up
        // unset.
        if (m_savedDisplay.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", m_savedDisplay.c_str(), 1);
        }
    }

    // Runs the game's frames until `done` or the time runs out.
    template <typename Done>
    bool RunFramesUntil(Done done) {
        // The condition is tested after both passes and before the sleep, so one met in the first
        // frame costs no wait. A browser that ProcessWindows marks for closing is deleted by the
        // ProcessInput of the following frame.
        for (int frame = 0; frame < kWebHelperFrames; ++frame) {
            g_windowMgr.ProcessInput();
            g_windowMgr.ProcessWindows();
            if (done()) return true;
            usleep(kWebHelperFrameMicroseconds);
        }
        return false;
    }

    std::unique_ptr<testkit::XvfbDisplay> m_display;
    std::string m_savedDisplay;
    testkit::TempFolder m_folder;
    // Built from the folder's path, so it has to stay declared after m_folder.
    platform::PosixFileSystem m_files{m_folder.Path()};
    testkit::FakeTextRasterizer m_text;
    platform::HelperProcessWebBrowserFactory m_browsers{kWebHelperProgram};
    // Declared after the files, text and browsers it points to, so it is destroyed before them.
    std::unique_ptr<testkit::ScopedServices> m_services;
    LoopbackWebService m_pages;
};

TEST_F(CWebBrowserHelperTest, TheSignInServicesAnswerConnectsAndClosesTheBrowser) {
    // The address holds ":3000" and is its own success page: the same
    // address up to ":3000", followed by "/success".
    m_pages.SetPage("/signin", "<html><body>connected</body></html>");
    CWebBrowser* browser = g_windowMgr.MakeWebBrowser(640, 480);
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(browser->GetHandle(), 0u);
    ASSERT_TRUE(browser->Navigate(m_pages.Url("/signin?next=:3000/success")));
    EXPECT_EQ(browser->GetSignInBase(), m_pages.Url("/signin?next="));
    EXPECT_TRUE(RunFramesUntil([] { return g_windowMgr.GetMainWebBrowser() == nullptr; }));
    EXPECT_TRUE(IsSnsConnected());
}

TEST_F(CWebBrowserHelperTest, AnotherPageOfTheSignInServiceClosesTheBrowserWithAChatLine) {
    m_pages.SetPage("/signin", "<html><body>sign in</body></html>");
    // Empties the list, so that the single line counted at the end comes from this test.
    g_windowMgr.TakePendingChatLines();
    CWebBrowser* browser = g_windowMgr.MakeWebBrowser(640, 480);
    ASSERT_NE(browser, nullptr);
    // The base ends before ":3000", and the address goes on without "/success". The watch
    // therefore takes it for another page of the service: it closes the browser and leaves the
    // connected flag clear.
    ASSERT_TRUE(browser->Navigate(m_pages.Url("/signin?next=:3000")));
    EXPECT_TRUE(RunFramesUntil([] { return g_windowMgr.GetMainWebBrowser() == nullptr; }));
    EXPECT_FALSE(IsSnsConnected());
    EXPECT_EQ(g_windowMgr.TakePendingChatLines().size(), 1u);
}

TEST_F(CWebBrowserHelperTest, APageLoadsInTheMainBrowserAndItsPopupOpensInAnother) {
    m_pages.SetPage("/opener", "<html><body><script>window.open('/popup');</script></body></html>");
    m_pages.SetPage("/popup", "<html><head><title>Popup</title></head><body>popup</body></html>");
    CWebBrowser* browser = g_windowMgr.MakeWebBrowser(640, 480);
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->Navigate(m_pages.Url("/opener")));
    ASSERT_TRUE(RunFramesUntil([] { return g_windowMgr.GetWebBrowserCount() == 2; }));
    CWebBrowser* popup = nullptr;
    ASSERT_TRUE(RunFramesUntil([&] {
        // The manager opens the popup by itself and hands its handle to nobody here, so the test
        // tries the small handles 1 to 9 and relies on the handles staying that low.
        for (uintptr_t handle = 1; handle < 10; ++handle) {
            CWebBrowser* found = g_windowMgr.FindWebBrowser(handle);
            // The title arrives some frames after the window exists. Once found, the pointer is
            // kept over later frames while the load state catches up.
            if (found != nullptr && found != browser && found->GetTitle() == "Popup") popup = found;
        }
        return popup != nullptr && popup->GetLoadState() == WebLoadState::Loaded;
    }));
    EXPECT_EQ(browser->GetLoadState(), WebLoadState::Loaded);
    EXPECT_EQ(popup->GetLocationUrl(), m_pages.Url("/popup"));

    // Removing the windows closes both.
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 0u);
}

}  // namespace
