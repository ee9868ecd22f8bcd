#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/CTexture.h"
#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderDevice.h"

namespace {

using mapeffecttest::Projected;
using primtest::SubmittedFace;

class GlowBoxFlamePrimsTest : public primtest::PrimTest {
protected:
    // A primitive of `primId` launched by the owner effect standing at
    // (0, 0, 100), with layer 0 active at alpha 200 and one texture.
    CEffectPrim* MakeShape(int32_t primId) {
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        CEffectPrim* prim = MakePrim(primId);
        prim->m_lifeTime = 4000;
        prim->m_renderFlags = 5;
        prim->AddTexture("effect\\whitelight.tga");
        prim->m_layer[0].state = 1;
        prim->m_layer[0].alpha = 200;
        return prim;
    }

    // Expects the quad of faces 2q and 2q + 1 to have the corners A, B, C
    // (first face) and D (first vertex of the second face), relative to the
    // primitive at (0, 0, 100).
    static void ExpectShapeQuad(const std::vector<SubmittedFace>& faces, size_t quad, const C3dVector& a,
                                const C3dVector& b, const C3dVector& c, const C3dVector& d) {
        ASSERT_LT(2 * quad + 1, faces.size());
        const auto at = [](const C3dVector& p) { return Projected(p.x, p.y, p.z + 100.0f); };
        ExpectScreenVertex(faces[2 * quad].vertices[0], at(a));
        ExpectScreenVertex(faces[2 * quad].vertices[1], at(b));
        ExpectScreenVertex(faces[2 * quad].vertices[2], at(c));
        ExpectScreenVertex(faces[2 * quad + 1].vertices[0], at(d));
    }

    // Gives the primitive `count` textures that the faces can tell apart.
    void UseFlameTextures(CEffectPrim& prim, int32_t count) {
        prim.m_texture.clear();
        for (int32_t i = 0; i < count; ++i) {
            m_flameTextures.push_back(std::make_unique<CTexture>(1, 1, 0, CTexture::NoSurface{}));
            prim.m_texture.push_back(m_flameTextures.back().get());
        }
        prim.m_numTexture = count;
    }

    static void ExpectShapePoint(const C3dVector& actual, const C3dVector& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }

    static uint32_t ShapeColor(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
        return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
               static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
    }

    std::vector<std::unique_ptr<CTexture>> m_flameTextures;
};

// ---- 114: glow box ----

// The box follows its owner; only layer 0 is stepped (whatever its state):
// alpha + 2 up to 140, breathing phase and turn + 1 per frame.
TEST_F(GlowBoxFlamePrimsTest, GlowBoxStepsLayerZeroOnly) {
    CEffectPrim* prim = MakeShape(114);
    PrimLayer& first = prim->m_layer[0];
    first.state = 0;
    first.alpha = 0;
    first.word = 359;
    first.angle = 350;
    prim->m_layer[1].state = 1;
    prim->m_layer[1].alpha = 50;
    prim->m_layer[1].angle = 10;
    m_effect->m_pos = C3dVector{3.0f, -1.0f, 80.0f};
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_pos, (C3dVector{3.0f, -1.0f, 80.0f}));
    EXPECT_EQ(first.alpha, 2);
    EXPECT_EQ(first.word, 0);
    EXPECT_EQ(first.angle, 351);
    ASSERT_TRUE(Process(*prim, 79));
    EXPECT_EQ(first.alpha, 140);
    EXPECT_EQ(first.angle, 70);  // 350 + 80 less 360
    EXPECT_EQ(prim->m_layer[1].alpha, 50);
    EXPECT_EQ(prim->m_layer[1].angle, 10);
}

// The six faces: bottom, four sides and top, blue 250, 220, 190, 130, 160,
// 250 with red and green the tint bytes[0]; the half-diagonal breathes
// with sin(word) between 0.8 and 1.0 of the height, the box bobs with
// 2 sin(angle); the bottom corners are kept in point[2], [0], [1], [3].
TEST_F(GlowBoxFlamePrimsTest, GlowBoxFaces) {
    CEffectPrim* prim = MakeShape(114);
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = 10.0f;
    layer.values[0] = 5.0f;
    layer.word = 90;  // half-diagonal 10
    layer.angle = 0;
    const auto corner = [](int32_t angle, float e, float y) {
        return C3dVector{CosDeg(angle) * e, y, SinDeg(angle) * e};
    };
    const auto p = [&corner](int32_t angle) { return corner(angle, 10.0f, 5.0f); };
    const auto t = [&corner](int32_t angle) { return corner(angle, 10.0f, -5.0f); };
    std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 12u);
    ExpectShapeQuad(faces, 0, p(0), p(90), p(180), p(270));
    ExpectShapeQuad(faces, 1, p(0), p(90), t(90), t(0));
    ExpectShapeQuad(faces, 2, p(90), p(180), t(180), t(90));
    ExpectShapeQuad(faces, 3, p(180), p(270), t(270), t(180));
    ExpectShapeQuad(faces, 4, p(270), p(0), t(0), t(270));
    ExpectShapeQuad(faces, 5, t(0), t(90), t(180), t(270));
    const int32_t blues[] = {250, 220, 190, 130, 160, 250};
    for (size_t face = 0; face < 6; ++face) {
        EXPECT_EQ(faces[2 * face].vertices[0].diffuse, ShapeColor(200, 0, 0, blues[face])) << "face " << face;
        EXPECT_EQ(faces[2 * face].destBlend, platform::Blend::One);
    }
    ExpectShapePoint(layer.point[2], p(0));
    ExpectShapePoint(layer.point[0], p(90));
    ExpectShapePoint(layer.point[1], p(180));
    ExpectShapePoint(layer.point[3], p(270));

    // Breathing in (half-diagonal 8), bobbing up by 2, tinted white, drawn at alpha 0.
    layer.word = 270;
    layer.angle = 90;
    layer.bytes[0] = 255;
    layer.alpha = 0;
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 12u);
    ExpectShapeQuad(faces, 0, corner(90, 8.0f, 7.0f), corner(180, 8.0f, 7.0f), corner(270, 8.0f, 7.0f),
                    corner(0, 8.0f, 7.0f));
    ExpectShapeQuad(faces, 5, corner(90, 8.0f, -3.0f), corner(180, 8.0f, -3.0f), corner(270, 8.0f, -3.0f),
                    corner(0, 8.0f, -3.0f));
    EXPECT_EQ(faces[6].vertices[0].diffuse, ShapeColor(0, 255, 255, 130));

    layer.state = 2;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

// ---- 132: cross plane ----

// One pulse of family 3: the size grows by 2 % per frame from 10 past 20
// in 36 frames, then the alpha falls by 3 per frame; at 0 or less a new
// pulse starts at size 10, alpha 100 and a random angle.
TEST_F(GlowBoxFlamePrimsTest, CrossPlanePulse) {
    ScriptRandom({77});
    CEffectPrim* prim = MakeShape(132);
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 10.0f;
    layer.alpha = 100;
    layer.values[5] = 3.0f;
    layer.spin = 89;
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.spin, 90);
    EXPECT_FLOAT_EQ(layer.size, 10.2f);
    EXPECT_FLOAT_EQ(layer.values[2], 0.1f * layer.size + 0.9f * layer.size);
    ASSERT_TRUE(Process(*prim, 34));  // frame 35: 10 x 1.02^35 is still below 20
    EXPECT_LT(layer.size, 20.0f);
    EXPECT_EQ(layer.alpha, 100);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_GT(layer.size, 20.0f);
    EXPECT_EQ(layer.alpha, 97);
    ASSERT_TRUE(Process(*prim, 32));  // frame 68
    EXPECT_EQ(layer.alpha, 1);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.alpha, 100);
    EXPECT_FLOAT_EQ(layer.size, 10.0f);
    EXPECT_EQ(layer.angle, 77);
    EXPECT_EQ(layer.state, 1);
    EXPECT_EQ(prim->m_pos, m_effect->m_pos);
}

// The end of a fade-out by family and frame: from family 2 on the layer
// switches off from frame 301; below family 2 it pulses at alpha 200 for
// ever. A layer before its frame 1 does nothing.
TEST_F(GlowBoxFlamePrimsTest, CrossPlaneFadeOutEnds) {
    struct Case {
        float family;
        int32_t frame;  // the layer frame of the fade-out
        uint8_t expectedState;
        int16_t expectedAlpha;
    };
    const Case cases[] = {
        {3.0f, 300, 1, 100}, {3.0f, 301, 0, 0}, {8.0f, 500, 0, 0}, {0.0f, 500, 1, 200}, {1.5f, 301, 1, 200},
    };
    ScriptRandom({5});
    for (const Case& test : cases) {
        CEffectPrim* prim = MakeShape(132);
        PrimLayer& layer = prim->m_layer[0];
        layer.values[5] = test.family;
        layer.frame = test.frame - 1;
        layer.size = 25.0f;
        layer.alpha = 3;
        ASSERT_TRUE(Process(*prim, 1));
        EXPECT_EQ(layer.state, test.expectedState) << "family " << test.family << " frame " << test.frame;
        EXPECT_EQ(layer.alpha, test.expectedAlpha) << "family " << test.family << " frame " << test.frame;
    }
    CEffectPrim* waiting = MakeShape(132);
    waiting->m_layer[0].frame = -5;
    waiting->m_layer[0].size = 10.0f;
    ASSERT_TRUE(Process(*waiting, 1));
    EXPECT_FLOAT_EQ(waiting->m_layer[0].size, 10.0f);
    EXPECT_EQ(waiting->m_layer[0].spin, 0);
}

// The upright square of side values[2] through the axis at the angle,
// centred values[4] above the position, coloured by family and shade;
// families 2 to 8 are drawn in front of everything.
TEST_F(GlowBoxFlamePrimsTest, CrossPlaneSquareByFamily) {
    CEffectPrim* prim = MakeShape(132);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 5;
    layer.angle = 30;
    layer.values[2] = 20.0f;
    layer.values[4] = 30.0f;
    layer.values[3] = 0.0f;
    std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    const auto edge = [](int32_t angle, float y) {
        return C3dVector{10.0f * CosDeg(angle), y, 10.0f * SinDeg(angle)};
    };
    ExpectShapeQuad(faces, 0, edge(30, -20.0f), edge(210, -20.0f), edge(210, -40.0f), edge(30, -40.0f));
    EXPECT_EQ(faces[0].vertices[0].diffuse, ShapeColor(200, 105, 105, 255));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
    EXPECT_EQ(layer.point[2], edge(30, -20.0f));
    EXPECT_EQ(layer.point[0], edge(210, -20.0f));

    struct Case {
        float family;
        float shade;
        uint32_t color;
    };
    const Case cases[] = {
        {2.0f, 1.0f, ShapeColor(200, 5, 255, 5)},     {3.0f, 2.0f, ShapeColor(200, 55, 55, 255)},
        {4.0f, 3.0f, ShapeColor(200, 255, 255, 155)}, {5.0f, 0.0f, ShapeColor(200, 255, 105, 105)},
        {6.0f, 1.0f, ShapeColor(200, 255, 5, 255)},   {7.0f, 2.0f, ShapeColor(200, 55, 255, 255)},
        {8.0f, 2.0f, ShapeColor(200, 55, 55, 55)},    {8.0f, 3.0f, ShapeColor(200, 255, 255, 255)},
    };
    for (const Case& test : cases) {
        layer.values[5] = test.family;
        layer.values[3] = test.shade;
        faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        EXPECT_EQ(faces[0].vertices[0].diffuse, test.color) << "family " << test.family;
        EXPECT_FLOAT_EQ(faces[0].vertices[0].z, 0.000000001f) << "family " << test.family;
        EXPECT_FLOAT_EQ(faces[1].vertices[2].rhw, 1.0f) << "family " << test.family;
    }
}

// Nothing is drawn at frame 0, with side 0, at alpha 0, or with a shade
// outside 0..3 (which has no colour).
TEST_F(GlowBoxFlamePrimsTest, CrossPlaneDrawsNothingWhenEmpty) {
    CEffectPrim* prim = MakeShape(132);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 5;
    layer.values[2] = 20.0f;
    ASSERT_EQ(RenderFaces(*prim).size(), 2u);
    layer.frame = 0;
    EXPECT_TRUE(RenderFaces(*prim).empty());
    layer.frame = 5;
    layer.values[2] = 0.0f;
    EXPECT_TRUE(RenderFaces(*prim).empty());
    layer.values[2] = 20.0f;
    layer.alpha = 0;
    EXPECT_TRUE(RenderFaces(*prim).empty());
    layer.alpha = 200;
    layer.values[3] = 4.0f;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

// ---- 142: flame ----

// Layers with state above 0 count their frames; the flame stays where it
// was launched.
TEST_F(GlowBoxFlamePrimsTest, FlameCountsFrames) {
    CEffectPrim* prim = MakeShape(142);
    prim->m_layer[1].state = 2;
    m_effect->m_pos = C3dVector{50.0f, 0.0f, 100.0f};
    ASSERT_TRUE(Process(*prim, 31));
    EXPECT_EQ(prim->m_layer[0].frame, 31);
    EXPECT_EQ(prim->m_layer[1].frame, 31);
    EXPECT_EQ(prim->m_layer[2].frame, 0);
    EXPECT_EQ(prim->m_pos, (C3dVector{0.0f, 0.0f, 100.0f}));
}

// At frame 31 the four quads use texture entries 88 (top plate), 1 (lower
// flame), 31 (upper flame) and 64 (front glow); the flame is A wide and 2A
// high, the glow 0.94 A wide, 0.6 A high and 1 unit in front.
TEST_F(GlowBoxFlamePrimsTest, FlameQuadsAtFrameThirtyOne) {
    CEffectPrim* prim = MakeShape(142);
    UseFlameTextures(*prim, 117);
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = 10.0f;
    layer.frame = 31;
    std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 8u);
    const int32_t entries[] = {88, 1, 31, 64};
    for (size_t quad = 0; quad < 4; ++quad) {
        EXPECT_EQ(faces[2 * quad].texture, prim->m_texture[static_cast<size_t>(entries[quad])])
            << "quad " << quad;
        EXPECT_EQ(faces[2 * quad + 1].texture, prim->m_texture[static_cast<size_t>(entries[quad])]);
    }
    ExpectShapeQuad(faces, 0, {5.0f, -20.0f, 0.0f}, {-5.0f, -20.0f, 0.0f}, {-5.0f, -20.0f, 10.0f},
                    {5.0f, -20.0f, 10.0f});
    ExpectShapeQuad(faces, 1, {5.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}, {-5.0f, -10.0f, 0.0f},
                    {5.0f, -10.0f, 0.0f});
    ExpectShapeQuad(faces, 2, {5.0f, -10.0f, 0.0f}, {-5.0f, -10.0f, 0.0f}, {-5.0f, -20.0f, 0.0f},
                    {5.0f, -20.0f, 0.0f});
    ExpectShapeQuad(faces, 3, {4.7f, 0.0f, -1.0f}, {-4.7f, 0.0f, -1.0f}, {-4.7f, -6.0f, -1.0f},
                    {4.7f, -6.0f, -1.0f});
    EXPECT_EQ(faces[0].vertices[0].diffuse, ShapeColor(200, 255, 255, 255));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::InvSrcAlpha);

    // Turned by 90 degrees: across is +z, forward is -x.
    layer.angle = 90;
    layer.frame = 0;
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 8u);
    const float c = CosDeg(90);
    ExpectShapeQuad(faces, 3, {4.7f * c + 1.0f, 0.0f, 4.7f - c}, {-4.7f * c + 1.0f, 0.0f, -4.7f - c},
                    {-4.7f * c + 1.0f, -6.0f, -4.7f - c}, {4.7f * c + 1.0f, -6.0f, 4.7f - c});
    EXPECT_EQ(faces[0].texture, prim->m_texture[87]);
    EXPECT_EQ(faces[6].texture, prim->m_texture[60]);

    prim->m_layer[0].state = 2;
    EXPECT_TRUE(RenderFaces(*prim).empty());
    prim->m_layer[0].state = 1;
    prim->m_layer[0].frame = -4;  // not started yet
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

}  // namespace
