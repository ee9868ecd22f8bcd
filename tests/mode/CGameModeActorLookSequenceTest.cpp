/*
 * Plays one continuous story through the game mode: a character and a monster appear, the monster
 * walks its route, and the character changes its look, hides, dies and returns. Packets go in
 * through Receive, RunFor lets time pass, and the actors in the world are then inspected. The
 * order of the steps matters, because each block starts from the state the block before it left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ActorPacketHarness.h"
#include "actor/CPc.h"
#include "effect/CMorEffect.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "support/FakeSocket.h"

namespace {

using actorpackettest::ConnectedActorPacketFixture;
using actorpackettest::ActorProbe;
using actorpackettest::PacketBytes;

constexpr int32_t kSequenceCharacter = 301;
constexpr int32_t kSequenceWalker = 302;
constexpr int32_t kSequenceCellTime = 200;  // ms per cell
constexpr int32_t kSequenceDeadState = 3;

// The actor fixture on a fake map-server peer.
class ActorLookSequenceTest : public ConnectedActorPacketFixture {
protected:
    // The option bits 0x02 and 0x04 hide an actor.
    static bool IsHidden(const CGameActor& actor) { return (actor.m_effectState & (0x02u | 0x04u)) != 0; }

    static int32_t SequenceEffectCount(const CGameActor& actor, int32_t effectId) {
        // Null entries in the effect list are skipped, so only effects with the wanted id count.
        return static_cast<int32_t>(std::count_if(
            actor.GetEffectList().begin(), actor.GetEffectList().end(), [effectId](const CMorEffect* effect) {
                return effect != nullptr && effect->GetEffectId() == effectId;
            }));
    }
};

// A standing character (0x09FF, object type 0) with its appearance flags
// and effect-state word.
PacketBytes StandingCharacter(uint32_t flags, uint32_t effectState) {
    const std::string name = "Rin";
    // The name follows the 84 fixed bytes without a terminator, so the length at 2 is what ends
    // it: 84 + 3 = 87 for "Rin".
    PacketBytes packet(0x09FF, 84 + name.size());
    packet.U16(2, static_cast<uint32_t>(84 + name.size())).U8(4, 0).U32(5, kSequenceCharacter).U32(9, 4242);
    packet.U16(13, 150).U32(19, effectState).U16(23, 7).U16(25, 21).U32(57, flags).U8(62, 1);
    packet.Position(63, 12, 14, 4).U16(69, 50).Text(84, name);
    return packet;
}

// A monster (0x09FD, object type 5) walking from (10, 12) to (15, 12).
PacketBytes WalkingMonster(uint32_t serverTick) {
    PacketBytes packet(0x09FD, 90);
    packet.U16(2, 90).U8(4, 5).U32(5, kSequenceWalker).U16(13, kSequenceCellTime).U16(23, 1002);
    packet.U32(37, serverTick).Route(67, PackedMove{10, 12, 15, 12, 8, 8}).U16(75, 20);
    packet.U32(79, 100).U32(83, 100);
    return packet;
}

TEST_F(ActorLookSequenceTest, ActorsAppearChangeTheirLookHideDieAndComeBack) {
    const size_t before = m_world->GetActors().size();
    // The walk is stamped with the current server time, so the walker is expected on its first
    // cell.
    Receive({StandingCharacter(0x0010, 0), WalkingMonster(GetClientState().GetServerTime())});
    ASSERT_EQ(m_world->GetActors().size(), before + 2);
    auto* character = dynamic_cast<CPc*>(m_world->GetActor(kSequenceCharacter));
    auto* walker = dynamic_cast<ActorProbe*>(m_world->GetActor(kSequenceWalker));
    ASSERT_NE(character, nullptr);
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(character->m_job, 7);
    EXPECT_EQ(character->m_head, 21);
    EXPECT_EQ(CellOf(*character), std::make_pair(12, 14));
    EXPECT_EQ(m_mode.GetNameCards().GetName(kSequenceCharacter), "Rin");
    EXPECT_EQ(SequenceEffectCount(*character, 254), 1);
    EXPECT_EQ(SequenceEffectCount(*character, 1132), 1);
    EXPECT_FALSE(IsHidden(*character));
    EXPECT_EQ(CellOf(*walker), std::make_pair(10, 12));

    // Two cell times on the walker is two cells further; after its fifth it stands.
    RunFor(2 * kSequenceCellTime);
    EXPECT_EQ(CellOf(*walker), std::make_pair(12, 12));
    // Five cells take 1000 ms, and this brings the time walked to 400 + 800 = 1200 ms, so the
    // walker has arrived.
    RunFor(4 * kSequenceCellTime);
    EXPECT_EQ(CellOf(*walker), std::make_pair(15, 12));
    EXPECT_EQ(walker->m_state, 0);

    // The character changes job and hair, then hides.
    Receive({
        PacketBytes(0x01D7, 15).U32(2, kSequenceCharacter).U8(6, 0).U32(7, 4002),
        PacketBytes(0x00C3, 8).U32(2, kSequenceCharacter).U8(6, 1).U8(7, 5),
        PacketBytes(0x0229, 15).U32(2, kSequenceCharacter).U32(10, 0x02),
    });
    // The byte at 6 picks what changes: 0 sets the job and 1 the head. The first packet has a
    // 32-bit value, which 4002 needs.
    EXPECT_EQ(character->m_job, 4002);
    EXPECT_EQ(character->m_head, 5);
    EXPECT_TRUE(IsHidden(*character));
    // Seen again while hidden: its state effects go.
    Receive({StandingCharacter(0x0010, 0x02)});
    // The same id updates the actor already there, so the count stays. Flag 0x0010 is sent again,
    // yet effects 254 and 1132 are gone because of the hiding bit 0x02.
    EXPECT_EQ(m_world->GetActors().size(), before + 2);
    EXPECT_EQ(SequenceEffectCount(*character, 254), 0);
    EXPECT_EQ(SequenceEffectCount(*character, 1132), 0);

    // It comes out of hiding, dies, and is brought back.
    Receive({
        PacketBytes(0x0229, 15).U32(2, kSequenceCharacter).U32(10, 0),
        PacketBytes(0x0080, 7).U32(2, kSequenceCharacter).U8(6, 1),
    });
    EXPECT_FALSE(IsHidden(*character));
    RunFor(500);
    EXPECT_EQ(character->m_state, kSequenceDeadState);
    Receive({PacketBytes(0x0148, 8).U32(2, kSequenceCharacter)});
    RunFor(100);
    EXPECT_NE(character->m_state, kSequenceDeadState);
    // Death and return keep the same object, so the pointer taken at the start still matches the
    // id.
    EXPECT_EQ(m_world->GetActor(kSequenceCharacter), character);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 0);
}

}  // namespace
