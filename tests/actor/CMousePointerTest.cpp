/*
 * Drives a mouse pointer actor through its messages and its process step, and checks visibility,
 * position, colour, hide countdown and frame choice. The fixture makes its own game mode, tied to
 * its own world, the live one for each test and restores the earlier mode afterwards. Countdown
 * tests count process steps, while the animation test moves the fixture clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CMousePointer.h"
#include "mode/CGameMode.h"
#include "resource/CActRes.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"

namespace {

using testkit::ActionFileMotion;
using testkit::ActionWriter;

class MousePointerTest : public testkit::ClientFolderTest {
protected:
    MousePointerTest() {
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_mode.m_world = &m_world;
    }
    // Runs after the locals of the test body are gone, so a pointer is destroyed while the test's
    // mode is still the live one.
    ~MousePointerTest() override { SetLiveGameMode(m_savedMode); }

    // Gives the pointer an act file whose action 3 has `frames` frames.
    void LoadCursorAct(CMousePointer& pointer, int32_t frames) {
        // Actions 0 to 2 get one default motion each, which puts the long action at index 3; the
        // four delays match the four actions.
        ActionWriter writer(0x0205);
        for (int32_t action = 0; action < 3; ++action) writer.Action({ActionFileMotion{}});
        writer.Action(std::vector<ActionFileMotion>(static_cast<size_t>(frames)));
        writer.Delays({1.0f, 1.0f, 1.0f, 1.0f});
        WriteDataFile("sprite/cursors.act", writer.Bytes());
        ASSERT_TRUE(m_act.Load("sprite\\cursors.act"));
        m_act.AddRef();  // the pointer gives its use back
        pointer.m_actRes = &m_act;
    }

    void Show(CMousePointer& pointer, float x, float z, intptr_t red) {
        const float point[2] = {x, z};
        // The message carries the address of a local array as an integer, so the receiver has to
        // read both floats before SendMsg returns.
        pointer.SendMsg(nullptr, CMousePointer::kMsgShowAt, reinterpret_cast<intptr_t>(point), red, 0, 0);
    }

    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
    // Belongs to the fixture and so outlives the pointer that borrows it inside a test body.
    CActRes m_act;
};

TEST_F(MousePointerTest, StartsHiddenOnTheLoopingMarkerAction) {
    CMousePointer pointer;
    EXPECT_EQ(pointer.m_visible, 0);
    EXPECT_EQ(pointer.m_screenLayer, 1);
    EXPECT_EQ(pointer.m_baseAction, CMousePointer::kMarkerAction);
    EXPECT_EQ(pointer.m_playMode, 0);
    EXPECT_EQ(pointer.m_hideCountdown, 0);
    EXPECT_TRUE(pointer.OnProcess());
    EXPECT_EQ(pointer.m_visible, 0);
}

TEST_F(MousePointerTest, ShowPlacesTheMarkerInRedOrWhite) {
    CMousePointer pointer;
    Show(pointer, 12.5f, -4.0f, 1);
    EXPECT_EQ(pointer.m_visible, 1);
    EXPECT_FLOAT_EQ(pointer.m_pos.x, 12.5f);
    EXPECT_FLOAT_EQ(pointer.m_pos.z, -4.0f);
    EXPECT_EQ(pointer.m_color, CMousePointer::kRedColor);
    Show(pointer, 3.0f, 4.0f, 0);
    EXPECT_EQ(pointer.m_color, CMousePointer::kWhiteColor);
    EXPECT_FLOAT_EQ(pointer.m_pos.x, 3.0f);
}

// Each row: the messages sent after showing the marker, then the
// visibility after each of four process steps.
struct PointerHideCase {
    const char* name;
    std::vector<std::pair<int32_t, intptr_t>> messages;  // message, value1
    std::vector<uint8_t> visibleAfterSteps;
};

TEST_F(MousePointerTest, HideMessagesHideAtOnceOrAfterTheirFrames) {
    // A countdown of n leaves the marker visible after n - 1 steps: 3 gives 1, 1, 0, 0 and 1 gives
    // 0 from the first step on.
    const std::vector<PointerHideCase> cases = {
        {"countdown of 3", {{CMousePointer::kMsgHide, 3}}, {1, 1, 0, 0}},
        {"countdown of 1", {{CMousePointer::kMsgHide, 1}}, {0, 0, 0, 0}},
        {"hide at once", {{CMousePointer::kMsgHide, 0}}, {0, 0, 0, 0}},
        {"unknown message", {{7, 3}}, {1, 1, 1, 1}},
    };
    for (const PointerHideCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMousePointer pointer;
        Show(pointer, 1.0f, 1.0f, 0);
        for (const auto& [message, value] : c.messages) pointer.SendMsg(nullptr, message, value, 0, 0, 0);
        std::vector<uint8_t> visible;
        for (int step = 0; step < 4; ++step) {
            EXPECT_TRUE(pointer.OnProcess());
            visible.push_back(pointer.m_visible);
        }
        EXPECT_EQ(visible, c.visibleAfterSteps);
    }
}

TEST_F(MousePointerTest, ShowingAgainCancelsACountdownAndUndoesAHide) {
    CMousePointer pointer;
    Show(pointer, 1.0f, 1.0f, 0);
    pointer.SendMsg(nullptr, CMousePointer::kMsgHide, 2, 0, 0, 0);
    pointer.OnProcess();
    Show(pointer, 2.0f, 2.0f, 1);
    EXPECT_EQ(pointer.m_hideCountdown, 0);
    // Five steps are more than the cancelled countdown of 2 had left, so a surviving count would
    // hide the marker here.
    for (int step = 0; step < 5; ++step) pointer.OnProcess();
    EXPECT_EQ(pointer.m_visible, 1);

    pointer.SendMsg(nullptr, CMousePointer::kMsgHide, 0, 0, 0, 0);
    EXPECT_EQ(pointer.m_visible, 0);
    Show(pointer, 2.0f, 2.0f, 0);
    EXPECT_EQ(pointer.m_visible, 1);
    EXPECT_EQ(pointer.m_hideCountdown, 0);
}

TEST_F(MousePointerTest, FramesLoopOverTheActionAndTheActionDoesNotTurn) {
    CMousePointer pointer;
    LoadCursorAct(pointer, 4);
    pointer.m_motionSpeed = 1.0f;
    // Starting the action now makes the elapsed time exactly what the clock is advanced by.
    pointer.m_actionStartTime = m_clock.TimeGetTime();
    pointer.m_curAction = 5;  // e.g. left over from a camera turn
    m_clock.AdvanceMilliseconds(50);
    pointer.OnProcess();
    EXPECT_EQ(pointer.m_curAction, CMousePointer::kMarkerAction);
    EXPECT_EQ(pointer.m_curFrame, 2);  // 50 / 24 = 2.08
    // The start time stays, so 100 ms have now passed: 100 / 24 = 4.17, cut to 4, one past the
    // last frame 3.
    m_clock.AdvanceMilliseconds(50);
    pointer.OnProcess();
    EXPECT_EQ(pointer.m_curFrame, 0);  // 4 mod 4
}

}  // namespace
