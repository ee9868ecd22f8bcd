/*
 * Checks how appearance and vanish packets create, refresh and remove actors. AppearPacket builds
 * a packet from a table row of offsets, Deliver hands it to the listed handler, and the outcome is
 * read from the world. Actors of the NPC class are made by the test's game mode as probes that
 * keep their messages, while player characters are real CPc objects. An id that is not yet in the
 * world leads to a new actor and an appear message; a known id gets a refresh message instead.
 * Vanish tests also read the messages and launched effects kept by the mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ActorPacketHarness.h"
#include "actor/CActorNameCard.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"

namespace {

using actorpackettest::ActorPacketFixture;
using actorpackettest::ActorProbe;
using actorpackettest::PacketBytes;

class ActorAppearTest : public ActorPacketFixture {};

// Where the fields of one appearance packet lie, as the wire format gives them.
struct AppearCase {
    const char* name;
    uint16_t id;
    size_t length;
    // When present, the type byte comes before the actor id and shifts the fields that follow.
    int32_t objectTypeOffset;  // -1: not carried
    int32_t objectType;
    int32_t idOffset;
    int32_t jobOffset;
    int32_t job;
    int32_t placeOffset;  // the packed position (stand) or route (move)
    bool moving;
    // True when the mode makes the actor through MakeNpcClassActor, which returns a probe;
    // otherwise a CPc is expected.
    bool npcClass;
    // Compared for probes only, because a CPc keeps no list of its messages.
    int32_t appearMessage;
    // Expected in value2 of the appear message: 0 in the stand and move rows, 2 in the spawn rows
    // and 1 in the NPC spawn row.
    intptr_t appearKind;
};

PacketBytes AppearPacket(const AppearCase& c, int32_t actorId) {
    PacketBytes packet(c.id, c.length);
    // The test for -1 comes before the cast to size_t, which would turn it into a huge offset.
    if (c.objectTypeOffset >= 0)
        packet.U8(static_cast<size_t>(c.objectTypeOffset), static_cast<uint32_t>(c.objectType));
    packet.U32(static_cast<size_t>(c.idOffset), static_cast<uint32_t>(actorId));
    packet.U16(static_cast<size_t>(c.jobOffset), static_cast<uint32_t>(c.job));
    if (c.moving) {
        // The speed directly follows the 4-byte id: offset 6 when the id is at 2, 7 when it is at
        // 3 and 9 when it is at 5.
        packet.U16(static_cast<size_t>(c.jobOffset == 17 ? 7 : c.idOffset + 4), 150);  // speed, ms per cell
        packet.Route(static_cast<size_t>(c.placeOffset), PackedMove{10, 12, 15, 12, 8, 8});
    } else {
        packet.Position(static_cast<size_t>(c.placeOffset), 12, 14, 2);
    }
    // These three ids are variable in length and carry their size in the word at offset 2. A
    // packet whose word claims more than was delivered is dropped, so it has to be filled in.
    if (c.length > 4 && (c.id == 0x07F9 || c.id == 0x07F8 || c.id == 0x0856))
        packet.U16(2, static_cast<uint32_t>(c.length));
    return packet;
}

TEST_F(ActorAppearTest, EachAppearancePacketMakesItsActorOnItsCell) {
    // The job alone does not settle the class: job 7 is a character in several rows, but with
    // object type 9 it becomes an NPC-class actor that still takes message 122.
    const AppearCase cases[] = {
        {"older stand, monster", 0x0078, 55, 2, 5, 3, 15, 1002, 47, false, true, 4, 0},
        {"older spawn, monster", 0x0079, 53, -1, 0, 2, 14, 1002, 46, false, true, 4, 2},
        {"NPC spawn", 0x007C, 44, 2, 6, 3, 21, 100, 37, false, true, 4, 1},
        {"stand B, character", 0x01D8, 58, -1, 0, 2, 14, 4001, 50, false, false, 121, 0},
        {"spawn C, character", 0x022B, 61, -1, 0, 2, 16, 7, 54, false, false, 121, 2},
        {"stand D, character", 0x02EE, 64, -1, 0, 2, 16, 7, 54, false, false, 121, 0},
        // Monsters take the plain stand message from the newer stand packets.
        {"stand B, monster", 0x01D8, 58, -1, 0, 2, 14, 1002, 50, false, true, 4, 0},
        {"stand C, monster", 0x022A, 62, -1, 0, 2, 16, 1002, 54, false, true, 4, 0},
        {"spawn D, monster", 0x02ED, 63, -1, 0, 2, 16, 1002, 54, false, true, 4, 2},
        {"named stand, character", 0x07F9, 72, 4, 0, 5, 19, 7, 59, false, false, 121, 0},
        {"named spawn, monster", 0x07F8, 66, 4, 5, 5, 19, 1002, 59, false, true, 4, 2},
        {"older move, monster", 0x007B, 60, -1, 0, 2, 14, 1002, 50, true, true, 6, 0},
        {"move B, character", 0x01DA, 64, -1, 0, 2, 14, 7, 54, true, false, 122, 0},
        {"move C, mercenary type", 0x022C, 69, 2, 9, 3, 17, 7, 59, true, true, 122, 0},
        {"move D, character", 0x02EC, 71, 4, 0, 5, 19, 7, 63, true, false, 122, 0},
        {"named move, character", 0x0856, 75, 4, 0, 5, 19, 7, 63, true, false, 122, 0},
    };
    int32_t actorId = 100;
    for (const AppearCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh id for each row, so the handler takes the path for an unknown actor every time.
        ++actorId;
        m_mode.madeNpcs.clear();
        const size_t before = ActorCount();
        ASSERT_TRUE(Deliver(AppearPacket(c, actorId)));
        // Exactly one more, so a packet that made its actor twice would fail here.
        ASSERT_EQ(ActorCount(), before + 1);
        CGameActor* actor = m_world->GetActor(static_cast<uint32_t>(actorId));
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->m_id, actorId);
        // The casts tell the two kinds of actor apart by their real type, whatever the job says.
        auto* probe = dynamic_cast<ActorProbe*>(actor);
        EXPECT_EQ(probe != nullptr, c.npcClass);
        EXPECT_EQ(dynamic_cast<CPc*>(actor) != nullptr, !c.npcClass);
        if (probe != nullptr) {
            ASSERT_FALSE(probe->messages.empty());
            EXPECT_EQ(probe->messages.front().message, c.appearMessage);
            EXPECT_EQ(probe->messages.front().value2, c.appearKind);
            if (c.objectTypeOffset >= 0) {
                EXPECT_EQ(probe->m_objectType, c.objectType);
            }
        }
        if (c.moving) {
            // A moving actor is checked by its destination, the end of the route from (10, 12) to
            // (15, 12), and not by its current position.
            EXPECT_EQ(actor->m_destCellX, 15);
            EXPECT_EQ(actor->m_destCellY, 12);
        } else {
            EXPECT_EQ(CellOf(*actor), std::make_pair(12, 14));
            // Direction 2 in the packed position comes out as 270 degrees.
            EXPECT_FLOAT_EQ(actor->m_rotation, 270.0f);
        }
    }
}

TEST_F(ActorAppearTest, AKnownActorIsRefreshedInPlace) {
    const AppearCase move{"older move", 0x007B, 60, -1, 0, 2, 14, 1002, 50, true, true, 6, 0};
    // The first delivery makes the actor, which gets message 6; the second below finds it and
    // sends 5.
    ASSERT_TRUE(Deliver(AppearPacket(move, 300)));
    const size_t count = ActorCount();
    ASSERT_EQ(m_mode.madeNpcs.size(), 1u);
    ActorProbe* probe = m_mode.madeNpcs.front();

    PacketBytes again = AppearPacket(move, 300);
    // Writes over the first route, so the record can show the new end (18, 16) in place of (15,
    // 12).
    again.U16(6, 150).Route(50, PackedMove{15, 12, 18, 16, 8, 8});
    ASSERT_TRUE(Deliver(again));
    EXPECT_EQ(ActorCount(), count);
    EXPECT_EQ(m_mode.madeNpcs.size(), 1u);
    EXPECT_EQ(probe->MessageIds().front(), 6);
    const std::vector<int32_t> ids = probe->MessageIds();
    // One appear and one refresh message in total: the second packet must not run the creation
    // path again.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 6), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 5), 1);
    EXPECT_EQ(probe->move.dstX, 18);
    EXPECT_EQ(probe->move.dstY, 16);
}

TEST_F(ActorAppearTest, AMonsterSeenAgainThroughANewerStandPacketIsRefreshedInPlace) {
    const AppearCase stand{"stand C, monster", 0x022A, 62, -1, 0, 2, 16, 1002, 54, false, true, 4, 0};
    ASSERT_TRUE(Deliver(AppearPacket(stand, 310)));
    const size_t count = ActorCount();
    ASSERT_TRUE(Deliver(AppearPacket(stand, 310)));
    EXPECT_EQ(ActorCount(), count);
    ASSERT_EQ(m_mode.madeNpcs.size(), 1u);
    const std::vector<int32_t> ids = m_mode.madeNpcs.front()->MessageIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 4);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 3), 1);
    // Message 124 is the refresh of the newer stand packets for player characters. A monster gets
    // the plain 3, just as it gets 4 and not 121 when it appears.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 124), 0);
}

TEST_F(ActorAppearTest, SexFollowsTheJobAndNpcClassActorsTakeZero) {
    struct Case {
        int32_t job;
        int32_t packetSex;
        int32_t recordSex;
    };
    // A known actor shows the record the packet makes.
    ActorProbe* known = AddProbe(400, 0);
    // Jobs 4020, 4021, 19 and 20 fix the sex against the packet's value: 4020 arrives with 0 and
    // is recorded as 1. Job 4001 does not, so there the packet's value is kept.
    for (const Case& c : {Case{4020, 0, 1}, Case{4021, 1, 0}, Case{19, 0, 1}, Case{20, 1, 0},
                          Case{4001, 1, 1}, Case{4001, 0, 0}}) {
        SCOPED_TRACE(c.job);
        ASSERT_TRUE(Deliver(PacketBytes(0x0079, 53).U32(2, 400).U16(14, c.job).U8(45, c.packetSex)));
        // The probe copies the record on a refresh too, so one actor serves the whole loop.
        EXPECT_EQ(known->stand.sex, c.recordSex);
    }
    // A new actor of an NPC-class job is told sex 0 whatever the packet says.
    ASSERT_TRUE(Deliver(PacketBytes(0x0079, 53).U32(2, 401).U16(14, 1002).U8(45, 1)));
    ASSERT_EQ(m_mode.madeNpcs.size(), 1u);
    // The sex byte sent was 1, so the 0 can only come from the class of the actor.
    EXPECT_EQ(m_mode.madeNpcs.front()->stand.sex, 0);
    EXPECT_EQ(m_mode.madeNpcs.front()->stand.job, 1002);
}

TEST_F(ActorAppearTest, RecordFieldsComeFromTheirOffsets) {
    ActorProbe* known = AddProbe(500, 0);
    PacketBytes packet(0x022A, 62);
    // The effect state is 0x10000, which has its low 16 bits empty, so reading it as a 16-bit
    // field would give 0.
    packet.U32(2, 500).U16(6, 150).U16(8, 1).U16(10, 2).U32(12, 0x10000).U16(16, 4001).U16(18, 5);
    packet.U32(20, 1201).U32(24, 2101).U16(28, 11).U16(30, 12).U16(32, 13).U16(34, 3).U16(36, 4).U16(38, 1);
    // The packed position takes three bytes, 54 to 56, so the next field starts at 57.
    packet.U32(40, 77).U16(44, 2).U16(46, 6).U32(48, 9).U8(52, 1).U8(53, 1).Position(54, 30, 31, 5);
    packet.U8(57, 7).U8(58, 8).U8(59, 2).U16(60, 99);
    ASSERT_TRUE(Deliver(packet));
    const STAND_ENTRY_INFO& r = known->stand;
    // The probe is no player character: it takes the plain stand refresh.
    EXPECT_EQ(known->MessageIds().front(), 3);
    EXPECT_EQ(r.id, 500);
    EXPECT_EQ(r.speed, 150);
    EXPECT_EQ(r.bodyState, 1);
    EXPECT_EQ(r.healthState, 2);
    EXPECT_EQ(r.effectState, 0x10000);
    EXPECT_EQ(r.job, 4001);
    EXPECT_EQ(r.head, 5);
    EXPECT_EQ(r.weapon, 1201);
    EXPECT_EQ(r.leftHand, 2101);
    EXPECT_EQ(r.headgearBottom, 11);
    EXPECT_EQ(r.headgearTop, 12);
    EXPECT_EQ(r.headgearMid, 13);
    EXPECT_EQ(r.headPalette, 3);
    EXPECT_EQ(r.bodyPalette, 4);
    EXPECT_EQ(r.headDir, 1);
    EXPECT_EQ(r.guildId, 77);
    EXPECT_EQ(r.emblemVersion, 2);
    EXPECT_EQ(r.markValue, 6);
    EXPECT_EQ(r.markFlags, 9);
    EXPECT_EQ(r.entryValueD, 1);
    EXPECT_EQ(r.sex, 1);
    EXPECT_EQ(r.x, 30);
    EXPECT_EQ(r.y, 31);
    EXPECT_EQ(r.dir, 5);
    EXPECT_EQ(r.entryValueA, 7);
    EXPECT_EQ(r.entryValueB, 8);
    EXPECT_EQ(r.standState, 2);
    // The level at offset 60 is not checked in the stand record but on the actor itself.
    EXPECT_EQ(known->m_baseLevel, 99);
}

TEST_F(ActorAppearTest, NamesRunToTheEndOfThePacket) {
    PacketBytes named(0x0856, 80);
    // The name starts at 75 and the packet ends at 80, so the five letters fill the rest without a
    // terminating zero.
    named.U16(2, 80).U32(5, 600).U16(19, 7).Route(63, PackedMove{10, 12, 15, 12, 8, 8});
    named.U16(71, 45).U16(73, 2).Text(75, "Walks");
    ASSERT_TRUE(Deliver(named));
    EXPECT_EQ(m_mode.GetNameCards().GetName(600), "Walks");
    CGameActor* walker = m_world->GetActor(600);
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->m_baseLevel, 45);
    EXPECT_EQ(walker->m_fontType, 2);

    // The fixed form ends where the base level would begin: no name, level 0.
    ASSERT_TRUE(
        Deliver(PacketBytes(0x02EC, 71).U32(5, 601).U16(19, 7).Route(63, PackedMove{10, 12, 15, 12, 8, 8})));
    // No card may be made for a packet without a name, not even an empty one.
    EXPECT_FALSE(m_mode.GetNameCards().HasCard(601));
    ASSERT_NE(m_world->GetActor(601), nullptr);
    EXPECT_EQ(m_world->GetActor(601)->m_baseLevel, 0);
}

TEST_F(ActorAppearTest, AVariablePacketWhoseLengthWordOverrunsIsDropped) {
    PacketBytes named(0x07F9, 72);
    // The length word claims 90 bytes while 72 are delivered. Trusting it would let the name run
    // past the end of the buffer.
    named.U16(2, 90).U32(5, 602).U16(19, 7).Position(59, 12, 14, 0).Text(69, "Abc");
    // True means only that a handler was found; the drop shows in the missing actor and in the
    // count.
    ASSERT_TRUE(Deliver(named));
    EXPECT_EQ(m_world->GetActor(602), nullptr);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
    // The same bytes with the right length are accepted, so the length word alone caused the drop.
    // The name is then the 72 - 69 = 3 bytes at the end.
    named.U16(2, 72);
    ASSERT_TRUE(Deliver(named));
    EXPECT_NE(m_world->GetActor(602), nullptr);
    EXPECT_EQ(m_mode.GetNameCards().GetName(602), "Abc");
}

TEST_F(ActorAppearTest, HeadgearValuesGiveMonstersTheirGuild) {
    // Headgear top 1 and mid 2 make guild 0x10002, for monster jobs only.
    ASSERT_TRUE(
        Deliver(PacketBytes(0x0078, 55).U8(2, 5).U32(3, 700).U16(15, 1002).U16(23, 4).U16(25, 1).U16(27, 2)));
    ASSERT_NE(m_world->GetActor(700), nullptr);
    // The top value fills the upper 16 bits and the mid value the lower: 1 * 65536 + 2.
    EXPECT_EQ(m_world->GetActor(700)->GetGuildId(), 0x10002);

    ASSERT_TRUE(Deliver(PacketBytes(0x0078, 55).U8(2, 0).U32(3, 701).U16(15, 7).U16(25, 1).U16(27, 2)));
    ASSERT_NE(m_world->GetActor(701), nullptr);
    // The same headgear values on job 7 are plain headgear and give no guild.
    EXPECT_EQ(m_world->GetActor(701)->GetGuildId(), 0);

    // A known actor that has a guild keeps it.
    ASSERT_TRUE(Deliver(PacketBytes(0x0078, 55).U8(2, 5).U32(3, 700).U16(15, 1002).U16(25, 3).U16(27, 4)));
    // Top 3 and mid 4 would have made 0x30004.
    EXPECT_EQ(m_world->GetActor(700)->GetGuildId(), 0x10002);
}

TEST_F(ActorAppearTest, ThePetKeepsItsAccessory) {
    // The pet is recognised by this id, so it has to be known before the packet comes.
    GetClientState().m_petId = 800;
    ASSERT_TRUE(Deliver(PacketBytes(0x0079, 53).U32(2, 800).U16(14, 1002).U16(16, 33).U16(20, 10013)));
    // Taken from the word at offset 20, in a packet whose head value at offset 16 is 33.
    EXPECT_EQ(GetClientState().m_petInfo.m_accessory, 10013);
    // Another actor with head 33 is no pet.
    ASSERT_TRUE(Deliver(PacketBytes(0x0079, 53).U32(2, 801).U16(14, 1002).U16(16, 33).U16(20, 10014)));
    EXPECT_EQ(GetClientState().m_petInfo.m_accessory, 10013);
    // The fixture's TearDown resets m_petId and m_petName but does not list this field, so the
    // test puts it back itself.
    GetClientState().m_petInfo.m_accessory = 0;
}

// ---- Vanish ----

TEST_F(ActorAppearTest, VanishKindsDecideWhetherTheActorStays) {
    struct Case {
        const char* name;
        int32_t kind;
        uint32_t effectState;
        bool stays;
        // The effect expected in the mode's launcher list when the actor leaves: 314 for a logout
        // and 304 for a teleport, but none for a teleport while bit 6 of the effect state is set.
        int32_t launchedEffect;  // 0: none
        // Compared only when the actor stays, since the probe is not read once it has left the
        // world.
        int32_t actorMessage;    // -1: none expected
    };
    const Case cases[] = {
        {"out of sight", 0, 0, false, 0, 99},
        {"died", 1, 0, true, 0, 28},
        {"logged out", 2, 0, false, 314, -1},
        {"teleported", 3, 0, false, 304, -1},
        {"teleported while hidden", 3, 1u << 6, false, 0, -1},
        {"other kind", 7, 0, false, 0, -1},
    };
    int32_t id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        // The mode is shared by the cases, so launchers and messages of the previous one are
        // cleared first.
        m_mode.m_dummyEffectLaunchers.clear();
        m_mode.modeMessages.clear();
        // Gives the actor a card, without which the check that the card is gone would pass by
        // itself.
        m_mode.GetNameCards().SetName(static_cast<uint32_t>(id), "someone");
        ActorProbe* probe = AddProbe(id, 1002);
        probe->m_effectState = c.effectState;
        ASSERT_TRUE(Deliver(
            PacketBytes(0x0080, 7).U32(2, static_cast<uint32_t>(id)).U8(6, static_cast<uint32_t>(c.kind))));
        EXPECT_FALSE(m_mode.GetNameCards().HasCard(static_cast<uint32_t>(id)));
        // Looks the actor up by id and leaves the probe pointer alone, because after a removal it
        // may no longer be valid.
        const bool stays = m_world->GetActor(static_cast<uint32_t>(id)) != nullptr;
        EXPECT_EQ(stays, c.stays);
        if (c.launchedEffect != 0) {
            ASSERT_EQ(m_mode.m_dummyEffectLaunchers.size(), 1u);
            EXPECT_EQ(m_mode.m_dummyEffectLaunchers.front().effectId, c.launchedEffect);
        } else {
            EXPECT_TRUE(m_mode.m_dummyEffectLaunchers.empty());
        }
        if (stays) {
            EXPECT_EQ(probe->MessageIds().front(), c.actorMessage);
        } else {
            // Searches the whole list, as the mode may be sent other messages around the one that
            // forgets the cell.
            bool forgotten = false;
            for (const auto& sent : m_mode.modeMessages)
                forgotten = forgotten || (sent.message == CGameMode::kMsgForgetCell && sent.value1 == id);
            EXPECT_TRUE(forgotten);
        }
    }
}

TEST_F(ActorAppearTest, ADeadMonsterIsForgottenButStaysInTheWorld) {
    ActorProbe* probe = AddProbe(950, 1002);
    CPlayer* player = m_world->GetPlayer();
    // The player is aiming at the monster, so its death has to clear the target even though the
    // actor remains.
    player->m_intentTarget = 950;
    ASSERT_TRUE(Deliver(PacketBytes(0x0080, 7).U32(2, 950).U8(6, 1)));
    EXPECT_EQ(m_world->GetActor(950), probe);
    EXPECT_EQ(player->m_intentTarget, 0);
    // The whole list is compared: death sends message 28 and nothing else.
    EXPECT_EQ(probe->MessageIds(), std::vector<int32_t>{28});
    ASSERT_FALSE(m_mode.modeMessages.empty());
    // Checked as the last message the mode got, which must name the dead actor's id.
    EXPECT_EQ(m_mode.modeMessages.back().message, CGameMode::kMsgForgetCell);
    EXPECT_EQ(m_mode.modeMessages.back().value1, 950);
}

TEST_F(ActorAppearTest, ThePlayersDeathTogglesTheRestartWindow) {
    ASSERT_TRUE(Deliver(PacketBytes(0x0080, 7).U32(2, actorpackettest::kOwnAid).U8(6, 1)));
    EXPECT_EQ(m_mode.m_playerDead, 1);
    // As with a monster, dying leaves the player in the world.
    EXPECT_NE(m_world->GetPlayer(), nullptr);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(155));
    ASSERT_TRUE(Deliver(PacketBytes(0x0080, 7).U32(2, actorpackettest::kOwnAid).U8(6, 1)));
    // The window is toggled and not just opened, so a second death report closes it again.
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(155));
}

TEST_F(ActorAppearTest, AWeaponGivenInSixteenBitsLendsItsSignToTheLeftHand) {
    ActorProbe* known = AddProbe(960, 1002);
    // As a 16-bit word -5 is 0xFFFB. Sign extended to 32 bits it is 0xFFFFFFFB, whose upper half
    // gives the left hand -1. For 1201 the upper half is 0.
    for (const auto& [weapon, leftHand] : {std::pair{-5, -1}, std::pair{1201, 0}}) {
        SCOPED_TRACE(weapon);
        // The actor is already known, so the record comes with the refresh message 5, which the
        // probe copies into move.
        ASSERT_TRUE(Deliver(PacketBytes(0x007B, 60)
                                .U32(2, 960)
                                .U16(6, 150)
                                .U16(14, 1002)
                                .U16(18, static_cast<uint32_t>(weapon))));
        EXPECT_EQ(known->move.weapon, weapon);
        EXPECT_EQ(known->move.leftHand, leftHand);
    }
}

}  // namespace
