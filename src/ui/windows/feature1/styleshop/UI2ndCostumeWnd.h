#pragma once

#include <cstdint>

#include "ui/windows/feature1/styleshop/UIStylingshopTabParentWnd.h"

class UI2ndCostumeCheckBox;

// The second-costume page of the styling shop: the preview, a box for the
// normal costume (A) and one for the second costume (B), and the large price
// list.
class UI2ndCostumeWnd : public UIStylingshopTabParentWnd {
public:
    static constexpr int32_t kMsgNormalCostume = 2837;
    static constexpr int32_t kMsgSecondCostume = 2832;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Box A checked for body style 0, box B otherwise.
    void SyncCostumeBoxes();
    UI2ndCostumeCheckBox* GetNormalBox() const { return m_normalBox; }
    UI2ndCostumeCheckBox* GetSecondBox() const { return m_secondBox; }

private:
    UI2ndCostumeCheckBox* MakeBox(int32_t y, int32_t labelMsg);

    UI2ndCostumeCheckBox* m_normalBox = nullptr;  // a child
    UI2ndCostumeCheckBox* m_secondBox = nullptr;  // a child
};
