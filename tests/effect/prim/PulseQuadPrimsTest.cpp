#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PulseQuadPrims.h"
#include "platform/RenderDevice.h"

namespace {

using mapeffecttest::Projected;

class PulseQuadPrimsTest : public primtest::PrimTest {
protected:
    // A primitive of `primId` whose layer 0 is active with the given alpha,
    // variant code and colour mode, a square of base size 10 at (0, 0, 100).
    CEffectPrim* MakePulseQuad(int32_t primId, int16_t alpha, int8_t variant, uint8_t mode) {
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        CEffectPrim* prim = MakePrim(primId);
        prim->m_lifeTime = 1000;
        prim->AddTexture("effect\\pulse_a.tga");
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.alpha = alpha;
        layer.bytes[4] = static_cast<uint8_t>(variant);
        layer.bytes[2] = mode;
        layer.fvalue = 10.0f;
        layer.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
        return prim;
    }

    static uint32_t PulseQuadArgb(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
        return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
               static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
    }
};

struct PulseQuadVariantCase {
    int8_t variant;
    int32_t startFrame;  // layer frame before the step
    int16_t startAlpha;
    int32_t frames;
    int16_t expectedAlpha;
};

// Layer 0's alpha of id 82 by variant code, worked out from the variant table.
TEST_F(PulseQuadPrimsTest, VariantCodeShapesLayerAlpha) {
    const PulseQuadVariantCase cases[] = {
        {1, 0, 0, 5, 50},                           // +10 per frame while the layer frame is below 200
        {3, 0, 215, 3, 220},                        // ... never above 220
        {1, 199, 100, 2, 90},                       // from layer frame 200: -5 per frame
        {1, 199, 3, 1, 0},                          // ... not below 0
        {22, 0, 200, 4, 220},                       // +10 up to 220
        {0, 0, 0, 3, 3},                            // +1 per frame
        {0, 0, 254, 3, 255},                        // clamped to 255
        {20, 0, 190, 3, 200},                       // +5 up to 200
        {16, 0, 7, 1, 100},                         // 16, 17, 18: set to 100
        {18, 0, 7, 1, 100},    {11, 0, 7, 1, 150},  // 10, 11, 12: set to 150
        {14, 0, 7, 1, 50},     {13, 0, 7, 1, 250},  // 13, 15, 19, 21, 23 and other values of 10 or more
        {21, 0, 7, 1, 250},    {45, 0, 7, 1, 250},
        {5, 0, 77, 3, 77},                            // 2, 4..9 and negative codes keep the alpha
        {-3, 0, 77, 3, 77},    {16, 299, 40, 1, 40},  // from layer frame 300 the table no longer applies
        {4, 299, 10, 3, 8},                           // codes 0..9 fade by 1 per frame from layer frame 301
        {-3, 300, 1, 3, 0},                           // negative codes fade too, not below 0
        {0, 299, 250, 3, 248},                        // code 0: no more rising after frame 300, then the fade
    };
    for (const PulseQuadVariantCase& test : cases) {
        CEffectPrim* prim = MakePulseQuad(82, test.startAlpha, test.variant, 0);
        prim->m_layer[0].frame = test.startFrame;
        ASSERT_TRUE(Process(*prim, test.frames));
        EXPECT_EQ(prim->m_layer[0].alpha, test.expectedAlpha)
            << "variant " << int{test.variant} << " from frame " << test.startFrame;
        EXPECT_EQ(prim->m_layer[0].frame, test.startFrame + test.frames);
    }
}

// Variant 2 swells from layer frame 41 (+8 to frame 61, then -8) and grows
// its size by 0.7 on every frame whose alpha ends above 0.
TEST_F(PulseQuadPrimsTest, VariantTwoSwellsAndGrowsWhileVisible) {
    CEffectPrim* prim = MakePulseQuad(82, 0, 2, 0);
    const PrimLayer& layer = prim->m_layer[0];
    ASSERT_TRUE(Process(*prim, 40));
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_FLOAT_EQ(layer.fvalue, 10.0f);
    ASSERT_TRUE(Process(*prim, 1));  // layer frame 41
    EXPECT_EQ(layer.alpha, 8);
    EXPECT_NEAR(layer.fvalue, 10.7f, 1e-4f);
    ASSERT_TRUE(Process(*prim, 20));  // frame 61: 21 rises
    EXPECT_EQ(layer.alpha, 168);
    ASSERT_TRUE(Process(*prim, 1));  // frame 62 falls
    EXPECT_EQ(layer.alpha, 160);
    ASSERT_TRUE(Process(*prim, 20));  // frame 82: back at 0, no growth on this frame
    EXPECT_EQ(layer.alpha, 0);
    const float grownUntil81 = layer.fvalue;
    EXPECT_NEAR(grownUntil81, 10.0f + 41 * 0.7f, 1e-3f);
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_FLOAT_EQ(layer.fvalue, grownUntil81);
}

// Variant 12 at layer frame 10 shows alpha 150 at once and turns the image
// by one degree in the negative sense on every second frame; 13 turns the
// other way and wraps at 360; 25 does not turn.
TEST_F(PulseQuadPrimsTest, VariantCodeTurnsSpinOnEvenFrames) {
    CEffectPrim* negative = MakePulseQuad(82, 0, 12, 0);
    negative->m_layer[0].frame = 9;
    ASSERT_TRUE(Process(*negative, 1));  // frame 10
    EXPECT_EQ(negative->m_layer[0].alpha, 150);
    EXPECT_EQ(negative->m_layer[0].spin, 359);
    ASSERT_TRUE(Process(*negative, 1));  // frame 11: odd
    EXPECT_EQ(negative->m_layer[0].spin, 359);
    ASSERT_TRUE(Process(*negative, 2));  // frames 12, 13
    EXPECT_EQ(negative->m_layer[0].spin, 358);

    CEffectPrim* positive = MakePulseQuad(82, 0, 13, 0);
    positive->m_layer[0].spin = 358;
    ASSERT_TRUE(Process(*positive, 4));  // frames 2 and 4 turn
    EXPECT_EQ(positive->m_layer[0].spin, 0);

    CEffectPrim* still = MakePulseQuad(82, 0, 25, 0);
    still->m_layer[0].spin = 40;
    ASSERT_TRUE(Process(*still, 4));
    EXPECT_EQ(still->m_layer[0].spin, 40);
}

// Id 82 follows its owner: its position and layer 0's centre (at the
// height of point[2]) move with the owner effect; the pulse angle grows by
// 2 per frame and wraps below 360, except for variants of 30 and more.
TEST_F(PulseQuadPrimsTest, FollowsOwnerAndAdvancesPulse) {
    CEffectPrim* prim = MakePulseQuad(82, 100, 5, 0);
    prim->m_layer[0].point[2] = C3dVector{7.0f, -12.0f, 9.0f};
    prim->m_layer[0].values[8] = 357.0f;
    m_effect->m_pos = C3dVector{4.0f, 1.0f, 50.0f};
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_pos, (C3dVector{4.0f, 1.0f, 50.0f}));
    EXPECT_EQ(prim->m_layer[0].point[0], (C3dVector{4.0f, -12.0f, 50.0f}));
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[8], 359.0f);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[8], 1.0f);

    CEffectPrim* steady = MakePulseQuad(82, 100, 30, 0);
    steady->m_layer[0].values[8] = 40.0f;
    ASSERT_TRUE(Process(*steady, 3));
    EXPECT_FLOAT_EQ(steady->m_layer[0].values[8], 40.0f);
}

// An inactive layer 0 is left alone (only the camera angles are stored).
TEST_F(PulseQuadPrimsTest, InactiveLayerIsNotStepped) {
    CEffectPrim* prim = MakePulseQuad(82, 100, 0, 0);
    prim->m_layer[0].state = 2;
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(prim->m_layer[0].frame, 0);
    EXPECT_EQ(prim->m_layer[0].alpha, 100);
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
}

// The camera angles: 360 - yaw in layer 0, 450 - pitch less 360 in layer 1.
TEST_F(PulseQuadPrimsTest, CameraAnglesFollowTheView) {
    m_view.Reset();  // latitude -45, longitude 0
    m_view.Update();
    ASSERT_FLOAT_EQ(m_view.GetLatitude(), -45.0f);
    CEffectPrim* prim = MakePulseQuad(95, 0, 0, 0);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 135);
}

// Id 95 stays where its script put it, fades in by 10 up to frame 30 and
// then out by 3; its pulse angle does not advance.
TEST_F(PulseQuadPrimsTest, FixedPulseQuadFadesInAndOutInPlace) {
    CEffectPrim* prim = MakePulseQuad(95, 0, 0, 0);
    PrimLayer& layer = prim->m_layer[0];
    layer.point[0] = C3dVector{5.0f, 0.0f, 60.0f};
    layer.point[2] = C3dVector{0.0f, -8.0f, 0.0f};
    layer.values[8] = 361.0f;
    m_effect->m_pos = C3dVector{40.0f, 0.0f, 40.0f};
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.alpha, 10);
    EXPECT_FLOAT_EQ(layer.values[8], 1.0f);
    EXPECT_EQ(layer.point[0], (C3dVector{5.0f, -8.0f, 60.0f}));
    EXPECT_EQ(prim->m_pos, (C3dVector{0.0f, 0.0f, 100.0f}));  // where it was launched
    ASSERT_TRUE(Process(*prim, 29));                          // frame 30: 255 reached and held
    EXPECT_EQ(layer.alpha, 255);
    EXPECT_FLOAT_EQ(layer.values[8], 1.0f);
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(layer.alpha, 249);
    layer.alpha = 2;
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.alpha, 0);
}

// A square (shape 0) of size 10 at (0, 0, 100), seen by the default camera
// (the corners turned upright to face it): corners at 0, 270, 180 and 90
// degrees, whole texture, alpha blended white, through the production
// dispatch of both process and render.
TEST_F(PulseQuadPrimsTest, SquareFacesTheCamera) {
    CEffectPrim* prim = MakePulseQuad(82, 170, 100, 0);
    prim->m_renderFlags = 5;
    ASSERT_TRUE(Process(*prim, 1));  // camera angles, alpha 250, pulse angle 0 (variant of 30 or more)
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    // Corner k at angle a lies at (10 cos a, 10 sin a) on the screen plane z = 100.
    const auto a = Projected(10.0f, 0.0f, 100.0f);
    const auto b = Projected(0.0f, -10.0f, 100.0f);
    const auto c = Projected(-10.0f, 0.0f, 100.0f);
    const auto d = Projected(0.0f, 10.0f, 100.0f);
    ExpectScreenVertex(faces[0].vertices[0], a);
    ExpectScreenVertex(faces[0].vertices[1], b);
    ExpectScreenVertex(faces[0].vertices[2], c);
    ExpectScreenVertex(faces[1].vertices[0], d);
    ExpectScreenVertex(faces[1].vertices[1], c);
    ExpectScreenVertex(faces[1].vertices[2], a);
    EXPECT_FLOAT_EQ(faces[0].vertices[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[0].tv, 1.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[2].tu, 1.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[2].tv, 0.0f);
    for (const primtest::SubmittedFace& face : faces) {
        EXPECT_EQ(face.vertices[0].diffuse, PulseQuadArgb(250, 255, 255, 255));
        EXPECT_EQ(face.srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(face.destBlend, platform::Blend::InvSrcAlpha);
        EXPECT_EQ(face.texture, prim->TextureAt(0));
    }
}

// The size pulses by five per cent with the sine of the pulse angle; shape
// 1 with spin 0 has its corners at 0, 300, 180 and 120 degrees; texture
// index bytes[0].
TEST_F(PulseQuadPrimsTest, PulseAndRectangleShape) {
    CEffectPrim* prim = MakePulseQuad(82, 170, 100, 0);
    prim->AddTexture("effect\\pulse_b.tga");
    PrimLayer& layer = prim->m_layer[0];
    layer.values[10] = 1.0f;
    layer.values[8] = 90.0f;
    layer.bytes[0] = 1;
    ASSERT_TRUE(Process(*prim, 1));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    const float r = 10.5f;
    ExpectScreenVertex(faces[0].vertices[0], Projected(r, 0.0f, 100.0f));
    ExpectScreenVertex(faces[0].vertices[1], Projected(r * 0.5f, -r * 0.8660254f, 100.0f));
    ExpectScreenVertex(faces[0].vertices[2], Projected(-r, 0.0f, 100.0f));
    ExpectScreenVertex(faces[1].vertices[0], Projected(-r * 0.5f, r * 0.8660254f, 100.0f));
    EXPECT_EQ(faces[0].texture, prim->TextureAt(1));
}

struct PulseQuadModeCase {
    uint8_t mode;
    std::vector<uint32_t> rgb;  // one 0xRRGGBB per quad, in order
    uint32_t destBlend;
};

// The quads each colour mode adds (the additive chain 2, 4, 5, 10, 12, 15
// adds its own colour and every one after it), their colours and blending.
TEST_F(PulseQuadPrimsTest, ColourModesAddTheirQuads) {
    const uint32_t additive = platform::Blend::One;
    const uint32_t alphaBlend = platform::Blend::InvSrcAlpha;
    const PulseQuadModeCase cases[] = {
        {0, {0xFFFFFF}, alphaBlend},
        {2, {0x8282FA, 0xFFFFFF, 0x7DFF7D, 0x969696, 0x323232, 0x339999}, additive},
        {4, {0xFFFFFF, 0x7DFF7D, 0x969696, 0x323232, 0x339999}, additive},
        {5, {0x7DFF7D, 0x969696, 0x323232, 0x339999}, additive},
        {10, {0x969696, 0x323232, 0x339999}, additive},
        {12, {0x323232, 0x339999}, additive},
        {15, {0x339999}, additive},
        {17, {0xFFFFFF}, additive},
        {18, {0x0505FF, 0x9B9BFF}, additive},
        {19, {0x05FF05, 0x9BFF9B}, additive},
        {20, {0xFF0505, 0xFF9B9B}, additive},
        {32, {0xFF0505}, additive},
        {1, {}, additive},
        {7, {}, additive},
        {33, {}, additive},
    };
    for (const PulseQuadModeCase& test : cases) {
        CEffectPrim* prim = MakePulseQuad(82, 200, 100, test.mode);
        prim->m_renderFlags = 5;
        ASSERT_TRUE(Process(*prim, 1));
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2 * test.rgb.size()) << "mode " << int{test.mode};
        for (size_t i = 0; i < faces.size(); ++i) {
            EXPECT_EQ(faces[i].vertices[0].diffuse, 250u << 24 | test.rgb[i / 2])
                << "mode " << int{test.mode} << " face " << i;
            EXPECT_EQ(faces[i].destBlend, test.destBlend) << "mode " << int{test.mode};
        }
    }
}

// Modes other than 0 and 3 mirror the image (corners a1, a0, a3, a2); mode
// 3 shifts the corners by (3.1, 0, 6) and modes 17..31 by (0, 0, 6) before
// they are turned to the camera (where z becomes the screen's y).
TEST_F(PulseQuadPrimsTest, ModesMirrorAndShiftCorners) {
    CEffectPrim* shifted = MakePulseQuad(82, 200, 100, 3);
    ASSERT_TRUE(Process(*shifted, 1));
    std::vector<primtest::SubmittedFace> faces = RenderFaces(*shifted);
    ASSERT_EQ(faces.size(), 2u);
    ExpectScreenVertex(faces[0].vertices[0], Projected(13.1f, 6.0f, 100.0f));
    ExpectScreenVertex(faces[0].vertices[1], Projected(3.1f, -4.0f, 100.0f));

    CEffectPrim* mirrored = MakePulseQuad(82, 200, 100, 17);
    ASSERT_TRUE(Process(*mirrored, 1));
    faces = RenderFaces(*mirrored);
    ASSERT_EQ(faces.size(), 2u);
    ExpectScreenVertex(faces[0].vertices[0], Projected(0.0f, -4.0f, 100.0f));   // a1
    ExpectScreenVertex(faces[0].vertices[1], Projected(10.0f, 6.0f, 100.0f));   // a0
    ExpectScreenVertex(faces[0].vertices[2], Projected(0.0f, 16.0f, 100.0f));   // a3
    ExpectScreenVertex(faces[1].vertices[0], Projected(-10.0f, 6.0f, 100.0f));  // a2
}

// Mode 16 draws in front of everything, anchored to the screen point.
TEST_F(PulseQuadPrimsTest, ModeSixteenDrawsAnchoredToTheScreen) {
    CEffectPrim* prim = MakePulseQuad(82, 200, 100, 16);
    ASSERT_TRUE(Process(*prim, 1));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    for (const TLVERTEX& vertex : faces[0].vertices) {
        EXPECT_FLOAT_EQ(vertex.rhw, 1.0f);
        EXPECT_LT(vertex.z, 1e-6f);
    }
}

// Only layers whose state is 1 and whose alpha is at least 1 are drawn;
// every layer is drawn by the same rule (layers 1 to 3 set up once).
TEST_F(PulseQuadPrimsTest, DrawsActiveVisibleLayersOnly) {
    CEffectPrim* prim = MakePulseQuad(95, 0, 0, 0);
    ASSERT_TRUE(Process(*prim, 1));  // layer 0 alpha 10
    prim->m_layer[1] = prim->m_layer[0];
    prim->m_layer[1].alpha = 0;  // active, but invisible
    prim->m_layer[2] = prim->m_layer[0];
    prim->m_layer[2].state = 0;
    prim->m_layer[3] = prim->m_layer[0];
    prim->m_layer[3].bytes[2] = 15;
    prim->m_layer[1].viewAngle = 90;  // keep the camera angles of the step
    EXPECT_EQ(RenderFaces(*prim).size(), 4u);
}

// Ids 128 and 140 draw with the same drawing (their steps are their own).
TEST_F(PulseQuadPrimsTest, SharedDrawingOfOtherKinds) {
    for (int32_t id : {128, 140}) {
        CEffectPrim* prim = MakePulseQuad(id, 120, 0, 0);
        prim->m_layer[0].viewAngle = 360;
        prim->m_layer[1].viewAngle = 90;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u) << "id " << id;
        ExpectScreenVertex(faces[0].vertices[0], Projected(10.0f, 0.0f, 100.0f));
    }
}

// Through the game's own frame: the world processes the launched
// primitive, the view draws the world's objects and the renderer's lists
// reach the device with the quad's own blending (flags 5: own blend).
TEST_F(PulseQuadPrimsTest, DrawnThroughTheWorldFrame) {
    CEffectPrim* prim = MakePulseQuad(82, 0, 100, 18);
    prim->m_renderFlags = 5;
    ProcessWorld();
    ProcessWorld();
    ASSERT_EQ(prim->m_layer[0].frame, 2);
    ASSERT_EQ(prim->m_layer[0].alpha, 250);
    m_view.SetWorld(&m_world);
    m_view.Render();
    const std::vector<mapeffecttest::DrawnQuad> draws = DrawFrame();
    int32_t blueVertices = 0;
    int32_t paleVertices = 0;
    for (const mapeffecttest::DrawnQuad& draw : draws) {
        for (const TLVERTEX& vertex : draw.vertices) {
            const bool blue = vertex.diffuse == 0xFA0505FFu;
            const bool pale = vertex.diffuse == 0xFA9B9BFFu;
            if (!blue && !pale) continue;
            blueVertices += blue ? 1 : 0;
            paleVertices += pale ? 1 : 0;
            EXPECT_EQ(draw.srcBlend, platform::Blend::SrcAlpha);
            EXPECT_EQ(draw.destBlend, platform::Blend::One);
        }
    }
    EXPECT_EQ(blueVertices, 6);
    EXPECT_EQ(paleVertices, 6);
}

// Script values that no table index can hold (a pulse angle of NaN or
// 1e30) draw the quad at its base size instead of reading outside the
// sine table.
TEST_F(PulseQuadPrimsTest, UnusablePulseAngleDrawsBaseSize) {
    for (float angle : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f}) {
        CEffectPrim* prim = MakePulseQuad(82, 170, 100, 0);
        prim->m_layer[0].values[8] = angle;
        ASSERT_TRUE(Process(*prim, 1));
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        ExpectScreenVertex(faces[0].vertices[0], Projected(10.0f, 0.0f, 100.0f));
    }
}

}  // namespace
