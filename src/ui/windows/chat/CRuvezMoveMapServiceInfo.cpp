/*
 * Shows the map-move routes from the hovered town. The constructor has two Lua functions run,
 * Update keeps the origin, the destinations and the growth in step with the hovered map, and Draw
 * paints what the last Update left. m_originName is the key of the route in hand: the route is
 * rebuilt only when the hovered name differs from it.
 */
#include "ui/windows/chat/CRuvezMoveMapServiceInfo.h"

#include <algorithm>
#include <memory>

#include "app/CClientState.h"
#include "data/CWorldViewData.h"
#include "script/CLuaBridge.h"
#include "ui/windows/chat/RuvezServiceLists.h"
#include "ui/windows/chat/UIMvMapWnd.h"

namespace {

constexpr const char* kServiceArrowBody = "mapArrow_body.bmp";
constexpr const char* kServiceArrowHead = "mapArrow_head.bmp";
// Where on its top edge the arrow to the top-edge destination points.
constexpr float kServiceTopEdgeShare = 0.8f;

// The map of that name on the first world-map page, or null.
const WorldViewMap* FindServiceMapOnFirstPage(const std::string& name) {
    const std::vector<std::unique_ptr<WorldViewWorld>>& pages = CWorldViewData::GetInstance().GetWorlds();
    // The page list may be empty, and front() on an empty vector is undefined, hence the test
    // first.
    return pages.empty() ? nullptr : pages.front()->FindMap(name);
}

}  // namespace

CRuvezMoveMapServiceInfo::CRuvezMoveMapServiceInfo() {
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return;
    lua->CallFunc("ReadRuvezMoveMapServiceInfo", "");
    lua->CallFunc("ReadRuvezMiniMapPosInfo", "");
}

CRuvezMoveMapServiceInfo::~CRuvezMoveMapServiceInfo() = default;

void CRuvezMoveMapServiceInfo::Update(const UIMvMapWnd& window, float dt) {
    const RuvezServiceMap& services = RuvezServiceMapList();
    if (!window.m_hoveredMap || services.find(window.m_hoveredMap->mapName) == services.end()) {
        // Clearing the name too makes a return to the same town count as a change, so its arrows
        // grow from the start again.
        m_originName.clear();
        m_destinations.clear();
        return;
    }
    const WORLD_MAP_MARK& hovered = *window.m_hoveredMap;
    // Only a change of map rebuilds the route; doing it on each call would reset m_progress and
    // the arrows would never grow.
    if (m_originName != hovered.mapName) {
        m_originName = hovered.mapName;
        BuildDestinations(m_originName);
        m_origin = MakeRoutePoint(m_originName, hovered.mapRect);
        m_progress = 0.0f;
    }
    // The progress is capped at 1: calls with dt 0.4 give 0.4, 0.8 and then 1.0.
    m_progress = std::min(m_progress + dt, 1.0f);
}

void CRuvezMoveMapServiceInfo::BuildDestinations(const std::string& name) {
    const RuvezServiceMap& services = RuvezServiceMapList();
    const auto found = services.find(name);
    const std::vector<std::string> texts = found != services.end() ? found->second : std::vector<std::string>();
    m_destinations.clear();
    for (const std::string& text : texts) {
        // A name that the first page lacks is dropped, as it has no rectangle to point at.
        if (const WorldViewMap* map = FindServiceMapOnFirstPage(text)) m_destinations.push_back(MakeRoutePoint(text, map->rect));
    }
}

void CRuvezMoveMapServiceInfo::Draw(UIMvMapWnd& window) const {
    window.m_serviceSpriteRect = WorldViewRect();
    if (m_destinations.empty()) return;
    std::vector<const ROUTE_POINT*> stops;
    for (const ROUTE_POINT& d : m_destinations) {
        const auto sameName = [&d](const ROUTE_POINT* stop) { return stop->name == d.name; };
        // A destination listed twice gets two arrows but one label. The pointers stay good because
        // m_destinations does not change during Draw.
        if (std::none_of(stops.begin(), stops.end(), sameName)) stops.push_back(&d);
        WorldMapPoint start = m_origin.Centre();
        WorldMapPoint end = d.Centre();
        if (d.name == kTopEdgeDestination) {
            start.x = static_cast<float>(m_origin.rect.right);
            // With left 100 and width 50 the arrow ends at x = 100 + 0.8 * 50 = 140.
            end = {static_cast<float>(d.rect.left) + kServiceTopEdgeShare * d.width, static_cast<float>(d.rect.top)};
        }
        window.DrawArrow(start, end, m_origin.rect, d.rect, kArrowBodyWidth, kServiceArrowBody, kArrowHeadSize, kServiceArrowHead,
                         m_progress, kArrowColour);
    }
    window.DrawRuvezSprite(m_origin.rect.right, m_origin.rect.top);
    for (const ROUTE_POINT* stop : stops) window.DrawStopLabel(*stop, true);
}
