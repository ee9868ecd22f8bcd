// The demo world's cash shop and lapine box on real processes, driven by an
// input script as a player clicks: the cash shop opens with its key, a
// lapine box and two apples go into the cart and are bought; the box, used
// from the inventory, takes the two apples and makes a red tonic of them.
// The server's log must show each step with the balance going down; the
// screenshots the balance before and after, the box and the apples in the
// inventory, the apples in the box, and the tonic they made; no message box
// may come up.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "EndToEndRoad.h"
#include "ScreenText.h"
#include "sample_data/SampleCashShop.h"
#include "sample_data/SampleItems.h"
#include "server/DemoWorld.h"

// Its own namespace: the scenarios share a unity batch.
namespace cashshope2e {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// The cash shop (723 x 540) opens in the middle of the screen, at (150, 114).
constexpr ScreenPoint kShop = {(e2e::kScreenWidth - 723) / 2, (e2e::kScreenHeight - 540) / 2};
// Its cells (172 x 126) stand three across from (8, 107), 175 apart; a
// cell's buy button (80 x 22) at (83, 85) of it.
constexpr ScreenPoint kShopFirstCellBuy = {kShop.x + 8 + 83 + 40, kShop.y + 107 + 85 + 11};
constexpr ScreenPoint kShopSecondCellBuy = {kShopFirstCellBuy.x + 175, kShopFirstCellBuy.y};
// The tab buttons (56 x 30) run from (8, 72), 58 apart: the recovery tab (6)
// is the seventh.
constexpr ScreenPoint kShopRecoveryTab = {kShop.x + 8 + 58 * 6 + 28, kShop.y + 72 + 15};
// The buy button (156 x 26) at (552, 508); the close button (11 x 11) at
// (723 - 14, 3).
constexpr ScreenPoint kShopBuyButton = {kShop.x + 552 + 78, kShop.y + 508 + 13};
constexpr ScreenPoint kShopClose = {kShop.x + 709 + 5, kShop.y + 3 + 5};

// The shop writes the cash balance right-aligned at (627, 51), white, bold,
// 12 high, on the dark plate of its background; the cart's total "%d C"
// centred in 154 pixels at (552, 492), white, bold, 14 high, on the plate;
// the cash row's "%d C" right-aligned at (708, 466), black, 12 high, on
// the light panel.
constexpr e2e::Rgb kPlate = {(sample_world::kWhiteTextPlateColour >> 16) & 0xFF,
                             (sample_world::kWhiteTextPlateColour >> 8) & 0xFF,
                             sample_world::kWhiteTextPlateColour & 0xFF};
constexpr e2e::Rgb kPanel = {236, 240, 246};
const e2e::TextPlace kBalancePlace = {kShop.x + 627, kShop.y + 51, true, {255, 255, 255}, {kPlate}};
const e2e::TextPlace kCashRowPlace = {kShop.x + 708, kShop.y + 466, true, {0, 0, 0}, {kPanel}};
constexpr e2e::ClientFont kBalanceFont = {0, 12, true};
constexpr e2e::ClientFont kCashRowFont = {0, 12, false};
constexpr e2e::ClientFont kTotalFont = {0, 14, true};

// The inventory (Alt+E) opens at (0, 120): its item tab's cells (32 x 32)
// run from (40, 17), the icons 4 in from a cell's corner. The tab holds the
// red tonics, the pet incubator, then what the shop put in the bag: the box
// and the apples.
constexpr ScreenPoint kInventory = {0, 120};
constexpr ScreenPoint kInventoryCell(int column) {
    return {kInventory.x + 40 + 32 * column + 16, kInventory.y + 17 + 16};
}
constexpr int kBoxColumn = 2;
constexpr int kAppleColumn = 3;
// The count of the first cell's stack at (14, 15) from its icon's corner:
// black, 11 high, with a white rim.
const e2e::TextPlace kTonicCountPlace = {kInventory.x + 44 + 14,
                                         kInventory.y + 21 + 15,
                                         false,
                                         {0, 0, 0},
                                         {{0xFF, 0xFF, 0xFF}, {0xD0, 0x30, 0x30}},
                                         3,
                                         0};

// The lapine box window (400 x 250) opens in the middle of the screen; its
// ingredient list at (241, 17) has its first row (136 x 30) 7 down; the make
// button (56 x 20) at (340, 226). With one item in the box its slot is at
// (33, 162); the box's item count and the need count are written centred in
// 14 pixels at (98, 76) and (115, 76), white, 11 high, on a dark plate.
constexpr ScreenPoint kBox = {(e2e::kScreenWidth - 400) / 2, (e2e::kScreenHeight - 250) / 2};
constexpr ScreenPoint kBoxFirstRow = {kBox.x + 241 + 68, kBox.y + 17 + 7 + 15};
constexpr ScreenPoint kBoxMake = {kBox.x + 340 + 28, kBox.y + 226 + 10};
constexpr ScreenPoint kBoxFirstSlot = {kBox.x + 33 + 12, kBox.y + 162 + 12};
constexpr e2e::ClientFont kBoxCountFont = {0, 11, false};

// The items the character gets at its first map entry are announced by a
// notice at the top of the screen for 5 s; a window that opens meanwhile
// snaps to the notice's edge. The shop opens once it is gone.
constexpr const char* kNoticesGone = "wait-ms 5500\n";

// Two clicks on one point, close enough in time to make a double click.
std::string DoubleClickLines(ScreenPoint point) { return ClickLine(point) + ClickLine(point); }
// Two clicks on one button, far enough apart in time to be two clicks.
std::string TwoClickLines(ScreenPoint point) { return ClickLine(point) + "wait-ms 700\n" + ClickLine(point); }

// The road to the map; once the map entry's notices are gone, the shop with
// its key, on its first tab; the box
// (the first tab's only good) and two apples (the recovery tab's second
// good, after the tonic) into the cart; a screenshot;
// the purchase, confirmed with Enter; a screenshot; the shop closed. The
// inventory; the box used with a double click; the apples' row taken into
// the box with a double click; a screenshot; make; a screenshot.
std::string CashShopScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + kNoticesGone + "key Alt+J\n" + "wait 60\n" + ClickLine(kShopFirstCellBuy) +
           "wait 10\n" + ClickLine(kShopRecoveryTab) + "wait 10\n" + TwoClickLines(kShopSecondCellBuy) +
           "wait 20\n" + "screenshot cart\n" + ClickLine(kShopBuyButton) + "wait 20\n" + "key Enter\n" +
           "wait 60\n" + "screenshot bought\n" + ClickLine(kShopClose) + "wait 20\n" + "key Alt+E\n" +
           "wait 30\n" + DoubleClickLines(kInventoryCell(kBoxColumn)) + "wait 60\n" +
           DoubleClickLines(kBoxFirstRow) + "wait 20\n" + "screenshot boxed\n" + ClickLine(kBoxMake) +
           "wait 60\n" + "screenshot made\n" + "quit\n";
}

// The text at its place: the screen shows it.
void ExpectText(const platform::DecodedImage& image, const e2e::TextPlace& place, const std::string& text,
                const e2e::ClientFont& font) {
    const e2e::TextMatch match = e2e::FindText(image, place, e2e::DrawClientText(text, font));
    EXPECT_TRUE(match.Shows()) << text << ": " << match.Describe();
}

// A text centred in `width` pixels from (x, y) of the screen, at its place.
e2e::TextPlace CentredPlace(int32_t x, int32_t y, int32_t width, const std::string& text,
                            const e2e::ClientFont& font, e2e::Rgb colour, e2e::Rgb around) {
    return {x + (width - e2e::ClientTextWidth(text, font)) / 2, y, false, colour, {around}};
}

// What the shop asks for one of the item.
int64_t PriceOf(int32_t itemId) {
    for (const sample_world::CashShopGood& good : sample_world::kCashShopGoods)
        if (good.itemId == itemId) return good.price;
    return 0;
}

std::string Cash(int64_t amount) { return std::to_string(amount) + " C"; }

// Drawn icons leave at least this many pixels of their colour in their cell;
// an empty cell only a few stray ones.
constexpr size_t kIconPixels = 150;
constexpr size_t kNoIconPixels = 20;

size_t PixelsOfItem(const platform::DecodedImage& image, ScreenPoint middle, int32_t itemId) {
    const sample_world::SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    const auto red = static_cast<int>((kind->colour >> 16) & 0xFF);
    const auto green = static_cast<int>((kind->colour >> 8) & 0xFF);
    const auto blue = static_cast<int>(kind->colour & 0xFF);
    return e2e::PixelsInBoxNear(image, middle.x - 12, middle.y - 12, middle.x + 12, middle.y + 12, red, green,
                                blue, 40);
}

// How far the tonics' count differs from `count` drawn at its place.
size_t TonicCountMismatch(const platform::DecodedImage& image, int count) {
    const e2e::TextMatch match =
        e2e::FindText(image, kTonicCountPlace, e2e::DrawClientText(std::to_string(count), {0, 11, false}));
    return match.inkPixels - match.inkInColour + match.strayInColour;
}

TEST(CashShopEndToEndTest, APlayerBuysABoxAndApplesAndTheBoxMakesATonicOfTheApples) {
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

    // The box and two apples are paid from the starting cash.
    const int64_t before = sample_world::kStartingCash;
    const int64_t total = PriceOf(sample_world::kLapineBoxId) + 2 * PriceOf(sample_world::kAppleId);
    const int64_t after = before - total;
    const std::string log = e2e::ReadTextFile(run.serverLog);
    size_t from = 0;
    for (const std::string& line :
         {"Alder opens the cash shop with " + std::to_string(before) + " cash",
          "Alder buys goods for " + std::to_string(total) + " cash, " + std::to_string(after) + " left",
          std::string("Alder opens a lapine box"), std::string("Alder makes a lapine box into a red tonic"),
          std::string("Alder closes the lapine box")}) {
        const size_t found = log.find(line, from);
        EXPECT_NE(found, std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);
        if (found != std::string::npos) from = found;
    }

    platform::DecodedImage cart;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "cart", cart));
    ExpectText(cart, kBalancePlace, std::to_string(before), kBalanceFont);
    ExpectText(
        cart,
        CentredPlace(kShop.x + 552, kShop.y + 492, 154, Cash(total), kTotalFont, {255, 255, 255}, kPlate),
        Cash(total), kTotalFont);

    platform::DecodedImage bought;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "bought", bought));
    ExpectText(bought, kBalancePlace, std::to_string(after), kBalanceFont);
    ExpectText(bought, kCashRowPlace, Cash(after), kCashRowFont);
    ExpectText(bought,
               CentredPlace(kShop.x + 552, kShop.y + 492, 154, Cash(0), kTotalFont, {255, 255, 255}, kPlate),
               Cash(0), kTotalFont);

    // The bag holds the box and the apples; the box holds the apples and
    // counts one item of the one it needs.
    platform::DecodedImage boxed;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "boxed", boxed));
    EXPECT_GE(PixelsOfItem(boxed, kInventoryCell(kBoxColumn), sample_world::kLapineBoxId), kIconPixels);
    EXPECT_GE(PixelsOfItem(boxed, kInventoryCell(kAppleColumn), sample_world::kAppleId), kIconPixels);
    EXPECT_GE(PixelsOfItem(boxed, kBoxFirstSlot, sample_world::kAppleId), kIconPixels);
    for (const int32_t x : {kBox.x + 98, kBox.x + 115}) {
        ExpectText(boxed, CentredPlace(x, kBox.y + 76, 14, "1", kBoxCountFont, {255, 255, 255}, kPlate), "1",
                   kBoxCountFont);
    }

    // The box and the apples are gone; the tonics are one more.
    platform::DecodedImage made;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "made", made));
    EXPECT_LE(PixelsOfItem(made, kInventoryCell(kBoxColumn), sample_world::kLapineBoxId), kNoIconPixels);
    EXPECT_LE(PixelsOfItem(made, kInventoryCell(kAppleColumn), sample_world::kAppleId), kNoIconPixels);
    EXPECT_LT(TonicCountMismatch(made, 6), TonicCountMismatch(made, 5));
    EXPECT_LT(TonicCountMismatch(boxed, 5), TonicCountMismatch(boxed, 6));
}

}  // namespace cashshope2e
