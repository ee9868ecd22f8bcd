// The hair stylist of the demo world on real processes, driven by an input
// script: the player opens the styling shop at the stylist, picks the first
// hair colour, buys it and closes the shop. The server's log must show the
// purchase, and the figure on the map must wear the new hair: the head's
// main colour turns from the sample head's own to the bought colour, while
// the body keeps the job's blue.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "EndToEndRoad.h"
#include "sample_data/SampleSprites.h"
#include "sample_data/SampleStyling.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// The hair stylist stands three cells east and one north of the spawn point.
constexpr ScreenPoint kStylistOnScreen = {654, 322};
// The shop (400 x 250) opens in the middle of the screen, at (312, 259); its
// hair page at (40, 17) of it, the first colour chip (16 x 16) at (40, 134)
// of the page; the buy button at (316, 226) and the close button at
// (386, 3) of the shop.
constexpr int32_t kShopLeft = (e2e::kScreenWidth - 400) / 2;
constexpr int32_t kShopTop = (e2e::kScreenHeight - 250) / 2;
constexpr ScreenPoint kFirstChip = {kShopLeft + 40 + 40 + 8, kShopTop + 17 + 134 + 8};
constexpr ScreenPoint kBuyButton = {kShopLeft + 316 + 30, kShopTop + 226 + 10};
constexpr ScreenPoint kCloseButton = {kShopLeft + 386 + 5, kShopTop + 3 + 5};
// The shop's light panel (bg_styling.bmp) along its bottom edge, left of the buy button.
constexpr int32_t kPanelLeft = kShopLeft + 220;
constexpr int32_t kPanelTop = kShopTop + 224;
constexpr size_t kPanelPixels = 500;

// The player stands in the middle of the screen; its body (24 x 40) rises
// from the feet, its head (20 x 20) sits centred 46 pixels above them. Each
// box leaves a few pixels for the camera's scale.
constexpr int32_t kBodyLeft = e2e::kScreenWidth / 2 - 14;
constexpr int32_t kBodyTop = e2e::kScreenHeight / 2 - 34;
constexpr int32_t kBodyRight = e2e::kScreenWidth / 2 + 14;
constexpr int32_t kBodyBottom = e2e::kScreenHeight / 2 + 2;
constexpr size_t kBodyPixels = 200;
constexpr int32_t kHeadCentreY = e2e::kScreenHeight / 2 + sample_data::kHeadCentreY;
constexpr int32_t kHeadLeft = e2e::kScreenWidth / 2 - 14;
constexpr int32_t kHeadTop = kHeadCentreY - 14;
constexpr int32_t kHeadRight = e2e::kScreenWidth / 2 + 14;
constexpr int32_t kHeadBottom = kHeadCentreY + 8;
// The head's main colour fills about 190 of its pixels at the camera's
// usual scale.
constexpr size_t kHairPixels = 80;
constexpr int kColourTolerance = 30;

uint8_t Red(uint32_t rgb) { return static_cast<uint8_t>(rgb >> 16); }
uint8_t Green(uint32_t rgb) { return static_cast<uint8_t>(rgb >> 8); }
uint8_t Blue(uint32_t rgb) { return static_cast<uint8_t>(rgb); }

size_t HeadPixelsOf(const platform::DecodedImage& image, uint32_t rgb) {
    return e2e::PixelsInBoxNear(image, kHeadLeft, kHeadTop, kHeadRight, kHeadBottom, Red(rgb), Green(rgb), Blue(rgb),
                                kColourTolerance);
}

// The first demo character's job draws its body in blue.
size_t BluePixelsOfTheBody(const platform::DecodedImage& image) {
    return e2e::PixelsInBoxNear(image, kBodyLeft, kBodyTop, kBodyRight, kBodyBottom, 70, 130, 200, kColourTolerance);
}

std::string StylingScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\nscreenshot before\n" + ClickLine(kStylistOnScreen) + "wait 60\nscreenshot shop\n" +
           ClickLine(kFirstChip) + "wait 20\n" + ClickLine(kBuyButton) +
           "wait 30\nkey Enter\nwait 60\n" + ClickLine(kCloseButton) + "wait 40\nscreenshot after\nquit\n";
}

TEST(StylingShopEndToEndTest, APlayerBuysAHairColourAtTheStylistAndTheFigureWearsIt) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder work;
    e2e::ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayScript(programs, work, StylingScript, run));
    ASSERT_TRUE(run.clientExit.has_value()) << "the client did not end in time\n"
                                            << e2e::LogTail(run.clientOutput) << e2e::LogTail(run.serverLog);
    EXPECT_EQ(*run.clientExit, 0) << e2e::LogTail(run.clientOutput);

    const std::string log = e2e::ReadTextFile(run.serverLog);
    const int32_t price = sample_world::kStylingTables[0].zido;
    const std::string purchase = "buys 1 styling changes for " + std::to_string(price) + " zido";
    EXPECT_NE(log.find(purchase), std::string::npos) << purchase << "\n" << e2e::LogTail(run.serverLog);

    platform::DecodedImage shop;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "shop", shop));
    EXPECT_GE(e2e::PixelsInBoxNear(shop, kPanelLeft, kPanelTop, kPanelLeft + 80, kPanelTop + 24, 0xE8, 0xEC,
                                   0xF4, 8),
              kPanelPixels);

    // The first chip is the first hair colour.
    const uint32_t hair = sample_world::kHairColours[0];
    platform::DecodedImage before;
    platform::DecodedImage after;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "before", before));
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "after", after));
    // A few pixels near a colour remain where JPEG blurs the edges and the
    // map's snow falls.
    EXPECT_GE(HeadPixelsOf(before, sample_data::kHeadRgb), kHairPixels);
    EXPECT_LT(HeadPixelsOf(before, hair), kHairPixels / 4);
    EXPECT_GE(HeadPixelsOf(after, hair), kHairPixels);
    EXPECT_LT(HeadPixelsOf(after, sample_data::kHeadRgb), kHairPixels / 4);
    // Only the hair changed: the body is as blue as before.
    EXPECT_GE(BluePixelsOfTheBody(before), kBodyPixels);
    EXPECT_GE(BluePixelsOfTheBody(after), kBodyPixels);
}

}  // namespace
