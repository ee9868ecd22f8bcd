/*
 * Implements list boxes that keep their rows in maps keyed by row number, and a title list built
 * on one of them. AddItem stores a new row under the current count, so the keys stay contiguous as
 * long as rows are only added or cleared as a whole, and the drawing passes depend on that. They
 * run from the first visible row up to GetLastDrawnRow and subtract m_topLine to turn a row into a
 * line on screen.
 */
#include "ui/controls/UIListBoxEx.h"

#include <algorithm>

#include "app/CClientState.h"

namespace {

constexpr int32_t kListExTextFont = 0;
constexpr int32_t kListExTextHeight = 12;
constexpr int32_t kListExTextX = 3;

}  // namespace

// ---- UIKeyedListBox ----

void UIKeyedListBox::Resize(int32_t w, int32_t h) {
    // The base Resize may move the first visible row, so it is saved before the call and put back
    // after it, without a check against the new height.
    const int32_t topLine = m_topLine;
    UIListBox::Resize(w, h);
    m_topLine = topLine;
}

void UIKeyedListBox::OnLBtnDown(int32_t x, int32_t y) {
    m_selected = RowAtPoint(x, y);
    Invalidate();
}

intptr_t UIKeyedListBox::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    intptr_t answer = 0;
    // HandleListMessage fills `answer` for what it takes; whatever it declines goes straight to
    // UIWindow::SendMsg.
    if (HandleListMessage(message, a1, answer)) {
        if (message == kMsgScrollVertical || message == kMsgPageUp || message == kMsgPageDown)
            GetRootWindow()->Invalidate();
        return answer;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- UIListBoxEx ----

UIListBoxEx::UIListBoxEx() = default;

UIListBoxEx::~UIListBoxEx() = default;

void UIListBoxEx::AddItem(const char* text) { AddItem(text, 0u); }

void UIListBoxEx::AddItem(const char* text, uint32_t colour) {
    // The count is taken before operator[] inserts, so with keys 0 to 2 present the new row gets
    // key 3.
    Item& item = m_itemMap[GetItemCount()];
    item.text = text != nullptr ? text : "";
    item.color = colour;
    // Comes last, when the row is already counted and its text stored; the stored copy is passed
    // because `text` may be null.
    NoteItemAdded(item.text.c_str());
}

void UIListBoxEx::ClearItems() {
    ResetView();
    m_itemMap.clear();
}

int32_t UIListBoxEx::GetItemCount() const { return static_cast<int32_t>(m_itemMap.size()); }

std::string UIListBoxEx::GetItemText(int32_t row) const {
    const auto item = m_itemMap.find(row);
    return item != m_itemMap.end() ? item->second.text : std::string();
}

void UIListBoxEx::OnDraw() {
    DrawBackground();
    const int32_t last = GetLastDrawnRow();
    for (int32_t row = std::max(m_topLine, 0); row < last; ++row) {
        const int32_t i = row - m_topLine;
        if (row == m_selected) DrawSelectionBar(i);
        // at() throws for a key that is not in the map, so rows below `last` must have no gaps.
        const Item& item = m_itemMap.at(row);
        // A fresh copy for each row, since colour codes in the text change it while drawing and
        // the stored colour has to stay as added.
        uint32_t colour = item.color;
        DrawColorTextBk(kListExTextX - m_scrollX, i * m_lineHeight, item.text.c_str(), 0, colour,
                        kListExTextFont, kListExTextHeight, 0);
    }
}

// ---- UIListBoxID ----

UIListBoxID::UIListBoxID() = default;

UIListBoxID::~UIListBoxID() = default;

void UIListBoxID::AddItem(const char* text) { AddItem(text, 0); }

void UIListBoxID::AddItem(const char* text, int32_t id) {
    Item& item = m_itemMap[GetItemCount()];
    item.id = id;
    item.text = text != nullptr ? text : "";
    NoteItemAdded(item.text.c_str());
}

void UIListBoxID::ClearItems() {
    ResetView();
    m_itemMap.clear();
}

int32_t UIListBoxID::GetItemCount() const { return static_cast<int32_t>(m_itemMap.size()); }

std::string UIListBoxID::GetItemText(int32_t row) const {
    const auto item = m_itemMap.find(row);
    return item != m_itemMap.end() ? item->second.text : std::string();
}

int32_t UIListBoxID::GetItemId(int32_t row) const {
    const auto item = m_itemMap.find(row);
    return item != m_itemMap.end() ? item->second.id : 0;
}

void UIListBoxID::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    // -1 stands for no selection; a selected row that is not in the map would be reported with id
    // 0.
    if (m_selected != -1 && m_parent != nullptr)
        m_parent->SendMsg(this, kWndMsgCommand, m_id, GetItemId(m_selected), 0, 0);
}

void UIListBoxID::DrawRowTexts() {
    const int32_t last = GetLastDrawnRow();
    // Lives across the loop so that a colour code in one row carries on into the next. Codes in
    // rows above the first visible one have no effect, because they are not drawn.
    uint32_t colour = 0;
    for (int32_t row = std::max(m_topLine, 0); row < last; ++row) {
        const int32_t i = row - m_topLine;
        DrawColorTextBk(kListExTextX - m_scrollX, i * m_lineHeight, m_itemMap.at(row).text.c_str(), 0, colour,
                        kListExTextFont, kListExTextHeight, 0);
    }
}

void UIListBoxID::OnDraw() {
    DrawBackground();
    const int32_t last = GetLastDrawnRow();
    if (m_selected >= m_topLine && m_selected < last) DrawSelectionBar(m_selected - m_topLine);
    DrawRowTexts();
}

// ---- UIListBoxTitle ----

UIListBoxTitle::UIListBoxTitle() { m_lineHeight = 15; }

UIListBoxTitle::~UIListBoxTitle() = default;

void UIListBoxTitle::OnDraw() {
    if (m_transparent == 1) {
        DrawBackground();
    } else {
        ClearDC(GetBackColor());
    }
    const std::vector<int32_t>& newTitles = GetClientState().m_newTitleIds;
    const int32_t last = GetLastDrawnRow();
    for (int32_t row = std::max(m_topLine, 0); row < last; ++row) {
        const int32_t i = row - m_topLine;
        // The selection is tested first, so a new title that is selected shows the selection bar
        // and not its own colour.
        if (row == m_selected) {
            DrawSelectionBar(i);
        } else if (std::find(newTitles.begin(), newTitles.end(), GetItemId(row)) != newTitles.end()) {
            FillBox(0, i * m_lineHeight, m_width, m_lineHeight - 1, m_newTitleColor);
        }
    }
    // The texts come after all the bars, which would otherwise cover them.
    DrawRowTexts();
}
