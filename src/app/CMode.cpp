#include "app/CMode.h"

#include <cstring>

#include "3dlib/C3dDevice.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"
#include "contents/userdata/CCharacterLinkedUserDataMgr.h"
#include "framework/CFrameCtrl.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

// The longest screenshot name taken from message 68.
constexpr size_t kMaxScreenshotNameLength = 255;

}  // namespace

CFrameCtrl& GetModeFrameCtrl() { return GetClientState().m_frameCtrl; }

void RequestQuitSaves() {
    if (CAccountLinkedUserDataMgr* account = CAccountLinkedUserDataMgr::GetInstance()) account->RequestSave();
    if (g_modeHost.GetGameMode() == nullptr) return;
    if (CCharacterLinkedUserDataMgr* character = CCharacterLinkedUserDataMgr::GetInstance())
        character->RequestSave();
    if (CAdventurerAgencyMgr* agency = CAdventurerAgencyMgr::GetInstance()) agency->RequestStopRecruiting();
}

CMode::CMode() {
    // A mode made before the platform is up (a game mode that a test builds
    // around a world) starts its cursor and balloon times at 0.
    platform::Clock* clock = platform::GetServices().clock;
    if (clock == nullptr) return;
    const uint32_t now = clock->TimeGetTime();
    m_balloonTime = now;
    m_cursorStartTime = now;
}

CMode::~CMode() = default;

intptr_t CMode::SendMsg(int message, intptr_t arg1, intptr_t /*arg2*/, intptr_t /*arg3*/, intptr_t /*arg4*/) {
    if (message == MM_QUIT) {
        RequestQuitSaves();
        m_isRunning = 0;
        OpenRegionalPortalIfNeeded();
        g_modeHost.StopRunning();
    } else if (message == MM_SCREENSHOT) {
        m_screenshotPending = 1;
        if (arg1 != 0) {
            const char* name = reinterpret_cast<const char*>(arg1);
            m_screenshotName.assign(name, strnlen(name, kMaxScreenshotNameLength));
        }
    }
    return 0;
}

void CMode::SetCursorOffset(float x, float y) {
    m_cursorOffsetX = x;
    m_cursorOffsetY = y;
}

int CMode::RunFrameLoop(bool countSubStateFrames) {
    while (m_isRunning != 0 && g_sysQuit == 0) RunFrame(countSubStateFrames);
    FadeOutScreen(false);
    return 1;
}

void CMode::RunFrame(bool countSubStateFrames) {
    CFrameCtrl& frameCtrl = GetModeFrameCtrl();
    frameCtrl.BeginFrame();
    if (!g_windowMgr.IsModalBoxOpen() && m_nextSubMode != -1) {
        m_subMode = m_nextSubMode;
        m_subModeCnt = 0;
        m_nextSubMode = -1;
        OnChangeState(m_subMode);
    }
    g_windowMgr.DrainQueuedChatLines();
    g_windowMgr.ShowQueuedErrorBoxes();
    OnUpdate();
    // The pacer's sleep at the frame's end is the frame's only one: a frame
    // that used its time up goes on at once. A picture left to show later
    // shows in the time before the sleep once the GPU has finished it; the
    // frame's time is not stretched to wait for it.
    frameCtrl.EndFrame(
        [](double millisecondsLeft) { GetC3dDevice().ShowPresentedFrameIfDoneWithin(millisecondsLeft); });
    if (countSubStateFrames) ++m_subModeCnt;
    // The settings changed during the frame are written once, at its end.
    if (platform::SettingsStore* settings = platform::GetServices().settings) settings->Flush();
}
