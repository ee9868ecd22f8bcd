#pragma once

#include <string>
#include <vector>

#include "ui/windows/chat/ROUTE_POINT.h"

class UIMvMapWnd;

// The map-move service of the world map: while the mouse rests on a town
// that offers the service, arrows grow from it to each destination within
// one second, the service NPC stands at the town's corner and every
// destination gets a label.
class CRuvezMoveMapServiceInfo {
public:
    static constexpr float kArrowBodyWidth = 10.0f;
    static constexpr float kArrowHeadSize = 20.0f;
    static constexpr uint32_t kArrowColour = 0xAAFFFFFF;
    // The destination whose arrow points at its top edge from the town's right edge.
    static constexpr const char* kTopEdgeDestination = "izlude.rsw";

    // Runs the two service scripts on the main script state.
    CRuvezMoveMapServiceInfo();
    virtual ~CRuvezMoveMapServiceInfo();

    // Follows the window's hovered map and grows the arrows by dt seconds.
    void Update(const UIMvMapWnd& window, float dt);
    // The destinations of `name` that the first world-map page shows.
    void BuildDestinations(const std::string& name);
    void Draw(UIMvMapWnd& window) const;

    std::vector<ROUTE_POINT> m_destinations;
    ROUTE_POINT m_origin;
    std::string m_originName;  // empty while no town is shown
    float m_progress = 0.0f;
};
