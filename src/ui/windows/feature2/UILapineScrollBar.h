#pragma once

#include <cstdint>

#include "ui/controls/UIScrollBar.h"

// The slim scroll bar of the lapine box lists: a track and a thumb drawn
// from the lapine pictures instead of the system look.
class UILapineScrollBar : public UIScrollBar {
public:
    static constexpr int32_t kWidth = 9;

    void OnDraw() override;

    int32_t m_extra = 0;

private:
    // Draws `name` repeated down from `top` to fill `length` pixels.
    void DrawRepeated(const char* name, int32_t top, int32_t length);
};
