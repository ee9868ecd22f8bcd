#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "EffectSoundFixture.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPc.h"
#include "effect/CRollingCutterMorEffect.h"

namespace {

constexpr int32_t kRollingCutterTestActor = 6100;

// The player stands at the origin, a character at (3, 0, 4); the spin's
// start sound.
class RollingCutterTest : public effectsoundtest::EffectSoundTest {
protected:
    RollingCutterTest() : EffectSoundTest("wav/effect/EF_BeginSpell.wav") {
        m_actor = new CPc();
        m_actor->m_id = kRollingCutterTestActor;
        m_actor->m_job = 1;
        m_actor->m_pos = C3dVector{3.0f, 0.0f, 4.0f};
        m_world.AddActor(m_actor);
    }

    // What the skill effect's launcher does: the effect, and the actor's
    // count of running spins with the rotation saved when the first started.
    CRollingCutterMorEffect* StartSpin(CAbleToMakeEffect& owner) {
        auto* spin = dynamic_cast<CRollingCutterMorEffect*>(owner.LaunchEffect(837, 0.0f, 0.0f, 0.0f, 0.0f));
        if (spin == nullptr) return nullptr;
        if (auto* actor = dynamic_cast<CGameActor*>(&owner)) {
            if (actor->GetAuxValue(1) <= 0) {
                actor->SetAuxValue(1, 0, 0);
                actor->SetAuxValue(0, static_cast<int32_t>(actor->m_rotation * 1000.0f), 0);
            }
            actor->SetAuxValue(1, actor->GetAuxValue(1) + 1, 0);
        }
        return spin;
    }
    // `steps` spin steps; the number of them that kept the effect running.
    static int32_t Steps(CRollingCutterMorEffect& spin, int32_t steps) {
        int32_t running = 0;
        for (int32_t step = 0; step < steps; ++step) running += spin.OnProcess() ? 1 : 0;
        return running;
    }
    CPc* m_actor = nullptr;
};

TEST_F(RollingCutterTest, OneStepTurnsTheOwnerByTwelveDegreesAcrossZero) {
    m_actor->m_rotation = 350.0f;
    CRollingCutterMorEffect* spin = StartSpin(*m_actor);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetDuration(), 60);
    EXPECT_TRUE(spin->OnProcess());
    EXPECT_FLOAT_EQ(m_actor->m_rotation, 2.0f);
    EXPECT_FLOAT_EQ(spin->GetPos().x, 3.0f);
    EXPECT_FLOAT_EQ(spin->GetPos().z, 4.0f);
    EXPECT_EQ(SoundsPlayed(), 1u);
    EXPECT_TRUE(spin->OnProcess());
    EXPECT_FLOAT_EQ(m_actor->m_rotation, 14.0f);
    EXPECT_EQ(SoundsPlayed(), 1u);  // only on the first step
}

// The world runs the spin: 59 steps keep it, the 60th ends it and restores
// the rotation saved at its start, although the actor was turned meanwhile.
TEST_F(RollingCutterTest, TheWorldRunsSixtyStepsAndTheRotationComesBack) {
    m_actor->m_rotation = 100.0f;
    CRollingCutterMorEffect* spin = StartSpin(*m_actor);
    ASSERT_NE(spin, nullptr);
    m_actor->m_rotation = 30.0f;  // turned after the spin started
    for (int32_t step = 1; step < 60; ++step) m_world.ProcessFrame();
    ASSERT_TRUE(m_actor->OwnsEffectObject(spin));
    EXPECT_EQ(spin->GetFrames(), 59);
    // 30 + 59 x 12 = 738 = 2 x 360 + 18.
    EXPECT_NEAR(m_actor->m_rotation, 18.0f, 1e-3f);
    m_world.ProcessFrame();
    EXPECT_TRUE(m_actor->GetEffectList().empty());
    EXPECT_FLOAT_EQ(m_actor->m_rotation, 100.0f);
    EXPECT_EQ(m_actor->GetAuxValue(1), 0);
    EXPECT_EQ(SoundsPlayed(), 1u);
}

TEST_F(RollingCutterTest, OnlyTheLastOfTwoSpinsRestoresTheRotation) {
    m_actor->m_rotation = 45.5f;
    CRollingCutterMorEffect* first = StartSpin(*m_actor);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Steps(*first, 10), 10);
    CRollingCutterMorEffect* second = StartSpin(*m_actor);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m_actor->GetAuxValue(1), 2);
    EXPECT_EQ(m_actor->GetAuxValue(0), 45500);  // the first start's rotation
    m_actor->m_rotation = 0.5f;                 // turned meanwhile
    // The first ends after 50 more steps and leaves the rotation alone: 0.5 + 600 = 240.5 + 360.
    EXPECT_EQ(Steps(*first, 50), 49);
    EXPECT_EQ(m_actor->GetAuxValue(1), 1);
    EXPECT_NEAR(m_actor->m_rotation, 240.5f, 1e-3f);
    Steps(*second, 50);
    EXPECT_NEAR(m_actor->m_rotation, 120.5f, 1e-3f);
    // The second ends after its 60th step and puts back the rotation saved at the first start.
    EXPECT_EQ(Steps(*second, 10), 9);
    EXPECT_EQ(m_actor->GetAuxValue(1), 0);
    EXPECT_FLOAT_EQ(m_actor->m_rotation, 45.5f);
}

TEST_F(RollingCutterTest, AnOwnerThatIsNotAnActorSpinsAndKeepsItsLastRotation) {
    CAbleToMakeEffect owner;
    owner.m_rotation = 7.0f;
    CRollingCutterMorEffect* spin = StartSpin(owner);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(Steps(*spin, 59), 59);
    owner.m_rotation = 200.0f;
    EXPECT_FALSE(spin->OnProcess());
    EXPECT_FLOAT_EQ(owner.m_rotation, 212.0f);
}

TEST_F(RollingCutterTest, TheOwnersDrawnFrameResetIsMadeForIt) {
    CRollingCutterMorEffect* spin = StartSpin(*m_actor);
    ASSERT_NE(spin, nullptr);
    m_actor->m_drawFlags = 0x30;
    m_actor->m_drawnFlag = 0;
    spin->OnProcess();
    EXPECT_EQ(m_actor->m_drawFlags, 0x30u);
    m_actor->m_drawnFlag = 1;
    spin->OnProcess();
    EXPECT_EQ(m_actor->m_drawFlags, 0u);
    EXPECT_EQ(m_actor->m_drawnFlag, 0);
}

TEST_F(RollingCutterTest, WithoutItsOwnerTheSpinEndsAtOnceAndSilently) {
    auto owner = std::make_unique<CAbleToMakeEffect>();
    CRollingCutterMorEffect* spin = StartSpin(*owner);
    ASSERT_NE(spin, nullptr);
    owner.reset();  // tells its effects that it is gone
    EXPECT_FALSE(spin->OnProcess());
    EXPECT_EQ(SoundsPlayed(), 0u);
    EXPECT_EQ(spin->GetFrames(), 0);
}

}  // namespace
