#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "GameModeHarness.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"
#include "support/FakeSocket.h"
#include "ui/DragRecord.h"
#include "ui/UIFrameWnd.h"
#include "net/UIReplayRecorder.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"

namespace {

// A window of the interface that keeps the messages and drops it is given.
class EventLogFrame : public UIFrameWnd {
public:
    struct Message {
        int32_t message;
        intptr_t a1, a2, a3, a4;
    };
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        messages.push_back({message, a1, a2, a3, a4});
        return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override {
        drops.push_back({x, y, drag != nullptr ? *drag : DragRecord{}});
    }
    struct Drop {
        int32_t x, y;
        DragRecord drag;
    };
    std::vector<Message> messages;
    std::vector<Drop> drops;
};

// A window id whose item drops and edit texts a replay keeps.
constexpr int32_t kLogWindowId = 31;
// A window the factory makes and whose opening and closing a replay keeps.
constexpr int32_t kRecordedWindowId = 321;

class ReplayEventsTest : public gamemodetest::GameModeFixture {
protected:
    ReplayEventsTest() {
        CReplayMgr& replay = CReplayMgr::GetInstance();
        replay.Reset();
        replay.SetSnapshotSources({});
        CReplayFileMgr& files = CReplayFileMgr::GetInstance();
        files.SetReplayMgr(&replay);
        files.SetFileName("");
        m_files.CreateDirectories(kReplayFolder);
        GetClientState().m_curMapName = "sample";
        m_window = new EventLogFrame();
        m_window->Create(50, 50);
        m_edit = new UIEditCtrl();
        m_edit->Create(40, 16);
        m_window->AddChild(m_edit);
        g_windowMgr.AddWindowAtBack(m_window);
        g_windowMgr.RegisterWindow(kLogWindowId, m_window);
    }
    ~ReplayEventsTest() override { CReplayMgr::GetInstance().Reset(); }

    // A session of interface events as the windows record them: window 321
    // opened at 0 ms, the log window's clicks, drop and edit texts at 100 ms,
    // its text events at 150 and 175 ms, 321 closed at 200 ms.
    void RecordSession() {
        CReplayMgr& replay = CReplayMgr::GetInstance();
        // Window openings and closings are kept with options 0, 2 and 8.
        std::vector<uint8_t> options(10, 0);
        options[0] = options[2] = options[8] = 1;
        replay.SetRecordOptions(options.data(), options.size());
        ASSERT_TRUE(replay.StartRecording());
        ASSERT_NE(g_windowMgr.MakeWindow(kRecordedWindowId), nullptr);
        m_clock.AdvanceMilliseconds(100);
        m_window->RecordReplayEvent(171, 2, 3, -4);
        m_window->RecordReplayMsgEvent(22, 5, 6, 7, 8);
        m_window->RecordReplayItemEvent(12, 34, RecordedDrag(), -1);
        m_edit->SetText("typed line");
        EXPECT_GT(m_window->RecordReplayEditTexts(), 0);
        m_clock.AdvanceMilliseconds(50);
        m_window->RecordReplayTextEvent(9, "said once");
        m_clock.AdvanceMilliseconds(25);
        m_window->RecordReplayTextEvent2(9, 10, "said twice");
        m_clock.AdvanceMilliseconds(25);
        ASSERT_TRUE(g_windowMgr.DeleteWindow(kRecordedWindowId));
        replay.StopRecording();
        // Recording drove no window; the playback starts from a blank edit.
        ASSERT_TRUE(m_window->messages.empty());
        ASSERT_TRUE(m_window->drops.empty());
        m_edit->SetText("");
    }

    static DragRecord RecordedDrag() {
        DragRecord drag;
        drag.values = {1, 17, 3, -1, 500, 450, 4, 1};
        drag.texts = {"Red Potion", "501", ""};
        drag.slots[0] = 9;
        drag.extraFlag = 1;
        drag.optionCount = 1;
        drag.options[0] = {1234, 7};
        return drag;
    }

    void StartPlayback() {
        CReplayFileMgr& files = CReplayFileMgr::GetInstance();
        files.RefreshFileList();
        ASSERT_TRUE(files.SelectEntry(0));
        ASSERT_EQ(files.OpenReplayFile(), 1);
        ASSERT_TRUE(CReplayMgr::GetInstance().StartPlayback());
    }

    EventLogFrame* m_window = nullptr;
    UIEditCtrl* m_edit = nullptr;
    CGameMode m_mode;
};

// A session recorded through the recorder and the windows, saved, loaded
// and played through the game mode's dispatch: every event reaches its
// window at its time.
TEST_F(ReplayEventsTest, ARecordedSessionPlaysBackToItsWindows) {
    RecordSession();
    ASSERT_FALSE(g_windowMgr.IsWindowOpen(kRecordedWindowId));
    StartPlayback();

    m_mode.DispatchPackets();
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kRecordedWindowId)) << "909 opens the window";
    EXPECT_TRUE(m_window->messages.empty()) << "nothing of 100 ms is due yet";

    m_clock.AdvanceMilliseconds(100);
    m_mode.DispatchPackets();
    // The click comes back as message 6, the message event as its message.
    const std::vector<std::array<intptr_t, 5>> expected = {{6, 171, 2, 3, -4}, {22, 5, 6, 7, 8}};
    std::vector<std::array<intptr_t, 5>> received;
    for (const EventLogFrame::Message& m : m_window->messages) {
        if (m.message == 6 || m.message == 22) received.push_back({m.message, m.a1, m.a2, m.a3, m.a4});
    }
    EXPECT_EQ(received, expected);
    ASSERT_EQ(m_window->drops.size(), 1u);
    const EventLogFrame::Drop& drop = m_window->drops[0];
    EXPECT_EQ(drop.x, 12);
    EXPECT_EQ(drop.y, 34);
    const DragRecord sent = RecordedDrag();
    EXPECT_EQ(drop.drag.values, sent.values);
    EXPECT_EQ(drop.drag.texts, sent.texts);
    EXPECT_EQ(drop.drag.slots, sent.slots);
    EXPECT_EQ(drop.drag.options[0].value, 1234);
    EXPECT_EQ(drop.drag.options[0].param, 7);
    EXPECT_STREQ(m_edit->GetText(), "typed line");

    // The text events go to the window's edit control in turn.
    m_clock.AdvanceMilliseconds(50);
    m_mode.DispatchPackets();
    EXPECT_STREQ(m_edit->GetText(), "said once");
    m_clock.AdvanceMilliseconds(25);
    m_mode.DispatchPackets();
    EXPECT_STREQ(m_edit->GetText(), "said twice");
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kRecordedWindowId));

    m_clock.AdvanceMilliseconds(25);
    m_mode.DispatchPackets();
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kRecordedWindowId)) << "914 closes the window";
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 0);
}

// The same event from a server drives no window: only a replay does.
TEST_F(ReplayEventsTest, AnInterfaceEventOutsideAReplayDoesNothing) {
    testkit::FakeSocketFactory sockets;
    testkit::ScopedServices net{platform::Services{.sockets = &sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> peer = sockets.QueuePeer();
    ASSERT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
    // A server frames the id by the word after it, which an event takes for
    // its kind: these arrive as whole packets of 909 and 900 bytes.
    std::vector<uint8_t> open(909, 0);
    const uint8_t openHeader[] = {0xAE, 0x08, 0x8D, 0x03, 0x0A, 0x00, 0x41, 0x01, 0x00, 0x00};
    std::copy(std::begin(openHeader), std::end(openHeader), open.begin());
    std::vector<uint8_t> click(900, 0);
    const uint8_t clickHeader[] = {0xAE, 0x08, 0x84, 0x03, 0x1A, 0x00, 0xF0, 0x00, 0x00, 0x00, 1, 0, 0, 0};
    std::copy(std::begin(clickHeader), std::end(clickHeader), click.begin());
    peer->Deliver(open);
    peer->Deliver(click);
    m_mode.DispatchPackets();
    EXPECT_TRUE(peer->incoming.empty()) << "both packets were taken";
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kRecordedWindowId));
    EXPECT_TRUE(m_window->messages.empty());
    CMorConnection::GetInstance()->Disconnect();
}

}  // namespace
