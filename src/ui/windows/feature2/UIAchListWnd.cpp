/*
 * Shows one category of achievements as a scrolled list and reports the selected id to the parent.
 * Init builds the scroll bar and one button per visible row, and must run before Fill. Fill turns
 * the category map into m_ids, the display order; drawing, clicks and selection then work with
 * indices into m_ids, where a visible row becomes an index by adding m_first. Scroll requests meet
 * in Scroll, and UpdateScroll keeps m_first in range. The map is borrowed, so Forget has to be
 * called before its owner changes it.
 */
#include "ui/windows/feature2/UIAchListWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CClientState.h"
#include "data/CAchievementMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/feature2/AchievementArt.h"
#include "ui/windows/feature2/UIAchScrollBar.h"

namespace {

// The button covers 30 x 30 pixels from (5, 5) of its row, on top of the icon that DrawRow puts at
// (8, 3).
constexpr int32_t kListRowButtonSize = 30;
constexpr int32_t kListRowButtonInset = 5;
constexpr int32_t kListWheelRows = 3;
constexpr uint32_t kListTextColour = achievementart::Rgb(57, 82, 165);
constexpr uint32_t kListDateColour = achievementart::Rgb(165, 90, 99);
constexpr uint32_t kListWhite = 0xFFFFFF;
constexpr int32_t kListDateHeight = 10;
constexpr int32_t kListDateCentreX = 276;

bool ListHasReward(const AchieveInfo& info) {
    return info.rewardItem >= 1 || info.rewardTitle >= 1 || info.rewardBuff >= 1;
}

}  // namespace

UIAchListWnd::UIAchListWnd() = default;

UIAchListWnd::~UIAchListWnd() = default;

// Meant to run once per window, since each call adds another scroll bar and another set of row
// buttons.
void UIAchListWnd::Init(int32_t width, int32_t height, int32_t rows) {
    m_rows = rows;
    // Guards against dividing by zero rows. A height of 400 with 5 rows gives 80 pixels a row,
    // which puts the button of row 2 at y = 165.
    m_rowHeight = rows > 0 ? height / rows : height;
    m_scrollBar = new UIAchScrollBar();
    m_scrollBar->Create(width - kScrollBarWidth, 0, UIScrollBar::kVertical, height);
    AddChild(m_scrollBar);
    for (int32_t i = 0; i < rows; ++i) {
        auto* button = new UIButton();
        button->Create(kListRowButtonSize, kListRowButtonSize);
        button->Move(kListRowButtonInset, i * m_rowHeight + kListRowButtonInset);
        // The id is the visible row, not an achievement; SendMsg adds m_first to it when the
        // button is pressed.
        button->m_id = i;
        AddChild(button);
        m_rowButtons.push_back(button);
    }
    UIWindow::Create(width, height);
}

int32_t UIAchListWnd::CategorySize() const { return m_map != nullptr ? static_cast<int32_t>(m_map->size()) : 0; }

int32_t UIAchListWnd::IdAt(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_ids.size())) return -1;
    return m_ids[static_cast<size_t>(index)];
}

// Afterwards CategorySize is 0 and IdAt gives -1, so drawing and clicks find no rows until the
// next Fill.
void UIAchListWnd::Forget() {
    m_map = nullptr;
    m_ids.clear();
}

void UIAchListWnd::Fill(const std::map<int32_t, AchieveInfo>* map, int32_t filter) {
    m_ids.clear();
    if (map != nullptr && (filter == 0 || filter == 1)) {
        const CClientState& state = GetClientState();
        std::vector<std::pair<int32_t, int32_t>> completed;  // completion time, id
        for (const auto& [id, info] : *map) {
            const AchievementState s = state.GetAchievementInfo(id);
            if (s.m_achieved != 1) continue;
            // For filter 1 a completed entry stays just while it has a reward and m_state is still
            // 0; DrawRow uses the same test for the reward box.
            if (filter == 1 && !(ListHasReward(info) && s.m_state == 0)) continue;
            completed.emplace_back(s.m_timeStamp, id);
        }
        // Oldest completion first. Entries with equal times keep the map's ascending id order
        // because the sort is stable.
        std::stable_sort(completed.begin(), completed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : completed) m_ids.push_back(entry.second);
        // The incomplete entries follow in ascending id order and are not sorted by time.
        for (const auto& [id, info] : *map) {
            if (state.GetAchievementInfo(id).m_achieved != 1) m_ids.push_back(id);
        }
    }
    // Set before UpdateScroll, which takes its count from the map and returns early without one.
    m_map = map;
    m_selectedIndex = 0;
    m_first = 0;
    UpdateScroll();
    // An empty list reports -1, so the parent has to accept that as no selection.
    if (m_parent != nullptr) m_parent->SendMsg(this, kMsgSelect, IdAt(0));
    Invalidate();
}

void UIAchListWnd::UpdateScroll() {
    if (m_map == nullptr || m_scrollBar == nullptr) return;
    const int32_t count = CategorySize();
    // The highest allowed first row: 12 entries in 5 rows give 7, so the last page shows indices 7
    // to 11. Zero or less means that everything fits.
    const int32_t most = count - m_rows;
    m_scrollable = most > 0 ? 1 : 0;
    if (most <= 0) {
        m_first = 0;
        m_scrollBar->SetRange(0, m_rows, count);
    } else {
        m_scrollBar->SetRange(most, m_rows, count);
        m_first = std::clamp(m_first, 0, most);
        m_scrollBar->SetPos(m_first);
    }
    m_scrollBar->Invalidate();
    for (size_t i = 0; i < m_rowButtons.size(); ++i) {
        // Rows past the last entry get a disabled button, so a press there cannot pin anything.
        m_rowButtons[i]->m_disabled = m_first + static_cast<int32_t>(i) >= count;
        m_rowButtons[i]->Invalidate();
    }
}

void UIAchListWnd::SelectIndex(int32_t index) {
    m_selectedIndex = index;
    if (m_parent != nullptr) m_parent->SendMsg(this, kMsgSelect, IdAt(index));
    Invalidate();
}

void UIAchListWnd::SelectById(int32_t id) {
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    // An id that is not in the list gives the index one past the end, for which IdAt reports -1 to
    // the parent.
    m_selectedIndex = static_cast<int32_t>(found - m_ids.begin());
    if (m_selectedIndex < m_rows) {
        m_first = 0;
    } else {
        // Puts the selected entry in the top row unless that would scroll past the end. With 20
        // entries and 5 rows, index 7 becomes the first row, while index 18 gives 15.
        m_first = std::min(CategorySize() - m_rows, m_selectedIndex);
    }
    if (m_scrollBar != nullptr) {
        m_scrollBar->SetPos(m_first);
        m_scrollBar->Invalidate();
    }
    if (m_parent != nullptr) m_parent->SendMsg(this, kMsgSelect, IdAt(m_selectedIndex));
    Invalidate();
}

UIAchListWnd::RowHit UIAchListWnd::HitRow(int32_t x, int32_t y) const {
    RowHit result;
    // Negative y is refused explicitly, because integer division would round a small negative
    // value to row 0. The strip of the scroll bar is left out on the right.
    if (x < 0 || x > m_width - kScrollBarWidth || m_rowHeight <= 0 || y < 0) return result;
    result.row = y / m_rowHeight;
    // Compares the visible row without m_first. That is enough because UpdateScroll lets m_first
    // rise above 0 just when the entries fill all rows.
    result.hit = result.row < CategorySize();
    return result;
}

// ---- Drawing ----

void UIAchListWnd::OnDraw() {
    achievementart::Draw(*this, 0, 0, "bg_list.bmp", false);
    for (int32_t row = 0; row < m_rows; ++row) DrawRow(row, m_first + row);
}

void UIAchListWnd::DrawRow(int32_t row, int32_t index) {
    const int32_t id = IdAt(index);
    // A row without an entry draws nothing and leaves the list background visible.
    if (id == -1 || m_map == nullptr) return;
    const auto found = m_map->find(id);
    if (found == m_map->end()) return;
    const AchieveInfo& info = found->second;
    const CClientState& state = GetClientState();
    const AchievementState s = state.GetAchievementInfo(id);
    const bool completed = s.m_achieved == 1;
    const int32_t y = row * m_rowHeight;
    using achievementart::Draw;
    if (index == m_selectedIndex) {
        Draw(*this, 0, y, completed ? "list_complete_press.bmp" : "list_press.bmp", false);
    } else {
        Draw(*this, 0, y, completed ? "list_complete_out.bmp" : "list_out.bmp", false);
    }
    Draw(*this, 8, y + 3, achievementart::IconFile(info.iconName), true);
    if (state.IsAchievementTraced(id)) Draw(*this, 8, y + 3, "list_pin.bmp", true);
    DrawTextAt(53, y + 14, info.name.c_str(), 0, 0, 12, kListTextColour, 1, 0);
    char points[16];
    std::snprintf(points, sizeof points, "%3d", info.points);
    DrawTextCentered(258, y + 14, points, 40, 0, 12, kListTextColour, 1);
    DrawTextAt(10, y + 54, info.text2.c_str(), 0, 0, 12, kListTextColour, 0, 0);
    if (completed) Draw(*this, 250, y + 5, "badge_complete.bmp", true);
    if (ListHasReward(info) && s.m_state == 0) {
        Draw(*this, 263, y + 49, completed ? "list_rewardbox_not_receive.bmp" : "list_rewardbox_default.bmp", true);
    }
    if (completed) {
        const std::string date = achievementart::FormatDate(s.m_year, s.m_month, s.m_day);
        // The width is measured at the font height used for drawing, so the date is centred on x =
        // 276: a 50 pixel text starts at 251.
        const int32_t width = GetTextWidth(date.c_str(), 0, 0, kListDateHeight, 0, 0);
        DrawOutlinedText(kListDateCentreX - width / 2, y + 55, date.c_str(), 0, kListDateColour, kListWhite, 0, kListDateHeight, 0,
                         0);
    }
}

// ---- Mouse and scrolling ----

void UIAchListWnd::OnLBtnDown(int32_t x, int32_t y) {
    const RowHit hit = HitRow(x, y);
    if (!hit.hit) return;
    SelectIndex(hit.row + m_first);
    // Captures the mouse so that the release reaches OnLBtnUp even when the pointer has left the
    // list.
    g_windowMgr.SetCapture(this);
}

void UIAchListWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) { g_windowMgr.ReleaseCapture(); }

void UIAchListWnd::OnWheel(int32_t delta) {
    if (m_scrollable == 0) return;
    // A negative delta moves towards the end of the list. Taking the message path gives the wheel
    // the same limits as the scroll bar.
    SendMsg(m_scrollBar, UIScrollBar::kMsgScrollVertical, delta < 0 ? kListWheelRows : -kListWheelRows);
}

int32_t UIAchListWnd::Scroll(int32_t newFirst) {
    const int32_t old = m_first;
    m_first = newFirst;
    if (m_first != old) {
        UpdateScroll();
        Invalidate();
    }
    // Returns the rows really moved, after UpdateScroll has limited the position. With 20 entries
    // and 5 rows, going from 14 to 17 stops at 15 and returns 1.
    return m_first - old;
}

intptr_t UIAchListWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                               intptr_t /*a3*/, intptr_t /*a4*/) {
    switch (message) {
        case UIScrollBar::kMsgScrollVertical:
            return Scroll(m_first + static_cast<int32_t>(a1));
        case UIScrollBar::kMsgPageUp:
            // A page moves one row less than is visible, so one row of the old page stays in view:
            // 4 rows when 5 are shown.
            return Scroll(m_first - m_rows + 1);
        case UIScrollBar::kMsgPageDown:
            return Scroll(m_first + m_rows - 1);
        case kWndMsgCommand: {
            const int32_t id = IdAt(m_first + static_cast<int32_t>(a1));
            if (id != -1 && GetClientState().ToggleAchievementTrace(id)) {
                if (UIWindow* tracing = g_windowMgr.MakeWindow(UIWindowMgr::kAchievementTraceWnd))
                    tracing->Invalidate();
            }
            Invalidate();
            return 0;
        }
        default:
            Invalidate();
            return 0;
    }
}
