#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/EffectRegistry.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/TempFolder.h"

namespace {

// An effect that records what the effect-tool natives do to it.
class EffectToolRecordingEffect : public CEffect {
public:
    EffectToolRecordingEffect() : CEffect(-1) {}

    void ApplyToolInfo() override { ++applyCount; }
    void SetStrFileName(const char* fileName) override { clipName = fileName; }
    void SetStrDrawLayer(int32_t layer) override { drawLayer = layer; }
    void SetStrScale(float scale) override { clipScale = scale; }
    void SetStrFlag(float flag) override { alphaScale = flag; }

    int32_t applyCount = 0;
    std::string clipName;
    int32_t drawLayer = 0;
    float clipScale = 0.0f;
    // Starts below the 0 to 1 range in which the setter delivers its values, so a delivered 0 can
    // be told from no call at all.
    float alphaScale = -1.0f;
};

// The tool kinds, all played by the recording effect.
const std::vector<EffectRegistryRow> kEffectToolRows = {
    {"EffectToolRecordingEffect", MakeAllocator<EffectToolRecordingEffect>, {974, 1025, 1039, 1073, 1412}},
};

// What the shared data scripts define: the manager's force-render query, the
// global queries and the readers. Each reader notes its call; the magic-floor and clip readers pass
// the rows of their table, {index, property, value}, to their setters.
constexpr const char* kEffectToolUtilScript = R"(
function IsForceRenderEffect(id) return false end
function IsExistValue(name) return _G[name] ~= nil end
function GetValue(name) return _G[name] end
ReaderCalls = {}
local function Note(reader, name) ReaderCalls[#ReaderCalls + 1] = reader .. " " .. name end
local function Rows(name, setter)
  for _, row in ipairs(_G[name] or {}) do setter(row[1], row[2], row[3]) end
end
function ReadEffectInfoz(name) Note("ReadEffectInfoz", name) end
function ReadEmitterInfoz_ver_1_0(name) Note("ReadEmitterInfoz_ver_1_0", name) end
function ReadEmitterInfoz(name) Note("ReadEmitterInfoz", name) end
function ReadMagicFloorInfoz(name) Note("ReadMagicFloorInfoz", name) Rows(name, SetMagicFloorInfo) end
function ReadEvilsPawInfoz(name) Note("ReadEvilsPawInfoz", name) end
function ReadAnimatedEmitterInfoz(name) Note("ReadAnimatedEmitterInfoz", name) end
function ReadEZ2STRInfoz(name) Note("ReadEZ2STRInfoz", name) Rows(name, SetEZ2STRInfo) end
)";

// The manager with the recording tool effects and a main script state with
// the shared effect-tool scripts, over a client folder.
class EffectToolTest : public testkit::ClientFolderTest {
protected:
    // The order matters: the client state is cleared first, and the bridge has to be initialised
    // and stored in it before Run, because Lua() fetches the script state from there.
    EffectToolTest() {
        ResetClientStateForTests();
        CEffectMgr::CreateInstance(kEffectToolRows);
        auto* lua = new CLuaBridge();
        lua->Init();
        GetClientState().m_luaState = lua;
        Run(kEffectToolUtilScript);
    }
    ~EffectToolTest() override {
        CEffectMgr::DestroyInstance();
        ResetClientStateForTests();
    }

    // Dereferences the instance unchecked, so it is valid only between the fixture's
    // CreateInstance and DestroyInstance.
    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    static lua_State* Lua() { return GetClientState().m_luaState->GetState(); }

    // Runs a chunk in the main script state; its error text, or "".
    static std::string Run(const std::string& chunk) {
        if (luaL_dostring(Lua(), chunk.c_str()) == 0) return "";
        // The text is copied before the pop, as Lua may free the string once it has left the
        // stack.
        std::string error = lua_tostring(Lua(), -1);
        lua_pop(Lua(), 1);
        return error;
    }
    // The value of a global expression as text ("nil" for nil).
    static std::string Eval(const std::string& expression) {
        // The result goes through a global so that the chunk itself returns nothing and leaves the
        // Lua stack as it was. An expression that fails to compile or run is reported here as a
        // test failure.
        EXPECT_EQ(Run("EffectToolResult = tostring(" + expression + ")"), "");
        lua_getglobal(Lua(), "EffectToolResult");
        std::string text = lua_tostring(Lua(), -1);
        lua_pop(Lua(), 1);
        return text;
    }
    // Copies the Lua log, which counts from 1, in call order. It keeps growing until a test
    // replaces the ReaderCalls table.
    static std::vector<std::string> ReaderCalls() {
        std::vector<std::string> calls;
        const int count = std::stoi(Eval("#ReaderCalls"));
        for (int i = 1; i <= count; ++i) calls.push_back(Eval("ReaderCalls[" + std::to_string(i) + "]"));
        return calls;
    }

    // Launches an effect without an owner. The cast holds for the five kinds in kEffectToolRows,
    // which all allocate the recording class; another kind must not be passed.
    static EffectToolRecordingEffect& Place(int32_t kind) {
        CEffect* effect = Manager().LaunchEffect(CEffectMgr::kNoOwner, kind, 0.0f, 0.0f, 0.0f, 0, -1, false);
        EXPECT_NE(effect, nullptr);
        return *static_cast<EffectToolRecordingEffect*>(effect);
    }

    // Writes the effect-tool script of the map `map`.
    void WriteMapScript(const std::string& map, const std::string& script) {
        WriteDataFile("LuaFiles514/Lua Files/EffectTool/" + map + ".lua", script);
    }
};

// ---- Names ----

struct EffectToolNameCase {
    const char* worldName;
    const char* map;
    const char* emitterTable;
};

// With four or more characters before the last '@', three of them go: "0021@tower" becomes
// "1@tower" and "1234@5678@map" becomes "1234@8@map", while "abc@x" is too short and stays. The
// extension is cut at the first dot, so "a.b.rsw" gives "a". The table name then drops just the
// first '@', which is why "1234@8@map" keeps one.
TEST_F(EffectToolTest, MapNamesLoseTheInstancePrefixAndTheExtensionAndTablesTheirFirstAtSign) {
    const std::vector<EffectToolNameCase> cases = {
        {"0021@tower.rsw", "1@tower", "_1tower_emitterInfo"},
        {"abc@x.rsw", "abc@x", "_abcx_emitterInfo"},
        {"forest01.rsw", "forest01", "_forest01_emitterInfo"},
        {"forest01", "forest01", "_forest01_emitterInfo"},
        {"a.b.rsw", "a", "_a_emitterInfo"},
        {"1234@5678@map.rsw", "1234@8@map", "_12348@map_emitterInfo"},
        {"@x.rsw", "@x", "_x_emitterInfo"},
        {"", "", "__emitterInfo"},
    };
    for (const EffectToolNameCase& c : cases) {
        SCOPED_TRACE(c.worldName);
        const std::string map = CEffectMgr::GetEffectMapName(c.worldName);
        EXPECT_EQ(map, c.map);
        EXPECT_EQ(CEffectMgr::MakeEmitterTableName(map), c.emitterTable);
    }
    EXPECT_EQ(CEffectMgr::MakeEffectTableName("1@tower"), "_1tower_Effect");
    EXPECT_EQ(CEffectMgr::MakeMapTableName("abc@x", "magicfloorInfo"), "_abcx_magicfloorInfo");
    EXPECT_EQ(CEffectMgr::MakeMapTableName("forest01", "effect_version"), "_forest01_effect_version");
}

// ---- Loading and the readers ----

struct EffectToolVersionCase {
    // Becomes the first line of the map script; empty means that the script sets no version at
    // all.
    const char* versionLine;
    std::vector<std::string> readers;
};

// A missing version counts like 0 and 1 and runs the older pair of readers. Version 2 runs five
// readers in a fixed order, and 3 runs none without raising an error box.
TEST_F(EffectToolTest, TheVersionValuePicksTheReadersAndTheirTables) {
    const std::vector<std::string> firstVersion = {"ReadEmitterInfoz_ver_1_0 _1tower_emitterInfo",
                                                   "ReadEffectInfoz _1tower_Effect"};
    const std::vector<EffectToolVersionCase> cases = {
        {"", firstVersion},
        {"_1tower_effect_version = 0", firstVersion},
        {"_1tower_effect_version = 1", firstVersion},
        {"_1tower_effect_version = 2",
         {"ReadEmitterInfoz _1tower_emitterInfo", "ReadMagicFloorInfoz _1tower_magicfloorInfo",
          "ReadEvilsPawInfoz _1tower_evilsPawInfo", "ReadAnimatedEmitterInfoz _1tower_animatedEmitterInfo",
          "ReadEZ2STRInfoz _1tower_ez2strInfo"}},
        {"_1tower_effect_version = 3", {}},
    };
    Place(974);
    for (const EffectToolVersionCase& c : cases) {
        SCOPED_TRACE(c.versionLine);
        // Every row reuses the same map, and a map whose globals are still set would not have its
        // script loaded again. Clearing them makes each row start like a first visit, and the
        // emptied log holds that row's calls alone.
        ASSERT_EQ(Run("_1tower_effect_version = nil _1tower_emitterInfo = nil ReaderCalls = {}"), "");
        WriteMapScript("1@tower", std::string(c.versionLine) + "\n_1tower_emitterInfo = {}\n");
        Manager().LoadMapEffectInfo("0021@tower.rsw");
        EXPECT_EQ(ReaderCalls(), c.readers);
    }
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(EffectToolTest, ASecondVisitRunsTheReadersAgainWithoutReloadingTheScript) {
    EffectToolRecordingEffect& floor = Place(1025);
    WriteMapScript("forest01",
                   "ScriptRuns = (ScriptRuns or 0) + 1\n"
                   "_forest01_effect_version = 2\n"
                   "_forest01_magicfloorInfo = { {0, 16, 2.5} }\n");
    Manager().LoadMapEffectInfo("forest01.rsw");
    EXPECT_FLOAT_EQ(floor.GetToolFloat(15), 2.5f);

    // Wiping the value by hand means that the 2.5 found afterwards can only come from a second run
    // of the reader.
    floor.SetToolFloat(15, 0.0f);
    Manager().LoadMapEffectInfo("forest01.rsw");
    EXPECT_EQ(Eval("ScriptRuns"), "1");
    // Version 2 runs five readers a visit, and the log was not cleared between the two visits.
    EXPECT_EQ(ReaderCalls().size(), 10u);
    EXPECT_FLOAT_EQ(floor.GetToolFloat(15), 2.5f);
}

TEST_F(EffectToolTest, NothingIsLoadedWithoutAnEffectOfAToolKindOrWithoutAScript) {
    WriteMapScript("forest01", "ScriptRuns = 1\n_forest01_effect_version = 2\n");
    // Nothing has been placed yet, so the script is not even run although it exists: ScriptRuns
    // stays nil.
    Manager().LoadMapEffectInfo("forest01.rsw");
    EXPECT_EQ(Eval("ScriptRuns"), "nil");
    EXPECT_TRUE(ReaderCalls().empty());

    // A tool effect that ended and the map's clearing leave no kind behind.
    Manager().RemoveEffect(&Place(1025));
    Manager().ClearAll();
    Manager().LoadMapEffectInfo("forest01.rsw");
    EXPECT_EQ(Eval("ScriptRuns"), "nil");

    // A map without a script runs no reader.
    Place(1025);
    // This time a tool effect is there but no script is, which passes quietly, without an error
    // box.
    Manager().LoadMapEffectInfo("desert.rsw");
    EXPECT_TRUE(ReaderCalls().empty());
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(EffectToolTest, WorldNamesCannotReachAScriptOutsideTheEffectToolFolder) {
    // Each planted file would set Escaped if it ran. One lies in a separate temporary folder, one
    // two folders above EffectTool, and one directly in the client folder.
    testkit::TempFolder outside;
    testkit::WriteDiskFile(outside.File("escape.lua"), "Escaped = true\n");
    WriteDataFile("LuaFiles514/escape.lua", "Escaped = true\n");
    testkit::WriteDiskFile(m_client.File("escape.lua"), "Escaped = true\n");
    // Without a tool effect the manager would skip loading altogether, and the checks below would
    // hold whatever the name was.
    Place(974);
    const std::vector<std::string> worldNames = {
        "..\\escape.rsw",
        "../../escape.rsw",
        "..\\..\\..\\..\\escape",
        outside.File("escape"),
        "\\" + outside.File("escape"),
        "C:\\escape.rsw",
        "c:escape",
    };
    for (const std::string& worldName : worldNames) {
        SCOPED_TRACE(worldName);
        Manager().LoadMapEffectInfo(worldName);
        EXPECT_EQ(Eval("Escaped"), "nil");
        EXPECT_TRUE(ReaderCalls().empty());
    }
}

// The string 'wide' in the first row raises an argument error inside the floor reader, which ends
// there, so its second row is never passed on. The clip reader, which runs later, still delivers
// its 1.5.
TEST_F(EffectToolTest, AWrongArgumentTypeEndsThatReaderWithAnErrorAndTheOthersStillRun) {
    EffectToolRecordingEffect& floor = Place(1025);
    EffectToolRecordingEffect& clip = Place(1412);
    WriteMapScript("forest01",
                   "_forest01_effect_version = 2\n"
                   "_forest01_magicfloorInfo = { {0, 16, 'wide'}, {0, 42, 3.5} }\n"
                   "_forest01_ez2strInfo = { {0, 49, 1.5} }\n");
    Manager().LoadMapEffectInfo("forest01.rsw");
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "ReadMagicFloorInfoz");
    EXPECT_NE(m_boxes.ShownBoxes()[0].text.find("bad argument #3"), std::string::npos);
    EXPECT_FLOAT_EQ(floor.GetToolFloat(15), 0.0f);
    EXPECT_FLOAT_EQ(floor.GetToolFloat(16), 0.0f);  // the reader ended at the bad row
    EXPECT_FLOAT_EQ(clip.clipScale, 1.5f);
    // The failing reader is counted too, because it notes its call before it walks its rows.
    EXPECT_EQ(ReaderCalls().size(), 5u);
}

// ---- The setters ----

struct EffectToolSetterCase {
    const char* call;
    int32_t number;  // the tool value it sets
    // Chooses the getter for the check, GetToolInt or GetToolFloat; the expected value is kept as
    // a float for both.
    bool isInteger;
    float value;
};

TEST_F(EffectToolTest, MagicFloorAndOtherEffectSettersWriteTheToolValues) {
    const std::vector<EffectToolSetterCase> cases = {
        {"SetMagicFloorInfo(0, 16, 2.7)", 15, false, 2.7f},
        {"SetOtherEffectInfo(1025, 0, 16, -1.25)", 15, false, -1.25f},
        {"SetMagicFloorInfo(0, 42, 2.7)", 16, false, 2.7f},
        {"SetMagicFloorInfo(0, 17, 2.7)", 17, true, 2.0f},
        {"SetMagicFloorInfo(0, 18, 2.7)", 18, false, 2.0f},
        {"SetMagicFloorInfo(0, 19, -3.9)", 19, true, -3.0f},
        {"SetMagicFloorInfo(0, 20, 7.5)", 20, true, 7.0f},
        {"SetOtherEffectInfo(1025, 0, 21, 2.7)", 21, false, 2.0f},
        {"SetMagicFloorInfo(0, 41, 9.99)", 41, false, 9.0f},
    };
    for (const EffectToolSetterCase& c : cases) {
        SCOPED_TRACE(c.call);
        // Clearing restarts the index count, so the effect placed next is index 0 again, as the
        // calls expect, and holds no value from the row before.
        Manager().ClearAll();
        EffectToolRecordingEffect& floor = Place(1025);
        ASSERT_EQ(Run(c.call), "");
        if (c.isInteger) {
            EXPECT_EQ(floor.GetToolInt(c.number), static_cast<int32_t>(c.value));
        } else {
            EXPECT_FLOAT_EQ(floor.GetToolFloat(c.number), c.value);
        }
    }
}

// Indexes count launches within one kind: the clip is index 0 of 1412 although it was placed
// third, and the second floor stays index 1 after the first has been removed.
TEST_F(EffectToolTest, SettersFindTheirEffectByKindAndIndexOnly) {
    EffectToolRecordingEffect& ended = Place(1025);
    EffectToolRecordingEffect& floor = Place(1025);
    EffectToolRecordingEffect& clip = Place(1412);
    Manager().RemoveEffect(&ended);
    // The reference `ended` must not be used from here on.
    Manager().FlushDeletes();

    // Index 0 names the ended effect, index 2 none; neither reads its value.
    ASSERT_EQ(Run("SetMagicFloorInfo(0, 16, 'x') SetMagicFloorInfo(2, 16, 'x') SetMagicFloorInfo(-1, 16, 1)"),
              "");
    // No effect of kind 1039 has been placed, and kind 1 is not a tool kind; both calls pass
    // without an error and without a change.
    ASSERT_EQ(Run("SetOtherEffectInfo(1039, 0, 16, 1) SetOtherEffectInfo(1, 0, 16, 1)"), "");
    EXPECT_FLOAT_EQ(floor.GetToolFloat(15), 0.0f);
    EXPECT_FLOAT_EQ(clip.GetToolFloat(15), 0.0f);

    ASSERT_EQ(Run("SetMagicFloorInfo(1, 16, 4.5) SetOtherEffectInfo(1412, 0, 21, 6.5)"), "");
    EXPECT_FLOAT_EQ(floor.GetToolFloat(15), 4.5f);
    EXPECT_FLOAT_EQ(clip.GetToolFloat(21), 6.0f);

    // Properties that the setter does not list change nothing and read no value.
    ASSERT_EQ(
        Run("SetMagicFloorInfo(1, 15, 'x') SetMagicFloorInfo(1, 43, 'x') SetMagicFloorInfo(1, 47, 'x')"), "");
    EXPECT_EQ(floor.applyCount, 0);
    // Property 0 applies the settings and takes no value, so the call leaves the last argument
    // out.
    ASSERT_EQ(Run("SetMagicFloorInfo(1, 0) SetOtherEffectInfo(1412, 0, 0)"), "");
    EXPECT_EQ(floor.applyCount, 1);
    EXPECT_EQ(clip.applyCount, 1);
}

TEST_F(EffectToolTest, ClipSettersDriveTheClipControls) {
    EffectToolRecordingEffect& clip = Place(1412);
    ASSERT_EQ(Run("SetEZ2STRInfo(0, 47, 'aura.str') SetEZ2STRInfo(0, 48, 3.9) SetEZ2STRInfo(0, 49, 1.5)"
                  " SetEZ2STRInfo(0, 50, 0.25)"),
              "");
    EXPECT_EQ(clip.clipName, "aura.str");
    EXPECT_EQ(clip.drawLayer, 3);
    EXPECT_FLOAT_EQ(clip.clipScale, 1.5f);
    EXPECT_FLOAT_EQ(clip.alphaScale, 0.25f);

    ASSERT_EQ(Run("SetEZ2STRInfo(0, 50, 2) SetEZ2STRInfo(0, 48, -1)"), "");
    EXPECT_FLOAT_EQ(clip.alphaScale, 1.0f);
    // A layer of -1 has to arrive with all 32 bits set, not held at 0.
    EXPECT_EQ(static_cast<uint32_t>(clip.drawLayer), 0xFFFFFFFFu);
    ASSERT_EQ(Run("SetEZ2STRInfo(0, 50, -0.5) SetEZ2STRInfo(0, 0)"), "");
    EXPECT_FLOAT_EQ(clip.alphaScale, 0.0f);
    EXPECT_EQ(clip.applyCount, 0);  // the clip setter has no property 0

    // A clip setter with a wrong value type raises Lua's argument error.
    EXPECT_NE(Run("SetEZ2STRInfo(0, 49, 'big')").find("bad argument #3"), std::string::npos);
    EXPECT_NE(Run("SetEZ2STRInfo(0, 47, {})").find("bad argument #3"), std::string::npos);
    EXPECT_NE(Run("SetEZ2STRInfo('first', 47, 'a.str')").find("bad argument #1"), std::string::npos);
    // The calls that raised an error left the earlier name in place.
    EXPECT_EQ(clip.clipName, "aura.str");
}

// The three kinds get one, two and three calls, so a setter that reached the wrong kind would
// upset a count. The last call names emitter index 1, which does not exist, and must not add to
// the first emitter's count.
TEST_F(EffectToolTest, EmitterAndPawSettersApplyTheSettingsOfTheirKindOnly) {
    EffectToolRecordingEffect& emitter = Place(974);
    EffectToolRecordingEffect& animated = Place(1073);
    EffectToolRecordingEffect& paw = Place(1039);
    ASSERT_EQ(Run("SetEmitterInfo(0, 0) SetAnimatedEmitterInfo(0, 0) SetAnimatedEmitterInfo(0, 0)"
                  " SetEvilsPawInfo(0, 0) SetEvilsPawInfo(0, 0) SetEvilsPawInfo(0, 0) SetEmitterInfo(1, 0)"),
              "");
    EXPECT_EQ(emitter.applyCount, 1);
    EXPECT_EQ(animated.applyCount, 2);
    EXPECT_EQ(paw.applyCount, 3);
    EXPECT_NE(Run("SetEmitterInfo(0, 'all')").find("bad argument #2"), std::string::npos);
}

}  // namespace
