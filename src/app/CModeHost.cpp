/*
 * Runs the modes one after another in a single loop. Run takes the requested type and world at the
 * start of a pass, makes the mode, and calls its OnInit, Run and OnExit in that order. Switch and
 * Quit only tell the live mode to stop and leave their request in the shared fields, which the
 * loop reads once that mode has returned. The loop ends on a cleared running flag, a set g_sysQuit
 * or a type without a mode.
 */
#include "app/CModeHost.h"

#include <cstring>
#include <utility>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/MainWindow.h"
#include "mode/CGameMode.h"
#include "mode/CLoginMode.h"
#include "platform/ProcessLauncher.h"
#include "platform/Services.h"

CModeHost g_modeHost;

namespace {

constexpr int kRegionalPortalServiceType = 11;
// The portal page of the regional service.
constexpr const char* kRegionalPortalPage = "https://portal.morvania.example/";

}  // namespace

void CopyBounded(char* destination, size_t size, const char* source) {
    if (destination == nullptr || size == 0) return;
    // A 40-byte buffer takes at most 39 bytes, leaving room for the zero. With a null source the
    // length is 0 and memcpy is skipped.
    const size_t length = source != nullptr ? strnlen(source, size - 1) : 0;
    if (length > 0) std::memcpy(destination, source, length);
    destination[length] = '\0';
}

void OpenRegionalPortalIfNeeded() {
    if (GetClientState().m_serviceType == kRegionalPortalServiceType)
        platform::GetProcessLauncher().OpenUrl(kRegionalPortalPage);
}

CModeHost::CModeHost() = default;

std::unique_ptr<CMode> CModeHost::MakeDefaultMode(int modeType) {
    if (modeType == MODE_LOGIN) return std::make_unique<CLoginMode>();
    if (modeType == MODE_GAME) return std::make_unique<CGameMode>();
    return nullptr;
}

void CModeHost::SetModeFactory(ModeFactory factory) { m_factory = std::move(factory); }

void CModeHost::Run(int modeType, const char* worldName) {
    m_modeType = modeType;
    m_nextModeType = modeType;
    CopyBounded(m_worldName, sizeof(m_worldName), worldName);
    CopyBounded(m_nextWorldName, sizeof(m_nextWorldName), worldName);
    while (m_isRunning != 0 && g_sysQuit == 0) {
        // Read anew for each pass, so a mode that ends by itself, without a Switch, is followed by
        // another of the same type and world.
        m_modeType = m_nextModeType;
        CopyBounded(m_worldName, sizeof(m_worldName), m_nextWorldName);
        std::unique_ptr<CMode> mode = m_factory ? m_factory(m_modeType) : MakeDefaultMode(m_modeType);
        // Only the login and the game mode exist: any other type ends the run.
        if (mode == nullptr) break;
        // Only borrowed: the local pointer owns the mode. It is set before OnInit so that code
        // called from there finds the mode, and cleared before the mode is destroyed.
        m_curMode = mode.get();
        m_curMode->OnInit(m_worldName);
        m_curMode->Run();
        m_curMode->OnExit();
        m_curMode = nullptr;
    }
}

void CModeHost::Switch(int modeType, const char* worldName) {
    if (m_curMode != nullptr) m_curMode->StopRunning();
    CopyBounded(m_nextWorldName, sizeof(m_nextWorldName), worldName);
    m_nextModeType = modeType;
}

void CModeHost::Quit() {
    if (m_curMode != nullptr) m_curMode->StopRunning();
    OpenRegionalPortalIfNeeded();
    m_isRunning = 0;
}

CMode* CModeHost::GetGameMode() const { return m_modeType == MODE_GAME ? m_curMode : nullptr; }

CMode* CModeHost::GetLoginMode() const { return m_modeType == MODE_LOGIN ? m_curMode : nullptr; }

void CModeHost::Reset() {
    // After Quit, Run makes no mode until this flag is set again.
    m_isRunning = 1;
    m_screenShown = true;
    m_curMode = nullptr;
    m_worldName[0] = '\0';
    m_nextWorldName[0] = '\0';
    m_modeType = 0;
    m_nextModeType = 0;
    m_factory = nullptr;
}
