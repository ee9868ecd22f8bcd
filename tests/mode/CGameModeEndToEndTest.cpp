#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/CPathFinder.h"
#include "3dlib/CRenderer.h"
#include "world/CView.h"
#include "GameModeHarness.h"
#include "mode/packets/MapEnterPackets.h"
#include "net/CMorConnection.h"
#include "net/PackedPosition.h"
#include "platform/ByteStream.h"
#include "platform/PosixSocket.h"
#include "support/ActionWriter.h"
#include "support/LoginRecords.h"
#include "support/LoginTestServer.h"
#include "support/SpriteWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/windows/login/UINewSelectCharWnd.h"

namespace {

using Bytes = std::vector<uint8_t>;
using gamemodetest::kFirstWorld;
using gamemodetest::kSecondWorld;
using logintest::HarnessLoginMode;
using testkit::LoginTestServer;
using testkit::ReceivedPacket;
using testkit::ServerRole;

constexpr uint32_t kEndToEndAccountId = 2000001;
constexpr uint32_t kEndToEndCharacterId = 150;
constexpr int32_t kStartX = 20;
constexpr int32_t kStartY = 21;
constexpr int16_t kZoneX = 24;
constexpr int16_t kZoneY = 17;
constexpr uint16_t kKeepAliveRequest = 0x0360;
constexpr uint16_t kWalkRequest = 0x035F;
constexpr uint16_t kPlayerMove = 0x0087;
// Game-clock time a walk of a few cells may take before a test gives up.
constexpr uint32_t kWalkTimeLimit = 5000;

// One map entry of a run: the world, whether it loaded and the player's cell.
struct MapVisit {
    std::string world;
    bool loaded = false;
    std::pair<int32_t, int32_t> cell;

    bool operator==(const MapVisit&) const = default;
};

// What the game modes of a run saw.
struct GameRun {
    std::vector<MapVisit> visits;
    int frames = 0;
    uint32_t serverTickCountAtZoneChange = 0;
    bool quitSent = false;
};

// A game mode run by the mode host in the test: each frame runs the test's
// script, then the parts of the game frame that exist. A run that goes on
// for kFrameLimit frames fails the test rather than hanging it.
class HarnessGameMode : public CGameMode {
public:
    static constexpr int kFrameLimit = 20000;

    HarnessGameMode(GameRun& run, std::function<void(HarnessGameMode&)> script)
        : m_run(run), m_script(std::move(script)) {}

    void OnInit(const char* worldName) override {
        CGameMode::OnInit(worldName);
        m_run.visits.push_back({worldName, IsMapLoaded(), gamemodetest::PlayerCell(*this)});
    }

    void OnUpdate() override {
        if (++m_run.frames > kFrameLimit) {
            ADD_FAILURE() << "the game mode ran " << kFrameLimit << " frames on " << GetWorldName();
            g_sysQuit = 1;
            return;
        }
        if (m_script) m_script(*this);
        CGameMode::OnUpdate();
    }

private:
    GameRun& m_run;
    std::function<void(HarnessGameMode&)> m_script;
};

class GameModeEndToEndTest : public gamemodetest::GameModeFixture {
protected:
    GameModeEndToEndTest() {
        EXPECT_TRUE(m_server.Ready()) << m_server.Error();
        GetClientInfo().serverAddress = "127.0.0.1";
        GetClientInfo().serverPort = std::to_string(m_server.AccountPort());
        testkit::TestAccount account;
        account.id = kEndToEndAccountId;
        account.name = "tester";
        account.password = "secret";
        account.sex = 1;
        testkit::TestCharacter character;
        character.id = kEndToEndCharacterId;
        character.name = "Walker";
        character.slot = 0;
        character.sex = 1;
        character.mapName = "sample";
        character.x = kStartX;
        character.y = kStartY;
        account.characters = {character};
        m_server.AddAccount(account);
        WriteCommonSprites();
    }
    ~GameModeEndToEndTest() override {
        GetClientInfo().serverAddress.clear();
        GetClientInfo().serverPort.clear();
    }

    // The common sprites a drawn map needs: the shadow under the player,
    // the mouse cursors (14 kinds) and the damage digits, each one 4 x 2
    // picture.
    void WriteCommonSprites() {
        WriteOnePictureSprite("shadow", 1);
        WriteOnePictureSprite("cursors", 14);
        WriteOnePictureSprite("이팩트\\숫자", 1);
    }
    // `name` is a game path below "data\\sprite\\" (code page 949).
    void WriteOnePictureSprite(const std::string& name, int actionCount) {
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(4, 2, std::vector<uint8_t>(8, 1));
        sprite.PaletteEntry(1, 20, 20, 20);
        testkit::WriteDiskFile(m_files.HostPath("data\\sprite\\" + name + ".spr"), sprite.Bytes());
        testkit::ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        clip.width = 4;
        clip.height = 2;
        testkit::ActionFileMotion motion;
        motion.clips.push_back(clip);
        testkit::ActionWriter action(0x0205);
        for (int i = 0; i < actionCount; ++i) action.Action({motion});
        testkit::WriteDiskFile(m_files.HostPath("data\\sprite\\" + name + ".act"), action.Bytes());
    }

    // Runs the mode host from the account login until a mode quits.
    void RunClient(std::function<void(HarnessGameMode&)> gameScript) {
        GetLaunchSettings().loginFirstSubState = CLoginMode::kSubStateAccountLogin;
        g_newCharacterRecord.fill(0);
        auto loginScript = [this](HarnessLoginMode& mode) { LoginStep(mode); };
        g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
            if (type == MODE_LOGIN) return std::make_unique<HarnessLoginMode>(m_run, loginScript);
            return std::make_unique<HarnessGameMode>(m_game, gameScript);
        });
        g_modeHost.SetScreenShown(false);
        g_modeHost.Run(MODE_LOGIN, "login.rsw");
        g_modeHost.SetModeFactory(nullptr);
    }

    void LoginStep(HarnessLoginMode& mode) {
        m_server.Poll();
        if (!m_run.boxes.empty()) return mode.Stop();
        const bool entering = mode.GetSubStateFrames() == 0;
        switch (mode.GetSubState()) {
            case CLoginMode::kSubStateAccountLogin:
                if (!entering) return;
                mode.SendMsg(CLoginMode::kMsgKeepAccount, Text("tester"), 0, 0);
                mode.SendMsg(CLoginMode::kMsgKeepPassword, Text("secret"), 0, 0);
                mode.SendMsg(CLoginMode::kMsgRequestSubState, CLoginMode::kSubStateConnecting, 0, 0);
                return;
            case CLoginMode::kSubStateServerList:
                if (entering) mode.SendMsg(CLoginMode::kMsgServerChosen, 0, 0, 0);
                return;
            case CLoginMode::kSubStateCharSelect:
                if (mode.IsWaiting() || m_selectSent) return;
                if (m_pressStartButton) return PressStartButton();
                m_selectSent = true;
                mode.SendMsg(CLoginMode::kMsgRequestSubState, CLoginMode::kSubStateMapServer, 0, 0);
                return;
            default:
                return;
        }
    }

    // Presses the character selection's Start button with the mouse once
    // the button can be pressed (the server's second-password state
    // enables it), and lets it go a frame later.
    void PressStartButton() {
        const auto* window =
            dynamic_cast<const UINewSelectCharWnd*>(g_windowMgr.GetWindow(UINewSelectCharWnd::kWindowId));
        if (window == nullptr || window->m_startButton == nullptr || window->m_startButton->m_disabled)
            return;
        if (!m_startPressed) {
            int32_t x = 0;
            int32_t y = 0;
            window->m_startButton->GetGlobalCoor(x, y);
            m_pump.PostMessage(
                Move(x + window->m_startButton->m_width / 2, y + window->m_startButton->m_height / 2));
            m_pump.PostMessage(Message(platform::WM_LBUTTONDOWN));
            m_startPressed = true;
            return;
        }
        m_pump.PostMessage(Message(platform::WM_LBUTTONUP));
        m_selectSent = true;
    }

    // The packets the map server received, in order.
    std::vector<Bytes> MapServerPackets() const {
        std::vector<Bytes> packets;
        for (const ReceivedPacket& packet : m_server.Received()) {
            if (packet.role == ServerRole::kMap) packets.push_back(packet.bytes);
        }
        return packets;
    }

    static std::vector<uint16_t> IdsOf(const std::vector<Bytes>& packets) {
        std::vector<uint16_t> ids;
        for (const Bytes& packet : packets)
            ids.push_back(static_cast<uint16_t>(packet[0] | (packet[1] << 8)));
        return ids;
    }

    static intptr_t Text(const char* text) { return reinterpret_cast<intptr_t>(text); }

    // The keep-alive request as the game frame sends it.
    static Bytes KeepAlive(uint32_t now) {
        platform::ByteWriter writer;
        writer.U16(kKeepAliveRequest);
        writer.U32(now);
        return writer.Bytes();
    }

    // The walk request to a cell (direction 0).
    static Bytes Walk(uint16_t x, uint16_t y) {
        platform::ByteWriter writer;
        writer.U16(kWalkRequest);
        for (const uint8_t byte : testkit::PackPosition(x, y, 0)) writer.U8(byte);
        return writer.Bytes();
    }

    LoginTestServer m_server;
    platform::PosixSocketFactory m_realSockets;
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_realSockets, .codePage = platform::GetServices().codePage}};
    GameRun m_game;
    Bytes m_scriptKeepAlive;
    bool m_selectSent = false;
    // The character is started with the Start button rather than by a
    // message to the login mode.
    bool m_pressStartButton = false;
    bool m_startPressed = false;
};

// Logs in, starts the character with the Start button, enters the first
// map, takes the server tick that answers a
// keep-alive, is sent to the second map by a zone change to the same map
// server, enters it at the ordered cell and quits.
TEST_F(GameModeEndToEndTest, EntersAMapTakesTheTickChangesZoneAndQuits) {
    m_pressStartButton = true;
    bool keepAliveSent = false;
    bool zoneChangeSent = false;
    RunClient([&](HarnessGameMode& mode) {
        m_server.Poll();
        if (mode.GetWorldName() == kFirstWorld) {
            if (!keepAliveSent) {
                m_scriptKeepAlive = KeepAlive(m_clock.TimeGetTime());
                mode.SendPacket(m_scriptKeepAlive);
                keepAliveSent = true;
            } else if (mode.m_serverTickCount > 0 && !zoneChangeSent) {
                m_game.serverTickCountAtZoneChange = static_cast<uint32_t>(mode.m_serverTickCount);
                zoneChangeSent = m_server.SendZoneChange("second.gat", kZoneX, kZoneY);
            }
            return;
        }
        if (mode.GetWorldName() == kSecondWorld && m_server.CountReceived(CGameMode::kMapLoaded) == 2 &&
            !m_game.quitSent) {
            m_game.quitSent = true;
            mode.SendMsg(MM_QUIT);
        }
    });

    EXPECT_TRUE(m_run.boxes.empty()) << m_run.boxes.front();
    EXPECT_EQ(m_game.visits, (std::vector<MapVisit>{{kFirstWorld, true, {kStartX, kStartY}},
                                                    {kSecondWorld, true, {kZoneX, kZoneY}}}));
    // The game mode sends keep-alives of its own as its clock runs, so more
    // than one tick may have come in by then.
    EXPECT_GE(m_game.serverTickCountAtZoneChange, 1u);
    EXPECT_TRUE(m_game.quitSent);
    EXPECT_FALSE(g_modeHost.IsRunning());
    EXPECT_EQ(g_liveGameMode, nullptr);

    // Each map server entry: the enter request, then (after the map loaded)
    // the own character's effect switch and the map-loaded notice. The
    // keep-alives, the script's and those of the game mode's own timer, which
    // depend on how many frames the machine ran, are checked apart.
    std::vector<Bytes> packets;
    std::vector<Bytes> keepAlives;
    for (const Bytes& packet : MapServerPackets()) {
        if (IdsOf({packet}).front() == kKeepAliveRequest) {
            if (packets.size() == 3) keepAlives.push_back(packet);
        } else {
            packets.push_back(packet);
        }
    }
    EXPECT_EQ(IdsOf(packets), (std::vector<uint16_t>{kMapServerEnter, 0x021D, CGameMode::kMapLoaded,
                                                     kMapServerEnter, 0x021D, CGameMode::kMapLoaded}));
    // The script's keep-alive went on the first map, before the zone change.
    EXPECT_NE(std::find(keepAlives.begin(), keepAlives.end(), m_scriptKeepAlive), keepAlives.end());
    ASSERT_EQ(packets.size(), 6u);
    const Bytes& reentry = packets[3];
    ASSERT_EQ(reentry.size(), 19u);
    EXPECT_EQ(reentry[2] | (reentry[3] << 8) | (reentry[4] << 16) | (static_cast<uint32_t>(reentry[5]) << 24),
              kEndToEndAccountId);
    EXPECT_EQ(reentry[6] | (reentry[7] << 8) | (reentry[8] << 16) | (static_cast<uint32_t>(reentry[9]) << 24),
              kEndToEndCharacterId);
    EXPECT_EQ(GetClientState().m_curMapName, "second");
    EXPECT_EQ(m_server.ProtocolErrorCount(), 0);
}

// A click on a ground cell of the entered map makes the own character walk
// there: the walk request leaves with the packed cell the click picked, the
// server answers with the player's move, and the player walks onto the cell.
TEST_F(GameModeEndToEndTest, AClickOnTheGroundWalksThePlayerToThatCell) {
    std::pair<int32_t, int32_t> clickedCell{-1, -1};
    std::vector<std::pair<int32_t, int32_t>> cellsWalked;
    uint32_t walkStartedAt = 0;
    RunClient([&](HarnessGameMode& mode) {
        // The server's clock runs with the game's, so that the move it
        // stamps and the ticks it answers keep-alives with agree with the
        // time the game walks the player in.
        m_server.SetServerTick(m_clock.TimeGetTime());
        m_server.Poll();
        if (!mode.IsMapLoaded() || mode.m_view == nullptr) return;
        if (clickedCell.first < 0) {
            float worldX = 0.0f;
            float worldZ = 0.0f;
            mode.CellToWorld(kStartX + 3, kStartY - 2, worldX, worldZ);
            float screenX = 0.0f;
            float screenY = 0.0f;
            float rhw = 0.0f;
            if (!g_renderer->ProjectPoint(C3dVector(worldX, 0.0f, worldZ), mode.m_view->GetViewMatrix(),
                                          screenX, screenY, rhw))
                return;
            if (!mode.PickCell(screenX, screenY, clickedCell.first, clickedCell.second)) return;
            mode.OnWorldClick(static_cast<int32_t>(screenX), static_cast<int32_t>(screenY));
            return;
        }
        if (m_server.CountReceived(kWalkRequest) == 0) return;
        const std::pair<int32_t, int32_t> cell = gamemodetest::PlayerCell(mode);
        if (cellsWalked.empty() || cellsWalked.back() != cell) cellsWalked.push_back(cell);
        // The server answers the request when its poll finds it, some frames
        // later, so the walk's time counts from the player's first step. A
        // few cells take well under a second of the game's clock; a player
        // still short of the cell after kWalkTimeLimit does not get there
        // (one that never steps ends at the frame limit).
        if (walkStartedAt == 0 && cellsWalked.size() > 1) walkStartedAt = m_clock.TimeGetTime();
        const bool timeUp = walkStartedAt != 0 && m_clock.TimeGetTime() - walkStartedAt > kWalkTimeLimit;
        if (cell == clickedCell || timeUp) mode.SendMsg(MM_QUIT);
    });

    EXPECT_TRUE(m_boxes.ShownBoxes().empty()) << m_boxes.ShownBoxes().front().text;
    EXPECT_TRUE(m_run.boxes.empty()) << m_run.boxes.front();
    ASSERT_GE(clickedCell.first, 0) << "no cell of the map was on the screen";
    // The player went from the entry cell, one cell at a time, to the cell
    // clicked.
    ASSERT_FALSE(cellsWalked.empty());
    EXPECT_EQ(cellsWalked.front(), std::make_pair(kStartX, kStartY));
    EXPECT_EQ(cellsWalked.back(), clickedCell);
    for (size_t step = 1; step < cellsWalked.size(); ++step) {
        EXPECT_LE(std::abs(cellsWalked[step].first - cellsWalked[step - 1].first), 1) << step;
        EXPECT_LE(std::abs(cellsWalked[step].second - cellsWalked[step - 1].second), 1) << step;
    }
    // The picked cell is the one aimed at, or its neighbour where the click
    // point fell on a cell's edge.
    EXPECT_LE(std::abs(clickedCell.first - (kStartX + 3)), 1);
    EXPECT_LE(std::abs(clickedCell.second - (kStartY - 2)), 1);
    const std::vector<Bytes> packets = MapServerPackets();
    std::vector<Bytes> walks;
    for (const Bytes& packet : packets) {
        if ((packet[0] | (packet[1] << 8)) == kWalkRequest) walks.push_back(packet);
    }
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks.front(),
              Walk(static_cast<uint16_t>(clickedCell.first), static_cast<uint16_t>(clickedCell.second)));
    EXPECT_EQ(m_server.ProtocolErrorCount(), 0);
}

// While the player is on a map, walks are searched on that map's grid;
// leaving the map takes the grid away again.
TEST_F(GameModeEndToEndTest, WalksAreSearchedOnTheGridOfTheMapThePlayerIsOn) {
    const C3dAttr* gridOnTheMap = nullptr;
    const C3dAttr* worldGrid = nullptr;
    RunClient([&](HarnessGameMode& mode) {
        m_server.Poll();
        ASSERT_NE(mode.m_world, nullptr);
        gridOnTheMap = GetPathFinder().GetAttr();
        worldGrid = mode.m_world->GetAttr();
        mode.SendMsg(MM_QUIT);
    });

    ASSERT_NE(worldGrid, nullptr);
    EXPECT_EQ(gridOnTheMap, worldGrid);
    EXPECT_EQ(GetPathFinder().GetAttr(), nullptr);
}

// The map server answers a walk with the player's move from the entry cell
// to the cell walked to, in the form the client decodes.
TEST_F(GameModeEndToEndTest, TheMapServerAnswersAWalkWithThePlayersMove) {
    bool walkSent = false;
    Bytes move;
    RunClient([&](HarnessGameMode& mode) {
        m_server.Poll();
        if (!walkSent) {
            mode.SendPacket(Walk(23, 19));
            walkSent = true;
            return;
        }
        // The script reads the answer before the frame's dispatch does.
        CMorConnection& connection = *CMorConnection::GetInstance();
        connection.Poll();
        Bytes packet(CMorConnection::kMaxPacketLength);
        for (int32_t length = connection.RecvPacket(packet.data()); length > 0 && move.empty();
             length = connection.RecvPacket(packet.data())) {
            if ((packet[0] | (packet[1] << 8)) == kPlayerMove)
                move.assign(packet.begin(), packet.begin() + length);
        }
        if (!move.empty()) mode.SendMsg(MM_QUIT);
    });

    ASSERT_EQ(move.size(), 12u);
    const PackedMove decoded = UnpackMove(move.data() + 6);
    EXPECT_EQ(decoded.x0, kStartX);
    EXPECT_EQ(decoded.y0, kStartY);
    EXPECT_EQ(decoded.x1, 23);
    EXPECT_EQ(decoded.y1, 19);
    EXPECT_EQ(decoded.sx, 8);
    EXPECT_EQ(decoded.sy, 8);
    EXPECT_EQ(m_server.CountReceived(kWalkRequest), 1u);
    EXPECT_EQ(m_server.ProtocolErrorCount(), 0);
}

}  // namespace
