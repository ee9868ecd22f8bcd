// The demo world's storage keeper and refiner on real processes, driven by
// an input script as a player clicks, drags and types: two red tonics go
// into the storage and come back, then the iron dagger is refined once. The
// server's log must show each step taken, the screenshots what the player
// saw, and no message box may come up.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EndToEndRoad.h"
#include "ScreenText.h"
#include "sample_data/SampleItems.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// The storage keeper and the refiner as the camera shows them from the
// spawn point: the keeper down and left of the player, the refiner down and
// right.
constexpr ScreenPoint kStorageKeeper = {310, 520};
constexpr ScreenPoint kStorageRefiner = {665, 508};
// The inventory (opened with Alt+E) and its first item, the red tonics.
constexpr ScreenPoint kStorageInventoryTonic = {56, 150};
constexpr ScreenPoint kStorageInventoryFreeCell = {150, 300};
// The storage window: somewhere in its list, its first row's icon and its
// close button.
constexpr ScreenPoint kStorageList = {500, 400};
constexpr ScreenPoint kStorageFirstRow = {416, 234};
constexpr ScreenPoint kStorageCloseButton = {631, 208};
// At the refiner the inventory opens beside the refining window: its Gear
// tab and that tab's first item, the dagger; the refining window's item
// slot, its first material and its refine button.
constexpr ScreenPoint kRefineGearTab = {651, 210};
constexpr ScreenPoint kRefineInventoryDagger = {696, 33};
constexpr ScreenPoint kRefineItemSlot = {509, 435};
constexpr ScreenPoint kRefineFirstMaterial = {409, 290};
constexpr ScreenPoint kRefineButton = {507, 494};
constexpr const char* kRefineDoneLine = "Refining succeeded.";
// Drawn icons leave at least this many pixels of their colour; an empty row
// leaves only a few stray ones.
constexpr size_t kStorageIconPixels = 25;
constexpr size_t kStorageNoIconPixels = 5;

// The storage window stands at (360, 201), 457 high: at (22, height - 19)
// it writes the number of stored entries, font height 11, in 0x232323 (below
// the capacity), and right after it, one pixel further than its width, "/"
// and the capacity in black; on the light bar between two dark patterns.
// Both colours are taken as black: JPEG's grey halo around the strokes lies
// nearer 0x232323 than the bar's white.
constexpr int32_t kStorageCountX = 360 + 22;
constexpr int32_t kStorageCountY = 201 + 457 - 19;
const e2e::TextPlace kStorageCountPlace = {
    kStorageCountX, kStorageCountY, false, {0, 0, 0}, {{0xF1, 0xFD, 0xFB}}, 3, 0};
constexpr e2e::ClientFont kStorageCountFont = {0, 11};
// The demo server's storage holds at most 100 entries.
constexpr int kStorageCapacity = 100;

std::vector<e2e::TextPiece> StorageCountPieces(int count) {
    const std::string number = std::to_string(count);
    return {{number, 0, 0, true},
            {"/" + std::to_string(kStorageCapacity), 1 + e2e::ClientTextWidth(number, kStorageCountFont), 0,
             true}};
}

std::string StorageDragLine(ScreenPoint from, ScreenPoint to) {
    return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
           std::to_string(to.y) + "\n";
}

// The count box of a moved stack: the count, then Enter.
std::string StorageCountLine(int count) { return "key Backspace\ntype " + std::to_string(count) + "\nkey Enter\n"; }

// The road to the map, then: a click on the storage keeper; the inventory;
// two red tonics dragged into the storage and a screenshot; the two dragged
// back into the inventory and a screenshot; the storage closed. A click on
// the refiner; the dagger dragged from the Gear tab into the refining slot;
// the material chosen and the refine; its answer in the chat.
std::string StorageRefineScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + ClickLine(kStorageKeeper) + "wait 60\n" + "key Alt+E\n" + "wait 30\n" +
           StorageDragLine(kStorageInventoryTonic, kStorageList) + "wait 30\n" + StorageCountLine(2) +
           "wait 60\n" + "screenshot stored\n" + StorageDragLine(kStorageFirstRow, kStorageInventoryFreeCell) +
           "wait 30\n" + StorageCountLine(2) + "wait 60\n" + "screenshot taken\n" +
           ClickLine(kStorageCloseButton) + "wait 60\n" + ClickLine(kStorageRefiner) + "wait 60\n" +
           ClickLine(kRefineGearTab) + "wait 20\n" + StorageDragLine(kRefineInventoryDagger, kRefineItemSlot) +
           "wait 40\n" + ClickLine(kRefineFirstMaterial) + "wait 20\n" + ClickLine(kRefineButton) +
           "wait-chat " + kRefineDoneLine + "\n" + "wait 15\n" + "quit\n";
}

// The red tonic's icon in the sample folder is a badge of its colour.
size_t StorageTonicPixels(const platform::DecodedImage& image) {
    const uint32_t colour = sample_world::FindSampleItem(sample_world::kRedTonicId)->colour;
    return e2e::PixelsInBoxNear(image, kStorageFirstRow.x - 14, kStorageFirstRow.y - 14, kStorageFirstRow.x + 14,
                                kStorageFirstRow.y + 14, static_cast<int>(colour >> 16 & 0xFF),
                                static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour & 0xFF), 40);
}

// Two tonics go into the storage, show in its first row and come back out;
// the dagger rises to +1 at the refiner, which takes one tonic for it.
TEST(StorageRefineEndToEndTest, APlayerStoresAndTakesBackTonicsThenRefinesTheDagger) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder work;
    e2e::ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayScript(programs, work, StorageRefineScript, run));
    ASSERT_TRUE(run.clientExit.has_value()) << "the client did not end in time\n"
                                            << e2e::LogTail(run.clientOutput) << e2e::LogTail(run.serverLog);
    EXPECT_EQ(*run.clientExit, 0) << e2e::LogTail(run.clientOutput);
    EXPECT_EQ(e2e::MessageBoxLines(run.clientOutput), "");

    // Each step in its order.
    const std::string log = e2e::ReadTextFile(run.serverLog);
    size_t from = 0;
    for (const char* line : {"Alder opens the storage (0 entries)", "Alder stores 2 x Red Tonic",
                             "Alder takes 2 x Red Tonic from the storage", "Alder closes the storage",
                             "Alder visits the refiner", "Alder refines Iron Dagger to +1"}) {
        const size_t found = log.find(line, from);
        EXPECT_NE(found, std::string::npos) << line << "\n" << e2e::LogTail(run.serverLog);
        if (found != std::string::npos) from = found;
    }

    // The stored tonics fill the storage's first row; once taken back the
    // row is empty.
    const std::string stored = e2e::FindScreenshot(run.clientFolder, "stored");
    const std::string taken = e2e::FindScreenshot(run.clientFolder, "taken");
    ASSERT_FALSE(stored.empty() || taken.empty()) << e2e::LogTail(run.clientOutput);
    platform::DecodedImage storedImage;
    platform::DecodedImage takenImage;
    ASSERT_TRUE(e2e::DecodeScreenshot(stored, storedImage)) << stored;
    ASSERT_TRUE(e2e::DecodeScreenshot(taken, takenImage)) << taken;
    EXPECT_GE(StorageTonicPixels(storedImage), kStorageIconPixels) << stored;
    EXPECT_LE(StorageTonicPixels(takenImage), kStorageNoIconPixels) << taken;

    // The count under the list: the empty storage holds one entry once the
    // tonics are in, and none once they are out.
    for (const auto& [image, count] : {std::pair{&storedImage, 1}, std::pair{&takenImage, 0}}) {
        SCOPED_TRACE(count);
        const e2e::TextMatch shown = e2e::FindText(
            *image, kStorageCountPlace, e2e::DrawClientText(StorageCountPieces(count), kStorageCountFont));
        EXPECT_TRUE(shown.Shows()) << shown.Describe();
    }
}

}  // namespace
