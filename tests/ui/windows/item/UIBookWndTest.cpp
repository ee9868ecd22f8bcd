/*
 * Drives the book window through window messages and checks its paging, bookmark, page colour,
 * file limits and timed read-aloud. Most cases write the book's data file and then call Open,
 * which makes the window and sends it the open message; results are read from the window's
 * members, the chat lines, the drawn output or the settings store. Time for the read-aloud steps
 * is advanced by hand through ProcessAfter. A closed window leaves the manager with a frame, so
 * NextFrame has to run before Book() can be expected to return null.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ItemCollectionTestSupport.h"
#include "app/ClientInfoConfig.h"
#include "platform/SettingsStore.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/item/UIBookWnd.h"

namespace {

using namespace itemcollectiontest;

// Belongs to the id text "7001" that the open messages carry; change one and the other must
// follow.
constexpr const char* kBookFile = "book/7001.txt";
// Serves twice: it picks the read-aloud lines out of the chat window and is the text colour
// expected of the balloon.
constexpr uint32_t kReadAloudColour = 0xE1E4FF;

// "L1" to "L<count>", one a line.
std::string NumberedLines(int32_t count) {
    std::string text;
    // The last line ends in a newline too, and 40 numbered lines are expected to count as 40, so
    // that final newline must not add an empty line.
    for (int32_t i = 1; i <= count; ++i) text += "L" + std::to_string(i) + "\n";
    return text;
}

// Both ends are included: LineRange(20, 38) gives 19 entries, one full page.
std::vector<std::string> LineRange(int32_t first, int32_t last) {
    std::vector<std::string> lines;
    for (int32_t i = first; i <= last; ++i) lines.push_back("L" + std::to_string(i));
    return lines;
}

class UIBookWndTest : public ItemCollectionTest {
protected:
    // The chat window's first tab shows plain lines (kind 0).
    UIBookWndTest() { GetClientState().m_chatTabList[0].option[0] = 1; }

    // The book window as the item description window's book button opens it.
    UIBookWnd* Open(int32_t button = UIBookWnd::kReadButtonId) {
        auto* book = dynamic_cast<UIBookWnd*>(g_windowMgr.MakeWindow(UIBookWnd::kWindowId));
        // An ASSERT macro needs a function returning void, so this one only records the failure;
        // callers assert on the returned pointer before using it.
        EXPECT_NE(book, nullptr);
        // The id text travels as a pointer inside an integer parameter. A string literal lives for
        // the whole program, so the pointer stays valid however late the window reads it.
        if (book != nullptr)
            book->SendMsg(nullptr, UIBookWnd::kMsgOpenBook, reinterpret_cast<intptr_t>("7001"), button, 0);
        return book;
    }
    // Looks the window up afresh on each call. After a close, use this rather than a pointer kept
    // from Open, which may dangle by then.
    static UIBookWnd* Book() { return dynamic_cast<UIBookWnd*>(g_windowMgr.GetWindow(UIBookWnd::kWindowId)); }
    // Reads the store directly, so it also works when the window is gone. The value is named after
    // the book's title, not its id.
    std::optional<uint32_t> StoredPage() const {
        const std::string key = std::string(kProductRegistryKey) + "\\BookMark\\Aster\\Reader";
        return platform::ReadDword(m_settings, platform::RegistryRoot::LocalMachine, key, "Old Tales");
    }
    // One frame of the window manager's process pass, after `ms` milliseconds.
    void ProcessAfter(double ms) {
        // The clock must move before the process pass, or the window would still see the old time
        // and take its step a frame late.
        m_itemClock.AdvanceMilliseconds(ms);
        g_windowMgr.ProcessWindows();
        NextFrame();
    }
    // The read-aloud lines in the chat window (other lines, such as reports
    // of missing files, have other colours).
    static std::vector<std::string> ChatTexts() {
        std::vector<std::string> texts;
        for (const ShownChatLine& line : ChatLines()) {
            if (line.colour == kReadAloudColour) texts.push_back(line.text);
        }
        return texts;
    }
};

TEST_F(UIBookWndTest, FortyLinesMakeThreePagesAndThePageButtonsStopAtTheEnds) {
    WriteDataFile(kBookFile, NumberedLines(40));
    UIBookWnd* book = Open();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_x, (800 - 640) / 2);
    EXPECT_EQ(book->m_y, 0);
    EXPECT_EQ(book->m_width, 600);
    EXPECT_EQ(book->m_height, 420);
    EXPECT_EQ(book->m_title, "Old Tales");
    EXPECT_EQ(book->m_lineCount, 40);
    // Pages hold 19 lines: 40 lines split into 19, 19 and 2.
    EXPECT_EQ(book->m_pageCount, 3);
    EXPECT_EQ(book->m_currentPage, 1);
    EXPECT_EQ(book->m_descViewer->m_items, LineRange(1, 19));
    EXPECT_TRUE(Has(DrawnTexts(*book), At("Old Tales ( 1 / 3 )", 600 / 2 - 72, 2)));

    // On the first page the previous button neither wraps round to page 3 nor goes down to 0; the
    // next button on page 3 stays put likewise.
    book->SendMsg(nullptr, kWndMsgCommand, UIBookWnd::kPrevButtonId);
    EXPECT_EQ(book->m_currentPage, 1);
    book->SendMsg(nullptr, UIBookWnd::kMsgNextPage);
    EXPECT_EQ(book->m_descViewer->m_items, LineRange(20, 38));
    book->SendMsg(nullptr, kWndMsgCommand, UIBookWnd::kNextButtonId);
    EXPECT_EQ(book->m_currentPage, 3);
    EXPECT_EQ(book->m_descViewer->m_items, LineRange(39, 40));
    book->SendMsg(nullptr, kWndMsgCommand, UIBookWnd::kNextButtonId);
    EXPECT_EQ(book->m_currentPage, 3);
    book->SendMsg(nullptr, UIBookWnd::kMsgPrevPage);
    EXPECT_EQ(book->m_currentPage, 2);

    // The sprite buttons and their tooltips.
    const std::vector<std::pair<int32_t, std::string>> buttons = {{UIBookWnd::kBookmarkButtonId, "m1296"},
                                                                  {UIBookWnd::kPrevButtonId, "m1297"},
                                                                  {UIBookWnd::kNextButtonId, "m1298"},
                                                                  {kCloseButtonId, "m1299"}};
    // The order in m_buttons matters: index 3 must be the close button, whose position is checked
    // below.
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(book->m_buttons[i]->m_id, buttons[i].first);
        EXPECT_EQ(book->m_buttons[i]->m_toolTip, buttons[i].second);
    }
    EXPECT_EQ(book->m_buttons[3]->m_x, 600 - 25);
    EXPECT_EQ(book->m_buttons[3]->m_y, 420 - 25);
}

TEST_F(UIBookWndTest, APageBeyondTheBookShowsNothingAndEnterAndEscapeDoNothing) {
    WriteDataFile(kBookFile, NumberedLines(5));
    UIBookWnd* book = Open();
    ASSERT_NE(book, nullptr);
    // Five lines make one page. A request for page 4 is not clamped to the last page but ends as
    // page 0 with an empty viewer, and so does a negative one.
    book->SendMsg(nullptr, UIBookWnd::kMsgShowPage, 4);
    EXPECT_EQ(book->m_currentPage, 0);
    EXPECT_TRUE(book->m_descViewer->m_items.empty());
    book->SendMsg(nullptr, UIBookWnd::kMsgShowPage, -3);
    EXPECT_EQ(book->m_currentPage, 0);

    book->SendMsg(nullptr, UIBookWnd::kMsgShowPage, 1);
    book->SendMsg(nullptr, kWndMsgEnter);
    book->SendMsg(nullptr, kWndMsgEscape);
    // Gives a pending close the frame it needs; without it the lookup could still find a window
    // that Escape had closed.
    NextFrame();
    EXPECT_EQ(Book(), book);
    EXPECT_EQ(book->m_descViewer->m_items, LineRange(1, 5));
}

TEST_F(UIBookWndTest, ClosingOnPageTwoKeepsTheBookmarkForTheNextOpening) {
    WriteDataFile(kBookFile, NumberedLines(40));
    UIBookWnd* book = Open();
    ASSERT_NE(book, nullptr);
    // With nothing stored yet, the bookmark falls back to page 1.
    EXPECT_EQ(book->ReadBookmark("Old Tales"), 1);
    book->SendMsg(nullptr, UIBookWnd::kMsgNextPage);
    book->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    NextFrame();
    EXPECT_EQ(Book(), nullptr);
    EXPECT_EQ(StoredPage(), std::optional<uint32_t>(2));

    book = Open();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_currentPage, 2);
    EXPECT_EQ(book->m_descViewer->m_items, LineRange(20, 38));

    // A stored page the book does not have shows nothing.
    book->SendMsg(nullptr, kWndMsgCommand, UIBookWnd::kBookmarkButtonId);
    const std::string key = std::string(kProductRegistryKey) + "\\BookMark\\Aster\\Reader";
    // 0xFFFFFFF0 is 4294967280 unsigned and -16 as a signed 32-bit number, so it lies outside the
    // three pages either way.
    platform::WriteDword(m_settings, platform::RegistryRoot::LocalMachine, key, "Old Tales", 0xFFFFFFF0u);
    book->SendMsg(nullptr, UIBookWnd::kMsgShowPage, 0);
    EXPECT_EQ(book->m_currentPage, 0);
}

// (red, green, blue) of the page for the first bytes of the file, and the
// lines left after the colour line.
TEST_F(UIBookWndTest, APercentLineColoursThePagesAndIsNotShown) {
    struct Case {
        std::string file;
        int32_t red, green, blue;
        std::vector<std::string> lines;
    };
    // Two hex digits make one colour byte. In "%ff8" the lone 8 is a high digit, giving 0x80 =
    // 128, and blue has no digits at all. "GG" is not hex, so red becomes 0 while the line is
    // still taken as a colour line.
    const std::vector<Case> cases = {
        {"%FF0000\nRed pages", 255, 0, 0, {"Red pages"}},
        {"%ff8040\nMixed case", 255, 128, 64, {"Mixed case"}},
        {"%GG0000\nNo red", 0, 0, 0, {"No red"}},
        {"%ff8", 255, 128, 0, {}},  // the missing bytes count as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteDataFile(kBookFile, c.file);
        UIBookWnd* book = Open(UIBookWnd::kAutoReadButtonId);
        ASSERT_NE(book, nullptr);
        // The auto-read opening leaves the window hidden; asking for a page ends that and shows
        // it, so the colour has to survive the switch.
        book->SendMsg(nullptr, UIBookWnd::kMsgShowPage, 1);
        EXPECT_EQ(book->m_pageRed, c.red);
        EXPECT_EQ(book->m_pageGreen, c.green);
        EXPECT_EQ(book->m_pageBlue, c.blue);
        EXPECT_EQ(book->m_lines, c.lines);
        Draw(*book);
        // Between the panel's edge and the text: the page colour.
        const uint32_t rgb = static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue);
        // The mask drops the top byte and compares colour only: 255, 128, 64 packs to 0xFF8040.
        EXPECT_EQ(Pixel(*book, 10, 200) & 0xFFFFFFu, rgb);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIBookWndTest, AMissingTooLargeOrForeignBookChangesNothing) {
    // No file has been written yet, and the window still opens and is shown, with no lines and no
    // pages.
    UIBookWnd* book = Open();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_lineCount, 0);
    EXPECT_EQ(book->m_pageCount, 0);
    EXPECT_TRUE(book->m_descViewer->m_items.empty());
    EXPECT_EQ(book->m_isShown, 1);

    // Larger than a book may be: refused with a message box.
    WriteDataFile(kBookFile, std::string(UIBookWnd::kMaxBookFileSize + 1, 'a'));
    // The file is one byte over the limit. Had it been loaded, its text would give a line count
    // above 0.
    book->SendMsg(nullptr, UIBookWnd::kMsgOpenBook, reinterpret_cast<intptr_t>("7001"),
                  UIBookWnd::kAutoReadButtonId, 0);
    EXPECT_EQ(book->m_lineCount, 0);

    // An id text that is no item number never names a file.
    WriteDataFile("secret.txt", "not a book");
    // Joined into the book path, this text would lead out of the book folder to the file just
    // written.
    book->SendMsg(nullptr, UIBookWnd::kMsgOpenBook, reinterpret_cast<intptr_t>("..\\secret"),
                  UIBookWnd::kAutoReadButtonId, 0);
    EXPECT_EQ(book->m_lineCount, 0);
    book->SendMsg(nullptr, UIBookWnd::kMsgOpenBook, 0, UIBookWnd::kReadButtonId, 0);
    EXPECT_EQ(Book(), book);
}

TEST_F(UIBookWndTest, ADamagedBookIsReadUpToItsFirstZeroByte) {
    // The length 10 covers "first", the newline, "sec" and the byte 0xB0. The zero byte is added
    // as its own string because a plain literal would end there. "hidden" would be a third line if
    // reading went on past it.
    WriteDataFile(kBookFile, std::string("first\nsec\xB0", 10) + std::string(1, '\0') + "hidden\n\xFF\xFE");
    UIBookWnd* book = Open();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->m_lineCount, 2);
    EXPECT_EQ(book->m_lines[0], "first");
    EXPECT_EQ(book->m_pageCount, 1);
    Draw(*book);
    EXPECT_EQ(Book(), book);
}

TEST_F(UIBookWndTest, AutoReadPlaysALineEveryFourSecondsAndClosesAtTheEnd) {
    WriteDataFile(kBookFile, "^ff0000Red^000000 one\n \ntwo\nthree\n");
    UIBookWnd* book = Open(UIBookWnd::kAutoReadButtonId);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->m_autoRead);
    EXPECT_EQ(book->m_isShown, 0);
    ASSERT_EQ(book->m_lineCount, 4);

    // The first line comes on the next frame.
    ProcessAfter(1);
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"Red one"}));
    UITransBalloonText* balloon = book->ReadBalloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(controltest::BalloonText(*balloon), "Red one");
    EXPECT_EQ(balloon->m_y, 81);
    // The balloon is centred on x = 80 + 320 = 400, the middle of the 800 wide screen.
    EXPECT_EQ(balloon->m_x, (800 - 640) / 2 + 320 - balloon->m_width / 2);
    EXPECT_EQ(balloon->m_textColor, kReadAloudColour);

    // The blank line " " is skipped within the next step, four seconds on.
    ProcessAfter(4000);
    EXPECT_EQ(ChatTexts().size(), 1u);
    // Exactly 4000 ms after "Red one" the chat still holds one line; one millisecond more brings
    // "two". The later steps therefore advance 4001 ms at once.
    ProcessAfter(1);
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"Red one", "two"}));
    EXPECT_EQ(controltest::BalloonText(*book->ReadBalloon()), "two");
    // The page buttons do nothing meanwhile.
    book->SendMsg(nullptr, kWndMsgCommand, UIBookWnd::kNextButtonId);
    EXPECT_TRUE(book->m_autoRead);

    ProcessAfter(4001);
    EXPECT_EQ(ChatTexts().back(), "three");
    // After the last line the book closes with its balloon.
    ProcessAfter(4001);
    NextFrame();
    EXPECT_EQ(Book(), nullptr);
    // The balloon is a window of its own in the manager's list, so the book being gone does not
    // prove that it went too.
    for (const UIWindow* window : g_windowMgr.GetWindowList())
        EXPECT_EQ(dynamic_cast<const UITransBalloonText*>(window), nullptr);
}

TEST_F(UIBookWndTest, ReadingAPageEndsTheAutoReadAndTheSecondSwitchCloses) {
    WriteDataFile(kBookFile, NumberedLines(30));
    UIBookWnd* book = Open(UIBookWnd::kAutoReadButtonId);
    ASSERT_NE(book, nullptr);
    ProcessAfter(1);
    ASSERT_NE(book->ReadBalloon(), nullptr);
    book->SendMsg(nullptr, UIBookWnd::kMsgShowPage, 2);
    EXPECT_FALSE(book->m_autoRead);
    EXPECT_EQ(book->m_isShown, 1);
    EXPECT_EQ(book->ReadBalloon(), nullptr);
    EXPECT_EQ(book->m_descViewer->m_items, LineRange(20, 30));

    // Button 273 again starts at the current page; message 93 again closes.
    book->SendMsg(nullptr, UIBookWnd::kMsgOpenBook, reinterpret_cast<intptr_t>("7001"),
                  UIBookWnd::kAutoReadButtonId, 0);
    EXPECT_TRUE(book->m_autoRead);
    // m_readLine counts from 0: page 2 starts at (2 - 1) * 19 = 19, which is the line "L20".
    EXPECT_EQ(book->m_readLine, 19);
    book->SendMsg(nullptr, UIBookWnd::kMsgToggleAutoRead, 0);
    NextFrame();
    EXPECT_EQ(Book(), nullptr);
}

TEST_F(UIBookWndTest, ColourCodesAreStrippedAndAFontCodeLeadsEveryPiece) {
    // A caret and six hex digits are removed and split the line into pieces; "^zz0000" is not hex
    // and stays as text. The font code "|05" is put before each piece, and the first piece keeps
    // its own as well, hence "|05|05Big " followed by "|05red".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"^ff0000Red^000000 text", "Red text"},
        {"|05Big ^ff0000red", "|05|05Big |05red"},
        {"^zz0000x", "^zz0000x"},
        {"", ""},
    };
    for (const auto& [line, stripped] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(UIBookWnd::StripColorCodes(line), stripped);
    }
}

}  // namespace
