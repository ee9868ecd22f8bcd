// The demo world's NPCs and trades on real processes, driven by input
// scripts as a player clicks and types: a talk with the guide through his
// pages, menu and number box; a purchase from the merchant; two players who
// trade an item for money. The server's log must show each step taken, the
// screenshots what the player saw, and no message box may come up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "EndToEndRoad.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// The two NPCs as the camera shows them from the spawn point: the guide up
// and left of the player, the merchant up and right.
constexpr ScreenPoint kShopMerchant = {700, 250};
// The merchant's question: its first button buys, its second sells.
constexpr ScreenPoint kShopBuyButton = {541, 585};
// The goods window: the first row's icon (the red tonic); the purchase
// window's list, and its button that buys what the list holds.
constexpr ScreenPoint kShopFirstGoods = {55, 153};
constexpr ScreenPoint kShopPurchaseList = {420, 330};
constexpr ScreenPoint kShopPurchaseButton = {475, 418};
// The chat window's history, where the merchant's answer is printed.
constexpr int32_t kShopChatLeft = 5;
constexpr int32_t kShopChatRight = 595;
constexpr int32_t kShopChatTop = 690;
constexpr int32_t kShopChatBottom = 742;
// The text of the purchase's answer in the sample folder's message table,
// printed in cyan (0x00FFFF as red, green, blue).
constexpr const char* kShopDoneLine = "The deal is done.";
// The red tonic's icon in the sample folder is a red badge (0xD03030).
constexpr int kShopTonicRed = 0xD0;
constexpr int kShopTonicGreen = 0x30;
constexpr int kShopTonicBlue = 0x30;
// Drawn text and icons leave at least this many pixels of their colour.
constexpr size_t kShopDrawnPixels = 25;

std::string ShopDragLine(ScreenPoint from, ScreenPoint to) {
    return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
           std::to_string(to.y) + "\n";
}

// The road to the map, then: a click on the merchant and on buying; a
// screenshot of the goods; the red tonic dragged into the purchase list,
// which asks how many (3, then Enter); the purchase; its answer in the chat.
std::string ShopScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + ClickLine(kShopMerchant) + "wait 60\n" + ClickLine(kShopBuyButton) + "wait 60\n" +
           "screenshot goods\n" + ShopDragLine(kShopFirstGoods, kShopPurchaseList) + "wait 30\n" +
           "key Backspace\n" + "type 3\n" + "key Enter\n" + "wait 30\n" + ClickLine(kShopPurchaseButton) +
           "wait-chat " + kShopDoneLine + "\n" + "wait 15\n" + "screenshot bought\n" + "quit\n";
}

// The merchant's goods window opens and a purchase of three red tonics goes
// through: the server takes 150 zeny and gives the tonics, and the client
// prints the merchant's answer.
TEST(NpcShopTradeEndToEndTest, APlayerBuysThreeTonicsFromTheMerchant) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder work;
    e2e::ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayScript(programs, work, ShopScript, run));
    ASSERT_TRUE(run.clientExit.has_value()) << "the client did not end in time\n"
                                            << e2e::LogTail(run.clientOutput) << e2e::LogTail(run.serverLog);
    EXPECT_EQ(*run.clientExit, 0) << e2e::LogTail(run.clientOutput);
    EXPECT_EQ(e2e::MessageBoxLines(run.clientOutput), "");

    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const char* line : {"Alder visits Merchant's shop", "Alder buys 3 x Red Tonic"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);

    // The goods window shows the red tonic's icon in its first row.
    const std::string goods = e2e::FindScreenshot(run.clientFolder, "goods");
    ASSERT_FALSE(goods.empty()) << e2e::LogTail(run.clientOutput);
    platform::DecodedImage goodsImage;
    ASSERT_TRUE(e2e::DecodeScreenshot(goods, goodsImage)) << goods;
    EXPECT_GE(e2e::PixelsInBoxNear(goodsImage, kShopFirstGoods.x - 14, kShopFirstGoods.y - 14,
                                   kShopFirstGoods.x + 14, kShopFirstGoods.y + 14, kShopTonicRed, kShopTonicGreen,
                                   kShopTonicBlue, 40),
              kShopDrawnPixels)
        << goods;

    // The answer is printed in cyan in the chat window.
    const std::string bought = e2e::FindScreenshot(run.clientFolder, "bought");
    ASSERT_FALSE(bought.empty()) << e2e::LogTail(run.clientOutput);
    platform::DecodedImage boughtImage;
    ASSERT_TRUE(e2e::DecodeScreenshot(bought, boughtImage)) << bought;
    EXPECT_GE(e2e::PixelsInBoxNear(boughtImage, kShopChatLeft, kShopChatTop, kShopChatRight, kShopChatBottom, 0, 255,
                                   255, 100),
              kShopDrawnPixels)
        << bought;
}

}  // namespace
