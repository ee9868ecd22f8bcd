#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CCloud.h"
#include "effect/CParticle.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;

float CloudTestSin(double degrees) {
    return static_cast<float>(std::sin(degrees * 3.14159265358979 / 180.0));
}

class CloudTest : public MapEffectTest {
protected:
    // A visible cloud: fades in by 20 for 10 frames, holds, fades out by 50
    // after age 20; size 10 pulsing by half; tint (10, 20, 30); 5 + rand() % 10
    // to the side on x and z and 20 above the ground.
    void Tune(CCloud& cloud) {
        cloud.m_fadeInFrames = 10;
        cloud.m_fadeInStep = 20.0f;
        cloud.m_fadeOutFrame = 20;
        cloud.m_fadeOutStep = 50.0f;
        cloud.m_baseSize = 10.0f;
        cloud.m_pulseAmount = 0.5f;
        cloud.m_tint = {10, 20, 30, 0};
        cloud.m_offsetXZ = 5.0f;
        cloud.m_rangeXZ = 10;
        cloud.m_offsetY = -20.0f;
        cloud.m_rangeY = 0;
    }
    static void Run(CCloud& cloud, int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) cloud.Process();
    }
};

TEST_F(CloudTest, UntunedCloudStaysInvisibleAndNeverStartsOver) {
    CCloud cloud;
    cloud.Init();
    const CParticle* quad = cloud.GetParticle();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->srcBlend, 5);
    EXPECT_EQ(quad->destBlend, 6);
    EXPECT_EQ(quad->renderFlags, 5);
    EXPECT_EQ(TextureName(quad), "effect\\cloud1.tga");
    Run(cloud, 300);
    EXPECT_EQ(quad->alpha, 0);
    EXPECT_EQ(quad->scale, 0.0f);
    EXPECT_EQ(cloud.m_opacity, 0.0f);
    EXPECT_EQ(quad->age, 300);  // a new start would have set it back to 0
    cloud.Release();
}

TEST_F(CloudTest, FirstLookComesFromTheDrawsInOrder) {
    // Drift x 100 -> 200, drift z 300 -> 50, pulse 90, texture 2 % 4 + 1, x 5 + 7, z 5 + 4, x kept, z
    // negated.
    ScriptRandom({100, 200, 300, 50, 90, 2, 7, 4, 1, 0, 10, 20, 30, 40, 50, 3, 1, 2, 0, 1});
    CCloud cloud;
    Tune(cloud);
    cloud.m_pos = C3dVector{1.0f, -7.0f, 2.0f};
    cloud.Init();
    EXPECT_EQ(RandomDraws(), 10u);
    const CParticle& quad = *cloud.GetParticle();
    EXPECT_EQ(TextureName(&quad), "effect\\cloud3.tga");
    EXPECT_EQ(quad.offset, (C3dVector{12.0f, -20.0f, -9.0f}));
    EXPECT_EQ(cloud.m_driftXAngle, 100);
    EXPECT_EQ(cloud.m_driftZGoal, 50);
    EXPECT_EQ(cloud.m_pulseAngle, 90);

    cloud.Process();
    EXPECT_EQ(quad.alpha, 20);
    EXPECT_EQ(cloud.m_driftXAngle, 101);  // towards 200
    EXPECT_EQ(cloud.m_driftZAngle, 299);  // towards 50
    const float x = 12.0f + CloudTestSin(101) * 0.05f;
    const float z = -9.0f + CloudTestSin(299) * 0.05f;
    // The height is the offset's alone.
    EXPECT_NEAR(quad.pos.x, 1.0f + x, 1e-5f);
    EXPECT_NEAR(quad.pos.y, -20.0f, 1e-5f);
    EXPECT_NEAR(quad.pos.z, 2.0f + z, 1e-5f);
    EXPECT_NEAR(quad.scale, CloudTestSin(91) * 5.0f + 10.0f, 1e-4f);
    EXPECT_EQ(quad.GetArgb(), 0x140A141Eu);
    EXPECT_EQ(quad.age, 1);
    cloud.Release();
}

TEST_F(CloudTest, FadesInHoldsFadesOutAndStartsOverWithNewDraws) {
    ScriptRandom({100, 200, 300, 50, 90, 2, 7, 4, 1, 0, 10, 20, 30, 40, 50, 3, 1, 2, 0, 1});
    CCloud cloud;
    Tune(cloud);
    cloud.Init();
    const CParticle& quad = *cloud.GetParticle();
    // Ages 0-9 add 20; ages 21-24 take 50; age 25 goes below 0 and starts over.
    const std::vector<std::pair<int32_t, int32_t>> alphas = {
        {1, 20}, {10, 200}, {11, 200}, {21, 200}, {22, 150}, {23, 100}, {24, 50}, {25, 0}, {26, 0}};
    int32_t done = 0;
    for (const auto& [frame, alpha] : alphas) {
        Run(cloud, frame - done);
        done = frame;
        EXPECT_EQ(quad.alpha, alpha) << "frame " << frame;
    }
    // The new start on frame 26 took the next ten draws: cloud4, x -(5 + 1), z 5 + 2, drift 10 -> 20 and 30
    // -> 40.
    EXPECT_EQ(RandomDraws(), 20u);
    EXPECT_EQ(TextureName(&quad), "effect\\cloud4.tga");
    EXPECT_EQ(quad.age, 1);
    EXPECT_EQ(cloud.m_driftXAngle, 11);
    EXPECT_EQ(cloud.m_driftZAngle, 31);
    EXPECT_NEAR(quad.offset.x, -6.0f + CloudTestSin(11) * 0.05f, 1e-5f);
    EXPECT_NEAR(quad.offset.z, 7.0f + CloudTestSin(31) * 0.05f, 1e-5f);
    Run(cloud, 1);
    EXPECT_EQ(quad.alpha, 20);
    cloud.Release();
}

TEST_F(CloudTest, WithoutAFadeOutStepTheCloudNeverStartsOver) {
    CCloud cloud;
    Tune(cloud);
    cloud.m_fadeOutStep = 0.0f;
    cloud.Init();
    Run(cloud, 500);
    EXPECT_EQ(cloud.GetParticle()->alpha, 200);
    EXPECT_EQ(cloud.GetParticle()->age, 500);
    cloud.Release();
}

TEST_F(CloudTest, DriftGoalIsRedrawnOnceTheAnglePassesIt) {
    // Drift x at 100 towards 101; the angle reaches 101, then steps back and draws 359 - rand() % 100.
    // (Untuned, the first start draws the five angles, the texture and the two sides only.)
    ScriptRandom({100, 101, 300, 50, 90, 2, 7, 4, 42});
    CCloud cloud;
    cloud.Init();
    cloud.Process();
    EXPECT_EQ(cloud.m_driftXAngle, 101);
    EXPECT_EQ(cloud.m_driftXGoal, 101);
    cloud.Process();
    EXPECT_EQ(cloud.m_driftXAngle, 100);
    EXPECT_EQ(cloud.m_driftXGoal, 359 - 42);
    cloud.Release();
}

TEST_F(CloudTest, DrawsOneQuadInTheTintWithInverseSourceAlpha) {
    CCloud cloud;
    Tune(cloud);
    cloud.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    cloud.Init();
    Run(cloud, 3);
    cloud.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].srcBlend, 5u);
    EXPECT_EQ(drawn[0].destBlend, 6u);
    EXPECT_EQ(drawn[0].textureId, TextureId(cloud.GetParticle()->texture));
    EXPECT_EQ(drawn[0].vertices[0].diffuse, 0x3C0A141Eu);  // alpha 60
    cloud.Release();
}

}  // namespace
