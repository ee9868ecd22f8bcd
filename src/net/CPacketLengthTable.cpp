/*
 * Holds packet-length rows sorted by id and looks them up by binary search. The other queries all
 * go through Find, so they agree on which row an id has.
 */
#include "net/CPacketLengthTable.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// kGeneratedPacketLengths: the rows of packet_lengths.tsv.
#include "net/packet_lengths.inc"

// Must order by the same field as the constructor's sort, or the binary search fails.
bool IdBefore(const PacketLenEntry& entry, uint16_t id) { return entry.id < id; }

}  // namespace

// A stable sort keeps the entries of one id in their given order, and Find
// takes the first of them.
CPacketLengthTable::CPacketLengthTable(std::vector<PacketLenEntry> entries) : m_entries(std::move(entries)) {
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const PacketLenEntry& a, const PacketLenEntry& b) { return a.id < b.id; });
}

const CPacketLengthTable& CPacketLengthTable::GetInstance() {
    static const CPacketLengthTable instance(
        std::vector<PacketLenEntry>(std::begin(kGeneratedPacketLengths), std::end(kGeneratedPacketLengths)));
    return instance;
}

const PacketLenEntry* CPacketLengthTable::Find(uint16_t id) const {
    auto found = std::lower_bound(m_entries.begin(), m_entries.end(), id, IdBefore);
    // The search stops at the first id not below the wanted one: among 5 and 9, looking for 7
    // lands on 9, hence the equality test.
    if (found == m_entries.end() || found->id != id) {
        return nullptr;
    }
    return &*found;
}

bool CPacketLengthTable::IsKnown(uint16_t id) const { return Find(id) != nullptr; }

bool CPacketLengthTable::IsVariable(uint16_t id) const {
    const PacketLenEntry* entry = Find(id);
    return entry != nullptr && entry->variable;
}

// A row of length 0 looks like a missing one here; IsKnown tells them apart.
int32_t CPacketLengthTable::MinLength(uint16_t id) const {
    const PacketLenEntry* entry = Find(id);
    return entry != nullptr ? entry->length : 0;
}
