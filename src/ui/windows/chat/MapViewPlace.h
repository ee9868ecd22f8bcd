#pragma once

#include <cstdint>
#include <string>

// What the map windows read of the game: the current map's name (as the
// client state keeps it, without extension), the player's cell and the
// map's size in cells. Outside a map the cell and the size are 0.
struct MapViewPlace {
    std::string mapName;
    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    bool inGame = false;

    // The place now: the name from the client state, the rest from the
    // route guide's player source (the live game mode unless a test set one).
    static MapViewPlace Read();
    // The map name cut before its first "." ("lowmarsh.rsw" gives "lowmarsh").
    static std::string BaseName(const std::string& mapName);
};
