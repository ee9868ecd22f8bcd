#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ui/UIFrameWnd.h"

// The lapine box window (window id 290). Stand-in: the feature windows build
// the window; it only keeps the ingredient entries the data scripts add.
class UILapineBoxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 290;

    void AddIngredient(int32_t a, int32_t b) { m_ingredients.emplace_back(a, b); }

    // Takes the box item whose recipe the window shows.
    void LoadRecipe(int32_t boxItemId) { m_recipeItemId = boxItemId; }
    // Set while the window waits for the server's answer.
    void SetBusy(int32_t busy) { m_busy = busy; }

    std::vector<std::pair<int32_t, int32_t>> m_ingredients;
    int32_t m_recipeItemId = 0;
    int32_t m_busy = 0;
};
