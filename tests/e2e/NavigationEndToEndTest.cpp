// The route guide and the map-move service on real processes: the player
// opens the navigation window from the menu, searches the grove's merchant
// and starts the guide, looks at the route on the world map, walks the
// guided path through the portal into the grove to the merchant, comes back
// through the grove's portal and lets the map-move service on the meadow
// move it to the glade.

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

// The menu, still open beside the navigation window, has the world view
// entry left of the navigation entry; the world map's close button is the
// 16 x 16 one at its top right.
constexpr ScreenPoint kNaviWorldViewEntry = {155, 216};
constexpr ScreenPoint kNaviWorldMapClose = {e2e::kScreenWidth - 18 + 8, 8};

// The sample world page (640 x 400, the maps' boxes 150 x 100 at (40, 60),
// (240, 60) and (440, 60): meadow, grove, glade) stretched over the screen
// below the world map's 17-pixel title: 1.6 times as wide, 751 / 400 times
// as high, and the boxes with it. The meadow's box lies at (64, 129) to
// (304, 317), the grove's at (384, 129) to (624, 317), the glade's at
// (704, 129) to (944, 317). The navigation window stays above the map from
// (376, 215) on.
struct NaviBox {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
constexpr NaviBox kNaviMeadowBox = {64, 129, 304, 317};
constexpr NaviBox kNaviGroveBox = {384, 129, 624, 317};
constexpr NaviBox kNaviGladeBox = {704, 129, 944, 317};
// The open sea below the boxes, clear of every window: the mouse rests
// there while the map is looked at, so that no map is hovered.
constexpr ScreenPoint kNaviOpenSea = {150, 650};
// A point on the meadow above its label.
constexpr ScreenPoint kNaviOnTheMeadow = {kNaviMeadowBox.left + 40, kNaviMeadowBox.top + 30};
// The page's land inside a box, and the sea between the boxes.
constexpr e2e::Rgb kNaviLand = {0x6F, 0x9E, 0x4F};
constexpr e2e::Rgb kNaviSea = {0x2E, 0x5A, 0x87};
// The guide's route is one step, the meadow's portal: the route marks are
// that step's map and the player's map, both the meadow, so the meadow alone
// gets the route's fill (255, 80, 80 at alpha 120) and no line is drawn.
constexpr e2e::Rgb kNaviRouteOverLand = {179, 121, 79};
// The grove is the merchant's map, a search result of weight 10000 (an NPC):
// the search fill of style 10 (255, 150, 50 at alpha 120).
constexpr e2e::Rgb kNaviFoundLand = {179, 154, 65};
// The selected target while guiding is the current step, so the meadow is
// framed: the 2-pixel gold (255, 210, 0) frame of a 32 x 32 picture
// stretched over the box (nearly 12 rows high at its top), drawn at alpha
// 0xEE over the route's fill.
constexpr e2e::Rgb kNaviTargetGold = {250, 204, 5};
constexpr int32_t kNaviBoxCentreY = (129 + 317) / 2;
// The map-move service's NPC (44 x 52, orange, scaled by 0.9 on a screen of
// 1024 wide) stands with its feet on the top right corner of the hovered
// meadow: from (285, 83) to (323, 129).
constexpr NaviBox kNaviServiceNpcBox = {kNaviMeadowBox.right - 19, kNaviMeadowBox.top - 46,
                                        kNaviMeadowBox.right + 19, kNaviMeadowBox.top};
constexpr e2e::Rgb kNaviServiceNpc = {0xC8, 0x5A, 0x28};
constexpr int32_t kNaviMapTolerance = 30;
// An NPC menu of three entries: its second entry and its OK button.
constexpr ScreenPoint kNaviMoverSecondEntry = {302, 349};
constexpr ScreenPoint kNaviMoverOk = {409, 406};

// The chat lines of the guide (the message table of the sample folder): the
// guide starts towards the portal, the grove's entry leads on to the NPC,
// and the arrival near it.
constexpr const char* kNaviGuideStarted = "Follow the arrows to the next link.";
constexpr const char* kNaviGuideOnTheGrove = "Follow the arrows to the NPC.";
constexpr const char* kNaviGuideArrived = "You have arrived.";

// Each walk and map change is waited for until it shows: the map of its
// name entered, the player on the walk's last cell; then a few frames more
// let the client draw it.
constexpr int32_t kNaviSettleFrames = 30;

std::string NaviWaitLine(int32_t frames) { return "wait " + std::to_string(frames) + "\n"; }
std::string NaviWaitForMapLine(const char* mapName) {
    return std::string("wait-map ") + mapName + "\n" + NaviWaitLine(kNaviSettleFrames);
}
std::string NaviWaitForCellLine(int32_t x, int32_t y) {
    return "wait-cell " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           NaviWaitLine(kNaviSettleFrames);
}

// The navigation window from the menu; the search of the grove's merchant,
// its first result and the guide button.
std::string GuideToTheGroveMerchant() {
    return ClickLine(kNaviMenuButton) + NaviWaitLine(20) + ClickLine(kNaviMenuEntry) + NaviWaitLine(30) +
           ClickLine(kNaviSearchField) + "type " + sample_world::kGroveMerchantName + "\nkey Enter\n" +
           NaviWaitLine(20) + ClickLine(kNaviFirstResult) + NaviWaitLine(20) + ClickLine(kNaviGuideButton) +
           "wait-chat " + kNaviGuideStarted + "\n" + NaviWaitLine(20) + "screenshot guided\n";
}

// The world map from the menu while the guide runs, looked at with the
// mouse on the open sea and then on the meadow (a right click there only
// moves the mouse), closed again.
std::string LookAtTheWorldMap() {
    const auto rightClick = [](ScreenPoint point) {
        return "right-click " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
    };
    return ClickLine(kNaviWorldViewEntry) + NaviWaitLine(30) + rightClick(kNaviOpenSea) + NaviWaitLine(30) +
           "screenshot worldmap\n" + rightClick(kNaviOnTheMeadow) + NaviWaitLine(60) + "screenshot meadowhover\n" +
           ClickLine(kNaviWorldMapClose) + NaviWaitLine(20);
}

// The portal six cells north of the spawn point, which the guide points
// to; on the grove the guide leads on to the merchant six cells south-west
// of the arrival (16, 16): a walk to (11, 13) comes within five cells of it
// at its first step, and the guide ends there; the walk goes on to its end.
std::string WalkTheGuidedPath() {
    return ClickLine(NaviCellFromPlayer(0, 6)) + NaviWaitForMapLine(sample_world::kGroveMapName) +
           "wait-chat " + kNaviGuideOnTheGrove + "\n" + NaviWaitLine(30) +
           ClickLine(NaviCellFromPlayer(-5, -3)) + "wait-chat " + kNaviGuideArrived + "\n" +
           NaviWaitForCellLine(11, 13) + "screenshot arrived\n";
}

// Back through the grove's portal on (16, 21), seen from (11, 13), to the
// meadow's (40, 43); the navigation window closed; the map-move service on
// (34, 42), one cell south and six west, and the second entry of its menu:
// the glade.
std::string TakeTheMapMoveService() {
    return ClickLine(NaviCellFromPlayer(5, 8)) + NaviWaitForMapLine(sample_world::kMapName) +
           NaviWaitLine(30) + ClickLine(kNaviClose) + NaviWaitLine(20) +
           ClickLine(NaviCellFromPlayer(-6, -1, kNaviNpcLift)) + NaviWaitLine(40) + "screenshot offered\n" +
           ClickLine(kNaviMoverSecondEntry) + NaviWaitLine(10) + ClickLine(kNaviMoverOk) +
           NaviWaitForMapLine(sample_world::kGladeMapName) + NaviWaitLine(30) + "screenshot glade\n";
}

std::string NavigationScript(const WindowSize& characterWindow) {
    // Escape closes the tip box that the map entry opens over the middle.
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           NaviWaitLine(60) + "key Escape\n" + NaviWaitLine(10) + GuideToTheGroveMerchant() +
           LookAtTheWorldMap() + WalkTheGuidedPath() + TakeTheMapMoveService() + "quit\n";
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

    // The world map showed the guide: the route's box and the target frame
    // on the meadow, the search result on the grove, no line; the glade kept
    // its land.
    platform::DecodedImage worldMap;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "worldmap", worldMap));
    const auto pixelsNear = [](const platform::DecodedImage& picture, const NaviBox& box, e2e::Rgb colour) {
        return e2e::PixelsInBoxNear(picture, box.left, box.top, box.right, box.bottom, colour.red, colour.green,
                                    colour.blue, kNaviMapTolerance);
    };
    const auto area = [](const NaviBox& box) {
        return static_cast<size_t>((box.right - box.left) * (box.bottom - box.top));
    };
    // Inside a box above its label, clear of the target frame and the face.
    const auto upperLand = [](const NaviBox& box) {
        return NaviBox{box.left + 20, box.top + 16, box.right - 20, box.top + 70};
    };
    for (const auto& [box, colour] : {std::pair{kNaviMeadowBox, kNaviRouteOverLand},
                                      std::pair{kNaviGroveBox, kNaviFoundLand}, std::pair{kNaviGladeBox, kNaviLand}}) {
        EXPECT_GT(pixelsNear(worldMap, upperLand(box), colour), area(upperLand(box)) * 3 / 4) << box.left;
    }
    const auto frameTop = [](const NaviBox& box) {
        return NaviBox{box.left + 30, box.top + 3, box.right - 30, box.top + 9};
    };
    EXPECT_GT(pixelsNear(worldMap, frameTop(kNaviMeadowBox), kNaviTargetGold), area(frameTop(kNaviMeadowBox)) * 3 / 4);
    EXPECT_EQ(pixelsNear(worldMap, frameTop(kNaviGroveBox), kNaviTargetGold), 0u);
    const NaviBox betweenBoxes = {kNaviMeadowBox.right + 12, kNaviBoxCentreY - 3, kNaviGroveBox.left - 12,
                                  kNaviBoxCentreY + 3};
    EXPECT_GT(pixelsNear(worldMap, betweenBoxes, kNaviSea), area(betweenBoxes) * 3 / 4);
    EXPECT_EQ(pixelsNear(worldMap, kNaviServiceNpcBox, kNaviServiceNpc), 0u);

    // With the mouse on the meadow, the map-move service's NPC stands on its
    // corner.
    platform::DecodedImage meadowHover;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "meadowhover", meadowHover));
    EXPECT_GT(pixelsNear(meadowHover, kNaviServiceNpcBox, kNaviServiceNpc), 400u);

    // The client ended on the glade's arrival cell.
    const std::vector<std::pair<int, int>> cells = e2e::ClientPlayerCells(run.clientOutput);
    ASSERT_FALSE(cells.empty()) << e2e::LogTail(run.clientOutput);
    EXPECT_EQ(cells.back(), std::make_pair(12, 12)) << e2e::LogTail(run.clientOutput);
}

}  // namespace
