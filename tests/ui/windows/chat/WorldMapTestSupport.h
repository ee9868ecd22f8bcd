#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/RenderPrim.h"
#include "app/CMode.h"
#include "data/CMapInfoMgr.h"
#include "data/CWorldViewData.h"
#include "script/CLuaBridge.h"
#include "ui/windows/chat/RuvezServiceLists.h"
#include "ui/windows/chat/UIMvMapWnd.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace worldmaptest {

// Two pages written as world-view scripts; both pictures are 800 x 583, so
// on the 800 x 600 screen every rectangle keeps its place, 17 rows lower.
//
// Page "Norland": the field group 150 of "town" (100, 100)-(200, 200) and
// "west" (0, 100)-(100, 200) with monster and level texts; the dungeon group
// 20 of two floors, its marker at (600, 50)-(620, 70); "east" alone in
// group 160 near the bottom right; the six airship ports in group 170.
// Page "Outer": "far", a dungeon of ten floors and one of nine.
constexpr const char* kWorldScript = R"(
function queryWorld_List(n)
  if n == 1 then return 'Norland', 'maps1', 'fields1', 'w1.bmp' end
  if n == 2 then return 'Outer', 'maps2', '', 'w2.bmp' end
end
local maps = {
  maps1 = {
    {150, 'town.rsw', 100, 100, 200, 200, 'Poring', 'Lv 1'},
    {150, 'west.rsw', 0, 100, 100, 200, 'Lunatic', 'Lv 3'},
    {20, 'cave1.rsw', 400, 300, 440, 330, 'Cave F1', ''},
    {20, 'cave2.rsw', 450, 300, 490, 330, 'Cave F2', ''},
    {160, 'east.rsw', 700, 500, 790, 560, '', ''},
    {170, 'yuno.rsw', 300, 400, 340, 440, '', ''},
    {170, 'einbroch.rsw', 350, 400, 390, 440, '', ''},
    {170, 'lighthalzen.rsw', 400, 400, 440, 440, '', ''},
    {170, 'izlude.rsw', 450, 400, 490, 440, '', ''},
    {170, 'ra_fild12.rsw', 300, 450, 340, 490, '', ''},
    {170, 'hugel.rsw', 350, 450, 390, 490, '', ''},
  },
  maps2 = {
    {160, 'far.rsw', 10, 10, 50, 50, '', ''},
  },
}
for i = 1, 10 do table.insert(maps.maps2, {40, 'deep' .. i .. '.rsw', 100, 100, 140, 130, 'B' .. i, ''}) end
for i = 1, 9 do table.insert(maps.maps2, {41, 'low' .. i .. '.rsw', 200, 100, 240, 130, 'L' .. i, ''}) end
function querymaptable_load(name, row)
  local r = maps[name][row]
  if r == nil then return 0, nil end
  return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]
end
function queryfieldtable_load(name, row)
  if row == 1 then return 20, 600, 50, 620, 70, 'Cave', 'Deep cave' end
  return 0, 0, 0, 0, 0, nil
end
)";

// The style: distinct values for every colour and font size.
constexpr const char* kStyleScript = R"(
function Get_Worldview_info_Dungeon() return 10, 20, 30, 40 end
function Get_Worldview_info_Dungeon_FontColor() return 1, 2, 3, 4, 5, 6 end
function Get_Worldview_info_Dungeon_FontSize() return 11, 12, 13, 14 end
function Get_Worldview_info_Dungeon_SelectColor() return 200, 100, 50 end
function Get_Worldview_info_Mob_Color() return 7, 8, 9, 10, 11, 12 end
function Get_Worldview_info_Mob_font() return 10, 11, 12, 13 end
function Get_Worldview_info_MobLv_Color() return 13, 14, 15, 16, 17, 18 end
function Get_Worldview_info_MobLv_font() return 8, 9, 10, 11 end
function Get_Worldview_info_BoxLine_Color() return 90, 91, 92 end
function Get_Worldview_info_Sreach_Alpha() return 16, 32, 48, 64, 80, 96, 112 end
function Get_Worldview_info_Sreach_Color(i) return i, 0, 1 end
function Get_Worldview_info_Run() return 1, 2, 3, 200 end
function Get_Worldview_info_Run_fontColor() return 0, 0, 0, 0, 0, 0 end
function Get_Worldview_info_Run_font() return 10, 10, 10, 10 end
function Get_Worldview_info_SelectBox_Color() return 5, 6, 7, 99 end
)";

// The style's colours as the scripts above give them.
constexpr uint32_t kDungeonLine = 0x280A141E;
constexpr uint32_t kDungeonTint = 0x28FFFFFF;
constexpr uint32_t kDungeonSelected = 0xFFC86432;
constexpr uint32_t kRouteFill = 0xC8010203;
constexpr uint32_t kSelectBox = 0x63050607;
constexpr uint32_t kNpcSearchFill = 0x700A0001;

// One screen quad of the frame: its texture's name, colour and corners.
struct DrawnQuad {
    std::string texture;
    uint32_t colour = 0;
    float x[4] = {};
    float y[4] = {};
};

// The game mode's stand-in: it names the player's map (its message 9) and
// runs the test's body.
class WorldMapMode : public CMode {
public:
    int Run() override {
        if (body) body();
        g_modeHost.StopRunning();
        return 1;
    }
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t arg4) override {
        if (message == 9) return reinterpret_cast<intptr_t>(mapName.c_str());
        return CMode::SendMsg(message, arg1, arg2, arg3, arg4);
    }

    std::function<void()> body;
    std::string mapName;
};

// The world map over the two pages above, on an 800 x 600 screen, with the
// route guide's manager and the player "Hero" on "town".
class WorldMapTest : public basicwindowtest::BasicWindowTest {
protected:
    WorldMapTest() {
        CTextureCache::GetInstance().DeleteAllTextures();
        CWorldViewData::GetInstance().Reset();
        RuvezServiceMapList().clear();
        CMapInfoMgr::CreateInstance();
        const std::vector<std::string> maps = {"town",  "west",     "cave1",  "cave2",     "east",  "yuno",
                                               "einbroch", "lighthalzen", "izlude", "ra_fild12", "hugel", "far"};
        for (const std::string& map : maps) SetDisplayName(map);
        for (int i = 1; i <= 10; ++i) SetDisplayName("deep" + std::to_string(i));
        for (int i = 1; i <= 9; ++i) SetDisplayName("low" + std::to_string(i));
        const std::string folder = "LuaFiles514/Lua Files/worldviewdata/worldviewdata_";
        for (const char* part : {"Language", "table", "f"}) WriteDataFile(folder + part + ".lua", "x = 1\n");
        WriteDataFile(folder + "list.lua", kWorldScript);
        WriteDataFile(folder + "Info.lua", kStyleScript);
        WriteInterfaceBitmap("w1.bmp", 800, 583, 0x336633);
        WriteInterfaceBitmap("w2.bmp", 800, 583, 0x333366);
        WriteInterfaceBitmap("worldview_interface/wv_End.bmp", 12, 10, 0xFF0000);
        m_lua.Init();
        CWorldViewData::GetInstance().LoadFromLua(&m_lua);
        GetClientState().m_charName = "Hero";
        m_navi.StandAt("town", 10, 10);
    }
    ~WorldMapTest() override {
        g_windowMgr.RemoveAllWindows();
        RuvezServiceMapList().clear();
        CWorldViewData::GetInstance().Reset();
        CMapInfoMgr::DestroyInstance();
        CTextureCache::GetInstance().DeleteAllTextures();
    }

    static void SetDisplayName(const std::string& map) {
        CMapInfoMgr::GetInstance()->SetDisplayName(map + ".rsw", "D-" + map, false);
    }

    // Runs `body` while the game mode stands on `mapName`.
    void InGame(std::function<void()> body, const std::string& mapName = "town.rsw") {
        g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
            auto mode = std::make_unique<WorldMapMode>();
            mode->body = body;
            mode->mapName = mapName;
            return mode;
        });
        g_modeHost.Run(MODE_GAME, mapName.c_str());
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }

    static UIMvMapWnd& OpenWorldMap() {
        auto* window = dynamic_cast<UIMvMapWnd*>(g_windowMgr.MakeWindow(UIMvMapWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // Every quad in the renderer's lists, then empties them.
    static std::vector<DrawnQuad> TakeQuads() {
        std::vector<DrawnQuad> quads;
        for (int32_t list = 0; list < RL_COUNT; ++list) {
            const auto id = static_cast<RenderListId>(list);
            // The multi-texture lists hold records of another kind.
            if (id == RL_GROUND_MT || id == RL_MT_PARTICLE) continue;
            for (size_t i = 0; i < g_renderer->GetListSize(id); ++i) {
                const RPRIM* prim = g_renderer->GetListEntry(id, i);
                const auto* quad = static_cast<const RPRIM_QUAD*>(prim);
                if (prim->vertexCount != 4 || prim->vertices != quad->quad) continue;
                DrawnQuad drawn;
                const char* name = prim->texture != nullptr ? prim->texture->GetName() : nullptr;
                drawn.texture = name != nullptr ? name : "";
                drawn.colour = quad->quad[0].diffuse;
                for (int v = 0; v < 4; ++v) {
                    drawn.x[v] = quad->quad[v].x;
                    drawn.y[v] = quad->quad[v].y;
                }
                quads.push_back(drawn);
            }
        }
        g_renderer->ClearRenderLists();
        return quads;
    }

    // The quads of a texture (a full name) or, for an empty name, of the default texture.
    static std::vector<DrawnQuad> WithTexture(const std::vector<DrawnQuad>& quads, const std::string& texture) {
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& quad : quads) {
            if (quad.texture == texture) found.push_back(quad);
        }
        return found;
    }
    static std::vector<DrawnQuad> WithColour(const std::vector<DrawnQuad>& quads, uint32_t colour) {
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& quad : quads) {
            if (quad.colour == colour) found.push_back(quad);
        }
        return found;
    }
    // True when the quad is the axis-aligned rectangle (x, y, w, h).
    static bool IsRect(const DrawnQuad& quad, float x, float y, float w, float h) {
        const float xs[4] = {x, x + w, x, x + w};
        const float ys[4] = {y, y, y + h, y + h};
        for (int v = 0; v < 4; ++v) {
            if (std::fabs(quad.x[v] - xs[v]) > 0.01f || std::fabs(quad.y[v] - ys[v]) > 0.01f) return false;
        }
        return true;
    }
    static bool HasRect(const std::vector<DrawnQuad>& quads, float x, float y, float w, float h) {
        for (const DrawnQuad& quad : quads) {
            if (IsRect(quad, x, y, w, h)) return true;
        }
        return false;
    }
    // The four corners in strip order, within 0.01 pixels.
    static void ExpectCorners(const DrawnQuad& quad, std::vector<std::pair<float, float>> corners) {
        for (int v = 0; v < 4; ++v) {
            SCOPED_TRACE(v);
            EXPECT_NEAR(quad.x[v], corners[static_cast<size_t>(v)].first, 0.01f);
            EXPECT_NEAR(quad.y[v], corners[static_cast<size_t>(v)].second, 0.01f);
        }
    }

    CLuaBridge m_lua;
    navitest::NaviInstanceScope m_navi;
    navitest::NaviWorldBuilder m_world{m_navi.navi};
};

// Names of the world map's pictures as the texture cache keeps them.
inline std::string Interface(const std::string& name) { return "유저인터페이스\\" + name; }
inline std::string WorldView(const std::string& name) { return Interface("worldview_interface\\" + name); }

}  // namespace worldmaptest
