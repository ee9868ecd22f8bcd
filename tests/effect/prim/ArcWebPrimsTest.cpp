#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "3dlib/C3dMath.h"
#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"

// The owner effect stands 100 units in front of the camera and outlives
// every primitive of these tests. The random source gives 3 unless a test
// says otherwise: every shake is (3 % 7) x 0.1 - 0.3 = 0.
class ArcWebPrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_effect->m_duration = 100000;
        ScriptRandom({3});
    }

    CEffectPrim* MakeArcWeb() {
        CEffectPrim* prim = MakePrim(135);
        prim->m_lifeTime = 1000;
        prim->AddTexture("effect\\arc_web.tga");
        return prim;
    }

    // A started arch of three segments with the profile 90, 90, 45, 0:
    // scale 10, height factor 1, tube radius 1, base point (0, -10, 100).
    static void SetArcWebArch(PrimLayer& layer, int16_t alpha, int16_t turn) {
        layer.state = 1;
        layer.alpha = alpha;
        layer.frame = 1;
        layer.word = turn;
        layer.size = 1.0f;
        layer.fvalue = 10.0f;
        layer.point[0] = C3dVector{0.0f, -10.0f, 100.0f};
        layer.point[1] = C3dVector{1.0f, 3.0f, 0.0f};
        layer.values[0] = 90.0f;
        layer.values[1] = 90.0f;
        layer.values[2] = 45.0f;
        layer.values[3] = 0.0f;
    }
};

namespace {

using primtest::SubmittedFace;

float ArcWebSin(float degrees) { return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0)); }

uint32_t ArcWebDiffuse(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

void ExpectArcWebVertex(const TLVERTEX& vertex, const C3dVector& world) {
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f);
    EXPECT_NEAR(vertex.y, expected.y, 0.05f);
    EXPECT_NEAR(vertex.rhw, expected.rhw, 1e-6f);
}

// The quad A B C D as AddQuad hands it over: faces (A, B, C) and (D, C, A).
void ExpectArcWebQuad(const SubmittedFace& first, const SubmittedFace& second,
                      const std::array<C3dVector, 4>& quad, uint32_t diffuse) {
    ExpectArcWebVertex(first.vertices[0], quad[0]);
    ExpectArcWebVertex(first.vertices[1], quad[1]);
    ExpectArcWebVertex(first.vertices[2], quad[2]);
    ExpectArcWebVertex(second.vertices[0], quad[3]);
    ExpectArcWebVertex(second.vertices[1], quad[2]);
    ExpectArcWebVertex(second.vertices[2], quad[0]);
    for (const SubmittedFace* face : {&first, &second}) {
        for (const TLVERTEX& vertex : face->vertices) EXPECT_EQ(vertex.diffuse, diffuse);
        EXPECT_EQ(face->srcBlend, 5u);
        EXPECT_EQ(face->destBlend, 2u);
    }
}

// The arch points of SetArcWebArch with turn 0 (out along +x): profile angle
// theta reaches theta / 90 x 10 out and sin(theta) x 10 up, 2 above the base.
const std::array<C3dVector, 4> kArcWebArch{C3dVector{10.0f, -22.0f, 100.0f}, C3dVector{10.0f, -22.0f, 100.0f},
                                           C3dVector{5.0f, -12.0f - 10.0f * 0.70710678f, 100.0f},
                                           C3dVector{0.0f, -12.0f, 100.0f}};

// The cross-section point m of an arch point whose segment runs along x:
// the section stands across it in the y-z plane.
C3dVector ArcWebSection(const C3dVector& point, int32_t m, float turnSign) {
    const float angle = 120.0f * static_cast<float>(m);
    return point + C3dVector{0.0f, ArcWebSin(angle), turnSign * ArcWebSin(angle + 90.0f)};
}

}  // namespace

TEST_F(ArcWebPrimsTest, FirstFrameBuildsTheArchProfile) {
    CEffectPrim* prim = MakeArcWeb();
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.point[1].y = 20.0f;
    layer.bytes[0] = 7;
    ASSERT_TRUE(Process(*prim));
    // Level at its outer end, bending down toward the centre: 180, then 9 (21 - j).
    EXPECT_FLOAT_EQ(layer.values[0], 180.0f);
    for (size_t j = 1; j <= 20; ++j) EXPECT_FLOAT_EQ(layer.values[j], 9.0f * static_cast<float>(21 - j)) << j;
    EXPECT_EQ(layer.bytes[20], 7);
    // Later frames leave it alone.
    layer.values[5] = 1.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(layer.values[5], 1.0f);

    // Five segments shift only entries 1 to 5.
    CEffectPrim* shorter = MakeArcWeb();
    shorter->m_layer[0].state = 1;
    shorter->m_layer[0].point[1].y = 5.0f;
    ASSERT_TRUE(Process(*shorter));
    const std::array<float, 7> expected{180.0f, 180.0f, 171.0f, 162.0f, 153.0f, 144.0f, 0.0f};
    for (size_t j = 0; j < expected.size(); ++j)
        EXPECT_FLOAT_EQ(shorter->m_layer[0].values[j], expected[j]) << j;

    // A segment count past the arrays is held at 20.
    CEffectPrim* tooLong = MakeArcWeb();
    tooLong->m_layer[0].state = 1;
    tooLong->m_layer[0].point[1].y = 500.0f;
    ASSERT_TRUE(Process(*tooLong));
    EXPECT_FLOAT_EQ(tooLong->m_layer[0].values[20], 9.0f);
}

TEST_F(ArcWebPrimsTest, LayersStartTurningTenFramesApartAndFadeFromFrame61) {
    CEffectPrim* prim = MakeArcWeb();
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.viewAngle = 1;
        layer.alpha = 200;
    }
    prim->m_layer[3].viewAngle = 0;  // the other sense
    m_effect->m_pos = C3dVector{3.0f, -4.0f, 50.0f};
    ASSERT_TRUE(Process(*prim, 31));
    EXPECT_EQ(prim->m_pos, (C3dVector{3.0f, -4.0f, 50.0f}));
    EXPECT_EQ(prim->m_layer[0].point[0], (C3dVector{3.0f, -14.0f, 50.0f}));
    // Layer k turns on frames above 10 k: 31, 21, 11 and 1 turns of 2 degrees.
    EXPECT_EQ(prim->m_layer[0].word, 62);
    EXPECT_EQ(prim->m_layer[1].word, 42);
    EXPECT_EQ(prim->m_layer[2].word, 22);
    EXPECT_EQ(prim->m_layer[3].word, 358);
    EXPECT_EQ(prim->m_layer[0].alpha, 200);

    ASSERT_TRUE(Process(*prim, 29));  // frame 60
    EXPECT_EQ(prim->m_layer[0].alpha, 200);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_layer[0].alpha, 194);
    ASSERT_TRUE(Process(*prim, 40));
    EXPECT_EQ(prim->m_layer[0].alpha, 0);  // never negative

    // The turn wraps at 360 both ways.
    CEffectPrim* wrapping = MakeArcWeb();
    wrapping->m_layer[0].state = 1;
    wrapping->m_layer[0].viewAngle = 1;
    wrapping->m_layer[0].word = 359;
    ASSERT_TRUE(Process(*wrapping));
    EXPECT_EQ(wrapping->m_layer[0].word, 1);
    // A layer waiting with a negative frame does not turn yet.
    CEffectPrim* waiting = MakeArcWeb();
    waiting->m_layer[0].state = 1;
    waiting->m_layer[0].frame = -2;
    ASSERT_TRUE(Process(*waiting));
    EXPECT_EQ(waiting->m_layer[0].word, 0);
}

TEST_F(ArcWebPrimsTest, LayerZeroIsAThreeSidedTubeFadingTowardItsTip) {
    CEffectPrim* prim = MakeArcWeb();
    SetArcWebArch(prim->m_layer[0], 100, 0);
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    // Segment 0 has no cross-section: segments 1 and 2, three sides each.
    ASSERT_EQ(faces.size(), 12u);
    for (int32_t j = 1; j <= 2; ++j) {
        const C3dVector& near = kArcWebArch[static_cast<size_t>(j)];
        const C3dVector& far = kArcWebArch[static_cast<size_t>(j + 1)];
        for (int32_t m = 1; m <= 3; ++m) {
            SCOPED_TRACE(testing::Message() << "segment " << j << " side " << m);
            const size_t face = static_cast<size_t>((j - 1) * 6 + (m - 1) * 2);
            // The segment runs toward -x: heading 0, so the section stands across it (+90).
            const std::array<C3dVector, 4> quad{ArcWebSection(near, m, 1.0f), ArcWebSection(far, m, 1.0f),
                                                ArcWebSection(far, m - 1, 1.0f),
                                                ArcWebSection(near, m - 1, 1.0f)};
            const auto fade = static_cast<uint32_t>(3 * j);
            ExpectArcWebQuad(faces[face], faces[face + 1], quad,
                             ArcWebDiffuse(static_cast<uint32_t>(100 - 5 * j), 255, fade, fade));
            EXPECT_EQ(faces[face].texture, prim->m_texture[0]);
        }
    }
}

TEST_F(ArcWebPrimsTest, TubeSegmentsStopWhereTheirAlphaRunsOutAndAfterSegment18) {
    struct Case {
        int16_t alpha;
        size_t segments;  // tube segments drawn
    };
    // alpha - 5 j > 0: alpha 60 draws segments 1 to 11; 255 draws 1 to 18 of 20.
    const Case cases[] = {{60, 11}, {255, 18}, {5, 0}};
    for (const Case& test : cases) {
        CEffectPrim* prim = MakeArcWeb();
        PrimLayer& layer = prim->m_layer[0];
        SetArcWebArch(layer, test.alpha, 0);
        layer.point[1].y = 20.0f;
        for (size_t j = 0; j <= 20; ++j) layer.values[j] = 180.0f - 9.0f * static_cast<float>(j);
        EXPECT_EQ(RenderFaces(*prim).size(), 6 * test.segments) << "alpha " << test.alpha;
    }
}

TEST_F(ArcWebPrimsTest, VioletTubeDrawsBlueThenGreenPerSide) {
    ScriptRandom({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 20, 60});
    CEffectPrim* prim = MakeArcWeb();
    SetArcWebArch(prim->m_layer[0], 100, 0);
    prim->m_layer[0].spin = 3;
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 12u);
    // The twelve shakes of arch points 0 to 3 come first; then per side blue = 100 + r % 26, green = r % 51.
    EXPECT_EQ(faces[0].vertices[0].diffuse, ArcWebDiffuse(95, 255, 60 % 51, 100 + 20 % 26));
    EXPECT_EQ(RandomDraws(), 12u + 2u * 6u);
}

TEST_F(ArcWebPrimsTest, ShakesAreDrawnYThenXThenZForEveryArchPoint) {
    ScriptRandom({0, 6, 3});  // y - 0.3, x + 0.3, z 0
    CEffectPrim* prim = MakeArcWeb();
    SetArcWebArch(prim->m_layer[0], 100, 0);
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 12u);
    const C3dVector shake{0.3f, -0.3f, 0.0f};
    // Side 1 of segment 1 starts at the section point 1 of arch point 1.
    ExpectArcWebVertex(faces[0].vertices[0], ArcWebSection(kArcWebArch[1] + shake, 1, 1.0f));
    ExpectArcWebVertex(faces[0].vertices[1], ArcWebSection(kArcWebArch[2] + shake, 1, 1.0f));
}

TEST_F(ArcWebPrimsTest, OtherLayersStretchRedRibbonsToLayerZerosTube) {
    struct Case {
        size_t layer;
        uint32_t ribbonAlpha;  // alpha 90 divided by 3, 2, 1
    };
    const Case cases[] = {{1, 30}, {2, 45}, {3, 90}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << test.layer);
        CEffectPrim* prim = MakeArcWeb();
        SetArcWebArch(prim->m_layer[0], 100, 0);
        // Turned by 180: the arch reaches out along -x and its section's
        // edge point 3 lies at -z instead of +z.
        SetArcWebArch(prim->m_layer[test.layer], 90, 180);
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 16u);  // the tube's 12 and two ribbons
        for (size_t j = 1; j <= 2; ++j) {
            const C3dVector& near = kArcWebArch[j];
            const C3dVector& far = kArcWebArch[j + 1];
            const C3dVector mirrorNear{-near.x, near.y, near.z};
            const C3dVector mirrorFar{-far.x, far.y, far.z};
            const std::array<C3dVector, 4> ribbon{ArcWebSection(mirrorNear, 3, -1.0f),
                                                  ArcWebSection(mirrorFar, 3, -1.0f),
                                                  ArcWebSection(far, 3, 1.0f), ArcWebSection(near, 3, 1.0f)};
            const size_t face = 12 + 2 * (j - 1);
            ExpectArcWebQuad(faces[face], faces[face + 1], ribbon,
                             ArcWebDiffuse(test.ribbonAlpha, 255, 0, 0));
        }
    }
}

TEST_F(ArcWebPrimsTest, RibbonsRunOnlyToSegmentsLayerZeroDrewInThisCall) {
    // Layer 0 off: no ribbon runs to the world's origin.
    CEffectPrim* prim = MakeArcWeb();
    SetArcWebArch(prim->m_layer[1], 90, 180);
    EXPECT_TRUE(RenderFaces(*prim).empty());
    // Layer 0 faded out: no tube and no ribbons.
    SetArcWebArch(prim->m_layer[0], 0, 0);
    EXPECT_TRUE(RenderFaces(*prim).empty());
    // Layer 0 with two segments (only segment 1 drawn): layer 1's second ribbon has no partner.
    SetArcWebArch(prim->m_layer[0], 100, 0);
    prim->m_layer[0].point[1].y = 2.0f;
    EXPECT_EQ(RenderFaces(*prim).size(), 6u + 2u);
}

TEST_F(ArcWebPrimsTest, EveryArchShakesDrawnOrNotAndNoArchDrawsNothing) {
    CEffectPrim* prim = MakeArcWeb();
    SetArcWebArch(prim->m_layer[2], 90, 0);
    prim->m_layer[2].state = 0;
    prim->m_layer[2].point[1].y = 4.0f;
    EXPECT_TRUE(RenderFaces(*prim).empty());
    EXPECT_EQ(RandomDraws(), 3u * 5u);
    // No segments: no shakes, nothing drawn.
    SetArcWebArch(prim->m_layer[0], 100, 0);
    prim->m_layer[0].point[1].y = 0.0f;
    prim->m_layer[2].point[1].y = 0.0f;
    const size_t before = RandomDraws();
    EXPECT_TRUE(RenderFaces(*prim).empty());
    EXPECT_EQ(RandomDraws(), before);
    // A layer that has not started (frame 0) is not drawn.
    prim->m_layer[0].point[1].y = 3.0f;
    prim->m_layer[0].frame = 0;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}
