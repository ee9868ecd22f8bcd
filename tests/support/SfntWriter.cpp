/*
 * Assembles a one-table font file in memory, with all numbers big-endian. NameTable collects the
 * records and their string bytes separately, then joins them, and BuildSfntWithNames puts the file
 * header and a single directory entry in front.
 */
#include "support/SfntWriter.h"

namespace testkit {

namespace {

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, static_cast<uint16_t>(value >> 16));
    PutU16(out, static_cast<uint16_t>(value));
}

std::vector<uint8_t> NameTable(const std::vector<SfntName>& names) {
    std::vector<uint8_t> strings;
    std::vector<uint8_t> table;
    PutU16(table, 0);
    PutU16(table, static_cast<uint16_t>(names.size()));
    // Where the strings start, counted from the table's beginning: 6 header bytes plus 12 per
    // record, so 30 for two names.
    PutU16(table, static_cast<uint16_t>(6 + 12 * names.size()));
    for (const SfntName& name : names) {
        const size_t offset = strings.size();
        for (const char16_t unit : name.text) {
            // For 'A' (0x0041) platform 1 stores the byte 41, any other platform 00 41.
            if (name.platform == 1) {
                strings.push_back(static_cast<uint8_t>(unit));
            } else {
                PutU16(strings, static_cast<uint16_t>(unit));
            }
        }
        PutU16(table, name.platform);
        PutU16(table, name.encoding);
        PutU16(table, name.language);
        PutU16(table, name.nameId);
        // Length is in bytes, not UTF-16 units, and the offset counts from the start of the string
        // area.
        PutU16(table, static_cast<uint16_t>(strings.size() - offset));
        PutU16(table, static_cast<uint16_t>(offset));
    }
    table.insert(table.end(), strings.begin(), strings.end());
    return table;
}

}  // namespace

std::vector<uint8_t> BuildSfntWithNames(const std::vector<SfntName>& names) {
    // The 12-byte file header and one 16-byte directory entry, so the table begins at byte 28.
    constexpr uint32_t kHeaderSize = 12 + 16;
    const std::vector<uint8_t> table = NameTable(names);
    std::vector<uint8_t> out;
    PutU32(out, 0x00010000);
    PutU16(out, 1);  // one table
    // The binary-search fields for one table: range 16 * 1, then selector 0 and shift 0.
    PutU16(out, 16);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, 0x6E616D65);  // "name"
    PutU32(out, 0);           // checksum, not examined
    PutU32(out, kHeaderSize);
    PutU32(out, static_cast<uint32_t>(table.size()));
    out.insert(out.end(), table.begin(), table.end());
    return out;
}

}  // namespace testkit
