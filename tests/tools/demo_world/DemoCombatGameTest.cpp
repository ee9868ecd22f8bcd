// The demo map's fight over real loopback sockets: a player hits the
// training slime until it dies, drops its item and comes back; the slime hits
// back until the player dies; a bolted slime chases its caster as far as its
// meadow goes; a restart brings the dead player back to the spawn point.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DemoPacketFields.h"
#include "platform/ByteStream.h"
#include "platform/PosixSocket.h"
#include "platform/Services.h"
#include "sample_data/SampleItems.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoCombatGame.h"
#include "server/DemoItemGame.h"
#include "server/DemoPlayerGame.h"
#include "server/DemoWorld.h"
#include "support/LoginTestClient.h"
#include "support/LoginTestServer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

using CombatBytes = std::vector<uint8_t>;

constexpr uint32_t kCombatAlderId = 2000001;
constexpr uint32_t kCombatCorwinId = 2000002;
constexpr uint32_t kCombatTrainingSlimeId = 120005;
constexpr uint32_t kCombatMeadowSlimeId = 120001;
// The starting sheet's attack value (status 41), what a player's swing takes.
constexpr int32_t kCombatSwingDamage = 15;

CombatBytes AttackRequest(uint32_t targetId, uint8_t action) {
    platform::ByteWriter writer;
    writer.U16(0x0437);
    writer.U32(targetId);
    writer.U8(action);
    return std::move(writer.Bytes());
}

CombatBytes BoltRequest(uint32_t targetId) {
    platform::ByteWriter writer;
    writer.U16(0x0438);
    writer.U16(1);
    writer.U16(19);
    writer.U32(targetId);
    return std::move(writer.Bytes());
}

// What a 0x008A action packet says: who hit whom for how much.
struct CombatHit {
    uint32_t source = 0;
    uint32_t target = 0;
    int32_t damage = 0;
    uint8_t action = 0;
    bool operator==(const CombatHit&) const = default;
};

std::vector<CombatHit> HitsAmong(const std::vector<CombatBytes>& packets) {
    std::vector<CombatHit> hits;
    for (const CombatBytes& packet : packets) {
        if (DemoPacketU16(packet, 0) != 0x008A) continue;
        EXPECT_EQ(packet.size(), 29u);
        hits.push_back({DemoPacketU32(packet, 2), DemoPacketU32(packet, 6), static_cast<int16_t>(DemoPacketU16(packet, 22)),
                        packet.at(26)});
    }
    return hits;
}

// The ids of the 0x0080 packets with vanish kind 1 (died) among `packets`.
std::vector<uint32_t> DeathsAmong(const std::vector<CombatBytes>& packets) {
    std::vector<uint32_t> ids;
    for (const CombatBytes& packet : packets) {
        if (DemoPacketU16(packet, 0) == 0x0080 && packet.at(6) == 1) ids.push_back(DemoPacketU32(packet, 2));
    }
    return ids;
}

std::vector<int32_t> HpValuesAmong(const std::vector<CombatBytes>& packets) {
    std::vector<int32_t> values;
    for (const CombatBytes& packet : packets) {
        if (DemoPacketU16(packet, 0) == 0x00B0 && DemoPacketU16(packet, 2) == 5)
            values.push_back(static_cast<int32_t>(DemoPacketU32(packet, 4)));
    }
    return values;
}

const CombatBytes* FindAmong(const std::vector<CombatBytes>& packets, uint16_t id) {
    for (const CombatBytes& packet : packets) {
        if (DemoPacketU16(packet, 0) == id) return &packet;
    }
    return nullptr;
}

class DemoCombatGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Ready()) << m_server.Error();
        demo_server::PopulateDemoWorld(m_server);
        m_server.AddMapGame(&m_players);
        m_server.AddMapGame(&m_items);
        m_server.AddMapGame(&m_combat);
        m_players.SetSkillHitHandler([this](uint32_t caster, uint32_t target, int32_t damage) {
            m_combat.HitWithSkill(caster, target, damage);
        });
        std::string error;
        ASSERT_TRUE(m_alder.EnterMap(m_server.AccountPort(), demo_server::kDemoAccountName,
                                     demo_server::kDemoPassword, 0, error))
            << error;
        ASSERT_TRUE(m_corwin.EnterMap(m_server.AccountPort(), demo_server::kGuestAccountName,
                                      demo_server::kGuestPassword, 0, error))
            << error;
        m_alder.SendMapLoaded();
        ASSERT_TRUE(Settle(m_alder).has_value());
        m_corwin.SendMapLoaded();
        ASSERT_TRUE(Settle(m_corwin).has_value());
        m_log.clear();
    }

    // Sends a keep-alive and returns every packet up to its answer, which
    // comes after every answer to what was sent before.
    std::optional<std::vector<CombatBytes>> Settle(testkit::LoginTestClient& client) {
        client.Send({0x60, 0x03, 0, 0, 0, 0});
        std::vector<CombatBytes> seen;
        if (!client.WaitFor(0x007F, &seen)) return std::nullopt;
        return seen;
    }

    // Alder sends `request`; what Alder and Corwin get from it.
    std::vector<CombatBytes> AlderSends(const CombatBytes& request, std::vector<CombatBytes>* corwinSees = nullptr) {
        m_alder.Send(request);
        return Collect(corwinSees);
    }

    // The fight's turn at `nowMs`; what Alder and Corwin get from it.
    std::vector<CombatBytes> TickAt(uint32_t nowMs, std::vector<CombatBytes>* corwinSees = nullptr) {
        m_now = nowMs;
        m_combat.Tick();
        return Collect(corwinSees);
    }

    std::vector<CombatBytes> Collect(std::vector<CombatBytes>* corwinSees) {
        std::optional<std::vector<CombatBytes>> alder = Settle(m_alder);
        std::optional<std::vector<CombatBytes>> corwin = Settle(m_corwin);
        EXPECT_TRUE(alder && corwin);
        if (corwinSees != nullptr && corwin) *corwinSees = *corwin;
        return alder.value_or(std::vector<CombatBytes>{});
    }

    // Walks Alder from the spawn cell to the cell east of the training slime,
    // two cells: the walk is over 300 ms after m_now.
    void AlderBesideTheTrainingSlime() {
        m_server.SetServerTick(m_now);
        m_alder.Walk(sample_world::kTrainingCellX + 1, sample_world::kTrainingCellY);
        ASSERT_TRUE(Settle(m_alder).has_value());
    }

    uint32_t m_now = 50000;
    testkit::ManualClock m_clock;
    platform::PosixSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .sockets = &m_sockets}};
    testkit::LoginTestServer m_server;
    std::vector<std::string> m_log;
    demo_server::DemoPlayerGame m_players{[this] { return m_now; }};
    demo_server::DemoItemGame m_items{m_server, m_players, [this](const std::string& line) { m_log.push_back(line); }};
    demo_server::DemoCombatGame m_combat{m_server, m_players, m_items, demo_server::DemoMonsters(),
                                         [this] { return m_now; },
                                         [this](const std::string& line) { m_log.push_back(line); }};
    testkit::LoginTestClient m_alder{[this] { m_server.Poll(); }, 3000};
    testkit::LoginTestClient m_corwin{[this] { m_server.Poll(); }, 3000};
};

// The training slime has 40 HP: three swings of 15, one a second, kill it.
// It falls on its home cell with a red tonic and is back there 10 s later.
TEST_F(DemoCombatGameTest, SwingsKillTheTrainingSlimeWhichDropsItsItemAndComesBack) {
    AlderBesideTheTrainingSlime();
    std::vector<CombatBytes> corwin;
    const std::vector<CombatBytes> first = AlderSends(AttackRequest(kCombatTrainingSlimeId, 0), &corwin);
    const CombatHit swing{kCombatAlderId, kCombatTrainingSlimeId, kCombatSwingDamage, 0};
    EXPECT_EQ(HitsAmong(first), std::vector<CombatHit>{swing});
    EXPECT_EQ(HitsAmong(corwin), std::vector<CombatHit>{swing});

    // A second request before the swing is over does nothing.
    m_now += 999;
    EXPECT_TRUE(HitsAmong(AlderSends(AttackRequest(kCombatTrainingSlimeId, 0))).empty());
    m_now += 1;
    EXPECT_EQ(HitsAmong(AlderSends(AttackRequest(kCombatTrainingSlimeId, 0))), std::vector<CombatHit>{swing});
    m_now += 1000;
    const std::vector<CombatBytes> last = AlderSends(AttackRequest(kCombatTrainingSlimeId, 0), &corwin);
    EXPECT_EQ(HitsAmong(last), std::vector<CombatHit>{swing});
    EXPECT_EQ(DeathsAmong(corwin), std::vector<uint32_t>{kCombatTrainingSlimeId});
    const CombatBytes* drop = FindAmong(corwin, 0x009E);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(DemoPacketU32(*drop, 6), static_cast<uint32_t>(sample_world::kRedTonicId));
    EXPECT_EQ(DemoPacketU16(*drop, 11), sample_world::kTrainingCellX);
    EXPECT_EQ(DemoPacketU16(*drop, 13), sample_world::kTrainingCellY);
    EXPECT_EQ(m_combat.MonsterHp(kCombatTrainingSlimeId), 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{
                         "Alder hits Training Slime 120005 for 15, 25 HP left",
                         "Alder hits Training Slime 120005 for 15, 10 HP left",
                         "Alder hits Training Slime 120005 for 15, 0 HP left",
                         "Training Slime 120005 dies",
                         "Training Slime 120005 drops 1 x Red Tonic at 37,40",
                     }));

    // Dead: no more swings at it, and it does not hit back.
    m_now += 1000;
    EXPECT_TRUE(HitsAmong(AlderSends(AttackRequest(kCombatTrainingSlimeId, 0))).empty());
    const uint32_t diedAt = m_now - 1000;
    EXPECT_EQ(FindAmong(TickAt(diedAt + 9999, &corwin), 0x0078), nullptr);
    EXPECT_TRUE(HitsAmong(corwin).empty());
    m_log.clear();
    TickAt(diedAt + 10000, &corwin);
    const CombatBytes* back = FindAmong(corwin, 0x0078);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(DemoPacketU32(*back, 3), kCombatTrainingSlimeId);
    EXPECT_EQ(m_combat.MonsterHp(kCombatTrainingSlimeId), 40);
    EXPECT_EQ(m_log.front(), "Training Slime 120005 respawns at 37,40");
}

// An attack on a monster out of reach (three cells from the spawn cell, the
// range being one cell and a cell of slack) is answered with the 16-byte
// out-of-range packet: the monster's cell, the player's cell, the range. Nobody
// moves and nobody is hit, for either action. Two cells away in a straight
// line, where the client counts itself in range, the swing lands.
TEST_F(DemoCombatGameTest, AnAttackOutOfReachIsAnsweredWithBothCellsAndMovesNobody) {
    const std::pair<int32_t, int32_t> spawn = {sample_world::kSpawnCellX, sample_world::kSpawnCellY};
    ASSERT_EQ(m_server.PlayerCell("Alder"), spawn);
    for (const uint8_t action : {0, 7}) {
        std::vector<CombatBytes> corwin;
        const std::vector<CombatBytes> answer = AlderSends(AttackRequest(kCombatTrainingSlimeId, action), &corwin);
        const CombatBytes* refusal = FindAmong(answer, 0x0139);
        ASSERT_NE(refusal, nullptr) << int{action};
        ASSERT_EQ(refusal->size(), 16u);
        EXPECT_EQ(DemoPacketU32(*refusal, 2), kCombatTrainingSlimeId);
        EXPECT_EQ(DemoPacketU16(*refusal, 6), sample_world::kTrainingCellX);
        EXPECT_EQ(DemoPacketU16(*refusal, 8), sample_world::kTrainingCellY);
        EXPECT_EQ(DemoPacketU16(*refusal, 10), spawn.first);
        EXPECT_EQ(DemoPacketU16(*refusal, 12), spawn.second);
        EXPECT_EQ(DemoPacketU16(*refusal, 14), 1);
        EXPECT_EQ(FindAmong(answer, 0x0087), nullptr);
        EXPECT_TRUE(HitsAmong(answer).empty());
        EXPECT_EQ(FindAmong(corwin, 0x0139), nullptr) << "only the attacker hears it";
        EXPECT_EQ(m_server.PlayerCell("Alder"), spawn);
        // Nothing swings later either.
        EXPECT_TRUE(HitsAmong(TickAt(m_now + 5000)).empty());
    }
    EXPECT_EQ(m_combat.MonsterHp(kCombatTrainingSlimeId), 40);
    EXPECT_EQ(m_log.front(), "Alder is too far from Training Slime 120005 to hit it");

    m_server.SetServerTick(m_now);
    m_alder.Walk(sample_world::kTrainingCellX + 2, sample_world::kTrainingCellY);
    ASSERT_TRUE(Settle(m_alder).has_value());
    const std::vector<CombatBytes> swung = AlderSends(AttackRequest(kCombatTrainingSlimeId, 0));
    EXPECT_EQ(FindAmong(swung, 0x0139), nullptr);
    EXPECT_EQ(HitsAmong(swung),
              (std::vector<CombatHit>{{kCombatAlderId, kCombatTrainingSlimeId, kCombatSwingDamage, 0}}));
}

// A continuous attack (action 7) swings once a second by itself until the
// player walks.
TEST_F(DemoCombatGameTest, AContinuousAttackSwingsEverySecondUntilThePlayerWalks) {
    AlderBesideTheTrainingSlime();
    const CombatHit swing{kCombatAlderId, kCombatTrainingSlimeId, kCombatSwingDamage, 0};
    EXPECT_EQ(HitsAmong(AlderSends(AttackRequest(kCombatTrainingSlimeId, 7))), std::vector<CombatHit>{swing});
    // The slime's own answer comes with each turn; only Alder's swings count here.
    const auto alderSwings = [](const std::vector<CombatBytes>& packets) {
        size_t count = 0;
        for (const CombatHit& hit : HitsAmong(packets)) count += hit.source == kCombatAlderId ? 1 : 0;
        return count;
    };
    EXPECT_EQ(alderSwings(TickAt(m_now + 999)), 0u);
    EXPECT_EQ(alderSwings(TickAt(m_now + 1)), 1u);
    EXPECT_EQ(m_combat.MonsterHp(kCombatTrainingSlimeId), 10);
    // A walk onto the same cell: the player stays in reach, the attack ends.
    m_alder.Walk(sample_world::kTrainingCellX + 1, sample_world::kTrainingCellY);
    ASSERT_TRUE(Settle(m_alder).has_value());
    EXPECT_EQ(alderSwings(TickAt(m_now + 1000)), 0u);
    EXPECT_EQ(m_combat.MonsterHp(kCombatTrainingSlimeId), 10);
}

// The training slime takes 2 HP every 1.5 s from a player beside it, once
// the player's walk there is over; at 0 HP the player dies for everyone on
// the map and is left alone; a restart puts it on the spawn cell with full
// HP.
TEST_F(DemoCombatGameTest, TheSlimeHitsBackUntilThePlayerDiesAndARestartRevivesIt) {
    AlderBesideTheTrainingSlime();
    m_players.Sheet(kCombatAlderId)->hp = 4;
    std::vector<CombatBytes> corwin;
    const CombatHit bite{kCombatTrainingSlimeId, kCombatAlderId, 2, 0};
    EXPECT_TRUE(HitsAmong(TickAt(m_now + 299)).empty());
    const std::vector<CombatBytes> first = TickAt(m_now + 1, &corwin);
    EXPECT_EQ(HitsAmong(first), std::vector<CombatHit>{bite});
    EXPECT_EQ(HitsAmong(corwin), std::vector<CombatHit>{bite});
    EXPECT_EQ(HpValuesAmong(first), std::vector<int32_t>{2});
    EXPECT_TRUE(HpValuesAmong(corwin).empty());

    EXPECT_TRUE(HitsAmong(TickAt(m_now + 1499)).empty());
    const std::vector<CombatBytes> fatal = TickAt(m_now + 1, &corwin);
    EXPECT_EQ(HpValuesAmong(fatal), std::vector<int32_t>{0});
    EXPECT_EQ(DeathsAmong(fatal), std::vector<uint32_t>{kCombatAlderId});
    EXPECT_EQ(DeathsAmong(corwin), std::vector<uint32_t>{kCombatAlderId});
    EXPECT_EQ(m_log, (std::vector<std::string>{"Training Slime 120005 hits Alder for 2, 2 HP left",
                                               "Training Slime 120005 hits Alder for 2, 0 HP left", "Alder dies"}));
    // The dead are not hit again and cannot swing.
    EXPECT_TRUE(HitsAmong(TickAt(m_now + 3000)).empty());
    EXPECT_TRUE(HitsAmong(AlderSends(AttackRequest(kCombatTrainingSlimeId, 0))).empty());

    std::vector<testkit::LoginTestServer::Event> restarts;
    m_server.SetEventHandler([&restarts](const testkit::LoginTestServer::Event& event) {
        if (event.kind == testkit::LoginTestServer::EventKind::kPlayerRestarted) restarts.push_back(event);
    });
    const std::vector<CombatBytes> moved = AlderSends({0xB2, 0x00, 0});
    const CombatBytes* mapMove = FindAmong(moved, 0x0091);
    ASSERT_NE(mapMove, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapMove->data() + 2)), "sample.gat");
    EXPECT_EQ(DemoPacketU16(*mapMove, 18), sample_world::kSpawnCellX);
    EXPECT_EQ(DemoPacketU16(*mapMove, 20), sample_world::kSpawnCellY);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].playerName, "Alder");
    m_alder.SendMapLoaded();
    const std::optional<std::vector<CombatBytes>> entry = Settle(m_alder);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(HpValuesAmong(*entry), std::vector<int32_t>{420});
    EXPECT_TRUE(m_players.IsAlive(kCombatAlderId));
}

// A monster that reaches two cells hits the nearest living player within
// them: Alder one cell away before Corwin two cells away; once Alder walks
// out of reach, Corwin.
TEST_F(DemoCombatGameTest, AMonsterHitsTheNearestPlayerWithinItsRange) {
    static constexpr demo_server::DemoMonsterKind kSpitter = {
        "Spitter", sample_world::kMonsterJob, 50, 5, 2, 1000, 0, 300, sample_world::kAppleId, 1, 10000, false};
    // Corwin stands on (44, 36); the spitter two cells west and south of him.
    const demo_server::DemoMonster spitter = {130999, &kSpitter, sample_world::kMapName, 42, 38};
    testkit::LoginTestServer::WorldActor actor;
    actor.id = spitter.id;
    actor.name = kSpitter.name;
    actor.objectType = 5;
    actor.job = kSpitter.job;
    actor.x = spitter.homeX;
    actor.y = spitter.homeY;
    actor.mapName = sample_world::kMapName;
    m_server.AddWorldActor(actor);
    demo_server::DemoCombatGame spitting{m_server, m_players, m_items, {spitter}, [this] { return m_now; },
                                         [](const std::string&) {}};
    const auto tickSpitter = [&](uint32_t nowMs) {
        m_now = nowMs;
        spitting.Tick();
        return Collect(nullptr);
    };

    m_alder.Walk(41, 39);
    ASSERT_TRUE(Settle(m_alder).has_value());
    EXPECT_EQ(HitsAmong(tickSpitter(m_now)), (std::vector<CombatHit>{{spitter.id, kCombatAlderId, 5, 0}}));
    m_alder.Walk(38, 40);
    ASSERT_TRUE(Settle(m_alder).has_value());
    EXPECT_TRUE(HitsAmong(tickSpitter(m_now + 999)).empty());
    EXPECT_EQ(HitsAmong(tickSpitter(m_now + 1)), (std::vector<CombatHit>{{spitter.id, kCombatCorwinId, 5, 0}}));
}

// A crowd of two brawlers stands on (39, 39) and (40, 39), both next to
// Alder on the spawn cell (40, 40). They have 60 HP and hit each other for 9
// once a second, never Alder: the first's seventh hit fells the second, which
// leaves nothing behind and is back at home 5 s later, when the two go on:
// the second's first hit fells the first.
TEST_F(DemoCombatGameTest, BrawlersOfACrowdFightEachOtherAndLeavePlayersAlone) {
    const demo_server::DemoMonsterKind* brawler = demo_server::FindCrowdKind("brawler");
    ASSERT_NE(brawler, nullptr);
    const std::vector<demo_server::DemoMonster> crowd = demo_server::AddCrowd(m_server, 2, *brawler);
    ASSERT_EQ(crowd.size(), 2u);
    const uint32_t first = crowd[0].id;
    const uint32_t second = crowd[1].id;
    const auto logLine = [this](const std::string& line) { m_log.push_back(line); };
    demo_server::DemoCombatGame brawling{m_server, m_players, m_items, crowd, [this] { return m_now; }, logLine};
    const auto tickBrawlers = [&](uint32_t nowMs, std::vector<CombatBytes>* corwinSees = nullptr) {
        m_now = nowMs;
        brawling.Tick();
        return Collect(corwinSees);
    };
    const uint32_t start = m_now;
    const std::vector<CombatHit> exchange = {{first, second, 9, 0}, {second, first, 9, 0}};

    std::vector<CombatBytes> corwinSees;
    EXPECT_EQ(HitsAmong(tickBrawlers(start, &corwinSees)), exchange);
    EXPECT_EQ(HitsAmong(corwinSees), exchange) << "everyone on the map sees the fight";
    EXPECT_TRUE(HitsAmong(tickBrawlers(start + 999)).empty());
    for (uint32_t turn = 1; turn <= 5; ++turn)
        EXPECT_EQ(HitsAmong(tickBrawlers(start + turn * 1000)), exchange) << turn << " s";
    const std::vector<CombatBytes> felled = tickBrawlers(start + 6000);
    EXPECT_EQ(HitsAmong(felled), (std::vector<CombatHit>{{first, second, 9, 0}}));
    EXPECT_EQ(DeathsAmong(felled), (std::vector<uint32_t>{second}));
    EXPECT_EQ(brawling.MonsterHp(second), 0);
    EXPECT_EQ(brawling.MonsterHp(first), 6);
    EXPECT_TRUE(HitsAmong(tickBrawlers(start + 7000)).empty()) << "nobody is left to fight";
    EXPECT_TRUE(HitsAmong(tickBrawlers(start + 11000)).empty());
    EXPECT_EQ(brawling.MonsterHp(second), 60);
    // The first, left with 6 HP, falls to the second's first hit.
    const std::vector<CombatBytes> resumed = tickBrawlers(start + 11001);
    EXPECT_EQ(HitsAmong(resumed), exchange);
    EXPECT_EQ(DeathsAmong(resumed), (std::vector<uint32_t>{first}));

    const std::string firstName = "Brawler Slime " + std::to_string(first);
    const std::string secondName = "Brawler Slime " + std::to_string(second);
    EXPECT_EQ(m_log, (std::vector<std::string>{secondName + " dies", secondName + " respawns at 40,39",
                                               firstName + " dies"}));
}

// A bolt from afar takes 45 of a meadow slime's 60 HP; the slime walks toward
// its caster one cell per 300 ms and stops at the edge of its meadow (6 cells
// from home); a second bolt kills it and its apple falls where it stands.
TEST_F(DemoCombatGameTest, ABoltedSlimeChasesToTheEdgeOfItsMeadowAndASecondBoltKillsIt) {
    const demo_server::DemoMonster& slime = demo_server::DemoMonsters().front();
    ASSERT_EQ(slime.id, kCombatMeadowSlimeId);
    std::vector<CombatBytes> corwin;
    const std::vector<CombatBytes> bolted = AlderSends(BoltRequest(kCombatMeadowSlimeId));
    ASSERT_NE(FindAmong(bolted, 0x01DE), nullptr);
    EXPECT_EQ(m_combat.MonsterHp(kCombatMeadowSlimeId), 15);

    // Home (28, 30); Alder on (40, 40): the steps go diagonally to (34, 36).
    const uint32_t boltedAt = m_now;
    int32_t steps = 0;
    for (uint32_t elapsed = 0; elapsed <= 12 * 300; elapsed += 300) {
        TickAt(boltedAt + elapsed, &corwin);
        for (const CombatBytes& packet : corwin) {
            if (DemoPacketU16(packet, 0) == 0x0086 && DemoPacketU32(packet, 2) == kCombatMeadowSlimeId) ++steps;
        }
    }
    EXPECT_EQ(steps, 6);
    const testkit::LoginTestServer::WorldActor* actor = m_server.FindWorldActor(kCombatMeadowSlimeId);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(std::make_pair(actor->x, actor->y), std::make_pair(slime.homeX + 6, slime.homeY + 6));

    ASSERT_GE(m_now - boltedAt, 2000u);  // the bolt's cooldown is over
    m_log.clear();
    AlderSends(BoltRequest(kCombatMeadowSlimeId), &corwin);
    EXPECT_EQ(DeathsAmong(corwin), std::vector<uint32_t>{kCombatMeadowSlimeId});
    EXPECT_EQ(m_log, (std::vector<std::string>{"Alder hits Slime 120001 for 45, 0 HP left", "Slime 120001 dies",
                                               "Slime 120001 drops 1 x Apple at 34,36"}));
}

}  // namespace
