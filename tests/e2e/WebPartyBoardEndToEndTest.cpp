// The party board on real processes, driven by input scripts as two players
// click and type: Alder founds a party and puts it on the board through the
// demo server's web service; Corwin opens the board, finds the party on it
// and applies; Alder is asked and accepts, and both are in one party. The
// server's log must show each step; each script ends only once its side has
// shown the chat line of the outcome, and no message box may come up.

#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// Alt+Z opens the messenger on its party tab at (300, 201): the first button
// of its party pair founds a party; the first button of its bar (at 5, 26
// wide, 40 above the bottom) opens the party board.
constexpr ScreenPoint kBoardPartyCreateButton = {473, 467};
constexpr ScreenPoint kBoardMessengerButton = {317, 467};
// The board (480 x 340 at 200, 200): a leader's recruit button (478 x 22 at
// 1, 49) opens the registration window; the rows (478 x 22) start at 1, 73.
constexpr ScreenPoint kBoardRecruitButton = {440, 260};
constexpr ScreenPoint kBoardFirstRow = {440, 284};
// The registration and application windows (220 wide at 200, 200): their
// register and apply buttons at (108, 165).
constexpr ScreenPoint kBoardRegisterButton = {320, 373};
constexpr ScreenPoint kBoardApplyButton = {320, 373};
// The join request (220 x 160, centred): its accept button at (122, 136).
constexpr ScreenPoint kBoardAcceptButton = {534, 448};
// The chat window's input line.
constexpr ScreenPoint kBoardChatField = {300, 754};

constexpr const char* kBoardPartyName = "Meadow";

std::string BoardSay(const std::string& line) {
    return ClickLine(kBoardChatField) + "type " + line + "\nkey Enter\n";
}

std::string BoardLeaderScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + "key Alt+Z\n" + "wait 30\n" + ClickLine(kBoardPartyCreateButton) + "wait 30\n" + "type " +
           kBoardPartyName + "\nkey Enter\n" + "wait-chat The party was formed.\n" + "wait 30\n" +
           ClickLine(kBoardMessengerButton) + "wait 60\n" + ClickLine(kBoardRecruitButton) + "wait 30\n" +
           ClickLine(kBoardRegisterButton) + "wait-chat The party is on the board.\n" + "wait 20\n" +
           BoardSay("on the board") + "wait-chat applied\n" + "wait 40\n" + ClickLine(kBoardAcceptButton) +
           "wait-chat Corwin joined your party.\n" + "wait 40\n" + "screenshot leader\n" + "quit\n";
}

std::string BoardApplicantScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kGuestAccountName, demo_server::kGuestPassword) +
           "wait-chat on the board\n" + "wait 20\n" + "key Alt+Z\n" + "wait 30\n" + ClickLine(kBoardMessengerButton) +
           "wait 60\n" + ClickLine(kBoardFirstRow) + "wait 30\n" + ClickLine(kBoardApplyButton) + "wait 20\n" +
           BoardSay("applied") + "wait-chat You joined the party of Alder.\n" + "wait 40\n" +
           "screenshot member\n" + "quit\n";
}

TEST(WebPartyBoardEndToEndTest, AlderPutsHisPartyOnTheBoardAndAcceptsCorwinWhoApplied) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder leaderWork;
    const testkit::TempFolder applicantWork;
    e2e::TwoPlayerRun run;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayTwoScripts(programs, leaderWork, applicantWork, BoardLeaderScript,
                                                BoardApplicantScript, run));
    ASSERT_NO_FATAL_FAILURE(e2e::ExpectBothPlayersEndedCleanly(run));

    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const std::string& line :
         {"Alder founds the party \"" + std::string(kBoardPartyName) + "\"",
          std::string("web: party board entry of account 2000001 (Alder)"),
          std::string("Corwin applies to join the party of Alder"),
          std::string("Alder accepts Corwin into the party"),
          "Corwin joins the party \"" + std::string(kBoardPartyName) + "\""})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);
}

}  // namespace
