/*
 * Checks how the game mode turns action, rank, marked id and map type packets into actor messages
 * and flags. Most tests put a probe into the world under kSourceId, hand a packet to Deliver and
 * read the messages and the copied record that the probe kept. A ground skill can stand in for the
 * actor as the source of an action. Flags that switch ranking on belong to the mode or the world,
 * so a test sets them before it delivers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ActorPacketHarness.h"
#include "actor/CPlayer.h"
#include "effect/CSkill.h"

namespace {

using actorpackettest::ActorPacketFixture;
using actorpackettest::ActorProbe;
using actorpackettest::PacketBytes;

constexpr int32_t kSourceId = 6100;

class ActorActionTest : public ActorPacketFixture {};

// A ground skill that keeps the action records it is sent.
class ActionSkillProbe : public CSkill {
public:
    // The id is set at once because the world finds the source of an action by it.
    explicit ActionSkillProbe(int32_t id) { SetId(id); }
    // Records and returns 0 without passing anything on to CSkill, so the messages are exactly
    // those the handler sent.
    intptr_t SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1, intptr_t /*value2*/,
                     intptr_t /*value3*/, intptr_t /*value4*/) override {
        messages.push_back(message);
        // Message 11 carries a pointer to the record in value1. It is copied so the test can read
        // it after the call has returned.
        if (message == 11) act = *reinterpret_cast<const ACTSTRUCT*>(value1);
        return 0;
    }
    std::vector<int32_t> messages;
    ACTSTRUCT act;
};

TEST_F(ActorActionTest, TheThreeActionFormsFillTheSameRecord) {
    struct Case {
        const char* name;
        PacketBytes packet;
        int32_t damage;
        int32_t count;
        int32_t action;
        int32_t leftDamage;
        uint8_t blueNumber;
    };
    // The short form has 16-bit damage, sign extended: 0xFF9C is -100 and 0xFFFB is -5. The long
    // form uses 32 bits, so 70000 and 80000 would be cut by a narrower read. In the last form an
    // extra byte at offset 26 moves the count to 27, the action to 29 and the left damage to 30.
    const Case cases[] = {
        {"short", PacketBytes(0x008A, 29).U16(22, 0xFF9C).U16(24, 2).U8(26, 8).U16(27, 0xFFFB), -100, 2, 8,
         -5, 0},
        {"long", PacketBytes(0x02E1, 33).U32(22, 70000).U16(26, 3).U8(28, 10).U32(29, 80000), 70000, 3, 10,
         80000, 0},
        {"blue", PacketBytes(0x08C8, 34).U32(22, 12).U8(26, 5).U16(27, 4).U8(29, 0).U32(30, 6), 12, 4, 0, 6,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActorProbe* probe = AddProbe(kSourceId, 1002);
        PacketBytes packet = c.packet;
        // Source, target, tick and the two motions lie at the same offsets in the three forms, so
        // they are filled in once here.
        packet.U32(2, kSourceId).U32(6, 77).U32(10, 5555).U32(14, 300).U32(18, 200);
        ASSERT_TRUE(Deliver(packet));
        // Only the first message is checked, since the probe also handles it as an actor and may
        // be sent more.
        ASSERT_EQ(probe->MessageIds().front(), 11);
        const ACTSTRUCT& act = probe->act;
        EXPECT_EQ(act.damage, c.damage);
        EXPECT_EQ(act.leftDamage, c.leftDamage);
        EXPECT_EQ(act.action, c.action);
        EXPECT_EQ(act.targetId, 77);
        EXPECT_EQ(act.serverTick, 5555);
        EXPECT_EQ(act.count, c.count);
        EXPECT_EQ(act.hitX, -1);
        EXPECT_EQ(act.hitY, -1);
        EXPECT_EQ(act.attackMotion, 300);
        EXPECT_EQ(act.damageMotion, 200);
        EXPECT_EQ(act.blueNumber, c.blueNumber);
        // The next case adds a new probe under the same id, so this one has to leave the world
        // first.
        m_world->RemoveActor(kSourceId);
    }
}

TEST_F(ActorActionTest, ZeroMotionsTakeTheDefaultExceptTheTargetsOfPlainAttacks) {
    struct Case {
        int32_t action;
        int32_t damageMotion;
    };
    ActorProbe* probe = AddProbe(kSourceId, 1002);
    // Actions 0 and 4 keep a zero damage motion, while 8 and 1 get the default 1440. The attack
    // motion gets the default in the four cases.
    for (const Case& c : {Case{8, 1440}, Case{0, 0}, Case{4, 0}, Case{1, 1440}}) {
        SCOPED_TRACE(c.action);
        // Calls the common step directly, with both motions zero, so no packet layout plays a
        // part.
        m_mode.OnActorAction(kSourceId, 77, 0, 0, 0, 10, 1, c.action, 0, 0);
        EXPECT_EQ(probe->act.attackMotion, 1440);
        EXPECT_EQ(probe->act.damageMotion, c.damageMotion);
    }
}

TEST_F(ActorActionTest, NoActionDamageSendsNothing) {
    ActorProbe* probe = AddProbe(kSourceId, 1002);
    // In 16 bits -30000 is 0x8AD0, which must be sign extended to match the special value. Deliver
    // still returns true, as the packet is handled and merely sends nothing.
    ASSERT_TRUE(Deliver(PacketBytes(0x008A, 29).U32(2, kSourceId).U16(22, static_cast<uint32_t>(-30000))));
    ASSERT_TRUE(Deliver(PacketBytes(0x02E1, 33).U32(2, kSourceId).U32(22, static_cast<uint32_t>(-30000))));
    EXPECT_TRUE(probe->messages.empty());
}

TEST_F(ActorActionTest, AGroundSkillCanBeTheSource) {
    auto* skill = new ActionSkillProbe(kSourceId);
    m_world->AddSkill(skill);
    // No actor has this id, so the source has to be found among the skills.
    ASSERT_TRUE(Deliver(PacketBytes(0x008A, 29).U32(2, kSourceId).U32(6, 78).U16(22, 30).U8(26, 0)));
    EXPECT_EQ(skill->messages, std::vector<int32_t>{11});
    EXPECT_EQ(skill->act.targetId, 78);
    EXPECT_EQ(skill->act.damage, 30);
}

// ---- Ranks, marked ids and map types ----

TEST_F(ActorActionTest, RanksShowOnlyWhereRankingIsOn) {
    ActorProbe* probe = AddProbe(kSourceId, 7);
    ASSERT_TRUE(Deliver(PacketBytes(0x019A, 14).U32(2, kSourceId).U32(6, 9).U32(10, 500)));
    EXPECT_TRUE(probe->messages.empty());

    // The same packet is sent again, so the switch alone makes the difference.
    m_mode.m_rankingOn = 1;
    ASSERT_TRUE(Deliver(PacketBytes(0x019A, 14).U32(2, kSourceId).U32(6, 9).U32(10, 500)));
    ASSERT_GE(probe->messages.size(), 2u);
    EXPECT_EQ(probe->messages[0].message, 114);
    // The total comes first and the rank second, the reverse of their order in the packet.
    EXPECT_EQ(probe->messages[0].value1, 500);
    EXPECT_EQ(probe->messages[0].value2, 9);
    EXPECT_EQ(probe->messages[1].message, 109);
    EXPECT_EQ(probe->messages[1].value1, 159);

    // A hidden actor's rank is not shown.
    probe->messages.clear();
    // Ranking is still on here, so bit 2 of the effect state is what holds the message back.
    probe->m_effectState = 1u << 2;
    ASSERT_TRUE(Deliver(PacketBytes(0x019A, 14).U32(2, kSourceId).U32(6, 3).U32(10, 500)));
    EXPECT_TRUE(probe->messages.empty());
}

TEST_F(ActorActionTest, ThePlayersRankIsKeptWithTheTimeOfRankOne) {
    // A PvP map is enough to show ranks; m_rankingOn is left alone in this test.
    m_world->m_isPvpMap = 1;
    CPlayer* player = m_world->GetPlayer();
    ASSERT_TRUE(Deliver(PacketBytes(0x019A, 14).U32(2, actorpackettest::kOwnAid).U32(6, 1).U32(10, 80)));
    EXPECT_EQ(player->m_rankNumber, 1);
    EXPECT_EQ(player->m_rankTotal, 80);
    const uint32_t rankOneTime = m_mode.m_rankOneTime;
    // Zero stands for not being rank one. The fixture moves the clock on by a second beforehand,
    // so a real time differs from it.
    EXPECT_NE(rankOneTime, 0u);
    // Makes a newly taken time differ from the first one, or the next comparison would prove
    // nothing.
    m_clock.AdvanceMilliseconds(500.0);
    // Staying rank one keeps the first time; losing it clears it.
    ASSERT_TRUE(Deliver(PacketBytes(0x019A, 14).U32(2, actorpackettest::kOwnAid).U32(6, 1).U32(10, 81)));
    EXPECT_EQ(m_mode.m_rankOneTime, rankOneTime);
    ASSERT_TRUE(Deliver(PacketBytes(0x019A, 14).U32(2, actorpackettest::kOwnAid).U32(6, 12).U32(10, 81)));
    EXPECT_EQ(m_mode.m_rankOneTime, 0u);
    EXPECT_EQ(player->m_rankNumber, 12);
}

TEST_F(ActorActionTest, MarkedIdsAreKeptOnce) {
    ASSERT_TRUE(Deliver(PacketBytes(0x0220, 10).U32(2, 31).U32(6, 1)));
    ASSERT_TRUE(Deliver(PacketBytes(0x0220, 10).U32(2, 32).U32(6, 5)));
    // Any nonzero value at offset 6 marks the id. Marking 31 again neither adds a second entry nor
    // moves it behind 32.
    ASSERT_TRUE(Deliver(PacketBytes(0x0220, 10).U32(2, 31).U32(6, 7)));
    EXPECT_EQ(m_mode.m_markedIds, (std::vector<int32_t>{31, 32}));
    ASSERT_TRUE(Deliver(PacketBytes(0x0220, 10).U32(2, 31).U32(6, 0)));
    // Unmarking an id that was never marked must leave the list as it is.
    ASSERT_TRUE(Deliver(PacketBytes(0x0220, 10).U32(2, 99).U32(6, 0)));
    EXPECT_EQ(m_mode.m_markedIds, (std::vector<int32_t>{32}));
}

TEST_F(ActorActionTest, MapTypesSetTheWorldsFlags) {
    struct Case {
        int32_t type;
        int32_t first;
        int32_t second;
        int32_t fourth;
    };
    // Type 19 sets two flags, the first and the battleground one, while 11 and 3 set none.
    for (const Case& c : {Case{5, 1, 0, 0}, Case{6, 1, 0, 0}, Case{8, 0, 1, 0}, Case{18, 0, 1, 0},
                          Case{19, 1, 0, 1}, Case{11, 0, 0, 0}, Case{3, 0, 0, 0}}) {
        SCOPED_TRACE(c.type);
        // Cleared in each round so a flag set by the previous type cannot pass for one set by this
        // type.
        m_world->m_isPvpMap = 0;
        m_world->m_isSecondPvpMap = 0;
        m_world->m_isBattlegroundMap = 0;
        // Starts at 1 so that the types expecting 0 prove that the handler writes the flag itself.
        GetClientState().m_mapTypeFlag = 1;
        ASSERT_TRUE(Deliver(PacketBytes(0x01D6, 4).U16(2, static_cast<uint32_t>(c.type))));
        EXPECT_EQ(m_mode.m_mapType, c.type);
        EXPECT_EQ(m_world->m_isPvpMap, c.first);
        EXPECT_EQ(m_world->m_isSecondPvpMap, c.second);
        EXPECT_EQ(m_world->m_isBattlegroundMap, c.fourth);
        EXPECT_EQ(GetClientState().m_mapTypeFlag, c.second);
    }
}

}  // namespace
