#include "3dlib/DepthKeySort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace {

// Below this many entries the passes' fixed cost (four tables of 256 counts)
// outweighs the comparisons a sort makes.
constexpr size_t kDepthSortShortList = 256;
// The key's bits stand in the high half of a packed word, the entry's place
// in the list in the low half.
constexpr size_t kDepthKeyShift = 32;
constexpr uint64_t kDepthPlaceMask = 0xFFFFFFFFu;
constexpr uint32_t kDepthKeySignBit = 0x80000000u;

// The key's bits turned so that unsigned order is the floats' order: a
// negative key has all its bits flipped, a positive one its sign bit set.
// -0.0 is taken as 0.0, so that the two have the same bits.
uint32_t DepthOrderedBits(float key) {
    uint32_t bits = std::bit_cast<uint32_t>(key);
    if (bits == kDepthKeySignBit) bits = 0;
    return (bits & kDepthKeySignBit) != 0 ? ~bits : bits | kDepthKeySignBit;
}

// Byte `byte` (0: the lowest) of the key bits of a packed word.
size_t PackedKeyByte(uint64_t packed, size_t byte) { return (packed >> (kDepthKeyShift + 8 * byte)) & 0xFFu; }

bool DepthEntryBefore(const DepthKeySort::Entry& a, const DepthKeySort::Entry& b) {
    if (a.first != b.first) return a.first < b.first;
    return std::less<const RPRIM*>()(a.second, b.second);
}

}  // namespace

void DepthKeySort::Sort(std::vector<Entry>& entries) {
    if (entries.size() < kDepthSortShortList || entries.size() > kDepthPlaceMask) {
        SortByComparing(entries.begin(), entries.end());
        return;
    }
    PackKeys(entries);
    SortPackedKeys();
    GatherInPackedOrder(entries);
}

void DepthKeySort::SortByComparing(std::vector<Entry>::iterator first, std::vector<Entry>::iterator last) {
    std::sort(first, last, DepthEntryBefore);
}

// Each entry's key bits and place in one word, and the counts of every key
// byte for the passes, taken in the same loop.
void DepthKeySort::PackKeys(const std::vector<Entry>& entries) {
    m_packedCount = entries.size();
    GrowPackedLists(m_packedCount);
    m_byteCounts = {};
    for (size_t place = 0; place < entries.size(); ++place) {
        const uint32_t bits = DepthOrderedBits(entries[place].first);
        m_packed[place] = (uint64_t{bits} << kDepthKeyShift) | place;
        // The four bytes written out one by one: as a loop over the bytes
        // the compiler kept the loop, which cost twice the counting itself.
        static_assert(kDepthKeyBytes == 4, "one count per key byte");
        ++m_byteCounts[0][bits & 0xFFu];
        ++m_byteCounts[1][(bits >> 8) & 0xFFu];
        ++m_byteCounts[2][(bits >> 16) & 0xFFu];
        ++m_byteCounts[3][bits >> 24];
    }
}

// Stable counting passes over the key bytes, from the lowest to the highest;
// a byte that every word shares needs no pass. The words start in the
// entries' order, so equal keys keep it.
void DepthKeySort::SortPackedKeys() {
    const uint64_t first = m_packed.front();
    for (size_t byte = 0; byte < kDepthKeyBytes; ++byte) {
        ByteCounts& count = m_byteCounts[byte];
        if (count[PackedKeyByte(first, byte)] == m_packedCount) continue;
        uint32_t start = 0;
        for (uint32_t& slot : count) start += std::exchange(slot, start);
        for (size_t i = 0; i < m_packedCount; ++i) {
            const uint64_t packed = m_packed[i];
            m_packedScratch[count[PackedKeyByte(packed, byte)]++] = packed;
        }
        m_packed.swap(m_packedScratch);
    }
}

// Both word lists hold at least `count` words. They never shrink: a list
// grown again would first set every new word to zero, only for the packing
// and the passes to write it over.
void DepthKeySort::GrowPackedLists(size_t count) {
    if (m_packed.size() < count) m_packed.resize(count);
    if (m_packedScratch.size() < count) m_packedScratch.resize(count);
}

// Equal keys stand in the order the entries came in. The places where a
// neighbour with an equal key lies above the entry are noted, so that only
// the runs of equal keys holding such a place need putting in address order.
void DepthKeySort::GatherInPackedOrder(std::vector<Entry>& entries) {
    m_gathered.resize(entries.size());
    if (m_disorderedPlaces.size() < entries.size()) m_disorderedPlaces.resize(entries.size());
    size_t disorderedCount = 0;
    uint64_t previousKey = m_packed.front() >> kDepthKeyShift;
    const RPRIM* previousPrim = nullptr;
    for (size_t i = 0; i < m_packedCount; ++i) {
        const Entry& entry = entries[m_packed[i] & kDepthPlaceMask];
        const uint64_t key = m_packed[i] >> kDepthKeyShift;
        // Both tests are made and the place is written for every entry, so
        // that no branch hangs on the keys: neighbours with equal keys are
        // common and come in no pattern.
        const bool keyChanged = key != previousKey;
        const bool addressAscends = std::less<const RPRIM*>()(previousPrim, entry.second);
        m_disorderedPlaces[disorderedCount] = i;
        disorderedCount += (keyChanged | addressAscends) ? 0 : 1;
        previousKey = key;
        previousPrim = entry.second;
        m_gathered[i] = entry;
    }
    entries.swap(m_gathered);
    OrderRunsByAddress(entries, disorderedCount);
}

// The entries with equal keys stand together; each run that holds one of
// the first `disorderedCount` noted places is put in address order.
void DepthKeySort::OrderRunsByAddress(std::vector<Entry>& entries, size_t disorderedCount) const {
    size_t orderedEnd = 0;  // the runs before this place are in order
    for (size_t d = 0; d < disorderedCount; ++d) {
        const size_t place = m_disorderedPlaces[d];
        if (place < orderedEnd) continue;
        const float key = entries[place].first;
        size_t first = place;
        while (first > 0 && entries[first - 1].first == key) --first;
        size_t end = place + 1;
        while (end < entries.size() && entries[end].first == key) ++end;
        SortByComparing(entries.begin() + static_cast<std::ptrdiff_t>(first),
                        entries.begin() + static_cast<std::ptrdiff_t>(end));
        orderedEnd = end;
    }
}
