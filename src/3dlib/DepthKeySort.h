#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct RPRIM;

// Sorts the entries of a keyed render list: ascending key, and among equal
// keys (0.0 and -0.0 are equal) by the primitive's address, so that the
// order is the same whatever order the entries came in. Keys are never NaN.
//
// Longer lists are sorted by the key's bits, one byte at a time, which costs
// the same for every entry instead of growing with the log of the list: each
// entry's key bits and its place in the list are packed into one 64-bit
// word, the words are sorted, and the entries are then gathered in the
// words' order. The passes keep equal keys in the order the entries came
// in, which mostly is address order already (records are lent one after the
// other from a pool); the gather notes where they are not, and only the runs
// of equal keys found there are put in address order afterwards. Short lists
// are compared directly. The scratch lists keep their capacity from frame to
// frame.
class DepthKeySort {
public:
    using Entry = std::pair<float, RPRIM*>;

    void Sort(std::vector<Entry>& entries);

private:
    static constexpr size_t kDepthKeyBytes = 4;
    static constexpr size_t kDepthKeyByteValues = 256;
    // How many words have each value of one key byte.
    using ByteCounts = std::array<uint32_t, kDepthKeyByteValues>;

    static void SortByComparing(std::vector<Entry>::iterator first, std::vector<Entry>::iterator last);
    void PackKeys(const std::vector<Entry>& entries);
    void GrowPackedLists(size_t count);
    void SortPackedKeys();
    void GatherInPackedOrder(std::vector<Entry>& entries);
    void OrderRunsByAddress(std::vector<Entry>& entries, size_t disorderedCount) const;

    // Filled by PackKeys, turned into the starts of the values by SortPackedKeys.
    std::array<ByteCounts, kDepthKeyBytes> m_byteCounts{};
    // The words of the list being sorted are the first m_packedCount of
    // m_packed (the lists keep the length of the longest list sorted).
    std::vector<uint64_t> m_packed;
    std::vector<uint64_t> m_packedScratch;
    size_t m_packedCount = 0;
    std::vector<Entry> m_gathered;
    // The places the gather found below a neighbour with an equal key (the
    // first ones of the list are the last sort's; never shrinks).
    std::vector<size_t> m_disorderedPlaces;
};
