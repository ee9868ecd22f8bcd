// Entering and leaving a map: the world, the camera and the own character,
// the map's look, the in-game windows and what a warp inside the map resets.

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "3dlib/C3dNode.h"
#include "3dlib/CPathFinder.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CMousePointer.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "framework/ErrorMsg.h"
#include "app/LaunchSettings.h"
#include "app/SetupSettings.h"
#include "app/SkillEffectLaunch.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "data/CMapInfoMgr.h"
#include "data/StoreSearchState.h"
#include "effect/CEffectMgr.h"
#include "world/CMapEnvironment.h"
#include "mode/CGameMode.h"
#include "mode/GameModeSkillEffectLaunch.h"
#include "mode/GameSession.h"
#include "mode/ModeInternals.h"
#include "mode/NewCharacterMovie.h"
#include "mode/PlayerCellLog.h"
#include "mode/packets/LoginPacketFields.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "ui/windows/feature1/CSignBoardMgr.h"
#include "ui/CSnapMgr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/windows/basic/UILoadingWnd.h"
#include "ui/windows/chat/UIMemorialDunWnd.h"
#include "ui/windows/chat/UISerachStoreInfoWnd.h"
#include "ui/windows/chat/UIStopWatchWnd.h"
#include "ui/windows/guild/UIMileageWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

// The in-game window made at every map entry unless a replay plays.
constexpr int32_t kInGameWnd = 159;
constexpr int32_t kTipBoxWnd = 315;
// The replay windows: recording, and the playback controls.
constexpr int32_t kMapEntryReplayRecordWnd = 198;
constexpr int32_t kMapEntryReplayControlWnd = 187;
// The chat command that asks the server to block one name's whispers.
constexpr int32_t kMapEntryCommandBlockName = 17;
// The way back after a map that cannot be loaded: the login mode's
// character selection, as the map server's return to it does.
constexpr int32_t kLoginSubStateCharSelect = 5;
constexpr char kCashShopSubkey[] = "\\Orbvault";
constexpr char kCashCategoryValue[] = "CASH_CATEGORY";

// The fields of a fog table record.
constexpr size_t kFogStart = 0;
constexpr size_t kFogEnd = 1;
constexpr size_t kFogColour = 2;
constexpr size_t kFogDensity = 3;

bool IsReplayPlaying() { return CReplayMgr::GetInstance().IsPlaying(); }

// A server may name any map, also one this client folder lacks: the player
// is told which map failed and goes back to the character selection, the
// same way the map server's return to it takes, instead of being left on a
// black screen.
void ReturnAfterFailedMapLoad(const std::string& worldName) {
    ErrorMsg("The map \"" + worldName +
                 "\" cannot be loaded: the client folder lacks its files or they are damaged.\n"
                 "You are taken back to the character selection.",
             platform::MB_OK);
    if (CMorConnection* connection = CMorConnection::GetInstance()) connection->Disconnect();
    // The wait box of the map change would otherwise stay over the
    // character selection.
    g_windowMgr.DeleteWindow(CGameMode::kWaitWnd);
    GetLaunchSettings().loginFirstSubState = kLoginSubStateCharSelect;
    g_modeHost.Switch(MODE_LOGIN, kLoginWorld);
}

}  // namespace

void SetLiveGameMode(CGameMode* mode) {
    g_liveGameMode = mode;
    SetLiveScene(mode);
}

void CGameMode::OnInit(const char* worldName) {
    SetLiveGameMode(this);
    SetSkillEffectLaunch(m_skillEffectLaunch.get());
    GetModeFrameCtrl().Reset();
    BakedLightSwitch = false;
    g_windowMgr.MakeWindow(kLoadingWnd);
    CClientState& state = GetClientState();
    state.ResetBodyOverrides(true, true, true);
    m_statusVisualsRestored = 0;
    m_serverTickCount = 0;
    GetPlayerCellLog().Reset();

    m_mapLoaded = LoadWorld(worldName);
    g_windowMgr.DeleteWindow(kLoadingWnd);
    // The loading bar set the loading picture as the wallpaper; the map is
    // drawn from now on.
    g_windowMgr.ReleaseWallpaper();
    GetLoadingPictureState().airshipFlag = 0;
    if (!m_mapLoaded) {
        ReturnAfterFailedMapLoad(GetWorldName());
        return;
    }
    ApplyMapFog();
    PlaceOwnPlayer();
    StartMapEnvironment();
    MakeMousePointer();
    MakeGameWindows();
    if (CSignBoardMgr* signBoards = CSignBoardMgr::GetInstance()) signBoards->BuildSignBoards();

    if (platform::SettingsStore* settings = platform::GetServices().settings) {
        const std::string key = std::string(kProductRegistryKey) + kCashShopSubkey;
        if (settings->CreateKey(platform::RegistryRoot::LocalMachine, key))
            platform::WriteDword(*settings, platform::RegistryRoot::LocalMachine, key, kCashCategoryValue, 0);
    }
    ReplayWhisperBlocks();
    if (CNaviMgr* navi = CNaviMgr::GetInstance()) {
        navi->SyncWithWorld();
        navi->OnMapEntered();
    }
    if (CMapInfoMgr* mapInfo = CMapInfoMgr::GetInstance(); mapInfo != nullptr && state.m_bShowMapName != 0)
        mapInfo->ShowMapNameBanner(CMapInfoMgr::MapKeyOf(GetWorldName()));

    GetPingLog().WriteMapEntry(state.m_loginServerName, state.m_connectionTarget.address, state.m_curMapName);
    OpenChatLog();

    GameSession& session = GetGameSession();
    if (!session.firstMapEntered && GetSetupSettings().showTipsAtStartup == 1 &&
        !CReplayMgr::GetInstance().IsInterfaceLocked())
        g_windowMgr.MakeWindow(kTipBoxWnd);
    session.firstMapEntered = true;
    NewCharacterMovie::PlayAtFirstEntry(static_cast<uint32_t>(state.m_gid));
    ResumeReplayAfterMapChange();

    // The map server sends what is on the map only after this notice; a
    // slow load is not taken for a silent link.
    SendPacket(loginpacket::NewFixedPacket(kMapLoaded, kMapLoadedLength));
    session.lastReceiveTime = Now();
}

bool CGameMode::LoadWorld(const char* worldName) {
    SetWorldName(worldName != nullptr ? worldName : "");
    CClientState& state = GetClientState();
    // The world places the models near the start cell at once.
    state.m_playerStartCellX = state.m_enterPosX;
    state.m_playerStartCellY = state.m_enterPosY;
    m_ownedWorld = std::make_unique<CWorld>(this);
    m_ownedView = std::make_unique<CView>();
    m_world = m_ownedWorld.get();
    m_view = m_ownedView.get();
    m_view->SetWorld(m_world);
    m_view->Reset();
    const bool loaded = m_world->LoadMap();
    // The actors and the player search their walks on the grid of this map.
    GetPathFinder().SetAttr(m_world->GetAttr());
    return loaded;
}

void CGameMode::ApplyMapFog() const {
    if (g_renderer == nullptr) return;
    int32_t found = 0;
    const std::vector<std::string>& values =
        GetClientState().GetFogParameters(GetWorldName().c_str(), &found);
    if (found == 0 || values.size() <= kFogDensity) {
        g_renderer->SetFog(0);
        return;
    }
    FogSettings& fog = GetFogSettings();
    fog.start = std::strtof(values[kFogStart].c_str(), nullptr);
    fog.end = std::strtof(values[kFogEnd].c_str(), nullptr);
    fog.colour = static_cast<uint32_t>(std::strtoul(values[kFogColour].c_str(), nullptr, 16));
    fog.density = std::strtof(values[kFogDensity].c_str(), nullptr);
    g_renderer->SetFog(1);
}

void CGameMode::StartMapEnvironment() {
    g_mapEnvironment.m_noLightmap = 0;
    const std::string& worldName = GetWorldName();
    g_mapEnvironment.EnterMap(worldName, InstanceMapNameOf(worldName), GetClientState().m_serviceType);
}

std::string CGameMode::InstanceMapNameOf(const std::string& worldName) {
    constexpr size_t kInstanceDigits = 4;
    const size_t at = worldName.find('@');
    if (at != kInstanceDigits) return worldName;
    for (size_t i = 0; i < kInstanceDigits; ++i) {
        if (worldName[i] < '0' || worldName[i] > '9') return worldName;
    }
    return worldName.substr(kInstanceDigits - 1);
}

void CGameMode::PlaceOwnPlayer() {
    CClientState& state = GetClientState();
    CClientState::OwnCharacterRecord& own = state.m_ownCharacter;
    own.cellX = state.m_enterPosX;
    own.cellY = state.m_enterPosY;
    own.direction = state.m_enterDir;
    if (CPlayer* player = m_world->GetPlayer()) player->SetUp();
}

void CGameMode::MakeMousePointer() {
    m_mousePointer = nullptr;
    if (m_world == nullptr) return;
    m_mousePointer = new CMousePointer();
    m_world->AddObject(m_mousePointer);
}

void CGameMode::MakeGameWindows() {
    CSnapMgr::GetInstance().Clear();
    g_windowMgr.RemoveGameWindows();
    // The basic information window: it brings the chat window, the shortcut
    // bar and the windows that were open before along.
    g_windowMgr.MakeWindow(UIWindowMgr::kBasicInfoWnd);
    if (!IsReplayPlaying()) g_windowMgr.MakeWindow(kInGameWnd);
    // The store search stays open across maps until the player closes it.
    if (GetStoreSearchState().windowFlag != 0) g_windowMgr.MakeWindow(UISerachStoreInfoWnd::kWindowId);
    // The own party booking, the stopwatch and the memorial dungeon's notice
    // come back on each map while they are wanted (the event map shows no
    // dungeon notice).
    if (GetClientState().m_gameWindowFlags.partyBookingOpen != 0) g_windowMgr.MakeWindow(kPartyBookingWnd);
    if (UIStopWatchWnd::Stopwatch().windowShown) g_windowMgr.MakeWindow(UIStopWatchWnd::kWindowId);
    UIMileageWnd::RestoreAfterMapChange();
    if (GetClientState().m_gameWindowFlags.memorialOpen != 0 && GetWorldName() != "new_event.rsw") {
        if (UIWindow* memorial = g_windowMgr.MakeWindow(UIMemorialDunWnd::kWindowId))
            memorial->SendMsg(nullptr, UIMemorialDunWnd::kMsgLayOut);
    }
}

// The new map server knows none of the blocked names: each is asked for again.
void CGameMode::ReplayWhisperBlocks() {
    const CWhisperBlockMgr* blocked = CWhisperBlockMgr::GetInstance();
    if (blocked == nullptr) return;
    // A copy: the command may change the list while it is walked.
    const std::set<std::string> names = blocked->m_names;
    for (const std::string& name : names) ProcessTextCommand(kMapEntryCommandBlockName, name, "", "");
}

// A recording goes on with a fresh snapshot of the new map and its window
// where it stood; a playback restores the snapshot it reached and shows its
// controls again.
void CGameMode::ResumeReplayAfterMapChange() {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    const int32_t mode = replay.GetSpeedMode();
    replay.OnMapEnter();
    if (mode == CReplayMgr::kModeRecordingMapChange) {
        if (UIWindow* window = g_windowMgr.MakeWindow(kMapEntryReplayRecordWnd))
            window->Move(replay.m_windowX, replay.m_windowY);
    } else if (mode == CReplayMgr::kModePaused || mode == CReplayMgr::kModePlayingMapChange) {
        g_windowMgr.MakeWindow(kMapEntryReplayControlWnd);
    }
}

void CGameMode::OnExit() {
    // Back on the login side (character selection, account login, replay
    // list) no game window may stay on screen: the chat, whisper and party
    // windows that a map change keeps go too. A map change builds its
    // windows anew in the next game mode's entry.
    if (g_modeHost.GetNextModeType() != MODE_GAME) g_windowMgr.RemoveAllWindows();
    // The ambient effects go with the world.
    g_mapEnvironment.ForgetAmbientEffect();
    if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->ClearAll();
    if (g_renderer != nullptr) g_renderer->ClearRenderLists();
    // The world deletes the marker with its other objects.
    m_mousePointer = nullptr;
    if (m_ownedWorld != nullptr && GetPathFinder().GetAttr() == m_ownedWorld->GetAttr())
        GetPathFinder().SetAttr(nullptr);
    if (m_ownedWorld != nullptr) m_ownedWorld->LeaveMap();
    if (m_ownedView != nullptr) m_ownedView->OnExit();
    m_view = nullptr;
    m_world = nullptr;
    m_ownedView.reset();
    m_ownedWorld.reset();
    m_nameCards->Clear();
    if (g_renderer != nullptr) g_renderer->ReleaseSpritePages();
    CTextureCache::GetInstance().PurgeTextures();
    m_mapLoaded = false;
    CloseChatLog();
    if (g_liveGameMode == this) SetLiveGameMode(nullptr);
    RemoveSkillEffectLaunch();
}

void CGameMode::ResetWorldForWarp() {
    if (m_world == nullptr) return;
    g_mapEnvironment.ForgetAmbientEffect();
    m_world->ClearObjects();
    m_world->CreatePlayer();
    m_world->PlaceAmbientObjects();
    PlaceOwnPlayer();
    // The cleared object list took the old marker with it.
    MakeMousePointer();
    // The camera's target jumps to the new player instead of easing there.
    if (m_view == nullptr) return;
    const int32_t savedFollow = InstantFollowFlag;
    InstantFollowFlag = 1;
    m_view->Update();
    InstantFollowFlag = savedFollow;
}

void CGameMode::ResetModeState() {
    m_repeatingNpcSounds.clear();
    GetClientState().m_skillCooldownList.clear();
    if (m_world != nullptr) m_world->ClearTrackedIds();
    m_pendingPickups.clear();
    m_idCells.clear();
    m_partyMarks.clear();
    m_groundUnitIds.clear();
}
