#pragma once

#include <cstdint>

#include "ui/UIPlainFrameWnd.h"

// Stand-in: the pet evolution window (window 261) as far as its opener fills
// it: message 142 gives the current egg item id and the target egg item id.
class UIPetEvolutionWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kMsgSetEggs = 142;

    UIPetEvolutionWnd();

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t m_eggItemId = 0;
    int32_t m_targetEggItemId = 0;
};
