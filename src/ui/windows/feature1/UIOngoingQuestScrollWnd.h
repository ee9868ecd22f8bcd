#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIScrollWnd.h"

class UIStaticText;

// The scrolled pane of the quest detail window for an ongoing quest: its
// description, hunt lines, NPC, further texts and rewards. Message 23
// rewrites the hunt lines from the quest's current record.
class UIOngoingQuestScrollWnd : public UIScrollWnd {
public:
    static constexpr int32_t kMsgRefresh = 23;
    static constexpr int32_t kBarWidth = 9;
    static constexpr int32_t kWheelPixels = 15;
    static constexpr int32_t kLabelHeight = 12;

    UIOngoingQuestScrollWnd(int32_t width, int32_t height);

    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Replaces the whole content with the quest's.
    void Build(uint32_t questId);
    // Writes the hunt lines from the quest's record as it is now.
    void WriteHuntLines();

    std::vector<UIStaticText*> m_huntTexts;
    uint32_t m_questId = 0;
    int32_t m_sectionGap = 18;

private:
    UIStaticText* AddLabel(const std::string& text, int32_t x, int32_t y, int32_t r, int32_t g, int32_t b);
    // Adds an interface bitmap at (x, y); answers its height (0 when missing).
    int32_t AddBitmap(const std::string& name, int32_t x, int32_t y);
    int32_t AddRewards(int32_t y);
};
