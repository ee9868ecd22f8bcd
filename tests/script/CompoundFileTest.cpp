/*
 * Builds compound files in memory with CompoundFile::Build, opens them again and compares what
 * ReadStream gives with the bytes put in. The failure tests overwrite 32-bit fields of such a file
 * or cut off its end, and expect a particular Status. They rely on the order in which Build lays
 * sectors out: header, stream from sector 0 on, directory, FAT. If that order changes, the offsets
 * computed here point at something else.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "script/CompoundFile.h"

namespace {

using YExcel::CompoundFile;

// The i / 251 term breaks the period of 256 that i * 7 alone would have. Bytes 0 and 512 are 0 and
// 2 instead of both 0, so sectors read in the wrong order show up as a mismatch.
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

void PutU32(std::vector<uint8_t>& file, size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) file[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Offset of the FAT entry of a sector in a built file (its first FAT sector
// comes right after the stream's sectors and the directory sector).
size_t FatEntryOffset(size_t streamSectors, uint32_t sector) {
    // Header, stream sectors, directory sector, then four bytes an entry: sector 3 of an 8-sector
    // stream is at 512 + 9 * 512 + 12 = 5132.
    return 512 + (streamSectors + 1) * 512 + sector * 4;
}

TEST(CompoundFileTest, BuiltFileGivesBackItsStream) {
    // 70000 leaves 368 bytes in its last sector, so 144 zeros follow and 70144 bytes come back; 0
    // and 100 come back as 4096.
    for (size_t size : {size_t{0}, size_t{100}, size_t{4096}, size_t{70000}}) {
        const std::vector<uint8_t> stream = Pattern(size);
        const std::vector<uint8_t> file = CompoundFile::Build(u"Workbook", stream);

        CompoundFile container;
        ASSERT_EQ(container.Open(file), CompoundFile::Status::Ok) << size;
        std::vector<uint8_t> read;
        ASSERT_EQ(container.ReadStream(u"WORKBOOK", read), CompoundFile::Status::Ok) << size;
        ASSERT_GE(read.size(), size);
        EXPECT_TRUE(std::equal(stream.begin(), stream.end(), read.begin())) << size;
        // Short streams are padded with zeros up to the mini stream cutoff.
        EXPECT_EQ(read.size(), std::max<size_t>(size, 4096) + (size > 4096 ? (512 - size % 512) % 512 : 0));
    }
}

// The stream fills 14080 sectors and a FAT sector describes 128, so the stream alone needs 110.
// Its length is a multiple of 512, so nothing is padded and the vectors can be compared whole.
TEST(CompoundFileTest, LargeStreamNeedsDifatSectors) {
    // More than 109 FAT sectors: the FAT list goes on in DIFAT sectors.
    const std::vector<uint8_t> stream = Pattern(110 * 128 * 512);
    const std::vector<uint8_t> file = CompoundFile::Build(u"Workbook", stream);
    CompoundFile container;
    ASSERT_EQ(container.Open(file), CompoundFile::Status::Ok);
    std::vector<uint8_t> read;
    ASSERT_EQ(container.ReadStream(u"Workbook", read), CompoundFile::Status::Ok);
    EXPECT_EQ(read, stream);
}

TEST(CompoundFileTest, TellsMissingSignatureFromDamage) {
    CompoundFile container;
    EXPECT_EQ(container.Open(std::vector<uint8_t>(600, 0)), CompoundFile::Status::NotCompoundFile);
    EXPECT_EQ(container.Open({0xD0, 0xCF}), CompoundFile::Status::NotCompoundFile);

    std::vector<uint8_t> file = CompoundFile::Build(u"Workbook", Pattern(10));
    file.resize(512 + 100);
    EXPECT_EQ(container.Open(file), CompoundFile::Status::Broken);
}

TEST(CompoundFileTest, MissingStreamIsReportedAsMissing) {
    const std::vector<uint8_t> file = CompoundFile::Build(u"Other", Pattern(10));
    CompoundFile container;
    ASSERT_EQ(container.Open(file), CompoundFile::Status::Ok);
    std::vector<uint8_t> read;
    EXPECT_EQ(container.ReadStream(u"Workbook", read), CompoundFile::Status::StreamMissing);
}

TEST(CompoundFileTest, LoopingOrEscapingChainIsBroken) {
    struct Case {
        const char* what;
        uint32_t sector;
        uint32_t next;
    };
    const Case cases[] = {
        {"loop back to the first sector", 3, 0},
        {"points at itself", 6, 6},
        {"sector beyond the file", 2, 5000},
        {"free sector in the middle", 4, 0xFFFFFFFF},
    };
    // 4096 bytes reach the cutoff exactly and fill sectors 0 to 7, so the sectors patched below
    // lie in the chain.
    const std::vector<uint8_t> stream = Pattern(8 * 512);
    for (const Case& c : cases) {
        std::vector<uint8_t> file = CompoundFile::Build(u"Workbook", stream);
        PutU32(file, FatEntryOffset(8, c.sector), c.next);
        CompoundFile container;
        ASSERT_EQ(container.Open(file), CompoundFile::Status::Ok) << c.what;
        std::vector<uint8_t> read;
        EXPECT_EQ(container.ReadStream(u"Workbook", read), CompoundFile::Status::Broken) << c.what;
    }
}

TEST(CompoundFileTest, DamagedHeaderCountsAreBroken) {
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    const Case cases[] = {
        {"huge FAT sector count", 0x2C, 0x7FFFFFFF},
        {"FAT sector beyond the file", 0x4C, 9000},
        {"directory sector beyond the file", 0x30, 9000},
        {"directory chain loops", 0x30, 0},  // sector 0 chains on through the stream
        {"mini FAT sector beyond the file", 0x3C, 9000},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = CompoundFile::Build(u"Workbook", Pattern(8 * 512));
        PutU32(file, c.offset, c.value);
        // Ties the last stream sector back to sector 0. Without this the chain from 0 would end
        // after sector 7 and the loop case would have no loop.
        if (c.offset == 0x30) PutU32(file, FatEntryOffset(8, 7), 0);
        CompoundFile container;
        EXPECT_EQ(container.Open(file), CompoundFile::Status::Broken) << c.what;
    }
}

TEST(CompoundFileTest, DirectorySiblingOutOfRangeIsBroken) {
    std::vector<uint8_t> file = CompoundFile::Build(u"Other", Pattern(10));
    // The stream entry (second directory entry) gets a left sibling that does not exist.
    const size_t entry = 512 + 8 * 512 + 128;
    // The name looked up is not the stored one, so the search can't end at this entry with a match
    // and has to deal with sibling 77.
    PutU32(file, entry + 68, 77);
    CompoundFile container;
    ASSERT_EQ(container.Open(file), CompoundFile::Status::Ok);
    std::vector<uint8_t> read;
    EXPECT_EQ(container.ReadStream(u"Workbook", read), CompoundFile::Status::Broken);
}

}  // namespace
