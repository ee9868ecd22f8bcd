#pragma once

#include <cstdint>
#include <string>

// The hover text balloon. Stand-in: it keeps what it is given; the UI
// framework adds the text layout, the sizing by the text and the drawing.
class UITransBalloonText {
public:
    void Create(int width, int height) {
        m_w = width;
        m_h = height;
    }
    void SetText(const char* text, int lineWidth) {
        m_text = text != nullptr ? text : "";
        m_lineWidth = lineWidth;
    }
    void SetBackColor(uint32_t colour) { m_backColor = colour; }
    void Move(int x, int y) {
        m_x = x;
        m_y = y;
    }

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetWidth() const { return m_w; }
    int GetHeight() const { return m_h; }
    const std::string& GetText() const { return m_text; }
    int GetLineWidth() const { return m_lineWidth; }
    uint32_t GetBackColor() const { return m_backColor; }

    uint32_t m_fontColor = 0;  // 0x00BBGGRR
    uint8_t m_flag = 0;

private:
    int m_x = 0;
    int m_y = 0;
    int m_w = 0;
    int m_h = 0;
    std::string m_text;
    int m_lineWidth = 0;
    uint32_t m_backColor = 0;
};
