#include "framework/CRegistryKey.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "support/ScopedServices.h"

namespace {

using platform::RegistryRoot;

constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;

class CRegistryKeyTest : public ::testing::Test {
protected:
    platform::MemorySettingsStore settings;
    testkit::ScopedServices services{platform::Services{.settings = &settings}};
    CRegistryKey key;
};

TEST_F(CRegistryKeyTest, EveryCallFailsWhileNoKeyIsOpen) {
    const uint32_t number = 5;
    uint32_t buffer = 0;
    uint32_t size = 0;
    EXPECT_FALSE(key.SetValue("Number", platform::REG_DWORD, &number, 4));
    EXPECT_FALSE(key.QueryValue("Number", platform::REG_DWORD, &buffer, 4));
    EXPECT_FALSE(key.QueryValueSize("Number", size));
    // Opening a missing key leaves the object without a key.
    EXPECT_FALSE(key.Open(kUser, "Software\\Missing"));
    EXPECT_FALSE(key.SetValue("Number", platform::REG_DWORD, &number, 4));
    EXPECT_FALSE(settings.KeyExists(kUser, "Software\\Missing"));
}

TEST_F(CRegistryKeyTest, CreateMakesTheKeyAndOpenFindsIt) {
    ASSERT_TRUE(key.Create(kUser, "Software\\Game\\Options"));
    EXPECT_TRUE(settings.KeyExists(kUser, "Software\\Game\\Options"));
    const uint32_t number = 0x01020304;
    ASSERT_TRUE(key.SetValue("Number", platform::REG_DWORD, &number, sizeof number));

    CRegistryKey other;
    ASSERT_TRUE(other.Open(kUser, "software\\game\\options"));
    uint32_t read = 0;
    EXPECT_TRUE(other.QueryValue("NUMBER", platform::REG_DWORD, &read, sizeof read));
    EXPECT_EQ(read, number);
    // Create on an existing key opens it and keeps its values.
    CRegistryKey again;
    ASSERT_TRUE(again.Create(kUser, "Software\\Game\\Options"));
    EXPECT_EQ(platform::ReadDword(settings, kUser, "Software\\Game\\Options", "Number"), number);
}

TEST_F(CRegistryKeyTest, QueryValueOfAnotherTypeFailsAfterReading) {
    ASSERT_TRUE(key.Create(kUser, "Software\\Game"));
    ASSERT_TRUE(key.SetValue("Name", platform::REG_SZ, "abc", 4));

    char buffer[8] = {};
    EXPECT_FALSE(key.QueryValue("Name", platform::REG_DWORD, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abc");  // the read itself succeeded
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_TRUE(key.QueryValue("Name", platform::REG_SZ, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abc");
}

TEST_F(CRegistryKeyTest, QueryValueFailsWhenTheBufferIsTooSmall) {
    ASSERT_TRUE(key.Create(kUser, "Software\\Game"));
    ASSERT_TRUE(key.SetValue("Name", platform::REG_SZ, "abc", 4));

    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_FALSE(key.QueryValue("Name", platform::REG_SZ, buffer, 3));
    EXPECT_EQ(std::memcmp(buffer, "xxxx", 4), 0);
    EXPECT_TRUE(key.QueryValue("Name", platform::REG_SZ, buffer, 4));
    EXPECT_FALSE(key.QueryValue("Missing", platform::REG_SZ, buffer, 4));
}

TEST_F(CRegistryKeyTest, QueryValueSizeReportsStoredBytes) {
    ASSERT_TRUE(key.Create(kUser, "Software\\Game"));
    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(key.SetValue("Blob", platform::REG_BINARY, bytes, 5));
    ASSERT_TRUE(key.SetValue("Empty", platform::REG_BINARY, nullptr, 0));

    uint32_t size = 99;
    EXPECT_TRUE(key.QueryValueSize("Blob", size));
    EXPECT_EQ(size, 5u);
    EXPECT_TRUE(key.QueryValueSize("Empty", size));
    EXPECT_EQ(size, 0u);
    size = 99;
    EXPECT_FALSE(key.QueryValueSize("Missing", size));
    EXPECT_EQ(size, 99u);
    EXPECT_EQ(settings.QueryValue(kUser, "Software\\Game", "Blob"),
              (platform::RegistryValue{platform::REG_BINARY, {1, 2, 3, 4, 5}}));
}

TEST_F(CRegistryKeyTest, CallsFailOnceTheOpenKeyIsDeleted) {
    ASSERT_TRUE(key.Create(kUser, "Software\\Game"));
    ASSERT_TRUE(settings.DeleteKey(kUser, "Software\\Game"));
    const uint32_t number = 1;
    EXPECT_FALSE(key.SetValue("Number", platform::REG_DWORD, &number, 4));
    EXPECT_FALSE(settings.KeyExists(kUser, "Software\\Game"));
}

}  // namespace
