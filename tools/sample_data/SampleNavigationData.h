#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// An NPC the route guide knows: where it stands and how it looks (its job).
struct NavigationNpc {
    const char* mapName;
    const char* name;
    int16_t job;
    int32_t x;
    int32_t y;
};

// The NPCs of the sample world that the route guide lists, in the order of
// their indexes (1, 2, ...).
std::span<const NavigationNpc> NavigationNpcs();

// The route guide's data scripts of the sample world (the server type's
// "rodaz" set below "Lua Files\Navigation\"): the three maps, their NPCs and
// monsters, the warp portals as links, the walking distances from each
// portal's arrival to the next portals and to the NPCs, no looks and no
// scrolls.
void AddNavigationScripts(std::vector<GeneratedFile>& files);

}  // namespace sample_data
