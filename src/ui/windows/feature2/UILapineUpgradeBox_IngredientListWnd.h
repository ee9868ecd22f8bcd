#pragma once

#include <cstdint>
#include <vector>

#include "ui/UIScrollWnd.h"

class UILapineUpgradeBox_IngredientInfoWnd;
class UILapineUpgradeBoxWnd;

// The upgrade box's list of inventory items its recipe accepts as a target:
// only items within the refine range and with enough random options get a
// row. Messages: 6 a row was clicked, 23 build the rows, 87 lay them out,
// 31 hand the target back (window message 104), 104 make an item the
// target (window message 31).
class UILapineUpgradeBox_IngredientListWnd : public UIScrollWnd {
public:
    UILapineUpgradeBox_IngredientListWnd();

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void AddIngredient(int32_t itemId);
    bool AddRow(int32_t inventoryIndex);
    // Checks a row as the target, warns about refine and cards, and takes
    // the row out of the list when it is accepted.
    bool AcceptTarget(int32_t inventoryIndex);
    UILapineUpgradeBox_IngredientInfoWnd* GetSelectedRow() const;
    UILapineUpgradeBox_IngredientInfoWnd* FindRow(int32_t inventoryIndex) const;
    bool HasIngredient(int32_t itemId) const;
    UILapineUpgradeBoxWnd* Box() const;

    std::vector<int32_t> m_ingredients;                         // item ids
    std::vector<UILapineUpgradeBox_IngredientInfoWnd*> m_rows;  // children, in list order
    int32_t m_minOptionCount = 0;
    int32_t m_minRefine = 0;
    int32_t m_maxRefine = 20;

private:
    void BuildRows();
    void Layout();
    void SelectOnly(const UIWindow* row);
    void Notice(const char* text);
};
