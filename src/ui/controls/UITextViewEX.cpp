/*
 * Cuts a text into child string windows and flows them into lines as wide as the viewer; drawing
 * then means showing, hiding and moving these children. SetText is the way in: it drops the old
 * pieces, splits the new text, lays the pieces out and pulls the scroll position back into range.
 * Layout lines hold the same pointers as the piece list, so the two are filled and emptied
 * together. Scrolling counts layout lines, and OnDraw starts at the top one.
 */
#include "ui/controls/UITextViewEX.h"

#include <algorithm>

#include "ui/WindowTextScan.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIString.h"

namespace {

constexpr std::string_view kPieceEnd = "<\\end>";
constexpr int32_t kPieceWindowSize = 100;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

UITextViewEX::UITextViewEX() = default;

UITextViewEX::~UITextViewEX() = default;

void UITextViewEX::Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t transparent) {
    UITextViewer::Create(x, y, w, h, transparent);
    // Replaces the 18 stored by the base constructor with this class's 21, the step by which
    // OnDraw goes down from line to line.
    m_lineHeight = kLineHeight;
}

int32_t UITextViewEX::GetItemCount() const { return static_cast<int32_t>(m_layoutLines.size()); }

void UITextViewEX::RemovePieces() {
    // The layout lines point at these same windows, so both lists are emptied here; a line that
    // outlived this call would refer to removed children.
    for (UIString* piece : m_pieces) RemoveChild(piece, 1);
    m_pieces.clear();
    m_layoutLines.clear();
}

void UITextViewEX::ClearItems() {
    RemovePieces();
    UITextViewer::ClearItems();
}

// ---- Splitting the text into pieces ----

void UITextViewEX::AddPiece(const std::string& text, bool joined, uint32_t colour) {
    auto* piece = new UIString();
    // A marked piece's own colour replaces the one it starts with.
    piece->SetTextColor(static_cast<int32_t>(colour & 0xFF), static_cast<int32_t>(colour >> 8 & 0xFF),
                        static_cast<int32_t>(colour >> 16 & 0xFF));
    piece->SetString(kPieceWindowSize, kPieceWindowSize, text);
    // A piece starts hidden and has no place yet; OnDraw shows it once its line is at or below the
    // top line.
    piece->SetShow(0);
    // Read back by OnDraw, which closes the gap before a piece that followed the one before it
    // without a blank.
    piece->m_viewerValue = joined ? 1 : 0;
    AddChild(piece);
    m_pieces.push_back(piece);
}

// Words between blanks; a colour run is one piece in the colour of its first
// code; a line feed is a piece of its own.
void UITextViewEX::SplitPlainRun(std::string_view run, bool& afterBlank) {
    // afterBlank belongs to the caller and lives on from run to run, so a word right behind a
    // marked piece still counts as joined. In "ab <x>y<\end>, cd" the comma is joined to the
    // marked piece, while "ab", the marked piece and "cd" are not.
    size_t at = 0;
    while (at < run.size()) {
        if (IsBlank(run[at])) {
            afterBlank = true;
            ++at;
            continue;
        }
        if (run[at] == '\n') {
            AddPiece("\n", false, m_textColor);
            afterBlank = true;
            ++at;
            continue;
        }
        if (StartsWithColorCode(run.substr(at))) {
            uint32_t colour = 0;
            const size_t start = at + ::ParseColorCode(run.substr(at), colour);
            // The run ends at the next colour code or at the end of the text, and blanks inside it
            // stay in the one piece. The closing code is skipped and its colour dropped, so the
            // words after it return to m_textColor.
            const size_t close = std::min(start + ::FindColorCode(run.substr(start)), run.size());
            if (close > start) AddPiece(std::string(run.substr(start, close - start)), !afterBlank, colour);
            afterBlank = false;
            at = close < run.size() ? close + ::ParseColorCode(run.substr(close), colour) : close;
            continue;
        }
        size_t end = at;
        // The character at the start is no blank, line feed or colour code, so at least one
        // character is taken and the outer loop moves on.
        while (end < run.size() && !IsBlank(run[end]) && run[end] != '\n' &&
               !StartsWithColorCode(run.substr(end)))
            end = NextLanguageChar(run, end);
        AddPiece(std::string(run.substr(at, end - at)), !afterBlank, m_textColor);
        afterBlank = false;
        at = end;
    }
}

void UITextViewEX::SetText(const char* text) {
    RemovePieces();
    // A null text counts as an empty one: the old pieces are gone and the view stays blank.
    const std::string_view whole = text != nullptr ? std::string_view(text) : std::string_view();
    // The first piece follows nothing.
    bool afterBlank = true;
    size_t at = 0;
    while (at < whole.size()) {
        if (whole[at] == '<') {
            // Without an end mark the piece takes all the rest of the text. The opening "<" and
            // its attributes stay in the piece; just the end mark is cut off.
            const size_t end = std::min(whole.find(kPieceEnd, at), whole.size());
            AddPiece(std::string(whole.substr(at, end - at)), !afterBlank, m_textColor);
            afterBlank = false;
            at = end < whole.size() ? end + kPieceEnd.size() : end;
            continue;
        }
        const size_t runEnd = std::min(whole.find('<', at), whole.size());
        SplitPlainRun(whole.substr(at, runEnd - at), afterBlank);
        at = runEnd;
    }
    LayOutPieces();
    // A shorter text never leaves the view beyond its last line.
    m_topLine = std::min(m_topLine, GetMaxTopLine());
    if (m_vertScrollBar != nullptr) m_vertScrollBar->SetPos(m_topLine);
    Invalidate();
}

// ---- Lines ----

void UITextViewEX::LayOutPieces() {
    // Each piece counts with its 5-pixel gap, even a joined one whose gap OnDraw takes back. In a
    // view 200 wide, three pieces of 60 give 65, 130 and 195; 195 + 15 passes 200, so the third
    // opens a new line with a running width of 65.
    m_layoutLines.clear();
    std::vector<UIString*> line;
    int32_t running = 0;
    for (UIString* piece : m_pieces) {
        const bool lineBreak = piece->m_text == "\n";
        running += piece->m_width + kPieceGap;
        if (m_width < running + kRightRoom || lineBreak) {
            // A piece too wide for any line stands alone; it never leaves an empty line before it.
            if (!line.empty() || lineBreak) m_layoutLines.push_back(std::move(line));
            // A moved-from vector has no promised content, so it is cleared before it collects the
            // next line.
            line.clear();
            // The line feed itself becomes the first member of the new line, with no width. Two in
            // a row therefore leave a line holding just a line feed, which OnDraw passes over as a
            // blank row.
            running = lineBreak ? 0 : piece->m_width + kPieceGap;
        }
        line.push_back(piece);
    }
    if (!line.empty()) m_layoutLines.push_back(std::move(line));
    UpdateScrollBars();
}

void UITextViewEX::OnDraw() {
    if (m_transparent != 0) {
        ClearDC(kTransparentKey);
        if (m_parent != nullptr) m_parent->Invalidate();
    } else {
        ClearDC(m_colour);
    }
    const auto top = static_cast<size_t>(std::max(m_topLine, 0));
    // Lines scrolled off above keep their old places, so they must be hidden one by one.
    for (size_t i = 0; i < std::min(top, m_layoutLines.size()); ++i) {
        for (UIString* piece : m_layoutLines[i]) piece->SetShow(0);
    }
    int32_t y = kFirstLineY;
    for (size_t i = top; i < m_layoutLines.size(); ++i, y += kLineHeight) {
        int32_t x = 0;
        for (UIString* piece : m_layoutLines[i]) {
            if (piece->m_text == "\n") continue;
            piece->SetShow(1);
            // x already includes the gap after the previous piece: behind a first piece 20 wide it
            // is 25, and a joined piece goes back to 20. The floor of 0 serves a joined piece that
            // was wrapped to the start of a line.
            if (piece->m_viewerValue != 0) x = std::max(x - kPieceGap, 0);
            piece->Move(x, piece->m_image.empty() ? y : y - kIconRise);
            x += piece->m_width + kPieceGap;
        }
    }
    UpdateScrollBars();
}

// ---- Messages ----

intptr_t UITextViewEX::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    switch (message) {
        case kMsgAddText:
            SetText(reinterpret_cast<const char*>(a1));
            return 0;
        case kMsgSelectUp:
        case kMsgSelectDown:
            // The step is sent again as a vertical scroll by one line and reaches the list box
            // through the default branch, past the text viewer's own handling.
            if (m_scrollable != 0)
                return SendMsg(m_vertScrollBar, kMsgScrollVertical, message == kMsgSelectUp ? -1 : 1);
            return 0;
        default:
            return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
