// The player's clan: its information, two counters, leaving it and clan
// chat. The clan store keeps what the clan window shows.
//
// Names and texts come from the server: each is read through the bounded
// field reader and kept one byte shorter than its field, cut on a whole
// character, as a text with its terminator inside the field would be.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "data/CClanInfoMgr.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/MemberNameText.h"
#include "mode/packets/PacketFieldReader.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr PacketHandlerEntry kClanPacketHandlers[] = {
    {0x098A, &CGameMode::OnClanInfo},
    {0x0988, &CGameMode::OnClanCounters},
    {0x0989, &CGameMode::OnClanLeave},
    {0x098E, &CGameMode::OnClanChat},
};

constexpr size_t kClanInfoHead = 74;
constexpr size_t kClanCountersLength = 6;
constexpr size_t kClanLeaveLength = 2;
constexpr size_t kClanChatTextAt = 28;
constexpr size_t kClanChatTextMax = 220;

constexpr size_t kClanNameWidth = 24;
constexpr size_t kClanTextWidth = 16;

constexpr uint32_t kClanChatColour = 0xB4B4FF;
constexpr int32_t kClanChatKind = 20;

// A text field of `width` bytes kept as at most width - 1 bytes.
std::string ReadClanText(PacketFieldReader& reader, size_t width) {
    std::string text = ReadMemberName(reader, width - 1);
    reader.Skip(1);
    return text;
}

}  // namespace

PacketHandlerList ClanPacketHandlers() { return kClanPacketHandlers; }

// The relation names follow the head: the first group, then the second. A
// count that runs past the end of the packet adds only the names it holds.
void CGameMode::OnClanInfo(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kClanInfoHead);
    CClanInfoMgr* clan = CClanInfoMgr::GetInstance();
    if (!reader || clan == nullptr) return CountDroppedPacket();
    const int32_t clanId = static_cast<int32_t>(reader->U32());
    const std::string name = ReadClanText(*reader, kClanNameWidth);
    const std::string master = ReadClanText(*reader, kClanNameWidth);
    const std::string text = ReadClanText(*reader, kClanTextWidth);
    const size_t firstCount = reader->U8();
    const size_t secondCount = reader->U8();
    const size_t namesHeld = (static_cast<size_t>(length) - kClanInfoHead) / kClanNameWidth;

    clan->Clear();
    clan->m_hasClan = true;
    clan->m_clanId = clanId;
    clan->m_clanName = name;
    clan->m_clanMaster = master;
    clan->m_clanText = text;
    const size_t total = std::min(firstCount + secondCount, namesHeld);
    for (size_t index = 0; index < total; ++index) {
        const int32_t kind = index < firstCount ? CClanInfoMgr::kFirstGroup : CClanInfoMgr::kSecondGroup;
        clan->m_relationNames.emplace_back(kind, ReadClanText(*reader, kClanNameWidth));
    }
    g_windowMgr.RefreshClanWindow();
}

void CGameMode::OnClanCounters(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kClanCountersLength);
    CClanInfoMgr* clan = CClanInfoMgr::GetInstance();
    if (!reader || clan == nullptr) return CountDroppedPacket();
    clan->m_counter1 = reader->U16();
    clan->m_counter2 = reader->U16();
}

void CGameMode::OnClanLeave(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kClanLeaveLength)) return CountDroppedPacket();
    if (CClanInfoMgr* clan = CClanInfoMgr::GetInstance()) clan->Clear();
    if (CPlayer* player = OwnPlayerActor()) player->SetStatus696(0, 0);
    g_windowMgr.RefreshClanWindow();
}

void CGameMode::OnClanChat(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kClanChatTextAt);
    if (!reader) return CountDroppedPacket();
    if (static_cast<size_t>(length) - kClanChatTextAt > kClanChatTextMax) return;
    reader->Skip(kClanChatTextAt - 4);
    const std::string text = chatout::MaskBadWords(ReadMemberName(*reader, kClanChatTextMax - 1));
    if (m_clanChatHidden == 0) chatout::Line(text, kClanChatColour, kClanChatKind);
}
