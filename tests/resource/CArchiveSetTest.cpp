/*
 * Checks how a name is resolved across packed archives and loose files on disk: which source wins,
 * what counts as missing, which names and file kinds are refused, and how damaged archives are
 * passed over. Most tests build their files in a temporary folder, add archives to the set, then
 * read by name and compare the content. The set reaches that folder through the installed file
 * service, so the service must be in place before an archive is added. Images that a read returns
 * belong to the caller and go back through the set's static release function.
 */
#include "resource/CArchiveSet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "resource/CKPak.h"
#include "support/ArchiveBuilder.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "support/UnmappableFileSystem.h"

namespace {

namespace fs = std::filesystem;
using testkit::ArchiveBuilder;

// An image taken from the set, given back at the end of the scope.
class Image {
public:
    // Takes ownership of the bytes, which may be null after a failed read. With copying deleted,
    // two objects can never release the same image; returning one by value still works because the
    // result is built directly in the caller.
    Image(uint8_t* bytes, uint32_t size) : m_bytes(bytes), m_size(size) {}
    ~Image() { CArchiveSet::FreeImage(m_bytes); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool Found() const { return m_bytes != nullptr; }
    // A failed read gives a marker text instead of a null access, so a comparison fails with a
    // readable message. The length comes from the reported size, not from a terminating zero, so
    // binary content compares in full.
    std::string Text() const {
        return m_bytes ? std::string(reinterpret_cast<char*>(m_bytes), m_size) : "<none>";
    }
    const uint8_t* Bytes() const { return m_bytes; }

private:
    uint8_t* m_bytes;
    uint32_t m_size;
};

// Entries with both scramblings and packing, so that every read path runs.
std::string Pattern(size_t length, char seed) {
    std::string text(length, '\0');
    // The step of 7 repeats after 50 characters, and i / 13 shifts it so that the text does not
    // simply repeat. Offsets stay in 0 to 49: with seed 'a', position 0 gives 'a' (97), position 1
    // gives 97 + 7 = 'h', and position 13 gives 97 + (91 + 1) % 50 = 139.
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(seed + (i * 7 + i / 13) % 50);
    return text;
}

// Gives each test its own folder, file service and empty archive set, so no archive or read-folder
// flag carries over from one test to the next.
class CArchiveSetTest : public ::testing::Test {
protected:
    void WriteLoose(const std::string& relative, const std::string& content) {
        const std::string path = m_folder.File(relative);
        // The output stream does not create folders, so the parents have to exist first. The
        // unnamed stream in the next statement closes at its end, so the content is on disk when
        // this returns.
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    Image Read(std::string_view name, bool diskOnly = false) {
        uint32_t size = 0;
        // The size must be filled before the image object is made, hence the separate statement.
        // No cap is passed here, so the default one applies.
        uint8_t* image = m_set.ReadWholeFile(name, size, diskOnly);
        return Image(image, size);
    }

    // Declaration order matters from here on: the file service needs the folder's path, the
    // installed services point at the file service, and the set is destroyed before all of them.
    testkit::TempFolder m_folder;
    platform::PosixFileSystem m_files{m_folder.Path()};
    testkit::ScopedServices m_services{{.files = &m_files}};
    CArchiveSet m_set;
};

// The archive added last is searched first, and a name that it lacks falls through to the ones
// added earlier.
TEST_F(CArchiveSetTest, NewerArchivesShadowOlderOnes) {
    ArchiveBuilder(0x200)
        .Add("data\\a.txt", "from data", kPakFlagCompressed)
        .Add("data\\only-in-data.txt", "old", 0)
        .WriteTo(m_folder.File("data.vrk"));
    ArchiveBuilder(0x200)
        .Add("data\\a.txt", "from rdata", kPakFlagCompressed)
        .WriteTo(m_folder.File("rdata.vrk"));
    ASSERT_TRUE(m_set.AddArchive("data.vrk"));
    ASSERT_TRUE(m_set.AddArchive("rdata.vrk"));

    EXPECT_EQ(Read("data\\a.txt").Text(), "from rdata");
    // Lookup in an archive ignores case, while a '/' in place of the '\\' makes it a different
    // name, as the next check shows.
    EXPECT_EQ(Read("DATA\\Only-In-Data.txt").Text(), "old");
    EXPECT_FALSE(Read("data/a.txt").Found());  // archive names are exact
}

TEST_F(CArchiveSetTest, TheReadFolderFlagDecidesBetweenLooseFilesAndArchives) {
    ArchiveBuilder(0x200)
        .Add("data\\a.txt", "archived", kPakFlagCompressed)
        .Add("data\\b.txt", "archived only", kPakFlagCompressed)
        .WriteTo(m_folder.File("data.vrk"));
    // Stored as "A.txt" but asked for as "data\\a.txt" below: disk lookup ignores case and accepts
    // '\\' as the separator.
    WriteLoose("data/A.txt", "loose");
    WriteLoose("data/c.txt", "loose only");
    ASSERT_TRUE(m_set.AddArchive("data.vrk"));

    EXPECT_FALSE(m_set.GetReadFolder());
    // With the flag off the archives come first and the disk is the fallback, which is why c.txt
    // is still found.
    EXPECT_EQ(Read("data\\a.txt").Text(), "archived");
    EXPECT_EQ(Read("data\\c.txt").Text(), "loose only");
    // The disk-only argument leaves the archives out altogether, so b.txt, which is only archived,
    // is not found.
    EXPECT_EQ(Read("data\\a.txt", true).Text(), "loose");
    EXPECT_FALSE(Read("data\\b.txt", true).Found());

    // The flag reverses the order but drops neither source: a.txt now comes from disk, and b.txt
    // still comes from the archive.
    m_set.SetReadFolder(true);
    EXPECT_EQ(Read("data\\a.txt").Text(), "loose");
    EXPECT_EQ(Read("data\\b.txt").Text(), "archived only");
    EXPECT_EQ(Read("data\\c.txt").Text(), "loose only");
}

TEST_F(CArchiveSetTest, AnEmptyLooseFileLeavesTheNameToTheArchives) {
    ArchiveBuilder(0x200).Add("data\\a.txt", "archived", 0).WriteTo(m_folder.File("data.vrk"));
    WriteLoose("data/a.txt", "");
    WriteLoose("data/empty.txt", "");
    ASSERT_TRUE(m_set.AddArchive("data.vrk"));
    // With the disk asked first, the empty a.txt is what the lookup meets before the archive. A
    // loose file of length zero counts as not found, so the search goes on, and empty.txt ends
    // with no image at all.
    m_set.SetReadFolder(true);

    EXPECT_EQ(Read("data\\a.txt").Text(), "archived");
    EXPECT_FALSE(Read("data\\empty.txt").Found());
}

TEST_F(CArchiveSetTest, MissingOrDamagedArchivesStayAsEmptyArchives) {
    ArchiveBuilder(0x200).Add("data\\a.txt", "good", kPakFlagCompressed).WriteTo(m_folder.File("data.vrk"));
    WriteLoose("garbage.vrk", std::string(200, 'x'));
    std::vector<uint8_t> cut = ArchiveBuilder(0x200).Add("data\\a.txt", "cut", 0).Bytes();
    // Keeps the first 40 bytes of a valid archive, so the start is genuine and the rest is gone.
    cut.resize(40);
    std::ofstream(m_folder.File("cut.vrk"), std::ios::binary)
        .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
    WriteLoose("empty.vrk", "");

    // The good archive goes in first, so the four failed ones are newer and would be searched
    // before it. A failed add must therefore neither hide older entries nor end the search.
    ASSERT_TRUE(m_set.AddArchive("data.vrk"));
    EXPECT_FALSE(m_set.AddArchive("missing.vrk"));
    EXPECT_FALSE(m_set.AddArchive("garbage.vrk"));
    EXPECT_FALSE(m_set.AddArchive("cut.vrk"));
    EXPECT_FALSE(m_set.AddArchive("empty.vrk"));

    EXPECT_EQ(Read("data\\a.txt").Text(), "good");
    EXPECT_TRUE(m_set.Exists("data\\a.txt", false));
    EXPECT_FALSE(m_set.Exists("data\\b.txt", false));
}

// A FIFO, a link to a device and a folder where an archive or a loose file
// should be: refused at once with a box that says why, never read or waited on.
TEST_F(CArchiveSetTest, SpecialFilesAreRefusedWithoutBlocking) {
    // Declared before the services that point at it, so the pointer is withdrawn before the
    // recorder is destroyed.
    testkit::RecordingMessageBoxes boxes;
    testkit::ScopedServices withBoxes{{.messageBoxes = &boxes}};
    // Opening a FIFO for reading normally waits until a writer appears, and /dev/zero never
    // reaches an end. A plain open-and-read would hang the test, so the kind of file has to be
    // checked first.
    ASSERT_EQ(mkfifo(m_folder.File("data.vrk").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", m_folder.File("zero.vrk"));
    // A folder that bears the name of the file that is asked for.
    fs::create_directories(m_folder.File("data/vclientinfo.xml"));
    ASSERT_EQ(mkfifo(m_folder.File("data/fifo.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", m_folder.File("data/zero.txt"));

    EXPECT_FALSE(m_set.AddArchive("data.vrk"));
    EXPECT_FALSE(m_set.AddArchive("zero.vrk"));
    EXPECT_FALSE(Read("data\\vclientinfo.xml").Found());
    EXPECT_FALSE(Read("data\\fifo.txt").Found());
    EXPECT_FALSE(Read("data\\zero.txt", true).Found());
    // A file that simply is not there fails without a box; the list compared below has no entry
    // for it.
    EXPECT_FALSE(Read("data\\missing.txt").Found());

    std::vector<std::string> texts;
    for (const auto& box : boxes.ShownBoxes()) texts.push_back(box.text);
    // Comparing the whole list checks the order and the number of boxes as well as the texts. Each
    // text repeats the name as the caller wrote it, with '\\', not the path on disk.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"data.vrk cannot be read: it is not a regular file.",
                                        "zero.vrk cannot be read: it is not a regular file.",
                                        "data\\vclientinfo.xml cannot be read: it is not a regular file.",
                                        "data\\fifo.txt cannot be read: it is not a regular file.",
                                        "data\\zero.txt cannot be read: it is not a regular file."}));
}

TEST_F(CArchiveSetTest, AFileLargerThanTheCapIsRefusedWithABox) {
    testkit::RecordingMessageBoxes boxes;
    testkit::ScopedServices withBoxes{{.messageBoxes = &boxes}};
    WriteLoose("data/loose.txt", std::string(101, 'x'));
    // The entry is stored packed, but the cap is held against its unpacked length: 101 bytes are
    // refused at a cap of 100, just as for the loose file.
    ArchiveBuilder(0x200)
        .Add("data\\packed.txt", std::string(101, 'y'), kPakFlagCompressed)
        .WriteTo(m_folder.File("data.vrk"));
    ASSERT_TRUE(m_set.AddArchive("data.vrk"));

    uint32_t size = 0;
    EXPECT_EQ(m_set.ReadWholeFile("data\\loose.txt", size, false, 100), nullptr);
    EXPECT_EQ(m_set.ReadWholeFile("data\\packed.txt", size, false, 100), nullptr);
    ASSERT_EQ(boxes.ShownBoxes().size(), 2u);
    EXPECT_EQ(boxes.ShownBoxes()[0].text,
              "data\\loose.txt is not read: it is larger than 100 bytes, the most it may hold.");
    EXPECT_EQ(boxes.ShownBoxes()[1].text,
              "data\\packed.txt is not read: it is larger than 100 bytes, the most it may hold.");
    // At the cap, both are read.
    uint8_t* const looseBytes = m_set.ReadWholeFile("data\\loose.txt", size, false, 101);
    // The read stands in its own statement because the order in which arguments are evaluated is
    // unspecified; in a single call, the size could be taken before the read had set it.
    const Image loose(looseBytes, size);
    EXPECT_EQ(loose.Text(), std::string(101, 'x'));
    uint8_t* const packedBytes = m_set.ReadWholeFile("data\\packed.txt", size, false, 101);
    const Image packed(packedBytes, size);
    EXPECT_EQ(packed.Text(), std::string(101, 'y'));
}

TEST_F(CArchiveSetTest, AnEntryThatCannotBeReadIsTakenFromTheNextArchive) {
    ArchiveBuilder(0x200).Add("data\\a.txt", "older but sound", 0).WriteTo(m_folder.File("data.vrk"));
    std::vector<uint8_t> broken = ArchiveBuilder(0x200).Add("data\\a.txt", "newer", 0).Bytes();
    // Edits the archive's record table in place, so everything apart from the one changed field
    // stays as the builder wrote it.
    ArchiveBuilder::EditLayoutTwoRecords(broken, [](std::vector<uint8_t>& records) {
        const size_t fields = ArchiveBuilder::RecordFieldsPosition(records, "data\\a.txt");
        ArchiveBuilder::StoreUint32(records, fields + 13, 0x7FFFFFF0);  // offset far past the end
    });
    std::ofstream(m_folder.File("rdata.vrk"), std::ios::binary)
        .write(reinterpret_cast<const char*>(broken.data()), static_cast<std::streamsize>(broken.size()));
    // Both adds succeed: a bad entry does not make the archive itself unusable. The fault shows
    // when the entry is read, and the search then continues in the older archive.
    ASSERT_TRUE(m_set.AddArchive("data.vrk"));
    ASSERT_TRUE(m_set.AddArchive("rdata.vrk"));

    EXPECT_EQ(Read("data\\a.txt").Text(), "older but sound");
}

TEST_F(CArchiveSetTest, AnEntryWithAnImpossibleRealSizeIsTakenFromTheNextArchive) {
    ArchiveBuilder(0x200).Add("data\\a.txt", "older but sound", 0).WriteTo(m_folder.File("data.vrk"));
    std::vector<uint8_t> broken = ArchiveBuilder(0x200).Add("data\\a.txt", "newer", 0).Bytes();
    ArchiveBuilder::EditLayoutTwoRecords(broken, [](std::vector<uint8_t>& records) {
        const size_t fields = ArchiveBuilder::RecordFieldsPosition(records, "data\\a.txt");
        // 0xFFFFFFF0 is 4,294,967,280, just 16 short of 4 GiB, for an entry that stores five
        // bytes. The size has to be rejected as a failed entry, so that the older archive still
        // gets its turn.
        ArchiveBuilder::StoreUint32(records, fields + 8, 0xFFFFFFF0);  // a real size of 4 GiB
    });
    std::ofstream(m_folder.File("rdata.vrk"), std::ios::binary)
        .write(reinterpret_cast<const char*>(broken.data()), static_cast<std::streamsize>(broken.size()));
    ASSERT_TRUE(m_set.AddArchive("data.vrk"));
    ASSERT_TRUE(m_set.AddArchive("rdata.vrk"));

    EXPECT_EQ(Read("data\\a.txt").Text(), "older but sound");
}

TEST_F(CArchiveSetTest, EntryImagesHaveEightSpareZeroBytes) {
    ArchiveBuilder(0x200).Add("data\\a.txt", "abc", kPakFlagCompressed).WriteTo(m_folder.File("data.vrk"));
    ASSERT_TRUE(m_set.AddArchive("data.vrk"));
    const Image image = Read("data\\a.txt");
    ASSERT_TRUE(image.Found());
    EXPECT_EQ(image.Text(), "abc");
    // The reported size is 3, and bytes 3 to 10 must be zero although they are not counted in it.
    // Code that treats an image as zero-terminated text relies on them.
    for (int i = 3; i < 11; ++i) EXPECT_EQ(image.Bytes()[i], 0) << i;
    // Releasing null must do nothing, since the image wrapper in these tests also releases the
    // result of a failed read.
    CArchiveSet::FreeImage(nullptr);
}

TEST_F(CArchiveSetTest, ArchiveLookupsTakeAnyNameButTheDiskRefusesEscapes) {
    // Inside an archive a name is only a key: ".." or ':' cannot lead anywhere.
    ArchiveBuilder(0x200)
        .Add("data\\..\\..\\odd.txt", "odd but archived", 0)
        .Add("c:\\x.txt", "drive-like", 0)
        .WriteTo(m_folder.File("data.vrk"));
    WriteLoose("odd.txt", "loose outside data");
    ASSERT_TRUE(m_set.AddArchive("data.vrk"));

    EXPECT_EQ(Read("data\\..\\..\\odd.txt").Text(), "odd but archived");
    EXPECT_EQ(Read("C:\\X.TXT").Text(), "drive-like");
    EXPECT_TRUE(m_set.Exists("data\\..\\..\\odd.txt", false));
    // On disk the same name is followed folder by folder: "data" is one level down, the first ".."
    // returns to the client folder, and the second would leave it.
    EXPECT_FALSE(Read("data\\..\\..\\odd.txt", true).Found());
    EXPECT_FALSE(m_set.Exists("data\\..\\..\\odd.txt", true));
    // One climb out of the data folder stays in the client folder.
    EXPECT_EQ(Read("data\\..\\odd.txt", true).Text(), "loose outside data");
    EXPECT_TRUE(m_set.Exists("odd.txt", true));
}

TEST_F(CArchiveSetTest, EmblemCacheBesideTheDataFolderIsReadFromDisk) {
    // The cache lies next to the data folder, not in it, so the name goes down into "data", back
    // up once and down again without ever rising above the client folder.
    WriteLoose("_tmpEmblem/guild.ebm", "emblem");
    EXPECT_EQ(Read("data\\..\\_tmpEmblem\\guild.ebm", true).Text(), "emblem");
    EXPECT_TRUE(m_set.Exists("data\\..\\_tmpEmblem\\guild.ebm", true));
}

// A disk name and whether it may be used.
struct SafeNameCase {
    const char* name;
    bool safe;
};

class IsSafeDiskNameTest : public ::testing::TestWithParam<SafeNameCase> {};

// The rule is a running depth: a folder adds one, ".." takes one away, "." changes nothing, and
// the depth may never drop below zero. A ':' or a leading separator refuses the name outright.
TEST_P(IsSafeDiskNameTest, RefusesNamesThatCouldLeaveTheClientFolder) {
    EXPECT_EQ(CArchiveSet::IsSafeDiskName(GetParam().name), GetParam().safe) << GetParam().name;
}

// For "data\\texture\\..\\..\\skin\\Dark\\a.bmp" the depth runs 1, 2, 1, 0, 1, 2, 3, so it passes.
// The two names with 0xC0 before a '\\' hinge on that pair being one character: the first runs 1,
// 0, 1 and passes, the second 1, 0, -1 and fails. Were that '\\' a separator, both answers would
// be reversed.
const SafeNameCase kSafeNameCases[] = {
    {"data\\sprite\\a.spr", true},
    {"data/a..b/c.txt", true},
    {"...\\x", true},
    {"data\\.\\x", true},
    {"\xC0\xAF\\x", true},
    {"", true},
    // The folders beside the data folder that the game reaches with "..":
    // the skins, the music, the emblems, the emblem cache, the dictionary.
    {"data\\texture\\..\\..\\skin\\Dark\\a.bmp", true},
    {"data\\wav\\..\\..\\BGM\\Msg_NewMsg.wav", true},
    {"data\\texture\\..\\..\\emblem\\e.bmp", true},
    {"data\\..\\emblem\\e.bmp", true},
    {"DATA/../_TMPEMBLEM/guild.ebm", true},
    {"data\\..\\ftwrk.lex", true},
    {"data/../x", true},
    {"data\\..", true},
    {"data\\..\\_tmpEmblem\\..\\x", true},
    // A '\' that is the second byte of a character separates nothing.
    {"\xC0\\..\\..\\x", true},
    {"\xC0\\abc\\..\\..\\x", false},
    // Climbing above the client folder, even to come back into it.
    {"..", false},
    {"..\\x", false},
    {".\\..\\x", false},
    {"data\\..\\..\\x", false},
    {"data/../..", false},
    {"data\\texture\\..\\..\\..\\x", false},
    {"data\\..\\..\\client\\x", false},
    // Drive letters and absolute names.
    {"C:\\x", false},
    {"c:x", false},
    {"data\\a:b", false},
    {"data\\..\\_tmpEmblem\\c:x", false},
    {"\\x", false},
    {"/etc/passwd", false},
    {"\\\\server\\share\\x", false},
};

// Cases are numbered by their position in the table, so a row inserted in the middle renumbers
// those after it; the name printed on failure identifies the case.
INSTANTIATE_TEST_SUITE_P(Names, IsSafeDiskNameTest, ::testing::ValuesIn(kSafeNameCases));

TEST_F(CArchiveSetTest, ExistsTakesDiskNamesLiterallyAndSkipsArchivesWhenAsked) {
    ArchiveBuilder(0x200).Add("data\\in-archive.txt", "x", 0).WriteTo(m_folder.File("data.vrk"));
    WriteLoose("data/one.txt", "1");
    ASSERT_TRUE(m_set.AddArchive("data.vrk"));

    EXPECT_TRUE(m_set.Exists("DATA\\ONE.TXT", false));
    EXPECT_TRUE(m_set.Exists("data\\in-archive.txt", false));
    EXPECT_FALSE(m_set.Exists("data\\in-archive.txt", true));
    // The loose file one.txt would match both patterns, so these checks fail if '*' or '?' is ever
    // expanded.
    EXPECT_FALSE(m_set.Exists("data\\*.txt", false));
    EXPECT_FALSE(m_set.Exists("data\\o?e.txt", false));
}

TEST_F(CArchiveSetTest, ReadsEveryKindOfEntryWithAndWithoutMapping) {
    const std::string big = Pattern(70000, 'a');
    const std::string small = Pattern(90, 'k');
    ArchiveBuilder(0x200)
        .Add("data\\packed-mixed.bin", big, kPakFlagCompressed | kPakFlagMixed)
        .Add("data\\packed-header.bin", big, kPakFlagCompressed | kPakFlagHeader)
        .Add("data\\stored-mixed.bin", small, kPakFlagMixed)
        .Add("data\\stored.bin", small, 0)
        .WriteTo(m_folder.File("data.vrk"));
    // A second archive with another layout version, so that both layouts are read in each pass.
    ArchiveBuilder(0x101).Add("data\\old.gnd", small, kPakFlagCompressed).WriteTo(m_folder.File("old.vrk"));

    testkit::UnmappableFileSystem unmappable(m_folder.Path());
    // The casts give the two pointers one common type, which a braced list needs in order to be
    // looped over.
    for (platform::FileSystem* files :
         {static_cast<platform::FileSystem*>(&m_files), static_cast<platform::FileSystem*>(&unmappable)}) {
        testkit::ScopedServices services({.files = files});
        // A new set for each pass, so its archives are opened through the file system just
        // installed. It is declared after the services and is therefore destroyed before they are
        // restored.
        CArchiveSet set;
        ASSERT_TRUE(set.AddArchive("data.vrk"));
        ASSERT_TRUE(set.AddArchive("old.vrk"));
        for (const auto& [name, content] :
             std::vector<std::pair<std::string, std::string>>{{"data\\packed-mixed.bin", big},
                                                              {"data\\packed-header.bin", big},
                                                              {"data\\stored-mixed.bin", small},
                                                              {"data\\stored.bin", small},
                                                              {"data\\old.gnd", small}}) {
            uint32_t size = 0;
            // Asks the archives directly, so a loose file could not stand in for a failed entry.
            uint8_t* bytes = set.ReadFromArchives(name, size);
            const Image image(bytes, size);
            EXPECT_EQ(image.Text(), content) << name;
        }
    }
}

TEST_F(CArchiveSetTest, TwoThreadsReadTheSameArchiveAtOnce) {
    testkit::UnmappableFileSystem unmappable(m_folder.Path());
    testkit::ScopedServices services({.files = &unmappable});
    ArchiveBuilder builder(0x200);
    for (int i = 0; i < 8; ++i) {
        // The eight entries differ in length (1000, 1300, up to 3100 bytes) and in seed, so bytes
        // or a size taken from another entry show up as a mismatch.
        builder.Add("data\\" + std::to_string(i) + ".bin",
                    Pattern(1000 + i * 300, static_cast<char>('a' + i)), kPakFlagCompressed | kPakFlagMixed);
    }
    builder.WriteTo(m_folder.File("data.vrk"));
    m_set.AddArchive("data.vrk");

    // The fallback buffer and the scratch buffer move with every read, so
    // unserialised reads would hand one thread the other's bytes.
    auto readAll = [this](int rounds, int* mismatches) {
        for (int round = 0; round < rounds; ++round) {
            for (int i = 0; i < 8; ++i) {
                const Image image = Read("data\\" + std::to_string(i) + ".bin");
                if (image.Text() != Pattern(1000 + i * 300, static_cast<char>('a' + i))) ++*mismatches;
            }
        }
    };
    int first = 0;
    int second = 0;
    // Each thread makes 200 rounds of 8 reads and counts into its own variable, so the counters
    // need no lock.
    std::thread other(readAll, 200, &second);
    readAll(200, &first);
    // The second counter may be read only after the join; before it, the other thread could still
    // be writing.
    other.join();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

TEST(ScopedArchiveSetTest, InstallsAFreshSetAndPutsThePreviousOneBack) {
    // Taken before any scope begins, to compare with what is in place after both have ended.
    CArchiveSet& builtIn = GetArchiveSet();
    {
        ScopedArchiveSet outer;
        EXPECT_EQ(&GetArchiveSet(), &outer.Get());
        // Set on the outer set so that the inner one can be seen to start with the flag off
        // instead of inheriting it.
        outer.Get().SetReadFolder(true);
        {
            ScopedArchiveSet inner;
            EXPECT_EQ(&GetArchiveSet(), &inner.Get());
            EXPECT_FALSE(GetArchiveSet().GetReadFolder());
        }
        EXPECT_EQ(&GetArchiveSet(), &outer.Get());
    }
    EXPECT_EQ(&GetArchiveSet(), &builtIn);
    // The flag was changed on the outer set only, so the built-in one must be untouched.
    EXPECT_FALSE(builtIn.GetReadFolder());
}

}  // namespace
