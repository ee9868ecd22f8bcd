#include "platform/MemorySettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using platform::MemorySettingsStore;
using platform::RegistryRoot;
using platform::RegistryValue;
using ::testing::ElementsAre;

constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;
constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;

RegistryValue Value(uint32_t type, std::vector<uint8_t> data) { return RegistryValue{type, std::move(data)}; }

class MemorySettingsStoreTest : public ::testing::Test {
protected:
    MemorySettingsStoreTest() { store.CreateKey(kUser, "Software\\Game"); }

    MemorySettingsStore store;
};

TEST_F(MemorySettingsStoreTest, KeyNamesMatchWithoutCaseAndKeepTheirFirstCase) {
    EXPECT_TRUE(store.KeyExists(kUser, "SOFTWARE\\game"));
    EXPECT_TRUE(store.CreateKey(kUser, "software\\GAME\\Options"));

    EXPECT_THAT(store.ListSubkeys(kUser, ""), ElementsAre("Software"));
    EXPECT_THAT(store.ListSubkeys(kUser, "Software"), ElementsAre("Game"));
    EXPECT_THAT(store.ListSubkeys(kUser, "Software\\Game"), ElementsAre("Options"));
}

TEST_F(MemorySettingsStoreTest, EmptyPathSegmentsAreIgnored) {
    EXPECT_TRUE(store.KeyExists(kUser, "\\Software\\\\Game\\"));
    EXPECT_TRUE(store.KeyExists(kUser, ""));  // the root itself
    EXPECT_TRUE(store.CreateKey(kUser, "\\\\A\\\\B\\"));
    EXPECT_TRUE(store.KeyExists(kUser, "A\\B"));
    EXPECT_THAT(store.ListSubkeys(kUser, "A"), ElementsAre("B"));
}

TEST_F(MemorySettingsStoreTest, OnlyAsciiLettersAreFolded) {
    // 0xC0 and 0xE0 differ by the ASCII case bit but are code-page bytes.
    EXPECT_TRUE(store.CreateKey(kUser, "\xC0"));
    EXPECT_FALSE(store.KeyExists(kUser, "\xE0"));
    EXPECT_TRUE(store.CreateKey(kUser, "\xE0"));
    EXPECT_EQ(store.ListSubkeys(kUser, "").size(), 3u);
}

TEST_F(MemorySettingsStoreTest, RootsAreSeparate) {
    EXPECT_FALSE(store.KeyExists(kMachine, "Software\\Game"));
    EXPECT_TRUE(platform::WriteDword(store, kUser, "Software\\Game", "Width", 800));
    EXPECT_FALSE(platform::WriteDword(store, kMachine, "Software\\Game", "Width", 1024));
    EXPECT_TRUE(store.CreateKey(kMachine, "Software\\Game"));
    EXPECT_TRUE(platform::WriteDword(store, kMachine, "Software\\Game", "Width", 1024));
    EXPECT_EQ(platform::ReadDword(store, kUser, "Software\\Game", "Width"), 800u);
    EXPECT_EQ(platform::ReadDword(store, kMachine, "Software\\Game", "Width"), 1024u);
}

TEST_F(MemorySettingsStoreTest, MissingValueIsDistinctFromZero) {
    EXPECT_EQ(platform::ReadDword(store, kUser, "Software\\Game", "Sound"), std::nullopt);
    EXPECT_TRUE(platform::WriteDword(store, kUser, "Software\\Game", "Sound", 0));
    EXPECT_EQ(platform::ReadDword(store, kUser, "Software\\Game", "Sound"), 0u);
    EXPECT_TRUE(store.DeleteValue(kUser, "Software\\Game", "Sound"));
    EXPECT_EQ(platform::ReadDword(store, kUser, "Software\\Game", "Sound"), std::nullopt);
    EXPECT_FALSE(store.DeleteValue(kUser, "Software\\Game", "Sound"));
}

TEST_F(MemorySettingsStoreTest, ValueNamesMatchWithoutCaseAndKeepTheirFirstCase) {
    ASSERT_TRUE(platform::WriteDword(store, kUser, "Software\\Game", "WindowMode", 1));
    ASSERT_TRUE(platform::WriteDword(store, kUser, "Software\\Game", "WINDOWMODE", 2));
    EXPECT_EQ(platform::ReadDword(store, kUser, "Software\\Game", "windowmode"), 2u);
    EXPECT_THAT(store.ListValues(kUser, "Software\\Game"), ElementsAre("WindowMode"));
}

TEST_F(MemorySettingsStoreTest, EmptyNameIsTheDefaultValue) {
    ASSERT_TRUE(platform::WriteString(store, kUser, "Software\\Game", "", "default"));
    ASSERT_TRUE(platform::WriteString(store, kUser, "Software\\Game", "Other", "other"));
    EXPECT_EQ(platform::ReadString(store, kUser, "Software\\Game", ""), "default");
    EXPECT_THAT(store.ListValues(kUser, "Software\\Game"), ElementsAre("", "Other"));
    // A key holds no default value until one is set.
    store.CreateKey(kUser, "Software\\Empty");
    EXPECT_EQ(store.QueryValue(kUser, "Software\\Empty", ""), std::nullopt);
}

TEST_F(MemorySettingsStoreTest, ValuesNeedAnExistingKey) {
    EXPECT_FALSE(platform::WriteString(store, kUser, "Software\\Missing", "Name", "x"));
    EXPECT_FALSE(store.KeyExists(kUser, "Software\\Missing"));
    EXPECT_FALSE(store.DeleteValue(kUser, "Software\\Missing", "Name"));
    EXPECT_EQ(store.QueryValue(kUser, "Software\\Missing", "Name"), std::nullopt);
    EXPECT_TRUE(store.ListValues(kUser, "Software\\Missing").empty());
    EXPECT_TRUE(store.ListSubkeys(kUser, "Software\\Missing").empty());
}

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
        ASSERT_TRUE(store.SetValue(kUser, "Software\\Game", name, value)) << name;
    }
    for (const auto& [name, value] : values) {
        EXPECT_EQ(store.QueryValue(kUser, "software\\game", name), value) << name;
    }
}

TEST_F(MemorySettingsStoreTest, ListsAreInTheOrderOfFoldedNames) {
    // Byte order of the names as written would put "A" and "C" before "_" and "b".
    for (const char* name : {"b", "A", "_", "C"}) {
        store.CreateKey(kUser, std::string("Software\\Game\\") + name);
        platform::WriteDword(store, kUser, "Software\\Game", name, 1);
    }
    EXPECT_THAT(store.ListSubkeys(kUser, "Software\\Game"), ElementsAre("_", "A", "b", "C"));
    EXPECT_THAT(store.ListValues(kUser, "Software\\Game"), ElementsAre("_", "A", "b", "C"));
}

TEST_F(MemorySettingsStoreTest, ListSubkeysGivesChildrenOnly) {
    store.CreateKey(kUser, "Software\\Game\\A\\Deep");
    store.CreateKey(kUser, "Software\\Game\\B");
    store.CreateKey(kUser, "Software\\GameX");
    EXPECT_THAT(store.ListSubkeys(kUser, "Software\\Game"), ElementsAre("A", "B"));
}

TEST_F(MemorySettingsStoreTest, DeleteKeyRefusesKeysWithSubkeys) {
    store.CreateKey(kUser, "Software\\Game\\Options");
    platform::WriteDword(store, kUser, "Software\\Game\\Options", "Width", 800);

    EXPECT_FALSE(store.DeleteKey(kUser, "Software\\Game"));
    EXPECT_TRUE(store.KeyExists(kUser, "Software\\Game"));
    EXPECT_FALSE(store.DeleteKey(kUser, "Software\\Game\\Missing"));
    EXPECT_FALSE(store.DeleteKey(kUser, ""));

    EXPECT_TRUE(store.DeleteKey(kUser, "SOFTWARE\\GAME\\OPTIONS"));
    EXPECT_FALSE(store.KeyExists(kUser, "Software\\Game\\Options"));
    EXPECT_TRUE(store.DeleteKey(kUser, "Software\\Game"));
    // A key made again under the old name starts without the old values.
    store.CreateKey(kUser, "Software\\Game\\Options");
    EXPECT_EQ(store.QueryValue(kUser, "Software\\Game\\Options", "Width"), std::nullopt);
}

TEST_F(MemorySettingsStoreTest, CopiesAreIndependent) {
    platform::WriteDword(store, kUser, "Software\\Game", "Width", 800);
    MemorySettingsStore copy = store;
    platform::WriteDword(copy, kUser, "Software\\Game", "Width", 1024);
    EXPECT_EQ(platform::ReadDword(store, kUser, "Software\\Game", "Width"), 800u);
}

// The typed helpers.

TEST_F(MemorySettingsStoreTest, WriteStringStoresTheTerminatingZero) {
    ASSERT_TRUE(platform::WriteString(store, kUser, "Software\\Game", "Name", "ab"));
    EXPECT_EQ(store.QueryValue(kUser, "Software\\Game", "Name"), Value(platform::REG_SZ, {'a', 'b', 0}));
    EXPECT_EQ(platform::ReadString(store, kUser, "Software\\Game", "Name"), "ab");
}

TEST_F(MemorySettingsStoreTest, ReadStringEndsAtTheFirstZeroOrTheValueEnd) {
    store.SetValue(kUser, "Software\\Game", "Inner", Value(platform::REG_SZ, {'a', 0, 'b', 0}));
    store.SetValue(kUser, "Software\\Game", "Open", Value(platform::REG_SZ, {'a', 'b'}));
    EXPECT_EQ(platform::ReadString(store, kUser, "Software\\Game", "Inner"), "a");
    EXPECT_EQ(platform::ReadString(store, kUser, "Software\\Game", "Open"), "ab");
}

TEST_F(MemorySettingsStoreTest, DwordsAreLittleEndian) {
    ASSERT_TRUE(platform::WriteDword(store, kUser, "Software\\Game", "N", 0x12345678));
    EXPECT_EQ(store.QueryValue(kUser, "Software\\Game", "N"),
              Value(platform::REG_DWORD, {0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(platform::ReadDword(store, kUser, "Software\\Game", "N"), 0x12345678u);
}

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
        store.SetValue(kUser, "Software\\Game", "V", c.value);
        EXPECT_EQ(platform::ReadDword(store, kUser, "Software\\Game", "V").has_value(), c.isDword) << c.name;
        EXPECT_EQ(platform::ReadString(store, kUser, "Software\\Game", "V").has_value(), c.isString)
            << c.name;
    }
}

}  // namespace
