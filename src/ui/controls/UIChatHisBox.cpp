/*
 * Turns chat texts into coloured rows, places link buttons over them and rebuilds the rows when
 * the layout changes. AddText wraps plain texts and passes link texts on whole; AddLineAs then
 * adds the rows, with buttons for links. The rows, their colours and their extras are parallel
 * lists that must grow and shrink together, and each button holds the index of its row. StoreLine
 * keeps the unwrapped texts separately, and RewrapAll builds rows and buttons again from these
 * alone. OnDraw paints the visible rows and moves the buttons to them.
 */
#include "ui/controls/UIChatHisBox.h"

#include <algorithm>

#include "app/CClientState.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/controls/UIItemTagButton.h"
#include "ui/controls/UINaviLinkButton.h"
#include "ui/controls/UIScrollBar.h"

namespace {

constexpr int32_t kTextFont = 0;
constexpr int32_t kTextHeight = 12;
constexpr int32_t kBarInset = 13;
constexpr int32_t kWrapMargin = 16;
constexpr int32_t kNarrowWrapMargin = 24;
// Buttons whose row is out of view wait at this x and y, left of and above the box.
constexpr int32_t kParked = -100;

constexpr std::string_view kItemLinkOpen = "<ITEML>";
constexpr std::string_view kItemLinkClose = "</ITEML>";

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Removes the first `n` entries of a vector, keeping the rest in order.
template <typename T>
void DropFront(std::vector<T>& entries, size_t n) {
    // The count is capped at the size, so a larger n empties the vector instead of running past
    // its end.
    entries.erase(entries.begin(),
                  entries.begin() + static_cast<std::ptrdiff_t>(std::min(n, entries.size())));
}

}  // namespace

UIChatHisBox::UIChatHisBox() {
    m_lineHeight = kLineHeight;
    m_items.reserve(kLineLimit);
    m_lineColours.reserve(kLineLimit);
    m_lineExtras.reserve(kLineLimit);
    m_storedTexts.reserve(kLineLimit);
    m_storedColours.reserve(kLineLimit);
    m_storedExtras.reserve(kLineLimit);
}

UIChatHisBox::~UIChatHisBox() = default;

void UIChatHisBox::Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t /*transparent*/) {
    m_transparent = 1;
    // The qualified call skips this class's own Resize, which would also set a scroll position
    // before OnCreate has made the bars.
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnSize(w, h);
}

void UIChatHisBox::MakeScrollBars(UIScrollBar* vertical, UIScrollBar* horizontal, int32_t w, int32_t h,
                                  int32_t inset) {
    vertical->m_orientation = UIScrollBar::kVertical;
    vertical->UIWindow::Resize(vertical->m_thickness, h);
    // With a width of 300 and an inset of 13 the vertical bar starts at x 287 and takes the full
    // height, while the horizontal bar is 287 wide and so ends where the vertical one begins.
    vertical->Move(w - inset, 0);
    vertical->OnCreate(vertical->m_width, h);
    vertical->OnSize(vertical->m_width, h);
    AddChild(vertical);
    m_vertScrollBar = vertical;

    horizontal->m_orientation = UIScrollBar::kHorizontal;
    horizontal->UIWindow::Resize(w - inset, horizontal->m_thickness);
    horizontal->Move(0, h - inset);
    horizontal->OnCreate(w - inset, horizontal->m_height);
    horizontal->OnSize(w - inset, horizontal->m_height);
    AddChild(horizontal);
    m_horzScrollBar = horizontal;
}

void UIChatHisBox::OnCreate(int32_t w, int32_t h) {
    MakeScrollBars(new UIScrollBar2(), new UIScrollBar2(), w, h, kBarInset);
}

int32_t UIChatHisBox::GetBottomPosition() const {
    // 100 rows with 10 visible and no extra lines give 90. Fewer rows than fit give a negative
    // number, as 4 - 10 = -6, which OnDraw and DropOldestLines allow for.
    return static_cast<int32_t>(m_items.size()) + m_extraLines - GetVisibleRows();
}

void UIChatHisBox::SetTopLine(int32_t line) {
    m_topLine = line;
    // The top line can be set before the bars exist; later the bar is kept in step with it here.
    if (m_vertScrollBar == nullptr) return;
    m_vertScrollBar->SetPos(line);
    m_vertScrollBar->Invalidate();
}

void UIChatHisBox::Resize(int32_t w, int32_t h) {
    UIListBox::Resize(w, h);
    // A scrollable box goes to its newest rows after a resize, wherever the reader was. The base
    // call comes first so that the bottom is worked out for the new size.
    SetTopLine(m_scrollable != 0 ? GetBottomPosition() : 0);
    if (m_vertScrollBar != nullptr) m_vertScrollBar->Move(w - kBarInset, 0);
}

bool UIChatHisBox::IsMouseTransparent() { return true; }

void UIChatHisBox::SetShow(int32_t shown) {
    m_isShown = shown;
    if (shown != 0) Invalidate();
}

intptr_t UIChatHisBox::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIChatHisBox::ClearItems() {
    UIListBox::ClearItems();
    // Cleared with the rows, since OnDraw looks up a row's colour by the row's index. The link
    // buttons are left for RemoveLinkButtons.
    m_lineColours.clear();
    m_lineExtras.clear();
}

// ---- Adding lines ----

void UIChatHisBox::AddText(const char* text, uint32_t colour, const char* extra) {
    if (text == nullptr) return;
    // Wrapping here could cut a link's markup in two, so a text with a link stays whole until its
    // links have become captions.
    if (CTagMgr::HasLinkTag(text)) {
        AddLine(text, colour, extra);
        return;
    }
    std::vector<std::string> pieces;
    // With a scroll bar, 16 pixels on the right stay free of text: a box 300 wide wraps at 284.
    WrapTextLines(text, m_vertScrollBar != nullptr ? m_width - kWrapMargin : m_width, pieces);
    // Each piece carries the extra text, so a double click works on any row of a wrapped plain
    // text.
    for (const std::string& piece : pieces) AddLine(piece.c_str(), colour, extra);
}

void UIChatHisBox::AddLine(const char* text, uint32_t colour, const char* extra) {
    AddLineAs(text, colour, extra, false, true);
}

void UIChatHisBox::AddLineAs(const char* text, uint32_t colour, const char* extra, bool narrow,
                             bool followBottom) {
    if (text == nullptr) return;
    // Taken before anything is added, because each new row moves the bottom. A box that cannot
    // scroll yet counts as at the bottom, so it is followed if this text makes it scroll.
    const bool atBottom = m_scrollable == 0 || m_topLine == GetBottomPosition();
    // Checked once for each text, so a link text that wraps into several rows can take the list a
    // little past the limit.
    if (m_items.size() >= m_lineLimit) DropOldestLines();
    m_lineExtras.emplace_back(extra != nullptr ? extra : "");
    m_lineColours.push_back(colour);
    const std::string_view view = text;
    const bool itemOpen = Contains(view, kItemLinkOpen);
    const bool itemClose = Contains(view, kItemLinkClose);
    // Item links need both the opening and the closing tag. A text with just one of them is added
    // as a plain row, and navigation links are handled only in texts with neither.
    if (itemOpen && itemClose) {
        AddItemLinkLines(text, colour, narrow);
    } else if (!itemOpen && !itemClose && CTagMgr::HasLinkTag(view)) {
        AddNaviLinkLines(text, colour, narrow);
    } else {
        AddItem(text);
    }
    if (m_scrollable != 0 && atBottom && followBottom) SetTopLine(GetBottomPosition());
    Invalidate();
}

// The oldest half goes with its colours, extras and link buttons; a reader
// who scrolled up keeps the lines he was reading in view.
void UIChatHisBox::DropOldestLines() {
    // With 240 rows n is 120: row 130 becomes row 10, row 50 falls below 0 and loses its button,
    // and a top line of 150 becomes 30.
    const auto n = static_cast<int32_t>(m_items.size() / 2);
    for (auto group = m_naviLinkGroups.begin(); group != m_naviLinkGroups.end();) {
        for (auto button = group->begin(); button != group->end();) {
            if ((*button)->m_id != UINaviLinkButton::kWindowId) {
                ++button;
                continue;
            }
            (*button)->m_lineIndex -= n;
            if ((*button)->m_lineIndex >= 0) {
                ++button;
                continue;
            }
            RemoveChild(*button, 1);
            button = group->erase(button);
        }
        // Groups left without buttons go too; erase gives the next group, so the loop steps
        // forward only when it kept one.
        group = group->empty() ? m_naviLinkGroups.erase(group) : group + 1;
    }
    for (auto group = m_itemLinkGroups.begin(); group != m_itemLinkGroups.end();) {
        for (auto button = group->begin(); button != group->end();) {
            (*button)->m_lineIndex -= n;
            if ((*button)->m_lineIndex >= 0) {
                ++button;
                continue;
            }
            RemoveChild(*button, 1);
            button = group->erase(button);
        }
        group = group->empty() ? m_itemLinkGroups.erase(group) : group + 1;
    }
    // All three lists lose the same number of entries, or the remaining rows would take the
    // colours and extras of others.
    DropFront(m_items, static_cast<size_t>(n));
    DropFront(m_lineColours, static_cast<size_t>(n));
    DropFront(m_lineExtras, static_cast<size_t>(n));
    UpdateScrollBars();
    // Deliberately moved with its lines: a top line kept as a number would jump n lines or past the end.
    SetTopLine(std::clamp(m_topLine - n, 0, std::max(0, GetBottomPosition())));
}

void UIChatHisBox::StoreLine(const char* text, uint32_t colour, const char* extra) {
    // A null extra is refused here, unlike in AddLine, where it counts as empty.
    if (text == nullptr || extra == nullptr) return;
    if (m_storedTexts.size() >= m_lineLimit) {
        const size_t n = m_storedTexts.size() / 2;
        DropFront(m_storedTexts, n);
        DropFront(m_storedColours, n);
        DropFront(m_storedExtras, n);
        // Rebuilds the rows before the new text is stored. A caller that also shows the text must
        // therefore call StoreLine first, or at the limit the row it just added would be cleared
        // here.
        RewrapAll();
    }
    m_storedTexts.emplace_back(text);
    m_storedColours.push_back(colour);
    m_storedExtras.emplace_back(extra);
}

void UIChatHisBox::RemoveLinkButtons() {
    for (std::vector<UIItemTagButton*>& group : m_itemLinkGroups) {
        for (UIItemTagButton* button : group) RemoveChild(button, 1);
    }
    for (std::vector<UINaviLinkButton*>& group : m_naviLinkGroups) {
        for (UINaviLinkButton* button : group) RemoveChild(button, 1);
    }
    // The groups are emptied after the removal so that later drawing finds no pointers to removed
    // buttons.
    m_itemLinkGroups.clear();
    m_naviLinkGroups.clear();
}

void UIChatHisBox::RewrapAll() {
    ClearItems();
    // ClearItems leaves the buttons in place, and their row indexes would point at unrelated rows
    // once the texts are added again.
    RemoveLinkButtons();
    // The stored texts can wrap into more rows than the limit. The oldest rows are then dropped on
    // the way, while the stored texts stay untouched.
    for (size_t i = 0; i < m_storedTexts.size(); ++i) {
        const char* text = m_storedTexts[i].c_str();
        if (Contains(text, kItemLinkOpen)) {
            AddLine(text, m_storedColours[i], m_storedExtras[i].c_str());
        } else {
            AddText(text, m_storedColours[i], m_storedExtras[i].c_str());
        }
    }
    UpdateScrollBars();
}

void UIChatHisBox::ResizeAndRewrap(int32_t w, int32_t h, bool rewrap) {
    const int32_t oldWidth = m_width;
    Resize(w, h);
    // Line breaks depend on the width alone, so a change of height keeps the rows. Without
    // `rewrap` the old breaks remain until the next RewrapAll.
    if (m_width != oldWidth && rewrap) RewrapAll();
}

void UIChatHisBox::CopyLinesFrom(const UIChatHisBox& other) {
    // Copying from itself skips the assignments but still lays the rows out again.
    if (&other != this) {
        m_storedTexts = other.m_storedTexts;
        m_storedColours = other.m_storedColours;
        m_storedExtras = other.m_storedExtras;
    }
    RewrapAll();
}

// The name is not used to pick out rows: every stored text is laid out again, which builds all
// captions and buttons anew.
void UIChatHisBox::RefreshItemTags(const char* /*name*/) { RewrapAll(); }

const char* UIChatHisBox::GetLineExtra(int32_t line) const {
    if (line < 0 || static_cast<size_t>(line) >= m_lineExtras.size()) return nullptr;
    const std::string& extra = m_lineExtras[static_cast<size_t>(line)];
    // The pointer leads into the list itself and holds only until the extras change.
    return extra.empty() ? nullptr : extra.c_str();
}

// ---- Link lines ----

std::string UIChatHisBox::BuildItemDisplay(std::string_view text, std::vector<ItemCaption>& captions) {
    return ShowItemLinksAsCaptions(*this, text, captions);
}

std::string UIChatHisBox::ItemLinksToDisplay(std::string_view text) {
    std::vector<ItemCaption> captions;
    return BuildItemDisplay(text, captions);
}

// Wraps a link text, then moves text between lines so that no caption is
// split: a line that still wraps gives its rest to the next line, and an
// open caption at a line's end moves whole to the next line.
std::vector<std::string> UIChatHisBox::WrapLinkText(const std::string& display, bool narrow) {
    // A box 300 wide wraps at 284, or at 276 when narrow.
    const int32_t width = m_width - (narrow ? kNarrowWrapMargin : kWrapMargin);
    std::vector<std::string> lines;
    std::vector<bool> breaks;
    const auto wrap = [&](const std::string& text, std::vector<std::string>& out) {
        out.clear();
        if (narrow) {
            WrapEditTextLines(text.c_str(), out, breaks, width);
        } else {
            WrapTextLines(text.c_str(), width, out);
        }
    };
    wrap(display, lines);
    std::vector<std::string> pieces;
    // The limit is tested on every round because the loop itself adds lines. It also ends the loop
    // for a caption too wide for the box, which would otherwise be handed from line to line.
    for (size_t i = 0; i < lines.size() && lines.size() <= kMaxReflowLines; ++i) {
        // Each line is wrapped again because an earlier round may have put text in front of it.
        wrap(lines[i], pieces);
        if (pieces.size() >= 2) {
            lines[i] = pieces[0];
            // A single leftover piece joins the front of the next line. More pieces, or a leftover
            // of the last line, become lines of their own.
            if (pieces.size() == 2 && i + 1 < lines.size()) {
                lines[i + 1] = pieces[1] + lines[i + 1];
            } else {
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, pieces.begin() + 1,
                             pieces.end());
            }
        }
        const size_t open = lines[i].rfind('<');
        const size_t close = lines[i].rfind('>');
        const bool captionOpen = open != std::string::npos && (close == std::string::npos || open > close);
        // The next line must hold a closing bracket, so a lone opening bracket in ordinary chat
        // stays where it is. If a line ends with a bracket and "Iron Sw" and the next starts with
        // "ord" and its bracket, the whole caption "Iron Sword" lands on the next line.
        if (captionOpen && i + 1 < lines.size() && Contains(lines[i + 1], ">")) {
            lines[i + 1] = lines[i].substr(open) + lines[i + 1];
            lines[i].erase(open);
        }
    }
    return lines;
}

void UIChatHisBox::AppendLineEntries(size_t index, uint32_t colour) {
    if (index == 0) return;  // the first line's entries come from AddLine
    m_lineColours.push_back(colour);
    // The empty extra means that a double click on a continuation row of a link text sends
    // nothing.
    m_lineExtras.emplace_back();
}

int32_t UIChatHisBox::PrefixWidth(const std::string& line, size_t length) {
    // A length of 0 is what the other calls pass to measure a whole text, so a caption at the
    // start of a row would otherwise be shifted by the full row width.
    if (length == 0) return 0;
    return GetTextWidth(line.c_str(), static_cast<int32_t>(length), kTextFont, kTextHeight, 0, 0);
}

void UIChatHisBox::AddItemLinkLines(const char* text, uint32_t colour, bool narrow) {
    std::vector<ItemCaption> captions;
    const std::vector<std::string> lines = WrapLinkText(BuildItemDisplay(text, captions), narrow);
    const char* namePending = MsgStr(kNamePendingMsg);
    size_t next = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        AppendLineEntries(i, colour);
        const std::string& line = lines[i];
        std::vector<UIItemTagButton*> group;
        size_t from = 0;
        while (next < captions.size()) {
            const ItemCaption& caption = captions[next];
            // The search starts behind the previous caption, so two links with the same caption on
            // one row get separate places. A caption not found here waits for the next row, and
            // those after it wait too.
            const size_t at = line.find(caption.caption, from);
            if (at == std::string::npos) break;
            auto* button = new UIItemTagButton();
            button->SetTextAndStyle(caption.caption.c_str(), kLinkColour, kTextFont, kTextHeight, false,
                                    false);
            button->SetToolTip(caption.item.GetDisplayName().c_str());
            button->m_id = UIItemTagButton::kWindowId;
            button->m_item = caption.item;
            button->FitToWidth(GetTextWidth(caption.caption.c_str(), 0, kTextFont, kTextHeight, 0, 0) + 1,
                               button->m_height);
            button->m_xOffset = PrefixWidth(line, at) - m_scrollX;
            // The row is added only after its buttons, so the current size is the index it will
            // get.
            button->m_lineIndex = static_cast<int32_t>(m_items.size());
            button->Move(kParked, kParked);
            // The test for an empty message matters because an empty part is found in any text and
            // would mark every caption as pending.
            if (namePending != nullptr && namePending[0] != '\0' && Contains(caption.caption, namePending)) {
                // The id is put together from two card fields: 2 in the fourth and 5 in the third
                // give 2 * 65536 + 5 = 131077.
                button->m_nameOwnerId = caption.item.m_cards[3] * 65536 + caption.item.m_cards[2];
                GetClientState().WaitForItemLinkName(button->m_nameOwnerId);
            }
            AddChild(button);
            group.push_back(button);
            from = at + caption.caption.size();
            ++next;
        }
        if (!group.empty()) m_itemLinkGroups.push_back(std::move(group));
        AddItem(line.c_str());
    }
}

void UIChatHisBox::AddNaviLinkLines(const char* text, uint32_t colour, bool narrow) {
    const std::string link = CTagMgr::ExtractNaviLink(text);
    const std::string shownForm = CTagMgr::NaviDisplayText(link, true);
    const std::string uncut = CTagMgr::NaviDisplayText(link, false);
    const std::string caption = "<" + EllipsizeString(uncut.c_str(), m_width / 2) + ">";
    const std::vector<std::string> lines = WrapLinkText(CTagMgr::NaviLinkToDisplay(text), narrow);
    bool placed = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        AppendLineEntries(i, colour);
        // Once a button is placed the search stops, so a text gets at most one navigation button.
        const size_t at = placed ? std::string::npos : lines[i].find(shownForm);
        if (at != std::string::npos) {
            auto* button = new UINaviLinkButton();
            button->SetTextAndStyle(caption.c_str(), kLinkColour, kTextFont, kTextHeight, false, false);
            // The tooltip gives the full text only when the caption had to be shortened to half
            // the box width.
            if (caption != "<" + uncut + ">") button->SetToolTip(uncut.c_str());
            button->m_id = UINaviLinkButton::kWindowId;
            button->m_linkText = link;
            button->FitToWidth(GetTextWidth(caption.c_str(), 0, kTextFont, kTextHeight, 0, 0) + 1,
                               button->m_height);
            button->m_xOffset = PrefixWidth(lines[i], at) - m_scrollX;
            button->m_lineIndex = static_cast<int32_t>(m_items.size());
            button->Move(kParked, kParked);
            AddChild(button);
            m_naviLinkGroups.push_back({button});
            placed = true;
        }
        AddItem(lines[i].c_str());
    }
}

// ---- Drawing ----

bool UIChatHisBox::IsRightToLeft() const { return GetClientState().m_rightToLeftText != 0; }

int32_t UIChatHisBox::GetLastShownLine() const {
    // The result is one past the last visible row. With 100 rows, 10 visible and 2 extra lines the
    // bottom position is 92, and 10 + 92 - 2 gives 100.
    return std::min(static_cast<int32_t>(m_items.size()), GetVisibleRows() + m_topLine - m_extraLines);
}

void UIChatHisBox::PlaceLinkButtons(int32_t line) {
    const int32_t last = GetLastShownLine();
    const auto place = [&](UIWindow& button, int32_t lineIndex, int32_t xOffset) {
        // Every call parks all buttons out of view but moves only those of the given row, so
        // OnDraw calls this for each row it paints. With a top line of 90 and a height of 14, a
        // button on row 92 gets y 2 * 14 + 2 = 30.
        if (lineIndex < m_topLine || lineIndex >= last) {
            button.Move(kParked, kParked);
        } else if (lineIndex == line) {
            button.Move(xOffset + 1, (line - m_topLine) * m_lineHeight + 2);
        }
    };
    for (const std::vector<UINaviLinkButton*>& group : m_naviLinkGroups) {
        for (UINaviLinkButton* button : group) {
            if (button->m_id == UINaviLinkButton::kWindowId)
                place(*button, button->m_lineIndex, button->m_xOffset);
        }
    }
    for (const std::vector<UIItemTagButton*>& group : m_itemLinkGroups) {
        for (UIItemTagButton* button : group) place(*button, button->m_lineIndex, button->m_xOffset);
    }
}

void UIChatHisBox::OnDraw() {
    ClearDC(kTransparentKey);
    if (m_parent != nullptr && m_x >= 0 && m_y >= 0) m_parent->SendMsg(this, kMsgRedrawBehind, 0, 0, 0, 0);
    const int32_t last = GetLastShownLine();
    // With a top line of -6 the loop starts at row 0, which is drawn six row heights down, so a
    // short list sits at the bottom.
    for (int32_t i = std::max(m_topLine, 0); i < last; ++i) {
        const int32_t d = i - m_topLine;
        const char* text = m_items[static_cast<size_t>(i)].c_str();
        const uint32_t colour = m_lineColours[static_cast<size_t>(i)];
        int32_t x = 2;
        // Right-to-left text ends 19 pixels before the right edge: a text 100 wide in a box of 300
        // starts at x 181.
        if (IsRightToLeft()) x = m_width - GetTextWidth(text, 0, kTextFont, kTextHeight, 0, 0) - 19;
        // The shadow in colour 0, one pixel right and down, is drawn first so that the coloured
        // text covers it.
        DrawTextAt(x + 1, d * m_lineHeight + 4, text, 0, kTextFont, kTextHeight, 0, 0, 0);
        DrawTextAt(x, d * m_lineHeight + 3, text, 0, kTextFont, kTextHeight, colour, 0, 0);
        PlaceLinkButtons(i);
    }
}

// ---- Mouse ----

void UIChatHisBox::OnLBtnDown(int32_t x, int32_t y) { m_selected = GetRowAtPoint(x, y); }

void UIChatHisBox::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    // Uses the row remembered by OnLBtnDown; a row outside the list or without an extra gives null
    // and nothing is sent.
    const char* extra = GetLineExtra(m_selected);
    if (extra == nullptr || m_parent == nullptr) return;
    // The parent gets a pointer into the list of extras and must copy the text before it changes
    // the rows.
    m_parent->SendMsg(this, kWndMsgCommand, kWhisperTargetId, reinterpret_cast<intptr_t>(extra), 0, 0);
}

void UIChatHisBox::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {}
