/*
 * Checks the locks, counters and signals of platform/Sync.h by what a wait returns and what it
 * leaves behind. Most waits use a timeout of 0, so they act as polls, and GetCount or IsSet then
 * shows what the wait took from the object. Where a second thread is needed, it blocks with a long
 * or infinite timeout while the test thread signals. Semaphores come from a factory that returns
 * null for counts it refuses, while events are built directly with two flags: manual reset, then
 * the initial state.
 */
#include "platform/Sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

using platform::Event;
using platform::kInfinite;
using platform::Semaphore;
using platform::ThreadEndedSignal;
using platform::Waitable;
using platform::WaitForAny;
using platform::WaitForOne;

// Long enough never to pass on a loaded machine while the awaited thing is due.
constexpr uint32_t kGenerousMs = 10000;

TEST(CriticalSectionTest, OwnerMayEnterAgainAndOthersWaitUntilTheLastLeave) {
    platform::CriticalSection section;
    section.Enter();
    // The owner gets in a second time, so two Leave calls are owed before another thread can
    // enter.
    ASSERT_TRUE(section.TryEnter());

    // The probe leaves again at once after a success, so asking does not change who holds the
    // section.
    const auto tryEnter = [&section] {
        const bool entered = section.TryEnter();
        if (entered) section.Leave();
        return entered;
    };
    // The probe has to run on a thread of its own, since the owner's TryEnter would succeed. get()
    // waits for the answer, so a probe has finished before the next Leave.
    const auto tryFromOtherThread = [&tryEnter] { return std::async(std::launch::async, tryEnter).get(); };
    EXPECT_FALSE(tryFromOtherThread());
    section.Leave();
    EXPECT_FALSE(tryFromOtherThread()) << "one Enter is still held";
    section.Leave();
    EXPECT_TRUE(tryFromOtherThread());
}

// One row of the creation test: the counts given to Create and whether it must return a semaphore.
struct SemaphoreCounts {
    int32_t initialCount;
    int32_t maximumCount;
    bool valid;
};

class SemaphoreCreateTest : public ::testing::TestWithParam<SemaphoreCounts> {};

TEST_P(SemaphoreCreateTest, AcceptsOnlyCountsWithinTheMaximum) {
    const SemaphoreCounts counts = GetParam();
    const std::unique_ptr<Semaphore> semaphore = Semaphore::Create(counts.initialCount, counts.maximumCount);
    EXPECT_EQ(semaphore != nullptr, counts.valid);
    if (semaphore) {
        EXPECT_EQ(semaphore->GetCount(), counts.initialCount);
    }
}

// A row is valid when 0 <= initial <= maximum and the maximum is at least 1. {6, 5} is one too
// many, and {0, 0} fails on its maximum although the initial count does not exceed it.
INSTANTIATE_TEST_SUITE_P(Counts, SemaphoreCreateTest,
                         ::testing::Values(SemaphoreCounts{0, 1, true}, SemaphoreCounts{5, 5, true},
                                           SemaphoreCounts{0, 0x7FFFFFFF, true},
                                           SemaphoreCounts{-1, 5, false}, SemaphoreCounts{6, 5, false},
                                           SemaphoreCounts{0, 0, false}, SemaphoreCounts{0, -3, false}));

TEST(SemaphoreTest, ReleaseFailsPastTheMaximumAndChangesNothing) {
    const std::unique_ptr<Semaphore> semaphore = Semaphore::Create(1, 3);
    ASSERT_TRUE(semaphore);
    // 1 + 3 = 4 is over the maximum of 3. The release is refused as a whole, not cut to the 2 that
    // would fit, so the count stays 1.
    EXPECT_FALSE(semaphore->Release(3));
    EXPECT_EQ(semaphore->GetCount(), 1);
    // A release of zero or less is refused as well, even though the sum would stay within the
    // maximum.
    EXPECT_FALSE(semaphore->Release(0));
    EXPECT_FALSE(semaphore->Release(-1));
    EXPECT_TRUE(semaphore->Release(2));
    EXPECT_EQ(semaphore->GetCount(), 3);
    EXPECT_FALSE(semaphore->Release(1));
    EXPECT_EQ(semaphore->GetCount(), 3);

    // 0x7FFFFFFE + 2 does not fit in a signed 32-bit integer. A wrapped, negative sum would look
    // smaller than the maximum and be let through.
    const std::unique_ptr<Semaphore> large = Semaphore::Create(0x7FFFFFFE, 0x7FFFFFFF);
    ASSERT_TRUE(large);
    EXPECT_FALSE(large->Release(2)) << "the sum must not overflow into a pass";
    EXPECT_TRUE(large->Release(1));
}

TEST(SemaphoreTest, EachWaitTakesOneCount) {
    const std::unique_ptr<Semaphore> semaphore = Semaphore::Create(2, 10);
    ASSERT_TRUE(semaphore);
    EXPECT_TRUE(semaphore->Wait(0));
    EXPECT_EQ(semaphore->GetCount(), 1);
    EXPECT_TRUE(semaphore->Wait(0));
    // The count went 2, 1, 0. A wait that fails takes nothing, so it stays at 0 and does not go
    // negative.
    EXPECT_FALSE(semaphore->Wait(0));
    EXPECT_EQ(semaphore->GetCount(), 0);
}

TEST(EventTest, ManualResetStaysSetUntilReset) {
    Event event(true, false);
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.IsSet());
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(EventTest, AutoResetReleasesOneWaitThenResets) {
    Event event(false, true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0)) << "two Sets before a wait still release one waiter";
}

TEST(EventTest, AutoResetSetWakesExactlyOneOfTwoWaiters) {
    Event event(false, false);
    // Counts the waiters whose wait succeeded; one that timed out releases nothing. The maximum of
    // 2 leaves room for both.
    const std::unique_ptr<Semaphore> woken = Semaphore::Create(0, 2);
    ASSERT_TRUE(woken);
    const auto waiter = [&] {
        if (event.Wait(kGenerousMs)) woken->Release(1);
    };
    std::thread first(waiter);
    std::thread second(waiter);

    // No handshake with the threads is needed: if neither waits yet, the event stays set until the
    // first one takes it.
    event.Set();
    EXPECT_TRUE(woken->Wait(kGenerousMs));
    // A second waiter let through by mistake gets 200 ms to report itself.
    EXPECT_FALSE(woken->Wait(200)) << "one Set released both waiters";
    // Frees the waiter that is left, so both joins return without sitting out its timeout.
    event.Set();
    EXPECT_TRUE(woken->Wait(kGenerousMs));
    first.join();
    second.join();
    EXPECT_FALSE(event.IsSet());
}

TEST(WaitForAnyTest, LowestSignalledIndexWinsAndOnlyItIsAcquired) {
    const std::unique_ptr<Semaphore> first = Semaphore::Create(0, 5);
    const std::unique_ptr<Semaphore> second = Semaphore::Create(1, 5);
    Event third(false, true);
    Waitable* const objects[] = {first.get(), second.get(), &third};

    // The first semaphore is at 0, so index 1 is the lowest signalled one. The event at index 2 is
    // set too but must stay untouched.
    EXPECT_EQ(WaitForAny(objects, 0), 1u);
    EXPECT_EQ(second->GetCount(), 0);
    EXPECT_TRUE(third.IsSet());

    // Now only the event is signalled, and being auto-reset it is cleared by the wait that returns
    // it.
    EXPECT_EQ(WaitForAny(objects, 0), 2u);
    EXPECT_FALSE(third.IsSet());

    // With counts 2 and 1 both semaphores are signalled; index 0 wins and drops to 1, the other
    // keeps its 1.
    first->Release(2);
    second->Release(1);
    EXPECT_EQ(WaitForAny(objects, 0), 0u);
    EXPECT_EQ(first->GetCount(), 1);
    EXPECT_EQ(second->GetCount(), 1);
}

TEST(WaitForAnyTest, TimesOutWhenNothingIsSignalled) {
    const std::unique_ptr<Semaphore> semaphore = Semaphore::Create(0, 5);
    Event event(true, false);
    Waitable* const objects[] = {semaphore.get(), &event};

    EXPECT_FALSE(WaitForAny(objects, 0).has_value());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitForAny(objects, 60).has_value());
    // Only the lower bound is checked, because a busy machine may wake the thread later.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
    EXPECT_FALSE(WaitForAny(std::span<Waitable* const>(), kInfinite).has_value())
        << "an empty list returns at once";
}

TEST(WaitForAnyTest, InfiniteWaitReturnsWhenAnotherThreadSignals) {
    const std::unique_ptr<Semaphore> semaphore = Semaphore::Create(0, 5);
    Event event(true, false);
    Waitable* const objects[] = {&event, semaphore.get()};

    // Declared after the objects its task uses. The destructor of a std::async future waits for
    // the task, so the task ends before they are destroyed.
    std::future<std::optional<std::size_t>> result =
        std::async(std::launch::async, [&objects] { return WaitForAny(objects, kInfinite); });
    // The event at index 0 stays unset, so the answer must be 1. If the release comes before the
    // wait starts, the count keeps it.
    semaphore->Release(1);
    ASSERT_EQ(result.wait_for(std::chrono::milliseconds(kGenerousMs)), std::future_status::ready);
    EXPECT_EQ(result.get(), 1u);
    EXPECT_EQ(semaphore->GetCount(), 0);
}

TEST(WaitForAnyTest, ThreadEndedSignalIsNotConsumed) {
    ThreadEndedSignal ended;
    EXPECT_FALSE(WaitForOne(ended, 0));
    ended.MarkEnded();
    EXPECT_TRUE(WaitForOne(ended, 0));
    EXPECT_TRUE(WaitForOne(ended, 0));
    EXPECT_TRUE(ended.HasEnded());
}

// Several consumers take from one semaphore while a producer releases it: every
// release is taken exactly once, none is lost.
TEST(WaitForAnyTest, ConsumersTakeEveryReleaseExactlyOnce) {
    constexpr int kReleases = 2000;
    constexpr int kConsumers = 4;
    // The maximum equals the number of releases, so Release succeeds even if no consumer has taken
    // anything yet.
    const std::unique_ptr<Semaphore> work = Semaphore::Create(0, kReleases);
    // Manual reset, so a single Set ends all the consumers.
    Event quit(true, false);
    std::atomic<int> taken{0};

    std::vector<std::thread> consumers;
    for (int i = 0; i < kConsumers; ++i) {
        consumers.emplace_back([&] {
            // quit stands first and the lowest index wins, so once it is set a consumer leaves
            // even if work is still counted. That is why the test sets it only after waiting for
            // the takes.
            Waitable* const objects[] = {&quit, work.get()};
            while (WaitForAny(objects, kInfinite) == 1u) ++taken;
        });
    }
    for (int i = 0; i < kReleases; ++i) ASSERT_TRUE(work->Release(1));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGenerousMs);
    // The deadline bounds the polling: a lost release ends in failed expectations below and not in
    // an endless loop.
    while (taken.load() < kReleases && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    quit.Set();
    for (std::thread& consumer : consumers) consumer.join();
    EXPECT_EQ(taken.load(), kReleases);
    EXPECT_EQ(work->GetCount(), 0);
}

}  // namespace
