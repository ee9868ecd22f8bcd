/*
 * Damages a copy of an input by one to four random edits, each applied to the result of the one
 * before. Everything random is drawn from m_random, so adding, dropping or reordering a draw
 * changes what a given seed produces from there on. Edits that need existing bytes leave an input
 * that is too short as it is, while an inserted run can grow one from nothing.
 */
#include "Mutator.h"

#include <algorithm>
#include <array>

namespace fuzz {

namespace {

constexpr std::array<uint8_t, 6> kInterestingBytes = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
constexpr std::array<uint32_t, 14> kInterestingValues = {
    0,     1,          2,          0x7F,       0x80,       0xFF,       0x100,
    0xFFF, 0x7FFF,     0x8000,     0xFFFF,     0x10000,    0x7FFFFFFF, 0x80000000,
};
// The longest run inserted, repeated or erased at once.
constexpr size_t kMaxRun = 64;

}  // namespace

// The result lies below `count`, except that a count of 0 gives 0, so callers that use it as an
// index check for an empty input first.
size_t Mutator::Below(size_t count) { return count == 0 ? 0 : static_cast<size_t>(m_random() % count); }

void Mutator::FlipBit(Bytes& bytes) {
    if (bytes.empty()) return;
    bytes[Below(bytes.size())] ^= static_cast<uint8_t>(1u << Below(8));
}

void Mutator::SetByte(Bytes& bytes) {
    if (bytes.empty()) return;
    bytes[Below(bytes.size())] = kInterestingBytes[Below(kInterestingBytes.size())];
}

// Writes a boundary value (or its negation, or the input's size) little-endian
// over `width` bytes.
void Mutator::SetField(Bytes& bytes, size_t width) {
    if (bytes.size() < width) return;
    uint32_t value = kInterestingValues[Below(kInterestingValues.size())];
    switch (Below(4)) {
    // Negates in 64 bits and keeps the low 32: 1 becomes 0xFFFFFFFF, and 0x80000000 stays the
    // same.
    case 0: value = static_cast<uint32_t>(-static_cast<int64_t>(value)); break;
    // One below the size, the size itself or one above: 9, 10 or 11 for 10 bytes.
    case 1: value = static_cast<uint32_t>(bytes.size() + Below(3)) - 1; break;
    default: break;
    }
    const size_t at = Below(bytes.size() - width + 1);
    for (size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void Mutator::Truncate(Bytes& bytes) { bytes.resize(Below(bytes.size() + 1)); }

void Mutator::InsertRun(Bytes& bytes) {
    const size_t at = Below(bytes.size() + 1);
    Bytes run(1 + Below(kMaxRun));
    for (uint8_t& b : run) b = static_cast<uint8_t>(m_random());
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
}

void Mutator::EraseRun(Bytes& bytes) {
    if (bytes.empty()) return;
    const size_t at = Below(bytes.size());
    // Clipped to what is left after `at`: at offset 7 of 10 bytes, at most 3 go.
    const size_t count = std::min(bytes.size() - at, 1 + Below(kMaxRun));
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
}

void Mutator::RepeatRun(Bytes& bytes) {
    if (bytes.empty()) return;
    const size_t at = Below(bytes.size());
    const size_t count = std::min(bytes.size() - at, 1 + Below(kMaxRun));
    // A separate copy, because a vector may not insert a range of its own elements.
    const Bytes run(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
    const size_t to = Below(bytes.size() + 1);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(to), run.begin(), run.end());
}

Bytes Mutator::Mutate(const Bytes& input) {
    Bytes bytes = input;
    const size_t changes = 1 + Below(4);
    for (size_t i = 0; i < changes; ++i) {
        switch (Below(9)) {
        case 0: FlipBit(bytes); break;
        case 1: SetByte(bytes); break;
        case 2: SetField(bytes, 2); break;
        case 3:
        case 4: SetField(bytes, 4); break;
        case 5: Truncate(bytes); break;
        case 6: InsertRun(bytes); break;
        case 7: EraseRun(bytes); break;
        default: RepeatRun(bytes); break;
        }
    }
    return bytes;
}

}  // namespace fuzz
