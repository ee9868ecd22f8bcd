#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIListBox_NaviSearch;

// The route window beside the navigation window: the links of the current
// route in travel order, then the goal.
class UINavigationRuideWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 314;
    static constexpr int32_t kListId = 321;
    // Sent by the navigation window after a route search.
    static constexpr int32_t kMsgRouteChanged = 60;
    static constexpr int32_t kFirstStepKind = 100;
    static constexpr int32_t kStepKind = 200;
    static constexpr int32_t kGoalKind = 300;

    UINavigationRuideWnd();
    ~UINavigationRuideWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Rows of the route steps of the navigation manager and the goal row.
    void FillRouteList();

    UIListBox_NaviSearch* m_routeList = nullptr;  // a child
};
