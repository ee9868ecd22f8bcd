#pragma once

#include <cstdint>

#include "ui/controls/UITextViewer.h"

// The text viewer of the achievement panes: one colour, an optional outline
// and strike-through; a click reports the viewer's window id to the parent
// (message 145), which jumps to the achievement of that id.
class UIAchTV : public UITextViewer {
public:
    static constexpr int32_t kMsgLinkClicked = 145;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void ClearItems() override;

    int32_t m_noLink = 0;
    uint32_t m_achTextColour = 0;  // 0x00BBGGRR
    uint32_t m_outlineColour = 0;  // 0: no outline
    int32_t m_strikeThrough = 0;
};
