#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace loginpacket {

// The framing checks and field helpers that the account, character and
// map-server entry packets share. Every read stays inside the packet's bytes.

// The bytes of one received packet, checked against its id and its length:
// a fixed packet must hold the length of the packet-length table (or
// `layoutLength` when that is larger); a variable packet's length word must
// be at least that and at most the bytes given. `Size()` is the packet's own
// length (the length word of a variable packet), never more than was given.
class LoginPacketView {
public:
    static std::optional<LoginPacketView> Fixed(const uint8_t* bytes, size_t size, uint16_t id,
                                                size_t layoutLength);
    static std::optional<LoginPacketView> Variable(const uint8_t* bytes, size_t size, uint16_t id,
                                                   size_t layoutMinimum);

    size_t Size() const { return m_size; }
    uint8_t U8(size_t offset) const { return m_bytes[offset]; }
    uint16_t U16(size_t offset) const;
    uint32_t U32(size_t offset) const;
    // The text of a fixed field: up to its first zero or its end.
    std::string Text(size_t offset, size_t fieldSize) const;

private:
    LoginPacketView(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    const uint8_t* m_bytes;
    size_t m_size;
};

// The id at the start of `bytes`; nothing when fewer than 2 bytes are given.
std::optional<uint16_t> PeekPacketId(const uint8_t* bytes, size_t size);

// The table length of `id` (fixed length or variable minimum), or
// `layoutLength` when the table has no row for it or a smaller one.
size_t LoginPacketLength(uint16_t id, size_t layoutLength);

// A zeroed packet of `id` with its table length (at least `layoutLength`) and
// the id written.
std::vector<uint8_t> NewFixedPacket(uint16_t id, size_t layoutLength);

// Writes `text` into a fixed field of `fieldSize` bytes at `offset`: cut at
// its first zero and at the field's size, the rest zero.
void WriteFixedText(std::vector<uint8_t>& packet, size_t offset, std::string_view text, size_t fieldSize);
void WriteU16(std::vector<uint8_t>& packet, size_t offset, uint16_t value);
void WriteU32(std::vector<uint8_t>& packet, size_t offset, uint32_t value);

// The dotted text of an address read from a packet in network order.
std::string PacketAddressText(uint32_t address);

// `text` followed by "(code)", the form of the refusal boxes.
std::string TextWithCode(const char* text, uint32_t code);

}  // namespace loginpacket
