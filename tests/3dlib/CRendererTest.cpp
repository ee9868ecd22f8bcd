/*
 * Drives g_renderer on a recording device and checks how primitives travel from the record pools,
 * through AddPrim and its relatives, into the render lists and out as draws. DrawScene draws the
 * lists and empties them, after which the pools hand out the same records again, still holding
 * most of their old fields. The tests therefore set the fields they rely on, and call
 * ClearRenderLists between cases that count entries. Others cover vertex array growth, fog written
 * into specular alpha, back buffer locking, and presenting. Fog settings are shared global state,
 * which the fixture saves and restores around a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "platform/RecordingRenderDevice.h"
#include "support/GraphicsFixture.h"

namespace {

class CRendererTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        // A fatal check, since the test bodies use g_renderer without testing it again.
        ASSERT_NE(nullptr, g_renderer);
        m_device = &Device();
        // Drops the calls recorded while the fixture was set up, so that a test can compare the
        // trace from its first entry.
        m_device->ClearTrace();
        m_savedFog = GetFogSettings();
    }

    void TearDown() override {
        // GetFogSettings returns a reference to shared settings, so values changed by one test
        // would otherwise carry over into the next.
        GetFogSettings() = m_savedFog;
        GraphicsFixture::TearDown();
    }

    // Gives corner 0 its own rhw and the other three a common one, so that a key taken from the
    // first vertex differs from one taken between the extremes. firstPass is set on each call
    // because a pooled record may still hold 0 from earlier use, which would send a plain sorted
    // quad to RL_ALPHA_SECOND.
    RPRIM_QUAD* Quad(float rhw0, float rhw1) {
        RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
        quad->firstPass = 1;
        for (TLVERTEX& vertex : quad->quad) vertex.rhw = rhw1;
        quad->quad[0].rhw = rhw0;
        return quad;
    }

    platform::RecordingRenderDevice* m_device = nullptr;
    FogSettings m_savedFog;
};

struct RoutingCase {
    uint32_t flags;
    uint8_t firstPass;
    RenderListId list;
    // True where the list's key lies midway between the rhw extremes, false where it is the first
    // vertex's rhw.
    bool midKey;
};

TEST_F(CRendererTest, AddPrimRoutesFlagsToTheirList) {
    // Several rows set competing flags to pin down which one wins. Unsorted: ground beats light
    // map, which beats wrap. Sorted: own blend beats the rest, and early then picks its list;
    // alpha reference beats pre-alpha, but additive beats alpha reference. Wrap beats firstPass,
    // and without wrap a firstPass other than 1 (here 0 and 2) leads to RL_ALPHA_SECOND.
    const RoutingCase cases[] = {
        {0, 1, RL_OPAQUE, false},
        {RPF_EARLY | RPF_ADD, 1, RL_OPAQUE, false},  // unsorted: only ground, light map and wrap count
        {RPF_WRAP, 1, RL_OPAQUE_WRAP, false},
        {RPF_GROUND | RPF_LIGHTMAP | RPF_WRAP, 1, RL_GROUND, false},
        {RPF_LIGHTMAP | RPF_WRAP, 1, RL_GROUND_LIGHT, false},
        {RPF_SORTED | RPF_OWNBLEND | RPF_EARLY | RPF_ADD, 1, RL_CUSTOM_EARLY, false},
        {RPF_SORTED | RPF_OWNBLEND | RPF_NOZ, 1, RL_CUSTOM, false},
        {RPF_SORTED | RPF_NOZ | RPF_EARLY, 1, RL_NOZ_EARLY, true},
        {RPF_SORTED | RPF_PREALPHA | RPF_NOZ, 1, RL_PREALPHA, true},
        {RPF_SORTED | RPF_ADD | RPF_PREALPHA | RPF_NOZ, 1, RL_ADD_PREALPHA, true},
        {RPF_SORTED, 1, RL_ALPHA, false},
        {RPF_SORTED | RPF_EARLY, 1, RL_ALPHA, false},
        {RPF_SORTED | RPF_WRAP, 0, RL_ALPHA_WRAP, false},
        {RPF_SORTED, 0, RL_ALPHA_SECOND, false},
        {RPF_SORTED, 2, RL_ALPHA_SECOND, false},
        {RPF_SORTED | RPF_ALPHAREF | RPF_PREALPHA | RPF_NOZ, 1, RL_ALPHAREF, true},
        {RPF_SORTED | RPF_ADD, 1, RL_ADD, true},
        {RPF_SORTED | RPF_ADD | RPF_ALPHAREF, 1, RL_ADD, true},
        {RPF_SORTED | RPF_ADD | RPF_NOZ, 1, RL_ADD_NOZ, true},
        {RPF_SORTED | RPF_NOZ, 1, RL_SCREEN, true},
    };
    for (const RoutingCase& c : cases) {
        RPRIM_QUAD* quad = Quad(0.5f, 0.1f);
        quad->firstPass = c.firstPass;
        EXPECT_EQ(quad, g_renderer->AddPrim(quad, c.flags));
        // All lists are checked, not just the chosen one, so a primitive that is listed twice also
        // fails.
        for (int32_t list = 0; list < RL_COUNT; ++list) {
            const std::size_t expected = list == c.list ? 1u : 0u;
            EXPECT_EQ(expected, g_renderer->GetListSize(static_cast<RenderListId>(list)))
                << "flags 0x" << std::hex << c.flags << " list " << std::dec << list;
        }
        EXPECT_EQ(quad, g_renderer->GetListEntry(c.list, 0));
        // The comparison relies on the order of the RenderListId values: keys are read only for
        // RL_NOZ_EARLY and the lists after it.
        if (c.list >= RL_NOZ_EARLY) {
            // Mid key: (0.5 - 0.1) * 0.5 + 0.1; first-vertex key: 0.5.
            EXPECT_FLOAT_EQ(c.midKey ? 0.3f : 0.5f, g_renderer->GetListKey(c.list, 0));
        }
        // Without this, the entry would still be counted in the next case.
        g_renderer->ClearRenderLists();
    }
}

TEST_F(CRendererTest, MultiTexPrimitivesGoToTheirListsOnlyForKindZero) {
    RPRIM2_QUAD* ground = g_renderer->AllocMultiTexQuad();
    g_renderer->AddMultiTexPrim(ground, 0);
    // Kind 1 adds to neither list checked below: the ground list keeps only the first quad, and
    // the particle list only the one added next.
    g_renderer->AddMultiTexPrim(g_renderer->AllocMultiTexQuad(), 1);
    g_renderer->AddMultiTexParticle(g_renderer->AllocMultiTexQuad());
    EXPECT_EQ(1u, g_renderer->GetListSize(RL_GROUND_MT));
    EXPECT_EQ(1u, g_renderer->GetListSize(RL_MT_PARTICLE));
}

// The lists drawn by texture keep their primitives in texture buckets; their
// entries are still listed in the order added, whatever the textures.
TEST_F(CRendererTest, TextureListEntriesAreListedInTheOrderAdded) {
    CTexture first(32, 32, PIXELKIND_1555);
    CTexture second(32, 32, PIXELKIND_1555);
    CTexture third(32, 32, PIXELKIND_1555);
    struct ListedQuad {
        CTexture* texture;
        uint32_t flags;
    };
    // Textures alternate, come back later and include null, in both lists. Reading the buckets one
    // after another would give another order: the first list would show its three quads of the
    // second texture together, although others were added between them.
    const ListedQuad added[] = {{&second, 0},        {&first, 0},  {&second, RPF_WRAP}, {&second, 0},
                                {&third, 0},         {nullptr, 0}, {&first, RPF_WRAP},  {&first, 0},
                                {nullptr, RPF_WRAP}, {&third, 0},  {&second, 0},        {&second, RPF_WRAP}};
    std::vector<const RPRIM*> opaque;
    std::vector<const RPRIM*> wrapped;
    for (const ListedQuad& entry : added) {
        RPRIM_QUAD* quad = Quad(0.1f, 0.1f);
        quad->texture = entry.texture;
        g_renderer->AddPrim(quad, entry.flags);
        (entry.flags == RPF_WRAP ? wrapped : opaque).push_back(quad);
    }
    const std::pair<RenderListId, const std::vector<const RPRIM*>*> lists[] = {{RL_OPAQUE, &opaque},
                                                                               {RL_OPAQUE_WRAP, &wrapped}};
    for (const auto& [list, expected] : lists) {
        ASSERT_EQ(expected->size(), g_renderer->GetListSize(list)) << "list " << list;
        for (std::size_t i = 0; i < expected->size(); ++i)
            EXPECT_EQ((*expected)[i], g_renderer->GetListEntry(list, i)) << "list " << list << " entry " << i;
        // An index one past the end gives null instead of reading beyond the list.
        EXPECT_EQ(nullptr, g_renderer->GetListEntry(list, expected->size()));
    }
    // Clearing must also empty the texture buckets, as the sizes read next show.
    g_renderer->ClearRenderLists();
    EXPECT_EQ(0u, g_renderer->GetListSize(RL_OPAQUE));
    EXPECT_EQ(0u, g_renderer->GetListSize(RL_OPAQUE_WRAP));
}

// A primitive of a list drawn by texture is drawn from its record as the
// frame is drawn, as every other list is.
TEST_F(CRendererTest, TextureListPrimitiveIsDrawnFromItsRecord) {
    CTexture texture(32, 32, PIXELKIND_1555);
    RPRIM_QUAD* quad = Quad(0.1f, 0.1f);
    quad->texture = &texture;
    for (int32_t corner = 0; corner < 4; ++corner) quad->quad[corner].x = static_cast<float>(corner);
    g_renderer->AddPrim(quad, 0);
    // These changes come after AddPrim on purpose. The draw must show x = 50, three vertices and a
    // triangle list, which it could not if AddPrim had copied the vertices, count or type when
    // listing the quad.
    quad->quad[0].x = 50.0f;
    quad->vertexCount = 3;
    quad->primType = platform::PrimitiveType::TriangleList;

    m_device->ClearDraws();
    ASSERT_TRUE(g_renderer->DrawScene());
    ASSERT_EQ(1u, m_device->GetDraws().size());
    const platform::RecordedDraw& draw = m_device->GetDraws()[0];
    EXPECT_EQ(platform::PrimitiveType::TriangleList, draw.type);
    // Three vertices, not the quad's four, because the count is read from the record at draw time.
    ASSERT_EQ(3 * sizeof(TLVERTEX), draw.vertexBytes.size());
    TLVERTEX drawn[3];
    std::memcpy(drawn, draw.vertexBytes.data(), sizeof(drawn));
    EXPECT_FLOAT_EQ(50.0f, drawn[0].x);
    EXPECT_FLOAT_EQ(2.0f, drawn[2].x);
}

TEST_F(CRendererTest, AddTriangleUsesTheTrianglesOwnVertices) {
    RTRIANGLE triangle;
    triangle.srcBlend = platform::Blend::One;
    triangle.destBlend = platform::Blend::InvSrcAlpha;
    triangle.vertices[0].rhw = 0.2f;
    g_renderer->AddTriangle(&triangle, RPF_SORTED | RPF_OWNBLEND);
    ASSERT_EQ(1u, g_renderer->GetListSize(RL_CUSTOM));
    const RPRIM* prim = g_renderer->GetListEntry(RL_CUSTOM, 0);
    // The listed record points at the caller's own vertices and holds no copy, so a triangle must
    // stay alive and unmoved until the lists are drawn or cleared.
    EXPECT_EQ(triangle.vertices, prim->vertices);
    EXPECT_EQ(3, prim->vertexCount);
    EXPECT_EQ(platform::Blend::One, prim->srcBlend);
    EXPECT_EQ(platform::Blend::InvSrcAlpha, prim->destBlend);
    EXPECT_EQ(0, prim->renderMode);
    EXPECT_EQ(platform::PrimitiveType::TriangleList, prim->primType);
}

// Places taken in the own-blend lists follow what AddPrim listed there
// before and come before what it lists after, in the list that the flags
// choose; each place lists the primitive put in it.
TEST_F(CRendererTest, OwnBlendPlacesAreListedInTurnWithAddedPrimitives) {
    struct PlacesCase {
        uint32_t flags;
        RenderListId list;
    };
    const PlacesCase cases[] = {
        {RPF_SORTED | RPF_OWNBLEND, RL_CUSTOM},
        {RPF_SORTED | RPF_OWNBLEND | RPF_EARLY | RPF_ADD, RL_CUSTOM_EARLY},
    };
    for (const PlacesCase& c : cases) {
        SCOPED_TRACE(c.flags);
        g_renderer->ClearRenderLists();
        RPRIM_QUAD* before = Quad(0.5f, 0.5f);
        RPRIM_QUAD* placed[3] = {Quad(0.5f, 0.5f), Quad(0.5f, 0.5f), Quad(0.5f, 0.5f)};
        RPRIM_QUAD* after = Quad(0.5f, 0.5f);
        g_renderer->AddPrim(before, c.flags);
        // Reserves three consecutive entries and returns a pointer to the first. The entries are
        // filled before anything else is added, so the list never holds an unset place when
        // AddPrim runs again.
        RPRIM** places = g_renderer->ExtendOwnBlendList(c.flags, 3);
        for (size_t i = 0; i < 3; ++i) places[i] = placed[i];
        g_renderer->AddPrim(after, c.flags);

        const RPRIM* expected[] = {before, placed[0], placed[1], placed[2], after};
        ASSERT_EQ(std::size(expected), g_renderer->GetListSize(c.list));
        for (size_t i = 0; i < std::size(expected); ++i)
            EXPECT_EQ(expected[i], g_renderer->GetListEntry(c.list, i));
        // The second case also carries RPF_ADD and RPF_EARLY, so this confirms that nothing strays
        // into the sister list.
        const RenderListId other = c.list == RL_CUSTOM ? RL_CUSTOM_EARLY : RL_CUSTOM;
        EXPECT_EQ(0u, g_renderer->GetListSize(other));
    }
    g_renderer->ClearRenderLists();
}

TEST_F(CRendererTest, PoolRecordsKeepTheirFieldsFromTheLastFrame) {
    CTexture texture(32, 32, PIXELKIND_1555);
    RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
    EXPECT_EQ(4, quad->vertexCount);
    EXPECT_EQ(platform::PrimitiveType::TriangleStrip, quad->primType);
    EXPECT_EQ(quad->quad, quad->vertices);
    quad->texture = &texture;
    // 7, 8 and 9 are only recognisable marks. They must still be there after the lists are
    // cleared, which means that whoever takes a record from the pool has to set each field it
    // depends on.
    quad->srcBlend = 7;
    quad->destBlend = 8;
    quad->renderMode = 9;
    quad->firstPass = 0;
    RPRIM* prim = g_renderer->AllocVertexPrim();
    prim->indexCount = 12;
    prim->primType = platform::PrimitiveType::TriangleFan;
    g_renderer->ClearRenderLists();

    RPRIM_QUAD* again = g_renderer->AllocQuadPrim();
    // Allocation starts again at the first record after a clear, so the same address comes back.
    // This is what makes the old field values visible.
    ASSERT_EQ(quad, again);
    EXPECT_EQ(&texture, again->texture);
    EXPECT_EQ(7u, again->srcBlend);
    EXPECT_EQ(8u, again->destBlend);
    EXPECT_EQ(9, again->renderMode);
    EXPECT_EQ(0, again->firstPass);
    RPRIM* primAgain = g_renderer->AllocVertexPrim();
    ASSERT_EQ(prim, primAgain);
    EXPECT_EQ(0, primAgain->indexCount);  // the one field AllocVertexPrim resets
    EXPECT_EQ(platform::PrimitiveType::TriangleFan, primAgain->primType);
}

TEST_F(CRendererTest, MoreThan512QuadsGrowThePoolAndAreReusedNextFrame) {
    std::vector<RPRIM_QUAD*> first;
    for (int32_t i = 0; i < 600; ++i) {
        first.push_back(Quad(0.1f, 0.1f));
        // These flags lead to RL_SCREEN, where each quad gives a draw of its own; hence 600 draws
        // are expected.
        g_renderer->AddPrim(first.back(), RPF_SORTED | RPF_NOZ);
    }
    m_device->ClearDraws();
    ASSERT_TRUE(g_renderer->DrawScene());
    EXPECT_EQ(600u, m_device->GetDraws().size());
    // A set drops duplicates, so 600 entries prove that growing past 512 handed out no record
    // twice.
    EXPECT_EQ(600u, std::set<RPRIM_QUAD*>(first.begin(), first.end()).size());
    // DrawScene has reset the pool, so the second round must return the same addresses in the same
    // order, across the point where the pool grew.
    for (int32_t i = 0; i < 600; ++i)
        ASSERT_EQ(first[static_cast<std::size_t>(i)], g_renderer->AllocQuadPrim());
}

TEST_F(CRendererTest, AllocVerticesGrowthMovesThisFramesVertexPrimitives) {
    RPRIM* early = g_renderer->AllocVertexPrim();
    early->vertices = g_renderer->AllocVertices(3);
    early->vertexCount = 3;
    early->primType = platform::PrimitiveType::TriangleList;
    for (int32_t i = 0; i < 3; ++i) early->vertices[i].x = 100.0f + static_cast<float>(i);
    g_renderer->AddPrim(early, 0);
    // Kept only to compare addresses; once the array has moved, this pointer must not be read
    // through.
    const TLVERTEX* before = early->vertices;

    // Far beyond the reserved 10240 vertices: the array must move.
    TLVERTEX* big = g_renderer->AllocVertices(20000);
    ASSERT_NE(nullptr, big);
    EXPECT_NE(before, early->vertices);
    // The three earlier vertices keep their place at the start of the array, directly before the
    // new block. The record's pointer was rewritten to follow them, so code that keeps its own
    // vertex pointer across AllocVertices cannot count on it.
    EXPECT_EQ(big - 3, early->vertices);
    EXPECT_FLOAT_EQ(0.0f, big[19999].x);
    // New vertices start with specular alpha 255, the value that means no fog.
    EXPECT_EQ(0xFF000000u, big[0].specular);

    m_device->ClearDraws();
    ASSERT_TRUE(g_renderer->DrawScene());
    ASSERT_EQ(1u, m_device->GetDraws().size());
    TLVERTEX drawn[3];
    ASSERT_EQ(sizeof(drawn), m_device->GetDraws()[0].vertexBytes.size());
    std::memcpy(drawn, m_device->GetDraws()[0].vertexBytes.data(), sizeof(drawn));
    for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(100.0f + static_cast<float>(i), drawn[i].x);
}

// More vertex primitives than the pool's first block holds, in both opaque
// lists, then a growth of the vertex array: every primitive, in either block,
// follows its vertices, and each is drawn from the moved array.
TEST_F(CRendererTest, AllocVerticesGrowthMovesVertexPrimitivesOfEveryPoolBlock) {
    constexpr int32_t kPrims = 1500;
    // 1500 primitives use 4500 vertices, which stays below the reserved 10240. The array therefore
    // first has to grow at the large request after the loop.
    std::vector<RPRIM*> prims;
    for (int32_t i = 0; i < kPrims; ++i) {
        RPRIM* prim = g_renderer->AllocVertexPrim();
        prim->vertices = g_renderer->AllocVertices(3);
        prim->vertexCount = 3;
        // Set because a pooled record may hold an old texture. With one texture value throughout,
        // draws come out in the order added, which the check at the end needs.
        prim->texture = nullptr;
        prim->primType = platform::PrimitiveType::TriangleList;
        // Each x is a distinct whole number, so a drawn vertex tells which primitive it came from:
        // primitive 7 holds 21, 22 and 23.
        for (int32_t k = 0; k < 3; ++k) prim->vertices[k].x = static_cast<float>(i * 3 + k);
        g_renderer->AddPrim(prim, i % 2 == 0 ? 0u : RPF_WRAP);
        prims.push_back(prim);
    }

    TLVERTEX* big = g_renderer->AllocVertices(20000);
    ASSERT_NE(nullptr, big);
    // All 4500 earlier vertices lie directly before the new block, so this is the start of the
    // moved array, and primitive i begins at moved + i * 3.
    TLVERTEX* moved = big - kPrims * 3;
    for (int32_t i = 0; i < kPrims; ++i)
        ASSERT_EQ(moved + i * 3, prims[static_cast<std::size_t>(i)]->vertices) << "primitive " << i;

    m_device->ClearDraws();
    ASSERT_TRUE(g_renderer->DrawScene());
    // The opaque list first, then the wrapping one, each in the order added;
    // every draw reads its primitive's own three vertices.
    std::vector<int32_t> expected;
    // Even numbers were added without flags and odd ones with RPF_WRAP, so the expected order is
    // 0, 2, 4 and so on, then 1, 3, 5 and so on.
    for (int32_t i = 0; i < kPrims; i += 2) expected.push_back(i);
    for (int32_t i = 1; i < kPrims; i += 2) expected.push_back(i);
    std::vector<int32_t> order;
    for (const platform::RecordedDraw& draw : m_device->GetDraws()) {
        TLVERTEX vertices[3];
        ASSERT_EQ(sizeof(vertices), draw.vertexBytes.size());
        std::memcpy(vertices, draw.vertexBytes.data(), sizeof(vertices));
        const int32_t first = static_cast<int32_t>(vertices[0].x);
        // A first x that is not a multiple of three would mean that the draw started in the middle
        // of a primitive's vertices.
        EXPECT_EQ(0, first % 3);
        EXPECT_FLOAT_EQ(static_cast<float>(first + 1), vertices[1].x);
        EXPECT_FLOAT_EQ(static_cast<float>(first + 2), vertices[2].x);
        order.push_back(first / 3);
    }
    EXPECT_EQ(expected, order);
}

TEST_F(CRendererTest, AllocVerticesOfNothingGivesNull) {
    // Zero and negative counts are both answered with null, so a caller has to check before
    // writing through the result.
    EXPECT_EQ(nullptr, g_renderer->AllocVertices(0));
    EXPECT_EQ(nullptr, g_renderer->AllocVertices(-5));
}

TEST_F(CRendererTest, ClearRenderListsRunsThePendingDeleteHookFirst) {
    // The hook is a lambda without captures, so it can reach only static variables. They are set
    // again below because statics keep their values if the test is repeated in the same process.
    static CRenderer* s_renderer = nullptr;
    static std::size_t s_listSizeSeen = 0;
    static int32_t s_calls = 0;
    s_renderer = g_renderer;
    s_listSizeSeen = 0;
    s_calls = 0;
    g_renderer->SetPendingDeleteHook([] {
        ++s_calls;
        s_listSizeSeen = s_renderer->GetListSize(RL_SCREEN);
    });
    g_renderer->AddPrim(Quad(0.1f, 0.1f), RPF_SORTED | RPF_NOZ);
    // DrawScene clears the lists when it has drawn them, and that is what triggers the hook here.
    ASSERT_TRUE(g_renderer->DrawScene());
    EXPECT_EQ(1, s_calls);
    // The hook still saw the quad listed, so it ran before the lists were emptied. After the frame
    // the list is empty.
    EXPECT_EQ(1u, s_listSizeSeen);
    EXPECT_EQ(0u, g_renderer->GetListSize(RL_SCREEN));
    // Taken off again so that a later clear does not call a hook that reads this test's static
    // pointer.
    g_renderer->SetPendingDeleteHook(nullptr);
}

TEST_F(CRendererTest, FailedBeginSceneEmptiesListsAndDrawsNothing) {
    g_renderer->AddPrim(Quad(0.1f, 0.1f), 0);
    // Affects just one BeginScene; the second DrawScene further down succeeds.
    m_device->FailNextBeginScene();
    m_device->ClearDraws();
    EXPECT_FALSE(g_renderer->DrawScene());
    EXPECT_TRUE(m_device->GetDraws().empty());
    EXPECT_EQ(0u, g_renderer->GetListSize(RL_OPAQUE));
    // A scene that failed to begin must not be left marked as open.
    EXPECT_FALSE(m_device->IsInScene());
    // The next frame is normal, and the primitive is not drawn again.
    EXPECT_TRUE(g_renderer->DrawScene());
    EXPECT_TRUE(m_device->GetDraws().empty());
}

TEST_F(CRendererTest, EmptyFrameOpensClosesAndPresents) {
    EXPECT_TRUE(g_renderer->DrawScene());
    g_renderer->Flip(false);
    const std::vector<std::string>& trace = m_device->GetTrace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ("BeginScene", trace.front());
    EXPECT_EQ("Present", trace.back());
    // DrawScene by itself presents nothing; the single present comes from Flip, which also
    // advances the frame count.
    EXPECT_EQ(1, m_device->GetPresentCount());
    EXPECT_EQ(1u, g_renderer->GetFrameCount());
}

TEST_F(CRendererTest, FlipReadsThePitchWithoutLockingAndRestoresAfterAFailedPresent) {
    g_renderer->Flip(false);
    // 640 pixels of four bytes give a pitch of 2560. Pitch and bit count are known after a flip,
    // while the bits stay null because nothing has been locked.
    EXPECT_EQ(640 * 4, g_renderer->GetBackBufferPitch());
    EXPECT_EQ(32, g_renderer->GetBackBufferBitCount());
    EXPECT_EQ(nullptr, g_renderer->GetBackBufferBits());

    // Saved picture: black. Then the frame turns white and its present fails.
    ASSERT_EQ(0, GetC3dDevice().ClearTarget(0xFF000000));
    g_renderer->SaveScreen();
    ASSERT_EQ(0, GetC3dDevice().ClearTarget(0xFFFFFFFF));
    m_device->FailNextPresent();
    g_renderer->Flip(false);
    // A frame whose present fails is still counted, making this the second.
    EXPECT_EQ(2u, g_renderer->GetFrameCount());
    platform::LockedPixels pixels;
    ASSERT_TRUE(m_device->GetBackBuffer().Lock(nullptr, platform::LockAccess::ReadOnly, pixels));
    uint32_t first = 0;
    std::memcpy(&first, pixels.bits, sizeof(first));
    m_device->GetBackBuffer().Unlock();
    // Black means that the saved picture replaced the white frame. The mask leaves out the top
    // byte, since only the colour matters here.
    EXPECT_EQ(0u, first & 0x00FFFFFFu);
}

TEST_F(CRendererTest, LockBackBufferStoresPointerUntilUnlocked) {
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    EXPECT_NE(nullptr, g_renderer->GetBackBufferBits());
    EXPECT_EQ(640 * 4, g_renderer->GetBackBufferPitch());
    // Locked already: a second lock fails and changes nothing stored.
    uint8_t* bits = g_renderer->GetBackBufferBits();
    // The lock does not nest. The stored pointer has to survive the refused attempt, because the
    // holder of the first lock may still be writing through it.
    EXPECT_FALSE(g_renderer->LockBackBuffer());
    EXPECT_EQ(bits, g_renderer->GetBackBufferBits());
    g_renderer->UnlockBackBuffer();
    // Locking works again once the first lock is given back.
    EXPECT_TRUE(g_renderer->LockBackBuffer());
    g_renderer->UnlockBackBuffer();
}

TEST_F(CRendererTest, ClearToBackgroundUsesTheBackgroundColour) {
    g_renderer->SetBackgroundColour(0xFF123456);
    g_renderer->ClearToBackground();
    g_renderer->ClearScreen(true);
    g_renderer->ClearScreen(false);
    const std::vector<std::string>& trace = m_device->GetTrace();
    // One Clear is recorded per call, in the order of the calls above: background colour, then
    // ClearScreen(true) with black, then ClearScreen(false).
    ASSERT_EQ(3u, trace.size());
    EXPECT_NE(std::string::npos, trace[0].find("0xff123456"));
    EXPECT_NE(std::string::npos, trace[1].find("Clear 3 0xff000000"));
    // With a start position of 0, rfind can match only at the very beginning, so this tests the
    // prefix of the entry.
    EXPECT_EQ(0u, trace[2].rfind("Clear 2", 0));
}

TEST_F(CRendererTest, SetLightNegatesTheDirectionAndEnablesLightZero) {
    const float direction[3] = {1.0f, -2.0f, 3.0f};
    const float diffuse[3] = {0.5f, 0.25f, 1.0f};
    const float ambient[3] = {0.1f, 0.2f, 0.3f};
    g_renderer->SetLight(direction, diffuse, ambient);
    // The whole trace is compared, so light 0 is set before it is enabled and no other device call
    // is made.
    EXPECT_EQ((std::vector<std::string>{"SetLight 0", "LightEnable 0 1"}), m_device->GetTrace());
}

// Per-vertex fog: the specular alpha byte after AddPrim for a vertex at depth w.
struct FogCase {
    float start;
    float end;
    float w;
    // 255 leaves the vertex clear and 0 fogs it fully.
    uint32_t factor;
};

TEST_F(CRendererTest, PerVertexFogFactor) {
    // SetFog also records whether the device can do vertex fog; until it has run, AddPrim leaves
    // specular alone.
    g_renderer->SetFog(1);
    ASSERT_TRUE(g_renderer->IsVertexFogCapable());
    // The depth fraction runs from 0 at w = 10 to 1 at w = 1500. For w = 755 it is 745 / 1490 =
    // 0.5, and (1 - 0.5) * 255 = 127.5 is cut to 127. For w = 300 it is about 0.19, below a start
    // of 0.5, so the factor stays at 255. Where start equals end, the fraction is used as it is,
    // which avoids a division by zero.
    const FogCase cases[] = {
        {0.0f, 1.0f, 10.0f, 255},   // near plane, no fog
        {0.0f, 1.0f, 1500.0f, 0},   // far plane, full fog
        {0.0f, 1.0f, 755.0f, 127},  // half way
        {0.5f, 0.5f, 755.0f, 127},  // zero range: the plain fraction
        {0.5f, 1.0f, 300.0f, 255},  // before the start: clamped
        {0.0f, 0.5f, 3000.0f, 0},   // beyond the end: clamped
    };
    for (const FogCase& c : cases) {
        GetFogSettings().start = c.start;
        GetFogSettings().end = c.end;
        // A vertex carries the reciprocal of its depth, so w = 755 is passed as 1 / 755.
        RPRIM_QUAD* quad = Quad(1.0f / c.w, 1.0f / c.w);
        quad->quad[0].specular = 0x00FFFFFF;
        g_renderer->AddPrim(quad, 0);
        // The whole value is compared, not just the top byte: the 0xFFFFFF put in the colour bits
        // beforehand is gone, because the fog write replaces all of specular.
        EXPECT_EQ(c.factor << 24, quad->quad[0].specular) << "w " << c.w << " start " << c.start;
        g_renderer->ClearRenderLists();
        // A corner fogged by itself gets the same factor.
        TLVERTEX corner;
        corner.rhw = 1.0f / c.w;
        corner.specular = 0x00FFFFFF;
        g_renderer->FogVertex(corner);
        EXPECT_EQ(c.factor << 24, corner.specular) << "w " << c.w << " start " << c.start;
    }
}

TEST_F(CRendererTest, FoggedTriangleIsListedWithTheFogItCarries) {
    g_renderer->SetFog(1);
    GetFogSettings().start = 0.0f;
    GetFogSettings().end = 1.0f;
    RTRIANGLE triangle;
    for (TLVERTEX& vertex : triangle.vertices) {
        vertex.rhw = 1.0f / 1500.0f;  // fully fogged, were the fog written here
        vertex.specular = 0x7F000000;
    }
    // This path is for vertices whose fog is already in place. AddPrim would turn the alpha at
    // this depth from 0x7F to 0, so an unchanged value shows that the step was skipped.
    g_renderer->AddFoggedTriangle(&triangle, RPF_SORTED | RPF_OWNBLEND);
    ASSERT_EQ(1u, g_renderer->GetListSize(RL_CUSTOM));
    const RPRIM* prim = g_renderer->GetListEntry(RL_CUSTOM, 0);
    EXPECT_EQ(triangle.vertices, prim->vertices);
    EXPECT_EQ(3, prim->vertexCount);
    for (const TLVERTEX& vertex : triangle.vertices) EXPECT_EQ(0x7F000000u, vertex.specular);
}

struct PairRoutingCase {
    uint32_t flags;
    RenderListId list;
};

// A quad's two faces handed over as a pair are listed as two single faces
// would be: both in the list their flags choose, the first face first, each
// drawing its own vertices with the given texture and blend factors, not
// those the faces carry; the other lists stay empty.
TEST_F(CRendererTest, FacePairIsListedAsTwoFacesInTurn) {
    const PairRoutingCase cases[] = {
        {RPF_SORTED | RPF_OWNBLEND, RL_CUSTOM},
        {RPF_SORTED | RPF_OWNBLEND | RPF_EARLY | RPF_ADD, RL_CUSTOM_EARLY},
        {RPF_OWNBLEND | RPF_EARLY, RL_OPAQUE},  // unsorted: drawn by texture
        {RPF_SORTED | RPF_ADD, RL_ADD},
        {RPF_SORTED | RPF_NOZ | RPF_EARLY, RL_NOZ_EARLY},
    };
    CTexture given(32, 32, PIXELKIND_1555);
    CTexture carried(32, 32, PIXELKIND_1555);
    for (const PairRoutingCase& c : cases) {
        // The listed records point into these locals, so the lists are cleared at the end of each
        // round, before the faces go out of scope.
        RTRIANGLE first;
        RTRIANGLE second;
        // The faces lie at different depths, yet the first one passed must stay first in the list.
        for (TLVERTEX& vertex : first.vertices) vertex.rhw = 0.5f;
        for (TLVERTEX& vertex : second.vertices) vertex.rhw = 0.25f;
        for (RTRIANGLE* face : {&first, &second}) {
            // Decoy values: if the faces' own texture or blend factors were used in place of the
            // arguments, the checks below would fail.
            face->texture = &carried;
            face->srcBlend = platform::Blend::Zero;
            face->destBlend = platform::Blend::SrcColor;
        }
        g_renderer->AddFoggedTrianglePair(first, second, &given, platform::Blend::SrcAlpha,
                                          platform::Blend::One, c.flags);
        const std::string label = "flags 0x" + std::to_string(c.flags);
        for (int32_t list = 0; list < RL_COUNT; ++list) {
            // Two entries in the chosen list and none elsewhere, so the pair is neither split
            // between lists nor merged into one primitive.
            const std::size_t expected = list == c.list ? 2u : 0u;
            EXPECT_EQ(expected, g_renderer->GetListSize(static_cast<RenderListId>(list)))
                << label << " list " << list;
        }
        ASSERT_EQ(2u, g_renderer->GetListSize(c.list)) << label;
        const RTRIANGLE* faces[] = {&first, &second};
        for (std::size_t i = 0; i < 2; ++i) {
            const RPRIM* prim = g_renderer->GetListEntry(c.list, i);
            EXPECT_EQ(faces[i]->vertices, prim->vertices) << label << " face " << i;
            EXPECT_EQ(3, prim->vertexCount);
            EXPECT_EQ(&given, prim->texture) << label << " face " << i;
            EXPECT_EQ(platform::Blend::SrcAlpha, prim->srcBlend) << label << " face " << i;
            EXPECT_EQ(platform::Blend::One, prim->destBlend) << label << " face " << i;
            EXPECT_EQ(0, prim->renderMode);
        }
        g_renderer->ClearRenderLists();
    }
}

TEST_F(CRendererTest, FogFactorOfDegenerateDepthsIsFinite) {
    g_renderer->SetFog(1);
    GetFogSettings().start = 0.0f;
    GetFogSettings().end = 1.0f;
    // Corner 0 has rhw 0, an infinite depth, and ends fully fogged. Negative depth counts as in
    // front of the fog and gets 255, and so does the NaN set on corner 2 below, so no invalid
    // number reaches the conversion to a byte.
    RPRIM_QUAD* quad = Quad(0.0f, -1.0f);  // w infinite, then behind the eye
    quad->quad[2].rhw = std::numeric_limits<float>::quiet_NaN();
    g_renderer->AddPrim(quad, RPF_SORTED);
    EXPECT_EQ(0x00000000u, quad->quad[0].specular);
    EXPECT_EQ(0xFF000000u, quad->quad[1].specular);
    EXPECT_EQ(0xFF000000u, quad->quad[2].specular);
}

// Every vertex of a primitive of any length, fogged four at a time or by
// itself, gets the factor FogVertex gives it alone; each depth takes every
// place within a group of four in turn.
TEST_F(CRendererTest, EveryVertexOfAPrimitiveGetsTheFogOfItsOwnDepth) {
    g_renderer->SetFog(1);
    ASSERT_TRUE(g_renderer->IsVertexFogCapable());
    // Ordinary depths are mixed with zero, negative, NaN, infinite and denormal values. The
    // reciprocal of 1e-40 is too large for a float, so the last one also becomes infinite.
    const float rhws[] = {0.1f,
                          1.0f / 755.0f,
                          0.0f,
                          -1.0f,
                          1.0f / 1500.0f,
                          std::numeric_limits<float>::quiet_NaN(),
                          1.0f / 300.0f,
                          std::numeric_limits<float>::infinity(),
                          1e-40f};
    constexpr int32_t kDepths = static_cast<int32_t>(std::size(rhws));
    // The usual full range, a partial range that clamps at both ends, and an empty range.
    const std::pair<float, float> fogs[] = {{0.0f, 1.0f}, {0.2f, 0.7f}, {0.5f, 0.5f}};
    for (const auto& [start, end] : fogs) {
        GetFogSettings().start = start;
        GetFogSettings().end = end;
        // Lengths from 1 to 9 cover primitives shorter than a group of four, exact groups at 4 and
        // 8, and groups with one to three vertices left over.
        for (int32_t count = 1; count <= kDepths; ++count) {
            for (int32_t shift = 0; shift < 4; ++shift) {
                SCOPED_TRACE("fog " + std::to_string(start) + ".." + std::to_string(end) + ", " +
                             std::to_string(count) + " vertices, shifted by " + std::to_string(shift));
                RPRIM* prim = g_renderer->AllocVertexPrim();
                prim->vertices = g_renderer->AllocVertices(count);
                prim->vertexCount = count;
                prim->texture = nullptr;
                for (int32_t i = 0; i < count; ++i) {
                    // The shift rotates the depths: with shift 2, vertex 0 takes entry 2 and
                    // vertex 7 wraps round to entry 0. An odd value thus meets different
                    // neighbours and places within its group.
                    prim->vertices[i].rhw = rhws[(i + shift) % kDepths];
                    // FogVertex is given a fresh vertex with other specular bits, so equal results
                    // also show that the old colour bits do not leak through on either path.
                    prim->vertices[i].specular = 0x00123456;
                }
                g_renderer->AddPrim(prim, 0);
                for (int32_t i = 0; i < count; ++i) {
                    TLVERTEX alone;
                    alone.rhw = rhws[(i + shift) % kDepths];
                    g_renderer->FogVertex(alone);
                    EXPECT_EQ(alone.specular, prim->vertices[i].specular) << "vertex " << i;
                }
                // Puts the record and its vertices back for the next round, so the many
                // combinations do not pile up in the lists.
                g_renderer->ClearRenderLists();
            }
        }
    }
}

TEST_F(CRendererTest, NoVertexFogWithoutTheCapability) {
    // At this depth the factor would be 0, so a fog write could not go unnoticed.
    RPRIM_QUAD* quad = Quad(1.0f / 1500.0f, 1.0f / 1500.0f);
    quad->quad[0].specular = 0x12345678;
    g_renderer->AddPrim(quad, 0);  // SetFog never ran: no capability recorded
    EXPECT_EQ(0x12345678u, quad->quad[0].specular);
}

TEST_F(CRendererTest, KeysOfPrimitivesWithoutVerticesAreZero) {
    RPRIM* prim = g_renderer->AllocVertexPrim();
    // Both fields are set by hand, since a pooled record may still point at earlier vertices. With
    // no vertex to read, the key falls back to 0.
    prim->vertices = nullptr;
    prim->vertexCount = 0;
    g_renderer->AddPrim(prim, RPF_SORTED | RPF_ADD);
    EXPECT_FLOAT_EQ(0.0f, g_renderer->GetListKey(RL_ADD, 0));
    // A null primitive is passed back as null and not listed, so a failed allocation can be handed
    // straight on.
    EXPECT_EQ(nullptr, g_renderer->AddPrim(nullptr, 0));
    // The entry without vertices is still in RL_ADD here, and drawing the frame must succeed all
    // the same.
    EXPECT_TRUE(g_renderer->DrawScene());
}

}  // namespace
