#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "platform/PixelFormats.h"
#include "platform/native/GlDrawQueue.h"
#include "platform/native/GlSurface.h"

namespace {

using namespace platform;

// One draw of a case: which of three textures and two targets it uses, and its box.
struct QueuedDraw {
    int texture;
    int target;
    GlScreenBox box;
};

struct DrawQueueCase {
    const char* name;
    std::vector<QueuedDraw> draws;
    std::vector<size_t> batches;  // the batch each draw ends up in
};

class GlDrawQueueTest : public ::testing::TestWithParam<DrawQueueCase> {
protected:
    // Surfaces only stand for themselves here: no GL is reached.
    std::unique_ptr<GlSurface> MakeSurface() {
        return std::make_unique<GlSurface>(shared, 8, 8, kFormatArgb8888, SurfaceKind::Texture, 1, true);
    }

    std::shared_ptr<GlSharedState> shared = std::make_shared<GlSharedState>();
};

TEST_P(GlDrawQueueTest, DrawsJoinAnEarlierBatchOnlyPastBatchesThatMissTheirPixels) {
    const DrawQueueCase& test = GetParam();
    std::unique_ptr<GlSurface> textures[3] = {MakeSurface(), MakeSurface(), MakeSurface()};
    std::unique_ptr<GlSurface> targets[2] = {MakeSurface(), MakeSurface()};
    GlDrawQueue queue;
    std::vector<GlBatch*> assigned;
    for (const QueuedDraw& draw : test.draws) {
        GlDrawState state;
        state.textures[0] = textures[draw.texture].get();
        state.target = targets[draw.target].get();
        GlBatch& batch = queue.BatchFor(state, draw.box);
        EXPECT_EQ(batch.state, state) << test.name;
        batch.indices.push_back(static_cast<uint32_t>(assigned.size()));
        assigned.push_back(&batch);
    }
    ASSERT_EQ(assigned.size(), test.batches.size()) << test.name;
    size_t used = 0;
    for (size_t draw = 0; draw < test.batches.size(); ++draw) {
        ASSERT_LT(test.batches[draw], queue.GetBatchCount()) << test.name << ", draw " << draw;
        used = std::max(used, test.batches[draw] + 1);
    }
    EXPECT_EQ(queue.GetBatchCount(), used) << test.name;
    // The draws of each batch, in the order given.
    for (size_t index = 0; index < queue.GetBatchCount(); ++index) {
        std::vector<uint32_t> expected;
        for (size_t draw = 0; draw < test.batches.size(); ++draw) {
            if (test.batches[draw] == index) expected.push_back(static_cast<uint32_t>(draw));
        }
        EXPECT_EQ(queue.GetBatch(index).indices, expected) << test.name << ", batch " << index;
    }
}

constexpr GlScreenBox kLeft{0, 0, 10, 10};
constexpr GlScreenBox kMiddle{20, 0, 30, 10};
constexpr GlScreenBox kRight{40, 0, 50, 10};
constexpr GlScreenBox kOverMiddle{25, 5, 35, 15};
constexpr GlScreenBox kBelow{0, 40, 10, 50};

INSTANTIATE_TEST_SUITE_P(
    Cases, GlDrawQueueTest,
    ::testing::Values(
        DrawQueueCase{"equal states in a row", {{0, 0, kLeft}, {0, 0, kMiddle}}, {0, 0}},
        DrawQueueCase{"past a batch elsewhere", {{0, 0, kLeft}, {1, 0, kMiddle}, {0, 0, kRight}}, {0, 1, 0}},
        DrawQueueCase{
            "behind a batch it overlaps", {{0, 0, kLeft}, {1, 0, kMiddle}, {0, 0, kOverMiddle}}, {0, 1, 2}},
        DrawQueueCase{"edges that only meet do not overlap",
                      {{0, 0, kLeft}, {1, 0, {10, 0, 20, 10}}, {0, 0, {20, 0, 30, 10}}},
                      {0, 1, 0}},
        DrawQueueCase{"the latest batch with equal states",
                      {{0, 0, kLeft}, {1, 0, kMiddle}, {0, 0, kOverMiddle}, {0, 0, kBelow}},
                      {0, 1, 2, 2}},
        DrawQueueCase{"never past a batch of another target",
                      {{0, 0, kLeft}, {1, 1, kMiddle}, {0, 0, kRight}},
                      {0, 1, 2}},
        DrawQueueCase{"a box of everything stays behind",
                      {{0, 0, kLeft}, {1, 0, kMiddle}, {0, 0, GlScreenBox::Everything()}},
                      {0, 1, 2}},
        DrawQueueCase{"past two batches",
                      {{0, 0, kLeft}, {1, 0, kMiddle}, {2, 0, kRight}, {0, 0, kBelow}},
                      {0, 1, 2, 0}},
        DrawQueueCase{"past one batch, behind the one it overlaps",
                      {{0, 0, kLeft}, {1, 0, kMiddle}, {2, 0, kRight}, {0, 0, kOverMiddle}},
                      {0, 1, 2, 3}}));

// A batch that holds more draws than it keeps boxes for still keeps the
// draws after it from moving past any of its pixels.
TEST(GlDrawQueueBoundsTest, ABatchOfManyDrawsStillStopsDrawsThatOverlapIt) {
    auto shared = std::make_shared<GlSharedState>();
    GlSurface first(shared, 8, 8, kFormatArgb8888, SurfaceKind::Texture, 1, false);
    GlSurface second(shared, 8, 8, kFormatArgb8888, SurfaceKind::Texture, 1, false);
    GlDrawState firstState;
    firstState.textures[0] = &first;
    GlDrawState secondState;
    secondState.textures[0] = &second;
    GlDrawQueue queue;
    queue.BatchFor(firstState, {0, 0, 4, 4});
    for (int32_t i = 0; i < 100; ++i) queue.BatchFor(secondState, {10 + i * 10, 0, 14 + i * 10, 4});
    // Overlaps the 51st draw of the second batch.
    queue.BatchFor(firstState, {512, 2, 516, 6});
    EXPECT_EQ(queue.GetBatchCount(), 3u);
}

// The pixels two boxes share, and how many there are; boxes that only touch
// at an edge share none, since right and bottom are not in a box.
struct BoxIntersectionCase {
    GlScreenBox first;
    GlScreenBox second;
    GlScreenBox shared;
    int64_t sharedPixels;
};

TEST(GlScreenBoxTest, IntersectionKeepsThePixelsInBoth) {
    const BoxIntersectionCase cases[] = {
        {{0, 0, 10, 10}, {5, 2, 20, 8}, {5, 2, 10, 8}, 30},
        {{5, 2, 20, 8}, {0, 0, 10, 10}, {5, 2, 10, 8}, 30},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, 4},
        {{-4, -4, 2, 2}, {0, 0, 1024, 768}, {0, 0, 2, 2}, 4},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, 0},
        {{0, 0, 10, 10}, {0, 12, 10, 20}, {0, 12, 10, 10}, 0},
        {{0, 0, 70000, 70000}, GlScreenBox::Everything(), {0, 0, 70000, 70000}, int64_t{70000} * 70000},
    };
    for (const BoxIntersectionCase& c : cases) {
        const GlScreenBox shared = c.first.Intersection(c.second);
        EXPECT_EQ(shared, c.shared) << c.first.left << "," << c.first.top << " with " << c.second.left << ","
                                    << c.second.top;
        EXPECT_EQ(shared.Area(), c.sharedPixels);
        EXPECT_EQ(shared.Area() > 0, c.first.Overlaps(c.second));
    }
    // A draw whose corners are not finite may touch any pixel: its box's
    // sides count as the largest int32_t, so that the area fits.
    const int64_t side = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(GlScreenBox::Everything().Area(), side * side);
    EXPECT_EQ((GlScreenBox{-10, 0, std::numeric_limits<int32_t>::max(), 2}.Area()), side * 2);
}

}  // namespace
