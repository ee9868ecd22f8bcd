/*
 * Stacks a preview above a price list, at 60 and 40 percent of the slot's height, and answers
 * commands with a redraw of the slot instead of handing them to the base class.
 */
#include "ui/windows/feature1/styleshop/UISlotOfMyStyleWnd.h"

#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIShowInfoWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace {
constexpr int32_t kSlotPreviewTop = 5;
constexpr int32_t kSlotShadowX = 30;
constexpr int32_t kSlotShadowY = 76;
}  // namespace

void UISlotOfMyStyleWnd::OnCreate(int32_t w, int32_t h) {
    m_preview = new UIDisplayCharacter(true);
    m_preview->Create(w, static_cast<int32_t>(h * 0.6));
    m_preview->Move(0, kSlotPreviewTop);
    m_preview->SetShadowPosition(kSlotShadowX, kSlotShadowY);
    AddChild(m_preview);
    // The list begins where the preview ends: h = 200 gives a preview 120 high from 5, and a list
    // 80 high from 125.
    MakePriceList(UIStylingShopWnd::kFavouriteTabId, w, static_cast<int32_t>(h * 0.4), 0,
                  static_cast<int32_t>(h * 0.6 + kSlotPreviewTop));
}

void UISlotOfMyStyleWnd::OnDraw() {}

intptr_t UISlotOfMyStyleWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    if (message != kWndMsgCommand) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    Invalidate();
    return 0;
}
