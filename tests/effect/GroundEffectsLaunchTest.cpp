/*
 * Runs ground effects through the process-wide effect manager, from a launch by id to drawing and
 * deletion, instead of calling the effect classes directly. Launch passes an owner id and an
 * effect id to the manager, and casts check which class came back. ProcessAll, RenderAll and
 * FlushDeletes then drive the frames, and DrawFrame gives the quads to count. Effects depend on
 * the fixture's world and on the manual clock, so a test ends them by removing their owner or by
 * advancing the time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "actor/CGameActor.h"
#include "effect/CBindTrapEffect.h"
#include "effect/CCloud.h"
#include "effect/CCommonFloorEffect.h"
#include "effect/CDriftingMoteEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CParticle.h"
#include "effect/CWarningPlaneEffect.h"
#include "effect/MapEffectFixture.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;

// The process-wide effect manager with the production registry, a player at
// the origin and a multimedia timer standing at 50000 ms.
class GroundEffectsLaunchTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        m_clockScope.emplace(platform::Services{.clock = &m_clock});
        ASSERT_TRUE(CEffectMgr::CreateInstance());
    }
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        m_clockScope.reset();
        MapEffectTest::TearDown();
    }
    static CEffect* Launch(int32_t ownerId, int32_t effectId) {
        return CEffectMgr::GetInstance()->LaunchEffect(ownerId, effectId, 0.0f, 0.0f, 20.0f, 0, -1, false);
    }

    // Declared before the scope that holds its address, so that it is also destroyed after it.
    testkit::ManualClock m_clock{10'000'000, 50000};
    std::optional<testkit::ScopedServices> m_clockScope;
};

TEST_F(GroundEffectsLaunchTest, EachIdMakesItsClassWhichProcessesAndDraws) {
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* floor = dynamic_cast<CCommonFloorEffect*>(Launch(0, 1056));
    auto* trap = dynamic_cast<CBindTrapEffect*>(Launch(kPlayerAid, 1071));
    auto* petals = dynamic_cast<CCherryBlossomEffect*>(Launch(kPlayerAid, 1013));
    auto* lights = dynamic_cast<CLevel99Orb1Effect*>(Launch(kPlayerAid, 976));
    auto* frost = dynamic_cast<CLevel99Orb2Effect*>(Launch(kPlayerAid, 977));
    auto* cloud = dynamic_cast<CCloud*>(Launch(0, 1146));
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(trap, nullptr);
    ASSERT_NE(petals, nullptr);
    ASSERT_NE(lights, nullptr);
    ASSERT_NE(frost, nullptr);
    ASSERT_NE(cloud, nullptr);
    // This trap is not kept in a variable, but it lives on in the manager and is the second trap
    // in the draw count below.
    EXPECT_NE(dynamic_cast<CBindTrapEffect*>(Launch(0, 1069)), nullptr);
    ASSERT_EQ(trap->GetQuads().size(), 1u);
    EXPECT_FLOAT_EQ(trap->GetQuads()[0]->scale, 21.0f);

    manager.ProcessAll();
    EXPECT_EQ(floor->GetQuads()[0]->angle, 6.0f);
    EXPECT_EQ(petals->GetMotes()[0]->age, 1);
    EXPECT_EQ(cloud->GetParticle()->age, 1);
    manager.RenderAll();
    // Two floor quads, two traps, three times sixteen motes drawn twice, one cloud.
    EXPECT_EQ(DrawFrame().size(), 2u + 2u + 3u * 32u + 1u);

    // The owned effects follow their owner.
    PlacePlayer(4.0f, -1.0f, 30.0f);
    manager.ProcessAll();
    EXPECT_EQ(trap->GetQuads()[0]->pos, (C3dVector{4.0f, -1.0f, 30.0f}));
    EXPECT_EQ(lights->GetMotes()[0]->pos, (C3dVector{4.0f, -1.0f, 30.0f}));
    // The floor was launched with owner 0, so it stays at the launch point while the player moves.
    EXPECT_EQ(floor->GetQuads()[0]->pos, (C3dVector{0.0f, 0.0f, 20.0f}));
}

TEST_F(GroundEffectsLaunchTest, OwnedEffectsEndWithTheirOwner) {
    constexpr int32_t kOwner = 8080;
    auto* owner = new CGameActor;
    owner->m_id = kOwner;
    owner->m_pos = C3dVector{0.0f, 0.0f, 20.0f};
    m_world.AddActor(owner);
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    for (int32_t effectId : {1056, 1070, 1013, 976, 977, 1146}) ASSERT_NE(Launch(kOwner, effectId), nullptr);
    for (int32_t step = 0; step < 5; ++step) manager.ProcessAll();
    // Flushing while the owner still exists makes the count of 6 mean that none of the effects
    // ended by itself in five frames.
    manager.FlushDeletes();
    EXPECT_EQ(manager.GetLiveEffectCount(), 6u);
    ASSERT_TRUE(m_world.RemoveActor(kOwner));
    manager.ProcessAll();
    manager.FlushDeletes();
    EXPECT_EQ(manager.GetLiveEffectCount(), 0u);
}

TEST_F(GroundEffectsLaunchTest, WarningSquaresShowUntilTheServersEndTime) {
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* warning = dynamic_cast<CWarningPlaneEffect*>(Launch(kPlayerAid, 1114));
    ASSERT_NE(warning, nullptr);
    manager.ProcessAll();
    manager.RenderAll();
    EXPECT_TRUE(DrawFrame().empty());  // no squares yet

    // As the skill-area warning does it: a square per cell, then the end time.
    for (float x : {-5.0f, 0.0f, 5.0f}) {
        warning->AddPlane(x, 0.0f, 20.0f);
        // The clock stands still in this loop, so each call sets the same end time, 51000.
        warning->SetEndTime(m_clock.TimeGetTime() + 1000);
    }
    manager.ProcessAll();
    manager.RenderAll();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 3u);
    // 0x94 is 148: the starting alpha 150 less one step of 2, as this is the squares' first frame
    // with an end time.
    for (const DrawnQuad& square : drawn) EXPECT_EQ(square.vertices[0].diffuse, 0x94FF0000u);

    // The timer now equals the end time, which still counts as alive; the effect goes one
    // millisecond later.
    m_clock.AdvanceMilliseconds(1000);
    manager.ProcessAll();
    manager.FlushDeletes();
    EXPECT_EQ(manager.GetLiveEffectCount(), 1u);
    m_clock.AdvanceMilliseconds(1);
    manager.ProcessAll();
    manager.FlushDeletes();
    EXPECT_EQ(manager.GetLiveEffectCount(), 0u);
}

}  // namespace
