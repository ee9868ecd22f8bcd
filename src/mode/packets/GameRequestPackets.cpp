#include "mode/packets/GameRequestPackets.h"

#include <algorithm>

#include "mode/packets/LoginPacketFields.h"
#include "net/PackedPosition.h"

namespace gamerequest {

namespace {

using loginpacket::NewFixedPacket;
using loginpacket::WriteFixedText;
using loginpacket::WriteU16;
using loginpacket::WriteU32;

constexpr size_t kLengthOffset = 2;
constexpr size_t kVariableHeader = 4;
constexpr size_t kPasswordFieldSize = 8;
constexpr size_t kMapFieldSize = 16;
constexpr size_t kSubjectFieldSize = 60;
constexpr size_t kBodyFieldSize = 120;

// A variable packet of `length` bytes with its id and length word; nothing
// beyond kMaxRequestLength.
std::optional<std::vector<uint8_t>> NewVariablePacket(uint16_t id, size_t length) {
    if (length > kMaxRequestLength) return std::nullopt;
    std::vector<uint8_t> packet(length, 0);
    WriteU16(packet, 0, id);
    WriteU16(packet, kLengthOffset, static_cast<uint16_t>(length));
    return packet;
}

// The text up to its first zero.
std::string_view UpToZero(std::string_view text) {
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

}  // namespace

std::vector<uint8_t> BuildIdOnly(uint16_t id) { return NewFixedPacket(id, 2); }

std::vector<uint8_t> BuildByte(uint16_t id, uint8_t value) {
    std::vector<uint8_t> packet = NewFixedPacket(id, 3);
    packet[2] = value;
    return packet;
}

std::vector<uint8_t> BuildU16(uint16_t id, uint16_t value) {
    std::vector<uint8_t> packet = NewFixedPacket(id, 4);
    WriteU16(packet, 2, value);
    return packet;
}

std::vector<uint8_t> BuildU32(uint16_t id, uint32_t value) {
    std::vector<uint8_t> packet = NewFixedPacket(id, 6);
    WriteU32(packet, 2, value);
    return packet;
}

std::vector<uint8_t> BuildTwoU32(uint16_t id, uint32_t first, uint32_t second) {
    std::vector<uint8_t> packet = NewFixedPacket(id, 10);
    WriteU32(packet, 2, first);
    WriteU32(packet, 6, second);
    return packet;
}

std::vector<uint8_t> BuildIndexAmount(uint16_t id, uint16_t index, uint32_t amount) {
    std::vector<uint8_t> packet = NewFixedPacket(id, 8);
    WriteU16(packet, 2, index);
    WriteU32(packet, 4, amount);
    return packet;
}

std::vector<uint8_t> BuildU32Byte(uint16_t id, uint32_t value, uint8_t byte) {
    std::vector<uint8_t> packet = NewFixedPacket(id, 7);
    WriteU32(packet, 2, value);
    packet[6] = byte;
    return packet;
}

std::optional<std::vector<uint8_t>> BuildName(uint16_t id, std::string_view name) {
    name = UpToZero(name);
    if (name.size() > kNameFieldSize) return std::nullopt;
    std::vector<uint8_t> packet = NewFixedPacket(id, 2 + kNameFieldSize);
    WriteFixedText(packet, 2, name, kNameFieldSize);
    return packet;
}

std::optional<std::vector<uint8_t>> BuildWhisper(std::string_view name, std::string_view text) {
    constexpr size_t kTextOffset = kVariableHeader + kNameFieldSize;
    name = UpToZero(name);
    text = UpToZero(text);
    if (name.empty() || name.size() > kNameFieldSize || text.empty()) return std::nullopt;
    auto packet = NewVariablePacket(kWhisper, kTextOffset + text.size() + 1);
    if (!packet) return std::nullopt;
    WriteFixedText(*packet, kVariableHeader, name, kNameFieldSize);
    std::copy(text.begin(), text.end(), packet->begin() + kTextOffset);
    return packet;
}

std::optional<std::vector<uint8_t>> BuildPublicChat(std::string_view text) {
    text = UpToZero(text);
    auto packet = NewVariablePacket(kPublicChat, kVariableHeader + text.size() + 1);
    if (!packet) return std::nullopt;
    std::copy(text.begin(), text.end(), packet->begin() + kVariableHeader);
    return packet;
}

std::vector<uint8_t> BuildUseItem(uint16_t index, uint32_t accountId) {
    return BuildIndexAmount(kUseItem, index, accountId);
}

std::vector<uint8_t> BuildRaiseStatus(uint16_t status, uint8_t amount) {
    std::vector<uint8_t> packet = NewFixedPacket(kRaiseStatus, 5);
    WriteU16(packet, 2, status);
    packet[4] = amount;
    return packet;
}

std::optional<std::vector<uint8_t>> BuildNpcPurchase(const std::vector<NpcDealEntry>& entries) {
    constexpr size_t kEntrySize = 6;
    if (entries.size() > kMaxRequestLength / kEntrySize) return std::nullopt;
    auto packet = NewVariablePacket(kNpcPurchase, kVariableHeader + kEntrySize * entries.size());
    if (!packet) return std::nullopt;
    size_t offset = kVariableHeader;
    for (const NpcDealEntry& entry : entries) {
        WriteU16(*packet, offset, entry.first);
        WriteU32(*packet, offset + 2, entry.second);
        offset += kEntrySize;
    }
    return packet;
}

std::optional<std::vector<uint8_t>> BuildNpcSale(const std::vector<NpcDealEntry>& entries) {
    constexpr size_t kEntrySize = 4;
    if (entries.size() > kMaxRequestLength / kEntrySize) return std::nullopt;
    auto packet = NewVariablePacket(kNpcSale, kVariableHeader + kEntrySize * entries.size());
    if (!packet) return std::nullopt;
    size_t offset = kVariableHeader;
    for (const NpcDealEntry& entry : entries) {
        WriteU16(*packet, offset, entry.first);
        WriteU16(*packet, offset + 2, static_cast<uint16_t>(entry.second));
        offset += kEntrySize;
    }
    return packet;
}

std::optional<std::vector<uint8_t>> BuildChatRoom(uint16_t id, uint16_t limit, bool isPublic,
                                                  std::string_view password, std::string_view title) {
    constexpr size_t kTitleOffset = 15;
    title = UpToZero(title);
    auto packet = NewVariablePacket(id, kTitleOffset + title.size());
    if (!packet) return std::nullopt;
    WriteU16(*packet, 4, limit);
    (*packet)[6] = isPublic ? 1 : 0;
    WriteFixedText(*packet, 7, password, kPasswordFieldSize);
    std::copy(title.begin(), title.end(), packet->begin() + kTitleOffset);
    return packet;
}

std::vector<uint8_t> BuildJoinChatRoom(uint32_t roomId, std::string_view password) {
    std::vector<uint8_t> packet = NewFixedPacket(kJoinChatRoom, 6 + kPasswordFieldSize);
    WriteU32(packet, 2, roomId);
    WriteFixedText(packet, 6, password, kPasswordFieldSize);
    return packet;
}

std::vector<uint8_t> BuildSkillOnTarget(uint16_t level, uint16_t skillId, uint32_t targetId) {
    std::vector<uint8_t> packet = NewFixedPacket(kSkillOnTarget, 10);
    WriteU16(packet, 2, level);
    WriteU16(packet, 4, skillId);
    WriteU32(packet, 6, targetId);
    return packet;
}

std::vector<uint8_t> BuildSkillOnGround(uint16_t level, uint16_t skillId, uint16_t x, uint16_t y) {
    std::vector<uint8_t> packet = NewFixedPacket(kSkillOnGround, 10);
    WriteU16(packet, 2, level);
    WriteU16(packet, 4, skillId);
    WriteU16(packet, 6, x);
    WriteU16(packet, 8, y);
    return packet;
}

std::vector<uint8_t> BuildWarpChoice(uint16_t skillId, std::string_view mapName) {
    std::vector<uint8_t> packet = NewFixedPacket(kWarpChoice, 4 + kMapFieldSize);
    WriteU16(packet, 2, skillId);
    WriteFixedText(packet, 4, mapName, kMapFieldSize);
    return packet;
}

std::optional<std::vector<uint8_t>> BuildVendingPurchase(uint32_t ownerId, uint32_t storeId,
                                                         const std::vector<VendingEntry>& entries) {
    constexpr size_t kHeader = 12;
    constexpr size_t kEntrySize = 4;
    if (entries.size() > kMaxRequestLength / kEntrySize) return std::nullopt;
    auto packet = NewVariablePacket(kVendingPurchase, kHeader + kEntrySize * entries.size());
    if (!packet) return std::nullopt;
    WriteU32(*packet, 4, ownerId);
    WriteU32(*packet, 8, storeId);
    size_t offset = kHeader;
    for (const VendingEntry& entry : entries) {
        WriteU16(*packet, offset, entry.count);
        WriteU16(*packet, offset + 2, entry.index);
        offset += kEntrySize;
    }
    return packet;
}

std::vector<uint8_t> BuildGuildNotice(uint32_t guildId, std::string_view subject, std::string_view body) {
    constexpr size_t kSubjectOffset = 6;
    constexpr size_t kBodyOffset = kSubjectOffset + kSubjectFieldSize;
    std::vector<uint8_t> packet = NewFixedPacket(kGuildNotice, kBodyOffset + kBodyFieldSize);
    WriteU32(packet, 2, guildId);
    WriteFixedText(packet, kSubjectOffset, subject, kSubjectFieldSize - 1);
    WriteFixedText(packet, kBodyOffset, body, kBodyFieldSize - 1);
    return packet;
}

std::optional<std::vector<uint8_t>> BuildWalk(int32_t cellX, int32_t cellY) {
    if (cellX < 0 || cellY < 0 || cellX > kMaxPackedCell || cellY > kMaxPackedCell) return std::nullopt;
    std::vector<uint8_t> packet = NewFixedPacket(kWalk, 2 + kPackedPositionSize);
    const auto position = PackPosition(cellX, cellY, 0);
    std::copy(position.begin(), position.end(), packet.begin() + 2);
    return packet;
}

std::vector<uint8_t> BuildTurn(uint16_t headDirection, uint8_t bodyDirection) {
    std::vector<uint8_t> packet = NewFixedPacket(kTurn, 5);
    WriteU16(packet, 2, headDirection);
    packet[4] = bodyDirection;
    return packet;
}

}  // namespace gamerequest
