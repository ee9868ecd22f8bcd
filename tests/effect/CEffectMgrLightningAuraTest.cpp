#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CPlaceholderEffect.h"

namespace {

constexpr int32_t kAuraActorId = 4400;
constexpr int32_t kAuraStatusMsg = 110;
constexpr int32_t kAuraStatus = 571;
constexpr int32_t kAuraEffect = 200;
constexpr int32_t kAuraOtherStateEffect = 976;

// An actor whose status message 571 reaches the process-wide effect manager.
class LightningAuraTest : public ::testing::Test {
protected:
    LightningAuraTest() {
        CEffectMgr::CreateInstance();
        m_actor.m_id = kAuraActorId;
        m_actor.m_pos = C3dVector{3.0f, -1.0f, 9.0f};
    }
    ~LightningAuraTest() override { CEffectMgr::DestroyInstance(); }

    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    void Status(intptr_t on, intptr_t value) {
        m_actor.SendMsg(nullptr, kAuraStatusMsg, kAuraStatus, on, value, 0);
    }

    CGameActor m_actor;
};

TEST_F(LightningAuraTest, StatusOnStartsTheBlueLightningAuraOnTheActor) {
    Status(1, 0);
    const auto* aura =
        dynamic_cast<const CPlaceholderEffect*>(Manager().FindEffect(kAuraActorId, kAuraEffect));
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->GetTextureName(), std::string("effect\\번개3.bmp"));
    EXPECT_EQ(aura->GetParticleColor(), (std::array<int32_t, 3>{80, 80, 255}));
    const CEffectMgr::LaunchedEffect& launch = Manager().GetLaunchedEffects().back();
    EXPECT_FLOAT_EQ(launch.position.x, 3.0f);
    EXPECT_FLOAT_EQ(launch.position.z, 9.0f);
    EXPECT_EQ(launch.level, -1);
}

TEST_F(LightningAuraTest, StatusOffEndsTheActorsStateEffectsAndStartsNothing) {
    Status(1, 0);
    Manager().LaunchEffect(kAuraActorId, kAuraOtherStateEffect, 0.0f, 0.0f, 0.0f, 0, -1, 0);
    Status(0, 0);
    EXPECT_FALSE(Manager().HasEffect(kAuraActorId, kAuraEffect));
    EXPECT_FALSE(Manager().HasEffect(kAuraActorId, kAuraOtherStateEffect));
}

TEST_F(LightningAuraTest, ANonZeroValueOrNoActorChangesNothing) {
    Manager().LaunchEffect(kAuraActorId, kAuraOtherStateEffect, 0.0f, 0.0f, 0.0f, 0, -1, 0);
    Status(1, 3);
    Manager().LaunchLightningAura(nullptr, true, 0);
    EXPECT_FALSE(Manager().HasEffect(kAuraActorId, kAuraEffect));
    EXPECT_TRUE(Manager().HasEffect(kAuraActorId, kAuraOtherStateEffect));
    EXPECT_EQ(Manager().GetLiveEffectCount(), 1u);
}

}  // namespace
