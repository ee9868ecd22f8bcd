#pragma once

#include <cstdint>
#include <vector>

#include "ui/UIFrameWnd.h"

// The lapine upgrade box window (window id 302). Stand-in: the feature
// windows build the window; it only keeps the ingredient entries the data
// scripts add.
class UILapineUpgradeBoxWnd : public UIFrameWnd {
public:
    void AddIngredient(int32_t a) { m_ingredients.push_back(a); }

    std::vector<int32_t> m_ingredients;
};
