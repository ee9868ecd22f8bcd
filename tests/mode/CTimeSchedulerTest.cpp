/*
 * Checks the scheduler with tasks that record their runs, under a clock that moves only when a
 * test advances it. The fixture makes the one scheduler instance and destroys it again; Add gives
 * a task to the scheduler, which owns it, and returns a plain pointer for looking at it. Time
 * alone starts nothing: a test advances the clock and then has a pass run. Ended tasks are deleted
 * by a later pass, so a test must not use the pointer after that.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "mode/CLoginMode.h"
#include "framework/CTimeScheduler.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

namespace {

constexpr int64_t kSchedulerStartTime = 1'700'000'000;

// A task that notes the times it ran at and, when asked, what it was
// deleted; it keeps the base class's books.
class SchedulerProbeTask : public CSchedule {
public:
    // The start time 0 is replaced when the task is added. The deleted flag must outlive the task,
    // which may last until the fixture destroys the scheduler, after the test's locals are gone.
    SchedulerProbeTask(int32_t interval, int32_t kind, bool* deleted = nullptr)
        : CSchedule(0, interval, kind), m_deleted(deleted) {}
    ~SchedulerProbeTask() override {
        if (m_deleted != nullptr) *m_deleted = true;
    }
    void Run(int64_t now) override {
        m_runs.push_back(now);
        CSchedule::Run(now);
    }
    std::vector<int64_t> m_runs;

private:
    bool* m_deleted;
};

class CTimeSchedulerTest : public ::testing::Test {
protected:
    // The clock and services are members, so they are in place before this body makes the
    // scheduler and still there when the destructor body destroys it.
    CTimeSchedulerTest() { EXPECT_TRUE(CTimeScheduler::CreateInstance()); }
    ~CTimeSchedulerTest() override { CTimeScheduler::DestroyInstance(); }

    CTimeScheduler& Scheduler() { return *CTimeScheduler::GetInstance(); }

    SchedulerProbeTask* Add(int32_t interval, int32_t kind, bool* deleted = nullptr) {
        return static_cast<SchedulerProbeTask*>(
            Scheduler().AddSchedule(std::make_unique<SchedulerProbeTask>(interval, kind, deleted)));
    }

    // Runs the scheduler once a second for `seconds` seconds.
    void RunEverySecondFor(int64_t seconds) {
        for (int64_t i = 0; i < seconds; ++i) {
            // The clock moves before the pass, so the passes fall 1 to `seconds` seconds after the
            // start and none at 0.
            m_clock.AdvanceMilliseconds(1000);
            Scheduler().Run();
        }
    }

    static void ResetScheduler() {
        CTimeScheduler::DestroyInstance();
        CTimeScheduler::CreateInstance();
    }

    testkit::ManualClock m_clock{10'000'000, 0, kSchedulerStartTime};
    testkit::ScriptedRandom m_random{7, 2};
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .random = &m_random}};
};

TEST_F(CTimeSchedulerTest, OnlyOneSchedulerIsMade) {
    CTimeScheduler* first = CTimeScheduler::GetInstance();
    EXPECT_FALSE(CTimeScheduler::CreateInstance());
    EXPECT_EQ(CTimeScheduler::GetInstance(), first);
    CTimeScheduler::DestroyInstance();
    EXPECT_EQ(CTimeScheduler::GetInstance(), nullptr);
    EXPECT_TRUE(CTimeScheduler::CreateInstance());
    EXPECT_NE(CTimeScheduler::GetInstance(), nullptr);
}

TEST_F(CTimeSchedulerTest, AddingStampsTheStartTimeWithNow) {
    m_clock.AdvanceMilliseconds(5500);
    SchedulerProbeTask* task = Add(3, CSchedule::kRepeating);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->m_startTime, kSchedulerStartTime + 5);
    EXPECT_EQ(Scheduler().AddSchedule(nullptr), nullptr);
}

// A task is due once its start plus its interval lies before now, so an
// interval of 2 seconds runs 3 seconds after the start, and the repeating
// kinds start over at that run.
TEST_F(CTimeSchedulerTest, EachKindRunsWhenDueAndKeepsItsBooks) {
    struct Case {
        const char* name;
        int32_t kind;
        std::vector<int64_t> runSeconds;  // seconds after the start
        bool aliveAtEnd;
    };
    // Kind 2 draws 7 % 4 + 1 = 4 seconds after its first run, then 2 % 4 + 1 = 3.
    const std::vector<Case> cases = {
        {"once", CSchedule::kOnce, {3}, false},
        {"repeating", CSchedule::kRepeating, {3, 6, 9, 12}, true},
        {"random", CSchedule::kRandomRepeating, {3, 8, 12}, true},
    };
    // The random kind in numbers: it runs at 3, draws 4 and is due once 3 + 4 < now, at 8; it then
    // draws 3 and is due once 8 + 3 < now, at 12. A draw is at least 1, so second 13 brings no
    // further run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScheduler();
        SchedulerProbeTask* task = Add(2, c.kind);
        // Copied now, because the start time moves with each run and a once task is deleted along
        // the way.
        const int32_t id = task->m_id;
        const int64_t start = task->m_startTime;
        RunEverySecondFor(13);
        std::vector<int64_t> expected;
        for (int64_t second : c.runSeconds) expected.push_back(start + second);
        CSchedule* kept = Scheduler().FindSchedule(id);
        EXPECT_EQ(kept != nullptr, c.aliveAtEnd);
        if (kept != nullptr) {
            EXPECT_EQ(static_cast<SchedulerProbeTask*>(kept)->m_runs, expected);
        }
    }
}

TEST_F(CTimeSchedulerTest, OnceTaskRunsOnceAndIsDeletedByTheNextPass) {
    bool deleted = false;
    SchedulerProbeTask* task = Add(1, CSchedule::kOnce, &deleted);
    const int32_t id = task->m_id;
    m_clock.AdvanceMilliseconds(2000);
    Scheduler().Run();
    ASSERT_EQ(task->m_runs.size(), 1u);
    EXPECT_FALSE(task->m_alive);
    EXPECT_FALSE(deleted);
    // The clock has not moved: this pass only clears away the ended task, and the pointer is dead
    // from here on.
    Scheduler().Run();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Scheduler().FindSchedule(id), nullptr);
}

TEST_F(CTimeSchedulerTest, PausedTasksAndTasksWithoutIntervalNeverRun) {
    SchedulerProbeTask* paused = Add(1, CSchedule::kRepeating);
    paused->m_paused = true;
    // By the due rule alone an interval of 0 would run at every second, so tasks without a
    // positive interval have to be left out explicitly.
    SchedulerProbeTask* noInterval = Add(0, CSchedule::kRepeating);
    SchedulerProbeTask* negative = Add(-5, CSchedule::kRepeating);
    RunEverySecondFor(10);
    EXPECT_TRUE(paused->m_runs.empty());
    EXPECT_TRUE(noInterval->m_runs.empty());
    EXPECT_TRUE(negative->m_runs.empty());
    EXPECT_EQ(Scheduler().GetScheduleCount(), 3u);

    paused->m_paused = false;
    m_clock.AdvanceMilliseconds(1000);
    Scheduler().Run();
    // Eleven seconds have gone by, yet the task runs once: the pass does not make up for missed
    // intervals.
    EXPECT_EQ(paused->m_runs.size(), 1u);
}

// A task that ends another task and adds a new one while it runs.
class SchedulerMeddlingTask : public CSchedule {
public:
    SchedulerMeddlingTask() : CSchedule(0, 1, kRepeating) {}
    void Run(int64_t now) override {
        if (m_victim != nullptr) m_victim->m_alive = false;
        m_added = CTimeScheduler::GetInstance()->AddSchedule(std::make_unique<SchedulerProbeTask>(1, kOnce));
        m_added->m_startTime = 0;  // due at once, yet it waits for the next pass
        CSchedule::Run(now);
    }
    CSchedule* m_victim = nullptr;
    CSchedule* m_added = nullptr;
};

TEST_F(CTimeSchedulerTest, TasksEndedOrAddedDuringAPassAreHandledByTheNextPass) {
    // Added before the victim because it has to run first: both are due in the same pass, and the
    // victim must be ended before its turn.
    auto* meddler = static_cast<SchedulerMeddlingTask*>(
        Scheduler().AddSchedule(std::make_unique<SchedulerMeddlingTask>()));
    bool victimDeleted = false;
    SchedulerProbeTask* victim = Add(1, CSchedule::kRepeating, &victimDeleted);
    meddler->m_victim = victim;
    const int32_t victimId = victim->m_id;

    m_clock.AdvanceMilliseconds(2000);
    Scheduler().Run();
    EXPECT_TRUE(victim->m_runs.empty()) << "an ended task does not run";
    ASSERT_NE(meddler->m_added, nullptr);
    auto* added = static_cast<SchedulerProbeTask*>(meddler->m_added);
    EXPECT_TRUE(added->m_runs.empty());
    EXPECT_FALSE(victimDeleted);

    // Cleared because the next pass deletes the victim. Pausing the meddler keeps m_added pointing
    // at the first added task.
    meddler->m_victim = nullptr;
    meddler->m_paused = true;
    Scheduler().Run();
    EXPECT_TRUE(victimDeleted);
    EXPECT_EQ(Scheduler().FindSchedule(victimId), nullptr);
    EXPECT_EQ(added->m_runs.size(), 1u);
}

TEST_F(CTimeSchedulerTest, IdsRiseStrictlyAndFindAnswersEachTask) {
    std::vector<CSchedule*> tasks;
    for (int i = 0; i < 5; ++i) tasks.push_back(Add(1, CSchedule::kRepeating));
    // Never added, yet its id is higher than the others': the constructor gives out ids, not
    // AddSchedule.
    CSchedule bare(0, 1, CSchedule::kOnce);
    for (size_t i = 1; i < tasks.size(); ++i) EXPECT_GT(tasks[i]->m_id, tasks[i - 1]->m_id);
    EXPECT_GT(bare.m_id, tasks.back()->m_id);
    for (CSchedule* task : tasks) EXPECT_EQ(Scheduler().FindSchedule(task->m_id), task);
    EXPECT_EQ(Scheduler().FindSchedule(bare.m_id), nullptr);
}

TEST_F(CTimeSchedulerTest, EachLoginFrameRunsTheScheduler) {
    SchedulerProbeTask* task = Add(1, CSchedule::kRepeating);
    CLoginMode mode;
    mode.OnUpdate();
    EXPECT_TRUE(task->m_runs.empty());
    // Two seconds, because a task with interval 1 is not yet due after exactly one.
    m_clock.AdvanceMilliseconds(2000);
    mode.OnUpdate();
    EXPECT_EQ(task->m_runs.size(), 1u);
}

}  // namespace
