/*
 * Checks which primitives a group of ring, band and aura effects launch, on which frames and with
 * what values, and when each effect ends. Most tests launch an effect through the fixture and step
 * it with RunDispatch, which calls OnProcess and files each new primitive under its frame;
 * FramesOf then filters that record by primitive id. Other tests set the frame counter themselves
 * and call one routine, with scripted random draws so that the derived values can be worked out by
 * hand. The counter lives in the effect, so successive runs on one effect carry on from each
 * other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// A primitive and the frame of the effect that launched it.
struct RingAuraLaunch {
    int32_t frame;
    // A borrowed pointer to an entry of the effect's primitive list. The record does not own it,
    // so it is good only as long as the primitive lives.
    CEffectPrim* prim;
};

// What a run of an effect through its dispatch left: every launch, and the
// frame counter on which OnProcess ended the effect (-1: it did not end).
struct RingAuraRun {
    // Kept in launch order, which lets tests pick by index: for effect 36, entries 0 and 1 are the
    // two bands and entry 2 is the first ring.
    std::vector<RingAuraLaunch> launches;
    int32_t endFrame = -1;

    // Gives one entry per matching launch, so a frame repeats when several primitives start on it:
    // the two bands of effect 36 give {0, 0}. An id that was not launched gives an empty list.
    std::vector<int32_t> FramesOf(int32_t primId) const {
        std::vector<int32_t> frames;
        for (const RingAuraLaunch& launch : launches) {
            if (launch.prim->m_primId == primId) frames.push_back(launch.frame);
        }
        return frames;
    }
};

// Adds the frame loop to the shared script fixture. The parameterised class further down derives
// from this one to use the same loop.
class RingBandAuraRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    // Runs the effect through OnProcess (the production dispatch) for at
    // most `frames` frames.
    static RingAuraRun RunDispatch(CMorEffect& effect, int32_t frames) {
        // The counter is not reset here, so a second call continues from the frame the first one
        // reached. A call with 1 frame and then one with 18 cover frame 0 and frames 1 to 18.
        RingAuraRun run;
        for (int32_t i = 0; i < frames; ++i) {
            const size_t before = effect.GetPrimList().size();
            // Read before OnProcess, which moves the counter on. Read afterwards, a launch on
            // frame 0 would be filed under frame 1.
            const int32_t frame = effect.m_stateCnt;
            const bool goesOn = effect.OnProcess();
            size_t index = 0;
            for (CEffectPrim* prim : effect.GetPrimList()) {
                // New primitives are told apart by position: with 2 in the list before the call,
                // indexes 2 and up are recorded. This counts on launches being appended and on
                // nothing leaving the list during the call, as a removal would shift a new
                // primitive below the old size.
                if (index++ >= before) run.launches.push_back({frame, prim});
            }
            if (!goesOn) {
                // Taken after the call, unlike the launch frame. A test that expects an end must
                // allow more frames than the effect lasts, or the value stays -1.
                run.endFrame = effect.m_stateCnt;
                break;
            }
        }
        return run;
    }
};

// The shared rising band: its two arguments and the fixed look.
TEST_F(RingBandAuraRoutinesTest, RisingBandTakesItsHeightSpeedAndLifetime) {
    // The pairs 2.0 with 50 and 1.9 with 30 are the ones effects 218 and 219 show in the cue frame
    // test below.
    const struct {
        float heightSpeed;
        int32_t life;
    } cases[] = {{1.0f, 50}, {2.0f, 50}, {1.9f, 30}};
    CMorEffect& effect = Launch(221);
    for (const auto& c : cases) {
        effect.LaunchRisingBand(c.heightSpeed, c.life);
        // m_lastPrim is replaced by the next launch, so the band is checked inside the loop.
        const CEffectPrim& band = *effect.m_lastPrim;
        EXPECT_EQ(band.m_primId, 13);
        EXPECT_EQ(band.m_lifeTime, c.life);
        EXPECT_FLOAT_EQ(band.m_heightSpeed, c.heightSpeed);
        EXPECT_FLOAT_EQ(band.m_heightAccel, 0.01f);
        EXPECT_FLOAT_EQ(band.m_topRadius, 4.5f);
        EXPECT_FLOAT_EQ(band.m_baseRadius, 4.5f);
        EXPECT_FLOAT_EQ(band.m_height, 10.0f);
        EXPECT_FLOAT_EQ(band.m_alpha, 0.0f);
        EXPECT_FLOAT_EQ(band.m_alphaMax, 90.0f);
        EXPECT_FLOAT_EQ(band.m_alphaSpeed, 4.5f);
        // The fade starts 10 frames before the end for both lifetimes: 40 for 50 and 20 for 30.
        // Since 90 / 4.5 is 20 steps, the shorter band has just reached its full alpha when it
        // starts to fade.
        EXPECT_EQ(band.m_fadeOutFrame, c.life - 10);
        EXPECT_EQ(Lower(FirstTexture(band)), "effect\\alpha_down.tga");
    }
}

// Effect 221 adds a band on every frame and never ends by itself.
TEST_F(RingBandAuraRoutinesTest, EveryFrameAddsABandThroughTheDispatch) {
    CMorEffect& effect = Launch(221);
    // Far above the 60 frames run below, so the duration cannot be what ends the effect.
    effect.m_duration = 1000;
    const RingAuraRun run = RunDispatch(effect, 60);
    EXPECT_EQ(run.endFrame, -1);
    EXPECT_EQ(run.FramesOf(13).size(), 60u);
    // The total equals the count of bands, which shows that nothing else is launched.
    EXPECT_EQ(run.launches.size(), 60u);
}

// Effects 756 and 220: the tint, one band at frame 0, 24 quads on frames
// 16, 20, ..., 108, the short shake at 18 and the end at frame 151.
struct AuraCase {
    int32_t effectId;
    uint32_t tint;  // the owner's colour while tinted
    // The colour of the quads is separate from the tint: effect 220 tints with 0xFFFA7878 but its
    // quads are 240, 0, 0.
    int32_t red;
    int32_t green;
    int32_t blue;
};

class RingBandAuraTest : public RingBandAuraRoutinesTest, public ::testing::WithParamInterface<AuraCase> {};

TEST_P(RingBandAuraTest, TintsLaunchesTwentyFourQuadsAndEndsAtFrame151) {
    const AuraCase& c = GetParam();
    CMorEffect& effect = Launch(c.effectId);
    effect.m_duration = 1000;
    CPlayer& owner = *m_world.GetPlayer();

    RingAuraRun firstFrame = RunDispatch(effect, 1);
    EXPECT_EQ(owner.m_color, c.tint);
    EXPECT_EQ(owner.m_colorLocked, 1);
    EXPECT_EQ(firstFrame.FramesOf(13), (std::vector<int32_t>{0}));

    // Frames 1 to 18. The run stops right after the frame that starts the shake, so the view is
    // checked before later frames can change it.
    const RingAuraRun run = RunDispatch(effect, 18);
    EXPECT_TRUE(m_view.IsShaking());
    EXPECT_EQ(m_view.GetShakeDuration(), 200);  // value 1: the short shake of 200 ms

    // 400 is only an upper bound; the loop breaks when the effect ends.
    const RingAuraRun rest = RunDispatch(effect, 400);
    EXPECT_EQ(rest.endFrame, 151);
    EXPECT_EQ(owner.m_colorLocked, 0);  // message 128 ended the tint

    std::vector<int32_t> quadFrames = run.FramesOf(16);
    // The quads straddle two runs, frame 16 in the first and 20 to 108 in the second, so the lists
    // are joined before the comparison.
    for (int32_t frame : rest.FramesOf(16)) quadFrames.push_back(frame);
    std::vector<int32_t> expected;
    for (int32_t frame = 16; frame <= 108; frame += 4) expected.push_back(frame);
    EXPECT_EQ(quadFrames, expected);
    ASSERT_EQ(expected.size(), 24u);
    EXPECT_TRUE(rest.FramesOf(13).empty());
    // This run starts at frame 19, so its first launch is the quad of frame 20.
    const CEffectPrim& quad = *rest.launches.front().prim;
    EXPECT_EQ(quad.m_red, c.red);
    EXPECT_EQ(quad.m_green, c.green);
    EXPECT_EQ(quad.m_blue, c.blue);
}

INSTANTIATE_TEST_SUITE_P(BothAuras, RingBandAuraTest,
                         ::testing::Values(AuraCase{756, 0xFFFAFAC8u, 240, 240, 120},
                                           AuraCase{220, 0xFFFA7878u, 240, 0, 0}),
                         [](const ::testing::TestParamInfo<AuraCase>& param) {
                             // GoogleTest needs unique suffixes of letters, digits and
                             // underscores; the effect id gives "Effect756" and "Effect220".
                             return "Effect" + std::to_string(param.param.effectId);
                         });

TEST_F(RingBandAuraRoutinesTest, ConcentrationAuraPlaysItsWaveAtFrame18Only) {
    HearWaves({"effect\\ac_concentration.wav"});
    CMorEffect& effect = Launch(220);
    effect.m_duration = 1000;
    EXPECT_EQ(SoundFrames(effect, 0, 150, [&effect] { effect.ShowConcentration(); }),
              (std::vector<int32_t>{18}));
    CMorEffect& twin = Launch(756);
    // The two auras share their schedule of quads but not the sound, so the same frames must stay
    // silent here.
    EXPECT_TRUE(SoundFrames(twin, 0, 150, [&twin] { twin.ShowCenterBurst(); }).empty());
}

// One aura quad from scripted draws: heading, distance, speed, width.
TEST_F(RingBandAuraRoutinesTest, AuraQuadStandsAtARandomDistanceAndRisesAtARandomSpeed) {
    CMorEffect& effect = Launch(756);
    // Scripted after Launch, so the four values go to the quad and not to a draw made while
    // launching.
    ScriptRandom({0, 5, 10, 20});
    effect.m_stateCnt = 16;
    effect.ShowCenterBurst();
    EXPECT_EQ(RandomDraws(), 4u);
    const CEffectPrim& quad = *effect.m_lastPrim;
    EXPECT_EQ(quad.m_primId, 16);
    EXPECT_EQ(quad.m_lifeTime, 40);
    // Heading 0: straight ahead along z, 5 % 7 + 2 = 7 units out.
    EXPECT_NEAR(quad.m_relPos.x, 0.0f, 1e-5f);
    EXPECT_NEAR(quad.m_relPos.y, 0.0f, 1e-5f);
    EXPECT_NEAR(quad.m_relPos.z, 7.0f, 1e-5f);
    EXPECT_FLOAT_EQ(quad.m_speed, 0.5f);  // (10 + 20) / 60
    EXPECT_FLOAT_EQ(quad.m_width, 5.0f);  // (20 + 30) / 10
    EXPECT_FLOAT_EQ(quad.m_height, 0.2f);
    EXPECT_FLOAT_EQ(quad.m_alpha, 0.0f);
    EXPECT_FLOAT_EQ(quad.m_alphaMax, 180.0f);
    EXPECT_FLOAT_EQ(quad.m_alphaSpeed, 9.0f);
    EXPECT_EQ(quad.m_fadeOutFrame, 20);
    EXPECT_EQ(quad.m_layer[0].state, 0);
    EXPECT_EQ(Lower(FirstTexture(quad)), "effect\\ac_center2.tga");
    // The quad stands upright: a quarter turn about x.
    C3dMatrix upright;
    upright.MakeRotateX(DegToRad(90));
    // Matrices are compared exactly, so the expected one has to be built with the same rotation
    // call and angle.
    EXPECT_EQ(quad.m_matrix, upright);

    // A heading of 90 degrees keeps the distance and the height.
    ScriptRandom({90, 0, 0, 0});
    effect.m_stateCnt = 20;
    effect.ShowCenterBurst();
    const C3dVector& turned = effect.m_lastPrim->m_relPos;
    EXPECT_NEAR(std::hypot(turned.x, turned.z), 2.0f, 1e-5f);
    // With a length of 2 and |x| of 2, z must be close to 0. The absolute value leaves the
    // direction of the turn open.
    EXPECT_NEAR(std::fabs(turned.x), 2.0f, 1e-5f);
}

// Effect 36: two turning bands for the whole effect and a rising ring every 14 frames.
TEST_F(RingBandAuraRoutinesTest, BlueRingPulseKeepsTwoBandsAndRaisesARingEveryFourteenFrames) {
    CMorEffect& effect = Launch(36);
    effect.m_duration = 60;
    const RingAuraRun run = RunDispatch(effect, 100);
    EXPECT_EQ(run.endFrame, 60);
    EXPECT_EQ(run.FramesOf(13), (std::vector<int32_t>{0, 0}));
    // Multiples of 14 below the duration of 60; the next would be 70.
    EXPECT_EQ(run.FramesOf(12), (std::vector<int32_t>{0, 14, 28, 42, 56}));

    const struct {
        float radius;
        float yawSpeed;
        float height;
    } bands[] = {{3.5f, 4.0f, 40.0f}, {4.0f, 5.0f, 50.0f}};
    for (size_t i = 0; i < 2; ++i) {
        const CEffectPrim& band = *run.launches[i].prim;
        EXPECT_EQ(band.m_primId, 13);
        EXPECT_EQ(band.m_lifeTime, 60);
        EXPECT_FLOAT_EQ(band.m_topRadius, bands[i].radius);
        EXPECT_FLOAT_EQ(band.m_baseRadius, bands[i].radius);
        EXPECT_FLOAT_EQ(band.m_yawSpeed, bands[i].yawSpeed);
        EXPECT_FLOAT_EQ(band.m_height, bands[i].height);
        EXPECT_FLOAT_EQ(band.m_segAngle, 36.0f);
        EXPECT_FLOAT_EQ(band.m_alpha, 0.0f);
        EXPECT_FLOAT_EQ(band.m_alphaMax, 128.0f);
        // Six steps take the alpha from 0 to 128, and the fade-out at 54 leaves the same 6 frames
        // before the end at 60.
        EXPECT_FLOAT_EQ(band.m_alphaSpeed, 128.0f / 6.0f);
        EXPECT_EQ(band.m_fadeOutFrame, 54);
        EXPECT_EQ(Lower(FirstTexture(band)), "effect\\ring_blue.tga");
    }
    const CEffectPrim& ring = *run.launches[2].prim;
    EXPECT_EQ(ring.m_primId, 12);
    EXPECT_EQ(ring.m_lifeTime, 30);
    EXPECT_FLOAT_EQ(ring.m_relPos.y, -1.0f);
    EXPECT_FLOAT_EQ(ring.m_baseRadius, 8.0f);
    EXPECT_FLOAT_EQ(ring.m_pitch, 90.0f);
    EXPECT_FLOAT_EQ(ring.m_radiusSpeed, 1.0f);
    // Over its 30 frames the ring loses 30 / 60 = 0.5 of its radius speed of 1.0, so it slows down
    // but does not shrink.
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, -1.0f / 60.0f);
    EXPECT_EQ(ring.m_fadeOutFrame, 15);
    EXPECT_EQ(Lower(FirstTexture(ring)), "effect\\ring_blue.tga");
}

// Effect 81: one band on frame 0 (20-frame bursts while the span lasts),
// turned away from the owner's facing.
TEST_F(RingBandAuraRoutinesTest, YellowRingSparksTurnAgainstTheOwnersFacing) {
    // The yaw is 180 minus the facing, wrapped into 0 to 359 with the fraction dropped: 200 gives
    // -20 and so 340, 359 gives -179 and so 181, and 180.5 gives 0 rather than 359.5.
    const struct {
        float facing;
        float yaw;
    } cases[] = {{0.0f, 180.0f}, {90.0f, 90.0f}, {200.0f, 340.0f}, {180.5f, 0.0f}, {359.0f, 181.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        // Set before the run, because the band takes its yaw from the owner on frame 0.
        m_world.GetPlayer()->m_rotation = c.facing;
        CMorEffect& effect = Launch(81);
        effect.m_duration = 100;
        const RingAuraRun run = RunDispatch(effect, 100);
        // An ASSERT, since launches[0] is read next and would be out of range if nothing had been
        // launched.
        ASSERT_EQ(run.FramesOf(13), (std::vector<int32_t>{0}));
        const CEffectPrim& band = *run.launches[0].prim;
        EXPECT_FLOAT_EQ(band.m_yaw, c.yaw);
        EXPECT_FLOAT_EQ(band.m_pitch, -90.0f);
        C3dMatrix expected;
        expected.MakeRotateX(DegToRad(-90));
        // Pitch first, then yaw. The other order gives a different matrix for most facings.
        expected.AppendRotateY(DegToRad(static_cast<int32_t>(c.yaw)));
        EXPECT_EQ(band.m_matrix, expected);
        EXPECT_EQ(band.m_lifeTime, 15);
        EXPECT_FLOAT_EQ(band.m_relPos.y, -10.0f);
        EXPECT_FLOAT_EQ(band.m_speed, 0.7f);
        EXPECT_FLOAT_EQ(band.m_speedAccel, -(0.7f / 15.0f) / 2.0f);
        EXPECT_FLOAT_EQ(band.m_topRadius, 11.0f);
        EXPECT_FLOAT_EQ(band.m_baseRadius, 6.0f);
        EXPECT_FLOAT_EQ(band.m_height, 2.5f);
        EXPECT_EQ(band.m_fadeOutFrame, 8);
        EXPECT_EQ(Lower(FirstTexture(band)), "effect\\ring_yellow.tga");
    }
    // A longer span bursts again 20 frames later, with wider radii.
    CMorEffect& effect = Launch(81);
    effect.m_spanUnit = 2;
    effect.m_duration = 100;
    const RingAuraRun run = RunDispatch(effect, 100);
    ASSERT_EQ(run.FramesOf(13), (std::vector<int32_t>{0, 20}));
    // The second burst adds 2 to both radii: 11 becomes 13 and 6 becomes 8.
    EXPECT_FLOAT_EQ(run.launches[1].prim->m_topRadius, 13.0f);
    EXPECT_FLOAT_EQ(run.launches[1].prim->m_baseRadius, 8.0f);
}

// Effect 100: twelve particles on frames 0 and 7, three draws each (the first unused).
TEST_F(RingBandAuraRoutinesTest, RemoveTrapRaisesTwelveParticlesTwiceWithAnUnusedDraw) {
    WriteEffectSprite("particle1");
    // The three values repeat for each particle: 99 is drawn and dropped, 5 goes into the rise
    // acceleration and 90 is the yaw. Taking out the unused draw would shift the other two.
    ScriptRandom({99, 5, 90});
    HearWaves({"effect\\hunter_removetrap.wav"});
    CMorEffect& effect = Launch(100);
    effect.m_duration = 100;
    // LaunchFrames names a frame once however many primitives start on it, unlike FramesOf: 24
    // particles give just 0 and 7.
    EXPECT_EQ(LaunchFrames(effect, 0, 30, [&effect] { effect.ShowRemoveTrap(); }),
              (std::vector<int32_t>{0, 7}));
    EXPECT_EQ(RandomDraws(), 72u);
    ASSERT_EQ(effect.GetPrimList().size(), 24u);
    // A fresh effect for the sound, so the replay does not add particles to the one checked below.
    CMorEffect& again = Launch(100);
    EXPECT_EQ(SoundFrames(again, 0, 30, [&again] { again.ShowRemoveTrap(); }), (std::vector<int32_t>{0}));
    const CEffectPrim& particle = *effect.m_lastPrim;
    EXPECT_EQ(particle.m_primId, 7);
    EXPECT_EQ(particle.m_lifeTime, 50);
    EXPECT_FLOAT_EQ(particle.m_radiusSpeed, 0.2f);
    EXPECT_FLOAT_EQ(particle.m_riseSpeed, -2.0f);
    EXPECT_FLOAT_EQ(particle.m_riseAccel, 5.0f / 1000.0f + 0.08f);
    EXPECT_FLOAT_EQ(particle.m_yaw, 90.0f);
    C3dMatrix turned;
    turned.MakeRotateY(DegToRad(90));
    EXPECT_EQ(particle.m_matrix, turned);
    EXPECT_FLOAT_EQ(particle.m_scale, 0.8f);
    EXPECT_EQ(particle.m_fadeOutFrame, 35);
    EXPECT_TRUE(HoldsEffectSprite(particle, "particle1"));
}

// Effect 128: both waves and the circle at frame 0; it then lasts 9999 frames.
TEST_F(RingBandAuraRoutinesTest, OverThrustLaunchesTheCurseCircleAndRunsOn) {
    HearWaves({"effect\\black_overthrust.wav", "effect\\EF_StoneCurse.wav"});
    PlacePlayer(10.0f, 0.0f, 100.0f);
    CMorEffect& effect = Launch(128);
    // The first frame overwrites this with 9999. The 200 further frames below run well past 50 to
    // show that the old value no longer counts.
    effect.m_duration = 50;
    const RingAuraRun first = RunDispatch(effect, 1);
    EXPECT_EQ(effect.m_duration, 9999);
    ASSERT_EQ(first.launches.size(), 1u);
    const CEffectPrim& circle = *first.launches[0].prim;
    EXPECT_EQ(circle.m_primId, 4);
    EXPECT_EQ(circle.m_lifeTime, 40);
    EXPECT_FLOAT_EQ(circle.m_relPos.y, -20.0f);
    EXPECT_FLOAT_EQ(circle.m_segAngle, 10.0f);
    EXPECT_FLOAT_EQ(circle.m_baseRadius, 10.0f);
    EXPECT_FLOAT_EQ(circle.m_radiusSpeed, 7.0f);
    // 7 / 40 = 0.175, so the growth of the circle comes to rest just as its 40 frames are over.
    EXPECT_FLOAT_EQ(circle.m_radiusAccel, -0.175f);
    EXPECT_EQ(circle.m_fadeOutFrame, 0);
    EXPECT_EQ(Lower(FirstTexture(circle)), "effect\\alpha_center.tga");
    // The owner's projected point, every frame.
    const mapeffecttest::ScreenVertex anchor = mapeffecttest::Projected(10.0f, 0.0f, 100.0f);
    EXPECT_NEAR(effect.m_screenPos.x, anchor.x, 0.01f);
    EXPECT_NEAR(effect.m_screenPos.y, anchor.y, 0.01f);

    const RingAuraRun rest = RunDispatch(effect, 200);
    EXPECT_TRUE(rest.launches.empty());
    EXPECT_EQ(rest.endFrame, -1);
    // Here a frame appears once for each wave, so two waves on frame 0 give {0, 0}.
    EXPECT_EQ(SoundFrames(effect, 0, 3, [&effect] { effect.ShowOverThrust(); }),
              (std::vector<int32_t>{0, 0}));
}

// Effects 218 and 219 start their band with the wave at their cue frame.
TEST_F(RingBandAuraRoutinesTest, ConcentrationStartsLaunchTheirBandAtTheCueFrame) {
    const struct {
        int32_t effectId;
        int32_t cueFrame;
        float heightSpeed;
        int32_t life;
    } cases[] = {{218, 0, 2.0f, 50}, {219, 30, 1.9f, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = Launch(c.effectId);
        // The routine is called directly because the dispatch would stop effect 219 on frame 0
        // without its clip, long before the cue at 30.
        EXPECT_EQ(LaunchFrames(effect, 0, 60, [&effect] { effect.RunInlineCaseLow(); }),
                  (std::vector<int32_t>{c.cueFrame}));
        ASSERT_EQ(effect.GetPrimList().size(), 1u);
        EXPECT_EQ(effect.m_lastPrim->m_primId, 13);
        EXPECT_FLOAT_EQ(effect.m_lastPrim->m_heightSpeed, c.heightSpeed);
        EXPECT_EQ(effect.m_lastPrim->m_lifeTime, c.life);
    }
    // Without its clip effect 219 ends on its first frame, before its band.
    CMorEffect& bare = Launch(219);
    const RingAuraRun run = RunDispatch(bare, 60);
    // An end on the first frame leaves the counter at 0, which is distinct from the -1 of a run
    // that did not end.
    EXPECT_EQ(run.endFrame, 0);
    EXPECT_TRUE(run.launches.empty());
}

}  // namespace
