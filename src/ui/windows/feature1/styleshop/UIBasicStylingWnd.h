#pragma once

#include <cstdint>
#include <vector>

#include "ui/windows/feature1/styleshop/UIStylingshopTabParentWnd.h"

class UIStylingShopButton;

// The hair page of the styling shop: the preview with its hair-style and
// clothes-colour arrows, one colour chip per hair colour of the goods table
// (chip k stands for hair palette k) and the large price list.
class UIBasicStylingWnd : public UIStylingshopTabParentWnd {
public:
    static constexpr int32_t kChipId = 480;
    static constexpr int32_t kMsgNoColouring = 2834;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    const std::vector<UIStylingShopButton*>& GetChips() const { return m_chips; }

private:
    void MakeChips();
    void ApplyChip(size_t chip);

    std::vector<UIStylingShopButton*> m_chips;  // children
};
