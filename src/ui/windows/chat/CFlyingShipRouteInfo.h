#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/chat/ROUTE_POINT.h"

class UIMvMapWnd;
struct WORLD_MAP_MARK;

// One air route of the world map: while the mouse rests on one of its
// ports, the route is drawn as lines between its stops with an airship
// flying along it at 200 pixels a second, leaving a fading trail.
class CFlyingShipRouteInfo {
public:
    static constexpr float kPixelsPerSecond = 200.0f;
    static constexpr float kDashLength = 16.0f;
    static constexpr float kDashWidth = 16.0f;
    static constexpr float kPlaneSize = 20.0f;
    static constexpr float kLaneOffset = 6.0f;
    static constexpr int32_t kLineHalfWidth = 2;

    CFlyingShipRouteInfo();
    virtual ~CFlyingShipRouteInfo();

    // The stop names of the route of `kind` that starts at `port`; null when
    // the port is not one of that route.
    static const std::vector<std::string>* StopsFor(int32_t kind, const std::string& port);

    // True while the route is shown for the hovered map (null: none).
    bool Build(const WORLD_MAP_MARK* hovered);
    // The stops of the first world-map page, in travel order.
    void BuildStops(const std::vector<std::string>& names);
    void Draw(UIMvMapWnd& window) const;

    std::vector<ROUTE_POINT> m_stops;
    int32_t m_legIndex = 0;
    float m_fraction = 0.0f;
    float m_legLength = 0.0f;
    float m_distance = 0.0f;
    int32_t m_routeKind = 0;
    uint32_t m_lineColour = 0;
    bool m_moving = false;
    bool m_built = false;
    std::string m_linePicture;
};

// Advances the airship of `route` by dt seconds and draws the route.
void UpdateFlyingShipRoute(UIMvMapWnd& window, CFlyingShipRouteInfo& route, float dt);
