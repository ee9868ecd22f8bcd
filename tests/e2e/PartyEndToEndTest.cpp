// A party on real processes, driven by input scripts as two players click
// and type: Alder opens the messenger, founds a party and invites Corwin by
// name; Corwin accepts; Alder writes a line in the party chat mode, which
// Corwin reads; Corwin leaves the party from the messenger. The server's log
// must show each step, the screenshots the party tab with both members, and
// no message box may come up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// Alt+Z opens the messenger on its party tab at (300, 201), 273 wide; the
// first button of its party pair founds a party, and once in a party it
// invites, the leave button beside it. The founding window takes the typed
// name in its focused field and Enter presses its OK; the invitation window
// opens at the messenger's right with its name field and OK.
constexpr ScreenPoint kPartyCreateButton = {473, 467};
constexpr ScreenPoint kPartyInviteButton = {473, 467};
constexpr ScreenPoint kPartyLeaveButton = {499, 467};
constexpr ScreenPoint kPartyInviteName = {652, 252};
constexpr ScreenPoint kPartyInviteOk = {651, 286};
// The invitation's answer window (280 x 120 at 392, 320): its OK button at
// (189, 96). Joining opens the messenger on the member's side too.
constexpr ScreenPoint kPartyAcceptButton = {602, 426};
// The question before leaving (280 x 120 at 377, 324): its yes button at
// (189, 96).
constexpr ScreenPoint kPartyLeaveYes = {587, 430};
// The chat window's chat-mode button, the "Party" entry of its list, and
// the input line.
constexpr ScreenPoint kPartyChatModeButton = {579, 757};
constexpr ScreenPoint kPartyChatModeEntry = {505, 722};
constexpr ScreenPoint kPartyChatField = {300, 754};

// The party tab's rows are 34 high from 17 below the top: the leader's row
// has the red crown at its top left, and each row its blue status icon at
// 0.8 of the width and 0.65 of the row height.
constexpr ScreenPoint kPartyCrownFirstRow = {313, 217};
constexpr ScreenPoint kPartyCrownSecondRow = {313, 251};
constexpr ScreenPoint kPartyStatusFirstRow = {524, 246};
constexpr ScreenPoint kPartyStatusSecondRow = {524, 280};
constexpr int kPartyCrownRed = 0xC8;
constexpr int kPartyCrownGreen = 0x28;
constexpr int kPartyCrownBlue = 0x28;
constexpr int kPartyStatusRed = 0x28;
constexpr int kPartyStatusGreen = 0x50;
constexpr int kPartyStatusBlue = 0xC8;
// Most of the crown (12 x 8) and the status icon (12 x 12) survive JPEG.
constexpr size_t kPartyCrownPixels = 50;
constexpr size_t kPartyStatusPixels = 80;

// Each row of a member in view has an HP gauge (60 x 5) at x 47 of
// the tab, 0.76 of the row height (25) below the row's top: its frame, and
// inside it from (1, 1) a green (22 234 37) bar three pixels high,
// trunc(60 x percent / 100 - 2) wide for the whole percent of HP left.
constexpr int32_t kPartyGaugeWidth = 60;
constexpr ScreenPoint kPartyGaugeFirstRow = {347, 242};
constexpr ScreenPoint kPartyGaugeSecondRow = {347, 276};
constexpr int kPartyGaugeRed = 22;
constexpr int kPartyGaugeGreen = 234;
constexpr int kPartyGaugeBlue = 37;
// JPEG keeps the bar's brightness better than its hue, the more so next to
// the dark empty part: a wide tolerance keeps the bar's end, and the end
// may still smear by a pixel.
constexpr int kPartyGaugeTolerance = 100;
constexpr int32_t kPartyGaugeSlack = 1;

int32_t PartyGaugeBarWidth(int hp, int maxHp) {
    const int64_t percent = int64_t{hp} * 100 / maxHp;
    return static_cast<int32_t>(static_cast<float>(kPartyGaugeWidth) * static_cast<float>(percent) / 100.0f -
                                2.0f);
}

constexpr const char* kPartyName = "Meadow";
constexpr const char* kPartyLine = "hello party";

std::string PartySay(const std::string& line) {
    return ClickLine(kPartyChatField) + "type " + line + "\nkey Enter\n";
}

std::string PartyLeaderScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + "key Alt+Z\n" + "wait 30\n" + ClickLine(kPartyCreateButton) + "wait 30\n" + "type " +
           kPartyName + "\nkey Enter\n" + "wait-chat The party was formed.\n" + "wait 30\n" +
           ClickLine(kPartyInviteButton) + "wait 30\n" + ClickLine(kPartyInviteName) + "type Corwin\n" +
           ClickLine(kPartyInviteOk) + "wait 20\n" + PartySay("invited you") +
           "wait-chat Corwin joined the party.\n" + "wait 40\n" + "screenshot leader\n" +
           ClickLine(kPartyChatModeButton) + "wait 20\n" + ClickLine(kPartyChatModeEntry) + "wait 20\n" +
           PartySay(kPartyLine) + "wait-chat I left\n" + "wait 20\n" + "screenshot alone\n" + "quit\n";
}

std::string PartyMemberScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kGuestAccountName, demo_server::kGuestPassword) +
           "wait-chat invited you\n" + "wait 20\n" + ClickLine(kPartyAcceptButton) + "wait 40\n" +
           "wait-chat " + kPartyLine + "\n" + "wait 20\n" + "screenshot member\n" +
           ClickLine(kPartyLeaveButton) + "wait 20\n" + ClickLine(kPartyLeaveYes) +
           "wait-chat You left the party.\n" + "wait 20\n" + PartySay("I left") + "wait 20\n" + "quit\n";
}

// Pixels near a colour in the icon-sized box around a point.
size_t PartyPixelsNear(const platform::DecodedImage& image, ScreenPoint centre, int red, int green,
                       int blue) {
    constexpr int kReach = 9;
    return e2e::PixelsInBoxNear(image, centre.x - kReach, centre.y - kReach, centre.x + kReach,
                                centre.y + kReach, red, green, blue, 40);
}
size_t PartyCrownPixels(const platform::DecodedImage& image, ScreenPoint centre) {
    return PartyPixelsNear(image, centre, kPartyCrownRed, kPartyCrownGreen, kPartyCrownBlue);
}
size_t PartyStatusPixels(const platform::DecodedImage& image, ScreenPoint centre) {
    return PartyPixelsNear(image, centre, kPartyStatusRed, kPartyStatusGreen, kPartyStatusBlue);
}

TEST(PartyEndToEndTest, TwoPlayersMakeAPartyChatInItAndOneLeaves) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder leaderWork;
    const testkit::TempFolder memberWork;
    e2e::TwoPlayerRun run;
    ASSERT_NO_FATAL_FAILURE(
        e2e::PlayTwoScripts(programs, leaderWork, memberWork, PartyLeaderScript, PartyMemberScript, run));
    ASSERT_NO_FATAL_FAILURE(e2e::ExpectBothPlayersEndedCleanly(run));

    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const std::string& line :
         {"Alder founds the party \"" + std::string(kPartyName) + "\"",
          "Alder invites Corwin to the party \"" + std::string(kPartyName) + "\"",
          "Corwin joins the party \"" + std::string(kPartyName) + "\"",
          "party chat from Alder delivered to the 2 member(s) of \"" + std::string(kPartyName) + "\"",
          "Corwin leaves the party \"" + std::string(kPartyName) + "\""})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);

    // Both sides showed the party tab with the two members, the crown on
    // Alder's row only; once Corwin left, Alder's tab kept one row.
    for (const auto& [folder, name] :
         {std::pair{run.firstFolder, "leader"}, std::pair{run.secondFolder, "member"}}) {
        SCOPED_TRACE(name);
        platform::DecodedImage shot;
        ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(folder, name, shot));
        EXPECT_GE(PartyCrownPixels(shot, kPartyCrownFirstRow), kPartyCrownPixels);
        EXPECT_LT(PartyCrownPixels(shot, kPartyCrownSecondRow), kPartyCrownPixels);
        EXPECT_GE(PartyStatusPixels(shot, kPartyStatusFirstRow), kPartyStatusPixels);
        EXPECT_GE(PartyStatusPixels(shot, kPartyStatusSecondRow), kPartyStatusPixels);
    }
    // Each side's gauge of the other member shows one of the HP values the
    // server told the party of that member (it comes back over the run).
    for (const auto& [folder, name, other, gauge] :
         {std::tuple{run.firstFolder, "leader", "Corwin", kPartyGaugeSecondRow},
          std::tuple{run.secondFolder, "member", "Alder", kPartyGaugeFirstRow}}) {
        SCOPED_TRACE(name);
        const std::vector<std::vector<int>> told =
            e2e::LoggedNumbers(run.serverLog, "the party \"" + std::string(kPartyName) + "\" hears that " +
                                                  other + " has ([0-9]+)/([0-9]+) HP");
        ASSERT_FALSE(told.empty()) << e2e::LogTail(run.serverLog);
        platform::DecodedImage shot;
        ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(folder, name, shot));
        const int32_t shown =
            e2e::BarLength(shot, gauge.x + 1, gauge.y + 1, kPartyGaugeWidth - 2, 3, kPartyGaugeRed,
                           kPartyGaugeGreen, kPartyGaugeBlue, kPartyGaugeTolerance);
        std::string expected;
        bool matches = false;
        for (const std::vector<int>& hp : told) {
            const int32_t width = PartyGaugeBarWidth(hp[0], hp[1]);
            expected +=
                std::to_string(hp[0]) + "/" + std::to_string(hp[1]) + " HP: " + std::to_string(width) + "; ";
            matches = matches || std::abs(shown - width) <= kPartyGaugeSlack;
        }
        EXPECT_TRUE(matches) << "the bar is " << shown << " pixels; told " << expected;
    }
    platform::DecodedImage alone;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.firstFolder, "alone", alone));
    EXPECT_GE(PartyStatusPixels(alone, kPartyStatusFirstRow), kPartyStatusPixels);
    EXPECT_LT(PartyStatusPixels(alone, kPartyStatusSecondRow), kPartyStatusPixels);
}

}  // namespace
