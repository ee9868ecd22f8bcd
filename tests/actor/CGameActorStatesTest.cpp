#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CPathFinder.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "resource/C3dAttr.h"
#include "support/AttrGrid.h"
#include "support/ManualClock.h"
#include "support/ClientFolderTest.h"

namespace {

// A game mode that records its messages. It has no world, so every cell
// centre is the origin: a walk heads for (0, 0) and its trace shows the
// share of the remaining way covered each frame.
class RecordingMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        messages.push_back({message, value1});
        return 0;
    }
    std::vector<std::pair<int32_t, intptr_t>> messages;
};

// The client folder is empty: the action files that some states read are missing.
class CGameActorStatesTest : public testkit::ClientFolderTest {
protected:
    static constexpr uint32_t kServerStart = 10000;
    static constexpr uint32_t kServerDelay = 72;

    CGameActorStatesTest() {
        InitDegreeTables();
        m_clock.AdvanceMilliseconds(20000);
        m_savedMode = g_liveGameMode;
        g_liveGameMode = &m_mode;
        testkit::DrawAttrGrid(m_attr, {"........", "........", "........", "........"});
        GetPathFinder().SetAttr(&m_attr);
        GetClientState().SetServerTime(kServerStart);
    }
    ~CGameActorStatesTest() override {
        GetPathFinder().SetAttr(nullptr);
        g_liveGameMode = m_savedMode;
    }

    uint32_t ServerNow() const { return GetClientState().GetServerTime(); }

    // A standing actor at (100, 0, 0) that has seen the current server time.
    void Stand(CGameActor& actor) {
        actor.m_pos = {100.0f, 0.0f, 0.0f};
        actor.ChangeState(0, 1);
        actor.ProcessState();
    }

    RecordingMode m_mode;
    CGameMode* m_savedMode = nullptr;
    C3dAttr m_attr;
};

TEST_F(CGameActorStatesTest, WalkCoversTheShareOfTheWayThatTheServerTimeIsOfTheTimeLeft) {
    CGameActor actor;
    Stand(actor);
    actor.m_moveStartTime = ServerNow();
    ASSERT_TRUE(actor.StartMove(1, 1, 4, 1, 8, 8, 150));
    actor.ChangeState(1, 1);
    ASSERT_EQ(actor.m_state, 1);
    EXPECT_EQ(actor.m_baseAction, 8);

    // Cells are due at +150, +300 and +450 ms of server time.
    struct Frame {
        double advanceMs;
        float x;
        int32_t state;
    };
    const std::vector<Frame> trace = {
        {50, 100.0f * 2 / 3, 1},  // 50 of the 150 ms left to the first cell
        {50, 100.0f / 3, 1},      // 50 of the 100 ms left
        {100, 100.0f / 6, 1},     // 100 of the 200 ms left to the second cell
        {200, 100.0f / 30, 1},    // 200 of the 250 ms left to the last cell
        {50, 0.0f, 0},            // the last cell is due: stands at its centre
    };
    for (size_t i = 0; i < trace.size(); ++i) {
        m_clock.AdvanceMilliseconds(trace[i].advanceMs);
        ASSERT_TRUE(actor.ProcessState());
        EXPECT_NEAR(actor.m_pos.x, trace[i].x, 0.01f) << "frame " << i;
        EXPECT_EQ(actor.m_state, trace[i].state) << "frame " << i;
    }
    EXPECT_EQ(actor.m_baseAction, 0);
    EXPECT_NEAR(actor.m_walkDistance, 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(actor.m_rotation, 270.0f);  // walked toward -x
}

TEST_F(CGameActorStatesTest, WalkWithNoTurnKeepsFacingAndFrame) {
    CGameActor actor;
    Stand(actor);
    actor.m_rotation = 90.0f;
    actor.m_moveStartTime = ServerNow();
    ASSERT_TRUE(actor.StartMove(1, 1, 4, 1, 8, 8, 150));
    actor.ChangeState(1, 1);
    actor.m_noTurn = 1;
    const int32_t action = actor.m_curAction;
    actor.m_curFrame = 3;
    m_clock.AdvanceMilliseconds(75);
    actor.ProcessState();
    EXPECT_NEAR(actor.m_pos.x, 50.0f, 0.01f);
    EXPECT_FLOAT_EQ(actor.m_rotation, 90.0f);
    EXPECT_EQ(actor.m_curAction, action);
    EXPECT_EQ(actor.m_curFrame, 3);
}

TEST_F(CGameActorStatesTest, WalkThatWouldBeOverIsPlannedAgainFromServerNowFaster) {
    CGameActor actor;
    actor.m_moveStartTime = ServerNow() - 5000;
    ASSERT_TRUE(actor.StartMove(1, 1, 4, 1, 8, 8, 130));
    EXPECT_EQ(actor.m_moveStartTime, ServerNow());
    const std::vector<PATH_CELL>& cells = actor.m_path.GetCells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].arrivalTime, ServerNow());
    EXPECT_EQ(cells[1].arrivalTime, ServerNow() + 100);  // 130 x 10 / 13
    EXPECT_EQ(cells[3].arrivalTime, ServerNow() + 300);
}

TEST_F(CGameActorStatesTest, WalkToTheSameCellOrAWallFails) {
    testkit::DrawAttrGrid(m_attr, {"........", "...#....", "..###...", "...#...."});
    CGameActor actor;
    actor.m_moveStartTime = ServerNow();
    EXPECT_FALSE(actor.StartMove(1, 1, 1, 1, 8, 8, 150));
    EXPECT_FALSE(actor.StartMove(1, 1, 3, 2, 8, 8, 150));
}

struct StateCase {
    int32_t from;
    int32_t to;
    int32_t expectedState;
    int32_t expectedBaseAction;  // -1: unchanged
    bool startTimeChanges;
};

TEST_F(CGameActorStatesTest, StateChangesByTable) {
    const std::vector<StateCase> cases = {
        {0, 1, 1, 8, true},    {0, 2, 2, 80, true},   {0, 9, 9, 88, true}, {0, 7, 7, 0, true},
        {6, 7, 6, -1, false},  {0, 49, 7, -1, true},  {0, 5, 5, 24, true}, {0, 11, 11, 32, true},
        {0, 12, 12, 40, true}, {0, 45, 45, 96, true}, {0, 3, 3, 64, true}, {3, 5, 3, -1, false},
        {3, 0, 3, -1, false},  {0, -1, 0, -1, false}, {0, 6, 6, -1, true}, {2, 0, 0, 0, true},
        {0, 4, 4, 48, true},
    };
    for (const StateCase& c : cases) {
        CGameActor actor;
        actor.m_state = c.from;
        actor.m_baseAction = 200;
        const uint32_t before = actor.m_actionStartTime;
        m_clock.AdvanceMilliseconds(10);
        actor.ChangeState(c.to, 1);
        EXPECT_EQ(actor.m_state, c.expectedState) << c.from << " -> " << c.to;
        EXPECT_EQ(actor.m_baseAction, c.expectedBaseAction < 0 ? 200 : c.expectedBaseAction)
            << c.from << " -> " << c.to;
        EXPECT_EQ(actor.m_actionStartTime != before, c.startTimeChanges) << c.from << " -> " << c.to;
    }
}

TEST_F(CGameActorStatesTest, LockedActorKeepsItsState) {
    CGameActor actor;
    actor.m_stateLocked = 1;
    actor.ChangeState(2, 1);
    EXPECT_EQ(actor.m_state, 0);
}

TEST_F(CGameActorStatesTest, LeavingStandOrSeatedRemembersIt) {
    CGameActor actor;
    actor.m_state = 6;
    actor.ChangeState(2, 1);
    EXPECT_EQ(actor.m_prevState, 6);
    actor.ChangeState(12, 1);
    EXPECT_EQ(actor.m_prevState, 6);
}

TEST_F(CGameActorStatesTest, StandReportsTheCellAndWalkForgetsIt) {
    CGameActor actor;
    actor.m_id = 77;
    actor.ChangeState(0, 1);
    actor.ChangeState(1, 1);
    const std::vector<std::pair<int32_t, intptr_t>> expected = {{CGameActor::kModeMsgReportCell, 77},
                                                                {CGameActor::kModeMsgForgetCell, 77}};
    EXPECT_EQ(m_mode.messages, expected);
}

struct SequenceCase {
    int32_t state;
    int32_t ticks;
    bool range;
    int32_t action;
    int32_t frame;
    int32_t last;
    int32_t endAction;
    int32_t endFrame;
    uint32_t ms;
    int32_t loop;
};

TEST_F(CGameActorStatesTest, PerformanceStatesStartTheirSequences) {
    const std::vector<SequenceCase> cases = {
        {16, 10, true, 96, 1, 3, 0, 0, 99999999, 1}, {17, 10, true, 96, 1, 3, 96, 1, 99999999, 1},
        {18, 10, true, 88, 0, 0, 88, 0, 3000, 0},    {22, 10, true, 96, 2, 2, 96, 2, 2000, 0},
        {25, 10, true, 24, 1, 1, 24, 1, 2000, 0},    {36, 6, true, 96, 2, 5, 96, 5, 1000, 0},
        {49, 6, true, 88, 0, 7, 88, 7, 1000, 0},     {20, 10, false, 24, 1, 4, 0, 0, 3000, 0},
        {31, 5, false, 80, 3, 4, 0, 0, 500, 0},      {51, 4, false, 40, 2, 4, 0, 0, 500, 0},
    };
    for (const SequenceCase& c : cases) {
        CGameActor actor;
        actor.ChangeState(c.state, 1);
        EXPECT_EQ(actor.m_seqTicksPerFrame, c.ticks) << c.state;
        EXPECT_EQ(actor.m_seqRange, c.range ? 1 : 0) << c.state;
        EXPECT_EQ(actor.m_seqSteps, c.range ? 0 : 1) << c.state;
        EXPECT_EQ(actor.m_seqAction, c.action) << c.state;
        EXPECT_EQ(actor.m_seqFrame, c.frame) << c.state;
        EXPECT_EQ(actor.m_seqLast, c.last) << c.state;
        EXPECT_EQ(actor.m_seqEndTime, GetObjectTime() + c.ms) << c.state;
        EXPECT_EQ(actor.m_seqLoop, c.loop) << c.state;
        if (c.range) {
            EXPECT_EQ(actor.m_seqEndAction, c.endAction) << c.state;
            EXPECT_EQ(actor.m_seqEndFrame, c.endFrame) << c.state;
        }
    }
}

TEST_F(CGameActorStatesTest, StepSequenceOfTheSecondAttackMotion) {
    CGameActor actor;
    actor.ChangeState(20, 1);
    EXPECT_EQ(actor.m_seqStepActions, (std::array<uint8_t, 5>{24, 24, 24, 24, 8}));
    EXPECT_EQ(actor.m_seqStepFrames, (std::array<uint8_t, 5>{1, 1, 1, 1, 5}));
}

TEST_F(CGameActorStatesTest, MonsterLookUsesTheMonsterActions) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 0},  {1, 8},  {3, 32},
                                                            {4, 24}, {2, 16}, {12, 16}};
    for (const auto& [state, action] : cases) {
        CGameActor actor;
        actor.SetLookOverride(1002, 0);
        EXPECT_EQ(actor.GetStateAction(state), action) << state;
    }
}

TEST_F(CGameActorStatesTest, FadeOutFadesThenAsksForRemoval) {
    CGameActor actor;
    actor.m_fadeOutEnd = GetObjectTime() + 100;
    EXPECT_TRUE(actor.ProcessState());
    EXPECT_EQ(actor.GetAlpha(), 50);
    m_clock.AdvanceMilliseconds(101);
    EXPECT_FALSE(actor.ProcessState());
}

TEST_F(CGameActorStatesTest, AttackMotionSpeedIsCappedAtTheFullLength) {
    CGameActor actor;
    actor.SetAttackMotion(216);
    EXPECT_FLOAT_EQ(actor.m_attackSpeedFactor, 0.5f);
    EXPECT_FLOAT_EQ(actor.m_nextSpeedFactor, 0.5f);
    actor.SetAttackMotion(1000);
    EXPECT_FLOAT_EQ(actor.m_attackSpeedFactor, 1.0f);
}

TEST_F(CGameActorStatesTest, CastEndsInStandingAndEndsTheGauge) {
    CGameActor actor;
    actor.ChangeState(13, 1);
    actor.m_castEndTime = GetObjectTime() + 100;
    actor.ProcessState();
    EXPECT_EQ(actor.m_state, 13);
    EXPECT_EQ(actor.m_holdFrame, 1);
    m_clock.AdvanceMilliseconds(100);
    actor.ProcessState();
    EXPECT_EQ(actor.m_state, 0);
    EXPECT_EQ(actor.m_holdFrame, 0);
}

TEST_F(CGameActorStatesTest, SetActionClearsNoTurnAndTheAttackFrame) {
    CGameActor actor;
    actor.m_noTurn = 1;
    actor.m_attackFrame = 4.0f;
    actor.SetAction(16, 4, 1);
    EXPECT_EQ(actor.m_baseAction, 16);
    EXPECT_EQ(actor.m_noTurn, 0);
    EXPECT_FLOAT_EQ(actor.m_attackFrame, -1.0f);
}

TEST_F(CGameActorStatesTest, SlideCoversTheShareOfTheWayThatTheElapsedTimeIsOfTheTimeLeft) {
    CGameActor actor;
    actor.m_pos = {0.0f, 0.0f, 0.0f};
    actor.m_slideTargetX = 40.0f;
    actor.m_slideTargetZ = -20.0f;
    actor.ChangeState(4, 1);
    ASSERT_EQ(actor.m_state, 4);
    m_clock.AdvanceMilliseconds(125);
    actor.m_lastProcessTime = GetObjectTime();
    m_clock.AdvanceMilliseconds(25);  // 50 ms of the slide left, 25 elapsed
    actor.ProcessState();
    EXPECT_FLOAT_EQ(actor.m_pos.x, 20.0f);
    EXPECT_FLOAT_EQ(actor.m_pos.z, -10.0f);
}

TEST_F(CGameActorStatesTest, LeavingASlideJumpsToItsEnd) {
    CGameActor actor;
    actor.m_slideTargetX = 40.0f;
    actor.m_slideTargetZ = -20.0f;
    actor.ChangeState(4, 1);
    actor.ChangeState(0, 1);
    EXPECT_FLOAT_EQ(actor.m_pos.x, 40.0f);
    EXPECT_FLOAT_EQ(actor.m_pos.z, -20.0f);
}

struct DeathCase {
    int32_t job;
    uint8_t objectType;
    bool removed;
};

TEST_F(CGameActorStatesTest, FinishedDeathRemovesMonstersAndKeepsCharacters) {
    const std::vector<DeathCase> cases = {
        {1002, 4, true}, {32, 4, true}, {999, 4, true}, {0, 9, true}, {0, 4, false}, {4001, 4, false},
    };
    for (const DeathCase& c : cases) {
        CGameActor actor;
        actor.m_id = 500;
        actor.SetJob(c.job);
        actor.m_objectType = c.objectType;
        actor.ChangeState(3, 1);
        ASSERT_EQ(actor.m_state, 3);
        EXPECT_EQ(actor.m_lyingDepth, 1);
        EXPECT_TRUE(actor.ProcessState()) << c.job;  // the death motion still plays
        actor.m_motionFinished = 1;
        m_mode.messages.clear();
        EXPECT_EQ(actor.ProcessState(), !c.removed) << c.job;
        const std::vector<std::pair<int32_t, intptr_t>> died = {{CGameActor::kModeMsgForgetCell, 500}};
        EXPECT_EQ(m_mode.messages, died) << c.job;
        EXPECT_EQ(actor.m_state, 3) << c.job;
    }
}

TEST_F(CGameActorStatesTest, FinishedMotionsReturnToStanding) {
    for (const int32_t state : {2, 5, 9, 12, 45}) {
        CGameActor actor;
        actor.ChangeState(state, 1);
        EXPECT_TRUE(actor.ProcessState());
        EXPECT_EQ(actor.m_state, state);
        actor.m_motionFinished = 1;
        actor.ProcessState();
        EXPECT_EQ(actor.m_state, 0) << state;
        EXPECT_EQ(actor.m_prevState, 0) << state;
    }
}

}  // namespace
