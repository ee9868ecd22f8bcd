// The hunter's quest and the day's first hunt on real processes, driven by an
// input script as a player clicks and presses keys: the player takes the
// slime hunt from the hunter, slays the three training slimes west of the
// spawn point with the bolt, watches the count rise in the tracker and in the
// quest book's detail window, brings the hunt back to the hunter for its
// apple, and asks the achievement window for the reward of the first hunt of
// the day. The server's log must show each step, the screenshots what the
// player saw, and no message box may come up.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "ScreenText.h"
#include "platform/ImageCodec.h"
#include "server/DemoWorld.h"
#include "support/TempFolder.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// The camera looks north over the player, whose feet stand at the middle of
// the screen: one cell east is about 48 pixels right, one cell north about
// 36 pixels up. The player stays on the spawn point all along: the hunter
// (one cell west, four south) is talked to from there and the bolt reaches
// the slimes (three cells west: two south, level, two north).
constexpr int32_t kHuntCellPixelsX = 48;
constexpr int32_t kHuntCellPixelsY = 36;
constexpr ScreenPoint kHuntPlayerFeet = {e2e::kScreenWidth / 2, e2e::kScreenHeight / 2 + 1};
constexpr int32_t kHuntNpcLift = 15;
constexpr int32_t kHuntSlimeLift = 7;

constexpr ScreenPoint HuntCellFromPlayer(int32_t east, int32_t north, int32_t lift) {
    return {kHuntPlayerFeet.x + east * kHuntCellPixelsX, kHuntPlayerFeet.y - north * kHuntCellPixelsY - lift};
}

constexpr ScreenPoint kHuntHunter = HuntCellFromPlayer(-1, -4, kHuntNpcLift);
constexpr ScreenPoint kHuntSlimes[] = {HuntCellFromPlayer(-3, 0, kHuntSlimeLift),
                                       HuntCellFromPlayer(-3, -2, kHuntSlimeLift),
                                       HuntCellFromPlayer(-3, 2, kHuntSlimeLift)};
// The hunter's dialog: its close button.
constexpr ScreenPoint kHuntDialogClose = {455, 265};
// The quest book (Alt+U): its first row, which opens the quest's detail
// window beside it.
constexpr ScreenPoint kHuntBookFirstRow = {500, 200};
// The achievement window (Ctrl+A) opens at (137, 151) on its summary: its
// General tab, the first achievement of that tab's list, and the receive
// button of the detail pane that shows it.
constexpr ScreenPoint kHuntGeneralTab = {187, 272};
constexpr ScreenPoint kHuntFirstAchievement = {393, 254};
constexpr ScreenPoint kHuntReceiveButton = {723, 598};
// The inventory (Alt+E) opens on its item tab: its third cell, after the
// tonics and the pet incubator.
constexpr ScreenPoint kHuntInventoryThirdCell = {120, 155};

// The folder draws the apple's icon green (64 176 64): of the 24 x 24 box
// around the cell's middle, the icon leaves most pixels in that colour.
constexpr int kHuntAppleRed = 0x40;
constexpr int kHuntAppleGreen = 0xB0;
constexpr int kHuntAppleBlue = 0x40;
constexpr int32_t kHuntIconReach = 12;
constexpr int kHuntIconTolerance = 30;
constexpr size_t kHuntAppleIconPixels = 150;

// The bolt waits two seconds before it can be cast again.
constexpr int32_t kHuntBoltCooldownMs = 2000;

// The chat lines the client writes: a quest added, a hunt's count, and an
// item that came into the bag (the sample folder's message table).
constexpr const char* kHuntQuestAddedLine = "A new quest was added.";
std::string HuntCountLine(int count) { return "[Slime Hunt] Slime: " + std::to_string(count) + " / 3"; }
constexpr const char* kHuntAppleLine = "You got Apple (1).";
constexpr const char* kHuntTonicLine = "You got Red Tonic (1).";

std::string HuntWaitLine(int32_t frames) { return "wait " + std::to_string(frames) + "\n"; }

// The quest book opened, its first row clicked, a screenshot, and the book
// closed again (which closes the detail window with it).
std::string LookIntoTheQuestBook(const std::string& screenshot) {
    return "key Alt+U\n" + HuntWaitLine(15) + ClickLine(kHuntBookFirstRow) + HuntWaitLine(15) + "screenshot " +
           screenshot + "\n" + "key Alt+U\n" + HuntWaitLine(5);
}

// The bolt (the second shortcut, F2) on a slime, until the hunt's count
// shows that it died.
std::string BoltTheSlime(ScreenPoint slime, int count) {
    return "key F2\n" + ClickLine(slime) + "wait-chat " + HuntCountLine(count) + "\n" + HuntWaitLine(10);
}

std::string TalkToTheHunter(const std::string& awaitedLine) {
    return ClickLine(kHuntHunter) + "wait-chat " + awaitedLine + "\n" + HuntWaitLine(10) +
           ClickLine(kHuntDialogClose) + HuntWaitLine(10);
}

std::string HuntScript(const WindowSize& characterWindow) {
    // Escape closes the tip box that the map entry opens over the middle.
    std::string script = e2e::LoginScript(characterWindow, demo_server::kDemoAccountName,
                                          demo_server::kDemoPassword) +
                         HuntWaitLine(60) + "key Escape\n" + HuntWaitLine(10);
    // The quest book makes the tracker, which shows from then on.
    script += TalkToTheHunter(kHuntQuestAddedLine) + "key Alt+U\n" + HuntWaitLine(15) + "key Alt+U\n" +
              HuntWaitLine(5) + "screenshot taken\n";
    script += BoltTheSlime(kHuntSlimes[0], 1) + "screenshot first\n" + LookIntoTheQuestBook("book-first");
    script += "wait-ms " + std::to_string(kHuntBoltCooldownMs) + "\n" + BoltTheSlime(kHuntSlimes[1], 2);
    script += "wait-ms " + std::to_string(kHuntBoltCooldownMs) + "\n" + BoltTheSlime(kHuntSlimes[2], 3) +
              "screenshot hunted\n" + LookIntoTheQuestBook("book-done");
    script += TalkToTheHunter(kHuntAppleLine) + "key Alt+E\n" + HuntWaitLine(20) + "screenshot rewarded\n" +
              "key Alt+E\n" + HuntWaitLine(5);
    script += "key Ctrl+A\n" + HuntWaitLine(20) + ClickLine(kHuntGeneralTab) + HuntWaitLine(15) +
              ClickLine(kHuntFirstAchievement) + HuntWaitLine(15) + "screenshot achieved\n" +
              ClickLine(kHuntReceiveButton) + "wait-chat " + kHuntTonicLine + "\n" + HuntWaitLine(10) +
              "screenshot received\n";
    return script + "quit\n";
}

// The tracker stands at (screen width - 320, 150): a hunt line in white at
// (10, 28) of it, over a black copy one pixel right and down, on the map's
// grass. The scenario's folder has no weather (below), so that no flake of
// snow lies white beside the line.
const e2e::TextPlace kHuntTrackerLine = {e2e::kScreenWidth - 320 + 10,
                                         150 + 28,
                                         false,
                                         {0xFF, 0xFF, 0xFF},
                                         {{0x00, 0x00, 0x00}, {0x5E, 0x9E, 0x48}, {0x3E, 0x6E, 0x30}}};

// Snow falls over the meadow at random places, white like the tracker's
// lines: the scenario's copy of the folder leaves its extra settings file
// (which names the weather) empty.
void WithoutTheWeather(const std::string& clientFolder) {
    std::ofstream(clientFolder + "/data/etcinfo.txt", std::ios::binary | std::ios::trunc);
}
constexpr e2e::ClientFont kHuntFont = {0, 12, false};

// The hunt lines as the tracker and the detail window write them.
constexpr const char* kHuntLines[] = {"Slime ( 0 / 3 )", "Slime ( 1 / 3 )", "Slime ( 2 / 3 )", "Slime ( done )"};

// The quest book stands in the middle of the screen at (321, 151), 381
// wide; the detail window opens right of it, at (702, 151): below the
// quest's two description lines it writes the hunt line at (32, 180), font
// height 12, in black on its light panel. Its label draws the count a few
// pixels apart from the text drawing here, so that of the hunt lines the one
// shown is the one that fits best, and fits nearly all of its ink.
const e2e::TextPlace kHuntDetailLine = {702 + 32, 151 + 180, false, {0x00, 0x00, 0x00}, {{0xEE, 0xF8, 0xF6}}};
constexpr size_t kHuntDetailInkPercent = 95;

size_t DifferingPixels(const e2e::TextMatch& match) {
    return match.inkPixels - match.inkInColour + match.strayInColour;
}

// Where the detail pane of the achievement window shows its receive button
// (148 x 26 at (649, 586)): a box inside it, which shows the pane's light
// panel once the button is gone.
constexpr int32_t kHuntReceiveLeft = 655;
constexpr int32_t kHuntReceiveTop = 590;
constexpr int32_t kHuntReceiveRight = 790;
constexpr int32_t kHuntReceiveBottom = 608;
constexpr e2e::Rgb kHuntPanel = {0xEF, 0xF8, 0xF7};
constexpr int kHuntPanelTolerance = 12;

size_t PanelPixelsWhereTheReceiveButtonStands(const platform::DecodedImage& image) {
    return e2e::PixelsInBoxNear(image, kHuntReceiveLeft, kHuntReceiveTop, kHuntReceiveRight, kHuntReceiveBottom,
                                kHuntPanel.red, kHuntPanel.green, kHuntPanel.blue, kHuntPanelTolerance);
}

struct TrackerShot {
    const char* screenshot;
    const char* line;
};

TEST(WorldQuestEndToEndTest, APlayerHuntsTheHuntersSlimesForHisQuestAndTakesTheDaysFirstHuntReward) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder work;
    e2e::ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayScript(programs, work, HuntScript, run, WithoutTheWeather));
    // A chat line that never came leaves the script waiting until the run's
    // time is out.
    ASSERT_TRUE(run.clientExit.has_value()) << "the client did not end in time\n"
                                            << e2e::LogTail(run.clientOutput) << e2e::LogTail(run.serverLog);
    EXPECT_EQ(*run.clientExit, 0) << e2e::LogTail(run.clientOutput);
    EXPECT_EQ(e2e::MessageBoxLines(run.clientOutput), "");

    // Each bolt's 45 kills a training slime of 40 HP, and each kill counts.
    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const char* line :
         {"Alder takes the quest 7001 from Hunter", "Alder hits Training Slime 120005 for 45, 0 HP left",
          "Alder completes the achievement 1001", "Alder hunts 1 of 3 for the quest 7001",
          "Alder hits Training Slime 120006 for 45, 0 HP left", "Alder hunts 2 of 3 for the quest 7001",
          "Alder hits Training Slime 120007 for 45, 0 HP left", "Alder hunts 3 of 3 for the quest 7001",
          "Alder completes the quest 7001 and receives 1 x item 512",
          "Alder receives the reward of the achievement 1001: 1 x item 501"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);
    }

    // The tracker follows the count: each screenshot shows its line and
    // none of the others.
    for (const TrackerShot& shot : {TrackerShot{"taken", kHuntLines[0]}, TrackerShot{"first", kHuntLines[1]},
                                    TrackerShot{"hunted", kHuntLines[3]}}) {
        SCOPED_TRACE(shot.screenshot);
        platform::DecodedImage image;
        ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, shot.screenshot, image));
        for (const char* line : kHuntLines) {
            const e2e::TextMatch match = e2e::FindText(image, kHuntTrackerLine, e2e::DrawClientText(line, kHuntFont));
            EXPECT_EQ(match.Shows(), std::string(line) == shot.line) << line << ": " << match.Describe();
        }
    }

    // The detail window's hunt line rose from one slain to done.
    for (const TrackerShot& shot :
         {TrackerShot{"book-first", kHuntLines[1]}, TrackerShot{"book-done", kHuntLines[3]}}) {
        SCOPED_TRACE(shot.screenshot);
        platform::DecodedImage image;
        ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, shot.screenshot, image));
        const e2e::TextMatch shown =
            e2e::FindText(image, kHuntDetailLine, e2e::DrawClientText(shot.line, kHuntFont));
        EXPECT_GE(shown.inkInColour * 100, shown.inkPixels * kHuntDetailInkPercent) << shown.Describe();
        for (const char* line : kHuntLines) {
            if (std::string(line) == shot.line) continue;
            const e2e::TextMatch other = e2e::FindText(image, kHuntDetailLine, e2e::DrawClientText(line, kHuntFont));
            EXPECT_GT(DifferingPixels(other), DifferingPixels(shown)) << line << ": " << other.Describe();
        }
    }

    // The hunter's apple lies in the bag: its icon in the item tab's third
    // cell.
    platform::DecodedImage rewarded;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "rewarded", rewarded));
    EXPECT_GE(e2e::PixelsInBoxNear(rewarded, kHuntInventoryThirdCell.x - kHuntIconReach,
                                   kHuntInventoryThirdCell.y - kHuntIconReach,
                                   kHuntInventoryThirdCell.x + kHuntIconReach,
                                   kHuntInventoryThirdCell.y + kHuntIconReach, kHuntAppleRed, kHuntAppleGreen,
                                   kHuntAppleBlue, kHuntIconTolerance),
              kHuntAppleIconPixels);

    // The receive button stood in the achievement's detail pane until the
    // reward came; then the pane's panel shows where it was.
    platform::DecodedImage achieved;
    platform::DecodedImage received;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "achieved", achieved));
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "received", received));
    constexpr size_t kReceiveBoxPixels = static_cast<size_t>(kHuntReceiveRight - kHuntReceiveLeft) *
                                         static_cast<size_t>(kHuntReceiveBottom - kHuntReceiveTop);
    EXPECT_LE(PanelPixelsWhereTheReceiveButtonStands(achieved), kReceiveBoxPixels / 2);
    EXPECT_GE(PanelPixelsWhereTheReceiveButtonStands(received), kReceiveBoxPixels * 9 / 10);
}

}  // namespace
