/*
 * Flies an airship round a fixed trip on the world map while one of its ports is hovered. Each
 * UpdateFlyingShipRoute call first asks Build for a route and stops there without one; otherwise
 * it advances the leg index, distance and fraction, from which Draw places the airship. The stops
 * are kept between calls, and losing the port rewinds a moving airship to the first leg.
 */
#include "ui/windows/chat/CFlyingShipRouteInfo.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <map>
#include <utility>

#include "3dlib/CTextureCache.h"
#include "3dlib/ScreenRects.h"
#include "data/CWorldViewData.h"
#include "ui/windows/chat/UIMvMapWnd.h"

namespace {

constexpr const char* kAirDashTexture = "유저인터페이스\\worldview_interface\\wv_Airf.bmp";
constexpr const char* kAirPlaneTexture = "유저인터페이스\\worldview_interface\\wv_airplen32.bmp";
constexpr uint32_t kAirPlaneColour = 0xFFFFFFFF;

using AirRouteKey = std::pair<int32_t, std::string>;

// The fixed air routes: by route kind and the port under the mouse, the
// stops in travel order, starting and ending at that port.
const std::map<AirRouteKey, std::vector<std::string>>& AirRoutes() {
    // Kind 1 runs along one line and back, seven names for six legs; kind 0 goes round a triangle,
    // four names for three. yuno.rsw serves both kinds, so the port alone could not be the key.
    static const std::map<AirRouteKey, std::vector<std::string>> routes = {
        {{1, "einbroch.rsw"},
         {"einbroch.rsw", "lighthalzen.rsw", "einbroch.rsw", "yuno.rsw", "hugel.rsw", "yuno.rsw", "einbroch.rsw"}},
        {{1, "lighthalzen.rsw"},
         {"lighthalzen.rsw", "einbroch.rsw", "yuno.rsw", "hugel.rsw", "yuno.rsw", "einbroch.rsw", "lighthalzen.rsw"}},
        {{1, "hugel.rsw"},
         {"hugel.rsw", "yuno.rsw", "einbroch.rsw", "lighthalzen.rsw", "einbroch.rsw", "yuno.rsw", "hugel.rsw"}},
        {{1, "yuno.rsw"},
         {"yuno.rsw", "einbroch.rsw", "lighthalzen.rsw", "einbroch.rsw", "yuno.rsw", "hugel.rsw", "yuno.rsw"}},
        {{0, "izlude.rsw"}, {"izlude.rsw", "yuno.rsw", "ra_fild12.rsw", "izlude.rsw"}},
        {{0, "ra_fild12.rsw"}, {"ra_fild12.rsw", "izlude.rsw", "yuno.rsw", "ra_fild12.rsw"}},
        {{0, "yuno.rsw"}, {"yuno.rsw", "ra_fild12.rsw", "izlude.rsw", "yuno.rsw"}},
    };
    return routes;
}

float AirLegDistance(WorldMapPoint a, WorldMapPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

CFlyingShipRouteInfo::CFlyingShipRouteInfo() = default;

CFlyingShipRouteInfo::~CFlyingShipRouteInfo() = default;

const std::vector<std::string>* CFlyingShipRouteInfo::StopsFor(int32_t kind, const std::string& port) {
    const auto found = AirRoutes().find(AirRouteKey{kind, port});
    // Points into the static table, so the result stays valid for the rest of the run.
    return found != AirRoutes().end() ? &found->second : nullptr;
}

bool CFlyingShipRouteInfo::Build(const WORLD_MAP_MARK* hovered) {
    const std::vector<std::string>* stops = hovered != nullptr ? StopsFor(m_routeKind, hovered->mapName) : nullptr;
    if (stops == nullptr) {
        if (m_moving) {
            m_legIndex = 0;
            m_distance = 0.0f;
            m_moving = false;
            // Makes the next hovered port fill the stops afresh.
            m_built = false;
        }
        return false;
    }
    if (!m_built) BuildStops(*stops);
    return true;
}

void CFlyingShipRouteInfo::BuildStops(const std::vector<std::string>& names) {
    m_stops.clear();
    const std::vector<std::unique_ptr<WorldViewWorld>>& pages = CWorldViewData::GetInstance().GetWorlds();
    for (const std::string& name : names) {
        // A name missing from the first page is left out, so its neighbours are joined by one leg.
        const WorldViewMap* map = pages.empty() ? nullptr : pages.front()->FindMap(name);
        if (map != nullptr) m_stops.push_back(MakeRoutePoint(name, map->rect));
    }
    m_built = true;
}

void UpdateFlyingShipRoute(UIMvMapWnd& window, CFlyingShipRouteInfo& route, float dt) {
    if (!route.Build(window.m_hoveredMap ? &*window.m_hoveredMap : nullptr)) return;
    // Cast before subtracting: no stops give -1, where the unsigned size would wrap round.
    const auto legs = static_cast<int32_t>(route.m_stops.size()) - 1;
    if (legs > 0) {
        route.m_moving = true;
        if (route.m_legIndex < 0 || route.m_legIndex > legs - 1) route.m_legIndex = 0;
        // Tested before this call's advance, so the fraction can pass 1: 102 pixels on a 100-pixel
        // leg give 1.02, and the next call starts the following leg at 0, dropping the 2 extra
        // pixels.
        if (route.m_distance > route.m_legLength) {
            // After the last leg the airship starts again at the first.
            if (route.m_legIndex >= legs - 1) {
                window.Invalidate();
                // The increment below turns this into 0, the first leg.
                route.m_legIndex = -1;
            }
            route.m_distance = 0.0f;
            ++route.m_legIndex;
        }
        const size_t leg = static_cast<size_t>(route.m_legIndex);
        const float length = AirLegDistance(route.m_stops[leg].Centre(), route.m_stops[leg + 1].Centre());
        // Fixed at the start of a leg, so the fraction keeps one divisor until the leg ends.
        if (route.m_distance == 0.0f) route.m_legLength = length;
        route.m_distance += dt * CFlyingShipRouteInfo::kPixelsPerSecond;
        // Two stops drawn at one place make a leg of no length, flown at once.
        route.m_fraction = route.m_legLength > 0.0f ? route.m_distance / route.m_legLength : 1.0f;
    }
    route.Draw(window);
}

void CFlyingShipRouteInfo::Draw(UIMvMapWnd& window) const {
    if (m_linePicture.empty() || m_stops.size() < 2) return;
    std::vector<const ROUTE_POINT*> stops;
    CTexture* line = CTextureCache::GetInstance().GetTexture(m_linePicture.c_str(), false, false);
    for (size_t i = 0; i + 1 < m_stops.size(); ++i) {
        const ROUTE_POINT& next = m_stops[i + 1];
        const auto sameName = [&next](const ROUTE_POINT* stop) { return stop->name == next.name; };
        // Collecting starts at the second stop, yet the starting port is included because the trip
        // ends there; a port passed twice gets one label.
        if (std::none_of(stops.begin(), stops.end(), sameName)) stops.push_back(&next);
        const WorldMapPoint from = m_stops[i].Centre();
        const WorldMapPoint to = next.Centre();
        RenderThickLine(from.x, from.y, to.x, to.y, kLineHalfWidth, line, m_lineColour);
    }
    // The check above guarantees two stops, so the upper bound is at least 0.
    const size_t leg = static_cast<size_t>(std::clamp(m_legIndex, 0, static_cast<int32_t>(m_stops.size()) - 2));
    window.DrawFlightTrail(m_stops[leg].Centre(), m_stops[leg + 1].Centre(), kDashLength, kDashWidth, kAirDashTexture,
                           kPlaneSize, kAirPlaneTexture, m_fraction, kAirPlaneColour, kLaneOffset);
    for (const ROUTE_POINT* stop : stops) window.DrawStopLabel(*stop, true);
}
