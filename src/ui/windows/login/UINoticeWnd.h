#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIPlainFrameWnd.h"

class UIScrollBar;
class UIStaticText;

// The patch notice (window id 93): the text file "notice_patch.txt" of the
// client folder shown page by page, 19 lines at a time, with a scroll bar,
// page buttons and OK. Two files beside it remember the player's reading:
// "notice_check.txt" holds the text as last shown, "notice_read.txt" one
// byte, the line to start at next time (0 to 254) or 255 for a notice read
// to its end, which is not shown again until its text changes.
//
// Notice format: lines end with a line feed, carriage returns are dropped,
// and a line holding '^' ends a page. Lines are numbered from 0 over the
// whole file, page-break lines included; a page shows the lines from its
// start up to its end (the line just before a break is left out).
class UINoticeWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kWindowId = 93;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kBackId = 231;
    static constexpr int32_t kNextId = 203;

    static constexpr int32_t kVisibleLines = 19;
    static constexpr int32_t kMaxPages = 10;
    static constexpr int32_t kMaxLines = 10000;
    // Only this many bytes of the text are compared with the check copy.
    static constexpr int32_t kComparedBytes = 1000;
    static constexpr int32_t kWheelLines = 6;
    // The reading byte of a notice read to its end.
    static constexpr uint8_t kReadToEnd = 255;

    static constexpr const char* kNoticeFile = "notice_patch.txt";
    static constexpr const char* kCheckFile = "notice_check.txt";
    static constexpr const char* kReadFile = "notice_read.txt";
    // What a missing notice and a missing check copy are created with.
    static constexpr const char* kMissingNoticeText = "공지사항파일없음";
    static constexpr const char* kMissingCheckText = "없으니만들자";

    // Scroll messages (the scroll bar's and the window's own).
    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgScrollUp = 9;
    static constexpr int32_t kMsgScrollDown = 10;

    UINoticeWnd();
    ~UINoticeWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDestroy() override;
    void OnProcess() override;
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Shows the lines of the current page from the scroll position on and
    // sets the scroll bar to them.
    void RefreshPage();

    int32_t GetLineCount() const { return m_lineCount; }
    int32_t GetPageCount() const { return m_pageCount; }
    int32_t GetCurrentPage() const { return m_currentPage; }
    int32_t GetScrollPos() const { return m_scrollPos; }
    int32_t GetPageStart(int32_t page) const { return m_pageStarts[static_cast<size_t>(page)]; }
    int32_t GetPageEnd(int32_t page) const { return m_pageEnds[static_cast<size_t>(page)]; }
    const std::array<UIStaticText*, kVisibleLines>& GetLineLabels() const { return m_lineLabels; }
    UIScrollBar* GetScrollBar() const { return m_scrollBar; }

private:
    void AddButtons();
    // Reads the notice and its check copy, creating the files that are
    // missing; a notice that was missing or cannot be read closes the window
    // after its first frame. False when no notice text could be read.
    bool ReadFiles(std::vector<uint8_t>& notice, std::vector<uint8_t>& check);
    // Counts lines and pages, notes the first lines, and answers how many
    // compared bytes differ from the check copy (1000 without a copy).
    int32_t IndexNotice(const std::vector<uint8_t>& notice, const std::vector<uint8_t>& check,
                        std::vector<std::string>& firstLines);
    void AddLineLabels(const std::vector<std::string>& firstLines);
    void AddScrollBar();
    void SetScrollRange();
    // Scrolls by `change` lines within the current page; answers the change made.
    int32_t Scroll(int32_t change);
    // Moves to `page`, when it exists, and shows its start.
    void TurnToPage(int32_t page);
    void SaveReadingPosition();
    void CloseNow();
    // The lines of the notice from line 0 up to the first page break at or
    // after `from`.
    std::vector<std::string> ReadLinesUpToBreak(int32_t from) const;
    int32_t CurrentPageEnd() const { return m_pageEnds[static_cast<size_t>(m_currentPage)]; }
    int32_t CurrentPageStart() const { return m_pageStarts[static_cast<size_t>(m_currentPage)]; }

    std::array<UIStaticText*, kVisibleLines> m_lineLabels{};  // children
    UIScrollBar* m_scrollBar = nullptr;                       // a child
    int32_t m_lineCount = 0;
    int32_t m_pageCount = 0;
    int32_t m_currentPage = 0;
    std::array<int32_t, kMaxPages> m_pageStarts{};
    std::array<int32_t, kMaxPages> m_pageEnds{};
    int32_t m_scrollPos = 0;
    // The window closes itself after its first frame (it is not yet among
    // the manager's windows while it is being made).
    bool m_closeAfterFirstFrame = false;
};
