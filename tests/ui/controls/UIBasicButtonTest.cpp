/*
 * Exercises a button whose face is a left piece, repeated middle pieces and a right piece: where
 * the middle pieces go, whether a caption fits, how the caption is drawn twice for each look, and
 * when drawing marks the parent for redraw. The tests that check faces first write bitmaps into a
 * temporary client folder, while a fake rasterizer records each text draw with its position and
 * colour. Language settings, resource cache and fonts are global, so the fixture sets them up and
 * undoes them around each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/FakeTextRasterizer.h"
#include "support/ImageWriter.h"
#include "support/InterfaceBitmaps.h"
#include "support/PngImage.h"
#include "support/SourceTree.h"
#include "ui/controls/UIBasicButton.h"

namespace {

// The colour left where no face piece was drawn.
constexpr uint32_t kBasicButtonKey = 0xFFFF00FF;

// A basic button over a temp client folder holding its face pieces, with a
// fake rasterizer whose characters are 6 pixels wide and 12 high.
class UIBasicButtonTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        m_savedLanguage = GetLanguageSettings();
        GetLanguageSettings() = LanguageSettings{};
        GetLanguageSettings().codePage = platform::kCodePageKorean;
        rasterizer.advance = 6;
    }
    void TearDown() override {
        CResourceCache::GetInstance().ReleaseAll();
        CFontTable::DestroyInstance();
        GetLanguageSettings() = m_savedLanguage;
    }

    // The three pieces of a look, 6 x 20: the left and right pieces solid,
    // the middle piece with a dark first column so that each copy shows.
    void WriteLook(const std::string& look, uint32_t colour) {
        WritePiece(look + "_left.bmp", colour, colour);
        // Clears the top bit of each channel for the first column, so btn_out's 0xFF2040A0 becomes
        // 0xFF204020 there.
        WritePiece(look + "_mid.bmp", 0xFF000000 | (colour & 0x7F7F7F), colour);
        // Sets the top bit of blue, which tells the right piece from the left one only where that
        // bit was clear: btn_over goes from 0x20 to 0xA0, while btn_out and btn_disable keep their
        // colour.
        WritePiece(look + "_right.bmp", colour | 0x000080, colour | 0x000080);
    }
    void WriteAllLooks() {
        WriteLook("btn_out", 0xFF2040A0);
        WriteLook("btn_over", 0xFF40A020);
        WriteLook("btn_press", 0xFFA02040);
        WriteLook("btn_disable", 0xFF808080);
    }

    static uint32_t Pixel(const UIWindow& window, int32_t x, int32_t y) {
        const CDCBitmap* surface = window.GetSurface();
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
    }

    testkit::FakeTextRasterizer rasterizer;
    // Holds a pointer to the rasterizer, so it has to be declared after it and destroyed before
    // it.
    testkit::ScopedServices m_textServices{platform::Services{.text = &rasterizer}};

private:
    void WritePiece(const std::string& name, uint32_t firstColumn, uint32_t rest) {
        std::vector<uint32_t> pixels(6 * 20, rest);
        // Entry y * 6 is the first pixel of row y.
        for (int32_t y = 0; y < 20; ++y) pixels[static_cast<size_t>(y * 6)] = firstColumn;
        const std::vector<uint8_t> bmp = testkit::WriteBmp24(6, 20, pixels);
        WriteDataFile(testkit::InterfaceBitmapDataPath("basic_interface/" + name),
                      std::string(bmp.begin(), bmp.end()));
    }

    LanguageSettings m_savedLanguage;
};

TEST_F(UIBasicButtonTest, MiddlePiecesTable) {
    // There are (width - 12) / 6 + 1 pieces, set 6 apart from x 6, except that the last sits at
    // width - 12 to meet the right piece. For 30 that is 18 / 6 + 1 = 4 pieces at 6, 12, 18 and
    // again 18; for 10, -2 / 6 is 0 and leaves one piece; for 6, -6 / 6 + 1 is none.
    const std::vector<std::pair<int32_t, std::vector<int32_t>>> cases = {
        {60, {6, 12, 18, 24, 30, 36, 42, 48, 48}},
        {30, {6, 12, 18, 18}},
        {18, {6, 6}},
        {13, {1}},
        {12, {0}},
        {10, {-2}},  // below 12: still one piece, at width - 12
        {6, {}},     // the count truncates toward zero
    };
    for (const auto& [width, xs] : cases) EXPECT_EQ(UIBasicButton::MiddlePieceXs(width), xs) << width;
}

TEST_F(UIBasicButtonTest, SetTextResizesAndTellsWhetherTheCaptionFits) {
    UIBasicButton button;
    EXPECT_EQ(button.m_height, 20);
    button.Create(40, 20);
    // A null caption is refused before anything changes: the width stays 40, not 50.
    EXPECT_FALSE(button.SetText(50, nullptr));
    EXPECT_EQ(button.m_width, 40);
    EXPECT_TRUE(button.SetText(50, "Close"));  // 30 pixels
    EXPECT_EQ(button.m_width, 50);
    EXPECT_EQ(button.m_caption, "Close");
    // Wider than the width: false, but the caption and the size are kept.
    EXPECT_FALSE(button.SetText(20, "Cancel"));
    EXPECT_EQ(button.m_width, 20);
    EXPECT_EQ(button.m_height, 20);
    EXPECT_EQ(button.m_caption, "Cancel");
}

TEST_F(UIBasicButtonTest, CaptionCopiesByLook) {
    WriteAllLooks();
    UIBasicButton button;
    button.Create(60, 20);
    button.SetText(60, "OK");  // 12 x 12: centred at (24, 4)
    struct Look {
        bool disabled;
        int32_t state;
        std::vector<std::pair<int32_t, int32_t>> at;
        std::vector<uint32_t> colours;
    };
    // The two copies lie one pixel apart and the second covers the first, so their order matters.
    // Normal and hovered looks end with the black copy at (24, 4); pressed and disabled looks end
    // one pixel further right and down.
    const std::vector<Look> looks = {
        {false, 0, {{25, 5}, {24, 4}}, {0xD7D7D7, 0x000000}},
        {false, 1, {{25, 5}, {24, 4}}, {0xC7A796, 0x000000}},
        {false, 2, {{24, 4}, {25, 5}}, {0xFFFFFF, 0x000000}},
        {true, 0, {{24, 4}, {25, 5}}, {0xE2E2E2, 0x6F6F6F}},
        {false, 3, {}, {}},
    };
    for (const Look& look : looks) {
        rasterizer.draws.clear();
        button.m_disabled = look.disabled;
        button.m_state = look.state;
        button.OnDraw();
        // Stops the test on a wrong count, since the loop below indexes the recorded draws by the
        // expected ones.
        ASSERT_EQ(rasterizer.draws.size(), look.at.size()) << look.state;
        for (size_t i = 0; i < look.at.size(); ++i) {
            EXPECT_EQ(rasterizer.draws[i].x, look.at[i].first) << look.state;
            EXPECT_EQ(rasterizer.draws[i].y, look.at[i].second) << look.state;
            EXPECT_EQ(rasterizer.draws[i].colour & 0xFFFFFF, look.colours[i]) << look.state;
        }
    }
    // State 3 draws no face either.
    EXPECT_EQ(Pixel(button, 0, 0), kBasicButtonKey);
    // The earlier looks painted this same surface, so finding the key colour also shows that each
    // draw starts by clearing it.
    EXPECT_EQ(Pixel(button, 30, 10), kBasicButtonKey);
}

TEST_F(UIBasicButtonTest, FacesOfTheFourLooksMatchTheExpectedImage) {
    WriteAllLooks();
    // A missing middle piece of the pressed look leaves its middle empty.
    std::remove(m_client.File("data/" + testkit::InterfaceBitmapDataPath("basic_interface/btn_press_mid.bmp"))
                    .c_str());
    UIBasicButton button;
    // At 28 wide the middle pieces go to 6, 12 and 16, so the last overlaps the one before it by
    // two pixels.
    button.Create(28, 20);
    constexpr int32_t kLooks = 4;
    testkit::RgbaImage image;
    image.width = 28;
    image.height = 20 * kLooks;
    for (int32_t look = 0; look < kLooks; ++look) {
        // Looks 0 to 2 are the button states; the fourth is the disabled flag with the state back
        // at 0. Each face is appended below the last, giving a picture of 28 x 80.
        button.m_disabled = look == 3;
        button.m_state = look == 3 ? 0 : look;
        button.OnDraw();
        const CDCBitmap* surface = button.GetSurface();
        image.pixels.insert(image.pixels.end(), surface->GetPixels(), surface->GetPixels() + 28 * 20);
    }
    EXPECT_EQ(
        testkit::MatchPng(image, testkit::SourcePath("tests/ui/data/basic_button_looks.png").string(), 0),
        "");
}

TEST_F(UIBasicButtonTest, InvalidatesItsParentAfterDrawingWhenAsked) {
    UIWindow parent;
    parent.Create(100, 40);
    auto* button = new UIBasicButton();
    button->Create(40, 20);
    parent.AddChild(button);
    // Cleared after the child is added, so that a flag found set later can only come from the
    // button's own drawing.
    parent.m_needRedraw = 0;
    button->OnDraw();
    EXPECT_EQ(parent.m_needRedraw, 0);
    button->m_invalidateParent = 1;
    button->OnDraw();
    EXPECT_EQ(parent.m_needRedraw, 1);
}

}  // namespace
