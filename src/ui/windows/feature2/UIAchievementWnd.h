#pragma once

#include <cstdint>
#include <map>

#include "data/CAchievementMgr.h"
#include "ui/UIFrameWnd.h"

class UIAchListWnd;
class UIAchSummaryWnd;
class UIAchTab;
class UIAchUpperWnd;
class UIAchViewWnd;

// The achievement window (window id 270): the player's achievements by
// category with the selected one's conditions, progress and rewards. It
// joins the achievement manager's table with the server's state of each
// achievement kept by the client state.
class UIAchievementWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 270;
    static constexpr int32_t kWidth = 750;
    static constexpr int32_t kHeight = 468;
    static constexpr int32_t kCloseButtonId = 186;
    static constexpr int32_t kMsgSelectTab = 22;
    static constexpr int32_t kMsgRefresh = 60;
    static constexpr int32_t kMsgShowAchievement = 135;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void SelectTab(int32_t main, int32_t sub);
    // Opens the category that holds the id and selects it in the list;
    // nothing when no category holds it.
    void JumpToAchievement(int32_t id);

    UIAchUpperWnd* m_upper = nullptr;  // the panes are children
    UIAchTab* m_tab = nullptr;
    UIAchListWnd* m_list = nullptr;
    UIAchViewWnd* m_detail = nullptr;
    UIAchSummaryWnd* m_summary = nullptr;
    int32_t m_main = 0;
    int32_t m_sub = -1;
    // The achievements of the selected category; the list and the detail
    // pane point into it.
    std::map<int32_t, AchieveInfo> m_categoryMap;

private:
    void Refresh();
    void ShowAchievement(int32_t id);
    void SetTabTitles();
};
