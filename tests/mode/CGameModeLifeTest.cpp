#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameModeHarness.h"
#include "PacketHandlerTestSupport.h"
#include "actor/CActorNameCard.h"
#include "actor/CGameActor.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "app/LaunchSettings.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "data/StoreSearchState.h"
#include "mode/CLoginMode.h"
#include "mode/PacketHandlerEntry.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "platform/SettingsStore.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/GameErrorBoxes.h"
#include "support/InterfaceBitmaps.h"
#include "support/LoginRecords.h"
#include "support/PlayerStatuses.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/basic/UILoadingWnd.h"
#include "ui/windows/basic/UIWaitWnd.h"
#include "ui/windows/chat/UISeekPartyWnd.h"
#include "ui/windows/chat/UISerachStoreInfoWnd.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

using Bytes = std::vector<uint8_t>;
using gamemodetest::kFirstWorld;
using gamemodetest::kSecondWorld;
using gamemodetest::PlayerCell;

// The account, character and login code differ from one another so that the zone change test can
// tell the fields of the enter packet apart.
constexpr int32_t kLifeAccountId = 2000001;
constexpr int32_t kLifeCharacterId = 150;
constexpr uint32_t kLifeLoginCode1 = 0x1234'5678;
constexpr int32_t kLifeEntryCellX = 18;
constexpr int32_t kLifeEntryCellY = 23;
// Map entry turns the player by direction * 45 + 180 degrees, so direction 2 gives 270.
constexpr int32_t kLifeEntryDirection = 2;

// Reads little-endian: the bytes 7D 00 give 0x007D. Because at() throws past the end, a packet
// that is too short fails the test instead of reading foreign memory.
uint16_t LifeU16At(const Bytes& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

// The low half comes first, so the word at offset + 2 is widened to 32 bits before it is shifted
// up by 16.
uint32_t LifeU32At(const Bytes& bytes, size_t offset) {
    return LifeU16At(bytes, offset) | (static_cast<uint32_t>(LifeU16At(bytes, offset + 2)) << 16);
}

// The packet is 6 bytes long, a 2-byte id and a 4-byte tick; the test that reads one straight from
// the connection counts on that length.
Bytes LifeServerTick(uint32_t tick) {
    platform::ByteWriter writer;
    writer.U16(0x007F);
    writer.U32(tick);
    return writer.Bytes();
}

// 0x0091 (22 bytes) or 0x0092 (28 bytes, to 127.0.0.1:port) with a 16-byte
// map file name field.
Bytes LifeMapOrder(uint16_t id, const std::string& mapFileName, int16_t x, int16_t y, uint16_t port = 0) {
    platform::ByteWriter writer;
    writer.U16(id);
    testkit::WriteFixedText(writer, mapFileName, 16);
    writer.U16(static_cast<uint16_t>(x));
    writer.U16(static_cast<uint16_t>(y));
    // The address and port belong to 0x0092 alone: 2 + 16 + 2 + 2 bytes make the 22 of a plain
    // move, and 4 + 2 more make 28. For 0x0091 the port argument is ignored.
    if (id == 0x0092) {
        for (const uint8_t part : {127, 0, 0, 1}) writer.U8(part);
        writer.U16(port);
    }
    return writer.Bytes();
}

// The acceptance of a map entry: the server's tick, then the cell and direction packed together,
// then two zero bytes. The zone change test takes the entry direction from here, as 0x0092 carries
// none.
Bytes LifeMapAccepted(uint32_t tick, uint16_t x, uint16_t y, uint8_t direction) {
    platform::ByteWriter writer;
    writer.U16(0x0073);
    writer.U32(tick);
    for (const uint8_t byte : testkit::PackPosition(x, y, direction)) writer.U8(byte);
    writer.Zeros(2);
    return writer.Bytes();
}

// A game mode on the first generated map, its connection on a fake peer.
class GameModeLifeTest : public gamemodetest::GameModeFixture {
protected:
    // Runs before a test makes its mode, because map entry takes the player's cell and direction
    // from the client state. The map name "sample" also decides whether a later move stays on the
    // same map, and it is what must remain when a move is ignored.
    GameModeLifeTest() {
        CClientState& state = GetClientState();
        state.m_aid = kLifeAccountId;
        state.m_gid = kLifeCharacterId;
        state.m_loginCode1 = kLifeLoginCode1;
        state.m_sex = 1;
        state.m_charSex = 1;
        state.m_curMapName = "sample";
        state.SetEnterPosition(kLifeEntryCellX, kLifeEntryCellY, kLifeEntryDirection);
    }

    // Connects the connection to a new fake peer.
    std::shared_ptr<testkit::FakePeer> ConnectToPeer() {
        // The peer must be queued before Connect, since the socket factory pairs a new connection
        // with a waiting peer. A test that expects a reconnect queues a second peer for it.
        std::shared_ptr<testkit::FakePeer> peer = m_sockets.QueuePeer();
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        return peer;
    }

    // Runs the dispatch until the peer's bytes are read.
    static void Dispatch(CGameMode& mode) {
        // The number of passes is fixed, so dispatch is also called after a packet has stopped the
        // mode. Those extra passes must leave later packets unread, which the map switch test
        // relies on.
        for (int step = 0; step < 3; ++step) mode.DispatchPackets();
    }

    // Takes the first two bytes of each write as an id, so it assumes that one write holds exactly
    // one packet. A second packet in the same write would not be listed.
    static std::vector<uint16_t> SentIds(const testkit::FakePeer& peer) {
        std::vector<uint16_t> ids;
        for (const Bytes& write : peer.writes) ids.push_back(LifeU16At(write, 0));
        return ids;
    }

    testkit::FakeSocketFactory m_sockets;
    // Points at m_sockets, so it is declared after it and destroyed before it. The code page
    // service in force at construction is handed on beside the fake sockets.
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
};

// Follows one full entry and exit. The globals for the live mode, scene, world and view must all
// lead to this mode after OnInit and be null again after OnExit.
TEST_F(GameModeLifeTest, MapEntryLoadsTheMapPlacesThePlayerAndTellsTheServer) {
    std::shared_ptr<testkit::FakePeer> peer = ConnectToPeer();
    m_clock.AdvanceMilliseconds(4321);
    // Starts from 0 with the clock moved on, so that the later comparison with the current time
    // shows that the receive time was written.
    GetGameSession().lastReceiveTime = 0;
    CGameMode mode;
    // Constructing a mode does not make it the live one; OnInit does.
    EXPECT_EQ(g_liveGameMode, nullptr);
    mode.OnInit(kFirstWorld);
    mode.DispatchPackets();

    EXPECT_EQ(g_liveGameMode, &mode);
    EXPECT_EQ(GetLiveScene(), &mode);
    // These checks are fatal because the lines below go through the world and view pointers.
    ASSERT_TRUE(mode.IsMapLoaded());
    ASSERT_NE(mode.m_world, nullptr);
    ASSERT_NE(mode.m_view, nullptr);
    EXPECT_EQ(LiveWorld(), mode.m_world);
    EXPECT_EQ(LiveView(), mode.m_view);
    EXPECT_EQ(mode.m_view->GetWorld(), mode.m_world);
    EXPECT_EQ(mode.GetWorldName(), kFirstWorld);
    EXPECT_EQ(PlayerCell(mode), std::make_pair(kLifeEntryCellX, kLifeEntryCellY));
    ASSERT_NE(mode.m_world->GetPlayer(), nullptr);
    EXPECT_FLOAT_EQ(mode.m_world->GetPlayer()->m_rotation,
                    static_cast<float>(kLifeEntryDirection * 45 + 180));
    EXPECT_FALSE(BakedLightSwitch);
    // The own character's effect switch goes out while it is set up; the
    // map-loaded notice (id only) comes last.
    EXPECT_EQ(SentIds(*peer), (std::vector<uint16_t>{0x021D, 0x007D}));
    EXPECT_EQ(peer->writes.back(), (Bytes{0x7D, 0x00}));
    EXPECT_EQ(GetGameSession().lastReceiveTime, m_clock.TimeGetTime());
    // The comparison is with an optional holding 0, so a missing value fails as well: the entry
    // has to be present in the settings store.
    EXPECT_EQ(platform::ReadDword(m_settings, platform::RegistryRoot::LocalMachine,
                                  std::string(kProductRegistryKey) + "\\Orbvault", "CASH_CATEGORY"),
              std::optional<uint32_t>(0));

    mode.OnExit();
    EXPECT_EQ(g_liveGameMode, nullptr);
    EXPECT_EQ(GetLiveScene(), nullptr);
    EXPECT_EQ(LiveWorld(), nullptr);
    EXPECT_FALSE(mode.IsMapLoaded());
    EXPECT_EQ(mode.m_world, nullptr);
    EXPECT_EQ(mode.m_view, nullptr);
}

// While a map loads the loading bar stands with the next loading picture as
// the wallpaper; the map entry takes both away and ends an airship flight.
TEST_F(GameModeLifeTest, MapEntryShowsTheLoadingBarAndDropsItsPictureOnceTheMapIsLoaded) {
    // The picture is written as a real file in the test's data folder, and it becomes the only
    // loading screen in the list. The list belongs to the shared client info, so the old one is
    // kept and put back at the end.
    WriteDataFile(testkit::InterfaceBitmapDataPath("loading01.bmp"), testkit::SolidBmpFile(8, 6, 0x102030));
    const std::vector<std::string> savedPictures = GetClientInfo().loadingScreens;
    GetClientInfo().loadingScreens = {"유저인터페이스\\loading01.bmp"};
    // Starts the turn counter afresh, so the index checked after the entry counts only the
    // pictures taken in this test.
    GetLoadingPictureState() = LoadingPictureState();
    CGameMode mode;
    mode.OnInit(kFirstWorld);
    ASSERT_TRUE(mode.IsMapLoaded());
    // The bar was made: it took the first picture in turn.
    EXPECT_EQ(GetLoadingPictureState().nextIndex, 1);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UILoadingWnd::kWindowId));
    EXPECT_FALSE(g_windowMgr.HasWallpaper());
    mode.OnExit();

    // Set between the two entries to stand for a flight under way; the next map entry has to clear
    // it.
    GetLoadingPictureState().airshipFlag = 1;
    CGameMode next;
    next.OnInit(kSecondWorld);
    EXPECT_EQ(GetLoadingPictureState().airshipFlag, 0);
    // The airship picture does not take a turn.
    EXPECT_EQ(GetLoadingPictureState().nextIndex, 1);
    next.OnExit();
    GetClientInfo().loadingScreens = savedPictures;
    GetLoadingPictureState() = LoadingPictureState();
}

// Failure is not reported by OnInit's result but by IsMapLoaded and an error box. With no map
// there is no player to set up and nothing to announce, so the connected peer must see no write at
// all, and OnExit must still work on the half-started mode.
TEST_F(GameModeLifeTest, AMapThatDoesNotLoadSendsNoNoticeAndStillLeavesCleanly) {
    std::shared_ptr<testkit::FakePeer> peer = ConnectToPeer();
    CGameMode mode;
    mode.OnInit("missing.rsw");
    mode.DispatchPackets();

    EXPECT_FALSE(mode.IsMapLoaded());
    EXPECT_FALSE(BoxTexts().empty());
    EXPECT_TRUE(peer->writes.empty());
    mode.OnExit();
    EXPECT_EQ(mode.m_world, nullptr);
    EXPECT_EQ(g_liveGameMode, nullptr);
}

// The login mode as the mode host makes it next: notes the world and the
// first sub-state it was asked for, and ends the run.
class NotingLoginMode final : public CMode {
public:
    // Kept by the test rather than by the mode, because the host owns the mode and the results are
    // read after the run is over. The -1 tells "never asked" apart from a real sub-state.
    struct Visit {
        bool made = false;
        std::string worldName;
        int32_t firstSubState = -1;
        bool waitBoxOpen = false;
    };
    explicit NotingLoginMode(Visit& visit) : m_visit(visit) {}
    // The notes are taken at entry, so they show what the failed game mode left for the login
    // mode, before the run ends and the host is reset.
    void OnInit(const char* worldName) override {
        m_visit.made = true;
        m_visit.worldName = worldName;
        m_visit.firstSubState = GetLaunchSettings().loginFirstSubState;
        m_visit.waitBoxOpen = g_windowMgr.IsWindowOpen(CGameMode::kWaitWnd);
        // Run returns only when the host is told to quit; without this the test would stay in the
        // login mode.
        g_modeHost.Quit();
    }

private:
    Visit& m_visit;
};

// A map the folder cannot load, run by the mode host: one box names the map
// and the way back, the connection to the map server closes, and the host
// goes on with the login mode at the character server (the character list).
TEST_F(GameModeLifeTest, AMapThatDoesNotLoadShowsABoxAndGoesBackToTheCharacterSelection) {
    std::shared_ptr<testkit::FakePeer> peer = ConnectToPeer();
    // Preset to another sub-state, so that finding the character server later proves that the
    // failed map load changed it.
    GetLaunchSettings().loginFirstSubState = CLoginMode::kSubStateAccountLogin;
    NotingLoginMode::Visit visit;
    // The factory holds a reference to visit, so visit has to outlive the run. Only the login mode
    // is replaced; other mode types give a real game mode.
    g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        if (type == MODE_LOGIN) return std::make_unique<NotingLoginMode>(visit);
        return std::make_unique<CGameMode>();
    });
    g_modeHost.SetScreenShown(false);
    // Does not come back until the noting login mode quits the host, so a whole change of modes
    // lies between this line and the checks.
    g_modeHost.Run(MODE_GAME, "missing.rsw");
    g_modeHost.Reset();

    ASSERT_TRUE(visit.made) << "the run ended on the black screen of the game mode";
    EXPECT_EQ(visit.worldName, "login.rsw");
    EXPECT_EQ(visit.firstSubState, CLoginMode::kSubStateCharServer);
    const std::vector<std::string> boxes = testkit::GameErrorBoxTexts();
    ASSERT_FALSE(boxes.empty());
    // Other boxes may appear as well; what counts is that exactly one of them names the missing
    // map, so the failure is not reported twice.
    size_t naming = 0;
    for (const std::string& box : boxes)
        naming += box.find("\"missing.rsw\" cannot be loaded") != std::string::npos ? 1 : 0;
    EXPECT_EQ(naming, 1u);
    EXPECT_NE(boxes.back().find("back to the character selection"), std::string::npos) << boxes.back();
    EXPECT_TRUE(peer->writes.empty());
    // Checked from both ends: the connection has given up its socket, and the peer has seen it
    // close.
    EXPECT_FALSE(CMorConnection::GetInstance()->HasSocket());
    EXPECT_TRUE(peer->socketClosed);
    GetLaunchSettings().loginFirstSubState = 0;
}

// The map server names a map this folder lacks: the game mode on the first
// map reads the move through its dispatch, the host makes a game mode for
// the missing map, one box names that map, and the login mode takes over at
// the character server without the map change's wait box.
TEST_F(GameModeLifeTest, AMoveToAMapTheFolderLacksShowsOneBoxAndGoesBackToTheCharacterSelection) {
    std::shared_ptr<testkit::FakePeer> peer = ConnectToPeer();
    // Delivered before the run starts, because Run keeps control until the end. The bytes wait at
    // the fake socket until the first map's mode reads them.
    peer->Deliver(LifeMapOrder(0x0091, "nowhere.gat", 40, 41));
    NotingLoginMode::Visit visit;
    g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        if (type == MODE_LOGIN) return std::make_unique<NotingLoginMode>(visit);
        return std::make_unique<CGameMode>();
    });
    g_modeHost.SetScreenShown(false);
    g_modeHost.Run(MODE_GAME, kFirstWorld);
    g_modeHost.Reset();
    // Drops the factory, which still refers to the local visit.
    g_modeHost.SetModeFactory({});

    ASSERT_TRUE(visit.made) << "the run never reached the login mode";
    EXPECT_EQ(visit.worldName, "login.rsw");
    EXPECT_EQ(visit.firstSubState, CLoginMode::kSubStateCharServer);
    EXPECT_FALSE(visit.waitBoxOpen);
    // The name was stored when the move was read, without its extension, and a failed load does
    // not put the old name back.
    EXPECT_EQ(GetClientState().m_curMapName, "nowhere");
    // The first map's frames may complain of pictures this folder lacks;
    // the failed map gives one box, the last one.
    const std::vector<std::string> boxes = testkit::GameErrorBoxTexts();
    ASSERT_FALSE(boxes.empty());
    size_t mapBoxes = 0;
    for (const std::string& box : boxes) mapBoxes += box.find("cannot be loaded") != std::string::npos ? 1 : 0;
    EXPECT_EQ(mapBoxes, 1u);
    // The server sends the name with .gat while the box names the world file, so "nowhere.gat" is
    // reported as "nowhere.rsw".
    EXPECT_NE(boxes.back().find("\"nowhere.rsw\" cannot be loaded"), std::string::npos) << boxes.back();
    EXPECT_FALSE(CMorConnection::GetInstance()->HasSocket());
    GetLaunchSettings().loginFirstSubState = 0;
}

TEST_F(GameModeLifeTest, AGameModeDestroyedOnItsMapFreesTheMapAndIsNoLongerLive) {
    {
        // OnExit is left out on purpose: the destructor alone has to release the map and clear the
        // globals, or they would point at a dead mode.
        CGameMode mode;
        mode.OnInit(kFirstWorld);
        ASSERT_EQ(g_liveGameMode, &mode);
        ASSERT_EQ(GetLiveScene(), &mode);
    }
    EXPECT_EQ(g_liveGameMode, nullptr);
    EXPECT_EQ(GetLiveScene(), nullptr);

    CGameMode live;
    live.OnInit(kFirstWorld);
    { CGameMode other; }
    // The other mode was never entered. Its destructor must clear the globals only when they point
    // to itself, otherwise it would cut off the mode that is still on its map.
    EXPECT_EQ(g_liveGameMode, &live);
    EXPECT_EQ(GetLiveScene(), &live);
    live.OnExit();
}

// Window 315 is the tip box. It depends on both the player's setting and the session's
// firstMapEntered flag, which the first entry raises.
TEST_F(GameModeLifeTest, TheTipBoxOpensAtTheFirstMapEntryOnly) {
    GetSetupSettings().showTipsAtStartup = 1;
    CGameMode first;
    first.OnInit(kFirstWorld);
    EXPECT_NE(g_windowMgr.GetWindow(315), nullptr);
    EXPECT_TRUE(GetGameSession().firstMapEntered);
    first.OnExit();
    // Removed by hand, so that a box left over from the first map cannot be mistaken for one
    // opened by the second entry.
    g_windowMgr.DeleteWindow(315);
    CGameMode second;
    second.OnInit(kSecondWorld);
    EXPECT_EQ(g_windowMgr.GetWindow(315), nullptr);
    second.OnExit();
    // A new login keeps the flag: the tip box belongs to the program run.
    GetGameSession().Clear();
    EXPECT_TRUE(GetGameSession().firstMapEntered);
}

// Other code asks the game mode for an actor's name and level: the name
// cards and the actor's own field answer, and asking makes no card.
TEST_F(GameModeLifeTest, ActorNameAndLevelComeFromTheNameCardsAndTheActor) {
    // No map is entered: names and levels have to be available from a mode that has only been
    // constructed.
    CGameMode mode;
    mode.GetNameCards().SetName(41, "Mira");
    EXPECT_EQ(mode.GetActorName(41), "Mira");
    // An unknown id gives an empty name instead of failing.
    EXPECT_EQ(mode.GetActorName(42), "");
    EXPECT_FALSE(mode.GetNameCards().HasCard(42));
    CGameActor actor;
    actor.m_baseLevel = 87;
    EXPECT_EQ(mode.GetActorLevel(actor), 87);
}

TEST_F(GameModeLifeTest, MapEntryAsksAgainToBlockEveryListedName) {
    ASSERT_TRUE(CWhisperBlockMgr::CreateInstance());
    CWhisperBlockMgr& blocked = *CWhisperBlockMgr::GetInstance();
    {
        // With an empty list map entry must ask for nothing. This gives the baseline for the
        // second half, where the same checks turn the other way.
        CGameMode nothingListed;
        nothingListed.OnInit(kFirstWorld);
        EXPECT_EQ(nothingListed.m_whisperBlockRequestPending, 0);
        EXPECT_FALSE(nothingListed.WasRequestNotImplemented("whisper block name"));
        nothingListed.OnExit();
    }
    // Added in reverse alphabetical order. The list is a sorted set, so the requests go Amy, then
    // Zed; in order of adding, the last name asked for would have been Amy.
    blocked.AddName("Zed");
    blocked.AddName("Amy");
    CGameMode mode;
    mode.OnInit(kSecondWorld);
    // Stays 1 although two names were asked for, so it marks that a request is pending and does
    // not count them.
    EXPECT_EQ(mode.m_whisperBlockRequestPending, 1);
    EXPECT_TRUE(mode.WasRequestNotImplemented("whisper block name"));
    // Asked in the list's order: the last name asked for is the greatest.
    EXPECT_EQ(mode.m_whisperBlockName, "Zed");
    EXPECT_EQ(blocked.m_names, (std::set<std::string>{"Amy", "Zed"}));
    mode.OnExit();
    CWhisperBlockMgr::DestroyInstance();
}

// The store search (181) and the own party booking (164) stay open across
// map changes: each map entry builds them again while their flags say so,
// and closing them ends that.
class GameModeKeptWindowsTest : public GameModeLifeTest {
protected:
    // The client state may point at m_lua, so the pointer is cleared here, before the members are
    // destroyed, and only if it is this fixture's bridge. The two flags live in shared state too;
    // left raised, they would make map entries in later tests build the windows again.
    ~GameModeKeptWindowsTest() override {
        if (GetClientState().m_luaState == &m_lua) GetClientState().m_luaState = nullptr;
        GetStoreSearchState().windowFlag = 0;
        GetClientState().m_gameWindowFlags.partyBookingOpen = 0;
    }

    // A map entry on `world`; whether each window stands afterwards.
    static std::pair<bool, bool> EnterAndLook(const char* world) {
        // The windows are looked up before OnExit, so the answer tells what the map entry built
        // and not what the exit did with it.
        CGameMode mode;
        mode.OnInit(world);
        const std::pair<bool, bool> shown = {g_windowMgr.GetWindow(UISerachStoreInfoWnd::kWindowId) != nullptr,
                                             g_windowMgr.GetWindow(UISeekPartyWnd::kWindowId) != nullptr};
        mode.OnExit();
        return shown;
    }

    CLuaBridge m_lua;
    // The own booking's window draws its picture kind.
    testkit::ScriptedRandom m_random{2};
    testkit::ScopedServices m_randomService{platform::Services{.random = &m_random}};
};

TEST_F(GameModeKeptWindowsTest, NeitherWindowComesWhenNeitherWasOpen) {
    EXPECT_EQ(EnterAndLook(kFirstWorld), std::make_pair(false, false));
}

TEST_F(GameModeKeptWindowsTest, BothWindowsComeBackOnEveryMapUntilThePlayerClosesThem) {
    // The store search is placed by the window script.
    m_lua.Init();
    GetClientState().m_luaState = &m_lua;
    // Answers for window 181 only; for another id the function returns nothing.
    luaL_dostring(m_lua.GetState(),
                  "function GetWindowInfo(id) if id == 181 then return 450, 400, 100, 100 end end");
    {
        CGameMode mode;
        mode.OnInit(kFirstWorld);
        // The flags are not set by hand. Opening the windows has to be enough for the next map
        // entry to bring them back.
        ASSERT_NE(g_windowMgr.MakeWindow(UISerachStoreInfoWnd::kWindowId), nullptr);
        ASSERT_NE(g_windowMgr.MakeWindow(UISeekPartyWnd::kWindowId), nullptr);
        mode.OnExit();
    }
    // Two entries in a row show that rebuilding a window does not use up its flag: the window
    // built by one entry must itself be kept for the next.
    EXPECT_EQ(EnterAndLook(kSecondWorld), std::make_pair(true, true));
    EXPECT_EQ(EnterAndLook(kFirstWorld), std::make_pair(true, true));

    // The search's close button and the server's confirmed withdrawal close
    // them for good.
    {
        CGameMode mode;
        mode.OnInit(kSecondWorld);
        UIWindow* search = g_windowMgr.GetWindow(UISerachStoreInfoWnd::kWindowId);
        ASSERT_NE(search, nullptr);
        // The search is closed through its own button message, the booking by deleting its window.
        // Both must lower the flags, whereas leaving a map with the windows open, as in the
        // entries above, must not.
        search->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
        g_windowMgr.DeleteWindow(UISeekPartyWnd::kWindowId);
        mode.OnExit();
    }
    EXPECT_EQ(EnterAndLook(kFirstWorld), std::make_pair(false, false));
}

// The replay mode at map entry and what it becomes: a recording goes on, a
// playback resumes, anything else stays as it was.
struct LifeReplayEntryCase {
    int32_t modeBefore;
    int32_t modeAfter;
    int32_t windowShown;  // 0 for none of the two replay windows
};

class GameModeReplayEntryTest : public GameModeLifeTest,
                                public ::testing::WithParamInterface<LifeReplayEntryCase> {
protected:
    // The replay manager is a singleton, so a mode left set would change how the next test enters
    // its map.
    ~GameModeReplayEntryTest() override { CReplayMgr::GetInstance().SetSpeedMode(CReplayMgr::kModeLive); }
};

TEST_P(GameModeReplayEntryTest, MapEntryResumesTheReplayOfAMapChange) {
    const LifeReplayEntryCase& c = GetParam();
    CReplayMgr& replay = CReplayMgr::GetInstance();
    replay.SetSpeedMode(c.modeBefore);
    // A position remembered from before the map change; the recording window has to open there
    // again.
    replay.m_windowX = 40;
    replay.m_windowY = 60;
    CGameMode mode;
    mode.OnInit(kFirstWorld);
    EXPECT_EQ(replay.GetSpeedMode(), c.modeAfter);
    // Checks both windows in every case, so the wrong one opening is caught as well. With
    // windowShown 0 neither id matches, and both must be absent.
    for (const int32_t window : {198, 187}) {
        SCOPED_TRACE(window);
        EXPECT_EQ(g_windowMgr.GetWindow(window) != nullptr, window == c.windowShown);
    }
    // The expectation in the loop does not stop the test, so the window is tested for null again
    // before its position is read.
    if (c.windowShown == 198 && g_windowMgr.GetWindow(198) != nullptr) {
        EXPECT_EQ(g_windowMgr.GetWindow(198)->m_x, 40);
        EXPECT_EQ(g_windowMgr.GetWindow(198)->m_y, 60);
    }
    mode.OnExit();
    g_windowMgr.DeleteWindow(198);
    g_windowMgr.DeleteWindow(187);
}

// Only the two map change modes are passing states, and entry turns them into plain recording or
// playing. A paused playback stays paused yet still gets the playback window, 187.
INSTANTIATE_TEST_SUITE_P(
    Modes, GameModeReplayEntryTest,
    ::testing::Values(LifeReplayEntryCase{CReplayMgr::kModeLive, CReplayMgr::kModeLive, 0},
                      LifeReplayEntryCase{CReplayMgr::kModeRecordingMapChange, CReplayMgr::kModeRecording,
                                          198},
                      LifeReplayEntryCase{CReplayMgr::kModePlayingMapChange, CReplayMgr::kModePlaying, 187},
                      LifeReplayEntryCase{CReplayMgr::kModePaused, CReplayMgr::kModePaused, 187}));

TEST_F(GameModeLifeTest, TheFirstServerTickSetsTheServerTimeAndLaterOnesOnlyAdjustIt) {
    std::shared_ptr<testkit::FakePeer> peer = ConnectToPeer();
    CGameMode mode;
    mode.OnInit(kFirstWorld);
    m_clock.AdvanceMilliseconds(10000);
    // The base is local time minus server tick, so a first tick of 5000 gives firstAt - 5000. The
    // local time is noted before the dispatch; the clock moves only when the test advances it.
    const uint32_t firstAt = m_clock.TimeGetTime();
    peer->Deliver(LifeServerTick(5000));
    Dispatch(mode);
    CClientState& state = GetClientState();
    EXPECT_EQ(state.m_serverTimeBase, firstAt - 5000);
    EXPECT_EQ(mode.m_serverTickCount, 1);
    EXPECT_EQ(mode.m_serverTickAnswered, 1);

    // A tick far behind the local clock would move the base if it were set
    // outright; adjusting only counts it as lag.
    m_clock.AdvanceMilliseconds(100);
    // Set outright, the base would become firstAt + 100 - 3000, which is firstAt - 2900. It has to
    // stay at firstAt - 5000, with one lag counted.
    peer->Deliver(LifeServerTick(3000));
    Dispatch(mode);
    EXPECT_EQ(state.m_serverTimeBase, firstAt - 5000);
    EXPECT_EQ(state.m_serverTimeLagCount, 1);
    EXPECT_EQ(mode.m_serverTickCount, 2);
    EXPECT_EQ(GetGameSession().lastReceiveTime, m_clock.TimeGetTime());
    mode.OnExit();
}

TEST_F(GameModeLifeTest, AMoveInsideTheSameMapResetsTheWorldAndAnnouncesTheMapAgain) {
    std::shared_ptr<testkit::FakePeer> peer = ConnectToPeer();
    CGameMode mode;
    mode.OnInit(kFirstWorld);
    ASSERT_TRUE(mode.IsMapLoaded());
    // A mark a newly made player does not carry: the old player's address
    // may be reused by the new one, so the mark tells them apart.
    mode.m_world->GetPlayer()->m_msgEffectCount = 7;
    // Status 200 stands in the middle, so the check after the move also shows that the rest keep
    // their order.
    testkit::SetPlayerStatusTypes({7, 200, 4, 201});
    GetClientState().m_skillCooldownList.push_back({});
    // The name matches the current map "sample" once the extension is gone, so the mode handles
    // the move itself. It must keep running and leave the host without a next world.
    peer->Deliver(LifeMapOrder(0x0091, "sample.gat", 25, 12));
    Dispatch(mode);

    EXPECT_TRUE(mode.IsRunning());
    EXPECT_EQ(std::string(g_modeHost.GetNextWorldName()), "");
    ASSERT_NE(mode.m_world->GetPlayer(), nullptr);
    EXPECT_EQ(mode.m_world->GetPlayer()->m_msgEffectCount, 0);
    EXPECT_EQ(PlayerCell(mode), std::make_pair(25, 12));
    // The view must be aimed at the new player; otherwise it would go on looking at the cell the
    // old one stood on.
    EXPECT_EQ(mode.m_view->GetTarget().x, mode.m_world->GetPlayer()->m_pos.x);
    EXPECT_EQ(mode.m_view->GetTarget().z, mode.m_world->GetPlayer()->m_pos.z);
    EXPECT_TRUE(GetClientState().m_skillCooldownList.empty());
    // Only the first of the statuses that stay behind goes.
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{7, 4, 201}));
    testkit::SetPlayerStatusTypes({});
    // The pair appears twice: once for the map entry, and once for the move, which sets up a new
    // player and tells the server again that the map is ready.
    EXPECT_EQ(SentIds(*peer), (std::vector<uint16_t>{0x021D, 0x007D, 0x021D, 0x007D}));
    mode.OnExit();
}

struct LifeMapMoveCase {
    const char* label;
    std::string mapFileName;
    // The world the mode host switches to; empty: no switch.
    std::string nextWorld;
    // The name without its extension, or the unchanged "sample" when the order is ignored.
    std::string curMapAfter;
};

class GameModeMapMoveTest : public GameModeLifeTest, public ::testing::WithParamInterface<LifeMapMoveCase> {};

TEST_P(GameModeMapMoveTest, AMoveToAnotherMapSwitchesToItsWorld) {
    const LifeMapMoveCase& row = GetParam();
    // OnInit is not called, since the move only records where to go next and needs no loaded map.
    CGameMode mode;
    std::shared_ptr<testkit::FakePeer> peer = ConnectToPeer();
    peer->Deliver(LifeMapOrder(0x0091, row.mapFileName, 30, 31));
    Dispatch(mode);

    EXPECT_EQ(std::string(g_modeHost.GetNextWorldName()), row.nextWorld);
    // The mode stops exactly when a next world was set; an ignored order must leave it running.
    EXPECT_EQ(mode.IsRunning(), row.nextWorld.empty());
    EXPECT_EQ(GetClientState().m_curMapName, row.curMapAfter);
    if (!row.nextWorld.empty()) {
        EXPECT_EQ(g_modeHost.GetNextModeType(), MODE_GAME);
        EXPECT_EQ(GetClientState().m_enterPosX, 30);
        EXPECT_EQ(GetClientState().m_enterPosY, 31);
        EXPECT_EQ(g_windowMgr.m_modalAnswer, CGameMode::kZoneChangeModalAnswer);
        auto* wait = dynamic_cast<UIWaitWnd*>(g_windowMgr.GetWindow(CGameMode::kWaitWnd));
        ASSERT_NE(wait, nullptr);
        ASSERT_NE(wait->m_textViewer, nullptr);
        // CopyText writes into the string's own storage, so the string is first given the length
        // of the viewer's text.
        std::string text(static_cast<size_t>(wait->m_textViewer->GetTextLength()), '\0');
        wait->m_textViewer->CopyText(text.data(), 0);
        EXPECT_EQ(text, MsgStr(121));
    } else {
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(CGameMode::kWaitWnd));
    }
    // The wait box is still open here because no next mode runs to take it away.
    g_windowMgr.RemoveAllWindows();
}

struct LifeReplayMapMoveCase {
    int32_t modeBefore;
    int32_t modeAfter;
    bool recordWindowOpenAfter;
};

// A recording goes on into the next map and its window closes; a playback
// marks the map change; a live game is left as it is.
TEST_F(GameModeLifeTest, AMoveToAnotherMapCarriesAReplayIntoTheNextMap) {
    constexpr int32_t kRecordWnd = 198;
    const std::vector<LifeReplayMapMoveCase> cases = {
        {CReplayMgr::kModeRecording, CReplayMgr::kModeRecordingMapChange, false},
        {CReplayMgr::kModePlaying, CReplayMgr::kModePlayingMapChange, true},
        {CReplayMgr::kModeLive, CReplayMgr::kModeLive, true},
    };
    for (const LifeReplayMapMoveCase& row : cases) {
        SCOPED_TRACE(row.modeBefore);
        // The previous row's move left "other" as the current map. Without this reset, the next
        // row's move would count as one inside the same map and never reach the replay's map
        // change.
        GetClientState().m_curMapName = "sample";
        CReplayMgr& replay = CReplayMgr::GetInstance();
        replay.SetSpeedMode(row.modeBefore);
        // The window is opened for all rows, so the table shows that only a recording closes it.
        ASSERT_NE(g_windowMgr.MakeWindow(kRecordWnd), nullptr);
        // A playback reads its packets from the replay, so the move is handed
        // to the dispatch table's handler here.
        CGameMode mode;
        const Bytes move = LifeMapOrder(0x0091, "other.gat", 3, 4);
        packethandlertest::CallPacketHandler(mode, move, static_cast<int32_t>(move.size()));
        EXPECT_EQ(replay.GetSpeedMode(), row.modeAfter);
        EXPECT_EQ(g_windowMgr.IsWindowOpen(kRecordWnd), row.recordWindowOpenAfter);
        // The replay mode, the windows and the host's next mode are shared, so each row clears
        // them before the next one starts.
        replay.SetSpeedMode(CReplayMgr::kModeLive);
        g_windowMgr.RemoveAllWindows();
        g_modeHost.Reset();
    }
}

// "abcdefghijkl.gat" has 12 + 4 = 16 characters and fills the name field with no room for a
// closing zero, so the reader has to stop at the field's end. "ab" is shorter than the extension
// itself, and the order is dropped.
INSTANTIATE_TEST_SUITE_P(Table, GameModeMapMoveTest,
                         ::testing::Values(LifeMapMoveCase{"OtherMap", "other.gat", "other.rsw", "other"},
                                           LifeMapMoveCase{"NameFillsTheField", "abcdefghijkl.gat",
                                                           "abcdefghijkl.rsw", "abcdefghijkl"},
                                           LifeMapMoveCase{"NameTooShortIsIgnored", "ab", "", "sample"}),
                         [](const ::testing::TestParamInfo<LifeMapMoveCase>& row) {
                             return std::string(row.param.label);
                         });

TEST_F(GameModeLifeTest, PacketsAfterAMapSwitchWaitForTheNextMode) {
    std::shared_ptr<testkit::FakePeer> peer = ConnectToPeer();
    CGameMode mode;
    // Both packets go out as one chunk, so the tick is already there when the move stops the mode.
    // Dispatch must check after each packet whether the mode still runs; the tick would otherwise
    // be counted by a mode that is leaving.
    Bytes chunk = LifeMapOrder(0x0091, "other.gat", 1, 2);
    const Bytes tick = LifeServerTick(777);
    chunk.insert(chunk.end(), tick.begin(), tick.end());
    peer->Deliver(chunk);
    Dispatch(mode);

    EXPECT_FALSE(mode.IsRunning());
    EXPECT_EQ(mode.m_serverTickCount, 0);
    Bytes next(CMorConnection::kMaxPacketLength);
    // The tick comes out whole, 6 bytes with its value 777, so the switch neither lost nor cut the
    // packets behind it.
    ASSERT_EQ(CMorConnection::GetInstance()->RecvPacket(next.data()), 6);
    EXPECT_EQ(LifeU32At(next, 2), 777u);
}

TEST_F(GameModeLifeTest, AZoneChangeReconnectsEntersWithHeldSendsAndSwitchesOnTheAcceptance) {
    std::shared_ptr<testkit::FakePeer> oldServer = ConnectToPeer();
    // Waits for the connection that the zone change opens; the old peer only sees its socket
    // close.
    std::shared_ptr<testkit::FakePeer> newServer = m_sockets.QueuePeer();
    CGameMode mode;
    // A card from the old server, which the zone change has to drop.
    mode.GetNameCards().SetName(77, "someone");
    m_clock.AdvanceMilliseconds(9000);
    const uint32_t changeAt = m_clock.TimeGetTime();
    oldServer->Deliver(LifeMapOrder(0x0092, "faraway.gat", 40, 41, 6222));
    Dispatch(mode);

    EXPECT_TRUE(oldServer->socketClosed);
    EXPECT_EQ(m_sockets.Requests().back(), (std::pair<std::string, uint16_t>{"127.0.0.1", 6222}));
    const CClientState& state = GetClientState();
    EXPECT_EQ(state.m_connectionTarget.address, "127.0.0.1");
    EXPECT_EQ(state.m_connectionTarget.port, 6222);
    EXPECT_EQ(state.m_curMapName, "faraway");
    EXPECT_FALSE(mode.GetNameCards().HasCard(77));
    EXPECT_TRUE(mode.IsZoneChanging());
    EXPECT_EQ(mode.GetZoneChangeStartTime(), changeAt);
    CMorConnection& connection = *CMorConnection::GetInstance();
    // Sends are held from the enter packet until the new server accepts. The enter packet itself
    // must get through, which is why exactly one write is expected below.
    EXPECT_TRUE(connection.IsHoldingSends());
    EXPECT_EQ(connection.m_nextKeepAliveTime, changeAt + 1000);
    ASSERT_EQ(newServer->writes.size(), 1u);
    const Bytes& enter = newServer->writes.front();
    // The 19 bytes are a 2-byte id, four 4-byte values (account, character, login code, local
    // time) and one last byte.
    ASSERT_EQ(enter.size(), 19u);
    EXPECT_EQ(LifeU16At(enter, 0), 0x0436);
    EXPECT_EQ(LifeU32At(enter, 2), static_cast<uint32_t>(kLifeAccountId));
    EXPECT_EQ(LifeU32At(enter, 6), static_cast<uint32_t>(kLifeCharacterId));
    EXPECT_EQ(LifeU32At(enter, 10), kLifeLoginCode1);
    EXPECT_EQ(LifeU32At(enter, 14), changeAt);
    EXPECT_EQ(enter.at(18), 1);
    EXPECT_EQ(g_windowMgr.m_modalAnswer, CGameMode::kZoneChangeModalAnswer);
    // Unlike a move on the same server, a zone change does not stop the mode at once; it goes on
    // running until the acceptance arrives.
    EXPECT_TRUE(mode.IsRunning());

    newServer->Deliver(LifeMapAccepted(2222, 40, 41, 6));
    Dispatch(mode);
    EXPECT_FALSE(mode.IsRunning());
    EXPECT_EQ(std::string(g_modeHost.GetNextWorldName()), "faraway.rsw");
    EXPECT_FALSE(connection.IsHoldingSends());
    EXPECT_EQ(state.m_enterPosX, 40);
    EXPECT_EQ(state.m_enterPosY, 41);
    // Both packets name cell 40, 41, so only the direction 6 shows that the entry position was
    // taken from the acceptance.
    EXPECT_EQ(state.m_enterDir, 6);
}

struct LifeSharedCountCase {
    const char* label;
    int32_t count;
    uint8_t kind;
    int32_t expected;
};

class GameModeSharedCountTest : public GameModeLifeTest,
                                public ::testing::WithParamInterface<LifeSharedCountCase> {};

TEST_P(GameModeSharedCountTest, AZoneChangeRaisesAPositiveCountOfKindTwo) {
    const LifeSharedCountCase& row = GetParam();
    GetGameSession().sharedCount = row.count;
    GetGameSession().sharedCountKind = row.kind;
    CGameMode mode;
    // Called directly and with no peer queued, as only the session's count matters here.
    mode.ChangeZone("faraway.gat", 1, 1, "127.0.0.1", 6222, "");
    EXPECT_EQ(GetGameSession().sharedCount, row.expected);
}

// Both conditions are needed for the raise: a count of 0 stays 0 even with kind 2, and a count of
// 5 stays 5 with kind 1.
INSTANTIATE_TEST_SUITE_P(Table, GameModeSharedCountTest,
                         ::testing::Values(LifeSharedCountCase{"PositiveKindTwo", 5, 2, 10001},
                                           LifeSharedCountCase{"ZeroKindTwo", 0, 2, 0},
                                           LifeSharedCountCase{"PositiveKindOne", 5, 1, 5}),
                         [](const ::testing::TestParamInfo<LifeSharedCountCase>& row) {
                             return std::string(row.param.label);
                         });

// Packets cut short (as a handler could be given them) change nothing.
TEST_F(GameModeLifeTest, PacketsShorterThanTheirLayoutChangeNothing) {
    CGameMode mode;
    Bytes shortMove = LifeMapOrder(0x0091, "other.gat", 1, 2);
    // Cuts the 22-byte move to 12 and, below, the 28-byte zone change to 20. Both still hold a
    // valid id, so only the length can tell the handler to drop them.
    shortMove.resize(12);
    Bytes shortZoneChange = LifeMapOrder(0x0092, "far.gat", 1, 2, 7000);
    shortZoneChange.resize(20);
    const std::vector<std::pair<PacketHandler, Bytes>> truncated = {
        {&CGameMode::OnServerTick, {0x7F, 0x00, 0x01, 0x02}},
        {&CGameMode::OnMapMove, shortMove},
        {&CGameMode::OnZoneChange, shortZoneChange},
        {&CGameMode::OnMapAccept, {0x73, 0x00, 0x10, 0x00, 0x00}},
        {&CGameMode::OnMapMove, {0x91}},
    };
    // The handlers are called directly with the real size, because the connection would not hand
    // over an unfinished packet. The single byte at the end does not even hold a full id.
    for (const auto& [handler, packet] : truncated)
        (mode.*handler)(packet.data(), static_cast<int32_t>(packet.size()));

    // Each call has to add one to the dropped count, and the lines below check that nothing was
    // read from the bytes that did arrive.
    EXPECT_EQ(mode.GetDroppedPacketCount(), static_cast<int32_t>(truncated.size()));
    EXPECT_TRUE(mode.IsRunning());
    EXPECT_EQ(mode.m_serverTickCount, 0);
    EXPECT_FALSE(mode.IsZoneChanging());
    EXPECT_EQ(GetClientState().m_curMapName, "sample");
    EXPECT_TRUE(m_sockets.Requests().empty());
}

TEST_F(GameModeLifeTest, ANewLoginClearsTheSession) {
    GetClientInfo().serverAddress = "127.0.0.1";
    GetClientInfo().serverPort = "6900";
    GameSession& session = GetGameSession();
    // Each field gets a value other than its cleared one, so that a field the login forgets to
    // reset is noticed.
    session.sharedCount = 9;
    session.sharedCountKind = 2;
    session.pingLog.SetOn(true);
    session.pingLog.AddPendingRequest(1);
    session.lastReceiveTime = 55;
    CLoginMode login;
    // Entering the connecting state is the step that starts a new login, and the session has to be
    // empty after it.
    login.OnChangeState(CLoginMode::kSubStateConnecting);

    EXPECT_EQ(session.sharedCount, 0);
    EXPECT_EQ(session.sharedCountKind, 0);
    EXPECT_FALSE(session.pingLog.IsOn());
    EXPECT_EQ(session.pingLog.GetPendingCount(), 0u);
    EXPECT_EQ(session.lastReceiveTime, 0u);
    // The client info is shared with other tests, so the address and port set above are emptied
    // again.
    GetClientInfo().serverAddress.clear();
    GetClientInfo().serverPort.clear();
}

}  // namespace
