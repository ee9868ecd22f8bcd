#pragma once

#include <functional>
#include <memory>

class CMode;

// Mode types.
inline constexpr int MODE_LOGIN = 0;
inline constexpr int MODE_GAME = 1;

// Runs one mode at a time: creates the mode of the requested type, runs it to
// its end, deletes it and creates the next one, until the player quits.
class CModeHost {
public:
    // World names hold at most 39 characters and a terminating zero.
    static constexpr int kWorldNameSize = 40;

    // Makes the mode of a type; null for a type that has no mode.
    using ModeFactory = std::function<std::unique_ptr<CMode>(int modeType)>;

    CModeHost();
    CModeHost(const CModeHost&) = delete;
    CModeHost& operator=(const CModeHost&) = delete;

    // Runs modes, starting with `modeType` on `worldName`, until the running
    // flag or the quit flag stops the loop.
    void Run(int modeType, const char* worldName);
    // Ends the live mode at its next test and asks for `modeType` on `worldName` next.
    void Switch(int modeType, const char* worldName);
    // Ends the live mode and the host.
    void Quit();

    // The live mode when it is the game mode (type 1), else null.
    CMode* GetGameMode() const;
    // The live mode when it is the login mode (type 0), else null.
    CMode* GetLoginMode() const;
    CMode* GetCurrentMode() const { return m_curMode; }

    // Replaces the mode factory; an empty one restores the default, which
    // makes a CLoginMode for type 0 and a CGameMode for type 1.
    void SetModeFactory(ModeFactory factory);

    bool IsRunning() const { return m_isRunning != 0; }
    // Clears the running flag (message 2 of a mode).
    void StopRunning() { m_isRunning = 0; }
    int GetModeType() const { return m_modeType; }
    int GetNextModeType() const { return m_nextModeType; }
    const char* GetWorldName() const { return m_worldName; }
    const char* GetNextWorldName() const { return m_nextWorldName; }
    // Whether the modes' screen is shown to anyone; a headless run shows
    // nothing, and its modes then skip the timed fade-outs.
    void SetScreenShown(bool shown) { m_screenShown = shown; }
    bool IsScreenShown() const { return m_screenShown; }

    // Back to the state at load: running, no mode, empty names, a shown
    // screen (tests).
    void Reset();

private:
    static std::unique_ptr<CMode> MakeDefaultMode(int modeType);

    int m_isRunning = 1;
    bool m_screenShown = true;
    CMode* m_curMode = nullptr;
    char m_worldName[kWorldNameSize] = {};
    char m_nextWorldName[kWorldNameSize] = {};
    int m_modeType = 0;
    int m_nextModeType = 0;
    ModeFactory m_factory;
};

// The one mode host of the process, a named global: code below the modes
// reaches the live mode only through it (GetGameMode, GetLoginMode).
extern CModeHost g_modeHost;

// Copies `source` into a zero-terminated buffer of `size` bytes, cut to fit;
// a null source gives an empty text.
void CopyBounded(char* destination, size_t size, const char* source);
// Opens the regional portal page when the service type is 11.
void OpenRegionalPortalIfNeeded();
