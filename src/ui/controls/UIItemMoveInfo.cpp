/*
 * Hovering finds or creates the shared tooltip window and sends it the item id; leaving the hover
 * group only hides that window and repaints the entry.
 */
#include "ui/controls/UIItemMoveInfo.h"

#include "ui/UIWindowMgr.h"

UIItemMoveInfo::UIItemMoveInfo() = default;

UIItemMoveInfo::~UIItemMoveInfo() = default;

void UIItemMoveInfo::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    UIWindow* tooltip = g_windowMgr.GetWindow(kTooltipWindowId);
    if (tooltip == nullptr) tooltip = g_windowMgr.MakeWindow(kTooltipWindowId);
    if (tooltip != nullptr) tooltip->SendMsg(this, kMsgShowMoveInfo, m_itemId, 0, 0, 0);
}

void UIItemMoveInfo::OnHoverGroupLeave() {
    g_windowMgr.SetShowWindow(kTooltipWindowId, false);
    Invalidate();
}
