#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

// The pushcart look chooser (window 95): one animated sprite button per
// offered cart style, five to a row. Made plainly it offers the styles the
// character's base level allows; message 34 replaces them with a list from
// the server together with a value that goes back with the choice.
class UISelectCartWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 95;
    // Message 34: a1 the style bytes, a2 their count, a3 the request value.
    static constexpr int32_t kMsgSetStyles = 34;
    // The style buttons' ids are this base plus the style.
    static constexpr int32_t kStyleButtonBase = 9000;
    // Game-mode request: change the cart to (style, request value).
    static constexpr int32_t kModeMsgCartStyle = 154;
    static constexpr int32_t kTitleMsg = 659;
    static constexpr int32_t kRowHeight = 98;
    static constexpr int32_t kStylesPerRow = 5;
    // Cart styles run from 0 to 13.
    static constexpr int32_t kLastStyle = 13;

    UISelectCartWnd();
    ~UISelectCartWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // A style button at position index `position`.
    void AddCartButton(int32_t position, int32_t style);

    // The sprite name of a style; empty for a number outside 0 to 13.
    static std::string GetCartSpriteName(int32_t style);
    // The styles a character of base level `level` may choose.
    static std::vector<int32_t> StylesForBaseLevel(int32_t level);

    int32_t m_requestValue = 0;
    std::vector<int32_t> m_styles;

private:
    void AddButtonsAndFit();
    void SetStylesFromList(const uint8_t* list, int32_t count, int32_t value);
    void Choose(int32_t buttonId);
};
