/*
 * Paints an item row and turns mouse input on it into drags, selection and balloons. A release
 * marks the row first and then sends the click message to the parent, whose handler clears the
 * mark on the other rows, so the list and not the row keeps the selection single. Drawing and both
 * left-button handlers ask IsEnabled, which a derived row can override.
 */
#include "ui/windows/feature2/UILapineItemRowWnd.h"

#include "ui/controls/ControlMouse.h"
#include "ui/windows/feature2/LapineBoxCommon.h"

namespace {

constexpr uint32_t kLapineRowShadow = 0xE0E0E0;
constexpr uint32_t kLapineRowText = 0x000000;
constexpr uint32_t kLapineRowDimmedText = 0x969696;
constexpr int32_t kLapineRowNameWidth = 100;
constexpr int32_t kLapineRowBalloonRise = 20;

}  // namespace

void UILapineItemRowWnd::Move(int32_t x, int32_t y) { UIWindow::Move(x, y); }

void UILapineItemRowWnd::OnDraw() {
    ClearDC(lapine::kListBackColour);
    if (m_selected != 0) lapine::DrawLapineBitmap(*this, "list_selected_item.bmp", 32, 0);
    const bool enabled = IsEnabled();
    if (enabled) {
        DrawItemIcon(4, 3, &m_item, false, false);
    } else {
        DrawTintedItemIcon(0, 4, 3, &m_item, false, false);
    }
    // Only this drawn copy is shortened to the name column; m_nameText keeps the full name.
    const std::string name = EllipsizeTaggedString(m_item.m_nameText.c_str(), kLapineRowNameWidth, 0, 12, 0);
    DrawShadowText(36, 9, name.c_str(), 0, enabled ? kLapineRowText : kLapineRowDimmedText, kLapineRowShadow,
                   0, 12, 0);
}

void UILapineItemRowWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    if (IsEnabled()) lapine::BeginItemDrag(lapine::kDragFromRow, m_item, m_moveCount);
}

void UILapineItemRowWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (!IsEnabled()) return;
    m_selected = 1;
    Invalidate();
    if (m_parent != nullptr) m_parent->SendMsg(this, lapine::kMsgClick);
}

void UILapineItemRowWnd::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    ShowControlBalloon(*this, m_toolTip, 0, -kLapineRowBalloonRise);
}

void UILapineItemRowWnd::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) { lapine::ShowItemDescription(m_item); }

void UILapineItemRowWnd::OnWheel(int32_t delta) {
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}
