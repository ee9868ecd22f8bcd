#pragma once

#include <cstdint>

#include "ui/UIWindow.h"

class UIDisplayCharacter;
class UIShowInfoWnd;

// The base of the styling shop's pages: a page may have a preview of the
// character and the price list of that preview (the favourites page has
// neither). The base draws nothing and swallows every message.
class UIStylingshopTabParentWnd : public UIWindow {
public:
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIDisplayCharacter* GetPreview() const { return m_preview; }
    UIShowInfoWnd* GetPriceList() const { return m_priceList; }

protected:
    // The preview with controls at (0, 0), w x 0.33 by h x 0.6 of the page,
    // and the price list of `mode` created w x h, at (x, y), pricing it.
    void MakePreview(int32_t w, int32_t h);
    void MakePriceList(int32_t mode, int32_t w, int32_t h, int32_t x, int32_t y);

    UIDisplayCharacter* m_preview = nullptr;  // a child
    UIShowInfoWnd* m_priceList = nullptr;     // a child
};
