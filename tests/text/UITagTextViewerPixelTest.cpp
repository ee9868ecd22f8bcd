#include <gtest/gtest.h>

#include <cstdint>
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
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITagTextViewer.h"

namespace {

std::string TagTextViewerPixelDataPath(const std::string& name) {
    std::string path = __FILE__;
    return path.substr(0, path.find_last_of('/')) + "/data/" + name;
}

// Tagged texts laid out and drawn with the real font rasteriser: every run
// is drawn into its own window and the viewer composes them over its back
// colour.
class UITagTextViewerPixelTest : public ::testing::Test {
protected:
    UITagTextViewerPixelTest() { GetLanguageSettings().codePage = platform::kCodePageKorean; }
    ~UITagTextViewerPixelTest() override {
        g_windowMgr.RemoveAllWindows();
        CFontTable::DestroyInstance();
    }

    // The viewer's back buffer after a draw pass, text pixels shown opaque.
    static testkit::RgbaImage Drawn(UITagTextViewer& viewer) {
        viewer.Invalidate();
        viewer.UpdateSurface(1);
        testkit::RgbaImage image;
        image.width = viewer.m_width;
        image.height = viewer.m_height;
        const CDCBitmap* surface = viewer.GetSurface();
        image.pixels.assign(surface->GetPixels(), surface->GetPixels() + image.width * image.height);
        for (uint32_t& pixel : image.pixels) pixel |= 0xFF000000;
        return image;
    }
    static void Add(UITagTextViewer& viewer, const char* text) {
        viewer.SendMsg(nullptr, UITagTextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text));
    }

    platform::FreeTypeTextRasterizer m_rasterizer{nullptr};
    testkit::ManualClock m_clock;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .text = &m_rasterizer}};
    testkit::ScopedLanguageSettings m_korean{0, 0, false};
};

// Colour codes, bold, a larger coloured size, Korean words and an underlined
// web link, wrapped at the layout width; a second text below the first.
TEST_F(UITagTextViewerPixelTest, StyledRunsAndALinkWrapOnTheirBottomEdges) {
    ASSERT_TRUE(m_rasterizer.IsReady());
    UITagTextViewer viewer;
    viewer.Create(180, 72);
    viewer.m_backColour = 0xFFF2F2F2;
    Add(viewer,
        "^203080Hello <B>bold</B> <FONT SIZE=16 COLOR=C03020>big</FONT> 한글 <URL>link<INFO>http://a.example"
        "</INFO></URL> and more words");
    Add(viewer, "<I>second</I> text");
    EXPECT_EQ(testkit::MatchPng(Drawn(viewer), TagTextViewerPixelDataPath("tag_text_viewer_styles.png"), 0), "");
}

// Outlined runs are two pixels larger than their text and drawn inside.
TEST_F(UITagTextViewerPixelTest, OutlinedRunsOnADarkBack) {
    ASSERT_TRUE(m_rasterizer.IsReady());
    UITagTextViewer viewer;
    viewer.Create(120, 40);
    viewer.m_backColour = 0xFF604830;
    viewer.m_textColour = 0xFFFFFF;
    viewer.m_outlined = 1;
    viewer.m_outlineColour = 0x000000;
    Add(viewer, "Outlined <FONT SIZE=15>text</FONT> 글자");
    EXPECT_EQ(testkit::MatchPng(Drawn(viewer), TagTextViewerPixelDataPath("tag_text_viewer_outlined.png"), 0), "");
}

}  // namespace
