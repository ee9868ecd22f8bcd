#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CFontTable.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "app/LaunchSettings.h"
#include "app/MainWindow.h"
#include "app/SetupSettings.h"
#include "app/Singletons.h"
#include "app/WinMain.h"
#include "data/CMapInfoMgr.h"
#include "data/CMapPropertyMgr.h"
#include "framework/CLanguage.h"
#include "framework/CSoundMgr.h"
#include "platform/MemorySettingsStore.h"
#include "platform/MessageBoxes.h"
#include "platform/NullSoundMixer.h"
#include "platform/PosixFileSystem.h"
#include "platform/QueuedEventPump.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/Window.h"
#include "platform/WindowMessages.h"
#include "resource/CGrannyAnimStore.h"
#include "resource/CKPak.h"
#include "resource/CResourceCache.h"
#include "support/ArchiveBuilder.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/FakeSkinnedModelRuntime.h"
#include "support/FakeTextInput.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/RealThreads.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "support/SourceTree.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/DisplayDeviceEnum.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(WinMainTest, WithoutALaunchTokenTheStartEndsWithTheLauncherBoxAndAFailureCode) {
    testkit::TempFolder folder;
    platform::PosixFileSystem files(folder.Path());
    testkit::ManualClock clock;
    testkit::RecordingMessageBoxes boxes;
    testkit::ScopedServices services(
        platform::Services{.clock = &clock, .messageBoxes = &boxes, .files = &files});
    std::string login = "-t:secret";
    std::vector<char*> strings = {login.data()};
    WinMainArgs args;
    args.commandLine = "-t:secret player7 x Dev";
    args.argumentStrings = strings.data();
    args.argumentCount = strings.size();

    EXPECT_EQ(WinMain(args), 1);

    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(boxes.ShownBoxes()[0].title, "Error");
    EXPECT_EQ(boxes.ShownBoxes()[0].text, "Please start the game with its launcher.");
    // Nothing after the gate ran, and the token is gone from the argument strings.
    EXPECT_EQ(GetStartupTrace().back(), "ReadCommandLine");
    EXPECT_EQ(std::string(login.c_str()), "-t:");
    GetLaunchSettings() = LaunchSettings{};
    ResetClientInfoConfig();
}

// ---- The whole start, run and shut-down on a client folder made here ----

// The default option script: the option table with its defaults.
constexpr const char* kDefaultOptionScript =
    "OptionInfoList = {}\r\n"
    "OptionInfoList[\"Bgm_Volume\"] = 40\r\n"
    "OptionInfoList[\"WIDTH\"] = 800\r\n"
    "OptionInfoList[\"HEIGHT\"] = 700\r\n"
    "DefaultOptionList = { Bgm_Volume = 100, Effect_Volume = 100 }\r\n";

// The option functions (a data script, taken from the archive): an option
// missing from the table answers -1.
constexpr const char* kOptionFunctionScript =
    "function l_GetOptionValue(key)\r\n"
    "    local value = OptionInfoList[key]\r\n"
    "    if value == nil then return -1 end\r\n"
    "    return value\r\n"
    "end\r\n"
    "function l_GetDefaultOptionValue(key)\r\n"
    "    local value = DefaultOptionList[key]\r\n"
    "    if value == nil then return -1 end\r\n"
    "    return value\r\n"
    "end\r\n";

// The command list: the chat commands' switches are restored and saved by
// these; the test's commands have no switches.
constexpr const char* kCommandScript =
    "function SetCmdOnOffList() end\r\n"
    "function SaveToFileCmdOnOffValueEx(flag) end\r\n";

// The previous run's saved file: the command part and one saved option.
constexpr const char* kSavedOptions =
    "CmdOnOffList = {}\r\n"
    "OptionInfoList[\"Effect_Volume\"] = 55\r\n";

constexpr const char* kClientInfo =
    "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>"
    "<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>"
    "<connection><address>127.0.0.1</address><port>6900</port><version>20</version></connection>"
    "</clientinfo>";

// The main window of a run without a display; it can be told to refuse, and
// the player may have moved it during the run.
class TestWindow final : public platform::Window {
public:
    bool Create(std::string_view /*title*/, int x, int y, int /*width*/, int /*height*/) override {
        if (m_refuse || m_open) return false;
        m_open = true;
        m_createdAt = {x, y};
        return true;
    }
    void Destroy() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    Size GetScreenSize() override { return {1920, 1080}; }
    Point GetPosition() const override { return m_open ? m_movedTo.value_or(m_createdAt) : Point{}; }

    void Refuse() { m_refuse = true; }
    void MoveDuringTheRun(int x, int y) { m_movedTo = Point{x, y}; }
    Point CreatedAt() const { return m_createdAt; }

private:
    bool m_open = false;
    bool m_refuse = false;
    Point m_createdAt;
    std::optional<Point> m_movedTo;
};

// A message queue that the player closes after a number of frames: each
// frame empties the queue once, and the emptying that ends frame N brings
// WM_CLOSE.
class ClosingEventPump final : public platform::EventPump {
public:
    explicit ClosingEventPump(int framesBeforeClose) : m_framesLeft(framesBeforeClose) {}

    bool PeekMessage(platform::WindowMessage& message) override {
        if (m_queue.PeekMessage(message)) return true;
        if (m_framesLeft <= 0 || --m_framesLeft > 0) return false;
        m_queue.PostMessage({platform::WM_CLOSE, 0, 0});
        return m_queue.PeekMessage(message);
    }
    void PostMessage(const platform::WindowMessage& message) override { m_queue.PostMessage(message); }

private:
    platform::QueuedEventPump m_queue;
    int m_framesLeft = 0;
};

bool FailingWinSockStart() {
    platform::GetMessageBoxes().Show("WSAStartup failed", "Error", platform::MB_OK);
    return false;
}

class WinMainRunTest : public testkit::ClientFolderTest {
protected:
    static constexpr int kFramesBeforeClose = 3;

    WinMainRunTest() {
        ClearStartupTrace();
        WriteClientFolder();
        m_args.commandLine = "1mor1";
        m_args.window = &m_window;
        m_args.events = &m_events;
    }

    ~WinMainRunTest() override { ForgetTheRun(); }

    void WriteClientFolder() {
        testkit::ArchiveBuilder archive(0x200);
        archive.Add("data\\vclientinfo.xml", kClientInfo, kPakFlagCompressed);
        archive.Add("data\\LuaFiles514\\Lua Files\\OptionInfo\\OptionInfo_F.lua", kOptionFunctionScript,
                    kPakFlagCompressed);
        archive.Add("data\\LuaFiles514\\Lua Files\\OptionInfo\\CmdInfo.lua", kCommandScript,
                    kPakFlagCompressed);
        archive.Add("data\\LuaFiles514\\Lua Files\\SprEditInfo\\_New_2DLayerDir_F.lua", "",
                    kPakFlagCompressed);
        archive.WriteTo(m_client.File("data.vrk"));
        testkit::WriteDiskFile(m_client.File("System/LuaFiles514/OptionInfo.lua"), kDefaultOptionScript);
        testkit::WriteDiskFile(m_client.File("SaveData/OptionInfo.lua"), kSavedOptions);
    }

    std::string SavedOptions() const {
        return testkit::ReadDiskFile(m_client.File("SaveData/OptionInfo.lua"));
    }

    // Everything a start leaves behind, whether it ended early or ran
    // through, so that the next test starts from nothing.
    void ForgetTheRun() {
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
        g_texelOffsetU = 0.5f;
        g_texelOffsetV = 0.5f;
        g_mipmapSurfaceFlags = 0;
        g_mipmapCapsFlags = 0;
        g_twoStageBlend = 0;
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

    std::vector<std::string> BoxTitles() const {
        std::vector<std::string> titles;
        for (const auto& box : m_boxes.ShownBoxes()) titles.push_back(box.title);
        return titles;
    }

    TestWindow m_window;
    ClosingEventPump m_events{kFramesBeforeClose};
    WinMainArgs m_args;
    platform::MemorySettingsStore m_settings;
    platform::RecordingRenderDeviceFactory m_devices;
    platform::NullSoundMixer m_mixer;
    testkit::ScriptedRandom m_random{7};
    testkit::FakeTextInput m_textInput;
    testkit::FakeTextRasterizer m_text;
    testkit::FakeSkinnedModelRuntime m_skinnedModels;
    testkit::RecordingProcessLauncher m_processes;
    // The asynchronous workers wait on the machine's clock.
    testkit::ScopedServices m_moreServices{platform::Services{.clock = &testkit::RealClock(),
                                                              .random = &m_random,
                                                              .settings = &m_settings,
                                                              .textInput = &m_textInput,
                                                              .renderDevices = &m_devices,
                                                              .text = &m_text,
                                                              .sound = &m_mixer,
                                                              .skinnedModels = &m_skinnedModels,
                                                              .processes = &m_processes}};
};

TEST_F(WinMainRunTest, TheClientStartsRunsUntilTheWindowClosesAndShutsDownInOrder) {
    EXPECT_EQ(WinMain(m_args), 0);

    // The folder holds only a few of the data scripts: the others' absence is
    // reported on the way, but no box of the start itself.
    EXPECT_THAT(BoxTitles(), Not(Contains("ERROR")));
    for (const char* failure :
         {"Audio System Init Failed", "Window Creation Failed", "Cannot init d3d OR vrk file has problem."}) {
        EXPECT_THAT(BoxTexts(), Not(Contains(failure)));
    }
    EXPECT_THAT(BoxTexts(), Not(Contains(HasSubstr("l_GetOptionValue"))));
    std::vector<std::string> trace = GetStartupTrace();
    // The singleton chain's steps and removals have their own test; here
    // only where the chain and the removals lie in the whole.
    const std::vector<std::string> expected = {
        "RegisterStartupTables",
        "ReadCommandLine",
        "CArchiveSet::Open",
        "ClientInfoConfig",
        "ApplyPendingUpdates",
        "CClientState::Init",
        "EnumerateDisplayDevices",
        "ReadSetupSettings",
        "CreateFolder savedata",
        "CSoundMgr::CreateInstance",
        "CClientState::InitScriptTables",
        "CResourceCache::LoadNameTable",
        "CreateMainWindow",
        "C3dDevice::Init",
        "CConfigMgr::CreateInstance()",
        "UIRequestJoinPartyMgr::CreateInstance()",
        "C3dDevice::CreateRenderer",
        "CRenderer::SetPendingDeleteHook",
        "CMorConnection::StartWinSock",
        "UIWindowMgr::SetScreenSize",
        "UIWindowMgr::LoadWindowInfo",
        "CGrannyAnimStore::SetJobNameProvider",
        "LoadGuildFlagModel",
        "CSkinMgr::ScanSkins",
        "InitDegreeTables",
        "CreateFolder memo",
        "LoginFirstSubState",
        "CreateFolder Replay",
        "CreateFolder Navigationdata",
        "CModeHost::Run",
        "UIWindowMgr::ReleaseWallpaper",
        "CMorConnection::StopWinSock",
        "UIWindowMgr::RemoveAllWindows",
        "UIWindowMgr::SaveWindowInfo",
        "CClientState::SaveOptions",
        "CMapInfoMgr::DestroyInstance",
        "CGrannyAnimStore::DestroyInstance",
        "CResourceCache::ReleaseAll",
        "CSkinMgr::DeleteUnpackedSkins",
        "CTextureCache::DeleteAllTextures",
        "C3dDevice::Close",
        "DestroyWindow",
        "CSignBoardMgr::DestroyInstance",
        "CSoundMgr::DestroyInstance",
        "CUnhandledExceptionHandler::DestroyInstance",
    };
    // The chain's inner steps (between its first and last) and the removals
    // between the first and the sound manager are left out of the comparison.
    auto cut = [&trace](const std::string& first, const std::string& last) {
        auto begin = std::find(trace.begin(), trace.end(), first);
        auto end = std::find(trace.begin(), trace.end(), last);
        ASSERT_TRUE(begin != trace.end() && end != trace.end() && begin < end) << first << " .. " << last;
        trace.erase(begin + 1, end);
    };
    cut("CConfigMgr::CreateInstance()", "UIRequestJoinPartyMgr::CreateInstance()");
    cut("CSignBoardMgr::DestroyInstance", "CSoundMgr::DestroyInstance");
    EXPECT_EQ(trace, expected);

    // The window manager got the device's screen, and its layout (the
    // start-up defaults, as nothing was saved before) went to the store.
    EXPECT_EQ(g_windowMgr.m_screenWidth, 800);
    EXPECT_EQ(g_windowMgr.m_screenHeight, 700);
    EXPECT_EQ(platform::ReadDword(m_settings, platform::RegistryRoot::LocalMachine,
                                  std::string(kProductRegistryKey) + "\\UIRectInfo", "BASICINFOWNDINFO.W"),
              220u);

    // The saved file keeps the script's part in front and holds the options
    // of the default script, the archive's functions and the saved file.
    const std::string saved = SavedOptions();
    EXPECT_EQ(saved.rfind(kSavedOptions, 0), 0u) << saved;
    EXPECT_THAT(saved, HasSubstr("OptionInfoList[\"Bgm_Volume\"] = 40\r\n"));
    EXPECT_THAT(saved, HasSubstr("OptionInfoList[\"Effect_Volume\"] = 55\r\n"));
    EXPECT_THAT(saved, HasSubstr("OptionInfoList[\"WIDTH\"] = 800\r\n"));
    EXPECT_THAT(saved, HasSubstr("OptionInfoList[\"OLD_HEIGHT\"] = 700\r\n"));
    EXPECT_THAT(saved, HasSubstr("OptionInfoList[\"SkinName\"] = \"<Basic Skin>\"\r\n"));
    EXPECT_THAT(saved, HasSubstr("OptionInfoList[\"bShowMapName\"] = 1\r\n"));
    // Written through a temporary file that took the saved file's place.
    EXPECT_FALSE(std::filesystem::exists(m_client.File("SaveData/OptionInfo.lua.tmp")));
    EXPECT_TRUE(std::filesystem::is_directory(m_client.File("memo")));
}

TEST_F(WinMainRunTest, WithoutASavedPositionTheWindowOpensCentredAndThatPlaceIsSaved) {
    EXPECT_EQ(WinMain(m_args), 0);

    // 800 x 700 on a 1920 x 1080 screen.
    EXPECT_EQ(m_window.CreatedAt().x, 560);
    EXPECT_EQ(m_window.CreatedAt().y, 190);
    EXPECT_THAT(SavedOptions(), HasSubstr("OptionInfoList[\"Window_XPos\"] = 560\r\n"
                                          "OptionInfoList[\"Window_YPos\"] = 190\r\n"));
}

TEST_F(WinMainRunTest, TheWindowOpensWhereTheLastRunLeftItAndWhereThePlayerMovedItIsSaved) {
    testkit::WriteDiskFile(m_client.File("SaveData/OptionInfo.lua"),
                           std::string(kSavedOptions) +
                               "OptionInfoList[\"OLD_WIDTH\"] = 800\r\n"
                               "OptionInfoList[\"OLD_HEIGHT\"] = 700\r\n"
                               "OptionInfoList[\"Window_XPos\"] = 120\r\n"
                               "OptionInfoList[\"Window_YPos\"] = 45\r\n");
    m_window.MoveDuringTheRun(300, 210);

    EXPECT_EQ(WinMain(m_args), 0);

    EXPECT_EQ(m_window.CreatedAt().x, 120);
    EXPECT_EQ(m_window.CreatedAt().y, 45);
    EXPECT_THAT(SavedOptions(), HasSubstr("OptionInfoList[\"Window_XPos\"] = 300\r\n"
                                          "OptionInfoList[\"Window_YPos\"] = 210\r\n"));
}

// No skin folder is selected, so the saved skin is the basic one, whatever
// name the options asked for.
TEST_F(WinMainRunTest, TheSavedSkinIsTheSkinManagersCurrentSkin) {
    testkit::WriteDiskFile(
        m_client.File("SaveData/OptionInfo.lua"),
        std::string(kSavedOptions) + "OptionInfoList[\"SkinName\"] = \"Missing Skin\"\r\n");

    EXPECT_EQ(WinMain(m_args), 0);

    EXPECT_EQ(GetClientState().m_curSkinName, "Missing Skin");
    EXPECT_THAT(SavedOptions(), HasSubstr("OptionInfoList[\"SkinName\"] = \"<Basic Skin>\"\r\n"));
}

TEST_F(WinMainRunTest, AFullScreenModeTheDisplayRefusesFallsBackToAWindowOfTheSameSizeWithAMessage) {
    testkit::WriteDiskFile(m_client.File("SaveData/OptionInfo.lua"),
                           std::string(kSavedOptions) + "OptionInfoList[\"ISFULLSCREENMODE\"] = 1\r\n");
    m_devices.SetDisplayModes({{800, 700}});
    m_devices.RefuseFullScreenMode(800, 700);

    EXPECT_EQ(WinMain(m_args), 0);

    EXPECT_THAT(BoxTexts(), Contains(HasSubstr("refused the full-screen mode 800 x 700")));
    EXPECT_THAT(BoxTexts(), Not(Contains("Cannot init d3d OR vrk file has problem.")));
    EXPECT_FALSE(m_devices.GetLastRequest().fullScreen);
    EXPECT_EQ(m_devices.GetLastRequest().width, 800);
    EXPECT_EQ(m_devices.GetLastRequest().height, 700);
    EXPECT_THAT(SavedOptions(), HasSubstr("OptionInfoList[\"ISFULLSCREENMODE\"] = 0\r\n"));
}

TEST_F(WinMainRunTest, TheStartListsTheDisplaysRenderingDevicesForTheSettings) {
    platform::DisplayInfo display;
    display.description = "Test display";
    display.renderers = {{"Test renderer", true, platform::kRenderDepth32}};
    display.modes = {{1280, 1024, 32}, {1024, 768, 32}};
    m_devices.SetDisplays({display});

    EXPECT_EQ(WinMain(m_args), 0);

    ASSERT_EQ(GetUsableDisplayDeviceCount(), 1);
    EXPECT_STREQ(GetDisplayDeviceTable()[0].description.data(), "Test renderer");
    EXPECT_EQ(GetDisplayDeviceTable()[0].modeCount, 2u);
    EXPECT_THAT(BoxTexts(), Not(Contains("d3denum init")));
}

TEST_F(WinMainRunTest, WithoutAnyDisplayDeviceTheStartSaysSoAndGoesOn) {
    m_devices.SetDisplays({});

    EXPECT_EQ(WinMain(m_args), 0);

    EXPECT_THAT(BoxTexts(), Contains("d3denum init"));
    EXPECT_EQ(GetUsableDisplayDeviceCount(), 0);
    EXPECT_EQ(GetStartupTrace().back(), "CUnhandledExceptionHandler::DestroyInstance");
}

TEST_F(WinMainRunTest, TheFrameLimitEndsTheRunLikeTheQuitOfThePlayer) {
    ClosingEventPump neverClosing(0);
    m_args.events = &neverClosing;
    m_args.frameLimit = 4;

    EXPECT_EQ(WinMain(m_args), 0);

    EXPECT_EQ(GetStartupTrace().back(), "CUnhandledExceptionHandler::DestroyInstance");
    EXPECT_THAT(SavedOptions(), HasSubstr("OptionInfoList[\"Effect_Volume\"] = 55\r\n"));
}

// A saved display setting beyond what the display offers (its modes
// 1920 x 1080, 1280 x 1024 and 1024 x 768) is replaced by its default, named
// in the log, and the client starts; the saved file then holds the value used.
struct SavedDisplayCase {
    const char* savedLines;
    int32_t width;
    int32_t height;
    bool fullScreen;
    const char* logLine;  // empty: no setting is replaced
};

TEST_F(WinMainRunTest, SavedDisplaySettingsBeyondTheDisplayAreReplacedAndTheClientStarts) {
    const SavedDisplayCase cases[] = {
        {"OptionInfoList[\"WIDTH\"] = 0\r\n", 1024, 700, false, "options: WIDTH = 0 is beyond"},
        {"OptionInfoList[\"WIDTH\"] = 100000000\r\n", 1024, 700, false,
         "options: WIDTH = 100000000 is beyond"},
        {"OptionInfoList[\"WIDTH\"] = -1920\r\n", 1024, 700, false, "options: WIDTH = -1920 is beyond"},
        {"OptionInfoList[\"HEIGHT\"] = 100000\r\n", 800, 768, false, "options: HEIGHT = 100000 is beyond"},
        {"OptionInfoList[\"ISFULLSCREENMODE\"] = 1\r\n", 800, 700, false,
         "options: ISFULLSCREENMODE: 800 x 700"},
        {"OptionInfoList[\"ISFULLSCREENMODE\"] = 1\r\nOptionInfoList[\"WIDTH\"] = 1280\r\n"
         "OptionInfoList[\"HEIGHT\"] = 1024\r\n",
         1280, 1024, true, ""},
        {"OptionInfoList[\"WIDTH\"] = 1920\r\nOptionInfoList[\"HEIGHT\"] = 1080\r\n", 1920, 1080, false, ""},
    };
    for (const SavedDisplayCase& testCase : cases) {
        SCOPED_TRACE(testCase.savedLines);
        ForgetTheRun();
        ClosingEventPump closing(kFramesBeforeClose);
        m_args.events = &closing;
        m_devices.SetDisplayModes({{1920, 1080}, {1280, 1024}, {1024, 768}});
        testkit::WriteDiskFile(m_client.File("SaveData/OptionInfo.lua"),
                               std::string(kSavedOptions) + testCase.savedLines);

        testing::internal::CaptureStderr();
        const int exitCode = WinMain(m_args);
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(m_devices.GetLastRequest().width, testCase.width);
        EXPECT_EQ(m_devices.GetLastRequest().height, testCase.height);
        EXPECT_EQ(m_devices.GetLastRequest().fullScreen, testCase.fullScreen);
        if (testCase.logLine[0] != '\0') {
            EXPECT_THAT(log, HasSubstr(testCase.logLine));
        } else {
            EXPECT_THAT(log, Not(HasSubstr("options: ")));
        }
        EXPECT_THAT(SavedOptions(),
                    HasSubstr("OptionInfoList[\"WIDTH\"] = " + std::to_string(testCase.width) + "\r\n"));
        EXPECT_THAT(SavedOptions(), HasSubstr("OptionInfoList[\"ISFULLSCREENMODE\"] = " +
                                              std::to_string(testCase.fullScreen ? 1 : 0)));
    }
}

// The sample client folder of the repository, copied.
class SampleClientRunTest : public WinMainRunTest {
protected:
    SampleClientRunTest() {
        for (const auto& entry : std::filesystem::directory_iterator(m_client.Path())) {
            std::filesystem::remove_all(entry.path());
        }
        std::filesystem::copy(testkit::SourcePath("tools/sample-client"), m_client.Path(),
                              std::filesystem::copy_options::recursive);
    }
};

TEST_F(SampleClientRunTest, TwoRunsInARowSaveTheSameOptionFile) {
    EXPECT_EQ(WinMain(m_args), 0);
    const std::string first = SavedOptions();
    ForgetTheRun();
    ClosingEventPump closingAgain(kFramesBeforeClose);
    m_args.events = &closingAgain;
    EXPECT_EQ(WinMain(m_args), 0);
    const std::string second = SavedOptions();

    // The command script starts the file anew with the switches of the chat
    // commands; the options follow once.
    EXPECT_EQ(first.rfind("-- Written by the client when it ends.\r\nCmdOnOffValueList[\"/effect\"] = 1\r\n", 0), 0u)
        << first;
    EXPECT_NE(first.find("CmdOnOffValueList[\"/lightmap\"] = 1\r\nOptionInfoList[\"Trilinear\"] = "),
              std::string::npos)
        << first;
    EXPECT_EQ(first.find("\"Trilinear\""), first.rfind("\"Trilinear\""));
    EXPECT_EQ(second, first);
}

class WinMainFailureTest;

// A start that fails: how it is broken, the box it shows and its exit code.
struct StartFailureCase {
    const char* name;
    void (*breakStart)(WinMainFailureTest& test);
    // The box that ends the start: the last one shown.
    const char* boxText;
    const char* boxTitle;
    int exitCode;
    // The last step that ran.
    const char* lastStep;
};

class WinMainFailureTest : public WinMainRunTest, public ::testing::WithParamInterface<StartFailureCase> {
public:
    WinMainArgs& Args() { return m_args; }
    void RefuseWindow() { m_window.Refuse(); }
    void FailDeviceOpen() { m_devices.SetOpenFailure(platform::DeviceOpenError::Device); }
};

void WithoutLaunchToken(WinMainFailureTest& test) { test.Args().commandLine = "-t:abc player"; }
// A sound manager that exists already cannot be made again.
void SoundManagerTaken(WinMainFailureTest& /*test*/) { ASSERT_TRUE(CSoundMgr::CreateInstance(SoundSetup{})); }
void WindowRefused(WinMainFailureTest& test) { test.RefuseWindow(); }
void DeviceFails(WinMainFailureTest& test) { test.FailDeviceOpen(); }
// A singleton of the chain that exists already ends the chain at its step.
void ChainStepTaken(WinMainFailureTest& /*test*/) { ASSERT_TRUE(CMapPropertyMgr::CreateInstance()); }
void WinSockFails(WinMainFailureTest& test) { test.Args().startWinSock = FailingWinSockStart; }

const StartFailureCase kStartFailures[] = {
    {"NoLaunchToken", WithoutLaunchToken, "Please start the game with its launcher.", "Error", 1,
     "ReadCommandLine"},
    {"SoundManager", SoundManagerTaken, "Audio System Init Failed", "Error", 1, "CreateFolder savedata"},
    {"MainWindow", WindowRefused, "Window Creation Failed", "ERROR", 1, "CResourceCache::LoadNameTable"},
    {"Device", DeviceFails, "Cannot init d3d OR vrk file has problem.", "Error", 1, "CreateMainWindow"},
    {"SingletonChain", ChainStepTaken, "CMapPropertyMgr::CreateInstance()", "ERROR", 1,
     "CMapPropertyMgr::CreateInstance()"},
    {"WinSock", WinSockFails, "WSAStartup failed", "Error", 1, "CRenderer::SetPendingDeleteHook"},
};

TEST_P(WinMainFailureTest, AFailedStartShowsItsBoxAndEndsWithItsCode) {
    const StartFailureCase& failure = GetParam();
    failure.breakStart(*this);

    EXPECT_EQ(WinMain(m_args), failure.exitCode);

    // The data scripts the folder lacks were reported on the way.
    ASSERT_FALSE(m_boxes.ShownBoxes().empty());
    EXPECT_EQ(m_boxes.ShownBoxes().back().text, failure.boxText);
    EXPECT_EQ(m_boxes.ShownBoxes().back().title, failure.boxTitle);
    EXPECT_EQ(GetStartupTrace().back(), failure.lastStep);
    // An early end runs no shut-down step: the options stay as they were.
    EXPECT_EQ(SavedOptions(), kSavedOptions);
}

INSTANTIATE_TEST_SUITE_P(Failures, WinMainFailureTest, ::testing::ValuesIn(kStartFailures),
                         [](const ::testing::TestParamInfo<StartFailureCase>& param) {
                             return param.param.name;
                         });

}  // namespace
