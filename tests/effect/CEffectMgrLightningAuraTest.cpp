/*
 * Follows one actor status from the message to the effects it starts and ends. The actor receives
 * message 110 with status 571, and the process-wide effect manager launches effect 200 on it,
 * recoloured as a blue lightning aura, or ends the actor's state effects when the status goes off.
 * While that aura runs, the manager refuses two of the level auras for the same actor. The manager
 * has to exist before the first status is sent, so SetUp creates it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CLevel150Effect.h"
#include "effect/CLevel150SubEffect.h"
#include "effect/CLevel99Effect.h"
#include "effect/CParticle.h"
#include "effect/MapEffectFixture.h"

namespace {

constexpr int32_t kAuraActorId = 4400;
constexpr int32_t kAuraStatusMsg = 110;
constexpr int32_t kAuraStatus = 571;
constexpr int32_t kAuraEffect = 200;
// A second state effect on the same actor: switching the status off must end it along with the
// aura.
constexpr int32_t kAuraOtherStateEffect = 976;

// An actor whose status message 571 reaches the process-wide effect manager,
// with the particle pools and textures of a map.
class LightningAuraTest : public mapeffecttest::MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        CEffectMgr::CreateInstance();
        m_actor.m_id = kAuraActorId;
        m_actor.m_pos = C3dVector{3.0f, -1.0f, 9.0f};
    }
    void TearDown() override {
        // Destroying the manager releases its effects, so this comes while the particle pools and
        // textures of the base fixture still stand.
        CEffectMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }

    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    // Here on is 1 or 0; a value other than 0 makes the message change nothing, as Status(1, 3)
    // shows below.
    void Status(intptr_t on, intptr_t value) {
        m_actor.SendMsg(nullptr, kAuraStatusMsg, kAuraStatus, on, value, 0);
    }

    CGameActor m_actor;
};

TEST_F(LightningAuraTest, StatusOnStartsTheBlueLightningAuraOnTheActor) {
    Status(1, 0);
    const auto* aura = dynamic_cast<const CLevel99Effect*>(Manager().FindEffect(kAuraActorId, kAuraEffect));
    ASSERT_NE(aura, nullptr);
    // Every sparkle and ribbon segment of the aura wears the lightning picture
    // in blue; the alphas stay those of the aura (200 and 120).
    ASSERT_EQ(aura->GetSparkles().size(), 2u);
    ASSERT_EQ(aura->GetRibbons().size(), 66u);
    for (const auto* list : {&aura->GetSparkles(), &aura->GetRibbons()}) {
        for (const CParticle* particle : *list) {
            EXPECT_EQ(TextureName(particle), std::string("effect\\번개3.bmp"));
            // The mask drops the alpha byte, which differs between sparkles and ribbons, and
            // leaves red 0x50, green 0x50 and blue 0xFF.
            EXPECT_EQ(particle->GetArgb() & 0xFFFFFFu, 0x5050FFu);
        }
    }
    EXPECT_FLOAT_EQ(aura->m_pos.x, 3.0f);
    const CEffectMgr::LaunchedEffect& launch = Manager().GetLaunchedEffects().back();
    EXPECT_FLOAT_EQ(launch.position.x, 3.0f);
    EXPECT_FLOAT_EQ(launch.position.z, 9.0f);
    EXPECT_EQ(launch.level, -1);
}

TEST_F(LightningAuraTest, StatusOffEndsTheActorsStateEffectsAndStartsNothing) {
    Status(1, 0);
    Manager().LaunchEffect(kAuraActorId, kAuraOtherStateEffect, 0.0f, 0.0f, 0.0f, 0, -1, 0);
    Status(0, 0);
    // No ProcessAll runs in between: the lookups must miss the effects as soon as the status is
    // off.
    EXPECT_FALSE(Manager().HasEffect(kAuraActorId, kAuraEffect));
    EXPECT_FALSE(Manager().HasEffect(kAuraActorId, kAuraOtherStateEffect));
}

TEST_F(LightningAuraTest, ANonZeroValueOrNoActorChangesNothing) {
    Manager().LaunchEffect(kAuraActorId, kAuraOtherStateEffect, 0.0f, 0.0f, 0.0f, 0, -1, 0);
    Status(1, 3);
    Manager().LaunchLightningAura(nullptr, true, 0);
    EXPECT_FALSE(Manager().HasEffect(kAuraActorId, kAuraEffect));
    EXPECT_TRUE(Manager().HasEffect(kAuraActorId, kAuraOtherStateEffect));
    // The one live effect is the 976 launched above, so neither call added an effect or ended it.
    EXPECT_EQ(Manager().GetLiveEffectCount(), 1u);
}

TEST_F(LightningAuraTest, LevelAurasWaitWhileTheLightningAuraRuns) {
    Status(1, 0);
    EXPECT_EQ(Manager().LaunchEffect(kAuraActorId, 978, 0.0f, 0.0f, 0.0f, 0, -1, false), nullptr);
    EXPECT_EQ(Manager().LaunchEffect(kAuraActorId, 979, 0.0f, 0.0f, 0.0f, 0, -1, false), nullptr);
    // The other colours are not held back.
    EXPECT_NE(dynamic_cast<CLevel150Effect*>(
                  Manager().LaunchEffect(kAuraActorId, 1022, 0.0f, 0.0f, 0.0f, 0, -1, false)),
              nullptr);
    // Ending the aura lifts the block at once; 978 and 979 launch without a logic step in between.
    Status(0, 0);
    EXPECT_NE(dynamic_cast<CLevel150Effect*>(
                  Manager().LaunchEffect(kAuraActorId, 978, 0.0f, 0.0f, 0.0f, 0, -1, false)),
              nullptr);
    EXPECT_NE(dynamic_cast<CLevel150SubEffect*>(
                  Manager().LaunchEffect(kAuraActorId, 979, 0.0f, 0.0f, 0.0f, 0, -1, false)),
              nullptr);
}

}  // namespace
