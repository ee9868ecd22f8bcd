/*
 * Checks the routines that raise spikes out of the ground, in bursts, rows, grids and trails. Each
 * test launches an effect on the player, sets the frame counter m_stateCnt by hand and calls the
 * routine directly, so it decides which frame the routine sees. The launched spikes are then read
 * from the effect's primitive list, whose order is the launch order that the indexed checks rely
 * on. Where a spike's look depends on random numbers, the test scripts them first so that exact
 * values can be expected. The trail tests also follow a walker whose place is kept in the effect
 * between calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../MapEffectFixture.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CTexture.h"
#include "world/CView.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// For values that went through sines, cosines or matrices. Fields that a routine sets directly are
// compared with EXPECT_FLOAT_EQ instead.
constexpr float kSpikeTestTolerance = 1e-3f;

// Spike routines run on an effect that the player launched in the world.
class SpikeRoutinesTest : public mapeffecttest::MapEffectTest {
protected:
    CMorEffect* Launch(int32_t effectId) {
        CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(effect, nullptr);
        return effect;
    }

    // Copies the list into a vector so that tests can index the spikes in launch order. It is a
    // snapshot: spikes launched later are not in it.
    static std::vector<CEffectPrim*> Prims(const CMorEffect& effect) {
        return {effect.GetPrimList().begin(), effect.GetPrimList().end()};
    }

    // Compares pointers, so it finds this very object and not an equal one.
    bool InWorld(const CGameObject* object) const {
        const CWorld::ObjectList& objects = m_world.GetObjects();
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    }

    // Every spike is primitive 9, listed in the world, oriented by its pitch
    // about X and then its yaw about Y, with the texture `texture`.
    void ExpectSpikeBasics(const CMorEffect& effect, const std::string& texture) {
        for (CEffectPrim* spike : Prims(effect)) {
            EXPECT_EQ(spike->m_primId, 9);
            EXPECT_TRUE(InWorld(spike));
            // The expected matrix is rebuilt from the spike's own angles, so this proves that
            // matrix and angles agree, not that the angles are right; each test checks those
            // itself. The casts drop fractions of a degree, so the check suits whole-degree
            // angles.
            C3dMatrix expected;
            expected.MakeRotateX(DegToRad(static_cast<int32_t>(spike->m_pitch)));
            expected.AppendRotateY(DegToRad(static_cast<int32_t>(spike->m_yaw)));
            // Follows the spike's long axis, the upward unit vector. The order of the rotations
            // matters: a yaw about Y applied first would leave this vector unchanged and its
            // effect would be lost.
            const C3dVector axis = spike->m_matrix.TransformPoint(C3dVector{0.0f, 1.0f, 0.0f});
            const C3dVector expectedAxis = expected.TransformPoint(C3dVector{0.0f, 1.0f, 0.0f});
            EXPECT_NEAR(axis.x, expectedAxis.x, kSpikeTestTolerance);
            EXPECT_NEAR(axis.y, expectedAxis.y, kSpikeTestTolerance);
            EXPECT_NEAR(axis.z, expectedAxis.z, kSpikeTestTolerance);
            // m_matrix2 must carry the same orientation as m_matrix; the horizontal parts of the
            // turned axis are compared.
            const C3dVector copied = spike->m_matrix2.TransformPoint(C3dVector{0.0f, 1.0f, 0.0f});
            EXPECT_NEAR(copied.x, axis.x, kSpikeTestTolerance);
            EXPECT_NEAR(copied.z, axis.z, kSpikeTestTolerance);
            // The assertions guard the index and the pointer used below. A failure leaves only
            // this helper, and the calling test goes on.
            ASSERT_EQ(spike->m_texture.size(), 1u);
            ASSERT_NE(spike->m_texture[0], nullptr);
            EXPECT_EQ(std::string(spike->m_texture[0]->GetName()), texture);
        }
        // back() must not be called on an empty list, hence the guard.
        if (!effect.GetPrimList().empty()) {
            EXPECT_EQ(effect.m_lastPrim, effect.GetPrimList().back());
        }
    }

    static void ExpectVector(const C3dVector& actual, float x, float y, float z) {
        EXPECT_NEAR(actual.x, x, kSpikeTestTolerance);
        EXPECT_NEAR(actual.y, y, kSpikeTestTolerance);
        EXPECT_NEAR(actual.z, z, kSpikeTestTolerance);
    }
};

TEST_F(SpikeRoutinesTest, FrostBurstLaunchesEightIceShardsOnItsFirstFrameOnly) {
    // The scripted 3 shows up in the expected values, such as scale 1.03, height 20.3 and yaw 3,
    // and all eight spikes come out alike.
    ScriptRandom({3});
    CMorEffect* effect = Launch(28);
    // Frame 1 is tried before frame 0. The empty list shows that the routine goes by the frame
    // counter and not by whether it has been called before.
    effect->m_stateCnt = 1;
    effect->FrostBurst();
    EXPECT_TRUE(effect->GetPrimList().empty());

    effect->m_stateCnt = 0;
    effect->FrostBurst();
    ASSERT_EQ(effect->GetPrimList().size(), 8u);
    ExpectSpikeBasics(*effect, "effect\\ice.tga");
    for (CEffectPrim* spike : Prims(*effect)) {
        // Radius (3 + 1) / 10 around the angle 3.
        ExpectVector(spike->m_relPos, SinDeg(3) * 0.4f, 30.0f, -CosDeg(3) * 0.4f);
        EXPECT_EQ(spike->m_lifeTime, 40);
        EXPECT_TRUE(spike->m_flags & 1u);
        EXPECT_FLOAT_EQ(spike->m_scale, 1.03f);
        EXPECT_FLOAT_EQ(spike->m_height, 20.3f);
        EXPECT_FLOAT_EQ(spike->m_yaw, 3.0f);
        EXPECT_FLOAT_EQ(spike->m_pitch, 83.0f);
        EXPECT_FLOAT_EQ(spike->m_speed, 3.0f);
        EXPECT_FLOAT_EQ(spike->m_speedAccel, -0.15f);
        EXPECT_EQ(spike->m_period, 20);
        EXPECT_FLOAT_EQ(spike->m_alpha, 200.0f);
        // The fade-out frame is ten frames before the end of the life, here 40 - 10. The same
        // distance holds for the longer lives in the tests below, such as 9999 and 9989.
        EXPECT_EQ(spike->m_fadeOutFrame, 30);
    }

    // The world steps the launched spikes with its frame.
    m_world.ProcessFrame();
    // One world frame must bring each spike's own frame counter to 1 and leave the spike in the
    // world.
    for (CEffectPrim* spike : Prims(*effect)) {
        EXPECT_TRUE(InWorld(spike));
        EXPECT_EQ(spike->m_frame, 1);
    }
}

TEST_F(SpikeRoutinesTest, IceWallRaisesThreeBlocksAcrossTheEffectAndLastsForever) {
    // The value 60 is both the yaw of the blocks and the angle that spaces them. As cos(60) is
    // 0.5, the three blocks stand at z = 1, 0 and -1.
    ScriptRandom({60});
    CMorEffect* effect = Launch(732);
    effect->m_stateCnt = 0;
    effect->IceWall();
    // The routine replaces the effect's duration, so that the effect lasts as long as its blocks,
    // which live 9999 frames too.
    EXPECT_EQ(effect->m_duration, 9999);
    const std::vector<CEffectPrim*> spikes = Prims(*effect);
    ASSERT_EQ(spikes.size(), 3u);
    ExpectSpikeBasics(*effect, "effect\\stone.bmp");
    // z = -i x cos(60) for i = -2, 0, 2.
    const float expectedZ[] = {2.0f * CosDeg(60), 0.0f, -2.0f * CosDeg(60)};
    for (size_t i = 0; i < spikes.size(); ++i) {
        ExpectVector(spikes[i]->m_relPos, 0.0f, 30.0f, expectedZ[i]);
        EXPECT_EQ(spikes[i]->m_lifeTime, 9999);
        EXPECT_EQ(spikes[i]->m_fadeOutFrame, 9989);
        EXPECT_FLOAT_EQ(spikes[i]->m_scale, 2.5f);
        EXPECT_FLOAT_EQ(spikes[i]->m_height, 36.0f);
        EXPECT_FLOAT_EQ(spikes[i]->m_pitch, 87.0f);
        EXPECT_FLOAT_EQ(spikes[i]->m_yaw, 60.0f);
        EXPECT_FLOAT_EQ(spikes[i]->m_speedAccel, -0.15f);
        EXPECT_FLOAT_EQ(spikes[i]->m_alpha, 200.0f);
    }
}

// No random values are scripted here, because the places and yaws checked below are fixed.
TEST_F(SpikeRoutinesTest, StoneTrioPlacesThreeSpikesWithFixedYaws) {
    CMorEffect* effect = Launch(132);
    effect->m_stateCnt = 0;
    effect->StoneTrio();
    EXPECT_EQ(effect->m_duration, 1000);
    const std::vector<CEffectPrim*> spikes = Prims(*effect);
    ASSERT_EQ(spikes.size(), 3u);
    ExpectSpikeBasics(*effect, "effect\\stone.bmp");
    ExpectVector(spikes[0]->m_relPos, 0.0f, 40.0f, -12.0f);
    ExpectVector(spikes[1]->m_relPos, 12.0f, 40.0f, 6.0f);
    ExpectVector(spikes[2]->m_relPos, -12.0f, 40.0f, 6.0f);
    // The yaws are 120 degrees apart and are stored unwrapped: 720, 600 and 480 point the same way
    // as 0, 240 and 120.
    const float yaws[] = {720.0f, 600.0f, 480.0f};
    for (size_t i = 0; i < spikes.size(); ++i) {
        EXPECT_FLOAT_EQ(spikes[i]->m_yaw, yaws[i]);
        // Only this bit of the render flags is checked; other bits may be set.
        EXPECT_TRUE(spikes[i]->m_renderFlags & 0x200u);
        EXPECT_EQ(spikes[i]->m_lifeTime, 1000);
        EXPECT_EQ(spikes[i]->m_fadeOutFrame, 990);
        EXPECT_FLOAT_EQ(spikes[i]->m_scale, 0.9f);
        EXPECT_FLOAT_EQ(spikes[i]->m_height, 25.0f);
        EXPECT_FLOAT_EQ(spikes[i]->m_pitch, 75.0f);
        EXPECT_FLOAT_EQ(spikes[i]->m_speed, 3.5f);
        EXPECT_FLOAT_EQ(spikes[i]->m_speedAccel, 0.001f);
        EXPECT_EQ(spikes[i]->m_period, 10);
    }
}

TEST_F(SpikeRoutinesTest, StoneFieldLengthensTheEffectAndFillsAFiveByFiveGridRowByRow) {
    ScriptRandom({29});
    CMorEffect* effect = Launch(142);
    // Read before the call, because the routine adds to this value and the checks below need the
    // original.
    const int32_t duration = effect->m_duration;
    effect->m_stateCnt = 0;
    effect->StoneField();
    EXPECT_EQ(effect->m_duration, duration + 50);
    EXPECT_TRUE(m_view.IsShaking());
    const std::vector<CEffectPrim*> spikes = Prims(*effect);
    ASSERT_EQ(spikes.size(), 25u);
    ExpectSpikeBasics(*effect, "effect\\stone.bmp");
    // The index is 5 x row + column, with x = -10 + 5 x column and z = -10 + 5 x row. Index 5
    // therefore starts the second row at x = -10, z = -5, and index 24 is the last corner at 10,
    // 10.
    ExpectVector(spikes[0]->m_relPos, -10.0f, 10.0f, -10.0f);
    ExpectVector(spikes[1]->m_relPos, -5.0f, 10.0f, -10.0f);
    ExpectVector(spikes[5]->m_relPos, -10.0f, 10.0f, -5.0f);
    ExpectVector(spikes[24]->m_relPos, 10.0f, 10.0f, 10.0f);
    for (CEffectPrim* spike : spikes) {
        // The lengthened duration, less 10, plus the random part 29.
        EXPECT_EQ(spike->m_lifeTime, duration + 50 - 10 + 29);
        // The whole flag word is compared here, so a further bit would fail the test, unlike the
        // single-bit check in the frost burst.
        EXPECT_EQ(spike->m_flags, 3u);
        EXPECT_FLOAT_EQ(spike->m_scale, 3.29f);
        EXPECT_FLOAT_EQ(spike->m_height, 12.0f);
        EXPECT_FLOAT_EQ(spike->m_pitch, 89.0f);
        // From here on the checks cover the second set of motion values, those paired with
        // m_changeFrame: at 11 the speed is -1.2 and the vertical velocity -1.
        EXPECT_EQ(spike->m_changeFrame, 11);
        EXPECT_FLOAT_EQ(spike->m_chgSpeed, -1.2f);
        EXPECT_FLOAT_EQ(spike->m_chgSpeedAccel, 0.0f);
        EXPECT_FLOAT_EQ(spike->m_chgVelocity.y, -1.0f);
        EXPECT_FLOAT_EQ(spike->m_chgAccel.y, -0.01f);
        EXPECT_EQ(spike->m_period, 14);
    }

    // Later frames only follow the owner.
    PlacePlayer(30.0f, -2.0f, 40.0f);
    effect->m_stateCnt = 1;
    effect->StoneField();
    ExpectVector(effect->m_pos, 30.0f, -2.0f, 40.0f);
    EXPECT_EQ(effect->GetPrimList().size(), 25u);
    // The 50 frames are added once, on frame 0. If each call added them, the end of the effect
    // would move away as fast as the frames pass.
    EXPECT_EQ(effect->m_duration, duration + 50);
}

// One variant of the earth spike and the texture it must use. The number, place and motion of the
// spikes are the same for both variants, so the test body is shared.
struct EarthSpikeCase {
    int32_t variant;
    const char* texture;
};

// Adds only the parameter interface, because the fixture already brings the gtest Test base;
// TestWithParam would bring in a second one.
class EarthSpikeRoutineTest : public SpikeRoutinesTest,
                              public ::testing::WithParamInterface<EarthSpikeCase> {};

TEST_P(EarthSpikeRoutineTest, RaisesACentralSpikeAndSixOuterOnesAndShakesTheView) {
    // A large value, chosen by the test so that the yaw of the last outer spike runs into its cap.
    ScriptRandom({359});
    CMorEffect* effect = Launch(79);
    effect->m_stateCnt = 0;
    effect->EarthSpike(GetParam().variant);
    EXPECT_TRUE(m_view.IsShaking());
    EXPECT_FLOAT_EQ(m_view.GetShakeSideways(), 1.0f);
    EXPECT_FLOAT_EQ(m_view.GetShakeDistance(), 0.24f);
    EXPECT_FLOAT_EQ(m_view.GetShakeLatitude(), 0.2f);
    const std::vector<CEffectPrim*> spikes = Prims(*effect);
    ASSERT_EQ(spikes.size(), 7u);
    ExpectSpikeBasics(*effect, GetParam().texture);

    // The central spike is launched first, so the outer ones start at index 1.
    const CEffectPrim& centre = *spikes[0];
    EXPECT_EQ(centre.m_lifeTime, 240);
    EXPECT_EQ(centre.m_flags, 3u);
    ExpectVector(centre.m_relPos, 0.0f, 10.0f, 0.0f);
    EXPECT_FLOAT_EQ(centre.m_scale, 3.09f);
    EXPECT_FLOAT_EQ(centre.m_height, 18.0f);
    EXPECT_FLOAT_EQ(centre.m_yaw, 359.0f);
    EXPECT_FLOAT_EQ(centre.m_pitch, 99.0f);
    EXPECT_FLOAT_EQ(centre.m_speedAccel, 0.01f);
    EXPECT_FLOAT_EQ(centre.m_alpha, 250.0f);
    EXPECT_EQ(centre.m_period, 15);
    EXPECT_EQ(centre.m_changeFrame, 12);
    EXPECT_FLOAT_EQ(centre.m_chgSpeed, -1.2f);
    EXPECT_EQ(centre.m_fadeOutFrame, 230);

    // j = 359 mod k; the yaw k + j - 60 is capped at 360.
    const float yaws[] = {59.0f, 179.0f, 299.0f, 299.0f, 299.0f, 360.0f};
    // The yaws fit k = 60, 120, ..., 360. For k = 60, j is 59 and the yaw 60 + 59 - 60 = 59; for k
    // = 240, j is 119 and the yaw 299; for k = 360, j is 359 and the sum 659 is capped at 360.
    for (size_t i = 0; i < 6; ++i) {
        const CEffectPrim& spike = *spikes[i + 1];
        EXPECT_FLOAT_EQ(spike.m_yaw, yaws[i]) << "outer spike " << i;
        // All six share one place at radius 3.5 because the scripted angle is the same for each;
        // they differ in yaw.
        ExpectVector(spike.m_relPos, SinDeg(359) * 3.5f, 20.0f, -CosDeg(359) * 3.5f);
        EXPECT_FLOAT_EQ(spike.m_scale, 4.59f);
        EXPECT_FLOAT_EQ(spike.m_pitch, 100.0f);
        EXPECT_FLOAT_EQ(spike.m_speed, 1.5f);
        EXPECT_EQ(spike.m_period, 2);
        EXPECT_EQ(spike.m_lifeTime, 240);
    }

    // A later frame must add no spikes to the seven.
    effect->m_stateCnt = 1;
    effect->EarthSpike(GetParam().variant);
    EXPECT_EQ(effect->GetPrimList().size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(Variants, EarthSpikeRoutineTest,
                         ::testing::Values(EarthSpikeCase{0, "effect\\stone.bmp"},
                                           EarthSpikeCase{2, "effect\\ice.tga"}));

// The trail walkers go from the effect toward m_param; the target lies 20
// units away along the ground direction (0.6, 0.8).
class SpikeTrailTest : public SpikeRoutinesTest {
protected:
    // Puts the target targetDistance units from the effect. Since (0.6, 0.8) has length 1, the
    // distance scales it directly: 20 gives the target (12, 0, 16). m_param3 holds the walker's
    // progress between calls and is cleared so that the walk starts at the effect.
    CMorEffect* LaunchTrail(int32_t effectId, float targetDistance) {
        CMorEffect* effect = Launch(effectId);
        effect->m_param = C3dVector{0.6f * targetDistance, 0.0f, 0.8f * targetDistance};
        effect->m_param3 = C3dVector{};
        return effect;
    }
    // The walker's place at `distance` from the effect toward the target.
    static C3dVector Walker(float distance) { return C3dVector{0.6f * distance, 0.0f, 0.8f * distance}; }
};

TEST_F(SpikeTrailTest, IceTrailWalksTwoUnitsAFrameAndStopsAfterArriving) {
    ScriptRandom({5});
    CMorEffect* effect = LaunchTrail(27, 20.0f);
    size_t launched = 0;
    // Runs past the arrival on purpose: the walker reaches 19 at frame 7, and frames 8 to 11 must
    // launch nothing more.
    for (int32_t frame = 0; frame < 12; ++frame) {
        effect->m_stateCnt = frame;
        effect->IceTrail(0);
        // The count rises by one per launching frame, so it matches the list as long as a frame
        // launches a single spike, which is then the last in the list.
        if (effect->GetPrimList().size() > launched) {
            ++launched;
            const CEffectPrim& spike = *effect->GetPrimList().back();
            // Walker at 5 + 2 x frame; scatter of (5 + 5) / 10 around the angle 5, at height 30.
            const C3dVector walker = Walker(5.0f + 2.0f * static_cast<float>(frame));
            ExpectVector(spike.m_relPos, walker.x + SinDeg(5), 30.0f, walker.z - CosDeg(5));
            // The first byte of layer 0 carries the argument of IceTrail, 0 here and 3 in the next
            // test.
            EXPECT_EQ(spike.m_layer[0].bytes[0], 0);
        }
    }
    // Walkers at 5, 7, ..., 19: the last is 1 unit from the target and sets the hit flag.
    EXPECT_EQ(launched, 8u);
    EXPECT_EQ(effect->m_hitFlag, 1);
    ExpectSpikeBasics(*effect, "effect\\ice.tga");
    const CEffectPrim& first = *effect->GetPrimList().front();
    EXPECT_EQ(first.m_lifeTime, 40);
    EXPECT_FLOAT_EQ(first.m_scale, 0.65f);
    EXPECT_FLOAT_EQ(first.m_height, 15.5f);
    EXPECT_FLOAT_EQ(first.m_pitch, 80.0f);
    EXPECT_FLOAT_EQ(first.m_speedAccel, -0.15f);
    EXPECT_EQ(first.m_period, 20);
    EXPECT_EQ(first.m_fadeOutFrame, 30);
}

// The first walker stands at 5, 1 unit short of the target at 6, so the trail arrives on frame 0
// and the three later calls add nothing. Nothing checked here depends on random values, so none
// are scripted.
TEST_F(SpikeTrailTest, IceTrailWithTheTargetAtTheFirstStepLaunchesOneSpike) {
    CMorEffect* effect = LaunchTrail(801, 6.0f);
    for (int32_t frame = 0; frame < 4; ++frame) {
        effect->m_stateCnt = frame;
        effect->IceTrail(3);
    }
    ASSERT_EQ(effect->GetPrimList().size(), 1u);
    EXPECT_EQ(effect->m_hitFlag, 1);
    EXPECT_EQ(effect->GetPrimList().front()->m_layer[0].bytes[0], 3);
}

TEST_F(SpikeTrailTest, MinimalEffectsStopTheIceTrailButNotTheFrostDiver) {
    GetClientState().m_minEffect = 1;
    CMorEffect* trail = LaunchTrail(27, 20.0f);
    for (int32_t frame = 0; frame < 4; ++frame) {
        trail->m_stateCnt = frame;
        trail->IceTrail(0);
    }
    EXPECT_TRUE(trail->GetPrimList().empty());
    // The walker has not moved either: with the option on, the routine stops before it takes a
    // step, not just before it launches.
    ExpectVector(trail->m_param3, 0.0f, 0.0f, 0.0f);

    CMorEffect* diver = LaunchTrail(123, 20.0f);
    diver->m_stateCnt = 0;
    // The option is still 1, so the spike shows that this routine does not depend on it.
    diver->FrostDiver();
    EXPECT_EQ(diver->GetPrimList().size(), 1u);
}

TEST_F(SpikeTrailTest, FrostDiverLaunchesEveryThirdFrameAndKeepsWalkingInBetween) {
    ScriptRandom({7});
    CMorEffect* effect = LaunchTrail(123, 20.0f);
    std::vector<int32_t> spikeFrames;
    for (int32_t frame = 0; frame < 15; ++frame) {
        effect->m_stateCnt = frame;
        const size_t before = effect->GetPrimList().size();
        effect->FrostDiver();
        // Frames without a launch have no new spike to place, but the walker still moves on them,
        // as the next launch shows: 2 units out at frame 0 and 8 at frame 3.
        if (effect->GetPrimList().size() == before) continue;
        spikeFrames.push_back(frame);
        // The walker is 2 units out at frame 0 and moves 2 units on every frame.
        const C3dVector walker = Walker(2.0f + 2.0f * static_cast<float>(frame));
        ExpectVector(effect->GetPrimList().back()->m_relPos, walker.x, 20.0f, walker.z);
    }
    // At frame 9 the walker stands on the target: the last spike, then the walk stops.
    EXPECT_EQ(spikeFrames, (std::vector<int32_t>{0, 3, 6, 9}));
    EXPECT_EQ(effect->m_hitFlag, 1);
    // The stored place ends one step of 2 units beyond the target at 20 and stays there for the
    // remaining frames.
    const C3dVector stopped = Walker(22.0f);
    ExpectVector(effect->m_param3, stopped.x, 0.0f, stopped.z);
    ExpectSpikeBasics(*effect, "effect\\stone.bmp");
    const CEffectPrim& first = *effect->GetPrimList().front();
    EXPECT_FLOAT_EQ(first.m_scale, 0.67f);
    EXPECT_FLOAT_EQ(first.m_height, 10.0f);
    EXPECT_FLOAT_EQ(first.m_pitch, 82.0f);
    EXPECT_EQ(first.m_period, 6);
    EXPECT_EQ(first.m_fadeOutFrame, 30);
}

}  // namespace
