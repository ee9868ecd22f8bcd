/*
 * Filters the inventory down to the items the recipe accepts and passes choices between the rows
 * and the box window. AddRow tests the current inventory record, while AcceptTarget tests the copy
 * held by the row. Box finds the window by casting the parent, and the callers do nothing when
 * that gives null.
 */
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientListWnd.h"

#include <algorithm>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "ui/DragRecord.h"
#include "ui/windows/feature2/LapineBoxCommon.h"
#include "ui/windows/feature2/UILapineUpgradeBoxWnd.h"

UILapineUpgradeBoxWnd* UILapineUpgradeBox_IngredientListWnd::Box() const {
    return dynamic_cast<UILapineUpgradeBoxWnd*>(m_parent);
}

void UILapineUpgradeBox_IngredientListWnd::AddIngredient(int32_t itemId) {
    if (!HasIngredient(itemId)) m_ingredients.push_back(itemId);
}

bool UILapineUpgradeBox_IngredientListWnd::HasIngredient(int32_t itemId) const {
    return std::find(m_ingredients.begin(), m_ingredients.end(), itemId) != m_ingredients.end();
}

bool UILapineUpgradeBox_IngredientListWnd::AddRow(int32_t inventoryIndex) {
    const CClientState& state = GetClientState();
    if (!state.HasItemIndex(inventoryIndex)) return false;
    const ITEM_RECORD item = state.GetItemByIndex(inventoryIndex);
    if (item.m_index == 0) return false;
    if (!IsRefineInRange(item) || item.m_optionCount < m_minOptionCount) return false;
    if (lapine::IsBarredItem(item)) return false;
    if (!HasIngredient(ItemIdOf(item))) return false;
    // An item that already has a row counts as added, so BuildRows can run again without doubling
    // rows.
    if (FindRow(inventoryIndex) != nullptr) return true;
    m_rows.push_back(NewRow(item, 1));
    Layout();
    return true;
}

bool UILapineUpgradeBox_IngredientListWnd::AcceptTarget(int32_t inventoryIndex) {
    UILapineUpgradeBox_IngredientInfoWnd* row = FindRow(inventoryIndex);
    if (row == nullptr || !HasIngredient(ItemIdOf(row->m_item))) return false;
    const ITEM_RECORD& item = row->m_item;
    if (!IsRefineInRange(item)) return false;
    // The two notices only warn.
    WarnAboutRefineAndCards(item);
    if (item.m_optionCount < m_minOptionCount) return false;
    // Cleared now because Layout is about to drop the hidden row from m_rows, and SelectOnly
    // reaches only the rows in there.
    row->m_selected = 0;
    row->SetShow(0);
    Layout();
    return true;
}

void UILapineUpgradeBox_IngredientListWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    // Only an item dragged out of the slot is handed back; a row dropped on its own list just ends
    // the drag.
    if (drag != nullptr && drag->Source() == lapine::kDragFromSlot)
        SendMsg(this, lapine::kMsgSetTarget, drag->ItemIndex());
    lapine::EndItemDrag();
}

intptr_t UILapineUpgradeBox_IngredientListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1,
                                                       intptr_t a2, intptr_t a3, intptr_t a4) {
    // The two messages swap on their way to the window: a double click on the row of index 7
    // arrives as take-item with a1 = 7 and leaves as set-target with a1 = 7.
    if (message == lapine::kMsgSetTarget) {
        // A target handed back: the window removes it.
        if (UILapineUpgradeBoxWnd* box = Box()) box->SendMsg(this, lapine::kMsgTakeItem, a1);
    } else if (message == lapine::kMsgTakeItem) {
        // A row chosen: the window makes it the target.
        if (UILapineUpgradeBoxWnd* box = Box()) box->SendMsg(this, lapine::kMsgSetTarget, a1);
    }
    return UILapineItemListWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
