#include "app/WinMain.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dMath.h"
#include "3dlib/C3dNode.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "framework/ErrorMsg.h"
#include "app/LaunchSettings.h"
#include "app/MainWindow.h"
#include "app/SetupSettings.h"
#include "app/Singletons.h"
#include "app/StartupRegistration.h"
#include "data/CMapInfoMgr.h"
#include "effect/CEffectMgr.h"
#include "framework/CLanguage.h"
#include "framework/CSoundMgr.h"
#include "framework/CUnhandledExceptionHandler.h"
#include "mode/CGameMode.h"
#include "mode/CLoginMode.h"
#include "net/CMorConnection.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessLauncher.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "resource/CArchiveSet.h"
#include "resource/CGrannyAnimStore.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "ui/CSkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/DisplayDeviceEnum.h"

namespace {

constexpr int kExitNormal = 0;
constexpr int kExitFailed = 1;

// How far the run is, for what a lost display still lets save: while the
// game runs, the managers whose state the shut-down saves exist; once the
// shut-down has saved them, only the settings store is left to write.
enum class RunStage { NotStarted, Running, ShutDownSaved };
RunStage g_runStage = RunStage::NotStarted;

constexpr int32_t kReplaySpeedMode = 1;
constexpr int32_t kReplayFileSubState = 33;
constexpr int32_t kReplaySubState = 29;
constexpr const char* kGuildFlagModel = "model\\3dmob\\guildflag90_1.gr2";
constexpr int32_t kGuildFlagModelNumber = 5;
constexpr int32_t kGuildFlagAnimation = 0;
constexpr const char* kLoginWorld = "login.rsw";
// The device flags: back buffer and full screen, or back buffer in a window.
constexpr uint32_t kFullScreenDeviceFlags = 7;
constexpr uint32_t kWindowedDeviceFlags = 6;
// A window takes the desktop's depth, which is 32 bits on every system we run on.
constexpr int32_t kWindowedBitCount = 32;
// The page opened after a graphics change: the in-house start pages of the
// primary and the other servers, or message 3445 for players.
constexpr const char* kDevStartPagePrimary = "https://dev.morvania.example/start";
constexpr const char* kDevStartPageOther = "https://dev.morvania.example/start-test";
constexpr int32_t kRestartPageMessage = 3445;

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

void CreateFolderIfMissing(const char* name) {
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.Exists(name)) files.CreateDirectories(name);
    TraceStartupStep(std::string("CreateFolder ") + name);
}

// Counts the frames of every mode the host runs (our --frames option); at 0
// the run ends. A modal box that is up then is left through the quit flag.
bool SpendFrame(CMode& mode, long& framesLeft) {
    if (--framesLeft > 0) return false;
    mode.StopRunning();
    g_modeHost.StopRunning();
    if (g_windowMgr.IsModalBoxOpen()) g_sysQuit = 1;
    return true;
}

class CFrameBudgetLoginMode final : public CLoginMode {
public:
    explicit CFrameBudgetLoginMode(long& framesLeft) : m_framesLeft(framesLeft) {}

    void OnUpdate() override {
        CLoginMode::OnUpdate();
        SpendFrame(*this, m_framesLeft);
    }

private:
    long& m_framesLeft;
};

class CFrameBudgetGameMode final : public CGameMode {
public:
    explicit CFrameBudgetGameMode(long& framesLeft) : m_framesLeft(framesLeft) {}

    void OnUpdate() override {
        CGameMode::OnUpdate();
        SpendFrame(*this, m_framesLeft);
    }

private:
    long& m_framesLeft;
};

// Steps 3 to 9: the command line, the archives and the client-info file.
// False when the launch token is missing.
bool ReadCommandLineAndConfiguration(const WinMainArgs& args) {
    LaunchSettings& launch = GetLaunchSettings();
    launch = ParseLaunchCommandLine(args.commandLine);
    ClearLoginTokenArgument(args.argumentStrings, args.argumentCount);
    if (launch.replayMode) CReplayMgr::GetInstance().SetSpeedMode(kReplaySpeedMode);
    TraceStartupStep("ReadCommandLine");
    if (!launch.hasLaunchToken) {
        const std::string& text = GetClientInfo().runLauncherText;
        ErrorMsg(text.empty() ? "Please start the game with its launcher." : text, platform::MB_OK);
        return false;
    }

    GetArchiveSet().AddArchive("data.vrk");
    GetArchiveSet().AddArchive("rdata.vrk");
    TraceStartupStep("CArchiveSet::Open");

    ClientInfoConfig(launch.clientInfoFile, launch.flavour, launch.ownClientInfoFile);
    const ClientInfo& info = GetClientInfo();
    GetArchiveSet().SetReadFolder(info.readFolder);
    SetHomePage(info.homePage.c_str());
    CClientState& state = GetClientState();
    state.m_serviceType = info.serviceType;
    state.m_serverType = info.serverType;
    state.m_launchFlavour = launch.flavour;
    TraceStartupStep("ClientInfoConfig");
    return true;
}

// Step 12: the setup values. Where the setup program never ran, its values
// are seeded with the defaults (windowed, sound on) instead of running it.
void ReadSetup() {
    if (ReadSetupSettings() == 0) {
        SeedSetupSettings();
        if (ReadSetupSettings() == 0) ResetSetupSettings();
    }
    ClipRectSwitch = GetSetupSettings().isVoodoo;
    TraceStartupStep("ReadSetupSettings");
}

// The rendering devices and modes the graphic settings offer; without any
// the settings list none and start-up goes on.
void ListDisplayDevices() {
    const auto acceptEveryDevice = [](const DisplayDeviceInfo&) { return 0; };
    ClearDisplayDeviceTable();
    if (static_cast<int32_t>(EnumerateDisplayDevices(acceptEveryDevice)) < 0)
        platform::GetMessageBoxes().Show("d3denum init", "Error", platform::MB_OK);
    TraceStartupStep("EnumerateDisplayDevices");
}

// Opens the device in the saved mode. A full-screen mode the display refuses
// is not fatal: the game then runs in a window of the same size, says so, and
// keeps that choice in the options.
int32_t OpenDevice(CClientState& state, const MainWindowPlacement& placement) {
    const int32_t bitCount = placement.fullScreen ? state.m_bitPerPixel : kWindowedBitCount;
    const DisplayModeDesc mode{placement.width, placement.height, bitCount, 0};
    const uint32_t flags = placement.fullScreen ? kFullScreenDeviceFlags : kWindowedDeviceFlags;
    const int32_t opened = GetC3dDevice().Open(platform::GetRenderDeviceFactory(), mode, flags);
    if (opened != DEV_E_DISPLAYMODE || !placement.fullScreen) return opened;
    char text[160];
    std::snprintf(text, sizeof(text),
                  "The display refused the full-screen mode %d x %d x %d; the game runs in a window instead.",
                  placement.width, placement.height, bitCount);
    std::fprintf(stderr, "%s\n", text);
    platform::GetMessageBoxes().Show(text, "Error", platform::MB_OK);
    state.m_isFullScreenMode = 0;
    const DisplayModeDesc windowed{placement.width, placement.height, kWindowedBitCount, 0};
    return GetC3dDevice().Open(platform::GetRenderDeviceFactory(), windowed, kWindowedDeviceFlags);
}

// Steps 10 to 19. False (after the box) when the sound manager does not start.
bool PrepareInstallation() {
    const ClientInfo& info = GetClientInfo();
    ApplyPendingUpdates(info.launcherFileName, info.launcherUpdateFileName);
    TraceStartupStep("ApplyPendingUpdates");

    CClientState& state = GetClientState();
    state.CreateManagers();
    state.Init();
    TraceStartupStep("CClientState::Init");
    ListDisplayDevices();
    ReadSetup();
    CreateFolderIfMissing("savedata");

    if (!CSoundMgr::CreateInstance(GetSetupSettings().sound)) {
        ErrorMsg("Audio System Init Failed", platform::MB_OK);
        return false;
    }
    TraceStartupStep("CSoundMgr::CreateInstance");
    state.InitScriptTables();
    TraceStartupStep("CClientState::InitScriptTables");
    CResourceCache::GetInstance().LoadNameTable();
    TraceStartupStep("CResourceCache::LoadNameTable");
    return true;
}

// A saved coordinate of the main window ("Window_XPos", "Window_YPos");
// nothing when the options hold none, and the window is then centred.
std::optional<int> SavedWindowCoordinate(CClientState& state, const char* key) {
    constexpr int32_t kNoValue = -1;
    const int32_t value = state.GetOptionValueInt(key, kNoValue);
    if (value == kNoValue) return std::nullopt;
    return value;
}

// Steps 20 to 24. False (after the failure's box) when one of them fails.
bool OpenWindowDeviceAndManagers(const WinMainArgs& args) {
    CClientState& state = GetClientState();
    CheckSavedDisplaySettings(state, platform::GetRenderDeviceFactory().ListDisplayModes());
    MainWindowPlacement placement;
    placement.width = state.m_screenWidth;
    placement.height = state.m_screenHeight;
    placement.oldWidth = state.m_oldWidth;
    placement.oldHeight = state.m_oldHeight;
    placement.fullScreen = state.m_isFullScreenMode != 0;
    placement.savedX = SavedWindowCoordinate(state, "Window_XPos");
    placement.savedY = SavedWindowCoordinate(state, "Window_YPos");
    SetMainEventPump(args.events);
    // Pasting into the text input object needs an edit control with the focus.
    CLanguage::SetFocusEditQuery([] { return g_windowMgr.GetFocusEdit() != nullptr; });
    if (args.window == nullptr || CreateMainWindow(*args.window, placement) == 0) return false;
    TraceStartupStep("CreateMainWindow");

    NormaliseWindowSize(placement);
    if (OpenDevice(state, placement) < 0) {
        ErrorMsg("Cannot init d3d OR vrk file has problem.", platform::MB_OK);
        return false;
    }
    TraceStartupStep("C3dDevice::Init");

    const SingletonChainResult chain = CreateSingletons();
    if (!chain.ok) {
        platform::GetMessageBoxes().Show(chain.text, "ERROR", platform::MB_OK);
        return false;
    }
    g_renderer = GetC3dDevice().CreateRenderer();
    TraceStartupStep("C3dDevice::CreateRenderer");
    // The chain made the effect manager before the renderer existed, so the
    // manager could not hand over its hook then.
    g_renderer->SetPendingDeleteHook(&CEffectMgr::FlushDeletesHook);
    TraceStartupStep("CRenderer::SetPendingDeleteHook");

    if (!GetLaunchSettings().replayMode) {
        if (!args.startWinSock()) return false;
        TraceStartupStep("CMorConnection::StartWinSock");
    }
    // The one server connection; while a replay plays it has no socket and
    // what windows send goes nowhere.
    CMorConnection::CreateInstance();
    return true;
}

// Steps 26 to 33: the window manager's screen, the guild flag, the skins,
// the degree tables and the login mode's first sub-state.
void PrepareLogin() {
    g_windowMgr.SetScreenSize(g_renderer->GetWidth(), g_renderer->GetHeight());
    TraceStartupStep("UIWindowMgr::SetScreenSize");
    g_windowMgr.LoadWindowInfo();
    TraceStartupStep("UIWindowMgr::LoadWindowInfo");
    // The skinned-model animations of job models are found by job name.
    CGrannyAnimStore::SetJobNameProvider(
        [](int32_t jobId, int32_t sex) { return std::string(GetClientState().GetJobName(jobId, sex)); });
    TraceStartupStep("CGrannyAnimStore::SetJobNameProvider");
    CGrannyAnimStore::GetInstance().LoadFile(kGuildFlagModel, kGuildFlagModelNumber, kGuildFlagAnimation);
    TraceStartupStep("LoadGuildFlagModel");
    CSkinMgr::GetInstance().SetCurSkinName(GetClientState().m_curSkinName);
    CSkinMgr::GetInstance().ScanSkins();
    TraceStartupStep("CSkinMgr::ScanSkins");
    InitDegreeTables();
    TraceStartupStep("InitDegreeTables");

    LaunchSettings& launch = GetLaunchSettings();
    const ClientInfo& info = GetClientInfo();
    launch.loginFirstSubState = ChooseLoginFirstSubState(info.serviceType, info.serverType);
    CreateFolderIfMissing("memo");
    if (launch.replayMode) {
        if (!launch.replayFileName.empty()) {
            CReplayFileMgr::GetInstance().SetFileName(launch.replayFileName);
            launch.loginFirstSubState = kReplayFileSubState;
        } else {
            launch.loginFirstSubState = kReplaySubState;
        }
    }
    TraceStartupStep("LoginFirstSubState");
    CreateFolderIfMissing("Replay");
    CreateFolderIfMissing("Navigationdata");
}

void RunModeHost(long frameLimit, bool screenShown) {
    g_modeHost.SetScreenShown(screenShown);
    long framesLeft = frameLimit;
    if (frameLimit > 0) {
        g_modeHost.SetModeFactory([&framesLeft](int modeType) -> std::unique_ptr<CMode> {
            if (modeType == MODE_LOGIN) return std::make_unique<CFrameBudgetLoginMode>(framesLeft);
            if (modeType != MODE_GAME) return nullptr;
            return std::make_unique<CFrameBudgetGameMode>(framesLeft);
        });
    }
    TraceStartupStep("CModeHost::Run");
    g_modeHost.Run(MODE_LOGIN, kLoginWorld);
    if (frameLimit > 0) g_modeHost.SetModeFactory(nullptr);
}

// Shut-down step 15: after the player changed the display settings, the
// restart page is opened (web addresses only, through the desktop's opener).
void OpenRestartPageIfNeeded() {
    if (!GetLaunchSettings().restartAfterGraphicsChange) return;
    std::string target;
    if (Contains(GetLaunchSettings().flavour, "Dev")) {
        target = GetClientInfo().serverType == 0 ? kDevStartPagePrimary : kDevStartPageOther;
    } else {
        target = MsgStr(kRestartPageMessage);
    }
    platform::GetProcessLauncher().OpenUrl(target);
    TraceStartupStep("OpenRestartPage");
}

void ShutDown(const WinMainArgs& args) {
    g_windowMgr.ReleaseWallpaper();
    TraceStartupStep("UIWindowMgr::ReleaseWallpaper");
    if (CMorConnection* connection = CMorConnection::GetInstance()) connection->Disconnect();
    CMorConnection::StopWinSock();
    TraceStartupStep("CMorConnection::StopWinSock");
    CMorConnection::DestroyInstance();
    g_windowMgr.RemoveAllWindows();
    TraceStartupStep("UIWindowMgr::RemoveAllWindows");
    g_windowMgr.SaveWindowInfo();
    TraceStartupStep("UIWindowMgr::SaveWindowInfo");
    GetClientState().SaveOptions();
    TraceStartupStep("CClientState::SaveOptions");
    g_runStage = RunStage::ShutDownSaved;
    CMapInfoMgr::DestroyInstance();
    TraceStartupStep("CMapInfoMgr::DestroyInstance");

    // The guild flag and the cached resources give back the textures they
    // use, which must happen while the textures still exist.
    CGrannyAnimStore::DestroyInstance();
    TraceStartupStep("CGrannyAnimStore::DestroyInstance");
    CResourceCache::GetInstance().ReleaseAll();
    TraceStartupStep("CResourceCache::ReleaseAll");
    CSkinMgr::GetInstance().DeleteUnpackedSkins();
    TraceStartupStep("CSkinMgr::DeleteUnpackedSkins");
    CTextureCache::GetInstance().DeleteAllTextures();
    TraceStartupStep("CTextureCache::DeleteAllTextures");
    GetC3dDevice().DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    GetC3dDevice().Release();
    TraceStartupStep("C3dDevice::Close");
    CloseMainWindow();
    SetMainEventPump(nullptr);
    TraceStartupStep("DestroyWindow");

    DestroySingletons();

    GetClientState().DestroyManagers();
    DestroyLanguages();
    if (args.installCrashHandler) CUnhandledExceptionHandler::DestroyInstance();
    TraceStartupStep("CUnhandledExceptionHandler::DestroyInstance");
    OpenRestartPageIfNeeded();
    // What the shut-down saved in the settings is written before the end.
    if (platform::SettingsStore* settings = platform::GetServices().settings) settings->Flush();
}

}  // namespace

void SaveAfterDisplayLoss() {
    if (g_runStage == RunStage::NotStarted) return;
    if (g_runStage == RunStage::Running) {
        g_windowMgr.SaveWindowInfo();
        GetClientState().SaveOptions();
    }
    if (platform::SettingsStore* settings = platform::GetServices().settings) settings->Flush();
}

const std::vector<std::string>& GetStartupTrace() { return Trace(); }

void TraceStartupStep(std::string_view step) { Trace().emplace_back(step); }

void ClearStartupTrace() { Trace().clear(); }

int WinMain(const WinMainArgs& args) {
    ClearStartupTrace();
    RegisterStartupTables(CResourceCache::GetInstance());
    TraceStartupStep("RegisterStartupTables");
    if (args.installCrashHandler) {
        if (!CUnhandledExceptionHandler::CreateInstance(nullptr, args.crashReportPath,
                                                        args.crashViewerCommand)) {
            ErrorMsg("minidump install fail", platform::MB_OK);
            return kExitFailed;
        }
        TraceStartupStep("CUnhandledExceptionHandler::CreateInstance");
    }
    // A start that ends at a box is a failed run for whoever started it
    // (a launcher, a script): it ends with the failure code.
    if (!ReadCommandLineAndConfiguration(args)) return kExitFailed;
    if (!PrepareInstallation()) return kExitFailed;
    if (!OpenWindowDeviceAndManagers(args)) return kExitFailed;
    PrepareLogin();
    g_runStage = RunStage::Running;
    RunModeHost(args.frameLimit, args.screenShown);
    ShutDown(args);
    g_runStage = RunStage::NotStarted;
    return kExitNormal;
}
