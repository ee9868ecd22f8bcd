#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <array>

#include "3dlib/C3dMath.h"
#include "3dlib/CPathFinder.h"
#include "3dlib/CPathInfo.h"
#include "ui/windows/navigation/CNavi_Link.h"
#include "ui/windows/navigation/NAVI_MAP_RECORD.h"
#include "ui/windows/navigation/NAVI_TARGET.h"
#include "ui/windows/navigation/NaviPlayerSource.h"

class C3dGround;
class CActRes;
class CBitmapRes;
class CLuaBridge;
class CSprRes;

// One line of the selected target's info text in the navigation window:
// drawn at (x + 1, y + 1) in `colour`, then at (x, y) in `secondColour`,
// while the window's picture kind equals `style`.
struct NAVI_INFO_LINE {
    int32_t style = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::string text;
    uint32_t colour = 0;
    uint32_t secondColour = 0;
};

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

    CNaviMgr();
    ~CNaviMgr();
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

    // ---- Guidance (CNaviMgrGuide.cpp) ----
    // Result codes of a guide request (ReportResult gives their messages).
    static constexpr int32_t kResultArrived = 0;
    static constexpr int32_t kResultScrollStep = 4;
    static constexpr int32_t kResultFollowStep = 5;
    static constexpr int32_t kResultGoalMap = 6;
    static constexpr int32_t kResultNpcMap = 7;
    static constexpr int32_t kResultMonsterMap = 8;
    static constexpr int32_t kResultWalkToGoal = 9;
    static constexpr int32_t kResultHere = 11;
    static constexpr int32_t kResultBadWord = -100;
    static constexpr int32_t kResultNeedsSearch = -99;
    static constexpr int32_t kResultNoStart = -98;
    static constexpr int32_t kResultNoGoal = -97;
    static constexpr int32_t kResultNoRoute = -96;
    static constexpr int32_t kResultNotInGame = -95;
    static constexpr int32_t kResultUnknownTarget = -94;
    static constexpr int32_t kResultUnknownMap = -93;
    // Where ReportResult tells the player.
    static constexpr int32_t kReportChatAndBox = 0;
    static constexpr int32_t kReportChat = 1;
    static constexpr int32_t kReportBox = 2;
    // The colour of the guide's chat lines (0xBBGGRR).
    static constexpr uint32_t kChatColour = 0x62B0FF;
    // The navigation window.
    static constexpr int32_t kNavigationWndId = 203;
    // Pixels of the mini-map picture that the walk and the marks are drawn on.
    static constexpr int32_t kPictureSize = 126;

    // The player's place comes from `source` (null: the live game mode).
    void SetPlayerSource(const NaviPlayerSource* source);
    // Where the player's place is read from (the map windows read it too).
    const NaviPlayerSource& PlayerSource() const;
    // The player's cell; false outside the game mode.
    bool GetPlayerCellInGame(int32_t& x, int32_t& y) const;
    // Gives the path finder the current world's grid; false outside a map.
    bool SyncWithWorld();

    // Guides to a cell (kind 0), a map (1), the NPC standing at (x, y) (2)
    // or the monster of monster id `id` (3) of the map; options bit 0 zido, bit
    // 1 scroll, bit 2 plane; `hidden` guides without the navigation window.
    bool StartNavigation(const std::string& mapName, int32_t kind, int32_t options, bool hidden, int32_t x,
                         int32_t y, int32_t id);
    // Routes from the player to `m_guide` (x and y: the cell of a kind-0 guide).
    int32_t FindRouteTo(int32_t x, int32_t y);
    int32_t PrepareSameMap(int32_t x, int32_t y);
    bool BuildGoalNodes(int32_t x, int32_t y);
    bool BuildStartNodes();
    // The walk between two cells of the current grid into `m_walkPath`; with
    // `trace` its cells projected onto the player's map picture.
    bool WalkTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool trace);
    // Decides where the player goes next and reports it as a result code.
    int32_t EvaluateRoute();
    bool FindStepToFollow(NAVI_MAP_RECORD* map, int32_t x, int32_t y);
    // The selected target becomes route step n (a copy of the guide when n
    // is not a step).
    bool SelectRouteStep(int32_t n);
    void OnPlayerMove(int32_t x, int32_t y);
    void Arrive();
    void OnMapEntered();
    void ReportResult(int32_t code, int32_t where);
    void ResetGuide(bool clearLists);
    void ClearGuideTarget();
    void ClearRouteSearch();
    // The arrows of the walk and the goal marker, drawn on the ground.
    void DrawLocationMarks(const C3dMatrix& view);
    void BuildGridImageNames();

    // Texts of the navigation windows.
    std::string GetStepTargetText();
    std::string GetNextStepText();
    std::string GetStepMapSecondName();
    std::string GetGoalText();
    std::string GetGoalLine();
    // The guide target as "map x y" cut to `length` - 1 bytes with "..."; false without a guide.
    bool FormatTargetText(char* buffer, size_t length) const;

    bool IsGuiding() const { return m_routeActive; }
    int32_t GetRouteCost() const { return m_routeCost; }
    int32_t GetStepIndex() const { return m_stepIndex; }
    int32_t GetRouteStepCount() const { return static_cast<int32_t>(m_route.size()); }
    // Null for n outside the route.
    CNavi_Link* GetRouteStep(int32_t n) const;
    const NAVI_TARGET& GetGuideTarget() const { return m_guide; }
    // The map a target stands on: the record of kinds 0 and 1, the owner
    // map of the object otherwise; null without one.
    static NAVI_MAP_RECORD* TargetMap(const NAVI_TARGET& target);

    // ---- The selected target's picture and info (CNaviMgrPicture.cpp) ----
    // The picture, sprite and info lines of the selected target, and its
    // mark on the mini-map picture; false without a selected object.
    bool LoadTargetPicture();
    // The info text of the selected target; false without one.
    bool BuildInfoLines();
    // "[" + text cut into lines of 11 characters, "]" after the last; the
    // number of lines.
    int32_t WrapInfoText(int32_t style, int32_t x, int32_t y, const std::string& text);
    void ClearInfoLines() { m_infoLines.clear(); }
    bool SelectTargetListEntry(int32_t n);
    // The entry of row `m_rowIndex` of group `m_groupIndex`.
    bool SelectGroupedEntry();
    void ClearSelectedTarget();
    int32_t GetSelectedKind() const { return m_selected.kind; }
    // The map of the selected target; empty without one.
    std::string GetTargetMapName() const;

    // Fits a map of w x h cells into a square picture of `size` pixels.
    struct PictureFit {
        float scale = 0.0f;
        int32_t offsetX = 0;
        int32_t offsetY = 0;
    };
    static PictureFit FitToPicture(int32_t width, int32_t height, int32_t size);
    // A cell of `map` on its picture; (-1, -1) for no map.
    static NaviCell ProjectToPicture(const NAVI_MAP_RECORD* map, int32_t x, int32_t y, int32_t size);
    NaviCell ProjectMapPos(const std::string& mapName, int32_t x, int32_t y, int32_t size) const;

    // The targets of a search or of a link that asks for one: searches
    // `text` of category `kind` (0 to 4) and, unless hidden, shows the results.
    bool SetTarget(const std::string& text, int32_t kind, bool hidden);
    // Shows a map position (x 1000: the whole map) as the selected target.
    bool GuideToMapPos(const std::string& mapName, int32_t x, int32_t y);
    // 0, 1 or 2 becomes the view mode.
    bool SetSearchMode(int32_t mode);
    // Asks the server for a private airplane flight to `mapName` (a ".gat"
    // name) with the ticket item `value` (packet 0x0A49); nothing for an
    // empty name.
    static void SendAirshipRequest(const std::string& mapName, int32_t value);

    // ---- Replay records (CNaviMgrReplay.cpp) ----
    // Event kinds of the replay's pseudo packets.
    static constexpr uint16_t kReplayGuideStart = 910;
    static constexpr uint16_t kReplayTargetList = 911;
    static constexpr uint16_t kReplayMapPos = 912;
    static constexpr uint16_t kReplayGuideStartLength = 54;
    static constexpr uint16_t kReplayMapPosLength = 44;
    // The snapshot of the guide, replay chunk 23.
    std::vector<uint8_t> WriteReplayChunk();
    // Restores a snapshot; the bytes read up to and including its end record,
    // or -1 when it does not start with the start record.
    int32_t ReadReplayChunk(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> DescribeTarget(const NAVI_TARGET& target) const;
    std::vector<uint8_t> DescribeObject(const CNavi_Object& object) const;
    std::vector<uint8_t> DescribeLink(const CNavi_Link& link) const;
    NAVI_TARGET ParseTargetDescription(const uint8_t* payload, size_t length) const;
    CNavi_Object* ParseObjectDescription(const uint8_t* payload, size_t length) const;
    CNavi_Link* ParseLinkDescription(const uint8_t* payload, size_t length) const;
    // The 910 and 912 events as they are recorded.
    static std::vector<uint8_t> MakeGuideStartRecord(const std::string& mapName, int32_t kind, int32_t options,
                                                     bool hidden, int32_t x, int32_t y, int32_t id);
    static std::vector<uint8_t> MakeMapPosRecord(const std::string& mapName, int32_t x, int32_t y);
    // Plays a 2222 event of kind 910, 911 or 912 back; false for a damaged one.
    bool PlayReplayEvent(const uint8_t* packet, size_t length);

    // ---- Chat command fields ----
    struct CellPos {
        int32_t x = 0;
        int32_t y = 0;
    };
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

    // Guide state.
    bool m_routeActive = false;
    int32_t m_stepIndex = -1;
    CPathInfo m_walkPath;
    bool m_showWalkPath = false;
    bool m_goalMarkerOn = false;
    std::array<std::string, 8> m_gridImageNames;
    C3dGround* m_ground = nullptr;
    bool m_windowless = false;
    int32_t m_spareA = -1;
    int32_t m_spareB = -1;
    bool m_compactWindow = false;
    int32_t m_viewMode = 0;
    int32_t m_pictureKind = 0;
    int32_t m_pictureMarkX = -1;
    int32_t m_pictureMarkY = -1;
    std::vector<NaviCell> m_tracePoints;
    int32_t m_gridSet = 1;
    // The selected target's picture (a map bitmap or a stand-in picture) and
    // its NPC or monster sprite, by name: they are looked up in the resource
    // cache when drawn, since the cache may unload them between two frames
    // (another reader's release, the purge of a map change).
    std::string m_pictureName;
    std::string m_pictureSpriteName;
    std::string m_pictureActionName;
    const CBitmapRes* GetPicture() const;
    CSprRes* GetPictureSprite() const;
    CActRes* GetPictureAction() const;
    std::vector<NAVI_INFO_LINE> m_infoLines;

private:
    bool PassesLinkFilter(const CNavi_Link& link, bool useZido, bool usePlane, int32_t airshipKind) const;
    void QueueLink(int32_t prev, CNavi_Link* link, int64_t cost, int32_t mark);
    bool ArrivalCost(const NAVI_ROUTE_NODE& entry, bool goalIsMap, int32_t& cost) const;
    void RebuildRoute(int32_t best, std::vector<CNavi_Object*>& out) const;
    void EndRouteSearch();
    NAVI_MAP_RECORD* FindPlayerMap();
    bool IsPlayerMap(const NAVI_MAP_RECORD* map);
    bool FindPathCells(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, uint32_t startTime,
                       uint32_t cellTime, CPathInfo& path);
    void SelectStep(int32_t n);
    bool TryWalkToStep(int32_t n, int32_t x, int32_t y);
    void ChatLine(const std::string& text) const;
    void DrawWalkArrows(const C3dMatrix& view, const NaviPlayerPlace& place);
    void DrawGoalMarker(const C3dMatrix& view, C3dGround* ground);
    void RestoreGoalFromPath(const uint8_t* payload, size_t length);
    // The selected target's mark on its map picture.
    void MarkPicture();
    void FinishReplayChunk();

    const NaviPlayerSource* m_playerSource = nullptr;
    CPathFinder m_pathFinder;
};
