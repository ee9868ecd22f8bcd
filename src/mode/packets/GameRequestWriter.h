#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gamerequest {

// The text up to its first zero byte (all of it when it has none).
std::string_view TextUpToNul(std::string_view text);

// A request that carries its whole length: the id, the u16 length word at 2,
// a fixed head, then entries of one size written in order. A text body is a
// list of one-byte entries.
class ListPacketWriter {
public:
    // The writer of a packet of `headSize` + `entrySize` x `entryCount` bytes;
    // nothing when that is more than `limit` (never more than the length word
    // holds).
    static std::optional<ListPacketWriter> Start(uint16_t id, size_t headSize, size_t entrySize,
                                                 size_t entryCount, size_t limit);

    // Fields of the head, at their offsets.
    void HeadU8(size_t offset, uint8_t value);
    void HeadU16(size_t offset, uint16_t value);
    void HeadU32(size_t offset, uint32_t value);
    // A fixed text field of the head: cut at its first zero and at `fieldSize`.
    void HeadText(size_t offset, std::string_view text, size_t fieldSize);

    // The next entry fields, from the end of the head on.
    void U16(uint16_t value);
    void U32(uint32_t value);
    // The bytes of a text, without a zero after them.
    void Bytes(std::string_view text);
    // The bytes of a text and one zero byte.
    void TextWithNul(std::string_view text);

    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    ListPacketWriter(uint16_t id, size_t length, size_t headSize);

    std::vector<uint8_t> m_bytes;
    size_t m_offset;
};

}  // namespace gamerequest
