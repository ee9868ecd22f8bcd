/*
 * Builds the demo world and hands it to a LoginTestServer: two accounts with their characters, the
 * NPCs, shops, portals and monsters. The data sits in constants and function-local static tables,
 * so pointers into them, such as a monster's kind, stay valid until the program ends.
 * PopulateDemoWorld walks the tables, and small builder helpers turn their rows into characters
 * and world actors. AddCrowd adds further monsters and returns them, since DemoMonsters() does not
 * list them. IsDemoWebToken reads the tokens back from the server's own account records.
 */
#include "server/DemoWorld.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "sample_data/SampleItems.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoBankGame.h"
#include "server/DemoStylistGame.h"
#include "server/DemoPlayerGame.h"
#include "server/DemoQuestGame.h"
#include "support/LoginRecords.h"

namespace demo_server {

namespace {

using testkit::LoginTestServer;

constexpr uint32_t kDemoAccountId = 2000001;
constexpr uint32_t kGuestAccountId = 2000002;
constexpr uint32_t kFirstCharacterId = 150001;
constexpr uint32_t kGuestCharacterId = 150101;
// The object types of the stand packet.
constexpr uint8_t kNpcObject = 6;
constexpr uint8_t kMonsterObject = 5;
// Nobody walks closer to the map's edge than this.
constexpr int32_t kBorderCells = 2;

constexpr int32_t kCentreX = sample_world::kSpawnCellX;
constexpr int32_t kCentreY = sample_world::kSpawnCellY;
constexpr uint32_t kFirstPortalId = 110101;

constexpr uint32_t kRespawnMs = 10000;
constexpr uint32_t kAttackPeriodMs = 1500;
// The initialisers follow the order of DemoMonsterKind's fields: 60 HP, 9 damage, range 1, an
// attack per 1500 ms, 6 cells of wandering, 300 ms per cell, one apple dropped, back after 10 s,
// no sparring. A field added in the middle of the struct shifts the values of all three kinds.
constexpr DemoMonsterKind kSlime = {"Slime", sample_world::kMonsterJob, 60, 9, 1, kAttackPeriodMs, 6, 300,
                                    sample_world::kAppleId, 1, kRespawnMs, false};
constexpr DemoMonsterKind kTrainingSlime = {"Training Slime", sample_world::kMonsterJob, 40, 2, 1,
                                            kAttackPeriodMs, 0, 300, sample_world::kRedTonicId, 1,
                                            kRespawnMs, false};
// A brawler swings once a second and falls after about seven hits; it
// leaves nothing behind, so that a long fight does not cover the ground.
constexpr DemoMonsterKind kBrawler = {
    "Brawler Slime", sample_world::kMonsterJob, 60, 9, 1, 1000, 0, 300, 0, 0, 5000, true};

struct CrowdKind {
    std::string_view name;
    const DemoMonsterKind* kind;
};
constexpr CrowdKind kCrowdKinds[] = {{"slime", &kSlime}, {"brawler", &kBrawler}};

// A character of the sample world in `slot`, with id `id`, starting
// `offset` cells right of and above the spawn point.
testkit::TestCharacter WorldCharacter(const sample_world::DemoCharacter& demo, uint32_t id, uint8_t slot,
                                      int32_t offset) {
    testkit::TestCharacter character;
    character.id = id;
    character.name = demo.name;
    character.slot = slot;
    character.job = demo.job;
    character.sex = demo.sex;
    character.hairStyle = demo.hairStyle;
    character.mapName = sample_world::kMapName;
    character.x = static_cast<uint16_t>(kCentreX + offset);
    character.y = static_cast<uint16_t>(kCentreY - offset);
    character.renameAllowed = false;
    character.baseLevel = 12;
    character.jobLevel = 8;
    // The character list shows the sheet the map server starts it with.
    const DemoCharacterSheet sheet = StartingSheet();
    character.money = static_cast<uint32_t>(sheet.money);
    character.hp = static_cast<uint32_t>(sheet.hp);
    character.maxHp = static_cast<uint32_t>(sheet.maxHp);
    character.sp = static_cast<int16_t>(sheet.sp);
    character.maxSp = static_cast<int16_t>(sheet.maxSp);
    return character;
}

// The demo character of `slot`; the second one starts next to the first.
testkit::TestCharacter DemoCharacter(uint8_t slot) {
    // Slot 0 stands on the spawn cell and slot 1 two cells off on both axes, so the two do not
    // share a cell.
    return WorldCharacter(sample_world::kDemoCharacters.at(slot), kFirstCharacterId + slot, slot, 2 * slot);
}

LoginTestServer::WorldActor Npc(uint32_t id, const char* name, int32_t x, int32_t y,
                                int16_t job = sample_world::kNpcJob, const char* mapName = sample_world::kMapName) {
    LoginTestServer::WorldActor actor;
    actor.id = id;
    actor.name = name;
    actor.objectType = kNpcObject;
    actor.job = job;
    actor.x = x;
    actor.y = y;
    actor.mapName = mapName;
    return actor;
}

// A monster of `kind` at home on (x, y) of `mapName`; it wanders within its
// kind's meadow reach of that cell.
LoginTestServer::WorldActor Monster(uint32_t id, const DemoMonsterKind& kind, const char* mapName, int32_t x,
                                    int32_t y) {
    const int32_t reach = kind.meadowReach;
    LoginTestServer::WorldActor actor;
    actor.id = id;
    actor.name = kind.name;
    actor.objectType = kMonsterObject;
    actor.job = kind.job;
    actor.speed = kind.msPerCell;
    actor.x = x;
    actor.y = y;
    actor.mapName = mapName;
    // A home of (100, 50) with reach 6 gives the area (94, 44) to (106, 56). With reach 0, as for
    // training slimes and brawlers, the actor keeps the wanderArea it was created with.
    if (reach > 0) actor.wanderArea = {x - reach, y - reach, x + reach, y + reach};
    return actor;
}

// With a border of 2 on a map 100 cells wide, x may run from 2 to 97: the lower bound is
// inclusive, the upper one is not.
bool AwayFromTheEdge(int32_t x, int32_t y) {
    return x >= kBorderCells && y >= kBorderCells && x < sample_world::kMapCellsX - kBorderCells &&
           y < sample_world::kMapCellsY - kBorderCells;
}

// The walkable cells of a map of the sample world: all but its rim.
std::function<bool(int32_t, int32_t)> AwayFromTheEdgeOf(const sample_world::SampleMap& map) {
    // The lambda keeps a reference to `map`, not a copy, so the map must outlive the returned
    // function. PopulateDemoWorld passes the elements of kSampleMaps, not a local.
    return [&map](int32_t x, int32_t y) {
        return x >= kBorderCells && y >= kBorderCells && x < map.cellsX - kBorderCells &&
               y < map.cellsY - kBorderCells;
    };
}

}  // namespace

const std::vector<DemoTalkingNpc>& DemoTalkingNpcs() {
    using Step = DemoTalkStepKind;
    // Built on the first call and shared by later ones. The last page repeats the answers through
    // {choice} and {number}, so the menu and number steps have to stand before it. The colons
    // split the menu text into its three entries.
    static const std::vector<DemoTalkingNpc> npcs = {
        {110001, "Guide", sample_world::kNpcJob, sample_world::kMapName, sample_world::kGuideCellX,
         sample_world::kGuideCellY,
         sample_world::kGuidePicture, sample_world::kGuideSound,
         {{Step::kPage, "[Guide]\nWelcome to the meadow, traveller. The well behind me has the sweetest water "
                        "of the region."},
          {Step::kPage, "[Guide]\nSlimes roam the grass around us. They are slow, but they never give up."},
          {Step::kMenu, "Tell me about the slimes:Where does the portal lead?:Nothing, thanks"},
          {Step::kNumber, "[Guide]\nPick a number for luck."},
          {Step::kLastPage, "[Guide]\nYou asked \"{choice}\" and picked {number}. Safe roads to you!"}}},
    };
    return npcs;
}

const std::vector<DemoShopNpc>& DemoShopNpcs() {
    static const std::vector<DemoShopNpc> shops = {
        {sample_world::kMerchantId, "Merchant", sample_world::kShopNpcJob, sample_world::kMapName,
         sample_world::kMerchantCellX, sample_world::kMerchantCellY, {sample_world::kRedTonicId, sample_world::kAppleId}},
        {sample_world::kGroveMerchantId, sample_world::kGroveMerchantName, sample_world::kShopNpcJob,
         sample_world::kGroveMapName, sample_world::kGroveMerchantCellX, sample_world::kGroveMerchantCellY,
         {sample_world::kAppleId}},
    };
    return shops;
}

const std::vector<DemoMonster>& DemoMonsters() {
    // The four meadow slimes live 10 to 12 cells from the spawn point on both axes. With a reach
    // of 6 their wander areas stop at least 4 cells short of its row and column, so no character
    // starts inside one. The training slimes share a column, one row step apart.
    static const std::vector<DemoMonster> monsters = {
        {120001, &kSlime, sample_world::kMapName, kCentreX - 12, kCentreY - 10},
        {120002, &kSlime, sample_world::kMapName, kCentreX + 12, kCentreY - 12},
        {120003, &kSlime, sample_world::kMapName, kCentreX + 10, kCentreY + 12},
        {120004, &kSlime, sample_world::kMapName, kCentreX - 10, kCentreY + 11},
        {120005, &kTrainingSlime, sample_world::kMapName, sample_world::kTrainingCellX,
         sample_world::kTrainingCellY},
        {120006, &kTrainingSlime, sample_world::kMapName, sample_world::kTrainingCellX,
         sample_world::kTrainingCellY - sample_world::kTrainingRowStep},
        {120007, &kTrainingSlime, sample_world::kMapName, sample_world::kTrainingCellX,
         sample_world::kTrainingCellY + sample_world::kTrainingRowStep},
    };
    return monsters;
}

namespace {

// A web token of 16 letters and digits, from the system's random source.
std::array<uint8_t, 16> NewWebToken() {
    static constexpr char kTokenLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    // Both bounds are inclusive. The array holds 62 letters and digits plus the terminating null,
    // 63 bytes in all, so the last usable index is 61; a bound one higher would let a null byte
    // into the token.
    std::uniform_int_distribution<size_t> pick(0, sizeof(kTokenLetters) - 2);
    std::array<uint8_t, 16> token{};
    for (uint8_t& letter : token) letter = static_cast<uint8_t>(kTokenLetters[pick(source)]);
    return token;
}

}  // namespace

bool IsDemoWebToken(const LoginTestServer& server, uint32_t accountId, const std::string& token) {
    for (const char* name : {kDemoAccountName, kGuestAccountName}) {
        const testkit::TestAccount* const account = server.FindAccount(name);
        if (account == nullptr || account->id != accountId) continue;
        // A match needs the full token, since the string comparison covers length as well as
        // bytes.
        return token == std::string(account->webToken.begin(), account->webToken.end());
    }
    return false;
}

void PopulateDemoWorld(LoginTestServer& server) {
    server.SetServerName("Sample server");
    server.SetMapSize(sample_world::kMapCellsX, sample_world::kMapCellsY, AwayFromTheEdge);
    for (const sample_world::SampleMap& map : sample_world::kSampleMaps)
        server.SetMapSize(map.name, map.cellsX, map.cellsY, AwayFromTheEdgeOf(map));
    server.SetStartPlace(sample_world::kMapName, kCentreX, kCentreY);

    testkit::TestAccount account;
    account.id = kDemoAccountId;
    account.name = kDemoAccountName;
    account.password = kDemoPassword;
    account.sex = sample_world::kMale;
    account.announceNoSecondPassword = true;
    account.webToken = NewWebToken();
    // The demo account's microblog is linked: its screenshots can be posted.
    account.microblogFlag = 1;
    account.characters = {DemoCharacter(0), DemoCharacter(1)};
    server.AddAccount(account);

    testkit::TestAccount guest;
    guest.id = kGuestAccountId;
    guest.name = kGuestAccountName;
    guest.password = kGuestPassword;
    guest.sex = sample_world::kGuestCharacter.sex;
    guest.announceNoSecondPassword = true;
    guest.webToken = NewWebToken();
    // Offset 4 continues the demo characters' 0 and 2, so the guest gets a starting cell of its
    // own.
    guest.characters = {WorldCharacter(sample_world::kGuestCharacter, kGuestCharacterId, 0, 4)};
    server.AddAccount(guest);

    for (const DemoTalkingNpc& npc : DemoTalkingNpcs())
        server.AddWorldActor(Npc(npc.id, npc.name.c_str(), npc.x, npc.y, npc.job, npc.mapName.c_str()));
    for (const DemoShopNpc& shop : DemoShopNpcs())
        server.AddWorldActor(Npc(shop.id, shop.name.c_str(), shop.x, shop.y, shop.job, shop.mapName.c_str()));
    for (const DemoHuntQuest& quest : DemoHuntQuests()) {
        server.AddWorldActor(
            Npc(quest.giverId, quest.giverName.c_str(), quest.x, quest.y, quest.giverJob, quest.mapName.c_str()));
    }
    for (const DemoBanker& banker : DemoBankers()) {
        server.AddWorldActor(Npc(banker.id, banker.name.c_str(), banker.x, banker.y, sample_world::kNpcJob,
                                 banker.mapName.c_str()));
    }
    for (const DemoStylist& stylist : DemoStylists()) {
        server.AddWorldActor(Npc(stylist.id, stylist.name.c_str(), stylist.x, stylist.y, sample_world::kNpcJob,
                                 stylist.mapName.c_str()));
    }
    // The storage keeper and the refiner (served by DemoStorageGame).
    server.AddWorldActor(Npc(sample_world::kStorageKeeperId, "Storage Keeper", sample_world::kStorageKeeperCellX,
                             sample_world::kStorageKeeperCellY));
    server.AddWorldActor(
        Npc(sample_world::kRefinerId, "Refiner", sample_world::kRefinerCellX, sample_world::kRefinerCellY));
    server.AddWorldActor(Npc(sample_world::kMapMoverId, sample_world::kMapMoverName, sample_world::kMapMoverCellX,
                             sample_world::kMapMoverCellY));
    // Portals are numbered in table order, 110101, 110102 and so on, so reordering kWarpPortals
    // changes their ids.
    uint32_t portalId = kFirstPortalId;
    for (const sample_world::WarpPortal& portal : sample_world::kWarpPortals) {
        server.AddWorldActor(
            Npc(portalId++, "Portal", portal.x, portal.y, sample_world::kWarpPortalJob, portal.mapName));
        // The actor above is the figure on the map, while the warp carries the destination. Both
        // take the same cell, and moving one without the other would separate the portal from its
        // effect.
        server.AddWarp({portal.mapName, portal.x, portal.y, portal.toMapName, portal.toX, portal.toY,
                        sample_world::kWarpPortalReach});
    }
    for (const DemoMonster& monster : DemoMonsters())
        server.AddWorldActor(Monster(monster.id, *monster.kind, monster.mapName, monster.homeX, monster.homeY));
}

// Matches the exact name, case included. The result points at a constant of this file and must not
// be freed.
const DemoMonsterKind* FindCrowdKind(std::string_view name) {
    for (const CrowdKind& crowdKind : kCrowdKinds) {
        if (crowdKind.name == name) return crowdKind.kind;
    }
    return nullptr;
}

// Each returned monster stores the address of `kind`, so pass one that outlives the crowd, such as
// a result of FindCrowdKind. A count of 0 adds nothing and returns an empty vector.
std::vector<DemoMonster> AddCrowd(LoginTestServer& server, uint32_t count, const DemoMonsterKind& kind) {
    // With the largest --crowd of 20000, ids run from 130001 to 150000, one below
    // kFirstCharacterId. A higher limit would reach into the character ids.
    constexpr uint32_t kFirstCrowdId = 130001;
    constexpr int32_t kSpread = sample_world::kMapCellsX - 2 * kBorderCells;
    // A square block centred on the spawn point, as small as holds the
    // crowd (at most the whole map, which larger crowds fill again).
    int32_t side = 1;
    while (side < kSpread && static_cast<int64_t>(side) * side < static_cast<int64_t>(count)) ++side;
    // For 10 monsters the side grows to 4, the first square that holds them (16 cells), and the
    // block starts 2 cells before the spawn point on both axes. The maximum keeps its first column
    // and row off the map's rim.
    const int32_t left = std::max(kBorderCells, kCentreX - side / 2);
    const int32_t top = std::max(kBorderCells, kCentreY - side / 2);
    std::vector<DemoMonster> crowd;
    for (uint32_t index = 0; index < count; ++index) {
        // Fills the block row by row: with side 4, index 9 lands in column 1 of row 2, counted
        // from 0. Past side * side the remainder starts again at the first cell, so monsters then
        // share cells.
        const auto place = static_cast<int32_t>(index % static_cast<uint32_t>(side * side));
        crowd.push_back(
            {kFirstCrowdId + index, &kind, sample_world::kMapName, left + place % side, top + place / side});
        // The reference is used up within this pass, because the next push_back may move the
        // vector's elements.
        const DemoMonster& monster = crowd.back();
        server.AddWorldActor(Monster(monster.id, *monster.kind, monster.mapName, monster.homeX, monster.homeY));
    }
    return crowd;
}

}  // namespace demo_server
