#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/CAxeBoomerang.h"
#include "effect/CCartCannon.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CNyanggrassEffect.h"
#include "effect/MapEffectFixture.h"
#include "resource/CBitmapRes.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"
#include "support/EffectClipWriter.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr double kClipProjectileTestRadiansPerDegree = 3.14159265358979 / 180.0;

// A looping clip of 30 frames whose layer 1 is a 16 x 16 quad centred on
// the clip's projected position.
std::string ClipProjectileTestClip() {
    AniClipKey key;
    key.frame = 0;
    key.x = 320.0f;
    key.y = 240.0f;
    key.cornerX = {-8.0f, 8.0f, 8.0f, -8.0f};
    key.cornerY = {-8.0f, -8.0f, 8.0f, 8.0f};
    key.colour = {255.0f, 255.0f, 255.0f, 255.0f};
    key.sourceBlend = 5;
    key.destinationBlend = 2;
    AniClipKey last = key;
    last.frame = 29;
    testkit::EffectClipWriter writer;
    writer.SetFrameCount(30);
    writer.AddLayer();
    writer.AddLayer({}, {key, last});
    return writer.Bytes();
}

// The clip files of the three classes (plain and reduced) in the client
// folder, and two actors: the thrower 501 at (0, 0, 100) and the target 502
// at (40, 0, 100).
class ClipProjectileTest : public MapEffectTest {
protected:
    static constexpr int32_t kThrowerId = 501;
    static constexpr int32_t kTargetId = 502;

    void SetUp() override {
        MapEffectTest::SetUp();
        static CEZeffectRes clipType;
        static CBitmapRes bitmapType;
        CResourceCache& cache = CResourceCache::GetInstance();
        cache.RegisterType("str", "texture\\effect\\", &clipType);
        cache.RegisterType("bmp", "texture\\", &bitmapType);
        for (const char* name : {"new_axeboomerang/new_axeboomerang/new_axeboomerang.str",
                                 "mineffect/new_axeboomerang/new_axeboomerang/new_axeboomerang.str",
                                 "new_cart_cannon/new_cart_cannon/new_cart_cannon.str",
                                 "mineffect/new_cart_cannon/new_cart_cannon/new_cart_cannon.str",
                                 "su_nyanggrass/su_nyanggrass.str"})
            WriteData(std::string("texture/effect/") + name, ClipProjectileTestClip());
        m_thrower = AddActor(kThrowerId, C3dVector{0.0f, 0.0f, 100.0f});
        m_target = AddActor(kTargetId, C3dVector{40.0f, 0.0f, 100.0f});
    }

    CGameActor* AddActor(int32_t id, const C3dVector& pos) {
        auto* actor = new CGameActor;
        actor->m_id = id;
        actor->m_pos = pos;
        m_world.AddActor(actor);
        return actor;
    }
    // Launch fields as the manager fills them, then Init.
    static void Launch(CEffect& effect, int32_t effectId, int32_t ownerId, const C3dVector& pos,
                       int32_t targetId, int32_t param = -1) {
        effect.SetOwner(ownerId);
        effect.SetTarget(targetId);
        effect.m_pos = pos;
        effect.m_effectId = effectId;
        effect.m_param = param;
        effect.Init();
    }
    // The middle of a drawn quad on the screen.
    static mapeffecttest::ScreenVertex Centre(const DrawnQuad& quad) {
        float x = 0.0f;
        float y = 0.0f;
        for (const TLVERTEX& vertex : quad.vertices) {
            x += vertex.x / 4.0f;
            y += vertex.y / 4.0f;
        }
        return {x, y, 0.0f};
    }
    // A clip quad centred on the screen point of a world point.
    static void ExpectCentreAt(const DrawnQuad& quad, const mapeffecttest::ScreenVertex& expected) {
        ASSERT_EQ(quad.vertices.size(), 4u);
        const mapeffecttest::ScreenVertex centre = Centre(quad);
        EXPECT_NEAR(centre.x, expected.x, 0.01f);
        EXPECT_NEAR(centre.y, expected.y, 0.01f);
    }
    static void ExpectNearPoint(const C3dVector& actual, double x, double y, double z) {
        EXPECT_NEAR(actual.x, x, 1e-3);
        EXPECT_NEAR(actual.y, y, 1e-3);
        EXPECT_NEAR(actual.z, z, 1e-3);
    }

    CGameActor* m_thrower = nullptr;
    CGameActor* m_target = nullptr;
};

// The process-wide effect manager (with the game's registry) for one test.
struct ClipProjectileTestManager {
    ClipProjectileTestManager() { EXPECT_TRUE(CEffectMgr::CreateInstance()); }
    ~ClipProjectileTestManager() { CEffectMgr::DestroyInstance(); }
};

// ---- Clip names ----

TEST_F(ClipProjectileTest, ReducedEffectsLoadTheLighterProjectileClipsButTheSameGrass) {
    struct ClipNameCase {
        int32_t reduced;
        const char* axe;
        const char* cannon;
    };
    const std::vector<ClipNameCase> cases = {
        {0, "new_axeboomerang\\new_axeboomerang\\new_axeboomerang.str",
         "new_cart_cannon\\new_cart_cannon\\new_cart_cannon.str"},
        {1, "mineffect\\new_axeboomerang\\new_axeboomerang\\new_axeboomerang.str",
         "mineffect\\new_cart_cannon\\new_cart_cannon\\new_cart_cannon.str"},
        {2, "new_axeboomerang\\new_axeboomerang\\new_axeboomerang.str",
         "new_cart_cannon\\new_cart_cannon\\new_cart_cannon.str"},
    };
    for (const ClipNameCase& c : cases) {
        SCOPED_TRACE(c.reduced);
        GetClientState().m_minEffect = c.reduced;
        CAxeBoomerang axe;
        Launch(axe, 1657, kThrowerId, m_thrower->m_pos, kTargetId);
        ASSERT_NE(axe.GetClipParticle(), nullptr);
        EXPECT_EQ(axe.GetClipParticle()->GetClipName(), c.axe);
        EXPECT_TRUE(axe.GetClipParticle()->HasClip());
        EXPECT_EQ(axe.GetClipParticle()->loopForever, 1);
        EXPECT_EQ(axe.GetClipParticle()->poolKind, kParticlePoolClip);
        CCartCannon cannon;
        Launch(cannon, 1357, kTargetId, m_thrower->m_pos, kTargetId);
        ASSERT_NE(cannon.GetClipParticle(), nullptr);
        EXPECT_EQ(cannon.GetClipParticle()->GetClipName(), c.cannon);
        EXPECT_TRUE(cannon.GetClipParticle()->HasClip());
        EXPECT_EQ(cannon.GetClipParticle()->loopForever, 1);
        CNyanggrassEffect grass;
        Launch(grass, 1125, kThrowerId, m_thrower->m_pos, 0, 1);
        ASSERT_FALSE(grass.GetClips().empty());
        EXPECT_EQ(grass.GetClips()[0]->GetClipName(), "su_nyanggrass\\su_nyanggrass.str");
        axe.Release();
        cannon.Release();
        grass.Release();
    }
}

// ---- Axe boomerang ----

// Where the axe should be for the curve parameter t: a quadratic curve from
// the owner (t = 1) to the target (t = 0) through a control point `bend`
// units from the target, turned by `turn` degrees about the vertical axis
// from the owner-to-target direction.
C3dVector AxeBoomerangExpectedPos(const C3dVector& owner, const C3dVector& target, double t, double turn,
                                  double bend) {
    const double dx = target.x - owner.x;
    const double dy = target.y - owner.y;
    const double dz = target.z - owner.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    double cx = target.x;
    double cy = target.y;
    double cz = target.z;
    if (length > 0.0) {
        const double ux = dx / length * bend;
        const double uy = dy / length * bend;
        const double uz = dz / length * bend;
        const double c = std::cos(turn * kClipProjectileTestRadiansPerDegree);
        const double s = std::sin(turn * kClipProjectileTestRadiansPerDegree);
        // A row vector through the turn about y: x' = x c + z s, z' = z c - x s.
        cx += ux * c + uz * s;
        cy += uy;
        cz += uz * c - ux * s;
    }
    const double u = 1.0 - t;
    return C3dVector(static_cast<float>(t * t * owner.x + 2.0 * t * u * cx + u * u * target.x),
                     static_cast<float>(t * t * owner.y + 2.0 * t * u * cy + u * u * target.y),
                     static_cast<float>(t * t * owner.z + 2.0 * t * u * cz + u * u * target.z));
}

struct AxeBoomerangFrameCase {
    int32_t frames;
    bool returning;
    bool flying;
};

TEST_F(ClipProjectileTest, AxeFliesOutInTwentyFramesAndCurvesBackWiderOnTheOtherSide) {
    CAxeBoomerang axe;
    Launch(axe, 1657, kThrowerId, m_thrower->m_pos, kTargetId);
    EXPECT_TRUE(axe.IsAlive());
    EXPECT_FALSE(axe.IsReturning());
    EXPECT_EQ(axe.GetCurveParameter(), 1.0f);

    // t in single precision: twenty steps of 0.05 leave -1.6e-7 (the turn);
    // fifty steps of 0.02 back leave 0.9999995, so the 51st (frame 71, t = 1.02) ends the flight.
    const std::vector<AxeBoomerangFrameCase> cases = {
        {1, false, true}, {10, false, true}, {19, false, true}, {20, true, true},
        {21, true, true}, {45, true, true},  {70, true, true},  {71, true, false},
    };
    float t = 1.0f;
    bool returning = false;
    int32_t done = 0;
    for (const AxeBoomerangFrameCase& c : cases) {
        SCOPED_TRACE(c.frames);
        float frameT = t;
        bool frameReturning = returning;
        for (; done < c.frames; ++done) {
            axe.Process();
            frameReturning = returning;  // the leg this frame was drawn on
            if (!returning) {
                t -= 0.05f;
                if (t <= 0.0f) returning = true;
            } else {
                t += 0.02f;
            }
            frameT = t;
        }
        EXPECT_EQ(axe.IsReturning(), c.returning);
        EXPECT_EQ(axe.IsAlive(), c.flying);
        EXPECT_EQ(axe.GetFlightFrames(), c.frames);
        EXPECT_NEAR(axe.GetCurveParameter(), frameT, 1e-6);
        const C3dVector expected =
            AxeBoomerangExpectedPos(m_thrower->m_pos, m_target->m_pos, frameT, frameReturning ? 260.0 : 100.0,
                                    frameReturning ? 40.0 : 20.0);
        ExpectNearPoint(axe.GetCurrentPos(), expected.x, expected.y, expected.z);
        EXPECT_EQ(axe.GetClipParticle()->pos, axe.GetCurrentPos());
        if (c.frames < 20) {
            EXPECT_EQ(axe.GetClipParticle()->GetClipFrame(), c.frames) << "one clip frame a frame";
        }
    }
    axe.Release();
}

TEST_F(ClipProjectileTest, AxeLegsBendToOppositeSidesAndTheLastFrameBringsItBack) {
    CAxeBoomerang axe;
    Launch(axe, 1657, kThrowerId, m_thrower->m_pos, kTargetId);
    for (int32_t frame = 0; frame < 10; ++frame) axe.Process();
    EXPECT_LT(axe.GetCurrentPos().z, 100.0f) << "the way out bends to -z";
    for (int32_t frame = 10; frame < 45; ++frame) axe.Process();
    EXPECT_GT(axe.GetCurrentPos().z, 100.0f) << "the way back bends to +z";
    for (int32_t frame = 45; frame < 71; ++frame) axe.Process();
    EXPECT_FALSE(axe.IsAlive());
    // The last frame still moves the axe: t = 1.02, a little past the thrower.
    const C3dVector back = AxeBoomerangExpectedPos(m_thrower->m_pos, m_target->m_pos, 1.02, 260.0, 40.0);
    ExpectNearPoint(axe.GetCurrentPos(), back.x, back.y, back.z);
    EXPECT_NEAR(axe.GetCurrentPos().x, 0.0f, 2.0f) << "back at the thrower";
    EXPECT_NEAR(axe.GetCurrentPos().z, 100.0f, 2.0f) << "back at the thrower";
    axe.Release();
}

TEST_F(ClipProjectileTest, AxeCurveFollowsMovingActorsAndPausesWhileOneIsMissing) {
    CAxeBoomerang axe;
    Launch(axe, 1657, kThrowerId, m_thrower->m_pos, kTargetId);
    axe.Process();
    // The target moves: the next frame's curve ends at its new place.
    m_target->m_pos = C3dVector{0.0f, 0.0f, 60.0f};
    axe.Process();
    C3dVector expected = AxeBoomerangExpectedPos(m_thrower->m_pos, m_target->m_pos, 0.9f, 100.0, 20.0);
    ExpectNearPoint(axe.GetCurrentPos(), expected.x, expected.y, expected.z);

    const C3dVector stopped = axe.GetCurrentPos();
    ASSERT_TRUE(m_world.RemoveActor(kTargetId));
    axe.Process();
    axe.Process();
    EXPECT_EQ(axe.GetCurrentPos(), stopped);
    EXPECT_NEAR(axe.GetCurveParameter(), 0.9f, 1e-6);
    EXPECT_EQ(axe.GetFlightFrames(), 4) << "the frames count on while the flight waits";
    EXPECT_TRUE(axe.IsAlive());

    m_target = AddActor(kTargetId, C3dVector{0.0f, 0.0f, 60.0f});
    axe.Process();
    EXPECT_NEAR(axe.GetCurveParameter(), 0.85f, 1e-6);
    axe.Release();
}

TEST_F(ClipProjectileTest, AxeWithOwnerAndTargetInOnePlaceStaysThereWithoutNaN) {
    m_target->m_pos = m_thrower->m_pos;
    CAxeBoomerang axe;
    Launch(axe, 1657, kThrowerId, m_thrower->m_pos, kTargetId);
    for (int32_t frame = 0; frame < 30; ++frame) {
        axe.Process();
        ExpectNearPoint(axe.GetCurrentPos(), 0.0, 0.0, 100.0);
    }
    axe.Release();
}

TEST_F(ClipProjectileTest, ProjectilesWithoutAPooledParticleMoveAndDrawNothing) {
    CEffectMemoryMgr::DestroyInstance();  // no pools: no particle can be had
    CAxeBoomerang axe;
    Launch(axe, 1657, kThrowerId, m_thrower->m_pos, kTargetId);
    EXPECT_EQ(axe.GetClipParticle(), nullptr);
    axe.Process();
    axe.Render();
    EXPECT_EQ(axe.GetCurveParameter(), 1.0f);
    EXPECT_TRUE(axe.IsAlive());

    CCartCannon cannon;
    Launch(cannon, 1357, kTargetId, m_thrower->m_pos, kTargetId);
    EXPECT_EQ(cannon.GetClipParticle(), nullptr);
    for (int32_t frame = 0; frame < 11; ++frame) cannon.Process();
    cannon.Render();
    EXPECT_FALSE(cannon.IsAlive()) << "the steps still run out";

    CNyanggrassEffect grass;
    Launch(grass, 1125, kThrowerId, m_thrower->m_pos, 0, 5);
    EXPECT_TRUE(grass.GetClips().empty());
    grass.Process();
    grass.Render();
    EXPECT_TRUE(DrawFrame().empty());
    axe.Release();
    cannon.Release();
    grass.Release();
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
}

TEST_F(ClipProjectileTest, LaunchedAxeIsDrawnWhereItFliesAndRemovedWhenBack) {
    const ClipProjectileTestManager scope;
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* axe = dynamic_cast<CAxeBoomerang*>(
        manager.LaunchEffect(kThrowerId, 1657, 0.0f, 0.0f, 100.0f, kTargetId, -1, false));
    ASSERT_NE(axe, nullptr);
    manager.ProcessAll();
    manager.RenderAll();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 1u);
    const C3dVector at = axe->GetCurrentPos();
    const C3dVector expected = AxeBoomerangExpectedPos(m_thrower->m_pos, m_target->m_pos, 0.95, 100.0, 20.0);
    ExpectNearPoint(at, expected.x, expected.y, expected.z);
    ExpectCentreAt(drawn[0], Projected(at.x, at.y, at.z));
    for (int32_t frame = 2; frame <= 71; ++frame) manager.ProcessAll();
    EXPECT_EQ(manager.GetLiveEffectCount(), 1u);
    manager.ProcessAll();
    EXPECT_EQ(manager.GetLiveEffectCount(), 0u);
    EXPECT_EQ(manager.GetPendingDeleteCount(), 1u);
}

// ---- Cart cannon ----

struct CartCannonStepCase {
    int32_t frames;
    float x;  // of the shot, flying along +x at height -10
    bool alive;
};

TEST_F(ClipProjectileTest, ShortCannonShotTakesFourUnitStepsAndEndsAfterStepFive) {
    // Target 20 units away: speed scale 40 / 20 = 2, steps (2, 0, 0) x 2;
    // the shot starts 4 units out and lives while step <= 10 / 2.
    m_target->m_pos = C3dVector{20.0f, 0.0f, 100.0f};
    CCartCannon cannon;
    Launch(cannon, 1357, kTargetId, C3dVector{0.0f, 0.0f, 100.0f}, kTargetId);
    EXPECT_FLOAT_EQ(cannon.GetSpeedScale(), 2.0f);
    ExpectNearPoint(cannon.GetStepVec(), 4.0, 0.0, 0.0);
    ExpectNearPoint(cannon.GetStartPos(), 4.0, -10.0, 100.0);
    ExpectNearPoint(cannon.m_pos, 4.0, -10.0, 100.0);
    EXPECT_FLOAT_EQ(cannon.GetClipParticle()->clipRotation, 270.0f);
    const std::vector<CartCannonStepCase> cases = {
        {1, 4.0f, true}, {2, 8.0f, true}, {5, 20.0f, true}, {6, 24.0f, false}};
    int32_t done = 0;
    for (const CartCannonStepCase& c : cases) {
        SCOPED_TRACE(c.frames);
        for (; done < c.frames; ++done) cannon.Process();
        EXPECT_EQ(cannon.GetStep(), c.frames);
        ExpectNearPoint(cannon.GetClipParticle()->pos, c.x, -10.0, 100.0);
        ExpectNearPoint(cannon.m_pos, c.x, -10.0, 100.0);
        EXPECT_EQ(cannon.IsAlive(), c.alive);
    }
    cannon.Release();
}

TEST_F(ClipProjectileTest, LongCannonShotTakesTenStepsOfATenthOfTheWay) {
    m_target->m_pos = C3dVector{0.0f, 0.0f, 200.0f};
    CCartCannon cannon;
    Launch(cannon, 1357, kTargetId, C3dVector{0.0f, 0.0f, 100.0f}, kTargetId);
    EXPECT_FLOAT_EQ(cannon.GetSpeedScale(), 1.0f);
    ExpectNearPoint(cannon.GetStepVec(), 0.0, 0.0, 10.0);
    for (int32_t step = 0; step <= 10; ++step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(cannon.IsAlive());
        cannon.Process();
        ExpectNearPoint(cannon.GetCurrentPos(), 0.0, -10.0, 104.0 + 10.0 * step);
    }
    EXPECT_FALSE(cannon.IsAlive()) << "ends when the step passes 10";
    cannon.Release();
}

TEST_F(ClipProjectileTest, CannonDelayOfAHundredMillisecondsHoldsTheShotSevenFrames) {
    CCartCannon cannon;
    Launch(cannon, 1357, kTargetId, C3dVector{0.0f, 0.0f, 100.0f}, kTargetId);
    cannon.SetStrDelay(100);
    const std::vector<int32_t> delays = {84, 68, 52, 36, 20, 4, -12};
    for (int32_t delay : delays) {
        SCOPED_TRACE(delay);
        cannon.Process();
        EXPECT_EQ(cannon.GetDelayMs(), delay);
        EXPECT_EQ(cannon.GetStep(), 0);
        EXPECT_EQ(cannon.GetClipParticle()->GetClipFrame(), 0) << "the clip waits too";
    }
    cannon.Process();
    EXPECT_EQ(cannon.GetStep(), 1);
    EXPECT_EQ(cannon.GetClipParticle()->pos, cannon.GetStartPos());
    EXPECT_EQ(cannon.GetClipParticle()->GetClipFrame(), 1);
    cannon.Release();
}

struct CartCannonTurnCase {
    C3dVector target;
    float rotation;
};

TEST_F(ClipProjectileTest, CannonClipTurnsOnScreenTowardsTheTarget) {
    // a = the direction's angle on the ground (atan2 of z over x) in degrees,
    // 0..360; the clip turns by 270 - a, 0..360.
    const std::vector<CartCannonTurnCase> cases = {
        {{60.0f, 0.0f, 100.0f}, 270.0f},  // a = 0
        {{0.0f, 0.0f, 160.0f}, 180.0f},   // a = 90
        {{-60.0f, 0.0f, 100.0f}, 90.0f},  // a = 180
        {{0.0f, 0.0f, 40.0f}, 0.0f},      // a = -90 -> 270
        {{60.0f, 0.0f, 40.0f}, 315.0f},   // a = -45 -> 315, 270 - 315 = -45 -> 315
    };
    for (const CartCannonTurnCase& c : cases) {
        SCOPED_TRACE(c.rotation);
        m_target->m_pos = c.target;
        CCartCannon cannon;
        Launch(cannon, 1357, kTargetId, C3dVector{0.0f, 0.0f, 100.0f}, kTargetId);
        EXPECT_NEAR(cannon.GetClipParticle()->clipRotation, c.rotation, 1e-3);
        cannon.Release();
    }
}

TEST_F(ClipProjectileTest, CannonWithoutATargetOrAWayDoesNotShoot) {
    // No target: nothing to fly at (the world origin would be its aim otherwise).
    CCartCannon untargeted;
    Launch(untargeted, 1357, kThrowerId, C3dVector{0.0f, 0.0f, 100.0f}, 0);
    EXPECT_FALSE(untargeted.IsAlive());
    EXPECT_EQ(untargeted.GetClipParticle(), nullptr);
    untargeted.Process();
    untargeted.Render();

    // The target where the shot starts: no direction, no step size.
    m_target->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    CCartCannon pointBlank;
    Launch(pointBlank, 1357, kTargetId, C3dVector{0.0f, 0.0f, 100.0f}, kTargetId);
    EXPECT_FALSE(pointBlank.IsAlive());
    pointBlank.Process();
    pointBlank.Render();
    EXPECT_TRUE(std::isfinite(pointBlank.GetCurrentPos().x));
    EXPECT_TRUE(DrawFrame().empty());
    untargeted.Release();
    pointBlank.Release();
}

TEST_F(ClipProjectileTest, LaunchedCannonShotIsDrawnAlongItsWayAfterTheDelay) {
    const ClipProjectileTestManager scope;
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    // As the skill launches it: owned by the target, from the caster's place.
    m_target->m_pos = C3dVector{0.0f, 0.0f, 120.0f};
    auto* cannon = dynamic_cast<CCartCannon*>(
        manager.LaunchEffect(kTargetId, 1357, 0.0f, 0.0f, 20.0f, kTargetId, -1, false));
    ASSERT_NE(cannon, nullptr);
    cannon->SetStrDelay(20);  // two frames
    for (int32_t frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        manager.ProcessAll();
        manager.RenderAll();
        const std::vector<DrawnQuad> drawn = DrawFrame();
        if (frame <= 2) {
            EXPECT_EQ(cannon->GetStep(), 0);
            continue;
        }
        // Steps 0 and 1 of (0, 0, 10) from (0, -10, 24).
        const float z = 24.0f + 10.0f * static_cast<float>(frame - 3);
        ExpectNearPoint(cannon->GetCurrentPos(), 0.0, -10.0, z);
        ASSERT_EQ(drawn.size(), 1u);
        ExpectCentreAt(drawn[0], Projected(0.0f, -10.0f, z));
    }
    for (int32_t frame = 5; frame <= 13; ++frame) manager.ProcessAll();
    EXPECT_EQ(cannon->GetStep(), 11);
    EXPECT_EQ(manager.GetLiveEffectCount(), 1u);
    manager.ProcessAll();
    EXPECT_EQ(manager.GetLiveEffectCount(), 0u);
}

// ---- Grass field ----

struct NyanggrassGridCase {
    int32_t param;
    int32_t gridSize;
};

TEST_F(ClipProjectileTest, GrassFieldGrowsWithTheLevel) {
    const std::vector<NyanggrassGridCase> cases = {{-1, 0}, {0, 0}, {1, 5}, {2, 5},   {3, 7},
                                                   {4, 7},  {5, 9}, {6, 0}, {1000, 0}};
    for (const NyanggrassGridCase& c : cases) {
        SCOPED_TRACE(c.param);
        CNyanggrassEffect grass;
        Launch(grass, 1125, kThrowerId, C3dVector{0.0f, 0.0f, 100.0f}, 0, c.param);
        EXPECT_EQ(grass.GetGridSize(), c.gridSize);
        EXPECT_EQ(grass.GetClips().size(), static_cast<size_t>(c.gridSize * c.gridSize));
        grass.Release();
    }
}

TEST_F(ClipProjectileTest, GrassFieldOfLevelFourIsASevenBySevenGridFiveUnitsApart) {
    CNyanggrassEffect grass;
    Launch(grass, 1125, kThrowerId, C3dVector{10.0f, -2.0f, 100.0f}, 0, 4);
    ASSERT_EQ(grass.GetClips().size(), 49u);
    for (size_t k = 0; k < 49; ++k) {
        const CEZ2STRParticle& clip = *grass.GetClips()[k];
        const auto row = static_cast<float>(k / 7);
        const auto column = static_cast<float>(k % 7);
        EXPECT_EQ(clip.pos, C3dVector(10.0f + (column - 3.0f) * 5.0f, -2.0f, 100.0f + (row - 3.0f) * 5.0f))
            << k;
        EXPECT_EQ(clip.effectId, 1125);
        EXPECT_EQ(clip.type, 1);
        EXPECT_EQ(clip.index, 0);
        EXPECT_EQ(clip.subIndex, 0);
        EXPECT_EQ(clip.loopForever, 1);
        EXPECT_TRUE(clip.HasClip());
    }
    EXPECT_EQ(grass.GetClips().front()->pos, C3dVector(-5.0f, -2.0f, 85.0f));
    EXPECT_EQ(grass.GetClips().back()->pos, C3dVector(25.0f, -2.0f, 115.0f));
    grass.Release();
}

TEST_F(ClipProjectileTest, LaunchedGrassStaysWhereItWasLaidAndEndsWithItsOwner) {
    const ClipProjectileTestManager scope;
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    auto* grass = dynamic_cast<CNyanggrassEffect*>(
        manager.LaunchEffect(kThrowerId, 1125, 0.0f, 0.0f, 100.0f, 0, 1, false));
    ASSERT_NE(grass, nullptr);
    ASSERT_EQ(grass->GetClips().size(), 25u);
    m_thrower->m_pos = C3dVector{30.0f, 0.0f, 90.0f};
    for (int32_t frame = 1; frame <= 3; ++frame) manager.ProcessAll();
    manager.RenderAll();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 25u);
    // Every cell is still drawn where it was laid out, from (-10, 0, 90) to
    // (10, 0, 110) (the list is drawn back to front, so look each one up).
    for (int32_t row = 0; row < 5; ++row) {
        for (int32_t column = 0; column < 5; ++column) {
            const mapeffecttest::ScreenVertex expected = Projected(static_cast<float>(5 * (column - 2)), 0.0f,
                                                                   static_cast<float>(100 + 5 * (row - 2)));
            const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const DrawnQuad& quad) {
                const mapeffecttest::ScreenVertex centre = Centre(quad);
                return std::fabs(centre.x - expected.x) < 0.01f && std::fabs(centre.y - expected.y) < 0.01f;
            });
            EXPECT_TRUE(found) << row << ", " << column;
        }
    }
    for (const CEZ2STRParticle* clip : grass->GetClips()) {
        EXPECT_EQ(clip->GetClipFrame(), 3);
        EXPECT_EQ(clip->age, 3);
    }
    EXPECT_EQ(grass->GetClips()[12]->pos, C3dVector(0.0f, 0.0f, 100.0f));

    ASSERT_TRUE(m_world.RemoveActor(kThrowerId));
    manager.ProcessAll();
    EXPECT_EQ(manager.GetLiveEffectCount(), 0u);
}

}  // namespace
