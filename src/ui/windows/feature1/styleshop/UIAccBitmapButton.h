#pragma once

#include <cstdint>

#include "ui/controls/UIBitmapButton.h"

// An accessory of the styling shop's showcase: its headgear group (0 top,
// 1 mid, 2 bottom) and item id; a right click asks for its description.
class UIAccBitmapButton : public UIBitmapButton {
public:
    static constexpr int32_t kButtonId = 174;
    static constexpr int32_t kMsgRightClick = 101;

    void OnRBtnUp(int32_t x, int32_t y) override;

    int32_t m_group = 0;
    int32_t m_itemId = 0;
};
