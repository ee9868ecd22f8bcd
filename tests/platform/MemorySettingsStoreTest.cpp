/*
 * Exercises an in-memory settings store shaped like the Windows registry: separate roots,
 * backslash-separated key paths, and named values made of a type and raw bytes. Keys and values
 * are looked up without regard to ASCII case but are listed under the name they were first given.
 * A key must exist before a value can be written to it, so the fixture creates one under the
 * current user and the tests start from there. The last tests cover the helpers that read and
 * write numbers and strings on top of those raw values.
 */
#include "platform/MemorySettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using platform::MemorySettingsStore;
using platform::RegistryRoot;
using platform::RegistryValue;
using ::testing::ElementsAre;

constexpr RegistryRoot kMemoryStoreUser = RegistryRoot::CurrentUser;
constexpr RegistryRoot kMemoryStoreMachine = RegistryRoot::LocalMachine;

// Builds a value from a braced byte list, so that tests can state the exact stored bytes,
// including ones the typed helpers would not write.
RegistryValue Value(uint32_t type, std::vector<uint8_t> data) { return RegistryValue{type, std::move(data)}; }

class MemorySettingsStoreTest : public ::testing::Test {
protected:
    // gtest constructs the fixture anew for each test, so changes never carry over. Only the
    // current user's root gets the key; the machine root starts without it. The parent "Software"
    // is created along the way.
    MemorySettingsStoreTest() { store.CreateKey(kMemoryStoreUser, "Software\\Game"); }

    MemorySettingsStore store;
};

TEST_F(MemorySettingsStoreTest, KeyNamesMatchWithoutCaseAndKeepTheirFirstCase) {
    EXPECT_TRUE(store.KeyExists(kMemoryStoreUser, "SOFTWARE\\game"));
    // Parents are matched without case as well, so this adds "Options" under the existing
    // "Software\\Game" instead of starting a second tree. The lists below would show a duplicate.
    EXPECT_TRUE(store.CreateKey(kMemoryStoreUser, "software\\GAME\\Options"));

    EXPECT_THAT(store.ListSubkeys(kMemoryStoreUser, ""), ElementsAre("Software"));
    EXPECT_THAT(store.ListSubkeys(kMemoryStoreUser, "Software"), ElementsAre("Game"));
    EXPECT_THAT(store.ListSubkeys(kMemoryStoreUser, "Software\\Game"), ElementsAre("Options"));
}

// Leading, doubled and trailing backslashes make no difference, for creating as well as for
// looking up. A path with no segments left names the root, which exists without being created.
TEST_F(MemorySettingsStoreTest, EmptyPathSegmentsAreIgnored) {
    EXPECT_TRUE(store.KeyExists(kMemoryStoreUser, "\\Software\\\\Game\\"));
    EXPECT_TRUE(store.KeyExists(kMemoryStoreUser, ""));  // the root itself
    EXPECT_TRUE(store.CreateKey(kMemoryStoreUser, "\\\\A\\\\B\\"));
    EXPECT_TRUE(store.KeyExists(kMemoryStoreUser, "A\\B"));
    EXPECT_THAT(store.ListSubkeys(kMemoryStoreUser, "A"), ElementsAre("B"));
}

TEST_F(MemorySettingsStoreTest, OnlyAsciiLettersAreFolded) {
    // 0xC0 and 0xE0 differ by the ASCII case bit but are code-page bytes.
    EXPECT_TRUE(store.CreateKey(kMemoryStoreUser, "\xC0"));
    EXPECT_FALSE(store.KeyExists(kMemoryStoreUser, "\xE0"));
    EXPECT_TRUE(store.CreateKey(kMemoryStoreUser, "\xE0"));
    // Three keys: "Software" from the fixture and the two single-byte names, which would have
    // become one key if bytes above the ASCII range were folded.
    EXPECT_EQ(store.ListSubkeys(kMemoryStoreUser, "").size(), 3u);
}

TEST_F(MemorySettingsStoreTest, RootsAreSeparate) {
    EXPECT_FALSE(store.KeyExists(kMemoryStoreMachine, "Software\\Game"));
    EXPECT_TRUE(platform::WriteDword(store, kMemoryStoreUser, "Software\\Game", "Width", 800));
    // Fails because this root has no such key yet, even though the other root does. The same write
    // succeeds once the key is created.
    EXPECT_FALSE(platform::WriteDword(store, kMemoryStoreMachine, "Software\\Game", "Width", 1024));
    EXPECT_TRUE(store.CreateKey(kMemoryStoreMachine, "Software\\Game"));
    EXPECT_TRUE(platform::WriteDword(store, kMemoryStoreMachine, "Software\\Game", "Width", 1024));
    EXPECT_EQ(platform::ReadDword(store, kMemoryStoreUser, "Software\\Game", "Width"), 800u);
    EXPECT_EQ(platform::ReadDword(store, kMemoryStoreMachine, "Software\\Game", "Width"), 1024u);
}

// A read gives an empty optional for a missing value and an optional holding 0 for a stored zero,
// so callers can tell "not set" from "set to 0". Deleting restores the first state, and a second
// delete reports failure.
TEST_F(MemorySettingsStoreTest, MissingValueIsDistinctFromZero) {
    EXPECT_EQ(platform::ReadDword(store, kMemoryStoreUser, "Software\\Game", "Sound"), std::nullopt);
    EXPECT_TRUE(platform::WriteDword(store, kMemoryStoreUser, "Software\\Game", "Sound", 0));
    EXPECT_EQ(platform::ReadDword(store, kMemoryStoreUser, "Software\\Game", "Sound"), 0u);
    EXPECT_TRUE(store.DeleteValue(kMemoryStoreUser, "Software\\Game", "Sound"));
    EXPECT_EQ(platform::ReadDword(store, kMemoryStoreUser, "Software\\Game", "Sound"), std::nullopt);
    EXPECT_FALSE(store.DeleteValue(kMemoryStoreUser, "Software\\Game", "Sound"));
}

TEST_F(MemorySettingsStoreTest, ValueNamesMatchWithoutCaseAndKeepTheirFirstCase) {
    ASSERT_TRUE(platform::WriteDword(store, kMemoryStoreUser, "Software\\Game", "WindowMode", 1));
    // Replaces the data of the existing value but not its name: the read gives 2, and the list has
    // a single entry in the first spelling.
    ASSERT_TRUE(platform::WriteDword(store, kMemoryStoreUser, "Software\\Game", "WINDOWMODE", 2));
    EXPECT_EQ(platform::ReadDword(store, kMemoryStoreUser, "Software\\Game", "windowmode"), 2u);
    EXPECT_THAT(store.ListValues(kMemoryStoreUser, "Software\\Game"), ElementsAre("WindowMode"));
}

TEST_F(MemorySettingsStoreTest, EmptyNameIsTheDefaultValue) {
    ASSERT_TRUE(platform::WriteString(store, kMemoryStoreUser, "Software\\Game", "", "default"));
    ASSERT_TRUE(platform::WriteString(store, kMemoryStoreUser, "Software\\Game", "Other", "other"));
    EXPECT_EQ(platform::ReadString(store, kMemoryStoreUser, "Software\\Game", ""), "default");
    // The default value is listed like any other, under its empty name, which sorts first.
    EXPECT_THAT(store.ListValues(kMemoryStoreUser, "Software\\Game"), ElementsAre("", "Other"));
    // A key holds no default value until one is set.
    store.CreateKey(kMemoryStoreUser, "Software\\Empty");
    EXPECT_EQ(store.QueryValue(kMemoryStoreUser, "Software\\Empty", ""), std::nullopt);
}

// Writing doesn't create the key: a failed write must leave no trace. Reads, deletes and lists on
// a missing key report failure or emptiness in their return value.
TEST_F(MemorySettingsStoreTest, ValuesNeedAnExistingKey) {
    EXPECT_FALSE(platform::WriteString(store, kMemoryStoreUser, "Software\\Missing", "Name", "x"));
    EXPECT_FALSE(store.KeyExists(kMemoryStoreUser, "Software\\Missing"));
    EXPECT_FALSE(store.DeleteValue(kMemoryStoreUser, "Software\\Missing", "Name"));
    EXPECT_EQ(store.QueryValue(kMemoryStoreUser, "Software\\Missing", "Name"), std::nullopt);
    EXPECT_TRUE(store.ListValues(kMemoryStoreUser, "Software\\Missing").empty());
    EXPECT_TRUE(store.ListSubkeys(kMemoryStoreUser, "Software\\Missing").empty());
}

// The store keeps type and bytes as they are, without interpreting them: an empty value, zeros
// inside the data and a type number with no name here must all come back unchanged.
TEST_F(MemorySettingsStoreTest, EveryValueTypeReadsBackAsStored) {
    const std::vector<std::pair<std::string, RegistryValue>> values = {
        {"None", Value(platform::REG_NONE, {})},
        {"Text", Value(platform::REG_SZ, {'a', 0})},
        {"Expand", Value(platform::REG_EXPAND_SZ, {'%', 'X', '%', 0})},
        {"Binary", Value(platform::REG_BINARY, {0, 0xff, 0x80})},
        {"Dword", Value(platform::REG_DWORD, {1, 2, 3, 4})},
        {"Multi", Value(platform::REG_MULTI_SZ, {'a', 0, 'b', 0, 0})},
        {"Qword", Value(platform::REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8})},
        {"Unnamed type", Value(0x1234, {9})},
    };
    for (const auto& [name, value] : values) {
        ASSERT_TRUE(store.SetValue(kMemoryStoreUser, "Software\\Game", name, value)) << name;
    }
    // A loop of its own, so that each value is read after all the others have been written and a
    // mix-up between names would show.
    for (const auto& [name, value] : values) {
        EXPECT_EQ(store.QueryValue(kMemoryStoreUser, "software\\game", name), value) << name;
    }
}

TEST_F(MemorySettingsStoreTest, ListsAreInTheOrderOfFoldedNames) {
    // Byte order of the names as written would put "A" and "C" before "_" and "b".
    for (const char* name : {"b", "A", "_", "C"}) {
        store.CreateKey(kMemoryStoreUser, std::string("Software\\Game\\") + name);
        platform::WriteDword(store, kMemoryStoreUser, "Software\\Game", name, 1);
    }
    // The order is that of the names in lower case: '_' (0x5F) comes before 'a' (0x61). Folding to
    // upper case would put it after the letters, since 'A' is 0x41.
    EXPECT_THAT(store.ListSubkeys(kMemoryStoreUser, "Software\\Game"), ElementsAre("_", "A", "b", "C"));
    EXPECT_THAT(store.ListValues(kMemoryStoreUser, "Software\\Game"), ElementsAre("_", "A", "b", "C"));
}

// "A\\Deep" counts only through its parent "A", and "GameX" must not appear, although its path
// begins with the same characters as "Software\\Game".
TEST_F(MemorySettingsStoreTest, ListSubkeysGivesChildrenOnly) {
    store.CreateKey(kMemoryStoreUser, "Software\\Game\\A\\Deep");
    store.CreateKey(kMemoryStoreUser, "Software\\Game\\B");
    store.CreateKey(kMemoryStoreUser, "Software\\GameX");
    EXPECT_THAT(store.ListSubkeys(kMemoryStoreUser, "Software\\Game"), ElementsAre("A", "B"));
}

// Keys are deleted from the bottom up: the parent is refused while "Options" exists and goes once
// that is gone. Missing keys and the root itself are refused too. Values don't stand in the way,
// since "Options" still holds one when it is deleted.
TEST_F(MemorySettingsStoreTest, DeleteKeyRefusesKeysWithSubkeys) {
    store.CreateKey(kMemoryStoreUser, "Software\\Game\\Options");
    platform::WriteDword(store, kMemoryStoreUser, "Software\\Game\\Options", "Width", 800);

    EXPECT_FALSE(store.DeleteKey(kMemoryStoreUser, "Software\\Game"));
    EXPECT_TRUE(store.KeyExists(kMemoryStoreUser, "Software\\Game"));
    EXPECT_FALSE(store.DeleteKey(kMemoryStoreUser, "Software\\Game\\Missing"));
    EXPECT_FALSE(store.DeleteKey(kMemoryStoreUser, ""));

    EXPECT_TRUE(store.DeleteKey(kMemoryStoreUser, "SOFTWARE\\GAME\\OPTIONS"));
    EXPECT_FALSE(store.KeyExists(kMemoryStoreUser, "Software\\Game\\Options"));
    EXPECT_TRUE(store.DeleteKey(kMemoryStoreUser, "Software\\Game"));
    // A key made again under the old name starts without the old values.
    store.CreateKey(kMemoryStoreUser, "Software\\Game\\Options");
    EXPECT_EQ(store.QueryValue(kMemoryStoreUser, "Software\\Game\\Options", "Width"), std::nullopt);
}

// A copy has its own keys and values, so writing to it leaves the original at 800.
TEST_F(MemorySettingsStoreTest, CopiesAreIndependent) {
    platform::WriteDword(store, kMemoryStoreUser, "Software\\Game", "Width", 800);
    MemorySettingsStore copy = store;
    platform::WriteDword(copy, kMemoryStoreUser, "Software\\Game", "Width", 1024);
    EXPECT_EQ(platform::ReadDword(store, kMemoryStoreUser, "Software\\Game", "Width"), 800u);
}

// The typed helpers.

TEST_F(MemorySettingsStoreTest, WriteStringStoresTheTerminatingZero) {
    ASSERT_TRUE(platform::WriteString(store, kMemoryStoreUser, "Software\\Game", "Name", "ab"));
    // Two characters make three stored bytes. The zero belongs to the data, and the read takes it
    // off again.
    EXPECT_EQ(store.QueryValue(kMemoryStoreUser, "Software\\Game", "Name"),
              Value(platform::REG_SZ, {'a', 'b', 0}));
    EXPECT_EQ(platform::ReadString(store, kMemoryStoreUser, "Software\\Game", "Name"), "ab");
}

// Stored strings need not be well formed: a zero in the middle ends the text, and without any zero
// the text ends with the data, so the read never depends on a terminator being there.
TEST_F(MemorySettingsStoreTest, ReadStringEndsAtTheFirstZeroOrTheValueEnd) {
    store.SetValue(kMemoryStoreUser, "Software\\Game", "Inner", Value(platform::REG_SZ, {'a', 0, 'b', 0}));
    store.SetValue(kMemoryStoreUser, "Software\\Game", "Open", Value(platform::REG_SZ, {'a', 'b'}));
    EXPECT_EQ(platform::ReadString(store, kMemoryStoreUser, "Software\\Game", "Inner"), "a");
    EXPECT_EQ(platform::ReadString(store, kMemoryStoreUser, "Software\\Game", "Open"), "ab");
}

TEST_F(MemorySettingsStoreTest, DwordsAreLittleEndian) {
    ASSERT_TRUE(platform::WriteDword(store, kMemoryStoreUser, "Software\\Game", "N", 0x12345678));
    EXPECT_EQ(store.QueryValue(kMemoryStoreUser, "Software\\Game", "N"),
              Value(platform::REG_DWORD, {0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(platform::ReadDword(store, kMemoryStoreUser, "Software\\Game", "N"), 0x12345678u);
}

// The type decides as well as the size: four bytes of REG_BINARY are no number, and a REG_DWORD
// must be exactly four bytes long. Expandable text is refused as a string too.
TEST_F(MemorySettingsStoreTest, TypedReadsRefuseOtherTypesAndSizes) {
    struct Case {
        const char* name;
        RegistryValue value;
        bool isDword;
        bool isString;
    };
    const Case cases[] = {
        {"dword", Value(platform::REG_DWORD, {1, 0, 0, 0}), true, false},
        {"short dword", Value(platform::REG_DWORD, {1, 0, 0}), false, false},
        {"long dword", Value(platform::REG_DWORD, {1, 0, 0, 0, 0}), false, false},
        {"binary of four bytes", Value(platform::REG_BINARY, {1, 0, 0, 0}), false, false},
        {"text", Value(platform::REG_SZ, {'1', 0}), false, true},
        {"expandable text", Value(platform::REG_EXPAND_SZ, {'1', 0}), false, false},
    };
    for (const Case& c : cases) {
        // The same name is used for each case, so this also relies on SetValue replacing the type
        // together with the data.
        store.SetValue(kMemoryStoreUser, "Software\\Game", "V", c.value);
        EXPECT_EQ(platform::ReadDword(store, kMemoryStoreUser, "Software\\Game", "V").has_value(), c.isDword)
            << c.name;
        EXPECT_EQ(platform::ReadString(store, kMemoryStoreUser, "Software\\Game", "V").has_value(),
                  c.isString)
            << c.name;
    }
}

}  // namespace
