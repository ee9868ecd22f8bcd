// The game mode's network step and the packets that move the player between
// maps and map servers.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "framework/CPacketKeyGen.h"
#include "mode/CGameMode.h"
#include "mode/GameSession.h"
#include "mode/packets/LoginPacketFields.h"
#include "mode/packets/MapEnterPackets.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint16_t kServerTick = 0x007F;
constexpr uint16_t kMapMove = 0x0091;
constexpr uint16_t kZoneChange = 0x0092;
constexpr size_t kServerTickLength = 6;
constexpr size_t kMapMoveLength = 22;
constexpr size_t kZoneChangeLength = 28;
constexpr size_t kMapFileNameOffset = 2;
constexpr size_t kMapFileNameSize = 16;
constexpr size_t kCellXOffset = 18;
constexpr size_t kCellYOffset = 20;
constexpr size_t kAddressOffset = 22;
constexpr size_t kPortOffset = 26;

// ".gat" or ".rsw".
constexpr size_t kMapExtensionLength = 4;
// The current map name holds at most this many characters.
constexpr size_t kMapNameLength = 19;
// Connection message of a mode: the connection failed.
constexpr int32_t kMsgConnectionClosed = 1;
constexpr int32_t kMsgStrConnectFailed = 1;
// The answer of the connection-failure box that keeps the mode where it is.
constexpr int32_t kStayAnswer = 254;
constexpr uint32_t kFirstKeepAliveDelay = 1000;
constexpr char kMessageTitle[] = "메시지";
// The status icons that a map change takes away (the first one found).
constexpr int32_t kStatusIconsLeftBehind[] = {4, 200, 201};

uint32_t Now() { return platform::GetClock().TimeGetTime(); }

bool IsReplayPlaying() { return CReplayMgr::GetInstance().IsPlaying(); }

// A map file name without its extension, cut to the length of the current
// map name; nothing for a name too short to carry an extension.
std::optional<std::string> MapBaseName(const std::string& mapFileName) {
    if (mapFileName.size() < kMapExtensionLength) return std::nullopt;
    return mapFileName.substr(0, std::min(mapFileName.size() - kMapExtensionLength, kMapNameLength));
}

int32_t SignedCell(const loginpacket::LoginPacketView& view, size_t offset) {
    return static_cast<int16_t>(view.U16(offset));
}

// True while the frame's packet budget (a third of a frame's counter ticks)
// is not spent.
bool WithinBudget(int64_t startTicks) {
    CConfigMgr* config = InstanceCConfigMgr();
    if (config == nullptr) return true;
    int64_t now = 0;
    QueryCounter(now);
    return CounterTicksBetween(startTicks, now) <= config->GetTicksPerFrame() / 3;
}

int64_t BudgetStart() {
    int64_t start = 0;
    if (InstanceCConfigMgr() != nullptr) QueryCounter(start);
    return start;
}

}  // namespace

void CGameMode::DispatchPackets() {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr || IsReplayPlaying()) return;
    if (!connection->Poll()) {
        if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kMsgConnectionClosed, 0, 0, 0);
    }
    // The 4 bytes after a character-server login are no packet: this step
    // ends once they are dropped (or while they have not all arrived).
    if (connection->SkipRawPrefix()) return;

    CReplayMgr& replay = CReplayMgr::GetInstance();
    std::vector<uint8_t> buffer(CMorConnection::kMaxPacketLength);
    const int64_t start = BudgetStart();
    // A handler that switches modes ends the step: the packets after it
    // belong to the next mode.
    while (IsRunning() && WithinBudget(start)) {
        const int32_t length = connection->RecvPacket(buffer.data());
        if (length <= 0) break;
        const uint16_t id = static_cast<uint16_t>(buffer[0] | (buffer[1] << 8));
        if (replay.GetSpeedMode() == CReplayMgr::kModeRecording)
            replay.RecordPacket(length, buffer.data(), CReplayMgr::kStampNow, 0);
        replay.StoreLatestPacket(id, length, buffer.data());
        GetGameSession().lastReceiveTime = Now();
        HandlePacket(buffer.data(), length);
    }
}

void CGameMode::HandlePacket(const uint8_t* packet, int32_t length) {
    if (length < 2) return;
    switch (static_cast<uint16_t>(packet[0] | (packet[1] << 8))) {
        case kMapAccept:
        case kMapAcceptNameStyle:
            return OnMapAccept(packet, length);
        case kServerTick:
            return OnServerTick(packet, length);
        case kMapMove:
            return OnMapMove(packet, length);
        case kZoneChange:
            return OnZoneChange(packet, length);
        default:
            return;
    }
}

void CGameMode::SwitchToWorld(const std::string& worldName) {
    g_modeHost.Switch(MODE_GAME, worldName.c_str());
    // The host stops the mode it runs; stopping this one too ends its
    // dispatch at once wherever it runs.
    StopRunning();
}

void CGameMode::OnMapAccept(const uint8_t* packet, int32_t length) {
    const std::optional<MapAccept> accepted = ParseMapAccept(packet, static_cast<size_t>(length));
    if (!accepted) return;
    CClientState& state = GetClientState();
    state.SetServerTime(accepted->serverTick);
    state.SetEnterPosition(accepted->x, accepted->y, accepted->direction);
    g_windowMgr.DeleteWindow(kWaitWnd);
    SwitchToWorld(state.m_curMapName + ".rsw");
    if (CMorConnection* connection = CMorConnection::GetInstance()) connection->SetHoldSend(false);
}

void CGameMode::OnServerTick(const uint8_t* packet, int32_t length) {
    const auto view = loginpacket::LoginPacketView::Fixed(packet, static_cast<size_t>(length), kServerTick,
                                                          kServerTickLength);
    if (!view) return;
    GetPingLog().WriteAnswer(Now());
    CClientState& state = GetClientState();
    const uint32_t tick = view->U32(2);
    if (m_serverTickCount == 0) {
        state.SetServerTime(tick);
    } else {
        state.AdjustServerTime(tick);
    }
    ++m_serverTickCount;
    m_serverTickAnswered = 1;
    state.AddLatencySample(Now() - m_tickRequestTime);
}

void CGameMode::OnMapMove(const uint8_t* packet, int32_t length) {
    const auto view =
        loginpacket::LoginPacketView::Fixed(packet, static_cast<size_t>(length), kMapMove, kMapMoveLength);
    if (!view) return;
    const std::optional<std::string> baseName = MapBaseName(view->Text(kMapFileNameOffset, kMapFileNameSize));
    if (!baseName) return;
    CClientState& state = GetClientState();
    state.m_enterPosX = SignedCell(*view, kCellXOffset);
    state.m_enterPosY = SignedCell(*view, kCellYOffset);
    if (*baseName != state.m_curMapName) {
        state.m_curMapName = *baseName;
        SwitchToWorld(*baseName + ".rsw");
        g_windowMgr.MakeWindow(kWaitWnd);
        g_windowMgr.m_modalAnswer = kZoneChangeModalAnswer;
        state.ResetSelectionState();
    } else {
        ResetWorldForWarp();
        ResetModeState();
        FadeOutScreen(false);
        SendPacket(loginpacket::NewFixedPacket(kMapLoaded, kMapLoadedLength));
    }
    const auto leftBehind = std::find_if(m_statusIconIds.begin(), m_statusIconIds.end(), [](int32_t id) {
        return std::find(std::begin(kStatusIconsLeftBehind), std::end(kStatusIconsLeftBehind), id) !=
               std::end(kStatusIconsLeftBehind);
    });
    if (leftBehind != m_statusIconIds.end()) m_statusIconIds.erase(leftBehind);
    state.ReturnHeldItems();
    state.ClearHeldItems();
}

void CGameMode::OnZoneChange(const uint8_t* packet, int32_t length) {
    const auto view = loginpacket::LoginPacketView::Fixed(packet, static_cast<size_t>(length), kZoneChange,
                                                          kZoneChangeLength);
    if (!view) return;
    ChangeZone(view->Text(kMapFileNameOffset, kMapFileNameSize), SignedCell(*view, kCellXOffset),
               SignedCell(*view, kCellYOffset), loginpacket::PacketAddressText(view->U32(kAddressOffset)),
               view->U16(kPortOffset), std::string());
}

void CGameMode::ChangeZone(const std::string& mapFileName, int32_t x, int32_t y, const std::string& address,
                           uint16_t port, const std::string& domain) {
    const std::optional<std::string> baseName = MapBaseName(mapFileName);
    if (!baseName) return;
    CClientState& state = GetClientState();
    m_nameCards->Clear();
    state.ResetSelectionState();
    state.ClearShortcutSlots();
    state.ClearExtraShortcutSlots();
    state.m_curMapName = *baseName;
    state.m_enterPosX = x;
    state.m_enterPosY = y;
    ConnectionTarget& target = state.m_connectionTarget;
    target.address = address.substr(0, ConnectionTarget::kMaxAddressLength);
    target.port = port;
    target.domain = domain.substr(0, ConnectionTarget::kMaxDomainLength);

    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection != nullptr) connection->Disconnect();
    m_zoneChanging = true;
    m_zoneChangeStartTime = Now();
    if (m_world != nullptr && m_world->GetPlayer() != nullptr)
        m_world->GetPlayer()->SendMsg(nullptr, kActorMsgZoneChange, 0, 0, 0, 0);
    GameSession& session = GetGameSession();
    if (session.sharedCount > 0 && session.sharedCountKind == GameSession::kCountKindRaisedByZoneChange)
        session.sharedCount = GameSession::kCountAfterZoneChange;

    if (!IsReplayPlaying() && connection != nullptr) {
        if (!connection->Connect(target)) {
            connection->Disconnect();
            if (g_windowMgr.ModalMsgBox(MsgStr(kMsgStrConnectFailed), 1, 1, 0, 0, kMessageTitle) !=
                kStayAnswer)
                SendMsg(kMsgZoneConnectFailed);
            return;
        }
        if (CPacketKeyGen* keys = InstanceCPacketKeyGen()) keys->NextKey(CPacketKeyGen::kResetMapServer);
        const uint32_t now = Now();
        ScheduleFirstKeepAlive(now);
        SendPacket(BuildMapServerEnter(static_cast<uint32_t>(state.m_aid), static_cast<uint32_t>(state.m_gid),
                                       state.m_loginCode1, now, static_cast<uint8_t>(state.GetSex())));
        connection->SetHoldSend(true);
    }
    g_windowMgr.MakeWindow(kWaitWnd);
    g_windowMgr.m_modalAnswer = kZoneChangeModalAnswer;
}
