#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "ui/windows/navigation/CNavi_Link.h"
#include "ui/windows/navigation/NAVI_MAP_RECORD.h"
#include "ui/windows/navigation/NAVI_TARGET.h"

class CLuaBridge;

// One entry of the route search's queue: the link taken, the entry it was
// reached from (-1 for a start) and the cost so far.
struct NAVI_ROUTE_NODE {
    int32_t prev = -1;
    CNavi_Object* node = nullptr;
    int32_t cost = 0;
};

// The route guide: the navigation database of maps, NPCs, monsters and
// links read from the data scripts, the target search over it and the
// search for the cheapest route of links to a target.
class CNaviMgr {
public:
    // An arrival that costs this much or more is no route.
    static constexpr int32_t kCostCeiling = 50000;
    // The search takes at most this many links (levels) in a row.
    static constexpr int32_t kMaxRouteLevels = 99;

    static CNaviMgr* CreateInstance();
    static void DestroyInstance();
    // Null until CreateInstance.
    static CNaviMgr* GetInstance();

    CNaviMgr() = default;
    CNaviMgr(const CNaviMgr&) = delete;
    CNaviMgr& operator=(const CNaviMgr&) = delete;

    // ---- The database ----
    // Reads the whole database from the navigation scripts of `lua`,
    // replacing what was there (see NaviDataLoader). Always true; a table
    // that fails is reported and left short, scripts that run beyond the
    // loader's limits are refused as a whole.
    bool LoadNaviData(CLuaBridge& lua);
    // Empties the route search, the scroll links and the maps.
    void ClearTables();
    // Take ownership; false for null.
    bool AddMap(NAVI_MAP_RECORD* record);
    bool AddScrollLink(CNavi_Link* link);
    NAVI_MAP_RECORD* FindMapByName(const char* name) const;
    CNavi_Link* FindScrollLink(int32_t n, bool byIndex) const;
    int32_t GetMapCount() const { return static_cast<int32_t>(m_maps.size()); }
    const std::vector<std::unique_ptr<NAVI_MAP_RECORD>>& GetMaps() const { return m_maps; }
    const std::vector<std::unique_ptr<CNavi_Link>>& GetScrollLinks() const { return m_scrollLinks; }
    // The record of the map the player is on (null for a map the database
    // does not hold), looked up again whenever the player's map changes.
    NAVI_MAP_RECORD* GetPlayerMapRecord();

    // ---- Route search ----
    // The cheapest arrival in the first level (number of links taken) that
    // reaches the goal map, from `m_startNodes` to `m_goalMap` (and for a
    // cell goal one of `m_goalNodes`). Fills `out` in travel order and
    // returns the cost; 0 when no level reaches the goal map.
    int32_t SearchRoute(std::vector<CNavi_Object*>& out, bool goalIsMap, bool useZido, bool useScroll,
                        bool usePlane, int32_t airshipKind);
    // False and nothing set for a null map.
    bool SetGoal(NAVI_MAP_RECORD* map, int32_t x, int32_t y);
    NAVI_MAP_RECORD* GetGoalMap() const { return m_goalMap; }
    NaviCell GetGoalPos() const { return {m_goalX, m_goalY}; }
    // Every link (of the maps, then the scroll links) that leads into `map`.
    bool CollectLinksInto(const NAVI_MAP_RECORD* map, std::vector<CNavi_Link*>& out) const;
    void ResetRouteSearch();

    // ---- Target search ----
    // Search modes of a query's first word.
    static constexpr int32_t kQueryUnknown = 0;
    static constexpr int32_t kQueryKeywords = 1;
    static constexpr int32_t kQueryAll = 2;
    static constexpr int32_t kQueryLevels = 3;
    static constexpr int32_t kQueryKey = 4;
    // Empties `out` and fills it with the database rows that `text` asks
    // for; false for a text without words.
    bool Search(const std::string& text, int32_t kind, std::vector<NAVI_TARGET>& out);
    // The mode of the words; a level query replaces them by its two bounds.
    static int32_t ClassifyQuery(std::vector<std::string>& words);
    // Searches `m_searchText`, sorts the target list by text (greatest
    // first) and groups it; a group headed by the exact search text first.
    bool RunSearch();
    int32_t GroupTargets();
    int32_t GroupTargetsOnePerRow();
    int32_t FindGroupFor(int32_t entry) const;
    void ClearGroups() { m_targetGroups.clear(); }
    int32_t GetTargetListCount() const { return static_cast<int32_t>(m_targetList.size()); }
    // A reset record when n is outside the list.
    NAVI_TARGET GetSearchResult(int32_t n) const;
    void ClearTargetList() { m_targetList.clear(); }
    // A line of a Navigationdata file: a map name, a cell "x/y" and the
    // words of the text; appends a cell target. False for an unknown map or
    // a cell outside 0 to 500.
    bool ParseNaviDataLines(const std::vector<std::string>& words);
    // The target list as bytes (entries with a target only); empty for none.
    std::vector<uint8_t> SerializeTargetList() const;
    // Replaces the target list with the entries of `bytes` whose map is
    // known; false for no bytes.
    bool LoadTargetListBytes(const std::vector<uint8_t>& bytes);
    // The map of entry n and its weight on the world map (a monster's
    // population, 10000 for an NPC); an empty name for no entry.
    struct TargetMapName {
        std::string name;
        int32_t weight = 0;
    };
    TargetMapName GetTargetListMapName(int32_t n) const;
    const NAVI_TARGET& GetSelectedTarget() const { return m_selected; }
    // The selected target becomes the guide: 0, -92 for a route step, -97
    // for anything else.
    int32_t GuideToSelected();

    // Route-search block.
    std::vector<std::unique_ptr<NAVI_MAP_RECORD>> m_maps;
    std::vector<std::unique_ptr<CNavi_Link>> m_scrollLinks;
    NAVI_MAP_RECORD* m_goalMap = nullptr;
    int32_t m_goalX = 0;
    int32_t m_goalY = 0;
    int32_t m_bestCost = kCostCeiling;
    std::vector<NAVI_ROUTE_NODE> m_queue;
    std::vector<NAVI_LINK_ENTRY> m_startNodes;
    std::vector<NAVI_LINK_ENTRY> m_goalNodes;
    // Search results or a loaded target list, and the target shown.
    std::vector<NAVI_TARGET> m_targetList;
    NAVI_TARGET m_selected;
    NAVI_TARGET m_guide;
    int32_t m_routeCost = 0;
    std::vector<CNavi_Object*> m_route;
    NAVI_MAP_RECORD* m_playerMapCache = nullptr;
    int32_t m_searchKind = 0;
    std::string m_searchText;
    int32_t m_guideState = 0;
    bool m_useZido = false;
    bool m_useScroll = false;
    bool m_usePlane = false;
    int32_t m_airshipKind = 0;
    std::vector<std::vector<int32_t>> m_targetGroups;
    int32_t m_groupIndex = -1;
    int32_t m_rowIndex = -1;

    // Draws the location marks into the 3D view of the frame.
    void DrawLocationMarks(const C3dMatrix& view);

    // How often the marks were asked for since creation.
    int32_t GetDrawCount() const { return m_drawCount; }

    // ---- Route guide requests (stand-ins: each records what it is asked;
    // the navigation subsystem starts the guide) ----
    struct NavigationRequest {
        std::string target;
        int32_t kind = 0;
        int32_t options = 0;
        int32_t toggle = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t value = 0;
    };
    // Stand-in: records the request in m_navigationRequests.
    void StartNavigation(const std::string& target, int32_t kind, int32_t options, int32_t toggle, int32_t x,
                         int32_t y, int32_t value);
    // Stand-in: records the request (target, kind, value) in m_navigationRequests.
    void SetTarget(const std::string& target, int32_t kind, int32_t value);
    std::vector<NavigationRequest> m_navigationRequests;
    // ---- end of the route guide requests ----

    // ---- Own character moves (stand-in: the navigation subsystem updates
    // the route guide while guiding) ----
    struct CellPos {
        int32_t x = 0;
        int32_t y = 0;
    };
    // Stand-in: records the cell in m_playerMoves.
    void OnPlayerMove(int32_t cellX, int32_t cellY) { m_playerMoves.push_back({cellX, cellY}); }
    std::vector<CellPos> m_playerMoves;
    // ---- end of the own character moves ----

    // The route guide's destination: a map and a position on it (x 1000:
    // the whole map).
    struct MapPos {
        std::string mapName;
        int32_t x = 0;
        int32_t y = 0;
    };
    // Stand-in: stores the destination; the navigation subsystem adds the
    // route, the navigation window and the world map refresh.
    void GuideToMapPos(const std::string& mapName, int32_t x, int32_t y);
    const MapPos& GetGuideTarget() const { return m_guideTarget; }

    // ---- Chat command fields (g30e) ----
    // The cell of a position word "x/y": both parts present and both numbers
    // (their leading digits) 0 to 500; (-1, -1) otherwise.
    static CellPos SplitSlashField(const std::string& text);
    // The switches of a flag word "a/b/c" (scroll, zido, plane): three
    // parts, each 0 or 1; nothing otherwise.
    struct ChatCommandFlags {
        bool scroll = false;
        bool zido = false;
        bool plane = false;
    };
    static std::optional<ChatCommandFlags> ParseChatCommand(const std::string& text);
    // Tells the player the outcome of a guide request (stand-in: records the
    // code and the message-box flag in m_reportedResults; the navigation
    // subsystem shows the texts).
    struct ReportedResult {
        int32_t code = 0;
        int32_t showBox = 0;
    };
    void ReportResult(int32_t code, int32_t showBox) { m_reportedResults.push_back({code, showBox}); }
    std::vector<ReportedResult> m_reportedResults;
    // ---- end of the chat command fields ----

    // ---- Guide reset (stand-ins: each records its call; the navigation
    // subsystem clears its guide and route search) ----
    void ResetGuide(int32_t mode) { m_guideResets.push_back(mode); }
    void ClearRouteSearch() { ++m_routeSearchClears; }
    std::vector<int32_t> m_guideResets;
    int32_t m_routeSearchClears = 0;
    // ---- end of the guide reset ----

private:
    bool PassesLinkFilter(const CNavi_Link& link, bool useZido, bool usePlane, int32_t airshipKind) const;
    void QueueLink(int32_t prev, CNavi_Link* link, int64_t cost, int32_t mark);
    bool ArrivalCost(const NAVI_ROUTE_NODE& entry, bool goalIsMap, int32_t& cost) const;
    void RebuildRoute(int32_t best, std::vector<CNavi_Object*>& out) const;
    void EndRouteSearch();

    MapPos m_guideTarget;
    int32_t m_drawCount = 0;
};
