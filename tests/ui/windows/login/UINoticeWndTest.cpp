#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "support/DiskFiles.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/login/ButtonSound.h"
#include "ui/windows/login/UINoticeWnd.h"

namespace {

constexpr int32_t kPageLines = UINoticeWnd::kVisibleLines;

// `count` lines "<prefix><n>" each ended by a line feed.
std::string Lines(const std::string& prefix, int32_t count) {
    std::string text;
    for (int32_t n = 0; n < count; ++n) text += prefix + std::to_string(n) + "\n";
    return text;
}

// Window 93 made by the factory on an 800 x 600 screen, at (113, 100), over a
// temp client folder holding the notice files; 40 x 20 button bitmaps.
class UINoticeWndTest : public controltest::ControlTest {
protected:
    static constexpr int32_t kLeft = 113;
    static constexpr int32_t kTop = 100;

    UINoticeWndTest() {
        for (const char* base : {"btn_ok", "btn_back", "btn_next"}) {
            WriteInterfaceBitmap(std::string(base) + ".bmp", 40, 20, 0xFF3060A0);
        }
    }
    ~UINoticeWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ClearSavedWindowRects();
        while (g_windowMgr.GetLastActiveWindowId() != -1)
            g_windowMgr.RemoveActiveWindowId(g_windowMgr.GetLastActiveWindowId());
    }

    void WriteClientFile(const char* name, const std::string& content) {
        testkit::WriteDiskFile(m_client.File(name), content);
    }
    std::string ReadClientFile(const char* name) const { return testkit::ReadDiskFile(m_client.File(name)); }
    bool ClientFileExists(const char* name) const { return m_files.Exists(name); }

    // The notice as shown before, with its reading byte.
    void WriteShownNotice(const std::string& notice, uint8_t readByte) {
        WriteClientFile(UINoticeWnd::kNoticeFile, notice);
        WriteClientFile(UINoticeWnd::kCheckFile, notice);
        WriteClientFile(UINoticeWnd::kReadFile, std::string(1, static_cast<char>(readByte)));
    }
    int32_t ReadByte() const {
        const std::string read = ReadClientFile(UINoticeWnd::kReadFile);
        return read.size() == 1 ? static_cast<uint8_t>(read[0]) : -1;
    }

    static UINoticeWnd* Open() {
        return dynamic_cast<UINoticeWnd*>(g_windowMgr.MakeWindow(UINoticeWnd::kWindowId));
    }
    static bool IsOpen() { return g_windowMgr.GetWindow(UINoticeWnd::kWindowId) != nullptr; }

    // One frame as the modes run it: input (the removal pass first), then
    // the windows' own processing.
    void RunFrame() {
        Frame({});
        g_windowMgr.ProcessWindows();
    }

    // The texts of the line labels, with "*" after an outlined one; empty
    // labels at the end are left out.
    static std::vector<std::string> Shown(const UINoticeWnd& window) {
        std::vector<std::string> texts;
        for (const UIStaticText* label : window.GetLineLabels()) {
            texts.push_back(label->GetText() + (label->m_outline != 0 ? "*" : ""));
        }
        while (!texts.empty() && texts.back().empty()) texts.pop_back();
        return texts;
    }
    // "<prefix><first>*" ... for `count` lines.
    static std::vector<std::string> Expected(const std::string& prefix, int32_t first, int32_t count) {
        std::vector<std::string> texts;
        for (int32_t n = first; n < first + count; ++n) texts.push_back(prefix + std::to_string(n) + "*");
        return texts;
    }

    void ClickButton(const UINoticeWnd& window, int32_t id) {
        for (const UIWindow* child : window.GetChildren()) {
            if (child->m_id != id || child->m_width != 40) continue;
            Click(window.m_x + child->m_x + 20, window.m_y + child->m_y + 10);
            return;
        }
        ADD_FAILURE() << "no button " << id;
    }

    testkit::ScreenFixture m_screen{800, 600};
};

TEST_F(UINoticeWndTest, FirstRunCreatesTheThreeFilesAndCloses) {
    UINoticeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, kLeft);
    EXPECT_EQ(window->m_y, kTop);
    const std::string placeholder = UINoticeWnd::kMissingNoticeText;
    EXPECT_EQ(placeholder.size(), 16u);  // eight double-byte characters
    EXPECT_EQ(ReadClientFile(UINoticeWnd::kNoticeFile), placeholder);
    // The check copy holds the notice as last shown.
    EXPECT_EQ(ReadClientFile(UINoticeWnd::kCheckFile), placeholder);
    EXPECT_EQ(ReadByte(), 0);

    RunFrame();
    RunFrame();
    EXPECT_FALSE(IsOpen());
}

TEST_F(UINoticeWndTest, AMissingCheckCopyMakesTheNoticeNew) {
    const std::string notice = Lines("Line ", 30);
    WriteClientFile(UINoticeWnd::kNoticeFile, notice);
    WriteClientFile(UINoticeWnd::kReadFile, std::string(1, '\xFF'));
    UINoticeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ReadClientFile(UINoticeWnd::kCheckFile), notice);
    EXPECT_EQ(ReadByte(), 0);
    EXPECT_EQ(Shown(*window), Expected("Line ", 0, kPageLines));
    RunFrame();
    RunFrame();
    EXPECT_TRUE(IsOpen());
}

TEST_F(UINoticeWndTest, AShownNoticeReadToItsEndClosesAtOnce) {
    WriteShownNotice(Lines("Line ", 30), 255);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(IsOpen());
    RunFrame();
    RunFrame();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(ReadByte(), 255);
}

TEST_F(UINoticeWndTest, AShownNoticeOpensAtTheSavedLine) {
    struct Case {
        uint8_t saved;
        int32_t top;
    };
    // 100 lines: the last top line is 81.
    for (const Case& c : {Case{40, 40}, Case{0, 0}, Case{81, 81}, Case{200, 81}}) {
        SCOPED_TRACE(c.saved);
        WriteShownNotice(Lines("Line ", 100), c.saved);
        UINoticeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetScrollPos(), c.top);
        EXPECT_EQ(Shown(*window), Expected("Line ", c.top, kPageLines));
        EXPECT_EQ(window->GetScrollBar()->m_pos, c.top);
        EXPECT_EQ(window->GetScrollBar()->m_maximum, 100 - kPageLines);
        RunFrame();
        RunFrame();
        EXPECT_TRUE(IsOpen());
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UINoticeWndTest, OnlyTheFirstThousandBytesDecideWhetherTheNoticeChanged) {
    const std::string shown = Lines("Line ", 200);  // more than 1,000 bytes
    ASSERT_GT(shown.size(), 1000u);
    struct Case {
        const char* name;
        std::string notice;
        int32_t top;       // where the view opens
        int32_t readByte;  // the reading byte afterwards
    };
    std::string changedEarly = shown;
    changedEarly[999] = 'X';
    std::string changedLate = shown;
    changedLate[1000] = 'X';
    const Case cases[] = {
        {"LongerThanTheCopy", shown + Lines("More ", 5), 40, 40},
        {"ChangedAtByte999", changedEarly, 0, 0},
        {"ChangedAtByte1000", changedLate, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteClientFile(UINoticeWnd::kNoticeFile, c.notice);
        WriteClientFile(UINoticeWnd::kCheckFile, shown);
        WriteClientFile(UINoticeWnd::kReadFile, std::string(1, '\x28'));
        UINoticeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetScrollPos(), c.top);
        EXPECT_EQ(ReadByte(), c.readByte);
        EXPECT_EQ(ReadClientFile(UINoticeWnd::kCheckFile), c.notice);
        g_windowMgr.RemoveAllWindows();
    }
}

struct SaveCase {
    const char* name;
    int32_t lines;  // of a single page
    int32_t scrollBy;
    bool pressEnter;  // else the OK button
    int32_t saved;
};

class UINoticeWndSaveTest : public UINoticeWndTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(UINoticeWndSaveTest, OkSavesWhereToStartNextTimeAndCloses) {
    const SaveCase& c = GetParam();
    WriteShownNotice(Lines("Line ", c.lines), 0);
    UINoticeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UINoticeWnd::kMsgScroll, c.scrollBy);
    const logintest::ButtonSound sound(m_client);
    if (c.pressEnter) {
        EXPECT_TRUE(g_windowMgr.PressEnter());
    } else {
        ClickButton(*window, UINoticeWnd::kOkId);
    }
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(ReadByte(), c.saved);
    EXPECT_EQ(sound.PlayedCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, UINoticeWndSaveTest,
    testing::Values(SaveCase{"Top", 100, 0, false, 19}, SaveCase{"LastTop", 100, 81, false, 255},
                    SaveCase{"NextToLast", 100, 70, true, 81}, SaveCase{"ShortPage", 5, 0, true, 0},
                    SaveCase{"ExactlyOnePage", 19, 0, false, 255},
                    // 255 means "read to the end": a later start is kept as 254.
                    SaveCase{"FarDown", 400, 250, false, 254},
                    SaveCase{"BeyondByteRange", 400, 300, false, 255}),
    [](const testing::TestParamInfo<SaveCase>& param) { return std::string(param.param.name); });

TEST_F(UINoticeWndTest, PagesShowTheirOwnLinesAndTheButtonsTurnThem) {
    // Page 0: lines 0-29 ("A", the last one before the break not shown);
    // line 30 breaks; page 1: lines 31-40 ("B", B9 not shown); line 41
    // breaks; page 2: lines 42-46 ("C").
    WriteShownNotice(Lines("A", 30) + "^\n" + Lines("B", 10) + "^^\n" + Lines("C", 5), 0);
    UINoticeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetLineCount(), 47);
    EXPECT_EQ(window->GetPageCount(), 2);
    EXPECT_EQ(window->GetPageEnd(0), 29);
    EXPECT_EQ(window->GetPageStart(1), 31);
    EXPECT_EQ(window->GetPageEnd(1), 40);
    EXPECT_EQ(window->GetPageStart(2), 42);
    EXPECT_EQ(window->GetPageEnd(2), 47);
    EXPECT_EQ(Shown(*window), Expected("A", 0, kPageLines));

    ClickButton(*window, UINoticeWnd::kBackId);  // nothing before the first page
    EXPECT_EQ(window->GetCurrentPage(), 0);
    EXPECT_EQ(Shown(*window), Expected("A", 0, kPageLines));

    ClickButton(*window, UINoticeWnd::kNextId);
    EXPECT_EQ(window->GetCurrentPage(), 1);
    EXPECT_EQ(window->GetScrollPos(), 31);
    EXPECT_EQ(Shown(*window), Expected("B", 0, 9));
    EXPECT_EQ(window->GetScrollBar()->m_maximum, 0);

    ClickButton(*window, UINoticeWnd::kNextId);
    ClickButton(*window, UINoticeWnd::kNextId);  // nothing after the last page
    EXPECT_EQ(window->GetCurrentPage(), 2);
    EXPECT_EQ(Shown(*window), Expected("C", 0, 5));

    ClickButton(*window, UINoticeWnd::kBackId);
    EXPECT_EQ(window->GetCurrentPage(), 1);
    EXPECT_EQ(Shown(*window), Expected("B", 0, 9));

    // Leaving from a later page marks the notice read.
    ClickButton(*window, UINoticeWnd::kOkId);
    EXPECT_EQ(ReadByte(), 255);
}

TEST_F(UINoticeWndTest, ScrollingStaysWithinThePage) {
    WriteShownNotice(Lines("A", 40) + "^\n" + Lines("B", 5), 0);
    UINoticeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    struct Step {
        int32_t message;
        int32_t amount;
        int32_t change;  // answered
        int32_t top;
    };
    // Page 0 ends at line 39: the last top line is 20.
    const Step steps[] = {{UINoticeWnd::kMsgScrollUp, 0, 0, 0},    {UINoticeWnd::kMsgScrollDown, 0, 1, 1},
                          {UINoticeWnd::kMsgScroll, 15, 15, 16},   {UINoticeWnd::kMsgScroll, 15, 4, 20},
                          {UINoticeWnd::kMsgScrollDown, 0, 0, 20}, {UINoticeWnd::kMsgScroll, -30, -20, 0}};
    for (const Step& step : steps) {
        EXPECT_EQ(window->SendMsg(window->GetScrollBar(), step.message, step.amount), step.change);
        EXPECT_EQ(window->GetScrollPos(), step.top);
        EXPECT_EQ(window->GetScrollBar()->m_pos, step.top);
    }
    EXPECT_EQ(Shown(*window), Expected("A", 0, kPageLines));

    // A page of 5 lines: the bar has no range and the view stays at its start.
    ClickButton(*window, UINoticeWnd::kNextId);
    const UIScrollBar* bar = window->GetScrollBar();
    EXPECT_EQ(bar->m_maximum, 0);
    EXPECT_EQ(bar->m_visible, kPageLines);
    EXPECT_EQ(bar->m_total, kPageLines);
    EXPECT_EQ(window->SendMsg(window->GetScrollBar(), UINoticeWnd::kMsgScroll, 3), 0);
    EXPECT_EQ(window->GetScrollPos(), 41);
    EXPECT_EQ(Shown(*window), Expected("B", 0, 5));
}

TEST_F(UINoticeWndTest, TheWheelScrollsSixLines) {
    WriteShownNotice(Lines("Line ", 100), 0);
    UINoticeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    const auto wheel = [](int delta) {
        return platform::WindowMessage{platform::WM_MOUSEWHEEL,
                                       platform::MakeWParam(0, static_cast<uint32_t>(delta)), 0};
    };
    Frame({Move(kLeft + 300, kTop + 100), wheel(-120)});
    EXPECT_EQ(window->GetScrollPos(), 6);
    Frame({wheel(-120)});
    Frame({wheel(120)});
    EXPECT_EQ(window->GetScrollPos(), 6);
    EXPECT_EQ(Shown(*window), Expected("Line ", 6, kPageLines));
}

TEST_F(UINoticeWndTest, ANewNoticeFirstShowsItsFirstLinesWithoutBreakLines) {
    // Carriage returns are dropped; break lines are left out of the first view.
    WriteClientFile(UINoticeWnd::kNoticeFile, "One\r\n^\r\nTwo\r\nThree\r\n");
    UINoticeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Shown(*window), (std::vector<std::string>{"One*", "Two*", "Three*"}));
    // Paging shows the pages' own lines: the first page ends before "One".
    ClickButton(*window, UINoticeWnd::kNextId);
    EXPECT_EQ(Shown(*window), (std::vector<std::string>{"Two*", "Three*"}));
    ClickButton(*window, UINoticeWnd::kBackId);
    EXPECT_EQ(Shown(*window), std::vector<std::string>{});
}

TEST_F(UINoticeWndTest, NoticesBeyondTheTablesAreShownWithoutHarm) {
    struct Case {
        const char* name;
        std::string notice;
        int32_t pages;  // -1: not checked
        int32_t lines;  // -1: not checked
        int32_t saved;  // -1: not checked
    };
    std::string manyPages;
    for (int32_t page = 0; page < 14; ++page) manyPages += Lines("P" + std::to_string(page) + "-", 3) + "^\n";
    std::string binary;
    for (int32_t i = 0; i < 3000; ++i) binary += static_cast<char>((i * 37) & 0xFF);
    const Case cases[] = {
        // Ten pages at most: later breaks stay lines of the last page.
        {"FourteenPages", manyPages, 9, 56, 255},
        {"TenThousandLinesAtMost", std::string(12000, '\n'), 0, 10000, 255},
        {"BreakWithoutLineFeed", Lines("A", 3) + "^", 1, 3, 255},
        {"BreakLinesInARow", Lines("A", 3) + "^\n^\n" + Lines("B", 2), 2, 7, 255},
        {"Binary", binary, -1, -1, -1},
        {"Empty", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteShownNotice(c.notice, 0);
        UINoticeWnd* window = Open();
        ASSERT_NE(window, nullptr);
        if (c.pages >= 0) {
            EXPECT_EQ(window->GetPageCount(), c.pages);
        }
        if (c.lines >= 0) {
            EXPECT_EQ(window->GetLineCount(), c.lines);
        }
        for (int32_t turn = 0; turn < 12; ++turn) {
            ClickButton(*window, UINoticeWnd::kNextId);
            window->SendMsg(window->GetScrollBar(), UINoticeWnd::kMsgScroll, 25);
        }
        EXPECT_EQ(window->GetCurrentPage(), window->GetPageCount());
        ClickButton(*window, UINoticeWnd::kOkId);
        EXPECT_FALSE(IsOpen());
        if (c.saved >= 0) {
            EXPECT_EQ(ReadByte(), c.saved);
        }
        g_windowMgr.RemoveAllWindows();
    }
}

}  // namespace

namespace {

TEST_F(UINoticeWndTest, ANoticeThatCannotBeReadIsLeftAsItIsAndTheWindowCloses) {
    ASSERT_TRUE(m_files.CreateDirectories(UINoticeWnd::kNoticeFile));
    WriteClientFile(UINoticeWnd::kCheckFile, "Shown before\n");
    WriteClientFile(UINoticeWnd::kReadFile, std::string(1, '\x05'));
    UINoticeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Shown(*window), std::vector<std::string>{});
    RunFrame();
    RunFrame();
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(m_files.IsDirectory(UINoticeWnd::kNoticeFile));
    // The reading bookkeeping stays for the notice it belongs to.
    EXPECT_EQ(ReadClientFile(UINoticeWnd::kCheckFile), "Shown before\n");
    EXPECT_EQ(ReadByte(), 5);
}

TEST_F(UINoticeWndTest, WindowPicture) {
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{2, 2, 0xFFE8E0D0}, {14, 6, 0xFF506070}}));
    WriteInterfaceBitmap("basic_interface/titlebar_left.bmp", 12, 17, 0xFF304080);
    WriteInterfaceBitmap("basic_interface/titlebar_mid.bmp", 10, 17, 0xFF5060A0);
    WriteInterfaceBitmap("basic_interface/titlebar_right.bmp", 8, 17, 0xFF304080);
    WriteInterfaceBitmap("basic_interface/itemwin_left.bmp", 20, 8, 0xFF806040);
    WriteInterfaceBitmap("basic_interface/itemwin_right.bmp", 4, 8, 0xFF408060);
    WriteInterfaceBitmap("basic_interface/btnbar_left2.bmp", 6, 28, 0xFF203040);
    WriteInterfaceBitmap("basic_interface/btnbar_mid2.bmp", 10, 28, 0xFF405060);
    WriteInterfaceBitmap("basic_interface/btnbar_right2.bmp", 6, 28, 0xFF203040);
    WriteShownNotice(Lines("Line ", 30), 0);
    UINoticeWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->InvalidateAll();
    window->UpdateSurface(1);
    EXPECT_EQ(MatchExpected(*window, "notice_window.png"), "");
}

}  // namespace
