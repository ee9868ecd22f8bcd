/*
 * Shows the achievement totals as gauges and the two latest completions as links with their
 * details. OnCreate builds the gauges and links, Refresh fills them from the achievement manager
 * and the client state, and OnDraw writes the figures held by the gauges. Refresh has to be called
 * again after progress changes, because drawing does not recount. A pressed link reaches SendMsg,
 * which asks the parent window to jump to that achievement.
 */
#include "ui/windows/feature2/UIAchSummaryWnd.h"

#include <string>

#include "app/CClientState.h"
#include "script/MsgStr.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/feature2/AchievementArt.h"
#include "ui/windows/feature2/UIAchievementWnd.h"
#include "ui/windows/feature2/UICustomGageBar.h"

namespace {

constexpr uint32_t kSummaryTitleColour = achievementart::Rgb(57, 82, 165);
constexpr uint32_t kSummaryCountColour = achievementart::Rgb(165, 90, 99);
constexpr uint32_t kSummaryCaptionColour = achievementart::Rgb(54, 120, 153);
constexpr uint32_t kSummaryShortTextColour = achievementart::Rgb(125, 151, 201);
constexpr uint32_t kSummaryRecentHeadColour = achievementart::Rgb(90, 107, 156);
constexpr uint32_t kSummaryWhite = 0xFFFFFF;
// Title i belongs to gauge i + 1, because gauge 0 holds the overall count.
constexpr int32_t kSummaryCategoryTitles[] = {2657, 2661, 2668, 2671, 2674, 2678};
constexpr int32_t kSummaryMsgSummaryTitle = 2679;
constexpr int32_t kSummaryMsgRecentHead = 2651;
constexpr int32_t kSummaryFirstRecentX = 260;
constexpr int32_t kSummarySecondRecentX = 576;

std::string SummaryFraction(int32_t value, int32_t maximum) {
    return std::to_string(value) + "/" + std::to_string(maximum);
}

bool SummaryHasReward(const AchieveInfo& info) {
    return info.rewardItem >= 1 || info.rewardTitle >= 1 || info.rewardBuff >= 1;
}

UITextButton* SummaryMakeRecentButton(int32_t x, int32_t y) {
    auto* button = new UITextButton();
    // Starts one pixel wide with no text and id -1, which SendMsg ignores; Refresh gives it a
    // name, an id and its real width.
    button->Create(1, 14);
    button->SetTextAndStyle("", kSummaryCaptionColour, 0, 12, true, false);
    button->m_hoverColour = achievementart::Rgb(165, 90, 99);
    button->m_id = -1;
    button->Move(x, y);
    return button;
}

// Among the completed achievements, the one completed last into `latest` and
// the one before it into `second`; ties go to the lower id. An output
// without such an achievement keeps the caller's value.
void SummaryGetLatestAchievements(const CClientState& client, int32_t& second, int32_t& latest) {
    // One pass over the map is enough. With completion times 10, 30 and 20 in id order, the first
    // becomes latest, the second pushes it down to `second`, and the third replaces it there
    // because 20 is above 10.
    const AchievementState* latestState = nullptr;
    const AchievementState* secondState = nullptr;
    for (const auto& [id, state] : client.m_achievementMap) {
        if (state.m_achieved != 1) continue;
        if (latestState == nullptr || state.m_timeStamp > latestState->m_timeStamp) {
            // The old latest has to move down before it is overwritten. On the first completed
            // entry there is nothing to move, so `second` keeps the caller's value.
            if (latestState != nullptr) {
                second = latest;
                secondState = latestState;
            }
            latest = id;
            // The binding refers to the map's own element, so the pointer stays valid after this
            // round of the loop.
            latestState = &state;
        } else if (secondState == nullptr || state.m_timeStamp > secondState->m_timeStamp) {
            second = id;
            secondState = &state;
        }
    }
}

}  // namespace

void UIAchSummaryWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    for (int32_t i = 0; i < m_gaugeCount; ++i) {
        auto* gauge = new UICustomGageBar();
        if (i == 0) {
            gauge->Create(558, 10, 0, 100);
            gauge->Move(43, 49);
        } else {
            gauge->Create(254, 10, 0, 100);
            // Gauges 1 and up fill two columns from left to right, with 50 pixels between lines.
            // Gauge 4 has (4 - 1) % 2 = 1 and (4 - 1) / 2 = 1, which puts it at (347, 173).
            gauge->Move(((i - 1) % 2) * 304 + 43, ((i - 1) / 2) * 50 + 123);
        }
        gauge->m_fillColour = achievementart::Rgb(113, 138, 199);
        gauge->m_backColour = kSummaryWhite;
        gauge->m_outerColour = kSummaryWhite;
        gauge->m_innerColour = achievementart::Rgb(150, 168, 218);
        AddChild(gauge);
        m_gauges.push_back(gauge);
    }
    m_leftButton = SummaryMakeRecentButton(62, 325);
    m_rightButton = SummaryMakeRecentButton(378, 325);
    AddChild(m_leftButton);
    AddChild(m_rightButton);
}

int32_t UIAchSummaryWnd::GetGaugeValue(int32_t i) const {
    // An index without a gauge counts as 0, so OnDraw can ask for its six categories before the
    // gauges exist and shows "0/0".
    if (i < 0 || i >= static_cast<int32_t>(m_gauges.size())) return 0;
    return m_gauges[static_cast<size_t>(i)]->m_value;
}

int32_t UIAchSummaryWnd::GetGaugeMax(int32_t i) const {
    if (i < 0 || i >= static_cast<int32_t>(m_gauges.size())) return 0;
    return m_gauges[static_cast<size_t>(i)]->m_maximum;
}

void UIAchSummaryWnd::SetShow(int32_t shown) {
    UIWindow::SetShow(shown);
    // Reports a pointer position outside both links, so that neither keeps a hover look from
    // before the pane was shown or hidden.
    if (m_leftButton != nullptr) m_leftButton->OnMouseMove(-1, -1);
    if (m_rightButton != nullptr) m_rightButton->OnMouseMove(-1, -1);
}

void UIAchSummaryWnd::Refresh() {
    m_recent.clear();
    int32_t second = 0;
    int32_t latest = 0;
    SummaryGetLatestAchievements(GetClientState(), second, latest);
    CAchievementMgr* manager = CAchievementMgr::GetInstance();
    // A failed lookup keeps the record of the previous one, as the name shows.
    AchieveInfo info;
    const auto name = [&](UITextButton* button, int32_t id) {
        if (manager == nullptr || !manager->GetAchieveInfo(info, id)) return;
        m_recent.push_back({id, info});
        button->SetTextAndStyle(info.name.c_str(), kSummaryCaptionColour, 0, 12, true, false);
        button->m_id = id;
        button->SizeToText();
    };
    // The older entry is recorded first and the newest last. OnDraw walks m_recent backwards,
    // which puts the newest on the left, matching m_leftButton.
    name(m_rightButton, second);
    name(m_leftButton, latest);
    for (int32_t i = 0; i < static_cast<int32_t>(m_gauges.size()); ++i) {
        UICustomGageBar* gauge = m_gauges[static_cast<size_t>(i)];
        // The gauge index doubles as the category number passed to the manager. Without a manager
        // both figures become 0.
        gauge->m_value = manager != nullptr ? manager->GetCompletedCount(i, -1) : 0;
        gauge->m_maximum = manager != nullptr ? manager->GetAchieveCount(i, -1) : 0;
        gauge->Invalidate();
    }
    Invalidate();
}

void UIAchSummaryWnd::OnDraw() {
    achievementart::Draw(*this, 0, 0, "bg_summary.bmp", false);
    DrawTextAt(82, 27, MsgStr(kSummaryMsgSummaryTitle), 0, 0, 12, kSummaryTitleColour, 1, 0);
    const std::string overall = SummaryFraction(GetGaugeValue(0), GetGaugeMax(0));
    DrawTextRightAligned(600, 28, overall.c_str(), 0, 0, 11, kSummaryCountColour, 0);
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t column = i % 2;
        const int32_t line = i / 2;
        DrawTextAt(column * 302 + 82, line * 50 + 107, MsgStr(kSummaryCategoryTitles[i]), 0, 0, 12, kSummaryTitleColour, 1, 0);
        const std::string count = SummaryFraction(GetGaugeValue(i + 1), GetGaugeMax(i + 1));
        DrawTextRightAligned(column * 304 + 296, line * 50 + 108, count.c_str(), 0, 0, 11, kSummaryCountColour, 0);
    }
    DrawTextAt(9, 292, MsgStr(kSummaryMsgRecentHead), 0, 0, 12, kSummaryRecentHeadColour, 1, 0);
    int32_t x0 = kSummaryFirstRecentX;
    for (auto entry = m_recent.rbegin(); entry != m_recent.rend(); ++entry) {
        DrawRecent(*entry, x0);
        // The first entry uses the left position and a following one the right. If just one was
        // recorded, it is drawn on the left.
        x0 = kSummarySecondRecentX;
    }
}

// x0 is the left edge of the completion badge, and everything else is placed relative to it: 260
// puts the icon at x = 18 and 576 puts it at 334. The two positions are 316 apart, like the links
// at 62 and 378, so both pairs have to move together.
void UIAchSummaryWnd::DrawRecent(const RecentEntry& entry, int32_t x0) {
    const CAchievementMgr* manager = CAchievementMgr::GetInstance();
    const std::string icon = manager != nullptr ? manager->GetAchieveIconName(entry.id) : std::string();
    achievementart::Draw(*this, x0 - 242, 314, achievementart::IconFile(icon), true);
    achievementart::Draw(*this, x0, 316, "badge_complete.bmp", true);
    DrawTextAt(x0 + 23, 325, std::to_string(entry.info.points).c_str(), 0, 0, 12, kSummaryTitleColour, 1, 0);
    DrawTextAt(x0 - 241, 365, entry.info.text2.c_str(), 0, 0, 12, kSummaryShortTextColour, 0, 0);
    // Read at each draw, unlike the stored entry, so the reward box disappears on the next redraw
    // once m_state is no longer 0.
    const AchievementState state = GetClientState().GetAchievementInfo(entry.id);
    if (SummaryHasReward(entry.info) && state.m_state == 0)
        achievementart::Draw(*this, x0 + 12, 360, "list_rewardbox_not_receive.bmp", true);
    const std::string date = achievementart::FormatDate(state.m_year, state.m_month, state.m_day);
    DrawOutlinedText(x0 - 3, 366, date.c_str(), 0, kSummaryCountColour, kSummaryWhite, 0, 10, 0, 0);
}

intptr_t UIAchSummaryWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                  intptr_t /*a3*/, intptr_t /*a4*/) {
    // a1 is the achievement id of the pressed link; -1 marks a link that Refresh has not named
    // yet.
    if (message == 98 && a1 != -1) {
        // The jump is skipped when the parent is null or another kind of window, since the cast
        // then gives null.
        if (auto* window = dynamic_cast<UIAchievementWnd*>(m_parent))
            window->JumpToAchievement(static_cast<int32_t>(a1));
    }
    Invalidate();
    return 0;
}
