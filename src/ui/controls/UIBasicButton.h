#pragma once

#include <cstdint>
#include <vector>

#include "ui/controls/UIButton.h"

// The standard push button: a caption on a three-slice face (left, middle
// and right pieces of 6 pixels) from the basic interface bitmaps, one set per
// look (normal, hover, pressed, disabled).
class UIBasicButton : public UIButton {
public:
    static constexpr int32_t kPieceWidth = 6;
    static constexpr int32_t kDefaultHeight = 20;

    UIBasicButton();
    ~UIBasicButton() override;

    void OnDraw() override;

    // Resizes the button to (width, its height) and stores the caption.
    // False for a null text (nothing changes) and for a caption wider than
    // the width in the default font at height 12.
    bool SetText(int32_t width, const char* text);

    // The x of each middle piece for a button `width` pixels wide.
    static std::vector<int32_t> MiddlePieceXs(int32_t width);

    // When set, the parent is invalidated after every draw (the caption is
    // UIButton::m_caption).
    int32_t m_invalidateParent = 0;

private:
    void DrawFace(const char* look);
    void DrawCaption();
};
