#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

class UICustomGageBar;
class UIRadioBtn;

// The top band of the achievement window: the category title and progress,
// the total progress, the summary numbers and the list filter (all, or the
// achievements whose reward waits).
class UIAchUpperWnd : public UIWindow {
public:
    static constexpr int32_t kMsgFilterChanged = 22;
    static constexpr int32_t kMsgSummaryTitle = 2679;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void SetCategoryProgress(int32_t value, int32_t maximum);
    void SetTotalProgress(int32_t value, int32_t maximum);

    std::string m_title;
    int32_t m_totalValue = 0;
    int32_t m_totalMax = 0;
    int32_t m_categoryValue = 0;
    int32_t m_categoryMax = 0;
    UICustomGageBar* m_totalGauge = nullptr;     // children
    UICustomGageBar* m_categoryGauge = nullptr;
    std::array<UIRadioBtn*, 2> m_filterButtons{};
    int32_t m_filter = 0;

private:
    bool ShowsSummary() const;
};
