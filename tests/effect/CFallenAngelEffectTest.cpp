#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CFallenAngelEffect.h"
#include "effect/ClipParticleEffectFixture.h"

namespace {

constexpr int32_t kFallenAngelClipFrames = 4;

class CFallenAngelEffectTest : public clipparticletest::ClipParticleEffectTest {
protected:
    void SetUp() override {
        ClipParticleEffectTest::SetUp();
        WriteClip("RL_fallen_angel\\Penne.str", kFallenAngelClipFrames);
    }
    CFallenAngelEffect* LaunchAngel() {
        return dynamic_cast<CFallenAngelEffect*>(
            Manager().LaunchEffect(kOwnerId, 1140, 0.0f, 0.0f, 50.0f, 0, -1, false));
    }
};

TEST_F(CFallenAngelEffectTest, TheClipDriftsAwayFromTheOwnerTowardsTheStartAndEndsWhenPlayedOut) {
    CFallenAngelEffect* angel = LaunchAngel();
    ASSERT_NE(angel, nullptr);
    CEZ2STRParticle* clip = angel->GetClipParticle();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetClipName(), "RL_fallen_angel\\Penne.str");
    EXPECT_EQ(clip->renderFlags, 5);
    EXPECT_FLOAT_EQ(angel->GetStartPos().z, 50.0f);

    // Frame 1: the owner stands on the start point, there is no direction
    // and the clip stays put. From frame 2 the owner stands 5 units off the
    // start at (3, 0, 54); the direction to the start is (-0.6, -0.8) and
    // the clip drifts 0.09 along it a frame. The clip is anchored 80 screen
    // units above its projected point and drawn as one square. Its four
    // frames play in frames 1 to 4; frame 5 finds it over and still draws it;
    // the next pass ends the effect.
    struct AngelFrame {
        float ownerX;
        float ownerZ;
        float clipX;
        float clipZ;
        int32_t clipFrame;
        float life;
        size_t quads;
        size_t liveEffects;
    };
    const AngelFrame frames[] = {
        {0.0f, 50.0f, 0.0f, 50.0f, 1, 0.0f, 1, 1},       {3.0f, 54.0f, -0.054f, 49.928f, 2, 0.0f, 1, 1},
        {3.0f, 54.0f, -0.108f, 49.856f, 3, 0.0f, 1, 1},  {3.0f, 54.0f, -0.162f, 49.784f, 4, 0.0f, 1, 1},
        {3.0f, 54.0f, -0.216f, 49.712f, 4, -1.0f, 1, 1}, {3.0f, 54.0f, -0.216f, 49.712f, 4, -1.0f, 0, 0},
    };
    int32_t number = 0;
    for (const AngelFrame& frame : frames) {
        SCOPED_TRACE(++number);
        m_owner->m_pos = C3dVector{frame.ownerX, 0.0f, frame.ownerZ};
        const std::vector<mapeffecttest::DrawnQuad> drawn = RunFrame();
        EXPECT_EQ(Manager().GetLiveEffectCount(), frame.liveEffects);
        ASSERT_EQ(drawn.size(), frame.quads);
        EXPECT_NEAR(clip->pos.x, frame.clipX, 1e-4f);
        EXPECT_NEAR(clip->pos.z, frame.clipZ, 1e-4f);
        EXPECT_FLOAT_EQ(clip->pos.y, 0.0f);
        EXPECT_EQ(clip->GetClipFrame(), frame.clipFrame);
        EXPECT_EQ(clip->life, frame.life);
        if (frame.quads == 0) continue;
        const TLVERTEX centre = ProjectedClipPoint(C3dVector{frame.clipX, 0.0f, frame.clipZ});
        if (frame.life == 0.0f) {
            EXPECT_NEAR(clip->GetAnchor().x, centre.x, 0.01f);
            EXPECT_NEAR(clip->GetAnchor().y, centre.y - 80.0f, 0.01f);
        }
        ExpectClipSquare(drawn[0], clip->GetAnchor().x, clip->GetAnchor().y, centre.rhw);
    }
    Manager().FlushDeletes();
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 0u);
}

TEST_F(CFallenAngelEffectTest, AClipWithALifeInSecondsEndsTheEffectAfterThatManyFramesOfAge) {
    struct AngelLifeCase {
        float life;
        int32_t age;
        bool alive;
    };
    CFallenAngelEffect* angel = LaunchAngel();
    ASSERT_NE(angel, nullptr);
    const AngelLifeCase cases[] = {
        {0.0f, 5000, true},
        {0.5f, 29, true},
        {0.5f, 30, false},
        {-1.0f, 0, false},
    };
    for (const AngelLifeCase& c : cases) {
        angel->GetClipParticle()->life = c.life;
        angel->GetClipParticle()->age = c.age;
        EXPECT_EQ(angel->IsAlive(), c.alive) << c.life << " " << c.age;
    }
    // Played through the manager: half a second of life is 30 frames of age,
    // though the looping clip would play on.
    angel->GetClipParticle()->life = 0.5f;
    angel->GetClipParticle()->age = 0;
    angel->GetClipParticle()->loopForever = 1;
    for (int32_t frame = 0; frame < 30; ++frame) Manager().ProcessAll();
    EXPECT_EQ(Manager().GetLiveEffectCount(), 1u);
    Manager().ProcessAll();
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
}

TEST_F(CFallenAngelEffectTest, ATargetPointMovesEffectAndClipRaisedByTheCameraDistance) {
    CFallenAngelEffect* angel = LaunchAngel();
    ASSERT_NE(angel, nullptr);
    // Camera distance 300 (the start of the view): 10 + (300 - 230) / 16.
    m_view.Reset();
    angel->SetTargetPos(12.0f, -3.0f, 40.0f);
    EXPECT_FLOAT_EQ(angel->m_pos.x, 12.0f);
    EXPECT_FLOAT_EQ(angel->m_pos.y, -3.0f + 14.375f);
    EXPECT_FLOAT_EQ(angel->m_pos.z, 40.0f);
    EXPECT_FLOAT_EQ(angel->GetClipParticle()->pos.y, -3.0f + 14.375f);
    EXPECT_FLOAT_EQ(angel->GetClipParticle()->pos.x, 12.0f);

    // Zooming in lowers the raise with the distance.
    m_view.SetDestDistance(230.0f);
    for (int32_t step = 0; step < 20; ++step) m_view.Update();
    const float distance = m_view.GetDistance();
    ASSERT_LT(distance, 300.0f);
    angel->SetTargetPos(1.0f, 2.0f, 3.0f);
    EXPECT_NEAR(angel->m_pos.y, 2.0f + 10.0f + (distance - 230.0f) * 0.0625f, 1e-4f);

    // Without a view the start distance counts.
    m_mode.m_view = nullptr;
    angel->SetTargetPos(1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(angel->m_pos.y, 16.375f);
    m_mode.m_view = &m_view;
}

TEST_F(CFallenAngelEffectTest, AnotherInitRewindsTheClipAndRecordsANewStart) {
    CFallenAngelEffect* angel = LaunchAngel();
    ASSERT_NE(angel, nullptr);
    CEZ2STRParticle* clip = angel->GetClipParticle();
    for (int32_t frame = 0; frame < 3; ++frame) Manager().ProcessAll();
    ASSERT_EQ(clip->GetClipFrame(), 3);
    m_owner->m_pos = C3dVector{5.0f, 0.0f, 50.0f};
    Manager().ProcessAll();
    angel->Init();
    EXPECT_EQ(angel->GetClipParticle(), clip);
    EXPECT_EQ(clip->GetClipFrame(), 0);
    EXPECT_FLOAT_EQ(angel->GetStartPos().x, 5.0f);
}

TEST_F(CFallenAngelEffectTest, WithoutAPooledClipNothingIsDrawnAndTheEffectEnds) {
    CEffectMemoryMgr::DestroyInstance();
    CFallenAngelEffect* angel = LaunchAngel();
    ASSERT_NE(angel, nullptr);
    EXPECT_EQ(angel->GetClipParticle(), nullptr);
    angel->SetTargetPos(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(RunFrame().empty());
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
    Manager().FlushDeletes();
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
}

}  // namespace
