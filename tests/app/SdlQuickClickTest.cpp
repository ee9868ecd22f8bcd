// Quick clicks through the real input path: SDL's event queue, the SDL event
// pump, the window procedure's pump, the mouse object and the window manager
// (or the game mode's world input). A press and its release pushed together,
// as a quick click, a touchpad tap or a click during a slow frame arrives,
// must each reach the windows.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SdlEventQueue.h"
#include "3dlib/CActorPickNode.h"
#include "3dlib/CPathFinder.h"
#include "world/CView.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "framework/CMouse.h"
#include "mode/CGameMode.h"
#include "mode/CLoginMode.h"
#include "data/CharacterRecord.h"
#include "mode/GameModeMapFixture.h"
#include "net/CMorConnection.h"
#include "net/PackedPosition.h"
#include "platform/ByteStream.h"
#include "platform/native/SdlEventPump.h"
#include "resource/CActRes.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/FakeSocket.h"
#include "support/LoginRecords.h"
#include "support/RecordingWindows.h"
#include "support/ScopedServices.h"
#include "support/SpriteWriter.h"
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
        if (message == kMsgAction) actionTargets.push_back(static_cast<int32_t>(value2));
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    void RunInputStep() { ProcessFrameInput(); }

    std::vector<std::pair<int32_t, int32_t>> walks;
    // The target of each action (attack) request.
    std::vector<int32_t> actionTargets;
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
        SetLiveGameMode(&m_mode);
        CActorPickNode::GetRoot().Build(2, 0, 0, 640, 480);
        g_mouse = CMouse();
        m_sdl = std::make_unique<SdlQuickClicks>();
    }
    void TearDown() override {
        m_sdl.reset();
        g_mouse = CMouse();
        SetLiveGameMode(nullptr);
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


// ---- A click on a walking monster ----

// The ground map with a monster kind whose sprite files the folder holds, and
// a map-server connection whose far end the test speaks for.
class SdlWalkingMonsterClickTest : public SdlQuickClickGroundTest {
protected:
    void SetUp() override {
        SdlQuickClickGroundTest::SetUp();
        RegisterSprResType(CResourceCache::GetInstance());
        RegisterActResType(CResourceCache::GetInstance());
        m_savedJobNames = GetClientState().m_jobNames;
        m_savedAttackRange = GetClientState().m_attackRange;
        GetClientState().m_jobNames.resize(kMonsterJob + 1);
        GetClientState().m_jobNames[kMonsterJob] = "walker";
        // A reach of nine cells: the click asks for the attack at once, with no walk.
        GetClientState().m_attackRange = 9;
        WriteMonsterSprite();
        GetPathFinder().SetAttr(m_world->GetAttr());
        ASSERT_TRUE(CMorConnection::CreateInstance());
        CMorConnection::GetInstance()->SetKeySource([] { return 0; });
        ASSERT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 5121, ""}));
        m_peer = m_sockets.LastPeer();
    }
    void TearDown() override {
        CMorConnection::DestroyInstance();
        GetPathFinder().SetAttr(nullptr);
        GetClientState().m_jobNames = m_savedJobNames;
        GetClientState().m_attackRange = m_savedAttackRange;
        SdlQuickClickGroundTest::TearDown();
    }

    // A 20 x 30 sprite standing on the actor's point, in every action a monster takes.
    void WriteMonsterSprite() {
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(20, 30, std::vector<uint8_t>(size_t{20} * 30, 1)).PaletteEntry(1, 90, 200, 90);
        WriteDataFile(reinterpret_cast<const char*>(u8"sprite/몬스터/walker.spr"), sprite.Bytes());
        testkit::ActionFileMotion motion;
        testkit::ActionFileClip clip;
        clip.clip.y = -15;
        clip.clip.spriteIndex = 0;
        clip.clip.colour = {255, 255, 255, 255};
        clip.width = 20;
        clip.height = 30;
        motion.clips.push_back(clip);
        testkit::ActionWriter action(0x0205);
        for (int32_t index = 0; index < kMonsterActions; ++index) action.Action({motion});
        WriteDataFile(reinterpret_cast<const char*>(u8"sprite/몬스터/walker.act"), action.Bytes());
    }

    // The server's word that the monster stands on (x, y) (the older stand
    // packet: object type, id, cell time, job and packed cell).
    void DeliverMonsterStanding(int32_t x, int32_t y) {
        platform::ByteWriter packet;
        packet.U16(0x0078);
        packet.U8(kMonsterObjectType);
        packet.U32(kMonsterId);
        packet.U16(kMonsterCellTime);
        packet.Zeros(6);
        packet.U16(kMonsterJob);
        packet.Zeros(30);
        for (const uint8_t byte : PackPosition(x, y, 0)) packet.U8(byte);
        packet.Zeros(kStandPacketLength - packet.Size());
        m_peer->Deliver(packet.Bytes());
    }

    // The server's word that the monster walks from (x0, y0) to (x1, y1) from now on.
    void DeliverMonsterWalk(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        platform::ByteWriter packet;
        packet.U16(0x0086);
        packet.U32(kMonsterId);
        for (const uint8_t byte : PackMove({x0, y0, x1, y1, 8, 8})) packet.U8(byte);
        packet.U32(m_clock.TimeGetTime());
        m_peer->Deliver(packet.Bytes());
    }

    // One whole frame of the game: its messages, packets, input, logic and drawing.
    void RunFrame() {
        m_clock.AdvanceMilliseconds(kFrameMs);
        m_mode.OnUpdate();
    }

    bool Sent(const std::vector<uint8_t>& request) const {
        const std::vector<uint8_t> sent = m_peer->SentBytes();
        return std::search(sent.begin(), sent.end(), request.begin(), request.end()) != sent.end();
    }

    static constexpr uint32_t kMonsterId = 31000;
    static constexpr uint16_t kMonsterJob = 1002;
    static constexpr uint8_t kMonsterObjectType = 5;
    static constexpr uint16_t kMonsterCellTime = 200;
    static constexpr int32_t kMonsterActions = 48;
    static constexpr size_t kStandPacketLength = 55;
    static constexpr double kFrameMs = 16.0;

    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_socketServices{platform::Services{.sockets = &m_sockets}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    std::vector<std::string> m_savedJobNames;
    int32_t m_savedAttackRange = 1;
};

// A monster walks along row 12 from cell 3 to cell 17 under the player's
// eyes. Half-way, a quick click on the place where it is drawn (far from
// both cells the server named) attacks it; the click walks nowhere.
TEST_F(SdlWalkingMonsterClickTest, AQuickClickOnAWalkingMonsterWhereItIsDrawnAttacksIt) {
    DeliverMonsterStanding(3, 12);
    RunFrame();
    CGameActor* monster = m_world->GetActor(kMonsterId);
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(monster->GetSprRes(), nullptr);
    DeliverMonsterWalk(3, 12, 17, 12);
    // Frames pass until the monster walks through the middle of its way.
    int32_t cellX = 0;
    int32_t cellY = 0;
    for (int32_t frame = 0; frame < 200 && cellX < 10; ++frame) {
        RunFrame();
        m_mode.WorldToCell(monster->m_pos.x, monster->m_pos.z, cellX, cellY);
    }
    ASSERT_EQ(cellX, 10) << "the monster is half-way";
    ASSERT_EQ(cellY, 12);
    ASSERT_NE(monster->m_state, 0) << "the monster still walks";

    // The monster's drawn sprite stands on its point, 30 pixels high at most.
    const int32_t clickX = monster->GetScreenX();
    const int32_t clickY = monster->GetScreenY() - 6;
    for (const auto& [x, y] : {std::pair{3, 12}, std::pair{17, 12}}) {
        float cellScreenX = 0.0f;
        float cellScreenY = 0.0f;
        ASSERT_TRUE(CellCentreOnScreen(x, y, cellScreenX, cellScreenY));
        EXPECT_GT(std::abs(cellScreenX - static_cast<float>(clickX)), 60.0f)
            << "cell (" << x << ", " << y << ") is drawn far from the click";
    }

    m_mode.walks.clear();
    SdlQuickClicks::PushClick(clickX, clickY);
    const std::vector<uint8_t> attack = {0x37, 0x04, 0x18, 0x79, 0x00, 0x00, 0x00};  // 0x0437, 31000, action 0
    ASSERT_TRUE(SdlQuickClicks::RunFramesUntil(
        [&] {
            RunFrame();
            CMorConnection::GetInstance()->Poll();
        },
        [&] { return !m_mode.actionTargets.empty() || !m_mode.walks.empty(); }));
    EXPECT_EQ(m_mode.actionTargets, std::vector<int32_t>{static_cast<int32_t>(kMonsterId)});
    EXPECT_TRUE(m_mode.walks.empty()) << "the click walked to (" << m_mode.walks.front().first << ", "
                                      << m_mode.walks.front().second << ")";
    EXPECT_TRUE(Sent(attack));
}

}  // namespace
