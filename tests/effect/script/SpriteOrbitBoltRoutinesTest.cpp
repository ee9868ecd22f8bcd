/*
 * Checks the frame-by-frame routines of CMorEffect that launch bolts, bursts, orbits, rings,
 * falling particles and the column of status badges. A routine is either called directly on chosen
 * frames, to compare the primitives it adds, or run through OnProcess with DispatchCounts, to see
 * the launches per frame and where the effect ends. Random numbers are scripted before the launch,
 * and the list starts over when it is used up, so a routine that draws six numbers per primitive
 * gives the same values to each one when six are scripted. Expected values are mostly written as
 * the sum that produces them, with whole-number division where the routine cuts fractions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/SkillEffectTables.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

constexpr double kOrbitTestPi = 3.14159265358979;

// Computed in double and rounded to float once. The routines may round differently, so results
// built on this are compared with a tolerance.
float OrbitTestSin(double degrees) { return static_cast<float>(std::sin(degrees * kOrbitTestPi / 180.0)); }
float OrbitTestCos(double degrees) { return static_cast<float>(std::cos(degrees * kOrbitTestPi / 180.0)); }

class SpriteOrbitBoltRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    // Runs the effect through OnProcess (the production dispatch) for at
    // most `frames` frames; the number of primitives launched on each frame
    // (by frame counter), and the counter value at the end (-1: still running).
    static std::vector<size_t> DispatchCounts(CMorEffect& effect, int32_t frames, int32_t& endFrame) {
        // Indexed by frame counter, not by call. Frames skipped by the counter stay at 0.
        std::vector<size_t> counts;
        // Stays -1 if the loop reaches its limit, which lets a caller tell "still running" from an
        // effect that ends with its counter at 0.
        endFrame = -1;
        for (int32_t i = 0; i < frames; ++i) {
            // The launches of a frame are the growth of the list. The sizes are unsigned, so this
            // holds only while primitives do not leave the list during the run.
            const size_t before = effect.GetPrimList().size();
            // Read before OnProcess, which moves the counter on or sets it back. Read afterwards,
            // the launches would be booked on the wrong frame.
            const int32_t frame = effect.m_stateCnt;
            const bool goesOn = effect.OnProcess();
            if (counts.size() <= static_cast<size_t>(frame)) counts.resize(static_cast<size_t>(frame) + 1);
            // Added rather than assigned, as a counter that starts over comes to the same frame
            // twice.
            counts[static_cast<size_t>(frame)] += effect.GetPrimList().size() - before;
            if (!goesOn) {
                // The counter as OnProcess left it. An effect of length 40 that ends normally
                // gives 40, with 39 as the last frame in the counts.
                endFrame = effect.m_stateCnt;
                break;
            }
        }
        return counts;
    }
};

// ---- Soul bolts ----

struct SoulBoltCase {
    int32_t level;
    // Frames on which a bolt must start: 6, then one more every 11 frames, one per level.
    std::vector<int32_t> frames;
    // Expected m_roll of the bolts in the order of launching. At levels 4 and 7 they are evenly
    // spread, 60 and 25 degrees apart.
    std::vector<float> rolls;
};

// Levels 0, 8 and -1 lie outside the level table and must launch nothing, so a level that is out
// of range cannot read past it.
TEST_F(SpriteOrbitBoltRoutinesTest, SoulBoltsFollowTheLevelTable) {
    const SoulBoltCase cases[] = {
        {0, {}, {}},
        {1, {6}, {1.0f}},
        {2, {6, 17}, {90.0f, 270.0f}},
        {3, {6, 17, 28}, {0.0f, 90.0f, 180.0f}},
        {4, {6, 17, 28, 39}, {-30.0f, 30.0f, 90.0f, 150.0f}},
        {7, {6, 17, 28, 39, 50, 61, 72}, {-65.0f, -40.0f, -15.0f, 10.0f, 35.0f, 60.0f, 85.0f}},
        {8, {}, {}},
        {-1, {}, {}},
    };
    for (const SoulBoltCase& c : cases) {
        SCOPED_TRACE(c.level);
        CMorEffect& effect = Launch(15);
        effect.m_level = c.level;
        // The last bolt of level 7 starts on frame 72, so a run to frame 100 would also show a
        // bolt too many.
        EXPECT_EQ(LaunchFrames(effect, 0, 100, [&effect] { effect.SoulBolts(0); }), c.frames);
        std::vector<float> rolls;
        for (const CEffectPrim* bolt : Prims(effect)) rolls.push_back(bolt->m_roll);
        EXPECT_EQ(rolls, c.rolls);
    }
}

TEST_F(SpriteOrbitBoltRoutinesTest, SoulBoltFliesToTheTargetAndSpirals) {
    WriteEffectSprite("particle1");
    WriteEffectSprite("particle5");
    CMorEffect& effect = Launch(15);
    effect.m_level = 1;
    effect.m_param = C3dVector{30.0f, 0.0f, 40.0f};
    // Frame 6 is where the first bolt starts, so a single call is enough at level 1.
    effect.m_stateCnt = 6;
    effect.SoulBolts(0);
    const CEffectPrim& bolt = *effect.m_lastPrim;
    EXPECT_EQ(bolt.m_primId, 8);
    EXPECT_EQ(bolt.m_lifeTime, 40);
    EXPECT_FLOAT_EQ(bolt.m_relPos.y, -10.0f);
    EXPECT_FLOAT_EQ(bolt.m_radius, 50.0f);  // the distance to (30, 40)
    // Distance over life: the bolt covers the 50 units in exactly its 40 frames.
    EXPECT_FLOAT_EQ(bolt.m_speed, 50.0f / 40.0f);
    EXPECT_FLOAT_EQ(bolt.m_yaw, -bolt.m_rotation);
    EXPECT_FLOAT_EQ(bolt.m_riseSpeed, 3.5f);
    // -0.175 is 3.5 / 20 with the sign turned, so the rise is used up after 20 frames, half the
    // life, and then runs the other way. The pitch below follows the same pattern with 2 / 20 =
    // 0.1.
    EXPECT_FLOAT_EQ(bolt.m_riseAccel, -0.175f);
    EXPECT_FLOAT_EQ(bolt.m_pitchSpeed, -2.0f);
    EXPECT_FLOAT_EQ(bolt.m_pitchAccel, 0.1f);
    EXPECT_FLOAT_EQ(bolt.m_scale, 2.75f);
    EXPECT_EQ(bolt.m_trailCount, 12);
    // The circle axis and offset are the heading's forward axis.
    const C3dVector forward = bolt.m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, 1.0f});
    // The length of 1 shows that the matrix only turns. A matrix with a scale or an offset in it
    // would make the comparison below meaningless.
    EXPECT_NEAR(forward.Length(), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(bolt.m_drift.x, forward.x);
    EXPECT_FLOAT_EQ(bolt.m_axis.z, forward.z);
    EXPECT_TRUE(HoldsEffectSprite(bolt, "particle1"));

    // Effect 451 runs the same bolts with the other sprite, through the dispatch.
    CMorEffect& other = Launch(451);
    other.m_level = 1;
    // Without a length beyond the 20 frames played below, the effect could end before its first
    // bolt on frame 6.
    other.m_duration = 100;
    int32_t endFrame = 0;
    const std::vector<size_t> counts = DispatchCounts(other, 20, endFrame);
    // Guards the index below: the counts are only as long as the last frame that was played.
    ASSERT_GT(counts.size(), 6u);
    EXPECT_EQ(counts[6], 1u);
    EXPECT_EQ(other.GetPrimList().size(), 1u);
    EXPECT_TRUE(HoldsEffectSprite(*other.m_lastPrim, "particle5"));
}

// ---- Sight burst (62) ----

TEST_F(SpriteOrbitBoltRoutinesTest, SightBurstRemovesTheOrbitAndBurstsOnFramesZeroToFifteen) {
    CPlayer& owner = *m_world.GetPlayer();
    // Launched on the player before the burst, so that the burst finds an orbit to remove.
    CMorEffect* orbit = owner.LaunchEffect(22, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(orbit, nullptr);
    CMorEffect& burst = Launch(62);
    burst.m_duration = 40;
    int32_t endFrame = 0;
    const std::vector<size_t> counts = DispatchCounts(burst, 100, endFrame);
    EXPECT_EQ(endFrame, 40);
    // The orbit (effect 22) is gone from the owner after the first frame.
    const auto& list = owner.GetEffectList();
    // Compares the pointer value and does not look at the object, which may no longer exist once
    // it has left the list.
    EXPECT_EQ(std::find(list.begin(), list.end(), orbit), list.end());
    std::vector<size_t> expected(40, 0);
    // Eight sprites and eight shadows make 16. Frame 10 adds one ring.
    expected[0] = 16;
    expected[5] = 16;
    expected[10] = 17;
    expected[15] = 16;
    EXPECT_EQ(counts, expected);
}

TEST_F(SpriteOrbitBoltRoutinesTest, SightBurstSpritesFlyOutwardsFromTheirFrame) {
    ScriptRandom({1});
    CMorEffect& effect = Launch(62);
    // Returns what this one frame launched, in launch order. The frames are played out of order
    // below (5, 15, 10), which works because each call sets its own frame.
    const std::vector<CEffectPrim*> prims = RunFrame(effect, 5, &CMorEffect::SightBurst);
    ASSERT_EQ(prims.size(), 16u);
    // Sprite 1 of the eight: angle -45 degrees, radius 5 / 5 + 5 = 6.
    const float s = OrbitTestSin(-45.0);
    const float c = OrbitTestCos(-45.0);
    // The eight fire sprites come first and their shadows after them in the same order, so the
    // shadow of sprite 1 is number 1 + 8 = 9.
    const CEffectPrim& fire = *prims[1];
    const CEffectPrim& shadow = *prims[9];
    for (const CEffectPrim* prim : {&fire, &shadow}) {
        EXPECT_EQ(prim->m_primId, 5);
        EXPECT_EQ(prim->m_lifeTime, 80);
        // Only this bit is tested. Other flags may be set as well.
        EXPECT_EQ(prim->m_flags & 0x400u, 0x400u);
        EXPECT_NEAR(prim->m_relPos.x, 6.0f * s, 1e-4f);
        EXPECT_NEAR(prim->m_relPos.z, -6.0f * c, 1e-4f);
        EXPECT_NEAR(prim->m_velocity.x, s, 1e-5f);
        EXPECT_NEAR(prim->m_velocity.z, -c, 1e-5f);
        EXPECT_FLOAT_EQ(prim->m_alpha, 140.0f);
        EXPECT_EQ(prim->m_changeFrame, 30);
        // From frame 30 on, the sprite continues at half its starting velocity.
        EXPECT_NEAR(prim->m_chgVelocity.x, s * 0.5f, 1e-5f);
        EXPECT_NEAR(prim->m_chgVelocity.z, c * -0.5f, 1e-5f);
        EXPECT_FLOAT_EQ(prim->m_chgAccel.x, -0.004f);
        EXPECT_FLOAT_EQ(prim->m_chgAccel.z, 0.004f);
        EXPECT_EQ(prim->m_fadeOutFrame, 60);
    }
    EXPECT_FLOAT_EQ(fire.m_relPos.y, -19.0f);  // 5 / 3 - 20 in whole numbers
    EXPECT_EQ(fire.m_animDelay, 4);            // 3 + 1 % 2
    EXPECT_FLOAT_EQ(fire.m_scale, 2.0f);
    EXPECT_FLOAT_EQ(shadow.m_relPos.y, 0.0f);
    EXPECT_EQ(shadow.m_animDelay, 3);
    // The shadow's scale falls with the launch frame: on frame 5 it is 1 - 1/6, about 0.83.
    EXPECT_FLOAT_EQ(shadow.m_scale, 1.0f - 5.0f / 30.0f);
    // Later bursts start higher: 15 / 3 - 20.
    EXPECT_FLOAT_EQ(RunFrame(effect, 15, &CMorEffect::SightBurst)[0]->m_relPos.y, -15.0f);

    // The ring of frame 10 comes after its sixteen sprites.
    const std::vector<CEffectPrim*> tenth = RunFrame(effect, 10, &CMorEffect::SightBurst);
    ASSERT_EQ(tenth.size(), 17u);
    const CEffectPrim& ring = *tenth.back();
    EXPECT_EQ(ring.m_primId, 12);
    EXPECT_EQ(ring.m_lifeTime, 30);
    EXPECT_FLOAT_EQ(ring.m_radiusSpeed, 2.5f);
    // The slowdown takes two thirds of the speed over the 30 frames: 2.5 - 30 x 0.0556 is about
    // 0.83, so the ring keeps growing until it ends.
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, 2.5f / 30.0f / -1.5f);
    EXPECT_FLOAT_EQ(ring.m_baseRadius, -10.0f);
    EXPECT_FLOAT_EQ(ring.m_alpha, 150.0f);
    EXPECT_EQ(ring.m_fadeOutFrame, 20);
    EXPECT_EQ(LowerTextureNames(ring), (std::vector<std::string>{"effect\\ring_yellow.tga"}));
}

// ---- Orbits (22, 33) ----

TEST_F(SpriteOrbitBoltRoutinesTest, OrbitsLaunchASpriteAndItsShadowOnTheirFrames) {
    const struct {
        int32_t effectId;
        // A pointer to the routine lets both orbits share the checks below, although they differ
        // in step, height and fading.
        void (CMorEffect::*routine)();
        int32_t frame;
        // Five degrees backwards per frame for effect 22: 2 x -5 = -10. It must stay a whole
        // number, because the routine drops the fraction before taking sine and cosine.
        int32_t angle;  // whole degrees
        int32_t life;
        float height;
        float scale;
        float alpha;
        float alphaSpeed;
        std::vector<int32_t> frames;  // over 0..9
    } cases[] = {
        {22, &CMorEffect::SightOrbit, 2, -10, 20, -20.0f, 2.5f, 150.0f, -3.0f, {0, 2, 4, 6, 8}},
        // 3 / 1.3 x -5 = -11.54, cut to -11.
        {33, &CMorEffect::ParticleOrbit, 3, -11, 25, -10.0f, 3.0f, 250.0f, -3.0f, {0, 3, 6, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = Launch(c.effectId);
        EXPECT_EQ(LaunchFrames(effect, 0, 9, [&effect, &c] { (effect.*c.routine)(); }), c.frames);
        // Played again on one effect that has already launched its sprites over frames 0 to 9.
        // Only the two new primitives are returned.
        const std::vector<CEffectPrim*> pair = RunFrame(effect, c.frame, c.routine);
        ASSERT_EQ(pair.size(), 2u);
        const CEffectPrim& sprite = *pair[0];
        EXPECT_EQ(sprite.m_primId, 5);
        EXPECT_EQ(sprite.m_lifeTime, c.life);
        EXPECT_NEAR(sprite.m_relPos.x, OrbitTestSin(c.angle) * 15.0f, 1e-4f);
        EXPECT_FLOAT_EQ(sprite.m_relPos.y, c.height);
        // The minus sign puts angle 0 at -z, so growing negative angles move the sprite towards -x
        // first.
        EXPECT_NEAR(sprite.m_relPos.z, OrbitTestCos(c.angle) * -15.0f, 1e-4f);
        EXPECT_FLOAT_EQ(sprite.m_scale, c.scale);
        EXPECT_FLOAT_EQ(sprite.m_alpha, c.alpha);
        EXPECT_FLOAT_EQ(sprite.m_alphaSpeed, c.alphaSpeed);
        const CEffectPrim& shadow = *pair[1];
        EXPECT_FLOAT_EQ(shadow.m_relPos.y, 0.0f);
        EXPECT_FLOAT_EQ(shadow.m_relPos.x, sprite.m_relPos.x);
        EXPECT_FLOAT_EQ(shadow.m_scale, 1.5f);
        EXPECT_FLOAT_EQ(shadow.m_scaleSpeed, -0.06f);
        EXPECT_EQ(shadow.m_animDelay, 2);
    }
    // The fire sprite of effect 22 sinks; the particles of 33 fade over their last 6 frames.
    CMorEffect& sight = Launch(22);
    EXPECT_FLOAT_EQ(RunFrame(sight, 0, &CMorEffect::SightOrbit)[0]->m_accel.y, 0.1f);
    CMorEffect& particle = Launch(33);
    const std::vector<CEffectPrim*> pair = RunFrame(particle, 0, &CMorEffect::ParticleOrbit);
    // 25 frames of life minus 6.
    EXPECT_EQ(pair[0]->m_fadeOutFrame, 19);
    EXPECT_EQ(pair[1]->m_fadeOutFrame, 19);
    EXPECT_FLOAT_EQ(pair[1]->m_alphaSpeed, -2.5f);
}

// ---- Cross burst (40) ----

TEST_F(SpriteOrbitBoltRoutinesTest, CrossBurstEndsWithItsClipAndBurstsAtFrameThirty) {
    // Without its clip the effect ends on its first frame, before the burst.
    CMorEffect& bare = Launch(40);
    int32_t endFrame = 0;
    DispatchCounts(bare, 60, endFrame);
    // The counter is still 0, so OnProcess gave up on the very first call and did not count the
    // frame.
    EXPECT_EQ(endFrame, 0);
    EXPECT_TRUE(bare.GetPrimList().empty());

    ScriptRandom({20, 30, 10, 20, 30});
    // Makes both clips available. The direct calls below go through frames 0 to 40 and do not
    // depend on OnProcess ending the effect.
    HearWaves({"effect\\EF_Signum.wav", "effect\\EF_Bash.wav"});
    CMorEffect& effect = Launch(40);
    // One entry per sound, so frame 30 appears twice: both clips start together with the burst.
    EXPECT_EQ(SoundFrames(effect, 0, 40, [&effect] { effect.CrossBurst(); }), (std::vector<int32_t>{30, 30}));
    const std::vector<CEffectPrim*> prims = Prims(effect);
    // One column followed by twenty sparks.
    ASSERT_EQ(prims.size(), 21u);
    const CEffectPrim& column = *prims[0];
    EXPECT_EQ(column.m_primId, 4);
    EXPECT_EQ(column.m_lifeTime, 40);
    EXPECT_EQ(column.m_flags & 1u, 1u);
    EXPECT_FLOAT_EQ(column.m_relPos.y, -40.0f);
    EXPECT_FLOAT_EQ(column.m_radius, 100.0f);
    EXPECT_FLOAT_EQ(column.m_alphaMax, 170.0f);
    // Reaches the maximum of 170 in 6 frames.
    EXPECT_FLOAT_EQ(column.m_alphaSpeed, 170.0f / 6.0f);
    EXPECT_EQ(column.m_fadeOutFrame, 27);
    EXPECT_EQ(LowerTextureNames(column), (std::vector<std::string>{"effect\\alpha_down.tga"}));
    // Each spark draws five numbers: heading, turn speed, arc step, height, rise.
    const CEffectPrim& spark = *prims[1];
    EXPECT_EQ(spark.m_primId, 3);
    EXPECT_EQ(spark.m_lifeTime, 35);
    EXPECT_FLOAT_EQ(spark.m_yaw, 20.0f);
    EXPECT_FLOAT_EQ(spark.m_yawSpeed, 4.0f);  // (30 + 10) / 10
    EXPECT_FLOAT_EQ(spark.m_yawAccel, 4.0f / 35.0f / -1.5f);
    EXPECT_FLOAT_EQ(spark.m_segAngle, 2.5f);      // (10 + 15) / 10
    EXPECT_FLOAT_EQ(spark.m_height, 50.0f);       // 20 % 60 + 30
    EXPECT_FLOAT_EQ(spark.m_heightSpeed, 12.5f);  // (30 + 95) / 10
    EXPECT_FLOAT_EQ(spark.m_alpha, 0.0f);
    // The spark starts invisible and needs this speed to show at all.
    EXPECT_FLOAT_EQ(spark.m_alphaSpeed, 20.0f);
    EXPECT_EQ(LowerTextureNames(spark), (std::vector<std::string>{"effect\\alpha_center.tga"}));
}

// ---- Screen sand (46) ----

TEST_F(SpriteOrbitBoltRoutinesTest, ScreenSandFallsOnEvenFramesBelowSixty) {
    // Six numbers, one full set per grain. The 29 grains before the last one use 174 draws, so the
    // grain checked below begins at the start of the list again.
    ScriptRandom({30, 100, 7, 200, 20, 13});
    CMorEffect& effect = Launch(46);
    effect.m_duration = 200;
    std::vector<int32_t> expected;
    for (int32_t frame = 0; frame < 60; frame += 2) expected.push_back(frame);
    EXPECT_EQ(LaunchFrames(effect, 0, 70, [&effect] { effect.ScreenSand(); }), expected);
    // Counts the draws over the whole run: 30 launches with six draws each, and none on odd frames
    // or from frame 60 on.
    EXPECT_EQ(RandomDraws(), 6u * 30u);
    const CEffectPrim& grain = *effect.m_lastPrim;
    EXPECT_EQ(grain.m_primId, 0);
    EXPECT_EQ(grain.m_flags, 8u);
    EXPECT_EQ(grain.m_lifeTime, 170);
    EXPECT_FLOAT_EQ(grain.m_speed, 3.6f);
    EXPECT_FLOAT_EQ(grain.m_yaw, 137.0f);
    EXPECT_FLOAT_EQ(grain.m_relPos.x, -300.0f);
    EXPECT_FLOAT_EQ(grain.m_relPos.y, -220.0f);
    EXPECT_EQ(grain.m_period, 13);  // 13 % 10 + 10
    EXPECT_FLOAT_EQ(grain.m_alpha, 128.0f);
    // The fade is placed from the end of the life, 56 frames before it, so it starts on frame 114.
    EXPECT_EQ(grain.m_fadeOutFrame, 170 - 56);
    EXPECT_EQ(grain.m_numTexture, 1);
    EXPECT_EQ(grain.m_layer[0].state, 0);
}

// ---- Pond ring (48) ----

TEST_F(SpriteOrbitBoltRoutinesTest, PondRingLaysWaterOnceAndRipplesEveryTenFrames) {
    CMorEffect& effect = Launch(48);
    const struct {
        int32_t frame;
        size_t count;
    } frames[] = {{0, 17}, {5, 0}, {10, 8}, {20, 9}, {30, 8}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        EXPECT_EQ(RunFrame(effect, f.frame, &CMorEffect::PondRing).size(), f.count);
    }
    // A second effect, so that the primitives examined below come from a pond whose first frame
    // has just been played.
    CMorEffect& pond = Launch(48);
    const std::vector<CEffectPrim*> prims = RunFrame(pond, 0, &CMorEffect::PondRing);
    // Piece 1 (a = 45) turned by 67 degrees; its side by 157.
    const CEffectPrim& water = *prims[1];
    EXPECT_EQ(water.m_primId, 15);
    EXPECT_EQ(water.m_flags, 2u);
    EXPECT_EQ(water.m_lifeTime, 130);
    C3dMatrix turn;
    turn.MakeRotateY(DegToRad(67));
    // Matrices are compared exactly, which works only if the test builds them with the same calls,
    // in the same order and from whole degrees. Using 67.5 degrees here would fail.
    EXPECT_EQ(water.m_matrix, turn);
    // The piece lies 12.2 units out along its own turned forward axis. The same turn therefore
    // gives both its place and its direction.
    const C3dVector out = turn.TransformPoint(C3dVector{0.0f, 0.0f, 12.2f});
    EXPECT_FLOAT_EQ(water.m_relPos.x, out.x);
    EXPECT_FLOAT_EQ(water.m_relPos.y, -2.0f);
    EXPECT_FLOAT_EQ(water.m_relPos.z, out.z);
    C3dMatrix side;
    // 67 + 90: the side stands at a right angle to the outward direction.
    side.MakeRotateY(DegToRad(157));
    EXPECT_EQ(water.m_matrix2, side);
    EXPECT_FLOAT_EQ(water.m_width, 5.0f);
    EXPECT_FLOAT_EQ(water.m_height, 2.7f);
    EXPECT_EQ(LowerTextureNames(water), (std::vector<std::string>{"effect\\pond_water.bmp"}));

    // Number 9 is ripple 1, after the eight pieces of water, and belongs to the same 45 degree
    // step as the water checked above.
    const CEffectPrim& ripple = *prims[9];
    EXPECT_EQ(ripple.m_lifeTime, 30);
    EXPECT_FLOAT_EQ(ripple.m_relPos.y, 0.0f);
    EXPECT_NEAR(std::hypot(ripple.m_relPos.x, ripple.m_relPos.z), 13.8f, 1e-4f);
    C3dMatrix upright;
    // The order matters: the ripple is first set upright around z and then turned around y to its
    // place in the circle.
    upright.MakeRotateZ(DegToRad(90));
    upright.AppendRotateY(DegToRad(157));
    EXPECT_EQ(ripple.m_matrix2, upright);
    EXPECT_EQ(ripple.m_fadeOutFrame, 0);
    EXPECT_EQ(LowerTextureNames(ripple), (std::vector<std::string>{"effect\\alpha_down.tga"}));

    // The last of the 17, after 8 pieces of water and 8 ripples.
    const CEffectPrim& ring = *prims[16];
    EXPECT_EQ(ring.m_primId, 12);
    EXPECT_EQ(ring.m_lifeTime, 25);
    EXPECT_FLOAT_EQ(ring.m_radius, 13.0f);
    EXPECT_FLOAT_EQ(ring.m_segAngle, 10.0f);
    EXPECT_FLOAT_EQ(ring.m_scale, 1.25f);
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, -0.01f);
    EXPECT_EQ(LowerTextureNames(ring), (std::vector<std::string>{"effect\\alpha_center.tga"}));
}

// ---- Rising spiral (72) ----

TEST_F(SpriteOrbitBoltRoutinesTest, RisingSpiralMovesItsEndAndStopsAfterFrame250) {
    CMorEffect& effect = Launch(72);
    int32_t endFrame = 0;
    // The limit of 1000 frames is far beyond the expected end. An effect that never stopped would
    // leave endFrame at -1 and fail below.
    const std::vector<size_t> counts = DispatchCounts(effect, 1000, endFrame);
    // Frame 250 sets the end to 250: the counter passes it after that frame.
    EXPECT_EQ(endFrame, 251);
    EXPECT_EQ(effect.m_duration, 250);
    // Frames 0, 10 and so on up to 250, both ends included: 26 launches. With a life of 300 frames
    // the first spiral has not run out when the effect ends at 251.
    EXPECT_EQ(effect.GetPrimList().size(), 26u);
    for (size_t frame = 0; frame < counts.size(); ++frame)
        EXPECT_EQ(counts[frame], frame % 10 == 0 ? 1u : 0u) << frame;

    const CEffectPrim& spiral = *effect.m_lastPrim;
    EXPECT_EQ(spiral.m_primId, 7);
    EXPECT_EQ(spiral.m_lifeTime, 300);
    EXPECT_FLOAT_EQ(spiral.m_radius, 0.1f);
    EXPECT_FLOAT_EQ(spiral.m_radiusSpeed, 0.15f);
    EXPECT_FLOAT_EQ(spiral.m_riseSpeed, 0.15f);
    EXPECT_FLOAT_EQ(spiral.m_yaw, 2.0f);
    EXPECT_FLOAT_EQ(spiral.m_yawSpeed, 8.0f);
    EXPECT_FLOAT_EQ(spiral.m_yawAccel, -0.01f);
    EXPECT_FLOAT_EQ(spiral.m_relPos.y, -30.0f);
    // The start lies 0.1 from the centre, the same value as the starting radius.
    EXPECT_NEAR(std::hypot(spiral.m_relPos.x, spiral.m_relPos.z), 0.1f, 1e-6f);
    EXPECT_EQ(spiral.m_useRadiusKeys, 1);
    EXPECT_EQ(spiral.m_keyFrame, (std::vector<float>{95.0f}));
    // The only key, on frame 95, holds the radius speed of 0.15 with its sign turned.
    EXPECT_EQ(spiral.m_keyValueA, (std::vector<float>{-0.15f}));
    EXPECT_EQ(spiral.m_keyValueB, (std::vector<float>{0.0f}));
}

// ---- Spear volley (80) ----

TEST_F(SpriteOrbitBoltRoutinesTest, SpearVolleyThrowsFourFainterSpearsAtTheTarget) {
    CMorEffect& effect = Launch(80);
    // A target 30 units away, chosen so that the speed over a life of 15 frames is a whole number.
    effect.m_param = C3dVector{0.0f, 0.0f, 30.0f};
    EXPECT_EQ(LaunchFrames(effect, 0, 20, [&effect] { effect.SpearVolley(); }),
              (std::vector<int32_t>{0, 4, 8, 12}));
    const std::vector<CEffectPrim*> spears = Prims(effect);
    ASSERT_EQ(spears.size(), 4u);
    // Alpha by order of launching. The later spears are fainter, so they look like a trail behind
    // the first one.
    const float alphas[] = {254.0f, 180.0f, 130.0f, 80.0f};
    for (size_t i = 0; i < 4; ++i) {
        const CEffectPrim& spear = *spears[i];
        EXPECT_FLOAT_EQ(spear.m_alpha, alphas[i]);
        EXPECT_EQ(spear.m_primId, 5);
        EXPECT_EQ(spear.m_lifeTime, 15);
        // Both bits, 0x100 and 0x20, must be set. Other flags are left open.
        EXPECT_EQ(spear.m_flags & 0x120u, 0x120u);
        EXPECT_FLOAT_EQ(spear.m_relPos.y, -15.0f);
        EXPECT_FLOAT_EQ(spear.m_speed, -2.0f);  // -(30 / 15)
        EXPECT_FLOAT_EQ(spear.m_scale, 1.0f);
        EXPECT_EQ(spear.m_animDelay, 1);
        // The facing turned half round and kept in 0..360.
        EXPECT_GE(spear.m_rotation, 0.0f);
        EXPECT_LT(spear.m_rotation, 360.0f);
        // Adding 720 keeps the value positive, because fmod returns a negative result for a
        // negative input. With a yaw of 0 the rotation is 180, and 180 - 180 - 0 + 720 = 720
        // leaves 0.
        EXPECT_NEAR(std::fmod(spear.m_rotation - 180.0f - spear.m_yaw + 720.0f, 360.0f), 0.0f, 1e-3f);
    }
}

// ---- Sonic blow (122) ----

TEST_F(SpriteOrbitBoltRoutinesTest, SonicBlowDrawsThreeNumbersAndUsesTwo) {
    // The first two numbers become the place of the band. The third reaches no field checked here,
    // but its draw must remain, or the numbers drawn after it by others would shift.
    ScriptRandom({9, 19, 1234});
    // Set before the routine runs, because the band takes its heading from the player's rotation.
    // A value above 180 makes 180 - 200 negative and so tests the step back into 0..360.
    m_world.GetPlayer()->m_rotation = 200.0f;
    CMorEffect& effect = Launch(122);
    EXPECT_EQ(LaunchFrames(effect, 0, 5, [&effect] { effect.SonicBlow(); }), (std::vector<int32_t>{0}));
    EXPECT_EQ(RandomDraws(), 3u);
    const CEffectPrim& band = *effect.m_lastPrim;
    EXPECT_EQ(band.m_primId, 13);
    EXPECT_EQ(band.m_lifeTime, 12);
    EXPECT_FLOAT_EQ(band.m_yaw, 340.0f);  // 180 - 200 + 360
    EXPECT_FLOAT_EQ(band.m_pitch, -90.0f);
    C3dMatrix expected;
    expected.MakeRotateX(DegToRad(-90));
    expected.AppendRotateY(DegToRad(340));
    EXPECT_EQ(band.m_matrix, expected);
    // The tilt is part of the matrix, so a push along the band's own y axis becomes a movement in
    // the heading of the blow. Velocity and offset both use this vector.
    const C3dVector push = expected.TransformPoint(C3dVector{0.0f, -2.0f, 0.0f});
    EXPECT_FLOAT_EQ(band.m_velocity.x, push.x);
    EXPECT_FLOAT_EQ(band.m_offset.z, push.z);
    EXPECT_FLOAT_EQ(band.m_relPos.x, 2.0f);   // (9 + 1) / 4 in whole numbers
    EXPECT_FLOAT_EQ(band.m_relPos.y, -1.0f);  // (19 + 1) / 2 - 11
    EXPECT_FLOAT_EQ(band.m_relPos.z, 0.0f);
    EXPECT_FLOAT_EQ(band.m_speed, 0.4f);
    // Takes away half of the speed over the 12 frames.
    EXPECT_FLOAT_EQ(band.m_speedAccel, 0.4f / 12.0f * -0.5f);
    EXPECT_FLOAT_EQ(band.m_topRadius, 7.0f);
    EXPECT_FLOAT_EQ(band.m_baseRadius, 4.0f);
    EXPECT_FLOAT_EQ(band.m_height, 3.5f);
    EXPECT_EQ(band.m_fadeOutFrame, 6);
    EXPECT_EQ(LowerTextureNames(band), (std::vector<std::string>{"effect\\magic_red.tga"}));
}

// ---- Steal sparks (18) ----

TEST_F(SpriteOrbitBoltRoutinesTest, StealSparksFlyOutInTenRandomDirections) {
    ScriptRandom({0, 70, 2, 30, 40, 50});
    CMorEffect& effect = Launch(18);
    effect.m_duration = 60;
    EXPECT_EQ(LaunchFrames(effect, 0, 5, [&effect] { effect.StealSparks(); }), (std::vector<int32_t>{0}));
    // Ten sparks with six draws each. The script has six numbers, so the last spark, checked
    // below, starts again with heading 0 and pitch 70.
    EXPECT_EQ(RandomDraws(), 60u);
    const CEffectPrim& spark = *effect.m_lastPrim;
    EXPECT_EQ(spark.m_primId, 6);
    EXPECT_EQ(spark.m_lifeTime, 60);
    // Heading 0 and pitch 70 % 100 - 50 = 20 place it 6 units out, 10 units up;
    // then the pitch is dropped from its frame.
    C3dMatrix tilted;
    // Turned around y first and then tilted around x. This matrix serves only to find the starting
    // place.
    tilted.MakeRotateY(DegToRad(0));
    tilted.AppendRotateX(DegToRad(20));
    const C3dVector place = tilted.TransformPoint(C3dVector{0.0f, 0.0f, 6.0f});
    EXPECT_NEAR(spark.m_relPos.x, place.x, 1e-4f);
    EXPECT_NEAR(spark.m_relPos.y, place.y - 10.0f, 1e-4f);
    EXPECT_NEAR(spark.m_relPos.z, place.z, 1e-4f);
    // Makes sure that the pitch really moves the spark, by about 2 units here. With a pitch near 0
    // the comparisons above would pass even if the tilt were ignored.
    EXPECT_GT(std::fabs(place.y), 1.0f);
    C3dMatrix heading;
    heading.MakeRotateY(DegToRad(0));
    // Equal to the heading alone, so the spark flies level, although its starting place was found
    // with the tilt.
    EXPECT_EQ(spark.m_matrix, heading);
    EXPECT_FLOAT_EQ(spark.m_speed, 0.8f);
    EXPECT_FLOAT_EQ(spark.m_speedAccel, 0.8f / 60.0f * -0.5f);
    EXPECT_FLOAT_EQ(spark.m_riseSpeed, -1.0f);
    // Twice the rise speed is taken back over the life: from -1 the speed reaches 0 on frame 30
    // and +1 on frame 60.
    EXPECT_FLOAT_EQ(spark.m_riseAccel, -1.0f / 60.0f * -2.0f);
    EXPECT_FLOAT_EQ(spark.m_scale, 1.5f);
    // Shrinks from 1.5 to exactly 0 in 60 frames.
    EXPECT_FLOAT_EQ(spark.m_scaleSpeed, -(1.5f / 60.0f));
    EXPECT_EQ(spark.m_fadeOutFrame, 40);

    // An effect without frames launches sparks that do not move.
    CMorEffect& still = Launch(18);
    // The length is the divisor of the speed and scale changes. With 0 the routine must give 0
    // instead of dividing.
    still.m_duration = 0;
    still.m_stateCnt = 0;
    still.StealSparks();
    EXPECT_FLOAT_EQ(still.m_lastPrim->m_speedAccel, 0.0f);
    EXPECT_FLOAT_EQ(still.m_lastPrim->m_scaleSpeed, 0.0f);
}

// ---- Snowfall (162) ----

TEST_F(SpriteOrbitBoltRoutinesTest, SnowfallFollowsThePlayerWhileMoreThan160FramesRemain) {
    CMorEffect& effect = Launch(162);
    effect.m_duration = 200;
    PlacePlayer(50.0f, 0.0f, -20.0f);
    std::vector<int32_t> expected;
    // 39 is the last frame that launches, because 200 - 39 = 161 is still more than 160, while
    // frame 40 leaves exactly 160.
    for (int32_t frame = 0; frame <= 39; ++frame) expected.push_back(frame);
    EXPECT_EQ(LaunchFrames(effect, 0, 60, [&effect] { effect.Snowfall(); }), expected);
    // Two flakes on each of the 40 frames.
    EXPECT_EQ(effect.GetPrimList().size(), 80u);
    // The effect was launched before the player was moved, so this position shows that the routine
    // carries the effect along.
    EXPECT_FLOAT_EQ(effect.m_pos.x, 50.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.z, -20.0f);
    const CEffectPrim& flake = *effect.m_lastPrim;
    EXPECT_EQ(flake.m_primId, 21);
    EXPECT_EQ(flake.m_lifeTime, 320);
    EXPECT_FLOAT_EQ(flake.m_origin.x, 50.0f);
    EXPECT_FLOAT_EQ(flake.m_relPos.y, -100.0f);  // no ground: height 0
    C3dMatrix flat;
    flat.MakeRotateX(DegToRad(90));
    EXPECT_EQ(flake.m_matrix, flat);
    EXPECT_FLOAT_EQ(flake.m_speed, -0.5f);
    EXPECT_FLOAT_EQ(flake.m_alpha, 0.0f);
    // A tenth of 254, so a flake needs 10 frames to appear fully instead of popping up in the sky.
    EXPECT_FLOAT_EQ(flake.m_alphaSpeed, 25.4f);
    // Four fifths of the 320 frames of life.
    EXPECT_EQ(flake.m_fadeOutFrame, 256);
}

// ---- Status icon column (164) ----

class StatusIconColumnTest : public SpriteOrbitBoltRoutinesTest {
protected:
    // `count` states (not 12 or 42) that have an icon for pass 1.
    static std::vector<int32_t> StatesWithIcons(size_t count) {
        // Distinct ids in table order. The list comes out shorter than asked if the table has too
        // few, so callers check its size before using it.
        std::vector<int32_t> states;
        CClientState& state = GetClientState();
        for (const StatusIconRow& row : GetStatusIconRows()) {
            if (states.size() == count) break;
            // These two share a badge, which would break the rule of one badge per state that the
            // callers count on.
            if (row.statusId == 42 || row.statusId == 12) continue;
            if (state.GetStatusIconImageName(row.statusId, 1) == nullptr) continue;
            // The table may name a state more than once, and a repeated state gives no second
            // badge.
            if (std::find(states.begin(), states.end(), row.statusId) == states.end())
                states.push_back(row.statusId);
        }
        return states;
    }
};

TEST_F(StatusIconColumnTest, StacksOneBadgePerStateAndRebuildsOnALevel) {
    const std::vector<int32_t> states = StatesWithIcons(2);
    ASSERT_EQ(states.size(), 2u);
    CClientState& state = GetClientState();
    // The player's list must be filled before the effect first runs, since the column is built
    // from it on the first frame.
    for (int32_t id : states) state.GetPlayerStatusList().Append(PlayerStatusRecord{id});
    state.GetPlayerStatusList().Append(PlayerStatusRecord{states[0]});  // a repeat gives no badge

    CMorEffect& effect = Launch(164);
    effect.m_duration = 99999999;
    int32_t endFrame = 0;
    // Three frames with two badges at the end: the column is built once and not added to on the
    // following frames.
    DispatchCounts(effect, 3, endFrame);
    std::vector<CEffectPrim*> badges = Prims(effect);
    ASSERT_EQ(badges.size(), 2u);
    const int32_t screenWidth = g_renderer->GetWidth();
    for (size_t i = 0; i < badges.size(); ++i) {
        const CEffectPrim& badge = *badges[i];
        EXPECT_EQ(badge.m_primId, 0);
        EXPECT_EQ(badge.m_renderFlags, 0x201u);
        EXPECT_EQ(badge.m_useRenderFlags, 1);
        EXPECT_EQ(badge.m_flags, 4u);
        EXPECT_EQ(badge.m_lifeTime, 99999999);
        EXPECT_FLOAT_EQ(badge.m_width, 16.0f);
        EXPECT_FLOAT_EQ(badge.m_height, 16.0f);
        EXPECT_EQ(badge.m_layer[0].state, 98);
        // For a badge the angle field of layer 0 carries the state id. The tests below rely on
        // this to tell which state a badge belongs to.
        EXPECT_EQ(badge.m_layer[0].angle, states[i]);
        EXPECT_FLOAT_EQ(badge.m_relPos.x, static_cast<float>(screenWidth - 32));
        // Rows start at 1, so the first badge is at 185 and the second at 220.
        EXPECT_FLOAT_EQ(badge.m_relPos.y, 150.0f + 35.0f * static_cast<float>(i + 1));
        ASSERT_EQ(badge.m_texture.size(), 2u);
        // Compared in lower case, because the two names may differ in the case of their letters.
        EXPECT_EQ(Lower(badge.m_texture[0]->GetName()), Lower(state.GetStatusIconImageName(states[i], 1)));
        EXPECT_EQ(Lower(badge.m_texture[1]->GetName()), "effect\\white02.bmp");
    }

    // A level message: the badges are let go and the column is built anew.
    state.GetPlayerStatusList().RemoveType(states[1]);
    effect.SendMsg(nullptr, CMorEffect::kMsgSetShowValues, 3, 0, 0, 0);
    // Neither 0 nor the marker, so the rebuild below can only come from the level.
    effect.m_stateCnt = 7;
    effect.StatusIconColumn();
    // The level is used up by the rebuild. If it stayed set, the column would be rebuilt on each
    // later frame.
    EXPECT_EQ(effect.m_level, 0);
    EXPECT_EQ(effect.m_stateCnt, 0);
    badges = Prims(effect);
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_EQ(badges[0]->m_layer[0].angle, states[0]);

    // The restart marker rebuilds too.
    effect.m_stateCnt = 99999998;
    effect.StatusIconColumn();
    EXPECT_EQ(effect.m_stateCnt, 0);
    // The badge from the level message and a new one for the same state. Unlike the level message,
    // the marker does not let go of the existing badges.
    EXPECT_EQ(effect.GetPrimList().size(), 2u);
}

TEST_F(StatusIconColumnTest, StatesFortyTwoAndTwelveShareOneBadge) {
    CClientState& state = GetClientState();
    // Checks a condition of the test: without a pass 4 icon for state 42 there would be no shared
    // badge to look at.
    ASSERT_NE(state.GetStatusIconImageName(42, 4), nullptr);
    state.GetPlayerStatusList().Append(PlayerStatusRecord{42});
    state.GetPlayerStatusList().Append(PlayerStatusRecord{12});
    CMorEffect& effect = Launch(164);
    effect.m_stateCnt = 0;
    effect.StatusIconColumn();
    ASSERT_EQ(effect.GetPrimList().size(), 1u);
    // The badge carries 12 although 42 was added first.
    EXPECT_EQ(effect.m_lastPrim->m_layer[0].angle, 12);
}

TEST_F(StatusIconColumnTest, ANewColumnStartsLeftWhenTheRowsReachTheBottom) {
    // The bottom 50 units of the screen stay free, so the number of rows depends on the renderer's
    // height and is worked out here instead of being fixed.
    const int32_t limit = g_renderer->GetHeight() - 50;
    // Rows fit while row x 35 + 150 stays below the limit.
    const auto rowsPerColumn = static_cast<size_t>((limit - 150 + 34) / 35);
    // Two more than a column holds: one to open the next column and one to show that it continues
    // downwards.
    const std::vector<int32_t> states = StatesWithIcons(rowsPerColumn + 2);
    // Needed before any index is used, as the icon table might hold fewer states than a tall
    // screen asks for.
    ASSERT_EQ(states.size(), rowsPerColumn + 2);
    CClientState& state = GetClientState();
    for (int32_t id : states) state.GetPlayerStatusList().Append(PlayerStatusRecord{id});
    CMorEffect& effect = Launch(164);
    effect.m_stateCnt = 0;
    effect.StatusIconColumn();
    const std::vector<CEffectPrim*> badges = Prims(effect);
    ASSERT_EQ(badges.size(), states.size());
    const auto right = static_cast<float>(g_renderer->GetWidth() - 32);
    const CEffectPrim& lastInColumn = *badges[rowsPerColumn - 1];
    EXPECT_FLOAT_EQ(lastInColumn.m_relPos.x, right);
    // The limit is tested before the row is counted up, so the last badge may lie past it: with 12
    // rows it is at 570 although the limit is 550.
    EXPECT_FLOAT_EQ(lastInColumn.m_relPos.y, 150.0f + 35.0f * static_cast<float>(rowsPerColumn));
    const CEffectPrim& firstOfNext = *badges[rowsPerColumn];
    // The new column lies 45 units further left and begins again at the height of the first row.
    EXPECT_FLOAT_EQ(firstOfNext.m_relPos.x, right - 45.0f);
    EXPECT_FLOAT_EQ(firstOfNext.m_relPos.y, 185.0f);
    EXPECT_FLOAT_EQ(badges[rowsPerColumn + 1]->m_relPos.y, 220.0f);
}

}  // namespace
