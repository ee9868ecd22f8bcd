/*
 * Keeps the latest composition text and fits the box to it: each text message measures the string,
 * resizes the window if needed and asks for a redraw.
 */
#include "ui/windows/basic/UICompositionWnd.h"

#include <algorithm>

namespace {

constexpr int32_t kCompositionCompositionFontHeight = 12;
constexpr int32_t kCompositionTextMargin = 20;

}  // namespace

UICompositionWnd::UICompositionWnd() { m_id = kWindowId; }

UICompositionWnd::~UICompositionWnd() = default;

int32_t UICompositionWnd::WidthForText(int32_t textWidth) {
    int32_t width = textWidth + kCompositionTextMargin;
    // A text of 50 pixels needs 70 with the margin and is rounded up to 84. An empty text gives
    // 20, then 28, and the minimum raises that to 34.
    if (width % kWidthStep != 0) width += kWidthStep - width % kWidthStep;
    return std::max(width, kMinWidth);
}

intptr_t UICompositionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message != kMsgSetText) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    const char* text = reinterpret_cast<const char*>(a1);
    if (text == nullptr) return 0;
    m_compText = text;
    const int32_t width = WidthForText(GetTextWidth(text, 0, 0, kCompositionCompositionFontHeight, 0, 0));
    if (width != m_width) Resize(width, kHeight);
    // Needed even when the width stays the same, since the text inside may differ.
    Invalidate();
    return 0;
}

void UICompositionWnd::OnDraw() {
    DrawSysBox(0, 0, m_width, m_height);
    DrawTextAt(10, 12, m_compText.c_str(), 0, 0, kCompositionCompositionFontHeight, 0, 0, 0);
}
