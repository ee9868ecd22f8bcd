// The game's browser on real processes: a player types "/web" with the
// address of the demo server's news page; the client opens its main browser
// (the browser helper program, on an X server of the test's own) and the
// helper reports the page loaded.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "server/DemoWorld.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;

constexpr ScreenPoint kBrowserChatField = {300, 754};
// From the command to the loaded page.
constexpr std::chrono::seconds kBrowserPageLimit{60};

std::string BrowserScript(const e2e::WindowSize& characterWindow, const std::string& pageAddress) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + ClickLine(kBrowserChatField) + "type /web " + pageAddress + "\nkey Enter\n" +
           "wait-ms 90000\n" + "quit\n";
}

TEST(BrowserEndToEndTest, APlayerOpensTheNewsPageWithTheWebCommand) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const std::filesystem::path helper = std::filesystem::path(programs.client).parent_path() / "morvania-browser";
    if (!std::filesystem::exists(helper)) GTEST_SKIP() << "the browser helper is not built (no WebKitGTK)";
    const testkit::XvfbDisplay display;
    ASSERT_TRUE(display.IsRunning()) << "Xvfb is needed";
    setenv("DISPLAY", display.Name().c_str(), 1);

    const testkit::TempFolder work;
    const std::string clientFolder = work.File("client");
    std::filesystem::copy(programs.sampleFolder, clientFolder, std::filesystem::copy_options::recursive);
    e2e::ChildProcess server;
    ASSERT_NO_FATAL_FAILURE(e2e::StartServerFor(server, programs, work, clientFolder, {}));
    const std::string serverLog = work.File("server.log");
    const int webPort = e2e::WebPortFromLog(serverLog);
    ASSERT_GT(webPort, 0) << e2e::LogTail(serverLog);
    // The chat's words end at "//": the address is typed without its scheme.
    const std::string typed = "127.0.0.1:" + std::to_string(webPort) + "/news";
    const std::string page = "http://" + typed;

    const std::string scriptFile = work.File("script.txt");
    std::ofstream(scriptFile) << BrowserScript(e2e::CharacterWindowSize(clientFolder), typed);
    e2e::ChildProcess client;
    ASSERT_NO_FATAL_FAILURE(e2e::StartHeadlessClient(client, programs, work, clientFolder, scriptFile));
    const std::string clientOutput = work.File("client-output.txt");
    ASSERT_TRUE(e2e::WaitForPlayerOnTheMap(client, clientOutput)) << e2e::LogTail(clientOutput);

    const std::string loaded = "web page loaded: " + page;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20) + kBrowserPageLimit;
    bool pageLoaded = false;
    while (!pageLoaded && std::chrono::steady_clock::now() < deadline && !client.WaitFor(std::chrono::milliseconds(100)))
        pageLoaded = e2e::ReadTextFile(clientOutput).find(loaded) != std::string::npos;
    const int exitCode = client.Stop(e2e::kStopGrace);
    server.Stop(e2e::kStopGrace);

    EXPECT_TRUE(pageLoaded) << e2e::LogTail(clientOutput);
    EXPECT_EQ(exitCode, 0) << e2e::LogTail(clientOutput);
    const std::string log = e2e::ReadTextFile(serverLog);
    EXPECT_NE(log.find("web: page /news served"), std::string::npos) << e2e::LogTail(serverLog);
    // Stopping the client closed its browser.
    EXPECT_NE(e2e::ReadTextFile(clientOutput).find("~CWebBrowser() "), std::string::npos);
}

}  // namespace
