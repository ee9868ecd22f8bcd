#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "actor/CPc.h"
#include "app/CClientState.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMgr.h"
#include "effect/CTriangleShotArrow.h"
#include "effect/ClipParticleEffectFixture.h"

namespace {

constexpr const char* kArrowClip = "new_triangleshot\\new_triangleshot_arrow\\new_triangleshot_arrow.str";
constexpr int32_t kArrowTargetId = 78;

// The owner at (0, 0, 50) shoots at character 78.
class CTriangleShotArrowTest : public clipparticletest::ClipParticleEffectTest {
protected:
    void SetUp() override {
        ClipParticleEffectTest::SetUp();
        WriteClip(kArrowClip, 20);
        m_target = new CPc();
        m_target->m_id = kArrowTargetId;
        m_target->m_job = 1;
        m_world.AddActor(m_target);
    }
    CTriangleShotArrow* Shoot(const C3dVector& targetPos, int32_t targetId = kArrowTargetId) {
        m_target->m_pos = targetPos;
        return dynamic_cast<CTriangleShotArrow*>(
            Manager().LaunchEffect(kOwnerId, 1324, 0.0f, 0.0f, 50.0f, targetId, -1, false));
    }

    CPc* m_target = nullptr;
};

TEST_F(CTriangleShotArrowTest, ALongShotFliesAnEighthOfTheWayAFrameAndEndsAfterFlightFrameEight) {
    CTriangleShotArrow* arrow = Shoot(C3dVector{0.0f, 0.0f, 110.0f});
    ASSERT_NE(arrow, nullptr);
    CEZ2STRParticle* clip = arrow->GetClipParticle();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetClipName(), kArrowClip);
    EXPECT_EQ(clip->loopForever, 1);
    EXPECT_EQ(clip->renderFlags, 5);
    // From (0, -10, 50) to (0, -10, 110): 60 units, 7.5 a frame, starting 4
    // along at z 54; the flight heads along +z (90 degrees), so the clip
    // turns by 360 - 90.
    EXPECT_FLOAT_EQ(clip->clipRotation, 270.0f);
    EXPECT_FLOAT_EQ(arrow->m_pos.z, 54.0f);

    // Frames 1 to 9 show flight frames 0 to 8; the tenth pass retires it.
    for (int32_t frame = 1; frame <= 10; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<mapeffecttest::DrawnQuad> drawn = RunFrame();
        if (frame == 10) {
            EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
            EXPECT_TRUE(drawn.empty());
            break;
        }
        const C3dVector expected{0.0f, -10.0f, 54.0f + 7.5f * static_cast<float>(frame - 1)};
        EXPECT_EQ(arrow->GetStep(), frame);
        EXPECT_NEAR(arrow->m_pos.z, expected.z, 1e-4f);
        EXPECT_FLOAT_EQ(clip->pos.y, -10.0f);
        EXPECT_NEAR(clip->pos.z, expected.z, 1e-4f);
        EXPECT_EQ(clip->GetClipFrame(), frame);
        ASSERT_EQ(drawn.size(), 1u);
        const TLVERTEX centre = ProjectedClipPoint(expected);
        EXPECT_NEAR(clip->GetAnchor().y, centre.y, 0.01f);  // no lift
        ExpectClipSquare(drawn[0], centre.x, centre.y, centre.rhw);
    }
}

struct ArrowShotCase {
    const char* what;
    C3dVector target;
    float speedScale;
    C3dVector start;
    C3dVector stepVec;
    float clipRotation;
    int32_t lastStep;  // the last step count at which the arrow lives
};

TEST_F(CTriangleShotArrowTest, TheShotsGeometryByTarget) {
    const ArrowShotCase cases[] = {
        {"short shot along -x: 20 units, scale 2, 5 a frame, turned half round",
         {-20.0f, 0.0f, 50.0f},
         2.0f,
         {-4.0f, -10.0f, 50.0f},
         {-5.0f, 0.0f, 0.0f},
         180.0f,
         4},
        {"10 units: scale 4, 5 a frame, two steps",
         {0.0f, 0.0f, 60.0f},
         4.0f,
         {0.0f, -10.0f, 54.0f},
         {0.0f, 0.0f, 5.0f},
         270.0f,
         2},
        {"3-4-5 diagonal of 50 units",
         {30.0f, 0.0f, 90.0f},
         1.0f,
         {2.4f, -10.0f, 53.2f},
         {3.75f, 0.0f, 5.0f},
         306.86990f,
         8},
        {"towards -z: -90 degrees plus 360",
         {0.0f, 0.0f, 30.0f},
         2.0f,
         {0.0f, -10.0f, 46.0f},
         {0.0f, 0.0f, -5.0f},
         90.0f,
         4},
    };
    for (const ArrowShotCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTriangleShotArrow* arrow = Shoot(c.target);
        ASSERT_NE(arrow, nullptr);
        EXPECT_FLOAT_EQ(arrow->GetSpeedScale(), c.speedScale);
        EXPECT_NEAR(arrow->GetStartPos().x, c.start.x, 1e-4f);
        EXPECT_NEAR(arrow->GetStartPos().y, c.start.y, 1e-4f);
        EXPECT_NEAR(arrow->GetStartPos().z, c.start.z, 1e-4f);
        EXPECT_NEAR(arrow->GetStepVec().x, c.stepVec.x, 1e-4f);
        EXPECT_NEAR(arrow->GetStepVec().z, c.stepVec.z, 1e-4f);
        EXPECT_NEAR(arrow->GetClipParticle()->clipRotation, c.clipRotation, 1e-3f);
        for (int32_t step = 0; step <= c.lastStep; ++step) {
            EXPECT_TRUE(arrow->IsAlive()) << step;
            arrow->Process();
        }
        EXPECT_FALSE(arrow->IsAlive());
        // The last flight frame shown: start + lastStep steps.
        EXPECT_NEAR(arrow->m_pos.x, c.start.x + c.stepVec.x * static_cast<float>(c.lastStep), 1e-3f);
        EXPECT_NEAR(arrow->m_pos.z, c.start.z + c.stepVec.z * static_cast<float>(c.lastStep), 1e-3f);
        Manager().ClearAll();
        Manager().FlushDeletes();
    }
}

TEST_F(CTriangleShotArrowTest, TheCameraRotationTurnsTheClip) {
    m_view.SetDestLongitude(30.0f);
    for (int32_t step = 0; step < 30; ++step) m_view.Update();
    const float rotation = m_mode.GetCameraRotation();
    ASSERT_GT(rotation, 0.0f);
    CTriangleShotArrow* arrow = Shoot(C3dVector{0.0f, 0.0f, 110.0f});
    ASSERT_NE(arrow, nullptr);
    EXPECT_NEAR(arrow->GetClipParticle()->clipRotation, 360.0f - (90.0f + rotation), 1e-3f);
}

TEST_F(CTriangleShotArrowTest, ADelayedArrowWaitsOnTheSpotSixteenMillisecondsAFrame) {
    CTriangleShotArrow* arrow = Shoot(C3dVector{0.0f, 0.0f, 110.0f});
    ASSERT_NE(arrow, nullptr);
    arrow->SetStrDelay(40);
    CEZ2STRParticle* clip = arrow->GetClipParticle();
    const int32_t delays[] = {24, 8, -8};
    for (int32_t delay : delays) {
        RunFrame();
        EXPECT_EQ(arrow->GetDelayMs(), delay);
        EXPECT_EQ(arrow->GetStep(), 0);
        EXPECT_EQ(clip->GetClipFrame(), 0);
    }
    RunFrame();
    EXPECT_EQ(arrow->GetStep(), 1);
    EXPECT_FLOAT_EQ(clip->pos.z, 54.0f);  // flight frame 0
    EXPECT_EQ(clip->GetClipFrame(), 1);
}

TEST_F(CTriangleShotArrowTest, WithoutATargetOrWithItOnTheLaunchPointThereIsNoShot) {
    // No target: the flight would head for the world's origin.
    CTriangleShotArrow* untargeted = Shoot(C3dVector{0.0f, 0.0f, 110.0f}, 0);
    ASSERT_NE(untargeted, nullptr);
    EXPECT_FALSE(untargeted->HasFlight());
    // The target on the launch point: no direction.
    CTriangleShotArrow* onTheSpot = Shoot(C3dVector{0.0f, 0.0f, 50.0f});
    ASSERT_NE(onTheSpot, nullptr);
    EXPECT_FALSE(onTheSpot->HasFlight());
    for (const CTriangleShotArrow* arrow : {untargeted, onTheSpot}) {
        EXPECT_FALSE(std::isnan(arrow->GetStepVec().x));
        EXPECT_FALSE(std::isnan(arrow->GetSpeedScale()));
        EXPECT_FALSE(std::isnan(arrow->GetClipParticle()->clipRotation));
    }
    // Both end at the first pass and never draw.
    EXPECT_TRUE(RunFrame().empty());
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
}

TEST_F(CTriangleShotArrowTest, ReducedEffectsTakeTheLighterClip) {
    GetClientState().m_minEffect = 1;
    CTriangleShotArrow* arrow = Shoot(C3dVector{0.0f, 0.0f, 110.0f});
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetClipParticle()->GetClipName(),
              "mineffect\\new_triangleshot\\new_triangleshot_arrow\\new_triangleshot_arrow.str");
}

}  // namespace
