/*
 * Guides the player from the current cell to a cell, map, NPC or monster by choosing one link at a
 * time. StartNavigation stores the target in m_guide, and FindRouteTo first tries a direct walk on
 * the player's map, then gathers goal and start links for SearchRoute. EvaluateRoute turns the
 * found m_route into the next step and runs again when a map is entered in view mode 2, while
 * OnPlayerMove watches for arrival. The steps share m_guide, m_goalMap, m_route, m_stepIndex and
 * one path finder. That finder holds a single grid, so the right map must be loaded before a walk
 * is searched.
 */
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/CClientState.h"
#include "resource/C3dAttr.h"
#include "resource/CResourceCache.h"
#include "net/UIReplayRecorder.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UIMvMapWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"

// Guidance: routes from the player to the guide target, picks the link the
// player walks to next, follows the player's moves to the goal and tells the
// player every outcome in the chat window.

namespace {

// Path searches of the route: start time, time per cell, the sub-cell
// offsets and the mover kind.
constexpr uint32_t kRouteStartTime = 1;
constexpr uint32_t kRouteCellTime = 10;
constexpr uint32_t kWalkStartTime = 0;
constexpr uint32_t kWalkCellTime = 1;
constexpr int32_t kSubCellCentre = 8;
constexpr uint8_t kNaviMoverKind = 14;
// A player this close to a cell goal has arrived.
constexpr int32_t kArrivalCells = 5;
constexpr size_t kTextBufferSize = 50;
constexpr size_t kChatBufferSize = 250;
// Equals kTextBufferSize - 1, the longest text a 50-byte buffer holds beside its terminator.
constexpr size_t kGoalLineLength = 49;

constexpr int32_t kMsgResultLine = 2315;
constexpr int32_t kMsgUseLink = 2316;
constexpr int32_t kMsgGoToMap = 2317;
constexpr int32_t kMsgUseAirship = 2319;
constexpr int32_t kMsgUseWarp = 2320;
constexpr int32_t kMsgArrivedAtGoalMap = 2309;
constexpr int32_t kMsgDestination = 3585;
// ReportResult picks the chat hint by link type: 201 to 204 print the link's name and its
// destination map, 205 prints the name and the airship line, and other types print the warp line.
constexpr int32_t kFirstServiceLinkType = 201;
constexpr int32_t kLastServiceLinkType = 204;
constexpr int32_t kAirshipLinkType = 205;

struct ResultMessage {
    int32_t code;
    int32_t message;
};

// Maps result codes to message numbers. The numbers mostly run on with the codes (-100 gives 2294,
// 0 gives 2303), but 9 and 10 are swapped (2313 and 2312), so the message has to be looked up and
// cannot be computed from the code.
constexpr ResultMessage kResultMessages[] = {
    {0, 2303},    {1, 2304},    {2, 2305},    {3, 2306},    {4, 2307},    {5, 2308},    {6, 2309},
    {7, 2310},    {8, 2311},    {9, 2313},    {10, 2312},   {11, 2314},   {-100, 2294}, {-99, 2295},
    {-98, 2296},  {-97, 2297},  {-96, 2298},  {-95, 2299},  {-94, 2300},  {-93, 2301},  {-92, 2302},
};

// A function-local static is built on first use and lives until the program ends, so PlayerSource
// can hand out a reference to it.
const NaviPlayerSource& GameModeSource() {
    static const NaviPlayerSource source;
    return source;
}

// printf into a buffer of `size` bytes, cut like the buffer would cut it.
std::string FormatCut(size_t size, const char* format, ...) {
    std::vector<char> buffer(size, '\0');
    va_list args;
    va_start(args, format);
    // vsnprintf writes at most size - 1 characters and a terminator, so a size of 50 gives a
    // string of up to 49 bytes.
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return buffer.data();
}

// A message-table text with its one "%s" filled in. The table is data, so
// its text is never used as a format: only the first "%s" is replaced.
std::string FillText(const char* pattern, const std::string& value, size_t size) {
    std::string text = pattern;
    const size_t slot = text.find("%s");
    if (slot != std::string::npos) text.replace(slot, 2, value);
    // Keeps the same limit as FormatCut: with a size of 250 at most 249 bytes remain. The cut
    // comes after the replacement, so a long value can push the end of the pattern out.
    if (text.size() >= size) text.resize(size - 1);
    return text;
}

bool WithinCells(int32_t a, int32_t b, int32_t cells) { return std::abs(a - b) <= cells; }

}  // namespace

CNaviMgr::CNaviMgr() {
    // The finder is set up once here and then reused for all walks; later calls only swap its grid
    // and reset it after a search.
    m_pathFinder.SetUnbounded(true);
    ResetGuide(true);
    BuildGridImageNames();
}

CNaviMgr::~CNaviMgr() { ResetGuide(true); }

// Stores the bare pointer without taking ownership, so the source must outlive its use here or be
// replaced by null first.
void CNaviMgr::SetPlayerSource(const NaviPlayerSource* source) { m_playerSource = source; }

const NaviPlayerSource& CNaviMgr::PlayerSource() const {
    return m_playerSource != nullptr ? *m_playerSource : GameModeSource();
}

// On failure x and y keep the caller's values, which is why callers set them to 0 beforehand or
// test the result.
bool CNaviMgr::GetPlayerCellInGame(int32_t& x, int32_t& y) const {
    NaviPlayerPlace place;
    if (!PlayerSource().Read(place)) return false;
    x = place.x;
    y = place.y;
    return true;
}

// Takes the ground and the grid from one reading of the player's place, so both belong to the same
// world. When it fails, the former ground and grid stay in use. Call it before walks on the
// player's map, because BuildGoalNodes can leave the goal map's grid in the finder.
bool CNaviMgr::SyncWithWorld() {
    NaviPlayerPlace place;
    if (!PlayerSource().Read(place) || place.attr == nullptr) return false;
    m_ground = place.ground;
    m_pathFinder.SetAttr(place.attr);
    return true;
}

void CNaviMgr::BuildGridImageNames() {
    for (size_t direction = 0; direction < m_gridImageNames.size(); ++direction) {
        m_gridImageNames[direction] = FormatCut(128, "유저인터페이스\\navigation_interface3\\navi_grid%d_%d.tga",
                                                m_gridSet, static_cast<int32_t>(direction));
    }
}

// ---- The player's map ----

NAVI_MAP_RECORD* CNaviMgr::FindPlayerMap() {
    // The current name is tried as it is first; only when the database has no such map is the
    // remapped name looked up. IsPlayerMap accepts the same two names.
    const std::string& current = GetClientState().m_curMapName;
    if (NAVI_MAP_RECORD* map = FindMapByName(current.c_str())) return map;
    return FindMapByName(CResourceCache::GetInstance().RemapMapName(current).c_str());
}

bool CNaviMgr::IsPlayerMap(const NAVI_MAP_RECORD* map) {
    if (map == nullptr) return false;
    const std::string& current = GetClientState().m_curMapName;
    return map->NameEqualsString(current) ||
           map->NameEqualsString(CResourceCache::GetInstance().RemapMapName(current));
}

// The map pointer wins over the object. SelectRouteStep therefore clears it for a step, so that
// the answer is the map the link stands on and not the goal map.
NAVI_MAP_RECORD* CNaviMgr::TargetMap(const NAVI_TARGET& target) {
    if (target.map != nullptr) return target.map;
    return target.object != nullptr ? target.object->GetOwnerMap() : nullptr;
}

CNavi_Link* CNaviMgr::GetRouteStep(int32_t n) const {
    if (n < 0 || static_cast<size_t>(n) >= m_route.size()) return nullptr;
    return m_route[static_cast<size_t>(n)]->AsLink();
}

// ---- Walks ----

bool CNaviMgr::FindPathCells(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, uint32_t startTime,
                             uint32_t cellTime, CPathInfo& path) {
    // The path is emptied first, so a failed search cannot leave cells of an earlier walk. A
    // search that succeeds without producing cells also counts as not found.
    path.Clear();
    const bool found = m_pathFinder.FindPath(startTime, fromX, fromY, kSubCellCentre, kSubCellCentre, toX, toY,
                                             cellTime, path, kNaviMoverKind);
    m_pathFinder.Reset();
    return found && !path.IsEmpty();
}

// Scales the longer side to the full picture and centres the shorter one. A map of 400 x 200 cells
// on 126 pixels gets scale 0.315 and offsetY 200 * 0.5 * 126 / 400 = 31.5, cut to 31. A square map
// needs no offset, and the zero test avoids dividing by an empty map's width.
CNaviMgr::PictureFit CNaviMgr::FitToPicture(int32_t width, int32_t height, int32_t size) {
    PictureFit fit;
    const float s = static_cast<float>(size);
    if (height < width) {
        fit.scale = s / static_cast<float>(width);
        fit.offsetY = static_cast<int32_t>(static_cast<float>(width - height) * 0.5f * s / static_cast<float>(width));
    } else if (width < height) {
        fit.scale = s / static_cast<float>(height);
        fit.offsetX =
            static_cast<int32_t>(static_cast<float>(height - width) * 0.5f * s / static_cast<float>(height));
    } else {
        fit.scale = width != 0 ? s / static_cast<float>(width) : 0.0f;
    }
    return fit;
}

NaviCell CNaviMgr::ProjectToPicture(const NAVI_MAP_RECORD* map, int32_t x, int32_t y, int32_t size) {
    if (map == nullptr) return {-1, -1};
    const PictureFit fit = FitToPicture(map->GetWidth(), map->GetHeight(), size);
    const float px = static_cast<float>(x) * fit.scale + static_cast<float>(fit.offsetX);
    // Cell rows count upwards while picture rows count downwards, so y is subtracted from the
    // size. On the 400 x 200 map above, y = 50 gives 126 - (15.75 + 31) = 79.25, which becomes row
    // 79.
    const float py = static_cast<float>(size) - (static_cast<float>(y) * fit.scale + static_cast<float>(fit.offsetY));
    return {static_cast<int32_t>(px), static_cast<int32_t>(py)};
}

NaviCell CNaviMgr::ProjectMapPos(const std::string& mapName, int32_t x, int32_t y, int32_t size) const {
    const NAVI_MAP_RECORD* map = FindMapByName(mapName.c_str());
    if (map == nullptr) map = FindMapByName(CResourceCache::GetInstance().RemapMapName(mapName).c_str());
    return ProjectToPicture(map, x, y, size);
}

// Always overwrites m_walkPath, even when no way is found. The trace points change only when asked
// for, so a plain reachability test leaves the drawn trace alone.
bool CNaviMgr::WalkTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool trace) {
    const bool found = FindPathCells(fromX, fromY, toX, toY, kWalkStartTime, kWalkCellTime, m_walkPath);
    if (!trace) return found;
    m_tracePoints.clear();
    const NAVI_MAP_RECORD* map = found ? FindPlayerMap() : nullptr;
    if (map == nullptr) return found;
    for (const PATH_CELL& cell : m_walkPath.GetCells()) {
        const NaviCell point = ProjectToPicture(map, cell.x, cell.y, kPictureSize);
        // Several cells can fall on one pixel; at scale 0.315 about three in a row do. Each pixel
        // is kept once, in the order the walk first reaches it.
        if (std::find(m_tracePoints.begin(), m_tracePoints.end(), point) == m_tracePoints.end()) {
            m_tracePoints.push_back(point);
        }
    }
    return found;
}

// ---- Starting a guide ----

bool CNaviMgr::StartNavigation(const std::string& mapName, int32_t kind, int32_t options, bool hidden, int32_t x,
                               int32_t y, int32_t id) {
    // The kind is checked before anything is stored, so a bad kind, an empty name or an unknown
    // map leaves the running guide untouched. The same holds for an NPC or monster that is not
    // found, which is also reported in the chat.
    if (kind > kNaviTargetMonster || kind < kNaviTargetCell || mapName.empty()) return false;
    NAVI_MAP_RECORD* map = FindMapByName(mapName.c_str());
    if (map == nullptr) map = FindMapByName(CResourceCache::GetInstance().RemapMapName(mapName).c_str());
    if (map == nullptr) return false;

    NAVI_TARGET target;
    target.kind = kind;
    std::string display = map->GetName();
    if (kind == kNaviTargetNpc || kind == kNaviTargetMonster) {
        CNavi_Object* object = kind == kNaviTargetNpc ? map->FindNpcAt(x, y)
                                                      : map->FindMonsterById(static_cast<uint32_t>(id));
        if (object == nullptr) {
            ReportResult(kResultUnknownTarget, kReportChat);
            return false;
        }
        display += std::string(" ") + object->GetName();
        target.object = object;
    } else {
        target.map = map;
    }
    // FindRouteTo takes the target and the link switches from these members, so they must be set
    // before it is called.
    m_guide = target;
    m_selected = target;
    m_searchText = display;
    m_windowless = hidden;
    // The switches are independent bits: options 5 allows zido and plane but not scroll.
    m_useZido = (options & 1) != 0;
    m_useScroll = (options & 2) != 0;
    m_usePlane = (options & 4) != 0;

    const int32_t code = FindRouteTo(x, y);
    ReportResult(code, kReportChat);
    // Negative codes are failures. Codes from 0 up count as a started guide, including 11 for a
    // player already at the target and 2 or 3 for one already on the target's map.
    if (code < 0) return false;
    if (UIMvMapWnd* worldMap = UIMvMapWnd::GetOpen()) {
        worldMap->ShowNaviTargetMap();
        worldMap->MarkNaviTargetMaps();
        worldMap->ShowNaviDestination();
    }
    m_guideState = 1;
    // An open navigation window overrules `hidden`. Clearing m_windowless makes Arrive and
    // OnMapEntered treat this guide as one with a window.
    if (g_windowMgr.IsWindowOpen(kNavigationWndId)) {
        m_windowless = false;
    } else if (!hidden) {
        g_windowMgr.MakeWindow(kNavigationWndId);
    }
    // Only guides that got this far are recorded, with the arguments as they came in, so playback
    // can resolve the map name and search the route again.
    if (UIReplayRecorder* recorder = GetUIReplayRecorder(); recorder != nullptr && recorder->IsRecording()) {
        recorder->RecordPacket(MakeGuideStartRecord(mapName, kind, options, hidden, x, y, id), kReplayStampNone, 0);
    }
    return true;
}

int32_t CNaviMgr::FindRouteTo(int32_t x, int32_t y) {
    if (m_guide.HasObject() && (m_guide.kind == kNaviTargetNpc || m_guide.kind == kNaviTargetCell)) {
        const bool npc = m_guide.kind == kNaviTargetNpc;
        const NaviCell target = npc ? m_guide.object->GetPos() : NaviCell{x, y};
        int32_t px = 0;
        int32_t py = 0;
        // Being on the target cell or one of its eight neighbours is answered at once, without a
        // path search. An NPC's own position is used, and x and y count only for a cell guide.
        if (IsPlayerMap(TargetMap(m_guide)) && GetPlayerCellInGame(px, py) && WithinCells(px, target.x, 1) &&
            WithinCells(py, target.y, 1)) {
            return kResultHere;
        }
    }
    const int32_t sameMap = PrepareSameMap(x, y);
    // After a found walk EvaluateRoute searches it again, this time with the picture trace and the
    // selected target. For an unknown player map it switches the walk flags off and returns the
    // same -93.
    if (sameMap == kResultWalkToGoal || sameMap == kResultUnknownMap) return EvaluateRoute();
    // The other answers of the same-map check (on the target map of a map or
    // monster guide, outside the game, a bad cell) are the outcome itself.
    if (sameMap != kResultNeedsSearch) return sameMap;
    // Goal links come first and end the search early when the target cannot be entered.
    // SearchRoute reads both lists and the goal from members, so both builders must have succeeded
    // before it runs.
    if (!BuildGoalNodes(x, y)) return kResultNoGoal;
    if (!BuildStartNodes()) return kResultNoStart;
    const bool goalIsMap = m_guide.kind != kNaviTargetCell && m_guide.kind != kNaviTargetNpc;
    m_routeCost = SearchRoute(m_route, goalIsMap, m_useZido, m_useScroll, m_usePlane, m_airshipKind);
    // SearchRoute answers 0 when no level reaches the goal map, so 0 here means no route and not a
    // free one.
    if (m_routeCost == 0) return kResultNoRoute;
    return EvaluateRoute();
}

// Answers whether the guide can be settled on the player's map. kResultNeedsSearch means a route
// over links is required, either because the target is on another map or because no walk leads to
// it here.
int32_t CNaviMgr::PrepareSameMap(int32_t x, int32_t y) {
    m_stepIndex = -1;
    NAVI_MAP_RECORD* playerMap = FindPlayerMap();
    if (playerMap == nullptr) return kResultUnknownMap;
    NAVI_MAP_RECORD* goalMap = nullptr;
    NaviCell cell{x, y};
    switch (m_guide.kind) {
        case kNaviTargetCell:
            if (x < 0 || y < 0) return kResultNoGoal;
            goalMap = m_guide.map;
            break;
        case kNaviTargetMap:
            // A map guide has no cell to walk to, so being on the map is the whole answer. The
            // monster case below works the same way with code 2.
            return playerMap == m_guide.map ? 3 : kResultNeedsSearch;
        case kNaviTargetNpc:
            goalMap = m_guide.object->GetOwnerMap();
            cell = m_guide.object->GetPos();
            break;
        case kNaviTargetMonster:
            return playerMap == m_guide.object->GetOwnerMap() ? 2 : kResultNeedsSearch;
        default:
            break;
    }
    if (playerMap != goalMap) return kResultNeedsSearch;
    int32_t px = 0;
    int32_t py = 0;
    if (!GetPlayerCellInGame(px, py)) return kResultNotInGame;
    // The finder may still hold another map's grid from an earlier goal search, so the walk below
    // needs the current one loaded first.
    SyncWithWorld();
    if (!WalkTo(px, py, cell.x, cell.y, false)) return kResultNeedsSearch;
    SetGoal(goalMap, cell.x, cell.y);
    m_showWalkPath = true;
    m_routeActive = true;
    m_goalMarkerOn = true;
    m_viewMode = 2;
    return kResultWalkToGoal;
}

// Collects the links through which the goal can be entered, each with the walking distance left
// after arrival, and sets the goal. False means that nothing leads to the target.
bool CNaviMgr::BuildGoalNodes(int32_t x, int32_t y) {
    if (!m_guide.HasObject()) return false;
    m_goalNodes.clear();
    NAVI_MAP_RECORD* goalMap = nullptr;
    NaviCell cell{-1, -1};
    switch (m_guide.kind) {
        case kNaviTargetNpc: {
            // An NPC brings its own list of link entries, so no path has to be searched on its
            // map.
            const std::vector<NAVI_LINK_ENTRY>& links = m_guide.object->GetLinks();
            if (links.empty()) return false;
            m_goalNodes = links;
            return SetGoal(m_guide.object->GetOwnerMap(), m_guide.object->GetPos().x, m_guide.object->GetPos().y);
        }
        case kNaviTargetMonster:
            goalMap = m_guide.object->GetOwnerMap();
            break;
        case kNaviTargetMap:
            goalMap = m_guide.map;
            break;
        case kNaviTargetCell:
            goalMap = m_guide.map;
            cell = {x, y};
            // The goal usually lies on a map the player is not on, so the finder is given that
            // map's grid by name. It stays loaded afterwards, and BuildStartNodes has to switch
            // back.
            m_pathFinder.SetAttrByName(CResourceCache::GetInstance().RemapMapName(goalMap->GetName()));
            if (!m_pathFinder.IsPassable(x, y)) return false;
            break;
        default:
            return false;
    }
    std::vector<CNavi_Link*> into;
    if (!CollectLinksInto(goalMap, into)) return false;
    for (CNavi_Link* link : into) {
        // For a whole map or a monster any arrival will do, so every link into the map is taken
        // with distance 0.
        if (m_guide.kind != kNaviTargetCell) {
            m_goalNodes.push_back({link, 0});
            continue;
        }
        const NaviCell arrival = link->GetDestPos();
        // A link that lands exactly on the goal cell needs no walk and gets distance 1 without
        // asking the finder.
        if (arrival == cell) {
            m_goalNodes.push_back({link, 1});
            continue;
        }
        CPathInfo path;
        // Links whose landing cell has no way to the goal are left out; the others get the number
        // of path cells as their distance.
        if (FindPathCells(arrival.x, arrival.y, x, y, kRouteStartTime, kRouteCellTime, path)) {
            m_goalNodes.push_back({link, static_cast<int32_t>(path.GetCells().size())});
        }
    }
    if (m_goalNodes.empty()) return false;
    // Map and monster guides store the cell (-1, -1), which the goal texts recognise by its x and
    // then leave out the coordinates.
    return SetGoal(goalMap, cell.x, cell.y);
}

// Collects the links of the player's map that can be reached on foot from the player's cell, with
// the path length as the first part of the cost. A map missing from the database is told in a
// message box, on top of the result code.
bool CNaviMgr::BuildStartNodes() {
    NAVI_MAP_RECORD* playerMap = FindPlayerMap();
    if (playerMap == nullptr) {
        g_windowMgr.ModalMsgBox(MsgStr(2293));
        return false;
    }
    int32_t px = 0;
    int32_t py = 0;
    if (playerMap->LinkCount() == 0 || !GetPlayerCellInGame(px, py)) return false;
    // Brings the player's grid back after BuildGoalNodes, which may have loaded the goal map's;
    // otherwise these walks would be searched on the wrong map.
    SyncWithWorld();
    m_startNodes.clear();
    for (const auto& link : playerMap->GetLinks()) {
        CPathInfo path;
        const NaviCell position = link->GetPos();
        if (FindPathCells(px, py, position.x, position.y, kRouteStartTime, kRouteCellTime, path)) {
            m_startNodes.push_back({link.get(), static_cast<int32_t>(path.GetCells().size())});
        }
    }
    return !m_startNodes.empty();
}

// ---- Following the route ----

int32_t CNaviMgr::EvaluateRoute() {
    NAVI_MAP_RECORD* playerMap = FindPlayerMap();
    m_showWalkPath = false;
    m_routeActive = false;
    m_goalMarkerOn = false;
    if (playerMap == nullptr) return kResultUnknownMap;
    int32_t px = 0;
    int32_t py = 0;
    if (!GetPlayerCellInGame(px, py)) {
        px = 0;
        py = 0;
    }
    if (playerMap == m_goalMap) {
        // The kind is copied because Arrive resets m_guide, and the result code is chosen after
        // that call.
        const int32_t kind = m_guide.kind;
        if (kind != kNaviTargetCell && kind != kNaviTargetNpc) {
            Arrive();
            if (kind == kNaviTargetMap) return kResultGoalMap;
            return kind == kNaviTargetMonster ? kResultMonsterMap : kResultNoRoute;
        }
        if (WalkTo(px, py, m_goalX, m_goalY, true)) {
            // The goal can be walked to directly, so the links are dropped and the remaining cost
            // is the sum of both cell distances: from (100, 100) to (110, 95) it is 15.
            m_route.clear();
            m_stepIndex = -1;
            m_routeCost = std::abs(px - m_goalX) + std::abs(py - m_goalY);
            m_selected = m_guide;
            LoadTargetPicture();
            m_showWalkPath = true;
            m_routeActive = true;
            m_goalMarkerOn = true;
            m_viewMode = 2;
            return kind == kNaviTargetCell ? kResultWalkToGoal : kResultNpcMap;
        }
    }
    // Also reached on the goal map when no walk leads to the goal, since the route may leave the
    // map and come back in elsewhere.
    if (!FindStepToFollow(playerMap, px, py)) return kResultNoRoute;
    m_viewMode = 2;
    const CNavi_Link* first = GetRouteStep(0);
    if (m_stepIndex == 0 && first != nullptr && first->GetType() == kNaviScrollLinkType) return kResultScrollStep;
    return kResultFollowStep;
}

void CNaviMgr::SelectStep(int32_t n) {
    m_stepIndex = n;
    SelectRouteStep(n);
    m_showWalkPath = true;
}

// n must be a valid step, as it is used without a null check. The step is selected only after the
// walk is found, so a failed try leaves the selection as it was.
bool CNaviMgr::TryWalkToStep(int32_t n, int32_t x, int32_t y) {
    const NaviCell position = GetRouteStep(n)->GetPos();
    if (!WalkTo(x, y, position.x, position.y, true)) return false;
    SelectStep(n);
    return true;
}

// Picks the step to walk to when the route may cross this map more than once. Later steps go
// first, so that progress already made is not undone.
bool CNaviMgr::FindStepToFollow(NAVI_MAP_RECORD* map, int32_t x, int32_t y) {
    if (m_route.empty() || map == nullptr) return false;
    SyncWithWorld();
    std::vector<int32_t> candidates;
    for (int32_t i = GetRouteStepCount() - 1; i >= 1; --i) {
        if (GetRouteStep(i)->GetOwnerMap() != map) continue;
        // Standing exactly where the previous link lands suggests the player has just taken it, so
        // this step is tried at once. If it cannot be reached it is not put aside for a second
        // try.
        if (GetRouteStep(i - 1)->GetDestPos() == NaviCell{x, y}) {
            if (TryWalkToStep(i, x, y)) return true;
            continue;
        }
        candidates.push_back(i);
    }
    // Without such a match the first step is preferred, and after it the steps put aside, from the
    // last to the earliest.
    if (GetRouteStep(0)->GetOwnerMap() == map && TryWalkToStep(0, x, y)) return true;
    for (int32_t candidate : candidates) {
        if (TryWalkToStep(candidate, x, y)) return true;
    }
    m_showWalkPath = false;
    // A scroll link needs no walk, so a route that starts with one can be followed even when no
    // step is reachable on foot.
    if (GetRouteStep(0)->GetType() != kNaviScrollLinkType) return false;
    m_stepIndex = 0;
    SelectRouteStep(0);
    return true;
}

bool CNaviMgr::SelectRouteStep(int32_t n) {
    // Starting from a copy of the guide gives an index outside the route a useful meaning: the
    // selection is then the goal itself.
    m_selected = m_guide;
    if (CNavi_Link* step = GetRouteStep(n)) {
        m_selected.kind = kNaviTargetRouteStep;
        m_selected.map = nullptr;
        m_selected.object = step;
    }
    return LoadTargetPicture();
}

void CNaviMgr::OnPlayerMove(int32_t x, int32_t y) {
    if (m_viewMode != 2) return;
    if (UIWindow* window = g_windowMgr.GetWindow(kNavigationWndId)) window->Invalidate();
    // m_routeActive is raised for a walk on the goal map, not for a link step, so cells of
    // different maps are not compared. Both axes must be within 5: for a goal at (100, 100), (105,
    // 95) arrives and (106, 100) does not.
    if (m_routeActive && WithinCells(m_goalX, x, kArrivalCells) && WithinCells(m_goalY, y, kArrivalCells)) Arrive();
}

void CNaviMgr::Arrive() {
    // The reset keeps the search results but sets the view mode to 0, so the mode for a visible
    // window has to be set afterwards. m_windowless survives the reset and can still be read.
    ResetGuide(false);
    m_guideState = 0;
    if (!m_windowless) m_viewMode = 1;
    ChatLine(MsgStr(kMsgArrivedAtGoalMap));
}

void CNaviMgr::OnMapEntered() {
    if (m_viewMode == 1) {
        LoadTargetPicture();
        g_windowMgr.MakeWindow(kNavigationWndId);
    } else if (m_viewMode == 2) {
        // A new map means another step or the goal itself, so the route is evaluated again from
        // the place of entry. This can end in Arrive, which changes the view mode, but the branch
        // was chosen by the mode held before.
        ReportResult(EvaluateRoute(), kReportChat);
        if (!m_windowless) g_windowMgr.MakeWindow(kNavigationWndId);
    }
}

// ---- Telling the player ----

void CNaviMgr::ChatLine(const std::string& text) const {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), static_cast<intptr_t>(kChatColour));
}

void CNaviMgr::ReportResult(int32_t code, int32_t where) {
    // Stays as the text for a code that is not in the table.
    std::string text = "NoMsg.";
    for (const ResultMessage& entry : kResultMessages) {
        if (entry.code == code) text = MsgStr(entry.message);
    }
    if (where == kReportChatAndBox || where == kReportChat) {
        ChatLine(FillText(MsgStr(kMsgResultLine), text, kChatBufferSize));
        const CNavi_Link* step = GetRouteStep(m_stepIndex);
        // The hint on how to use the link is added only for a followed step, and only when the
        // chat is one of the targets; the message box shows the result text alone.
        if (code == kResultFollowStep && step != nullptr) {
            const int32_t type = step->GetType();
            if (type >= kFirstServiceLinkType && type <= kLastServiceLinkType) {
                ChatLine(FillText(MsgStr(kMsgUseLink), step->GetName(), kChatBufferSize));
                const NAVI_MAP_RECORD* dest = step->GetDestMap();
                const std::string destText =
                    dest != nullptr ? FormatCut(kChatBufferSize, " %s[ %s ] ", dest->GetSecondName(), dest->GetName())
                                    : std::string();
                ChatLine(FillText(MsgStr(kMsgGoToMap), destText, kChatBufferSize));
            } else if (type == kAirshipLinkType) {
                ChatLine(FillText(MsgStr(kMsgUseLink), step->GetName(), kChatBufferSize));
                ChatLine(MsgStr(kMsgUseAirship));
            } else {
                ChatLine(MsgStr(kMsgUseWarp));
            }
        }
    }
    if (where == kReportChatAndBox || where == kReportBox) g_windowMgr.ModalMsgBox(text.c_str());
}

// ---- Resets ----

void CNaviMgr::ResetGuide(bool clearLists) {
    if (clearLists) {
        m_targetGroups.clear();
        m_groupIndex = -1;
        m_rowIndex = -1;
        m_targetList.clear();
    }
    m_guide.Reset();
    m_selected.Reset();
    m_routeCost = 0;
    m_route.clear();
    m_routeActive = false;
    m_stepIndex = -1;
    m_walkPath.ResetStep();
    m_showWalkPath = false;
    m_ground = nullptr;
    m_viewMode = 0;
    m_searchKind = 0;
    m_searchText.clear();
    m_airshipKind = 0;
    m_pictureKind = 0;
    m_pictureMarkX = -1;
    m_pictureMarkY = -1;
    m_tracePoints.clear();
}

// Narrower than ResetGuide: the selected target, the search text and the result lists stay, and
// the view goes to mode 1 instead of 0.
void CNaviMgr::ClearGuideTarget() {
    m_guide.Reset();
    m_routeActive = false;
    m_routeCost = 0;
    m_route.clear();
    m_stepIndex = -1;
    m_walkPath.ResetStep();
    m_showWalkPath = false;
    m_ground = nullptr;
    m_tracePoints.clear();
    m_viewMode = 1;
}

void CNaviMgr::ClearRouteSearch() {
    m_goalMarkerOn = false;
    ResetRouteSearch();
}

// A mode outside 0 to 2 is refused and the old one kept. Mode 2 is the one in which OnPlayerMove
// and OnMapEntered follow a route.
bool CNaviMgr::SetSearchMode(int32_t mode) {
    if (mode < 0 || mode > 2) return false;
    m_viewMode = mode;
    return true;
}

// ---- Texts of the windows ----

std::string CNaviMgr::GetStepTargetText() {
    if (const CNavi_Link* step = GetRouteStep(m_stepIndex)) {
        const NAVI_MAP_RECORD* owner = step->GetOwnerMap();
        return FormatCut(kTextBufferSize, "%s %d %d...", owner != nullptr ? owner->GetName() : "", step->GetPos().x,
                         step->GetPos().y);
    }
    // Without a current step the goal stands in, but only in view mode 2. An index that is set yet
    // matches no step gives an empty text.
    if (m_stepIndex >= 0 || m_viewMode != 2 || m_goalMap == nullptr) return {};
    return FormatCut(kTextBufferSize, "%s %d %d...", m_goalMap->GetName(), m_goalX, m_goalY);
}

std::string CNaviMgr::GetNextStepText() {
    if (const CNavi_Link* step = GetRouteStep(m_stepIndex)) {
        const NAVI_MAP_RECORD* owner = step->GetOwnerMap();
        return FormatCut(kTextBufferSize, "%s %d %d", owner != nullptr ? owner->GetName() : "", step->GetPos().x,
                         step->GetPos().y);
    }
    if (m_stepIndex >= 0 || m_viewMode != 2 || m_goalMap == nullptr) return {};
    return FormatCut(kTextBufferSize, "%s %d %d", m_goalMap->GetName(), m_goalX, m_goalY);
}

std::string CNaviMgr::GetStepMapSecondName() {
    if (const CNavi_Link* step = GetRouteStep(m_stepIndex)) {
        const NAVI_MAP_RECORD* owner = step->GetOwnerMap();
        return owner != nullptr ? FormatCut(kTextBufferSize, "%s", owner->GetSecondName()) : std::string();
    }
    if (m_stepIndex >= 0 || m_viewMode != 2 || m_goalMap == nullptr) return {};
    return FormatCut(kTextBufferSize, "%s", m_goalMap->GetSecondName());
}

std::string CNaviMgr::GetGoalText() {
    if (m_goalMap == nullptr) return {};
    // An x of 0 or less marks a goal without a cell, as map and monster guides set it, so only the
    // map name is shown.
    if (m_goalX <= 0) return FormatCut(kTextBufferSize, ">.%s", m_goalMap->GetName());
    return FormatCut(kTextBufferSize, ">.%s %d %d", m_goalMap->GetName(), m_goalX, m_goalY);
}

std::string CNaviMgr::GetGoalLine() {
    if (m_goalMap == nullptr) return {};
    std::string line = m_goalX < 1
                           ? FormatCut(kTextBufferSize, "[%s] %s", MsgStr(kMsgDestination), m_goalMap->GetName())
                           : FormatCut(kTextBufferSize, "[%s] -> %s %d %d", MsgStr(kMsgDestination),
                                       m_goalMap->GetName(), m_goalX, m_goalY);
    if (line.size() > kGoalLineLength) line.resize(kGoalLineLength);
    return line;
}

bool CNaviMgr::FormatTargetText(char* buffer, size_t length) const {
    if (buffer == nullptr || length == 0 || !m_guide.HasObject()) return false;
    std::string text;
    switch (m_guide.kind) {
        case kNaviTargetNpc: {
            const NAVI_MAP_RECORD* owner = m_guide.object->GetOwnerMap();
            text = FormatCut(kChatBufferSize, "%s %d %d", owner != nullptr ? owner->GetName() : "",
                             m_guide.object->GetPos().x, m_guide.object->GetPos().y);
            break;
        }
        case kNaviTargetMonster: {
            const NAVI_MAP_RECORD* owner = m_guide.object->GetOwnerMap();
            text = owner != nullptr ? owner->GetName() : "";
            break;
        }
        case kNaviTargetMap:
            text = m_guide.map->GetName();
            break;
        case kNaviTargetCell:
            text = FormatCut(kChatBufferSize, "%s %d %d", m_guide.map->GetName(), m_goalX, m_goalY);
            break;
        default:
            return false;
    }
    // Zeroing the whole buffer supplies the terminator, since the copies below write none.
    std::memset(buffer, 0, length);
    if (text.size() < length) {
        std::memcpy(buffer, text.data(), text.size());
        return true;
    }
    // Cut to leave room for the dots and the terminator.
    const size_t kept = length >= 4 ? length - 4 : 0;
    // With a length of 10, a 12-byte text keeps 6 bytes and gets three dots, 9 bytes and a
    // terminator. Below 4 nothing of the text is kept and the dots shrink: a length of 3 gives two
    // dots, a length of 1 an empty string.
    std::memcpy(buffer, text.data(), kept);
    std::memcpy(buffer + kept, "...", std::min<size_t>(3, length - 1 - kept));
    return true;
}
