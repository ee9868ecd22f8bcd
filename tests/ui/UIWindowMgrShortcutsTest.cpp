/*
 * Checks the window manager's number formatting and its loading and saving of shortcut slots and
 * skill levels in the settings store. The fixture swaps in a memory store and sets the server
 * name, service type and character id, from which the key and value names are built. Tests fill
 * the client state or the store, run a load or save, and then look at the other side. A missing
 * key leaves the state as it was, while an existing key with missing values resets the entries
 * concerned.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "data/CPlayerSkillBundle.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "script/CLuaBridge.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"

namespace {

using platform::RegistryRoot;

const std::string kShortcutRoot = std::string(kProductRegistryKey) + "\\ShortcutItem\\";
// No server subkey here: skill levels of all servers share this key, and their value names carry
// only the skill name and the character id.
const std::string kSkillKey = std::string(kProductRegistryKey) + "\\SkillUseLevelInfo";

TEST(IntToStrTest, PadsAndKeepsTheLastDigits) {
    // The results fit one rule: 0 digits prints the plain number; otherwise the number is padded
    // to ten digits, with a minus sign in front, and the last "digits" characters are kept. So -5
    // becomes "-0000000005", of which 3 keeps "005" and 11 keeps everything, and 42 with 12 still
    // has ten digits.
    const struct {
        int32_t value;
        int32_t digits;
        const char* text;
    } cases[] = {
        {42, 3, "042"},
        {123456, 3, "456"},
        {-5, 0, "-5"},
        {0, 0, "0"},
        {7, 1, "7"},
        {42, 10, "0000000042"},
        {42, 12, "0000000042"},
        {INT_MAX, 4, "3647"},
        {-5, 3, "005"},
        {-5, 11, "-0000000005"},
        {INT_MIN, 0, "-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntToStr(c.value, c.digits), c.text) << c.value << " with " << c.digits << " digits";
    }
}

TEST(FormatThousandsTest, GroupsDigitsWithSigns) {
    const struct {
        int32_t value;
        bool separate;
        bool plusSign;
        const char* text;
    } cases[] = {
        {1234567, true, false, "1,234,567"},
        {-1234, true, false, "-1,234"},
        {500, true, true, "+500"},
        {0, true, true, "0"},
        {999, true, false, "999"},
        {1000, true, false, "1,000"},
        {-100000, true, true, "-100,000"},
        {1234567, false, true, "1234567"},
        {-1234, false, false, "-1234"},
        {INT_MIN, true, false, "-2,147,483,648"},
        {INT_MAX, true, true, "+2,147,483,647"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIWindowMgr::FormatThousands(c.value, c.separate, c.plusSign), c.text) << c.value;
    }
}

TEST(FormatThousandsTest, SixtyFourBitValuesAreAlwaysSeparated) {
    const struct {
        int64_t value;
        bool plusSign;
        const char* text;
    } cases[] = {
        {12345678901234LL, false, "12,345,678,901,234"},
        {-1000LL, true, "-1,000"},
        {1LL, true, "+1"},
        {0LL, true, "0"},
        {INT64_MIN, false, "-9,223,372,036,854,775,808"},
        {INT64_MAX, true, "+9,223,372,036,854,775,807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIWindowMgr::FormatThousands64(c.value, c.plusSign), c.text) << c.value;
    }
}

class UIWindowMgrShortcutsTest : public ::testing::Test {
protected:
    UIWindowMgrShortcutsTest() {
        ResetClientStateForTests();
        CClientState& state = GetClientState();
        state.m_serverName = "Aster";
        state.m_serviceType = 1;
        state.m_gid = 150001;
    }
    ~UIWindowMgrShortcutsTest() override {
        // Clears the pointer before the reset, because a test that stopped at a failed ASSERT may
        // leave it aimed at a bridge that no longer exists.
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    std::string ShortcutKey() const { return kShortcutRoot + "Aster"; }
    // "SITEM" or "S_SKILL_USE_LEVEL" + slot, service type 1 and character 150001.
    static std::string ValueName(const char* stem, int32_t slot) {
        // The parts are joined without separators: slot 10 of "SITEM" gives "SITEM101150001".
        return stem + std::to_string(slot) + "1" + "150001";
    }
    // Uses the first slot, a middle one with a skill at level 7, and slot 35, whose name fills the
    // 32-byte field to its last byte and leaves no room for a terminator.
    void FillSlots() {
        CClientState& state = GetClientState();
        state.SetShortcutItemName("Red Potion", 0);
        state.SetShortcutSkillLevel(0, 0);
        state.SetShortcutItem("#HEAL", 7, 10);
        state.SetShortcutItemName("A name of exactly thirty-two b.!", 35);
    }

    platform::MemorySettingsStore m_store;
    testkit::RecordingMessageBoxes m_boxes;
    // Must stay below the two members it points to, so that it is destroyed before them.
    testkit::ScopedServices m_services{platform::Services{.messageBoxes = &m_boxes, .settings = &m_store}};
};

TEST_F(UIWindowMgrShortcutsTest, SavedSlotsLoadBackUnderTheKeyLayout) {
    FillSlots();
    g_windowMgr.SaveShortcutItems();

    // Every slot has a 32-byte string value and a 4-byte level.
    const auto item = m_store.QueryValue(RegistryRoot::LocalMachine, ShortcutKey(), ValueName("SITEM", 10));
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->type, platform::REG_SZ);
    // "#HEAL" has only five characters, so the value is stored at the full field width, with a
    // zero right after the text.
    ASSERT_EQ(item->data.size(), 32u);
    EXPECT_EQ(std::string(item->data.begin(), item->data.begin() + 5), "#HEAL");
    EXPECT_EQ(item->data[5], 0);
    EXPECT_EQ(platform::ReadDword(m_store, RegistryRoot::LocalMachine, ShortcutKey(),
                                  ValueName("S_SKILL_USE_LEVEL", 10)),
              7u);
    // 36 slots, 0 to 35, with two values each: unused slots are written as well.
    EXPECT_EQ(m_store.ListValues(RegistryRoot::LocalMachine, ShortcutKey()).size(), 72u);

    // Wipes the slots in memory and sets the same identity again, so whatever is found after
    // loading must have come from the store.
    ResetClientStateForTests();
    GetClientState().m_serverName = "Aster";
    GetClientState().m_serviceType = 1;
    GetClientState().m_gid = 150001;
    g_windowMgr.LoadShortcutItems();

    const CClientState& state = GetClientState();
    EXPECT_EQ(state.GetShortcutItemName(0), "Red Potion");
    EXPECT_EQ(state.GetShortcutItemName(10), "#HEAL");
    EXPECT_EQ(state.GetShortcutSkillLevel(10), 7);
    // The full-width name comes back whole, so the reader has to stop at 32 bytes and not depend
    // on a terminator.
    EXPECT_EQ(state.GetShortcutItemName(35), "A name of exactly thirty-two b.!");
    // An unused slot reads "nothing", not an empty string.
    EXPECT_EQ(state.GetShortcutItemName(1), "nothing");
    EXPECT_EQ(state.GetShortcutSkillLevel(1), 0);
    EXPECT_EQ(state.m_shortcutPage, 0);
}

TEST_F(UIWindowMgrShortcutsTest, AnotherCharacterDoesNotSeeTheSlots) {
    FillSlots();
    g_windowMgr.SaveShortcutItems();
    ResetClientStateForTests();
    GetClientState().m_serverName = "Aster";
    GetClientState().m_serviceType = 1;
    // The key is the same, but the id ends every value name, so slot 0 is now looked up as
    // "SITEM01150002", which was never saved.
    GetClientState().m_gid = 150002;
    g_windowMgr.LoadShortcutItems();
    EXPECT_EQ(GetClientState().GetShortcutItemName(0), "nothing");
    EXPECT_EQ(GetClientState().GetShortcutItemName(10), "nothing");
}

// Nothing is saved here. Loading must neither clear the filled slots nor create the key as a side
// effect.
TEST_F(UIWindowMgrShortcutsTest, MissingKeyChangesNothing) {
    FillSlots();
    g_windowMgr.LoadShortcutItems();
    EXPECT_EQ(GetClientState().GetShortcutItemName(0), "Red Potion");
    EXPECT_EQ(GetClientState().GetShortcutSkillLevel(10), 7);
    EXPECT_FALSE(m_store.KeyExists(RegistryRoot::LocalMachine, ShortcutKey()));
}

TEST_F(UIWindowMgrShortcutsTest, MissingAndOverlongValuesReadAsNothing) {
    FillSlots();
    // With the key present but empty, the load goes ahead; this is why slots 0 and 10, filled in
    // memory only, end up cleared, unlike in the test above.
    ASSERT_TRUE(m_store.CreateKey(RegistryRoot::LocalMachine, ShortcutKey()));
    // Slot 3 holds an item without a level; slot 4 a level without an item;
    // slot 5 a text longer than its 32-byte field.
    platform::WriteString(m_store, RegistryRoot::LocalMachine, ShortcutKey(), ValueName("SITEM", 3), "Apple");
    platform::WriteDword(m_store, RegistryRoot::LocalMachine, ShortcutKey(),
                         ValueName("S_SKILL_USE_LEVEL", 4), 3);
    platform::WriteString(m_store, RegistryRoot::LocalMachine, ShortcutKey(), ValueName("SITEM", 5),
                          std::string(40, 'x'));
    platform::WriteString(m_store, RegistryRoot::LocalMachine, ShortcutKey(), ValueName("SITEM", 6), "#BASH");

    g_windowMgr.LoadShortcutItems();
    const CClientState& state = GetClientState();
    EXPECT_EQ(state.GetShortcutItemName(0), "nothing");
    EXPECT_EQ(state.GetShortcutSkillLevel(10), 0);
    // Item and level are read independently: a missing one falls back to "nothing" or 0 without
    // discarding the other.
    EXPECT_EQ(state.GetShortcutItemName(3), "Apple");
    EXPECT_EQ(state.GetShortcutSkillLevel(3), 0);
    EXPECT_EQ(state.GetShortcutItemName(4), "nothing");
    EXPECT_EQ(state.GetShortcutSkillLevel(4), 3);
    // The 40-character text is dropped whole, not cut to 32, and slot 6 after it still loads.
    EXPECT_EQ(state.GetShortcutItemName(5), "nothing");
    EXPECT_EQ(state.GetShortcutItemName(6), "#BASH");
    EXPECT_EQ(state.GetShortcutSkillLevel(6), 0);
}

TEST_F(UIWindowMgrShortcutsTest, TestServersShareTheHangulSubkey) {
    // A server name that contains the Hangul word is stored under that word alone, so "Aster 테스트
    // 2" and "테스트 1" use one subkey.
    GetClientState().m_serverName = "Aster 테스트 2";
    FillSlots();
    g_windowMgr.SaveShortcutItems();
    EXPECT_TRUE(m_store.KeyExists(RegistryRoot::LocalMachine, kShortcutRoot + "테스트"));
    EXPECT_FALSE(m_store.KeyExists(RegistryRoot::LocalMachine, kShortcutRoot + "Aster 테스트 2"));

    GetClientState().m_serverName = "테스트 1";
    // Overwrites the slot in memory, so that finding "Red Potion" again proves it was read through
    // the second name.
    GetClientState().SetShortcutItemName("nothing", 0);
    g_windowMgr.LoadShortcutItems();
    EXPECT_EQ(GetClientState().GetShortcutItemName(0), "Red Potion");
}

TEST_F(UIWindowMgrShortcutsTest, SkillUseLevelsLoadPerCharacter) {
    CLuaBridge bridge;
    bridge.Init();
    GetClientState().m_luaState = &bridge;
    ASSERT_EQ(luaL_dostring(bridge.GetState(),
                            "function GetSkillIdName(id) return 'SK_' .. id end\n"
                            "function IsLevelUseSkill(id) return id == 28 end\n"),
              0);
    ASSERT_TRUE(m_store.CreateKey(RegistryRoot::LocalMachine, kSkillKey));
    const auto write = [&](const std::string& name, uint32_t value) {
        platform::WriteDword(m_store, RegistryRoot::LocalMachine, kSkillKey, name, value);
    };
    write("SK_28150001", 5);    // a level-use skill
    write("SK_29150001", 4);    // not a level-use skill
    write("SK_28150002", 9);    // another character
    write("SK_8001150001", 3);  // homunculus
    write("SK_8210150001", 2);  // companion
    // The player's tables are sized when a character is chosen.
    GetClientState().m_skillBundle.m_useLevels.assign(CPlayerSkillBundle::kUseLevelCount, 0);
    // Skills 8002 and 30 start with levels but have no stored value, so loading has to bring both
    // back to 0.
    GetClientState().SetHomunSkillLevel(8002, 6);
    GetClientState().m_skillBundle.SetUseLevel(30, 8);

    g_windowMgr.LoadSkillUseLevels();
    const CClientState& state = GetClientState();
    EXPECT_EQ(state.GetSkillLevelById(28), 5);
    EXPECT_EQ(state.GetSkillLevelById(29), 0);
    EXPECT_EQ(state.GetSkillLevelById(30), 0);
    // Homunculus and companion levels load although IsLevelUseSkill answers false for their ids;
    // that filter shows only on the player's own skills, such as 29.
    EXPECT_EQ(state.GetHomunSkillLevel(8001), 3);
    EXPECT_EQ(state.GetHomunSkillLevel(8002), 0);
    EXPECT_EQ(state.GetMercenarySkillLevel(8210), 2);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    // The bridge is a local object, so the global state must let go of it before this scope ends.
    GetClientState().m_luaState = nullptr;
}

// The level set beforehand survives, whereas the test above, where the key exists, resets the same
// skill to 0.
TEST_F(UIWindowMgrShortcutsTest, SkillUseLevelsWithoutTheKeyChangeNothing) {
    GetClientState().SetHomunSkillLevel(8002, 6);
    g_windowMgr.LoadSkillUseLevels();
    EXPECT_EQ(GetClientState().GetHomunSkillLevel(8002), 6);
}

}  // namespace
