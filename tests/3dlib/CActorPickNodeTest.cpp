#include <gtest/gtest.h>

#include <memory>

#include "3dlib/CActorPickNode.h"

namespace {

std::unique_ptr<PICK_ENTRY> Entry(float left, float top, float right, float bottom, float depth, int32_t id) {
    auto entry = std::make_unique<PICK_ENTRY>();
    entry->left = left;
    entry->top = top;
    entry->right = right;
    entry->bottom = bottom;
    entry->depth = depth;
    entry->depthAgain = depth;
    entry->id = id;
    return entry;
}

int32_t PickedId(const CActorPickNode& root, int32_t x, int32_t y) {
    const PICK_ENTRY* entry = root.Pick(x, y);
    return entry == nullptr ? -1 : entry->id;
}

TEST(CActorPickNodeTest, BuildSplitsAtHalfTheFarCorner) {
    CActorPickNode root;
    root.Build(1, 0, 0, 640, 480);
    ASSERT_TRUE(root.HasChildren());
    for (int32_t i = 0; i < 4; ++i) EXPECT_FALSE(root.GetChild(i)->HasChildren());
    struct Case {
        int32_t x, y, child;
    };
    const Case cases[] = {{320, 240, 0}, {321, 240, 1}, {321, 241, 2},
                          {320, 241, 3}, {0, 479, 3},   {639, 0, 1}};
    for (const Case& c : cases) EXPECT_EQ(root.ChildIndexOf(c.x, c.y), c.child) << c.x << "," << c.y;
}

TEST(CActorPickNodeTest, InsertRoutesByTruncatedTopLeftCorner) {
    CActorPickNode root;
    root.Build(1, 0, 0, 640, 480);
    root.Insert(Entry(320.9f, 100, 400, 200, 1, 1));  // truncates to 320: left half
    root.Insert(Entry(321.0f, 300, 400, 350, 1, 2));
    root.Insert(Entry(10, 241, 50, 300, 1, 3));
    EXPECT_EQ(root.GetChild(0)->GetEntries().size(), 1u);
    EXPECT_EQ(root.GetChild(2)->GetEntries().front()->id, 2);
    EXPECT_EQ(root.GetChild(3)->GetEntries().front()->id, 3);
    EXPECT_TRUE(root.GetChild(1)->GetEntries().empty());
    EXPECT_TRUE(root.GetEntries().empty());
}

TEST(CActorPickNodeTest, PickRules) {
    CActorPickNode root;
    root.Build(1, 0, 0, 640, 480);
    root.Insert(Entry(100, 100, 200, 200, 0.5f, 1));
    root.Insert(Entry(150, 150, 250, 250, 0.5f, 2));  // same sum as 1, inserted later
    root.Insert(Entry(180, 180, 190, 190, 0.7f, 3));
    root.Insert(Entry(400, 100, 500, 200, 0.0f, 4));   // sum 0: never picked
    root.Insert(Entry(400, 100, 500, 200, -1.0f, 5));  // negative: never picked
    // Entry 6 starts in the top-left quarter but reaches into the top-right
    // one: a point there is found after the child holding it answered nothing.
    root.Insert(Entry(300, 20, 360, 60, 0.2f, 6));
    struct Case {
        int32_t x, y, id;
    };
    const Case cases[] = {
        {160, 160, 1},   // tie between 1 and 2: the first inserted wins
        {185, 185, 3},   // larger sum wins
        {100, 150, -1},  // on the left edge
        {150, 200, -1},  // on the bottom edge
        {450, 150, -1},  // only non-positive sums there
        {340, 40, 6},    // held by child 1, found in child 0
        {600, 400, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PickedId(root, c.x, c.y), c.id) << c.x << "," << c.y;
}

TEST(CActorPickNodeTest, EmptyTreePicksNothing) {
    CActorPickNode root;
    EXPECT_EQ(root.Pick(10, 10), nullptr);
    root.Build(1, 0, 0, 640, 480);
    EXPECT_EQ(root.Pick(10, 10), nullptr);
}

TEST(CActorPickNodeTest, ClearDropsChildrenSoLaterEntriesStayAtTheRoot) {
    CActorPickNode root;
    root.Build(1, 0, 0, 640, 480);
    root.Insert(Entry(10, 10, 20, 20, 1, 1));
    root.Clear();
    EXPECT_FALSE(root.HasChildren());
    EXPECT_EQ(root.Pick(15, 15), nullptr);
    root.Insert(Entry(500, 400, 600, 450, 1, 2));
    ASSERT_EQ(root.GetEntries().size(), 1u);
    EXPECT_EQ(PickedId(root, 550, 420), 2);
    // Building again empties the root's own list.
    root.Build(1, 0, 0, 640, 480);
    EXPECT_TRUE(root.GetEntries().empty());
    EXPECT_EQ(root.Pick(550, 420), nullptr);
}

TEST(CActorPickNodeTest, NegativeDepthBuildsALeaf) {
    CActorPickNode root;
    root.Build(-3, 0, 0, 640, 480);
    EXPECT_FALSE(root.HasChildren());
}

}  // namespace
