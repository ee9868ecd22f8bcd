/*
 * Drives the slot machine window through a fake clock and checks its frame timing, its click
 * request and its closing. A test usually writes the sprite files first, opens the window through
 * the window manager, then alternates Step calls with clicks and with SendMsg, which hands over
 * the item id (third argument 0) or the server's answer (third argument 1). The delays are tested
 * at their edge: a step of exactly the limit changes nothing, and one more millisecond does.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/SpriteWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/CUICollectionSystemWnd.h"

namespace slotmachinetest {

using itemwndtest::ItemModeCall;
using Bytes = std::vector<uint8_t>;

// Picture indexes run from 0 to 7, so the winning stop frame 7 is the last one before the counter
// wraps.
constexpr int32_t kFrames = 8;

// "sprite\collection_slotmachine.*": eight 2 x 2 pictures; actions 0 and 1
// each show picture i in motion i.
class CUICollectionSystemWndTest : public itemwndtest::ItemWindowTest {
protected:
    // The resource types are static because the singleton cache is handed their addresses, which
    // must stay valid after one fixture is gone and the next is built.
    CUICollectionSystemWndTest() {
        static CActRes actType;
        static CSprRes sprType;
        CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actType);
        CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &sprType);
    }
    // Must run before OpenMachine, since a window opened without these files has a null m_act.
    // Picture i is reached through clip.spriteIndex = i, and the same motion list is written twice
    // so that the action chosen by a click has eight motions too.
    void WriteSlotMachine() {
        testkit::SpriteWriter sprite(0x0101);
        for (int32_t frame = 0; frame < kFrames; ++frame) sprite.RawImage(2, 2, std::vector<uint8_t>(4, 1));
        WriteDataFile("sprite/collection_slotmachine.spr", sprite.PaletteEntry(1, 200, 0, 0).Bytes());
        std::vector<testkit::ActionFileMotion> motions;
        for (int32_t frame = 0; frame < kFrames; ++frame) {
            testkit::ActionFileClip clip;
            clip.clip.spriteIndex = frame;
            testkit::ActionFileMotion motion;
            motion.clips.push_back(clip);
            motions.push_back(motion);
        }
        WriteDataFile("sprite/collection_slotmachine.act",
                      testkit::ActionWriter(0x0205).Action(motions).Action(motions).Bytes());
    }
    // Gives null when the manager makes nothing or makes a window of another class, so callers
    // assert on the result before using it.
    static CUICollectionSystemWnd* OpenMachine() {
        return dynamic_cast<CUICollectionSystemWnd*>(g_windowMgr.MakeWindow(CUICollectionSystemWnd::kWindowId));
    }
    // One frame of the window: its process step, then its drawing.
    void Step(CUICollectionSystemWnd& machine, double milliseconds) {
        m_clock.AdvanceMilliseconds(milliseconds);
        machine.OnProcess();
        // OnProcess may have closed the window, so it is looked up again by id before the pointer
        // is used for drawing.
        if (g_windowMgr.IsWindowOpen(CUICollectionSystemWnd::kWindowId)) machine.OnDraw();
    }
};

TEST_F(CUICollectionSystemWndTest, TheMachineStandsInTheMiddleAndCyclesEveryFifteenMilliseconds) {
    WriteSlotMachine();
    CUICollectionSystemWnd* machine = OpenMachine();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->m_width, 196);
    EXPECT_EQ(machine->m_height, 256);
    EXPECT_EQ(machine->m_x, 800 / 2 - 98);
    EXPECT_EQ(machine->m_y, 600 / 2 - 128);
    ASSERT_NE(machine->m_act, nullptr);
    Step(*machine, 0);
    // The starting frame is read after a first step instead of being assumed to be 0; the later
    // checks are relative to it.
    const int32_t first = machine->m_frame;
    Step(*machine, 15);
    EXPECT_EQ(machine->m_frame, first) << "15 ms is not more than the delay";
    Step(*machine, 1);
    EXPECT_EQ(machine->m_frame, (first + 1) % kFrames);
    // One advance is already done, so seven more steps of 16 ms make eight in all and lead back to
    // the starting frame.
    for (int32_t i = 0; i < kFrames - 1; ++i) Step(*machine, 16);
    EXPECT_EQ(machine->m_frame, first) << "the frames wrap at the motion count";
}

TEST_F(CUICollectionSystemWndTest, TheFirstClickPullsWithTheItemIdAndLaterClicksDoNothing) {
    WriteSlotMachine();
    RunInGame([&] {
        CUICollectionSystemWnd* machine = OpenMachine();
        ASSERT_NE(machine, nullptr);
        machine->SendMsg(nullptr, CUICollectionSystemWnd::kMsgSlotMachine, 0, 4321);
        Click(machine->m_x + 50, machine->m_y + 50);
        EXPECT_EQ(machine->m_action, 1);
        Click(machine->m_x + 60, machine->m_y + 60);
        EXPECT_EQ(machine->m_x, 800 / 2 - 98) << "the machine cannot be dragged";
        g_windowMgr.RemoveAllWindows();
    });
    // Whole lists are compared, so a second request caused by the second click would fail here.
    EXPECT_EQ(Requests(), (std::vector<ItemModeCall>{{282, 4321, 0, 0}}));
    // The bytes are little-endian: id 0x08B5 gives B5 08, and item 4321 is 0x10E1, which gives E1
    // 10 00 00.
    EXPECT_EQ(PacketsWithId(0x08B5), (std::vector<Bytes>{{0xB5, 0x08, 0xE1, 0x10, 0x00, 0x00}}));
}

// The server's answer names the stop frame: 7 for a win, 3 otherwise. From
// then on the frames step every 200 ms from frame 0; the machine freezes on
// the stop frame and closes more than 2000 ms after it first showed.
TEST_F(CUICollectionSystemWndTest, AfterTheAnswerTheMachineStopsOnItsFrameAndClosesTwoSecondsLater) {
    WriteSlotMachine();
    for (const int32_t stopFrame : {7, 3}) {
        SCOPED_TRACE(stopFrame);
        g_windowMgr.RemoveAllWindows();
        CUICollectionSystemWnd* machine = OpenMachine();
        ASSERT_NE(machine, nullptr);
        Step(*machine, 0);
        machine->OnLBtnDown(10, 10);
        Step(*machine, 16);
        machine->SendMsg(nullptr, CUICollectionSystemWnd::kMsgSlotMachine, 1, stopFrame);
        EXPECT_EQ(machine->m_frame, 0);
        EXPECT_EQ(machine->m_frameDelay, 200);
        Step(*machine, 200);
        EXPECT_EQ(machine->m_frame, 0) << "200 ms is not more than the delay";
        for (int32_t frame = 1; frame <= stopFrame; ++frame) {
            // The 200 ms step above already counts towards frame 1, so 1 ms completes 201; each
            // later frame needs its own 201 ms.
            Step(*machine, frame == 1 ? 1 : 201);
            EXPECT_EQ(machine->m_frame, frame);
        }
        EXPECT_FALSE(machine->m_stopped);
        // Reaching the stop frame does not set m_stopped yet; the next process step does, and the
        // closing time is counted from there: 1000 + 1000 ms is still open, 2001 ms is closed.
        Step(*machine, 1);
        EXPECT_TRUE(machine->m_stopped);
        Step(*machine, 1000);
        EXPECT_EQ(machine->m_frame, stopFrame) << "the picture is frozen";
        Step(*machine, 1000);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(CUICollectionSystemWnd::kWindowId));
        Step(*machine, 1);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(CUICollectionSystemWnd::kWindowId));
    }
}

// Without its pictures the machine has no frame to stop on: it still closes
// two seconds after the answer instead of waiting for ever.
TEST_F(CUICollectionSystemWndTest, WithoutItsActionFileTheMachineClosesTwoSecondsAfterTheAnswer) {
    CUICollectionSystemWnd* machine = OpenMachine();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->m_act, nullptr);
    Step(*machine, 0);
    machine->OnLBtnDown(10, 10);
    machine->SendMsg(nullptr, CUICollectionSystemWnd::kMsgSlotMachine, 1, 7);
    // The stop is noticed in this step, not in SendMsg, so the 2000 ms below start here, 16 ms
    // after the answer.
    Step(*machine, 16);
    EXPECT_TRUE(machine->m_stopped);
    Step(*machine, 2000);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(CUICollectionSystemWnd::kWindowId));
    Step(*machine, 1);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(CUICollectionSystemWnd::kWindowId));
}

}  // namespace slotmachinetest
