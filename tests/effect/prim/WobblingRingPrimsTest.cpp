/*
 * Checks how the layered ring prims step from frame to frame and which faces they submit. Stepping
 * tests fill a layer through SetRing, run Process for a number of frames and read the layer's
 * alpha, tilt, radius, angle or wall heights back. Drawing tests mostly set those same fields by
 * hand and call RenderFaces without a step, then compare the faces with ring geometry worked out
 * here in double precision and projected to the screen. The layer is the link between the halves:
 * Process writes the wall heights into values, and drawing turns them into the outer edge of the
 * wall.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/CTexture.h"
#include "PrimFixture.h"
#include "app/CClientState.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

using primtest::SubmittedFace;

// Off the origin on all three axes, so a ring drawn without its centre added, or with two axes
// swapped, lands on other screen positions.
const C3dVector kWobbleTestCentre{2.0f, -1.0f, 150.0f};

double WobbleTestSin(double degrees) { return std::sin(degrees * 3.14159265358979 / 180.0); }
double WobbleTestCos(double degrees) { return std::cos(degrees * 3.14159265358979 / 180.0); }

// A point of a ring relative to its centre: `reach` out at `angle`, at height `y`.
C3dVector WobbleTestRingPoint(double reach, double angle, double y) {
    // The ring lies in the x/z plane: angle 0 points along positive x and angle 90 along positive
    // z.
    return {static_cast<float>(reach * WobbleTestCos(angle)), static_cast<float>(y),
            static_cast<float>(reach * WobbleTestSin(angle))};
}

// The inner point (radius r, height y) and the point of wall height h at tilt t above it.
C3dVector WobbleTestInner(double radius, double angle, double y) {
    return WobbleTestRingPoint(radius, angle, y);
}
// Tilt 90 stands the wall upright over the inner ring, and smaller tilts lean it outwards. With
// radius 10, height 2 and tilt 60 the outer reach is 10 + 2 x 0.5 = 11 and y drops by 2 x 0.866 =
// 1.73.
C3dVector WobbleTestOuter(double radius, double angle, double y, double height, double tilt) {
    return WobbleTestRingPoint(radius + height * WobbleTestCos(tilt), angle,
                               y - height * WobbleTestSin(tilt));
}

// Compares in screen space, because submitted vertices are already projected. Only x and y are
// checked, within 0.05, which leaves room for the prim's single precision against the doubles used
// here.
void ExpectWobbleVertex(const TLVERTEX& vertex, const C3dVector& local,
                        const C3dVector& centre = kWobbleTestCentre) {
    const C3dVector world = centre + local;
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f);
    EXPECT_NEAR(vertex.y, expected.y, 0.05f);
}

// A wall segment: faces (previous inner, inner, outer) and (previous outer, outer, previous inner).
void ExpectWobbleSegment(const SubmittedFace& first, const SubmittedFace& second,
                         const C3dVector& previousInner, const C3dVector& inner, const C3dVector& outer,
                         const C3dVector& previousOuter, const C3dVector& centre = kWobbleTestCentre) {
    ExpectWobbleVertex(first.vertices[0], previousInner, centre);
    ExpectWobbleVertex(first.vertices[1], inner, centre);
    ExpectWobbleVertex(first.vertices[2], outer, centre);
    // Only the first vertex of the second face is compared, since it is the one corner of the
    // segment that the first face does not have.
    ExpectWobbleVertex(second.vertices[0], previousOuter, centre);
}

// The texture strip frame of a segment: u from index / 21 to (index + 1) / 21.
void ExpectWobbleStripFrame(const SubmittedFace& face, int32_t index) {
    // Only the first two vertices are read: they are the previous and the current inner point, so
    // their u values bound the segment's slice of the strip.
    EXPECT_NEAR(face.vertices[0].tu, static_cast<float>(index) / 21.0f, 1e-6f);
    EXPECT_NEAR(face.vertices[1].tu, static_cast<float>(index + 1) / 21.0f, 1e-6f);
}

class WobblingRingPrimsTest : public primtest::PrimTest {
protected:
    // The base set-up has to run first, because m_effect is used straight after it. Process takes
    // the prim's position from this effect, as the resting ring test shows.
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = kWobbleTestCentre;
    }

    // Gives the prim its own list of distinct textures, so that a test can tell by pointer which
    // one a frame selected. The count is a separate field from the list, which lets a test set a
    // count that does not match it.
    CEffectPrim* MakeRingPrim(int32_t primId, int32_t textures = 1) {
        CEffectPrim* prim = MakePrim(primId);
        prim->m_texture.clear();
        for (int32_t i = 0; i < textures; ++i) {
            // The prim keeps raw pointers, so the fixture holds the ownership. Each texture is
            // allocated on its own, and a growing vector therefore does not move the ones already
            // handed out.
            m_wobbleTextures.push_back(std::make_unique<CTexture>(1, 1, 0, CTexture::NoSurface{}));
            prim->m_texture.push_back(m_wobbleTextures.back().get());
        }
        prim->m_numTexture = textures;
        return prim;
    }

    // Maps ring terms onto the general layer fields: spin holds the arc, fvalue the radius, word
    // the tilt and size the base wall height. The frame is not set here, so tests that depend on
    // it assign it through the returned reference.
    static PrimLayer& SetRing(CEffectPrim& prim, size_t k, int16_t arc, int16_t angle, float radius,
                              int16_t tilt, float baseHeight, int16_t alpha) {
        PrimLayer& layer = prim.m_layer[k];
        // State 1 switches the layer on; a layer at state 0 is neither stepped nor drawn.
        layer.state = 1;
        layer.spin = arc;
        layer.angle = angle;
        layer.fvalue = radius;
        layer.word = tilt;
        layer.size = baseHeight;
        layer.alpha = alpha;
        return layer;
    }

    // Collects the textures of every prim made in one test, including those made in a loop over
    // cases.
    std::vector<std::unique_ptr<CTexture>> m_wobbleTextures;
};

// ---- Wall heights and steps ----

TEST_F(WobblingRingPrimsTest, WallHeightsWobbleAroundTheBaseHeightWithEachLayersPhase) {
    // The swing depends on the point as well as the frame: points 0 and 20 stay at the base height
    // because sin(0) and sin(180) are 0, and point 10 swings most. For layer 1 at amplitude 0.3,
    // point 10 stands at 8 + 8 x 0.3 x sin(101) = 10.36.
    const struct {
        int32_t primId;
        double amplitude;
    } cases[] = {{149, 0.3}, {173, 0.3}, {158, 0.15}, {144, 0.3}, {169, 0.3}};
    // Frame 11 after the step: phases 11 and 101 for layers 0 and 1, 2 x (11 + 90) and 2 x (11 + 135).
    const double phases[4] = {11.0, 101.0, 202.0, 292.0};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.primId);
        CEffectPrim* prim = MakeRingPrim(entry.primId);
        // Process advances the frame before the heights are computed, so starting at 10 gives the
        // phases of frame 11. All four layers run in one prim to show that their phases differ.
        for (size_t k = 0; k < 4; ++k) SetRing(*prim, k, 360, 0, 3.0f, 60, 8.0f, 0).frame = 10;
        ASSERT_TRUE(Process(*prim));
        for (size_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = prim->m_layer[k];
            ASSERT_EQ(layer.frame, 11);
            for (size_t j = 0; j < 21; ++j) {
                const double expected = 8.0 + 8.0 * WobbleTestSin(9.0 * static_cast<double>(j)) *
                                                  entry.amplitude * WobbleTestSin(phases[k]);
                EXPECT_NEAR(layer.values[j], expected, 1e-4) << "layer " << k << " point " << j;
            }
        }
    }
}

TEST_F(WobblingRingPrimsTest, TurningRingsTurnAndFadeInThenOutOverTheLifetime) {
    // Each row starts at angle 358 so that turning also tests the wrap. In the second row 40
    // frames turn the ring by 120 degrees, 358 + 120 - 360 = 118, while alpha stays at the 87
    // reached after 29 frames.
    const struct {
        int32_t primId;
        int32_t minimalEffects;
        int32_t startFrame;
        int16_t startAlpha;
        int32_t frames;
        int16_t alpha;
        int16_t angle;  // from 358
    } cases[] = {
        {149, 0, 0, 0, 29, 87, 85},   // + 3 a frame while the frame is below 30: 358 + 87 wraps to 85
        {149, 0, 0, 0, 40, 87, 118},  // no more from frame 30
        {149, 0, 0, 95, 3, 100, 7},   // capped at 100
        {149, 0, 53, 10, 5, 2, 13},   // frames 55 to 58 are past the lifetime 100 less 46: - 2 each
        {149, 0, 53, 10, 7, 0, 19},   // not below 0
        {149, 0, -2, 0, 2, 0, 358},   // nothing until the frame is positive
        {173, 0, 0, 140, 3, 150, 1},  // + 5 a frame, capped at 150; + 1 degree a frame
        {173, 1, 0, 0, 40, 80, 38},   // the minimal effects cap the fade-in at 80
        {173, 0, 53, 10, 5, 0, 3},    // - 4 a frame late in the lifetime, not below 0
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message()
                     << entry.primId << " from frame " << entry.startFrame << " for " << entry.frames);
        // Written for every row, zero included, so that the minimal effects of one row do not
        // carry over into the next.
        GetClientState().m_minEffect = entry.minimalEffects;
        CEffectPrim* prim = MakeRingPrim(entry.primId);
        prim->m_lifeTime = 100;
        PrimLayer& layer = SetRing(*prim, 2, 360, 358, 5.0f, 90, 6.0f, entry.startAlpha);
        // Set after SetRing and before the first step. From frame 53 with lifetime 100, frame 54
        // changes no alpha and frames 55 to 58 take off 4 x 2, so 10 becomes 2.
        layer.frame = entry.startFrame;
        ASSERT_TRUE(Process(*prim, entry.frames));
        EXPECT_EQ(layer.alpha, entry.alpha);
        EXPECT_EQ(layer.angle, entry.angle);
        EXPECT_EQ(layer.frame, entry.startFrame + entry.frames);
    }
}

TEST_F(WobblingRingPrimsTest, BloomingRingBrightensWhileItWidensThenFadesAndStartsAgain) {
    CEffectPrim* prim = MakeRingPrim(158);
    // Starts exactly at the values a restart would set, so the first cycle here matches the later
    // ones.
    PrimLayer& layer = SetRing(*prim, 0, 360, 0, 2.87f, 74, 5.0f, 0);
    // The radius grows by 0.07 a frame in single precision: 2.87 + 9 x 0.07 stays just below 3.5.
    for (int32_t frame = 1; frame <= 9; ++frame) {
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.alpha, 10 * frame) << frame;
    }
    EXPECT_LT(layer.fvalue, 3.5f);
    // The tilt falls by one degree a frame: 74 - 9 = 65.
    EXPECT_EQ(layer.word, 65);
    // Past the limit the ring fades by 3 a frame until it is out at frame 39 ...
    ASSERT_TRUE(Process(*prim));
    // The tenth step takes the radius to about 3.57, past 3.5, so alpha turns from rising to
    // falling: 90 - 3 = 87.
    EXPECT_EQ(layer.alpha, 87);
    ASSERT_TRUE(Process(*prim, 28));
    // 28 more steps take off 84, which leaves 3, one step short of the restart. The radius keeps
    // growing during the fade.
    EXPECT_EQ(layer.alpha, 3);
    EXPECT_NEAR(layer.fvalue, 2.87f + 38 * 0.07f, 1e-4f);
    ASSERT_TRUE(Process(*prim));
    // ... and then starts again at radius 2.87 with the tilt 74.
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_FLOAT_EQ(layer.fvalue, 2.87f);
    EXPECT_EQ(layer.word, 74);
    ASSERT_TRUE(Process(*prim));
    // The restart step itself leaves alpha at 0; brightening by 10 begins with the step after it.
    EXPECT_EQ(layer.alpha, 10);
    EXPECT_EQ(layer.word, 73);
}

TEST_F(WobblingRingPrimsTest, BloomingRingsTiltNoLowerThanTenAndThenDarken) {
    CEffectPrim* prim = MakeRingPrim(158);
    // The radius is small enough for the ring to brighten throughout, so the drop in alpha below
    // can come only from the tilt reaching its floor.
    PrimLayer& layer = SetRing(*prim, 1, 360, 0, 1.0f, 12, 5.0f, 50);
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(layer.word, 10);
    EXPECT_EQ(layer.alpha, 70);
    // The third step would take the tilt to 9. It is held at 10 and alpha is cleared before the
    // usual 10 is added, so the result is 10 and not 80.
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.word, 10);
    EXPECT_EQ(layer.alpha, 10);  // the tilt fell below 10: counted from alpha 0
}

TEST_F(WobblingRingPrimsTest, LateBloomingRingStopsStartingAgainThirtyFramesBeforeTheEnd) {
    // The two rows sit on either side of the boundary. Starting at 68, the step reaches frame 69,
    // still below 100 - 30, and the ring restarts; starting at 69 it reaches frame 70 and does
    // not.
    const struct {
        int32_t startFrame;
        bool restarts;
    } cases[] = {{68, true}, {69, false}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.startFrame);
        CEffectPrim* prim = MakeRingPrim(144);
        prim->m_lifeTime = 100;
        // Alpha 2 is less than one fade step of 3, so the very first step puts the ring out and
        // forces the decision whether to restart.
        PrimLayer& layer = SetRing(*prim, 0, 360, 0, 4.5f, 50, 5.0f, 2);
        layer.frame = entry.startFrame;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.alpha, 0);
        // This prim restarts at radius 3.37, not at the 2.87 of prim 158. Without a restart the
        // radius just grows by its usual 0.07, from 4.5 to 4.57.
        EXPECT_FLOAT_EQ(layer.fvalue, entry.restarts ? 3.37f : 4.57f);
        EXPECT_EQ(layer.word, entry.restarts ? 74 : 49);
        ASSERT_TRUE(Process(*prim, 5));
        // A ring that did not start again stays dark to the end.
        EXPECT_EQ(layer.alpha, entry.restarts ? 50 : 0);
    }
}

TEST_F(WobblingRingPrimsTest, RestingRingWidensFromItsRestRadiusFadesOneUnitOutAndReturns) {
    const struct {
        int32_t frame;
        float radius;
        int16_t tilt;
        int16_t alpha;
        float radiusAfter;
        int16_t tiltAfter;
        int16_t alphaAfter;
    } cases[] = {
        {-5, 5.0f, 74, 195, 5.04f, 73, 200},  // brightens by 10 up to 200, whatever the frame
        {3, 6.0f, 40, 50, 6.04f, 39, 48},     // one unit past the rest radius 5: fades by 2
        {3, 6.0f, 40, 2, 5.0f, 74, 0},        // faded out: back to the rest radius, tilt 74
        {3, 5.0f, 10, 90, 5.04f, 10, 10},     // the tilt stops at 10 and the ring goes dark first
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.radius << " " << entry.tilt << " " << entry.alpha);
        CEffectPrim* prim = MakeRingPrim(169);
        PrimLayer& layer = SetRing(*prim, 3, 360, 0, entry.radius, entry.tilt, 5.0f, entry.alpha);
        layer.frame = entry.frame;
        // The rest radius is stored in the layer's point[1].x. It sets both where fading begins,
        // one unit further out, and the radius the ring returns to.
        layer.point[1].x = 5.0f;
        ASSERT_TRUE(Process(*prim));
        EXPECT_NEAR(layer.fvalue, entry.radiusAfter, 1e-5f);
        EXPECT_EQ(layer.word, entry.tiltAfter);
        EXPECT_EQ(layer.alpha, entry.alphaAfter);
    }
}

TEST_F(WobblingRingPrimsTest, RestingRingFollowsItsOwnerAndIsDrawnAsTenSegmentRings) {
    CEffectPrim* prim = MakeRingPrim(169);
    SetRing(*prim, 0, 360, 0, 5.0f, 74, 5.0f, 100).point[1].x = 5.0f;
    // The effect is moved after the prim was made, so the prim can match it only if Process copies
    // the position again.
    m_effect->m_pos = C3dVector{-4.0f, 0.0f, 120.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_pos, m_effect->m_pos);
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    // Two faces for each wall segment, so ten segments give 20.
    EXPECT_EQ(faces.size(), 20u);
}

TEST_F(WobblingRingPrimsTest, DriftingRingPulsesFlatterAndSmallerUntilItSwitchesItselfOff) {
    CEffectPrim* prim = MakeRingPrim(146);
    // A pulse is 32 frames long: 9 x 25 = 225 going up, then 22 steps of 10 leave 5 at frame 31,
    // and the next step goes below 0.
    PrimLayer& layer = SetRing(*prim, 1, 360, 0, 10.0f, 80, 10.0f, 0);
    ASSERT_TRUE(Process(*prim, 9));
    EXPECT_EQ(layer.alpha, 225);  // + 25 a frame for 9 frames
    ASSERT_TRUE(Process(*prim, 22));
    EXPECT_EQ(layer.alpha, 5);  // - 10 a frame from frame 10
    ASSERT_TRUE(Process(*prim));
    // Below 0 at frame 32: the next pulse is 20 degrees flatter and 0.4 smaller.
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_EQ(layer.frame, 0);
    EXPECT_EQ(layer.word, 60);
    EXPECT_NEAR(layer.fvalue, 9.6f, 1e-5f);
    EXPECT_EQ(layer.state, 1);
    // Stops one frame short of the end of the second pulse, to show that the layer is switched off
    // by the end of a pulse and not during it.
    ASSERT_TRUE(Process(*prim, 31));
    EXPECT_EQ(layer.state, 1);
    ASSERT_TRUE(Process(*prim));
    // The second pulse ends at a tilt of 40, below 41: the layer is off.
    EXPECT_EQ(layer.state, 0);
    EXPECT_EQ(layer.word, 40);
    EXPECT_NEAR(layer.fvalue, 9.2f, 1e-5f);
    // The prim itself goes on running after its layer is off, but the layer's frame no longer
    // advances.
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_EQ(layer.frame, 0);
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

TEST_F(WobblingRingPrimsTest, DriftingRingFadesInOnlyToHalfWithTheMinimalEffects) {
    GetClientState().m_minEffect = 1;
    CEffectPrim* prim = MakeRingPrim(146);
    PrimLayer& layer = SetRing(*prim, 0, 360, 0, 10.0f, 80, 10.0f, 0);
    ASSERT_TRUE(Process(*prim, 9));
    // Five steps of 25 would already reach 125, so after nine steps alpha is being held there. The
    // fade-out keeps its rate of 10, which ends this pulse ten frames sooner than a full one.
    EXPECT_EQ(layer.alpha, 125);
    ASSERT_TRUE(Process(*prim, 13));
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_EQ(layer.word, 60);  // 125 - 13 x 10 went below 0 at frame 22
}

TEST_F(WobblingRingPrimsTest, DriftingRingDriftsFifteenDegreesBeforeItsAngleAndRisesOverSixteenFrames) {
    CEffectPrim* prim = MakeRingPrim(146);
    PrimLayer& layer = SetRing(*prim, 0, 360, 105, 10.0f, 80, 10.0f, 0);
    ASSERT_TRUE(Process(*prim, 5));
    // Heading 90: one unit along z a frame.
    EXPECT_NEAR(layer.point[1].x, 0.0f, 1e-5f);
    // Drift adds up in point[1], so five frames give a z of 5 while x stays at 0.
    EXPECT_NEAR(layer.point[1].z, 5.0f, 1e-5f);
    // Frame 5: the wall is sin(30) = 0.5 of its height; the ends are lower.
    const float shares[21] = {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1,    1,    1,    1,   1,
                              1,    1,    1,    1,    0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f};
    // The shares are fixed along the arc and scale with the rise: at frame 5 the middle points
    // stand at 5 and both ends at 2. At frame 16 the same shares apply to the full base height of
    // 10.
    for (size_t j = 0; j < 21; ++j) EXPECT_NEAR(layer.values[j], 5.0f * shares[j], 1e-5f) << j;
    ASSERT_TRUE(Process(*prim, 11));
    for (size_t j = 0; j < 21; ++j) EXPECT_NEAR(layer.values[j], 10.0f * shares[j], 1e-5f) << j;

    // An angle past 359 drifts from 355 and is brought back below 360.
    CEffectPrim* turned = MakeRingPrim(146);
    PrimLayer& past = SetRing(*turned, 0, 360, 370, 10.0f, 80, 10.0f, 0);
    ASSERT_TRUE(Process(*turned));
    // 370 - 15 = 355 is the heading, and the stored angle becomes 370 - 360 = 10.
    EXPECT_EQ(past.angle, 10);
    EXPECT_NEAR(past.point[1].x, static_cast<float>(WobbleTestCos(355)), 1e-5f);
    EXPECT_NEAR(past.point[1].z, static_cast<float>(WobbleTestSin(355)), 1e-5f);
}

// ---- Ring drawings ----

TEST_F(WobblingRingPrimsTest, BloomingRingIsTwentyWallSegmentsClosingOnItsFirstPoint) {
    CEffectPrim* prim = MakeRingPrim(158, 3);
    // RenderFaces runs here without a Process call, so the centre has to be set on the prim by
    // hand.
    prim->m_pos = kWobbleTestCentre;
    prim->m_scale = 4.0f;
    PrimLayer& layer = SetRing(*prim, 2, 360, 30, 10.0f, 60, 0.0f, 100);
    layer.frame = 4;
    // Every point gets its own height, so a segment that used a neighbour's height, or one height
    // for both of its ends, would fail.
    for (size_t j = 0; j < 21; ++j) layer.values[j] = 2.0f + 0.5f * static_cast<float>(j);
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);
    for (size_t i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        const double previousAngle = 30.0 + 18.0 * static_cast<double>(i - 1);
        const double angle = 30.0 + 18.0 * static_cast<double>(i);
        const double previousHeight = 2.0 + 0.5 * static_cast<double>(i - 1);
        const double height = 2.0 + 0.5 * static_cast<double>(i);
        const SubmittedFace& first = faces[2 * (i - 1)];
        const SubmittedFace& second = faces[2 * (i - 1) + 1];
        // The inner points are expected at y 5 relative to the prim's position. Each segment takes
        // the outer point of the previous segment as its own previous outer point.
        ExpectWobbleSegment(first, second, WobbleTestInner(10, previousAngle, 5),
                            WobbleTestInner(10, angle, 5), WobbleTestOuter(10, angle, 5, height, 60),
                            WobbleTestOuter(10, previousAngle, 5, previousHeight, 60));
        ExpectWobbleStripFrame(first, static_cast<int32_t>(i) - 1);
        EXPECT_EQ(first.vertices[0].diffuse, 0x646464FFu);  // preset 4 at alpha 100
        EXPECT_EQ(first.destBlend, platform::Blend::One);
        EXPECT_EQ(first.texture, prim->m_texture[1]);  // frame 4 of 3 textures
    }
    // The last point lies exactly on the first.
    EXPECT_FLOAT_EQ(faces[38].vertices[1].x, faces[0].vertices[0].x);
    // Only the inner points meet. The outer ones differ in this test, because the first wall
    // height is 2 and the last is 12.
    EXPECT_FLOAT_EQ(faces[38].vertices[1].y, faces[0].vertices[0].y);
}

TEST_F(WobblingRingPrimsTest, RingArcSetsTheStepAndArcsTooSmallForOneDegreeDrawNothing) {
    // The step is arc / 20 in whole degrees, and points run from 0 up to and including the arc.
    // Arc 359 gives step 17 with points at 0 to 357, which is 22 points and 21 segments; arc 90
    // gives step 4, 23 points and 22 segments.
    const struct {
        int16_t arc;
        size_t quads;
        int32_t lastIndex;
    } cases[] = {
        {360, 20, 19}, {359, 21, 19},  // step 17: 22 points, the point index stays at 20 for the last
        {90, 22, 19},                  // step 4: points at 0 to 88
        {20, 20, 19},                  // step 1
        {19, 0, 0},                    // no whole step: nothing, and no endless loop
        {0, 0, 0},     {-40, 0, 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.arc);
        CEffectPrim* prim = MakeRingPrim(173);
        PrimLayer& layer = SetRing(*prim, 0, entry.arc, 0, 10.0f, 90, 4.0f, 100);
        layer.frame = 1;
        layer.values.fill(4.0f);
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2 * entry.quads);
        // With no faces the index arithmetic below would wrap around, so these rows end here.
        if (entry.quads == 0) continue;
        ExpectWobbleStripFrame(faces[faces.size() - 2], entry.lastIndex);
        // The segment before the last one starts four faces from the end. Once a ring has more
        // than 20 segments, the held point index makes it repeat the last strip frame.
        ExpectWobbleStripFrame(faces[faces.size() - 4], entry.quads > 20 ? 19 : 18);
    }
}

TEST_F(WobblingRingPrimsTest, RingsStandAtTheirKindsHeightAndSomeWaitForTheirFirstFrame) {
    // Prims 158 and 173 need frame 1 before they draw, while 144 draws at frame 0 already. For 144
    // the base height also picks the inner y: 6.001 gives -2 and 24.001 gives -1, but exactly 24
    // gives 0.
    const struct {
        int32_t primId;
        float baseHeight;
        int32_t frame;
        bool drawn;
        float innerY;
    } cases[] = {
        {158, 8.0f, 1, true, 5.0f},     {173, 8.0f, 1, true, 5.0f},  {158, 8.0f, 0, false, 0.0f},
        {173, 8.0f, 0, false, 0.0f},    {144, 8.0f, 0, true, 0.0f},  {144, 6.001f, 1, true, -2.0f},
        {144, 24.001f, 1, true, -1.0f}, {144, 24.0f, 1, true, 0.0f},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message()
                     << entry.primId << " height " << entry.baseHeight << " frame " << entry.frame);
        CEffectPrim* prim = MakeRingPrim(entry.primId);
        prim->m_pos = kWobbleTestCentre;
        PrimLayer& layer = SetRing(*prim, 0, 360, 0, 10.0f, 90, entry.baseHeight, 100);
        layer.frame = entry.frame;
        // Drawing reads the wall height from values and not from the base height, so all rows
        // share a wall of 3 whatever their base height is.
        layer.values.fill(3.0f);
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        if (!entry.drawn) {
            EXPECT_TRUE(faces.empty());
            continue;
        }
        ASSERT_EQ(faces.size(), 40u);
        ExpectWobbleSegment(
            faces[0], faces[1], WobbleTestInner(10, 0, entry.innerY), WobbleTestInner(10, 18, entry.innerY),
            WobbleTestOuter(10, 18, entry.innerY, 3, 90), WobbleTestOuter(10, 0, entry.innerY, 3, 90));
    }
}

TEST_F(WobblingRingPrimsTest, TwoPassRingDrawsAWhitePassAndAColourKindPassPerSegment) {
    constexpr uint32_t kOne = platform::Blend::One;
    // The colour pass multiplies the layer's alpha by 3 for kinds up to 3, capped at 255 as in 3 x
    // 100, and by 2 for kinds 4 to 9. With minimal effects kind 9 keeps the layer's alpha
    // unchanged.
    const struct {
        int16_t kind;
        int32_t minimalEffects;
        int16_t alpha;
        uint32_t rgb;
        uint32_t colorAlpha;
        float preset;
    } cases[] = {
        {0, 0, 100, 0x0000FF, 255, 17.0f},
        {-3, 0, 60, 0x0000FF, 180, 17.0f},
        {2, 0, 60, 0x0000FF, 180, 17.0f},
        {3, 0, 60, 0xFF0000, 180, 18.0f},
        {4, 0, 60, 0x00FF00, 120, 19.0f},
        {5, 0, 60, 0xFFFF00, 120, 20.0f},
        {6, 0, 60, 0xFFFFFF, 120, 5.0f},
        {7, 0, 60, 0xFF00FF, 120, 21.0f},
        {8, 0, 60, 0x00FFFF, 120, 22.0f},
        {9, 0, 60, 0x551EB9, 120, 30.0f},
        {9, 1, 60, 0x551EB9, 60, 30.0f},
        // An unknown kind keeps the white pass's preset 0 at the layer's alpha.
        {12, 0, 60, 0xFFFFFF, 60, 0.0f},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << entry.kind << " minimal " << entry.minimalEffects);
        GetClientState().m_minEffect = entry.minimalEffects;
        CEffectPrim* prim = MakeRingPrim(149, 3);
        prim->m_pos = kWobbleTestCentre;
        PrimLayer& layer = SetRing(*prim, 1, 360, 40, 10.0f, 90, 0.0f, entry.alpha);
        // The layer's viewAngle field carries the colour kind for this prim.
        layer.viewAngle = entry.kind;
        layer.frame = 7;
        layer.values.fill(3.0f);
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 80u);
        const auto alpha = static_cast<uint32_t>(entry.alpha);
        for (size_t segment = 0; segment < 20; ++segment) {
            // Each segment submits four faces, the white pair and then the coloured pair, so the
            // passes alternate along the ring and do not form two complete rings one after the
            // other.
            const SubmittedFace& white = faces[4 * segment];
            const SubmittedFace& colored = faces[4 * segment + 2];
            EXPECT_EQ(white.vertices[0].diffuse, alpha << 24 | 0xFFFFFFu) << segment;
            EXPECT_EQ(white.destBlend, platform::Blend::InvSrcAlpha);
            EXPECT_EQ(colored.vertices[0].diffuse, entry.colorAlpha << 24 | entry.rgb) << segment;
            EXPECT_EQ(colored.destBlend, entry.preset == 0.0f ? platform::Blend::InvSrcAlpha : kOne);
            EXPECT_EQ(white.texture, prim->m_texture[1]);  // frame 7 of 3 textures
            EXPECT_EQ(colored.texture, prim->m_texture[1]);
            ExpectWobbleStripFrame(white, static_cast<int32_t>(segment));
            ExpectWobbleStripFrame(colored, static_cast<int32_t>(segment));
        }
        // The inner ring is widened by sin(angle): 10 + sin 40.
        const double inner = 10.0 + WobbleTestSin(40);
        ExpectWobbleSegment(faces[0], faces[1], WobbleTestInner(inner, 40, 0), WobbleTestInner(inner, 58, 0),
                            WobbleTestOuter(inner, 58, 0, 3, 90), WobbleTestOuter(inner, 40, 0, 3, 90));
        // Drawing writes the chosen preset into m_scale, so after the call it still holds that of
        // the last colour pass.
        EXPECT_FLOAT_EQ(prim->m_scale, entry.preset);
    }
}

TEST_F(WobblingRingPrimsTest, TwoPassRingOfKindTenDrawsOnlyTheColourPassWithASlowerTexture) {
    CEffectPrim* prim = MakeRingPrim(149, 3);
    PrimLayer& layer = SetRing(*prim, 0, 360, 0, 10.0f, 90, 0.0f, 50);
    layer.viewAngle = 10;
    layer.frame = 7;
    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    // Half the faces of the other kinds, as the white pass is left out.
    ASSERT_EQ(faces.size(), 40u);
    for (const SubmittedFace& face : faces) {
        EXPECT_EQ(face.vertices[0].diffuse, 150u << 24 | 0xFF6464u);  // preset 6, alpha 3 x 50
        EXPECT_EQ(face.texture, prim->m_texture[2]);                  // frame 7 / 3 = 2
    }
}

TEST_F(WobblingRingPrimsTest, DriftingRingsAllMoveByTheDriftOfLayerZeroInTheirOwnColours) {
    CEffectPrim* prim = MakeRingPrim(146);
    prim->m_pos = kWobbleTestCentre;
    PrimLayer& first = SetRing(*prim, 0, 360, 0, 10.0f, 90, 0.0f, 100);
    first.frame = 3;
    first.values.fill(4.0f);
    // The outer edge moves by the whole drift and the inner edge by three quarters of it, both
    // against its direction. For (4, 0, -2) these are (4, 0, -2) and (3, 0, -1.5), which are
    // subtracted below.
    first.point[1] = C3dVector{4.0f, 0.0f, -2.0f};
    // For this prim point[3].x holds the colour preset, which is why each layer can have its own
    // colour.
    first.point[3].x = 18.0f;
    PrimLayer& second = SetRing(*prim, 3, 360, 0, 6.0f, 90, 0.0f, 80);
    second.frame = 3;
    second.values.fill(4.0f);
    second.point[1] = C3dVector{50.0f, 0.0f, 50.0f};  // only layer 0's drift counts
    second.point[3].x = 19.0f;
    PrimLayer& waiting = SetRing(*prim, 1, 360, 0, 8.0f, 90, 0.0f, 80);
    // A layer at frame 0 is not drawn yet, so the total is two rings of 40 faces and layer 3
    // starts at face 40.
    waiting.frame = 0;

    const std::vector<SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 80u);
    const C3dVector innerShift{3.0f, 0.0f, -1.5f};
    const C3dVector outerShift{4.0f, 0.0f, -2.0f};
    ExpectWobbleSegment(
        faces[0], faces[1], WobbleTestInner(10, 0, 0) - innerShift, WobbleTestInner(10, 18, 0) - innerShift,
        WobbleTestOuter(10, 18, 0, 4, 90) - outerShift, WobbleTestOuter(10, 0, 0, 4, 90) - outerShift);
    ExpectWobbleSegment(faces[40], faces[41], WobbleTestInner(6, 0, 0) - innerShift,
                        WobbleTestInner(6, 18, 0) - innerShift, WobbleTestOuter(6, 18, 0, 4, 90) - outerShift,
                        WobbleTestOuter(6, 0, 0, 4, 90) - outerShift);
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0x64FF0000u);   // preset 18
    EXPECT_EQ(faces[40].vertices[0].diffuse, 0x5000FF00u);  // preset 19
}

TEST_F(WobblingRingPrimsTest, RingsOfAScriptWithoutATextureCountDrawTheirFirstTexture) {
    const int32_t counts[] = {0, -2};
    for (const int32_t count : counts) {
        SCOPED_TRACE(count);
        // Two textures are in the list, so picking the first one is a real choice and not the only
        // one possible.
        CEffectPrim* prim = MakeRingPrim(149, 2);
        prim->m_numTexture = count;  // the frame is taken modulo the count: never by zero
        PrimLayer& layer = SetRing(*prim, 0, 360, 0, 10.0f, 90, 4.0f, 50);
        layer.frame = 5;
        const std::vector<SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 80u);
        EXPECT_EQ(faces[0].texture, prim->m_texture[0]);
    }
}

TEST_F(WobblingRingPrimsTest, WobblingRingsEndWithTheirLifetime) {
    const int32_t ids[] = {149, 173, 158, 144, 169, 146};
    for (const int32_t primId : ids) {
        SCOPED_TRACE(primId);
        CEffectPrim* prim = MakeRingPrim(primId);
        // point[1].x is filled for prim 169, which reads its rest radius from there; the same
        // set-up then serves every id.
        SetRing(*prim, 0, 360, 0, 3.0f, 74, 5.0f, 0).point[1].x = 3.0f;
        prim->m_lifeTime = 60;
        EXPECT_TRUE(Process(*prim, 60));
        // The lifetime is inclusive: frame 60 still returns true, and only the step to frame 61
        // ends the prim.
        EXPECT_FALSE(Process(*prim));
    }
}

}  // namespace
