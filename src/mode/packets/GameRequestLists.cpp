#include "mode/packets/GameRequestLists.h"

#include <algorithm>

#include "app/ClientStateRecords.h"
#include "mode/packets/LoginPacketFields.h"

namespace gamerequestlist {

namespace {

constexpr uint16_t kNpcTextAnswerId = 0x01D5;
constexpr size_t kNpcTextHeader = 8;
constexpr uint16_t kShortcutSlotId = 0x0B21;
constexpr size_t kShortcutSlotLength = 13;

}  // namespace

std::vector<uint8_t> NpcTextAnswer(uint32_t npcId, std::string_view text) {
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    text = text.substr(0, std::min(text.size(), kNpcTextLimit));
    std::vector<uint8_t> packet(kNpcTextHeader + text.size() + 1, 0);
    loginpacket::WriteU16(packet, 0, kNpcTextAnswerId);
    loginpacket::WriteU16(packet, 2, static_cast<uint16_t>(packet.size()));
    loginpacket::WriteU32(packet, 4, npcId);
    std::copy(text.begin(), text.end(), packet.begin() + kNpcTextHeader);
    return packet;
}

std::vector<uint8_t> ShortcutSlotChanged(int32_t bank, int32_t slotIndex, const SHORTCUT_SLOT& slot) {
    std::vector<uint8_t> packet = loginpacket::NewFixedPacket(kShortcutSlotId, kShortcutSlotLength);
    loginpacket::WriteU16(packet, 2, bank == 1 ? 1 : 0);
    loginpacket::WriteU16(packet, 4, static_cast<uint16_t>(slotIndex));
    packet[6] = slot.m_isSkill;
    loginpacket::WriteU32(packet, 7, static_cast<uint32_t>(slot.m_id));
    loginpacket::WriteU16(packet, 11, static_cast<uint16_t>(slot.m_count));
    return packet;
}

}  // namespace gamerequestlist
