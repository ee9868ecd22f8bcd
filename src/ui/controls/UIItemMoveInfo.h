#pragma once

#include <cstdint>

#include "data/ItemRecord.h"
#include "ui/controls/UITextButton.h"

// An item entry whose hover lists the item's move restrictions in the
// tooltip window (window id 276) next to the pointer.
class UIItemMoveInfo : public UITextButton {
public:
    static constexpr int32_t kTooltipWindowId = 276;
    static constexpr int32_t kMsgShowMoveInfo = 147;

    UIItemMoveInfo();
    ~UIItemMoveInfo() override;

    void OnMouseHover(int32_t x, int32_t y) override;
    void OnHoverGroupLeave() override;

    int32_t m_itemId = 0;
    ITEM_RECORD m_item;
};
