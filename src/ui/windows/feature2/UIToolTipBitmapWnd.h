#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

class CBitmapRes;

// A reward icon of the achievement detail pane: a bitmap, a text shown while
// hovered and, for an item reward, the item's own icon over the bitmap that
// a right click describes.
class UIToolTipBitmapWnd : public UIWindow {
public:
    static constexpr int32_t kItemIconX = 20;
    static constexpr int32_t kItemIconY = 15;

    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;

    // A null hover text keeps the stored one; the window takes the size of
    // the bitmap when it loads.
    void Set(const char* bitmapFile, const char* hoverText, int32_t itemId);
    void DrawItemIconAt(int32_t itemId, int32_t x, int32_t y);

    std::string m_hoverText;
    const CBitmapRes* m_background = nullptr;
    int32_t m_itemId = 0;
    int32_t m_iconX = 0;
    int32_t m_iconY = 0;
};
