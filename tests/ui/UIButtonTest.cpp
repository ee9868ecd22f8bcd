/*
 * Drives UIButton and UITextButton by calling their mouse handlers directly, with points relative
 * to the button, and checks the state, the mouse capture and what reaches the parent. A press
 * moves a button to state 2 and the release decides whether a click is sent, so the order of the
 * calls is part of each case. The parent records the messages instead of acting on them. The
 * capture lives in the global g_windowMgr, which the tests share.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextButton.h"

namespace {

// A parent that keeps the messages its buttons send.
class ButtonParent : public UIWindow {
public:
    struct Received {
        int32_t message;
        intptr_t a1;
        intptr_t a2;
    };
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t = 0,
                     intptr_t = 0) override {
        // Keeps what the tests compare; the sender and the last two arguments are dropped.
        received.push_back({message, a1, a2});
        return 0;
    }
    std::vector<Received> received;
};

class UIButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parent.Create(100, 100);
        m_parent.m_id = 120;
        m_button = new UIButton();
        m_button->Create(40, 20);
        m_button->m_id = 169;
        m_button->m_clickParam = 7;
        m_parent.AddChild(m_button);
    }
    // A test may end with the button still pressed. This runs before the fixture's members are
    // destroyed, so the capture is given up while the button still exists.
    void TearDown() override { g_windowMgr.ReleaseCapture(); }

    // Declared before m_services, which holds its address: members are destroyed in reverse order,
    // so the clock outlives the services.
    testkit::ManualClock m_clock;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock}};
    ButtonParent m_parent;
    UIButton* m_button = nullptr;
};

TEST_F(UIButtonTest, PressDragOutAndBackThenReleaseClicksOnce) {
    std::vector<int32_t> states;
    m_button->OnLBtnDown(5, 5);
    states.push_back(m_button->m_state);
    // The button is 40 wide, so x 50 is outside: the state falls to 0 but the press is remembered.
    m_button->OnMouseMove(50, 5);
    states.push_back(m_button->m_state);
    m_button->OnMouseMove(5, 5);
    states.push_back(m_button->m_state);
    m_button->OnLBtnUp(5, 5);
    states.push_back(m_button->m_state);
    EXPECT_EQ(states, (std::vector<int32_t>{2, 0, 2, 1}));
    ASSERT_EQ(m_parent.received.size(), 1u);
    EXPECT_EQ(m_parent.received[0].message, kWndMsgCommand);
    EXPECT_EQ(m_parent.received[0].a1, 169);
    EXPECT_EQ(m_parent.received[0].a2, 7);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

TEST_F(UIButtonTest, ReleaseOutsideSendsNothingAndReleasesTheCapture) {
    m_button->OnLBtnDown(5, 5);
    // x 40 is the first column outside, as the button covers 0..39.
    m_button->OnLBtnUp(40, 5);
    EXPECT_EQ(m_button->m_state, 0);
    EXPECT_TRUE(m_parent.received.empty());
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

TEST_F(UIButtonTest, AReleaseWithoutThePressChangesNothing) {
    m_button->OnLBtnUp(5, 5);
    EXPECT_EQ(m_button->m_state, 0);
    EXPECT_TRUE(m_parent.received.empty());
}

TEST_F(UIButtonTest, ADeactivatedButtonIsHiddenAndIgnoresTheMouse) {
    m_button->SetActive(false);
    EXPECT_EQ(m_button->m_isShown, 0);
    m_button->OnLBtnDown(5, 5);
    // On an active button a move inside could change the state; here it must stay 0.
    m_button->OnMouseMove(5, 5);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    EXPECT_EQ(m_button->m_state, 0);
    m_button->SetActive(true);
    EXPECT_EQ(m_button->m_isShown, 1);
    m_button->OnLBtnDown(5, 5);
    EXPECT_EQ(m_button->m_state, 2);
}

TEST_F(UIButtonTest, ATextButtonReportsLeftAndRightClicksWithItsLinkValue) {
    auto* link = new UITextButton();
    link->SetTextAndStyle("Open", 0x112233, 0, 12, false, false);
    link->m_hoverColour = 0x445566;
    link->m_id = 411;
    link->m_linkParam = 3;
    m_parent.AddChild(link);
    // Four bytes at height 12: 4 * 12 / 2 + 12 wide, 14 high.
    EXPECT_EQ(link->m_width, 36);
    EXPECT_EQ(link->m_height, 14);
    link->OnMouseMove(2, 2);
    EXPECT_EQ(link->m_textColour, 0x445566u);
    link->OnLBtnDown(2, 2);
    link->OnLBtnUp(2, 2);
    // There is no OnRBtnUp in this test: the right press alone yields the second message.
    link->OnRBtnDown(2, 2);
    link->OnMouseMove(50, 2);
    EXPECT_EQ(link->m_textColour, 0x112233u);
    ASSERT_EQ(m_parent.received.size(), 2u);
    EXPECT_EQ(m_parent.received[0].message, UITextButton::kMsgLeftClick);
    EXPECT_EQ(m_parent.received[0].a1, 411);
    EXPECT_EQ(m_parent.received[0].a2, 3);
    EXPECT_EQ(m_parent.received[1].message, UITextButton::kMsgRightClick);
}

}  // namespace
