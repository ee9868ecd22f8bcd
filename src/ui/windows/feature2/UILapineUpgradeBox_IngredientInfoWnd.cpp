/*
 * Passes row input up to the list: a drop has its coordinates shifted by the row's position into
 * the parent's space, and a double click becomes a take-item message.
 */
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientInfoWnd.h"

#include "ui/windows/feature2/LapineBoxCommon.h"

UILapineUpgradeBox_IngredientInfoWnd::UILapineUpgradeBox_IngredientInfoWnd() { m_moveCount = 1; }

void UILapineUpgradeBox_IngredientInfoWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (m_parent != nullptr) m_parent->OnDrop(x + m_x, y + m_y, drag);
}

void UILapineUpgradeBox_IngredientInfoWnd::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    if (m_parent != nullptr) m_parent->SendMsg(this, lapine::kMsgTakeItem, m_item.m_index);
}
