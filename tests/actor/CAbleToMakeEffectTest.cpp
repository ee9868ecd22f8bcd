/*
 * Checks how an object launches effects, lists them and lets them go. A launch puts the new effect
 * into the world of the live game mode, which holds and deletes it, while the owner keeps a list
 * and two slots that refer to it. Each side tells the other when it goes: a released effect loses
 * its owner and ends at its next OnProcess, and a deleted effect leaves the owner's list and slot.
 * The tests can therefore still use a released effect until the world processes a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CAbleToMakeEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/CRollingCutterMorEffect.h"
#include "mode/CGameMode.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

// A running game mode with a world that holds the launched effects.
class CAbleToMakeEffectTest : public ::testing::Test {
protected:
    // The live mode is global, so the previous one is saved here and put back by the destructor's
    // body, before m_mode is destroyed. The degree tables have to be ready before an offset is
    // turned by an angle.
    CAbleToMakeEffectTest() {
        InitDegreeTables();
        m_mode.m_world = &m_world;
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
    }
    ~CAbleToMakeEffectTest() override { SetLiveGameMode(m_savedMode); }

    CMorEffect* Launch(int32_t effectId) { return m_owner->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f); }

    size_t WorldObjectCount() const { return m_world.GetObjects().size(); }

    // The world takes the mode's address and so comes after it. The owner comes last and is
    // destroyed first, while the effects it has to notify still exist in the world.
    testkit::ManualClock m_clock;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock}};
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
    std::unique_ptr<CAbleToMakeEffect> m_owner = std::make_unique<CAbleToMakeEffect>();
};

struct LaunchCase {
    int32_t effectId;
    int32_t isCharacter;
    bool launched;
};

TEST_F(CAbleToMakeEffectTest, LaunchRefusesIdsOutOfRangeAndEffect166OnNonCharacters) {
    // Ids 0 and 60000 are the outermost ones that launch; -1 and 60001 lie just outside. For 166
    // the character flag decides.
    const std::vector<LaunchCase> cases = {
        {60001, 0, false}, {-1, 0, false},  {60000, 0, true}, {0, 0, true},
        {127, 0, true},    {166, 0, false}, {166, 1, true},   {838, 0, true},
    };
    for (const LaunchCase& c : cases) {
        // A fresh owner for each row keeps its list at one entry. The effect outlives it in the
        // world, which works because an owner lets go of its effects when it is destroyed.
        CAbleToMakeEffect owner;
        owner.m_isCharacter = c.isCharacter;
        CMorEffect* effect = owner.LaunchEffect(c.effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(effect != nullptr, c.launched) << c.effectId;
        EXPECT_EQ(owner.HasEffect(c.effectId), c.launched) << c.effectId;
        if (effect == nullptr) continue;
        EXPECT_EQ(effect->GetEffectId(), c.effectId);
        EXPECT_EQ(effect->GetOwner(), &owner);
        EXPECT_TRUE(owner.OwnsEffectObject(effect));
        EXPECT_EQ(owner.GetEffectList().size(), 1u);
    }
}

TEST_F(CAbleToMakeEffectTest, Effect127IsRememberedOnTheObject) {
    EXPECT_EQ(m_owner->GetEffect127Launched(), 0);
    EXPECT_NE(Launch(127), nullptr);
    EXPECT_EQ(m_owner->GetEffect127Launched(), 1);
}

TEST_F(CAbleToMakeEffectTest, EffectsGoIntoTheWorldAndNotWithoutOne) {
    CMorEffect* effect = Launch(300);
    ASSERT_NE(effect, nullptr);
    const auto& objects = m_world.GetObjects();
    EXPECT_NE(std::find(objects.begin(), objects.end(), effect), objects.end());

    // With no world the launch gives null and leaves no entry in the owner's list.
    m_mode.m_world = nullptr;
    EXPECT_EQ(Launch(301), nullptr);
    EXPECT_FALSE(m_owner->HasEffect(301));
}

TEST_F(CAbleToMakeEffectTest, RollingCutterHasItsOwnClass) {
    EXPECT_NE(dynamic_cast<CRollingCutterMorEffect*>(Launch(837)), nullptr);
    // A cast of null is null too, so this line alone could not tell another class from a refused
    // launch; the table of launch cases has 838 succeed.
    EXPECT_EQ(dynamic_cast<CRollingCutterMorEffect*>(Launch(838)), nullptr);
}

struct OffsetCase {
    float angle;
    C3dVector offset;
    C3dVector expected;
};

// The turn runs in the ground plane: x' = x cos - z sin and z' = x sin + z cos. At 90 degrees (x,
// z) = (1, 0) becomes (0, 1), and at -90 degrees (0, 1) becomes (1, 0).
TEST_F(CAbleToMakeEffectTest, OffsetTurnsByTheWholeDegreesOfTheAngle) {
    const std::vector<OffsetCase> cases = {
        {90.0f, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {90.9f, {1.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 1.0f}},  // 90 degrees; y stays
        {0.0f, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
        {180.0f, {1.0f, 0.0f, 2.0f}, {-1.0f, 0.0f, -2.0f}},
        {-90.0f, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
    };
    for (const OffsetCase& c : cases) {
        CMorEffect* effect = m_owner->LaunchEffect(400, c.offset.x, c.offset.y, c.offset.z, c.angle);
        ASSERT_NE(effect, nullptr);
        // The tolerance is tight enough to tell 90 from 90.9 degrees: with the fraction kept, the
        // second row would give x = cos 90.9 = -0.016.
        EXPECT_NEAR(effect->GetOffset().x, c.expected.x, 1e-4f) << c.angle;
        EXPECT_NEAR(effect->GetOffset().y, c.expected.y, 1e-4f) << c.angle;
        EXPECT_NEAR(effect->GetOffset().z, c.expected.z, 1e-4f) << c.angle;
    }
}

TEST_F(CAbleToMakeEffectTest, HistoryKeepsTheEightNewestLaunchRequestsNewestFirst) {
    // The history is static and shared by all objects, so earlier tests may have left ids in it.
    // Ten ids are remembered here, 1 to 9 and 166, which pushes out the old ones and then 1 and 2
    // as well.
    for (int32_t id = 1; id <= 9; ++id) Launch(id);
    Launch(70000);  // refused before it is remembered
    Launch(166);    // remembered, then refused on a non-character
    const std::array<int32_t, 8> expected = {166, 9, 8, 7, 6, 5, 4, 3};
    EXPECT_EQ(CAbleToMakeEffect::GetRecentEffectIds(), expected);
}

TEST_F(CAbleToMakeEffectTest, Message109EndsOnlyTheFirstEffectOfTheId) {
    CMorEffect* first = Launch(500);
    CMorEffect* second = Launch(500);
    CMorEffect* other = Launch(501);
    // Two listed effects share id 500, and the one launched earlier is the one that ends.
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgEndEffect, 500, 0, 0, 0);
    EXPECT_FALSE(m_owner->OwnsEffectObject(first));
    EXPECT_EQ(first->GetOwner(), nullptr);
    EXPECT_FALSE(first->OnProcess());  // told that its owner let go of it
    EXPECT_TRUE(m_owner->OwnsEffectObject(second));
    EXPECT_TRUE(second->OnProcess());
    EXPECT_TRUE(m_owner->OwnsEffectObject(other));
}

TEST_F(CAbleToMakeEffectTest, Message109ForAManagerEffectGoesToTheManager) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    manager.Register(500, MakePlaceholderAllocator(500));
    ASSERT_NE(manager.LaunchEffect(7, 500, 0.0f, 0.0f, 0.0f, 0, -1, 0), nullptr);
    // Has the same id in the owner's own list, so the checks below can tell whether a message went
    // to the manager or to this list.
    CMorEffect* listed = Launch(500);
    CRenderObject sender;
    // The manager's effect was launched for object 7, so the sender's id is what leads to it.
    sender.m_id = 7;

    int32_t query = 500;
    m_owner->SendMsg(&sender, CAbleToMakeEffect::kMsgQueryEffect, reinterpret_cast<intptr_t>(&query), 0, 0,
                     0);
    EXPECT_EQ(query, -1);

    m_owner->SendMsg(&sender, CAbleToMakeEffect::kMsgEndEffect, 500, 0, 0, 0);
    EXPECT_EQ(manager.FindEffect(7, 500), nullptr);
    EXPECT_TRUE(m_owner->OwnsEffectObject(listed));  // the own list is not walked

    // The owner still lists 500, yet the number comes back unchanged: for this sender the
    // manager's answer decides.
    query = 500;
    m_owner->SendMsg(&sender, CAbleToMakeEffect::kMsgQueryEffect, reinterpret_cast<intptr_t>(&query), 0, 0,
                     0);
    EXPECT_EQ(query, 500);
    // The manager is a global instance and would otherwise stay for later tests.
    CEffectMgr::DestroyInstance();
}

TEST_F(CAbleToMakeEffectTest, Message120MarksAListedIdWithMinusOne) {
    Launch(600);
    // The query answers in place: the message carries the number's address, and an id that is not
    // listed is left as it was.
    int32_t listed = 600;
    int32_t missing = 601;
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgQueryEffect, reinterpret_cast<intptr_t>(&listed), 0, 0,
                     0);
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgQueryEffect, reinterpret_cast<intptr_t>(&missing), 0, 0,
                     0);
    EXPECT_EQ(listed, -1);
    EXPECT_EQ(missing, 601);
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgQueryEffect, 0, 0, 0, 0);  // no address: nothing
}

TEST_F(CAbleToMakeEffectTest, SlotBStartsOnceAndHandsEveryValueToItsEffect) {
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgStartSlotB, 700, 5, 0, 0);
    CMorEffect* slot = m_owner->GetSlotEffectB();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetValue(), 5);
    // The same id again: slot B keeps its effect and only passes on the new value, where slot A
    // would start a fresh one.
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgStartSlotB, 700, 9, 0, 0);
    EXPECT_EQ(m_owner->GetSlotEffectB(), slot);
    EXPECT_EQ(m_owner->GetEffectList().size(), 1u);
    EXPECT_EQ(slot->GetValue(), 9);

    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgStopSlotB, 0, 0, 0, 0);
    EXPECT_EQ(m_owner->GetSlotEffectB(), nullptr);
    EXPECT_TRUE(m_owner->GetEffectList().empty());
    EXPECT_FALSE(slot->OnProcess());

    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgStartSlotB, 70000, 9, 0, 0);  // refused launch
    EXPECT_EQ(m_owner->GetSlotEffectB(), nullptr);
}

TEST_F(CAbleToMakeEffectTest, SlotAIsReplacedByAFreshEffectOfAPositiveId) {
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgStartSlotA, 710, 1, 0, 0);
    CMorEffect* first = m_owner->GetSlotEffectA();
    ASSERT_NE(first, nullptr);
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgStartSlotA, 710, 2, 0, 0);
    CMorEffect* second = m_owner->GetSlotEffectA();
    ASSERT_NE(second, nullptr);
    // The addresses can be compared because the replaced effect still exists in the world; the
    // address of a freed one could have been used again.
    EXPECT_NE(second, first);
    EXPECT_FALSE(m_owner->OwnsEffectObject(first));
    EXPECT_FALSE(first->OnProcess());
    EXPECT_EQ(second->GetValue(), 2);
    EXPECT_EQ(m_owner->GetEffectList().size(), 1u);

    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgStopSlotA, 0, 0, 0, 0);
    EXPECT_EQ(m_owner->GetSlotEffectA(), nullptr);
    EXPECT_TRUE(m_owner->GetEffectList().empty());
}

TEST_F(CAbleToMakeEffectTest, AnEffectLeavingFromSlotBClearsOnlySlotB) {
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgStartSlotA, 720, 0, 0, 0);
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgStartSlotB, 721, 0, 0, 0);
    CMorEffect* slotA = m_owner->GetSlotEffectA();
    CMorEffect* slotB = m_owner->GetSlotEffectB();
    // From here on slotB points to a deleted object, so the checks go by slot and id and do not
    // touch it.
    ASSERT_TRUE(m_world.RemoveObject(slotB));  // the effect is deleted and tells its owner
    EXPECT_EQ(m_owner->GetSlotEffectB(), nullptr);
    EXPECT_EQ(m_owner->GetSlotEffectA(), slotA);
    EXPECT_FALSE(m_owner->HasEffect(721));
    EXPECT_TRUE(m_owner->HasEffect(720));
}

TEST_F(CAbleToMakeEffectTest, AGoingOwnerTellsEachOfItsEffectsOnce) {
    // Id 800 appears twice, so letting go of one effect per id would not reach all three.
    std::vector<CMorEffect*> effects = {Launch(800), Launch(801), Launch(800)};
    m_owner.reset();
    for (CMorEffect* effect : effects) {
        EXPECT_EQ(effect->GetOwner(), nullptr);
        EXPECT_FALSE(effect->OnProcess());
    }
    // The direct OnProcess calls above removed nothing from the world, so the count still includes
    // the three effects.
    const size_t before = WorldObjectCount();
    m_world.ProcessFrame();  // the world removes the ended effects
    EXPECT_EQ(WorldObjectCount(), before - effects.size());
}

TEST_F(CAbleToMakeEffectTest, Message24ReleasesEveryEffectButKeepsTheOwner) {
    CMorEffect* effect = Launch(900);
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    EXPECT_TRUE(m_owner->GetEffectList().empty());
    EXPECT_FALSE(effect->OnProcess());
    // Unlike destruction, the message leaves an owner that can launch again.
    EXPECT_NE(Launch(901), nullptr);
}

}  // namespace
