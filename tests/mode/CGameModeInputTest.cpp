#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/CActorPickNode.h"
#include "3dlib/CPathFinder.h"
#include "3dlib/RenderPrim.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "GameModeMapFixture.h"
#include "actor/CGameActor.h"
#include "actor/CItem.h"
#include "actor/CNpc.h"
#include "actor/CPlayer.h"
#include "3dlib/LayerDrawing.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "effect/CEffectMgr.h"
#include "framework/CMouse.h"
#include "framework/CSoundMgr.h"
#include "actor/CActorNameCard.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "net/PackedPosition.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/WindowMessages.h"
#include "resource/C3dWorldRes.h"
#include "support/FakeSocket.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "support/GroundAttributeWriter.h"
#include "support/WorldFileWriter.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/windows/feature1/UIMacroReporterWnd.h"

namespace {

// The map of these tests: 10 x 8 ground tiles of 10 units over a flat 20 x 16
// attribute grid of 5-unit cells (x from -50 to 50, z from -40 to 40). The
// player starts on cell (10, 8).
constexpr int32_t kInputGridWidth = 20;
constexpr int32_t kInputGridHeight = 16;
constexpr int32_t kInputPlayerCell = 10;
constexpr int32_t kInputPlayerCellY = 8;
// A world point beyond the map's far edge that the camera still shows.
constexpr float kInputBeyondMapZ = 60.0f;
constexpr uint32_t kInputOwnAid = 7000;
// The bot report's area highlight: translucent blue.
constexpr uint32_t kBotReportAreaColour = 0x660000FF;
// Transformed and lit vertices with a diffuse and a specular colour and one
// pair of texture coordinates.
constexpr uint32_t kTlVertexFormat = 0x1C4;

struct InputModeMessage {
    int32_t message = 0;
    intptr_t value1 = 0;
    intptr_t value2 = 0;
};

// A game mode that keeps every message it is sent.
class InputRecordingGameMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        if (message != kMsgGetWorldName) messages.push_back({message, value1, value2});
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    // The frame's input step, open to the tests.
    void RunInputStep() { ProcessFrameInput(); }

    std::vector<InputModeMessage> messages;
};

// The recording game mode as the mode host's live mode, running a test
// body instead of frames.
class HostedInputGameMode : public InputRecordingGameMode {
public:
    explicit HostedInputGameMode(std::function<void(InputRecordingGameMode&)> body) : m_body(std::move(body)) {}
    void OnInit(const char* /*worldName*/) override {}
    int Run() override {
        m_body(*this);
        g_modeHost.StopRunning();
        return 1;
    }
    void OnExit() override {}

private:
    std::function<void(InputRecordingGameMode&)> m_body;
};

class InputProbeActor : public CGameActor {
public:
    InputProbeActor(uint32_t id, int32_t job) {
        m_id = static_cast<int32_t>(id);
        m_job = job;
    }
};

class GameModeInputTest : public GameModeMapFixture {
protected:
    void SetUp() override {
        GroundFixture::SetUp();
        SetUpMapServices();
        // The own character's walk requests keep 350 ms apart from time 0.
        m_clock.AdvanceMilliseconds(1000.0);
        GetClientState().m_aid = kInputOwnAid;
        GetClientState().m_playerStartCellX = kInputPlayerCell;
        GetClientState().m_playerStartCellY = kInputPlayerCellY;
        WriteFlatMap(kInputGridWidth, kInputGridHeight);
        LoadWorld(m_mode);
        ASSERT_NE(m_world->GetPlayer(), nullptr);
        m_view.SetWorld(m_world.get());
        m_view.Reset();
        m_view.Update();
        m_mode.m_view = &m_view;
        SetLiveGameMode(&m_mode);
        CActorPickNode::GetRoot().Build(2, 0, 0, 640, 480);
    }

    void TearDown() override {
        SetLiveGameMode(nullptr);
        CActorPickNode::GetRoot().Clear();
        CellCursor = CellCursorState{};
        GetClientState().m_camera = CameraViewSettings{};
        TearDownMapServices();
        GetClientState().m_aid = 0;
        GetClientState().m_playerStartCellX = 0;
        GetClientState().m_playerStartCellY = 0;
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    // The screen point where a point of the ground plane is drawn; false off the screen.
    bool GroundPointOnScreen(float worldX, float worldZ, float& screenX, float& screenY) {
        float rhw = 0.0f;
        return g_renderer->ProjectPoint(C3dVector(worldX, 0.0f, worldZ), m_view.GetViewMatrix(), screenX,
                                        screenY, rhw) &&
               screenX >= 0.0f && screenX < 640.0f && screenY >= 0.0f && screenY < 480.0f;
    }

    // The screen point where the centre of a cell is drawn.
    bool CellCentreOnScreen(int32_t cellX, int32_t cellY, float& screenX, float& screenY) {
        float worldX = 0.0f;
        float worldZ = 0.0f;
        m_mode.CellToWorld(cellX, cellY, worldX, worldZ);
        return GroundPointOnScreen(worldX, worldZ, screenX, screenY);
    }

    void PutPickEntry(int32_t id, float x, float y) {
        auto entry = std::make_unique<PICK_ENTRY>();
        entry->left = x - 10.0f;
        entry->right = x + 10.0f;
        entry->top = y - 10.0f;
        entry->bottom = y + 10.0f;
        entry->depth = 1.0f;
        entry->depthAgain = 1.0f;
        entry->id = id;
        CActorPickNode::GetRoot().Insert(std::move(entry));
    }

    // Runs `body` in a game mode that the mode host runs as its live mode,
    // on this test's world and camera.
    void RunHosted(const std::function<void(InputRecordingGameMode&)>& body) {
        const bool screenShown = g_modeHost.IsScreenShown();
        g_modeHost.Reset();  // before the factory: a reset forgets it
        g_modeHost.SetModeFactory([&](int) {
            return std::make_unique<HostedInputGameMode>([&](InputRecordingGameMode& mode) {
                mode.m_world = m_world.get();
                mode.m_view = &m_view;
                body(mode);
                mode.m_world = nullptr;
                mode.m_view = nullptr;
            });
        });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        g_modeHost.SetScreenShown(screenShown);
    }

    static size_t CountSuspect(const UIMacroReporterWnd& reporter, int32_t id) {
        size_t count = 0;
        for (const MacroSuspect& suspect : reporter.GetSuspects()) count += suspect.id == id ? 1 : 0;
        return count;
    }

    // Runs one shown frame and answers the cells under the quads it drew in
    // `colour` (each quad's centre picked back to its cell).
    std::set<std::pair<int32_t, int32_t>> HighlightedCells(uint32_t colour) {
        platform::RecordingRenderDevice& device = *m_factory.GetLastDevice();
        device.TakeDraws();
        const bool screenShown = g_modeHost.IsScreenShown();
        g_modeHost.SetScreenShown(true);
        m_mode.OnUpdate();
        g_modeHost.SetScreenShown(screenShown);
        std::set<std::pair<int32_t, int32_t>> cells;
        for (const platform::RecordedDraw& draw : device.TakeDraws()) {
            std::vector<TLVERTEX> vertices(draw.vertexBytes.size() / sizeof(TLVERTEX));
            if (draw.vertexFormat != kTlVertexFormat || vertices.size() != 4) continue;
            std::memcpy(vertices.data(), draw.vertexBytes.data(), vertices.size() * sizeof(TLVERTEX));
            if (vertices[0].diffuse != colour) continue;
            float x = 0.0f;
            float y = 0.0f;
            for (const TLVERTEX& vertex : vertices) {
                x += vertex.x / 4.0f;
                y += vertex.y / 4.0f;
            }
            int32_t cellX = 0;
            int32_t cellY = 0;
            EXPECT_TRUE(m_mode.PickCell(x, y, cellX, cellY)) << x << ", " << y;
            EXPECT_TRUE(cells.insert({cellX, cellY}).second) << "cell " << cellX << ", " << cellY << " twice";
        }
        return cells;
    }

    InputRecordingGameMode m_mode;
    CView m_view;
};

TEST_F(GameModeInputTest, CellConversionsFollowTheGrid) {
    struct Case {
        const char* name;
        int32_t cellX, cellY, subX, subY;
        float worldX, worldZ;
    };
    // The grid's low corner is (-50, -40); cells are 5 units, sixteenths 0.3125.
    const Case cases[] = {
        {"centre cell", 10, 8, 8, 8, 2.5f, 2.5f},
        {"low corner", 0, 0, 0, 0, -50.0f, -40.0f},
        {"high edge", 19, 15, 15, 15, 49.6875f, 39.6875f},
        {"mixed axes", 11, 7, 15, 4, 9.6875f, -3.75f},
    };
    for (const Case& c : cases) {
        float x = 0.0f;
        float z = 0.0f;
        m_mode.CellSubToWorld(c.cellX, c.cellY, c.subX, c.subY, x, z);
        EXPECT_FLOAT_EQ(x, c.worldX) << c.name;
        EXPECT_FLOAT_EQ(z, c.worldZ) << c.name;

        int32_t cellX = -1, cellY = -1, subX = -1, subY = -1;
        m_mode.WorldToCellSub(c.worldX, c.worldZ, cellX, cellY, subX, subY);
        EXPECT_EQ(cellX, c.cellX) << c.name;
        EXPECT_EQ(cellY, c.cellY) << c.name;
        EXPECT_EQ(subX, c.subX) << c.name;
        EXPECT_EQ(subY, c.subY) << c.name;

        m_mode.WorldToCell(c.worldX, c.worldZ, cellX, cellY);
        EXPECT_EQ(cellX, c.cellX) << c.name;
        EXPECT_EQ(cellY, c.cellY) << c.name;
    }

    // CellToWorld gives the centre of the cell.
    const struct {
        int32_t cellX, cellY;
        float worldX, worldZ;
    } centres[] = {{10, 8, 2.5f, 2.5f}, {0, 0, -47.5f, -37.5f}, {19, 3, 47.5f, -22.5f}};
    for (const auto& c : centres) {
        float x = 0.0f;
        float z = 0.0f;
        m_mode.CellToWorld(c.cellX, c.cellY, x, z);
        EXPECT_FLOAT_EQ(x, c.worldX) << c.cellX << ", " << c.cellY;
        EXPECT_FLOAT_EQ(z, c.worldZ) << c.cellX << ", " << c.cellY;
    }

    // Just below a cell's low edge lies the cell before it.
    int32_t cellX = 0;
    int32_t cellY = 0;
    m_mode.WorldToCell(-0.01f, 0.0f, cellX, cellY);
    EXPECT_EQ(cellX, 9);
    EXPECT_EQ(cellY, 8);
}

TEST_F(GameModeInputTest, ConversionsAndCameraWithoutAWorldOrViewAnswerZero) {
    CGameMode bare;
    float x = 1.0f;
    float z = 1.0f;
    bare.CellSubToWorld(5, 5, 3, 3, x, z);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(z, 0.0f);
    int32_t cellX = 1, cellY = 1, subX = 1, subY = 1;
    bare.WorldToCellSub(30.0f, 30.0f, cellX, cellY, subX, subY);
    EXPECT_EQ((std::vector<int32_t>{cellX, cellY, subX, subY}), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_FALSE(bare.PickCell(320.0f, 240.0f, cellX, cellY));
    EXPECT_EQ(bare.GetCameraRotation(), 0.0f);
}

TEST_F(GameModeInputTest, PickCellFindsTheCellDrawnUnderThePoint) {
    const int32_t cells[][2] = {{10, 8}, {12, 6}, {7, 11}, {15, 8}, {10, 3}};
    for (const auto& cell : cells) {
        float screenX = 0.0f;
        float screenY = 0.0f;
        ASSERT_TRUE(CellCentreOnScreen(cell[0], cell[1], screenX, screenY));
        int32_t cellX = -1;
        int32_t cellY = -1;
        ASSERT_TRUE(m_mode.PickCell(screenX, screenY, cellX, cellY)) << cell[0] << ", " << cell[1];
        EXPECT_EQ(cellX, cell[0]);
        EXPECT_EQ(cellY, cell[1]);
    }
    // Beyond the map's edge there is no cell.
    float screenX = 0.0f;
    float screenY = 0.0f;
    ASSERT_TRUE(GroundPointOnScreen(2.5f, kInputBeyondMapZ, screenX, screenY));
    int32_t cellX = -1;
    int32_t cellY = -1;
    EXPECT_FALSE(m_mode.PickCell(screenX, screenY, cellX, cellY));
}

TEST_F(GameModeInputTest, ClickOnAGroundCellWalksThereThroughTheOwnCharacter) {
    float screenX = 0.0f;
    float screenY = 0.0f;
    ASSERT_TRUE(CellCentreOnScreen(13, 5, screenX, screenY));
    m_mode.OnWorldClick(static_cast<int32_t>(screenX), static_cast<int32_t>(screenY));
    ASSERT_EQ(m_mode.messages.size(), 1u);
    EXPECT_EQ(m_mode.messages[0].message, CGameMode::kMsgWalkTo);
    EXPECT_EQ(m_mode.messages[0].value1, 13);
    EXPECT_EQ(m_mode.messages[0].value2, 5);

    // Past the end of the map nothing is walked to.
    m_clock.AdvanceMilliseconds(1000.0);
    m_mode.messages.clear();
    ASSERT_TRUE(GroundPointOnScreen(2.5f, kInputBeyondMapZ, screenX, screenY));
    m_mode.OnWorldClick(static_cast<int32_t>(screenX), static_cast<int32_t>(screenY));
    EXPECT_TRUE(m_mode.messages.empty());
}

// A click on a picked object: an NPC is talked to at once; an item or a
// monster becomes the own character's intent, whose frame step asks for the
// pick-up or the attack when the player is in reach (within a cell of the
// item, within the attack range of the monster) and otherwise walks to the
// nearest cell in reach.
TEST_F(GameModeInputTest, ClickOnAPickedObjectActsOnIt) {
    testkit::FakeSocketFactory sockets;
    testkit::ScopedServices socketServices{platform::Services{.sockets = &sockets}};
    ASSERT_TRUE(CMorConnection::CreateInstance());
    CMorConnection& connection = *CMorConnection::GetInstance();
    connection.SetKeySource([] { return 0; });
    ASSERT_TRUE(connection.Connect({"127.0.0.1", 5121, ""}));
    GetPathFinder().SetAttr(m_world->GetAttr());
    CPlayer& player = *m_world->GetPlayer();
    GetClientState().m_attackRange = 1;

    const auto placeItem = [&](int32_t id, int32_t cellX, int32_t cellY) {
        auto* item = new CItem(id);
        item->m_cellX = cellX;
        item->m_cellY = cellY;
        m_mode.CellToWorld(cellX, cellY, item->m_pos.x, item->m_pos.z);
        m_world->AddItem(item);
    };
    const auto placeActor = [&](uint32_t id, int32_t job, int32_t cellX, int32_t cellY) {
        auto* actor = new InputProbeActor(id, job);
        m_mode.CellToWorld(cellX, cellY, actor->m_pos.x, actor->m_pos.z);
        actor->m_pos.y = m_world->GetAttr()->GetHeight(actor->m_pos.x, actor->m_pos.z);
        actor->m_destCellX = cellX;
        actor->m_destCellY = cellY;
        m_world->AddActor(actor);
    };
    // The player stands on (10, 8), at the corner of its cell nearest the origin.
    placeItem(501, 10, 9);
    placeItem(502, 10, 13);
    placeActor(601, 1002, 11, 8);   // a monster
    placeActor(602, 1002, 16, 8);   // a monster
    placeActor(701, 100, 10, 6);    // an NPC
    const auto walkTo = [](int32_t x, int32_t y) {
        std::vector<uint8_t> walk = {0x5F, 0x03};
        for (const uint8_t byte : PackPosition(x, y, 0)) walk.push_back(byte);
        return walk;
    };
    // The request that a click leads to: the last packet sent, after a turn
    // toward the item for a pick-up.
    struct Case {
        int32_t id;
        std::vector<uint8_t> sent;
    };
    const Case cases[] = {
        {501, {0x62, 0x03, 0xF5, 0x01, 0x00, 0x00}},        // pick up 501
        {601, {0x37, 0x04, 0x59, 0x02, 0x00, 0x00, 0x00}},  // attack 601 once
        {701, {0x90, 0x00, 0xBD, 0x02, 0x00, 0x00, 0x01}},  // talk to 701
        {502, walkTo(10, 12)},
        {602, walkTo(15, 8)},
    };
    for (const Case& c : cases) {
        // Each request kind is sent at most every 1200 ms.
        m_clock.AdvanceMilliseconds(1500.0);
        CActorPickNode::GetRoot().Build(2, 0, 0, 640, 480);
        PutPickEntry(c.id, 100.0f, 100.0f);
        const size_t sentBefore = sockets.LastPeer()->SentBytes().size();
        m_mode.OnWorldClick(100, 100);
        player.OnProcess();
        connection.Poll();
        const std::vector<uint8_t> sent = sockets.LastPeer()->SentBytes();
        std::vector<uint8_t> request(sent.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent.end());
        if (c.id == 501 && request.size() > c.sent.size()) {
            EXPECT_EQ(request[0] | request[1] << 8, 0x0361) << "the turn toward the item";
            request.erase(request.begin(), request.end() - static_cast<std::ptrdiff_t>(c.sent.size()));
        }
        EXPECT_EQ(request, c.sent) << c.id;
    }
    GetPathFinder().SetAttr(nullptr);
    CMorConnection::DestroyInstance();
}

// A drawn NPC and a drawn monster enter the pick tree; a click on each in the
// next frame sends its request: the NPC's contact and the monster's attack.
TEST_F(GameModeInputTest, ClickOnADrawnActorTalksToTheNpcAndAttacksTheMonster) {
    testkit::FakeSocketFactory sockets;
    testkit::ScopedServices socketServices{platform::Services{.sockets = &sockets}};
    ASSERT_TRUE(CMorConnection::CreateInstance());
    CMorConnection& connection = *CMorConnection::GetInstance();
    connection.SetKeySource([] { return 0; });
    ASSERT_TRUE(connection.Connect({"127.0.0.1", 5121, ""}));

    // An NPC that is drawn as a pick area, two cells left of the player.
    auto* npc = new CNpc();
    npc->m_id = 110000702;
    npc->SetJob(CNpc::kPickAreaClass);
    npc->m_areaWidth = 20;
    npc->m_areaHeight = 30;
    m_mode.CellToWorld(8, 8, npc->m_pos.x, npc->m_pos.z);
    m_world->AddActor(npc);

    const auto clickAt = [&](int32_t x, int32_t y) {
        const size_t sentBefore = sockets.LastPeer()->SentBytes().size();
        const intptr_t point = platform::MakeLParam(x, y);
        g_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, point);
        g_mouse.OnMessage(platform::WM_LBUTTONDOWN, 0, point);
        m_mode.RunInputStep();
        g_mouse.OnMessage(platform::WM_LBUTTONUP, 0, point);
        m_mode.RunInputStep();
        // The own character's frame step sends what a click on an actor asks for.
        m_world->GetPlayer()->OnProcess();
        connection.Poll();
        const std::vector<uint8_t> sent = sockets.LastPeer()->SentBytes();
        return std::vector<uint8_t>(sent.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent.end());
    };

    g_modeHost.SetScreenShown(true);
    m_mode.OnUpdate();
    g_modeHost.SetScreenShown(false);
    // A monster whose drawn sprite covers (400, 100) to (440, 180); it joins
    // after the frame, which would end a bare actor that has no state.
    auto* monster = new InputProbeActor(602, 1002);
    m_world->AddActor(monster);
    LayerDrawParam sprite;
    sprite.Init(400.0f, 100.0f, 440.0f, 180.0f, 0.01f);
    monster->RegisterPickRect(sprite, 420.0f, 180.0f);
    ASSERT_NE(CActorPickNode::GetRoot().Pick(npc->GetScreenX(), npc->GetScreenY() - 5), nullptr);

    m_mode.messages.clear();
    const std::vector<uint8_t> talk = {0x90, 0x00, 0x3E, 0x7A, 0x8E, 0x06, 0x01};  // 0x0090, id, 1
    EXPECT_EQ(clickAt(npc->GetScreenX(), npc->GetScreenY() - 5), talk);
    EXPECT_TRUE(m_mode.messages.empty());

    // The monster stands beside the player: the attack goes out at once.
    m_mode.CellToWorld(kInputPlayerCell + 1, kInputPlayerCellY, monster->m_pos.x, monster->m_pos.z);
    m_clock.AdvanceMilliseconds(1500.0);
    const std::vector<uint8_t> attack = {0x37, 0x04, 0x5A, 0x02, 0x00, 0x00, 0x00};  // action 0 on 602
    EXPECT_EQ(clickAt(420, 140), attack);
    ASSERT_FALSE(m_mode.messages.empty());
    EXPECT_EQ(m_mode.messages.back().message, CGameMode::kMsgAction);
    EXPECT_EQ(m_mode.messages.back().value2, 602);
    CMorConnection::DestroyInstance();
}

// A right click on another player's character opens the popup menu, whose
// trade entry sends the trade request; a right drag that turns the camera
// opens nothing.
TEST_F(GameModeInputTest, RightClickOnAPlayerOffersATrade) {
    testkit::FakeSocketFactory sockets;
    testkit::FakeTextRasterizer menuText;  // the popup menu measures its rows
    testkit::ScopedServices socketServices{platform::Services{.text = &menuText, .sockets = &sockets}};
    ASSERT_TRUE(CMorConnection::CreateInstance());
    CMorConnection& connection = *CMorConnection::GetInstance();
    connection.SetKeySource([] { return 0; });
    ASSERT_TRUE(connection.Connect({"127.0.0.1", 5121, ""}));
    constexpr uint32_t kInputOtherPlayer = 150001;  // job 1: a player character
    m_world->AddActor(new InputProbeActor(kInputOtherPlayer, 1));
    m_mode.GetNameCards().SetName(kInputOtherPlayer, "Ann");

    const auto rightClick = [&](int32_t pressX, int32_t releaseX) {
        CActorPickNode::GetRoot().Build(2, 0, 0, 640, 480);
        PutPickEntry(static_cast<int32_t>(kInputOtherPlayer), 100.0f, 100.0f);
        g_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(pressX, 100));
        g_mouse.OnMessage(platform::WM_RBUTTONDOWN, 0, platform::MakeLParam(pressX, 100));
        m_mode.RunInputStep();
        g_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(releaseX, 100));
        m_mode.RunInputStep();
        g_mouse.OnMessage(platform::WM_RBUTTONUP, 0, platform::MakeLParam(releaseX, 100));
        m_mode.RunInputStep();
    };

    rightClick(60, 100);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(CGameMode::kPopupMenuWnd)) << "the drag turned the camera";
    rightClick(100, 100);
    ASSERT_TRUE(g_windowMgr.IsWindowOpen(CGameMode::kPopupMenuWnd));
    EXPECT_EQ(m_mode.m_popupTargetAccountId, static_cast<int32_t>(kInputOtherPlayer));
    EXPECT_EQ(m_mode.m_popupTargetName, "Ann");

    const size_t sentBefore = sockets.LastPeer()->SentBytes().size();
    m_mode.SendMsg(CGameMode::kMsgPopupChoice, 0, 0, 0, 0);
    connection.Poll();
    const std::vector<uint8_t> sent = sockets.LastPeer()->SentBytes();
    EXPECT_EQ(std::vector<uint8_t>(sent.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent.end()),
              (std::vector<uint8_t>{0xE4, 0x00, 0xF1, 0x49, 0x02, 0x00}));
    EXPECT_EQ(m_mode.m_tradePartnerName, "Ann");
    g_mouse.ClearButtons();
    CMorConnection::DestroyInstance();
}

// The popup menu of a player whose name is not known yet asks the server for
// it (0x0368 with the id, at the next frame), so that a trade can name them.
TEST_F(GameModeInputTest, RightClickOnAPlayerWithoutANameAsksForIt) {
    testkit::FakeSocketFactory sockets;
    testkit::FakeTextRasterizer menuText;
    testkit::ScopedServices socketServices{platform::Services{.text = &menuText, .sockets = &sockets}};
    ASSERT_TRUE(CMorConnection::CreateInstance());
    CMorConnection& connection = *CMorConnection::GetInstance();
    connection.SetKeySource([] { return 0; });
    ASSERT_TRUE(connection.Connect({"127.0.0.1", 5121, ""}));
    constexpr uint32_t kUnnamedPlayer = 150001;
    m_world->AddActor(new InputProbeActor(kUnnamedPlayer, 1));
    CActorPickNode::GetRoot().Build(2, 0, 0, 640, 480);
    PutPickEntry(static_cast<int32_t>(kUnnamedPlayer), 100.0f, 100.0f);
    g_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(100, 100));
    g_mouse.OnMessage(platform::WM_RBUTTONDOWN, 0, platform::MakeLParam(100, 100));
    m_mode.RunInputStep();
    g_mouse.OnMessage(platform::WM_RBUTTONUP, 0, platform::MakeLParam(100, 100));
    m_mode.RunInputStep();
    ASSERT_TRUE(g_windowMgr.IsWindowOpen(CGameMode::kPopupMenuWnd));

    const size_t sentBefore = sockets.LastPeer()->SentBytes().size();
    m_mode.GetNameCards().ProcessNameRequests();
    connection.Poll();
    const std::vector<uint8_t> sent = sockets.LastPeer()->SentBytes();
    EXPECT_EQ(std::vector<uint8_t>(sent.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent.end()),
              (std::vector<uint8_t>{0x68, 0x03, 0xF1, 0x49, 0x02, 0x00}));
    g_mouse.ClearButtons();
    CMorConnection::DestroyInstance();
}

TEST_F(GameModeInputTest, CursorFollowsTheMouseAndAPressWalks) {
    float screenX = 0.0f;
    float screenY = 0.0f;
    ASSERT_TRUE(CellCentreOnScreen(8, 9, screenX, screenY));
    const intptr_t point = platform::MakeLParam(static_cast<int>(screenX), static_cast<int>(screenY));
    g_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, point);
    m_mode.RunInputStep();
    EXPECT_EQ(CellCursor.hidden, 0);
    EXPECT_EQ(CellCursor.x, 8);
    EXPECT_EQ(CellCursor.y, 9);
    EXPECT_TRUE(m_mode.messages.empty());

    g_mouse.OnMessage(platform::WM_LBUTTONDOWN, 0, point);
    m_mode.RunInputStep();
    ASSERT_EQ(m_mode.messages.size(), 1u);
    EXPECT_EQ(m_mode.messages[0].message, CGameMode::kMsgWalkTo);
    EXPECT_EQ(m_mode.messages[0].value1, 8);
    EXPECT_EQ(m_mode.messages[0].value2, 9);

    // Off the map the cursor hides.
    ASSERT_TRUE(GroundPointOnScreen(2.5f, kInputBeyondMapZ, screenX, screenY));
    g_mouse.OnMessage(platform::WM_LBUTTONUP, 0, point);
    g_mouse.OnMessage(platform::WM_MOUSEMOVE, 0,
                      platform::MakeLParam(static_cast<int>(screenX), static_cast<int>(screenY)));
    m_mode.RunInputStep();
    EXPECT_EQ(CellCursor.hidden, 1);
    g_mouse.ClearButtons();
}

// A window whose class is not built yet (the new character maker) draws
// nothing: a press on its place walks as if it were not there.
TEST_F(GameModeInputTest, APressOnAnUnbuiltWindowsPlaceWalks) {
    float screenX = 0.0f;
    float screenY = 0.0f;
    ASSERT_TRUE(CellCentreOnScreen(8, 9, screenX, screenY));
    const UIWindow* unbuilt = g_windowMgr.MakeWindow(278);
    ASSERT_NE(unbuilt, nullptr);
    ASSERT_TRUE(screenX >= unbuilt->m_x && screenX < unbuilt->m_x + unbuilt->m_width && screenY >= unbuilt->m_y &&
                screenY < unbuilt->m_y + unbuilt->m_height)
        << "the window covers the cell";

    const intptr_t point = platform::MakeLParam(static_cast<int>(screenX), static_cast<int>(screenY));
    g_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, point);
    g_mouse.OnMessage(platform::WM_LBUTTONDOWN, 0, point);
    m_mode.RunInputStep();
    ASSERT_EQ(m_mode.messages.size(), 1u);
    EXPECT_EQ(m_mode.messages[0].message, CGameMode::kMsgWalkTo);
    EXPECT_EQ(m_mode.messages[0].value1, 8);
    EXPECT_EQ(m_mode.messages[0].value2, 9);
    g_mouse.OnMessage(platform::WM_LBUTTONUP, 0, point);
    m_mode.RunInputStep();
    g_mouse.ClearButtons();
    g_windowMgr.RemoveAllWindows();
}

TEST_F(GameModeInputTest, CameraDestinationIsKeptInItsLimits) {
    struct Case {
        const char* name;
        float maxDistance;
        float distance, latitude, longitude;
        float expectedDistance, expectedLatitude, expectedLongitude;
    };
    const Case cases[] = {
        {"inside", 400.0f, 300.0f, -45.0f, 90.0f, 300.0f, -45.0f, 90.0f},
        {"too near", 400.0f, 100.0f, -45.0f, 0.0f, 230.0f, -45.0f, 0.0f},
        {"too far", 400.0f, 500.0f, -45.0f, 0.0f, 400.0f, -45.0f, 0.0f},
        {"too far, wide camera", 480.0f, 500.0f, -45.0f, 0.0f, 480.0f, -45.0f, 0.0f},
        {"wide camera inside", 480.0f, 450.0f, -45.0f, 0.0f, 450.0f, -45.0f, 0.0f},
        {"too steep", 400.0f, 300.0f, -90.0f, 0.0f, 300.0f, -65.0f, 0.0f},
        {"too flat", 400.0f, 300.0f, 0.0f, 0.0f, 300.0f, -25.0f, 0.0f},
        {"past a full turn", 400.0f, 300.0f, -45.0f, 370.0f, 300.0f, -45.0f, 10.0f},
        {"below zero", 400.0f, 300.0f, -45.0f, -30.0f, 300.0f, -45.0f, 330.0f},
    };
    for (const Case& c : cases) {
        GetClientState().m_camera.outdoorMaxViewDistance = c.maxDistance;
        m_view.SetDestDistance(c.distance);
        m_view.SetDestLatitude(c.latitude);
        m_view.SetDestLongitude(c.longitude);
        m_mode.ApplyCameraLimits();
        EXPECT_FLOAT_EQ(m_view.GetDestDistance(), c.expectedDistance) << c.name;
        EXPECT_FLOAT_EQ(m_view.GetDestLatitude(), c.expectedLatitude) << c.name;
        EXPECT_FLOAT_EQ(m_view.GetDestLongitude(), c.expectedLongitude) << c.name;
    }
}

TEST_F(GameModeInputTest, CameraShakeLastsAsItsValueSays) {
    const struct {
        int32_t value;
        int32_t duration;
    } cases[] = {{1, 200}, {0, 650}, {2, 650}, {649, 650}, {650, 650}, {800, 800}, {-5, 650}};
    for (const auto& c : cases) {
        m_mode.SendMsg(CGameMode::kMsgCameraShake, c.value, 0, 0, 0);
        EXPECT_TRUE(m_view.IsShaking()) << c.value;
        EXPECT_EQ(m_view.GetShakeDuration(), c.duration) << c.value;
        EXPECT_FLOAT_EQ(m_view.GetShakeSideways(), 1.0f) << c.value;
        EXPECT_FLOAT_EQ(m_view.GetShakeDistance(), 0.24f) << c.value;
        EXPECT_FLOAT_EQ(m_view.GetShakeLatitude(), 0.2f) << c.value;
    }

    // Message 135 carries the three values by pointer; a null pointer changes nothing.
    float sideways = 3.0f;
    float distance = 0.5f;
    float latitude = 0.75f;
    const auto pointer = [](float& value) { return reinterpret_cast<intptr_t>(&value); };
    m_mode.SendMsg(CGameMode::kMsgCameraShakeValues, pointer(sideways), pointer(distance), pointer(latitude),
                   0);
    EXPECT_FLOAT_EQ(m_view.GetShakeSideways(), 3.0f);
    EXPECT_FLOAT_EQ(m_view.GetShakeDistance(), 0.5f);
    EXPECT_FLOAT_EQ(m_view.GetShakeLatitude(), 0.75f);
    float other = 9.0f;
    m_mode.SendMsg(CGameMode::kMsgCameraShakeValues, pointer(other), 0, pointer(other), 0);
    EXPECT_FLOAT_EQ(m_view.GetShakeSideways(), 3.0f);

    // With the setting off no shake starts.
    CView quiet;
    quiet.SetWorld(m_world.get());
    quiet.Reset();
    m_mode.m_view = &quiet;
    m_mode.m_cameraShakeOn = false;
    m_mode.StartCameraShake(800);
    EXPECT_FALSE(quiet.IsShaking());
    m_mode.m_view = &m_view;
}

TEST_F(GameModeInputTest, WholeFrameOnALoadedMapMovesTheCameraAndRebuildsThePickTree) {
    PutPickEntry(501, 100.0f, 100.0f);
    m_view.SetDestDistance(350.0f);
    const float distanceBefore = m_view.GetDistance();
    m_mode.OnUpdate();
    // The logic step eased the camera toward its destination.
    EXPECT_GT(m_view.GetDistance(), distanceBefore);
    EXPECT_LE(m_view.GetDistance(), 350.0f);
    // The drawing started from an empty pick tree.
    EXPECT_EQ(CActorPickNode::GetRoot().Pick(100, 100), nullptr);
    EXPECT_TRUE(m_mode.messages.empty());
}

TEST_F(GameModeInputTest, ShownFrameClearsDrawsTheWorldThenPresents) {
    platform::RecordingRenderDevice& device = *m_factory.GetLastDevice();
    const int32_t presentsBefore = device.GetPresentCount();
    device.TakeTrace();
    g_modeHost.SetScreenShown(true);
    m_mode.OnUpdate();
    g_modeHost.SetScreenShown(false);

    const std::vector<std::string> trace = device.TakeTrace();
    const auto first = [&trace](const std::string& prefix) {
        for (size_t i = 0; i < trace.size(); ++i) {
            if (trace[i].rfind(prefix, 0) == 0) return static_cast<std::ptrdiff_t>(i);
        }
        return std::ptrdiff_t{-1};
    };
    const std::ptrdiff_t clear = first("Clear");
    const std::ptrdiff_t draw = first("Draw");
    ASSERT_GE(clear, 0);
    ASSERT_GE(draw, 0);
    EXPECT_LT(clear, draw);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "Present");
    EXPECT_EQ(device.GetPresentCount(), presentsBefore + 1);
}

// A posted message waits for the next frame and is sent once.
TEST_F(GameModeInputTest, PostedMessagesAreSentInTheNextFrameInTheirOrder) {
    m_mode.PostMsg(CGameMode::kMsgRememberCell, 7, 3);
    m_mode.PostMsg(CGameMode::kMsgForgetCell, 8, 0);
    EXPECT_TRUE(m_mode.messages.empty());
    m_mode.OnUpdate();
    ASSERT_EQ(m_mode.messages.size(), 2u);
    EXPECT_EQ(m_mode.messages[0].message, CGameMode::kMsgRememberCell);
    EXPECT_EQ(m_mode.messages[0].value1, 7);
    EXPECT_EQ(m_mode.messages[0].value2, 3);
    EXPECT_EQ(m_mode.messages[1].message, CGameMode::kMsgForgetCell);
    EXPECT_TRUE(m_mode.m_postedMessages.empty());
    m_mode.OnUpdate();
    EXPECT_EQ(m_mode.messages.size(), 2u);
}

// While the bot report window picks in the world a click lists the clicked
// character (single mode) or asks for the players of the square around the
// clicked cell (area mode), and the own character does not walk. The window
// reaches the game mode through the mode host, so the clicks go to a game
// mode that the host runs, on this test's world and camera.
TEST_F(GameModeInputTest, WhileTheBotReportPicksAClickListsTheCharacterOrReportsTheSquareInstead) {
    testkit::FakeSocketFactory sockets;
    testkit::FakeTextRasterizer text;
    testkit::ScopedServices socketServices{platform::Services{.text = &text, .sockets = &sockets}};
    ASSERT_TRUE(CMorConnection::CreateInstance());
    CMorConnection& connection = *CMorConnection::GetInstance();
    connection.SetKeySource([] { return 0; });
    ASSERT_TRUE(connection.Connect({"127.0.0.1", 5121, ""}));
    auto* suspect = new InputProbeActor(801, 0);
    m_mode.CellToWorld(12, 8, suspect->m_pos.x, suspect->m_pos.z);
    m_world->AddActor(suspect);
    PutPickEntry(801, 100.0f, 100.0f);
    float screenX = 0.0f;
    float screenY = 0.0f;
    ASSERT_TRUE(CellCentreOnScreen(13, 5, screenX, screenY));

    RunHosted([&](InputRecordingGameMode& mode) {
        mode.GetNameCards().SetName(801, "Suspect");
        auto* reporter =
            dynamic_cast<UIMacroReporterWnd*>(g_windowMgr.MakeWindow(UIMacroReporterWnd::kWindowId));
        ASSERT_NE(reporter, nullptr);
        // The list may hold the suspects an earlier opening kept, never this one.
        ASSERT_EQ(CountSuspect(*reporter, 801), 0u);
        const size_t listed = reporter->GetSuspects().size();

        // Not picking yet: the click acts as always.
        reporter->SendMsg(nullptr, kWndMsgCommand, UIMacroReporterWnd::kPickingId, 0);
        mode.OnWorldClick(100, 100);
        EXPECT_EQ(CountSuspect(*reporter, 801), 0u);

        // Picking: the character is listed once however often it is
        // clicked, with the name the game mode keeps; a click on the ground
        // lists nothing and walks nowhere.
        reporter->SendMsg(nullptr, kWndMsgCommand, UIMacroReporterWnd::kPickingId, 1);
        m_clock.AdvanceMilliseconds(1500.0);
        mode.messages.clear();
        mode.OnWorldClick(100, 100);
        mode.OnWorldClick(100, 100);
        EXPECT_TRUE(mode.messages.empty());
        ASSERT_EQ(CountSuspect(*reporter, 801), 1u);
        EXPECT_EQ(reporter->GetSuspects().size(), listed + 1);
        EXPECT_EQ(reporter->GetSuspects().back().name, "Suspect");
        EXPECT_EQ(reporter->GetRows().size(), listed + 1);
        mode.OnWorldClick(static_cast<int32_t>(screenX), static_cast<int32_t>(screenY));
        EXPECT_TRUE(mode.messages.empty());
        EXPECT_EQ(reporter->GetSuspects().size(), listed + 1);

        reporter->SendMsg(nullptr, kWndMsgCommand, UIMacroReporterWnd::kModeId, UIMacroReporterWnd::kAreaMode);
        connection.Poll();
        const size_t sentBefore = sockets.LastPeer()->SentBytes().size();
        mode.OnWorldClick(static_cast<int32_t>(screenX), static_cast<int32_t>(screenY));
        connection.Poll();
        const std::vector<uint8_t> sent = sockets.LastPeer()->SentBytes();
        const std::vector<uint8_t> request(sent.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent.end());
        EXPECT_EQ(request,
                  (std::vector<uint8_t>{0x6C, 0x0A, 13, 0, 5, 0, static_cast<uint8_t>(reporter->GetRadius())}));
        EXPECT_TRUE(mode.messages.empty());
        g_windowMgr.DeleteWindow(UIMacroReporterWnd::kWindowId);
    });
    CMorConnection::DestroyInstance();
}

// While the bot report picks by area the frame highlights the square of
// 2r + 1 cells a side around the cell under the mouse (r the window's
// radius) in 0x660000FF; picking one character, not picking, or the mouse
// over a window highlights nothing.
TEST_F(GameModeInputTest, AreaPickingHighlightsTheSquareAroundTheCellUnderTheMouse) {
    // The shown frame draws the window's texts.
    testkit::FakeTextRasterizer text;
    testkit::ScopedServices textServices{platform::Services{.text = &text}};
    auto* reporter = dynamic_cast<UIMacroReporterWnd*>(g_windowMgr.MakeWindow(UIMacroReporterWnd::kWindowId));
    ASSERT_NE(reporter, nullptr);
    float screenX = 0.0f;
    float screenY = 0.0f;
    ASSERT_TRUE(CellCentreOnScreen(8, 9, screenX, screenY));
    ASSERT_TRUE(screenX < reporter->m_x || screenX >= reporter->m_x + reporter->m_width || screenY < reporter->m_y ||
                screenY >= reporter->m_y + reporter->m_height)
        << "the cell lies outside the window";
    const auto squareAround = [](int32_t centreX, int32_t centreY, int32_t radius) {
        std::set<std::pair<int32_t, int32_t>> cells;
        for (int32_t y = centreY - radius; y <= centreY + radius; ++y) {
            for (int32_t x = centreX - radius; x <= centreX + radius; ++x) cells.insert({x, y});
        }
        return cells;
    };
    struct Case {
        int32_t picking;
        int32_t mode;
        const char* radius;
        bool overWindow;
        std::set<std::pair<int32_t, int32_t>> cells;
    };
    const Case cases[] = {
        {1, UIMacroReporterWnd::kAreaMode, "1", false, squareAround(8, 9, 1)},
        {1, UIMacroReporterWnd::kAreaMode, "2", false, squareAround(8, 9, 2)},
        {1, UIMacroReporterWnd::kAreaMode, "0", false, {{8, 9}}},
        {1, UIMacroReporterWnd::kSingleMode, "1", false, {}},
        {0, UIMacroReporterWnd::kAreaMode, "1", false, {}},
        {1, UIMacroReporterWnd::kAreaMode, "1", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picking << " " << c.mode << " " << c.radius << " " << c.overWindow);
        reporter->SendMsg(nullptr, kWndMsgCommand, UIMacroReporterWnd::kPickingId, c.picking);
        reporter->SendMsg(reporter->GetModeButton(c.mode), kWndMsgCommand, UIMacroReporterWnd::kModeId, c.mode);
        reporter->GetRadiusEdit()->SetText(c.radius);
        reporter->SendMsg(reporter->GetRadiusEdit(), kWndMsgEnter);
        const int32_t x = c.overWindow ? reporter->m_x + reporter->m_width / 2 : static_cast<int32_t>(screenX);
        const int32_t y = c.overWindow ? reporter->m_y + reporter->m_height / 2 : static_cast<int32_t>(screenY);
        g_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(x, y));
        EXPECT_EQ(HighlightedCells(kBotReportAreaColour), c.cells);
    }
    // The saved record keeps the picking switch for the next opening.
    reporter->SendMsg(nullptr, kWndMsgCommand, UIMacroReporterWnd::kPickingId, 0);
    g_windowMgr.DeleteWindow(UIMacroReporterWnd::kWindowId);
}

}  // namespace
