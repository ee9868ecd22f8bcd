/*
 * Checks how CTextDC picks a font, splits coded text into runs, measures it and paints its
 * background. Text goes through CTextDC into a fake rasterizer that records fonts and draws, so
 * most tests compare the recorded runs with expected ones, while the background test reads the
 * bitmap's pixels. In the fake a character advances 10 units at font size 12, which is where the
 * expected x positions and widths come from. The language settings are replaced per test and must
 * be in place before SetFont is called.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "3dlib/CTextDC.h"
#include "support/FakeTextInput.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedLanguageSettings.h"
#include "support/ScopedServices.h"

namespace {

class CTextDCTest : public ::testing::Test {
protected:
    // m_services is declared last, so the fakes whose addresses MakeServices stores are already
    // built here, and on destruction the services are taken down before the fakes are.
    CTextDCTest() : m_services(MakeServices()) {}
    // The font table is a singleton that outlives a test. It is destroyed in the destructor's
    // body, while the rasterizer that made its fonts still exists, and the next test starts with
    // an empty table.
    ~CTextDCTest() override { CFontTable::DestroyInstance(); }

    platform::Services MakeServices() {
        platform::Services services;
        services.text = &rasterizer;
        services.textInput = &textInput;
        return services;
    }

    // The runs drawn, as (x, text, charset of the font).
    struct Run {
        int32_t x;
        std::u16string text;
        uint8_t charset;
        bool operator==(const Run&) const = default;
    };
    // Keeps the order of drawing and drops y and colour, which a test that cares reads from
    // rasterizer.draws itself.
    std::vector<Run> Runs() const {
        std::vector<Run> runs;
        for (const testkit::FakeTextDraw& draw : rasterizer.draws) {
            runs.push_back({draw.x, draw.text, draw.fontSpec.charset});
        }
        return runs;
    }

    testkit::FakeTextRasterizer rasterizer;
    testkit::FakeTextInput textInput;
    CDCBitmap bitmap{128, 32};

private:
    testkit::ScopedServices m_services;
};

// The first four fields are the input and the last three the expected result. A kindIn of 0 asks
// SetFont to choose the kind from the language, while another value is taken as given.
struct FontCase {
    int languageKind;
    int serviceType;
    uint16_t keyboardLanguage;
    int32_t kindIn;
    int32_t kind;
    int32_t height;  // from a requested 12
    int32_t charset;
};

class SetFontTest : public CTextDCTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(SetFontTest, ChoosesKindHeightAndCharsetByLanguage) {
    const FontCase& c = GetParam();
    // Set before the language object is built, so the value holds whether it is read at
    // construction or later.
    textInput.keyboardLanguage = c.keyboardLanguage;
    CLanguage language;
    testkit::ScopedLanguageSettings settings(c.languageKind, c.serviceType, false, &language);
    CTextDC text(&bitmap);
    text.SetFont(c.kindIn, 12, 1, 0);
    EXPECT_EQ(text.GetFontKind(), c.kind);
    EXPECT_EQ(text.GetHeight(), c.height);
    EXPECT_EQ(text.GetCharset(), c.charset);
    EXPECT_EQ(text.GetBold(), 1);
}

constexpr uint16_t kEnglish = 0x0409;
constexpr uint16_t kTurkish = 0x041F;

// With kindIn 0 the height may grow with the kind: language 1 on a Turkish keyboard gives kind 6,
// height 15, charset 162, but on an English one kind 1 and charset 0. Language 6 heeds the Turkish
// keyboard with service type 18, not with 12 or 3. Language 9 falls back to kind 0. A given kind
// keeps height 12, and its charset can still depend on the language: kind 23 yields 129 under
// language 0 and 0 under language 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetFontTest,
    ::testing::Values(FontCase{0, 0, kEnglish, 0, 0, 12, 129}, FontCase{1, 6, kEnglish, 0, 8, 14, 0},
                      FontCase{1, 14, kEnglish, 0, 9, 15, 204}, FontCase{1, 0, kTurkish, 0, 6, 15, 162},
                      FontCase{1, 0, kEnglish, 0, 1, 15, 0}, FontCase{2, 0, kEnglish, 0, 2, 12, 128},
                      FontCase{3, 0, kEnglish, 0, 3, 12, 134}, FontCase{4, 0, kEnglish, 0, 4, 12, 136},
                      FontCase{5, 0, kEnglish, 0, 5, 15, 222}, FontCase{6, 12, kTurkish, 0, 7, 13, 0},
                      FontCase{6, 18, kTurkish, 0, 6, 15, 162}, FontCase{6, 18, kEnglish, 0, 7, 13, 0},
                      FontCase{6, 3, kTurkish, 0, 7, 15, 0}, FontCase{7, 0, kEnglish, 0, 10, 15, 163},
                      FontCase{11, 0, kEnglish, 0, 11, 15, 178}, FontCase{9, 0, kEnglish, 0, 0, 12, 129},
                      FontCase{1, 6, kEnglish, 3, 3, 12, 134},  // kind given: unchanged
                      FontCase{1, 0, kEnglish, 15, 15, 12, 0}, FontCase{0, 0, kEnglish, 23, 23, 12, 129},
                      FontCase{1, 0, kEnglish, 23, 23, 12, 0}, FontCase{5, 0, kEnglish, 29, 29, 12, 222}));

// The null language object must not be fatal: the choice ends at kind 1, as in the English
// keyboard row for the same settings.
TEST_F(CTextDCTest, TurkishDefaultWithoutALanguageObjectIsWestern) {
    testkit::ScopedLanguageSettings settings(1, 0, false, nullptr);
    CTextDC text(&bitmap);
    text.SetFont(0, 12, 0, 0);
    EXPECT_EQ(text.GetFontKind(), 1);
}

// A tag is a bar and two hex digits. It takes no width: "AB" starts at 5 and is 20 wide, so "CD"
// starts at 25 and "EF" at 45. The length 12 counts the tag bytes too.
TEST_F(CTextDCTest, WithTagsOnEveryCodeSwitchesTheCharsetOfWhatFollows) {
    testkit::ScopedLanguageSettings settings(0, 0, true);
    CTextDC text(&bitmap);
    text.SetFont(0, 12, 0, 0);
    text.SetTextColor(0x0000FF);
    text.TextOut(5, 3, "AB|81CD|82EF", 12);
    const std::vector<Run> expected = {{5, u"AB", 129}, {25, u"CD", 0x81}, {45, u"EF", 0x82}};
    EXPECT_EQ(Runs(), expected);
    ASSERT_EQ(rasterizer.draws.size(), 3u);
    EXPECT_EQ(rasterizer.draws[0].y, 3);
    EXPECT_EQ(rasterizer.draws[0].colour, 0x0000FFu);
}

TEST_F(CTextDCTest, WithTagsOffACodedTextIsOneRun) {
    testkit::ScopedLanguageSettings settings(0, 0, false);
    CTextDC text(&bitmap);
    text.SetFont(0, 12, 0, 0);
    text.TextOut(0, 0, "AB|81CD|82EF", 12);
    const std::vector<Run> expected = {{0, u"AB|81CD|82EF", 129}};
    EXPECT_EQ(Runs(), expected);
}

// The three bytes are used up as a tag and leave no text. The size starts at 7 x 7 so that the
// zeros prove GetTextExtent wrote it.
TEST_F(CTextDCTest, ACodeAloneDrawsAndMeasuresNothing) {
    testkit::ScopedLanguageSettings settings(0, 0, true);
    CTextDC text(&bitmap);
    text.SetFont(0, 12, 0, 0);
    text.TextOut(0, 0, "|81", 3);
    text.DrawCodedText(0, 0, "|81", 3);
    EXPECT_TRUE(rasterizer.draws.empty());
    TextSize size{7, 7};
    text.GetTextExtent("|81", 3, size);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
}

// The length of 4 leaves one digit after the bar, too few for a tag, so the bar and the digit are
// drawn in the current charset.
TEST_F(CTextDCTest, ACodeCutByTheEndIsPlainText) {
    testkit::ScopedLanguageSettings settings(0, 0, true);
    CTextDC text(&bitmap);
    text.SetFont(0, 12, 0, 0);
    text.TextOut(0, 0, "AB|8", 4);
    const std::vector<Run> expected = {{0, u"AB|8", 129}};
    EXPECT_EQ(Runs(), expected);
}

// Measuring differs from TextOut, which splits at later tags as well. The width is 10 for "A" plus
// 50 for the five characters left, and the second tag is measured as text. The two font entries
// confirm that no font was made for 0x82.
TEST_F(CTextDCTest, ExtentMeasuresTheRestAfterTheFirstCodeAsOneRun) {
    testkit::ScopedLanguageSettings settings(0, 0, true);
    CTextDC text(&bitmap);
    text.SetFont(1, 12, 0, 0);
    TextSize size;
    text.GetTextExtent("A|81B|82C", 9, size);
    // "A" in charset 0, then the five bytes "B|82C" in charset 0x81.
    EXPECT_EQ(size.cx, 60);
    EXPECT_EQ(size.cy, 12);
    const auto& entries = CFontTable::GetInstance().GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->charset, 0);
    EXPECT_EQ(entries[1]->charset, 0x81);
}

// DrawCodedText splits as GetTextExtent does, so a width measured with one fits what the other
// draws.
TEST_F(CTextDCTest, CodedTextSplitsAtTheFirstCodeOnly) {
    testkit::ScopedLanguageSettings settings(0, 0, true);
    CTextDC text(&bitmap);
    text.SetFont(1, 12, 0, 0);
    text.DrawCodedText(0, 0, "A|81B|82C", 9);
    const std::vector<Run> expected = {{0, u"A", 0}, {10, u"B|82C", 0x81}};
    EXPECT_EQ(Runs(), expected);
}

// "|AB" is still removed as a tag, but its capital digits yield charset 0 instead of 0xAB.
// Lower-case digits do count, as "|cc" does in the next test.
TEST_F(CTextDCTest, UpperCaseCodeSelectsCharsetZero) {
    testkit::ScopedLanguageSettings settings(0, 0, true);
    CTextDC text(&bitmap);
    text.SetFont(0, 12, 0, 0);
    text.TextOut(0, 0, "x|ABy", 5);
    const std::vector<Run> expected = {{0, u"x", 129}, {10, u"y", 0}};
    EXPECT_EQ(Runs(), expected);
}

TEST_F(CTextDCTest, RunsAreConvertedFromTheCodePageOfTheirCharset) {
    testkit::ScopedLanguageSettings settings(0, 0, true);
    CTextDC text(&bitmap);
    text.SetFont(0, 12, 0, 0);
    // Korean in code page 949, then Cyrillic in 1251 and Greek in 1253.
    const char* mixed = "한글|cc\xC4\xE0|a1\xE1";
    text.TextOut(0, 0, mixed, static_cast<int32_t>(std::strlen(mixed)));
    const std::vector<Run> expected = {{0, u"한글", 129}, {20, u"Да", 204}, {40, u"α", 161}};
    EXPECT_EQ(Runs(), expected);
}

// Upright text uses the plain advance, 4 x 10 = 40. For italic text the fake reports an A width of
// 1 and a B width of 7, giving 32; the C width is left out.
TEST_F(CTextDCTest, ItalicWidthIsTheSumOfTheAAndBWidths) {
    testkit::ScopedLanguageSettings settings(0, 0, false);
    CTextDC text(&bitmap);
    TextSize plain;
    text.SetFont(1, 12, 0, 0);
    text.GetTextExtent("abcd", 4, plain);
    TextSize italic;
    text.SetFont(1, 12, 0, 1);
    text.GetTextExtent("abcd", 4, italic);
    EXPECT_EQ(plain.cx, 40);
    EXPECT_EQ(italic.cx, 4 * (1 + 7));
}

// Covers a null pointer with a positive length, then a valid pointer with lengths 0 and -2. The
// extent is still written, as zero, and does not keep the caller's 3.
TEST_F(CTextDCTest, NullTextAndNonPositiveLengthDoNothing) {
    testkit::ScopedLanguageSettings settings(0, 0, true);
    CTextDC text(&bitmap);
    text.SetFont(0, 12, 0, 0);
    text.TextOut(0, 0, nullptr, 5);
    text.TextOut(0, 0, "abc", 0);
    text.TextOut(0, 0, "abc", -2);
    TextSize size{3, 3};
    text.GetTextExtent(nullptr, 4, size);
    EXPECT_EQ(size.cx, 0);
    EXPECT_TRUE(rasterizer.draws.empty());
}

// A null bitmap leaves no device context. SetFont still makes its one font, while drawing is
// skipped and the extent comes back as 0.
TEST_F(CTextDCTest, WithoutADeviceContextFontsAreMadeButNothingIsDrawn) {
    testkit::ScopedLanguageSettings settings(0, 0, false);
    CTextDC text(nullptr);
    EXPECT_FALSE(text.HasDC());
    text.SetFont(0, 12, 0, 0);
    text.TextOut(0, 0, "abc", 3);
    TextSize size{3, 3};
    text.GetTextExtent("abc", 3, size);
    EXPECT_EQ(size.cx, 0);
    EXPECT_TRUE(rasterizer.draws.empty());
    EXPECT_EQ(rasterizer.created.size(), 1u);
}

TEST_F(CTextDCTest, OpaqueBackgroundFillsTheRunsCell) {
    testkit::ScopedLanguageSettings settings(0, 0, false);
    // A colour that differs from the background, so untouched pixels can be told from filled ones.
    bitmap.Clear(nullptr, 0xFFFF00FF);
    {
        CTextDC text(&bitmap);
        text.SetFont(1, 12, 0, 0);
        text.SetBkMode(CTextDC::kOpaque);
        // The background colour has red in its low byte, so 0x00332211 is stored as the pixel
        // 0x00112233, with alpha 0.
        text.SetBkColor(0x00332211);
        text.TextOut(2, 1, "ab", 2);
    }
    const uint32_t* pixels = bitmap.GetPixels();
    // The cell is 20 wide and 12 high from (2, 1): columns 2 to 21 and rows 1 to 12. Two opposite
    // corners are checked, then the first column and the first row beyond them. 128 is the
    // bitmap's width, used as the row stride.
    EXPECT_EQ(pixels[1 * 128 + 2], 0x00112233u);
    EXPECT_EQ(pixels[12 * 128 + 21], 0x00112233u);
    EXPECT_EQ(pixels[1 * 128 + 22], 0xFFFF00FFu);
    EXPECT_EQ(pixels[13 * 128 + 2], 0xFFFF00FFu);
    EXPECT_EQ(pixels[0], 0xFFFF00FFu);
}

}  // namespace
