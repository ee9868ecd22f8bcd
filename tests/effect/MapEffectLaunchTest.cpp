#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effect/CAnimatedEmitterEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CEmitterEffect.h"
#include "effect/CEvilsPawEffect.h"
#include "effect/CMagicFloorEffect.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::MapEffectTest;

// The process-wide effect manager, whose registry plays the four map effect ids with their classes.
class MapEffectLaunchTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
    }
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }

    static CEffect* Launch(int32_t effectId) {
        return CEffectMgr::GetInstance()->LaunchEffect(CEffectMgr::kNoOwner, effectId, 0.0f, 0.0f, 100.0f, 0,
                                                       -1, false);
    }
};

TEST_F(MapEffectLaunchTest, LaunchedMapEffectsAreProcessedDrawnTunedAndCulled) {
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* emitter = dynamic_cast<CEmitterEffect*>(Launch(974));
    auto* animated = dynamic_cast<CAnimatedEmitterEffect*>(Launch(1073));
    auto* floor = dynamic_cast<CMagicFloorEffect*>(Launch(1025));
    auto* paw = dynamic_cast<CEvilsPawEffect*>(Launch(1039));
    ASSERT_NE(emitter, nullptr);
    ASSERT_NE(animated, nullptr);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(paw, nullptr);
    // Init ran at launch.
    EXPECT_EQ(emitter->GetParticles().size(), 40u);
    EXPECT_EQ(animated->GetParticles().size(), 4u);
    EXPECT_EQ(floor->GetBandParticles().size(), 168u);
    EXPECT_EQ(manager.GetToolEffect(974, 0), emitter);
    EXPECT_EQ(manager.GetToolEffect(1073, 0), animated);
    EXPECT_EQ(manager.GetToolEffect(1025, 0), floor);
    EXPECT_EQ(manager.GetToolEffect(1039, 0), paw);

    manager.ProcessAll();
    EXPECT_EQ(floor->GetRingParticles()[0]->angle, 1.0f);
    EXPECT_EQ(paw->GetParticles()[0]->age, 1);
    manager.RenderAll();
    // Every emitter particle (free ones at alpha 0), the 6 rings and 160 band
    // segments, and the paw.
    EXPECT_EQ(DrawFrame().size(), 40u + 4u + 166u + 1u);

    // A tuning setter reaches the effect through the manager.
    auto* tuned = dynamic_cast<CEmitterEffect*>(manager.GetToolEffect(974, 0));
    ASSERT_NE(tuned, nullptr);
    tuned->SetParticleCount(10);
    tuned->StoreTextureName("effect\\mote.bmp");
    tuned->ApplyToolInfo();
    EXPECT_EQ(TextureName(emitter->GetParticles()[9]), "effect\\mote.bmp");

    // Far from the player: the floor and the paw are culled at once, the
    // emitters once nothing of theirs is in use (nothing was spawned yet:
    // 20 a second and 1 a second have not made a whole particle).
    PlacePlayer(0.0f, 0.0f, 300.0f);
    manager.ProcessAll();
    EXPECT_TRUE(floor->m_isCulled);
    EXPECT_TRUE(paw->m_isCulled);
    EXPECT_TRUE(emitter->m_isCulled);
    EXPECT_TRUE(animated->m_isCulled);
    manager.RenderAll();
    EXPECT_TRUE(DrawFrame().empty());
    PlacePlayer(0.0f, 0.0f, 0.0f);

    // An emitter with a finish frame leaves after it; its tool entry finds nothing.
    emitter->m_finishFrame = 2;
    for (int32_t step = 0; step < 3; ++step) manager.ProcessAll();
    EXPECT_EQ(manager.GetToolEffect(974, 0), nullptr);
    EXPECT_EQ(manager.GetToolEffect(1073, 0), animated);
    EXPECT_EQ(manager.GetLiveEffectCount(), 3u);
    manager.ClearAll();
    EXPECT_EQ(manager.GetLiveEffectCount(), 0u);
    EXPECT_EQ(manager.GetToolEffect(1025, 0), nullptr);
}

}  // namespace
