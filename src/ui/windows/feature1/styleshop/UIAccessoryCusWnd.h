#pragma once

#include <cstdint>

#include "ui/windows/feature1/styleshop/UIStylingshopTabParentWnd.h"

class UIAccessoryShowCase;

// The accessory page of the styling shop: the preview, a small price list
// under it and the showcase of headgear accessories.
class UIAccessoryCusWnd : public UIStylingshopTabParentWnd {
public:
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIAccessoryShowCase* GetShowCase() const { return m_showCase; }

private:
    UIAccessoryShowCase* m_showCase = nullptr;  // a child
};
