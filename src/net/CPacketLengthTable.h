#pragma once

#include <cstdint>
#include <vector>

// One id of the packet-length table: its fixed length, or the minimum
// length of a variable packet (which carries its whole length as a u16
// right after the id), and whether the replay recorder may keep it.
struct PacketLenEntry {
    uint16_t id;
    int16_t length;
    bool variable;
    bool recordable;
};

// The length of every packet id the client knows. The game's table is
// generated at build time from src/net/packet_lengths.tsv; tests build
// small tables of their own.
class CPacketLengthTable {
public:
    // When an id occurs more than once, its first entry holds.
    explicit CPacketLengthTable(std::vector<PacketLenEntry> entries);

    static const CPacketLengthTable& GetInstance();

    // Null when the id has no entry.
    const PacketLenEntry* Find(uint16_t id) const;
    bool IsKnown(uint16_t id) const;
    bool IsVariable(uint16_t id) const;
    // The fixed length, or the minimum of a variable id; 0 when the id has no entry.
    int32_t MinLength(uint16_t id) const;

private:
    std::vector<PacketLenEntry> m_entries;
};
