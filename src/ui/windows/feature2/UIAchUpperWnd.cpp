/*
 * Draws the band with the totals, the current category's progress and the two filter buttons, and
 * reports a filter change to the parent. The owner supplies m_title and the two progress pairs,
 * while the summary numbers are read from the client state at each draw. The title also decides
 * the layout: with the summary page's title, the category part and the filter are hidden. OnCreate
 * must run before the progress setters or OnDraw, which use its child controls without a null
 * check.
 */
#include "ui/windows/feature2/UIAchUpperWnd.h"

#include <string>

#include "app/CClientState.h"
#include "script/MsgStr.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/windows/feature2/AchievementArt.h"
#include "ui/windows/feature2/UICustomGageBar.h"

namespace {

constexpr uint32_t kUpperTitleColour = achievementart::Rgb(8, 39, 88);
constexpr uint32_t kUpperBadgeColour = achievementart::Rgb(88, 76, 4);
constexpr int32_t kUpperMsgTotalLabel = 3105;
constexpr int32_t kUpperMsgFilterAll = 3106;
constexpr int32_t kUpperMsgFilterReward = 3107;

std::string UpperFraction(int32_t value, int32_t maximum) {
    return std::to_string(value) + "/" + std::to_string(maximum);
}

}  // namespace

void UIAchUpperWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_totalGauge = new UICustomGageBar();
    m_totalGauge->Create(84, 10, 0, 100);
    m_totalGauge->Move(47, 24);
    m_totalGauge->m_label = MsgStr(kUpperMsgTotalLabel);
    AddChild(m_totalGauge);
    m_categoryGauge = new UICustomGageBar();
    m_categoryGauge->Create(124, 8, 0, 100);
    m_categoryGauge->Move(613, 29);
    AddChild(m_categoryGauge);
    for (int32_t i = 0; i < 2; ++i) {
        auto* button = new UIRadioBtn();
        button->Create(12, 12);
        button->Move(150, i == 0 ? 10 : 25);
        // The first button starts set, in step with m_filter's initial 0.
        button->SendMsg(nullptr, UIRadioBtn::kMsgSetState, i == 0 ? 1 : 0);
        AddChild(button);
        m_filterButtons[static_cast<size_t>(i)] = button;
    }
}

// The page is recognised by its title text, so the owner has to set m_title to exactly this
// message string for the summary layout to appear.
bool UIAchUpperWnd::ShowsSummary() const { return m_title == MsgStr(kMsgSummaryTitle); }

void UIAchUpperWnd::SetCategoryProgress(int32_t value, int32_t maximum) {
    // Kept here as well as in the gauge: OnDraw prints the numbers as text, while the gauge draws
    // the bar from its own copy.
    m_categoryValue = value;
    m_categoryMax = maximum;
    m_categoryGauge->m_value = value;
    m_categoryGauge->m_maximum = maximum;
    m_categoryGauge->Invalidate();
}

void UIAchUpperWnd::SetTotalProgress(int32_t value, int32_t maximum) {
    m_totalValue = value;
    m_totalMax = maximum;
    m_totalGauge->m_value = value;
    m_totalGauge->m_maximum = maximum;
    m_totalGauge->Invalidate();
}

void UIAchUpperWnd::OnDraw() {
    achievementart::Draw(*this, 0, 0, "bg_upper.bmp", false);
    // Used both as the condition for the category texts and as the value given to SetShow for the
    // matching controls, so text and controls appear and vanish together.
    const int32_t shown = ShowsSummary() ? 0 : 1;
    if (shown != 0) {
        achievementart::Draw(*this, 575, 3, "upper_trophy.bmp", true);
        DrawTextAt(169, 11, MsgStr(kUpperMsgFilterAll), 0, 0, 12, 0, 0, 0);
        DrawTextAt(169, 26, MsgStr(kUpperMsgFilterReward), 0, 0, 12, 0, 0, 0);
        DrawTextAt(614, 15, m_title.c_str(), 0, 0, 11, kUpperTitleColour, 0, 0);
        const std::string progress = "(" + UpperFraction(m_categoryValue, m_categoryMax) + ")";
        DrawTextRightAligned(737, 15, progress.c_str(), 0, 0, 11, kUpperTitleColour, 0);
    }
    // Only a change of the page shows or hides them, so that drawing does not
    // keep marking the pane for the next frame.
    for (UIWindow* child : {static_cast<UIWindow*>(m_filterButtons[0]), static_cast<UIWindow*>(m_filterButtons[1]),
                            static_cast<UIWindow*>(m_categoryGauge)}) {
        if (child->m_isShown != shown) child->SetShow(shown);
    }
    // The total is drawn on both layouts, for example as "120/500" for a value of 120 and a
    // maximum of 500.
    const std::string total = UpperFraction(m_totalValue, m_totalMax);
    DrawTextRightAligned(130, 13, total.c_str(), 0, 0, 11, 0, 0);
    const auto& summary = GetClientState().m_achievementSummary;
    DrawTextCentered(353, 6, std::to_string(summary[0]).c_str(), 46, 0, 12, kUpperTitleColour, 1);
    DrawTextCentered(16, 19, std::to_string(summary[1]).c_str(), 15, 0, 12, kUpperBadgeColour, 1);
}

intptr_t UIAchUpperWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t /*a2*/, intptr_t /*a3*/,
                                intptr_t /*a4*/) {
    // Both buttons report the same default id, so the sender pointer tells which one was pressed.
    // The loop sets that one and clears the other, which keeps exactly one of them set.
    if (message == kWndMsgCommand && a1 == UIRadioBtn::kDefaultId) {
        for (size_t i = 0; i < m_filterButtons.size(); ++i) {
            UIRadioBtn* button = m_filterButtons[i];
            button->Invalidate();
            if (button == sender) {
                button->SendMsg(this, UIRadioBtn::kMsgSetState, 1);
                m_filter = static_cast<int32_t>(i);
                // m_filter is stored first so that the parent can read the new choice while it
                // handles the message. The pair -1, -1 takes the place of a category and
                // sub-category, as the tab strip's selection message has the same number. Pressing
                // the button already set notifies the parent again.
                if (m_parent != nullptr) m_parent->SendMsg(this, kMsgFilterChanged, -1, -1);
            } else {
                button->SendMsg(this, UIRadioBtn::kMsgSetState, 0);
            }
        }
    }
    Invalidate();
    return 0;
}
