#include "ui/windows/feature2/UILapineBox_IngredientListWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/feature2/LapineBoxCommon.h"
#include "ui/windows/feature2/UIIngredientInfoWnd.h"
#include "ui/windows/feature2/UILapineBoxWnd.h"
#include "ui/windows/feature2/UILapineScrollBar.h"

namespace {

constexpr uint32_t kIngredientListBack = 0xFFF7F7;  // (247, 247, 255)
constexpr int32_t kIngredientListWheelPixels = 15;

constexpr int32_t kListMsgStrNeedCount = 2898;
constexpr int32_t kListMsgStrRefineTooLow = 2899;
constexpr int32_t kListMsgStrRefineTooHigh = 3644;
constexpr int32_t kListMsgStrRefineAboveNeed = 3645;
constexpr int32_t kListMsgStrCardsOrEnchants = 3646;

}  // namespace

UILapineBox_IngredientListWnd::UILapineBox_IngredientListWnd()
    : UIScrollWnd(lapine::kListWidth, lapine::kListHeight) {
    // The slim lapine bar in place of the system one.
    RemoveChild(m_vBar, 1);
    m_vBarWidth = UILapineScrollBar::kWidth;
    auto* bar = new UILapineScrollBar();
    bar->m_thickness = UILapineScrollBar::kWidth;
    bar->Create(m_width - UILapineScrollBar::kWidth, 0, UIScrollBar::kVertical, m_height - kBarThickness);
    m_vBar = bar;
    AddChild(m_vBar);
}

UILapineBoxWnd* UILapineBox_IngredientListWnd::Box() const { return dynamic_cast<UILapineBoxWnd*>(m_parent); }

void UILapineBox_IngredientListWnd::AddIngredient(int32_t itemId, int32_t requiredCount) {
    if (FindIngredient(itemId) != nullptr) return;
    ITEM_RECORD entry(0);
    entry.SetItemId(itemId);
    entry.m_count = requiredCount;
    m_ingredients.push_back(entry);
}

const ITEM_RECORD* UILapineBox_IngredientListWnd::FindIngredient(int32_t itemId) const {
    for (const ITEM_RECORD& entry : m_ingredients)
        if (ItemIdOf(entry) == itemId) return &entry;
    return nullptr;
}

UIIngredientInfoWnd* UILapineBox_IngredientListWnd::FindRow(int32_t inventoryIndex) const {
    for (UIIngredientInfoWnd* row : m_rows)
        if (row->m_item.m_index == inventoryIndex) return row;
    return nullptr;
}

UIIngredientInfoWnd* UILapineBox_IngredientListWnd::GetSelectedRow() const {
    for (UIIngredientInfoWnd* row : m_rows)
        if (row->m_selected != 0) return row;
    return nullptr;
}

bool UILapineBox_IngredientListWnd::AddRow(int32_t inventoryIndex) {
    const CClientState& state = GetClientState();
    if (!state.HasItemIndex(inventoryIndex)) return false;
    const ITEM_RECORD item = state.GetItemByIndex(inventoryIndex);
    if (item.m_index == 0 || lapine::IsBarredItem(item)) return false;
    const ITEM_RECORD* entry = FindIngredient(ItemIdOf(item));
    if (entry == nullptr) return false;
    if (UIIngredientInfoWnd* row = FindRow(inventoryIndex)) {
        row->m_item.m_count += entry->m_count;
        row->m_disabled = 0;
        row->SetShow(1);
        row->Invalidate();
        Invalidate();
        return true;
    }
    auto* row = new UIIngredientInfoWnd();
    row->Create(lapine::kRowWidth, lapine::kRowHeight);
    row->m_item = item;
    const std::string name = lapine::ComposeNameWithOptions(item);
    row->m_item.m_nameText = name;
    row->m_toolTip = name;
    row->m_moveCount = entry->m_count;
    AddScrollChild(row);
    const bool shortOfCount = item.m_count < entry->m_count;
    const bool refineOutside = item.m_refine < m_minRefine || item.m_refine > m_maxRefine;
    row->m_disabled = shortOfCount || refineOutside ? 1 : 0;
    m_rows.push_back(row);
    Layout();
    return true;
}

void UILapineBox_IngredientListWnd::BuildRows() {
    const CClientState& state = GetClientState();
    for (const ITEM_RECORD& entry : std::vector<ITEM_RECORD>(m_ingredients)) {
        for (const int32_t index : state.GetItemIndexesById(ItemIdOf(entry), true)) AddRow(index);
    }
    for (UIIngredientInfoWnd* row : m_rows)
        if (!state.HasItemIndex(row->m_item.m_index)) row->SetShow(0);
    Layout();
}

void UILapineBox_IngredientListWnd::Layout() {
    int32_t y = lapine::kFirstRowY;
    std::vector<UIIngredientInfoWnd*> shown;
    for (UIIngredientInfoWnd* row : m_rows) {
        if (row->m_isShown == 0) {
            // A hidden row leaves the list but stays a child.
            row->Invalidate();
            continue;
        }
        MoveScrollChild(row, 0, y);
        y += lapine::kRowHeight;
        shown.push_back(row);
    }
    m_rows = shown;
    UpdateScrollRange();
    Invalidate();
}

void UILapineBox_IngredientListWnd::SelectOnly(const UIWindow* row) {
    for (UIIngredientInfoWnd* other : m_rows) {
        if (other == row || other->m_selected == 0) continue;
        other->m_selected = 0;
        other->Invalidate();
    }
    Invalidate();
}

void UILapineBox_IngredientListWnd::Notice(const char* text) {
    if (UILapineBoxWnd* box = Box()) box->SendMsg(this, lapine::kMsgNotice, reinterpret_cast<intptr_t>(text));
}

bool UILapineBox_IngredientListWnd::TakeRow(int32_t inventoryIndex) {
    UIIngredientInfoWnd* row = FindRow(inventoryIndex);
    if (row == nullptr) return true;
    const ITEM_RECORD* entry = FindIngredient(ItemIdOf(row->m_item));
    if (entry == nullptr) return true;
    if (row->m_item.m_count < entry->m_count) {
        std::string text;
        CheckedFormat(text, MsgStr(kListMsgStrNeedCount), {entry->m_count});
        Notice(text.c_str());
        return false;
    }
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
    if (item.m_count < entry->m_count) {
        std::string text;
        CheckedFormat(text, MsgStr(kListMsgStrNeedCount), {entry->m_count});
        Notice(text.c_str());
        return;
    }
    if (item.m_refine < m_minRefine) return Notice(MsgStr(kListMsgStrRefineTooLow));
    if (item.m_refine > m_maxRefine) return Notice(MsgStr(kListMsgStrRefineTooHigh));
    if (m_minRefine != 0 && item.m_refine > m_minRefine) Notice(MsgStr(kListMsgStrRefineAboveNeed));
    if (lapine::HasCardsOrEnchants(item)) Notice(MsgStr(kListMsgStrCardsOrEnchants));
}

void UILapineBox_IngredientListWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag != nullptr && drag->Source() == lapine::kDragFromSlot) {
        const int32_t index = drag->ItemIndex();
        if (AddRow(index)) {
            if (UILapineBoxWnd* box = Box()) box->SendMsg(this, lapine::kMsgTakeItem, index);
        }
    }
    lapine::EndItemDrag();
}

void UILapineBox_IngredientListWnd::OnDraw() { ClearDC(kIngredientListBack); }

void UILapineBox_IngredientListWnd::OnWheel(int32_t delta) {
    if (!m_vBarNeeded || m_vBar == nullptr) return;
    SendMsg(m_vBar, UIScrollBar::kMsgScrollVertical,
            delta < 0 ? kIngredientListWheelPixels : -kIngredientListWheelPixels);
}

intptr_t UILapineBox_IngredientListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                                intptr_t a3, intptr_t a4) {
    switch (message) {
        case lapine::kMsgClick:
            SelectOnly(sender);
            break;
        case lapine::kMsgBuildRows:
            BuildRows();
            break;
        case lapine::kMsgLayout:
            Layout();
            break;
        case lapine::kMsgTakeItem:
            if (!TakeRow(static_cast<int32_t>(a1))) return -1;
            break;
        default:
            break;
    }
    return UIScrollWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
