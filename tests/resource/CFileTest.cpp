/*
 * Tests CFile and NormalizeDataPath against real files in a temporary client folder: how names map
 * to disk, how the position moves, and which names are refused. Reads are served from an image
 * with a bounded position, so requests beyond its end fail whole instead of giving part of the
 * data. Write mode replaces a file and reports a failed create in a message box, which the fixture
 * records. Two parameterised suites run a seek table and a list of forbidden names over the same
 * fixture.
 */
#include "resource/CFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "support/DiskFiles.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

using testkit::ReadDiskFile;
using testkit::WriteDiskFile;

// A client folder "client" beside a folder "outside" that no name may reach.
class CFileTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the folder already exists. The ten digits make each
    // byte equal to its own offset, which lets the tests read positions straight from the content.
    CFileTest() {
        WriteDiskFile(m_folder.File("client/data/ten.bin"), "0123456789");
        WriteDiskFile(m_folder.File("outside/secret.txt"), "secret");
    }

    std::string Client(std::string_view relative) const {
        return m_folder.File("client/" + std::string(relative));
    }

    // Declaration order matters: the file system takes its root from the folder, and the services
    // hold pointers to the boxes and files declared before them.
    testkit::TempFolder m_folder;
    platform::PosixFileSystem m_files{m_folder.File("client")};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{{.messageBoxes = &m_boxes, .files = &m_files}};
    ScopedArchiveSet m_archives;
};

struct NormalizeCase {
    const char* name;
    const char* expected;
};

class NormalizeDataPathTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeDataPathTest, PutsTheNameBelowTheDataFolder) {
    EXPECT_EQ(NormalizeDataPath(GetParam().name), GetParam().expected);
}

// The colon cases fit keeping the text from one character before the colon: "C:\tmp\x.bmp" stays
// whole, while "x\y:z" loses "x\" and gets no data prefix. Runs of slashes shrink to one, so
// "a////b" ends in "a/b". "data//a//b" gains a second data folder, since its prefix is written
// with slashes. An empty name gives the bare folder prefix.
INSTANTIATE_TEST_SUITE_P(Names, NormalizeDataPathTest,
                         ::testing::Values(NormalizeCase{"sprite\\a.spr", "data\\sprite\\a.spr"},
                                           NormalizeCase{"C:\\tmp\\x.bmp", "C:\\tmp\\x.bmp"},
                                           NormalizeCase{"data//a//b", "data\\data/a/b"},
                                           NormalizeCase{"a////b", "data\\a/b"},
                                           NormalizeCase{"x\\y:z", "y:z"}, NormalizeCase{"", "data\\"}));

TEST_F(CFileTest, ReadModeServesTheNormalisedLooseFile) {
    CFile file;
    // The file on disk is "ten.bin", so lookup ignores case, yet GetPath keeps the case that was
    // asked for.
    ASSERT_TRUE(file.Open("TEN.BIN", CFile::kModeRead));
    EXPECT_EQ(file.GetPath(), "data\\TEN.BIN");
    EXPECT_EQ(file.GetSize(), 10u);

    char bytes[4] = {};
    ASSERT_TRUE(file.Read(bytes, 4));
    EXPECT_EQ(std::string(bytes, 4), "0123");
    // Returns a pointer to the bytes at the old position and then moves past them: 4 + 6 reaches
    // the end at 10. One more byte gives null and leaves the position alone.
    const uint8_t* rest = file.Advance(6);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rest), 6), "456789");
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.Advance(1), nullptr);
    EXPECT_EQ(file.GetPosition(), 10u);
}

TEST_F(CFileTest, WithoutNormalisingTheNameIsUsedExactly) {
    CFile plain;
    // The file exists only below the data folder, so the bare name finds nothing once no prefix is
    // added.
    EXPECT_FALSE(plain.Open("ten.bin", CFile::kModeRead, false));
    CFile exact;
    ASSERT_TRUE(exact.Open("data\\ten.bin", CFile::kModeRead, false));
    EXPECT_EQ(exact.GetPath(), "data\\ten.bin");
}

TEST_F(CFileTest, ReadPastTheEndCopiesNothingAndKeepsThePosition) {
    CFile file;
    ASSERT_TRUE(file.Open("ten.bin", CFile::kModeRead));
    ASSERT_TRUE(file.Seek(6, CFile::kSeekBegin));

    // Only 4 bytes remain after position 6. The filler shows that a refused read does not copy
    // even those.
    char bytes[10] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_FALSE(file.Read(bytes, 10));
    EXPECT_EQ(std::string(bytes, 10), "xxxxxxxxxx");
    EXPECT_EQ(file.GetPosition(), 6u);
    EXPECT_TRUE(file.Read(bytes, 4));  // exactly to the end
    EXPECT_EQ(std::string(bytes, 4), "6789");
}

// A seek starts at `start`, and `position` is checked even when the seek fails, because a failed
// seek also moves.
struct SeekCase {
    uint32_t start;
    int32_t distance;
    int origin;
    bool succeeds;
    uint32_t position;
};

class CFileSeekTest : public CFileTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(CFileSeekTest, MovesInsideTheImageAndClampsAtItsEnd) {
    const SeekCase& c = GetParam();
    CFile file;
    ASSERT_TRUE(file.Open("ten.bin", CFile::kModeRead));
    // Has to succeed first, so that relative seeks have a known base.
    ASSERT_TRUE(file.Seek(static_cast<int32_t>(c.start), CFile::kSeekBegin));
    EXPECT_EQ(file.Seek(c.distance, c.origin), c.succeeds);
    EXPECT_EQ(file.GetPosition(), c.position);
}

// A target outside 0 to 10 fails and leaves the position at the end, even when it lies before the
// beginning: 4 - 5 gives -1 and ends at 10, not 0. Landing exactly on 0 or 10 succeeds. An origin
// that is none of the three constants, here 7, succeeds and moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CFileSeekTest,
    ::testing::Values(SeekCase{0, 5, CFile::kSeekEnd, false, 10}, SeekCase{0, 0, CFile::kSeekEnd, true, 10},
                      SeekCase{0, -3, CFile::kSeekEnd, true, 7}, SeekCase{4, 3, CFile::kSeekCurrent, true, 7},
                      SeekCase{4, -4, CFile::kSeekCurrent, true, 0},
                      SeekCase{4, -5, CFile::kSeekCurrent, false, 10},
                      SeekCase{4, 11, CFile::kSeekBegin, false, 10},
                      SeekCase{4, -1, CFile::kSeekBegin, false, 10}, SeekCase{4, 2, 7, true, 4}));

TEST_F(CFileTest, AClosedFileReadsNothing) {
    // A file never opened and one that was closed must behave alike. Even a zero-length Advance
    // gives null, so null here does not mean that the data ran out.
    CFile file;
    char byte = 0;
    EXPECT_FALSE(file.Read(&byte, 1));
    EXPECT_FALSE(file.Seek(0, CFile::kSeekBegin));
    EXPECT_EQ(file.Advance(0), nullptr);
    EXPECT_FALSE(file.Write("x", 1));

    ASSERT_TRUE(file.Open("ten.bin", CFile::kModeRead));
    file.Close();
    EXPECT_FALSE(file.Read(&byte, 1));
    EXPECT_EQ(file.GetSize(), 0u);
}

TEST_F(CFileTest, OpeningAgainGivesBackWhatTheObjectHeld) {
    WriteDiskFile(Client("data/other.bin"), "other");
    CFile file;
    ASSERT_TRUE(file.Open("ten.bin", CFile::kModeRead));
    ASSERT_TRUE(file.Open("other.bin", CFile::kModeRead));  // the first image must not leak
    char bytes[5] = {};
    // Five bytes from the start of the new image also show that the position was reset along with
    // the content.
    EXPECT_TRUE(file.Read(bytes, 5));
    EXPECT_EQ(std::string(bytes, 5), "other");
}

TEST_F(CFileTest, AnEmptyLooseFileDoesNotOpen) {
    WriteDiskFile(Client("data/empty.txt"), "");
    CFile file;
    // An empty file counts as a failed open in read mode, unlike write mode, where a size of 0 is
    // the normal start.
    EXPECT_FALSE(file.Open("empty.txt", CFile::kModeRead));
    EXPECT_EQ(file.GetSize(), 0u);
}

TEST_F(CFileTest, WriteModeCreatesTheFileAnewAndCanReadItBack) {
    WriteDiskFile(Client("SaveData/option.lua"), "an older and longer content");
    CFile file;
    // Finds the existing "SaveData" folder despite the different case, and the name gets no data
    // prefix in this mode, as GetPath shows.
    ASSERT_TRUE(file.Open("savedata\\option.lua", CFile::kModeWrite));
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(file.GetPath(), "savedata\\option.lua");
    EXPECT_TRUE(file.Write("new", 3));

    // Writing leaves the position after the last byte, so going back is needed before the text can
    // be read.
    ASSERT_TRUE(file.Seek(0, CFile::kSeekBegin));
    char bytes[3] = {};
    EXPECT_TRUE(file.Read(bytes, 3));
    EXPECT_EQ(std::string(bytes, 3), "new");
    EXPECT_FALSE(file.Read(bytes, 1));  // nothing after it
    file.Close();

    // Just the three new bytes remain, so the longer old content was cut off and not merely
    // overwritten at the front.
    EXPECT_EQ(ReadDiskFile(Client("SaveData/option.lua")), "new");
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CFileTest, AFailedCreateShowsThePathInAnErrorBox) {
    CFile file;
    // The folder does not exist and is not created for the caller, which makes the create fail.
    EXPECT_FALSE(file.Open("nofolder\\x.txt", CFile::kModeWrite));
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "nofolder\\x.txt");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].style, platform::MB_OK);
    EXPECT_FALSE(file.Write("x", 1));
}

TEST_F(CFileTest, ModesOtherThanReadOrWriteFailWithoutTouchingTheDisk) {
    for (const int mode : {2, 4, 0x1000}) {
        CFile file;
        // One existing and one new name are tried, so a mode that opened, emptied or created a
        // file would show in the checks below. No box appears either, unlike a failed create.
        EXPECT_FALSE(file.Open("data\\ten.bin", mode, false)) << mode;
        EXPECT_FALSE(file.Open("new.txt", mode, false)) << mode;
    }
    EXPECT_FALSE(std::filesystem::exists(Client("new.txt")));
    EXPECT_EQ(ReadDiskFile(Client("data/ten.bin")), "0123456789");
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

// Names come from data files and server packets: none of these may read or
// write outside the client folder, not even on the way back into it.
class RefusedNameTest : public CFileTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Gives several of the refused names a real target, so that a refusal comes from the name
    // itself and not from a missing file.
    RefusedNameTest() {
        WriteDiskFile(Client("inside.txt"), "inside");
        WriteDiskFile(Client("C:/x"), "drive");  // a folder literally named "C:" on this disk
    }
};

TEST_P(RefusedNameTest, IsNeverReadFromDisk) {
    // The absolute path of the outside file is known only once the temporary folder exists, so the
    // list holds a marker that is swapped here.
    const std::string name = GetParam() == "<outside>" ? m_folder.File("outside/secret.txt") : GetParam();
    // Both flags are tried in both settings, and the existence checks must agree with Open;
    // otherwise a caller could be told that a refused file is there.
    for (const bool normalise : {false, true}) {
        CFile file;
        EXPECT_FALSE(file.Open(name, CFile::kModeRead, normalise, true)) << name;
        EXPECT_FALSE(file.Open(name, CFile::kModeRead, normalise, false)) << name;
    }
    EXPECT_FALSE(CFile::IsExist(name, true));
    EXPECT_FALSE(GetArchiveSet().Exists(name, false));
}

TEST_P(RefusedNameTest, IsNeverWritten) {
    const std::string name = GetParam() == "<outside>" ? m_folder.File("outside/secret.txt") : GetParam();
    CFile file;
    EXPECT_FALSE(file.Open(name, CFile::kModeWrite));
    // A refused name is reported like any failed create, with one box. The three files are then
    // compared to prove that none was emptied or replaced.
    EXPECT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(ReadDiskFile(m_folder.File("outside/secret.txt")), "secret");
    EXPECT_EQ(ReadDiskFile(Client("inside.txt")), "inside");
    EXPECT_EQ(ReadDiskFile(Client("C:/x")), "drive");
}

// Covers absolute paths, climbing out with either slash, climbing out and back in, drive prefixes
// and a leading separator.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values("<outside>", "..\\outside\\secret.txt", "../outside/secret.txt",
                                           "..\\..\\outside\\secret.txt", "data\\..\\..\\outside\\secret.txt",
                                           "..\\client\\inside.txt", "C:\\x", "c:x", "\\inside.txt",
                                           "/etc/passwd"));

// The emblem folder beside the data folder is reached as "..\emblem\".
TEST_F(CFileTest, NamesThatStepOutOfTheDataFolderButStayInTheClientFolderAreUsed) {
    WriteDiskFile(Client("emblem/guild.bmp"), "emblem");
    CFile file;
    // Below the data folder the leading ".." leads back to the client folder, which is still
    // inside the permitted root.
    ASSERT_TRUE(file.Open("..\\emblem\\guild.bmp", CFile::kModeRead, true, true));
    EXPECT_EQ(file.GetSize(), 6u);
    EXPECT_TRUE(CFile::IsExist("..\\emblem\\guild.bmp", true));

    // The same object is reused, now writing. The emblem folder already exists because the first
    // file was put there.
    ASSERT_TRUE(file.Open("data\\..\\emblem\\new.txt", CFile::kModeWrite));
    EXPECT_TRUE(file.Write("new", 3));
    file.Close();
    EXPECT_EQ(ReadDiskFile(Client("emblem/new.txt")), "new");
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CFileTest, IsExistTakesTheNameLiterally) {
    WriteDiskFile(Client("data/a1.txt"), "a");
    // With "a1.txt" present, both patterns below would match if wildcards were expanded, so their
    // failure shows that the characters are taken as they stand.
    EXPECT_TRUE(CFile::IsExist("a1.txt"));
    EXPECT_TRUE(CFile::IsExist("A1.TXT", true));
    EXPECT_FALSE(CFile::IsExist("*.txt"));
    EXPECT_FALSE(CFile::IsExist("a?.txt"));
    EXPECT_FALSE(CFile::IsExist("a2.txt"));
}

}  // namespace
