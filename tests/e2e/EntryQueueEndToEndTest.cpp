// The battle queue on real processes, driven by input scripts as two
// players click: each opens the battle queue from the menu, applies alone to
// the duel (the first queue of the list) and answers yes; when the second
// applied the server calls both in, and each sees the ready window, takes a
// screenshot of it and accepts. The server's log must show both joining,
// the call and the battle's start; the screenshots the ready window's first
// line naming the duel.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "ScreenText.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// The menu button under the basic information window and the battle icon,
// the seventh icon of the opened menu (42 pixels apart, five a row).
constexpr ScreenPoint kQueueMenuButton = {11, 142};
constexpr ScreenPoint kQueueBattleIcon = {71, 216};
// The application window opens at its default (350, 150); its "apply alone"
// button is 88 x 20 at (8, 326).
constexpr ScreenPoint kQueueApplyAloneButton = {350 + 8 + 44, 150 + 326 + 10};
// The ready window is 300 x 250 at ((1024 - 640) / 2 + 185, (768 - 480) / 2
// + 180) = (377, 324); its OK button is 42 x 20 at (209, 226).
constexpr int32_t kQueueReadyX = 377;
constexpr int32_t kQueueReadyY = 324;
constexpr ScreenPoint kQueueReadyOkButton = {kQueueReadyX + 209 + 21, kQueueReadyY + 226 + 10};
// Its viewer at (10, 22) writes its first line 3 right and 4 below its top
// left corner, in black on the panel's blue.
const e2e::TextPlace kQueueReadyFirstLine = {
    kQueueReadyX + 10 + 3, kQueueReadyY + 22 + 4, false, {0, 0, 0}, {{0x64, 0x8C, 0xB0}}};

constexpr const char* kQueueDuelName = "duel_arena";
constexpr const char* kQueueReadyLine = "Duel Arena is ready.";

std::string QueueApplyAndAcceptScript(const WindowSize& characterWindow, const std::string& account,
                                      const std::string& password) {
    return e2e::LoginScript(characterWindow, account, password) + "wait 60\n" + ClickLine(kQueueMenuButton) +
           "wait 20\n" + ClickLine(kQueueBattleIcon) + "wait 30\n" + ClickLine(kQueueApplyAloneButton) +
           "wait 20\n" + "key Enter\n" + "wait-chat You joined the queue.\n" +
           "wait-chat Your battle is ready.\n" + "wait 20\n" + "screenshot ready\n" +
           ClickLine(kQueueReadyOkButton) + "wait-chat You accepted the battle.\n" + "wait 60\n" + "quit\n";
}

TEST(EntryQueueEndToEndTest, TwoPlayersApplyToTheDuelAndBothAreCalledIn) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder firstWork;
    const testkit::TempFolder secondWork;
    e2e::TwoPlayerRun run;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayTwoScripts(
        programs, firstWork, secondWork,
        [](const WindowSize& window) {
            return QueueApplyAndAcceptScript(window, demo_server::kDemoAccountName,
                                             demo_server::kDemoPassword);
        },
        [](const WindowSize& window) {
            return QueueApplyAndAcceptScript(window, demo_server::kGuestAccountName,
                                             demo_server::kGuestPassword);
        },
        run));
    ASSERT_NO_FATAL_FAILURE(e2e::ExpectBothPlayersEndedCleanly(run));

    const std::string log = e2e::ReadTextFile(run.serverLog);
    const std::string quoted = "\"" + std::string(kQueueDuelName) + "\"";
    for (const std::string& line : std::vector<std::string>{
             "joins the queue " + quoted + " (1/2)", "joins the queue " + quoted + " (2/2)",
             "the queue " + quoted + " calls ", "Alder accepts the battle", "Corwin accepts the battle",
             " begins with 2 player(s)"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);

    for (const auto& [folder, name] :
         {std::pair{run.firstFolder, "Alder"}, std::pair{run.secondFolder, "Corwin"}}) {
        SCOPED_TRACE(name);
        platform::DecodedImage shot;
        ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(folder, "ready", shot));
        const e2e::TextMatch shown =
            e2e::FindText(shot, kQueueReadyFirstLine, e2e::DrawClientText(kQueueReadyLine, {}));
        EXPECT_TRUE(shown.Shows()) << shown.Describe();
    }
}

}  // namespace
