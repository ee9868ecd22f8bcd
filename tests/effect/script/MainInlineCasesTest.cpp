#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "InlineCaseFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

using inlinecasetest::InlineCaseEffect;

class MainInlineLowTest : public inlinecasetest::InlineCaseTest {
protected:
    // Runs the case at frames 0..lastFrame and returns the frames that launched something.
    std::vector<int32_t> LaunchFrames(CMorEffect& effect, int32_t lastFrame) {
        std::vector<int32_t> frames;
        for (int32_t frame = 0; frame <= lastFrame; ++frame) {
            if (!RunAt(effect, frame).empty()) frames.push_back(frame);
        }
        return frames;
    }
};

TEST_F(MainInlineLowTest, TeleportRingRisesOnceWithItsSound) {
    WriteWave("effect\\EF_Teleportation.wav");
    InlineCaseEffect* effect = Launch(34);
    std::vector<CEffectPrim*> prims = RunAt(*effect, 0);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& ring = *prims[0];
    EXPECT_EQ(effect->m_lastPrim, &ring);
    EXPECT_EQ(ring.m_primId, 13);
    EXPECT_EQ(ring.m_lifeTime, 60);
    EXPECT_EQ(ring.m_flags & 1u, 1u);
    EXPECT_FLOAT_EQ(ring.m_topRadius, 4.0f);
    EXPECT_FLOAT_EQ(ring.m_baseRadius, 4.0f);
    EXPECT_FLOAT_EQ(ring.m_heightSpeed, 5.0f);
    EXPECT_FLOAT_EQ(ring.m_heightAccel, 0.25f);
    EXPECT_FLOAT_EQ(ring.m_yawSpeed, 2.0f);
    EXPECT_EQ(ring.m_fadeOutFrame, 0);
    EXPECT_EQ(TextureNameAt(ring, 0), "effect\\ring_blue.tga");
    EXPECT_TRUE(m_lastResult);
    for (int32_t frame = 1; frame <= 5; ++frame) EXPECT_TRUE(RunAt(*effect, frame).empty());
    EXPECT_EQ(m_mixer.Played().size(), 1u);
}

TEST_F(MainInlineLowTest, PortalOpensARingWithItsSoundEveryFourteenFrames) {
    WriteWave("effect\\EF_ReadyPortal.wav");
    InlineCaseEffect* effect = Launch(35);
    EXPECT_EQ(SoundFrames(*effect, 45), (std::vector<int32_t>{0, 14, 28, 42}));
    InlineCaseEffect* second = Launch(35);
    EXPECT_EQ(LaunchFrames(*second, 45), (std::vector<int32_t>{0, 14, 28, 42}));

    const std::vector<CEffectPrim*> prims = RunAt(*second, 14);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& ring = *prims[0];
    EXPECT_EQ(ring.m_primId, 12);
    EXPECT_EQ(ring.m_lifeTime, 30);
    EXPECT_FLOAT_EQ(ring.m_relPos.y, -1.0f);
    EXPECT_FLOAT_EQ(ring.m_baseRadius, 8.0f);
    EXPECT_FLOAT_EQ(ring.m_pitch, 90.0f);
    // Standing upright: the rotation about X by 90 degrees turns +y into +z or -z.
    const C3dVector up = ring.m_matrix.TransformPoint(C3dVector{0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(up.z), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ring.m_radiusSpeed, 1.0f);
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, -1.0f / 60.0f);
    EXPECT_EQ(ring.m_fadeOutFrame, 15);
    EXPECT_EQ(TextureNameAt(ring, 0), "effect\\ring_blue.tga");
}

struct InlineTorchAuxCase {
    float first;
    float second;
    float scale;
    int32_t animDelay;
};

class MainInlineTorchTest : public MainInlineLowTest,
                            public ::testing::WithParamInterface<InlineTorchAuxCase> {};

TEST_P(MainInlineTorchTest, TorchTakesItsSizeFromTheAuxiliaryValues) {
    const InlineTorchAuxCase& c = GetParam();
    InlineCaseEffect* effect = Launch(47);
    effect->m_auxValue[0] = std::bit_cast<int32_t>(c.first);
    effect->m_auxValue[1] = std::bit_cast<int32_t>(c.second);
    const std::vector<CEffectPrim*> prims = RunAt(*effect, 0);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& torch = *prims[0];
    EXPECT_EQ(torch.m_primId, 5);
    EXPECT_EQ(torch.m_flags & 0x200u, 0x200u);
    EXPECT_EQ(torch.m_lifeTime, 250);
    EXPECT_FLOAT_EQ(torch.m_relPos.y, -10.0f);
    EXPECT_FLOAT_EQ(torch.m_scale, c.scale);
    EXPECT_EQ(torch.m_animDelay, c.animDelay);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(effect->m_auxValue[0]), c.scale);
    EXPECT_TRUE(RunAt(*effect, 1).empty());
}

INSTANTIATE_TEST_SUITE_P(AuxValues, MainInlineTorchTest,
                         ::testing::Values(InlineTorchAuxCase{0.0f, 0.0f, 1.0f, 1},
                                           InlineTorchAuxCase{-3.0f, 0.5f, 1.0f, 1},
                                           InlineTorchAuxCase{2.5f, 3.7f, 2.5f, 3},
                                           InlineTorchAuxCase{std::numeric_limits<float>::quiet_NaN(),
                                                              std::numeric_limits<float>::quiet_NaN(), 1.0f,
                                                              1}));

TEST_F(MainInlineLowTest, TorchFollowsItsOwnerEveryFrame) {
    InlineCaseEffect* effect = Launch(47);
    RunAt(*effect, 0);
    PlacePlayer(12.0f, -3.0f, 40.0f);
    RunAt(*effect, 7);
    EXPECT_FLOAT_EQ(effect->m_pos.x, 12.0f);
    EXPECT_FLOAT_EQ(effect->m_pos.y, -3.0f);
    EXPECT_FLOAT_EQ(effect->m_pos.z, 40.0f);
}

TEST_F(MainInlineLowTest, PoisonHitShowsOneSpriteThatDoesNotLoop) {
    InlineCaseEffect* effect = Launch(53);
    const std::vector<CEffectPrim*> prims = RunAt(*effect, 0);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& hit = *prims[0];
    EXPECT_EQ(hit.m_primId, 5);
    EXPECT_EQ(hit.m_lifeTime, 50);
    EXPECT_FLOAT_EQ(hit.m_scale, 1.5f);
    EXPECT_EQ(hit.m_animDelay, 2);
    EXPECT_EQ(hit.m_flags & 0x200u, 0x200u);
    EXPECT_EQ(hit.m_animLoop, 0);
    EXPECT_EQ(LaunchFrames(*effect, 10), (std::vector<int32_t>{0}));
}

TEST_F(MainInlineLowTest, WaterBallSplashTurnsThroughThreeTextures) {
    WriteWave("effect\\wizard_waterball_chulung.wav");
    InlineCaseEffect* effect = Launch(116);
    const std::vector<CEffectPrim*> prims = RunAt(*effect, 0);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& splash = *prims[0];
    EXPECT_EQ(splash.m_primId, 15);
    EXPECT_EQ(splash.m_lifeTime, 250);
    EXPECT_EQ(splash.m_flags, 0x140u);
    EXPECT_EQ(splash.m_renderFlags & 2, 2);
    EXPECT_EQ(splash.m_animLoop, 1);
    EXPECT_FLOAT_EQ(splash.m_width, 3.5f);
    EXPECT_FLOAT_EQ(splash.m_height, 3.5f);
    EXPECT_FLOAT_EQ(splash.m_velocity.y, -0.1f);
    EXPECT_FLOAT_EQ(splash.m_relPos.y, -5.0f);
    EXPECT_EQ(splash.m_animDelay, 5);
    EXPECT_EQ(splash.m_numTexture, 3);
    EXPECT_EQ(TextureNameAt(splash, 0), "effect\\water_out_a.bmp");
    EXPECT_EQ(TextureNameAt(splash, 1), "effect\\water_out_b.bmp");
    EXPECT_EQ(TextureNameAt(splash, 2), "effect\\water_out_c.bmp");
    EXPECT_EQ(m_mixer.Played().size(), 1u);
}

TEST_F(MainInlineLowTest, StoneCurseWidensARingAndKeepsTheOwnersScreenPoint) {
    WriteWave("effect\\EF_StoneCurse.wav");
    PlacePlayer(10.0f, -5.0f, 100.0f);
    InlineCaseEffect* effect = Launch(121);
    const std::vector<CEffectPrim*> prims = RunAt(*effect, 0);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& ring = *prims[0];
    EXPECT_EQ(ring.m_primId, 4);
    EXPECT_EQ(ring.m_lifeTime, 40);
    EXPECT_EQ(ring.m_fadeOutFrame, 0);
    EXPECT_FLOAT_EQ(ring.m_relPos.y, -20.0f);
    EXPECT_FLOAT_EQ(ring.m_segAngle, 10.0f);
    EXPECT_FLOAT_EQ(ring.m_baseRadius, 10.0f);
    EXPECT_FLOAT_EQ(ring.m_radiusSpeed, 7.0f);
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, 7.0f / (40.0f + 40.0f) * -2.0f);
    EXPECT_EQ(TextureNameAt(ring, 0), "effect\\alpha_center.tga");
    EXPECT_EQ(m_mixer.Played().size(), 1u);

    // The default view looks along +z from the origin.
    PlacePlayer(20.0f, -10.0f, 200.0f);
    EXPECT_TRUE(RunAt(*effect, 3).empty());
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(20.0f, -10.0f, 200.0f);
    EXPECT_NEAR(effect->m_screenPos.x, expected.x, 0.01f);
    EXPECT_NEAR(effect->m_screenPos.y, expected.y, 0.01f);
}

TEST_F(MainInlineLowTest, YellowRingsStandForTheEffectFirstAndShrinkEveryTwentyFiveFrames) {
    InlineCaseEffect* effect = Launch(140);
    const std::vector<CEffectPrim*> first = RunAt(*effect, 0);
    ASSERT_EQ(first.size(), 1u);
    const CEffectPrim& standing = *first[0];
    EXPECT_EQ(standing.m_primId, 13);
    EXPECT_EQ(standing.m_lifeTime, 250);
    EXPECT_FLOAT_EQ(standing.m_baseRadiusSpeed, 0.0f);
    EXPECT_FLOAT_EQ(standing.m_baseRadiusAccel, 0.0f);
    EXPECT_FLOAT_EQ(standing.m_topRadiusSpeed, 0.0f);
    EXPECT_FLOAT_EQ(standing.m_topRadiusAccel, 0.0f);
    EXPECT_FLOAT_EQ(standing.m_yawSpeed, 1.5f);
    EXPECT_FLOAT_EQ(standing.m_yawAccel, 0.03f);
    EXPECT_FLOAT_EQ(standing.m_topRadius, 11.0f);
    EXPECT_FLOAT_EQ(standing.m_baseRadius, 7.5f);
    EXPECT_FLOAT_EQ(standing.m_height, 7.5f);
    EXPECT_FLOAT_EQ(standing.m_alpha, 240.0f);
    EXPECT_EQ(standing.m_fadeOutFrame, 225);
    EXPECT_EQ(TextureNameAt(standing, 0), "effect\\ring_yellow.tga");

    for (int32_t frame = 1; frame < 25; ++frame) EXPECT_TRUE(RunAt(*effect, frame).empty());
    const std::vector<CEffectPrim*> later = RunAt(*effect, 25);
    ASSERT_EQ(later.size(), 1u);
    const CEffectPrim& shrinking = *later[0];
    EXPECT_EQ(shrinking.m_lifeTime, 60);
    EXPECT_FLOAT_EQ(shrinking.m_yawSpeed, 1.5f);
    EXPECT_FLOAT_EQ(shrinking.m_yawAccel, 0.03f);
    EXPECT_FLOAT_EQ(shrinking.m_topRadius, 10.5f);
    EXPECT_FLOAT_EQ(shrinking.m_baseRadiusSpeed, -0.12f);
    EXPECT_FLOAT_EQ(shrinking.m_baseRadiusAccel, 0.003f);
    EXPECT_FLOAT_EQ(shrinking.m_topRadiusSpeed, -0.12f);
    EXPECT_FLOAT_EQ(shrinking.m_topRadiusAccel, 0.003f);
    EXPECT_FLOAT_EQ(shrinking.m_baseRadius, 7.5f);
    EXPECT_FLOAT_EQ(shrinking.m_height, 7.5f);
    EXPECT_FLOAT_EQ(shrinking.m_alpha, 240.0f);
    EXPECT_EQ(shrinking.m_fadeOutFrame, 30);
    EXPECT_EQ(TextureNameAt(shrinking, 0), "effect\\ring_yellow.tga");
}

struct InlineLockOnMarkerCase {
    int32_t effectId;
    int32_t level;
    int32_t red;
    int32_t green;
    int32_t blue;
    float yawSpeed;
    const char* texture;
};

class MainInlineLockOnTest : public MainInlineLowTest,
                             public ::testing::WithParamInterface<InlineLockOnMarkerCase> {};

TEST_P(MainInlineLockOnTest, MarkerColourFollowsTheEffectAndLevel) {
    const InlineLockOnMarkerCase& c = GetParam();
    InlineCaseEffect* effect = Launch(c.effectId);
    effect->m_level = c.level;
    const std::vector<CEffectPrim*> prims = RunAt(*effect, 0);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& marker = *prims[0];
    EXPECT_EQ(marker.m_primId, 15);
    EXPECT_EQ(marker.m_lifeTime, 9999);
    EXPECT_FLOAT_EQ(marker.m_yaw, 0.0f);
    EXPECT_FLOAT_EQ(marker.m_roll, 90.0f);
    EXPECT_FLOAT_EQ(marker.m_width, 4.0f);
    EXPECT_FLOAT_EQ(marker.m_height, 4.0f);
    EXPECT_FLOAT_EQ(marker.m_yawSpeed, c.yawSpeed);
    EXPECT_EQ(marker.m_red, c.red);
    EXPECT_EQ(marker.m_green, c.green);
    EXPECT_EQ(marker.m_blue, c.blue);
    EXPECT_EQ(TextureNameAt(marker, 0), c.texture);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, MainInlineLockOnTest,
    ::testing::Values(InlineLockOnMarkerCase{159, 11, 0, 250, 0, 4.5f, "effect\\LockOn128.tga"},
                      InlineLockOnMarkerCase{159, 10, 250, 0, 0, 4.5f, "effect\\LockOn128.tga"},
                      InlineLockOnMarkerCase{159, 0, 250, 250, 250, 4.5f, "effect\\LockOn128.tga"},
                      InlineLockOnMarkerCase{159, 4, 250, 150, 150, 4.5f, "effect\\LockOn128.tga"},
                      InlineLockOnMarkerCase{160, 11, 50, 50, 253, 0.0f, "effect\\party.tga"}));

TEST_F(MainInlineLowTest, LockOnMarkerStartsOverAtFrame9998AndStaysOnItsOwner) {
    PlacePlayer(5.0f, -7.0f, 9.0f);
    InlineCaseEffect* effect = Launch(159);
    m_world.ProcessFrame();
    EXPECT_EQ(effect->GetPrimList().size(), 1u);
    EXPECT_EQ(effect->m_stateCnt, 1);
    // On a world without ground the marker keeps its owner's height.
    EXPECT_FLOAT_EQ(effect->m_pos.y, -7.0f);

    effect->m_stateCnt = 9997;
    m_world.ProcessFrame();
    EXPECT_EQ(effect->m_stateCnt, 9998);
    EXPECT_EQ(effect->GetPrimList().size(), 1u);
    PlacePlayer(15.0f, -7.0f, 9.0f);
    m_world.ProcessFrame();
    // Frame 9998 ran as frame 0: a new marker, and the counter goes on from 1.
    EXPECT_EQ(effect->m_stateCnt, 1);
    ASSERT_TRUE(InWorld(effect));
    ASSERT_EQ(effect->GetPrimList().size(), 2u);
    EXPECT_FLOAT_EQ(effect->m_pos.x, 15.0f);
}

TEST_F(MainInlineLowTest, RisingParticlesComeEveryFifthFrameWithARandomSpeed) {
    ScriptRandom({7});
    InlineCaseEffect* effect = Launch(171);
    const std::vector<CEffectPrim*> prims = RunAt(*effect, 0);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& particle = *prims[0];
    EXPECT_EQ(particle.m_primId, 5);
    EXPECT_EQ(particle.m_lifeTime, 10);
    const C3dVector up = particle.m_matrix.TransformPoint(C3dVector{0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(std::fabs(up.z), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(particle.m_speed, 27.0f / 80.0f);
    EXPECT_FLOAT_EQ(particle.m_speedAccel, 27.0f / 80.0f / 10.0f * -0.5f);
    EXPECT_FLOAT_EQ(particle.m_scale, 0.8f);
    EXPECT_FLOAT_EQ(particle.m_rollSpeed, 3.0f);
    EXPECT_FLOAT_EQ(particle.m_alpha, 70.0f);
    EXPECT_FLOAT_EQ(particle.m_alphaSpeed, particle.m_alphaMax / 10.0f);
    EXPECT_EQ(particle.m_fadeOutFrame, 8);
    EXPECT_EQ(LaunchFrames(*effect, 16), (std::vector<int32_t>{0, 5, 10, 15}));
}

TEST_F(MainInlineLowTest, ExplosionShakesTheViewHardAtFramesThreeSevenAndNine) {
    InlineCaseEffect* effect = Launch(183);
    for (int32_t frame = 0; frame <= 12; ++frame) RunAt(*effect, frame);
    ASSERT_EQ(m_shakeMode.shakes.size(), 3u);
    const int32_t frames[] = {3, 7, 9};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_shakeMode.shakes[i].frame, frames[i]);
        EXPECT_EQ(m_shakeMode.shakes[i].value, 1);
    }
}

TEST_F(MainInlineLowTest, TargetPointClipPutsTheOwnerBackAlsoWhenTheClipEnds) {
    PlacePlayer(1.0f, 2.0f, 3.0f);
    InlineCaseEffect* effect = Launch(185);
    effect->m_param = C3dVector{50.0f, 60.0f, 70.0f};
    RunAt(*effect, 0);
    // Without a clip the clip step ends the effect at once.
    EXPECT_FALSE(m_lastResult);
    EXPECT_FLOAT_EQ(Owner().m_pos.x, 1.0f);
    EXPECT_FLOAT_EQ(Owner().m_pos.y, 2.0f);
    EXPECT_FLOAT_EQ(Owner().m_pos.z, 3.0f);
    EXPECT_FLOAT_EQ(effect->m_param2.x, 1.0f);
    EXPECT_FLOAT_EQ(effect->m_param.x, 50.0f);
}

TEST_F(MainInlineLowTest, ConcentrationCuesAtItsFrameAtTheListener) {
    WriteWave("effect\\ac_concentration.wav");
    InlineCaseEffect* start = Launch(218);
    EXPECT_EQ(SoundFrames(*start, 40), (std::vector<int32_t>{0}));
    InlineCaseEffect* later = Launch(219);
    EXPECT_EQ(SoundFrames(*later, 40), (std::vector<int32_t>{30}));
    // The clip decides the end: without one the case stops.
    EXPECT_FALSE(m_lastResult);
}

struct InlineLowSoundCase {
    int32_t effectId;
    const char* wave;
    std::vector<int32_t> frames;
};

class MainInlineLowSoundTest : public MainInlineLowTest,
                               public ::testing::WithParamInterface<InlineLowSoundCase> {};

TEST_P(MainInlineLowSoundTest, PlaysItsWaveAtItsFrames) {
    const InlineLowSoundCase& c = GetParam();
    WriteWave(c.wave);
    InlineCaseEffect* effect = Launch(c.effectId);
    EXPECT_EQ(SoundFrames(*effect, 60), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Cues, MainInlineLowSoundTest,
                         ::testing::Values(InlineLowSoundCase{227, "effect\\EF_Bash.wav", {0}},
                                           InlineLowSoundCase{227, "effect\\rog_intimidate.wav", {35}},
                                           InlineLowSoundCase{253, "effect\\흡기.wav", {0}},
                                           InlineLowSoundCase{274, "effect\\rog_steal coin.wav", {0}},
                                           InlineLowSoundCase{275, "effect\\rog_back stap.wav", {20}}));

// The thunder sparks of effect 275 follow the owner on every frame, the
// frame of the back stab cue included.
TEST_F(MainInlineLowTest, CueCasesFollowTheOwnerAtTheirSoundFrame) {
    InlineCaseEffect* effect = Launch(275);
    PlacePlayer(30.0f, 0.0f, 40.0f);
    RunAt(*effect, 19);
    EXPECT_FLOAT_EQ(effect->m_pos.x, 30.0f);
    PlacePlayer(50.0f, 0.0f, 60.0f);
    RunAt(*effect, 20);
    EXPECT_FLOAT_EQ(effect->m_pos.x, 50.0f);
    EXPECT_FLOAT_EQ(effect->m_pos.z, 60.0f);
}

// Effects 136 and 244 step their clip without stopping; 145 plays its clip
// over and over; the others stop when the clip ends (here at once: no clip).
TEST_F(MainInlineLowTest, ClipCasesStopOnlyWhereTheyListenToTheClip) {
    std::vector<InlineCaseEffect*> continuing;
    for (const int32_t id : {136, 145, 244}) continuing.push_back(Launch(id));
    std::vector<InlineCaseEffect*> stopping;
    for (const int32_t id : {183, 185, 218, 219, 248, 251}) stopping.push_back(Launch(id));
    m_world.ProcessFrame();
    for (InlineCaseEffect* effect : stopping) EXPECT_FALSE(InWorld(effect));
    for (int32_t frame = 1; frame < 10; ++frame) m_world.ProcessFrame();
    for (InlineCaseEffect* effect : continuing) ASSERT_TRUE(InWorld(effect)) << effect->m_effectId;
    EXPECT_EQ(continuing[0]->m_stateCnt, 10);
    // Each restart sets the counter back within the frame.
    EXPECT_EQ(continuing[1]->m_stateCnt, 1);
    EXPECT_EQ(continuing[2]->m_stateCnt, 10);
}

}  // namespace
