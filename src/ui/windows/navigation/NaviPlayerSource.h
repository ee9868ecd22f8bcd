#pragma once

#include <cstdint>

class C3dAttr;
class C3dGround;

// Where the player stands, as the route guide reads it from the game: the
// cell, the current map's attribute grid and its ground (null without one).
struct NaviPlayerPlace {
    int32_t x = 0;
    int32_t y = 0;
    C3dAttr* attr = nullptr;
    C3dGround* ground = nullptr;
};

// Reads the player's place from the live game mode's world. The route guide
// asks it each time it needs the place; tests give the guide another source.
class NaviPlayerSource {
public:
    virtual ~NaviPlayerSource() = default;
    // False outside the game mode or when its world has no player.
    virtual bool Read(NaviPlayerPlace& place) const;
};
