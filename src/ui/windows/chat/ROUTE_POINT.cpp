/*
 * Computes float sizes and centres from world map rectangles with integer edges.
 */
#include "ui/windows/chat/ROUTE_POINT.h"

ROUTE_POINT MakeRoutePoint(const std::string& name, const WorldViewRect& rect) {
    ROUTE_POINT point;
    point.name = name;
    point.rect = rect;
    point.width = static_cast<float>(rect.right - rect.left);
    point.height = static_cast<float>(rect.bottom - rect.top);
    // Dividing as float keeps half pixels: left 10 and right 31 give width 21 and centre 20.5.
    // RectCentre uses the same arithmetic, so both agree.
    point.centreX = static_cast<float>(rect.left) + point.width / 2.0f;
    point.centreY = static_cast<float>(rect.top) + point.height / 2.0f;
    return point;
}

WorldMapPoint RectCentre(const WorldViewRect& rect) {
    const float width = static_cast<float>(rect.right - rect.left);
    const float height = static_cast<float>(rect.bottom - rect.top);
    return {static_cast<float>(rect.left) + width / 2.0f, static_cast<float>(rect.top) + height / 2.0f};
}
