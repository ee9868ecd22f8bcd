#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "resource/CActRes.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;
using testkit::ActionWriter;

TEST(CClientStateTest, OnlyTheFirstHeadgearValueMakesTheSpecialLayer) {
    const CClientState& state = GetClientState();
    EXPECT_TRUE(state.IsSpecialLayerId(0, 0, 331));
    EXPECT_TRUE(state.IsSpecialLayerId(5, 6, 1931));
    EXPECT_FALSE(state.IsSpecialLayerId(331, 1931, 0));
    EXPECT_FALSE(state.IsSpecialLayerId(0, 0, 332));
}

TEST(CClientStateTest, DoramJobsAreSmaller) {
    const CClientState& state = GetClientState();
    EXPECT_FALSE(state.IsDoramJob(4216));
    EXPECT_TRUE(state.IsDoramJob(4217));
    EXPECT_TRUE(state.IsDoramJob(4221));
    EXPECT_FALSE(state.IsDoramJob(4222));
    EXPECT_FLOAT_EQ(GetJobSpriteScale(4219), 0.8f);
    EXPECT_FLOAT_EQ(GetJobSpriteScale(0), 1.0f);
}

TEST(CClientStateTest, EffectStateBitElevenIsTested) {
    EXPECT_TRUE(TestEffectStateBit11(0x800));
    EXPECT_FALSE(TestEffectStateBit11(0x7FF));
    EXPECT_FALSE(IsTimedViewEffectKind2());
}

// Action files whose action 0 has `motions` motions; motion j shows image j.
class CClientStateLayerMotionTest : public testkit::ClientFolderTest {
protected:
    void Load(CActRes& act, int32_t motions, float delay) {
        std::vector<ActionFileMotion> list;
        for (int32_t j = 0; j < motions; ++j) {
            ActionFileClip clip;
            clip.clip.spriteIndex = j;
            ActionFileMotion motion;
            motion.clips = {clip};
            list.push_back(motion);
        }
        const std::string name = "m" + std::to_string(m_files++) + ".act";
        WriteDataFile("sprite/" + name, ActionWriter(0x0205).Action(list).Delays({delay}).Bytes());
        ASSERT_TRUE(act.Load("sprite\\" + name));
    }

    int32_t m_files = 0;
};

TEST_F(CClientStateLayerMotionTest, FrameAdvancesWithTimeWithinTheHeadMotion) {
    CActRes head;
    CActRes layer;
    Load(head, 4, 4.0f);
    Load(layer, 12, 2.9f);  // three frames per head motion, delay 2 (truncated)
    const uint32_t start = m_clock.TimeGetTime();
    struct Step {
        double advanceMs;
        int32_t frame;
    };
    // Head motion 2: frames 6, 7, 8, one per 48 ms, then round again.
    const std::vector<Step> steps = {{0, 6}, {47, 6}, {1, 7}, {48, 8}, {48, 6}};
    for (const Step& step : steps) {
        m_clock.AdvanceMilliseconds(step.advanceMs);
        int32_t frame = -1;
        const CMotion* motion = GetClientState().GetLayerMotion(&head, &layer, 0, 2, start, &frame);
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(frame, step.frame);
        EXPECT_EQ(motion->GetClip(0).spriteIndex, step.frame);
    }
}

TEST_F(CClientStateLayerMotionTest, CountsThatAreNotAWholeMultipleGiveNoMotion) {
    CActRes head;
    CActRes same;
    CActRes odd;
    Load(head, 4, 4.0f);
    Load(same, 4, 4.0f);
    Load(odd, 6, 4.0f);
    int32_t frame = -1;
    EXPECT_EQ(GetClientState().GetLayerMotion(&head, &same, 0, 0, 0, &frame), nullptr);
    EXPECT_EQ(GetClientState().GetLayerMotion(&head, &odd, 0, 0, 0, &frame), nullptr);
    EXPECT_EQ(GetClientState().GetLayerMotion(nullptr, &odd, 0, 0, 0, &frame), nullptr);
    EXPECT_EQ(frame, -1);
}

TEST_F(CClientStateLayerMotionTest, ZeroOrNegativeDelayRunsAtTheDefaultPace) {
    CActRes head;
    CActRes layer;
    Load(head, 1, 4.0f);
    Load(layer, 2, -3.0f);
    const uint32_t start = m_clock.TimeGetTime();
    m_clock.AdvanceMilliseconds(96);  // one step of 4 x 24 ms
    int32_t frame = -1;
    ASSERT_NE(GetClientState().GetLayerMotion(&head, &layer, 0, 0, start, &frame), nullptr);
    EXPECT_EQ(frame, 1);
}

}  // namespace
