/*
 * Checks how an NPC actor turns states, messages and global client state into actions, cell
 * reports, effects, gauges and marks. Recording subclasses sit on both sides: the mode logs the
 * messages and sprite effects asked of it, and the NPC logs what it sends to itself. The typical
 * test makes an NPC, writes a few of its fields, calls ChangeState, OnProcess, Render or SendMsg,
 * and then reads fields and logs. Client state, window manager and live mode are global, so the
 * fixture sets them up and clears them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "world/CWorld.h"
#include "actor/ActorRecords.h"
#include "actor/CMercenaryAI.h"
#include "actor/CNpc.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIGage.h"

namespace {

// In these tests job 1002 takes the monster actions, job 6020 with object type 9 takes higher ones
// such as 80 for state 2, and job 100 stays in action 0.
constexpr int32_t kNpcMonsterJob = 1002;
constexpr int32_t kNpcHumanBodyJob = 6020;
constexpr int32_t kNpcPlainJob = 100;

// A sprite effect that records the messages it gets.
class NpcRecordingEffect : public CGameObject {
public:
    // Keeps the sender and the message number, drops the four values and answers 0 without calling
    // the base class.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        messages.emplace_back(sender, message);
        return 0;
    }
    std::vector<std::pair<CGameObject*, int32_t>> messages;
};

// A game mode that records its messages and the sprite effects it is asked
// for, handing out recording effects it owns.
class NpcRecordingMode : public CGameMode {
public:
    // Nothing is passed on to CGameMode, so messages have no effect beyond the log. The fourth
    // value is not kept.
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3, intptr_t) override {
        messages.push_back({message, value1, value2, value3});
        return 0;
    }
    // The caller gets a raw pointer while the mode keeps ownership. Growth of the vector moves
    // only the unique pointers, so effects handed out earlier keep their addresses.
    CGameObject* MakeSpriteEffect(int32_t kind, const C3dVector&, int32_t actorId, int32_t visible) override {
        spriteEffects.push_back({kind, actorId, visible});
        effects.push_back(std::make_unique<NpcRecordingEffect>());
        return effects.back().get();
    }
    // The ids of the messages of one kind, in order.
    std::vector<intptr_t> IdsOf(int32_t message) const {
        std::vector<intptr_t> ids;
        for (const auto& m : messages) {
            if (m[0] == message) ids.push_back(m[1]);
        }
        return ids;
    }
    std::vector<std::array<intptr_t, 4>> messages;
    std::vector<std::array<int32_t, 3>> spriteEffects;  // kind, actor id, visible
    std::vector<std::unique_ptr<NpcRecordingEffect>> effects;
};

// An NPC that records the messages it sends itself.
class RecordingNpc : public CNpc {
public:
    // Logs a message only when the NPC is its own sender, which leaves out those the tests send
    // with a null sender or in the name of an effect. Every message is still forwarded, so the
    // behaviour stays that of CNpc.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        if (sender == this) selfMessages.push_back(message);
        return CNpc::SendMsg(sender, message, value1, value2, value3, value4);
    }
    size_t CountSelf(int32_t message) const {
        return static_cast<size_t>(std::count(selfMessages.begin(), selfMessages.end(), message));
    }
    std::vector<int32_t> selfMessages;
};

// Compares addresses and does not read through the window pointer, so it can be asked about a
// window that has already been removed.
bool NpcWindowListed(const UIWindow* window) {
    const std::vector<UIWindow*>& list = g_windowMgr.GetWindowList();
    return std::find(list.begin(), list.end(), window) != list.end();
}

class CNpcTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        // Pet, companion and target ids left over from another test would change which NPC counts
        // as the player's own.
        ResetClientStateForTests();
        InitDegreeTables();
        // Done before an actor exists, so a time field still at zero lies well in the past.
        m_clock.AdvanceMilliseconds(20000);
        // Puts the scripted random source and the empty folder in force until TearDown resets the
        // holder.
        m_randomServices = std::make_unique<testkit::ScopedServices>(
            platform::Services{.random = &m_random, .files = &m_npcFiles});
        m_savedMode = g_liveGameMode;
        m_mode.m_world = &m_world;
        SetLiveGameMode(&m_mode);
    }
    // Objects and windows go first, while the test's mode and services are still in place; then
    // those are undone, and the base class comes last.
    void TearDown() override {
        m_world.ClearObjects();
        g_windowMgr.RemoveAllWindows();
        SetLiveGameMode(m_savedMode);
        m_randomServices.reset();
        ResetClientStateForTests();
        GraphicsFixture::TearDown();
    }

    // An NPC of `job` with an id, placed in front of the camera.
    static std::unique_ptr<RecordingNpc> MakeNpc(int32_t job, uint8_t objectType = 4,
                                                 int32_t id = 110000001) {
        auto npc = std::make_unique<RecordingNpc>();
        // Id and object type are in place before SetJob, so whatever it derives from them sees the
        // final values.
        npc->m_id = id;
        npc->m_objectType = objectType;
        npc->SetJob(job);
        npc->m_pos = C3dVector(0.0f, 0.0f, 100.0f);
        return npc;
    }

    // An empty client folder: every sprite load fails quietly.
    testkit::TempFolder m_npcClient;
    // Takes its path from m_npcClient, so it has to be declared after that folder.
    platform::PosixFileSystem m_npcFiles{m_npcClient.Path()};
    // The services hold the address of this object, so a test can assign a new script to it and
    // the next draw comes from there.
    testkit::ScriptedRandom m_random{1, 2};
    std::unique_ptr<testkit::ScopedServices> m_randomServices;
    NpcRecordingMode m_mode;
    // The world is given the mode here and SetUp gives the mode the world, so the two point at
    // each other.
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
};

// ---- States ----

struct NpcStateCase {
    int32_t job;
    uint8_t objectType;
    int32_t state;
    int32_t action;       // the base action afterwards
    int32_t cellMessage;  // 12 report, 13 forget, 0 none
};

// State 7 shows that both job and type count: job 1002 takes action 36 as type 4, 16 as type 9 and
// 40 as type 10, while job 6020 as type 9 takes 96.
TEST_F(CNpcTest, StatesOfMonstersAndCompanionsChooseTheirActionsAndCellReports) {
    const std::vector<NpcStateCase> cases = {
        {kNpcMonsterJob, 4, 0, 0, 12},   {kNpcMonsterJob, 4, 1, 8, 13},    {kNpcMonsterJob, 4, 2, 16, 12},
        {kNpcMonsterJob, 4, 3, 32, 13},  {kNpcMonsterJob, 4, 4, 24, 12},   {kNpcMonsterJob, 4, 10, 0, 0},
        {kNpcMonsterJob, 4, 5, 36, 0},   {kNpcHumanBodyJob, 9, 2, 80, 12}, {kNpcHumanBodyJob, 9, 3, 64, 13},
        {kNpcHumanBodyJob, 9, 4, 48, 0}, {kNpcHumanBodyJob, 9, 7, 96, 0},  {kNpcMonsterJob, 9, 7, 16, 0},
        {kNpcMonsterJob, 10, 7, 40, 0},  {kNpcMonsterJob, 4, 7, 36, 0},
    };
    for (const NpcStateCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "job " << c.job << ", type " << int(c.objectType) << ", state " << c.state);
        auto npc = MakeNpc(c.job, c.objectType);
        npc->SetAction(36, 4, 0);  // below 40, so that a hit takes its action
        // Drops anything logged while the NPC was made, so that only the messages of ChangeState
        // are judged.
        m_mode.messages.clear();
        // Moves time on, so that a start time left over from SetAction would differ from the
        // expected one.
        m_clock.AdvanceMilliseconds(10);
        npc->ChangeState(c.state, 0);
        EXPECT_EQ(npc->m_baseAction, c.action);
        EXPECT_EQ(npc->m_state, c.state);
        EXPECT_EQ(npc->m_actionStartTime, GetObjectTime());
        // The current action is the base action plus a direction from 0 to 7.
        EXPECT_GE(npc->m_curAction - npc->m_baseAction, 0);
        EXPECT_LT(npc->m_curAction - npc->m_baseAction, 8);
        // A row with 0 demands that nothing at all reached the mode; the other rows demand exactly
        // one message, with the NPC's id as its first value.
        if (c.cellMessage == 0) {
            EXPECT_TRUE(m_mode.messages.empty());
        } else {
            ASSERT_EQ(m_mode.messages.size(), 1u);
            EXPECT_EQ(m_mode.messages[0][0], c.cellMessage);
            EXPECT_EQ(m_mode.messages[0][1], npc->m_id);
        }
    }
}

TEST_F(CNpcTest, StateMinusOneChangesNothing) {
    auto npc = MakeNpc(kNpcMonsterJob);
    npc->ChangeState(1, 0);
    const uint32_t started = npc->m_actionStartTime;
    // Without this step a restarted action would carry the same start time and go unnoticed.
    m_clock.AdvanceMilliseconds(50);
    m_mode.messages.clear();
    npc->ChangeState(-1, 0);
    EXPECT_EQ(npc->m_state, 1);
    EXPECT_EQ(npc->m_baseAction, 8);
    EXPECT_EQ(npc->m_actionStartTime, started);
    EXPECT_TRUE(m_mode.messages.empty());
}

// The asked state is stored even though the action does not follow it: in state 3 this NPC stays
// in action 0, pickable and on the cell map, where a monster takes action 32 and gives up its
// cell.
TEST_F(CNpcTest, PlainNpcOnlyStandsAndReportsItsCellButTakesTheAskedState) {
    for (const int32_t state : {1, 3, 2}) {
        SCOPED_TRACE(state);
        auto npc = MakeNpc(kNpcPlainJob);
        // Starting from action 8 shows that the 0 found afterwards was set by ChangeState.
        npc->SetAction(8, 4, 0);
        m_mode.messages.clear();
        npc->ChangeState(state, 0);
        EXPECT_EQ(npc->m_baseAction, 0);
        EXPECT_EQ(npc->m_state, state);
        EXPECT_EQ(npc->m_pickable, 1);
        EXPECT_EQ(m_mode.IdsOf(CGameActor::kModeMsgReportCell), std::vector<intptr_t>{npc->m_id});
        EXPECT_TRUE(m_mode.IdsOf(CGameActor::kModeMsgForgetCell).empty());
    }
}

TEST_F(CNpcTest, ShopkeeperJobAndCharacterLikeActorsUseTheMonsterStates) {
    // Job 565 takes action 8 in state 1 like a monster, where the plain job 100 would stay at 0.
    auto shopkeeper = MakeNpc(565);
    shopkeeper->ChangeState(1, 0);
    EXPECT_EQ(shopkeeper->m_baseAction, 8);

    // The world actor with the NPC's id is of object type 12.
    auto* inWorld = MakeNpc(kNpcPlainJob).release();
    inWorld->m_objectType = 12;
    m_world.AddActor(inWorld);
    inWorld->ChangeState(3, 0);
    EXPECT_EQ(inWorld->m_baseAction, 32);
    EXPECT_EQ(inWorld->m_lyingDepth, 1);
}

TEST_F(CNpcTest, HitWhileASequenceRunsOrInALateActionKeepsTheState) {
    auto sequenced = MakeNpc(kNpcMonsterJob);
    sequenced->ChangeState(0, 0);
    // Starts a sequence. While it runs, a change to state 4 is refused as a whole: the state stays
    // 0 and the action does not restart.
    sequenced->SetActionInfo(8, 0, 2, 0, 0, 0, 0, 0);
    const uint32_t started = sequenced->m_actionStartTime;
    m_clock.AdvanceMilliseconds(30);
    sequenced->ChangeState(4, 0);
    EXPECT_EQ(sequenced->m_state, 0);
    EXPECT_EQ(sequenced->m_actionStartTime, started);

    auto late = MakeNpc(kNpcMonsterJob);
    late->ChangeState(2, 0);
    // Action 40 is the first that a hit no longer interrupts; the table of states above starts
    // from 36 to stay below it.
    late->SetAction(40, 4, 1);
    m_clock.AdvanceMilliseconds(30);
    late->ChangeState(4, 0);
    EXPECT_EQ(late->m_state, 2);
    EXPECT_EQ(late->m_baseAction, 40);
}

TEST_F(CNpcTest, LeavingTheSlideStateLandsOnTheSlideTarget) {
    auto npc = MakeNpc(kNpcMonsterJob);
    // Written directly instead of through ChangeState, so that only leaving the state is tested.
    // The NPC stands at x 0, z 100 and has to jump to 35, -15.
    npc->m_state = 4;
    npc->m_slideTargetX = 35.0f;
    npc->m_slideTargetZ = -15.0f;
    npc->ChangeState(0, 0);
    EXPECT_FLOAT_EQ(npc->m_pos.x, 35.0f);
    EXPECT_FLOAT_EQ(npc->m_pos.z, -15.0f);
}

TEST_F(CNpcTest, DeathStopsSequencesAndLeavesBodyStateTwo) {
    auto npc = MakeNpc(kNpcMonsterJob);
    npc->SetActionInfo(8, 0, 2, 0, 0, 0, 0, 0);
    // Set beforehand, so that dying has a body state to leave. The two message counts below take
    // in only what the NPC sent to itself.
    npc->m_bodyState = 2;
    npc->ChangeState(3, 0);
    // A range of 0 means that the sequence started above no longer runs.
    EXPECT_EQ(npc->m_seqRange, 0);
    EXPECT_EQ(npc->m_pickable, 0);
    EXPECT_EQ(npc->CountSelf(59), 1u);
    EXPECT_EQ(npc->CountSelf(62), 1u);
}

TEST_F(CNpcTest, HomunculusAttackTakesItsMotionByChanceButJob6052AlwaysTheFirst) {
    auto even = MakeNpc(6001, 8);
    // Assigned after MakeNpc, so that a draw made while building the NPC cannot use up the value.
    // The even 2 leads to action 48 and the odd 3 further down to 16.
    m_random = testkit::ScriptedRandom{2};
    even->ChangeState(2, 0);
    EXPECT_EQ(even->m_baseAction, 48);

    auto odd = MakeNpc(6001, 8);
    m_random = testkit::ScriptedRandom{3};
    odd->ChangeState(2, 0);
    EXPECT_EQ(odd->m_baseAction, 16);

    auto lone = MakeNpc(6052, 8);
    // The same draw that gave job 6001 action 48 leaves job 6052 at 16.
    m_random = testkit::ScriptedRandom{2};
    lone->ChangeState(2, 0);
    EXPECT_EQ(lone->m_baseAction, 16);
}

TEST_F(CNpcTest, StandingClearsTheCompanionMoveCommands) {
    GetClientState().m_homunMoveTarget = {1, 5, 6};
    GetClientState().m_mercenaryMoveTarget = {1, 7, 8};
    // This is a monster of object type 4 and not a companion, yet its change from state 1 to 0
    // zeroes both move targets.
    auto npc = MakeNpc(kNpcMonsterJob);
    npc->m_state = 1;
    npc->ChangeState(0, 0);
    EXPECT_EQ(GetClientState().m_homunMoveTarget, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(GetClientState().m_mercenaryMoveTarget, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(npc->m_standTime, GetObjectTime());
}

struct NpcPetCase {
    int32_t fullness;
    int32_t action;
    bool talks;
};

// Fullness 5 and 20 share action 40, and the higher bands go up in steps of 8 to 64. Talking is
// message 148 to the mode; it stays out at fullness 5 and for a pet whose id is not the one in the
// client state.
TEST_F(CNpcTest, PetPerformanceTakesTheActionOfItsHungerAndTheOwnPetTalks) {
    const std::vector<NpcPetCase> cases = {
        {5, 40, false}, {20, 40, true}, {50, 48, true}, {80, 56, true}, {95, 64, true},
    };
    for (const NpcPetCase& c : cases) {
        SCOPED_TRACE(c.fullness);
        GetClientState().m_petFullness = c.fullness;
        for (const bool own : {true, false}) {
            GetClientState().m_petId = own ? 110000001 : 0;
            auto pet = MakeNpc(kNpcMonsterJob, 7);
            // Asks for one performance. ChangeState uses the request up, which is why the field is
            // back at 0 afterwards.
            pet->m_petAction = 1;
            m_mode.messages.clear();
            pet->ChangeState(0, 0);
            EXPECT_EQ(pet->m_baseAction, c.action);
            EXPECT_EQ(pet->m_playMode, 1);
            EXPECT_EQ(pet->m_petAction, 0);
            EXPECT_EQ(pet->m_motionFinished, 0);
            EXPECT_EQ(m_mode.IdsOf(148).size(), own && c.talks ? 1u : 0u);
            EXPECT_EQ(m_mode.IdsOf(CGameActor::kModeMsgReportCell).size(), 1u);
        }
    }
}

// ---- Special classes ----

TEST_F(CNpcTest, PortalAreaGrowsToTenAndLaunchesItsEffectOnceWhileShown) {
    auto portal = MakeNpc(CNpc::kPortalClass);
    // Ten is a floor for each side and not a fixed size: 3 is raised to 10 while 25 stays as it
    // is.
    portal->m_areaWidth = 3;
    portal->m_areaHeight = 25;
    portal->m_shown = 0;
    portal->ChangeState(0, 0);
    EXPECT_EQ(portal->m_areaWidth, 10);
    EXPECT_EQ(portal->m_areaHeight, 25);
    EXPECT_FALSE(portal->HasEffect(321));
    EXPECT_EQ(portal->m_portalEffectLaunched, 0);

    portal->m_shown = 1;
    portal->ChangeState(0, 0);
    EXPECT_TRUE(portal->HasEffect(321));
    // Counted after the first launch, so the next state change must leave the number of world
    // objects alone.
    const size_t objects = m_world.GetObjects().size();
    portal->ChangeState(0, 0);
    EXPECT_EQ(m_world.GetObjects().size(), objects);
}

TEST_F(CNpcTest, EffectSourceLaunchesOnItsTimerAndSinksOnEveryStateChange) {
    auto source = MakeNpc(CNpc::kEffectSourceClass);
    // For this class the move speed field holds the number of the effect to launch, as the
    // HasEffect check below shows.
    source->m_moveSpeed = 300;
    // The width serves as the launch interval in seconds, and more than that must have passed.
    // With 0, one launch follows each millisecond step; with 2, nothing happens at 2000 ms and a
    // launch comes at 2001.
    source->m_areaWidth = 0;
    source->m_areaHeight = 2;
    const size_t before = m_world.GetObjects().size();
    EXPECT_TRUE(source->OnProcess());  // the clock has not moved since the construction
    EXPECT_EQ(m_world.GetObjects().size(), before);
    m_clock.AdvanceMilliseconds(1);
    EXPECT_TRUE(source->OnProcess());
    m_clock.AdvanceMilliseconds(1);
    EXPECT_TRUE(source->OnProcess());
    EXPECT_EQ(m_world.GetObjects().size(), before + 2);
    EXPECT_TRUE(source->HasEffect(300));

    source->m_areaWidth = 2;
    m_clock.AdvanceMilliseconds(2000);
    source->OnProcess();
    EXPECT_EQ(m_world.GetObjects().size(), before + 2);
    m_clock.AdvanceMilliseconds(1);
    source->OnProcess();
    EXPECT_EQ(m_world.GetObjects().size(), before + 3);

    // The source was placed at y 0, and both state changes count toward the -20.
    source->ChangeState(0, 0);
    source->ChangeState(1, 0);
    EXPECT_FLOAT_EQ(source->m_pos.y, -20.0f);
}

struct NpcCellCase {
    int32_t job;
    bool reports;
    bool forgets;
};

TEST_F(CNpcTest, SpecialClassesKeepOutOfTheCellMap) {
    // The effect source is the odd row: it reports its cell but does not ask for it to be
    // forgotten.
    const std::vector<NpcCellCase> cases = {
        {CNpc::kPortalClass, false, false},   {CNpc::kEffectSourceClass, true, false},
        {CNpc::kPickAreaClass, false, false}, {CNpc::kHiddenClass, false, false},
        {kNpcMonsterJob, true, true},
    };
    for (const NpcCellCase& c : cases) {
        SCOPED_TRACE(c.job);
        auto npc = MakeNpc(c.job);
        m_mode.messages.clear();
        npc->ReportCell();
        npc->UnreportCell();
        EXPECT_EQ(m_mode.IdsOf(CGameActor::kModeMsgReportCell).size(), c.reports ? 1u : 0u);
        EXPECT_EQ(m_mode.IdsOf(CGameActor::kModeMsgForgetCell).size(), c.forgets ? 1u : 0u);
    }
}

// The state change doubles the stored sides from 7 by 9 to 14 by 18. The pick rectangle uses the
// full stored width but half the stored height, so it comes out as 14 by 9 times the screen scale,
// centred on the projected x and standing on the projected y.
TEST_F(CNpcTest, PickAreaDoublesOnAStateChangeAndEndsAtTheProjectedPoint) {
    auto area = MakeNpc(CNpc::kPickAreaClass);
    area->m_areaWidth = 7;
    area->m_areaHeight = 9;
    area->ChangeState(0, 0);
    EXPECT_EQ(area->m_areaWidth, 14);
    EXPECT_EQ(area->m_areaHeight, 18);

    area->m_shown = 0;  // drawn whatever shown is
    area->Render(C3dMatrix());
    ASSERT_TRUE(area->HasPickRect());
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
    // Projects the NPC's position with the same matrix that Render was given, so the two results
    // can be compared directly.
    g_renderer->ProjectPoint(area->m_pos, C3dMatrix(), x, y, rhw);
    const LayerDrawParam& rect = area->GetPickRect();
    const float s = area->m_screenScale;
    EXPECT_GT(s, 0.0f);
    EXPECT_FLOAT_EQ(rect.bottom, y);
    EXPECT_FLOAT_EQ(rect.right - rect.left, 14.0f * s);
    EXPECT_FLOAT_EQ(rect.bottom - rect.top, 9.0f * s);
    EXPECT_FLOAT_EQ((rect.left + rect.right) / 2.0f, x);
    EXPECT_FLOAT_EQ(rect.depth, rhw);
}

TEST_F(CNpcTest, PortalRegistersASquareOnlyWhileShown) {
    auto portal = MakeNpc(CNpc::kPortalClass);
    portal->m_shown = 0;
    portal->Render(C3dMatrix());
    EXPECT_FALSE(portal->HasPickRect());

    portal->m_shown = 1;
    portal->Render(C3dMatrix());
    ASSERT_TRUE(portal->HasPickRect());
    const LayerDrawParam& rect = portal->GetPickRect();
    // The side is 100 before scaling, the same in both directions.
    EXPECT_FLOAT_EQ(rect.right - rect.left, 100.0f * portal->m_screenScale);
    EXPECT_FLOAT_EQ(rect.bottom - rect.top, 100.0f * portal->m_screenScale);
}

TEST_F(CNpcTest, HiddenMonsterShowsAsABlackSilhouetteUnderTheStatus) {
    auto monster = MakeNpc(kNpcMonsterJob, 5);
    monster->m_shown = 0;
    monster->Render(C3dMatrix());
    EXPECT_EQ(monster->m_color, 0xFFFFFFFFu);

    // With this status a hidden monster of object type 5 turns black. The same status leaves the
    // type 4 monster below white, so the object type counts too.
    GetClientState().GetPlayerStatusList().Append({.type = 184});
    monster->Render(C3dMatrix());
    EXPECT_EQ(monster->m_color, 0xFF000000u);

    auto other = MakeNpc(kNpcMonsterJob, 4);
    other->m_shown = 0;
    other->Render(C3dMatrix());
    EXPECT_EQ(other->m_color, 0xFFFFFFFFu);
}

// ---- Frame ----

TEST_F(CNpcTest, FrameEndsOnceTheFadeOutHasRunOut) {
    auto npc = MakeNpc(kNpcMonsterJob);
    npc->ChangeState(0, 0);
    // The end is a point in time: the frame still runs 100 ms before it, and OnProcess answers
    // false once the clock is 1 ms past it.
    npc->m_fadeOutEnd = GetObjectTime() + 100;
    EXPECT_TRUE(npc->OnProcess());
    m_clock.AdvanceMilliseconds(101);
    EXPECT_FALSE(npc->OnProcess());
}

TEST_F(CNpcTest, FrameClearsTheHitColourAndFadesATintBackToWhite) {
    auto npc = MakeNpc(kNpcMonsterJob);
    npc->ChangeState(0, 0);
    // The hit colour is kept at exactly 100 ms after the hit and cleared at 101.
    npc->m_useFixedColor = 1;
    npc->m_fixedColor = 0xFFFF0000u + 1;
    npc->m_lastHitTime = GetObjectTime();
    // Each processed frame adds 8 to a channel, however little time has passed: red goes from 100
    // to 108 and then 116, alpha from 200 to 208, and green stops at 255 instead of reaching 258.
    npc->SetARGB(200, 100, 250, 255);
    m_clock.AdvanceMilliseconds(100);
    npc->OnProcess();
    EXPECT_EQ(npc->m_useFixedColor, 1);
    EXPECT_EQ(npc->GetRed(), 108);
    EXPECT_EQ(npc->GetAlpha(), 208);
    EXPECT_EQ(npc->GetGreen(), 255);
    m_clock.AdvanceMilliseconds(1);
    npc->OnProcess();
    EXPECT_EQ(npc->m_useFixedColor, 0);
    EXPECT_EQ(npc->m_fixedColor, CRenderObject::kNoFixedColor);
    EXPECT_EQ(npc->GetRed(), 116);
}

TEST_F(CNpcTest, CursorMarkFollowsTheMercenaryTarget) {
    auto npc = MakeNpc(kNpcMonsterJob);
    npc->ChangeState(0, 0);
    // With no mercenary target the NPC sends itself message 135; once the target id matches its
    // own, it sends 134 instead.
    npc->OnProcess();
    EXPECT_EQ(npc->CountSelf(135), 1u);
    GetClientState().m_mercenaryPresent = 1;
    GetClientState().m_mercenaryTargetId = npc->m_id;
    npc->OnProcess();
    EXPECT_EQ(npc->CountSelf(134), 1u);
}

// The mark is made once while the target holds, made again when it ended by
// itself, and ended when the target changes.
TEST_F(CNpcTest, CursorMarkIsRemadeAfterItEndsAndEndedWhenTheTargetChanges) {
    constexpr int32_t kCursorMarkKind = 31;
    constexpr int32_t kMsgObjectLeaving = 48;
    constexpr int32_t kMsgEnd = 53;
    auto npc = MakeNpc(kNpcMonsterJob);
    npc->ChangeState(0, 0);
    GetClientState().m_mercenaryPresent = 1;
    GetClientState().m_mercenaryTargetId = npc->m_id;
    // Three frames with an unchanged target must create a single effect.
    for (int frame = 0; frame < 3; ++frame) npc->OnProcess();
    ASSERT_EQ(m_mode.spriteEffects.size(), 1u);
    EXPECT_EQ(m_mode.spriteEffects[0][0], kCursorMarkKind);
    NpcRecordingEffect* firstMark = m_mode.effects.back().get();

    // The effect is the sender here, which tells the NPC that its mark is going away. The first
    // frame afterwards makes a new mark and the second must not make another.
    npc->SendMsg(firstMark, kMsgObjectLeaving, 0, 0, 0, 0);
    npc->OnProcess();
    npc->OnProcess();
    ASSERT_EQ(m_mode.spriteEffects.size(), 2u);
    EXPECT_EQ(m_mode.spriteEffects[1][0], kCursorMarkKind);
    NpcRecordingEffect* secondMark = m_mode.effects.back().get();

    // Any other id takes the target away from this NPC.
    GetClientState().m_mercenaryTargetId = npc->m_id + 1;
    npc->OnProcess();
    npc->OnProcess();
    // The end message arrives with a null sender, and only once although two frames have run.
    EXPECT_EQ(std::count(secondMark->messages.begin(), secondMark->messages.end(),
                         std::pair<CGameObject*, int32_t>{nullptr, kMsgEnd}),
              1);
    EXPECT_EQ(m_mode.spriteEffects.size(), 2u);
}

TEST_F(CNpcTest, OwnHomunculusAndMercenaryGetTheirScriptHostsOnTheirFirstFrame) {
    GetClientState().m_homunId = 110000001;
    GetClientState().m_mercenaryId = 110000002;
    auto homunculus = MakeNpc(6001, 8, 110000001);
    auto mercenary = MakeNpc(6020, 9, 110000002);
    // Same job and object type as the player's homunculus but another id, so the missing script
    // host can come only from the id check.
    auto stranger = MakeNpc(6001, 8, 110000003);
    for (RecordingNpc* npc : {homunculus.get(), mercenary.get(), stranger.get()}) {
        npc->ChangeState(0, 0);
        npc->OnProcess();
    }
    // Slot 0 holds the homunculus host and slot 1 the mercenary host.
    EXPECT_NE(homunculus->m_aiHosts[0], nullptr);
    EXPECT_EQ(homunculus->m_aiHosts[1], nullptr);
    EXPECT_NE(mercenary->m_aiHosts[1], nullptr);
    EXPECT_EQ(stranger->m_aiHosts[0], nullptr);
}

// ---- Gauges ----

TEST_F(CNpcTest, GaugeOfAnotherPlayersCompanionIsAPlainHitPointBar) {
    auto homunculus = MakeNpc(6001, 8);
    // The gauge is 60 wide and centred, so its x is 200 - 30 = 170; its y lies 12 below the actor
    // at the starting scale, 100 + 12 = 112.
    homunculus->m_screenX = 200;
    homunculus->m_screenY = 100;
    homunculus->SendMsg(nullptr, CNpc::kMsgGauge, 40, 90, 0, 0);
    EXPECT_EQ(homunculus->m_unitGauge, nullptr);
    ASSERT_NE(homunculus->m_npcGauge, nullptr);
    EXPECT_EQ(homunculus->m_npcGauge->m_hp, 40);
    EXPECT_EQ(homunculus->m_npcGauge->m_maxHp, 90);
    EXPECT_EQ(homunculus->m_npcGauge->m_width, 60);
    EXPECT_EQ(homunculus->m_npcGauge->m_height, 5);
    EXPECT_EQ(homunculus->m_npcGauge->m_x, 170);
    EXPECT_EQ(homunculus->m_npcGauge->m_y, 112);

    // A second message must update the window that exists instead of creating another one.
    UIPcGage* first = homunculus->m_npcGauge;
    homunculus->SendMsg(nullptr, CNpc::kMsgGauge, 10, 90, 0, 0);
    EXPECT_EQ(homunculus->m_npcGauge, first);
    EXPECT_EQ(first->m_hp, 10);
}

struct NpcUnitGaugeCase {
    uint8_t objectType;
    int32_t height;
    int32_t kind;
    bool hp;
    bool extra;
};

// The object type decides which id field marks the unit as the player's own, and also the height,
// the bar kind and the values shown. The message passes only zeros, because this gauge points into
// the client state and so follows later changes there.
TEST_F(CNpcTest, GaugeOfTheOwnCompanionReadsTheClientStateByKind) {
    const std::vector<NpcUnitGaugeCase> cases = {
        {8, 13, UIPlayerGage::kThreeBars, true, true},
        {7, 5, UIPlayerGage::kThirdOnly, false, true},
        {9, 9, 0, true, false},
        {10, 9, 0, true, false},
    };
    for (const NpcUnitGaugeCase& c : cases) {
        SCOPED_TRACE(int(c.objectType));
        // Clears the ids of the row before, so that a single own unit is known at a time.
        ResetClientStateForTests();
        CClientState& state = GetClientState();
        const int32_t id = 220000000 + c.objectType;
        if (c.objectType == 8) state.m_homunId = id;
        if (c.objectType == 7) state.m_petId = id;
        if (c.objectType == 9) state.m_mercenaryId = id;
        if (c.objectType == 10) state.m_companionUnitId = id;
        auto unit = MakeNpc(kNpcMonsterJob, c.objectType, id);
        unit->SendMsg(nullptr, CNpc::kMsgGauge, 0, 0, 0, 0);
        EXPECT_EQ(unit->m_npcGauge, nullptr);
        ASSERT_NE(unit->m_unitGauge, nullptr);
        EXPECT_EQ(unit->m_unitGauge->m_height, c.height);
        EXPECT_EQ(unit->m_unitGauge->m_kind, c.kind);
        EXPECT_EQ(unit->m_unitGauge->m_hp != nullptr, c.hp);
        EXPECT_EQ(unit->m_unitGauge->m_extra != nullptr, c.extra);
        if (c.objectType == 9) {
            // Compares addresses: the gauge has to point at the live field and not at a copy.
            EXPECT_EQ(unit->m_unitGauge->m_hp, &state.m_mercenaryAiStatus.hp);
        }
        if (c.objectType == 10) {
            EXPECT_EQ(unit->m_unitGauge->m_maxSp, &state.m_fourthUnitMaxSp);
        }
        if (c.objectType == 7) {
            EXPECT_EQ(unit->m_unitGauge->m_extra, &state.m_petFullness);
        }
    }
}

TEST_F(CNpcTest, OwnPetHasItsGaugeFromItsFirstFrame) {
    GetClientState().m_petId = 110000001;
    auto pet = MakeNpc(kNpcMonsterJob, 7);
    pet->ChangeState(0, 0);
    // No gauge message comes from the test; the pet sends it to itself during this frame.
    pet->OnProcess();
    ASSERT_NE(pet->m_unitGauge, nullptr);
    EXPECT_EQ(pet->CountSelf(CNpc::kMsgGauge), 1u);
}

TEST_F(CNpcTest, GaugesFollowTheActorScaledEveryFrame) {
    auto npc = MakeNpc(kNpcMonsterJob);
    npc->ChangeState(0, 0);
    npc->SendMsg(nullptr, CNpc::kMsgGauge, 1, 2, 0, 0);
    npc->m_screenX = 300;
    npc->m_screenY = 50;
    // Only the vertical offset is scaled, 12 x 1.5 = 18. The horizontal one stays at half the
    // gauge width, so x is 300 - 30 = 270.
    npc->m_screenScale = 1.5f;
    npc->OnProcess();
    EXPECT_EQ(npc->m_npcGauge->m_x, 270);
    EXPECT_EQ(npc->m_npcGauge->m_y, 50 + 18);
}

TEST_F(CNpcTest, DestructionAsksForTheGaugesToBeRemoved) {
    auto npc = MakeNpc(kNpcMonsterJob);
    npc->SendMsg(nullptr, CNpc::kMsgGauge, 1, 2, 0, 0);
    // Kept apart, because the NPC's own field goes away with the NPC while the address is still
    // needed for the last check.
    UIWindow* gauge = npc->m_npcGauge;
    ASSERT_TRUE(NpcWindowListed(gauge));
    npc.reset();
    g_windowMgr.ProcessInput();  // runs the queued removals
    EXPECT_FALSE(NpcWindowListed(gauge));
}

// ---- NPC marks ----

struct NpcMarkCase {
    int32_t kind;
    int32_t effectKind;
};

TEST_F(CNpcTest, NpcMarkKindsChooseTheirSpriteEffect) {
    // The rows fit kind + 36 up to 5 and kind + 54 from 6 on: 5 gives 41 and 6 gives 60.
    const std::vector<NpcMarkCase> cases = {{0, 36}, {5, 41}, {6, 60}, {10, 64}};
    for (const NpcMarkCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // Every row uses the same NPC id and the same mode, so the log has to start empty.
        m_mode.spriteEffects.clear();
        auto npc = MakeNpc(kNpcPlainJob);
        m_mode.m_npcMarks[npc->m_id] = {c.kind, 3};
        npc->OnProcess();
        ASSERT_EQ(m_mode.spriteEffects.size(), 1u);
        EXPECT_EQ(m_mode.spriteEffects[0][0], c.effectKind);
        EXPECT_EQ(m_mode.spriteEffects[0][1], npc->m_id);
        EXPECT_EQ(npc->m_markKind, c.kind);
        EXPECT_EQ(npc->m_markVariant, 3);
    }
}

TEST_F(CNpcTest, NpcMarkIsReplacedOnAChangeAndEndedWithTheRecord) {
    auto npc = MakeNpc(kNpcPlainJob);
    m_mode.m_npcMarks[npc->m_id] = {2, 0};
    npc->OnProcess();
    npc->OnProcess();
    ASSERT_EQ(m_mode.effects.size(), 1u);
    NpcRecordingEffect* first = m_mode.effects[0].get();
    // After two frames the effect has received a single message, 50, sent by the NPC; an unchanged
    // record sends nothing more.
    EXPECT_EQ(first->messages, (std::vector<std::pair<CGameObject*, int32_t>>{{npc.get(), 50}}));

    // Only the second value changes, and that is enough to end the first effect and make a new
    // one.
    m_mode.m_npcMarks[npc->m_id] = {2, 1};
    npc->OnProcess();
    ASSERT_EQ(m_mode.effects.size(), 2u);
    EXPECT_EQ(first->messages.back().second, 53);

    // A record that says no mark ends the effect just as the removal of the record does further
    // down.
    m_mode.m_npcMarks[npc->m_id] = {CGameMode::kNoNpcMark, 0};
    npc->OnProcess();
    EXPECT_EQ(m_mode.effects[1]->messages.back().second, 53);
    EXPECT_EQ(npc->m_markEffect, nullptr);
    EXPECT_EQ(npc->m_markKind, CNpc::kNoMark);

    m_mode.m_npcMarks[npc->m_id] = {4, 0};
    npc->OnProcess();
    m_mode.m_npcMarks.clear();
    npc->OnProcess();
    EXPECT_EQ(m_mode.effects[2]->messages.back().second, 53);
    // One effect for each of the records {2, 0}, {2, 1} and {4, 0}; the two ways of ending a mark
    // added none.
    EXPECT_EQ(m_mode.effects.size(), 3u);
}

TEST_F(CNpcTest, MonstersShowNoNpcMark) {
    auto monster = MakeNpc(kNpcMonsterJob);
    // The same record gives a plain NPC an effect, so the job alone makes the difference.
    m_mode.m_npcMarks[monster->m_id] = {2, 0};
    monster->OnProcess();
    EXPECT_TRUE(m_mode.spriteEffects.empty());
}

// ---- Messages and look ----

TEST_F(CNpcTest, StandEntryHidesTheAreaClassesAndShowsTheOthers) {
    for (const auto& [job, visible] : std::vector<std::pair<int32_t, uint8_t>>{
             {45, 0}, {104, 0}, {111, 0}, {139, 1}, {kNpcPlainJob, 1}, {kNpcMonsterJob, 1}}) {
        SCOPED_TRACE(job);
        RecordingNpc npc;
        // Starts with the opposite of the expected value, so the message has to set it in either
        // direction.
        npc.m_visible = visible == 0 ? 1 : 0;
        STAND_ENTRY_INFO entry;
        entry.id = 110000009;
        entry.job = job;
        npc.SendMsg(nullptr, CNpc::kMsgStandEntry, reinterpret_cast<intptr_t>(&entry), 0, 0, 0);
        EXPECT_EQ(npc.m_visible, visible);
        EXPECT_EQ(npc.m_id, 110000009);
    }
}

struct NpcBodyCase {
    int32_t job;
    int32_t spriteJob;
};

TEST_F(CNpcTest, BodyByJobKeepsTheSpriteJobOnlyForNpcsAndMonsters) {
    const std::vector<NpcBodyCase> cases = {
        {kNpcPlainJob, kNpcPlainJob},     {10005, 10005}, {kNpcHumanBodyJob, 0}, {6001, 0}, {6050, 0},
        {kNpcMonsterJob, kNpcMonsterJob},
    };
    for (const NpcBodyCase& c : cases) {
        SCOPED_TRACE(c.job);
        CNpc npc;
        // An old value that must not survive: jobs that do not keep a sprite job end at 0 and not
        // at 77.
        npc.m_spriteJob = 77;
        npc.SetBodyByJob(c.job);
        EXPECT_EQ(npc.m_spriteJob, c.spriteJob);
    }
}

TEST_F(CNpcTest, InitLookSetsJobSexAndDropsThePalette) {
    CNpc npc;
    npc.m_paletteNo = 4;
    npc.InitLook(kNpcMonsterJob, 3, 99);
    EXPECT_EQ(npc.m_job, kNpcMonsterJob);
    // The call passes 3 and 99, yet the stored sex is 1.
    EXPECT_EQ(npc.m_sex, 1);
    EXPECT_EQ(npc.m_paletteNo, 0);
}

}  // namespace
