#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIBitmapButton.h"

// The job picture in front of a messenger row. It can be drawn grey (an
// offline member) and hands its clicks on to the messenger window, so that a
// click on the icon acts like a click on its row.
class UIJobIconButton : public UIBitmapButton {
public:
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;

    // The same picture for the normal, hover and pressed faces. The button
    // keeps its size: job pictures are all drawn in one box.
    void SetFaces(const std::string& bitmapName);

    int32_t m_grey = 0;  // 1: drawn grey
};
