/*
 * Passes a right click on an accessory picture to the parent window, if it has one, along with the
 * button's id and click parameter.
 */
#include "ui/windows/feature1/styleshop/UIAccBitmapButton.h"

void UIAccBitmapButton::OnRBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (m_parent != nullptr) m_parent->SendMsg(this, kMsgRightClick, m_id, m_clickParam, 0, 0);
}
