#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ui/UIFrameWnd.h"

// The lapine box window (window id 290). Stand-in: the feature windows build
// the window; it only keeps the ingredient entries the data scripts add.
class UILapineBoxWnd : public UIFrameWnd {
public:
    void AddIngredient(int32_t a, int32_t b) { m_ingredients.emplace_back(a, b); }

    std::vector<std::pair<int32_t, int32_t>> m_ingredients;
};
