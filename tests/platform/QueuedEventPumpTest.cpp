/*
 * Checks that the pump is a first-in, first-out queue: PeekMessage hands out one posted message at
 * a time and returns false once none wait.
 */
#include <gtest/gtest.h>

#include "platform/QueuedEventPump.h"

namespace {

using namespace platform;

TEST(QueuedEventPumpTest, HandsOutPostedMessagesInOrderThenReportsEmpty) {
    QueuedEventPump pump;
    WindowMessage message;
    EXPECT_FALSE(pump.PeekMessage(message));

    pump.PostMessage({WM_KEYDOWN, 'A', 0x001E0001});
    pump.PostMessage({WM_CHAR, 'a', 0x001E0001});
    pump.PostMessage({WM_CLOSE, 0, 0});
    // PeekMessage also removes what it hands out: these three and the one posted later take four
    // calls, which leave zero pending.
    EXPECT_EQ(pump.Pending(), 3u);

    ASSERT_TRUE(pump.PeekMessage(message));
    EXPECT_EQ(message, (WindowMessage{WM_KEYDOWN, 'A', 0x001E0001}));
    // A message posted while draining goes behind the ones already waiting.
    pump.PostMessage({WM_PAINT, 0, 0});
    ASSERT_TRUE(pump.PeekMessage(message));
    EXPECT_EQ(message, (WindowMessage{WM_CHAR, 'a', 0x001E0001}));
    ASSERT_TRUE(pump.PeekMessage(message));
    EXPECT_EQ(message.message, WM_CLOSE);
    ASSERT_TRUE(pump.PeekMessage(message));
    EXPECT_EQ(message.message, WM_PAINT);
    EXPECT_FALSE(pump.PeekMessage(message));
    EXPECT_EQ(pump.Pending(), 0u);
}

}  // namespace
