#include "ui/windows/feature2/UILapineUpgradeBox_IngredientListWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/feature2/LapineBoxCommon.h"
#include "ui/windows/feature2/UILapineScrollBar.h"
#include "ui/windows/feature2/UILapineUpgradeBoxWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientInfoWnd.h"

namespace {

constexpr uint32_t kUpgradeListBack = 0xFFF7F7;  // (247, 247, 255)
constexpr int32_t kUpgradeListWheelPixels = 15;
constexpr int32_t kUpgradeListMsgStrRefineAboveNeed = 3645;
constexpr int32_t kUpgradeListMsgStrCardsOrEnchants = 3646;

}  // namespace

UILapineUpgradeBox_IngredientListWnd::UILapineUpgradeBox_IngredientListWnd()
    : UIScrollWnd(lapine::kListWidth, lapine::kListHeight) {
    RemoveChild(m_vBar, 1);
    m_vBarWidth = UILapineScrollBar::kWidth;
    auto* bar = new UILapineScrollBar();
    bar->m_thickness = UILapineScrollBar::kWidth;
    bar->Create(m_width - UILapineScrollBar::kWidth, 0, UIScrollBar::kVertical, m_height - kBarThickness);
    m_vBar = bar;
    AddChild(m_vBar);
}

UILapineUpgradeBoxWnd* UILapineUpgradeBox_IngredientListWnd::Box() const {
    return dynamic_cast<UILapineUpgradeBoxWnd*>(m_parent);
}

void UILapineUpgradeBox_IngredientListWnd::AddIngredient(int32_t itemId) {
    if (!HasIngredient(itemId)) m_ingredients.push_back(itemId);
}

bool UILapineUpgradeBox_IngredientListWnd::HasIngredient(int32_t itemId) const {
    return std::find(m_ingredients.begin(), m_ingredients.end(), itemId) != m_ingredients.end();
}

UILapineUpgradeBox_IngredientInfoWnd* UILapineUpgradeBox_IngredientListWnd::FindRow(
    int32_t inventoryIndex) const {
    for (UILapineUpgradeBox_IngredientInfoWnd* row : m_rows)
        if (row->m_item.m_index == inventoryIndex) return row;
    return nullptr;
}

UILapineUpgradeBox_IngredientInfoWnd* UILapineUpgradeBox_IngredientListWnd::GetSelectedRow() const {
    for (UILapineUpgradeBox_IngredientInfoWnd* row : m_rows)
        if (row->m_selected != 0) return row;
    return nullptr;
}

bool UILapineUpgradeBox_IngredientListWnd::AddRow(int32_t inventoryIndex) {
    const CClientState& state = GetClientState();
    if (!state.HasItemIndex(inventoryIndex)) return false;
    const ITEM_RECORD item = state.GetItemByIndex(inventoryIndex);
    if (item.m_index == 0) return false;
    if (item.m_refine < m_minRefine || item.m_refine > m_maxRefine) return false;
    if (item.m_optionCount < m_minOptionCount) return false;
    if (lapine::IsBarredItem(item)) return false;
    if (!HasIngredient(ItemIdOf(item))) return false;
    if (FindRow(inventoryIndex) != nullptr) return true;
    auto* row = new UILapineUpgradeBox_IngredientInfoWnd();
    row->Create(lapine::kRowWidth, lapine::kRowHeight);
    row->m_item = item;
    const std::string name = lapine::ComposeNameWithOptions(item);
    row->m_item.m_nameText = name;
    row->m_toolTip = name;
    row->m_moveCount = 1;
    AddScrollChild(row);
    m_rows.push_back(row);
    Layout();
    return true;
}

bool UILapineUpgradeBox_IngredientListWnd::AcceptTarget(int32_t inventoryIndex) {
    UILapineUpgradeBox_IngredientInfoWnd* row = FindRow(inventoryIndex);
    if (row == nullptr || !HasIngredient(ItemIdOf(row->m_item))) return false;
    const ITEM_RECORD& item = row->m_item;
    if (item.m_refine < m_minRefine || item.m_refine > m_maxRefine) return false;
    // The two notices only warn.
    if (m_minRefine != 0 && item.m_refine > m_minRefine) Notice(MsgStr(kUpgradeListMsgStrRefineAboveNeed));
    if (lapine::HasCardsOrEnchants(item)) Notice(MsgStr(kUpgradeListMsgStrCardsOrEnchants));
    if (item.m_optionCount < m_minOptionCount) return false;
    row->m_selected = 0;
    row->SetShow(0);
    Layout();
    return true;
}

void UILapineUpgradeBox_IngredientListWnd::BuildRows() {
    const CClientState& state = GetClientState();
    for (const int32_t itemId : std::vector<int32_t>(m_ingredients)) {
        for (const int32_t index : state.GetItemIndexesById(itemId, true)) AddRow(index);
    }
    for (UILapineUpgradeBox_IngredientInfoWnd* row : m_rows)
        if (!state.HasItemIndex(row->m_item.m_index)) row->SetShow(0);
    Layout();
}

void UILapineUpgradeBox_IngredientListWnd::Layout() {
    int32_t y = lapine::kFirstRowY;
    std::vector<UILapineUpgradeBox_IngredientInfoWnd*> shown;
    for (UILapineUpgradeBox_IngredientInfoWnd* row : m_rows) {
        if (row->m_isShown == 0) {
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

void UILapineUpgradeBox_IngredientListWnd::SelectOnly(const UIWindow* row) {
    for (UILapineUpgradeBox_IngredientInfoWnd* other : m_rows) {
        if (other == row || other->m_selected == 0) continue;
        other->m_selected = 0;
        other->Invalidate();
    }
    Invalidate();
}

void UILapineUpgradeBox_IngredientListWnd::Notice(const char* text) {
    if (UILapineUpgradeBoxWnd* box = Box())
        box->SendMsg(this, lapine::kMsgNotice, reinterpret_cast<intptr_t>(text));
}

void UILapineUpgradeBox_IngredientListWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag != nullptr && drag->Source() == lapine::kDragFromSlot)
        SendMsg(this, lapine::kMsgSetTarget, drag->ItemIndex());
    lapine::EndItemDrag();
}

void UILapineUpgradeBox_IngredientListWnd::OnDraw() { ClearDC(kUpgradeListBack); }

void UILapineUpgradeBox_IngredientListWnd::OnWheel(int32_t delta) {
    if (!m_vBarNeeded || m_vBar == nullptr) return;
    SendMsg(m_vBar, UIScrollBar::kMsgScrollVertical,
            delta < 0 ? kUpgradeListWheelPixels : -kUpgradeListWheelPixels);
}

intptr_t UILapineUpgradeBox_IngredientListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1,
                                                       intptr_t a2, intptr_t a3, intptr_t a4) {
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
        case lapine::kMsgSetTarget:
            // A target handed back: the window removes it.
            if (UILapineUpgradeBoxWnd* box = Box()) box->SendMsg(this, lapine::kMsgTakeItem, a1);
            break;
        case lapine::kMsgTakeItem:
            // A row chosen: the window makes it the target.
            if (UILapineUpgradeBoxWnd* box = Box()) box->SendMsg(this, lapine::kMsgSetTarget, a1);
            break;
        default:
            break;
    }
    return UIScrollWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
