/*
 * Supplies the lists that drop down from combo boxes. Three of them plug into the shared list
 * template by telling it how to read an add message and where a row's text, and for one its
 * colour, is kept. The other two derive from the coloured list and do their own drawing, one with
 * thin bars and alignment, the other over bitmaps that show the selected row.
 */
#include "ui/controls/UIComboBox.h"

#include <algorithm>
#include <string>

#include "ui/GdiColour.h"
#include "ui/windows/navigation/UIScrollBar_Navi.h"

namespace {

// Message arguments carry the text as an integer; zero becomes an empty text, so a null pointer
// does not reach AddItem.
const char* TextArgument(intptr_t a) { return a != 0 ? reinterpret_cast<const char*>(a) : ""; }


}  // namespace

// ---- UIComboBox ----

UIComboBox::UIComboBox() = default;

UIComboBox::~UIComboBox() = default;

void UIComboBox::OnDraw() { DrawComboList(); }

void UIComboBox::AddItemFromMessage(intptr_t a1, intptr_t /*a2*/, intptr_t /*a3*/) {
    AddItem(TextArgument(a1));
}

const char* UIComboBox::GetRowText(int32_t row) const { return m_items[static_cast<size_t>(row)].c_str(); }

// ---- UIComboBoxEx ----

UIComboBoxEx::UIComboBoxEx() { m_invalidateTopParent = true; }

UIComboBoxEx::~UIComboBoxEx() = default;

void UIComboBoxEx::OnDraw() { DrawComboList(); }

void UIComboBoxEx::AddItemFromMessage(intptr_t a1, intptr_t a2, intptr_t /*a3*/) {
    AddItem(TextArgument(a1), static_cast<uint32_t>(a2));
}

// at() throws for a row that is not in the map, so callers must stay within the existing rows. The
// pointer belongs to the stored item and lasts only as long as its text is unchanged.
const char* UIComboBoxEx::GetRowText(int32_t row) const { return m_itemMap.at(row).text.c_str(); }

uint32_t UIComboBoxEx::GetRowColor(int32_t row) const { return m_itemMap.at(row).color; }

// ---- UIComboBoxEx2 ----

UIComboBoxEx2::UIComboBoxEx2() = default;

UIComboBoxEx2::~UIComboBoxEx2() = default;

// At 100 by 60 the vertical bar stands at x 93, and the horizontal one at y 53 is 93 long, which
// keeps the corner free.
void UIComboBoxEx2::OnCreate(int32_t w, int32_t h) {
    m_vertScrollBar = new UIScrollBar_Navi();
    m_vertScrollBar->Create(w - kThinBar, 0, UIScrollBar::kVertical, h);
    AddChild(m_vertScrollBar);
    m_horzScrollBar = new UIScrollBar();
    m_horzScrollBar->Create(0, h - kThinBar, UIScrollBar::kHorizontal, w - kThinBar);
    AddChild(m_horzScrollBar);
    m_lineHeight = 18;
}

// The scroll state is updated first because the branch below depends on m_scrollable. A list that
// does not scroll gets its bar at w - 6, one pixel further right than a scrolling one.
void UIComboBoxEx2::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    UpdateScrollBars();
    if (m_vertScrollBar == nullptr) return;
    m_vertScrollBar->Move(w - kThinBar, 0);
    if (m_scrollable != 0) {
        m_vertScrollBar->Invalidate();
    } else {
        m_vertScrollBar->Resize(kThinBar, h);
        m_vertScrollBar->Move(w - 6, 0);
    }
}

void UIComboBoxEx2::OnDraw() {
    // The whole box takes the frame colour, and the fill inset by one pixel leaves it visible as a
    // border.
    ClearDC(Rgb(130, 149, 197));
    FillBox(1, 1, m_width - 2, m_height - 2, Rgb(240, 244, 252));
    const int32_t last = GetLastDrawnRow();
    for (int32_t row = std::max(m_topLine, 0); row < last; ++row) {
        const int32_t i = row - m_topLine;
        if (row == m_selected)
            FillBox(3, i * m_lineHeight + 1, m_width - 6, m_lineHeight - 2, Rgb(196, 213, 248));
        const Item& item = m_itemMap.at(row);
        const char* text = item.text.c_str();
        int32_t x = 0;
        if (m_align == 0) {
            x = 3 - m_scrollX;
        } else if (m_align == 1) {
            // Centred text ignores m_scrollX: width 120 with a text of 50 starts at 60 - 25 = 35.
            x = static_cast<int32_t>(m_width * 0.5 - GetTextWidth(text, 0, 0, 12, 0, 0) * 0.5);
        } else {
            // The highlight is already drawn by now, so an unknown alignment still shows the
            // selection.
            continue;
        }
        DrawTextAt(x, i * m_lineHeight + 2, text, 0, 0, 12, item.color, 0, 0);
    }
    if (m_parent != nullptr) m_parent->Invalidate();
}

// ---- UIItemStoreComboBox ----

UIItemStoreComboBox::UIItemStoreComboBox() = default;

UIItemStoreComboBox::~UIItemStoreComboBox() = default;

void UIItemStoreComboBox::OnCreate(int32_t w, int32_t h) {
    UIComboBoxEx::OnCreate(w, h);
    // Set after the base call so that this height is the one that stands.
    m_lineHeight = 15;
}

void UIItemStoreComboBox::OnDraw() {
    const int32_t last = GetLastDrawnRow();
    // The bitmap number is the row in the whole list, not on screen: row 2 in style 0 loads
    // combobox_blue2.bmp. It is skipped when the selection is scrolled out of view, and drawn
    // first so the texts lie on top.
    if ((m_style == 0 || m_style == 1) && m_selected >= m_topLine && m_selected < last) {
        const std::string face = std::string("유저인터페이스\\basic_interface\\") +
                                 (m_style == 0 ? "combobox_blue" : "combobox_pink") +
                                 std::to_string(m_selected) + ".bmp";
        DrawBitmap(0, 0, LoadUIBitmap(face.c_str()), false);
    }
    for (int32_t row = std::max(m_topLine, 0); row < last; ++row) {
        const Item& item = m_itemMap.at(row);
        DrawTextAt(3 - m_scrollX, (row - m_topLine) * m_lineHeight + 2, item.text.c_str(), 0, 0, 12,
                   item.color, 0, 0);
    }
    Invalidate();
}

void UIItemStoreComboBox::OnLBtnUp(int32_t x, int32_t y) {
    // The result is passed on unchecked; UIItemStoreComboBoxWnd::Choose drops negative rows.
    m_selected = GetRowAtPoint(x, y);
    if (m_parent != nullptr) m_parent->SendMsg(nullptr, kMsgChoice, m_selected, 0, 0, 0);
}

// ---- UIComboBoxID ----

UIComboBoxID::UIComboBoxID() { m_invalidateTopParent = true; }

UIComboBoxID::~UIComboBoxID() = default;

void UIComboBoxID::OnDraw() { DrawComboList(); }

void UIComboBoxID::ClearItems() {
    UIListBoxID::ClearItems();
    // Values are keyed by row number, so leftovers would attach themselves to the new rows.
    m_rowValues.clear();
}

void UIComboBoxID::AddItemFromMessage(intptr_t a1, intptr_t a2, intptr_t a3) {
    // Taken before AddItem, the count is the index the new row will get: with three rows present
    // the key is 3.
    const int32_t key = GetItemCount();
    if (a3 != 0) m_rowValues[key] = static_cast<int32_t>(a3);
    AddItem(TextArgument(a1), static_cast<int32_t>(a2));
}

void UIComboBoxID::SendChoice(UIWindow& receiver) {
    // Zero values are not stored, so a missing entry and a value of 0 are reported alike.
    const auto value = m_rowValues.find(m_selected);
    receiver.SendMsg(nullptr, kMsgChoice, GetItemId(m_selected),
                     value != m_rowValues.end() ? value->second : 0, 0, 0);
}

const char* UIComboBoxID::GetRowText(int32_t row) const { return m_itemMap.at(row).text.c_str(); }
