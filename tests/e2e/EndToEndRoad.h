#pragma once

// The road of the end-to-end scenarios: the demo server and the real client
// started headless on copies of the sample folder, input scripts that log in
// and play, and readers of what the runs leave (logs, screenshots).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "platform/ImageCodec.h"
#include "support/TempFolder.h"
#include "ui/windows/login/UINewSelectCharWnd.h"

namespace e2e {

// How long each part of the road may take: far more than it needs on a
// loaded two-core machine, far less than the test's own limit. A client's
// run of a minute or less takes twice as long on a machine whose cores are
// all busy with other work.
inline constexpr std::chrono::seconds kServerStartLimit{20};
inline constexpr std::chrono::seconds kClientRunLimit{120};
inline constexpr std::chrono::seconds kStopGrace{5};

// The client's window and with it its screenshot.
inline constexpr int32_t kScreenWidth = 1024;
inline constexpr int32_t kScreenHeight = 768;

// The size of the character selection window: that of its background
// picture when the folder holds one (a TGA file, whose header has the width
// and height at bytes 12 and 14), else the window's own.
struct WindowSize {
    int width = UINewSelectCharWnd::kDefaultWidth;
    int height = UINewSelectCharWnd::kDefaultHeight;
};
WindowSize CharacterWindowSize(const std::string& clientFolder);

// A point of the screen.
struct ScreenPoint {
    int x = 0;
    int y = 0;
};
// A point of the character selection window, which is centred on the screen.
ScreenPoint CharacterWindowPoint(const WindowSize& window, int x, int y);

// The script line of a click on `point`.
std::string ClickLine(ScreenPoint point);

// The input script of the way to the map: the account's name and password,
// Enter; Enter takes the first server of the list; the first character is
// chosen by a click on its slot and started with the start button; then it
// waits for the map. The waits between the login steps leave the loopback
// servers many times the time they need (a frame takes about 15 ms).
// `atSelection` runs once the character selection is shown, before the first slot is clicked.
std::string LoginScript(const WindowSize& characterWindow, const std::string& account, const std::string& password,
                        const std::string& atSelection = "");

// The value of an environment variable; "" when it is not set.
std::string RequiredEnvironment(const char* name);

// What the test runs: the two programs and the sample folder the build wrote.
struct RoadPrograms {
    std::string client = RequiredEnvironment("MORVANIA_E2E_CLIENT");
    std::string server = RequiredEnvironment("MORVANIA_E2E_SERVER");
    std::string sampleFolder = RequiredEnvironment("MORVANIA_E2E_SAMPLE_FOLDER");
};

// The last lines of a log, for a failure message.
std::string LogTail(const std::string& path, size_t lines = 40);

// Waits for the server's port file; 0 when the server ended or the time ran out.
int WaitForServerPort(ChildProcess& server, const std::string& portFile);

// The web services' port the server logged; 0 when it logged none.
int WebPortFromLog(const std::string& serverLog);

// Points the client-info file of the copied folder at the account server's
// `port` and, when `webPort` is not 0, every web service address at that
// port of the loopback address.
bool PointClientInfoAt(const std::string& clientFolder, int port, int webPort, std::string& error);

// Starts the demo server (logging to server.log, with `extraArguments`) and
// points the client folder at its port. The server ends with this test's
// process in any case.
void StartServerFor(ChildProcess& server, const RoadPrograms& programs, const testkit::TempFolder& work,
                    const std::string& clientFolder, const std::vector<std::string>& extraArguments);

// Starts the client without a window on the folder, playing the input
// script; its output goes to client-output.txt.
void StartHeadlessClient(ChildProcess& client, const RoadPrograms& programs, const testkit::TempFolder& work,
                         const std::string& clientFolder, const std::string& scriptFile);

// The cells the server logged for each player, in order.
std::map<std::string, std::vector<std::pair<int, int>>> PlayerCells(const std::string& serverLog);
// The cells the client logged for its own player, in order.
std::vector<std::pair<int, int>> ClientPlayerCells(const std::string& clientOutput);
// The lines of the client's output that report a message box.
std::string MessageBoxLines(const std::string& clientOutput);

// A screenshot the script asked for: ScreenShot/<name>*.jpg in the client folder.
std::string FindScreenshot(const std::string& clientFolder, const std::string& name);
bool DecodeScreenshot(const std::string& path, platform::DecodedImage& image);
// The screenshot `name` of the client folder, decoded; fails the test when it
// is missing or cannot be decoded.
void LoadScreenshot(const std::string& clientFolder, const std::string& name, platform::DecodedImage& image);

// Pixels of a screenshot inside a box that are near a colour (red, green,
// blue). JPEG keeps the brightness of thin text better than its hue:
// coloured text needs a wider tolerance than white.
size_t PixelsInBoxNear(const platform::DecodedImage& image, int32_t left, int32_t top, int32_t right,
                       int32_t bottom, int red, int green, int blue, int tolerance = 60);

// The length in pixels of a bar drawn from `left` to the right in a colour
// (red, green, blue) within the box of `width` x `height` at (left, top):
// for each row the distance from `left` to the rightmost pixel near the
// colour (0 when the row has none), the median over the rows. Text drawn
// over the bar leaves its right end alone.
int32_t BarLength(const platform::DecodedImage& image, int32_t left, int32_t top, int32_t width,
                  int32_t height, int red, int green, int blue, int tolerance = 60);

// The numbers of every server log line that matches `pattern`, one vector of
// the pattern's groups (as numbers) per line, in order.
std::vector<std::vector<int>> LoggedNumbers(const std::string& serverLog, const std::string& pattern);

// One scripted run: the demo server and the headless client on a copy of the
// sample folder, the client playing the script that `makeScript` writes for
// that folder until it ends (or runs out of time, when it is stopped). The
// folder, logs and output stay in `work`. `prepareFolder`, when given,
// changes the copied folder before the client starts.
struct ScriptedRun {
    std::string clientFolder;
    std::string serverLog;
    std::string clientOutput;
    std::optional<int> clientExit;
};
void PlayScript(const RoadPrograms& programs, const testkit::TempFolder& work,
                const std::function<std::string(const WindowSize&)>& makeScript, ScriptedRun& run,
                const std::function<void(const std::string& clientFolder)>& prepareFolder = {});

// Waits until the client logged its player on the map; false when the
// client ended or the time ran out.
bool WaitForPlayerOnTheMap(ChildProcess& client, const std::string& clientOutput);

// Two players on one demo server, each client on its own copy of the sample
// folder in its own `work` folder: the second player enters the map first,
// then the first starts; both play their scripts to the end (a client that
// runs out of time is stopped). The server logs to the second's work folder.
struct TwoPlayerRun {
    std::string firstFolder;
    std::string secondFolder;
    std::string serverLog;
    std::string firstOutput;
    std::string secondOutput;
    bool secondOnTheMap = false;
    std::optional<int> firstExit;
    std::optional<int> secondExit;
};
void PlayTwoScripts(const RoadPrograms& programs, const testkit::TempFolder& firstWork,
                    const testkit::TempFolder& secondWork,
                    const std::function<std::string(const WindowSize&)>& makeFirstScript,
                    const std::function<std::string(const WindowSize&)>& makeSecondScript, TwoPlayerRun& run);
// The checks every two-player run passes first: the second player reached
// the map, both clients ended in time with 0 and showed no message box.
void ExpectBothPlayersEndedCleanly(const TwoPlayerRun& run);

}  // namespace e2e
