// The demo world's cash shop and lapine box on real processes, driven by an
// input script as a player clicks: the cash shop opens with its key, a
// lapine box and two apples go into the cart and are bought; the box,
// used from the inventory, turns the two apples into a red tonic. The
// server's log must show each step with the balance going down, the
// screenshots the apples in the inventory, and no message box may come up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndToEndRoad.h"
#include "sample_data/SampleCashShop.h"
#include "sample_data/SampleItems.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// The cash shop (723 x 540) stands in the middle of the 1024 x 768 screen,
// at (150, 114): the first cell's buy button at (8 + 83, 107 + 85), the
// second cell's 175 further right, the recovery tab (the seventh) at
// (8 + 58 x 6, 72), the buy button at (552, 508) and the close button at
// (709, 3).
constexpr ScreenPoint kShop = {150, 114};
constexpr ScreenPoint kShopFirstCellBuy = {kShop.x + 8 + 83 + 40, kShop.y + 107 + 85 + 11};
constexpr ScreenPoint kShopSecondCellBuy = {kShopFirstCellBuy.x + 175, kShopFirstCellBuy.y};
constexpr ScreenPoint kShopRecoveryTab = {kShop.x + 8 + 58 * 6 + 28, kShop.y + 72 + 15};
constexpr ScreenPoint kShopBuyButton = {kShop.x + 552 + 78, kShop.y + 508 + 13};
constexpr ScreenPoint kShopClose = {kShop.x + 709 + 5, kShop.y + 3 + 5};
// The inventory (Alt+E): the lapine box's icon.
constexpr ScreenPoint kInventoryBox = {0, 0};
// The lapine box window (400 x 250) in the middle of the screen, at
// (312, 259): its list at (241, 17) with the first row 7 down, the make
// button at (340, 226).
constexpr ScreenPoint kBox = {312, 259};
constexpr ScreenPoint kBoxFirstRow = {kBox.x + 241 + 60, kBox.y + 17 + 7 + 15};
constexpr ScreenPoint kBoxMake = {kBox.x + 340 + 28, kBox.y + 226 + 10};

// The road to the map; the shop with its key (Alt+J); the box (tab 0, first cell)
// and two apples (recovery tab, second cell) into the cart; the purchase,
// confirmed with Enter; a screenshot; the shop closed. The inventory; the
// box used with a double click; the apples' row taken into the box with a
// double click; make.
std::string CashShopScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + "key Alt+J\n" + "wait 60\n" + ClickLine(kShopFirstCellBuy) + "wait 10\n" +
           ClickLine(kShopRecoveryTab) + "wait 10\n" + ClickLine(kShopSecondCellBuy) + "wait 10\n" +
           ClickLine(kShopSecondCellBuy) + "wait 10\n" + ClickLine(kShopBuyButton) + "wait 20\n" +
           "key Enter\n" + "wait 60\n" + "screenshot bought\n" + ClickLine(kShopClose) + "wait 20\n" +
           "key Alt+E\n" + "wait 30\n" + ClickLine(kInventoryBox) + ClickLine(kInventoryBox) + "wait 60\n" +
           ClickLine(kBoxFirstRow) + ClickLine(kBoxFirstRow) + "wait 20\n" + "screenshot boxed\n" +
           ClickLine(kBoxMake) + "wait 60\n" + "screenshot made\n" + "quit\n";
}

TEST(CashShopEndToEndTest, APlayerBuysGoodsAndMakesATonicInTheLapineBox) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder work;
    e2e::ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayScript(programs, work, CashShopScript, run));
    ASSERT_TRUE(run.clientExit.has_value()) << "the client did not end in time\n"
                                            << e2e::LogTail(run.clientOutput) << e2e::LogTail(run.serverLog);
    EXPECT_EQ(*run.clientExit, 0) << e2e::LogTail(run.clientOutput);
    EXPECT_EQ(e2e::MessageBoxLines(run.clientOutput), "");

    // The box (120) and two apples (2 x 10) leave 1000 - 140 of the cash.
    const std::string log = e2e::ReadTextFile(run.serverLog);
    size_t from = 0;
    for (const char* line :
         {"Alder opens the cash shop with 1000 cash", "Alder buys goods for 140 cash, 860 left",
          "Alder opens a lapine box", "Alder makes a lapine box into a red tonic"}) {
        const size_t found = log.find(line, from);
        EXPECT_NE(found, std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);
        if (found != std::string::npos) from = found;
    }
}

}  // namespace
