/*
 * Draws a push button from three bitmap pieces and a two-tone caption, both chosen by the button's
 * state. SetText fixes the width and the caption, and OnDraw then paints the face first and the
 * caption over it. The disabled flag is tested before the state, so it wins over hover and
 * pressed.
 */
#include "ui/controls/UIBasicButton.h"

#include <string>
#include <vector>

#include "ui/UIResBitmap.h"

namespace {

constexpr uint32_t kTransparentKey = 0xFFFF00FF;
constexpr int32_t kCaptionHeight = 12;
constexpr int32_t kHandledState = 3;
constexpr const char* kFaceFolder = "유저인터페이스\\basic_interface\\";

struct CaptionColours {
    uint32_t first;
    int32_t firstShift;  // the first copy is drawn this far right and down
    uint32_t second;
    int32_t secondShift;
};

constexpr CaptionColours kDisabledCaption{0xE2E2E2, 0, 0x6F6F6F, 1};
constexpr CaptionColours kNormalCaption{0xD7D7D7, 1, 0x000000, 0};
constexpr CaptionColours kHoverCaption{0xC7A796, 1, 0x000000, 0};
constexpr CaptionColours kPressedCaption{0xFFFFFF, 0, 0x000000, 1};

}  // namespace

UIBasicButton::UIBasicButton() { m_height = kDefaultHeight; }

UIBasicButton::~UIBasicButton() = default;

bool UIBasicButton::SetText(int32_t width, const char* text) {
    if (text == nullptr) return false;
    Resize(width, m_height);
    m_caption = text;
    // By now the new width and caption are already stored, so a false result for a caption that is
    // too wide doesn't undo them; it only skips the redraw request.
    if (GetTextWidth(m_caption.c_str(), 0, 0, kCaptionHeight, false, false) > width) return false;
    Invalidate();
    return true;
}

std::vector<int32_t> UIBasicButton::MiddlePieceXs(int32_t width) {
    std::vector<int32_t> xs;
    const int32_t count = (width - 2 * kPieceWidth) / kPieceWidth + 1;
    // The last piece is pulled back to end where the right piece starts, overlapping its neighbour
    // if need be. Width 40 gives 6, 12, 18, 24 and 28; width 36 gives 24 twice, which just draws
    // the same piece again.
    for (int32_t i = 1; i <= count; ++i) xs.push_back(i == count ? width - 2 * kPieceWidth : kPieceWidth * i);
    return xs;
}

void UIBasicButton::DrawFace(const char* look) {
    const std::string prefix = std::string(kFaceFolder) + look;
    DrawBitmap(0, 0, LoadUIBitmap((prefix + "_left.bmp").c_str()), true);
    const CBitmapRes* middle = LoadUIBitmap((prefix + "_mid.bmp").c_str());
    for (const int32_t x : MiddlePieceXs(m_width)) DrawBitmap(x, 0, middle, true);
    DrawBitmap(m_width - kPieceWidth, 0, LoadUIBitmap((prefix + "_right.bmp").c_str()), true);
}

void UIBasicButton::DrawCaption() {
    const CaptionColours& colours = m_disabled                 ? kDisabledCaption
                                    : m_state == kStateHover   ? kHoverCaption
                                    : m_state == kStatePressed ? kPressedCaption
                                                               : kNormalCaption;
    const char* text = m_caption.c_str();
    const int32_t cx =
        static_cast<int32_t>((m_width - GetTextWidth(text, 0, 0, kCaptionHeight, false, false)) * 0.5);
    const int32_t cy =
        static_cast<int32_t>((m_height - GetTextHeight(text, 0, 0, kCaptionHeight, false, false)) * 0.5);
    DrawTextAt(cx + colours.firstShift, cy + colours.firstShift, text, 0, 0, kCaptionHeight, colours.first,
               false, false);
    // Drawn last so that it covers the first copy; the one-pixel offset between the two leaves an
    // edge of the first colour showing.
    DrawTextAt(cx + colours.secondShift, cy + colours.secondShift, text, 0, 0, kCaptionHeight, colours.second,
               false, false);
}

void UIBasicButton::OnDraw() {
    ClearDC(kTransparentKey);
    // An enabled button in this state gets no face and no caption, only the key colour; a disabled
    // one is still drawn in full.
    if (m_disabled || m_state != kHandledState) {
        const char* look = m_disabled                 ? "btn_disable"
                           : m_state == kStateHover   ? "btn_over"
                           : m_state == kStatePressed ? "btn_press"
                                                      : "btn_out";
        DrawFace(look);
        DrawCaption();
    }
    if (m_invalidateParent == 1 && m_parent != nullptr) m_parent->Invalidate();
}
