/*
 * Steps three drifting-mote effects frame by frame and checks each mote's state, transform and
 * drawn quads. Init draws the starting values; each Process call then treats a mote by the height
 * it had before the call: at or below the effect it only rises, above it it shows and sways,
 * further up it fades and finally starts over. Negative y is up, so a rising mote's offset falls.
 * Where a test scripts the random values they repeat in a cycle, so an added or reordered draw
 * shifts the values that come after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CDriftingMoteEffect.h"
#include "effect/CParticle.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

float DriftingMoteTestSin(double degrees) {
    return static_cast<float>(std::sin(degrees * 3.14159265358979 / 180.0));
}

class DriftingMoteTest : public MapEffectTest {
protected:
    static float Slot(const CParticle& mote, size_t slot) { return CDriftingMoteEffect::GetSlot(mote, slot); }
};

TEST_F(DriftingMoteTest, EachClassHasItsLook) {
    struct Case {
        const char* name;
        std::string texture;
        int32_t renderFlags;
        float scale;
        uint32_t colour;  // argb once the mote shows
    };
    CCherryBlossomEffect petals;
    CLevel99Orb1Effect lights;
    CLevel99Orb2Effect frost;
    // The table holds pointers to the three local effects, so they must be declared before it and
    // outlive the loop.
    const std::vector<std::pair<CDriftingMoteEffect*, Case>> cases = {
        {&petals, {"petals", "effect\\cherry_circle.bmp", 5, 0.55f, 0xFFFFFFFFu}},
        {&lights, {"lights", "effect\\whitelight.tga", 5, 1.8f, 0xFF5050FFu}},
        {&frost, {"frost", "effect\\freezing_circle.bmp", 13, 0.55f, 0xFFFFFFFFu}},
    };
    EXPECT_EQ(petals.m_effectId, 1013);
    EXPECT_EQ(lights.m_effectId, 976);
    EXPECT_EQ(frost.m_effectId, 977);
    for (const auto& [effect, c] : cases) {
        SCOPED_TRACE(c.name);
        effect->Init();
        // An ASSERT, because the loop below indexes 16 motes and must not run on a shorter list.
        ASSERT_EQ(effect->GetMotes().size(), 16u);
        for (size_t k = 0; k < 16; ++k) {
            const CParticle& mote = *effect->GetMotes()[k];
            // Groups of four, in order.
            EXPECT_EQ(mote.index, static_cast<int32_t>(k % 4));
            EXPECT_EQ(mote.subIndex, static_cast<int32_t>(k / 4));
            EXPECT_EQ(TextureName(&mote), c.texture);
            EXPECT_EQ(mote.renderFlags, c.renderFlags);
            EXPECT_FLOAT_EQ(mote.scale, c.scale);
            EXPECT_FLOAT_EQ(mote.speed, 0.15f);
            EXPECT_EQ(mote.alpha, 0);  // invisible right after the launch
            // Alpha is still 0 here, so the top byte is forced to FF and only the red, green and
            // blue parts are really compared.
            EXPECT_EQ(mote.GetArgb() | 0xFF000000u, c.colour);
        }
        effect->Release();
    }
}

TEST_F(DriftingMoteTest, InitDrawsHeightThenFourSwayValuesPerMote) {
    // Five draws per mote, so every mote starts alike: height 37 below, sway 100 and 200 towards 101 and 198.
    ScriptRandom({37, 100, 200, 101, 198});
    CCherryBlossomEffect petals;
    petals.Init();
    // 16 motes x 5 draws = 80. Later tests use this number as the baseline to tell whether swaying
    // has drawn anything.
    EXPECT_EQ(RandomDraws(), 80u);
    // Mote 5 has index 5 % 4 = 1 and subIndex 5 / 4 = 1, which is why its offset is asked for as
    // (1, 1).
    const CParticle& mote = *petals.GetMotes()[5];
    EXPECT_EQ(petals.GetOffset(1, 1), (C3dVector{0.0f, 37.0f, 0.0f}));
    EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayAngle1Slot), 100.0f);
    EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayAngle2Slot), 200.0f);
    EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayTarget1Slot), 101.0f);
    EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayTarget2Slot), 198.0f);
    petals.Release();
}

TEST_F(DriftingMoteTest, MotesWaitInvisiblyBelowTheEffectThenShowAndSway) {
    ScriptRandom({37, 100, 200, 101, 198});
    CCherryBlossomEffect petals;
    // A position away from the origin, so that a mote left at zero would not pass the position
    // check below.
    petals.m_pos = C3dVector{4.0f, 5.0f, 6.0f};
    petals.Init();
    const CParticle& mote = *petals.GetMotes()[0];
    // 37 units below: the offset rises by 0.15 a frame and nothing sways or shows.
    for (int32_t frame = 0; frame < 100; ++frame) petals.Process();
    // 100 frames x 0.15 = 15, which leaves 22 of the 37 units. The mote is still below the effect,
    // so the hidden phase is not over.
    EXPECT_NEAR(petals.GetOffset(0, 0).y, 37.0f - 15.0f, 1e-3f);
    EXPECT_EQ(petals.GetOffset(0, 0).x, 0.0f);
    EXPECT_EQ(mote.alpha, 0);
    EXPECT_EQ(mote.pos, petals.m_pos);
    EXPECT_EQ(mote.age, 100);
    // Still only the draws of Init: a waiting mote picks no new sway targets.
    EXPECT_EQ(RandomDraws(), 80u);
}

TEST_F(DriftingMoteTest, SwayAnglesStepTowardsTheirTargetsAndDrawNewOnesWhenNear) {
    ScriptRandom({0, 100, 200, 101, 198});
    CCherryBlossomEffect petals;
    petals.Init();
    const CParticle& mote = *petals.GetMotes()[0];
    petals.Process();  // at the effect's height: only rises
    // The height tested was the 0 from before this rise, which does not count as above the effect.
    // Showing and swaying therefore start one frame later.
    EXPECT_NEAR(petals.GetOffset(0, 0).y, -0.15f, 1e-6f);
    EXPECT_EQ(mote.alpha, 0);
    petals.Process();
    // Angle 1: 100 is 1 short of 101, so +3 and a new target rand() % 100 (draw 80: 0).
    // Angle 2: 200 is 2 past 198, so -2 and a new target 359 - rand() % 200 (draw 81: 100).
    EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayAngle1Slot), 103.0f);
    // The angle climbs by 3 but falls by 2, and may overshoot its target, as 103 does with 101.
    // The first angle draws its new target before the second, so swapping them would exchange
    // draws 80 and 81.
    EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayTarget1Slot), 0.0f);
    EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayAngle2Slot), 198.0f);
    EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayTarget2Slot), 259.0f);
    const C3dVector& offset = petals.GetOffset(0, 0);
    // The sine is taken of the angle after its step (103, not 100), and the result is added to an
    // offset that was 0 until now.
    EXPECT_NEAR(offset.x, DriftingMoteTestSin(103) * 0.15f, 1e-5f);
    EXPECT_NEAR(offset.z, DriftingMoteTestSin(198) * 0.15f, 1e-5f);
    EXPECT_NEAR(offset.y, -0.30f, 1e-5f);
    // The mote appears at full alpha in one frame; there is no fade-in.
    EXPECT_EQ(mote.alpha, 255);
    petals.Release();
}

TEST_F(DriftingMoteTest, SwayPastZeroUsesTheWrappedAngle) {
    ScriptRandom({0});
    CLevel99Orb1Effect lights;
    lights.Init();
    const CParticle& mote = *lights.GetMotes()[0];
    lights.Process();
    lights.Process();
    // At 0 with target 0 the angle steps to -2 and the new target is 359 (no draw for an angle of 0).
    EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayAngle1Slot), -2.0f);
    EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayTarget1Slot), 359.0f);
    // The slot keeps -2, but the sine uses -2 + 360 = 358.
    EXPECT_NEAR(lights.GetOffset(0, 0).x, DriftingMoteTestSin(358) * 0.15f, 1e-6f);
    lights.Process();
    // From -2 towards 359: +3.
    EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayAngle1Slot), 1.0f);
    // Sway adds up from frame to frame: the x of the previous frame stays and the new step, sin(1)
    // x 0.15, comes on top.
    EXPECT_NEAR(lights.GetOffset(0, 0).x, (DriftingMoteTestSin(358) + DriftingMoteTestSin(1)) * 0.15f, 1e-6f);
    EXPECT_EQ(RandomDraws(), 80u);
    lights.Release();
}

TEST_F(DriftingMoteTest, MotesFadeAboveTwentyAndRestartPastThirty) {
    ScriptRandom({0});
    CLevel99Orb2Effect frost;
    frost.Init();
    const CParticle& mote = *frost.GetMotes()[0];
    // 0 means no restart yet. It also ends the loop at the first restart, and if none comes within
    // 260 frames the lower bound checked after the loop fails.
    int32_t restartFrame = 0;
    int32_t previousAlpha = mote.alpha;
    int32_t fadingFrames = 0;
    for (int32_t frame = 1; frame <= 260 && restartFrame == 0; ++frame) {
        // Taken before Process because the effect picks the phase from the height before the move;
        // the height afterwards would give the wrong branch at each boundary.
        const float heightBefore = frost.GetOffset(0, 0).y;
        frost.Process();
        if (heightBefore < -30.0f) {
            restartFrame = frame;
            EXPECT_EQ(mote.alpha, 0);
            // The restart draws a new height (0 here) and rises in the same frame, so the offset
            // is already -0.15 and not 0.
            EXPECT_NEAR(frost.GetOffset(0, 0).y, -0.15f, 1e-6f);
            EXPECT_EQ(frost.GetOffset(0, 0).x, 0.0f);
            EXPECT_EQ(Slot(mote, CDriftingMoteEffect::kSwayAngle1Slot), 0.0f);
        } else if (heightBefore < -20.0f) {
            ++fadingFrames;
            // From 255 in steps of 4, alpha reaches 0 after 64 frames, a little before the
            // restart, so the clamp at 0 is exercised too.
            EXPECT_EQ(mote.alpha, std::max(previousAlpha - 4, 0)) << "frame " << frame;
        } else if (heightBefore < 0.0f) {
            EXPECT_EQ(mote.alpha, 255) << "frame " << frame;
        } else {
            EXPECT_EQ(mote.alpha, 0) << "frame " << frame;
        }
        previousAlpha = mote.alpha;
    }
    // One frame at the effect's height, then 200 frames of 0.15 to pass 30 units.
    EXPECT_GE(restartFrame, 201);
    // A range and not one number, because adding 0.15 two hundred times in float may land just
    // before or just past 30.
    EXPECT_LE(restartFrame, 203);
    // About 10 units of fading at 0.15 a frame.
    EXPECT_GE(fadingFrames, 65);
    EXPECT_LE(fadingFrames, 68);
    frost.Release();
}

TEST_F(DriftingMoteTest, PetalQuadsAreFlippedAndLightQuadsAreNot) {
    ScriptRandom({0});
    CCherryBlossomEffect petals;
    CLevel99Orb1Effect lights;
    petals.Init();
    lights.Init();
    petals.Process();
    lights.Process();
    // Pitch 0: the light's corner (-1, 1, 1) is scaled by 1.8; the petal's by 0.55 and turned half over about
    // x.
    const CParticle& light = *lights.GetMotes()[0];
    const CParticle& petal = *petals.GetMotes()[0];
    // Both transforms scale x and y but leave the length of z at 1. The 0.15 taken from y is the
    // rise of the single frame played.
    const C3dVector lightCorner = light.matrix.TransformPoint(C3dVector(-1.0f, 1.0f, 1.0f));
    const C3dVector petalCorner = petal.matrix.TransformPoint(C3dVector(-1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(lightCorner.x, -1.8f, 1e-5f);
    EXPECT_NEAR(lightCorner.y, 1.8f - 0.15f, 1e-5f);
    EXPECT_NEAR(lightCorner.z, 1.0f, 1e-5f);
    EXPECT_NEAR(petalCorner.x, -0.55f, 1e-5f);
    EXPECT_NEAR(petalCorner.y, -0.55f - 0.15f, 1e-5f);
    EXPECT_NEAR(petalCorner.z, -1.0f, 1e-5f);
    petals.Release();
    lights.Release();
}

TEST_F(DriftingMoteTest, EveryMoteIsDrawnTwiceInARow) {
    ScriptRandom({0});
    CLevel99Orb1Effect lights;
    lights.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    lights.Init();
    lights.Process();
    lights.Process();
    lights.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    // 16 motes x 2 quads. The loop below walks in steps of two, comparing each quad with its twin.
    ASSERT_EQ(drawn.size(), 32u);
    // Two frames: the first only rises; the second sways by sin(-2 -> 358) x 0.15 on x and z.
    const float sway = DriftingMoteTestSin(358) * 0.15f;
    // The y part is two rises of 0.15. Both sway angles run through the same values here, so x and
    // z get the same sway.
    const C3dVector offset{sway, -0.30f, sway};
    for (size_t k = 0; k < drawn.size(); k += 2) {
        EXPECT_EQ(drawn[k].srcBlend, 5u);
        EXPECT_EQ(drawn[k].destBlend, 2u);
        for (size_t v = 0; v < 4; ++v) {
            EXPECT_FLOAT_EQ(drawn[k].vertices[v].x, drawn[k + 1].vertices[v].x);
            EXPECT_FLOAT_EQ(drawn[k].vertices[v].y, drawn[k + 1].vertices[v].y);
        }
        EXPECT_EQ(drawn[k].vertices[0].diffuse, 0xFF5050FFu);
    }
    // The first corner: (-1.8, 1.8, 1) + the offset, at the effect's position.
    ExpectScreenVertex(drawn[0].vertices[0], Projected(-1.8f + offset.x, 1.8f + offset.y, 101.0f + offset.z));
    lights.Release();
}

}  // namespace
