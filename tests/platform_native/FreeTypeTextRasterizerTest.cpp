#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/native/FreeTypeFontRegistry.h"
#include "platform/native/FreeTypeTextRasterizer.h"
#include "support/EmbeddedOpenTypeBuilder.h"
#include "support/PngImage.h"
#include "support/SourceTree.h"

namespace {

using platform::FontSpec;
using platform::FreeTypeTextRasterizer;
using platform::TextFont;

// Installed with fonts-dejavu-core and fonts-nanum (scripts/install-deps.sh).
constexpr const char* kNanumMyeongjoFile = "/usr/share/fonts/truetype/nanum/NanumMyeongjo.ttf";
constexpr const char* kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

constexpr uint32_t kMagenta = 0xFFFF00FF;

std::string DataPath(const std::string& name) {
    return (testkit::SourcePath("tests/platform_native/data") / name).string();
}

FontSpec Spec(const std::string& face, int32_t height, bool bold = false, bool italic = false,
              uint8_t charset = platform::kCharsetDefault) {
    FontSpec fontSpec;
    fontSpec.faceName = face;
    fontSpec.height = height;
    fontSpec.weight = bold ? platform::kFontWeightBold : platform::kFontWeightNormal;
    fontSpec.italic = italic;
    fontSpec.charset = charset;
    return fontSpec;
}

// A bitmap filled with the transparent colour, and what text did to it.
struct Canvas {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;

    Canvas(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w * h), kMagenta) {}

    platform::TextTarget Target() { return {pixels.data(), width, height, width}; }
    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

struct Ink {
    int32_t count = 0;
    int32_t left = INT32_MAX;
    int32_t top = INT32_MAX;
    int32_t right = -1;   // last column with ink
    int32_t bottom = -1;  // last row with ink
    bool onlyExpectedColour = true;
};

// Every pixel that is no longer the background must be exactly `pixel`.
Ink InkOf(const Canvas& canvas, uint32_t pixel) {
    Ink ink;
    for (int32_t y = 0; y < canvas.height; ++y) {
        for (int32_t x = 0; x < canvas.width; ++x) {
            const uint32_t value = canvas.At(x, y);
            if (value == kMagenta) continue;
            if (value != pixel) ink.onlyExpectedColour = false;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

testkit::RgbaImage ToImage(const Canvas& canvas) {
    testkit::RgbaImage image;
    image.width = canvas.width;
    image.height = canvas.height;
    // Text pixels carry alpha 0; shown opaque so that the expected pictures
    // can be looked at.
    for (const uint32_t pixel : canvas.pixels) image.pixels.push_back(pixel | 0xFF000000);
    return image;
}

class FreeTypeTextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rasterizer.IsReady()); }

    std::unique_ptr<TextFont> Create(const FontSpec& fontSpec) {
        std::unique_ptr<TextFont> font = rasterizer.CreateFont(fontSpec);
        EXPECT_NE(font, nullptr) << fontSpec.faceName;
        return font;
    }

    platform::FreeTypeFontRegistry registry;
    FreeTypeTextRasterizer rasterizer{&registry};
};

// Expected values come from the fonts' OS/2 tables: DejaVu Sans has 2048
// units per em and a Windows ascent/descent of 1901/483; NanumGothic has
// 1000 units and 920/230.
TEST_F(FreeTypeTextRasterizerTest, MetricsFollowTheEmAndCellHeightConvention) {
    struct Case {
        const char* face;
        int32_t height;
        int32_t ascent, descent, internalLeading, aveCharWidth;
    };
    const Case cases[] = {
        {"Arial", -16, 15, 4, 3, 8},  // em 16: 16 * 1901 / 2048 = 14.85
        {"Arial", 16, 13, 3, 2, 7},   // cell 16: em 16 * 2048 / 2384 = 13.7 -> 14
        {"Gulim", -12, 11, 3, 2, 6},  // em 12: 11.04 and 2.76
        {"Gulim", 12, 10, 2, 2, 5},   // cell 12: em 10.4 -> 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        const auto font = Create(Spec(c.face, c.height));
        ASSERT_NE(font, nullptr);
        const platform::TextMetrics metrics = font->GetMetrics();
        EXPECT_EQ(metrics.ascent, c.ascent);
        EXPECT_EQ(metrics.descent, c.descent);
        EXPECT_EQ(metrics.height, c.ascent + c.descent);
        if (c.height > 0) {
            EXPECT_EQ(metrics.height, c.height);
        }
        EXPECT_EQ(metrics.internalLeading, c.internalLeading);
        EXPECT_EQ(metrics.externalLeading, 0);
        EXPECT_EQ(metrics.aveCharWidth, c.aveCharWidth);
        EXPECT_GE(metrics.maxCharWidth, metrics.aveCharWidth);
    }
}

TEST_F(FreeTypeTextRasterizerTest, ExtentIsTheSumOfTheAdvancesAndTheCellHeight) {
    const auto font = Create(Spec("Arial", -16));
    ASSERT_NE(font, nullptr);
    const std::u16string text = u"Hello, world";
    int32_t advances = 0;
    for (const char16_t unit : text) {
        const platform::AbcWidths abc = font->GetCharAbcWidths(unit);
        advances += abc.a + abc.b + abc.c;
    }
    const platform::TextExtent extent = font->GetTextExtent(text);
    EXPECT_EQ(extent.cx, advances);
    EXPECT_GT(extent.cx, 60);
    EXPECT_EQ(extent.cy, font->GetMetrics().height);

    const platform::TextExtent empty = font->GetTextExtent(u"");
    EXPECT_EQ(empty.cx, 0);
    EXPECT_EQ(empty.cy, font->GetMetrics().height);

    // A space has no ink: its whole advance is the B width.
    const platform::AbcWidths space = font->GetCharAbcWidths(U' ');
    EXPECT_EQ(space.a, 0);
    EXPECT_EQ(space.c, 0);
    EXPECT_EQ(space.b, font->GetTextExtent(u" ").cx);
}

TEST_F(FreeTypeTextRasterizerTest, ItalicGlyphsOverhangSoThatAPlusBDiffersFromTheExtent) {
    // DejaVu Sans has an oblique face; NanumGothic has none and is slanted
    // here, as GDI would.
    for (const char* face : {"Arial", "Gulim"}) {
        SCOPED_TRACE(face);
        const auto italic = Create(Spec(face, -20, false, true));
        const auto upright = Create(Spec(face, -20));
        ASSERT_NE(italic, nullptr);
        ASSERT_NE(upright, nullptr);
        const std::u16string text = u"fill";
        int32_t aPlusB = 0;
        for (const char16_t unit : text) {
            const platform::AbcWidths abc = italic->GetCharAbcWidths(unit);
            aPlusB += abc.a + abc.b;
        }
        EXPECT_NE(aPlusB, italic->GetTextExtent(text).cx);
        // The slanted 'T' leans out past its advance: a negative C width,
        // and its black box reaches further right than the upright one.
        const platform::AbcWidths slanted = italic->GetCharAbcWidths(U'T');
        const platform::AbcWidths straight = upright->GetCharAbcWidths(U'T');
        EXPECT_LT(slanted.c, 0);
        EXPECT_GE(straight.c, 0);
        EXPECT_GT(slanted.a + slanted.b, straight.a + straight.b);
        EXPECT_EQ(slanted.a + slanted.b + slanted.c, italic->GetTextExtent(u"T").cx);
    }
}

TEST_F(FreeTypeTextRasterizerTest, LatinTextIsDrawnMonochromeWithAlphaZeroOnTransparentBackground) {
    const auto font = Create(Spec("Arial", -16));
    ASSERT_NE(font, nullptr);
    Canvas canvas(48, 24);
    // COLORREF 0x00BBGGRR = red 0x12, green 0x34, blue 0x56.
    font->DrawText(canvas.Target(), 2, 3, u"Hi", 0x00563412);
    const Ink ink = InkOf(canvas, 0x00123456);
    EXPECT_TRUE(ink.onlyExpectedColour);
    // 'H' and 'i' stand on the baseline at y = 3 + ascent 15; DejaVu's cap
    // height is 1493 units, 11.7 pixels at em 16.
    EXPECT_EQ(ink.bottom, 3 + 15 - 1);
    EXPECT_EQ(ink.top, 3 + 15 - 12);
    EXPECT_EQ(ink.left, 2 + 1);
    EXPECT_EQ(ink.right, 2 + 13);
    // Two 12-pixel stems and an 8-pixel bar of 'H'; the 'i' is a 2-pixel dot,
    // a gap and a 9-pixel stem.
    EXPECT_EQ(ink.count, 2 * 12 + 8 + 2 + 9);
    EXPECT_EQ(testkit::MatchPng(ToImage(canvas), DataPath("text_latin.png"), 0), "");
}

TEST_F(FreeTypeTextRasterizerTest, KoreanTextIsDrawnWithTheMappedKoreanFace) {
    const auto font = Create(Spec("굴림", -12, false, false, platform::kCharsetHangeul));
    ASSERT_NE(font, nullptr);
    Canvas canvas(40, 20);
    font->DrawText(canvas.Target(), 1, 2, u"한글", 0x00FFFFFF);
    const Ink ink = InkOf(canvas, 0x00FFFFFF);
    EXPECT_TRUE(ink.onlyExpectedColour);
    EXPECT_EQ(ink.left, 1 + 1);
    EXPECT_EQ(ink.top, 2 + 2);
    EXPECT_EQ(ink.right, 1 + 21);
    EXPECT_EQ(ink.bottom, 2 + 12);
    EXPECT_EQ(ink.count, 84);
    // NanumGothic's syllables advance 920 of 1000 units: 11.04 pixels at em 12.
    EXPECT_EQ(font->GetTextExtent(u"한글").cx, 2 * 11);
    EXPECT_EQ(testkit::MatchPng(ToImage(canvas), DataPath("text_korean.png"), 0), "");
}

TEST_F(FreeTypeTextRasterizerTest, DrawingIsClippedToTheTarget) {
    const auto font = Create(Spec("Arial", -16, true));
    ASSERT_NE(font, nullptr);
    Canvas whole(60, 30);
    font->DrawText(whole.Target(), 10, 6, u"Wg", 0x000000FF);
    ASSERT_GT(InkOf(whole, 0x00FF0000).count, 0);

    // The same text drawn partly outside a small bitmap at each corner must
    // equal the matching window of the whole picture.
    const struct { int32_t shiftX, shiftY; } windows[] = {{-14, -12}, {-16, -8}, {-4, -4}};
    for (const auto& window : windows) {
        Canvas part(12, 10);
        font->DrawText(part.Target(), 10 + window.shiftX, 6 + window.shiftY, u"Wg", 0x000000FF);
        for (int32_t y = 0; y < part.height; ++y) {
            for (int32_t x = 0; x < part.width; ++x) {
                ASSERT_EQ(part.At(x, y), whole.At(x - window.shiftX, y - window.shiftY)) << x << "," << y;
            }
        }
    }
    // Far outside, or onto no pixels at all: nothing is written.
    Canvas untouched(8, 8);
    font->DrawText(untouched.Target(), -1000, 5, u"Wg", 0);
    font->DrawText(untouched.Target(), 2, 5000, u"Wg", 0);
    EXPECT_EQ(InkOf(untouched, 0).count, 0);
    font->DrawText(platform::TextTarget{}, 0, 0, u"Wg", 0);
    platform::TextTarget badPitch = untouched.Target();
    badPitch.pitch = 4;
    font->DrawText(badPitch, 0, 0, u"Wg", 0);
    EXPECT_EQ(InkOf(untouched, 0).count, 0);
}

TEST_F(FreeTypeTextRasterizerTest, SyntheticBoldWidensEveryGlyphByOnePixel) {
    // A private font has a single face, so bold must be drawn on top of it.
    const std::vector<uint8_t> bytes = testkit::ReadHostFile(kDejaVuSansFile);
    ASSERT_FALSE(bytes.empty()) << kDejaVuSansFile << " is missing";
    platform::FontHandle handle = 0;
    ASSERT_EQ(registry.AddFont("PlainOnly", bytes, handle), platform::FontAddResult::Added);

    const auto regular = Create(Spec("PlainOnly", -16));
    const auto bold = Create(Spec("PlainOnly", -16, true));
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->GetTextExtent(u"lll").cx, regular->GetTextExtent(u"lll").cx + 3);
    EXPECT_EQ(bold->GetCharAbcWidths(U'l').b, regular->GetCharAbcWidths(U'l').b + 1);
    EXPECT_EQ(bold->GetMetrics().aveCharWidth, regular->GetMetrics().aveCharWidth + 1);

    Canvas regularCanvas(16, 20);
    Canvas boldCanvas(16, 20);
    regular->DrawText(regularCanvas.Target(), 2, 0, u"l", 0);
    bold->DrawText(boldCanvas.Target(), 2, 0, u"l", 0);
    const Ink thin = InkOf(regularCanvas, 0);
    const Ink thick = InkOf(boldCanvas, 0);
    EXPECT_EQ(thick.left, thin.left);
    EXPECT_EQ(thick.right, thin.right + 1);
    EXPECT_EQ(thick.count, thin.count + (thin.bottom - thin.top + 1));
}

TEST_F(FreeTypeTextRasterizerTest, MapsTheGamesFaceNamesToInstalledFamilies) {
    struct Case {
        const char* face;
        uint8_t charset;
        const char* mappedFirst;
        const char* drawnWith;  // with fonts-nanum and fonts-dejavu-core only
    };
    const Case cases[] = {
        {"굴림", platform::kCharsetHangeul, "NanumGothic", "NanumGothic"},
        {"GULIM", platform::kCharsetHangeul, "NanumGothic", "NanumGothic"},
        {"돋움", platform::kCharsetHangeul, "NanumGothic", "NanumGothic"},
        {"바탕", platform::kCharsetHangeul, "NanumMyeongjo", "NanumMyeongjo"},
        {"Malgun Gothic", platform::kCharsetHangeul, "NanumBarunGothic", "NanumBarunGothic"},
        {"Arial", platform::kCharsetAnsi, "DejaVu Sans", "DejaVu Sans"},
        {"tahoma", platform::kCharsetAnsi, "DejaVu Sans", "DejaVu Sans"},
        {"MS Sans Serif", platform::kCharsetAnsi, "DejaVu Sans", "DejaVu Sans"},
        {"Times New Roman", platform::kCharsetAnsi, "DejaVu Serif", "DejaVu Serif"},
        {"Courier New", platform::kCharsetAnsi, "DejaVu Sans Mono", "DejaVu Sans Mono"},
        {"ＭＳ Ｐゴシック", platform::kCharsetShiftJis, "Noto Sans CJK JP", nullptr},
        {"宋体", platform::kCharsetGb2312, "Noto Serif CJK SC", nullptr},
        {"細明體", platform::kCharsetBig5, "Noto Serif CJK TC", nullptr},
        {"NanumMyeongjo", platform::kCharsetAnsi, "NanumMyeongjo", "NanumMyeongjo"},
        {"No Such Face", platform::kCharsetHangeul, "No Such Face", "NanumGothic"},
        {"", platform::kCharsetHangeul, "NanumGothic", "NanumGothic"},
        {"", platform::kCharsetAnsi, "DejaVu Sans", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const std::vector<std::string> families = FreeTypeTextRasterizer::MappedFamilies(c.face, c.charset);
        ASSERT_FALSE(families.empty());
        EXPECT_EQ(families.front(), c.mappedFirst);
        const std::string drawnWith =
            rasterizer.ResolveFamilyName(Spec(c.face, -12, false, false, c.charset));
        if (c.drawnWith != nullptr) {
            EXPECT_EQ(drawnWith, c.drawnWith);
        } else {
            // Japanese and Chinese faces take Noto CJK when it is installed,
            // else the Korean face, which has kana and Hanja.
            EXPECT_TRUE(drawnWith.starts_with("Noto") || drawnWith == "NanumGothic" ||
                        drawnWith == "NanumMyeongjo")
                << drawnWith;
        }
    }
}

TEST_F(FreeTypeTextRasterizerTest, MissingGlyphsComeFromAFallbackFace) {
    // DejaVu Sans has no Hangul; NanumGothic draws it at the same em size.
    const auto latin = Create(Spec("Arial", -16));
    const auto korean = Create(Spec("Gulim", -16));
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(korean, nullptr);
    const platform::AbcWidths fromFallback = latin->GetCharAbcWidths(U'가');
    const platform::AbcWidths fromKorean = korean->GetCharAbcWidths(U'가');
    EXPECT_EQ(fromFallback.a, fromKorean.a);
    EXPECT_EQ(fromFallback.b, fromKorean.b);
    EXPECT_EQ(fromFallback.c, fromKorean.c);
    EXPECT_EQ(latin->GetTextExtent(u"가").cx, 15);  // 920 of 1000 units at em 16
}

TEST_F(FreeTypeTextRasterizerTest, APrivateFontIsFoundByItsRegisteredFamilyName) {
    const std::vector<uint8_t> bytes = testkit::ReadHostFile(kNanumMyeongjoFile);
    ASSERT_FALSE(bytes.empty()) << kNanumMyeongjoFile << " is missing";
    platform::FontHandle webFont = 0;
    ASSERT_EQ(registry.AddFont("RixDiary_10.eot", bytes, webFont), platform::FontAddResult::Added);
    // Registry names are in the game's code page; the request is UTF-8.
    platform::FontHandle korean = 0;
    ASSERT_EQ(
        registry.AddFont(platform::Utf8ToCodePage(platform::kCodePageKorean, "에스코어"), bytes, korean),
        platform::FontAddResult::Added);

    EXPECT_EQ(rasterizer.ResolveFamilyName(Spec("RixDiary_10.eot", -13)), "NanumMyeongjo");
    EXPECT_EQ(rasterizer.ResolveFamilyName(Spec("rixdiary_10.EOT", -13)), "NanumMyeongjo");
    EXPECT_EQ(rasterizer.ResolveFamilyName(Spec("에스코어", -13)), "NanumMyeongjo");
    EXPECT_EQ(
        rasterizer.ResolveFamilyName(Spec("RixKid_10.eot", -13, false, false, platform::kCharsetHangeul)),
        "NanumGothic");

    const auto privateFont = Create(Spec("RixDiary_10.eot", -13));
    const auto installed = Create(Spec("NanumMyeongjo", -13));
    ASSERT_NE(privateFont, nullptr);
    ASSERT_NE(installed, nullptr);
    // The font keeps its own copy: it still draws after the registry drops it.
    ASSERT_TRUE(registry.RemoveFont(webFont));
    Canvas fromPrivate(60, 20);
    Canvas fromInstalled(60, 20);
    privateFont->DrawText(fromPrivate.Target(), 0, 0, u"Ab가나", 0);
    installed->DrawText(fromInstalled.Target(), 0, 0, u"Ab가나", 0);
    EXPECT_GT(InkOf(fromPrivate, 0).count, 0);
    EXPECT_EQ(fromPrivate.pixels, fromInstalled.pixels);
    EXPECT_EQ(
        rasterizer.ResolveFamilyName(Spec("RixDiary_10.eot", -13, false, false, platform::kCharsetAnsi)),
        "DejaVu Sans");
}

TEST_F(FreeTypeTextRasterizerTest, OddRequestsStillGiveAUsableFont) {
    // Height 0 takes a default size; a huge height is cut to a sane one.
    const auto defaultSize = Create(Spec("Arial", 0));
    const auto huge = Create(Spec("Arial", -2000000000));
    ASSERT_NE(defaultSize, nullptr);
    ASSERT_NE(huge, nullptr);
    EXPECT_GT(defaultSize->GetMetrics().height, 0);
    EXPECT_LE(huge->GetMetrics().height, 2048);
    EXPECT_GT(huge->GetMetrics().height, 1000);
    // A lone surrogate draws and measures as U+FFFD; a pair as one character.
    const auto font = Create(Spec("Arial", -16));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetTextExtent(std::u16string(1, static_cast<char16_t>(0xD800))).cx,
              font->GetTextExtent(u"\uFFFD").cx);
    EXPECT_EQ(platform::DecodeUtf16(u"a\U0001F600b"), U"a\U0001F600b");
    const std::u16string broken = {u'a', static_cast<char16_t>(0xDC00), static_cast<char16_t>(0xD83D)};
    EXPECT_EQ(platform::DecodeUtf16(broken), U"a\uFFFD\uFFFD");
}

}  // namespace
