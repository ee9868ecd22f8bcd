#pragma once

#include <cstdint>
#include <vector>

#include "ui/UIWindowMgr.h"

// The tip box window (window id 315). Stand-in: the basic game windows build
// the window and its tip store; ShowTip opens window 315 and keeps the tip
// numbers asked for.
class UITipboxWnd {
public:
    static constexpr int32_t kWindowId = 315;

    // Selects the tip in the tip store and makes the tip box show it.
    static void ShowTip(int32_t tipNumber) {
        s_shownTips.push_back(tipNumber);
        g_windowMgr.MakeWindow(kWindowId);
    }

    inline static std::vector<int32_t> s_shownTips;
};
