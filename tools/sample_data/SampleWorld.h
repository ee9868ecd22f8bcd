#pragma once

#include <cstdint>

// The small world of the sample client folder, shared by the tool that
// writes the folder and the demo server that serves it: both must agree on
// the map and on the job numbers the actors show.
namespace sample_world {

// The map: the world file "<kMapName>.rsw" with its ground and attribute
// files, kMapTilesX x kMapTilesY ground tiles, each two by two attribute
// cells. The server places and walks actors on these cells.
constexpr const char* kMapName = "sample";
constexpr int32_t kMapTilesX = 40;
constexpr int32_t kMapTilesY = 40;
constexpr int32_t kMapCellsX = kMapTilesX * 2;
constexpr int32_t kMapCellsY = kMapTilesY * 2;

// Every cell at least kBorderCells away from the map's edge is walkable;
// the server walks nobody closer to the edge.
constexpr int32_t kBorderCells = 2;

// The job numbers of the actors: the players' characters, the standing
// NPCs and the wandering monsters. The folder's scripts name the sprites of
// the NPC and monster jobs.
constexpr int16_t kPlayerJob = 0;
constexpr int16_t kGuideNpcJob = 46;
constexpr int16_t kMerchantNpcJob = 47;
constexpr int16_t kSlimeMonsterJob = 1002;
constexpr int16_t kBeetleMonsterJob = 1004;

}  // namespace sample_world
