/*
 * Checks the life cycle of a thread wrapper with real threads: start, suspend, resume, stop and
 * start again. Small subclasses supply Run, which is the thread's work, and RequestStop, by which
 * Stop asks that work to end. Their counters and flags are atomic because the worker and the test
 * thread share them. The states move from none to running, possibly to suspended or ended, and
 * Stop brings them back to none.
 */
#include "framework/NThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "framework/NMessageQueue.h"
#include "support/RealThreads.h"

namespace {

using testkit::RealClock;
using testkit::ReadThreadName;
using testkit::WaitUntil;

// How long a suspended thread is watched to show that it does not move.
constexpr uint32_t kStillPeriodMs = 100;

// A worker of the usual shape: it sleeps on its message queue and ends on
// NMSG_STOP_THREAD, which RequestStop pushes.
class QueueThread : public NThread {
public:
    explicit QueueThread(const char* name = "QueueThread") : NThread(name) {}
    // Stop has to be called in the subclass destructor. It relies on the overridden RequestStop
    // and on members that Run uses, and these are gone by the time the base destructor runs.
    ~QueueThread() override { Stop(); }

    uint32_t Run() override {
        ++runs;
        for (;;) {
            // One wait goes with one Pop, which keeps the semaphore's count in step with the
            // queue. Messages other than the stop message are taken out and ignored.
            m_queue.GetSemaphore()->Wait(platform::kInfinite);
            NMessage message;
            if (m_queue.Pop(message) && message.messageId == NMSG_STOP_THREAD) return 0;
        }
    }
    void RequestStop() override {
        ++stopRequests;
        m_queue.Push(NMSG_STOP_THREAD, 0, 0);
    }

    std::atomic<int> runs{0};
    std::atomic<int> stopRequests{0};

private:
    NMessageQueue m_queue;
};

// Counts as fast as it can until asked to stop, so a suspension shows as a
// counter that no longer moves. It takes no lock, so suspending it is harmless.
class CountingThread : public NThread {
public:
    CountingThread() : NThread("CountingThread") {}
    ~CountingThread() override { Stop(); }

    uint32_t Run() override {
        while (!m_stopRequested.load()) {
            ++m_counter;
            std::this_thread::yield();
        }
        // Set after the loop, so a test that sees true knows that Run left by itself and was not
        // cut off.
        runFinished.store(true);
        return 0;
    }
    void RequestStop() override {
        ++stopRequests;
        m_stopRequested.store(true);
    }

    // Polls until the counter changes, so a worker that is merely scheduled late is not mistaken
    // for a stopped one.
    bool IsMoving() {
        const uint64_t before = m_counter.load();
        return WaitUntil([&] { return m_counter.load() != before; });
    }
    // Compares the counter before and after a fixed pause. Any single step in that time gives
    // false.
    bool IsStill() {
        const uint64_t before = m_counter.load();
        RealClock().Sleep(kStillPeriodMs);
        return m_counter.load() == before;
    }

    std::atomic<int> stopRequests{0};
    std::atomic<bool> runFinished{false};

private:
    std::atomic<bool> m_stopRequested{false};
    std::atomic<uint64_t> m_counter{0};
};

// Returns from Run at once.
class ReturningThread : public NThread {
public:
    ReturningThread() : NThread("ReturningThread") {}
    ~ReturningThread() override { Stop(); }

    // Ends without waiting for a request, which brings the thread into the ended state with no
    // call to Stop.
    uint32_t Run() override { return 5; }
    void RequestStop() override { ++stopRequests; }

    std::atomic<int> stopRequests{0};
};

// Goes on for a while after it was asked to stop.
class SlowToStopThread : public NThread {
public:
    // Longer than the 3000 ms after which Stop reports a thread, by a margin of 500 ms.
    static constexpr uint32_t kLingeringMs = 3500;

    SlowToStopThread() : NThread("SlowToStopThread") {}
    ~SlowToStopThread() override { Stop(); }

    uint32_t Run() override {
        // The lingering time is counted from the request and not from the start of the thread, so
        // Run first waits for the event.
        m_stopRequested.Wait(platform::kInfinite);
        while (RealClock().TimeGetTime() - m_requestTick.load() < kLingeringMs) RealClock().Sleep(5);
        runFinished.store(true);
        return 0;
    }
    void RequestStop() override {
        // The tick is stored before the event is set. In the other order Run could wake up, still
        // read 0 and finish without lingering.
        m_requestTick.store(RealClock().TimeGetTime());
        m_stopRequested.Set();
    }

    std::atomic<bool> runFinished{false};

private:
    platform::Event m_stopRequested{true, false};
    std::atomic<uint32_t> m_requestTick{0};
};

TEST(NThreadTest, NewThreadHasStateNoneNoHandleAndIdZero) {
    QueueThread thread;
    EXPECT_EQ(thread.GetState(), NThread::kStateNone);
    EXPECT_FALSE(thread.HasThread());
    EXPECT_EQ(thread.GetThreadId(), 0u);
}

TEST(NThreadTest, StartRunsANamedThreadAndStopEndsIt) {
    QueueThread thread("FrameworkWorkerThread");
    ASSERT_TRUE(thread.Start());
    EXPECT_EQ(thread.GetState(), NThread::kStateRunning);
    EXPECT_TRUE(thread.HasThread());
    EXPECT_NE(thread.GetThreadId(), 0u);
    // Linux keeps 15 characters of a thread name, so the 21-character "FrameworkWorkerThread"
    // reads back as "FrameworkWorker".
    EXPECT_EQ(ReadThreadName(thread.GetThreadId()), "FrameworkWorker");

    thread.Stop();
    EXPECT_EQ(thread.GetState(), NThread::kStateNone);
    EXPECT_FALSE(thread.HasThread());
    EXPECT_EQ(thread.stopRequests.load(), 1);
    EXPECT_EQ(thread.runs.load(), 1);
}

TEST(NThreadTest, StartOnARunningThreadFailsAndCreatesNothing) {
    QueueThread thread;
    ASSERT_TRUE(thread.Start());
    const uint32_t threadId = thread.GetThreadId();
    EXPECT_FALSE(thread.Start());
    // The same id and, after Stop, a single run show that the refused Start neither replaced the
    // thread nor added a second one.
    EXPECT_EQ(thread.GetThreadId(), threadId);
    EXPECT_EQ(thread.GetState(), NThread::kStateRunning);
    thread.Stop();
    EXPECT_EQ(thread.runs.load(), 1);
}

TEST(NThreadTest, StopAfterRunReturnedOnlyReleasesTheThread) {
    ReturningThread thread;
    ASSERT_TRUE(thread.Start());
    // The state changes on the worker's side at some moment after Start, so the test polls for it.
    ASSERT_TRUE(WaitUntil([&] { return thread.GetState() == NThread::kStateEnded; }));
    EXPECT_FALSE(thread.Start()) << "an ended thread must be stopped before it starts again";

    thread.Stop();
    // Run had already returned, so there was nobody to ask: Stop skips RequestStop and just
    // releases the thread.
    EXPECT_EQ(thread.stopRequests.load(), 0);
    EXPECT_EQ(thread.GetState(), NThread::kStateNone);
    EXPECT_FALSE(thread.HasThread());
}

TEST(NThreadTest, StopOnASuspendedThreadResumesItAsksItToStopAndWaits) {
    CountingThread thread;
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(thread.IsMoving());
    // Suspended while its loop is running, the thread cannot notice a stop request. Stop must
    // resume it first, or waiting for its end would not finish.
    thread.Suspend();
    ASSERT_EQ(thread.GetState(), NThread::kStateSuspended);
    ASSERT_TRUE(thread.IsStill());

    thread.Stop();
    EXPECT_EQ(thread.stopRequests.load(), 1);
    EXPECT_TRUE(thread.runFinished.load());
    EXPECT_EQ(thread.GetState(), NThread::kStateNone);
    EXPECT_FALSE(thread.HasThread());
}

TEST(NThreadTest, SuspendAndResumeActOnlyInTheirStates) {
    CountingThread thread;
    // Before Start there is no thread to act on, so both calls leave the state at none.
    thread.Suspend();
    thread.Resume();
    EXPECT_EQ(thread.GetState(), NThread::kStateNone);

    ASSERT_TRUE(thread.Start());
    thread.Resume();
    EXPECT_EQ(thread.GetState(), NThread::kStateRunning);
    thread.Suspend();
    // Suspensions do not add up: the second call changes nothing, and the single Resume below gets
    // the counter moving again.
    thread.Suspend();
    EXPECT_EQ(thread.GetState(), NThread::kStateSuspended);
    EXPECT_TRUE(thread.IsStill());
    thread.Resume();
    EXPECT_EQ(thread.GetState(), NThread::kStateRunning);
    EXPECT_TRUE(thread.IsMoving()) << "one Resume undoes the suspension";
    thread.Stop();
}

// A thread that goes on after RequestStop makes Stop wait its 3000 ms, report the
// thread, and then keep waiting: Stop returns only once the thread has ended.
TEST(NThreadTest, StopReportsAThreadThatOutlastsTheWaitAndWaitsForItsEnd) {
    SlowToStopThread thread;
    ASSERT_TRUE(thread.Start());

    ::testing::internal::CaptureStderr();
    // Taken just before Stop, so the measured time covers the whole wait: about 3500 ms of
    // lingering, of which the first 3000 pass before the report.
    const uint32_t start = RealClock().TimeGetTime();
    thread.Stop();
    const uint32_t elapsedMs = RealClock().TimeGetTime() - start;
    // Ends the capture after Stop has returned, because the report is written while Stop is still
    // waiting.
    const std::string report = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(thread.runFinished.load());
    EXPECT_GE(elapsedMs, NThread::kStopWaitMs);
    EXPECT_NE(report.find("\"SlowToStopThread\" did not end within 3000 ms"), std::string::npos) << report;
    EXPECT_EQ(thread.GetState(), NThread::kStateNone);
    EXPECT_FALSE(thread.HasThread());
}

TEST(NThreadTest, StoppedThreadCanStartAgain) {
    QueueThread thread;
    ASSERT_TRUE(thread.Start());
    thread.Stop();
    // The first run took its stop message out of the queue. One left behind would end the second
    // run at once.
    ASSERT_TRUE(thread.Start());
    EXPECT_EQ(thread.GetState(), NThread::kStateRunning);
    thread.Stop();
    // Both counters reach 2 because the same object goes through two complete rounds, and nothing
    // resets them in between.
    EXPECT_EQ(thread.runs.load(), 2);
    EXPECT_EQ(thread.stopRequests.load(), 2);
    EXPECT_EQ(thread.GetState(), NThread::kStateNone);
}

}  // namespace
