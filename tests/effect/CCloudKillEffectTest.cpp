#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CGameActor.h"
#include "effect/CCloudKillEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CSpriteParticle.h"
#include "effect/MapEffectFixture.h"
#include "support/ActionWriter.h"
#include "support/DiskFiles.h"
#include "support/SpriteWriter.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;

constexpr int32_t kCloudKillTestOwner = 7001;

class CloudKillTest : public MapEffectTest {
protected:
    void TearDown() override {
        m_effect.Release();
        MapEffectTest::TearDown();
    }
    // One logic step for the effect, as the manager runs it for the owner.
    void Step(int32_t frames = 1) {
        for (int32_t frame = 0; frame < frames; ++frame) m_effect.Update(m_effect.m_ownerId);
    }
    size_t Rising() const { return m_effect.GetRisingParticles().size(); }
    size_t Burst() const { return m_effect.GetBurstParticles().size(); }

    CCloudKillEffect m_effect;
};

TEST_F(CloudKillTest, RisingSpritesEveryFiveFramesAndBurstsOfThirtySixEveryNine) {
    EXPECT_EQ(m_effect.m_duration, 9999);
    m_effect.Init();
    EXPECT_EQ(Rising(), 0u);
    struct Expected {
        int32_t frame;  // the frame count processed last
        size_t rising;
        size_t burst;
    };
    // A rising sprite lives 10 frames and a burst 40: a sprite made on frame s
    // is gone on frame s + 10 (s + 40).
    const std::vector<Expected> table = {{0, 1, 36},  {4, 1, 36},  {5, 2, 36},   {8, 2, 36},   {9, 2, 72},
                                         {10, 2, 72}, {14, 2, 72}, {39, 2, 180}, {40, 2, 144}, {45, 2, 180}};
    int32_t processed = -1;
    for (const Expected& e : table) {
        Step(e.frame - processed);
        processed = e.frame;
        EXPECT_EQ(Rising(), e.rising) << "frame " << e.frame;
        EXPECT_EQ(Burst(), e.burst) << "frame " << e.frame;
    }
    EXPECT_TRUE(m_effect.IsAlive());
}

TEST_F(CloudKillTest, RisingSpriteClimbsSlowsSpinsAndFades) {
    m_effect.m_pos = C3dVector{3.0f, -4.0f, 5.0f};
    Step();
    const CSpriteParticle& sprite = *m_effect.GetRisingParticles().front();
    EXPECT_EQ(sprite.renderFlags, 1);
    EXPECT_FLOAT_EQ(sprite.scale, 0.8f);
    EXPECT_FLOAT_EQ(sprite.life, 10.0f / 60.0f);
    // Speed 20 / 80 = 0.25, less 0.0125 a frame before it moves.
    EXPECT_NEAR(sprite.pos.x, 3.0f, 1e-5f);
    EXPECT_NEAR(sprite.pos.y, -4.0f - 0.2375f, 1e-5f);
    EXPECT_NEAR(sprite.pos.z, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(sprite.angle, 3.0f);
    Step();
    EXPECT_NEAR(sprite.pos.y, -4.0f - 0.2375f - 0.225f, 1e-5f);
    EXPECT_FLOAT_EQ(sprite.angle, 6.0f);

    // From 70 up by 25.4 (truncated, at most 254) until age 8, then down in equal steps to 0.
    CCloudKillEffect fresh;
    fresh.Init();
    fresh.Process();
    const CSpriteParticle& first = *fresh.GetRisingParticles().front();
    const std::vector<int32_t> alphas = {95, 120, 145, 170, 195, 220, 245, 254, 127, 0};
    std::vector<int32_t> seen = {first.alpha};
    for (size_t frame = 1; frame < alphas.size(); ++frame) {
        ++fresh.m_frameCount;
        fresh.Process();
        seen.push_back(first.alpha);
    }
    EXPECT_EQ(seen, alphas);
    ++fresh.m_frameCount;
    fresh.Process();  // age 10: gone before it is drawn again; the sprites of frames 5 and 10 remain
    const CCloudKillEffect::ParticleList& rising = fresh.GetRisingParticles();
    EXPECT_EQ(rising.size(), 2u);
    EXPECT_EQ(std::find(rising.begin(), rising.end(), &first), rising.end());
    fresh.Release();
}

TEST_F(CloudKillTest, BurstSpritesSpreadOverTheSquareAndFadeOverForty) {
    // Every draw 180: yaw 180 (the base point 2 behind), distance 2 + 0, speed 30 / 100, scale (40 + 30) /
    // 170.
    ScriptRandom({180});
    m_effect.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    Step();
    ASSERT_EQ(Burst(), 36u);
    const CSpriteParticle& first = *m_effect.GetBurstParticles().front();
    const CSpriteParticle& last = *m_effect.GetBurstParticles().back();
    EXPECT_FLOAT_EQ(first.scale, 70.0f / 170.0f);
    // (-10, -10) plus the point (0, 0, 2) turned half round, risen by 0.3 - 0.00375.
    EXPECT_NEAR(first.pos.x, -10.0f, 1e-4f);
    EXPECT_NEAR(first.pos.y, -0.29625f, 1e-5f);
    EXPECT_NEAR(first.pos.z, 100.0f - 12.0f, 1e-4f);
    EXPECT_NEAR(last.pos.x, 10.0f, 1e-4f);
    EXPECT_NEAR(last.pos.z, 100.0f + 8.0f, 1e-4f);
    // The grid runs along x first.
    const CSpriteParticle& second = **std::next(m_effect.GetBurstParticles().begin());
    EXPECT_NEAR(second.pos.x, -6.0f, 1e-4f);
    EXPECT_NEAR(second.pos.z, 88.0f, 1e-4f);

    std::vector<int32_t> seen = {first.alpha};
    for (int32_t frame = 1; frame < 40; ++frame) {
        Step();
        seen.push_back(first.alpha);
    }
    std::vector<int32_t> expected = {25, 50, 75, 100, 125, 150, 175, 200, 225, 250};
    expected.insert(expected.end(), 22, 254);
    for (int32_t alpha : {222, 190, 158, 126, 94, 62, 30, 0}) expected.push_back(alpha);
    EXPECT_EQ(seen, expected);
}

TEST_F(CloudKillTest, OwnerGoneOnFrameHundredStopsSpawningAndEndsFiftyFramesLater) {
    auto* owner = new CGameActor;
    owner->m_id = kCloudKillTestOwner;
    m_world.AddActor(owner);
    m_effect.SetOwner(kCloudKillTestOwner);
    Step(100);
    EXPECT_TRUE(m_effect.IsSpawning());
    ASSERT_TRUE(m_world.RemoveActor(kCloudKillTestOwner));
    Step();  // frame 100: the rising sprite of this frame is still made
    EXPECT_FALSE(m_effect.IsSpawning());
    EXPECT_EQ(m_effect.m_duration, 150);
    const CSpriteParticle* lastRising = m_effect.GetRisingParticles().back();
    EXPECT_EQ(lastRising->age, 1);
    Step(9);  // frame 109
    EXPECT_EQ(Rising(), 1u);
    EXPECT_EQ(m_effect.GetRisingParticles().back(), lastRising);
    Step();  // frame 110
    EXPECT_EQ(Rising(), 0u);
    Step(28);  // frame 138: the burst of frame 99 still runs
    EXPECT_EQ(Burst(), 36u);
    Step();  // frame 139
    EXPECT_EQ(Burst(), 0u);
    Step(9);  // frames 140 to 148: the frame count stands at 149
    EXPECT_TRUE(m_effect.IsAlive());
    Step();  // the frame count reaches 150
    EXPECT_FALSE(m_effect.IsAlive());
    EXPECT_EQ(Rising() + Burst(), 0u);
}

TEST_F(CloudKillTest, AnOwnerThatStaysStillEndsAtFrameNineThousandNineHundredNinetyNine) {
    Step(200);
    EXPECT_EQ(m_effect.m_duration, 9999);
    // Skip ahead to the last frames (running all of them takes long for what it shows).
    m_effect.m_frameCount = 9990;
    Step(8);
    EXPECT_TRUE(m_effect.IsAlive());
    EXPECT_TRUE(m_effect.IsSpawning());
    Step();
    EXPECT_FALSE(m_effect.IsAlive());
}

// The production registry launches 1080 and the manager runs it; the sprites
// are drawn from a one-layer sprite written as the effect's sprite files.
class CloudKillLaunchTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(8, 4, std::vector<uint8_t>(32, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        // The game names the folder in its own code page; the disk holds the host's form of it.
        testkit::WriteDiskFile(m_files.HostPath("data\\sprite\\이팩트\\particle3.spr"), sprite.Bytes());
        testkit::ActionFileClip layer;
        layer.clip.spriteIndex = 0;
        layer.clip.colour = {255, 255, 255, 255};
        layer.width = 8;
        layer.height = 4;
        testkit::ActionFileMotion motion;
        motion.clips = {layer};
        testkit::WriteDiskFile(
            m_files.HostPath("data\\sprite\\이팩트\\particle3.act"),
            testkit::ActionWriter(0x0205).Action(std::vector<testkit::ActionFileMotion>(2, motion)).Bytes());
        ASSERT_TRUE(CEffectMgr::CreateInstance());
    }
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }
};

TEST_F(CloudKillLaunchTest, LaunchedCloudKillDrawsItsSpritesAndEndsAfterItsOwner) {
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* owner = new CGameActor;
    owner->m_id = kCloudKillTestOwner;
    owner->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    m_world.AddActor(owner);
    auto* cloudKill = dynamic_cast<CCloudKillEffect*>(
        manager.LaunchEffect(kCloudKillTestOwner, 1080, 0.0f, 0.0f, 100.0f, 0, -1, false));
    ASSERT_NE(cloudKill, nullptr);
    manager.ProcessAll();
    ASSERT_EQ(cloudKill->GetRisingParticles().size(), 1u);
    ASSERT_NE(cloudKill->GetRisingParticles().front()->sprite, nullptr);
    ASSERT_NE(cloudKill->GetRisingParticles().front()->action, nullptr);
    manager.RenderAll();
    // One rising sprite and a burst of 36, one layer each, in white with the
    // sprite's alpha: 70 + 25.4 for the rising one, 0 + 25.4 for the burst.
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 37u);
    size_t rising = 0;
    size_t burst = 0;
    for (const DrawnQuad& quad : drawn) {
        if (quad.vertices[0].diffuse == 0x5FFFFFFFu) ++rising;
        if (quad.vertices[0].diffuse == 0x19FFFFFFu) ++burst;
    }
    EXPECT_EQ(rising, 1u);
    EXPECT_EQ(burst, 36u);

    ASSERT_TRUE(m_world.RemoveActor(kCloudKillTestOwner));
    for (int32_t step = 0; step < 50; ++step) manager.ProcessAll();
    manager.FlushDeletes();
    EXPECT_EQ(manager.GetLiveEffectCount(), 1u);
    manager.ProcessAll();
    manager.FlushDeletes();
    EXPECT_EQ(manager.GetLiveEffectCount(), 0u);
}

}  // namespace
