#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

// A vertical strip of tabs drawn as one bitmap per selected tab (the state
// field, 0 for the first tab). A click selects the tab under the pointer and
// tells the parent (message 22 with the tab).
class UITab : public UIWindow {
public:
    static constexpr int32_t kMsgSelectTab = 13;
    static constexpr int32_t kMsgTabChanged = 22;

    UITab();
    ~UITab() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    // Message 13 selects tab a1 without telling the parent; other messages give 0.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The tab at row y of a strip of this height; 0 when the strip is lower than its tab count.
    static int32_t TabAt(int32_t y, int32_t height, int32_t tabCount);
    // The bitmap of the selected tab for this style; empty for an unknown style.
    static std::string TabBitmapName(int32_t tabStyle, int32_t selectedTab);

    int32_t m_tabCount = 3;
    int32_t m_tabStyle = 0;
};
