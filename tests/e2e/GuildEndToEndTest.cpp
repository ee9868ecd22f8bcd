// A guild on real processes, driven by input scripts as two players click
// and type: Alder opens the guild start panel with Alt+G, opens the name
// input with its create button, types the guild's name and presses Enter;
// he invites Corwin with "/guildinvite Corwin", Corwin accepts in the window
// that comes up; Alder's "/gc" line reaches Corwin in the guild colour and
// Corwin answers in the guild chat; Alder opens the guild window. The
// server's log must show each step, Corwin's screenshot the guild line,
// Alder's guild window the two members, and no message box may come up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "ScreenText.h"
#include "server/DemoGuildGame.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// Alt+G opens the guild start panel (200 x 100) of a player without a guild
// at its default place (230, 0); its create button (x 70, y 76 in the panel)
// opens the guild name input (150 x 100) beside it at (432, 0), whose name
// field (13, 42) has the focus and whose default button (Enter) is OK.
constexpr ScreenPoint kGuildCreateButton = {330, 86};
constexpr ScreenPoint kGuildNameField = {507, 52};
// The guild invitation's answer window (280 x 120 at 392, 320): its OK
// button at (189, 96).
constexpr ScreenPoint kGuildAcceptButton = {602, 426};
// The chat window's input line.
constexpr ScreenPoint kGuildChatField = {300, 754};
// The chat window's history, where guild lines show in 0xB4FFB4 (blue,
// green, red bytes: red 180, green 255, blue 180); white, yellow and cyan
// lines are farther from it than the tolerance.
constexpr int32_t kGuildChatLeft = 5;
constexpr int32_t kGuildChatRight = 595;
constexpr int32_t kGuildChatTop = 690;
constexpr int32_t kGuildChatBottom = 742;
constexpr int kGuildRed = 180;
constexpr int kGuildGreen = 255;
constexpr int kGuildBlue = 180;
constexpr int kGuildTolerance = 40;
constexpr size_t kGuildLinePixels = 25;

// Alt+G of a guild member opens the guild window at its saved place, by
// default (0, 34), on its information tab: the member count line "%s : %d /
// %d" (message 331, the members and the most a guild takes) at (8, 97) in
// black, font height 12, on the window's blue.
const e2e::TextPlace kGuildMembersPlace = {8, 34 + 97, false, {0, 0, 0}, {{0x64, 0x8C, 0xB0}}};

constexpr const char* kGuildName = "Oakhold";
constexpr const char* kMasterLine = "hello guild";
constexpr const char* kMemberLine = "glad to be here";

std::string GuildSay(const std::string& line) {
    return ClickLine(kGuildChatField) + "type " + line + "\nkey Enter\n";
}

std::string GuildMasterScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + "key Alt+G\n" + "wait 30\n" + ClickLine(kGuildCreateButton) + "wait 30\n" +
           ClickLine(kGuildNameField) + "type " + kGuildName + "\nkey Enter\n" +
           "wait-chat The guild was founded.\n" + "wait 30\n" + GuildSay("/guildinvite Corwin") +
           "wait 20\n" + GuildSay("invited you") + "wait-chat The guild invitation was accepted.\n" +
           "wait 30\n" + GuildSay(std::string("/gc ") + kMasterLine) + "wait-chat " + kMemberLine + "\n" +
           "wait 20\n" + "screenshot master\n" + "key Alt+G\n" + "wait 40\n" + "screenshot guild\n" +
           "quit\n";
}

std::string GuildMemberScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kGuestAccountName, demo_server::kGuestPassword) +
           "wait-chat invited you\n" + "wait 20\n" + "screenshot invited\n" + ClickLine(kGuildAcceptButton) +
           "wait-chat " + kMasterLine + "\n" + "wait 20\n" + "screenshot heard\n" +
           GuildSay(std::string("/gc ") + kMemberLine) + "wait 60\n" + "quit\n";
}

size_t GuildColourPixels(const std::string& folder, const std::string& name) {
    const std::string path = e2e::FindScreenshot(folder, name);
    EXPECT_FALSE(path.empty()) << "no screenshot " << name;
    platform::DecodedImage image;
    if (path.empty() || !e2e::DecodeScreenshot(path, image)) return 0;
    return e2e::PixelsInBoxNear(image, kGuildChatLeft, kGuildChatTop, kGuildChatRight, kGuildChatBottom, kGuildRed,
                                kGuildGreen, kGuildBlue, kGuildTolerance);
}

TEST(GuildEndToEndTest, AlderFoundsAGuildInvitesCorwinAndTheyChatInIt) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder masterWork;
    const testkit::TempFolder memberWork;
    e2e::TwoPlayerRun run;
    ASSERT_NO_FATAL_FAILURE(
        e2e::PlayTwoScripts(programs, masterWork, memberWork, GuildMasterScript, GuildMemberScript, run));
    ASSERT_NO_FATAL_FAILURE(e2e::ExpectBothPlayersEndedCleanly(run));

    const std::string log = e2e::ReadTextFile(run.serverLog);
    const std::string quoted = "\"" + std::string(kGuildName) + "\"";
    for (const std::string& line :
         {"Alder founds the guild " + quoted, "Alder invites Corwin to the guild " + quoted,
          "Corwin joins the guild " + quoted, "guild chat from Alder delivered to the online members of " + quoted,
          "guild chat from Corwin delivered to the online members of " + quoted})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);

    // Corwin's chat history had no guild-coloured line before he joined and
    // shows Alder's line in the guild colour after.
    EXPECT_LT(GuildColourPixels(run.secondFolder, "invited"), kGuildLinePixels);
    EXPECT_GE(GuildColourPixels(run.secondFolder, "heard"), kGuildLinePixels);
    EXPECT_GE(GuildColourPixels(run.firstFolder, "master"), kGuildLinePixels);

    // Alder's guild window, opened on its information tab once Corwin has
    // joined and spoken, counts the founder and each member who joined.
    size_t joined = 0;
    for (size_t at = log.find(" joins the guild " + quoted); at != std::string::npos;
         at = log.find(" joins the guild " + quoted, at + 1))
        ++joined;
    ASSERT_EQ(joined, 1u) << e2e::LogTail(run.serverLog);
    const std::string members = "Members : " + std::to_string(1 + joined) + " / " +
                                std::to_string(demo_server::DemoGuildGame::kMostMembers);
    const std::string guild = e2e::FindScreenshot(run.firstFolder, "guild");
    ASSERT_FALSE(guild.empty()) << e2e::LogTail(run.firstOutput);
    platform::DecodedImage guildImage;
    ASSERT_TRUE(e2e::DecodeScreenshot(guild, guildImage)) << guild;
    const e2e::TextMatch shown =
        e2e::FindText(guildImage, kGuildMembersPlace, e2e::DrawClientText(members, {}));
    EXPECT_TRUE(shown.Shows()) << members << ": " << shown.Describe() << "\n" << guild;
}

}  // namespace
