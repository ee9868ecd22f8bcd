/*
 * Runs the folder helpers against a real temporary folder that stands for the client folder, and
 * checks the outcome on disk with std::filesystem. The helpers take no file system argument: they
 * get it, and the code page, from the services that the fixture installs before each test. Paths
 * given to the helpers use backslashes, while the checks on disk use forward slashes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "resource/FolderUtils.h"
#include "support/DiskFiles.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The content is not read back; the tests look only at names and at whether a file exists.
void WriteDiskFile(const std::string& path) { testkit::WriteDiskFile(path, "x"); }

class FolderUtilsTest : public ::testing::Test {
protected:
    platform::Services MakeServices(uint32_t codePage) {
        platform::Services services;
        services.files = &m_files;
        services.codePage = codePage;
        return services;
    }

    // The order of these members matters: m_files needs the folder's path, and m_services takes
    // the address of m_files. They are destroyed in reverse, so the services go while the file
    // system they point to still exists.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_services{MakeServices(platform::kCodePageKorean)};
};

TEST_F(FolderUtilsTest, MakeFolderPathCreatesEveryFolderAlongThePath) {
    EXPECT_TRUE(MakeFolderPath("a\\b\\c"));
    EXPECT_TRUE(fs::is_directory(m_client.File("a/b/c")));
    EXPECT_TRUE(MakeFolderPath("a\\b\\c")) << "existing folders are fine";
    EXPECT_TRUE(MakeFolderPath("A\\b\\d")) << "found without regard to case";
    // Had "A" been created as a second folder beside "a", d would lie under A/b and this check
    // would fail.
    EXPECT_TRUE(fs::is_directory(m_client.File("a/b/d")));
}

TEST_F(FolderUtilsTest, MakeFolderPathFailsForAnEmptyPathOrAFileInTheWay) {
    EXPECT_FALSE(MakeFolderPath(""));
    WriteDiskFile(m_client.File("plain"));
    EXPECT_FALSE(MakeFolderPath("plain\\sub"));
    EXPECT_FALSE(MakeFolderPath("plain")) << "a file is not a folder";
    EXPECT_FALSE(MakeFolderPath("..\\outside")) << "the client folder is the top";
}

TEST_F(FolderUtilsTest, MakeFolderPathDoesNotSplitADoubleByteCharacter) {
    // In code page 932 "\x95\x5C" is one character whose second byte is '\'.
    platform::PosixFileSystem files(m_client.Path(), platform::kCodePageJapanese);
    // The file system and the services both get the Japanese code page, so that splitting the path
    // and naming the folder on disk read the bytes alike. The local scope replaces the fixture's
    // Korean services until the test ends.
    platform::Services services = MakeServices(platform::kCodePageJapanese);
    services.files = &files;
    testkit::ScopedServices scoped(services);

    // Cut byte by byte, the path would fall into "\x95", an empty part and "b"; read as characters
    // it has two parts, the double-byte character and "b".
    EXPECT_TRUE(MakeFolderPath("\x95\x5C\\b"));
    const std::string folder = platform::CodePageToUtf8(platform::kCodePageJapanese, "\x95\x5C");
    EXPECT_TRUE(fs::is_directory(m_client.File(folder + "/b")));
}

TEST_F(FolderUtilsTest, DeleteFolderTreeRemovesReadOnlyFilesAndSubfolders) {
    WriteDiskFile(m_client.File("AI_backup/a.lua"));
    WriteDiskFile(m_client.File("AI_backup/sub/deeper/b.lua"));
    ASSERT_EQ(chmod(m_client.File("AI_backup/a.lua").c_str(), 0444), 0);
    // One read-only file lies at the top and one two levels down, so the removal has to cope with
    // them at every depth.
    ASSERT_EQ(chmod(m_client.File("AI_backup/sub/deeper/b.lua").c_str(), 0444), 0);
    fs::create_directories(m_client.File("AI_backup/empty"));

    DeleteFolderTree("AI_backup");
    EXPECT_FALSE(fs::exists(m_client.File("AI_backup")));
}

TEST_F(FolderUtilsTest, DeleteFolderTreeNeverFollowsSymbolicLinks) {
    WriteDiskFile(m_client.File("keep/precious.txt"));
    fs::create_directories(m_client.File("doomed"));
    // The link leads out of the doomed folder. Deletion has to remove the link itself; going
    // through it would take precious.txt along.
    fs::create_directory_symlink(m_client.File("keep"), m_client.File("doomed/link"));

    DeleteFolderTree("doomed");
    EXPECT_FALSE(fs::exists(m_client.File("doomed")));
    EXPECT_TRUE(fs::exists(m_client.File("keep/precious.txt")));
}

TEST_F(FolderUtilsTest, DeleteFolderTreeLeavesFilesAndMissingFoldersAlone) {
    WriteDiskFile(m_client.File("file.txt"));
    DeleteFolderTree("file.txt");
    DeleteFolderTree("missing");
    // If the empty path were taken for the client folder itself, file.txt would vanish and the
    // last check would fail.
    DeleteFolderTree("");
    EXPECT_TRUE(fs::exists(m_client.File("file.txt")));
}

TEST_F(FolderUtilsTest, FindFilesToVectorAppendsMatchingNamesFoldersIncluded) {
    WriteDiskFile(m_client.File("skin/one.bmp"));
    WriteDiskFile(m_client.File("skin/two.BMP"));
    WriteDiskFile(m_client.File("skin/notes.txt"));
    WriteDiskFile(m_client.File("skin/noext"));
    fs::create_directories(m_client.File("skin/folder.bmp"));

    std::vector<std::string> names{"kept"};
    FindFilesToVector(names, "skin\\", "*.bmp");
    // "kept" stays in front because results are appended. The names come without their folder,
    // match regardless of case and are sorted, although the files were written in another order.
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "folder.bmp", "one.bmp", "two.BMP"}));

    std::vector<std::string> all;
    FindFilesToVector(all, "skin\\", "*.*");
    EXPECT_EQ(all, (std::vector<std::string>{"folder.bmp", "noext", "notes.txt", "one.bmp", "two.BMP"}))
        << "\"*.*\" also matches names without a dot";
}

TEST_F(FolderUtilsTest, FindFilesToListLeavesTheListAloneWhenNothingMatches) {
    WriteDiskFile(m_client.File("memo/a.txt"));
    std::list<std::string> names{"kept"};
    FindFilesToList(names, "memo\\", "*.dat");
    FindFilesToList(names, "missing\\", "*");
    EXPECT_EQ(names, (std::list<std::string>{"kept"}));

    // '?' stands for the one character "a", and ".TXT" matches ".txt" regardless of case.
    FindFilesToList(names, "memo\\", "?.TXT");
    EXPECT_EQ(names, (std::list<std::string>{"kept", "a.txt"}));
}

}  // namespace
