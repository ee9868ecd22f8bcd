#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/MenuEntry.h"
#include "ui/UIWindow.h"

struct QuestDisplaySetting;
struct QuestInfoEntry;

// The quest tracker on the game screen (window 204): the titles, summaries
// and hunt lines of up to five active quests, over the world without a frame.
// A right click on a title opens a menu to change the quest's active state
// or to show it in the quest detail window.
class UIQuestDisplay : public UIWindow {
public:
    static constexpr int32_t kWindowId = 204;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgOpenMenu = 49;
    static constexpr int32_t kMsgMenuChoice = 48;
    // Menu commands.
    static constexpr int32_t kCommandToggleActive = 48;
    static constexpr int32_t kCommandShowDetails = 49;
    static constexpr int32_t kMaxShownQuests = 5;
    static constexpr size_t kMaxSummaryBytes = 30;

    UIQuestDisplay();
    ~UIQuestDisplay() override;

    bool IsMouseTransparent() override;
    void SaveInfo() override;
    void OnDraw() override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The height of a quest's block when drawn: 40 without objectives, 50
    // with one, 80 with two or three (other counts draw none).
    static int32_t BlockHeight(int32_t objectiveCount);
    // Whether a quest of the manager's list is shown.
    static bool IsShown(const QuestInfoEntry& quest);
    // The summary line as the tracker shows it.
    static std::string SummaryText(const QuestInfoEntry& quest);

    uint32_t m_highlightedQuest = 0;
    int32_t m_hoveredRow = -1;
    std::vector<MenuEntry> m_menuEntries;
    QuestDisplaySetting* m_placement = nullptr;  // the manager's record, not owned

private:
    void DrawQuest(uint32_t questId, const QuestInfoEntry& quest, int32_t top);
    void OpenMenu();
    void CarryOutMenuChoice(intptr_t entryIndex);
};
