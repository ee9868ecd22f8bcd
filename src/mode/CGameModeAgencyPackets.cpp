// The adventurer agency's answer to a party recruiting request: a chat line
// by result, and a board entry that no longer exists is taken off.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/CClientState.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"

namespace {

constexpr PacketHandlerEntry kAgencyPacketHandlers[] = {
    {0x0AFA, &CGameMode::OnAgencyResult},
};

constexpr size_t kAgencyResultLength = 58;
constexpr size_t kAgencyNameWidth = 24;

constexpr uint32_t kAcceptedColour = 0x64FFFF;
constexpr uint32_t kRefusedColour = 0x0000FF;

enum class AgencyName { None, First, Second };

// The line of one result: its message and the name it is formatted with.
struct AgencyLine {
    int32_t message;
    AgencyName name;
    uint32_t colour;
};

// The lines of results 0 and 1 differ for the party leader.
constexpr AgencyLine kLeaderLines[] = {
    {3501, AgencyName::First, kAcceptedColour},
    {3502, AgencyName::First, kRefusedColour},
};
constexpr AgencyLine kMemberLines[] = {
    {3498, AgencyName::Second, kAcceptedColour},
    {3499, AgencyName::Second, kRefusedColour},
};
// Results 2 to 13.
constexpr AgencyLine kLaterLines[] = {
    {3497, AgencyName::None, kRefusedColour}, {3442, AgencyName::None, kRefusedColour},
    {3496, AgencyName::None, kRefusedColour}, {3492, AgencyName::None, kRefusedColour},
    {3492, AgencyName::None, kRefusedColour}, {3500, AgencyName::First, kRefusedColour},
    {3503, AgencyName::First, kRefusedColour}, {3494, AgencyName::None, kRefusedColour},
    {3443, AgencyName::None, kRefusedColour}, {3495, AgencyName::None, kRefusedColour},
    {608, AgencyName::First, kRefusedColour},  {1816, AgencyName::None, kRefusedColour},
};
constexpr uint32_t kFirstLaterResult = 2;
constexpr uint32_t kEntryGoneResult = 9;

const AgencyLine* AgencyLineOf(uint32_t result, bool leader) {
    if (result < kFirstLaterResult) return leader ? &kLeaderLines[result] : &kMemberLines[result];
    const uint32_t index = result - kFirstLaterResult;
    return index < std::size(kLaterLines) ? &kLaterLines[index] : nullptr;
}

// The message formatted with the name; a message that takes no name is
// shown as it stands.
std::string AgencyText(int32_t message, const std::string* name) {
    if (name == nullptr) return MsgStr(message);
    std::string text;
    if (!CheckedFormat(text, MsgStr(message), {name->c_str()}).IsOk()) text = MsgStr(message);
    return text;
}

}  // namespace

PacketHandlerList AgencyPacketHandlers() { return kAgencyPacketHandlers; }

void CGameMode::OnAgencyResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kAgencyResultLength);
    if (!reader) return CountDroppedPacket();
    const std::string firstName = reader->Text(kAgencyNameWidth);
    const std::string secondName = reader->Text(kAgencyNameWidth);
    const uint32_t entryId = reader->U32();
    const uint32_t result = reader->U32();
    chatout::ShowChatWnd();
    const AgencyLine* line = AgencyLineOf(result, GetClientState().m_partyFlag != 0);
    if (line == nullptr) return;
    const std::string* name = line->name == AgencyName::First    ? &firstName
                              : line->name == AgencyName::Second ? &secondName
                                                                 : nullptr;
    chatout::Line(AgencyText(line->message, name), line->colour);
    if (result != kEntryGoneResult) return;
    if (CAdventurerAgencyMgr* agency = CAdventurerAgencyMgr::GetInstance()) agency->RequestDeleteEntry(entryId);
}
