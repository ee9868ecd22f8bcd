/*
 * Sends a CGameActor its messages and checks the result in its fields, slots, owned objects,
 * effects and windows. MessageMode takes the place of the game mode: sprites and emotions that the
 * actor asks for become FakeSprite objects, which go into the world and log what they are sent.
 * The fixture installs that mode, an attribute grid for route finding and a server time, all
 * reached through globals, so its destructor has to undo this for the tests that follow. Messages
 * take plain numbers, strings or the address of a record in their integer arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CPathFinder.h"
#include "world/CWorld.h"
#include "actor/ActorMessageTable.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "mode/CGameMode.h"
#include "net/CReplayMgr.h"
#include "resource/C3dAttr.h"
#include "support/AttrGrid.h"
#include "support/FakeServerConnection.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIActorTitle.h"
#include "ui/controls/UIGage.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

// A sprite effect or emotion made by the game mode: it keeps what it was
// made with and the messages it receives.
class FakeSprite : public CRenderObject {
public:
    FakeSprite(int32_t madeKind, int32_t madeVisible) : kind(madeKind), visible(madeVisible) {}

    // Logs the message without passing it to CRenderObject, so the end message 53 has no effect on
    // the sprite. Tests that need the sprite to leave its actor send message 48 in its name.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        received.push_back({sender, message});
        return 0;
    }

    struct Received {
        CGameObject* sender;
        int32_t message;
        // Lets whole vectors of received messages be compared with the expected ones.
        bool operator==(const Received&) const = default;
    };

    int32_t kind;
    int32_t visible;
    std::vector<Received> received;
};

// A game mode whose sprite and emotion makers put fake objects into the
// world, and that records the messages it is sent.
class MessageMode : public CGameMode {
public:
    CGameObject* MakeSpriteEffect(int32_t kind, const C3dVector&, int32_t, int32_t visible) override {
        return Add(new FakeSprite(kind, visible));
    }
    // The emotion number is stored as the kind, and visible is fixed at 1 because this call has no
    // such argument.
    CGameObject* MakeEmotion(int32_t emotion, CGameActor&) override {
        return Add(new FakeSprite(emotion, 1));
    }
    // Keeps the message number alone; the values that came with it are dropped.
    intptr_t SendMsg(int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        messages.push_back(message);
        return 0;
    }

    // The world takes the object over and `made` keeps a bare pointer. Nothing removes that
    // pointer when the world deletes the sprite, so an entry may outlive its object.
    FakeSprite* Add(FakeSprite* sprite) {
        m_world->AddObject(sprite);
        made.push_back(sprite);
        return sprite;
    }

    std::vector<FakeSprite*> made;  // owned by the world
    std::vector<int32_t> messages;
};

// A chat window whose line filter removes every line holding "bad".
class FilteringChatWnd : public UINewChatWnd {
public:
    // An empty result stands for a line that the filter has removed entirely; other lines come
    // back unchanged.
    std::string FilterChatLine(std::string_view text) override {
        return text.find("bad") != std::string_view::npos ? std::string() : std::string(text);
    }
};

// Holds one actor with id 500 in a world of its own. Tests that need an untouched actor for a case
// create it locally.
class CGameActorMessagesTest : public controltest::ControlTest {
protected:
    CGameActorMessagesTest() {
        ResetClientStateForTests();
        InitDegreeTables();
        m_clock.AdvanceMilliseconds(20000);
        // The world was built with the mode; this is the link the other way, which Add needs to
        // reach the world.
        m_mode.m_world = &m_world;
        // The mode in force has to be read before the next call replaces it, or the destructor
        // would have nothing to put back.
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        // Eight cells by four, all drawn alike. The walks below run along one row of it, from cell
        // (1, 1) to (4, 1).
        testkit::DrawAttrGrid(m_attr, {"........", "........", "........", "........"});
        GetPathFinder().SetAttr(&m_attr);
        GetClientState().SetServerTime(10000);
        m_actor->m_id = 500;
    }
    ~CGameActorMessagesTest() override {
        // The actor goes first, while the mode, the world and the grid it may use during its
        // destruction are still in place.
        m_actor.reset();
        // The path finder was given the address of a member of this fixture, so the pointer must
        // be cleared before that member is destroyed.
        GetPathFinder().SetAttr(nullptr);
        SetLiveGameMode(m_savedMode);
        // Undoes the paused mode that one of the tests sets, even if that test stopped early at a
        // failed assertion.
        CReplayMgr::GetInstance().SetSpeedMode(CReplayMgr::kModeLive);
        ResetClientStateForTests();
    }

    // The sender is null here. Where the sender matters, as with a sprite that leaves, the tests
    // call SendMsg on the actor themselves.
    void Send(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0) {
        m_actor->SendMsg(nullptr, message, a1, a2, a3, a4);
    }
    // Passes the address of the record as the first value, the form in which the move, entry and
    // state messages take their data.
    template <typename Record>
    void SendRecord(int32_t message, const Record& record, intptr_t a2 = 0) {
        Send(message, reinterpret_cast<intptr_t>(&record), a2);
    }

    // The cast holds because MessageMode makes nothing but FakeSprite objects, and the slots are
    // filled from those.
    FakeSprite* Slot(int32_t slot) const {
        return static_cast<FakeSprite*>(m_actor->m_attachedEffects[slot]);
    }
    bool Owns(const CGameObject* object) const {
        const auto& owned = m_actor->m_ownedObjects;
        return std::find(owned.begin(), owned.end(), object) != owned.end();
    }
    std::vector<int32_t> EffectIds() const {
        std::vector<int32_t> ids;
        for (const CMorEffect* effect : m_actor->GetEffectList()) ids.push_back(effect->GetEffectId());
        return ids;
    }

    MessageMode m_mode;
    // Must come after m_mode, whose address it is built with. Members are destroyed in reverse
    // order, so the world also goes before its mode.
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
    C3dAttr m_attr;
    std::unique_ptr<CGameActor> m_actor = std::make_unique<CGameActor>();
};

// ---- Sprite-effect slots ----

struct SlotCase {
    int32_t show;
    int32_t remove;
    int32_t slot;
    int32_t kind;
};

// Slot 3 is listed twice because two different messages, 59 and 107, both end its sprite.
const SlotCase kSlotCases[] = {
    {56, 57, 2, 2},  {58, 59, 3, 3},  {58, 107, 3, 3},    {67, 68, 4, 6},     {71, 72, 6, 8}, {73, 74, 7, 9},
    {75, 76, 8, 10}, {78, 79, 9, 11}, {134, 135, 11, 31}, {152, 153, 12, 67}, {69, 70, 5, 7},
};

TEST_F(CGameActorMessagesTest, SlotMessagesShowOneOwnedSpriteAndEndIt) {
    for (const SlotCase& c : kSlotCases) {
        SCOPED_TRACE(c.show);
        Send(c.remove);  // an empty slot: nothing happens
        const size_t madeBefore = m_mode.made.size();
        Send(c.show);
        Send(c.show);  // a filled slot is kept
        FakeSprite* sprite = Slot(c.slot);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->kind, c.kind);
        EXPECT_TRUE(Owns(sprite));
        // One sprite for two show messages: the second found the slot filled and made nothing.
        EXPECT_EQ(m_mode.made.size(), madeBefore + 1);
        Send(c.remove);
        EXPECT_EQ(Slot(c.slot), nullptr);
        // The sprite gets message 50 from the actor when it is made and 53, without a sender, when
        // it is told to end. The actor empties the slot right away and does not delete the sprite,
        // which is why its log can still be read.
        const std::vector<FakeSprite::Received> expected = {{m_actor.get(), 50}, {nullptr, 53}};
        EXPECT_EQ(sprite->received, expected);
        // The ending sprite leaves the owned list by itself.
        m_actor->SendMsg(sprite, 48, 0, 0, 0, 0);
        EXPECT_FALSE(Owns(sprite));
    }
}

TEST_F(CGameActorMessagesTest, SlotSixtyNineCoversTheActorAndSeventyRestoresTheState) {
    // Gives the actor a known state to return to: message 69 moves it to state 10 and 70 takes it
    // back to 0.
    m_actor->ChangeState(0, 1);
    Send(69);
    EXPECT_EQ(m_actor->m_state, 10);
    Send(70);
    EXPECT_EQ(m_actor->m_state, 0);
}

struct VisibilityCase {
    bool player;
    uint32_t effectState;
    int32_t visible;
};

TEST_F(CGameActorMessagesTest, HiddenActorsOfOthersGetInvisibleCoverAndOneShotSprites) {
    // Bits 1, 2 and 6 of the effect state hide an actor, bit 3 does not. The last row shows that
    // the player's own actor gets visible sprites even with bit 1 set.
    const VisibilityCase cases[] = {
        {false, 0, 1},       {false, 1u << 1, 0}, {false, 1u << 2, 0},
        {false, 1u << 6, 0}, {false, 1u << 3, 1}, {true, 1u << 1, 1},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.effectState);
        // The actor's id is 500, so an account id of 500 makes it the player and 1 makes it
        // somebody else.
        GetClientState().m_aid = c.player ? 500 : 1;
        m_actor->m_effectState = c.effectState;
        // Empties slot 3 first. A filled slot is kept, so the sprite of the previous case would
        // otherwise be checked with its old visibility.
        Send(59);
        Send(58);
        ASSERT_NE(Slot(3), nullptr);
        EXPECT_EQ(Slot(3)->visible, c.visible);
        Send(62);
        // This sprite goes into no slot, so it is found as the latest one made.
        EXPECT_EQ(m_mode.made.back()->kind, 4);
        EXPECT_EQ(m_mode.made.back()->visible, c.visible);
    }
}

TEST_F(CGameActorMessagesTest, OneShotSpritesAreOwnedButKeptInNoSlot) {
    // Pairs of a message and the kind of sprite it makes.
    const std::pair<int32_t, int32_t> cases[] = {{62, 4}, {63, 5}, {92, 12}, {95, 13}, {131, 22}};
    for (const auto& [message, kind] : cases) {
        Send(message);
        ASSERT_FALSE(m_mode.made.empty());
        EXPECT_EQ(m_mode.made.back()->kind, kind);
        EXPECT_TRUE(Owns(m_mode.made.back()));
    }
    for (CGameObject* slot : m_actor->m_attachedEffects) EXPECT_EQ(slot, nullptr);
}

TEST_F(CGameActorMessagesTest, LeavingObjectClearsTheFirstSlotOfTheSearchOrder) {
    Send(56);
    FakeSprite* sprite = Slot(2);
    m_actor->m_attachedEffects[7] = sprite;  // held twice: slot 2 comes first in the search
    // Message 48 identifies the leaving object by its sender. The sprite is dropped from the owned
    // list and from slot 2; the search stops there, so slot 7 keeps its pointer.
    m_actor->SendMsg(sprite, 48, 0, 0, 0, 0);
    EXPECT_EQ(Slot(2), nullptr);
    EXPECT_EQ(Slot(7), sprite);
    EXPECT_FALSE(Owns(sprite));

    // Not owned any more: nothing, not even the second slot.
    m_actor->SendMsg(sprite, 48, 0, 0, 0, 0);
    EXPECT_EQ(Slot(7), sprite);

    Send(63);  // in the list only
    FakeSprite* oneShot = m_mode.made.back();
    m_actor->SendMsg(oneShot, 48, 0, 0, 0, 0);
    EXPECT_FALSE(Owns(oneShot));
    // The test filled this slot by hand, so it also clears it before the actor is destroyed.
    m_actor->m_attachedEffects[7] = nullptr;
}

// ---- Emotions ----

TEST_F(CGameActorMessagesTest, EmotionThirtyFourIsHeldInItsSlotOnceAndHighEmotionsGoToTheMode) {
    Send(21, 34);
    Send(21, 34);
    ASSERT_NE(Slot(10), nullptr);
    EXPECT_EQ(Slot(10)->kind, 34);
    // The second request for emotion 34 found slot 10 filled and made no further object.
    EXPECT_EQ(m_mode.made.size(), 1u);

    Send(21, 5);
    ASSERT_EQ(m_mode.made.size(), 2u);
    EXPECT_EQ(m_mode.made.back()->kind, 5);
    EXPECT_TRUE(Owns(m_mode.made.back()));
    EXPECT_EQ(m_mode.made.back()->received, (std::vector<FakeSprite::Received>{{m_actor.get(), 50}}));
    EXPECT_EQ(Slot(10)->kind, 34);

    // No emotion object is made for 93; the game mode gets message 33 instead.
    Send(21, 93);
    EXPECT_EQ(m_mode.made.size(), 2u);
    EXPECT_EQ(m_mode.messages, std::vector<int32_t>{33});
}

TEST_F(CGameActorMessagesTest, RemovingTheHeldEmotionDeletesItAndForgetsIt) {
    Send(21, 34);
    FakeSprite* emotion = Slot(10);
    // The world's object count is taken beforehand, as one object fewer shows that the emotion was
    // really deleted and not just told to end. After message 118 the local pointer serves as an
    // address to look up and must not be read through.
    const size_t objects = m_world.GetObjects().size();
    Send(118);
    EXPECT_EQ(Slot(10), nullptr);
    EXPECT_FALSE(Owns(emotion));
    EXPECT_EQ(m_world.GetObjects().size(), objects - 1);
    Send(118);  // nothing held: nothing happens
    // Slot 10 can be filled again, so the removal left no mark that blocks a new emotion.
    Send(21, 34);
    EXPECT_NE(Slot(10), nullptr);
}

// ---- Aura, companion and job sprites ----

struct AuraCase {
    int32_t job;
    int32_t aura;
    uint32_t effectState;
    int32_t kind;  // 0: none shown
};

TEST_F(CGameActorMessagesTest, AuraKindByAuraValueAndBody) {
    // Aura 13 gives kind 65 on job 7 but 66 on job 4023. Bits 1 and 2 of the effect state suppress
    // the aura, and the values 14 and -1 have no sprite.
    const AuraCase cases[] = {
        {7, 0, 0, 21},      {7, 1, 0, 1},       {7, 13, 0, 65}, {4023, 13, 0, 66},
        {4023, 2, 0, 26},   {23, 5, 0, 21},  // super novices always use aura 0
        {7, 3, 1u << 1, 0}, {7, 3, 1u << 2, 0}, {7, 14, 0, 0},  {7, -1, 0, 0},
    };
    for (const AuraCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.job << " " << c.aura);
        // Ends the aura of the previous case, so that slot 1 holds what the coming message 51 puts
        // there, or stays empty.
        Send(52);
        m_actor->m_job = c.job;
        m_actor->m_aura = c.aura;
        m_actor->m_effectState = c.effectState;
        Send(51);
        if (c.kind == 0) {
            EXPECT_EQ(Slot(1), nullptr);
        } else {
            ASSERT_NE(Slot(1), nullptr);
            EXPECT_EQ(Slot(1)->kind, c.kind);
        }
    }
}

TEST_F(CGameActorMessagesTest, CompanionSpriteKindByJobAtSixfoldSpeed) {
    // Pairs of a job and the expected sprite kind. Jobs 4056, 4062 and 4098 share kind 53 here,
    // although the job sprite test below tells 4098 apart from the other two.
    const std::pair<int32_t, int32_t> cases[] = {{4012, 23}, {4034, 24}, {4050, 32}, {4051, 33}, {4052, 34},
                                                 {4056, 53}, {4062, 53}, {4098, 53}, {7, 14}};
    for (const auto& [job, kind] : cases) {
        SCOPED_TRACE(job);
        m_actor->m_job = job;
        Send(101);
        FakeSprite* sprite = Slot(0);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->kind, kind);
        EXPECT_FLOAT_EQ(sprite->m_motionSpeed, 6.0f);
        Send(102);
        EXPECT_EQ(Slot(0), nullptr);
        EXPECT_EQ(sprite->received.back(), (FakeSprite::Received{nullptr, 53}));
    }
}

TEST_F(CGameActorMessagesTest, JobSpriteByJobInTheAuraSlot) {
    // A kind of 0 means that no sprite is shown. Messages 137 and 138 use slot 1, the one the aura
    // sprite of message 51 goes into.
    const std::pair<int32_t, int32_t> cases[] = {{4056, 35}, {4062, 35}, {4098, 42}, {7, 0}};
    for (const auto& [job, kind] : cases) {
        SCOPED_TRACE(job);
        m_actor->m_job = job;
        Send(137);
        if (kind == 0) {
            EXPECT_EQ(Slot(1), nullptr);
            continue;
        }
        ASSERT_NE(Slot(1), nullptr);
        EXPECT_EQ(Slot(1)->kind, kind);
        Send(138);
        EXPECT_EQ(Slot(1), nullptr);
    }
}

// ---- Owned effects ----

TEST_F(CGameActorMessagesTest, EffectMessagesLaunchAndRemoveOwnedEffects) {
    // Pairs of a message and the effect it launches. Earlier effects stay in the list, so the
    // expected ids build up from one step to the next.
    const std::pair<int32_t, int32_t> cases[] = {{20, 7}, {36, 68}, {126, 336}, {139, 790}};
    std::vector<int32_t> expected;
    for (const auto& [message, effectId] : cases) {
        Send(message);
        expected.push_back(effectId);
        EXPECT_EQ(EffectIds(), expected);
    }
    // Message 140 removes the effect that 139 launched. That was the last pair of the table, so
    // dropping the last expected id matches it.
    Send(140);
    expected.pop_back();
    EXPECT_EQ(EffectIds(), expected);
}

struct GameActorMessagesLevelAuraCase {
    int32_t message;
    int32_t job;
    int32_t aura2;
    std::vector<int32_t> effects;
};

TEST_F(CGameActorMessagesTest, LevelAuraEffectsByMessageAndJob) {
    // For message 125, m_aura2 decides whether 200 is launched ahead of 976. Message 146 uses
    // other ids for job 6001 than for job 7, and the rows with jobs 1002, 1330, 1732 and 1700
    // launch nothing.
    const GameActorMessagesLevelAuraCase cases[] = {
        {125, 7, 0, {976}},         {125, 7, 1, {200, 976}},
        {125, 4023, 1, {200, 976}},  // small body: the defaults unless set
        {125, 1002, 1, {}},          // monsters show none
        {125, 1330, 1, {}},         {125, 1732, 1, {}},
        {125, 1700, 1, {}},         {146, 7, 1, {1022, 1023}},
        {146, 6001, 1, {978, 979}}, {147, 7, 0, {979}},
        {150, 7, 1, {1226, 1227}},
    };
    for (const GameActorMessagesLevelAuraCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << " " << c.job << " " << c.aura2);
        // A new actor for each row, because a level aura leaves a mark on its actor that would
        // stop the next one.
        CGameActor actor;
        actor.m_job = c.job;
        GetClientState().m_maxBaseLevel = 99;
        GetClientState().m_aura2 = c.aura2;
        actor.SendMsg(nullptr, c.message, 0, 0, 0, 0);
        std::vector<int32_t> ids;
        for (const CMorEffect* effect : actor.GetEffectList()) ids.push_back(effect->GetEffectId());
        EXPECT_EQ(ids, c.effects);
        // Set in the rows without effects too, so this field does not tell whether anything was
        // launched.
        EXPECT_EQ(actor.m_levelAuraShown, 1);
    }
}

TEST_F(CGameActorMessagesTest, LevelAuraSettingsReplaceTheBuiltInIdsAndTheMarkStopsARepeat) {
    CClientState& state = GetClientState();
    state.m_maxBaseLevel = 99;
    state.m_aura2 = 1;
    state.m_levelAuraIds[2] = 300;  // Baby99LvAura
    state.m_levelAuraIds[1] = 301;  // Default99LvAura_sub, the default beside the unset baby one
    m_actor->m_job = 4023;
    Send(125);
    EXPECT_EQ(EffectIds(), (std::vector<int32_t>{300, 301}));
    // The mark takes the base level limit set above, 99, and the same message sent again is then
    // ignored.
    EXPECT_EQ(m_actor->m_levelAuraMark, 99);
    Send(125);
    EXPECT_EQ(EffectIds().size(), 2u);

    // With the mark cleared, the hidden bit is the one thing left to stop the launch. A launch
    // refused for that reason leaves the mark at 0.
    m_actor->m_levelAuraMark = 0;
    m_actor->m_effectState = 1u << 6;
    Send(125);
    EXPECT_EQ(EffectIds().size(), 2u);
    EXPECT_EQ(m_actor->m_levelAuraMark, 0);
}

// ---- Life, state and colour ----

TEST_F(CGameActorMessagesTest, DeathReviveAndTarget) {
    Send(12);
    EXPECT_EQ(m_actor->m_state, 3);
    // These fields are moved away from the values that message 98 should give them, so each reset
    // can be seen.
    m_mode.m_requestWait = 1;
    m_actor->m_pickable = 0;
    m_actor->m_lyingDepth = 1;
    Send(98);
    EXPECT_EQ(m_actor->m_state, 0);
    EXPECT_EQ(m_actor->m_pickable, 1);
    EXPECT_EQ(m_actor->m_lyingDepth, 0);
    EXPECT_EQ(m_mode.m_requestWait, 0);
    // No hits are queued for this actor, so message 28 takes effect at once.
    Send(28);
    EXPECT_EQ(m_actor->m_state, 3);
    Send(81, 777);
    EXPECT_EQ(m_actor->m_targetId, 777);
}

TEST_F(CGameActorMessagesTest, DeathOfTheMercenaryResetsItsInformationAndKeepsTheActorAlive) {
    CClientState& state = GetClientState();
    // The actor's own id is 500, so this makes it the mercenary. Message 28 then clears the
    // mercenary's AI state and information but leaves the actor in state 0.
    state.m_mercenaryId = 500;
    state.m_mercenaryAIState = 4;
    state.m_mercenaryInfo.m_resetValues[0] = 5;
    Send(28);
    EXPECT_EQ(m_actor->m_state, 0);
    EXPECT_EQ(state.m_mercenaryAIState, 0);
    EXPECT_EQ(state.m_mercenaryInfo.m_resetValues[0], 0);

    // The mercenary id is cleared so that the actor now counts as the homunculus. Its AI state is
    // reset as well, but this time the actor does go to state 3.
    state.m_mercenaryId = 0;
    state.m_homunId = 500;
    state.m_homunAIState = 2;
    Send(28);
    EXPECT_EQ(state.m_homunAIState, 0);
    EXPECT_EQ(m_actor->m_state, 3);
}

TEST_F(CGameActorMessagesTest, VanishFadesOutAndAvoidsTheZeroTick) {
    Send(99);
    // The actor gives up its id at once, while the fade runs for another 510 ms.
    EXPECT_EQ(m_actor->m_id, -1);
    EXPECT_EQ(m_actor->m_hasShadow, 0);
    EXPECT_EQ(m_actor->m_fadeOutEnd, GetObjectTime() + 510);

    // Unsigned arithmetic wraps, so this is the time left until the object time plus 510 is
    // exactly 0. At an object time of 20000, for example, it is 4294946786 ms. A double holds any
    // 32-bit value exactly, so nothing is lost in the cast.
    m_clock.AdvanceMilliseconds(static_cast<double>(uint32_t{0} - 510u - GetObjectTime()));
    ASSERT_EQ(GetObjectTime() + 510u, 0u);
    m_actor->m_levelAuraMark = 9;
    Send(99);
    // The sum is 0 at this moment, and 1 is stored in its place.
    EXPECT_EQ(m_actor->m_fadeOutEnd, 1u);
    EXPECT_EQ(m_actor->m_levelAuraMark, 0);
}

TEST_F(CGameActorMessagesTest, TintSavesTheColourOnceAndEndTintForgetsIt) {
    m_actor->m_color = 0x80102030;
    // The three values are red, green and blue, cut to their low 8 bits, under full alpha: 0x1FF
    // becomes 0xFF, which gives 0xFFFF007F.
    Send(127, 0x1FF, 0x00, 0x7F);
    EXPECT_EQ(m_actor->m_color, 0xFFFF007Fu);
    EXPECT_EQ(m_actor->m_overrideColor, 0xFFFF007Fu);
    EXPECT_EQ(m_actor->m_savedColor, 0x80102030u);
    EXPECT_EQ(m_actor->m_colorLocked, 1);
    // A second tint must not save again, or the first tint would take the place of the original
    // colour 0x80102030.
    Send(127, 1, 2, 3);
    EXPECT_EQ(m_actor->m_savedColor, 0x80102030u);
    // Ending the tint forgets the saved colour and lifts the lock, but m_color keeps the value of
    // the last tint, 0xFF010203.
    Send(128);
    EXPECT_EQ(m_actor->m_savedColor, 0u);
    EXPECT_EQ(m_actor->m_colorLocked, 0);
    EXPECT_EQ(m_actor->m_color, 0xFF010203u);
}

TEST_F(CGameActorMessagesTest, AttackMotionReportsTheCellAndAPendingDeathFollows) {
    m_actor->m_rotation = 0.0f;
    Send(108);
    EXPECT_EQ(m_actor->m_state, 2);
    EXPECT_EQ(m_actor->m_curFrame, 4);
    // Searches the log for message 12 rather than comparing all of it, so other messages to the
    // mode do not matter.
    EXPECT_NE(std::find(m_mode.messages.begin(), m_mode.messages.end(), 12), m_mode.messages.end());
    // With a death pending, the same message ends in state 3 instead of the attack state 2.
    m_actor->m_diePending = 1;
    Send(108);
    EXPECT_EQ(m_actor->m_state, 3);
}

// ---- Moves and appearance ----

TEST_F(CGameActorMessagesTest, MoveWalksWhenARouteIsFoundAndStandsOtherwise) {
    const uint32_t now = GetClientState().GetServerTime();
    m_actor->m_moveSpeed = 150;
    // A walk from cell (1, 1) to (4, 1) that starts at the present server time.
    const MOVE_INFO walk{static_cast<int32_t>(now), 1, 1, 8, 8, 4, 1};
    SendRecord(0, walk);
    EXPECT_EQ(m_actor->m_state, 1);
    EXPECT_EQ(m_actor->m_destCellX, 4);
    EXPECT_EQ(m_actor->m_pathIndex, 0);
    EXPECT_EQ(m_actor->m_moveStartTime, now);

    // The destination is the start cell, so there is no route. The actor stands, and m_destCellX
    // keeps the 4 of the walk before.
    const MOVE_INFO nowhere{static_cast<int32_t>(now), 1, 1, 8, 8, 1, 1};
    SendRecord(0, nowhere);
    EXPECT_EQ(m_actor->m_state, 0);
    EXPECT_EQ(m_actor->m_destCellX, 4);
}

TEST_F(CGameActorMessagesTest, StandingActorEntersWithItsRecord) {
    // The fields get values that differ from one another, so a value that lands in the wrong
    // member shows up.
    STAND_ENTRY_INFO entry;
    entry.id = 42;
    entry.job = 7;
    entry.x = 3;
    entry.y = 2;
    entry.dir = 6;
    entry.speed = 120;
    entry.entryValueA = 5;
    entry.entryValueB = 6;
    entry.head = 9;
    entry.entryValueD = 11;
    entry.charId = 77;
    m_actor->m_objectType = 8;
    SendRecord(4, entry, 1);
    EXPECT_EQ(m_actor->m_id, 42);
    EXPECT_EQ(m_actor->m_ownerValue, 77);
    // Direction 6 of the record turns into a rotation of 90 degrees.
    EXPECT_FLOAT_EQ(m_actor->m_rotation, 90.0f);
    EXPECT_EQ(m_actor->m_areaWidth, 5);
    EXPECT_EQ(m_actor->m_areaHeight, 6);
    EXPECT_EQ(m_actor->m_destCellX, 3);
    EXPECT_EQ(m_actor->m_destCellY, 2);
    EXPECT_EQ(m_actor->m_moveSpeed, 120);
    // `head` goes to m_entryValue, and entryValueD, checked next, goes to m_petAction.
    EXPECT_EQ(m_actor->m_entryValue, 9);
    EXPECT_EQ(m_actor->m_petAction, 11);
    EXPECT_EQ(m_actor->m_color, 0x44FFFFFFu);
    EXPECT_EQ(m_actor->m_state, 0);
}

TEST_F(CGameActorMessagesTest, EnteringWithKindTwoLaunchesTheArrivalEffectUnlessHidden) {
    STAND_ENTRY_INFO entry;
    entry.id = 42;
    SendRecord(4, entry, 2);
    EXPECT_EQ(EffectIds(), std::vector<int32_t>{344});

    // A second actor is used because the first one already has effect 344 in its list. Bit 6 of
    // the effect state is one of those that hide an actor.
    CGameActor hidden;
    entry.effectState = 1 << 6;
    hidden.SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&entry), 2, 0, 0);
    EXPECT_TRUE(hidden.GetEffectList().empty());
}

TEST_F(CGameActorMessagesTest, StandStateOfTheRecordCountsOnlyInReplayModeSix) {
    // Pairs of a stand state and the actor state it leads to while the replay is paused. The same
    // record given to an actor in live mode leaves it in state 0.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 3}, {2, 6}};
    for (const auto& [standState, state] : cases) {
        SCOPED_TRACE(standState);
        STAND_ENTRY_INFO entry;
        entry.standState = standState;
        // Set on each pass because the one before left the manager in paused mode.
        CReplayMgr::GetInstance().SetSpeedMode(CReplayMgr::kModeLive);
        CGameActor live;
        live.SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&entry), 0, 0, 0);
        EXPECT_EQ(live.m_state, 0);
        CReplayMgr::GetInstance().SetSpeedMode(CReplayMgr::kModePaused);
        CGameActor replayed;
        replayed.SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&entry), 0, 0, 0);
        EXPECT_EQ(replayed.m_state, state);
    }
}

TEST_F(CGameActorMessagesTest, RefreshOfAStandingActorKeepsItsIdAndStands) {
    STAND_ENTRY_INFO entry;
    entry.id = 42;
    entry.x = 2;
    entry.y = 3;
    entry.entryValueD = 11;
    // Starts out walking, so that state 0 afterwards is the work of message 3.
    m_actor->ChangeState(1, 1);
    SendRecord(3, entry);
    EXPECT_EQ(m_actor->m_id, 500);
    EXPECT_EQ(m_actor->m_state, 0);
    EXPECT_EQ(m_actor->m_destCellY, 3);
    // Unlike the entry by message 4, the refresh does not take over entryValueD, so the 11 of the
    // record is not found here.
    EXPECT_EQ(m_actor->m_petAction, 0);
}

struct MoveEntryCase {
    int32_t message;
    int32_t dstX;           // 1: the start cell, no route
    int32_t expectedId;     // 500: kept
    int32_t expectedState;  // after the message, from walking state 1 (-1: standing at 0 first)
    int32_t startState;
};

TEST_F(CGameActorMessagesTest, MovingActorRecordsWalkOrStandByMessage) {
    // Messages 6 and 122 take the record's id 42 and make the actor stand when there is no route.
    // Messages 5 and 123 keep id 500 and, without a route, leave the actor in its walking state 1.
    const MoveEntryCase cases[] = {
        {6, 4, 42, 1, 0}, {122, 4, 42, 1, 0}, {5, 4, 500, 1, 0}, {123, 4, 500, 1, 0},
        {6, 1, 42, 0, 1}, {122, 1, 42, 0, 1}, {5, 1, 500, 1, 1}, {123, 1, 500, 1, 1},
    };
    // Prepares the actor along with the record: id 500 and the start state must be in place before
    // the message is sent, or a kept id or state could not be told from a changed one.
    const auto makeEntry = [](CGameActor& actor, const MoveEntryCase& c) {
        actor.m_id = 500;
        actor.ChangeState(c.startState, 1);
        MOVE_ENTRY_INFO entry = actortest::WalkEntry(c.dstX);
        entry.id = 42;
        entry.head = 4;
        entry.entryValueD = 3;
        return entry;
    };
    // The shared runner gets the table, the function that prepares a case and the checks to make
    // on the actor afterwards.
    actortest::RunEntryMessages<CGameActor>(cases, makeEntry,
                                            [](const CGameActor& actor, const MoveEntryCase& c) {
                                                EXPECT_EQ(actor.m_id, c.expectedId);
                                                EXPECT_EQ(actor.m_state, c.expectedState);
                                                EXPECT_EQ(actor.m_moveSpeed, 150);
                                                EXPECT_EQ(actor.m_entryValue, 4);
                                                EXPECT_EQ(actor.m_petAction, 3);
                                                if (c.dstX != 1) {
                                                    EXPECT_EQ(actor.m_destCellX, c.dstX);
                                                }
                                            });
}

TEST_F(CGameActorMessagesTest, ClientMoveWithoutRouteClearsTheCompanionMoveTargets) {
    CClientState& state = GetClientState();
    state.m_homunMoveTarget = {1, 5, 6};
    state.m_mercenaryMoveTarget = {1, 7, 8};
    m_actor->ChangeState(1, 1);
    Send(19, 9, 9, 0, 0);  // the origin's cell (0, 0) is outside the grid's routes
    EXPECT_EQ(m_actor->m_state, 0);
    // The destination is stored although no route was found, unlike with message 0, which keeps
    // the old one.
    EXPECT_EQ(m_actor->m_destCellX, 9);
    EXPECT_EQ(state.m_homunMoveTarget, (std::array<int32_t, 3>{}));
    EXPECT_EQ(state.m_mercenaryMoveTarget, (std::array<int32_t, 3>{}));
}

TEST_F(CGameActorMessagesTest, ConditionChangeTakesTheStatesAndPetAction) {
    // The second value becomes the effect state, here with bit 3 set, and the fourth the pet
    // action.
    const ACTOR_STATE_INFO change{0, 1 << 3, 0, 9};
    SendRecord(43, change);
    EXPECT_EQ(m_actor->m_effectState, 1u << 3);
    EXPECT_EQ(m_actor->m_petAction, 9);
}

// ---- Windows above the actor ----

TEST_F(CGameActorMessagesTest, TitlesAreMadeOnceAndQueuedForRemoval) {
    ChatRoomInfo room;
    room.title = "room";
    Send(32, reinterpret_cast<intptr_t>(&room));
    UIWindow* chatTitle = m_actor->m_chatRoomTitleWnd;
    ASSERT_NE(chatTitle, nullptr);
    EXPECT_EQ(static_cast<UIChatRoomTitle*>(chatTitle)->m_title, "room");
    EXPECT_EQ(chatTitle->m_width, 140);
    // A title that already exists is kept, so the member still points to the same window.
    Send(32, reinterpret_cast<intptr_t>(&room));
    EXPECT_EQ(m_actor->m_chatRoomTitleWnd, chatTitle);
    Send(33);
    EXPECT_EQ(m_actor->m_chatRoomTitleWnd, nullptr);

    // With shop titles switched off, the windows are still made but start out not shown.
    g_windowMgr.m_showShopTitles = false;
    Send(55, reinterpret_cast<intptr_t>("shop"));
    // A buying shop has its own member and its own pair of messages, so both titles can exist side
    // by side.
    Send(141, reinterpret_cast<intptr_t>("buy"));
    auto* shop = dynamic_cast<UIMerchantShopTitle*>(m_actor->m_shopTitleWnd);
    auto* buyShop = dynamic_cast<UIMerchantShopTitle*>(m_actor->m_buyShopTitleWnd);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(buyShop, nullptr);
    EXPECT_EQ(shop->m_buyingShop, 0);
    EXPECT_EQ(buyShop->m_buyingShop, 1);
    EXPECT_EQ(shop->m_ownerId, 500);
    EXPECT_EQ(shop->m_isShown, 0);
    Send(54);
    Send(142);
    EXPECT_EQ(m_actor->m_shopTitleWnd, nullptr);
    EXPECT_EQ(m_actor->m_buyShopTitleWnd, nullptr);
    // The window manager is a global, so the option is switched on again for later tests.
    g_windowMgr.m_showShopTitles = true;
}

TEST_F(CGameActorMessagesTest, CastGaugeTimesTheCastAndThePlayersEndIsReported) {
    // Records what the actor sends to the server, so the report can be counted.
    testkit::FakeServerConnection connection;
    GetClientState().m_aid = 500;
    // The end of a cast is reported to the server while this flag is set. Message 83 sends one
    // packet and clears it, which keeps a repeated 83 from sending another.
    GetClientState().m_progressBarFlag = 1;
    Send(82, 1500);
    ASSERT_NE(m_actor->m_castGauge, nullptr);
    EXPECT_EQ(m_actor->m_castEndTime - m_actor->m_castStartTime, 1500u);
    EXPECT_EQ(m_actor->m_castStartTime, GetObjectTime());
    Send(83);
    EXPECT_EQ(m_actor->m_castGauge, nullptr);
    EXPECT_EQ(GetClientState().m_progressBarFlag, 0);
    ASSERT_EQ(connection.SentPackets().size(), 1u);
    EXPECT_EQ(connection.SentPackets()[0].size(), 2u);
    Send(83);  // the flag is clear: nothing more is sent
    EXPECT_EQ(connection.SentPackets().size(), 1u);
}

TEST_F(CGameActorMessagesTest, MonsterGaugeIsRemovedByMinusOneAndReplacedOnRequest) {
    // The values are the hit points, their maximum and a flag that asks for a new gauge. Without
    // the flag, an existing gauge is updated in place.
    Send(145, 30, 100, 0);
    UIPcGage* gauge = m_actor->m_hpGauge;
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->m_hp, 30);
    EXPECT_EQ(gauge->m_maxHp, 100);
    Send(145, 20, 100, 0);
    EXPECT_EQ(m_actor->m_hpGauge, gauge);
    EXPECT_EQ(gauge->m_hp, 20);
    Send(145, 10, 100, 1);
    ASSERT_NE(m_actor->m_hpGauge, nullptr);
    EXPECT_NE(m_actor->m_hpGauge, gauge);
    EXPECT_EQ(m_actor->m_hpGauge->m_hp, 10);
    // A maximum of -1 removes the gauge, whatever the hit points say.
    Send(145, 10, -1, 0);
    EXPECT_EQ(m_actor->m_hpGauge, nullptr);
}

TEST_F(CGameActorMessagesTest, BalloonShowsTheFilteredTextAndAnEmptiedTextShowsNothing) {
    auto* chat = new FilteringChatWnd;
    chat->Create(200, 50);
    // Balloon text passes through the line filter of the registered chat window, so a window with
    // a known rule is put in that place.
    g_windowMgr.AddWindow(chat);
    g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, chat);

    const uint32_t before = m_actor->m_balloonTime;
    // Moves the clock on, so that an update of m_balloonTime for the removed text would be
    // noticed.
    m_clock.AdvanceMilliseconds(100);
    Send(7, reinterpret_cast<intptr_t>("a bad word"));
    EXPECT_EQ(m_actor->m_balloonWnd, nullptr);
    EXPECT_EQ(m_actor->m_balloonTime, before);

    // The actor's font type is handed on to the balloon as its font style, and the second value of
    // message 7 becomes the text colour.
    m_actor->m_fontType = 3;
    Send(7, reinterpret_cast<intptr_t>("hello there"), 0x0000FF);
    auto* balloon = dynamic_cast<UITransBalloonText*>(m_actor->m_balloonWnd);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(controltest::BalloonText(*balloon), "hello there");
    EXPECT_EQ(balloon->m_textColor, 0x0000FFu);
    EXPECT_EQ(balloon->m_fontStyle, 3);
    EXPECT_EQ(m_actor->m_balloonTime, GetObjectTime());
    EXPECT_EQ(m_actor->m_balloonWidth, balloon->m_width);
    EXPECT_GT(m_actor->m_balloonWidth, 0);

    Send(7, 0);  // no text: nothing
    EXPECT_EQ(m_actor->m_balloonWnd, balloon);
}

// ---- Passing on ----

TEST_F(CGameActorMessagesTest, BaseIdsAndIdsOutOfRangeReachTheEffectList) {
    Send(20);
    ASSERT_EQ(EffectIds(), std::vector<int32_t>{7});
    Send(109, 7);  // a base id: the effect list ends the effect
    EXPECT_TRUE(EffectIds().empty());
    // Three ids that ask nothing of the actor itself, one of them negative and one far above the
    // others in use. The actor must get through them and remain in state 0.
    Send(154);
    Send(-1);
    Send(1000, 1, 2, 3, 4);
    EXPECT_EQ(m_actor->m_state, 0);
}

}  // namespace
