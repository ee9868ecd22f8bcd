// The store search on real processes, driven by input scripts as two
// players click and type: Alder opens a shop of apples from his cart as in
// the vending road; Corwin opens the store search with the demo's chat
// command, searches the apples, sees Alder's offer in the result list and
// opens Alder's shop from it with a double click on the shop's title. The
// server's log must show each step, the screenshots what Corwin saw, and no
// message box may come up.

#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "ScreenText.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// Alder's side, as in the vending road: the vending skill in the shortcut
// bar's third slot (F3), the set-up window's title field, the cart's apple,
// the set-up's first row, its price field and its OK button.
constexpr ScreenPoint kSearchSetupTitle = {208, 270};
constexpr ScreenPoint kSearchCartApple = {56, 153};
constexpr ScreenPoint kSearchSetupRow = {19, 310};
constexpr ScreenPoint kSearchSetupPrice = {328, 302};
constexpr ScreenPoint kSearchSetupOk = {329, 486};
constexpr ScreenPoint kSearchChatField = {300, 754};

// Corwin's side. The search window stands where the sample scripts place it
// on a 1024 x 768 screen, (287, 184): its item field at (100, 36), its find
// button at the right (width 450 - 45, 56), the first result row from y 100
// with the offer's icon at x 13 and the shop's title from x 50 to 160.
constexpr ScreenPoint kSearchWindow = {287, 184};
constexpr ScreenPoint kSearchItemField = {kSearchWindow.x + 130, kSearchWindow.y + 44};
constexpr ScreenPoint kSearchFindButton = {kSearchWindow.x + 405 + 21, kSearchWindow.y + 56 + 10};
constexpr ScreenPoint kSearchFirstOfferIcon = {kSearchWindow.x + 13 + 12, kSearchWindow.y + 100 + 12};
constexpr ScreenPoint kSearchFirstOfferTitle = {kSearchWindow.x + 100, kSearchWindow.y + 112};
// The shop's window then opens at the top left with the apples in its
// first row.
constexpr ScreenPoint kSearchShopApple = {55, 153};

constexpr const char* kSearchShopTitle = "Fresh apples";
constexpr int kSearchApplesOffered = 5;
constexpr int kSearchPrice = 30;
// The apple's icon is green (0x40B040); a drawn icon leaves at least this
// many pixels of its colour.
constexpr int kSearchAppleRed = 0x40;
constexpr int kSearchAppleGreen = 0xB0;
constexpr int kSearchAppleBlue = 0x40;
constexpr size_t kSearchIconPixels = 25;

std::string SearchDrag(ScreenPoint from, ScreenPoint to) {
    return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) +
           " " + std::to_string(to.y) + "\n";
}

std::string SearchSay(const std::string& line) {
    return ClickLine(kSearchChatField) + "type " + line + "\nkey Enter\n";
}

std::string SearchCount(int count) {
    return "key Backspace\ntype " + std::to_string(count) + "\nkey Enter\n";
}

std::string SearchSellerScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + "key F3\n" + "wait 40\n" + ClickLine(kSearchSetupTitle) + "type " +
           kSearchShopTitle + "\n" + SearchDrag(kSearchCartApple, kSearchSetupRow) + "wait 20\n" +
           SearchCount(kSearchApplesOffered) + "wait 20\n" + ClickLine(kSearchSetupPrice) +
           "key Backspace\n" + "type " + std::to_string(kSearchPrice) + "\n" + "wait 10\n" +
           ClickLine(kSearchSetupOk) + "wait 40\n" + SearchSay("shop open") + "wait-chat search done\n" +
           "wait 10\n" + "quit\n";
}

std::string SearchBuyerScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kGuestAccountName, demo_server::kGuestPassword) +
           "wait-chat shop open\n" + "wait 20\n" + SearchSay("!storesearch") + "wait 40\n" +
           ClickLine(kSearchItemField) + "type Apple\n" + "wait 10\n" + ClickLine(kSearchFindButton) +
           "wait 40\n" + "screenshot search\n" + ClickLine(kSearchFirstOfferTitle) +
           ClickLine(kSearchFirstOfferTitle) + "wait 40\n" + "screenshot shop\n" + SearchSay("search done") +
           "wait 20\n" + "quit\n";
}

size_t SearchPixelsNear(const platform::DecodedImage& image, ScreenPoint centre, int red, int green,
                        int blue) {
    constexpr int kReach = 12;
    return e2e::PixelsInBoxNear(image, centre.x - kReach, centre.y - kReach, centre.x + kReach,
                                centre.y + kReach, red, green, blue, 40);
}

TEST(StoreSearchEndToEndTest, APlayerFindsTheApplesAnotherSellsAndOpensTheShopFromTheResult) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder sellerWork;
    const testkit::TempFolder buyerWork;
    e2e::TwoPlayerRun run;
    ASSERT_NO_FATAL_FAILURE(
        e2e::PlayTwoScripts(programs, sellerWork, buyerWork, SearchSellerScript, SearchBuyerScript, run));
    ASSERT_NO_FATAL_FAILURE(e2e::ExpectBothPlayersEndedCleanly(run));

    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const std::string& line :
         {"Alder opens the shop \"" + std::string(kSearchShopTitle) + "\" with 1 items",
          std::string("Corwin opens the store search"), std::string("Corwin searches the stores: 1 offers"),
          std::string("Corwin looks into the shop of Alder")})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);

    // The result list showed the apples' offer; the shop opened from it.
    platform::DecodedImage search;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.secondFolder, "search", search));
    EXPECT_GE(
        SearchPixelsNear(search, kSearchFirstOfferIcon, kSearchAppleRed, kSearchAppleGreen, kSearchAppleBlue),
        kSearchIconPixels);
    platform::DecodedImage shop;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.secondFolder, "shop", shop));
    EXPECT_GE(SearchPixelsNear(shop, kSearchShopApple, kSearchAppleRed, kSearchAppleGreen, kSearchAppleBlue),
              kSearchIconPixels);
}

}  // namespace
