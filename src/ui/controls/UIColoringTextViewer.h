#pragma once

#include <cstdint>

#include "ui/controls/UIListBox.h"

// A list of lines drawn with the colour-code text drawing ("^RRGGBB" switches
// the colour from there on). Drawing starts in the text colour and writes
// the last colour back into it, so later lines and later redraws go on in
// the colour the previous line ended with.
class UIColoringTextViewer : public UIListBox {
public:
    // Message 29: a = the text, wrapped into lines that become the items.
    static constexpr int32_t kMsgSetText = 29;
    static constexpr int32_t kWrapBudget = 35;
    static constexpr int32_t kFontHeight = 12;

    UIColoringTextViewer();
    ~UIColoringTextViewer() override;

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    uint32_t m_textColour = 0;  // 0x00BBGGRR
    int32_t m_lineLimit = 0;    // 0: as many lines as fit
};
