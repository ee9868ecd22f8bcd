/*
 * Opens the guild storage log window through the window manager and checks its paging, tabs, row
 * contents, icons, drawn texts and closing. The lines come from the global g_guildStorageLog, so a
 * test fills that first, then opens the window and works it by clicks, messages or tab choices.
 * What the window did is read back from its cells and row kinds, from recorded text draws and from
 * pixels. Recorded draws have the form text@x,y#colour, which is why expectations on texts are
 * plain string comparisons. Log and window manager are shared by all the tests here, so the
 * fixture empties both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../../ScreenFixture.h"
#include "../../controls/ControlTestSupport.h"
#include "../NumberedMessageTable.h"
#include "data/GuildStorageLog.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/guild/UIGuild_Storage_Log.h"

namespace {

using Log = UIGuild_Storage_Log;

constexpr uint32_t kInColour = 0x20A040;
constexpr uint32_t kOutColour = 0xC03020;

// The storage log made by the window manager on an 800 x 600 screen, with
// numbered message texts, its buttons and the in and out icons on disk.
class UIGuild_Storage_LogTest : public controltest::ControlTest {
protected:
    // The message file has to be on disk before LoadMsgStringTable reads it. m_screen is a member,
    // so it is already set up when this body runs.
    UIGuild_Storage_LogTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable());
        LoadMsgStringTable();
        for (const char* name : {"stickon", "stickoff", "btn_close"}) {
            for (const char* face : {".bmp", "_a.bmp", "_b.bmp"})
                WriteInterfaceBitmap(std::string("basic_interface/") + name + face, 12, 12, 0x808080);
        }
        WriteInterfaceBitmap("basic_interface/in.bmp", 10, 10, kInColour);
        WriteInterfaceBitmap("basic_interface/out.bmp", 10, 10, kOutColour);
        // The log is global and may still hold lines from an earlier test; each test has to start
        // from an empty one.
        g_guildStorageLog.Clear();
    }
    // Windows go first, while the log and the screen they use still exist. Writing an empty table
    // and loading it again keeps the numbered texts from reaching tests that run later.
    ~UIGuild_Storage_LogTest() override {
        g_windowMgr.RemoveAllWindows();
        g_guildStorageLog.Clear();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    // Entry i: item "item<i>", number i, kind 1 for the listed indexes.
    static GuildStorageLogEntry Entry(int32_t i, uint8_t kind, uint8_t highlight = 0) {
        GuildStorageLogEntry entry;
        entry.number = i;
        entry.kind = kind;
        entry.itemName = "item" + std::to_string(i);
        // Each text carries both its column's word and the index, so a value put in the wrong row
        // or column cannot match by accident.
        entry.firstText = "who" + std::to_string(i);
        entry.secondText = "when" + std::to_string(i);
        entry.highlight = highlight;
        return entry;
    }
    // `count` lines, every third one (0, 3, 6 ...) putting an item in.
    static void FillLog(int32_t count) {
        std::vector<GuildStorageLogEntry> entries;
        // With 25 lines, indexes 0, 3 ... 24 give 9 entries of kind 1 and the remaining 16 get
        // kind 2. The page counts expected for the tabs follow from these two numbers.
        for (int32_t i = 0; i < count; ++i) entries.push_back(Entry(i, i % 3 == 0 ? 1 : 2));
        g_guildStorageLog.SetEntries(entries);
    }
    // The cast gives null when no window was made or it has another type, so callers check the
    // result before using it.
    static Log* Open() { return dynamic_cast<Log*>(g_windowMgr.MakeWindow(Log::kWindowId)); }

    // The item-name column of the ten rows, "" for an empty row.
    static std::vector<std::string> ItemColumn(const Log& log) {
        std::vector<std::string> texts;
        for (const UIStaticText* cell : log.m_cells[Log::kItemName]) texts.push_back(cell->GetText());
        return texts;
    }
    // The names "item<first>" .. "item<first + count - 1>", then empty rows up to ten.
    static std::vector<std::string> Rows(int32_t first, int32_t count) {
        std::vector<std::string> texts;
        // Rows(20, 5) gives item20 to item24 and five empty strings. The result has ten entries
        // whatever the count, so it can be compared directly with ItemColumn.
        for (int32_t i = 0; i < Log::kRowsPerPage; ++i)
            texts.push_back(i < count ? "item" + std::to_string(first + i) : "");
        return texts;
    }
    // The page label as drawn at (175, 228).
    std::string PageLabel(Log& log) {
        // Draws recorded earlier are dropped first; otherwise the label of a page shown before
        // would be found and returned.
        m_rasterizer.draws.clear();
        Draw(log);
        for (const std::string& draw : TakeTextDraws()) {
            // The marks on both sides of the position make the match exact, so 228 cannot match
            // the start of a longer number. From "01 / 03@175,228#..." the part before the @ is
            // returned.
            if (draw.find("@175,228#") != std::string::npos) return draw.substr(0, draw.find('@'));
        }
        return "none";
    }
    // Clicks the middle of the button in screen coordinates, so the click takes the same way as a
    // player's mouse. A child that has the id but is no button is passed over.
    void ClickButton(Log& log, int32_t id) {
        for (UIWindow* child : log.GetChildren()) {
            if (child->m_id != id || dynamic_cast<UIButton*>(child) == nullptr) continue;
            int32_t x = 0;
            int32_t y = 0;
            child->GetGlobalCoor(x, y);
            Click(x + child->m_width / 2, y + child->m_height / 2);
            // Leaves at once, so the loop does not go on over the child list after the click has
            // been handled.
            return;
        }
        // This marks the test as failed but does not end it; the checks after the call still run.
        ADD_FAILURE() << "no button " << id;
    }

    testkit::ScreenFixture m_screen{800, 600};
};

TEST_F(UIGuild_Storage_LogTest, OpensCentredAndAgainShowsTheOpenWindow) {
    FillLog(4);
    Log* log = Open();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->m_width, 400);
    EXPECT_EQ(log->m_height, 250);
    // The offsets are taken from the middle of the screen and do not depend on the window's size:
    // x is 400 - 300 = 100 and y is 300 - 225 = 75.
    EXPECT_EQ(log->m_x, 800 / 2 - 300);
    EXPECT_EQ(log->m_y, 600 / 2 - 225);
    // A second request for the same window id has to return the window already open, not build
    // another.
    EXPECT_EQ(Open(), log);
    ASSERT_NE(log->m_tabControl, nullptr);
    EXPECT_EQ(log->m_tabControl->m_captions,
              (std::vector<std::string>{windowtest::M(2544), windowtest::M(2545), windowtest::M(2546)}));
}

// Pages of 25 lines through the arrow buttons: 10, 10, 5; the previous page
// of the short third page starts at line 10.
TEST_F(UIGuild_Storage_LogTest, TheArrowButtonsPageThroughTheLines) {
    FillLog(25);
    Log* log = Open();
    ASSERT_NE(log, nullptr);
    // 25 lines in pages of ten need three pages. The label pads both numbers to two digits, and
    // the first page is 1.
    EXPECT_EQ(PageLabel(*log), "01 / 03");
    EXPECT_EQ(ItemColumn(*log), Rows(0, 10));

    ClickButton(*log, Log::kNextPageId);
    EXPECT_EQ(PageLabel(*log), "02 / 03");
    EXPECT_EQ(ItemColumn(*log), Rows(10, 10));

    ClickButton(*log, Log::kNextPageId);
    EXPECT_EQ(PageLabel(*log), "03 / 03");
    EXPECT_EQ(ItemColumn(*log), Rows(20, 5));
    EXPECT_EQ(log->m_rowKinds, (std::vector<int32_t>{2, 1, 2, 2, 1}));  // lines 20 to 24

    ClickButton(*log, Log::kNextPageId);  // no fourth page
    EXPECT_EQ(PageLabel(*log), "03 / 03");
    EXPECT_EQ(ItemColumn(*log), Rows(20, 5));

    ClickButton(*log, Log::kPreviousPageId);
    EXPECT_EQ(PageLabel(*log), "02 / 03");
    EXPECT_EQ(ItemColumn(*log), Rows(10, 10));

    ClickButton(*log, Log::kPreviousPageId);
    ClickButton(*log, Log::kPreviousPageId);  // no page 0
    EXPECT_EQ(PageLabel(*log), "01 / 03");
    EXPECT_EQ(ItemColumn(*log), Rows(0, 10));
}

// With 20 lines the last page is completely filled, so a full page must not be taken as a sign
// that another one follows.
TEST_F(UIGuild_Storage_LogTest, TheNextPageIsRefusedOnTheLastFullPage) {
    FillLog(20);
    Log* log = Open();
    ASSERT_NE(log, nullptr);
    Draw(*log);
    // The command goes straight to the window without a button click. The first one moves from
    // page 1 to 2, the second has to change nothing.
    log->SendMsg(nullptr, kWndMsgCommand, Log::kNextPageId);
    log->SendMsg(nullptr, kWndMsgCommand, Log::kNextPageId);
    EXPECT_EQ(log->m_page, 2);
    EXPECT_EQ(PageLabel(*log), "02 / 02");
    EXPECT_EQ(ItemColumn(*log), Rows(10, 10));
}

// The tabs list every line (0), the put-in lines (1) and the others (2);
// an empty filtered tab counts as one page, an empty full list as none.
TEST_F(UIGuild_Storage_LogTest, TheTabsShowTheirOwnListsAndPageCounts) {
    struct Case {
        int32_t lines;
        int32_t tab;
        std::vector<std::string> rows;
        std::string label;
    };
    // 25 lines hold 9 of kind 1, which fit on one page, and 16 of kind 2, which need two. Ten rows
    // are listed for each case, so leftover text in an unused row would show up too.
    const std::vector<Case> cases = {
        {25,
         1,
         {"item0", "item3", "item6", "item9", "item12", "item15", "item18", "item21", "item24", ""},
         "01 / 01"},
        {25,
         2,
         {"item1", "item2", "item4", "item5", "item7", "item8", "item10", "item11", "item13", "item14"},
         "01 / 02"},
        {3, 1, {"item0", "", "", "", "", "", "", "", "", ""}, "01 / 01"},
        {0, 0, Rows(0, 0), "01 / 00"},
        {0, 1, Rows(0, 0), "01 / 01"},
        {0, 2, Rows(0, 0), "01 / 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines, tab " + std::to_string(c.tab));
        FillLog(c.lines);
        Log* log = Open();
        ASSERT_NE(log, nullptr);
        Draw(*log);
        // The choice is made on the tab control, not on the window, so this also covers the
        // control telling its window about it.
        log->m_tabControl->SelectTab(c.tab);
        EXPECT_EQ(log->m_tab, c.tab);
        EXPECT_EQ(PageLabel(*log), c.label);
        EXPECT_EQ(ItemColumn(*log), c.rows);
        // Open returns a window that is still there, so this one must be gone before the next
        // case; otherwise its tab and page would carry over.
        g_windowMgr.DeleteWindow(Log::kWindowId);
        Frame({});
    }
}

// A tab chosen on the second page starts over at its first line.
TEST_F(UIGuild_Storage_LogTest, ChoosingATabFromAFullPageShowsOnlyThatTabsLines) {
    std::vector<GuildStorageLogEntry> entries;
    // The first three entries are kind 1 and the other 20 are kind 2. Page 2 of the full list
    // therefore fills all ten rows, and the tab chosen next has only three lines to put over them.
    for (int32_t i = 0; i < 23; ++i) entries.push_back(Entry(i, i < 3 ? 1 : 2));
    g_guildStorageLog.SetEntries(entries);
    Log* log = Open();
    ASSERT_NE(log, nullptr);
    Draw(*log);
    log->SendMsg(nullptr, kWndMsgCommand, Log::kNextPageId);
    Draw(*log);
    log->m_tabControl->SelectTab(1);
    Draw(*log);
    EXPECT_EQ(ItemColumn(*log), Rows(0, 3));
    EXPECT_EQ(log->m_rowKinds, (std::vector<int32_t>{1, 1, 1}));
    // The item names were checked above. This goes through the columns from the number on, where
    // rows 3 to 9 must have lost the texts of the earlier page as well.
    for (int32_t column = Log::kNumber; column < Log::kColumnCount; ++column) {
        for (int32_t row = 3; row < Log::kRowsPerPage; ++row)
            EXPECT_EQ(log->m_cells[static_cast<size_t>(column)][static_cast<size_t>(row)]->GetText(), "");
    }
}

// The four columns of a row, black or red, and the in or out icon before them.
TEST_F(UIGuild_Storage_LogTest, RowsShowTheirColumnsColourAndIcon) {
    // One entry for each case: kind 1, a highlighted kind 2, and kind 0, which shows that the out
    // icon does not depend on the kind being 2.
    g_guildStorageLog.SetEntries({Entry(7, 1), Entry(8, 2, 1), Entry(9, 0)});
    Log* log = Open();
    ASSERT_NE(log, nullptr);
    Draw(*log);

    const std::vector<std::vector<std::string>> expected = {
        {"item7", "7", "who7", "when7"}, {"item8", "8", "who8", "when8"}, {"item9", "9", "who9", "when9"}};
    const std::vector<bool> red = {false, true, false};
    for (size_t row = 0; row < expected.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        for (size_t column = 0; column < expected[row].size(); ++column) {
            const UIStaticText* cell = log->m_cells[column][row];
            EXPECT_EQ(cell->GetText(), expected[row][column]);
            // A highlighted entry has all four of its cells in 255, 0, 0; the others are 0, 0, 0.
            EXPECT_EQ(cell->m_textR, red[row] ? 255 : 0);
            EXPECT_EQ(cell->m_textG, 0);
            EXPECT_EQ(cell->m_textB, 0);
            EXPECT_EQ(cell->m_y, 60 + 15 * static_cast<int32_t>(row));
        }
    }
    // The icons at (6, 60 + 15 row): in for kind 1, out for anything else.
    const std::vector<uint32_t> icons = {kInColour, kOutColour, kOutColour};
    for (size_t row = 0; row < icons.size(); ++row) {
        // Five pixels into the 10 x 10 icon is its middle. For row 0 that is (11, 65), and each
        // further row lies 15 lower.
        const uint32_t pixel = Pixel(*log, 6 + 5, Log::RowY(static_cast<int32_t>(row)) + 5);
        // The mask drops the top byte, so just the 24 colour bits are compared.
        EXPECT_EQ(pixel & 0xFFFFFF, icons[row]) << "row " << row;
    }
    // No icon on the empty fourth row.
    EXPECT_NE(Pixel(*log, 6 + 5, Log::RowY(3) + 5) & 0xFFFFFF, kInColour);
    EXPECT_NE(Pixel(*log, 6 + 5, Log::RowY(3) + 5) & 0xFFFFFF, kOutColour);
}

TEST_F(UIGuild_Storage_LogTest, DrawsTheTitleNoteAndHeadersAndMarksTheCurrentTab) {
    FillLog(2);
    Log* log = Open();
    ASSERT_NE(log, nullptr);
    m_rasterizer.draws.clear();
    Draw(*log);
    const std::vector<std::string> draws = TakeTextDraws();
    for (const std::string& draw :
         {windowtest::M(2548) + "@234,23#0000FF", windowtest::M(2542) + "@6,47#000000",
          windowtest::M(2538) + "@70,47#000000", windowtest::M(2539) + "@150,47#000000",
          windowtest::M(2540) + "@200,47#000000", windowtest::M(2541) + "@320,47#000000"}) {
        // Each text is looked up anywhere in the list, so the order of drawing is left open while
        // text, position and colour must match exactly.
        EXPECT_NE(std::find(draws.begin(), draws.end(), draw), draws.end()) << draw;
    }
    bool titled = false;
    // A result of 0 from rfind with start 0 means the draw begins with the title. Its position and
    // colour are not checked; the @ makes sure that the whole text was compared.
    for (const std::string& draw : draws) titled = titled || draw.rfind(windowtest::M(2547) + "@", 0) == 0;
    EXPECT_TRUE(titled);
    // Just the selected tab has a fill colour of its own; -1 stands for the rest. After the tab
    // changes, the old one must go back to -1.
    EXPECT_EQ(log->m_tabControl->m_tabFillColours, (std::vector<int32_t>{0xC89623, -1, -1}));
    log->m_tabControl->SelectTab(2);
    Draw(*log);
    EXPECT_EQ(log->m_tabControl->m_tabFillColours, (std::vector<int32_t>{-1, -1, 0xC89623}));
}

// Long texts are shortened to their cells with "..." (6-pixel characters).
TEST_F(UIGuild_Storage_LogTest, LongTextsAreShortenedToTheirCells) {
    GuildStorageLogEntry entry = Entry(123456, 1);
    entry.itemName = "ABCDEFGHIJKLMNOPQRST";  // 120 pixels in a 100-pixel cell
    g_guildStorageLog.SetEntries({entry});
    Log* log = Open();
    ASSERT_NE(log, nullptr);
    Draw(*log);
    const std::string name = log->m_cells[Log::kItemName][0]->GetText();
    // One character more would make 17 x 6 = 102 pixels with the dots, over the 100 of the cell.
    EXPECT_EQ(name, "ABCDEFGHIJKLM...");  // 13 characters and "..." make 96 pixels
}

TEST_F(UIGuild_Storage_LogTest, TheCloseButtonClosesTheWindowAndForgetsTheLog) {
    FillLog(12);
    Log* log = Open();
    ASSERT_NE(log, nullptr);
    ClickButton(*log, Log::kCloseId);
    Frame({});
    EXPECT_EQ(g_windowMgr.GetWindow(Log::kWindowId), nullptr);
    // The log is global and does not go away with the window by itself, so closing has to empty
    // the full list and both filtered ones.
    EXPECT_TRUE(g_guildStorageLog.m_all.empty());
    EXPECT_TRUE(g_guildStorageLog.m_putIn.empty());
    EXPECT_TRUE(g_guildStorageLog.m_other.empty());
}

// The log emptied while the window is open (an error answer) leaves the
// window showing nothing more rather than reading past the lists.
TEST_F(UIGuild_Storage_LogTest, ALogEmptiedWhileOpenShowsNoFurtherLines) {
    FillLog(25);
    Log* log = Open();
    ASSERT_NE(log, nullptr);
    Draw(*log);
    // The window was drawn with ten filled rows and has two more pages to go when its lines
    // disappear.
    g_guildStorageLog.Clear();
    log->SendMsg(nullptr, kWndMsgCommand, Log::kNextPageId);
    Draw(*log);
    // The page number still moves on to 2. There is no line at index 10 any more, so the rows come
    // out empty and no row kinds remain.
    EXPECT_EQ(log->m_page, 2);
    EXPECT_EQ(ItemColumn(*log), Rows(0, 0));
    EXPECT_TRUE(log->m_rowKinds.empty());
}

}  // namespace
