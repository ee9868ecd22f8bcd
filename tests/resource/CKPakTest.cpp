/*
 * Checks the archive reader on archives held in memory, and at the end what the archive writer
 * refuses. Most archives come from ArchiveBuilder, while two are put together byte by byte so that
 * the format is also tested without the writer's help. OpenedArchive joins the bytes with a
 * reader, and its helpers look an entry up by name and then read it. Damage is applied in two
 * places: to the archive's bytes before opening, which tests the table checks, or to a copy of a
 * PakEntry afterwards, which tests the checks made for each entry.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/Thread.h"
#include "resource/CDesCoder.h"
#include "resource/CKPak.h"
#include "resource/CKPakWriter.h"
#include "support/ArchiveBuilder.h"
#include "support/BufferMemFile.h"

namespace {

using testkit::ArchiveBuilder;
using testkit::BufferMemFile;

// Bytes that deflate hardly shrinks, so that the compressed size has as many
// digits as the real size and every mixed-scrambling cycle is reached.
std::vector<uint8_t> NoisyBytes(size_t size, uint32_t seed) {
    std::vector<uint8_t> bytes(size);
    // Equal size and seed give equal bytes, so a test can call this again for the expected content
    // instead of keeping a copy. The added 1 keeps seed 0 from starting at state 0, and the
    // arithmetic wraps as unsigned numbers do.
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // Taken from bits 16 to 23, because the lowest bits of such a generator repeat after a few
        // steps and deflate would shrink them well.
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

std::vector<uint8_t> TextBytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// An archive opened from bytes in memory.
struct OpenedArchive {
    // The reader is opened on the address of the member, so the bytes are moved in first and
    // source must stay alive and in place while pak is in use.
    explicit OpenedArchive(std::vector<uint8_t> bytes) : source(std::move(bytes)) {
        opened = pak.Open(&source);
    }

    // The entry's content, or nothing when it is missing or cannot be read.
    std::optional<std::vector<uint8_t>> Read(std::string_view name) {
        PakEntry entry;
        if (!pak.FindEntry(IdNameKey(name), &entry)) return std::nullopt;
        return ReadEntry(entry);
    }

    std::optional<std::vector<uint8_t>> ReadEntry(const PakEntry& entry) {
        // The buffer is eight bytes longer than the content, which also gives an empty entry a
        // usable pointer. The 0xCD filling shows up in the comparison if the reader leaves part of
        // the content unwritten.
        std::vector<uint8_t> destination(size_t{entry.realSize} + 8, 0xCD);
        if (!pak.ReadEntry(entry, destination.data())) return std::nullopt;
        destination.resize(entry.realSize);
        return destination;
    }

    // For entries that have to exist: a miss is recorded as a test failure, and the test goes on
    // with a default entry.
    PakEntry Find(std::string_view name) {
        PakEntry entry;
        EXPECT_TRUE(pak.FindEntry(IdNameKey(name), &entry)) << name;
        return entry;
    }

    // Declared before pak and therefore destroyed after it, as the reader takes its bytes from
    // here.
    BufferMemFile source;
    CKPak pak;
    bool opened = false;
};

// ---- Round trips

class CKPakRoundTripTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(CKPakRoundTripTest, EveryFlagCombinationReadsBack) {
    const uint32_t version = GetParam();
    const bool layoutOne = (version & kPakLayoutMask) == kPakLayoutOne;
    // Sizes whose compressed sizes have 1 to 6 digits, an empty entry, and text
    // that deflate shrinks a lot.
    const std::vector<std::vector<uint8_t>> contents = {
        {},
        TextBytes("hello"),
        NoisyBytes(50, 1),
        NoisyBytes(163, 2),
        NoisyBytes(900, 3),
        NoisyBytes(5000, 4),
        NoisyBytes(120000, 5),
        std::vector<uint8_t>(3000, 'x'),
    };
    ArchiveBuilder builder(version);
    std::vector<std::pair<std::string, const std::vector<uint8_t>*>> expected;
    // The values 0 to 7 are all the combinations of the three flag bits. With eight contents each,
    // the archive has 64 entries.
    for (uint8_t flags = 0; flags < 8; ++flags) {
        for (size_t i = 0; i < contents.size(); ++i) {
            const std::string name =
                "Data\\Sub\\F" + std::to_string(flags) + "_" + std::to_string(i) + ".bin";
            builder.Add(name, contents[i], flags);
            // Pointers into contents stay valid because that list is const and cannot grow.
            expected.emplace_back(name, &contents[i]);
        }
    }
    OpenedArchive archive(builder.Bytes());
    ASSERT_TRUE(archive.opened);
    EXPECT_EQ(archive.pak.GetVersion(), version);
    EXPECT_EQ(archive.pak.GetEntries().size(), expected.size());

    for (const auto& [name, content] : expected) {
        SCOPED_TRACE(name);
        // Character 10 of the name is the flag digit: in Data\Sub\F3_2.bin the F is at position 9
        // and the 3 at position 10.
        const uint8_t givenFlags = static_cast<uint8_t>(name[10] - '0');
        const PakEntry entry = archive.Find(name);
        // In layout 1 the reader adds the mixed bit by itself, since .bin is not one of the
        // extensions that get header scrambling. Flags 1 would come back as 1 with the mixed bit
        // set.
        EXPECT_EQ(entry.flags, layoutOne ? (givenFlags | kPakFlagMixed) : givenFlags);
        EXPECT_EQ(entry.realSize, content->size());
        EXPECT_EQ(archive.ReadEntry(entry), *content);

        // Scrambled entries are not stored as their plain bytes.
        if ((entry.flags & (kPakFlagMixed | kPakFlagHeader)) != 0 &&
            (entry.flags & kPakFlagCompressed) == 0 && content->size() >= 8) {
            // Compressed entries are left out since they differ from the content anyway, and
            // shorter ones since the comparison needs eight bytes. Offsets count from the end of
            // the header, which is why its size is added.
            const std::vector<uint8_t>& bytes = archive.source.Bytes();
            const auto stored = bytes.begin() + kPakHeaderSize + entry.offset;
            EXPECT_FALSE(std::equal(content->begin(), content->begin() + 8, stored));
        }
    }
}

// 0x2FF stands for layout 2 with an arbitrary minor version, which the reader accepts. Test names
// show the version in decimal, so 0x100 appears as Version256.
INSTANTIATE_TEST_SUITE_P(AllLayouts, CKPakRoundTripTest,
                         ::testing::Values(0x100, 0x101, 0x102, 0x103, 0x200, 0x2FF),
                         [](const auto& testInfo) { return "Version" + std::to_string(testInfo.param); });

TEST(CKPakTest, EmptyArchivesOpen) {
    for (uint32_t version : {0x100u, 0x103u, 0x200u}) {
        OpenedArchive archive(ArchiveBuilder(version).Bytes());
        EXPECT_TRUE(archive.opened) << version;
        EXPECT_TRUE(archive.pak.GetEntries().empty());
        // A null result pointer is allowed and turns the call into a plain test for existence.
        EXPECT_FALSE(archive.pak.FindEntry(IdNameKey("a"), nullptr));
    }
}

// ---- Archives written byte by byte, without the archive writer

// The 46-byte header: magic, 14 unused bytes, the table position counted
// from the end of the header, count bases A and B (B - A - 7 entries), version.
void WriteHeader(platform::ByteWriter& out, uint32_t tablePosition, uint32_t entryCount, uint32_t version) {
    // Fifteen characters and the terminating zero fill the 16 bytes, and the loop writes that zero
    // too.
    const char magic[16] = "Zovovu de Zaviz";
    for (char c : magic) out.U8(static_cast<uint8_t>(c));
    // The filling is not zero, so the reader has to ignore these bytes for the archive to open.
    for (int i = 0; i < 14; ++i) out.U8(0xEE);
    out.U32(tablePosition);
    // Base A is not zero, so the reader must really subtract it. For two entries B is 1009, and
    // 1009 - 1000 - 7 gives 2.
    out.U32(1000);
    out.U32(1000 + entryCount + 7);
    out.U32(version);
}

std::vector<uint8_t> PaddedToBlocks(std::string_view text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // Rounds up to whole blocks of eight bytes: 13 becomes (13 + 7) / 8 * 8 = 16, and 29 becomes
    // 32. An empty text stays empty.
    bytes.resize((bytes.size() + 7) / 8 * 8, 0);
    return bytes;
}

TEST(CKPakTest, HandWrittenLayoutOneArchiveReads) {
    // Layout 1 (version 0x100): nibble-swapped names, A = compressed size +
    // real size + 715, B = stored size + 37579; the reader adds header
    // scrambling for ".gat" and mixed scrambling for other names.
    const std::string mapText = "thirteen byte";
    const std::string noteText = "a note of 29 bytes, scrambled";
    std::vector<uint8_t> mapStored(PaddedToBlocks(mapText).size());
    // The padded copy is a temporary, but it lives until the end of the full expression, so the
    // pointer is valid for the whole call.
    CDesCoder::EncodeHeader(PaddedToBlocks(mapText).data(), static_cast<uint32_t>(mapStored.size()),
                            mapStored.data());
    std::vector<uint8_t> noteStored(PaddedToBlocks(noteText).size());
    // The last argument goes with the number of decimal digits in the compressed size: 29 has two.
    CDesCoder::EncodeMixed(PaddedToBlocks(noteText).data(), static_cast<uint32_t>(noteStored.size()),
                           noteStored.data(), 2);

    platform::ByteWriter out;
    // The table follows the two stored entries directly, at 16 + 32 = 48 bytes after the header.
    WriteHeader(out, static_cast<uint32_t>(mapStored.size() + noteStored.size()), 2, 0x100);
    out.Append(mapStored);
    out.Append(noteStored);
    struct Record {
        std::string name;
        uint32_t size;
        uint32_t storedSize;
        uint32_t offset;
    };
    const Record records[] = {{"data\\map.gat", 13, 16, 0}, {"data\\note.txt", 29, 32, 16}};
    for (const Record& record : records) {
        // The length includes the terminating zero: data\map.gat has 12 characters and is written
        // as 13.
        out.U32(static_cast<uint32_t>(record.name.size() + 1));
        for (char c : record.name) out.U8(SwapNibbles(static_cast<uint8_t>(c)));
        out.U8(0);
        // The entry is not compressed, so both sizes are equal. For the map this gives 13 + 13 +
        // 715 = 741, from which the reader gets back 741 - 13 - 715 = 13.
        out.U32(record.size + record.size + 715);
        // For the map this is 16 + 37579 = 37595.
        out.U32(record.storedSize + 37579);
        out.U32(record.size);
        // No flag is stored, so the scrambling bits expected below can only come from the
        // extensions.
        out.U8(0);
        out.U32(record.offset);
    }

    OpenedArchive archive(out.Bytes());
    ASSERT_TRUE(archive.opened);
    EXPECT_EQ(archive.pak.GetVersion(), 0x100u);
    ASSERT_EQ(archive.pak.GetEntries().size(), 2u);
    const PakEntry map = archive.Find("data\\map.gat");
    EXPECT_EQ(map.storedSize, 16u);
    EXPECT_EQ(map.compressedSize, 13u);
    EXPECT_EQ(map.realSize, 13u);
    EXPECT_EQ(map.offset, 0u);
    EXPECT_EQ(map.flags, kPakFlagHeader);
    const PakEntry note = archive.Find("data\\note.txt");
    EXPECT_EQ(note.storedSize, 32u);
    EXPECT_EQ(note.compressedSize, 29u);
    EXPECT_EQ(note.offset, 16u);
    EXPECT_EQ(note.flags, kPakFlagMixed);
    // The 13 bytes of content come back without the three zeros of padding stored behind them.
    EXPECT_EQ(archive.Read("data\\map.gat"), TextBytes(mapText));
    EXPECT_EQ(archive.Read("data\\note.txt"), TextBytes(noteText));
}

TEST(CKPakTest, HandWrittenLayoutTwoArchiveReads) {
    // Layout 2: a zlib-packed table of records (name, compressed size, stored
    // size, real size, flags, offset) stored as they are.
    const std::string plainText = "hello";
    const std::string packedText(300, 'z');
    // compressBound gives the worst-case size, and compress replaces packedLength with the length
    // really used. The buffer is cut to that length afterwards, because its size becomes the
    // entry's stored size.
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(packedText.size())));
    uLongf packedLength = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress(packed.data(), &packedLength, reinterpret_cast<const Bytef*>(packedText.data()),
                       static_cast<uLong>(packedText.size())),
              Z_OK);
    packed.resize(packedLength);

    platform::ByteWriter data;
    // The order of these appends fixes the offsets used in the records: 5 + 3 bytes put the packed
    // text at 8 and the last entry at 8 + packedSize.
    data.Append(TextBytes(plainText));
    data.Append({0xAA, 0xBB, 0xCC});  // stored bytes beyond the content
    data.Append(packed);
    data.Append(TextBytes("map"));

    platform::ByteWriter records;
    auto record = [&records](std::string_view name, uint32_t compressedSize, uint32_t storedSize,
                             uint32_t realSize, uint8_t flags, uint32_t offset) {
        // Unlike layout 1, a name has no length in front of it and no swapped nibbles; its zero
        // byte is the only mark of its end.
        records.Append(TextBytes(name));
        records.U8(0);
        records.U32(compressedSize);
        records.U32(storedSize);
        records.U32(realSize);
        records.U8(flags);
        records.U32(offset);
    };
    const uint32_t packedSize = static_cast<uint32_t>(packed.size());
    // Compressed size 5 and stored size 8 differ on purpose: the reader must return five bytes and
    // leave out the three behind them.
    record("data\\plain.txt", 5, 8, 5, 0, 0);
    record("data\\packed.txt", packedSize, packedSize, 300, kPakFlagCompressed, 8);
    // Layout 2 adds no scrambling bit by extension.
    record("data\\plain.gat", 3, 3, 3, 0, 8 + packedSize);
    std::vector<uint8_t> table(compressBound(static_cast<uLong>(records.Size())));
    uLongf tableLength = static_cast<uLongf>(table.size());
    ASSERT_EQ(compress(table.data(), &tableLength, records.Bytes().data(), static_cast<uLong>(records.Size())),
              Z_OK);
    table.resize(tableLength);

    platform::ByteWriter out;
    WriteHeader(out, static_cast<uint32_t>(data.Size()), 3, 0x200);
    out.Append(data.Bytes());
    // Two lengths stand before the packed table, first its packed size and then its unpacked size.
    out.U32(static_cast<uint32_t>(table.size()));
    out.U32(static_cast<uint32_t>(records.Size()));
    out.Append(table);

    OpenedArchive archive(out.Bytes());
    ASSERT_TRUE(archive.opened);
    ASSERT_EQ(archive.pak.GetEntries().size(), 3u);
    const PakEntry plain = archive.Find("data\\plain.txt");
    EXPECT_EQ(plain.storedSize, 8u);
    EXPECT_EQ(plain.compressedSize, 5u);
    EXPECT_EQ(plain.flags, 0u);
    // The same extension gets the header bit in layout 1.
    EXPECT_EQ(archive.Find("data\\plain.gat").flags, 0u);
    EXPECT_EQ(archive.Read("data\\plain.txt"), TextBytes(plainText));
    EXPECT_EQ(archive.Read("data\\packed.txt"), TextBytes(packedText));
    EXPECT_EQ(archive.Read("data\\plain.gat"), TextBytes("map"));
}

// ---- Header and layout checks

TEST(CKPakTest, MagicMustMatchAll16Bytes) {
    std::vector<uint8_t> bytes = ArchiveBuilder(0x200).Add("a.txt", "a", 0).Bytes();
    // Byte 15 is the magic's terminating zero. A comparison that stopped at the visible text would
    // still accept this file.
    bytes[15] = 1;
    OpenedArchive archive(bytes);
    EXPECT_FALSE(archive.opened);
    EXPECT_FALSE(archive.pak.FindEntry(IdNameKey("a.txt"), nullptr));
    // A failed open leaves the reader as if it had not been opened: no entries and version 0.
    EXPECT_EQ(archive.pak.GetVersion(), 0u);
}

TEST(CKPakTest, LayoutOneMinorVersionAbove0x103FailsOnlyWithEntries) {
    std::vector<uint8_t> withEntry = ArchiveBuilder(0x103).Add("a.txt", "a", 0).Bytes();
    // The version is patched in afterwards because the writer refuses to build 0x1FF.
    ArchiveBuilder::StoreUint32(withEntry, kPakVersionOffset, 0x1FF);
    EXPECT_FALSE(OpenedArchive(withEntry).opened);

    std::vector<uint8_t> empty = ArchiveBuilder(0x103).Bytes();
    // With no records to read, the unknown minor version makes no difference.
    ArchiveBuilder::StoreUint32(empty, kPakVersionOffset, 0x1FF);
    EXPECT_TRUE(OpenedArchive(empty).opened);
}

TEST(CKPakTest, UnknownLayoutsAreRefused) {
    // 0x10100 has the same low 16 bits as the valid version 0x100, so the bits above them must be
    // checked as well.
    for (uint32_t version : {0x300u, 0x000u, 0x10100u}) {
        std::vector<uint8_t> bytes = ArchiveBuilder(0x200).Add("a.txt", "a", 0).Bytes();
        ArchiveBuilder::StoreUint32(bytes, kPakVersionOffset, version);
        EXPECT_FALSE(OpenedArchive(bytes).opened) << version;
    }
}

TEST(CKPakTest, NullSourceFails) {
    CKPak pak;
    EXPECT_FALSE(pak.Open(nullptr));
    std::vector<uint8_t> destination(16);
    // An archive without a source refuses the read even for a default entry.
    EXPECT_FALSE(pak.ReadEntry(PakEntry(), destination.data()));
}

// ---- Lookup

TEST(CKPakTest, LookupFoldsOnlyAsciiCase) {
    // "\xC0\xC1" read as Latin-1 would be two capitals.
    OpenedArchive archive(
        ArchiveBuilder(0x200).Add("data\\texture\\a.bmp", "A", 0).Add("data\\\xC0\xC1.bmp", "K", 0).Bytes());
    ASSERT_TRUE(archive.opened);
    EXPECT_EQ(archive.Read("DATA\\TEXTURE\\A.BMP"), TextBytes("A"));
    EXPECT_EQ(archive.Read("Data\\\xC0\xC1.BMP"), TextBytes("K"));
    // These are the bytes Latin-1 lowering would make of \xC0\xC1. They must not match, since
    // names are in no fixed encoding and only A to Z may be folded.
    EXPECT_EQ(archive.Read("data\\\xE0\xE1.bmp"), std::nullopt);
    // Slashes are not turned into backslashes, and the next lookup shows that a name must match in
    // full and not just at its start.
    EXPECT_EQ(archive.Read("data/texture/a.bmp"), std::nullopt);
    EXPECT_EQ(archive.Read("data\\texture\\a.bm"), std::nullopt);
    EXPECT_TRUE(archive.pak.FindEntry(IdNameKey("data\\texture\\a.bmp"), nullptr));
}

// The table keeps each name as stored, while lookups stay case-insensitive;
// the lowered key also lowers a double-byte character's trail byte 'A'.
TEST(CKPakTest, EntriesKeepTheirStoredNames) {
    for (const uint32_t version : {0x103u, 0x200u}) {
        SCOPED_TRACE(version);
        OpenedArchive archive(ArchiveBuilder(version)
                                  .Add("Data\\\x81\x41.TXT", "K", 0)
                                  .Add("data\\lower.bmp", "L", 0)
                                  .Bytes());
        ASSERT_TRUE(archive.opened);
        // The trail byte 0x41 is the letter A in ASCII, so the key holds 0x61 in its place. The
        // stored name keeps 0x41, which matters to whoever shows the name or decodes it.
        const PakEntry upper = archive.Find("data\\\x81\x61.txt");
        EXPECT_EQ(upper.GetStoredName(), "Data\\\x81\x41.TXT");
        EXPECT_EQ(upper.key.name, "data\\\x81\x61.txt");
        EXPECT_EQ(archive.Find("DATA\\LOWER.BMP").GetStoredName(), "data\\lower.bmp");
        // The key made for the lookup is lowered in the same way, so the original bytes find the
        // entry too.
        EXPECT_EQ(archive.Read("DATA\\\x81\x41.txt"), TextBytes("K"));
    }
}

TEST(CKPakTest, LayoutOneAddsAScramblingBitByExtension) {
    struct Case {
        const char* name;
        uint8_t flags;
    };
    // Only the text after the last dot counts, and only within the file name: map.gnd.bak and
    // dir.gnd\file are both treated as ordinary names.
    const Case cases[] = {
        {"Map.GND", kPakFlagHeader},      {"map.gnd.bak", kPakFlagMixed}, {"a.gat", kPakFlagHeader},
        {"b.Act", kPakFlagHeader},        {"c.str", kPakFlagHeader},      {"noextension", kPakFlagMixed},
        {"dir.gnd\\file", kPakFlagMixed}, {"e.spr", kPakFlagMixed},
    };
    for (uint32_t version : {0x100u, 0x103u}) {
        ArchiveBuilder builder(version);
        for (const Case& c : cases) builder.Add(c.name, NoisyBytes(400, 9), 0);
        // A mixed bit stored in the table wins over the extension's header bit.
        builder.Add("m.gnd", NoisyBytes(400, 9), kPakFlagMixed);
        OpenedArchive archive(builder.Bytes());
        ASSERT_TRUE(archive.opened);
        for (const Case& c : cases) {
            EXPECT_EQ(archive.Find(c.name).flags, c.flags) << c.name;
            EXPECT_EQ(archive.Read(c.name), NoisyBytes(400, 9)) << c.name;
        }
        // Both bits are set, the mixed one from the table and the header one from the extension.
        // The content was written with mixed scrambling, so the read below succeeds only if the
        // mixed bit is looked at first.
        EXPECT_EQ(archive.Find("m.gnd").flags, kPakFlagMixed | kPakFlagHeader);
        EXPECT_EQ(archive.Read("m.gnd"), NoisyBytes(400, 9));
        EXPECT_EQ(CKPak::GetExtensionFlag("Map.GND"), kPakFlagHeader);
    }
}

TEST(CKPakTest, CompressedEntryIsUnpackedWithTheCompressedSizeAsInput) {
    OpenedArchive archive(
        ArchiveBuilder(0x200).Add("a.txt", std::string(2000, 'q'), kPakFlagCompressed).Bytes());
    ASSERT_TRUE(archive.opened);
    PakEntry entry = archive.Find("a.txt");
    // An entry that is not scrambled needs no filling up to whole blocks, so the two sizes are
    // equal.
    EXPECT_EQ(entry.storedSize, entry.compressedSize);
    const int readsBefore = archive.source.ReadCount();
    EXPECT_EQ(archive.ReadEntry(entry), TextBytes(std::string(2000, 'q')));
    // The whole entry is fetched with a single read of the source.
    EXPECT_EQ(archive.source.ReadCount(), readsBefore + 1);

    // Cutting the input length short cuts the stream: the read fails.
    entry.compressedSize -= 4;
    EXPECT_EQ(archive.ReadEntry(entry), std::nullopt);
}

// ---- Damaged archives

TEST(CKPakTest, TruncatedArchivesFailTheOpen) {
    for (uint32_t version : {0x100u, 0x103u, 0x200u}) {
        const std::vector<uint8_t> bytes = ArchiveBuilder(version)
                                               .Add("data\\one.txt", "first entry", kPakFlagCompressed)
                                               .Add("data\\two.txt", "second entry", 0)
                                               .Bytes();
        // Makes sure the uncut archive opens, so the failures below are due to the cuts.
        ASSERT_TRUE(OpenedArchive(bytes).opened);
        // Any cut inside the header or the table.
        const size_t table = ArchiveBuilder::TablePosition(bytes);
        // 15 ends inside the magic and 45 is one byte short of the header. The position of the
        // table leaves all the data but no table, the next two end near its start, and the last
        // size loses a single byte.
        for (size_t size :
             {size_t{0}, size_t{15}, size_t{45}, table, table + 1, table + 4, bytes.size() - 1}) {
            const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
            OpenedArchive archive(cut);
            EXPECT_FALSE(archive.opened) << "version " << version << ", " << size << " bytes";
            // A failed open must not keep the entries it had already read from the table.
            EXPECT_TRUE(archive.pak.GetEntries().empty());
        }
    }
}

TEST(CKPakTest, TableCountAndPositionMustFitTheFile) {
    for (uint32_t version : {0x101u, 0x200u}) {
        const std::vector<uint8_t> good =
            ArchiveBuilder(version).Add("a.txt", "a", 0).Add("b.txt", "b", 0).Bytes();

        std::vector<uint8_t> pastEnd = good;
        // Positions count from the end of the header, so one equal to the file size lies beyond
        // the end.
        ArchiveBuilder::StoreUint32(pastEnd, kPakTablePositionOffset, static_cast<uint32_t>(good.size()));
        EXPECT_FALSE(OpenedArchive(pastEnd).opened);

        std::vector<uint8_t> wrapping = good;
        // Adding the 46 bytes of the header in 32 bits would wrap around to 30, a position inside
        // the file. The check must therefore avoid that sum or use a wider type.
        ArchiveBuilder::StoreUint32(wrapping, kPakTablePositionOffset, 0xFFFFFFF0);
        EXPECT_FALSE(OpenedArchive(wrapping).opened);

        std::vector<uint8_t> oneTooMany = good;
        // Base A is 0 in these archives, so this claims three entries where the table has two
        // records.
        ArchiveBuilder::StoreUint32(oneTooMany, kPakCountBaseBOffset, 2 + kPakCountBias + 1);
        EXPECT_FALSE(OpenedArchive(oneTooMany).opened) << version;

        std::vector<uint8_t> huge = good;
        // Claims more than four billion entries, which must be refused without reserving memory
        // for them first.
        ArchiveBuilder::StoreUint32(huge, kPakCountBaseBOffset, 0xFFFFFFFF);
        EXPECT_FALSE(OpenedArchive(huge).opened) << version;

        // A count below the records opens the first records only.
        std::vector<uint8_t> fewer = good;
        ArchiveBuilder::StoreUint32(fewer, kPakCountBaseBOffset, 1 + kPakCountBias);
        OpenedArchive archive(fewer);
        EXPECT_TRUE(archive.opened);
        EXPECT_EQ(archive.pak.GetEntries().size(), 1u);
    }
}

TEST(CKPakTest, DamagedLayoutTwoTablesFailTheOpen) {
    const std::vector<uint8_t> good =
        ArchiveBuilder(0x200).Add("a.txt", "alpha", 0).Add("b.txt", "beta", kPakFlagCompressed).Bytes();
    const size_t table = ArchiveBuilder::TablePosition(good);

    std::vector<uint8_t> badStream = good;
    // The two four-byte lengths come first, so the packed stream starts at table + 8.
    badStream[table + 8] ^= 0xFF;  // the zlib header
    EXPECT_FALSE(OpenedArchive(badStream).opened);

    std::vector<uint8_t> hugeUnpacked = good;
    // The claimed unpacked size is close to 4 GiB and has no relation to the small stream behind
    // it.
    ArchiveBuilder::StoreUint32(hugeUnpacked, table + 4, 0xFFFFFFF0);
    EXPECT_FALSE(OpenedArchive(hugeUnpacked).opened);

    std::vector<uint8_t> shortUnpacked = good;
    // Each record takes 23 bytes, six for the name with its zero and 17 for the fields. Ten bytes
    // cannot hold the 46 that the stream unpacks to.
    ArchiveBuilder::StoreUint32(shortUnpacked, table + 4, 10);
    EXPECT_FALSE(OpenedArchive(shortUnpacked).opened);

    // The last record cut short.
    std::vector<uint8_t> cutRecord = good;
    // Takes three of the four bytes of the last offset, so the name is whole and only the fields
    // run out.
    ArchiveBuilder::EditLayoutTwoRecords(
        cutRecord, [](std::vector<uint8_t>& records) { records.erase(records.end() - 3, records.end()); });
    EXPECT_FALSE(OpenedArchive(cutRecord).opened);

    // A name without its terminating zero.
    std::vector<uint8_t> unterminated = good;
    ArchiveBuilder::EditLayoutTwoRecords(unterminated, [](std::vector<uint8_t>& records) {
        // The first record ends where its fields end, and three bytes more keep just the start of
        // the second name. The search for its zero has to stop at the end of the table.
        const size_t second = ArchiveBuilder::RecordFieldsPosition(records, "a.txt") + kPakRecordFieldsSize;
        records.resize(second + 3);
    });
    EXPECT_FALSE(OpenedArchive(unterminated).opened);
}

TEST(CKPakTest, OverlongTableNamesAreLeftOut) {
    // The writer takes names of at most 251 bytes, so the entry is first written as x and given
    // its long name in the table afterwards.
    std::vector<uint8_t> bytes = ArchiveBuilder(0x200).Add("short.txt", "s", 0).Add("x", "x", 0).Bytes();
    const std::string longName(252, 'n');
    ArchiveBuilder::EditLayoutTwoRecords(bytes, [&](std::vector<uint8_t>& records) {
        const size_t fields = ArchiveBuilder::RecordFieldsPosition(records, "x");
        // The fields position comes right after the name's zero, so x is at fields - 2. Only that
        // byte is taken out, and the long name goes in before the zero that stays.
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(fields - 2),
                      records.begin() + static_cast<std::ptrdiff_t>(fields - 1));
        records.insert(records.begin() + static_cast<std::ptrdiff_t>(fields - 2), longName.begin(),
                       longName.end());
    });
    OpenedArchive archive(bytes);
    ASSERT_TRUE(archive.opened);
    // The record is skipped and the open goes on. Its fields must still be stepped over correctly,
    // or the records behind it would be misread.
    EXPECT_EQ(archive.pak.GetEntries().size(), 1u);
    EXPECT_EQ(archive.Read("short.txt"), TextBytes("s"));
    EXPECT_EQ(archive.Read(longName), std::nullopt);
}

TEST(CKPakTest, DamagedCompressedEntriesFailTheRead) {
    for (uint8_t flags : {kPakFlagCompressed, uint8_t{kPakFlagCompressed | kPakFlagMixed},
                          uint8_t{kPakFlagCompressed | kPakFlagHeader}}) {
        ArchiveBuilder builder(0x200);
        // The sound entry shows that damage to one entry does not affect its neighbour.
        builder.Add("good.txt", NoisyBytes(3000, 7), flags).Add("bad.txt", NoisyBytes(3000, 8), flags);
        std::vector<uint8_t> bytes = builder.Bytes();
        // Opened only to learn where the entry is stored; the damaged bytes are opened separately
        // below.
        OpenedArchive probe(bytes);
        const PakEntry bad = probe.Find("bad.txt");
        // Damage the middle of the stored stream (past the scrambled head).
        bytes[kPakHeaderSize + bad.offset + bad.storedSize / 2] ^= 0x55;
        bytes[kPakHeaderSize + bad.offset + bad.storedSize / 2 + 1] ^= 0x55;

        OpenedArchive archive(bytes);
        ASSERT_TRUE(archive.opened);
        EXPECT_EQ(archive.Read("good.txt"), NoisyBytes(3000, 7));
        // The damage reaches the reader through zlib, which rejects either the broken stream or
        // the checksum at its end.
        EXPECT_EQ(archive.Read("bad.txt"), std::nullopt) << int{flags};
    }
}

TEST(CKPakTest, EntrySizesThatDoNotAddUpFailTheRead) {
    OpenedArchive archive(ArchiveBuilder(0x200)
                              .Add("stored.txt", "stored content", 0)
                              .Add("mixed.bin", NoisyBytes(64, 3), kPakFlagMixed)
                              .Add("packed.txt", std::string(500, 'p'), kPakFlagCompressed)
                              .Bytes());
    ASSERT_TRUE(archive.opened);
    const uint32_t fileSize = archive.source.GetSize();

    struct Case {
        const char* what;
        const char* name;
        // A plain function pointer, which lambdas without captures convert to. They cannot capture
        // the file size, so it is passed in.
        void (*damage)(PakEntry&, uint32_t fileSize);
    };
    const Case cases[] = {
        {"offset past the end", "stored.txt", [](PakEntry& e, uint32_t size) { e.offset = size; }},
        {"offset wrapping 32 bits", "stored.txt", [](PakEntry& e, uint32_t) { e.offset = 0xFFFFFFF0; }},
        {"stored size past the end", "stored.txt", [](PakEntry& e, uint32_t size) { e.storedSize = size; }},
        {"huge stored size", "packed.txt", [](PakEntry& e, uint32_t) { e.storedSize = 0xFFFFFFF8; }},
        {"real size above the stored bytes", "stored.txt", [](PakEntry& e, uint32_t) { e.realSize += 1; }},
        {"compressed size above the stored size", "stored.txt",
         [](PakEntry& e, uint32_t) { e.compressedSize = e.storedSize + 1; }},
        {"scrambled entry larger than the scratch buffer", "mixed.bin",
         [](PakEntry& e, uint32_t) {
             // The entry grows by one block and starts one block earlier, so it still ends at the
             // same place and lies within the file. What remains to refuse it is the size of the
             // scratch buffer.
             e.storedSize += 8;
             e.offset -= 8;
         }},
        {"real size above what the stream unpacks to", "packed.txt",
         [](PakEntry& e, uint32_t) { e.realSize += 1; }},
        {"real size below what the stream unpacks to", "packed.txt",
         [](PakEntry& e, uint32_t) { e.realSize -= 1; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case; the archive and its table are not changed.
        PakEntry entry = archive.Find(c.name);
        c.damage(entry, fileSize);
        EXPECT_EQ(archive.ReadEntry(entry), std::nullopt) << c.what;
    }
}

// A damaged table can give an entry any real size; callers allocate that
// size before the read, so the sizes are checked against the stored bytes.
TEST(CKPakTest, RealSizesTheStoredBytesCannotGiveAreImplausible) {
    OpenedArchive archive(ArchiveBuilder(0x200)
                              .Add("stored.txt", "stored content", 0)
                              .Add("mixed.bin", NoisyBytes(64, 3), kPakFlagMixed)
                              .Add("packed.txt", std::string(500, 'p'), kPakFlagCompressed)
                              .Add("empty.txt", "", 0)
                              .Bytes());
    ASSERT_TRUE(archive.opened);
    const uint32_t fileSize = archive.source.GetSize();

    struct Case {
        const char* what;
        const char* name;
        void (*damage)(PakEntry&, uint32_t fileSize);
        bool plausible;
    };
    // A deflate match yields up to 258 bytes for as little as two bits, which is 258 * 4 = 1032
    // bytes from one. That is the limit for compressed entries; the others cannot give more than
    // their stored bytes.
    const Case cases[] = {
        {"sound plain entry", "stored.txt", [](PakEntry&, uint32_t) {}, true},
        {"sound scrambled entry", "mixed.bin", [](PakEntry&, uint32_t) {}, true},
        {"sound compressed entry", "packed.txt", [](PakEntry&, uint32_t) {}, true},
        {"sound empty entry", "empty.txt", [](PakEntry&, uint32_t) {}, true},
        {"plain entry one byte larger", "stored.txt", [](PakEntry& e, uint32_t) { e.realSize += 1; }, false},
        {"plain entry of 4 GiB", "stored.txt", [](PakEntry& e, uint32_t) { e.realSize = 0xFFFFFFF0; }, false},
        {"scrambled entry above its stored bytes", "mixed.bin",
         [](PakEntry& e, uint32_t) { e.realSize = e.storedSize + 1; }, false},
        {"compressed entry at the largest ratio", "packed.txt",
         [](PakEntry& e, uint32_t) { e.realSize = e.compressedSize * 1032; }, true},
        {"compressed entry above the largest ratio", "packed.txt",
         [](PakEntry& e, uint32_t) { e.realSize = e.compressedSize * 1032 + 1; }, false},
        {"compressed entry of 4 GiB", "packed.txt", [](PakEntry& e, uint32_t) { e.realSize = 0xFFFFFFF0; },
         false},
        {"empty entry claiming content", "empty.txt", [](PakEntry& e, uint32_t) { e.realSize = 0x7FFFFFFF; },
         false},
        {"stored bytes past the end", "stored.txt", [](PakEntry& e, uint32_t size) { e.offset = size; },
         false},
        {"huge stored size", "packed.txt", [](PakEntry& e, uint32_t) { e.storedSize = 0xFFFFFFF8; }, false},
        {"compressed size above the stored size", "stored.txt",
         [](PakEntry& e, uint32_t) { e.compressedSize = e.storedSize + 1; }, false},
    };
    for (const Case& c : cases) {
        PakEntry entry = archive.Find(c.name);
        c.damage(entry, fileSize);
        // Only the sizes are judged here. No buffer is allocated and no content is read, so cases
        // of nearly 4 GiB cost nothing.
        EXPECT_EQ(archive.pak.HasPlausibleSizes(entry), c.plausible) << c.what;
    }
}

TEST(CKPakTest, ResetEmptiesTheArchive) {
    OpenedArchive archive(ArchiveBuilder(0x200).Add("a.txt", "a", 0).Bytes());
    ASSERT_TRUE(archive.opened);
    // Copied before the reset. It still describes a valid entry, so the failing read below is due
    // to the archive having let go of its source.
    const PakEntry entry = archive.Find("a.txt");
    archive.pak.Reset();
    EXPECT_FALSE(archive.pak.FindEntry(IdNameKey("a.txt"), nullptr));
    EXPECT_EQ(archive.pak.GetVersion(), 0u);
    EXPECT_EQ(archive.ReadEntry(entry), std::nullopt);
}

TEST(CKPakTest, ThreadsReadScrambledEntriesAtOnce) {
    // Version 0x103 adds mixed scrambling to .bin names, so each read has to unscramble and then
    // unpack.
    ArchiveBuilder builder(0x103);
    for (int i = 0; i < 4; ++i)
        builder.Add("e" + std::to_string(i) + ".bin", NoisyBytes(20000, i), kPakFlagCompressed);
    OpenedArchive archive(builder.Bytes());
    ASSERT_TRUE(archive.opened);

    auto reader = [&archive](int first) {
        // The start index is captured by value because the outer call has returned by the time the
        // thread runs; the archive is shared by reference. Read uses an entry and a buffer of its
        // own on each call, so the threads have only the reader and its source in common.
        return [&archive, first]() -> uint32_t {
            uint32_t failures = 0;
            for (int round = 0; round < 40; ++round) {
                // The threads start one entry apart and go round the four entries, so each reads
                // every entry ten times while the other is likely to be at a different one.
                const int i = (first + round) % 4;
                if (archive.Read("e" + std::to_string(i) + ".bin") != NoisyBytes(20000, i)) ++failures;
            }
            return failures;
        };
    };
    uint32_t failures[2] = {0, 0};
    {
        // Each thread writes only its own slot of failures. The block ends the life of both thread
        // objects, and the test relies on their destruction waiting for the threads before the
        // counts are read.
        std::unique_ptr<platform::Thread> a =
            platform::Thread::Start([&] { return failures[0] = reader(0)(); });
        std::unique_ptr<platform::Thread> b =
            platform::Thread::Start([&] { return failures[1] = reader(1)(); });
        ASSERT_TRUE(a && b);
    }
    EXPECT_EQ(failures[0], 0u);
    EXPECT_EQ(failures[1], 0u);
}

// ---- The writer's refusals

TEST(CKPakWriterTest, RefusesEntriesAndVersionsItCannotWrite) {
    CKPakWriter writer(0x200);
    EXPECT_FALSE(writer.AddEntry("", {}, 0));
    // 252 bytes is one too many; the next line shows that 251 is accepted.
    EXPECT_FALSE(writer.AddEntry(std::string(252, 'n'), {}, 0));
    EXPECT_TRUE(writer.AddEntry(std::string(251, 'n'), {}, 0)) << writer.GetError();
    // The length is given explicitly, as the literal alone would end at the zero. A name with a
    // zero inside would be cut short when read from the table.
    EXPECT_FALSE(writer.AddEntry(std::string_view("a\0b", 3), {}, 0));
    // 8 is the first bit above the three known flags.
    EXPECT_FALSE(writer.AddEntry("flags.txt", {}, 8));
    EXPECT_TRUE(writer.AddEntry("Data\\A.txt", {}, 0));
    // Differs from the entry before only in letter case. Lookups fold case, so the two names would
    // share one key.
    EXPECT_FALSE(writer.AddEntry("data\\a.TXT", {}, 0));
    EXPECT_FALSE(writer.GetError().empty());

    // 0x104 is the first minor version of layout 1 that is refused, and 0x10200 is a valid version
    // with a higher bit set. The constructor takes them all; the refusal comes from Build, even
    // with no entries added.
    for (uint32_t version : {0x0FFu, 0x104u, 0x1FFu, 0x300u, 0x10200u}) {
        CKPakWriter refused(version);
        EXPECT_FALSE(refused.Build().has_value()) << version;
        EXPECT_FALSE(refused.GetError().empty());
    }
}

}  // namespace
