/*
 * Drives the captcha register window, the bot-check window and the bot report window through their
 * messages and buttons, and checks what they draw, store and send. The fixture supplies the
 * message texts, a manual clock and readers that take only the chat lines and sent bytes new since
 * the last call. Actions that may raise a modal box run inside RunWithAnswer, where a game mode
 * answers the box and records its text. The report window's tests put a suspect list into the
 * saved window layout before opening it.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "app/CModeHost.h"
#include "framework/CLanguage.h"
#include "support/ImageWriter.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICaptchaImage.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/feature1/UICaptchaRegisterWnd.h"
#include "ui/windows/feature1/UIMacroDetectorWnd.h"
#include "ui/windows/feature1/UIMacroReporterWnd.h"

namespace captchawindowstest {

using Bytes = std::vector<uint8_t>;
using windowtest::M;

// The real game mode running a test body; a box that comes up is answered
// with `answer` and its text recorded.
class BoxAnsweringMode : public basicwindowtest::BodyGameMode {
public:
    // The texts go into the caller's vector, held by reference, so that vector must outlive the
    // mode.
    BoxAnsweringMode(std::function<void()> body, int32_t answer, std::vector<std::string>& boxTexts)
        : BodyGameMode(std::move(body)), m_answer(answer), m_boxTexts(boxTexts) {}
    // The open modal box is expected to be last in the window list. If that window is not a
    // UIMessageBox, "?" is recorded, so the text comparison fails instead of a null pointer being
    // followed.
    void OnUpdate() override {
        if (!g_windowMgr.IsModalBoxOpen()) return;
        const auto* box = dynamic_cast<const UIMessageBox*>(g_windowMgr.GetWindowList().back());
        m_boxTexts.push_back(box != nullptr ? box->m_formatText : "?");
        g_windowMgr.m_modalAnswer = m_answer;
    }

private:
    int32_t m_answer;
    std::vector<std::string>& m_boxTexts;
};

// Built from the iterator range, not from a C string, because a bitmap contains zero bytes that
// would end the text early.
std::string BmpText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
Bytes SolidBmp8(int32_t width, int32_t height, uint32_t colour) {
    // The palette has one colour and every pixel is index 0, so the whole picture has that colour.
    return testkit::WriteBmp8(width, height, {colour}, Bytes(static_cast<size_t>(width * height), 0), 1);
}

class CaptchaWindowsTest : public basicwindowtest::BasicWindowTest {
protected:
    static constexpr int32_t kYes = 172;
    static constexpr int32_t kNo = 173;

    CaptchaWindowsTest() {
        // The file has to be written before LoadMsgStringTable reads it. These four messages are
        // given their own texts because the windows fill numbers or the answer into them; others
        // are compared through M().
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{2873, "register %s?"},
                                                        {2875, "wrong, %d left"},
                                                        {2876, "report %d?"},
                                                        {2886, "tries %d"}}));
        LoadMsgStringTable();
        // Throws away chat lines that are already waiting, so ChatTexts returns only what the test
        // itself causes.
        g_windowMgr.TakePendingChatLines();
    }

    void RunWithAnswer(int32_t answer, const std::function<void()>& body) {
        // The lambda captures the parameters by reference, which holds because Run returns before
        // this function does and the factory is removed right after. m_boxTexts is not cleared
        // here: texts of several runs add up unless the test clears it.
        g_modeHost.SetModeFactory(
            [&](int) { return std::make_unique<BoxAnsweringMode>(body, answer, m_boxTexts); });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }
    void WriteCaptcha(const std::string& name, const Bytes& bytes) {
        testkit::WriteDiskFile(m_client.File("captcha/" + name), BmpText(bytes));
    }
    std::vector<std::string> ChatTexts() {
        std::vector<std::string> texts;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            texts.push_back(line.text);
        return texts;
    }
    Bytes TakeSentBytes() {
        std::vector<std::vector<uint8_t>> packets = m_server.SentPackets();
        Bytes sent;
        // SentPackets returns the whole history, so m_sentSeen marks where the last call ended.
        // The packets are joined, so tests compare one byte stream without packet borders.
        for (size_t n = m_sentSeen; n < packets.size(); ++n) sent.insert(sent.end(), packets[n].begin(), packets[n].end());
        m_sentSeen = packets.size();
        return sent;
    }
    // Sets the text directly, without key events; a test that needs Enter sends kWndMsgEnter
    // itself.
    static void Type(UIEditCtrl* edit, const char* text) { edit->SetText(text); }

    // The windows' multimedia timer, started away from 0.
    testkit::ManualClock m_clock{10'000'000, 5000};
    testkit::ScopedServices m_clockService{platform::Services{.clock = &m_clock}};
    std::vector<std::string> m_boxTexts;
    size_t m_sentSeen = 0;
};

// ---- The captcha register window ----

TEST_F(CaptchaWindowsTest, TheRegisterWindowListsTheBitmapsOfTheCaptchaFolder) {
    // Written in reverse order and with an upper-case extension: the list must still show a.bmp
    // first and accept .BMP.
    WriteCaptcha("b.BMP", SolidBmp8(220, 90, 0x00FF00));
    WriteCaptcha("a.bmp", SolidBmp8(220, 90, 0xFF0000));
    testkit::WriteDiskFile(m_client.File("captcha/notes.txt"), "x");
    auto* window = Open<UICaptchaRegisterWnd>();
    ASSERT_NE(window, nullptr);
    window->GetFileList()->SelectItem(0);
    EXPECT_EQ(window->GetFileList()->GetSelectedText(), "a.bmp");
    window->GetFileList()->SelectItem(1);
    EXPECT_EQ(window->GetFileList()->GetSelectedText(), "b.BMP");
    // With two bitmaps listed, index 2 lies past the end; notes.txt would appear here if the
    // extension were not checked.
    window->GetFileList()->SelectItem(2);
    EXPECT_NE(window->GetFileList()->GetSelectedText(), "notes.txt");
}

// The checks of OK in order: answer length (4 passes), a file, the compressed picture.
TEST_F(CaptchaWindowsTest, OkChecksTheAnswerThenTheFileBeforeAsking) {
    auto* window = Open<UICaptchaRegisterWnd>();
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* answer;
        std::string box;
    };
    // An empty and a three-character answer fail the length check. "abcd" passes it and gets the
    // next message, since no file has been picked.
    const Case cases[] = {{"", M(2872)}, {"abc", M(2872)}, {"abcd", M(2874)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        m_boxTexts.clear();
        RunWithAnswer(kYes, [&] {
            Type(window->GetAnswerEdit(), c.answer);
            Press(*window, UICaptchaRegisterWnd::kOkId);
        });
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{c.box});
    }
    // The boxes were answered with yes, and still nothing goes out after a failed check.
    EXPECT_TRUE(TakeSentBytes().empty());
}

TEST_F(CaptchaWindowsTest, PickingAFileKeepsItCompressedAndAWrongSizeKeepsTheEarlierOne) {
    const Bytes good = SolidBmp8(220, 90, 0x3366CC);
    WriteCaptcha("good.bmp", good);
    WriteCaptcha("wide.bmp", SolidBmp8(221, 90, 0x000000));
    auto* window = Open<UICaptchaRegisterWnd>();
    ASSERT_NE(window, nullptr);
    window->PickFile("good.bmp");
    const Bytes compressed = window->GetCompressedImage();
    // The buffer has exactly the size of the file. Since uncompress fails when its output does not
    // fit, Z_OK and the comparison show that the complete BMP file, headers included, was
    // compressed.
    Bytes unpacked(good.size());
    uLongf size = unpacked.size();
    ASSERT_EQ(uncompress(unpacked.data(), &size, compressed.data(), compressed.size()), Z_OK);
    EXPECT_EQ(unpacked, good);
    // The mask drops the top byte, so only the colour is compared.
    EXPECT_EQ(window->GetImageView()->m_image.GetPixel(5, 5) & 0xFFFFFF, 0x3366CCu);
    EXPECT_TRUE(ChatTexts().empty());

    // 221 pixels is one too wide. The refused file must change neither the compressed data nor the
    // picture shown.
    window->PickFile("wide.bmp");
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{"image size error"});
    EXPECT_EQ(window->GetCompressedImage(), compressed);
    EXPECT_EQ(window->GetImageView()->m_image.GetPixel(5, 5) & 0xFFFFFF, 0x3366CCu);

    // Unreadable and undecodable files are ignored without a word; names
    // that leave the folder are never read.
    testkit::WriteDiskFile(m_client.File("captcha/junk.bmp"), "not a bitmap");
    // This bitmap has the right size and decodes, so only the rule about names can keep it out.
    // Both kinds of slash are tried below.
    testkit::WriteDiskFile(m_client.File("outside.bmp"), BmpText(SolidBmp8(220, 90, 0xFFFFFF)));
    for (const char* name : {"missing.bmp", "junk.bmp", "..\\outside.bmp", "../outside.bmp"}) {
        window->PickFile(name);
        EXPECT_EQ(window->GetCompressedImage(), compressed) << name;
    }
    EXPECT_TRUE(ChatTexts().empty());
}

TEST_F(CaptchaWindowsTest, ChoosingAFileInTheListPicksIt) {
    WriteCaptcha("only.bmp", SolidBmp8(220, 90, 0x112233));
    auto* window = Open<UICaptchaRegisterWnd>();
    ASSERT_NE(window, nullptr);
    window->GetFileList()->SelectItem(0);
    // The window picks the file in answer to the choice message, which the test sends itself after
    // selecting the entry.
    window->SendMsg(window->GetFileList(), UIComboBoxDefWnd::kMsgChoice, 0);
    EXPECT_EQ(window->GetChosenFile(), "only.bmp");
    EXPECT_FALSE(window->GetCompressedImage().empty());
}

TEST_F(CaptchaWindowsTest, RegisteringAsksThenSendsTheAnswerAndSizeAndWaits) {
    WriteCaptcha("good.bmp", SolidBmp8(220, 90, 0x3366CC));
    auto* window = Open<UICaptchaRegisterWnd>();
    ASSERT_NE(window, nullptr);
    window->PickFile("good.bmp");
    const size_t compressedSize = window->GetCompressedImage().size();
    RunWithAnswer(kNo, [&] {
        // The answer stays in the field after No, and so does the picked file, so the second run
        // only has to press OK.
        Type(window->GetAnswerEdit(), "7391");
        Press(*window, UICaptchaRegisterWnd::kOkId);
    });
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"register 7391?"});
    EXPECT_TRUE(TakeSentBytes().empty());
    EXPECT_FALSE(window->GetOkButton()->m_disabled);

    RunWithAnswer(kYes, [&] { Press(*window, UICaptchaRegisterWnd::kOkId); });
    // The packet has 20 bytes: the id 0x0A52 with its low byte first, the answer padded with zeros
    // to 16 bytes, then the compressed size in two bytes, low byte first. The picture itself is
    // not part of it. OK stays disabled afterwards, so the same request cannot be sent twice by
    // clicking.
    Bytes expected = {0x52, 0x0A, '7', '3', '9', '1'};
    expected.resize(18, 0);
    expected.push_back(static_cast<uint8_t>(compressedSize));
    expected.push_back(static_cast<uint8_t>(compressedSize >> 8));
    EXPECT_EQ(TakeSentBytes(), expected);
    EXPECT_TRUE(window->GetOkButton()->m_disabled);
}

TEST_F(CaptchaWindowsTest, TheRegisterWindowFramesTheImageInBlackOnWhite) {
    auto* window = Open<UICaptchaRegisterWnd>();
    ASSERT_NE(window, nullptr);
    // The last column is 34 + 222 - 1 = 255 and the last row 80 + 92 - 1 = 171, which leaves a
    // border of one pixel around a picture of 220 by 90.
    Draw(*window);
    // The frame (34, 80, 222, 92): its corners and edges are black; the
    // window around it is white.
    for (const auto& [x, y] : {std::pair{34, 80}, std::pair{255, 80}, std::pair{34, 171}, std::pair{255, 171},
                               std::pair{140, 80}, std::pair{34, 120}})
        EXPECT_EQ(Pixel(*window, x, y) & 0xFFFFFF, 0x000000u) << x << "," << y;
    for (const auto& [x, y] : {std::pair{33, 120}, std::pair{256, 120}, std::pair{140, 175}})
        EXPECT_EQ(Pixel(*window, x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
}

// ---- The bot-check window ----

TEST_F(CaptchaWindowsTest, ALaterLimitShowsTheWrongAnswerNoticeForThreeSeconds) {
    auto* window = Open<UIMacroDetectorWnd>();
    ASSERT_NE(window, nullptr);
    // The first limit only starts the challenge; a notice comes with a later one, which here
    // reports two tries left.
    window->SetChallengeState(3, 60000);
    EXPECT_EQ(window->GetNotice(), "");
    EXPECT_FALSE(HasText(DrawnTexts(*window), "wrong"));
    m_clock.AdvanceMilliseconds(10000);
    window->SetChallengeState(2, 60000);
    EXPECT_TRUE(Has(DrawnTexts(*window), At("wrong, 2 left", 25, 82, "2323FF")));
    // At exactly 3000 ms the notice is still there; one millisecond more and OnProcess clears it.
    m_clock.AdvanceMilliseconds(3000);
    window->OnProcess();
    EXPECT_EQ(window->GetNotice(), "wrong, 2 left");
    m_clock.AdvanceMilliseconds(1);
    window->OnProcess();
    EXPECT_EQ(window->GetNotice(), "");
}

// A first limit of 60 s, then a limit of 90 s of which 15 s have passed:
// " 1 : 15" at the right edge 280 and a bar 75 / 60 x 220 = 275 pixels long.
TEST_F(CaptchaWindowsTest, TheCountdownScalesTheBarByTheFirstLimit) {
    auto* window = Open<UIMacroDetectorWnd>();
    ASSERT_NE(window, nullptr);
    // This first limit fixes the scale at 220 pixels for 60 s. The second call replaces the time
    // but not the scale, which is why the bar can grow past its background.
    window->SetChallengeState(3, 60000);
    window->SetChallengeState(2, 90000);
    m_clock.AdvanceMilliseconds(15000);
    const std::vector<std::string> texts = DrawnTexts(*window);
    EXPECT_TRUE(Has(texts, RightAt(" 1 : 15", 280, 138, "FF2323"))) << testing::PrintToString(texts);
    EXPECT_TRUE(Has(texts, At("tries 2", 60, 138, "2323FF")));
    EXPECT_TRUE(Has(texts, At(M(2883), 25, 28)));
    EXPECT_TRUE(Has(texts, At(M(2885), 25, 62)));
    // The bar: red up to x 60 + 275 - 1, the grey background's end at 279 passed.
    EXPECT_EQ(Pixel(*window, 60, 110) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Pixel(*window, 334, 110) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(Pixel(*window, 335, 110) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(window->BarWidth(window->RemainingMs(m_clock.TimeGetTime())), 275);
    // Once the time is over nothing counts any more.
    m_clock.AdvanceMilliseconds(75000);
    // 15 s and 75 s make up the full limit of 90 s, so exactly 0 remains and the line with the
    // tries is no longer drawn.
    EXPECT_EQ(window->RemainingMs(m_clock.TimeGetTime()), 0u);
    EXPECT_FALSE(HasText(DrawnTexts(*window), "tries 2"));
}

TEST_F(CaptchaWindowsTest, AnAnswerIsSentOnceUntilItChanges) {
    auto* window = Open<UIMacroDetectorWnd>();
    ASSERT_NE(window, nullptr);
    UIEditCtrl* edit = window->GetAnswerEdit();
    // Enter on an empty field sends nothing.
    window->SendMsg(edit, kWndMsgEnter);
    EXPECT_TRUE(TakeSentBytes().empty());
    Type(edit, "4821");
    window->SendMsg(edit, kWndMsgEnter);
    // The second Enter finds the same text and sends nothing, so the bytes below hold a single
    // packet: the id 0x0A5C, low byte first, and the answer in a field of 16 bytes.
    window->SendMsg(edit, kWndMsgEnter);
    Bytes expected = {0x5C, 0x0A, '4', '8', '2', '1'};
    expected.resize(18, 0);
    EXPECT_EQ(TakeSentBytes(), expected);
    Type(edit, "4822");
    Press(*window, UIMacroDetectorWnd::kOkId);
    // Byte 5 is the fourth digit, after two bytes of id. OK follows the same rule as Enter: a
    // changed answer may be sent again.
    expected[5] = '2';
    EXPECT_EQ(TakeSentBytes(), expected);
}

TEST_F(CaptchaWindowsTest, TheBotCheckCannotBeDragged) {
    auto* window = Open<UIMacroDetectorWnd>();
    ASSERT_NE(window, nullptr);
    const int32_t x = window->m_x;
    const int32_t y = window->m_y;
    // Press near the top edge, move by 60 pixels both ways with the button held, then release,
    // each in its own frame: a full drag gesture.
    Frame({Move(x + 100, y + 5), Message(platform::WM_LBUTTONDOWN)});
    Frame({Move(x + 160, y + 65)});
    Frame({Message(platform::WM_LBUTTONUP)});
    EXPECT_EQ(window->m_x, x);
    EXPECT_EQ(window->m_y, y);
}

// ---- The bot report windows ----

class MacroReporterTest : public CaptchaWindowsTest {
protected:
    // Window 286 opened with these suspects in its saved record.
    UIMacroReporterWnd* OpenWith(const std::vector<MacroSuspect>& suspects, uint8_t picking = 0) {
        MacroReportPlacement& record = g_windowMgr.GetWindowLayout().macroReportWnd;
        // The window takes its suspects and picking mode from this record when it opens, so the
        // record has to be filled first. It replaces whatever an earlier window saved there.
        record.suspects = suspects;
        record.pickingMode = picking;
        return Open<UIMacroReporterWnd>();
    }
    static std::vector<MacroSuspect> Suspects(int32_t count) {
        std::vector<MacroSuspect> suspects;
        // Names are P0, P1 and so on, and ids start at 100, so row n belongs to id 100 + n.
        for (int32_t n = 0; n < count; ++n) suspects.push_back({"P" + std::to_string(n), 100 + n, 1});
        return suspects;
    }
    static int32_t ShownRows(UIMacroReporterWnd& window) {
        int32_t shown = 0;
        // Adds up the flags, which counts rows only because m_isShown is 0 or 1.
        for (const UIMacroReporterWnd::Row& row : window.GetRows()) shown += row.name->m_isShown;
        return shown;
    }
};

TEST_F(MacroReporterTest, ElevenSuspectsScrollThreeRowsAWheelNotchAndTenFitAgainAfterARemoval) {
    // Ten of the eleven rows fit, so the first visible row can be at most 11 - 10 = 1.
    UIMacroReporterWnd* window = OpenWith(Suspects(11));
    ASSERT_NE(window, nullptr);
    Draw(*window);
    EXPECT_EQ(ShownRows(*window), 10);
    EXPECT_TRUE(window->IsScrollingNeeded());
    window->OnWheel(-120);
    EXPECT_EQ(window->GetFirstVisibleRow(), 1);  // 3 rows down, held at the last page
    window->OnWheel(120);
    EXPECT_EQ(window->GetFirstVisibleRow(), 0);
    // Drawn again after scrolling, before the row positions are read. Rows are 22 pixels apart, so
    // the tenth lies at 57 + 198 = 255.
    Draw(*window);
    // A copy, because the removal takes the row out of the window's list while its button pointers
    // are still needed below.
    const UIMacroReporterWnd::Row first = window->GetRows()[0];
    EXPECT_EQ(first.name->m_y, 57);
    EXPECT_EQ(window->GetRows()[9].name->m_y, 57 + 22 * 9);
    EXPECT_EQ(window->GetRows()[10].name->m_isShown, 0);

    // The last value is the suspect's id, 100 for the first row, not the row's index.
    window->SendMsg(first.remove, kWndMsgCommand, UIMacroReporterWnd::kRemoveId, 100);
    EXPECT_FALSE(window->IsScrollingNeeded());
    EXPECT_EQ(window->GetSuspects().size(), 10u);
    EXPECT_EQ(window->GetSuspects()[0].id, 101);
    // The removed row's buttons go on the next frame, not during the click.
    EXPECT_TRUE(window->ContainsWindow(first.remove));
    window->OnProcess();
    EXPECT_FALSE(window->ContainsWindow(first.remove));
    EXPECT_FALSE(window->ContainsWindow(first.name));
}

TEST_F(MacroReporterTest, TheRadiusFieldTakesOneDigitOfAtMostFive) {
    UIMacroReporterWnd* window = OpenWith({});
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* typed;
        int32_t radius;
        const char* shown;
    };
    // The cases run in order on one window, so an expected value can come from the case before:
    // "x" keeps the 5 that "9" was cut down to, and the empty text keeps 3. The field is rewritten
    // with the radius in force.
    const Case cases[] = {{"9", 5, "5"}, {"x", 5, "5"}, {"0", 0, "0"}, {"3", 3, "3"}, {"", 3, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        window->GetRadiusEdit()->SetText(c.typed);
        window->SendMsg(window->GetRadiusEdit(), kWndMsgEnter);
        EXPECT_EQ(window->GetRadius(), c.radius);
        EXPECT_STREQ(window->GetRadiusEdit()->GetText(), c.shown);
    }
}

TEST_F(MacroReporterTest, TheModeButtonsSwitchTheRadiusField) {
    UIMacroReporterWnd* window = OpenWith({});
    ASSERT_NE(window, nullptr);
    // The window opens in mode 0, where the radius cannot be edited; mode 1 unlocks the field and
    // moves the mark to its own button.
    EXPECT_EQ(window->GetRadiusEdit()->m_readOnly, 1);
    window->SendMsg(window->GetModeButton(1), kWndMsgCommand, UIMacroReporterWnd::kModeId, 1);
    EXPECT_EQ(window->GetMode(), 1);
    EXPECT_EQ(window->GetRadiusEdit()->m_readOnly, 0);
    EXPECT_EQ(window->GetModeButton(1)->m_state, 1);
    EXPECT_EQ(window->GetModeButton(0)->m_state, 0);
}

TEST_F(MacroReporterTest, OkIsDisabledWithoutSuspectsAndReportsEachOnceAfterYes) {
    UIMacroReporterWnd* empty = OpenWith({});
    ASSERT_NE(empty, nullptr);
    Draw(*empty);
    EXPECT_TRUE(empty->GetOkButton()->m_disabled);
    // The second list needs a newly opened window, since the record is read on opening. The
    // pointer empty must not be used after this.
    g_windowMgr.RemoveAllWindows();

    // An id with four different bytes shows the byte order in the packet.
    UIMacroReporterWnd* window = OpenWith({{"Alder", 501, 1}, {"Corwin", 0x01020304, 4008}});
    ASSERT_NE(window, nullptr);
    Draw(*window);
    EXPECT_FALSE(window->GetOkButton()->m_disabled);
    RunWithAnswer(kNo, [&] { Press(*window, UIMacroReporterWnd::kOkId); });
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"report 2?"});
    EXPECT_TRUE(TakeSentBytes().empty());
    // No leaves the list as it was, so the same two suspects can be reported in the next run.
    EXPECT_EQ(window->GetSuspects().size(), 2u);

    RunWithAnswer(kYes, [&] { Press(*window, UIMacroReporterWnd::kOkId); });
    // Two packets of six bytes, one per suspect: the id 0x0A56, then the suspect's id in four
    // bytes, low byte first. 501 is 0x1F5 and gives F5 01 00 00. The third value of a suspect,
    // such as 4008, is not sent.
    EXPECT_EQ(TakeSentBytes(), (Bytes{0x56, 0x0A, 0xF5, 0x01, 0, 0, 0x56, 0x0A, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_TRUE(window->GetSuspects().empty());
    EXPECT_TRUE(window->GetRows().empty());
}

TEST_F(MacroReporterTest, ClosingAndReopeningKeepsTheSuspectsAndThePickingMode) {
    UIMacroReporterWnd* window = OpenWith({{"Alder", 501, 1}});
    ASSERT_NE(window, nullptr);
    // Setting the check is enough to start picking; it also lowers the window's target alpha to
    // 128.
    window->GetPickingToggle()->SetCheck(1);
    EXPECT_TRUE(window->IsPicking());
    EXPECT_EQ(window->m_targetAlpha, 128u);
    Press(*window, kCloseButtonId);
    ASSERT_FALSE(g_windowMgr.IsWindowOpen(UIMacroReporterWnd::kWindowId));

    // Opened with Open and not OpenWith, which would overwrite the record that closing the window
    // has just saved.
    auto* again = Open<UIMacroReporterWnd>();
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetSuspects().size(), 1u);
    EXPECT_EQ(again->GetSuspects()[0].name, "Alder");
    EXPECT_EQ(again->GetRows().size(), 1u);
    EXPECT_TRUE(again->IsPicking());
    EXPECT_EQ(again->GetPickingToggle()->m_state, 1);
}

TEST_F(MacroReporterTest, ALongNameIsShortenedWithTheWholeNameAsTooltip) {
    // 30 characters of the 6-pixel test font: 180 pixels, past 142.
    const std::string longName(30, 'n');
    UIMacroReporterWnd* window = OpenWith({{longName, 7, 1}, {"Short", 8, 1}});
    ASSERT_NE(window, nullptr);
    const UITextButton* shortened = window->GetRows()[0].name;
    // At 6 pixels a character at most 23 characters fit into 142 pixels, the three dots included.
    EXPECT_LE(WidthOf(shortened->m_caption), 142);
    EXPECT_EQ(shortened->m_caption.substr(shortened->m_caption.size() - 3), "...");
    EXPECT_EQ(shortened->m_toolTip, longName);
    EXPECT_EQ(window->GetRows()[1].name->m_caption, "Short");
}

TEST_F(MacroReporterTest, ANameClickTogglesTheUserInfoWindowUnderItsRow) {
    UIMacroReporterWnd* window = OpenWith({{"Alder", 501, 1}, {"Corwin", 502, 1}});
    ASSERT_NE(window, nullptr);
    Draw(*window);
    UITextButton* second = window->GetRows()[1].name;
    // The click message carries the suspect's id, and the same id again closes window 287.
    window->SendMsg(second, UITextButton::kMsgLeftClick, 502);
    UIWindow* info = g_windowMgr.GetWindow(287);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_x, window->m_x + 15);
    // The second row's name starts at 57 + 22 = 79 and the info window at 78 + 22 = 100, which is
    // 21 pixels lower.
    EXPECT_EQ(info->m_y, window->m_y + 78 + 22);
    EXPECT_TRUE(HasText(DrawnTexts(*info), "Corwin"));
    window->SendMsg(second, UITextButton::kMsgLeftClick, 502);
    // Asked by window number, because the pointer info may no longer be valid once the window is
    // closed.
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(287));
}

}  // namespace captchawindowstest
