#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIStaticBitmap;

// The chooser of the ground arrows' icon set: eight cells in two rows, the
// chosen one under a highlight; a click tells the navigation window.
class UINavigationroadiconWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 306;
    // The navigation window's message that sets the icon set.
    static constexpr int32_t kMsgSetRoadIcon = 40;

    struct Cell {
        int32_t x = 0;
        int32_t y = 0;
    };
    // The highlight's place for set n (1 to 8; other values as the window
    // places them: x 0, the first row below 5).
    static Cell CellOf(int32_t n);
    // The set under a window point; 0 for none.
    static int32_t SetAt(int32_t x, int32_t y);

    UINavigationroadiconWnd();
    ~UINavigationroadiconWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIStaticBitmap* m_highlight = nullptr;  // a child
};
