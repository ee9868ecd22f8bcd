// The road a player takes on the generated sample client folder: the whole
// client start (WinMain) on a fresh copy of the folder, the account login,
// the server list, the character list, the map entry and a walk, against
// the test kit's loopback servers. The run must reach the map without a
// single error box and without reading a picture, sprite, model or map file
// the folder lacks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CFontTable.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "app/LaunchSettings.h"
#include "app/MainWindow.h"
#include "app/SetupSettings.h"
#include "app/Singletons.h"
#include "app/SkillEffectTables.h"
#include "app/WinMain.h"
#include "data/CMapInfoMgr.h"
#include "world/CMapEnvironment.h"
#include "effect/CMorEffect.h"
#include "framework/CLanguage.h"
#include "mode/CGameMode.h"
#include "mode/CLoginMode.h"
#include "data/CharacterRecord.h"
#include "net/CMorConnection.h"
#include "platform/CodePage.h"
#include "platform/MemorySettingsStore.h"
#include "platform/NullSoundMixer.h"
#include "platform/PosixFileSystem.h"
#include "platform/PosixSocket.h"
#include "platform/QueuedEventPump.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include "platform/WindowMessages.h"
#include "platform/native/JpegImageCodec.h"
#include "resource/CGrannyAnimStore.h"
#include "resource/CResourceCache.h"
#include "resource/TgaDecoder.h"
#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleStyling.h"
#include "sample_data/SampleWorld.h"
#include "support/DiskFiles.h"
#include "support/FakeSkinnedModelRuntime.h"
#include "support/FakeTextInput.h"
#include "support/FakeTextRasterizer.h"
#include "support/LoginRecords.h"
#include "server/DemoItemGame.h"
#include "server/DemoPlayerGame.h"
#include "support/LoginTestServer.h"
#include "support/RealThreads.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "support/SourceTree.h"
#include "support/TempFolder.h"
#include "tools/sample_client/GeneratedSampleFiles.h"
#include "tools/sample_client/StateShowPackets.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/CNavi_Link.h"
#include "ui/windows/navigation/NAVI_MAP_RECORD.h"
#include "ui/windows/navigation/UIListBox_NaviSearch.h"
#include "ui/windows/navigation/UINavigationV4Wnd.h"

namespace {

using ::testing::IsEmpty;

constexpr uint32_t kRoadAccountId = 2000001;
constexpr uint32_t kRoadFirstCharacterId = 150;
constexpr uint16_t kRoadWalkRequest = 0x035F;
// Cells the walk goes from the spawn cell.
constexpr int32_t kRoadWalkStepX = 4;
constexpr int32_t kRoadWalkStepY = -3;
// Frames the basic windows are drawn for after the walk request left.
constexpr int kRoadFramesAfterWalk = 20;
// A walk of a few cells takes about a second; a player who has not reached
// the clicked cell this long after the walk request left does not get there.
constexpr uint32_t kRoadWalkTimeLimit = 15000;  // ms
// A run takes a few seconds; one that goes on for this long fails rather
// than hangs.
constexpr uint32_t kRoadTimeLimit = 120000;  // ms
// The basic windows a player opens on the map: items, equipment, status and
// skills.
constexpr std::array<int32_t, 4> kRoadBasicWindows = {8, 10, 11, 37};
// The slot the character made on the way goes into (the demo characters
// take the first two), its name and the frames its window shows.
constexpr int kRoadNewCharacterSlot = 2;
constexpr const char* kRoadNewCharacterName = "Newcomer";
constexpr int kRoadMakeWindowFrames = 5;
// The money the character list gives the demo characters, apart from what
// the map server's status then says.
constexpr uint32_t kRoadRecordMoney = 777;

// The client folder on disk, noting every file the client tried to read
// that is not there. Probes of folders and the files the client writes for
// itself are not misses.
class MissRecordingFileSystem final : public platform::FileSystem {
public:
    explicit MissRecordingFileSystem(const std::filesystem::path& root) : m_files(root) {}

    std::set<std::string> Misses() const {
        std::lock_guard lock(m_mutex);
        return m_misses;
    }

    std::string HostPath(std::string_view gamePath) const override { return m_files.HostPath(gamePath); }
    bool Exists(std::string_view gamePath) const override { return m_files.Exists(gamePath); }
    bool IsDirectory(std::string_view gamePath) const override { return m_files.IsDirectory(gamePath); }
    bool IsSymbolicLink(std::string_view gamePath) const override { return m_files.IsSymbolicLink(gamePath); }
    std::optional<uint64_t> FileSize(std::string_view gamePath) const override {
        return m_files.FileSize(gamePath);
    }
    bool CreateDirectories(std::string_view gamePath) override { return m_files.CreateDirectories(gamePath); }
    bool RemoveFile(std::string_view gamePath) override { return m_files.RemoveFile(gamePath); }
    bool RemoveDirectoryTree(std::string_view gamePath) override {
        return m_files.RemoveDirectoryTree(gamePath);
    }
    bool Rename(std::string_view from, std::string_view to) override { return m_files.Rename(from, to); }
    std::vector<platform::DirectoryEntry> List(std::string_view gamePattern) const override {
        return m_files.List(gamePattern);
    }
    std::unique_ptr<platform::HostFile> Open(std::string_view gamePath, platform::FileMode mode) override {
        std::unique_ptr<platform::HostFile> file = m_files.Open(gamePath, mode);
        if (!file && mode == platform::FileMode::Read) NoteMiss(gamePath);
        return file;
    }
    bool WriteFileAtomically(std::string_view gamePath, const void* data, size_t size) override {
        return m_files.WriteFileAtomically(gamePath, data, size);
    }
    std::unique_ptr<platform::MappedFile> MapReadOnly(std::string_view gamePath) override {
        return m_files.MapReadOnly(gamePath);
    }

private:
    void NoteMiss(std::string_view gamePath) {
        std::lock_guard lock(m_mutex);
        m_misses.emplace(gamePath);
    }

    platform::PosixFileSystem m_files;
    mutable std::mutex m_mutex;
    std::set<std::string> m_misses;
};

// The main window of the run: nobody sees it.
class RoadWindow final : public platform::Window {
public:
    bool Create(std::string_view /*title*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/) override {
        m_open = true;
        return true;
    }
    void Destroy() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    Size GetScreenSize() override { return {1920, 1080}; }
    Point GetPosition() const override { return {}; }

private:
    bool m_open = false;
};

// The milliseconds of the machine's clock.
uint32_t RoadNow() { return testkit::RealClock().TimeGetTime(); }

// What the run saw.
struct RoadRun {
    std::vector<int> loginStates;
    std::vector<std::string> modalTexts;
    std::string enteredWorld;
    bool mapLoaded = false;
    std::pair<int32_t, int32_t> spawnCell{-1, -1};
    std::pair<int32_t, int32_t> clickedCell{-1, -1};
    // What the data scripts name the map's monster and NPC sprites by.
    std::string monsterSprite;
    std::string npcJobName;
    // The map's name as the map name table gives it.
    std::string mapDisplayName;
    // The ambient effects the map entry started (the map's weather), and
    // the flakes the snowfall had made when the run ended.
    std::vector<int32_t> ambientEffects;
    size_t snowFlakes = 0;
    // The player's cell when the run ended.
    std::pair<int32_t, int32_t> lastCell{-1, -1};
    // The character sheet as the client holds it at the end.
    int32_t hp = -1;
    int32_t maxHp = -1;
    int32_t statusPoints = -1;
    int64_t money = -1;
    // The money the client held when the game mode started, before any
    // packet of the map server was read.
    int64_t moneyAtEntry = -1;
    bool knowsSkills = false;
    int32_t barSkill = -1;
    bool basicInfoShown = false;
    uint32_t start = RoadNow();
    int frames = 0;

    // True, after noting a failure, when the run has gone on too long.
    bool TooLong(const char* where) {
        ++frames;
        if (RoadNow() - start <= kRoadTimeLimit) return false;
        ADD_FAILURE() << "the run took too long, in " << where << ", after " << frames << " frames";
        return true;
    }
};

std::pair<int32_t, int32_t> RoadPlayerCell(const CGameMode& mode) {
    if (mode.m_world == nullptr || mode.m_world->GetPlayer() == nullptr) return {-1, -1};
    const CPlayer& player = *mode.m_world->GetPlayer();
    int32_t x = 0;
    int32_t y = 0;
    mode.WorldToCell(player.m_pos.x, player.m_pos.z, x, y);
    return {x, y};
}

std::string RoadJoined(const std::set<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += name + "\n";
    return joined;
}

// Notes an in-game modal box and answers it, so the run goes on and the
// test can name it.
bool AnswerRoadModal(RoadRun& run) {
    auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow());
    if (box == nullptr) return false;
    run.modalTexts.push_back(box->m_shownText);
    box->SendMsg(nullptr, kWndMsgEnter);
    return true;
}

// The login mode with the player's choices made by the script.
class RoadLoginMode final : public CLoginMode {
public:
    RoadLoginMode(RoadRun& run, std::function<void(RoadLoginMode&)> script)
        : m_run(run), m_script(std::move(script)) {}

    void OnUpdate() override {
        if (m_run.TooLong("the login mode")) {
            g_sysQuit = 1;
            return;
        }
        m_script(*this);
        if (AnswerRoadModal(m_run)) return;
        CLoginMode::OnUpdate();
    }
    void OnChangeState(int subState) override {
        m_run.loginStates.push_back(subState);
        CLoginMode::OnChangeState(subState);
    }

private:
    RoadRun& m_run;
    std::function<void(RoadLoginMode&)> m_script;
};

class RoadGameMode final : public CGameMode {
public:
    RoadGameMode(RoadRun& run, std::function<void(RoadGameMode&)> script)
        : m_run(run), m_script(std::move(script)) {}

    void OnInit(const char* worldName) override {
        CGameMode::OnInit(worldName);
        m_run.enteredWorld = worldName;
        m_run.mapLoaded = IsMapLoaded();
        m_run.spawnCell = RoadPlayerCell(*this);
        m_run.moneyAtEntry = GetClientState().m_money;
        for (const CMorEffect* effect : g_mapEnvironment.GetAmbientEffects())
            m_run.ambientEffects.push_back(effect->GetEffectId());
    }
    void OnUpdate() override {
        if (m_run.TooLong("the game mode")) {
            g_sysQuit = 1;
            return;
        }
        AnswerRoadModal(m_run);
        m_script(*this);
        CGameMode::OnUpdate();
    }

private:
    RoadRun& m_run;
    std::function<void(RoadGameMode&)> m_script;
};

class SampleClientRoadTest : public ::testing::Test {
protected:
    SampleClientRoadTest() {
        std::string error;
        m_generated = sample_test::WriteSampleClientFolder(m_client.Path(), error);
        EXPECT_TRUE(m_generated) << error;
        EXPECT_TRUE(m_server.Ready()) << m_server.Error();
        PointClientInfoAtServer();
        AddDemoAccount();
        ClearStartupTrace();
        // The folder's own client-info file names the connection (without it
        // the service's built-in server would be used).
        m_args.commandLine = "1mor1 /account:vclientinfo.xml";
        m_args.window = &m_window;
        m_args.events = &m_events;
    }

    ~SampleClientRoadTest() override {
        g_sysQuit = 0;
        g_modeHost.Reset();
        g_modeHost.SetModeFactory(nullptr);
        DestroySingletons();
        CMorConnection::DestroyInstance();
        CMapInfoMgr::DestroyInstance();
        GetClientState().DestroyManagers();
        ResetClientStateForTests();
        CGrannyAnimStore::DestroyInstance();
        CGrannyAnimStore::SetJobNameProvider(nullptr);
        CResourceCache::GetInstance().ReleaseAll();
        CTextureCache::GetInstance().DeleteAllTextures();
        CFontTable::DestroyInstance();
        GetC3dDevice().DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        GetC3dDevice().Release();
        CloseMainWindow();
        SetMainEventPump(nullptr);
        DestroyLanguages();
        ResetClientInfoConfig();
        ResetSetupSettings();
        SetHomePage("");
        GetLaunchSettings() = LaunchSettings{};
        g_windowMgr.ResetStandIns();
        ClearStartupTrace();
    }

    // The folder's client-info file names the test's account server.
    void PointClientInfoAtServer() {
        const std::string clientInfo =
            "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\r\n<clientinfo>\r\n"
            "<servicetype>korea</servicetype>\r\n<servertype>primary</servertype>\r\n"
            "<connection>\r\n<display>Sample server</display>\r\n<address>127.0.0.1</address>\r\n"
            "<port>" +
            std::to_string(m_server.AccountPort()) +
            "</port>\r\n<version>1</version>\r\n</connection>\r\n</clientinfo>\r\n";
        testkit::WriteDiskFile(m_client.File("data/vclientinfo.xml"), clientInfo);
    }

    void AddDemoAccount() {
        testkit::TestAccount account;
        account.id = kRoadAccountId;
        account.name = "demo";
        account.password = "demo";
        account.sex = sample_world::kMale;
        uint32_t id = kRoadFirstCharacterId;
        uint8_t slot = 0;
        for (const sample_world::DemoCharacter& demo : sample_world::kDemoCharacters) {
            testkit::TestCharacter character;
            character.id = id++;
            character.name = demo.name;
            character.slot = slot++;
            character.job = demo.job;
            character.sex = demo.sex;
            character.hairStyle = demo.hairStyle;
            character.mapName = sample_world::kMapName;
            character.x = static_cast<uint16_t>(sample_world::kSpawnCellX);
            character.y = static_cast<uint16_t>(sample_world::kSpawnCellY);
            character.money = kRoadRecordMoney;
            account.characters.push_back(character);
        }
        m_server.AddAccount(account);
        m_server.AddMapGame(&m_game);
        m_server.AddMapGame(&m_items);
    }

    // Runs the client from its start; the login script plays the player
    // up to the map, the game script (by default the walk) plays on it
    // until it ends the run.
    void RunRoad(int characterSlot, std::function<void(RoadGameMode&)> gameScript = {}) {
        if (!gameScript) gameScript = [this](RoadGameMode& mode) { GameStep(mode); };
        g_modeHost.SetModeFactory([this, characterSlot, gameScript](int type) -> std::unique_ptr<CMode> {
            if (type == MODE_LOGIN)
                return std::make_unique<RoadLoginMode>(
                    m_run, [this, characterSlot](RoadLoginMode& mode) { LoginStep(mode, characterSlot); });
            return std::make_unique<RoadGameMode>(m_run, gameScript);
        });
        EXPECT_EQ(WinMain(m_args), 0);
    }

    void LoginStep(RoadLoginMode& mode, int characterSlot) {
        m_server.Poll();
        if (g_windowMgr.GetModalWindow() != nullptr) return;
        const bool entering = mode.GetSubStateFrames() == 0;
        switch (mode.GetSubState()) {
            case CLoginMode::kSubStateNotice:
                if (entering) mode.SendMsg(CLoginMode::kMsgNoticeStep, 0, 0, 0);
                return;
            case CLoginMode::kSubStateAgreement:
                if (entering)
                    mode.SendMsg(CLoginMode::kMsgRequestSubState, CLoginMode::kSubStateConnectionChoice, 0,
                                 0);
                return;
            case CLoginMode::kSubStateAccountLogin:
                if (!entering) return;
                mode.SendMsg(CLoginMode::kMsgKeepAccount, Text("demo"), 0, 0);
                mode.SendMsg(CLoginMode::kMsgKeepPassword, Text("demo"), 0, 0);
                mode.SendMsg(CLoginMode::kMsgRequestSubState, CLoginMode::kSubStateConnecting, 0, 0);
                return;
            case CLoginMode::kSubStateServerList:
                if (entering) mode.SendMsg(CLoginMode::kMsgServerChosen, 0, 0, 0);
                return;
            case CLoginMode::kSubStateCharSelect:
                if (mode.IsWaiting() || m_selectSent) return;
                if (characterSlot == kRoadNewCharacterSlot && !m_makeSent) return MakeCharacter(mode);
                m_selectSent = true;
                // The test's server puts a new character on a map of its own,
                // so the first demo character plays after the making.
                g_newCharacterRecord[CharacterRecord::kSlotOffset] =
                    static_cast<uint8_t>(characterSlot == kRoadNewCharacterSlot ? 0 : characterSlot);
                mode.SendMsg(CLoginMode::kMsgRequestSubState, CLoginMode::kSubStateMapServer, 0, 0);
                return;
            default:
                return;
        }
    }

    // Shows the window where a player makes a character for a few frames,
    // then makes one in the free slot as that window's OK does.
    void MakeCharacter(RoadLoginMode& mode) {
        if (++m_makeWindowFrames == 1) {
            EXPECT_NE(g_windowMgr.MakeWindow(CLoginMode::kMakeCharWnd), nullptr);
            return;
        }
        if (m_makeWindowFrames < kRoadMakeWindowFrames) return;
        g_windowMgr.DeleteWindow(CLoginMode::kMakeCharWnd);
        m_makeSent = true;
        CharacterRecord made;
        made.SetName(kRoadNewCharacterName);
        made.SetU16(CharacterRecord::kJobOffset, 0);
        made.SetU16(CharacterRecord::kHeadOffset, static_cast<uint16_t>(sample_world::kHairStyleCount));
        made.SetU8(CharacterRecord::kSlotOffset, static_cast<uint8_t>(kRoadNewCharacterSlot));
        g_newCharacterRecord = made.bytes;
        mode.SendMsg(kLoginMsgMakeCharacter, 0, 0, 0);
        mode.SendMsg(kLoginMsgStoreNewCharName, Text(kRoadNewCharacterName), 0, 0);
    }

    // Clicks a cell a few steps from the spawn cell once the map is on the
    // screen; once the walk left, opens the basic windows and lets a few
    // frames draw them while the player walks; once the player stands on the
    // clicked cell (or the walk has had its time), notes what the scripts
    // name the map, its monster and its NPC by, then ends the run.
    void GameStep(RoadGameMode& mode) {
        m_server.Poll();
        if (!mode.IsMapLoaded() || mode.m_view == nullptr) return;
        if (m_run.clickedCell.first < 0) {
            ClickNearSpawn(mode);
            return;
        }
        if (m_server.CountReceived(kRoadWalkRequest) == 0) return;
        if (m_framesAfterWalk == 0) {
            m_walkSentAt = RoadNow();
            for (const int32_t window : kRoadBasicWindows)
                EXPECT_NE(g_windowMgr.MakeWindow(window), nullptr) << window;
            PressRoadKeys();
        }
        m_run.lastCell = RoadPlayerCell(mode);
        if (++m_framesAfterWalk < kRoadFramesAfterWalk) return;
        if (m_run.lastCell != m_run.clickedCell && RoadNow() - m_walkSentAt < kRoadWalkTimeLimit) return;
        NoteCharacterSheet();
        m_run.monsterSprite = GetClientState().GetMonsterSprName(sample_world::kMonsterJob);
        m_run.npcJobName = GetClientState().GetJobName(sample_world::kNpcJob, -1);
        if (CMapInfoMgr* maps = CMapInfoMgr::GetInstance())
            m_run.mapDisplayName = maps->GetDisplayName(sample_world::kMapFileName);
        if (const CMorEffect* snow = g_mapEnvironment.m_ambientEffect) m_run.snowFlakes = snow->GetPrimList().size();
        mode.SendMsg(MM_QUIT);
    }

    // What the client holds of the character sheet the server sent at the
    // map entry.
    void NoteCharacterSheet() {
        CClientState& state = GetClientState();
        m_run.hp = state.GetStatusValue(CClientState::kStatusHp);
        m_run.maxHp = state.GetStatusValue(CClientState::kStatusMaxHp);
        m_run.statusPoints = state.GetStatusValue(CClientState::kStatusPoints);
        m_run.money = state.m_money;
        const CSkillInfo* mend = state.m_skillBundle.FindOwnedSkill(28);
        const CSkillInfo* bolt = state.m_skillBundle.FindOwnedSkill(19);
        m_run.knowsSkills = mend != nullptr && mend->m_level == 1 && bolt != nullptr && bolt->m_level == 1;
        m_run.barSkill = static_cast<int32_t>(state.m_shortCutSlots[1].m_id);
        m_run.basicInfoShown = g_windowMgr.IsWindowOpen(UIWindowMgr::kBasicInfoWnd);
    }

    // A player tries keys on the map: a key the scripts bind (F1, the first
    // shortcut slot) and keys they do not; none of them may show a box.
    void PressRoadKeys() {
        constexpr std::array<std::pair<uint32_t, intptr_t>, 3> kKeys = {
            {{platform::VK_F1, 0x3B}, {'A', 0x1E}, {'Q', 0x10}}};
        constexpr intptr_t kReleased = intptr_t{3} << 30;
        for (const auto& [key, scanCode] : kKeys) {
            m_events.PostMessage({platform::WM_KEYDOWN, key, (scanCode << 16) | 1});
            m_events.PostMessage({platform::WM_KEYUP, key, (scanCode << 16) | 1 | kReleased});
        }
    }

    void ClickNearSpawn(RoadGameMode& mode) {
        float worldX = 0.0f;
        float worldZ = 0.0f;
        mode.CellToWorld(sample_world::kSpawnCellX + kRoadWalkStepX,
                         sample_world::kSpawnCellY + kRoadWalkStepY, worldX, worldZ);
        float screenX = 0.0f;
        float screenY = 0.0f;
        float rhw = 0.0f;
        if (!g_renderer->ProjectPoint(C3dVector(worldX, 0.0f, worldZ), mode.m_view->GetViewMatrix(), screenX,
                                      screenY, rhw))
            return;
        if (!mode.PickCell(screenX, screenY, m_run.clickedCell.first, m_run.clickedCell.second)) return;
        mode.OnWorldClick(static_cast<int32_t>(screenX), static_cast<int32_t>(screenY));
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.ShownBoxes()) texts.push_back(box.text);
        return texts;
    }

    static intptr_t Text(const char* text) { return reinterpret_cast<intptr_t>(text); }

    testkit::TempFolder m_client;
    bool m_generated = false;
    testkit::LoginTestServer m_server;
    demo_server::DemoPlayerGame m_game{[] { return RoadNow(); }};
    // The bag, the equipment and the apple on the ground: the item windows
    // and the ground item draw their pictures from the folder.
    demo_server::DemoItemGame m_items{m_server, m_game, [](const std::string&) {}};
    MissRecordingFileSystem m_files{m_client.Path()};
    testkit::RecordingMessageBoxes m_boxes;
    platform::MemorySettingsStore m_settings;
    platform::RecordingRenderDeviceFactory m_devices;
    platform::NullSoundMixer m_mixer;
    testkit::ScriptedRandom m_random{7};
    testkit::FakeTextInput m_textInput;
    testkit::FakeTextRasterizer m_text;
    testkit::FakeSkinnedModelRuntime m_skinnedModels;
    testkit::RecordingProcessLauncher m_processes;
    platform::PosixSocketFactory m_sockets;
    platform::JpegImageCodec m_imageCodec;
    testkit::ScopedServices m_services{platform::Services{.clock = &testkit::RealClock(),
                                                          .random = &m_random,
                                                          .messageBoxes = &m_boxes,
                                                          .settings = &m_settings,
                                                          .files = &m_files,
                                                          .textInput = &m_textInput,
                                                          .imageCodec = &m_imageCodec,
                                                          .renderDevices = &m_devices,
                                                          .text = &m_text,
                                                          .sound = &m_mixer,
                                                          .skinnedModels = &m_skinnedModels,
                                                          .processes = &m_processes,
                                                          .sockets = &m_sockets}};
    RoadWindow m_window;
    platform::QueuedEventPump m_events;
    WinMainArgs m_args;
    RoadRun m_run;
    bool m_selectSent = false;
    bool m_makeSent = false;
    int m_makeWindowFrames = 0;
    int m_framesAfterWalk = 0;
    uint32_t m_walkSentAt = 0;
};

// The files of the road the client read from the folder but did not find:
// pictures, sprites, layer orders, models, sounds and the map. (The
// start-up also probes optional tables and saved files, which a new folder
// lacks by design.)
std::string RoadResourceMisses(const std::set<std::string>& misses) {
    static constexpr std::array<std::string_view, 6> kRoadFolders = {
        "data\\texture\\", "data\\sprite\\", "data\\imf\\", "data\\model\\", "data\\wav\\", "data\\sample."};
    std::set<std::string> road;
    for (const std::string& miss : misses) {
        for (const std::string_view folder : kRoadFolders) {
            if (miss.starts_with(folder)) road.insert(miss);
        }
    }
    // The guild flag model of start-up is no part of the sample world.
    road.erase("data\\model\\3dmob\\guildflag90_1.gr2");
    return RoadJoined(road);
}

// The slot of the character played: the two demo characters, or the making
// of a third one before the first plays.
class SampleClientRoadSlotTest : public SampleClientRoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(SampleClientRoadSlotTest, TheCharacterReachesTheMapAndWalksWithoutAMissingFile) {
    ASSERT_TRUE(m_generated);
    RunRoad(GetParam());

    // Notice, connection choice, account login, connecting, server list,
    // character server, character list (the making of a character and the
    // list again), map server.
    std::vector<int> road = {CLoginMode::kSubStateNotice,       CLoginMode::kSubStateConnectionChoice,
                             CLoginMode::kSubStateAccountLogin, CLoginMode::kSubStateConnecting,
                             CLoginMode::kSubStateServerList,   CLoginMode::kSubStateCharServer,
                             CLoginMode::kSubStateCharSelect};
    if (GetParam() == kRoadNewCharacterSlot) {
        road.push_back(CLoginMode::kSubStateMakeChar);
        road.push_back(CLoginMode::kSubStateCharSelect);
    }
    road.push_back(CLoginMode::kSubStateMapServer);
    EXPECT_EQ(m_run.loginStates, road);
    ASSERT_NE(m_server.FindAccount("demo"), nullptr);
    EXPECT_EQ(m_server.FindAccount("demo")->characters.size(), GetParam() == kRoadNewCharacterSlot ? 3u : 2u);
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_THAT(m_run.modalTexts, IsEmpty());
    EXPECT_EQ(RoadResourceMisses(m_files.Misses()), "");
    EXPECT_EQ(m_run.enteredWorld, sample_world::kMapFileName);
    EXPECT_TRUE(m_run.mapLoaded);
    EXPECT_EQ(m_run.spawnCell, std::make_pair(sample_world::kSpawnCellX, sample_world::kSpawnCellY));
    ASSERT_GE(m_run.clickedCell.first, 0) << "no cell near the spawn cell was on the screen";
    // The click aims at the cell's spot at height 0; the map's gentle hills
    // move the picked cell by up to two cells.
    EXPECT_LE(std::abs(m_run.clickedCell.first - (sample_world::kSpawnCellX + kRoadWalkStepX)), 2);
    EXPECT_LE(std::abs(m_run.clickedCell.second - (sample_world::kSpawnCellY + kRoadWalkStepY)), 2);
    EXPECT_EQ(m_server.CountReceived(kRoadWalkRequest), 1u);
    // The client took the server's answer in and walked the player there.
    EXPECT_EQ(m_run.lastCell, m_run.clickedCell);
    EXPECT_EQ(m_run.monsterSprite, std::string("몬스터\\") + sample_world::kMonsterSpriteName + ".spr");
    EXPECT_EQ(m_run.npcJobName, sample_world::kNpcSpriteName);
    EXPECT_EQ(m_run.mapDisplayName, "Sample Meadow");
    // The folder's extra settings give the map snow: it started on entry and
    // was falling when the run ended.
    EXPECT_EQ(m_run.ambientEffects, (std::vector<int32_t>{162}));
    EXPECT_GT(m_run.snowFlakes, 0u);
    EXPECT_EQ(m_server.ProtocolErrorCount(), 0);
    // The demo character's sheet arrived with the map entry and shows in the
    // basic information window.
    const demo_server::DemoCharacterSheet sheet = demo_server::StartingSheet();
    EXPECT_EQ(m_run.hp, sheet.hp);
    EXPECT_EQ(m_run.maxHp, sheet.maxHp);
    EXPECT_EQ(m_run.statusPoints, sheet.statusPoints);
    EXPECT_EQ(m_run.money, sheet.money);
    // Before the map server's status, the character list's record showed.
    EXPECT_EQ(m_run.moneyAtEntry, kRoadRecordMoney);
    EXPECT_TRUE(m_run.knowsSkills);
    EXPECT_EQ(m_run.barSkill, sheet.skills[1].id);
    EXPECT_TRUE(m_run.basicInfoShown);
}

INSTANTIATE_TEST_SUITE_P(Slots, SampleClientRoadSlotTest, ::testing::Values(0, 1, kRoadNewCharacterSlot));

// What the route guide held on the map: its database, the navigation
// window's result rows, and the route it found.
struct RoadGuide {
    int frames = 0;
    std::vector<std::string> maps;  // "name: NPCs monsters links"
    std::vector<std::string> resultRows;
    int32_t viewMode = -1;
    int32_t stepIndex = -2;
    std::vector<std::string> steps;  // "owner x,y -> destination x,y"
    std::string goal;                // "map x,y"
};

std::string RoadMapSummary(const NAVI_MAP_RECORD& map) {
    return std::string(map.GetName()) + ": " + std::to_string(map.NpcCount()) + " " +
           std::to_string(map.MonsterCount()) + " " + std::to_string(map.LinkCount());
}

std::string RoadCell(const char* map, NaviCell cell) {
    return std::string(map != nullptr ? map : "(none)") + " " + std::to_string(cell.x) + "," + std::to_string(cell.y);
}

// How many frames the guide's windows and the ground arrows are drawn.
constexpr int kRoadGuideFrames = 15;

class SampleClientRouteGuideTest : public SampleClientRoadTest {
protected:
    // On the map: the navigation window searches the grove's merchant and
    // takes the first result, and a few frames draw the results page with
    // the merchant's picture; then the guide starts, the route and
    // road-icon windows open, and a few frames draw them, the guide page
    // and the arrows on the ground; then the run ends.
    void GuideStep(RoadGameMode& mode) {
        m_server.Poll();
        if (!mode.IsMapLoaded() || mode.m_view == nullptr) return;
        ++m_guide.frames;
        if (m_guide.frames == 1) SearchTheMerchant();
        if (m_guide.frames == kRoadGuideFrames / 2) StartGuide();
        if (m_guide.frames < kRoadGuideFrames) return;
        mode.SendMsg(MM_QUIT);
    }

    void SearchTheMerchant() {
        CNaviMgr* navi = CNaviMgr::GetInstance();
        auto* window = dynamic_cast<UINavigationV4Wnd*>(g_windowMgr.MakeWindow(UINavigationV4Wnd::kWindowId));
        if (navi == nullptr || window == nullptr) {
            ADD_FAILURE() << "no navigation manager or window";
            return;
        }
        for (const char* name : {"sample", "grove", "glade"}) {
            if (const NAVI_MAP_RECORD* map = navi->FindMapByName(name)) m_guide.maps.push_back(RoadMapSummary(*map));
        }
        window->m_searchField->SetText(sample_world::kGroveMerchantName);
        window->SendMsg(nullptr, kWndMsgCommand, UINavigationV4Wnd::kIdSearch);
        m_guide.resultRows = window->m_resultList->m_items;
        window->m_resultList->m_selected = 0;
        window->SendMsg(nullptr, kWndMsgCommand, UINavigationV4Wnd::kIdResultList);
    }

    void StartGuide() {
        CNaviMgr* navi = CNaviMgr::GetInstance();
        UIWindow* window = g_windowMgr.GetWindow(UINavigationV4Wnd::kWindowId);
        if (navi == nullptr || window == nullptr) {
            ADD_FAILURE() << "no navigation manager or window";
            return;
        }
        window->SendMsg(nullptr, kWndMsgCommand, UINavigationV4Wnd::kIdFind);
        m_guide.viewMode = navi->m_viewMode;
        m_guide.stepIndex = navi->GetStepIndex();
        for (int32_t n = 0; n < navi->GetRouteStepCount(); ++n) {
            const CNavi_Link* step = navi->GetRouteStep(n);
            m_guide.steps.push_back(RoadCell(step->GetOwnerMap()->GetName(), step->GetPos()) + " -> " +
                                    RoadCell(step->GetDestMapName(), step->GetDestPos()));
        }
        const NAVI_MAP_RECORD* goal = navi->GetGoalMap();
        m_guide.goal = RoadCell(goal != nullptr ? goal->GetName() : nullptr, navi->GetGoalPos());
        // The route list and the road icons beside the window.
        EXPECT_NE(g_windowMgr.MakeWindow(314), nullptr);
        EXPECT_NE(g_windowMgr.MakeWindow(306), nullptr);
    }

    RoadGuide m_guide;
};

// The client's start-up loads the folder's route guide scripts; on the map
// the navigation window finds the grove's merchant and starts the guide:
// one step, the portal six cells north of the spawn point into the grove,
// whose arrival the merchant stands six cells south-west of. The window's
// guide page, the route and road-icon windows and the ground arrows draw
// without a missing file, and nothing shows a box.
TEST_F(SampleClientRouteGuideTest, TheGuideLeadsThroughThePortalToTheGroveMerchant) {
    ASSERT_TRUE(m_generated);
    RunRoad(0, [this](RoadGameMode& mode) { GuideStep(mode); });

    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_THAT(m_run.modalTexts, IsEmpty());
    EXPECT_EQ(RoadResourceMisses(m_files.Misses()), "");
    ASSERT_GE(m_guide.frames, kRoadGuideFrames);
    // The meadow: the guide, the merchant, the hunter, the storage keeper,
    // the refiner and the map-move service; the slimes and the training
    // slime; the portal to the grove. The grove: its merchant and the
    // portals to the meadow and the glade. The glade: its portal back.
    EXPECT_EQ(m_guide.maps, (std::vector<std::string>{"sample: 6 2 1", "grove: 1 0 2", "glade: 0 0 1"}));
    EXPECT_EQ(m_guide.resultRows, (std::vector<std::string>{"[1]Grove Merchant"}));
    EXPECT_EQ(m_guide.viewMode, 2);
    EXPECT_EQ(m_guide.stepIndex, 0);
    EXPECT_EQ(m_guide.steps, (std::vector<std::string>{"sample 40,46 -> grove 16,16"}));
    EXPECT_EQ(m_guide.goal, "grove 10,10");
}

// The client finds each part of a path whatever its letter case, taking
// the first entry whose name matches: two folders whose names differ only
// in case would hide the files of one of them.
TEST(SampleClientFolderTest, NoTwoFoldersDifferOnlyInTheCaseOfTheirNames) {
    std::map<std::string, std::string> folders;  // lower-case path -> path as written
    for (const sample_data::GeneratedFile& file : sample_test::GeneratedSampleFiles()) {
        for (size_t slash = file.path.find('/'); slash != std::string::npos;
             slash = file.path.find('/', slash + 1)) {
            const std::string folder = file.path.substr(0, slash);
            std::string lower = folder;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
            const auto entry = folders.emplace(lower, folder).first;
            EXPECT_EQ(entry->second, folder) << file.path;
        }
    }
}

// The generated folder holds the files of the road, each at the path the
// client asks for.
TEST(SampleClientFolderTest, TheFolderHoldsTheFilesOfTheRoad) {
    testkit::TempFolder folder;
    std::string error;
    ASSERT_TRUE(sample_test::WriteSampleClientFolder(folder.Path(), error)) << error;
    static constexpr std::array<const char8_t*, 24> kRoadFiles = {
        u8"data/msgStringTable.txt",
        u8"data/etcinfo.txt",
        u8"data/sprite/이팩트/ef_snow.spr",
        u8"data/sample.rsw",
        u8"data/sample.gnd",
        u8"data/sample.gat",
        u8"data/grove.rsw",
        u8"data/grove.gnd",
        u8"data/grove.gat",
        u8"data/texture/워터/water000.jpg",
        u8"data/texture/유저인터페이스/btn_ok.bmp",
        u8"data/texture/유저인터페이스/basic_interface/titlebar_mid.bmp",
        u8"data/texture/유저인터페이스/select_character_ver3/img_slot_normal.bmp",
        u8"data/texture/유저인터페이스/select_character_ver3/bg_back1.tga",
        u8"data/sprite/인간족/몸통/남/초보자_남.spr",
        u8"data/sprite/인간족/몸통/여/검사_여.act",
        u8"data/sprite/인간족/머리통/남/2_남.act",
        u8"data/imf/초보자_남.imf",
        u8"data/sprite/몬스터/sample_slime.spr",
        u8"data/sprite/npc/sample_guide.act",
        u8"data/texture/유저인터페이스/login_interface/win_make2.bmp",
        u8"data/wav/sample_birds.wav",
        u8"data/wav/버튼소리.wav",
        u8"data/wav/effect/EF_Portal.wav",
    };
    for (const char8_t* path : kRoadFiles) {
        const std::filesystem::path file = folder.Path() / std::filesystem::path(path);
        std::error_code status;
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file, status), 0u) << file;
    }
}

std::string RoadLowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The interface pictures that the windows of `folder` (and the extra
// sources) name in full, read from their source, that the generated folder
// lacks ("" when it holds them all, also those drawn only in some cases).
std::string MissingInterfacePictures(const std::string& folder, std::vector<std::filesystem::path> sources) {
    for (const auto& entry : std::filesystem::directory_iterator(testkit::SourcePath(folder))) {
        if (entry.path().extension() == ".cpp") sources.push_back(entry.path());
    }
    std::set<std::string> generated;
    for (const sample_data::GeneratedFile& file : sample_test::GeneratedSampleFiles())
        generated.insert(RoadLowerCase(file.path));
    const std::u8string interfaceFolder = u8"유저인터페이스\\\\";
    const std::string folderPrefix(interfaceFolder.begin(), interfaceFolder.end());
    const std::regex pictureName("\"([^\"%<>]+\\.(bmp|tga))\"");
    std::set<std::string> missing;
    size_t named = 0;
    for (const std::filesystem::path& source : sources) {
        std::ifstream stream(source, std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        const std::string code = text.str();
        for (std::sregex_iterator match(code.begin(), code.end(), pictureName), end; match != end; ++match) {
            std::string name = (*match)[1].str();
            if (!name.starts_with(folderPrefix)) continue;
            ++named;
            std::string path = "data/texture/" + name;
            for (size_t at = path.find("\\\\"); at != std::string::npos; at = path.find("\\\\", at + 1))
                path.replace(at, 2, "/");
            if (!generated.contains(RoadLowerCase(path)))
                missing.insert(path + " (" + source.filename().string() + ")");
        }
    }
    if (named == 0) return "no picture names were found in the window sources of " + folder;
    return RoadJoined(missing);
}

// The login, notice, server and character lists, the windows that make,
// rename or merge characters, ask for a code or the second password, and
// the character slot.
TEST(SampleClientFolderTest, TheFolderHoldsEveryInterfacePictureTheLoginWindowsName) {
    EXPECT_EQ(MissingInterfacePictures("src/ui/windows/login",
                                       {testkit::SourcePath("src/ui/controls/UISlotBmpButton.cpp")}),
              "");
}

// The inventory, equipment, item list, description, illustration and book
// windows.
TEST(SampleClientFolderTest, TheFolderHoldsEveryInterfacePictureTheItemWindowsName) {
    EXPECT_EQ(MissingInterfacePictures("src/ui/windows/item", {}), "");
}

// The route guide's windows: the navigation, route, road-icon and private
// airplane windows, the list rows' icons, the scroll bar, the pictures of a
// target and the goal marker.
TEST(SampleClientFolderTest, TheFolderHoldsEveryInterfacePictureTheRouteGuideNames) {
    EXPECT_EQ(MissingInterfacePictures("src/ui/windows/navigation", {}), "");
}

// The styling shop's tabs, buttons, colour chips, check boxes, shadows and
// backgrounds (the colour chips are named by a pattern: the sample's first
// four are checked by the shop's own picture test).
TEST(SampleClientFolderTest, TheFolderHoldsEveryInterfacePictureTheStylingShopNames) {
    EXPECT_EQ(MissingInterfacePictures("src/ui/windows/feature1/styleshop", {}), "");
}

// The styling shop's goods script sells the shared goods; each hair colour
// has its chip pictures and, for the heads' numbers, a palette whose main
// colour is that hair colour; the tab captions fit the tabs.
TEST(SampleClientFolderTest, TheStylingShopFilesShowWhatTheShopSells) {
    std::map<std::string, std::string> files;
    for (const sample_data::GeneratedFile& file : sample_data::GenerateSampleFiles()) files[file.path] = file.bytes;
    const std::string script = files[reinterpret_cast<const char*>(
        u8"data/LuaFiles514/Lua Files/StylingShop/StylingShopInfo.lua")];
    EXPECT_NE(script.find("HeadPalette = {1, 2, 3, 4}"), std::string::npos) << script;
    EXPECT_NE(script.find("HeadPalette = 200"), std::string::npos) << script;
    const std::string chips = reinterpret_cast<const char*>(u8"data/texture/유저인터페이스/styleshop/color0");
    for (size_t i = 0; i < sample_world::kHairColours.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        for (const char* face : {"_off.bmp", "_off_over.bmp", "_on.bmp"})
            EXPECT_TRUE(files.contains(chips + number + face)) << number << face;
        // Alder's hair style 1 is head number 2.
        const std::string palette =
            files[reinterpret_cast<const char*>(u8"data/palette/머리/머리2_남_") + number + ".pal"];
        ASSERT_EQ(palette.size(), 1024u) << number;
        const uint32_t rgb = sample_world::kHairColours[i];
        EXPECT_EQ(static_cast<uint8_t>(palette[4]), static_cast<uint8_t>(rgb >> 16)) << number;
        EXPECT_EQ(static_cast<uint8_t>(palette[5]), static_cast<uint8_t>(rgb >> 8)) << number;
        EXPECT_EQ(static_cast<uint8_t>(palette[6]), static_cast<uint8_t>(rgb)) << number;
    }
    for (const char* caption : {"Hair", "Acc", "Fav", "Cos"})
        EXPECT_TRUE(sample_data::LayOutCaption(caption, 37, 48).fits) << caption;
}

// The status icons of the client's built-in icon table are all in the
// folder, below "data/texture/", also those of the mounted and unmounted
// pairs, as targas the client's decoder reads.
TEST(SampleClientFolderTest, TheFolderHoldsEveryStatusIconOfTheBuiltInTable) {
    std::map<std::string, std::string> generated;
    for (const sample_data::GeneratedFile& file : sample_test::GeneratedSampleFiles())
        generated[RoadLowerCase(file.path)] = file.bytes;
    std::set<std::string> missing;
    size_t named = 0;
    for (const StatusIconRow& row : GetStatusIconRows()) {
        for (const char* name : {row.name, row.unmountedName}) {
            if (name == nullptr) continue;
            ++named;
            std::string path = std::string("data/texture/") + name;
            std::replace(path.begin(), path.end(), '\\', '/');
            const auto file =
                generated.find(RoadLowerCase(platform::CodePageToUtf8(platform::kCodePageKorean, path)));
            BitmapPixels icon;
            if (file == generated.end() ||
                !DecodeTga(reinterpret_cast<const uint8_t*>(file->second.data()), file->second.size(), icon))
                missing.insert(path);
        }
    }
    EXPECT_GT(named, 0u);
    EXPECT_EQ(RoadJoined(missing), "");
}

// Every state the client draws on an actor, put on the player, an NPC and a
// monster of the sample map by map-server packets: every status started and
// ended, every effect-state bit, body state and health-state bit in turn,
// the bodies the effect-state bits dress the demo jobs in, the sight states
// left on, the level-ups, and the effects the demo server
// sends for its skills and items. The client shows them all from the folder:
// no box, and no sprite, picture, clip or sound it asks for is missing.
class SampleClientStatesTest : public SampleClientRoadTest {
protected:
    static constexpr uint32_t kStateNpcId = 110901;
    static constexpr uint32_t kStateMonsterId = 120901;
    // Each stage's effects are shown for this long (and this many frames)
    // before the next stage's packets come.
    static constexpr uint32_t kStageTime = 1500;  // ms
    static constexpr int kStageFrames = 30;
    // The status value: a level, a count or an index, in range for those
    // statuses that check it.
    static constexpr int32_t kStatusValue = 2;
    // The effect the status 110 shows on its actor.
    static constexpr int32_t kStatus110Effect = 375;
    static constexpr int32_t kSightBit = 0;
    static constexpr int32_t kSecondSightBit = 13;

    // The folder's own client-info file (its service names jobs and sprites
    // as a player of the sample folder sees them), pointed at the test's
    // account server.
    void UseTheFoldersClientInfo() {
        std::ifstream stream(testkit::SourcePath("tools/sample-client/data/vclientinfo.xml"),
                             std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        const std::string port = "<port>" + std::to_string(m_server.AccountPort()) + "</port>";
        testkit::WriteDiskFile(m_client.File("data/vclientinfo.xml"),
                               std::regex_replace(text.str(), std::regex("<port>[0-9]+</port>"), port));
    }

    void AddStateActors() {
        testkit::LoginTestServer::WorldActor npc;
        npc.id = kStateNpcId;
        npc.name = "State Guide";
        npc.objectType = 6;
        npc.job = sample_world::kNpcJob;
        npc.x = sample_world::kSpawnCellX + 2;
        npc.y = sample_world::kSpawnCellY + 1;
        npc.mapName = sample_world::kMapName;
        m_server.AddWorldActor(npc);
        testkit::LoginTestServer::WorldActor monster = npc;
        monster.id = kStateMonsterId;
        monster.name = "State Slime";
        monster.objectType = 5;
        monster.job = sample_world::kMonsterJob;
        monster.x = sample_world::kSpawnCellX - 2;
        m_server.AddWorldActor(monster);
    }

    // The packets reach the client's receive queue in this order, as if the
    // map server had sent them.
    static void Receive(const std::vector<state_show::Packet>& packets) {
        for (auto packet = packets.rbegin(); packet != packets.rend(); ++packet)
            CMorConnection::GetInstance()->InjectRecvPacket(static_cast<int32_t>(packet->size()),
                                                            packet->data());
    }

    void StateStep(RoadGameMode& mode) {
        m_server.Poll();
        if (!mode.IsMapLoaded() || mode.m_world == nullptr || mode.m_world->GetPlayer() == nullptr) return;
        CGameActor* npc = mode.m_world->GetActor(kStateNpcId);
        if (npc == nullptr || mode.m_world->GetActor(kStateMonsterId) == nullptr) return;
        if (m_stage == 1 && npc->HasEffect(kStatus110Effect)) m_npcShowedStatus = true;
        // The dispatch handles packets for a part of each frame only, so on a
        // slow machine a stage's thousands of packets take many frames: the
        // stage's frames and time count from when the last has been handled.
        if (CMorConnection::GetInstance()->GetReceivedByteCount() != 0) {
            m_stageFrames = 0;
            m_stageStart = RoadNow();
            return;
        }
        ++m_stageFrames;
        if (m_stage > 0 && (m_stageFrames < kStageFrames || RoadNow() - m_stageStart < kStageTime)) return;
        const uint32_t player = static_cast<uint32_t>(GetClientState().m_aid);
        const std::array<uint32_t, 3> actors = {player, kStateNpcId, kStateMonsterId};
        std::vector<state_show::Packet> packets;
        auto add = [&packets](const std::vector<state_show::Packet>& more) {
            packets.insert(packets.end(), more.begin(), more.end());
        };
        switch (m_stage) {
            case 0:
                for (const uint32_t actor : actors) add(state_show::StatusChanges(actor, true, kStatusValue));
                add(state_show::LevelUps(player));
                add(state_show::DemoSkillAndItemEffects(player, kStateMonsterId));
                break;
            case 1:
                for (const uint32_t actor : actors)
                    add(state_show::StatusChanges(actor, false, kStatusValue));
                for (const uint32_t actor : actors) add(state_show::ConditionWalk(actor));
                break;
            case 2:
                // The player dressed by every bit as each demo job, then
                // back in its own job.
                for (const sample_world::DemoCharacter& demo : sample_world::kDemoCharacters)
                    add(state_show::DressWalk(player, demo.job));
                add({state_show::JobLook(player, sample_world::kDemoCharacters[0].job),
                     state_show::EffectStateBit(player, kSightBit),
                     state_show::EffectStateBit(kStateNpcId, kSightBit),
                     state_show::EffectStateBit(kStateMonsterId, kSecondSightBit)});
                break;
            default:
                mode.SendMsg(MM_QUIT);
                return;
        }
        Receive(packets);
        ++m_stage;
        m_stageFrames = 0;
        m_stageStart = RoadNow();
    }

    int m_stage = 0;
    int m_stageFrames = 0;
    uint32_t m_stageStart = 0;
    bool m_npcShowedStatus = false;
};

TEST_F(SampleClientStatesTest, EveryStateLevelUpAndDemoEffectShowsFromTheFolderWithoutABox) {
    ASSERT_TRUE(m_generated);
    UseTheFoldersClientInfo();
    AddStateActors();
    RunRoad(0, [this](RoadGameMode& mode) { StateStep(mode); });

    EXPECT_EQ(m_stage, 3) << "the run ended before every state was shown";
    EXPECT_TRUE(m_npcShowedStatus);
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_THAT(m_run.modalTexts, IsEmpty());
    EXPECT_EQ(RoadResourceMisses(m_files.Misses()), "");
    EXPECT_EQ(m_server.ProtocolErrorCount(), 0);
}

}  // namespace
