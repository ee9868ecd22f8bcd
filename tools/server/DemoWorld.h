#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/DemoNpcGame.h"
#include "server/DemoShopGame.h"
#include "support/LoginTestServer.h"

namespace demo_server {

// The demo account. It only ever serves the loopback address, so its name
// and password are fixed settings of the program (shown by --help).
constexpr const char* kDemoAccountName = "demo";
constexpr const char* kDemoPassword = "demo1234";  // the login window asks for 6 or more
// The guest account, with one character: a second player on the map.
constexpr const char* kGuestAccountName = "guest";
constexpr const char* kGuestPassword = "guest1234";

// A kind of monster of the demo world and how it fights.
struct DemoMonsterKind {
    const char* name;
    int16_t job;
    int32_t maxHp;
    // The HP each of its attacks takes, how far it reaches (cells) and how
    // often it attacks.
    int32_t damage;
    int32_t attackRange;
    uint32_t attackPeriodMs;
    // How far from its home cell it wanders and chases (0: it stays there).
    int32_t meadowReach;
    int16_t msPerCell;
    // What it leaves on the ground when it dies.
    int32_t dropItemId;
    int32_t dropCount;
    // How long after its death it comes back at home.
    uint32_t respawnMs;
    // It fights the nearest other sparring monster within its range, and
    // leaves players alone.
    bool spars;
};

// A monster of the demo world: its actor id, kind, map and home cell.
struct DemoMonster {
    uint32_t id;
    const DemoMonsterKind* kind;
    const char* mapName;
    int32_t homeX;
    int32_t homeY;
};

// The fighting monsters of the demo world.
const std::vector<DemoMonster>& DemoMonsters();

// The talking NPCs of the demo world: the guide by the spawn point, who
// talks two pages, offers a menu of three entries, asks for a number and
// repeats both answers on the last page.
const std::vector<DemoTalkingNpc>& DemoTalkingNpcs();
// The shops of the demo world: the merchant by the spawn point sells
// potions (and buys anything not worn).
const std::vector<DemoShopNpc>& DemoShopNpcs();

// Gives `server` the demo world of the sample maps: the demo account with two
// characters, the guest account with one, the talking and shop NPCs, the monsters
// (three training slimes by the spawn point that stay put, slimes that wander
// in their meadows) and the warp portals between the sample map and the grove.
// Walks stay on the maps, away from their edges.
void PopulateDemoWorld(testkit::LoginTestServer& server);

// Whether `token` is the web token that the login gave account `accountId`
// in this run: each account gets a fresh random one when the world is made.
bool IsDemoWebToken(const testkit::LoginTestServer& server, uint32_t accountId, const std::string& token);

// The kinds of monster a crowd can be made of, by name: "slime" (the meadow
// slime, which wanders and fights players) and "brawler" (a slime that stays
// at home and spars with the brawlers next to it, dying and coming back,
// and never touches a player). Null for another name.
const DemoMonsterKind* FindCrowdKind(std::string_view name);

// Adds `count` more monsters of `kind` over the map, packed in a square
// around the spawn point so that a small crowd is in view, for runs that
// test the client with a crowded map. Returns them, to be fought like the
// monsters of DemoMonsters().
std::vector<DemoMonster> AddCrowd(testkit::LoginTestServer& server, uint32_t count,
                                  const DemoMonsterKind& kind);

}  // namespace demo_server
