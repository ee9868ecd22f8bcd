/*
 * Checks how the client state loads its options and saves them again, first through a Lua file in
 * SaveData and then through a registry store held in memory. A script test starts a fresh Lua
 * state that holds the option functions, runs a saved file into OptionInfoList and lets
 * LoadOptions turn that table into members of the client state. A save test goes the other way and
 * often ends with Restart and a second load, so that values have to travel through the file or the
 * store. The client state, the skin manager and the sprite halving are shared by the whole
 * process, so the fixtures put them back around each test. The last tests count the bytes read
 * from disk to show that an oversized saved file is turned away unread.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "framework/CSoundMgr.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "resource/SpriteHalving.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/FileSizeLimit.h"
#include "support/ReadCountingFileSystem.h"
#include "support/TempFolder.h"
#include "ui/CSkinMgr.h"

namespace {

// The option functions of the data scripts, reduced to their contract: an
// option missing from the table answers -1.
constexpr const char* kOptionFunctions = R"(
OptionInfoList = {}
DefaultOptionList = { Bgm_Volume = 80 }
function l_GetOptionValue(key)
    local value = OptionInfoList[key]
    if value == nil then return -1 end
    return value
end
function l_GetDefaultOptionValue(key)
    local value = DefaultOptionList[key]
    if value == nil then return -1 end
    return value
end
function SetCmdOnOffList() end
function SaveToFileCmdOnOffValueEx(flag) end
)";

// The script's own part of the saved file, which the save keeps in front.
constexpr const char* kCommandPart = "CmdOnOffList = { [\"/snap\"] = 1 }\r\n";

// Base of the other two fixtures. The client state it works on is global and outlives the test,
// while the Lua bridge is a member that dies with the test, so set-up and tear-down have to
// connect and part the two in the right order.
class CClientStateOptionsTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        // The reset comes before StartScripts, which stores the bridge in the client state. In the
        // other order the new pointer would go to the state that is about to be reset.
        ResetClientStateForTests();
        SetSpriteHalving({});
        std::filesystem::create_directories(m_client.File("SaveData"));
        StartScripts();
    }
    void TearDown() override {
        // The global state holds a plain pointer to m_lua, which is destroyed with the fixture.
        // Clearing it first keeps the reset, and the next test, from meeting a bridge that is
        // gone.
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        SetSpriteHalving({});
        // The skin manager is not covered by the reset of the client state, so a skin picked by
        // one test would still be current in the next one.
        SelectSkin(kDefaultSkinName);
    }

    // Makes the skin current as the start-up does: the options name it, and
    // the skin manager finds its folder (made here) among the skin folders.
    void SelectSkin(const std::string& name) {
        // The default skin gets no folder here; any other name needs one before ScanSkins runs
        // below. A name without a slash becomes a single folder, even when it holds quotes or line
        // breaks, as in the crafted name further down.
        if (name != kDefaultSkinName) std::filesystem::create_directories(m_client.File("skin/" + name));
        GetClientState().m_curSkinName = name;
        CSkinMgr::GetInstance().SetCurSkinName(name);
        CSkinMgr::GetInstance().ScanSkins();
    }

    // A new script state with the option functions, as at the next start.
    void StartScripts() {
        // Init is called again on the same bridge whenever a test wants a new script state. The
        // chunk that follows assigns a new OptionInfoList, so no option of an earlier round is
        // left in the table.
        m_lua.Init();
        // ASSERT_EQ returns from this helper alone and not from the test that called it. If the
        // chunk fails, the client state is not given the bridge below.
        ASSERT_EQ(luaL_dostring(m_lua.GetState(), kOptionFunctions), 0);
        GetClientState().m_luaState = &m_lua;
    }

    // A fresh client state and script state, as at the next start.
    void Restart() {
        // Drops everything held in memory by the client state and the scripts but leaves the
        // files, the skin manager, the sound manager and the settings store as they are. What a
        // test finds after this call and a load has therefore come from the file or the store.
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        StartScripts();
    }

    // Replaces the whole file. The loader is given the same file as "SaveData\\OptionInfo", with a
    // backslash and without the extension.
    void WriteSavedFile(const std::string& content) {
        testkit::WriteDiskFile(m_client.File("SaveData/OptionInfo.lua"), content);
    }
    std::string ReadSavedFile() const {
        return testkit::ReadDiskFile(m_client.File("SaveData/OptionInfo.lua"));
    }

    // Loads the saved file into the option table and the options from it.
    void LoadSavedOptions() {
        // The file has to run before LoadOptions, because it only fills OptionInfoList and
        // LoadOptions then asks for the values by key. It also needs the table to exist already,
        // since its rows assign into it, so StartScripts must have run.
        ASSERT_TRUE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
        GetClientState().LoadOptions();
    }

    // Owned by the fixture; the client state borrows it between StartScripts and TearDown.
    CLuaBridge m_lua;
};

TEST_F(CClientStateOptionsTest, WithoutSavedValuesEveryOptionTakesItsFallback) {
    CClientState& state = GetClientState();
    // Not an option of the table: m_monsterSnapOn is expected to agree with this setting once
    // LoadOptions is done, which the last expectation checks.
    state.m_monsterSnapOn_NoSkill = 1;
    state.LoadOptions();
    EXPECT_EQ(state.m_screenWidth, 1024);
    EXPECT_EQ(state.m_screenHeight, 768);
    EXPECT_EQ(state.m_windowWidth, 1024);
    EXPECT_EQ(state.m_bitPerPixel, 16);
    EXPECT_EQ(state.m_isShowWhisperWnd, 1);
    EXPECT_EQ(state.m_bShowSkillDescript, 0);
    // The saved key bWarningPriceCheck has the opposite sense of this member. The fallback 1 here
    // is therefore written to the file as 0, and a stored 1 loads as 0.
    EXPECT_EQ(state.m_bNoWarningPriceCheck, 1);
    EXPECT_EQ(state.m_bNoSoundEffectInItemSellWnd, 1);
    EXPECT_EQ(state.m_bGuildMemberListSort, 1);
    EXPECT_EQ(state.m_bExtendDamage, 1);
    EXPECT_EQ(state.m_mouseExclusive, 1);
    EXPECT_EQ(state.m_curSkinName, "<Basic Skin>");
    EXPECT_FLOAT_EQ(state.m_camera.outdoorViewLatitude, -45.0f);
    EXPECT_FLOAT_EQ(state.m_camera.indoorViewDistance, 300.0f);
    // This is the outdoor limit while the far view is off. With the far view on, the clamping test
    // further down expects 480 instead.
    EXPECT_FLOAT_EQ(state.m_camera.outdoorMaxViewDistance, 400.0f);
    EXPECT_EQ(state.m_textureSizeDivisor, 1);
    EXPECT_EQ(state.m_monsterSnapOn, 1);
}

// The query function answers -1 for a key that is not in the table, so a stored -1 cannot be told
// from a missing value and gives the fallback too. For text options the same holds for the string
// "-1".
TEST_F(CClientStateOptionsTest, QueriesReturnTheFallbackForMinusOneAndForAFailedCall) {
    CClientState& state = GetClientState();
    ASSERT_EQ(
        luaL_dostring(m_lua.GetState(), "OptionInfoList.A = -1 OptionInfoList.B = 5 OptionInfoList.S = '-1'"),
        0);
    EXPECT_EQ(state.GetOptionValueInt("A", 7), 7);
    EXPECT_EQ(state.GetOptionValueInt("B", 7), 5);
    EXPECT_EQ(state.GetOptionValueInt("missing", 7), 7);
    EXPECT_EQ(state.GetOptionValueString("S", "x"), "x");
    EXPECT_FLOAT_EQ(state.GetOptionValueFloat("missing", 2.5f), 2.5f);
    // The default options come from a second table, DefaultOptionList, which holds Bgm_Volume = 80
    // and nothing else. Bgm_Volume therefore gives 80, and Effect_Volume falls through to the 100
    // passed in.
    EXPECT_EQ(state.GetDefaultOptionValueInt("Bgm_Volume", 100), 80);
    EXPECT_EQ(state.GetDefaultOptionValueInt("Effect_Volume", 100), 100);
    // Without a script state there is nobody to ask, so the caller's fallback comes back although
    // B is still 5 in the table.
    state.m_luaState = nullptr;
    EXPECT_EQ(state.GetOptionValueInt("B", 7), 7);
}

TEST_F(CClientStateOptionsTest, SavedValuesAreLoadedWithTheirRules) {
    WriteSavedFile(
        "OptionInfoList[\"WIDTH\"] = 1280\r\n"
        "OptionInfoList[\"HEIGHT\"] = 720\r\n"
        "OptionInfoList[\"bWarningPriceCheck\"] = 1\r\n"
        "OptionInfoList[\"LockMouse\"] = 5\r\n"
        "OptionInfoList[\"ChannelCopID\"] = -1\r\n"
        "OptionInfoList[\"TEXTUREMODE\"] = 1\r\n"
        "OptionInfoList[\"SkinName\"] = \"Blue\"\r\n");
    // The rows written above show a different rule each: the size is taken as it is, LockMouse 5
    // becomes 1, ChannelCopID -1 counts as not stored, and TEXTUREMODE 1 makes the divisor 2 where
    // the fallback is 1.
    LoadSavedOptions();
    const CClientState& state = GetClientState();
    EXPECT_EQ(state.m_screenWidth, 1280);
    EXPECT_EQ(state.m_screenHeight, 720);
    // The stored 1 means that the warning is wanted, and the member holds the negation.
    EXPECT_EQ(state.m_bNoWarningPriceCheck, 0);
    EXPECT_EQ(state.m_bLockMouse, 1);
    EXPECT_EQ(state.m_channelCopId, 0);  // -1 means no value
    EXPECT_EQ(state.m_textureSizeDivisor, 2);
    EXPECT_EQ(state.m_curSkinName, "Blue");
}

TEST_F(CClientStateOptionsTest, ScreenHeightBelow664StartsAt1024By768) {
    struct Case {
        int width;
        int height;
        int expectedWidth;
        int expectedHeight;
    };
    // The height decides for both sides. 600 is below 664, so 800x600 is replaced as a pair and
    // the width 800 is not kept; 664 itself is still accepted, which is why 1280x664 passes
    // unchanged.
    const std::vector<Case> cases = {{800, 600, 1024, 768}, {1280, 664, 1280, 664}, {1600, 1200, 1600, 1200}};
    for (const Case& c : cases) {
        // Each round overwrites both keys in the same table, so the script state need not be
        // started anew.
        ASSERT_EQ(luaL_dostring(m_lua.GetState(), ("OptionInfoList.WIDTH = " + std::to_string(c.width) +
                                                   " OptionInfoList.HEIGHT = " + std::to_string(c.height))
                                                      .c_str()),
                  0);
        GetClientState().LoadOptions();
        EXPECT_EQ(GetClientState().m_screenWidth, c.expectedWidth) << c.height;
        EXPECT_EQ(GetClientState().m_screenHeight, c.expectedHeight) << c.height;
    }
}

// The bounds tried here are 230 to 300 for the indoor distance, 400 or 480 as the upper end of the
// outdoor distance, -25 as the upper end of the outdoor latitude and -55 as the lower end of the
// indoor one. Outdoor 450 becomes 400 with the far view off and stays 450 with it on, while 500 is
// still cut to 480.
TEST_F(CClientStateOptionsTest, CameraValuesAreClampedToTheirRanges) {
    struct Case {
        const char* key;
        double value;
        int farView;
        float expected;
    };
    const std::vector<Case> cases = {
        {"Indoor_ViewDistance", 50.0, 0, 230.0f},   {"Outdoor_ViewDistance", 450.0, 0, 400.0f},
        {"Outdoor_ViewDistance", 450.0, 1, 450.0f}, {"Outdoor_ViewDistance", 500.0, 1, 480.0f},
        {"Outdoor_ViewLatitude", -10.0, 0, -25.0f}, {"Indoor_ViewLatitude", -60.0, 0, -55.0f},
        {"Indoor_ViewDistance", 350.0, 0, 300.0f},
    };
    // The far view switch is stored in the option table under the text of this message, so the key
    // is looked up instead of being spelled out. The copy keeps the text for all rounds.
    const std::string farKey = MsgStr(3513);
    for (const Case& c : cases) {
        // A fresh table per round keeps the camera key of the previous case from being loaded
        // together with the current one.
        StartScripts();
        lua_State* lua = m_lua.GetState();
        // Lua stack work: the table is pushed first, so after each lua_pushnumber it lies at -2.
        // lua_setfield pops the number again, which makes -2 right for the second key as well, and
        // the final lua_pop removes the table and leaves the stack as it was.
        lua_getglobal(lua, "OptionInfoList");
        lua_pushnumber(lua, c.value);
        lua_setfield(lua, -2, c.key);
        lua_pushnumber(lua, c.farView);
        lua_setfield(lua, -2, farKey.c_str());
        lua_pop(lua, 1);
        CClientState& state = GetClientState();
        state.LoadOptions();
        const CameraViewSettings& camera = state.m_camera;
        const std::string key = c.key;
        // Picks the member that belongs to the key under test. Indoor_ViewLatitude is the last
        // branch and has no test of its own, so a case with a new key needs a branch added here or
        // it would be compared with the indoor latitude.
        const float loaded = key == "Indoor_ViewDistance"    ? camera.indoorViewDistance
                             : key == "Outdoor_ViewDistance" ? camera.outdoorViewDistance
                             : key == "Outdoor_ViewLatitude" ? camera.outdoorViewLatitude
                                                             : camera.indoorViewLatitude;
        EXPECT_FLOAT_EQ(loaded, c.expected) << c.key << " " << c.value << " far " << c.farView;
    }
}

// A damaged saved file can hold values that are no number the camera can
// use; they read as missing, and values beyond any range are clamped.
TEST_F(CClientStateOptionsTest, CameraValuesThatAreNoFiniteNumberTakeTheirFallback) {
    // The first three rows give NaN: 0/0 directly, its negation with the other sign, and infinity
    // minus infinity, since 1e999 overflows a double. A clamp built on comparisons alone would let
    // NaN through, because comparisons such as less and greater are false for it.
    WriteSavedFile(
        "OptionInfoList[\"Outdoor_ViewLatitude\"] = 0/0\r\n"
        "OptionInfoList[\"Outdoor_ViewDistance\"] = -(0/0)\r\n"
        "OptionInfoList[\"Indoor_ViewLatitude\"] = 1e999 - 1e999\r\n"
        "OptionInfoList[\"Indoor_ViewDistance\"] = 1e300\r\n");
    LoadSavedOptions();
    const CameraViewSettings& camera = GetClientState().m_camera;
    EXPECT_FLOAT_EQ(camera.outdoorViewLatitude, -45.0f);
    EXPECT_FLOAT_EQ(camera.outdoorViewDistance, 300.0f);
    EXPECT_FLOAT_EQ(camera.indoorViewLatitude, -45.0f);
    // 1e300 is a finite double but far beyond the range of a float, so it is treated as a value
    // that is too large and ends at the upper bound.
    EXPECT_FLOAT_EQ(camera.indoorViewDistance, camera.indoorMaxViewDistance);
}

TEST_F(CClientStateOptionsTest, SpriteModeSetsTheHalvingFlags) {
    struct Case {
        int mode;
        int startWidth;
        int width;
        int height;
    };
    // The columns are the mode, the width flag before the load, and the expected width and height
    // flags. Mode 0 sets both and modes 2 and 7 clear both. Mode 1 sets the height flag but leaves
    // the width flag alone, hence its two rows: a start of 0 stays 0 and a start of 1 stays 1.
    const std::vector<Case> cases = {{0, 0, 1, 1}, {1, 0, 0, 1}, {1, 1, 1, 1}, {2, 1, 0, 0}, {7, 1, 0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(luaL_dostring(m_lua.GetState(),
                                ("OptionInfoList.SPRITEMODE = " + std::to_string(c.mode)).c_str()),
                  0);
        CClientState& state = GetClientState();
        // The client state is not reset between the rounds, so both flags are set by hand.
        // Otherwise mode 1 would be judged by what the previous mode left behind.
        state.m_halfSpriteWidth = c.startWidth;
        state.m_halfSpriteHeight = 0;
        state.LoadOptions();
        EXPECT_EQ(state.m_halfSpriteWidth, c.width) << c.mode;
        EXPECT_EQ(state.m_halfSpriteHeight, c.height) << c.mode;
        // The flags are also passed on to the global setting that GetSpriteHalving returns, and
        // the two must agree after a load. That is why the fixture clears this setting before and
        // after each test.
        EXPECT_EQ(GetSpriteHalving().horizontal, c.width != 0) << c.mode;
        EXPECT_EQ(GetSpriteHalving().vertical, c.height != 0) << c.mode;
    }
}

TEST_F(CClientStateOptionsTest, SaveWritesTheScriptPartThenOneLinePerOption) {
    // The script function that would write this part is an empty stub in kOptionFunctions, so the
    // test puts the part on disk itself.
    WriteSavedFile(kCommandPart);
    CClientState& state = GetClientState();
    // Loading first gives the members their fallbacks, such as width 1024, which the rows below
    // expect to find in the file.
    state.LoadOptions();
    ASSERT_TRUE(state.SaveOptions());
    const std::string saved = ReadSavedFile();
    // With position 0, rfind can match at the very start alone, so this is a test for a prefix.
    EXPECT_EQ(saved.rfind(kCommandPart, 0), 0u);
    // Samples of the row format: whole numbers as they are, camera values with six decimals, text
    // in quotes, and CRLF at the end. The price warning appears as 0 because its member is 1 and
    // the key has the opposite sense.
    const std::vector<std::string> lines = {
        "OptionInfoList[\"Trilinear\"] = 0\r\n",
        "OptionInfoList[\"Outdoor_ViewLatitude\"] = -45.000000\r\n",
        "OptionInfoList[\"Indoor_ViewDistance\"] = 300.000000\r\n",
        "OptionInfoList[\"SkinName\"] = \"<Basic Skin>\"\r\n",
        "OptionInfoList[\"WIDTH\"] = 1024\r\n",
        "OptionInfoList[\"OLD_WIDTH\"] = 1024\r\n",
        "OptionInfoList[\"bWarningPriceCheck\"] = 0\r\n",
        "OptionInfoList[\"bShowMapName\"] = 1\r\n",
    };
    for (const std::string& line : lines) EXPECT_NE(saved.find(line), std::string::npos) << line;
    // Rows in table order: "Trilinear" first, "bShowMapName" last.
    EXPECT_LT(saved.find("\"Trilinear\""), saved.find("\"Bgm_Volume\""));
    // Measures from the last "bShowMapName" to the end of the file. The rest of that row is 20
    // bytes with its CRLF, so the sizes match if nothing follows it.
    EXPECT_EQ(saved.size() - saved.rfind("bShowMapName"), std::string("bShowMapName\"] = 1\r\n").size());
    EXPECT_FALSE(std::filesystem::exists(m_client.File("SaveData/OptionInfo.lua.tmp")));
}

TEST_F(CClientStateOptionsTest, SavedOptionsLoadBackUnchanged) {
    WriteSavedFile(kCommandPart);
    CClientState& state = GetClientState();
    state.LoadOptions();
    state.m_screenWidth = 1600;
    state.m_screenHeight = 900;
    state.m_bNoWarningPriceCheck = 0;
    state.m_bLockMouse = 1;
    // A value inside the indoor range of -55 to -35 that six decimals write without loss, so
    // neither the clamp nor the text form changes it on the way back.
    state.m_camera.indoorViewLatitude = -40.5f;
    SelectSkin("Dark Skin");
    state.m_bShowMapName = 0;
    ASSERT_TRUE(state.SaveOptions());

    Restart();
    LoadSavedOptions();
    const CClientState& loaded = GetClientState();
    EXPECT_EQ(loaded.m_screenWidth, 1600);
    EXPECT_EQ(loaded.m_screenHeight, 900);
    // The test does not assign m_oldWidth. It comes back equal to the saved screen width, as the
    // OLD_WIDTH row in the previous test also equals WIDTH.
    EXPECT_EQ(loaded.m_oldWidth, 1600);
    EXPECT_EQ(loaded.m_bNoWarningPriceCheck, 0);
    EXPECT_EQ(loaded.m_bLockMouse, 1);
    EXPECT_FLOAT_EQ(loaded.m_camera.indoorViewLatitude, -40.5f);
    EXPECT_EQ(loaded.m_curSkinName, "Dark Skin");
    EXPECT_EQ(loaded.m_bShowMapName, 0);
    EXPECT_EQ(m_lua.GetTableNumber("CmdOnOffList", 0), -1);  // the script part ran as well
    // Restart made a script state that has no CmdOnOffList, so the table can have come from the
    // saved file alone. The -1 above stands for no number at index 0, since the table holds just
    // the "/snap" key.
    EXPECT_TRUE(m_lua.IsTable("CmdOnOffList"));
}

TEST_F(CClientStateOptionsTest, AStringOptionThatLooksLikeCodeStaysData) {
    WriteSavedFile(kCommandPart);
    CClientState& state = GetClientState();
    state.LoadOptions();
    // The name holds a quote, a line feed, a backslash in front of a quote, and a carriage return,
    // each of which would end or change a quoted Lua string if it were written as it is. The save
    // has to escape them so that the load returns the same bytes.
    const std::string crafted = "x\"] = 1 Injected = 1 --\n\\\" Injected = 2 \rend";
    SelectSkin(crafted);
    ASSERT_TRUE(state.SaveOptions());

    Restart();
    LoadSavedOptions();
    EXPECT_EQ(GetClientState().m_curSkinName, crafted);
    // -1 is the answer for a global that is not set, so neither assignment inside the name was run
    // as code.
    EXPECT_EQ(m_lua.GetGlobalNumber("Injected"), -1);
}

TEST_F(CClientStateOptionsTest, SavedFileRunsWithoutFileAndProcessLibraries) {
    WriteSavedFile(
        "Layout = 5\r\n"
        "Reached = (os == nil and io == nil and dofile == nil and loadlib == nil and _G == nil) and 1 or "
        "0\r\n");
    // The expression in the file gives 1 if all five names are nil while it runs and 0 otherwise.
    // Layout shows that plain globals set by the file do reach the script state that the client
    // uses.
    ASSERT_TRUE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
    EXPECT_EQ(m_lua.GetGlobalNumber("Layout"), 5);
    EXPECT_EQ(m_lua.GetGlobalNumber("Reached"), 1);

    // Here os is nil, so indexing it raises a Lua error. The load returns false and shows one
    // message box with the script's name as its title; the successful load before showed none.
    WriteSavedFile("os.execute('touch hacked')\r\n");
    EXPECT_FALSE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "SaveData\\OptionInfo");
    // The data scripts keep their libraries.
    EXPECT_EQ(luaL_dostring(m_lua.GetState(), "assert(os ~= nil and io ~= nil)"), 0);
}

// The loader has to break off a script that does not return by itself, and the stop counts as a
// failed load with a message box of its own.
TEST_F(CClientStateOptionsTest, ASavedFileThatNeverEndsIsStoppedAndReported) {
    WriteSavedFile("Layout = 5\r\nwhile true do end\r\n");
    EXPECT_FALSE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_NE(m_boxes.ShownBoxes()[0].text.find("run too long"), std::string::npos);
    // The next file runs normally.
    WriteSavedFile("Layout = 6\r\n");
    // The earlier stop must not use up anything for later files; a short script gets its full
    // allowance again.
    EXPECT_TRUE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
    EXPECT_EQ(m_lua.GetGlobalNumber("Layout"), 6);
}

TEST_F(CClientStateOptionsTest, ASavedFileCannotReplaceTheOptionQueryOrOutliveItsBudget) {
    // Two files replace the query, by an endless function or by a number, and come to their end
    // without calling it, so the replacement alone makes the load fail. The third catches the stop
    // with pcall and loops on, so ending the inner call is not enough to end the script. The
    // fourth simply does not end.
    const char* files[] = {
        "OptionInfoList[\"WIDTH\"] = 1280\r\nl_GetOptionValue = function() while true do end end\r\n",
        "OptionInfoList[\"WIDTH\"] = 1280\r\nl_GetOptionValue = 5\r\n",
        "OptionInfoList[\"WIDTH\"] = 1280\r\nwhile true do pcall(function() while true do end end) end\r\n",
        "OptionInfoList[\"WIDTH\"] = 1280\r\nwhile true do end\r\n",
    };
    for (const char* content : files) {
        // Gives each file an untouched query function and an empty option table, so no round can
        // profit or suffer from the one before.
        Restart();
        WriteSavedFile(content);
        // The shown boxes pile up over the rounds, so the checks compare with the count taken here
        // and not with 1.
        const size_t boxes = m_boxes.ShownBoxes().size();
        EXPECT_FALSE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo")) << content;
        ASSERT_EQ(m_boxes.ShownBoxes().size(), boxes + 1) << content;
        EXPECT_EQ(m_boxes.ShownBoxes().back().title, "SaveData\\OptionInfo");
        // The options come from the real query, which answers at once, and
        // fall back on their defaults.
        GetClientState().LoadOptions();
        // All four files store WIDTH = 1280 before they go wrong. Getting 1024 shows that a failed
        // file leaves none of its values behind, not even those set before the error.
        EXPECT_EQ(GetClientState().m_screenWidth, 1024) << content;
        EXPECT_EQ(GetClientState().GetOptionValueInt("WIDTH", 7), 7) << content;
        // The queries after the failed load must neither fail nor run into the time limit, as
        // either could bring up a further box.
        EXPECT_EQ(m_boxes.ShownBoxes().size(), boxes + 1) << content;
    }
}

TEST_F(CClientStateOptionsTest, PrecompiledSavedFileIsRefusedAndAMissingOneIsSilent) {
    // No file exists yet. That is the normal case at a first start, so the load returns false
    // without bothering the user.
    EXPECT_FALSE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    // Escape, "Lua" and 0x51 are the start of a compiled Lua 5.1 chunk. There is no .lua file
    // beside it, so the same script name leads to the .lub file, and this time the refusal is
    // shown in a box.
    testkit::WriteDiskFile(m_client.File("SaveData/OptionInfo.lub"), std::string("\x1bLua\x51") + "junk");
    EXPECT_FALSE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
    EXPECT_EQ(m_boxes.ShownBoxes().size(), 1u);
}

// A save needs the script's part to put in front of the options. Without it SaveOptions gives up,
// creates no file that would lack this part, and stays silent.
TEST_F(CClientStateOptionsTest, WithoutTheScriptPartNothingIsSaved) {
    EXPECT_FALSE(GetClientState().SaveOptions());
    EXPECT_FALSE(std::filesystem::exists(m_client.File("SaveData/OptionInfo.lua")));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CClientStateOptionsTest, AFailedWriteKeepsTheOldFileAndIsReported) {
    WriteSavedFile(kCommandPart);
    {
        // Room for the script part alone: the option lines cannot be written.
        testkit::FileSizeLimit limit(std::string_view(kCommandPart).size() + 16);
        // The script part is 34 bytes, so files may grow to 50. The first option row alone takes
        // 33 more, which means the write breaks off inside that row. The surrounding block ends
        // the limit before the files are looked at.
        EXPECT_FALSE(GetClientState().SaveOptions());
    }
    // The old content can survive a failed write just because the new text is not written over the
    // file in place.
    EXPECT_EQ(ReadSavedFile(), kCommandPart);
    EXPECT_FALSE(m_boxes.ShownBoxes().empty());
    // A temporary file left over from the failed save would show up here under another name.
    for (const auto& entry : std::filesystem::directory_iterator(m_client.File("SaveData")))
        EXPECT_EQ(entry.path().filename(), "OptionInfo.lua");
}

TEST_F(CClientStateOptionsTest, PlantedLinksAreNeverWrittenThrough) {
    testkit::TempFolder outside;
    const std::string victim = outside.File("victim.txt");
    // The file outside the client folder holds a valid script part, so the save can find through
    // the link what it needs and does go on to write.
    testkit::WriteDiskFile(victim, kCommandPart);
    // A link at the old temporary name and one at the saved file's own name.
    std::filesystem::create_symlink(victim, m_client.File("SaveData/OptionInfo.lua.tmp"));
    std::filesystem::create_symlink(victim, m_client.File("SaveData/OptionInfo.lua"));

    ASSERT_TRUE(GetClientState().SaveOptions());
    EXPECT_EQ(testkit::ReadDiskFile(victim), kCommandPart);
    // symlink_status looks at the entry itself and does not follow a link, so a regular file here
    // means that the link was replaced and not written through.
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(m_client.File("SaveData/OptionInfo.lua"))));
    EXPECT_EQ(ReadSavedFile().rfind(kCommandPart, 0), 0u);
    EXPECT_NE(ReadSavedFile().find("OptionInfoList[\"bShowMapName\"]"), std::string::npos);
}

TEST_F(CClientStateOptionsTest, ASkinNameTooLongForItsLineIsLeftOutAndTheRestSaved) {
    WriteSavedFile(kCommandPart);
    CClientState& state = GetClientState();
    state.LoadOptions();
    // With 190 characters the SkinName row would be 223 bytes long with key, quotes and CRLF. The
    // save drops this one row and still reports success.
    SelectSkin(std::string(190, 's'));
    ASSERT_TRUE(state.SaveOptions());
    const std::string saved = ReadSavedFile();
    EXPECT_EQ(saved.find("SkinName"), std::string::npos);
    EXPECT_NE(saved.find("OptionInfoList[\"ChannelCopID\"] = 0\r\n"), std::string::npos);
}

// The argument chooses between the two stored settings: true takes the skill one, false the other.
// The result is a plain switch, so the stored 4 arrives as 1.
TEST_F(CClientStateOptionsTest, MonsterSnapFollowsTheChosenSetting) {
    CClientState& state = GetClientState();
    state.m_monsterSnapOn_Skill = 4;
    state.m_monsterSnapOn_NoSkill = 0;
    state.SetMonsterSnapMode(true);
    EXPECT_EQ(state.m_monsterSnapOn, 1);
    state.SetMonsterSnapMode(false);
    EXPECT_EQ(state.m_monsterSnapOn, 0);
}

// ---- The registry copy of the options ----

using platform::RegistryRoot;

// The option subkey lies below the product key, so its path begins with the product key's path.
// RefusingSettingsStore relies on that when it is told to refuse the product key.
const std::string kOptionKey = std::string(kProductRegistryKey) + "\\Option";

// An in-memory store that refuses to create one key and the keys below it,
// as a registry without write access there would.
class RefusingSettingsStore : public platform::SettingsStore {
public:
    explicit RefusingSettingsStore(std::string refusedKey) : m_refusedKey(std::move(refusedKey)) {}

    // Compares the text of the path from its start, so the key itself and whatever lies below it
    // are refused, whatever the root. The other calls go straight to the inner store, which leaves
    // key creation as the one operation that fails on purpose.
    bool CreateKey(RegistryRoot root, std::string_view path) override {
        if (path.starts_with(m_refusedKey)) return false;
        return m_store.CreateKey(root, path);
    }
    bool KeyExists(RegistryRoot root, std::string_view path) const override {
        return m_store.KeyExists(root, path);
    }
    bool DeleteKey(RegistryRoot root, std::string_view path) override {
        return m_store.DeleteKey(root, path);
    }
    std::optional<platform::RegistryValue> QueryValue(RegistryRoot root, std::string_view path,
                                                      std::string_view name) const override {
        return m_store.QueryValue(root, path, name);
    }
    bool SetValue(RegistryRoot root, std::string_view path, std::string_view name,
                  const platform::RegistryValue& value) override {
        return m_store.SetValue(root, path, name, value);
    }
    bool DeleteValue(RegistryRoot root, std::string_view path, std::string_view name) override {
        return m_store.DeleteValue(root, path, name);
    }
    std::vector<std::string> ListSubkeys(RegistryRoot root, std::string_view path) const override {
        return m_store.ListSubkeys(root, path);
    }
    std::vector<std::string> ListValues(RegistryRoot root, std::string_view path) const override {
        return m_store.ListValues(root, path);
    }

private:
    std::string m_refusedKey;
    platform::MemorySettingsStore m_store;
};

// Adds a settings store in memory and a sound manager to the base fixture. The music and effect
// switches and the volumes live in the sound manager, so the registry tests read and write those
// through it and the rest through the client state.
class CClientStateRegistryOptionsTest : public CClientStateOptionsTest {
protected:
    void SetUp() override {
        CClientStateOptionsTest::SetUp();
        ASSERT_TRUE(CSoundMgr::CreateInstance(SoundSetup{}));
    }
    void TearDown() override {
        // Undoes the set-up in reverse: the sound manager goes first, then the base fixture resets
        // the state it was created on top of.
        CSoundMgr::DestroyInstance();
        CClientStateOptionsTest::TearDown();
    }

    // Tests that store single values call this first. Once the subkey exists, the tests can also
    // write values such as FOG into the product key above it.
    void CreateOptionKey() { ASSERT_TRUE(m_settings.CreateKey(RegistryRoot::LocalMachine, kOptionKey)); }
    void SetOptionDword(const char* name, uint32_t value) {
        ASSERT_TRUE(platform::WriteDword(m_settings, RegistryRoot::LocalMachine, kOptionKey, name, value));
    }
    std::optional<uint32_t> OptionDword(const char* name) const {
        return platform::ReadDword(m_settings, RegistryRoot::LocalMachine, kOptionKey, name);
    }
    std::optional<uint32_t> ClientKeyDword(const char* name) const {
        return platform::ReadDword(m_settings, RegistryRoot::LocalMachine, kProductRegistryKey, name);
    }

    // Declared before the service object that takes its address, so it is built earlier and
    // destroyed later than its user.
    platform::MemorySettingsStore m_settings;
    testkit::ScopedServices m_settingsService{platform::Services{.settings = &m_settings}};
};

TEST_F(CClientStateRegistryOptionsTest, SavedOptionsLoadBackFromTheRegistry) {
    CClientState& state = GetClientState();
    state.m_fog = 0;
    state.m_isEffectOn = 0;
    state.m_monsterSnapOn_Skill = 0;
    state.m_monsterSnapOn_NoSkill = 1;
    state.m_isItemSnap = 1;
    state.m_isShowWhisperWnd = 0;
    // This has to be 0 as well: a friends' switch other than 0 turns the general whisper window on
    // at load, and the 0 set just above would come back as 1.
    state.m_isShowWhisperWnd_Friend = 0;
    state.m_isPlayWhisperOpenSound = 0;
    state.m_bMakeMissEffect = 0;
    state.m_isFixedCamera = 1;
    state.m_bAutoOpenDetailWindowIfLowMemory = 0;
    state.m_onHoUserAI = 1;
    state.m_onMerUserAI = 1;
    state.m_isNoCtrl = 1;
    state.m_isSimpleSkillWnd = 1;
    state.m_bShowSkillDescript = 1;
    state.m_bShowBattleFieldIcon = 0;
    state.m_bLockMouse = 1;
    // These four values lie inside the ranges that the load clamps to, so they can be compared
    // exactly afterwards.
    state.m_camera.outdoorViewLatitude = -30.25f;
    state.m_camera.outdoorViewDistance = 390.5f;
    state.m_camera.indoorViewLatitude = -50.75f;
    state.m_camera.indoorViewDistance = 240.125f;
    SelectSkin("Dark Skin");
    CSoundMgr& sound = *CSoundMgr::GetInstance();
    sound.SetBgmOn(false);
    sound.SetEffectsOn(false);
    CSoundMgr::SetBgmVolume(40);
    sound.SetEffectVolume(70);
    state.SaveOptionsToRegistry();

    Restart();
    // Restart leaves the sound manager alone, so it would still hold the saved settings. Setting
    // it to other values first means that the load has to bring the saved ones back.
    sound.SetBgmOn(true);
    sound.SetEffectsOn(true);
    CSoundMgr::SetBgmVolume(100);
    sound.SetEffectVolume(100);
    GetClientState().LoadOptionsFromRegistry();

    const CClientState& loaded = GetClientState();
    struct Case {
        const char* name;
        int32_t actual;
        int32_t expected;
    };
    // Three results are not set anywhere in this test. m_monsterSnapOn follows from the no-skill
    // setting, and the fade-to level and the 3D effect volume have to end up equal to the music
    // volume 40 and the effect volume 70.
    const std::vector<Case> cases = {
        {"m_fog", loaded.m_fog, 0},
        {"m_isEffectOn", loaded.m_isEffectOn, 0},
        {"m_monsterSnapOn_Skill", loaded.m_monsterSnapOn_Skill, 0},
        {"m_monsterSnapOn_NoSkill", loaded.m_monsterSnapOn_NoSkill, 1},
        {"m_monsterSnapOn", loaded.m_monsterSnapOn, 1},
        {"m_isItemSnap", loaded.m_isItemSnap, 1},
        {"m_isShowWhisperWnd", loaded.m_isShowWhisperWnd, 0},
        {"m_isShowWhisperWnd_Friend", loaded.m_isShowWhisperWnd_Friend, 0},
        {"m_isPlayWhisperOpenSound", loaded.m_isPlayWhisperOpenSound, 0},
        {"m_bMakeMissEffect", loaded.m_bMakeMissEffect, 0},
        {"m_isFixedCamera", loaded.m_isFixedCamera, 1},
        {"m_bAutoOpenDetailWindowIfLowMemory", loaded.m_bAutoOpenDetailWindowIfLowMemory, 0},
        {"m_onHoUserAI", loaded.m_onHoUserAI, 1},
        {"m_onMerUserAI", loaded.m_onMerUserAI, 1},
        {"m_isNoCtrl", loaded.m_isNoCtrl, 1},
        {"m_isSimpleSkillWnd", loaded.m_isSimpleSkillWnd, 1},
        {"m_bShowSkillDescript", loaded.m_bShowSkillDescript, 1},
        {"m_bShowBattleFieldIcon", loaded.m_bShowBattleFieldIcon, 0},
        {"m_bLockMouse", loaded.m_bLockMouse, 1},
        {"music on", sound.IsBgmOn() ? 1 : 0, 0},
        {"effects on", sound.IsEffectsOn() ? 1 : 0, 0},
        {"music volume", CSoundMgr::GetBgmVolume(), 40},
        {"fade-to level", sound.GetBgmFadeVolume(), 40},
        {"effect volume", sound.GetEffectVolume(), 70},
        {"3D effect volume", sound.Get3DEffectVolume(), 70},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_EQ(loaded.m_camera.outdoorViewLatitude, -30.25f);
    EXPECT_EQ(loaded.m_camera.outdoorViewDistance, 390.5f);
    EXPECT_EQ(loaded.m_camera.indoorViewLatitude, -50.75f);
    EXPECT_EQ(loaded.m_camera.indoorViewDistance, 240.125f);
    EXPECT_EQ(loaded.m_curSkinName, "Dark Skin");
}

TEST_F(CClientStateRegistryOptionsTest, SaveWritesTheClientKeyValuesAndTheWindowPosition) {
    CClientState& state = GetClientState();
    state.m_spriteMode = 1;
    state.m_textureMode = 0;
    state.m_trilinear = 1;
    state.m_fog = 1;
    state.m_mainWindowLeft = -12;
    state.m_mainWindowTop = 34;
    // No key has been created by the test, so the save has to create the product key and its
    // subkey on its own.
    state.SaveOptionsToRegistry();

    EXPECT_EQ(ClientKeyDword("SPRITEMODE"), 1u);
    EXPECT_EQ(ClientKeyDword("TEXTUREMODE"), 0u);
    EXPECT_EQ(ClientKeyDword("TRILINEARFILTER"), 1u);
    EXPECT_EQ(ClientKeyDword("FOG"), 1u);
    // A DWORD has no sign, so -12 is stored as its 32-bit pattern 4294967284. A window that lies
    // partly beyond the left edge is kept this way.
    EXPECT_EQ(OptionDword("window_left"), static_cast<uint32_t>(-12));
    EXPECT_EQ(OptionDword("window_top"), 34u);
    // The option values live in the subkey only.
    EXPECT_FALSE(ClientKeyDword("isEffectOn"));
    EXPECT_FALSE(OptionDword("FOG"));
}

TEST_F(CClientStateRegistryOptionsTest, WithoutTheOptionSubkeyTheSwitchesAndVolumesTakeTheirDefaults) {
    ASSERT_TRUE(m_settings.CreateKey(RegistryRoot::LocalMachine, kProductRegistryKey));
    // The stored 0 must not win: with the subkey missing, m_fog is still expected to become 1,
    // although the product key has a FOG value.
    ASSERT_TRUE(platform::WriteDword(m_settings, RegistryRoot::LocalMachine, kProductRegistryKey, "FOG", 0));
    CClientState& state = GetClientState();
    // The members and the sound settings start at values other than the expected defaults, so an
    // untouched one would be noticed.
    state.m_fog = 0;
    state.m_isEffectOn = 0;
    state.m_onHoUserAI = 1;
    state.m_onMerUserAI = 1;
    state.m_monsterHpOn = 0;
    state.m_isNoCtrl = 1;
    CSoundMgr& sound = *CSoundMgr::GetInstance();
    sound.SetBgmOn(false);
    sound.SetEffectsOn(false);
    CSoundMgr::SetBgmVolume(10);
    sound.SetBgmFadeVolume(10);
    sound.SetEffectVolume(10);
    sound.Set3DEffectVolume(10);

    state.LoadOptionsFromRegistry();

    EXPECT_EQ(state.m_fog, 1);
    EXPECT_EQ(state.m_isEffectOn, 1);
    EXPECT_EQ(state.m_onHoUserAI, 0);
    EXPECT_EQ(state.m_onMerUserAI, 0);
    EXPECT_EQ(state.m_monsterHpOn, 1);
    EXPECT_TRUE(sound.IsBgmOn());
    EXPECT_TRUE(sound.IsEffectsOn());
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 100);
    EXPECT_EQ(sound.GetBgmFadeVolume(), 100);
    EXPECT_EQ(sound.GetEffectVolume(), 100);
    EXPECT_EQ(sound.Get3DEffectVolume(), 100);
    // With the subkey present, a missing m_isNoCtrl loads as 0, as the next test shows. Here the
    // start value 1 remains, so a missing subkey is not the same as a subkey without values.
    EXPECT_EQ(state.m_isNoCtrl, 1);  // the rest is left alone
}

TEST_F(CClientStateRegistryOptionsTest, AMissingValueTakesItsDefaultAndAStoredZeroIsKept) {
    struct Case {
        const char* name;
        int32_t CClientState::*member;
        int32_t missing;
    };
    const std::vector<Case> cases = {
        {"isEffectOn", &CClientState::m_isEffectOn, 1},
        {"m_bAutoOpenDetailWindowIfLowMemory", &CClientState::m_bAutoOpenDetailWindowIfLowMemory, 1},
        {"m_monsterSnapOn_Skill", &CClientState::m_monsterSnapOn_Skill, 1},
        {"m_monsterSnapOn_NoSkill", &CClientState::m_monsterSnapOn_NoSkill, 0},
        {"m_isPlayWhisperOpenSound", &CClientState::m_isPlayWhisperOpenSound, 1},
        {"m_bMakeMissEffect", &CClientState::m_bMakeMissEffect, 1},
        {"g_isFixedCamera", &CClientState::m_isFixedCamera, 0},
        {"m_isNoCtrl", &CClientState::m_isNoCtrl, 0},
        {"onHoUserAI", &CClientState::m_onHoUserAI, 0},
    };
    // The subkey has to exist even for the missing values; without it the load takes another path
    // and leaves some of these members alone.
    CreateOptionKey();
    for (const Case& c : cases) {
        CClientState& state = GetClientState();
        // 5 is neither a default in the table nor the stored 0, so finding it after the load would
        // mean that the member was not written.
        state.*c.member = 5;
        state.LoadOptionsFromRegistry();
        EXPECT_EQ(state.*c.member, c.missing) << c.name << " missing";

        SetOptionDword(c.name, 0);
        state.*c.member = 5;
        state.LoadOptionsFromRegistry();
        EXPECT_EQ(state.*c.member, 0) << c.name << " stored 0";
        // Leaves the subkey empty for the next case, which begins with its own value missing.
        ASSERT_TRUE(m_settings.DeleteValue(RegistryRoot::LocalMachine, kOptionKey, c.name));
    }
}

TEST_F(CClientStateRegistryOptionsTest, FogIsReadFromTheClientKey) {
    CreateOptionKey();
    CClientState& state = GetClientState();
    state.m_fog = 0;
    state.LoadOptionsFromRegistry();
    EXPECT_EQ(state.m_fog, 1);
    // Fog is a switch that is on by default: missing gives 1, a stored 0 gives 0, and the 9 stored
    // further down gives 1 again.
    ASSERT_TRUE(platform::WriteDword(m_settings, RegistryRoot::LocalMachine, kProductRegistryKey, "FOG", 0));
    state.LoadOptionsFromRegistry();
    EXPECT_EQ(state.m_fog, 0);
    ASSERT_TRUE(platform::WriteDword(m_settings, RegistryRoot::LocalMachine, kProductRegistryKey, "FOG", 9));
    state.LoadOptionsFromRegistry();
    EXPECT_EQ(state.m_fog, 1);
}

TEST_F(CClientStateRegistryOptionsTest, NonZeroSwitchesLoadAsOneAndCountsAsTheyAre) {
    struct Case {
        const char* name;
        int32_t CClientState::*member;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {"isEffectOn", &CClientState::m_isEffectOn, 1},
        {"m_monsterSnapOn_Skill", &CClientState::m_monsterSnapOn_Skill, 1},
        {"m_monsterSnapOn_NoSkill", &CClientState::m_monsterSnapOn_NoSkill, 1},
        {"m_isItemSnap", &CClientState::m_isItemSnap, 1},
        {"m_isShowWhisperWnd", &CClientState::m_isShowWhisperWnd, 1},
        {"m_isPlayWhisperOpenSound", &CClientState::m_isPlayWhisperOpenSound, 1},
        {"m_bMakeMissEffect", &CClientState::m_bMakeMissEffect, 1},
        {"g_isFixedCamera", &CClientState::m_isFixedCamera, 1},
        {"onHoUserAI", &CClientState::m_onHoUserAI, 1},
        {"onMerUserAI", &CClientState::m_onMerUserAI, 1},
        {"m_isNoCtrl", &CClientState::m_isNoCtrl, 1},
        {"m_isSimpleSkillWnd", &CClientState::m_isSimpleSkillWnd, 1},
        {"m_bShowSkillDescript", &CClientState::m_bShowSkillDescript, 1},
        {"m_bAutoOpenDetailWindowIfLowMemory", &CClientState::m_bAutoOpenDetailWindowIfLowMemory, 7},
        {"m_isShowWhisperWnd_Friend", &CClientState::m_isShowWhisperWnd_Friend, 7},
    };
    CreateOptionKey();
    // The same 7 is stored under all the names. Switches reduce it to 1, while the last two
    // members of the table keep the number as it is.
    for (const Case& c : cases) SetOptionDword(c.name, 7);
    // 256 is 0x100 and 512 is 0x200, both with a low byte of 0. The test against zero must come
    // before the value is narrowed to a byte, or both switches would load as off.
    SetOptionDword("m_bShowBattleFieldIcon", 256);
    SetOptionDword("m_bLockMouse", 512);
    CClientState& state = GetClientState();
    state.LoadOptionsFromRegistry();
    for (const Case& c : cases) EXPECT_EQ(state.*c.member, c.expected) << c.name;
    // The byte switches keep a value whose low byte is 0 switched on.
    EXPECT_EQ(state.m_bShowBattleFieldIcon, 1);
    EXPECT_EQ(state.m_bLockMouse, 1);
    EXPECT_EQ(state.m_monsterSnapOn, 1);
}

TEST_F(CClientStateRegistryOptionsTest, TheFriendsWhisperWindowSwitchOpensEveryWhisperWindow) {
    struct Case {
        std::optional<uint32_t> friendValue;
        int32_t friendExpected;
        int32_t whisperExpected;
    };
    // The general switch is stored as 0 throughout. A missing friends' value counts as 1 and a
    // stored 3 stays 3, and both turn the general window on; just the stored 0 leaves it closed.
    const std::vector<Case> cases = {{std::nullopt, 1, 1}, {0u, 0, 0}, {3u, 3, 1}};
    CreateOptionKey();
    SetOptionDword("m_isShowWhisperWnd", 0);
    for (const Case& c : cases) {
        // The result is not checked, because in the first round there is nothing to delete. In
        // later rounds this removes the value of the case before.
        m_settings.DeleteValue(RegistryRoot::LocalMachine, kOptionKey, "m_isShowWhisperWnd_Friend");
        if (c.friendValue) SetOptionDword("m_isShowWhisperWnd_Friend", *c.friendValue);
        CClientState& state = GetClientState();
        state.LoadOptionsFromRegistry();
        EXPECT_EQ(state.m_isShowWhisperWnd_Friend, c.friendExpected) << c.friendExpected;
        EXPECT_EQ(state.m_isShowWhisperWnd, c.whisperExpected) << c.friendExpected;
    }
}

TEST_F(CClientStateRegistryOptionsTest, ChatModeSwitchReadsBackAsSaved) {
    CreateOptionKey();
    CClientState& state = GetClientState();
    struct Case {
        std::optional<uint32_t> stored;
        int32_t expected;
    };
    // The missing case has to come first. The values are not deleted between the rounds, so after
    // the second case one is stored for good.
    for (const Case& c : {Case{std::nullopt, 1}, Case{0u, 0}, Case{5u, 1}}) {
        if (c.stored) SetOptionDword("m_bCanSetChatMode", *c.stored);
        // Starts from the opposite of the expected value, so the load has to change the member in
        // each round.
        state.m_bCanSetChatMode = c.expected == 0 ? 1 : 0;
        state.LoadOptionsFromRegistry();
        EXPECT_EQ(state.m_bCanSetChatMode, c.expected) << (c.stored ? std::to_string(*c.stored) : "missing");
    }
}

TEST_F(CClientStateRegistryOptionsTest, CameraValuesAreKeptAsTheirFloatBits) {
    CClientState& state = GetClientState();
    state.m_camera.outdoorViewLatitude = -33.3f;
    state.m_camera.indoorViewDistance = 299.9f;
    state.SaveOptionsToRegistry();
    // The bits of the float are stored in a DWORD, so a number like -33.3, which has no exact
    // binary form, returns exactly. The outdoor distance is not set here and shows the initial
    // 300.
    EXPECT_EQ(OptionDword("g_outdoorViewLatitude"), std::bit_cast<uint32_t>(-33.3f));
    EXPECT_EQ(OptionDword("g_indoorViewDistance"), std::bit_cast<uint32_t>(299.9f));
    EXPECT_EQ(OptionDword("g_outdoorViewDistance"), std::bit_cast<uint32_t>(300.0f));
}

// The outdoor maximum is not read from the store but taken from the camera settings already in the
// client state. The same stored 450 therefore loads as 400 with a maximum of 400 and as 450 with
// one of 480. A stored NaN gives the fallback, -45 for the latitude and 300 for the distance.
TEST_F(CClientStateRegistryOptionsTest, CameraValuesAreClampedWithTheOutdoorMaximumInForce) {
    struct Case {
        const char* name;
        float stored;
        float outdoorMax;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"g_indoorViewDistance", 50.0f, 400.0f, 230.0f},   {"g_indoorViewDistance", 350.0f, 400.0f, 300.0f},
        {"g_outdoorViewDistance", 450.0f, 400.0f, 400.0f}, {"g_outdoorViewDistance", 450.0f, 480.0f, 450.0f},
        {"g_outdoorViewDistance", 500.0f, 480.0f, 480.0f}, {"g_outdoorViewLatitude", -10.0f, 400.0f, -25.0f},
        {"g_outdoorViewLatitude", -70.0f, 400.0f, -65.0f}, {"g_indoorViewLatitude", -60.0f, 400.0f, -55.0f},
        {"g_indoorViewLatitude", -20.0f, 400.0f, -35.0f},  {"g_indoorViewLatitude", nan, 400.0f, -45.0f},
        {"g_outdoorViewDistance", nan, 400.0f, 300.0f},
    };
    CreateOptionKey();
    for (const Case& c : cases) {
        // All four camera values are cleared, so that just the one of this case is stored. The
        // results are ignored because most of them do not exist at this point.
        m_settings.DeleteValue(RegistryRoot::LocalMachine, kOptionKey, "g_outdoorViewLatitude");
        m_settings.DeleteValue(RegistryRoot::LocalMachine, kOptionKey, "g_outdoorViewDistance");
        m_settings.DeleteValue(RegistryRoot::LocalMachine, kOptionKey, "g_indoorViewLatitude");
        m_settings.DeleteValue(RegistryRoot::LocalMachine, kOptionKey, "g_indoorViewDistance");
        SetOptionDword(c.name, std::bit_cast<uint32_t>(c.stored));
        CClientState& state = GetClientState();
        // Must be set before the load, which clamps with the value it finds here.
        state.m_camera.outdoorMaxViewDistance = c.outdoorMax;
        state.LoadOptionsFromRegistry();
        const CameraViewSettings& camera = state.m_camera;
        const std::string name = c.name;
        const float loaded = name == "g_indoorViewDistance"    ? camera.indoorViewDistance
                             : name == "g_outdoorViewDistance" ? camera.outdoorViewDistance
                             : name == "g_outdoorViewLatitude" ? camera.outdoorViewLatitude
                                                               : camera.indoorViewLatitude;
        EXPECT_FLOAT_EQ(loaded, c.expected) << c.name << " " << c.stored << " max " << c.outdoorMax;
    }
}

TEST_F(CClientStateRegistryOptionsTest, SkinNameIsSavedIn128BytesAndReadUpTo128) {
    CClientState& state = GetClientState();
    SelectSkin("Blue");
    state.SaveOptionsToRegistry();
    std::optional<platform::RegistryValue> saved =
        m_settings.QueryValue(RegistryRoot::LocalMachine, kOptionKey, "SKINNAME");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->type, platform::REG_SZ);
    // The value is written as a full buffer: the 4 letters of "Blue" and 124 zero bytes, and not
    // the 5 bytes that the text with its terminator would need.
    std::vector<uint8_t> expected(128, 0);
    std::copy_n("Blue", 4, expected.begin());
    EXPECT_EQ(saved->data, expected);

    // A name too long for the buffer is cut so that its terminator fits.
    SelectSkin(std::string(200, 'k'));
    state.SaveOptionsToRegistry();
    saved = m_settings.QueryValue(RegistryRoot::LocalMachine, kOptionKey, "SKINNAME");
    ASSERT_TRUE(saved);
    // Of the 200 letters 127 are kept, at 0 to 126, and the last byte stays 0. The load below then
    // gives back a name of 127 letters.
    ASSERT_EQ(saved->data.size(), 128u);
    EXPECT_EQ(saved->data[126], 'k');
    EXPECT_EQ(saved->data[127], 0);
    state.LoadOptionsFromRegistry();
    EXPECT_EQ(state.m_curSkinName, std::string(127, 'k'));

    struct Case {
        uint32_t type;
        std::vector<uint8_t> data;
        std::string expected;
    };
    // 128 bytes without a terminator still fit, but the last one gives way to the end of the text,
    // so 127 letters remain. 129 bytes are too many and give the default skin. A zero inside the
    // data ends the name, so "Red" is read without the x, and a value of another type is not taken
    // as text at all.
    const std::vector<Case> cases = {
        {platform::REG_SZ, std::vector<uint8_t>(128, 'x'), std::string(127, 'x')},
        {platform::REG_SZ, std::vector<uint8_t>(129, 'x'), "<Basic Skin>"},
        {platform::REG_SZ, {'R', 'e', 'd', 0, 'x'}, "Red"},
        {platform::REG_DWORD, {'R', 'e', 'd', 0}, "<Basic Skin>"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(
            m_settings.SetValue(RegistryRoot::LocalMachine, kOptionKey, "SKINNAME", {c.type, c.data}));
        // A marker that is neither a stored name nor the default, so a load that skipped the skin
        // name would be seen.
        state.m_curSkinName = "before";
        state.LoadOptionsFromRegistry();
        EXPECT_EQ(state.m_curSkinName, c.expected) << c.data.size();
    }
}

TEST_F(CClientStateRegistryOptionsTest, ValuesOfAnotherShapeReadAsMissing) {
    CreateOptionKey();
    // The type says DWORD but there are 2 bytes of data instead of 4. The second value is text
    // where a DWORD is expected. Both must load like a missing value, which is 0 for these two
    // members although they start at 1.
    ASSERT_TRUE(m_settings.SetValue(RegistryRoot::LocalMachine, kOptionKey, "m_isNoCtrl",
                                    {platform::REG_DWORD, {1, 0}}));
    ASSERT_TRUE(m_settings.SetValue(RegistryRoot::LocalMachine, kOptionKey, "m_isItemSnap",
                                    {platform::REG_SZ, {'1', 0}}));
    CClientState& state = GetClientState();
    state.m_isNoCtrl = 1;
    state.m_isItemSnap = 1;
    state.LoadOptionsFromRegistry();
    EXPECT_EQ(state.m_isNoCtrl, 0);
    EXPECT_EQ(state.m_isItemSnap, 0);
}

TEST_F(CClientStateRegistryOptionsTest, KeysThatCannotBeCreatedSkipTheirValues) {
    struct Case {
        std::string refusedKey;
        bool clientValues;
        bool optionValues;
    };
    // Refusing the product key also refuses the subkey, so nothing is saved. Refusing just the
    // subkey still lets FOG be written to the product key, whose shorter path does not begin with
    // the refused one.
    const std::vector<Case> cases = {{kProductRegistryKey, false, false}, {kOptionKey, true, false}};
    for (const Case& c : cases) {
        RefusingSettingsStore store(c.refusedKey);
        // Takes the place of the fixture's settings store for this round. It is declared after the
        // store it points to and so ends before it.
        testkit::ScopedServices services{platform::Services{.settings = &store}};
        GetClientState().SaveOptionsToRegistry();
        EXPECT_EQ(
            platform::ReadDword(store, RegistryRoot::LocalMachine, kProductRegistryKey, "FOG").has_value(),
            c.clientValues)
            << c.refusedKey;
        EXPECT_EQ(store.ListValues(RegistryRoot::LocalMachine, kOptionKey).empty(), !c.optionValues)
            << c.refusedKey;
    }
}

// ---- Files the client saved, read back ----

// The client folder's disk counts the bytes read from it.
class CClientStateSavedFileSizeTest : public CClientStateOptionsTest {
protected:
    // A file far beyond the bound that takes no room on disk.
    static constexpr uint64_t kHugeFileBytes = uint64_t{1} << 30;

    // The file is created empty and then stretched to 1 GiB; on a file system with sparse files
    // the added part is a hole that uses no blocks.
    void MakeHugeFile(const std::string& relative) {
        testkit::WriteDiskFile(m_client.File(relative), "");
        std::filesystem::resize_file(m_client.File(relative), kHugeFileBytes);
    }

    // Counts what is read below the client folder. It comes before the service object that points
    // to it, so it outlives that user.
    testkit::ReadCountingFileSystem m_countingFiles{m_client.Path()};
    testkit::ScopedServices m_countingServices{platform::Services{.files = &m_countingFiles}};
};

// One saved file and the call that reads it. The loaders differ in name and result, so each is
// wrapped in a function without arguments that also holds its own expectation.
struct SavedFileCase {
    const char* file;
    std::function<void()> load;
};

// Each file is made huge (sparse) and read by the loader that reads it in a run.
TEST_F(CClientStateSavedFileSizeTest, AHugeSavedFileIsRefusedBeforeAByteOfItIsRead) {
    CClientState& state = GetClientState();
    // Builds the loader call for a script name. The name is a string literal and its pointer is
    // copied into the inner function, while the client state is held by reference; both outlast
    // the loop that runs the calls.
    const auto settings = [&state](const char* name) {
        return [&state, name] { EXPECT_FALSE(state.LoadSavedSettingsScript(name)); };
    };
    // The names given to the loaders use backslashes, and one has "savedata" in lower case, yet
    // they have to reach the files in SaveData. If a file were not found, the log would lack the
    // text about its size that is checked below.
    const SavedFileCase cases[] = {
        {"SaveData/UserKeys_s.lua", settings("SaveData\\UserKeys_s")},
        {"SaveData/ChatWndInfo_U.lua", settings("SaveData\\ChatWndInfo_U")},
        {"SaveData/OptionInfo.lua", settings("SaveData\\OptionInfo")},
        {"SaveData/OptionInfo.lub", settings("SaveData\\OptionInfo")},
        {"SaveData/RecommendedActiveList.lua", settings("savedata\\RecommendedActiveList")},
        // The save reads back what the command script wrote before it adds the options.
        {"SaveData/OptionInfo.lua", [&state] { EXPECT_FALSE(state.SaveOptions()); }},
        {"ProhibitionLog.gd", [&state] { state.LoadChatBanLog(); }},
        {"SaveData/MiniPartyInfo.lua", [&state] { state.LoadMiniPartyInfo(); }},
    };
    for (const SavedFileCase& testCase : cases) {
        SCOPED_TRACE(testCase.file);
        MakeHugeFile(testCase.file);
        // The counter runs on over all cases, so each one is compared with its own starting value.
        const uint64_t readBefore = m_countingFiles.BytesRead();

        // The capture covers the loader alone and is ended two statements later, so each case sees
        // just its own messages.
        testing::internal::CaptureStderr();
        testCase.load();
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_EQ(m_countingFiles.BytesRead(), readBefore);
        EXPECT_THAT(log, ::testing::HasSubstr("is not read: it is larger than"));
        // The size is unchanged, so the refused file was neither cut short nor replaced. This
        // matters most for the SaveOptions case, which would otherwise write a new file under that
        // name.
        EXPECT_EQ(std::filesystem::file_size(m_client.File(testCase.file)), kHugeFileBytes);
        // Two cases share the script name OptionInfo with different extensions. The .lua file must
        // be gone before the .lub case, or the loader could pick the wrong one.
        std::filesystem::remove(m_client.File(testCase.file));
    }
}

TEST_F(CClientStateSavedFileSizeTest, ASavedFileWithinTheBoundIsReadWhole) {
    const std::string saved = "UserKeyCount = 7\n";
    testkit::WriteDiskFile(m_client.File("SaveData/UserKeys_s.lua"), saved);

    EXPECT_TRUE(GetClientState().LoadSavedSettingsScript("SaveData\\UserKeys_s"));

    EXPECT_EQ(m_lua.GetGlobalNumber("UserKeyCount"), 7);
    // The file is 17 bytes long, and the count must be exactly that: the whole file is read, and
    // read once.
    EXPECT_EQ(m_countingFiles.BytesRead(), saved.size());
}

}  // namespace
