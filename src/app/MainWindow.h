#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/RenderDevice.h"

class CClientState;

namespace platform {
class EventPump;
class Window;
}  // namespace platform

// The client's one top-level window: its creation, its window procedure and
// the message pumps, with the process-wide values they own.

// Process-wide values owned here.
extern int g_isAppActive;         // 1 while the application is active
extern int g_sysQuit;             // set by WM_CLOSE; every mode loop and the mode host stop on it
extern int g_restoreSurfacesReq;  // set by WM_ACTIVATE while active; the game mode clears it

// The home page of the configuration ("viewhomepage"), opened when the main
// window is destroyed. At most kMaxHomePageLength bytes are kept.
inline constexpr size_t kMaxHomePageLength = 255;
void SetHomePage(const char* address);
const std::string& GetHomePage();

// The candidate window's message 65 points to this page of input-method
// candidates: nine texts (empty past the count on the page) and the page's place.
struct CandidatePage {
    std::array<std::string, 9> texts;
    int32_t indexOnPage = 0;    // the selection's index on the page
    int32_t page = 0;           // the page that holds the selection, from 0
    int32_t lastPage = 0;       // the last page, from 0
    int32_t countOnPage = 0;
};

// What the window procedure asks of the system beyond the game: default
// processing of a message, the show state of the window, the system cursor,
// its clipping and the process priority. Main installs the real one; without
// one nothing happens and default processing answers 0.
class MainWindowSystem {
public:
    enum class Show { Maximize, Minimize };

    virtual ~MainWindowSystem() = default;
    virtual intptr_t DefWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    virtual void ShowWindow(Show command) = 0;
    // Hidden over the game area (the game draws its own); the arrow otherwise.
    virtual void SetSystemCursorVisible(bool visible) = 0;
    // Keeps the cursor inside the client area, or lets it go.
    virtual void ClipCursorToClient(bool clip) = 0;
    // Normal priority while active, idle priority while not.
    virtual void SetNormalPriority(bool normal) = 0;
    // True when another program's window is active and the main window is minimised.
    virtual bool IsMinimisedBehindOther() = 0;
};
void SetMainWindowSystem(MainWindowSystem* system);

// The options that place the main window.
struct MainWindowPlacement {
    int width = 1024;           // "WIDTH"
    int height = 768;           // "HEIGHT"
    int oldWidth = 0;           // "OLD_WIDTH": the previous run's size
    int oldHeight = 0;          // "OLD_HEIGHT"
    bool fullScreen = false;    // "ISFULLSCREENMODE"
    std::optional<int> savedX;  // "Window_XPos", when stored
    std::optional<int> savedY;  // "Window_YPos"
};

// The window size the options ask for: 1024 x 768 when the height is below 664.
void NormaliseWindowSize(MainWindowPlacement& placement);

// The display settings read back from the option file ("WIDTH", "HEIGHT",
// "ISFULLSCREENMODE"), checked against what the display offers before the
// window and the device open: a damaged or hand-edited file must not stop
// every start.
//
// With the display's modes listed, the screen may be at most as wide and as
// high as the largest of them; without a list, as large as the largest mode
// the graphics settings offer (2048 x 1440). A width below 1 or beyond that,
// and a height beyond it, is replaced by its default (1024, 768); full screen
// needs a listed mode of exactly that size and is otherwise switched off.
// Each replaced setting is named in one log line. The window size follows.
void CheckSavedDisplaySettings(CClientState& state, const std::vector<platform::DisplayModeSize>& modes);
// Where the window opens on a screen of the given size.
std::array<int, 2> GetMainWindowPosition(const MainWindowPlacement& placement, int screenWidth,
                                         int screenHeight);

// Opens `window` titled "Morvania" at its saved or centred position; 1, or 0
// after the "Window Creation Failed" box titled "ERROR". The window stays the
// process-wide main window until CloseMainWindow.
int CreateMainWindow(platform::Window& window, const MainWindowPlacement& placement);
platform::Window* GetMainWindow();

// The queue the main window's messages arrive in; start-up installs it.
void SetMainEventPump(platform::EventPump* pump);

// The window procedure.
intptr_t WndProc(uint32_t message, uintptr_t wParam, intptr_t lParam);

// Hands every waiting message to the window procedure.
void PumpWindowMessages();
// The same pump, then the window is destroyed (WM_DESTROY reaches the procedure).
void CloseMainWindow();

void SetAppActive(int active);
bool IsAppActive();
