/*
 * Drives CWebBrowser and the browser list of g_windowMgr without a real browser. A recording
 * factory keeps the platform browsers it makes; the tests report events on them, run
 * ProcessWindows or Process so that the game's side takes the events up, and then compare the
 * recorded calls and the state. Closing needs two passes: ProcessWindows notes it and the next
 * ProcessInput deletes the browser. The window manager, mouse, client state, connected flag and
 * pending chat lines are process-wide, so the fixture resets them around every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/MainWindow.h"
#include "contents/twitter/SnsConnectedFlag.h"
#include "framework/CMouse.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "platform/Window.h"
#include "script/MsgStr.h"
#include "support/FakeTextRasterizer.h"
#include "support/GraphicsFixture.h"
#include "support/RecordingWebBrowser.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/CWebBrowser.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"

namespace {

using BrowserReport = platform::WebBrowserEvent::Kind;

// The main window as far as the browsers look at it: the screen it is on.
class WebBrowserTestWindow final : public platform::Window {
public:
    bool Create(std::string_view /*title*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/) override {
        open = true;
        return true;
    }
    void Destroy() override { open = false; }
    bool IsOpen() const override { return open; }
    // Differs from the renderer's 640 x 480 so that a test can tell which of the two a size was
    // derived from.
    Size GetScreenSize() override { return {1280, 1024}; }
    Point GetPosition() const override { return {}; }
    bool open = false;
};

// Browsers over recording platform browsers, with the renderer of the
// graphics fixture (640 x 480) and a main window on a 1280 x 1024 screen.
class CWebBrowserTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        testkit::GraphicsFixture::SetUp();
        m_services = std::make_unique<testkit::ScopedServices>(
            platform::Services{.files = &m_files, .text = &m_text, .webBrowsers = &m_browsers});
        // Earlier tests may have left values in these globals, so they are reset before the main
        // window is created.
        ResetClientStateForTests();
        g_mouse = CMouse();
        ASSERT_EQ(CreateMainWindow(m_window, MainWindowPlacement{}), 1);
        // With the mouse lock off, a new browser has nothing to suspend; the test of the lock
        // turns it on itself.
        GetClientState().m_mouseExclusive = 0;
        SetSnsConnected(false);
        // Drops lines from earlier tests or from the set-up, because several tests compare the
        // whole list.
        g_windowMgr.TakePendingChatLines();
    }
    void TearDown() override {
        // Browsers and boxes are removed while the main window, the renderer and the services
        // still exist; the steps after this one take those away.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        g_windowMgr.ProcessInput();
        CloseMainWindow();
        g_mouse = CMouse();
        ResetClientStateForTests();
        SetSnsConnected(false);
        m_services.reset();
        testkit::GraphicsFixture::TearDown();
    }

    // The main browser the page command makes, navigated to `address`.
    CWebBrowser* OpenMain(const std::string& address) {
        // An ASSERT cannot be used in a function that returns a value, so a failure is only
        // recorded here and the null pointer goes back to the caller, which has to check it. The
        // result of Navigate is dropped; tests that care about it call Navigate themselves.
        CWebBrowser* browser = g_windowMgr.MakeWebBrowser(800, 600);
        EXPECT_NE(browser, nullptr);
        if (browser != nullptr) browser->Navigate(address);
        return browser;
    }
    // The index counts platform browsers in the order they were made, closed ones included. An
    // index past the end throws from at() instead of reading a stray pointer.
    testkit::RecordedWebBrowser& Native(size_t index) { return *m_browsers.made.at(index); }

    // The texts of the chat lines since the last call.
    static std::vector<std::string> ChatLines() {
        std::vector<std::string> texts;
        // Taking the lines also empties the manager's list, so a second call returns just what was
        // added since.
        for (const auto& line : g_windowMgr.TakePendingChatLines()) texts.push_back(line.text);
        return texts;
    }
    static std::vector<std::string> MessageBoxTitles() {
        std::vector<std::string> titles;
        for (UIWindow* window : g_windowMgr.GetWindowList()) {
            // The window list mixes window types; the cast yields null for windows that are no
            // message box, and those are passed over.
            if (auto* box = dynamic_cast<UIMessageBox*>(window)) titles.push_back(box->m_title + ": " + box->m_shownText);
        }
        return titles;
    }

    testkit::TempFolder m_folder;
    platform::PosixFileSystem m_files{m_folder.Path()};
    testkit::FakeTextRasterizer m_text;
    // The services hold a pointer to this factory, so it stays declared before m_services and is
    // destroyed after it.
    testkit::RecordingWebBrowserFactory m_browsers;
    std::unique_ptr<testkit::ScopedServices> m_services;
    WebBrowserTestWindow m_window;
};

// ---- Navigation and the sign-in watch's base ----

struct SignInBaseCase {
    const char* address;
    // What stands before the first ":3000", or empty when there is no such port or nothing before
    // it.
    const char* base;
};

TEST_F(CWebBrowserTest, NavigateSetsTheSignInBaseFromTheFirstPort3000) {
    const SignInBaseCase cases[] = {
        {"http://auth.example:3000/login?AID=7&AuthToken=x", "http://auth.example"},
        {"http://a.example:3000/x:3000/y", "http://a.example"},
        {"https://shop.example/page", ""},
        {"http://a:30", ""},
        {":3000", ""},  // five bytes: nothing before the port
        {"abc", ""},
    };
    CWebBrowser* browser = OpenMain("https://start.example/");
    ASSERT_NE(browser, nullptr);
    for (const SignInBaseCase& c : cases) {
        SCOPED_TRACE(c.address);
        // The result is not checked: ":3000" and "abc" are no web addresses, and the base is what
        // matters here.
        browser->Navigate(c.address);
        EXPECT_EQ(browser->GetSignInBase(), c.base);
    }
}

TEST_F(CWebBrowserTest, OnlyWebPagesOpenButTheWindowIsShownAnyway) {
    CWebBrowser* browser = OpenMain("https://start.example/");
    ASSERT_NE(browser, nullptr);
    // The scheme is matched without regard to case.
    EXPECT_TRUE(browser->Navigate("HTTPS://start.example/next"));
    // The last address has an accepted scheme but nothing after it, which is refused as well.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://files.example/", "http://"}) {
        SCOPED_TRACE(refused);
        // Hidden first, so that the visible window below can only be the work of the refused
        // Navigate.
        browser->SetVisible(false);
        EXPECT_FALSE(browser->Navigate(refused));
        EXPECT_TRUE(Native(0).visible);
        // The address box shows the refused text although no page is opened for it.
        EXPECT_EQ(Native(0).addressText, refused);
    }
}

TEST_F(CWebBrowserTest, AddressesGoToTheBrowserInUtf8AndComeBackInTheGameCodePage) {
    CWebBrowser* browser = OpenMain("https://start.example/\xB0\xA1");  // U+AC00 in code page 949
    ASSERT_NE(browser, nullptr);
    ASSERT_FALSE(Native(0).navigated.empty());
    // U+AC00 is the two bytes B0 A1 in the game's code page and the three bytes EA B0 80 in UTF-8,
    // so a missing conversion would show at once.
    EXPECT_EQ(Native(0).navigated.back(), "https://start.example/\xEA\xB0\x80");
    // U+AC01, the next character, so the address read back cannot be the one that was sent.
    Native(0).Report(BrowserReport::LocationChanged, "https://start.example/\xEA\xB0\x81");
    Native(0).Report(BrowserReport::TitleChanged, "Start");
    // One call takes both waiting reports, the address and the title.
    browser->Process();
    EXPECT_EQ(browser->GetLocationUrl(), "https://start.example/\xB0\xA2");
    EXPECT_EQ(browser->GetTitle(), "Start");
}

// ---- Sizes and the address bar ----

TEST_F(CWebBrowserTest, FullScreenSidesKeepAOnePixelMarginAndTheBarTakesItsHeight) {
    CWebBrowser* browser = g_windowMgr.MakeExtraWebBrowser(1280, 1024);
    ASSERT_NE(browser, nullptr);
    // The platform window gets the full 1280; the margin shows in the browser's own size, 1280 - 1
    // = 1279 and 1024 - 1 = 1023.
    EXPECT_EQ(Native(0).rect.width, 1280);
    EXPECT_EQ(Native(0).title, "Morvania");
    EXPECT_EQ(browser->GetWidth(), 1279);
    EXPECT_EQ(browser->GetHeight(), 1023);

    browser->SetBrowserSize(600, 400);
    EXPECT_EQ(Native(0).width, 600);
    EXPECT_EQ(Native(0).height, 400);

    browser->ShowAddressBar(true);
    EXPECT_TRUE(Native(0).addressBarShown);
    // The bar is taken out of the height set before: 400 - 26 = 374 for the page, while the width
    // stays 600. Hiding the bar gives the 26 pixels back, so the set height has to be remembered
    // apart from the page's.
    EXPECT_EQ(browser->GetAddressBarHeight(), 26);
    EXPECT_EQ(Native(0).width, 600);
    EXPECT_EQ(Native(0).height, 374);
    browser->ShowAddressBar(false);
    EXPECT_EQ(browser->GetAddressBarHeight(), 0);
    EXPECT_EQ(Native(0).height, 400);
}

TEST_F(CWebBrowserTest, TheSharingWindowsBrowserIsCentredOnTheGame) {
    auto browser = std::make_unique<CWebBrowser>();
    // 77 is the owner's number, by which the manager finds this browser further down. Centring
    // uses the renderer's 640 x 480, not the 1280 x 1024 of the main window's screen.
    browser->CreateForSns(77, 300, 200);
    ASSERT_EQ(m_browsers.made.size(), 1u);
    EXPECT_EQ(Native(0).rect.x, 170);  // 640 / 2 - 300 / 2
    EXPECT_EQ(Native(0).rect.y, 140);  // 480 / 2 - 200 / 2
    EXPECT_EQ(Native(0).rect.width, 300);
    // Read into a local first: the order in which function arguments are evaluated is unspecified,
    // so in one call release() could empty the pointer before GetHandle() was reached.
    const uintptr_t handle = browser->GetHandle();
    // From here on the manager's list holds the browser, and RemoveAllWindows in TearDown closes
    // it.
    ASSERT_TRUE(g_windowMgr.RegisterWebBrowser(handle, browser.release()));
    EXPECT_EQ(g_windowMgr.FindWebBrowserByOwner(77), g_windowMgr.FindWebBrowser(handle));
}

TEST_F(CWebBrowserTest, TheAddressBarCommandTogglesTheCurrentBrowserOnly) {
    CGameMode mode;
    // The command still counts as handled when there is no browser to act on.
    EXPECT_TRUE(mode.ProcessTextCommand(202, "", "", ""));  // no current browser: nothing
    EXPECT_TRUE(mode.ProcessTextCommand(205, "https://news.example/today", "", ""));
    ASSERT_EQ(m_browsers.made.size(), 1u);
    // The page command's browser has the renderer's size and shows the page.
    EXPECT_EQ(Native(0).rect.width, kScreenWidth);
    EXPECT_EQ(Native(0).rect.height, kScreenHeight);
    EXPECT_EQ(Native(0).navigated, (std::vector<std::string>{"https://news.example/today"}));
    EXPECT_TRUE(Native(0).visible);
    // The manager files the browser under the handle of its platform browser, and the page command
    // makes it the main one.
    EXPECT_EQ(g_windowMgr.FindWebBrowser(Native(0).handle), g_windowMgr.GetMainWebBrowser());

    EXPECT_TRUE(mode.ProcessTextCommand(202, "", "", ""));
    EXPECT_FALSE(Native(0).addressBarShown) << "the browser is not the current one before the mouse was over it";

    // The pointer entering a browser makes it the current one, which is what command 202 looks
    // for. The report has no effect until ProcessWindows takes it up.
    Native(0).Report(BrowserReport::PointerEntered);
    g_windowMgr.ProcessWindows();
    mode.ProcessTextCommand(202, "", "", "");
    EXPECT_TRUE(Native(0).addressBarShown);
    mode.ProcessTextCommand(202, "", "", "");
    EXPECT_FALSE(Native(0).addressBarShown);

    // A second page command reuses the main browser.
    mode.ProcessTextCommand(205, "https://news.example/tomorrow", "", "");
    // Still one platform browser: the second address went to the existing one.
    EXPECT_EQ(m_browsers.made.size(), 1u);
    EXPECT_EQ(Native(0).navigated.back(), "https://news.example/tomorrow");
}

TEST_F(CWebBrowserTest, EnterInTheAddressBoxNavigatesThatBrowser) {
    CWebBrowser* browser = OpenMain("https://start.example/");
    ASSERT_NE(browser, nullptr);
    // Typing an address also makes the browser current, with no pointer report before it.
    Native(0).Report(BrowserReport::AddressEntered, "https://typed.example/");
    g_windowMgr.ProcessWindows();
    EXPECT_EQ(Native(0).navigated.back(), "https://typed.example/");
    EXPECT_EQ(CWebBrowser::GetCurrent(), browser);
}

// ---- New windows ----

TEST_F(CWebBrowserTest, ANewWindowRequestOpensAPopupAtSeventyPercentOfTheScreen) {
    OpenMain("https://start.example/");
    // The popup is sized from the renderer, 640 x 0.7 = 448. The opener's own 800 would give 560
    // and the 1280 of the screen 896, so the numbers below rule both out.
    Native(0).Report(BrowserReport::NewWindowRequested, "https://start.example/popup");
    g_windowMgr.ProcessWindows();
    ASSERT_EQ(m_browsers.made.size(), 2u);
    EXPECT_EQ(Native(1).rect.width, 448);   // 640 x 0.7
    EXPECT_EQ(Native(1).rect.height, 336);  // 480 x 0.7
    EXPECT_EQ(Native(1).navigated, (std::vector<std::string>{"https://start.example/popup"}));
    EXPECT_TRUE(Native(1).visible);
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 2u);
}

TEST_F(CWebBrowserTest, TheSixthBrowserIsRefusedWithAChatLine) {
    OpenMain("https://start.example/");
    // The main browser and five requests would make six. Four popups open and the fifth request
    // meets the limit of five browsers.
    for (int i = 0; i < 5; ++i) Native(0).Report(BrowserReport::NewWindowRequested, "https://start.example/popup");
    g_windowMgr.ProcessWindows();
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 5u);
    // The limit is checked before a platform browser is made, so the refused request leaves no
    // record.
    EXPECT_EQ(m_browsers.made.size(), 5u);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{MsgStr(1578)}));
}

// ---- The sign-in watch ----

// A browser sent to the sign-in service, then reporting `page` as its address.
struct SignInCase {
    // The address reported; the fields after it are the state expected once the watch has seen it.
    const char* page;
    bool closes;
    bool connected;
    bool unexpectedLine;  // chat line 3233
    bool failureBox;
};

TEST_F(CWebBrowserTest, TheSignInWatchAnswersThePageAddress) {
    const SignInCase cases[] = {
        {"http://auth.example:3000/success?AID=7", true, true, false, false},
        {"http://auth.example:3000/fail", true, false, false, true},
        {"https://api.twitter.com/oauth/authenticate?oauth_token=t", false, false, false, false},
        // The sign-in service's other pages, and another host's success page.
        {"http://auth.example:3000/login", true, false, true, false},
        {"http://other.example:3000/success", true, false, true, false},
        {"", false, false, false, false},
    };
    for (const SignInCase& c : cases) {
        SCOPED_TRACE(c.page);
        // True in the failure row alone, where the flag must go from set to clear. The other rows
        // start clear, so a set flag in the first row comes from the success page.
        SetSnsConnected(!c.connected && c.failureBox);  // the failure page must clear it
        CWebBrowser* browser = OpenMain("http://auth.example:3000/login?AID=7&AuthToken=abc");
        ASSERT_NE(browser, nullptr);
        const uintptr_t handle = browser->GetHandle();
        // Each row makes a platform browser of its own, so the newest is the one to report on, not
        // index 0.
        m_browsers.made.back()->Report(BrowserReport::LocationChanged, c.page);
        g_windowMgr.ProcessWindows();
        // A check that ran again on the same address would add its chat line or box a second time,
        // and the counts below would show it.
        g_windowMgr.ProcessWindows();  // the check runs once per answer

        EXPECT_EQ(IsSnsConnected(), c.connected);
        // (A box's missing pictures add lines of their own.)
        const std::vector<std::string> lines = ChatLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(MsgStr(3233))), c.unexpectedLine ? 1 : 0);
        const std::vector<std::string> boxes = MessageBoxTitles();
        EXPECT_EQ(boxes, c.failureBox ? std::vector<std::string>{"message: sns auth failed"} : std::vector<std::string>{});

        // The close waits for the next input pass.
        EXPECT_EQ(g_windowMgr.FindWebBrowser(handle), browser);
        g_windowMgr.ProcessInput();
        EXPECT_EQ(g_windowMgr.FindWebBrowser(handle) == nullptr, c.closes);
        // Clears the box of the failure row and the browsers that stayed open, which the next row
        // would otherwise find.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(CWebBrowserTest, AnAddressWithoutThePortEndsTheWatch) {
    CWebBrowser* browser = OpenMain("http://auth.example:3000/login");
    ASSERT_NE(browser, nullptr);
    // Navigating to an address without the port empties the base, and with it the watch has
    // nothing to compare against.
    browser->Navigate("https://shop.example/");
    Native(0).Report(BrowserReport::LocationChanged, "https://shop.example/");
    g_windowMgr.ProcessWindows();
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetMainWebBrowser(), browser);
    EXPECT_TRUE(ChatLines().empty());

    // Navigating to the service again starts it anew.
    browser->Navigate("http://auth.example:3000/login");
    // The second sign-in address set the base again, so the success page closes the browser and
    // sets the flag as it does for a new one.
    Native(0).Report(BrowserReport::LocationChanged, "http://auth.example:3000/success");
    g_windowMgr.ProcessWindows();
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetMainWebBrowser(), nullptr);
    EXPECT_TRUE(IsSnsConnected());
}

TEST_F(CWebBrowserTest, AHiddenBrowserIsNotWatched) {
    CWebBrowser* browser = OpenMain("http://auth.example:3000/login");
    ASSERT_NE(browser, nullptr);
    browser->SetVisible(false);
    // The address is reported while the browser is hidden, and two passes go by without the watch
    // acting on it.
    Native(0).Report(BrowserReport::LocationChanged, "http://auth.example:3000/success");
    g_windowMgr.ProcessWindows();
    g_windowMgr.ProcessInput();
    EXPECT_FALSE(IsSnsConnected());
    EXPECT_EQ(g_windowMgr.GetMainWebBrowser(), browser);
    browser->SetVisible(true);
    // No new report is needed: showing the browser lets the next pass check the address it already
    // has, so the answer was put off and not lost.
    g_windowMgr.ProcessWindows();
    EXPECT_TRUE(IsSnsConnected());
}

// ---- Closing ----

TEST_F(CWebBrowserTest, ClosingTheWindowOrLosingTheBrowserDeletesItOnTheNextInputPass) {
    // A close asked for by the window and a platform browser that is already gone take the same
    // deferred path.
    for (const BrowserReport ending : {BrowserReport::CloseRequested, BrowserReport::Closed}) {
        CWebBrowser* browser = g_windowMgr.MakeExtraWebBrowser(400, 300);
        ASSERT_NE(browser, nullptr);
        // The factory's record outlives the CWebBrowser, so the destroyed flag can still be read
        // after the input pass.
        testkit::RecordedWebBrowser& native = *m_browsers.made.back();
        native.Report(ending);
        g_windowMgr.ProcessWindows();
        EXPECT_FALSE(native.destroyed);
        g_windowMgr.ProcessInput();
        EXPECT_TRUE(native.destroyed);
        EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 0u);
    }
}

TEST_F(CWebBrowserTest, RemovingTheWindowsClosesEveryBrowser) {
    OpenMain("https://start.example/");
    Native(0).Report(BrowserReport::NewWindowRequested, "https://start.example/popup");
    g_windowMgr.ProcessWindows();
    ASSERT_EQ(m_browsers.made.size(), 2u);
    // Unlike the close above, this takes effect at once, with no input pass in between.
    g_windowMgr.RemoveAllWindows();
    EXPECT_TRUE(Native(0).destroyed);
    EXPECT_TRUE(Native(1).destroyed);
    // The main and current pointers must be cleared along with the browsers, or later commands
    // would use deleted objects.
    EXPECT_EQ(g_windowMgr.GetMainWebBrowser(), nullptr);
    EXPECT_EQ(CWebBrowser::GetCurrent(), nullptr);
}

TEST_F(CWebBrowserTest, WithoutABrowserTheRequestsFailAndTheGameGoesOn) {
    // Makes the next creation fail. The manager still returns a browser object, but it is not
    // counted, so callers need no null check while requests on it fail quietly.
    m_browsers.QueueCreateAnswer(false);
    CWebBrowser* browser = OpenMain("https://start.example/");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(g_windowMgr.GetWebBrowserCount(), 0u);
    EXPECT_FALSE(browser->Navigate("https://start.example/"));
    browser->ShowAddressBar(true);
    EXPECT_FALSE(browser->IsAddressBarShown());
    browser->Process();
    // With no platform browser there is no real handle; deleting handle 0 is how this main browser
    // is removed.
    g_windowMgr.DeleteWebBrowser(0);
    EXPECT_EQ(g_windowMgr.GetMainWebBrowser(), nullptr);
}

// ---- The mouse ----

TEST_F(CWebBrowserTest, TheMouseLockIsSuspendedWhileTheBrowserExists) {
    GetClientState().m_mouseExclusive = 1;
    g_mouse.SetXPos(120);
    g_mouse.SetYPos(80);
    CWebBrowser* browser = OpenMain("https://start.example/");
    ASSERT_NE(browser, nullptr);
    // The browser itself remembers that it switched the option off, so that it can switch it on
    // again when deleted.
    EXPECT_TRUE(browser->IsMouseLockSuspended());
    EXPECT_EQ(GetClientState().m_mouseExclusive, 0);
    EXPECT_EQ(g_mouse.GetXPos(), 120);
    EXPECT_EQ(g_mouse.GetYPos(), 80);

    // A second browser finds the option off and leaves it to the first.
    CWebBrowser* popup = g_windowMgr.MakeExtraWebBrowser(400, 300);
    ASSERT_NE(popup, nullptr);
    // If the popup also claimed the lock, deleting it would turn the option back on while the main
    // browser is still open.
    EXPECT_FALSE(popup->IsMouseLockSuspended());
    g_windowMgr.DeleteWebBrowser(popup->GetHandle());
    EXPECT_EQ(GetClientState().m_mouseExclusive, 0);

    g_windowMgr.DeleteWebBrowser(browser->GetHandle());
    // The browser that switched the option off restores the 1 it found.
    EXPECT_EQ(GetClientState().m_mouseExclusive, 1);
}

TEST_F(CWebBrowserTest, TheGameCursorLeavesTheScreenWhileTheMouseIsOverABrowser) {
    CWebBrowser* browser = OpenMain("https://start.example/");
    ASSERT_NE(browser, nullptr);
    // A position on the screen, so that the -100 below proves that the cursor was moved.
    g_mouse.SetXPos(300);
    g_mouse.SetYPos(200);
    Native(0).Report(BrowserReport::PointerEntered);
    g_windowMgr.ProcessWindows();
    EXPECT_TRUE(browser->IsSystemCursorShown());
    EXPECT_EQ(g_mouse.GetXPos(), -100);
    EXPECT_EQ(g_mouse.GetYPos(), -100);
    // The left button is released too, so no press is held over while the browser has the mouse.
    EXPECT_EQ(g_mouse.GetLBtn(), BTN_UP);
    // While the pointer is over a browser the input pass answers as if it were over the game's UI;
    // after it leaves, the answer is none again.
    EXPECT_EQ(g_windowMgr.ProcessInput(), UIWindowMgr::kInputOverUi);

    Native(0).Report(BrowserReport::PointerLeft);
    g_windowMgr.ProcessWindows();
    EXPECT_FALSE(browser->IsSystemCursorShown());
    EXPECT_EQ(g_windowMgr.ProcessInput(), UIWindowMgr::kInputNone);
}

}  // namespace
