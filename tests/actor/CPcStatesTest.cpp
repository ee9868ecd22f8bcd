/*
 * Checks how a player character reacts to entry records, small messages and state changes by
 * driving CPc through SendMsg, ChangeState and OnProcess and then reading its fields. Before each
 * test the fixture makes its own game mode, map attributes, random source and Lua state the ones
 * the program uses, and it detaches them afterwards. What the character asks of the mode, such as
 * arrows and marker sprites, is read from the mode's lists. Table tests give each case a fresh
 * character, while the others take one through a sequence in which earlier steps matter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CPathFinder.h"
#include "actor/ActorMessageTable.h"
#include "actor/ActorRecords.h"
#include "actor/CPc.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "resource/C3dAttr.h"
#include "script/CLuaBridge.h"
#include "support/AttrGrid.h"
#include "support/GraphicsFixture.h"
#include "support/LaunchRecordingMode.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIGage.h"

namespace {

// A marker sprite that records the messages it gets.
class RecordingMarker : public CGameObject {
public:
    // Keeps just the sender and message number, so tests can check which messages came and in what
    // order, but not their four values.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        messages.emplace_back(sender, message);
        return 0;
    }
    std::vector<std::pair<CGameObject*, int32_t>> messages;
};

// A game mode that hands out one recording marker and records what it is asked for.
class PcStatesRecordingMode : public testkit::LaunchRecordingMode {
public:
    // Each call returns the address of the same member, so the number of requests shows only in
    // sprEffects. The mode owns the marker, and whoever receives it must not delete it.
    CGameObject* MakeSpriteEffect(int32_t kind, const C3dVector&, int32_t ownerId, int32_t) override {
        sprEffects.emplace_back(kind, ownerId);
        return &marker;
    }
    RecordingMarker marker;
    std::vector<std::pair<int32_t, int32_t>> sprEffects;  // (kind, owner id)
};

// A character that records the messages it sends itself before handling them.
class RecordingPc : public CPc {
public:
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        // Recording before the base call keeps nested messages in order: one that the handler
        // sends to itself lands after the one that caused it.
        messages.push_back(message);
        return CPc::SendMsg(sender, message, value1, value2, value3, value4);
    }
    std::vector<int32_t> messages;
};

class CPcStatesTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ResetClientStateForTests();
        InitDegreeTables();
        m_clock.AdvanceMilliseconds(20000);
        // Held by pointer so that the scripted source can go in after the base set-up and come out
        // before the base tear-down.
        m_randomServices = std::make_unique<testkit::ScopedServices>(platform::Services{.random = &m_random});
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        // Four rows of eight characters give x from 0 to 7, so the move tests' target 5 is on the
        // map and 20 is not.
        testkit::DrawAttrGrid(m_attr, {"........", "........", "........", "........"});
        GetPathFinder().SetAttr(&m_attr);
        m_bridge.Init();
        // Stands in for the game script: weapon 11 uses arrows, any other number does not. If
        // loading fails, the assertion ends the set-up and the test body is not run.
        ASSERT_EQ(luaL_dostring(m_bridge.GetState(), "function IsItemUsingArrow(c) return c == 11 end"), 0);
        GetClientState().m_luaState = &m_bridge;
    }
    // The global pointers set in SetUp lead to members of this fixture, so they must be cleared or
    // restored here, before those members are destroyed.
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        GetClientState().m_luaState = nullptr;
        GetPathFinder().SetAttr(nullptr);
        SetLiveGameMode(m_savedMode);
        m_randomServices.reset();
        ResetClientStateForTests();
        GraphicsFixture::TearDown();
    }

    // Messages carry records as plain integers, so the record must outlive the SendMsg call that
    // receives its address.
    static intptr_t Ptr(const void* record) { return reinterpret_cast<intptr_t>(record); }

    // Ten fixed values in a known order make the seven-in-ten count of the rider test exact
    // instead of a matter of chance.
    testkit::ScriptedRandom m_random{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::unique_ptr<testkit::ScopedServices> m_randomServices;
    PcStatesRecordingMode m_mode;
    CGameMode* m_savedMode = nullptr;
    C3dAttr m_attr;
    CLuaBridge m_bridge;
};

struct PcStatesStandCase {
    int32_t message;
    int32_t standState;
    int32_t state;
    bool takesIdentity;  // id and move speed
    bool takesExtras;    // costume and character id
};

TEST_F(CPcStatesTest, StandEntriesPlaceAndDressTheCharacterAndSetItsState) {
    // Stand states 0, 1 and 2 become states 0, 3 and 6 whatever the message. The message decides
    // what else is taken: 4 brings id and speed, 124 costume and character id, 121 both, and 3
    // neither.
    const std::vector<PcStatesStandCase> cases = {
        {4, 0, 0, true, false},  {4, 1, 3, true, false},  {4, 2, 6, true, false},   {3, 0, 0, false, false},
        {3, 2, 6, false, false}, {121, 2, 6, true, true}, {124, 1, 3, false, true}, {124, 0, 0, false, true},
    };
    // Messages 3 and 124 must leave the id alone, so the starting id is read from a fresh
    // character. This relies on every new character starting with the same one.
    const int32_t newId = CPc().m_id;
    const auto makeEntry = [](CPc&, const PcStatesStandCase& c) {
        STAND_ENTRY_INFO entry;
        entry.id = 2000001;
        entry.job = 7;
        entry.x = 2;
        entry.y = 1;
        // Direction 6 makes the angle pass a full turn: 10 x 45 is 450, less 360 is 90, so a
        // missing wrap would fail the check.
        entry.dir = 6;
        entry.speed = 150;
        entry.entryValueA = 3;
        entry.entryValueB = 4;
        entry.head = 9;
        entry.standState = c.standState;
        entry.headDir = 2;
        entry.entryValueD = 5;
        entry.charId = 150001;
        entry.costume = 1;
        entry.markValue = 1;
        entry.markFlags = 16;
        return entry;
    };
    actortest::RunEntryMessages<CPc>(cases, makeEntry, [newId](const CPc& pc, const PcStatesStandCase& c) {
        EXPECT_EQ(pc.m_state, c.state) << "standState " << c.standState;
        EXPECT_EQ(pc.m_id, c.takesIdentity ? 2000001 : newId);
        EXPECT_EQ(pc.m_moveSpeed, c.takesIdentity ? 150 : 0);
        EXPECT_EQ(pc.m_charId, c.takesExtras ? 150001 : 0);
        EXPECT_EQ(pc.m_costume, c.takesExtras ? 1 : 0);
        EXPECT_FLOAT_EQ(pc.m_rotation, 90.0f);  // (6 + 4) x 45, within a turn
        EXPECT_EQ(pc.m_destCellX, 2);
        EXPECT_EQ(pc.m_destCellY, 1);
        // Some values arrive under other names: entryValueA and entryValueB as the area's width
        // and height, head as m_entryValue and entryValueD as m_petAction.
        EXPECT_EQ(pc.m_areaWidth, 3);
        EXPECT_EQ(pc.m_areaHeight, 4);
        EXPECT_EQ(pc.m_entryValue, 9);
        EXPECT_EQ(pc.m_headDir, 2);
        EXPECT_EQ(pc.m_petAction, 5);
        EXPECT_EQ(pc.m_lookJob, 7);
        EXPECT_EQ(pc.m_markFlags, 16);
    });
}

// In the seated state the head direction picks the frame, so headDir 2 shows as frame 2, and the
// motion counts as finished from the start.
TEST_F(CPcStatesTest, SeatedEntryShowsTheRecordsHeadDirection) {
    CPc pc;
    STAND_ENTRY_INFO entry;
    entry.job = 7;
    entry.standState = 2;
    entry.headDir = 2;
    pc.SendMsg(nullptr, CPc::kMsgStandEntry, Ptr(&entry), 0, 0, 0);
    EXPECT_EQ(pc.m_state, 6);
    EXPECT_EQ(pc.m_baseAction, 16);
    EXPECT_EQ(pc.m_curFrame, 2);
    EXPECT_EQ(pc.m_motionFinished, 1);
}

struct PcStatesMoveCase {
    int32_t message;
    int32_t dstX;  // 20 lies outside the map: no route
    int32_t state;
    bool takesExtras;
};

// With a route, all four messages give state 1. Without one, 6 and 122 fall back to standing,
// while 5 and 123 leave the earlier state 8 in place. Id and speed are taken either way.
TEST_F(CPcStatesTest, MoveEntriesWalkWhenARouteIsFoundAndOnlySomeStandOtherwise) {
    const std::vector<PcStatesMoveCase> cases = {
        {5, 5, 1, true},  {6, 5, 1, false},  {122, 5, 1, true},  {123, 5, 1, true},
        {5, 20, 8, true}, {6, 20, 0, false}, {122, 20, 0, true}, {123, 20, 8, true},
    };
    const auto makeEntry = [](CPc& pc, const PcStatesMoveCase& c) {
        pc.m_state = 8;  // a state that only a walk or a stand replaces
        MOVE_ENTRY_INFO entry = actortest::WalkEntry(c.dstX);
        entry.id = 2000002;
        entry.job = 7;
        entry.headDir = 3;
        entry.charId = 150002;
        entry.costume = 2;
        return entry;
    };
    actortest::RunEntryMessages<CPc>(cases, makeEntry, [](const CPc& pc, const PcStatesMoveCase& c) {
        EXPECT_EQ(pc.m_state, c.state) << "to " << c.dstX;
        EXPECT_EQ(pc.m_id, 2000002);
        EXPECT_EQ(pc.m_moveSpeed, 150);
        // The record's head direction of 3 is not carried over, even when no route is found.
        EXPECT_EQ(pc.m_headDir, 0);
        EXPECT_EQ(pc.m_charId, c.takesExtras ? 150002 : 0);
        EXPECT_EQ(pc.m_costume, c.takesExtras ? 2 : 0);
        if (c.state == 1) {
            EXPECT_EQ(pc.m_destCellX, c.dstX);
            EXPECT_EQ(pc.m_pathIndex, 0);
        }
    });
}

TEST_F(CPcStatesTest, SmallMessagesTable) {
    struct Case {
        int32_t state;
        int32_t message;
        intptr_t value1;
        intptr_t value2;
        int32_t curFrame;
        int32_t rankTotal;
        int32_t rankNumber;
    };
    const std::vector<Case> cases = {
        {0, 100, 2, 0, 2, 0, 0},    // standing: the head turns
        {6, 100, 1, 0, 1, 0, 0},    // seated: the head turns
        {1, 100, 2, 0, 0, 0, 0},    // walking: nothing
        {0, 114, 30, 4, 0, 30, 4},  // rank total and number
        {0, 77, 5, 5, 0, 0, 0},     // swallowed
    };
    for (const Case& c : cases) {
        CPc pc;
        pc.m_state = c.state;
        // Starting from frame 0 lets the walking case prove that the head message was ignored,
        // since its value of 2 would otherwise show.
        pc.m_curFrame = 0;
        EXPECT_EQ(pc.SendMsg(nullptr, c.message, c.value1, c.value2, 0, 0), 0);
        EXPECT_EQ(pc.m_curFrame, c.curFrame) << c.message << " in state " << c.state;
        EXPECT_EQ(pc.m_rankTotal, c.rankTotal) << c.message;
        EXPECT_EQ(pc.m_rankNumber, c.rankNumber) << c.message;
    }
}

// The first value is the current amount and the second the maximum. Removal must also null
// m_gauge, which lets a repeated removal pass harmlessly.
TEST_F(CPcStatesTest, GaugeComesWithMessage34AndGoesWithMessage35) {
    CPc pc;
    pc.SendMsg(nullptr, CPc::kMsgShowGauge, 40, 100, 0, 0);
    ASSERT_NE(pc.m_gauge, nullptr);
    UIPcGage* gauge = pc.m_gauge;
    EXPECT_EQ(gauge->m_hp, 40);
    EXPECT_EQ(gauge->m_maxHp, 100);
    pc.SendMsg(nullptr, CPc::kMsgShowGauge, 30, 100, 0, 0);
    EXPECT_EQ(pc.m_gauge, gauge);  // the same window, new values
    EXPECT_EQ(gauge->m_hp, 30);
    pc.SendMsg(nullptr, CPc::kMsgRemoveGauge, 0, 0, 0, 0);
    EXPECT_EQ(pc.m_gauge, nullptr);
    pc.SendMsg(nullptr, CPc::kMsgRemoveGauge, 0, 0, 0, 0);  // nothing left to remove
    EXPECT_EQ(pc.m_gauge, nullptr);
}

TEST_F(CPcStatesTest, BowAttacksLaunchOneArrowUnlessTheSkipFlagIsSet) {
    CPc pc;
    pc.m_weapon = 11;  // a bow view number
    pc.m_targetId = 77;
    pc.ChangeState(2, 1);
    EXPECT_EQ(pc.m_state, 2);
    ASSERT_EQ(m_mode.m_missileLaunches.size(), 1u);
    EXPECT_EQ(m_mode.m_missileLaunches[0].targetId, 77);
    EXPECT_EQ(m_mode.m_missileLaunches[0].value, 0);
    // Kept as the reference for the skipped shot below, as the test itself fixes only a lower
    // bound for it.
    const float withArrow = pc.m_attackFrame;
    EXPECT_GT(withArrow, 6.0f);

    // Back to standing, so that the next call begins a new attack from the same state as the
    // first.
    pc.m_state = 0;
    pc.SetSkipArrow(true);
    pc.ChangeState(2, 1);
    EXPECT_EQ(m_mode.m_missileLaunches.size(), 1u);
    // The flag works once: the attack that it silences also clears it.
    EXPECT_FALSE(pc.GetSkipArrow());
    EXPECT_FLOAT_EQ(pc.m_attackFrame, withArrow);  // the frame moves on all the same

    // Weapon 2 gets a false answer from the Lua function, so no arrow is launched and the attack
    // frame stays at exactly 6.
    CPc swordsman;
    swordsman.m_weapon = 2;
    swordsman.ChangeState(2, 1);
    EXPECT_EQ(m_mode.m_missileLaunches.size(), 1u);
    EXPECT_FLOAT_EQ(swordsman.m_attackFrame, 6.0f);
}

TEST_F(CPcStatesTest, RiderJobsAttackWithTheSecondMotionSevenTimesInTen) {
    CPc pc;
    pc.m_job = 4046;
    int32_t second = 0;
    for (int32_t i = 0; i < 10; ++i) {
        pc.m_state = 0;
        pc.ChangeState(2, 1);
        EXPECT_EQ(pc.m_state, 2);
        // Base action 88 marks the second attack motion; the other three attacks must use a
        // different one.
        if (pc.m_baseAction == 88) ++second;
    }
    EXPECT_EQ(second, 7);
}

TEST_F(CPcStatesTest, StateChangesGiveTheCharacterActions) {
    struct Case {
        int32_t job;
        int32_t previous;
        int32_t petAction;
        int32_t state;
        int32_t baseAction;
    };
    // Standing gives 32 after state 2 or 8 or with a pet action set, and 0 after a walk. For
    // states 7 and 8 the job decides: state 7 gives 96 for job 7, 32 for job 14 and 80 for job
    // 4218.
    const std::vector<Case> cases = {
        {7, 2, 0, 0, 32},                     // stand after an attack: the battle stance
        {7, 8, 0, 0, 32},  {7, 0, 1, 0, 32},  // a pet action keeps the stance
        {7, 1, 0, 0, 0},                      // stand after a walk
        {7, 0, 0, 6, 16},                     // seated
        {7, 0, 0, 7, 96},                     // pose
        {14, 0, 0, 7, 32}, {4218, 0, 0, 7, 80}, {7, 0, 0, 8, 96}, {4218, 0, 0, 8, 40},
    };
    for (const Case& c : cases) {
        CPc pc;
        pc.m_job = c.job;
        pc.m_state = c.previous;
        pc.m_petAction = c.petAction;
        pc.m_headDir = 1;
        pc.ChangeState(c.state, 1);
        const std::string label =
            std::to_string(c.job) + ": " + std::to_string(c.previous) + " -> " + std::to_string(c.state);
        EXPECT_EQ(pc.m_state, c.state) << label;
        EXPECT_EQ(pc.m_baseAction, c.baseAction) << label;
        // The action shown is the base plus a direction index; base 32 with index 3, for example,
        // would be action 35.
        EXPECT_EQ(pc.m_curAction - pc.m_baseAction, pc.GetDirIndex(pc.m_rotation)) << label;
        if (c.state == 6) {
            EXPECT_EQ(pc.m_curFrame, 1) << label;
        }
    }
}

// Three separate refusals: state 3 does not give way to standing, a locked character does not sit
// down, and a seated one does not go into the pose.
TEST_F(CPcStatesTest, DeadOrLockedCharactersKeepTheirState) {
    CPc dead;
    dead.m_state = 3;
    dead.ChangeState(0, 1);
    EXPECT_EQ(dead.m_state, 3);
    CPc locked;
    locked.m_stateLocked = 1;
    locked.ChangeState(6, 1);
    EXPECT_EQ(locked.m_state, 0);
    CPc seated;
    seated.ChangeState(6, 1);
    seated.ChangeState(7, 1);  // no pose while seated
    EXPECT_EQ(seated.m_state, 6);
}

// For job 25 the pose also sets up timing: four ticks per frame, a non-zero range and an attack
// frame of 6.
TEST_F(CPcStatesTest, PoseJobsRunTheirTimedFrames) {
    CPc pc;
    pc.m_job = 25;
    pc.ChangeState(7, 1);
    EXPECT_EQ(pc.m_state, 7);
    EXPECT_EQ(pc.m_seqTicksPerFrame, 4);
    EXPECT_NE(pc.m_seqRange, 0);
    EXPECT_FLOAT_EQ(pc.m_attackFrame, 6.0f);
}

TEST_F(CPcStatesTest, DisguiseMarkerLivesWhileTheDisguiseShows) {
    RecordingPc pc;
    pc.m_id = 2000003;
    pc.m_disguiseJob = 1002;
    pc.OnProcess();
    ASSERT_EQ(m_mode.sprEffects.size(), 1u);
    // The effect is requested with the character's own id as its owner.
    EXPECT_EQ(m_mode.sprEffects[0], std::make_pair(44, 2000003));
    EXPECT_EQ(pc.m_disguiseMarker, &m_mode.marker);
    ASSERT_EQ(m_mode.marker.messages.size(), 1u);
    EXPECT_EQ(m_mode.marker.messages[0].second, 50);
    pc.OnProcess();
    EXPECT_EQ(m_mode.sprEffects.size(), 1u);  // one marker at a time

    pc.m_effectState = 1u << 2;  // hidden: the marker ends
    pc.OnProcess();
    EXPECT_EQ(pc.m_disguiseMarker, nullptr);
    ASSERT_EQ(m_mode.marker.messages.size(), 2u);
    EXPECT_EQ(m_mode.marker.messages[1].second, 53);
    // The marker is a member of the mode, so the character must not still list it as owned when it
    // goes out of scope.
    pc.m_ownedObjects.clear();
}

TEST_F(CPcStatesTest, EveryFrameAsksForTheHomunculusMarkOfTrackedActors) {
    RecordingPc pc;
    pc.OnProcess();
    ASSERT_FALSE(pc.messages.empty());
    // Looks at the last message only, so the test depends on 135 being the final one that the
    // character sends itself in a frame.
    EXPECT_EQ(pc.messages.back(), 135);  // no homunculus: the mark is removed
}

}  // namespace
