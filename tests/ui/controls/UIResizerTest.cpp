/*
 * Drives a resize grip with pointer input and checks the sizes it proposes to its parent.
 * ResizeTarget does not apply a proposal: it writes down the proposals and the KeepOnScreen calls
 * in one list, so a test can compare a whole drag, order included. AddGrip builds the parent with
 * its grip and Drag plays the input, while the tests for the size table, the colours and the
 * bitmap call UIResizer directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIResizer.h"

namespace {

using controltest::ControlTest;
using controltest::kKey;

// A parent that records the size proposals and its KeepOnScreen runs.
class ResizeTarget : public testkit::RecordingWindow {
public:
    explicit ResizeTarget(testkit::WindowLog& log) : RecordingWindow(log, "target") {}
    void KeepOnScreen() override { events.push_back("KeepOnScreen"); }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        if (message == UIResizer::kMsgResize) {
            // An entry is the direction followed by the proposed size, such as "0 210x100".
            events.push_back(std::to_string(a1) + " " + std::to_string(a2) + "x" + std::to_string(a3));
        }
        return RecordingWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
    std::vector<std::string> events;
};

class UIResizerTest : public ControlTest {
protected:
    // A 200 x 100 parent at (100, 100) with a 10 x 10 grip at (0, 90).
    UIResizer* AddGrip(int32_t direction) {
        m_target = new ResizeTarget(m_windows.log);
        m_target->m_x = 100;
        m_target->m_y = 100;
        m_target->m_width = 200;
        m_target->m_height = 100;
        g_windowMgr.RegisterWindow(500, m_target);
        g_windowMgr.AddWindow(m_target);
        auto* grip = new UIResizer();
        grip->Create(10, 10);
        grip->Move(0, 90);
        grip->SetDirection(direction);
        m_target->AddChild(grip);
        return grip;
    }
    void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
        // Press, move and release go in separate frames: the grip takes the capture at the press
        // and answers the later move and release only while it holds it.
        Frame({Move(fromX, fromY), Message(platform::WM_LBUTTONDOWN)});
        Frame({Move(toX, toY)});
        Frame({Message(platform::WM_LBUTTONUP)});
    }

    ResizeTarget* m_target = nullptr;
};

TEST_F(UIResizerTest, ProposalFollowsTheDirectionTable) {
    struct Case {
        int32_t direction;
        int32_t width;
        int32_t height;
    };
    // Start 200 x 100, pointer moved by (+7, -3).
    const Case cases[] = {{0, 193, 100}, {1, 207, 100}, {2, 200, 103}, {3, 200, 97},  {4, 193, 103},
                          {5, 207, 103}, {6, 193, 97},  {7, 207, 97},  {8, 200, 100}, {-1, 200, 100}};
    for (const Case& c : cases) {
        int32_t width = 0;
        int32_t height = 0;
        // The dragged edge decides the sign: left gives 200 - 7 = 193, right 200 + 7 = 207, top
        // 100 + 3 = 103 and bottom 100 - 3 = 97. Directions 4 to 7 combine two edges; 8 and -1
        // change nothing.
        UIResizer::ProposeSize(c.direction, 200, 100, 7, -3, width, height);
        EXPECT_EQ(width, c.width) << c.direction;
        EXPECT_EQ(height, c.height) << c.direction;
    }
}

TEST_F(UIResizerTest, DragProposesSizesToTheParentAndKeepsItOnScreenAtRelease) {
    UIResizer* grip = AddGrip(UIResizer::kLeft);
    Drag(105, 195, 95, 199);  // the press frame's move proposes the size unchanged
    // The left edge moves 10 pixels outwards, so 200 + 10 = 210. The 4 pixels downwards do not
    // count for this direction.
    EXPECT_EQ(m_target->events, (std::vector<std::string>{"0 200x100", "0 210x100", "KeepOnScreen"}));
    EXPECT_EQ(grip->m_startWidth, 200);
    EXPECT_EQ(grip->m_startHeight, 100);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

TEST_F(UIResizerTest, BottomRightCornerFollowsBothAxes) {
    AddGrip(UIResizer::kBottomRight);
    // The pointer moves by (+20, -15), which gives 200 + 20 = 220 and 100 - 15 = 85.
    Drag(105, 195, 125, 180);
    EXPECT_EQ(m_target->events, (std::vector<std::string>{"7 200x100", "7 220x85", "KeepOnScreen"}));
}

TEST_F(UIResizerTest, WithoutTheCaptureMovesAndReleasesDoNothing) {
    UIResizer* grip = AddGrip(UIResizer::kRight);
    grip->OnMouseMove(3, 3);
    grip->OnLBtnUp(3, 3);
    EXPECT_TRUE(m_target->events.empty());
}

TEST_F(UIResizerTest, DefaultColoursDrawNothingVisibleAndSetColoursDrawTheBar) {
    UIResizer grip;
    grip.Create(6, 5);
    Draw(grip);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(Pixel(grip, x, y), kKey) << x << "," << y;
    }
    // Both colours read the same in the fill and the surface byte orders.
    grip.SetColors(0xFF204020, 0xFF608060);
    Draw(grip);
    EXPECT_EQ(Pixel(grip, 5, 1), 0xFF204020u);
    EXPECT_EQ(Pixel(grip, 0, 2), 0xFF608060u);
    EXPECT_EQ(Pixel(grip, 5, 4), 0xFF608060u);
}

TEST_F(UIResizerTest, BitmapGivesTheSizeAndAMissingOneKeepsIt) {
    WriteInterfaceBitmap("grip.bmp", 9, 4, 0xFF808000);
    UIResizer grip;
    grip.SetBitmapName("유저인터페이스\\grip.bmp");
    EXPECT_EQ(grip.m_width, 9);
    EXPECT_EQ(grip.m_height, 4);
    grip.SetBitmapName("유저인터페이스\\missing.bmp");
    EXPECT_EQ(grip.m_width, 9);
    EXPECT_EQ(grip.m_height, 4);
    // Set again before drawing, because the last name given has no picture behind it.
    grip.SetBitmapName("유저인터페이스\\grip.bmp");
    grip.Create(grip.m_width, grip.m_height);
    Draw(grip);
    EXPECT_EQ(Pixel(grip, 8, 3), 0xFF808000u);
}

}  // namespace
