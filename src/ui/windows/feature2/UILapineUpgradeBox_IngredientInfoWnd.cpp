#include "ui/windows/feature2/UILapineUpgradeBox_IngredientInfoWnd.h"

#include "ui/controls/ControlMouse.h"
#include "ui/windows/feature2/LapineBoxCommon.h"

namespace {

constexpr uint32_t kUpgradeRowBack = 0xFFF7F7;  // (247, 247, 255)
constexpr uint32_t kUpgradeRowShadow = 0xE0E0E0;
constexpr uint32_t kUpgradeRowText = 0x000000;
constexpr int32_t kUpgradeRowNameWidth = 100;
constexpr int32_t kUpgradeRowBalloonRise = 20;

}  // namespace

void UILapineUpgradeBox_IngredientInfoWnd::Move(int32_t x, int32_t y) { UIWindow::Move(x, y); }

void UILapineUpgradeBox_IngredientInfoWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (m_parent != nullptr) m_parent->OnDrop(x + m_x, y + m_y, drag);
}

void UILapineUpgradeBox_IngredientInfoWnd::OnDraw() {
    ClearDC(kUpgradeRowBack);
    if (m_selected != 0) lapine::DrawLapineBitmap(*this, "list_selected_item.bmp", 32, 0);
    DrawItemIcon(4, 3, &m_item, false, false);
    const std::string name = EllipsizeTaggedString(m_item.m_nameText.c_str(), kUpgradeRowNameWidth, 0, 12, 0);
    DrawShadowText(36, 9, name.c_str(), 0, kUpgradeRowText, kUpgradeRowShadow, 0, 12, 0);
}

void UILapineUpgradeBox_IngredientInfoWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    lapine::BeginItemDrag(lapine::kDragFromRow, m_item, m_moveCount);
}

void UILapineUpgradeBox_IngredientInfoWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    m_selected = 1;
    Invalidate();
    if (m_parent != nullptr) m_parent->SendMsg(this, lapine::kMsgClick);
}

void UILapineUpgradeBox_IngredientInfoWnd::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    if (m_parent != nullptr) m_parent->SendMsg(this, lapine::kMsgTakeItem, m_item.m_index);
}

void UILapineUpgradeBox_IngredientInfoWnd::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    ShowControlBalloon(*this, m_toolTip, 0, -kUpgradeRowBalloonRise);
}

void UILapineUpgradeBox_IngredientInfoWnd::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {
    lapine::ShowItemDescription(m_item);
}

void UILapineUpgradeBox_IngredientInfoWnd::OnWheel(int32_t delta) {
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}
