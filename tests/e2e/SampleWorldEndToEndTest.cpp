// The whole road a player takes, on real processes: the demo server and the
// client started headless on a copy of the sample client folder, driven by an
// input script (log in, choose the server and the character, enter the map,
// take a screenshot, click to walk, take another, quit). The server's log
// must show the walk, the client's log the player arriving on the cell the
// server walked it to, both screenshots the map with the player drawn at the
// middle of the screen, and no message box may come up.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "platform/ImageCodec.h"
#include "platform/native/JpegImageCodec.h"
#include "sample_data/SampleSprites.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoWorld.h"
#include "support/TempFolder.h"
#include "ui/windows/login/UINewSelectCharWnd.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

// Where the player clicks to walk: below and right of the player, who
// stands in the middle of the screen, and clear of the tip window that opens
// over the middle at the map entry.
constexpr ScreenPoint kWalkClick = {700, 620};

// The input script of the road: the demo account's name and password,
// Enter; Enter takes the first server of the list; the first character is
// chosen by a click on its slot and started with the start button; then the
// map, a screenshot, a click on the ground and another screenshot once the
// walk has had time.
// The waits between the login steps leave the loopback servers many times
// the time they need (a frame takes about 15 ms).
std::string RoadScript(const WindowSize& characterWindow) {
    return LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword,
                       "screenshot selection\n") +
           "wait 60\n" + "screenshot entered\n" + ClickLine(kWalkClick) + "wait-ms 2700\n" +
           "screenshot walked\n" + "quit\n";
}

// The camera follows the player, who stands in the middle of the screen: the
// body (24 x 40 pixels in the folder's sprite, drawn above the feet) falls
// inside this box at any camera distance the map starts with.
constexpr int32_t kPlayerBoxLeft = kScreenWidth / 2 - 60;
constexpr int32_t kPlayerBoxRight = kScreenWidth / 2 + 60;
constexpr int32_t kPlayerBoxTop = kScreenHeight / 2 - 120;
constexpr int32_t kPlayerBoxBottom = kScreenHeight / 2 + 20;
// The body colour of the first demo character's job in the folder's sprites
// (blue, 70 130 200), and how far a JPEG pixel may stray from it.
constexpr int kBodyRed = 70;
constexpr int kBodyGreen = 130;
constexpr int kBodyBlue = 200;
constexpr int kBodyTolerance = 28;
// A drawn body leaves hundreds of such pixels; the map alone leaves few.
constexpr size_t kDrawnBodyPixels = 60;
// A drawn head fills about 190 pixels with its own colour.
constexpr size_t kDrawnHeadPixels = 60;

// The pixels of the first demo character's body colour where the selection
// draws a slot's character: the body stands above the feet.
size_t BodyPixelsInSlot(const platform::DecodedImage& image, const WindowSize& window, int32_t slot) {
    const ScreenPoint feet =
        CharacterWindowPoint(window, UINewSelectCharWnd::SlotX(slot) + UINewSelectCharWnd::kFigureX,
                             UINewSelectCharWnd::SlotY(slot) + UINewSelectCharWnd::kFigureY);
    return PixelsInBoxNear(image, feet.x - 20, feet.y - 50, feet.x + 20, feet.y + 4, kBodyRed, kBodyGreen,
                           kBodyBlue, kBodyTolerance);
}

// The pixels of the sample head's own colour where the selection draws a
// slot's character: the head (20 x 20) sits centred 46 pixels above the feet.
size_t HeadPixelsInSlot(const platform::DecodedImage& image, const WindowSize& window, int32_t slot) {
    const ScreenPoint feet =
        CharacterWindowPoint(window, UINewSelectCharWnd::SlotX(slot) + UINewSelectCharWnd::kFigureX,
                             UINewSelectCharWnd::SlotY(slot) + UINewSelectCharWnd::kFigureY);
    const int32_t centreY = feet.y + sample_data::kHeadCentreY;
    constexpr uint32_t rgb = sample_data::kHeadRgb;
    return PixelsInBoxNear(image, feet.x - 14, centreY - 14, feet.x + 14, centreY + 8,
                           static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                           static_cast<int>(rgb & 0xFF), kBodyTolerance);
}

// Pixels of the player's body colour in the box at the middle of the screen.
size_t BodyPixelsAtThePlayersPlace(const platform::DecodedImage& image) {
    return PixelsInBoxNear(image, kPlayerBoxLeft, kPlayerBoxTop, kPlayerBoxRight, kPlayerBoxBottom, kBodyRed,
                           kBodyGreen, kBodyBlue, kBodyTolerance);
}

// The pixels of the player's box that differ clearly (by more than 60 in a
// channel) between two screenshots of the same size.
size_t PixelsChangedInThePlayerBox(const platform::DecodedImage& before, const platform::DecodedImage& after) {
    if (before.width != after.width || before.height != after.height) return 0;
    size_t count = 0;
    for (int32_t y = std::max(kPlayerBoxTop, 0); y < kPlayerBoxBottom && y < before.height; ++y) {
        for (int32_t x = std::max(kPlayerBoxLeft, 0); x < kPlayerBoxRight && x < before.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * before.width + x) * 3;
            for (size_t channel = 0; channel < 3; ++channel) {
                if (std::abs(before.bgr[at + channel] - after.bgr[at + channel]) > 60) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

struct PictureSummary {
    int drawnPercent = 0;  // pixels brighter than the black the screen is cleared to
    size_t colours = 0;    // different colours, at 4 bits a channel (JPEG noise aside)
    size_t centreColours = 0;
};

PictureSummary Summarise(const platform::DecodedImage& image) {
    PictureSummary summary;
    std::set<uint32_t> colours;
    std::set<uint32_t> centreColours;
    size_t drawn = 0;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const uint8_t* pixel = &image.bgr[(static_cast<size_t>(y) * image.width + x) * 3];
            if (pixel[0] > 24 || pixel[1] > 24 || pixel[2] > 24) ++drawn;
            const uint32_t colour = (pixel[0] >> 4) | (pixel[1] >> 4) << 4 | (pixel[2] >> 4) << 8;
            colours.insert(colour);
            const bool centre = x >= image.width / 4 && x < image.width * 3 / 4 && y >= image.height / 4 &&
                                y < image.height * 3 / 4;
            if (centre) centreColours.insert(colour);
        }
    }
    summary.drawnPercent = static_cast<int>(drawn * 100 / (static_cast<size_t>(image.width) * image.height));
    summary.colours = colours.size();
    summary.centreColours = centreColours.size();
    return summary;
}

TEST(SampleWorldEndToEndTest, APlayerLogsInWalksOnTheMapAndQuits) {
    const RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    ASSERT_TRUE(std::filesystem::is_directory(programs.sampleFolder)) << programs.sampleFolder;

    const testkit::TempFolder work;
    ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(PlayScript(programs, work, RoadScript, run));
    const std::string& clientFolder = run.clientFolder;
    const std::string& serverLog = run.serverLog;
    const std::string& clientOutput = run.clientOutput;
    const std::optional<int>& clientExit = run.clientExit;
    ASSERT_TRUE(clientExit.has_value()) << "the client did not end in time\n"
                                        << LogTail(clientOutput) << LogTail(serverLog);
    EXPECT_EQ(*clientExit, 0) << LogTail(clientOutput);

    EXPECT_EQ(MessageBoxLines(clientOutput), "");

    const std::map<std::string, std::vector<std::pair<int, int>>> cells = PlayerCells(serverLog);
    ASSERT_EQ(cells.size(), 1u) << "one player entered the map\n" << LogTail(serverLog);
    const std::vector<std::pair<int, int>>& walk = cells.begin()->second;
    ASSERT_GE(walk.size(), 2u) << "the player did not move\n" << LogTail(serverLog);
    EXPECT_NE(walk.front(), walk.back());

    // The client took the server's answer in: its player started on the
    // entry cell and ended on the cell the server walked it to.
    const std::vector<std::pair<int, int>> clientCells = ClientPlayerCells(clientOutput);
    ASSERT_FALSE(clientCells.empty()) << "the client logged no cell of its player\n" << LogTail(clientOutput);
    EXPECT_EQ(clientCells.front(), walk.front()) << LogTail(clientOutput);
    EXPECT_EQ(clientCells.back(), walk.back()) << LogTail(clientOutput);

    // The character selection shows the first character in its slot, body
    // and head; the same place of an empty slot shows no such figure.
    {
        const std::string screenshot = FindScreenshot(clientFolder, "selection");
        ASSERT_FALSE(screenshot.empty()) << "no screenshot was saved\n" << LogTail(clientOutput);
        platform::DecodedImage image;
        ASSERT_TRUE(DecodeScreenshot(screenshot, image)) << screenshot;
        const WindowSize window = CharacterWindowSize(clientFolder);
        const size_t figure = BodyPixelsInSlot(image, window, 0);
        const size_t empty = BodyPixelsInSlot(image, window, UINewSelectCharWnd::kSlotCount - 1);
        EXPECT_GE(figure, empty + kDrawnBodyPixels) << screenshot;
        const size_t head = HeadPixelsInSlot(image, window, 0);
        const size_t noHead = HeadPixelsInSlot(image, window, UINewSelectCharWnd::kSlotCount - 1);
        EXPECT_GE(head, noHead + kDrawnHeadPixels) << screenshot;
    }

    for (const char* name : {"entered", "walked"}) {
        SCOPED_TRACE(name);
        const std::string screenshot = FindScreenshot(clientFolder, name);
        ASSERT_FALSE(screenshot.empty()) << "no screenshot was saved\n" << LogTail(clientOutput);
        platform::DecodedImage image;
        ASSERT_TRUE(DecodeScreenshot(screenshot, image)) << screenshot;
        EXPECT_EQ(image.width, kScreenWidth);
        EXPECT_EQ(image.height, kScreenHeight);
        const PictureSummary summary = Summarise(image);
        EXPECT_GE(summary.drawnPercent, 50) << screenshot;
        EXPECT_GE(summary.colours, 24u) << screenshot;
        EXPECT_GE(summary.centreColours, 12u) << screenshot;
        // Before and after the walk, the player stands drawn where the camera
        // looks.
        EXPECT_GE(BodyPixelsAtThePlayersPlace(image), kDrawnBodyPixels) << screenshot;
    }
}

// The script of a player who logs in, enters the map and stays there.
std::string EnterAndStayScript(const WindowSize& characterWindow) {
    return LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword);
}

// A server that sends ten thousand actors: the client takes them in, and a
// quit signal still ends it the normal way, promptly: the time from the
// signal to the process's end is measured.
TEST(SampleWorldEndToEndTest, ACrowdedMapStillEndsPromptlyOnTheQuitSignal) {
    constexpr int kCrowd = 10000;
    constexpr auto kCrowdArrival = 3s;
    // An optimised build ends in about a tenth of a second, a sanitizer
    // build on two loaded cores in about a third. The limit leaves room for
    // a slower machine, and is still well below the three seconds that a
    // shut-down waiting for a save that nothing would finish took.
    constexpr auto kQuitLimit = 2s;
    const RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";

    const testkit::TempFolder work;
    const std::string clientFolder = work.File("client");
    std::filesystem::copy(programs.sampleFolder, clientFolder, std::filesystem::copy_options::recursive);
    const std::string scriptFile = work.File("enter.txt");
    std::ofstream(scriptFile) << EnterAndStayScript(CharacterWindowSize(clientFolder));

    e2e::ChildProcess server;
    const std::string serverLog = work.File("server.log");
    ASSERT_NO_FATAL_FAILURE(
        StartServerFor(server, programs, work, clientFolder, {"--crowd", std::to_string(kCrowd)}));

    e2e::ChildProcess client;
    const std::string clientOutput = work.File("client-output.txt");
    ASSERT_NO_FATAL_FAILURE(StartHeadlessClient(client, programs, work, clientFolder, scriptFile));
    const bool onTheMap = WaitForPlayerOnTheMap(client, clientOutput);
    std::optional<int> clientExit;
    std::chrono::steady_clock::duration quitTime{};
    if (onTheMap) {
        // The server sends the crowd once the map is loaded.
        clientExit = client.WaitFor(kCrowdArrival);
        if (!clientExit) {
            const auto signalled = std::chrono::steady_clock::now();
            kill(client.Pid(), SIGTERM);
            clientExit = client.WaitFor(kClientRunLimit);
            quitTime = std::chrono::steady_clock::now() - signalled;
        }
    }
    if (!clientExit) client.Stop(kStopGrace);
    server.Stop(kStopGrace);
    ASSERT_TRUE(onTheMap) << "the player did not enter the map\n"
                          << LogTail(clientOutput) << LogTail(serverLog);
    ASSERT_TRUE(clientExit.has_value()) << "the client did not end after SIGTERM\n" << LogTail(clientOutput);
    EXPECT_EQ(*clientExit, 0) << LogTail(clientOutput);
    EXPECT_LE(quitTime, kQuitLimit) << std::chrono::duration_cast<std::chrono::milliseconds>(quitTime).count()
                                    << " ms from SIGTERM to the end\n"
                                    << LogTail(clientOutput);
    EXPECT_EQ(MessageBoxLines(clientOutput), "");
}

// Where the windows of the scenario below stand on the 1024 x 768 screen of
// the sample folder: the status window opens with its first raise button
// here, the skill window with the heal's icon here, and the shortcut bar
// across the top with its first slot here.
constexpr ScreenPoint kFirstRaiseButton = {269, 328};
constexpr ScreenPoint kHealIcon = {447, 256};
constexpr ScreenPoint kFirstBarSlot = {250, 16};
// A point of the basic information window where a click does nothing: the
// pointer goes there, right of the gauges' ends (x 170 at most), so that the
// pointer's picture, which hangs down and right of its tip, covers no part
// of the HP bar the test measures.
constexpr ScreenPoint kPointerAside = {200, 42};
// How long after the heal the screenshot is taken, against its cooldown.
constexpr int kClockShotMs = 2000;
constexpr int kHealCooldownMs = 4000;

// The road to the map, then: the status window by its key (Alt+A) and a
// click on the first stat's raise button; the skill window (Alt+S), the
// shortcut bar shown (F12), the heal dragged from the skill window onto the
// bar's first slot, the pointer moved aside, and the heal used by that
// slot's key (F1); a screenshot two seconds into the heal's cooldown.
std::string StatusAndSkillScript(const WindowSize& characterWindow) {
    return EnterAndStayScript(characterWindow) + "wait 60\n" + "key Alt+A\n" + "wait 30\n" +
           ClickLine(kFirstRaiseButton) + "wait 30\n" + "key Alt+S\n" + "wait 30\n" + "key F12\n" +
           "wait 30\n" + "drag " + std::to_string(kHealIcon.x) + " " + std::to_string(kHealIcon.y) + " " +
           std::to_string(kFirstBarSlot.x) + " " + std::to_string(kFirstBarSlot.y) + "\n" + "wait 30\n" +
           ClickLine(kPointerAside) + "key F1\n" + "wait-ms " + std::to_string(kClockShotMs) + "\n" +
           "screenshot skills\n" + "quit\n";
}

// Pixels near a colour in the icon-sized box around a point.
size_t PixelsNear(const platform::DecodedImage& image, ScreenPoint centre, int red, int green, int blue) {
    constexpr int kReach = 12;
    constexpr int kTolerance = 30;
    return PixelsInBoxNear(image, centre.x - kReach, centre.y - kReach, centre.x + kReach, centre.y + kReach, red,
                           green, blue, kTolerance);
}

// The folder draws the heal's icon green (60 180 75); the cooldown clock
// lays half-transparent black over the part of the icon whose time is still
// to run: a fan around the icon's centre from the hand, which starts at 12
// o'clock and goes round clockwise with the time gone, on to 12 o'clock.
constexpr int kHealRed = 60;
constexpr int kHealGreen = 180;
constexpr int kHealBlue = 75;
// The bar's first icon (24 x 24) has its top left corner at (235, 4): the
// clock turns around (247, 16). Three boxes of 5 x 5 inside the round icon,
// clear of the centre: right of the centre, above and below it (a quarter
// turn from 12 o'clock and the next), and left of it above (the last).
constexpr ScreenPoint kClockCentre = {247, 16};
struct ClockBox {
    const char* name;
    int32_t left;  // from the centre
    int32_t top;
    bool timeGone;  // the hand has passed it at the screenshot
};
constexpr ClockBox kClockBoxes[] = {
    {"first quarter", 3, -6, true}, {"second quarter", 3, 1, true}, {"last quarter", -7, -5, false}};
constexpr int32_t kClockBoxSide = 5;
// Of a box's 25 pixels, JPEG leaves most in their colour.
constexpr size_t kClockBoxMost = 18;
constexpr size_t kClockBoxFew = 3;

// The basic information window stands at the top left of the screen: its
// HP gauge (135 x 9) at (35, 53). The gauge draws its left piece (4 pixels)
// at its left edge, one middle piece a pixel wide from x 4 for each of
// trunc((135 - 8) x HP / max HP) and the right piece (4 pixels) after them,
// all in the folder's gauge blue (40 80 200); the numbers are written over
// the middle of the bar.
constexpr int32_t kHpGaugeLeft = 35;
constexpr int32_t kHpGaugeTop = 53;
constexpr int32_t kHpGaugeWidth = 135;
constexpr int32_t kHpGaugeHeight = 9;
constexpr int32_t kHpGaugeEnds = 8;
constexpr int kGaugeRed = 0x28;
constexpr int kGaugeGreen = 0x50;
constexpr int kGaugeBlue = 0xC8;
// JPEG smears an edge by a pixel, and the HP may have come back by a few
// points (a pixel and a half) between the heal and the screenshot.
constexpr int32_t kGaugeSlack = 2;

// The length of the HP gauge's blue bar for `hp` of `maxHp`.
int32_t HpGaugeBarLength(int32_t hp, int32_t maxHp) {
    return static_cast<int32_t>(static_cast<double>(kHpGaugeWidth - kHpGaugeEnds) * hp / maxHp) +
           kHpGaugeEnds;
}

// The requests of a player who opens the status window, raises a stat, puts
// the heal on the shortcut bar and uses it by its key reach the server, and
// the server's answers come back: the raise is answered, the heal heals and
// starts its cooldown.
TEST(SampleWorldEndToEndTest, APlayerRaisesAStatAndHealsFromTheShortcutBar) {
    const RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";

    const testkit::TempFolder work;
    ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(PlayScript(programs, work, StatusAndSkillScript, run));
    const std::string& clientFolder = run.clientFolder;
    const std::string& serverLog = run.serverLog;
    const std::string& clientOutput = run.clientOutput;
    const std::optional<int>& clientExit = run.clientExit;
    ASSERT_TRUE(clientExit.has_value()) << "the client did not end in time\n"
                                        << LogTail(clientOutput) << LogTail(serverLog);
    EXPECT_EQ(*clientExit, 0) << LogTail(clientOutput);
    EXPECT_EQ(MessageBoxLines(clientOutput), "");

    const std::string log = e2e::ReadTextFile(serverLog);
    for (const char* line : {"map server received 0x00BB",  // the stat raise
                             "map server sent 0x00BC",      // its answer
                             "map server received 0x0B21",  // the heal stored in the bar's slot
                             "map server received 0x0438",  // the heal used
                             "map server sent 0x011A",      // ... and done
                             "map server sent 0x043D"}) {   // its cooldown
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << LogTail(serverLog);
    }

    const std::string screenshot = FindScreenshot(clientFolder, "skills");
    ASSERT_FALSE(screenshot.empty()) << "no screenshot was saved\n" << LogTail(clientOutput);
    platform::DecodedImage image;
    ASSERT_TRUE(DecodeScreenshot(screenshot, image)) << screenshot;
    // The heal's icon stands in the bar's first slot (the skill window shows
    // it too, elsewhere), partly under the clock of its cooldown.
    const size_t bright = PixelsNear(image, kFirstBarSlot, kHealRed, kHealGreen, kHealBlue);
    const size_t shaded = PixelsNear(image, kFirstBarSlot, kHealRed / 2, kHealGreen / 2, kHealBlue / 2);
    EXPECT_GE(bright + shaded, 150u) << screenshot;
    // The screenshot comes a few frames after the two seconds, so that
    // between a half and three fifths of the 4 s have gone: the hand stands
    // past 6 o'clock and short of 9. The two quarters it has passed are
    // bright; the last quarter is still covered.
    static_assert(kClockShotMs * 2 == kHealCooldownMs);
    for (const ClockBox& box : kClockBoxes) {
        SCOPED_TRACE(box.name);
        const int32_t left = kClockCentre.x + box.left;
        const int32_t top = kClockCentre.y + box.top;
        const size_t boxBright = PixelsInBoxNear(image, left, top, left + kClockBoxSide, top + kClockBoxSide,
                                                 kHealRed, kHealGreen, kHealBlue, 30);
        const size_t boxShaded = PixelsInBoxNear(image, left, top, left + kClockBoxSide, top + kClockBoxSide,
                                                 kHealRed / 2, kHealGreen / 2, kHealBlue / 2, 30);
        EXPECT_GE(box.timeGone ? boxBright : boxShaded, kClockBoxMost) << screenshot;
        EXPECT_LE(box.timeGone ? boxShaded : boxBright, kClockBoxFew) << screenshot;
    }

    // The HP gauge shows the HP the heal left, as the server counted it.
    const std::vector<std::vector<int>> heals =
        LoggedNumbers(serverLog, R"(heals ([0-9]+) HP: ([0-9]+)/([0-9]+) HP)");
    ASSERT_EQ(heals.size(), 1u) << LogTail(serverLog);
    const int healedHp = heals[0][1];
    const int maxHp = heals[0][2];
    const int32_t shown = BarLength(image, kHpGaugeLeft, kHpGaugeTop, kHpGaugeWidth, kHpGaugeHeight,
                                    kGaugeRed, kGaugeGreen, kGaugeBlue);
    EXPECT_NEAR(shown, HpGaugeBarLength(healedHp, maxHp), kGaugeSlack) << healedHp << "/" << maxHp << " HP\n"
                                                                       << screenshot;
}

// The chat window stands at the bottom left of the screen at its first
// size (96 pixels high): its input bar holds the whisper-name field on the
// left and the chat line right of it, and its history the lines above.
constexpr ScreenPoint kWhisperNameField = {50, 754};
constexpr ScreenPoint kChatLineField = {300, 754};
constexpr int32_t kChatHistoryLeft = 5;
constexpr int32_t kChatHistoryRight = 595;
constexpr int32_t kChatHistoryTop = 690;
constexpr int32_t kChatHistoryBottom = 742;
// A whisper window opens at (0, 347), 280 x 120, with its lines below its title.
constexpr int32_t kWhisperLinesLeft = 2;
constexpr int32_t kWhisperLinesRight = 278;
constexpr int32_t kWhisperLinesTop = 365;
constexpr int32_t kWhisperLinesBottom = 445;

constexpr const char* kPublicLine = "hello everyone";
constexpr const char* kWhisperLine = "meet me by the guide";

// Backspace presses that erase `count` characters before the cursor.
std::string EraseLines(size_t count) {
    std::string lines;
    for (size_t index = 0; index < count; ++index) lines += "key Backspace\n";
    return lines;
}

// Alder whispers to Corwin first (the name in the whisper field), then
// empties the field and says a line to everyone, and waits to see it.
std::string SpeakerScript(const WindowSize& characterWindow) {
    return LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + ClickLine(kWhisperNameField) + "type " + sample_world::kGuestCharacter.name + "\n" +
           ClickLine(kChatLineField) + "type " + kWhisperLine + "\n" + "key Enter\n" + "wait 15\n" +
           ClickLine(kWhisperNameField) + "key End\n" + EraseLines(std::string(sample_world::kGuestCharacter.name).size()) +
           "wait 5\n" +
           ClickLine(kChatLineField) + "type " + kPublicLine + "\n" + "key Enter\n" + "wait-chat " +
           kPublicLine + "\n" + "wait 15\n" + "screenshot spoke\n" + "quit\n";
}

// Corwin enters the map and waits for Alder's public line, which comes after
// the whisper; then the screenshot.
std::string ListenerScript(const WindowSize& characterWindow) {
    return LoginScript(characterWindow, demo_server::kGuestAccountName, demo_server::kGuestPassword) +
           "wait-chat " + kPublicLine + "\n" + "wait 15\n" + "screenshot heard\n" + "quit\n";
}

// Text drawn in the boxes leaves at least this many pixels of its colour;
// the map under them leaves none of these colours.
constexpr size_t kDrawnTextPixels = 25;

// Two players on the map over loopback: one whispers to the other and says a
// line to everyone. The server delivers both; the listener's screenshot
// shows the public line in its chat window and the whisper in the whisper
// window that opened for it, and the speaker sees its own line.
TEST(SampleWorldEndToEndTest, TwoPlayersChatAndWhisperOnTheMap) {
    const RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";

    const testkit::TempFolder speakerWork;
    const testkit::TempFolder listenerWork;
    e2e::TwoPlayerRun run;
    ASSERT_NO_FATAL_FAILURE(
        e2e::PlayTwoScripts(programs, speakerWork, listenerWork, SpeakerScript, ListenerScript, run));
    ASSERT_NO_FATAL_FAILURE(e2e::ExpectBothPlayersEndedCleanly(run));

    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const char* line : {"whisper from Alder delivered to Corwin",
                             "public chat from Alder delivered to 1 other player(s)"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << LogTail(run.serverLog);
    }

    // The listener: the public line in white in the chat window's history,
    // the whisper in white in the whisper window.
    const std::string heard = FindScreenshot(run.secondFolder, "heard");
    ASSERT_FALSE(heard.empty()) << LogTail(run.secondOutput);
    platform::DecodedImage heardImage;
    ASSERT_TRUE(DecodeScreenshot(heard, heardImage)) << heard;
    EXPECT_GE(PixelsInBoxNear(heardImage, kChatHistoryLeft, kChatHistoryTop, kChatHistoryRight,
                              kChatHistoryBottom, 255, 255, 255),
              kDrawnTextPixels)
        << heard;
    EXPECT_GE(PixelsInBoxNear(heardImage, kWhisperLinesLeft, kWhisperLinesTop, kWhisperLinesRight,
                              kWhisperLinesBottom, 255, 255, 255),
              kDrawnTextPixels)
        << heard;

    // The speaker sees its own line in green.
    const std::string spoke = FindScreenshot(run.firstFolder, "spoke");
    ASSERT_FALSE(spoke.empty()) << LogTail(run.firstOutput);
    platform::DecodedImage spokeImage;
    ASSERT_TRUE(DecodeScreenshot(spoke, spokeImage)) << spoke;
    constexpr int kColouredTextTolerance = 100;
    EXPECT_GE(PixelsInBoxNear(spokeImage, kChatHistoryLeft, kChatHistoryTop, kChatHistoryRight, kChatHistoryBottom,
                              0, 255, 0, kColouredTextTolerance),
              kDrawnTextPixels)
        << spoke;
}

// The inventory opens by its key (Alt+E) at its first place, on its item
// tab: the grid's first cell holds the first item of the tab. Its tabs run
// down its left edge: items, then gear. The apple the server leaves near the
// spawn point lies here on the screen.
constexpr ScreenPoint kInventoryFirstCell = {56, 155};
constexpr ScreenPoint kInventoryThirdCell = {120, 155};
constexpr ScreenPoint kInventoryItemTab = {10, 190};
constexpr ScreenPoint kInventoryGearTab = {10, 330};
constexpr ScreenPoint kGroundPoint = {560, 420};
constexpr ScreenPoint kAppleOnTheGround = {609, 330};

// Two clicks on one point, close enough in time to make a double click.
std::string DoubleClickLines(ScreenPoint point) { return ClickLine(point) + ClickLine(point); }

// The road to the map, then: the inventory; a double click on the red tonic
// uses it; the gear tab and a double click on the dagger wear it; back on
// the item tab the tonics are dragged onto the ground and the count window
// asked how many (one, then Enter); a click on the apple picks it up, which
// the chat window tells (the sample folder's message table).
std::string ItemScript(const WindowSize& characterWindow) {
    return EnterAndStayScript(characterWindow) + "wait 60\n" + "key Alt+E\n" + "wait 30\n" +
           DoubleClickLines(kInventoryFirstCell) + "wait 30\n" + ClickLine(kInventoryGearTab) + "wait 20\n" +
           DoubleClickLines(kInventoryFirstCell) + "wait 30\n" + ClickLine(kInventoryItemTab) + "wait 20\n" +
           "drag " + std::to_string(kInventoryFirstCell.x) + " " + std::to_string(kInventoryFirstCell.y) +
           " " + std::to_string(kGroundPoint.x) + " " + std::to_string(kGroundPoint.y) + "\n" + "wait 20\n" +
           "type 1\n" + "key Enter\n" + "wait 30\n" + ClickLine(kAppleOnTheGround) +
           "wait-chat You got Apple (3).\n" + "wait 30\n" + "screenshot items\n" + "quit\n";
}

// The folder draws the apple's icon green (64 176 64).
constexpr int kAppleRed = 0x40;
constexpr int kAppleGreen = 0xB0;
constexpr int kAppleBlue = 0x40;

// A player uses a tonic, wears the dagger, drops a tonic and picks up the
// apple from the ground, all with the mouse in the inventory and on the
// map; the server answers each request and the apple ends in the bag.
TEST(SampleWorldEndToEndTest, APlayerUsesWearsDropsAndPicksUpItems) {
    const RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";

    const testkit::TempFolder work;
    ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(PlayScript(programs, work, ItemScript, run));
    ASSERT_TRUE(run.clientExit.has_value()) << "the client did not end in time\n"
                                            << LogTail(run.clientOutput) << LogTail(run.serverLog);
    EXPECT_EQ(*run.clientExit, 0) << LogTail(run.clientOutput);
    EXPECT_EQ(MessageBoxLines(run.clientOutput), "");

    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const char* line : {"Alder uses Red Tonic, 4 left", "Alder wears Iron Dagger", "Alder drops 1 x Red Tonic",
                             "Alder picks up 3 x Apple", "map server sent 0x00A8", "map server sent 0x00AA",
                             "map server sent 0x00AF", "map server sent 0x0A37", "map server sent 0x00A1"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << LogTail(run.serverLog);
    }

    const std::string screenshot = FindScreenshot(run.clientFolder, "items");
    ASSERT_FALSE(screenshot.empty()) << "no screenshot was saved\n" << LogTail(run.clientOutput);
    platform::DecodedImage image;
    ASSERT_TRUE(DecodeScreenshot(screenshot, image)) << screenshot;
    // The apple's icon stands in the item tab's third cell, after the tonics
    // and the pet incubator.
    EXPECT_GE(PixelsNear(image, kInventoryThirdCell, kAppleRed, kAppleGreen, kAppleBlue), 150u) << screenshot;
}

// The adventure's screen points. The camera looks north over the player,
// whose feet stand at the middle of the screen: one cell east is about 48
// pixels right, one cell north (y grows) about 36 pixels up.
constexpr int32_t kCellPixelsX = 48;
constexpr int32_t kCellPixelsY = 36;
constexpr ScreenPoint kPlayerFeet = {kScreenWidth / 2, kScreenHeight / 2 + 1};

// The screen point of the ground `east` cells east and `north` cells north of
// the player; `lift` pixels up from there for a body standing on it.
ScreenPoint CellFromPlayer(int32_t east, int32_t north, int32_t lift = 0) {
    return {kPlayerFeet.x + east * kCellPixelsX, kPlayerFeet.y - north * kCellPixelsY - lift};
}

// The slime's body stands a few pixels above its cell.
constexpr int32_t kSlimeLift = 7;
// The cells of the adventure: the training slime's home (where it dies,
// leaves its drop and comes back); the cell two east of it, from where the
// player reaches it with a swing and where the slime, which reaches one
// cell, cannot hit back (a hit during the walk there would stop the walk on
// the client's screen short of where the server has the player); the cell
// east of it, from where the player picks up the drop.
struct AdventureCell {
    int32_t x = 0;
    int32_t y = 0;
};
constexpr AdventureCell kSlimeCell = {sample_world::kTrainingCellX, sample_world::kTrainingCellY};
constexpr AdventureCell kFightCell = {sample_world::kTrainingCellX + 2, sample_world::kTrainingCellY};
constexpr AdventureCell kPickUpCell = {sample_world::kTrainingCellX + 1, sample_world::kTrainingCellY};
// Each step of the adventure waits for what shows that the last one is
// done: the player on its cell, the drop on the ground, the chat line of the
// pick-up, the slime back on its cell, the map entered, the character
// selection. Only the swings go by the clock: the client sends an attack at
// most every 1.2 s and the server takes one at most every second, so that a
// swing clicked sooner would be lost. After each step a few frames more let
// the client draw what the server answered.
constexpr int32_t kBetweenSwingsMs = 1500;
constexpr int32_t kSettleFrames = 30;
// The escape menu, placed by the window manager with its top left corner at
// (377, 481); its first button, the character selection, spans (405, 502)
// to (575, 521).
constexpr ScreenPoint kCharacterSelectionButton = {490, 511};

std::string WaitLine(int32_t frames) { return "wait " + std::to_string(frames) + "\n"; }
// A wait for `what` ("wait-cell", "wait-item", "wait-actor") on a cell, then
// the frames that let the client draw it.
std::string WaitOnCellLine(const char* what, AdventureCell cell) {
    return std::string(what) + " " + std::to_string(cell.x) + " " + std::to_string(cell.y) + "\n" +
           WaitLine(kSettleFrames);
}

// The road to the map, then: a walk to the cell two east of the training
// slime (one cell west of the spawn point) and three clicks on the slime,
// more than a second apart, kill it; a click on its cell picks up the red
// tonic it left, from the cell beside it; once it is back ten seconds later
// the bolt (the second shortcut, F2) is cast on it, which kills it again; a
// click on the portal six cells north of the spawn point walks the player
// through it to the grove, where a click on the grove's portal five cells
// north leads back; then the player returns to the character selection
// through the Escape menu.
std::string AdventureScript(const WindowSize& characterWindow) {
    // Escape closes the tip box, the last window the map entry opened, so
    // that the Escape at the end opens the escape menu.
    std::string script = EnterAndStayScript(characterWindow) + WaitLine(60) + "key Escape\n" + WaitLine(10) +
                         "screenshot arrived\n";
    script += ClickLine(CellFromPlayer(-1, 0)) + WaitOnCellLine("wait-cell", kFightCell);
    const ScreenPoint slimeFromTheFight = CellFromPlayer(-2, 0, kSlimeLift);
    script += ClickLine(slimeFromTheFight);
    for (int swing = 1; swing < 3; ++swing)
        script += "wait-ms " + std::to_string(kBetweenSwingsMs) + "\n" + ClickLine(slimeFromTheFight);
    // The drop lies a quarter cell west of the middle of the slime's cell.
    script += WaitOnCellLine("wait-item", kSlimeCell) + "screenshot slain\n" +
              ClickLine({slimeFromTheFight.x - kCellPixelsX / 4 - 4, kPlayerFeet.y + 2}) +
              "wait-chat You got Red Tonic (1).\n" + WaitOnCellLine("wait-cell", kPickUpCell);
    // The bolt kills the slime again: a second drop on its cell.
    const ScreenPoint slime = CellFromPlayer(-1, 0, kSlimeLift);
    script += WaitOnCellLine("wait-actor", kSlimeCell) + "key F2\n" + ClickLine(slime) +
              WaitOnCellLine("wait-item", kSlimeCell) + "screenshot bolted\n";
    // The portal on (40, 46), seen from (38, 40).
    script += ClickLine(CellFromPlayer(2, 6)) + "wait-map " + sample_world::kGroveMapName + "\n" +
              WaitLine(60) + "screenshot grove\n";
    // The grove's portal on (16, 21), seen from the arrival on (16, 16).
    script += ClickLine(CellFromPlayer(0, 5)) + "wait-map " + sample_world::kMapName + "\n" + WaitLine(60) +
              "screenshot back\n";
    script += "key Escape\n" + WaitLine(20) + "screenshot menu\n" + ClickLine(kCharacterSelectionButton) +
              "wait-selection\n" + WaitLine(kSettleFrames) + "screenshot selection\n" + "quit\n";
    return script;
}

// A player fights the training slime until it dies, picks up its drop,
// bolts it when it is back, walks through the warp to the grove and back,
// and returns to the character selection; the server's log tells each step
// and the screenshots show the player on each map.
TEST(SampleWorldEndToEndTest, APlayerFightsTravelsAndReturnsToTheCharacterSelection) {
    const RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";

    const testkit::TempFolder work;
    ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(PlayScript(programs, work, AdventureScript, run));
    ASSERT_TRUE(run.clientExit.has_value()) << "the client did not end in time\n"
                                            << LogTail(run.clientOutput) << LogTail(run.serverLog);
    EXPECT_EQ(*run.clientExit, 0) << LogTail(run.clientOutput);
    EXPECT_EQ(MessageBoxLines(run.clientOutput), "");

    // Three swings of 15 kill the 40 HP slime on its cell (37, 40), which
    // leaves a red tonic there and comes back 10 s later; the bolt's 45 then
    // kills it again.
    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const char* line : {"Alder hits Training Slime 120005 for 15, 25 HP left",
                             "Alder hits Training Slime 120005 for 15, 0 HP left", "Training Slime 120005 dies",
                             "Training Slime 120005 drops 1 x Red Tonic at 37,40", "Alder picks up 1 x Red Tonic",
                             "Training Slime 120005 respawns at 37,40",
                             "Alder hits Training Slime 120005 for 45, 0 HP left", "Alder warps to grove 16,16",
                             "Alder warps to sample 40,43", "map server sent 0x00B3"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << LogTail(run.serverLog);
    }

    // The player stands drawn at the middle of the screen on both maps.
    for (const char* name : {"arrived", "grove", "back"}) {
        SCOPED_TRACE(name);
        const std::string screenshot = FindScreenshot(run.clientFolder, name);
        ASSERT_FALSE(screenshot.empty()) << "no screenshot was saved\n" << LogTail(run.clientOutput);
        platform::DecodedImage image;
        ASSERT_TRUE(DecodeScreenshot(screenshot, image)) << screenshot;
        EXPECT_GE(BodyPixelsAtThePlayersPlace(image), kDrawnBodyPixels) << screenshot;
    }
    // Back at the character selection the map is gone: the middle of the
    // screen, where the player stood, now shows the selection window.
    const std::string back = FindScreenshot(run.clientFolder, "back");
    const std::string selection = FindScreenshot(run.clientFolder, "selection");
    ASSERT_FALSE(selection.empty()) << LogTail(run.clientOutput);
    platform::DecodedImage backImage;
    platform::DecodedImage selectionImage;
    ASSERT_TRUE(DecodeScreenshot(back, backImage)) << back;
    ASSERT_TRUE(DecodeScreenshot(selection, selectionImage)) << selection;
    constexpr size_t kPlayerBoxPixels =
        static_cast<size_t>(kPlayerBoxRight - kPlayerBoxLeft) * (kPlayerBoxBottom - kPlayerBoxTop);
    EXPECT_GE(PixelsChangedInThePlayerBox(backImage, selectionImage), kPlayerBoxPixels / 2) << selection;
}

}  // namespace
