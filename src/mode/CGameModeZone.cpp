// The packets that move the player between maps and map servers, the reason
// a map server gives when it closes the connection, and the map properties.

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/CMapPropertyMgr.h"
#include "data/JobAlternatives.h"
#include "framework/CPacketKeyGen.h"
#include "mode/CGameMode.h"
#include "mode/GameSession.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/LoginPacketFields.h"
#include "mode/packets/MapEnterPackets.h"
#include "mode/packets/MapEntrySteps.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UIWaitWnd.h"

namespace {

// Moves the player to another place, map or map server and applies the properties of the map
// reached. A map move resets the world in place when the map stays the same, and otherwise
// switches the mode to the new world. Both server change packets end in ChangeZone, which clears
// per-map state, reconnects and sends the enter packet; the later accept packet completes the
// entry. Position and map name pass through the shared client state, so they are written before
// the step that leaves the current map.
constexpr uint16_t kMapMove = 0x0091;
constexpr uint16_t kZoneChange = 0x0092;
constexpr uint16_t kMapProperty = 0x099B;
constexpr uint16_t kZoneChangeWithDomain = 0x0AC7;
// Two id bytes, a 16-byte map file name and two 2-byte cells: 2 + 16 + 2 + 2 = 22.
constexpr size_t kMapMoveLength = 22;
// The map move layout plus a 4-byte address and a 2-byte port: 22 + 4 + 2 = 28.
constexpr size_t kZoneChangeLength = 28;
// The plain server change layout followed by the 128-byte domain: 28 + 128 = 156.
constexpr size_t kZoneChangeWithDomainLength = 156;
constexpr size_t kDomainOffset = 28;
constexpr size_t kDomainSize = 128;
constexpr size_t kMapPropertyLength = 8;
constexpr size_t kAcceptNameStyleLength = 13;
constexpr size_t kDisconnectReasonLength = 3;
constexpr size_t kMapFileNameOffset = 2;
constexpr size_t kMapFileNameSize = 16;
constexpr size_t kCellXOffset = 18;
constexpr size_t kCellYOffset = 20;
constexpr size_t kAddressOffset = 22;
constexpr size_t kPortOffset = 26;

// The current map name holds at most this many characters.
constexpr size_t kMapNameLength = 19;
constexpr int32_t kMsgStrConnectFailed = 1;
constexpr char kMessageTitle[] = "메시지";
// The status icons that a map change takes away (the first one found).
constexpr int32_t kStatusIconsLeftBehind[] = {4, 200, 201};

bool IsReplayPlaying() { return CReplayMgr::GetInstance().IsPlaying(); }

// The wait texts of a map change on the same server and of a change of map
// server.
constexpr int32_t kMsgStrMapChangeWait = 121;
constexpr int32_t kMsgStrServerChangeWait = 122;

// Opens the wait box with the text of `msgStrId` and ends any modal box.
void OpenMapChangeWaitBox(int32_t msgStrId) {
    // The cast gives null both when no window was made and when it is of another type; the modal
    // answer below is set in either case.
    if (auto* wait = dynamic_cast<UIWaitWnd*>(g_windowMgr.MakeWindow(CGameMode::kWaitWnd)))
        wait->SetMessage(MsgStr(msgStrId));
    g_windowMgr.m_modalAnswer = CGameMode::kZoneChangeModalAnswer;
}

// A map file name without its extension, cut to the length of the current
// map name; nothing for a name too short to carry an extension.
std::optional<std::string> MapBaseName(const std::string& mapFileName) {
    // Guards the unsigned subtraction below, which would wrap for a name shorter than the
    // extension. A name of exactly that length passes and yields an empty base name.
    if (mapFileName.size() < kMapExtensionLength) return std::nullopt;
    return mapFileName.substr(0, std::min(mapFileName.size() - kMapExtensionLength, kMapNameLength));
}

// Widens a 2-byte field with its sign: 0xFFFF becomes -1, not 65535. OnMapProperty reads its map
// key the same way.
int32_t SignedCell(const loginpacket::LoginPacketView& view, size_t offset) {
    return static_cast<int16_t>(view.U16(offset));
}

// The map property that each bit of 0x099B sets, from bit 0 on.
constexpr int32_t kMapPropertyOfBit[] = {7, 8, 9, 15, 16, 17, 18, 19, 20, 40, 41};
// The properties behind the four map switches, in their order.
constexpr int32_t kMapSwitchProperties[] = {15, 16, 17, 18};
// These are property numbers, not bit numbers; by the table above, 9 comes from bit 2, 19 from bit
// 7, 20 from bit 8 and 41 from bit 10.
constexpr int32_t kPropertyGuildWar = 9;
constexpr int32_t kPropertyBattleground = 19;
constexpr int32_t kPropertyNotice = 20;
constexpr int32_t kPropertyMountAllowed = 41;
constexpr int32_t kMsgStrMountNotAllowed = 2381;
constexpr int32_t kMsgStrMapNotice = 1772;
constexpr uint32_t kMapPropertyNoticeColour = 0xFFFF64;
// The mounted jobs that the map may not allow.
constexpr int32_t kNormalizedMountedJobs[] = {4047, 4226};
// Compared with the job as it is, whereas the two above are compared after normalizing.
constexpr int32_t kMountedJobA = 4239;
constexpr int32_t kMountedJobB = 4241;
constexpr uint16_t kMapPropertyAnswer = 0x0447;
constexpr size_t kMapPropertyAnswerLength = 2;

// The game-mode message sent once the disconnect box is closed.
constexpr int32_t kMsgAfterDisconnectBox = 2;

constexpr PacketHandlerEntry kZonePacketHandlers[] = {
    {kMapDisconnectReason, &CGameMode::OnDisconnectReason},
    {kMapMove, &CGameMode::OnMapMove},
    {kZoneChange, &CGameMode::OnZoneChange},
    {kMapAcceptNameStyle, &CGameMode::OnAcceptEnter2},
    {kMapProperty, &CGameMode::OnMapProperty},
    {kZoneChangeWithDomain, &CGameMode::OnZoneChange2},
};

}  // namespace

PacketHandlerList ZonePacketHandlers() { return kZonePacketHandlers; }

// Expects the world file name with its extension. It returns to the caller, and OnMapMove relies
// on that to finish its remaining steps after the switch.
void CGameMode::SwitchToWorld(const std::string& worldName) {
    g_modeHost.Switch(MODE_GAME, worldName.c_str());
    // The host stops the mode it runs; stopping this one too ends its
    // dispatch at once wherever it runs.
    StopRunning();
}

void CGameMode::OnMapMove(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kMapMove, kMapMoveLength);
    if (!view) return;
    const std::optional<std::string> baseName = MapBaseName(view->Text(kMapFileNameOffset, kMapFileNameSize));
    // A name without room for an extension ends the move before any state has changed.
    if (!baseName) return;
    CClientState& state = GetClientState();
    // The entry cell is stored before the branch, so both the new mode and the reset world can
    // find it.
    state.m_enterPosX = SignedCell(*view, kCellXOffset);
    state.m_enterPosY = SignedCell(*view, kCellYOffset);
    CarryReplayIntoTheNextMap();
    // Both names are cut to the same length and lack the extension, so a plain comparison tells a
    // warp within the map from a real map change.
    if (*baseName != state.m_curMapName) {
        state.m_curMapName = *baseName;
        SwitchToWorld(*baseName + ".rsw");
        OpenMapChangeWaitBox(kMsgStrMapChangeWait);
        state.ResetSelectionState();
    } else {
        // On the same map no new mode starts, so the world and the mode state are reset in place,
        // and this handler itself reports the map as loaded.
        ResetWorldForWarp();
        ResetModeState();
        FadeOutScreen(false);
        SendPacket(loginpacket::NewFixedPacket(kMapLoaded, kMapLoadedLength));
    }
    // At most one record is removed per move: with types 200 and 4 in the list in that order, 200
    // goes and 4 stays.
    state.GetPlayerStatusList().RemoveFirstIf([](const PlayerStatusRecord& record) {
        return std::find(std::begin(kStatusIconsLeftBehind), std::end(kStatusIconsLeftBehind), record.type) !=
               std::end(kStatusIconsLeftBehind);
    });
    // Returning has to precede clearing, or there would be nothing left to return.
    state.ReturnHeldItems();
    state.ClearHeldItems();
}

void CGameMode::OnZoneChange(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kZoneChange, kZoneChangeLength);
    if (!view) return;
    // This form has no domain, so an empty one is passed, which also replaces a domain left in the
    // target by an earlier change.
    ChangeZone(view->Text(kMapFileNameOffset, kMapFileNameSize), SignedCell(*view, kCellXOffset),
               SignedCell(*view, kCellYOffset), loginpacket::PacketAddressText(view->U32(kAddressOffset)),
               view->U16(kPortOffset), std::string());
}

void CGameMode::OnZoneChange2(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kZoneChangeWithDomain, kZoneChangeWithDomainLength);
    if (!view) return;
    // The first 28 bytes are laid out as in the plain form; the domain follows at offset 28.
    ChangeZone(view->Text(kMapFileNameOffset, kMapFileNameSize), SignedCell(*view, kCellXOffset),
               SignedCell(*view, kCellYOffset), loginpacket::PacketAddressText(view->U32(kAddressOffset)),
               view->U16(kPortOffset), view->Text(kDomainOffset, kDomainSize));
}

void CGameMode::OnAcceptEnter2(const uint8_t* packet, int32_t length) {
    // The view is used just for its id and length check; ParseMapAccept reads the raw packet
    // itself.
    if (!ViewPacket(packet, length, kMapAcceptNameStyle, kAcceptNameStyleLength)) return;
    const std::optional<MapAccept> accepted = ParseMapAccept(packet, static_cast<size_t>(length));
    // The packet must parse and also carry a name style, otherwise the player does not enter.
    if (!accepted || !accepted->nameStyle) return;
    EnterAcceptedMap(*accepted);
    // The accepted map has been entered by now, so this mode stops dispatching.
    StopRunning();
}

void CGameMode::OnDisconnectReason(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kMapDisconnectReason, kDisconnectReasonLength);
    if (!view) return;
    // The connection is closed before the box appears, so it does not stay open while the player
    // reads the reason.
    if (CMorConnection* connection = CMorConnection::GetInstance()) connection->Disconnect();
    const std::string text = DisconnectReasonText(view->U8(2), GetClientState().m_serviceType);
    g_windowMgr.ModalMsgBox(text.c_str(), 0, 1, 0, 0, kMessageTitle);
    // The box is modal, so the game mode gets this message after the player has dismissed it.
    SendMsg(kMsgAfterDisconnectBox);
}

void CGameMode::OnMapProperty(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kMapProperty, kMapPropertyLength);
    if (!view) return;
    const int32_t mapKey = SignedCell(*view, 2);
    const uint32_t bits = view->U32(4);
    CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
    // Each of the 11 bits writes its property, 0 as well as 1, so a cleared bit removes an earlier
    // setting. With bits 0x404, bits 2 and 10 set properties 9 and 41 to 1 and the other nine
    // become 0.
    for (size_t bit = 0; bit < std::size(kMapPropertyOfBit); ++bit) {
        if (properties != nullptr)
            properties->SetProperty(mapKey, kMapPropertyOfBit[bit], static_cast<int32_t>((bits >> bit) & 1));
    }
    CClientState& state = GetClientState();
    // Must precede the CurMapProperty calls below: they take no map key and ask about the current
    // map.
    state.m_curMapId = mapKey;
    // The first switch starts from the player's saved option, the other three from 0. The map can
    // turn a switch on but not off: a saved 1 stays 1 even when property 15 is 0.
    state.m_mapSwitches = {state.m_mapSwitchSavedOption, 0, 0, 0};
    for (size_t index = 0; index < state.m_mapSwitches.size(); ++index)
        if (CurMapProperty(kMapSwitchProperties[index]) != 0) state.m_mapSwitches[index] = 1;
    if (m_world != nullptr) {
        if (CurMapProperty(kPropertyGuildWar) != 0) m_world->m_isGuildWarMap = 1;
        if (CurMapProperty(kPropertyBattleground) != 0) m_world->m_isBattlegroundMap = 1;
    }
    // The job tests run just when the map does not allow mounts; they warn in the chat and do not
    // change the job.
    if (CurMapProperty(kPropertyMountAllowed) == 0) {
        const int32_t mountedJob = state.GetMountedJob();
        const int32_t normalized = NormalizeJobId(mountedJob);
        // Each of the three tests warns on its own.
        if (std::find(std::begin(kNormalizedMountedJobs), std::end(kNormalizedMountedJobs), normalized) !=
            std::end(kNormalizedMountedJobs))
            ChatLine(MsgStr(kMsgStrMountNotAllowed), kMapPropertyNoticeColour);
        if (mountedJob == kMountedJobA) ChatLine(MsgStr(kMsgStrMountNotAllowed), kMapPropertyNoticeColour);
        if (mountedJob == kMountedJobB) ChatLine(MsgStr(kMsgStrMountNotAllowed), kMapPropertyNoticeColour);
    }
    if (CurMapProperty(kPropertyNotice) != 0) ChatLine(MsgStr(kMsgStrMapNotice), kMapPropertyNoticeColour);
    // The answer is sent last, after the new properties are stored, whatever their values.
    SendPacket(loginpacket::NewFixedPacket(kMapPropertyAnswer, kMapPropertyAnswerLength));
}

// Performs the change of map server for both packet forms. The order matters: state is cleared and
// the target stored, the old connection is closed, and then the new one is opened and the enter
// packet sent. If connecting fails, the cleared state is not restored.
void CGameMode::ChangeZone(const std::string& mapFileName, int32_t x, int32_t y, const std::string& address,
                           uint16_t port, const std::string& domain) {
    const std::optional<std::string> baseName = MapBaseName(mapFileName);
    // Checked before anything is cleared, so a bad map name leaves the session and its connection
    // as they were.
    if (!baseName) return;
    CClientState& state = GetClientState();
    m_nameCards->Clear();
    state.ResetSelectionState();
    state.ClearShortcutSlots();
    state.ClearExtraShortcutSlots();
    state.ClearDealItems();
    state.m_curMapName = *baseName;
    state.m_zoneChangeCellX = x;
    state.m_zoneChangeCellY = y;
    state.m_enterPosX = x;
    state.m_enterPosY = y;
    ConnectionTarget& target = state.m_connectionTarget;
    // Address and domain are cut to the limits of the connection target, so longer packet text
    // cannot exceed them.
    target.address = address.substr(0, ConnectionTarget::kMaxAddressLength);
    target.port = port;
    target.domain = domain.substr(0, ConnectionTarget::kMaxDomainLength);

    CMorConnection* connection = CMorConnection::GetInstance();
    // The old server's connection is closed before the same object connects to the new one.
    if (connection != nullptr) connection->Disconnect();
    m_zoneChanging = true;
    m_zoneChangeStartTime = Now();
    if (m_world != nullptr && m_world->GetPlayer() != nullptr)
        m_world->GetPlayer()->SendMsg(nullptr, kActorMsgZoneChange, 0, 0, 0, 0);
    GameSession& session = GetGameSession();
    // Replaces the count just when it is above 0 and of the kind that a zone change affects; other
    // kinds keep their value.
    if (session.sharedCount > 0 && session.sharedCountKind == GameSession::kCountKindRaisedByZoneChange)
        session.sharedCount = GameSession::kCountAfterZoneChange;

    // During a replay, or without a connection object, no server is contacted: the steps inside
    // are skipped and just the wait box opens.
    if (!IsReplayPlaying() && connection != nullptr) {
        if (!connection->Connect(target)) {
            connection->Disconnect();
            // The player is asked after a failed connection, and any answer except the stay answer
            // sends the failure message. The return then skips the wait box, since no server will
            // answer.
            if (g_windowMgr.ModalMsgBox(MsgStr(kMsgStrConnectFailed), 1, 1, 0, 0, kMessageTitle) !=
                kStayAnswer)
                SendMsg(kMsgZoneConnectFailed);
            return;
        }
        // The packet keys are restarted after connecting and before the first packet to the new
        // server, so the enter packet is the first one sent after the restart.
        if (CPacketKeyGen* keys = InstanceCPacketKeyGen()) keys->NextKey(CPacketKeyGen::kResetMapServer);
        // One time value serves both the keep-alive schedule and the enter packet, so the two
        // agree.
        const uint32_t now = Now();
        ScheduleFirstKeepAlive(now);
        SendPacket(BuildMapServerEnter(static_cast<uint32_t>(state.m_aid), static_cast<uint32_t>(state.m_gid),
                                       state.m_loginCode1, now, static_cast<uint8_t>(state.GetSex())));
        // Holding starts after the enter packet has been handed over; switched on earlier, it
        // would apply to that packet too, and the new server would not learn of the player.
        connection->SetHoldSend(true);
    }
    OpenMapChangeWaitBox(kMsgStrServerChangeWait);
}
