#include "ui/windows/feature2/UIIngredientInfoWnd.h"

#include "ui/controls/ControlMouse.h"
#include "ui/windows/feature2/LapineBoxCommon.h"
#include "ui/windows/feature2/UILapineBoxWnd.h"
#include "ui/windows/feature2/UILapineBox_IngredientListWnd.h"

namespace {

constexpr uint32_t kIngredientRowBack = 0xFFF7F7;  // (247, 247, 255)
constexpr uint32_t kIngredientRowShadow = 0xE0E0E0;
constexpr uint32_t kIngredientRowText = 0x000000;
constexpr uint32_t kIngredientRowDisabledText = 0x969696;
constexpr int32_t kIngredientRowNameWidth = 100;
constexpr int32_t kIngredientRowBalloonRise = 20;

}  // namespace

UILapineBox_IngredientListWnd* UIIngredientInfoWnd::List() const {
    return dynamic_cast<UILapineBox_IngredientListWnd*>(m_parent);
}

void UIIngredientInfoWnd::Move(int32_t x, int32_t y) { UIWindow::Move(x, y); }

void UIIngredientInfoWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (m_parent != nullptr) m_parent->OnDrop(x, y, drag);
}

void UIIngredientInfoWnd::OnDraw() {
    ClearDC(kIngredientRowBack);
    if (m_selected != 0) lapine::DrawLapineBitmap(*this, "list_selected_item.bmp", 32, 0);
    if (m_disabled != 0) {
        DrawTintedItemIcon(0, 4, 3, &m_item, false, false);
    } else {
        DrawItemIcon(4, 3, &m_item, false, false);
    }
    const std::string name =
        EllipsizeTaggedString(m_item.m_nameText.c_str(), kIngredientRowNameWidth, 0, 12, 0);
    DrawShadowText(36, 9, name.c_str(), 0, m_disabled != 0 ? kIngredientRowDisabledText : kIngredientRowText,
                   kIngredientRowShadow, 0, 12, 0);
}

void UIIngredientInfoWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    if (m_disabled == 0) lapine::BeginItemDrag(lapine::kDragFromRow, m_item, m_moveCount);
}

void UIIngredientInfoWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (m_disabled != 0) return;
    m_selected = 1;
    Invalidate();
    if (m_parent != nullptr) m_parent->SendMsg(this, lapine::kMsgClick);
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
    if (list->SendMsg(this, lapine::kMsgTakeItem, index) >= 0) box->AddToBox(index, count);
}

void UIIngredientInfoWnd::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    ShowControlBalloon(*this, m_toolTip, 0, -kIngredientRowBalloonRise);
}

void UIIngredientInfoWnd::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) { lapine::ShowItemDescription(m_item); }

void UIIngredientInfoWnd::OnWheel(int32_t delta) {
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}
