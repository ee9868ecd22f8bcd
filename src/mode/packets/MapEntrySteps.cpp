/*
 * Carries out the change into a map once the server has accepted the character. The accepted
 * values go into the client state first, then the mode switches, and after that the connection's
 * held sends are released and the entry is logged.
 */
#include "mode/packets/MapEntrySteps.h"

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "mode/PingLog.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kWaitWnd = 6;
// The replay recording window and its message that the map changes.
constexpr int32_t kReplayRecordWnd = 198;
constexpr int32_t kReplayRecordMapChange = 87;

}  // namespace

void CarryReplayIntoTheNextMap() {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    if (replay.GetSpeedMode() == CReplayMgr::kModeRecording) {
        replay.SetSpeedMode(CReplayMgr::kModeRecordingMapChange);
        // The window has to get the message before it is deleted, since SendMsgIfOpen reaches it
        // only while it is open.
        g_windowMgr.SendMsgIfOpen(kReplayRecordWnd, kReplayRecordMapChange);
        g_windowMgr.DeleteWindow(kReplayRecordWnd);
    } else if (replay.GetSpeedMode() == CReplayMgr::kModePlaying) {
        replay.SetSpeedMode(CReplayMgr::kModePlayingMapChange);
    }
}

void EnterAcceptedMap(const MapAccept& accepted) {
    if (accepted.nameStyle) CarryReplayIntoTheNextMap();
    CClientState& state = GetClientState();
    state.SetServerTime(accepted.serverTick);
    state.SetEnterPosition(accepted.x, accepted.y, accepted.direction);
    // A 0x0073 acceptance leaves the stored name style as it was.
    if (accepted.nameStyle) state.m_nameStyle = *accepted.nameStyle;
    g_windowMgr.DeleteWindow(kWaitWnd);
    const std::string worldName = state.m_curMapName + ".rsw";
    g_modeHost.Switch(MODE_GAME, worldName.c_str());
    // There may be no connection object, in which case there is no hold to lift.
    if (CMorConnection* connection = CMorConnection::GetInstance()) connection->SetHoldSend(false);
    GetPingLog().WriteMapEntry(state.m_serverName, state.m_connectionTarget.address, state.m_curMapName);
}
