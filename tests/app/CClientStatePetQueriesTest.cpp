/*
 * Checks the client state's hot key and pet queries, most of which ask a Lua function and turn its
 * answer into a C++ value. The fixture loads a small fake script into its own bridge and lends
 * that bridge to the global client state. Tests then replace script functions with nil, or take
 * the bridge away, to check the failure answers. The hunger and intimacy tests check number ranges
 * and texts instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/CClientState.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"

namespace {

// The script functions that the queries call; each records what it was given.
constexpr const char* kPetScript = R"(
Calls = 0
function ReqEmotionByMsgStr(word) Calls = Calls + 1; LastWord = word; if word == "heh" then return 3 end return -1 end
function GetHotKey(set, index)
  LastSet = set
  if index == 99 then return 0, 0, nil, nil end
  return 65 + index, 2, "Key" .. index, "Does " .. index
end
Sizes = {}
function GetOriginalHotKeyListSize(set) return Sizes[set] end
function GetPetName(class) if class == 1002 then return "Blobby" end return nil end
function GetPetFood(class) return class + 1 end
function GetPetJTID_by_PetEggITID(egg) return egg - 1 end
function GetPetAccActName(id) return "missing\\pet_accessory.act" end
function GetPetIllustName_V3(class, flag) if not flag then return "wrong" end if class == 1 then return nil end return "illust_" .. class .. ".bmp" end
function IsPetAccessory(item) return item == 10013 end
function GetTitleString(id) if id == 1 then return "Hero" end return nil end
ResetArgs = {}
function ResetTheHotKey(a, b, c, d) ResetArgs[#ResetArgs + 1] = a .. "," .. b .. "," .. c .. "," .. d end
)";

class CClientStatePetQueriesTest : public testkit::ClientFolderTest {
protected:
    // Resets the shared client state first and lends it the bridge afterwards, so the pointer is
    // not lost in the reset.
    CClientStatePetQueriesTest() {
        ResetClientStateForTests();
        m_bridge.Init();
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(), kPetScript), 0);
        State().m_luaState = &m_bridge;
    }
    // m_bridge is destroyed only after this body has run, so the global state drops its pointer
    // here and does not keep one to a dead bridge.
    ~CClientStatePetQueriesTest() override {
        State().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }
    void Run(const char* chunk) { ASSERT_EQ(luaL_dostring(m_bridge.GetState(), chunk), 0) << chunk; }
    std::string GlobalText(const char* name) {
        lua_getglobal(m_bridge.GetState(), name);
        const char* text = lua_tostring(m_bridge.GetState(), -1);
        // Copied before the pop, because Lua guarantees the text only while its value is on the
        // stack. A nil global gives a null pointer here and reads as the placeholder.
        std::string value = text != nullptr ? text : "<nil>";
        lua_pop(m_bridge.GetState(), 1);
        return value;
    }

    CLuaBridge m_bridge;
};

TEST_F(CClientStatePetQueriesTest, EmotionAsksTheScriptForTheLowerCasedFirstWord) {
    EXPECT_TRUE(State().GetEmotionByText("  Heh  second"));
    EXPECT_EQ(GlobalText("LastWord"), "heh");
    EXPECT_FALSE(State().GetEmotionByText("\tNope"));
    EXPECT_EQ(GlobalText("LastWord"), "nope");
    // The second byte of a double-byte character is not a capital letter.
    State().GetEmotionByText("\x81\x41Xy z");
    // 0x41 is also the code of a capital A, so lower-casing byte by byte would turn it into 0x61.
    // Only the X changes here.
    EXPECT_EQ(GlobalText("LastWord"), "\x81\x41xy");
}

TEST_F(CClientStatePetQueriesTest, EmotionWithoutAWordMakesNoScriptCall) {
    for (const char* text : {"", "   ", "//heh", "  //Heh there"}) {
        EXPECT_FALSE(State().GetEmotionByText(text)) << text;
    }
    EXPECT_FALSE(State().GetEmotionByText(nullptr));
    // A first word of 1024 characters is refused before the script is asked. The 2000 letters
    // further down are accepted, because they follow the short word heh and are not part of it.
    EXPECT_FALSE(State().GetEmotionByText(std::string(1024, 'a').c_str()));
    EXPECT_EQ(m_bridge.GetGlobalNumber("Calls"), 0);
    EXPECT_TRUE(State().GetEmotionByText(("heh " + std::string(2000, 'b')).c_str()));
}

TEST_F(CClientStatePetQueriesTest, HotKeyRecordsCopyTheScriptAnswer) {
    // The fake script answers 65 + 5 = 70 as the key code. It is given set 1 for the caller's set
    // 0, so the query adds one to the set, while the index 5 passes unchanged.
    const CClientState::HOTKEY_RECORD record = State().GetHotKey(0, 5);
    EXPECT_EQ(record.keyCode, 70);
    EXPECT_EQ(record.modifier, 2);
    EXPECT_EQ(record.keyName, "Key5");
    EXPECT_EQ(record.description, "Does 5");
    EXPECT_EQ(m_bridge.GetGlobalNumber("LastSet"), 1);

    const CClientState::HOTKEY_RECORD empty = State().GetHotKey(0, 99);
    EXPECT_EQ(empty.keyName, "");
    EXPECT_EQ(empty.description, "");
    Run("GetHotKey = nil");
    const CClientState::HOTKEY_RECORD failed = State().GetHotKey(0, 5);
    EXPECT_EQ(failed.keyCode, 0);
    EXPECT_EQ(failed.modifier, 0);
    EXPECT_EQ(failed.keyName, "");
}

TEST_F(CClientStatePetQueriesTest, OfferedHotKeyListSizesSkipTheReservedPositions) {
    const struct {
        int32_t set;
        int32_t rawSize;
        int32_t offered;
    } cases[] = {{1, 60, 52}, {1, 35, 31}, {1, 30, 30}, {1, 31, 30}, {0, 60, 60}, {2, 45, 45}};
    for (const auto& c : cases) {
        Run(("Sizes[" + std::to_string(c.set + 1) + "] = " + std::to_string(c.rawSize)).c_str());
        EXPECT_EQ(State().GetOriginalHotKeyListSize(c.set), c.offered) << c.set << " " << c.rawSize;
    }
    // Set 1 with 60 positions has 8 reserved ones, which gives the 52 offered above. A raw size of
    // 30 loses none and 31 loses one, so position 30 is the first reserved one. Sets 0 and 2 are
    // not shortened.
    EXPECT_EQ(State().CountReservedHotKeys(1, 60), 8);
    EXPECT_EQ(State().CountReservedHotKeys(2, 60), 0);
    Run("GetOriginalHotKeyListSize = nil");
    EXPECT_EQ(State().GetOriginalHotKeyListSize(1), 0);
}

TEST_F(CClientStatePetQueriesTest, HotKeyListPositionsStepOverReservedPositions) {
    Run("Sizes[2] = 60; Sizes[1] = 40");
    const struct {
        int32_t set;
        int32_t index;
        int32_t position;
    } cases[] = {{1, 29, 29}, {1, 30, 31}, {1, 31, 32}, {1, 32, 35}, {1, 50, 57},
                 {1, 51, 59}, {1, 52, -1}, {0, 30, 30}, {0, 40, -1}};
    // Index 30 of set 1 lands on 31 because position 30 is reserved, and index 32 lands on 35
    // because 33 and 34 are stepped over too. Index 51 is the last of the 52 offered entries, so
    // 52 gives -1.
    for (const auto& c : cases) {
        EXPECT_EQ(State().GetHotKeyListPos(c.set, c.index), c.position) << c.set << " " << c.index;
    }
    Run("GetOriginalHotKeyListSize = nil");
    EXPECT_EQ(State().GetHotKeyListPos(1, 0), -1);
}

TEST_F(CClientStatePetQueriesTest, PetScriptQueriesAnswerOrFallBack) {
    EXPECT_STREQ(State().GetPetName(1002), "Blobby");
    EXPECT_EQ(State().GetPetName(5), nullptr);
    EXPECT_EQ(State().GetPetFood(1002), 1003);
    EXPECT_EQ(State().GetPetJobByEggItem(9001), 9000);
    EXPECT_TRUE(State().IsPetAccessory(10013));
    EXPECT_FALSE(State().IsPetAccessory(10014));
    EXPECT_EQ(State().GetTitleString(1), "Hero");
    EXPECT_EQ(State().GetTitleString(2), "");

    Run("GetPetName = nil GetPetString = nil GetPetFood = nil GetPetJTID_by_PetEggITID = nil IsPetAccessory "
        "= nil "
        "GetTitleString = nil");
    EXPECT_EQ(State().GetPetName(1002), nullptr);
    EXPECT_EQ(State().GetPetString(1002), nullptr);
    EXPECT_EQ(State().GetPetFood(1002), -1);
    EXPECT_EQ(State().GetPetJobByEggItem(9001), -1);
    EXPECT_FALSE(State().IsPetAccessory(10013));
    EXPECT_EQ(State().GetTitleString(1), "");
}

TEST_F(CClientStatePetQueriesTest, AnAccessoryWhoseActFileIsMissingGetsTheDefaultName) {
    EXPECT_STREQ(State().GetPetAccActName(3), "몬스터\\chocho_방독면.act");
    Run("GetPetAccActName = nil");
    EXPECT_STREQ(State().GetPetAccActName(3), "몬스터\\chocho_방독면.act");
}

TEST_F(CClientStatePetQueriesTest, IllustNamesAreCopiedIntoTheBufferCutToFit) {
    char buffer[64];
    // The fake script returns the text wrong unless its second argument is true in the Lua sense,
    // so this also checks that the query passes the flag.
    State().GetPetIllustName(1002, 7, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "illust_1002.bmp");
    State().GetPetIllustName(1, 7, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "UserInterface\\illust\\PET_NOIMAGE.bmp");

    char small[8];
    std::memset(small, 'x', sizeof(small));
    State().GetPetIllustName(1002, 7, small, sizeof(small));
    EXPECT_STREQ(small, "illust_");
}

TEST_F(CClientStatePetQueriesTest, HungerAndIntimacyBuckets) {
    const struct {
        int32_t value;
        int32_t level;
    } hunger[] = {{0, 0},  {10, 0}, {11, 1}, {25, 1},  {26, 2},  {75, 2},
                  {76, 3}, {90, 3}, {91, 4}, {100, 4}, {101, 0}, {-1, 0}};
    // The ranges end at 10, 25, 75, 90 and 100. Values outside 0 to 100 also give level 0, so a
    // caller cannot tell them from the lowest range.
    for (const auto& c : hunger) EXPECT_EQ(State().GetPetHungerLevel(c.value), c.level) << c.value;

    const struct {
        int32_t value;
        int32_t level;
    } intimacy[] = {{100, 0},  {109, 0},  {110, 1}, {905, 3}, {915, 4},
                    {1009, 4}, {1010, 0}, {-9, 0},  {-10, 0}};
    // The expected levels match the hunger ranges applied to a tenth of the value, rounded toward
    // zero: 109 gives 10 and level 0, 110 gives 11 and level 1, 1009 gives 100 and level 4, 1010
    // gives 101 and level 0.
    for (const auto& c : intimacy) EXPECT_EQ(State().GetPetIntimacyLevel(c.value), c.level) << c.value;
}

TEST_F(CClientStatePetQueriesTest, HungerAndIntimacyTexts) {
    char buffer[32];
    const struct {
        int32_t value;
        const char* text;
    } hunger[] = {{10, "배고픔"},       {11, "출출함"},   {50, "보통"},   {90, "배부름"},
                  {100, "아주 배부름"}, {101, "몰라요."}, {-1, "몰라요."}};
    for (const auto& c : hunger) {
        State().GetPetHungerText(c.value, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.text) << c.value;
    }
    const struct {
        int32_t value;
        const char* text;
    } intimacy[] = {{100, "서먹서먹함"},
                    {101, "어색함"},
                    {251, "보통"},
                    {900, "친함"},
                    {1000, "절친함"},
                    {1001, "저는 모릅니다아아아."},
                    {-1, "저는 모릅니다아아아."}};
    // The texts change at the raw value, not at its tenth: 101 already has the second text, while
    // level 0 lasts up to 109.
    for (const auto& c : intimacy) {
        State().GetPetIntimacyText(c.value, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.text) << c.value;
    }
    // The longest text fits in 21 bytes with its terminator.
    EXPECT_EQ(std::strlen(buffer), 20u);
    char small[5];
    State().GetPetIntimacyText(1001, small, sizeof(small));
    EXPECT_EQ(std::strlen(small), 4u);
}

TEST_F(CClientStatePetQueriesTest, ResetTheHotKeyCallsTheScriptTwice) {
    State().ResetTheHotKey();
    Run("ResetArgsCount = #ResetArgs; First = ResetArgs[1]; Second = ResetArgs[2]");
    EXPECT_EQ(m_bridge.GetGlobalNumber("ResetArgsCount"), 2);
    EXPECT_EQ(GlobalText("First"), "1,132,192,18");
    EXPECT_EQ(GlobalText("Second"), "1,135,36,18");
}

TEST_F(CClientStatePetQueriesTest, WithoutAScriptStateEveryQueryGivesItsFailureAnswer) {
    // Queries must cope with a null bridge pointer; the last call has no result to check and only
    // has to return.
    State().m_luaState = nullptr;
    EXPECT_FALSE(State().GetEmotionByText("heh"));
    EXPECT_EQ(State().GetPetFood(1), -1);
    EXPECT_EQ(State().GetHotKeyListPos(1, 0), -1);
    EXPECT_EQ(State().GetOriginalHotKeyListSize(1), 0);
    EXPECT_EQ(State().GetPetName(1002), nullptr);
    State().ResetTheHotKey();
}

}  // namespace
