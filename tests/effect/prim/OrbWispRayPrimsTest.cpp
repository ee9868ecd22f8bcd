/*
 * Checks how the effect primitives with ids 32, 52 and 54 update frame by frame and which faces
 * they submit. A test takes a primitive from MakePrim, overwrites layer fields, advances it with
 * Process or ProcessWorld, and then reads the fields back or inspects the faces. Layer fields are
 * generic slots whose meaning depends on the id: fvalue is the orb's size, the wisp's flight speed
 * and the ray's length. Several drawing tests call Process once while the layers are still
 * inactive, which sets the view angles, and only then fill in a layer, so that the update cannot
 * change the values about to be drawn. Where an update draws random numbers, ScriptRandom fixes
 * them, and their order in the list must match the order of the draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

using OrbWispRayPrimsTest = primtest::PrimTest;
using mapeffecttest::Projected;
using primtest::SubmittedFace;

// Channels are expected in the range 0 to 255. They are packed without masking, so a larger value
// would spill into the neighbouring channel.
struct OrbWispRayTestColor {
    uint32_t red;
    uint32_t green;
    uint32_t blue;
};

// Takes degrees, as the layer fields do. The double constant pi makes the calculation run in
// double, and only the result is narrowed to float.
float OrbWispRaySin(float degrees) {
    return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
}
float OrbWispRayCos(float degrees) {
    return static_cast<float>(std::cos(degrees * std::numbers::pi / 180.0));
}

// Packs alpha into the top byte, then red, green and blue. Alpha 101 with colour 50, 50, 255 gives
// 0x653232FF. The operands are unsigned, so an alpha of 128 or more can be shifted into the top
// bit without signed overflow.
uint32_t OrbWispRayDiffuse(uint32_t alpha, const OrbWispRayTestColor& color) {
    return alpha << 24 | color.red << 16 | color.green << 8 | color.blue;
}

// Projects the world point through the fixture and compares only screen x and y, with a tolerance
// of 0.05. Depth is not compared, so a vertex at a wrong distance is noticed only if its screen
// position moves as well.
void ExpectOrbWispRayVertex(const TLVERTEX& vertex, const C3dVector& world) {
    const mapeffecttest::ScreenVertex expected = Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f);
    EXPECT_NEAR(vertex.y, expected.y, 0.05f);
}

// A camera-facing square of the default camera (yaw 0, pitch 0): corner A
// to the right of the centre, B below it (y grows downward), C to the left,
// D above; faces A B C and D C A.
void ExpectOrbWispRayFacingSquare(const SubmittedFace& first, const SubmittedFace& second,
                                  const C3dVector& centre, float radius) {
    // With centre (2, -3, 104) and radius 10 the corners are A (12, -3, 104), B (2, 7, 104), C
    // (-8, -3, 104) and D (2, -13, 104). The radius is thus half the diagonal, not half a side.
    // Vertex order matters: a face with the right corners in another order fails.
    const C3dVector a{centre.x + radius, centre.y, centre.z};
    const C3dVector b{centre.x, centre.y + radius, centre.z};
    const C3dVector c{centre.x - radius, centre.y, centre.z};
    const C3dVector d{centre.x, centre.y - radius, centre.z};
    ExpectOrbWispRayVertex(first.vertices[0], a);
    ExpectOrbWispRayVertex(first.vertices[1], b);
    ExpectOrbWispRayVertex(first.vertices[2], c);
    ExpectOrbWispRayVertex(second.vertices[0], d);
    ExpectOrbWispRayVertex(second.vertices[1], c);
    ExpectOrbWispRayVertex(second.vertices[2], a);
}

// ---- Id 32: orbiting orb ----

TEST_F(OrbWispRayPrimsTest, OrbFollowsOwnerAndFacesTheCamera) {
    // The owner moves once more after the primitive is made, so the expected 8 and 120 can come
    // only from Process copying the owner's current position, not from the position at creation.
    m_effect->m_pos = C3dVector{5.0f, -3.0f, 100.0f};
    CEffectPrim* prim = MakePrim(32);
    m_effect->m_pos = C3dVector{8.0f, -4.0f, 120.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_pos.x, 8.0f);
    EXPECT_FLOAT_EQ(prim->m_pos.z, 120.0f);
    // Camera yaw 0 and pitch 0: 360 - 0 and 450 - 0 - 360.
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
    // An inactive orb does not count or change.
    EXPECT_EQ(prim->m_layer[0].frame, 0);
}

// The mode sits in bytes[0] of layer 0, the stage in m_phase and the orbit angle in values[6].
// Each case starts a new primitive, so its counter runs from 1 to the number of frames; the
// multiples of 2 and 6 named in the table depend on that.
TEST_F(OrbWispRayPrimsTest, OrbAngleAdvancesByModeAndStage) {
    struct Case {
        uint8_t mode;
        int32_t phase;
        int32_t frames;
        float startAngle;
        float expectedAngle;
    };
    const Case cases[] = {
        {0, 0, 5, 0.0f, 5.0f},     // every frame
        {25, 0, 3, 0.0f, 3.0f},    // 20 and above: every frame
        {4, 0, 5, 0.0f, 2.0f},     // even counters 2 and 4
        {15, 0, 12, 0.0f, 2.0f},   // 1 degree on counters 6 and 12
        {15, 1, 12, 0.0f, 30.0f},  // 15 degrees on counters 6 and 12
        {15, 1, 5, 10.0f, 10.0f},  // no multiple of 6 yet
        {0, 0, 1, 359.0f, 0.0f},   // wraps at 360
        {10, 1, 1, 350.0f, 5.0f},  // 350 + 15 - 360
        {12, 2, 6, 40.0f, 40.0f},  // other stages leave the orbit alone
    };
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(32);
        prim->m_phase = test.phase;
        prim->m_layer[0].state = 1;
        prim->m_layer[0].bytes[0] = test.mode;
        prim->m_layer[0].values[6] = test.startAngle;
        ASSERT_TRUE(Process(*prim, test.frames));
        EXPECT_FLOAT_EQ(prim->m_layer[0].values[6], test.expectedAngle)
            << "mode " << int{test.mode} << " stage " << test.phase;
        EXPECT_EQ(prim->m_layer[0].frame, test.frames);
    }
}

// The first frame runs in stage 0 and overwrites the size 3 and height 0 set here. Stage 1 then
// moves the height by -0.1 and the size by 0.02 a frame: ten frames give -16 and 6.2. Without
// limits, the 300 further frames would reach -46 and 12.2, so the last two checks prove the stops
// at -30 and 10. The lifetime of 1000 leaves room for the 311 frames run.
TEST_F(OrbWispRayPrimsTest, OrbStageOneRisesAndGrowsToItsLimits) {
    CEffectPrim* prim = MakePrim(32);
    prim->m_lifeTime = 1000;
    PrimLayer& orb = prim->m_layer[0];
    orb.state = 1;
    orb.bytes[0] = 12;
    orb.fvalue = 3.0f;
    orb.values[7] = 0.0f;
    ASSERT_TRUE(Process(*prim));
    // Stage 0 of modes 10 to 19 holds size 6 and height -15.
    EXPECT_FLOAT_EQ(orb.fvalue, 6.0f);
    EXPECT_FLOAT_EQ(orb.values[7], -15.0f);
    prim->m_phase = 1;
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_NEAR(orb.values[7], -16.0f, 1e-4f);
    EXPECT_NEAR(orb.fvalue, 6.2f, 1e-4f);
    ASSERT_TRUE(Process(*prim, 300));
    EXPECT_FLOAT_EQ(orb.values[7], -30.0f);
    EXPECT_FLOAT_EQ(orb.fvalue, 10.0f);
}

// Alpha gains 1 a frame, so 199 frames take it from 30 to 229. The next 50 frames may add just one
// more, which shows that the rise ends at 230 and does not run on to 255.
TEST_F(OrbWispRayPrimsTest, OrbAlphaRisesForTwoHundredFrames) {
    CEffectPrim* prim = MakePrim(32);
    prim->m_lifeTime = 1000;
    prim->m_layer[0].state = 1;
    prim->m_layer[0].alpha = 30;
    ASSERT_TRUE(Process(*prim, 199));
    EXPECT_EQ(prim->m_layer[0].alpha, 229);
    ASSERT_TRUE(Process(*prim, 50));
    EXPECT_EQ(prim->m_layer[0].alpha, 230);
}

// values[0] to values[5] hold three pairs of angle and target, and each angle moves one degree
// towards its target. The angles advance before the position is worked out, so the expected sines
// use 91, 59 and 29. In the first case x is sin 91 + 7 sin 89, about 7.999, and y is sin 29 - 12,
// about -11.515. The wobble shrinks to 0.5 in mode 5, while a values[10] of 1 changes both wobble
// and orbit radius.
TEST_F(OrbWispRayPrimsTest, OrbPositionFromWanderingAnglesOrbitAndHeight) {
    struct Case {
        uint8_t mode;
        float wide;
        float wobble;
        float radius;
    };
    const Case cases[] = {{0, 0.0f, 1.0f, 7.0f}, {5, 0.0f, 0.5f, 7.0f}, {0, 1.0f, 0.7f, 5.5f}};
    for (const Case& test : cases) {
        // No angle reaches its target in this frame, so no new target is drawn and the scripted 3
        // serves the pulse angle: 5 + 3 % 5 = 8.
        ScriptRandom({3});
        CEffectPrim* prim = MakePrim(32);
        PrimLayer& orb = prim->m_layer[0];
        orb.state = 1;
        orb.bytes[0] = test.mode;
        orb.values[10] = test.wide;
        orb.values[0] = 90.0f;  // going up to 91
        orb.values[1] = 200.0f;
        orb.values[2] = 60.0f;  // going down to 59, target 10 still below
        orb.values[3] = 10.0f;
        orb.values[4] = 30.0f;  // going down to 29
        orb.values[5] = 10.0f;
        orb.values[6] = 88.0f;  // mode 0: 89; mode 5: counter 1 is odd, stays 88
        orb.values[7] = -12.0f;
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(orb.values[0], 91.0f);
        EXPECT_FLOAT_EQ(orb.values[2], 59.0f);
        EXPECT_FLOAT_EQ(orb.values[4], 29.0f);
        const float orbit = test.mode == 5 ? 88.0f : 89.0f;
        EXPECT_NEAR(orb.point[0].x, test.wobble * OrbWispRaySin(91) + test.radius * OrbWispRaySin(orbit),
                    1e-4f);
        EXPECT_NEAR(orb.point[0].y, test.wobble * OrbWispRaySin(29) - 12.0f, 1e-4f);
        EXPECT_NEAR(orb.point[0].z, test.wobble * OrbWispRaySin(59) + test.radius * OrbWispRayCos(orbit),
                    1e-4f);
        // The pulse angle takes 5 + rand() % 5.
        EXPECT_FLOAT_EQ(orb.values[8], 8.0f);
    }
}

// Reaching a target turns the angle round, so a rising angle gets a lower target and a falling one
// a higher. The draws come in pair order: 7 % 11 = 7, then 359 - 20 % 49 = 339. The pair resting
// at 0 must take 359 without a draw, since a remainder by its target 0 would be undefined and the
// 4 has to be left for the pulse angle.
TEST_F(OrbWispRayPrimsTest, OrbWanderTargetsAreRedrawnWhenReached) {
    ScriptRandom({7, 20, 4});
    CEffectPrim* prim = MakePrim(32);
    PrimLayer& orb = prim->m_layer[0];
    orb.state = 1;
    orb.values[0] = 10.5f;  // up past its target 11: new target rand() % 11
    orb.values[1] = 11.0f;
    orb.values[2] = 50.0f;  // down onto its target 49: new target 359 - rand() % 49
    orb.values[3] = 49.0f;
    orb.values[4] = 0.0f;  // resting at 0 with target 0: the next target is 359
    orb.values[5] = 0.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(orb.values[0], 11.5f);
    EXPECT_FLOAT_EQ(orb.values[1], 7.0f);
    EXPECT_FLOAT_EQ(orb.values[2], 49.0f);
    EXPECT_FLOAT_EQ(orb.values[3], 339.0f);
    EXPECT_FLOAT_EQ(orb.values[4], 0.0f);
    EXPECT_FLOAT_EQ(orb.values[5], 359.0f);
    EXPECT_FLOAT_EQ(orb.values[8], 9.0f);  // 5 + 4
}

TEST_F(OrbWispRayPrimsTest, OrbDrawsGlowMainAndCoreByMode) {
    // One expected square, listed in drawing order from the outermost to the core. radiusFactor
    // scales the layer's fvalue, halfAlpha stands for integer halving (101 becomes 50), and opaque
    // expects a blend that replaces the background instead of adding to it.
    struct Quad {
        float radiusFactor;
        bool halfAlpha;
        OrbWispRayTestColor color;
        bool opaque;
    };
    struct Case {
        uint8_t mode;
        int32_t phase;
        std::vector<Quad> quads;
    };
    const Case cases[] = {
        {12, 0, {{1.0f, false, {50, 50, 255}, true}, {0.5f, false, {50, 50, 255}, false}}},
        {12, 1, {{1.0f, false, {50, 50, 255}, false}, {0.5f, false, {50, 50, 255}, false}}},
        {13, 0, {{1.0f, false, {255, 255, 255}, true}, {0.5f, false, {100, 150, 100}, false}}},
        {1, 0, {{1.0f, false, {68, 42, 30}, false}, {0.5f, false, {255, 255, 255}, false}}},
        {20,
         0,
         {{1.3f, false, {0, 0, 255}, false},
          {1.0f, false, {40, 40, 255}, false},
          {0.5f, false, {150, 150, 255}, false}}},
        {21,
         0,
         {{3.0f, true, {0, 0, 255}, false},
          {1.7f, false, {0, 0, 255}, false},
          {1.0f, false, {40, 40, 255}, false},
          {0.5f, false, {250, 250, 255}, false}}},
        {7, 0, {{1.0f, false, {0, 0, 255}, false}, {0.5f, false, {255, 255, 0}, false}}},
    };
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(32);
        prim->AddTexture("effect\\orb.tga");
        ASSERT_TRUE(Process(*prim));  // camera angles and the owner's position
        prim->m_phase = test.phase;
        PrimLayer& orb = prim->m_layer[0];
        orb.state = 1;
        orb.alpha = 101;
        orb.bytes[0] = test.mode;
        orb.fvalue = 10.0f;
        orb.values[8] = 0.0f;  // no pulse
        // For the orb, point[0] is an offset from the primitive's position: (2, -3, 4) added to
        // the owner's (0, 0, 100) gives the centre (2, -3, 104) expected below.
        orb.point[0] = C3dVector{2.0f, -3.0f, 4.0f};
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        // Each square is two faces. This has to be an ASSERT, because the loop below indexes faces
        // by i * 2 + 1 and would read past the end if too few came back.
        ASSERT_EQ(faces.size(), test.quads.size() * 2) << "mode " << int{test.mode};
        for (size_t i = 0; i < test.quads.size(); ++i) {
            const Quad& quad = test.quads[i];
            const SubmittedFace& first = faces[i * 2];
            // The vertex checks fail inside the shared helpers, whose line numbers are the same
            // for every case. The trace adds the mode and square that were being checked.
            SCOPED_TRACE(testing::Message() << "mode " << int{test.mode} << " quad " << i);
            ExpectOrbWispRayFacingSquare(first, faces[i * 2 + 1], C3dVector{2.0f, -3.0f, 104.0f},
                                         10.0f * quad.radiusFactor);
            EXPECT_EQ(first.vertices[0].diffuse, OrbWispRayDiffuse(quad.halfAlpha ? 50 : 101, quad.color));
            EXPECT_EQ(first.texture, prim->TextureAt(0));
            if (quad.opaque) {
                EXPECT_EQ(first.srcBlend, platform::Blend::One);
                EXPECT_EQ(first.destBlend, platform::Blend::Zero);
            } else {
                EXPECT_EQ(first.srcBlend, platform::Blend::SrcAlpha);
                EXPECT_EQ(first.destBlend, platform::Blend::One);
            }
        }
    }
}

// The pulse adds the same length to both squares and is not scaled by their factor: 10 + 0.5 =
// 10.5 for the main one and 5 + 0.5 = 5.5 for the core, where scaling would have given 5.25.
TEST_F(OrbWispRayPrimsTest, OrbPulseWidensEveryQuad) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(32);
    ASSERT_TRUE(Process(*prim));
    PrimLayer& orb = prim->m_layer[0];
    orb.state = 1;
    orb.alpha = 80;
    orb.bytes[0] = 7;
    orb.fvalue = 10.0f;
    orb.values[8] = 90.0f;  // p = 0.05 * 10 * sin 90 = 0.5
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 4u);
    ExpectOrbWispRayFacingSquare(faces[0], faces[1], C3dVector{0.0f, 0.0f, 100.0f}, 10.5f);
    ExpectOrbWispRayFacingSquare(faces[2], faces[3], C3dVector{0.0f, 0.0f, 100.0f}, 5.5f);
}

// Drawing needs both an active state and an alpha above 0. Each condition is broken in turn, and
// then alpha 1 shows that the lowest visible value already submits both squares, four faces in
// all.
TEST_F(OrbWispRayPrimsTest, OrbWithoutActiveLayerOrAlphaDrawsNothing) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(32);
    ASSERT_TRUE(Process(*prim));
    prim->m_layer[0].fvalue = 10.0f;
    prim->m_layer[0].alpha = 100;
    EXPECT_TRUE(RenderFaces(*prim).empty());  // state 0
    prim->m_layer[0].state = 1;
    prim->m_layer[0].alpha = 0;
    EXPECT_TRUE(RenderFaces(*prim).empty());
    prim->m_layer[0].alpha = 1;
    EXPECT_EQ(RenderFaces(*prim).size(), 4u);
}

// ---- Id 52: wandering wisps ----

TEST_F(OrbWispRayPrimsTest, WispRisesThenFliesAndFades) {
    // bytes[1] tells the rise (0) from the flight (1). Frame 155 still makes its rise step, to
    // -38.75, while it switches the flag and sets alpha to 250; flying starts one frame later. A
    // flight step moves by the current speed before taking 0.02 off it, so x goes from 1 to 2 and
    // then to 2.98. Height also gains 0.02 in the level flight checked here, giving -38.73.
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(52);
    prim->m_lifeTime = 3000;
    PrimLayer& wisp = prim->m_layer[1];
    wisp.state = 1;
    wisp.alpha = 40;
    wisp.point[0] = C3dVector{1.0f, 0.0f, 100.0f};
    wisp.fvalue = 1.0f;  // flight speed
    wisp.spin = 0;       // level flight
    wisp.word = 0;       // along +x
    ASSERT_TRUE(Process(*prim, 154));
    EXPECT_EQ(wisp.bytes[1], 0);
    EXPECT_FLOAT_EQ(wisp.point[0].y, -38.5f);  // 154 x 0.25 up
    EXPECT_EQ(wisp.alpha, 40);
    ASSERT_TRUE(Process(*prim));  // counter 155: the flight begins
    EXPECT_EQ(wisp.bytes[1], 1);
    EXPECT_EQ(wisp.alpha, 250);
    EXPECT_FLOAT_EQ(wisp.point[0].y, -38.75f);
    ScriptRandom({1});  // odd: one less alpha
    ASSERT_TRUE(Process(*prim));
    EXPECT_NEAR(wisp.point[0].x, 2.0f, 1e-5f);
    EXPECT_NEAR(wisp.point[0].y, -38.73f, 1e-4f);
    EXPECT_NEAR(wisp.point[0].z, 100.0f, 1e-4f);
    EXPECT_FLOAT_EQ(wisp.fvalue, 0.98f);
    EXPECT_EQ(wisp.alpha, 249);
    ScriptRandom({2});  // even: two less
    ASSERT_TRUE(Process(*prim));
    EXPECT_NEAR(wisp.point[0].x, 2.98f, 1e-5f);
    EXPECT_EQ(wisp.alpha, 247);
}

// Setting bytes[1] skips the rise. spin is the pitch and word the heading, both in degrees, and
// point[0] is left unset, so the expected values count from the origin. Pitch 30 at speed 2 gives
// y = 1 + 0.02 = 1.02 and a ground distance of about 1.732, which heading 90 puts entirely on z.
TEST_F(OrbWispRayPrimsTest, WispFlightClimbsAlongHeading) {
    CEffectPrim* prim = MakePrim(52);
    PrimLayer& wisp = prim->m_layer[0];
    wisp.state = 1;
    wisp.bytes[1] = 1;
    wisp.alpha = 1;
    wisp.fvalue = 2.0f;
    wisp.spin = 30;
    wisp.word = 90;
    ScriptRandom({0});
    ASSERT_TRUE(Process(*prim));
    EXPECT_NEAR(wisp.point[0].y, OrbWispRaySin(30) * 2.0f + 0.02f, 1e-4f);
    EXPECT_NEAR(wisp.point[0].x, 2.0f * OrbWispRayCos(30) * OrbWispRayCos(90), 1e-4f);
    EXPECT_NEAR(wisp.point[0].z, 2.0f * OrbWispRayCos(30) * OrbWispRaySin(90), 1e-4f);
    EXPECT_EQ(wisp.alpha, 0);  // 1 - 2, not below 0
}

// bytes[2] shifts the blink window by a signed number of frames, so -10 is stored as 246 and must
// be read back as int8_t. Inside the window the picture follows the counter's remainder by 20: 175
// leaves 15 and shows blink 1, 176 shows none, 177 leaves 17 and shows blink 2, and 179 leaves 19
// and shows blink 1 again.
TEST_F(OrbWispRayPrimsTest, WispBlinksInItsWindow) {
    struct Case {
        uint8_t start;  // signed
        int32_t counter;
        uint8_t blink;
    };
    const Case cases[] = {
        {0, 175, 1},
        {0, 176, 0},
        {0, 177, 2},
        {0, 179, 1},
        {0, 155, 0},                          // 155 ends in 15 but is early
        {0, 195, 0},                          // after the window
        {static_cast<uint8_t>(-10), 155, 1},  // window 150 to 170
        {static_cast<uint8_t>(-10), 175, 0},
        {20, 195, 1},  // window 180 to 200
    };
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(52);
        PrimLayer& wisp = prim->m_layer[2];
        wisp.state = 1;
        wisp.bytes[2] = test.start;
        // Process raises the counter before it tests the window, so the frame is set one below the
        // counter wanted.
        wisp.frame = test.counter - 1;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(wisp.bytes[3], test.blink)
            << "start " << int{static_cast<int8_t>(test.start)} << " counter " << test.counter;
    }
}

// The trail is not stored in index order. On the third frame point[1] goes to point[3], point[2]
// to point[1] and point[0] to point[2], so the order by age is 0, 2, 1, 3. Hence the 7 ends up in
// point[3] and the 5 in point[1]. point[2] gets y -0.5, the height after two rises, because the
// copy precedes the third rise, which takes point[0] to -0.75.
TEST_F(OrbWispRayPrimsTest, WispChainMovesBackEveryThirdFrame) {
    CEffectPrim* prim = MakePrim(52);
    PrimLayer& wisp = prim->m_layer[0];
    wisp.state = 1;
    wisp.point[0] = C3dVector{0.0f, 0.0f, 0.0f};
    wisp.point[1] = C3dVector{7.0f, 7.0f, 7.0f};
    wisp.point[2] = C3dVector{5.0f, 5.0f, 5.0f};
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_FLOAT_EQ(wisp.point[2].x, 5.0f);  // not yet
    ASSERT_TRUE(Process(*prim));             // counter 3: the chain moves before the rise
    EXPECT_FLOAT_EQ(wisp.point[3].x, 7.0f);
    EXPECT_FLOAT_EQ(wisp.point[1].x, 5.0f);
    EXPECT_FLOAT_EQ(wisp.point[2].y, -0.5f);
    EXPECT_FLOAT_EQ(wisp.point[0].y, -0.75f);
    EXPECT_EQ(wisp.angle, 15);
}

// With the frame set to 2000, a single Process takes the counter past the limit. The flight step
// still runs first and uses up the scripted 1 for its alpha; leaving it out would shift the later
// draws. The heading is reduced to a full turn, 370 % 360 = 10. The wisp returns to the rising
// state beside the owner, at x 15 for an owner at 30, with the owner's y and z.
TEST_F(OrbWispRayPrimsTest, WispStartsOverAfterTwoThousandFrames) {
    m_effect->m_pos = C3dVector{30.0f, -2.0f, 60.0f};
    CEffectPrim* prim = MakePrim(52);
    PrimLayer& wisp = prim->m_layer[3];
    wisp.state = 1;
    wisp.bytes[1] = 1;
    wisp.frame = 2000;
    wisp.alpha = 100;
    ScriptRandom({1, 370, 50});  // flight alpha, heading, speed
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(wisp.frame, 0);
    EXPECT_EQ(wisp.bytes[1], 0);
    EXPECT_EQ(wisp.word, 10);
    EXPECT_FLOAT_EQ(wisp.point[0].x, 15.0f);
    EXPECT_FLOAT_EQ(wisp.point[0].y, -2.0f);
    EXPECT_FLOAT_EQ(wisp.point[0].z, 60.0f);
    EXPECT_NEAR(wisp.fvalue, 0.6f, 1e-6f);
}

// No layer is active here, yet the position and the view angles of layers 0 and 1 are still
// updated. The drawing tests rely on this when they call Process before activating a layer.
TEST_F(OrbWispRayPrimsTest, WispFollowsOwner) {
    CEffectPrim* prim = MakePrim(52);
    m_effect->m_pos = C3dVector{3.0f, 4.0f, 5.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_pos.x, 3.0f);
    EXPECT_FLOAT_EQ(prim->m_pos.y, 4.0f);
    EXPECT_FLOAT_EQ(prim->m_pos.z, 5.0f);
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
}

// Wisp points are world positions, not offsets from the owner as for the orb. The image is drawn
// at point[0] and the after-image at point[2], the newest trail entry, with radius 3.5 instead of
// 4 and half the alpha: 121 / 2 = 60. A blink replaces the colour by white, picks texture 1 or 2,
// and lowers the alphas to 30 and 15.
TEST_F(OrbWispRayPrimsTest, WispDrawsImageAndAfterImageOrBlink) {
    struct Case {
        uint8_t blink;
        uint32_t alpha0;
        uint32_t alpha1;
        OrbWispRayTestColor color;
        int32_t texture;
    };
    const Case cases[] = {
        {0, 121, 60, {70, 255, 70}, 0},
        {1, 30, 15, {255, 255, 255}, 1},
        {2, 30, 15, {255, 255, 255}, 2},
    };
    for (const Case& test : cases) {
        CEffectPrim* prim = MakePrim(52);
        prim->AddTexture("effect\\wisp.tga");
        prim->AddTexture("effect\\wisp_blink1.tga");
        prim->AddTexture("effect\\wisp_blink2.tga");
        // If both paths gave the same texture, the texture check below would pass whether or not
        // the blink picture was chosen.
        ASSERT_NE(prim->TextureAt(0), prim->TextureAt(1));
        ASSERT_TRUE(Process(*prim));  // camera angles
        PrimLayer& wisp = prim->m_layer[1];
        wisp.state = 1;
        wisp.alpha = 121;
        wisp.size = 4.0f;
        wisp.angle = 0;
        wisp.bytes[0] = 2;  // green
        wisp.bytes[3] = test.blink;
        wisp.point[0] = C3dVector{1.0f, 2.0f, 100.0f};
        wisp.point[2] = C3dVector{-3.0f, 5.0f, 110.0f};
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        SCOPED_TRACE(testing::Message() << "blink " << int{test.blink});
        ASSERT_EQ(faces.size(), 4u);
        ExpectOrbWispRayFacingSquare(faces[0], faces[1], wisp.point[0], 4.0f);
        ExpectOrbWispRayFacingSquare(faces[2], faces[3], wisp.point[2], 3.5f);
        EXPECT_EQ(faces[0].vertices[0].diffuse, OrbWispRayDiffuse(test.alpha0, test.color));
        EXPECT_EQ(faces[2].vertices[0].diffuse, OrbWispRayDiffuse(test.alpha1, test.color));
        EXPECT_EQ(faces[0].texture, prim->TextureAt(test.texture));
        EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
    }
}

// Codes 4 and 5 expect the same colour. The blink byte is left alone, so the image keeps its full
// alpha of 200 and its tint instead of turning white.
TEST_F(OrbWispRayPrimsTest, WispColoursByCode) {
    const OrbWispRayTestColor expected[] = {{70, 70, 255},  {255, 70, 70},  {70, 255, 70},
                                            {255, 255, 90}, {255, 70, 255}, {255, 70, 255}};
    for (uint8_t code = 0; code < 6; ++code) {
        CEffectPrim* prim = MakePrim(52);
        PrimLayer& wisp = prim->m_layer[0];
        wisp.state = 1;
        wisp.alpha = 200;
        wisp.size = 2.0f;
        wisp.bytes[0] = code;
        wisp.point[0] = wisp.point[2] = C3dVector{0.0f, 0.0f, 50.0f};
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 4u);
        EXPECT_EQ(faces[0].vertices[0].diffuse, OrbWispRayDiffuse(200, expected[code]))
            << "code " << int{code};
    }
}

// ---- Id 54: light rays ----

TEST_F(OrbWispRayPrimsTest, RayAlphaFlashesAndFades) {
    struct Sample {
        int32_t counter;
        int16_t alpha;
    };
    // Alpha climbs by 18 a frame to 180 at counter 10, holds until 20, then drops by 15 a frame:
    // 180 - 11 * 15 = 15 at counter 31 and 0 at 32, where it stays. The samples sit on both sides
    // of each change of slope.
    const Sample samples[] = {{1, 18},   {10, 180}, {15, 180}, {20, 180},
                              {21, 165}, {31, 15},  {32, 0},   {40, 0}};
    CEffectPrim* prim = MakePrim(54);
    prim->m_layer[2].state = 1;
    int32_t counter = 0;
    for (const Sample& sample : samples) {
        // Only the frames since the previous sample are run, for example 10 between counters 21
        // and 31, so the samples must be listed in rising order.
        ASSERT_TRUE(Process(*prim, sample.counter - counter));
        counter = sample.counter;
        EXPECT_EQ(prim->m_layer[2].frame, sample.counter);
        EXPECT_EQ(prim->m_layer[2].alpha, sample.alpha) << "counter " << sample.counter;
    }
    EXPECT_EQ(prim->m_layer[0].frame, 0);  // inactive layers stay
}

// Unlike the orb and the wisps, a ray keeps the position it had when it was made: the owner moves
// to x 50 and m_pos.x stays 0. The view angles are still refreshed.
TEST_F(OrbWispRayPrimsTest, RayStaysWhereLaunched) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(54);
    m_effect->m_pos = C3dVector{50.0f, 0.0f, 100.0f};
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_FLOAT_EQ(prim->m_pos.x, 0.0f);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
}

// word is the middle direction of both needles. The thin one opens 3 degrees to either side, from
// 359 to 5 around 2, and is white with half alpha, 151 / 2 = 75. The wide one opens 5 degrees,
// from 357 to 7, and is bluish with the full 151. Faces 0 and 1 belong to the thin needle, 2 and 3
// to the wide one.
TEST_F(OrbWispRayPrimsTest, RayDrawsTwoNeedlesFromItsCentre) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(54);
    ASSERT_TRUE(Process(*prim));  // camera angles
    PrimLayer& ray = prim->m_layer[1];
    ray.state = 1;
    ray.alpha = 151;
    ray.word = 2;  // the thin needle spans 359 to 5 degrees
    ray.fvalue = 20.0f;
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 4u);
    const C3dVector centre{0.0f, 0.0f, 100.0f};
    // Facing the default camera, ground angle b lands at (R cos b, R sin b) on the screen plane.
    const auto tip = [](float degrees) {
        // The 20 must equal the ray's fvalue set above. tip(359) is about (19.997, -0.349, 100),
        // slightly above the centre line because y grows downward.
        return C3dVector{20.0f * OrbWispRayCos(degrees), 20.0f * OrbWispRaySin(degrees), 100.0f};
    };
    ExpectOrbWispRayVertex(faces[0].vertices[0], centre);
    ExpectOrbWispRayVertex(faces[0].vertices[1], tip(359));
    ExpectOrbWispRayVertex(faces[0].vertices[2], tip(5));
    ExpectOrbWispRayVertex(faces[1].vertices[0], centre);
    EXPECT_EQ(faces[0].vertices[0].diffuse, OrbWispRayDiffuse(75, {255, 255, 255}));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
    ExpectOrbWispRayVertex(faces[2].vertices[1], tip(357));
    ExpectOrbWispRayVertex(faces[2].vertices[2], tip(7));
    EXPECT_EQ(faces[2].vertices[0].diffuse, OrbWispRayDiffuse(151, {130, 130, 255}));
    ray.alpha = 0;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

// Goes through ProcessWorld, Render and DrawFrame instead of collecting faces directly, so it also
// covers sorting and the blend factors used in the final draw. Layers 0 and 3 are active and the
// two between them are not, which shows that a gap does not end the drawing.
TEST_F(OrbWispRayPrimsTest, RaysReachTheScreenInAWorldFrame) {
    m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CEffectPrim* prim = MakePrim(54);
    prim->AddTexture("effect\\ray.tga");
    prim->m_renderFlags = 5;  // sorted, with the faces' own blend factors
    prim->m_layer[0].state = 1;
    prim->m_layer[0].fvalue = 20.0f;
    prim->m_layer[3].state = 1;
    prim->m_layer[3].fvalue = 10.0f;
    prim->m_layer[3].word = 180;
    ProcessWorld();
    // 18 is the alpha after exactly one update, so this also confirms that ProcessWorld advanced
    // the primitive by a single frame and that the layer is visible when rendered.
    EXPECT_EQ(prim->m_layer[0].alpha, 18);
    prim->Render(View());
    const std::vector<mapeffecttest::DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 8u);  // two layers, two needles, two faces each
    for (const mapeffecttest::DrawnQuad& quad : drawn) {
        EXPECT_EQ(quad.srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(quad.destBlend, platform::Blend::One);
    }
}

}  // namespace
