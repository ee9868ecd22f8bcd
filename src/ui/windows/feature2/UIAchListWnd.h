#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ui/UIWindow.h"

class UIAchScrollBar;
class UIButton;
struct AchieveInfo;

// The achievement list of the achievement window: rows with icon, name,
// points, short text, completion badge, reward box and date; completed
// achievements first by completion time. The icon of a row pins the
// achievement to the tracing window. Selecting a row tells the parent the id
// with message 135.
class UIAchListWnd : public UIWindow {
public:
    static constexpr int32_t kMsgSelect = 135;
    static constexpr int32_t kScrollBarWidth = 11;

    struct RowHit {
        bool hit = false;
        int32_t row = 0;
    };

    UIAchListWnd();
    ~UIAchListWnd() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void Init(int32_t width, int32_t height, int32_t rows);
    // Filter 0: every achievement; 1: the completed ones whose reward waits,
    // then the incomplete ones; any other: none.
    void Fill(const std::map<int32_t, AchieveInfo>* map, int32_t filter);
    void UpdateScroll();
    void SelectIndex(int32_t index);
    void SelectById(int32_t id);
    RowHit HitRow(int32_t x, int32_t y) const;
    // The id at a list index, -1 past the end.
    int32_t IdAt(int32_t index) const;
    // Forgets the category map (its owner is about to change it).
    void Forget();

    UIAchScrollBar* m_scrollBar = nullptr;  // a child
    std::vector<UIButton*> m_rowButtons;     // children
    int32_t m_rowHeight = 0;
    int32_t m_rows = 0;
    int32_t m_first = 0;
    int32_t m_selectedIndex = 0;
    int32_t m_scrollable = 0;
    std::vector<int32_t> m_ids;
    const std::map<int32_t, AchieveInfo>* m_map = nullptr;  // not owned

private:
    int32_t CategorySize() const;
    int32_t Scroll(int32_t newFirst);
    void DrawRow(int32_t row, int32_t index);
};
