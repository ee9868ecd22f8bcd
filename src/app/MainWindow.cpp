/*
 * Owns the main window's message path, from the event pump to the game's window manager, mouse and
 * language objects. PumpWindowMessages takes messages from the pump and sends them through
 * WndProc, which offers each one to the input method first and then to HandleWindowMessage. The
 * file-level pointers to window, pump and window system are borrowed, not owned, and have to be
 * set before the steps that use them do any work. Start-up checks the saved display settings,
 * works out a size and position and creates the window; CloseMainWindow drains the pump, destroys
 * the window and runs the WM_DESTROY handling itself.
 */
#include "app/MainWindow.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "3dlib/C3dDevice.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CLanguage.h"
#include "framework/CMouse.h"
#include "platform/EventPump.h"
#include "platform/KeyboardState.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessLauncher.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include "platform/WindowMessages.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

// Written by SetAppActive. OnActivate and IsAppActive compare it with exactly 1, so another
// non-zero value would not count as active.
int g_isAppActive = 1;
// Raised by OnClose. WM_CLOSE does not destroy the window here; it records the wish to quit.
int g_sysQuit = 0;
// Raised when the window is activated or deactivated while the application counts as active.
int g_restoreSurfacesReq = 0;

namespace {

constexpr const char* kWindowTitle = "Morvania";
constexpr int kMinimumHeight = 664;
constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;
// The largest mode the graphics settings window lists.
constexpr platform::DisplayModeSize kLargestOfferedMode{2048, 1440};

// Takes the largest width and the largest height separately, so the result need not be a real
// mode: 1920x1080 and 1600x1200 together give 1920x1200. It serves as an upper bound for each
// value; whether a pair exists is the question of IsListedDisplayMode.
platform::DisplayModeSize LargestDisplayMode(const std::vector<platform::DisplayModeSize>& modes) {
    if (modes.empty()) return kLargestOfferedMode;
    platform::DisplayModeSize largest;
    for (const platform::DisplayModeSize& mode : modes) {
        largest.width = std::max(largest.width, mode.width);
        largest.height = std::max(largest.height, mode.height);
    }
    return largest;
}

// Replaces a value outside 1..most by the default, with its log line.
void KeepDisplaySettingInRange(const char* setting, int32_t& value, int32_t most, int32_t fallback) {
    // Zero and negative values fail here too, not only values that are too large.
    if (value >= 1 && value <= most) return;
    std::fprintf(stderr, "options: %s = %d is beyond what the display offers (1 to %d); %d is used\n",
                 setting, value, most, fallback);
    value = fallback;
}

bool IsListedDisplayMode(const std::vector<platform::DisplayModeSize>& modes, int32_t width, int32_t height) {
    return std::any_of(modes.begin(), modes.end(), [&](const platform::DisplayModeSize& mode) {
        return mode.width == width && mode.height == height;
    });
}

// System commands (wParam & 0xFFF0 of WM_SYSCOMMAND).
constexpr uint32_t SC_MINIMIZE = 0xF020;
constexpr uint32_t SC_MOVE = 0xF010;
constexpr uint32_t SC_CLOSE = 0xF060;
constexpr uint32_t SC_MOUSEMENU = 0xF090;
constexpr uint32_t SC_KEYMENU = 0xF100;
constexpr uint32_t SC_RESTORE = 0xF120;
constexpr uint32_t SC_MONITORPOWER = 0xF170;
// SC_KEYMENU's lParam for Alt+Space.
constexpr intptr_t kKeyMenuSpace = 32;
// The hit-test code of the client area (low word of WM_SETCURSOR's lParam).
constexpr uint16_t HTCLIENT = 1;

// Set only after the window was created and null again once it is destroyed, which lets
// CloseMainWindow run twice without harm.
platform::Window* g_mainWindow = nullptr;
platform::EventPump* g_mainEventPump = nullptr;
MainWindowSystem* g_mainWindowSystem = nullptr;

// The mouse object sums a frame's button messages into one state per button,
// so a press and its release in one frame would leave neither. The pump
// therefore hands out at most one change per button: the second message of a
// button waits here, with every message behind it, for the next pump.
std::optional<platform::WindowMessage> g_heldMessage;

enum class MouseButton { None, Left, Right };

// A double-click message counts as a change of its button, because Windows sends it in place of
// the second press. Messages that are no left or right button change give None and are never held
// back.
MouseButton ButtonOf(uint32_t message) {
    switch (message) {
        case platform::WM_LBUTTONDOWN:
        case platform::WM_LBUTTONUP:
        case platform::WM_LBUTTONDBLCLK:
            return MouseButton::Left;
        case platform::WM_RBUTTONDOWN:
        case platform::WM_RBUTTONUP:
        case platform::WM_RBUTTONDBLCLK:
            return MouseButton::Right;
        default:
            return MouseButton::None;
    }
}

// The next message: the held one first, then the queue's.
bool TakeNextMessage(platform::WindowMessage& message) {
    // The held message is older than anything in the queue, so it has to come first or a release
    // could overtake later input. It is copied out before the slot is emptied, which frees the
    // slot for another message in the same pump.
    if (g_heldMessage.has_value()) {
        message = *g_heldMessage;
        g_heldMessage.reset();
        return true;
    }
    return g_mainEventPump->PeekMessage(message);
}

void DispatchWindowMessage(const platform::WindowMessage& message) {
    // A key the input method is processing goes to the text-input object's
    // hook first; the input layer has no other key behind it to report.
    if (message.message == platform::WM_KEYDOWN && message.wParam == platform::VK_PROCESSKEY) {
        // The hook runs in addition to the normal path: the message still goes through WndProc
        // afterwards.
        if (CLanguage* language = GetLanguageSettings().current) language->OnImeKey(platform::VK_PROCESSKEY);
    }
    WndProc(message.message, message.wParam, message.lParam);
}

// A local static is built on first use, so the string exists however early a caller asks for it.
std::string& HomePage() {
    static std::string homePage;
    return homePage;
}

// Without a window system the answer is 0 and the message has no further effect.
intptr_t DefaultProcessing(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (g_mainWindowSystem == nullptr) return 0;
    return g_mainWindowSystem->DefWindowProc(message, wParam, lParam);
}

// The open check comes first, so the full-screen question is put only to an open device. Before
// that the client counts as windowed.
bool IsFullScreen() { return GetC3dDevice().IsOpen() && GetC3dDevice().IsFullScreen(); }

// 1 when bit 30 of lParam (the key was already down) is clear.
int FirstPress(intptr_t lParam) {
    // The cast to unsigned keeps the sign of lParam out of the bit test. An lParam of 0x00000001
    // gives 1, a first press; 0x40000001 has bit 30 set and gives 0, an automatic repeat.
    return (static_cast<uintptr_t>(lParam) & (uintptr_t{1} << 30)) == 0 ? 1 : 0;
}

// The candidate window shows the page of 9 around the selection.
void ShowCandidates(CLanguage& language) {
    // The count must be at least 1, which AfterImeMessage checks: with 0 the clamp below would get
    // an upper limit under its lower one.
    const int count = language.GetCandidateCount();
    const int selection = std::clamp(language.GetCandidateSelection(), 0, count - 1);
    constexpr int kPage = CLanguage::kMaxCandidatePageSize;
    // The integer division rounds down to the start of a page. With 20 candidates and selection 13
    // the page starts at 9, holds 9 entries, has index 4 selected and is page 1 of 0 to 2. With
    // selection 19 it starts at 18 and holds 2.
    const int pageStart = selection / kPage * kPage;
    const int onPage = std::min(pageStart + kPage, count) - pageStart;
    // The page lives on this stack frame and the window gets its address, so the pointer is good
    // only while SendMsg runs.
    CandidatePage page;
    for (int index = 0; index < onPage; ++index)
        page.texts[static_cast<size_t>(index)] = language.GetCandidateText(pageStart + index);
    page.indexOnPage = selection - pageStart;
    page.page = selection / kPage;
    page.lastPage = (count - 1) / kPage;
    page.countOnPage = onPage;
    if (UIWindow* window = g_windowMgr.MakeWindow(UIWindowMgr::kCandidateWnd))
        window->SendMsg(nullptr, UIWindowMgr::kMsgCandidates, reinterpret_cast<intptr_t>(&page));
}

// An input-method message: the candidate and reading windows follow the language object.
void AfterImeMessage(CLanguage& language) {
    if (language.GetCandidateCount() > 0) {
        ShowCandidates(language);
    } else {
        g_windowMgr.DeleteWindow(UIWindowMgr::kCandidateWnd);
    }
    // The reading window is decided apart from the candidate window, so both, one or neither can
    // be open after the same message.
    if (language.GetReadingLength() != 0) {
        if (UIWindow* window = g_windowMgr.MakeWindow(UIWindowMgr::kKeyStrokeWnd)) window->Invalidate();
    } else {
        g_windowMgr.DeleteWindow(UIWindowMgr::kKeyStrokeWnd);
    }
}

void OnActivate(uintptr_t wParam) {
    // The low word holds the activation state; in Win32 the high word tells whether the window is
    // minimised and would spoil the comparison.
    const uint16_t state = platform::LowWord(wParam);
    // Keys released while another window has the keyboard report no key-up.
    if (state == platform::WA_INACTIVE) platform::GetKeyboardState().Clear();
    // The in-window test makes each branch act on a real change only. Buttons are cleared both on
    // leaving and on coming back, so a button released over another window does not stay pressed
    // in the game.
    if (state == platform::WA_INACTIVE && g_mouse.IsInWindow()) {
        g_mouse.ClearButtons();
        g_mouse.SetInWindow(false);
    } else if ((state == platform::WA_ACTIVE || state == platform::WA_CLICKACTIVE) && !g_mouse.IsInWindow()) {
        g_mouse.ClearButtons();
        g_mouse.SetInWindow(true);
    }
    // A window stays where it is; only a full-screen client is maximised or minimised below. Both
    // paths rely on g_isAppActive, which WM_NCACTIVATE has already updated, since Windows sends
    // that message before WM_ACTIVATE.
    if (!IsFullScreen()) {
        if (g_isAppActive == 1) g_restoreSurfacesReq = 1;
        return;
    }
    // Full screen: the embedded browser is never open in this client, so an
    // inactive application gives the screen back by minimising.
    if (g_isAppActive == 1) {
        g_restoreSurfacesReq = 1;
        if (g_mainWindowSystem != nullptr) g_mainWindowSystem->ShowWindow(MainWindowSystem::Show::Maximize);
    } else if (g_mainWindowSystem != nullptr) {
        g_mainWindowSystem->ShowWindow(MainWindowSystem::Show::Minimize);
    }
}

void OnClose() {
    g_sysQuit = 1;
    RequestQuitSaves();
    OpenRegionalPortalIfNeeded();
}

void OnSetCursor(intptr_t lParam) {
    if (IsFullScreen() || g_mainWindowSystem == nullptr) return;
    // An exclusive mouse counts as over the game whatever the hit test says.
    const bool overGame = GetClientState().m_mouseExclusive != 0 ||
                          platform::LowWord(static_cast<uintptr_t>(lParam)) == HTCLIENT;
    if (overGame) {
        g_mainWindowSystem->SetSystemCursorVisible(false);
        return;
    }
    g_mainWindowSystem->SetSystemCursorVisible(true);
    // Outside the client area the last position would otherwise remain, and the game would go on
    // seeing the pointer there. Coordinates of -100 lie left of and above the client area.
    g_mouse.SetXPos(-100);
    g_mouse.SetYPos(-100);
}

// The key passes through a chain in which an earlier taker ends the walk: an open video window,
// the window manager's own keys, then text entry. Only in text entry do the key bar, the focused
// edit control and the language object get it, in that order.
void OnKeyDown(uintptr_t wParam, intptr_t lParam) {
    const auto key = static_cast<uint32_t>(wParam);
    if (g_windowMgr.IsWindowOpen(UIWindowMgr::kVideoWnd)) {
        g_windowMgr.SendMsgIfOpen(UIWindowMgr::kVideoWnd, 0, static_cast<intptr_t>(key));
        return;
    }
    if (g_windowMgr.OnKeyEvent(key, lParam, FirstPress(lParam))) return;
    if (!g_windowMgr.IsTextEntry()) {
        g_windowMgr.ResetChatInput();
        return;
    }
    constexpr int kServiceWithoutBattleKeys = 15;
    CClientState& state = GetClientState();
    // The key bar call does not end the chain: the same key still goes to the edit control and the
    // language object.
    if (g_windowMgr.IsChatInputFocused() && state.m_serviceType != kServiceWithoutBattleKeys) {
        g_windowMgr.KeyBarByScanCode(key, lParam);
    }
    // The focused edit control sees the key first and may hold it back from
    // the text input object.
    constexpr int32_t kMsgKeyDown = 256;
    constexpr intptr_t kKeyHeldBack = 3;
    UIWindow* focus = g_windowMgr.GetFocusEdit();
    // With no focused edit control nothing is held back, and the language object gets the key
    // directly.
    const bool heldBack = focus != nullptr && focus->SendMsg(nullptr, kMsgKeyDown, key, lParam) == kKeyHeldBack;
    if (CLanguage* language = GetLanguageSettings().current; language != nullptr && !heldBack) {
        language->OnKeyDown(key);
    }
    if (state.m_battleMode != 0 && state.m_battleModeSuspended == 0) g_windowMgr.ResetChatInput();
}

void OnKeyUp(uintptr_t wParam, intptr_t lParam) {
    // Runs on every key release, before the key is looked at; SetAppActive makes the same call
    // when the application goes inactive.
    GetClientState().SendQueuedStateRequest();
    // Print Screen arrives only as a key release; it counts as a first press.
    if (wParam == platform::VK_SNAPSHOT) g_windowMgr.OnKeyEvent(platform::VK_SNAPSHOT, lParam, 1);
}

void OnChar(uintptr_t wParam) {
    // Uses the same gates as OnKeyDown, so a character is not typed into the text input while the
    // video window is open or text entry is off.
    if (g_windowMgr.IsWindowOpen(UIWindowMgr::kVideoWnd) || !g_windowMgr.IsTextEntry()) return;
    if (CLanguage* language = GetLanguageSettings().current) language->OnChar(static_cast<uint32_t>(wParam));
}

intptr_t OnSysCommand(uintptr_t wParam, intptr_t lParam) {
    // Windows uses the low four bits of wParam internally, so they are masked off for the
    // comparison: 0xF012 is still SC_MOVE. The default processing gets the unmasked value.
    const auto command = static_cast<uint32_t>(wParam & 0xFFF0);
    switch (command) {
        case SC_MOVE:
        case SC_MINIMIZE:
        case SC_MOUSEMENU:
        case SC_RESTORE:
        case SC_MONITORPOWER:
            // Returning 0 swallows the command, which keeps a full-screen client from being moved,
            // minimised or having its monitor switched off this way.
            return IsFullScreen() ? 0 : DefaultProcessing(platform::WM_SYSCOMMAND, wParam, lParam);
        case SC_CLOSE:
            return DefaultProcessing(platform::WM_SYSCOMMAND, wParam, lParam);
        case SC_KEYMENU:
            // Alt+Space still opens the window menu, but other menu keys are swallowed, so an Alt
            // combination used in the game does not enter a menu.
            return lParam == kKeyMenuSpace ? DefaultProcessing(platform::WM_SYSCOMMAND, wParam, lParam) : 0;
        default:
            // Commands not named above, such as sizing and maximising, have no effect.
            return 0;
    }
}

// Ends the inactive state that entering the menu or sizing loop set, unless the window was
// minimised behind another one meanwhile.
void OnExitMenuOrSizeLoop() {
    const bool minimisedBehindOther =
        g_mainWindowSystem != nullptr && g_mainWindowSystem->IsMinimisedBehindOther();
    SetAppActive(minimisedBehindOther ? 0 : 1);
}

bool IsMouseMessage(uint32_t message) {
    // The mouse messages from move to right double-click have consecutive numbers; the wheel's
    // number lies beyond the middle-button ones and is tested by itself.
    return (message >= platform::WM_MOUSEMOVE && message <= platform::WM_RBUTTONDBLCLK) ||
           message == platform::WM_MOUSEWHEEL;
}

// The messages that are not input-method messages.
intptr_t HandleWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The key state is updated before the message is handled, so a handler that asks for it
    // already sees this key. Messages the input method has handled do not get this far.
    platform::GetKeyboardState().OnKeyMessage(message, wParam);
    if (IsMouseMessage(message)) {
        g_mouse.OnMessage(message, wParam, lParam);
        return DefaultProcessing(message, wParam, lParam);
    }
    switch (message) {
        case platform::WM_CREATE:
        case platform::WM_PAINT:
            return 0;
        case platform::WM_DESTROY:
            // An empty address means that no page is opened.
            if (!HomePage().empty()) platform::GetProcessLauncher().OpenUrl(HomePage());
            return 0;
        case platform::WM_MOVE:
            // The device reads the window position from the platform window
            // whenever it presents, so a move needs no work here.
            return 0;
        case platform::WM_ACTIVATE:
            OnActivate(wParam);
            return 1;
        case platform::WM_CLOSE:
            OnClose();
            return 0;
        case platform::WM_ERASEBKGND:
            // Non-zero tells Windows that the background is already erased, which avoids a flash
            // before the next frame.
            return 1;
        case platform::WM_SETCURSOR:
            OnSetCursor(lParam);
            return 0;
        case platform::WM_NCACTIVATE:
            // wParam is 1 or 0 here, which matches the values g_isAppActive is compared with. The
            // default processing must still run, because it redraws the title bar.
            SetAppActive(platform::LowWord(wParam));
            return DefaultProcessing(message, wParam, lParam);
        case platform::WM_KEYDOWN:
            OnKeyDown(wParam, lParam);
            return 0;
        case platform::WM_KEYUP:
            OnKeyUp(wParam, lParam);
            return 0;
        case platform::WM_CHAR:
            OnChar(wParam);
            return 0;
        case platform::WM_SYSKEYDOWN:
            // A system key the window manager does not take goes on to the default processing,
            // which turns Alt combinations into system commands.
            if (g_windowMgr.OnKeyEvent(static_cast<uint32_t>(wParam), lParam, FirstPress(lParam))) return 0;
            return DefaultProcessing(message, wParam, lParam);
        case platform::WM_SYSCOMMAND:
            return OnSysCommand(wParam, lParam);
        case platform::WM_ENTERMENULOOP:
        case platform::WM_ENTERSIZEMOVE:
            // The system runs its own loop while a menu is open or the window is dragged; the
            // application counts as inactive until OnExitMenuOrSizeLoop.
            SetAppActive(0);
            return DefaultProcessing(message, wParam, lParam);
        case platform::WM_EXITMENULOOP:
        case platform::WM_EXITSIZEMOVE:
            OnExitMenuOrSizeLoop();
            return DefaultProcessing(message, wParam, lParam);
        case platform::WM_IME_SETCONTEXT:
            // The input method shows none of its own windows.
            return DefaultProcessing(message, 1, 0);
        default:
            return DefaultProcessing(message, wParam, lParam);
    }
}

}  // namespace

void SetHomePage(const char* address) {
    // A null address is turned into an empty one, as a std::string must not be built from null.
    // Longer text is cut, not refused.
    const std::string text = address != nullptr ? address : "";
    HomePage() = text.substr(0, kMaxHomePageLength);
}

const std::string& GetHomePage() { return HomePage(); }

// The pointer is kept, so the object has to outlive its use here. Null is allowed: the calls that
// need it are then skipped.
void SetMainWindowSystem(MainWindowSystem* system) { g_mainWindowSystem = system; }

// The height alone decides, and both values are replaced together: 800x600 becomes 1024x768, while
// 1280x720 is left as it is.
void NormaliseWindowSize(MainWindowPlacement& placement) {
    if (placement.height < kMinimumHeight) {
        placement.width = kDefaultWidth;
        placement.height = kDefaultHeight;
    }
}

// Range first, then the pair: each value is repaired by itself before the two are looked up as a
// mode. With modes 1920x1080 and 1600x1200, a saved 1920x1200 passes both range checks but is no
// listed mode, so full screen is turned off. With an empty list full screen is left alone, as
// there is nothing to compare with.
void CheckSavedDisplaySettings(CClientState& state, const std::vector<platform::DisplayModeSize>& modes) {
    const platform::DisplayModeSize largest = LargestDisplayMode(modes);
    KeepDisplaySettingInRange("WIDTH", state.m_screenWidth, largest.width, kDefaultWidth);
    KeepDisplaySettingInRange("HEIGHT", state.m_screenHeight, largest.height, kDefaultHeight);
    if (state.m_isFullScreenMode != 0 && !modes.empty() &&
        !IsListedDisplayMode(modes, state.m_screenWidth, state.m_screenHeight)) {
        std::fprintf(
            stderr,
            "options: ISFULLSCREENMODE: %d x %d is no full-screen mode of the display; a window is used\n",
            state.m_screenWidth, state.m_screenHeight);
        state.m_isFullScreenMode = 0;
    }
    // Copied last, so the window size follows the repaired values and not the saved ones.
    state.m_windowWidth = state.m_screenWidth;
    state.m_windowHeight = state.m_screenHeight;
}

std::array<int, 2> GetMainWindowPosition(const MainWindowPlacement& placement, int screenWidth,
                                         int screenHeight) {
    if (placement.fullScreen) return {0, 0};
    const int centredX = (screenWidth - placement.width) / 2;
    const int centredY = (screenHeight - placement.height) / 2;
    int x = centredX;
    int y = centredY;
    // A saved position fits only the size it was saved with; after a size change the window is
    // centred.
    if (placement.width == placement.oldWidth && placement.height == placement.oldHeight) {
        x = placement.savedX.value_or(centredX);
        y = placement.savedY.value_or(centredY);
    }
    // A position that would push the window past the right or bottom edge is replaced by the
    // centred one, and a negative one becomes 0. For a 1024x768 window on a 1920x1080 screen the
    // centre is (448, 156): a saved x of 1000 exceeds 896 and gives 448, and -50 gives 0. A window
    // wider than the screen also ends at 0.
    if (x > screenWidth - placement.width) x = centredX;
    x = std::max(x, 0);
    if (y > screenHeight - placement.height) y = centredY;
    y = std::max(y, 0);
    return {x, y};
}

int CreateMainWindow(platform::Window& window, const MainWindowPlacement& placement) {
    // The size is adjusted in a copy, before the position is worked out from it, so the caller's
    // placement keeps its own values.
    MainWindowPlacement size = placement;
    NormaliseWindowSize(size);
    const platform::Window::Size screen = window.GetScreenSize();
    const std::array<int, 2> position = GetMainWindowPosition(size, screen.width, screen.height);
    if (!window.Create(kWindowTitle, position[0], position[1], size.width, size.height)) {
        platform::GetMessageBoxes().Show("Window Creation Failed", "ERROR", platform::MB_OK);
        return 0;
    }
    g_mainWindow = &window;
    return 1;
}

platform::Window* GetMainWindow() { return g_mainWindow; }

void SetMainEventPump(platform::EventPump* pump) {
    g_mainEventPump = pump;
    // A message held back from the previous pump must not be handed out as one of the new pump's.
    g_heldMessage.reset();
}

intptr_t WndProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (CLanguage* language = GetLanguageSettings().current) {
        bool handled = false;
        // The return value counts only when `handled` was set; otherwise the message takes the
        // normal path. The windows are refreshed after the language object has updated its
        // candidates and reading.
        const intptr_t result = language->OnImeMessage(message, wParam, lParam, handled);
        if (handled) {
            AfterImeMessage(*language);
            return result;
        }
    }
    return HandleWindowMessage(message, wParam, lParam);
}

// One pump hands out at most one message per mouse button (see
// g_heldMessage): a press and its release that arrive together reach the
// windows in two frames.
void PumpWindowMessages() {
    if (g_mainEventPump == nullptr) return;
    bool leftChanged = false;
    bool rightChanged = false;
    platform::WindowMessage message;
    while (TakeNextMessage(message)) {
        const MouseButton button = ButtonOf(message.message);
        // Points at the flag of the message's button, or is null for other messages, which pass
        // without a limit. For left down, left up in one queue, the down is dispatched and the up
        // is held; the next pump starts with the up and fresh flags.
        bool* changed = button == MouseButton::Left    ? &leftChanged
                        : button == MouseButton::Right ? &rightChanged
                                                       : nullptr;
        if (changed != nullptr && *changed) {
            g_heldMessage = message;
            return;
        }
        // Marked before the dispatch, because the message can run a loop that pumps by itself.
        if (changed != nullptr) *changed = true;
        DispatchWindowMessage(message);
        // A modal loop that the message ran pumped on its own and may have
        // held a message back: the ones behind it wait too.
        if (g_heldMessage.has_value()) return;
    }
}

void CloseMainWindow() {
    // Waiting messages are handled while the window still exists.
    PumpWindowMessages();
    if (g_mainWindow == nullptr) return;
    g_mainWindow->Destroy();
    // Cleared before WM_DESTROY is run, so a second call returns early and the home page is not
    // opened twice.
    g_mainWindow = nullptr;
    WndProc(platform::WM_DESTROY, 0, 0);
}

void SetAppActive(int active) {
    g_isAppActive = active;
    const bool exclusive = GetClientState().m_mouseExclusive != 0;
    if (g_mainWindowSystem != nullptr) {
        g_mainWindowSystem->SetNormalPriority(active != 0);
        // The cursor is confined to the client area only in exclusive mouse mode, and released
        // when the application goes inactive.
        if (exclusive) g_mainWindowSystem->ClipCursorToClient(active != 0);
    }
    // Sends what is still queued when the application goes inactive, without waiting for a key
    // release that may go to another window.
    if (active == 0) GetClientState().SendQueuedStateRequest();
}

bool IsAppActive() { return g_isAppActive == 1; }
