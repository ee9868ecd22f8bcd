/*
 * Checks the text buffers that are kept per thread: one thread gets the same buffer on each call,
 * two threads get different ones. ThreadSafeFormat and FormatSourceError return pointers into such
 * buffers, so a result lasts only until the same thread formats with the same function again.
 */
#include "framework/ThreadSafeBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "support/RealThreads.h"

namespace {

using testkit::WaitUntil;

TEST(ThreadSafeBufferTest, EachThreadKeepsItsOwnTextWhileAnotherFormats) {
    constexpr int kRounds = 200;
    std::atomic<int> formatted{0};
    std::atomic<int> mismatches{0};
    const char* pointers[2] = {};

    const auto body = [&](int id) {
        for (int round = 0; round < kRounds; ++round) {
            const std::string expected = "thread " + std::to_string(id) + " round " + std::to_string(round);
            const char* const text = ThreadSafeFormat("thread %d round %d", id, round);
            // Each thread writes only the element of its own id, and the main thread reads both
            // after the joins.
            pointers[id] = text;
            // Both threads have formatted this round before either looks again.
            ++formatted;
            // In round 0 the count must reach 2, in round 1 it must reach 4. By then both texts
            // are written, so with a shared buffer at least one thread would find the other's
            // text. A wait that fails counts as a mismatch too.
            if (!WaitUntil([&] { return formatted.load() >= 2 * (round + 1); })) ++mismatches;
            if (expected != text) ++mismatches;
        }
    };
    std::thread first(body, 0);
    std::thread second(body, 1);
    first.join();
    second.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_NE(pointers[0], pointers[1]);
}

TEST(ThreadSafeBufferTest, SameThreadReusesItsBuffer) {
    const char* const first = ThreadSafeFormat("%s", "one");
    const char* const second = ThreadSafeFormat("%d", 2);
    // Compares addresses, not text: the second call has overwritten "one".
    EXPECT_EQ(first, second);
    EXPECT_STREQ(second, "2");
}

TEST(ThreadSafeBufferTest, LongOutputIsCutAndTerminated) {
    const std::string longText(3000, 'x');
    const char* const text = ThreadSafeFormat("%s", longText.c_str());
    EXPECT_EQ(std::strlen(text), ThreadSafeBuffer::kBufferSize - 1);
    // The buffer has room for 2047 characters and the terminator; the rest of the 3000 is dropped.
    EXPECT_EQ(std::string(text), std::string(2047, 'x'));
}

TEST(ThreadSafeBufferTest, NewBuffersAreZeroFilledAndBelongToOneThread) {
    ThreadSafeBuffer buffers;
    char* const mine = buffers.GetBuffer();
    EXPECT_TRUE(std::all_of(mine, mine + ThreadSafeBuffer::kBufferSize, [](char c) { return c == '\0'; }));
    std::strcpy(mine, "mine");
    EXPECT_EQ(buffers.GetBuffer(), mine);

    char* other = nullptr;
    bool otherZero = false;
    std::thread thread([&] {
        // The contents are examined on the thread that owns the buffer; after the join only the
        // address is used.
        other = buffers.GetBuffer();
        otherZero =
            std::all_of(other, other + ThreadSafeBuffer::kBufferSize, [](char c) { return c == '\0'; });
    });
    thread.join();
    EXPECT_NE(other, mine);
    EXPECT_TRUE(otherZero);
    EXPECT_STREQ(mine, "mine");
}

TEST(ThreadSafeBufferTest, FormatSourceErrorUsesABufferOfItsOwn) {
    const char* const formatted = ThreadSafeFormat("%s", "kept");
    const char* const error = FormatSourceError(SourceError{120, "login.cpp", "bad reply"});
    EXPECT_STREQ(error, "bad reply\nlogin.cpp(120)");
    EXPECT_STREQ(formatted, "kept");
}

}  // namespace
