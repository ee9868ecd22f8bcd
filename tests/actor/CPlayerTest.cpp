/*
 * Drives a CPlayer by messages and frames and checks which game mode messages come out. A message
 * sets an intent on the player; a frame then advances the manual clock and runs OnProcess, which
 * turns the intent into walk, attack, skill or pick-up requests. A recording game mode, installed
 * as the live one, collects these requests and answers range questions from fixed fields. Time
 * moves only when a test moves the clock, so waits can be checked to the millisecond. The client
 * state is global, so the fixture puts back the fields it saved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <lua.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CPathFinder.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CItem.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CEnergyOrbEffect.h"
#include "world/CMapEnvironment.h"
#include "effect/CMorEffect.h"
#include "effect/CSkill.h"
#include "effect/CTetraBallEffect.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "resource/C3dAttr.h"
#include "resource/CArchiveSet.h"
#include "script/CLuaBridge.h"
#include "support/AttrGrid.h"
#include "support/FakeServerConnection.h"
#include "support/LaunchRecordingMode.h"
#include "support/ManualClock.h"
#include "support/PlayerStatuses.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviTestSupport.h"

namespace {

// A game mode message as the own character sent it.
using Sent = std::tuple<int32_t, intptr_t, intptr_t, intptr_t>;

// A game mode that records the own character's messages and answers its
// cell and range questions from fixed values.
class PlayerRecordingMode : public testkit::LaunchRecordingMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t a, intptr_t b, intptr_t c, intptr_t) override {
        // For a cell skill the first value is the address of a request record. The record is
        // copied during the call, since the address need not stay valid afterwards, and the value
        // is replaced by 0 so that the entry can be compared with a fixed one.
        if (message == kMsgSkillOnCell) {
            requests.push_back(*reinterpret_cast<const GroundSkillRequest*>(a));
            a = 0;
        }
        sent.emplace_back(message, a, b, c);
        return message == kMsgGroundObjectQuery ? groundObjectAnswer : 0;
    }
    // Ignores the positions and hands out the cell a test has put in the fields, (7, 9) by
    // default. The asked range is kept so that a test can see which range the player used.
    void GetRangeCell(float, float, float, float, int32_t& cellX, int32_t& cellY, int32_t range) override {
        cellX = rangeCellX;
        cellY = rangeCellY;
        askedRanges.push_back(range);
    }
    int32_t GetSkillAttackRange(int32_t, int32_t) override { return skillRange; }

    std::vector<Sent> sent;
    std::vector<GroundSkillRequest> requests;
    std::vector<int32_t> askedRanges;
    int32_t rangeCellX = 7;
    int32_t rangeCellY = 9;
    int32_t skillRange = 1;
    intptr_t groundObjectAnswer = 1;
};

class CPlayerTest : public ::testing::Test {
protected:
    static constexpr int32_t kPlayerId = 500;
    static constexpr int32_t kTargetId = 77;

    CPlayerTest() {
        InitDegreeTables();
        // Moves the clock well past zero, so that a time stamp still at zero lies further back
        // than the waits of 350, 450 and 1200 ms checked below, and a first request is not held
        // up.
        m_clock.AdvanceMilliseconds(20000);
        m_mode.m_world = &m_world;
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_player.m_id = kPlayerId;
        m_player.m_isCharacter = 1;
    }
    ~CPlayerTest() override {
        CClientState& state = GetClientState();
        state.m_ownCharacter = m_savedRecord;
        state.m_attackRange = m_savedAttackRange;
        state.m_isEffectOn = m_savedEffectOn;
        state.m_homunId = m_savedHomunId;
        state.m_walkDelay = m_savedWalkDelay;
        state.GetPlayerStatusList().Clear();
        // The body of a destructor runs before the members are destroyed, so the global pointer is
        // turned away from m_mode while that object still exists.
        SetLiveGameMode(m_savedMode);
    }

    // A world actor at (x, 0, z).
    CGameActor* AddActor(int32_t id, float x, float z, int32_t moveSpeed = 150) {
        // No test deletes this actor; the raw pointer is handed to m_world. It is returned so that
        // a test can change size, type or state afterwards. The default speed of 150 equals the
        // player's own, which keeps an attack from becoming a chase.
        auto* actor = new CGameActor();
        actor->m_id = id;
        actor->m_pos = {x, 0.0f, z};
        actor->m_moveSpeed = moveSpeed;
        m_world.AddActor(actor);
        return actor;
    }

    void Frame(uint32_t advanceMs) {
        // The clock moves before the player is processed, so Frame(1) runs at the new time and
        // Frame(0) runs once more at the same time.
        m_clock.AdvanceMilliseconds(advanceMs);
        m_player.OnProcess();
    }
    void Send(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) {
        m_player.SendMsg(nullptr, message, a1, a2, a3, 0);
    }
    std::vector<Sent> TakeSent() {
        std::vector<Sent> sent;
        // Swapping with an empty list takes the messages and clears the record at once, so each
        // check sees just what was sent since the last call.
        sent.swap(m_mode.sent);
        return sent;
    }

    testkit::ManualClock m_clock;
    // Takes the address of m_clock, which therefore has to be declared above it. Destruction runs
    // in reverse, so the services go before the clock does.
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock}};
    PlayerRecordingMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
    CPlayer m_player;
    // This and the saved values below are read by member initialisers, which run before the
    // constructor body and before a test can change the state.
    CClientState::OwnCharacterRecord m_savedRecord = GetClientState().m_ownCharacter;
    int32_t m_savedAttackRange = GetClientState().m_attackRange;
    int32_t m_savedEffectOn = GetClientState().m_isEffectOn;
    int32_t m_savedHomunId = GetClientState().m_homunId;
    int32_t m_savedWalkDelay = GetClientState().m_walkDelay;
};

constexpr int32_t kMsgAction = CGameMode::kMsgAction;
constexpr int32_t kMsgWalkTo = CGameMode::kMsgWalkTo;
constexpr int32_t kMsgCancelled = CGameMode::kMsgIntentCancelled;

// ---- Intent messages ----

struct IntentCase {
    std::string name;
    int32_t state;
    uint32_t effectState;
    int32_t message;
    intptr_t a1;
    intptr_t a2;
    int32_t expectedIntent;
};

TEST_F(CPlayerTest, IntentMessagesAreRefusedWhileSeatedOrHidden) {
    AddActor(kTargetId, 10.0f, 0.0f);
    // State 6 is seated and effect bit 2 is hidden. Hiding has exceptions that depend on the
    // message: skill 592 still works on an actor but not on a cell, and skill 212 still works on a
    // cell. Sitting refuses even 592.
    const std::vector<IntentCase> cases = {
        {"attack", 0, 0, CPlayer::kMsgAttackActor, kTargetId, 0, CPlayer::kIntentAttack},
        {"attack seated", 6, 0, CPlayer::kMsgAttackActor, kTargetId, 0, CPlayer::kIntentNone},
        {"attack hidden", 0, 2, CPlayer::kMsgAttackActor, kTargetId, 0, CPlayer::kIntentNone},
        {"attack absent actor", 0, 0, CPlayer::kMsgAttackActor, 999, 0, CPlayer::kIntentNone},
        {"pick up", 0, 0, CPlayer::kMsgPickUp, 5, 0, CPlayer::kIntentPickUp},
        {"pick up hidden", 0, 2, CPlayer::kMsgPickUp, 5, 0, CPlayer::kIntentNone},
        {"skill", 0, 0, CPlayer::kMsgSkillOnActor, kTargetId, 28, CPlayer::kIntentSkillOnActor},
        {"skill hidden", 0, 2, CPlayer::kMsgSkillOnActor, kTargetId, 28, CPlayer::kIntentNone},
        {"skill 592 hidden", 0, 2, CPlayer::kMsgSkillOnActor, kTargetId, 592, CPlayer::kIntentSkillOnActor},
        {"skill seated", 6, 0, CPlayer::kMsgSkillOnActor, kTargetId, 592, CPlayer::kIntentNone},
        {"cell skill 212 hidden", 0, 2, CPlayer::kMsgSkillOnCell, 212, 4, CPlayer::kIntentSkillOnCell},
        {"cell skill 592 hidden", 0, 2, CPlayer::kMsgSkillOnCell, 592, 4, CPlayer::kIntentNone},
        {"click attack", 0, 0, CPlayer::kMsgAttackClick, kTargetId, 0, CPlayer::kIntentAttack},
        {"click attack seated", 6, 0, CPlayer::kMsgAttackClick, kTargetId, 0, CPlayer::kIntentNone},
    };
    for (const IntentCase& c : cases) {
        // Cleared for each row, so that a refused message shows kIntentNone and not the intent
        // left by the row before.
        m_player.m_intent = CPlayer::kIntentNone;
        m_player.m_state = c.state;
        m_player.m_effectState = c.effectState;
        // The last value, 3, completes the cell (4, 3) for the cell skill rows.
        Send(c.message, c.a1, c.a2, 3);
        EXPECT_EQ(m_player.m_intent, c.expectedIntent) << c.name;
    }
}

TEST_F(CPlayerTest, AttackingASlowerTargetChasesItsCurrentPosition) {
    // The player walks 150 ms per cell: a target slower than 200 ms is chased.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {150, CPlayer::kIntentAttack}, {200, CPlayer::kIntentAttack}, {201, CPlayer::kIntentChase}};
    for (const auto& [moveSpeed, intent] : cases) {
        // Each speed gets an actor with its own id, because the earlier ones stay in the world and
        // a shared id could find the wrong one. Speed is time per cell, so a larger number is a
        // slower actor.
        AddActor(kTargetId + moveSpeed, 10.0f, 0.0f, moveSpeed);
        Send(CPlayer::kMsgAttackActor, kTargetId + moveSpeed, 2);
        EXPECT_EQ(m_player.m_intent, intent) << moveSpeed;
        EXPECT_EQ(m_player.m_intentTarget, kTargetId + moveSpeed);
        EXPECT_EQ(m_player.m_attackMode, 2);
    }
}

TEST_F(CPlayerTest, ClickingAnActorTwiceSwitchesFromAttackToChase) {
    // A leftover cell is planted here to show that an attack click forgets the old approach and
    // sets the cell to -1.
    m_player.m_approachCellX = 3;
    Send(CPlayer::kMsgAttackClick, kTargetId);
    EXPECT_EQ(m_player.m_intent, CPlayer::kIntentAttack);
    EXPECT_EQ(m_player.m_approachCellX, -1);
    // The same target again toggles the intent, attack to chase and back. No actor with this id is
    // in the world, yet the click is accepted, unlike kMsgAttackActor, which refuses an absent
    // one.
    Send(CPlayer::kMsgAttackClick, kTargetId);
    EXPECT_EQ(m_player.m_intent, CPlayer::kIntentChase);
    Send(CPlayer::kMsgAttackClick, kTargetId);
    EXPECT_EQ(m_player.m_intent, CPlayer::kIntentAttack);
}

TEST_F(CPlayerTest, GroundObjectMessageTakesSkillAndLevelFromTheRecord) {
    // The target comes from the message value, 31, and not from the record's first field, 11. The
    // skill is the second field and the level the fourth.
    const SkillObjectIntent record{11, 92, 1, 4};
    Send(CPlayer::kMsgGroundObject, 31, reinterpret_cast<intptr_t>(&record), 2);
    EXPECT_EQ(m_player.m_intent, CPlayer::kIntentGroundObject);
    EXPECT_EQ(m_player.m_intentTarget, 31);
    EXPECT_EQ(m_player.m_skillId, 92);
    EXPECT_EQ(m_player.m_skillLevel, 4);
    EXPECT_EQ(m_player.m_attackMode, 2);
}

// ---- Requests sent by the messages ----

struct RequestCase {
    std::string name;
    int32_t state;
    int32_t message;
    std::vector<Sent> expected;
};

TEST_F(CPlayerTest, MessagesSendTheirGameModeRequests) {
    // Target, skill and level are set once for all rows, since the messages below carry no values
    // and the player has to take them from these fields.
    m_player.m_intentTarget = kTargetId;
    m_player.m_skillId = 46;
    m_player.m_skillLevel = 3;
    // The first value of kMsgAction tells the requests apart: 0 for one attack, 7 for repeated
    // attacks, 2 to sit and 3 to stand. Sitting down while walking, state 1, sends nothing.
    const std::vector<RequestCase> cases = {
        {"one attack", 0, CPlayer::kMsgAttackOnce, {{kMsgAction, 0, kTargetId, 0}}},
        {"keep attacking", 0, CPlayer::kMsgKeepAttacking, {{kMsgAction, 7, kTargetId, 0}}},
        {"sit down", 0, CPlayer::kMsgSitDown, {{kMsgAction, 2, 0, 0}}},
        {"stand up", 6, CPlayer::kMsgStandUp, {{kMsgAction, 3, 0, 0}}},
        {"sit while walking", 1, CPlayer::kMsgSitDown, {}},
        {"cast on target", 0, CPlayer::kMsgCastOnTarget, {{CGameMode::kMsgSkillOnTarget, 46, kTargetId, 3}}},
        {"cancel", 0, CPlayer::kMsgCancelIntent, {{kMsgCancelled, 0, 0, 0}}},
    };
    for (const RequestCase& c : cases) {
        m_player.m_state = c.state;
        Send(c.message);
        EXPECT_EQ(TakeSent(), c.expected) << c.name;
    }
}

TEST_F(CPlayerTest, KeepAttackingIsNotAskedForAPet) {
    // Object type 7 is what suppresses the request; for a target that is not in the world the same
    // message does send one, as the table above shows.
    AddActor(kTargetId, 10.0f, 0.0f)->m_objectType = 7;
    m_player.m_intentTarget = kTargetId;
    Send(CPlayer::kMsgKeepAttacking);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(CPlayerTest, StoppingAnAttackThatSentARequestCancelsIt) {
    m_player.m_intent = CPlayer::kIntentAttack;
    m_player.m_attackMode = 1;
    // No request has gone out yet, so the intent is kept and merely reduced to a single attack.
    // Nothing needs to be cancelled with the game mode.
    Send(CPlayer::kMsgStopAttack);
    EXPECT_EQ(m_player.m_attackMode, CPlayer::kAttackOnce);
    EXPECT_EQ(m_player.m_intent, CPlayer::kIntentAttack);
    EXPECT_TRUE(TakeSent().empty());

    // Once a request has been sent, stopping drops the intent and sends two messages, the cancel
    // first and the attack stop second. An intent other than an attack, as in the last step, sends
    // the cancel alone.
    m_player.m_requestCount = 1;
    Send(CPlayer::kMsgStopAttack);
    EXPECT_EQ(m_player.m_intent, CPlayer::kIntentNone);
    EXPECT_EQ(TakeSent(),
              (std::vector<Sent>{{kMsgCancelled, 0, 0, 0}, {CGameMode::kMsgAttackStopped, 0, 0, 0}}));

    m_player.m_intent = CPlayer::kIntentSkillOnActor;
    Send(CPlayer::kMsgStopAttack);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgCancelled, 0, 0, 0}}));
}

// ---- Walking ----

TEST_F(CPlayerTest, ASecondWalkRequestWithin350MsIsDropped) {
    // Planted to show that an accepted walk request clears a walk still pending in the game mode.
    m_mode.m_pendingWalk = 1;
    Send(CPlayer::kMsgWalkRequest, 4, 5);
    EXPECT_EQ(m_mode.m_pendingWalk, 0);
    // Exactly 350 ms later is still too early; 351 ms is enough. The dropped request must not
    // restart the wait, or the third one, coming just 1 ms after it, would be dropped as well.
    m_clock.AdvanceMilliseconds(350);
    Send(CPlayer::kMsgWalkRequest, 6, 7);
    m_clock.AdvanceMilliseconds(1);
    Send(CPlayer::kMsgWalkRequest, 8, 9);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgWalkTo, 4, 5, 0}, {kMsgWalkTo, 8, 9, 0}}));
}

TEST_F(CPlayerTest, AWalkClickDuringAnAttackIsHeldUntilTheAttackEnds) {
    m_player.m_state = 2;
    Send(CPlayer::kMsgWalkRequest, 4, 5);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(m_player.m_pendingMove, 1);
    EXPECT_EQ(m_player.m_pendingMoveCellX, 4);

    // Leaving the attack state sends the held click without a new message or frame, and then
    // clears the held cell so that it cannot be sent twice.
    m_player.ChangeState(0, 1);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgWalkTo, 4, 5, 0}}));
    EXPECT_EQ(m_player.m_pendingMove, 0);
    EXPECT_EQ(m_player.m_pendingMoveCellX, -1);
}

TEST_F(CPlayerTest, EveryStateChangeButWalkingForgetsTheApproachCell) {
    // The accepted move stores its goal as the approach cell. State 1 keeps it because the walk
    // toward it is just starting; any other state sets both coordinates to -1.
    Send(CPlayer::kMsgMoveAccepted, 12, 13);
    EXPECT_EQ(m_player.m_moveAckPending, 1);
    m_player.ChangeState(1, 1);
    EXPECT_EQ(m_player.m_approachCellX, 12);
    m_player.ChangeState(0, 1);
    EXPECT_EQ(m_player.m_approachCellX, -1);
    EXPECT_EQ(m_player.m_approachCellY, -1);
}

TEST_F(CPlayerTest, DyingTellsTheGameModeAndLeavesAnEffectLauncher) {
    // Set to 1 beforehand so that the check below can see the state change clear it.
    m_mode.m_deathCamera = 1;
    m_player.m_pos = {3.0f, 1.0f, 4.0f};
    m_player.ChangeState(3, 1);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{CGameMode::kMsgPlayerDying, 0, 0, 0}}));
    ASSERT_EQ(m_mode.m_dummyEffectLaunchers.size(), 1u);
    EXPECT_EQ(m_mode.m_dummyEffectLaunchers[0].effectId, 372);
    EXPECT_EQ(m_mode.m_dummyEffectLaunchers[0].value, 300);
    EXPECT_FLOAT_EQ(m_mode.m_dummyEffectLaunchers[0].z, 4.0f);
    EXPECT_EQ(m_mode.m_deathCamera, 0);
    // Nothing changes the state of the dead.
    m_player.ChangeState(0, 1);
    EXPECT_EQ(m_player.m_state, 3);
}

// ---- The intent step ----

TEST_F(CPlayerTest, AnAttackInRangeAsksForAttacksAtMostEvery1200Ms) {
    GetClientState().m_attackRange = 1;
    AddActor(kTargetId, 10.0f, 0.0f);  // 10 units: within 1 x 5 + 5.5
    Send(CPlayer::kMsgAttackActor, kTargetId, 0);
    Frame(1);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgAction, 7, kTargetId, 0}}));
    EXPECT_EQ(m_player.m_requestCount, 1);
    // The request is outstanding until the server answers.
    Frame(2000);
    EXPECT_TRUE(TakeSent().empty());
    // Stands in for the server's answer. As long as this flag is set no further request goes out,
    // however much time has passed, which the 2000 ms frame above shows.
    m_player.m_requestSent = 0;
    Frame(1);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgAction, 7, kTargetId, 0}}));
    m_player.m_requestSent = 0;
    // Counted from the second request, exactly 1200 ms is still too early and the next millisecond
    // sends the third, hence the count of 3.
    Frame(1200);
    EXPECT_TRUE(TakeSent().empty());
    Frame(1);
    EXPECT_EQ(m_player.m_requestCount, 3);
}

TEST_F(CPlayerTest, AOneShotAttackCancelsTheIntentAndAttacksOnce) {
    AddActor(kTargetId, 10.0f, 0.0f);
    Send(CPlayer::kMsgAttackActor, kTargetId, CPlayer::kAttackOnce);
    Frame(1);
    // The cancel goes out ahead of the attack. With the intent already gone, later frames have
    // nothing left to repeat.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgCancelled, 0, 0, 0}, {kMsgAction, 0, kTargetId, 0}}));
    EXPECT_EQ(m_player.m_intent, CPlayer::kIntentNone);
}

TEST_F(CPlayerTest, AnAttackOutOfRangeWalksToTheRangeCellEvery450Ms) {
    GetClientState().m_attackRange = 2;
    AddActor(kTargetId, 40.0f, 0.0f);  // 40 units: beyond 2 x 5 + 5.5
    Send(CPlayer::kMsgAttackActor, kTargetId, 0);
    Frame(1);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgWalkTo, 7, 9, 0}}));
    EXPECT_EQ(m_mode.askedRanges.back(), 2);
    EXPECT_EQ(m_player.m_approachCellX, 7);
    // The same range cell again: nothing.
    Frame(1000);
    EXPECT_TRUE(TakeSent().empty());
    // A changed range cell is accepted even with no time added, because more than 450 ms have
    // passed since the last walk request.
    m_mode.rangeCellX = 8;
    Frame(0);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgWalkTo, 8, 9, 0}}));
    m_mode.rangeCellX = 9;
    // 449 ms after that request the new cell still waits; at 450 ms it is sent. This limit lets
    // the exact value through, unlike the 350 ms of walk clicks.
    Frame(449);
    EXPECT_TRUE(TakeSent().empty());
    Frame(1);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgWalkTo, 9, 9, 0}}));
}

TEST_F(CPlayerTest, ALargeBodyIsInRangeSooner) {
    GetClientState().m_attackRange = 1;  // 10.5 units
    CGameActor* target = AddActor(kTargetId, 30.0f, 0.0f);
    // The body size is taken off the distance: 30 units less 20 leaves 10, which is within the
    // 10.5 the attack range allows.
    target->m_grannyValue = 1;  // 20 units of body
    Send(CPlayer::kMsgAttackActor, kTargetId, 0);
    Frame(1);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgAction, 7, kTargetId, 0}}));
}

TEST_F(CPlayerTest, AVanishedTargetCancelsAndADeadOneWaits) {
    CGameActor* target = AddActor(kTargetId, 10.0f, 0.0f);
    Send(CPlayer::kMsgAttackActor, kTargetId, 0);
    // State 3 is dead. The player neither attacks nor cancels, and the intent stays.
    target->m_state = 3;
    Frame(1);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(m_player.m_intent, CPlayer::kIntentAttack);
    // Giving the actor another id makes the search for kTargetId come up empty, so the target has
    // vanished for the player without being removed from the world.
    target->SetId(1);
    Frame(1);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgCancelled, 0, 0, 0}}));
    EXPECT_EQ(m_player.m_intent, CPlayer::kIntentNone);
}

TEST_F(CPlayerTest, ASkillOnAnActorCastsInRangeAndWalksWithTheSizeStepOtherwise) {
    m_mode.skillRange = 1;
    AddActor(kTargetId, 10.0f, 0.0f);
    Send(CPlayer::kMsgSkillOnActor, kTargetId, 28);
    // The level arrives in its own message after the skill; without it the cast would carry level
    // 0, as the test for the own character shows.
    Send(CPlayer::kMsgSetSkillLevel, 5);
    Frame(1);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{CGameMode::kMsgSkillOnTarget, 28, kTargetId, 5},
                                             {kMsgCancelled, 0, 0, 0}}));

    // Out of range, a five-cell body east of the player: the walk cell moves 5 cells in x.
    CGameActor* large = AddActor(kTargetId + 1, 60.0f, 0.0f);
    large->m_grannyValue = 1;
    Send(CPlayer::kMsgSkillOnActor, kTargetId + 1, 28);
    Frame(1);
    // The mode answers (7, 9) and the size step adds 5 in x, so the walk goes to 12. The
    // remembered approach cell stays at the mode's own 7, not at the shifted one.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgWalkTo, 12, 9, 0}}));
    EXPECT_EQ(m_player.m_approachCellX, 7);
}

TEST_F(CPlayerTest, ASkillOnTheOwnCharacterIsCastAtOnce) {
    // The player is not among the actors added to m_world, so its own id has to be recognised
    // without finding an actor there.
    Send(CPlayer::kMsgSkillOnActor, kPlayerId, 34);
    Frame(1);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{CGameMode::kMsgSkillOnTarget, 34, kPlayerId, 0},
                                             {kMsgCancelled, 0, 0, 0}}));
}

TEST_F(CPlayerTest, ACellSkillInRangeSendsTheRequest) {
    m_player.m_pos = {10.0f, 0.0f, 0.0f};  // every cell centre is the origin without a grid
    Send(CPlayer::kMsgSkillOnCell, 89, 4, 6);
    Send(CPlayer::kMsgSetSkillLevel, 10);
    Frame(1);
    // The first value is 0 because the recording mode replaces the record's address; cell, skill
    // and level are checked in the copied record.
    EXPECT_EQ(TakeSent(),
              (std::vector<Sent>{{CGameMode::kMsgSkillOnCell, 0, 0, 0}, {kMsgCancelled, 0, 0, 0}}));
    ASSERT_EQ(m_mode.requests.size(), 1u);
    EXPECT_EQ(m_mode.requests[0].skillId, 89);
    EXPECT_EQ(m_mode.requests[0].x, 4);
    EXPECT_EQ(m_mode.requests[0].y, 6);
    EXPECT_EQ(m_mode.requests[0].level, 10);
}

TEST_F(CPlayerTest, AHomunculusCellSkillWithoutTrackedIdsSendsNothing) {
    GetClientState().m_homunId = 9;
    Send(CPlayer::kMsgSkillOnCell, 8010, 4, 6);
    // Asks for the cast directly, without waiting for a frame. With skill 8010 and a homunculus id
    // set, nothing goes out and the intent is not cancelled by a message either.
    Send(CPlayer::kMsgCastOnCell);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(m_mode.requests.empty());
}

TEST_F(CPlayerTest, PickingUpAnItemNextToThePlayerAsksOnce) {
    auto* item = new CItem(41);
    item->m_cellX = 1;
    item->m_cellY = 1;
    m_world.AddItem(item);
    Send(CPlayer::kMsgPickUp, 41);
    Frame(1);
    const std::vector<Sent> sent = TakeSent();
    ASSERT_EQ(sent.size(), 3u);
    // Just the kind of message is checked, since the direction of the turn is not the point here.
    // The order matters: turn, pick-up, cancel.
    EXPECT_EQ(std::get<0>(sent[0]), CGameMode::kMsgTurn);
    EXPECT_EQ(sent[1], (Sent{CGameMode::kMsgPickUpItem, 41, 0, 0}));
    EXPECT_EQ(sent[2], (Sent{kMsgCancelled, 0, 0, 0}));
    EXPECT_TRUE(m_mode.IsPickupPending(41));
    // While the pick-up is pending a second click asks nothing.
    Send(CPlayer::kMsgPickUp, 41);
    Frame(1);
    // Other messages may still go out on the second click, so only a repeated pick-up request
    // counts as a failure.
    for (const Sent& message : TakeSent()) EXPECT_NE(std::get<0>(message), CGameMode::kMsgPickUpItem);
}

TEST_F(CPlayerTest, AFarItemIsApproached) {
    auto* item = new CItem(42);
    item->m_cellX = 5;
    item->m_cellY = 0;
    m_world.AddItem(item);
    Send(CPlayer::kMsgPickUp, 42);
    Frame(1);
    // The walk goes to the item's own cell (5, 0), not to the mode's range cell (7, 9), and the
    // intent stays so that the item can be picked up on arrival.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgWalkTo, 5, 0, 0}}));
    EXPECT_EQ(m_player.m_intent, CPlayer::kIntentPickUp);
}

struct GroundObjectCase {
    std::string name;
    int32_t job;
    int32_t skillId;
    std::vector<Sent> expected;
};

TEST_F(CPlayerTest, GroundObjectsOfSomeJobsAreAttackedAndOthersGetTheSkill) {
    // With job 141 and no skill the object is attacked as if it were an actor, using action 7. Job
    // 143 gets skill 92 and keeps the intent, while job 200 gets the same skill and the intent is
    // cancelled after it.
    const std::vector<GroundObjectCase> cases = {
        {"trap attacked", 141, 0, {{kMsgAction, 7, 31, 0}}},
        {"trap with a skill", 143, 92, {{CGameMode::kMsgSkillOnTarget, 92, 31, 1}}},
        {"other object", 200, 92, {{CGameMode::kMsgSkillOnTarget, 92, 31, 1}, {kMsgCancelled, 0, 0, 0}}},
    };
    auto* object = new CSkill;
    object->SetId(31);
    object->m_pos = {10.0f, 0.0f, 0.0f};
    m_world.AddSkill(object);
    for (const GroundObjectCase& c : cases) {
        object->m_job = c.job;
        const SkillObjectIntent record{31, c.skillId, 0, 1};
        Send(CPlayer::kMsgGroundObject, 31, reinterpret_cast<intptr_t>(&record), 0);
        // More than the 1200 ms between attack requests, so that a request from the row before
        // cannot hold back this one.
        m_clock.AdvanceMilliseconds(1300);
        Frame(0);
        std::vector<Sent> sent = TakeSent();
        // The player also asks the mode about the object; those questions are taken out because
        // the table lists just the resulting actions.
        std::erase_if(sent, [](const Sent& m) { return std::get<0>(m) == CGameMode::kMsgGroundObjectQuery; });
        EXPECT_EQ(sent, c.expected) << c.name;
    }
}

// ---- Turning ----

struct TurnCase {
    float rotation;
    int32_t headDir;
    int32_t sentDirection;
    int32_t sentHeadDir;
    float finalRotation;
};

TEST_F(CPlayerTest, TurningTowardACellTurnsTheHeadOrTheBody) {
    // The cell centre is the origin, straight north of the player: direction
    // 4, whose facing rotation is 0.
    m_player.m_pos = {0.0f, 0.0f, 100.0f};
    // Each direction step is 45 degrees, so 5 is 45 and 3 is 315. From 90 the body turns one step
    // to 45 and the head, value 1, covers the last one. From 45 the body stays and the head turns;
    // if the head was already turned, the body follows to 0. On the other side the head value is
    // 2. From 180, directly opposite, the body turns all the way.
    const std::vector<TurnCase> cases = {
        {0.0f, 0, 4, 0, 0.0f},   {45.0f, 0, 5, 1, 45.0f},   {45.0f, 1, 4, 0, 0.0f},
        {90.0f, 0, 5, 1, 45.0f}, {135.0f, 2, 6, 1, 90.0f},  {315.0f, 0, 3, 2, 315.0f},
        {315.0f, 2, 4, 0, 0.0f}, {270.0f, 0, 3, 2, 315.0f}, {180.0f, 1, 4, 0, 0.0f},
    };
    for (const TurnCase& c : cases) {
        m_player.m_rotation = c.rotation;
        m_player.m_headDir = c.headDir;
        Send(CPlayer::kMsgTurnToCell, 3, 3);
        EXPECT_EQ(TakeSent(), (std::vector<Sent>{{CGameMode::kMsgTurn, c.sentDirection, c.sentHeadDir, 0}}))
            << c.rotation << " " << c.headDir;
        EXPECT_FLOAT_EQ(m_player.m_rotation, c.finalRotation) << c.rotation;
        // The frame number follows the head direction, since the head's position is shown by the
        // frame.
        EXPECT_EQ(m_player.m_curFrame, c.sentHeadDir);
    }
}

TEST_F(CPlayerTest, TurningBesideTheFacingTurnsTheHeadFirstAndTheBodySecond) {
    m_player.m_pos = {0.0f, 0.0f, 100.0f};
    m_player.m_rotation = 45.0f;
    Send(CPlayer::kMsgTurnToCell, 3, 3);
    // The same cell again: the head already points there, so this time the body turns to direction
    // 4 and the head goes back to 0.
    Send(CPlayer::kMsgTurnToCell, 3, 3);
    EXPECT_EQ(TakeSent(),
              (std::vector<Sent>{{CGameMode::kMsgTurn, 5, 1, 0}, {CGameMode::kMsgTurn, 4, 0, 0}}));
    // Walking players do not turn.
    m_player.m_state = 1;
    Send(CPlayer::kMsgTurnToCell, 3, 3);
    EXPECT_TRUE(TakeSent().empty());
}

// ---- Set-up and the status restore ----

TEST_F(CPlayerTest, SetUpTellsTheServerWhetherEffectsAreOff) {
    for (const int32_t effectOn : {0, 1}) {
        testkit::FakeServerConnection server;
        // The services are copied after the fake server is built and just the clock is exchanged,
        // so whatever the server put in place stays in force.
        platform::Services services = platform::GetServices();
        services.clock = &m_clock;
        testkit::ScopedServices withClock{services};
        GetClientState().m_isEffectOn = effectOn;
        CPlayer player;
        player.m_isCharacter = 1;
        player.SetUp();
        const uint8_t off = effectOn == 0 ? 1 : 0;
        // The message is six bytes: the number 0x021D with its low byte first, then a four-byte
        // value. That value says that effects are off, so it is the reverse of m_isEffectOn.
        EXPECT_EQ(server.SentPackets(), (std::vector<std::vector<uint8_t>>{{0x1D, 0x02, off, 0, 0, 0}}));
        EXPECT_EQ(m_mode.m_statusVisualsRestored, 1);
        m_mode.m_statusVisualsRestored = 0;
    }
}

TEST_F(CPlayerTest, SetUpPlacesTheCharacterFromTheRecord) {
    CClientState& state = GetClientState();
    state.m_ownCharacter.direction = 2;
    state.m_ownCharacter.walkSpeed = 120;
    state.m_ownCharacter.guildId = 8;
    // The fixture does not save these two ids, so the test keeps them itself and puts them back at
    // the end.
    const int32_t savedAid = state.m_aid;
    const int32_t savedGid = state.m_gid;
    state.m_aid = 2000001;
    state.m_gid = 150003;
    CPlayer player;
    player.m_isCharacter = 1;
    player.SetUp();
    // Direction 4 faces rotation 0 and each step is 45 degrees, so direction 2 lies two steps
    // back, at 270.
    EXPECT_FLOAT_EQ(player.m_rotation, 270.0f);
    EXPECT_EQ(player.m_moveSpeed, 120);
    EXPECT_EQ(player.m_guildId, 8);
    EXPECT_EQ(player.m_state, 0);
    EXPECT_EQ(player.m_pickable, 1);
    EXPECT_TRUE(player.HasEffect(164));
    EXPECT_EQ(player.m_id, 2000001);
    EXPECT_EQ(player.m_charId, 150003);
    state.m_aid = savedAid;
    state.m_gid = savedGid;
}

struct RestoreCase {
    int32_t status;
    int32_t value;
    // Effects in this list hang on the character itself; those in managerEffects are launched
    // through the effect manager. One status can show in both, as 659 does.
    std::vector<int32_t> ownedEffects;
    std::vector<int32_t> managerEffects;
};

TEST_F(CPlayerTest, StatusRestoreShowsTheVisualsOfEachStatus) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    // For some statuses the value decides: 339 launches effect 1300 with value 1 but nothing with
    // value 10. Status 5 has no visual at all, and 87 shows two effects whose order is compared
    // too.
    const std::vector<RestoreCase> cases = {
        {86, 0, {203}, {}},   {87, 0, {254, 1132}, {}}, {2, 0, {166}, {}},     {73, 0, {861}, {}},
        {675, 0, {}, {1013}}, {1050, 0, {}, {1201}},    {1016, 0, {}, {1151}}, {339, 1, {}, {1300}},
        {339, 10, {}, {}},    {364, 1, {}, {1264}},     {5, 0, {}, {}},        {659, 0, {963}, {1005}},
    };
    for (const RestoreCase& c : cases) {
        CPlayer player;
        player.m_id = kPlayerId;
        player.m_isCharacter = 1;
        // The manager outlives the row and each player has the same id, so launches from the
        // previous row would otherwise be counted again.
        CEffectMgr::GetInstance()->ClearAll();
        testkit::SetPlayerStatuses({{c.status, c.value}});
        m_mode.m_statusVisualsRestored = 0;
        player.RestoreStatusEffects();
        std::vector<int32_t> owned;
        for (const CMorEffect* effect : player.GetEffectList()) owned.push_back(effect->GetEffectId());
        EXPECT_EQ(owned, c.ownedEffects) << c.status;
        std::vector<int32_t> launched;
        for (const auto& launch : CEffectMgr::GetInstance()->GetLaunchedEffects())
            launched.push_back(launch.effectId);
        EXPECT_EQ(launched, c.managerEffects) << c.status;
        EXPECT_EQ(m_mode.m_statusVisualsRestored, 1);
    }
    CEffectMgr::DestroyInstance();
}

TEST_F(CPlayerTest, AReplacedEffectIsOwnedOnceAndDarkeningStatusesDarkenTheMap) {
    // Status 445 appears twice but must leave a single effect 925, and 160 is the one that darkens
    // the map. The second restore, with no statuses, has to lift the darkness again.
    testkit::SetPlayerStatusTypes({445, 445, 160});
    g_mapEnvironment.ClearDarken();
    m_player.RestoreStatusEffects();
    EXPECT_EQ(m_player.GetEffectList().size(), 1u);
    EXPECT_TRUE(m_player.HasEffect(925));
    EXPECT_EQ(g_mapEnvironment.m_darken, 1);
    testkit::SetPlayerStatusTypes({});
    m_player.RestoreStatusEffects();
    EXPECT_EQ(g_mapEnvironment.m_darken, 0);
}

// A client folder for the clips the balls ask for; empty, so the balls have no clip to play.
struct TetraBallClipFolder {
    // Each of the first three members feeds the next: the file system needs the folder's path and
    // the services need the file system. The order of declaration must stay, and destruction in
    // reverse takes the services away first.
    testkit::TempFolder folder;
    platform::PosixFileSystem files{folder.Path()};
    testkit::ScopedServices services{platform::Services{.files = &files}};
    ScopedArchiveSet archives;
};

TEST_F(CPlayerTest, ATetraBallStatusChangesNothingWhileATetraBallRuns) {
    const TetraBallClipFolder clipFolder;
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CEffectMgr& effects = *CEffectMgr::GetInstance();
    // Starts a ball effect for the player directly, without a status, so that the restore below
    // finds one running and leaves the count unchanged.
    ASSERT_NE(effects.LaunchEffect(kPlayerId, 1263, 0.0f, 0.0f, 0.0f, 0, 0, 0), nullptr);
    const size_t before = effects.GetLaunchedEffects().size();
    testkit::SetPlayerStatuses({{363, 0}});
    m_player.RestoreStatusEffects();
    EXPECT_EQ(effects.GetLaunchedEffects().size(), before);
    CEffectMgr::DestroyInstance();
    CEffectMemoryMgr::DestroyInstance();
}

TEST_F(CPlayerTest, TetraBallStatusesPutTheirBallsInOneEffectAtTheirPlaces) {
    const TetraBallClipFolder clipFolder;
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CEffectMgr& effects = *CEffectMgr::GetInstance();
    // Values 2, 0 and 3 select 1263, 1262 and 1265; the first starts the effect.
    testkit::SetPlayerStatuses({{364, 2}, {366, 0}, {367, 3}});
    m_player.RestoreStatusEffects();
    ASSERT_EQ(effects.GetLaunchedEffects().size(), 1u);
    // The effect is listed under 1263, the number of the ball that started it; the later balls
    // join it and launch nothing of their own.
    auto* balls = dynamic_cast<CTetraBallEffect*>(effects.FindEffect(kPlayerId, 1263));
    ASSERT_NE(balls, nullptr);
    // The status picks the place and its value the ball. Counting from 363, status 364 fills place
    // 1, 366 place 3 and 367 place 4, while places 0 and 2 stay empty.
    const std::vector<int32_t> expected = {0, 1263, 0, 1262, 1265};
    for (int32_t place = 0; place < CTetraBallEffect::kSlotCount; ++place)
        EXPECT_EQ(balls->GetBallKind(place), expected[static_cast<size_t>(place)]) << place;
    CEffectMgr::DestroyInstance();
    CEffectMemoryMgr::DestroyInstance();
}

TEST_F(CPlayerTest, StatusRestoreGivesTheEnergyOrbsTenOrbs) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    testkit::SetPlayerStatusTypes({659});
    m_player.RestoreStatusEffects();
    // The manager hands out effects by owner and number, so the cast is needed to reach the orb
    // count, and it gives null if something else runs under 1005.
    auto* orbs = dynamic_cast<CEnergyOrbEffect*>(CEffectMgr::GetInstance()->FindEffect(kPlayerId, 1005));
    ASSERT_NE(orbs, nullptr);
    EXPECT_EQ(orbs->GetOrbCount(), 10);
    CEffectMgr::DestroyInstance();
}

TEST_F(CPlayerTest, StatusRestoreStartsTheHatEffectOfTheStatusValue) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CLuaBridge lua;
    lua.Init();
    // The status value goes through the script: 600 + 3 = 603, which is why a placeholder for 603
    // is registered below for the manager to build.
    ASSERT_EQ(luaL_dostring(lua.GetState(),
                            "function GetHatEffectID(k) return 600 + k end "
                            "function IsForceRenderEffect(id) return false end"),
              0);
    CLuaBridge* savedLua = GetClientState().m_luaState;
    GetClientState().m_luaState = &lua;
    CEffectMgr::GetInstance()->Register(603, MakePlaceholderAllocator(603));
    testkit::SetPlayerStatuses({{895, 3}});
    m_player.RestoreStatusEffects();
    EXPECT_TRUE(CEffectMgr::GetInstance()->HasEffect(kPlayerId, 603));
    // The bridge is a local of this test, so the global pointer is put back before the bridge is
    // destroyed.
    GetClientState().m_luaState = savedLua;
    CEffectMgr::DestroyInstance();
}

TEST_F(CPlayerTest, StatusRestoreChecksTheLevelAuraAtTheOwnBaseLevel) {
    CClientState& state = GetClientState();
    const int32_t savedAura = state.m_aura;
    const int32_t savedMaxLevel = state.m_maxBaseLevel;
    const int32_t savedBaseLevel = state.m_baseLevel;
    state.m_aura = 1;
    state.m_maxBaseLevel = 99;
    struct AuraRow {
        int32_t baseLevel;
        int32_t shownAfter;
        int32_t markAfter;
    };
    // Below the maximum the aura is taken away; at it the aura marks the level.
    for (const AuraRow& row : {AuraRow{98, 0, 0}, AuraRow{99, 1, 99}}) {
        CPlayer player;
        player.m_id = kPlayerId;
        player.m_isCharacter = 1;
        // The aura starts as shown, so that its removal at level 98 can be seen; at 99, the
        // maximum set above, it stays and the mark becomes 99.
        player.m_levelAuraShown = 1;
        state.m_baseLevel = row.baseLevel;
        player.RestoreStatusEffects();
        EXPECT_EQ(player.m_levelAuraShown, row.shownAfter) << row.baseLevel;
        EXPECT_EQ(player.m_levelAuraMark, row.markAfter) << row.baseLevel;
    }
    state.m_aura = savedAura;
    state.m_maxBaseLevel = savedMaxLevel;
    state.m_baseLevel = savedBaseLevel;
}

// ---- Per frame ----

TEST_F(CPlayerTest, AnAcceptedWalkStartsAfterHalfTheWalkDelay) {
    GetClientState().m_walkDelay = 200;
    Send(CPlayer::kMsgMoveAccepted, 3, 0);
    // Half of 200 is 100, and exactly 100 ms is not yet enough; the acknowledgement clears one
    // millisecond later.
    Frame(100);
    EXPECT_EQ(m_player.m_moveAckPending, 1);
    Frame(1);
    EXPECT_EQ(m_player.m_moveAckPending, 0);
}

TEST_F(CPlayerTest, AMoveRecordStartsTheWalkAndTellsTheRouteGuide) {
    C3dAttr attr;
    testkit::DrawAttrGrid(attr, {"........", "........", "........"});
    // The path finder keeps a pointer to this local grid, so it has to be set back to null before
    // the test returns.
    GetPathFinder().SetAttr(&attr);
    // The route guide walks the player to (4, 1) of the marsh.
    navitest::NaviInstanceScope navi;
    navi.navi.AddMap(new NAVI_MAP_RECORD(0, "marsh", "", 10, 10, kNaviFieldMapType));
    navi.navi.SetGoal(navi.navi.FindMapByName("marsh"), 4, 1);
    navi.navi.m_routeActive = true;
    navi.navi.m_viewMode = 2;
    GetClientState().SetServerTime(10000);
    // The move record starts at the present server time, so no part of the walk has passed yet and
    // the path index is still 0.
    const int32_t serverNow = static_cast<int32_t>(GetClientState().GetServerTime());

    m_player.m_moveAckPending = 1;
    // Starts at (1, 1) and ends at (4, 1), the same cell as the guide's goal, so this walk is also
    // the one that ends the guide.
    const MOVE_INFO move{serverNow, 1, 1, 8, 8, 4, 1};
    Send(CPlayer::kMsgMove, reinterpret_cast<intptr_t>(&move));
    EXPECT_EQ(m_player.m_moveAckPending, 0);
    EXPECT_EQ(m_player.m_state, 1);
    EXPECT_EQ(m_player.m_destCellX, 4);
    EXPECT_EQ(m_player.m_destCellY, 1);
    EXPECT_EQ(m_player.m_pathIndex, 0);
    EXPECT_EQ(m_player.m_moveStartTime, static_cast<uint32_t>(serverNow));

    // A record that starts on its own goal is walked from where the character
    // stands (cell 0, 0 without a world grid).
    const MOVE_INFO stay{serverNow, 2, 2, 8, 8, 2, 2};
    Send(CPlayer::kMsgMove, reinterpret_cast<intptr_t>(&stay));
    EXPECT_EQ(m_player.m_destCellX, 2);
    EXPECT_EQ(m_player.m_destCellY, 2);
    ASSERT_FALSE(m_player.m_path.IsEmpty());
    // The path begins at x 0, where the character stands, and not at the 2 the record names as its
    // start.
    EXPECT_EQ(m_player.m_path.GetCells().front().x, 0);

    // The walk to the goal cell ended the guide.
    EXPECT_FALSE(navi.navi.IsGuiding());
    EXPECT_EQ(navi.navi.m_viewMode, 1);
    GetPathFinder().SetAttr(nullptr);
}

}  // namespace
