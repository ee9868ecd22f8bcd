/*
 * Builds a variable-length request in a buffer that gets its final size at the start and does not
 * grow. Start checks the size and is the only way to a writer; the head setters then write at
 * fixed offsets, while the entry methods share a cursor that begins where the head ends.
 */
#include "mode/packets/GameRequestWriter.h"

#include <algorithm>

#include "mode/packets/LoginPacketFields.h"

namespace gamerequest {

namespace {

constexpr size_t kLengthWordLimit = 0xFFFF;
constexpr size_t kLengthOffset = 2;

}  // namespace

// Without a NUL, find gives npos and substr keeps the whole text. The result is a view into the
// caller's bytes, not a copy.
std::string_view TextUpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::optional<ListPacketWriter> ListPacketWriter::Start(uint16_t id, size_t headSize, size_t entrySize,
                                                        size_t entryCount, size_t limit) {
    limit = std::min(limit, kLengthWordLimit);
    if (headSize > limit) return std::nullopt;
    // Dividing the room left avoids a product that could overflow size_t with a huge count. The
    // subtraction cannot wrap, as the head was checked just before.
    if (entrySize != 0 && entryCount > (limit - headSize) / entrySize) return std::nullopt;
    return ListPacketWriter(id, headSize + entrySize * entryCount, headSize);
}

ListPacketWriter::ListPacketWriter(uint16_t id, size_t length, size_t headSize)
    : m_bytes(length, 0), m_offset(headSize) {
    loginpacket::WriteU16(m_bytes, 0, id);
    // The cast loses nothing, since Start caps the length at 0xFFFF.
    loginpacket::WriteU16(m_bytes, kLengthOffset, static_cast<uint16_t>(length));
}

void ListPacketWriter::HeadU8(size_t offset, uint8_t value) { m_bytes.at(offset) = value; }

void ListPacketWriter::HeadU16(size_t offset, uint16_t value) {
    loginpacket::WriteU16(m_bytes, offset, value);
}

void ListPacketWriter::HeadU32(size_t offset, uint32_t value) {
    loginpacket::WriteU32(m_bytes, offset, value);
}

void ListPacketWriter::HeadText(size_t offset, std::string_view text, size_t fieldSize) {
    loginpacket::WriteFixedText(m_bytes, offset, text, fieldSize);
}

void ListPacketWriter::U16(uint16_t value) {
    loginpacket::WriteU16(m_bytes, m_offset, value);
    m_offset += 2;
}

void ListPacketWriter::U32(uint32_t value) {
    loginpacket::WriteU32(m_bytes, m_offset, value);
    m_offset += 4;
}

void ListPacketWriter::Bytes(std::string_view text) {
    // Copies no more than the room left: at offset 8 of a 10-byte packet, a 5-byte text gives 2
    // bytes. The inner min keeps the subtraction from wrapping.
    const size_t count = std::min(text.size(), m_bytes.size() - std::min(m_offset, m_bytes.size()));
    std::copy_n(text.begin(), count, m_bytes.begin() + static_cast<std::ptrdiff_t>(m_offset));
    m_offset += count;
}

void ListPacketWriter::TextWithNul(std::string_view text) {
    Bytes(text);
    // The NUL needs its own byte in the entry count given to Start, which is why callers pass the
    // text size + 1.
    if (m_offset < m_bytes.size()) m_bytes[m_offset++] = 0;
}

}  // namespace gamerequest
