#include "3dlib/DepthKeySort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <functional>

namespace {

// Below this many entries comparing is as quick as counting bytes (measured:
// alike at 1,000 entries, counting five times quicker at 5,000).
constexpr size_t kDepthSortShortList = 1024;
constexpr size_t kDepthKeyBytes = 4;
constexpr size_t kDepthKeyByteValues = 256;
constexpr uint32_t kDepthKeySignBit = 0x80000000u;

// The key's bits turned so that unsigned order is the floats' order: a
// negative key has all its bits flipped, a positive one its sign bit set.
// -0.0 comes just before 0.0; the two then stand in one run of equal keys.
uint32_t DepthOrderedBits(float key) {
    const uint32_t bits = std::bit_cast<uint32_t>(key);
    return (bits & kDepthKeySignBit) != 0 ? ~bits : bits | kDepthKeySignBit;
}

size_t DepthKeyByte(uint32_t bits, size_t byte) { return (bits >> (8 * byte)) & 0xFFu; }

bool DepthEntryBefore(const DepthKeySort::Entry& a, const DepthKeySort::Entry& b) {
    if (a.first != b.first) return a.first < b.first;
    return std::less<const RPRIM*>()(a.second, b.second);
}

}  // namespace

void DepthKeySort::Sort(std::vector<Entry>& entries) {
    if (entries.size() < kDepthSortShortList) {
        SortByComparing(entries.begin(), entries.end());
        return;
    }
    SortByKeyBytes(entries);
    OrderEqualKeysByAddress(entries);
}

void DepthKeySort::SortByComparing(std::vector<Entry>::iterator first, std::vector<Entry>::iterator last) {
    std::sort(first, last, DepthEntryBefore);
}

// Stable counting passes from the lowest byte of the key to the highest; a
// byte that every entry shares needs no pass.
void DepthKeySort::SortByKeyBytes(std::vector<Entry>& entries) {
    std::array<std::array<size_t, kDepthKeyByteValues>, kDepthKeyBytes> counts{};
    for (const Entry& entry : entries) {
        const uint32_t bits = DepthOrderedBits(entry.first);
        for (size_t byte = 0; byte < kDepthKeyBytes; ++byte) ++counts[byte][DepthKeyByte(bits, byte)];
    }
    m_scratch.resize(entries.size());
    for (size_t byte = 0; byte < kDepthKeyBytes; ++byte) {
        std::array<size_t, kDepthKeyByteValues>& count = counts[byte];
        if (std::find(count.begin(), count.end(), entries.size()) != count.end()) continue;
        size_t start = 0;
        for (size_t& slot : count) start += std::exchange(slot, start);
        for (const Entry& entry : entries)
            m_scratch[count[DepthKeyByte(DepthOrderedBits(entry.first), byte)]++] = entry;
        entries.swap(m_scratch);
    }
}

// After the key passes, entries with equal keys stand together in the order
// they came in; each such run is put in address order.
void DepthKeySort::OrderEqualKeysByAddress(std::vector<Entry>& entries) {
    auto run = entries.begin();
    while (run != entries.end()) {
        auto end = run + 1;
        while (end != entries.end() && end->first == run->first) ++end;
        if (end - run > 1) SortByComparing(run, end);
        run = end;
    }
}
