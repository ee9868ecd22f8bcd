/*
 * Runs skill launches through the client state and checks which effects end up in a real
 * CEffectMgr. The fixture installs a launch interface that reads id, position and motion speed
 * from plain structs and leaves the manager calls to the default interface, so a test finds its
 * effects again by owner id and effect id. Tests that inspect a delay or rotation first swap in a
 * manager that plays placeholders; the swap has to come before the launch. The last test goes
 * without the fixture, because it needs the manager to be absent.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CPlaceholderEffect.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

namespace {

// An actor as the launch interface sees it; only its id, position and motion
// speed matter here.
struct FakeActor {
    int32_t id = 0;
    C3dVector position;
    float motionSpeed = 1.0f;
};

// The result is only a handle: no CAbleToMakeEffect lives at that address, so nothing may use it
// except through FromActor. A launch call that starts to read something else from an actor needs
// its own override in ActorAwareLaunch.
CAbleToMakeEffect* AsActor(FakeActor& actor) { return reinterpret_cast<CAbleToMakeEffect*>(&actor); }
const FakeActor& FromActor(const CAbleToMakeEffect* actor) {
    return *reinterpret_cast<const FakeActor*>(actor);
}

// The default launch interface with actors it can read; every effect manager
// call goes to the real manager.
class ActorAwareLaunch : public SkillEffectLaunch {
public:
    // The object puts itself in place for as long as it lives. Passing null on destruction
    // withdraws the pointer before it dangles, and GetSkillEffectLaunch() still answers
    // afterwards.
    ActorAwareLaunch() { SetSkillEffectLaunch(this); }
    ~ActorAwareLaunch() override { SetSkillEffectLaunch(nullptr); }

    int32_t GetActorId(const CAbleToMakeEffect* actor) override { return FromActor(actor).id; }
    C3dVector GetActorPosition(const CAbleToMakeEffect* actor) override { return FromActor(actor).position; }
    float GetMotionSpeedFactor(const CAbleToMakeEffect* actor) override {
        return FromActor(actor).motionSpeed;
    }
};

// A fresh client state and effect manager, a caster with id 7 and a target
// with id 9.
class SkillEffectLaunchTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the services and the launch interface are
    // already in place when the manager is created.
    SkillEffectLaunchTest() {
        ResetClientStateForTests();
        EXPECT_TRUE(CEffectMgr::CreateInstance());
        m_caster.id = 7;
        m_caster.position = {1.0f, 2.0f, 3.0f};
        m_target.id = 9;
        m_target.position = {10.0f, 0.0f, 20.0f};
    }
    // The manager goes first, while the services that m_services installed still exist; the
    // members are destroyed only after this body.
    ~SkillEffectLaunchTest() override {
        CEffectMgr::DestroyInstance();
        ResetClientStateForTests();
    }

    CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    // Serves an id that the effect class table does not have.
    void Register(int32_t effectId) { Manager().Register(effectId, MakePlaceholderAllocator(effectId)); }
    // A manager that plays only these ids, with placeholders that keep what they are told.
    void PlayWithPlaceholders(std::initializer_list<int32_t> effectIds) {
        // References taken from Manager() before this call are dead afterwards. A failed ASSERT
        // below leaves only this helper, not the test that called it.
        CEffectMgr::DestroyInstance();
        ASSERT_TRUE(CEffectMgr::CreateInstance({}));
        for (int32_t effectId : effectIds) Register(effectId);
    }
    void UseOnTarget(int32_t skillId) {
        GetClientState().LaunchSkillTargetEffects(skillId, 5, AsActor(m_caster), AsActor(m_target));
    }

    // The order matters: m_services holds the addresses of m_boxes and m_random, so it is declared
    // after them and destroyed before them.
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScriptedRandom m_random{0};
    testkit::ScopedServices m_services{platform::Services{.random = &m_random, .messageBoxes = &m_boxes}};
    ActorAwareLaunch m_launch;
    FakeActor m_caster;
    FakeActor m_target;
};

TEST_F(SkillEffectLaunchTest, DelayedRowReachesTheManagerEffectsWithTheDelay) {
    // With the default speed of 1.0 the delay would be 250 ms, so the 300 expected below also
    // shows that the factor came from the caster.
    m_caster.motionSpeed = 1.5f;
    PlayWithPlaceholders({1394, 1395, 1396, 1397});

    UseOnTarget(732);

    // The target's pair waits int(1.5 * 100 + 150) ms; the caster's pair starts at once.
    for (int32_t effectId : {1394, 1395}) {
        // The cast gives null both when the owner has no such effect and when the effect is not a
        // placeholder.
        const auto* effect = dynamic_cast<const CPlaceholderEffect*>(Manager().FindEffect(9, effectId));
        ASSERT_NE(effect, nullptr) << effectId;
        EXPECT_EQ(effect->GetStrDelay(), 300) << effectId;
    }
    for (int32_t effectId : {1396, 1397}) {
        const auto* effect = dynamic_cast<const CPlaceholderEffect*>(Manager().FindEffect(7, effectId));
        ASSERT_NE(effect, nullptr) << effectId;
        EXPECT_EQ(effect->GetStrDelay(), 0) << effectId;
    }
    // All four were found above, so a total of four means that none of them was made twice.
    EXPECT_EQ(Manager().GetLiveEffectCount(), 4u);
}

TEST_F(SkillEffectLaunchTest, RotatedRowReachesTheTargetEffectWithTheRotation) {
    // Assigning replaces the script but keeps the object's address, which the installed services
    // point to. The scripted 12 comes out as a rotation of 120 on the target's effect, while the
    // caster's stays at 0.
    m_random = testkit::ScriptedRandom{12};
    PlayWithPlaceholders({1703, 1705});

    UseOnTarget(2258);

    const auto* turned = dynamic_cast<const CPlaceholderEffect*>(Manager().FindEffect(9, 1705));
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->GetStrRotation(), 120);
    const auto* straight = dynamic_cast<const CPlaceholderEffect*>(Manager().FindEffect(7, 1703));
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->GetStrRotation(), 0);
}

TEST_F(SkillEffectLaunchTest, LaunchesPassOwnerPositionAndArgumentsOn) {
    UseOnTarget(2278);

    // The records are in launch order, the caster's effect first. Its z of 3 is the caster's own
    // position, and its second id is the target's 9.
    const auto& launched = Manager().GetLaunchedEffects();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0].ownerId, 7);
    EXPECT_EQ(launched[0].effectId, 1657);
    EXPECT_FLOAT_EQ(launched[0].position.z, 3.0f);
    EXPECT_EQ(launched[0].secondId, 9);
    EXPECT_EQ(launched[0].level, -1);
    EXPECT_EQ(launched[1].ownerId, 9);
    EXPECT_EQ(launched[1].effectId, 1660);
}

TEST_F(SkillEffectLaunchTest, UnregisteredIdMakesNothing) {
    Register(12);
    SkillEffectLaunch& launch = GetSkillEffectLaunch();

    EXPECT_FALSE(launch.IsRegistered(13));
    EXPECT_EQ(launch.LaunchManagerEffect(7, 13, C3dVector{}, 0, -1, 0), nullptr);
    EXPECT_EQ(launch.LaunchManagerEffect(7, 70000, C3dVector{}, 0, -1, 0), nullptr);
    EXPECT_FALSE(launch.HasManagerEffect(7, 13));
    // The clip controls ignore an effect that was not made.
    launch.SetStrDelay(nullptr, 600);
    launch.SetStrRotation(nullptr, 90);
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
}

TEST_F(SkillEffectLaunchTest, ASecondLaunchForTheSameOwnerWithTheReuseFlagReturnsTheRunningEffect) {
    Register(12);
    SkillEffectLaunch& launch = GetSkillEffectLaunch();

    // The last argument is the reuse flag. With 0 a new effect is made even while one is running;
    // with 1 the running one is returned, but only for the same owner, so owner 9 gets an effect
    // of its own.
    CEffect* first = launch.LaunchManagerEffect(7, 12, C3dVector{}, 0, -1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(launch.LaunchManagerEffect(7, 12, C3dVector{}, 0, -1, 1), first);
    CEffect* second = launch.LaunchManagerEffect(7, 12, C3dVector{}, 0, -1, 0);
    EXPECT_NE(second, first);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(launch.LaunchManagerEffect(9, 12, C3dVector{}, 0, -1, 1), first);
    EXPECT_TRUE(launch.HasManagerEffect(7, 12));
    EXPECT_TRUE(launch.HasManagerEffect(9, 12));
    EXPECT_FALSE(launch.HasManagerEffect(8, 12));
}

TEST_F(SkillEffectLaunchTest, CasterAuraIsLaunchedOnlyWhileTheManagerHasNoneForTheCaster) {
    // Nothing is processed between the two uses, so the auras of the first are still alive at the
    // second, and the list stays at 2 instead of growing to 4.
    UseOnTarget(2280);
    UseOnTarget(2280);

    EXPECT_NE(Manager().FindEffect(7, 1363), nullptr);
    EXPECT_NE(Manager().FindEffect(7, 1364), nullptr);
    EXPECT_EQ(Manager().GetLaunchedEffects().size(), 2u);

    // Clearing also empties the launch list: the next use brings it back to 2, not to 4.
    Manager().ClearAll();
    UseOnTarget(2280);
    EXPECT_EQ(Manager().GetLaunchedEffects().size(), 2u);
    EXPECT_NE(Manager().FindEffect(7, 1363), nullptr);
}

TEST_F(SkillEffectLaunchTest, BurstsWithoutAnOwnerEachMakeTheirOwnEffect) {
    m_random = testkit::ScriptedRandom{3, 4, 5};

    UseOnTarget(2038);

    // Two owned pairs and twelve pairs of ownerless bursts.
    EXPECT_EQ(Manager().GetLiveEffectCount(), 4u + 24u);
}

TEST(SkillEffectLaunchWithoutManagerTest, ManagerCallsAnswerThatNothingWasMade) {
    // Holds only if every earlier test in the process removed its manager, as the fixture's
    // destructor does.
    ASSERT_EQ(CEffectMgr::GetInstance(), nullptr);
    SkillEffectLaunch& launch = GetSkillEffectLaunch();

    EXPECT_FALSE(launch.IsRegistered(12));
    EXPECT_EQ(launch.LaunchManagerEffect(7, 12, C3dVector{}, 0, -1, 0), nullptr);
    EXPECT_FALSE(launch.HasManagerEffect(7, 12));
}

}  // namespace
