#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/WebBrowser.h"

// What a browser's last page load did: it started, finished, or failed.
enum class WebLoadState { Loading, Loaded, Failed };

// A web browser the game shows pages in: a browser window of the platform
// layer (a window of its own beside the game's), sized and placed by the
// game, with an address bar hidden until asked for. While a browser exists
// the mouse-lock option is off; while the mouse is over its window the game
// cursor leaves the screen. A browser that navigated to an address holding
// ":3000" watches its pages for the answer of the web sign-in service.
// Without a browser factory in the services, or when the browser cannot be
// started, Create fails with the debugger lines below and every request
// after it does nothing.
class CWebBrowser {
public:
    // Height of the address bar's band.
    static constexpr int32_t kAddressBandHeight = 22;
    // The part of an address that marks the web sign-in service.
    static constexpr const char* kSignInPort = ":3000";
    // The microblog service's sign-in page, which the sign-in service sends the browser to.
    static constexpr const char* kMicroblogSignInPage = "https://api.twitter.com/oauth/authenticate";
    // The chat line of a page that is neither the sign-in answer nor the microblog's page.
    static constexpr int32_t kMsgUnexpectedSignInPage = 3233;
    // The size of a pop-up browser, as a share of the screen.
    static constexpr float kPopupScreenShare = 0.7f;

    // Takes the screen size; switches the mouse-lock option off while it is on.
    CWebBrowser();
    // Switches the mouse-lock option on again when construction switched it
    // off, gives the game its cursor back and closes the window.
    ~CWebBrowser();

    CWebBrowser(const CWebBrowser&) = delete;
    CWebBrowser& operator=(const CWebBrowser&) = delete;

    // The pop-up browser: a window at (0, 0) of the given size; false when it
    // cannot be made.
    bool Create(int32_t width, int32_t height);
    // The browser of the sharing window, centred on the game window, opened
    // for `owner`.
    void CreateForSns(uintptr_t owner, int32_t width, int32_t height);
    // Makes the platform browser; false (with the two debugger lines) when
    // there is none to make.
    bool MakeWebBrowserInterface_InProc();

    // The address bar's height: its band and border while shown, else 0.
    int32_t GetAddressBarHeight() const;
    // Sizes the page area: one pixel less than a full screen side, and less
    // the address bar's height.
    void SetBrowserSize(int32_t width, int32_t height);
    void ShowAddressBar(bool show);
    // Starts loading `address` (game code page) and shows the browser; false
    // without a browser or when the address is refused (only http and https
    // pages open). Sets or clears the sign-in watch.
    bool Navigate(std::string address);
    void SetVisible(bool visible);
    // Once per frame: takes what the browser reported (loads, address,
    // title, new-window requests, the mouse, closing), then, while shown,
    // keeps the game cursor away while the mouse is over the browser and
    // checks the sign-in answer.
    void Process();
    // True when `handle` is this browser's window.
    bool OwnsWindow(uintptr_t handle) const;

    // The window's handle; 0 while there is none.
    uintptr_t GetHandle() const;
    bool IsAddressBarShown() const { return m_addressBarShown; }
    // True while the mouse is over the browser and the game cursor is away.
    bool IsSystemCursorShown() const { return m_systemCursorShown; }
    bool IsMouseLockSuspended() const { return m_mouseLockSuspended; }
    const std::string& GetSignInBase() const { return m_signInBase; }
    // The page's address (game code page) as last reported; empty before.
    const std::string& GetLocationUrl() const { return m_locationUrl; }
    const std::string& GetTitle() const { return m_title; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    // The last load notification; nothing before the first.
    std::optional<WebLoadState> GetLoadState() const { return m_loadState; }

    // The current browser: the one the mouse was last over or that last took
    // Enter in its address box; the address-bar command works on it. Null
    // when there is none (it is forgotten with its browser).
    static CWebBrowser* GetCurrent() { return s_current; }
    static void SetCurrent(CWebBrowser* browser) { s_current = browser; }

    // The window the browser was opened for; 0 for none.
    uintptr_t m_owner = 0;

private:
    bool CreateWindowAt(const platform::WebBrowserRect& rect);
    void TakeEvent(const platform::WebBrowserEvent& event);
    void OpenPopup(const std::string& utf8Address);
    void UpdateCursor();
    void CheckSignIn();
    void QueueClose();

    std::unique_ptr<platform::WebBrowser> m_control;  // null until made
    bool m_systemCursorShown = false;
    bool m_addressBarShown = false;
    int32_t m_screenWidth = 0;
    int32_t m_screenHeight = 0;
    // The window's size, last given to SetBrowserSize.
    int32_t m_frameWidth = 0;
    int32_t m_frameHeight = 0;
    // The page area's size.
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_mouseLockSuspended = false;
    std::string m_signInBase;
    std::string m_locationUrl;
    std::string m_title;
    bool m_pointerOver = false;
    bool m_closeQueued = false;
    std::optional<WebLoadState> m_loadState;

    inline static CWebBrowser* s_current = nullptr;
};
