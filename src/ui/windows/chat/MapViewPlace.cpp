/*
 * Takes a snapshot of the player's place, in which a failed read of the player still leaves the
 * map name filled.
 */
#include "ui/windows/chat/MapViewPlace.h"

#include "app/CClientState.h"
#include "resource/C3dAttr.h"
#include "ui/windows/navigation/CNaviMgr.h"

MapViewPlace MapViewPlace::Read() {
    MapViewPlace place;
    place.mapName = GetClientState().m_curMapName;
    NaviPlayerPlace player;
    const NaviPlayerSource fallback;
    const CNaviMgr* navi = CNaviMgr::GetInstance();
    // Without a route guide a default-built source is asked instead.
    const NaviPlayerSource& source = navi != nullptr ? navi->PlayerSource() : fallback;
    if (!source.Read(player)) return place;
    place.inGame = true;
    place.cellX = player.x;
    place.cellY = player.y;
    if (player.attr != nullptr) {
        place.mapWidth = player.attr->GetGridWidth();
        place.mapHeight = player.attr->GetGridHeight();
    }
    return place;
}

// Without a dot, find gives npos and substr keeps the whole name.
std::string MapViewPlace::BaseName(const std::string& mapName) { return mapName.substr(0, mapName.find('.')); }
