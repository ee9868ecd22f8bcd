/*
 * Carries the end-to-end scenarios from a copied sample folder to finished client runs. A run
 * writes the input script, starts the server, waits for its port, points the client's
 * configuration at it, starts the headless client and collects its exit code. Tests then judge the
 * run by its traces: the server's log, the client's output and the screenshots, which the readers
 * here turn into cells, numbers and pixel counts. The server must be up before a client starts,
 * since its ports are known only then.
 */
#include "EndToEndRoad.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/ClientInfoConfig.h"
#include "app/SetupSettings.h"
#include "platform/FileSettingsStore.h"
#include "platform/SettingsStore.h"
#include "platform/native/JpegImageCodec.h"
#include "support/ScopedServices.h"

namespace e2e {

using namespace std::chrono_literals;

// Takes the size from the window's background picture, so the clicks follow the sample data. A
// missing or short file gives the default WindowSize.
WindowSize CharacterWindowSize(const std::string& clientFolder) {
    WindowSize size;
    std::ifstream picture(clientFolder + "/data/texture/유저인터페이스/select_character_ver3/bg_back1.tga",
                          std::ios::binary);
    unsigned char header[18] = {};
    if (!picture.read(reinterpret_cast<char*>(header), sizeof(header))) return size;
    // A TGA header holds the width in bytes 12 and 13 and the height in 14 and 15, low byte first:
    // 0x40, 0x02 is 0x0240, or 576.
    size.width = header[12] | header[13] << 8;
    size.height = header[14] | header[15] << 8;
    return size;
}

// Turns a point of the character window into one of the screen, the window being centred: 576 wide
// on a 1024 wide screen, it starts at 224.
ScreenPoint CharacterWindowPoint(const WindowSize& window, int x, int y) {
    return {(kScreenWidth - window.width) / 2 + x, (kScreenHeight - window.height) / 2 + y};
}

std::string ClickLine(ScreenPoint point) {
    return "click " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
}

// `atSelection` holds extra script lines, each ending in a line feed, that run at the character
// window before the first slot is clicked. The script ends with "wait-map", so what a caller
// appends runs after that wait.
std::string LoginScript(const WindowSize& characterWindow, const std::string& account, const std::string& password,
                        const std::string& atSelection) {
    const ScreenPoint firstSlot =
        CharacterWindowPoint(characterWindow, UINewSelectCharWnd::kGridX + UINewSelectCharWnd::kSlotWidth / 2,
                             UINewSelectCharWnd::kGridY + UINewSelectCharWnd::kSlotHeight / 2);
    const ScreenPoint startButton = CharacterWindowPoint(
        characterWindow, UINewSelectCharWnd::kGridX + UINewSelectCharWnd::kButtonWidth / 2,
        UINewSelectCharWnd::kButtonY + UINewSelectCharWnd::kButtonHeight / 2);
    return std::string("wait 30\n") + "type " + account + "\n" + "key Tab\n" + "type " + password + "\n" +
           "key Enter\n" + "wait 120\n" + "key Enter\n" + "wait 120\n" + atSelection + ClickLine(firstSlot) +
           ClickLine(startButton) + "wait-map\n";
}

// An unset variable gives "", which the scenarios check for before they start anything.
std::string RequiredEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string LogTail(const std::string& path, size_t lines) {
    const std::string text = ReadTextFile(path);
    size_t start = text.size();
    // Walks back over one line feed more than `lines`, because the last line normally ends with
    // one too. With "a\nb\n" and 1 line it stops at the feed before "b", which the result then
    // begins with.
    for (size_t count = 0; start > 0 && count <= lines; --start) {
        if (text[start - 1] == '\n') ++count;
    }
    return "--- " + path + " ---\n" + text.substr(start);
}

// Gives 0 when the time runs out, when the server ends early or when the file holds no number.
// Whatever text is found first is taken as the whole port number.
int WaitForServerPort(ChildProcess& server, const std::string& portFile) {
    const auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = ReadTextFile(portFile);
        if (!text.empty()) return std::atoi(text.c_str());
        // Serves as the pause between two looks at the file, and cuts the wait short when the
        // server has ended.
        if (server.WaitFor(50ms)) return 0;
    }
    return 0;
}

// Looks once, without waiting. The 0 for a missing line tells PointClientInfoAt to leave the web
// addresses alone.
int WebPortFromLog(const std::string& serverLog) {
    const std::regex line(R"(web services on http://127\.0\.0\.1:([0-9]+))");
    std::smatch match;
    const std::string text = ReadTextFile(serverLog);
    return std::regex_search(text, match, line) ? std::stoi(match[1]) : 0;
}

// Changes the text in memory and writes it back at the end, so a failure leaves the file as it
// was.
bool PointClientInfoAt(const std::string& clientFolder, int port, int webPort, std::string& error) {
    const std::string path = clientFolder + "/data/vclientinfo.xml";
    std::string text = ReadTextFile(path);
    const std::regex portElement("<port>[0-9]+</port>");
    if (!std::regex_search(text, portElement)) {
        error = path + " names no port";
        return false;
    }
    // Replaces the number in every port element of the file, not just the first.
    text = std::regex_replace(text, portElement, "<port>" + std::to_string(port) + "</port>");
    // The search is limited to the webservice element, so addresses elsewhere in the file stay.
    // Inside it the whole address goes, path included.
    if (webPort > 0) {
        const size_t begin = text.find("<webservice>");
        const size_t end = text.find("</webservice>");
        if (begin == std::string::npos || end == std::string::npos || end < begin) {
            error = path + " names no web services";
            return false;
        }
        const std::regex address(">https?://[^<]*<");
        const std::string services = std::regex_replace(text.substr(begin, end - begin), address,
                                                        ">http://127.0.0.1:" + std::to_string(webPort) + "<");
        text = text.substr(0, begin) + services + text.substr(end);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return true;
}

// Returns nothing because the ASSERT macros need a void function. A caller has to wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop when it fails.
void StartServerFor(ChildProcess& server, const RoadPrograms& programs, const testkit::TempFolder& work,
                    const std::string& clientFolder, const std::vector<std::string>& extraArguments) {
    std::vector<std::string> arguments = {programs.server, "--port-file", work.File("port"), "--log",
                                          work.File("server.log")};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    arguments.insert(arguments.end(), {"--idle-exit", "60", "--parent", std::to_string(getpid())});
    std::string error;
    ASSERT_TRUE(server.Start(arguments, {}, work.File("server-output.txt"), error)) << error;
    // The port file is waited for but the log is not: the web port is found only if the server has
    // logged it by the time the port file has text.
    const int port = WaitForServerPort(server, work.File("port"));
    ASSERT_GT(port, 0) << "the server did not start\n" << LogTail(work.File("server-output.txt"));
    ASSERT_TRUE(PointClientInfoAt(clientFolder, port, WebPortFromLog(work.File("server.log")), error)) << error;
}

namespace {

// The scenarios click in the middle of the screen, where the tip box opens at
// the first map entry: their player has turned the tips at start off, in the
// settings file the client reads from the work folder.
void TurnTipsAtStartOff(const testkit::TempFolder& work) {
    // The same "config" folder is given to the client as XDG_CONFIG_HOME; with another one the
    // client would not see this setting.
    platform::FileSettingsStore store(platform::SettingsFilePath(work.File("config"), ""));
    // SeedSetupSettings takes no store, so this one is put in place as the settings service for
    // the length of the function. `store` is declared first and so outlives it.
    const testkit::ScopedServices settings{platform::Services{.settings = &store}};
    SeedSetupSettings();
    // Written after the seeding, so a seeded value cannot replace the 0.
    platform::WriteDword(store, platform::RegistryRoot::LocalMachine, kProductRegistryKey, "SHOWTIPSATSTARTUP", 0);
}

}  // namespace

void StartHeadlessClient(ChildProcess& client, const RoadPrograms& programs,
                         const testkit::TempFolder& work, const std::string& clientFolder,
                         const std::string& scriptFile) {
    // Has to come before the start, so that the client finds the setting when it reads the file.
    TurnTipsAtStartOff(work);
    std::string error;
    // The offscreen and dummy drivers let SDL run without a display or a sound device.
    ASSERT_TRUE(client.Start(
        {programs.client, "--headless", "--data-dir", clientFolder, "--input-script", scriptFile, "1mor1"},
        {"XDG_CONFIG_HOME=" + work.File("config"), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"},
        work.File("client-output.txt"), error))
        << error;
}

// Groups the logged cells by player name, in the order of the log. "player Alder at 53,111" adds
// (53, 111) under "Alder"; a line with anything before or after that form is passed over.
std::map<std::string, std::vector<std::pair<int, int>>> PlayerCells(const std::string& serverLog) {
    std::map<std::string, std::vector<std::pair<int, int>>> cells;
    const std::regex line(R"(^player (.+) at ([0-9]+),([0-9]+)$)");
    std::istringstream stream(ReadTextFile(serverLog));
    std::string text;
    while (std::getline(stream, text)) {
        std::smatch match;
        if (std::regex_match(text, match, line))
            cells[match[1]].emplace_back(std::stoi(match[2]), std::stoi(match[3]));
    }
    return cells;
}

// The client's own account of where its player stands. A first entry is what WaitForPlayerOnTheMap
// takes as the sign of being on the map.
std::vector<std::pair<int, int>> ClientPlayerCells(const std::string& clientOutput) {
    std::vector<std::pair<int, int>> cells;
    const std::regex line(R"(^morvania: player at ([0-9]+),([0-9]+)$)");
    std::istringstream stream(ReadTextFile(clientOutput));
    std::string text;
    while (std::getline(stream, text)) {
        std::smatch match;
        if (std::regex_match(text, match, line)) cells.emplace_back(std::stoi(match[1]), std::stoi(match[2]));
    }
    return cells;
}

// Gives "" when no box was shown, but also when the output file cannot be read.
std::string MessageBoxLines(const std::string& clientOutput) {
    std::string lines;
    std::istringstream stream(ReadTextFile(clientOutput));
    std::string text;
    while (std::getline(stream, text)) {
        if (text.find("[message box]") != std::string::npos) lines += text + "\n";
    }
    return lines;
}

std::string FindScreenshot(const std::string& clientFolder, const std::string& name) {
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(clientFolder + "/ScreenShot", error)) {
        const std::string file = entry.path().filename().string();
        // `name` need only begin the file name, and the folder is read in no set order. A scenario
        // whose screenshot names begin with one another, such as "box" and "boxed", could get
        // either.
        if (file.rfind(name, 0) == 0 && entry.path().extension() == ".jpg") return entry.path().string();
    }
    return "";
}

bool DecodeScreenshot(const std::string& path, platform::DecodedImage& image) {
    const std::string bytes = ReadTextFile(path);
    platform::JpegImageCodec codec;
    return codec.DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
}

void LoadScreenshot(const std::string& clientFolder, const std::string& name, platform::DecodedImage& image) {
    const std::string path = FindScreenshot(clientFolder, name);
    ASSERT_FALSE(path.empty()) << "no screenshot " << name << " in " << clientFolder;
    ASSERT_TRUE(DecodeScreenshot(path, image)) << path;
}

size_t PixelsInBoxNear(const platform::DecodedImage& image, int32_t left, int32_t top, int32_t right,
                       int32_t bottom, int red, int green, int blue, int tolerance) {
    size_t count = 0;
    // The right and bottom edges are not counted, so a box from x to x + 1 is one pixel wide.
    // Parts of the box outside the picture are skipped.
    for (int32_t y = std::max(top, 0); y < bottom && y < image.height; ++y) {
        for (int32_t x = std::max(left, 0); x < right && x < image.width; ++x) {
            // Three bytes a pixel, blue first, with no padding between rows.
            const uint8_t* pixel = &image.bgr[(static_cast<size_t>(y) * image.width + x) * 3];
            if (std::abs(pixel[2] - red) <= tolerance && std::abs(pixel[1] - green) <= tolerance &&
                std::abs(pixel[0] - blue) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Measures a bar row by row and gives the median, so a few rows spoilt by a border or a text do
// not change the result: 40, 40, 0, 40, 41 gives 40.
int32_t BarLength(const platform::DecodedImage& image, int32_t left, int32_t top, int32_t width,
                  int32_t height, int red, int green, int blue, int tolerance) {
    std::vector<int32_t> lengths;
    for (int32_t y = top; y < top + height; ++y) {
        int32_t length = 0;
        for (int32_t x = left; x < left + width; ++x) {
            // Keeps the last matching pixel, not the first gap, so something drawn over the bar
            // does not cut it short. A match at offset 9 makes the length 10.
            if (PixelsInBoxNear(image, x, y, x + 1, y + 1, red, green, blue, tolerance) == 1)
                length = x - left + 1;
        }
        lengths.push_back(length);
    }
    if (lengths.empty()) return 0;
    // Puts just the middle element in its sorted place, which is all the median needs. For an even
    // number of rows it is the upper of the two middle ones.
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2),
                     lengths.end());
    return lengths[lengths.size() / 2];
}

// Gives one list for each line where `pattern` is found, holding its groups as numbers. Each group
// must take part in the match and begin with a number, as std::stoi throws otherwise.
std::vector<std::vector<int>> LoggedNumbers(const std::string& serverLog, const std::string& pattern) {
    std::vector<std::vector<int>> found;
    const std::regex line(pattern);
    std::istringstream stream(ReadTextFile(serverLog));
    std::string text;
    while (std::getline(stream, text)) {
        std::smatch match;
        if (!std::regex_search(text, match, line)) continue;
        std::vector<int> numbers;
        for (size_t group = 1; group < match.size(); ++group) numbers.push_back(std::stoi(match[group]));
        found.push_back(numbers);
    }
    return found;
}

void PlayScript(const RoadPrograms& programs, const testkit::TempFolder& work,
                const std::function<std::string(const WindowSize&)>& makeScript, ScriptedRun& run,
                const std::function<void(const std::string& clientFolder)>& prepareFolder) {
    // Filled in before anything can fail, so the caller can still find the logs of a broken run.
    run.clientFolder = work.File("client");
    run.serverLog = work.File("server.log");
    run.clientOutput = work.File("client-output.txt");
    std::filesystem::copy(programs.sampleFolder, run.clientFolder, std::filesystem::copy_options::recursive);
    // Runs before the window size is read and the script is made, so both see the folder as the
    // scenario changed it.
    if (prepareFolder) prepareFolder(run.clientFolder);
    const std::string scriptFile = work.File("script.txt");
    // The unnamed stream closes at the end of the statement, so the script is written out before
    // the client starts.
    std::ofstream(scriptFile) << makeScript(CharacterWindowSize(run.clientFolder));

    // The server ends with this test's process in any case.
    ChildProcess server;
    ASSERT_NO_FATAL_FAILURE(StartServerFor(server, programs, work, run.clientFolder, {}));
    ChildProcess client;
    // If this fails the function returns here, and the destructor of `server` ends the server.
    ASSERT_NO_FATAL_FAILURE(StartHeadlessClient(client, programs, work, run.clientFolder, scriptFile));
    run.clientExit = client.WaitFor(kClientRunLimit);
    // The code Stop gives is not stored: an empty clientExit is how the caller learns that the
    // client ran out of time.
    if (!run.clientExit) client.Stop(kStopGrace);
    server.Stop(kStopGrace);
}

// Polls the client's output until it names a cell. False means that the client ended or the time
// ran out. If the client ended, its exit code has been collected here and a later WaitFor gives
// nothing.
bool WaitForPlayerOnTheMap(ChildProcess& client, const std::string& clientOutput) {
    const auto deadline = std::chrono::steady_clock::now() + kClientRunLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!ClientPlayerCells(clientOutput).empty()) return true;
        if (client.WaitFor(100ms)) return false;
    }
    return false;
}

// Plays two clients on one server, which keeps its port file and log in the second player's work
// folder. The second player enters first, and the first player's client starts once the second is
// on the map, so the first script can count on the other being there.
void PlayTwoScripts(const RoadPrograms& programs, const testkit::TempFolder& firstWork,
                    const testkit::TempFolder& secondWork,
                    const std::function<std::string(const WindowSize&)>& makeFirstScript,
                    const std::function<std::string(const WindowSize&)>& makeSecondScript, TwoPlayerRun& run) {
    run.firstFolder = firstWork.File("client");
    run.secondFolder = secondWork.File("client");
    run.firstOutput = firstWork.File("client-output.txt");
    run.secondOutput = secondWork.File("client-output.txt");
    run.serverLog = secondWork.File("server.log");
    for (const std::string& folder : {run.firstFolder, run.secondFolder})
        std::filesystem::copy(programs.sampleFolder, folder, std::filesystem::copy_options::recursive);
    std::ofstream(firstWork.File("script.txt")) << makeFirstScript(CharacterWindowSize(run.firstFolder));
    std::ofstream(secondWork.File("script.txt")) << makeSecondScript(CharacterWindowSize(run.secondFolder));

    // The server ends with this test's process in any case.
    ChildProcess server;
    ASSERT_NO_FATAL_FAILURE(StartServerFor(server, programs, secondWork, run.secondFolder, {}));
    std::string error;
    // Can be read straight away, as StartServerFor has already waited for it. That call set up the
    // second player's folder; the first player's has to be pointed at the server here.
    const int port = std::atoi(ReadTextFile(secondWork.File("port")).c_str());
    ASSERT_TRUE(PointClientInfoAt(run.firstFolder, port, WebPortFromLog(run.serverLog), error)) << error;

    ChildProcess second;
    ASSERT_NO_FATAL_FAILURE(
        StartHeadlessClient(second, programs, secondWork, run.secondFolder, secondWork.File("script.txt")));
    run.secondOnTheMap = WaitForPlayerOnTheMap(second, run.secondOutput);
    ChildProcess first;
    if (run.secondOnTheMap) {
        // A failed start does not end the function: the wait that follows returns at once with
        // nothing, firstExit stays empty, and the clean-up below still runs.
        StartHeadlessClient(first, programs, firstWork, run.firstFolder, firstWork.File("script.txt"));
        run.firstExit = first.WaitFor(kClientRunLimit);
        // If the second client ends during the wait for the first, the system keeps its exit code
        // until it is collected here. The limit starts anew for this wait.
        run.secondExit = second.WaitFor(kClientRunLimit);
    }
    // For a client that was not started, Stop does nothing.
    if (!run.firstExit) first.Stop(kStopGrace);
    if (!run.secondExit) second.Stop(kStopGrace);
    server.Stop(kStopGrace);
}

void ExpectBothPlayersEndedCleanly(const TwoPlayerRun& run) {
    // These come first because the later checks read the exit codes, which are there only if both
    // clients ended in time.
    ASSERT_TRUE(run.secondOnTheMap) << LogTail(run.secondOutput) << LogTail(run.serverLog);
    ASSERT_TRUE(run.firstExit.has_value()) << "the first player's client did not end in time\n"
                                           << LogTail(run.firstOutput) << LogTail(run.serverLog);
    ASSERT_TRUE(run.secondExit.has_value()) << "the second player's client did not end in time\n"
                                            << LogTail(run.secondOutput) << LogTail(run.serverLog);
    EXPECT_EQ(*run.firstExit, 0) << LogTail(run.firstOutput);
    EXPECT_EQ(*run.secondExit, 0) << LogTail(run.secondOutput);
    EXPECT_EQ(MessageBoxLines(run.firstOutput), "");
    EXPECT_EQ(MessageBoxLines(run.secondOutput), "");
}

}  // namespace e2e
