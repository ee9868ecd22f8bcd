// Player vending on real processes, driven by input scripts as two players
// click and type: Alder uses the vending skill from the shortcut bar, puts
// apples from the cart into the shop's set-up at a price and opens the shop;
// Corwin opens the shop by its sign over Alder and buys two apples; Alder
// hears of the sale, closes the shop and reads the sale log. The server's log
// must show each step and the money moved, the screenshots what the players
// saw, and no message box may come up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "ScreenText.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// Alder's side. The vending skill waits in the shortcut bar's third slot
// (F3). Its set-up window opens below the cart's mirror window: the title
// field at its top; the apples stand in the mirror's first cell, and dragged
// into the set-up window's first row they ask how many; the row's price
// field is at its right, and the OK button at the bottom opens the shop.
constexpr ScreenPoint kVendingSetupTitle = {208, 270};
constexpr ScreenPoint kVendingCartApple = {56, 153};
constexpr ScreenPoint kVendingSetupRow = {19, 310};
constexpr ScreenPoint kVendingSetupPrice = {328, 302};
constexpr ScreenPoint kVendingSetupOk = {329, 486};
// The own shop's window then stands where the mirror stood, with the apples
// left in its first cell and its close button at the bottom right; the sale
// log opens in its place, with the sold apples' icon in its first line.
constexpr ScreenPoint kVendingOwnShopApple = {256, 153};
constexpr ScreenPoint kVendingOwnShopClose = {440, 227};
constexpr ScreenPoint kVendingSaleLogIcon = {256, 153};

// Corwin's side. Alder stands four cells away, up and left of Corwin: the
// shop's sign (its coin at the left, the title beside it) floats above him.
// A double click on it opens the shop's window at the top left with the
// apples in its first row, and the purchase window beside it; the purchase
// window's buy button asks for a confirmation, whose first button buys.
constexpr ScreenPoint kVendingSign = {325, 96};
constexpr ScreenPoint kVendingSignCoin = {266, 92};
constexpr ScreenPoint kVendingShopApple = {55, 153};
constexpr ScreenPoint kVendingPurchaseList = {420, 350};
constexpr ScreenPoint kVendingBuyButton = {475, 450};
constexpr ScreenPoint kVendingConfirmButton = {577, 445};
constexpr ScreenPoint kVendingChatField = {300, 754};

// The shop: its title, five apples at 30 zido each, of which Corwin buys two.
constexpr const char* kVendingTitle = "Fresh apples";
constexpr int kVendingApplesOffered = 5;
constexpr int kVendingPrice = 30;
constexpr int kVendingApplesBought = 2;
// The sample folder's sale line (message 231: the item's name and amount).
constexpr const char* kVendingSoldLine = "Apple x 2 sold.";
// The sign's coin is amber (0xE6A817), the apple's icon green (0x40B040).
constexpr int kVendingCoinRed = 0xE6;
constexpr int kVendingCoinGreen = 0xA8;
constexpr int kVendingCoinBlue = 0x17;
constexpr int kVendingAppleRed = 0x40;
constexpr int kVendingAppleGreen = 0xB0;
constexpr int kVendingAppleBlue = 0x40;
// A drawn icon leaves at least this many pixels of its colour.
constexpr size_t kVendingIconPixels = 25;

// Corwin's purchase window stands at (280, 280), 280 wide: each row writes
// the price " %s Zido" (a comma every three digits) in black, font height
// 12, right-aligned at x = width - 18, y = 29 below the row's top, on the
// list's blue, with the list's dark edge a few pixels right of it.
const e2e::TextPlace kVendingFirstRowPricePlace = {280 + 280 - 18,       280 + 29, true, {0, 0, 0},
                                                   {{0x62, 0x8C, 0xB4}}, 3,        2};

std::string VendingDrag(ScreenPoint from, ScreenPoint to) {
    return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
           std::to_string(to.y) + "\n";
}

std::string VendingSay(const std::string& line) {
    return ClickLine(kVendingChatField) + "type " + line + "\nkey Enter\n";
}

// A count asked for by the count window: the number typed over its 1.
std::string VendingCount(int count) { return "key Backspace\ntype " + std::to_string(count) + "\nkey Enter\n"; }

std::string VendingSellerScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + "key F3\n" + "wait 40\n" + ClickLine(kVendingSetupTitle) + "type " + kVendingTitle + "\n" +
           VendingDrag(kVendingCartApple, kVendingSetupRow) + "wait 20\n" +
           VendingCount(kVendingApplesOffered) + "wait 20\n" + ClickLine(kVendingSetupPrice) + "key Backspace\n" +
           "type " + std::to_string(kVendingPrice) + "\n" + "wait 10\n" + "screenshot setup\n" +
           ClickLine(kVendingSetupOk) + "wait 40\n" + VendingSay("shop open") + "wait-chat " + kVendingSoldLine +
           "\n" + "wait 15\n" + "screenshot sold\n" + ClickLine(kVendingOwnShopClose) + "wait 40\n" +
           "screenshot salelog\n" + "quit\n";
}

std::string VendingBuyerScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kGuestAccountName, demo_server::kGuestPassword) +
           "wait-chat shop open\n" + "wait 20\n" + ClickLine(kVendingSign) + ClickLine(kVendingSign) +
           "wait 40\n" + "screenshot shop\n" + VendingDrag(kVendingShopApple, kVendingPurchaseList) +
           "wait 20\n" + VendingCount(kVendingApplesBought) + "wait 20\n" + "screenshot basket\n" +
           ClickLine(kVendingBuyButton) + "wait 20\n" + ClickLine(kVendingConfirmButton) + "wait 40\n" +
           "screenshot bought\n" + "quit\n";
}

// Pixels near a colour in the icon-sized box around a point.
size_t VendingPixelsNear(const platform::DecodedImage& image, ScreenPoint centre, int red, int green, int blue) {
    constexpr int kReach = 12;
    return e2e::PixelsInBoxNear(image, centre.x - kReach, centre.y - kReach, centre.x + kReach, centre.y + kReach,
                                red, green, blue, 40);
}

TEST(VendingEndToEndTest, APlayerOpensAShopFromTheCartAndAnotherBuysFromIt) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder sellerWork;
    const testkit::TempFolder buyerWork;
    e2e::TwoPlayerRun run;
    ASSERT_NO_FATAL_FAILURE(
        e2e::PlayTwoScripts(programs, sellerWork, buyerWork, VendingSellerScript, VendingBuyerScript, run));
    ASSERT_NO_FATAL_FAILURE(e2e::ExpectBothPlayersEndedCleanly(run));

    // Both start with 5000 zido: the two apples' 60 move from Corwin to Alder.
    const int paid = kVendingApplesBought * kVendingPrice;
    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const std::string& line :
         {std::string("Alder sets up a shop of 5 items"),
          "Alder opens the shop \"" + std::string(kVendingTitle) + "\" with 1 items",
          std::string("Corwin looks into the shop of Alder"),
          "Corwin buys " + std::to_string(kVendingApplesBought) + " x Apple from Alder",
          "Corwin pays " + std::to_string(paid) + " zido to Alder (Corwin has " + std::to_string(5000 - paid) +
              ", Alder " + std::to_string(5000 + paid) + ")",
          std::string("the shop of Alder closes: Alder closed it")})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);

    // Corwin saw the sign's coin over Alder and the apples in the shop's window.
    platform::DecodedImage shop;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.secondFolder, "shop", shop));
    EXPECT_GE(VendingPixelsNear(shop, kVendingSignCoin, kVendingCoinRed, kVendingCoinGreen, kVendingCoinBlue),
              kVendingIconPixels);
    EXPECT_GE(VendingPixelsNear(shop, kVendingShopApple, kVendingAppleRed, kVendingAppleGreen, kVendingAppleBlue),
              kVendingIconPixels);

    // Before buying, Corwin's purchase window listed the apples at the
    // price Alder asked.
    platform::DecodedImage basket;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.secondFolder, "basket", basket));
    const std::string price = " " + e2e::WithThousandsCommas(kVendingPrice) + " Zido";
    const e2e::TextMatch shown =
        e2e::FindText(basket, kVendingFirstRowPricePlace, e2e::DrawClientText(price, {}));
    EXPECT_TRUE(shown.Shows()) << "\"" << price << "\": " << shown.Describe();

    // Alder's own shop window showed the apples left after the sale, and
    // the sale log lists the sold ones once the shop is closed.
    platform::DecodedImage sold;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.firstFolder, "sold", sold));
    EXPECT_GE(
        VendingPixelsNear(sold, kVendingOwnShopApple, kVendingAppleRed, kVendingAppleGreen, kVendingAppleBlue),
        kVendingIconPixels);
    platform::DecodedImage saleLog;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.firstFolder, "salelog", saleLog));
    EXPECT_GE(
        VendingPixelsNear(saleLog, kVendingSaleLogIcon, kVendingAppleRed, kVendingAppleGreen, kVendingAppleBlue),
        kVendingIconPixels);
}

}  // namespace
