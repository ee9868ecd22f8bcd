/*
 * Collects entries and replays them into a fresh CKPakWriter on each call of Bytes(), so a builder
 * can produce its archive repeatedly. The static functions work on the finished bytes instead:
 * they read and write little-endian words, find the table through the header, and unpack, edit and
 * repack the table's records. Problems are reported as test failures, not return values.
 */
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "resource/CKPak.h"
#include "resource/CKPakWriter.h"

namespace testkit {

ArchiveBuilder::ArchiveBuilder(uint32_t version) : m_version(version) {}

ArchiveBuilder& ArchiveBuilder::Add(std::string_view name, std::string_view content, uint8_t flags) {
    return Add(name, std::vector<uint8_t>(content.begin(), content.end()), flags);
}

ArchiveBuilder& ArchiveBuilder::Add(std::string_view name, const std::vector<uint8_t>& content,
                                    uint8_t flags) {
    m_entries.push_back(Entry{std::string(name), content, flags});
    return *this;
}

std::vector<uint8_t> ArchiveBuilder::Bytes() const {
    CKPakWriter writer(m_version);
    for (const Entry& entry : m_entries) {
        // EXPECT is used because ASSERT needs a function returning void. After a refused entry the
        // loop therefore carries on with the next one.
        EXPECT_TRUE(writer.AddEntry(entry.name, entry.content, entry.flags)) << writer.GetError();
    }
    std::optional<std::vector<uint8_t>> bytes = writer.Build();
    EXPECT_TRUE(bytes.has_value()) << writer.GetError();
    // A failed build yields an empty vector, so callers still get a value to work with.
    return bytes.value_or(std::vector<uint8_t>());
}

void ArchiveBuilder::WriteTo(const std::string& hostPath) const {
    const std::vector<uint8_t> bytes = Bytes();
    std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << "cannot write " << hostPath;
}

void ArchiveBuilder::StoreUint32(std::vector<uint8_t>& archive, size_t position, uint32_t value) {
    // On failure this returns from StoreUint32 alone, leaving the archive untouched while the
    // caller goes on.
    ASSERT_LE(position + 4, archive.size());
    // Lowest byte first: 0x0200 is stored as 00 02 00 00.
    for (size_t i = 0; i < 4; ++i) archive[position + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t ArchiveBuilder::LoadUint32(const std::vector<uint8_t>& archive, size_t position) {
    EXPECT_LE(position + 4, archive.size());
    // EXPECT does not stop the function, so this return is what prevents a read past the end.
    if (position + 4 > archive.size()) return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{archive[position + i]} << (8 * i);
    return value;
}

size_t ArchiveBuilder::TablePosition(const std::vector<uint8_t>& archive) {
    // The header stores the table's position relative to the end of the header, hence the added
    // header size.
    return size_t{LoadUint32(archive, kPakTablePositionOffset)} + kPakHeaderSize;
}

void ArchiveBuilder::EditLayoutTwoRecords(std::vector<uint8_t>& archive,
                                          const std::function<void(std::vector<uint8_t>&)>& edit) {
    const size_t table = TablePosition(archive);
    const uint32_t packedSize = LoadUint32(archive, table);
    const uint32_t unpackedSize = LoadUint32(archive, table + 4);
    // The table must be the last thing in the archive, since it is cut off and appended again
    // below.
    ASSERT_EQ(table + 8 + packedSize, archive.size()) << "not a layout-2 archive as the writer makes it";

    std::vector<uint8_t> records(unpackedSize);
    // For zlib the length is the buffer's capacity on entry and the number of bytes written on
    // return.
    uLongf length = unpackedSize;
    ASSERT_EQ(uncompress(records.data(), &length, archive.data() + table + 8, packedSize), Z_OK);
    // The edit may also grow or shrink the records; both sizes are taken afresh afterwards.
    edit(records);

    // This is the worst case. compress2 lowers it to the real size, and only that many bytes are
    // appended.
    uLongf packedLength = compressBound(static_cast<uLong>(records.size()));
    std::vector<uint8_t> packed(packedLength);
    ASSERT_EQ(compress2(packed.data(), &packedLength, records.data(), static_cast<uLong>(records.size()),
                        Z_DEFAULT_COMPRESSION),
              Z_OK);
    archive.resize(table + 8);
    StoreUint32(archive, table, static_cast<uint32_t>(packedLength));
    StoreUint32(archive, table + 4, static_cast<uint32_t>(records.size()));
    archive.insert(archive.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedLength));
}

size_t ArchiveBuilder::RecordFieldsPosition(const std::vector<uint8_t>& records, std::string_view name) {
    std::vector<uint8_t> needle(name.begin(), name.end());
    needle.push_back(0);
    // The zero in the needle stops "a.txt" from matching "a.txt.bak", but it still matches the end
    // of a longer name, so pass the full name.
    const auto found = std::search(records.begin(), records.end(), needle.begin(), needle.end());
    EXPECT_NE(found, records.end()) << "no record named " << name;
    return static_cast<size_t>(found - records.begin()) + needle.size();
}

}  // namespace testkit
