/*
 * Runs the client state's data script loader and its helpers against small Lua files and functions
 * made by the tests, then checks what ended up in the script state, the client state and the shown
 * message boxes. A script made by WriteScript appends its own name to a Lua table, and LoadOrder
 * reads that table back, so the order of loading can be compared as a plain list of strings. The
 * client state is a global shared by the tests, so the fixture resets it on both sides of each
 * test and attaches its own bridge in between. Later tests skip the files and feed Lua functions
 * or pulse entries in directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CWorldViewData.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"

namespace {

// Every script the list loads for server type 1 of service type 0 when all
// of them exist, in order. "saved:" marks the scripts read by their own path.
const std::vector<std::string> kFullLoadOrder = {
    "Lua Files\\DataInfo\\ChangeDirectoryList",
    "Lua Files\\MsgString_KR_S",
    "Lua Files\\Common",
    "Lua Files\\wndInfo",
    "Lua Files\\HotKey",
    "saved:SaveData\\UserKeys_s",
    "Lua Files\\Emotion\\EmotionList_F",
    "Lua Files\\Emotion\\EmotionList",
    "Lua Files\\DataInfo\\NPCIdentity",
    "Lua Files\\DataInfo\\jobName_F",
    "Lua Files\\DataInfo\\jobName",
    "Lua Files\\DataInfo\\PetInfo",
    "Lua Files\\DataInfo\\AccessoryId",
    "Lua Files\\DataInfo\\accName_F",
    "Lua Files\\DataInfo\\accName",
    "xofyldas",
    "saved:SaveData\\ChatWndInfo_U",
    "Lua Files\\ChatWndInfo\\ChatWndInfo",
    "Lua Files\\ChatWndInfo\\ChatWndInfo_F",
    "Lua Files\\SkillInfoz\\jobinheritlist",
    "Lua Files\\SkillInfoz\\SkillID",
    "Lua Files\\SkillInfoz\\SkillInfoList",
    "Lua Files\\SkillInfoz\\SkillDescript",
    "Lua Files\\SkillInfoz\\SkillInfo_F",
    "Lua Files\\SkillInfoz\\skilltreeview",
    "Lua Files\\StateIcon\\EFSTIDs",
    "Lua Files\\StateIcon\\StateIconInfo",
    "Lua Files\\StateIcon\\StateIconInfo_F",
    "Lua Files\\StateIcon\\StateIconImgInfo",
    "lua files\\seekparty\\party_booking_config",
    "lua files\\seekparty\\party_booking_function",
    "saved:System\\LuaFiles514\\OptionInfo",
    "Lua Files\\OptionInfo\\CmdInfo",
    "Lua Files\\OptionInfo\\OptionInfo_F",
    "saved:SaveData\\OptionInfo",
    "Lua Files\\DataInfo\\SpriteRobeId",
    "Lua Files\\DataInfo\\SpriteRobeName_F",
    "Lua Files\\DataInfo\\SpriteRobeName",
    "Lua Files\\SprEditInfo\\2DLayerDir_F",
    "Lua Files\\SprEditInfo\\BigLayerDir_male",
    "Lua Files\\SprEditInfo\\BigLayerDir_female",
    "Lua Files\\SprEditInfo\\SmallLayerDir_male",
    "Lua Files\\SprEditInfo\\SmallLayerDir_female",
    "Lua Files\\SprEditInfo\\_New_2DLayerDir_F",
    "Lua Files\\SprEditInfo\\_New_BigLayerDir_male",
    "Lua Files\\SprEditInfo\\_New_BigLayerDir_female",
    "Lua Files\\SprEditInfo\\_New_SmallLayerDir_male",
    "Lua Files\\SprEditInfo\\_New_SmallLayerDir_female",
    "Lua Files\\DataInfo\\NpcLocationRadius",
    "Lua Files\\DataInfo\\NpcLocationRadius_F",
    "Lua Files\\EffectTool\\effectmsgid",
    "Lua Files\\EffectTool\\effectfunc",
    "Lua Files\\EffectTool\\EffectToolUtil_ver_2",
    "Lua Files\\SkillEffectInfo\\EffectID",
    "Lua Files\\SkillEffectInfo\\ActorState",
    "Lua Files\\SkillEffectInfo\\SkillEffectInfoList",
    "Lua Files\\SkillEffectInfo\\SkillEffectInfo_F",
    "Lua Files\\DataInfo\\RuvezMoveMapServiceList",
    "Lua Files\\DataInfo\\RuvezMoveMapServiceList_F",
    "Lua Files\\Navigation\\Navi_f_krVan",
    "Lua Files\\Navigation\\Navi_Map_krVan",
    "Lua Files\\Navigation\\Navi_Npc_krVan",
    "Lua Files\\Navigation\\Navi_Mob_krVan",
    "Lua Files\\Navigation\\Navi_Link_krVan",
    "Lua Files\\Navigation\\Navi_LinkDistance_krVan",
    "Lua Files\\Navigation\\Navi_NpcDistance_krVan",
    "Lua Files\\Navigation\\Navi_Scroll_krVan",
    "Lua Files\\Navigation\\navi_picknpc_krVan",
    "Lua Files\\DataInfo\\HelpMsgStr",
    "Lua Files\\EntryQueue\\EntryQueueList",
    "Lua Files\\DataInfo\\WeaponTable",
    "Lua Files\\DataInfo\\WeaponTable_F",
    "Lua Files\\DataInfo\\JobIdentity",
    "Lua Files\\DataInfo\\ShadowTable",
    "Lua Files\\DataInfo\\ShadowTable_F",
    "Lua Files\\DataInfo\\EnumVAR",
    "Lua Files\\DataInfo\\AddRandomOptionNameTable",
    "Lua Files\\DataInfo\\AddRandomOption_F",
    "Lua Files\\DressRoom\\Dress_f",
    "Lua Files\\DressRoom\\jobDressList",
    "Lua Files\\DataInfo\\TitleTable",
    "Lua Files\\HatEffectInfo\\HatEffectInfo",
    "Lua Files\\SignBoardList_F",
    "Lua Files\\SignBoardList",
    "Lua Files\\StylingShop\\StylingShopInfo_F",
    "Lua Files\\StylingShop\\StylingShopInfo",
    "Lua Files\\EffectTool\\ForceRenderEffect",
    "Lua Files\\OffsetItemPos\\OffsetItemPos_F",
    "Lua Files\\OffsetItemPos\\OffsetItemPos",
    "Lua Files\\datainfo\\LapineDdukDDakBox",
    "Lua Files\\datainfo\\LapineUpgradeBox",
    "Lua Files\\transparentItem\\transparentItem",
    "Lua Files\\transparentItem\\transparentItem_f",
    "Lua Files\\service_korea\\ExternalSettings_kr_van",
    "Lua Files\\DataInfo\\TB_Layer_Priority",
    "Lua Files\\datainfo\\tb_cashshop_banner",
    "Lua Files\\Agit\\AgitConfig",
    "Lua Files\\Agit\\AgitConfig_F",
    "Lua Files\\datainfo\\tb_checkAttendance_banner",
};

// The mark stays part of the name a script records, so expected lists carry it too; WriteScript
// cuts it off only to build the file path.
constexpr const char* kSavedMark = "saved:";

// A client folder, a fresh client state and a main script state owned by
// the test. Each script written here appends its name to the global list
// "LoadOrder" when it runs.
class CClientStateDataScriptsTest : public testkit::ClientFolderTest {
protected:
    // The bridge is initialised before the client state gets its address, so a load called by a
    // test finds a usable script state and does not have to create one.
    CClientStateDataScriptsTest() {
        ResetClientStateForTests();
        m_bridge.Init();
        State().m_luaState = &m_bridge;
    }
    // The pointer is cleared before the reset, so the reset works on a state that no longer refers
    // to a member of this fixture, and the global state keeps no pointer to it after the test.
    ~CClientStateDataScriptsTest() override {
        State().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }

    // Writes the script `name` ("saved:" + path for a saved script) with the
    // recording line and `body` after it.
    void WriteScript(const std::string& name, const std::string& body = "") {
        // Long brackets keep the backslashes of the name literal, where a quoted Lua string would
        // read them as escapes. The recording line stands before the body: a body that fails while
        // running is still recorded, while a body that does not compile stops the whole chunk and
        // records nothing.
        const std::string source =
            "LoadOrder = LoadOrder or {}\nLoadOrder[#LoadOrder + 1] = [[" + name + "]]\n" + body;
        // Saved scripts are placed relative to the client folder, so "saved:SaveData\UserKeys_s"
        // becomes SaveData/UserKeys_s.lua. Other names go below LuaFiles514 in the data folder, so
        // "Lua Files\Common" becomes LuaFiles514/Lua Files/Common.lua.
        if (name.starts_with(kSavedMark)) {
            testkit::WriteDiskFile(
                m_client.File(Slashed(name.substr(std::string(kSavedMark).size())) + ".lua"), source);
        } else {
            WriteDataFile("LuaFiles514/" + Slashed(name) + ".lua", source);
        }
    }

    void WriteAllScripts() {
        for (const std::string& name : kFullLoadOrder) WriteScript(name, BodyFor(name));
    }

    // What the scripts that the list reads values from define.
    static std::string BodyFor(const std::string& name) {
        // The leading backslash ties the match to the whole file name.
        if (name.ends_with("\\HotKey")) return "function ResetTheHotKey() end\n";
        // Rows 1 and 2 give the keys 101 and 102; row 3 gives key 0, which ends the reading. The
        // test of the full list therefore expects two entries.
        if (name.ends_with("transparentItem_f")) {
            return "function querytransparentiteminfo(i) if i <= 2 then return 100 + i, 10, 20, 1000 end "
                   "return 0, 0, 0, 0 end\n";
        }
        // The answers ignore table and key, so each level cap and aura read from this script
        // becomes 99 and the flag becomes false.
        if (name.ends_with("ExternalSettings_kr_van")) {
            return "function GetTableIntValueForC(t, k) return 99 end\n"
                   "function GetTableBoolValueForC(t, k) return false end\n";
        }
        return "";
    }

    // Script names use backslashes, but the files are written to a POSIX path, where a backslash
    // would be an ordinary character of the file name. The argument is a copy, so the caller's
    // name keeps its form for recording.
    static std::string Slashed(std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }

    // Returns the recorded names in running order. Each value pushed on the Lua stack is popped
    // again, so the call leaves the stack as it found it and can be repeated within a test.
    std::vector<std::string> LoadOrder() {
        std::vector<std::string> names;
        lua_State* lua = m_bridge.GetState();
        lua_getglobal(lua, "LoadOrder");
        // When no recording script has run, the global is nil and the result is an empty list, not
        // an error.
        if (lua_istable(lua, -1)) {
            const size_t count = lua_objlen(lua, -1);
            for (size_t i = 1; i <= count; ++i) {
                lua_rawgeti(lua, -1, static_cast<int>(i));
                // The name is copied into the vector before the pop, because Lua guarantees the
                // string pointer only while the value is still reachable, here from the stack.
                names.emplace_back(lua_tostring(lua, -1));
                lua_pop(lua, 1);
            }
        }
        lua_pop(lua, 1);
        return names;
    }

    // Compares whole names, so the argument needs the same backslashes and, for a saved script,
    // the same mark as the name given to WriteScript.
    bool WasLoaded(const std::string& name) {
        const std::vector<std::string> names = LoadOrder();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Counts boxes whose text equals the argument in full; a longer text that merely contains it
    // does not count.
    size_t CountBoxes(const std::string& text) {
        const std::vector<std::string> texts = BoxTexts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }

    // Owned by the fixture and only lent to the client state. Calling Init again in a loop gives
    // the next case a script state without the globals of the case before.
    CLuaBridge m_bridge;
};

// These two types select the krVan navigation names and the kr_van settings script found in the
// expected list. The world view scripts do not record themselves, so they are checked through the
// world they define and stay out of the order comparison.
TEST_F(CClientStateDataScriptsTest, EveryScriptLoadsOnceInTheListsOrder) {
    WriteAllScripts();
    CClientState& state = State();
    state.m_serviceType = 0;
    state.m_serverType = 1;
    // The world view reads its own scripts into the same state, between the lists.
    for (const char* part : {"Language", "list", "table", "f", "Info"})
        WriteDataFile(std::string("LuaFiles514/Lua Files/worldviewdata/worldviewdata_") + part + ".lua", "x = 1\n");
    // Replaces the placeholder the loop has just written for "list". The query answers for world 1
    // only, which gives exactly one world, and the loop in the script defines the fifteen getters,
    // each returning seven numbers.
    WriteDataFile("LuaFiles514/Lua Files/worldviewdata/worldviewdata_list.lua",
                  "function queryWorld_List(n) if n == 1 then return 'Norland', '', '', 'w.bmp' end end\n"
                  "for _, kind in ipairs({'Dungeon', 'Dungeon_FontColor', 'Dungeon_FontSize', 'Dungeon_SelectColor',\n"
                  "    'Mob_Color', 'Mob_font', 'MobLv_Color', 'MobLv_font', 'BoxLine_Color', 'Sreach_Alpha',\n"
                  "    'Sreach_Color', 'Run', 'Run_fontColor', 'Run_font', 'SelectBox_Color'}) do\n"
                  "  _G['Get_Worldview_info_' .. kind] = function() return 1, 2, 3, 4, 5, 6, 7 end\n"
                  "end\n");
    // The world data is a singleton that outlives a test. It is emptied here so that older worlds
    // cannot add to the count, and emptied again after the checks so that later tests do not find
    // Norland.
    CWorldViewData::GetInstance().Reset();
    state.LoadDataScripts();

    // Comparing the whole list catches a script that is missing, loaded twice or out of place.
    EXPECT_EQ(LoadOrder(), kFullLoadOrder);
    ASSERT_EQ(CWorldViewData::GetInstance().GetWorlds().size(), 1u);
    EXPECT_EQ(CWorldViewData::GetInstance().GetWorlds()[0]->GetName(), "Norland");
    CWorldViewData::GetInstance().Reset();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(state.m_bNewDrawOnTop, 1);
    EXPECT_TRUE(m_files.IsDirectory("data"));
    // The values read back on the way.
    EXPECT_EQ(state.m_transparentItemInfo.size(), 2u);
    // The next three values come from the settings script: 99 for the first level cap, 99 for
    // index 16, the last of the 17 auras, and false for the flag.
    EXPECT_EQ(state.m_maxBaseLevel, 99);
    EXPECT_EQ(state.m_levelAuraIds[16], 99);
    EXPECT_EQ(state.m_bDoramMakeable, 0);
}

// Covers two kinds of failure: Common does not compile, while jobName compiles and then raises an
// error. wndInfo and AgitConfig_F stand after them in the list and show that loading continues.
TEST_F(CClientStateDataScriptsTest, ListGoesOnPastMissingAndFailingScripts) {
    WriteScript("Lua Files\\Common", "this is not lua");
    WriteScript("Lua Files\\wndInfo");
    WriteScript("Lua Files\\DataInfo\\jobName", "error('broken table')");
    WriteScript("Lua Files\\Agit\\AgitConfig_F");
    State().LoadDataScripts();

    // jobName is listed although it fails, because its recording line ran before the error. Common
    // is absent, because none of its lines ran.
    EXPECT_EQ(LoadOrder(), (std::vector<std::string>{"Lua Files\\wndInfo", "Lua Files\\DataInfo\\jobName",
                                                     "Lua Files\\Agit\\AgitConfig_F"}));
    // The failing scripts are reported in boxes captioned with their names.
    std::vector<std::string> titles;
    // The captions are compared, since they carry the script name. A count of 1 also shows that a
    // failure is not reported twice.
    for (const auto& box : m_boxes.ShownBoxes()) titles.push_back(box.title);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Lua Files\\Common"), 1);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Lua Files\\DataInfo\\jobName"), 1);
}

// Runs the load in an empty client folder, where it has to create the data folder, keep the flags
// at 0 and report the missing layer table once.
TEST_F(CClientStateDataScriptsTest, WithoutScriptsTheDataFolderIsMadeAndTheLayerTableIsMissed) {
    CClientState& state = State();
    state.LoadDataScripts();

    EXPECT_TRUE(m_files.IsDirectory("data"));
    EXPECT_EQ(state.m_bNewDrawOnTop, 0);
    EXPECT_EQ(CountBoxes("NO!! 2D_LAYER_NEW_TABLE"), 1u);
    const auto& boxes = m_boxes.ShownBoxes();
    const auto layerBox = std::find_if(boxes.begin(), boxes.end(),
                                       [](const auto& box) { return box.text == "NO!! 2D_LAYER_NEW_TABLE"; });
    // Stops the test when the box is missing, since the next line dereferences the iterator.
    ASSERT_NE(layerBox, boxes.end());
    EXPECT_EQ(layerBox->title, "알림");
    // Without the transparent-item function the first row fails once.
    EXPECT_EQ(CountBoxes("querytransparentiteminfo // 1 읽기 실패"), 1u);
    EXPECT_TRUE(state.m_transparentItemInfo.empty());
    EXPECT_EQ(state.m_bCanDragWnd, 0);
}

// The file exists but must be passed over: the _New_ direction scripts are tried only after
// _New_2DLayerDir_F has loaded, and that one is missing here. The draw flag stays 0 for the same
// reason.
TEST_F(CClientStateDataScriptsTest, NewLayerScriptsFollowOnlyTheNewLayerDirectionScript) {
    WriteScript("Lua Files\\SprEditInfo\\_New_BigLayerDir_male");
    State().LoadDataScripts();
    EXPECT_FALSE(WasLoaded("Lua Files\\SprEditInfo\\_New_BigLayerDir_male"));
    EXPECT_EQ(State().m_bNewDrawOnTop, 0);
}

// A saved layout counts only when ChatSubWnd_1 is a table. With the number 5, or with ChatSubWnd_2
// alone, the default layout is loaded as well, and the saved CanDragWnd of 2 is not taken over.
TEST_F(CClientStateDataScriptsTest, SavedChatLayoutWithTheFirstSubWindowReplacesTheDefault) {
    const struct {
        const char* savedLayout;  // null: no saved layout
        bool defaultLoaded;
        uint8_t canDrag;
    } cases[] = {
        {nullptr, true, 0},
        {"ChatSubWnd_1 = {}\nCanDragWnd = 1\n", false, 1},
        {"ChatSubWnd_1 = 5\nCanDragWnd = 2\n", true, 0},
        {"ChatSubWnd_2 = {}\n", true, 0},
    };
    for (const auto& item : cases) {
        // A new folder per case keeps the saved layout of one case from being found by the next.
        // The three locals depend on each other in this order and are destroyed in reverse, so the
        // scoped services end before the file system and the folder they use.
        testkit::TempFolder client;
        platform::PosixFileSystem files{client.Path()};
        testkit::ScopedServices scoped{platform::Services{.files = &files}};
        m_bridge.Init();
        if (item.savedLayout) {
            testkit::WriteDiskFile(client.File("SaveData/ChatWndInfo_U.lua"), item.savedLayout);
        }
        testkit::WriteDiskFile(client.File("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo.lua"),
                               "DefaultLayout = 1\n");
        State().LoadDataScripts();
        const std::string label = item.savedLayout ? item.savedLayout : "<none>";
        EXPECT_EQ(m_bridge.GetGlobalNumber("DefaultLayout") == 1, item.defaultLoaded) << label;
        // The client state is not reset between the cases. The 0 expected after the case that set
        // 1 therefore shows that a load writes the flag anew and does not leave an earlier value
        // standing.
        EXPECT_EQ(State().m_bCanDragWnd, item.canDrag) << label;
    }
}

// Server type 0 selects rodaz, 1 selects krVan, and both 2 and 5 end at krLoc, so other types
// share that suffix. The distance script for NPCs has its own column because its krLoc name is
// spelled with a small n.
TEST_F(CClientStateDataScriptsTest, NavigationScriptsCarryTheServerTypesSuffix) {
    const struct {
        int32_t serverType;
        const char* suffix;
        const char* npcDistance;
    } cases[] = {
        {0, "rodaz", "Navi_NpcDistance_rodaz"},
        {1, "krVan", "Navi_NpcDistance_krVan"},
        {2, "krLoc", "Navi_npcDistance_krLoc"},
        {5, "krLoc", "Navi_npcDistance_krLoc"},
    };
    const char* stems[] = {"Navi_f_",    "Navi_Map_",          "Navi_Npc_",    "Navi_Mob_",
                           "Navi_Link_", "Navi_LinkDistance_", "Navi_Scroll_", "navi_picknpc_"};
    for (const auto& item : cases) {
        // Clears the recorded names of the case before. Its files stay in the client folder, so an
        // exact match also shows that scripts with another suffix are left alone.
        m_bridge.Init();
        std::vector<std::string> expected;
        for (const char* stem : stems) {
            expected.push_back(std::string("Lua Files\\Navigation\\") + stem + item.suffix);
            WriteScript(expected.back());
        }
        // Puts the NPC distance script at index 6, between Navi_LinkDistance_ and Navi_Scroll_,
        // which completes the nine names in loading order. The next line can then write it from
        // that index.
        expected.insert(expected.begin() + 6, std::string("Lua Files\\Navigation\\") + item.npcDistance);
        WriteScript(expected[6]);

        State().m_serverType = item.serverType;
        State().LoadNaviScripts();
        EXPECT_EQ(LoadOrder(), expected) << item.serverType;
    }
}

// The map script has the right suffix and would load, but Navi_f_rodaz is missing, and the
// remaining scripts depend on it.
TEST_F(CClientStateDataScriptsTest, WithoutTheFirstNavigationScriptNoneIsLoaded) {
    WriteScript("Lua Files\\Navigation\\Navi_Map_rodaz");
    State().m_serverType = 0;
    State().LoadNaviScripts();
    EXPECT_TRUE(LoadOrder().empty());
}

// Each case defines the query function directly in the script state, so no file is involved. Row
// numbers start at 1, and the first value a row returns is the key under which it is stored.
TEST_F(CClientStateDataScriptsTest, TransparentItemsAreReadUntilAZeroKey) {
    const struct {
        const char* function;
        size_t entries;
        size_t failureBoxes;
    } cases[] = {
        // Three entries, then a zero key.
        {"local rows = {{7, 1, 2, 300}, {8, 3, 4, 500}, {9, 5, 6, 700}}\n"
         "function querytransparentiteminfo(i) local r = rows[i] or {0, 0, 0, 0} "
         "return r[1], r[2], r[3], r[4] end",
         3, 0},
        // The second row fails: the first stays, the failure is told once.
        {"function querytransparentiteminfo(i) if i == 2 then error('bad row') end return 5, 1, 2, 3 end", 1,
         1},
        // A table that never ends stops after row 999.
        {"function querytransparentiteminfo(i) return i, 0, 255, 1000 end", 999, 0},
    };
    for (const auto& item : cases) {
        m_bridge.Init();
        CClientState& state = State();
        // Entries and boxes pile up over the cases, since neither is reset by Init. The map is
        // emptied and the number of boxes remembered, so that only the results of this case are
        // counted.
        state.m_transparentItemInfo.clear();
        const size_t boxesBefore = m_boxes.ShownBoxes().size();
        ASSERT_EQ(luaL_dostring(m_bridge.GetState(), item.function), 0) << item.function;

        state.LoadTransparentItemInfo();

        EXPECT_EQ(state.m_transparentItemInfo.size(), item.entries) << item.function;
        size_t failures = 0;
        for (size_t i = boxesBefore; i < m_boxes.ShownBoxes().size(); ++i) {
            const auto& box = m_boxes.ShownBoxes()[i];
            // The 2 in the text is the failing row of the second case, so a failure reported for
            // another row would not be counted.
            if (box.text == "querytransparentiteminfo // 2 읽기 실패" && box.title == "Error") ++failures;
        }
        EXPECT_EQ(failures, item.failureBoxes) << item.function;
    }
    // The last case's first entry.
    EXPECT_EQ(State().m_transparentItemInfo.at(1).boundB, 255);
}

// Rows 1 and 2 both return key 7, with bounds 1 and 2, and row 3 ends the table. The bound stays 1
// because the later row does not overwrite the entry.
TEST_F(CClientStateDataScriptsTest, TheFirstValuesOfARepeatedKeyStay) {
    ASSERT_EQ(luaL_dostring(m_bridge.GetState(),
                            "function querytransparentiteminfo(i) if i < 3 then return 7, i, i, 100 end "
                            "return 0, 0, 0, 0 end"),
              0);
    State().LoadTransparentItemInfo();
    EXPECT_EQ(State().m_transparentItemInfo.at(7).boundA, 1);
}

// With no script state attached, the load has to create one and leave it in the client state,
// where the test picks it up.
TEST_F(CClientStateDataScriptsTest, MainScriptStateIsCreatedWhenThereIsNone) {
    CClientState& state = State();
    state.m_luaState = nullptr;
    WriteScript("Lua Files\\Common", "CommonLoaded = 1");
    state.LoadDataScripts();
    ASSERT_NE(state.m_luaState, nullptr);
    // The test takes over the new bridge and deletes it at the end of the scope. The client state
    // is pointed back at the fixture's bridge before that, so it never holds the address of a
    // deleted object.
    std::unique_ptr<CLuaBridge> created(state.m_luaState);
    EXPECT_EQ(created->GetGlobalNumber("CommonLoaded"), 1);
    state.m_luaState = &m_bridge;
}

// The alpha moves in a straight line from the lower bound at phase 0 to the higher one at half the
// period and back, whichever bound is given first. With 250 and 50 over 1000 ms, phase 250 is
// halfway up: 50 + 200 * 250 / 500 = 150.
TEST_F(CClientStateDataScriptsTest, PulseRisesAndFallsOverThePeriod) {
    CClientState& state = State();
    state.m_transparentItemInfo[1] = {.boundA = 250, .boundB = 50, .period = 1000};
    state.m_transparentItemInfo[2] = {.boundA = -100, .boundB = 400, .period = 1000};
    state.m_transparentItemInfo[3] = {.boundA = 300, .boundB = 300, .period = 1000};
    state.m_transparentItemInfo[4] = {.boundA = 10, .boundB = 20, .period = 0};
    // For a period of 1 the expected 255 is the second bound, 900, after clamping.
    state.m_transparentItemInfo[5] = {.boundA = 10, .boundB = 900, .period = 1};

    const struct {
        int32_t key;
        uint32_t time;
        int32_t alpha;
    } cases[] = {
        {1, 0, 50},     {1, 250, 150}, {1, 500, 250}, {1, 750, 150},
        {1, 1250, 150}, {2, 0, 0},     {2, 500, 255},  // clamped to 0..255
        {3, 400, 300},                                 // equal bounds: the bound itself, unclamped
        {4, 400, 20},   {5, 400, 255},                 // no usable period: the second bound
        {6, 400, 255},                                 // no pulse: opaque
    };
    uint32_t now = m_clock.TimeGetTime();
    for (const auto& item : cases) {
        // Move the clock to the wanted phase of the period.
        const uint32_t phase = now % 1000u;
        // Adding 1000 before subtracting the phase keeps the unsigned difference from wrapping
        // below zero. From phase 750 to time 1250 the step is (250 + 1000 - 750) % 1000 + 1000 =
        // 1500, which ends at phase 250 and crosses a full period, as that case wants.
        const uint32_t step = (item.time % 1000u + 1000u - phase) % 1000u + (item.time / 1000u) * 1000u;
        m_clock.AdvanceMilliseconds(step);
        now = m_clock.TimeGetTime();
        EXPECT_EQ(state.GetPulseAlpha(item.key), item.alpha) << item.key << " at " << item.time;
    }
}

}  // namespace
