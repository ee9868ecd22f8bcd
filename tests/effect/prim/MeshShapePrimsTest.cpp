#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "actor/CPlayer.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderDevice.h"

namespace {

using mapeffecttest::Projected;
using primtest::SubmittedFace;

class MeshShapePrimsTest : public primtest::PrimTest {
protected:
    // A primitive of `primId` launched by the owner effect standing at
    // (0, 0, 100), with layer 0 active at alpha 200 and the ring texture.
    CEffectPrim* MakeMesh(int32_t primId) {
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        CEffectPrim* prim = MakePrim(primId);
        prim->m_lifeTime = 4000;
        prim->m_renderFlags = 5;
        prim->AddTexture("effect\\ring_blue.tga");
        prim->m_layer[0].state = 1;
        prim->m_layer[0].alpha = 200;
        return prim;
    }

    // The screen point of (x, y, z) relative to the primitive at (0, 0, 100).
    static mapeffecttest::ScreenVertex MeshAt(const C3dVector& point) {
        return Projected(point.x, point.y, point.z + 100.0f);
    }
    static mapeffecttest::ScreenVertex MeshAtWorld(const C3dVector& point) {
        return Projected(point.x, point.y, point.z);
    }

    // Expects the quad of faces 2q and 2q + 1 to have the corners A, B, C
    // (first face) and D (first vertex of the second face), relative to the
    // primitive.
    static void ExpectMeshQuad(const std::vector<SubmittedFace>& faces, size_t quad, const C3dVector& a,
                               const C3dVector& b, const C3dVector& c, const C3dVector& d) {
        ASSERT_LT(2 * quad + 1, faces.size());
        ExpectScreenVertex(faces[2 * quad].vertices[0], MeshAt(a));
        ExpectScreenVertex(faces[2 * quad].vertices[1], MeshAt(b));
        ExpectScreenVertex(faces[2 * quad].vertices[2], MeshAt(c));
        ExpectScreenVertex(faces[2 * quad + 1].vertices[0], MeshAt(d));
    }
    static void ExpectMeshQuadWorld(const std::vector<SubmittedFace>& faces, size_t quad, const C3dVector& a,
                                    const C3dVector& b, const C3dVector& c, const C3dVector& d) {
        ASSERT_LT(2 * quad + 1, faces.size());
        ExpectScreenVertex(faces[2 * quad].vertices[0], MeshAtWorld(a));
        ExpectScreenVertex(faces[2 * quad].vertices[1], MeshAtWorld(b));
        ExpectScreenVertex(faces[2 * quad].vertices[2], MeshAtWorld(c));
        ExpectScreenVertex(faces[2 * quad + 1].vertices[0], MeshAtWorld(d));
    }

    static uint32_t MeshColor(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
        return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
               static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
    }

    void TurnPlayer(float rotation) { m_world.GetPlayer()->m_rotation = rotation; }
};

// ---- 103: stacked squares ----

// One step of a layer by fade mode: the turn of 3 + rand() % 3, the fade-in
// to frame 40, the fade from frame 61 (mode 1: from 121; mode 10: never),
// and a negative alpha clamped to 0.
TEST_F(MeshShapePrimsTest, StackedSquaresStepByFadeMode) {
    struct Case {
        uint8_t fadeMode;
        int32_t frame;  // the layer frame after the step
        int16_t alpha;
        int16_t expectedAlpha;
    };
    const Case cases[] = {
        {0, 40, 100, 101},    {0, 41, 100, 100},  {0, 60, 100, 100}, {0, 61, 100, 99},
        {1, 61, 100, 100},    {1, 120, 100, 100}, {1, 121, 100, 99}, {10, 61, 100, 100},
        {10, 5000, 100, 100}, {7, 61, 100, 99},   {0, 100, 0, 0},
    };
    ScriptRandom({1});
    for (const Case& test : cases) {
        CEffectPrim* prim = MakeMesh(103);
        PrimLayer& layer = prim->m_layer[0];
        layer.bytes[5] = test.fadeMode;
        layer.frame = test.frame - 1;
        layer.alpha = test.alpha;
        layer.angle = 358;
        ASSERT_TRUE(Process(*prim, 1));
        EXPECT_EQ(layer.alpha, test.expectedAlpha)
            << "mode " << int{test.fadeMode} << " frame " << test.frame;
        EXPECT_EQ(layer.angle, 2);  // 358 + 3 + 1 less 360
    }
    CEffectPrim* waiting = MakeMesh(103);
    waiting->m_layer[0].frame = -3;
    waiting->m_layer[0].angle = 10;
    ASSERT_TRUE(Process(*waiting, 1));
    EXPECT_EQ(waiting->m_layer[0].angle, 10);
    EXPECT_EQ(waiting->m_layer[0].alpha, 200);
}

// Three levels: the first at height -values[0] with radius `size`, each
// later one values[1] further and (2.2 - 0.2 E) x fvalue narrower, turned
// by 45 more degrees; the first two corners of each lie 1 unit higher.
TEST_F(MeshShapePrimsTest, StackedSquaresLevels) {
    CEffectPrim* prim = MakeMesh(103);
    PrimLayer& layer = prim->m_layer[0];
    layer.bytes[0] = 3;
    layer.values[0] = 2.0f;
    layer.values[1] = -4.0f;
    layer.size = 20.0f;
    layer.fvalue = 2.0f;
    layer.angle = 10;
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 6u);
    struct Level {
        float v;
        float w;
        int32_t a0;
    };
    const Level levels[] = {{-2.0f, 20.0f, 10}, {-6.0f, 16.0f, 55}, {-10.0f, 12.4f, 100}};
    for (size_t e = 0; e < 3; ++e) {
        const Level& level = levels[e];
        const auto corner = [&level](int32_t angle, float y) {
            return C3dVector{CosDeg(angle) * level.w, y, SinDeg(angle) * level.w};
        };
        ExpectMeshQuad(faces, e, corner(level.a0, level.v - 1.0f), corner(level.a0 + 90, level.v - 1.0f),
                       corner(level.a0 + 180, level.v), corner(level.a0 + 270, level.v));
    }
    EXPECT_EQ(faces[0].vertices[0].diffuse, MeshColor(200, 50, 50, 255));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
    EXPECT_FLOAT_EQ(faces[0].vertices[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[0].tv, 1.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[2].tv, 0.0f);
}

// The colour kinds: colour, blend and alpha of the squares; kind 9 and
// unknown kinds draw nothing, kind 11 two quads per level.
TEST_F(MeshShapePrimsTest, StackedSquaresColourKinds) {
    struct Case {
        uint8_t kind;
        size_t faces;
        uint32_t color;
        uint32_t destBlend;
    };
    const Case cases[] = {
        {1, 2, MeshColor(200, 164, 136, 55), platform::Blend::InvSrcAlpha},
        {5, 2, MeshColor(200, 5, 5, 5), platform::Blend::InvSrcAlpha},
        {7, 2, MeshColor(200, 255, 125, 255), platform::Blend::InvSrcAlpha},
        {8, 2, MeshColor(20, 225, 225, 255), platform::Blend::InvSrcAlpha},
        {10, 2, MeshColor(200, 125, 125, 255), platform::Blend::One},
        {11, 4, MeshColor(66, 255, 255, 255), platform::Blend::InvSrcAlpha},
        {9, 0, 0, 0},
        {12, 0, 0, 0},
    };
    for (const Case& test : cases) {
        CEffectPrim* prim = MakeMesh(103);
        prim->m_layer[0].bytes[0] = 1;
        prim->m_layer[0].bytes[4] = test.kind;
        prim->m_layer[0].size = 10.0f;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), test.faces) << "kind " << int{test.kind};
        if (faces.empty()) continue;
        EXPECT_EQ(faces[0].vertices[0].diffuse, test.color) << "kind " << int{test.kind};
        EXPECT_EQ(faces[0].destBlend, test.destBlend) << "kind " << int{test.kind};
        if (test.kind == 11) {
            EXPECT_EQ(faces[2].vertices[0].diffuse, MeshColor(200, 255, 55, 55));
            EXPECT_EQ(faces[2].destBlend, platform::Blend::One);
        }
    }
    CEffectPrim* empty = MakeMesh(103);
    empty->m_layer[0].size = 10.0f;
    EXPECT_TRUE(RenderFaces(*empty).empty());  // no levels
}

// ---- 104: sphere ----

// The sphere follows its owner, faces away from the owner's rotation with
// its centre 5 units to the side, and fades in by 5 up to 120 until frame 50.
TEST_F(MeshShapePrimsTest, SphereStep) {
    TurnPlayer(200.0f);
    CEffectPrim* prim = MakeMesh(104);
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 0;
    layer.point[1].y = 7.0f;
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.angle, 20);  // 200 + 180 less 360
    EXPECT_FLOAT_EQ(layer.point[1].x, 5.0f * CosDeg(110));
    EXPECT_FLOAT_EQ(layer.point[1].z, 5.0f * SinDeg(110));
    EXPECT_FLOAT_EQ(layer.point[1].y, 7.0f);
    EXPECT_EQ(layer.alpha, 5);
    ASSERT_TRUE(Process(*prim, 29));
    EXPECT_EQ(layer.alpha, 120);
    layer.alpha = 100;
    ASSERT_TRUE(Process(*prim, 20));  // frame 50
    EXPECT_EQ(layer.alpha, 120);
    layer.alpha = 100;
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.alpha, 100);

    TurnPlayer(30.5f);
    m_effect->m_pos = C3dVector{4.0f, -2.0f, 90.0f};
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.angle, 210);
    EXPECT_EQ(prim->m_pos, (C3dVector{4.0f, -2.0f, 90.0f}));
}

// A full sphere: 10 latitude bands of 18 degrees, 10 longitudes of 36
// degrees each, the last longitude the start angle itself.
TEST_F(MeshShapePrimsTest, SphereFullAndHalf) {
    CEffectPrim* prim = MakeMesh(104);
    PrimLayer& layer = prim->m_layer[0];
    layer.spin = 360;
    layer.fvalue = 10.0f;
    layer.size = 15.0f;
    layer.angle = 30;
    layer.point[1] = C3dVector{5.0f, 0.0f, 0.0f};
    const auto point = [](int32_t latitude, int32_t longitude) {
        return C3dVector{SinDeg(latitude) * 10.0f * CosDeg(longitude) + 5.0f,
                         CosDeg(latitude) * 10.0f - 15.0f, SinDeg(latitude) * 10.0f * SinDeg(longitude)};
    };
    std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 200u);
    ExpectMeshQuad(faces, 10 + 2, point(18, 102), point(18, 138), point(36, 138), point(36, 102));
    ExpectMeshQuad(faces, 90 + 9, point(162, 354), point(162, 30), point(180, 30), point(162 + 18, 354));
    // The closing longitude is exactly the first one.
    EXPECT_EQ(faces[2 * 19].vertices[1].x, faces[2 * 10].vertices[0].x);
    EXPECT_EQ(faces[2 * 19].vertices[1].y, faces[2 * 10].vertices[0].y);
    EXPECT_EQ(faces[0].vertices[0].diffuse, MeshColor(200, 250, 250, 255));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::InvSrcAlpha);

    layer.spin = 180;  // half a sphere: longitudes 30 to 210 in steps of 18
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 200u);
    ExpectMeshQuad(faces, 10 + 9, point(18, 192), point(18, 210), point(36, 210), point(36, 192));
}

// A span below 10 (a step of 0) or a negative span draws nothing, and
// returns (no endless loop).
TEST_F(MeshShapePrimsTest, SphereSpanTooSmallDrawsNothing) {
    CEffectPrim* prim = MakeMesh(104);
    prim->m_layer[0].fvalue = 10.0f;
    for (int16_t span : {int16_t{9}, int16_t{0}, int16_t{-20}}) {
        prim->m_layer[0].spin = span;
        EXPECT_TRUE(RenderFaces(*prim).empty()) << "span " << span;
    }
}

// ---- 105: arc band ----

// Layers 0 and 1 turn their arcs by 1 per frame, layers 2 and 3 keep
// their start; every layer faces away from the owner and fades in by 5
// while below 40.
TEST_F(MeshShapePrimsTest, ArcBandStep) {
    TurnPlayer(90.0f);
    CEffectPrim* prim = MakeMesh(105);
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.word = 359;
        layer.alpha = 36;
    }
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_layer[0].word, 0);
    EXPECT_EQ(prim->m_layer[1].word, 0);
    EXPECT_EQ(prim->m_layer[2].word, 359);
    EXPECT_EQ(prim->m_layer[3].word, 359);
    EXPECT_EQ(prim->m_layer[0].alpha, 41);
    EXPECT_EQ(prim->m_layer[3].angle, 270);
    EXPECT_NEAR(prim->m_layer[3].point[1].x, 5.0f, 1e-5f);  // a quarter turn on: 360 -> 0
    EXPECT_NEAR(prim->m_layer[3].point[1].z, 0.0f, 1e-5f);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_layer[0].alpha, 41);
    EXPECT_EQ(prim->m_layer[0].word, 1);
}

// A full arc: 20 preset quads from the inner arc (5 units to the side) to
// the outer one, texture frames 0 to 19 of the strip; values[0] = 2 widens
// the outer arc to 1.2 R and shifts it back by twice the side offset.
TEST_F(MeshShapePrimsTest, ArcBandQuads) {
    CEffectPrim* prim = MakeMesh(105);
    prim->m_scale = 4.0f;  // preset (100, 100, 255), destination one
    PrimLayer& layer = prim->m_layer[0];
    layer.spin = 360;
    layer.word = 10;
    layer.fvalue = 10.0f;
    layer.size = 15.0f;
    layer.angle = 0;
    layer.point[1] = C3dVector{0.0f, 0.0f, 5.0f};
    const auto inner = [](int32_t theta) {
        return C3dVector{10.0f * SinDeg(theta), 10.0f * CosDeg(theta) - 15.0f, 5.0f};
    };
    const auto outer = [](int32_t theta, float shift) {
        const float radius = 10.0f + 0.1f * shift * 10.0f;
        return C3dVector{radius * SinDeg(theta), radius * CosDeg(theta) - 15.0f, -shift * 5.0f};
    };
    std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);
    ExpectMeshQuad(faces, 0, inner(10), inner(28), outer(28, 0.0f), outer(10, 0.0f));
    ExpectMeshQuad(faces, 19, inner(352), inner(10), outer(10, 0.0f), outer(352, 0.0f));
    EXPECT_NEAR(faces[0].vertices[0].tu, 0.0f, 1e-6f);
    EXPECT_NEAR(faces[0].vertices[1].tu, 1.0f / 21.0f, 1e-6f);
    EXPECT_NEAR(faces[38].vertices[0].tu, 19.0f / 21.0f, 1e-6f);
    EXPECT_EQ(faces[0].vertices[0].diffuse, MeshColor(200, 100, 100, 255));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);

    layer.values[0] = 2.0f;
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);
    ExpectMeshQuad(faces, 4, inner(82), inner(100), outer(100, 2.0f), outer(82, 2.0f));

    // A span of 50 steps by 2: 25 quads, the frame number held at 19 from the 20th.
    layer.spin = 50;
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 50u);
    EXPECT_NEAR(faces[48].vertices[0].tu, 19.0f / 21.0f, 1e-6f);
    layer.spin = 19;
    EXPECT_TRUE(RenderFaces(*prim).empty());
    layer.spin = 360;
    layer.alpha = 0;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

// ---- 106: sphere band ----

// The latitude sweeps 1 per frame to 90 and starts again at the pole; the
// alpha rises by 10 to 60, is cut to 4 x (45 - frame) from frame 31 and is
// 0 from frame 45; the band turns 1 per frame and faces away from the owner.
TEST_F(MeshShapePrimsTest, SphereBandSweepAndFade) {
    TurnPlayer(90.0f);
    CEffectPrim* prim = MakeMesh(106);
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 0;
    struct Expected {
        int32_t frame;
        float latitude;
        int16_t alpha;
    };
    const Expected trace[] = {{1, 1.0f, 10},   {5, 5.0f, 50},   {6, 6.0f, 60},  {30, 30.0f, 60},
                              {31, 31.0f, 56}, {40, 40.0f, 20}, {45, 45.0f, 0}, {90, 90.0f, 0},
                              {91, 0.0f, 0},   {92, 1.0f, 0}};
    int32_t frame = 0;
    for (const Expected& row : trace) {
        ASSERT_TRUE(Process(*prim, row.frame - frame));
        frame = row.frame;
        EXPECT_FLOAT_EQ(layer.values[1], row.latitude) << "frame " << row.frame;
        EXPECT_EQ(layer.alpha, row.alpha) << "frame " << row.frame;
    }
    EXPECT_EQ(layer.word, 92);
    EXPECT_EQ(layer.angle, 270);
    EXPECT_NEAR(layer.point[1].x, 1.0f, 1e-6f);  // unit axis
    EXPECT_NEAR(layer.point[1].z, 0.0f, 1e-6f);

    // A restart before the fade: alpha 10.
    CEffectPrim* young = MakeMesh(106);
    young->m_layer[0].values[1] = 90.0f;
    ASSERT_TRUE(Process(*young, 1));
    EXPECT_EQ(young->m_layer[0].alpha, 10);
    EXPECT_FLOAT_EQ(young->m_layer[0].values[1], 0.0f);
}

// The band between latitudes values[1] and values[1] + 10 (at most 90),
// each quad drawn twice; its circle stands in the facing plane and its
// centre moves along the axis with the latitude.
TEST_F(MeshShapePrimsTest, SphereBandQuads) {
    CEffectPrim* prim = MakeMesh(106);
    prim->m_scale = 1.0f;  // preset (255, 175, 175), destination one
    PrimLayer& layer = prim->m_layer[0];
    layer.spin = 360;
    layer.word = 0;
    layer.fvalue = 10.0f;
    layer.size = 4.0f;
    layer.angle = 0;
    layer.values[1] = 30.0f;
    layer.point[1] = C3dVector{1.0f, 0.0f, 0.0f};
    const auto point = [](int32_t latitude, int32_t theta) {
        const float ring = SinDeg(latitude) * 10.0f;
        return C3dVector{ring * SinDeg(theta) + 3.0f + CosDeg(latitude) * 4.0f, ring * CosDeg(theta) - 4.0f,
                         ring * SinDeg(theta) * SinDeg(0)};
    };
    std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 80u);
    ExpectMeshQuad(faces, 0, point(30, 0), point(30, 18), point(40, 18), point(40, 0));
    ExpectMeshQuad(faces, 1, point(30, 0), point(30, 18), point(40, 18), point(40, 0));
    ExpectMeshQuad(faces, 6, point(30, 54), point(30, 72), point(40, 72), point(40, 54));
    EXPECT_EQ(faces[0].vertices[0].diffuse, MeshColor(200, 255, 175, 175));

    layer.values[1] = 85.0f;
    faces = RenderFaces(*prim);
    ExpectMeshQuad(faces, 0, point(85, 0), point(85, 18), point(90, 18), point(90, 0));
    layer.alpha = 0;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

// ---- 121: wall ring ----

// Each layer k turns by k + 3 per frame; the alpha rises by 5 to 180 until
// frame 40 and falls by 5 in the last 40 frames of life; a distance
// m_relPos.x above 50 caps it at 200 - 5 x (x - 50).
TEST_F(MeshShapePrimsTest, WallRingTurnAndAlpha) {
    CEffectPrim* prim = MakeMesh(121);
    prim->m_lifeTime = 100;
    prim->m_layer[2] = prim->m_layer[0];
    for (PrimLayer& layer : prim->m_layer) {
        layer.angle = 358;
        layer.alpha = 0;
    }
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_layer[0].angle, 1);
    EXPECT_EQ(prim->m_layer[2].angle, 3);
    EXPECT_EQ(prim->m_layer[1].angle, 358);  // inactive
    EXPECT_EQ(prim->m_layer[0].alpha, 5);
    ASSERT_TRUE(Process(*prim, 38));  // frame 39
    EXPECT_EQ(prim->m_layer[0].alpha, 180);
    ASSERT_TRUE(Process(*prim, 20));  // frame 59
    EXPECT_EQ(prim->m_layer[0].alpha, 180);
    ASSERT_TRUE(Process(*prim, 1));  // frame 60 = life - 40
    EXPECT_EQ(prim->m_layer[0].alpha, 175);
    ASSERT_TRUE(Process(*prim, 36));
    EXPECT_EQ(prim->m_layer[0].alpha, 0);

    struct Case {
        float distance;
        int16_t maxAlpha;
    };
    for (const Case& test : {Case{70.0f, 100}, Case{50.0f, 180}, Case{60.5f, 147}, Case{95.0f, 0}}) {
        CEffectPrim* far = MakeMesh(121);
        far->m_relPos.x = test.distance;
        far->m_layer[0].alpha = 0;
        int16_t highest = 0;
        for (int32_t i = 0; i < 60; ++i) {
            ASSERT_TRUE(Process(*far, 1));
            highest = std::max(highest, far->m_layer[0].alpha);
        }
        EXPECT_EQ(highest, test.maxAlpha) << "distance " << test.distance;
    }
}

// The wall rises with sin(frame) to size x sin(9 j) by frame 90, each
// height then settled; the heights of j = 0 and j = 20 stay 0.
TEST_F(MeshShapePrimsTest, WallRingRisingProfile) {
    CEffectPrim* prim = MakeMesh(121);
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 20.0f;
    ASSERT_TRUE(Process(*prim, 30));
    for (int32_t j : {1, 5, 10, 15}) {
        const float target = 20.0f * SinDeg(9 * j);
        EXPECT_FLOAT_EQ(layer.values[static_cast<size_t>(j)], target * SinDeg(30)) << "j " << j;
        EXPECT_EQ(layer.bytes[static_cast<size_t>(j)], 0) << "j " << j;
    }
    ASSERT_TRUE(Process(*prim, 60));  // frame 90
    for (size_t j = 1; j < 20; ++j) {
        EXPECT_FLOAT_EQ(layer.values[j], 20.0f * SinDeg(9 * static_cast<int32_t>(j))) << "j " << j;
        EXPECT_EQ(layer.bytes[j], 1) << "j " << j;
    }
    EXPECT_NEAR(layer.values[0], 0.0f, 1e-4f);
    EXPECT_NEAR(layer.values[20], 0.0f, 1e-4f);
    layer.size = 50.0f;  // settled heights no longer follow the size
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_FLOAT_EQ(layer.values[10], 20.0f);
}

// Twenty segments round m_offset (a world point) with the heights of the
// profile, leaning by the tilt `word`; the texture wraps once round the
// ring; blue additive, or grey alpha-blended with viewAngle 99.
TEST_F(MeshShapePrimsTest, WallRingSegments) {
    CEffectPrim* prim = MakeMesh(121);
    prim->m_offset = C3dVector{10.0f, 0.0f, 120.0f};
    PrimLayer& layer = prim->m_layer[0];
    layer.spin = 360;
    layer.angle = 30;
    layer.word = 80;
    layer.fvalue = 20.0f;
    for (size_t j = 0; j < 21; ++j) layer.values[j] = static_cast<float>(j);
    const auto ground = [](int32_t theta) {
        return C3dVector{10.0f + 20.0f * CosDeg(theta), 0.0f, 120.0f + 20.0f * SinDeg(theta)};
    };
    const auto top = [](int32_t theta, float h) {
        return C3dVector{10.0f + 20.0f * CosDeg(theta) + CosDeg(80) * h * CosDeg(theta), -SinDeg(80) * h,
                         120.0f + 20.0f * SinDeg(theta) + CosDeg(80) * h * SinDeg(theta)};
    };
    std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);
    ExpectMeshQuadWorld(faces, 0, ground(30), ground(48), top(48, 1.0f), top(30, 0.0f));
    ExpectMeshQuadWorld(faces, 19, ground(12), ground(30), top(30, 20.0f), top(12, 19.0f));
    EXPECT_NEAR(faces[2 * 19].vertices[0].tu, 19.0f / 21.0f, 1e-6f);
    EXPECT_NEAR(faces[2 * 19].vertices[1].tu, 20.0f / 21.0f, 1e-6f);
    EXPECT_FLOAT_EQ(faces[0].vertices[0].tv, 1.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[2].tv, 0.0f);
    EXPECT_EQ(faces[0].vertices[0].diffuse, MeshColor(200, 90, 90, 255));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);

    layer.viewAngle = 99;
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);
    EXPECT_EQ(faces[0].vertices[0].diffuse, MeshColor(200, 70, 70, 70));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::InvSrcAlpha);

    layer.spin = 80;  // 20 segments of 4 degrees
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);
    ExpectMeshQuadWorld(faces, 19, ground(106), ground(110), top(110, 20.0f), top(106, 19.0f));
    layer.spin = 90;  // steps of 4 to 88: 22 segments, the last ones all at height and texture slot 20
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 44u);
    ExpectMeshQuadWorld(faces, 21, ground(114), ground(118), top(118, 20.0f), top(114, 20.0f));
    EXPECT_NEAR(faces[42].vertices[0].tu, 19.0f / 21.0f, 1e-6f);
    for (int16_t span : {int16_t{19}, int16_t{-1}}) {
        layer.spin = span;
        EXPECT_TRUE(RenderFaces(*prim).empty()) << "span " << span;
    }
}

// ---- 129: funnel ----

// A layer with state above 0 steps (state 2 is stepped but not drawn):
// size = values[0] + 0.1 x sin(frame); the slow fade of bytes[0] = 11
// rises to frame 40 and falls from frame 141.
TEST_F(MeshShapePrimsTest, FunnelStep) {
    CEffectPrim* prim = MakeMesh(129);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 2;
    layer.values[0] = 6.0f;
    layer.bytes[0] = 11;
    layer.alpha = 10;
    layer.angle = 365;
    ASSERT_TRUE(Process(*prim, 30));
    EXPECT_EQ(layer.frame, 30);
    EXPECT_EQ(layer.angle, 5);
    EXPECT_FLOAT_EQ(layer.size, 6.0f + 0.1f * SinDeg(30));
    EXPECT_EQ(layer.alpha, 40);
    ASSERT_TRUE(Process(*prim, 110));  // frame 140
    EXPECT_EQ(layer.alpha, 50);
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_EQ(layer.alpha, 40);
    ASSERT_TRUE(Process(*prim, 60));
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_FLOAT_EQ(layer.size, 6.0f + 0.1f * SinDeg(210));
    EXPECT_TRUE(RenderFaces(*prim).empty());

    CEffectPrim* steady = MakeMesh(129);
    ASSERT_TRUE(Process(*steady, 200));
    EXPECT_EQ(steady->m_layer[0].alpha, 200);
}

// Ten additive segments from the wide ring (radius 4 r round point[1]) to
// the narrow one (radius r round point[3]), both world points.
TEST_F(MeshShapePrimsTest, FunnelSegments) {
    CEffectPrim* prim = MakeMesh(129);
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 5.0f;
    layer.angle = 340;
    layer.point[1] = C3dVector{0.0f, 0.0f, 120.0f};
    layer.point[3] = C3dVector{2.0f, -30.0f, 120.0f};
    const auto wide = [](int32_t theta) {
        return C3dVector{20.0f * CosDeg(theta), 0.0f, 120.0f + 20.0f * SinDeg(theta)};
    };
    const auto narrow = [](int32_t theta) {
        return C3dVector{2.0f + 5.0f * CosDeg(theta), -30.0f, 120.0f + 5.0f * SinDeg(theta)};
    };
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 20u);
    ExpectMeshQuadWorld(faces, 0, wide(340), wide(16), narrow(16), narrow(340));
    ExpectMeshQuadWorld(faces, 9, wide(304), wide(340), narrow(340), narrow(304));
    EXPECT_EQ(faces[0].vertices[0].diffuse, MeshColor(200, 230, 255, 230));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
}

// ---- 137: red arcs ----

// Flat until frame 99, rising with sin(6 (frame - 100)) to full height at
// frame 115, then fading and shrinking by 15 and 5 per frame from 125.
TEST_F(MeshShapePrimsTest, RedArcsRiseAndShrink) {
    CEffectPrim* prim = MakeMesh(137);
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 30.0f;
    layer.angle = 350;
    struct Expected {
        int32_t frame;
        float height;
        int16_t alpha;
    };
    const Expected trace[] = {{99, 0.0f, 200},   {100, 0.0f, 200},  {105, 15.0f, 200}, {115, 30.0f, 200},
                              {124, 30.0f, 200}, {125, 25.0f, 185}, {130, 0.0f, 110},  {140, 0.0f, 0}};
    int32_t frame = 0;
    for (const Expected& row : trace) {
        ASSERT_TRUE(Process(*prim, row.frame - frame));
        frame = row.frame;
        EXPECT_NEAR(layer.values[0], row.height, 1e-4f) << "frame " << row.frame;
        EXPECT_NEAR(layer.values[20], row.height, 1e-4f) << "frame " << row.frame;
        EXPECT_EQ(layer.alpha, row.alpha) << "frame " << row.frame;
    }
    EXPECT_EQ(layer.angle, (350 + 140) % 360);
}

// Two arcs of four segments: the red wall at radius R from point[0] +
// point[3] at a fifth of the alpha, and the wider arc (1.5 R, turned by
// 45) in the colour preset.
TEST_F(MeshShapePrimsTest, RedArcsQuads) {
    CEffectPrim* prim = MakeMesh(137);
    prim->m_scale = 18.0f;  // preset (255, 0, 0), destination one
    PrimLayer& layer = prim->m_layer[0];
    layer.spin = 360;
    layer.angle = 20;
    layer.word = 90;
    layer.fvalue = 10.0f;
    layer.point[0] = C3dVector{1.0f, 0.0f, 0.0f};
    layer.point[3] = C3dVector{0.0f, 0.0f, 2.0f};
    layer.values.fill(8.0f);
    const auto ground = [](float radius, int32_t theta) {
        return C3dVector{1.0f + radius * CosDeg(theta), 0.0f, 2.0f + radius * SinDeg(theta)};
    };
    const auto top = [&ground](float radius, int32_t theta) {
        const C3dVector g = ground(radius, theta);
        return C3dVector{g.x + CosDeg(90) * 8.0f * CosDeg(theta), -SinDeg(90) * 8.0f,
                         g.z + CosDeg(90) * 8.0f * SinDeg(theta)};
    };
    std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 16u);
    ExpectMeshQuad(faces, 0, ground(10.0f, 20), ground(10.0f, 110), top(10.0f, 110), top(10.0f, 20));
    ExpectMeshQuad(faces, 3, ground(10.0f, 290), ground(10.0f, 20), top(10.0f, 20), top(10.0f, 290));
    ExpectMeshQuad(faces, 4, ground(15.0f, 65), ground(15.0f, 155), top(15.0f, 155), top(15.0f, 65));
    EXPECT_EQ(faces[0].vertices[0].diffuse, MeshColor(40, 255, 10, 10));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::InvSrcAlpha);
    EXPECT_EQ(faces[8].vertices[0].diffuse, MeshColor(200, 255, 0, 0));
    EXPECT_EQ(faces[8].destBlend, platform::Blend::One);
    EXPECT_NEAR(faces[14].vertices[0].tu, 3.0f / 21.0f, 1e-6f);

    for (int16_t span : {int16_t{3}, int16_t{-4}}) {
        layer.spin = span;
        EXPECT_TRUE(RenderFaces(*prim).empty()) << "span " << span;
    }
}

// A wall ring run by the world's frame rises with its layer frame and is
// deleted once its lifetime is over.
TEST_F(MeshShapePrimsTest, WallRingRunsInTheWorldUntilItsLifetime) {
    CEffectPrim* prim = MakeMesh(121);
    prim->m_lifeTime = 3;
    prim->m_layer[0].size = 20.0f;
    for (int32_t frame = 1; frame <= 3; ++frame) ProcessWorld();
    const auto listed = [this, prim] {
        const auto& prims = m_effect->GetPrimList();
        return std::find(prims.begin(), prims.end(), prim) != prims.end();
    };
    ASSERT_TRUE(listed());
    EXPECT_EQ(prim->m_layer[0].frame, 3);
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[10], 20.0f * SinDeg(90) * SinDeg(3));
    ProcessWorld();
    EXPECT_FALSE(listed());
}

}  // namespace
