/*
 * Loads navigation tables from Lua scripts into a CNaviMgr and checks the maps, NPCs, monsters,
 * links, scrolls and distances that come out. A test first runs the world script, often followed
 * by a chunk that replaces one of its tables or functions, and only then loads, since the loader
 * calls the queryNavi functions row by row. Tests that need smaller limits build a NaviDataLoader
 * themselves; the others go through LoadNaviData. Failures show as message boxes, read back with
 * BoxTexts. A failing row costs at most part of its table, while a load beyond its total limits
 * leaves the manager empty.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviDataLoader.h"

namespace {

// A small world: the meadow, the grove beyond it and an inn on the meadow.
// Row tables answer by row number; a missing row answers nothing (nil).
const char* const kNaviLoaderWorld = R"lua(
local function row(t, i) local r = t[i]; if r then return unpack(r) end end
maps = {
  {"meadow", "Green Meadow", 5001, 100, 80},
  {"grove", "Old Grove", 5001, 60, 60},
  {"meadow_in01", "Inn", 5002, 40, 40},
}
npcs = {
  {"meadow", 7, 100, 55, "Merchant", "", 50, 40},
  {"nowhere", 8, 100, 55, "Lost", "", 1, 1},
  {"grove", 9, 100, 56, "Guard", "", 20, 21},
}
mobs = {
  {"grove", 1, 300, 50 * 65536 + 1029, "Rabbit", "RABBIT", 10, 0},
}
links = {
  {"meadow", 1, 200, 45, "to grove", "", 90, 40, "grove", 5, 30},
  {"meadow", 2, 200, 45, "to inn", "", 10, 10, "meadow_in01", 20, 2},
  {"grove", 1, 200, 45, "to meadow", "", 3, 30, "meadow", 88, 40},
  {"grove", 2, 200, 45, "to nowhere", "", 9, 9, "nowhere", 1, 1},
}
looks = { {"meadow", 50, 40, 55, 1, 2, 3, 4, 5, 6, 7, 8} }
function queryNavi_MapInfo(i) return row(maps, i) end
function queryNavi_NpcInfo(i) return row(npcs, i) end
function queryNavi_MobInfo(i) return row(mobs, i) end
function queryNavi_LinkInfo(i) return row(links, i) end
function queryNavi_PickNpc(i) return row(looks, i) end

asked = {}
distanceMaps = { [1] = {"meadow", 1}, [2] = {"grove", 1}, [4] = {"grove", 1} }
function queryNavi_Distance_Map(i) asked[#asked + 1] = i; return row(distanceMaps, i) end
function queryNavi_Distance_Link(i, j) return 1 end
passes = {
  [1] = { {"E", 5, 99}, {"E", 1, 12}, {"P", 2, 7}, {"NULL", 0, 0} },
  [4] = { {"E", 1, 30}, {"NULL", 0, 0} },
}
function queryNavi_Distance_Pass(i, j, k) return row(passes[i], k) end

function queryNavi_NpcDistance_Map(i) if i == 1 then return "meadow", 1 end end
function queryNavi_NpcDistance_Link(i, j) return 7 end
npcPasses = { {"grove", 1, 25}, {"nowhere", 3, 4}, {"", 0, 0} }
function queryNavi_NpcDistance_Pass(i, j, k) return row(npcPasses, k) end

scrolls = {
  {"Fly Wing", 3, 601, "meadow", 50, 50},
  {"NULL", 4, 602, "grove", 1, 1},
  {"Lost Wing", 5, 603, "nowhere", 1, 1},
  {"NULL", 0, 0, "NULL", 0, 0},
  {"After End", 6, 604, "grove", 1, 1},
}
function queryNavi_Scroll(i) return row(scrolls, i) end
function queryNavi_Scroll_Pass(i, k) if i == 1 and k == 1 then return 1, 9 end return 0, 0 end
)lua";

class NaviDataLoaderTest : public testkit::ClientFolderTest {
protected:
    NaviDataLoaderTest() { m_lua.Init(); }

    // A failed ASSERT leaves only this method, so the calling test goes on even when its chunk did
    // not run; the chunk text in the message tells which one it was.
    void Run(const std::string& chunk) {
        ASSERT_EQ(luaL_dostring(m_lua.GetState(), chunk.c_str()), 0) << chunk;
    }

    NAVI_MAP_RECORD* MapNamed(const char* name) { return m_navi.FindMapByName(name); }

    CLuaBridge m_lua;
    CNaviMgr m_navi;
};

TEST_F(NaviDataLoaderTest, ReadsEveryTableOfASmallWorld) {
    Run(kNaviLoaderWorld);

    EXPECT_TRUE(m_navi.LoadNaviData(m_lua));

    // Rows that name an unknown map are dropped without a message box.
    EXPECT_TRUE(BoxTexts().empty());
    ASSERT_EQ(m_navi.GetMapCount(), 3);
    NAVI_MAP_RECORD* meadow = MapNamed("meadow");
    NAVI_MAP_RECORD* grove = MapNamed("grove");
    ASSERT_NE(meadow, nullptr);
    ASSERT_NE(grove, nullptr);
    EXPECT_EQ(grove->GetIndex(), 1);
    EXPECT_STREQ(grove->GetSecondName(), "Old Grove");
    EXPECT_EQ(grove->GetWidth(), 60);

    // The NPC of an unknown map is dropped, the next row still read.
    ASSERT_EQ(meadow->NpcCount(), 1u);
    ASSERT_EQ(grove->NpcCount(), 1u);
    // With true the first argument is the number from the row, here 7; with false it is a place in
    // the list, counted from 0.
    CNavi_Object* merchant = meadow->FindNpc(7, true);
    ASSERT_NE(merchant, nullptr);
    EXPECT_EQ(merchant->GetPos(), (NaviCell{50, 40}));
    // The look row names no NPC number. It belongs to the merchant by map and cell, meadow (50,
    // 40), and the nine values after the cell become the look.
    EXPECT_EQ(merchant->GetLook(), (CNavi_Object::Look{55, 1, 2, 3, 4, 5, 6, 7, 8}));

    CNavi_Object* rabbit = grove->FindMonster(1, true);
    ASSERT_NE(rabbit, nullptr);
    // The row packs two numbers into one: 50 x 65536 + 1029 has 1029 in its low 16 bits, the id,
    // and 50 above them, the sub id.
    EXPECT_EQ(rabbit->GetId(), 1029u);
    EXPECT_EQ(rabbit->GetSubId(), 50u);

    // The link into an unknown map is dropped.
    EXPECT_EQ(meadow->LinkCount(), 2u);
    EXPECT_EQ(grove->LinkCount(), 1u);
    CNavi_Link* toGrove = meadow->FindLink(1, true);
    ASSERT_NE(toGrove, nullptr);
    EXPECT_EQ(toGrove->GetDestMap(), grove);
    EXPECT_EQ(toGrove->GetDestPos(), (NaviCell{5, 30}));
}

TEST_F(NaviDataLoaderTest, DistanceTablesAskEveryThirdRowAndSkipBadTargets) {
    Run(kNaviLoaderWorld);

    m_navi.LoadNaviData(m_lua);

    // The script notes each row number it is asked for. The table stays on the Lua stack during
    // the loop, and each value is popped again so that index -1 names the table once more.
    lua_getglobal(m_lua.GetState(), "asked");
    std::vector<int32_t> asked;
    for (int i = 1; i <= static_cast<int>(lua_objlen(m_lua.GetState(), -1)); ++i) {
        lua_rawgeti(m_lua.GetState(), -1, i);
        asked.push_back(static_cast<int32_t>(lua_tointeger(m_lua.GetState(), -1)));
        lua_pop(m_lua.GetState(), 1);
    }
    lua_pop(m_lua.GetState(), 1);
    // Row 2 has an answer in the script but is passed over; row 7 has none and ends the table.
    EXPECT_EQ(asked, (std::vector<int32_t>{1, 4, 7}));

    // Row 1: "E" 5 does not exist on the grove and is skipped; "E" 1 and
    // "P" 2 follow.
    NAVI_MAP_RECORD* meadow = MapNamed("meadow");
    NAVI_MAP_RECORD* grove = MapNamed("grove");
    CNavi_Link* toGrove = meadow->FindLink(1, true);
    // An "E" row counts links of the map the link leads to and goes to the onward list. A "P" row
    // counts links of the link's own map and goes to the other list, so "P" 2 is the meadow's link
    // 2.
    ASSERT_EQ(toGrove->OnwardCount(), 1u);
    EXPECT_EQ(toGrove->GetOnward()[0].target, grove->FindLink(1, true));
    EXPECT_EQ(toGrove->GetOnward()[0].distance, 12);
    ASSERT_EQ(toGrove->LinkCount(), 1u);
    EXPECT_EQ(toGrove->GetLinks()[0].target, meadow->FindLink(2, true));
    EXPECT_EQ(toGrove->GetLinks()[0].distance, 7);
    // Row 4 names the grove; its link leads back to the meadow's link 1.
    CNavi_Link* toMeadow = grove->FindLink(1, true);
    ASSERT_EQ(toMeadow->OnwardCount(), 1u);
    EXPECT_EQ(toMeadow->GetOnward()[0].distance, 30);
}

TEST_F(NaviDataLoaderTest, ScrollTableAndNpcDistancesThroughScrolls) {
    Run(kNaviLoaderWorld);

    m_navi.LoadNaviData(m_lua);

    // A scroll named "NULL" with a real map is a scroll; both "NULL" end.
    ASSERT_EQ(m_navi.GetScrollLinks().size(), 2u);
    CNavi_Link* wing = m_navi.FindScrollLink(3, true);
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(wing->GetType(), kNaviScrollLinkType);
    EXPECT_EQ(wing->GetDestMap(), MapNamed("meadow"));
    // The pass row 1, 9 means link 1 of the map the scroll leads to, at distance 9; the row 0, 0
    // ends the list.
    ASSERT_EQ(wing->OnwardCount(), 1u);
    EXPECT_EQ(wing->GetOnward()[0].target, MapNamed("meadow")->FindLink(1, true));
    EXPECT_EQ(wing->GetOnward()[0].distance, 9);
    // Asked by place: the second scroll kept is the one named "NULL", whose number is 4.
    EXPECT_STREQ(m_navi.FindScrollLink(1, false)->GetName(), "NULL");

    // The merchant is entered by the grove's link 1 and by scroll 3 (its
    // map name is unknown).
    CNavi_Object* merchant = MapNamed("meadow")->FindNpc(7, true);
    // The pass row "grove", 1, 25 gives a link of that map. In "nowhere", 3, 4 the map is unknown,
    // so 3 is looked up as a scroll number; the scrolls have to be loaded by then for the entry to
    // find its target.
    ASSERT_EQ(merchant->LinkCount(), 2u);
    EXPECT_EQ(merchant->GetLinks()[0].target, MapNamed("grove")->FindLink(1, true));
    EXPECT_EQ(merchant->GetLinks()[0].distance, 25);
    EXPECT_EQ(merchant->GetLinks()[1].target, wing);
    EXPECT_EQ(merchant->GetLinks()[1].distance, 4);
}

TEST_F(NaviDataLoaderTest, AFailingTableShowsItsTextAndTheNextTablesAreRead) {
    Run(kNaviLoaderWorld);
    // The local keeps the first function, so row 1 still answers as before and every later row
    // raises an error.
    Run(R"lua(
local original = queryNavi_MobInfo
function queryNavi_MobInfo(i) if i == 1 then return original(i) end error("broken row") end
)lua");

    m_navi.LoadNaviData(m_lua);

    const std::vector<std::string> texts = BoxTexts();
    // Rows after 2 would fail too, yet only one failure is shown: this table ends at its first
    // failing row. The number at the end of the text is that row.
    ASSERT_EQ(texts.size(), 2u);  // the bridge's own error, then the table's
    EXPECT_EQ(texts[1], "몬스터 루아 읽기 실패 2");
    // The rabbit from row 1 was read before the failure and is kept.
    EXPECT_EQ(MapNamed("grove")->MonsterCount(), 1u);
    EXPECT_EQ(MapNamed("meadow")->LinkCount(), 2u);
    EXPECT_EQ(m_navi.GetScrollLinks().size(), 2u);
}

TEST_F(NaviDataLoaderTest, AQueryThatNeverReturnsFailsAndTheLoadGoesOn) {
    Run(kNaviLoaderWorld);
    // The first loop hangs one row of the map table, the second hangs every pass row, so both a
    // single failure and a run of failures are covered.
    Run(R"lua(
local original = queryNavi_MapInfo
function queryNavi_MapInfo(i) if i == 3 then while true do end end return original(i) end
function queryNavi_Distance_Pass(i, j, k) while true do end end
)lua");
    NaviLoadLimits limits;
    // The limit counts Lua instructions per call, which is what ends the endless loops; a smaller
    // one keeps the test quick.
    limits.callInstructions = 100'000;

    // The result is true although rows failed; false is kept for a load that is refused as a
    // whole.
    EXPECT_TRUE(NaviDataLoader(m_lua, m_navi, limits).Load());

    EXPECT_EQ(m_navi.GetMapCount(), 2);
    const std::vector<std::string> texts = BoxTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Map 루아 읽기 실패 3"), texts.end());
    // The pass rows fail; each list ends after a few failures in a row.
    EXPECT_LE(texts.size(), 2u + 2u * NaviDataLoader::kMaxFailedRowsInARow);
    EXPECT_EQ(MapNamed("meadow")->FindLink(1, true)->OnwardCount(), 0u);
    EXPECT_EQ(m_navi.GetScrollLinks().size(), 2u);
}

TEST_F(NaviDataLoaderTest, ScriptsBeyondTheLoadLimitsAreRefusedAsAWhole) {
    struct Case {
        const char* name;
        const char* chunk;
    };
    // The memory case asks for about 100000 x 4096 bytes, some 400 MB, against a limit of 8 MB.
    // The number appended makes each string different; Lua keeps equal strings once, so equal ones
    // would take hardly any memory. The calls case never gives the row 0, 0 that ends a pass list,
    // so the queries use up the 2000 calls.
    const Case cases[] = {
        {"memory", R"lua(
hoard = {}
function queryNavi_Scroll(i)
  for n = 1, 100000 do hoard[#hoard + 1] = string.rep("x", 4096) .. n end
end
)lua"},
        {"calls", R"lua(
function queryNavi_Scroll_Pass(i, k) return 1, 1 end
)lua"},
    };
    for (const Case& test : cases) {
        // A manager and a Lua state for each case, so that nothing the first script hoards counts
        // against the second.
        CNaviMgr navi;
        CLuaBridge lua;
        lua.Init();
        ASSERT_EQ(luaL_dostring(lua.GetState(), kNaviLoaderWorld), 0);
        ASSERT_EQ(luaL_dostring(lua.GetState(), test.chunk), 0) << test.name;
        NaviLoadLimits limits;
        limits.loadMemory = 8 * 1024 * 1024;
        limits.loadCalls = 2000;
        // The texts of the first case are still there in the second, so growth is checked instead
        // of a fixed number.
        const size_t boxesBefore = BoxTexts().size();

        EXPECT_FALSE(NaviDataLoader(lua, navi, limits).Load()) << test.name;

        // Scrolls need their target maps, so maps had been read before the limit was met; a count
        // of 0 shows that a refused load also drops what it already had.
        EXPECT_EQ(navi.GetMapCount(), 0) << test.name;
        EXPECT_TRUE(navi.GetScrollLinks().empty()) << test.name;
        ASSERT_GT(BoxTexts().size(), boxesBefore) << test.name;
        EXPECT_NE(BoxTexts().back().find("Navigation data refused"), std::string::npos) << test.name;
        // The state is still usable afterwards.
        int32_t value = 0;
        // "dd>d" passes two numbers and takes one back. The world script answers 7 whatever the
        // arguments are, so a 7 shows that an ordinary call runs to its end after the refusal.
        EXPECT_TRUE(lua.CallFunc("queryNavi_NpcDistance_Link", "dd>d", 1, 1, &value)) << test.name;
        EXPECT_EQ(value, 7) << test.name;
    }
}

TEST_F(NaviDataLoaderTest, LongTextsAreCutAndEndlessPassListsEnd) {
    Run(kNaviLoaderWorld);
    // The second name of the meadow becomes 100000 letters long, and the pass list answers every
    // row with a valid link and so never ends by itself.
    Run(R"lua(
maps[1][2] = string.rep("m", 100000)
function queryNavi_Distance_Pass(i, j, k) return "E", 1, k end
)lua");

    m_navi.LoadNaviData(m_lua);

    EXPECT_EQ(std::string(MapNamed("meadow")->GetSecondName()), std::string(NaviDataLoader::kMaxTextLength, 'm'));
    // The rows all name the same link, and each is added as an entry of its own, so the count
    // reaches the limit on rows exactly.
    EXPECT_EQ(MapNamed("meadow")->FindLink(1, true)->OnwardCount(),
              static_cast<size_t>(NaviDataLoader::kMaxInnerRows));
}

TEST_F(NaviDataLoaderTest, ASecondLoadStartsFromNothing) {
    Run(kNaviLoaderWorld);
    m_navi.LoadNaviData(m_lua);
    // Only the maps table is replaced; the other tables still name the meadow, and their rows now
    // meet an unknown map.
    Run("maps = { {\"grove\", \"Old Grove\", 5001, 60, 60} }");

    m_navi.LoadNaviData(m_lua);

    EXPECT_EQ(m_navi.GetMapCount(), 1);
    // The grove had index 1 after the first load. Index 0 shows that numbering starts again and
    // that nothing is added to the old list.
    EXPECT_EQ(MapNamed("grove")->GetIndex(), 0);
    EXPECT_EQ(MapNamed("meadow"), nullptr);
}

}  // namespace
