#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// Builds resource archives in code through the game's own archive writer
// (CKPakWriter), and damages them on purpose for the tests of bad input.
//
//   ArchiveBuilder builder(0x200);
//   builder.Add("data\\a.txt", "hello", kPakFlagCompressed);
//   std::vector<uint8_t> bytes = builder.Bytes();
class ArchiveBuilder {
public:
    explicit ArchiveBuilder(uint32_t version);

    // Adds an entry; the test fails when the writer refuses it.
    ArchiveBuilder& Add(std::string_view name, std::string_view content, uint8_t flags);
    ArchiveBuilder& Add(std::string_view name, const std::vector<uint8_t>& content, uint8_t flags);

    // The archive's bytes (the test fails when the writer cannot build it).
    std::vector<uint8_t> Bytes() const;
    // Writes the archive to a path on disk (for example a TempFolder file).
    void WriteTo(const std::string& hostPath) const;

    // Damage to a built archive.
    static void StoreUint32(std::vector<uint8_t>& archive, size_t position, uint32_t value);
    static uint32_t LoadUint32(const std::vector<uint8_t>& archive, size_t position);
    // The absolute position of the table.
    static size_t TablePosition(const std::vector<uint8_t>& archive);
    // Layout 2: unpacks the table's records, lets `edit` change them and packs
    // them again (the sizes in front of the table are updated).
    static void EditLayoutTwoRecords(std::vector<uint8_t>& archive,
                                     const std::function<void(std::vector<uint8_t>&)>& edit);
    // Layout 2: the position within the unpacked records of the fields that
    // follow `name`'s terminating zero (compressed size, stored size, real
    // size, flags, offset at +0, +4, +8, +12, +13).
    static size_t RecordFieldsPosition(const std::vector<uint8_t>& records, std::string_view name);

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> content;
        uint8_t flags;
    };

    uint32_t m_version;
    std::vector<Entry> m_entries;
};

}  // namespace testkit
