/*
 * Loads a book's text file, wraps it to the viewer's width and shows it either as pages of 19
 * lines or as timed lines in the chat and a balloon. OpenBook prepares the title, lines, colour
 * and page count, then hands over by message to ShowPage or ToggleAutoRead. Both modes share
 * m_lines, m_lineCount and m_currentPage, and m_autoRead tells which one is active. OnProcess
 * drives the timed reading and closes the window once the lines run out. OnCreate must come before
 * the opening message, since wrapping needs the viewer's width.
 */
#include "ui/windows/item/UIBookWnd.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "data/ItemDesc.h"
#include "framework/CLanguage.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "resource/CFile.h"
#include "script/MsgStr.h"
#include "ui/CSkinMgr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/item/UIItemCollectionWnd.h"

namespace {

constexpr uint32_t kBookReadColour = 0xE1E4FF;
constexpr uint32_t kBookOpaque = 0xFF000000;
constexpr int32_t kBookViewerX = 30;
constexpr int32_t kBookViewerY = 45;
// Taken off both the width and the height: with the viewer at x 30 and y 45, this leaves 30 pixels
// at the right and 15 at the bottom.
constexpr int32_t kBookViewerInset = 60;
constexpr int32_t kBookWrapInset = 10;
constexpr int32_t kBookLineBytes = 100;
constexpr int32_t kBookDragBottom = 17;
constexpr int32_t kBookCaptionLeft = 72;
constexpr int32_t kBookCaptionY = 2;
constexpr int32_t kBookPanelBottomLess = 18;
constexpr int32_t kBookBalloonY = 81;
constexpr size_t kBookTitleBytes = 99;
constexpr const char* kBookmarkSubKey = "\\BookMark\\";

struct BookButtonSpec {
    const char* sprite;
    int32_t id;
    int32_t toolTipMsg;
};
// The order must match the positions table in OnCreate and the order of m_buttons, since one index
// runs through all three.
constexpr BookButtonSpec kBookButtonSpecs[4] = {
    {"책갈피", UIBookWnd::kBookmarkButtonId, 1296},
    {"책왼쪽", UIBookWnd::kPrevButtonId, 1297},
    {"책오른쪽", UIBookWnd::kNextButtonId, 1298},
    {"책닫기", kCloseButtonId, 1299},
};

uint32_t BookNow() { return platform::GetClock().TimeGetTime(); }

// One hexadecimal digit; any other character counts as 0.
int32_t HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// The cast matters because isxdigit is undefined for negative values, which the bytes of a
// multibyte character can be when char is signed.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The item name cut to the title's 99 bytes without splitting a character.
std::string CutBookTitle(const std::string& name) {
    if (name.size() <= kBookTitleBytes) return name;
    size_t end = 0;
    // The walk starts at the front because a trail byte cannot be told from a lead byte by itself.
    // A byte with the high bit set counts as the first of two. With 98 single bytes followed by a
    // two-byte character, 98 + 2 exceeds 99, so the cut falls at 98.
    while (end < name.size()) {
        const bool lead = (static_cast<unsigned char>(name[end]) & 0x80) != 0 && end + 1 < name.size();
        const size_t step = lead ? 2 : 1;
        if (end + step > kBookTitleBytes) break;
        end += step;
    }
    return name.substr(0, end);
}

}  // namespace

UIBookWnd::UIBookWnd() = default;

UIBookWnd::~UIBookWnd() = default;

void UIBookWnd::OnCreate(int32_t w, int32_t h) {
    m_descViewer = new UITextViewer();
    m_descViewer->Create(kBookViewerX, kBookViewerY, w - kBookViewerInset, h - kBookViewerInset, 0);
    AddChild(m_descViewer);

    const int32_t positions[4][2] = {{10, 25}, {w - 57, 25}, {w - 35, 25}, {w - 25, h - 25}};
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const BookButtonSpec& spec = kBookButtonSpecs[i];
        auto* button = new UISpriteButton();
        button->SetSpriteName((std::string("book\\") + spec.sprite + ".spr").c_str());
        button->SetActName((std::string("book\\") + spec.sprite + ".act").c_str());
        // The size comes from the first sprite frame, so the sprite and act names must be set
        // first. The lower bound of 1 keeps the button from being created with no area.
        button->Create(std::max(button->GetFrameWidth(0, 0), 1), std::max(button->GetFrameHeight(0, 0), 1));
        button->Move(positions[i][0], positions[i][1]);
        button->m_id = spec.id;
        button->SetToolTip(MsgStr(spec.toolTipMsg));
        AddChild(button);
        m_buttons[i] = button;
    }
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    // The skin's colour is the page colour until a book brings its own.
    GetColorChip(2, 2, red, green, blue);
    m_pageRed = red;
    m_pageGreen = green;
    m_pageBlue = blue;
}

// Packs red into the lowest byte, then green, then blue. Red 255, green 128 and blue 0 give
// 0x0080FF.
uint32_t UIBookWnd::PageColourGdi() const {
    return static_cast<uint32_t>(m_pageRed & 0xFF) | static_cast<uint32_t>(m_pageGreen & 0xFF) << 8 |
           static_cast<uint32_t>(m_pageBlue & 0xFF) << 16;
}

void UIBookWnd::OnDraw() {
    const int32_t titleHeight = DrawTitleBar(false, "", 0);
    DrawPanelBack(titleHeight, 0, nullptr);
    const int32_t captionX = m_width / 2 - kBookCaptionLeft;
    const std::string caption =
        m_title + " ( " + std::to_string(m_currentPage) + " / " + std::to_string(m_pageCount) + " )";
    // A long title is cut so that the caption stays on the title bar.
    const std::string shown = EllipsizeString(caption.c_str(), m_width - captionX - 4);
    DrawTextAt(captionX, kBookCaptionY, shown.c_str(), 0, 0, 12, 0, 0, 0);
    FillBox(1, titleHeight, m_width - 2, m_height - kBookPanelBottomLess, kBookOpaque | PageColourGdi());
    const uint32_t viewerColour = kBookOpaque | PageColourGdi();
    // The viewer is invalidated only when its colour really changes, so an ordinary redraw of the
    // window does not force the text to be redrawn too.
    if (m_descViewer->m_colour != viewerColour) {
        m_descViewer->m_colour = viewerColour;
        m_descViewer->Invalidate();
    }
}

void UIBookWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Only the top 17 pixel rows pass the press on to the frame; presses on the page area are
    // dropped.
    if (y < kBookDragBottom) UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UIBookWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                            intptr_t /*a4*/) {
    switch (message) {
        case kWndMsgCommand:
            switch (a1) {
                case kCloseButtonId:
                    // The bookmark is written before the window is deleted, so closing with the
                    // button remembers the current page.
                    SendMsg(this, kWndMsgCommand, kBookmarkButtonId);
                    g_windowMgr.DeleteWindow(kWindowId);
                    break;
                case kPrevButtonId:
                    // Page 1 sends itself again instead of 0, because 0 asks for the bookmark.
                    // Both page buttons do nothing during auto-read.
                    if (!m_autoRead) SendMsg(this, kMsgShowPage, m_currentPage == 1 ? 1 : m_currentPage - 1);
                    break;
                case kNextButtonId:
                    if (!m_autoRead)
                        SendMsg(this, kMsgShowPage,
                                m_currentPage == m_pageCount ? m_currentPage : m_currentPage + 1);
                    break;
                case kBookmarkButtonId:
                    WriteBookmark();
                    break;
                default:
                    break;
            }
            return 0;
        case kMsgPrevPage:
            // The page messages go through the button commands, so they obey the same limits and
            // the same auto-read check.
            SendMsg(this, kWndMsgCommand, kPrevButtonId);
            return 0;
        case kMsgNextPage:
            SendMsg(this, kWndMsgCommand, kNextButtonId);
            return 0;
        case kMsgShowPage:
            ShowPage(static_cast<int32_t>(a1));
            return 0;
        case kMsgToggleAutoRead:
            ToggleAutoRead(static_cast<int32_t>(a1));
            return 0;
        case kMsgOpenBook:
            OpenBook(reinterpret_cast<const char*>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgClose:
            Close();
            return 0;
        default:
            return 0;
    }
}

// ---- Opening ----

void UIBookWnd::OpenBook(const char* idText, int32_t buttonId, int32_t startPage) {
    if (idText == nullptr) return;
    const std::string name = CutBookTitle(GetItemDesc(std::atoi(idText)).identifiedDisplayName);
    int32_t page = startPage;
    if (name == m_title) {
        // Asking to read the book that is already shown changes nothing. Otherwise the same book
        // goes on from its current page and the start page is ignored, so auto-read begins at the
        // page on screen.
        if (!m_autoRead && buttonId == kReadButtonId) return;
        page = m_currentPage;
    }
    m_title = name;

    std::string text;
    if (!ReadBookText(idText, text)) return;
    m_lines.clear();
    WrapTextLines(text.c_str(), m_descViewer->m_width - kBookWrapInset, m_lines);
    // The wrapping keeps each line's break; a page line is shown without it.
    for (std::string& line : m_lines) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    }
    m_lineCount = static_cast<int32_t>(m_lines.size());
    ApplyColourLine(text);
    // Rounds up so that a partly filled last page counts: 40 lines give 2 + 1 = 3 pages, 38 lines
    // give exactly 2, and no lines give 0.
    m_pageCount = m_lineCount / kLinesPerPage + (m_lineCount % kLinesPerPage != 0 ? 1 : 0);
    SendMsg(this, buttonId == kReadButtonId ? kMsgShowPage : kMsgToggleAutoRead, page);
}

// The whole book file; false when the id is not a plain number or the file
// cannot be read (too large: the file layer shows a message box).
bool UIBookWnd::ReadBookText(const std::string& idText, std::string& text) const {
    const std::string path = UIItemCollectionWnd::BookFilePath(idText);
    if (path.empty()) return false;
    CFile file;
    if (!file.Open(path, CFile::kModeRead, true, false, kMaxBookFileSize)) return false;
    text.assign(file.GetSize(), '\0');
    // An empty file counts as read, with no read call made, and yields a book without pages.
    const bool read = text.empty() || file.Read(text.data(), static_cast<uint32_t>(text.size()));
    file.Close();
    if (!read) return false;
    // The text ends at its first zero byte, as the wrapping reads it.
    text.resize(std::min(text.size(), text.find('\0')));
    return true;
}

// Sets the page colour from the raw text but removes the header from the wrapped lines, so it must
// run after the wrapping and before the pages are counted. Text starting with "%FF8000" gives red
// 255, green 128 and blue 0.
void UIBookWnd::ApplyColourLine(const std::string& text) {
    if (text.empty() || text[0] != '%') {
        int32_t red = 0;
        int32_t green = 0;
        int32_t blue = 0;
        GetColorChip(2, 2, red, green, blue);
        m_pageRed = red;
        m_pageGreen = green;
        m_pageBlue = blue;
        return;
    }
    // Positions past the end of the text count as 0, so a header that is cut short still gives a
    // colour.
    auto digit = [&text](size_t i) { return i < text.size() ? HexDigitValue(text[i]) : 0; };
    m_pageRed = digit(1) * 16 + digit(2);
    m_pageGreen = digit(3) * 16 + digit(4);
    m_pageBlue = digit(5) * 16 + digit(6);
    if (m_lineCount > 0) {
        m_lines.erase(m_lines.begin());
        --m_lineCount;
    }
}

// ---- Pages ----

int32_t UIBookWnd::ResolvePage(int32_t page) const {
    const int32_t resolved = page != 0 ? page : ReadBookmark(m_title);
    // A page outside the book (a stored bookmark may hold anything) shows nothing.
    if (resolved > m_pageCount || resolved < 0) return 0;
    return resolved;
}

// Also the way back from auto-read: it clears the mode, shows the hidden window again and removes
// the balloon before filling the viewer.
void UIBookWnd::ShowPage(int32_t page) {
    m_autoRead = false;
    SetShow(1);
    RemoveBalloon();
    m_currentPage = ResolvePage(page);

    m_descViewer->ClearItems();
    const CLanguage* language = GetLanguageSettings().current;
    const std::string tag = language != nullptr ? language->GetCharsetTag(true) : std::string();
    if (m_currentPage > 0) {
        for (int32_t i = 0; i < kLinesPerPage; ++i) {
            const int32_t index = (m_currentPage - 1) * kLinesPerPage + i;
            if (index >= m_lineCount) break;
            const std::string line = tag + m_lines[static_cast<size_t>(index)];
            m_descViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(line.c_str()),
                                  kBookLineBytes, 0, 0);
        }
    }
    Invalidate();
    g_windowMgr.BringToTop(this);
}

// ---- Auto-read ----

void UIBookWnd::ToggleAutoRead(int32_t page) {
    m_autoRead = !m_autoRead;
    SetShow(0);
    if (!m_autoRead) {
        Close();
        return;
    }
    // Dating the last read one full period back makes the first line due almost at once instead of
    // after 4 seconds.
    m_readTime = BookNow() - kAutoReadPeriodMs;
    // 0 means stopped: one millisecond earlier still reads on the next frame.
    if (m_readTime == 0) m_readTime = static_cast<uint32_t>(-1);
    m_currentPage = ResolvePage(page);
    m_readLine = std::max(m_currentPage - 1, 0) * kLinesPerPage;
    if (m_readLine > m_lineCount) m_readLine = 0;
}

void UIBookWnd::OnProcess() {
    if (!m_autoRead || m_readTime == 0) return;
    // The unsigned subtraction stays correct when the millisecond clock wraps around to 0.
    if (BookNow() - m_readTime <= kAutoReadPeriodMs) return;
    if (m_readLine < m_lineCount) {
        ReadNextLine();
        return;
    }
    // Reached one period after the last line was read, so its balloon stays up for the full time
    // before the book closes.
    m_readTime = 0;
    Close();
}

void UIBookWnd::ReadNextLine() {
    const std::string& current = m_lines[static_cast<size_t>(m_readLine)];
    // Skips a single blank line so that it does not cost a 4-second pause; of two in a row, the
    // second is still read. The last line is never skipped, which keeps the index inside m_lines.
    if ((current.empty() || current == " ") && m_readLine < m_lineCount - 1) ++m_readLine;
    const std::string text = StripColorCodes(m_lines[static_cast<size_t>(m_readLine)]);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), kBookReadColour);

    // The balloon is reused from line to line and created again if the manager no longer finds it.
    UITransBalloonText* balloon = ReadBalloon();
    if (balloon == nullptr) {
        balloon = new UITransBalloonText();
        balloon->Create(8, 8);
        g_windowMgr.AddWindowAtBack(balloon);
        m_balloonSerial = balloon->GetSerial();
    }
    balloon->SetText(text.c_str(), kBookLineBytes);
    const ScreenSize screen = CurrentScreenSize();
    // Centres the balloon on the screen: at a width of 1024, 192 + 320 gives 512, and a balloon
    // 200 wide is placed at x 412.
    balloon->Move((screen.width - 640) / 2 + 320 - balloon->m_width / 2, kBookBalloonY);
    balloon->m_textColor = kBookReadColour;
    balloon->m_shadowColor = 0;

    ++m_readLine;
    // The period counts from the moment this line was shown, so a late frame delays the following
    // lines instead of making them catch up.
    m_readTime = BookNow();
}

// The lookup goes by serial instead of a kept pointer, so a balloon that the manager has already
// removed gives null and not a dangling pointer.
UITransBalloonText* UIBookWnd::ReadBalloon() const {
    if (m_balloonSerial == 0) return nullptr;
    return dynamic_cast<UITransBalloonText*>(g_windowMgr.FindWindowBySerial(m_balloonSerial));
}

void UIBookWnd::RemoveBalloon() {
    if (UITransBalloonText* balloon = ReadBalloon()) g_windowMgr.PostRemoveWindow(balloon);
    m_balloonSerial = 0;
}

// The balloon is a window of its own and would not go away with the book, so it is removed first,
// while its serial is still at hand.
void UIBookWnd::Close() {
    RemoveBalloon();
    g_windowMgr.DeleteWindow(kWindowId);
}

std::string UIBookWnd::StripColorCodes(const std::string& line) {
    std::string fontCode;
    // Only the first font code in the line is taken. The bound i + 2 keeps both digit positions
    // inside the string.
    for (size_t i = 0; i + 2 < line.size(); ++i) {
        if (line[i] == '|' && IsHexDigit(line[i + 1]) && IsHexDigit(line[i + 2])) {
            fontCode = line.substr(i, 3);
            break;
        }
    }
    std::string out;
    const char* position = line.c_str();
    const char* end = position + line.size();
    while (position < end) {
        const char* code = UIWindow::FindColorCode(position, end);
        if (code > position) out += fontCode + std::string(position, code);
        if (code >= end) break;
        uint32_t colour = 0;
        const char* after = UIWindow::ParseColorCode(code, colour);
        // A caret that starts no code is kept as text.
        if (after == code) {
            out += *code;
            // Stepping past the caret is also what moves the loop on; without it the same position
            // would be examined forever.
            after = code + 1;
        }
        position = after;
    }
    return out;
}

// ---- Bookmarks ----

std::string UIBookWnd::BookmarkKey() {
    const CClientState& state = GetClientState();
    return std::string(kProductRegistryKey) + kBookmarkSubKey + state.m_serverName + "\\" + state.m_charName;
}

void UIBookWnd::WriteBookmark() const {
    platform::SettingsStore& settings = platform::GetSettings();
    const std::string key = BookmarkKey();
    // If the key cannot be created, the bookmark is silently not saved.
    if (!settings.CreateKey(platform::RegistryRoot::LocalMachine, key)) return;
    platform::WriteDword(settings, platform::RegistryRoot::LocalMachine, key, m_title,
                         static_cast<uint32_t>(m_currentPage));
}

int32_t UIBookWnd::ReadBookmark(const std::string& title) const {
    const std::optional<uint32_t> page = platform::ReadDword(
        platform::GetSettings(), platform::RegistryRoot::LocalMachine, BookmarkKey(), title);
    // A stored value above the int32_t range turns negative here, and ResolvePage then treats it
    // as outside the book.
    return page ? static_cast<int32_t>(*page) : 1;
}
