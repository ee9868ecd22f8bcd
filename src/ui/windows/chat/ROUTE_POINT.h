#pragma once

#include <string>

#include "data/WorldViewWorld.h"

// A point of the world map in screen pixels.
struct WorldMapPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// One stop of an air route or one destination of a map-move service: a map
// of the world map with its rectangle, centre and size.
struct ROUTE_POINT {
    std::string name;  // the map's world file name
    WorldViewRect rect;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    WorldMapPoint Centre() const { return {centreX, centreY}; }
};

// A route point for the map `name` shown in `rect`.
ROUTE_POINT MakeRoutePoint(const std::string& name, const WorldViewRect& rect);

// The centre of a rectangle, in floating point.
WorldMapPoint RectCentre(const WorldViewRect& rect);
