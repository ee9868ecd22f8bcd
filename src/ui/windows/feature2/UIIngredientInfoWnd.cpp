/*
 * Passes drops on an ingredient row up to its parent, and turns a double click into either a move
 * of one portion into the box or an explanation of why the row is disabled.
 */
#include "ui/windows/feature2/UIIngredientInfoWnd.h"

#include "ui/windows/feature2/LapineBoxCommon.h"
#include "ui/windows/feature2/UILapineBoxWnd.h"
#include "ui/windows/feature2/UILapineBox_IngredientListWnd.h"

UILapineBox_IngredientListWnd* UIIngredientInfoWnd::List() const {
    return dynamic_cast<UILapineBox_IngredientListWnd*>(m_parent);
}

void UIIngredientInfoWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (m_parent != nullptr) m_parent->OnDrop(x, y, drag);
}

void UIIngredientInfoWnd::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    UILapineBox_IngredientListWnd* list = List();
    if (list == nullptr) return;
    if (m_disabled != 0) {
        list->ExplainRow(m_item.m_index);
        return;
    }
    UILapineBoxWnd* box = list->Box();
    if (box == nullptr || !box->HasRoom()) return;
    // The row may go away while it is taken: keep what the box needs.
    const int32_t index = m_item.m_index;
    const int32_t count = m_moveCount;
    // The list gives the portion up first; a negative answer means it refused, and nothing enters
    // the box.
    if (list->SendMsg(this, lapine::kMsgTakeItem, index) >= 0) box->AddToBox(index, count);
}
