#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

class UIStaticText;

// The window of a labelled sign: its background picture, a small picture at
// (5, 5) and one line of text in the sign's colour.
class CSignBoardWnd : public UIWindow {
public:
    struct Colour {
        int32_t red = 0;
        int32_t green = 0;
        int32_t blue = 0;
    };

    CSignBoardWnd();
    ~CSignBoardWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;

    // Gives the label the colour of m_colour.
    void ApplyTextColor();
    // A colour text: three decimal numbers separated by commas, or "#" and
    // hexadecimal digits; anything else is black.
    static Colour ParseColour(const std::string& text);

    UIStaticText* m_label = nullptr;  // child
    std::string m_text;
    std::string m_icon;
    std::string m_colour;
};
