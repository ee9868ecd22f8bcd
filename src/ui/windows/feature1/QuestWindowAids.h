#pragma once

#include <cstdint>
#include <string>

struct QuestHunt;

// Texts and the request that the quest book, the quest detail window and the
// quest tracker share.
namespace questwnd {

// The packet that asks the server to change a quest's active state.
inline constexpr uint16_t kActiveStatePacket = 0x02B6;
// The message-table text that stands for a finished count.
inline constexpr int32_t kMsgStrHuntDone = 2030;

// The label of a hunt objective: the condition text for the "any monster"
// objective, else the monster's name with its level range ("%s Lv.%d~Lv.%d",
// "%s Lv.%d▼" with only a maximum, "%s Lv.%d▲" with only a minimum, the name
// alone when a bound is negative or both are 0).
std::string HuntLabel(const QuestHunt& hunt);
// The label followed by the progress: "%s ( %d / %d )", or "%s ( <done> )"
// when the count is reached; the label alone when no count is needed.
std::string HuntLine(const std::string& label, const QuestHunt& hunt);
// Packet 0x02B6: the quest id and the wanted active state (1 or 0), at the
// length the packet table gives; nothing without a connection.
void SendActiveStateRequest(uint32_t questId, uint8_t active);

}  // namespace questwnd
