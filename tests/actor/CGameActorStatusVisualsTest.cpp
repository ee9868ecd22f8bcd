/*
 * Sends numbered status messages to actors and checks what follows: the effects an actor owns, the
 * effects the manager runs under its id, the sounds it plays, and the fields it or the client
 * state keeps. A recording subclass catches the messages, sounds and balloon text, so the results
 * can be compared as plain vectors and strings. The fixture points the global game mode at its own
 * mode, world and view, and marks one id as the player's. Most expectations depend on that id,
 * since several statuses act differently when the actor's id equals the client's. The client state
 * is global, so the fixture puts back or clears what the tests change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "actor/StatusVisualTables.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

// The fixture stores this id in the client state's m_aid. An actor given it counts as the player,
// whatever its class; kStatusOtherId stands for anyone else.
constexpr int32_t kStatusPlayerAid = 5100;
constexpr int32_t kStatusOtherId = 7100;
constexpr int32_t kStatusMsg = 110;

// Records what an actor sends itself (apart from the effect list's own
// messages) and the status sounds it plays.
template <typename Base>
class StatusRecorder : public Base {
public:
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        // Recording happens before the balloon branch below, so message 7 appears in the list
        // although it does not reach the base class.
        if (message != kStatusMsg && message != 109 && message != 23) messages.push_back(message);
        // The balloon window needs the interface; its text is enough here.
        if (message == 7) {
            // The pointer travels as an integer. Assigning it to a std::string copies the text, so
            // the test can read it after the sender's buffer is gone.
            balloon = reinterpret_cast<const char*>(value1);
            return 0;
        }
        return Base::SendMsg(sender, message, value1, value2, value3, value4);
    }
    // Replaces the base method without calling it, so the sound is just noted. The casts cut off
    // fractions, which keeps the expected strings free of decimals.
    void PlayStatusSound(const char* waveName, float x, float y, float z) override {
        sounds.push_back(std::string(waveName) + " " + std::to_string(static_cast<int>(x)) + " " +
                         std::to_string(static_cast<int>(y)) + " " + std::to_string(static_cast<int>(z)));
    }
    // The ids of the owned effects, sorted.
    std::vector<int32_t> Effects() const {
        // Null slots in the list are skipped. Sorting makes the result independent of launch
        // order, so expected lists have to be written in ascending order, with duplicates kept.
        std::vector<int32_t> ids;
        for (const CMorEffect* effect : this->GetEffectList()) {
            if (effect != nullptr) ids.push_back(effect->GetEffectId());
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Sends the status the way the actor receives it: the status number is value1, the on value is
    // value2, and the two optional values follow as value3 and value4. There is no sender.
    void Status(int32_t status, intptr_t onValue, intptr_t value = 0, intptr_t value2 = 0) {
        SendMsg(nullptr, kStatusMsg, status, onValue, value, value2);
    }
    // Seeds the actor with effects before a status arrives. A repeated id launches a second copy,
    // which is how the tests tell "end one" from "end all".
    void Launch(const std::vector<int32_t>& effects) {
        for (int32_t effect : effects) this->LaunchEffect(effect, 0.0f, 0.0f, 0.0f, 0.0f);
    }

    std::vector<int32_t> messages;
    std::vector<std::string> sounds;
    std::string balloon;
};

using StatusActor = StatusRecorder<CGameActor>;
using StatusPc = StatusRecorder<CPc>;
using StatusPlayer = StatusRecorder<CPlayer>;

// Gives each test a player in a world, an effect manager and an empty client folder. Member order
// matters: the services hold pointers to the clock, boxes and files, and the world takes the
// mode's address, so each is declared after what it uses and destroyed before it.
class StatusVisualsTest : public ::testing::Test {
protected:
    StatusVisualsTest() {
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_mode.m_world = &m_world;
        m_mode.m_view = &m_view;
        m_world.CreatePlayer();
        // A position away from the origin makes player-relative sound coordinates differ from
        // absolute ones.
        m_world.GetPlayer()->m_pos = {100.0f, 0.0f, 200.0f};
        CEffectMgr::CreateInstance();
        CClientState& state = GetClientState();
        m_savedAid = state.m_aid;
        m_savedGid = state.m_gid;
        m_savedAlternate = state.m_alternateEffect;
        state.m_aid = kStatusPlayerAid;
        state.m_gid = 1;
        state.m_alternateEffect = 0;
    }
    ~StatusVisualsTest() override {
        CClientState& state = GetClientState();
        state.m_aid = m_savedAid;
        state.m_gid = m_savedGid;
        state.m_alternateEffect = m_savedAlternate;
        // These fields are cleared to zero, not restored from saved copies. Without this a timed
        // view effect or mount style set by one test would still be there in the next.
        state.m_timedViewEffectTime = 0;
        state.m_timedViewEffectKind = 0;
        state.m_ownCharacter.mountStyle = 0;
        state.m_ownCharacter.status856Value = 0;
        // Objects are cleared while the effect manager and the test's own mode are still in place;
        // the previous mode comes back last.
        m_world.ClearObjects();
        CEffectMgr::DestroyInstance();
        SetLiveGameMode(m_savedMode);
    }

    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    static bool Running(int32_t owner, int32_t effect) { return Manager().HasEffect(owner, effect); }

    testkit::ManualClock m_clock;
    // An empty client folder: the sprites of the sprite effects do not load
    // (each missing file is reported in a box).
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{
        platform::Services{.clock = &m_clock, .messageBoxes = &m_boxes, .files = &m_files}};
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CView m_view;
    CGameMode* m_savedMode = nullptr;
    int32_t m_savedAid = 0;
    int32_t m_savedGid = 0;
    int32_t m_savedAlternate = 0;
};

// ---- Tables ----

TEST(StatusVisualTables, TotalsAndEntriesMatchTheStatusList) {
    // The sizes pin the tables, so adding or dropping an entry means changing the number here as
    // well.
    EXPECT_EQ(StatusOwnedEffects().size(), 33u);
    EXPECT_EQ(StatusOwnedEffectsRemovedOnce().size(), 19u);
    EXPECT_EQ(StatusColouredCopies().size(), 6u);
    EXPECT_EQ(StatusHatEffects().size(), 14u);
    EXPECT_EQ(StatusManagerEffectsAtActor().size(), 5u);
    EXPECT_EQ(StatusManagerEffectsRestarted().size(), 5u);
    EXPECT_EQ(StatusResolvedOwnedEffects().size(), 6u);
    EXPECT_EQ(RidingJobs().size(), 112u);
    // 65 of the 112 pairs set the job field directly; the other 47 have the flag off.
    EXPECT_EQ(std::count_if(RidingJobs().begin(), RidingJobs().end(),
                            [](const RidingJobPair& pair) { return pair.setsJobField; }),
              65);

    EXPECT_EQ(FindStatusEffect(StatusOwnedEffects(), 1121), 375);
    EXPECT_EQ(FindStatusEffect(StatusOwnedEffects(), 464), 368);
    EXPECT_EQ(FindStatusEffect(StatusOwnedEffectsRemovedOnce(), 75), 38);
    EXPECT_EQ(FindStatusEffect(StatusOwnedEffectsRemovedOnce(), 453), 799);
    EXPECT_EQ(FindStatusEffect(StatusColouredCopies(), 31), 169);
    EXPECT_EQ(FindStatusEffect(StatusHatEffects(), 872), 1095);
    EXPECT_EQ(FindStatusEffect(StatusManagerEffectsRestarted(), 1040), 1214);
    EXPECT_EQ(FindStatusEffect(StatusResolvedOwnedEffects(), 1142), 396);
    // Status 111 is in no row of this table, and -1 is the answer for a status that is not found.
    EXPECT_EQ(FindStatusEffect(StatusOwnedEffects(), 111), -1);

    struct RidingRow {
        int32_t mounted;
        int32_t base;
        bool direct;
    };
    for (const RidingRow& row :
         {RidingRow{4114, 25, true}, RidingRow{4120, 4078, true}, RidingRow{4178, 4105, true},
          RidingRow{4179, 4106, false}, RidingRow{4199, 7, false}, RidingRow{4248, 4242, false}}) {
        const RidingJobPair* pair = FindRidingJob(row.mounted);
        // Ends the test on a missing pair, because the next two lines dereference the pointer.
        ASSERT_NE(pair, nullptr) << row.mounted;
        EXPECT_EQ(pair->baseJob, row.base) << row.mounted;
        EXPECT_EQ(pair->setsJobField, row.direct) << row.mounted;
    }
    // 4190 lies among the mounted jobs but has no pair, so the lookup gives null. The riding test
    // below relies on this for its unlisted actor.
    EXPECT_EQ(FindRidingJob(4190), nullptr);
}

// ---- Owned effects ----

struct OwnedStatusCase {
    const char* name;
    int32_t status;
    int32_t onValue;
    // Effects launched before the status is sent; the order is free and repeats count as separate
    // copies.
    std::vector<int32_t> before;
    // Has to be ascending, since it is compared with the sorted list from Effects().
    std::vector<int32_t> after;
};

TEST_F(StatusVisualsTest, StatusesEndAndLaunchTheirOwnedEffects) {
    // The starting copies are chosen so that the count left shows the rule. Status 110 turns {375,
    // 375, 12} into {12, 375}: both old copies of 375 end, one new one starts, and the unrelated
    // 12 stays. Status 452 off turns {87, 87} into {87}, so a single copy ends. Status 97 off
    // turns three 655 into three 656, one follow-up for each.
    const std::vector<OwnedStatusCase> cases = {
        {"simple on replaces every copy", 110, 1, {375, 375, 12}, {12, 375}},
        {"simple off", 200, 0, {604, 604}, {}},
        {"any non-zero value is on", 1121, 5, {}, {375}},
        {"removed once, on", 70, 1, {865, 865}, {865, 865}},
        {"removed once, off", 452, 0, {87, 87}, {87}},
        {"coloured copy on a character", 68, 1, {166, 166}, {166}},
        {"coloured copy with its own effect", 86, 1, {203}, {166, 203}},
        {"exactly-on status with 2 is off", 434, 2, {879}, {}},
        {"exactly-on status with 1", 434, 1, {879}, {879}},
        {"on only with 1: 2 does nothing", 439, 2, {865}, {865}},
        {"ending effect per instance", 97, 0, {655, 655, 655}, {656, 656, 656}},
        {"launched unless present", 97, 1, {655}, {655}},
        {"pair of effects", 103, 1, {367}, {367, 474}},
        {"drop one, remove all", 121, 1, {395, 396, 396}, {396}},
        {"follow-up effect when present", 133, 0, {442}, {443}},
        {"no follow-up without the effect", 133, 1, {}, {}},
        {"three copies", 730, 1, {1040}, {1040, 1040, 1040}},
        {"pairs end together", 394, 1, {809, 819, 809, 819}, {809}},
        {"once unless present", 405, 1, {909}, {909}},
        {"off ends every copy", 1014, 0, {1148, 1148}, {}},
        {"on adds one", 1014, 1, {1148}, {1148, 1148}},
        {"removed on and off", 95, 1, {453, 453}, {}},
        {"weather end for every actor", 149, 0, {424}, {}},
        {"replaced", 122, 1, {396, 396}, {396}},
        {"on only", 159, 1, {}, {546}},
        {"nothing when off", 159, 0, {546}, {546}},
        {"pair replaced", 165, 1, {418, 544}, {418, 544}},
        {"coloured copy of its own effect", 334, 1, {792, 792}, {792}},
        {"manhole under a character", 422, 1, {823}, {823}},
        {"below the range", 1, 1, {}, {}},
        {"above the range", 1168, 1, {}, {}},
        {"unlisted", 111, 1, {}, {}},
    };
    for (const OwnedStatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh actor for each row, so effects left by one case cannot change the count in the
        // next.
        StatusActor actor;
        actor.m_id = kStatusOtherId;
        // Needed by the rows that act on characters: without the flag, status 68 launches nothing,
        // as a later test shows.
        actor.m_isCharacter = 1;
        actor.Launch(c.before);
        actor.Status(c.status, c.onValue);
        EXPECT_EQ(actor.Effects(), c.after);
    }
}

TEST_F(StatusVisualsTest, AMonsterHearsTheManholeButShowsNoEffect) {
    StatusActor monster;
    monster.m_job = 1002;
    monster.Status(422, 1);
    EXPECT_TRUE(monster.Effects().empty());
    // The coordinates are absolute zeros. An offset from the player at (100, 0, 200) would have
    // given -100 0 -200.
    EXPECT_EQ(monster.sounds, std::vector<std::string>{"effect\\manhole.wav 0 0 0"});
}

TEST_F(StatusVisualsTest, BallStatusesFillAndEmptyTheirSlot) {
    StatusActor actor;
    actor.m_id = kStatusOtherId;
    // The status picks the slot (365 uses index 2) and the third argument is what gets stored. Off
    // stores 0 even though 3 is sent again.
    actor.Status(365, 1, 3);
    EXPECT_EQ(actor.m_tetraBalls[2], 3);
    actor.Status(365, 0, 3);
    EXPECT_EQ(actor.m_tetraBalls[2], 0);
}

// m_isCharacter is left unset here. The same status on a character ends with one copy of 166 in
// the table test above.
TEST_F(StatusVisualsTest, TheCharacterOnlyCopyIsRefusedOnOtherActors) {
    StatusActor actor;
    actor.m_id = kStatusOtherId;
    actor.Status(68, 1);
    EXPECT_TRUE(actor.Effects().empty());
}

// ---- Manager effects ----

TEST_F(StatusVisualsTest, ManagerEffectsStartAndStopUnderTheActorsId) {
    StatusActor actor;
    actor.m_id = kStatusOtherId;
    actor.m_pos = {5.0f, 6.0f, 7.0f};
    actor.Status(756, 1);
    ASSERT_TRUE(Running(kStatusOtherId, 1139));
    // back() is the launch just made, so this check has to come before another status is sent.
    EXPECT_FLOAT_EQ(Manager().GetLaunchedEffects().back().position.x, 5.0f);  // at the actor
    actor.Status(756, 0);
    EXPECT_FALSE(Running(kStatusOtherId, 1139));

    actor.Status(1016, 1);
    EXPECT_TRUE(Running(kStatusOtherId, 1151));
    EXPECT_FLOAT_EQ(Manager().GetLaunchedEffects().back().position.x, 0.0f);  // at the zero point
    actor.Status(1016, 0);
    EXPECT_FALSE(Running(kStatusOtherId, 1151));

    actor.Status(1050, 1);
    EXPECT_TRUE(Running(kStatusOtherId, 1201));
    // The sound plays at the actor, relative to the player at (100, 0, 200).
    EXPECT_EQ(actor.sounds, std::vector<std::string>{"effect\\t_캐스팅.wav -95 0 -193"});
    actor.Status(1050, 0);
    EXPECT_FALSE(Running(kStatusOtherId, 1201));

    // Counted first and compared as a difference, because this test has launched other effects
    // already.
    const size_t launches = Manager().GetLaunchedEffects().size();
    actor.Status(919, 1);
    actor.Status(919, 1);  // already running: not launched again
    EXPECT_EQ(Manager().GetLaunchedEffects().size(), launches + 1);
}

TEST_F(StatusVisualsTest, TheLevelEffectStatusKeepsOneLevelFromTheChosenSet) {
    StatusActor actor;
    actor.m_id = kStatusOtherId;
    actor.Status(339, 1, 3);
    EXPECT_TRUE(Running(kStatusOtherId, 1302));
    actor.Status(339, 1, 0);  // outside 1..10: nothing changes
    EXPECT_TRUE(Running(kStatusOtherId, 1302));
    // Switches to the other effect set while a level of the first set is running. The next status
    // has to end 1302 even though that id is not in the set now chosen.
    GetClientState().m_alternateEffect = 1;
    actor.Status(339, 1, 4);
    EXPECT_FALSE(Running(kStatusOtherId, 1302));
    EXPECT_TRUE(Running(kStatusOtherId, 1470));
    actor.Status(339, 2, 4);  // any other on value ends it
    EXPECT_FALSE(Running(kStatusOtherId, 1470));
}

TEST_F(StatusVisualsTest, ThePoisonBurstStartsOnceAndEndsWithAnyOtherValue) {
    StatusActor actor;
    actor.m_id = kStatusOtherId;
    actor.Status(1125, 1);
    actor.Status(1125, 1);
    EXPECT_TRUE(Running(kStatusOtherId, 1362));
    // One entry after two on messages: the second one neither restarts the effect nor repeats the
    // sound.
    EXPECT_EQ(actor.sounds, std::vector<std::string>{"effect\\s포이즌버스터.wav 0 0 0"});
    actor.Status(1125, 2);
    EXPECT_FALSE(Running(kStatusOtherId, 1362));
}

TEST_F(StatusVisualsTest, MarkerStatusesSkipTheMarkedIdsAndLeaveUnownedEffects) {
    StatusActor actor;
    actor.m_id = kStatusOtherId;
    actor.Status(755, 1);
    EXPECT_TRUE(Running(kStatusOtherId, 1061));
    EXPECT_TRUE(Running(kStatusOtherId, 1075));
    actor.Status(755, 0);
    EXPECT_FALSE(Running(kStatusOtherId, 1075));  // dropped with the actor as the sender

    StatusActor marked;
    marked.m_id = kStatusOtherId + 1;
    // Markers are keyed by actor id. The marked actor goes without 1061 but still gets 1075, so
    // the marker blocks one of the status's two effects.
    m_mode.m_idMarkers[marked.m_id] = CGameMode::IdMarker{120, 1, 1};
    marked.Status(755, 1);
    EXPECT_FALSE(Running(marked.m_id, 1061));
    EXPECT_TRUE(Running(marked.m_id, 1075));

    actor.Status(754, 0);
    const CEffectMgr::LaunchedEffect& launched = Manager().GetLaunchedEffects().back();
    EXPECT_EQ(launched.effectId, 1076);
    // With no owner, this effect cannot be looked up under the actor's id, so the launch record is
    // checked directly.
    EXPECT_EQ(launched.ownerId, CEffectMgr::kNoOwner);
}

// ---- Player-only statuses ----

TEST_F(StatusVisualsTest, TheUpsideDownViewIsThePlayersOnly) {
    StatusActor other;
    other.m_id = kStatusOtherId;
    other.Status(34, 1);
    EXPECT_EQ(GetClientState().m_timedViewEffectTime, 0u);
    EXPECT_FLOAT_EQ(m_view.GetUp().y, 1.0f);

    // A plain actor with the player's id is enough: the id decides, not the CPlayer class.
    StatusActor player;
    player.m_id = kStatusPlayerAid;
    player.Status(34, 1);
    EXPECT_EQ(GetClientState().m_timedViewEffectTime, 10000u);
    EXPECT_TRUE(IsTimedViewEffectKind2());
    // The view is flipped by turning its up vector from y = 1 to y = -1; off turns it back.
    EXPECT_FLOAT_EQ(m_view.GetUp().y, -1.0f);
    player.Status(34, 0);
    EXPECT_FALSE(IsTimedViewEffectKind2());
    EXPECT_FLOAT_EQ(m_view.GetUp().y, 1.0f);
    // Status 264 takes effect here with an on value of 0, leaving a time of 1 and kind 1 in place
    // of the 10000 and kind 2 of status 34.
    player.Status(264, 0);
    EXPECT_EQ(GetClientState().m_timedViewEffectTime, 1u);
    EXPECT_EQ(GetClientState().m_timedViewEffectKind, 1);
}

TEST_F(StatusVisualsTest, DarknessLevelsShowForThePlayerOnly) {
    StatusActor other;
    other.m_id = kStatusOtherId;
    other.Status(152, 1, 3);
    EXPECT_TRUE(other.Effects().empty());

    StatusPlayer player;
    player.m_id = kStatusPlayerAid;
    player.Status(152, 1, 1);  // no level: only the base effect is replaced
    EXPECT_EQ(player.Effects(), std::vector<int32_t>{164});
    // Guards the dereference on the next line.
    ASSERT_NE(player.m_baseEffect, nullptr);
    EXPECT_EQ(player.m_baseEffect->GetEffectId(), 164);
    player.Status(152, 1, 3);
    // Level 3 adds two effects to the base 164: 476 for the level and 487 for the flash. Level 4
    // swaps 476 for 477 and adds a second 487, while the first flash is still in the list.
    EXPECT_EQ(player.Effects(), (std::vector<int32_t>{164, 476, 487}));
    EXPECT_EQ(player.sounds, std::vector<std::string>{"effect\\_blind.wav 0 -100 0"});
    player.Status(152, 1, 4);  // the new level replaces the old one
    EXPECT_EQ(player.Effects(), (std::vector<int32_t>{164, 477, 487, 487}));
    player.Status(152, 0, 4);  // the level already shows: no second flash
    EXPECT_EQ(player.Effects(), (std::vector<int32_t>{164, 477, 487, 487}));
    // One sound for level 3 and one for level 4; the repeated level 4 is silent.
    EXPECT_EQ(player.sounds.size(), 2u);
}

// For a character, off flips bit 0x10 of m_markFlags where a clear might be expected: on, off, off
// gives 0x10, 0, 0x10, and the two effects follow the bit. The monster at the end simply loses
// both effects on off.
TEST_F(StatusVisualsTest, TheHeadMarkOfACharacterTogglesWithEachOff) {
    StatusPc pc;
    pc.m_id = kStatusPlayerAid;
    pc.m_job = 1;
    pc.Status(87, 1);
    EXPECT_EQ(pc.m_markFlags & 0x10, 0x10);
    EXPECT_EQ(pc.Effects(), (std::vector<int32_t>{254, 1132}));
    pc.Status(87, 0);
    EXPECT_EQ(pc.m_markFlags & 0x10, 0);
    EXPECT_TRUE(pc.Effects().empty());
    pc.Status(87, 0);  // a second off turns it on again
    EXPECT_EQ(pc.m_markFlags & 0x10, 0x10);
    EXPECT_EQ(pc.Effects(), (std::vector<int32_t>{254, 1132}));

    StatusActor monster;
    monster.m_id = kStatusOtherId;
    monster.m_job = 1002;
    monster.Status(235, 1);
    EXPECT_EQ(monster.Effects(), (std::vector<int32_t>{254, 1132}));
    monster.Status(235, 0);
    EXPECT_TRUE(monster.Effects().empty());
}

// ---- States, looks and jobs ----

TEST_F(StatusVisualsTest, RidingOffMapsTheMountedJobBack) {
    StatusActor direct;
    direct.m_job = 4114;
    // Confirms that the mounted job is also the displayed one before riding ends.
    ASSERT_EQ(direct.GetDisplayJob(), 4114);
    direct.Status(613, 0);
    EXPECT_EQ(direct.m_job, 25);

    // 4199 is a pair with setsJobField off, so it covers the other branch; the stored job ends up
    // as the base job either way.
    StatusActor throughSetter;
    throughSetter.m_job = 4199;
    throughSetter.Status(613, 0);
    EXPECT_EQ(throughSetter.m_job, 7);

    StatusActor unlisted;
    unlisted.m_job = 4190;
    unlisted.Status(613, 0);
    EXPECT_EQ(unlisted.m_job, 4190);
}

TEST_F(StatusVisualsTest, RidingOnLeavesTheMountedIdleState) {
    StatusPc pc;
    pc.m_job = 1;
    // The starting state is 25, so the change to 0 below is caused by the status.
    pc.m_state = 25;
    pc.Status(613, 1);
    EXPECT_EQ(pc.m_riding, 1);
    EXPECT_EQ(pc.m_state, 0);
}

// The stored value and the messages are separate matters. An unchanged value sends nothing, a new
// one sends 52 and then 51, and a hidden actor stores the value silently. Off stores 0 whatever
// value comes with it, and sends 52 alone even while the actor is hidden.
TEST_F(StatusVisualsTest, TheAuraIsRebuiltOnlyForANewValue) {
    StatusActor actor;
    actor.m_aura = 2;
    actor.Status(673, 1, 2);
    EXPECT_TRUE(actor.messages.empty());
    actor.Status(673, 1, 3);
    EXPECT_EQ(actor.m_aura, 3);
    EXPECT_EQ(actor.messages, (std::vector<int32_t>{52, 51}));
    // Emptied so that the next check sees just the messages of the hidden case.
    actor.messages.clear();
    actor.m_effectState = 1u << 2;  // hidden: the value is kept, nothing shown
    actor.Status(673, 1, 4);
    EXPECT_EQ(actor.m_aura, 4);
    EXPECT_TRUE(actor.messages.empty());
    actor.Status(673, 0, 4);
    EXPECT_EQ(actor.m_aura, 0);
    EXPECT_EQ(actor.messages, std::vector<int32_t>{52});
}

TEST_F(StatusVisualsTest, StillnessAndStoneColourLockTheActor) {
    StatusActor actor;
    actor.Status(29, 1);
    EXPECT_EQ(actor.m_stateLocked, 1);
    EXPECT_EQ(actor.m_holdFrame, 1);
    EXPECT_EQ(actor.m_playMode, 1);
    // Set by hand so that the off message has something to undo; the on message is not expected to
    // change these two.
    actor.m_lyingDepth = 1;
    actor.m_pickable = 0;
    actor.Status(29, 0);
    EXPECT_EQ(actor.m_stateLocked, 0);
    EXPECT_EQ(actor.m_holdFrame, 0);
    EXPECT_EQ(actor.m_lyingDepth, 0);
    EXPECT_EQ(actor.m_pickable, 1);
    EXPECT_EQ(actor.m_state, 0);

    actor.m_color = 0x80FFFFFF;
    actor.Status(416, 1);
    // The alpha byte 0x80 is kept and each colour byte drops from 0xFF to 0x40. Status 417 off
    // then undoes what 416 did, so the two share one lock and one colour.
    EXPECT_EQ(actor.m_color, 0x80404040u);
    EXPECT_EQ(actor.m_colorLocked, 1);
    actor.Status(417, 0);
    EXPECT_EQ(actor.m_color, 0x80FFFFFFu);
    EXPECT_EQ(actor.m_colorLocked, 0);
    EXPECT_EQ(actor.m_holdFrame, 0);
}

TEST_F(StatusVisualsTest, LookOverridesTakeTheValueAndADeadActorLiesDownAgain) {
    StatusActor actor;
    actor.Status(651, 1, 1002);
    EXPECT_EQ(actor.m_lookOverride[1], 1002);
    actor.m_state = 3;
    // Cleared first, so that the 1 below proves the lying-down action was started again. State 3
    // is the dead state.
    actor.m_playMode = 0;
    actor.Status(651, 0, 1002);
    // Off writes -1, the "no override" value, and ignores the 1002 sent with it.
    EXPECT_EQ(actor.m_lookOverride[1], -1);
    EXPECT_EQ(actor.m_playMode, 1);
    EXPECT_EQ(actor.m_baseAction, actor.GetStateAction(3));
}

TEST_F(StatusVisualsTest, BoostStatusesShowTheirBalloonText) {
    StatusActor actor;
    actor.Status(279, 0);
    // The list holds just the balloon message, which the recorder notes before it intercepts it.
    // The on value is 0 here and the text still shows.
    EXPECT_EQ(actor.messages, std::vector<int32_t>{7});
    EXPECT_EQ(actor.balloon, "HP UP!");
    EXPECT_EQ(actor.Effects(), std::vector<int32_t>{456});
}

TEST_F(StatusVisualsTest, FlagStatusesStoreTheirValues) {
    StatusPc pc;
    pc.m_id = kStatusPlayerAid;
    pc.Status(672, 1);
    EXPECT_EQ(pc.m_status672Flag, 1);
    // The on value works the other way round for 696: 0 sets the flag and stores the fourth
    // argument, and 1 clears it.
    pc.Status(696, 0, 0, 9);
    EXPECT_EQ(pc.m_status696Flag, 1);
    EXPECT_EQ(pc.m_status696Value, 9);
    pc.Status(696, 1, 0, 0);
    EXPECT_EQ(pc.m_status696Flag, 0);
    pc.Status(856, 1, 4);
    EXPECT_EQ(pc.m_costume30, 4);
    // The value is also copied to the client's own character, because the actor has the player's
    // id.
    EXPECT_EQ(GetClientState().m_ownCharacter.status856Value, 4);
    pc.m_job = 4218;  // a Doram job
    // Checks the setup: the status below is sent to an actor whose displayed job is Doram.
    ASSERT_TRUE(GetClientState().IsDoramJob(pc.GetDisplayJob()));
    pc.Status(982, 1);
    EXPECT_EQ(pc.m_attackStyleFlag, 1);
}

// ---- The resolved actor ----

TEST_F(StatusVisualsTest, LateStatusesApplyToThePlayerOrToTheWorldsActor) {
    StatusActor stray;
    stray.m_id = kStatusOtherId;
    stray.Status(1142, 1);  // not in the world: nothing
    EXPECT_TRUE(stray.Effects().empty());

    // Handed to the world and not deleted here. It has the same id as the stray, so the message
    // goes to one actor and the effect appears on the one the world finds by that id.
    auto* listed = new StatusActor();
    listed->m_id = kStatusOtherId;
    m_world.AddActor(listed);
    stray.Status(1142, 1);
    EXPECT_TRUE(stray.Effects().empty());
    EXPECT_EQ(listed->Effects(), std::vector<int32_t>{396});

    // This actor is not added to the world either, but its id is the player's, so the status
    // applies to it directly. The style goes to both the actor and the client state, with message
    // 105 for on and 106 for off.
    StatusPc player;
    player.m_id = kStatusPlayerAid;
    player.Status(1149, 1, 2);
    EXPECT_EQ(player.GetMountStyle(), 2);
    EXPECT_EQ(GetClientState().m_ownCharacter.mountStyle, 2);
    EXPECT_EQ(player.messages, std::vector<int32_t>{105});
    // An on value of 2 counts as off, even though a style of 2 is sent with it.
    player.Status(1149, 2, 2);
    EXPECT_EQ(player.GetMountStyle(), 0);
    EXPECT_EQ(GetClientState().m_ownCharacter.mountStyle, 0);
    EXPECT_EQ(player.messages, (std::vector<int32_t>{105, 106}));
}

}  // namespace
