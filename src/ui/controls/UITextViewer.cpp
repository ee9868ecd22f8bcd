#include "ui/controls/UITextViewer.h"

#include "ui/UIResBitmap.h"
#include "ui/controls/TextLineBreaking.h"

namespace {

constexpr uint32_t kTransparentKey = 0xFFFF00FF;
constexpr uint32_t kOpaqueBack = 0xFFFFFFFF;

}  // namespace

UITextViewer::UITextViewer() : UIWindow(0) { m_textColour = GetColorChipGdi(18, 2); }

UITextViewer::~UITextViewer() = default;

void UITextViewer::Create(int32_t x, int32_t y, int32_t w, int32_t h, bool transparent) {
    m_transparent = transparent;
    UIWindow::Create(w, h);
    Move(x, y);
}

void UITextViewer::ClearItems() {
    m_lines.clear();
    Invalidate();
}

void UITextViewer::OnDraw() {
    ClearDC(m_transparent ? kTransparentKey : kOpaqueBack);
    int32_t y = 0;
    for (const std::string& line : m_lines) {
        if (y >= m_height) break;
        DrawTextAt(0, y, line.c_str(), 0, 0, 12, m_textColour, false, false);
        y += kLineHeight;
    }
}

intptr_t UITextViewer::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    if (message != kMsgAddText) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    const char* text = reinterpret_cast<const char*>(a1);
    if (text == nullptr) return 0;
    const int32_t perLine = (a2 == 0) ? kDefaultCharsPerLine : static_cast<int32_t>(a2);
    WrapTextToLines(text, m_lines, perLine);
    Invalidate();
    return 0;
}
