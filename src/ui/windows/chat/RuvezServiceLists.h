#pragma once

#include <lua.hpp>
#include <map>
#include <string>
#include <vector>

// The map-move service's destinations and the per-map position offsets, as
// the data scripts give them through two natives of the main script state.
// Both lists live for the whole process and only grow: the scripts run again
// each time a world map window is made; a destination is kept once, an
// offset is overwritten.

// Map name -> destination map names, in the order the scripts added them.
using RuvezServiceMap = std::map<std::string, std::vector<std::string>>;
RuvezServiceMap& RuvezServiceMapList();

// A map's position offset; whole numbers kept as floats.
struct MiniMapPosOffset {
    float x = 0.0f;
    float y = 0.0f;
};
std::map<std::string, MiniMapPosOffset>& ExceptionMiniMapPosList();

// AddItmeTokafraServiceMapList(map name, destination): appends the destination
// unless the map has it already.
int AddItmeTokafraServiceMapList(lua_State* state);
// AddItmeToExceptionMiniMapPosList(map name, x, y): sets the map's offset,
// x and y truncated to whole numbers.
int AddItmeToExceptionMiniMapPosList(lua_State* state);
