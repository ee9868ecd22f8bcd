#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// The roulette icon beside the new-mail icon (window 268): a click asks the
// server to open the roulette while its board is not open. Draws nothing
// itself.
class UIOpenRoulletteWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 268;
    static constexpr int32_t kIconButtonId = 177;
    static constexpr uint16_t kOpenRequestId = 0x0A19;

    UIOpenRoulletteWnd();
    ~UIOpenRoulletteWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

// The icon button of the two service icons: one bitmap for the normal, hover
// and pressed faces, sized to it, at (0, 0).
void AddServiceIconButton(UIWindow& parent, const char* bitmapName, int32_t id);
