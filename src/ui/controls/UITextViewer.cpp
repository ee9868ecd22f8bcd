/*
 * Turns each text it is sent into display lines, kept as list box items, and draws them with
 * colour codes that carry on from line to line. Links are found in the tagged source text; the
 * length of the shown text before a link gives the line and pixel column for its button. New
 * buttons wait above the view until a scroll message places them, which is why adding links ends
 * with a scroll by 0. Buttons remember line indexes, so lines and buttons have to be cleared
 * together. A click comes back as a message from the button and is sorted by the button's id.
 */
#include "ui/controls/UITextViewer.h"

#include <algorithm>
#include <cstring>

#include "ui/GdiColour.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/LinkButtonActions.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/basic/UITipboxWnd.h"

namespace {

constexpr int32_t kTextFont = 0;
constexpr int32_t kTextHeight = 12;
constexpr int32_t kTextX = 3;
constexpr int32_t kTextY = 4;
constexpr int32_t kButtonY = 3;
constexpr int32_t kButtonX = 2;
constexpr int32_t kHiddenY = -100;
constexpr int32_t kTipPieceBytes = 32;


constexpr std::string_view kUrlOpen = "<URL>";
constexpr std::string_view kUrlClose = "</URL>";
constexpr std::string_view kTipOpen = "<TIPBOX>";
constexpr std::string_view kTipClose = "</TIPBOX>";


constexpr uint32_t kWebLinkColour = Rgb(0, 163, 230);
constexpr uint32_t kWebLinkHoverColour = Rgb(0, 183, 239);
constexpr uint32_t kLinkColour = Rgb(74, 147, 244);
constexpr uint32_t kLinkHoverColour = Rgb(100, 120, 255);

// "\n" and "\r" written as two characters become a line feed and a carriage return.
std::string UnescapeLineBreaks(std::string_view text) {
    // Works on the two-character forms only: a backslash followed by "n" or "r" shrinks to one
    // control character. A backslash before anything else, or at the very end, is copied
    // unchanged.
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'r')) {
            result.push_back(text[i + 1] == 'n' ? '\n' : '\r');
            ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

// The pieces of a parameter text split at every ","; none for an empty text.
std::vector<std::string> SplitParameters(const std::string& parameters) {
    std::vector<std::string> pieces;
    if (parameters.empty()) return pieces;
    // Empty pieces are kept so that later parameters hold their index: "5,,7" gives "5", "" and
    // "7", and "5," gives "5" and "".
    size_t start = 0;
    for (;;) {
        const size_t comma = parameters.find(',', start);
        pieces.push_back(
            parameters.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

}  // namespace

UITextViewer::UITextViewer() {
    m_lineHeight = kLineHeight;
    m_colour = GetColorChipGdi(18, 2) | 0xFF000000u;
}

UITextViewer::~UITextViewer() = default;

void UITextViewer::Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t transparent) {
    m_transparent = transparent;
    // The qualified call runs the window's own Resize and no override. OnCreate and OnSize follow
    // by hand, once the size and position are set.
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnSize(w, h);
}

void UITextViewer::ClearItems() {
    UIListBox::ClearItems();
    // Each button holds an index into the lines just removed, so none may stay behind.
    RemoveLinkButtons();
    Invalidate();
}

void UITextViewer::RemoveLinkButtons() {
    for (UITextButton* button : m_linkButtons) RemoveChild(button, 1);
    m_linkButtons.clear();
}

// The three empty overrides keep the list box's own handling of the left button from running;
// clicks on links arrive as messages from the buttons instead.
void UITextViewer::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}

void UITextViewer::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {}

void UITextViewer::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {}

// ---- Adding texts ----

void UITextViewer::AddText(const std::string& text, int32_t perLine, bool barFlag, bool pixelWrap) {
    // This form looks for no link tags and makes no buttons. The drawing mode it sets belongs to
    // the whole view, not to its lines, so the text added last decides how all lines are drawn.
    if (perLine == kSplitForm) {
        std::vector<std::string> pieces;
        WrapTextToLines(text.c_str(), pieces, kSplitPieceBytes);
        for (const std::string& piece : pieces) AddItem(piece.c_str());
        m_plainLineMode = true;
        return;
    }
    if (!HasLinkTags(text)) {
        AddWrappedLines(text, perLine, barFlag, pixelWrap);
        m_plainLineMode = false;
        return;
    }
    // The escapes are replaced in a copy: the caller's text is never written.
    const std::string unescaped = UnescapeLineBreaks(text);
    // Taken before the new lines are added: link offsets count from the start of this text, so the
    // search for their lines must begin here and not at older texts.
    const size_t firstLine = m_items.size();
    // Display lines and link offsets are both derived from the same unescaped string; measuring
    // one of them on the raw text would shift the buttons by a byte for every replaced escape.
    AddWrappedLines(TaggedTextToDisplay(unescaped), perLine, barFlag, pixelWrap);
    static constexpr LinkKind kKinds[] = {
        {kItemOpenTag, kItemCloseTag, kItemLinkId},    {kUrlOpen, kUrlClose, kUrlLinkId},
        {kNaviOpenTag, kNaviCloseTag, kNaviLinkId},    {kTipOpen, kTipClose, kTipLinkId},
        {kQuestOpenTag, kQuestCloseTag, kQuestLinkId},
    };
    for (const LinkKind& kind : kKinds) MakeLinkButtons(kind, unescaped, firstLine);
    m_plainLineMode = false;
}

void UITextViewer::AddWrappedLines(const std::string& display, int32_t perLine, bool barFlag,
                                   bool pixelWrap) {
    std::vector<std::string> lines;
    if (pixelWrap) {
        // The byte limit plays no part here. A view 200 wide with a bar of 12 leaves 200 - 4 - 14
        // = 182 pixels for a line.
        int32_t width = m_width - 4;
        if (barFlag && m_vertScrollBar != nullptr) width -= m_vertScrollBar->m_width + 2;
        WrapTextLines(display.c_str(), width, lines);
    } else {
        WrapItemTagTextToLines(display.c_str(), lines, perLine == 0 ? kDefaultCharsPerLine : perLine,
                               barFlag);
    }
    for (const std::string& line : lines) AddItem(line.c_str());
}

// ---- Link buttons ----

// Each link is located by the display form of the text before its opening
// tag, so that links of every kind are measured against the same shown text
// whatever other kinds of markup come before them.
void UITextViewer::MakeLinkButtons(const LinkKind& kind, const std::string& text, size_t firstLine) {
    std::vector<Link> links;
    // The search goes on behind each closing tag. An opening tag without a closing one ends it for
    // this kind, so a cut-off link gets no button.
    for (size_t open = text.find(kind.open); open != std::string::npos; open = text.find(kind.open, open)) {
        const size_t contentStart = open + kind.open.size();
        const size_t close = text.find(kind.close, contentStart);
        if (close == std::string::npos) break;
        const std::string_view content = std::string_view(text).substr(contentStart, close - contentStart);
        Link link;
        link.position = open;
        // The shown words reach up to the info part, or to the end of the content if there is
        // none. An info part that is never closed gives everything after its opening tag as
        // parameters.
        const size_t info = content.find(kInfoOpenTag);
        link.shown = std::string(content.substr(0, info));
        if (info != std::string_view::npos) {
            const std::string_view data = content.substr(info + kInfoOpenTag.size());
            link.parameters = std::string(data.substr(0, data.find(kInfoCloseTag)));
        }
        links.push_back(std::move(link));
        open = close + kind.close.size();
    }
    for (const Link& link : links) {
        const std::string before = TaggedTextToDisplay(std::string_view(text).substr(0, link.position));
        // Counted in bytes without colour codes, the same measure LocateOffset applies to the
        // lines. For "Go " before the tag the offset is 3.
        const size_t offset = StripColorCodes(before).size();
        if (kind.windowId == kTipLinkId && m_splitTipLinks != 0) {
            MakeSplitTipButtons(kind, link, offset, firstLine);
            continue;
        }
        size_t line = 0;
        size_t column = 0;
        int32_t x = 0;
        if (LocateOffset(offset, firstLine, line, column)) x = LinePrefixWidth(line, column) + kButtonX;
        MakeLinkButton(kind, link.shown, link.parameters, line, x);
    }
    // A scroll by 0 passes through SendMsg and so through PlaceLinkButtons, which brings the new
    // buttons from their waiting place to their lines.
    if (!links.empty()) SendMsg(nullptr, kMsgScrollVertical, 0);
}

bool UITextViewer::LocateOffset(size_t offset, size_t firstLine, size_t& line, size_t& column) const {
    // Walks the lines while adding up their lengths. With lines of 10 and 8 bytes, offset 12 lies
    // on the second line at column 2, and offset 10 at its column 0, since a line's end belongs to
    // the next line. Empty lines can never match.
    size_t start = 0;
    for (size_t i = firstLine; i < m_items.size(); ++i) {
        const size_t length = StripColorCodes(m_items[i]).size();
        if (offset < start + length) {
            line = i;
            column = offset - start;
            return true;
        }
        start += length;
    }
    line = 0;
    column = 0;
    return false;
}

int32_t UITextViewer::LinePrefixWidth(size_t line, size_t column) {
    // Column 0 has to be answered here: a length of 0 is how the other calls in this class ask
    // GetTextWidth for a whole string.
    if (column == 0 || line >= m_items.size()) return 0;
    const std::string plain = StripColorCodes(m_items[line]);
    const auto length = static_cast<int32_t>(std::min(column, plain.size()));
    return GetTextWidth(plain.c_str(), length, kTextFont, kTextHeight, 0, 0);
}

UITextButton* UITextViewer::MakeLinkButton(const LinkKind& kind, const std::string& shown,
                                           const std::string& parameters, size_t line, int32_t x) {
    const bool web = kind.windowId == kUrlLinkId;
    auto* button = new UITextButton();
    button->SetTextAndStyle(shown.c_str(), web ? kWebLinkColour : kLinkColour, kTextFont, kTextHeight, false,
                            true);
    button->m_hoverColour = web ? kWebLinkHoverColour : kLinkHoverColour;
    // OnLinkClicked picks the action by this id.
    button->m_id = kind.windowId;
    button->FitToWidth(GetTextWidth(shown.c_str(), 0, kTextFont, kTextHeight, 0, 0) + 1, button->m_height);
    button->m_linkArgs = SplitParameters(parameters);
    // The line index into m_items, from which PlaceLinkButtons works out the row at every scroll.
    button->m_linkParam = static_cast<int32_t>(line);
    // The x is already right, but the button waits above the view at y -100 until PlaceLinkButtons
    // gives it a row.
    button->Move(x, kHiddenY);
    AddChild(button);
    m_linkButtons.push_back(button);
    return button;
}

// A tip link over several lines: one piece of its words on each line it
// covers, the first where the link starts, the others at the starts of the
// following lines.
void UITextViewer::MakeSplitTipButtons(const LinkKind& kind, const Link& link, size_t offset,
                                       size_t firstLine) {
    // With single-byte text, a link of 12 bytes that starts at column 15 of a 20-byte line gets a
    // first button with 5 bytes and a second with the other 7 at the start of the next line. Every
    // piece carries the full parameters, so a click on any of them opens the same tip.
    size_t line = 0;
    size_t column = 0;
    if (!LocateOffset(offset, firstLine, line, column)) {
        MakeLinkButton(kind, link.shown, link.parameters, 0, 0);
        return;
    }
    std::string_view rest = link.shown;
    int32_t x = LinePrefixWidth(line, column) + kButtonX;
    while (!rest.empty()) {
        size_t room = StripColorCodes(m_items[line]).size() - column;
        const bool lastLine = line + 1 >= m_items.size();
        // The last line takes all the words that are left, as no line follows to carry them.
        if (lastLine || room >= rest.size()) room = rest.size();
        room = WholeCharPrefix(rest, room);
        // An empty line, or too few bytes for one whole character, leaves no room; taking one
        // character anyway keeps the loop moving towards its end.
        if (room == 0) room = NextLanguageChar(rest, 0);
        MakeLinkButton(kind, std::string(rest.substr(0, room)), link.parameters, line, x);
        rest.remove_prefix(room);
        ++line;
        column = 0;
        x = kButtonX;
    }
}

void UITextViewer::PlaceLinkButtons(int32_t oldScrollX) {
    const int32_t last = m_topLine + GetVisibleRows() - m_extraLines;
    for (UITextButton* button : m_linkButtons) {
        const int32_t line = button->m_linkParam;
        if (line < m_topLine || line >= last) {
            button->SetActive(false);
            continue;
        }
        button->SetActive(true);
        button->Move(button->m_x + oldScrollX - m_scrollX, (line - m_topLine) * m_lineHeight + kButtonY);
    }
}

// ---- Link clicks ----

void UITextViewer::OnLinkClicked(const UITextButton& button) {
    switch (button.m_id) {
        case kUrlLinkId:
            OpenWebLink(button);
            break;
        case kTipLinkId:
            OpenTipLink(button);
            break;
        case kNaviLinkId:
            StartNaviLink(button);
            break;
        case kItemLinkId:
            OpenItemLink(button, m_linkItem);
            break;
        case kQuestLinkId:
            OpenQuestLink(button);
            break;
        default:
            break;
    }
}


void UITextViewer::OpenTipLink(const UITextButton& button) {
    // A tip link without an info part has no arguments, so a click on it does nothing; argument 0
    // may be read only after this test.
    if (button.m_linkArgs.empty()) return;
    UITipboxWnd::ShowTip(LinkNumberArg(button, 0));
}




// ---- Messages ----

intptr_t UITextViewer::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    switch (message) {
        case kMsgAddText: {
            const auto* text = reinterpret_cast<const char*>(a1);
            // A null text adds no lines, yet the view is still repainted and the message counts as
            // handled.
            if (text != nullptr) AddText(text, static_cast<int32_t>(a2), a3 != 0, a4 != 0);
            Invalidate();
            return 0;
        }
        case kMsgScrollVertical:
        case kMsgScrollHorizontal:
        case kMsgPageUp:
        case kMsgPageDown:
        case kMsgScrollLeft:
        case kMsgScrollRight: {
            // Kept before the list box handles the message, because that may change m_scrollX and
            // the buttons are moved by the difference.
            const int32_t oldScrollX = m_scrollX;
            const intptr_t answer = UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
            PlaceLinkButtons(oldScrollX);
            return answer;
        }
        case kMsgSelectUp:
        case kMsgSelectDown:
            // Sent again as a scroll by one line, which comes back through this method, so the
            // link buttons follow this way of scrolling too.
            if (m_scrollable != 0)
                SendMsg(m_vertScrollBar, kMsgScrollVertical, message == kMsgSelectUp ? -1 : 1);
            return 0;
        case kMsgItemLink: {
            // Only a sender from the viewer's own button list counts as a link; the message from
            // anyone else goes on to the list box.
            const auto found = std::find(m_linkButtons.begin(), m_linkButtons.end(), sender);
            if (found == m_linkButtons.end()) break;
            OnLinkClicked(**found);
            return 0;
        }
        default:
            break;
    }
    return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- Text ----

int32_t UITextViewer::GetTextLength() const {
    size_t total = 0;
    for (const std::string& line : m_items) total += line.size();
    return static_cast<int32_t>(total);
}

bool UITextViewer::CopyText(char* buffer, int32_t length) const {
    if (buffer == nullptr) return false;
    const int32_t total = GetTextLength();
    // A negative length also means everything. With 30 bytes in all, 0 and 50 both copy 30, while
    // 10 copies 10. The buffer must have room for that many bytes, and the caller has to add any
    // terminator.
    size_t left = static_cast<size_t>((length <= 0 || length > total) ? total : length);
    for (const std::string& line : m_items) {
        if (left == 0) break;
        // The limit runs across lines: "abc" and "de" with a length of 4 give "abcd". It counts
        // bytes, so it can fall inside a multi-byte character.
        const size_t part = std::min(left, line.size());
        std::memcpy(buffer, line.data(), part);
        buffer += part;
        left -= part;
    }
    return true;
}

// ---- Drawing ----

void UITextViewer::OnDraw() {
    if (m_transparent != 0) {
        ClearDC(kTransparentKey);
        if (m_parent != nullptr) m_parent->Invalidate();
    } else {
        ClearDC(m_colour);
    }
    const int32_t count = static_cast<int32_t>(m_items.size());
    // Never below 1, so extra lines as large as the line height cannot cause a division by zero
    // below. A view 180 high with 18-pixel lines and no extra shows 10 rows.
    const int32_t divisor = m_lineHeight - m_extraLines > 0 ? m_lineHeight - m_extraLines : 1;
    const int32_t last = std::min(count, m_topLine + m_height / divisor);
    if (m_plainLineMode) {
        for (int32_t row = std::max(m_topLine, 0); row < last; ++row) {
            const int32_t y = (row - m_topLine) * m_lineHeight + kTextY;
            DrawOutlinedText(kTextX, y, m_items[static_cast<size_t>(row)].c_str(), 0, 0xFFFFFF, 0, kTextFont,
                             kTextHeight, 0, 0);
        }
        return;
    }
    uint32_t colour = 0;
    for (int32_t row = 0; row < std::min(m_topLine, count); ++row) {
        const std::string& line = m_items[static_cast<size_t>(row)];
        const char* end = line.c_str() + line.size();
        const char* code = FindColorCode(line.c_str(), end);
        while (code != end) {
            const char* after = ParseColorCode(code, colour);
            // A code that does not parse leaves the position where it was; going on would find the
            // same spot forever.
            if (after == code) break;
            code = FindColorCode(after, end);
        }
    }
    // The colour is not reset between rows, so a row without a code of its own goes on in the
    // colour reached before it.
    for (int32_t row = std::max(m_topLine, 0); row < last; ++row) {
        const int32_t y = (row - m_topLine) * m_lineHeight + kTextY;
        const char* line = m_items[static_cast<size_t>(row)].c_str();
        if (m_outline != 0) {
            DrawColorText(kTextX, y, line, 0, colour, m_colour, kTextFont, kTextHeight, m_outlineBold);
        } else {
            DrawColorTextBk(kTextX, y, line, 0, colour, kTextFont, kTextHeight, 0);
        }
    }
}
