/*
 * Supplies do-nothing handlers for the shop's pages and builds their two optional children;
 * MakePreview must come before MakePriceList, which hands on m_preview as it stands.
 */
#include "ui/windows/feature1/styleshop/UIStylingshopTabParentWnd.h"

#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIShowInfoWnd.h"

void UIStylingshopTabParentWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

void UIStylingshopTabParentWnd::OnDraw() {}

intptr_t UIStylingshopTabParentWnd::SendMsg(UIWindow* /*sender*/, int32_t /*message*/, intptr_t /*a1*/,
                                            intptr_t /*a2*/, intptr_t /*a3*/, intptr_t /*a4*/) {
    return 0;
}

void UIStylingshopTabParentWnd::MakePreview(int32_t w, int32_t h) {
    m_preview = new UIDisplayCharacter();
    // A page of 362 by 204 gets a preview of 119 by 122, fractions cut off.
    m_preview->Create(static_cast<int32_t>(w * 0.33), static_cast<int32_t>(h * 0.6));
    m_preview->Move(0, 0);
    AddChild(m_preview);
}

void UIStylingshopTabParentWnd::MakePriceList(int32_t mode, int32_t w, int32_t h, int32_t x, int32_t y) {
    m_priceList = new UIShowInfoWnd();
    m_priceList->Create(w, h);
    m_priceList->SetMode(mode);
    m_priceList->Move(x, y);
    // Null if no preview was made first.
    m_priceList->SetPreview(m_preview);
    AddChild(m_priceList);
}
