#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/SegmentedRingBandPrims.h"
#include "platform/RenderDevice.h"

namespace {

using mapeffecttest::Projected;

class SegmentedRingBandPrimsTest : public primtest::PrimTest {
protected:
    // A primitive of `primId` at (0, 0, 100) whose layer 0 is active with
    // radius 10, sweep `sweep` from `start`.
    CEffectPrim* MakeBand(int32_t primId, int16_t start, int16_t sweep, int16_t alpha = 200) {
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        CEffectPrim* prim = MakePrim(primId);
        prim->m_lifeTime = 2000;
        prim->m_renderFlags = 5;
        prim->AddTexture("effect\\band_a.tga");
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.alpha = alpha;
        layer.angle = start;
        layer.spin = sweep;
        layer.fvalue = 10.0f;
        return prim;
    }

    // The screen point of (x, y, z) relative to the band's centre (0, 0, 100).
    static mapeffecttest::ScreenVertex SegBandAt(float x, float y, float z) {
        return Projected(x, y, z + 100.0f);
    }

    static float SegBandCos(int32_t degrees) { return CosDeg(degrees); }
    static float SegBandSin(int32_t degrees) { return SinDeg(degrees); }
};

// Id 77 with a full circle from 10 degrees: points every 18 degrees, the
// 21st back at 10 degrees, so the band closes on itself with 20 quads;
// quad n shows frame n of the 21-frame strip in the colour of preset 1.
TEST_F(SegmentedRingBandPrimsTest, FullCircleBandClosesOnItself) {
    CEffectPrim* prim = MakeBand(77, 10, 360);
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 2.0f;        // half height of the band
    layer.values[0] = -4.0f;  // height offset
    ASSERT_TRUE(Process(*prim, 1));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);
    // Upright band (tilt 0): A at height h + y0, B at y0 - h.
    const auto upper = [this](int32_t a) {
        return SegBandAt(10.0f * SegBandCos(a), -2.0f, 10.0f * SegBandSin(a));
    };
    const auto lower = [this](int32_t a) {
        return SegBandAt(10.0f * SegBandCos(a), -6.0f, 10.0f * SegBandSin(a));
    };
    ExpectScreenVertex(faces[0].vertices[0], upper(10));
    ExpectScreenVertex(faces[0].vertices[1], upper(28));
    ExpectScreenVertex(faces[0].vertices[2], lower(28));
    ExpectScreenVertex(faces[1].vertices[0], lower(10));
    ExpectScreenVertex(faces[38].vertices[0], upper(352));
    ExpectScreenVertex(faces[38].vertices[1], upper(10));  // closed on the first point
    ExpectScreenVertex(faces[38].vertices[2], lower(10));
    for (size_t quad = 0; quad < 20; ++quad) {
        const primtest::SubmittedFace& face = faces[2 * quad];
        EXPECT_NEAR(face.vertices[0].tu, static_cast<float>(quad) / 21.0f, 1e-6f) << "quad " << quad;
        EXPECT_NEAR(face.vertices[1].tu, static_cast<float>(quad + 1) / 21.0f, 1e-6f) << "quad " << quad;
        EXPECT_EQ(face.vertices[0].diffuse, 0xC8FFAFAFu);  // alpha 200, preset 1 (255, 175, 175)
        EXPECT_EQ(face.destBlend, platform::Blend::One);
    }
}

// Id 62 with a sweep of 30: step 1, 30 points, the counter stops at 20
// after the 21st point, so the last ten quads use strip frame 19 and
// height 20. With the tilt at 90 degrees the outer edge stands straight up
// from the inner circle at height `size`.
TEST_F(SegmentedRingBandPrimsTest, CrownCounterStopsAtTwenty) {
    CEffectPrim* prim = MakeBand(62, 0, 30);
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 5.0f;
    layer.word = 90;
    for (size_t i = 0; i < layer.values.size(); ++i) layer.values[i] = static_cast<float>(i) + 1.0f;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 58u);  // 29 quads
    // Quad 18 joins the 19th and 20th points (segment 19 reached at t = 19).
    EXPECT_NEAR(faces[36].vertices[0].tu, 18.0f / 21.0f, 1e-6f);
    for (size_t quad = 19; quad < 29; ++quad) {
        EXPECT_NEAR(faces[2 * quad].vertices[0].tu, 19.0f / 21.0f, 1e-6f) << "quad " << quad;
        EXPECT_NEAR(faces[2 * quad].vertices[1].tu, 20.0f / 21.0f, 1e-6f) << "quad " << quad;
    }
    // Last quad: previous inner point at 28 degrees, this one at 29, the
    // outer point 21 (values[20]) above it.
    const float reach = SegBandCos(90) * 21.0f;
    ExpectScreenVertex(faces[56].vertices[0],
                       SegBandAt(10.0f * SegBandCos(28), -5.0f, 10.0f * SegBandSin(28)));
    ExpectScreenVertex(faces[56].vertices[1],
                       SegBandAt(10.0f * SegBandCos(29), -5.0f, 10.0f * SegBandSin(29)));
    ExpectScreenVertex(faces[56].vertices[2],
                       SegBandAt((10.0f + reach) * SegBandCos(29), -26.0f, (10.0f + reach) * SegBandSin(29)));
}

// Id 62 with a full circle: step 17, points short of 360; from the 21st
// point on (segment 20) the point is put back on the start angle, so the
// crown closes (the 22nd point repeats it and gives an empty quad).
TEST_F(SegmentedRingBandPrimsTest, CrownFullCircleClosesAtSegmentTwenty) {
    CEffectPrim* prim = MakeBand(62, 30, 360);
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 5.0f;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 42u);  // 22 points, 21 quads
    const auto inner = [this](int32_t a) {
        return SegBandAt(10.0f * SegBandCos(a), -5.0f, 10.0f * SegBandSin(a));
    };
    ExpectScreenVertex(faces[36].vertices[1], inner(30 + 323));  // the 20th point
    ExpectScreenVertex(faces[38].vertices[0], inner(30 + 323));
    ExpectScreenVertex(faces[38].vertices[1], inner(30));  // the 21st point: back at the start
    ExpectScreenVertex(faces[40].vertices[0], inner(30));
    ExpectScreenVertex(faces[40].vertices[1], inner(30));
}

// Id 74 with a sweep of 100 runs its arc ten times without resetting the
// counter: 11 points per run; the second run starts at the start angle
// again with heights 11 to 20, joined to the end of the first run.
TEST_F(SegmentedRingBandPrimsTest, ProfileSweepRunsTenTimes) {
    CEffectPrim* prim = MakeBand(74, 20, 100);
    PrimLayer& layer = prim->m_layer[0];
    layer.word = 90;
    for (size_t i = 0; i < layer.values.size(); ++i) layer.values[i] = static_cast<float>(i) + 1.0f;
    ASSERT_TRUE(Process(*prim, 1));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u * (10 + 9 * 11));
    const auto inner = [this](int32_t a) {
        return SegBandAt(10.0f * SegBandCos(a), 0.0f, 10.0f * SegBandSin(a));
    };
    // Quad 9 ends the first run at 120 degrees with height values[10] = 11.
    ExpectScreenVertex(faces[18].vertices[1], inner(120));
    const auto outer = [this](int32_t a, float height) {
        const float reach = 10.0f + SegBandCos(90) * height;
        return SegBandAt(reach * SegBandCos(a), -height, reach * SegBandSin(a));
    };
    ExpectScreenVertex(faces[18].vertices[2], outer(120, 11.0f));
    // Quad 10 joins it to the first point of the second run (20 degrees, values[11] = 12).
    ExpectScreenVertex(faces[20].vertices[0], inner(120));
    ExpectScreenVertex(faces[20].vertices[1], inner(20));
    ExpectScreenVertex(faces[20].vertices[2], outer(20, 12.0f));
    EXPECT_NEAR(faces[20].vertices[0].tu, 10.0f / 21.0f, 1e-6f);
}

// Id 73: fades in by 10 to 80 (type 0) or by 5 to 40 (other types) over
// its first 8 frames; from frame 9 it loses 30 per frame and switches
// itself off when the alpha runs out (80 -> 50 -> 20 -> off at frame 11).
TEST_F(SegmentedRingBandPrimsTest, CrownRingFadesAndSwitchesOff) {
    CEffectPrim* prim = MakeBand(73, 370, 360, 0);
    prim->m_layer[1] = prim->m_layer[0];
    prim->m_layer[1].viewAngle = 1;
    prim->m_layer[0].word = -5;
    ASSERT_TRUE(Process(*prim, 8));
    EXPECT_EQ(prim->m_layer[0].alpha, 80);
    EXPECT_EQ(prim->m_layer[1].alpha, 40);
    EXPECT_EQ(prim->m_layer[0].word, 0);
    EXPECT_EQ(prim->m_layer[0].angle, 10);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_layer[0].alpha, 50);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_layer[0].alpha, 20);
    EXPECT_EQ(prim->m_layer[0].state, 1);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_layer[0].alpha, 0);
    EXPECT_EQ(prim->m_layer[0].state, 0);
    EXPECT_EQ(prim->m_layer[0].frame, 11);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_layer[0].frame, 11);  // off: no longer stepped
}

// Id 73 draws its crown 3 units above the ground with the outer edge out
// along the tilt, only while the layer's alpha is above 0.
TEST_F(SegmentedRingBandPrimsTest, CrownRingGeometry) {
    CEffectPrim* prim = MakeBand(73, 0, 40, 120);
    PrimLayer& layer = prim->m_layer[0];
    layer.word = 30;
    layer.size = 8.0f;
    std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);  // step 2: 21 points
    const float reach = SegBandCos(30) * 8.0f;
    const float rise = SegBandSin(30) * 8.0f + 3.0f;
    ExpectScreenVertex(faces[0].vertices[0], SegBandAt(10.0f, -3.0f, 0.0f));
    ExpectScreenVertex(faces[0].vertices[2],
                       SegBandAt((10.0f + reach) * SegBandCos(2), -rise, (10.0f + reach) * SegBandSin(2)));
    layer.alpha = 0;
    faces = RenderFaces(*prim);
    EXPECT_TRUE(faces.empty());
}

// Id 62's step by type: sweep +3 up to 120 (180 for type 2), start angle
// +5, fade-in and fade-out by type, late fade from frame 1401 except type 3.
TEST_F(SegmentedRingBandPrimsTest, CrownBandStepByType) {
    struct Case {
        int16_t type;
        int32_t startFrame;
        int16_t startAlpha;
        int32_t frames;
        int16_t alpha;
        int16_t spin;
        float fvalue;
    };
    const Case cases[] = {
        {0, 0, 0, 11, 110, 33, 10.0f},     // +10 while below frame 12
        {0, 0, 245, 3, 250, 9, 10.0f},     // ... up to 250
        {2, 0, 0, 60, 1, 180, 14.8f},      // +1 to frame 11, -1 from 51; grows from 13
        {1, 0, 0, 45, 60, 120, 12.5f},     // -2 and grows from frame 21
        {0, 1400, 100, 1, 97, 3, 10.0f},   // late fade
        {3, 1400, 100, 1, 100, 3, 10.0f},  // type 3 does not fade late
    };
    for (const Case& test : cases) {
        CEffectPrim* prim = MakeBand(62, 358, 0, test.startAlpha);
        PrimLayer& layer = prim->m_layer[0];
        layer.viewAngle = test.type;
        layer.frame = test.startFrame;
        ASSERT_TRUE(Process(*prim, test.frames));
        EXPECT_EQ(layer.alpha, test.alpha) << "type " << test.type << " frames " << test.frames;
        EXPECT_EQ(layer.spin, test.spin) << "type " << test.type;
        EXPECT_NEAR(layer.fvalue, test.fvalue, 1e-3f) << "type " << test.type;
        EXPECT_EQ(layer.angle, (358 + 5 * test.frames) % 360) << "type " << test.type;
    }
}

// Ids 77 and 91 turn their start angle by the float speed values[1]
// (truncated, wrapped once); 91 also swells, fades and wobbles its tilt by
// 1 or 2 degrees (2 on an even random number).
TEST_F(SegmentedRingBandPrimsTest, TiltedBandSteps) {
    CEffectPrim* turning = MakeBand(77, 350, 360);
    turning->m_layer[0].values[1] = 12.7f;
    ASSERT_TRUE(Process(*turning, 1));
    EXPECT_EQ(turning->m_layer[0].angle, 2);  // 362.7 -> 362 -> 2
    ASSERT_TRUE(Process(*turning, 1));
    EXPECT_EQ(turning->m_layer[0].angle, 14);

    ScriptRandom({1, 2});
    CEffectPrim* wobbling = MakeBand(91, 0, 360, 0);
    PrimLayer& layer = wobbling->m_layer[0];
    layer.word = 358;
    ASSERT_TRUE(Process(*wobbling, 1));
    EXPECT_EQ(layer.word, 359);  // odd: +1
    ASSERT_TRUE(Process(*wobbling, 1));
    EXPECT_EQ(layer.word, 1);  // even: +2, wrapped
    EXPECT_EQ(layer.alpha, 4);
    EXPECT_NEAR(layer.fvalue, 10.0f * 1.01f * 1.01f, 1e-4f);
    ASSERT_TRUE(Process(*wobbling, 23));  // frame 25
    EXPECT_EQ(layer.alpha, 50);
    ASSERT_TRUE(Process(*wobbling, 45));  // frames 26..70 hold
    EXPECT_EQ(layer.alpha, 50);
    ASSERT_TRUE(Process(*wobbling, 1));
    EXPECT_EQ(layer.alpha, 48);
}

// A turn speed no integer can hold leaves a defined start angle (0) rather
// than an undefined conversion; the band still draws.
TEST_F(SegmentedRingBandPrimsTest, UnusableTurnSpeedGivesStartZero) {
    CEffectPrim* prim = MakeBand(77, 40, 360);
    prim->m_layer[0].values[1] = 1e20f;
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_layer[0].angle, 0);
    EXPECT_EQ(RenderFaces(*prim).size(), 40u);
}

// Id 93 draws seven bands of its own colours, 21 strip quads each for a
// sweep of 180, on an upright arc twice as high as wide; every step adds
// a quad, the first one too, showing its row of the texture.
TEST_F(SegmentedRingBandPrimsTest, RainbowSevenBands) {
    CEffectPrim* prim = MakeBand(93, 0, 180, 120);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 7u * 21u * 2u);
    const uint32_t colours[7] = {0xFF0000, 0xFF7E00, 0xFFFF00, 0x00FF00, 0x0000FF, 0x7332C8, 0xFF00FF};
    for (size_t band = 0; band < 7; ++band) {
        const primtest::SubmittedFace& face = faces[band * 42];
        EXPECT_EQ(face.vertices[0].diffuse, 120u << 24 | colours[band]) << "band " << band;
        EXPECT_EQ(face.destBlend, platform::Blend::One);
        EXPECT_EQ(face.texture, prim->TextureAt(0));
    }
    // Band 0, quad 0: from 9 degrees (A, B) back to 0 degrees (C, D), outer
    // radius 10, inner 9.5; y = 2 f R sin x.
    const primtest::SubmittedFace& first = faces[0];
    ExpectScreenVertex(first.vertices[0], SegBandAt(10.0f * SegBandCos(9), 20.0f * SegBandSin(9), 0.0f));
    ExpectScreenVertex(first.vertices[1], SegBandAt(9.5f * SegBandCos(9), 19.0f * SegBandSin(9), 0.0f));
    ExpectScreenVertex(first.vertices[2], SegBandAt(9.5f, 0.0f, 0.0f));
    ExpectScreenVertex(faces[1].vertices[0], SegBandAt(10.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(first.vertices[0].tu, 1.0f);
    EXPECT_FLOAT_EQ(first.vertices[0].tv, 0.0f);
    EXPECT_FLOAT_EQ(first.vertices[1].tv, 1.0f / 21.0f);
    EXPECT_FLOAT_EQ(first.vertices[2].tu, 0.0f);
    // Quad 20 of band 0 shows the last row.
    EXPECT_FLOAT_EQ(faces[40].vertices[0].tv, 20.0f / 21.0f);
    EXPECT_FLOAT_EQ(faces[40].vertices[1].tv, 1.0f);
}

// Id 93's step: alpha and start angle +1 for 180 frames, then alpha -1 to
// frame 360, alpha kept within 0..250; any state above 0 steps.
TEST_F(SegmentedRingBandPrimsTest, RainbowStep) {
    CEffectPrim* prim = MakeBand(93, 0, 180, 100);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 2;
    layer.frame = 178;
    layer.word = 365;
    ASSERT_TRUE(Process(*prim, 2));  // old frames 178 and 179
    EXPECT_EQ(layer.alpha, 102);
    EXPECT_EQ(layer.angle, 2);
    EXPECT_EQ(layer.word, 5);
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(layer.alpha, 99);
    EXPECT_EQ(layer.angle, 5);
    layer.frame = 360;
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.alpha, 99);
    EXPECT_EQ(layer.angle, 5);
    layer.alpha = 300;
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.alpha, 250);
}

// The rainbow's strip quads take the owner's colour overrides and stop at
// the face limit: four layers would need 4 x 294 faces.
TEST_F(SegmentedRingBandPrimsTest, StripQuadsTakeOwnerColourAndStopAtLimit) {
    CEffectPrim* prim = MakeBand(93, 0, 180, 120);
    for (size_t i = 1; i < 4; ++i) prim->m_layer[i] = prim->m_layer[0];
    m_effect->m_msgValue = {10, -1, -1};
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), static_cast<size_t>(CEffectPrim::kFaceLimit));
    EXPECT_EQ(faces[2 * 21 * 2].vertices[0].diffuse, 120u << 24 | 0x0AFF00u);  // band 2 (255, 255, 0)
}

// Sweeps too small to advance (a step of 0) draw nothing instead of
// looping without end; a negative sweep draws nothing either.
TEST_F(SegmentedRingBandPrimsTest, SweepsBelowTheMinimumDrawNothing) {
    struct Case {
        int32_t id;
        int16_t sweep;
    };
    const Case cases[] = {{62, 20},  {62, 0},  {73, 19}, {73, 0},  {74, 9},
                          {74, -10}, {77, 19}, {91, 0},  {93, 19}, {93, -1}};
    for (const Case& test : cases) {
        CEffectPrim* prim = MakeBand(test.id, 0, test.sweep);
        EXPECT_TRUE(RenderFaces(*prim).empty()) << "id " << test.id << " sweep " << test.sweep;
    }
}

}  // namespace
