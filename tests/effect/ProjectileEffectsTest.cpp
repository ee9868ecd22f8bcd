/*
 * Tests arrows that fly to a target or a point, attack sprites played on the target, and invisible
 * launchers that hold an effect for a set life. The fixture makes a world with a player and one
 * target actor; the timed tests then move a manual clock and call OnProcess by hand. Elapsed time
 * counts in ticks of 24 ms, and a false result from OnProcess means the object is done. The
 * objects stay readable after that, since the tests go around the world's own processing. Table
 * cases begin with ResetWorld, so no object of an earlier case is found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/CArrowEffect.h"
#include "effect/CDummyEffectLauncher.h"
#include "effect/CEffectMgr.h"
#include "effect/CMandraAttackEffect.h"
#include "effect/CMorEffect.h"
#include "mode/CGameMode.h"
#include "resource/CActRes.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"

namespace {

using testkit::ActionFileMotion;
using testkit::ActionWriter;

constexpr int32_t kProjectilePlayerAid = 100;
constexpr int32_t kProjectileTargetId = 555;
constexpr int32_t kProjectileFrames = 10;

// A world with the player and one target actor, on the manual clock; the
// objects are made through the game mode's creators.
class ProjectileEffectsTest : public testkit::ClientFolderTest {
protected:
    // The old live mode is saved before m_mode takes its place, and m_mode gets its world before
    // ResetWorld fills it. The clock starts at 50000 ms, so a start time wrongly left at 0 would
    // show up as a very long flight.
    ProjectileEffectsTest() {
        ResetClientStateForTests();
        InitDegreeTables();
        GetClientState().m_aid = kProjectilePlayerAid;
        m_clock.AdvanceMilliseconds(50000);
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_mode.m_world = &m_world;
        ResetWorld();
        // An act file of 10 frames per action.
        ActionWriter writer(0x0205);
        for (int32_t action = 0; action < 8; ++action)
            writer.Action(std::vector<ActionFileMotion>(kProjectileFrames));
        WriteDataFile("sprite/projectile.act", writer.Bytes());
        // The forward slash path above and this backslash path have to lead to the same file.
        // EXPECT is used because googletest's fatal ASSERT macros can't be used in a constructor.
        EXPECT_TRUE(m_act.Load("sprite\\projectile.act"));
    }
    // Empties the world while m_act and m_mode still exist, then puts the saved mode back so that
    // the live pointer doesn't outlast m_mode.
    ~ProjectileEffectsTest() override {
        m_world.ClearObjects();
        SetLiveGameMode(m_savedMode);
        ResetClientStateForTests();
    }

    // Only the player and the target actor at the origin.
    void ResetWorld() {
        // Pointers and references to earlier objects must not be used after this. The new target
        // gets its id before it is added, because launches name it by that id.
        m_world.ClearObjects();
        m_world.CreatePlayer();
        m_target = new CGameActor;
        m_target->m_id = kProjectileTargetId;
        m_world.AddActor(m_target);
    }
    // The objects of type T in the world's object list.
    template <typename T>
    std::vector<T*> Objects() const {
        // The list holds the player and the target too, so the cast picks out the wanted type.
        // Classes derived from T count as well.
        std::vector<T*> found;
        for (CGameObject* object : m_world.GetObjects()) {
            if (auto* typed = dynamic_cast<T*>(object)) found.push_back(typed);
        }
        return found;
    }
    template <typename T>
    T& Only() {
        // A wrong count is recorded and the test goes on with the last object. With none there is
        // nothing to refer to, so it throws, which googletest reports as a failed test.
        const std::vector<T*> found = Objects<T>();
        EXPECT_EQ(found.size(), 1u);
        if (found.empty()) throw std::runtime_error("no object made");
        return *found.back();
    }
    // Gives the object the ten-frame act file (it gives its use back).
    void UseTenFrames(CRenderObject& object) {
        m_act.AddRef();
        object.m_actRes = &m_act;
    }

    CActRes m_act;  // before the world: the world's objects give their uses back
    CGameMode m_mode;
    // Takes the address of m_mode, so m_mode has to be declared above it.
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
    CGameActor* m_target = nullptr;
};

// ---- Arrows ----

struct ArrowFlightCase {
    const char* name;
    float targetX;  // the target stands at (targetX, 0, 0); the shooter at the origin
    float delay;    // ticks
    uint32_t ms;    // time of the single process call after the shot
    float x;        // expected x
    uint8_t visible;
    bool flying;
    // 1 for the flight of 8 ticks, 2 when it takes 4
    float speedFactor;
};

TEST_F(ProjectileEffectsTest, ArrowsFlyEightTicksOrFasterOverShortDistances) {
    // 100 units in 8 ticks are 12.5 a tick: 96 ms is 4 ticks and x = 50; 216 ms is 9 ticks and x =
    // 112.5, past the target. At 20 units the factor 2 turns 20 / 8 = 2.5 into 5 a tick, so 48 ms
    // gives 10. A delay of 5 ticks uses up 120 ms, so the landing comes at 13 ticks, 312 ms, and
    // still counts as flying.
    const std::vector<ArrowFlightCase> cases = {
        {"far, at the start", 100.0f, 0.0f, 0, 0.0f, 1, true, 1.0f},
        {"far, half way", 100.0f, 0.0f, 96, 50.0f, 1, true, 1.0f},
        {"far, landing", 100.0f, 0.0f, 192, 100.0f, 1, true, 1.0f},
        {"far, after landing", 100.0f, 0.0f, 216, 112.5f, 1, false, 1.0f},
        {"near, two ticks", 20.0f, 0.0f, 48, 10.0f, 1, true, 2.0f},
        {"near, lands after 4 ticks", 20.0f, 0.0f, 96, 20.0f, 1, true, 2.0f},
        {"near, over", 20.0f, 0.0f, 120, 25.0f, 1, false, 2.0f},
        {"delayed, still waiting", 100.0f, 5.0f, 96, 0.0f, 0, true, 1.0f},
        {"delayed, takes off", 100.0f, 5.0f, 120, 0.0f, 1, true, 1.0f},
        {"delayed, landing", 100.0f, 5.0f, 312, 100.0f, 1, true, 1.0f},
        {"delayed, over", 100.0f, 5.0f, 336, 112.5f, 1, false, 1.0f},
    };
    for (const ArrowFlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        m_target->m_pos = {c.targetX, 0.0f, 0.0f};
        m_mode.LaunchAttackArrow(C3dVector{}, kProjectileTargetId, c.delay, 1002);
        CArrowEffect& arrow = Only<CArrowEffect>();
        // Hidden until a process call finds the delay over, even when the delay is 0.
        EXPECT_EQ(arrow.m_visible, 0);
        m_clock.AdvanceMilliseconds(c.ms);
        // One call covers all the time since the shot: the position follows from the elapsed time,
        // not from the number of calls.
        EXPECT_EQ(arrow.OnProcess(), c.flying);
        EXPECT_EQ(arrow.m_visible, c.visible);
        EXPECT_FLOAT_EQ(arrow.m_speedFactor, c.speedFactor);
        EXPECT_NEAR(arrow.m_pos.x, c.x, 1e-3f);
        EXPECT_FLOAT_EQ(arrow.m_pos.y, -10.0f);  // flies 10 units above the ground
    }
}

TEST_F(ProjectileEffectsTest, ArrowAimsAtWhereTheTargetIsWhenItTakesOff) {
    m_target->m_pos = {100.0f, 0.0f, 0.0f};
    const float delay = 2.0f;
    m_mode.LaunchAttackArrow(C3dVector{0.0f, 0.0f, 0.0f}, kProjectileTargetId, delay, 1002);
    CArrowEffect& arrow = Only<CArrowEffect>();
    EXPECT_FLOAT_EQ(arrow.m_aim.x, 100.0f);
    EXPECT_FLOAT_EQ(arrow.m_start.y, -10.0f);
    m_target->m_pos = {0.0f, 0.0f, 80.0f};
    // 48 ms is exactly the delay of 2 ticks, so the next call is the take-off. The target now
    // stands 80 units along z: 80 / 8 ticks = 10 a tick. Nothing of the old aim in x is left.
    m_clock.AdvanceMilliseconds(48);
    EXPECT_TRUE(arrow.OnProcess());
    EXPECT_FLOAT_EQ(arrow.m_velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(arrow.m_velocity.z, 10.0f);
    EXPECT_FLOAT_EQ(arrow.m_velocity.y, 0.0f);
    // The sprite turns with the flight: the angle cancels the facing on screen.
    EXPECT_GE(arrow.m_rotationOffset, 0);
    EXPECT_LT(arrow.m_rotationOffset, 360);
    // The sum should be a whole turn, but rounding can leave it just below 360 or just above 0, so
    // both ends are accepted.
    const float onScreen = std::fmod(static_cast<float>(arrow.m_rotationOffset) + arrow.m_rotation, 360.0f);
    EXPECT_TRUE(onScreen < 1.0f || onScreen > 359.0f) << onScreen;
}

TEST_F(ProjectileEffectsTest, ArrowToAPointFliesTwentyAboveIt) {
    m_mode.MakeArrowEffect(C3dVector{0.0f, 0.0f, 0.0f}, C3dVector{80.0f, 0.0f, 0.0f}, 0.0f);
    CArrowEffect& arrow = Only<CArrowEffect>();
    EXPECT_EQ(arrow.m_targetId, 0);
    // Negative y is up: at the shot the aim is 10 above the point, level with the start. The
    // velocity of -1.25 over 8 ticks climbs 10 more, so the aim at take-off is at -20.
    EXPECT_FLOAT_EQ(arrow.m_aim.y, -10.0f);
    EXPECT_TRUE(arrow.OnProcess());
    EXPECT_FLOAT_EQ(arrow.m_velocity.x, 10.0f);
    EXPECT_FLOAT_EQ(arrow.m_velocity.y, -1.25f);
}

TEST_F(ProjectileEffectsTest, ArrowOnTheShootersOwnSpotStaysPutInsteadOfDividingByZero) {
    m_target->m_pos = {0.0f, 10.0f, 0.0f};  // 10 below the shooter: the aim is the start
    m_mode.LaunchAttackArrow(C3dVector{0.0f, 10.0f, 0.0f}, kProjectileTargetId, 0.0f, 1002);
    CArrowEffect& arrow = Only<CArrowEffect>();
    m_clock.AdvanceMilliseconds(48);
    EXPECT_TRUE(arrow.OnProcess());
    // Start and aim are both at y = 10 - 10 = 0, so the flight has no length. The factor stays 1
    // although the distance is short.
    EXPECT_FLOAT_EQ(arrow.m_speedFactor, 1.0f);
    EXPECT_FALSE(std::isnan(arrow.m_pos.x));
    EXPECT_FLOAT_EQ(arrow.m_pos.y, 0.0f);
}

TEST_F(ProjectileEffectsTest, ArrowFramesMoveOnAfterEightStepsAndHoldTheLast) {
    m_target->m_pos = {100.0f, 0.0f, 0.0f};
    m_mode.LaunchAttackArrow(C3dVector{}, kProjectileTargetId, 0.0f, 1002);
    CArrowEffect& arrow = Only<CArrowEffect>();
    UseTenFrames(arrow);
    // The clock stands still here, as frames go by process calls. The frame is the steps less 8,
    // held to 0..9: 8 steps give 0, 10 give 2, and 30 give 9 instead of 22.
    for (int32_t step = 0; step < 8; ++step) arrow.OnProcess();
    EXPECT_EQ(arrow.m_curFrame, 0);
    arrow.OnProcess();
    arrow.OnProcess();
    EXPECT_EQ(arrow.m_curFrame, 2);
    for (int32_t step = 0; step < 20; ++step) arrow.OnProcess();
    EXPECT_EQ(arrow.m_curFrame, kProjectileFrames - 1);
    EXPECT_EQ(arrow.m_steps, 30);
}

TEST_F(ProjectileEffectsTest, ArrowNeedsATargetAndAWorld) {
    m_mode.LaunchAttackArrow(C3dVector{}, 0, 0.0f, 1002);
    EXPECT_TRUE(Objects<CArrowEffect>().empty());
    // Without a world the four makers must do nothing, and the launcher's maker answers with
    // serial 0.
    m_mode.m_world = nullptr;
    m_mode.LaunchAttackArrow(C3dVector{}, kProjectileTargetId, 0.0f, 1002);
    m_mode.MakeArrowEffect(C3dVector{}, C3dVector{}, 0.0f);
    m_mode.LaunchMandraAttack(kProjectileTargetId, 1020);
    EXPECT_EQ(m_mode.MakeDummyEffectLauncher(0.0f, 0.0f, 0.0f, 537, 100, 0), 0u);
    m_mode.m_world = &m_world;
    EXPECT_EQ(m_world.GetObjects().size(), 2u);  // the player and the target
}

TEST_F(ProjectileEffectsTest, MissileSpritesByJob) {
    // Jobs 4216 and 4222 get the same sprite as job 0, so they mark the outer edges of the
    // su_soulattack jobs.
    const std::vector<std::pair<int32_t, std::string>> arrows = {
        {1410, "PEACH_TREE_BULLET"},     {1531, "GINSENG_BULLET"},
        {20274, "STONE_SHOOTER_BULLET"}, {20279, "WOOTAN_SHOOTER_BULLET"},
        {1555, "PARASITE_BULLET"},       {1664, "CANON_BULLET"},
        {1667, "CANON_BULLET_3"},        {2021, "LADY_TANEE_BULLET"},
        {3882, "e_nyailo_ammo"},         {4216, "skel_archer_arrow"},
        {4217, "su_soulattack"},         {4221, "su_soulattack"},
        {4222, "skel_archer_arrow"},     {20575, "mg_corruption_root_bullet"},
        {0, "skel_archer_arrow"},
    };
    for (const auto& [job, name] : arrows) EXPECT_EQ(CArrowEffect::MissileNameOfJob(job), name) << job;
    const std::vector<std::pair<int32_t, std::string>> attacks = {
        {1068, "hydra_atk"},        {1709, "tha_odium_ef"},
        {1781, "drosera_bullet"},   {1886, "MAVKA_BULLET"},
        {1956, "mandragora_atk"},   {1957, "ENTWEIHEN_BULLET"},
        {1961, "ENTWEIHEN_BULLET"}, {1962, "mandragora_atk"},
        {1988, "NEPENTHES_BULLET"}, {20491, "JP_ABYSS_BOSS_1_atk"},
        {3791, "jp_2017evt_atk"},   {1020, "mandragora_atk"},
    };
    for (const auto& [job, name] : attacks) EXPECT_EQ(CMandraAttackEffect::AttackNameOfJob(job), name) << job;
}

// ---- Attack sprites played on the target ----

struct MandraCase {
    const char* name;
    float delay;  // ticks
    uint32_t ms;
    uint8_t visible;
    int32_t frame;
    bool kept;
};

TEST_F(ProjectileEffectsTest, AttackSpritePlaysOnceOnTheTargetAfterItsDelay) {
    // One frame per tick (no act delay), ten frames.
    const std::vector<MandraCase> cases = {
        {"at once", 0.0f, 0, 1, 0, true},        {"fourth frame", 0.0f, 108, 1, 4, true},
        {"last frame", 0.0f, 235, 1, 9, true},   {"played out", 0.0f, 240, 1, 9, false},
        {"waiting", 3.0f, 48, 0, 0, true},       {"delayed start", 3.0f, 72, 1, 0, true},
        {"delayed end", 3.0f, 312, 1, 9, false},
    };
    // 108 ms is 4.5 ticks, and the half tick doesn't count: frame 4. At 240 ms all ten frames are
    // over: the result turns false while the frame stays 9. A delay of 3 ticks moves the end to 13
    // x 24 = 312 ms.
    for (const MandraCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        m_target->m_pos = {5.0f, -1.0f, 7.0f};
        auto* attack = new CMandraAttackEffect;
        m_world.AddObject(attack);
        // The delay is passed as the address of a float, with 0 for no delay. The table keeps that
        // float alive during the call.
        attack->SendMsg(nullptr, CMandraAttackEffect::kMsgSetUp, kProjectileTargetId,
                        c.delay != 0.0f ? reinterpret_cast<intptr_t>(&c.delay) : 0, 1020, 0);
        // Comes after the set-up message, so the test's act file is the one in place when the
        // frames are counted.
        UseTenFrames(*attack);
        EXPECT_FLOAT_EQ(attack->m_pos.x, 5.0f);
        EXPECT_FLOAT_EQ(attack->m_pos.z, 7.0f);
        m_clock.AdvanceMilliseconds(c.ms);
        EXPECT_EQ(attack->OnProcess(), c.kept);
        EXPECT_EQ(attack->m_visible, c.visible);
        EXPECT_EQ(attack->m_curFrame, c.frame);
        if (!c.kept) {
            EXPECT_FALSE(attack->OnProcess());  // once done, it stays done
        }
    }
}

TEST_F(ProjectileEffectsTest, AttackSpriteThroughTheGameMode) {
    m_target->m_pos = {3.0f, 0.0f, 4.0f};
    m_mode.LaunchMandraAttack(kProjectileTargetId, 1068);
    CMandraAttackEffect& hydra = Only<CMandraAttackEffect>();
    EXPECT_FLOAT_EQ(hydra.m_motionSpeed, 2.0f);
    EXPECT_FLOAT_EQ(hydra.m_delay, 0.0f);
    // Without a delay the sprite shows from its set-up on, unlike an arrow, which waits for a
    // process call.
    EXPECT_EQ(hydra.m_visible, 1);
    EXPECT_FLOAT_EQ(hydra.m_pos.x, 3.0f);

    ResetWorld();
    m_mode.LaunchMandraAttack(999, 1020);  // nobody with that id
    // An unknown target id doesn't stop the launch: the sprite is made and stands at the origin.
    CMandraAttackEffect& lost = Only<CMandraAttackEffect>();
    EXPECT_FLOAT_EQ(lost.m_pos.x, 0.0f);
    EXPECT_FLOAT_EQ(lost.m_pos.y, 0.0f);
    EXPECT_FLOAT_EQ(lost.m_pos.z, 0.0f);
}

// ---- Effect launchers ----

struct LauncherLifeCase {
    int32_t life;
    uint32_t lastMs;  // the last time it is still kept
};

TEST_F(ProjectileEffectsTest, LauncherLivesItsTicksOrThreeHundred) {
    // Life 0 becomes 300 ticks, and 300 x 24 = 7200 ms; 333 x 24 = 7992 ms. The launcher is kept
    // at the last tick of its life and ends one tick later.
    const std::vector<LauncherLifeCase> cases = {{0, 7200}, {100, 2400}, {333, 7992}};
    for (const LauncherLifeCase& c : cases) {
        SCOPED_TRACE(c.life);
        ResetWorld();
        const uint64_t serial = m_mode.MakeDummyEffectLauncher(1.0f, 2.0f, 3.0f, 537, c.life, 4);
        CDummyEffectLauncher& launcher = Only<CDummyEffectLauncher>();
        EXPECT_EQ(launcher.GetSerial(), serial);
        EXPECT_NE(serial, 0u);
        EXPECT_EQ(launcher.m_visible, 0);
        EXPECT_FLOAT_EQ(launcher.m_pos.z, 3.0f);
        m_clock.AdvanceMilliseconds(c.lastMs);
        EXPECT_TRUE(launcher.OnProcess());
        m_clock.AdvanceMilliseconds(24);
        EXPECT_FALSE(launcher.OnProcess());
    }
}

TEST_F(ProjectileEffectsTest, LauncherWithLife333HandsItsAngleToTheEffectAsItsParameterVector) {
    m_mode.MakeDummyEffectLauncher(1.0f, 2.0f, 3.0f, 537, 333, 225);
    CDummyEffectLauncher& launcher = Only<CDummyEffectLauncher>();
    ASSERT_EQ(launcher.GetEffectList().size(), 1u);
    const CMorEffect* effect = launcher.GetEffectList().front();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->m_param.x, 225.0f);
    EXPECT_FLOAT_EQ(effect->m_param.y, 0.0f);
    EXPECT_FLOAT_EQ(effect->m_param.z, 0.0f);
}

TEST_F(ProjectileEffectsTest, LauncherOwnsTheEffectUnlessTheManagerRunsIt) {
    m_mode.MakeDummyEffectLauncher(1.0f, 2.0f, 3.0f, 537, 100, 0);
    CDummyEffectLauncher& owner = Only<CDummyEffectLauncher>();
    ASSERT_EQ(owner.GetEffectList().size(), 1u);
    EXPECT_EQ(owner.GetEffectList().front()->GetEffectId(), 537);

    ResetWorld();
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    // Effect 537 has to be registered before the launch. The launcher's own list then stays empty,
    // and the manager records the launch with no owner.
    CEffectMgr::GetInstance()->Register(537, MakePlaceholderAllocator(537));
    m_mode.MakeDummyEffectLauncher(1.0f, 2.0f, 3.0f, 537, 0, 0);
    CDummyEffectLauncher& anchor = Only<CDummyEffectLauncher>();
    EXPECT_TRUE(anchor.GetEffectList().empty());
    ASSERT_EQ(CEffectMgr::GetInstance()->GetLaunchedEffects().size(), 1u);
    const CEffectMgr::LaunchedEffect& launch = CEffectMgr::GetInstance()->GetLaunchedEffects()[0];
    EXPECT_EQ(launch.ownerId, CEffectMgr::kNoOwner);
    EXPECT_EQ(launch.effectId, 537);
    EXPECT_FLOAT_EQ(launch.position.y, 2.0f);
    EXPECT_EQ(launch.level, -1);
    // It still ends after its life.
    EXPECT_EQ(anchor.m_life, CDummyEffectLauncher::kDefaultLife);
    // The world is emptied first, so the launcher is gone before the manager that took over its
    // effect.
    ResetWorld();
    CEffectMgr::DestroyInstance();
}

}  // namespace
