#pragma once

#include <cstdint>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIScrollWnd.h"

class UIIngredientInfoWnd;
class UILapineBoxWnd;

// The lapine box's list of inventory items that its recipe accepts. Each
// ingredient entry names an item id and how many of it one portion takes;
// every inventory stack of an accepted id gets a row. Messages: 6 a row was
// clicked, 23 build the rows, 87 lay them out, 104 take the row of an
// inventory index into the box (-1 when refused).
class UILapineBox_IngredientListWnd : public UIScrollWnd {
public:
    UILapineBox_IngredientListWnd();

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void AddIngredient(int32_t itemId, int32_t requiredCount);
    bool AddRow(int32_t inventoryIndex);
    UIIngredientInfoWnd* GetSelectedRow() const;
    void ExplainRow(int32_t inventoryIndex);
    UILapineBoxWnd* Box() const;

    // The ingredient entry of an item id; null when the recipe has none.
    const ITEM_RECORD* FindIngredient(int32_t itemId) const;
    UIIngredientInfoWnd* FindRow(int32_t inventoryIndex) const;

    std::vector<ITEM_RECORD> m_ingredients;
    std::vector<UIIngredientInfoWnd*> m_rows;  // children, in list order
    int32_t m_minRefine = 0;
    int32_t m_maxRefine = 20;

private:
    void BuildRows();
    void Layout();
    void SelectOnly(const UIWindow* row);
    // False (after its notice) when the row cannot give a portion.
    bool TakeRow(int32_t inventoryIndex);
    void Notice(const char* text);
};
