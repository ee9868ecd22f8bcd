#pragma once

#include <cstdint>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/windows/feature2/UIIngredientInfoWnd.h"
#include "ui/windows/feature2/UILapineItemListWnd.h"

class UILapineBoxWnd;

// The lapine box's list of inventory items that its recipe accepts. Each
// ingredient entry names an item id and how many of it one portion takes;
// every inventory stack of an accepted id gets a row, disabled while it
// holds less than a portion or its refine is out of range. Beyond the
// shared list messages: 104 take the row of an inventory index into the box
// (-1 when refused).
class UILapineBox_IngredientListWnd : public UILapineItemListWnd<UIIngredientInfoWnd> {
public:
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void AddIngredient(int32_t itemId, int32_t requiredCount);
    bool AddRow(int32_t inventoryIndex) override;
    void ExplainRow(int32_t inventoryIndex);
    UILapineBoxWnd* Box() const;

    // The ingredient entry of an item id; null when the recipe has none.
    const ITEM_RECORD* FindIngredient(int32_t itemId) const;

    std::vector<ITEM_RECORD> m_ingredients;

private:
    std::vector<int32_t> IngredientItemIds() const override;
    // False (after its notice) when the row cannot give a portion.
    bool TakeRow(int32_t inventoryIndex);
    // Notice 2898 with the count one portion takes.
    void NoticeNeedCount(int32_t requiredCount);
};
