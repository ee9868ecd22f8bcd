#pragma once

#include <cstdint>

#include "ui/windows/feature1/styleshop/UIStylingshopTabParentWnd.h"

// A favourite slot of the styling shop: a preview without controls and the
// small price list of the saved look.
class UISlotOfMyStyleWnd : public UIStylingshopTabParentWnd {
public:
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};
