#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ui/UIWindow.h"

class UIAchScrollBar;

// The category strip on the left of the achievement window: one row per
// category, the selected category's sub-categories unfolded beneath it (at
// most three at a time, with a scroll bar). A click selects a category or a
// sub-category and reports it to the parent with message 22.
class UIAchTab : public UIWindow {
public:
    static constexpr int32_t kMsgSelected = 22;
    static constexpr int32_t kShownSubRows = 3;

    struct CategoryTitles {
        std::string title;
        std::map<int32_t, std::string> subTitles;
    };
    struct Hit {
        bool hit = false;
        int32_t category = 0;
        int32_t sub = -1;
    };

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // A colour of 0 takes its default.
    void Init(int32_t width, int32_t categoryHeight, int32_t subHeight, int32_t reserved, uint32_t selectedColour,
              uint32_t otherColour, uint32_t selectedSubColour, uint32_t otherSubColour);
    // Sub-category -1 sets the category's own title.
    void SetTabTitle(int32_t category, int32_t sub, const std::string& text);
    // A pair the strip does not hold is added with an empty title.
    std::string GetTabTitle(int32_t category, int32_t sub);
    void ClearTabs();
    void UpdateHeight();
    void UpdateScroll();
    Hit HitTest(int32_t x, int32_t y) const;
    void Select(int32_t category, int32_t sub);
    // The sub-category rows shown under the selected category: at most three.
    int32_t VisibleSubRows() const;

    int32_t m_selected = -1;
    int32_t m_selectedSub = -1;
    int32_t m_stripWidth = 102;
    int32_t m_categoryHeight = 40;
    int32_t m_subHeight = 26;
    int32_t m_reserved = 0;
    int32_t m_fontHeight = 12;
    int32_t m_hoverCategory = 0;
    int32_t m_hoverSub = 0;
    uint32_t m_selectedColour = 0;
    uint32_t m_otherColour = 0;
    uint32_t m_selectedSubColour = 0;
    uint32_t m_otherSubColour = 0;
    std::map<int32_t, CategoryTitles> m_titles;
    UIAchScrollBar* m_scrollBar = nullptr;  // a child
    int32_t m_firstSub = 0;
    int32_t m_scrollBarX = 13;
    int32_t m_subRows = kShownSubRows;
    int32_t m_scrollable = 0;

private:
    int32_t SubCountOf(int32_t category) const;
    void SelectWithoutNotice(int32_t category, int32_t sub);
    void DrawSelectedCategory(int32_t category, int32_t y, int32_t textY);
    int32_t Scroll(int32_t newFirst);
};
