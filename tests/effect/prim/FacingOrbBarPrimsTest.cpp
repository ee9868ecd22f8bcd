#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "PrimFixture.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CDummyEffectLauncher.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

// The owner effect stands 100 units in front of the camera (default view:
// yaw 0, pitch 0, so a camera-facing square lies in the plane z = 100 with
// its horizontal-plane point (x, 0, z) turned to (x, z, 0)) and outlives
// every primitive of these tests.
class FacingOrbBarPrimsTest : public primtest::PrimTest {
protected:
    static constexpr int32_t kGlowTrailEffectId = 506;

    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_effect->m_duration = 100000;
    }

    // A primitive of `primId` with a long life and the layers `active` on.
    CEffectPrim* MakeOrbBar(int32_t primId, int32_t activeLayers = 1) {
        CEffectPrim* prim = MakePrim(primId);
        prim->m_lifeTime = 1000;
        prim->AddTexture("effect\\orbbar_a.tga");
        prim->AddTexture("effect\\orbbar_b.tga");
        for (int32_t k = 0; k < activeLayers; ++k) prim->m_layer[static_cast<size_t>(k)].state = 1;
        return prim;
    }

    std::vector<CMorEffect*> GlowTrailEffects(const CAbleToMakeEffect& receiver) const {
        std::vector<CMorEffect*> found;
        for (CMorEffect* effect : receiver.GetEffectList()) {
            if (effect != nullptr && effect->GetEffectId() == kGlowTrailEffectId) found.push_back(effect);
        }
        return found;
    }
};

namespace {

using primtest::SubmittedFace;

float OrbBarSin(float degrees) { return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0)); }
float OrbBarCos(float degrees) { return static_cast<float>(std::cos(degrees * std::numbers::pi / 180.0)); }

uint32_t OrbBarDiffuse(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

void ExpectOrbBarVertex(const TLVERTEX& vertex, const C3dVector& world) {
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f);
    EXPECT_NEAR(vertex.y, expected.y, 0.05f);
}

// The quad A B C D as AddQuad hands it over: faces (A, B, C) and (D, C, A),
// the whole texture, in one colour.
void ExpectOrbBarQuad(const SubmittedFace& first, const SubmittedFace& second,
                      const std::array<C3dVector, 4>& quad, uint32_t diffuse) {
    ExpectOrbBarVertex(first.vertices[0], quad[0]);
    ExpectOrbBarVertex(first.vertices[1], quad[1]);
    ExpectOrbBarVertex(first.vertices[2], quad[2]);
    ExpectOrbBarVertex(second.vertices[0], quad[3]);
    ExpectOrbBarVertex(second.vertices[1], quad[2]);
    ExpectOrbBarVertex(second.vertices[2], quad[0]);
    EXPECT_FLOAT_EQ(first.vertices[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(first.vertices[0].tv, 1.0f);
    EXPECT_FLOAT_EQ(first.vertices[2].tu, 1.0f);
    EXPECT_FLOAT_EQ(first.vertices[2].tv, 0.0f);
    for (const SubmittedFace* face : {&first, &second}) {
        for (const TLVERTEX& vertex : face->vertices) EXPECT_EQ(vertex.diffuse, diffuse);
    }
}

// Corners at the angles first, + 90, + 180, + 270, `distance` from `centre`,
// as the default camera shows a horizontal square turned toward it.
std::array<C3dVector, 4> OrbBarFacingSquare(const C3dVector& centre, float firstAngle, float distance) {
    std::array<C3dVector, 4> corners{};
    for (size_t i = 0; i < corners.size(); ++i) {
        const float angle = firstAngle + 90.0f * static_cast<float>(i);
        corners[i] = centre + C3dVector{distance * OrbBarCos(angle), distance * OrbBarSin(angle), 0.0f};
    }
    return corners;
}

void ExpectOrbBarBlend(const SubmittedFace& face, uint32_t destBlend) {
    EXPECT_EQ(face.srcBlend, 5u);
    EXPECT_EQ(face.destBlend, destBlend);
}

}  // namespace

// ---- Id 109: glow trail ----

TEST_F(FacingOrbBarPrimsTest, GlowSquareFadesInSwaysFasterAndFadesOut) {
    CEffectPrim* prim = MakeOrbBar(109);
    PrimLayer& layer = prim->m_layer[0];
    m_effect->m_pos = C3dVector{4.0f, -2.0f, 90.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_pos, (C3dVector{4.0f, -2.0f, 90.0f}));
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
    // Frame 1: alpha + 20, sway + 1/30.
    EXPECT_FLOAT_EQ(layer.values[13], 20.0f);
    EXPECT_NEAR(layer.point[1].x, 1.0f / 30.0f, 1e-6f);

    ASSERT_TRUE(Process(*prim, 29));
    // Frames 1 to 10 raise the alpha to 200; the sway has summed f / 30
    // over frames 1 to 30: 15.5, so i = 15 puts the square at
    // (15 / 6 - 30, -(20 sin 15) - 40) = (-28, -45.18).
    EXPECT_FLOAT_EQ(layer.values[13], 200.0f);
    EXPECT_NEAR(layer.point[1].x, 15.5f, 1e-3f);
    EXPECT_FLOAT_EQ(layer.point[2].x, -28.0f);
    EXPECT_NEAR(layer.point[2].y, -20.0f * OrbBarSin(15.0f) - 40.0f, 1e-4f);
    EXPECT_FLOAT_EQ(layer.point[2].z, 0.0f);

    // The sum passes 359 at frame 147 (146 x 147 / 60 = 357.7 before it)
    // and is held there: the square stays at its far side.
    ASSERT_TRUE(Process(*prim, 116));
    EXPECT_LT(layer.point[1].x, 359.0f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(layer.point[1].x, 359.0f);
    EXPECT_FLOAT_EQ(layer.point[2].x, 29.0f);
    EXPECT_NEAR(layer.point[2].y, -20.0f * OrbBarSin(359.0f) - 40.0f, 1e-4f);

    // The alpha holds until frame 170, then falls by 5 a frame to 0.
    ASSERT_TRUE(Process(*prim, 23));
    EXPECT_EQ(layer.frame, 170);
    EXPECT_FLOAT_EQ(layer.values[13], 200.0f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(layer.values[13], 195.0f);
    ASSERT_TRUE(Process(*prim, 50));
    EXPECT_FLOAT_EQ(layer.values[13], 0.0f);
}

TEST_F(FacingOrbBarPrimsTest, GlowLayersWaitWhileTheirFrameIsNotPositive) {
    CEffectPrim* prim = MakeOrbBar(109, 2);
    prim->m_layer[1].frame = -3;
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(prim->m_layer[1].frame, 0);
    EXPECT_FLOAT_EQ(prim->m_layer[1].values[13], 0.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[1].point[1].x, 0.0f);
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[13], 60.0f);
    // An inactive layer does not count.
    EXPECT_EQ(prim->m_layer[2].frame, 0);
}

TEST_F(FacingOrbBarPrimsTest, GlowSquareIsDrawnAtItsSwayAndLeavesEffect506OnThePlayer) {
    CEffectPrim* prim = MakeOrbBar(109);
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = 6.0f;
    layer.values[10] = static_cast<float>(kPlayerAid);
    ASSERT_TRUE(Process(*prim, 30));  // alpha 200, square at (-28, -45.18)

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    const C3dVector offset{-28.0f, -20.0f * OrbBarSin(15.0f) - 40.0f, 0.0f};
    ExpectOrbBarQuad(faces[0], faces[1],
                     OrbBarFacingSquare(C3dVector{0.0f, 0.0f, 100.0f} + offset, 45.0f, 6.0f),
                     OrbBarDiffuse(200, 125, 125, 255));
    ExpectOrbBarBlend(faces[0], 2u);
    EXPECT_EQ(faces[0].texture, prim->m_texture[0]);

    // The drawing launched effect 506 on the player, told to play at the square's offset.
    const std::vector<CMorEffect*> launched = GlowTrailEffects(*m_world.GetPlayer());
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_NEAR(launched[0]->m_param.x, offset.x, 1e-4f);
    EXPECT_NEAR(launched[0]->m_param.y, offset.y, 1e-4f);
    EXPECT_NEAR(launched[0]->m_param.z, offset.z, 1e-4f);
    EXPECT_EQ(launched[0]->m_param2, C3dVector{});

    // Every drawing call launches one more.
    RenderFaces(*prim);
    EXPECT_EQ(GlowTrailEffects(*m_world.GetPlayer()).size(), 2u);
}

TEST_F(FacingOrbBarPrimsTest, GlowLaunchesStopAtFrame180WhileTheSquareIsStillDrawn) {
    CEffectPrim* prim = MakeOrbBar(109);
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = 6.0f;
    layer.values[10] = static_cast<float>(kPlayerAid);
    ASSERT_TRUE(Process(*prim, 179));
    EXPECT_EQ(RenderFaces(*prim).size(), 2u);
    EXPECT_EQ(GlowTrailEffects(*m_world.GetPlayer()).size(), 1u);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(RenderFaces(*prim).size(), 2u);
    EXPECT_EQ(GlowTrailEffects(*m_world.GetPlayer()).size(), 1u);
}

TEST_F(FacingOrbBarPrimsTest, GlowSquareBelowTheGroundNeitherDrawsNorLaunches) {
    CEffectPrim* prim = MakeOrbBar(109);
    prim->StepCameraAngles();
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = 6.0f;
    layer.values[13] = 100.0f;
    layer.values[10] = static_cast<float>(kPlayerAid);
    // The first corner (45 degrees) lies 6 sin 45 = 4.24 below the centre:
    // with the square lifted 4 units it reaches 0.24 below the ground plane.
    layer.point[2] = C3dVector{0.0f, -4.0f, 0.0f};
    EXPECT_TRUE(RenderFaces(*prim).empty());
    EXPECT_TRUE(GlowTrailEffects(*m_world.GetPlayer()).empty());
    layer.point[2].y = -4.25f;
    EXPECT_EQ(RenderFaces(*prim).size(), 2u);
    EXPECT_EQ(GlowTrailEffects(*m_world.GetPlayer()).size(), 1u);
}

TEST_F(FacingOrbBarPrimsTest, GlowReceiverIsTheNamedCharacterByItsExactId) {
    // Both ids lie above 2^24, where the float in values[10] cannot tell
    // them apart: the exact id beside it names the other character.
    constexpr uint32_t kOrbBarPlayerAid = 16777216;
    constexpr uint32_t kOrbBarOtherAid = 16777217;
    GetClientState().m_aid = static_cast<int32_t>(kOrbBarPlayerAid);
    m_world.GetPlayer()->m_id = kOrbBarPlayerAid;
    auto* other = new CPc();
    other->m_id = kOrbBarOtherAid;
    m_world.AddActor(other);

    CEffectPrim* prim = MakeOrbBar(109);
    PrimLayer& layer = prim->m_layer[0];
    layer.point[2] = C3dVector{0.0f, -40.0f, 0.0f};
    layer.values[10] = static_cast<float>(kOrbBarOtherAid);
    layer.targetAid = kOrbBarOtherAid;
    RenderFaces(*prim);
    EXPECT_EQ(GlowTrailEffects(*other).size(), 1u);
    EXPECT_TRUE(GlowTrailEffects(*m_world.GetPlayer()).empty());

    // A character that is not there receives nothing; the square is still drawn.
    layer.targetAid = 999;
    EXPECT_EQ(RenderFaces(*prim).size(), 2u);
    EXPECT_EQ(GlowTrailEffects(*other).size(), 1u);
    EXPECT_TRUE(GlowTrailEffects(*m_world.GetPlayer()).empty());
}

TEST_F(FacingOrbBarPrimsTest, GlowEffectsLaunchedDuringTheWorldsDrawingPassJoinItsList) {
    CEffectPrim* prim = MakeOrbBar(109, 2);
    for (PrimLayer& layer : prim->m_layer) {
        layer.point[2] = C3dVector{0.0f, -40.0f, 0.0f};
        layer.values[10] = static_cast<float>(kPlayerAid);
    }
    const size_t before = m_world.GetObjects().size();
    // The drawing pass of the view walks the world's list while the drawing appends to it.
    m_world.ForEachObject([this](CGameObject* object) { object->Render(View()); });
    EXPECT_EQ(m_world.GetObjects().size(), before + 2);
    EXPECT_EQ(GlowTrailEffects(*m_world.GetPlayer()).size(), 2u);
    g_renderer->ClearRenderLists();
    ProcessWorld();
    EXPECT_EQ(GlowTrailEffects(*m_world.GetPlayer()).size(), 2u);
}

TEST_F(FacingOrbBarPrimsTest, EffectsTakeTheirParameterVectorsFromMessage14) {
    // The receiving effect copies three floats from each vector it is given; a missing second one changes
    // nothing.
    const C3dVector first{1.0f, -2.0f, 3.0f};
    const C3dVector second{4.0f, 5.0f, -6.0f};
    m_effect->SendMsg(nullptr, CMorEffect::kMsgSetParams, reinterpret_cast<intptr_t>(&first), 0, 0, 0);
    EXPECT_EQ(m_effect->m_param, first);
    EXPECT_EQ(m_effect->m_param2, C3dVector{});
    m_effect->SendMsg(nullptr, CMorEffect::kMsgSetParams, 0, reinterpret_cast<intptr_t>(&second), 0, 0);
    EXPECT_EQ(m_effect->m_param, first);
    EXPECT_EQ(m_effect->m_param2, second);

    // A launcher handing its extra value over the same message gives the whole vector, the value first.
    m_mode.MakeDummyEffectLauncher(1.0f, 2.0f, 3.0f, 537, CDummyEffectLauncher::kLifeWithValue, 4);
    const CDummyEffectLauncher* launcher = nullptr;
    for (CGameObject* object : m_world.GetObjects()) {
        if (auto* found = dynamic_cast<CDummyEffectLauncher*>(object)) launcher = found;
    }
    ASSERT_NE(launcher, nullptr);
    ASSERT_EQ(launcher->GetEffectList().size(), 1u);
    EXPECT_EQ(launcher->GetEffectList().front()->m_param, (C3dVector{4.0f, 0.0f, 0.0f}));
}

// ---- Id 131: nested squares ----

TEST_F(FacingOrbBarPrimsTest, NestedAlphasRiseToTheirCapsThenFadeOuterFirst) {
    CEffectPrim* prim = MakeOrbBar(131);
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = 2.0f;
    ASSERT_TRUE(Process(*prim, 19));
    // Nineteen times 13 is 247: the outer nine stop at their caps, the core does not.
    const std::array<float, 10> caps{70.0f,  90.0f,  110.0f, 130.0f, 150.0f,
                                     170.0f, 190.0f, 210.0f, 230.0f, 247.0f};
    for (size_t i = 0; i < caps.size(); ++i) EXPECT_FLOAT_EQ(layer.values[i + 1], caps[i]) << i + 1;
    EXPECT_NEAR(layer.fvalue, 2.0f * std::pow(1.01f, 19.0f), 1e-4f);

    ASSERT_TRUE(Process(*prim));  // frame 20
    EXPECT_FLOAT_EQ(layer.values[1], 65.0f);
    EXPECT_FLOAT_EQ(layer.values[9], 225.0f);
    EXPECT_FLOAT_EQ(layer.values[10], 247.0f);
    ASSERT_TRUE(Process(*prim, 80));  // frame 100
    EXPECT_FLOAT_EQ(layer.values[1], 0.0f);
    EXPECT_FLOAT_EQ(layer.values[9], 0.0f);
    EXPECT_FLOAT_EQ(layer.values[10], 247.0f);
    const float size100 = layer.fvalue;
    // From frame 101 the core fades too, and the squares grow twice as fast while it lasts.
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(layer.values[10], 242.0f);
    EXPECT_NEAR(layer.fvalue, size100 * 1.01f * 1.01f, 1e-4f);
    ASSERT_TRUE(Process(*prim, 48));  // frame 149: 247 - 5 x 49 = 2
    EXPECT_FLOAT_EQ(layer.values[10], 2.0f);
    const float size149 = layer.fvalue;
    ASSERT_TRUE(Process(*prim));  // below 0: held at 0, the single growth only
    EXPECT_FLOAT_EQ(layer.values[10], 0.0f);
    EXPECT_NEAR(layer.fvalue, size149 * 1.01f, 1e-3f);
}

TEST_F(FacingOrbBarPrimsTest, NestedSquaresAreDrawnCoreFirstLiftedAndShifted) {
    struct Case {
        uint8_t mode;
        float spacing;  // distance added per square outward
        float lift;
    };
    const Case cases[] = {{0, 3.0f, 30.0f}, {2, 1.0f, 40.0f}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "bytes[4] " << int{test.mode});
        CEffectPrim* prim = MakeOrbBar(131);
        prim->StepCameraAngles();
        PrimLayer& layer = prim->m_layer[0];
        layer.fvalue = 4.0f;
        layer.bytes[0] = 1;
        layer.bytes[4] = test.mode;
        layer.values[0] = 5.0f;
        for (size_t i = 1; i <= 10; ++i) layer.values[i] = 10.0f * static_cast<float>(i) + 0.5f;
        layer.values[2] = 0.0f;  // no square
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 18u);
        // i = 10, 9, 8, 7, 6, 5, 4, 3 (2 has alpha 0), 1.
        const std::array<int32_t, 9> drawn{10, 9, 8, 7, 6, 5, 4, 3, 1};
        for (size_t q = 0; q < drawn.size(); ++q) {
            const int32_t i = drawn[q];
            SCOPED_TRACE(testing::Message() << "square " << i);
            const float distance = 4.0f + test.spacing * static_cast<float>(10 - i);
            // Corners at 135, 45, 315, 225 degrees, moved 5 in x, lifted.
            std::array<C3dVector, 4> quad{};
            const std::array<float, 4> angles{135.0f, 45.0f, 315.0f, 225.0f};
            for (size_t k = 0; k < 4; ++k)
                quad[k] = C3dVector{distance * OrbBarCos(angles[k]) + 5.0f,
                                    distance * OrbBarSin(angles[k]) - test.lift, 100.0f};
            const uint32_t blue = i == 10 ? 55u : 5u;
            ExpectOrbBarQuad(faces[2 * q], faces[2 * q + 1], quad,
                             OrbBarDiffuse(static_cast<uint32_t>(10 * i), blue, blue, 255));
            EXPECT_EQ(faces[2 * q].texture, prim->m_texture[1]);
            ExpectOrbBarBlend(faces[2 * q], 2u);
        }
    }
}

// ---- Id 136: helix ----

TEST_F(FacingOrbBarPrimsTest, HelixTurnsItsSquaresFadesInAndSwitchesOffWhenFaded) {
    CEffectPrim* prim = MakeOrbBar(136);
    PrimLayer& layer = prim->m_layer[0];
    layer.spin = 5;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.spin, 355);  // 5 - 10 + 360
    EXPECT_EQ(layer.alpha, 0);   // frame 1 does not fade in
    ASSERT_TRUE(Process(*prim, 9));
    EXPECT_EQ(layer.alpha, 90);  // frames 2 to 10
    EXPECT_EQ(layer.spin, 265);
    ASSERT_TRUE(Process(*prim, 90));
    EXPECT_EQ(layer.alpha, 90);
    ASSERT_TRUE(Process(*prim, 90));  // frames 101 to 190
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_EQ(layer.state, 1);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_EQ(layer.state, 0);
    const int32_t frame = layer.frame;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.frame, frame);
}

TEST_F(FacingOrbBarPrimsTest, HelixClimbsSeventyUnitsAsABlendedCoreAndAnAdditiveHalo) {
    CEffectPrim* prim = MakeOrbBar(136);
    prim->StepCameraAngles();
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 80;
    layer.fvalue = 2.0f;
    layer.spin = 0;
    layer.frame = 10;
    layer.bytes[0] = 1;
    layer.values[8] = 400.0f;  // out of range: reset to 0 by the drawing, so no wobble
    layer.point[0] = C3dVector{3.0f, -5.0f, 100.0f};
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    EXPECT_FLOAT_EQ(layer.values[8], 0.0f);
    ASSERT_EQ(faces.size(), 144u);
    struct Pass {
        float size;
        uint32_t blue;  // red and green
        uint32_t destBlend;
    };
    const std::array<Pass, 2> passes{{{2.0f, 55u, 6u}, {4.0f, 25u, 2u}}};
    for (size_t pass = 0; pass < passes.size(); ++pass) {
        for (int32_t i : {0, 1, 35}) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << " square " << i);
            // The square i turns by 45 i + frame about point[0] at radius 10 and climbs 2 i.
            const float turn = static_cast<float>((45 * i + 10) % 360);
            const C3dVector centre =
                layer.point[0] + C3dVector{10.0f * OrbBarCos(turn), -2.0f * static_cast<float>(i), 0.0f};
            // The spiral's depth (z) turns with it; the square itself stands facing the camera.
            std::array<C3dVector, 4> quad = OrbBarFacingSquare(centre, 0.0f, passes[pass].size);
            for (C3dVector& corner : quad) corner.z += 10.0f * OrbBarSin(turn);
            const size_t face = pass * 72 + 2 * static_cast<size_t>(i);
            ExpectOrbBarQuad(faces[face], faces[face + 1], quad,
                             OrbBarDiffuse(80, passes[pass].blue, passes[pass].blue, 255));
            ExpectOrbBarBlend(faces[face], passes[pass].destBlend);
            EXPECT_EQ(faces[face].texture, prim->m_texture[1]);
        }
    }
}

TEST_F(FacingOrbBarPrimsTest, HelixWobbleWidensItsSquaresAndFadedLayersDrawNothing) {
    CEffectPrim* prim = MakeOrbBar(136);
    prim->StepCameraAngles();
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 80;
    layer.fvalue = 10.0f;
    layer.values[8] = 90.0f;
    layer.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
    std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 144u);
    // Square 0 (turn 0): centre (10, 0, 100), corner A at 10 + 10 x 0.05 sin 90 to the right;
    // the halo's at 2 x 10 + 0.5.
    ExpectOrbBarVertex(faces[0].vertices[0], C3dVector{20.5f, 0.0f, 100.0f});
    ExpectOrbBarVertex(faces[72].vertices[0], C3dVector{30.5f, 0.0f, 100.0f});
    layer.alpha = 0;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

// ---- Id 138: orbiting orb ----

TEST_F(FacingOrbBarPrimsTest, OrbitOrbAdvancesByItsSpeedByte) {
    struct Case {
        uint8_t speed;
        int32_t frames;
        float expectedOrbit;
    };
    const Case cases[] = {
        {0, 6, 6.0f},    // every frame
        {12, 6, 2.0f},   // every third frame: 3 and 6
        {5, 6, 3.0f},    // every second frame
        {10, 4, 4.0f},   // every frame (10 - 9 = 1)
        {200, 6, 3.0f},  // negative as a signed byte: every second frame
    };
    for (const Case& test : cases) {
        CEffectPrim* prim = MakeOrbBar(138);
        prim->m_layer[0].bytes[0] = test.speed;
        ASSERT_TRUE(Process(*prim, test.frames));
        EXPECT_FLOAT_EQ(prim->m_layer[0].values[6], test.expectedOrbit) << "speed " << int{test.speed};
    }
    // The orbit wraps at 360.
    CEffectPrim* prim = MakeOrbBar(138);
    prim->m_layer[0].values[6] = 359.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[6], 0.0f);
}

TEST_F(FacingOrbBarPrimsTest, OrbitOrbFadesInForAHundredFramesAndPlacesItselfOnItsOrbit) {
    ScriptRandom({3});
    CEffectPrim* prim = MakeOrbBar(138);
    PrimLayer& orb = prim->m_layer[0];
    orb.alpha = 250;
    // Wandering angles 30, 90, 270 climbing toward far targets: + 1 per frame, no new target.
    orb.values[0] = 29.0f;
    orb.values[1] = 300.0f;
    orb.values[2] = 89.0f;
    orb.values[3] = 300.0f;
    orb.values[4] = 269.0f;
    orb.values[5] = 300.0f;
    orb.values[6] = 89.0f;
    orb.values[7] = -12.0f;
    orb.values[8] = 355.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(orb.alpha, 252);
    EXPECT_FLOAT_EQ(orb.values[6], 90.0f);
    // Wobble + 5 + 3, less 360.
    EXPECT_FLOAT_EQ(orb.values[8], 3.0f);
    // Speed 0: wobble factor 1, radius 7 at orbit 90.
    EXPECT_NEAR(orb.point[0].x, OrbBarSin(30.0f) + 7.0f, 1e-4f);
    EXPECT_NEAR(orb.point[0].y, OrbBarSin(270.0f) - 12.0f, 1e-4f);
    EXPECT_NEAR(orb.point[0].z, OrbBarSin(90.0f) + 7.0f * OrbBarCos(90.0f), 1e-4f);

    // The tight orbit: factor 0.7 and radius 5.5; another speed: factor 0.5.
    orb.values[10] = 1.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(orb.alpha, 254);
    EXPECT_NEAR(orb.point[0].x, 0.7f * OrbBarSin(31.0f) + 5.5f * OrbBarSin(91.0f), 1e-4f);
    EXPECT_NEAR(orb.point[0].y, 0.7f * OrbBarSin(271.0f) - 12.0f, 1e-4f);
    orb.values[10] = 0.0f;
    orb.bytes[0] = 5;
    ASSERT_TRUE(Process(*prim));  // frame 3: odd, the orbit stays at 91
    EXPECT_EQ(orb.alpha, 255);
    EXPECT_NEAR(orb.point[0].x, 0.5f * OrbBarSin(32.0f) + 7.0f * OrbBarSin(91.0f), 1e-4f);
    EXPECT_NEAR(orb.point[0].z, 0.5f * OrbBarSin(92.0f) + 7.0f * OrbBarCos(91.0f), 1e-4f);

    // The alpha rises only while the frame before the step is below 100.
    orb.alpha = 10;
    orb.frame = 99;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(orb.alpha, 12);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(orb.alpha, 12);
}

TEST_F(FacingOrbBarPrimsTest, OrbitOrbDrawsItsCoreAndPulsingHaloInTheColoursOfItsKind) {
    struct Case {
        uint8_t kind;
        std::array<uint32_t, 3> core;
        uint32_t coreDest;
        size_t coreTexture;
        std::array<uint32_t, 3> halo;
        uint32_t haloDest;
        size_t haloTexture;
    };
    const Case cases[] = {
        {10, {255, 255, 255}, 6u, 0, {255, 20, 20}, 2u, 1},
        {11, {200, 200, 50}, 2u, 0, {200, 200, 50}, 2u, 0},
        {12, {50, 50, 255}, 2u, 0, {50, 50, 255}, 2u, 0},
        {13, {100, 150, 100}, 2u, 0, {100, 150, 100}, 2u, 0},
        {0, {0, 0, 255}, 2u, 0, {255, 255, 0}, 2u, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int{test.kind});
        CEffectPrim* prim = MakeOrbBar(138);
        prim->StepCameraAngles();
        PrimLayer& orb = prim->m_layer[0];
        orb.bytes[0] = test.kind;
        orb.alpha = 120;
        orb.frame = 6;  // corners from 12 degrees; halo 1 + 2 sin 30 = 2 times the core
        orb.fvalue = 4.0f;
        orb.values[8] = 90.0f;  // + 0.05 x 4 = 0.2
        orb.point[0] = C3dVector{7.0f, -3.0f, 2.0f};
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 4u);
        const C3dVector centre = C3dVector{0.0f, 0.0f, 100.0f} + orb.point[0];
        ExpectOrbBarQuad(faces[0], faces[1], OrbBarFacingSquare(centre, 12.0f, 4.2f),
                         OrbBarDiffuse(120, test.core[0], test.core[1], test.core[2]));
        ExpectOrbBarQuad(faces[2], faces[3], OrbBarFacingSquare(centre, 12.0f, 8.2f),
                         OrbBarDiffuse(120, test.halo[0], test.halo[1], test.halo[2]));
        ExpectOrbBarBlend(faces[0], test.coreDest);
        ExpectOrbBarBlend(faces[2], test.haloDest);
        EXPECT_EQ(faces[0].texture, prim->m_texture[test.coreTexture]);
        EXPECT_EQ(faces[2].texture, prim->m_texture[test.haloTexture]);
    }
}

TEST_F(FacingOrbBarPrimsTest, OrbitOrbIsHiddenWithoutAlphaOrWhenOff) {
    CEffectPrim* prim = MakeOrbBar(138);
    PrimLayer& orb = prim->m_layer[0];
    orb.fvalue = 4.0f;
    EXPECT_TRUE(RenderFaces(*prim).empty());  // alpha 0
    orb.alpha = 50;
    EXPECT_EQ(RenderFaces(*prim).size(), 4u);
    orb.state = 0;
    EXPECT_TRUE(RenderFaces(*prim).empty());
    // An inactive orb keeps still.
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(orb.frame, 0);
}

// ---- Id 141: growing bar ----

TEST_F(FacingOrbBarPrimsTest, GrowBarGrowsOverTwentyFramesThenFades) {
    CEffectPrim* prim = MakeOrbBar(141);
    PrimLayer& layer = prim->m_layer[0];
    layer.alpha = 9;
    layer.point[2] = C3dVector{0.0f, -25.0f, 0.0f};
    m_effect->m_pos = C3dVector{6.0f, -1.0f, 80.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.angle, 5);
    EXPECT_EQ(layer.point[0], (C3dVector{6.0f, -25.0f, 80.0f}));
    ASSERT_TRUE(Process(*prim, 19));
    EXPECT_EQ(layer.angle, 100);
    EXPECT_EQ(layer.alpha, 9);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.angle, 100);
    EXPECT_EQ(layer.alpha, 7);
    ASSERT_TRUE(Process(*prim, 4));
    EXPECT_EQ(layer.alpha, 0);  // never below 0
    // The alpha is kept at most 255.
    layer.alpha = 300;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.alpha, 255);
}

TEST_F(FacingOrbBarPrimsTest, GrowBarReachesFromItsFarEndThroughTheCentreInFrontOfEverything) {
    struct Case {
        int16_t angle;
        float nearEnd;  // along the bar, in units of f
    };
    // angle 0: nothing yet; 50: from the centre to f; 100: from -f to f.
    const Case cases[] = {{0, 1.0f}, {50, 0.0f}, {100, -1.0f}, {25, 0.5f}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << test.angle);
        CEffectPrim* prim = MakeOrbBar(141);
        prim->StepCameraAngles();
        PrimLayer& layer = prim->m_layer[0];
        layer.alpha = 70;
        layer.fvalue = 8.0f;
        layer.spin = 0;
        layer.angle = test.angle;
        layer.bytes[0] = 1;
        layer.point[0] = C3dVector{2.0f, -10.0f, 100.0f};
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        // Heading 0 lies along x; the half-width 4 across it shows as y to the camera.
        const float nearX = 2.0f + 8.0f * test.nearEnd;
        const std::array<C3dVector, 4> quad{C3dVector{nearX, -14.0f, 100.0f}, C3dVector{nearX, -6.0f, 100.0f},
                                            C3dVector{10.0f, -6.0f, 100.0f},
                                            C3dVector{10.0f, -14.0f, 100.0f}};
        ExpectOrbBarQuad(faces[0], faces[1], quad, OrbBarDiffuse(70, 100, 100, 255));
        ExpectOrbBarBlend(faces[0], 2u);
        EXPECT_EQ(faces[0].texture, prim->m_texture[1]);
        for (const SubmittedFace& face : faces) {
            for (const TLVERTEX& vertex : face.vertices) {
                EXPECT_FLOAT_EQ(vertex.z, 0.000000001f);
                EXPECT_FLOAT_EQ(vertex.rhw, 1.0f);
            }
        }
    }
}

TEST_F(FacingOrbBarPrimsTest, GrowBarTurnsWithItsHeadingAndHidesWhenFaded) {
    CEffectPrim* prim = MakeOrbBar(141, 2);
    prim->StepCameraAngles();
    for (PrimLayer& layer : prim->m_layer) {
        layer.alpha = 70;
        layer.fvalue = 8.0f;
        layer.angle = 100;
        layer.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
    }
    prim->m_layer[1].spin = 90;  // along z: the bar points away from the camera, its width across x
    prim->m_layer[1].alpha = 0;
    std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    prim->m_layer[1].alpha = 30;
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 4u);
    // Heading 90: u(90) = (0, 0, 1) turns to (0, 1, 0) on the screen; u(0) = (1, 0, 0) stays.
    const std::array<C3dVector, 4> quad{C3dVector{4.0f, -8.0f, 100.0f}, C3dVector{-4.0f, -8.0f, 100.0f},
                                        C3dVector{-4.0f, 8.0f, 100.0f}, C3dVector{4.0f, 8.0f, 100.0f}};
    ExpectOrbBarQuad(faces[2], faces[3], quad, OrbBarDiffuse(30, 100, 100, 255));
}
