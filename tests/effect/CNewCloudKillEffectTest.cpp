#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CPc.h"
#include "effect/CEffectMgr.h"
#include "effect/CNewCloudKillEffect.h"
#include "effect/CParticle.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr double kCloudKillTestRadiansPerDegree = 3.14159265358979 / 180.0;

double CloudKillTestCos(int32_t degrees) { return std::cos(degrees * kCloudKillTestRadiansPerDegree); }
double CloudKillTestSin(int32_t degrees) { return std::sin(degrees * kCloudKillTestRadiansPerDegree); }

// A cloud at (0, 0, 100) whose every random draw is 7: puffs in atlas cell
// 1 at 7 degrees, clouds and small puffs with a start delay of 7 frames.
class NewCloudKillTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        ScriptRandom({7});
        m_cloud.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_cloud.Init();
    }
    void TearDown() override {
        m_cloud.Release();
        MapEffectTest::TearDown();
    }
    void Run(int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) m_cloud.Process();
    }
    const CParticle& Circle() const { return *m_cloud.GetCircles().front(); }
    const CParticle& Puff() const { return *m_cloud.GetPuffs().front(); }
    const CParticle& Cloud() const { return *m_cloud.GetClouds().front(); }
    const CParticle& Flash() const { return *m_cloud.GetLightning().front(); }
    const CParticle& SmallPuff() const { return *m_cloud.GetSmallPuffs().front(); }

    CNewCloudKillEffect m_cloud;
};

TEST_F(NewCloudKillTest, InitBuildsTheFiveGroupsFromTheirRandomRanges) {
    ASSERT_EQ(m_cloud.GetCircles().size(), 1u);
    ASSERT_EQ(m_cloud.GetPuffs().size(), 100u);
    ASSERT_EQ(m_cloud.GetClouds().size(), 30u);
    ASSERT_EQ(m_cloud.GetLightning().size(), 1u);
    ASSERT_EQ(m_cloud.GetSmallPuffs().size(), 30u);
    // Draws: 4 per puff, 6 + 1 per cloud, 6 for the flash, 5 + 1 per small puff.
    EXPECT_EQ(RandomDraws(), 100u * 4u + 30u * 7u + 6u + 30u * 6u);

    EXPECT_EQ(TextureName(&Circle()), "effect\\new_cloud_kill\\ef_cloud_circle.tga");
    EXPECT_EQ(Circle().index, 1);
    EXPECT_FLOAT_EQ(Circle().scale, 20.0f);
    EXPECT_EQ(Circle().alpha, 255);
    EXPECT_EQ(Circle().age, 60);
    EXPECT_EQ(CNewCloudKillEffect::GetFadeState(Circle()), 0);

    // Puff: cell 7 % 2, 7 degrees on radius 18, scale 2 + 0.7, rise 0.05 + 0.07.
    const CParticle& puff = *m_cloud.GetPuffs().back();
    EXPECT_EQ(TextureName(&puff), "effect\\new_cloud_kill\\ef_cloud_kill.tga");
    EXPECT_EQ(puff.index, 99);
    EXPECT_EQ(CNewCloudKillEffect::GetAtlasCell(puff), 1);
    EXPECT_NEAR(puff.offset.x, 18.0 * CloudKillTestCos(7), 1e-4);
    EXPECT_NEAR(puff.offset.z, 18.0 * CloudKillTestSin(7), 1e-4);
    EXPECT_FLOAT_EQ(puff.offset.y, 0.0f);
    EXPECT_FLOAT_EQ(puff.scale, 2.7f);
    EXPECT_FLOAT_EQ(puff.speed, 0.12f);
    EXPECT_EQ(puff.alpha, 255);

    // Cloud: scale 7.7, radius 7 % 13 + 2 = 9, lifted by half its scale,
    // cell 3, target 57, rise 0.12, delayed 7 frames.
    EXPECT_FLOAT_EQ(Cloud().scale, 7.7f);
    EXPECT_NEAR(Cloud().offset.x, 9.0 * CloudKillTestCos(7), 1e-4);
    EXPECT_FLOAT_EQ(Cloud().offset.y, -3.85f);
    EXPECT_EQ(CNewCloudKillEffect::GetAtlasCell(Cloud()), 3);
    EXPECT_EQ(CNewCloudKillEffect::GetTargetAlpha(Cloud()), 57);
    EXPECT_FLOAT_EQ(Cloud().speed, 0.12f);
    EXPECT_EQ(Cloud().alpha, 0);
    EXPECT_EQ(Cloud().age, -7);

    // Flash: scale 12, countdown 10, cell 3, first duration 50, 7 degrees, offset (2, -10, 2).
    EXPECT_EQ(TextureName(&Flash()), "effect\\new_cloud_kill\\ef_comm_lightning_cloud.tga");
    EXPECT_FLOAT_EQ(Flash().scale, 12.0f);
    EXPECT_EQ(CNewCloudKillEffect::GetFadeState(Flash()), 10);
    EXPECT_EQ(CNewCloudKillEffect::GetAtlasCell(Flash()), 3);
    EXPECT_EQ(CNewCloudKillEffect::GetFlashDuration(Flash()), 50);
    EXPECT_FLOAT_EQ(Flash().angle, 7.0f);
    EXPECT_FLOAT_EQ(Flash().offset.x, 2.0f);
    EXPECT_FLOAT_EQ(Flash().offset.y, -10.0f);
    EXPECT_FLOAT_EQ(Flash().offset.z, 2.0f);
    EXPECT_FLOAT_EQ(Flash().depthBias, 0.035f);
    EXPECT_EQ(Flash().alpha, 255);

    // Small puff: target 157, radius 9, scale 1.2, rise 0.12, delayed 7 frames.
    EXPECT_EQ(CNewCloudKillEffect::GetTargetAlpha(SmallPuff()), 157);
    EXPECT_NEAR(SmallPuff().offset.z, 9.0 * CloudKillTestSin(7), 1e-4);
    EXPECT_FLOAT_EQ(SmallPuff().scale, 1.2f);
    EXPECT_FLOAT_EQ(SmallPuff().speed, 0.12f);
    EXPECT_EQ(SmallPuff().alpha, 0);
    EXPECT_EQ(SmallPuff().age, -7);

    for (const CParticle* particle : {&Circle(), &Puff(), &Cloud(), &Flash(), &SmallPuff()}) {
        EXPECT_EQ(particle->effectId, 1196);
        EXPECT_EQ(particle->type, 1);
        EXPECT_EQ(particle->renderFlags, 5);
    }
}

struct CloudKillFlashCase {
    int32_t frames;
    int32_t alpha;
    int32_t countdown;
    int32_t age;
};

TEST_F(NewCloudKillTest, LightningFlashesNineFramesAndRerandomisesAtItsDuration) {
    const std::vector<CloudKillFlashCase> cases = {
        {1, 225, 9, 1},
        {2, 200, 8, 2},
        {9, 25, 1, 9},
        {10, 0, 0, 10},
        {50, 0, 0, 50},
        // Age 50 reaches the first duration: re-randomised (7 % 50 + 10 = 17), age 0 + 1.
        {51, 0, 10, 1},
        {52, 225, 9, 2},
        {67, 0, 0, 17},
        // The second flash ends at the random duration 17.
        {68, 0, 10, 1}};
    int32_t done = 0;
    for (const CloudKillFlashCase& c : cases) {
        SCOPED_TRACE(c.frames);
        Run(c.frames - done);
        done = c.frames;
        EXPECT_EQ(Flash().alpha, c.alpha);
        EXPECT_EQ(CNewCloudKillEffect::GetFadeState(Flash()), c.countdown);
        EXPECT_EQ(Flash().age, c.age);
    }
    EXPECT_EQ(CNewCloudKillEffect::GetFlashDuration(Flash()), 17);
    // Placed at the effect position plus its offset (the camera looks along +z unturned).
    EXPECT_FLOAT_EQ(Flash().pos.x, 2.0f);
    EXPECT_FLOAT_EQ(Flash().pos.y, -10.0f);
    EXPECT_FLOAT_EQ(Flash().pos.z, 102.0f);
}

struct CloudKillFadeCase {
    int32_t frames;
    int32_t alpha;
    int32_t fadeState;
};

TEST_F(NewCloudKillTest, CloudsWaitTheirDelayThenFadeInByTwoAndOutByOne) {
    // Age -7: frames 1..7 wait; frame 8 (age 1) +2 ... frame 35 reaches 56,
    // frame 36 the target 57; then -1 a frame to 0 at frame 93, which respawns it.
    const std::vector<CloudKillFadeCase> cases = {{7, 0, 0},   {8, 2, 0},   {35, 56, 0},
                                                  {36, 57, 1}, {37, 56, 1}, {92, 1, 1}};
    int32_t done = 0;
    for (const CloudKillFadeCase& c : cases) {
        SCOPED_TRACE(c.frames);
        Run(c.frames - done);
        done = c.frames;
        EXPECT_EQ(Cloud().alpha, c.alpha);
        EXPECT_EQ(CNewCloudKillEffect::GetFadeState(Cloud()), c.fadeState);
    }
    // Seven rising frames of 0.12 from -3.85 while it was visible.
    EXPECT_NEAR(Cloud().offset.y, -3.85 - 85 * 0.12, 1e-3);
    EXPECT_NEAR(Cloud().pos.z, 100.0 + 9.0 * CloudKillTestSin(7), 1e-4);
    Run(1);
    EXPECT_EQ(Cloud().alpha, 0);
    EXPECT_EQ(Cloud().age, 0);
    EXPECT_FLOAT_EQ(Cloud().offset.y, -3.85f);
    Run(1);
    EXPECT_EQ(Cloud().alpha, 2);
}

TEST_F(NewCloudKillTest, SmallPuffsFadeInByFiveAndShrinkWithTheirAlphaAsTheyFadeOut) {
    // Target 157: +5 for 31 visible frames (155), 157 on the 32nd (frame 39).
    Run(38);
    EXPECT_EQ(SmallPuff().alpha, 155);
    Run(1);
    EXPECT_EQ(SmallPuff().alpha, 157);
    EXPECT_EQ(CNewCloudKillEffect::GetFadeState(SmallPuff()), 1);
    EXPECT_FLOAT_EQ(SmallPuff().scale, 1.2f);
    Run(1);
    EXPECT_EQ(SmallPuff().alpha, 155);
    EXPECT_NEAR(SmallPuff().scale, 1.2 / 157.0 * 155.0, 1e-5);
    // 155 / 2 more frames to 1, then 0 respawns it.
    Run(77);
    EXPECT_EQ(SmallPuff().alpha, 1);
    Run(1);
    EXPECT_EQ(SmallPuff().alpha, 0);
    EXPECT_EQ(SmallPuff().age, 0);
    EXPECT_EQ(CNewCloudKillEffect::GetFadeState(SmallPuff()), 0);
}

TEST_F(NewCloudKillTest, CircleAndPuffsRestartOnTheFiveSecondWallClock) {
    Run(1);
    // The circle: age 60 gives alpha 255, one degree of turn.
    EXPECT_EQ(Circle().alpha, 255);
    EXPECT_FLOAT_EQ(Circle().angle, 1.0f);
    EXPECT_EQ(Circle().age, 59);
    // A puff: alpha 252, scale shrinks by scale / alpha, rises by its speed.
    EXPECT_EQ(Puff().alpha, 252);
    EXPECT_NEAR(Puff().scale, 2.7 - 2.7 / 252.0, 1e-5);
    EXPECT_FLOAT_EQ(Puff().offset.y, -0.12f);
    Run(1);
    EXPECT_EQ(Circle().alpha, 250);  // 59 x 4.25 = 250.75
    Run(58);
    EXPECT_EQ(Circle().alpha, 4);  // age 1
    Run(1);
    EXPECT_EQ(CNewCloudKillEffect::GetFadeState(Circle()), 1);
    EXPECT_EQ(Circle().age, -1);
    EXPECT_EQ(Puff().alpha, 255 - 3 * 61);
    Run(24);
    EXPECT_EQ(Puff().alpha, 0);
    EXPECT_EQ(CNewCloudKillEffect::GetFadeState(Puff()), 1);
    const float restingY = Puff().offset.y;
    Run(10);
    EXPECT_EQ(Circle().age, -35);
    EXPECT_EQ(CNewCloudKillEffect::GetFadeState(Circle()), 1);
    EXPECT_FLOAT_EQ(Puff().offset.y, restingY);

    // Exactly 5000 ms is not more than 5000: nothing restarts.
    m_clock.AdvanceMilliseconds(5000);
    Run(1);
    EXPECT_EQ(CNewCloudKillEffect::GetFadeState(Circle()), 1);
    EXPECT_EQ(Puff().alpha, 0);
    m_clock.AdvanceMilliseconds(1);
    const uint32_t now = m_clock.TimeGetTime();
    Run(1);
    EXPECT_EQ(CNewCloudKillEffect::GetFadeState(Circle()), 0);
    EXPECT_EQ(Circle().alpha, 255);
    EXPECT_EQ(Circle().age, 59);
    for (const CParticle* puff : m_cloud.GetPuffs()) {
        EXPECT_EQ(puff->alpha, 252);
        EXPECT_EQ(CNewCloudKillEffect::GetFadeState(*puff), 0);
    }
    EXPECT_EQ(m_cloud.m_circleResetTime, now);
    EXPECT_EQ(m_cloud.m_puffResetTime, now);
    Run(1);
    EXPECT_EQ(Circle().alpha, 250);
}

TEST_F(NewCloudKillTest, RestartPeriodSurvivesTheMillisecondClockWrapping) {
    m_cloud.m_circleResetTime = 0xFFFFF000u;
    m_cloud.m_puffResetTime = 0xFFFFF000u;
    // The manual clock reads a small tick: 0x1000 + now ms have passed since the stamps.
    const uint32_t now = m_clock.TimeGetTime();
    ASSERT_LT(now + 0x1000u, 5000u);
    Run(61);
    EXPECT_EQ(CNewCloudKillEffect::GetFadeState(Circle()), 1);
    m_clock.AdvanceMilliseconds(5000.0 - static_cast<double>(now + 0x1000u) + 1.0);
    Run(1);
    EXPECT_EQ(CNewCloudKillEffect::GetFadeState(Circle()), 0);
    EXPECT_EQ(Circle().age, 59);
}

TEST_F(NewCloudKillTest, RenderDrawsTheVisibleParticlesWithTheirAtlasCells) {
    Run(8);
    m_cloud.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    // Circle, 100 puffs, 30 clouds (age 1), the flash (countdown 2), 30 small puffs (age 1).
    ASSERT_EQ(drawn.size(), 1u + 100u + 30u + 1u + 30u);
    for (const DrawnQuad& quad : drawn) {
        EXPECT_EQ(quad.srcBlend, 5u);
        EXPECT_EQ(quad.destBlend, 2u);
    }
    struct CloudKillUV {
        size_t draw;
        float uLeft, uRight, vTop, vBottom;
    };
    const std::vector<CloudKillUV> uvs = {{0, 0.0f, 1.0f, 0.0f, 1.0f},       // circle
                                          {1, 0.5f, 0.75f, 0.5f, 0.75f},     // puff cell 1
                                          {101, 0.75f, 1.0f, 0.0f, 0.25f},   // cloud cell 3
                                          {131, 0.5f, 1.0f, 0.5f, 1.0f},     // flash cell 3: row 1, column 1
                                          {132, 0.0f, 0.25f, 0.5f, 0.75f}};  // small puff
    for (const CloudKillUV& uv : uvs) {
        SCOPED_TRACE(uv.draw);
        const DrawnQuad& quad = drawn[uv.draw];
        EXPECT_FLOAT_EQ(quad.vertices[0].tu, uv.uLeft);
        EXPECT_FLOAT_EQ(quad.vertices[3].tu, uv.uRight);
        EXPECT_FLOAT_EQ(quad.vertices[0].tv, uv.vTop);
        EXPECT_FLOAT_EQ(quad.vertices[3].tv, uv.vBottom);
    }
    EXPECT_EQ(drawn[0].textureId, TextureId(Circle().texture));
    EXPECT_EQ(drawn[131].vertices[0].diffuse >> 24, 50u);  // countdown 2
    EXPECT_EQ(drawn[101].vertices[0].diffuse >> 24, 2u);

    // The circle lies flat, turned by 8 degrees: corner (-1, 1, 1) scaled by
    // 20, turned about z, laid down ((x, y, z) -> (x, -z, y)), at (0, 0, 100).
    const double c = CloudKillTestCos(8);
    const double s = CloudKillTestSin(8);
    ExpectScreenVertex(drawn[0].vertices[0], Projected(static_cast<float>(-20.0 * (c + s)), -1.0f,
                                                       static_cast<float>(100.0 + 20.0 * (c - s))));
    EXPECT_EQ(drawn[0].vertices[0].diffuse >> 24, 225u);  // age 53 x 4.25 = 225.25

    // Frame 85: the puffs have faded out and the circle is hidden; the flash
    // was re-randomised in this frame (countdown 10, alpha still 0) and is drawn.
    Run(77);
    m_cloud.Render();
    const std::vector<DrawnQuad> later = DrawFrame();
    ASSERT_EQ(later.size(), 30u + 1u + 30u);
    EXPECT_EQ(later[30].vertices[0].diffuse >> 24, 0u);
}

TEST_F(MapEffectTest, CloudKillWithoutParticlesStaysEmpty) {
    CEffectMemoryMgr::DestroyInstance();
    CNewCloudKillEffect cloud;
    cloud.Init();
    cloud.Process();
    cloud.Render();
    EXPECT_TRUE(cloud.GetPuffs().empty());
    EXPECT_TRUE(cloud.GetLightning().empty());
    EXPECT_TRUE(DrawFrame().empty());
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
}

class NewCloudKillLaunchTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
    }
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }
};

TEST_F(NewCloudKillLaunchTest, LaunchedCloudFollowsItsOwnerAndEndsWithIt) {
    constexpr int32_t kCloudOwnerId = 5100;
    auto* owner = new CPc();
    owner->m_id = kCloudOwnerId;
    owner->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    m_world.AddActor(owner);
    ScriptRandom({7});
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* cloud = dynamic_cast<CNewCloudKillEffect*>(
        manager.LaunchEffect(kCloudOwnerId, 1196, 0.0f, 0.0f, 100.0f, 0, -1, false));
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->GetPuffs().size(), 100u);
    owner->m_pos = C3dVector{4.0f, 0.0f, 100.0f};
    manager.ProcessAll();
    // The effect follows its owner and every group is placed around it.
    EXPECT_FLOAT_EQ(cloud->GetCircles().front()->pos.x, 4.0f);
    EXPECT_FLOAT_EQ(cloud->GetLightning().front()->pos.x, 6.0f);
    manager.RenderAll();
    // Circle, puffs and the flash; clouds and small puffs are still waiting.
    EXPECT_EQ(DrawFrame().size(), 1u + 100u + 1u);

    manager.ProcessAll();
    EXPECT_TRUE(manager.HasEffect(kCloudOwnerId, 1196));
    ASSERT_TRUE(m_world.RemoveActor(kCloudOwnerId));
    manager.ProcessAll();
    EXPECT_FALSE(manager.HasEffect(kCloudOwnerId, 1196));
}

}  // namespace
