/*
 * Runs ring band primitives of the kinds 107, 108, 113, 118 and 139 frame by frame and compares
 * their layer fields with values worked out by hand. A test makes a prim, switches on the layers
 * it needs, advances it with Process and then reads the layer fields or the submitted faces.
 * Frames add up on the same prim, so an expected value belongs to the total of all Process calls
 * so far, not to the last count. Changing one count therefore shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

// The owner effect stands in front of the default camera; the kinds follow it.
const C3dVector kBandStepTestCentre{0.0f, 0.0f, 100.0f};

// sin(9j) of segment j.
float BandStepTestProfile(size_t segment) { return SinDeg(static_cast<int32_t>(segment) * 9); }

class RingBandStepPrimsTest : public primtest::PrimTest {
protected:
    // The owner is placed before the prim is made. The life time of 1000 outlasts the longest run
    // here, 300 frames, so no Process call fails for age; the test about the end of life sets a
    // shorter one itself.
    CEffectPrim* MakeBandStepPrim(int32_t primId) {
        m_effect->m_pos = kBandStepTestCentre;
        CEffectPrim* prim = MakePrim(primId);
        prim->AddTexture("effect\\ring_blue.tga");
        prim->m_lifeTime = 1000;
        return prim;
    }

    // A full circle band of radius `radius` at the tilt `tilt`.
    static PrimLayer& SetBandStep(CEffectPrim& prim, size_t k, float radius, int16_t tilt, float size,
                                  int16_t alpha = 0) {
        // Writes into the prim's own layer and returns a reference to it, so later checks read
        // live values. The frame counter, angle, heights (values) and settled flags (bytes) are
        // not touched; a test that needs them sets them itself.
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.spin = 360;
        layer.fvalue = radius;
        layer.word = tilt;
        layer.size = size;
        layer.alpha = alpha;
        return layer;
    }
};

TEST_F(RingBandStepPrimsTest, WaveRingWidensRisesTiltsAndEndsAtItsFirstRestartAfterFrameFifty) {
    CEffectPrim* prim = MakeBandStepPrim(107);
    PrimLayer& layer = SetBandStep(*prim, 0, 3.0f, 90, 0.0f);
    layer.bytes[5] = 1;  // a segment that does not follow the step
    layer.values[5] = 7.0f;
    float radius = 3.0f;
    // Adds 0.1f fifty times rather than using 3 + 5, so that the expected radius carries the same
    // kind of float rounding as a radius stepped per frame.
    for (int32_t frame = 1; frame <= 50; ++frame) radius += 0.1f;
    ASSERT_TRUE(Process(*prim, 50));
    EXPECT_EQ(prim->m_pos.z, kBandStepTestCentre.z);
    EXPECT_FLOAT_EQ(layer.fvalue, radius);
    EXPECT_NEAR(layer.size, 10.0f, 0.0001f);
    // The tilt has lost 25 in 50 frames, and frame 51 below takes one more, so it moves at half
    // the frame rate.
    EXPECT_EQ(layer.word, 65);
    EXPECT_EQ(layer.alpha, 100);  // + 2 per frame while the wall rises
    EXPECT_FLOAT_EQ(layer.values[0], layer.size);
    EXPECT_FLOAT_EQ(layer.values[20], layer.size);
    EXPECT_FLOAT_EQ(layer.values[5], 7.0f);

    // The ring band drawing shows it: inner circle of the radius, outer
    // edge `size` out at the tilt 65, in the colour preset 1.
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);
    // With radius 8, size 10 and tilt 65 the outer edge lies about 8 + 4.23 = 12.23 from the axis
    // and 9.06 along negative y. The corner checked is the one at 18 degrees, one twentieth of the
    // circle.
    const float out = radius + layer.size * CosDeg(65);
    const C3dVector outer =
        kBandStepTestCentre + C3dVector{out * CosDeg(18), -layer.size * SinDeg(65), out * SinDeg(18)};
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(outer.x, outer.y, outer.z);
    EXPECT_NEAR(faces[0].vertices[2].x, expected.x, 0.05f);
    EXPECT_NEAR(faces[0].vertices[2].y, expected.y, 0.05f);
    // The top byte 0x64 is 100, the layer alpha checked above; the lower three bytes are the
    // colour.
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0x64FFAFAFu);

    ASSERT_TRUE(Process(*prim));  // frame 51: past the middle, the wall falls
    EXPECT_NEAR(layer.size, 9.8f, 0.0001f);
    EXPECT_EQ(layer.alpha, 98);
    EXPECT_EQ(layer.word, 64);

    // Adds the steps of frames 51 to 99, so radius is now the value just before frame 100, about
    // 12.9.
    for (int32_t frame = 51; frame < 100; ++frame) radius += 0.1f;
    ASSERT_TRUE(Process(*prim, 48));
    EXPECT_EQ(layer.state, 1);
    ASSERT_TRUE(Process(*prim));  // frame 100: the radius reaches 13
    // Guards the test's own arithmetic: if rounding left the sum short of 13, the restart would
    // fall on a later frame than the checks below assume.
    ASSERT_GE(radius + 0.1f, 13.0f);
    // The restart puts radius and tilt back to 3 and 90 but also switches the layer off, so
    // nothing is drawn although Process still succeeds.
    EXPECT_EQ(layer.state, 0);
    EXPECT_FLOAT_EQ(layer.fvalue, 3.0f);
    EXPECT_EQ(layer.alpha, 2);
    EXPECT_EQ(layer.word, 90);
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

TEST_F(RingBandStepPrimsTest, WaveRingRestartingBeforeFrameFiftyGoesOn) {
    CEffectPrim* prim = MakeBandStepPrim(107);
    // 12.95 + 0.1 passes 13 on the first frame, well before frame 50, so the layer restarts and
    // stays on. The alpha becomes 2 whatever it was, here 60.
    PrimLayer& layer = SetBandStep(*prim, 0, 12.95f, 40, 0.0f, 60);
    PrimLayer& off = prim->m_layer[1];
    // Layer 1 is not switched on, so neither its frame counter nor its radius may move.
    off.fvalue = 5.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.state, 1);
    EXPECT_FLOAT_EQ(layer.fvalue, 3.0f);
    EXPECT_EQ(layer.alpha, 2);
    EXPECT_EQ(off.frame, 0);
    EXPECT_FLOAT_EQ(off.fvalue, 5.0f);
}

TEST_F(RingBandStepPrimsTest, BreathingWallRisesInNinetyFramesThenBreathesAroundItsBaseAmplitude) {
    CEffectPrim* prim = MakeBandStepPrim(108);
    PrimLayer& layer = SetBandStep(*prim, 0, 10.0f, -20, 0.0f);
    // The base amplitude the wall breathes around; the size starts at 0 and is computed from this
    // value on the first frame.
    layer.point[1].y = 6.0f;
    layer.angle = 400;
    layer.bytes[3] = 1;  // settled: left alone
    layer.values[3] = 1.5f;
    ASSERT_TRUE(Process(*prim));
    // Angle and tilt are brought into one turn from either side: 400 - 360 = 40 and -20 + 360 =
    // 340.
    EXPECT_EQ(layer.angle, 40);
    EXPECT_EQ(layer.word, 340);
    EXPECT_FLOAT_EQ(layer.size, 6.0f + 2.5f * SinDeg(4));

    ASSERT_TRUE(Process(*prim, 29));  // frame 30
    EXPECT_FLOAT_EQ(layer.size, 6.0f + 2.5f * SinDeg(120));
    for (size_t j : {0u, 5u, 10u, 20u}) {
        SCOPED_TRACE(j);
        // The factor 0.5 is sin(30): while rising, a height is size * sin(9j) * sin(frame).
        // Segment 10 stands at about 8.17 * 1 * 0.5 = 4.08, and segments 0 and 20 at 0.
        EXPECT_NEAR(layer.values[j], layer.size * BandStepTestProfile(j) * 0.5f, 0.0001f);
    }
    EXPECT_FLOAT_EQ(layer.values[3], 1.5f);
    EXPECT_EQ(layer.alpha, 95);  // + 5 on frames 1 to 19

    float lowest = 100.0f;
    float highest = 0.0f;
    for (int32_t frame = 31; frame <= 300; ++frame) {
        ASSERT_TRUE(Process(*prim));
        lowest = std::min(lowest, layer.size);
        highest = std::max(layer.size, highest);
        // The breathing phase is 4 degrees a frame, so these frames give 180, 360 and 540 degrees,
        // where the sine is 0 and the size equals its base.
        if (frame == 45 || frame == 90 || frame == 135) {
            EXPECT_FLOAT_EQ(layer.size, 6.0f) << frame;
        }
        if (frame == 112) {
            // 4 * 112 = 448 degrees, which is 88 after one full turn.
            EXPECT_FLOAT_EQ(layer.size, 6.0f + 2.5f * SinDeg(88));
        }
        if (frame > 90) {
            // Once risen, every unsettled segment stands at its full height.
            EXPECT_FLOAT_EQ(layer.values[10], layer.size) << frame;
            EXPECT_FLOAT_EQ(layer.values[6], layer.size * BandStepTestProfile(6)) << frame;
        }
    }
    // The phase moves in steps of 4 degrees and never lands on 90 or 270. The nearest is 2 degrees
    // off, where 2.5 * sin(88) is about 2.4985, hence the tolerance of 0.002.
    EXPECT_NEAR(lowest, 3.5f, 0.002f);
    EXPECT_NEAR(highest, 8.5f, 0.002f);
    // From 95 the fade reaches 0 at frame 205; the remaining 95 frames check that it does not go
    // below.
    EXPECT_EQ(layer.alpha, 0);  // - 1 from frame 111
    EXPECT_FLOAT_EQ(layer.values[3], 1.5f);
    EXPECT_EQ(layer.bytes[10], 0);
}

TEST_F(RingBandStepPrimsTest, BreathingWallAlphaRisesToAtMostOneHundredEightyAndFadesFromFrame111) {
    CEffectPrim* prim = MakeBandStepPrim(108);
    PrimLayer& layer = SetBandStep(*prim, 0, 10.0f, 90, 0.0f, 170);
    layer.word = 370;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.alpha, 175);
    EXPECT_EQ(layer.word, 10);
    ASSERT_TRUE(Process(*prim, 109));  // frame 110
    // 170 plus 5 a frame would pass 180 on the third frame, so this shows the cap, which holds
    // until the fade starts.
    EXPECT_EQ(layer.alpha, 180);
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(layer.alpha, 178);
}

TEST_F(RingBandStepPrimsTest, ClosingWallTurnsClosesInAndKeepsItsHeightsOnceRisen) {
    CEffectPrim* prim = MakeBandStepPrim(113);
    PrimLayer& layer = SetBandStep(*prim, 0, 10.0f, 90, 8.0f);
    layer.angle = 358;
    ASSERT_TRUE(Process(*prim));
    // 358 + 4 = 362 wraps to 2; 29 more steps of 4 give the 118 below.
    EXPECT_EQ(layer.angle, 2);
    EXPECT_EQ(layer.alpha, 8);
    ASSERT_TRUE(Process(*prim, 29));  // frame 30
    EXPECT_EQ(layer.angle, 118);
    // At 8 a frame the alpha would be 240 by now, so it has stopped at 160.
    EXPECT_EQ(layer.alpha, 160);
    EXPECT_NEAR(layer.values[10], 8.0f * SinDeg(30), 0.0001f);
    EXPECT_NEAR(layer.values[5], 8.0f * BandStepTestProfile(5) * SinDeg(30), 0.0001f);
    ASSERT_TRUE(Process(*prim, 20));  // frame 50
    EXPECT_NEAR(layer.fvalue, 0.0f, 0.0001f);
    ASSERT_TRUE(Process(*prim, 40));  // frame 90: fully risen
    EXPECT_FLOAT_EQ(layer.values[10], 8.0f);
    // The radius shrinks by 0.2 a frame and is not held at 0: 10 - 90 * 0.2 = -8.
    EXPECT_NEAR(layer.fvalue, -8.0f, 0.0001f);
    // A new amplitude after the rise leaves the heights standing.
    layer.size = 12.0f;
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_FLOAT_EQ(layer.values[10], 8.0f);
    EXPECT_NEAR(layer.values[5], 8.0f * BandStepTestProfile(5), 0.0001f);
}

TEST_F(RingBandStepPrimsTest, RisingWallSettlesASegmentThatPassesItsFullHeight) {
    // A negative amplitude makes H sin(9j) sin(f) pass H sin(9j) at once:
    // the segment is held there and settled, and shown as 0.
    CEffectPrim* prim = MakeBandStepPrim(113);
    // On frame 1 segment 10 would get -4 * sin(1), about -0.07, which is already above its full
    // height of -4.
    PrimLayer& layer = SetBandStep(*prim, 0, 10.0f, 90, -4.0f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.bytes[10], 1);
    EXPECT_FLOAT_EQ(layer.values[10], 0.0f);
    EXPECT_EQ(layer.bytes[0], 0);  // sin(0) = 0: never passes
}

TEST_F(RingBandStepPrimsTest, SwirlProfilesTurnByRandomStepsGrowAndFreezeTheirHeightsAfterFrameNinety) {
    CEffectPrim* prim = MakeBandStepPrim(118);
    for (size_t k = 0; k < 4; ++k) SetBandStep(*prim, k, 8.0f, 90, 10.0f);
    prim->m_layer[1].angle = 358;
    // One scripted number for each of the four layers on the first frame. The angles are checked
    // after that frame alone, since later draws are not scripted.
    ScriptRandom({5, 7, 1, 3});
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(RandomDraws(), 4u);
    EXPECT_EQ(prim->m_layer[0].angle, 6);  // 4 + 5 % 3
    EXPECT_EQ(prim->m_layer[1].angle, 3);  // 358 + 4 + 7 % 3, less 360
    EXPECT_EQ(prim->m_layer[2].angle, 5);  // 4 + 1 % 3
    EXPECT_EQ(prim->m_layer[3].angle, 3);  // 2 + 3 % 2
    EXPECT_FLOAT_EQ(prim->m_layer[0].size, 10.0f * 1.005f);
    EXPECT_FLOAT_EQ(prim->m_layer[3].size, 10.0f * 1.025f);
    // The height uses the size already grown on this frame, not the 10 it started from.
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[10], 10.0f * 1.005f * SinDeg(1));
    EXPECT_EQ(prim->m_layer[0].alpha, 5);

    const PrimLayer& layer = prim->m_layer[0];
    ASSERT_TRUE(Process(*prim, 15));  // frame 16
    EXPECT_EQ(layer.alpha, 80);
    ASSERT_TRUE(Process(*prim, 24));  // frame 40
    EXPECT_EQ(layer.alpha, 65);
    ASSERT_TRUE(Process(*prim, 5));  // frame 45
    EXPECT_EQ(layer.alpha, 0);
    ASSERT_TRUE(Process(*prim, 45));  // frame 90
    const float frozen = layer.values[10];
    // At frame 90 both sines are 1 for segment 10, so its height equals the size. On the next
    // frame the size grows on while the height stays.
    EXPECT_FLOAT_EQ(frozen, layer.size);
    ASSERT_TRUE(Process(*prim));
    EXPECT_GT(layer.size, frozen);
    EXPECT_FLOAT_EQ(layer.values[10], frozen);
}

TEST_F(RingBandStepPrimsTest, WaveProfilesCycleTheColourPresetEveryTwentyFiveFrames) {
    CEffectPrim* prim = MakeBandStepPrim(139);
    SetBandStep(*prim, 0, 3.37f, 74, 5.0f);
    prim->m_scale = 3.0f;
    // The frames sit on both sides of the first changes, 24 and 25, 49 and 50. The presets 4, 6,
    // 7, 8 then repeat every 100 frames; the starting 3 lasts until frame 25.
    const struct {
        int32_t frame;
        float preset;
    } expected[] = {{1, 3.0f},  {24, 3.0f}, {25, 6.0f},  {49, 6.0f},
                    {50, 7.0f}, {75, 8.0f}, {100, 4.0f}, {125, 6.0f}};
    int32_t frame = 0;
    for (const auto& entry : expected) {
        // Process takes a number of frames to add, so the difference to the last checked frame is
        // passed.
        ASSERT_TRUE(Process(*prim, entry.frame - frame));
        frame = entry.frame;
        EXPECT_EQ(prim->m_scale, entry.preset) << entry.frame;
    }
    // Drawn in the preset of the moment: 6 is red with destination one.
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces[0].vertices[0].diffuse & 0xFFFFFFu, 0xFF6464u);
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
}

TEST_F(RingBandStepPrimsTest, WaveProfilesRippleWidensFadesAndRestartsSteep) {
    // The variant sets how fast the alpha rises, 10 or 5 a frame, and so when the ripple ends.
    // After frame 9 it loses 3 a frame: 90 / 3 = 30 frames lead to frame 39, and 45 / 3 = 15 to
    // frame 24.
    const struct {
        int16_t variant;
        int16_t alphaAtNine;
        int32_t restartFrame;
        int16_t restartTilt;
    } cases[] = {{0, 90, 39, 74}, {22, 45, 24, 64}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.variant);
        CEffectPrim* prim = MakeBandStepPrim(139);
        PrimLayer& layer = SetBandStep(*prim, 0, 3.37f, 74, 5.0f);
        layer.viewAngle = entry.variant;
        ASSERT_TRUE(Process(*prim, 9));
        EXPECT_EQ(layer.alpha, entry.alphaAtNine);
        EXPECT_EQ(layer.word, 65);
        ASSERT_TRUE(Process(*prim));  // frame 10: the radius passes 4
        EXPECT_GE(layer.fvalue, 4.0f);
        EXPECT_EQ(layer.alpha, entry.alphaAtNine - 3);
        // Ten frames have run, so this stops one frame before the restart, with the last 3 of
        // alpha left.
        ASSERT_TRUE(Process(*prim, entry.restartFrame - 11));
        EXPECT_EQ(layer.alpha, 3);
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(layer.alpha, 0);
        EXPECT_FLOAT_EQ(layer.fvalue, 3.37f);
        EXPECT_EQ(layer.word, entry.restartTilt);
    }
}

TEST_F(RingBandStepPrimsTest, WaveProfilesStopRestartingThirtyFramesBeforeTheEnd) {
    CEffectPrim* prim = MakeBandStepPrim(139);
    prim->m_lifeTime = 68;  // the alpha reaches 0 at frame 39, not below 68 - 30
    PrimLayer& layer = SetBandStep(*prim, 0, 3.37f, 74, 5.0f);
    ASSERT_TRUE(Process(*prim, 39));
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_GT(layer.fvalue, 6.0f);
    EXPECT_EQ(layer.word, 35);
    // Reaches frame 68, the whole life time. The tilt would be 35 - 29 = 6 without its floor, and
    // the next OnProcess reports the end.
    ASSERT_TRUE(Process(*prim, 29));
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_EQ(layer.word, 10);  // held at 10
    EXPECT_FALSE(prim->OnProcess());
}

TEST_F(RingBandStepPrimsTest, WaveProfilesTiltFloorAndHeightPhasesPerLayer) {
    CEffectPrim* prim = MakeBandStepPrim(139);
    for (size_t k = 0; k < 4; ++k) SetBandStep(*prim, k, 3.37f, 40, 5.0f, 50);
    // One step above the floor: frame 1 brings the tilt to 10 and the following frames try to go
    // below it. The alpha then shows one rise of 10 instead of 50 + 90 = 140.
    prim->m_layer[1].word = 11;
    ASSERT_TRUE(Process(*prim, 9));
    // Below 10 the tilt is held at 10 and the alpha starts again from 0 every frame.
    EXPECT_EQ(prim->m_layer[1].word, 10);
    EXPECT_EQ(prim->m_layer[1].alpha, 10);
    EXPECT_EQ(prim->m_layer[0].word, 31);
    // Phase: f + 90k for layers 0 and 1, 2 (f + 45k) for layers 2 and 3.
    const int32_t phases[4] = {9, 99, 198, 288};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const PrimLayer& layer = prim->m_layer[k];
        for (size_t j : {0u, 4u, 10u}) {
            // The heights swing by up to 30 percent around the size. For segment 10, layer 0 gives
            // 5 + 1.5 * sin(9), about 5.23, and layer 3 gives 5 + 1.5 * sin(288), about 3.57;
            // segment 0 stays at 5.
            EXPECT_FLOAT_EQ(layer.values[j], 5.0f + 5.0f * BandStepTestProfile(j) * 0.3f * SinDeg(phases[k]));
        }
    }
    // Frame 10: the radius passes 4 with the alpha at 0, so the ripple restarts.
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_layer[1].word, 74);
    EXPECT_FLOAT_EQ(prim->m_layer[1].fvalue, 3.37f);
}

TEST_F(RingBandStepPrimsTest, WaveProfilesDoNothingButCountWhileTheFrameIsNotPositive) {
    CEffectPrim* prim = MakeBandStepPrim(139);
    PrimLayer& layer = SetBandStep(*prim, 0, 3.37f, 74, 5.0f, 20);
    // Two frames below zero, so the first Process ends at -1 and the second at 0, the two cases
    // that must not move the ring.
    layer.frame = -2;
    prim->m_scale = 9.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(layer.frame, -1);
    EXPECT_EQ(prim->m_scale, 9.0f);
    ASSERT_TRUE(Process(*prim));  // frame 0: the colour turns blue, nothing else
    EXPECT_EQ(prim->m_scale, 4.0f);
    EXPECT_FLOAT_EQ(layer.fvalue, 3.37f);
    EXPECT_EQ(layer.word, 74);
    EXPECT_EQ(layer.alpha, 20);
    EXPECT_FLOAT_EQ(layer.values[10], 0.0f);
}

TEST_F(RingBandStepPrimsTest, EveryKindFollowsItsOwnerAndIsDrawnAsARingBand) {
    for (const int32_t primId : {107, 108, 113, 118, 139}) {
        SCOPED_TRACE(primId);
        CEffectPrim* prim = MakeBandStepPrim(primId);
        SetBandStep(*prim, 0, 5.0f, 80, 6.0f, 100);
        // Layer 1 is left off between the two, so a gap must not stop the layers after it. Each
        // full circle gives 40 faces, 80 together.
        SetBandStep(*prim, 2, 7.0f, 80, 6.0f, 100);
        // The owner moves after the prim was made, so the position checked below must be picked up
        // while processing. MakeBandStepPrim puts the owner back for the next kind.
        m_effect->m_pos = C3dVector{3.0f, -1.0f, 90.0f};
        ASSERT_TRUE(Process(*prim, 3));
        EXPECT_EQ(prim->m_pos.x, 3.0f);
        EXPECT_EQ(prim->m_pos.z, 90.0f);
        EXPECT_EQ(RenderFaces(*prim).size(), 80u);
    }
}

}  // namespace
