#include "platform/RandomSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sequences of the Windows C runtime's rand(), worked out from its constants.
TEST(CRuntimeRandomTest, UnseededSequenceMatchesTheRuntime) {
    platform::CRuntimeRandom random;
    const std::vector<int> expected = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int value : expected) EXPECT_EQ(random.Rand(), value);
}

TEST(CRuntimeRandomTest, SeedRestartsTheSequence) {
    platform::CRuntimeRandom random;
    random.Seed(0);
    EXPECT_EQ(random.Rand(), 38);
    EXPECT_EQ(random.Rand(), 7719);
    random.Seed(1);
    EXPECT_EQ(random.Rand(), 41);
}

}  // namespace
