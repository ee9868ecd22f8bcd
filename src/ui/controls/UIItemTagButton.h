#pragma once

#include <cstdint>

#include "data/ItemRecord.h"
#include "ui/controls/UITextButton.h"

// An item link shown in chat, mail and edit lines: it acts on the press,
// sending message 98 with a pointer to its item record.
class UIItemTagButton : public UITextButton {
public:
    static constexpr int32_t kWindowId = 449;

    UIItemTagButton();
    ~UIItemTagButton() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    // Shows the full name as a tooltip only when the caption is shortened.
    void OnMouseHover(int32_t x, int32_t y) override;

    ITEM_RECORD m_item;
    // Set by the owner: the link's x within its line and the line's index.
    int32_t m_xOffset = 0;
    int32_t m_lineIndex = 0;
    int32_t m_textY = 1;
    // A character id the owner keeps to refresh the caption once the
    // character's name is known.
    int32_t m_nameOwnerId = 0;
};
