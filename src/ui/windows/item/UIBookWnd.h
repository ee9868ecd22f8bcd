#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UISpriteButton;
class UITextViewer;
class UITransBalloonText;

// The book window (window id 106): the text file of a book item
// ("book\<item id>.txt") in pages of 19 wrapped lines, with buttons for the
// previous and next page, a bookmark per server and character in the
// settings store, and an auto-read mode that hides the window and plays the
// book line by line every 4 seconds into the chat window and a balloon at
// the top of the screen.
//
// It is opened with message 94 (item id text, 272 to read or 273 to read
// aloud, start page); the item description window's book buttons send it.
//
// Book file: when the first byte is '%', the next six bytes are the page
// colour RRGGBB in hexadecimal and the first wrapped line is not shown; the
// rest is text with line breaks and colour codes.
class UIBookWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 106;
    static constexpr int32_t kLinesPerPage = 19;
    static constexpr uint32_t kAutoReadPeriodMs = 4000;
    // The largest book file read; a larger one is refused with a message box.
    static constexpr uint32_t kMaxBookFileSize = 4 * 1024 * 1024;

    // Messages.
    static constexpr int32_t kMsgPrevPage = 20;
    static constexpr int32_t kMsgNextPage = 21;
    static constexpr int32_t kMsgShowPage = 92;        // page (0: the bookmark)
    static constexpr int32_t kMsgToggleAutoRead = 93;  // page (0: the bookmark)
    static constexpr int32_t kMsgOpenBook = 94;        // item id text, button id, start page
    static constexpr int32_t kMsgClose = 114;

    // Control ids.
    static constexpr int32_t kPrevButtonId = 339;
    static constexpr int32_t kNextButtonId = 340;
    static constexpr int32_t kBookmarkButtonId = 341;
    static constexpr int32_t kReadButtonId = 272;
    static constexpr int32_t kAutoReadButtonId = 273;

    UIBookWnd();
    ~UIBookWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    // Handles the messages above and the button clicks; every other message,
    // Enter and Escape included, is ignored.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The stored page of a book title; 1 when none is stored.
    int32_t ReadBookmark(const std::string& title) const;
    // The line without its colour codes; when it holds a font code ("|" and
    // two hexadecimal digits), that code is put in front of every piece.
    static std::string StripColorCodes(const std::string& line);
    // The settings key of the bookmarks of the current server and character.
    static std::string BookmarkKey();
    // The shown text of the balloon, or null while there is none.
    UITransBalloonText* ReadBalloon() const;

    UITextViewer* m_descViewer = nullptr;  // child
    std::string m_title;                   // at most 99 bytes
    int32_t m_lineCount = 0;
    int32_t m_pageCount = 0;
    int32_t m_currentPage = 1;
    int32_t m_readLine = -1;
    uint32_t m_readTime = 0;  // 0: the auto-read is stopped
    bool m_autoRead = false;
    int32_t m_pageRed = 0;
    int32_t m_pageGreen = 0;
    int32_t m_pageBlue = 0;
    std::vector<std::string> m_lines;
    std::array<UISpriteButton*, 4> m_buttons{};  // bookmark, previous, next, close

private:
    void OpenBook(const char* idText, int32_t buttonId, int32_t startPage);
    bool ReadBookText(const std::string& idText, std::string& text) const;
    void ApplyColourLine(const std::string& text);
    void ShowPage(int32_t page);
    void ToggleAutoRead(int32_t page);
    void ReadNextLine();
    void WriteBookmark() const;
    void RemoveBalloon();
    void Close();
    // The page asked for, the bookmark for 0, and 0 beyond the last page.
    int32_t ResolvePage(int32_t page) const;
    uint32_t PageColourGdi() const;

    // The balloon is a top-level window of the manager, found by its serial.
    int32_t m_balloonSerial = 0;
};
