/*
 * Checks the launch frames, primitive values, sounds and end conditions of ring, arc column,
 * lightning, ice and water effects. LaunchFor creates an effect with a given duration; Step then
 * runs its dispatch at a chosen frame and hands back the primitives launched there, so a test can
 * jump straight to the frame it needs. Where the dispatch would end the effect at once for lack of
 * a clip, the test sets m_stateCnt and calls the routine itself. Scripted random draws make the
 * derived values exact, and their order is part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "SpriteScriptFixture.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// Effects launched on the player through the production path; the tests run
// their cases through the effect's own frame step, or one routine at a frame.
class RingColumnLightningTest : public spritescripttest::SpriteScriptTest {};

// ---- 82: the shock rings, every value of the launch frames ----

TEST_F(RingColumnLightningTest, ShockRingsLaunchTheRingAndFiveArcColumnsThenTheBand) {
    // Each arc draws heading, turn, arc step, height and height speed in that order.
    ScriptRandom({7, 25, 13, 40, 51});
    // Three different coordinates, so that a value copied from the wrong axis shows up in the
    // checks on the arcs.
    PlacePlayer(3.0f, -6.0f, 40.0f);
    CMorEffect& effect = LaunchFor(82, 80);
    const std::vector<CEffectPrim*> first = Step(effect, 0);
    // One ring and five arcs, with the ring first; the checks below rely on that order.
    ASSERT_EQ(first.size(), 6u);
    const CEffectPrim& ring = *first[0];
    EXPECT_EQ(ring.m_primId, 4);
    EXPECT_EQ(ring.m_lifeTime, 20);
    EXPECT_FLOAT_EQ(ring.m_radius, 370.0f);
    // 370 / 20 = 18.5, so the ring closes to radius 0 exactly at the end of its life.
    EXPECT_FLOAT_EQ(ring.m_radiusSpeed, -18.5f);
    // The mask tests one bit and leaves the other flags open.
    EXPECT_EQ(ring.m_flags & 0x1u, 0x1u);
    EXPECT_FLOAT_EQ(ring.m_relPos.y, -40.0f);
    EXPECT_FLOAT_EQ(ring.m_alpha, 0.0f);
    EXPECT_FLOAT_EQ(ring.m_alphaMax, 130.0f);
    EXPECT_FLOAT_EQ(ring.m_alphaSpeed, 130.0f / 6.0f);
    EXPECT_EQ(ring.m_fadeOutFrame, 10);
    EXPECT_EQ(TextureNames(ring), std::vector<std::string>{"effect\\alpha_down.tga"});
    for (size_t i = 1; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        const CEffectPrim& arc = *first[i];
        EXPECT_EQ(arc.m_primId, 3);
        EXPECT_EQ(arc.m_lifeTime, 20);
        EXPECT_EQ(arc.m_period, -1);
        EXPECT_FLOAT_EQ(arc.m_velocity.x, 3.0f);
        // m_velocity holds the player's ground position here, x in x and z in y, which is why y is
        // 40 and not -6.
        EXPECT_FLOAT_EQ(arc.m_velocity.y, 40.0f);
        EXPECT_FLOAT_EQ(arc.m_relPos.y, -40.0f);
        EXPECT_FLOAT_EQ(arc.m_yaw, 7.0f);
        EXPECT_FLOAT_EQ(arc.m_yawSpeed, 3.5f);
        // The turn slows by two thirds of its speed over the 20 frames, from 3.5 to about 1.17,
        // and does not reverse.
        EXPECT_FLOAT_EQ(arc.m_yawAccel, 3.5f / 20.0f / -1.5f);
        EXPECT_FLOAT_EQ(arc.m_segAngle, 1.8f);
        EXPECT_FLOAT_EQ(arc.m_height, 360.0f);
        // 20 frames at -17.1 take 342 off the height of 360, so a column still stands 18 high when
        // its life ends.
        EXPECT_FLOAT_EQ(arc.m_heightSpeed, -17.1f);
        EXPECT_FLOAT_EQ(arc.m_alpha, 0.0f);
        EXPECT_FLOAT_EQ(arc.m_alphaMax, 150.0f);
        EXPECT_FLOAT_EQ(arc.m_alphaSpeed, 15.0f);
        EXPECT_EQ(arc.m_fadeOutFrame, 14);
        // The names are compared with their case as stored, so the capitals in "EFFECT" matter.
        EXPECT_EQ(TextureNames(arc), std::vector<std::string>{"EFFECT\\alpha_center.tga"});
    }
    // Five arcs with five draws each. The count also shows that the ring takes none, which would
    // otherwise shift the values of the arcs.
    EXPECT_EQ(RandomDraws(), 25u);
    // Covers frames 1 to 49 one by one, so a launch that strays from frame 0 or 50 is caught with
    // its frame number in the message.
    for (int32_t frame = 1; frame < 50; ++frame) EXPECT_TRUE(Step(effect, frame).empty()) << frame;
    const std::vector<CEffectPrim*> band = Step(effect, 50);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(band[0]->m_primId, 15);
    EXPECT_EQ(band[0]->m_lifeTime, 30);
    EXPECT_FLOAT_EQ(band[0]->m_roll, 90.0f);
    EXPECT_FLOAT_EQ(band[0]->m_widthSpeed, 1.5f);
    EXPECT_FLOAT_EQ(band[0]->m_heightAccel, 0.15f);
    EXPECT_FLOAT_EQ(band[0]->m_relPos.y, -7.0f);
    EXPECT_FLOAT_EQ(band[0]->m_alpha, 150.0f);
    EXPECT_EQ(band[0]->m_fadeOutFrame, 20);
    // Halfway through the life of 30.
    EXPECT_EQ(band[0]->m_changeFrame, 15);
    EXPECT_FLOAT_EQ(band[0]->m_chgWidthSpeed, 0.5f);
    EXPECT_FLOAT_EQ(band[0]->m_chgHeightAccel, -1.0f / 30.0f);
    EXPECT_EQ(TextureNames(*band[0]), std::vector<std::string>{"effect\\ring_liner.tga"});
}

TEST_F(RingColumnLightningTest, ShockRingsPlayTheBashAtFrame37AndFollowTheOwner) {
    HearWaves({"effect\\EF_Bash.wav"});
    CMorEffect& effect = LaunchFor(82, 80);
    EXPECT_EQ(SoundFrames(effect, 0, 60, [&effect] { effect.ShockRings(); }), std::vector<int32_t>{37});
    // The player is moved after the launch, so the position checked below can only match if the
    // step reads it again. Frame 51 lies past the last launch frame.
    PlacePlayer(5.0f, 0.0f, 9.0f);
    Step(effect, 51);
    EXPECT_FLOAT_EQ(effect.m_pos.x, 5.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.z, 9.0f);
}

// ---- Launch schedules through the cases ----

struct RclScheduleCase {
    int32_t effectId;
    // The last frame stepped, included in the run: with 40 here, effect 8 still launches its ring
    // on frame 40.
    int32_t last;
    int32_t primId;
    // One entry per primitive, so a frame repeats when several with this id start on it.
    std::vector<int32_t> frames;
};

TEST_F(RingColumnLightningTest, CasesLaunchOnTheirFrames) {
    // An id can stand for more than one kind of primitive, so some rows merge two schedules. For
    // effects 94 and 452 the flashes give 0, 20 and 40 and the orb gives 10; the missing 30 shows
    // that the orb does not repeat. Effect 61 stops at 144 because its cycle starts again on the
    // next frame.
    const RclScheduleCase cases[] = {
        // 8: yellow rings every 20 frames, a mote every second frame.
        {8, 40, 12, {0, 20, 40}},
        {8, 8, 7, {0, 2, 4, 6, 8}},
        // 61: the small rings at 0, 28, 56, 84 and 112 (never 140), the glow at 0 with the first.
        {61, 144, 12, {0, 0, 28, 56, 84, 112}},
        {61, 40, 7, {0, 10, 20, 30, 40}},
        // 94 and 452: a flash every 20 frames, the orb once at 10.
        {94, 40, 15, {0, 10, 20, 40}},
        {452, 40, 15, {0, 10, 20, 40}},
        // 215: twenty arc columns at frame 0.
        {215, 40, 3, std::vector<int32_t>(20, 0)},
        // 942: two splash rings at frame 0.
        {942, 10, 12, {0, 0}},
    };
    for (const RclScheduleCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        // Each row gets a fresh effect, as effects 8 and 61 appear twice with different primitive
        // ids. The duration of 1000 lies far past the last frame of each row.
        CMorEffect& effect = LaunchFor(c.effectId, 1000);
        EXPECT_EQ(PrimFrames(effect, 0, c.last, c.primId), c.frames);
    }
}

TEST_F(RingColumnLightningTest, BlueRingPulseStartsOverAt145) {
    CMorEffect& effect = LaunchFor(61, 1000);
    const std::vector<CEffectPrim*> again = Step(effect, 145);
    // Frame 145 is frame 0 again: the glow, the first small ring and a mote.
    ASSERT_EQ(again.size(), 3u);
    // The glow lives longer than the cycle of 145 frames, so the old one overlaps the new one for
    // 13 frames.
    EXPECT_EQ(again[0]->m_lifeTime, 158);
    EXPECT_EQ(again[1]->m_lifeTime, 80);
    // The counter goes back to 0 for this step and is then moved on by one, so the next frame is 1
    // and not 146.
    EXPECT_EQ(effect.m_stateCnt, 1);
}

TEST_F(RingColumnLightningTest, IceShardStormLaunchesTwoShardsOnFourFramesUnlessMinimal) {
    for (const int32_t minimal : {0, 1}) {
        SCOPED_TRACE(minimal);
        // This setting is shared client state and outlives the effect, so it is put back to 0
        // after the loop for the tests that follow.
        GetClientState().m_minEffect = minimal;
        CMorEffect& effect = LaunchFor(89, 1000);
        std::vector<int32_t> frames;
        for (int32_t frame = 0; frame <= 150; ++frame) {
            effect.m_stateCnt = frame;
            const size_t before = effect.GetPrimList().size();
            // Called directly: effect 89 has no clip in these tests, and its dispatch would end it
            // on the first frame.
            effect.IceShardStorm();
            for (size_t i = before; i < effect.GetPrimList().size(); ++i) frames.push_back(frame);
        }
        // Two shards every 29 frames from 58 on: 58, 87, 116 and 145. The minimal setting
        // suppresses all eight.
        EXPECT_EQ(frames, minimal == 0 ? (std::vector<int32_t>{58, 58, 87, 87, 116, 116, 145, 145})
                                       : std::vector<int32_t>{});
    }
    GetClientState().m_minEffect = 0;
}

TEST_F(RingColumnLightningTest, IceShardsFlyOutAlongTheirDrawnHeading) {
    // Per shard: heading, distance (22 + 3), direction, scale.
    ScriptRandom({30, 22, 90, 50});
    CMorEffect& effect = LaunchFor(89, 1000);
    // One of the four launch frames, so the call adds exactly one pair of shards.
    effect.m_stateCnt = 87;
    effect.IceShardStorm();
    const std::vector<CEffectPrim*> shards = Prims(effect);
    ASSERT_EQ(shards.size(), 2u);
    const CEffectPrim& shard = *shards[0];
    EXPECT_EQ(shard.m_primId, 9);
    EXPECT_EQ(shard.m_lifeTime, 128);
    EXPECT_EQ(shard.m_fadeOutFrame, 118);
    EXPECT_EQ(shard.m_flags & 0x1u, 0x1u);
    // Direction 90 at distance 25.
    EXPECT_NEAR(shard.m_relPos.x, 25.0f, 1e-4f);
    EXPECT_FLOAT_EQ(shard.m_relPos.y, 20.0f);
    EXPECT_NEAR(shard.m_relPos.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(shard.m_scale, 4.5f);
    // The facing comes from the first draw and the place from the third, so a shard at direction
    // 90 can still face 30.
    EXPECT_FLOAT_EQ(shard.m_yaw, 30.0f);
    EXPECT_FLOAT_EQ(shard.m_pitch, 100.0f);
    C3dMatrix orient;
    orient.MakeRotateX(DegToRad(100));
    // The pitch is applied before the yaw; swapping them would point the shard elsewhere.
    orient.AppendRotateY(DegToRad(30));
    const C3dVector up = orient.TransformNormal(C3dVector{0.0f, 1.0f, 0.0f});
    // The orientation is held in m_matrix2. It is compared by where it sends the y axis, within a
    // small tolerance for rounding.
    const C3dVector got = shard.m_matrix2.TransformNormal(C3dVector{0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(got.x, up.x, 1e-5f);
    EXPECT_NEAR(got.y, up.y, 1e-5f);
    EXPECT_NEAR(got.z, up.z, 1e-5f);
    EXPECT_FLOAT_EQ(shard.m_speed, 1.5f);
    EXPECT_FLOAT_EQ(shard.m_alpha, 250.0f);
    EXPECT_EQ(shard.m_period, 3);
    EXPECT_EQ(TextureNames(shard), std::vector<std::string>{"effect\\ice.tga"});
}

// ---- Motes ----

TEST_F(RingColumnLightningTest, YellowMotesCircleAtTheDrawnHeadingAndRadius) {
    // k = 150 % 200 / 100 = 1, heading 90, rise (60 - 30) / 100.
    ScriptRandom({150, 90, 30});
    CMorEffect& effect = LaunchFor(8, 100);
    // Frame 2 launches a mote but no ring, which leaves a single primitive to check. Frame 0 would
    // launch both.
    effect.m_stateCnt = 2;
    effect.YellowRingMotes();
    const std::vector<CEffectPrim*> motes = Prims(effect);
    ASSERT_EQ(motes.size(), 1u);
    const CEffectPrim& mote = *motes[0];
    EXPECT_EQ(mote.m_primId, 7);
    EXPECT_EQ(mote.m_lifeTime, 40);
    EXPECT_FLOAT_EQ(mote.m_radius, 1.7f);
    EXPECT_FLOAT_EQ(mote.m_yaw, 90.0f);
    EXPECT_FLOAT_EQ(mote.m_yawSpeed, 6.0f);
    EXPECT_FLOAT_EQ(mote.m_riseSpeed, 0.3f);
    // The mote loses half its rise speed over its 40 frames, from 0.3 to 0.15, so it keeps rising
    // to the end.
    EXPECT_FLOAT_EQ(mote.m_riseAccel, 0.3f / 40.0f * -0.5f);
    EXPECT_FLOAT_EQ(mote.m_scale, 0.2f);
    EXPECT_EQ(mote.m_fadeOutFrame, 27);
    // The follow offset is (0, 0, radius) turned by the heading.
    C3dMatrix turn;
    turn.MakeRotateY(DegToRad(90));
    // The expected point comes from the same kind of matrix, so the sign of the turn need not be
    // written out by hand.
    const C3dVector expected = turn.TransformPoint(C3dVector{0.0f, 0.0f, 1.7f});
    EXPECT_NEAR(mote.m_relPos.x, expected.x, 1e-5f);
    EXPECT_NEAR(mote.m_relPos.z, expected.z, 1e-5f);
    EXPECT_NEAR(std::hypot(mote.m_relPos.x, mote.m_relPos.z), 1.7f, 1e-5f);
}

TEST_F(RingColumnLightningTest, BlueMotesDrawAnUnusedNumberAndAlwaysTakeScaleSevenTenths) {
    ScriptRandom({199, 45, 7, 9});
    CMorEffect& effect = LaunchFor(61, 1000);
    // A mote frame without a ring or the glow, so the four draws counted below all belong to one
    // mote.
    effect.m_stateCnt = 10;
    effect.BlueRingPulse();
    // The unused number still uses up a draw. Leaving it out would change the values that later
    // draws receive.
    EXPECT_EQ(RandomDraws(), 4u);
    const std::vector<CEffectPrim*> motes = Prims(effect);
    ASSERT_EQ(motes.size(), 1u);
    EXPECT_FLOAT_EQ(motes[0]->m_scale, 0.7f);
    EXPECT_FLOAT_EQ(motes[0]->m_radius, 5.75f);
    EXPECT_FLOAT_EQ(motes[0]->m_yaw, 45.0f);
    EXPECT_EQ(motes[0]->m_fadeOutFrame, 87);
}

TEST_F(RingColumnLightningTest, ARingOfAnEffectWithoutDurationGetsNoInfiniteSlowdown) {
    // With a duration of 0, a slowdown worked out as speed divided by duration would be infinite;
    // the ring must get 0 instead and keep its speed.
    CMorEffect& effect = LaunchFor(8, 0);
    effect.m_stateCnt = 0;
    effect.YellowRingMotes();
    ASSERT_FALSE(effect.GetPrimList().empty());
    // Frame 0 launches a mote as well; the ring is the front entry because it is launched first.
    const CEffectPrim& ring = *effect.GetPrimList().front();
    EXPECT_EQ(ring.m_primId, 12);
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, 0.0f);
    EXPECT_EQ(ring.m_renderFlags & 0x200, 0x200);
}

// ---- Flights to the target point ----

TEST_F(RingColumnLightningTest, ThunderShotFliesCoreAndBallToTheTargetIn20Frames) {
    CMorEffect& effect = LaunchFor(93, 100);
    // The target is hypot(30, 40) = 50 units away, which over a life of 20 frames gives the speed
    // of 2.5 checked below.
    effect.m_param = C3dVector{30.0f, 0.0f, 40.0f};
    const std::vector<CEffectPrim*> launched = Step(effect, 0);
    ASSERT_EQ(launched.size(), 2u);
    for (const CEffectPrim* prim : launched) {
        EXPECT_EQ(prim->m_primId, 15);
        EXPECT_EQ(prim->m_lifeTime, 20);
        EXPECT_EQ(prim->m_flags & 0x440u, 0x440u);
        EXPECT_EQ(prim->m_renderFlags & 0x2, 0x2);
        // Negative because the primitive faces away from its target: moving backwards along its
        // facing takes it there.
        EXPECT_FLOAT_EQ(prim->m_speed, -2.5f);
        EXPECT_FLOAT_EQ(prim->m_relPos.y, -5.0f);
        // The facing is turned half round from the heading: 180 - a against yaw -a.
        const float turned = std::fmod(prim->m_yaw + 180.0f + 720.0f, 360.0f);
        EXPECT_NEAR(prim->m_rotation, turned, 1e-3f);
        EXPECT_GE(prim->m_rotation, 0.0f);
    }
    EXPECT_FLOAT_EQ(launched[0]->m_width, 3.5f);
    EXPECT_FLOAT_EQ(launched[0]->m_alpha, 170.0f);
    EXPECT_EQ(TextureNames(*launched[0]), std::vector<std::string>{"effect\\thunder_center.bmp"});
    // The ball has exactly these two flags, while the shared check above lets the core carry
    // others as well.
    EXPECT_EQ(launched[1]->m_flags, 0x440u);
    EXPECT_FLOAT_EQ(launched[1]->m_width, 4.5f);
    EXPECT_EQ(launched[1]->m_animDelay, 1);
    EXPECT_EQ(launched[1]->m_animLoop, 1);
    // The frames of the animation are compared in order, a to f.
    EXPECT_EQ(TextureNames(*launched[1]),
              (std::vector<std::string>{"effect\\thunder_ball_a.bmp", "effect\\thunder_ball_b.bmp",
                                        "effect\\thunder_ball_c.bmp", "effect\\thunder_ball_d.bmp",
                                        "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"}));
}

TEST_F(RingColumnLightningTest, WaterBoltSpiralsToTheTarget) {
    WriteEffectSprite("Waterball");
    CMorEffect& effect = LaunchFor(117, 100);
    effect.m_param = C3dVector{0.0f, 0.0f, 40.0f};
    const std::vector<CEffectPrim*> launched = Step(effect, 0);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& ball = *launched[0];
    EXPECT_EQ(ball.m_primId, 8);
    EXPECT_TRUE(HoldsEffectSprite(ball, "Waterball"));
    EXPECT_EQ(ball.m_lifeTime, 40);
    EXPECT_FLOAT_EQ(ball.m_relPos.y, -10.0f);
    EXPECT_FLOAT_EQ(ball.m_radius, 40.0f);
    // 40 units in 40 frames.
    EXPECT_FLOAT_EQ(ball.m_speed, 1.0f);
    EXPECT_FLOAT_EQ(ball.m_riseSpeed, 3.5f);
    // 3.5 / 0.175 = 20, so the rise stops halfway through the life and turns into an equal fall.
    // The pitch speed also passes through 0 at frame 20, as 2 / 0.1 = 20.
    EXPECT_FLOAT_EQ(ball.m_riseAccel, -0.175f);
    EXPECT_FLOAT_EQ(ball.m_pitchSpeed, -2.0f);
    EXPECT_FLOAT_EQ(ball.m_pitchAccel, 0.1f);
    EXPECT_FLOAT_EQ(ball.m_scale, 0.75f);
    EXPECT_EQ(ball.m_trailCount, 12);
    // The forward axis turned by the ball's own matrix. Drift and spiral axis must both follow it,
    // or the ball would circle around a line other than its path.
    const C3dVector along = ball.m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(ball.m_drift.x, along.x);
    EXPECT_FLOAT_EQ(ball.m_drift.z, along.z);
    EXPECT_FLOAT_EQ(ball.m_axis.x, along.x);
    EXPECT_FLOAT_EQ(ball.m_axis.z, along.z);
    // A single bolt: the next frame adds nothing.
    EXPECT_TRUE(Step(effect, 1).empty());
}

// ---- Clip routines ----

TEST_F(RingColumnLightningTest, ClipOnlyEffectsEndWithTheirClipAndQuickenKeepsGoing) {
    // No clip is loaded here: the clip step answers false at once.
    for (const int32_t id : {23, 195, 89}) {
        SCOPED_TRACE(id);
        CMorEffect& effect = LaunchFor(id, 100);
        // Starts as the opposite of what is expected, so the check passes only if Step writes the
        // result. The second loop does the same with false.
        bool goesOn = true;
        Step(effect, 0, &goesOn);
        EXPECT_FALSE(goesOn);
        // The frame that ends the effect does not move the counter on.
        EXPECT_EQ(effect.m_stateCnt, 0);
    }
    for (const int32_t id : {130, 250}) {
        SCOPED_TRACE(id);
        CMorEffect& effect = LaunchFor(id, 5);
        bool goesOn = false;
        Step(effect, 0, &goesOn);
        EXPECT_TRUE(goesOn);
        EXPECT_EQ(effect.m_duration, 9999);
        // Frame 7 lies past the duration of 5 given at launch, so going on shows that the new
        // duration is the one in force.
        Step(effect, 7, &goesOn);
        EXPECT_TRUE(goesOn);
    }
}

TEST_F(RingColumnLightningTest, ArcSwirlHandsItsOwnerAOneShotSpriteAtFrame35) {
    CMorEffect& effect = LaunchFor(215, 100);
    std::vector<int32_t> frames;
    for (int32_t frame = 0; frame <= 40; ++frame) {
        const CWorld::ObjectList& objects = m_world.GetObjects();
        // A copy of the pointers, because ArcSwirl adds to the live list and the old contents are
        // needed for the comparison.
        const std::vector<CGameObject*> before(objects.begin(), objects.end());
        effect.m_stateCnt = frame;
        effect.ArcSwirl();
        for (CGameObject* object : m_world.GetObjects()) {
            const bool isNew = std::find(before.begin(), before.end(), object) == before.end();
            // The arc columns of frame 0 are new objects too, so effect primitives are filtered
            // out and only the other kind of object is counted.
            if (isNew && dynamic_cast<CEffectPrim*>(object) == nullptr) frames.push_back(frame);
        }
    }
    EXPECT_EQ(frames, std::vector<int32_t>{35});
}

// ---- 942: the splash ----

TEST_F(RingColumnLightningTest, WaterSplashLaunchesTwoRingsAndARipple) {
    CMorEffect& effect = LaunchFor(942, 100);
    const std::vector<CEffectPrim*> launched = Step(effect, 0);
    ASSERT_EQ(launched.size(), 3u);
    // In launch order, lined up with the lifetimes and speeds below: ring, ripple, ring. The
    // second ring lives only 20 frames.
    const int32_t ids[] = {12, 14, 12};
    const int32_t lives[] = {30, 30, 20};
    const float speeds[] = {1.75f, 1.15f, 1.75f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(launched[i]->m_primId, ids[i]);
        EXPECT_EQ(launched[i]->m_lifeTime, lives[i]);
        EXPECT_FLOAT_EQ(launched[i]->m_radiusSpeed, speeds[i]);
        // Each loses half its radius speed over its own life, so the same speed of 1.75 slows
        // faster in the shorter ring: about -0.029 a frame over 30 frames, but -0.044 over 20.
        EXPECT_FLOAT_EQ(launched[i]->m_radiusAccel, speeds[i] / static_cast<float>(lives[i]) * -0.5f);
        EXPECT_FLOAT_EQ(launched[i]->m_alphaSpeed, 254.0f / 15.0f);
        EXPECT_EQ(launched[i]->m_fadeOutFrame, 10);
    }
    EXPECT_FLOAT_EQ(launched[0]->m_baseRadius, 12.0f);
    EXPECT_FLOAT_EQ(launched[1]->m_yawSpeed, 3.0f);
    EXPECT_EQ(TextureNames(*launched[1]), std::vector<std::string>{"effect\\ice.tga"});
}

}  // namespace
