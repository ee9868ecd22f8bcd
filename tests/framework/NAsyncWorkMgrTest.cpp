/*
 * Runs the asynchronous work system, mostly on real worker threads, and checks where, in which
 * order and how often works are processed and completed. A poster takes a work from a pool through
 * a handle and moves it into the request queue. A worker pops one whose key is not in use, runs
 * Process and pushes it to the response queue. ProcessResponses then calls OnComplete on the
 * calling thread, and the work returns to its pool. NMessageMgr must exist before workers are
 * made, so the fixture creates it first.
 */
#include "framework/NAsyncWorkMgr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/CAsyncWorkMgr.h"
#include "framework/NAsyncWorkPtr.h"
#include "framework/NAsyncWorkRequestQueue.h"
#include "framework/NAsyncWorkResponseQueue.h"
#include "framework/NAsyncWorkThread.h"
#include "framework/NMessageMgr.h"
#include "framework/NRecycleObjectPool.h"
#include "framework/NRecycleObjectPoolMgr.h"
#include "support/ManualClock.h"
#include "support/RealThreads.h"
#include "support/ScopedServices.h"

namespace {

using testkit::kGenerousWaitMs;
using testkit::RealClock;
using testkit::WaitUntil;

// What the works did, in order, from any thread.
class Journal {
public:
    void Add(const std::string& event) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }
    // Returns a copy, so the caller can walk through it while workers go on adding events.
    std::vector<std::string> Events() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_events;
};

// A work that notes its steps in a journal. It can wait at a gate, hold its
// worker for a while and ask to be run again a number of times.
class TestWork final : public NAsyncWork {
public:
    static constexpr const char* kClassName = "TestWork";

    TestWork() : NAsyncWork(kClassName) {}

    // Clears everything but the reset counter, which counts over the whole life of the object. The
    // journal is null afterwards, so a work needs a new one before it runs: Process and OnComplete
    // use it without a check.
    void Reset() override {
        ++resets;
        runKey = NAsyncWorkKey{};
        label.clear();
        journal = nullptr;
        gate = nullptr;
        holdMs = 0;
        extraRuns = 0;
        processRuns = 0;
        completions = 0;
        started.store(false);
        processThread = std::thread::id();
        completeThread = std::thread::id();
    }

    bool Process() override {
        processThread = std::this_thread::get_id();
        journal->Add("start " + label);
        // Set after the journal entry, so a test that has seen started can rely on the start event
        // being in the journal.
        started.store(true);
        if (gate != nullptr) gate->Wait(kGenerousWaitMs);
        if (holdMs > 0) RealClock().Sleep(holdMs);
        ++processRuns;
        journal->Add("end " + label);
        // True asks for another run. With extraRuns = 2 the three runs return true, true and
        // false.
        return extraRuns-- > 0;
    }

    void OnComplete() override {
        completeThread = std::this_thread::get_id();
        ++completions;
        journal->Add("complete " + label);
    }

    int resets = 0;
    std::string label;
    Journal* journal = nullptr;
    platform::Event* gate = nullptr;
    uint32_t holdMs = 0;
    int extraRuns = 0;
    int processRuns = 0;
    int completions = 0;
    // Atomic because tests poll it while the worker is running. The counters are plain fields, so
    // read them only when the worker is done with the work.
    std::atomic<bool> started{false};
    std::thread::id processThread;
    std::thread::id completeThread;
};

// A poolable object that is not a work.
class PlainObject final : public NRecycleObject {
public:
    PlainObject() : NRecycleObject("PlainObject") {}
    void Reset() override {}
};

// Owns the pools, as the client's pool manager does.
class TestPoolMgr final : public NRecycleObjectPoolMgr {
public:
    TestPoolMgr() {
        // The pools are declared further down, yet they already exist here, since members are
        // initialised before the constructor body runs.
        registered = RegisterPool(TestWork::kClassName, &workPool) && RegisterPool("PlainObject", &plainPool);
    }
    // Offers a different pool under a name that is already taken.
    bool RegisterAgain() { return RegisterPool(TestWork::kClassName, &plainPool); }

    // The 2 is the reserve: the pool makes new objects until that many released ones are waiting.
    NRecycleObjectPool<TestWork> workPool{2};
    NRecycleObjectPool<PlainObject> plainPool{2};
    bool registered = false;
};

// The tests vary only the first part of a key; works with equal keys must not run at the same
// time.
NAsyncWorkKey Key(uint32_t first) { return NAsyncWorkKey{first, 0}; }

class NAsyncWorkMgrTest : public ::testing::Test {
protected:
    // Runs before the test body, so the message manager is there when a test makes its workers,
    // and TearDown removes it after the test's local managers are gone.
    void SetUp() override { ASSERT_TRUE(NMessageMgr::CreateInstance()); }
    void TearDown() override { NMessageMgr::DestroyInstance(); }

    // Takes a work from its pool and prepares it as a poster would.
    NAsyncWorkPtr Prepare(const std::string& label, NAsyncWorkKey key) {
        NAsyncWorkPtr work(&pools, TestWork::kClassName);
        TestWork* const test = AsTest(work);
        test->label = label;
        test->journal = &journal;
        test->runKey = key;
        return work;
    }
    // The plain pointer is taken before the handle is moved away. It stays usable after the work
    // has completed, because the pool keeps released objects and resets them only when it hands
    // them out again.
    TestWork* Post(NAsyncWorkMgr& manager, const std::string& label, NAsyncWorkKey key) {
        NAsyncWorkPtr work = Prepare(label, key);
        TestWork* const test = AsTest(work);
        manager.PostRequest(std::move(work));
        return test;
    }
    // The cast is unchecked and holds only for works that came from workPool.
    static TestWork* AsTest(const NAsyncWorkPtr& work) { return static_cast<TestWork*>(work.Get()); }

    // The finished count covers works that were processed but not yet completed, so it falls again
    // with ProcessResponses. Wait for the full number before completing anything.
    static bool WaitForFinished(NAsyncWorkMgr& manager, uint32_t count) {
        return WaitUntil([&] { return manager.GetFinishedCount() >= count; });
    }

    TestPoolMgr pools;
    Journal journal;
};

TEST_F(NAsyncWorkMgrTest, WorksRunOnWorkersAndCompleteOnTheCallingThread) {
    NAsyncWorkMgr manager(2);
    ASSERT_TRUE(manager.IsOk());
    ASSERT_TRUE(manager.Start());

    std::vector<TestWork*> works;
    for (uint32_t i = 1; i <= 3; ++i) works.push_back(Post(manager, std::to_string(i), Key(i)));
    ASSERT_TRUE(WaitForFinished(manager, 3));
    manager.ProcessResponses(1000);

    for (TestWork* work : works) {
        EXPECT_EQ(work->processRuns, 1);
        EXPECT_EQ(work->completions, 1);
        EXPECT_NE(work->processThread, std::this_thread::get_id());
        EXPECT_EQ(work->completeThread, std::this_thread::get_id());
    }
    EXPECT_EQ(manager.GetFinishedCount(), 0u);
    EXPECT_EQ(pools.workPool.GetFreeCount(), 3u) << "each completed work goes back to its pool";
}

TEST_F(NAsyncWorkMgrTest, ProcessResponsesCompletesInFinishingOrderUpToTheMaximum) {
    // With one worker and different keys the finishing order is the posting order, which makes the
    // lists below predictable.
    NAsyncWorkMgr manager(1);
    ASSERT_TRUE(manager.Start());
    for (uint32_t i = 1; i <= 5; ++i) Post(manager, std::to_string(i), Key(i));
    ASSERT_TRUE(WaitForFinished(manager, 5));

    const auto completions = [&] {
        std::vector<std::string> result;
        for (const std::string& event : journal.Events()) {
            // Tests for the prefix, which leaves out the start and end events that share the
            // journal.
            if (event.rfind("complete", 0) == 0) result.push_back(event);
        }
        return result;
    };
    // A maximum of zero completes nothing, even with five works waiting.
    manager.ProcessResponses(0);
    EXPECT_TRUE(completions().empty());
    manager.ProcessResponses(2);
    EXPECT_EQ(completions(), (std::vector<std::string>{"complete 1", "complete 2"}));
    EXPECT_EQ(manager.GetFinishedCount(), 3u);
    manager.ProcessResponses(1000);
    EXPECT_EQ(completions(), (std::vector<std::string>{"complete 1", "complete 2", "complete 3", "complete 4",
                                                       "complete 5"}));
}

TEST_F(NAsyncWorkMgrTest, WorksWithEqualKeysNeverOverlap) {
    NAsyncWorkMgr manager(2);
    ASSERT_TRUE(manager.Start());
    platform::Event gate(true, false);

    NAsyncWorkPtr first = Prepare("first", Key(7));
    AsTest(first)->gate = &gate;
    TestWork* const firstWork = AsTest(first);
    manager.PostRequest(std::move(first));
    EXPECT_EQ(first.Get(), nullptr) << "posting empties the caller's handle";
    // The first work has to be running and holding key 7 before the others are posted; otherwise
    // the order in the journal would depend on the threads.
    ASSERT_TRUE(WaitUntil([&] { return firstWork->started.load(); }));
    Post(manager, "second", Key(7));
    Post(manager, "other", Key(8));

    // The other key runs on the free worker while the second waits for the first.
    ASSERT_TRUE(WaitForFinished(manager, 1));
    EXPECT_EQ(journal.Events(), (std::vector<std::string>{"start first", "start other", "end other"}));
    gate.Set();
    // Three, not two: no responses were processed, so the work with key 8 still counts.
    ASSERT_TRUE(WaitForFinished(manager, 3));
    // The second work starts only after the first has ended, although a worker was free all along.
    EXPECT_EQ(journal.Events(), (std::vector<std::string>{"start first", "start other", "end other",
                                                          "end first", "start second", "end second"}));
}

TEST_F(NAsyncWorkMgrTest, WorkAskingToRunAgainRunsBeforeOlderPendingWorks) {
    NAsyncWorkMgr manager(1);
    ASSERT_TRUE(manager.Start());
    platform::Event gate(true, false);

    NAsyncWorkPtr repeating = Prepare("again", Key(1));
    AsTest(repeating)->gate = &gate;
    AsTest(repeating)->extraRuns = 2;
    TestWork* const repeatingWork = AsTest(repeating);
    manager.PostRequest(std::move(repeating));
    // Holds the only worker inside the first run while the other work is posted, so that work is
    // already waiting when the first asks to run again.
    ASSERT_TRUE(WaitUntil([&] { return repeatingWork->started.load(); }));
    Post(manager, "older", Key(2));
    gate.Set();

    // A run that asks for another does not count as finished, so four runs give two finished
    // works.
    ASSERT_TRUE(WaitForFinished(manager, 2));
    manager.ProcessResponses(1000);
    EXPECT_EQ(journal.Events(),
              (std::vector<std::string>{"start again", "end again", "start again", "end again", "start again",
                                        "end again", "start older", "end older", "complete again",
                                        "complete older"}));
    EXPECT_EQ(repeatingWork->completions, 1) << "only the last run completes";
}

TEST_F(NAsyncWorkMgrTest, BlockedCandidatesDeferTheWakeUpUntilAKeyIsReleased) {
    NAsyncWorkRequestQueue queue;
    ASSERT_TRUE(queue.IsOk());
    // Popping the work marks key 1 as in use until ReleaseKey is called; the handle itself does
    // not release it.
    queue.PushBack(Prepare("running", Key(1)));
    NAsyncWorkPtr running = queue.PopRunnable();
    ASSERT_NE(running.Get(), nullptr);

    for (int i = 0; i < 40; ++i) queue.PushBack(Prepare("blocked", Key(1)));
    queue.PushBack(Prepare("free", Key(2)));
    // One for each push, 1 + 40 + 1. PopRunnable does not touch the semaphore; waiting on it is
    // the worker's part.
    ASSERT_EQ(queue.GetSemaphore()->GetCount(), 42);
    // Uses up all wake-ups, so any count seen later must come from ReleaseKey.
    while (queue.GetSemaphore()->Wait(0)) {
    }

    // Only the first 40 are looked at: the free work behind them is not found.
    EXPECT_EQ(queue.PopRunnable().Get(), nullptr);
    // A worker that was woken and found nothing runnable has used up a wake-up while works are
    // still pending. The queue remembers this, or those works could wait with nobody coming for
    // them.
    EXPECT_EQ(queue.GetDeferredWakeUps(), 1u);
    EXPECT_EQ(queue.GetPendingCount(), 41u);

    // Releasing the key gives the deferred wake-up back.
    queue.ReleaseKey(Key(1));
    EXPECT_EQ(queue.GetDeferredWakeUps(), 0u);
    EXPECT_EQ(queue.GetSemaphore()->GetCount(), 1);
    // This takes key 1 again, so the 39 blocked works that remain cannot run yet.
    NAsyncWorkPtr next = queue.PopRunnable();
    ASSERT_NE(next.Get(), nullptr);
    EXPECT_EQ(AsTest(next)->label, "blocked");
    // With one blocked work gone the free one is the 40th candidate.
    NAsyncWorkPtr free = queue.PopRunnable();
    ASSERT_NE(free.Get(), nullptr);
    EXPECT_EQ(AsTest(free)->label, "free");

    // A release with nothing deferred wakes nobody.
    queue.ReleaseKey(Key(2));
    EXPECT_EQ(queue.GetSemaphore()->GetCount(), 1);
}

TEST_F(NAsyncWorkMgrTest, PushFrontGoesBeforeTheOldestAndEmptyHandlesAreIgnored) {
    NAsyncWorkRequestQueue queue;
    queue.PushBack(Prepare("old", Key(1)));
    queue.PushFront(Prepare("again", Key(2)));
    queue.PushBack(NAsyncWorkPtr());
    queue.PushFront(NAsyncWorkPtr());
    EXPECT_EQ(queue.GetPendingCount(), 2u);
    // The empty handles add no wake-up either, so the semaphore matches the number of pending
    // works.
    EXPECT_EQ(queue.GetSemaphore()->GetCount(), 2);

    // The popped handle is a temporary that ends with this statement and gives its work back,
    // which is why both works are free at the end.
    EXPECT_EQ(AsTest(queue.PopRunnable())->label, "again");
    EXPECT_EQ(AsTest(queue.PopRunnable())->label, "old");
    EXPECT_EQ(queue.PopRunnable().Get(), nullptr);
    EXPECT_EQ(queue.GetDeferredWakeUps(), 0u) << "an empty queue defers nothing";
    EXPECT_EQ(pools.workPool.GetFreeCount(), 2u);
}

TEST_F(NAsyncWorkMgrTest, ResponseQueuePopsOldestFirst) {
    NAsyncWorkResponseQueue queue;
    queue.Push(Prepare("a", Key(1)));
    queue.Push(Prepare("b", Key(2)));
    NAsyncWorkPtr work;
    ASSERT_TRUE(queue.Pop(work));
    EXPECT_EQ(AsTest(work)->label, "a");
    ASSERT_TRUE(queue.Pop(work));
    EXPECT_EQ(AsTest(work)->label, "b");
    EXPECT_EQ(pools.workPool.GetFreeCount(), 1u) << "the handle's previous work went back to its pool";
    // A Pop that finds nothing also empties the handle, so a caller cannot mistake the previous
    // work for a new one.
    EXPECT_FALSE(queue.Pop(work));
    EXPECT_EQ(work.Get(), nullptr);
}

TEST_F(NAsyncWorkMgrTest, WorkerEndsOnAStopMessageEvenWithAWorkWaiting) {
    // The queues are declared outside the block because the worker keeps using them until it is
    // destroyed.
    NAsyncWorkRequestQueue requests;
    NAsyncWorkResponseQueue responses;
    TestWork* work = nullptr;
    {
        NAsyncWorkThread worker(&requests, &responses);
        ASSERT_TRUE(worker.IsOk());
        NAsyncWorkPtr waiting = Prepare("waiting", Key(1));
        work = AsTest(waiting);
        requests.PushBack(std::move(waiting));
        // The stop is requested before the thread starts, so the work and the stop message are
        // both waiting at its first look, and the stop has to win.
        worker.RequestStop();

        ASSERT_TRUE(worker.Start());
        // The thread must end by itself; Stop comes only afterwards.
        ASSERT_TRUE(WaitUntil([&] { return worker.GetState() == NThread::kStateEnded; }));
        worker.Stop();
    }
    EXPECT_EQ(work->processRuns, 0);
    // The work was not even popped: it is still pending and so not back in its pool.
    EXPECT_EQ(requests.GetPendingCount(), 1u);
    EXPECT_EQ(pools.workPool.GetFreeCount(), 0u);
}

TEST_F(NAsyncWorkMgrTest, WorkerIsNamedAndRegisteredWithTheMessageManagerWhileItLives) {
    NAsyncWorkRequestQueue requests;
    NAsyncWorkResponseQueue responses;
    uint32_t id = 0;
    {
        NAsyncWorkThread worker(&requests, &responses);
        // The id is kept past the worker's life, to show below that posting to it then fails.
        id = worker.GetObjectId();
        ASSERT_TRUE(worker.Start());
        EXPECT_EQ(testkit::ReadThreadName(worker.GetThreadId()), "AsyncWorkThread");
        // A stop message posted through the manager ends the worker as well.
        EXPECT_TRUE(InstanceNMessageMgr()->Post(id, NMSG_STOP_THREAD, 0, 0));
        EXPECT_TRUE(WaitUntil([&] { return worker.GetState() == NThread::kStateEnded; }));
    }
    EXPECT_FALSE(InstanceNMessageMgr()->Post(id, NMSG_STOP_THREAD, 0, 0)) << "unregistered when deleted";
}

TEST_F(NAsyncWorkMgrTest, DestroyingTheManagerReturnsPendingAndFinishedWorksUnrun) {
    std::vector<TestWork*> works;
    {
        NAsyncWorkMgr manager(1);
        ASSERT_TRUE(manager.Start());
        works.push_back(Post(manager, "finished", Key(1)));
        ASSERT_TRUE(WaitForFinished(manager, 1));
        // The workers are gone from here on, but the manager still accepts requests and keeps them
        // pending.
        manager.Stop();
        works.push_back(Post(manager, "pending 1", Key(2)));
        works.push_back(Post(manager, "pending 2", Key(3)));
        EXPECT_EQ(manager.GetPendingRequestCount(), 2u);
    }
    // One work comes back from the response queue and two from the request queue.
    EXPECT_EQ(pools.workPool.GetFreeCount(), 3u);
    EXPECT_EQ(journal.Events(), (std::vector<std::string>{"start finished", "end finished"}))
        << "nothing pending ran and nothing finished was completed";
}

TEST_F(NAsyncWorkMgrTest, ShutDownWaitsForAWorkerStuckPastTheStopTimeout) {
    // Has to be longer than NThread::kStopWaitMs, or the worker would end in time and the case
    // would not be reached.
    constexpr uint32_t kHoldMs = 3500;
    TestWork* work = nullptr;
    uint32_t elapsed = 0;
    {
        auto manager = std::make_unique<NAsyncWorkMgr>(1);
        ASSERT_TRUE(manager->Start());
        NAsyncWorkPtr slow = Prepare("slow", Key(1));
        work = AsTest(slow);
        work->holdMs = kHoldMs;
        manager->PostRequest(std::move(slow));
        // Destruction must begin while the worker is inside Process.
        ASSERT_TRUE(WaitUntil([&] { return work->started.load(); }));
        Post(*manager, "queued", Key(2));

        const uint32_t start = RealClock().TimeGetTime();
        manager.reset();
        // Unsigned subtraction gives the right difference even if the millisecond counter wraps
        // around in between.
        elapsed = RealClock().TimeGetTime() - start;
    }
    // The worker finished its work into the response queue while it still existed;
    // the queue then gave the work back without completing it (ASan checks the rest).
    EXPECT_GE(elapsed, NThread::kStopWaitMs);
    EXPECT_EQ(work->processRuns, 1);
    EXPECT_EQ(work->completions, 0);
    EXPECT_EQ(pools.workPool.GetFreeCount(), 2u);
    EXPECT_EQ(journal.Events(), (std::vector<std::string>{"start slow", "end slow"}));
}

TEST_F(NAsyncWorkMgrTest, DrainPassesSleepOnThePlatformClockWhileWorkIsPending) {
    struct Case {
        int pendingAnswers;  // how many times "still pending" is answered first
        int expectedPasses;
        size_t expectedSleeps;
    };
    // Each pass asks once and sleeps if the answer is still pending. With 29 pending answers the
    // 30th pass gets the all-clear after 29 sleeps; with 100 the drain gives up after 30 passes,
    // each followed by a sleep.
    const Case cases[] = {{0, 1, 0}, {2, 3, 2}, {29, 30, 29}, {100, 30, 30}};
    for (const Case& test : cases) {
        // A new clock for each case, so its list of sleeps starts empty. It is declared before the
        // services that point to it and therefore outlives them.
        testkit::ManualClock clock;
        testkit::ScopedServices services(platform::Services{.clock = &clock});
        // Without workers the passes depend on the answers alone.
        NAsyncWorkMgr manager(0);
        int passes = 0;
        manager.DrainResponses([&] { return ++passes <= test.pendingAnswers; });
        EXPECT_EQ(passes, test.expectedPasses) << "pending " << test.pendingAnswers;
        EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>(test.expectedSleeps, NAsyncWorkMgr::kDrainSleepMs))
            << "pending " << test.pendingAnswers;
    }
}

TEST_F(NAsyncWorkMgrTest, DrainCompletesFinishedWorksBeforeAskingAgain) {
    NAsyncWorkMgr manager(1);
    ASSERT_TRUE(manager.Start());
    TestWork* const first = Post(manager, "a", Key(1));
    TestWork* const second = Post(manager, "b", Key(2));
    ASSERT_TRUE(WaitForFinished(manager, 2));

    testkit::ManualClock clock;
    // Installed only after both works have finished, so that the sleeps checked below are those of
    // the drain.
    testkit::ScopedServices services(platform::Services{.clock = &clock});
    // The condition is already false at the first question, because the pass completes both works
    // before it asks.
    manager.DrainResponses([&] { return first->completions + second->completions < 2; });
    EXPECT_EQ(first->completions, 1);
    EXPECT_EQ(second->completions, 1);
    EXPECT_TRUE(clock.Sleeps().empty());
}

TEST_F(NAsyncWorkMgrTest, AWorkIsUncompletedFromItsPostUntilItIsCompleted) {
    NAsyncWorkMgr manager(1);
    ASSERT_TRUE(manager.Start());
    EXPECT_FALSE(manager.HasUncompletedWork());
    manager.PostRequest(NAsyncWorkPtr());
    EXPECT_FALSE(manager.HasUncompletedWork()) << "an empty handle posts nothing";

    platform::Event gate(true, false);
    NAsyncWorkPtr first = Prepare("first", Key(1));
    TestWork* const firstWork = AsTest(first);
    firstWork->gate = &gate;
    manager.PostRequest(std::move(first));
    EXPECT_TRUE(manager.HasUncompletedWork()) << "waiting for a worker";
    ASSERT_TRUE(WaitUntil([&] { return firstWork->started.load(); }));
    EXPECT_TRUE(manager.HasUncompletedWork()) << "running";
    TestWork* const again = Post(manager, "again", Key(2));
    // Can still be set after posting: the only worker is held at the gate in the first work, so
    // nothing reads this field yet.
    again->extraRuns = 2;
    gate.Set();
    ASSERT_TRUE(WaitForFinished(manager, 2));
    EXPECT_TRUE(manager.HasUncompletedWork()) << "finished, not completed";
    // Completes one of the two finished works, so the answer must remain true.
    manager.ProcessResponses(1);
    EXPECT_TRUE(manager.HasUncompletedWork()) << "one of two completed";
    manager.ProcessResponses(1000);
    EXPECT_FALSE(manager.HasUncompletedWork());
    // The two repeats kept the work uncompleted without adding completions.
    EXPECT_EQ(again->processRuns, 3);
    EXPECT_EQ(again->completions, 1);
}

TEST_F(NAsyncWorkMgrTest, ManagerWithoutTheMessageManagerIsNotOkAndDropsNothing) {
    NMessageMgr::DestroyInstance();
    {
        NAsyncWorkMgr manager(2);
        EXPECT_FALSE(manager.IsOk()) << "workers register while they are made";
        // The request is queued although no worker can run it; the destructor then returns it to
        // the pool.
        manager.PostRequest(Prepare("posted", Key(1)));
        manager.ProcessResponses(1000);
    }
    EXPECT_EQ(pools.workPool.GetFreeCount(), 1u);
    EXPECT_EQ(journal.Events(), std::vector<std::string>{});
    // Puts back the instance that TearDown will destroy.
    ASSERT_TRUE(NMessageMgr::CreateInstance());
}

TEST_F(NAsyncWorkMgrTest, ClientManagerIsOneStartedSingleton) {
    ASSERT_EQ(InstanceCAsyncWorkMgr(), nullptr);
    ASSERT_TRUE(CAsyncWorkMgr::CreateInstance(2));
    CAsyncWorkMgr* const manager = InstanceCAsyncWorkMgr();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetWorkerCount(), 2u);
    // A second creation is refused and leaves the first manager in place.
    EXPECT_FALSE(CAsyncWorkMgr::CreateInstance(2));
    EXPECT_EQ(InstanceCAsyncWorkMgr(), manager);
    // Creating the manager does not start its workers, so this first Start succeeds.
    EXPECT_TRUE(InstanceCAsyncWorkMgr()->Start());
    EXPECT_FALSE(InstanceCAsyncWorkMgr()->Start()) << "workers that run already cannot start again";

    Post(*manager, "work", Key(1));
    ASSERT_TRUE(WaitForFinished(*manager, 1));
    manager->ProcessResponses(1000);
    EXPECT_EQ(journal.Events(), (std::vector<std::string>{"start work", "end work", "complete work"}));

    // Must come before TearDown, as the workers are registered with the message manager.
    CAsyncWorkMgr::DestroyInstance();
    EXPECT_EQ(InstanceCAsyncWorkMgr(), nullptr);
    // Destroying when there is no instance is allowed.
    CAsyncWorkMgr::DestroyInstance();
}

TEST_F(NAsyncWorkMgrTest, ClientManagerIsNotKeptWhenItsWorkersCannotBeMade) {
    NMessageMgr::DestroyInstance();
    EXPECT_FALSE(CAsyncWorkMgr::CreateInstance(2));
    // The failed manager is deleted rather than left behind half made.
    EXPECT_EQ(InstanceCAsyncWorkMgr(), nullptr);
    ASSERT_TRUE(NMessageMgr::CreateInstance());
}

TEST_F(NAsyncWorkMgrTest, PoolHandsReleasedObjectsOutAgainOnceTheReserveWaits) {
    NRecycleObjectPool<TestWork>& pool = pools.workPool;
    NRecycleObject* const a = pool.Get();
    ASSERT_NE(a, nullptr);
    pool.Release(a);
    // One waiting object is below the reserve of 2: a new one is made.
    NRecycleObject* const b = pool.Get();
    EXPECT_NE(b, a);
    pool.Release(b);
    // Two wait now: the one released first comes out again, reset.
    static_cast<TestWork*>(a)->label = "used";
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(static_cast<TestWork*>(a)->label, "");
    EXPECT_EQ(static_cast<TestWork*>(a)->resets, 2);
    // Two objects were made in all; a is out again and b is the one still waiting.
    EXPECT_EQ(pool.GetObjectCount(), 2u);
    EXPECT_EQ(pool.GetFreeCount(), 1u);
}

TEST_F(NAsyncWorkMgrTest, PoolIgnoresEmptyForeignAndRepeatedReleases) {
    NRecycleObjectPool<TestWork>& pool = pools.workPool;
    NRecycleObject* const own = pool.Get();
    TestWork foreign;
    pool.Release(nullptr);
    // Of the right type but not made by this pool. Keeping it would leave a pointer to a local
    // object that ends with the test.
    pool.Release(&foreign);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    pool.Release(own);
    pool.Release(own);
    EXPECT_EQ(pool.GetFreeCount(), 1u) << "a second release would hand the object to two users";
}

TEST_F(NAsyncWorkMgrTest, PoolManagerFindsPoolsByExactName) {
    ASSERT_TRUE(pools.registered);
    EXPECT_FALSE(pools.RegisterAgain()) << "a name is registered once";
    EXPECT_EQ(pools.FindPool(TestWork::kClassName), &pools.workPool);
    // Case and trailing spaces count.
    EXPECT_EQ(pools.FindPool("testwork"), nullptr);
    EXPECT_EQ(pools.FindPool("TestWork "), nullptr);
    EXPECT_EQ(pools.Take("Missing"), nullptr);

    NRecycleObject* const object = pools.Take(TestWork::kClassName);
    ASSERT_NE(object, nullptr);
    // A wrong name puts the object into no pool; it stays in use and can still be returned under
    // the right one.
    pools.Return("Missing", object);
    EXPECT_EQ(pools.workPool.GetFreeCount(), 0u);
    pools.Return(TestWork::kClassName, object);
    EXPECT_EQ(pools.workPool.GetFreeCount(), 1u);
}

TEST_F(NAsyncWorkMgrTest, WorkHandleMovesOwnershipAndReturnsTheWorkOnce) {
    NAsyncWorkPtr first(&pools, TestWork::kClassName);
    NAsyncWork* const work = first.Get();
    ASSERT_NE(work, nullptr);
    NAsyncWorkPtr second(std::move(first));
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second.Get(), work);

    NAsyncWorkPtr third(&pools, TestWork::kClassName);
    // The work that third held goes back first, then third takes over the other, so two handles do
    // not own the same work.
    third = std::move(second);
    EXPECT_EQ(pools.workPool.GetFreeCount(), 1u) << "the overwritten work went back";
    EXPECT_EQ(third.Get(), work);
    // Assigning an empty handle is the way to give a work back early.
    third = NAsyncWorkPtr();
    EXPECT_EQ(pools.workPool.GetFreeCount(), 2u);
}

TEST_F(NAsyncWorkMgrTest, WorkHandleIsEmptyWithoutAPoolOfWorks) {
    EXPECT_EQ(NAsyncWorkPtr(nullptr, TestWork::kClassName).Get(), nullptr);
    EXPECT_EQ(NAsyncWorkPtr(&pools, "Missing").Get(), nullptr);
    // The pool exists and hands out an object, but the handle accepts works only and stays empty.
    EXPECT_EQ(NAsyncWorkPtr(&pools, "PlainObject").Get(), nullptr);
    EXPECT_EQ(pools.plainPool.GetFreeCount(), 1u) << "an object that is not a work goes straight back";
}

}  // namespace
