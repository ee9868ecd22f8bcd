/*
 * Checks the motion, fading and drawing of prims 43, 44, 48, 55 and 56 by setting layer fields
 * directly, stepping the prim and comparing alphas, counters and the two faces drawn per layer.
 * Corners here are world positions, compared after projection, and a separate look helper checks
 * colour, blending and depth. Alpha traces follow a layer's frame counter, which can start below
 * zero to delay the effect. Tables usually build a fresh prim for each row, so that counters and
 * angles from one case do not leak into the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "PrimFixture.h"
#include "app/CClientState.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

using FlyingSquarePrimsTest = primtest::PrimTest;
using mapeffecttest::Projected;
using primtest::SubmittedFace;

struct FlyingSquareTestLook {
    uint32_t red;
    // The parts are whole colour bytes from 0 to 255; the alpha is passed separately, because it
    // comes from the layer and not from the colour code.
    uint32_t green;
    uint32_t blue;
    bool additive;  // else alpha blended
    bool front;     // depth mode 1
};

float FlyingSquareSin(float degrees) {
    // Works in double and narrows at the end, so that rounding here stays far below the tolerance
    // of the size check.
    return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
}

void ExpectFlyingSquareVertex(const TLVERTEX& vertex, const C3dVector& world) {
    // Takes a finished world position: unlike an offset, it must already contain the prim's
    // position. Texture coordinates are not compared.
    const mapeffecttest::ScreenVertex expected = Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f);
    EXPECT_NEAR(vertex.y, expected.y, 0.05f);
}

// The two faces of one quad: A B C, then D C A.
void ExpectFlyingSquareQuad(const std::vector<SubmittedFace>& faces, size_t first,
                            const std::array<C3dVector, 4>& corners) {
    // The argument is the index of a face, not of a quad, so the quad needs faces first and first
    // + 1. Without this check a prim that drew too little would be read past the end.
    ASSERT_GE(faces.size(), first + 2);
    ExpectFlyingSquareVertex(faces[first].vertices[0], corners[0]);
    ExpectFlyingSquareVertex(faces[first].vertices[1], corners[1]);
    ExpectFlyingSquareVertex(faces[first].vertices[2], corners[2]);
    ExpectFlyingSquareVertex(faces[first + 1].vertices[0], corners[3]);
    ExpectFlyingSquareVertex(faces[first + 1].vertices[1], corners[2]);
    ExpectFlyingSquareVertex(faces[first + 1].vertices[2], corners[0]);
}

void ExpectFlyingSquareLook(const SubmittedFace& face, uint32_t alpha, const FlyingSquareTestLook& look) {
    // Packs the colour as alpha, red, green, blue from the top byte down. Alpha 90 with red 100,
    // green 150 and blue 255 gives 0x5A6496FF.
    EXPECT_EQ(face.vertices[0].diffuse, alpha << 24 | look.red << 16 | look.green << 8 | look.blue);
    EXPECT_EQ(face.srcBlend, platform::Blend::SrcAlpha);
    EXPECT_EQ(face.destBlend, look.additive ? platform::Blend::One : platform::Blend::InvSrcAlpha);
    // A front look replaces the projected depth with fixed values, so rhw is exactly 1. Otherwise
    // rhw comes from the projection and is well below 1 at the distances used in these tests.
    if (look.front) {
        EXPECT_FLOAT_EQ(face.vertices[0].rhw, 1.0f);
        EXPECT_FLOAT_EQ(face.vertices[0].z, 0.000000001f);
    } else {
        EXPECT_LT(face.vertices[0].rhw, 0.5f);
    }
}

C3dVector FlyingSquareAt(const C3dVector& base, float x, float y, float z) {
    return C3dVector{base.x + x, base.y + y, base.z + z};
}

// Alpha of one layer after each listed counter.
struct FlyingSquareAlphaSample {
    // This is the value of the layer's frame counter after the step, so 1 means the first step of
    // a layer that started at 0.
    int32_t counter;
    int16_t alpha;
};

// Steps the prim up to each listed counter and compares the alpha there. Samples must be in rising
// order, since the prim cannot be stepped back, and the layer must gain one count per step.
void ExpectFlyingSquareAlphaTrace(CEffectPrim& prim, size_t layer,
                                  const std::vector<FlyingSquareAlphaSample>& trace) {
    // Starting from the layer's own counter lets a trace continue on a prim that has already run.
    int32_t counter = prim.m_layer[layer].frame;
    for (const FlyingSquareAlphaSample& sample : trace) {
        // Calls OnProcess directly so that a failure can name the counter at which the prim ended.
        // The assertion returns from this helper, not from the test.
        for (; counter < sample.counter; ++counter) ASSERT_TRUE(prim.OnProcess()) << "counter " << counter;
        EXPECT_EQ(prim.m_layer[layer].alpha, sample.alpha) << "counter " << sample.counter;
    }
}

// ---- Id 43: flying squares ----

TEST_F(FlyingSquarePrimsTest, FlyingSquareFadesInHoldsAndFadesOut) {
    CEffectPrim* plain = MakePrim(43);
    plain->m_layer[0].state = 1;
    // Gains 15 per step up to 150 at counter 10, holds through 25, then loses 7 per step: at 46 it
    // is 150 - 21 x 7 = 3, and the next step stops at 0 instead of going to -4.
    ExpectFlyingSquareAlphaTrace(*plain, 0,
                                 {{1, 15}, {10, 150}, {25, 150}, {26, 143}, {46, 3}, {47, 0}, {60, 0}});
    CEffectPrim* coloured = MakePrim(43);
    coloured->m_layer[3].state = 1;
    coloured->m_layer[3].bytes[0] = 1;
    // A colour code other than 0 fades in faster, 25 per step up to 250, but fades out by the same
    // 7.
    ExpectFlyingSquareAlphaTrace(*coloured, 3, {{10, 250}, {26, 243}});
}

TEST_F(FlyingSquarePrimsTest, FlyingSquareDelayedByNegativeCounter) {
    CEffectPrim* prim = MakePrim(43);
    PrimLayer& square = prim->m_layer[1];
    square.state = 1;
    square.frame = -3;
    square.values[0] = 2.0f;
    ASSERT_TRUE(Process(*prim, 3));  // counters -2, -1, 0
    // Counter 0 still belongs to the delay, so neither distance nor alpha has moved. Counters 1
    // and 2 then add the speed of 2 twice, and 15 alpha each.
    EXPECT_FLOAT_EQ(square.fvalue, 0.0f);
    EXPECT_EQ(square.alpha, 0);
    ASSERT_TRUE(Process(*prim, 2));  // counters 1, 2
    EXPECT_FLOAT_EQ(square.fvalue, 4.0f);
    EXPECT_EQ(square.alpha, 30);
}

TEST_F(FlyingSquarePrimsTest, FlyingSquareSpinsByColour) {
    CEffectPrim* prim = MakePrim(43);
    PrimLayer& plain = prim->m_layer[0];
    plain.state = 1;
    plain.angle = 10;
    plain.values[2] = 357.0f;
    PrimLayer& facing = prim->m_layer[2];
    facing.state = 1;
    // Colour 2 spins in another way: angle and values[2] both gain 3, while the plain square
    // leaves angle alone and adds 5 to values[2].
    facing.bytes[0] = 2;
    facing.angle = 358;
    facing.values[2] = 100.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(plain.angle, 10);
    EXPECT_FLOAT_EQ(plain.values[2], 2.0f);  // 357 + 5 - 360
    EXPECT_EQ(facing.angle, 1);              // 358 + 3 - 360
    EXPECT_FLOAT_EQ(facing.values[2], 103.0f);
    // The step also stores the camera angles, in viewAngle of the first two layers. Layer 1 gets
    // its value although the test never started it.
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
}

TEST_F(FlyingSquarePrimsTest, FlyingSquareDrawsByColourCode) {
    struct Case {
        uint8_t colour;
        float turn;  // values[2]
        int16_t elevation;
        int16_t heading;
        C3dVector centre;
        std::array<C3dVector, 4> offsets;
        FlyingSquareTestLook look;
    };
    // Corners of a diamond with half-diagonal 5, in the order A, B, C, D used by the quad helper.
    const std::array<C3dVector, 4> upright{C3dVector{5, 0, 0}, C3dVector{0, 5, 0}, C3dVector{-5, 0, 0},
                                           C3dVector{0, -5, 0}};
    // A turn of 90 swings the side corners from the x axis to the z axis; the top and bottom
    // corners lie on the turning axis and stay.
    const std::array<C3dVector, 4> turned{C3dVector{0, 0, 5}, C3dVector{0, 5, 0}, C3dVector{0, 0, -5},
                                          C3dVector{0, -5, 0}};
    const Case cases[] = {
        // Heading 90 flies along +z; a turn of 90 stands the diamond edge-on to the camera.
        {0, 0.0f, 0, 90, {0, 0, 110}, upright, {100, 150, 255, true, false}},
        {0, 90.0f, 0, 90, {0, 0, 110}, turned, {100, 150, 255, true, false}},
        {1, 0.0f, 90, 0, {0, 10, 100}, upright, {250, 250, 155, true, false}},
        // Colour 2 faces the camera whatever the turn.
        {2, 90.0f, 0, 90, {0, 0, 110}, upright, {250, 100, 100, true, false}},
        {3, 0.0f, 0, 0, {10, 0, 100}, upright, {50, 50, 255, true, false}},
        {4, 0.0f, 0, 0, {10, 0, 100}, upright, {255, 50, 50, true, false}},
        {5, 0.0f, 0, 0, {10, 0, 100}, upright, {50, 255, 50, true, false}},
        {6, 0.0f, 0, 0, {10, 0, 100}, upright, {250, 100, 100, true, true}},
        {7, 0.0f, 0, 0, {10, 0, 100}, upright, {5, 5, 255, true, true}},
    };
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(43);
        // One step fills in the camera angles while no layer is running, so nothing else moves.
        // The layer fields are then set one by one rather than replacing the whole layer, which
        // would wipe a stored viewAngle.
        ASSERT_TRUE(Process(*prim));  // camera angles
        PrimLayer& square = prim->m_layer[1];
        square.state = 1;
        square.alpha = 90;
        square.bytes[0] = test.colour;
        square.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
        // The centre is 10 away from point[0] along heading and elevation: heading 90 gives z 110,
        // elevation 90 gives y 10, and heading 0 gives x 10.
        square.fvalue = 10.0f;
        square.values[1] = 5.0f;
        square.values[2] = test.turn;
        square.spin = test.elevation;
        square.word = test.heading;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        SCOPED_TRACE(testing::Message() << "colour " << int{test.colour});
        ASSERT_EQ(faces.size(), 2u);
        ExpectFlyingSquareLook(faces[0], 90, test.look);
        ExpectFlyingSquareLook(faces[1], 90, test.look);
        // Front rows are checked for colour, blending and depth alone; their corners are not
        // compared.
        if (!test.look.front) {
            std::array<C3dVector, 4> corners{};
            for (size_t i = 0; i < 4; ++i) {
                corners[i] =
                    FlyingSquareAt(test.centre, test.offsets[i].x, test.offsets[i].y, test.offsets[i].z);
            }
            ExpectFlyingSquareQuad(faces, 0, corners);
        }
    }
}

TEST_F(FlyingSquarePrimsTest, FlyingSquareOfUnknownColourMovesButDrawsNothing) {
    CEffectPrim* prim = MakePrim(43);
    PrimLayer& square = prim->m_layer[0];
    square.state = 1;
    square.bytes[0] = 9;
    square.values[0] = 1.0f;
    square.values[1] = 5.0f;
    square.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_FLOAT_EQ(square.fvalue, 5.0f);
    // An unknown code still fades in like the coloured squares, 5 x 25 = 125, so the empty draw
    // comes from the colour and not from a missing alpha.
    EXPECT_EQ(square.alpha, 125);
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

// ---- Id 44: streaks ----

TEST_F(FlyingSquarePrimsTest, StreakFadeInDependsOnLengthAndMinimalEffects) {
    struct Case {
        uint8_t lengthFactor;
        int32_t minimalEffects;
        // The alpha reached at counter 20. It is 80 for the length factor 24 with the flag at
        // exactly 1; a flag of 2 or a factor of 16 keeps the full 150.
        int16_t peak;
    };
    const Case cases[] = {{24, 1, 80}, {24, 0, 150}, {16, 1, 150}, {24, 2, 150}};
    for (const Case& test : cases) {
        // The flag lives in the client state, outside the prim, so each row sets it before the
        // prim is made and stepped.
        GetClientState().m_minEffect = test.minimalEffects;
        CEffectPrim* prim = MakePrim(44);
        prim->m_layer[2].state = 1;
        prim->m_layer[2].bytes[1] = test.lengthFactor;
        SCOPED_TRACE(testing::Message()
                     << "length " << int{test.lengthFactor} << " flag " << test.minimalEffects);
        // Nothing shows through counter 10, the peak comes at 20, and from 21 on the alpha falls
        // by 5 a step.
        ExpectFlyingSquareAlphaTrace(*prim, 2,
                                     {{10, 0}, {20, test.peak}, {21, static_cast<int16_t>(test.peak - 5)}});
    }
}

TEST_F(FlyingSquarePrimsTest, StreakWaitsOutItsDelay) {
    CEffectPrim* prim = MakePrim(44);
    PrimLayer& streak = prim->m_layer[0];
    streak.state = 1;
    streak.frame = -5;
    streak.alpha = 12;
    streak.values[0] = 3.0f;
    ASSERT_TRUE(Process(*prim, 5));  // counters -4 to 0
    // The delay stops the movement but not the fading: alpha drops during these steps, while the
    // distance first grows at counter 1.
    EXPECT_FLOAT_EQ(streak.fvalue, 0.0f);
    EXPECT_EQ(streak.alpha, 0);  // faded (12 - 5 - 5, then clamped)
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(streak.fvalue, 3.0f);
}

TEST_F(FlyingSquarePrimsTest, StreakDrawsStripInItsPlane) {
    struct Case {
        uint8_t lengthFactor;  // signed
        int16_t turn;
        int16_t heading;
        std::array<C3dVector, 4> offsets;
    };
    // A length of 12 centred 20 out runs from 14 to 26. A negative factor swaps the near and far
    // ends and so reverses the corner order. A turn of 90 maps an offset (x, y) to (-y, x), which
    // takes (26, -2) to (2, 26).
    const Case cases[] = {
        // Length 2 * 3 * 2 = 12 along x, centred 20 out, 4 wide.
        {3, 0, 0, {C3dVector{26, -2, 0}, C3dVector{26, 2, 0}, C3dVector{14, 2, 0}, C3dVector{14, -2, 0}}},
        {static_cast<uint8_t>(-3),
         0,
         0,
         {C3dVector{14, -2, 0}, C3dVector{14, 2, 0}, C3dVector{26, 2, 0}, C3dVector{26, -2, 0}}},
        // Turned 90 in its plane: the strip stands upright.
        {3, 90, 0, {C3dVector{2, 26, 0}, C3dVector{-2, 26, 0}, C3dVector{-2, 14, 0}, C3dVector{2, 14, 0}}},
        // Heading 90: the plane runs along z.
        {3, 0, 90, {C3dVector{0, -2, 26}, C3dVector{0, 2, 26}, C3dVector{0, 2, 14}, C3dVector{0, -2, 14}}},
    };
    // Set before the prims are made, because no step runs here to copy it over. The expected
    // corners use the prim's own position.
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(44);
        PrimLayer& streak = prim->m_layer[3];
        streak.state = 1;
        streak.alpha = 70;
        streak.fvalue = 20.0f;
        streak.values[1] = 2.0f;
        // The factor is stored in an unsigned byte but read as signed, so the cast of -3 comes
        // back as -3 and not as 253.
        streak.bytes[1] = test.lengthFactor;
        streak.spin = test.turn;
        streak.word = test.heading;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        SCOPED_TRACE(testing::Message() << "turn " << test.turn << " heading " << test.heading);
        ASSERT_EQ(faces.size(), 2u);
        std::array<C3dVector, 4> corners{};
        for (size_t i = 0; i < 4; ++i) {
            corners[i] = FlyingSquareAt(prim->m_pos, test.offsets[i].x, test.offsets[i].y, test.offsets[i].z);
        }
        ExpectFlyingSquareQuad(faces, 0, corners);
    }
}

TEST_F(FlyingSquarePrimsTest, StreakColours) {
    struct Case {
        uint8_t colour;
        FlyingSquareTestLook look;
    };
    // Colour 2 is the one drawn in front, and colour 3 the one that is alpha blended instead of
    // additive.
    const Case cases[] = {{0, {225, 225, 80, true, false}},
                          {1, {255, 255, 255, true, false}},
                          {2, {65, 184, 240, true, true}},
                          {3, {200, 200, 255, false, false}}};
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(44);
        PrimLayer& streak = prim->m_layer[0];
        streak.state = 1;
        streak.alpha = 33;
        streak.fvalue = 10.0f;
        streak.values[1] = 1.0f;
        // Together with values[1] this gives the strip a length; both are needed for a visible
        // quad.
        streak.bytes[1] = 2;
        streak.bytes[0] = test.colour;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        SCOPED_TRACE(testing::Message() << "colour " << int{test.colour});
        ExpectFlyingSquareLook(faces[0], 33, test.look);
    }
}

// ---- Id 48: panels ----

TEST_F(FlyingSquarePrimsTest, PanelHeightSwingsByMode) {
    struct Case {
        float mode;
        int32_t frames;
        int16_t spin;
    };
    // Mode 1 turns by 4 degrees per frame, so 67 frames give 268 and 90 frames come round to 0.
    // Modes 2 and 0 turn by 2, so they need 180 frames for a full circle.
    const Case cases[] = {
        {1.0f, 22, 88}, {1.0f, 45, 180},  {1.0f, 67, 268}, {1.0f, 90, 0},
        {2.0f, 45, 90}, {2.0f, 135, 270}, {2.0f, 180, 0},  {0.0f, 45, 90},
    };
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(48);
        // The longest row runs 180 frames, and the prim has to outlive it.
        prim->m_lifeTime = 1000;
        PrimLayer& panel = prim->m_layer[1];
        panel.state = 1;
        panel.alpha = 77;
        panel.values[0] = test.mode;
        ASSERT_TRUE(Process(*prim, test.frames));
        SCOPED_TRACE(testing::Message() << "mode " << test.mode << " frames " << test.frames);
        EXPECT_EQ(panel.spin, test.spin);
        // The height swings between 10 and 30 around 20: a spin of 90 gives 30 and a spin of 270
        // gives 10.
        EXPECT_NEAR(panel.size, 10.0f * FlyingSquareSin(test.spin) + 20.0f, 1e-4f);
        EXPECT_EQ(panel.alpha, 77);
        EXPECT_EQ(panel.frame, test.frames);
    }
}

TEST_F(FlyingSquarePrimsTest, PanelFollowsOwnerAndStandsBetweenItsPoints) {
    struct Case {
        float mode;
        FlyingSquareTestLook look;
    };
    const Case cases[] = {{1.0f, {255, 155, 155, false, false}},
                          {2.0f, {155, 255, 155, false, false}},
                          {3.0f, {255, 255, 100, true, false}},
                          {4.0f, {255, 150, 150, true, false}},
                          {5.0f, {255, 255, 255, true, false}}};
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(48);
        m_effect->m_pos = C3dVector{4.0f, 1.0f, 100.0f};
        PrimLayer& panel = prim->m_layer[0];
        panel.state = 1;
        panel.alpha = 140;
        panel.values[0] = test.mode;
        panel.spin = 88;  // mode 1: 92 after the step; other modes: 90
        // This step is needed because the owner was moved after the prim was made. It also
        // advances spin and rewrites size, so the size used for drawing has to be set afterwards.
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(prim->m_pos.x, 4.0f);
        EXPECT_FLOAT_EQ(prim->m_pos.z, 100.0f);
        panel.size = 20.0f;
        // The points are offsets from the prim and supply x and z alone. One edge of the panel
        // lies at the prim's own y and the other 20 towards -y.
        panel.point[0] = C3dVector{-10.0f, 5.0f, 2.0f};  // its y is not used
        panel.point[2] = C3dVector{10.0f, 7.0f, -2.0f};
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        SCOPED_TRACE(testing::Message() << "mode " << test.mode);
        ASSERT_EQ(faces.size(), 2u);
        const C3dVector& base = prim->m_pos;
        ExpectFlyingSquareQuad(faces, 0,
                               {FlyingSquareAt(base, -10, 0, 2), FlyingSquareAt(base, 10, 0, -2),
                                FlyingSquareAt(base, 10, -20, -2), FlyingSquareAt(base, -10, -20, 2)});
        ExpectFlyingSquareLook(faces[0], 140, test.look);
    }
}

// ---- Id 55: slash lines ----

TEST_F(FlyingSquarePrimsTest, SlashLineFadesInHoldsAndFadesOut) {
    CEffectPrim* prim = MakePrim(55);
    prim->m_layer[1].state = 1;
    // Gains 4 per step up to 80 at counter 20, holds through 50, then loses 2 per step: at 89 it
    // is 80 - 39 x 2 = 2, and at 90 it reaches 0 and stays there.
    ExpectFlyingSquareAlphaTrace(*prim, 1, {{1, 4}, {20, 80}, {50, 80}, {51, 78}, {89, 2}, {90, 0}, {95, 0}});
}

TEST_F(FlyingSquarePrimsTest, SlashLineLiesBesideItsHeading) {
    struct Case {
        int16_t heading;
        std::array<C3dVector, 4> offsets;  // A = P3, B = P4, C = P2, D = P1
    };
    // Half-length 10, half-width 2, shifted 5 to the side of heading - 90.
    const Case cases[] = {
        {0, {C3dVector{10, 0, -3}, C3dVector{-10, 0, -3}, C3dVector{-10, 0, -7}, C3dVector{10, 0, -7}}},
        {90, {C3dVector{3, 0, 10}, C3dVector{3, 0, -10}, C3dVector{7, 0, -10}, C3dVector{7, 0, 10}}},
    };
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(55);
        m_effect->m_pos = C3dVector{0.0f, 20.0f, 100.0f};
        PrimLayer& line = prim->m_layer[2];
        line.state = 1;
        line.alpha = 60;
        // The step moves the counter to 31, inside the hold from 20 to 50. Holding leaves the
        // alpha as it is, so the 60 set by hand survives instead of becoming 80.
        line.frame = 30;  // holds its alpha
        line.word = test.heading;
        line.fvalue = 10.0f;
        line.size = 2.0f;
        // The sideways shift. For heading 0 the side is -z, so the line is centred on z -5 and its
        // half-width of 2 puts the edges at -3 and -7. For heading 90 the side is +x.
        line.values[0] = 5.0f;
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(prim->m_pos.y, 20.0f);  // follows the owner
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        SCOPED_TRACE(testing::Message() << "heading " << test.heading);
        ASSERT_EQ(faces.size(), 2u);
        std::array<C3dVector, 4> corners{};
        for (size_t i = 0; i < 4; ++i) {
            corners[i] = FlyingSquareAt(prim->m_pos, test.offsets[i].x, test.offsets[i].y, test.offsets[i].z);
        }
        ExpectFlyingSquareQuad(faces, 0, corners);
        ExpectFlyingSquareLook(faces[0], 60, {255, 255, 255, false, false});
    }
}

// ---- Id 56: flowing stripes ----

TEST_F(FlyingSquarePrimsTest, FlowStripeSlidesAndWraps) {
    CEffectPrim* prim = MakePrim(56);
    PrimLayer& stripe = prim->m_layer[0];
    stripe.state = 1;
    stripe.values[3] = 3.0f;
    // Gains 12 per step up to 120, holds through 20, then loses 4 per step: 30 steps later, at
    // counter 50, it is exactly 0.
    ExpectFlyingSquareAlphaTrace(*prim, 0, {{10, 120}, {20, 120}, {21, 116}, {50, 0}});
    EXPECT_FLOAT_EQ(stripe.values[3], 3.0f);
    // The stripe's place along its path grows by values[3] each step: 50 x 3 = 150. Unlike the
    // faster codes below, the speed itself does not change.
    EXPECT_FLOAT_EQ(stripe.values[1], 150.0f);
    ASSERT_TRUE(Process(*prim, 17));  // 201 reaches 200: back to 1
    EXPECT_FLOAT_EQ(stripe.values[1], 1.0f);
}

TEST_F(FlyingSquarePrimsTest, FlowStripeOfCodeTenAndAboveSpeedsUp) {
    CEffectPrim* prim = MakePrim(56);
    PrimLayer& stripe = prim->m_layer[1];
    stripe.state = 1;
    stripe.bytes[0] = 11;
    // This code fades in by 20 per step to 200 and fades out by 2, so it is brighter and lasts
    // longer than code 0.
    ExpectFlyingSquareAlphaTrace(*prim, 1, {{1, 20}, {10, 200}, {20, 200}, {21, 198}});
    EXPECT_NEAR(stripe.values[3], 1.05f, 1e-4f);
    // The speed grows by 0.05 before it is added, so after 21 steps the distance is 0.05 x (1 + 2
    // + ... + 21) = 0.05 x 231 = 11.55.
    EXPECT_NEAR(stripe.values[1], 0.05f * (21.0f * 22.0f / 2.0f), 1e-3f);
}

TEST_F(FlyingSquarePrimsTest, FlowStripeRunsAlongItsHeading) {
    struct Case {
        float along;  // u
        int16_t heading;
        float nearX;  // near and far ends along x (heading 0) or z (heading 90)
        float farX;
    };
    // Origin offset C = 100, length 20.
    const Case cases[] = {
        {50.0f, 0, -50.0f, -30.0f},
        {150.0f, 0, 50.0f, 70.0f},
        {90.0f, 0, -10.0f, 10.0f},  // crosses the origin continuously
        {50.0f, 90, -50.0f, -30.0f},
    };
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 200.0f};
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(56);
        PrimLayer& stripe = prim->m_layer[2];
        stripe.state = 1;
        stripe.alpha = 44;
        stripe.word = test.heading;
        stripe.values[0] = 5.0f;  // l
        stripe.size = 2.0f;       // o
        stripe.values[1] = test.along;
        // The offset is taken off the place along the path: 50 - 100 puts the near end at -50, and
        // the length of 20 puts the far end at -30. With 90 the stripe spans -10 to 10.
        stripe.fvalue = 100.0f;
        stripe.values[2] = 20.0f;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        SCOPED_TRACE(testing::Message() << "u " << test.along << " heading " << test.heading);
        ASSERT_EQ(faces.size(), 2u);
        // Sideways: the inner edge 5 - 2 = 3 and the outer 5 + 2 = 7 toward heading - 90.
        const auto at = [&](float along, float side) {
            // Turns a pair of along and sideways distances into a world corner. The side lies
            // towards -z for heading 0 and towards +x for heading 90, and the stripe is drawn at y
            // -6 from the prim.
            return test.heading == 0 ? FlyingSquareAt(prim->m_pos, along, -6.0f, -side)
                                     : FlyingSquareAt(prim->m_pos, side, -6.0f, along);
        };
        ExpectFlyingSquareQuad(
            faces, 0, {at(test.farX, 3.0f), at(test.nearX, 3.0f), at(test.nearX, 7.0f), at(test.farX, 7.0f)});
        ExpectFlyingSquareLook(faces[0], 44, {225, 225, 255, false, false});
    }
}

TEST_F(FlyingSquarePrimsTest, FlowStripeColourTable) {
    struct Case {
        uint8_t code;
        bool drawn;
        FlyingSquareTestLook look;
    };
    // The tens of the code pick the tint and the units a shade from 0 to 2. The channels that vary
    // drop by 20 per shade, or by 40 for codes 30 to 32, which are also additive and in front. A
    // unit of 3 or more draws nothing.
    const Case cases[] = {
        {0, true, {225, 225, 255, false, false}},
        {1, true, {205, 205, 255, false, false}},
        {2, true, {185, 185, 255, false, false}},
        {10, true, {255, 255, 225, false, false}},
        {11, true, {255, 255, 205, false, false}},
        {12, true, {255, 255, 185, false, false}},
        {20, true, {225, 255, 225, false, false}},
        {21, true, {205, 255, 205, false, false}},
        {22, true, {185, 255, 185, false, false}},
        {30, true, {105, 105, 255, true, true}},
        {31, true, {65, 65, 255, true, true}},
        {32, true, {25, 25, 255, true, true}},
        {3, false, {}},
        {5, false, {}},
        {13, false, {}},
        {33, false, {}},
    };
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 200.0f};
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(56);
        PrimLayer& stripe = prim->m_layer[0];
        stripe.state = 1;
        stripe.alpha = 200;
        stripe.bytes[0] = test.code;
        stripe.size = 2.0f;
        // The stripe needs a width and a length so that the colour code alone decides whether
        // faces appear.
        stripe.values[2] = 20.0f;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        SCOPED_TRACE(testing::Message() << "code " << int{test.code});
        if (!test.drawn) {
            EXPECT_TRUE(faces.empty());
            continue;
        }
        ASSERT_EQ(faces.size(), 2u);
        ExpectFlyingSquareLook(faces[0], 200, test.look);
    }
}

TEST_F(FlyingSquarePrimsTest, FadedLayersAreNotDrawn) {
    for (const int32_t primId : {43, 44, 48, 55, 56}) {
        CEffectPrim* prim = MakePrim(primId);
        // The size and position fields are filled in for all layers, leaving state and alpha to
        // decide what is drawn.
        for (PrimLayer& layer : prim->m_layer) {
            layer.state = 1;
            layer.alpha = 0;
            layer.size = 5.0f;
            layer.values[1] = 5.0f;
            layer.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
        }
        // Layer 1 has alpha but state 2, while the others are running with alpha 0, so neither
        // condition is enough alone.
        prim->m_layer[1].state = 2;
        prim->m_layer[1].alpha = 100;
        EXPECT_TRUE(RenderFaces(*prim).empty()) << "id " << primId;
        prim->m_layer[3].alpha = 100;
        // Raising one running layer's alpha brings back exactly one quad, which shows that the
        // empty result above came from the faded alphas and not from the prim's setup.
        EXPECT_EQ(RenderFaces(*prim).size(), 2u) << "id " << primId;
    }
}

}  // namespace
