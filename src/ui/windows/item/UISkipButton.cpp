/*
 * Paints the button afresh on each draw: the face is filled first, then the caption is measured,
 * placed and coloured by the current button state, so nothing is kept between draws.
 */
#include "ui/windows/item/UISkipButton.h"

namespace {

constexpr uint32_t kSkipButtonFace = 0xFF000000;
// The caption's font: kind 0, bold.
constexpr int32_t kSkipButtonFont = 0;
constexpr int32_t kSkipButtonBold = 1;
// The caption sits this far right of the centre.
constexpr int32_t kSkipButtonCaptionShift = 5;

}  // namespace

UISkipButton::UISkipButton() = default;

UISkipButton::~UISkipButton() = default;

void UISkipButton::OnDraw() {
    ClearDC(kSkipButtonFace);
    const int32_t textWidth = GetTextWidth(kCaption, 0, kSkipButtonFont, kCaptionHeight, kSkipButtonBold, 0);
    const int32_t textHeight = GetTextHeight(kCaption, 0, kSkipButtonFont, kCaptionHeight, kSkipButtonBold, 0);
    // Both measurements pass the same font, height and bold values as the drawing call, or the
    // centring would be off. A caption 67 wide on a face 127 wide starts at 30 + 5 = 35.
    const int32_t x = (m_width - textWidth) / 2 + kSkipButtonCaptionShift;
    const int32_t y = (m_height - textHeight) / 2;
    const uint32_t colour = m_state == kStateHover ? kHoverColour : kNormalColour;
    DrawTextAt(x, y, kCaption, 0, kSkipButtonFont, kCaptionHeight, colour, kSkipButtonBold, 0);
}
