#include "ui/windows/chat/RuvezServiceLists.h"

#include <algorithm>

#include "script/LuaNumbers.h"

RuvezServiceMap& RuvezServiceMapList() {
    static RuvezServiceMap list;
    return list;
}

std::map<std::string, MiniMapPosOffset>& ExceptionMiniMapPosList() {
    static std::map<std::string, MiniMapPosOffset> list;
    return list;
}

// Both natives read every argument (a wrong type raises a script error that
// the bridge reports) before they make any object with a destructor.
int AddItmeTokafraServiceMapList(lua_State* state) {
    const char* mapName = luaL_checkstring(state, 1);
    const char* destination = luaL_checkstring(state, 2);
    // The scripts run again with every new world map: a destination the map
    // already has is not added a second time.
    std::vector<std::string>& destinations = RuvezServiceMapList()[mapName];
    if (std::find(destinations.begin(), destinations.end(), destination) == destinations.end())
        destinations.emplace_back(destination);
    return 0;
}

int AddItmeToExceptionMiniMapPosList(lua_State* state) {
    const char* mapName = luaL_checkstring(state, 1);
    const int32_t x = TruncateToInt32(luaL_checknumber(state, 2));
    const int32_t y = TruncateToInt32(luaL_checknumber(state, 3));
    ExceptionMiniMapPosList()[mapName] = MiniMapPosOffset{static_cast<float>(x), static_cast<float>(y)};
    return 0;
}
