// Wires the real platform layer and runs the client.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/CConfigMgr.h"
#include "framework/CFrameCtrl.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/FileSettingsStore.h"
#include "platform/MessageBoxes.h"
#include "platform/PosixFileSystem.h"
#include "platform/QueuedEventPump.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"
#include "platform/native/FreeTypeFontRegistry.h"
#include "platform/native/JpegImageCodec.h"
#include "platform/native/SdlClipboard.h"
#include "platform/native/SdlEventPump.h"
#include "platform/native/SdlMessageBoxes.h"
#include "platform/native/SdlTextInput.h"
#include "platform/native/SdlWindow.h"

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

// The frame loop until the window is closed or the frame budget is spent.
void RunFrames(platform::EventPump& events, std::optional<long> frameLimit) {
    CFrameCtrl frameCtrl;
    platform::Clock& clock = platform::GetClock();
    bool quit = false;
    for (long frame = 0; !quit && (!frameLimit || frame < *frameLimit); ++frame) {
        frameCtrl.BeginFrame();
        platform::WindowMessage message;
        while (events.PeekMessage(message)) {
            if (message.message == platform::WM_CLOSE) quit = true;
        }
        clock.Sleep(1);
        frameCtrl.EndFrame();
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

    const std::string settingsPath =
        platform::SettingsFilePath(EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME"));
    if (settingsPath.empty()) {
        std::fprintf(stderr, "morvania: neither XDG_CONFIG_HOME nor HOME names a folder for the settings\n");
        return 1;
    }
    platform::FileSettingsStore settings(settingsPath);
    ReportSettingsLoad(settings);

    platform::PosixFileSystem files(options->dataDir);
    platform::FreeTypeFontRegistry fonts;
    platform::JpegImageCodec imageCodec;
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

    if (!CConfigMgr::CreateInstance()) {
        messageBoxes.Show("CConfigMgr::CreateInstance()", "ERROR", platform::MB_OK);
        return 1;
    }

    int exitCode = 0;
    if (options->headless) {
        platform::QueuedEventPump events;
        RunFrames(events, options->frames);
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
            RunFrames(events, options->frames);
            services.textInput = nullptr;
            services.clipboard = nullptr;
            window.Destroy();
        } else {
            messageBoxes.Show("Window Creation Failed", "ERROR", platform::MB_OK);
            exitCode = 1;
        }
    }

    CConfigMgr::DestroyInstance();
    services = platform::Services{};
    return exitCode;
}
