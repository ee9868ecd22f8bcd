/*
 * Checks a sun flare built from twelve coloured sprites strung along the line between sun and
 * camera. SetSunPosition has to come first, then Update places the elements for a camera position,
 * and Render projects them and adds them to the renderer's RL_ADD_NOZ list. The tests without a
 * fixture look at the element values; the others read the queued sprites.
 */
#include <gtest/gtest.h>

#include "3dlib/CLensFlare.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "support/GraphicsFixture.h"
#include "support/TempFolder.h"

namespace {

// The recording device's renderer and an empty client folder: every
// texture names a missing file and comes back as an entered blank texture.
class CLensFlareTest : public testkit::GraphicsFixture {
protected:
    // The queued sprites point to textures, so the lists are emptied before the textures are
    // deleted. The base class comes last because the renderer is used until then.
    void TearDown() override {
        g_renderer->ClearRenderLists();
        CTextureCache::GetInstance().DeleteAllTextures();
        GraphicsFixture::TearDown();
    }

    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_fileServices{platform::Services{.files = &m_files}};
    ScopedArchiveSet m_archives;
};

TEST(CLensFlareElements, ColoursAreOpaqueAndSizesBecomePixels) {
    const CLensFlare flare;
    const auto& elements = flare.GetElements();
    EXPECT_EQ(elements[0].colour, 0xFF0000FFu);
    EXPECT_EQ(elements[1].colour, 0xFF00FF00u);
    EXPECT_EQ(elements[3].colour, 0xFF990000u);
    EXPECT_EQ(elements[7].textureNumber, 0);
    EXPECT_FLOAT_EQ(elements[2].scale, 0.67f * 290.0f);
    // Channels are held between 0 and 1 before scaling: 2 becomes FF, -1 becomes 00, and 0.5 * 255
    // = 127.5 is cut to 7F.
    EXPECT_EQ(CLensFlare::MakeColour(2.0f, -1.0f, 0.5f), 0xFFFF007Fu);
}

TEST(CLensFlareElements, UpdatePlacesElementsOnTheLineTowardsTheCamera) {
    CLensFlare flare;
    flare.SetSunPosition({0.0f, 0.0f, 1000.0f});
    flare.Update({0.0f, 0.0f, 0.0f});
    const auto& elements = flare.GetElements();
    // Element 0 is pulled 181.8 from the sun towards the camera at the origin, while element 11
    // lies 90 beyond the sun.
    EXPECT_FLOAT_EQ(elements[0].position.z, 1000.0f - 181.8f);
    EXPECT_FLOAT_EQ(elements[11].position.z, 1090.0f);
    EXPECT_FLOAT_EQ(elements[11].position.x, 0.0f);
}

TEST_F(CLensFlareTest, SunInFrontAddsTwelveAdditiveSpritesWithoutDepthTest) {
    CLensFlare flare;
    flare.SetSunPosition({0.0f, 0.0f, 1000.0f});
    flare.Update({0.0f, 0.0f, 0.0f});
    flare.Render(*g_renderer, C3dMatrix());
    ASSERT_EQ(g_renderer->GetListSize(RL_ADD_NOZ), 12u);
    const RPRIM* first = g_renderer->GetListEntry(RL_ADD_NOZ, 0);
    ASSERT_EQ(first->vertexCount, 4);
    const float width = first->vertices[1].x - first->vertices[0].x;
    const float height = first->vertices[2].y - first->vertices[0].y;
    // The scale counts from the centre to the edge, so the width is 2 * 290 * 0.45 = 261 pixels.
    EXPECT_NEAR(width, 2.0f * 290.0f * 0.45f, 0.01f);
    EXPECT_NEAR(height, width, 0.01f);
    // The sprite is centred on the screen centre, where the sun projects.
    EXPECT_NEAR(first->vertices[0].x + width / 2.0f, g_renderer->GetHalfWidth(), 0.01f);
    EXPECT_EQ(first->vertices[0].diffuse, 0xFF0000FFu);
    EXPECT_STREQ(first->texture->GetName(), "effect\\flare2.bmp");
}

// An identity matrix looks along positive z, so a sun at z = -1000 is behind the viewer and the
// whole flare is left out.
TEST_F(CLensFlareTest, SunBehindTheCameraDrawsNothing) {
    CLensFlare flare;
    flare.SetSunPosition({0.0f, 0.0f, -1000.0f});
    flare.Update({0.0f, 0.0f, 0.0f});
    flare.Render(*g_renderer, C3dMatrix());
    EXPECT_EQ(g_renderer->GetListSize(RL_ADD_NOZ), 0u);
}

}  // namespace
