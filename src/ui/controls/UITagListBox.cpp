/*
 * Turns text into list lines and lays a button child over each tag found in it. AddText picks one
 * of three ways to break the text; the tagged way parses the tags, adds the lines and then creates
 * the buttons, which remember their line index. Scrolling changes only the top line, after which
 * PlaceTagButtons shows, moves or hides each button to match. A button's click returns as a
 * message that OnTagClick sorts by the kind of tag.
 */
#include "ui/controls/UITagListBox.h"

#include <algorithm>
#include <cstdlib>

#include "3dlib/TextDrawing.h"
#include "data/ItemDesc.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/LinkButtonActions.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITagButton.h"

namespace {

constexpr int32_t kTagListFont = 0;
constexpr int32_t kTagListFontHeight = 12;
constexpr int32_t kTagListTextX = 3;
constexpr int32_t kTagListTextY = 4;
constexpr int32_t kTagButtonY = 3;
constexpr int32_t kTagButtonHiddenY = -100;
constexpr int32_t kTagButtonXGap = 2;
constexpr int32_t kTagListWrapMargin = 4;
constexpr int32_t kTagListBarGap = 2;
constexpr int32_t kTagBackChipColumn = 18;
constexpr int32_t kTagBackChipRow = 2;
constexpr uint32_t kTagListTransparent = 0xFFFF00FF;
constexpr uint32_t kTagListOutline = 0xFFFFFF;
constexpr size_t kTagCharsetCodeLength = 3;
constexpr size_t kTagColourCodeLength = 7;
constexpr int32_t kItemWindowId = 12;
constexpr int32_t kItemWindowMsgShow = 24;

// The pieces of a tag's data between commas; an empty text is one empty piece.
std::vector<std::string> SplitTagData(const std::string& data) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t comma = data.find(',', start);
        if (comma == std::string::npos) {
            // After a trailing comma start equals the size, which substr allows, so "a," gives "a"
            // and an empty piece.
            pieces.push_back(data.substr(start));
            return pieces;
        }
        pieces.push_back(data.substr(start, comma - start));
        start = comma + 1;
    }
}

// A text without its colour codes and charset tags.
std::string StripTagListCodes(std::string_view text) {
    std::string plain;
    const char* end = text.data() + text.size();
    for (size_t at = 0; at < text.size();) {
        if (IsColourCode(text.data() + at, end)) {
            at += kTagColourCodeLength;
            continue;
        }
        // The length test comes first so that the copied piece is three full bytes; the copy also
        // supplies the terminating zero that a C string needs.
        if (text.size() - at >= kTagCharsetCodeLength &&
            IsCharsetCodeStart(std::string(text.substr(at, kTagCharsetCodeLength)).c_str())) {
            at += kTagCharsetCodeLength;
            continue;
        }
        plain += text[at++];
    }
    return plain;
}

}  // namespace

const std::vector<CTagPrototype>& TagPrototypes() {
    static const std::vector<CTagPrototype> prototypes = {
        {UITagListBox::kNaviTagId, "<NAVI>", "</NAVI>"},
        {UITagListBox::kItemTagId, "<ITEM>", "</ITEM>"},
        {UITagListBox::kItemLinkTagId, "<ITEML>", "</ITEML>"},
    };
    return prototypes;
}

UITagListBox::UITagListBox() {
    m_lineHeight = kTagLineHeight;
    const uint32_t back = GetColorChipGdi(kTagBackChipColumn, kTagBackChipRow);
    // Red sits in the low byte: 0x00C08040 gives red 64, green 128 and blue 192.
    m_backColorR = static_cast<int32_t>(back & 0xFF);
    m_backColorG = static_cast<int32_t>((back >> 8) & 0xFF);
    m_backColorB = static_cast<int32_t>((back >> 16) & 0xFF);
}

UITagListBox::~UITagListBox() = default;

// ---- Messages and mouse ----

void UITagListBox::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}

void UITagListBox::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {}

void UITagListBox::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {}

intptr_t UITagListBox::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    switch (message) {
        case kMsgScrollVertical:
        case kMsgScrollHorizontal:
        case kMsgPageUp:
        case kMsgPageDown:
        case kMsgScrollLeft:
        case kMsgScrollRight: {
            // The base class scrolls first, because PlaceTagButtons works from the new m_topLine.
            const intptr_t answer = UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
            PlaceTagButtons();
            return answer;
        }
        case kMsgLineUp:
            ScrollOneLine(-1);
            return 0;
        case kMsgLineDown:
            ScrollOneLine(1);
            return 0;
        case kMsgAddText:
            AddText(reinterpret_cast<const char*>(a1), static_cast<int32_t>(a2), a3 != 0, a4 != 0);
            return 0;
        case kMsgTagClick:
            OnTagClick(sender, static_cast<int32_t>(a1));
            return 0;
        default:
            return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UITagListBox::ScrollOneLine(int32_t direction) {
    if (m_scrollable == 0) return;
    // Goes back through SendMsg and not straight to the base class, so the buttons move along with
    // the lines.
    SendMsg(m_vertScrollBar, kMsgScrollVertical, direction);
}

// ---- Lines ----

void UITagListBox::AddItem(const char* text) { UIListBox::AddItem(text); }

void UITagListBox::ClearItems() {
    UIListBox::ClearItems();
    // Buttons refer to lines by index, so they cannot outlive the lines; the pointers are dropped
    // as soon as the children are removed.
    for (UITagButton* button : m_tagButtons) RemoveChild(button, 1);
    m_tagButtons.clear();
    Invalidate();
}

void UITagListBox::AddText(const char* text, int32_t width, bool scrollBar, bool wrap) {
    if (text == nullptr) return;
    std::vector<std::string> lines;
    // This width is a marker and not a measure, so it is tested before wrap: the text breaks by a
    // byte count. The m_outlined flag holds for the whole list, so the latest call also decides
    // how earlier lines are drawn.
    if (width == kOutlinedWidth) {
        WrapTextToLines(text, lines, kOutlinedLineBytes);
        for (const std::string& line : lines) AddItem(line.c_str());
        m_outlined = true;
    } else if (wrap) {
        // With a list 200 wide and a bar 13 wide, 200 - 4 - (13 + 2) leaves 181 pixels for text.
        int32_t pixels = m_width - kTagListWrapMargin;
        if (scrollBar && m_vertScrollBar != nullptr) pixels -= m_vertScrollBar->m_width + kTagListBarGap;
        WrapTextLines(text, pixels, lines);
        for (const std::string& line : lines) AddItem(line.c_str());
        m_outlined = false;
    } else {
        // Only this path parses tags and creates buttons.
        AddTaggedText(text, width == 0 ? kDefaultTagWidth : width);
        m_outlined = false;
    }
    Invalidate();
}

void UITagListBox::AddTaggedText(const char* text, int32_t width) {
    if (text == nullptr) return;
    std::vector<STagInfoV2> tags;
    const std::string shown = ParseTaggedText(text, tags);
    AddTaggedLines(shown, tags, std::max(width, 1));
}

// A tag wider than the line that starts a line would move the break back to
// the line's start; it is kept whole on its own line instead.
void UITagListBox::AddTaggedLines(const std::string& display, const std::vector<STagInfoV2>& tags, int32_t width) {
    size_t offset = 0;
    int32_t added = 0;
    while (offset < display.size()) {
        const size_t breakPoint = offset + NextLineLength(display, offset, width);
        // A break inside a tag moves back to the tag's start: with a tag at bytes 15 to 25 and a
        // break at 20, the line ends at 15 and the tag opens the next one.
        size_t lineEnd = AdjustBreakToTag(breakPoint, tags);
        if (lineEnd <= offset) {
            lineEnd = breakPoint;
            for (const STagInfoV2& tag : tags) {
                if (static_cast<size_t>(tag.start) == offset && static_cast<size_t>(tag.end) > breakPoint) {
                    lineEnd = static_cast<size_t>(tag.end);
                    break;
                }
            }
        }
        // At least one byte is taken each time, so the loop ends; offset is below the size here,
        // which keeps the clamp's bounds in order.
        lineEnd = std::clamp(lineEnd, offset + 1, display.size());
        AddItem(display.substr(offset, lineEnd - offset).c_str());
        ++added;
        offset = lineEnd;
    }
    // Buttons wait until all lines are in, because GetTagPosition counts back by the number added
    // to find where this text begins.
    for (const STagInfoV2& tag : tags) CreateTagButton(tag, added);
    // A scroll by 0 keeps the position but runs PlaceTagButtons, which brings the new buttons out
    // of their hidden row.
    SendMsg(this, kMsgScrollVertical, 0);
}

// ---- Tag buttons ----

void UITagListBox::CreateTagButton(const STagInfoV2& tag, int32_t addedLines) {
    if (tag.display.empty()) return;
    auto* button = new UITagButton();
    button->SetTextAndStyle(tag.display.c_str(), kTagCaptionColour, kTagListFont, kTagListFontHeight, false, true);
    button->m_hoverColour = kTagHoverColour;
    const int32_t textWidth = GetTextWidth(tag.display.c_str(), 0, kTagListFont, kTagListFontHeight, 0, 0);
    button->Create(textWidth + 1, button->m_height);
    // The id is the kind of tag, shared by all buttons of that kind; OnTagClick chooses by it.
    button->m_id = tag.id;
    FillTagButton(*button, tag);
    int32_t line = 0;
    int32_t x = 0;
    GetTagPosition(tag.start, addedLines, line, x);
    button->m_lineIndex = line;
    // x is final here, while y is a parking place above the list until PlaceTagButtons sets the
    // row.
    button->Move(x, kTagButtonHiddenY);
    AddChild(button);
    m_tagButtons.push_back(button);
}

// Walks the newest recentLines items, adding up their bytes until one ends beyond start. With 7
// items, 2 of them new and 20 and 15 bytes long, start 24 passes item 5 and falls 4 bytes into
// item 6. A start of exactly 20 belongs to item 6 too, at its beginning.
bool UITagListBox::GetTagPosition(int32_t start, int32_t recentLines, int32_t& line, int32_t& x) {
    line = 0;
    x = 0;
    const int32_t count = GetItemCount();
    int32_t lineStart = 0;
    for (int32_t i = std::max(0, count - recentLines); i < count; ++i) {
        const std::string& text = m_items[static_cast<size_t>(i)];
        const int32_t lineEnd = lineStart + static_cast<int32_t>(text.size());
        if (lineEnd > start) {
            // Codes take up bytes but no width, so they are removed before the text ahead of the
            // tag is measured.
            const std::string before = StripTagListCodes(std::string_view(text).substr(
                0, static_cast<size_t>(std::max(start - lineStart, 0))));
            line = i;
            x = (before.empty() ? 0 : GetTextWidth(before.c_str(), 0, kTagListFont, kTagListFontHeight, 0, 0)) +
                kTagButtonXGap;
            return true;
        }
        lineStart = lineEnd;
    }
    return false;
}

void UITagListBox::FillTagButton(UITagButton& button, const STagInfoV2& tag) {
    if (tag.id == kNaviTagId) {
        button.m_tagStrings = SplitTagData(tag.data);
    } else if (tag.id == kItemTagId) {
        button.m_tagStrings = SplitTagData(tag.data);
        // Piece 0 is the id text and piece 1 the type. A missing piece reads as empty text, which
        // atoi turns into 0.
        button.m_item.m_type = std::atoi(button.GetTagString(1).c_str());
        button.m_item.m_idText = button.GetTagString(0);
        // UITagButton sends an item link only for an identified item, so Shift-clicks depend on
        // this.
        button.m_item.m_identified = 1;
        button.m_item.m_refine = 0;
    } else if (tag.id == kItemLinkTagId) {
        std::vector<int32_t> values;
        DecodeItemLink(tag.data, values);
        FillItemFromLink(values, button.m_item);
    }
}

void UITagListBox::PlaceTagButtons() {
    const int32_t shownLines = VisibleLineCount();
    for (UITagButton* button : m_tagButtons) {
        const int32_t row = button->m_lineIndex - m_topLine;
        if (row >= 0 && row < shownLines) {
            button->SetShow(1);
            button->Move(button->m_x, row * m_lineHeight + kTagButtonY);
        } else {
            button->SetShow(0);
        }
    }
}

int32_t UITagListBox::VisibleLineCount() const {
    // A height of 100 with lines of 18 and one extra line gives 5 - 1 = 4. A result of 0 or less
    // hides all the buttons.
    return (m_lineHeight > 0 ? m_height / m_lineHeight : 0) - m_extraLines;
}

std::string UITagListBox::GetItemName(int32_t itemId) { return GetItemDesc(itemId).identifiedDisplayName; }

// A navigation tag starts the route guide with its pieces (name, x, y and
// optionally kind, option digits, flag and value); item tags show their item.
void UITagListBox::OnTagClick(UIWindow* sender, int32_t id) {
    // The cast gives null for a null sender as well as for other windows, so both are ignored.
    auto* button = dynamic_cast<UITagButton*>(sender);
    if (button == nullptr) return;
    if (id == kNaviTagId) {
        if (button->m_tagStrings.empty()) return;
        button->m_linkArgs = button->m_tagStrings;
        StartNaviLink(*button);
    } else if (id == kItemTagId || id == kItemLinkTagId) {
        if (UIWindow* itemWindow = g_windowMgr.MakeWindow(kItemWindowId))
            itemWindow->SendMsg(nullptr, kItemWindowMsgShow, reinterpret_cast<intptr_t>(&button->m_item), 0, 0, 0);
    }
}

void UITagListBox::SetBackColor(uint32_t colour) {
    m_backColorR = static_cast<int32_t>(colour & 0xFF);
    m_backColorG = static_cast<int32_t>((colour >> 8) & 0xFF);
    m_backColorB = static_cast<int32_t>((colour >> 16) & 0xFF);
    Invalidate();
}

// ---- Drawing ----

// Colour codes run on from line to line: the first visible line starts in
// the colour that the lines above it left.
void UITagListBox::OnDraw() {
    if (m_transparent != 0) {
        ClearDC(kTagListTransparent);
        if (m_parent != nullptr) m_parent->Invalidate();
    } else {
        ClearDC(GetBackColor());
    }
    // Kept at 1 or more because m_height is divided by it below.
    const int32_t divisor = std::max(m_lineHeight - m_extraLines, 1);
    const int32_t count = GetItemCount();
    // A top line beyond the end, as after the list is cleared, draws nothing instead of reading
    // past the items.
    const int32_t top = std::clamp(m_topLine, 0, count);
    const int32_t last = std::min(top + m_height / divisor, count);
    uint32_t colour = 0;
    for (int32_t i = 0; i < top; ++i) {
        const std::string& line = m_items[static_cast<size_t>(i)];
        const char* end = line.c_str() + line.size();
        for (const char* at = FindColorCode(line.c_str(), end); at < end; at = FindColorCode(at, end)) {
            const char* after = ParseColorCode(at, colour);
            // Moves on by at least one byte when no code was parsed, so the search cannot stick at
            // one place.
            at = after > at ? after : at + 1;
        }
    }
    for (int32_t i = top; i < last; ++i) {
        const std::string& line = m_items[static_cast<size_t>(i)];
        const int32_t y = (i - top) * m_lineHeight + kTagListTextY;
        if (m_outlined) {
            DrawOutlinedText(kTagListTextX, y, line.c_str(), 0, 0, kTagListOutline, kTagListFont,
                             kTagListFontHeight, 0, 0);
        } else {
            DrawColorTextBk(kTagListTextX, y, line.c_str(), 0, colour, kTagListFont, kTagListFontHeight, 0);
        }
    }
}
