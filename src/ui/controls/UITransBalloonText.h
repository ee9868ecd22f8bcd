#pragma once

#include <cstdint>
#include <vector>

#include "ui/controls/UIBalloonText.h"

// The balloon of hover texts and notices: lines with a drop shadow over a
// translucent backing box (drawn by the window manager from GetBackRect)
// inside a grey cut-corner frame; each line may have its own colour, and the
// lines may use one of nine special faces.
class UITransBalloonText : public UIBalloonText {
public:
    static constexpr uint32_t kDefaultBackColor = 0x66000000;  // ARGB
    static constexpr uint32_t kDefaultFrameColor = 0x5C5C5C;   // GDI colour

    // The font slot of a special face (0 the default face, 1..9).
    static int32_t FontSlotOf(int32_t fontStyle);

    void Resize(int32_t w, int32_t h) override;
    void Move(int32_t x, int32_t y) override;
    bool GetBackRect(BackRect& rect) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;

    // Refills the lines from `text` broken at `byteLimit` bytes (colour codes
    // and item references kept when `m_colorCodes` is set) and fits the
    // balloon to them; false, with the lines kept, for an empty text.
    bool SetText(const char* text, int32_t byteLimit);
    void AddLine(const char* text);
    void AddColoredLine(const char* text, uint32_t colour);
    // Replaces every line and line colour with one coloured line.
    void SetColoredText(const char* text, uint32_t colour);
    void SetFontHeight(int32_t height);
    void SetBackColor(uint32_t colour);
    // Sizes the balloon to its lines.
    void Fit();

    // x, y, width and height follow the window; the colour is ARGB.
    BackRect m_backRect;
    std::vector<uint32_t> m_lineColors;  // 0 or missing: m_textColor
    uint32_t m_frameColor = kDefaultFrameColor;

protected:
    // The colour line `index` is drawn in.
    uint32_t LineColor(size_t index) const;
};

// A balloon showing only its first line, white with colour codes.
class UIColorTransBalloonText : public UITransBalloonText {
public:
    void OnDraw() override;
};

// The achievement notice: bold shadowed lines centred both ways, without
// frame, in a chosen font slot.
class UIAchBalloonText : public UITransBalloonText {
public:
    void OnDraw() override;

    int32_t m_fontIndex = 0;
};
