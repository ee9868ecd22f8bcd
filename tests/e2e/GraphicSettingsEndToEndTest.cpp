// The graphic settings on real processes: the player opens the settings
// through the Escape menu and switches the light maps off with the options
// tab's check box. The ground lit by the sample map's light maps, which
// darken each tile toward a corner, is drawn evenly from then on: the
// screenshot after the click differs from the one before over the ground
// that no window covers (where only the falling snow moves). The client
// keeps the switch: started again on the options it saved, it draws the
// ground without light maps from the first frame on the map.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "server/DemoWorld.h"

namespace graphicsettingse2e {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// The escape menu stands at (377, 481) with its buttons 23 pixels apart from
// y 502; the second one opens the graphic settings.
constexpr ScreenPoint kGraphicsButton = {490, 534};
// The settings window opens at its default place, (200, 200); the light-map
// check box, the second of its third row, at (195, 129) in it.
constexpr ScreenPoint kLightMapBox = {200 + 195 + 5, 200 + 129 + 6};
// Ground right of the settings window and of the NPC beside it, below the
// top edge and above the chat window.
constexpr int32_t kGroundLeft = 740;
constexpr int32_t kGroundTop = 80;
constexpr int32_t kGroundRight = 1000;
constexpr int32_t kGroundBottom = 460;
// A pixel counts as changed when a channel moved by more than JPEG's noise.
constexpr int kChangedChannel = 12;

std::string Wait(int frames) { return "wait " + std::to_string(frames) + "\n"; }

std::string LightMapScript(const WindowSize& characterWindow) {
    // The first Escape closes the tip box of the map entry, the second opens
    // the escape menu.
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           Wait(60) + "key Escape\n" + Wait(10) + "key Escape\n" + Wait(20) + ClickLine(kGraphicsButton) + Wait(30) +
           "screenshot lit\n" + ClickLine(kLightMapBox) + Wait(30) + "screenshot unlit\n" + "quit\n";
}

// The next start: the tip box of the map entry is closed as before, and the
// map is taken as it is drawn.
std::string RestartScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           Wait(60) + "key Escape\n" + Wait(30) + "screenshot restarted\n" + "quit\n";
}

size_t ChangedGroundPixels(const platform::DecodedImage& before, const platform::DecodedImage& after) {
    size_t changed = 0;
    for (int32_t y = kGroundTop; y < kGroundBottom; ++y) {
        for (int32_t x = kGroundLeft; x < kGroundRight; ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(before.width) + static_cast<size_t>(x)) * 3;
            for (size_t channel = 0; channel < 3; ++channel) {
                if (std::abs(static_cast<int>(before.bgr[at + channel]) - static_cast<int>(after.bgr[at + channel])) >
                    kChangedChannel) {
                    ++changed;
                    break;
                }
            }
        }
    }
    return changed;
}

TEST(GraphicSettingsEndToEndTest, SwitchingTheLightMapsOffChangesTheGroundsLook) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder work;
    e2e::ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayScript(programs, work, LightMapScript, run));
    ASSERT_TRUE(run.clientExit.has_value()) << "the client did not end in time\n"
                                            << e2e::LogTail(run.clientOutput) << e2e::LogTail(run.serverLog);
    EXPECT_EQ(*run.clientExit, 0) << e2e::LogTail(run.clientOutput);
    EXPECT_EQ(e2e::MessageBoxLines(run.clientOutput), "");

    platform::DecodedImage lit;
    platform::DecodedImage unlit;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "lit", lit));
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "unlit", unlit));
    ASSERT_EQ(lit.width, e2e::kScreenWidth);
    ASSERT_EQ(unlit.width, e2e::kScreenWidth);
    // Most of the ground changes: a quarter of the box at least.
    constexpr size_t kBoxPixels =
        static_cast<size_t>(kGroundRight - kGroundLeft) * static_cast<size_t>(kGroundBottom - kGroundTop);
    EXPECT_GE(ChangedGroundPixels(lit, unlit), kBoxPixels / 4);
}

TEST(GraphicSettingsEndToEndTest, TheLightMapsStayOffAtTheNextStart) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder firstWork;
    e2e::ScriptedRun first;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayScript(programs, firstWork, LightMapScript, first));
    ASSERT_TRUE(first.clientExit.has_value()) << e2e::LogTail(first.clientOutput);
    ASSERT_EQ(*first.clientExit, 0) << e2e::LogTail(first.clientOutput);
    const std::filesystem::path savedOptions = std::filesystem::path(first.clientFolder) / "SaveData" / "OptionInfo.lua";
    ASSERT_TRUE(std::filesystem::exists(savedOptions)) << "the client saved no options";

    const testkit::TempFolder secondWork;
    e2e::ScriptedRun second;
    const auto takeSavedOptions = [&savedOptions](const std::string& clientFolder) {
        const std::filesystem::path folder = std::filesystem::path(clientFolder) / "SaveData";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(savedOptions, folder / "OptionInfo.lua",
                                   std::filesystem::copy_options::overwrite_existing);
    };
    ASSERT_NO_FATAL_FAILURE(e2e::PlayScript(programs, secondWork, RestartScript, second, takeSavedOptions));
    ASSERT_TRUE(second.clientExit.has_value()) << e2e::LogTail(second.clientOutput);
    EXPECT_EQ(*second.clientExit, 0) << e2e::LogTail(second.clientOutput);
    EXPECT_EQ(e2e::MessageBoxLines(second.clientOutput), "");

    platform::DecodedImage lit;
    platform::DecodedImage unlit;
    platform::DecodedImage restarted;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(first.clientFolder, "lit", lit));
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(first.clientFolder, "unlit", unlit));
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(second.clientFolder, "restarted", restarted));
    ASSERT_EQ(restarted.width, e2e::kScreenWidth);
    // The ground looks as it did with the light maps off, not as it did lit:
    // apart from the snow, it hardly changes.
    const size_t againstLit = ChangedGroundPixels(lit, restarted);
    const size_t againstUnlit = ChangedGroundPixels(unlit, restarted);
    constexpr size_t kBoxPixels =
        static_cast<size_t>(kGroundRight - kGroundLeft) * static_cast<size_t>(kGroundBottom - kGroundTop);
    EXPECT_GE(againstLit, kBoxPixels / 4);
    EXPECT_LT(againstUnlit * 4, againstLit) << againstUnlit << " pixels differ from the unlit ground";
}

}  // namespace graphicsettingse2e
