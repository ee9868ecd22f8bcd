// Wires the real platform layer and runs the client.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CFontTable.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "app/ErrorMsg.h"
#include "framework/CConfigMgr.h"
#include "framework/CFrameCtrl.h"
#include "framework/CMouse.h"
#include "framework/CUnhandledExceptionHandler.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/FileSettingsStore.h"
#include "platform/MessageBoxes.h"
#include "platform/NullSoundMixer.h"
#include "platform/PosixFileSystem.h"
#include "platform/QueuedEventPump.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"
#include "platform/native/FfmpegMovieDecoder.h"
#include "platform/native/FreeTypeFontRegistry.h"
#include "platform/native/FreeTypeTextRasterizer.h"
#include "platform/native/GlRenderDeviceFactory.h"
#include "platform/native/JpegImageCodec.h"
#include "platform/native/Mpg123Decode.h"
#include "platform/native/SdlClipboard.h"
#include "platform/native/SdlEventPump.h"
#include "platform/native/SdlMessageBoxes.h"
#include "platform/native/SdlSoundMixer.h"
#include "platform/native/SdlTextInput.h"
#include "platform/native/SdlWindow.h"
#include "resource/CResourceCache.h"

namespace {

constexpr const char* kUsage =
    "Usage: morvania [options] [launch arguments...]\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR   the client folder (archives, data, client-info file, SaveData);\n"
    "                   default: the current folder\n"
    "  --headless       run without a window; message boxes go to standard error and\n"
    "                   take their default answer\n"
    "  --frames N       stop after N frames\n"
    "  --show-crash-report FILE\n"
    "                   show a crash report written by an earlier run and end\n"
    "  --help           show this text\n"
    "\n"
    "Other arguments are the game's launch arguments and are passed on unchanged.\n";

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;

struct Options {
    std::string dataDir = ".";
    bool headless = false;
    bool help = false;
    std::optional<long> frames;
    std::string crashReport;
    std::vector<std::string> launchArguments;
};

// Parses our own options; everything else is kept for the game. Returns
// nothing, after writing why, when an option is malformed.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const bool hasValue = index + 1 < argc;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--data-dir") {
            if (!hasValue) {
                std::fprintf(stderr, "morvania: --data-dir needs a folder\n");
                return std::nullopt;
            }
            options.dataDir = argv[++index];
        } else if (argument == "--show-crash-report") {
            if (!hasValue) {
                std::fprintf(stderr, "morvania: --show-crash-report needs a file\n");
                return std::nullopt;
            }
            options.crashReport = argv[++index];
        } else if (argument == "--frames") {
            char* end = nullptr;
            const long frames = hasValue ? std::strtol(argv[index + 1], &end, 10) : 0;
            if (!hasValue || end == argv[index + 1] || *end != '\0' || frames <= 0) {
                std::fprintf(stderr, "morvania: --frames needs a positive whole number\n");
                return std::nullopt;
            }
            options.frames = frames;
            ++index;
        } else {
            options.launchArguments.emplace_back(argument);
        }
    }
    return options;
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void ReportSettingsLoad(const platform::FileSettingsStore& settings) {
    const platform::SettingsLoadResult& result = settings.GetLoadResult();
    if (result.status == platform::SettingsLoadResult::Status::Damaged) {
        std::fprintf(stderr, "morvania: %s\n", result.error.c_str());
    }
}

// The frame loop until the window is closed or the frame budget is spent:
// each frame shows a cleared screen through the renderer.
void RunFrames(platform::EventPump& events, std::optional<long> frameLimit) {
    CFrameCtrl frameCtrl;
    platform::Clock& clock = platform::GetClock();
    bool quit = false;
    for (long frame = 0; !quit && (!frameLimit || frame < *frameLimit); ++frame) {
        frameCtrl.BeginFrame();
        platform::WindowMessage message;
        while (events.PeekMessage(message)) {
            if (message.message == platform::WM_CLOSE) quit = true;
            g_mouse.OnMessage(message.message, message.wParam, message.lParam);
        }
        g_renderer->ClearScreen(true);
        if (g_renderer->DrawScene()) g_renderer->Flip(false);
        clock.Sleep(1);
        frameCtrl.EndFrame();
    }
}

// Opens the 3D device in a window of the client size and makes the renderer.
// False, after the error box, when the device cannot be opened.
bool OpenGraphics(platform::RenderDeviceFactory& factory) {
    platform::GetServices().renderDevices = &factory;
    const DisplayModeDesc mode{kDefaultWidth, kDefaultHeight, 32, 0};
    constexpr uint32_t kWindowedWithBackBuffer = 6;
    if (GetC3dDevice().Open(factory, mode, kWindowedWithBackBuffer) < 0) {
        ErrorMsg("Cannot init d3d OR vrk file has problem.", 0);
        platform::GetServices().renderDevices = nullptr;
        return false;
    }
    g_renderer = GetC3dDevice().CreateRenderer();
    return true;
}

void CloseGraphics() {
    // Resources first: effect clips and models give back the texture uses they
    // hold, which must happen while the textures still exist.
    CResourceCache::GetInstance().ReleaseAll();
    CTextureCache::GetInstance().DeleteAllTextures();
    GetC3dDevice().DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    GetC3dDevice().Release();
    platform::GetServices().renderDevices = nullptr;
}

// Runs the frames on an opened device; the exit code of the run.
int RunWithDevice(platform::RenderDeviceFactory& factory, platform::EventPump& events,
                  std::optional<long> frameLimit) {
    if (!OpenGraphics(factory)) return 1;
    RunFrames(events, frameLimit);
    CloseGraphics();
    return 0;
}

// Shows the report an earlier run's crash handler wrote (the handler starts
// the program again with --show-crash-report) and ends.
int ShowCrashReport(const std::string& path, platform::MessageBoxes& messageBoxes, bool headless) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "morvania: cannot read the crash report '%s'\n", path.c_str());
        return 1;
    }
    const std::string report((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    platform::Services& services = platform::GetServices();
    services.messageBoxes = &messageBoxes;
    // The clipboard needs SDL's video, which asking a window for the screen starts.
    platform::SdlWindow video;
    if (!headless) video.GetScreenSize();
    platform::SdlClipboard clipboard;
    services.clipboard = &clipboard;
    CUnhandledExceptionHandler::ShowReportDialog(report);
    services = platform::Services{};
    return 0;
}

// Installs the crash handler: reports go next to the settings file, and the
// program itself is started again to show them.
void InstallCrashHandler(const std::string& settingsPath, bool headless) {
    const std::filesystem::path folder = std::filesystem::path(settingsPath).parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<std::string> viewer = {"/proc/self/exe"};
    if (headless) viewer.emplace_back("--headless");
    viewer.emplace_back("--show-crash-report");
    if (!CUnhandledExceptionHandler::CreateInstance(nullptr, (folder / "crash-report.txt").string(),
                                                    viewer)) {
        std::fprintf(stderr, "morvania: the crash handler could not be installed\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    platform::SystemClock clock;
    platform::CRuntimeRandom random;
    platform::HeadlessMessageBoxes headlessBoxes;
    platform::SdlMessageBoxes windowBoxes;
    platform::MessageBoxes& messageBoxes =
        options->headless ? static_cast<platform::MessageBoxes&>(headlessBoxes) : windowBoxes;

    if (!options->crashReport.empty())
        return ShowCrashReport(options->crashReport, messageBoxes, options->headless);

    const std::string settingsPath =
        platform::SettingsFilePath(EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME"));
    if (settingsPath.empty()) {
        std::fprintf(stderr, "morvania: neither XDG_CONFIG_HOME nor HOME names a folder for the settings\n");
        return 1;
    }
    InstallCrashHandler(settingsPath, options->headless);
    platform::FileSettingsStore settings(settingsPath);
    ReportSettingsLoad(settings);

    platform::PosixFileSystem files(options->dataDir);
    platform::FreeTypeFontRegistry fonts;
    platform::JpegImageCodec imageCodec;
    platform::FreeTypeTextRasterizer textRasterizer(&fonts);
    platform::FfmpegMovieDecoderFactory movies;
    // Without a window there is no sound device: the mixer that plays nothing
    // serves, as the sound manager's mode without a device does.
    platform::NullSoundMixer silentMixer(nullptr, platform::DecodeMp3Memory);
    platform::SdlSoundMixer deviceMixer;
    platform::SoundMixer& soundMixer =
        options->headless ? static_cast<platform::SoundMixer&>(silentMixer) : deviceMixer;
    if (!files.IsDirectory("")) {
        std::fprintf(stderr, "morvania: the client folder '%s' does not exist\n", options->dataDir.c_str());
        return 1;
    }

    platform::Services& services = platform::GetServices();
    services.clock = &clock;
    services.random = &random;
    services.messageBoxes = &messageBoxes;
    services.settings = &settings;
    services.files = &files;
    services.fonts = &fonts;
    services.imageCodec = &imageCodec;
    services.text = &textRasterizer;
    services.sound = &soundMixer;
    services.movies = &movies;

    if (!CConfigMgr::CreateInstance()) {
        messageBoxes.Show("CConfigMgr::CreateInstance()", "ERROR", platform::MB_OK);
        return 1;
    }

    int exitCode = 0;
    if (options->headless) {
        // Without a display the device draws into a hidden window of SDL's
        // offscreen video driver, unless the caller chose a driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::GlRenderDeviceFactory factory;
        platform::QueuedEventPump events;
        exitCode = RunWithDevice(factory, events, options->frames);
    } else {
        platform::SdlWindow window;
        const platform::Window::Size screen = window.GetScreenSize();
        const int x = std::max(0, (screen.width - kDefaultWidth) / 2);
        const int y = std::max(0, (screen.height - kDefaultHeight) / 2);
        if (window.Create("Morvania", x, y, kDefaultWidth, kDefaultHeight)) {
            // Text input and the clipboard need SDL's video, which the window started.
            platform::SdlTextInput textInput;
            platform::SdlClipboard clipboard;
            services.textInput = &textInput;
            services.clipboard = &clipboard;
            platform::SdlEventPump events(&window, &textInput);
            platform::GlRenderDeviceFactory factory(&window);
            exitCode = RunWithDevice(factory, events, options->frames);
            services.textInput = nullptr;
            services.clipboard = nullptr;
            window.Destroy();
        } else {
            messageBoxes.Show("Window Creation Failed", "ERROR", platform::MB_OK);
            exitCode = 1;
        }
    }

    CFontTable::DestroyInstance();
    CConfigMgr::DestroyInstance();
    CUnhandledExceptionHandler::DestroyInstance();
    services = platform::Services{};
    return exitCode;
}
