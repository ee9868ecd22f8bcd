#pragma once

#include <cstdint>
#include <vector>

#include "data/CAchievementMgr.h"
#include "ui/UIWindow.h"

class UICustomGageBar;
class UITextButton;

// The achievement window's first page: the overall progress, the progress
// of each of the six categories and the two latest completed achievements,
// whose names jump to them.
class UIAchSummaryWnd : public UIWindow {
public:
    static constexpr int32_t kGaugeCount = 7;

    struct RecentEntry {
        int32_t id = 0;
        AchieveInfo info;
    };

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void SetShow(int32_t shown) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void Refresh();
    int32_t GetGaugeValue(int32_t i) const;
    int32_t GetGaugeMax(int32_t i) const;

    int32_t m_gaugeCount = kGaugeCount;
    std::vector<UICustomGageBar*> m_gauges;  // children
    std::vector<RecentEntry> m_recent;       // at most two, the later completion last
    UITextButton* m_leftButton = nullptr;    // a child: the latest completed achievement
    UITextButton* m_rightButton = nullptr;   // a child: the one before it

private:
    void DrawRecent(const RecentEntry& entry, int32_t x0);
};
