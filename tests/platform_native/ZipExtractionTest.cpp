/*
 * Checks that a zip archive is unpacked completely into a folder, or refused with an error text
 * while the folder stays empty. Archives are built in memory with libzip, in two tests altered
 * afterwards, then written to a temporary client folder and extracted from there through the POSIX
 * file system and the libzip reader. The tests compare a sorted listing of the target folder with
 * the expected one. The last two tests call the archive reader and the entry name check directly,
 * without a client folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/PosixFileSystem.h"
#include "platform/ZipExtraction.h"
#include "platform/native/LibzipArchiveReader.h"
#include "support/DiskFiles.h"
#include "support/TempFolder.h"

namespace {

// The tests fill this by position, so the order of the fields matters: {"b.bmp", "x", false, true}
// is a stored entry and {"l", "a.bmp", true} a link. A name that ends in "/" makes a folder entry.
struct ZipFile {
    std::string name;
    std::string content;
    // For a link, `content` holds the path that the link points to.
    bool symbolicLink = false;
    bool stored = false;                 // no compression
    zip_flags_t nameEncoding = ZIP_FL_ENC_GUESS;
};

// A zip archive made with libzip in memory.
std::vector<uint8_t> BuildZip(const std::vector<ZipFile>& files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    EXPECT_NE(target, nullptr);
    // zip_close gives up the archive's reference to the source. This second reference keeps the
    // buffer alive, so that the finished bytes can be read back below.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const ZipFile& file : files) {
        // The last argument 0 leaves the ownership of the data with the caller. libzip reads it
        // only in zip_close, so `files` must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, file.content.data(), file.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, file.name.c_str(), source, file.nameEncoding);
        EXPECT_GE(index, 0) << file.name;
        const auto entry = static_cast<zip_uint64_t>(index);
        if (file.symbolicLink) {
            // A Unix file mode sits in the upper 16 bits of the external attributes. S_IFLNK |
            // 0777 is 0xA1FF, so the entry gets 0xA1FF0000.
            EXPECT_EQ(zip_file_set_external_attributes(archive, entry, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16), 0);
        }
        // Stored data stands in the archive byte for byte, which lets a test change one content
        // byte and still have data that can be decoded.
        if (file.stored) {
            EXPECT_EQ(zip_set_file_compression(archive, entry, ZIP_CM_STORE, 0), 0);
        }
    }
    // The entries are read and the archive is written here. Before this call the target holds no
    // archive to measure or read.
    EXPECT_EQ(zip_close(archive), 0);
    std::vector<uint8_t> bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    EXPECT_EQ(zip_source_stat(target, &stat), 0);
    EXPECT_EQ(zip_source_open(target), 0);
    bytes.resize(stat.size);
    EXPECT_EQ(zip_source_read(target, bytes.data(), bytes.size()), static_cast<zip_int64_t>(bytes.size()));
    zip_source_close(target);
    // Gives back the reference taken by zip_source_keep, the last one, which frees the buffer.
    // `bytes` is a copy and stays valid.
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

// Overwrites four bytes, lowest first: 1000 is 0x3E8 and becomes E8 03 00 00. The vector does not
// grow, so at + 4 must not exceed its size.
void PutLittleEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint16_t LittleEndian16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kCentralHeader = 0x02014b50;

// The offsets of the four-byte signature `signature` in the archive, in order.
std::vector<size_t> FindSignatures(const std::vector<uint8_t>& bytes, uint32_t signature) {
    std::vector<size_t> found;
    // Written as at + 4 <= size because size() - 4 would wrap around to a huge number for fewer
    // than four bytes.
    for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
        uint32_t value = 0;
        // The copy allows any alignment and takes the bytes in host order, so the two constants
        // match on a little-endian machine. The scan knows no entry bounds: a signature inside an
        // entry's content would be found as well, so test contents must not contain one.
        std::memcpy(&value, bytes.data() + at, 4);
        if (value == signature) found.push_back(at);
    }
    return found;
}

// Makes the archive state `size` as the uncompressed size of its last entry,
// in the local header and in the central directory.
void RewriteStatedSizeOfLastEntry(std::vector<uint8_t>& zip, uint32_t size) {
    const std::vector<size_t> locals = FindSignatures(zip, kLocalHeader);
    const std::vector<size_t> centrals = FindSignatures(zip, kCentralHeader);
    // A fatal assertion returns from this helper only, and the calling test goes on. It keeps
    // back() from being called on an empty vector.
    ASSERT_FALSE(locals.empty());
    ASSERT_FALSE(centrals.empty());
    // The uncompressed size is at offset 22 of a local header. In a central header it is at 24,
    // because a two-byte field for the creating version comes first.
    PutLittleEndian32(zip, locals.back() + 22, size);
    PutLittleEndian32(zip, centrals.back() + 24, size);
}

// The offset of the first entry's data: after its local header, name and extra field.
size_t FirstEntryData(const std::vector<uint8_t>& zip) {
    const size_t local = FindSignatures(zip, kLocalHeader).at(0);
    // The fixed part of a local header has 30 bytes, with the length of the name at 26 and of the
    // extra field at 28. For a first entry "a.bmp" without an extra field the data starts at 0 +
    // 30 + 5 + 0 = 35.
    return local + 30 + LittleEndian16(zip, local + 26) + LittleEndian16(zip, local + 28);
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A client folder with the skin archive "skin/Red.zip" and its empty target
// folder "_tmpskin_/Red".
class ZipExtractionTest : public ::testing::Test {
protected:
    ZipExtractionTest() { std::filesystem::create_directories(m_client.File("_tmpskin_/Red")); }

    // Stores the archive on disk before extracting it, since the extractor opens it by its client
    // path. Those paths use backslashes and are relative to the folder given to m_files. Without
    // `limits` the defaults of ZipExtractLimits hold.
    platform::ZipExtractResult Extract(const std::vector<uint8_t>& zip, const platform::ZipExtractLimits& limits = {}) {
        testkit::WriteDiskFile(m_client.File("skin/Red.zip"), AsText(zip));
        return platform::ExtractZipArchive(m_files, m_reader, platform::kCodePageKorean, "skin\\Red.zip",
                                           "_tmpskin_\\Red", limits);
    }

    // The files and folders below the target folder, as "a/b.bmp=content" and "dir/".
    std::vector<std::string> TargetContents() const {
        std::vector<std::string> found;
        const std::filesystem::path root = m_client.File("_tmpskin_/Red");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string relative = std::filesystem::relative(entry.path(), root).string();
            if (entry.is_directory()) {
                found.push_back(relative + "/");
            } else {
                found.push_back(relative + "=" + testkit::ReadDiskFile(entry.path().string()));
            }
        }
        // A directory iterator promises no order, so the list is sorted to make it comparable.
        std::sort(found.begin(), found.end());
        return found;
    }

    // m_files is built from the path of m_client, so m_client has to be declared first. It is then
    // also destroyed after m_files.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    platform::LibzipArchiveReader m_reader;
};

TEST_F(ZipExtractionTest, ExtractsFilesAndFoldersBelowTheTarget) {
    const std::string big(100000, 'b');
    // One file is stored and the others use the default compression. "empty/" has no files, so
    // only its own folder entry can bring it into being.
    const std::vector<uint8_t> zip = BuildZip({
        {"colorchip.bmp", "chip"},
        {"basic_interface/", ""},
        {"basic_interface/txtbox_btn_a.bmp", "button", false, true},
        {"basic_interface/big.bmp", big},
        {"empty/", ""},
    });

    const platform::ZipExtractResult result = Extract(zip);

    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(TargetContents(), (std::vector<std::string>{"basic_interface/", "basic_interface/big.bmp=" + big,
                                                          "basic_interface/txtbox_btn_a.bmp=button",
                                                          "colorchip.bmp=chip", "empty/"}));
}

TEST_F(ZipExtractionTest, NamesMarkedUtf8AndCodePageNamesGiveTheSameFileNames) {
    const std::string utf8Folder = "스킨";  // this file is compiled to UTF-8
    // The same folder name goes into the archive as UTF-8 and as code page bytes. Both must end in
    // one folder; a name left unconverted would show up as a second one.
    const std::string codePageFolder = platform::Utf8ToCodePage(platform::kCodePageKorean, utf8Folder);
    const std::vector<uint8_t> zip = BuildZip({
        {utf8Folder + "/utf8.bmp", "1", false, false, ZIP_FL_ENC_UTF_8},
        {codePageFolder + "/codepage.bmp", "2", false, false, ZIP_FL_ENC_RAW},
    });

    const platform::ZipExtractResult result = Extract(zip);

    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(TargetContents(),
              (std::vector<std::string>{utf8Folder + "/", utf8Folder + "/codepage.bmp=2", utf8Folder + "/utf8.bmp=1"}));
}

TEST_F(ZipExtractionTest, AnEntryThatWouldLeaveTheTargetRefusesTheWholeArchive) {
    for (const char* name : {"../evil.bmp", "a/../../evil.bmp", "a\\..\\..\\evil.bmp", "/tmp/evil.bmp",
                             "\\evil.bmp", "C:/evil.bmp", "c:evil.bmp", ".."}) {
        // The good entry comes first, so an empty target shows that one bad name also keeps the
        // entries before it from being left on disk.
        const std::vector<uint8_t> zip = BuildZip({{"good.bmp", "good"}, {name, "evil"}});

        const platform::ZipExtractResult result = Extract(zip);

        EXPECT_FALSE(result.ok) << name;
        EXPECT_NE(result.error.find("would leave the folder"), std::string::npos) << result.error;
        EXPECT_TRUE(TargetContents().empty()) << name;
        // "../evil.bmp" and "a/../../evil.bmp" would both land here, one level above the target.
        EXPECT_FALSE(std::filesystem::exists(m_client.File("_tmpskin_/evil.bmp"))) << name;
        EXPECT_FALSE(std::filesystem::exists(m_client.File("evil.bmp"))) << name;
    }
}

TEST_F(ZipExtractionTest, ASymbolicLinkEntryRefusesTheArchive) {
    const std::vector<uint8_t> zip = BuildZip({{"good.bmp", "good"}, {"link.bmp", "/etc/passwd", true}});

    const platform::ZipExtractResult result = Extract(zip);

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("\"link.bmp\" is a symbolic link"), std::string::npos) << result.error;
    EXPECT_TRUE(TargetContents().empty());
}

TEST_F(ZipExtractionTest, SizesAndCountsAboveTheLimitsRefuseTheArchive) {
    struct Case {
        const char* what;
        std::vector<ZipFile> files;
        platform::ZipExtractLimits limits;
        const char* error;
    };
    const std::string eighty(80, 'x');
    // Each case breaks one limit. 101 bytes are one too many for 100; two entries of 80 pass the
    // entry limit but make 160, over 150; three entries exceed 2. The headers alone take more than
    // 64 bytes, so the last archive is too large however well its content compresses.
    const std::vector<Case> cases = {
        {"an entry over the entry limit", {{"a.bmp", std::string(101, 'x')}}, {.maxEntryBytes = 100},
         "\"a.bmp\" is larger than 100 bytes"},
        {"entries over the total", {{"a.bmp", eighty}, {"b.bmp", eighty}}, {.maxEntryBytes = 100, .maxTotalBytes = 150},
         "together are larger than 150 bytes"},
        {"more entries than allowed", {{"a.bmp", "a"}, {"b.bmp", "b"}, {"c.bmp", "c"}}, {.maxEntries = 2},
         "more than 2 entries"},
        {"an archive over the archive limit", {{"a.bmp", eighty}}, {.maxArchiveBytes = 64},
         "larger than 64 bytes, the most it may hold"},
    };
    for (const Case& test : cases) {
        const platform::ZipExtractResult result = Extract(BuildZip(test.files), test.limits);

        EXPECT_FALSE(result.ok) << test.what;
        EXPECT_NE(result.error.find(test.error), std::string::npos) << test.what << ": " << result.error;
        EXPECT_TRUE(TargetContents().empty()) << test.what;
    }
}

TEST_F(ZipExtractionTest, AnEntryLargerThanItStatesStopsAtTheLimitAndLeavesTheTargetEmpty) {
    std::vector<uint8_t> zip = BuildZip({{"good.bmp", "good"}, {"bomb.bmp", std::string(5000, 'x'), false, true}});
    // The stated 10 bytes are below the limit of 1000, so a check of stated sizes lets the entry
    // pass. Only reading its 5000 bytes reveals the excess. The entry must be the last one, as
    // that is the one rewritten.
    RewriteStatedSizeOfLastEntry(zip, 10);

    const platform::ZipExtractResult result = Extract(zip, {.maxEntryBytes = 1000});

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("\"bomb.bmp\" cannot be read"), std::string::npos) << result.error;
    EXPECT_TRUE(TargetContents().empty());
    EXPECT_TRUE(std::filesystem::is_directory(m_client.File("_tmpskin_/Red")));
}

TEST_F(ZipExtractionTest, MissingAndDamagedArchivesAreReported) {
    // Called directly, because Extract would first write an archive.
    platform::ZipExtractResult result = platform::ExtractZipArchive(
        m_files, m_reader, platform::kCodePageKorean, "skin\\Missing.zip", "_tmpskin_\\Red");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "skin\\Missing.zip is missing");

    result = Extract(std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "skin\\Red.zip is not a readable zip archive");

    std::vector<uint8_t> damaged = BuildZip({{"a.bmp", "stored content", false, true}});
    // Flips the fourth content byte, the "r" of "stored". The headers stay intact and the archive
    // still opens, so the damage shows only when the checksum of the entry is compared.
    damaged[FirstEntryData(damaged) + 3] ^= 0xFF;
    result = Extract(damaged);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("\"a.bmp\" cannot be read"), std::string::npos) << result.error;
    EXPECT_TRUE(TargetContents().empty());
}

TEST(LibzipArchiveReaderTest, AnEntryIsReadWholeOrNotAtAll) {
    platform::LibzipArchiveReader reader;
    const std::string content(5000, 'x');
    std::unique_ptr<platform::ZipArchive> archive = reader.Open(BuildZip({{"a.bmp", content}, {"link", "a.bmp", true}}));
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(archive->Entries().size(), 2u);
    EXPECT_EQ(archive->Entries()[0].name, "a.bmp");
    EXPECT_EQ(archive->Entries()[0].size, 5000u);
    EXPECT_FALSE(archive->Entries()[0].isSymbolicLink);
    EXPECT_TRUE(archive->Entries()[1].isSymbolicLink);

    std::vector<uint8_t> bytes;
    EXPECT_TRUE(archive->ReadEntry(0, 5000, bytes));
    EXPECT_EQ(AsText(bytes), content);
    // The limit is one byte below the size. `bytes` still holds the content of the read before, so
    // finding it empty shows that a failed read clears it.
    EXPECT_FALSE(archive->ReadEntry(0, 4999, bytes));
    EXPECT_TRUE(bytes.empty());
    // There are two entries, so index 2 is the first one past the end.
    EXPECT_FALSE(archive->ReadEntry(2, 5000, bytes));
}

TEST(ZipEntryNameTest, OnlyNamesInsideTheFolderAreSafe) {
    struct Case {
        const char* name;
        bool safe;
    };
    // Two dots are refused only as a whole path part: "..a.bmp" and "a..b/c.bmp" pass.
    // "a/../b.bmp" is refused although it would resolve to a place inside the folder. A colon is
    // refused at any of the places tried, and both kinds of slash separate parts.
    const Case cases[] = {
        {"a.bmp", true},           {"basic_interface/a.bmp", true}, {"basic_interface\\a.bmp", true},
        {"dir/", true},            {"a/./b.bmp", true},             {"..a.bmp", true},
        {"a..b/c.bmp", true},      {"", false},                     {"/", false},
        {"/a.bmp", false},         {"\\a.bmp", false},              {"../a.bmp", false},
        {"a/../b.bmp", false},     {"a\\..\\b.bmp", false},         {"..", false},
        {"C:\\a.bmp", false},      {"c:a.bmp", false},              {"a.bmp:stream", false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(platform::IsSafeZipEntryName(platform::kCodePageKorean, test.name), test.safe) << test.name;
    }
    // The length is given because a string made from the bare literal would end at the zero byte
    // and be just "a", a good name.
    EXPECT_FALSE(platform::IsSafeZipEntryName(platform::kCodePageKorean, std::string("a\0b", 3)));
}

}  // namespace
