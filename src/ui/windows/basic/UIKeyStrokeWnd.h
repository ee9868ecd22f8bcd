#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// The pending key strokes of the traditional Chinese input (window id 85):
// the four two-byte reading symbols in a bordered box. For every other
// language it stays blank.
class UIKeyStrokeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 85;
    static constexpr int32_t kTraditionalChinese = 4;
    static constexpr int32_t kSymbolCount = 4;

    UIKeyStrokeWnd();
    ~UIKeyStrokeWnd() override;

    void OnDraw() override;
};
