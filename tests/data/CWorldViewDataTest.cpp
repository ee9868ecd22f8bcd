/*
 * Feeds hand-written world-view scripts to the CWorldViewData singleton and checks what it builds
 * from them: worlds with fields and maps, style colours, screen rectangles, hit tests, and marks
 * for routes and targets. Most tests write the script files, let LoadFromLua run them on the
 * fixture's Lua bridge and then query the singleton. Map display names have to be registered
 * before the load, because a map without one makes no field. The singleton outlives a test, so the
 * fixture resets it before and after. The last test runs a game mode, from whose map the current
 * world is chosen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CMapInfoMgr.h"
#include "data/CWorldViewData.h"
#include "script/CLuaBridge.h"
#include "support/BodyMode.h"
#include "support/ClientFolderTest.h"

namespace {

// Two worlds written as world-view scripts. World 1 has a town field (id 5)
// of two maps and a dungeon field (id 120); "nameless.rsw" has no display
// name. World 2 holds a second "dun.rsw" and a town map "town2.rsw".
constexpr const char* kWorldList = R"(
function queryWorld_List(n)
  if n == 1 then return 'Norland', 'maps1', 'fields1', 'w1.bmp' end
  if n == 2 then return 'Outer', 'maps2', '', 'w2.bmp' end
end
local maps = {
  maps1 = {
    {5, 'town.rsw', 10, 20, 30, 40, 'Town', 't3'},
    {5, 'west.rsw', 0, 25, 12, 60, 'West', ''},
    {120, 'dun.rsw', 200, 200, 220, 230, 'Dungeon', ''},
    {130, 'nameless.rsw', 300, 300, 320, 320, '', ''},
  },
  maps2 = {
    {121, 'dun.rsw', 1, 1, 9, 9, '', ''},
    {99, 'town2.rsw', 50, 50, 60, 60, '', ''},
  },
}
function querymaptable_load(name, row)
  local r = maps[name][row]
  if r == nil then return 0, nil end
  return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]
end
function queryfieldtable_load(name, row)
  if row == 1 then return 120, 190, 190, 240, 240, 'Deep', 'Deeper' end
  if row == 2 then return 777, 0, 0, 1, 1, 'Unused', '' end
  return 0, 0, 0, 0, 0, nil
end
)";

// Every style function answers 1, 2, 3, 4, ...; the search alpha one is
// written by the test.
constexpr const char* kStyle = R"(
for _, kind in ipairs({'Dungeon', 'Dungeon_FontColor', 'Dungeon_FontSize', 'Dungeon_SelectColor',
    'Mob_Color', 'Mob_font', 'MobLv_Color', 'MobLv_font', 'BoxLine_Color', 'Run', 'Run_fontColor',
    'Run_font', 'SelectBox_Color'}) do
  _G['Get_Worldview_info_' .. kind] = function() return 1, 2, 3, 4, 5, 6 end
end
function Get_Worldview_info_Sreach_Color(i) return i, 0, 1 end
)";

class CWorldViewDataTest : public testkit::ClientFolderTest {
protected:
    CWorldViewDataTest() {
        Data().Reset();
        CMapInfoMgr::CreateInstance();
        // "nameless.rsw" gets no name here, which is what keeps it out of world 1.
        for (const char* map : {"town.rsw", "west.rsw", "dun.rsw", "town2.rsw"})
            CMapInfoMgr::GetInstance()->SetDisplayName(map, std::string("name of ") + map, false);
        m_lua.Init();
    }
    ~CWorldViewDataTest() override {
        Data().Reset();
        CMapInfoMgr::DestroyInstance();
    }

    static CWorldViewData& Data() { return CWorldViewData::GetInstance(); }

    void WriteScripts(const std::string& list, const std::string& info) {
        const std::string folder = "LuaFiles514/Lua Files/worldviewdata/worldviewdata_";
        for (const char* part : {"Language", "table", "f"}) WriteDataFile(folder + part + ".lua", "x = 1\n");
        WriteDataFile(folder + "list.lua", list);
        WriteDataFile(folder + "Info.lua", info);
    }
    // The seven alphas are 0x10 to 0x70 in steps of 0x10. An empty argument leaves the alpha
    // function undefined.
    void Load(const std::string& alphaFunction =
                  "function Get_Worldview_info_Sreach_Alpha() "
                  "return 16, 32, 48, 64, 80, 96, 112 end\n") {
        WriteScripts(kWorldList, std::string(kStyle) + alphaFunction);
        Data().LoadFromLua(&m_lua);
    }
    static WorldViewWorld& World(size_t index) { return *Data().GetWorlds()[index]; }

    CLuaBridge m_lua;
};

TEST_F(CWorldViewDataTest, WorldsFieldsAndMapsComeFromTheTables) {
    Load();
    ASSERT_EQ(Data().GetWorlds().size(), 2u);
    EXPECT_EQ(World(0).GetName(), "Norland");
    EXPECT_EQ(World(0).GetPictureName(), "w1.bmp");
    const auto& fields = World(0).GetFields();
    // The nameless map made no field; field 777 of the field table has no maps.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->id, 5);
    // Without a row in the field table, a field keeps the name of its first map.
    EXPECT_EQ(fields[0]->name, "town.rsw");
    // Joins {10, 20, 30, 40} with {0, 25, 12, 60}: left and bottom come from west.rsw, top and
    // right from town.rsw.
    EXPECT_EQ(fields[0]->rect, (WorldViewRect{0, 20, 30, 60}));  // grown around both maps
    ASSERT_EQ(fields[0]->maps.size(), 2u);
    EXPECT_EQ(fields[0]->maps[0]->secondText, "Town");
    EXPECT_EQ(fields[0]->maps[0]->thirdText, "t3");
    EXPECT_EQ(fields[1]->name, "Deep");  // replaced by the field table
    EXPECT_EQ(fields[1]->secondText, "Deeper");
    EXPECT_EQ(fields[1]->rect, (WorldViewRect{190, 190, 240, 240}));
    EXPECT_EQ(World(1).GetFields().size(), 2u);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CWorldViewDataTest, FailingListCallShowsItsLineAndKeepsWhatWasRead) {
    WriteScripts(
        "function queryWorld_List(n) if n == 1 then return 'A', '', '', 'a.bmp' end "
        "error('broken') end\n",
        kStyle);
    Data().LoadFromLua(&m_lua);
    EXPECT_EQ(Data().GetWorlds().size(), 1u);
    const std::vector<std::string> texts = BoxTexts();
    // Searches the texts instead of counting them, because this script also lacks the table
    // functions and may bring further boxes.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "queryWorld_List // Line 2 읽기 실패"), texts.end());
}

TEST_F(CWorldViewDataTest, WorldListEndsAfterItsLastRow) {
    // This list never ends by itself, so the loader's limit decides. "calls" holds the last row
    // asked for, and 399 there shows that row 400 was not even queried.
    WriteScripts("calls = 0\nfunction queryWorld_List(n) calls = n return 'W' .. n, '', '', 'p.bmp' end\n",
                 kStyle);
    Data().LoadFromLua(&m_lua);
    EXPECT_EQ(Data().GetWorlds().size(), 399u);
    EXPECT_EQ(m_lua.GetGlobalNumber("calls"), 399);
}

TEST_F(CWorldViewDataTest, MissingScriptLeavesEverythingEmptyAndDefault) {
    Data().LoadFromLua(&m_lua);
    EXPECT_TRUE(Data().GetWorlds().empty());
    EXPECT_EQ(Data().GetStyle().boxLineColour, 0x282828u);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CWorldViewDataTest, StyleValuesAreAssembledAsTheirColourKinds) {
    Load();
    const WorldViewStyle& style = Data().GetStyle();
    EXPECT_EQ(style.dungeonColour, 0x04010203u);  // alpha 4 over red 1, green 2, blue 3
    EXPECT_EQ(style.dungeonWhite, 0x04FFFFFFu);
    EXPECT_EQ(style.dungeonTextColour, 0x030201u);  // red in the lowest byte
    EXPECT_EQ(style.dungeonTextSecondColour, 0x060504u);
    EXPECT_EQ(style.dungeonFont, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(style.dungeonSelectTextColour, 0x030201u);
    // The same three numbers as the text colour above, but with red in the highest of the three
    // bytes: drawing and text colours have opposite byte orders.
    EXPECT_EQ(style.dungeonSelectColour, 0x010203u);
    EXPECT_EQ(style.boxLineColour, 0x010203u);
    // Entry i gets red i, green 0 and blue 1 under its alpha. The first six alphas serve entries 0
    // to 5, so entry 5 has 96, which is 0x60.
    EXPECT_EQ(style.searchColours[0], 0x10000001u);
    EXPECT_EQ(style.searchColours[5], 0x60050001u);
    // The sum is 0xEF060000, as the addition carries through the white bytes into the alpha byte.
    EXPECT_EQ(style.searchColours[6], 0xEEFFFFFFu + 0x060001u);  // no new alpha: added to the default
    // The seventh alpha, 112 or 0x70, goes to entry 10, whose red is 0x0A. Entries 11 and 15
    // repeat 1 and 5.
    EXPECT_EQ(style.searchColours[10], 0x700A0001u);
    EXPECT_EQ(style.searchColours[11], style.searchColours[1]);
    EXPECT_EQ(style.searchColours[15], style.searchColours[5]);
    EXPECT_EQ(style.selectBoxColour, 0x04010203u);
    EXPECT_EQ(Data().GetSearchIconName(15), "유저인터페이스\\worldview_interface\\wv_SreachNpc_Mob5.bmp");
}

TEST_F(CWorldViewDataTest, WithoutSearchAlphaTheSearchColoursStayDefault) {
    Load("");
    for (uint32_t colour : Data().GetStyle().searchColours) EXPECT_EQ(colour, 0xEEFFFFFFu);
}

TEST_F(CWorldViewDataTest, RectanglesAreFittedToTheScreenBelowItsTopRows) {
    Load();
    // With a picture of 512 by 376, coordinates come out doubled and 17 rows lower: left 10
    // becomes 20, and top 20 becomes 2 * 20 + 17 = 57.
    World(0).FitToScreen(1024, 768, 512, 376);
    const WorldViewRect& town = World(0).GetFields()[0]->maps[0]->rect;  // 10, 20, 30, 40 on the picture
    EXPECT_EQ(town, (WorldViewRect{20, 57, 60, 97}));
    // A map without width or height must stay a point, and its field's rectangle has to move with
    // it.
    WorldViewWorld point("P", "p.bmp");
    point.AddMap(5, "m", std::make_unique<WorldViewMap>(WorldViewMap{{100, 50, 100, 50}, "m", "", ""}));
    point.FitToScreen(1024, 768, 512, 376);
    EXPECT_EQ(point.GetFields()[0]->rect, (WorldViewRect{200, 117, 200, 117}));
    point.FitToScreen(1024, 768, 0, 0);  // a picture without pixels changes nothing
    EXPECT_EQ(point.GetFields()[0]->rect, (WorldViewRect{200, 117, 200, 117}));
}

TEST(CWorldViewDataSizeClassTest, ClassFollowsTheScreenWidth) {
    EXPECT_EQ(CWorldViewData::SizeClassFor(800, 0), 1);
    EXPECT_EQ(CWorldViewData::SizeClassFor(1024, 0), 2);
    EXPECT_EQ(CWorldViewData::SizeClassFor(1280, 0), 3);
    // For a width that has no class here, the second argument comes back.
    EXPECT_EQ(CWorldViewData::SizeClassFor(640, 2), 2);
}

TEST_F(CWorldViewDataTest, HitTestUsesTheFieldsHitRectangleAndExcludesBorders) {
    Load();
    int32_t field = -1;
    EXPECT_EQ(World(0).HitTest(15, 25, field)->mapName, "town.rsw");
    EXPECT_EQ(field, 0);
    EXPECT_EQ(World(0).HitTest(10, 25, field), nullptr);  // on the border
    // A town field is hit by its first map only, even inside its grown rectangle.
    field = -1;
    // The point lies inside west.rsw's own rectangle too, yet neither a map nor a field index
    // comes back.
    EXPECT_EQ(World(0).HitTest(5, 50, field), nullptr);
    EXPECT_EQ(field, -1);
    EXPECT_EQ(World(0).HitTest(195, 195, field), nullptr);  // the dungeon field, but no map there
    // The index is written although the call returned null, so null alone does not mean that no
    // field was hit.
    EXPECT_EQ(field, 1);
    EXPECT_EQ(World(0).TownFieldAtPoint(15, 25, field)->id, 5);
    EXPECT_EQ(World(0).TownFieldAtPoint(210, 210, field), nullptr);
}

TEST_F(CWorldViewDataTest, TownMapsAreFoundButNeverMarked) {
    Load();
    int32_t field = -1;
    // Field ids 5 and 99 count as towns, 120 does not. Lookup by name covers both kinds; marking
    // and selecting refuse towns.
    ASSERT_NE(World(1).FindMapWithField(field, "town2.rsw"), nullptr);
    EXPECT_EQ(field, 1);
    EXPECT_FALSE(Data().SetSelectedMap("town2.rsw"));
    EXPECT_FALSE(Data().AddRouteMark("town2.rsw"));
    EXPECT_FALSE(Data().AddTargetMark("town2.rsw", 3));
    EXPECT_FALSE(Data().SetSelectedMap(nullptr));
    EXPECT_FALSE(Data().AddRouteMark(nullptr));

    ASSERT_TRUE(Data().SetSelectedMap("dun.rsw"));  // the first world that has it
    EXPECT_EQ(Data().GetSelectedMap().worldIndex, 0);
    EXPECT_EQ(Data().GetSelectedMap().fieldIndex, 1);
    EXPECT_EQ(Data().GetSelectedMap().rect, (WorldViewRect{200, 200, 220, 230}));
    Data().ResetRouteState();
    EXPECT_EQ(Data().GetSelectedMap().mapName, "");
}

TEST_F(CWorldViewDataTest, RouteMarksAreKeptOncePerNameAndFilteredByWorld) {
    Load();
    EXPECT_TRUE(Data().AddRouteMark("dun.rsw"));
    // True again although nothing is added: the answer tells that the map can be marked, not that
    // the count grew.
    EXPECT_TRUE(Data().AddRouteMark("dun.rsw"));
    EXPECT_EQ(Data().GetRouteMarkCount(), 1);
    EXPECT_NE(Data().GetRouteMark(0, true), nullptr);
    EXPECT_EQ(Data().GetRouteMark(1, false), nullptr);
    EXPECT_EQ(Data().GetRouteMark(-1, false), nullptr);
    EXPECT_EQ(*Data().GetRouteMarkRect(0, false), (WorldViewRect{200, 200, 220, 230}));
    Data().ClearRoute();
    EXPECT_EQ(Data().GetRouteMarkCount(), 0);
}

TEST_F(CWorldViewDataTest, TargetMarkValuesCombineCountsAndTheNpcMark) {
    Load();
    // value added, then the icon of the mark's value (count buckets from 0, from 10 with an NPC)
    const std::pair<int32_t, int32_t> steps[] = {
        {30, 3},      // 30
        {7, 3},       // stays 30: the larger count
        {10000, 13},  // 10030: an NPC joins
        {60, 14},     // 10060
        {10, 14},     // stays 10060
        {10000, 14},  // stays 10060
        {0, 14},      // nothing
    };
    // The steps share one mark, so their order matters. A value from 10000 up carries the NPC mark
    // and the rest is the count: 30 joined by 10000 gives 10030, icon 13, and then 60 raises it to
    // 10060, icon 14.
    for (const auto& [value, icon] : steps) {
        EXPECT_TRUE(Data().AddTargetMark("dun.rsw", value));
        int32_t shown = 0;
        ASSERT_NE(Data().GetTargetMarkRect(shown, 0, false), nullptr);
        EXPECT_EQ(shown, icon) << value;
    }
    EXPECT_EQ(Data().GetTargetMarkCount(), 1);
}

TEST_F(CWorldViewDataTest, TargetIconFollowsTheCount) {
    Load();
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {3, 1}, {19, 2}, {20, 3}, {99, 4}, {100, 5}};
    for (const auto& [count, step] : cases) {
        Data().ClearSecondRoute();
        Data().AddTargetMark("dun.rsw", count);
        int32_t icon = 0;
        Data().GetTargetMarkRect(icon, 0, false);
        EXPECT_EQ(icon, step) << count;
    }
    // Without this clear, the count of 100 from the last case would win over the 4 below, and the
    // icon would be 15 instead of 11.
    Data().ClearSecondRoute();
    Data().AddTargetMark("dun.rsw", 10004);
    int32_t icon = 0;
    Data().GetTargetMarkRect(icon, 0, false);
    EXPECT_EQ(icon, 11);
    Data().ClearSecondRoute();
    Data().AddTargetMark("dun.rsw", 10120);
    Data().GetTargetMarkRect(icon, 0, false);
    EXPECT_EQ(icon, 15);
}

// A game mode whose current world is a given map.
class MapMode : public testkit::BodyMode {
public:
    // The pointer is kept, not the text, so the name must outlive the mode.
    MapMode(const char* map, std::function<void(CMode&)> body) : BodyMode(std::move(body)), m_map(map) {}
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) override {
        if (message == 9) return reinterpret_cast<intptr_t>(m_map);
        return BodyMode::SendMsg(message, arg1, arg2, arg3, 0);
    }

private:
    const char* m_map;
};

// Runs a game mode on the given map and chooses the world from inside its body, because without a
// running mode the choice falls back to 0. A result of -1 would mean that the body never ran.
int32_t SelectWorldWhileOn(const char* map) {
    int32_t selected = -1;
    g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
        return std::make_unique<MapMode>(
            map, [&](CMode&) { selected = CWorldViewData::GetInstance().SelectCurrentWorld(); });
    });
    g_modeHost.Run(MODE_GAME, "test.rsw");
    // The factory refers to locals of this function, so it has to be removed before they go out of
    // scope.
    g_modeHost.SetModeFactory({});
    g_modeHost.Reset();
    return selected;
}

TEST_F(CWorldViewDataTest, CurrentWorldIsTheFirstThatHoldsTheCurrentMap) {
    Load();
    EXPECT_EQ(SelectWorldWhileOn("town2.rsw"), 1);
    EXPECT_EQ(Data().GetCurrentWorld(), &World(1));
    EXPECT_EQ(SelectWorldWhileOn("dun.rsw"), 0);
    EXPECT_EQ(SelectWorldWhileOn("elsewhere.rsw"), 0);
    // Moves the choice away from 0, so that the 0 below comes from the absent game mode and is not
    // a leftover.
    EXPECT_EQ(SelectWorldWhileOn("town2.rsw"), 1);
    EXPECT_EQ(Data().SelectCurrentWorld(), 0);  // no game mode
}

}  // namespace
