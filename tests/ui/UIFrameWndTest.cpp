#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/CClientState.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/CSnapMgr.h"
#include "ui/UIFrameWnd.h"
#include "net/UIReplayRecorder.h"
#include "ui/UIWindowMgr.h"

namespace {

// A frame window that keeps the button clicks (message 6) it receives.
class ClickLogFrame : public UIFrameWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override {
        if (message == kWndMsgCommand) {
            clicks.push_back(static_cast<int32_t>(a1));
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
    std::vector<int32_t> clicks;
};

class FakeRecorder : public UIReplayRecorder {
public:
    bool IsRecording() const override { return recording; }
    bool IsPlayingBack() const override { return false; }
    bool RecordPacket(const std::vector<uint8_t>& record, int32_t stamp, int32_t /*extra*/) override {
        records.push_back(record);
        stamps.push_back(stamp);
        return true;
    }
    bool recording = true;
    std::vector<std::vector<uint8_t>> records;
    std::vector<int32_t> stamps;
};

class UIFrameWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_windowMgr.SetScreenSize(800, 600);
        GetClientState().m_screenWidth = 800;
        GetClientState().m_screenHeight = 600;
    }
    void TearDown() override {
        SetUIReplayRecorder(nullptr);
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ReleaseCapture();
        CSnapMgr::GetInstance().Clear();
    }

    // A shown frame window of w x h at (x, y), owned by the manager.
    template <typename Window = UIFrameWnd>
    Window* AddFrame(int32_t x, int32_t y, int32_t w, int32_t h) {
        auto* window = new Window();
        window->Create(w, h);
        window->m_x = x;
        window->m_y = y;
        g_windowMgr.AddWindow(window);
        return window;
    }

    // The mouse at screen point (x, y), in the window's coordinates as the
    // manager hands it over.
    static void MoveMouse(UIWindow* window, int32_t x, int32_t y) {
        window->OnMouseMove(x - window->m_x, y - window->m_y);
    }

    testkit::ManualClock m_clock{10'000'000, 1'000};
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock}};
};

// ---- Enter and Escape ----

struct KeyCase {
    const char* name;
    int32_t defaultId;
    int32_t cancelId;
    int32_t message;
    std::vector<int32_t> expectedClicks;
};

class UIFrameWndKeyTest : public UIFrameWndTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(UIFrameWndKeyTest, EnterAndEscapeBecomeClicks) {
    const KeyCase& c = GetParam();
    ClickLogFrame window;
    if (c.defaultId >= 0) window.m_defPushId = c.defaultId;
    if (c.cancelId >= 0) window.m_defCancelPushId = c.cancelId;
    EXPECT_EQ(window.SendMsg(nullptr, c.message), 0);
    EXPECT_EQ(window.clicks, c.expectedClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIFrameWndKeyTest,
    testing::Values(KeyCase{"EnterClicksTheDefaultButton", 169, -1, kWndMsgEnter, {169}},
                    KeyCase{"EscapeClicksTheCancelButton", 169, 170, kWndMsgEscape, {170}},
                    KeyCase{"AnUnsetDefaultClicksId551", -1, -1, kWndMsgEnter, {kNoWindowId}},
                    KeyCase{"AnUnsetCancelClicksId551", 169, -1, kWndMsgEscape, {kNoWindowId}},
                    KeyCase{"ADefaultOfZeroIgnoresEnter", 0, 170, kWndMsgEnter, {}},
                    KeyCase{"ACancelOfZeroIgnoresEscape", 169, 0, kWndMsgEscape, {}}),
    [](const testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST_F(UIFrameWndTest, EnterInAChildControlReachesTheFrameAsAClick) {
    auto* window = AddFrame<ClickLogFrame>(0, 0, 100, 100);
    window->m_defPushId = 171;
    auto* child = new UIWindow();
    child->Create(10, 10);
    window->AddChild(child);
    child->SendMsg(nullptr, kWndMsgEnter);
    EXPECT_EQ(window->clicks, (std::vector<int32_t>{171}));
}

// ---- Replay records ----

TEST_F(UIFrameWndTest, AnEventRecordIs26BytesOfKind900) {
    FakeRecorder recorder;
    SetUIReplayRecorder(&recorder);
    UIFrameWnd window;
    window.m_id = 0x1234;
    window.RecordReplayEvent(169, 2, 0x01020304, -1);
    ASSERT_EQ(recorder.records.size(), 1u);
    const std::vector<uint8_t> expected = {
        0xAE, 0x08, 0x84, 0x03, 0x1A, 0x00,  // 2222, 900, 26
        0x34, 0x12, 0x00, 0x00,              // the window id
        0xA9, 0x00, 0x00, 0x00,              // 169
        0x02, 0x00, 0x00, 0x00,              // 2
        0x04, 0x03, 0x02, 0x01,              //
        0xFF, 0xFF, 0xFF, 0xFF,              // -1
    };
    EXPECT_EQ(recorder.records[0], expected);
    EXPECT_EQ(recorder.stamps[0], kReplayStampTime);
}

TEST_F(UIFrameWndTest, AByteRecordIsSixBytesLongerThanItsBlock) {
    FakeRecorder recorder;
    SetUIReplayRecorder(&recorder);
    UIFrameWnd window;
    EXPECT_EQ(window.RecordReplayBytes(0x10385, {7, 8, 9}), 9);
    ASSERT_EQ(recorder.records.size(), 1u);
    EXPECT_EQ(recorder.records[0], (std::vector<uint8_t>{0xAE, 0x08, 0x85, 0x03, 0x09, 0x00, 7, 8, 9}));
    EXPECT_EQ(recorder.stamps[0], kReplayStampNone);
}

TEST_F(UIFrameWndTest, NothingIsRecordedUnlessRecordingOrForAnEmptyOrOversizedBlock) {
    FakeRecorder recorder;
    SetUIReplayRecorder(&recorder);
    UIFrameWnd window;
    EXPECT_EQ(window.RecordReplayBytes(900, {}), 0);
    EXPECT_EQ(window.RecordReplayBytes(900, std::vector<uint8_t>(0xFFFA, 1)), 0);
    EXPECT_EQ(window.RecordReplayBytes(900, std::vector<uint8_t>(0xFFF9, 1)), 0xFFFF);
    recorder.recording = false;
    window.RecordReplayEvent(1, 2, 3, 4);
    EXPECT_EQ(window.RecordReplayBytes(900, {1}), 0);
    EXPECT_EQ(recorder.records.size(), 1u);
    SetUIReplayRecorder(nullptr);
    window.RecordReplayEvent(1, 2, 3, 4);
    EXPECT_EQ(window.RecordReplayBytes(900, {1}), 0);
}

// ---- Dragging ----

TEST_F(UIFrameWndTest, ADragFadesTheWindowAndSnapsItOntoTheScreenEdge) {
    UIFrameWnd* window = AddFrame(100, 100, 200, 100);
    window->OnLBtnDown(10, 10);
    EXPECT_EQ(g_windowMgr.GetCapture(), window);
    EXPECT_EQ(window->m_targetAlpha, UIFrameWnd::kDragAlpha);
    EXPECT_EQ(window->m_fadeStart, 1'000u);

    // The press was at screen (110, 110).
    MoveMouse(window, 60, 90);
    EXPECT_EQ(window->m_x, 50);
    EXPECT_EQ(window->m_y, 80);
    // 95 left of the start the left edge would stand at 5: it snaps onto 0.
    MoveMouse(window, 15, 110);
    EXPECT_EQ(window->m_x, 0);
    EXPECT_EQ(window->m_y, 100);
    // Further than 10 pixels beyond the edge nothing pulls it back.
    MoveMouse(window, -20, 110);
    EXPECT_EQ(window->m_x, -30);

    m_clock.AdvanceMilliseconds(40);
    window->OnLBtnUp(0, 0);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    EXPECT_EQ(window->m_targetAlpha, 255u);
    EXPECT_EQ(window->m_fadeStart, 1'040u);
}

TEST_F(UIFrameWndTest, ADraggedWindowSnapsOntoAnotherRecordedWindow) {
    UIFrameWnd* other = AddFrame(400, 300, 100, 100);
    g_windowMgr.RecordWindowRect(other);
    UIFrameWnd* window = AddFrame(100, 304, 200, 50);
    window->OnLBtnDown(0, 0);
    // Dragged 93 to the right, the right edge stands 7 left of the other's
    // left edge and the top 4 below its top: both snap.
    MoveMouse(window, 193, 304);
    EXPECT_EQ(window->m_x, 200);
    EXPECT_EQ(window->m_y, 300);
    window->OnLBtnUp(0, 0);
}

TEST_F(UIFrameWndTest, OnlyTheCaptureHolderMovesAndEndsItsDrag) {
    UIFrameWnd* window = AddFrame(100, 100, 200, 100);
    UIFrameWnd* other = AddFrame(400, 300, 100, 100);
    window->OnLBtnDown(0, 0);
    MoveMouse(other, 450, 350);
    EXPECT_EQ(other->m_x, 400);
    other->OnLBtnUp(0, 0);
    EXPECT_EQ(g_windowMgr.GetCapture(), window);
    EXPECT_EQ(window->m_targetAlpha, UIFrameWnd::kDragAlpha);
    window->OnLBtnUp(0, 0);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

TEST_F(UIFrameWndTest, MovesFarBeyondTheScreenSizeAreIgnored) {
    UIFrameWnd* window = AddFrame(100, 100, 200, 100);
    window->OnLBtnDown(0, 0);
    window->OnMouseMove(-800, 5);
    window->OnMouseMove(5, -600);
    EXPECT_EQ(window->m_x, 100);
    EXPECT_EQ(window->m_y, 100);
    window->OnMouseMove(-799, 0);
    EXPECT_EQ(window->m_x, -699);
    window->OnLBtnUp(0, 0);
}

TEST_F(UIFrameWndTest, ADockingWindowDragsAloneWithTheSnapCorrection) {
    UIFrameWnd* window = AddFrame(100, 100, 200, 100);
    CSnapMgr::GetInstance().Register(window);
    window->OnLBtnDown(0, 0);
    MoveMouse(window, 100, 550);
    EXPECT_EQ(window->m_y, 550);
    // The bottom would stand at 595: it snaps onto the screen's bottom.
    MoveMouse(window, 100, 495);
    EXPECT_EQ(window->m_y, 500);
    MoveMouse(window, 100, 5);
    EXPECT_EQ(window->m_y, 0);
    window->OnLBtnUp(0, 0);
}

class CountedWindow : public UIWindow {
public:
    explicit CountedWindow(int& deletions) : m_deletions(deletions) {}
    ~CountedWindow() override { ++m_deletions; }

private:
    int& m_deletions;
};

TEST_F(UIFrameWndTest, DestroyChildrenDeletesEveryChildAndTheManagerForgetsThem) {
    UIFrameWnd* window = AddFrame(0, 0, 50, 50);
    int deletions = 0;
    for (int i = 0; i < 3; ++i) {
        auto* child = new CountedWindow(deletions);
        child->Create(5, 5);
        window->AddChild(child);
    }
    g_windowMgr.SetCapture(window->GetChildren()[1]);
    window->DestroyChildren();
    EXPECT_TRUE(window->GetChildren().empty());
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

TEST_F(UIFrameWndTest, IsAFrameWindowOfKindOne) {
    UIFrameWnd window;
    EXPECT_TRUE(window.IsFrameWnd());
    EXPECT_EQ(window.GetKind(), 1);
    EXPECT_TRUE(window.GetSaveData().empty());
    EXPECT_EQ(window.m_defPushId, kNoWindowId);
    EXPECT_EQ(window.m_defCancelPushId, kNoWindowId);
}

}  // namespace
