#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "resource/SpriteHalving.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"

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

class CClientStateOptionsTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        ResetClientStateForTests();
        SetSpriteHalving({});
        std::filesystem::create_directories(m_client.File("SaveData"));
        StartScripts();
    }
    void TearDown() override {
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        SetSpriteHalving({});
    }

    // A new script state with the option functions, as at the next start.
    void StartScripts() {
        m_lua.Init();
        ASSERT_EQ(luaL_dostring(m_lua.GetState(), kOptionFunctions), 0);
        GetClientState().m_luaState = &m_lua;
    }

    // A fresh client state and script state, as at the next start.
    void Restart() {
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        StartScripts();
    }

    void WriteSavedFile(const std::string& content) {
        testkit::WriteDiskFile(m_client.File("SaveData/OptionInfo.lua"), content);
    }
    std::string ReadSavedFile() const {
        return testkit::ReadDiskFile(m_client.File("SaveData/OptionInfo.lua"));
    }

    // Loads the saved file into the option table and the options from it.
    void LoadSavedOptions() {
        ASSERT_TRUE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
        GetClientState().LoadOptions();
    }

    CLuaBridge m_lua;
};

TEST_F(CClientStateOptionsTest, WithoutSavedValuesEveryOptionTakesItsFallback) {
    CClientState& state = GetClientState();
    state.m_monsterSnapOn_NoSkill = 1;
    state.LoadOptions();
    EXPECT_EQ(state.m_screenWidth, 1024);
    EXPECT_EQ(state.m_screenHeight, 768);
    EXPECT_EQ(state.m_windowWidth, 1024);
    EXPECT_EQ(state.m_bitPerPixel, 16);
    EXPECT_EQ(state.m_isShowWhisperWnd, 1);
    EXPECT_EQ(state.m_bShowSkillDescript, 0);
    EXPECT_EQ(state.m_bNoWarningPriceCheck, 1);
    EXPECT_EQ(state.m_bNoSoundEffectInItemSellWnd, 1);
    EXPECT_EQ(state.m_bGuildMemberListSort, 1);
    EXPECT_EQ(state.m_bExtendDamage, 1);
    EXPECT_EQ(state.m_mouseExclusive, 1);
    EXPECT_EQ(state.m_curSkinName, "<Basic Skin>");
    EXPECT_FLOAT_EQ(state.m_camera.outdoorViewLatitude, -45.0f);
    EXPECT_FLOAT_EQ(state.m_camera.indoorViewDistance, 300.0f);
    EXPECT_FLOAT_EQ(state.m_camera.outdoorMaxViewDistance, 400.0f);
    EXPECT_EQ(state.m_textureSizeDivisor, 1);
    EXPECT_EQ(state.m_monsterSnapOn, 1);
}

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
    EXPECT_EQ(state.GetDefaultOptionValueInt("Bgm_Volume", 100), 80);
    EXPECT_EQ(state.GetDefaultOptionValueInt("Effect_Volume", 100), 100);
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
    LoadSavedOptions();
    const CClientState& state = GetClientState();
    EXPECT_EQ(state.m_screenWidth, 1280);
    EXPECT_EQ(state.m_screenHeight, 720);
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
    const std::vector<Case> cases = {{800, 600, 1024, 768}, {1280, 664, 1280, 664}, {1600, 1200, 1600, 1200}};
    for (const Case& c : cases) {
        ASSERT_EQ(luaL_dostring(m_lua.GetState(), ("OptionInfoList.WIDTH = " + std::to_string(c.width) +
                                                   " OptionInfoList.HEIGHT = " + std::to_string(c.height))
                                                      .c_str()),
                  0);
        GetClientState().LoadOptions();
        EXPECT_EQ(GetClientState().m_screenWidth, c.expectedWidth) << c.height;
        EXPECT_EQ(GetClientState().m_screenHeight, c.expectedHeight) << c.height;
    }
}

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
    const std::string farKey = MsgStr(3513);
    for (const Case& c : cases) {
        StartScripts();
        lua_State* lua = m_lua.GetState();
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
        const float loaded = key == "Indoor_ViewDistance"    ? camera.indoorViewDistance
                             : key == "Outdoor_ViewDistance" ? camera.outdoorViewDistance
                             : key == "Outdoor_ViewLatitude" ? camera.outdoorViewLatitude
                                                             : camera.indoorViewLatitude;
        EXPECT_FLOAT_EQ(loaded, c.expected) << c.key << " " << c.value << " far " << c.farView;
    }
}

TEST_F(CClientStateOptionsTest, SpriteModeSetsTheHalvingFlags) {
    struct Case {
        int mode;
        int startWidth;
        int width;
        int height;
    };
    const std::vector<Case> cases = {{0, 0, 1, 1}, {1, 0, 0, 1}, {1, 1, 1, 1}, {2, 1, 0, 0}, {7, 1, 0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(luaL_dostring(m_lua.GetState(),
                                ("OptionInfoList.SPRITEMODE = " + std::to_string(c.mode)).c_str()),
                  0);
        CClientState& state = GetClientState();
        state.m_halfSpriteWidth = c.startWidth;
        state.m_halfSpriteHeight = 0;
        state.LoadOptions();
        EXPECT_EQ(state.m_halfSpriteWidth, c.width) << c.mode;
        EXPECT_EQ(state.m_halfSpriteHeight, c.height) << c.mode;
        EXPECT_EQ(GetSpriteHalving().horizontal, c.width != 0) << c.mode;
        EXPECT_EQ(GetSpriteHalving().vertical, c.height != 0) << c.mode;
    }
}

TEST_F(CClientStateOptionsTest, SaveWritesTheScriptPartThenOneLinePerOption) {
    WriteSavedFile(kCommandPart);
    CClientState& state = GetClientState();
    state.LoadOptions();
    ASSERT_TRUE(state.SaveOptions());
    const std::string saved = ReadSavedFile();
    EXPECT_EQ(saved.rfind(kCommandPart, 0), 0u);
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
    state.m_camera.indoorViewLatitude = -40.5f;
    state.m_curSkinName = "Dark Skin";
    state.m_bShowMapName = 0;
    ASSERT_TRUE(state.SaveOptions());

    Restart();
    LoadSavedOptions();
    const CClientState& loaded = GetClientState();
    EXPECT_EQ(loaded.m_screenWidth, 1600);
    EXPECT_EQ(loaded.m_screenHeight, 900);
    EXPECT_EQ(loaded.m_oldWidth, 1600);
    EXPECT_EQ(loaded.m_bNoWarningPriceCheck, 0);
    EXPECT_EQ(loaded.m_bLockMouse, 1);
    EXPECT_FLOAT_EQ(loaded.m_camera.indoorViewLatitude, -40.5f);
    EXPECT_EQ(loaded.m_curSkinName, "Dark Skin");
    EXPECT_EQ(loaded.m_bShowMapName, 0);
    EXPECT_EQ(m_lua.GetTableNumber("CmdOnOffList", 0), -1);  // the script part ran as well
    EXPECT_TRUE(m_lua.IsTable("CmdOnOffList"));
}

TEST_F(CClientStateOptionsTest, AStringOptionThatLooksLikeCodeStaysData) {
    WriteSavedFile(kCommandPart);
    CClientState& state = GetClientState();
    state.LoadOptions();
    const std::string crafted = "x\"] = 1 Injected = 1 --\n\\\" Injected = 2 \rend";
    state.m_curSkinName = crafted;
    ASSERT_TRUE(state.SaveOptions());

    Restart();
    LoadSavedOptions();
    EXPECT_EQ(GetClientState().m_curSkinName, crafted);
    EXPECT_EQ(m_lua.GetGlobalNumber("Injected"), -1);
}

TEST_F(CClientStateOptionsTest, SavedFileRunsWithoutFileAndProcessLibraries) {
    WriteSavedFile(
        "Layout = 5\r\n"
        "Reached = (os == nil and io == nil and dofile == nil and loadlib == nil and _G == nil) and 1 or "
        "0\r\n");
    ASSERT_TRUE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
    EXPECT_EQ(m_lua.GetGlobalNumber("Layout"), 5);
    EXPECT_EQ(m_lua.GetGlobalNumber("Reached"), 1);

    WriteSavedFile("os.execute('touch hacked')\r\n");
    EXPECT_FALSE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "SaveData\\OptionInfo");
    // The data scripts keep their libraries.
    EXPECT_EQ(luaL_dostring(m_lua.GetState(), "assert(os ~= nil and io ~= nil)"), 0);
}

TEST_F(CClientStateOptionsTest, PrecompiledSavedFileIsRefusedAndAMissingOneIsSilent) {
    EXPECT_FALSE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    testkit::WriteDiskFile(m_client.File("SaveData/OptionInfo.lub"), std::string("\x1bLua\x51") + "junk");
    EXPECT_FALSE(GetClientState().LoadSavedSettingsScript("SaveData\\OptionInfo"));
    EXPECT_EQ(m_boxes.ShownBoxes().size(), 1u);
}

TEST_F(CClientStateOptionsTest, WithoutTheScriptPartNothingIsSaved) {
    EXPECT_FALSE(GetClientState().SaveOptions());
    EXPECT_FALSE(std::filesystem::exists(m_client.File("SaveData/OptionInfo.lua")));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CClientStateOptionsTest, AFailedWriteKeepsTheOldFileAndIsReported) {
    WriteSavedFile(kCommandPart);
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directories(m_client.File("SaveData/OptionInfo.lua.tmp"));
    EXPECT_FALSE(GetClientState().SaveOptions());
    EXPECT_EQ(ReadSavedFile(), kCommandPart);
    EXPECT_FALSE(m_boxes.ShownBoxes().empty());
}

TEST_F(CClientStateOptionsTest, ASkinNameTooLongForItsLineIsLeftOutAndTheRestSaved) {
    WriteSavedFile(kCommandPart);
    CClientState& state = GetClientState();
    state.LoadOptions();
    state.m_curSkinName = std::string(190, 's');
    ASSERT_TRUE(state.SaveOptions());
    const std::string saved = ReadSavedFile();
    EXPECT_EQ(saved.find("SkinName"), std::string::npos);
    EXPECT_NE(saved.find("OptionInfoList[\"ChannelCopID\"] = 0\r\n"), std::string::npos);
}

TEST_F(CClientStateOptionsTest, MonsterSnapFollowsTheChosenSetting) {
    CClientState& state = GetClientState();
    state.m_monsterSnapOn_Skill = 4;
    state.m_monsterSnapOn_NoSkill = 0;
    state.SetMonsterSnapMode(true);
    EXPECT_EQ(state.m_monsterSnapOn, 1);
    state.SetMonsterSnapMode(false);
    EXPECT_EQ(state.m_monsterSnapOn, 0);
}

}  // namespace
