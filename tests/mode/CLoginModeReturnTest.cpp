#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameModeHarness.h"
#include "mode/packets/MapEnterPackets.h"
#include "net/CMorConnection.h"
#include "platform/PosixSocket.h"
#include "support/LoginRecords.h"
#include "resource/CResourceCache.h"
#include "support/LoginTestServer.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/windows/basic/UIDisconnectedServerMsgWnd.h"

namespace loginreturntest {

using Bytes = std::vector<uint8_t>;
using gamemodetest::kFirstWorld;
using logintest::HarnessLoginMode;
using testkit::LoginTestServer;
using testkit::ReceivedPacket;
using testkit::ServerRole;

constexpr uint32_t kAccountId = 2000001;
constexpr uint32_t kCharacterId = 150;
constexpr int32_t kStartX = 20;
constexpr int32_t kStartY = 21;
constexpr uint16_t kCharServerEnter = 0x0065;
constexpr uint16_t kRestartRequest = 0x00B2;
constexpr uint8_t kBackToCharacterSelection = 1;

// One map entry: the world, whether it loaded and the player's cell.
struct MapVisit {
    std::string world;
    bool loaded = false;
    std::pair<int32_t, int32_t> cell;

    bool operator==(const MapVisit&) const = default;
};

// A game mode run by the mode host: it notes each entry, then runs the
// test's script before each frame. A run that goes on for kFrameLimit frames
// fails the test rather than hanging it.
class ScriptedGameMode : public CGameMode {
public:
    static constexpr int kFrameLimit = 20000;

    ScriptedGameMode(std::vector<MapVisit>& visits, int& frames,
                     std::function<void(ScriptedGameMode&)> script)
        : m_visits(visits), m_frames(frames), m_script(std::move(script)) {}

    void OnInit(const char* worldName) override {
        CGameMode::OnInit(worldName);
        m_visits.push_back({worldName, IsMapLoaded(), gamemodetest::PlayerCell(*this)});
    }

    void OnUpdate() override {
        if (++m_frames > kFrameLimit) {
            ADD_FAILURE() << "the game mode ran " << kFrameLimit << " frames";
            g_sysQuit = 1;
            return;
        }
        m_script(*this);
        CGameMode::OnUpdate();
    }

private:
    std::vector<MapVisit>& m_visits;
    int& m_frames;
    std::function<void(ScriptedGameMode&)> m_script;
};

// The client's mode host against the login test server: the login picks the
// one world and the character of slot 0 each time it reaches the character
// selection.
class LoginModeReturnTest : public gamemodetest::GameModeFixture {
protected:
    LoginModeReturnTest() {
        EXPECT_TRUE(m_server.Ready()) << m_server.Error();
        GetClientInfo().serverAddress = "127.0.0.1";
        GetClientInfo().serverPort = std::to_string(m_server.AccountPort());
        testkit::TestAccount account;
        account.id = kAccountId;
        account.name = "tester";
        account.password = "secret";
        account.sex = 1;
        testkit::TestCharacter character;
        character.id = kCharacterId;
        character.name = "Walker";
        character.slot = 0;
        character.sex = 1;
        character.mapName = "sample";
        character.x = kStartX;
        character.y = kStartY;
        account.characters = {character};
        m_server.AddAccount(account);
    }
    ~LoginModeReturnTest() override {
        GetClientInfo().serverAddress.clear();
        GetClientInfo().serverPort.clear();
    }

    void RunClient(std::function<void(ScriptedGameMode&)> gameScript) {
        GetLaunchSettings().loginFirstSubState = CLoginMode::kSubStateAccountLogin;
        auto loginScript = [this](HarnessLoginMode& mode) { LoginStep(mode); };
        g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
            if (type == MODE_LOGIN) return std::make_unique<HarnessLoginMode>(m_run, loginScript);
            return std::make_unique<ScriptedGameMode>(m_visits, m_gameFrames, gameScript);
        });
        g_modeHost.Run(MODE_LOGIN, "login.rsw");
        g_modeHost.SetModeFactory(nullptr);
    }

    void LoginStep(HarnessLoginMode& mode) {
        m_server.Poll();
        if (!m_run.boxes.empty()) return mode.Stop();
        if (mode.GetSubStateFrames() != 0) return;
        if (m_onLoginState && m_onLoginState(mode)) return;
        switch (mode.GetSubState()) {
            case CLoginMode::kSubStateAccountLogin:
                mode.SendMsg(CLoginMode::kMsgKeepAccount, Text("tester"), 0, 0);
                mode.SendMsg(CLoginMode::kMsgKeepPassword, Text("secret"), 0, 0);
                mode.SendMsg(CLoginMode::kMsgRequestSubState, CLoginMode::kSubStateConnecting, 0, 0);
                return;
            case CLoginMode::kSubStateServerList:
                mode.SendMsg(CLoginMode::kMsgServerChosen, 0, 0, 0);
                return;
            case CLoginMode::kSubStateCharSelect:
                g_newCharacterRecord[CharacterRecord::kSlotOffset] = 0;
                mode.SendMsg(CLoginMode::kMsgRequestSubState, CLoginMode::kSubStateMapServer, 0, 0);
                return;
            default:
                return;
        }
    }

    std::vector<Bytes> Received(ServerRole role, uint16_t id) const {
        std::vector<Bytes> packets;
        for (const ReceivedPacket& packet : m_server.Received()) {
            if (packet.role == role && packet.Id() == id) packets.push_back(packet.bytes);
        }
        return packets;
    }

    static intptr_t Text(const char* text) { return reinterpret_cast<intptr_t>(text); }

    LoginTestServer m_server;
    platform::PosixSocketFactory m_realSockets;
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_realSockets, .codePage = platform::GetServices().codePage}};
    std::vector<MapVisit> m_visits;
    int m_gameFrames = 0;
    // Runs at the first frame of each login sub-state; true ends the step.
    std::function<bool(HarnessLoginMode&)> m_onLoginState;
};

// The map server's keep-alive request.
constexpr uint16_t kKeepAlive = 0x0360;

// The texts of the message boxes on screen that name `name` (the test's
// client folder lacks many interface pictures, each with its own boxes).
std::vector<std::string> ShownBoxTextsNaming(const std::string& name) {
    std::vector<std::string> texts;
    for (UIWindow* window : g_windowMgr.GetWindowList()) {
        const auto* box = dynamic_cast<UIMessageBox*>(window);
        if (box != nullptr && box->m_shownText.find(name) != std::string::npos) texts.push_back(box->m_shownText);
    }
    return texts;
}

// A file the client folder lacks, asked for on the map on two frames: its
// boxes are drawn in the game, once each, and while they are up the frames
// go on and the keep-alives reach the map server, which would otherwise drop
// the player.
TEST_F(LoginModeReturnTest, AMissingFilesBoxesShowOnceAndTheKeepAlivesGoOnUnderThem) {
    const std::string missing = "sprite\\missing_smoke.spr";
    int askedFrame = 0;
    size_t keepAlivesWhenAsked = 0;
    RunClient([&](ScriptedGameMode& mode) {
        m_server.Poll();
        if (!mode.IsMapLoaded()) return;
        if (askedFrame == 0 || m_gameFrames == askedFrame + 1) {
            if (askedFrame == 0) {
                askedFrame = m_gameFrames;
                keepAlivesWhenAsked = m_server.CountReceived(kKeepAlive);
            }
            EXPECT_EQ(CResourceCache::GetInstance().GetResStr(missing), nullptr);
            return;
        }
        if (m_server.CountReceived(kKeepAlive) >= keepAlivesWhenAsked + 2) mode.SendMsg(MM_QUIT);
    });

    EXPECT_TRUE(m_run.boxes.empty()) << m_run.boxes.front();
    EXPECT_GE(m_server.CountReceived(kKeepAlive), keepAlivesWhenAsked + 2);
    // Both boxes of the missing file are still up: nobody answered them.
    EXPECT_EQ(ShownBoxTextsNaming(missing), (std::vector<std::string>{"Spr :: Cannot find File : " + missing,
                                                         "Resource File Loading fail\n" + missing + "\n" + missing}));
    EXPECT_EQ(m_server.ProtocolErrorCount(), 0);
}

// The windows that the game mode opens and that no login screen shows.
std::vector<int32_t> OpenGameWindows() {
    std::vector<int32_t> open;
    for (int32_t id : {UIWindowMgr::kBasicInfoWnd, UIWindowMgr::kChatWnd, kShortcutWnd}) {
        if (g_windowMgr.IsWindowOpen(id)) open.push_back(id);
    }
    return open;
}

// Leaving the map for the login side takes every game window away: the
// escape menu's return to the character selection (the server's 0x00B3)
// and the lost connection's box (back to the account login) alike.
struct LoginSideReturn {
    const char* name;
    int32_t gameMessage;
    intptr_t argument;
    int32_t loginState;
};

class GameWindowsOnReturnTest : public LoginModeReturnTest,
                                public ::testing::WithParamInterface<LoginSideReturn> {};

TEST_P(GameWindowsOnReturnTest, LeaveNoGameWindowOverTheLoginScreen) {
    const LoginSideReturn& way = GetParam();
    std::vector<int32_t> openOnMap;
    std::optional<std::vector<int32_t>> openAfterReturn;
    m_onLoginState = [&](HarnessLoginMode& mode) {
        if (m_visits.empty() || mode.GetSubState() != way.loginState) return false;
        openAfterReturn = OpenGameWindows();
        mode.Stop();
        return true;
    };
    bool returnAsked = false;
    RunClient([&](ScriptedGameMode& mode) {
        m_server.Poll();
        if (!mode.IsMapLoaded() || returnAsked) return;
        returnAsked = true;
        openOnMap = OpenGameWindows();
        mode.SendMsg(way.gameMessage, way.argument);
    });

    EXPECT_TRUE(m_run.boxes.empty()) << m_run.boxes.front();
    EXPECT_EQ(openOnMap, (std::vector<int32_t>{UIWindowMgr::kBasicInfoWnd, UIWindowMgr::kChatWnd, kShortcutWnd}));
    ASSERT_TRUE(openAfterReturn.has_value()) << "the login side was not reached again";
    EXPECT_EQ(*openAfterReturn, std::vector<int32_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GameWindowsOnReturnTest,
    ::testing::Values(LoginSideReturn{"CharacterSelection", CGameMode::kMsgRestart, kBackToCharacterSelection,
                                      CLoginMode::kSubStateCharSelect},
                      LoginSideReturn{"LostConnection", UIDisconnectedServerMsgWnd::kGameMsgBackToLogin, 0,
                                      CLoginMode::kSubStateAccountLogin}),
    [](const ::testing::TestParamInfo<LoginSideReturn>& row) { return std::string(row.param.name); });

// On the map the player asks to go back to the character selection (the
// game-mode request of the quit dialog); the server's 0x00B3 leaves the map,
// the login mode enters the chosen world's character server again with the
// codes of the account login, lists the characters and enters the map anew.
TEST_F(LoginModeReturnTest, GoesBackToTheCharacterSelectionAndEntersTheMapAgain) {
    bool returnAsked = false;
    bool quitSent = false;
    RunClient([&](ScriptedGameMode& mode) {
        m_server.Poll();
        if (!mode.IsMapLoaded()) return;
        if (m_visits.size() == 1 && !returnAsked) {
            returnAsked = true;
            mode.SendMsg(CGameMode::kMsgRestart, kBackToCharacterSelection);
        } else if (m_visits.size() == 2 && !quitSent && m_server.CountReceived(CGameMode::kMapLoaded) == 2) {
            // The client quits once the server has the second map's loaded notice: it crosses a real socket.
            quitSent = true;
            mode.SendMsg(MM_QUIT);
        }
    });

    EXPECT_TRUE(m_run.boxes.empty()) << m_run.boxes.front();
    EXPECT_EQ(m_run.states, (std::vector<int>{3, 38, 31, 5, 7, 12, 5, 7, 12}));
    EXPECT_EQ(m_visits, (std::vector<MapVisit>{{kFirstWorld, true, {kStartX, kStartY}},
                                               {kFirstWorld, true, {kStartX, kStartY}}}));
    EXPECT_TRUE(quitSent);

    EXPECT_EQ(Received(ServerRole::kMap, kRestartRequest),
              (std::vector<Bytes>{{0xB2, 0x00, kBackToCharacterSelection}}));
    const std::vector<Bytes> enters = Received(ServerRole::kCharacter, kCharServerEnter);
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_EQ(enters[1], enters[0]);
    EXPECT_EQ(m_server.CountReceived(kMapServerEnter), 2u);
    EXPECT_EQ(m_server.CountReceived(CGameMode::kMapLoaded), 2u);
    EXPECT_EQ(GetClientState().m_serverName, "Test server");
    EXPECT_EQ(m_server.ProtocolErrorCount(), 0);
}

}  // namespace loginreturntest
