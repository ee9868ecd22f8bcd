#include "framework/CMouse.h"

#include <gtest/gtest.h>

#include "platform/Services.h"
#include "platform/WindowMessages.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

using platform::MakeLParam;

class CMouseTest : public ::testing::Test {
protected:
    CMouseTest() : m_services(MakeServices()) {}

    platform::Services MakeServices() {
        platform::Services services;
        services.clock = &m_clock;
        return services;
    }

    // One frame: the messages, then the update; returns the left state.
    int LeftFrame(uint32_t message = platform::WM_NULL) {
        if (message != platform::WM_NULL) m_mouse.OnMessage(message, 0, 0);
        m_mouse.Update();
        m_clock.AdvanceMilliseconds(100);
        return m_mouse.GetLBtn();
    }

    testkit::ManualClock m_clock{10'000'000, 1'000'000};
    testkit::ScopedServices m_services;
    CMouse m_mouse;
};

TEST_F(CMouseTest, PressHoldRelease) {
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONDOWN), BTN_PRESSED);
    EXPECT_TRUE(m_mouse.IsCaptured());
    EXPECT_EQ(LeftFrame(), BTN_HELD);
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONUP), BTN_RELEASED);
    EXPECT_FALSE(m_mouse.IsCaptured());
    EXPECT_EQ(LeftFrame(), BTN_UP);
}

TEST_F(CMouseTest, PressAndReleaseWithinOneFrameShowsNothing) {
    m_mouse.OnMessage(platform::WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONUP), BTN_UP);
}

TEST_F(CMouseTest, SecondPressWithin500MsIsDoubleClickAndThirdStartsOver) {
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONDOWN), BTN_PRESSED);
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONUP), BTN_RELEASED);
    EXPECT_EQ(LeftFrame(), BTN_UP);
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONDOWN), BTN_DBLCLK);  // 300 ms after the first
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONUP), BTN_RELEASED);
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONDOWN), BTN_PRESSED);
}

TEST_F(CMouseTest, PressAfter500MsIsNoDoubleClick) {
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONDOWN), BTN_PRESSED);
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONUP), BTN_RELEASED);
    m_clock.AdvanceMilliseconds(400);
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONDOWN), BTN_PRESSED);
}

TEST_F(CMouseTest, MoveBetweenPressesCancelsDoubleClick) {
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONDOWN), BTN_PRESSED);
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONUP), BTN_RELEASED);
    m_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, MakeLParam(5, 6));
    EXPECT_EQ(LeftFrame(), BTN_UP);
    EXPECT_EQ(m_mouse.GetXDelta(), 5);
    EXPECT_EQ(m_mouse.GetYDelta(), 6);
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONDOWN), BTN_PRESSED);
}

TEST_F(CMouseTest, FirstPressRightAfterStartIsNoDoubleClick) {
    testkit::ManualClock early;  // the tick starts at 0
    platform::Services services;
    services.clock = &early;
    testkit::ScopedServices scoped(services);
    CMouse mouse;
    early.AdvanceMilliseconds(100);
    mouse.OnMessage(platform::WM_RBUTTONDOWN, 0, 0);
    mouse.Update();
    EXPECT_EQ(mouse.GetRBtn(), BTN_PRESSED);
}

TEST_F(CMouseTest, NegativePositionsAndLastWheelWins) {
    m_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, MakeLParam(-20, 300));
    m_mouse.OnMessage(platform::WM_MOUSEWHEEL, platform::MakeWParam(0, static_cast<uint32_t>(-120)), 0);
    m_mouse.OnMessage(platform::WM_MOUSEWHEEL, platform::MakeWParam(0, 240), 0);
    m_mouse.Update();
    EXPECT_EQ(m_mouse.GetXPos(), -20);
    EXPECT_EQ(m_mouse.GetYPos(), 300);
    EXPECT_EQ(m_mouse.GetWheel(), 240);
    m_mouse.Update();
    EXPECT_EQ(m_mouse.GetWheel(), 0);
    EXPECT_EQ(m_mouse.GetXDelta(), 0);
}

TEST_F(CMouseTest, SetPosReportsNoMovement) {
    m_mouse.SetXPos(-100);
    m_mouse.SetYPos(-100);
    m_mouse.Update();
    EXPECT_EQ(m_mouse.GetXPos(), -100);
    EXPECT_EQ(m_mouse.GetXDelta(), 0);
    EXPECT_EQ(m_mouse.GetYDelta(), 0);
}

TEST_F(CMouseTest, AfterDeactivationButtonsReadUpUntilPressedAgain) {
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONDOWN), BTN_PRESSED);
    m_mouse.ClearButtons();
    m_mouse.SetInWindow(false);
    m_mouse.Update();  // nothing while outside
    EXPECT_EQ(m_mouse.GetLBtn(), BTN_UP);
    m_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, 0);
    EXPECT_TRUE(m_mouse.IsInWindow());
    EXPECT_EQ(LeftFrame(), BTN_UP);
    m_clock.AdvanceMilliseconds(600);
    EXPECT_EQ(LeftFrame(platform::WM_LBUTTONDOWN), BTN_PRESSED);
}

}  // namespace
