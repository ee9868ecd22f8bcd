#include <gtest/gtest.h>

#include <string>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "platform/native/FreeTypeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/PngImage.h"
#include "support/ScopedLanguageSettings.h"
#include "support/ScopedServices.h"
#include "ui/controls/UIStaticText.h"

namespace {

std::string StaticTextPixelDataPath(const std::string& name) {
    std::string path = __FILE__;
    return path.substr(0, path.find_last_of('/')) + "/data/" + name;
}

// A label too narrow for its Korean and Latin text, drawn with the real font
// rasteriser over an opaque back colour: the head of whole characters and "...".
TEST(UIStaticTextPixelTest, AShortenedLabelShowsItsHeadAndTheEllipsis) {
    platform::FreeTypeTextRasterizer rasterizer{nullptr};
    ASSERT_TRUE(rasterizer.IsReady());
    testkit::ManualClock clock;
    testkit::ScopedServices services{platform::Services{.clock = &clock, .text = &rasterizer}};
    testkit::ScopedLanguageSettings korean(0, 0, false);
    GetLanguageSettings().codePage = platform::kCodePageKorean;

    UIStaticText label;
    label.Create(48, 14);
    label.m_backgroundColor = 0xFFF0F0F0;
    label.SetTextColor(0x20, 0x40, 0x90);
    label.SetTextWithEllipsis("한글 Label text");
    EXPECT_EQ(label.m_cutOff, 1);
    EXPECT_EQ(label.GetText().substr(label.GetText().size() - 3), "...");
    label.UpdateSurface(1);

    testkit::RgbaImage image;
    image.width = label.m_width;
    image.height = label.m_height;
    const CDCBitmap* surface = label.GetSurface();
    image.pixels.assign(surface->GetPixels(), surface->GetPixels() + image.width * image.height);
    // Text pixels carry alpha 0; show them opaque in the picture.
    for (uint32_t& pixel : image.pixels) pixel |= 0xFF000000;
    EXPECT_EQ(testkit::MatchPng(image, StaticTextPixelDataPath("static_text_ellipsis.png"), 0), "");
    CFontTable::DestroyInstance();
}

}  // namespace
