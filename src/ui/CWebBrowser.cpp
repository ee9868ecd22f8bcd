/*
 * Drives one platform browser window from construction to its queued removal, turning the
 * control's reported events into game state. Creation first obtains the platform control, then
 * opens the window and sizes the page area; a null control makes the later requests return early.
 * Process drains the pending events before it looks at the cursor or the sign-in address, so both
 * work on the newest state. Closing goes through the window manager's queue, while the destructor
 * restores the mouse lock and releases the control. Text is held in the game code page and
 * converted to or from UTF-8 where it meets the control.
 */
#include "ui/CWebBrowser.h"

#include <cstdio>
#include <string_view>

#include "3dlib/CRenderer.h"
#include "app/CClientState.h"
#include "app/MainWindow.h"
#include "contents/twitter/SnsConnectedFlag.h"
#include "framework/CMouse.h"
#include "platform/CodePage.h"
#include "platform/Services.h"
#include "platform/Window.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

// The application's window title, which browser windows carry too.
constexpr const char* kWebBrowserWindowTitle = "Morvania";
// The address bar's border around its band.
constexpr int32_t kWebAddressBarBorder = 4;
// Where the game cursor goes while the mouse is over a browser.
constexpr int kWebBrowserCursorAway = -100;
constexpr uint32_t kWebBrowserChatRed = 0x0000FF;
constexpr const char* kWebSignInFailedText = "sns auth failed";
constexpr const char* kWebSignInFailedTitle = "message";
constexpr int32_t kWebSignInFailedWidth = 280;
constexpr int32_t kWebSignInFailedHeight = 120;

// The debugger output.
void WebBrowserTrace(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

// True when `text` holds `pattern` starting on a character of the game's code
// page (a search by characters, not by bytes).
bool WebAddressContains(std::string_view text, std::string_view pattern) {
    // In a double-byte code page the second byte of a character can equal an ASCII byte, so
    // stepping byte by byte could match in the middle of a character. A pattern longer than the
    // text never enters the loop and gives false.
    const uint32_t codePage = platform::GetServices().codePage;
    size_t offset = 0;
    while (offset + pattern.size() <= text.size()) {
        if (text.compare(offset, pattern.size(), pattern) == 0) return true;
        offset = platform::NextCharOffset(codePage, text, offset);
    }
    return false;
}

std::string WebBrowserToUtf8(const std::string& gameText) {
    return platform::CodePageToUtf8(platform::GetServices().codePage, gameText);
}

std::string WebBrowserFromUtf8(const std::string& utf8) {
    return platform::Utf8ToCodePage(platform::GetServices().codePage, utf8);
}

}  // namespace

CWebBrowser::CWebBrowser() {
    // Without a main window both screen sizes stay 0, and SetBrowserSize then has no full-screen
    // side to shorten.
    if (platform::Window* window = GetMainWindow()) {
        const platform::Window::Size screen = window->GetScreenSize();
        m_screenWidth = screen.width;
        m_screenHeight = screen.height;
    }
    WebBrowserTrace("CWebBrowser() \n");
    CClientState& state = GetClientState();
    // The cursor position is read before the option changes and written back afterwards, so the
    // switch leaves the cursor where it was. m_mouseLockSuspended records that this object cleared
    // the option; the destructor sets it again only in that case.
    if (state.m_mouseExclusive != 0) {
        const int x = g_mouse.GetXPos();
        const int y = g_mouse.GetYPos();
        state.m_mouseExclusive = 0;
        g_mouse.SetXPos(x);
        g_mouse.SetYPos(y);
        m_mouseLockSuspended = true;
    }
}

CWebBrowser::~CWebBrowser() {
    WebBrowserTrace("~CWebBrowser() \n");
    // Another browser may have become current meanwhile, so the shared pointer is cleared only
    // when it still points here; otherwise it would dangle.
    if (s_current == this) s_current = nullptr;
    if (m_mouseLockSuspended) {
        const int x = g_mouse.GetXPos();
        const int y = g_mouse.GetYPos();
        GetClientState().m_mouseExclusive = 1;
        g_mouse.SetXPos(x);
        g_mouse.SetYPos(y);
        SetAppActive(1);
    }
    if (m_systemCursorShown) {
        g_mouse.ClearButtons();
        m_systemCursorShown = false;
    }
    if (m_control != nullptr) {
        m_control->Destroy();
        m_control.reset();
    }
}

bool CWebBrowser::MakeWebBrowserInterface_InProc() {
    // An existing control is kept, so a repeated call succeeds without making a second one.
    if (m_control == nullptr) {
        if (platform::WebBrowserFactory* factory = platform::GetServices().webBrowsers)
            m_control = factory->CreateWebBrowser();
    }
    if (m_control != nullptr) return true;
    WebBrowserTrace("error : MakeWebBrowserInterface_InProc FAILED \n");
    WebBrowserTrace("no web browser is available on this system\n");
    return false;
}

// Needs a non-null m_control, which both callers ensure through MakeWebBrowserInterface_InProc. On
// failure the control is dropped again, so the null checks elsewhere turn later requests into
// no-ops.
bool CWebBrowser::CreateWindowAt(const platform::WebBrowserRect& rect) {
    if (!m_control->Create(rect, kWebBrowserWindowTitle)) {
        WebBrowserTrace("failed : CreateWindow() \n");
        m_control->Destroy();
        m_control.reset();
        return false;
    }
    SetBrowserSize(rect.width, rect.height);
    return true;
}

bool CWebBrowser::Create(int32_t width, int32_t height) {
    if (!MakeWebBrowserInterface_InProc()) return false;
    return CreateWindowAt(platform::WebBrowserRect{0, 0, width, height});
}

void CWebBrowser::CreateForSns(uintptr_t owner, int32_t width, int32_t height) {
    if (!MakeWebBrowserInterface_InProc()) return;
    // Without a renderer the browser's own size stands in for the screen, which puts the window at
    // (0, 0). With a 1024x768 screen and an 800x600 browser, the corner is 512 - 400 = 112 and 384
    // - 300 = 84.
    const int32_t screenWidth = g_renderer != nullptr ? g_renderer->GetWidth() : width;
    const int32_t screenHeight = g_renderer != nullptr ? g_renderer->GetHeight() : height;
    const platform::WebBrowserRect rect{screenWidth / 2 - width / 2, screenHeight / 2 - height / 2, width, height};
    m_owner = owner;
    CreateWindowAt(rect);
}

int32_t CWebBrowser::GetAddressBarHeight() const {
    // 22 + 4 = 26 while the bar is shown on an existing control.
    return m_addressBarShown && m_control != nullptr ? kAddressBandHeight + kWebAddressBarBorder : 0;
}

void CWebBrowser::SetBrowserSize(int32_t width, int32_t height) {
    if (m_control == nullptr) return;
    // The full frame size is remembered separately from the reduced page size, so that toggling
    // the address bar recomputes from the frame and does not shrink the page further each time.
    m_frameWidth = width;
    m_frameHeight = height;
    // Compared with the screen size taken at construction. For a 1024x768 frame on a 1024x768
    // screen with the bar shown, the page area becomes 1023 by 767 - 26 = 741.
    m_width = width == m_screenWidth ? width - 1 : width;
    m_height = (height == m_screenHeight ? height - 1 : height) - GetAddressBarHeight();
    m_control->SetSize(m_width, m_height);
}

void CWebBrowser::ShowAddressBar(bool show) {
    if (m_control == nullptr) return;
    // Must be set before SetBrowserSize runs, because GetAddressBarHeight reads it.
    m_addressBarShown = show;
    m_control->ShowAddressBar(show);
    // The window keeps its size; the page area makes room for the bar.
    SetBrowserSize(m_frameWidth, m_frameHeight);
}

bool CWebBrowser::Navigate(std::string address) {
    if (m_control == nullptr) return false;
    m_signInBase.clear();
    if (address.size() >= 5) {
        const size_t port = address.find(kSignInPort);
        if (port != std::string::npos) m_signInBase = address.substr(0, port);
    }
    const bool started = m_control->Navigate(WebBrowserToUtf8(address));
    // The window is shown and the address filled in even when loading did not start; only the
    // return value tells the difference.
    m_control->SetVisible(true);
    m_control->SetAddressText(WebBrowserToUtf8(address));
    if (!started) WebBrowserTrace("failed : Navigate() \n");
    return started;
}

void CWebBrowser::SetVisible(bool visible) {
    if (m_control != nullptr) m_control->SetVisible(visible);
}

bool CWebBrowser::OwnsWindow(uintptr_t handle) const { return handle != 0 && handle == GetHandle(); }

uintptr_t CWebBrowser::GetHandle() const { return m_control != nullptr ? m_control->GetNativeHandle() : 0; }

void CWebBrowser::Process() {
    if (m_control == nullptr) return;
    while (const std::optional<platform::WebBrowserEvent> event = m_control->TakeEvent()) TakeEvent(*event);
    // A hidden browser still has its events taken, but its cursor handling and sign-in check are
    // skipped.
    if (m_control == nullptr || !m_control->IsVisible()) return;
    UpdateCursor();
    // Once a close is queued the check stops, so its message box or chat line is not repeated on
    // later frames while the browser awaits removal.
    if (!m_signInBase.empty() && !m_closeQueued) CheckSignIn();
}

void CWebBrowser::TakeEvent(const platform::WebBrowserEvent& event) {
    using Kind = platform::WebBrowserEvent::Kind;
    switch (event.kind) {
        case Kind::LoadStarted:
            m_loadState = WebLoadState::Loading;
            break;
        case Kind::LoadFinished:
            m_loadState = WebLoadState::Loaded;
            WebBrowserTrace("web page loaded: " + event.text + "\n");
            break;
        case Kind::LoadFailed:
            m_loadState = WebLoadState::Failed;
            WebBrowserTrace("web page not loaded: " + event.text + "\n");
            break;
        case Kind::LocationChanged:
            // Stored in the game code page because CheckSignIn compares it with text built from
            // m_signInBase, which is in that code page too.
            m_locationUrl = WebBrowserFromUtf8(event.text);
            break;
        case Kind::TitleChanged:
            m_title = WebBrowserFromUtf8(event.text);
            break;
        case Kind::NewWindowRequested:
            OpenPopup(event.text);
            break;
        case Kind::AddressEntered:
            // Enter in the address box: this browser became the current one.
            SetCurrent(this);
            // Goes through the same path as a game request, so a typed address can also start or
            // end the sign-in watch.
            Navigate(WebBrowserFromUtf8(event.text));
            break;
        case Kind::PointerEntered:
            m_pointerOver = true;
            SetCurrent(this);
            break;
        case Kind::PointerLeft:
            m_pointerOver = false;
            break;
        case Kind::CloseRequested:
            QueueClose();
            break;
        case Kind::Closed:
            WebBrowserTrace("web browser closed\n");
            // No leave event need follow once the window is gone, so the flag is cleared here.
            // QueueClose does nothing if a close request was already queued.
            m_pointerOver = false;
            QueueClose();
            break;
    }
}

void CWebBrowser::OpenPopup(const std::string& utf8Address) {
    if (g_renderer == nullptr) return;
    // The cast drops the fraction: a 1024x768 screen gives 716 by 537.
    const auto width = static_cast<int32_t>(static_cast<float>(g_renderer->GetWidth()) * kPopupScreenShare);
    const auto height = static_cast<int32_t>(static_cast<float>(g_renderer->GetHeight()) * kPopupScreenShare);
    if (CWebBrowser* popup = g_windowMgr.MakeExtraWebBrowser(width, height)) popup->Navigate(WebBrowserFromUtf8(utf8Address));
}

// Acts only when the pointer crosses between game and browser; m_systemCursorShown remembers which
// side was handled last, so the cursor is not moved again on each frame.
void CWebBrowser::UpdateCursor() {
    if (!m_pointerOver) {
        // The mouse is back over the game: the game draws its cursor again.
        if (m_systemCursorShown) {
            g_mouse.ClearButtons();
            m_systemCursorShown = false;
        }
        return;
    }
    if (m_systemCursorShown) return;
    g_mouse.Centre();
    g_mouse.SetXPos(kWebBrowserCursorAway);
    g_mouse.SetYPos(kWebBrowserCursorAway);
    g_mouse.ClearButtons();
    m_systemCursorShown = true;
}

void CWebBrowser::CheckSignIn() {
    // Empty until the first address report, when there is nothing to judge yet.
    if (m_locationUrl.empty()) return;
    const std::string success = m_signInBase + kSignInPort + "/success";
    const std::string failure = m_signInBase + kSignInPort + "/fail";
    if (WebAddressContains(m_locationUrl, success)) {
        QueueClose();
        SetSnsConnected(true);
    } else if (WebAddressContains(m_locationUrl, failure)) {
        g_windowMgr.AddMessageBox(kWebSignInFailedText, 0, 1, 0, 0, kWebSignInFailedTitle, kWebSignInFailedWidth,
                                  kWebSignInFailedHeight, nullptr);
        QueueClose();
        SetSnsConnected(false);
    } else if (!WebAddressContains(m_locationUrl, kMicroblogSignInPage)) {
        // This outcome closes the browser but leaves the connected flag as it was, unlike the two
        // answers above.
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMsgUnexpectedSignInPage), kWebBrowserChatRed);
        QueueClose();
    }
}

// Removal is handed to the window manager by window handle instead of deleting the object here,
// since Process is still running on it. The flag is never reset, so one browser queues itself at
// most once.
void CWebBrowser::QueueClose() {
    if (m_closeQueued) return;
    m_closeQueued = true;
    g_windowMgr.QueueWebBrowserDestroy(GetHandle());
}
