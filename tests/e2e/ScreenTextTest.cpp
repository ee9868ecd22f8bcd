// The reading of texts on screenshots, on pictures made here: a text painted
// where a window would draw it is read back, and a text that differs from it
// in one character, or stands elsewhere, is not.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ScreenText.h"

namespace {

using e2e::Rgb;

constexpr Rgb kPanel = {0xF0, 0xF4, 0xF8};
constexpr Rgb kInk = {0, 0, 0};

// A light screen with `text` painted in black, its origin at (x, y).
platform::DecodedImage PaintedScreen(const e2e::TextInk& text, int32_t x, int32_t y) {
    platform::DecodedImage image;
    image.width = 200;
    image.height = 60;
    image.bgr.resize(static_cast<size_t>(image.width) * image.height * 3);
    for (size_t at = 0; at < image.bgr.size(); at += 3) {
        image.bgr[at] = kPanel.blue;
        image.bgr[at + 1] = kPanel.green;
        image.bgr[at + 2] = kPanel.red;
    }
    for (int32_t row = 0; row < text.height; ++row) {
        for (int32_t column = 0; column < text.width; ++column) {
            if (!text.IsInk(column, row)) continue;
            const size_t at =
                (static_cast<size_t>(y - text.originY + row) * image.width + x - text.originX + column) * 3;
            image.bgr[at] = kInk.blue;
            image.bgr[at + 1] = kInk.green;
            image.bgr[at + 2] = kInk.red;
        }
    }
    return image;
}

TEST(ScreenTextTest, AmountsAreWrittenWithACommaEveryThreeDigits) {
    struct Case {
        int64_t value;
        const char* written;
    };
    for (const Case& c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{4850, "4,850"}, Case{123456, "123,456"},
          Case{1234567, "1,234,567"}, Case{3000000000, "3,000,000,000"}, Case{-1000, "-1,000"}}) {
        EXPECT_EQ(e2e::WithThousandsCommas(c.value), c.written) << c.value;
    }
}

TEST(ScreenTextTest, ATextIsReadWhereItStandsAndAnotherIsNot) {
    const e2e::ClientFont font;
    const e2e::TextInk shown = e2e::DrawClientText("Zido : 4,850", font);
    ASSERT_GT(shown.width, 0);
    // Drawn right-aligned with its right edge at x 180.
    const platform::DecodedImage screen = PaintedScreen(shown, 180 - shown.textWidth, 20);
    const e2e::TextPlace place = {180, 20, true, kInk, {kPanel}};

    EXPECT_TRUE(e2e::FindText(screen, place, shown).Shows());
    // A digit changed, one left out or one more: the right-aligned text
    // moves, or its glyphs differ.
    for (const char* other :
         {"Zido : 4,860", "Zido : 4,350", "Zido : 4,85", "Zido : 14,850", "Zido : 5,000"}) {
        const e2e::TextMatch match = e2e::FindText(screen, place, e2e::DrawClientText(other, font));
        EXPECT_FALSE(match.Shows()) << other << ": " << match.Describe();
    }
    // The same text farther away than the slack from where it is looked for.
    e2e::TextPlace elsewhere = place;
    elsewhere.x -= 10;
    EXPECT_FALSE(e2e::FindText(screen, elsewhere, shown).Shows());
}

TEST(ScreenTextTest, ACharacterMoreBesideALeftAlignedTextIsSeen) {
    const e2e::ClientFont font;
    const platform::DecodedImage screen = PaintedScreen(e2e::DrawClientText("1/1000", font), 20, 20);
    const e2e::TextPlace place = {20, 20, false, kInk, {kPanel}};
    EXPECT_TRUE(e2e::FindText(screen, place, e2e::DrawClientText("1/1000", font)).Shows());
    EXPECT_FALSE(e2e::FindText(screen, place, e2e::DrawClientText("1/100", font)).Shows());
}

TEST(ScreenTextTest, AShadowDrawnOverTheInkTakesItsPixels) {
    // Two copies a pixel apart, then a shadow a pixel lower over them: the
    // ink is what the shadow leaves of the copies.
    const e2e::TextInk layered = e2e::DrawClientText(
        std::vector<e2e::TextPiece>{{"300", -1, 0, true}, {"300", 0, 0, true}, {"300", 0, 1, false}},
        {1, 16});
    const e2e::TextInk single = e2e::DrawClientText("300", {1, 16});
    ASSERT_EQ(layered.originX, 1);
    ASSERT_EQ(layered.textWidth, single.textWidth);
    size_t shadowed = 0;
    for (int32_t row = 0; row + 1 < single.height; ++row) {
        for (int32_t column = 0; column < single.width; ++column) {
            if (!single.IsInk(column, row)) continue;
            // A pixel of the shadow's glyph, one lower, is never ink.
            EXPECT_FALSE(layered.IsInk(column + layered.originX, row + 1)) << column << ", " << row;
            ++shadowed;
        }
    }
    EXPECT_GT(shadowed, 0u);
}

}  // namespace
