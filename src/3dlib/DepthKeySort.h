#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct RPRIM;

// Sorts the entries of a keyed render list: ascending key, and among equal
// keys (0.0 and -0.0 are equal) by the primitive's address, so that the
// order is the same whatever order the entries came in. Keys are never NaN.
//
// Long lists are sorted by the key's bits, one byte at a time, which costs
// the same for every entry instead of growing with the log of the list;
// short lists are compared directly. The scratch list keeps its capacity
// from frame to frame.
class DepthKeySort {
public:
    using Entry = std::pair<float, RPRIM*>;

    void Sort(std::vector<Entry>& entries);

private:
    static void SortByComparing(std::vector<Entry>::iterator first, std::vector<Entry>::iterator last);
    void SortByKeyBytes(std::vector<Entry>& entries);
    static void OrderEqualKeysByAddress(std::vector<Entry>& entries);

    std::vector<Entry> m_scratch;
};
