#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CTetraBallEffect.h"
#include "effect/ClipParticleEffectFixture.h"

namespace {

constexpr const char* kTetraWaterClip = "tetravortex\\tetra_ball_04_water\\tetra_04_water.str";
constexpr const char* kTetraFireClip = "tetravortex\\tetra_ball_01_fire\\tetra_01_fire.str";
constexpr const char* kTetraWindClip = "tetravortex\\tetra_ball_02_wind\\tetra_02_wind.str";
constexpr const char* kTetraEarthClip = "tetravortex\\tetra_ball_03_earth\\tetra_03_earth.str";
// Every ball clip plays 10 frames and loops.
constexpr int32_t kTetraClipFrames = 10;

class CTetraBallEffectTest : public clipparticletest::ClipParticleEffectTest {
protected:
    void SetUp() override {
        ClipParticleEffectTest::SetUp();
        for (const char* clip : {kTetraWaterClip, kTetraFireClip, kTetraWindClip, kTetraEarthClip})
            WriteClip(clip, kTetraClipFrames);
    }
    CTetraBallEffect* LaunchBalls(int32_t kind) {
        return dynamic_cast<CTetraBallEffect*>(
            Manager().LaunchEffect(kOwnerId, kind, 0.0f, 0.0f, 50.0f, 0, -1, false));
    }
};

TEST_F(CTetraBallEffectTest, EachKindPlaysItsOwnLoopingClipInSlotZero) {
    struct KindCase {
        int32_t kind;
        const char* clip;
    };
    for (const KindCase c : {KindCase{1262, kTetraFireClip}, KindCase{1263, kTetraWaterClip},
                             KindCase{1264, kTetraWindClip}, KindCase{1265, kTetraEarthClip}}) {
        SCOPED_TRACE(c.kind);
        CTetraBallEffect* balls = LaunchBalls(c.kind);
        ASSERT_NE(balls, nullptr);
        EXPECT_TRUE(balls->m_isPersistent);
        ASSERT_NE(balls->GetBallClip(0), nullptr);
        EXPECT_EQ(balls->GetBallClip(0)->GetClipName(), c.clip);
        EXPECT_TRUE(balls->GetBallClip(0)->HasClip());
        EXPECT_EQ(balls->GetBallClip(0)->loopForever, 1);
        EXPECT_EQ(balls->GetBallClip(0)->renderFlags, 5);
        EXPECT_EQ(balls->CountBalls(), 1);
        // A second launch of the id for the owner finds the running effect.
        EXPECT_EQ(LaunchBalls(c.kind), balls);
    }
}

TEST_F(CTetraBallEffectTest, BallsFollowTheOwnerLoopAndAreDrawnSlotZeroFirst) {
    CTetraBallEffect* balls = LaunchBalls(1263);
    ASSERT_NE(balls, nullptr);
    balls->AddBall(1262, 4);
    CEZ2STRParticle* water = balls->GetBallClip(0);
    CEZ2STRParticle* fire = balls->GetBallClip(4);
    ASSERT_NE(fire, nullptr);
    // Two balls: slot 0 from frame 0, slot 4 skipped on by 4/2 of 10 frames,
    // which the looping clip takes as 20 frames: twice round, back at frame 0
    // of its third play (frame 10 of the second is the restart).
    EXPECT_EQ(water->GetClipFrame(), 0);
    EXPECT_EQ(fire->GetClipFrame(), 10);

    // Frame by frame: both clips sit on the owner and advance one frame; both
    // are drawn as one square each around the owner's projected point.
    struct BallFrame {
        float ownerX;
        int32_t waterFrame;
        int32_t fireFrame;
    };
    const BallFrame frames[] = {{0.0f, 1, 1}, {2.0f, 2, 2}, {4.0f, 3, 3}};
    for (const BallFrame& frame : frames) {
        SCOPED_TRACE(frame.ownerX);
        m_owner->m_pos.x = frame.ownerX;
        const std::vector<mapeffecttest::DrawnQuad> drawn = RunFrame();
        EXPECT_FLOAT_EQ(water->pos.x, frame.ownerX);
        EXPECT_FLOAT_EQ(fire->pos.x, frame.ownerX);
        EXPECT_EQ(water->GetClipFrame(), frame.waterFrame);
        EXPECT_EQ(fire->GetClipFrame(), frame.fireFrame);
        EXPECT_EQ(water->age, fire->age);
        ASSERT_EQ(drawn.size(), 2u);
        const TLVERTEX centre = ProjectedClipPoint(C3dVector{frame.ownerX, 0.0f, 50.0f});
        ExpectClipSquare(drawn[0], centre.x, centre.y, centre.rhw);
        ExpectClipSquare(drawn[1], centre.x, centre.y, centre.rhw);
    }
    // The water clip loops: ten more frames bring it round to frame 3 again.
    for (int32_t step = 0; step < kTetraClipFrames; ++step) Manager().ProcessAll();
    EXPECT_EQ(water->GetClipFrame(), 3);
    EXPECT_EQ(water->life, 0.0f);
}

TEST_F(CTetraBallEffectTest, PhasesSpreadByTheSlotNumberOverTheBallCount) {
    CTetraBallEffect* balls = LaunchBalls(1262);
    ASSERT_NE(balls, nullptr);
    for (int32_t step = 0; step < 4; ++step) Manager().ProcessAll();
    // One ball: no spreading, the clip plays on where it was.
    EXPECT_EQ(balls->GetBallClip(0)->GetClipFrame(), 4);

    // A second ball in slot 3 rewinds slot 0 to phase 0 and moves slot 3 on
    // by 3/2 of its 10 frames: 15 advances, one play and 5 frames.
    balls->AddBall(1264, 3);
    EXPECT_EQ(balls->GetBallClip(0)->GetClipFrame(), 0);
    EXPECT_EQ(balls->GetBallClip(3)->GetClipFrame(), 5);

    // Three balls (slots 0, 1, 3): 0, 1/3 and 3/3 of 10 frames, cut to 0, 3 and 10.
    balls->AddBall(1265, 1);
    EXPECT_EQ(balls->GetBallClip(0)->GetClipFrame(), 0);
    EXPECT_EQ(balls->GetBallClip(1)->GetClipFrame(), 3);
    EXPECT_EQ(balls->GetBallClip(3)->GetClipFrame(), 10);

    // Removing slot 0 leaves slots 1 and 3: 1/2 and 3/2 of 10 frames.
    balls->RemoveBall(0);
    EXPECT_EQ(balls->GetBallClip(0), nullptr);
    EXPECT_EQ(balls->CountBalls(), 2);
    EXPECT_EQ(balls->GetBallClip(1)->GetClipFrame(), 5);
    EXPECT_EQ(balls->GetBallClip(3)->GetClipFrame(), 5);
}

TEST_F(CTetraBallEffectTest, SlotsTakeGiveBackAndMoveTheirClips) {
    CTetraBallEffect* balls = LaunchBalls(1263);
    ASSERT_NE(balls, nullptr);
    CEZ2STRParticle* first = balls->GetBallClip(0);

    // Slot 0 stays where it is; another slot takes slot 0's clip as it is.
    for (int32_t step = 0; step < 3; ++step) Manager().ProcessAll();
    balls->MoveFirstBall(0);
    EXPECT_EQ(balls->GetBallClip(0), first);
    balls->MoveFirstBall(2);
    EXPECT_EQ(balls->GetBallClip(0), nullptr);
    EXPECT_EQ(balls->GetBallClip(2), first);
    EXPECT_EQ(balls->GetBallKind(2), 1263);
    EXPECT_EQ(first->GetClipFrame(), 3);  // no phase spreading

    // A ball added on a filled slot gives the old clip back to its pool
    // before it takes one, so it gets the same particle back.
    balls->AddBall(1262, 2);
    EXPECT_EQ(balls->GetBallClip(2), first);
    EXPECT_EQ(first->GetClipName(), kTetraFireClip);
    EXPECT_EQ(balls->GetBallKind(2), 1262);
    EXPECT_EQ(balls->CountBalls(), 1);

    // Slots outside 0..4 and an empty slot change nothing; a kind that is no ball takes a slot without a
    // clip.
    balls->AddBall(1262, 5);
    balls->AddBall(1262, -1);
    balls->RemoveBall(7);
    balls->RemoveBall(3);
    balls->MoveFirstBall(9);
    EXPECT_EQ(balls->CountBalls(), 1);
    balls->AddBall(999, 4);
    ASSERT_NE(balls->GetBallClip(4), nullptr);
    EXPECT_FALSE(balls->GetBallClip(4)->HasClip());
    EXPECT_EQ(balls->CountBalls(), 2);

    // Removing a ball gives its clip back: the next clip taken is that one.
    CEZ2STRParticle* removed = balls->GetBallClip(4);
    balls->RemoveBall(4);
    EXPECT_EQ(GetEZ2STRParticle(0.0f, 0.0f, 0.0f, 5), removed);
    ReleaseParticle(removed);
}

TEST_F(CTetraBallEffectTest, TheEffectEndsWithItsOwnerAndGivesEveryClipBack) {
    CTetraBallEffect* balls = LaunchBalls(1264);
    ASSERT_NE(balls, nullptr);
    balls->AddBall(1263, 1);
    balls->AddBall(1265, 2);
    const std::vector<CEZ2STRParticle*> clips = {balls->GetBallClip(0), balls->GetBallClip(1),
                                                 balls->GetBallClip(2)};
    RunFrame();
    EXPECT_EQ(Manager().GetLiveEffectCount(), 1u);
    ASSERT_TRUE(m_world.RemoveActor(kOwnerId));
    m_owner = nullptr;
    Manager().ProcessAll();
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
    Manager().FlushDeletes();
    // The three clips are back in the pool, in slot order.
    for (CEZ2STRParticle* clip : clips) {
        CEZ2STRParticle* again = GetEZ2STRParticle(0.0f, 0.0f, 0.0f, 5);
        EXPECT_EQ(again, clip);
        ReleaseParticle(again);
    }
}

}  // namespace
