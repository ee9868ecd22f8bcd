/*
 * Drives single actors through ChangeState, StartMove and ProcessState and checks the state,
 * position, animation sequence and messages that follow. Time moves only when a test advances the
 * manual clock, so each expected share of a walk or slide can be worked out exactly. The recording
 * mode is installed as the live game mode and collects what the actors send. The live mode, the
 * path finder's grid, the client state and the pet record are global, so whatever a test changes
 * there has to be put back. The tables pair a state with the fields its entry must set.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CPathFinder.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/ClientPetRecord.h"
#include "mode/CGameMode.h"
#include "resource/C3dAttr.h"
#include "support/AttrGrid.h"
#include "support/ManualClock.h"
#include "support/ClientFolderTest.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

namespace {

// A game mode that records its messages. It has no world, so every cell
// centre is the origin: a walk heads for (0, 0) and its trace shows the
// share of the remaining way covered each frame.
class RecordingMode : public CGameMode {
public:
    // Only the message and its first value are kept, so the tests cannot see the other three
    // arguments. The constant 0 is the answer each sender gets.
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        messages.push_back({message, value1});
        return 0;
    }
    void LaunchAttackArrow(const C3dVector&, int32_t targetId, float delay, int32_t job) override {
        arrows.push_back({targetId, delay, job});
    }
    struct Arrow {
        int32_t targetId;
        float delay;
        int32_t job;
    };
    std::vector<std::pair<int32_t, intptr_t>> messages;
    std::vector<Arrow> arrows;
};

// The client folder is empty: the action files that some states read are missing.
class CGameActorStatesTest : public testkit::ClientFolderTest {
protected:
    static constexpr uint32_t kServerStart = 10000;
    static constexpr uint32_t kServerDelay = 72;

    CGameActorStatesTest() {
        InitDegreeTables();
        // The clock is moved well away from zero before any actor exists, because a time field of
        // 0 can have a meaning of its own, as m_standTime does for a stopped timer.
        m_clock.AdvanceMilliseconds(20000);
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        testkit::DrawAttrGrid(m_attr, {"........", "........", "........", "........"});
        // The path finder is global and is given the address of a member, so the destructor has to
        // take it back before m_attr is destroyed. A test may redraw m_attr without setting it
        // again.
        GetPathFinder().SetAttr(&m_attr);
        // The server time is unsigned and one test subtracts 5000 from it, so the start value has
        // to be larger than that to avoid wrapping round.
        GetClientState().SetServerTime(kServerStart);
    }
    ~CGameActorStatesTest() override {
        GetPathFinder().SetAttr(nullptr);
        SetLiveGameMode(m_savedMode);
    }

    uint32_t ServerNow() const { return GetClientState().GetServerTime(); }

    // A standing actor at (100, 0, 0) that has seen the current server time.
    void Stand(CGameActor& actor) {
        actor.m_pos = {100.0f, 0.0f, 0.0f};
        actor.ChangeState(0, 1);
        // This frame gives the walk its reference time. The first frame after it then counts only
        // the time advanced since, for example 50 of 150 ms.
        actor.ProcessState();
    }

    RecordingMode m_mode;
    CGameMode* m_savedMode = nullptr;
    C3dAttr m_attr;
};

TEST_F(CGameActorStatesTest, WalkCoversTheShareOfTheWayThatTheServerTimeIsOfTheTimeLeft) {
    CGameActor actor;
    Stand(actor);
    // The arrival times of the path's cells are counted from this field, so it has to be set
    // before StartMove.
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
    // Each frame leaves x times (1 - elapsed / left), where both times count from the previous
    // frame and the target is the next cell not yet due. In the fourth frame the time goes from
    // +200 to +400, past the cell due at +300, so the last cell at +450 is the target: 200 of 250
    // ms are covered and 16.67 shrinks to 3.33.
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
    // The distance adds up over the frames: 33.33 + 33.33 + 16.67 + 13.33 + 3.33 makes the whole
    // 100.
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
    // SetAction clears this flag, so it is set only once the walk has begun. The position still
    // moves, by 75 of 150 ms to 50, while rotation, action and frame stay as they were.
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
    // Three steps of 130 ms take 390 ms, so a walk begun 5000 ms ago would already be over. It is
    // planned again from the current server time with the step cut to 100 ms.
    actor.m_moveStartTime = ServerNow() - 5000;
    ASSERT_TRUE(actor.StartMove(1, 1, 4, 1, 8, 8, 130));
    EXPECT_EQ(actor.m_moveStartTime, ServerNow());
    const std::vector<PATH_CELL>& cells = actor.m_path.GetCells();
    // The start cell is part of the path and is due at once, so three steps make four cells and
    // the last one is due after 3 x 100 ms.
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].arrivalTime, ServerNow());
    EXPECT_EQ(cells[1].arrivalTime, ServerNow() + 100);  // 130 x 10 / 13
    EXPECT_EQ(cells[3].arrivalTime, ServerNow() + 300);
}

TEST_F(CGameActorStatesTest, WalkToTheSameCellOrAWallFails) {
    testkit::DrawAttrGrid(m_attr, {"........", "...#....", "..###...", "...#...."});
    CGameActor actor;
    actor.m_moveStartTime = ServerNow();
    // The first call asks for the cell the actor is already on. The second asks for (3, 2), a wall
    // in the cross drawn above.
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
    // State 3 refuses both 5 and 0, and a seated actor in state 6 refuses 7. A request for -1 is
    // ignored. From standing, 49 ends up as state 7 with a new start time but, unlike a direct 7,
    // leaves the base action alone.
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
        // 200 is a base action that no row expects, so an untouched field can be told from one
        // that was set. The 10 ms step below serves the same purpose for the start time.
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
    // Leaving state 2 does not overwrite the remembered state. A seated actor that goes through 2
    // and then 12 still has 6 to go back to.
    actor.ChangeState(12, 1);
    EXPECT_EQ(actor.m_prevState, 6);
}

TEST_F(CGameActorStatesTest, StandReportsTheCellAndWalkForgetsIt) {
    CGameActor actor;
    actor.m_id = 77;
    // The actor already is in state 0, yet the change is carried out and the cell reported. Asking
    // for the current state is therefore not skipped, at least for standing.
    actor.ChangeState(0, 1);
    actor.ChangeState(1, 1);
    const std::vector<std::pair<int32_t, intptr_t>> expected = {{CGameActor::kModeMsgReportCell, 77},
                                                                {CGameActor::kModeMsgForgetCell, 77}};
    EXPECT_EQ(m_mode.messages, expected);
}

// A sequence is either a range, which runs from frame to last and finishes on the end action and
// end frame, or a list of steps. The end fields are compared for ranges only, so the zeros in the
// step rows expect nothing.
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
    // The two arrays run in parallel, one index per step: four steps of action 24 frame 1, then
    // action 8 frame 5. The outer parentheses keep the macro from splitting its arguments at the
    // commas of the braced list.
    EXPECT_EQ(actor.m_seqStepActions, (std::array<uint8_t, 5>{24, 24, 24, 24, 8}));
    EXPECT_EQ(actor.m_seqStepFrames, (std::array<uint8_t, 5>{1, 1, 1, 1, 5}));
}

TEST_F(CGameActorStatesTest, MonsterLookUsesTheMonsterActions) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 0},  {1, 8},  {3, 32},
                                                            {4, 24}, {2, 16}, {12, 16}};
    for (const auto& [state, action] : cases) {
        CGameActor actor;
        // Only the look is overridden and no job is set, so it is the look that selects the
        // monster table. State 3 then gives 32 instead of the character's 64, and states 2 and 12
        // share action 16.
        actor.SetLookOverride(1002, 0);
        EXPECT_EQ(actor.GetStateAction(state), action) << state;
    }
}

TEST_F(CGameActorStatesTest, FadeOutFadesThenAsksForRemoval) {
    CGameActor actor;
    actor.m_fadeOutEnd = GetObjectTime() + 100;
    EXPECT_TRUE(actor.ProcessState());
    EXPECT_EQ(actor.GetAlpha(), 50);
    // One millisecond past the end is enough for ProcessState to return false, which is how an
    // actor tells its caller that it should be removed.
    m_clock.AdvanceMilliseconds(101);
    EXPECT_FALSE(actor.ProcessState());
}

TEST_F(CGameActorStatesTest, AttackMotionSpeedIsCappedAtTheFullLength) {
    CGameActor actor;
    actor.SetAttackMotion(216);
    EXPECT_FLOAT_EQ(actor.m_attackSpeedFactor, 0.5f);
    EXPECT_FLOAT_EQ(actor.m_nextSpeedFactor, 0.5f);
    // In proportion to the 0.5 for 216, a motion of 1000 would give about 2.3; the cap holds the
    // factor at 1.0.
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
    // The cast is over at exactly its end time, not one millisecond later, and the held frame is
    // released in the same call that returns the actor to standing.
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
    // Setting the time by hand instead of running a frame keeps the actor at its starting point,
    // so the next frame covers 25 of 50 ms, half the way: 40 becomes 20 and -20 becomes -10.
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
    // No frame of the slide has run, so the position can only come from the state change itself.
    // An interrupted slide thus ends at the same place as a completed one.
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
    // Either the job or the object type can mark an actor for removal: job 0 stays as type 4 but
    // goes as type 9. Jobs 0 and 4001 of type 4 remain lying.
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
        // Messages from before the motion's end are dropped, so the comparison below sees just
        // what the final frame sends. The cell is forgotten for actors that stay as well as for
        // those that are removed.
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
        // The actor left standing for each of these states, so 0 was remembered, and coming back
        // does not record the state that has just finished.
        EXPECT_EQ(actor.m_prevState, 0) << state;
    }
}

// Every performance state as its table gives it. u is the state's action
// from the character table; a step of action -1 is u.
struct FullSequenceCase {
    int32_t state;
    int32_t u;
    int32_t ticks;
    bool range;
    std::array<std::array<int32_t, 2>, 5> steps;  // range: {start, last}, {end action, end frame}
    uint32_t ms;
    int32_t loop;
};

TEST_F(CGameActorStatesTest, EveryPerformanceStateStartsItsTableSequence) {
    constexpr int32_t U = -1;
    // Packs a range into the same array the step rows use: the first pair is start and last frame,
    // the second the end action and end frame, and the other three stay zero and are not read.
    const auto R = [](int32_t start, int32_t last, int32_t endAction, int32_t endFrame) {
        return std::array<std::array<int32_t, 2>, 5>{{{start, last}, {endAction, endFrame}, {}, {}, {}}};
    };
    using Steps = std::array<std::array<int32_t, 2>, 5>;
    // States 37, 38 and 41 are tested separately because their frames depend on a random number.
    // In state 31 the steps name action 80 themselves although the state's own action is 0, so the
    // two must not be taken for the same value.
    const std::vector<FullSequenceCase> cases = {
        {16, 96, 10, true, R(1, 3, 0, 0), 99999999, 1},
        {17, 96, 10, true, R(1, 3, U, 1), 99999999, 1},
        {18, 88, 10, true, R(0, 0, U, 0), 3000, 0},
        {19, 40, 10, false, Steps{{{U, 0}, {U, 0}, {U, 0}, {U, 1}, {U, 1}}}, 3000, 0},
        {20, 24, 10, false, Steps{{{U, 1}, {U, 1}, {U, 1}, {U, 1}, {8, 5}}}, 3000, 0},
        {21, 96, 10, true, R(0, 0, U, 0), 2000, 0},
        {22, 96, 10, true, R(2, 2, U, 2), 2000, 0},
        {23, 96, 10, true, R(3, 3, U, 3), 2000, 0},
        {24, 96, 10, true, R(4, 4, U, 4), 2000, 0},
        {25, 24, 10, true, R(1, 1, U, 1), 2000, 0},
        {26, 40, 4, false, Steps{{{U, 2}, {U, 3}, {U, 4}, {U, 4}, {U, 4}}}, 500, 0},
        {27, 96, 10, true, R(5, 5, U, 5), 3000, 0},
        {28, 40, 10, false, Steps{{{U, 0}, {U, 1}, {U, 2}, {U, 3}, {U, 4}}}, 1000, 0},
        {30, 96, 10, true, R(1, 1, U, 1), 2000, 0},
        {31, 0, 5, false, Steps{{{80, 3}, {80, 5}, {80, 7}, {80, 8}, {80, 2}}}, 500, 0},
        {32, 88, 5, false, Steps{{{U, 4}, {U, 5}, {U, 6}, {U, 7}, {U, 2}}}, 500, 0},
        {33, 96, 10, true, R(2, 2, U, 2), 1000, 0},
        {34, 96, 10, true, R(3, 3, U, 3), 1000, 0},
        {35, 96, 6, true, R(0, 1, U, 1), 500, 0},
        {36, 96, 6, true, R(2, 5, U, 5), 1000, 0},
        {39, 96, 6, true, R(4, 5, U, 5), 500, 0},
        {40, 40, 6, true, R(0, 2, U, 2), 500, 0},
        {42, 40, 10, true, R(0, 0, U, 0), 500, 0},
        {43, 80, 10, true, R(5, 5, U, 5), 500, 0},
        {44, 80, 10, true, R(4, 4, U, 4), 500, 0},
        {46, 0, 20, false, Steps{{{U, 0}, {U, 0}, {U, 0}, {U, 1}, {U, 1}}}, 3000, 0},
        {47, 96, 6, true, R(0, 3, U, 3), 9999999, 1},
        {48, 96, 6, true, R(4, 5, U, 5), 500, 0},
        {49, 88, 6, true, R(0, 7, U, 7), 1000, 0},
        {50, 40, 10, true, R(0, 0, U, 0), 9999999, 0},
        {51, 40, 4, false, Steps{{{U, 2}, {U, 3}, {U, 4}, {U, 4}, {U, 4}}}, 500, 0},
    };
    for (const FullSequenceCase& c : cases) {
        SCOPED_TRACE(c.state);
        // -1 can stand for the state's own action because the actions in these tables are zero or
        // greater. In the row for state 20 it turns the first four steps into action 24, while the
        // fifth keeps its explicit 8.
        const auto action = [&c](int32_t a) { return a == U ? c.u : a; };
        CGameActor actor;
        actor.ChangeState(c.state, 1);
        EXPECT_EQ(actor.GetStateAction(c.state), c.u);
        EXPECT_EQ(actor.m_seqTicksPerFrame, c.ticks);
        EXPECT_EQ(actor.m_seqRange, c.range ? 1 : 0);
        EXPECT_EQ(actor.m_seqSteps, c.range ? 0 : 1);
        EXPECT_EQ(actor.m_seqTimed, 1);
        EXPECT_EQ(actor.m_seqEndTime, GetObjectTime() + c.ms);
        EXPECT_EQ(actor.m_seqLoop, c.loop);
        if (c.range) {
            EXPECT_EQ(actor.m_seqAction, c.u);
            EXPECT_EQ(actor.m_seqFrame, c.steps[0][0]);
            // In a range the index starts at the first frame and not at zero, so state 36 begins
            // at 2 and runs to 5.
            EXPECT_EQ(actor.m_seqIndex, c.steps[0][0]);
            EXPECT_EQ(actor.m_seqLast, c.steps[0][1]);
            EXPECT_EQ(actor.m_seqEndAction, action(c.steps[1][0]));
            EXPECT_EQ(actor.m_seqEndFrame, c.steps[1][1]);
            continue;
        }
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(actor.m_seqStepActions[i], action(c.steps[i][0])) << "step " << i;
            EXPECT_EQ(actor.m_seqStepFrames[i], c.steps[i][1]) << "step " << i;
        }
        EXPECT_EQ(actor.m_seqAction, action(c.steps[0][0]));
        EXPECT_EQ(actor.m_seqFrame, c.steps[0][1]);
        // For steps this is the index of the last of the five steps, whereas for a range the same
        // field holds a frame number.
        EXPECT_EQ(actor.m_seqLast, 4);
    }
}

// The states that draw a random number choose their frames by its low bit.
TEST_F(CGameActorStatesTest, RandomPerformanceStatesChooseByTheDrawnNumber) {
    struct Case {
        int32_t state;
        int random;
        int32_t ticks;
        bool range;
        std::array<int32_t, 5> frames;  // range: start, last, end frame
        uint32_t ms;
    };
    // An even number gives state 37 frame 2 and state 41 frame 1, and an odd number gives the next
    // frame. For state 38 the bit also chooses the kind of sequence: even plays the range 0 to 3,
    // odd plays steps backwards through 3, 2, 1, 0 and stays on 0.
    const std::vector<Case> cases = {
        {37, 2, 10, true, {2, 2, 2}, 500},          {37, 7, 10, true, {3, 3, 3}, 500},
        {41, 4, 10, true, {1, 1, 1}, 500},          {41, 9, 10, true, {2, 2, 2}, 500},
        {38, 6, 6, true, {0, 3, 3}, 1000},          {38, 5, 6, false, {3, 2, 1, 0, 0}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " with " << c.random);
        // The scripted source is declared before the scope that holds its address, so the scope
        // ends first. The number is drawn inside ChangeState, which is why both must exist before
        // that call.
        testkit::ScriptedRandom random{c.random};
        testkit::ScopedServices services{platform::Services{.random = &random}};
        CGameActor actor;
        actor.ChangeState(c.state, 1);
        EXPECT_EQ(actor.m_seqTicksPerFrame, c.ticks);
        EXPECT_EQ(actor.m_seqRange, c.range ? 1 : 0);
        EXPECT_EQ(actor.m_seqEndTime, GetObjectTime() + c.ms);
        if (c.range) {
            EXPECT_EQ(actor.m_seqAction, 96);
            EXPECT_EQ(actor.m_seqFrame, c.frames[0]);
            EXPECT_EQ(actor.m_seqLast, c.frames[1]);
            EXPECT_EQ(actor.m_seqEndAction, 96);
            EXPECT_EQ(actor.m_seqEndFrame, c.frames[2]);
        } else {
            for (size_t i = 0; i < 5; ++i) {
                EXPECT_EQ(actor.m_seqStepActions[i], 96) << i;
                EXPECT_EQ(actor.m_seqStepFrames[i], c.frames[i]) << i;
            }
        }
    }
}

TEST_F(CGameActorStatesTest, DeadMonsterStaysUntilItsQueuedHitsAreShown) {
    CGameActor actor;
    actor.m_id = 500;
    actor.SetJob(1002);
    actor.ChangeState(3, 1);
    actor.m_motionFinished = 1;
    HIT_RECORD hit;
    hit.targetId = 500;
    // The hit is due 1000 ms from now and the clock does not move, so it is still waiting when the
    // frame runs. The finished death then neither removes the actor nor sends its message.
    hit.dueTick = static_cast<int32_t>(GetObjectTime() + 1000);
    actor.m_hitQueue.push_back(hit);
    m_mode.messages.clear();
    EXPECT_TRUE(actor.ProcessState());
    EXPECT_EQ(actor.m_state, 3);
    EXPECT_TRUE(m_mode.messages.empty());

    actor.m_hitQueue.clear();
    // Set again so that this frame does not depend on whether the held-back frame above kept the
    // flag.
    actor.m_motionFinished = 1;
    EXPECT_FALSE(actor.ProcessState());
    const std::vector<std::pair<int32_t, intptr_t>> died = {{CGameActor::kModeMsgForgetCell, 500}};
    EXPECT_EQ(m_mode.messages, died);
}

TEST_F(CGameActorStatesTest, OnlyJob1285LaunchesItsMissileAsItsAttackStarts) {
    for (const int32_t job : {1285, 1016}) {
        SCOPED_TRACE(job);
        // The mode is shared by both passes, so the arrow of job 1285 would otherwise still be
        // there when 1016 is checked.
        m_mode.arrows.clear();
        CGameActor actor;
        actor.SetJob(job);
        actor.m_targetId = 321;
        actor.ChangeState(2, 1);
        if (job != 1285) {
            EXPECT_TRUE(m_mode.arrows.empty());
            continue;
        }
        ASSERT_EQ(m_mode.arrows.size(), 1u);
        EXPECT_EQ(m_mode.arrows[0].targetId, 321);
        EXPECT_FLOAT_EQ(m_mode.arrows[0].delay, 28.0f);
        EXPECT_EQ(m_mode.arrows[0].job, 1285);
    }
}

// The player's pet, standing for more than 3000 ms, shows an emotion and says
// its standing line a quarter of the time; either way the timer stops.
TEST_F(CGameActorStatesTest, PlayersStandingPetTalksAfterThreeSecondsAQuarterOfTheTime) {
    constexpr int32_t kPetId = 4400;
    constexpr int32_t kPetJob = 1002;
    CClientState& client = GetClientState();
    client.m_petId = kPetId;
    client.m_petFullness = 50;  // hunger level 2
    g_petRecord.intimacy = 95;  // intimacy level 4
    // The expected values come from the client's own lookups for hunger 2 and intimacy 4, so the
    // test checks which entry is chosen, not what the entry contains.
    const int32_t emotion = client.GetPetEmotion(2, 4, 4);
    const int32_t talk = client.GetPetTalkEntry(kPetJob, 4, 2);
    struct Case {
        uint8_t objectType;
        int32_t id;
        int random;
        bool talks;
    };
    // The number counts modulo 100 and has to be below 25: 124 gives 24 and talks, 25 stays
    // silent. The last two rows draw 0, which would talk, and fail only because the id or the
    // object type does not match the player's pet.
    const std::vector<Case> cases = {
        {7, kPetId, 24, true}, {7, kPetId, 124, true}, {7, kPetId, 25, false}, {7, kPetId, 99, false},
        {7, kPetId + 1, 0, false}, {4, kPetId, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.objectType} << " " << c.id << " " << c.random);
        testkit::ScriptedRandom random{c.random};
        testkit::ScopedServices services{platform::Services{.random = &random}};
        CGameActor pet;
        pet.m_id = c.id;
        pet.m_job = kPetJob;
        pet.m_objectType = c.objectType;
        pet.ChangeState(0, 1);
        pet.m_playMode = 0;
        pet.m_standTime = GetObjectTime();
        // Entering the standing state has already reported the cell, and that message must not be
        // mistaken for talk.
        m_mode.messages.clear();
        m_clock.AdvanceMilliseconds(3000);
        pet.ProcessState();
        EXPECT_TRUE(m_mode.messages.empty());  // not more than 3000 ms yet
        m_clock.AdvanceMilliseconds(1);
        pet.ProcessState();
        const bool isMyPet = c.objectType == 7 && c.id == kPetId;
        std::vector<std::pair<int32_t, intptr_t>> expected;
        if (c.talks) expected = {{148, emotion}, {148, talk}};
        EXPECT_EQ(m_mode.messages, expected);
        // The timer stops at the first chance even when the pet says nothing, so a silent draw is
        // not repeated on the next frame. For other actors it keeps its value.
        EXPECT_EQ(pet.m_standTime == 0, isMyPet);
    }
    // These values live in global objects that outlast the fixture, so later tests would otherwise
    // find a pet.
    client.m_petId = 0;
    client.m_petFullness = 0;
    g_petRecord = ClientPetRecord{};
}

TEST_F(CGameActorStatesTest, EndOfAWalkResetsTheFollowTimers) {
    CGameActor actor;
    Stand(actor);
    actor.m_moveStartTime = ServerNow();
    ASSERT_TRUE(actor.StartMove(1, 1, 2, 1, 8, 8, 150));
    actor.ChangeState(1, 1);
    m_mode.m_followTimers = {5000, 6000};
    // The only cell is due after 150 ms. At 100 ms the walk goes on and the timers are untouched;
    // at 200 ms it ends in standing and both are cleared.
    m_clock.AdvanceMilliseconds(100);
    actor.ProcessState();
    ASSERT_EQ(actor.m_state, 1);
    EXPECT_EQ(m_mode.m_followTimers, (std::array<uint32_t, 2>{5000, 6000}));
    m_clock.AdvanceMilliseconds(100);
    actor.ProcessState();
    ASSERT_EQ(actor.m_state, 0);
    EXPECT_EQ(m_mode.m_followTimers, (std::array<uint32_t, 2>{0, 0}));
}

// Entering the pose ends every owned 446 and every owned pose effect before
// it launches one pose effect and effect 411.
TEST_F(CGameActorStatesTest, PoseStatesEndEveryOldPoseEffect) {
    // The fixture's mode has no world, so this test lends it a local one. The pointer is cleared
    // at the end because this world is destroyed before the mode is.
    CWorld world{&m_mode};
    m_mode.m_world = &world;
    for (const auto& [state, poseEffect] : std::vector<std::pair<int32_t, int32_t>>{{19, 445}, {46, 1072}}) {
        SCOPED_TRACE(state);
        CGameActor actor;
        // The two kinds are launched in turn, two of each, so ending only the first match would
        // leave one behind. A count of 1 for the pose effect then means both old ones ended and
        // one new one began.
        for (const int32_t effectId : {446, poseEffect, 446, poseEffect}) {
            ASSERT_NE(actor.LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f), nullptr);
        }
        actor.ChangeState(state, 1);
        EXPECT_EQ(actor.CountEffects(446), 0u);
        EXPECT_EQ(actor.CountEffects(poseEffect), 1u);
        EXPECT_EQ(actor.CountEffects(411), 1u);
    }
    m_mode.m_world = nullptr;
}

}  // namespace
