#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

// The owner effect stands 100 units in front of the camera and outlives
// every primitive of these tests (no fading with the owner). The default
// camera (yaw 0, pitch 0) gives the view angles 360 and 90: a square of
// half-diagonal f stands upright facing the camera, its corners A, B, C, D
// at (f cos 45, f sin 45), (-f cos 45, f sin 45), (-f cos 45, -f sin 45),
// (f cos 45, -f sin 45) in x and y around its centre (A is below the
// centre, since y grows downward).
class WanderingSparkPrimsTest : public primtest::PrimTest {
protected:
    static inline const C3dVector kOwnerAt{0.0f, 0.0f, 100.0f};

    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = kOwnerAt;
        m_effect->m_duration = 100000;
    }

    // A primitive of `primId` with layer 0 switched on and the others off.
    CEffectPrim* MakeSparks(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        prim->m_lifeTime = 1000;
        prim->AddTexture("effect\\spark_test.tga");
        prim->m_layer[0].state = 1;
        return prim;
    }

    // The faces of one render, after the camera angles of the default camera.
    std::vector<primtest::SubmittedFace> RenderSparks(CEffectPrim& prim) {
        prim.StepCameraAngles();
        return RenderFaces(prim);
    }
};

namespace {

constexpr float kWanderSparkCos45 = 0.70710677f;

// Angles (current, target) that move the current angle by +3 (target far
// above) or -2 (target far below) in each of the first frames without a new
// random target.
void SetWanderSparkAngle(PrimLayer& layer, size_t pair, float current, float target) {
    layer.values[2 * pair] = current;
    layer.values[2 * pair + 1] = target;
}

// The corners of the camera-facing square of half-diagonal `f` at `centre`.
std::array<C3dVector, 4> WanderSparkSquare(const C3dVector& centre, float f) {
    const float d = f * kWanderSparkCos45;
    return {centre + C3dVector{d, d, 0.0f}, centre + C3dVector{-d, d, 0.0f}, centre + C3dVector{-d, -d, 0.0f},
            centre + C3dVector{d, -d, 0.0f}};
}

// Quad `quad` of the faces is the square of half-diagonal `f` at `centre`,
// in `color`, with the whole texture (v 1 along the top edge A B), additive.
void ExpectWanderSparkQuad(const std::vector<primtest::SubmittedFace>& faces, size_t quad,
                           const C3dVector& centre, float f, uint32_t color) {
    primtest::ExpectQuadCorners(faces, quad, WanderSparkSquare(centre, f), 0.02f);
    ASSERT_GT(faces.size(), 2 * quad + 1);
    // Texture coordinates of A, B, C and D, D, C, A.
    constexpr std::array<std::array<float, 2>, 6> kUv{{{0, 1}, {1, 1}, {1, 0}, {0, 0}, {1, 0}, {0, 1}}};
    for (size_t vertex = 0; vertex < kUv.size(); ++vertex) {
        const primtest::SubmittedFace& face = faces[2 * quad + vertex / 3];
        const TLVERTEX& v = face.vertices[vertex % 3];
        EXPECT_EQ(v.diffuse, color);
        EXPECT_FLOAT_EQ(v.tu, kUv[vertex][0]);
        EXPECT_FLOAT_EQ(v.tv, kUv[vertex][1]);
        EXPECT_EQ(face.srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(face.destBlend, platform::Blend::One);
    }
}

}  // namespace

// ---- Id 111 ----

TEST_F(WanderingSparkPrimsTest, WanderSparksRiseSinkAndDriftOnlyAboveTheGround) {
    CEffectPrim* prim = MakeSparks(111);
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 2.0f;
    SetWanderSparkAngle(layer, 0, 90.0f, 300.0f);   // A's x: 93, 96, 99
    SetWanderSparkAngle(layer, 1, 10.0f, 300.0f);   // A's z: 13, 16, 19
    SetWanderSparkAngle(layer, 2, 30.0f, 300.0f);   // B's x: 33, 36, 39
    SetWanderSparkAngle(layer, 3, 270.0f, 0.0f);    // B's z: 268, 266, 264
    SetWanderSparkAngle(layer, 4, 45.0f, 300.0f);   // C's x: 48, 51, 54
    SetWanderSparkAngle(layer, 5, 180.0f, 0.0f);    // C's z: 178, 176, 174
    layer.point[2] = C3dVector{0.0f, 0.0f, 0.0f};   // A on the ground
    layer.point[0] = C3dVector{0.0f, -3.0f, 0.0f};  // B above it
    layer.point[3] = C3dVector{0.0f, 0.0f, 0.0f};   // C on the ground: never moves
    prim->m_layer[1].point[2] = C3dVector{0.0f, 0.0f, 0.0f};
    const size_t drawsBefore = RandomDraws();

    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(layer.frame, 3);
    // A: no drift on frame 1 (still on the ground), then drifts while rising by 2.
    EXPECT_FLOAT_EQ(layer.point[2].y, -6.0f);
    EXPECT_FLOAT_EQ(layer.point[2].x, SinDeg(96) * 2.0f + SinDeg(99) * 2.0f);
    EXPECT_FLOAT_EQ(layer.point[2].z, SinDeg(16) * 2.0f + SinDeg(19) * 2.0f);
    // B: drifts on frames 1 (y -3) and 2 (y -1), sinks to 1 and stops; y 3 after frame 3.
    EXPECT_FLOAT_EQ(layer.point[0].y, 3.0f);
    EXPECT_FLOAT_EQ(layer.point[0].x, -SinDeg(33) * 2.0f - SinDeg(36) * 2.0f);
    EXPECT_FLOAT_EQ(layer.point[0].z, -SinDeg(268) * 2.0f - SinDeg(266) * 2.0f);
    EXPECT_EQ(layer.point[3], (C3dVector{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(RandomDraws(), drawsBefore);
    // An inactive layer neither counts nor moves.
    EXPECT_EQ(prim->m_layer[1].frame, 0);
    EXPECT_EQ(prim->m_layer[1].point[2], (C3dVector{0.0f, 0.0f, 0.0f}));
}

TEST_F(WanderingSparkPrimsTest, WanderSparkCAboveTheGroundDriftsAtOnePointTwoTimesTheStep) {
    CEffectPrim* prim = MakeSparks(111);
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 2.0f;
    SetWanderSparkAngle(layer, 4, 45.0f, 300.0f);
    SetWanderSparkAngle(layer, 5, 180.0f, 0.0f);
    layer.point[3] = C3dVector{1.0f, -5.0f, 2.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(layer.point[3].x, 1.0f + SinDeg(48) * 2.0f * 1.2f);
    EXPECT_FLOAT_EQ(layer.point[3].z, 2.0f - SinDeg(178) * 2.0f * 1.2f);
    EXPECT_FLOAT_EQ(layer.point[3].y, -5.0f);
}

TEST_F(WanderingSparkPrimsTest, WanderSparksFollowTheOwnerAndFaceTheCamera) {
    CEffectPrim* prim = MakeSparks(111);
    m_effect->m_pos = C3dVector{5.0f, -2.0f, 80.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_pos, (C3dVector{5.0f, -2.0f, 80.0f}));
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
}

TEST_F(WanderingSparkPrimsTest, WanderSparkAlphasBrightenForNineFramesHoldToThirtyThenFade) {
    struct AlphaRow {
        int32_t frame;
        float alpha;
    };
    // + 20 on frames 1 to 9, held on 10 to 30, - 3 from 31 down to 0 (frame 90).
    const std::array<AlphaRow, 7> rows{
        {{1, 20.0f}, {9, 180.0f}, {10, 180.0f}, {30, 180.0f}, {31, 177.0f}, {90, 0.0f}, {95, 0.0f}}};
    CEffectPrim* prim = MakeSparks(111);
    PrimLayer& layer = prim->m_layer[0];
    for (const AlphaRow& row : rows) {
        ASSERT_TRUE(Process(*prim, row.frame - layer.frame));
        SCOPED_TRACE(row.frame);
        EXPECT_FLOAT_EQ(layer.values[12], row.alpha);
        EXPECT_FLOAT_EQ(layer.values[13], row.alpha);
        EXPECT_FLOAT_EQ(layer.values[14], row.alpha);
    }
}

// ---- Id 115 ----

TEST_F(WanderingSparkPrimsTest, BurstSparksFlyTwentySixFullStepsThenSlowAndFade) {
    CEffectPrim* prim = MakeSparks(115);
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 2.0f;
    layer.values[0] = 90.0f;  // A: heading 90, tilted up 30
    layer.values[2] = 30.0f;
    layer.values[4] = 180.0f;  // B: heading 180, level
    layer.values[6] = 0.0f;
    layer.values[8] = 0.0f;  // C: straight up
    layer.values[10] = 90.0f;
    layer.values[12] = 230.0f;
    layer.values[13] = 230.0f;
    layer.values[14] = 3.0f;

    ASSERT_TRUE(Process(*prim, 26));
    EXPECT_FLOAT_EQ(layer.size, 2.0f * 0.9f);  // shrunk once, after the 26th step
    // A: each step rises by sin 30 x 2 and goes sin 90 x (cos 30 x 2) along x.
    float ax = 0.0f;
    float ay = 0.0f;
    float az = 0.0f;
    for (int32_t step = 0; step < 26; ++step) {
        ay -= SinDeg(30) * 2.0f;
        ax += SinDeg(90) * (CosDeg(30) * 2.0f);
        az += CosDeg(90) * (CosDeg(30) * 2.0f);
    }
    EXPECT_NEAR(layer.point[2].x, ax, 1e-4f);
    EXPECT_NEAR(layer.point[2].y, ay, 1e-4f);
    EXPECT_NEAR(layer.point[2].z, az, 1e-4f);
    EXPECT_NEAR(layer.point[0].z, -52.0f, 1e-4f);
    EXPECT_NEAR(layer.point[3].y, -52.0f, 1e-4f);
    EXPECT_FLOAT_EQ(layer.values[12], 224.0f);
    EXPECT_FLOAT_EQ(layer.values[14], 0.0f);  // not below 0

    ASSERT_TRUE(Process(*prim));
    EXPECT_NEAR(layer.point[0].z, -52.0f - 1.8f, 1e-4f);
    EXPECT_FLOAT_EQ(layer.size, 2.0f * 0.9f * 0.9f);
    EXPECT_FLOAT_EQ(layer.values[13], 218.0f);
}

TEST_F(WanderingSparkPrimsTest, BurstSparksFollowTheOwner) {
    CEffectPrim* prim = MakeSparks(115);
    m_effect->m_pos = C3dVector{-7.0f, 0.0f, 60.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_pos, (C3dVector{-7.0f, 0.0f, 60.0f}));
}

// ---- Drawing of 111 and 115 ----

TEST_F(WanderingSparkPrimsTest, SparkTriplesDrawCameraFacingSquaresAboveTheGroundOnly) {
    for (const int32_t primId : {111, 115}) {
        SCOPED_TRACE(primId);
        CEffectPrim* prim = MakeSparks(primId);
        PrimLayer& layer = prim->m_layer[0];
        layer.fvalue = 2.0f;      // first corner 1.414 below the centre
        layer.values[15] = 4.0f;  // three blues
        layer.point[2] = C3dVector{0.0f, -10.0f, 0.0f};
        layer.point[0] = C3dVector{5.0f, -1.0f, 0.0f};  // its first corner is below the ground: not drawn
        layer.point[3] = C3dVector{-5.0f, -1.5f, 3.0f};
        layer.values[12] = 200.7f;
        layer.values[13] = 100.0f;
        layer.values[14] = -5.0f;  // drawn with alpha 0

        const std::vector<primtest::SubmittedFace> faces = RenderSparks(*prim);
        ASSERT_EQ(faces.size(), 4u);
        ExpectWanderSparkQuad(faces, 0, kOwnerAt + layer.point[2], 2.0f,
                              primtest::PackedColor(200, 40, 40, 255));
        ExpectWanderSparkQuad(faces, 1, kOwnerAt + layer.point[3], 2.0f,
                              primtest::PackedColor(0, 70, 70, 255));
        EXPECT_EQ(faces[0].texture, prim->TextureAt(0));
    }
}

TEST_F(WanderingSparkPrimsTest, SparkTripleColoursFollowTheColourKind) {
    struct ColourRow {
        float kind;
        std::array<uint32_t, 3> rgb;  // A, B, C; 0 for no face
    };
    const std::array<ColourRow, 7> rows{{
        {0.0f, {0x5050FF, 0x5050FF, 0x5050FF}},
        {1.0f, {0xFFC8C8, 0xFFC8C8, 0xFFC8C8}},
        {2.0f, {0xFFA0A0, 0xFFA0A0, 0xFFA0A0}},
        {3.0f, {0xFF7878, 0xFF7878, 0xFF7878}},
        {4.0f, {0x2828FF, 0x0A0AFF, 0x4646FF}},
        {5.0f, {0, 0, 0}},
        {0.5f, {0, 0, 0}},
    }};
    for (const ColourRow& row : rows) {
        SCOPED_TRACE(row.kind);
        CEffectPrim* prim = MakeSparks(111);
        PrimLayer& layer = prim->m_layer[0];
        layer.fvalue = 1.0f;
        layer.values[15] = row.kind;
        layer.point[2] = C3dVector{-5.0f, -5.0f, 0.0f};
        layer.point[0] = C3dVector{0.0f, -5.0f, 0.0f};
        layer.point[3] = C3dVector{5.0f, -5.0f, 0.0f};
        layer.values[12] = layer.values[13] = layer.values[14] = 100.0f;
        const std::vector<primtest::SubmittedFace> faces = RenderSparks(*prim);
        if (row.rgb[0] == 0) {
            EXPECT_TRUE(faces.empty());
            continue;
        }
        ASSERT_EQ(faces.size(), 6u);
        for (size_t spark = 0; spark < 3; ++spark)
            EXPECT_EQ(faces[2 * spark].vertices[0].diffuse, 100u << 24 | row.rgb[spark]);
    }
}

TEST_F(WanderingSparkPrimsTest, SparkTriplesDrawEveryActiveLayer) {
    CEffectPrim* prim = MakeSparks(115);
    for (size_t index : {size_t{0}, size_t{2}}) {
        PrimLayer& layer = prim->m_layer[index];
        layer.state = 1;
        layer.fvalue = 1.0f;
        layer.point[2] = layer.point[0] = layer.point[3] = C3dVector{0.0f, -4.0f, 0.0f};
    }
    prim->m_layer[1].fvalue = 1.0f;  // off: not drawn
    prim->m_layer[1].point[2] = C3dVector{0.0f, -4.0f, 0.0f};
    EXPECT_EQ(RenderSparks(*prim).size(), 12u);
}

// ---- Id 130 ----

class WispSquarePrimsTest : public WanderingSparkPrimsTest {
protected:
    // A wisp primitive whose layer 0 holds still: every angle 0 with target
    // 0 stays at 0 on the first frame (sin 0 = 0), and its new target 359
    // needs no random number.
    CEffectPrim* MakeStillWisps(uint8_t mode) {
        CEffectPrim* prim = MakeSparks(130);
        prim->m_layer[0].bytes[0] = mode;
        return prim;
    }
    static void SetWispGlow(PrimLayer& layer, size_t wisp, int32_t glow) {
        layer.bytes[11 + wisp] = static_cast<uint8_t>(static_cast<int8_t>(glow));
    }
    static int32_t WispGlow(const PrimLayer& layer, size_t wisp) {
        return static_cast<int8_t>(layer.bytes[11 + wisp]);
    }
};

TEST_F(WispSquarePrimsTest, WispsDriftOnTheirWanderingAnglesAndGlowUp) {
    ScriptRandom({1});  // never starts a flicker
    CEffectPrim* prim = MakeStillWisps(0);
    PrimLayer& layer = prim->m_layer[0];
    for (size_t pair = 0; pair < 8; ++pair)
        SetWanderSparkAngle(layer, pair, static_cast<float>(30 + 10 * pair), 300.0f);
    layer.point[2] = C3dVector{1.0f, -2.0f, 1.0f};
    layer.point[0] = C3dVector{2.0f, -2.0f, 2.0f};
    layer.point[3] = C3dVector{3.0f, -2.0f, 3.0f};
    layer.point[1] = C3dVector{4.0f, -2.0f, 4.0f};
    SetWispGlow(layer, 0, 119);
    SetWispGlow(layer, 3, 120);
    const size_t drawsBefore = RandomDraws();

    ASSERT_TRUE(Process(*prim));
    // The angles rose by 3 first; the step is 0.05.
    EXPECT_FLOAT_EQ(layer.point[2].x, 1.0f + SinDeg(33) * 0.05f);
    EXPECT_FLOAT_EQ(layer.point[2].z, 1.0f + SinDeg(43) * 0.05f);
    EXPECT_FLOAT_EQ(layer.point[0].x, 2.0f - SinDeg(53) * 0.05f);
    EXPECT_FLOAT_EQ(layer.point[0].z, 2.0f - SinDeg(63) * 0.05f);
    EXPECT_FLOAT_EQ(layer.point[3].x, 3.0f + SinDeg(73) * 0.05f);
    EXPECT_FLOAT_EQ(layer.point[3].z, 3.0f - SinDeg(83) * 0.05f);
    EXPECT_FLOAT_EQ(layer.point[1].x, 4.0f - SinDeg(93) * 0.05f);
    EXPECT_FLOAT_EQ(layer.point[1].z, 4.0f + SinDeg(103) * 0.05f);
    for (const C3dVector* point : {&layer.point[0], &layer.point[1], &layer.point[2], &layer.point[3]})
        EXPECT_FLOAT_EQ(point->y, -2.0f);
    // Glows grow by one up to 120.
    EXPECT_EQ(WispGlow(layer, 0), 120);
    EXPECT_EQ(WispGlow(layer, 1), 1);
    EXPECT_EQ(WispGlow(layer, 3), 120);
    // One flicker draw per wisp.
    EXPECT_EQ(RandomDraws(), drawsBefore + 4);
    EXPECT_EQ(prim->m_pos, kOwnerAt);
}

TEST_F(WispSquarePrimsTest, WispLayersCountFramesEvenWhileOff) {
    CEffectPrim* prim = MakeStillWisps(0);
    prim->m_layer[2].point[2] = C3dVector{1.0f, 0.0f, 1.0f};
    prim->m_layer[2].values[0] = 90.0f;
    prim->m_layer[2].values[1] = 300.0f;
    ASSERT_TRUE(Process(*prim, 4));
    for (const PrimLayer& layer : prim->m_layer) EXPECT_EQ(layer.frame, 4);
    EXPECT_EQ(prim->m_layer[2].point[2], (C3dVector{1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(WispGlow(prim->m_layer[2], 0), 0);
}

TEST_F(WispSquarePrimsTest, RisingWispModeMovesOnlyWispAAndStopsTheLayersAfterIt) {
    ScriptRandom({1});
    CEffectPrim* prim = MakeStillWisps(1);
    PrimLayer& layer = prim->m_layer[0];
    SetWanderSparkAngle(layer, 0, 200.0f, 0.0f);  // 198: the wisp goes up and down with sin 198
    layer.point[2] = C3dVector{2.0f, -3.0f, 4.0f};
    layer.point[0] = C3dVector{1.0f, 0.0f, 0.0f};
    for (size_t index = 1; index < 4; ++index) prim->m_layer[index].state = 1;
    prim->m_layer[1].point[2] = C3dVector{1.0f, 0.0f, 1.0f};
    prim->m_layer[1].values[0] = 90.0f;
    prim->m_layer[1].values[1] = 300.0f;

    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_FLOAT_EQ(layer.point[2].y, -3.0f + SinDeg(198) * 0.03f + SinDeg(196) * 0.03f);
    EXPECT_FLOAT_EQ(layer.point[2].x, 2.0f);
    EXPECT_FLOAT_EQ(layer.point[2].z, 4.0f);
    EXPECT_EQ(layer.point[0], (C3dVector{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(WispGlow(layer, 0), 2);
    EXPECT_EQ(WispGlow(layer, 1), 0);
    // The layers after a rising layer are not processed at all.
    for (size_t index = 1; index < 4; ++index) EXPECT_EQ(prim->m_layer[index].frame, 0);
    EXPECT_EQ(prim->m_layer[1].point[2], (C3dVector{1.0f, 0.0f, 1.0f}));
}

TEST_F(WispSquarePrimsTest, WispsStrayAtThirtyUnitsButCAndDOnlyPastThirty) {
    struct StrayRow {
        size_t wisp;  // 0 A, 1 B, 2 C, 3 D
        float x;
        float z;
        bool strays;
    };
    const std::array<StrayRow, 12> rows{{
        {0, 30.0f, 0.0f, true},
        {0, 29.9f, -29.9f, false},
        {0, 0.0f, -30.0f, true},
        {1, -30.0f, 0.0f, true},
        {1, 10.0f, 30.5f, true},
        {2, 30.0f, 0.0f, false},
        {2, 30.5f, 40.0f, false},  // whole part of x exactly 30: never
        {2, 31.0f, 0.0f, true},
        {2, 29.0f, 31.0f, true},
        {2, 29.0f, 30.9f, false},
        {3, -31.0f, 0.0f, true},
        {3, 30.0f, -35.0f, false},
    }};
    constexpr std::array<size_t, 4> kPoints{2, 0, 3, 1};
    ScriptRandom({1});
    for (const StrayRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "wisp " << row.wisp << " at " << row.x << ", " << row.z);
        CEffectPrim* prim = MakeStillWisps(0);
        PrimLayer& layer = prim->m_layer[0];
        layer.point[kPoints[row.wisp]] = C3dVector{row.x, 0.0f, row.z};
        SetWispGlow(layer, row.wisp, 50);
        ASSERT_TRUE(Process(*prim));
        // + 1, then - 2 when strayed.
        EXPECT_EQ(WispGlow(layer, row.wisp), row.strays ? 49 : 51);
        EXPECT_EQ(layer.point[kPoints[row.wisp]], (C3dVector{row.x, 0.0f, row.z}));
    }
}

TEST_F(WispSquarePrimsTest, StrayWispFadesOutAndRespawnsNearTheOwner) {
    CEffectPrim* prim = MakeStillWisps(0);
    PrimLayer& layer = prim->m_layer[0];
    layer.point[0] = C3dVector{-40.0f, -6.0f, 3.0f};  // wisp B, strayed
    SetWispGlow(layer, 1, 2);                         // 3, then 1: starts again
    ScriptRandom({1, 7, 40});                         // A's flicker, then B's new x and z
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.point[0], (C3dVector{7.0f - 15.0f, -6.0f, 9.0f - 15.0f}));
    EXPECT_EQ(WispGlow(layer, 1), 1);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(WispGlow(layer, 1), 2);  // glows up again
}

TEST_F(WispSquarePrimsTest, RisingWispStartsOverAtTheOwnerAfterFrameThreeThousand) {
    ScriptRandom({1});
    CEffectPrim* prim = MakeStillWisps(1);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 3000;
    layer.point[2] = C3dVector{0.0f, -20.0f, 0.0f};
    SetWispGlow(layer, 0, 10);
    ASSERT_TRUE(Process(*prim));  // frame 3001: strayed, 11 - 2
    EXPECT_EQ(WispGlow(layer, 0), 9);
    EXPECT_EQ(layer.frame, 3001);
    ASSERT_TRUE(Process(*prim, 8));  // 9 - 1 a frame: 1 on the eighth
    EXPECT_EQ(WispGlow(layer, 0), 1);
    EXPECT_EQ(layer.frame, 0);
    EXPECT_EQ(layer.point[2], (C3dVector{0.0f, 0.0f, 0.0f}));
}

TEST_F(WispSquarePrimsTest, BrightWispFlickersDownForNinetyFramesAndBackUp) {
    struct FlickerRow {
        int32_t frame;
        int32_t glow;
        int32_t counter;
    };
    // Every random draw 0: the flicker starts on frame 1 at glow 111 (> 100);
    // glow + 1 - 6 a frame to 0, then + 1 + 4 from counter 91 to 120, when
    // the counter rests and, the glow being 120, starts again.
    const std::array<FlickerRow, 8> rows{{{1, 105, 2},
                                          {2, 100, 3},
                                          {22, 0, 23},
                                          {89, 0, 90},
                                          {90, 5, 91},
                                          {113, 120, 114},
                                          {119, 120, 0},
                                          {120, 114, 2}}};
    ScriptRandom({0});
    CEffectPrim* prim = MakeStillWisps(0);
    PrimLayer& layer = prim->m_layer[0];
    SetWispGlow(layer, 0, 110);
    for (const FlickerRow& row : rows) {
        ASSERT_TRUE(Process(*prim, row.frame - layer.frame));
        SCOPED_TRACE(row.frame);
        EXPECT_EQ(WispGlow(layer, 0), row.glow);
        EXPECT_EQ(layer.bytes[7], row.counter);
    }
}

TEST_F(WispSquarePrimsTest, WispSquaresDrawEveryWispAtTwiceItsGlowWithoutAGroundTest) {
    struct WispColourRow {
        uint8_t kind;
        uint32_t rgb;
    };
    const std::array<WispColourRow, 5> rows{
        {{7, 0xFA4664}, {8, 0xFAFA0A}, {10, 0xFAFAFA}, {0, 0x467864}, {9, 0x467864}}};
    for (const WispColourRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        CEffectPrim* prim = MakeStillWisps(0);
        PrimLayer& layer = prim->m_layer[0];
        layer.fvalue = 3.0f;
        layer.bytes[5] = row.kind;
        layer.point[2] = C3dVector{-6.0f, -4.0f, 0.0f};
        layer.point[0] = C3dVector{6.0f, 20.0f, 0.0f};  // far below the ground: still drawn
        layer.point[3] = C3dVector{0.0f, 0.0f, 5.0f};
        layer.point[1] = C3dVector{0.0f, -9.0f, -5.0f};
        SetWispGlow(layer, 0, 120);
        SetWispGlow(layer, 1, 7);
        SetWispGlow(layer, 2, -3);
        SetWispGlow(layer, 3, 0);

        const std::vector<primtest::SubmittedFace> faces = RenderSparks(*prim);
        ASSERT_EQ(faces.size(), 8u);
        ExpectWanderSparkQuad(faces, 0, kOwnerAt + layer.point[2], 3.0f, 240u << 24 | row.rgb);
        ExpectWanderSparkQuad(faces, 1, kOwnerAt + layer.point[0], 3.0f, 14u << 24 | row.rgb);
        ExpectWanderSparkQuad(faces, 2, kOwnerAt + layer.point[3], 3.0f, row.rgb);
        ExpectWanderSparkQuad(faces, 3, kOwnerAt + layer.point[1], 3.0f, row.rgb);
    }
}

TEST_F(WispSquarePrimsTest, WispSquaresSkipInactiveLayers) {
    CEffectPrim* prim = MakeStillWisps(0);
    prim->m_layer[3].state = 1;
    prim->m_layer[3].fvalue = 1.0f;
    prim->m_layer[0].state = 0;
    EXPECT_EQ(RenderSparks(*prim).size(), 8u);
}

TEST_F(WispSquarePrimsTest, WispsLiveUntilTheirLifetimeInTheWorld) {
    CEffectPrim* prim = MakeStillWisps(0);
    prim->m_lifeTime = 3;
    prim->m_layer[0].point[2] = C3dVector{50.0f, 0.0f, 0.0f};  // strayed for good: never switches off
    for (int32_t frame = 0; frame < 3; ++frame) {
        ProcessWorld();
        ASSERT_EQ(m_effect->GetPrimList().size(), 1u);
    }
    ProcessWorld();
    EXPECT_TRUE(m_effect->GetPrimList().empty());
}
