/*
 * Paints the bar from bitmaps: the track first, then a thumb whose length and place are scaled
 * from the visible, total and position values. The hot part picks the thumb's set of pictures, and
 * the middle pieces of track and thumb are both tiled by DrawRepeated.
 */
#include "ui/windows/feature2/UILapineScrollBar.h"

#include <string>

#include "resource/CBitmapRes.h"
#include "ui/windows/feature2/LapineBoxCommon.h"

namespace {

// The colour key with full alpha: what is not drawn stays see-through.
constexpr uint32_t kLapineBarKey = 0xFFFF00FF;

int32_t LapineBarHeightOf(const CBitmapRes* bitmap) { return bitmap != nullptr ? bitmap->GetHeight() : 0; }

// The thumb face of the bar's hot part; empty when the thumb is not drawn.
std::string LapineThumbFace(int32_t hotPart) {
    if (hotPart == UIScrollBar::kHotNone) return "out";
    if (hotPart == UIScrollBar::kHotThumb) return "over";
    if (hotPart == UIScrollBar::kHotThumbPressed) return "press";
    return "";
}

}  // namespace

void UILapineScrollBar::DrawRepeated(const char* name, int32_t top, int32_t length) {
    const CBitmapRes* piece = lapine::LoadLapineBitmap(name);
    const int32_t step = LapineBarHeightOf(piece);
    // A picture that did not load gives step 0, which would divide by zero below. A length of zero
    // or less means the end pieces already fill the space.
    if (step <= 0 || length <= 0) return;
    // Rounds up, so the last tile may run past the length: 25 pixels in steps of 10 give (25 + 9)
    // / 10 = 3 tiles, 30 pixels in all.
    const int32_t count = (length + step - 1) / step;
    for (int32_t n = 0; n < count; ++n) DrawBitmap(0, top + n * step, piece, true);
}

void UILapineScrollBar::OnDraw() {
    ClearDC(kLapineBarKey);
    // With no scroll range the bar stays see-through.
    if (m_maximum == 0) return;
    if (m_orientation == kVertical) {
        const CBitmapRes* top = lapine::LoadLapineBitmap("scrollbar_bg_top.bmp");
        const CBitmapRes* bottom = lapine::LoadLapineBitmap("scrollbar_bg_btm.bmp");
        const int32_t topHeight = LapineBarHeightOf(top);
        const int32_t bottomHeight = LapineBarHeightOf(bottom);
        const int32_t length = GetLength();
        const int32_t track = length - topHeight - bottomHeight;
        DrawBitmap(0, 0, top, true);
        DrawBitmap(0, length - bottomHeight, bottom, true);
        DrawRepeated("scrollbar_bg_mid.bmp", topHeight, track);

        const std::string face = LapineThumbFace(m_hotPart);
        if (!face.empty() && m_total > 0) {
            // Multiplying before dividing keeps the integer result from truncating to 0. A track
            // of 200 with 50 of 400 visible gives a thumb of 25, and position 100 puts it 50 below
            // the top piece.
            const int32_t thumbLength = track * m_visible / m_total;
            const int32_t offset = track * m_pos / m_total;
            const std::string stem = "scrollbar_thumb_" + face + "_";
            const CBitmapRes* thumbTop = lapine::LoadLapineBitmap(stem + "top.bmp");
            const CBitmapRes* thumbBottom = lapine::LoadLapineBitmap(stem + "btm.bmp");
            const int32_t thumbTopHeight = LapineBarHeightOf(thumbTop);
            const int32_t thumbBottomHeight = LapineBarHeightOf(thumbBottom);
            DrawRepeated((stem + "mid.bmp").c_str(), offset + thumbTopHeight + topHeight,
                         thumbLength - thumbTopHeight - thumbBottomHeight);
            // The end pieces come after the middle, so the lower one covers tiles that ran past
            // the thumb's middle part.
            DrawBitmap(0, offset + topHeight, thumbTop, true);
            DrawBitmap(0, offset + thumbLength + topHeight - thumbBottomHeight, thumbBottom, true);
        }
    }
    if (m_parent != nullptr) m_parent->Invalidate();
}
