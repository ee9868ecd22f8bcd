/*
 * Checks the burst routines of CMorEffect by the primitives they add to the effect's list: spiral
 * particles, rising ghosts and bats, and a field of shards. Launch schedules are tested through
 * OnProcess, which picks the routine by effect id and advances the frame counter, while single
 * values are mostly tested by calling a routine directly. ScriptRandom replaces the random source
 * with a list that repeats, so the order and number of draws are part of what is tested. Expected
 * angles and matrices are built with the same engine helpers instead of being written out as
 * numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "actor/CRenderObject.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// The tolerance is absolute because components near zero come out of float trigonometry, where a
// relative comparison would be too strict. EXPECT_NEAR does not stop the test, so all three
// components are reported.
void ExpectBurstVector(const C3dVector& actual, const C3dVector& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The facing a render object at (x, z) takes toward the point (toX, toZ).
float BurstFacing(float x, float z, float toX, float toZ) {
    // A throwaway object does the calculation, so the expected angle follows the engine's own
    // convention for zero and turning direction.
    CRenderObject probe;
    probe.m_pos = C3dVector{x, 0.0f, z};
    probe.SetDirFromPos(toX, toZ);
    return probe.m_rotation;
}

// The heading (0, 0, 1) turned by the whole degrees of `yaw` about the vertical axis.
C3dVector BurstForward(float yaw) {
    C3dMatrix turn;
    // The yaw is cut to whole degrees before the conversion to radians. Keeping the fraction would
    // turn the vector slightly too far for the tolerance used in the comparison.
    turn.MakeRotateY(DegToRad(TruncateScriptValue(yaw)));
    return turn.TransformPoint(C3dVector{0.0f, 0.0f, 1.0f});
}

class ParticleBurstRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    // Runs the effect's dispatch for frames 0..lastFrame and returns how many
    // primitives each frame launched.
    static std::vector<size_t> LaunchesPerFrame(CMorEffect& effect, int32_t lastFrame) {
        // The counts are growth of the primitive list, so they hold as long as no primitive leaves
        // it during the run; size_t is unsigned and a shrinking list would wrap to a huge number.
        std::vector<size_t> counts;
        for (int32_t frame = 0; frame <= lastFrame; ++frame) {
            const size_t before = effect.GetPrimList().size();
            // Confirms that the effect starts at frame 0 and that each OnProcess call moves it on
            // by exactly one, which ties the index in the result to the frame.
            EXPECT_EQ(effect.m_stateCnt, frame);
            effect.OnProcess();
            counts.push_back(effect.GetPrimList().size() - before);
        }
        return counts;
    }

    // The spiral particle's motion, common to both bursts: it spirals along
    // its heading, turning its circle about the heading.
    static void ExpectSpiralMotion(const CEffectPrim& prim, float distance, float roll) {
        EXPECT_EQ(prim.m_primId, 8);
        EXPECT_EQ(prim.m_lifeTime, 60);
        EXPECT_FLOAT_EQ(prim.m_radius, distance);
        // The yaw is the negated facing, and the axis and drift checked below are built from that
        // yaw, so a wrong rotation shows up in them as well.
        EXPECT_FLOAT_EQ(prim.m_yaw, -prim.m_rotation);
        // Twice the radius spread over the 60 frames of life: distance 25 gives about 0.833 and
        // distance 0 gives 0.
        EXPECT_NEAR(prim.m_speed, distance / 60.0f * 2.0f, 1e-5f);
        EXPECT_FLOAT_EQ(prim.m_riseSpeed, 2.0f);
        // Over 30 frames -4/60 adds up to -2, which cancels the starting rise speed of 2 at half
        // the lifetime. The pitch speed and its acceleration mirror this with opposite signs.
        EXPECT_NEAR(prim.m_riseAccel, -4.0f / 60.0f, 1e-6f);
        EXPECT_FLOAT_EQ(prim.m_pitchSpeed, -2.0f);
        EXPECT_NEAR(prim.m_pitchAccel, 4.0f / 60.0f, 1e-6f);
        EXPECT_FLOAT_EQ(prim.m_roll, roll);
        ExpectBurstVector(prim.m_axis, BurstForward(prim.m_yaw));
        ExpectBurstVector(prim.m_drift, prim.m_axis);
        EXPECT_EQ(prim.m_trailCount, 7);
        EXPECT_TRUE(HoldsEffectSprite(prim, "particle1"));
    }
};

// The rolls of the three particles in launch order; when several trios are launched the index is
// taken modulo 3.
constexpr std::array<float, 3> kBurstTestRolls{-90.0f, 0.0f, 90.0f};

// ---- The spiral burst toward the target (378) ----

TEST_F(ParticleBurstRoutinesTest, TheTargetBurstLaunchesThreeParticlesOnFrameZeroOnly) {
    WriteEffectSprite("particle1");
    CMorEffect& effect = Launch(378);
    // Six entries for frames 0 to 5, so a second launch within that range would show up as a
    // non-zero count.
    EXPECT_EQ(LaunchesPerFrame(effect, 5), (std::vector<size_t>{3, 0, 0, 0, 0, 0}));
}

TEST_F(ParticleBurstRoutinesTest, TheTargetBurstStartsAboveTheTargetAndFacesAwayFromIt) {
    WriteEffectSprite("particle1");
    PlacePlayer(10.0f, -4.0f, 20.0f);
    CMorEffect& effect = Launch(378);
    effect.m_param = C3dVector{40.0f, 0.0f, 60.0f};
    // Per particle: red, green, then the scale.
    ScriptRandom({7, 90, 4});
    effect.OnProcess();
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 3u);
    // Three draws for each of three particles. An additional draw would shift the list and give
    // the later particles different colours.
    EXPECT_EQ(RandomDraws(), 9u);
    for (size_t i = 0; i < prims.size(); ++i) {
        SCOPED_TRACE(i);
        const CEffectPrim& prim = *prims[i];
        // 10 units above the target's ground point, seen from the effect.
        ExpectBurstVector(prim.m_relPos, C3dVector{30.0f, -10.0f, 40.0f});
        // Half the ground distance to the target (a 30 x 40 x 50 triangle).
        ExpectSpiralMotion(prim, 25.0f, kBurstTestRolls[i]);
        // Facing the point as far behind the effect as the target lies ahead.
        EXPECT_FLOAT_EQ(prim.m_rotation, BurstFacing(10.0f, 20.0f, -20.0f, -20.0f));
        // Guards the direction: the mirrored point is (10 - 30, 20 - 40) = (-20, -20), and facing
        // the target itself would be the opposite error.
        EXPECT_NE(prim.m_rotation, BurstFacing(10.0f, 20.0f, 40.0f, 60.0f));
        // Draw 7 gives 160 + 7 = 167. Draw 90 gives 169, which fits 160 + 90 % 81.
        EXPECT_EQ(prim.m_red, 167);
        EXPECT_EQ(prim.m_green, 169);
        EXPECT_EQ(prim.m_blue, 255);
        EXPECT_NEAR(prim.m_scale, 1.9f, 1e-6f);
    }
}

// ---- The spiral burst above the effect (383, 1207, 1208) ----

TEST_F(ParticleBurstRoutinesTest, TheBurstLaunchesThreeParticlesOnEachOfTheFirstFiveFrames) {
    WriteEffectSprite("particle1");
    for (const int32_t effectId : {383, 1207, 1208}) {
        SCOPED_TRACE(effectId);
        CMorEffect& effect = Launch(effectId);
        // Five trios make the 15 primitives checked below; the three trailing zeros show that the
        // launches stop after frame 4.
        EXPECT_EQ(LaunchesPerFrame(effect, 7), (std::vector<size_t>{3, 3, 3, 3, 3, 0, 0, 0}));
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 15u);
        for (size_t i = 0; i < prims.size(); ++i) {
            // The particles start 10 units above the effect, where they stand.
            ExpectBurstVector(prims[i]->m_relPos, C3dVector{0.0f, -10.0f, 0.0f});
            // Distance 0 means radius 0 and speed 0, while the rise, the pitch and the rolls stay
            // those of the target burst.
            ExpectSpiralMotion(*prims[i], 0.0f, kBurstTestRolls[i % 3]);
        }
    }
}

// The random list has to hold exactly one particle's draws in the order the routine makes them:
// five for kind 0, four for the grey kinds, which use a single draw for all three colour channels.
struct BurstColourCase {
    int32_t effectId;
    std::initializer_list<int> random;  // z offset, x offset, colour draws, scale
    std::array<int32_t, 3> rgb;
    float scale;
};

TEST_F(ParticleBurstRoutinesTest, TheBurstColoursItsParticlesByKind) {
    WriteEffectSprite("particle1");
    // The rows sit at the edges of the ranges. For kind 1, draw 54 gives 254 and draw 55 wraps to
    // 200; for kind 2, draw 99 gives 119 and draw 100 wraps to 20.
    const BurstColourCase cases[] = {
        // Kind 0: red and blue drawn, green full.
        {383, {5, 1, 100, 7, 5}, {179, 255, 167}, 1.5f},
        {383, {3, 3, 80, 80, 0}, {240, 255, 240}, 1.0f},
        // Kind 1: one light grey, 200..254.
        {1207, {3, 3, 54, 2}, {254, 254, 254}, 1.2f},
        {1207, {3, 3, 55, 3}, {200, 200, 200}, 1.3f},
        // Kind 2: one dark grey, 20..119.
        {1208, {3, 3, 99, 1}, {119, 119, 119}, 1.1f},
        {1208, {3, 3, 100, 0}, {20, 20, 20}, 1.0f},
    };
    for (const BurstColourCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = Launch(c.effectId);
        // Scripted after the launch so that the count of draws starts with the burst. It restarts
        // for each case, otherwise the expected total would have to grow from row to row.
        ScriptRandom(c.random);
        // Called directly, so there is one trio and not the five that the dispatch would launch.
        effect.SpiralBurst(c.effectId == 383 ? 0 : (c.effectId == 1207 ? 1 : 2));
        // Three particles use the list once each. A wrong number of draws would also shift the
        // colours of the second and third particle.
        EXPECT_EQ(RandomDraws(), 3 * c.random.size());
        for (const CEffectPrim* prim : Prims(effect)) {
            EXPECT_EQ((std::array<int32_t, 3>{prim->m_red, prim->m_green, prim->m_blue}), c.rgb);
            EXPECT_NEAR(prim->m_scale, c.scale, 1e-6f);
        }
    }
}

TEST_F(ParticleBurstRoutinesTest, TheBurstDrawsItsHeadingOffsetZFirst) {
    WriteEffectSprite("particle1");
    PlacePlayer(50.0f, 0.0f, 80.0f);
    CMorEffect& effect = Launch(383);
    // z offset 5 % 7 - 3 = 2, x offset 1 % 7 - 3 = -2.
    ScriptRandom({5, 1, 0, 0, 0});
    effect.SpiralBurst(0);
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 3u);
    EXPECT_FLOAT_EQ(prims[0]->m_rotation, BurstFacing(50.0f, 80.0f, 48.0f, 82.0f));
    // Swapping the two draws would aim at (52, 78), so this fails if x is drawn before z.
    EXPECT_NE(prims[0]->m_rotation, BurstFacing(50.0f, 80.0f, 52.0f, 78.0f));
}

TEST_F(ParticleBurstRoutinesTest, TheBurstKeepsTheConstructedHeadingWhenBothOffsetsAreZero) {
    WriteEffectSprite("particle1");
    CMorEffect& effect = Launch(1207);
    // 3 % 7 - 3 is 0 for both offsets, so the point to face is the particle's own position and
    // gives no direction. The rotation must then stay at its constructed value, which is compared
    // exactly.
    ScriptRandom({3, 3, 10, 0});
    effect.SpiralBurst(1);
    for (const CEffectPrim* prim : Prims(effect)) {
        EXPECT_EQ(prim->m_rotation, CEffectPrim().m_rotation);
        EXPECT_FLOAT_EQ(prim->m_yaw, -prim->m_rotation);
    }
}

// ---- Ghosts and bats (358, 359, 360) ----

TEST_F(ParticleBurstRoutinesTest, GhostsAndBatsRiseOnePerFrameForTenFrames) {
    WriteEffectSprite("유령");
    WriteEffectSprite("박쥐");
    for (const int32_t effectId : {358, 359, 360}) {
        SCOPED_TRACE(effectId);
        CMorEffect& effect = Launch(effectId);
        // Thirteen entries for frames 0 to 12: ten launches, then three frames that confirm the
        // end.
        EXPECT_EQ(LaunchesPerFrame(effect, 12), (std::vector<size_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
    }
}

// The motion is checked in bytes[0] of the first layer and the rise in values[1].
struct GhostCase {
    int32_t effectId;
    int32_t frame;
    uint8_t motion;  // m_segKind[0]
    float rise;      // m_segHeight[1]
    const char* sprite;
};

TEST_F(ParticleBurstRoutinesTest, GhostsAndBatsSetTheirLayerByKindAndFrame) {
    WriteEffectSprite("유령");
    WriteEffectSprite("박쥐");
    // The rise is 30 - 3 * frame, for example 30 - 3 * 4 = 18 at frame 4. Effect 360 breaks this
    // at frame 0 with 250, and from frame 1 on it follows the same rule with 27.
    const GhostCase cases[] = {
        {358, 0, 1, 30.0f, "유령"}, {358, 9, 1, 3.0f, "유령"},   {359, 0, 1, 30.0f, "박쥐"},
        {359, 4, 1, 18.0f, "박쥐"}, {360, 0, 2, 250.0f, "박쥐"}, {360, 1, 2, 27.0f, "박쥐"},
        {360, 9, 2, 3.0f, "박쥐"},
    };
    for (const GhostCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.effectId << " frame " << c.frame);
        // The player stands at a different z for each frame, so a start point left over from
        // another case would not match.
        PlacePlayer(6.0f, -2.0f, 9.0f + static_cast<float>(c.frame));
        CMorEffect& effect = Launch(c.effectId);
        effect.m_stateCnt = c.frame;
        // The kind is the effect id counted from 358; the same number is expected in bytes[2].
        effect.GhostsAndBats(c.effectId - 358);
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& prim = *prims[0];
        const PrimLayer& layer = prim.m_layer[0];
        EXPECT_EQ(prim.m_primId, 84);
        EXPECT_EQ(prim.m_lifeTime, effect.m_duration);
        EXPECT_EQ(layer.state, 1);
        EXPECT_EQ(layer.frame, 0);
        // The layer starts at the master, wherever it stands now.
        ExpectBurstVector(layer.point[0], C3dVector{6.0f, -2.0f, 9.0f + static_cast<float>(c.frame)});
        EXPECT_EQ(layer.angle, 0);
        EXPECT_EQ(layer.word, 0);
        EXPECT_EQ(layer.bytes[0], c.motion);
        EXPECT_FLOAT_EQ(layer.values[1], c.rise);
        EXPECT_EQ(layer.bytes[2], static_cast<uint8_t>(c.effectId - 358));
        EXPECT_FLOAT_EQ(layer.fvalue, 16.0f);
        EXPECT_FLOAT_EQ(layer.size, 4.0f);
        EXPECT_FLOAT_EQ(prim.m_scale, 1.5f);
        EXPECT_FLOAT_EQ(prim.m_alpha, 0.0f);
        EXPECT_EQ(prim.m_animDelay, 2);
        // The constructed render flags with bit 0x200 added.
        EXPECT_EQ(prim.m_renderFlags, CEffectPrim().m_renderFlags | 0x200);
        EXPECT_TRUE(HoldsEffectSprite(prim, c.sprite));
        // Only layer 0 is filled, and the others must stay switched off.
        for (size_t other = 1; other < prim.m_layer.size(); ++other) EXPECT_EQ(prim.m_layer[other].state, 0);
    }
}

// ---- Stone and ice shards (522) ----

TEST_F(ParticleBurstRoutinesTest, TheShardFieldLaunchesAHundredShardsOnAGridWithAShake) {
    CMorEffect& effect = Launch(522);
    // Per shard: the scale, the yaw, then the pitch.
    ScriptRandom({17, 100, 25});
    EXPECT_EQ(LaunchesPerFrame(effect, 3), (std::vector<size_t>{100, 0, 0, 0}));
    // Three draws for each of the 100 shards, 25 grid points with four shards apiece.
    EXPECT_EQ(RandomDraws(), 300u);
    EXPECT_TRUE(m_view.IsShaking());
    C3dMatrix tilt;
    // The tilt about x comes first and the turn about y is appended. Rotations do not commute, so
    // the reverse order gives another matrix. The pitch of 85 comes from draw 25, and the yaw is
    // draw 100 itself.
    tilt.MakeRotateX(DegToRad(85));
    tilt.AppendRotateY(DegToRad(100));
    constexpr std::array<float, 5> kOffsets{-10.0f, -5.0f, 0.0f, 5.0f, 10.0f};
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 100u);
    for (size_t i = 0; i < prims.size(); ++i) {
        SCOPED_TRACE(i);
        const CEffectPrim& prim = *prims[i];
        // Shard 30 belongs to point 7, so x is kOffsets[2] = 0 and z is kOffsets[1] = -5.
        const size_t point = i / 4;
        // z in the outer loop, x in the inner one, four shards per point.
        ExpectBurstVector(prim.m_relPos, C3dVector{kOffsets[point % 5], 10.0f, kOffsets[point / 5]});
        EXPECT_EQ(prim.m_primId, 117);
        EXPECT_EQ(prim.m_flags, 1u);
        EXPECT_EQ(prim.m_lifeTime, 250);
        EXPECT_NEAR(prim.m_scale, 3.17f, 1e-6f);
        EXPECT_FLOAT_EQ(prim.m_height, 18.0f);
        EXPECT_FLOAT_EQ(prim.m_yaw, 100.0f);
        EXPECT_FLOAT_EQ(prim.m_pitch, 85.0f);
        for (size_t row = 0; row < 4; ++row) {
            for (size_t column = 0; column < 3; ++column) {
                EXPECT_NEAR(prim.m_matrix.m[row][column], tilt.m[row][column], 1e-5f);
                // Compared exactly, since the second matrix has to start as a copy of the first
                // and not as a separate calculation.
                EXPECT_EQ(prim.m_matrix2.m[row][column], prim.m_matrix.m[row][column]);
            }
        }
        EXPECT_FLOAT_EQ(prim.m_speed, 1.0f);
        EXPECT_FLOAT_EQ(prim.m_speedAccel, 0.01f);
        EXPECT_FLOAT_EQ(prim.m_alpha, 20.0f);
        EXPECT_EQ(prim.m_period, 15);
        EXPECT_EQ(prim.m_changeFrame, 12);
        EXPECT_FLOAT_EQ(prim.m_chgSpeed, -1.2f);
        EXPECT_FLOAT_EQ(prim.m_chgSpeedAccel, 0.0f);
        EXPECT_EQ(prim.m_fadeOutFrame, 240);
        // These two checks stop the test, because the next one reads through the first texture
        // pointer.
        ASSERT_EQ(prim.m_texture.size(), 1u);
        ASSERT_NE(prim.m_texture[0], nullptr);
        // Within each group of four the first two shards are stone and the last two ice, so shard
        // 30, with remainder 2, is ice.
        EXPECT_EQ(std::string(prim.m_texture[0]->GetName()),
                  i % 4 < 2 ? "effect\\stone.bmp" : "effect\\ice.tga");
    }
}

}  // namespace
