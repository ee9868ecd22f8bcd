/*
 * Runs HealColumn frame by frame and compares which primitive ids it launches at each frame, for
 * kinds 0, 1 and 2 and for one kind it does not know. The launch timetable is gathered first;
 * afterwards the first primitive in the list, the column from frame 0, is inspected for its wall
 * settings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RoutineFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

class HealColumnTest : public routinetest::RoutineTest {
protected:
    // The primitive ids the column launches at each of the frames 0..last.
    static std::vector<std::vector<int32_t>> LaunchesByFrame(CMorEffect& effect, int8_t kind, int32_t last) {
        // One entry per frame, so the index is the frame number; an empty entry means that nothing
        // was launched. The last frame is included.
        std::vector<std::vector<int32_t>> frames;
        for (int32_t frame = 0; frame <= last; ++frame) {
            frames.push_back(PrimIds(RunFrame(
                effect, frame, [kind](CMorEffect& e) { e.HealColumn("effect\\ring_white.tga", kind); })));
        }
        return frames;
    }
};

TEST_F(HealColumnTest, KindZeroRaisesFourWallsThenSparklesEverySixFrames) {
    CMorEffect* effect = &Launch(313);
    ASSERT_NE(effect, nullptr);
    // Must be set before frame 0 runs, because the column takes its life time from it.
    effect->m_duration = 100;
    const std::vector<std::vector<int32_t>> frames = LaunchesByFrame(*effect, 0, 50);
    for (int32_t frame = 0; frame <= 50; ++frame) {
        std::vector<int32_t> expected;
        if (frame == 0) expected = {60};
        // Sparkles come at 6, 12 and so on up to 48, eight in all. Every other frame after 0 is
        // expected to be empty, which also catches launches off the beat.
        if (frame >= 6 && frame <= 48 && frame % 6 == 0) expected = {59};
        EXPECT_EQ(frames[static_cast<size_t>(frame)], expected) << "frame " << frame;
    }
    const CEffectPrim& column = *effect->GetPrimList().front();
    EXPECT_FLOAT_EQ(column.m_scale, 9.0f);
    EXPECT_EQ(column.m_lifeTime, 100);
    // (height, angle, radius, tilt) of the two tall walls, then the low ones' fixed values.
    EXPECT_FLOAT_EQ(column.m_layer[0].size, 60.0f);
    // The two tall walls face each other at 0 and 180.
    EXPECT_EQ(column.m_layer[0].angle, 0);
    EXPECT_FLOAT_EQ(column.m_layer[0].fvalue, 4.6f);
    EXPECT_EQ(column.m_layer[0].word, 90);
    EXPECT_EQ(column.m_layer[1].angle, 180);
    EXPECT_FLOAT_EQ(column.m_layer[1].fvalue, 5.0f);
    EXPECT_FLOAT_EQ(column.m_layer[2].size, 12.0f);
    EXPECT_EQ(column.m_layer[2].word, 50);
    EXPECT_FLOAT_EQ(column.m_layer[3].fvalue, 5.2f);
    EXPECT_EQ(column.m_layer[3].word, 48);
    // These settings are common to tall and low walls alike; alpha 0 means that they start out
    // invisible.
    for (const PrimLayer& layer : column.m_layer) {
        EXPECT_EQ(layer.state, 1);
        EXPECT_EQ(layer.spin, 360);
        EXPECT_EQ(layer.alpha, 0);
        EXPECT_EQ(layer.viewAngle, 60);
    }
}

TEST_F(HealColumnTest, KindOneAddsAnInnerColumnAndMoreSparkles) {
    CMorEffect* effect = &Launch(325);
    ASSERT_NE(effect, nullptr);
    const std::vector<std::vector<int32_t>> frames = LaunchesByFrame(*effect, 1, 50);
    EXPECT_EQ(frames[0], std::vector<int32_t>{60});
    EXPECT_EQ(frames[1], std::vector<int32_t>{60});
    // A beat of nine frames counted from frame 2.
    for (const int32_t frame : {2, 11, 20, 29, 38, 47})
        EXPECT_EQ(frames[static_cast<size_t>(frame)].size(), 1u);
    // Frame 12 is not on the nine-frame beat, which goes from 11 to 20, so this launch belongs to
    // a second rhythm.
    EXPECT_EQ(frames[12], (std::vector<int32_t>{59}));
    EXPECT_TRUE(frames[13].empty());
    // The outer column is launched at frame 0 and the inner one at frame 1, so the front of the
    // list is the outer.
    const CEffectPrim& outer = *effect->GetPrimList().front();
    EXPECT_EQ(outer.m_layer[0].viewAngle, 40);
    EXPECT_FLOAT_EQ(outer.m_layer[2].size, 18.0f);
}

TEST_F(HealColumnTest, KindTwoIsOneSmallerColumnAndOtherKindsNothing) {
    CMorEffect* effect = &Launch(253);
    ASSERT_NE(effect, nullptr);
    const std::vector<std::vector<int32_t>> frames = LaunchesByFrame(*effect, 2, 20);
    EXPECT_EQ(frames[0], std::vector<int32_t>{60});
    for (int32_t frame = 1; frame <= 20; ++frame) EXPECT_TRUE(frames[static_cast<size_t>(frame)].empty());
    EXPECT_FLOAT_EQ(effect->GetPrimList().front()->m_scale, 4.0f);

    // The same effect id as in the kind 0 test, so the silence is due to the kind alone. Twelve
    // frames are enough: kind 0 would have launched at 0, 6 and 12.
    CMorEffect* unknown = &Launch(313);
    ASSERT_NE(unknown, nullptr);
    for (const std::vector<int32_t>& launched : LaunchesByFrame(*unknown, 3, 12))
        EXPECT_TRUE(launched.empty());
}

}  // namespace
