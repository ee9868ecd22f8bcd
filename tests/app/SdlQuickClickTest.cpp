// Quick clicks through the real input path: SDL's event queue, the SDL event
// pump, the window procedure's pump, the mouse object and the window manager
// (or the game mode's world input). A press and its release pushed together,
// as a quick click, a touchpad tap or a click during a slow frame arrives,
// must each reach the windows.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "SdlEventQueue.h"
#include "3dlib/CActorPickNode.h"
#include "world/CView.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "framework/CMouse.h"
#include "mode/CGameMode.h"
#include "mode/CLoginMode.h"
#include "data/CharacterRecord.h"
#include "mode/GameModeMapFixture.h"
#include "platform/native/SdlEventPump.h"
#include "support/LoginRecords.h"
#include "support/RecordingWindows.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UISlotBmpButton.h"
#include "ui/windows/login/CharacterListTestSupport.h"
#include "ui/windows/login/UINewSelectCharWnd.h"

namespace {

// SDL's event queue (no video: the events are pushed by the test) read by
// the real event pump, installed as the main window's queue.
class SdlQuickClicks {
public:
    SdlQuickClicks() {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SetMainEventPump(&m_pump);
    }
    ~SdlQuickClicks() {
        SetMainEventPump(nullptr);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    SdlQuickClicks(const SdlQuickClicks&) = delete;
    SdlQuickClicks& operator=(const SdlQuickClicks&) = delete;

    // The cursor goes to (x, y), and the left button goes down and up there,
    // all waiting in SDL's queue before the next frame.
    static void PushClick(int32_t x, int32_t y) {
        sdlinput::PushMotion(x, y);
        for (const uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) sdlinput::PushLeftButton(type, x, y);
    }
    static void PushClickOn(const UIWindow& window) {
        int32_t x = 0;
        int32_t y = 0;
        window.GetGlobalCoor(x, y);
        PushClick(x + window.m_width / 2, y + window.m_height / 2);
    }

    // Runs `frame` until `done` holds, at most kFrameLimit times; true when it held.
    static bool RunFramesUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
        for (int count = 0; count < kFrameLimit; ++count) {
            frame();
            if (done()) return true;
        }
        return false;
    }

private:
    static constexpr int kFrameLimit = 20;

    platform::SdlEventPump m_pump;
};

// One frame of the login mode's input: the pump, the mouse, the windows.
void InterfaceFrame() {
    PumpWindowMessages();
    g_mouse.Update();
    g_windowMgr.ProcessInput();
}

// ---- A button ----

class SdlQuickClickButtonTest : public ::testing::Test {
protected:
    SdlQuickClickButtonTest() { g_mouse = CMouse(); }
    ~SdlQuickClickButtonTest() override {
        g_windowMgr.ReleaseCapture();
        g_mouse = CMouse();
    }

    testkit::RecordingWindows m_windows;
    SdlQuickClicks m_sdl;
};

TEST_F(SdlQuickClickButtonTest, AQuickClickOnAButtonClicksItOnce) {
    constexpr int32_t kParentId = 120;
    constexpr int32_t kButtonId = 169;
    testkit::RecordingWindow& parent = m_windows.Open(kParentId, 100, 100, 200, 100);
    auto* button = new UIButton();
    button->Create(40, 20);
    button->Move(30, 40);
    button->m_id = kButtonId;
    parent.AddChild(button);

    SdlQuickClicks::PushClickOn(*button);
    auto clicks = [&] {
        int count = 0;
        for (const testkit::ReceivedWindowMessage& message : m_windows.log.messages) {
            if (message.windowId == kParentId && message.message == kWndMsgCommand &&
                message.values[0] == kButtonId)
                ++count;
        }
        return count;
    };
    // Pressed first (the capture is set), then released: the click.
    ASSERT_TRUE(SdlQuickClicks::RunFramesUntil(InterfaceFrame, [&] { return clicks() > 0; }));
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    for (int frame = 0; frame < 3; ++frame) InterfaceFrame();
    EXPECT_EQ(clicks(), 1);
}

// ---- A slot of the character selection, then its Start button ----

class SdlQuickClickSlotTest : public charlisttest::CharacterListTest {
protected:
    SdlQuickClickSlotTest() { g_newCharacterRecord.fill(0); }
    ~SdlQuickClickSlotTest() override { g_newCharacterRecord.fill(0); }

    std::unique_ptr<SdlQuickClicks> m_sdl;
};

TEST_F(SdlQuickClickSlotTest, QuickClicksOnASlotAndOnStartEnterTheMapWithThatCharacter) {
    for (const int32_t slot : {0, 2}) {
        testkit::TestCharacter character;
        character.id = 10 + slot;
        character.job = 1;
        character.name = slot == 0 ? "Alden" : "Berit";
        character.slot = slot;
        AddCharacter(character);
    }
    RunWithCharacters([&] {
        m_sdl = std::make_unique<SdlQuickClicks>();
        auto* login = dynamic_cast<charlisttest::CharacterListLoginMode*>(g_modeHost.GetCurrentMode());
        ASSERT_NE(login, nullptr);
        // No second password is asked for before the start.
        login->m_secondPasswordState = 1;
        auto* window = dynamic_cast<UINewSelectCharWnd*>(g_windowMgr.MakeWindow(UINewSelectCharWnd::kWindowId));
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(window->m_startButton->m_disabled);

        SdlQuickClicks::PushClickOn(*window->m_slots[2]);
        ASSERT_TRUE(SdlQuickClicks::RunFramesUntil(InterfaceFrame, [&] {
            return window->m_selectedSlot == 2 && g_windowMgr.GetCapture() == nullptr;
        })) << "the slot saw its press and its release";

        SdlQuickClicks::PushClickOn(*window->m_startButton);
        EXPECT_TRUE(SdlQuickClicks::RunFramesUntil(InterfaceFrame, [&] { return !login->requests.empty(); }))
            << "Start asked to enter the map";
        EXPECT_EQ(g_newCharacterRecord[CharacterRecord::kSlotOffset], 2);
        m_sdl.reset();
        g_windowMgr.RemoveAllWindows();
    });
    EXPECT_EQ(m_requests,
              (std::vector<logintest::ModeRequest>{{CLoginMode::kMsgRequestSubState, kLoginSubStateEnterMap, ""}}));
}

// ---- A click on the ground ----

// The game mode with its frame's input step open to the test; it keeps the
// walk requests it is sent.
class QuickClickGameMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        if (message == kMsgWalkTo) walks.push_back({static_cast<int32_t>(value1), static_cast<int32_t>(value2)});
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    void RunInputStep() { ProcessFrameInput(); }

    std::vector<std::pair<int32_t, int32_t>> walks;
};

// A flat 20 x 16 map of 5-unit cells with the player on cell (10, 8).
class SdlQuickClickGroundTest : public GameModeMapFixture {
protected:
    void SetUp() override {
        GroundFixture::SetUp();
        SetUpMapServices();
        // The own character's walk requests keep 350 ms apart from time 0.
        m_clock.AdvanceMilliseconds(1000.0);
        GetClientState().m_aid = kOwnAid;
        GetClientState().m_playerStartCellX = 10;
        GetClientState().m_playerStartCellY = 8;
        WriteFlatMap(20, 16);
        LoadWorld(m_mode);
        ASSERT_NE(m_world->GetPlayer(), nullptr);
        m_view.SetWorld(m_world.get());
        m_view.Reset();
        m_view.Update();
        m_mode.m_view = &m_view;
        g_liveGameMode = &m_mode;
        CActorPickNode::GetRoot().Build(2, 0, 0, 640, 480);
        g_mouse = CMouse();
        m_sdl = std::make_unique<SdlQuickClicks>();
    }
    void TearDown() override {
        m_sdl.reset();
        g_mouse = CMouse();
        g_liveGameMode = nullptr;
        CActorPickNode::GetRoot().Clear();
        CellCursor = CellCursorState{};
        TearDownMapServices();
        GetClientState().m_aid = 0;
        GetClientState().m_playerStartCellX = 0;
        GetClientState().m_playerStartCellY = 0;
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    // The screen point where the centre of a cell is drawn.
    bool CellCentreOnScreen(int32_t cellX, int32_t cellY, float& screenX, float& screenY) {
        float worldX = 0.0f;
        float worldZ = 0.0f;
        m_mode.CellToWorld(cellX, cellY, worldX, worldZ);
        float rhw = 0.0f;
        return g_renderer->ProjectPoint(C3dVector(worldX, 0.0f, worldZ), m_view.GetViewMatrix(), screenX, screenY,
                                        rhw) &&
               screenX >= 0.0f && screenX < 640.0f && screenY >= 0.0f && screenY < 480.0f;
    }

    static constexpr uint32_t kOwnAid = 7000;

    QuickClickGameMode m_mode;
    CView m_view;
    std::unique_ptr<SdlQuickClicks> m_sdl;
};

TEST_F(SdlQuickClickGroundTest, AQuickClickOnTheGroundWalksThere) {
    float screenX = 0.0f;
    float screenY = 0.0f;
    ASSERT_TRUE(CellCentreOnScreen(8, 9, screenX, screenY));
    SdlQuickClicks::PushClick(static_cast<int32_t>(screenX), static_cast<int32_t>(screenY));
    auto frame = [&] {
        PumpWindowMessages();
        m_mode.RunInputStep();
    };
    ASSERT_TRUE(SdlQuickClicks::RunFramesUntil(frame, [&] { return !m_mode.walks.empty(); }));
    EXPECT_EQ(m_mode.walks.front(), std::make_pair(8, 9));
}

}  // namespace
