#include <gtest/gtest.h>

#include <memory>

#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"

namespace {

// A game object that tells when it is deleted.
class DeletionProbe : public CGameObject {
public:
    explicit DeletionProbe(bool& deleted) : m_deleted(deleted) {}
    ~DeletionProbe() override { m_deleted = true; }

private:
    bool& m_deleted;
};

class CEffectMgrTest : public ::testing::Test {
protected:
    CEffectMgrTest() {
        m_manager.RegisterEffect(0);
        m_manager.RegisterEffect(12);
        m_manager.RegisterEffect(1633);
        m_manager.RegisterEffect(60000);
    }

    CEffect* Launch(int32_t ownerId, int32_t effectId) {
        return m_manager.LaunchEffect(ownerId, effectId, 1.0f, 2.0f, 3.0f, 0, -1, 0);
    }

    CEffectMgr m_manager;
};

TEST_F(CEffectMgrTest, RegisteredIdsInsideTheRangeMakeAnEffect) {
    EXPECT_NE(Launch(7, 0), nullptr);
    EXPECT_NE(Launch(7, 60000), nullptr);
    EXPECT_EQ(m_manager.GetLiveEffectCount(), 2u);
}

TEST_F(CEffectMgrTest, IdsOutsideTheRangeOrWithoutAnAllocatorMakeNothing) {
    m_manager.RegisterEffect(-1);
    m_manager.RegisterEffect(60001);
    for (int32_t effectId : {-1, 60001, 13}) {
        EXPECT_EQ(Launch(7, effectId), nullptr) << effectId;
        EXPECT_EQ(m_manager.FindEffect(7, effectId), nullptr) << effectId;
    }
    EXPECT_EQ(m_manager.GetLiveEffectCount(), 0u);
}

TEST_F(CEffectMgrTest, EveryLaunchIsRecordedWithItsArguments) {
    m_manager.LaunchEffect(7, 12, 1.0f, 2.0f, 3.0f, 9, 5, 1);
    Launch(7, 13);

    const auto& launched = m_manager.GetLaunchedEffects();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0].ownerId, 7);
    EXPECT_EQ(launched[0].effectId, 12);
    EXPECT_FLOAT_EQ(launched[0].position.x, 1.0f);
    EXPECT_FLOAT_EQ(launched[0].position.y, 2.0f);
    EXPECT_FLOAT_EQ(launched[0].position.z, 3.0f);
    EXPECT_EQ(launched[0].secondId, 9);
    EXPECT_EQ(launched[0].level, 5);
    EXPECT_EQ(launched[0].flag, 1);
    EXPECT_EQ(launched[1].effectId, 13);
}

TEST_F(CEffectMgrTest, FindEffectMatchesOwnerAndId) {
    CEffect* casterEffect = Launch(7, 12);
    CEffect* targetEffect = Launch(9, 12);
    CEffect* otherEffect = Launch(7, 1633);
    ASSERT_NE(casterEffect, nullptr);
    EXPECT_NE(casterEffect, targetEffect);

    EXPECT_EQ(m_manager.FindEffect(7, 12), casterEffect);
    EXPECT_EQ(m_manager.FindEffect(9, 12), targetEffect);
    EXPECT_EQ(m_manager.FindEffect(7, 1633), otherEffect);
    EXPECT_EQ(m_manager.FindEffect(9, 1633), nullptr);
    EXPECT_EQ(m_manager.FindEffect(8, 12), nullptr);
}

TEST_F(CEffectMgrTest, ASecondLaunchForTheSameOwnerReturnsTheRunningEffect) {
    CEffect* first = Launch(7, 12);
    ASSERT_NE(first, nullptr);
    first->SetStrDelay(600);

    CEffect* second = Launch(7, 12);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetStrDelay(), 600);
    EXPECT_EQ(m_manager.GetLiveEffectCount(), 1u);
    EXPECT_EQ(m_manager.GetLaunchedEffects().size(), 2u);
}

TEST_F(CEffectMgrTest, EffectsWithoutAnOwnerAreNeverSharedNorFound) {
    CEffect* first = Launch(CEffectMgr::kNoOwner, 1633);
    CEffect* second = Launch(CEffectMgr::kNoOwner, 1633);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(m_manager.GetLiveEffectCount(), 2u);
    EXPECT_EQ(m_manager.FindEffect(CEffectMgr::kNoOwner, 1633), nullptr);
}

TEST_F(CEffectMgrTest, ClearAllDeletesTheLiveEffectsAndTheRecord) {
    Launch(7, 12);
    Launch(CEffectMgr::kNoOwner, 1633);

    m_manager.ClearAll();

    EXPECT_EQ(m_manager.GetLiveEffectCount(), 0u);
    EXPECT_EQ(m_manager.FindEffect(7, 12), nullptr);
    EXPECT_TRUE(m_manager.GetLaunchedEffects().empty());
    EXPECT_EQ(m_manager.GetClearCount(), 1);
    // A launch after clearing makes a fresh effect.
    CEffect* fresh = Launch(7, 12);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetStrDelay(), 0);
}

TEST(CEffectTest, ClipControlsKeepWhatTheyAreGiven) {
    CEffect effect;
    EXPECT_EQ(effect.GetStrDelay(), 0);
    EXPECT_EQ(effect.GetStrRotation(), 0);
    effect.SetStrDelay(250);
    effect.SetStrRotation(120);
    EXPECT_EQ(effect.GetStrDelay(), 250);
    EXPECT_EQ(effect.GetStrRotation(), 120);
}

TEST(CEffectMgrInstanceTest, TheSingletonIsMadeOnceAndDestroyed) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    EXPECT_NE(CEffectMgr::GetInstance(), nullptr);
    EXPECT_FALSE(CEffectMgr::CreateInstance());
    CEffectMgr::DestroyInstance();
    EXPECT_EQ(CEffectMgr::GetInstance(), nullptr);
}

TEST(CEffectMgrPendingTest, QueuedObjectsAreDeletedOnlyWhenFlushed) {
    CEffectMgr manager;
    bool deleted = false;
    manager.QueueDelete(std::make_unique<DeletionProbe>(deleted));
    manager.QueueDelete(nullptr);
    EXPECT_EQ(manager.GetPendingDeleteCount(), 1u);
    EXPECT_FALSE(deleted);

    manager.FlushPendingDeletes();

    EXPECT_TRUE(deleted);
    EXPECT_EQ(manager.GetPendingDeleteCount(), 0u);
}

}  // namespace
