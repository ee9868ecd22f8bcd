/*
 * Edits and shows text over several lines, on top of the single-line field. Each draw copies the
 * text from the language object while focused, divides it into lines, paints the visible ones,
 * lays the link and item buttons over them and records where the caret stands. The arrow, Home and
 * End handling works from that record, so it refers to the lines of the last draw. The charset tag
 * is put in front of the text before dividing: offsets into the lines count it, while caret and
 * selection offsets do not, and CharsetTagLength converts between the two. Whether the scroll bar
 * is shown changes the wrap width, so line count, bar and wrapping depend on each other.
 */
#include "ui/controls/UIEditCtrl3.h"

#include <algorithm>

#include "framework/CLanguage.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "ui/CTagMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/UIItemTagButton.h"
#include "ui/controls/UINaviLinkButton.h"
#include "ui/controls/UIScrollBar.h"

namespace {

// The bar stands this far left of the right edge (it reaches past the edge).
constexpr int32_t kEditCtrl3BarInset = 10;
// Room kept beside the text when wrapping without the bar, and between the text and a shown bar.
constexpr int32_t kEditCtrl3WrapMargin = 6;
constexpr int32_t kBarWrapGap = 3;
// An empty control shows its caret here.
constexpr int32_t kEmptyCaretX = 1;
// The highlight has this fixed height; it does not follow m_lineHeight.
constexpr int32_t kSelectionHeight = 14;
constexpr int32_t kEdit3SelectionChipColumn = 6;
constexpr int32_t kEdit3SelectionChipRow = 2;
// Buttons of lines outside the view are parked off the control.
constexpr int32_t kParkedTagButton = -100;
constexpr int32_t kParkedNaviButton = -1000;
constexpr uint32_t kTagCaptionColour = 0x82F2E1;  // R,G,B 225,242,130
constexpr std::string_view kLineBreak = "\r\n";

int32_t Edit3Length(const std::string& text) { return static_cast<int32_t>(text.size()); }

// Red goes into the low byte: {255, 128, 0} gives 0x0080FF. Each component is masked to eight
// bits, so 256 would count as 0.
uint32_t GdiColour(const int32_t (&rgb)[3]) {
    return static_cast<uint32_t>(rgb[0] & 0xFF) | static_cast<uint32_t>(rgb[1] & 0xFF) << 8 |
           static_cast<uint32_t>(rgb[2] & 0xFF) << 16;
}

// A cheap test made before the link search: a link's text in a line runs from "<" to ">", so a
// line without brackets cannot hold one.
bool HoldsBracket(const std::string& line) {
    return line.find('<') != std::string::npos || line.find('>') != std::string::npos;
}

// True when CR LF ends just before `offset` of `text`.
bool BreakBefore(const std::string& text, int32_t offset) {
    // The range test comes first because compare throws when its start lies past the end of the
    // text. In "\r\nA", offset 2 is just after a break and offset 1 is not.
    return offset >= 2 && static_cast<size_t>(offset) <= text.size() &&
           text.compare(static_cast<size_t>(offset) - 2, 2, kLineBreak) == 0;
}

// True when CR LF starts at `offset` of `text`.
bool BreakAt(const std::string& text, int32_t offset) {
    return offset >= 0 && static_cast<size_t>(offset) + 2 <= text.size() &&
           text.compare(static_cast<size_t>(offset), 2, kLineBreak) == 0;
}

}  // namespace

UIEditCtrl3::UIEditCtrl3() = default;

UIEditCtrl3::~UIEditCtrl3() = default;

// ---- Window operations ----

void UIEditCtrl3::OnCreate(int32_t w, int32_t h) {
    auto* bar = new UIScrollBar3();
    bar->Create(w - kEditCtrl3BarInset, 0, UIScrollBar::kVertical, h);
    AddChild(bar);
    m_scrollBar = bar;
}

// The bar keeps the distance from the right edge that OnCreate gave it.
void UIEditCtrl3::Resize(int32_t w, int32_t h) {
    // The inset has to be read before the base call changes m_width. With width 200 and the bar at
    // 190 the inset is 10, so a new width of 300 puts the bar at 290.
    const int32_t inset = m_scrollBar != nullptr ? m_width - m_scrollBar->m_x : kEditCtrl3BarInset;
    UIWindow::Resize(w, h);
    if (m_scrollBar == nullptr) return;
    m_scrollBar->Move(m_width - inset, 0);
    m_scrollBar->Resize(m_scrollBar->m_width, h);
    // The height decides how many lines fit, so range and position are renewed here, with the line
    // count of the last division. The next draw divides the text at the new width.
    UpdateScrollBar();
}

// The background is the plain m_backColor; neither the border nor the darkened colour of
// BoxBackColor is used here.
void UIEditCtrl3::OnDraw() {
    ClearDC(GdiColour(m_backColor));
    DrawEditText();
    if (m_parent != nullptr) m_parent->Invalidate();
}

void UIEditCtrl3::OnWheel(int32_t delta) {
    // While the bar is hidden the text counts as fitting, so the wheel does nothing. A negative
    // delta moves the view down the text, a positive one up.
    if (m_scrollBarShown == 0) return;
    SendMsg(m_scrollBar, kMsgScrollLines, delta < 0 ? kWheelLines : -kWheelLines);
}

intptr_t UIEditCtrl3::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    switch (message) {
        case kWndMsgEnter:
            OnEnter(sender, a1, a2, a3, a4);
            return 0;
        case kMsgScrollLines:
        case kMsgPageUp:
        case kMsgPageDown:
            // The answer is the number of lines the view really moved, which is 0 at either end.
            return Scroll(message, static_cast<int32_t>(a1));
        case kMsgArrowUp:
            MoveCaretVertically(true);
            return 0;
        case kMsgArrowDown:
            MoveCaretVertically(false);
            return 0;
        case kMsgKeyDown:
            // A key press makes the view follow the caret again after the user has scrolled away
            // from it.
            m_userScrolled = false;
            OnKeyDownMsg(static_cast<uint32_t>(a1));
            // OnKeyDownMsg passes on the keys the language object should see. Without this answer
            // the object would handle such a key a second time.
            return kKeyHeldBack;
        default:
            UIEditCtrl::SendMsg(sender, message, a1, a2, a3, a4);
            return 0;
    }
}

// ---- Text ----

void UIEditCtrl3::SetText(const char* text) {
    // Null counts as empty text. The copy also keeps the text intact if the pointer refers to
    // m_text, which is overwritten further down.
    const std::string given = text != nullptr ? text : "";
    // The buttons belong to the names of the text being replaced.
    ClearTagButtons();
    if (HasItemLinkTag(given)) {
        ApplyItemLinks(given);
    } else {
        ReplaceText(given);
    }
}

// Both ways through SetText end here. The text is cut before it is loaded, and the selection is
// set last because loading puts the caret at the end. The selection length is taken from the
// language object's own text; without the focus the control's own fields hold the selection
// instead.
void UIEditCtrl3::ReplaceText(const std::string& text) {
    m_text = text;
    ClampLength();
    if (OwnsLanguageText()) {
        ReloadLanguage(m_text);
        Language()->SetSelection(0, Edit3Length(Language()->GetText()));
    } else {
        m_selAnchor = 0;
        m_caret = Edit3Length(m_text);
    }
    if (m_parent != nullptr) m_parent->Invalidate();
}

void UIEditCtrl3::ClampLength() {
    // A negative maximum counts as 0 and so empties the text.
    const size_t limit = static_cast<size_t>(std::max(m_maxLength, 0));
    if (m_text.size() <= limit) return;
    // The cut never splits a double-byte character, and spaces fill the gap, so a cut text is
    // exactly `limit` bytes long. With limit 5 and a double-byte character in bytes 4 and 5, four
    // bytes stay and one space follows.
    m_text.resize(WholeCharPrefix(m_text, limit));
    m_text.append(limit - m_text.size(), ' ');
    if (!OwnsLanguageText()) return;
    // The caret stays where it was, as far as the cut text reaches.
    CLanguage& language = *Language();
    int anchor = 0;
    int caret = 0;
    // The selection must be read before ReloadLanguage, which leaves the caret at the end of the
    // text.
    language.GetSelection(anchor, caret);
    ReloadLanguage(m_text);
    language.SetSelection(anchor, caret);
}

// Hands the collected lines over once: a second call without a draw in between gives an empty
// string. A draw fills in the visible lines only, so lines that were not drawn since the last call
// add nothing. Navigation links appear in the form PlaceNaviLinks put there.
std::string UIEditCtrl3::TakeShownText() {
    std::string joined;
    for (const std::string& line : m_shownLines) joined += line;
    m_shownLines.clear();
    return joined;
}

int32_t UIEditCtrl3::GetContentHeight() {
    std::vector<std::string> lines;
    std::vector<bool> hardBreaks;
    // Divides into local lists, so the lines and caret record of the last draw stay as they are.
    // The height uses the number of lines, not the returned count, which is one higher in view
    // mode.
    DivideText(DividedText(), lines, hardBreaks);
    return static_cast<int32_t>(lines.size()) * m_lineHeight;
}

// ---- Dividing into lines ----

int32_t UIEditCtrl3::CharsetTagLength() const {
    // Added to an offset of the language object this gives an offset in the divided text: with a
    // tag of 3 bytes, caret 5 lies at 8.
    const CLanguage* language = Language();
    return language != nullptr ? Edit3Length(language->GetCharsetTag(false)) : 0;
}

std::string UIEditCtrl3::DividedText() const {
    const CLanguage* language = Language();
    return language != nullptr ? language->GetCharsetTag(false) + m_text : m_text;
}

// Depends on the bar state left by the last UpdateScrollBar. With width 200 and a bar 12 wide the
// text wraps at 185, without the bar at 194.
int32_t UIEditCtrl3::WrapWidth() const {
    if (m_scrollBarShown != 0 && m_scrollBar != nullptr) return m_width - m_scrollBar->m_width - kBarWrapGap;
    return m_width - kEditCtrl3WrapMargin;
}

// Only whole lines count: height 50 with line height 16 gives 3. A line height of 0 gives 0
// instead of a division by zero.
int32_t UIEditCtrl3::VisibleLines() const { return m_lineHeight > 0 ? m_height / m_lineHeight : 0; }

int32_t UIEditCtrl3::DivideText(const std::string& text, std::vector<std::string>& lines,
                                std::vector<bool>& hardBreaks) {
    WrapEditTextLines(text.c_str(), lines, hardBreaks, WrapWidth());
    KeepTagsWhole(lines, hardBreaks);
    // In view mode the count is one more than the lines in the list, so it serves for scrolling
    // and must not be used as a bound for indexing them.
    return static_cast<int32_t>(lines.size()) + (m_viewMode ? 1 : 0);
}

// Every line keeps its text: a line that became too wide is split again,
// and only a "<..." that does not start its line moves down, so that every
// line keeps at least one character and the walk ends. The break bits move
// with the text they describe.
void UIEditCtrl3::KeepTagsWhole(std::vector<std::string>& lines, std::vector<bool>& hardBreaks) {
    // The break bits are indexed together with the lines below, so both lists must have the same
    // length.
    hardBreaks.resize(lines.size(), false);
    const int32_t width = m_width - kEditCtrl3WrapMargin;
    std::vector<std::string> parts;
    std::vector<bool> partBreaks;
    for (size_t i = 0; i < lines.size(); ++i) {
        parts.clear();
        partBreaks.clear();
        WrapEditTextLines(lines[i].c_str(), parts, partBreaks, width);
        if (parts.size() > 1) {
            const auto at = static_cast<std::ptrdiff_t>(i);
            const bool hard = hardBreaks[i];
            lines[i] = parts.front();
            hardBreaks[i] = false;
            // After a soft break the last part flows into the following line; after a hard break
            // it must stay apart and takes over the break. With three parts, a soft break inserts
            // one new line and joins the third part to the next, while a hard break inserts two
            // new lines.
            const bool joinLast = !hard && i + 1 < lines.size();
            const size_t inserted = joinLast ? parts.size() - 2 : parts.size() - 1;
            // This comes before the insertion below, which shifts the following line to another
            // index.
            if (joinLast) lines[i + 1].insert(0, parts.back());
            lines.insert(lines.begin() + at + 1, parts.begin() + 1,
                         parts.begin() + 1 + static_cast<std::ptrdiff_t>(inserted));
            hardBreaks.insert(hardBreaks.begin() + at + 1, inserted, false);
            if (!joinLast) hardBreaks[i + inserted] = hard;
        }
        // Text is not moved across a hard break, and the last line has no line to move it to.
        if (hardBreaks[i] || i + 1 >= lines.size()) continue;
        std::string& line = lines[i];
        // Looks for a "<" that is still open at the end of the line and is closed in the next one.
        // "see <Sho" and "p> now" become "see " and "<Shop> now". If the next line has no ">", the
        // bracket is taken as ordinary text and stays.
        const size_t close = line.rfind('>');
        const size_t from = close == std::string::npos ? 0 : close + 1;
        const size_t open = line.rfind('<');
        if (open == std::string::npos || open < from || open == 0) continue;
        if (lines[i + 1].find('>') == std::string::npos) continue;
        lines[i + 1].insert(0, line.substr(open));
        line.erase(open);
    }
}

// The lines keep their break bytes, so the sum of their lengths is an offset in the divided text,
// charset tag included. An index past the last line gives the length of the whole text.
int32_t UIEditCtrl3::LineStart(size_t index) const {
    int32_t start = 0;
    for (size_t i = 0; i < index && i < m_lines.size(); ++i) start += Edit3Length(m_lines[i]);
    return start;
}

// The break bytes belong to the line's length but are neither drawn, highlighted nor offered as a
// caret column.
int32_t UIEditCtrl3::BreakLength(const std::string& line) {
    if (line.ends_with(kLineBreak)) return 2;
    return line.ends_with('\r') ? 1 : 0;
}

int32_t UIEditCtrl3::LineWidth(const std::string& line, int32_t bytes) {
    const int32_t length = std::clamp(bytes, 0, Edit3Length(line));
    // Length 0 must not reach GetTextWidth: BuildTaggedLine passes 0 there to measure a whole
    // caption.
    if (length == 0) return 0;
    return GetTextWidth(line.c_str(), length, 0, kFontHeight, 0, 0);
}

// ---- Drawing ----

void UIEditCtrl3::DrawEditText() {
    const bool focused = OwnsLanguageText();
    // While focused the language object holds the current text and caret, so they have to be
    // copied before the text is divided.
    if (focused) SyncFromLanguage();
    m_lines.clear();
    m_hardBreaks.clear();
    const std::string text = DividedText();
    m_lineCount = DivideText(text, m_lines, m_hardBreaks);
    if (m_lines.empty()) {
        m_textY = 0;
        if (IsCaretBlinkOn() && !IsCaretHidden()) DrawCaret(kEmptyCaretX, 0);
        return;
    }
    const int32_t x0 = TextStartX();
    const int32_t lineTotal = static_cast<int32_t>(m_lines.size());
    // The end is exclusive and bounded by the real lines, so the extra line counted in view mode
    // is never read.
    const int32_t end = std::min(m_firstVisibleLine + VisibleLines(), lineTotal);
    HideTagButtonsOutside(m_firstVisibleLine, end);
    for (int32_t i = std::max(m_firstVisibleLine, 0); i < end; ++i) {
        const auto index = static_cast<size_t>(i);
        const int32_t y = (i - m_firstVisibleLine) * m_lineHeight;
        // The order within a line matters. The highlight is filled before the text so that it lies
        // behind it, and the line's copy must stand in m_shownLines before PlaceNaviLinks replaces
        // link texts in it.
        if (focused) DrawSelectionPart(index, x0, y);
        if (m_shownLines.size() <= index) m_shownLines.resize(index + 1);
        m_shownLines[index] = m_lines[index];
        PlaceNaviLinks(index, x0, y, end);
        DrawLine(index, x0, y);
        PlaceTagButtons(index, x0, y);
    }
    const int32_t offset = std::clamp(m_caret + CharsetTagLength(), 0, Edit3Length(text));
    const size_t line = FindCaretLine(offset);
    // Gives the caret line for an unfocused control too; UpdateCaret corrects it when the caret
    // shows on the line after a hard break.
    m_textY = static_cast<int32_t>(line);
    if (focused) UpdateCaret(line, offset, x0);
    // Must come after UpdateCaret, whose following of the caret may leave the first visible line
    // out of range. The bar state set here decides the wrap width of the next draw.
    UpdateScrollBar();
}

void UIEditCtrl3::DrawSelectionPart(size_t index, int32_t x0, int32_t y) {
    int anchor = 0;
    int caret = 0;
    Language()->GetSelection(anchor, caret);
    if (anchor == caret) return;
    const int32_t tag = CharsetTagLength();
    const std::string& line = m_lines[index];
    const int32_t start = LineStart(index);
    const int32_t textEnd = Edit3Length(line) - BreakLength(line);
    // Turns the selection into columns of this line. A selection from 3 to 10 on a line starting
    // at 5, with no tag, covers columns 0 to 5. A line outside the selection ends up with an empty
    // range.
    const int32_t from = std::clamp(std::min(anchor, caret) + tag - start, 0, textEnd);
    const int32_t to = std::clamp(std::max(anchor, caret) + tag - start, 0, textEnd);
    if (to <= from) return;
    int32_t x = x0 + LineWidth(line, from);
    int32_t w = LineWidth(line, to) - LineWidth(line, from);
    if (x < kTextLeft) {
        // The width shrinks by what the left edge moves, so the right edge stays: x -5 and width
        // 20 become x 3 and width 12, both ending at 15.
        w -= kTextLeft - x;
        x = kTextLeft;
    }
    w = std::min(w, m_width - x);
    if (w <= 0) return;
    FillBox(x, y, w, kSelectionHeight, GetColorChipGdi(kEdit3SelectionChipColumn, kEdit3SelectionChipRow));
}

void UIEditCtrl3::DrawLine(size_t index, int32_t x0, int32_t y) {
    const std::string& line = m_lines[index];
    const int32_t length = Edit3Length(line) - BreakLength(line);
    if (length <= 0) return;
    // In these two windows the text alone sits one pixel lower; highlight and buttons keep the
    // line's y.
    const int32_t textY = (m_id == kMailBodyId || m_id == kMailViewId) ? y + 1 : y;
    DrawTextAt(x0, textY, line.c_str(), length, 0, kFontHeight, m_textColor, 0, 0);
}

// Buttons are moved away, not hidden. One that has scrolled out of view would otherwise stay at
// its last place, over another line's text.
void UIEditCtrl3::HideTagButtonsOutside(int32_t first, int32_t end) {
    for (std::vector<UIItemTagButton*>& row : m_tagButtonRows) {
        for (UIItemTagButton* button : row) {
            if (button->m_lineIndex < first || button->m_lineIndex > end - 1) {
                button->Move(kParkedTagButton, kParkedTagButton);
            }
        }
    }
}

void UIEditCtrl3::PlaceTagButtons(size_t index, int32_t x0, int32_t y) {
    for (std::vector<UIItemTagButton*>& row : m_tagButtonRows) {
        for (UIItemTagButton* button : row) {
            // Line index and offset were fixed when ApplyItemLinks divided the text; drawing adds
            // only the scrolled position. The button starts one pixel left of its caption, which
            // the extra pixel of width in BuildTaggedLine makes up for.
            if (button->m_lineIndex == static_cast<int32_t>(index))
                button->Move(x0 - 1 + button->m_xOffset, y);
        }
    }
}

void UIEditCtrl3::PlaceNaviLinks(size_t index, int32_t x0, int32_t y, int32_t end) {
    std::vector<UINaviLinkButton*> buttons;
    for (UIWindow* window : m_linkButtons) {
        if (window == nullptr || window->m_id != UINaviLinkButton::kWindowId) continue;
        if (auto* button = dynamic_cast<UINaviLinkButton*>(window)) buttons.push_back(button);
    }
    // Parks by the line where each link was last found. This comes before the search, so a link
    // whose text has moved into this line is brought back just below.
    for (UINaviLinkButton* button : buttons) {
        if (button->m_lineIndex < m_firstVisibleLine || button->m_lineIndex > end - 1) {
            button->Move(kParkedNaviButton, kParkedNaviButton);
        }
    }
    const std::string& line = m_lines[index];
    if (!HoldsBracket(line)) return;
    for (UINaviLinkButton* button : buttons) {
        const std::string tag = NaviLinkText(button);
        const size_t at = tag.empty() ? std::string::npos : line.find(tag);
        if (at == std::string::npos) continue;
        std::string& shown = m_shownLines[index];
        // Searched again and not taken from `at`, because replacing an earlier link in the same
        // line shifts the positions in the copy.
        if (const size_t shownAt = shown.find(tag); shownAt != std::string::npos) {
            shown.replace(shownAt, tag.size(), button->m_linkText);
        }
        button->m_lineIndex = static_cast<int32_t>(index);
        button->Move(x0 + LineWidth(line, static_cast<int32_t>(at)) - 1, y);
        const int32_t textPosition = LineStart(index) + static_cast<int32_t>(at) - CharsetTagLength();
        // The position is converted back to an offset of the language object, and the two brackets
        // do not count towards the display length: "<Shop>" gives 4.
        KeepCaretOutOfLink(textPosition, Edit3Length(tag) - 2);
    }
}

// The end of one line and the start of the next are the same offset, and m_caretAtLineEnd decides
// between them. With lines of 10 and 5 bytes, offset 10 is on the second line, or on the first
// when the flag is set. The end of the whole text falls to the last line.
size_t UIEditCtrl3::FindCaretLine(int32_t offset) const {
    int32_t sum = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        sum += Edit3Length(m_lines[i]);
        if (sum > offset || (m_caretAtLineEnd && sum == offset)) return i;
    }
    return m_lines.empty() ? 0 : m_lines.size() - 1;
}

// A caret at the end of a hard-break line stands at column 0 of the next
// line (`move` 1); the bookkeeping then describes that line.
void UIEditCtrl3::UpdateCaret(size_t line, int32_t offset, int32_t x0) {
    const std::string& text = m_lines[line];
    const int32_t length = Edit3Length(text);
    // A caret line of another length means the text was edited or the caret changed lines, so the
    // view may follow it again after a manual scroll.
    if (length != m_caretLineLength) {
        m_userScrolled = false;
        m_caretLineLength = length;
    }
    int32_t lineStart = LineStart(line);
    m_caretColumn = std::clamp(offset - lineStart, 0, length);
    int32_t move = 0;
    if (m_caretColumn == length && m_hardBreaks[line]) {
        m_caretColumn = 0;
        move = 1;
        lineStart += length;
    }
    const size_t caretLine = line + static_cast<size_t>(move);
    // After a final hard break the caret line has no entry in m_lines. It is treated as an empty
    // line, which gives column 0, x 0 and no bytes after the caret.
    const std::string caretText = caretLine < m_lines.size() ? m_lines[caretLine] : std::string();
    m_bytesAfterCaret = Edit3Length(caretText) - m_caretColumn;
    m_caretX = LineWidth(caretText, m_caretColumn);
    if (!Language()->GetCompositionText().empty()) ShiftCaretPastComposition(caretLine, lineStart);
    if (IsCaretBlinkOn() && !IsCaretHidden()) {
        DrawCaret(x0 + m_caretX - 2, (static_cast<int32_t>(caretLine) - m_firstVisibleLine) * m_lineHeight);
        // The view follows only in draws where the caret is lit. The line is passed without the
        // step, which `move` carries separately.
        if (!m_userScrolled) FollowCaretLine(static_cast<int32_t>(line), move);
    }
    m_textY = static_cast<int32_t>(caretLine);
    // These keep their old content when there is no such neighbour, so MoveCaretVertically tests
    // for one before reading them.
    if (caretLine >= 1 && caretLine - 1 < m_lines.size()) m_lineAbove = m_lines[caretLine - 1];
    if (caretLine + 1 < m_lines.size()) m_lineBelow = m_lines[caretLine + 1];
}

void UIEditCtrl3::ShiftCaretPastComposition(size_t line, int32_t lineStart) {
    const std::string text = line < m_lines.size() ? m_lines[line] : std::string();
    int anchor = 0;
    int caret = 0;
    Language()->GetSelection(anchor, caret);
    const int32_t end =
        std::max(anchor, caret) + CharsetTagLength() + Edit3Length(Language()->GetCompositionText());
    int32_t column = end - lineStart;
    // At the end of a hard-broken line the column is set before the break, so that the break
    // characters are not measured.
    if (column == Edit3Length(text) && BreakLength(text) > 0) column -= BreakLength(text);
    const int32_t endX = LineWidth(text, column);
    // The caret moves past the composition by at least 2 pixels, plus a gap of 2: from x 40 with
    // the composition ending at 52 it goes to 54, and with the end also at 40 to 44. The keystroke
    // window gets the end without the gap.
    m_caretX += std::max(endX - m_caretX, 2) + 2;
    m_caretColumn += 2;
    PlaceCandidateWnd(m_caretX);
    PlaceKeyStrokeWnd(endX);
}

// The view takes effect at the next draw; UpdateScrollBar keeps it in range.
void UIEditCtrl3::FollowCaretLine(int32_t line, int32_t move) {
    const int32_t visible = VisibleLines();
    if (m_lastMoveUp) {
        if (line - move < m_firstVisibleLine) {
            m_firstVisibleLine = line >= m_lineCount - visible ? m_lineCount - visible : line + move;
        }
    } else if (m_lastMoveDown) {
        if (line > m_firstVisibleLine + visible - 1)
            m_firstVisibleLine = line < visible ? 0 : line - visible + 1;
    } else {
        // Without a vertical move the end of the text is shown. A text that fits gets the caret
        // line here, which UpdateScrollBar then resets to 0.
        m_firstVisibleLine = m_lineCount > visible ? m_lineCount - visible + move : line;
        // Takes back the extra line that DivideText counts in view mode, so that the view ends
        // with the last real line.
        if (m_viewMode && m_firstVisibleLine > 0) --m_firstVisibleLine;
    }
}

// The first line may stand one below the last full view, so that the empty
// line after a final hard break can be shown.
void UIEditCtrl3::UpdateScrollBar() {
    const int32_t visible = VisibleLines();
    // With 12 lines and 5 visible the first line may be 0 to 8, although the bar's range is 7.
    m_firstVisibleLine = std::clamp(m_firstVisibleLine, 0, std::max(0, m_lineCount - visible + 1));
    int32_t excess = m_lineCount - visible;
    // A single line too many does not bring up the bar while the view stands at the top.
    if (excess == 1 && m_firstVisibleLine == 0) excess = 0;
    m_scrollBarShown = excess > 0 ? 1 : 0;
    if (excess > 0) {
        if (m_scrollBar != nullptr) {
            m_scrollBar->SetRange(excess, visible, m_lineCount);
            m_scrollBar->SetPos(m_firstVisibleLine);
        }
    } else {
        if (m_scrollBar != nullptr) m_scrollBar->SetRange(0, visible, m_lineCount);
        m_firstVisibleLine = 0;
    }
    if (m_scrollBar != nullptr) m_scrollBar->Invalidate();
}

// ---- Scrolling and keys ----

intptr_t UIEditCtrl3::Scroll(int32_t message, int32_t amount) {
    // Keeps the draws from pulling the view back to the caret until a key is pressed or the caret
    // line changes its length.
    m_userScrolled = true;
    const int32_t visible = VisibleLines();
    const int32_t old = m_firstVisibleLine;
    int32_t next = old + amount;
    if (message == kMsgPageUp) next = old - visible + 1;
    if (message == kMsgPageDown) next = old + visible - 1;
    // The lower bound is applied last: when the text has fewer lines than fit, the upper bound is
    // negative and the result must still be 0.
    next = std::max(std::min(next, m_lineCount - visible), 0);
    m_firstVisibleLine = next;
    if (m_scrollBar != nullptr) {
        m_scrollBar->SetPos(next);
        m_scrollBar->Invalidate();
    }
    Invalidate();
    if (m_parent != nullptr) m_parent->Invalidate();
    return next - old;
}

void UIEditCtrl3::OnEnter(UIWindow* sender, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
    if (m_viewMode && !platform::GetKeyboardState().IsKeyHeld(platform::VK_SHIFT)) {
        // Calls the window base class directly, so the Enter handling of UIEditCtrl is passed
        // over.
        UIWindow::SendMsg(sender, kWndMsgEnter, a1, a2, a3, a4);
        return;
    }
    // The break goes into the language object alone; m_text receives it with the next
    // synchronisation.
    if (OwnsLanguageText()) Language()->InsertText(kLineBreak);
}

bool UIEditCtrl3::CanMoveDown() const {
    const size_t count = m_lines.size();
    if (m_textY < 0) return false;
    const auto line = static_cast<size_t>(m_textY);
    if (count >= 2) return line + 1 < count;
    // A single line ending in a hard break has an empty line below it that is not in m_lines. The
    // caret can move there unless it already has nothing left behind it.
    return count == 1 && line == 0 && m_hardBreaks[0] && m_bytesAfterCaret > 0;
}

// Finds the character boundary nearest to x, stepping by whole characters so that a double-byte
// one is never split. With characters 8 wide, x 18 gives the boundary at 16, and x 20, exactly
// half way, the one at 24. Beyond the text the answer is the column before the break.
int32_t UIEditCtrl3::ColumnAtX(const std::string& line, int32_t x) {
    const size_t textEnd = line.size() - static_cast<size_t>(BreakLength(line));
    size_t position = 0;
    int32_t width = 0;
    while (position < textEnd) {
        const size_t next = std::min(NextLanguageChar(line, position), textEnd);
        const int32_t charWidth = GetTextWidth(line.c_str() + position, static_cast<int32_t>(next - position),
                                               0, kFontHeight, 0, 0);
        if (width + charWidth > x) {
            const int32_t overshoot = width + charWidth - x;
            return static_cast<int32_t>(overshoot > x - width ? position : next);
        }
        width += charWidth;
        position = next;
    }
    return static_cast<int32_t>(textEnd);
}

// The caret shows on the line it moved to: at the end of a soft-wrapped
// line only when it landed there.
void UIEditCtrl3::MoveCaretVertically(bool up) {
    m_caretAtLineEnd = false;
    if (!OwnsLanguageText()) return;
    if (up ? m_textY <= 0 : !CanMoveDown()) return;
    CLanguage& language = *Language();
    int anchor = 0;
    int caret = 0;
    language.GetSelection(anchor, caret);
    bool landedAtLineEnd = true;
    const bool sameDirection = up ? m_lastMoveUp : m_lastMoveDown;
    // A step straight back returns by the same number of bytes, so the caret regains its exact
    // column even if the line between was shorter. This holds only while the caret is still where
    // the last move left it. Afterwards both direction flags are set, so the next step either way
    // is computed afresh.
    if (m_verticalMoveBytes > 0 && m_caretAfterVerticalMove == caret && !sameDirection) {
        if (up) {
            language.MoveCaretBack(m_verticalMoveBytes);
        } else {
            language.MoveCaretForward(m_verticalMoveBytes);
        }
    } else if (up) {
        const int32_t column = m_caretColumn == 0 ? 0 : ColumnAtX(m_lineAbove, m_caretX);
        // From column 3 to column 4 of a 10-byte line above takes 3 + 6 = 9 bytes back. The length
        // includes the break bytes, so the caret crosses them too.
        m_verticalMoveBytes = m_caretColumn + (Edit3Length(m_lineAbove) - column);
        m_lastMoveDown = false;
        // ColumnAtX stops before a break, so the full length is reached only on a soft-wrapped
        // line.
        landedAtLineEnd = column == Edit3Length(m_lineAbove);
        language.MoveCaretBack(m_verticalMoveBytes);
    } else {
        // With one line, CanMoveDown has allowed only the step into the empty line after its
        // break, for which m_lineBelow holds nothing.
        const bool emptyLineAfter = m_lines.size() == 1;
        const int32_t column = emptyLineAfter ? 0 : ColumnAtX(m_lineBelow, m_caretX);
        m_verticalMoveBytes = m_bytesAfterCaret + column;
        m_lastMoveUp = false;
        landedAtLineEnd = !emptyLineAfter && column == Edit3Length(m_lineBelow);
        language.MoveCaretForward(m_verticalMoveBytes);
    }
    if (up) {
        m_lastMoveUp = true;
    } else {
        m_lastMoveDown = true;
    }
    m_caretAtLineEnd = landedAtLineEnd;
    language.GetSelection(anchor, caret);
    m_caretAfterVerticalMove = caret;
}

void UIEditCtrl3::OnKeyDownMsg(uint32_t key) {
    // The manager sends Up and Down as their own messages before the key
    // itself arrives here; the move they made stays reversible.
    if (key != platform::VK_UP && key != platform::VK_DOWN) {
        m_verticalMoveBytes = 0;
        m_caretAfterVerticalMove = 0;
    }
    if (!OwnsLanguageText()) return;
    CLanguage& language = *Language();
    int anchor = 0;
    int caret = 0;
    language.GetSelection(anchor, caret);
    const std::string& text = language.GetText();
    const bool noSelection = anchor == caret;
    // Both tests are made before any key is passed on, because `text` refers to the language
    // object's own string, which those calls may change.
    const bool breakBefore = BreakBefore(text, caret);
    const bool breakAt = BreakAt(text, caret);
    const bool hasLine = !m_lines.empty() && m_textY >= 0 && static_cast<size_t>(m_textY) < m_lines.size();
    switch (key) {
        case platform::VK_BACK:
            // With the backspace character that follows the key, the whole CR LF goes.
            if (noSelection && breakBefore) language.OnChar(platform::VK_BACK);
            break;
        case platform::VK_END:
            if (hasLine) {
                const std::string& line = m_lines[static_cast<size_t>(m_textY)];
                // A 12-byte line with a break of 2 and the caret at column 3 moves it 7 bytes, to
                // just before the break.
                language.MoveCaretForward(Edit3Length(line) - m_caretColumn - BreakLength(line));
            }
            // At a soft wrap the same offset also starts the next line; the flag keeps the caret
            // on this one. Home clears it for the opposite reason.
            m_caretAtLineEnd = true;
            break;
        case platform::VK_HOME:
            if (hasLine) language.MoveCaretBack(m_caretColumn);
            m_caretAtLineEnd = false;
            break;
        case platform::VK_LEFT:
            language.OnKeyDown(key);
            // One step would leave the caret between CR and LF, so a second one takes it past the
            // pair.
            if (breakBefore) language.OnKeyDown(key);
            break;
        case platform::VK_RIGHT:
            language.OnKeyDown(key);
            if (breakAt) language.OnKeyDown(key);
            break;
        case platform::VK_DELETE:
            // A CR LF goes as a whole here too: a lone CR or LF would stay in the text.
            language.OnKeyDown(key);
            // With a selection the key is sent once, since a second one would act on text beyond
            // the selection.
            if (noSelection && breakAt) language.OnKeyDown(key);
            break;
        case platform::VK_INSERT:
        case platform::VK_C:
        case platform::VK_V:
        case platform::VK_X:
            language.OnKeyDown(key);
            break;
        default:
            break;
    }
}

// ---- Item links ----

std::string UIEditCtrl3::ConvertItemLinks(const std::string& text) {
    std::vector<ItemCaption> captions;
    return ConvertItemLinks(text, captions);
}

// The positions in `captions` count within the returned text, without the charset tag;
// BuildTaggedLine adds the tag's length.
std::string UIEditCtrl3::ConvertItemLinks(const std::string& text, std::vector<ItemCaption>& captions) {
    return ShowItemLinksAsCaptions(*this, text, captions);
}

void UIEditCtrl3::ApplyItemLinks(const std::string& text) {
    std::vector<ItemCaption> captions;
    const std::string shown = ConvertItemLinks(text, captions);
    const std::string tag = Language() != nullptr ? Language()->GetCharsetTag(false) : std::string();
    std::vector<std::string> lines;
    std::vector<bool> hardBreaks;
    m_lineCount = DivideText(tag + shown, lines, hardBreaks);
    const int32_t barBefore = m_scrollBarShown;
    UpdateScrollBar();
    // A bar that has just appeared narrows the wrap width. The text is divided again, because the
    // buttons keep the line index and offset they are given below.
    if (m_scrollBarShown != 0 && barBefore == 0) {
        lines.clear();
        hardBreaks.clear();
        m_lineCount = DivideText(tag + shown, lines, hardBreaks);
    }
    size_t lineStart = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        BuildTaggedLine(lines[i], lineStart, static_cast<int32_t>(i), captions);
        lineStart += lines[i].size();
    }
    ReplaceText(shown);
}

void UIEditCtrl3::BuildTaggedLine(const std::string& line, size_t lineStart, int32_t index,
                                  const std::vector<ItemCaption>& captions) {
    const size_t tag = static_cast<size_t>(CharsetTagLength());
    std::vector<UIItemTagButton*> row;
    for (const ItemCaption& caption : captions) {
        const size_t at = tag + caption.position;
        // Only a caption lying wholly inside the line gets a button. On a line of 15 bytes
        // starting at 20, a caption of 8 bytes at 25 ends at 33 and fits, while one at 30 would
        // end at 38 and does not.
        if (at < lineStart || at + caption.caption.size() > lineStart + line.size()) continue;
        auto* button = new UIItemTagButton();
        button->SetTextAndStyle(caption.caption.c_str(), kTagCaptionColour, 0, kFontHeight, false, false);
        button->m_hoverColour = kTagCaptionColour;
        button->SetToolTip(caption.item.GetDisplayName().c_str());
        button->m_id = UIItemTagButton::kWindowId;
        button->m_item = caption.item;
        button->FitToWidth(GetTextWidth(caption.caption.c_str(), 0, 0, kFontHeight, 0, 0) + 1,
                           button->m_height);
        button->m_lineIndex = index;
        button->m_xOffset = LineWidth(line, static_cast<int32_t>(at - lineStart));
        // The button waits off the control until a draw reaches its line and PlaceTagButtons moves
        // it there.
        button->Move(kParkedTagButton, kParkedTagButton);
        AddChild(button);
        row.push_back(button);
    }
    // A line without captions adds an empty row, so the rows match the lines one to one.
    m_tagButtonRows.push_back(std::move(row));
}

// Sets the hover colour as well, so hovering brings no change of colour. Only existing buttons are
// affected; those built later start with kTagCaptionColour.
void UIEditCtrl3::SetTagButtonColour(uint32_t colour) {
    for (std::vector<UIItemTagButton*>& row : m_tagButtonRows) {
        for (UIItemTagButton* button : row) {
            button->m_textColour = colour;
            button->m_normalColour = colour;
            button->m_hoverColour = colour;
        }
    }
}

// The rows hold plain pointers that drawing follows, so they must be emptied together with the
// removal of the children.
void UIEditCtrl3::ClearTagButtons() {
    for (std::vector<UIItemTagButton*>& row : m_tagButtonRows) {
        for (UIItemTagButton* button : row) RemoveChild(button, 1);
    }
    m_tagButtonRows.clear();
}
