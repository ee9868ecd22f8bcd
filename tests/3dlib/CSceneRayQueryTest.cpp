#include <gtest/gtest.h>

#include <cmath>

#include "3dlib/CSceneQuadNode.h"
#include "3dlib/CSceneRayQuery.h"
#include "resource/C3dAttr.h"

namespace {

CSceneQuadNode CubeNode() {
    CSceneQuadNode node;
    node.centre = C3dVector(0.0f, 0.0f, 0.0f);
    node.halfSize = C3dVector(10.0f, 10.0f, 10.0f);
    return node;
}

TEST(CSceneRayQueryTest, NodeBoxSlabCases) {
    const float d = std::sqrt(0.5f);
    struct Case {
        const char* name;
        C3dVector origin;
        C3dVector direction;
        float maxDistance;
        bool hit;
    };
    const Case cases[] = {
        {"straight in", {0, 0, -50}, {0, 0, 1}, 999999.0f, true},
        {"pointing away", {0, 0, -50}, {0, 0, -1}, 999999.0f, false},
        {"box behind the origin", {0, 0, 50}, {0, 0, 1}, 999999.0f, false},
        {"from inside: exit counts", {0, 0, 0}, {0, 0, 1}, 10.0f, true},
        {"entry beyond the maximum", {0, 0, -50}, {0, 0, 1}, 39.0f, false},
        {"entry at the maximum", {0, 0, -50}, {0, 0, 1}, 40.0f, true},
        {"diagonal passing the corner", {-30, 0, 0}, {d, 0, d}, 999999.0f, false},
        {"diagonal through", {-15, 0, -5}, {d, 0, d}, 999999.0f, true},
        // Parallel to x: the origin's x must lie within the box's x extent.
        {"parallel, 6.5 off the centre", {6.5f, 0, -50}, {0, 0, 1}, 999999.0f, true},
        {"parallel, 7.5 off the centre", {7.5f, 0, -50}, {0, 0, 1}, 999999.0f, true},
        {"parallel, on the face", {10.0f, 0, -50}, {0, 0, 1}, 999999.0f, true},
        {"parallel, outside", {10.5f, 0, -50}, {0, 0, 1}, 999999.0f, false},
    };
    const CSceneQuadNode node = CubeNode();
    for (const Case& c : cases) {
        CSceneRayQuery query;
        query.origin = c.origin;
        query.direction = c.direction;
        query.maxDistance = c.maxDistance;
        EXPECT_EQ(query.HitsNode(node), c.hit) << c.name;
    }
}

class SceneRayQueryTree : public ::testing::Test {
protected:
    void SetUp() override {
        root.Init();
        root.boxMin = C3dVector(-160.0f, 0.0f, -160.0f);
        root.boxMax = C3dVector(160.0f, 0.0f, 160.0f);
        root.Build(0);
        attr.Create(64, 64);
        root.AssignAttr(&attr, 0);
        root.RecomputeHeights(0);  // flat ground: every leaf spans y 0 .. 0
    }

    CSceneQuadNode root;
    C3dAttr attr;
};

TEST_F(SceneRayQueryTree, RayStraightDownHitsTheLeafBelow) {
    CSceneRayQuery query;
    query.Query({25.0f, -100.0f, -35.0f}, {0.0f, 1.0f, 0.0f}, root);
    ASSERT_EQ(query.hits.size(), 1u);
    EXPECT_EQ(query.hits[0]->centre.x, 25.0f);
    EXPECT_EQ(query.hits[0]->centre.z, -35.0f);
    EXPECT_TRUE(query.hits[0]->IsLeaf());
}

TEST_F(SceneRayQueryTree, SlopedRayCollectsLeavesAlongItsPath) {
    // From above x = -155, z = 5 toward +x and down, reaching the ground
    // (y 0) at x = -55: the leaves of row z 0 .. 10 up to there.
    const C3dVector direction = C3dVector(100.0f, 100.0f, 0.0f).Normalized();
    CSceneRayQuery query;
    query.Query({-155.0f, -100.0f, 5.0f}, direction, root);
    ASSERT_FALSE(query.hits.empty());
    for (const CSceneQuadNode* leaf : query.hits) {
        EXPECT_EQ(leaf->centre.z, 5.0f);
        EXPECT_LE(leaf->boxMin.x, -55.0f);
    }
}

TEST_F(SceneRayQueryTree, CentreColumnRayAlongAnAxisFindsItsLeaves) {
    // The camera faces +z (longitude 0) and the mouse is on the middle
    // column: the ray has no x component. The eye stands 4 units off its
    // leaf column's centre (x 0 .. 10), in the outer part of the column; the
    // cells ahead must still be found.
    const C3dVector direction = C3dVector(0.0f, 1.0f, 1.0f).Normalized();
    CSceneRayQuery query;
    query.Query({9.0f, -100.0f, -100.0f}, direction, root);
    ASSERT_FALSE(query.hits.empty());
    bool reachedGround = false;
    for (const CSceneQuadNode* leaf : query.hits) {
        EXPECT_EQ(leaf->centre.x, 5.0f);
        if (leaf->boxMin.z <= 0.0f && 0.0f <= leaf->boxMax.z) reachedGround = true;
    }
    EXPECT_TRUE(reachedGround);
}

TEST_F(SceneRayQueryTree, QueryFromUsesTheGivenNodes) {
    CSceneQuadNode* nodes[4] = {root.children[0].get(), nullptr, nullptr, nullptr};
    C3dRay ray;
    ray.origin = C3dVector(25.0f, -100.0f, -35.0f);  // under child 1, not child 0
    ray.direction = C3dVector(0.0f, 1.0f, 0.0f);
    CSceneRayQuery query;
    query.QueryFrom(ray, nodes);
    EXPECT_TRUE(query.hits.empty());
    nodes[1] = root.children[1].get();
    query.QueryFrom(ray, nodes);
    ASSERT_EQ(query.hits.size(), 1u);
    EXPECT_EQ(query.hits[0]->centre.x, 25.0f);
}

}  // namespace
