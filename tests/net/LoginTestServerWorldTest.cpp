#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mode/packets/ActorEntryPackets.h"
#include "mode/packets/CharServerPackets.h"
#include "net/PackedPosition.h"
#include "platform/ByteStream.h"
#include "platform/PosixSocket.h"
#include "platform/Services.h"
#include "support/LoginRecords.h"
#include "support/LoginTestClient.h"
#include "support/LoginTestServer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/SourceTree.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testkit::LoginTestServer;
using WorldActor = testkit::LoginTestServer::WorldActor;

constexpr int32_t kWorldMapSize = 60;
constexpr uint32_t kWorldNpcId = 110001;
constexpr uint32_t kWorldMonsterId = 120001;
// Past the longest rest and the longest walk of a wandering actor.
constexpr uint32_t kWorldStepMs = 6000;

uint16_t WorldU16At(const Bytes& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

uint32_t WorldU32At(const Bytes& bytes, size_t offset) {
    return WorldU16At(bytes, offset) | (static_cast<uint32_t>(WorldU16At(bytes, offset + 2)) << 16);
}

testkit::TestAccount WorldAccount() {
    testkit::TestAccount account;
    account.id = 2000001;
    account.name = "walker";
    account.password = "pass";
    testkit::TestCharacter character;
    character.id = 150;
    character.name = "Hero";
    character.mapName = "field";
    character.x = 30;
    character.y = 30;
    account.characters = {character};
    return account;
}

WorldActor WorldNpc() {
    WorldActor npc;
    npc.id = kWorldNpcId;
    npc.name = "Guide";
    npc.objectType = 6;
    npc.job = 46;
    npc.x = 28;
    npc.y = 33;
    return npc;
}

WorldActor WorldMonster() {
    WorldActor monster;
    monster.id = kWorldMonsterId;
    monster.name = "Slime";
    monster.objectType = 5;
    monster.job = 1002;
    monster.speed = 300;
    monster.x = 40;
    monster.y = 40;
    monster.wanderArea = {37, 37, 43, 43};
    return monster;
}

class LoginTestServerWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Ready()) << m_server.Error();
        m_server.AddAccount(WorldAccount());
        m_server.SetEventHandler([this](const LoginTestServer::Event& event) { m_events.push_back(event); });
    }

    void EnterMap() {
        std::string error;
        ASSERT_TRUE(m_client.EnterMap(m_server.AccountPort(), "walker", "pass", 0, error)) << error;
    }

    // Moves the world clock on by `steps` steps and gathers the moves 0x0086 sent.
    std::vector<Bytes> WanderFor(int32_t steps) {
        std::vector<Bytes> moves;
        for (int32_t step = 0; step < steps; ++step) {
            m_now += kWorldStepMs;
            m_server.AdvanceWorld(m_now);
            m_server.SetServerTick(m_now);
            m_client.Send({0x60, 0x03, 0, 0, 0, 0});  // keep-alive: its answer ends the wait
            std::vector<Bytes> seen;
            EXPECT_TRUE(m_client.WaitFor(0x007F, &seen));
            for (const Bytes& packet : seen) {
                if (WorldU16At(packet, 0) == 0x0086) moves.push_back(packet);
            }
        }
        return moves;
    }

    std::vector<std::pair<int32_t, int32_t>> PlayerCells() const {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (const LoginTestServer::Event& event : m_events) {
            if (event.kind == LoginTestServer::EventKind::kPlayerAt) {
                EXPECT_EQ(event.playerName, "Hero");
                cells.emplace_back(event.x, event.y);
            }
        }
        return cells;
    }

    testkit::ManualClock m_clock;
    platform::PosixSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .sockets = &m_sockets}};
    LoginTestServer m_server;
    testkit::LoginTestClient m_client{[this] { m_server.Poll(); }};
    std::vector<LoginTestServer::Event> m_events;
    uint32_t m_now = 5000;
};

// The actors come with the map-loaded notice, not before: a monster that
// wandered while the map was loading is shown where it stands then, and no
// move reaches a client whose map is not loaded.
TEST_F(LoginTestServerWorldTest, ShowsTheActorsAfterTheMapLoadedNotice) {
    m_server.AddWorldActor(WorldNpc());
    m_server.AddWorldActor(WorldMonster());
    EnterMap();
    m_server.AdvanceWorld(m_now);
    m_server.AdvanceWorld(m_now + kWorldStepMs);
    const WorldActor monster = m_server.WorldActors().at(1);
    ASSERT_NE(std::make_pair(monster.x, monster.y), std::make_pair(40, 40)) << "the monster did not wander";

    m_client.SendMapLoaded();
    std::map<uint32_t, Bytes> stands;
    for (int32_t count = 0; count < 2; ++count) {
        const std::optional<Bytes> packet = m_client.NextPacket();
        ASSERT_TRUE(packet);
        ASSERT_EQ(WorldU16At(*packet, 0), 0x0078) << "a packet before the stands";
        ASSERT_EQ(packet->size(), 55u);
        stands[WorldU32At(*packet, 3)] = *packet;
    }
    ASSERT_EQ(stands.size(), 2u);
    // Read as the client reads them.
    const Bytes& npcBytes = stands.at(kWorldNpcId);
    const auto npc = actorpacket::ParseActorEntry(npcBytes.data(), static_cast<int32_t>(npcBytes.size()));
    ASSERT_TRUE(npc);
    EXPECT_EQ(npc->objectType, 6);
    EXPECT_EQ(npc->Job(), 46);
    EXPECT_EQ(std::make_pair(npc->stand.x, npc->stand.y), std::make_pair(28, 33));
    const Bytes& slimeBytes = stands.at(kWorldMonsterId);
    const auto slime =
        actorpacket::ParseActorEntry(slimeBytes.data(), static_cast<int32_t>(slimeBytes.size()));
    ASSERT_TRUE(slime);
    EXPECT_EQ(slime->Id(), static_cast<int32_t>(kWorldMonsterId));
    EXPECT_EQ(slime->objectType, 5);
    EXPECT_EQ(slime->Job(), 1002);
    EXPECT_EQ(slime->stand.speed, 300);
    EXPECT_EQ(std::make_pair(slime->stand.x, slime->stand.y), std::make_pair(monster.x, monster.y));
}

// Monsters wander between walkable cells of their area, each move starting
// where the last one ended, on the server clock; NPCs stand still.
TEST_F(LoginTestServerWorldTest, MonstersWanderBetweenWalkableCellsOfTheirArea) {
    // Column 41 is a wall.
    m_server.SetMapSize(kWorldMapSize, kWorldMapSize, [](int32_t x, int32_t) { return x != 41; });
    m_server.AddWorldActor(WorldNpc());
    m_server.AddWorldActor(WorldMonster());
    EnterMap();
    m_client.SendMapLoaded();
    ASSERT_TRUE(m_client.WaitFor(0x0078));
    ASSERT_TRUE(m_client.WaitFor(0x0078));
    m_server.AdvanceWorld(m_now);  // the first call only plans the first move

    const std::vector<Bytes> moves = WanderFor(12);
    ASSERT_GE(moves.size(), 6u);
    int32_t x = 40;
    int32_t y = 40;
    uint32_t lastTick = 0;
    for (const Bytes& move : moves) {
        ASSERT_EQ(move.size(), 16u);
        EXPECT_EQ(WorldU32At(move, 2), kWorldMonsterId);
        const PackedMove route = UnpackMove(move.data() + 6);
        EXPECT_EQ(std::make_pair(route.x0, route.y0), std::make_pair(x, y));
        EXPECT_NE(std::make_pair(route.x1, route.y1), std::make_pair(x, y));
        EXPECT_TRUE(route.x1 >= 37 && route.x1 <= 43 && route.y1 >= 37 && route.y1 <= 43)
            << route.x1 << "," << route.y1;
        EXPECT_NE(route.x1, 41);
        const uint32_t tick = WorldU32At(move, 12);
        EXPECT_GT(tick, lastTick);
        lastTick = tick;
        x = route.x1;
        y = route.y1;
    }
    EXPECT_EQ(std::make_pair(m_server.WorldActors().at(1).x, m_server.WorldActors().at(1).y),
              std::make_pair(x, y));
    EXPECT_EQ(std::make_pair(m_server.WorldActors().at(0).x, m_server.WorldActors().at(0).y),
              std::make_pair(28, 33));
}

// A walk is answered with the player's move from the kept cell; a walk off
// the map or onto a cell that is not walkable is not answered and leaves the
// player where it was.
TEST_F(LoginTestServerWorldTest, KeepsThePlayersCellAndRefusesWalksOffTheWalkableCells) {
    m_server.SetMapSize(kWorldMapSize, kWorldMapSize,
                        [](int32_t x, int32_t y) { return !(x == 31 && y == 31); });
    EnterMap();
    EXPECT_EQ(m_server.PlayerCell("Hero"), std::make_pair(30, 30));
    EXPECT_FALSE(m_server.PlayerCell("Nobody"));

    m_client.Walk(31, 31);             // not walkable
    m_client.Walk(kWorldMapSize, 10);  // off the map
    m_client.Walk(33, 35);
    const std::optional<Bytes> move = m_client.NextPacket();
    ASSERT_TRUE(move);
    ASSERT_EQ(WorldU16At(*move, 0), 0x0087);
    const PackedMove route = UnpackMove(move->data() + 6);
    EXPECT_EQ(std::make_pair(route.x0, route.y0), std::make_pair(30, 30));
    EXPECT_EQ(std::make_pair(route.x1, route.y1), std::make_pair(33, 35));
    EXPECT_EQ(m_server.PlayerCell("Hero"), std::make_pair(33, 35));

    m_client.Walk(34, 36);
    ASSERT_TRUE(m_client.WaitFor(0x0087));
    EXPECT_EQ(PlayerCells(), (std::vector<std::pair<int32_t, int32_t>>{{30, 30}, {33, 35}, {34, 36}}));
}

Bytes WorldActOn(uint32_t target, uint8_t action) {
    platform::ByteWriter writer;
    writer.U16(0x0437);
    writer.U32(target);
    writer.U8(action);
    return writer.Bytes();
}

// An attack on a far actor moves nobody: the player keeps its cell, and the
// next answer the client gets is the walk it asks for afterwards.
TEST_F(LoginTestServerWorldTest, AnAttackLeavesThePlayerWhereItIs) {
    WorldActor monster = WorldMonster();
    monster.wanderArea = {};
    m_server.AddWorldActor(monster);
    EnterMap();
    for (const uint8_t action : {0, 7}) m_client.Send(WorldActOn(kWorldMonsterId, action));
    m_client.Walk(31, 30);
    const std::optional<Bytes> move = m_client.NextPacket();
    ASSERT_TRUE(move);
    ASSERT_EQ(WorldU16At(*move, 0), 0x0087);
    const PackedMove route = UnpackMove(move->data() + 6);
    EXPECT_EQ(std::make_pair(route.x0, route.y0), std::make_pair(30, 30));
    EXPECT_EQ(std::make_pair(route.x1, route.y1), std::make_pair(31, 30));
    EXPECT_EQ(PlayerCells(), (std::vector<std::pair<int32_t, int32_t>>{{30, 30}, {31, 30}}));
}

// A character made on the character server starts at the place the server
// was given, so that it can enter the server's map.
TEST_F(LoginTestServerWorldTest, MadeCharactersStartAtTheStartPlace) {
    m_server.SetStartPlace("field", 12, 34);
    std::string error;
    ASSERT_TRUE(m_client.EnterCharacterServer(m_server.AccountPort(), "walker", "pass", error)) << error;
    CharacterRecord made;
    made.SetName("Newcomer");
    made.SetU8(CharacterRecord::kSlotOffset, 3);
    m_client.Send(BuildMakeCharacter(made.bytes, 1));
    const std::optional<Bytes> answer = m_client.NextPacket();
    ASSERT_TRUE(answer);
    const std::optional<CharacterRecord> record = ParseAcceptMakeCharacter(answer->data(), answer->size());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->LastMap(), "field.gat");

    ASSERT_TRUE(m_client.SelectCharacter(3, error)) << error;
    EXPECT_EQ(m_client.MapName(), "field.gat");
    EXPECT_EQ(std::make_pair(m_client.EntryX(), m_client.EntryY()), std::make_pair(12, 34));
}

TEST_F(LoginTestServerWorldTest, NamesTheActorsOfTheMap) {
    m_server.AddWorldActor(WorldNpc());
    EnterMap();
    platform::ByteWriter unknown;
    unknown.U16(0x0368);
    unknown.U32(999);
    m_client.Send(unknown.Bytes());
    platform::ByteWriter known;
    known.U16(0x0368);
    known.U32(kWorldNpcId);
    m_client.Send(known.Bytes());

    const std::optional<Bytes> name = m_client.NextPacket();
    ASSERT_TRUE(name);
    ASSERT_EQ(WorldU16At(*name, 0), 0x0095);
    ASSERT_EQ(name->size(), 30u);
    EXPECT_EQ(WorldU32At(*name, 2), kWorldNpcId);
    EXPECT_EQ(testkit::ReadFixedText(name->data() + 6, 24), "Guide");
}

// Every packet each way is reported with its server, id and size; a packet
// that cannot be framed is reported and closes that connection only.
TEST_F(LoginTestServerWorldTest, ReportsPacketsAndBadPackets) {
    m_server.SetKeepReceived(false);
    EnterMap();
    EXPECT_TRUE(m_server.Received().empty());
    auto reported = [this](LoginTestServer::EventKind kind, testkit::ServerRole role, uint16_t id) {
        for (const LoginTestServer::Event& event : m_events) {
            if (event.kind == kind && event.role == role && event.packetId == id) return event.size;
        }
        return size_t{0};
    };
    using Kind = LoginTestServer::EventKind;
    using testkit::ServerRole;
    EXPECT_EQ(reported(Kind::kPacketReceived, ServerRole::kAccount, 0x0064), 55u);
    EXPECT_EQ(reported(Kind::kPacketSent, ServerRole::kCharacter, 0x006B), 27u + 155u);
    EXPECT_EQ(reported(Kind::kPacketReceived, ServerRole::kMap, 0x0436), 19u);
    EXPECT_EQ(reported(Kind::kPacketSent, ServerRole::kMap, 0x0073), 11u);

    testkit::LoginTestClient intruder([this] { m_server.Poll(); });
    ASSERT_TRUE(intruder.ConnectTo(m_server.MapPort()));
    intruder.Send({0xFF, 0xFF, 1, 2, 3});
    EXPECT_TRUE(intruder.WaitForClose());
    bool badReported = false;
    for (const LoginTestServer::Event& event : m_events) {
        badReported = badReported || (event.kind == Kind::kBadPacket && event.role == ServerRole::kMap &&
                                      event.packetId == 0xFFFF);
    }
    EXPECT_TRUE(badReported);
    m_client.Walk(31, 30);
    EXPECT_TRUE(m_client.WaitFor(0x0087));
}

// A client that leaves what it is sent unread is closed once its unsent
// bytes would pass the send cap (every packet up to the cap is kept), and
// the player is reported as leaving.
TEST_F(LoginTestServerWorldTest, ClosesAClientWhoseUnsentBytesPassTheCap) {
    EnterMap();
    m_client.SendMapLoaded();
    m_client.Send({0x60, 0x03, 0, 0, 0, 0});  // keep-alive: its answer comes after the notice was handled
    ASSERT_TRUE(m_client.WaitFor(0x007F));
    constexpr size_t kPacketSize = 60000;
    Bytes notice = {0x9A, 0x00, static_cast<uint8_t>(kPacketSize), static_cast<uint8_t>(kPacketSize >> 8)};
    notice.resize(kPacketSize, 'a');
    size_t queued = 0;
    while (queued < 100 && m_server.SendToMapPlayer(2000001, notice)) ++queued;
    EXPECT_LE(queued * kPacketSize, LoginTestServer::kSendCap);
    EXPECT_GT((queued + 1) * kPacketSize, LoginTestServer::kSendCap);
    EXPECT_TRUE(m_client.WaitForClose());

    using Kind = LoginTestServer::EventKind;
    std::vector<Kind> closing;
    for (const LoginTestServer::Event& event : m_events) {
        if (event.kind == Kind::kSendOverflow) {
            EXPECT_EQ(event.role, testkit::ServerRole::kMap);
            EXPECT_EQ(event.size, (queued + 1) * kPacketSize);
        }
        if (event.kind == Kind::kSendOverflow || event.kind == Kind::kPlayerLeft) closing.push_back(event.kind);
    }
    EXPECT_EQ(closing, (std::vector<Kind>{Kind::kSendOverflow, Kind::kPlayerLeft}));
}

// A fixed account port is taken again at once after the last server on it
// ended (the demo server restarts on its well-known port).
TEST(LoginTestServerPortTest, ListensOnTheAccountPortAsked) {
    uint16_t port = 0;
    {
        LoginTestServer first;
        ASSERT_TRUE(first.Ready()) << first.Error();
        port = first.AccountPort();
    }
    LoginTestServer second(testkit::SourcePath("src/net/packet_lengths.tsv"), port);
    ASSERT_TRUE(second.Ready()) << second.Error();
    EXPECT_EQ(second.AccountPort(), port);
    EXPECT_NE(second.CharacterPort(), port);
    LoginTestServer third(testkit::SourcePath("src/net/packet_lengths.tsv"), port);
    EXPECT_FALSE(third.Ready());
}

}  // namespace
