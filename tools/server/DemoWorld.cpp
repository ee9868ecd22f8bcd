#include "server/DemoWorld.h"

#include <cstdint>
#include <string>

#include "sample_data/SampleWorld.h"
#include "support/LoginRecords.h"

namespace demo_server {

namespace {

using testkit::LoginTestServer;

constexpr uint32_t kDemoAccountId = 2000001;
constexpr uint8_t kDemoSex = 1;
// The object types of the stand packet.
constexpr uint8_t kNpcObject = 6;
constexpr uint8_t kMonsterObject = 5;

// The middle of the map, where the characters start.
constexpr int32_t kCentreX = sample_world::kMapCellsX / 2;
constexpr int32_t kCentreY = sample_world::kMapCellsY / 2;

testkit::TestCharacter DemoCharacter(uint32_t id, const char* name, uint8_t slot, int32_t x, int32_t y) {
    testkit::TestCharacter character;
    character.id = id;
    character.name = name;
    character.slot = slot;
    character.job = sample_world::kPlayerJob;
    character.sex = kDemoSex;
    character.hairStyle = static_cast<int16_t>(slot + 1);
    character.hairColour = slot;
    character.mapName = sample_world::kMapName;
    character.x = static_cast<uint16_t>(x);
    character.y = static_cast<uint16_t>(y);
    character.renameAllowed = false;
    return character;
}

LoginTestServer::WorldActor Npc(uint32_t id, const char* name, int16_t job, int32_t x, int32_t y) {
    LoginTestServer::WorldActor actor;
    actor.id = id;
    actor.name = name;
    actor.objectType = kNpcObject;
    actor.job = job;
    actor.x = x;
    actor.y = y;
    return actor;
}

// A monster that wanders within `reach` cells of its home cell.
LoginTestServer::WorldActor Monster(uint32_t id, const char* name, int16_t job, int32_t x, int32_t y) {
    constexpr int32_t kReach = 6;
    LoginTestServer::WorldActor actor = Npc(id, name, job, x, y);
    actor.objectType = kMonsterObject;
    actor.speed = 300;
    actor.wanderArea = {x - kReach, y - kReach, x + kReach, y + kReach};
    return actor;
}

bool AwayFromTheEdge(int32_t x, int32_t y) {
    using sample_world::kBorderCells;
    return x >= kBorderCells && y >= kBorderCells && x < sample_world::kMapCellsX - kBorderCells &&
           y < sample_world::kMapCellsY - kBorderCells;
}

}  // namespace

void PopulateDemoWorld(LoginTestServer& server) {
    server.SetServerName("Sample server");
    server.SetMapSize(sample_world::kMapCellsX, sample_world::kMapCellsY, AwayFromTheEdge);

    testkit::TestAccount account;
    account.id = kDemoAccountId;
    account.name = kDemoAccountName;
    account.password = kDemoPassword;
    account.sex = kDemoSex;
    account.slotCount = 9;
    account.normalSlots = 9;
    account.characters = {DemoCharacter(150001, "Aria", 0, kCentreX, kCentreY),
                          DemoCharacter(150002, "Bram", 1, kCentreX + 2, kCentreY - 2)};
    server.AddAccount(account);

    server.AddWorldActor(Npc(110001, "Guide", sample_world::kGuideNpcJob, kCentreX - 3, kCentreY + 3));
    server.AddWorldActor(Npc(110002, "Merchant", sample_world::kMerchantNpcJob, kCentreX + 4, kCentreY + 3));
    server.AddWorldActor(
        Monster(120001, "Slime", sample_world::kSlimeMonsterJob, kCentreX - 12, kCentreY - 10));
    server.AddWorldActor(
        Monster(120002, "Slime", sample_world::kSlimeMonsterJob, kCentreX + 12, kCentreY - 12));
    server.AddWorldActor(
        Monster(120003, "Beetle", sample_world::kBeetleMonsterJob, kCentreX + 10, kCentreY + 12));
    server.AddWorldActor(
        Monster(120004, "Beetle", sample_world::kBeetleMonsterJob, kCentreX - 10, kCentreY + 11));
}

}  // namespace demo_server
