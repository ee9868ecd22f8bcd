#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/UIFrameWnd.h"

class UICheckBox;
class UIRenewQuestScrollBar;
class UIStaticBitmap;
class UITab;

// The quest book (window 321): quest ids in three tabs (0 the active ongoing
// quests, 1 the recommended quests, 2 the inactive ongoing quests), nine
// rows at a time. A click on a row shows the quest in the detail window
// (322). An ongoing row's lock box asks the server to change the quest's
// active state and its check box shows or hides the quest in the tracker
// (204); a recommended row's lock box marks the quest locally.
class UIRenewQuestWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 321;
    static constexpr int32_t kDetailWnd = 322;
    static constexpr int32_t kTrackerWnd = 204;
    static constexpr int32_t kTabCount = 3;
    static constexpr int32_t kRecommendedTab = 1;
    static constexpr int32_t kVisibleRows = 9;
    static constexpr int32_t kRowHeight = 46;
    static constexpr int32_t kFirstRowBoxId = 374;
    static constexpr int32_t kTrackerBoxId = 198;
    // The kinds a row box carries.
    static constexpr int32_t kCheckBoxKind = 0;
    static constexpr int32_t kLockBoxKind = 1;
    // Messages.
    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgShowTab = 22;
    static constexpr int32_t kMsgRefresh = 23;
    // Which lists message 23 rebuilds.
    static constexpr int32_t kRebuildAll = 0;
    static constexpr int32_t kRebuildOngoing = 1;
    static constexpr int32_t kRebuildRecommended = 2;

    UIRenewQuestWnd();
    ~UIRenewQuestWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    const std::vector<uint32_t>& List(int32_t tab) const { return m_lists[static_cast<size_t>(tab)]; }
    const std::vector<uint32_t>& CurrentList() const { return List(m_tab); }

    UITab* m_tabStrip = nullptr;
    UIRenewQuestScrollBar* m_scrollBar = nullptr;
    UICheckBox* m_trackerBox = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::array<UICheckBox*, kVisibleRows> m_checkBoxes{};
    std::array<UICheckBox*, kVisibleRows> m_lockBoxes{};
    std::array<UIStaticBitmap*, kVisibleRows> m_rowIcons{};
    int32_t m_tab = 0;
    int32_t m_scrollPos = 0;
    int32_t m_selected = 0;
    uint8_t m_scrollable = 0;
    int32_t m_pressed = 0;
    std::array<std::vector<uint32_t>, kTabCount> m_lists;

    // Whether the recommended tab has been shown since the program started;
    // its first showing shortens the recommended texts.
    inline static bool s_recommendedTabSeen = false;

private:
    void MakeRows();
    void RebuildLists(int32_t which, uint32_t questId);
    void RefreshScrollBar();
    void RefreshRows();
    void RefreshRow(int32_t row);
    void DrawRow(int32_t row, int32_t index);
    int32_t Scroll(int32_t newPosition);
    void ShowTab(int32_t tab);
    void FirstVisitOfRecommendedTab();
    void Refresh(int32_t which, uint32_t questId);
    void OnRowBox(UIWindow* sender, int32_t id, int32_t state);
    void ShowInDetailWindow(int32_t index);
    uint32_t QuestAt(int32_t index) const;
};
