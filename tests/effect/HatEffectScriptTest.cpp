/*
 * Checks the offsets and answers that hat effects get from built-in rules and from Lua functions.
 * The fixture loads a small script whose answers follow from the hat index and attaches it to the
 * global client state, where the functions under test look for it. The script notes each call, and
 * TakeHatCalls reads and empties those notes, so a test can check both the answer and whether the
 * script was asked at all. In the cases here a script hat's index is its effect id less 1934, so
 * 1938 has index 4.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <lua.hpp>
#include <string>
#include <vector>

#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/HatEffectScript.h"
#include "script/CLuaBridge.h"

namespace {

// Hat scripts that answer by index: x offset index / 4, y offset index - 2
// (index 5: 3), riding ignored for odd indexes, a clip name for index 1
// only; every call is noted in `hatCalls` as "<function> <index>".
constexpr const char* kHatTestScript = R"(
hatCalls = {}
local function note(name, index) hatCalls[#hatCalls + 1] = name .. " " .. index end
function GetHatEfResName(i) note("GetHatEfResName", i) if i == 1 then return "hat\\one.str" end return nil end
function GetHatEfPosX(i) note("GetHatEfPosX", i) return i / 4 end
function GetHatEfPos(i) note("GetHatEfPos", i) return i - 2 end
function IsIgnoredRidingState(i) note("IsIgnoredRidingState", i) return i % 2 == 1 end
function IsAdjustSizeWhenShrinkState(i) note("IsAdjustSizeWhenShrinkState", i) return true end
function IsAdjustPositionWhenShrinkState(i) note("IsAdjustPositionWhenShrinkState", i) return false end
function IsRenderBeforeCharacter(i) note("IsRenderBeforeCharacter", i) return i == 2 end
)";

class HatEffectScriptTest : public ::testing::Test {
protected:
    HatEffectScriptTest() {
        ResetClientStateForTests();
        m_lua.Init();
        // Zero means that the chunk loaded and ran. EXPECT is used because the fatal ASSERT macros
        // cannot be used in a constructor.
        EXPECT_EQ(luaL_dostring(m_lua.GetState(), kHatTestScript), 0);
        // The client state gets the address of a member of this fixture, so the destructor has to
        // detach it before the bridge goes away.
        GetClientState().m_luaState = &m_lua;
    }
    ~HatEffectScriptTest() override {
        GetClientState().m_luaState = nullptr;  // the client state would delete it
        ResetClientStateForTests();
    }

    // The calls noted since the last look, emptied.
    std::vector<std::string> TakeHatCalls() {
        lua_State* state = m_lua.GetState();
        std::vector<std::string> calls;
        // The chunk puts a new table in place of the global one, so the next look starts empty,
        // and returns the old notes as one string.
        EXPECT_EQ(
            luaL_dostring(state, "local calls = hatCalls hatCalls = {} return table.concat(calls, '|')"), 0);
        // Copied before the pop, because Lua may free the string once it has left the stack.
        std::string joined = lua_tostring(state, -1);
        lua_pop(state, 1);
        size_t start = 0;
        // An empty string yields no calls. Otherwise a missing separator makes the end the
        // string's size, and the next start lies past it. For "a|b" the ends are 1 and 3, and the
        // start then becomes 4 and stops the loop.
        while (!joined.empty() && start <= joined.size()) {
            const size_t end = std::min(joined.find('|', start), joined.size());
            calls.push_back(joined.substr(start, end - start));
            start = end + 1;
        }
        return calls;
    }

    CLuaBridge m_lua;
};

// An effect id and clip name with the horizontal offset expected from them together.
struct HatOffsetXCase {
    int32_t effectId;
    const char* clipName;
    float offset;
};

// A known clip name replaces the id's offset, and the script's answer is added to whichever
// applied. Hat 1938 with superstar gives 5 + 4 / 4 = 6; hat 1936 with ljosalfar gives 8 + 2 / 4 =
// 8.5.
TEST_F(HatEffectScriptTest, HorizontalOffsetByIdThenByClipNameThenPlusTheScript) {
    const std::vector<HatOffsetXCase> cases = {
        {1219, "sj_document\\sj_document.str", 0.5f},
        {1035, "", 5.0f},
        {1036, "", 5.0f},
        {1086, "", 8.0f},
        {1229, "", 1.0f},
        {1350, "", 1.0f},
        {1266, "", -0.5f},
        {1269, "", -0.5f},
        {1351, "", -1.0f},
        {1489, "", -1.0f},
        {1000, "", 0.0f},
        {1012, "cloudh.str", 0.0f},  // a hat below the script ids: the script is not asked
        {1000, "effect\\strangelights.str", 5.0f},
        {1266, "superstar.str", 5.0f},  // the name replaces the id's -0.5
        {1086, "superstar.str", 5.0f},
        {1000, "ljosalfar_wing.str", 8.0f},
        {1000, "superstar_ljosalfar.str", 5.0f},  // superstar is looked for first
        {1938, "plain.str", 1.0f},                // index 4: script 1.0
        {1938, "superstar.str", 6.0f},
        {1936, "ljosalfar.str", 8.5f},
    };
    for (const HatOffsetXCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.effectId) + " " + c.clipName);
        EXPECT_FLOAT_EQ(GetHatOffsetX(c.effectId, c.clipName), c.offset);
    }
    // One call for each of the three cases with id 1936 or 1938; the lower ids make none.
    EXPECT_EQ(TakeHatCalls().size(), 3u);  // the three script hat ids
}

struct HatOffsetYCase {
    const char* what;
    int32_t effectId;
    bool hasActor;
    int32_t job;
    int32_t riding;
    int32_t offset;
};

// The expected values are written as sums to show their parts: body height, then the hat's own
// amount, then -7. Index 5 is odd, so the script ignores riding and the height is 18 instead of
// 23: 18 + 3 - 7 = 14. Index 6 keeps riding: 23 + 4 - 7 = 20.
TEST_F(HatEffectScriptTest, VerticalOffsetFromHeadHeightIdAndScriptMinusSeven) {
    const std::vector<HatOffsetYCase> cases = {
        {"1314 without an actor: base 0 - 11", 1314, false, 0, 0, -11},
        {"1314 on a standing body", 1314, true, 1, 0, 18 - 4 - 7},
        {"a mounted display job adds its mount height", 1000, true, 13, 0, 3 + 18 - 7},
        {"riding body", 1228, true, 1, 1, 23 - 16 - 7},
        {"riding Doram of the large bodies", 1124, true, 4218, 1, 18 + 8 - 7},
        {"riding small Doram", 1000, true, 4220, 1, 17 - 7},
        {"riding small body", 1084, true, 4023, 1, 21 - 7 - 7},
        {"standing small body", 1085, true, 4023, 0, 16 - 5 - 7},
        {"small body on a mount job", 1035, true, 4110, 0, 5 + 16 + 5 - 7},
        {"hat 1012 does not ask whether riding is ignored", 1012, true, 1, 1, 23 - 7},
        {"script hat 5 ignores riding and adds 3", 1939, true, 1, 1, 18 + 3 - 7},
        {"script hat 5 on a small body", 1939, true, 4023, 1, 16 + 3 - 7},
        {"script hat 6 keeps riding and adds 4", 1940, true, 1, 1, 23 + 4 - 7},
        {"script hat without an actor", 1940, false, 0, 0, 4 - 7},
    };
    for (const HatOffsetYCase& c : cases) {
        SCOPED_TRACE(c.what);
        CGameActor actor;
        actor.m_job = c.job;
        actor.m_riding = c.riding;
        EXPECT_EQ(GetHatOffsetY(c.effectId, c.hasActor ? &actor : nullptr), c.offset);
    }
}

TEST_F(HatEffectScriptTest, QuestionsGoToTheScriptWithTheHatIndex) {
    EXPECT_EQ(AskHatClipName(1), "hat\\one.str");
    EXPECT_EQ(AskHatClipName(2), std::nullopt);  // a nil answer
    // A negative index reaches the script unchanged, as the noted calls show. The script answers
    // true to scaling and false to moving, so swapped functions would be noticed.
    EXPECT_TRUE(AskHatScalesWhenShrunk(-922));
    EXPECT_FALSE(AskHatMovesWhenShrunk(-922));
    EXPECT_TRUE(AskHatRendersBeforeCharacter(2));
    EXPECT_FALSE(AskHatRendersBeforeCharacter(3));
    EXPECT_EQ(TakeHatCalls(), (std::vector<std::string>{
                                  "GetHatEfResName 1", "GetHatEfResName 2",
                                  "IsAdjustSizeWhenShrinkState -922", "IsAdjustPositionWhenShrinkState -922",
                                  "IsRenderBeforeCharacter 2", "IsRenderBeforeCharacter 3"}));
}

TEST_F(HatEffectScriptTest, WithoutAScriptStateEveryAnswerIsNoOrZero) {
    GetClientState().m_luaState = nullptr;
    EXPECT_EQ(AskHatClipName(1), std::nullopt);
    EXPECT_TRUE(!AskHatScalesWhenShrunk(0) && !AskHatRendersBeforeCharacter(2) && !AskHatIgnoresRiding(5));
    // The clip name still gives 5; only the script's share of 1 is missing.
    EXPECT_FLOAT_EQ(GetHatOffsetX(1938, "superstar.str"), 5.0f);
    // Neither a body height nor a script offset is left, so just the constant -7 remains.
    EXPECT_EQ(GetHatOffsetY(1940, nullptr), -7);
}

}  // namespace
