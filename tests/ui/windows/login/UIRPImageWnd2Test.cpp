#include <gtest/gtest.h>

#include <cstdint>

#include "3dlib/RenderPrim.h"
#include "platform/PosixFileSystem.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/login/UIRPImageWnd2.h"

namespace {

class UIRPImageWnd2Test : public testkit::GraphicsFixture {
protected:
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_fileService{platform::Services{.files = &m_files}};
};

TEST_F(UIRPImageWnd2Test, DrawsNothingUntilItHasAnImage) {
    UIRPImageWnd2 image;
    image.Create(30, 20);
    EXPECT_EQ(image.GetDrawMode(), 1);
    image.OnDraw();
    EXPECT_TRUE(image.GetQuads().empty());
}

TEST_F(UIRPImageWnd2Test, ABlackQuadOfTheWindowsSizeThenOneImageQuadPerCopy) {
    for (int32_t copies : {0, 1, 5}) {
        UIRPImageWnd2 image;
        image.Create(301, 132);
        image.SetImage("no such picture.tga", copies);
        image.OnDraw();
        ASSERT_EQ(image.GetQuads().size(), static_cast<size_t>(1 + copies)) << copies;
        const RPRIM_QUAD& base = *image.GetQuads()[0];
        EXPECT_EQ(base.texture, nullptr);
        EXPECT_EQ(base.quad[0].diffuse, 0u);
        EXPECT_EQ(base.quad[3].x, 301.0f);
        EXPECT_EQ(base.quad[3].y, 132.0f);
        for (int32_t copy = 1; copy <= copies; ++copy) {
            const RPRIM_QUAD& quad = *image.GetQuads()[static_cast<size_t>(copy)];
            EXPECT_NE(quad.texture, nullptr);
            EXPECT_EQ(quad.quad[0].diffuse, 0xFFFFFFFFu);
            EXPECT_EQ(quad.quad[0].x, 0.0f);
            EXPECT_EQ(quad.quad[0].y, 0.0f);
        }
        // Drawing again replaces the list rather than adding to it.
        image.OnDraw();
        EXPECT_EQ(image.GetQuads().size(), static_cast<size_t>(1 + copies));
    }
}

TEST_F(UIRPImageWnd2Test, TheFactoryMakesItOnceAtItsPlace) {
    // On the 640 x 480 screen of the fixture.
    auto* first = dynamic_cast<UIRPImageWnd2*>(g_windowMgr.MakeWindow(325));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_width, 301);
    EXPECT_EQ(first->m_height, 132);
    EXPECT_EQ(first->m_x, 185);
    EXPECT_EQ(first->m_y, 300);
    first->SetImage("picture.tga", 5);
    EXPECT_EQ(g_windowMgr.MakeWindow(325), first);
    EXPECT_EQ(first->m_imageName, "picture.tga");
    EXPECT_EQ(first->m_copies, 5);
    g_windowMgr.RemoveAllWindows();
}

}  // namespace
