/*
 * Runs the POSIX file system against real temporary folders, checking that game paths with
 * backslashes, code page bytes and any letter case reach the right files on disk. Most tests put
 * files in place with direct disk helpers, act through the file system object, then look at the
 * disk again by the direct route, so a fault cannot hide behind itself. Later tests use a client
 * folder with a neighbour beside it to show that relative paths cannot climb out. The last ones
 * cover open file handles and read-only mappings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "support/DiskFiles.h"
#include "support/TempFolder.h"

namespace {

using testkit::ReadDiskFile;
using testkit::WriteDiskFile;

namespace fs = std::filesystem;
using platform::DirectoryEntry;
using platform::FileMode;
using platform::HostFile;
using platform::PosixFileSystem;

// Game paths hold code page 949 bytes, written as escapes (this file is UTF-8):
//   "\xC0\xAF\xC0\xFA" = "유저", "\xC0\xCE\xC5\xCD" = "인터",
//   "\x81\x41" = "갂" and "\x81\x61" = "갵" (second bytes 'A' and 'a').

std::string ReadAll(HostFile& file) {
    // Reading starts at the current position, so a caller that has moved it must seek back to 0
    // first. The buffer is sized for the whole file and then cut to the count really read, so a
    // short read leaves no trailing zero bytes.
    std::string content(static_cast<size_t>(file.Size()), '\0');
    content.resize(file.Read(content.data(), content.size()));
    return content;
}

// Keeps the order of the listing, so comparing the result also checks the sorting.
std::vector<std::string> Names(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
    return names;
}

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

// GoogleTest finds this operator when it prints a parameter, so a failing case shows its pattern
// and name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const WildcardCase& c) {
    return out << '"' << c.pattern << "\" against \"" << c.name << '"';
}

class MatchesWildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(MatchesWildcardTest, MatchesStarsQuestionMarksAndFoldedLetters) {
    const WildcardCase& c = GetParam();
    EXPECT_EQ(platform::MatchesWildcard(c.pattern, c.name), c.matches);
}

// In "a*b*c" against "aXXbYYbZc" the first star takes "XX" and the second "YYbZ", running past a
// later b to reach the final c. "aXXcYYb" fails because no c follows a b. Brackets are plain
// characters here, not a set, so "[a].txt" does not match "a.txt".
INSTANTIATE_TEST_SUITE_P(
    Patterns, MatchesWildcardTest,
    ::testing::Values(WildcardCase{"*.mvup", "patch01.MVUP", true},
                      WildcardCase{"*.mvup", "patch01.mvu", false}, WildcardCase{"*.mvup", ".mvup", true},
                      WildcardCase{"*", "", true}, WildcardCase{"", "", true}, WildcardCase{"", "a", false},
                      WildcardCase{"?", "", false}, WildcardCase{"a?c", "ABC", true},
                      WildcardCase{"a?c", "ac", false}, WildcardCase{"a*b*c", "aXXbYYbZc", true},
                      WildcardCase{"a*b*c", "aXXcYYb", false}, WildcardCase{"**x", "abx", true},
                      WildcardCase{"Save*.dat", "SAVE_1.DAT", true},
                      WildcardCase{"[a].txt", "a.txt", false}));

TEST(MatchesWildcardTest, FailsQuicklyOnPatternsWithManyStars) {
    // Backtracking over every star would take ages here.
    const std::string name(5000, 'a');
    // The name holds no b, so the match can only fail at the very last letter. Going back to the
    // latest star alone keeps the work near pattern length times name length; retrying every
    // earlier star would multiply it.
    EXPECT_FALSE(platform::MatchesWildcard("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", name));
    EXPECT_TRUE(platform::MatchesWildcard("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a", name));
}

class PosixFileSystemTest : public ::testing::Test {
protected:
    // Must stay declared before m_files: members are initialised in declaration order, and m_files
    // takes its root from this folder's path.
    testkit::TempFolder m_folder;
    PosixFileSystem m_files{m_folder.Path()};
};

// TEST_P needs a fixture with a parameter; the second base adds one to the ordinary fixture
// without repeating its members.
class CaseInsensitiveLookupTest : public PosixFileSystemTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(CaseInsensitiveLookupTest, FindsTheFileAsSpelledOnDisk) {
    WriteDiskFile(m_folder.File("Data/Sprite/Monster.SPR"), "sprite");
    const std::string gamePath = GetParam();

    // The result carries the spelling on disk, not the one asked for, since a case-sensitive disk
    // would not open the latter.
    EXPECT_EQ(m_files.HostPath(gamePath), m_folder.File("Data/Sprite/Monster.SPR"));
    EXPECT_TRUE(m_files.Exists(gamePath));
    EXPECT_FALSE(m_files.IsDirectory(gamePath));
    EXPECT_EQ(m_files.FileSize(gamePath), 6u);
    const std::unique_ptr<HostFile> file = m_files.Open(gamePath, FileMode::Read);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(*file), "sprite");
}

// Mixes letter case, both separators, doubled separators and "." parts. The last spelling passes
// through a "texture" folder that does not exist, so ".." has to cancel the part before it in the
// path text instead of asking the disk.
INSTANTIATE_TEST_SUITE_P(Spellings, CaseInsensitiveLookupTest,
                         ::testing::Values("Data\\Sprite\\Monster.SPR", "data\\sprite\\monster.spr",
                                           "DATA/SPRITE/MONSTER.SPR", "data/Sprite\\monster.Spr",
                                           ".\\data\\.\\sprite\\\\monster.spr",
                                           "data\\texture\\..\\SPRITE\\monster.spr"));

TEST_F(PosixFileSystemTest, AppendsMissingPartsAsGivenAfterTheExistingOnes) {
    WriteDiskFile(m_folder.File("Data/readme.txt"), "x");
    // "DATA" matches the existing "Data"; from "NewFolder" on nothing matches, so the rest keeps
    // the caller's spelling. This is what lets a new file be created inside an existing folder.
    EXPECT_EQ(m_files.HostPath("DATA\\NewFolder\\New.txt"), m_folder.File("Data/NewFolder/New.txt"));
    EXPECT_FALSE(m_files.Exists("DATA\\NewFolder\\New.txt"));
    // A missing file has no size at all, which keeps it apart from an empty file of size 0.
    EXPECT_EQ(m_files.FileSize("DATA\\NewFolder\\New.txt"), std::nullopt);
    EXPECT_EQ(m_files.HostPath(""), m_folder.Path());
}

// Needs a disk that tells letter case apart, since both files must exist side by side. In byte
// order "README.TXT" comes first, as 'R' is 0x52 and 'r' is 0x72.
TEST_F(PosixFileSystemTest, ExactSpellingWinsOverAFoldedMatch) {
    WriteDiskFile(m_folder.File("readme.txt"), "lower");
    WriteDiskFile(m_folder.File("README.TXT"), "upper");

    EXPECT_EQ(m_files.HostPath("readme.txt"), m_folder.File("readme.txt"));
    EXPECT_EQ(m_files.HostPath("README.TXT"), m_folder.File("README.TXT"));
    // Neither is exact: the first in byte order is taken, the same every time.
    EXPECT_EQ(m_files.HostPath("Readme.txt"), m_folder.File("README.TXT"));
}

TEST_F(PosixFileSystemTest, StoresCodePageNamesOnDiskAsUtf8) {
    ASSERT_TRUE(m_files.CreateDirectories("\xC0\xAF\xC0\xFA\\\xC0\xCE\xC5\xCD"));
    std::unique_ptr<HostFile> file =
        m_files.Open("\xC0\xAF\xC0\xFA\\\xC0\xCE\xC5\xCD\\UI.txt", FileMode::Create);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Write("ui", 2), 2u);
    // Closes the file before its content is read back by another route.
    file.reset();

    EXPECT_EQ(ReadDiskFile(m_folder.File("유저/인터/UI.txt")), "ui");
    // Lookup has to compare the UTF-8 names on disk with the code page name given, and still fold
    // the ASCII letters in "ui.TXT".
    EXPECT_EQ(m_files.HostPath("\xC0\xAF\xC0\xFA\\\xC0\xCE\xC5\xCD\\ui.TXT"),
              m_folder.File("유저/인터/UI.txt"));
}

TEST_F(PosixFileSystemTest, FoldsOnlySingleByteLettersOfCodePageNames) {
    WriteDiskFile(m_folder.File("Save갂/Slot.dat"), "slot");

    // The byte 0x41 after 0x81 is half of a character, not the letter 'A'. Folding byte by byte
    // would turn it into 0x61 and so into a different character.
    EXPECT_EQ(m_files.HostPath("SAVE\x81\x41\\slot.DAT"), m_folder.File("Save갂/Slot.dat"));
    // "갵" differs from "갂" only in the case of its second byte: another name.
    EXPECT_FALSE(m_files.Exists("save\x81\x61\\slot.dat"));
    // With no match on disk the whole path is kept as given, so "save" stays in lower case
    // although "Save갂" exists.
    EXPECT_EQ(m_files.HostPath("save\x81\x61\\slot.dat"), m_folder.File("save갵/slot.dat"));
}

TEST_F(PosixFileSystemTest, SplitsPathsOnlyBetweenCharacters) {
    // In code page 932 "表" and "ソ" end in the byte of '\'.
    PosixFileSystem japanese(m_folder.Path(), 932);
    WriteDiskFile(m_folder.File("表/ソ.txt"), "jp");

    // The path starts with the bytes 95 5C 5C 83 5C, and only the middle 5C is a separator.
    // Splitting at each 5C would cut both characters in half.
    EXPECT_EQ(japanese.HostPath("\x95\x5C\\\x83\x5C.TXT"), m_folder.File("表/ソ.txt"));
    // Names come back in the code page of the file system object, here 932, so they can be used in
    // further game paths.
    EXPECT_EQ(Names(japanese.List("\x95\x5C\\*")), std::vector<std::string>{"\x83\x5C.txt"});
}

TEST_F(PosixFileSystemTest, ListsMatchingEntriesWithCodePageNamesSorted) {
    WriteDiskFile(m_folder.File("PatchClient/a.mvup"), "aaa");
    WriteDiskFile(m_folder.File("PatchClient/B.MVUP"), "bb");
    WriteDiskFile(m_folder.File("PatchClient/c.txt"), "c");
    WriteDiskFile(m_folder.File("PatchClient/유저.mvup"), "korean");
    fs::create_directories(m_folder.File("PatchClient/sub.mvup"));

    const std::vector<DirectoryEntry> entries = m_files.List("patchclient\\*.MVUP");
    // The order is by byte and not by folded letter: 'B' (0x42), 'a' (0x61), 's' (0x73), then
    // 0xC0. "c.txt" is left out by the pattern, while a folder whose name matches is listed like a
    // file.
    ASSERT_EQ(Names(entries),
              (std::vector<std::string>{"B.MVUP", "a.mvup", "sub.mvup", "\xC0\xAF\xC0\xFA.mvup"}));
    EXPECT_EQ(entries[0].size, 2u);
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_TRUE(entries[2].isDirectory);
    EXPECT_EQ(entries[3].size, 6u);

    EXPECT_EQ(Names(m_files.List("PatchClient/?.txt")), std::vector<std::string>{"c.txt"});
    // Only the real entry appears: "." and ".." are not part of a listing.
    EXPECT_EQ(Names(m_files.List("*")), std::vector<std::string>{"PatchClient"});
    // A missing folder and a pattern without matches both give an empty list, so the caller cannot
    // tell them apart from the result.
    EXPECT_TRUE(m_files.List("Missing\\*").empty());
    EXPECT_TRUE(m_files.List("PatchClient\\*.none").empty());
}

TEST_F(PosixFileSystemTest, CreatesNestedFoldersReusingExistingSpellings) {
    fs::create_directories(m_folder.File("Save"));

    // "SAVE" resolves to the existing "Save"; only the two missing levels are created, spelled as
    // given.
    EXPECT_TRUE(m_files.CreateDirectories("SAVE\\Slot1\\Screens"));
    EXPECT_TRUE(fs::is_directory(m_folder.File("Save/Slot1/Screens")));
    EXPECT_FALSE(fs::exists(m_folder.File("SAVE")));
    EXPECT_TRUE(m_files.IsDirectory("save/slot1/screens"));
    // Already there: still true.
    EXPECT_TRUE(m_files.CreateDirectories("save\\slot1"));

    WriteDiskFile(m_folder.File("file.txt"), "x");
    // A file in the way makes the call fail, whether it is the last part or a parent of it.
    EXPECT_FALSE(m_files.CreateDirectories("file.txt"));
    EXPECT_FALSE(m_files.CreateDirectories("file.txt\\below"));
}

TEST_F(PosixFileSystemTest, RenameReplacesAnExistingFile) {
    WriteDiskFile(m_folder.File("new.txt"), "new");
    WriteDiskFile(m_folder.File("target.txt"), "old");

    // Both names are resolved without regard to case: "NEW.TXT" finds the source and "Target.txt"
    // finds the file to replace.
    EXPECT_TRUE(m_files.Rename("NEW.TXT", "Target.txt"));
    EXPECT_EQ(ReadDiskFile(m_folder.File("target.txt")), "new");
    // The existing spelling was reused: no second file differing only in case.
    EXPECT_EQ(Names(m_files.List("*")), std::vector<std::string>{"target.txt"});
}

TEST_F(PosixFileSystemTest, RenameCanChangeOnlyTheCase) {
    WriteDiskFile(m_folder.File("Data/file.txt"), "x");

    // Here the target name resolves to the source itself. Reusing the existing spelling, as for
    // other targets, would leave the name unchanged, so this case has to take the new spelling.
    EXPECT_TRUE(m_files.Rename("data\\file.txt", "data\\FILE.TXT"));
    EXPECT_EQ(Names(m_files.List("Data\\*")), std::vector<std::string>{"FILE.TXT"});
}

TEST_F(PosixFileSystemTest, RenameMovesFoldersAndFailsForMissingSources) {
    WriteDiskFile(m_folder.File("Old/inside.txt"), "in");

    EXPECT_TRUE(m_files.Rename("old", "New"));
    EXPECT_EQ(ReadDiskFile(m_folder.File("New/inside.txt")), "in");
    // The first rename moved "Old" away, so the source is now missing. The failed call must not
    // leave an "Other" folder behind.
    EXPECT_FALSE(m_files.Rename("old", "Other"));
    EXPECT_FALSE(fs::exists(m_folder.File("Other")));
}

TEST_F(PosixFileSystemTest, RemovesFiles) {
    WriteDiskFile(m_folder.File("Data/old.txt"), "x");

    EXPECT_TRUE(m_files.RemoveFile("data\\OLD.txt"));
    EXPECT_FALSE(fs::exists(m_folder.File("Data/old.txt")));
    // The file is already gone, and removing it again reports failure instead of success.
    EXPECT_FALSE(m_files.RemoveFile("data\\old.txt"));
    // Folders are refused here; they go through RemoveDirectoryTree.
    EXPECT_FALSE(m_files.RemoveFile("data"));
    EXPECT_TRUE(fs::is_directory(m_folder.File("Data")));
}

// The client folder sits beside a folder it must never reach.
class ClientFolderTest : public ::testing::Test {
protected:
    // Runs after the members are initialised, so m_folder is ready for use, but m_files has been
    // built before this body creates "client/data".
    ClientFolderTest() {
        WriteDiskFile(m_folder.File("outside/keep.txt"), "keep");
        fs::create_directories(m_folder.File("client/data"));
    }

    testkit::TempFolder m_folder;
    PosixFileSystem m_files{m_folder.File("client")};
};

TEST_F(ClientFolderTest, RemovesATreeWithoutFollowingLinksOutOfIt) {
    WriteDiskFile(m_folder.File("client/Tree/sub/deeper/x.txt"), "x");
    WriteDiskFile(m_folder.File("client/Tree/y.txt"), "y");
    // One link leads to a folder and one to a file, both outside the client folder. Removal has to
    // delete the links themselves; descending through the first would delete "keep.txt".
    fs::create_directory_symlink(m_folder.File("outside"), m_folder.File("client/Tree/sub/link"));
    fs::create_symlink(m_folder.File("outside/keep.txt"), m_folder.File("client/Tree/filelink"));

    EXPECT_TRUE(m_files.RemoveDirectoryTree("tree"));
    // Uses symlink_status because it looks at the entry itself and does not follow a link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_folder.File("client/Tree"))));
    EXPECT_EQ(ReadDiskFile(m_folder.File("outside/keep.txt")), "keep");
    EXPECT_TRUE(fs::is_directory(m_folder.File("client/data")));
}

TEST_F(ClientFolderTest, RemoveDirectoryTreeRefusesFilesMissingFoldersAndTheClientFolder) {
    WriteDiskFile(m_folder.File("client/file.txt"), "x");

    EXPECT_FALSE(m_files.RemoveDirectoryTree("file.txt"));
    EXPECT_FALSE(m_files.RemoveDirectoryTree("missing"));
    // An empty path, "." and "data\\.." all resolve to the client folder itself, which must not be
    // deleted through its own file system.
    EXPECT_FALSE(m_files.RemoveDirectoryTree(""));
    EXPECT_FALSE(m_files.RemoveDirectoryTree("."));
    EXPECT_FALSE(m_files.RemoveDirectoryTree("data\\.."));
    EXPECT_TRUE(fs::exists(m_folder.File("client/file.txt")));
    EXPECT_TRUE(fs::is_directory(m_folder.File("client/data")));
}

class ClimbingOutTest : public ClientFolderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClimbingOutTest, RefusesPathsAboveTheClientFolder) {
    const std::string gamePath = GetParam();

    // An empty string is the answer for a refused path; a missing file inside the client folder
    // would still get a path.
    EXPECT_EQ(m_files.HostPath(gamePath), "");
    EXPECT_FALSE(m_files.Exists(gamePath));
    EXPECT_EQ(m_files.FileSize(gamePath), std::nullopt);
    EXPECT_EQ(m_files.Open(gamePath, FileMode::Read), nullptr);
    // Create would empty an existing file, so the content check on "keep.txt" below matters most
    // for this call.
    EXPECT_EQ(m_files.Open(gamePath, FileMode::Create), nullptr);
    EXPECT_FALSE(m_files.CreateDirectories(gamePath));
    EXPECT_FALSE(m_files.RemoveFile(gamePath));
    EXPECT_FALSE(m_files.RemoveDirectoryTree(gamePath));
    // A rename is refused when either side climbs out, so both the source and the target are
    // tried.
    EXPECT_FALSE(m_files.Rename(gamePath, "data\\moved.txt"));
    EXPECT_FALSE(m_files.Rename("data", gamePath));
    EXPECT_TRUE(m_files.List(std::string(gamePath) + "\\*").empty());

    EXPECT_EQ(ReadDiskFile(m_folder.File("outside/keep.txt")), "keep");
    EXPECT_TRUE(fs::is_directory(m_folder.File("client/data")));
}

// In "data\\..\\..\\outside" the depth goes 1, 0, -1, and it is the -1 that is refused. A leading
// "." adds no level, so it cannot pay for the ".." after it.
INSTANTIATE_TEST_SUITE_P(Paths, ClimbingOutTest,
                         ::testing::Values("..\\outside\\keep.txt", "../outside/keep.txt",
                                           "data\\..\\..\\outside\\keep.txt", "..", ".\\..\\outside"));

TEST_F(ClientFolderTest, AllowsDotDotThatStaysInside) {
    WriteDiskFile(m_folder.File("client/data/X.txt"), "x");
    // The depth goes 1, 2, 1 and never drops below the client folder. "sub" does not exist, which
    // does not matter as ".." cancels it.
    EXPECT_TRUE(m_files.Exists("DATA\\sub\\..\\x.txt"));
    EXPECT_EQ(m_files.HostPath("data\\..\\data\\x.txt"), m_folder.File("client/data/X.txt"));
}

TEST_F(ClientFolderTest, KeepsAbsolutePathsAbsolute) {
    // The ban on climbing out applies to relative paths; an absolute path is used exactly as
    // given, without the client folder in front.
    const std::string outside = m_folder.File("outside/keep.txt");
    EXPECT_EQ(m_files.HostPath(outside), outside);
    const std::unique_ptr<HostFile> file = m_files.Open(outside, FileMode::Read);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(*file), "keep");
}

TEST_F(PosixFileSystemTest, HostFileReadsSeeksAndReportsItsSize) {
    WriteDiskFile(m_folder.File("data.bin"), "hello world");
    const std::unique_ptr<HostFile> file = m_files.Open("DATA.BIN", FileMode::Read);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Size(), 11u);

    char buffer[16] = {};
    EXPECT_EQ(file->Read(buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // The first read stopped at 5; one step on skips the space and lands on the 'w' at 6.
    EXPECT_EQ(file->Seek(1, HostFile::Origin::Current), 6u);
    // Asks for 16 bytes with 5 left: the count returned is what was read, and the next read at the
    // end gives 0.
    EXPECT_EQ(file->Read(buffer, sizeof(buffer)), 5u);  // fewer at the end
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(file->Tell(), 11u);
    EXPECT_EQ(file->Read(buffer, sizeof(buffer)), 0u);

    EXPECT_EQ(file->Seek(-5, HostFile::Origin::End), 6u);
    // A seek to before the start fails and leaves the position alone, so Tell still gives the 6
    // set by the seek from the end (11 - 5).
    EXPECT_EQ(file->Seek(-100, HostFile::Origin::Begin), std::nullopt);
    EXPECT_EQ(file->Tell(), 6u);
    EXPECT_EQ(file->Write("x", 1), 0u);  // opened for reading only
}

TEST_F(PosixFileSystemTest, HostFileCreateTruncatesAndReadWriteOverwritesInPlace) {
    WriteDiskFile(m_folder.File("save.dat"), "a much longer old content");
    {
        // Each block closes its file at the brace, so the next open and the final check on disk
        // see the finished content.
        const std::unique_ptr<HostFile> file = m_files.Open("save.dat", FileMode::Create);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->Write("0123456789", 10), 10u);
        EXPECT_EQ(file->Tell(), 10u);
        // The old content was longer than 10 bytes, so this size shows that Create emptied the
        // file first.
        EXPECT_EQ(file->Size(), 10u);
        EXPECT_TRUE(file->Flush());
    }
    {
        const std::unique_ptr<HostFile> file = m_files.Open("SAVE.DAT", FileMode::ReadWrite);
        ASSERT_NE(file, nullptr);
        // ReadWrite keeps the content: three bytes at offsets 3 to 5 are replaced and the length
        // stays 10.
        ASSERT_EQ(file->Seek(3, HostFile::Origin::Begin), 3u);
        EXPECT_EQ(file->Write("abc", 3), 3u);
        // ReadAll starts at the current position, which is 6 after the write.
        ASSERT_EQ(file->Seek(0, HostFile::Origin::Begin), 0u);
        EXPECT_EQ(ReadAll(*file), "012abc6789");
    }
    EXPECT_EQ(ReadDiskFile(m_folder.File("save.dat")), "012abc6789");
}

TEST_F(PosixFileSystemTest, HostFileAppendWritesAtTheEnd) {
    {
        // Append creates the file when it is missing, and opens it without emptying it when it
        // exists.
        const std::unique_ptr<HostFile> file = m_files.Open("log.txt", FileMode::Append);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->Write("one\n", 4), 4u);
    }
    {
        const std::unique_ptr<HostFile> file = m_files.Open("LOG.TXT", FileMode::Append);
        ASSERT_NE(file, nullptr);
        // Moves to the start on purpose: in append mode the write must still land at the end,
        // giving 4 + 4 = 8 bytes.
        file->Seek(0, HostFile::Origin::Begin);
        EXPECT_EQ(file->Write("two\n", 4), 4u);
        EXPECT_EQ(file->Size(), 8u);
    }
    EXPECT_EQ(ReadDiskFile(m_folder.File("log.txt")), "one\ntwo\n");
}

TEST_F(PosixFileSystemTest, HostFileTruncateOnlyShortensTheFile) {
    WriteDiskFile(m_folder.File("log.txt"), "one\ntwo\n");
    {
        const std::unique_ptr<HostFile> file = m_files.Open("log.txt", FileMode::Append);
        ASSERT_NE(file, nullptr);
        // The file has 8 bytes, so 9 would lengthen it and is refused.
        EXPECT_FALSE(file->Truncate(9));
        // Keeps "one\n"; the write after it must continue at the new end, 4, and leave no gap up
        // to the old one.
        EXPECT_TRUE(file->Truncate(4));
        EXPECT_EQ(file->Write("three\n", 6), 6u);
    }
    EXPECT_EQ(ReadDiskFile(m_folder.File("log.txt")), "one\nthree\n");
}

TEST_F(PosixFileSystemTest, OpenFailsForMissingFilesFoldersAndMissingParents) {
    fs::create_directories(m_folder.File("Data"));
    EXPECT_EQ(m_files.Open("missing.txt", FileMode::Read), nullptr);
    // ReadWrite does not create a missing file, unlike Create and Append; the last check confirms
    // that nothing was left on disk.
    EXPECT_EQ(m_files.Open("missing.txt", FileMode::ReadWrite), nullptr);
    EXPECT_EQ(m_files.Open("data", FileMode::Read), nullptr);
    // Create makes the file but not its parent folders; CreateDirectories has to be called first.
    EXPECT_EQ(m_files.Open("nofolder\\new.txt", FileMode::Create), nullptr);
    EXPECT_FALSE(fs::exists(m_folder.File("missing.txt")));
}

TEST_F(PosixFileSystemTest, MapReadOnlyShowsTheWholeFileFoundWithoutCase) {
    WriteDiskFile(m_folder.File("Data/Archive.VRK"), "mapped bytes");
    const std::unique_ptr<platform::MappedFile> mapped = m_files.MapReadOnly("data\\archive.vrk");
    ASSERT_NE(mapped, nullptr);
    ASSERT_EQ(mapped->Size(), 12u);
    // The mapped bytes have no terminating zero, so the length must be passed when making a
    // string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->Data()), 12), "mapped bytes");

    // The view outlives the file's name on disk.
    fs::remove(m_folder.File("Data/Archive.VRK"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->Data()), 6), "mapped");
}

// POSIX mmap rejects a length of 0, so an empty file needs handling of its own. The result is an
// object with size 0 and null data, while a null object stands for failure; callers should check
// Size before using Data.
TEST_F(PosixFileSystemTest, MapReadOnlyGivesAnEmptyViewForAnEmptyFile) {
    WriteDiskFile(m_folder.File("empty.vrk"), "");
    const std::unique_ptr<platform::MappedFile> mapped = m_files.MapReadOnly("empty.vrk");
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped->Size(), 0u);
    EXPECT_EQ(mapped->Data(), nullptr);
}

// Mapping follows the same path rules as Open: folders and climbing out are refused, and absolute
// paths are accepted.
TEST_F(ClientFolderTest, MapReadOnlyFailsForMissingFilesFoldersAndClimbingOut) {
    EXPECT_EQ(m_files.MapReadOnly("missing.vrk"), nullptr);
    EXPECT_EQ(m_files.MapReadOnly("data"), nullptr);
    EXPECT_EQ(m_files.MapReadOnly("..\\outside\\keep.txt"), nullptr);
    EXPECT_NE(m_files.MapReadOnly(m_folder.File("outside/keep.txt")), nullptr);  // absolute stays absolute
}

}  // namespace
