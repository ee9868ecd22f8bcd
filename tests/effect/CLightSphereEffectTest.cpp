/*
 * Builds a light sphere with scripted random values, steps it and checks its cores and streaks
 * against hand-made numbers. Make prepares the one sphere of the fixture, Run advances it, and
 * Core and Streak read particles by their place in the lists. The script must be set before Init,
 * which draws four values for each streak, and can be replaced before a run, because each frame
 * draws one more for each streak. The last test launches a sphere through the manager and follows
 * it until it is deleted.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEffectMgr.h"
#include "effect/CLightSphereEffect.h"
#include "effect/CParticle.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr double kLightSphereTestRadiansPerDegree = 3.14159265358979 / 180.0;

// Works in degrees, the unit in which the elevation, direction and pulse of the particles are
// given.
double LightSphereTestSin(double degrees) { return std::sin(degrees * kLightSphereTestRadiansPerDegree); }
double LightSphereTestCos(double degrees) { return std::cos(degrees * kLightSphereTestRadiansPerDegree); }

// Light spheres at (0, 0, 100), made by hand as the manager would. Every
// streak draws 370 (elevation 10), 725 (direction 5), 3 (pulse 3) and the
// coin toss given to Make.
class LightSphereTest : public MapEffectTest {
protected:
    // The sphere is a member and outlives TearDown, so it has to give back its particles here,
    // before the base fixture takes down what it set up.
    void TearDown() override {
        m_sphere.Release();
        MapEffectTest::TearDown();
    }
    // Both 370 and 725 are above a full turn, so the resulting 10 and 5 also check that the angles
    // wrap. The script has four values and a streak uses four, so it starts over for each streak
    // and makes them all alike. Releasing first lets a test call this repeatedly without piling up
    // particles, and setting the script restarts the count of draws.
    void Make(int32_t effectId, int coin = 1) {
        ScriptRandom({370, 725, 3, coin});
        m_sphere.Release();
        m_sphere.m_effectId = effectId;
        m_sphere.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_sphere.Init();
    }
    void Run(int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) m_sphere.Process();
    }
    // Places follow the order of creation. For streaks that is kind x 320 + group x 80 + index, so
    // 400 is the first streak of group 1 of kind 1.
    const CParticle& Core(size_t index) const { return *m_sphere.GetCores()[index]; }
    const CParticle& Streak(size_t index) const { return *m_sphere.GetStreaks()[index]; }

    static void ExpectCorner(const TLVERTEX& corner, double x, double y, double z) {
        EXPECT_NEAR(corner.x, x, 1e-4);
        EXPECT_NEAR(corner.y, y, 1e-4);
        EXPECT_NEAR(corner.z, z, 1e-4);
    }

    CLightSphereEffect m_sphere;
};

// The coin toss picks between two streak colours; the colour of the cores depends on the effect id
// alone.
struct LightSphereColourCase {
    int32_t effectId;
    int coin;
    uint32_t core;
    uint32_t streak;
};

TEST_F(LightSphereTest, InitMakesFourCoresAndTwoKindsOfFourGroupsOfEightyStreaks) {
    const std::vector<LightSphereColourCase> cases = {
        {1197, 1, 0xFF7C80u, 0xFF4A4Eu}, {1197, 0, 0xFF7C80u, 0xFF7C80u}, {1198, 1, 0xFFFF37u, 0xFFFF37u},
        {1198, 0, 0xFFFF37u, 0xFFFF9Bu}, {1199, 1, 0x3BCCFFu, 0x6D9AFFu}, {1199, 0, 0x3BCCFFu, 0x3BCCFFu},
    };
    // Serves as the reference for the cores' corners, which Init leaves as they are: size, turn
    // and height go into the matrix instead.
    TLVERTEX unitQuad[4];
    CParticle::SetUnitQuad(unitQuad);
    for (const LightSphereColourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.effectId << " coin " << c.coin);
        Make(c.effectId, c.coin);
        EXPECT_EQ(RandomDraws(), 640u * 4u);
        ASSERT_EQ(m_sphere.GetCores().size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const CParticle& core = Core(i);
            EXPECT_EQ(TextureName(&core), "effect\\thunder_center.bmp");
            EXPECT_EQ(core.effectId, c.effectId);
            EXPECT_EQ(core.index, static_cast<int32_t>(i));
            EXPECT_EQ(core.subIndex, 0);
            EXPECT_EQ(core.type, 1);
            EXPECT_EQ(core.renderFlags, 5);
            EXPECT_FLOAT_EQ(core.scale, 3.5f);
            EXPECT_EQ(core.alpha, 1);
            // The slots are 32-bit integers that hold the bits of a float here, so they must be
            // reinterpreted. An ordinary conversion would give a different number.
            EXPECT_EQ(std::bit_cast<float>(core.userData[CLightSphereEffect::kCoreHeightSlot]), -10.0f);
            EXPECT_EQ(core.userData[CLightSphereEffect::kCorePulseSlot], 0u);
            EXPECT_EQ(core.GetArgb() & 0xFFFFFFu, c.core);
            EXPECT_EQ(core.pos, m_sphere.m_pos);
            for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(core.corners[k].y, unitQuad[k].y);
        }
        ASSERT_EQ(m_sphere.GetStreaks().size(), 640u);
        // Samples on both sides of the borders: 79 and 80 change the group, 319 and 320 change the
        // kind, and 0 and 639 are the ends. For 639 the group is 639 % 320 / 80 = 3.
        for (size_t k : {size_t{0}, size_t{79}, size_t{80}, size_t{319}, size_t{320}, size_t{639}}) {
            const CParticle& streak = Streak(k);
            EXPECT_EQ(TextureName(&streak), "effect\\white02.bmp") << k;
            EXPECT_EQ(streak.effectId, c.effectId) << k;
            EXPECT_EQ(streak.index, static_cast<int32_t>(k % 80)) << k;
            EXPECT_EQ(streak.subIndex, static_cast<int32_t>(k % 320 / 80)) << k;
            EXPECT_EQ(streak.type, 1) << k;
            EXPECT_EQ(streak.renderFlags, 5) << k;
            EXPECT_EQ(streak.alpha, 40) << k;
            EXPECT_FLOAT_EQ(streak.scale, 1.0f) << k;
            EXPECT_EQ(streak.userData[CLightSphereEffect::kStreakElevationSlot], 10u) << k;
            EXPECT_EQ(streak.angle, 5.0f) << k;
            EXPECT_EQ(streak.userData[CLightSphereEffect::kStreakPulseSlot], 3u) << k;
            EXPECT_EQ(std::bit_cast<float>(streak.userData[CLightSphereEffect::kStreakHeightSlot]), 10.0f)
                << k;
            EXPECT_EQ(streak.userData[CLightSphereEffect::kStreakKindSlot], k < 320 ? 0u : 1u) << k;
            EXPECT_EQ(streak.GetArgb() & 0xFFFFFFu, c.streak) << k;
        }
    }
}

struct LightSphereAlphaCase {
    int32_t frames;
    int32_t core;
    int32_t streak;
    bool alive;
};

// A core starts at 1 and is full at 255 after 254 frames. Its first step down is in frame 301, so
// it is dark after 255 steps, in frame 555. Streaks lose their 40 in frames 502 to 541, so the
// cores decide when the sphere ends.
TEST_F(LightSphereTest, CoresGlowUpHoldAndFadeWhileStreaksFadeAfterFiveHundredFrames) {
    Make(1197);
    // Cores: +1 (to 255) while the age is at most 299, then -1 (to 0).
    // Streaks: 40 until the age reaches 501, then -1.
    const std::vector<LightSphereAlphaCase> cases = {
        {1, 2, 40, true},     {253, 254, 40, true}, {254, 255, 40, true}, {300, 255, 40, true},
        {301, 254, 40, true}, {501, 54, 40, true},  {502, 53, 39, true},  {540, 15, 1, true},
        {541, 14, 0, true},   {554, 1, 0, true},    {555, 0, 0, false},   {600, 0, 0, false},
    };
    int32_t done = 0;
    for (const LightSphereAlphaCase& c : cases) {
        SCOPED_TRACE(c.frames);
        Run(c.frames - done);
        done = c.frames;
        EXPECT_EQ(Core(0).alpha, c.core);
        EXPECT_EQ(Core(3).alpha, c.core);
        EXPECT_EQ(Streak(0).alpha, c.streak);
        EXPECT_EQ(Streak(639).alpha, c.streak);
        EXPECT_EQ(m_sphere.IsAlive(), c.alive);
    }
}

// Sets the alpha values directly, with no frame run in between. The lit particles are in the
// middle of their lists, so a check that looked at the first one alone would fail.
TEST_F(LightSphereTest, OneLitCoreKeepsTheSphereAliveAfterTheStreaksWentDark) {
    Make(1199);
    for (CParticle* streak : m_sphere.GetStreaks()) streak->alpha = 0;
    for (CParticle* core : m_sphere.GetCores()) core->alpha = 0;
    EXPECT_FALSE(m_sphere.IsAlive());
    m_sphere.GetCores()[2]->alpha = 1;
    EXPECT_TRUE(m_sphere.IsAlive());
    m_sphere.GetCores()[2]->alpha = 0;
    m_sphere.GetStreaks()[400]->alpha = 1;
    EXPECT_TRUE(m_sphere.IsAlive());
}

struct LightSphereCoreCase {
    int32_t frames;
    // In degrees, and wrapped at 360: 180 frames at 2 degrees bring it back to 0.
    int32_t pulse;
};

// At frame 45 the pulse is 90 and the size has its largest value, 3.5 x 1.05 = 3.675.
TEST_F(LightSphereTest, CoresPulseFivePercentFaceTheCameraPitchAndSitTenUnitsUp) {
    m_view.Reset();  // camera pitch -45
    Make(1198);
    // Pulse +2 a frame; size 3.5 (1 + 0.05 sin pulse) on x and y; the pitch
    // turn about x; then 10 units up.
    const std::vector<LightSphereCoreCase> cases = {{1, 2}, {45, 90}, {180, 0}, {181, 2}};
    const double c = LightSphereTestCos(-45.0);
    const double n = LightSphereTestSin(-45.0);
    int32_t done = 0;
    for (const LightSphereCoreCase& k : cases) {
        SCOPED_TRACE(k.frames);
        Run(k.frames - done);
        done = k.frames;
        const CParticle& core = Core(1);
        EXPECT_EQ(core.userData[CLightSphereEffect::kCorePulseSlot], static_cast<uint32_t>(k.pulse));
        const double s = 3.5 + 3.5 * 0.05 * LightSphereTestSin(k.pulse);
        // Rows act on row vectors, with the translation in the last row. The scaling comes first,
        // so s multiplies the x and y rows and not the z row. The lift of 10 comes after the turn
        // and stays straight up whatever the pitch.
        const double expected[4][3] = {{s, 0.0, 0.0}, {0.0, s * c, s * n}, {0.0, -n, c}, {0.0, -10.0, 0.0}};
        for (int32_t row = 0; row < 4; ++row) {
            for (int32_t column = 0; column < 3; ++column)
                EXPECT_NEAR(core.matrix.m[row][column], expected[row][column], 1e-4) << row << column;
        }
        EXPECT_EQ(core.age, k.frames);
    }
}

// The pulse goes from 3 to 5 and then 6, and two growth steps give a scale of 1.0404.
TEST_F(LightSphereTest, StreaksAreThinTrianglesFromACrossedBaseToAGrowingPulsingTip) {
    Make(1197);
    // Frame 1 draws 1 for every streak (pulse + 2), frame 2 draws 0 (pulse + 1).
    ScriptRandom({1});
    Run(1);
    EXPECT_EQ(RandomDraws(), 640u);
    ScriptRandom({0});
    Run(1);
    // The length swings around the scale with the sine of the pulse: 1.0404 x (1 + sin 6) is about
    // 1.149. Elevation and direction turn it into a point, which is then lifted by 10.
    const auto tip = [](double scale, int32_t pulse) {
        const double h = scale + scale * LightSphereTestSin(pulse);
        return std::array<double, 3>{LightSphereTestCos(5) * LightSphereTestCos(10) * h,
                                     LightSphereTestSin(10) * h - 10.0,
                                     LightSphereTestSin(5) * LightSphereTestCos(10) * h};
    };
    const std::array<double, 3> expectedTip = tip(1.02 * 1.02, 6);
    for (size_t k : {size_t{0}, size_t{320}}) {
        SCOPED_TRACE(k);
        const CParticle& streak = Streak(k);
        EXPECT_EQ(streak.userData[CLightSphereEffect::kStreakPulseSlot], 6u);
        EXPECT_NEAR(streak.scale, 1.0404, 1e-5);
        // Corners 0 and 1 fall on the same point, which turns the quad into a triangle.
        for (int32_t i = 0; i < 2; ++i)
            ExpectCorner(streak.corners[i], expectedTip[0], expectedTip[1], expectedTip[2]);
        EXPECT_EQ(streak.age, 2);
        EXPECT_EQ(streak.pos, m_sphere.m_pos);
    }
    // Kind 0 spreads its base across x, kind 1 across z.
    ExpectCorner(Streak(0).corners[2], -0.5, -10.0, 0.0);
    ExpectCorner(Streak(0).corners[3], 0.5, -10.0, 0.0);
    ExpectCorner(Streak(320).corners[2], 0.0, -10.0, -0.5);
    ExpectCorner(Streak(320).corners[3], 0.0, -10.0, 0.5);

    // Growth by 2% a frame stops once the scale has reached 10 (after 117 frames).
    ScriptRandom({1});
    // These make 150 frames in all. The scale is 9.94 after 116 frames, still below 10, so one
    // more step takes it to 10.14. It is not cut back to 10, hence the upper bound of 10.2.
    Run(148);
    const float grown = Streak(5).scale;
    EXPECT_GE(grown, 10.0f);
    EXPECT_LT(grown, 10.2f);
    Run(50);
    // Exact equality is right here, because a scale that has stopped growing is not written again.
    EXPECT_EQ(Streak(5).scale, grown);
}

// Nothing is skipped: 4 cores and 640 streaks give 644 quads, and the list order of the particles
// is the drawing order.
TEST_F(LightSphereTest, RenderedFrameDrawsTheCoresThenTheStreaks) {
    Make(1197);
    ScriptRandom({1});
    Run(1);
    m_sphere.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 644u);
    const int32_t coreTexture = TextureId(Core(0).texture);
    const int32_t streakTexture = TextureId(Streak(0).texture);
    EXPECT_NE(coreTexture, streakTexture);
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].textureId, i < 4 ? coreTexture : streakTexture) << i;
        EXPECT_EQ(drawn[i].srcBlend, 5u) << i;
        EXPECT_EQ(drawn[i].destBlend, 2u) << i;
    }
    // Core 0: alpha 2; corner (-1, 1, 1) scaled by s on x and y, 10 units up, at (0, 0, 100).
    EXPECT_EQ(drawn[0].vertices[0].diffuse, 0x02FF7C80u);
    const auto s = static_cast<float>(3.5 + 3.5 * 0.05 * LightSphereTestSin(2));
    // The depth is 101 because the corner's own z of 1 is not scaled and is added to the position.
    // The camera pitch is 0 here, so the corner is not turned either.
    ExpectScreenVertex(drawn[0].vertices[0], Projected(-s, s - 10.0f, 101.0f));
    // Streak 0: the tip, then its base corners.
    EXPECT_EQ(drawn[4].vertices[0].diffuse, 0x28FF4A4Eu);
    // One frame has run, so the scale is 1.02 and the pulse 3 + 2 = 5.
    const double h = 1.02 + 1.02 * LightSphereTestSin(5);
    ExpectScreenVertex(
        drawn[4].vertices[0],
        Projected(static_cast<float>(LightSphereTestCos(5) * LightSphereTestCos(10) * h),
                  static_cast<float>(LightSphereTestSin(10) * h - 10.0),
                  static_cast<float>(100.0 + LightSphereTestSin(5) * LightSphereTestCos(10) * h)));
    ExpectScreenVertex(drawn[4].vertices[2], Projected(-0.5f, -10.0f, 100.0f));
    ExpectScreenVertex(drawn[4].vertices[3], Projected(0.5f, -10.0f, 100.0f));
}

// The process-wide effect manager (with the game's registry) for one test.
struct LightSphereTestManager {
    // EXPECT is used because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    LightSphereTestManager() { EXPECT_TRUE(CEffectMgr::CreateInstance()); }
    ~LightSphereTestManager() { CEffectMgr::DestroyInstance(); }
};

// No script is set, as the checks do not depend on the streaks: the first quad is a core, whose
// colour and alpha involve no random draw.
TEST_F(LightSphereTest, LaunchedSphereBurstsAndIsRemovedOnceEveryParticleHasFaded) {
    const LightSphereTestManager scope;
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* sphere =
        dynamic_cast<CLightSphereEffect*>(manager.LaunchEffect(0, 1198, 0.0f, 0.0f, 100.0f, 0, -1, false));
    ASSERT_NE(sphere, nullptr);
    manager.ProcessAll();
    manager.RenderAll();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 644u);
    EXPECT_EQ(drawn[0].vertices[0].diffuse, 0x02FFFF37u);

    // Starts at 2 because one pass is already done. The cores reach 0 in pass 555, but the manager
    // takes the sphere out in the pass after that.
    for (int32_t frame = 2; frame <= 555; ++frame) manager.ProcessAll();
    EXPECT_EQ(manager.GetLiveEffectCount(), 1u) << "ended by its 555th frame, removed by the next pass";
    manager.ProcessAll();
    EXPECT_EQ(manager.GetLiveEffectCount(), 0u);
    // Taken out of the live list but not yet freed. The sphere pointer must not be used once the
    // pending deletes have been carried out.
    EXPECT_EQ(manager.GetPendingDeleteCount(), 1u);
    // Called for its effect on the pending deletes, which are carried out as part of the frame;
    // the returned quads are not needed.
    DrawFrame();
    EXPECT_EQ(manager.GetPendingDeleteCount(), 0u);
}

}  // namespace
