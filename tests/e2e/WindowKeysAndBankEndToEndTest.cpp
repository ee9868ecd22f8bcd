// The demo banker and the windows of the interface keys on real processes,
// driven by an input script: the player deposits zido at the banker and
// takes some back, and the bank window and the basic information window
// show the balance and the money change; then the tip box opens with Alt+T
// and closes with it again, the command list opens with Alt+Y, and the
// notes open with Alt+N, take a line and keep it in the notes file when
// Alt+N closes them. The server's log must show the deposit and the
// withdrawal, and no message box may come up.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>

#include "EndToEndRoad.h"
#include "ScreenText.h"
#include "server/DemoBankGame.h"
#include "server/DemoWorld.h"

namespace {

using e2e::ClickLine;
using e2e::ScreenPoint;
using e2e::WindowSize;

// The banker stands one cell east and four south of the spawn point. The
// bank window (280 x 153) opens in the middle of the screen, at (372, 307):
// its amount field at (78, 90), its deposit and withdraw buttons at
// (209, 77) and (209, 102), its close button at the top right.
constexpr ScreenPoint kKeysBanker = {563, 508};
constexpr int32_t kKeysBankLeft = 372;
constexpr int32_t kKeysBankTop = 307;
constexpr ScreenPoint kKeysBankAmount = {500, 405};
constexpr ScreenPoint kKeysBankDeposit = {610, 395};
constexpr ScreenPoint kKeysBankWithdraw = {610, 420};
constexpr ScreenPoint kKeysBankClose = {643, 315};

constexpr int64_t kKeysStartingZido = 5000;
constexpr int64_t kKeysDeposited = 300;
constexpr int64_t kKeysWithdrawn = 500;

// The bank writes "Balance" and "Carried" at x 30 (font height 12) and the
// amounts "%s z" 43 pixels right of the balance label's width, at y 29 and
// 46, font height 11, in black on its light panel.
constexpr e2e::ClientFont kKeysBankAmountFont = {0, 11};
const e2e::Rgb kKeysLightPanel = {0xF0, 0xFD, 0xF6};
// The basic information window writes "Zido : %s" right-aligned at (215, 116).
const e2e::TextPlace kKeysZidoPlace = {220 - 5, 116, true, {0, 0, 0}, {kKeysLightPanel}};

// The tip box (480 x 365) stands at ((1024 - 640) / 2 + 120, 120 x 768 / 480)
// = (312, 192): its bottom bar lies from y 337 of it, in the sample's bar
// colour 0xC8D4EA; the part right of the check box's label and left of the
// close button is bar alone.
constexpr int32_t kKeysTipBarLeft = 312 + 180;
constexpr int32_t kKeysTipBarTop = 192 + 340;
constexpr int32_t kKeysTipBarRight = 312 + 400;
constexpr int32_t kKeysTipBarBottom = 192 + 362;
constexpr size_t kKeysTipBarPixels = 3000;
// The command list (250 x 200) stands at (400 + 192, 200 x 768 / 480) =
// (592, 320): its tab strip at (0, 17) of it, the first tab chosen (the
// strip's top half dark, 0x4A6A9A); the names of the on/off commands from
// x 50, y 22 in black.
constexpr int32_t kKeysCommandTabLeft = 592 + 3;
constexpr int32_t kKeysCommandTabTop = 320 + 17 + 3;
constexpr size_t kKeysCommandTabPixels = 300;
constexpr size_t kKeysCommandNamePixels = 15;

// The notes (358 x 275) stand in the middle of the screen, at
// ((1024 - 358) / 2, (768 - 275) / 2) = (333, 246): a white card whose field
// (8, 8, 342 x 237) is light grey (247, 247, 247); the notes' edit field
// covers the scrolled area at (16, 16), its text in black from its top left.
constexpr int32_t kKeysNoteLeft = 333;
constexpr int32_t kKeysNoteTop = 246;
constexpr size_t kKeysNoteFieldPixels = 40000;
constexpr size_t kKeysNoteInkPixels = 20;
constexpr const char* kKeysNoteLine = "Meet Corwin at noon";

size_t KeysNoteFieldPixels(const platform::DecodedImage& image) {
    return e2e::PixelsInBoxNear(image, kKeysNoteLeft + 8, kKeysNoteTop + 8, kKeysNoteLeft + 350,
                                kKeysNoteTop + 245, 247, 247, 247, 4);
}

// The notes file below the client folder, whatever the case of its names.
std::string KeysNotesFile(const std::string& clientFolder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(clientFolder)) {
        const std::filesystem::path& path = entry.path();
        std::string name = path.filename().string();
        std::string parent = path.parent_path().filename().string();
        for (std::string* text : {&name, &parent}) {
            for (char& c : *text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (name == "notes.txt" && parent == "savedata") return path.string();
    }
    return "";
}

e2e::TextPlace KeysBankAmountPlace(int32_t row) {
    const int32_t x = kKeysBankLeft + e2e::ClientTextWidth("Balance", {}) + 43;
    return {x, kKeysBankTop + row, false, {0, 0, 0}, {kKeysLightPanel}};
}

std::string KeysBankAmount(int64_t amount) { return e2e::WithThousandsCommas(amount) + " z"; }

std::string KeysScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + ClickLine(kKeysBanker) + "wait 60\n" + ClickLine(kKeysBankAmount) + "type " +
           std::to_string(kKeysDeposited) + "\n" + ClickLine(kKeysBankDeposit) + "wait 40\n" +
           "screenshot deposited\n" + ClickLine(kKeysBankAmount) + "type " + std::to_string(kKeysWithdrawn) +
           "\n" + ClickLine(kKeysBankWithdraw) + "wait 40\n" + "screenshot withdrawn\n" +
           ClickLine(kKeysBankClose) + "wait 20\n" + "key Alt+T\n" + "wait 30\n" + "screenshot tips\n" +
           "key Alt+T\n" + "wait 10\n" + "key Alt+Y\n" + "wait 30\n" + "screenshot commands\n" + "key Alt+Y\n" +
           "wait 10\n" + "key Alt+N\n" + "wait 30\n" + "type " + kKeysNoteLine + "\n" + "wait 10\n" +
           "screenshot notes\n" + "key Alt+N\n" + "wait 30\n" + "screenshot notesclosed\n" + "quit\n";
}

void ExpectKeysText(const platform::DecodedImage& image, const e2e::TextPlace& place, const std::string& text,
                    const e2e::ClientFont& font) {
    const e2e::TextMatch shown = e2e::FindText(image, place, e2e::DrawClientText(text, font));
    EXPECT_TRUE(shown.Shows()) << text << ": " << shown.Describe();
}

TEST(WindowKeysAndBankEndToEndTest, APlayerBanksZidoAndOpensTheTipBoxTheCommandListAndTheNotesFromTheirKeys) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder work;
    e2e::ScriptedRun run;
    ASSERT_NO_FATAL_FAILURE(e2e::PlayScript(programs, work, KeysScript, run));
    ASSERT_TRUE(run.clientExit.has_value()) << "the client did not end in time\n"
                                            << e2e::LogTail(run.clientOutput) << e2e::LogTail(run.serverLog);
    EXPECT_EQ(*run.clientExit, 0) << e2e::LogTail(run.clientOutput);
    EXPECT_EQ(e2e::MessageBoxLines(run.clientOutput), "");

    const int64_t balance = demo_server::DemoBankGame::kStartingBalance;
    const std::string log = e2e::ReadTextFile(run.serverLog);
    const std::string deposit = "deposits " + std::to_string(kKeysDeposited) + ", balance " +
                                std::to_string(balance + kKeysDeposited);
    const std::string withdrawal = "withdraws " + std::to_string(kKeysWithdrawn) + ", balance " +
                                   std::to_string(balance + kKeysDeposited - kKeysWithdrawn);
    EXPECT_NE(log.find(deposit), std::string::npos) << deposit << "\n" << e2e::LogTail(run.serverLog);
    EXPECT_NE(log.find(withdrawal), std::string::npos) << withdrawal << "\n" << e2e::LogTail(run.serverLog);

    // The balance and the money after each step, in the bank and in the
    // basic information window.
    struct Step {
        const char* screenshot;
        int64_t balance;
        int64_t zido;
    };
    const Step steps[] = {
        {"deposited", balance + kKeysDeposited, kKeysStartingZido - kKeysDeposited},
        {"withdrawn", balance + kKeysDeposited - kKeysWithdrawn,
         kKeysStartingZido - kKeysDeposited + kKeysWithdrawn},
    };
    platform::DecodedImage withdrawn;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.screenshot);
        platform::DecodedImage image;
        ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, step.screenshot, image));
        ExpectKeysText(image, KeysBankAmountPlace(29), KeysBankAmount(step.balance), kKeysBankAmountFont);
        ExpectKeysText(image, KeysBankAmountPlace(46), KeysBankAmount(step.zido), kKeysBankAmountFont);
        ExpectKeysText(image, kKeysZidoPlace, "Zido : " + e2e::WithThousandsCommas(step.zido), {});
        withdrawn = image;
    }

    // Alt+T opened the tip box where nothing of its bar was before.
    platform::DecodedImage tips;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "tips", tips));
    EXPECT_GE(e2e::PixelsInBoxNear(tips, kKeysTipBarLeft, kKeysTipBarTop, kKeysTipBarRight, kKeysTipBarBottom,
                                   0xC8, 0xD4, 0xEA, 20),
              kKeysTipBarPixels);
    EXPECT_LT(e2e::PixelsInBoxNear(withdrawn, kKeysTipBarLeft, kKeysTipBarTop, kKeysTipBarRight,
                                   kKeysTipBarBottom, 0xC8, 0xD4, 0xEA, 20),
              kKeysTipBarPixels / 10);

    // Alt+T closed it again and Alt+Y opened the command list, its first tab
    // chosen and its commands listed.
    platform::DecodedImage commands;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "commands", commands));
    EXPECT_LT(e2e::PixelsInBoxNear(commands, kKeysTipBarLeft, kKeysTipBarTop, kKeysTipBarRight,
                                   kKeysTipBarBottom, 0xC8, 0xD4, 0xEA, 20),
              kKeysTipBarPixels / 10);
    EXPECT_GE(e2e::PixelsInBoxNear(commands, kKeysCommandTabLeft, kKeysCommandTabTop,
                                   kKeysCommandTabLeft + 14, kKeysCommandTabTop + 36, 0x4A, 0x6A, 0x9A, 30),
              kKeysCommandTabPixels);
    EXPECT_GE(e2e::PixelsInBoxNear(commands, 592 + 50, 320 + 22, 592 + 110, 320 + 36, 0, 0, 0, 60),
              kKeysCommandNamePixels);

    // Alt+N opened the notes where no card was before, with the typed line
    // in black; Alt+N closed them again and kept the line in the notes file.
    platform::DecodedImage notes;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "notes", notes));
    EXPECT_GE(KeysNoteFieldPixels(notes), kKeysNoteFieldPixels);
    EXPECT_LT(KeysNoteFieldPixels(commands), kKeysNoteFieldPixels / 10);
    EXPECT_GE(e2e::PixelsInBoxNear(notes, kKeysNoteLeft + 16, kKeysNoteTop + 16, kKeysNoteLeft + 216,
                                   kKeysNoteTop + 34, 0, 0, 0, 60),
              kKeysNoteInkPixels);
    platform::DecodedImage notesClosed;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.clientFolder, "notesclosed", notesClosed));
    EXPECT_LT(KeysNoteFieldPixels(notesClosed), kKeysNoteFieldPixels / 10);
    const std::string notesFile = KeysNotesFile(run.clientFolder);
    ASSERT_FALSE(notesFile.empty()) << "no SaveData/Notes.txt in " << run.clientFolder;
    EXPECT_EQ(e2e::ReadTextFile(notesFile), kKeysNoteLine);
}

}  // namespace
