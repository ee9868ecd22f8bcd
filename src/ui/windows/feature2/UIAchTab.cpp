/*
 * Draws a vertical list of categories in which the selected one unfolds up to three sub-rows, and
 * turns clicks, wheel turns and scroll bar messages into a new selection or scroll offset. Rows
 * are placed by category number times row height, with the categories after the selected one
 * pushed down by the unfolded rows; HitTest reverses the same arithmetic, so the two must change
 * together. Init comes first, as it sets the measures and creates the scroll bar, and SetTabTitle
 * then fills the strip.
 */
#include "ui/windows/feature2/UIAchTab.h"

#include <algorithm>

#include "ui/UIWindowMgr.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/feature2/AchievementArt.h"
#include "ui/windows/feature2/UIAchScrollBar.h"

namespace {

constexpr uint32_t kTabDefaultSelected = achievementart::Rgb(16, 24, 156);
constexpr uint32_t kTabDefaultOther = achievementart::Rgb(90, 107, 156);
constexpr uint32_t kTabDefaultSub = achievementart::Rgb(89, 106, 155);
constexpr int32_t kTabTitleX = 11;
constexpr int32_t kTabSubTitleX = 26;
constexpr int32_t kTabSubArrowX = 12;
constexpr int32_t kTabSubArrowDown = 7;

// Since 0 stands for "use the default", pure black cannot be asked for.
uint32_t TabOrDefault(uint32_t colour, uint32_t fallback) { return colour != 0 ? colour : fallback; }

}  // namespace

// Meant to run once per strip: it empties the titles and also creates and adds a new scroll bar,
// whose length is the three visible sub-rows.
void UIAchTab::Init(int32_t width, int32_t categoryHeight, int32_t subHeight, int32_t reserved,
                    uint32_t selectedColour, uint32_t otherColour, uint32_t selectedSubColour,
                    uint32_t otherSubColour) {
    m_stripWidth = width;
    m_categoryHeight = categoryHeight;
    m_subHeight = subHeight;
    m_reserved = reserved;
    m_selectedColour = TabOrDefault(selectedColour, kTabDefaultSelected);
    m_otherColour = TabOrDefault(otherColour, kTabDefaultOther);
    m_selectedSubColour = TabOrDefault(selectedSubColour, kTabDefaultSub);
    m_otherSubColour = TabOrDefault(otherSubColour, kTabDefaultSub);
    m_titles.clear();
    SelectWithoutNotice(0, -1);
    UpdateHeight();
    m_scrollBar = new UIAchScrollBar();
    m_scrollBar->Create(m_scrollBarX, 0, UIScrollBar::kVertical, kShownSubRows * m_subHeight);
    AddChild(m_scrollBar);
}

// Changes the selection without a message to the parent and without touching the scroll offset;
// Select is the path that does both.
void UIAchTab::SelectWithoutNotice(int32_t category, int32_t sub) {
    m_selected = category;
    m_selectedSub = sub;
}

void UIAchTab::SetTabTitle(int32_t category, int32_t sub, const std::string& text) {
    // The index operator adds the category on first use, so titles can be set in any order. Each
    // call also puts the selection back to category 0 with no sub-category, so a selection made
    // earlier is lost.
    CategoryTitles& titles = m_titles[category];
    if (sub == -1) {
        titles.title = text;
    } else {
        titles.subTitles[sub] = text;
    }
    SelectWithoutNotice(0, -1);
    UpdateHeight();
}

std::string UIAchTab::GetTabTitle(int32_t category, int32_t sub) {
    CategoryTitles& titles = m_titles[category];
    return sub == -1 ? titles.title : titles.subTitles[sub];
}

void UIAchTab::ClearTabs() {
    m_titles.clear();
    SelectWithoutNotice(0, -1);
    UpdateHeight();
}

// Reserves room for the sub-rows of all categories, not just the unfolded ones, so the height does
// not depend on the selection. Six categories of 40 with ten sub-rows of 26 in total give 240 +
// 260 + 1 = 501.
void UIAchTab::UpdateHeight() {
    int32_t subs = 0;
    for (const auto& [category, titles] : m_titles) subs += static_cast<int32_t>(titles.subTitles.size());
    const auto categories = static_cast<int32_t>(m_titles.size());
    Resize(m_stripWidth, categories * m_categoryHeight + subs * m_subHeight + 1);
    Invalidate();
}

int32_t UIAchTab::SubCountOf(int32_t category) const {
    // Looked up with find so that asking about an unknown category, such as -1 before a selection,
    // gives 0 and adds nothing to the map.
    const auto found = m_titles.find(category);
    return found != m_titles.end() ? static_cast<int32_t>(found->second.subTitles.size()) : 0;
}

int32_t UIAchTab::VisibleSubRows() const { return std::min(SubCountOf(m_selected), kShownSubRows); }

void UIAchTab::UpdateScroll() {
    if (m_scrollBar == nullptr) return;
    const int32_t count = SubCountOf(m_selected);
    // The highest allowed first row: 5 sub-categories give 5 - 3 = 2, so the offset may be 0 to 2.
    // With three or fewer there is nothing to scroll and the offset returns to 0.
    const int32_t most = count - kShownSubRows;
    m_scrollable = most > 0 ? 1 : 0;
    if (most <= 0) {
        m_firstSub = 0;
        m_scrollBar->SetRange(0, kShownSubRows, count);
    } else {
        m_scrollBar->SetRange(most, kShownSubRows, count);
        m_firstSub = std::clamp(m_firstSub, 0, most);
        m_scrollBar->SetPos(m_firstSub);
    }
    m_scrollBar->Move(0, (m_selected + 1) * m_categoryHeight);
    m_scrollBar->Invalidate();
}

UIAchTab::Hit UIAchTab::HitTest(int32_t x, int32_t y) const {
    Hit result;
    if (x < 0 || x > m_width || y < 0) return result;
    // Three zones from top to bottom: categories up to the selected one, its unfolded rows, and
    // the categories after it. With category 1 selected, heights 40 and 26 and three rows shown,
    // the rows span y 80 to 157; y 110 is row (110 - 80) / 26 = 1 plus the offset, and y 170 is
    // category (170 - 78) / 40 = 2.
    const int32_t subTop = (m_selected + 1) * m_categoryHeight;
    const int32_t subHeight = VisibleSubRows() * m_subHeight;
    if (y < subTop) {
        result.category = y / m_categoryHeight;
    } else if (y < subTop + subHeight) {
        result.category = m_selected;
        // This is a position in the list, used as the sub-category's key, so keys have to run from
        // 0 without gaps for a click to match the drawn row.
        result.sub = (y - subTop) / m_subHeight + m_firstSub;
    } else {
        result.category = (y - subHeight) / m_categoryHeight;
    }
    // Space below the last category gives a number above the highest key and counts as no hit.
    result.hit = !m_titles.empty() && result.category <= m_titles.rbegin()->first;
    return result;
}

void UIAchTab::Select(int32_t category, int32_t sub) {
    SelectWithoutNotice(category, sub);
    if (m_parent != nullptr) {
        m_parent->SendMsg(this, kMsgSelected, category, sub);
        m_parent->Invalidate();
    }
    // The offset still comes from the category selected before; this clamps it to the new one's
    // count and moves the bar beneath the new category.
    UpdateScroll();
    Invalidate();
}

// ---- Drawing ----

void UIAchTab::OnDraw() {
    achievementart::Draw(*this, 0, 0, "bg_tab.bmp", false);
    const int32_t shownSubs = VisibleSubRows() * m_subHeight;
    for (const auto& [category, titles] : m_titles) {
        int32_t y = category * m_categoryHeight;
        const int32_t textHeight = GetTextHeight(titles.title.c_str(), 0, 0, m_fontHeight, 1, 0);
        int32_t textY = y + (m_categoryHeight - textHeight) / 2;
        // Categories below the selected one make room for its unfolded rows.
        if (m_selected < category) {
            y += shownSubs;
            textY += shownSubs;
        }
        if (category == m_selected) {
            DrawSelectedCategory(category, y, textY);
            continue;
        }
        achievementart::Draw(*this, 0, y, category == m_hoverCategory ? "tab_over.bmp" : "tab_out.bmp", false);
        DrawTextAt(kTabTitleX, textY, titles.title.c_str(), 0, 0, m_fontHeight, m_otherColour, 1, 0);
    }
}

void UIAchTab::DrawSelectedCategory(int32_t category, int32_t y, int32_t textY) {
    const CategoryTitles& titles = m_titles[category];
    achievementart::Draw(*this, 0, y, "tab_press.bmp", false);
    DrawTextAt(kTabTitleX, textY, titles.title.c_str(), 0, 0, m_fontHeight, m_selectedColour, 1, 0);
    int32_t skipped = 0;
    int32_t row = 0;
    // The map's key order is the display order; the first m_firstSub entries are passed over and
    // the loop ends after three rows.
    for (const auto& [sub, title] : titles.subTitles) {
        if (skipped++ < m_firstSub) continue;
        if (row >= kShownSubRows) break;
        const int32_t rowY = (category + 1) * m_categoryHeight + row * m_subHeight;
        uint32_t colour = m_otherSubColour;
        if (sub == m_selectedSub) {
            achievementart::Draw(*this, 0, rowY, "tab_sub_press.bmp", false);
            achievementart::Draw(*this, kTabSubArrowX, rowY + kTabSubArrowDown, "tab_subarrow.bmp", true);
            colour = m_selectedSubColour;
        } else {
            achievementart::Draw(*this, 0, rowY, sub == m_hoverSub ? "tab_sub_over.bmp" : "tab_sub_out.bmp",
                                 false);
        }
        const int32_t textHeight = GetTextHeight(title.c_str(), 0, 0, m_fontHeight, 0, 0);
        DrawTextAt(kTabSubTitleX, rowY + (m_subHeight - textHeight) / 2, title.c_str(), 0, 0, m_fontHeight, colour,
                   0, 0);
        ++row;
    }
}

// ---- Mouse and scrolling ----

void UIAchTab::OnLBtnDown(int32_t x, int32_t y) {
    const Hit hit = HitTest(x, y);
    if (!hit.hit) return;
    Select(hit.category, hit.sub);
    // Captured so that the release reaches this strip even when the mouse has left it; OnLBtnUp
    // gives the capture back.
    g_windowMgr.SetCapture(this);
}

void UIAchTab::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) { g_windowMgr.ReleaseCapture(); }

void UIAchTab::OnMouseMove(int32_t x, int32_t y) {
    const Hit hit = HitTest(x, y);
    m_hoverCategory = hit.hit ? hit.category : 0;
    m_hoverSub = hit.hit ? hit.sub : 0;
    Invalidate();
}

void UIAchTab::OnWheel(int32_t delta) {
    if (m_scrollable == 0) return;
    // Goes through the same message path as the scroll bar, one row per call whatever the size of
    // delta.
    SendMsg(m_scrollBar, UIScrollBar::kMsgScrollVertical, delta < 0 ? 1 : -1);
}

// Stores the wanted offset first and lets UpdateScroll clamp it, so callers may pass values out of
// range. The result is the distance really moved: with 5 sub-categories and offset 1, a page down
// asks for 3, is held at 2 and returns 1.
int32_t UIAchTab::Scroll(int32_t newFirst) {
    const int32_t old = m_firstSub;
    m_firstSub = newFirst;
    if (m_firstSub != old) {
        UpdateScroll();
        Invalidate();
    }
    return m_firstSub - old;
}

intptr_t UIAchTab::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/, intptr_t /*a3*/,
                           intptr_t /*a4*/) {
    switch (message) {
        case UIScrollBar::kMsgScrollVertical:
            return Scroll(m_firstSub + static_cast<int32_t>(a1));
        case UIScrollBar::kMsgPageUp:
            // A page moves by two rows, so that one of the three visible rows stays in view.
            return Scroll(m_firstSub - kShownSubRows + 1);
        case UIScrollBar::kMsgPageDown:
            return Scroll(m_firstSub + kShownSubRows - 1);
        default:
            return 0;
    }
}
