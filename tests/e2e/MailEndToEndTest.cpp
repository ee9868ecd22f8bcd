// Mail on real processes, driven by input scripts as two players click and
// type: Alder opens the mailbox with its key, writes to Corwin, has the
// name checked, drops a red tonic from the inventory on the letter, adds
// 100 zido and sends; Corwin opens the mailbox, reads the mail and takes the
// tonic (with a quick second click on the take button) and the zido, then
// asks for both once more, which the post office refuses. The server's log
// must show one send and one take of each, the screenshots the tonic and
// the money where they went, and no message box may come up (a picture the
// mail windows name but the sample folder lacks would bring one).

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

// The mailbox stands at (292, 160): its write button at its top right, the
// title of its first mail in the first row.
constexpr ScreenPoint kMailWriteButton = {583, 190};
constexpr ScreenPoint kMailFirstTitle = {378, 290};
// The letter stands at (312, 192): the recipient's field and its check
// button, the zido field, the first item slot and the send button.
constexpr ScreenPoint kMailRecipientField = {390, 227};
constexpr ScreenPoint kMailCheckButton = {500, 227};
constexpr ScreenPoint kMailZidoField = {397, 547};
constexpr ScreenPoint kMailFirstSlot = {354, 513};
constexpr ScreenPoint kMailSendButton = {573, 578};
// The mail read stands where the letter stood: the take buttons of its items
// and of its zido at its right.
constexpr ScreenPoint kMailTakeItemsButton = {584, 517};
constexpr ScreenPoint kMailTakeZidoButton = {584, 550};
// The inventory (Alt+E) opens at (0, 120), under the basic information
// window; the red tonics lie in its first cell.
constexpr ScreenPoint kMailInventory = {0, 120};
constexpr ScreenPoint kMailInventoryTonic = {kMailInventory.x + 56, kMailInventory.y + 30};
// The inventory draws the first cell's icon at (40 + 4, 17 + 4) and the
// count over it at (14, 15) from the icon's corner: black, font height 11,
// with a white rim.
const e2e::TextPlace kMailTonicCountPlace = {
    kMailInventory.x + 44 + 14, kMailInventory.y + 21 + 15, false, {0, 0, 0}, {{0xFF, 0xFF, 0xFF}, {0xD0, 0x30, 0x30}},
    3, 0};
constexpr ScreenPoint kMailChatField = {300, 754};

// The sample folder's answers (messages 2587, 2588 and 2591).
constexpr const char* kMailSentLine = "The mail was sent.";
constexpr const char* kMailItemsTakenLine = "You took the mail's items.";
constexpr const char* kMailZidoTakenLine = "You took the mail's zido.";

// The demo characters start with 5,000 zido and five red tonics.
constexpr int kMailStartingZido = 5000;
constexpr int kMailStartingTonics = 5;
constexpr int kMailZido = 100;

// The basic information window, 220 wide at the top left corner, writes the
// money "Zido : %s" (a comma every three digits) in black, font height 12,
// right-aligned at x = width - 5, y = 116, on its light panel.
const e2e::TextPlace kMailZidoPlace = {220 - 5, 116, true, {0, 0, 0}, {{0xF0, 0xFD, 0xF6}}};
// The red tonic's icon in the sample folder is a red badge (0xD03030).
constexpr int kMailTonicRed = 0xD0;
constexpr int kMailTonicGreen = 0x30;
constexpr int kMailTonicBlue = 0x30;
constexpr size_t kMailIconPixels = 25;

std::string MailDrag(ScreenPoint from, ScreenPoint to) {
    return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
           std::to_string(to.y) + "\n";
}

std::string MailSay(const std::string& line) {
    return ClickLine(kMailChatField) + "type " + line + "\nkey Enter\n";
}

// Ctrl+M opens the mailbox as the menu's mail icon does.
std::string OpenMailbox() { return "key Ctrl+M\nwait 40\n"; }

// Alder's run ends with two screenshots: the inventory open over the basic
// information window (the tonics' count), then closed again (the zido).
std::string MailSenderScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kDemoAccountName, demo_server::kDemoPassword) +
           "wait 60\n" + "key Alt+E\n" + "wait 20\n" + OpenMailbox() + ClickLine(kMailWriteButton) + "wait 40\n" +
           ClickLine(kMailRecipientField) + "type Corwin\n" + ClickLine(kMailCheckButton) + "wait 30\n" +
           MailDrag(kMailInventoryTonic, kMailFirstSlot) + "wait 20\n" + "key Backspace\ntype 1\nkey Enter\n" +
           "wait 30\n" + ClickLine(kMailZidoField) + "key Backspace\n" + "type " + std::to_string(kMailZido) +
           "\n" + "wait 10\n" + "screenshot letter\n" + ClickLine(kMailSendButton) + "wait-chat " + kMailSentLine +
           "\n" + MailSay("mail sent") + "wait 20\n" + "screenshot sent\n" + "key Alt+E\n" + "wait 10\n" +
           "screenshot paid\n" + "quit\n";
}

// Corwin's takes: the items twice at once, the zido, then both again; the
// zido shows before the inventory opens over it.
std::string MailRecipientScript(const WindowSize& characterWindow) {
    return e2e::LoginScript(characterWindow, demo_server::kGuestAccountName, demo_server::kGuestPassword) +
           "wait-chat mail sent\n" + "wait 20\n" + OpenMailbox() + "wait 20\n" + ClickLine(kMailFirstTitle) +
           "wait 40\n" + "screenshot read\n" + ClickLine(kMailTakeItemsButton) + ClickLine(kMailTakeItemsButton) +
           "wait-chat " + kMailItemsTakenLine + "\n" + "wait 20\n" + ClickLine(kMailTakeZidoButton) + "wait-chat " +
           kMailZidoTakenLine + "\n" + "wait 20\n" + ClickLine(kMailTakeItemsButton) +
           ClickLine(kMailTakeZidoButton) + "wait 30\n" + "screenshot paid\n" + "key Alt+E\n" + "wait 20\n" +
           "screenshot taken\n" + "quit\n";
}

// How far the tonics' count at its place differs from `count` drawn there:
// its ink pixels not in black and the black pixels beside them.
size_t MailTonicCountMismatch(const platform::DecodedImage& image, int count) {
    const e2e::TextMatch match =
        e2e::FindText(image, kMailTonicCountPlace, e2e::DrawClientText(std::to_string(count), {0, 11, false}));
    return match.inkPixels - match.inkInColour + match.strayInColour;
}

// The cell's black frame runs right beside the count, so that no count
// matches cleanly: the one shown matches better than the one before.
void ExpectMailTonicCount(const platform::DecodedImage& image, int count, int before) {
    const size_t shown = MailTonicCountMismatch(image, count);
    const size_t previous = MailTonicCountMismatch(image, before);
    EXPECT_LT(shown, previous) << count << " differs in " << shown << " pixels, " << before << " in " << previous;
}

size_t MailPixelsNear(const platform::DecodedImage& image, ScreenPoint centre) {
    constexpr int kReach = 12;
    return e2e::PixelsInBoxNear(image, centre.x - kReach, centre.y - kReach, centre.x + kReach, centre.y + kReach,
                                kMailTonicRed, kMailTonicGreen, kMailTonicBlue, 40);
}

// How often `line` stands in `text`.
size_t MailCount(const std::string& text, const std::string& line) {
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++count;
    return count;
}

TEST(MailEndToEndTest, AlderMailsCorwinATonicAndZidoAndCorwinTakesBothOnce) {
    const e2e::RoadPrograms programs;
    ASSERT_FALSE(programs.client.empty() || programs.server.empty() || programs.sampleFolder.empty())
        << "MORVANIA_E2E_CLIENT, MORVANIA_E2E_SERVER and MORVANIA_E2E_SAMPLE_FOLDER name the programs";
    const testkit::TempFolder senderWork;
    const testkit::TempFolder recipientWork;
    e2e::TwoPlayerRun run;
    ASSERT_NO_FATAL_FAILURE(
        e2e::PlayTwoScripts(programs, senderWork, recipientWork, MailSenderScript, MailRecipientScript, run));
    ASSERT_NO_FATAL_FAILURE(e2e::ExpectBothPlayersEndedCleanly(run));

    const std::string log = e2e::ReadTextFile(run.serverLog);
    EXPECT_EQ(MailCount(log, "Alder mailed Corwin"), 1u) << e2e::LogTail(run.serverLog);
    EXPECT_EQ(MailCount(log, "Corwin took the items of mail 1"), 1u) << e2e::LogTail(run.serverLog);
    EXPECT_EQ(MailCount(log, "Corwin took " + std::to_string(kMailZido) + " zido of mail 1"), 1u)
        << e2e::LogTail(run.serverLog);
    EXPECT_EQ(MailCount(log, "zido of mail"), 1u) << e2e::LogTail(run.serverLog);

    // Alder's letter showed the tonic in its first slot before it went.
    platform::DecodedImage letter;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.firstFolder, "letter", letter));
    EXPECT_GE(MailPixelsNear(letter, kMailFirstSlot), kMailIconPixels);

    // Alder paid the zido and has one tonic less; Corwin has both, once.
    platform::DecodedImage sent;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.firstFolder, "sent", sent));
    ExpectMailTonicCount(sent, kMailStartingTonics - 1, kMailStartingTonics);
    platform::DecodedImage senderPaid;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.firstFolder, "paid", senderPaid));
    const std::string senderZido = "Zido : " + e2e::WithThousandsCommas(kMailStartingZido - kMailZido);
    const e2e::TextMatch senderShown =
        e2e::FindText(senderPaid, kMailZidoPlace, e2e::DrawClientText(senderZido, {}));
    EXPECT_TRUE(senderShown.Shows()) << senderZido << ": " << senderShown.Describe();

    // Corwin's mail showed the tonic before it was taken.
    platform::DecodedImage read;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.secondFolder, "read", read));
    EXPECT_GE(MailPixelsNear(read, kMailFirstSlot), kMailIconPixels);

    platform::DecodedImage recipientPaid;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.secondFolder, "paid", recipientPaid));
    const std::string recipientZido = "Zido : " + e2e::WithThousandsCommas(kMailStartingZido + kMailZido);
    const e2e::TextMatch recipientShown =
        e2e::FindText(recipientPaid, kMailZidoPlace, e2e::DrawClientText(recipientZido, {}));
    EXPECT_TRUE(recipientShown.Shows()) << recipientZido << ": " << recipientShown.Describe();
    platform::DecodedImage taken;
    ASSERT_NO_FATAL_FAILURE(e2e::LoadScreenshot(run.secondFolder, "taken", taken));
    EXPECT_GE(MailPixelsNear(taken, kMailInventoryTonic), kMailIconPixels);
    ExpectMailTonicCount(taken, kMailStartingTonics + 1, kMailStartingTonics);
}

}  // namespace
