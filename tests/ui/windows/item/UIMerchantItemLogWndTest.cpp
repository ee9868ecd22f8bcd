/*
 * Drives a trade log window the way sale reports do and checks what it keeps, draws and shows on
 * hover. Report makes or finds the window by id, 257 for sales and 258 for purchases, and appends
 * one trade to it. The tests then read the window's lists, or the captured text draws and pixels.
 * The message table and the name dictionary are global, so the fixture sets both up before a log
 * is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ItemWindowTestSupport.h"
#include "data/CPlayerNameDictionary.h"
#include "platform/LocalTime.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIMerchantItemLogWnd.h"

namespace {

// The trade logs made by the window manager, with a message table whose
// placeholder and balloon texts are told apart.
class UIMerchantItemLogWndTest : public itemwndtest::ItemWindowTest {
protected:
    UIMerchantItemLogWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{581, "?name"},
                                                                              {183, "%s: %d ea"},
                                                                              {2551, "%s +%d opt: %d ea"},
                                                                              {2559, "Sale log"},
                                                                              {2560, "Purchase log"}}));
        LoadMsgStringTable();
        CPlayerNameDictionary::CreateInstance();
        DescribeItem(501, "Potion", 0x2040C0);
        DescribeItem(512, "Apple", 0x40B040);
    }
    ~UIMerchantItemLogWndTest() override { CPlayerNameDictionary::DestroyInstance(); }

    static UIMerchantItemLogWnd* Log(int32_t id) {
        return dynamic_cast<UIMerchantItemLogWnd*>(g_windowMgr.GetWindow(id));
    }
    // What the sale report does: the window of its kind, then the trade.
    static UIMerchantItemLogWnd* Report(int32_t id, const ITEM_RECORD& item, int32_t partnerId, int32_t time) {
        // Asking for an id whose window exists returns that window, which is how later reports
        // reach the same log. The item goes in as an address and is often a temporary of the
        // caller, so the window has to keep its own copy for the checks made afterwards.
        auto* log = dynamic_cast<UIMerchantItemLogWnd*>(g_windowMgr.MakeWindow(id));
        if (log != nullptr)
            log->SendMsg(nullptr, UIMerchantItemLogWnd::kMsgAppendTrade, reinterpret_cast<intptr_t>(&item),
                         partnerId, time);
        return log;
    }
    static ITEM_RECORD Sold(int32_t index, int32_t id, int32_t count, int32_t zido) {
        ITEM_RECORD item = Item(index, id, 0, count);
        item.m_price = zido;
        return item;
    }
    // Builds the time from local calendar fields so that the expected column text holds in
    // whatever time zone the test runs. The year is fixed because the column leaves it out. A
    // failed conversion gives 0, which shows up as a wrong text.
    static int32_t LocalTime(int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second) {
        platform::LocalDateTime fields;
        fields.year = 2026;
        fields.month = month;
        fields.day = day;
        fields.hour = hour;
        fields.minute = minute;
        fields.second = second;
        return platform::MakeLocalTime32(fields).value_or(0);
    }
    // A captured draw reads text@x,y#colour and is compared whole, so a wrong place or colour
    // fails like a wrong text.
    static bool Drawn(const std::vector<std::string>& draws, const std::string& draw) {
        return std::find(draws.begin(), draws.end(), draw) != draws.end();
    }
};

TEST_F(UIMerchantItemLogWndTest, TheFirstReportMakesAHiddenLogOfItsKindThatLaterReportsFill) {
    UIMerchantItemLogWnd* sales = Report(257, Sold(3, 501, 2, 1000), 0, 100);
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->m_logKind, 0);
    EXPECT_EQ(sales->m_isShown, 0);
    EXPECT_EQ(sales->m_width, 450);
    // The height is 56 pixels plus 32 for each row, so 152 holds (152 - 56) / 32 = 3 rows.
    EXPECT_EQ(sales->m_height, 152);
    EXPECT_EQ(sales->m_x, 0);
    EXPECT_EQ(sales->m_y, 200);
    EXPECT_EQ(sales->m_visibleRows, 3);
    EXPECT_EQ(sales->m_titleText->GetText(), "Sale log");

    // The next report goes to the same window, which stays hidden.
    EXPECT_EQ(Report(257, Sold(4, 512, 1, 50), 0, 200), sales);
    EXPECT_EQ(sales->m_isShown, 0);
    ASSERT_EQ(sales->m_items.size(), 2u);
    // Records and display lines grow together: the same index means the same trade in both.
    ASSERT_EQ(sales->m_lines.size(), 2u);
    EXPECT_EQ(sales->m_items[1].m_count, 1);
    EXPECT_EQ(sales->m_items[1].m_price, 50);
    EXPECT_EQ(sales->m_lines[1].itemName, "Apple");
    EXPECT_EQ(sales->m_lines[1].tradeTime, 200);

    UIMerchantItemLogWnd* purchases = Report(258, Sold(1, 501, 7, 70), 0, 300);
    ASSERT_NE(purchases, nullptr);
    EXPECT_NE(purchases, sales);
    EXPECT_EQ(purchases->m_logKind, 1);
    EXPECT_EQ(purchases->m_titleText->GetText(), "Purchase log");
    EXPECT_EQ(purchases->m_items.size(), 1u);
}

TEST_F(UIMerchantItemLogWndTest, ClosingDiscardsTheLinesAndTheNextReportStartsAFreshHiddenLog) {
    UIMerchantItemLogWnd* first = Report(257, Sold(3, 501, 2, 1000), 0, 100);
    ASSERT_NE(first, nullptr);
    // The first log is shown so that the second one, found hidden, is known to be new and not the
    // old one reused.
    first->SetShow(1);
    first->SendMsg(nullptr, UIItemBaseWnd::kMsgClick, UIMerchantItemLogWnd::kCloseButtonId);
    // Closing takes the window out of the manager instead of hiding it, so `first` is not used
    // past this point.
    EXPECT_EQ(g_windowMgr.GetWindow(257), nullptr);

    UIMerchantItemLogWnd* second = Report(257, Sold(5, 512, 1, 10), 0, 100);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_isShown, 0);
    ASSERT_EQ(second->m_items.size(), 1u);
    EXPECT_EQ(second->m_lines[0].itemName, "Apple");
}

// The partner's name comes from the player-name dictionary; an id it does not
// know yet shows message 581 until the name arrives, and 0 keeps it.
TEST_F(UIMerchantItemLogWndTest, PartnerNamesAreCompletedWhenTheDictionaryLearnsThem) {
    CPlayerNameDictionary& names = *CPlayerNameDictionary::GetInstance();
    names.SetName(11, "Known");
    UIMerchantItemLogWnd* log = Report(257, Sold(3, 501, 1, 10), 11, 100);
    ASSERT_NE(log, nullptr);
    // The trades differ only in the partner: 11 is known before its report, 22 is learned later
    // and 0 stays unnamed.
    Report(257, Sold(3, 501, 1, 10), 22, 100);
    Report(257, Sold(3, 501, 1, 10), 0, 100);
    ASSERT_EQ(log->m_lines.size(), 3u);
    EXPECT_EQ(log->m_lines[0].partnerName, "Known");
    EXPECT_EQ(log->m_lines[1].partnerName, "?name");
    EXPECT_EQ(log->m_lines[1].partnerId, 22);

    log->OnProcess();
    // A pass with nothing new learned keeps the placeholder; the line holds on to the partner's id
    // for later passes.
    EXPECT_EQ(log->m_lines[1].partnerName, "?name");
    names.SetName(22, "Later");
    log->OnProcess();
    EXPECT_EQ(log->m_lines[1].partnerName, "Later");
    EXPECT_EQ(log->m_lines[2].partnerName, "?name");
}

TEST_F(UIMerchantItemLogWndTest, ColumnTextsPadTheZidoCutTheNameAndWriteMonthFirst) {
    // The grouped number is right-aligned to 11 characters: "1,234,567" has 9 and gets two spaces,
    // "0" gets ten.
    EXPECT_EQ(UIMerchantItemLogWnd::ZidoColumnText(1234567), "  1,234,567 Zido");
    EXPECT_EQ(UIMerchantItemLogWnd::ZidoColumnText(12345), "     12,345 Zido");
    EXPECT_EQ(UIMerchantItemLogWnd::ZidoColumnText(0), "          0 Zido");
    EXPECT_EQ(UIMerchantItemLogWnd::TimeColumnText(LocalTime(3, 5, 7, 8, 9)), "03/05 - 07:08:09");
    EXPECT_EQ(UIMerchantItemLogWnd::TimeColumnText(LocalTime(12, 31, 23, 59, 58)), "12/31 - 23:59:58");

    const std::string thirty(30, 'n');
    EXPECT_EQ(UIMerchantItemLogWnd::PartnerColumnText(thirty), std::string(25, 'n'));
    EXPECT_EQ(UIMerchantItemLogWnd::PartnerColumnText("short"), "short");
    // A double-byte character across byte 25 is left out whole.
    const std::string korean = std::string(24, 'a') + "\xB0\xA1" + "bcd";
    // After 24 letters there is room for one byte, which would be 0xB0 without its second half
    // 0xA1. The cut stops at 24, and the letters behind the character do not move up into the gap.
    EXPECT_EQ(UIMerchantItemLogWnd::PartnerColumnText(korean), std::string(24, 'a'));
}

// Each line: the icon with its count at (44, 21 + 32j), the partner at
// width - 370, the zido at width - 220 and the time at width - 110, black,
// 29 pixels below the row's top.
TEST_F(UIMerchantItemLogWndTest, ALineDrawsItsIconPartnerZidoAndTime) {
    CPlayerNameDictionary::GetInstance()->SetName(11, "Buyer");
    const int32_t time = LocalTime(3, 5, 7, 8, 9);
    UIMerchantItemLogWnd* log = Report(257, Sold(3, 501, 2, 1234567), 11, time);
    ASSERT_NE(log, nullptr);
    // Empties the capture so that the next take holds the draws of this one pass.
    TakeTextDraws();
    Draw(*log);
    const std::vector<std::string> draws = TakeTextDraws();
    // At width 450 the columns start at 450 - 370 = 80, 450 - 220 = 230 and 450 - 110 = 340.
    EXPECT_TRUE(Drawn(draws, "Buyer@80,29#000000")) << testing::PrintToString(draws);
    EXPECT_TRUE(Drawn(draws, "  1,234,567 Zido@230,29#000000")) << testing::PrintToString(draws);
    EXPECT_TRUE(Drawn(draws, "03/05 - 07:08:09@340,29#000000")) << testing::PrintToString(draws);
    EXPECT_TRUE(SameColour(Pixel(*log, 44 + 10, 21 + 10), 0x2040C0));
}

// Five lines in the created height show three; the rows scroll; the grip
// makes the window 248 high with six rows.
TEST_F(UIMerchantItemLogWndTest, LinesScrollByRowsAndTheGripSnapsTheHeight) {
    UIMerchantItemLogWnd* log = nullptr;
    // The amount equals the loop number, so a drawn zido text tells which line is on a row. Report
    // returns the same window on each turn.
    for (int32_t n = 0; n < 5; ++n) log = Report(257, Sold(n + 1, n % 2 == 0 ? 501 : 512, 1, n), 0, 100);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->m_visibleRows, 3);
    EXPECT_EQ(log->m_scrollActive, 1);
    log->SendMsg(nullptr, UIItemBaseWnd::kMsgScrollRows, 2);
    EXPECT_EQ(log->m_firstRow, 2);
    TakeTextDraws();
    Draw(*log);
    std::vector<std::string> draws = TakeTextDraws();
    // Rows show lines 2, 3 and 4: their zido amounts 2, 3 and 4.
    EXPECT_TRUE(Drawn(draws, "          2 Zido@230,29#000000")) << testing::PrintToString(draws);
    // The third row lies 2 * 32 = 64 below the first, so its text is at 29 + 64 = 93.
    EXPECT_TRUE(Drawn(draws, "          4 Zido@230,93#000000")) << testing::PrintToString(draws);
    EXPECT_FALSE(Drawn(draws, "          1 Zido@230,29#000000"));

    // The bottom grip sets the height alone, so 999 is ignored. For 250, (250 - 56) / 32 gives 6
    // whole rows and 56 + 6 * 32 = 248.
    log->SendMsg(nullptr, UIItemBaseWnd::kMsgGripResize, UIResizer::kBottom, 999, 250);
    EXPECT_EQ(log->m_height, 248);
    EXPECT_EQ(log->m_width, 450);
    EXPECT_EQ(log->m_visibleRows, 6);
    EXPECT_EQ(log->m_scrollActive, 0);
    EXPECT_EQ(log->m_controls[0]->m_y, 248 - 24);
    // 90 has room for one row, but the height is held at two, 56 + 64 = 120. The 500 below is held
    // at eight, 56 + 256 = 312.
    log->SendMsg(nullptr, UIItemBaseWnd::kMsgGripResize, UIResizer::kBottom, 450, 90);
    EXPECT_EQ(log->m_height, 120);
    log->SendMsg(nullptr, UIItemBaseWnd::kMsgGripResize, UIResizer::kBottom, 450, 500);
    EXPECT_EQ(log->m_height, 312);
    // Other directions change nothing.
    log->SendMsg(nullptr, UIItemBaseWnd::kMsgGripResize, UIResizer::kBottomRight, 450, 152);
    // 152 is itself a whole-row height within the limits, so keeping 312 shows that the direction
    // was refused and not the size.
    EXPECT_EQ(log->m_height, 312);
}

TEST_F(UIMerchantItemLogWndTest, HoverShowsTheCountAndARightClickTheDescription) {
    RunInGame([&] {
        UIMerchantItemLogWnd* log = Report(257, Sold(3, 501, 2, 10), 0, 100);
        ASSERT_NE(log, nullptr);
        log->SetShow(1);
        log->OnMouseHover(50, 30);
        const UITransBalloonText* balloon = GameMode().GetBalloon();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(controltest::BalloonText(*balloon), "Potion: 2 ea");
        ITEM_RECORD withOptions = Sold(4, 512, 3, 10);
        // A non-zero option count selects message 2551, which names the options, instead of 183.
        withOptions.m_optionCount = 2;
        Report(257, withOptions, 0, 100);
        log->OnMouseHover(50, 30 + 32);
        EXPECT_EQ(controltest::BalloonText(*GameMode().GetBalloon()), "Apple +2 opt: 3 ea");

        log->OnRBtnDown(50, 30);
        EXPECT_NE(g_windowMgr.GetWindow(12), nullptr);
        // Below the lines nothing is opened.
        g_windowMgr.DeleteWindow(12);
        // This is the third row, empty with two lines in the log. Window 12 was deleted first, so
        // finding none proves that this click opened nothing.
        log->OnRBtnDown(50, 30 + 64);
        EXPECT_EQ(g_windowMgr.GetWindow(12), nullptr);
    });
}

}  // namespace
