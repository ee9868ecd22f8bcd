// The route guide and the map-move service on real processes: the player
// opens the navigation window from the menu, searches the grove's merchant
// and starts the guide, walks the guided path through the portal into the
// grove to the merchant, comes back through the grove's portal and lets the
// map-move service on the meadow move it to the glade.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "ScreenText.h"
#include "platform/ImageCodec.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoWorld.h"
#include "support/TempFolder.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// The camera looks north over the player, whose feet stand at the middle of
// the screen: one cell east is about 48 pixels right, one cell north about
// 36 pixels up; an NPC's body stands about 15 pixels above its cell.
constexpr int32_t kNaviCellPixelsX = 48;
constexpr int32_t kNaviCellPixelsY = 36;
constexpr ScreenPoint kNaviPlayerFeet = {e2e::kScreenWidth / 2, e2e::kScreenHeight / 2 + 1};
constexpr int32_t kNaviNpcLift = 15;

ScreenPoint NaviCellFromPlayer(int32_t east, int32_t north, int32_t lift = 0) {
    return {kNaviPlayerFeet.x + east * kNaviCellPixelsX, kNaviPlayerFeet.y - north * kNaviCellPixelsY - lift};
}

// The menu button under the basic information window and its navigation
// entry.
constexpr ScreenPoint kNaviMenuButton = {11, 142};
constexpr ScreenPoint kNaviMenuEntry = {197, 216};
// The navigation window opens in the middle of the 1024 x 768 screen, at
// (376, 215): its search field at (94, 21), the first row of its result
// list at (1, 70), its guide button at (207, 263) and its close button at
// (258, 3).
constexpr ScreenPoint kNaviWindow = {376, 215};
constexpr ScreenPoint kNaviSearchField = {kNaviWindow.x + 94 + 50, kNaviWindow.y + 21 + 9};
constexpr ScreenPoint kNaviFirstResult = {kNaviWindow.x + 1 + 40, kNaviWindow.y + 70 + 7};
constexpr ScreenPoint kNaviGuideButton = {kNaviWindow.x + 207 + 29, kNaviWindow.y + 263 + 11};
constexpr ScreenPoint kNaviClose = {kNaviWindow.x + 258 + 5, kNaviWindow.y + 3 + 5};
// The guide page writes the next step, the step's map and place, at (10, 68)
// of the window in white over the map's picture (the sample folder's grass
// and its darker rim), in the bold face of height 12.
const e2e::TextPlace kNaviNextStepPlace = {kNaviWindow.x + 10,
                                           kNaviWindow.y + 68,
                                           false,
                                           {0xFF, 0xFF, 0xFF},
                                           {{0x5E, 0x9E, 0x48}, {0x3E, 0x6E, 0x30}}};
constexpr e2e::ClientFont kNaviGuideFont = {0, 12, true};
// An NPC menu of three entries: its second entry and its OK button.
constexpr ScreenPoint kNaviMoverSecondEntry = {302, 349};
constexpr ScreenPoint kNaviMoverOk = {409, 406};

// The chat lines of the guide (the message table of the sample folder): the
// guide starts towards the portal, the grove's entry leads on to the NPC,
// and the arrival near it.
constexpr const char* kNaviGuideStarted = "Follow the arrows to the next link.";
constexpr const char* kNaviGuideOnTheGrove = "Follow the arrows to the NPC.";
constexpr const char* kNaviGuideArrived = "You have arrived.";

constexpr int32_t kNaviWalkMs = 3000;
// The server answers a choice of the map-move service at once; the map
// change has begun well within this.
constexpr int32_t kNaviMoveMs = 1000;
constexpr int32_t kNaviSettleFrames = 30;

std::string NaviWaitLine(int32_t frames) { return "wait " + std::to_string(frames) + "\n"; }
std::string NaviWaitMsLine(int32_t milliseconds) {
    return "wait-ms " + std::to_string(milliseconds) + "\n" + NaviWaitLine(kNaviSettleFrames);
}

// The navigation window from the menu; the search of the grove's merchant,
// its first result and the guide button.
std::string GuideToTheGroveMerchant() {
    return ClickLine(kNaviMenuButton) + NaviWaitLine(20) + ClickLine(kNaviMenuEntry) + NaviWaitLine(30) +
           ClickLine(kNaviSearchField) + "type " + sample_world::kGroveMerchantName + "\nkey Enter\n" +
           NaviWaitLine(20) + ClickLine(kNaviFirstResult) + NaviWaitLine(20) + ClickLine(kNaviGuideButton) +
           "wait-chat " + kNaviGuideStarted + "\n" + NaviWaitLine(20) + "screenshot guided\n";
}

// The portal six cells north of the spawn point, which the guide points
// to; on the grove the guide leads on to the merchant six cells south-west
// of the arrival (16, 16): a walk to (11, 13) comes within five cells of it
// at its first step, and the guide ends there; the walk goes on to its end.
std::string WalkTheGuidedPath() {
    return ClickLine(NaviCellFromPlayer(0, 6)) + NaviWaitMsLine(kNaviWalkMs) + "wait-map\n" + "wait-chat " +
           kNaviGuideOnTheGrove + "\n" + NaviWaitLine(30) + ClickLine(NaviCellFromPlayer(-5, -3)) +
           "wait-chat " + kNaviGuideArrived + "\n" + NaviWaitMsLine(kNaviWalkMs) + "screenshot arrived\n";
}

// Back through the grove's portal on (16, 21), seen from (11, 13), to the
// meadow's (40, 43); the navigation window closed; the map-move service on
// (34, 42), one cell south and six west, and the second entry of its menu:
// the glade.
std::string TakeTheMapMoveService() {
    return ClickLine(NaviCellFromPlayer(5, 8)) + NaviWaitMsLine(kNaviWalkMs) + "wait-map\n" +
           NaviWaitLine(60) + ClickLine(kNaviClose) + NaviWaitLine(20) +
           ClickLine(NaviCellFromPlayer(-6, -1, kNaviNpcLift)) + NaviWaitLine(40) + "screenshot offered\n" +
           ClickLine(kNaviMoverSecondEntry) + NaviWaitLine(10) + ClickLine(kNaviMoverOk) +
           NaviWaitMsLine(kNaviMoveMs) + "wait-map\n" + NaviWaitLine(60) + "screenshot glade\n";
}

std::string NavigationScript(const WindowSize& characterWindow) {
    // Escape closes the tip box that the map entry opens over the middle.
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           NaviWaitLine(60) + "key Escape\n" + NaviWaitLine(10) + GuideToTheGroveMerchant() +
           WalkTheGuidedPath() + TakeTheMapMoveService() + "quit\n";
}

TEST(NavigationEndToEndTest, TheGuideLeadsThroughThePortalAndTheMapMoveServiceMovesThePlayer) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder work;
    e2e::ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayScript(programs, work, NavigationScript, run));
    // A chat line of the guide that never came leaves the script waiting
    // until the run's time is out.
    ASSERT_TRUE(run.clientExit.has_value()) << "the client did not end in time\n"
                                            << e2e::LogTail(run.clientOutput) << e2e::LogTail(run.serverLog);
    EXPECT_EQ(*run.clientExit, 0) << e2e::LogTail(run.clientOutput);
    EXPECT_EQ(e2e::MessageBoxLines(run.clientOutput), "");

    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const char* line :
         {"Alder warps to grove 16,16", "Alder warps to sample 40,43", "Alder asks the Map Mover for a move",
          "Alder takes the map-move service to glade", "Alder warps to glade 12,12"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);
    }
    // Once the guide started, its page named the first step: the meadow's
    // portal on (40, 46).
    const std::string guided = e2e::FindScreenshot(run.clientFolder, "guided");
    ASSERT_FALSE(guided.empty()) << e2e::LogTail(run.clientOutput);
    platform::DecodedImage image;
    ASSERT_TRUE(e2e::DecodeScreenshot(guided, image)) << guided;
    const e2e::TextMatch step =
        e2e::FindText(image, kNaviNextStepPlace, e2e::DrawClientText("sample 40 46", kNaviGuideFont));
    EXPECT_TRUE(step.Shows()) << step.Describe() << "\n" << guided;

    // The client ended on the glade's arrival cell.
    const std::vector<std::pair<int, int>> cells = e2e::ClientPlayerCells(run.clientOutput);
    ASSERT_FALSE(cells.empty()) << e2e::LogTail(run.clientOutput);
    EXPECT_EQ(cells.back(), std::make_pair(12, 12)) << e2e::LogTail(run.clientOutput);
}

}  // namespace
