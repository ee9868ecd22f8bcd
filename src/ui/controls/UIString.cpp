/*
 * Turns one marked-up piece of text into a small window that can be drawn and clicked. SetString
 * creates the window, has ParseUIStringMarkup split the piece into attributes and text, copies
 * these into the fields and sizes the window to fit. Drawing, cursor and clicks then work from the
 * fields without parsing again. A link takes precedence over an image when both are present.
 */
#include "ui/controls/UIString.h"

#include <cstdlib>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlMouse.h"

namespace {

constexpr int32_t kMonsterDisplayWnd = 201;
constexpr int32_t kRenewQuestWnd = 321;
constexpr int32_t kStringItemCollectionWnd = 12;
constexpr int32_t kMsgShowMonster = 62;
constexpr int32_t kStringMsgShowItem = 24;
constexpr int32_t kPointingCursor = 2;
constexpr int32_t kIconSize = 24;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the input, so the input must outlive it. Input made up only of the
// given characters yields an empty view.
std::string_view TrimChars(std::string_view text, std::string_view chars) {
    const size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

// The text between the next two double quotes at or after `from`, trimmed of
// blanks, tabs and quotes; `end` receives the position after the closing
// quote (the tag's end when a quote is missing).
std::string QuotedValue(std::string_view tag, size_t from, size_t& end) {
    // In link="poring" the search starts at 5, the quotes are at 5 and 12, the value is the six
    // characters between them and the end is 13.
    const size_t open = tag.find('"', from);
    if (open == std::string_view::npos) {
        end = tag.size();
        return {};
    }
    const size_t close = tag.find('"', open + 1);
    // Without a closing quote the value runs to the end of the tag, and the end position there
    // stops the caller's loop.
    const size_t valueEnd = close == std::string_view::npos ? tag.size() : close;
    end = close == std::string_view::npos ? tag.size() : close + 1;
    return std::string(TrimChars(tag.substr(open + 1, valueEnd - open - 1), " \t\""));
}

// The token that starts after the first blank or tab at or after `from` and
// ends at the next blank or tab; `end` receives the position after it.
std::string BlankToken(std::string_view tag, size_t from, size_t& end) {
    // Whatever precedes the first blank is skipped: after color= the text " 0A14FF" gives 0A14FF,
    // while a value with no blank before it is passed over.
    size_t start = from;
    while (start < tag.size() && !IsBlank(tag[start])) ++start;
    if (start >= tag.size()) {
        end = tag.size();
        return {};
    }
    ++start;
    size_t stop = start;
    while (stop < tag.size() && !IsBlank(tag[stop])) ++stop;
    // When the token closes the tag this is one past the tag's size. The caller compares the
    // position with the size before using it.
    end = stop + 1;
    return std::string(tag.substr(start, stop - start));
}

int32_t HexGroup(const std::string& token, size_t group) {
    // Group n covers characters 2n and 2n + 1, so 0A14FF gives 10, 20 and 255. A token too short
    // for the group gives 0.
    if (token.size() < group * 2 + 2) return 0;
    return static_cast<int32_t>(std::strtol(token.substr(group * 2, 2).c_str(), nullptr, 16));
}

void ReadAttributes(std::string_view tag, UIStringMarkup& markup) {
    size_t position = 0;
    while (position < tag.size()) {
        const size_t equals = tag.find('=', position);
        if (equals == std::string_view::npos) return;
        const std::string name(TrimChars(tag.substr(position, equals - position), " \t"));
        // An empty name ends the scan; attributes already read stay in the markup.
        if (name.empty()) return;
        // Starting past the equals sign moves the scan forward even for a name that matches no
        // branch, so the loop ends.
        size_t end = equals + 1;
        if (name == "image") {
            markup.image = QuotedValue(tag, equals + 1, end);
        } else if (name == "link") {
            markup.link = QuotedValue(tag, equals + 1, end);
            // Attributes apply in the order they are written: a color after the link replaces this
            // link colour, and one before it is overwritten.
            markup.hasColour = true;
            markup.r = UIString::kLinkColourR;
            markup.g = UIString::kLinkColourG;
            markup.b = UIString::kLinkColourB;
        } else if (name == "font") {
            markup.fontName = QuotedValue(tag, equals + 1, end);
        } else if (name == "color") {
            const std::string token = BlankToken(tag, equals + 1, end);
            markup.hasColour = true;
            markup.r = HexGroup(token, 0);
            markup.g = HexGroup(token, 1);
            markup.b = HexGroup(token, 2);
        } else if (name == "size") {
            markup.hasSize = true;
            markup.fontSize = std::atoi(BlankToken(tag, equals + 1, end).c_str());
        }
        position = end;
    }
}

}  // namespace

UIStringMarkup ParseUIStringMarkup(std::string_view piece) {
    UIStringMarkup markup;
    const size_t first = piece.find_first_not_of(" \t");
    if (first == std::string_view::npos) return markup;
    piece.remove_prefix(first);
    if (piece.front() != '<') {
        // Only the leading blanks are gone; trailing ones stay in the text.
        markup.text = std::string(piece);
        return markup;
    }
    // Skips a run of opening brackets. No other character means the piece holds nothing but
    // brackets, and the markup stays empty.
    const size_t tagStart = piece.find_first_not_of('<');
    const size_t tagEnd = piece.find('>');
    if (tagStart == std::string_view::npos) return markup;
    const size_t tagStop = tagEnd == std::string_view::npos ? piece.size() : tagEnd;
    // The comparison skips a tag with nothing inside, such as <>, where both positions are 1.
    if (tagStart < tagStop) ReadAttributes(piece.substr(tagStart, tagStop - tagStart), markup);
    if (tagEnd != std::string_view::npos) {
        const std::string_view rest = piece.substr(tagEnd + 1);
        // For <link="poring">Poring</link> the tag ends at 14, and the rest is cut at its bracket
        // at 6, leaving "Poring". With no further bracket the whole rest is taken.
        markup.text = std::string(rest.substr(0, rest.find('<')));
    }
    return markup;
}

UIString::UIString() : UIWindow(0) {}

UIString::~UIString() = default;

uint32_t UIString::TextColour() const {
    return static_cast<uint32_t>(m_textR) | static_cast<uint32_t>(m_textG) << 8 |
           static_cast<uint32_t>(m_textB) << 16;
}

void UIString::SetString(int32_t width, int32_t height, const std::string& text) {
    Create(width, height);
    if (text == "\n") {
        // A line break has a fixed size and returns before the parse, so link, image and font
        // fields keep their values.
        Resize(5, 5);
        m_text = "\n";
        return;
    }
    const UIStringMarkup markup = ParseUIStringMarkup(text);
    m_link = markup.link;
    m_image = markup.image;
    m_fontName = markup.fontName;
    // Size and colour are copied only if the markup gave them, so values set earlier survive.
    // Link, image and font name are replaced even by empty ones.
    if (markup.hasSize) m_fontSize = markup.fontSize;
    if (markup.hasColour) SetTextColor(markup.r, markup.g, markup.b);
    m_text = markup.text;
    // The font index 0 and height 12 match those OnDraw passes; change them together or the window
    // no longer fits its text.
    const int32_t textWidth = GetTextWidth(m_text.c_str(), 0, 0, 12, 0, 0);
    if (!m_image.empty()) {
        // Adds the icon's column: a text 60 wide gives a window of 84 x 24.
        Resize(textWidth + kIconSize, kIconSize);
    } else {
        Resize(textWidth, GetTextHeight(m_text.c_str(), 0, 0, 12, 0, 0));
    }
}

void UIString::SetTextColor(int32_t r, int32_t g, int32_t b) {
    m_textR = r;
    m_textG = g;
    m_textB = b;
}

void UIString::OnDraw() {
    if (m_text.empty()) return;
    uint32_t colour = TextColour();
    if (m_image.empty()) {
        DrawColorTextBk(0, 0, m_text.c_str(), 0, colour, 0, 12, 0);
        return;
    }
    char path[260];
    GetClientState().MakeItemBmpPathById(m_image.c_str(), path, sizeof path, false);
    const auto* icon = dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(path));
    if (icon == nullptr) return;
    DrawBitmap(0, 0, icon, true);
    // The text goes on in the colour of its last colour code.
    const char* end = m_text.c_str() + m_text.size();
    for (const char* code = FindColorCode(m_text.c_str(), end); code < end; code = FindColorCode(code, end)) {
        const char* next = ParseColorCode(code, colour);
        // Moves on by at least one byte, because a parse that did not advance would find the same
        // code again without end.
        code = next > code ? next : code + 1;
    }
    // The text starts where the icon's column ends, using the width that SetString added.
    DrawColorTextBk(kIconSize, 7, m_text.c_str(), 0, colour, 0, 12, 0);
}

void UIString::OnSetCursor(int32_t /*x*/, int32_t /*y*/) {
    if (!m_link.empty() || !m_image.empty()) SetModeCursor(kPointingCursor);
}

void UIString::OpenMonsterWindow() {
    UIWindow* monster = g_windowMgr.MakeWindow(kMonsterDisplayWnd);
    if (monster == nullptr) return;
    monster->SendMsg(nullptr, kMsgShowMonster, reinterpret_cast<intptr_t>(m_link.c_str()), 1, 0, 0);
    const UIWindow* quest = g_windowMgr.GetWindow(kRenewQuestWnd);
    // Without the quest window there is no position to work from, so the monster window is not
    // moved here.
    if (quest == nullptr) return;
    const int32_t parentX = m_parent != nullptr ? m_parent->m_x : 0;
    const int32_t parentY = m_parent != nullptr ? m_parent->m_y : 0;
    // Sums the positions of the quest window, the parent and this piece, then shifts by 100 and
    // -60: 200 + 10 + 5 gives x 315, and 100 + 20 + 40 gives y 100.
    monster->Move(quest->m_x + parentX + m_x + 100, quest->m_y + parentY + m_y - 60);
}

void UIString::OpenItemWindow() {
    UIWindow* items = g_windowMgr.MakeWindow(kStringItemCollectionWnd);
    if (items == nullptr) return;
    ITEM_RECORD item;
    item.m_idText = m_image;
    // The record is a local, so its address is valid only during this call; a receiver has to copy
    // what it wants to keep.
    items->SendMsg(nullptr, kStringMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

void UIString::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (!m_link.empty()) {
        OpenMonsterWindow();
    } else if (!m_image.empty()) {
        OpenItemWindow();
    }
}
