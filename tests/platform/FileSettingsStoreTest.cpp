/*
 * Exercises a settings store that keeps registry-like keys and values in memory and saves them as
 * one text file. The constructor loads the file and reports Missing, Loaded or Damaged; changes
 * stay in memory until Flush or the destructor writes them. A save goes to a temporary file that
 * is then renamed over the old one, which the tests check by killing a child between the two
 * steps. Files that cannot be loaded are moved aside, and the store then works from empty. Dump
 * turns a whole store into lines, so two stores can be compared in one check.
 */
#include "platform/FileSettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include "support/DiskFiles.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

using platform::FileSettingsStore;
using platform::RegistryRoot;
using platform::RegistryValue;
using platform::SettingsLoadResult;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;
constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;

// Names in `folder` that start with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
    // The order of the names is unspecified, and the iterator throws when the folder does not
    // exist, so callers need the folder in place first.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) {
            names.push_back(name);
        }
    }
    return names;
}

// Every key and value of a store, one line each, names as stored.
void DumpKey(const platform::SettingsStore& store, RegistryRoot root, const std::string& path,
             std::vector<std::string>& lines) {
    // The root and path begin every line of this key, so equal value names under different keys
    // cannot be confused. The key gets a line even without values, which makes a lost empty key
    // visible.
    const std::string prefix = std::to_string(static_cast<int>(root)) + "|" + path;
    lines.push_back(prefix);
    for (const std::string& name : store.ListValues(root, path)) {
        // The dereference relies on the name coming from ListValues just before, so the value must
        // exist.
        const RegistryValue value = *store.QueryValue(root, path, name);
        std::string line = prefix + "|" + name + "|" + std::to_string(value.type) + "|";
        // The data is added as raw bytes and may hold zeros or line breaks; the lines are meant
        // for comparing and not for reading.
        line.append(value.data.begin(), value.data.end());
        lines.push_back(line);
    }
    for (const std::string& subkey : store.ListSubkeys(root, path)) {
        // Keys directly under a root are passed without a leading backslash: "Software" first,
        // then "Software\Game" one level down.
        DumpKey(store, root, path.empty() ? subkey : path + "\\" + subkey, lines);
    }
}

// An empty store still gives two lines, one per root. The damaged-file test compares against that
// result.
std::vector<std::string> Dump(const platform::SettingsStore& store) {
    std::vector<std::string> lines;
    DumpKey(store, kMachine, "", lines);
    DumpKey(store, kUser, "", lines);
    return lines;
}

// The path lies in a subfolder that does not exist yet, so a first save also has to create it.
// Tests that place a file there themselves must create the folder first.
class FileSettingsStoreTest : public ::testing::Test {
protected:
    testkit::TempFolder folder;
    const std::string path = folder.File("morvania/registry.txt");
};

TEST(SettingsFilePathTest, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdgConfigHome;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_CONFIG_HOME wins, and an empty or relative one falls back to .config under
    // HOME. A slash at the end must not be doubled. When neither gives an absolute path the result
    // is empty, meaning that there is no place to save.
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/morvania/registry.txt"},
        {"/cfg/", "/home/u", "/cfg/morvania/registry.txt"},
        {"", "/home/u", "/home/u/.config/morvania/registry.txt"},
        {"relative/cfg", "/home/u", "/home/u/.config/morvania/registry.txt"},
        {"", "/home/u/", "/home/u/.config/morvania/registry.txt"},
        {"", "", ""},
        {"", "relative", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SettingsFilePath(c.xdgConfigHome, c.home), c.expected)
            << "XDG_CONFIG_HOME=" << c.xdgConfigHome << " HOME=" << c.home;
    }
}

// Neither opening the store nor changing it touches the disk; the file appears with the flush. The
// reload at the end shows that a file holding only keys is valid.
TEST_F(FileSettingsStoreTest, MissingFileGivesAnEmptyStoreAndTheFirstChangeCreatesIt) {
    FileSettingsStore store(path);
    EXPECT_EQ(store.GetLoadResult().status, SettingsLoadResult::Status::Missing);
    EXPECT_TRUE(store.ListSubkeys(kUser, "").empty());
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_TRUE(store.CreateKey(kUser, "Software\\Game"));
    EXPECT_FALSE(std::filesystem::exists(path));  // written at the flush
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(FileSettingsStore(path).GetLoadResult().status, SettingsLoadResult::Status::Loaded);
}

// Pins the exact file format, so a change in order, spacing or escaping shows up here. Keys and
// values are expected in sorted order, not in the order they were set. The parent key "Software"
// gets a header although only a deeper key was created, and the CurrentUser root, which holds no
// values of its own, gets none.
TEST_F(FileSettingsStoreTest, FileIsReadableText) {
    FileSettingsStore store(path);
    store.CreateKey(kUser, "Software\\Game\\Empty");
    platform::WriteDword(store, kUser, "Software\\Game", "WindowMode", 1);
    platform::WriteString(store, kUser, "Software\\Game", "Say \"hi\"\\", "\xB0\n");
    platform::WriteString(store, kMachine, "", "", "root");
    store.SetValue(kUser, "Software\\Game", "Blob", RegistryValue{platform::REG_BINARY, {0x0a, 0xff}});
    // Type 5 has no word in the format, so it is written by number with its bytes in hex.
    store.SetValue(kUser, "Software\\Game", "Odd", RegistryValue{5, {0, 0, 0, 0x2a}});
    ASSERT_TRUE(store.Flush());

    EXPECT_EQ(testkit::ReadDiskFile(path),
              "# Morvania settings. Names and texts are quoted bytes: \\\" \\\\ and \\xHH escapes.\n"
              "[LocalMachine \"\"]\n"
              "\"\" sz \"root\"\n"
              "[CurrentUser \"Software\"]\n"
              "[CurrentUser \"Software\\\\Game\"]\n"
              "\"Blob\" binary 0aff\n"
              "\"Odd\" type:5 0000002a\n"
              "\"Say \\\"hi\\\"\\\\\" sz \"\\xb0\\x0a\"\n"
              "\"WindowMode\" dword 1\n"
              "[CurrentUser \"Software\\\\Game\\\\Empty\"]\n");
}

// Covers data that does not fit its declared type as well as ordinary values, because the store
// must return the exact bytes and type it was given.
TEST_F(FileSettingsStoreTest, EveryValueRoundTripsThroughASecondStore) {
    std::vector<uint8_t> allBytes;
    for (int byte = 0; byte < 256; ++byte) {
        allBytes.push_back(static_cast<uint8_t>(byte));
    }
    std::vector<uint8_t> textWithAllBytes = allBytes;
    // One more zero after the 256 bytes: the text then contains a zero in the middle and also ends
    // in one, so a writer that stops at the first zero would lose data.
    textWithAllBytes.push_back(0);
    // Starts at the second element to leave out zero, which makes a name of 255 bytes with quotes,
    // backslashes and line breaks among them.
    const std::string oddName(allBytes.begin() + 1, allBytes.end());  // every byte but '\0'

    {
        FileSettingsStore store(path);
        ASSERT_TRUE(store.CreateKey(kUser, "Software\\MixedCase\\Empty"));
        ASSERT_TRUE(store.CreateKey(kMachine, "SOFTWARE\\\xC7\xD1"));
        ASSERT_TRUE(store.CreateKey(kUser, "Key \"quoted\" ]["));
        // Several entries are irregular on purpose: texts without a closing zero, a three-byte
        // dword, a one-byte qword and empty data. Writing them in the usual number or text form
        // would change their length on reload.
        const std::vector<std::pair<std::string, RegistryValue>> values = {
            {"", {platform::REG_SZ, {'d', 0}}},
            {"None", {platform::REG_NONE, {}}},
            {"NoneWithBytes", {platform::REG_NONE, {1, 2}}},
            {"Text", {platform::REG_SZ, textWithAllBytes}},
            {"TextWithoutZero", {platform::REG_SZ, {'a', 'b'}}},
            {"EmptyText", {platform::REG_SZ, {}}},
            {"OnlyZero", {platform::REG_SZ, {0}}},
            {"Expand", {platform::REG_EXPAND_SZ, {'%', 'A', '%', 0}}},
            {"Multi", {platform::REG_MULTI_SZ, {'a', 0, 'b', 0, 0}}},
            {"Binary", {platform::REG_BINARY, allBytes}},
            {"EmptyBinary", {platform::REG_BINARY, {}}},
            {"Dword", {platform::REG_DWORD, {0xff, 0xff, 0xff, 0xff}}},
            {"ShortDword", {platform::REG_DWORD, {1, 2, 3}}},
            {"Qword", {platform::REG_QWORD, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}}},
            {"ShortQword", {platform::REG_QWORD, {1}}},
            {"BigEndian", {5, {0, 0, 0, 1}}},
            {"HighType", {0xffffffffu, {7}}},
            {oddName, {platform::REG_DWORD, {0, 0, 0, 0}}},
        };
        for (const auto& [name, value] : values) {
            ASSERT_TRUE(store.SetValue(kUser, "Software\\MixedCase", name, value));
        }
        // The key was created as "SOFTWARE" and is written to here as "software". Names match
        // regardless of ASCII case, and the spelling of the first creation is the one kept, as the
        // ListSubkeys check below confirms.
        ASSERT_TRUE(platform::WriteString(store, kMachine, "software\\\xC7\xD1", "\xC7\xD1", "\xB0\xA1"));
        ASSERT_TRUE(platform::WriteDword(store, kUser, "", "RootValue", 7));
        ASSERT_TRUE(store.Flush());

        // Opened while the first store is still alive, so only what the flush has written can be
        // seen here.
        FileSettingsStore reloaded(path);
        EXPECT_EQ(reloaded.GetLoadResult().status, SettingsLoadResult::Status::Loaded);
        EXPECT_EQ(Dump(reloaded), Dump(store));
        EXPECT_THAT(reloaded.ListSubkeys(kUser, "Software"), ElementsAre("MixedCase"));
        EXPECT_THAT(reloaded.ListSubkeys(kMachine, ""), ElementsAre("SOFTWARE"));
    }

    // Whatever the bytes, the file stays printable ASCII lines.
    for (const char c : testkit::ReadDiskFile(path)) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes outside 0x20 to 0x7e must have been escaped. The line feed is the one exception,
        // because it ends the lines.
        EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte <= 0x7e)) << "byte " << int(byte);
    }
}

// Setting, deleting a value and deleting a key must each mark the store as changed. A kind of
// change that did not would make the flush skip the write, and the reloaded copy would differ.
TEST_F(FileSettingsStoreTest, EveryKindOfChangeIsSaved) {
    FileSettingsStore store(path);
    store.CreateKey(kUser, "Software\\Game\\Options");
    platform::WriteDword(store, kUser, "Software\\Game", "Keep", 1);
    platform::WriteDword(store, kUser, "Software\\Game", "Drop", 2);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Dump(FileSettingsStore(path)), Dump(store));

    ASSERT_TRUE(store.DeleteValue(kUser, "Software\\Game", "Drop"));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Dump(FileSettingsStore(path)), Dump(store));

    ASSERT_TRUE(store.DeleteKey(kUser, "Software\\Game\\Options"));
    ASSERT_TRUE(store.Flush());
    FileSettingsStore reloaded(path);
    EXPECT_EQ(Dump(reloaded), Dump(store));
    EXPECT_FALSE(reloaded.KeyExists(kUser, "Software\\Game\\Options"));
    EXPECT_EQ(platform::ReadDword(reloaded, kUser, "Software\\Game", "Keep"), 1u);
}

// Setting a value under a missing key is refused and does not create the key. Refused changes
// leave nothing to save, so the flush succeeds without writing and the count stays at 1 from the
// first save.
TEST_F(FileSettingsStoreTest, RefusedChangesLeaveTheFileAlone) {
    FileSettingsStore store(path);
    platform::WriteDword(store, kUser, "", "Width", 800);
    ASSERT_TRUE(store.Flush());
    const std::string before = testkit::ReadDiskFile(path);

    EXPECT_FALSE(platform::WriteDword(store, kUser, "Missing", "Width", 1));
    EXPECT_FALSE(store.DeleteValue(kUser, "", "Missing"));
    EXPECT_FALSE(store.DeleteKey(kUser, "Missing"));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetWriteCount(), 1);
    EXPECT_EQ(testkit::ReadDiskFile(path), before);
    // The prefix ends in a dot, so it matches temporary and moved-aside files but not registry.txt
    // itself.
    EXPECT_TRUE(FilesStartingWith(folder.File("morvania"), "registry.txt.").empty());
}

// The file mixes both kinds of line end, indentation, tabs, blank lines and hex digits in either
// case, none of which the store writes itself. The second header repeats the key in lower case and
// must continue the same key.
TEST_F(FileSettingsStoreTest, HandWrittenFileWithCommentsAndWindowsLineEndsLoads) {
    std::filesystem::create_directories(folder.File("morvania"));
    testkit::WriteDiskFile(path,
              "# my settings\r\n"
              "\r\n"
              "  [CurrentUser   \"Software\\\\Game\"]  \r\n"
              "\t\"Width\"   dword   800\r\n"
              "\"Name\" sz \"A\\x42\\\"C\"\n"
              "\"Bytes\" binary 0A0b\n"
              "[CurrentUser \"software\\\\game\"]\n"
              "\"Last\" type:3\n");
    FileSettingsStore store(path);
    ASSERT_EQ(store.GetLoadResult().status, SettingsLoadResult::Status::Loaded)
        << store.GetLoadResult().error;
    EXPECT_EQ(platform::ReadDword(store, kUser, "Software\\Game", "Width"), 800u);
    // The escape \x42 is the letter B and \" is a quote, so A\x42\"C reads as the four characters
    // AB"C.
    EXPECT_EQ(platform::ReadString(store, kUser, "Software\\Game", "Name"), "AB\"C");
    EXPECT_EQ(store.QueryValue(kUser, "Software\\Game", "Bytes"),
              (RegistryValue{platform::REG_BINARY, {10, 11}}));
    // Type number 3 is the same type as the word "binary", and a type with nothing behind it means
    // empty data.
    EXPECT_EQ(store.QueryValue(kUser, "Software\\Game", "Last"), (RegistryValue{platform::REG_BINARY, {}}));
}

struct DamagedCase {
    const char* what;
    std::string text;
    int line;
};

class DamagedFileTest : public FileSettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

// The number .damaged-1 is already taken, so the file must go to .damaged-2 and neither may be
// overwritten later. The load, the move and the report all happen in the constructor.
TEST_P(DamagedFileTest, IsMovedAsideReportedAndNeverOverwritten) {
    const DamagedCase& damaged = GetParam();
    std::filesystem::create_directories(folder.File("morvania"));
    testkit::WriteDiskFile(path, damaged.text);
    // An earlier damaged file is kept as it is.
    testkit::WriteDiskFile(path + ".damaged-1", "earlier");

    FileSettingsStore store(path);
    const SettingsLoadResult& result = store.GetLoadResult();
    EXPECT_EQ(result.status, SettingsLoadResult::Status::Damaged);
    EXPECT_THAT(result.error, HasSubstr(path));
    EXPECT_THAT(result.error, HasSubstr("line " + std::to_string(damaged.line) + ":"));
    EXPECT_EQ(result.movedTo, path + ".damaged-2");
    EXPECT_THAT(result.error, HasSubstr(result.movedTo));
    EXPECT_EQ(testkit::ReadDiskFile(path + ".damaged-2"), damaged.text);
    EXPECT_EQ(testkit::ReadDiskFile(path + ".damaged-1"), "earlier");
    EXPECT_FALSE(std::filesystem::exists(path));
    // Nothing read before the bad line may remain: some cases hold a valid key or value ahead of
    // the damage, and the store must still equal an empty one.
    EXPECT_EQ(Dump(store), Dump(platform::MemorySettingsStore()));

    // The store works from empty and the damaged files stay.
    EXPECT_TRUE(platform::WriteDword(store, kUser, "", "Width", 800));
    EXPECT_TRUE(store.Flush());
    // The damaged file was moved away, so the save creates a new file at the old path and a reload
    // finds it.
    EXPECT_EQ(platform::ReadDword(FileSettingsStore(path), kUser, "", "Width"), 800u);
    EXPECT_EQ(testkit::ReadDiskFile(path + ".damaged-2"), damaged.text);
}

INSTANTIATE_TEST_SUITE_P(
    FileSettingsStore, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"value before any key", "\"x\" dword 1\n", 1},
        DamagedCase{"unknown root", "# c\n[Nowhere \"A\"]\n", 2},
        DamagedCase{"header without ]", "[CurrentUser \"A\"\n", 1},
        DamagedCase{"dword too large", "[CurrentUser \"A\"]\n\"x\" dword 1\n\"y\" dword 4294967296\n", 3},
        DamagedCase{"negative dword", "[CurrentUser \"A\"]\n\"x\" dword -1\n", 2},
        DamagedCase{"unclosed text", "[CurrentUser \"A\"]\n\"x\" sz \"open\n", 2},
        DamagedCase{"bad escape", "[CurrentUser \"A\"]\n\"x\" sz \"a\\q\"\n", 2},
        DamagedCase{"short hex escape", "[CurrentUser \"A\"]\n\"x\" sz \"a\\x4\"\n", 2},
        DamagedCase{"bad hex", "[CurrentUser \"A\"]\n\"x\" binary 0g\n", 2},
        DamagedCase{"odd hex", "[CurrentUser \"A\"]\n\"x\" binary 012\n", 2},
        DamagedCase{"unknown type", "[CurrentUser \"A\"]\n\"x\" float 1.5\n", 2},
        DamagedCase{"type without number", "[CurrentUser \"A\"]\n\"x\" type: 00\n", 2},
        DamagedCase{"value twice", "[CurrentUser \"A\"]\n\"x\" dword 1\n[CurrentUser \"a\"]\n\"X\" dword 2\n",
                    4},
        DamagedCase{"text after the value", "[CurrentUser \"A\"]\n\"x\" dword 1 2\n", 2},
        DamagedCase{"binary garbage", std::string("\x00\xff\x01garbage", 10), 1}),
    [](const ::testing::TestParamInfo<DamagedCase>& caseInfo) {
        std::string name = caseInfo.param.what;
        for (char& c : name) {
            // Test names may hold only letters, digits and underscores, so "bad hex" becomes
            // "bad_hex". The cast is needed because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// The folder is moved with its contents, as the check for the entry inside shows, and the store
// remains usable afterwards.
TEST_F(FileSettingsStoreTest, UnreadableFileIsMovedAsideToo) {
    // A folder where the file should be cannot be read as a file.
    std::filesystem::create_directories(path + "/inside");
    FileSettingsStore store(path);
    EXPECT_EQ(store.GetLoadResult().status, SettingsLoadResult::Status::Damaged);
    EXPECT_THAT(store.GetLoadResult().error, HasSubstr("cannot be read"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1/inside"));
    EXPECT_TRUE(store.CreateKey(kUser, "A"));
}

TEST_F(FileSettingsStoreTest, KillBetweenWriteAndRenameKeepsTheOldFile) {
    {
        // There is no explicit flush: leaving the block destroys the store, which saves the old
        // value before the file is read.
        FileSettingsStore store(path);
        ASSERT_TRUE(store.CreateKey(kUser, "Software\\Game"));
        ASSERT_TRUE(platform::WriteString(store, kUser, "Software\\Game", "Name", "old"));
    }
    const std::string before = testkit::ReadDiskFile(path);

    // The hook runs after the new contents are in the temporary file and before the rename.
    // SIGKILL cannot be caught, so no cleanup follows, much like a sudden power-off of the program
    // at its worst moment.
    EXPECT_EXIT(
        {
            FileSettingsStore store(path);
            store.SetBeforeRenameHook([] { std::raise(SIGKILL); });
            platform::WriteString(store, kUser, "Software\\Game", "Name", "new");
            store.Flush();
            std::exit(0);  // not reached when the hook ran
        },
        ::testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(testkit::ReadDiskFile(path), before);
    // The half-done save left its temp file behind, with the new contents.
    const std::vector<std::string> leftovers =
        FilesStartingWith(folder.File("morvania"), "registry.txt.tmp-");
    // Exactly one leftover containing "new" proves that the kill came after the write; a kill
    // before it would make the unchanged old file say nothing about the rename.
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_THAT(testkit::ReadDiskFile(folder.File("morvania/" + leftovers[0])), HasSubstr("\"new\""));

    // The leftover must not disturb anything: loading uses the old file, and the next save still
    // goes through with the stray temporary file beside it.
    FileSettingsStore store(path);
    EXPECT_EQ(store.GetLoadResult().status, SettingsLoadResult::Status::Loaded);
    EXPECT_EQ(platform::ReadString(store, kUser, "Software\\Game", "Name"), "old");
    EXPECT_TRUE(platform::WriteString(store, kUser, "Software\\Game", "Name", "newer"));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(platform::ReadString(FileSettingsStore(path), kUser, "Software\\Game", "Name"), "newer");
}

TEST_F(FileSettingsStoreTest, FailedWriteKeepsTheFileAndIsTriedAgainAfterTheNextChange) {
    FileSettingsStore store(path);
    ASSERT_TRUE(platform::WriteDword(store, kUser, "", "Width", 800));
    ASSERT_TRUE(store.Flush());
    const std::string before = testkit::ReadDiskFile(path);

    {
        // The value's 8192 bytes take 16384 hex digits in the file, so the save passes the
        // 4096-byte limit. The change itself is accepted, since it only touches memory.
        testkit::FileSizeLimit limit(4096);
        EXPECT_TRUE(store.SetValue(kUser, "", "Big",
                                   RegistryValue{platform::REG_BINARY, std::vector<uint8_t>(8192)}));
        EXPECT_FALSE(store.Flush());
        EXPECT_THAT(store.GetLastSaveError(), HasSubstr("cannot write"));
        // Not tried again until something changes.
        EXPECT_FALSE(store.Flush());
        // One successful save and one failed attempt make two; the second flush in this block
        // reports the failure again without trying to write.
        EXPECT_EQ(store.GetWriteCount(), 2);
    }
    // The change stays in the store; the file and the folder are as they were.
    EXPECT_TRUE(store.QueryValue(kUser, "", "Big").has_value());
    // The failed save stopped at its temporary file, which was removed, so the last good settings
    // are still in place.
    EXPECT_EQ(testkit::ReadDiskFile(path), before);
    EXPECT_TRUE(FilesStartingWith(folder.File("morvania"), "registry.txt.tmp-").empty());

    // The next change writes both.
    EXPECT_TRUE(platform::WriteDword(store, kUser, "", "Height", 600));
    // The limit ended with the block above. The new value marks the store as changed again, and
    // since the whole store is written, the large value that failed before is saved with it.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.GetLastSaveError().empty());
    FileSettingsStore reloaded(path);
    EXPECT_EQ(platform::ReadDword(reloaded, kUser, "", "Height"), 600u);
    const std::optional<RegistryValue> big = reloaded.QueryValue(kUser, "", "Big");
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->data.size(), 8192u);
}

// A regular file stands where the settings folder should be. Loading treats this as a missing file
// and not as damage, so nothing is moved; the problem appears at the flush, when the folder cannot
// be created.
TEST_F(FileSettingsStoreTest, FolderThatCannotBeMadeFailsTheFlush) {
    const std::string blocker = folder.File("blocker");
    testkit::WriteDiskFile(blocker, "a file, not a folder");
    FileSettingsStore store(blocker + "/registry.txt");
    EXPECT_EQ(store.GetLoadResult().status, SettingsLoadResult::Status::Missing);
    EXPECT_TRUE(store.CreateKey(kUser, "A"));
    EXPECT_FALSE(store.Flush());
    EXPECT_THAT(store.GetLastSaveError(), HasSubstr("cannot create the folder"));
    EXPECT_EQ(testkit::ReadDiskFile(blocker), "a file, not a folder");
}

// A write covers the whole store, so any number of changes before a flush costs one write: the key
// and twelve values leave the count at 0 and the flush raises it to 1.
TEST_F(FileSettingsStoreTest, ChangesBeforeAFlushAreWrittenOnce) {
    FileSettingsStore store(path);
    ASSERT_TRUE(store.CreateKey(kUser, "Software\\Game"));
    for (uint32_t i = 0; i < 12; ++i) {
        ASSERT_TRUE(platform::WriteDword(store, kUser, "Software\\Game", "Value" + std::to_string(i), i));
    }
    EXPECT_EQ(store.GetWriteCount(), 0);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetWriteCount(), 1);
    EXPECT_EQ(platform::ReadDword(FileSettingsStore(path), kUser, "Software\\Game", "Value11"), 11u);

    // A flush with nothing changed writes nothing.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetWriteCount(), 1);
    ASSERT_TRUE(platform::WriteDword(store, kUser, "Software\\Game", "Value0", 100));
    EXPECT_TRUE(store.Flush());
    // One changed value is enough for another write, which shows that the flush without changes
    // did not stop later saves.
    EXPECT_EQ(store.GetWriteCount(), 2);
}

// The inner block ends the store without a call to Flush, so the value can reach the disk only
// through the destructor.
TEST_F(FileSettingsStoreTest, TheStoreFlushesWhenItGoes) {
    {
        FileSettingsStore store(path);
        ASSERT_TRUE(platform::WriteString(store, kUser, "", "Name", "kept"));
    }
    EXPECT_EQ(platform::ReadString(FileSettingsStore(path), kUser, "", "Name"), "kept");
}

// The child changes the name once more after its flush and then dies. SIGKILL skips the
// destructor, which would have saved that last change, so the parent must find the values as they
// were at the flush.
TEST_F(FileSettingsStoreTest, KillAfterAFlushKeepsTheFlushedChanges) {
    EXPECT_EXIT(
        {
            FileSettingsStore store(path);
            store.CreateKey(kUser, "Software\\Game");
            platform::WriteString(store, kUser, "Software\\Game", "Name", "flushed");
            platform::WriteDword(store, kUser, "Software\\Game", "Width", 1024);
            store.Flush();  // the end of a frame
            platform::WriteString(store, kUser, "Software\\Game", "Name", "never flushed");
            std::raise(SIGKILL);
            std::exit(0);  // not reached
        },
        ::testing::KilledBySignal(SIGKILL), "");

    FileSettingsStore store(path);
    EXPECT_EQ(store.GetLoadResult().status, SettingsLoadResult::Status::Loaded);
    EXPECT_EQ(platform::ReadString(store, kUser, "Software\\Game", "Name"), "flushed");
    EXPECT_EQ(platform::ReadDword(store, kUser, "Software\\Game", "Width"), 1024u);
}

// Special files and oversized files in the settings file's place are moved
// aside like any file that cannot be read, without blocking.
struct UnreadableCase {
    const char* what;
    // Receives the full path of the settings file and puts something unreadable there; the folder
    // around it already exists.
    std::function<void(const std::string&)> plant;
    // The part of the error text that follows the path, which is why each one starts with a space.
    const char* message;
};

class UnreadableSettingsFileTest : public FileSettingsStoreTest,
                                   public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSettingsFileTest, IsMovedAsideWithAClearMessage) {
    std::filesystem::create_directories(folder.File("morvania"));
    GetParam().plant(path);

    FileSettingsStore store(path);
    const SettingsLoadResult& result = store.GetLoadResult();
    EXPECT_EQ(result.status, SettingsLoadResult::Status::Damaged);
    // Joins the fixed opening, the path and the case's text, so the wording and the place of the
    // path in the message are both checked.
    EXPECT_THAT(result.error, HasSubstr("The settings file " + path + GetParam().message));
    EXPECT_EQ(result.movedTo, path + ".damaged-1");
    // symlink_status asks about the entry itself, so a moved link counts as present whatever it
    // points at.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".damaged-1")));
    // Saving must work at once, because the move has freed the path for a regular file.
    EXPECT_TRUE(platform::WriteDword(store, kUser, "", "Width", 800));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(platform::ReadDword(FileSettingsStore(path), kUser, "", "Width"), 800u);
}

INSTANTIATE_TEST_SUITE_P(
    FileSettingsStore, UnreadableSettingsFileTest,
    ::testing::Values(
        UnreadableCase{"Fifo", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
                       " cannot be read: it is not a regular file"},
        UnreadableCase{"DevZeroLink",
                       [](const std::string& at) { std::filesystem::create_symlink("/dev/zero", at); },
                       " cannot be read: it is not a regular file"},
        UnreadableCase{"Oversized",
                       [](const std::string& at) {
                           // Begins as a valid file and is padded with comment lines until it is
                           // just over the limit, so its size is the only reason to refuse it.
                           std::string text = "[CurrentUser \"A\"]\n";
                           while (text.size() <= FileSettingsStore::kMaxFileBytes) text += "# padding line\n";
                           testkit::WriteDiskFile(at, text);
                       },
                       " is not read: it is larger than 8 MB, the most it may hold"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& param) { return std::string(param.param.what); });

}  // namespace
