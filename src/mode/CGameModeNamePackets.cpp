// The names behind ids: the answers to name requests, and the name-card
// texts of an actor (its name with party, guild and position, or its name
// with a sub title and group).

#include <cstddef>
#include <cstdint>
#include <string>

#include "actor/CActorNameCard.h"
#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "data/CPlayerNameDictionary.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/MemberNameText.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/windows/info/UIPetInfoWnd.h"

namespace {

// Each row binds a packet id to the method that handles it; NamePacketHandlers hands the table
// out.
constexpr PacketHandlerEntry kNamePacketHandlers[] = {
    {0x0AF7, &CGameMode::OnNameAnswer},
    {0x0194, &CGameMode::OnPlayerNameAnswer},
    {0x0195, &CGameMode::OnNameCard},
    {0x0ADF, &CGameMode::OnNameCard2},
};

// The lengths count the two-byte packet id: 32 is 2 for it, 2 for the result, 4 for the asked id
// and 24 for the name.
constexpr size_t kNameAnswerLength = 32;
constexpr size_t kPlayerNameAnswerLength = 30;
// 102 is 2 + 4 + 4 * 24, for four texts; the 58 below is 2 + 4 + 4 + 2 * 24, for a group and two
// texts.
constexpr size_t kNameCardLength = 102;
constexpr size_t kNameCard2Length = 58;
constexpr size_t kNameCardTextWidth = 24;

// Results of the name answer: the name is known, or the id has none.
constexpr int16_t kNameAnswerKnown = 3;
constexpr int16_t kNameAnswerUnknown = 4;
constexpr int32_t kMsgStrUnknownName = 581;

}  // namespace

PacketHandlerList NamePacketHandlers() { return kNamePacketHandlers; }

// Both name answers end here, so a further holder of names can be added in this one place. The
// dictionary is skipped when it has no instance; the other holders are told regardless.
void CGameMode::RegisterPlayerName(int32_t id, const std::string& name) {
    if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance())
        names->SetName(static_cast<uint32_t>(id), name);
    ResolvePendingName(id, name);
    g_guildInfoStore.UpdateNames(id, name);
    CClientState& state = GetClientState();
    state.ResolvePendingWhisperName(id, name);
    state.UpdateFriendName(id, name);
}

// The name is read whatever the result is, but only results 3 and 4 register anything; other
// results change nothing.
void CGameMode::OnNameAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNameAnswerLength);
    if (!reader) return CountDroppedPacket();
    const int16_t result = reader->I16();
    const int32_t id = static_cast<int32_t>(reader->U32());
    const std::string name = ReadMemberName(*reader, kNameCardTextWidth);
    if (result == kNameAnswerKnown) RegisterPlayerName(id, name);
    // An id without a name is registered under message text 581, so what waits for that id still
    // gets a text.
    if (result == kNameAnswerUnknown) RegisterPlayerName(id, MsgStr(kMsgStrUnknownName));
}

void CGameMode::OnPlayerNameAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPlayerNameAnswerLength);
    if (!reader) return CountDroppedPacket();
    // The id is read in its own statement because C++ does not fix the order in which call
    // arguments are evaluated, and the id comes before the name.
    const int32_t id = static_cast<int32_t>(reader->U32());
    RegisterPlayerName(id, ReadMemberName(*reader, kNameCardTextWidth));
}

void CGameMode::OnNameCard(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNameCardLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t actorId = reader->U32();
    const std::string name = ReadMemberName(*reader, kNameCardTextWidth);
    const std::string partyName = ReadMemberName(*reader, kNameCardTextWidth);
    const std::string guildName = ReadMemberName(*reader, kNameCardTextWidth);
    const std::string positionName = ReadMemberName(*reader, kNameCardTextWidth);
    // This packet carries no sub title and no group, so empty text and 0 stand in their places.
    GetNameCards().SetCardTexts(actorId, name, partyName, guildName, positionName, "", "", 0);
}

void CGameMode::OnNameCard2(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNameCard2Length);
    if (!reader) return CountDroppedPacket();
    const uint32_t actorId = reader->U32();
    const int32_t group = static_cast<int32_t>(reader->U32());
    const std::string name = ReadMemberName(*reader, kNameCardTextWidth);
    const std::string subTitle = ReadMemberName(*reader, kNameCardTextWidth);
    GetNameCards().SetCardTexts(actorId, name, "", "", "", "", subTitle, group);
    CClientState& state = GetClientState();
    // From here on the card belongs to the player's own pet; the cast matches the signed
    // comparison with m_petId.
    if (static_cast<int32_t>(actorId) != state.m_petId) return;
    state.m_petName = name;
    // The stored pet name changes even when the window is closed. A dynamic_cast of null gives
    // null, so the edit box is set only when both window and box exist.
    auto* petInfo = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.GetWindow(UIPetInfoWnd::kWindowId));
    if (petInfo != nullptr && petInfo->m_nameEdit != nullptr) petInfo->m_nameEdit->SetText(name.c_str());
}
