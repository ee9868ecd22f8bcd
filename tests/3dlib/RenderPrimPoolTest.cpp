#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "3dlib/RenderPrimPool.h"

namespace {

// The records that ForEachLent visits, in turn.
std::vector<int*> LentRecords(RenderPrimPool<int>& pool) {
    std::vector<int*> lent;
    pool.ForEachLent([&lent](int& record) { lent.push_back(&record); });
    return lent;
}

TEST(RenderPrimPoolTest, RunsFollowOneAnotherWithinABlock) {
    RenderPrimPool<int> pool(8);
    int* first = pool.TakeRun(3);
    int* second = pool.TakeRun(2);
    int* single = pool.Take();
    EXPECT_EQ(second, first + 3);
    EXPECT_EQ(single, first + 5);
    EXPECT_EQ(pool.TakeRun(0), first + 6);
    EXPECT_EQ(LentRecords(pool).size(), 6u);
}

TEST(RenderPrimPoolTest, ARunThatDoesNotFitMovesOnToABlockLargeEnoughAndNeverSplits) {
    RenderPrimPool<int> pool(4);
    int* first = pool.TakeRun(3);
    // One record is left in the first block: the run of two starts a block of its own.
    int* moved = pool.TakeRun(2);
    EXPECT_NE(moved, first + 3);
    // Blocks as large as the pool so far come next (4, then 8, ...) until one holds 11 records.
    int* large = pool.TakeRun(11);
    for (int i = 0; i < 11; ++i) large[i] = 100 + i;
    for (int i = 0; i < 3; ++i) first[i] = i;
    moved[0] = 50;
    moved[1] = 51;
    for (int i = 0; i < 11; ++i) EXPECT_EQ(large[i], 100 + i) << i;
    EXPECT_EQ(moved[0], 50);
    // Every record of the blocks before the last counts as lent, the ones passed over too.
    const std::vector<int*> lent = LentRecords(pool);
    ASSERT_FALSE(lent.empty());
    EXPECT_EQ(lent.back(), large + 10);
    EXPECT_EQ(lent.front(), first);
}

TEST(RenderPrimPoolTest, GivenBackRecordsAreLentAgainAndRewindLendsTheSameRecords) {
    RenderPrimPool<int> pool(16);
    int* first = pool.TakeRun(5);
    int* run = pool.TakeRun(6);
    pool.GiveBack(4);
    EXPECT_EQ(pool.Take(), run + 2);
    EXPECT_EQ(LentRecords(pool).size(), 8u);
    pool.GiveBack(1);
    EXPECT_EQ(pool.TakeRun(3), run + 2);
    EXPECT_EQ(LentRecords(pool).size(), 10u);

    pool.Rewind();
    EXPECT_TRUE(LentRecords(pool).empty());
    EXPECT_EQ(pool.TakeRun(5), first);
    EXPECT_EQ(pool.TakeRun(6), run);
}

}  // namespace
