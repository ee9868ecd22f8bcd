// What the login mode does with the packets of the account, character and
// map servers.

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/CClientState.h"
#include "framework/CPacketKeyGen.h"
#include "mode/CLoginMode.h"
#include "mode/ModeInternals.h"
#include "mode/NewCharacterMovie.h"
#include "mode/packets/AccountServerPackets.h"
#include "mode/packets/CharServerPackets.h"
#include "mode/packets/MapEnterPackets.h"
#include "mode/packets/MapEntrySteps.h"
#include "net/CMorConnection.h"
#include "platform/AsciiCase.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint16_t kCharServerPingEcho = kChPing;
// The automatic whisper reply an account login starts with.
constexpr int32_t kMsgDefaultAutoReply = 940;

size_t Size(int32_t length) { return static_cast<size_t>(length); }

}  // namespace

std::string CLoginMode::MapBaseName(const std::string& mapName) {
    std::string name = mapName;
    if (platform::EndsWithIgnoringAsciiCase(name, ".gat") ||
        platform::EndsWithIgnoringAsciiCase(name, ".rsw"))
        name.resize(name.size() - kMapExtensionLength);
    return name;
}

std::string CLoginMode::WorldNameOf(const std::string& mapName) { return MapBaseName(mapName) + ".rsw"; }

void CLoginMode::PollPackets() {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr || !connection->HasSocket()) return;
    const bool polled = connection->Poll();
    const int32_t connectCount = m_connectCount;
    // The character server's first 4 bytes are no packet; the packets that
    // follow them are read in the same step once they are gone.
    const bool prefixPending = connection->SkipRawPrefix() && connection->m_rawPrefix;
    if (!prefixPending) {
        std::vector<uint8_t> buffer(CMorConnection::kMaxPacketLength);
        while (connection->HasSocket() && !m_handedOver) {
            const int32_t length = connection->RecvPacket(buffer.data());
            if (length <= 0) break;
            HandlePacket(buffer.data(), length);
            // The packets of a new server wait for the next step.
            if (m_connectCount != connectCount) return;
        }
    }
    // The server closed the connection while the mode still needed it.
    if (!polled && connection->HasSocket() && !m_handedOver) DropConnection();
}

void CLoginMode::HandlePacket(const uint8_t* packet, int32_t length) {
    switch (GetPacketId(packet)) {
        case kAcAcceptLogin:
        case kAcAcceptLoginToken:
            return OnAcceptLogin(packet, length);
        case kAcRefuseLogin:
        case kAcRefuseLoginLong:
            return OnRefuseLogin(packet, length);
        case kHcAcceptEnter:
            return OnAcceptEnter(packet, length);
        case kHcRefuseEnter:
            return OnRefuseEnter(packet, length);
        case kHcSecondPasswordLogin:
            return OnSecondPassword(packet, length);
        case kHcAcceptMakeChar:
            return OnAcceptMakeChar(packet, length);
        case kHcRefuseMakeChar:
            return OnRefuseMakeChar(packet, length);
        case kHcAcceptDeleteChar:
            return OnAcceptDeleteChar(packet, length);
        case kHcRefuseDeleteChar:
            return OnRefuseDeleteChar(packet, length);
        case kHcChangeNameResult:
            return OnChangeNameResult(packet, length);
        case kHcNotifyZoneServer:
        case kHcNotifyZoneServerDomain:
            return OnNotifyZoneServer(packet, length);
        case kMapAccept:
        case kMapAcceptNameStyle:
            return OnMapEnter(packet, length);
        case kMapDisconnectReason:
            return OnMapRefused(packet, length);
        case kMapAccountId:
        case kCharServerPingEcho:
        default:
            // Read and ignored.
            return;
    }
}

// ---- account server ----

void CLoginMode::OnAcceptLogin(const uint8_t* packet, int32_t length) {
    const std::optional<AcceptLogin> accepted = ParseAcceptLogin(packet, Size(length));
    if (!accepted) return OnMalformedPacket();
    CClientState& state = GetClientState();
    state.m_aid = static_cast<int32_t>(accepted->accountId);
    state.m_loginCode1 = accepted->loginCode1;
    state.m_loginCode2 = accepted->loginCode2;
    state.SetSex(accepted->sex);
    if (accepted->hasWebToken) {
        state.m_webAuthToken = accepted->webToken;
        state.m_microblogFlag = accepted->microblogFlag;
    }
    state.m_loginTime = Now();
    // Each account login starts from the default automatic whisper reply.
    state.m_autoReplyText = MsgStr(kMsgDefaultAutoReply);
    GameSession& session = GetGameSession();
    session.servers.clear();
    session.chosenServer.reset();
    for (const ServerEntry& entry : accepted->servers) {
        session.servers.push_back({entry.AddressText(), entry.port, entry.name, entry.userCount});
    }
    // The account server's part is done; it closes its side.
    CloseConnection();
    EndWait();
    SetNextSubState(kSubStateServerList);
}

void CLoginMode::OnRefuseLogin(const uint8_t* packet, int32_t length) {
    const std::optional<RefuseLogin> refused = ParseRefuseLogin(packet, Size(length));
    if (!refused) return OnMalformedPacket();
    CloseConnection();
    Refuse(AccountRefusalText(*refused, GetClientState().m_serviceType), kSubStateAccountLogin);
}

// ---- character server ----

void CLoginMode::OnAcceptEnter(const uint8_t* packet, int32_t length) {
    std::optional<AcceptEnter> accepted = ParseAcceptEnter(packet, Size(length));
    if (!accepted) return OnMalformedPacket();
    m_characters = std::move(accepted->characters);
    m_numChar = static_cast<int32_t>(m_characters.size());
    SetNextSubState(kSubStateCharSelect);
}

void CLoginMode::OnRefuseEnter(const uint8_t* packet, int32_t length) {
    const std::optional<CharServerRefusal> refused = ParseRefuseEnter(packet, Size(length));
    if (!refused) return OnMalformedPacket();
    const std::string text = CharServerRefusalText(refused->code, GetClientState().m_serviceType);
    // Refusing a selection keeps the character server; refusing the entry
    // ends the login.
    if (m_subMode == kSubStateMapServer) return Refuse(text, kSubStateCharSelect);
    CloseConnection();
    Refuse(text, kSubStateAccountLogin);
}

void CLoginMode::OnSecondPassword(const uint8_t* packet, int32_t length) {
    const std::optional<SecondPasswordLogin> announced = ParseSecondPasswordLogin(packet, Size(length));
    if (!announced) return OnMalformedPacket();
    m_secondPasswordSeed = announced->seed;
    m_secondPasswordValue = announced->value;
    m_secondPasswordCode = announced->stateCode;
    ApplySecondPasswordCode(announced->stateCode);
}

void CLoginMode::OnAcceptMakeChar(const uint8_t* packet, int32_t length) {
    const std::optional<CharacterRecord> made = ParseAcceptMakeCharacter(packet, Size(length));
    if (!made) return OnMalformedPacket();
    m_characters.push_back(*made);
    ++m_numChar;
    NewCharacterMovie::Remember(made->CharacterId());
    g_windowMgr.DeleteWindow(kMakeCharWnd);
    EndWait();
    SetNextSubState(kSubStateCharSelect);
}

void CLoginMode::OnRefuseMakeChar(const uint8_t* packet, int32_t length) {
    const std::optional<CharServerRefusal> refused = ParseRefuseMakeCharacter(packet, Size(length));
    if (!refused) return OnMalformedPacket();
    Refuse(MakeCharacterRefusalText(refused->code), kSubStateCharSelect);
}

void CLoginMode::OnAcceptDeleteChar(const uint8_t* packet, int32_t length) {
    if (!ParseAcceptDeleteCharacter(packet, Size(length))) return OnMalformedPacket();
    const uint8_t slot = g_newCharacterRecord[CharacterRecord::kSlotOffset];
    const auto erased =
        std::erase_if(m_characters, [slot](const CharacterRecord& record) { return record.Slot() == slot; });
    m_numChar = std::max(0, m_numChar - static_cast<int32_t>(erased));
    EndWait();
}

void CLoginMode::OnRefuseDeleteChar(const uint8_t* packet, int32_t length) {
    const std::optional<CharServerRefusal> refused = ParseRefuseDeleteCharacter(packet, Size(length));
    if (!refused) return OnMalformedPacket();
    Refuse(DeleteCharacterRefusalText(refused->code), -1);
}

void CLoginMode::OnChangeNameResult(const uint8_t* packet, int32_t length) {
    const std::optional<ChangeNameResult> result = ParseChangeNameResult(packet, Size(length));
    if (!result) return OnMalformedPacket();
    if (result->result != 0) return Refuse(ChangeNameRefusalText(result->result), -1);
    for (CharacterRecord& record : m_characters) {
        if (record.CharacterId() != m_pendingNameChange.characterId) continue;
        std::copy(m_pendingNameChange.name.begin(), m_pendingNameChange.name.end(),
                  record.bytes.begin() + CharacterRecord::kNameOffset);
        record.SetU16(CharacterRecord::kRenameAllowedOffset, 0);
    }
}

void CLoginMode::SendCharServerPing() {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (m_nextPingTime == 0 || connection == nullptr || !connection->HasSocket()) return;
    const uint32_t now = Now();
    if (static_cast<int32_t>(now - m_nextPingTime) < 0) return;
    m_nextPingTime = now + kCharServerPingInterval;
    SendPacket(BuildCharServerPing(static_cast<uint32_t>(GetClientState().m_aid)));
}

// ---- map server ----

void CLoginMode::OnNotifyZoneServer(const uint8_t* packet, int32_t length) {
    const std::optional<NotifyZoneServer> zone = ParseNotifyZoneServer(packet, Size(length));
    if (!zone) return OnMalformedPacket();
    CClientState& state = GetClientState();
    state.m_gid = static_cast<int32_t>(zone->characterId);
    if (const CharacterRecord* record =
            FindCharacterBySlot(g_newCharacterRecord[CharacterRecord::kSlotOffset])) {
        state.m_charName = record->Name();
        // The job, levels, HP, SP and money as the character list gives
        // them, so that the basic information shows the chosen character
        // (not the start-up values or a character played before) until the
        // map server sends its own; the map server tells the job only when
        // it changes.
        state.SetJob(record->Job());
        state.m_baseLevel = record->I16(CharacterRecord::kBaseLevelOffset);
        state.SetStatusValue(CClientState::kStatusJobLevel,
                             static_cast<int32_t>(record->U32(CharacterRecord::kJobLevelOffset)));
        state.SetStatusValue(CClientState::kStatusHp, static_cast<int32_t>(record->U32(CharacterRecord::kHpOffset)));
        state.SetStatusValue(CClientState::kStatusMaxHp,
                             static_cast<int32_t>(record->U32(CharacterRecord::kMaxHpOffset)));
        state.SetStatusValue(CClientState::kStatusSp, record->I16(CharacterRecord::kSpOffset));
        state.SetStatusValue(CClientState::kStatusMaxSp, record->I16(CharacterRecord::kMaxSpOffset));
        state.m_money = static_cast<int32_t>(record->U32(CharacterRecord::kMoneyOffset));
    }
    state.m_curMapName = MapBaseName(zone->mapName);
    // The character server's part ends here: the map server follows.
    m_nextPingTime = 0;
    if (!ConnectTo(zone->AddressText(), zone->port, zone->domain, CPacketKeyGen::kResetMapServer)) {
        return Refuse(MsgStr(kMsgStrConnectFailed), kSubStateCharServer);
    }
    CMorConnection* connection = CMorConnection::GetInstance();
    const uint32_t now = Now();
    connection->m_nextKeepAliveTime = now + kFirstKeepAliveDelay;
    SendPacket(BuildMapServerEnter(static_cast<uint32_t>(state.m_aid), zone->characterId, state.m_loginCode1,
                                   now, static_cast<uint8_t>(state.m_sex)));
    connection->SetHoldSend(true);
    StartWait();
}

void CLoginMode::OnMapEnter(const uint8_t* packet, int32_t length) {
    const std::optional<MapAccept> accepted = ParseMapAccept(packet, Size(length));
    if (!accepted) return OnMalformedPacket();
    EndWait();
    m_keepConnection = true;
    m_handedOver = true;
    EnterAcceptedMap(*accepted);
}

void CLoginMode::OnMapRefused(const uint8_t* packet, int32_t length) {
    const std::optional<DisconnectReason> reason = ParseDisconnectReason(packet, Size(length));
    if (!reason) return OnMalformedPacket();
    CloseConnection();
    Refuse(DisconnectReasonText(reason->code, GetClientState().m_serviceType), kSubStateCharServer);
}
