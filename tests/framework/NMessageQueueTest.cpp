/*
 * Checks a message queue whose semaphore tells a consumer how many messages wait. Push adds a
 * message and raises the count; Pop takes the oldest message but leaves the count alone. A
 * consumer therefore has to wait on the semaphore once for each message it pops, and the last test
 * runs that loop on a second thread.
 */
#include "framework/NMessageQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Upper limit for a wait that should end much sooner. It turns a lost wake-up into a failed test
// instead of a hang.
constexpr uint32_t kGenerousMs = 10000;

TEST(NMessageQueueTest, NewQueueIsOkWithAnEmptySemaphore) {
    NMessageQueue queue;
    EXPECT_TRUE(queue.IsOk());
    ASSERT_NE(queue.GetSemaphore(), nullptr);
    EXPECT_EQ(queue.GetSemaphore()->GetCount(), 0);
}

TEST(NMessageQueueTest, PopOnAnEmptyQueueGivesInvalidZeroMessage) {
    NMessageQueue queue;
    // Starts with non-zero values to show that a failed Pop overwrites the message with zeros.
    NMessage message{7, 8, 9};
    EXPECT_FALSE(queue.Pop(message));
    EXPECT_EQ(message.messageId, 0u);
    EXPECT_EQ(message.param1, 0u);
    EXPECT_EQ(message.param2, 0u);
}

TEST(NMessageQueueTest, MessagesComeOutInPushOrderAndTheSemaphoreCountsThem) {
    // The second and fourth messages are equal, which shows that duplicates are neither merged nor
    // dropped.
    const std::vector<NMessage> pushed = {
        {NMSG_STOP_THREAD, 0, 0}, {1, 0xFFFFFFFF, 2}, {0x12345678, 3, 0x80000000}, {1, 0xFFFFFFFF, 2}};
    NMessageQueue queue;
    for (const NMessage& message : pushed) queue.Push(message.messageId, message.param1, message.param2);
    EXPECT_EQ(queue.GetSemaphore()->GetCount(), static_cast<int32_t>(pushed.size()));

    for (const NMessage& expected : pushed) {
        // A wait of 0 ms takes one count without blocking, and fails if the count is lower than
        // the number of messages left.
        ASSERT_TRUE(queue.GetSemaphore()->Wait(0));
        NMessage message;
        ASSERT_TRUE(queue.Pop(message));
        EXPECT_EQ(message.messageId, expected.messageId);
        EXPECT_EQ(message.param1, expected.param1);
        EXPECT_EQ(message.param2, expected.param2);
    }
    EXPECT_EQ(queue.GetSemaphore()->GetCount(), 0);
    NMessage message;
    EXPECT_FALSE(queue.Pop(message));
}

TEST(NMessageQueueTest, PopDoesNotTakeFromTheSemaphore) {
    NMessageQueue queue;
    queue.Push(1, 2, 3);
    NMessage message;
    ASSERT_TRUE(queue.Pop(message));
    EXPECT_EQ(queue.GetSemaphore()->GetCount(), 1) << "the count falls only when a waiter takes it";
}

TEST(NMessageQueueTest, ClearDropsEveryMessage) {
    NMessageQueue queue;
    queue.Push(1, 0, 0);
    queue.Push(2, 0, 0);
    queue.Clear();
    NMessage message;
    // Looks at the messages through Pop alone; the semaphore's count after Clear is not part of
    // this check.
    EXPECT_FALSE(queue.Pop(message));
    queue.Push(3, 0, 0);
    ASSERT_TRUE(queue.Pop(message));
    EXPECT_EQ(message.messageId, 3u);
}

// The owner's loop: wait for the queue's semaphore together with another object,
// then pop exactly one message per wait.
TEST(NMessageQueueTest, ConsumerWaitingWithAnotherObjectGetsEveryMessageInOrder) {
    constexpr uint32_t kMessages = 1000;
    NMessageQueue queue;
    platform::Event other(true, false);
    std::vector<uint32_t> received;

    std::thread consumer([&] {
        // The position in this array is the index that the wait returns, so 0 stands for the
        // queue.
        platform::Waitable* const objects[] = {queue.GetSemaphore(), &other};
        for (;;) {
            const std::optional<std::size_t> index = platform::WaitForAny(objects, kGenerousMs);
            // Covers the timeout too: an empty optional is unequal to 0, so the consumer ends and
            // the size check below fails.
            if (index != 0u) return;
            NMessage message;
            if (!queue.Pop(message)) return;
            if (message.messageId == NMSG_STOP_THREAD) return;
            received.push_back(message.param1);
        }
    });
    for (uint32_t i = 0; i < kMessages; ++i) queue.Push(1, i, 0);
    // Pushed last and delivered in order, so the consumer sees the 1000 numbered messages before
    // it stops.
    queue.Push(NMSG_STOP_THREAD, 0, 0);
    consumer.join();

    // Reading the list needs no lock once the consumer is joined. The size is asserted first
    // because the loop below indexes up to kMessages.
    ASSERT_EQ(received.size(), kMessages);
    for (uint32_t i = 0; i < kMessages; ++i) EXPECT_EQ(received[i], i);
    EXPECT_EQ(queue.GetSemaphore()->GetCount(), 0);
}

}  // namespace
