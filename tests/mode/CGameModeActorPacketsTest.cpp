/*
 * Feeds single actor packets to the game mode and checks what they do to the world, its actors and
 * the client state. A test writes fields at fixed offsets into a packet, and Deliver or
 * CallPacketHandler runs the handler, which usually finds its target by the id in the packet. An
 * ActorProbe put into the world under that id beforehand keeps the messages and records it
 * receives, and the assertions read them back. The client state is global, so several tests put
 * the values they changed back before they end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ActorPacketHarness.h"
#include "PacketHandlerTestSupport.h"
#include "actor/CActorNameCard.h"
#include "actor/CItem.h"
#include "actor/CPlayer.h"
#include "data/CMapPropertyMgr.h"
#include "effect/CSkill.h"
#include "mode/PacketDispatchTable.h"
#include "net/CPacketLengthTable.h"
#include "ui/controls/UIActorTitle.h"
#include "support/TestPacketWriter.h"

namespace {

using actorpackettest::ActorPacketFixture;
using actorpackettest::ActorProbe;
using actorpackettest::PacketBytes;

constexpr int32_t kProbeId = 5000;

class ActorPacketsTest : public ActorPacketFixture {};

// A ground skill that keeps the messages it is sent.
class GroundSkillProbe : public CSkill {
public:
    GroundSkillProbe(int32_t id, int32_t job) {
        SetId(id);
        m_job = job;
    }
    intptr_t SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1, intptr_t /*value2*/,
                     intptr_t /*value3*/, intptr_t /*value4*/) override {
        messages.push_back(message);
        // The pointers in value1 are read during the call and their contents copied, so the probe
        // does not depend on how long the sender's buffers live.
        if (message == 7) text = reinterpret_cast<const char*>(value1);
        if (message == 11) act = *reinterpret_cast<const ACTSTRUCT*>(value1);
        return 0;
    }
    std::vector<int32_t> messages;
    std::string text;
    ACTSTRUCT act;
};

TEST_F(ActorPacketsTest, EveryListedPacketIsInTheLengthTableAndACutShortOneIsDropped) {
    const CPacketLengthTable& table = CPacketLengthTable::GetInstance();
    ActorProbe* probe = AddProbe(kProbeId, 1002);
    for (const PacketHandlerEntry& entry : ActorPacketHandlers()) {
        SCOPED_TRACE(entry.id);
        ASSERT_TRUE(table.IsKnown(entry.id));
        const int32_t minimum = table.MinLength(entry.id);
        ASSERT_GE(minimum, 2);
        // One byte short: dropped and counted, nothing read past the end.
        PacketBytes cut(entry.id, static_cast<size_t>(minimum - 1 < 2 ? 2 : minimum - 1));
        if (table.IsVariable(entry.id)) cut.U16(2, static_cast<uint32_t>(minimum - 1));
        const int32_t before = m_mode.GetDroppedPacketCount();
        if (minimum > 2) {
            // Deliver returns true for a dropped packet too, so the counter is what tells a drop
            // from a handled packet.
            ASSERT_TRUE(Deliver(cut));
            EXPECT_EQ(m_mode.GetDroppedPacketCount(), before + 1);
        }
        // The table's length is enough.
        PacketBytes whole(entry.id, static_cast<size_t>(minimum));
        if (table.IsVariable(entry.id)) whole.U16(2, static_cast<uint32_t>(minimum));
        // Fixed packets about an actor carry its id at 2.
        if (!table.IsVariable(entry.id) && minimum >= 6) whole.U32(2, kProbeId);
        ASSERT_TRUE(Deliver(whole));
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), before + (minimum > 2 ? 1 : 0));
    }
    EXPECT_FALSE(probe->messages.empty());
}

TEST_F(ActorPacketsTest, TheDispatchCallsEveryListedHandler) {
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
    for (const PacketHandlerEntry& entry : ActorPacketHandlers()) {
        SCOPED_TRACE(entry.id);
        const PacketDispatchEntry& dispatched = table.Find(entry.id);
        EXPECT_EQ(dispatched.kind, PacketEntryKind::Handler);
        EXPECT_TRUE(dispatched.handler == entry.handler);
    }
}

// Packets that look the actor up by the id at 2 and send it one message.
TEST_F(ActorPacketsTest, PacketsSendTheirActorItsMessage) {
    struct Case {
        const char* name;
        PacketBytes packet;
        int32_t message;
        intptr_t value1;
        intptr_t value2;
    };
    // Some values are converted on the way: 3 seconds become 3000 ms, the 16-bit 0xFFFF is read as
    // signed and gives -1, and 352 loses its last digit to give 35. The long forms carry 32 bits,
    // so 70000 and 90000 arrive whole.
    const Case cases[] = {
        {"emotion", PacketBytes(0x00C0, 7).U32(2, kProbeId).U8(6, 5), 21, 5, 0},
        {"special effect", PacketBytes(0x010C, 6).U32(2, kProbeId), 36, 0, 0},
        {"shop sign removed", PacketBytes(0x0132, 6).U32(2, kProbeId), 54, 0, 0},
        {"resurrection", PacketBytes(0x0148, 8).U32(2, kProbeId), 98, 0, 0},
        {"progress bar in ms", PacketBytes(0x09D1, 14).U32(2, kProbeId).U32(10, 3), 82, 3000, 0},
        {"hit points", PacketBytes(0x02E0, 34).U32(2, kProbeId).U16(30, 40).U16(32, 0xFFFF), 34, 40, -1},
        {"hit points, long", PacketBytes(0x0A0E, 14).U32(2, kProbeId).U32(6, 70000).U32(10, 90000), 34, 70000,
         90000},
        {"party member hit points", PacketBytes(0x0106, 10).U32(2, kProbeId).U16(6, 12).U16(8, 30), 34, 12,
         30},
        {"party member hit points, long", PacketBytes(0x080E, 14).U32(2, kProbeId).U32(6, 12).U32(10, 30), 34,
         12, 30},
        {"pet emotion digit", PacketBytes(0x01AA, 10).U32(2, kProbeId).U32(6, 352), 21, 35, 0},
        {"head direction", PacketBytes(0x009C, 9).U32(2, kProbeId).U16(6, 2).U8(8, 1), 100, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh probe, so front() is the first message of this case; later
        // messages are not checked. RemoveActor frees the id for the next case.
        ActorProbe* probe = AddProbe(kProbeId, 1002);
        ASSERT_TRUE(Deliver(c.packet));
        ASSERT_FALSE(probe->messages.empty());
        EXPECT_EQ(probe->messages.front().message, c.message);
        EXPECT_EQ(probe->messages.front().value1, c.value1);
        EXPECT_EQ(probe->messages.front().value2, c.value2);
        m_world->RemoveActor(kProbeId);
    }
}

TEST_F(ActorPacketsTest, UnitsOfThePlayerAndOtherPetDigitsGetNoMessage) {
    ActorProbe* probe = AddProbe(kProbeId, 6001);
    // Packets 0x02E0 and 0x0106 give message 34 in the table test. Here the probe's id is entered
    // as m_homunId and then as m_mercenaryId, and each is cleared before the next packet so that
    // one condition is tested at a time.
    GetClientState().m_homunId = kProbeId;
    ASSERT_TRUE(Deliver(PacketBytes(0x02E0, 34).U32(2, kProbeId).U16(30, 40).U16(32, 50)));
    GetClientState().m_homunId = 0;
    GetClientState().m_mercenaryId = kProbeId;
    ASSERT_TRUE(Deliver(PacketBytes(0x0106, 10).U32(2, kProbeId).U16(6, 12).U16(8, 30)));
    GetClientState().m_mercenaryId = 0;
    ASSERT_TRUE(Deliver(PacketBytes(0x01AA, 10).U32(2, kProbeId).U32(6, 351)));
    EXPECT_TRUE(probe->messages.empty());
}

TEST_F(ActorPacketsTest, AMoveGivesTheActorItsRoute) {
    ActorProbe* probe = AddProbe(kProbeId, 1002);
    probe->m_moveSpeed = 150;
    // PackedMove lists the source cell, the target cell and then the two sub-cell parts. They are
    // packed into the six bytes from 6 to 11, which is why the start time sits at 12.
    ASSERT_TRUE(Deliver(
        PacketBytes(0x0086, 16).U32(2, kProbeId).Route(6, PackedMove{10, 11, 14, 13, 4, 12}).U32(12, 900)));
    ASSERT_EQ(probe->MessageIds().front(), 0);
    EXPECT_EQ(probe->moveInfo.startTime, 900);
    EXPECT_EQ(probe->moveInfo.srcX, 10);
    EXPECT_EQ(probe->moveInfo.srcY, 11);
    EXPECT_EQ(probe->moveInfo.subX, 4);
    EXPECT_EQ(probe->moveInfo.subY, 12);
    EXPECT_EQ(probe->moveInfo.dstX, 14);
    EXPECT_EQ(probe->moveInfo.dstY, 13);
    EXPECT_EQ(probe->m_destCellX, 14);
    EXPECT_EQ(probe->m_destCellY, 13);

    CPlayer* player = m_world->GetPlayer();
    ASSERT_TRUE(Deliver(PacketBytes(0x0087, 12).U32(2, 1000).Route(6, PackedMove{20, 20, 23, 20, 8, 8})));
    EXPECT_EQ(player->m_destCellX, 23);
    EXPECT_EQ(player->m_destCellY, 20);
}

TEST_F(ActorPacketsTest, ASnapPutsTheActorOnTheCell) {
    ActorProbe* probe = AddProbe(kProbeId, 1002);
    ASSERT_TRUE(Deliver(PacketBytes(0x01FF, 10).U32(2, kProbeId).U16(6, 7).U16(8, 9)));
    EXPECT_EQ(CellOf(*probe), std::make_pair(7, 9));
    float x = 0.0f;
    float z = 0.0f;
    // CellToWorld fills x and z by reference. The slide target must equal the position too, so
    // that no leftover slide draws the actor away from the cell.
    m_mode.CellToWorld(7, 9, x, z);
    EXPECT_FLOAT_EQ(probe->m_pos.x, x);
    EXPECT_FLOAT_EQ(probe->m_pos.z, z);
    EXPECT_FLOAT_EQ(probe->m_slideTargetX, x);
    EXPECT_FLOAT_EQ(probe->m_slideTargetZ, z);

    ASSERT_TRUE(Deliver(PacketBytes(0x01FF, 10).U32(2, actorpackettest::kOwnAid).U16(6, 3).U16(8, 4)));
    EXPECT_EQ(CellOf(*m_world->GetPlayer()), std::make_pair(3, 4));
}

TEST_F(ActorPacketsTest, TheBodyDirectionTurnsTheActor) {
    ActorProbe* probe = AddProbe(kProbeId, 1002);
    // The angle is 180 + 45 * direction and is not wrapped at 360: direction 4 gives 180 + 180 =
    // 360 and direction 7 gives 180 + 315 = 495.
    for (const auto& [direction, degrees] :
         {std::pair{0, 180.0f}, std::pair{4, 360.0f}, std::pair{7, 495.0f}}) {
        ASSERT_TRUE(Deliver(PacketBytes(0x009C, 9).U32(2, kProbeId).U8(8, static_cast<uint32_t>(direction))));
        EXPECT_FLOAT_EQ(probe->m_rotation, degrees);
    }
}

TEST_F(ActorPacketsTest, AnActionRecordCarriesTheFieldsOrNothing) {
    ActorProbe* probe = AddProbe(kProbeId, 1002);
    PacketBytes packet(0x008B, 23);
    packet.U32(2, kProbeId)
        .U32(6, 42)
        .U32(10, 1234)
        .U16(14, 0xFFFE)
        .U16(16, 6)
        .U16(18, 250)
        .U16(20, 3)
        .U8(22, 8);
    ASSERT_TRUE(Deliver(packet));
    ASSERT_EQ(probe->MessageIds().front(), 11);
    // 0xFFFE is read as signed 16 bits, hence a hitX of -2. The packet has no field for the left
    // damage or the motion times, so 0, 432 and 288 are fixed values.
    const ACTSTRUCT& act = probe->act;
    EXPECT_EQ(act.damage, 250);
    EXPECT_EQ(act.leftDamage, 0);
    EXPECT_EQ(act.action, 8);
    EXPECT_EQ(act.targetId, 42);
    EXPECT_EQ(act.serverTick, 1234);
    EXPECT_EQ(act.count, 3);
    EXPECT_EQ(act.hitX, -2);
    EXPECT_EQ(act.hitY, 6);
    EXPECT_EQ(act.attackMotion, 432);
    EXPECT_EQ(act.damageMotion, 288);

    probe->messages.clear();
    // Only the damage field at 18 is rewritten in the same packet. A damage of -30000 keeps the
    // record from being passed on; the list was cleared first so that an empty list proves it.
    ASSERT_TRUE(Deliver(packet.U16(18, static_cast<uint32_t>(-30000))));
    EXPECT_TRUE(probe->messages.empty());
}

TEST_F(ActorPacketsTest, ConditionRecordsKeepTheirFieldOrder) {
    ActorProbe* probe = AddProbe(kProbeId, 1002);
    // In the packet the health state at 8 comes before the effect state at 10. The four values all
    // differ, so a swap of two fields would show.
    ASSERT_TRUE(
        Deliver(PacketBytes(0x0119, 13).U32(2, kProbeId).U16(6, 1).U16(8, 2).U16(10, 0x0040).U8(12, 9)));
    EXPECT_EQ(probe->condition.bodyState, 1);
    EXPECT_EQ(probe->condition.effectState, 0x0040);
    EXPECT_EQ(probe->condition.healthState, 2);
    EXPECT_EQ(probe->condition.petAction, 9);
    EXPECT_EQ(GetClientState().m_effectState, 0u);

    // This form has a 32-bit effect state, so the last byte moves from 12 to 14; 0x00100000 would
    // be lost in 16 bits.
    ASSERT_TRUE(
        Deliver(PacketBytes(0x0229, 15).U32(2, kProbeId).U16(6, 3).U16(8, 4).U32(10, 0x00100000).U8(14, 5)));
    EXPECT_EQ(probe->condition.bodyState, 3);
    EXPECT_EQ(probe->condition.effectState, 0x00100000);
    EXPECT_EQ(probe->condition.healthState, 4);
    EXPECT_EQ(probe->condition.petAction, 5);
}

TEST_F(ActorPacketsTest, ThePlayersConditionGoesToTheClientStateAndThePlayer) {
    ASSERT_TRUE(Deliver(
        PacketBytes(0x0229, 15).U32(2, actorpackettest::kOwnAid).U16(6, 0).U16(8, 0).U32(10, 0x00000010)));
    EXPECT_EQ(GetClientState().m_effectState, 0x10u);
    EXPECT_EQ(m_world->GetPlayer()->m_effectState, 0x10u);
}

TEST_F(ActorPacketsTest, AnEmptyCartClosesTheCartWindowOnEveryPlayerCondition) {
    // The map allows the cart window.
    const bool ownProperties = CMapPropertyMgr::CreateInstance();
    CMapPropertyMgr::GetInstance()->SetProperty(GetClientState().m_curMapId, 40, 1);
    // Both rounds send an effect state of 0, so the second changes nothing; the window must close
    // on the packet itself, not on a change of state.
    for (int32_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        g_windowMgr.MakeWindow(40);
        ASSERT_TRUE(g_windowMgr.IsWindowOpen(40));
        ASSERT_TRUE(Deliver(PacketBytes(0x0119, 13).U32(2, actorpackettest::kOwnAid).U16(10, 0)));
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(40));
    }
    // A manager made by this test is destroyed again; one that was there before only gets its
    // property set to 0.
    if (ownProperties) {
        CMapPropertyMgr::DestroyInstance();
    } else {
        CMapPropertyMgr::GetInstance()->SetProperty(GetClientState().m_curMapId, 40, 0);
    }
}

TEST_F(ActorPacketsTest, AWordWindowShowsWhileTheActorsWordValueDiffersFromThePlayers) {
    ActorProbe* probe = AddProbe(kProbeId, 1002);
    CClientState& state = GetClientState();
    ASSERT_TRUE(Deliver(PacketBytes(0x02DD, 32).U32(2, actorpackettest::kOwnAid).U8(30, 3)));
    EXPECT_EQ(state.m_wordValue, 3);
    EXPECT_EQ(probe->m_wordValue, 0);

    // The player holds 3, so 4 opens a window on the actor, and the equal value 3 below takes it
    // away.
    ASSERT_TRUE(Deliver(PacketBytes(0x02DD, 32).U32(2, kProbeId).U8(30, 4)));
    EXPECT_EQ(probe->m_wordValue, 4);
    EXPECT_NE(probe->m_wordWnd, nullptr);

    ASSERT_TRUE(Deliver(PacketBytes(0x02DD, 32).U32(2, kProbeId).U8(30, 3)));
    EXPECT_EQ(probe->m_wordValue, 3);
    EXPECT_EQ(probe->m_wordWnd, nullptr);
    state.m_wordValue = 0;
}

TEST_F(ActorPacketsTest, ASecondValueTakesEightBitsForThePlayerAndSixteenForAnotherActor) {
    ActorProbe* probe = AddProbe(kProbeId, 1002);
    CClientState& state = GetClientState();
    // The player's value keeps the low 8 bits, 0x0102 & 0xFF = 0x02; another actor keeps all 16.
    ASSERT_TRUE(Deliver(PacketBytes(0x02EF, 8).U32(2, actorpackettest::kOwnAid).U16(6, 0x0102)));
    EXPECT_EQ(state.m_secondValue, 0x02);
    ASSERT_TRUE(Deliver(PacketBytes(0x02EF, 8).U32(2, kProbeId).U16(6, 0x0102)));
    EXPECT_EQ(probe->m_secondValue, 0x0102);
    state.m_secondValue = 0;
}

TEST_F(ActorPacketsTest, AShopSignIsCutAtItsField) {
    ActorProbe* probe = AddProbe(kProbeId, 7);
    const std::string longTitle(90, 'T');
    PacketBytes packet(0x0131, 86);
    packet.U32(2, kProbeId);
    // All 80 bytes of the field, 6 to 85, are filled and no terminator is left, so the reader must
    // stop at the end of the field by itself.
    for (size_t i = 0; i < 80; ++i) packet.U8(6 + i, 'T');
    ASSERT_TRUE(Deliver(packet));
    EXPECT_EQ(probe->text, longTitle.substr(0, 80));
}

// The sign over the player's own shop: the server names the player's own
// id, and the sign stands over the player's character until it goes.
TEST_F(ActorPacketsTest, TheSignOfTheOwnShopStandsOverThePlayer) {
    CPlayer* player = m_world->GetPlayer();
    ASSERT_NE(player, nullptr);
    player->SetId(static_cast<int32_t>(actorpackettest::kOwnAid));  // as the map entry does
    ASSERT_TRUE(Deliver(PacketBytes(0x0131, 86).U32(2, actorpackettest::kOwnAid).U8(6, 'M').U8(7, 'y')));
    auto* sign = dynamic_cast<UIMerchantShopTitle*>(player->m_shopTitleWnd);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->m_ownerId, static_cast<int32_t>(actorpackettest::kOwnAid));

    ASSERT_TRUE(Deliver(PacketBytes(0x0132, 6).U32(2, actorpackettest::kOwnAid)));
    EXPECT_EQ(player->m_shopTitleWnd, nullptr);
}

TEST_F(ActorPacketsTest, AStoreTitleIsCutAtItsFieldAndClosedAgain) {
    ActorProbe* probe = AddProbe(5100, 7);
    const std::vector<uint8_t> title = testkit::TestPacketWriter(0x0814).U32(5100).Raw(std::string(80, 'T')).Bytes();
    packethandlertest::CallPacketHandler(m_mode, title, static_cast<int32_t>(title.size()));
    EXPECT_EQ(probe->text, std::string(80, 'T'));
    // The whole list is compared, so opening sends 141 and nothing else, and closing adds just
    // 142.
    ASSERT_EQ(probe->MessageIds(), std::vector<int32_t>{141});
    const std::vector<uint8_t> close = testkit::TestPacketWriter(0x0816).U32(5100).Bytes();
    packethandlertest::CallPacketHandler(m_mode, close, static_cast<int32_t>(close.size()));
    EXPECT_EQ(probe->MessageIds(), (std::vector<int32_t>{141, 142}));
    // An actor not in view: nothing happens.
    const std::vector<uint8_t> unknown = testkit::TestPacketWriter(0x0814).U32(5999).Field("shop", 80).Bytes();
    packethandlertest::CallPacketHandler(m_mode, unknown, static_cast<int32_t>(unknown.size()));
    EXPECT_EQ(probe->messages.size(), 2u);
}

TEST_F(ActorPacketsTest, TheAttackRangeIsKeptAndBothSidesPlaced) {
    ActorProbe* probe = AddProbe(kProbeId, 1002);
    // The packet gives the actor's cell (11, 12) first, then the player's (20, 21), then the
    // range. The actor's cell goes out in message 61, while the player's is checked through its
    // target cell.
    ASSERT_TRUE(Deliver(
        PacketBytes(0x0139, 16).U32(2, kProbeId).U16(6, 11).U16(8, 12).U16(10, 20).U16(12, 21).U16(14, 9)));
    EXPECT_EQ(GetClientState().m_attackRange, 9);
    ASSERT_FALSE(probe->messages.empty());
    EXPECT_EQ(probe->messages.front().message, 61);
    EXPECT_EQ(probe->messages.front().value1, 11);
    EXPECT_EQ(probe->messages.front().value2, 12);
    EXPECT_EQ(m_world->GetPlayer()->m_destCellX, 20);
    EXPECT_EQ(m_world->GetPlayer()->m_destCellY, 21);
}

TEST_F(ActorPacketsTest, GuildAndNamePacketsChangeTheActor) {
    ActorProbe* probe = AddProbe(kProbeId, 7);
    ASSERT_TRUE(Deliver(PacketBytes(0x01B4, 12).U32(2, kProbeId).U32(6, 321).U16(10, 4)));
    EXPECT_EQ(probe->GetGuildId(), 321);

    PacketBytes name(0x0095, 30);
    // 24 characters fill the field from 6 to 29 with no terminator, and the full name must be
    // kept.
    name.U32(2, kProbeId).Text(6, std::string(24, 'N'));
    ASSERT_TRUE(Deliver(name));
    EXPECT_EQ(m_mode.GetNameCards().GetName(kProbeId), std::string(24, 'N'));

    // The id has to be entered as the pet's before the packet comes, since that match is what
    // sends the name to the client state.
    GetClientState().m_petId = kProbeId;
    ASSERT_TRUE(Deliver(PacketBytes(0x0095, 30).U32(2, kProbeId).Text(6, "Blobby")));
    EXPECT_EQ(GetClientState().m_petName, "Blobby");
}

TEST_F(ActorPacketsTest, GroundObjectsLeaveTheMap) {
    auto* item = new CItem();
    item->m_groundId = 61;
    m_world->AddItem(item);
    ASSERT_EQ(m_world->GetItemByID(61), item);
    // Ids 60 and 62 surround the removed 61, so the check shows that just the one goes and the
    // rest keep their order.
    m_mode.m_groundItemIds = {60, 61, 62};
    ASSERT_TRUE(Deliver(PacketBytes(0x00A1, 6).U32(2, 61)));
    EXPECT_EQ(m_world->GetItemByID(61), nullptr);
    EXPECT_EQ(m_mode.m_groundItemIds, (std::vector<int32_t>{60, 62}));

    auto* skill = new CSkill;
    skill->SetId(71);
    m_world->AddSkill(skill);
    ASSERT_TRUE(Deliver(PacketBytes(0x0120, 6).U32(2, 71)));
    EXPECT_EQ(m_world->GetSkillByID(71), nullptr);
}

TEST_F(ActorPacketsTest, GroundSkillsGetTheirTextAndEffect) {
    // The jobs differ so that packet 0x01AC triggers message 119 on the skill with job 140 and
    // nothing on the one with job 100. The 21 characters of text reach the packet's last byte, 26,
    // again without a terminator.
    auto* trap = new GroundSkillProbe(80, 140);
    auto* other = new GroundSkillProbe(81, 100);
    m_world->AddSkill(trap);
    m_world->AddSkill(other);
    PacketBytes text(0x0191, 27);
    text.U32(2, 80).Text(6, std::string(21, 'w'));
    ASSERT_TRUE(Deliver(text));
    EXPECT_EQ(trap->text, std::string(21, 'w'));
    ASSERT_TRUE(Deliver(PacketBytes(0x01AC, 6).U32(2, 80)));
    ASSERT_TRUE(Deliver(PacketBytes(0x01AC, 6).U32(2, 81)));
    EXPECT_EQ(trap->messages, (std::vector<int32_t>{7, 119}));
    EXPECT_TRUE(other->messages.empty());
}

TEST_F(ActorPacketsTest, ACancelledCastLeavesTheCastingState) {
    ActorProbe* probe = AddProbe(kProbeId, 1002);
    // The state has to be 8 first, or the last check would pass without the handler doing
    // anything.
    probe->m_state = 8;
    ASSERT_TRUE(Deliver(PacketBytes(0x01B9, 6).U32(2, kProbeId)));
    const std::vector<int32_t> ids = probe->MessageIds();
    ASSERT_GE(ids.size(), 3u);
    // The first three messages must come in the order 84, 87, 83; more may follow and are not
    // checked.
    EXPECT_EQ((std::vector<int32_t>{ids[0], ids[1], ids[2]}), (std::vector<int32_t>{84, 87, 83}));
    EXPECT_NE(probe->m_state, 8);
}

}  // namespace
