// The castles of the player's guild: the whole list, one change, the state
// of one castle and two castle notices. The castle ids live in the guild
// store; the guild information window shows them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CLuaBridge.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr PacketHandlerEntry kCastlePacketHandlers[] = {
    {0x0B27, &CGameMode::OnGuildCastleList},
    {0x0B2B, &CGameMode::OnGuildCastleChange},
    {0x0B2D, &CGameMode::OnGuildCastleInfo},
    {0x0B2E, &CGameMode::OnGuildCastleNotice},
};

constexpr size_t kCastleListHead = 4;
constexpr size_t kCastleChangeLength = 11;
constexpr size_t kCastleInfoLength = 11;
constexpr size_t kCastleNoticeLength = 4;

constexpr int32_t kCastleGuildInfoWnd = 60;
constexpr int32_t kCastleGuildInfoRefresh = 60;

// The castle state box: its text, percent base and size.
constexpr int32_t kMsgStrCastleInfo = 3632;
constexpr int32_t kCastlePercentBase = 100;
constexpr size_t kCastleInfoTextMax = 256;
constexpr int32_t kCastleBoxWidth = 250;
constexpr int32_t kCastleBoxHeight = 130;

constexpr uint32_t kCastleNoticeColour = 0x0000FF;
constexpr int32_t kCastleNoticeFirst = 1;
constexpr int32_t kCastleNoticeSecond = 2;
constexpr int32_t kMsgStrCastleNoticeFirst = 1090;
constexpr int32_t kMsgStrCastleNoticeSecond = 3633;

// The castle's name from the data script; empty when the script has none.
std::string CastleName(uint8_t castleId) {
    CLuaBridge* lua = GetClientState().m_luaState;
    const char* name = nullptr;
    if (lua == nullptr || !lua->CallFunc("get_agit_name", "d>s", static_cast<int32_t>(castleId), &name) ||
        name == nullptr)
        return {};
    return name;
}

}  // namespace

PacketHandlerList CastlePacketHandlers() { return kCastlePacketHandlers; }

void CGameMode::OnGuildCastleList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kCastleListHead);
    if (!reader) return CountDroppedPacket();
    g_guildInfoStore.ClearCastles();
    const size_t count = static_cast<size_t>(length) - kCastleListHead;
    for (size_t index = 0; index < count; ++index) g_guildInfoStore.AddCastle(reader->U8());
}

// The castle leaves the list when the first guild id is the player's guild,
// and joins it when neither id is. The player's guild is the one its
// character shows; without a character on the map the list stays.
void CGameMode::OnGuildCastleChange(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCastleChangeLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t castleId = reader->U8();
    const int32_t firstGuildId = reader->I32();
    const int32_t secondGuildId = reader->I32();
    if (CPlayer* player = OwnPlayerActor()) {
        const int32_t ownGuildId = player->GetGuildId();
        if (firstGuildId == ownGuildId) {
            g_guildInfoStore.RemoveCastle(castleId);
        } else if (secondGuildId != ownGuildId) {
            g_guildInfoStore.AddCastle(castleId);
        }
    }
    g_windowMgr.SendMsgIfOpen(kCastleGuildInfoWnd, kCastleGuildInfoRefresh);
}

void CGameMode::OnGuildCastleInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCastleInfoLength);
    if (!reader) return CountDroppedPacket();
    if (!g_windowMgr.IsWindowOpen(kCastleGuildInfoWnd)) return;
    const uint8_t castleId = reader->U8();
    const int32_t firstValue = reader->I32();
    const int32_t secondValue = reader->I32();
    const std::string name = CastleName(castleId);
    std::string text;
    if (!CheckedFormat(text, MsgStr(kMsgStrCastleInfo),
                       {name.c_str(), secondValue, kCastlePercentBase, firstValue, kCastlePercentBase})
             .IsOk())
        return;
    if (text.size() > kCastleInfoTextMax) text.resize(kCastleInfoTextMax);
    g_windowMgr.ModalMsgBox(text.c_str(), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, kCastleBoxWidth,
                            kCastleBoxHeight);
}

void CGameMode::OnGuildCastleNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCastleNoticeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t kind = reader->I16();
    if (kind == kCastleNoticeFirst) chatout::Line(MsgStr(kMsgStrCastleNoticeFirst), kCastleNoticeColour);
    if (kind == kCastleNoticeSecond) chatout::Line(MsgStr(kMsgStrCastleNoticeSecond), kCastleNoticeColour);
}
