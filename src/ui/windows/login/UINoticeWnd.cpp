/*
 * Loads a notice text from disk, indexes its pages and line numbers, and shows them through a
 * fixed set of labels and a scroll bar. OnCreate compares the text with the copy saved earlier to
 * decide whether to start at the top, resume at the saved line or close after one frame. Scroll
 * and page messages then change the scroll position, and RefreshPage reads the notice again to
 * refill the labels. The scroll position, page starts and page ends are line numbers of the whole
 * file, while the scroll bar counts from the start of the current page. OK stores the reading byte
 * before the window is deleted.
 */
#include "ui/windows/login/UINoticeWnd.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/CSoundMgr.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"

namespace {

// A notice larger than this is not read (it could not be shown anyway: the
// window indexes at most 10,000 lines).
constexpr uint64_t kMaxNoticeBytes = 4u << 20;

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kPageBreak = '^';

// One page or OK button: baseName is the stem of its three bitmap names, which AddButtons
// completes with ".bmp", "_a.bmp" and "_b.bmp".
struct NoticeButtonSpec {
    const char* baseName;
    int32_t id;
    int32_t x;
};
constexpr NoticeButtonSpec kNoticeButtons[] = {
    {"btn_ok", UINoticeWnd::kOkId, 534},
    {"btn_back", UINoticeWnd::kBackId, 244},
    {"btn_next", UINoticeWnd::kNextId, 294},
};
constexpr int32_t kButtonY = 376;

// Label k has its top at 22 + 18 * k, so the last of the 19 starts at 346 and ends at 362, above
// the button row at 376.
constexpr int32_t kLabelX = 30;
constexpr int32_t kLabelY = 22;
constexpr int32_t kLabelStep = 18;
constexpr int32_t kLabelWidth = 540;
constexpr int32_t kLabelHeight = 16;

constexpr int32_t kScrollBarX = 583;
constexpr int32_t kScrollBarY = 18;

constexpr int32_t kTitleHeight = 17;
constexpr int32_t kSideTileHeight = 8;

// The notice files live in the client folder. Without a file system (tools
// that have none) every file reads as unreadable and nothing is written.
platform::FileSystem* Files() { return platform::GetServices().files; }

// The whole file, or nothing when it cannot be read (`status` says why).
std::vector<uint8_t> ReadFile(const char* name, platform::FileReadStatus& status) {
    std::vector<uint8_t> bytes;
    // Stays Failed when there is no file system, so callers see the same result as for a file that
    // cannot be read.
    status = platform::FileReadStatus::Failed;
    if (platform::FileSystem* files = Files())
        status = platform::ReadWholeFile(*files, name, kMaxNoticeBytes, bytes).status;
    // Callers may test for empty alone: bytes are handed back only after a complete read.
    if (status != platform::FileReadStatus::Read) bytes.clear();
    return bytes;
}

bool FileExists(const char* name) { return Files() != nullptr && Files()->Exists(name); }

void WriteFile(const char* name, const void* data, size_t size) {
    if (platform::FileSystem* files = Files()) files->WriteFileAtomically(name, data, size);
}

// Stores the raw byte, not its digits: 41 becomes a single byte of value 41.
void WriteByte(const char* name, uint8_t value) { WriteFile(name, &value, 1); }

// Creates the file with `text` (without its terminating zero) when it is missing.
void CreateIfMissing(const char* name, const char* text) {
    if (FileExists(name)) return;
    WriteFile(name, text, std::strlen(text));
}

// The lines of a text split at line feeds, each cut at its first carriage
// return; the part after the last line feed is the last line.
std::vector<std::string> SplitLines(const std::vector<uint8_t>& text) {
    // Starting with one line means an empty text yields one empty line, and a text ending in a
    // line feed yields an empty last line.
    std::vector<std::string> lines(1);
    for (const uint8_t byte : text) {
        if (byte == kLineFeed) {
            lines.emplace_back();
        } else {
            lines.back().push_back(static_cast<char>(byte));
        }
    }
    // Without a carriage return, find gives npos and substr keeps the whole line.
    for (std::string& line : lines) line = line.substr(0, line.find(kCarriageReturn));
    return lines;
}

bool HoldsPageBreak(const std::string& line) { return line.find(kPageBreak) != std::string::npos; }

}  // namespace

UINoticeWnd::UINoticeWnd() : UIPlainFrameWnd("UINoticeWnd", "") { g_windowMgr.SetFocusEdit(this); }

UINoticeWnd::~UINoticeWnd() = default;

void UINoticeWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    AddButtons();
    std::vector<uint8_t> notice;
    std::vector<uint8_t> check;
    // The labels and the scroll bar are still made on failure, because scrolling and RefreshPage
    // use both for as long as the window is open.
    if (!ReadFiles(notice, check)) {
        // Nothing to show, and no reading bookkeeping to change for it.
        AddLineLabels({});
        AddScrollBar();
        return;
    }

    std::vector<std::string> firstLines;
    const int32_t changed = IndexNotice(notice, check, firstLines);
    if (changed == 0) {
        platform::FileReadStatus status;
        const std::vector<uint8_t> read = ReadFile(kReadFile, status);
        if (!read.empty() && read[0] == kReadToEnd) m_closeAfterFirstFrame = true;
    } else {
        // A changed text drops the old reading byte, so an earlier 255 or line number is not
        // applied to the new notice.
        WriteByte(kReadFile, 0);
    }
    AddLineLabels(firstLines);
    AddScrollBar();
    // Must come after ReadFiles has loaded the old copy; written earlier, the notice would be
    // compared with itself and no change would be found.
    WriteFile(kCheckFile, notice.data(), notice.size());

    // Resuming waits until the labels and scroll bar exist, since RefreshPage fills the first and
    // returns at once without the second.
    if (changed == 0) {
        platform::FileReadStatus status;
        const std::vector<uint8_t> read = ReadFile(kReadFile, status);
        const int32_t saved = read.empty() ? 0 : read[0];
        if (saved != kReadToEnd) m_scrollPos = saved;
        // The saved line is limited to the last full view of the page: 200 saved with a page end
        // of 60 becomes 41. The outer max gives 0 when the page is shorter than the view.
        m_scrollPos = std::max(std::min(m_scrollPos, CurrentPageEnd() - kVisibleLines), 0);
        RefreshPage();
    }
}

void UINoticeWnd::AddButtons() {
    for (const NoticeButtonSpec& spec : kNoticeButtons) {
        const std::string base = std::string("유저인터페이스\\") + spec.baseName;
        auto* button = new UIBitmapButton();
        button->SetBitmapName((base + ".bmp").c_str(), UIButton::kStateNormal);
        button->SetBitmapName((base + "_a.bmp").c_str(), UIButton::kStateHover);
        button->SetBitmapName((base + "_b.bmp").c_str(), UIButton::kStatePressed);
        // The size comes from the largest loaded bitmap, so the three names have to be set before
        // this call.
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        button->Move(spec.x, kButtonY);
        button->m_id = spec.id;
        AddChild(button);
    }
    m_defPushId = kOkId;
}

bool UINoticeWnd::ReadFiles(std::vector<uint8_t>& notice, std::vector<uint8_t>& check) {
    platform::FileReadStatus status;
    notice = ReadFile(kNoticeFile, status);
    // Set from the first read and left set, even if the placeholder created below is then read
    // successfully.
    if (status != platform::FileReadStatus::Read) m_closeAfterFirstFrame = true;
    // Only a missing notice is replaced. One that exists but is unreadable or too large keeps its
    // contents.
    if (status == platform::FileReadStatus::Missing) {
        CreateIfMissing(kNoticeFile, kMissingNoticeText);
        notice = ReadFile(kNoticeFile, status);
    }
    const bool noticeRead = status == platform::FileReadStatus::Read;
    CreateIfMissing(kCheckFile, kMissingCheckText);
    if (!FileExists(kReadFile)) WriteByte(kReadFile, 0);
    platform::FileReadStatus checkStatus;
    check = ReadFile(kCheckFile, checkStatus);
    return noticeRead;
}

int32_t UINoticeWnd::IndexNotice(const std::vector<uint8_t>& notice, const std::vector<uint8_t>& check,
                                 std::vector<std::string>& firstLines) {
    // Without a check copy the count starts at 1000, so the caller treats the notice as changed
    // even though no byte can be compared.
    int32_t changed = check.empty() ? kComparedBytes : 0;
    int32_t lastBreakLine = -1;
    m_lineCount = 0;
    m_pageCount = 0;
    m_pageStarts[0] = 0;
    for (size_t i = 0; i < notice.size() && m_lineCount < kMaxLines; ++i) {
        const char byte = static_cast<char>(notice[i]);
        if (byte == kLineFeed) {
            ++m_lineCount;
        } else if (byte == kPageBreak) {
            // One break per line, and no page beyond the tables.
            if (lastBreakLine == m_lineCount || m_pageCount == kMaxPages - 1) continue;
            lastBreakLine = m_lineCount;
            m_pageEnds[static_cast<size_t>(m_pageCount)] = m_lineCount - 1;
            ++m_pageCount;
            m_pageStarts[static_cast<size_t>(m_pageCount)] = m_lineCount + 1;
        } else if (byte != kCarriageReturn && i < check.size() && i < static_cast<size_t>(kComparedBytes) &&
                   notice[i] != check[i]) {
            ++changed;
        }
    }
    // Closes the last page, which no break ends. m_pageCount is the index of that page, so the
    // number of pages is one more.
    m_pageEnds[static_cast<size_t>(m_pageCount)] = m_lineCount;

    const std::vector<std::string> lines = SplitLines(notice);
    for (size_t i = 0; i < lines.size() && static_cast<int32_t>(firstLines.size()) < kVisibleLines; ++i) {
        // After the last line feed only a line that holds something counts.
        if (i + 1 == lines.size() && lines[i].empty()) break;
        if (!HoldsPageBreak(lines[i])) firstLines.push_back(lines[i]);
    }
    return changed;
}

void UINoticeWnd::AddLineLabels(const std::vector<std::string>& firstLines) {
    for (int32_t k = 0; k < kVisibleLines; ++k) {
        auto* label = new UIStaticText();
        label->Create(kLabelWidth, kLabelHeight);
        label->Move(kLabelX, kLabelY + kLabelStep * k);
        label->SetFont(0, kLabelHeight, 0, 0);
        const bool noted = k < static_cast<int32_t>(firstLines.size());
        label->SetText(noted ? firstLines[static_cast<size_t>(k)].c_str() : "", noted ? 1 : 0);
        AddChild(label);
        m_lineLabels[static_cast<size_t>(k)] = label;
    }
}

void UINoticeWnd::AddScrollBar() {
    m_scrollBar = new UIScrollBar();
    // Needs m_height to be final, as the bar's length is derived from it here.
    m_scrollBar->Create(kScrollBarX, kScrollBarY, UIScrollBar::kVertical, m_height - 48);
    SetScrollRange();
    m_scrollBar->SetPos(m_scrollPos - CurrentPageStart());
    AddChild(m_scrollBar);
}

// A page of 30 lines gets the range 11, 19, 30, leaving 11 steps to scroll. A page shorter than
// the view gets 0, so its bar cannot move.
void UINoticeWnd::SetScrollRange() {
    const int32_t count = CurrentPageEnd() - CurrentPageStart();
    if (count < kVisibleLines) {
        m_scrollBar->SetRange(0, kVisibleLines, kVisibleLines);
    } else {
        m_scrollBar->SetRange(count - kVisibleLines, kVisibleLines, count);
    }
}

void UINoticeWnd::RefreshPage() {
    if (m_scrollBar == nullptr) return;
    SetScrollRange();
    m_scrollBar->SetPos(m_scrollPos - CurrentPageStart());
    m_scrollBar->Invalidate();

    const std::vector<std::string> lines = ReadLinesUpToBreak(CurrentPageStart());
    const int32_t shown = std::min(kVisibleLines, CurrentPageEnd() - CurrentPageStart());
    for (int32_t k = 0; k < kVisibleLines; ++k) {
        UIStaticText* label = m_lineLabels[static_cast<size_t>(k)];
        const int32_t line = m_scrollPos + k;
        if (k < shown && line >= 0 && line < static_cast<int32_t>(lines.size())) {
            label->SetText(lines[static_cast<size_t>(line)].c_str(), 1);
        } else {
            label->SetText("", 0);
        }
    }
    Invalidate();
}

std::vector<std::string> UINoticeWnd::ReadLinesUpToBreak(int32_t from) const {
    platform::FileReadStatus status;
    std::vector<std::string> lines = SplitLines(ReadFile(kNoticeFile, status));
    if (static_cast<int32_t>(lines.size()) > kMaxLines) lines.resize(kMaxLines);
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i) {
        if (HoldsPageBreak(lines[i])) {
            lines.resize(i);
            break;
        }
    }
    return lines;
}

void UINoticeWnd::OnDestroy() {}

void UINoticeWnd::OnProcess() {
    if (!m_closeAfterFirstFrame) return;
    // Cleared first so that the removal is posted once, even if another frame is processed before
    // it takes effect.
    m_closeAfterFirstFrame = false;
    g_windowMgr.PostRemoveWindow(this);
}

void UINoticeWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    // At title-bar height there is no body to draw, and the sizes below would be negative.
    if (m_height == kTitleHeight) return;
    const int32_t inside = m_height - 38;
    // Rounds up so a partial tile still covers the rest: an inside height of 382 needs 48 rows of
    // 8. The button bar is drawn last, after the tiles.
    const int32_t rows = (inside + kSideTileHeight - 1) / kSideTileHeight;
    const CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_left.bmp");
    const CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_right.bmp");
    const int32_t rightWidth = right != nullptr ? right->GetWidth() : 0;
    for (int32_t i = 0; i < rows; ++i) {
        DrawBitmap(0, kTitleHeight + kSideTileHeight * i, left, false);
        DrawBitmap(m_width - rightWidth, kTitleHeight + kSideTileHeight * i, right, false);
    }
    const uint32_t colour = GetColorChipGdi(2, 2);
    FillBox(20, kTitleHeight, m_width - 40, inside, colour);
    FillBox(20, kTitleHeight + inside / 32 * 32, m_width - 24, inside % 32, colour);
    DrawButtonBar(2, 0, 1);
}

void UINoticeWnd::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {}

void UINoticeWnd::OnWheel(int32_t delta) {
    // Goes through the same message as the scroll bar, so the wheel's 6 lines are limited to the
    // page by Scroll. A negative delta moves down the text.
    SendMsg(m_scrollBar, kMsgScroll, delta < 0 ? kWheelLines : -kWheelLines);
}

intptr_t UINoticeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    switch (message) {
        case kWndMsgEnter:
            return SendMsg(this, kWndMsgCommand, kOkId);
        case kWndMsgCommand:
            if (a1 == kOkId) {
                // Saving comes first because it reads the window's members, which must not be used
                // once the window has been deleted.
                SaveReadingPosition();
                CloseNow();
            } else if (a1 == kNextId) {
                TurnToPage(m_currentPage + 1);
            } else if (a1 == kBackId) {
                TurnToPage(m_currentPage - 1);
            }
            return 0;
        case kMsgScroll:
            return Scroll(static_cast<int32_t>(a1));
        case kMsgScrollUp:
            return Scroll(-1);
        case kMsgScrollDown:
            return Scroll(1);
        default:
            return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

int32_t UINoticeWnd::Scroll(int32_t change) {
    const int32_t before = m_scrollPos;
    // The sum is taken in 64 bits so that a large change from a message cannot overflow before it
    // is limited.
    int64_t position = int64_t{before} + change;
    position = std::min<int64_t>(position, CurrentPageEnd() - kVisibleLines);
    // The start limit is applied last and so wins on a short page: start 40 and end 45 give an
    // upper limit of 26, and the position still ends at 40.
    position = std::max<int64_t>(position, CurrentPageStart());
    m_scrollPos = static_cast<int32_t>(position);
    RefreshPage();
    return m_scrollPos - before;
}

void UINoticeWnd::TurnToPage(int32_t page) {
    // m_pageCount itself is valid: two breaks give pages 0 to 2. Back on the first page and Next
    // on the last do nothing.
    if (page < 0 || page > m_pageCount) return;
    m_currentPage = page;
    m_scrollPos = CurrentPageStart();
    RefreshPage();
}

void UINoticeWnd::SaveReadingPosition() {
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayWave(CSoundMgr::kButtonSoundName, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    const int32_t lastTop = m_pageEnds[0] - kVisibleLines;
    uint8_t value = kReadToEnd;
    if (m_currentPage == 0 && m_scrollPos <= 255 && m_scrollPos != lastTop) {
        // 255 means "read to the end": a position that far is kept as 254.
        const int32_t next = lastTop < 0 ? 0 : std::min(m_scrollPos + kVisibleLines, lastTop);
        value = static_cast<uint8_t>(std::min<int32_t>(next, kReadToEnd - 1));
    }
    WriteByte(kReadFile, value);
}

void UINoticeWnd::CloseNow() { g_windowMgr.DeleteWindow(kWindowId); }
