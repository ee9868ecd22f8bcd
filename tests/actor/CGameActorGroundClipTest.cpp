#include <gtest/gtest.h>

#include <cstdint>

#include "actor/CGameActor.h"
#include "actor/HitRecord.h"
#include "actor/HitTestSupport.h"
#include "effect/CEffectMgr.h"
#include "effect/CPlaceholderEffect.h"
#include "effect/EffectRegistry.h"

namespace {

constexpr int32_t kGroundClipMsg = 38;
constexpr int32_t kGroundClipEffect = 1062;

// Ground skills whose manager effect is the clip of effect 1062.
class GroundClipTest : public hittest::HitWorldTest {
protected:
    GroundClipTest() {
        // A manager that plays effect 1062 with the placeholder, which keeps what it is told.
        CEffectMgr::CreateInstance({});
        CEffectMgr::GetInstance()->Register(kGroundClipEffect, MakePlaceholderAllocator(kGroundClipEffect));
        m_caster = AddActor(600, 1002, 0.0f);
    }
    ~GroundClipTest() override { CEffectMgr::DestroyInstance(); }

    // The clip effect that the ground skill started, or null.
    const CPlaceholderEffect* CastAndFindClip(int32_t skillId) {
        CEffectMgr::GetInstance()->ClearAll();
        GROUND_SKILL_INFO info;
        info.skillId = skillId;
        info.level = 1;
        m_caster->SendMsg(nullptr, kGroundClipMsg, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
        const auto& launched = CEffectMgr::GetInstance()->GetLaunchedEffects();
        if (launched.size() != 1 || launched[0].effectId != kGroundClipEffect) return nullptr;
        return dynamic_cast<const CPlaceholderEffect*>(CEffectMgr::GetInstance()->GetLiveEffect(0));
    }

    CGameActor* m_caster = nullptr;
};

TEST_F(GroundClipTest, Skill774StartsItsClipFortyPercentIn) {
    const CPlaceholderEffect* clip = CastAndFindClip(774);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->GetStrSkippedFraction(), 0.4f);
}

TEST_F(GroundClipTest, AnotherSkillWithTheSameClipStartsItFromTheBeginning) {
    const CPlaceholderEffect* clip = CastAndFindClip(2571);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->GetStrSkippedFraction(), 0.0f);
}

// The meteor ground skill shows its two effects raised above the target point
// (a higher point has a smaller y), where the clip skill shows its own at it.
TEST_F(GroundClipTest, TheMeteorSkillRaisesItsTwoEffectsAboveTheTargetPoint) {
    ASSERT_NE(CastAndFindClip(2571), nullptr);
    const float groundY = CEffectMgr::GetInstance()->GetLaunchedEffects()[0].position.y;

    CEffectMgr::GetInstance()->ClearAll();
    GROUND_SKILL_INFO info;
    info.skillId = 769;
    info.level = 1;
    m_caster->SendMsg(nullptr, kGroundClipMsg, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
    const auto& launched = CEffectMgr::GetInstance()->GetLaunchedEffects();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0].effectId, 1255);
    EXPECT_EQ(launched[1].effectId, 1254);
    for (const auto& effect : launched) EXPECT_FLOAT_EQ(effect.position.y, groundY - 25.0f);
}

}  // namespace
