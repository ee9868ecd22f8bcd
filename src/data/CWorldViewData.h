#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/WorldViewWorld.h"

class CLuaBridge;

// The drawing style of the world map, from the world-view scripts.
struct WorldViewStyle {
    uint32_t dungeonColour = 0;
    uint32_t dungeonWhite = 0;
    uint32_t dungeonTextColour = 0xFFFFFFFF;
    uint32_t dungeonTextSecondColour = 0xFF000000;
    std::array<int32_t, 4> dungeonFont = {10, 10, 10, 10};
    uint32_t dungeonSelectTextColour = 0xFFFFFFFF;
    uint32_t dungeonSelectColour = 0xFFFFFFFF;
    uint32_t mobTextColour = 0xFFFFFFFF;
    uint32_t mobTextSecondColour = 0xFF000000;
    std::array<int32_t, 4> mobFont = {10, 10, 10, 10};
    uint32_t mobLevelTextColour = 0xFFFFFFFF;
    uint32_t mobLevelTextSecondColour = 0xFF000000;
    std::array<int32_t, 4> mobLevelFont = {10, 10, 10, 10};
    uint32_t boxLineColour = 0x282828;
    std::array<uint32_t, 16> searchColours = MakeSearchColours();
    uint32_t runColour = 0;
    uint32_t runTextColour = 0xFF000000;
    uint32_t runTextSecondColour = 0;
    std::array<int32_t, 4> runFont = {10, 10, 10, 10};
    uint32_t selectBoxColour = 0;

    static constexpr std::array<uint32_t, 16> MakeSearchColours() {
        std::array<uint32_t, 16> colours{};
        colours.fill(0xEEFFFFFF);
        return colours;
    }
};

// The world map's model: the worlds with their fields and maps, the drawing
// style and the search icons; and what the world map keeps while it is used:
// the shown world, the selected map, the route marks and the target marks.
class CWorldViewData {
public:
    static constexpr int32_t kMaxListRows = 399;
    static constexpr size_t kSearchIconCount = 16;

    static CWorldViewData& GetInstance();

    // Loads the world-view scripts into the main script state and fills the
    // worlds and the style from it.
    void LoadFromLua(CLuaBridge* lua);
    // Sets the size class, loads every world's picture and, the first time in
    // the process, fits the rectangles to the screen.
    void PrepareTextures();
    // Fits the rectangles of every world whose picture is loaded to the screen.
    bool ScaleToScreen();

    const std::vector<std::unique_ptr<WorldViewWorld>>& GetWorlds() const { return m_worlds; }
    const WorldViewStyle& GetStyle() const { return m_style; }
    const std::string& GetSearchIconName(size_t index) const { return m_searchIconNames[index]; }
    int32_t GetSizeClass() const { return m_sizeClass; }
    // 1 for a screen width up to 800, 2 up to 1024, 3 above; `current` for 640 or less.
    static int32_t SizeClassFor(int32_t screenWidth, int32_t current);
    // Forgets every world and mark and puts the style back to its defaults.
    void Reset();

    // ---- The shown world, the selection and the marks ----
    // The first world that holds the current map becomes the shown one (0 when none).
    int32_t SelectCurrentWorld();
    int32_t GetCurrentWorldIndex() const { return m_currentWorld; }
    // The world shown from now on; drawing keeps the index within the worlds.
    void SetCurrentWorldIndex(int32_t index) { m_currentWorld = index; }
    WorldViewWorld* GetCurrentWorld();
    int32_t DrawCurrentWorld(int32_t x, int32_t y, int32_t width, int32_t height);

    void ResetRouteState();
    bool SetSelectedMap(const char* mapName);
    const WorldViewMark& GetSelectedMap() const { return m_selectedMap; }

    bool AddRouteMark(const char* mapName);
    void ClearRoute() { m_routeMarks.clear(); }
    int32_t GetRouteMarkCount() const { return static_cast<int32_t>(m_routeMarks.size()); }
    const WorldViewMark* GetRouteMark(int32_t index, bool currentWorldOnly) const;
    const WorldViewRect* GetRouteMarkRect(int32_t index, bool currentWorldOnly) const;

    bool AddTargetMark(const char* mapName, int32_t value);
    void ClearSecondRoute() { m_targetMarks.clear(); }
    int32_t GetTargetMarkCount() const { return static_cast<int32_t>(m_targetMarks.size()); }
    // The rectangle of target mark `index`; `iconIndex` becomes the search
    // icon that shows its count (and whether an NPC is among the targets).
    const WorldViewRect* GetTargetMarkRect(int32_t& iconIndex, int32_t index, bool currentWorldOnly) const;

private:
    CWorldViewData();

    bool LoadScripts(CLuaBridge& lua);
    void LoadWorlds(CLuaBridge& lua);
    void LoadMapTable(CLuaBridge& lua, WorldViewWorld& world, const char* tableName, int32_t worldNumber);
    void LoadFieldTable(CLuaBridge& lua, WorldViewWorld& world, const char* tableName, int32_t worldNumber);
    void LoadStyle(CLuaBridge& lua);
    // A mark for the first markable map of that name; false when none.
    bool MakeMark(const std::string& mapName, int32_t value, WorldViewMark& mark) const;
    const WorldViewMark* MarkAt(const std::vector<WorldViewMark>& marks, int32_t index, bool currentWorldOnly) const;

    std::vector<WorldViewMark> m_routeMarks;
    std::vector<WorldViewMark> m_targetMarks;
    WorldViewMark m_selectedMap;
    int32_t m_currentWorld = 0;
    int32_t m_sizeClass = 0;
    std::vector<std::unique_ptr<WorldViewWorld>> m_worlds;
    WorldViewStyle m_style;
    std::array<std::string, kSearchIconCount> m_searchIconNames;
    bool m_scaledToScreen = false;
};
