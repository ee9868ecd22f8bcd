/*
 * Exercises a quadtree over the ground plane: building it from root bounds, filing instances into
 * leaves, removing them, deriving heights, and loading or copying stored boxes. The helpers build
 * a 320-unit tree, insert through the root's four children and walk the nodes to see which leaves
 * hold an instance. Calls follow a fixed order: Init, then the root's bounds, then Build, and only
 * afterwards grids, instances or stored boxes. RecomputeHeights comes last, because it reads both
 * the assigned cells and the instances already inserted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "3dlib/C3dGround15.h"
#include "3dlib/CSceneInstance.h"
#include "3dlib/CSceneQuadNode.h"
#include "resource/C3dAttr.h"
#include "resource/C3dWorldRes.h"

namespace {

// A model instance reduced to what the tree reads.
class FakeInstance : public CSceneInstance {
public:
    // Only the centre and half sizes are set, so the box keeps the default axes of C3dOrientedBox.
    // The bounds are centre plus or minus half, which agrees with the box only while those axes
    // are the world axes.
    FakeInstance(const C3dVector& centre, const C3dVector& half) {
        m_box.centre = centre;
        m_box.e0 = half.x;
        m_box.e1 = half.y;
        m_box.e2 = half.z;
        m_lower = centre - half;
        m_upper = centre + half;
    }
    const C3dOrientedBox& GetBox() const override { return m_box; }
    const C3dVector& GetLowerBound() const override { return m_lower; }
    const C3dVector& GetUpperBound() const override { return m_upper; }

private:
    C3dOrientedBox m_box;
    C3dVector m_lower;
    C3dVector m_upper;
};

// A tree over x and z from -160 to 160: leaves are 10 units wide.
void BuildTree(CSceneQuadNode& root) {
    root.Init();
    // Build derives the children from these bounds, so they must be set first. The y values are
    // mere placeholders, since Build opens the y range. Five halvings of 320 give the 10-unit
    // leaves.
    root.boxMin = C3dVector(-160.0f, 0.0f, -160.0f);
    root.boxMax = C3dVector(160.0f, 0.0f, 160.0f);
    root.Build(0);
}

// Visits a node before its children, and children in index order, so leaves.front() is the leaf
// reached by taking child 0 at each level. A node that is not a leaf must have all its child
// pointers set.
void CollectNodes(CSceneQuadNode& node, std::vector<CSceneQuadNode*>& all,
                  std::vector<CSceneQuadNode*>& leaves) {
    all.push_back(&node);
    if (node.IsLeaf()) {
        leaves.push_back(&node);
        return;
    }
    for (auto& child : node.children) CollectNodes(*child, all, leaves);
}

// Scans the leaf lists directly instead of using the tree's own lookup. A leaf that lists the
// instance twice is still returned once.
std::vector<CSceneQuadNode*> LeavesHolding(CSceneQuadNode& root, const CSceneInstance* instance) {
    std::vector<CSceneQuadNode*> all;
    std::vector<CSceneQuadNode*> leaves;
    CollectNodes(root, all, leaves);
    std::vector<CSceneQuadNode*> holding;
    for (CSceneQuadNode* leaf : leaves) {
        if (std::find(leaf->instances.begin(), leaf->instances.end(), instance) != leaf->instances.end()) {
            holding.push_back(leaf);
        }
    }
    return holding;
}

// Resets the flags left by building and inserting, so that a flag seen later comes from the
// operation under test.
void ClearDirty(CSceneQuadNode& root) {
    std::vector<CSceneQuadNode*> all;
    std::vector<CSceneQuadNode*> leaves;
    CollectNodes(root, all, leaves);
    for (CSceneQuadNode* node : all) node->dirty = 0;
}

void InsertFromRoot(CSceneQuadNode& root, CSceneInstance* instance) {
    // The second argument is the depth of the node being called, hence 1 for the root's children.
    // The instance is offered to all four, as it may straddle a split.
    for (auto& child : root.children) child->Insert(instance, 1);
}

TEST(CSceneQuadNodeTest, TinyMapBuildsTheWholeTree) {
    // A 2 x 2 tile map: x and z from -10 to 9.
    CSceneQuadNode root;
    root.Init();
    root.boxMin = C3dVector(-10.0f, 0.0f, -10.0f);
    root.boxMax = C3dVector(9.0f, 0.0f, 9.0f);
    root.Build(0);
    std::vector<CSceneQuadNode*> all;
    std::vector<CSceneQuadNode*> leaves;
    CollectNodes(root, all, leaves);
    // Depth is fixed and does not depend on map size: 1 + 4 + 16 + 64 + 256 + 1024 = 1365,
    // although these leaves are only 19 / 32 units wide.
    EXPECT_EQ(all.size(), 1365u);
    EXPECT_EQ(leaves.size(), 1024u);
    EXPECT_EQ(root.boxMin.y, -999999.0f);
    EXPECT_EQ(leaves.front()->boxMax.y, 999999.0f);
    EXPECT_EQ(leaves.front()->parent->parent->parent->parent->parent, &root);
}

TEST(CSceneQuadNodeTest, ChildrenShareTheSplitValues) {
    CSceneQuadNode root;
    BuildTree(root);
    // Bit 0 of the child index selects the high x half and bit 1 the high z half: child 1 starts
    // at x 0, child 2 at z 0.
    const C3dVector expectedMin[4] = {{-160, 0, -160}, {0, 0, -160}, {-160, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const CSceneQuadNode& child = *root.children[i];
        EXPECT_EQ(child.boxMin.x, expectedMin[i].x) << i;
        EXPECT_EQ(child.boxMin.z, expectedMin[i].z) << i;
        EXPECT_EQ(child.boxMax.x - child.boxMin.x, 160.0f) << i;
        EXPECT_EQ(child.halfSize.x, 80.0f) << i;
        EXPECT_EQ(child.parent, &root);
    }
    EXPECT_EQ(root.children[3]->centre.x, 80.0f);
    EXPECT_EQ(root.children[3]->centre.z, 80.0f);
}

TEST(CSceneQuadNodeTest, InstanceOnASplitLineEntersBothSides) {
    CSceneQuadNode root;
    BuildTree(root);
    // Spans x -0.5 to 0.5 and z 4.5 to 5.5, so it crosses the split at x 0 but stays in the row z
    // 0 to 10.
    FakeInstance instance({0.0f, 0.0f, 5.0f}, {0.5f, 1.0f, 0.5f});
    InsertFromRoot(root, &instance);
    const std::vector<CSceneQuadNode*> holding = LeavesHolding(root, &instance);
    ASSERT_EQ(holding.size(), 2u);
    EXPECT_EQ(holding[0]->centre.z, 5.0f);
    EXPECT_EQ(holding[1]->centre.z, 5.0f);
    // Compares magnitude and opposite sign, so the check holds whichever side is listed first.
    EXPECT_EQ(std::fabs(holding[0]->centre.x), 5.0f);
    EXPECT_EQ(holding[0]->centre.x, -holding[1]->centre.x);
}

TEST(CSceneQuadNodeTest, RemoveTakesEveryOccurrenceAndMarksDirty) {
    CSceneQuadNode root;
    BuildTree(root);
    FakeInstance wide({5.0f, 0.0f, 5.0f}, {10.5f, 1.0f, 1.0f});  // x -5.5 .. 15.5: three leaves
    FakeInstance other({-95.0f, 0.0f, -95.0f}, {1.0f, 1.0f, 1.0f});
    InsertFromRoot(root, &wide);
    InsertFromRoot(root, &other);
    // Taken before the removal, because afterwards the leaves can no longer be found through the
    // instance.
    const std::vector<CSceneQuadNode*> holding = LeavesHolding(root, &wide);
    ASSERT_EQ(holding.size(), 3u);
    ClearDirty(root);
    // The three leaves lie under two children of the root, so the removal has to descend into more
    // than one branch.
    root.RemoveInstance(&wide, 0);
    EXPECT_TRUE(LeavesHolding(root, &wide).empty());
    EXPECT_EQ(LeavesHolding(root, &other).size(), 1u);
    for (CSceneQuadNode* leaf : holding) {
        EXPECT_EQ(leaf->dirty, 1);
        EXPECT_EQ(leaf->parent->dirty, 1);
    }
    EXPECT_EQ(root.dirty, 1);
    // The leaf of the other instance lost nothing and stays clean.
    EXPECT_EQ(LeavesHolding(root, &other).front()->dirty, 0);
}

TEST(CSceneQuadNodeTest, OverlapsBoxCases) {
    C3dOrientedBox node;
    node.centre = C3dVector(5.0f, 0.0f, 5.0f);
    node.e0 = node.e1 = node.e2 = 5.0f;
    // Gives the turned axes unit length; with longer axes the half sizes would no longer be
    // distances.
    const float h = std::sqrt(0.5f);
    auto turned = [h](C3dVector centre, float along, float across) {
        C3dOrientedBox box;
        box.centre = centre;
        box.a0 = C3dVector(h, 0.0f, h);  // along the diagonal
        box.a1 = C3dVector(0.0f, 1.0f, 0.0f);
        box.a2 = C3dVector(-h, 0.0f, h);
        box.e0 = along;
        box.e1 = 1.0f;
        box.e2 = across;
        return box;
    };
    auto aligned = [](C3dVector centre, float half) {
        C3dOrientedBox box;
        box.centre = centre;
        box.e0 = box.e1 = box.e2 = half;
        return box;
    };
    struct Case {
        const char* name;
        C3dOrientedBox box;
        bool overlaps;
    };
    // On the diagonal axis the node covers 0 to 14.14. The box off the corner is centred at -4.24
    // with half size 1 and ends at -3.24, so there is a gap; the one across it is centred at -1.41
    // with half size 2 and reaches 0.59. Touching counts as overlap.
    const Case cases[] = {
        {"inside", aligned({5, 0, 5}, 1), true},
        {"apart along x", aligned({12, 0, 5}, 1), false},
        {"touching a face", aligned({11, 0, 5}, 1), true},
        // Its axis-aligned bounds reach into the node, but its own diagonal
        // axis separates it.
        {"turned, off the corner", turned({-3, 0, -3}, 1, 4), false},
        {"turned, across the corner", turned({-1, 0, -1}, 2, 4), true},
    };
    for (const Case& c : cases) EXPECT_EQ(OverlapsBox(c.box, node), c.overlaps) << c.name;
}

TEST(CSceneQuadNodeTest, HeightsComeFromGridAndInstances) {
    CSceneQuadNode root;
    BuildTree(root);
    C3dAttr attr;
    attr.Create(64, 64);  // cells of 5 units over -160 .. 160
    // Cell 32 starts at -160 + 32 * 5 = 0, so this is one of the four cells under the leaf x 0 to
    // 10, z 0 to 10.
    attr.GetCell(32, 32)->heights = {-7.0f, -7.0f, -7.0f, -7.0f};
    root.AssignAttr(&attr, 0);
    FakeInstance instance({5.0f, -8.5f, 5.0f}, {1.0f, 11.5f, 1.0f});  // y -20 .. 3
    InsertFromRoot(root, &instance);
    root.RecomputeHeights(0);

    const std::vector<CSceneQuadNode*> holding = LeavesHolding(root, &instance);
    ASSERT_EQ(holding.size(), 1u);
    const CSceneQuadNode& leaf = *holding.front();
    EXPECT_EQ(leaf.cellRect.x0, 32);
    EXPECT_EQ(leaf.cellRect.y0, 32);
    // The end index is exclusive: the leaf covers cells 32 and 33.
    EXPECT_EQ(leaf.cellRect.x1, 34);
    EXPECT_EQ(leaf.cellRect.y1, 34);
    // The instance reaches beyond the cell heights of -7 and 0 both ways, so it sets both limits.
    // The centre is then (-20 + 3) / 2 = -8.5 and the half size 23 / 2 = 11.5.
    EXPECT_EQ(leaf.boxMin.y, -20.0f);
    EXPECT_EQ(leaf.boxMax.y, 3.0f);
    EXPECT_EQ(leaf.centre.y, -8.5f);
    EXPECT_EQ(leaf.halfSize.y, 11.5f);
    EXPECT_EQ(leaf.dirty, 0);

    // A leaf of flat cells without instances.
    const CSceneQuadNode& flat = *root.children[0]->children[0]->children[0]->children[0]->children[0];
    EXPECT_EQ(flat.boxMin.y, 0.0f);
    EXPECT_EQ(flat.boxMax.y, 0.0f);
    EXPECT_EQ(flat.halfSize.x, 5.0f);

    // Inner nodes keep their open y range; their centre and half sizes follow it.
    EXPECT_EQ(root.boxMin.y, -999999.0f);
    EXPECT_EQ(root.boxMax.y, 999999.0f);
    EXPECT_EQ(root.centre.y, 0.0f);
    EXPECT_EQ(root.halfSize.x, 160.0f);
    EXPECT_EQ(root.cellRect.x0, 0);
    EXPECT_EQ(root.cellRect.x1, 64);
}

TEST(CSceneQuadNodeTest, AssignGroundDerivesTileRectangles) {
    CSceneQuadNode root;
    BuildTree(root);
    C3dGround15 ground;
    ground.SetSize(32, 32);  // tiles of 10 units over -160 .. 160
    root.AssignGround(&ground, 0);
    // Child 3 starts at x 0, z 0 and child 0 keeps that corner, so the first tile is (0 + 160) /
    // 10 = 16. A leaf is exactly one tile wide.
    const CSceneQuadNode& leaf = *root.children[3]->children[0]->children[0]->children[0]->children[0];
    EXPECT_EQ(leaf.ground, &ground);
    EXPECT_EQ(leaf.tileRect.x0, 16);
    EXPECT_EQ(leaf.tileRect.y0, 16);
    EXPECT_EQ(leaf.tileRect.x1, 17);
    EXPECT_EQ(leaf.tileRect.y1, 17);
    EXPECT_EQ(root.tileRect.x0, 0);
    EXPECT_EQ(root.tileRect.x1, 32);
}

TEST(CSceneQuadNodeTest, ReadBoxesFillsThePreOrderAndRefusesShortInput) {
    std::vector<RSW_QUADNODE> stored(1365);
    for (size_t i = 0; i < stored.size(); ++i) {
        // x carries the record index and y a different number per field, so a wrong record or
        // swapped fields would show.
        const float v = static_cast<float>(i);
        stored[i].maximum = C3dVector(v, 1.0f, 0.0f);
        stored[i].minimum = C3dVector(v, 2.0f, 0.0f);
        stored[i].halfSize = C3dVector(v, 3.0f, 0.0f);
        stored[i].centre = C3dVector(v, 4.0f, 0.0f);
    }
    CSceneQuadNode root;
    BuildTree(root);
    // One record short is refused before the root is touched: its centre y is still 0, not the
    // stored 4.
    EXPECT_FALSE(root.ReadBoxes(stored.data(), 1364, 0));
    EXPECT_EQ(root.centre.y, 0.0f);
    // Depth 6 is refused even with enough records, since leaves sit at depth 5.
    EXPECT_FALSE(root.ReadBoxes(stored.data(), stored.size(), 6));

    ASSERT_TRUE(root.ReadBoxes(stored.data(), stored.size(), 0));
    EXPECT_EQ(root.boxMax, C3dVector(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(root.boxMin, C3dVector(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(root.halfSize, C3dVector(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(root.centre, C3dVector(0.0f, 4.0f, 0.0f));
    const CSceneQuadNode* firstLeaf = &root;
    while (!firstLeaf->IsLeaf()) firstLeaf = firstLeaf->children[0].get();
    // The first leaf is five steps down through first children, so it takes record 5.
    EXPECT_EQ(firstLeaf->centre.x, 5.0f);
    // A node at depth 2 heads 1 + 4 + 16 + 64 = 85 records. Child 0 of the root is record 1 and
    // its own child 0 record 2, which puts the next sibling at 87.
    EXPECT_EQ(root.children[0]->children[1]->centre.x, 87.0f);  // 1 + 1 + 85
    EXPECT_EQ(root.children[3]->centre.x, 1024.0f);             // 1 + 3 * 341
    const CSceneQuadNode* lastLeaf = &root;
    while (!lastLeaf->IsLeaf()) lastLeaf = lastLeaf->children[3].get();
    EXPECT_EQ(lastLeaf->centre.x, 1364.0f);

    // A subtree reads only its own records.
    CSceneQuadNode other;
    BuildTree(other);
    // At depth 1 a subtree needs 341 records, and the node it is called on takes record 0.
    ASSERT_TRUE(other.children[2]->ReadBoxes(stored.data(), 341, 1));
    EXPECT_EQ(other.children[2]->children[3]->centre.x, 256.0f);  // 1 + 3 * 85
}

TEST(CSceneQuadNodeTest, CopyBoxesTakesTheSourceAndClearsDirty) {
    std::vector<RSW_QUADNODE> stored(1365);
    for (size_t i = 0; i < stored.size(); ++i) stored[i].centre = C3dVector(static_cast<float>(i), 0, 0);
    CSceneQuadNode source;
    BuildTree(source);
    ASSERT_TRUE(source.ReadBoxes(stored.data(), stored.size(), 0));
    CSceneQuadNode target;
    BuildTree(target);
    target.CopyBoxes(0, source);
    EXPECT_EQ(target.dirty, 0);
    EXPECT_EQ(target.children[3]->centre.x, 1024.0f);
    // The last node in pre-order, which shows that the copy reaches the end of the tree.
    EXPECT_EQ(target.children[3]->children[3]->children[3]->children[3]->children[3]->centre.x, 1364.0f);
    EXPECT_EQ(target.children[3]->children[3]->children[3]->children[3]->children[3]->dirty, 0);
}

TEST(CSceneQuadNodeTest, FindLeafDescendsByCentre) {
    CSceneQuadNode root;
    BuildTree(root);
    FakeInstance instance({25.0f, 0.0f, 35.0f}, {1.0f, 1.0f, 1.0f});
    InsertFromRoot(root, &instance);
    ASSERT_EQ(root.FindLeaf(25.0f, 35.0f).size(), 1u);
    EXPECT_EQ(root.FindLeaf(25.0f, 35.0f).front(), &instance);
    // A point on a centre line goes to the high side.
    EXPECT_EQ(root.FindLeaf(20.0f, 30.0f).size(), 1u);
    // Just below the split at x 20 the search ends in the neighbouring leaf, x 10 to 20, which the
    // instance at x 24 to 26 never entered.
    EXPECT_TRUE(root.FindLeaf(19.9f, 35.0f).empty());
}

}  // namespace
