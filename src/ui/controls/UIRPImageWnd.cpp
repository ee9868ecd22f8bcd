/*
 * Queues a base quad of the window's size and then the same texture over it m_repeatCount times; a
 * count of 0 or less leaves the base quad alone.
 */
#include "ui/controls/UIRPImageWnd.h"

UIRPImageWnd::UIRPImageWnd(const char* textureName, int32_t repeatCount)
    : UIWindow(1), m_textureName(textureName != nullptr ? textureName : ""), m_repeatCount(repeatCount) {}

UIRPImageWnd::~UIRPImageWnd() = default;

void UIRPImageWnd::OnDraw() {
    SetColorQuad(m_width, m_height, 0);
    for (int32_t copy = 0; copy < m_repeatCount; ++copy)
        AddTextureQuad(0, 0, m_textureName.c_str(), 0xFFFFFFFF, 0, 0);
}
