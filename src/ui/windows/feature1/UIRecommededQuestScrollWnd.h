#pragma once

#include <cstdint>

#include "ui/UIScrollWnd.h"

// The pane of the quest detail window for a recommended quest: three blocks
// of text and the NPC, without scroll bars.
class UIRecommededQuestScrollWnd : public UIScrollWnd {
public:
    static constexpr int32_t kBarWidth = 9;
    static constexpr int32_t kWheelPixels = 15;

    UIRecommededQuestScrollWnd(int32_t width, int32_t height);

    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Replaces the whole content with the quest's.
    void Build(uint32_t questId);

    uint32_t m_questId = 0;
};
