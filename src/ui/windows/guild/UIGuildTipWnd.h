#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UITextViewer;

// The guild tips (window 214): every line of the tips of "GuildTip.txt" in
// a scrolling viewer and a close button. Enter and Escape do nothing.
class UIGuildTipWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 214;
    static constexpr int32_t kCloseId = 186;
    // Tip lines wrap at this many characters.
    static constexpr int32_t kCharsPerLine = 50;

    UIGuildTipWnd();
    ~UIGuildTipWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UITextViewer* m_tipViewer = nullptr;      // child
    UIBitmapButton* m_closeButton = nullptr;  // child
};
