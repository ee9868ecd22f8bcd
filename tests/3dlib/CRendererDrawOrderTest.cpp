/*
 * Hands primitives to g_renderer by its different routes, draws one frame and checks what the
 * recording device received. The parameterised tests give each primitive an id that is built into
 * its vertices, then compare the draws one by one with a list of expected ids. To do so they build
 * the same vertices a second time and compare bytes, textures and formats. A separate test checks
 * grouping by texture on a larger scale. Options and blend mode are global, so the first fixture
 * saves and restores them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/ClientOptions.h"
#include "platform/RecordingRenderDevice.h"
#include "support/GraphicsFixture.h"

// The exact draw sequence of mixed frames: which primitive is drawn, in which
// order, with which textures bound and with which vertices.

namespace {

// Textures of a case, named by their address order: A lies below B below C below D.
enum Tex : int32_t { None = -1, A = 0, B = 1, C = 2, D = 3 };
// Must equal the number of textures named in Tex, whose values index m_textures.
constexpr int32_t kTextureCount = 4;

// Chooses the call in Add and the vertex format expected in ExpectDraw. Of the fields of Added,
// flags and rhw take effect with Prim, texture1 with the other two routes.
enum class Route { Prim, GroundMultiTex, Particle };

struct Added {
    int32_t id;  // identifies the primitive by its vertices
    Route route;
    uint32_t flags;
    Tex texture0;
    Tex texture1 = None;
    // A larger value is nearer. The sorted primitives with 0.01, 0.02 and 0.03 are expected in
    // that order, far to near.
    float rhw = 0.05f;
};

struct DrawOrderCase {
    const char* name;
    int32_t lightmap;
    uint8_t twoStageBlend;
    std::vector<Added> added;
    // May be shorter than added, because the number of draws is checked against this list. In
    // GroundTwoStagePairs eight primitives go in and seven are expected: id 7, a ground primitive
    // added by AddPrim, is not drawn while lightmap and twoStageBlend are both 1.
    std::vector<int32_t> expectedIds;  // in drawing order
};

// Depends on nothing but its arguments, because ExpectDraw calls it again and compares bytes.
// Corners run from 0 to 3, so id * 10 + corner is different for each vertex of a frame: id 4,
// corner 2 gives x = 42. The texture coordinates go (0,0), (1,0), (0,1), (1,1), the order of a
// triangle strip.
TLVERTEX SingleVertex(int32_t id, int32_t corner, float rhw) {
    TLVERTEX vertex;
    vertex.x = static_cast<float>(id * 10 + corner);
    vertex.y = static_cast<float>(corner);
    vertex.z = 0.5f;
    vertex.rhw = rhw;
    vertex.diffuse = 0xFF000000u | static_cast<uint32_t>(id);
    vertex.tu = static_cast<float>(corner & 1);
    vertex.tv = static_cast<float>(corner >> 1);
    return vertex;
}

TLVERTEX2 MultiTexVertex(int32_t id, int32_t corner) {
    TLVERTEX2 vertex;
    vertex.x = static_cast<float>(id * 10 + corner);
    vertex.y = static_cast<float>(corner);
    vertex.rhw = 0.05f;
    vertex.diffuse = 0xFF000000u | static_cast<uint32_t>(id);
    vertex.tu2 = static_cast<float>(corner);
    return vertex;
}

// Turns vertices into plain bytes, so the comparison is exact and takes in every member, also
// those the helpers leave at their defaults. Vertex has to be a type that memcpy may copy.
template <typename Vertex>
std::vector<uint8_t> Bytes(const Vertex* vertices, int32_t count) {
    std::vector<uint8_t> bytes(sizeof(Vertex) * static_cast<std::size_t>(count));
    std::memcpy(bytes.data(), vertices, bytes.size());
    return bytes;
}

class CRendererDrawOrderTest : public testkit::GraphicsFixture,
                               public ::testing::WithParamInterface<DrawOrderCase> {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_NE(nullptr, g_renderer);
        m_savedOptions = GetClientOptions();
        m_savedTwoStage = g_twoStageBlend;
        for (int32_t i = 0; i < kTextureCount; ++i)
            m_textures.push_back(std::make_unique<CTexture>(32, 32, PIXELKIND_1555));
        // Allocation does not promise rising addresses, so the sort is what makes A to D follow
        // address order. std::less gives a total order even for pointers to unrelated objects,
        // which the plain < operator does not.
        std::sort(m_textures.begin(), m_textures.end(),
                  [](const std::unique_ptr<CTexture>& a, const std::unique_ptr<CTexture>& b) {
                      return std::less<const CTexture*>()(a.get(), b.get());
                  });
    }

    void TearDown() override {
        GetClientOptions() = m_savedOptions;
        g_twoStageBlend = m_savedTwoStage;
        // The textures hold surfaces of the base fixture's device, so they go before its TearDown.
        m_textures.clear();
        GraphicsFixture::TearDown();
    }

    CTexture* Texture(Tex tex) const {
        return tex == None ? nullptr : m_textures[static_cast<std::size_t>(tex)].get();
    }

    int32_t TextureId(Tex tex) {
        CTexture* texture = Texture(tex);
        // Id 0 stands for no texture, so a primitive with None must be recorded with 0 on that
        // stage.
        return texture == nullptr ? 0 : Device().GetTextureId(texture->GetDeviceSurface());
    }

    void Add(const Added& added) {
        if (added.route == Route::Prim) {
            RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
            // All four corners share one rhw, so the depth used for sorting does not depend on
            // which corner is looked at.
            for (int32_t corner = 0; corner < 4; ++corner)
                quad->quad[corner] = SingleVertex(added.id, corner, added.rhw);
            quad->texture = Texture(added.texture0);
            quad->firstPass = 1;
            g_renderer->AddPrim(quad, added.flags);
            return;
        }
        RPRIM2_QUAD* quad = g_renderer->AllocMultiTexQuad();
        for (int32_t corner = 0; corner < 4; ++corner) quad->quad[corner] = MultiTexVertex(added.id, corner);
        quad->texture0 = Texture(added.texture0);
        quad->texture1 = Texture(added.texture1);
        if (added.route == Route::GroundMultiTex) {
            g_renderer->AddMultiTexPrim(quad, 0);
        } else {
            g_renderer->AddMultiTexParticle(quad);
        }
    }

    // What the device must have recorded for the primitive `added`.
    void ExpectDraw(const platform::RecordedDraw& draw, const Added& added) {
        EXPECT_EQ(platform::PrimitiveType::TriangleStrip, draw.type);
        EXPECT_EQ(4, draw.vertexCount);
        EXPECT_EQ(TextureId(added.texture0), draw.textures[0]);
        if (added.route == Route::Prim) {
            TLVERTEX vertices[4];
            for (int32_t corner = 0; corner < 4; ++corner)
                vertices[corner] = SingleVertex(added.id, corner, added.rhw);
            EXPECT_EQ(platform::VertexFormat::TLVertex, draw.vertexFormat);
            EXPECT_EQ(Bytes(vertices, 4), draw.vertexBytes);
        } else {
            TLVERTEX2 vertices[4];
            for (int32_t corner = 0; corner < 4; ++corner)
                vertices[corner] = MultiTexVertex(added.id, corner);
            EXPECT_EQ(platform::VertexFormat::TLVertex2, draw.vertexFormat);
            // Stage 1 is compared just for the two-texture routes; a Prim carries no second
            // texture to compare with.
            EXPECT_EQ(TextureId(added.texture1), draw.textures[1]);
            EXPECT_EQ(Bytes(vertices, 4), draw.vertexBytes);
        }
    }

    std::vector<std::unique_ptr<CTexture>> m_textures;
    ClientOptions m_savedOptions;
    uint8_t m_savedTwoStage = 0;
};

TEST_P(CRendererDrawOrderTest, DrawsEveryPrimitiveInItsPlaceWithItsTexturesAndVertices) {
    const DrawOrderCase& drawCase = GetParam();
    // Set before the first Add, so the same settings hold while the lists are filled and while
    // they are drawn.
    GetClientOptions().lightmap = drawCase.lightmap;
    g_twoStageBlend = drawCase.twoStageBlend;
    std::map<int32_t, Added> byId;
    for (const Added& added : drawCase.added) {
        // emplace keeps the first entry of a repeated id, so ids must be unique within a case.
        byId.emplace(added.id, added);
        Add(added);
    }
    // Drops anything recorded up to here, which leaves the draws of this one frame.
    Device().ClearDraws();
    ASSERT_TRUE(g_renderer->DrawScene());
    const std::vector<platform::RecordedDraw>& draws = Device().GetDraws();
    // Fatal on purpose: the loop below uses one index for both lists.
    ASSERT_EQ(drawCase.expectedIds.size(), draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE("draw " + std::to_string(i) + ", primitive " + std::to_string(drawCase.expectedIds[i]));
        ExpectDraw(draws[i], byId.at(drawCase.expectedIds[i]));
    }
}

const uint32_t kSorted = RPF_SORTED;
// With RPF_NOZ added, depth no longer decides the order: id 0 at 0.5 is expected before id 3 at
// 0.01, as they were added, and both after the sorted world primitives.
const uint32_t kScreen = RPF_SORTED | RPF_NOZ;

// Two rules combine in the expected lists: which list a primitive falls into, and its place within
// that list. In OpaqueWrapAndGroundEachGrouped the plain ones come first (4, 9 with A, then 2, 6
// with C), then the wrapped ones (3 with A, then 1, 7 with D), then the ground (5 with A, then 0,
// 8 with B). Within a pair such as 4, 9 the order of adding remains.
INSTANTIATE_TEST_SUITE_P(Frames, CRendererDrawOrderTest,
                         ::testing::Values(
                             // Distinct textures in address order (no texture first), each texture's
                             // primitives in the order they were added.
                             DrawOrderCase{"OpaqueInterleaved",
                                           0,
                                           0,
                                           {{0, Route::Prim, 0, C},
                                            {1, Route::Prim, 0, A},
                                            {2, Route::Prim, 0, None},
                                            {3, Route::Prim, 0, B},
                                            {4, Route::Prim, 0, A},
                                            {5, Route::Prim, 0, C},
                                            {6, Route::Prim, 0, B},
                                            {7, Route::Prim, 0, None},
                                            {8, Route::Prim, 0, D},
                                            {9, Route::Prim, 0, A}},
                                           {2, 7, 1, 4, 9, 3, 6, 0, 5, 8}},
                             DrawOrderCase{"OpaqueWrapAndGroundEachGrouped",
                                           0,
                                           0,
                                           {{0, Route::Prim, RPF_GROUND, B},
                                            {1, Route::Prim, RPF_WRAP, D},
                                            {2, Route::Prim, 0, C},
                                            {3, Route::Prim, RPF_WRAP, A},
                                            {4, Route::Prim, 0, A},
                                            {5, Route::Prim, RPF_GROUND, A},
                                            {6, Route::Prim, 0, C},
                                            {7, Route::Prim, RPF_WRAP, D},
                                            {8, Route::Prim, RPF_GROUND, B},
                                            {9, Route::Prim, 0, A}},
                                           {4, 9, 2, 6, 3, 1, 7, 5, 0, 8}},
                             DrawOrderCase{"GroundAndLightMapFallback",
                                           1,
                                           0,
                                           {{0, Route::Prim, RPF_LIGHTMAP, D},
                                            {1, Route::Prim, RPF_GROUND, C},
                                            {2, Route::Prim, RPF_LIGHTMAP, B},
                                            {3, Route::Prim, RPF_GROUND, A},
                                            {4, Route::Prim, RPF_LIGHTMAP, D},
                                            {5, Route::Prim, RPF_GROUND, C},
                                            {6, Route::Prim, 0, B}},
                                           {6, 3, 1, 5, 2, 0, 4}},
                             // Pairs order on texture0 first, then texture1.
                             DrawOrderCase{"GroundTwoStagePairs",
                                           1,
                                           1,
                                           {{0, Route::GroundMultiTex, 0, B, A},
                                            {1, Route::GroundMultiTex, 0, A, C},
                                            {2, Route::GroundMultiTex, 0, A, None},
                                            {3, Route::GroundMultiTex, 0, None, D},
                                            {4, Route::GroundMultiTex, 0, A, C},
                                            {5, Route::GroundMultiTex, 0, A, B},
                                            {6, Route::GroundMultiTex, 0, B, A},
                                            {7, Route::Prim, RPF_GROUND, D}},
                                           {3, 2, 5, 1, 4, 0, 6}},
                             DrawOrderCase{"ParticlesAfterOpaque",
                                           0,
                                           0,
                                           {{0, Route::Particle, 0, C, A},
                                            {1, Route::Prim, 0, D},
                                            {2, Route::Particle, 0, A, D},
                                            {3, Route::Particle, 0, C, None},
                                            {4, Route::Prim, 0, B},
                                            {5, Route::Particle, 0, A, D}},
                                           {4, 1, 2, 5, 3, 0}},
                             // Translucent lists far to near, the screen as added, after the opaque world.
                             DrawOrderCase{"OpaqueThenTranslucentThenScreen",
                                           0,
                                           0,
                                           {{0, Route::Prim, kScreen, A, None, 0.5f},
                                            {1, Route::Prim, kSorted, B, None, 0.02f},
                                            {2, Route::Prim, 0, D},
                                            {3, Route::Prim, kScreen, C, None, 0.01f},
                                            {4, Route::Prim, kSorted, A, None, 0.01f},
                                            {5, Route::Prim, 0, B},
                                            {6, Route::Prim, kSorted | RPF_ADD, C, None, 0.03f},
                                            {7, Route::Prim, 0, D}},
                                           {5, 2, 7, 4, 1, 6, 0, 3}}),
                         [](const ::testing::TestParamInfo<DrawOrderCase>& param) {
                             // GoogleTest builds the test's name from this, so a case name must be
                             // unique and made of letters and digits, without spaces.
                             return std::string(param.param.name);
                         });

// Many primitives over many textures: the binds follow the textures' address
// order, each texture is bound once per list, and every primitive is drawn
// once under its own texture.
class CRendererManyTexturesTest : public testkit::GraphicsFixture {};

TEST_F(CRendererManyTexturesTest, EveryTextureBoundOnceInAddressOrderWithAllItsPrimitives) {
    constexpr int32_t kTextures = 150;
    constexpr int32_t kPrims = 1500;
    std::vector<std::unique_ptr<CTexture>> textures;
    for (int32_t i = 0; i < kTextures; ++i)
        textures.push_back(std::make_unique<CTexture>(32, 32, PIXELKIND_1555));
    // A recorded draw carries just the device's texture id; this map leads back to the object
    // whose address is checked.
    std::map<int32_t, CTexture*> textureById;
    for (const std::unique_ptr<CTexture>& texture : textures)
        textureById[Device().GetTextureId(texture->GetDeviceSurface())] = texture.get();

    // The x of corner 0 identifies a primitive, 10 * i here. A multiset also shows one that is
    // drawn twice.
    std::map<const CTexture*, std::multiset<float>> addedByTexture;
    for (int32_t i = 0; i < kPrims; ++i) {
        RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
        for (int32_t corner = 0; corner < 4; ++corner) quad->quad[corner] = SingleVertex(i, corner, 0.05f);
        // 7 and 150 have no common factor, so each texture gets 10 of the 1500 primitives and
        // neighbours in adding order use different textures: 0, 7, 14 and, for i = 22, 154 % 150 =
        // 4.
        quad->texture = textures[static_cast<std::size_t>((i * 7) % kTextures)].get();
        g_renderer->AddPrim(quad, 0);
        addedByTexture[quad->texture].insert(quad->quad[0].x);
    }
    Device().ClearDraws();
    ASSERT_TRUE(g_renderer->DrawScene());

    std::map<const CTexture*, std::multiset<float>> drawnByTexture;
    std::vector<const CTexture*> bindOrder;
    for (const platform::RecordedDraw& draw : Device().GetDraws()) {
        const CTexture* texture = textureById.at(draw.textures[0]);
        // A run of draws with the same texture counts as one bind. A texture that came back after
        // another would add a further entry and push the count above 150.
        if (bindOrder.empty() || bindOrder.back() != texture) bindOrder.push_back(texture);
        float x = 0.0f;
        // Relies on x being the first member of the vertex and on one draw per primitive, since
        // just the first vertex is read. Copying avoids reading a float straight from a byte
        // buffer.
        std::memcpy(&x, draw.vertexBytes.data(), sizeof(float));
        drawnByTexture[texture].insert(x);
    }
    ASSERT_EQ(static_cast<std::size_t>(kTextures), bindOrder.size());
    // Neighbouring entries differ by construction, so sorted here means strictly rising, and no
    // texture can occur twice.
    EXPECT_TRUE(std::is_sorted(bindOrder.begin(), bindOrder.end(), std::less<const CTexture*>()));
    EXPECT_EQ(addedByTexture, drawnByTexture);
}

}  // namespace
