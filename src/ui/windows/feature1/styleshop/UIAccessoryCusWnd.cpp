/*
 * Lays out the accessory page of the shop: preview and price list on the left, scrolling showcase
 * on the right, all placed as fractions of the page size. The showcase handles clicks on its own
 * buttons and reaches this page's preview through the shop, so the page itself has little to do
 * with messages.
 */
#include "ui/windows/feature1/styleshop/UIAccessoryCusWnd.h"

#include "ui/UIResBitmap.h"
#include "ui/windows/feature1/styleshop/StyleShopAids.h"
#include "ui/windows/feature1/styleshop/UIAccessoryShowCase.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace {
constexpr int32_t kShowCaseTop = 5;
}  // namespace

void UIAccessoryCusWnd::OnCreate(int32_t w, int32_t h) {
    MakePreview(w, h);
    MakePriceList(UIStylingShopWnd::kAccessoryTabId, static_cast<int32_t>(w * 0.35),
                  static_cast<int32_t>(h * 0.4), 0, static_cast<int32_t>(h * 0.6));
    m_showCase = new UIAccessoryShowCase(static_cast<int32_t>(w * 0.6), h);
    m_showCase->m_id = 0;
    m_showCase->Move(static_cast<int32_t>(w * 0.38), kShowCaseTop);
    AddChild(m_showCase);
}

void UIAccessoryCusWnd::OnDraw() {
    ClearDC(kStyleShopWhite);
    DrawBitmap(119, 0, LoadUIBitmap("유저인터페이스\\styleshop\\line_dotted_2px.bmp"), true);
}

intptr_t UIAccessoryCusWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    // Commands end here with a repaint; the base handler gets the other messages only.
    if (message == kWndMsgCommand) {
        Invalidate();
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
