// Wires the real platform layer and runs the client.

#include <cstdint>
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

#include "3dlib/CFontTable.h"
#include "app/InputScriptHost.h"
#include "app/WinMain.h"
#include "framework/CUnhandledExceptionHandler.h"
#include "platform/CodePage.h"
#include "platform/FileSettingsStore.h"
#include "platform/HelperProcessWebBrowser.h"
#include "platform/InputScript.h"
#include "platform/MessageBoxes.h"
#include "platform/NullSoundMixer.h"
#include "platform/PosixFileSystem.h"
#include "platform/PosixProcessLauncher.h"
#include "platform/PosixSocket.h"
#include "platform/QueuedEventPump.h"
#include "platform/QuitSignals.h"
#include "platform/RandomSource.h"
#include "platform/ScriptedEventPump.h"
#include "platform/Services.h"
#include "platform/SkinnedModelFileRuntime.h"
#include "platform/SystemClock.h"
#include "platform/Window.h"
#include "platform/native/DisplayLoss.h"
#include "platform/native/FreeTypeFontRegistry.h"
#include "platform/native/FreeTypeTextRasterizer.h"
#include "platform/native/GlRenderDeviceFactory.h"
#include "platform/native/JpegImageCodec.h"
#include "platform/native/LibzipArchiveReader.h"
#include "platform/native/ModuleMovieDecoderFactory.h"
#include "platform/native/Mpg123Decode.h"
#include "platform/native/SdlClipboard.h"
#include "platform/native/SdlEventPump.h"
#include "platform/native/SdlMessageBoxes.h"
#include "platform/native/SdlSoundMixer.h"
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
    "  --gl-call-counts N\n"
    "                   write the render device's draws, state calls and texture\n"
    "                   binds a frame every N frames, to standard error\n"
    "  --input-script FILE\n"
    "                   feed the input written in FILE to the game, one command a line\n"
    "                   ('#' starts a comment):\n"
    "                     type TEXT        type TEXT (UTF-8)\n"
    "                     key NAME         press and release a key (Enter, Tab, Escape,\n"
    "                                      Backspace, Space, Delete, Insert, Home, End,\n"
    "                                      PageUp, PageDown, Up, Down, Left, Right,\n"
    "                                      F1..F12, A..Z, 0..9), after any of Shift+,\n"
    "                                      Ctrl+ and Alt+ (held around it)\n"
    "                     click X Y        left click at window point X, Y\n"
    "                     drag X Y X2 Y2   press the left button at X, Y, move to\n"
    "                                      X2, Y2 and release it there\n"
    "                     wait N           let N frames pass\n"
    "                     wait-ms N        let N milliseconds pass\n"
    "                     wait-map [NAME]  wait until the game has entered its map (the map NAME)\n"
    "                     wait-chat TEXT   wait until the chat window shows a line holding TEXT\n"
    "                     wait-cell X Y    wait until the player stands on map cell X, Y\n"
    "                     wait-item X Y    wait until an item lies on map cell X, Y\n"
    "                     wait-actor X Y   wait until another living actor stands on map cell X, Y\n"
    "                     wait-selection   wait until the character selection is shown\n"
    "                                      (each of these waits fails after a minute and the\n"
    "                                      script goes on)\n"
    "                     screenshot NAME  take the game's screenshot (ScreenShot/NAME...jpg\n"
    "                                      in the client folder) and wait until it is saved\n"
    "                     quit             close the window\n"
    "  --show-crash-report FILE\n"
    "                   show a crash report written by an earlier run and end\n"
    "  --help           show this text\n"
    "\n"
    "Other arguments are the game's launch arguments and are passed on unchanged.\n";

struct Options {
    std::string dataDir = ".";
    bool headless = false;
    bool help = false;
    std::optional<long> frames;
    uint32_t glCallCountFrames = 0;
    std::string crashReport;
    std::string inputScript;
    std::vector<std::string> launchArguments;
    // The process's own strings of the launch arguments.
    std::vector<char*> launchStrings;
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
        } else if (argument == "--input-script") {
            if (!hasValue) {
                std::fprintf(stderr, "morvania: --input-script needs a file\n");
                return std::nullopt;
            }
            options.inputScript = argv[++index];
        } else if (argument == "--frames") {
            char* end = nullptr;
            const long frames = hasValue ? std::strtol(argv[index + 1], &end, 10) : 0;
            if (!hasValue || end == argv[index + 1] || *end != '\0' || frames <= 0) {
                std::fprintf(stderr, "morvania: --frames needs a positive whole number\n");
                return std::nullopt;
            }
            options.frames = frames;
            ++index;
        } else if (argument == "--gl-call-counts") {
            char* end = nullptr;
            const long frames = hasValue ? std::strtol(argv[index + 1], &end, 10) : 0;
            if (!hasValue || end == argv[index + 1] || *end != '\0' || frames <= 0 || frames > 1000000) {
                std::fprintf(stderr,
                             "morvania: --gl-call-counts needs a number of frames from 1 to 1000000\n");
                return std::nullopt;
            }
            options.glCallCountFrames = static_cast<uint32_t>(frames);
            ++index;
        } else {
            options.launchArguments.emplace_back(argument);
            options.launchStrings.push_back(argv[index]);
        }
    }
    return options;
}

// The largest input script read.
constexpr std::streamsize kMaxInputScriptBytes = 1 << 20;

// Reads and parses the input script; nothing, after writing why, when it
// cannot be read or a line is malformed.
std::optional<std::vector<platform::InputScriptStep>> LoadInputScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "morvania: cannot read the input script '%s'\n", path.c_str());
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(kMaxInputScriptBytes) + 1, '\0');
    file.read(text.data(), kMaxInputScriptBytes + 1);
    if (file.gcount() > kMaxInputScriptBytes) {
        std::fprintf(stderr, "morvania: the input script '%s' is larger than 1 MB\n", path.c_str());
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(file.gcount()));
    std::string error;
    std::optional<std::vector<platform::InputScriptStep>> steps =
        platform::ParseInputScript(text, platform::kCodePageKorean, error);
    if (!steps) std::fprintf(stderr, "morvania: input script '%s': %s\n", path.c_str(), error.c_str());
    return steps;
}

// The pump the game reads: the input script's steps in front of `inner`
// when a script was given.
class GamePump {
public:
    GamePump(platform::EventPump& inner, std::optional<std::vector<platform::InputScriptStep>> steps) {
        if (steps) m_scripted.emplace(inner, std::move(*steps), m_host);
        m_pump = m_scripted ? static_cast<platform::EventPump*>(&*m_scripted) : &inner;
    }
    platform::EventPump& Get() { return *m_pump; }

private:
    ClientInputScriptHost m_host;
    std::optional<platform::ScriptedEventPump> m_scripted;
    platform::EventPump* m_pump = nullptr;
};

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The browser helper program beside this program, when there is a display to
// show its windows on; "" otherwise: the game then has no embedded browser and
// its browser requests fail as when no browser can be made.
std::string BrowserHelperPath() {
    if (EnvironmentValue("DISPLAY").empty() && EnvironmentValue("WAYLAND_DISPLAY").empty()) return "";
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    const std::filesystem::path helper = program.parent_path() / "morvania-browser";
    if (!std::filesystem::is_regular_file(helper, error)) return "";
    return helper.string();
}

void ReportSettingsLoad(const platform::FileSettingsStore& settings) {
    const platform::SettingsLoadResult& result = settings.GetLoadResult();
    if (result.status == platform::SettingsLoadResult::Status::Damaged) {
        std::fprintf(stderr, "morvania: %s\n", result.error.c_str());
    }
}

// The sample client folder that the build writes beside this program's
// folder (build/<preset>/sample-client), named as a way to start the client
// on it; "" when this program was not started from a build folder that has it.
std::string BuiltSampleFolderHint() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    const std::filesystem::path folder = program.parent_path().parent_path() / "sample-client";
    if (!std::filesystem::is_directory(folder, error)) return "";
    return "\nWith the demo server already running, start the client on that folder with\n--data-dir " +
           folder.string() + " 1mor1";
}

// Why `folder` (opened as `files`) is no client folder, or "" when it is one:
// it must hold an archive that the start opens or the data folder, so that
// nothing is read from or made in a folder that is not meant for the client.
std::string ClientFolderProblem(const platform::FileSystem& files, const std::string& folder) {
    if (!files.Exists("")) return "the client folder '" + folder + "' does not exist";
    const bool hasArchive = (files.Exists("data.vrk") && !files.IsDirectory("data.vrk")) ||
                            (files.Exists("rdata.vrk") && !files.IsDirectory("rdata.vrk"));
    const bool isFolder = files.IsDirectory("");
    if (isFolder && (hasArchive || files.IsDirectory("data"))) return "";
    return "'" + folder + "' is not a client folder" +
           (isFolder ? ": it has neither an archive nor a data folder.\n" : ", it is a file.\n") +
           "A client folder holds the game's archives (data.vrk, rdata.vrk) or its data folder, with the\n"
           "client-info file and SaveData.\n"
           "To try the client without game data, run scripts/run.sh without arguments from the source\n"
           "tree: it starts the sample client folder that the build writes, with its demo server." +
           BuiltSampleFolderHint();
}

// The main window of a run without a display: nothing is shown; the device
// draws into a hidden window of its own. It stays where it was placed, so a
// headless run saves the position it was given.
class HeadlessWindow final : public platform::Window {
public:
    bool Create(std::string_view /*title*/, int x, int y, int /*width*/, int /*height*/) override {
        if (m_open) return false;
        m_open = true;
        m_position = {x, y};
        return true;
    }
    void Destroy() override {
        m_open = false;
        m_position = {};
    }
    bool IsOpen() const override { return m_open; }
    Size GetScreenSize() override { return {}; }
    Point GetPosition() const override { return m_position; }

private:
    bool m_open = false;
    Point m_position;
};

// The launch arguments as the launcher's command line, and the argument
// strings it was made of (the start-up clears the login token from them).
WinMainArgs MakeWinMainArgs(const Options& options) {
    WinMainArgs args;
    for (size_t index = 0; index < options.launchArguments.size(); ++index) {
        if (index > 0) args.commandLine += ' ';
        args.commandLine += options.launchArguments[index];
    }
    args.argumentStrings = options.launchStrings.data();
    args.argumentCount = options.launchStrings.size();
    args.frameLimit = options.frames.value_or(0);
    args.screenShown = !options.headless;
    return args;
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

// The crash handler's report goes next to the settings file, and the program
// itself is started again to show it.
void SetCrashHandler(WinMainArgs& args, const std::string& settingsPath, bool headless) {
    const std::filesystem::path folder = std::filesystem::path(settingsPath).parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    args.installCrashHandler = true;
    args.crashReportPath = (folder / "crash-report.txt").string();
    args.crashViewerCommand = {"/proc/self/exe"};
    if (headless) args.crashViewerCommand.emplace_back("--headless");
    args.crashViewerCommand.emplace_back("--show-crash-report");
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

    std::optional<std::vector<platform::InputScriptStep>> inputScript;
    if (!options->inputScript.empty()) {
        inputScript = LoadInputScript(options->inputScript);
        if (!inputScript) return 2;
    }

    // The folder is checked before anything is read from it or made for the run.
    platform::PosixFileSystem files(options->dataDir);
    const std::string folderProblem = ClientFolderProblem(files, options->dataDir);
    if (!folderProblem.empty()) {
        std::fprintf(stderr, "morvania: %s\n", folderProblem.c_str());
        return 1;
    }
    if (!platform::InstallQuitSignalHandlers()) {
        std::fprintf(stderr, "morvania: the handlers of SIGTERM and SIGINT could not be installed\n");
        return 1;
    }

    const std::string settingsPath =
        platform::SettingsFilePath(EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME"));
    if (settingsPath.empty()) {
        std::fprintf(stderr, "morvania: neither XDG_CONFIG_HOME nor HOME names a folder for the settings\n");
        return 1;
    }
    WinMainArgs args = MakeWinMainArgs(*options);
    SetCrashHandler(args, settingsPath, options->headless);
    platform::FileSettingsStore settings(settingsPath);
    ReportSettingsLoad(settings);

    platform::FreeTypeFontRegistry fonts;
    platform::JpegImageCodec imageCodec;
    platform::FreeTypeTextRasterizer textRasterizer(&fonts);
    platform::ModuleMovieDecoderFactory movies;
    platform::SkinnedModelFileRuntime skinnedModels;
    platform::PosixProcessLauncher processes;
    platform::PosixSocketFactory sockets;
    platform::LibzipArchiveReader zipArchives;
    platform::HelperProcessWebBrowserFactory webBrowsers(BrowserHelperPath());
    // Without a window there is no sound device: the mixer that plays nothing
    // serves, as the sound manager's mode without a device does.
    platform::NullSoundMixer silentMixer(nullptr, platform::DecodeMp3Memory);
    platform::SdlSoundMixer deviceMixer;
    platform::SoundMixer& soundMixer =
        options->headless ? static_cast<platform::SoundMixer&>(silentMixer) : deviceMixer;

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
    services.skinnedModels = &skinnedModels;
    services.processes = &processes;
    services.zipArchives = &zipArchives;
    services.sockets = &sockets;
    services.webBrowsers = &webBrowsers;

    int exitCode = 0;
    if (options->headless) {
        // Without a display the device draws into a hidden window of SDL's
        // offscreen video driver, unless the caller chose a driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::GlRenderDeviceFactory factory;
        factory.ReportCallCountsEvery(options->glCallCountFrames);
        platform::QueuedEventPump queue;
        GamePump game(queue, std::move(inputScript));
        platform::QuitSignalEventPump events(game.Get());
        HeadlessWindow window;
        // Nothing is typed without a window; the language objects still ask
        // the input layer for the keyboard's language.
        platform::SdlTextInput textInput;
        services.textInput = &textInput;
        services.renderDevices = &factory;
        args.window = &window;
        args.events = &events;
        exitCode = WinMain(args);
    } else {
        // A display that goes away, or a window destroyed from outside, ends
        // the run with what can be saved. Watched from before SDL's video
        // starts, so that SDL's own handler of X errors comes first.
        platform::WatchForDisplayLoss(&SaveAfterDisplayLoss);
        platform::SdlWindow window;
        // Text input and the clipboard need SDL's video, which asking for the
        // screen size starts.
        window.GetScreenSize();
        platform::SdlTextInput textInput;
        platform::SdlClipboard clipboard;
        services.textInput = &textInput;
        services.clipboard = &clipboard;
        platform::SdlEventPump sdlEvents(&window, &textInput);
        GamePump game(sdlEvents, std::move(inputScript));
        platform::QuitSignalEventPump events(game.Get());
        platform::GlRenderDeviceFactory factory(&window);
        factory.ReportCallCountsEvery(options->glCallCountFrames);
        services.renderDevices = &factory;
        args.window = &window;
        args.events = &events;
        exitCode = WinMain(args);
        window.Destroy();
    }

    // The font table holds faces of the text rasterizer, which goes next.
    CFontTable::DestroyInstance();
    services = platform::Services{};
    return exitCode;
}
