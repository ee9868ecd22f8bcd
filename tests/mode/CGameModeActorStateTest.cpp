/*
 * Feeds hand-built actor packets to a game mode and checks the state they leave behind: effects
 * hung on actors, map marks, companion flags, pet talk, the browsed shop and the map type flag.
 * StandC and MoveC build the bytes, Deliver runs them, and the results are read from the world's
 * actors, the recorded mode messages or the shared client state. A packet for an unknown id makes
 * an actor and a later one for the same id updates it, so several tests send two packets and
 * depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ActorPacketHarness.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "data/CMapPropertyMgr.h"
#include "effect/CMorEffect.h"
#include "support/ScriptedRandom.h"

namespace {

using actorpackettest::ActorPacketFixture;
using actorpackettest::ActorProbe;
using actorpackettest::kOwnAid;
using actorpackettest::PacketBytes;
using actorpackettest::SentMessage;

constexpr int32_t kCharacterJob = 7;
constexpr int32_t kMonsterJob = 1002;

class ActorStateTest : public ActorPacketFixture {
protected:
    // The client state is shared between tests, so the companion ids, flags and pet values are
    // zeroed before the base fixture goes down. An id left behind could make a later test's actor
    // count as the player's own companion.
    void TearDown() override {
        CClientState& state = GetClientState();
        state.m_homunId = 0;
        state.m_mercenaryId = 0;
        state.m_homunPresent = 0;
        state.m_mercenaryPresent = 0;
        state.m_petFullness = 0;
        state.m_petIntimacy = 0;
        ActorPacketFixture::TearDown();
    }

    // A standing character or monster (0x022A) with its mark flags, effect-state word and level.
    static PacketBytes StandC(int32_t id, int32_t job, uint32_t markFlags, uint32_t effectState = 0,
                              int32_t level = 1) {
        // The mark flags take a full 32 bits at offset 48, so bits such as 0x10000 and 0x20000 fit
        // in this form.
        PacketBytes packet(0x022A, 62);
        packet.U32(2, static_cast<uint32_t>(id)).U32(12, effectState).U16(16, static_cast<uint32_t>(job));
        packet.U32(48, markFlags).Position(54, 12, 14, 0).U16(60, static_cast<uint32_t>(level));
        return packet;
    }

    // A walking actor (0x022C, object type `type`) to cell (dx, dy).
    static PacketBytes MoveC(int32_t id, int32_t job, int32_t type, int32_t dx, int32_t dy) {
        PacketBytes packet(0x022C, 69);
        packet.U8(2, static_cast<uint32_t>(type)).U32(3, static_cast<uint32_t>(id));
        packet.U16(7, 150).U16(17, static_cast<uint32_t>(job));
        // The route starts at cell (10, 12); the destination is what the mark test compares.
        packet.Route(59, PackedMove{10, 12, dx, dy, 8, 8});
        return packet;
    }

    // Null entries in the list are skipped. The result is a count rather than a yes or no so that
    // a test can tell an effect added twice from one added once.
    static int32_t EffectCount(const CGameActor& actor, int32_t effectId) {
        return static_cast<int32_t>(std::count_if(
            actor.GetEffectList().begin(), actor.GetEffectList().end(),
            [effectId](const CMorEffect* effect) { return effect != nullptr && effect->GetEffectId() == effectId; }));
    }

    // Returns the first match, or null if the actor lacks the effect. Check EffectCount before
    // using the result as a pointer.
    static const CMorEffect* FindEffect(const CGameActor& actor, int32_t effectId) {
        for (const CMorEffect* effect : actor.GetEffectList())
            if (effect != nullptr && effect->GetEffectId() == effectId) return effect;
        return nullptr;
    }

    // Returns copies in the order they were sent, so the result stays valid after
    // m_mode.modeMessages is cleared and can be indexed by position.
    std::vector<SentMessage> ModeMessages(int32_t message) const {
        std::vector<SentMessage> found;
        for (const SentMessage& sent : m_mode.modeMessages)
            if (sent.message == message) found.push_back(sent);
        return found;
    }
};

TEST_F(ActorStateTest, ACharactersFirstOptionBitPicksTheValueOfItsOptionEffect) {
    struct Case {
        uint32_t flags;
        intptr_t value;
    };
    // The lowest of the three option bits wins.
    const Case cases[] = {{0x0001, 130}, {0x0002, 128}, {0x0004, 169}, {0x0003, 130}, {0x0006, 128}};
    // Raised before each delivery, so the cases use 901 to 905 and each starts on an actor without
    // effects from the case before.
    int32_t id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ASSERT_TRUE(Deliver(StandC(++id, kCharacterJob, c.flags)));
        CGameActor* actor = m_world->GetActor(static_cast<uint32_t>(id));
        // The cast gives null both for a missing actor and for one of another class, so this one
        // check covers the two and protects the dereference below.
        ASSERT_NE(dynamic_cast<CPc*>(actor), nullptr);
        ASSERT_EQ(EffectCount(*actor, 166), 1);
        EXPECT_EQ(FindEffect(*actor, 166)->GetShowValue1(), 0xFFFF);
        EXPECT_EQ(FindEffect(*actor, 166)->GetShowValue2(), c.value);
    }
    // Seen again with another option: the effect is there already and keeps its value.
    ASSERT_TRUE(Deliver(StandC(901, kCharacterJob, 0x0002)));
    // Actor 901 came from the first case with 0x0001 and value 130. A new actor with 0x0002 would
    // get 128, so 130 here shows that the second packet did not rebuild the effect.
    CGameActor* first = m_world->GetActor(901);
    EXPECT_EQ(EffectCount(*first, 166), 1);
    EXPECT_EQ(FindEffect(*first, 166)->GetShowValue2(), 130);
}

TEST_F(ActorStateTest, ACharactersOptionBitsAddTheirEffectsOnceAndNeverRemoveThem) {
    struct Case {
        uint32_t flags;
        std::vector<int32_t> effects;
    };
    // A bit can bring two effects: 0x0010 adds 254 and 1132, and 0x1000 adds 418 and 544.
    const Case cases[] = {
        {0x4000, {617}},       {0x0008, {203}},        {0x0010, {254, 1132}}, {0x1000, {418, 544}},
        {0x2000, {419}},       {0x8000, {424}},        {0x20000, {586}},      {0x10000, {655}},
        {0x0040, {474}},       {0x0100, {382}},        {0x0080, {368}},       {0x0200, {394}},
        {0x0400, {396}},       {0x0800, {375}},
    };
    int32_t id = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ASSERT_TRUE(Deliver(StandC(++id, kCharacterJob, c.flags)));
        // The same packet again takes the path for a known actor; a count of 2 below would mean
        // the effect was stacked.
        ASSERT_TRUE(Deliver(StandC(id, kCharacterJob, c.flags)));
        CGameActor* actor = m_world->GetActor(static_cast<uint32_t>(id));
        ASSERT_NE(actor, nullptr);
        for (const int32_t effect : c.effects) EXPECT_EQ(EffectCount(*actor, effect), 1) << effect;
        // None of these flags contains 0x0001, 0x0002 or 0x0004, the bits that lead to effect 166.
        EXPECT_EQ(EffectCount(*actor, 166), 0);
        // A lost bit keeps what it added.
        ASSERT_TRUE(Deliver(StandC(id, kCharacterJob, 0)));
        for (const int32_t effect : c.effects) EXPECT_EQ(EffectCount(*actor, effect), 1) << effect;
    }
}

TEST_F(ActorStateTest, OtherActorsGainAndLoseTheirOptionEffectsWithTheBits) {
    struct Case {
        uint32_t flags;
        int32_t effect;
        int32_t paired;      // added and removed with it, 0: none
        int32_t afterwards;  // launched after each removal, 0: none
    };
    // The same bit can mean another effect than on a character: 0x8000 gives 667 here and 424
    // there, while 0x0010 gives 254 and 1132 on both. For the first row the monster gains 420,
    // then loses it and gains 540 when the bit goes.
    const Case cases[] = {{0x0002, 420, 0, 540}, {0x0004, 427, 0, 0},   {0x0010, 254, 1132, 0},
                          {0x10000, 655, 0, 656}, {0x8000, 667, 0, 0}, {0x0800, 375, 0, 0}};
    int32_t id = 1100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ASSERT_TRUE(Deliver(StandC(++id, kMonsterJob, c.flags)));
        // The delivery above has just made this actor, so it is the last in the list. The pointer
        // is kept because the next packet has the same id and updates this actor.
        ActorProbe* monster = m_mode.madeNpcs.back();
        EXPECT_EQ(EffectCount(*monster, c.effect), 1);
        if (c.paired != 0) {
            EXPECT_EQ(EffectCount(*monster, c.paired), 1);
        }
        ASSERT_TRUE(Deliver(StandC(id, kMonsterJob, 0)));
        EXPECT_EQ(EffectCount(*monster, c.effect), 0);
        if (c.paired != 0) {
            EXPECT_EQ(EffectCount(*monster, c.paired), 0);
        }
        if (c.afterwards != 0) {
            EXPECT_EQ(EffectCount(*monster, c.afterwards), 1);
        }
    }
}

TEST_F(ActorStateTest, TheGreyOptionStopsAMonsterAndGreysIt) {
    ASSERT_TRUE(Deliver(StandC(1200, kMonsterJob, 0x0020)));
    ActorProbe* monster = m_mode.madeNpcs.back();
    // One flag has two results: the animation is held, and the colour is locked at 64 in all three
    // channels.
    EXPECT_EQ(monster->m_holdFrame, 1);
    EXPECT_EQ(monster->m_colorLocked, 1);
    EXPECT_EQ(monster->GetRed(), 64);
    EXPECT_EQ(monster->GetGreen(), 64);
    EXPECT_EQ(monster->GetBlue(), 64);
}

TEST_F(ActorStateTest, TheNpcSpawnPacketAppliesNoOptionEffects) {
    PacketBytes npc(0x007C, 44);
    npc.U32(3, 1300).U16(21, kMonsterJob).Position(37, 12, 14, 0);
    ASSERT_TRUE(Deliver(npc));
    // The same packet form has no mark flags; a 0x0079 with bit 0x0002 shows 420.
    EXPECT_EQ(EffectCount(*m_mode.madeNpcs.back(), 420), 0);
    // This is the control case: the same job does show 420 when the flags are present, so the zero
    // above comes from the packet form and not from the job.
    ASSERT_TRUE(Deliver(PacketBytes(0x0079, 53).U32(2, 1301).U16(14, kMonsterJob).U16(42, 0x0002)));
    EXPECT_EQ(EffectCount(*m_mode.madeNpcs.back(), 420), 1);
}

TEST_F(ActorStateTest, NewActorsOfTrackedIdsAreTrackedAndTrackedMovesUpdateTheirCells) {
    // The marks must exist before the actors do, because tracking is decided when an actor is
    // made. Id 1400 is in both maps, 1401 in the guild map alone.
    m_mode.m_partyMarks[1400] = {1, 1};
    m_mode.m_guildMemberMarks[1400] = {2, 2};
    m_mode.m_guildMemberMarks[1401] = {3, 3};
    // The older forms leave tracking alone.
    PacketBytes older(0x007B, 60);
    older.U32(2, 1401).U16(6, 150).U16(14, kCharacterJob).Route(50, PackedMove{10, 12, 15, 12, 8, 8});
    ASSERT_TRUE(Deliver(older));
    EXPECT_EQ(m_world->GetActor(1401)->m_tracked, 0);
    // A newer move of a known untracked actor leaves the maps as they are.
    ASSERT_TRUE(Deliver(MoveC(1401, kCharacterJob, 0, 20, 21)));
    EXPECT_EQ(m_mode.m_guildMemberMarks[1401], std::make_pair(3, 3));

    // This first move makes the actor and marks it as tracked; the next one is the move whose
    // destination is checked against the maps.
    ASSERT_TRUE(Deliver(MoveC(1400, kCharacterJob, 0, 15, 12)));
    CGameActor* tracked = m_world->GetActor(1400);
    ASSERT_NE(tracked, nullptr);
    EXPECT_EQ(tracked->m_tracked, 1);
    // Its next move puts both of its entries on the destination.
    ASSERT_TRUE(Deliver(MoveC(1400, kCharacterJob, 0, 18, 16)));
    EXPECT_EQ(m_mode.m_partyMarks[1400], std::make_pair(18, 16));
    EXPECT_EQ(m_mode.m_guildMemberMarks[1400], std::make_pair(18, 16));
    // Uses count because indexing a standard map with a missing key would insert it.
    EXPECT_EQ(m_mode.m_partyMarks.count(1401), 0u);
}

TEST_F(ActorStateTest, CompanionsInViewSetThePresentFlags) {
    struct Case {
        const char* name;
        PacketBytes packet;
        bool homun;
        bool mercenary;
    };
    CClientState& state = GetClientState();
    // The 0x0079 cases are matched against these two ids. The 0x07F9 cases use other ids and are
    // told apart by their type byte: 8 for a homunculus, 9 for a mercenary.
    state.m_homunId = 1500;
    state.m_mercenaryId = 1501;
    const auto named = [](int32_t id, int32_t type) {
        PacketBytes packet(0x07F9, 72);
        // Offset 2 holds the packet's own length and must agree with the 72 bytes of the buffer.
        packet.U16(2, 72).U8(4, static_cast<uint32_t>(type)).U32(5, static_cast<uint32_t>(id)).U16(19, 6001);
        return packet.Position(59, 12, 14, 0);
    };
    const Case cases[] = {
        {"own homunculus", PacketBytes(0x0079, 53).U32(2, 1500).U16(14, 6001), true, false},
        {"own mercenary", PacketBytes(0x0079, 53).U32(2, 1501).U16(14, 6020), false, true},
        {"another homunculus", PacketBytes(0x0079, 53).U32(2, 1502).U16(14, 6001), false, false},
        {"named, homunculus type", named(1503, 8), true, false},
        {"named, mercenary type", named(1504, 9), false, true},
        {"named, pet type", named(1505, 7), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that a flag raised by the one before cannot pass for a result
        // of this one.
        state.m_homunPresent = 0;
        state.m_mercenaryPresent = 0;
        ASSERT_TRUE(Deliver(c.packet));
        EXPECT_EQ(state.m_homunPresent, c.homun ? 1 : 0);
        EXPECT_EQ(state.m_mercenaryPresent, c.mercenary ? 1 : 0);
    }
    // The own homunculus's id on a character job makes a character: no flag.
    state.m_homunId = 1506;
    state.m_homunPresent = 0;
    ASSERT_TRUE(Deliver(PacketBytes(0x0079, 53).U32(2, 1506).U16(14, kCharacterJob)));
    EXPECT_EQ(state.m_homunPresent, 0);
    // The named forms set the flags for a known actor as well.
    state.m_homunPresent = 0;
    // Actor 1503 was made by the table above, so this packet finds it in the world already.
    ASSERT_TRUE(Deliver(named(1503, 8)));
    EXPECT_EQ(state.m_homunPresent, 1);
}

TEST_F(ActorStateTest, ThePetTalksWhenThePlayerDies) {
    CClientState& state = GetClientState();
    state.m_petId = 1600;
    state.m_petFullness = 80;   // hunger level 3
    state.m_petIntimacy = 95;   // intimacy level 4
    // Type 1 at offset 6 is the death of the actor; the shop test sends type 2 for a logout.
    const PacketBytes died = PacketBytes(0x0080, 7).U32(2, kOwnAid).U8(6, 1);
    ASSERT_TRUE(Deliver(died));
    EXPECT_TRUE(ModeMessages(148).empty()) << "no pet in view";

    AddProbe(1600, 1002);
    m_mode.modeMessages.clear();
    ASSERT_TRUE(Deliver(died));
    const std::vector<SentMessage> talk = ModeMessages(148);
    ASSERT_EQ(talk.size(), 2u);
    // The pet's answer is a pair, speech first and emotion second. Death is situation 3: the
    // speech is looked up by job 1002, situation 3 and hunger 3, the emotion by hunger 3, intimacy
    // 4 and situation 3. The attack test gets situation 1 in the same places.
    EXPECT_EQ(talk[0].value1, state.GetPetTalkEntry(1002, 3, 3));
    EXPECT_EQ(talk[1].value1, state.GetPetEmotion(3, 4, 3));
}

TEST_F(ActorStateTest, ThePlayersPetSometimesTalksWhenThePlayerStartsAnAttack) {
    CClientState& state = GetClientState();
    state.m_petId = 1700;
    state.m_petFullness = 50;  // hunger level 2
    state.m_petIntimacy = 30;  // intimacy level 2
    AddProbe(1700, 1002);
    AddProbe(1701, kMonsterJob);
    CPlayer* player = m_world->GetPlayer();
    ASSERT_NE(player, nullptr);
    struct Case {
        int rand;
        int32_t action;
        int32_t target;
        size_t talks;
    };
    // The last four rows roll 0, which would pass the chance of 25, so their silence must come
    // from the action or the target.
    const Case cases[] = {
        {24, 0, 1701, 2},          // 24 < 25: the pet talks
        {25, 0, 1701, 0},          // the chance is missed
        {0, 1, 1701, 0},           // picking up
        {0, 2, 1701, 0},           // sitting down
        {0, 3, 1701, 0},           // standing up
        {0, 0, 0, 0},              // the target the player has already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rand << " " << c.action << " " << c.target);
        // The one scripted value decides the roll. The code page is carried over from the current
        // services because this struct replaces them as a whole and a member left out would fall
        // back to its default.
        testkit::ScriptedRandom random{c.rand};
        testkit::ScopedServices services{
            platform::Services{.random = &random, .codePage = platform::GetServices().codePage}};
        player->m_state = 0;
        // Talk needs a change of target. With the target at 0, attacking 1701 is a change and the
        // last row's target 0 is not; a target left from an earlier case would upset both.
        player->m_targetId = 0;
        m_mode.modeMessages.clear();
        m_mode.OnActorAction(kOwnAid, c.target, 0, 0, 0, 10, 1, c.action, 0, 0);
        const std::vector<SentMessage> talk = ModeMessages(148);
        ASSERT_EQ(talk.size(), c.talks);
        if (c.talks == 2) {
            EXPECT_EQ(talk[0].value1, state.GetPetTalkEntry(1002, 1, 2));
            EXPECT_EQ(talk[1].value1, state.GetPetEmotion(2, 2, 1));
        }
    }
}

TEST_F(ActorStateTest, TheBrowsedShopClosesWhenItsOwnerLogsOut) {
    AddProbe(1800, kCharacterJob);
    AddProbe(1801, kCharacterJob);
    CClientState& state = GetClientState();
    // Asking for the shop of 1800 makes that actor the owner whose logout matters. The window and
    // the item list are filled by hand, as no shop packet is delivered.
    m_mode.SendMsg(CGameMode::kMsgAskVendingShop, 1800, 0, 0, 0);
    ASSERT_NE(g_windowMgr.MakeWindow(CGameMode::kVendingShopWnd), nullptr);
    ITEM_RECORD item;
    item.m_index = 3;
    state.m_merchantShopItemList.push_back(item);

    // The bystander goes first, while the shop is still there to be closed by mistake.
    ASSERT_TRUE(Deliver(PacketBytes(0x0080, 7).U32(2, 1801).U8(6, 2)));
    EXPECT_TRUE(ModeMessages(245).empty());
    EXPECT_FALSE(state.m_merchantShopItemList.empty());

    ASSERT_TRUE(Deliver(PacketBytes(0x0080, 7).U32(2, 1800).U8(6, 2)));
    EXPECT_EQ(ModeMessages(245).size(), 1u);
    EXPECT_TRUE(state.m_merchantShopItemList.empty());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(CGameMode::kVendingShopWnd));
}

TEST_F(ActorStateTest, MapPropertyFifteenSetsTheMapTypeFlag) {
    // True if this call made the manager; only then does the test destroy it at the end, so an
    // instance owned by others survives.
    const bool ownProperties = CMapPropertyMgr::CreateInstance();
    CClientState& state = GetClientState();
    state.m_curMapId = 6;
    for (const int32_t property : {0, 1}) {
        SCOPED_TRACE(property);
        CMapPropertyMgr::GetInstance()->SetProperty(6, 15, property);
        state.m_mapTypeFlag = 0;
        // The packet carries 3, yet the flag must equal property 15 of current map 6, first 0 and
        // then 1.
        ASSERT_TRUE(Deliver(PacketBytes(0x01D6, 4).U16(2, 3)));
        EXPECT_EQ(state.m_mapTypeFlag, property);
    }
    state.m_curMapId = 0;
    if (ownProperties) CMapPropertyMgr::DestroyInstance();
}

}  // namespace
