/*
 * Draws text through CTextDC into a 200 x 96 bitmap and checks the resulting pixels and the
 * measured sizes. The bitmap starts filled with a key colour, and any pixel that differs from it
 * counts as ink. The fixture installs the rasterizer as the text service before a test body runs,
 * and the font table is destroyed while that service is still in place. One test compares a whole
 * picture with a stored PNG; the others check colour, bounds and widths by rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "3dlib/CTextDC.h"
#include "platform/native/FreeTypeTextRasterizer.h"
#include "support/PngImage.h"
#include "support/ScopedLanguageSettings.h"
#include "support/ScopedServices.h"

namespace {

// The key has alpha 0xFF while drawn text has alpha 0, so even magenta text would still count as
// ink.
constexpr uint32_t kMagenta = 0xFFFF00FF;
constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 96;

std::string DataPath(const std::string& name) {
    // The pictures are looked up beside this source: /src/tests/text/CTextDCPixelTest.cpp with
    // korean_latin.png gives /src/tests/text/data/korean_latin.png. The source tree must therefore
    // be present when the test runs.
    std::string path = __FILE__;
    return path.substr(0, path.find_last_of('/')) + "/data/" + name;
}

// The box of the pixels that differ from the colour key.
struct TextDCPixelInkBox {
    // The box starts inside out, so the first inked pixel sets all four edges through min and max.
    // The edges are inclusive: a single pixel at x = 7 gives left = right = 7, which is not empty.
    int32_t left = kWidth;
    int32_t top = kHeight;
    int32_t right = -1;
    int32_t bottom = -1;
    bool Empty() const { return right < left; }
};

class CTextDCPixelTest : public ::testing::Test {
protected:
    CTextDCPixelTest() { bitmap.Clear(nullptr, kMagenta); }
    // The destructor body runs before the members are destroyed, so the font table goes while the
    // rasterizer and the services still exist.
    ~CTextDCPixelTest() override { CFontTable::DestroyInstance(); }

    TextDCPixelInkBox Ink() const {
        TextDCPixelInkBox box;
        const uint32_t* pixels = bitmap.GetPixels();
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                if (pixels[y * kWidth + x] == kMagenta) continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }

    testkit::RgbaImage Image() const {
        testkit::RgbaImage image;
        image.width = kWidth;
        image.height = kHeight;
        image.pixels.assign(bitmap.GetPixels(), bitmap.GetPixels() + kWidth * kHeight);
        // Text pixels carry alpha 0; show them opaque in the picture.
        for (uint32_t& pixel : image.pixels) pixel |= 0xFF000000;
        return image;
    }

    // Draws one text and gives its measured size.
    TextSize Draw(int32_t kind, int32_t height, uint8_t bold, uint8_t italic, int32_t x, int32_t y,
                  const char* text, uint32_t colour) {
        CTextDC dc(&bitmap);
        dc.SetFont(kind, height, bold, italic);
        dc.SetTextColor(colour);
        // The length counts bytes, not characters; a Korean syllable takes more than one.
        const int32_t length = static_cast<int32_t>(std::strlen(text));
        dc.TextOut(x, y, text, length);
        TextSize size;
        dc.GetTextExtent(text, length, size);
        return size;
    }

    // The services hold the rasterizer's address, so it must be declared first and is destroyed
    // after them.
    platform::FreeTypeTextRasterizer rasterizer{nullptr};
    testkit::ScopedServices services{platform::Services{.text = &rasterizer}};
    CDCBitmap bitmap{kWidth, kHeight};
};

TEST_F(CTextDCPixelTest, KoreanAndLatinInTwoSizesBoldAndItalic) {
    ASSERT_TRUE(rasterizer.IsReady());
    testkit::ScopedLanguageSettings korean(0, 0, true);
    Draw(0, 12, 0, 0, 2, 2, "한글 Text 12", 0x000000);
    Draw(0, 16, 0, 0, 2, 18, "한글 Text 16", 0x0000FF);
    Draw(0, 16, 1, 0, 2, 38, "굵은 Bold", 0x00C000);
    Draw(0, 16, 0, 1, 2, 58, "기울임 Italic", 0xFF0000);
    // A Latin font kind, then a Cyrillic run after a charset code.
    Draw(1, 12, 0, 0, 2, 78, "Latin |cc\xC4\xE0", 0x404040);
    EXPECT_EQ(testkit::MatchPng(Image(), DataPath("korean_latin.png"), 0), "");
}

TEST_F(CTextDCPixelTest, TextPixelsHaveAlphaZeroAndTheTextColour) {
    testkit::ScopedLanguageSettings korean(0, 0, false);
    Draw(0, 16, 0, 0, 4, 4, "한글 Text", 0x00336699);
    const uint32_t* pixels = bitmap.GetPixels();
    int32_t inked = 0;
    for (int32_t i = 0; i < kWidth * kHeight; ++i) {
        if (pixels[i] == kMagenta) continue;
        // The text colour has red in its low byte and the pixel has it in bits 16 to 23: 0x336699
        // is drawn as 0x996633. Exact equality also rules out blended edge pixels.
        EXPECT_EQ(pixels[i], 0x00996633u) << "pixel " << i;
        ++inked;
    }
    // Without this the loop would pass on a bitmap with no text at all.
    EXPECT_GT(inked, 40);
}

TEST_F(CTextDCPixelTest, InkStaysInsideTheMeasuredBox) {
    struct Case {
        int32_t kind;
        int32_t height;
        uint8_t bold;
        const char* text;
    };
    testkit::ScopedLanguageSettings korean(0, 0, false);
    for (const Case& c : {Case{0, 12, 0, "한글"}, Case{0, 16, 1, "한글 Bold"}, Case{1, 12, 0, "Latin text"},
                          Case{1, 16, 1, "Wide WWW"}}) {
        // Ink left by the previous case would widen the box of this one.
        bitmap.Clear(nullptr, kMagenta);
        const TextSize size = Draw(c.kind, c.height, c.bold, 0, 10, 10, c.text, 0);
        const TextDCPixelInkBox ink = Ink();
        // An empty box has left = 200 and right = -1 and would pass the four bounds below.
        ASSERT_FALSE(ink.Empty()) << c.text;
        EXPECT_GE(ink.left, 10) << c.text;
        EXPECT_GE(ink.top, 10) << c.text;
        EXPECT_LT(ink.right, 10 + size.cx) << c.text;
        EXPECT_LT(ink.bottom, 10 + size.cy) << c.text;
        // The ink spans most of the measured width: the measure fits the glyphs drawn.
        EXPECT_GT(ink.right - ink.left + 1, size.cx * 2 / 3) << c.text;
    }
}

TEST_F(CTextDCPixelTest, MeasuredWidthsGrowWithSizeAndWeight) {
    testkit::ScopedLanguageSettings korean(0, 0, false);
    CTextDC dc(&bitmap);
    auto width = [&](int32_t height, uint8_t bold, const char* text) {
        dc.SetFont(0, height, bold, 0);
        TextSize size;
        dc.GetTextExtent(text, static_cast<int32_t>(std::strlen(text)), size);
        return size;
    };
    const TextSize small = width(12, 0, "한글한글");
    const TextSize large = width(16, 0, "한글한글");
    EXPECT_GT(small.cx, 0);
    EXPECT_GT(large.cx, small.cx);
    EXPECT_GT(large.cy, small.cy);
    // Hangeul syllables are full width: about a cell wide each.
    EXPECT_GE(small.cx, 4 * 9);
    EXPECT_GE(width(16, 1, "Bold text").cx, width(16, 0, "Bold text").cx);
}

TEST_F(CTextDCPixelTest, ItalicWidthLeavesOutTheLastOverhang) {
    testkit::ScopedLanguageSettings latin(0, 0, false);
    CTextDC dc(&bitmap);
    dc.SetFont(1, 16, 0, 1);
    TextSize italic;
    dc.GetTextExtent("fff", 3, italic);
    // The arguments must name the font chosen by SetFont above, kind 1, height 16 and italic, or
    // the widths would belong to another face.
    const platform::TextFont* font = CFontTable::GetInstance().GetFont(1, 16, 0, 0, 1);
    ASSERT_NE(font, nullptr);
    const platform::AbcWidths abc = font->GetCharAbcWidths(U'f');
    // Each f counts as a + b: with a = 1 and b = 5 the text measures 18.
    EXPECT_EQ(italic.cx, 3 * (abc.a + abc.b));
}

}  // namespace
