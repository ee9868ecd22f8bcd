/*
 * Draws the vertical scroll bar of the navigation guide from tiled bitmaps, on the geometry its
 * base class computes. OnDraw paints from back to front, so later pieces cover the overhang of
 * earlier ones.
 */
#include "ui/windows/navigation/UIScrollBar_Navi.h"

#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"

namespace {

constexpr uint32_t kBarBarKey = 0xFFFF00FF;
constexpr const char* kBarTrackMiddle = "유저인터페이스\\navigation_interface3\\Navi_scroll_mid.bmp";
constexpr const char* kBarTrackUp = "유저인터페이스\\navigation_interface3\\Navi_scroll_up.bmp";
constexpr const char* kBarTrackDown = "유저인터페이스\\navigation_interface3\\Navi_scroll_down.bmp";
constexpr const char* kBarThumbUp = "유저인터페이스\\navigation_interface3\\Navi_bar_up.bmp";
constexpr const char* kBarThumbDown = "유저인터페이스\\navigation_interface3\\Navi_bar_down.bmp";
constexpr const char* kBarThumbMiddle = "유저인터페이스\\navigation_interface3\\Navi_bar_mid.bmp";

// A missing bitmap counts as height 0.
int32_t BarHeightOf(const CBitmapRes* bitmap) { return bitmap != nullptr ? bitmap->GetHeight() : 0; }

}  // namespace

UIScrollBar_Navi::UIScrollBar_Navi() {
    m_buttonLength = kSegment;
    m_thickness = kSegment;
}

void UIScrollBar_Navi::OnDraw() {
    ClearDC(kBarBarKey);
    // A horizontal bar, or one with nothing to scroll, shows just the fill.
    if (!HasRange() || m_orientation != kVertical) return;
    const CBitmapRes* middle = LoadUIBitmap(kBarTrackMiddle);
    // Rounds up so that no gap is left: height 100 gives (100 - 14 + 6) / 7 = 13 tiles, the last
    // at y 91. It reaches under the lower arrow at y 93, which is why the arrows are drawn after
    // the tiles.
    const int32_t tiles = (m_height - 2 * kSegment + kSegment - 1) / kSegment;
    for (int32_t i = 1; i <= tiles; ++i) DrawBitmap(0, kSegment * i, middle, false);
    DrawBitmap(0, 0, LoadUIBitmap(kBarTrackUp), false);
    DrawBitmap(0, m_height - kSegment, LoadUIBitmap(kBarTrackDown), false);

    const int32_t top = GetThumbPos() + kSegment;
    const int32_t length = GetThumbSize();
    const CBitmapRes* up = LoadUIBitmap(kBarThumbUp);
    const int32_t upHeight = BarHeightOf(up);
    DrawBitmap(0, top, up, true);
    const CBitmapRes* down = LoadUIBitmap(kBarThumbDown);
    const int32_t downHeight = BarHeightOf(down);
    // A height of 0 would keep the loop below from advancing.
    if (downHeight > 0) {
        for (int32_t y = top + upHeight; y < top + upHeight + length; y += downHeight) DrawBitmap(0, y, down, true);
    }
    // Despite the names, the "down" bitmap is the repeated body and this "middle" one closes the
    // thumb, covering any body overhang.
    DrawBitmap(0, top + upHeight + length, LoadUIBitmap(kBarThumbMiddle), true);
    if (m_parent != nullptr) m_parent->Invalidate();
}
