/*
 * SetImage only stores its arguments; OnDraw reads them on each pass, drawing the backing quad
 * first so that the copies land on top of it.
 */
#include "ui/windows/login/UIRPImageWnd2.h"

namespace {

constexpr uint32_t kBaseColour = 0;
constexpr uint32_t kImageColour = 0xFFFFFFFF;

}  // namespace

UIRPImageWnd2::UIRPImageWnd2() : UIFrameWnd(1) {}

UIRPImageWnd2::~UIRPImageWnd2() = default;

void UIRPImageWnd2::SetImage(const char* name, int32_t copies) {
    // A null name is stored as an empty string.
    m_imageName = name != nullptr ? name : "";
    m_copies = copies;
    m_hasImage = 1;
}

void UIRPImageWnd2::OnDraw() {
    if (m_hasImage == 0) return;
    SetColorQuad(m_width, m_height, kBaseColour);
    for (int32_t copy = 0; copy < m_copies; ++copy)
        AddTextureQuad(0, 0, m_imageName.c_str(), kImageColour, 0, 0);
}
