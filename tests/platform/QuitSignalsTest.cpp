/*
 * Raises real signals in the test process and checks that a pump wrapped around a queue reports
 * one as a WM_CLOSE after the queued messages. Handlers and the noted signal belong to the
 * process, not to a pump, so each parameterized case resets them.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "platform/QueuedEventPump.h"
#include "platform/QuitSignals.h"

namespace {

using namespace platform;

class QuitSignalsTest : public ::testing::TestWithParam<int> {
protected:
    // Takes a signal that a failed case left behind, so that it cannot close the next case's pump.
    void TearDown() override {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        TakeQuitSignal();
    }
};

// The signal becomes one WM_CLOSE behind the messages already waiting, and
// the process lives on to shut down.
TEST_P(QuitSignalsTest, SignalQueuesOneCloseBehindWaitingMessages) {
    QueuedEventPump queue;
    QuitSignalEventPump pump(queue);
    // Must come before the raise, since the default action of both signals ends the process.
    ASSERT_TRUE(InstallQuitSignalHandlers());
    pump.PostMessage({WM_KEYDOWN, 'A', 0});

    ASSERT_EQ(std::raise(GetParam()), 0);

    WindowMessage message;
    ASSERT_TRUE(pump.PeekMessage(message));
    EXPECT_EQ(message.message, WM_KEYDOWN);
    ASSERT_TRUE(pump.PeekMessage(message));
    EXPECT_EQ(message.message, WM_CLOSE);
    EXPECT_FALSE(pump.PeekMessage(message)) << "one signal closes once";
    // The pump has already taken the signal.
    EXPECT_FALSE(TakeQuitSignal());
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, QuitSignalsTest, ::testing::Values(SIGTERM, SIGINT));

TEST(QuitSignalsPumpTest, WithoutSignalPassesMessagesThrough) {
    QueuedEventPump queue;
    QuitSignalEventPump pump(queue);
    queue.PostMessage({WM_CHAR, 'x', 0});
    WindowMessage message;
    ASSERT_TRUE(pump.PeekMessage(message));
    EXPECT_EQ(message, (WindowMessage{WM_CHAR, 'x', 0}));
    EXPECT_FALSE(pump.PeekMessage(message));
}

}  // namespace
