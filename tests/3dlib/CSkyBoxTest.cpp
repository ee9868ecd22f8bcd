#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "3dlib/C3dActor.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CSkyBox.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "platform/PosixFileSystem.h"
#include "resource/C3dModelResV1.h"
#include "resource/CArchiveSet.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/GraphicsFixture.h"
#include "support/ModelWriter.h"
#include "support/TempFolder.h"

namespace {

// The recording device's renderer and an empty client folder: every
// texture names a missing file and comes back as an entered blank texture.
class CSkyBoxTest : public testkit::GraphicsFixture {
protected:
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

TEST_F(CSkyBoxTest, BoxFacesAreOpaqueEntriesCutAtTheNearPlane) {
    const CSkyBox sky;
    C3dMatrix view;
    view.MakeTranslate(500.0f, 20.0f, -300.0f);  // the translation is ignored
    sky.RenderBox(*g_renderer, view);
    // Looking along +z from inside: the back face lies wholly behind the eye
    // and is dropped; the left, right and top faces are cut at the near plane
    // and stay quads (two triangles); every face is one entry.
    const char* const expectedTextures[] = {"effect\\skybox_front.bmp", "effect\\skybox_left.bmp",
                                            "effect\\skybox_right.bmp", "effect\\skybox_top.bmp"};
    const size_t entries = g_renderer->GetListSize(RL_OPAQUE);
    ASSERT_EQ(entries, 4u);
    for (size_t index = 0; index < entries; ++index) {
        const RPRIM* prim = g_renderer->GetListEntry(RL_OPAQUE, index);
        EXPECT_STREQ(prim->texture->GetName(), expectedTextures[index]);
        ASSERT_EQ(prim->vertexCount, 6);
        float nearestRhw = 0.0f;
        for (int32_t vertex = 0; vertex < prim->vertexCount; ++vertex) {
            EXPECT_TRUE(std::isfinite(prim->vertices[vertex].x));
            EXPECT_GT(prim->vertices[vertex].rhw, 0.0f);
            EXPECT_LE(prim->vertices[vertex].rhw, 1.0f / CSkyBox::kNearPlane + 1e-6f);
            nearestRhw = std::max(nearestRhw, prim->vertices[vertex].rhw);
        }
        // The front face lies wholly in front; the others end at the cut.
        if (index > 0) {
            EXPECT_NEAR(nearestRhw, 1.0f / CSkyBox::kNearPlane, 1e-5f);
        }
    }
}

TEST_F(CSkyBoxTest, BoxInViewTable) {
    struct Case {
        C3dVector minimum;
        C3dVector maximum;
        bool expected;
    };
    const Case cases[] = {
        {{-10, -10, 100}, {10, 10, 120}, true},      // straight ahead
        {{-10, -10, -120}, {10, 10, -100}, false},   // behind
        {{-10, -10, 1600}, {10, 10, 1700}, false},   // beyond the far plane
        {{-10, -10, 1}, {10, 10, 5}, false},         // before the near plane
        {{5000, -10, 100}, {5100, 10, 120}, false},  // far to the right
        {{-100, -100, -50}, {100, 100, 50}, true},   // around the eye
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSkyBox::IsBoxInView(*g_renderer, C3dMatrix(), c.minimum, c.maximum), c.expected)
            << c.minimum.x << " " << c.minimum.z;
    }
}

TEST_F(CSkyBoxTest, TurningTheCameraRoundShowsTheBackFace) {
    const CSkyBox sky;
    C3dMatrix view;
    view.MakeRotateY(kPi);
    sky.RenderBox(*g_renderer, view);
    ASSERT_EQ(g_renderer->GetListSize(RL_OPAQUE), 4u);
    EXPECT_STREQ(g_renderer->GetListEntry(RL_OPAQUE, 0)->texture->GetName(), "effect\\skybox_back.bmp");
    EXPECT_STREQ(g_renderer->GetListEntry(RL_OPAQUE, 1)->texture->GetName(), "effect\\skybox_left.bmp");
}

// The sky model in a temp client folder, loaded through the resource cache.
class CSkyBoxModelTest : public CSkyBoxTest {
protected:
    void SetUp() override {
        CSkyBoxTest::SetUp();
        RegisterModelResV1Type(CResourceCache::GetInstance());
    }
    void TearDown() override {
        CResourceCache::GetInstance().ReleaseAll();
        CSkyBoxTest::TearDown();
    }

    void WriteSkyModel() {
        testkit::ModelNodeV1 node;
        node.name = "root";
        node.textureIndices = {0};
        node.vertices = {{-10, 0, -10}, {10, 0, -10}, {0, 0, 10}};
        node.texVertices = {{0xFFFFFFFF, 0, 0}};
        node.faces = {testkit::ModelFace{{0, 1, 2}, {0, 0, 0}, 0, 1, 1}};
        testkit::ModelWriter writer;
        writer.AddTexture("missing.bmp").SetMainNode("root").AddNode(node);
        testkit::WriteDiskFile(m_client.File("data/model/skybox.rsm"), writer.Bytes());
    }

    size_t DrawnEntries() const {
        size_t total = 0;
        for (int32_t list = 0; list < RL_COUNT; ++list) {
            total += g_renderer->GetListSize(static_cast<RenderListId>(list));
        }
        return total;
    }
};

TEST_F(CSkyBoxModelTest, CreatePlacesTheModelAtTheOriginScaledThirtyTimes) {
    WriteSkyModel();
    CSkyBox sky;
    ASSERT_TRUE(sky.Create());
    C3dActor* actor = sky.GetActor();
    ASSERT_NE(dynamic_cast<C3dActorV1*>(actor), nullptr);
    EXPECT_EQ(actor->m_scale, C3dVector(30.0f, 30.0f, 30.0f));
    EXPECT_EQ(actor->m_position, C3dVector());
    EXPECT_EQ(actor->m_rotation, C3dVector());
}

TEST_F(CSkyBoxModelTest, RenderModelRaisesTheModelAboveTheCameraAndDrawsIt) {
    WriteSkyModel();
    CSkyBox sky;
    ASSERT_TRUE(sky.Create());
    // A camera at (100, -20, 50) looking down +y from above the sky model.
    C3dMatrix view;
    view.MakeRotateX(-kPi / 2.0f);
    view.AppendTranslate({0.0f, 0.0f, 2000.0f});
    sky.RenderModel(view, {100.0f, -20.0f, 50.0f});
    EXPECT_EQ(sky.GetActor()->m_position, C3dVector(100.0f, -1220.0f, 50.0f));
    EXPECT_GT(DrawnEntries(), 0u);
}

TEST_F(CSkyBoxModelTest, AMissingModelMakesNoInstanceAndDrawsNothing) {
    CSkyBox sky;
    EXPECT_FALSE(sky.Create());
    EXPECT_EQ(sky.GetActor(), nullptr);
    sky.RenderModel(C3dMatrix(), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(DrawnEntries(), 0u);
}

TEST(CSkyBoxCorners, CornersLieAroundTheCamera) {
    const CSkyBox sky;
    EXPECT_EQ(sky.GetCorners()[0], C3dVector(-1250.0f, -450.0f, -1250.0f));
    EXPECT_EQ(sky.GetCorners()[6], C3dVector(1250.0f, 650.0f, 1250.0f));
    EXPECT_EQ(sky.GetActor(), nullptr);
}

}  // namespace
