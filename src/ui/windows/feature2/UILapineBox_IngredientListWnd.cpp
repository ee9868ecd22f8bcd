/*
 * Matches inventory stacks with the recipe's ingredients and keeps count of what each row still
 * holds. TakeRow subtracts one portion when an item goes to the box, and AddRow adds it back when
 * the item returns. A used-up row is only hidden, so that its return finds it again. The
 * ingredients have to be added before any row, since AddRow turns away items without an entry.
 */
#include "ui/windows/feature2/UILapineBox_IngredientListWnd.h"

#include <string>

#include "app/CClientState.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/windows/feature2/LapineBoxCommon.h"
#include "ui/windows/feature2/UILapineBoxWnd.h"

namespace {

constexpr int32_t kListMsgStrNeedCount = 2898;
constexpr int32_t kListMsgStrRefineTooLow = 2899;
constexpr int32_t kListMsgStrRefineTooHigh = 3644;

}  // namespace

UILapineBoxWnd* UILapineBox_IngredientListWnd::Box() const { return dynamic_cast<UILapineBoxWnd*>(m_parent); }

void UILapineBox_IngredientListWnd::AddIngredient(int32_t itemId, int32_t requiredCount) {
    // The first entry for an item id wins; a later one with another count is ignored.
    if (FindIngredient(itemId) != nullptr) return;
    ITEM_RECORD entry(0);
    entry.SetItemId(itemId);
    entry.m_count = requiredCount;
    m_ingredients.push_back(entry);
}

// The result points into m_ingredients, so it must not be kept across a call to AddIngredient.
const ITEM_RECORD* UILapineBox_IngredientListWnd::FindIngredient(int32_t itemId) const {
    for (const ITEM_RECORD& entry : m_ingredients)
        if (ItemIdOf(entry) == itemId) return &entry;
    return nullptr;
}

std::vector<int32_t> UILapineBox_IngredientListWnd::IngredientItemIds() const {
    std::vector<int32_t> ids;
    for (const ITEM_RECORD& entry : m_ingredients) ids.push_back(ItemIdOf(entry));
    return ids;
}

bool UILapineBox_IngredientListWnd::AddRow(int32_t inventoryIndex) {
    const CClientState& state = GetClientState();
    if (!state.HasItemIndex(inventoryIndex)) return false;
    const ITEM_RECORD item = state.GetItemByIndex(inventoryIndex);
    if (item.m_index == 0 || lapine::IsBarredItem(item)) return false;
    const ITEM_RECORD* entry = FindIngredient(ItemIdOf(item));
    if (entry == nullptr) return false;
    if (UIIngredientInfoWnd* row = FindRow(inventoryIndex)) {
        // A row that already exists gets one portion back: with a portion of 10, a row left at 15
        // returns to 25, is enabled and is shown again if it was hidden.
        row->m_item.m_count += entry->m_count;
        row->m_disabled = 0;
        row->SetShow(1);
        row->Invalidate();
        Invalidate();
        return true;
    }
    UIIngredientInfoWnd* row = NewRow(item, entry->m_count);
    const bool shortOfCount = item.m_count < entry->m_count;
    // The condition reads as (short of count or refine out of range) ? 1 : 0. Such a stack still
    // gets a row, so the player can ask why it cannot be used.
    row->m_disabled = shortOfCount || !IsRefineInRange(item) ? 1 : 0;
    m_rows.push_back(row);
    Layout();
    return true;
}

void UILapineBox_IngredientListWnd::NoticeNeedCount(int32_t requiredCount) {
    std::string text;
    CheckedFormat(text, MsgStr(kListMsgStrNeedCount), {requiredCount});
    Notice(text.c_str());
}

bool UILapineBox_IngredientListWnd::TakeRow(int32_t inventoryIndex) {
    UIIngredientInfoWnd* row = FindRow(inventoryIndex);
    // Only a row holding less than a portion refuses; an unknown row or ingredient counts as
    // accepted and changes nothing.
    if (row == nullptr) return true;
    const ITEM_RECORD* entry = FindIngredient(ItemIdOf(row->m_item));
    if (entry == nullptr) return true;
    if (row->m_item.m_count < entry->m_count) {
        NoticeNeedCount(entry->m_count);
        return false;
    }
    // With a portion of 10, a stack of 25 keeps 15 and is disabled, because the box accepts each
    // inventory index only once. A stack of exactly 10 drops to 0, loses its selection and is
    // hidden.
    row->m_item.m_count -= entry->m_count;
    if (row->m_item.m_count > 0) {
        row->m_disabled = 1;
        row->Invalidate();
    } else {
        row->m_selected = 0;
        row->SetShow(0);
    }
    Layout();
    return true;
}

void UILapineBox_IngredientListWnd::ExplainRow(int32_t inventoryIndex) {
    const UIIngredientInfoWnd* row = FindRow(inventoryIndex);
    if (row == nullptr) return;
    const ITEM_RECORD* entry = FindIngredient(ItemIdOf(row->m_item));
    if (entry == nullptr) return;
    const ITEM_RECORD& item = row->m_item;
    // Only the first reason that applies is told: a row with 3 of 5 needed items and too low a
    // refine gets just the count notice.
    if (item.m_count < entry->m_count) return NoticeNeedCount(entry->m_count);
    if (item.m_refine < m_minRefine) return Notice(MsgStr(kListMsgStrRefineTooLow));
    if (item.m_refine > m_maxRefine) return Notice(MsgStr(kListMsgStrRefineTooHigh));
    WarnAboutRefineAndCards(item);
}

void UILapineBox_IngredientListWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag != nullptr && drag->Source() == lapine::kDragFromSlot) {
        const int32_t index = drag->ItemIndex();
        // The box entry is removed only once the list has the item back, so a refused drop leaves
        // it in the box.
        if (AddRow(index)) {
            if (UILapineBoxWnd* box = Box()) box->SendMsg(this, lapine::kMsgTakeItem, index);
        }
    }
    lapine::EndItemDrag();
}

intptr_t UILapineBox_IngredientListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                                intptr_t a3, intptr_t a4) {
    // A refusal ends here with -1, which callers test before they add to the box. After a
    // successful take the message still goes on to the base class, and its result is what they
    // see.
    if (message == lapine::kMsgTakeItem && !TakeRow(static_cast<int32_t>(a1))) return -1;
    return UILapineItemListWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
