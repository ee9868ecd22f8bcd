/*
 * Builds the achievement window's panes and keeps them on one selected category. Tab clicks,
 * refreshes and list selections arrive in SendMsg, which hands them to SelectTab, Refresh or
 * ShowAchievement and then redraws the window. SelectTab is the centre: it switches between
 * summary and list with detail, refills m_categoryMap from the achievement manager and triggers a
 * refresh of the progress figures. The list and detail pane hold pointers into that map, so both
 * must let go before it is refilled.
 */
#include "ui/windows/feature2/UIAchievementWnd.h"

#include <initializer_list>

#include "app/CClientState.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature2/AchievementArt.h"
#include "ui/windows/feature2/UIAchListWnd.h"
#include "ui/windows/feature2/UIAchSummaryWnd.h"
#include "ui/windows/feature2/UIAchTab.h"
#include "ui/windows/feature2/UIAchUpperWnd.h"
#include "ui/windows/feature2/UIAchViewWnd.h"

namespace {

constexpr int32_t kAchMsgWindowTitle = 2646;

// A category's title and its sub-categories' titles, as message ids.
struct AchCategoryTitleIds {
    int32_t title;
    std::initializer_list<int32_t> subs;
};

// The position in this array is the main tab index and the position in subs is the sub tab index,
// so reordering entries renumbers the tabs. Message 2659, for example, becomes the title of main
// 1, sub 1.
const AchCategoryTitleIds kAchCategoryTitles[] = {
    {2656, {}},
    {2657, {2658, 2659, 2660}},
    {2661, {2662, 2663, 2664, 2665, 2666, 2667}},
    {2668, {2669, 2670}},
    {2671, {2672, 2673}},
    {2674, {2675, 2676, 2677}},
    {2678, {}},
};

}  // namespace

void UIAchievementWnd::OnCreate(int32_t w, int32_t /*h*/) {
    MakeCloseButton("", 0);
    m_upper = new UIAchUpperWnd();
    m_upper->Create(w, 46);
    m_upper->Move(0, 17);
    AddChild(m_upper);

    m_tab = new UIAchTab();
    m_tab->Init(102, 40, 26, 0, achievementart::Rgb(16, 24, 156), achievementart::Rgb(90, 107, 156), achievementart::Rgb(89, 106, 155), achievementart::Rgb(89, 106, 155));
    m_tab->Move(0, 63);
    AddChild(m_tab);
    SetTabTitles();

    m_list = new UIAchListWnd();
    m_list->Init(320, 405, 5);
    m_list->Move(102, 63);
    AddChild(m_list);

    m_detail = new UIAchViewWnd();
    m_detail->Create(328, 405);
    m_detail->Move(422, 63);
    AddChild(m_detail);

    // The summary lies over the list and detail pane: it starts at the same x of 102 and its width
    // is 320 + 328 = 648. SelectTab therefore shows either the summary or the other two.
    m_summary = new UIAchSummaryWnd();
    m_summary->Create(648, 404);
    m_summary->Move(102, 63);
    AddChild(m_summary);

    // This has to come last, because SelectTab dereferences all five panes created above.
    SelectTab(0, -1);
}

void UIAchievementWnd::SetTabTitles() {
    int32_t main = 0;
    for (const AchCategoryTitleIds& category : kAchCategoryTitles) {
        // A sub index of -1 addresses the category's own title; its sub tabs count up from 0.
        m_tab->SetTabTitle(main, -1, MsgStr(category.title));
        int32_t sub = 0;
        for (const int32_t title : category.subs) m_tab->SetTabTitle(main, sub++, MsgStr(title));
        ++main;
    }
}

void UIAchievementWnd::OnDraw() {
    ClearDC(0xFFFFFFFF);
    DrawTitleBar(false, MsgStr(kAchMsgWindowTitle), 0);
}

void UIAchievementWnd::SelectTab(int32_t main, int32_t sub) {
    const int32_t listShown = main != 0 ? 1 : 0;
    m_detail->SetShow(listShown);
    m_list->SetShow(listShown);
    m_summary->SetShow(1 - listShown);

    m_main = main;
    m_sub = sub;
    // The tab's fields are written directly, so its scroll and its redraw have to be triggered by
    // hand.
    m_tab->m_selected = main;
    m_tab->m_selectedSub = sub;
    m_tab->UpdateScroll();
    m_tab->Invalidate();

    m_upper->m_title = main != 0 ? m_tab->GetTabTitle(main, sub) : MsgStr(UIAchUpperWnd::kMsgSummaryTitle);
    m_upper->Invalidate();

    // The panes point into the map: they let go of it before it changes, and
    // stay empty when the category cannot be filled.
    m_list->Forget();
    m_detail->SetAchievement(-1, nullptr);
    CAchievementMgr* manager = CAchievementMgr::GetInstance();
    if (manager != nullptr && manager->GetAchieveList(m_categoryMap, main, sub)) {
        m_list->Fill(&m_categoryMap, m_upper->m_filter);
    } else {
        m_categoryMap.clear();
        m_list->Invalidate();
    }
    // Going through the message instead of calling Refresh directly also invalidates the whole
    // window at the end of SendMsg.
    SendMsg(this, kMsgRefresh);
}

void UIAchievementWnd::Refresh() {
    m_detail->Refresh();
    m_summary->Refresh();
    CAchievementMgr* manager = CAchievementMgr::GetInstance();
    if (manager != nullptr) {
        m_upper->SetCategoryProgress(manager->GetCompletedCount(m_main, m_sub), manager->GetAchieveCount(m_main, m_sub));
    }
    const auto& summary = GetClientState().m_achievementSummary;
    m_upper->SetTotalProgress(summary[2], summary[3]);
    m_upper->Invalidate();
}

void UIAchievementWnd::ShowAchievement(int32_t id) {
    const auto found = m_categoryMap.find(id);
    if (found == m_categoryMap.end()) {
        m_detail->SetAchievement(-1, nullptr);
    } else {
        // The pane gets a pointer to the map's own element. std::map keeps that address valid
        // until the element is erased, which is why SelectTab clears the pane first.
        m_detail->SetAchievement(id, &found->second);
    }
}

void UIAchievementWnd::JumpToAchievement(int32_t id) {
    const CAchievementMgr* manager = CAchievementMgr::GetInstance();
    int32_t main = 0;
    int32_t sub = -1;
    if (manager == nullptr || !manager->FindAchieveTab(id, main, sub)) return;
    // The tab goes first, since it refills the list in which SelectById then looks for the id.
    SelectTab(main, sub);
    m_list->SelectById(id);
}

intptr_t UIAchievementWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) {
                g_windowMgr.DeleteWindow(kWindowId);
                // Returns at once, so Invalidate below is not called on a window that has just
                // been deleted.
                return 0;
            }
            break;
        case kMsgSelectTab:
            // The pair -1, -1 means "the current tab again": the map and the panes are refilled
            // without changing the selection.
            if (a1 == -1 && a2 == -1) {
                SelectTab(m_main, m_sub);
            } else {
                SelectTab(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            }
            break;
        case kMsgRefresh:
            Refresh();
            break;
        case kMsgShowAchievement:
            ShowAchievement(static_cast<int32_t>(a1));
            break;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
    Invalidate();
    return 0;
}
