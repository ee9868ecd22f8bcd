#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIColoringTextViewer;

// A small rounded panel beside the mouse that lists which move restrictions
// of an item apply, one line per restriction. The item-move information
// control opens and fills it while the mouse rests on it.
class UIRoundBoxTooltipWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 276;
    // Message 147: a = item id, fills the panel.
    static constexpr int32_t kMsgShowMoveInfo = 147;
    static constexpr int32_t kCloseId = 186;
    static constexpr uint32_t kTextColour = 0x803B1A;
    static constexpr uint32_t kBorderColour = 0xEFB8B8;
    static constexpr uint32_t kFillColour = 0xEFE7E7;

    UIRoundBoxTooltipWnd();
    ~UIRoundBoxTooltipWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIColoringTextViewer* m_viewer = nullptr;  // child

private:
    // False, with the panel hidden, when no restriction applies.
    bool Fill(int32_t itemId);
};
