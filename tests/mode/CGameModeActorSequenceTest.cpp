/*
 * Drives one scene over a fake server connection: a batch of packets puts a standing monster, a
 * walking monster and a character on the map, and later batches make them turn, walk, attack and
 * leave. After each batch, or after letting time run, the test looks the actors up by id and
 * checks cell, rotation or last action. The steps build on each other, so a late position depends
 * on the earlier waits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ActorPacketHarness.h"
#include "actor/CPc.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "support/FakeSocket.h"

namespace {

using actorpackettest::ConnectedActorPacketFixture;
using actorpackettest::ActorProbe;
using actorpackettest::PacketBytes;

constexpr int32_t kStandingMonster = 201;
constexpr int32_t kWalkingMonster = 202;
constexpr int32_t kCharacter = 203;
constexpr int32_t kCellTime = 200;  // ms per cell

// The actor fixture on a fake map-server peer.
class ActorSequenceTest : public ConnectedActorPacketFixture {
protected:
    uint32_t ServerNow() const { return GetClientState().GetServerTime(); }

    // Gives null both when the id has no actor and when the actor is of another class, so one
    // check covers presence and type.
    ActorProbe* Probe(int32_t id) const {
        return dynamic_cast<ActorProbe*>(m_world->GetActor(static_cast<uint32_t>(id)));
    }
};

TEST_F(ActorSequenceTest, ActorsAppearMoveActAndVanishOnTheMap) {
    // Counts the actors that are there before the first packet; later counts are relative to it.
    const size_t before = m_world->GetActors().size();
    const uint32_t start = ServerNow();
    Receive({
        PacketBytes(0x0078, 55)
            .U8(2, 5)
            .U32(3, kStandingMonster)
            .U16(7, kCellTime)
            .U16(15, 1002)
            .Position(47, 15, 15, 0),
        PacketBytes(0x007B, 60)
            .U32(2, kWalkingMonster)
            .U16(6, kCellTime)
            .U16(14, 1002)
            .U32(22, start)
            .Route(50, PackedMove{10, 20, 14, 20, 8, 8}),
        PacketBytes(0x01D8, 58).U32(2, kCharacter).U16(6, 150).U16(14, 7).Position(50, 25, 25, 4),
    });
    ASSERT_EQ(m_world->GetActors().size(), before + 3);
    ASSERT_NE(Probe(kStandingMonster), nullptr);
    ASSERT_NE(Probe(kWalkingMonster), nullptr);
    ASSERT_NE(dynamic_cast<CPc*>(m_world->GetActor(kCharacter)), nullptr);
    EXPECT_EQ(CellOf(*Probe(kStandingMonster)), std::make_pair(15, 15));
    EXPECT_EQ(CellOf(*Probe(kWalkingMonster)), std::make_pair(10, 20));
    EXPECT_EQ(CellOf(*m_world->GetActor(kCharacter)), std::make_pair(25, 25));
    EXPECT_FLOAT_EQ(m_world->GetActor(kCharacter)->m_rotation, 0.0f);

    // Two cell times later the walker is two cells on; after its fourth cell it stands.
    RunFor(2 * kCellTime);
    // 400 ms at 200 ms per cell is two cells, so x goes from 10 to 12.
    EXPECT_EQ(CellOf(*Probe(kWalkingMonster)), std::make_pair(12, 20));
    // The route of four cells needs 800 ms; 1000 ms have now passed, which leaves time for the
    // walker to return to state 0.
    RunFor(3 * kCellTime);
    EXPECT_EQ(CellOf(*Probe(kWalkingMonster)), std::make_pair(14, 20));
    EXPECT_EQ(Probe(kWalkingMonster)->m_state, 0);

    // The standing monster turns, walks three cells and attacks the character.
    Receive({
        PacketBytes(0x009C, 9).U32(2, kStandingMonster).U8(8, 2),
        PacketBytes(0x0086, 16)
            .U32(2, kStandingMonster)
            .Route(6, PackedMove{15, 15, 15, 18, 8, 8})
            .U32(12, ServerNow()),
    });
    // Both directions checked here fit 180 plus 45 per step: 2 gives 270, and the character's 4
    // gives 360, that is 0.
    EXPECT_FLOAT_EQ(Probe(kStandingMonster)->m_rotation, 270.0f);
    // Three cells take 600 ms; the fourth cell time is slack.
    RunFor(4 * kCellTime);
    EXPECT_EQ(CellOf(*Probe(kStandingMonster)), std::make_pair(15, 18));
    Receive({PacketBytes(0x008A, 29)
                 .U32(2, kStandingMonster)
                 .U32(6, kCharacter)
                 .U32(10, ServerNow())
                 .U32(14, 400)
                 .U32(18, 300)
                 .U16(22, 25)
                 .U16(24, 1)});
    EXPECT_EQ(Probe(kStandingMonster)->act.targetId, kCharacter);
    EXPECT_EQ(Probe(kStandingMonster)->act.damage, 25);

    // The walker goes out of sight; the other monster dies and stays.
    Receive({
        PacketBytes(0x0080, 7).U32(2, kWalkingMonster).U8(6, 0),
        PacketBytes(0x0080, 7).U32(2, kStandingMonster).U8(6, 1),
    });
    EXPECT_EQ(m_world->GetActor(kWalkingMonster), nullptr);
    // It gives up its id and fades out; the world drops it when the fade ends.
    ASSERT_NE(Probe(kStandingMonster), nullptr);
    EXPECT_EQ(Probe(kStandingMonster)->MessageIds().back(), 28);
    size_t withIds = 0;
    for (const CGameActor* actor : m_world->GetActors()) withIds += actor->m_id > 0 ? 1 : 0;
    // Three actors came and the walker left, so the character and the dying monster make up the
    // two.
    EXPECT_EQ(withIds, before + 2);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 0);
}

}  // namespace
