/*
 * Draws horizontal and vertical bars in two styles: bitmap pieces laid side by side, and plain
 * filled boxes. The drawing methods turn a percentage or a value and its maximum into a pixel
 * count, then paint the background first and the bar over it. Some graphs hold their numbers,
 * while others read them through pointers at draw time, so the integers behind those pointers must
 * outlive the graph's use of them. The colour-chip bars also show their percentage in a balloon
 * when hovered.
 */
#include "ui/controls/UIBarGraph.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "resource/CBitmapRes.h"
#include "script/LuaNumbers.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UIGage.h"

namespace {

constexpr char kBackground[] = "유저인터페이스\\basic_interface\\gze_bg.bmp";
constexpr char kPlayerBackground[] = "유저인터페이스\\basic_interface\\gze_bg1.bmp";
constexpr char kPiecePrefix[] = "유저인터페이스\\basic_interface\\gze";
constexpr char kPetBackgroundLeft[] = "유저인터페이스\\basic_interface\\gze_bg_left.bmp";
constexpr char kPetBackgroundMiddle[] = "유저인터페이스\\basic_interface\\gze_bg_mid.bmp";
constexpr char kPetBackgroundRight[] = "유저인터페이스\\basic_interface\\gze_bg_right.bmp";
constexpr char kBlueLeft[] = "유저인터페이스\\basic_interface\\gzeblue_left.bmp";
constexpr char kBlueMiddle[] = "유저인터페이스\\basic_interface\\gzeblue_mid.bmp";
constexpr char kBlueRight[] = "유저인터페이스\\basic_interface\\gzeblue_right.bmp";

// The pieces start 4 pixels in, and the bar spans the width less 8.
constexpr int32_t kPieceInset = 4;
constexpr int32_t kPieceMargin = 8;
constexpr double kLowFraction = 0.25;
constexpr float kLowPercent = 25.0f;
constexpr uint32_t kPureRed = GdiColour(255, 0, 0);
constexpr uint32_t kBlack = GdiColour(0, 0, 0);
constexpr uint32_t kCyan = GdiColour(0, 255, 255);
constexpr uint32_t kYellow = GdiColour(255, 255, 0);

// A missing bitmap counts as 0 wide, so the layout sums still work without it.
int32_t BitmapWidth(const CBitmapRes* bitmap) { return bitmap != nullptr ? bitmap->GetWidth() : 0; }

const CBitmapRes* LoadPiece(bool low, const char* end) {
    return LoadUIBitmap((std::string(kPiecePrefix) + (low ? "red" : "blue") + end).c_str());
}

// Pieces past the window's right edge would be cut away whole, so a loop
// never runs further than the width.
int64_t VisibleCount(int64_t count, int32_t width) { return std::min<int64_t>(count, std::max(width, 0)); }

// The left piece at (0, 0), `count` middle pieces from x 4 and the right
// piece after them, all keyed; red pieces when `low`.
void DrawPieces(UIWindow& window, int64_t count, bool low) {
    window.DrawBitmap(0, 0, LoadPiece(low, "_left.bmp"), true);
    const CBitmapRes* middle = LoadPiece(low, "_mid.bmp");
    for (int64_t i = 0; i < VisibleCount(count, window.m_width); ++i) {
        window.DrawBitmap(kPieceInset + static_cast<int32_t>(i), 0, middle, true);
    }
    // The sum is done in 64 bits and clamped before the cast, so a huge count can't wrap around;
    // the right piece then starts at the window's edge at most.
    const int64_t right = std::clamp<int64_t>(count + kPieceInset, INT32_MIN, window.m_width);
    window.DrawBitmap(static_cast<int32_t>(right), 0, LoadPiece(low, "_right.bmp"), true);
}

// Frame and empty colours from the colour chip; a bar of `barWidth` in the
// chip's bar colour, or pure red when `low`.
void DrawChipBar(UIWindow& window, bool drawBar, int32_t barWidth, bool low) {
    // The whole window gets the frame colour first, and the box inset by 1 pixel then leaves a
    // one-pixel frame around the empty part.
    window.ClearDC(GetColorChipGdi(26, 2));
    window.FillBox(1, 1, window.m_width - 2, window.m_height - 2, GetColorChipGdi(30, 2));
    if (!drawBar) return;
    window.FillBox(1, 1, barWidth, window.m_height - 2, low ? kPureRed : GetColorChipGdi(2, 6));
}

void ShowPercentBalloon(UIWindow& window, double fraction) {
    char text[64];
    // Cuts to one decimal instead of rounding: a fraction of 0.4567 becomes 456 and then "45.6 %".
    std::snprintf(text, sizeof(text), "%.1f %%", TruncateToInt32(fraction * 1000.0) * 0.1);
    ShowBarBalloon(window, text);
}

}  // namespace

void ShowBarBalloon(UIWindow& window, const char* text) {
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t x = 0;
    int32_t y = -16;
    // Turns the point 16 pixels above the window's own top left corner into the global position
    // that the balloon is given.
    window.GetGlobalCoor(x, y);
    mode->ShowBalloonText(text, x, y, 0xFFFFFFFF, 0);
}

void UIBarGraph::SetPercent(float percent) {
    m_percent = percent;
    Invalidate();
}

void UIBarGraph::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap(kBackground), false);
    // Exactly 0 leaves only the background. A small value such as 0.5 still gets past this test
    // and draws the two end pieces with no middle between them.
    if (m_percent == 0.0f) return;
    // The percentage loses its fraction before it is scaled, and the product is taken in 64 bits
    // so it can't overflow. At width 108, 50.7 percent gives 50 * 100 / 100 = 50 middle pieces,
    // one pixel apart, and the right piece at x 54.
    const int64_t count = static_cast<int64_t>(TruncateToInt32(m_percent)) * (m_width - kPieceMargin) / 100;
    DrawPieces(*this, count, m_percent < kLowPercent);
}

void UIBarGraphPlayer::SetValueSource(const int32_t* value, const int32_t* maximum) {
    // Only the addresses are kept, and no redraw is requested: a changed number shows at the next
    // draw.
    m_value = value;
    m_maximum = maximum;
}

bool UIBarGraphPlayer::HasValidSources() const {
    return m_value != nullptr && m_maximum != nullptr && *m_maximum >= *m_value;
}

// Dereferences both sources without a test, so callers must have checked HasValidSources first.
void UIBarGraphPlayer::DrawValueBar(const char* background, bool skipEmpty) {
    DrawBitmap(0, 0, LoadUIBitmap(background), false);
    // Avoids a division by zero; the background then stands alone, without the text.
    if (*m_maximum == 0) return;
    const double fraction = static_cast<double>(*m_value) / *m_maximum;
    if (skipEmpty && fraction == 0.0) return;
    // A quarter exactly isn't low: 30 of 120 gives 0.25 and blue pieces, 29 of 120 gives red ones.
    const bool low = fraction < kLowFraction;
    DrawPieces(*this, TruncateToInt32(static_cast<double>(m_width - kPieceMargin) * fraction), low);
    char text[64];
    std::snprintf(text, sizeof(text), "%3d  /  %3d", *m_value, *m_maximum);
    DrawTextCentered(0, -2, text, m_width, 1, 13, kBlack, 0);
}

void UIBarGraphPlayer::OnDraw() {
    if (!HasValidSources()) return;
    DrawValueBar(kPlayerBackground, false);
}

void UIBarGraphHomun::OnDraw() {
    if (!HasValidSources()) return;
    DrawValueBar(kBackground, true);
}

void UIPetInfoBarGraph::SetPercent(uint32_t percent) {
    m_percent = percent;
    Invalidate();
}

void UIPetInfoBarGraph::OnDraw() {
    const CBitmapRes* backLeft = LoadUIBitmap(kPetBackgroundLeft);
    const CBitmapRes* backMiddle = LoadUIBitmap(kPetBackgroundMiddle);
    const CBitmapRes* backRight = LoadUIBitmap(kPetBackgroundRight);
    DrawBitmap(0, 0, backLeft, false);
    const int32_t backRightX = m_width - BitmapWidth(backRight);
    // The middle piece is repeated one pixel apart until the right piece's place, which is
    // measured back from the window's edge.
    for (int32_t x = BitmapWidth(backLeft); x < backRightX; ++x) DrawBitmap(x, 0, backMiddle, false);
    DrawBitmap(backRightX, 0, backRight, false);
    if (m_percent == 0) return;

    const CBitmapRes* left = LoadUIBitmap(kBlueLeft);
    const CBitmapRes* middle = LoadUIBitmap(kBlueMiddle);
    const CBitmapRes* right = LoadUIBitmap(kBlueRight);
    const int32_t leftWidth = BitmapWidth(left);
    // Only the room between the end pieces scales with the percentage. With ends 4 wide and a
    // window 80 wide the span is 72, so 50 percent gives 36 steps; a middle piece 1 wide then puts
    // the right piece at x 40.
    const float span = static_cast<float>(m_width - BitmapWidth(right) - leftWidth);
    const int64_t count = TruncateToInt32(span * static_cast<float>(m_percent) / 100.0f);
    DrawBitmap(0, 0, left, true);
    for (int64_t i = 0; i < VisibleCount(count, m_width); ++i) {
        DrawBitmap(leftWidth + static_cast<int32_t>(i), 0, middle, true);
    }
    const int64_t rightX = std::clamp<int64_t>(count * BitmapWidth(middle) + leftWidth, INT32_MIN, m_width);
    DrawBitmap(static_cast<int32_t>(rightX), 0, right, true);
}

void UIBarGraph2::OnDraw() {
    // The casts keep the low 8 bits of the colour members, so values are expected to lie between 0
    // and 255.
    const uint32_t back = GdiColour(static_cast<uint8_t>(m_backRed), static_cast<uint8_t>(m_backGreen),
                                    static_cast<uint8_t>(m_backBlue));
    const uint32_t fill = GdiColour(static_cast<uint8_t>(m_fillRed), static_cast<uint8_t>(m_fillGreen),
                                    static_cast<uint8_t>(m_fillBlue));
    if (m_vertical != 0) {
        ClearDC(back);
        if (m_percent == 0.0f) return;
        // Rows are counted up from the bottom: at height 50, 40 percent fills 20 rows starting at
        // y 30. This branch returns before the text, so a vertical bar shows no number.
        const int32_t filled = TruncateToInt32(static_cast<float>(m_height) * m_percent / 100.0f);
        FillBox(0, m_height - filled, m_width, filled, fill);
        return;
    }
    FillBox(0, 0, m_width, m_height, kCyan);
    FillBox(1, 1, m_width - 2, m_height - 2, back);
    if (m_percent != 0.0f) {
        // The frame's two columns are left out of the scale: at width 102, 35.9 percent fills 35
        // of 100 pixels, and the text also shows 35%.
        const int32_t filled = TruncateToInt32(static_cast<float>(m_width - 2) * m_percent / 100.0f);
        FillBox(1, 1, filled, m_height - 2, fill);
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%3ld%%", static_cast<long>(TruncateToInt32(m_percent)));
    DrawTextAt(m_width / 2 - 20, m_height / 2 - 7, text, 0, 1, 16, kYellow, 0, 0);
}

void UIBarGraph4::SetValueSource(const int32_t* value, const int32_t* maximum) {
    m_value = value;
    m_maximum = maximum;
}

bool UIBarGraph4::HasValidSources() const {
    return m_value != nullptr && m_maximum != nullptr && *m_maximum >= *m_value;
}

void UIBarGraph4::OnDraw() {
    if (!HasValidSources()) return;
    // A maximum of 0 yields the fraction 0, which draws the frame and the empty part but no bar.
    const float fraction =
        *m_maximum != 0 ? static_cast<float>(*m_value) / static_cast<float>(*m_maximum) : 0.0f;
    const int32_t barWidth = TruncateToInt32(static_cast<float>(m_width - 2) * fraction);
    DrawChipBar(*this, fraction != 0.0f, barWidth, m_noLowColor == 0 && fraction * 100.0f < kLowPercent);
}

void UIBarGraph4::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    // The zero test is needed here too, because this division has no fallback.
    if (!HasValidSources() || *m_maximum == 0) return;
    ShowPercentBalloon(*this, static_cast<float>(*m_value) / static_cast<float>(*m_maximum));
}

// Requests no redraw, unlike SetPercent in the percentage graphs; the new pair shows at the next
// draw.
void UIINT64BarGraph::SetValues(int64_t value, int64_t maximum) {
    m_value = value;
    m_maximum = maximum;
}

void UIINT64BarGraph::OnDraw() {
    if (m_maximum < m_value) return;
    // Double carries far more digits than float, which matters for 64-bit values: a float would
    // already round odd numbers just above 16777216.
    const double fraction =
        m_maximum != 0 ? static_cast<double>(m_value) / static_cast<double>(m_maximum) : 0.0;
    const int32_t barWidth = TruncateToInt32(static_cast<double>(m_width - 2) * fraction);
    DrawChipBar(*this, fraction != 0.0, barWidth, m_noLowColor == 0 && fraction * 100.0 < 25.0);
}

void UIINT64BarGraph::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    if (m_maximum < m_value || m_maximum == 0) return;
    ShowPercentBalloon(*this, static_cast<double>(m_value) / static_cast<double>(m_maximum));
}
