// Files planted in a client or settings folder by someone else: symbolic
// links at the names the program writes, FIFOs, devices and folders at the
// names it reads, and files far larger than any real one. Each is refused or
// replaced, never followed, and nothing blocks.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/HostFiles.h"
#include "platform/PosixFileSystem.h"
#include "support/DiskFiles.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileMode;
using platform::FileReadStatus;
using testkit::ReadDiskFile;
using testkit::WriteDiskFile;

// An array and not a pointer, so that sizeof gives the length including the closing zero; the size
// check further down subtracts that one byte.
constexpr char kOutsideText[] = "the user's own file";

// A client folder and a file outside it that planted links point at.
class FileSafetyTest : public ::testing::Test {
protected:
    // The victim lies in a second temporary folder, so a write that changes it can only have got
    // there through a planted link.
    void SetUp() override {
        fs::create_directories(m_client.File("SaveData"));
        WriteDiskFile(m_outside.File("victim.txt"), kOutsideText);
    }

    std::string Victim() const { return m_outside.File("victim.txt"); }
    // The target comes first in create_symlink and need not exist, which allows links to a missing
    // file. The call throws on failure, so a link that could not be planted fails the test.
    void PlantLink(const std::string& name, const std::string& target) const {
        fs::create_symlink(target, m_client.File(name));
    }
    // The order of directory entries is unspecified, so a caller that compares names has to sort
    // them first.
    std::vector<std::string> SaveDataNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_client.File("SaveData")))
            names.push_back(entry.path().filename().string());
        return names;
    }

    testkit::TempFolder m_client;
    testkit::TempFolder m_outside;
    // Has to stay below m_client: members are initialized in the order of declaration, and this
    // one reads the folder's path.
    platform::PosixFileSystem m_files{m_client.Path()};
};

struct PlantedLinkCase {
    const char* what;
    const char* linkName;    // in the client folder
    bool linkToMissingFile;  // else it points at the victim
};

class PlantedLinkTest : public FileSafetyTest, public ::testing::WithParamInterface<PlantedLinkCase> {};

// The name being written, or the fixed temporary name beside it, is a link before the write
// starts. The write has to end with a regular file at the target name and must not pass data
// through the link.
TEST_P(PlantedLinkTest, AtomicWriteReplacesTheLinkAndLeavesTheOutsideFileAlone) {
    const PlantedLinkCase& c = GetParam();
    const std::string target = c.linkToMissingFile ? m_outside.File("created.txt") : Victim();
    PlantLink(c.linkName, target);

    const std::string saved = "OptionInfoList[\"WIDTH\"] = 1024\r\n";
    // The program's paths use backslashes, while the checks below use host paths with slashes for
    // the same file.
    ASSERT_TRUE(m_files.WriteFileAtomically("SaveData\\OptionInfo.lua", saved.data(), saved.size()));

    EXPECT_EQ(ReadDiskFile(Victim()), kOutsideText);
    // Matters for the link to a missing file: a write that followed it would create this file
    // without touching the victim.
    EXPECT_FALSE(fs::exists(m_outside.File("created.txt")));
    const fs::path written = m_client.File("SaveData/OptionInfo.lua");
    // symlink_status does not follow links, so a link left at this name would be seen as a link
    // and not as the file behind it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written)));
    EXPECT_EQ(ReadDiskFile(written), saved);
    // The write left no temporary file of its own behind.
    std::vector<std::string> expected = {"OptionInfo.lua"};
    const std::string linkFile = fs::path(c.linkName).filename().string();
    // A link at the temporary name is not the write's own file and stays, giving two names:
    // "OptionInfo.lua" and "OptionInfo.lua.tmp". They are already in sorted order. In the other
    // cases the link was replaced and one name remains.
    if (linkFile != expected[0]) expected.push_back(linkFile);
    std::vector<std::string> names = SaveDataNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Links, PlantedLinkTest,
    ::testing::Values(PlantedLinkCase{"OldTemporaryName", "SaveData/OptionInfo.lua.tmp", false},
                      PlantedLinkCase{"TargetName", "SaveData/OptionInfo.lua", false},
                      PlantedLinkCase{"TargetNameToAMissingFile", "SaveData/OptionInfo.lua", true}),
    [](const ::testing::TestParamInfo<PlantedLinkCase>& param) { return std::string(param.param.what); });

// Create could empty the victim and the other two modes could change it, so all three must return
// null while the link stands at the name.
TEST_F(FileSafetyTest, WritingModesRefuseALinkAtTheName) {
    PlantLink("SaveData/chat.log", Victim());
    for (const FileMode mode : {FileMode::Create, FileMode::Append, FileMode::ReadWrite}) {
        EXPECT_EQ(m_files.Open("SaveData\\chat.log", mode), nullptr) << static_cast<int>(mode);
    }
    EXPECT_EQ(ReadDiskFile(Victim()), kOutsideText);
    // Reading through a link is fine: the user may link data in.
    const std::unique_ptr<platform::HostFile> read = m_files.Open("SaveData\\chat.log", FileMode::Read);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Size(), sizeof kOutsideText - 1);
}

TEST_F(FileSafetyTest, AtomicWriteFailsClearlyAndKeepsTheOldFile) {
    WriteDiskFile(m_client.File("SaveData/OptionInfo.lua"), "old");
    // A folder cannot be replaced by a file.
    fs::create_directories(m_client.File("SaveData/Folder/inside"));
    // The folder is not empty, so a rename over it cannot succeed; the entry inside must still be
    // there afterwards.
    EXPECT_FALSE(m_files.WriteFileAtomically("SaveData\\Folder", "new", 3));
    EXPECT_TRUE(fs::exists(m_client.File("SaveData/Folder/inside")));
    // A missing folder is not made.
    EXPECT_FALSE(m_files.WriteFileAtomically("Missing\\OptionInfo.lua", "new", 3));
    EXPECT_FALSE(fs::exists(m_client.File("Missing")));

    std::string error;
    EXPECT_FALSE(platform::WriteHostFileAtomically(m_client.File("SaveData/Folder"), "new", 3, 0644, error));
    // The error text has to name the path, so that a user can find the file that was not saved.
    EXPECT_NE(error.find("SaveData/Folder"), std::string::npos) << error;
    EXPECT_EQ(ReadDiskFile(m_client.File("SaveData/OptionInfo.lua")), "old");
    // The two entries are OptionInfo.lua and Folder.
    EXPECT_EQ(SaveDataNames().size(), 2u);  // no temporary file left behind
}

TEST_F(FileSafetyTest, AtomicWriteGivesTheModeAskedFor) {
    // The mask belongs to the whole process and affects the mode of new files. It is set to a
    // known value here and put back before the checks, so the result does not depend on the
    // caller's shell.
    const mode_t oldMask = umask(022);
    std::string error;
    ASSERT_TRUE(platform::WriteHostFileAtomically(m_client.File("private.txt"), "x", 1, 0600, error));
    ASSERT_TRUE(m_files.WriteFileAtomically("shared.txt", "x", 1));
    umask(oldMask);
    struct stat info {};
    ASSERT_EQ(stat(m_client.File("private.txt").c_str(), &info), 0);
    // The mask 0777 keeps the permission bits and drops the file type bits that st_mode also
    // holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(m_client.File("shared.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// --- Special files at names that are read -------------------------------

enum class Planted { Fifo, DevZeroLink, Folder, Oversized, Regular };

struct SpecialFileCase {
    const char* what;
    Planted planted;
    FileReadStatus expected;
};

class SpecialFileTest : public FileSafetyTest, public ::testing::WithParamInterface<SpecialFileCase> {
protected:
    // The cap itself is still allowed: the Regular case writes exactly 4096 bytes and is read, the
    // Oversized case writes 4097 and is refused.
    static constexpr uint64_t kCap = 4096;

    // ASSERT_EQ needs a function that returns void. When mkfifo fails it leaves only Plant, and
    // the test body goes on with the failure recorded.
    void Plant(const std::string& name) const {
        const std::string path = m_client.File(name);
        switch (GetParam().planted) {
            case Planted::Fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
            // Reading /dev/zero never reaches an end, so a reader that relied on finding the end
            // of the file would not finish.
            case Planted::DevZeroLink:
                fs::create_symlink("/dev/zero", path);
                break;
            case Planted::Folder:
                fs::create_directories(path + "/inside");
                break;
            case Planted::Oversized:
                WriteDiskFile(path, std::string(kCap + 1, 'x'));
                break;
            case Planted::Regular:
                WriteDiskFile(path, std::string(kCap, 'x'));
                break;
        }
    }
};

// Opening a FIFO for reading normally waits for a writer, and there is none here. A reader that
// does not guard against this hangs the test instead of failing a check.
TEST_P(SpecialFileTest, IsRefusedWithoutBlocking) {
    const SpecialFileCase& c = GetParam();
    Plant("data.vrk");

    std::vector<uint8_t> bytes;
    // Asked for in upper case although the file on disk is lower case: the file system finds names
    // regardless of case, and the refusal must hold on that route too.
    const platform::FileReadResult read = platform::ReadWholeFile(m_files, "DATA.VRK", kCap, bytes);
    EXPECT_EQ(read.status, c.expected);
    EXPECT_EQ(bytes.size(), c.expected == FileReadStatus::Read ? kCap : 0u);

    std::string hostBytes;
    // This function takes a host path, so the name is given exactly as it was planted.
    EXPECT_EQ(platform::ReadHostFile(m_client.File("data.vrk"), kCap, hostBytes).status, c.expected);
    EXPECT_EQ(hostBytes.size(), c.expected == FileReadStatus::Read ? kCap : 0u);

    // Open, MapReadOnly and FileSize take no cap, so an oversized regular file passes them; they
    // refuse only by file type.
    const bool regular = c.planted == Planted::Regular || c.planted == Planted::Oversized;
    EXPECT_EQ(m_files.Open("data.vrk", FileMode::Read) != nullptr, regular);
    EXPECT_EQ(m_files.MapReadOnly("data.vrk") != nullptr, regular);
    EXPECT_EQ(m_files.FileSize("data.vrk").has_value(), regular);
    // Writing modes refuse them too (a FIFO without a reader, a device).
    if (!regular) {
        EXPECT_EQ(m_files.Open("data.vrk", FileMode::Append), nullptr);
    }

    // Stays empty for a file that was read, so DescribeRefusedRead must return an empty text in
    // that case. The other two texts carry the name given to the function and, for size, the cap
    // in bytes.
    std::string message;
    if (c.expected == FileReadStatus::NotRegular)
        message = "data.vrk cannot be read: it is not a regular file";
    if (c.expected == FileReadStatus::TooLarge)
        message = "data.vrk is not read: it is larger than 4096 bytes, the most it may hold";
    EXPECT_EQ(platform::DescribeRefusedRead("data.vrk", read, kCap), message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialFileTest,
    ::testing::Values(SpecialFileCase{"Fifo", Planted::Fifo, FileReadStatus::NotRegular},
                      SpecialFileCase{"DevZeroLink", Planted::DevZeroLink, FileReadStatus::NotRegular},
                      SpecialFileCase{"Folder", Planted::Folder, FileReadStatus::NotRegular},
                      SpecialFileCase{"Oversized", Planted::Oversized, FileReadStatus::TooLarge},
                      SpecialFileCase{"AtTheCap", Planted::Regular, FileReadStatus::Read}),
    [](const ::testing::TestParamInfo<SpecialFileCase>& param) { return std::string(param.param.what); });

// A name with nothing behind it has a status of its own, so a caller can tell an absent file from
// one that was refused.
TEST_F(FileSafetyTest, MissingFileIsMissing) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(platform::ReadWholeFile(m_files, "nothing.txt", 10, bytes).status, FileReadStatus::Missing);
    std::string hostBytes;
    EXPECT_EQ(platform::ReadHostFile(m_client.File("nothing.txt"), 10, hostBytes).status,
              FileReadStatus::Missing);
}

}  // namespace
