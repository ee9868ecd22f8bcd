/*
 * Runs real threads through platform::Thread and checks their start, exit code, name, suspension
 * and join. Threads that must stay alive wait on an event the test sets later, or spin on a
 * counter whose movement shows whether they run. The end of a thread is observed through its
 * Ended() signal, and values the thread wrote are read after that signal.
 */
#include "platform/Thread.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "support/RealThreads.h"

namespace {

using platform::Event;
using platform::kInfinite;
using platform::kThreadCallFailed;
using platform::Thread;

using testkit::ReadThreadName;
using testkit::WaitUntil;

// How long a suspended thread is watched to show that it does not move.
constexpr auto kStillPeriod = std::chrono::milliseconds(100);

// A thread that counts as fast as it can until told to stop; it takes no lock and
// allocates nothing, so suspending it anywhere is harmless. It yields on each
// round to share a small machine with the test.
class SpinningThread {
public:
    // The thread starts inside the initialiser and uses m_stop and m_counter at once, so both must
    // be declared before m_thread: members are initialised in declaration order.
    SpinningThread()
        : m_thread(Thread::Start([this] {
              while (!m_stop.load()) {
                  ++m_counter;
                  std::this_thread::yield();
              }
              return 0u;
          })) {}
    // The flag is raised first so that the loop can end, and the Thread object goes while the
    // atomics it reads still exist.
    ~SpinningThread() {
        m_stop.store(true);
        m_thread.reset();
    }

    Thread& Get() { return *m_thread; }
    uint64_t Counter() const { return m_counter.load(); }
    void Stop() { m_stop.store(true); }

    // One change from the first reading is proof enough, so this can return early, whereas IsStill
    // has to watch for the whole period.
    bool IsMoving() {
        const uint64_t before = Counter();
        return WaitUntil([&] { return Counter() != before; });
    }
    // Expects the thread to be stopped already when the call is made: a single step after the
    // first reading makes the result false. Suspend must therefore not return before the thread
    // has halted.
    bool IsStill() {
        const uint64_t before = Counter();
        std::this_thread::sleep_for(kStillPeriod);
        return Counter() == before;
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_counter{0};
    std::unique_ptr<Thread> m_thread;
};

TEST(ThreadTest, RunsTheFunctionOnItsOwnThreadAndSignalsTheEnd) {
    Event release(true, false);
    std::atomic<uint32_t> seenId{0};
    std::unique_ptr<Thread> thread = Thread::Start([&] {
        seenId.store(static_cast<uint32_t>(gettid()));
        release.Wait(kInfinite);
        return 42u;
    });
    ASSERT_TRUE(thread);
    EXPECT_NE(thread->GetId(), 0u);
    EXPECT_NE(thread->GetId(), static_cast<uint32_t>(gettid()));
    // The thread cannot have ended, because release is not set yet.
    EXPECT_FALSE(platform::WaitForOne(thread->Ended(), 0));

    release.Set();
    ASSERT_TRUE(platform::WaitForOne(thread->Ended(), testkit::kGenerousWaitMs));
    EXPECT_EQ(seenId.load(), thread->GetId());
    EXPECT_EQ(thread->GetExitCode(), 42u);
    // Join may be called again on a thread that is already joined.
    thread->Join();
    thread->Join();
}

TEST(ThreadTest, SetNameCutsTheNameTo15Bytes) {
    Event release(true, false);
    std::unique_ptr<Thread> thread = Thread::Start([&] {
        release.Wait(kInfinite);
        return 0u;
    });
    ASSERT_TRUE(thread);
    EXPECT_TRUE(thread->SetName("Short"));
    EXPECT_EQ(ReadThreadName(thread->GetId()), "Short");
    // The first 15 bytes of this name are "AsyncWorkThread". SetName still reports success when it
    // cuts. The thread is kept waiting so that its name can be read.
    EXPECT_TRUE(thread->SetName("AsyncWorkThreadAndMore"));
    EXPECT_EQ(ReadThreadName(thread->GetId()), "AsyncWorkThread");
    release.Set();
}

TEST(ThreadTest, SuspendStopsTheThreadUntilTheLastResume) {
    SpinningThread spinner;
    ASSERT_TRUE(spinner.IsMoving());

    // Suspend and Resume return the number of suspensions before the call. Here that gives 0 and 1
    // for the two Suspends, then 2 and 1 for the Resumes, and the thread moves again once the
    // number is back at 0. A Resume at 0 changes nothing, as the next Suspend still returns 0.
    EXPECT_EQ(spinner.Get().Resume(), 0u) << "a running thread has nothing to resume";
    EXPECT_EQ(spinner.Get().Suspend(), 0u);
    EXPECT_TRUE(spinner.IsStill());
    EXPECT_EQ(spinner.Get().Suspend(), 1u);
    EXPECT_EQ(spinner.Get().Resume(), 2u);
    EXPECT_TRUE(spinner.IsStill()) << "one Resume is still owed";
    EXPECT_EQ(spinner.Get().Resume(), 1u);
    EXPECT_TRUE(spinner.IsMoving());

    // Suspending again works the same after a full round.
    EXPECT_EQ(spinner.Get().Suspend(), 0u);
    EXPECT_TRUE(spinner.IsStill());
    EXPECT_EQ(spinner.Get().Resume(), 1u);
    EXPECT_TRUE(spinner.IsMoving());
}

TEST(ThreadTest, SuspendedThreadDoesNotReturnFromAWaitUntilResumed) {
    Event go(true, false);
    std::unique_ptr<Thread> thread = Thread::Start([&] {
        go.Wait(kInfinite);
        return 0u;
    });
    ASSERT_TRUE(thread);
    ASSERT_EQ(thread->Suspend(), 0u);
    // The wait is now satisfied, but the suspended thread must not run on to its return.
    go.Set();
    EXPECT_FALSE(platform::WaitForOne(thread->Ended(), 200));
    EXPECT_EQ(thread->Resume(), 1u);
    EXPECT_TRUE(platform::WaitForOne(thread->Ended(), testkit::kGenerousWaitMs));
}

TEST(ThreadTest, SuspendFailsOnAnEndedThreadAndOnItself) {
    std::unique_ptr<Thread> ended = Thread::Start([] { return 0u; });
    ASSERT_TRUE(ended);
    ASSERT_TRUE(platform::WaitForOne(ended->Ended(), testkit::kGenerousWaitMs));
    EXPECT_EQ(ended->Suspend(), kThreadCallFailed);

    Event go(true, false);
    std::atomic<Thread*> self{nullptr};
    std::unique_ptr<Thread> selfSuspending = Thread::Start([&] {
        // The thread may start before Start has returned its object, so it waits until the pointer
        // to itself is stored.
        go.Wait(kInfinite);
        // The result of the call becomes the exit code, which the test can read from outside.
        return self.load()->Suspend();
    });
    ASSERT_TRUE(selfSuspending);
    self.store(selfSuspending.get());
    go.Set();
    ASSERT_TRUE(platform::WaitForOne(selfSuspending->Ended(), testkit::kGenerousWaitMs));
    EXPECT_EQ(selfSuspending->GetExitCode(), kThreadCallFailed);
}

TEST(ThreadTest, JoinResumesASuspendedThreadAndWaitsForTheEnd) {
    SpinningThread spinner;
    ASSERT_TRUE(spinner.IsMoving());
    ASSERT_EQ(spinner.Get().Suspend(), 0u);
    ASSERT_EQ(spinner.Get().Suspend(), 1u);
    // The suspended thread cannot see the flag yet. Join has to lift both suspensions before the
    // loop can read it and end.
    spinner.Stop();
    spinner.Get().Join();
    EXPECT_TRUE(platform::WaitForOne(spinner.Get().Ended(), 0));
    EXPECT_EQ(spinner.Get().Resume(), 0u) << "no suspension is left over";
}

}  // namespace
