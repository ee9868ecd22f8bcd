#pragma once

// The small world of the sample client folder, shared by the folder's
// generator (which draws its map and sprites) and the sample server (which
// places the characters, NPCs and monsters on it). Header only: constants.

#include <array>
#include <cstdint>

namespace sample_world {

// The map: "sample.rsw" in the folder's data archive, 40 x 40 ground tiles,
// so 80 x 80 attribute cells, every one of them walkable.
inline constexpr const char* kMapName = "sample";
inline constexpr const char* kMapFileName = "sample.rsw";
inline constexpr int32_t kMapTiles = 40;
inline constexpr int32_t kMapCellsX = 2 * kMapTiles;
inline constexpr int32_t kMapCellsY = 2 * kMapTiles;
// The weather of the map, as the extra settings file gives it: snow falls
// around the player.
inline constexpr const char* kMapWeather = "snow";

// Where a character enters the map: the centre cell.
inline constexpr int32_t kSpawnCellX = kMapCellsX / 2;
inline constexpr int32_t kSpawnCellY = kMapCellsY / 2;

// The second map: "grove.rsw", 16 x 16 ground tiles (32 x 32 cells, all
// walkable), reached through the warp portal south of the spawn point.
inline constexpr const char* kGroveMapName = "grove";
inline constexpr int32_t kGroveTiles = 16;
inline constexpr int32_t kGroveCellsX = 2 * kGroveTiles;
inline constexpr int32_t kGroveCellsY = 2 * kGroveTiles;

// The third map: "glade.rsw", 12 x 12 ground tiles (24 x 24 cells, all
// walkable), reached through the portal east of the grove's arrival.
inline constexpr const char* kGladeMapName = "glade";
inline constexpr int32_t kGladeTiles = 12;
inline constexpr int32_t kGladeCellsX = 2 * kGladeTiles;
inline constexpr int32_t kGladeCellsY = 2 * kGladeTiles;

// A map of the sample world: its file name without extension, the name the
// map name table shows, and its size in cells.
struct SampleMap {
    const char* name;
    const char* displayName;
    int32_t cellsX;
    int32_t cellsY;
};
inline constexpr std::array<SampleMap, 3> kSampleMaps = {{
    {kMapName, "Sample Meadow", kMapCellsX, kMapCellsY},
    {kGroveMapName, "Sample Grove", kGroveCellsX, kGroveCellsY},
    {kGladeMapName, "Sample Glade", kGladeCellsX, kGladeCellsY},
}};

// A warp portal: it stands on the cell (x, y) of its map, and a player whose
// walk ends there or on a cell around it arrives at (toX, toY) of the other
// map, a few cells away from the portal back.
struct WarpPortal {
    const char* mapName;
    int32_t x;
    int32_t y;
    const char* toMapName;
    int32_t toX;
    int32_t toY;
};
// The first two lead between the meadow and the grove, the last two
// between the grove and the glade.
inline constexpr std::array<WarpPortal, 4> kWarpPortals = {{
    {kMapName, kSpawnCellX, kSpawnCellY + 6, kGroveMapName, kGroveCellsX / 2, kGroveCellsY / 2},
    {kGroveMapName, kGroveCellsX / 2, kGroveCellsY / 2 + 5, kMapName, kSpawnCellX, kSpawnCellY + 3},
    {kGroveMapName, kGroveCellsX / 2 + 6, kGroveCellsY / 2, kGladeMapName, kGladeCellsX / 2, kGladeCellsY / 2},
    {kGladeMapName, kGladeCellsX / 2, kGladeCellsY / 2 - 5, kGroveMapName, kGroveCellsX / 2 + 3,
     kGroveCellsY / 2},
}};
// The job of a warp portal, and the name the data scripts give it (its
// sprite's file name below the NPC sprite folder).
inline constexpr int16_t kWarpPortalJob = 45;
inline constexpr const char* kWarpPortalSpriteName = "sample_portal";
// How far around its cell a portal takes the player away.
inline constexpr int32_t kWarpPortalReach = 1;

// The training slime: a monster that neither wanders nor chases, three cells
// west of the spawn point, so that a player finds it at once. Two more stand
// in its column, two cells on either side of it: a player hunts three in a
// row without waiting for one to come back.
inline constexpr int32_t kTrainingCellX = kSpawnCellX - 3;
inline constexpr int32_t kTrainingCellY = kSpawnCellY;
inline constexpr int32_t kTrainingRowStep = 2;

// The effect clip that the map's clip effect source plays (its effect-tool
// script names it), below "data/texture/effect/", and that source's effect
// id and place: a few cells east of the spawn, above the ground.
inline constexpr const char* kSparkleClipFile = "morvania/sparkle.str";
inline constexpr int32_t kClipEffectSourceId = 1412;
inline constexpr int32_t kSparkleCornerX = kSpawnCellX + 4;
inline constexpr int32_t kSparkleCornerY = kSpawnCellY;
inline constexpr float kSparkleLift = 8.0f;

// Sexes as the packets carry them.
inline constexpr uint8_t kFemale = 0;
inline constexpr uint8_t kMale = 1;

// A demo character: its name, job, sex and hair style (the sprites of
// these jobs, sexes and hair styles are drawn).
struct DemoCharacter {
    const char* name;
    int16_t job;
    uint8_t sex;
    int16_t hairStyle;
};

// The two demo characters: a male beginner (job 0) and a female swordsman
// (job 1).
inline constexpr std::array<DemoCharacter, 2> kDemoCharacters = {{
    {"Alder", 0, kMale, 1},
    {"Brianne", 1, kFemale, 2},
}};

// The guest account's one character, a male swordsman: a second player to
// chat and whisper with (the sprites of the demo characters' jobs serve it).
inline constexpr DemoCharacter kGuestCharacter = {"Corwin", 1, kMale, 3};

// The hair styles a character may have (1 .. kHairStyleCount); the folder
// holds a head for each and each sex.
inline constexpr int16_t kHairStyleCount = 4;

// The NPC and the monster that live on the map: their job ids (an NPC id is
// in 45 .. 999, a monster id above 1000) and the names the data scripts give
// those jobs (the sprite file names below the NPC and monster sprite folders).
inline constexpr int16_t kNpcJob = 46;
inline constexpr const char* kNpcSpriteName = "sample_guide";
// The shop keeper has a look of its own.
inline constexpr int16_t kShopNpcJob = 47;
inline constexpr const char* kShopNpcSpriteName = "sample_merchant";
// The guide's picture, shown while a player talks to it (below the
// interface's illustration folder, with ".bmp"), and the sound it greets
// with (below the sound folder).
inline constexpr const char* kGuidePicture = "sample_guide";
inline constexpr const char* kGuideSound = "sample_greeting.wav";
inline constexpr int16_t kMonsterJob = 1002;
inline constexpr const char* kMonsterSpriteName = "sample_slime";

// The guide south-west of the spawn point and the hunter who gives the
// slime quest north of it.
inline constexpr int32_t kGuideCellX = kSpawnCellX - 3;
inline constexpr int32_t kGuideCellY = kSpawnCellY + 3;
inline constexpr int32_t kHunterCellX = kSpawnCellX - 1;
inline constexpr int32_t kHunterCellY = kSpawnCellY - 4;

// The merchant by the spawn point and the grove's merchant: their actor
// ids and cells. The grove's merchant stands south-west of the arrival from
// the meadow, a short walk away.
inline constexpr uint32_t kMerchantId = 110002;
inline constexpr int32_t kMerchantCellX = kSpawnCellX + 4;
inline constexpr int32_t kMerchantCellY = kSpawnCellY + 3;
inline constexpr uint32_t kGroveMerchantId = 110005;
inline constexpr const char* kGroveMerchantName = "Grove Merchant";
inline constexpr int32_t kGroveMerchantCellX = kGroveCellsX / 2 - 6;
inline constexpr int32_t kGroveMerchantCellY = kGroveCellsY / 2 - 6;

// The map-move service on the meadow, west of the spawn point: it offers a
// warp list of the other maps and moves the player to the chosen one's
// arrival cell.
inline constexpr uint32_t kMapMoverId = 110006;
inline constexpr const char* kMapMoverName = "Map Mover";
inline constexpr int32_t kMapMoverCellX = kSpawnCellX - 6;
inline constexpr int32_t kMapMoverCellY = kSpawnCellY + 2;

// The storage keeper and the refiner: NPCs with the guide's look a few cells
// north of the spawn point, their actor ids, and the most a refiner raises
// an item.
inline constexpr uint32_t kStorageKeeperId = 110301;
inline constexpr int32_t kStorageKeeperCellX = kSpawnCellX - 4;
inline constexpr int32_t kStorageKeeperCellY = kSpawnCellY - 4;
inline constexpr uint32_t kRefinerId = 110302;
inline constexpr int32_t kRefinerCellX = kSpawnCellX + 3;
inline constexpr int32_t kRefinerCellY = kSpawnCellY - 4;
inline constexpr uint8_t kHighestRefine = 10;

}  // namespace sample_world
