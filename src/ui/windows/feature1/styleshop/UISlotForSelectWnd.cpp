/*
 * Clears itself to the transparent colour and passes mouse presses and double clicks to its parent
 * as messages, or drops them without a parent.
 */
#include "ui/windows/feature1/styleshop/UISlotForSelectWnd.h"

#include "ui/windows/feature1/styleshop/StyleShopAids.h"

void UISlotForSelectWnd::OnDraw() { ClearDC(kStyleShopTransparent); }

void UISlotForSelectWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (m_parent != nullptr) m_parent->SendMsg(nullptr, kWndMsgCommand, kCatcherId, x, y, 0);
}

void UISlotForSelectWnd::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    if (m_parent != nullptr) m_parent->SendMsg(nullptr, kMsgDoubleClick, 0, 0, 0, 0);
}
