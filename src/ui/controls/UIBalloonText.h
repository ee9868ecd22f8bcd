#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

// A small floating window showing a few lines of text. It never takes the
// mouse: hit tests pass through it. The base draws plain lines on white; the
// balloon variants replace the drawing.
class UIBalloonText : public UIWindow {
public:
    UIBalloonText();

    bool IsEnabled() override;
    void OnProcess() override;
    void OnDraw() override;

    // Refills the lines from `text` broken at `byteLimit` bytes; nothing for
    // an empty text. The size stays.
    void SetWrappedText(const char* text, int32_t byteLimit);
    // Replaces line `index` (-1: the last line) when that line is not empty.
    void ReplaceLine(const char* text, int32_t index);

    int32_t m_fontHeight = 12;
    std::vector<std::string> m_lines;
    uint32_t m_textColor = 0xFFFFFF;  // GDI colour
    uint32_t m_shadowColor = 0;       // shadow, or the outline of name tags
    int16_t m_fontStyle = 0;          // special face of the translucent balloon
    uint8_t m_colorCodes = 0;         // lines carry colour codes ("^RRGGBB")
};
