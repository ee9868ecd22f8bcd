#pragma once

#include <cstdint>
#include <vector>

#include "ui/windows/feature2/UILapineItemListWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientInfoWnd.h"

class UILapineUpgradeBoxWnd;

// The upgrade box's list of inventory items its recipe accepts as a target:
// only items within the refine range and with enough random options get a
// row. Beyond the shared list messages: 31 hand the target back (window
// message 104), 104 make an item the target (window message 31).
class UILapineUpgradeBox_IngredientListWnd
    : public UILapineItemListWnd<UILapineUpgradeBox_IngredientInfoWnd> {
public:
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void AddIngredient(int32_t itemId);
    bool AddRow(int32_t inventoryIndex) override;
    // Checks a row as the target, warns about refine and cards, and takes
    // the row out of the list when it is accepted.
    bool AcceptTarget(int32_t inventoryIndex);
    bool HasIngredient(int32_t itemId) const;
    UILapineUpgradeBoxWnd* Box() const;

    std::vector<int32_t> m_ingredients;  // item ids
    int32_t m_minOptionCount = 0;

private:
    std::vector<int32_t> IngredientItemIds() const override { return m_ingredients; }
};
