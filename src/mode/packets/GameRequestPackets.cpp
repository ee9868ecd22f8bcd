/*
 * Turns plain values into the bytes of map-server requests; nothing is sent here and no state is
 * kept between calls. Requests of a set size take a buffer from NewFixedPacket and write each
 * field at its own offset, so the order of those writes is free. Requests that end in a list or a
 * free text go through a ListPacketWriter, which settles the whole length first; their entries
 * must then be appended in wire order and in the number announced. Size and text checks come
 * before any field is written, so a refused request yields nothing rather than a partial packet.
 */
#include "mode/packets/GameRequestPackets.h"

#include <algorithm>

#include "mode/packets/GameRequestWriter.h"
#include "mode/packets/LoginPacketFields.h"
#include "net/PackedPosition.h"

namespace gamerequest {

namespace {

using loginpacket::NewFixedPacket;
using loginpacket::WriteFixedText;
using loginpacket::WriteU16;
using loginpacket::WriteU32;

// The 2-byte id and the u16 length word, which come before everything else in a variable request.
constexpr size_t kVariableHeader = 4;
constexpr size_t kPasswordFieldSize = 8;
constexpr size_t kMapFieldSize = 16;
constexpr size_t kSubjectFieldSize = 60;
constexpr size_t kBodyFieldSize = 120;

// A request of `headSize` bytes of head and then `entryCount` entries of
// `entrySize` bytes; nothing beyond kMaxRequestLength.
std::optional<ListPacketWriter> StartRequest(uint16_t id, size_t headSize, size_t entrySize,
                                             size_t entryCount) {
    // The limit is inclusive: with a 4-byte head and 6-byte entries, 340 entries make 2044 bytes
    // and pass, while 341 would make 2050 and give nothing.
    return ListPacketWriter::Start(id, headSize, entrySize, entryCount, kMaxRequestLength);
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

// The amount follows the u16 index directly, at 4, which makes 8 bytes in all. BuildUseItem relies
// on this layout too, with an account id in the amount's place.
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
    // The cut comes first so that bytes behind a NUL do not count towards the field size.
    name = TextUpToNul(name);
    // A name of exactly 24 bytes passes and fills the field with no NUL after it; a longer one is
    // refused, not shortened.
    if (name.size() > kNameFieldSize) return std::nullopt;
    std::vector<uint8_t> packet = NewFixedPacket(id, 2 + kNameFieldSize);
    WriteFixedText(packet, 2, name, kNameFieldSize);
    return packet;
}

std::optional<std::vector<uint8_t>> BuildPetRename(std::string_view name) {
    // Stricter than BuildName by one byte: 23 bytes pass and leave room for the NUL, 24 are
    // refused here although BuildName would take them.
    if (TextUpToNul(name).size() >= kNameFieldSize) return std::nullopt;
    return BuildName(kPetRename, name);
}

std::optional<std::vector<uint8_t>> BuildWhisper(std::string_view name, std::string_view text) {
    constexpr size_t kTextOffset = kVariableHeader + kNameFieldSize;
    name = TextUpToNul(name);
    text = TextUpToNul(text);
    if (name.empty() || name.size() > kNameFieldSize || text.empty()) return std::nullopt;
    // The text counts as one-byte entries plus one for its NUL: "hi" gives 28 + 3 = 31 bytes. The
    // longest text that fits is 2048 - 28 - 1 = 2019 bytes.
    auto packet = StartRequest(kWhisper, kTextOffset, 1, text.size() + 1);
    if (!packet) return std::nullopt;
    packet->HeadText(kVariableHeader, name, kNameFieldSize);
    packet->TextWithNul(text);
    return packet->Take();
}

namespace {

// The shared body of public and party chat, which differ only in their id. An empty text is not
// refused: it gives a 5-byte packet holding just the header and the NUL.
std::optional<std::vector<uint8_t>> BuildRequestChatLine(uint16_t id, std::string_view text) {
    text = TextUpToNul(text);
    auto packet = StartRequest(id, kVariableHeader, 1, text.size() + 1);
    if (!packet) return std::nullopt;
    packet->TextWithNul(text);
    return packet->Take();
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildPublicChat(std::string_view text) { return BuildRequestChatLine(kPublicChat, text); }

std::optional<std::vector<uint8_t>> BuildPartyChat(std::string_view text) { return BuildRequestChatLine(kPartyChat, text); }

std::optional<std::vector<uint8_t>> BuildExpelPartyMember(uint32_t accountId, std::string_view name) {
    name = TextUpToNul(name);
    // Both tests need the name already cut, since a name that starts with a NUL is empty only
    // after the cut.
    if (name.empty() || name.size() > kNameFieldSize) return std::nullopt;
    std::vector<uint8_t> packet = NewFixedPacket(kExpelPartyMember, 6 + kNameFieldSize);
    WriteU32(packet, 2, accountId);
    WriteFixedText(packet, 6, name, kNameFieldSize);
    return packet;
}

std::vector<uint8_t> BuildUseItem(uint16_t index, uint32_t accountId) {
    // The account id travels in the 32-bit field at 4 that other requests use for an amount.
    return BuildIndexAmount(kUseItem, index, accountId);
}

std::vector<uint8_t> BuildRaiseStatus(uint16_t status, uint8_t amount) {
    std::vector<uint8_t> packet = NewFixedPacket(kRaiseStatus, 5);
    WriteU16(packet, 2, status);
    packet[4] = amount;
    return packet;
}

std::optional<std::vector<uint8_t>> BuildNpcPurchase(const std::vector<NpcDealEntry>& entries) {
    // Each entry takes 2 + 4 bytes; this size must match the writes in the loop, because the
    // length word is computed from it. An empty list still gives a packet, of 4 bytes.
    auto packet = StartRequest(kNpcPurchase, kVariableHeader, 6, entries.size());
    if (!packet) return std::nullopt;
    for (const NpcDealEntry& entry : entries) {
        packet->U16(entry.first);
        packet->U32(entry.second);
    }
    return packet->Take();
}

std::optional<std::vector<uint8_t>> BuildNpcSale(const std::vector<NpcDealEntry>& entries) {
    auto packet = StartRequest(kNpcSale, kVariableHeader, 4, entries.size());
    if (!packet) return std::nullopt;
    for (const NpcDealEntry& entry : entries) {
        packet->U16(entry.first);
        // The entry's second field is 32 bits wide for the item ids of a purchase; a sale carries
        // a count there, and its wire field has 16 bits. Entries are therefore 4 bytes, and up to
        // 511 fit.
        packet->U16(static_cast<uint16_t>(entry.second));
    }
    return packet->Take();
}

std::optional<std::vector<uint8_t>> BuildChatRoom(uint16_t id, uint16_t limit, bool isPublic,
                                                  std::string_view password, std::string_view title) {
    // The head is 4 bytes of id and length, 2 of limit, 1 of the public flag and 8 of password:
    // 15.
    constexpr size_t kTitleOffset = 15;
    title = TextUpToNul(title);
    // No byte is added for a NUL, so the title's end is known only from the length word: a 5-byte
    // title gives a length of 20.
    auto packet = StartRequest(id, kTitleOffset, 1, title.size());
    if (!packet) return std::nullopt;
    packet->HeadU16(4, limit);
    packet->HeadU8(6, isPublic ? 1 : 0);
    packet->HeadText(7, password, kPasswordFieldSize);
    packet->Bytes(title);
    return packet->Take();
}

std::vector<uint8_t> BuildJoinChatRoom(uint32_t roomId, std::string_view password) {
    std::vector<uint8_t> packet = NewFixedPacket(kJoinChatRoom, 6 + kPasswordFieldSize);
    WriteU32(packet, 2, roomId);
    // An overlong password is cut to its 8 bytes instead of failing the request, and one of 8
    // bytes has no NUL after it.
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

std::vector<uint8_t> BuildSkillOnGroundWithText(uint16_t level, uint16_t skillId, uint16_t x, uint16_t y,
                                                std::string_view text) {
    constexpr size_t kTextOffset = 10;
    std::vector<uint8_t> packet = NewFixedPacket(kSkillOnGroundWithText, kTextOffset + kGroundSkillTextSize);
    WriteU16(packet, 2, level);
    WriteU16(packet, 4, skillId);
    WriteU16(packet, 6, x);
    WriteU16(packet, 8, y);
    // The text may use all 20 bytes, in which case no NUL follows it; the packet is 30 bytes
    // whatever the text's length.
    WriteFixedText(packet, kTextOffset, text, kGroundSkillTextSize);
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
    // The head of 12 is the 4-byte header and the two ids. Two entries give 12 + 2 x 4 = 20 bytes.
    auto packet = StartRequest(kVendingPurchase, 12, 4, entries.size());
    if (!packet) return std::nullopt;
    packet->HeadU32(4, ownerId);
    packet->HeadU32(8, storeId);
    for (const VendingEntry& entry : entries) {
        // The count goes before the index here, the reverse of the entries in
        // BuildOpenVendingShop.
        packet->U16(entry.count);
        packet->U16(entry.index);
    }
    return packet->Take();
}

std::optional<std::vector<uint8_t>> BuildOpenVendingShop(std::string_view title, bool open,
                                                         const std::vector<VendingShopEntry>& entries) {
    constexpr size_t kTitleOffset = 4;
    constexpr size_t kOpenFlagOffset = kTitleOffset + kShopTitleFieldSize;
    // The flag sits at 4 + 80 = 84, so the entries start at 85, an odd offset. At most (2048 - 85)
    // / 8 = 245 entries fit.
    constexpr size_t kHeadSize = kOpenFlagOffset + 1;
    constexpr size_t kEntrySize = 8;
    auto packet = StartRequest(kOpenVendingShop, kHeadSize, kEntrySize, entries.size());
    if (!packet) return std::nullopt;
    // Only 79 bytes are offered to the 80-byte field; its last byte keeps the zero the writer's
    // buffer was filled with.
    packet->HeadText(kTitleOffset, title, kShopTitleFieldSize - 1);
    packet->HeadU8(kOpenFlagOffset, open ? 1 : 0);
    for (const VendingShopEntry& entry : entries) {
        packet->U16(entry.index);
        packet->U16(entry.count);
        packet->U32(entry.price);
    }
    return packet->Take();
}

std::vector<uint8_t> BuildGuildNotice(uint32_t guildId, std::string_view subject, std::string_view body) {
    constexpr size_t kSubjectOffset = 6;
    constexpr size_t kBodyOffset = kSubjectOffset + kSubjectFieldSize;
    std::vector<uint8_t> packet = NewFixedPacket(kGuildNotice, kBodyOffset + kBodyFieldSize);
    WriteU32(packet, 2, guildId);
    // Passing one byte less than the field keeps the subject from reaching the byte before the
    // body: at most 59 bytes from 6, so offset 65 is left alone. The body is held to 119 bytes in
    // the same way.
    WriteFixedText(packet, kSubjectOffset, subject, kSubjectFieldSize - 1);
    WriteFixedText(packet, kBodyOffset, body, kBodyFieldSize - 1);
    return packet;
}

std::optional<std::vector<uint8_t>> BuildWalk(int32_t cellX, int32_t cellY) {
    // Tested before packing, while the values are still signed, so that a negative cell is caught
    // too. 0 and 1023 are both accepted; 1024 would need an eleventh bit.
    if (cellX < 0 || cellY < 0 || cellX > kMaxPackedCell || cellY > kMaxPackedCell) return std::nullopt;
    std::vector<uint8_t> packet = NewFixedPacket(kWalk, 2 + kPackedPositionSize);
    const auto position = PackPosition(cellX, cellY, 0);
    // The packed bytes go right behind the 2-byte id; the request has no length word.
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
