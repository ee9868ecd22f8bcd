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
#include "ScreenText.h"
#include "sample_data/SampleItems.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// The two NPCs as the camera shows them from the spawn point: the guide up
// and left of the player, the merchant up and right.
constexpr ScreenPoint kTalkGuide = {372, 262};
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
// The demo characters start with 5,000 zido; the purchase takes three tonics.
constexpr int64_t kShopStartingZido = 5000;
constexpr int64_t kShopTonicsBought = 3;
// The basic information window, 220 wide at the top left corner, writes the
// money "Zido : %s" (a comma every three digits) in black, font height 12,
// right-aligned at x = width - 5, y = 116, on its light panel.
const e2e::TextPlace kShopZidoPlace = {220 - 5, 116, true, {0, 0, 0}, {{0xF0, 0xFD, 0xF6}}};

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
// through: the server takes 150 zido and gives the tonics, and the client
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

    // The money the player reads afterwards: the start less the tonics at
    // the merchant's price.
    const int64_t price = sample_world::FindSampleItem(sample_world::kRedTonicId)->price;
    const std::string zido =
        "Zido : " + e2e::WithThousandsCommas(kShopStartingZido - kShopTonicsBought * price);
    const e2e::TextMatch shown = e2e::FindText(boughtImage, kShopZidoPlace, e2e::DrawClientText(zido, {}));
    EXPECT_TRUE(shown.Shows()) << zido << ": " << shown.Describe() << "\n" << bought;
}

// The conversation window's button (Next, then Close on the last page), the
// menu's second entry and its OK button.
constexpr ScreenPoint kTalkDialogButton = {455, 265};
constexpr ScreenPoint kTalkSecondEntry = {302, 349};
constexpr ScreenPoint kTalkMenuOk = {409, 406};
// The guide's picture: its face (0xF0C8A0) lies around this point.
constexpr ScreenPoint kTalkPictureFace = {472, 280};
constexpr int kTalkFaceRed = 0xF0;
constexpr int kTalkFaceGreen = 0xC8;
constexpr int kTalkFaceBlue = 0xA0;
// The face covers thousands of pixels; none of its colour is left once the
// picture is hidden.
constexpr size_t kTalkFacePixels = 800;
constexpr size_t kTalkNoFacePixels = 40;

size_t TalkFacePixels(const platform::DecodedImage& image) {
    return e2e::PixelsInBoxNear(image, kTalkPictureFace.x - 40, kTalkPictureFace.y - 40, kTalkPictureFace.x + 40,
                                kTalkPictureFace.y + 40, kTalkFaceRed, kTalkFaceGreen, kTalkFaceBlue, 24);
}

// The road to the map, then: a click on the guide; Next twice; the second
// entry of the menu and OK; the number 42 and Enter; a screenshot of the
// last page; its Close button and a screenshot after it.
std::string TalkScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + ClickLine(kTalkGuide) + "wait 40\n" + ClickLine(kTalkDialogButton) + "wait 30\n" +
           ClickLine(kTalkDialogButton) + "wait 30\n" + ClickLine(kTalkSecondEntry) + "wait 10\n" +
           ClickLine(kTalkMenuOk) + "wait 30\n" + "key Backspace\n" + "type 42\n" + "key Enter\n" + "wait 40\n" +
           "screenshot answered\n" + ClickLine(kTalkDialogButton) + "wait 40\n" + "screenshot closed\n" +
           "quit\n";
}

// A player talks to the guide through both pages, the menu and the number
// box: the server hears each answer, the last page shows with the guide's
// picture, and the close hides the picture.
TEST(NpcShopTradeEndToEndTest, APlayerTalksToTheGuideThroughHisMenuAndNumberBox) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder work;
    e2e::ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayScript(programs, work, TalkScript, run));
    ASSERT_TRUE(run.clientExit.has_value()) << "the client did not end in time\n"
                                            << e2e::LogTail(run.clientOutput) << e2e::LogTail(run.serverLog);
    EXPECT_EQ(*run.clientExit, 0) << e2e::LogTail(run.clientOutput);
    EXPECT_EQ(e2e::MessageBoxLines(run.clientOutput), "");

    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const char* line : {"Alder talks to Guide", "Alder chooses \"Where does the portal lead?\"",
                             "Alder says the number 42", "Alder ends the talk with Guide"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);

    const std::string answered = e2e::FindScreenshot(run.clientFolder, "answered");
    const std::string closed = e2e::FindScreenshot(run.clientFolder, "closed");
    ASSERT_FALSE(answered.empty() || closed.empty()) << e2e::LogTail(run.clientOutput);
    platform::DecodedImage answeredImage;
    platform::DecodedImage closedImage;
    ASSERT_TRUE(e2e::DecodeScreenshot(answered, answeredImage)) << answered;
    ASSERT_TRUE(e2e::DecodeScreenshot(closed, closedImage)) << closed;
    EXPECT_GE(TalkFacePixels(answeredImage), kTalkFacePixels) << answered;
    EXPECT_LE(TalkFacePixels(closedImage), kTalkNoFacePixels) << closed;
}

// The trade window stands at (292, 160): the partner's amount is drawn
// right-aligned at its x 499 and 500 (y 331) in the amount's colour, and
// then at x 500, y 332 in dark grey (0x323232), font 1, height 16. The grey
// copy, a whole glyph shape a pixel lower, is what JPEG keeps of the thin
// coloured strokes on the light background.
constexpr int32_t kTradeWindowLeft = 292;
constexpr int32_t kTradeWindowTop = 160;
const e2e::TextPlace kTradePartnerAmountPlace = {kTradeWindowLeft + 500,
                                                 kTradeWindowTop + 331,
                                                 true,
                                                 {0x32, 0x32, 0x32},
                                                 {{0xEF, 0xF8, 0xF7}, {0, 0xFF, 0xFF}}};

std::vector<e2e::TextPiece> TradeAmountPieces(const std::string& amount) {
    return {{amount, -1, 0, false}, {amount, 0, 0, false}, {amount, 0, 1, true}};
}

// Trading: Alder right-clicks Corwin, who stands four cells away, and asks
// for a trade from the popup menu; Corwin accepts, offers 300 zido and locks;
// Alder sees the offer, offers two red tonics, locks and confirms; Corwin
// confirms. The two scripts keep in step through public chat lines.
constexpr ScreenPoint kTradeCorwin = {716, 505};
constexpr ScreenPoint kTradePopupItem = {770, 512};
constexpr ScreenPoint kTradeAcceptButton = {407, 303};
constexpr ScreenPoint kTradeMoneyEntry = {480, 496};
constexpr ScreenPoint kTradeOkButton = {315, 523};
constexpr ScreenPoint kTradeConfirmButton = {570, 522};
constexpr ScreenPoint kTradeInventoryTonic = {56, 150};
constexpr ScreenPoint kTradeOwnFirstSlot = {320, 196};
constexpr ScreenPoint kTradeChatField = {300, 754};
constexpr const char* kTradeCompleteLine = "The trade is complete.";

std::string TradeSay(const std::string& line) { return ClickLine(kTradeChatField) + "type " + line + "\nkey Enter\n"; }

std::string TradeAskerScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + "right-click " + std::to_string(kTradeCorwin.x) + " " +
           std::to_string(kTradeCorwin.y) + "\n" + "wait 20\n" + ClickLine(kTradePopupItem) + "wait 20\n" +
           TradeSay("trade asked") + "wait-chat money locked\n" + "wait 20\n" + "screenshot offered\n" +
           "key Alt+E\n" + "wait 20\n" + ShopDragLine(kTradeInventoryTonic, kTradeOwnFirstSlot) +
           "wait 20\n" + "key Backspace\n" + "type 2\n" + "key Enter\n" + "wait 30\n" +
           ClickLine(kTradeOkButton) + "wait 30\n" + ClickLine(kTradeConfirmButton) + "wait 20\n" +
           TradeSay("tonics confirmed") + "wait-chat " + kTradeCompleteLine + "\n" + "wait 15\n" +
           "screenshot traded\n" + "quit\n";
}

std::string TradePartnerScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kGuestAccountName, demo_server::kGuestPassword) +
           "wait-chat trade asked\n" + "wait 20\n" + ClickLine(kTradeAcceptButton) + "wait 30\n" +
           ClickLine(kTradeMoneyEntry) + "key Backspace\n" + "type 300\n" + "wait 10\n" +
           ClickLine(kTradeOkButton) + "wait 30\n" + TradeSay("money locked") + "wait-chat tonics confirmed\n" +
           "wait 20\n" + ClickLine(kTradeConfirmButton) + "wait-chat " + kTradeCompleteLine + "\n" + "wait 15\n" +
           "screenshot traded\n" + "quit\n";
}

TEST(NpcShopTradeEndToEndTest, TwoPlayersTradeTonicsForMoney) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder askerWork;
    const testkit::TempFolder partnerWork;
    e2e::TwoPlayerRun run;
    ASSERT_NO_FATAL_FAILURE(
        e2e::PlayTwoScripts(programs, askerWork, partnerWork, TradeAskerScript, TradePartnerScript, run));
    ASSERT_NO_FATAL_FAILURE(e2e::ExpectBothPlayersEndedCleanly(run));

    const std::string log = e2e::ReadTextFile(run.serverLog);
    for (const char* line : {"Alder asks Corwin for a trade", "Corwin trades with Alder", "Corwin offers 300 zido",
                             "Alder offers 2 x Red Tonic", "Alder and Corwin traded"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);

    // Alder's trade window showed the money Corwin offered, as the server
    // took it.
    const std::vector<std::vector<int>> offers =
        e2e::LoggedNumbers(run.serverLog, "Corwin offers ([0-9]+) zido");
    ASSERT_EQ(offers.size(), 1u) << e2e::LogTail(run.serverLog);
    const std::string offered = e2e::FindScreenshot(run.firstFolder, "offered");
    ASSERT_FALSE(offered.empty()) << e2e::LogTail(run.firstOutput);
    platform::DecodedImage offeredImage;
    ASSERT_TRUE(e2e::DecodeScreenshot(offered, offeredImage)) << offered;
    const std::string amount = e2e::WithThousandsCommas(offers[0][0]);
    const e2e::TextMatch shown = e2e::FindText(offeredImage, kTradePartnerAmountPlace,
                                               e2e::DrawClientText(TradeAmountPieces(amount), {1, 16}));
    EXPECT_TRUE(shown.Shows()) << amount << ": " << shown.Describe() << "\n" << offered;

    // Both see the trade's end in cyan in their chat windows.
    for (const std::string& folder : {run.firstFolder, run.secondFolder}) {
        const std::string traded = e2e::FindScreenshot(folder, "traded");
        ASSERT_FALSE(traded.empty()) << folder;
        platform::DecodedImage image;
        ASSERT_TRUE(e2e::DecodeScreenshot(traded, image)) << traded;
        EXPECT_GE(e2e::PixelsInBoxNear(image, kShopChatLeft, kShopChatTop, kShopChatRight, kShopChatBottom, 0, 255,
                                       255, 100),
                  kShopDrawnPixels)
            << traded;
    }
}

}  // namespace
