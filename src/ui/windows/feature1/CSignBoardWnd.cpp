/*
 * Draws the small window of a labelled sign: a background, an icon over it and a child label for
 * the text. OnCreate sizes the window and builds the label, OnDraw paints the two pictures, and
 * ApplyTextColor passes the parsed m_colour to the label.
 */
#include "ui/windows/feature1/CSignBoardWnd.h"

#include <cstdlib>

#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr const char* kSignWndBackground = "유저인터페이스\\signboard\\bg_signboard.bmp";
constexpr int32_t kSignWndLabelWidth = 126;
constexpr int32_t kSignWndLabelHeight = 14;
constexpr int32_t kSignWndLabelX = 30;
constexpr int32_t kSignWndLabelFontHeight = 12;
constexpr int32_t kSignWndIconOffset = 5;
constexpr uint32_t kSignWndTransparentKey = 0xFFFF00FF;

}  // namespace

CSignBoardWnd::CSignBoardWnd() : UIWindow(0) {}

CSignBoardWnd::~CSignBoardWnd() = default;

void CSignBoardWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // The resize comes before the label is placed because the label's position uses m_height. If
    // the background does not load, the window keeps the size it had.
    if (const CBitmapRes* background = LoadUIBitmap(kSignWndBackground))
        Resize(background->GetWidth(), background->GetHeight());
    m_label = new UIStaticText();
    m_label->Create(kSignWndLabelWidth, kSignWndLabelHeight);
    // 7 is half the label height, which centres the label: a window 40 high puts it at 20 - 7 =
    // 13, covering 13 to 27.
    m_label->Move(kSignWndLabelX, m_height / 2 - 7);
    m_label->SetText("", 0);
    m_label->SetFont(0, kSignWndLabelFontHeight, 0, 0);
    m_label->SetTextColor(158, 189, 255);
    AddChild(m_label);
}

void CSignBoardWnd::OnDraw() {
    ClearDC(kSignWndTransparentKey);
    DrawBitmap(0, 0, LoadUIBitmap(kSignWndBackground), false);
    DrawBitmap(kSignWndIconOffset, kSignWndIconOffset, LoadUIBitmap(m_icon.c_str()), true);
}

// "255,128,0" and "#FF8000" both give 255, 128, 0. The '#' form is read last, so it wins if a text
// holds both.
CSignBoardWnd::Colour CSignBoardWnd::ParseColour(const std::string& text) {
    Colour colour;
    if (text.empty()) return colour;
    if (text.find(',') != std::string::npos) {
        int32_t* components[] = {&colour.red, &colour.green, &colour.blue};
        size_t start = 0;
        for (int32_t* component : components) {
            const size_t end = text.find(',', start);
            *component = std::atoi(text.substr(start, end - start).c_str());
            // After the last comma the piece runs to the end of the text. With fewer than three
            // numbers the rest stay 0: "10,20" gives 10, 20, 0.
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    const size_t hash = text.find('#');
    if (hash != std::string::npos) {
        const auto value = static_cast<uint32_t>(std::strtoul(text.c_str() + hash + 1, nullptr, 16));
        colour.red = static_cast<int32_t>((value >> 16) & 0xFF);
        colour.green = static_cast<int32_t>((value >> 8) & 0xFF);
        colour.blue = static_cast<int32_t>(value & 0xFF);
    }
    return colour;
}

void CSignBoardWnd::ApplyTextColor() {
    const Colour colour = ParseColour(m_colour);
    // Before OnCreate there is no label and the call does nothing.
    if (m_label != nullptr) m_label->SetTextColor(colour.red, colour.green, colour.blue);
}
