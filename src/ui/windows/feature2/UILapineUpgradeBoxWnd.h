#pragma once

#include <cstdint>
#include <vector>

#include "ui/UIFrameWnd.h"

// The lapine upgrade box window (window id 302). Stand-in: the feature
// windows build the window; it only keeps the ingredient entries the data
// scripts add.
class UILapineUpgradeBoxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 302;

    void AddIngredient(int32_t a) { m_ingredients.push_back(a); }

    // Set while the window waits for the server's answer.
    void SetBusy(int32_t busy) { m_busy = busy; }

    std::vector<int32_t> m_ingredients;
    int32_t m_busy = 0;
};
