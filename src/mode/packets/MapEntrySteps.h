#pragma once

#include "mode/packets/MapEnterPackets.h"

// The map server's acceptance (0x0073, or 0x02EB with the name style), as
// both the login mode's first entry and the game mode's dispatch take it:
// a recording or a playback of the 0x02EB form goes on into the next map;
// the server time, the entry cell and facing (and the name style) are kept;
// the wait window closes; the mode host switches to the game mode on the
// current map's world; the held sends go out; and the ping log writes its
// block of the entry.
void EnterAcceptedMap(const MapAccept& accepted);

// A recording goes on into the next map (its window is told and closed); a
// playback marks the map change.
void CarryReplayIntoTheNextMap();
