#include "sample_data/SampleNavigationData.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "sample_data/SampleWorld.h"

namespace sample_data {

namespace {

constexpr const char* kScriptFolder = "data/LuaFiles514/Lua Files/Navigation/";
constexpr const char* kServerSuffix = "rodaz";

// The type codes the guide reads: every sample map has a picture of its
// own; an NPC, a monster, a plain warp portal.
constexpr int32_t kFieldMapType = 5001;
constexpr int32_t kNpcType = 1;
constexpr int32_t kMonsterType = 300;
constexpr int32_t kPortalType = 200;

constexpr NavigationNpc kNavigationNpcs[] = {
    {sample_world::kMapName, "Guide", sample_world::kNpcJob, sample_world::kGuideCellX,
     sample_world::kGuideCellY},
    {sample_world::kMapName, "Merchant", sample_world::kShopNpcJob, sample_world::kMerchantCellX,
     sample_world::kMerchantCellY},
    {sample_world::kMapName, "Hunter", sample_world::kNpcJob, sample_world::kHunterCellX,
     sample_world::kHunterCellY},
    {sample_world::kMapName, "Storage Keeper", sample_world::kNpcJob, sample_world::kStorageKeeperCellX,
     sample_world::kStorageKeeperCellY},
    {sample_world::kMapName, "Refiner", sample_world::kNpcJob, sample_world::kRefinerCellX,
     sample_world::kRefinerCellY},
    {sample_world::kMapName, sample_world::kMapMoverName, sample_world::kNpcJob, sample_world::kMapMoverCellX,
     sample_world::kMapMoverCellY},
    {sample_world::kGroveMapName, sample_world::kGroveMerchantName, sample_world::kShopNpcJob,
     sample_world::kGroveMerchantCellX, sample_world::kGroveMerchantCellY},
};

// A kind of monster as the guide lists it: its map, how many live there,
// its level, and the database key the exact search compares.
struct NavigationMonster {
    const char* mapName;
    const char* name;
    const char* key;
    int32_t population;
    int32_t level;
};
constexpr NavigationMonster kNavigationMonsters[] = {
    {sample_world::kMapName, "Slime", "SAMPLE_SLIME", 4, 3},
    {sample_world::kMapName, "Training Slime", "SAMPLE_TRAINING_SLIME", 3, 1},
};

// The walking distance between two cells of a map that is walkable all
// over: a step may go diagonally.
int32_t Walk(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return std::max(std::abs(x1 - x0), std::abs(y1 - y0));
}

// A portal's link index: its place in the portal table, from 1.
int32_t LinkIndex(size_t portal) { return static_cast<int32_t>(portal) + 1; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Number(int32_t value) { return std::to_string(value); }

std::string MapScript() {
    std::string script = "Navi_Map = {\n";
    for (const sample_world::SampleMap& map : sample_world::kSampleMaps) {
        script += "\t{ " + Quoted(map.name) + ", " + Quoted(map.displayName) + ", " + Number(kFieldMapType) +
                  ", " + Number(map.cellsX) + ", " + Number(map.cellsY) + " },\n";
    }
    return script + "}\n";
}

std::string NpcScript() {
    std::string script = "Navi_Npc = {\n";
    int32_t index = 1;
    for (const NavigationNpc& npc : kNavigationNpcs) {
        script += "\t{ " + Quoted(npc.mapName) + ", " + Number(index++) + ", " + Number(kNpcType) + ", " +
                  Number(npc.job) + ", " + Quoted(npc.name) + ", " + Quoted(npc.name) + ", " + Number(npc.x) +
                  ", " + Number(npc.y) + " },\n";
    }
    return script + "}\n";
}

// A monster's id word holds its population in the high half; its second
// position value packs race, size and element, none of which the sample
// gives (formless, small, neutral).
std::string MobScript() {
    std::string script = "Navi_Mob = {\n";
    int32_t index = 1;
    for (const NavigationMonster& monster : kNavigationMonsters) {
        const int32_t id = (monster.population << 16) | sample_world::kMonsterJob;
        script += "\t{ " + Quoted(monster.mapName) + ", " + Number(index++) + ", " + Number(kMonsterType) +
                  ", " + Number(id) + ", " + Quoted(monster.name) + ", " + Quoted(monster.key) + ", " +
                  Number(monster.level) + ", 0 },\n";
    }
    return script + "}\n";
}

std::string LinkScript() {
    std::string script = "Navi_Link = {\n";
    for (size_t at = 0; at < sample_world::kWarpPortals.size(); ++at) {
        const sample_world::WarpPortal& portal = sample_world::kWarpPortals[at];
        script += "\t{ " + Quoted(portal.mapName) + ", " + Number(LinkIndex(at)) + ", " +
                  Number(kPortalType) + ", " + Number(sample_world::kWarpPortalJob) + ", \"Portal\", \"\", " +
                  Number(portal.x) + ", " + Number(portal.y) + ", " + Quoted(portal.toMapName) + ", " +
                  Number(portal.toX) + ", " + Number(portal.toY) + " },\n";
    }
    return script + "}\n";
}

// Per map, per portal that starts there: the portals of the same map and
// their distance ("P"), and the portals of the destination map and the walk
// from the arrival to them ("E").
std::string LinkDistanceScript() {
    std::string script = "Navi_Distance = {\n";
    for (const sample_world::SampleMap& map : sample_world::kSampleMaps) {
        std::string links;
        for (size_t from = 0; from < sample_world::kWarpPortals.size(); ++from) {
            const sample_world::WarpPortal& portal = sample_world::kWarpPortals[from];
            if (std::string(portal.mapName) != map.name) continue;
            std::string passes;
            for (size_t to = 0; to < sample_world::kWarpPortals.size(); ++to) {
                const sample_world::WarpPortal& next = sample_world::kWarpPortals[to];
                if (to != from && std::string(next.mapName) == map.name) {
                    passes += "{ \"P\", " + Number(LinkIndex(to)) + ", " +
                              Number(Walk(portal.x, portal.y, next.x, next.y)) + " }, ";
                }
                if (std::string(next.mapName) == portal.toMapName) {
                    passes += "{ \"E\", " + Number(LinkIndex(to)) + ", " +
                              Number(Walk(portal.toX, portal.toY, next.x, next.y)) + " }, ";
                }
            }
            links += "\t\t{ " + Number(LinkIndex(from)) + ", { " + passes + "} },\n";
        }
        if (links.empty()) continue;
        script += "\t{ " + Quoted(map.name) + ", {\n" + links + "\t} },\n";
    }
    return script + "}\n";
}

// Per map, per NPC: the portals into the NPC's map and the walk from their
// arrival to the NPC.
std::string NpcDistanceScript() {
    std::string script = "Navi_NpcDistance = {\n";
    for (const sample_world::SampleMap& map : sample_world::kSampleMaps) {
        std::string npcs;
        int32_t index = 1;
        for (const NavigationNpc& npc : kNavigationNpcs) {
            const int32_t npcIndex = index++;
            if (std::string(npc.mapName) != map.name) continue;
            std::string passes;
            for (size_t at = 0; at < sample_world::kWarpPortals.size(); ++at) {
                const sample_world::WarpPortal& portal = sample_world::kWarpPortals[at];
                if (std::string(portal.toMapName) != map.name) continue;
                passes += "{ " + Quoted(portal.mapName) + ", " + Number(LinkIndex(at)) + ", " +
                          Number(Walk(portal.toX, portal.toY, npc.x, npc.y)) + " }, ";
            }
            npcs += "\t\t{ " + Number(npcIndex) + ", { " + passes + "} },\n";
        }
        if (npcs.empty()) continue;
        script += "\t{ " + Quoted(map.name) + ", {\n" + npcs + "\t} },\n";
    }
    return script + "}\n";
}

// The query functions over the tables above. The distance tables are asked
// for every third row (1, 4, 7, ...); every query answers nothing past the
// end of its table, so that each loop of the reader ends without an error.
constexpr const char* kQueryScript = R"(-- The route guide's queries over the tables of the other scripts.
local function Row(table, i)
	if table == nil then return nil end
	return table[i]
end

local function DistanceRow(table, i)
	return Row(table, math.floor((i + 2) / 3))
end

function queryNavi_MapInfo(i)
	local row = Row(Navi_Map, i)
	if row == nil then return nil, nil, 0, 0, 0 end
	return row[1], row[2], row[3], row[4], row[5]
end

local function ObjectInfo(table, i)
	local row = Row(table, i)
	if row == nil then return nil, 0, 0, 0, nil, nil, 0, 0 end
	return row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8]
end

function queryNavi_NpcInfo(i) return ObjectInfo(Navi_Npc, i) end

function queryNavi_MobInfo(i) return ObjectInfo(Navi_Mob, i) end

function queryNavi_LinkInfo(i)
	local row = Row(Navi_Link, i)
	if row == nil then return nil, 0, 0, 0, nil, nil, 0, 0, nil, 0, 0 end
	return row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8], row[9], row[10], row[11]
end

function queryNavi_PickNpc(i)
	return nil, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
end

local function DistanceMap(table, i)
	local row = DistanceRow(table, i)
	if row == nil then return nil, 0 end
	return row[1], #row[2]
end

local function DistanceEntry(table, i, j)
	local row = DistanceRow(table, i)
	if row == nil then return nil end
	return row[2][j]
end

function queryNavi_Distance_Map(i) return DistanceMap(Navi_Distance, i) end

function queryNavi_Distance_Link(i, j)
	local entry = DistanceEntry(Navi_Distance, i, j)
	if entry == nil then return 0 end
	return entry[1]
end

function queryNavi_Distance_Pass(i, j, k)
	local entry = DistanceEntry(Navi_Distance, i, j)
	if entry == nil or entry[2][k] == nil then return "NULL", 0, 0 end
	local pass = entry[2][k]
	return pass[1], pass[2], pass[3]
end

function queryNavi_NpcDistance_Map(i) return DistanceMap(Navi_NpcDistance, i) end

function queryNavi_NpcDistance_Link(i, j)
	local entry = DistanceEntry(Navi_NpcDistance, i, j)
	if entry == nil then return 0 end
	return entry[1]
end

function queryNavi_NpcDistance_Pass(i, j, k)
	local entry = DistanceEntry(Navi_NpcDistance, i, j)
	if entry == nil or entry[2][k] == nil then return nil, 0, 0 end
	local pass = entry[2][k]
	return pass[1], pass[2], pass[3]
end

function queryNavi_Scroll(i)
	return "NULL", 0, 0, "NULL", 0, 0
end

function queryNavi_Scroll_Pass(i, k)
	return 0, 0
end
)";

void AddScript(std::vector<GeneratedFile>& files, const std::string& stem, const std::string& text) {
    files.push_back({std::string(kScriptFolder) + stem + kServerSuffix + ".lua", text});
}

}  // namespace

std::span<const NavigationNpc> NavigationNpcs() { return kNavigationNpcs; }

void AddNavigationScripts(std::vector<GeneratedFile>& files) {
    AddScript(files, "Navi_f_", kQueryScript);
    AddScript(files, "Navi_Map_", MapScript());
    AddScript(files, "Navi_Npc_", NpcScript());
    AddScript(files, "Navi_Mob_", MobScript());
    AddScript(files, "Navi_Link_", LinkScript());
    AddScript(files, "Navi_LinkDistance_", LinkDistanceScript());
    AddScript(files, "Navi_NpcDistance_", NpcDistanceScript());
    AddScript(files, "Navi_Scroll_", "-- The sample world has no scrolls that move the player.\n");
    AddScript(files, "navi_picknpc_", "-- The NPCs are drawn from their sprites, not from looks.\n");
}

}  // namespace sample_data
