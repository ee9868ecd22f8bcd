/*
 * Drives effect primitives 145, 171 and 172 frame by frame and compares their layer state and the
 * faces they submit with values worked out by hand. The tests write angles, sizes and alphas
 * straight into the layers, then either process frames and read the layers back or render and
 * compare projected corners, colours, blends and textures. Random draws are scripted where a
 * result depends on them, so the order in which a step draws is part of what is pinned. Corner
 * expectations are given relative to one fixed centre in front of the camera, which is also where
 * the fixture puts the owning effect.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/CTexture.h"
#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

using primtest::SubmittedFace;

// Lies straight ahead of the default camera at depth 200, so a vertex in the plane of this point
// has a reciprocal depth of 1 / 200. The vertex helper adds it to each local position, so a test
// that moves the effect elsewhere must pass the difference in its corners.
const C3dVector kCameraGlowTestCentre{0.0f, 0.0f, 200.0f};

// Takes degrees because the layers hold their angles in degrees, and works in double so that
// rounding in the expectation stays far below the tolerances.
double CameraGlowTestSin(double degrees) { return std::sin(degrees * 3.14159265358979 / 180.0); }
double CameraGlowTestCos(double degrees) { return std::cos(degrees * 3.14159265358979 / 180.0); }

// A point of the plane y = 0 turned to the default camera (yaw 0, pitch 0):
// the plane stands upright, (x, y, z) becomes (x, z, -y).
C3dVector CameraGlowFacing(const C3dVector& local) { return {local.x, local.z, -local.y}; }

// The corners at `angles` degrees, `reach` from the centre in the plane y = 0, turned to the camera.
std::array<C3dVector, 4> CameraGlowSquare(const std::array<double, 4>& angles, double reach,
                                          const C3dVector& centre) {
    std::array<C3dVector, 4> corners{};
    for (size_t i = 0; i < 4; ++i) {
        // Angle 0 with reach 10.5 gives (10.5, 0, 0), which stays as it is when turned; angle 90
        // gives (0, 0, 10.5), which turns into (0, 10.5, 0).
        const C3dVector flat{static_cast<float>(reach * CameraGlowTestCos(angles[i])), 0.0f,
                             static_cast<float>(reach * CameraGlowTestSin(angles[i]))};
        // The turn comes before the centre is added, so the square turns about its own middle and
        // not about the world origin.
        corners[i] = CameraGlowFacing(flat) + centre;
    }
    return corners;
}

// Compares only the screen x and y of a vertex, so a wrong depth shows up here only as far as it
// shifts the projection. Depth itself is compared through rhw in the test of the grey and white
// squares.
void ExpectCameraGlowVertex(const TLVERTEX& vertex, const C3dVector& local) {
    const C3dVector world = kCameraGlowTestCentre + local;
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f);
    EXPECT_NEAR(vertex.y, expected.y, 0.05f);
}

// Faces `first` (A B C) and `first + 1` (D C A) make the quad A B C D.
void ExpectCameraGlowQuad(const std::vector<SubmittedFace>& faces, size_t first,
                          const std::array<C3dVector, 4>& corners) {
    // Guards the indexing below: a quad starting at face 6 needs at least 8 faces. A failed ASSERT
    // leaves only this helper, so the calling test carries on with its next line.
    ASSERT_GT(faces.size(), first + 1);
    ExpectCameraGlowVertex(faces[first].vertices[0], corners[0]);
    ExpectCameraGlowVertex(faces[first].vertices[1], corners[1]);
    ExpectCameraGlowVertex(faces[first].vertices[2], corners[2]);
    // Starting at D and running to C and A gives this triangle the opposite winding to A B C. The
    // corners therefore have to be compared in exactly this order.
    ExpectCameraGlowVertex(faces[first + 1].vertices[0], corners[3]);
    ExpectCameraGlowVertex(faces[first + 1].vertices[1], corners[2]);
    ExpectCameraGlowVertex(faces[first + 1].vertices[2], corners[0]);
}

// Puts the effect at the common centre and builds primitives that can be rendered without
// processing a frame first. It also owns the textures those primitives point to.
class CameraGlowPrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        PrimTest::SetUp();
        // Set after the base set-up, so this is the position that stands when a test begins.
        m_effect->m_pos = kCameraGlowTestCentre;
    }

    // A primitive at the owner's position with the camera angles of the default camera.
    CEffectPrim* MakeGlowPrim(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        // Position and camera angles are filled in by hand because the render tests for ids 145
        // and 171 process no frame, and it is the step that normally takes both.
        prim->m_pos = kCameraGlowTestCentre;
        prim->m_layer[0].viewAngle = 360;
        prim->m_layer[1].viewAngle = 90;
        prim->m_texture.clear();
        for (int32_t i = 0; i < 2; ++i) {
            // Two separate texture objects are made so that a face's texture pointer tells which
            // of the two was used.
            m_cameraGlowTextures.push_back(std::make_unique<CTexture>(1, 1, 0, CTexture::NoSurface{}));
            prim->m_texture.push_back(m_cameraGlowTextures.back().get());
        }
        prim->m_numTexture = 2;
        return prim;
    }

    // Owns what the primitives hold as raw pointers. Growing the vector moves the unique_ptrs but
    // not the textures, so primitives made earlier in the same test keep valid pointers.
    std::vector<std::unique_ptr<CTexture>> m_cameraGlowTextures;
};

// ---- Id 145: wandering orb ----

TEST_F(CameraGlowPrimsTest, OrbCentreWobblesAroundItsOrbitPointAtRadiusSeven) {
    // The expected centre is orbit point plus wobble. At orbit angle 90 the radius 7 lies wholly
    // on x; the x wobble adds sine 1 and the y wobble sine -1 to the height -30, giving (8, -31,
    // 0). With the byte set the wobble counts half, giving (7.5, -30.5, 0).
    const struct {
        uint8_t halved;
        C3dVector centre;
    } cases[] = {
        {0, {1.0f + 7.0f, -1.0f - 30.0f, 0.0f}},
        {1, {0.5f + 7.0f, -0.5f - 30.0f, 0.0f}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.halved));
        ScriptRandom({3});
        CEffectPrim* prim = MakeGlowPrim(145);
        PrimLayer& orb = prim->m_layer[0];
        orb.state = 1;
        orb.frame = 1;  // the next frame is even: the orbit advances
        orb.bytes[0] = entry.halved;
        orb.values[0] = 91.0f;   // x wobble, falling to 90: sine 1
        orb.values[2] = 1.0f;    // z wobble, falling to 0: sine 0 ...
        orb.values[4] = 271.0f;  // y wobble, falling to 270: sine -1
        orb.values[6] = 89.0f;   // orbit angle, to 90
        orb.values[7] = -30.0f;  // orbit height
        orb.values[8] = 355.0f;  // pulse angle
        // The effect moves after the launch, so equal positions after one frame prove that the
        // primitive follows it. The orbit centre stays relative to that position: x is still
        // expected at 8 and not at 13.
        m_effect->m_pos = C3dVector{5.0f, 0.0f, 120.0f};
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(prim->m_pos, m_effect->m_pos);
        EXPECT_FLOAT_EQ(orb.values[6], 90.0f);
        EXPECT_FLOAT_EQ(orb.values[3], 359.0f);  // ... which reached its target 0: the next is 359
        EXPECT_NEAR(orb.point[0].x, entry.centre.x, 1e-4f);
        EXPECT_NEAR(orb.point[0].y, entry.centre.y, 1e-4f);
        EXPECT_NEAR(orb.point[0].z, entry.centre.z, 1e-4f);
        EXPECT_FLOAT_EQ(orb.values[8], 3.0f);  // 355 + 5 + 3, wrapped
        EXPECT_EQ(orb.viewAngle, 360);         // the camera angles are taken every frame
        EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
    }
}

TEST_F(CameraGlowPrimsTest, OrbWobbleAnglesWanderToRandomTargetsInOrderXZY) {
    // The draws go to x, z and the pulse in turn. The numbers are chosen so that a changed order
    // shows: with 50 instead of 13 the new x target would be 359 - 50 % 5 = 359, not 356.
    ScriptRandom({13, 50, 7});
    CEffectPrim* prim = MakeGlowPrim(145);
    PrimLayer& orb = prim->m_layer[0];
    orb.state = 1;
    // Entries 0 and 1, 2 and 3, 4 and 5 are pairs of an angle and the target it moves towards by
    // one degree a frame. Reaching or passing the target draws a new one, with the angle just
    // reached as the modulus.
    orb.values[0] = 6.0f;  // falls to its target 5: next target 359 - 13 % 5
    orb.values[1] = 5.0f;
    orb.values[2] = 20.0f;  // rises past its target 20.5: next target 50 % 21
    orb.values[3] = 20.5f;
    orb.values[4] = 358.5f;  // rises, no higher than 359
    // A target of 400 lies beyond the cap of 359, so y never arrives and takes no draw. That
    // leaves the third number, 7, for the pulse.
    orb.values[5] = 400.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(orb.values[0], 5.0f);
    EXPECT_FLOAT_EQ(orb.values[1], 356.0f);
    EXPECT_FLOAT_EQ(orb.values[2], 21.0f);
    EXPECT_FLOAT_EQ(orb.values[3], 8.0f);
    EXPECT_FLOAT_EQ(orb.values[4], 359.0f);
    EXPECT_FLOAT_EQ(orb.values[5], 400.0f);
    EXPECT_FLOAT_EQ(orb.values[8], 7.0f);  // 0 + 5 + 7 % 5
    EXPECT_FLOAT_EQ(orb.values[6], 0.0f);  // frame 1 is odd: the orbit waits
    EXPECT_EQ(RandomDraws(), 3u);
}

TEST_F(CameraGlowPrimsTest, OrbFadesInByOneAFrameForItsFirstTwoHundredFrames) {
    CEffectPrim* prim = MakeGlowPrim(145);
    PrimLayer& orb = prim->m_layer[0];
    orb.state = 1;
    // Frames 199 and 200 still add one each, taking alpha from 10 to 12. Frame 201 is past the
    // limit and adds nothing.
    orb.frame = 198;
    orb.alpha = 10;
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(orb.frame, 200);
    EXPECT_EQ(orb.alpha, 12);
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(orb.alpha, 12);
    // Switching the layer off stops its counter as well: the three active frames reached 203, and
    // three more leave it there.
    orb.state = 0;
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(orb.frame, 203);
}

TEST_F(CameraGlowPrimsTest, OrbPlanesSpinGrowFadeAndRestartWhetherOrNotTheirLayerIsActive) {
    // Larger than a full turn, so the modulo is exercised: 725 - 2 x 360 = 5.
    ScriptRandom({725});
    CEffectPrim* prim = MakeGlowPrim(145);
    PrimLayer& growing = prim->m_layer[1];
    growing.frame = 5;
    growing.size = 4.0f;
    growing.spin = 89;
    growing.word = 100;
    PrimLayer& restarting = prim->m_layer[2];
    restarting.size = 5.9f;
    restarting.spin = 359;
    restarting.word = 2;
    PrimLayer& fading = prim->m_layer[3];
    fading.frame = 8;
    fading.size = 7.0f;
    fading.spin = 0;
    fading.word = 50;
    PrimLayer& waiting = prim->m_layer[0];  // inactive: its counter stays at 0, so it waits
    waiting.size = 2.0f;
    waiting.spin = 270;

    ASSERT_TRUE(Process(*prim));

    EXPECT_EQ(growing.frame, 6);
    EXPECT_EQ(growing.spin, 90);
    EXPECT_FLOAT_EQ(growing.size, 4.08f);
    EXPECT_EQ(growing.word, 100);
    // The side is 0.9 of the size plus 0.1 of the size times the sine of the spin, taken after
    // both have advanced. Here the size is 4 x 1.02 = 4.08 and the spin 90, so the side equals the
    // size.
    EXPECT_NEAR(growing.values[12], 4.08f * 0.9f + 4.08f * 0.1f, 1e-5f);

    // 5.9 x 1.02 passes 6: alpha 2 - 3 is below 1, so it restarts at size 3, alpha 200, facing 725 % 360.
    EXPECT_EQ(restarting.frame, 1);
    EXPECT_EQ(restarting.spin, 0);
    EXPECT_FLOAT_EQ(restarting.size, 3.0f);
    EXPECT_EQ(restarting.word, 200);
    EXPECT_EQ(restarting.angle, 5);
    EXPECT_NEAR(restarting.values[12], 2.7f, 1e-5f);

    // 7 x 1.02 = 7.14 is past 6, so the plane loses 3 alpha a frame, but 47 is still at least 1
    // and it does not restart.
    EXPECT_EQ(fading.word, 47);
    EXPECT_NEAR(fading.values[12], 7.14f * 0.9f + 7.14f * 0.1f * static_cast<float>(CameraGlowTestSin(1)),
                1e-4f);

    EXPECT_EQ(waiting.frame, 0);
    EXPECT_EQ(waiting.spin, 270);
    // The side is worked out even for a waiting plane, from its unchanged size and spin: 1.8 - 0.2
    // = 1.6.
    EXPECT_NEAR(waiting.values[12], 2.0f * 0.9f - 2.0f * 0.1f, 1e-5f);
}

TEST_F(CameraGlowPrimsTest, OrbPlaneSideIsNeverNegative) {
    CEffectPrim* prim = MakeGlowPrim(145);
    PrimLayer& layer = prim->m_layer[2];
    layer.size = -3.0f;  // as a script might leave it
    layer.spin = 100;
    ASSERT_TRUE(Process(*prim));
    // The formula alone would give about -3.05 here, from size -3.06 and spin 101; the result is
    // cut to 0, and a side of 0 or less leaves no plane to draw.
    EXPECT_FLOAT_EQ(layer.values[12], 0.0f);
}

TEST_F(CameraGlowPrimsTest, OrbIsTwoFacingSquaresAndUprightPlanesAroundItsCentre) {
    CEffectPrim* prim = MakeGlowPrim(145);
    PrimLayer& orb = prim->m_layer[0];
    orb.state = 1;
    orb.alpha = 100;
    orb.fvalue = 10.0f;
    orb.values[8] = 90.0f;  // pulse: 5 % larger
    orb.point[0] = C3dVector{3.0f, -4.0f, 0.0f};
    PrimLayer& plane = prim->m_layer[1];
    plane.angle = 0;
    plane.values[12] = 4.0f;
    plane.word = 150;
    PrimLayer& turned = prim->m_layer[3];
    turned.angle = 90;
    turned.values[12] = 6.0f;
    turned.word = 30;
    prim->m_layer[2].values[12] = -1.0f;  // no plane

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);

    // Two squares and two planes with two faces each. The side of -1 in layer 2 adds none.
    ASSERT_EQ(faces.size(), 8u);
    const C3dVector centre = orb.point[0];
    // Corners on the axes make both squares stand on a tip, unlike those of id 171, whose corners
    // lie on the diagonals.
    const std::array<double, 4> quarters{0, 90, 180, 270};
    ExpectCameraGlowQuad(faces, 0, CameraGlowSquare(quarters, 10.5, centre));
    ExpectCameraGlowQuad(faces, 2, CameraGlowSquare(quarters, 5.5, centre));
    // Layer 1: side 4 facing 0 degrees; layer 3: side 6 facing 90 degrees.
    const C3dVector a1 = centre + C3dVector{2.0f, 2.0f, 0.0f};
    const C3dVector b1 = centre + C3dVector{-2.0f, 2.0f, 0.0f};
    ExpectCameraGlowQuad(faces, 4, {a1, b1, b1 - C3dVector{0, 4, 0}, a1 - C3dVector{0, 4, 0}});
    const C3dVector a3 = centre + C3dVector{0.0f, 3.0f, 3.0f};
    const C3dVector b3 = centre + C3dVector{0.0f, 3.0f, -3.0f};
    ExpectCameraGlowQuad(faces, 6, {a3, b3, b3 - C3dVector{0, 6, 0}, a3 - C3dVector{0, 6, 0}});
    // No frame is processed in this test, so it is rendering that leaves the plane's corners in
    // its layer. They are relative to the primitive's position: x is 3 + 2 = 5 and 3 - 2 = 1.
    EXPECT_NEAR(plane.point[3].x, a1.x, 1e-5f);
    EXPECT_NEAR(plane.point[1].x, b1.x, 1e-5f);

    // The top byte is the alpha. 0x64 is the orb's 100 in both squares, 0x96 is the 150 in the
    // word of layer 1, and 0x1E is the 30 in the word of layer 3.
    const uint32_t expectedColors[4] = {0x64442AFFu, 0x649B9BFFu, 0x962323FFu, 0x1E0505FFu};
    for (size_t quad = 0; quad < 4; ++quad) {
        const SubmittedFace& face = faces[2 * quad];
        EXPECT_EQ(face.vertices[0].diffuse, expectedColors[quad]) << quad;
        EXPECT_EQ(face.texture, prim->m_texture[quad < 2 ? 0 : 1]) << quad;
        EXPECT_EQ(face.destBlend, platform::Blend::One) << quad;
    }
}

TEST_F(CameraGlowPrimsTest, OrbDrawsNothingWhileItsLayerIsOffOrDark) {
    const struct {
        uint8_t state;
        int16_t alpha;
    } cases[] = {{0, 100}, {1, 0}, {1, -5}};
    for (const auto& entry : cases) {
        CEffectPrim* prim = MakeGlowPrim(145);
        prim->m_layer[0].state = entry.state;
        prim->m_layer[0].alpha = entry.alpha;
        prim->m_layer[0].fvalue = 10.0f;
        // A plane with a side and an alpha of its own is set up on purpose: layer 0 being off or
        // dark must suppress the planes too, not just the two squares.
        prim->m_layer[1].values[12] = 4.0f;
        prim->m_layer[1].word = 100;
        EXPECT_TRUE(RenderFaces(*prim).empty());
    }
}

TEST_F(CameraGlowPrimsTest, OrbStaysWithinOneUnitOfItsOrbitPointAndCirclesOnceIn720Frames) {
    ScriptRandom({17, 240, 5, 123, 301, 66});
    CEffectPrim* prim = MakeGlowPrim(145);
    // The default lifetime ends after 100 frames, too early for a full circle. With 720, frame 721
    // is the first to fail, which the last line relies on.
    prim->m_lifeTime = 720;
    PrimLayer& orb = prim->m_layer[0];
    orb.state = 1;
    orb.values[7] = -12.0f;
    for (int32_t frame = 1; frame <= 720; ++frame) {
        ASSERT_TRUE(Process(*prim)) << frame;
        // Read after the step, so it is the same angle the centre was just computed from. The
        // bound is the wobble's reach of 1 plus a little for float rounding.
        const double orbit = orb.values[6];
        EXPECT_LE(std::fabs(orb.point[0].x - 7.0 * CameraGlowTestSin(orbit)), 1.0001) << frame;
        EXPECT_LE(std::fabs(orb.point[0].z - 7.0 * CameraGlowTestCos(orbit)), 1.0001) << frame;
        EXPECT_LE(std::fabs(orb.point[0].y + 12.0), 1.0001) << frame;
        if (frame == 360) {
            EXPECT_FLOAT_EQ(orb.values[6], 180.0f);
        }
    }
    // The orbit advances one degree on even frames only, so 720 frames make 360 degrees, which
    // wraps to 0.
    EXPECT_FLOAT_EQ(orb.values[6], 0.0f);
    EXPECT_FALSE(Process(*prim));
}

// ---- Id 171: pulsing glow ----

TEST_F(CameraGlowPrimsTest, GlowAlphaRisesBy4AndFallsBy2Endlessly) {
    CEffectPrim* prim = MakeGlowPrim(171);
    // The run below takes 63 + 1 + 127 + 1 + 1 = 193 frames, more than the default lifetime
    // allows.
    prim->m_lifeTime = 1000;
    PrimLayer& glow = prim->m_layer[0];
    glow.state = 1;
    ASSERT_TRUE(Process(*prim, 63));
    EXPECT_EQ(glow.alpha, 252);
    EXPECT_FLOAT_EQ(glow.values[9], 0.0f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(glow.alpha, 255);  // 256 is cut to 255 and the glow turns
    EXPECT_FLOAT_EQ(glow.values[9], 1.0f);
    // 255 - 127 x 2 = 1, so the next step of 2 overshoots zero. Entry 9 holds the direction: 0
    // while rising, 1 while falling.
    ASSERT_TRUE(Process(*prim, 127));
    EXPECT_EQ(glow.alpha, 1);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(glow.alpha, 0);  // -1 is cut to 0 and the glow turns again
    EXPECT_FLOAT_EQ(glow.values[9], 0.0f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(glow.alpha, 4);
    EXPECT_EQ(glow.frame, 193);
}

TEST_F(CameraGlowPrimsTest, GlowCentreStandsOnItsFixedWobbleAndOrbitAngles) {
    CEffectPrim* prim = MakeGlowPrim(171);
    PrimLayer& glow = prim->m_layer[0];
    glow.state = 1;
    glow.values[0] = 30.0f;
    glow.values[2] = 90.0f;
    glow.values[4] = 270.0f;
    glow.values[6] = 90.0f;
    glow.values[7] = -20.0f;
    glow.values[8] = 45.0f;
    m_effect->m_pos = C3dVector{1.0f, 2.0f, 90.0f};
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(prim->m_pos, m_effect->m_pos);
    // The orbit radius is 15 here, not 7 as for id 145: 15 x sin 90 plus the wobble sin 30 gives
    // 15.5. The height is -20 - 1 = -21, and z keeps only its wobble of 1, as cos 90 is 0.
    EXPECT_NEAR(glow.point[0].x, 15.5f, 1e-4f);
    EXPECT_NEAR(glow.point[0].y, -21.0f, 1e-4f);
    EXPECT_NEAR(glow.point[0].z, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(glow.values[6], 90.0f);
    EXPECT_FLOAT_EQ(glow.values[8], 45.0f);

    CEffectPrim* dark = MakeGlowPrim(171);
    PrimLayer& off = dark->m_layer[0];
    // Gives the wobble something to show: had the switched-off layer been computed, x would be 0.5
    // and not 0.
    off.values[0] = 30.0f;
    ASSERT_TRUE(Process(*dark, 3));
    EXPECT_EQ(off.frame, 0);
    EXPECT_EQ(off.alpha, 0);
    EXPECT_FLOAT_EQ(off.point[0].x, 0.0f);
}

// The pulse makes the base reach 10 x 1.05 = 10.5, and the grey square adds 2 x alpha / 255: alpha
// 51 adds 0.4, alpha 255 adds 2. The white core ignores alpha in both size and colour. Alpha 0
// still submits all four faces, whereas ids 145 and 172 then draw nothing.
TEST_F(CameraGlowPrimsTest, GlowIsAGreySquareGrowingWithItsAlphaUnderAFullWhiteCore) {
    const struct {
        int16_t alpha;
        double greyReach;
    } cases[] = {{255, 12.5}, {0, 10.5}, {51, 10.9}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.alpha);
        CEffectPrim* prim = MakeGlowPrim(171);
        PrimLayer& glow = prim->m_layer[0];
        glow.state = 1;
        glow.alpha = entry.alpha;
        glow.fvalue = 10.0f;
        glow.values[8] = 90.0f;
        glow.point[0] = C3dVector{2.0f, -3.0f, 0.0f};
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 4u);
        const std::array<double, 4> diagonals{45, 135, 225, 315};
        // The grey square goes with the flags 5 (own blend), the white one with 257 (pre-alpha).
        EXPECT_EQ(faces[0].list, RL_CUSTOM);
        EXPECT_EQ(faces[1].list, RL_CUSTOM);
        EXPECT_EQ(faces[2].list, RL_PREALPHA);
        EXPECT_EQ(faces[3].list, RL_PREALPHA);
        ExpectCameraGlowQuad(faces, 0, CameraGlowSquare(diagonals, entry.greyReach, glow.point[0]));
        ExpectCameraGlowQuad(faces, 2, CameraGlowSquare(diagonals, 10.5, glow.point[0]));
        // Made unsigned before the shift, since 255 moved up 24 bits does not fit a signed 32-bit
        // integer. Alpha 51 gives 0x33B4B4B4.
        const auto alpha = static_cast<uint32_t>(entry.alpha);
        EXPECT_EQ(faces[0].vertices[0].diffuse, alpha << 24 | 0xB4B4B4u);
        EXPECT_EQ(faces[2].vertices[0].diffuse, 0xFFFFFFFFu);
        for (const SubmittedFace& face : faces) {
            EXPECT_EQ(face.destBlend, platform::Blend::One);
            EXPECT_EQ(face.texture, prim->m_texture[0]);
        }
        // The grey square's view is moved 0.01 away from the camera: it lies just behind the core.
        EXPECT_NEAR(faces[0].vertices[0].rhw, 1.0f / 200.01f, 1e-9f);
        // The two reciprocal depths differ by only about 2.5e-7, so the tolerance has to stay well
        // below that for the offset to be noticed.
        EXPECT_NEAR(faces[2].vertices[0].rhw, 1.0f / 200.0f, 1e-9f);
        // The white square is drawn last, and its flags are the ones that remain on the primitive.
        EXPECT_EQ(prim->m_renderFlags, 257);
    }
}

TEST_F(CameraGlowPrimsTest, GlowDrawsNothingWhileItsLayerIsOff) {
    CEffectPrim* prim = MakeGlowPrim(171);
    // Alpha and size are given usable values so that the layer's state is the one reason for
    // nothing being drawn.
    prim->m_layer[0].alpha = 200;
    prim->m_layer[0].fvalue = 10.0f;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

// ---- Id 172: flash ----

TEST_F(CameraGlowPrimsTest, FlashIsAFourHundredUnitSquareFacingTheCameraWithRedAndBlueSwapped) {
    // The alpha comes from the layer and replaces the colour's top byte: 0x80123456 keeps 12 34 56
    // in reverse order and gets 0x64, which is 100, in front.
    const struct {
        uint32_t color;
        uint32_t diffuse;
    } cases[] = {{0xFF0000FFu, 0x64FF0000u}, {0x80123456u, 0x64563412u}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.color);
        CEffectPrim* prim = MakePrim(172);
        prim->m_color = entry.color;
        prim->m_layer[0].state = 1;
        prim->m_layer[0].alpha = 100;
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 1000.0f};
        // The tile screen's step: camera angles, the owner's position, the frame count.
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(prim->m_pos, m_effect->m_pos);
        EXPECT_EQ(prim->m_layer[0].frame, 1);
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        // The vertex helper adds the common centre again, so the corners carry just the remaining
        // 800 units of depth.
        const C3dVector shift = m_effect->m_pos - kCameraGlowTestCentre;
        // The local y of -10 turns into a depth of +10, so the square stands 10 units behind the
        // effect, at 1010 from the camera.
        const std::array<C3dVector, 4> corners{
            CameraGlowFacing({-200, -10, -200}) + shift, CameraGlowFacing({200, -10, -200}) + shift,
            CameraGlowFacing({200, -10, 200}) + shift, CameraGlowFacing({-200, -10, 200}) + shift};
        ExpectCameraGlowQuad(faces, 0, corners);
        for (const SubmittedFace& face : faces) {
            EXPECT_EQ(face.vertices[0].diffuse, entry.diffuse);
            EXPECT_EQ(face.srcBlend, platform::Blend::SrcAlpha);
            // The flash covers what lies behind it according to its alpha, while the orb and the
            // glow add their light with a destination blend of One.
            EXPECT_EQ(face.destBlend, platform::Blend::InvSrcAlpha);
        }
    }
}

TEST_F(CameraGlowPrimsTest, FlashDrawsNothingWhileItsLayerIsOffOrDark) {
    const struct {
        uint8_t state;
        int16_t alpha;
    } cases[] = {{0, 100}, {1, 0}};
    for (const auto& entry : cases) {
        CEffectPrim* prim = MakeGlowPrim(172);
        prim->m_layer[0].state = entry.state;
        prim->m_layer[0].alpha = entry.alpha;
        EXPECT_TRUE(RenderFaces(*prim).empty());
    }
}

}  // namespace
