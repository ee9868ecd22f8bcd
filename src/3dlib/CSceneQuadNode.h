#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/C3dGround.h"
#include "3dlib/C3dMath.h"
#include "3dlib/C3dRay.h"

class C3dAttr;
class C3dGround15;
class CSceneInstance;
struct RSW_QUADNODE;

// One node of the scene quadtree: an axis-aligned box over part of the map's
// ground. The tree is always five levels deep below the root (level 0), so
// leaves sit at level 5 and cover 1/32 of the map on each axis. Leaves list
// the model instances that overlap them; every node knows the ground tiles
// and attribute cells under its box and the height range of what it holds.
//
// Child order: 0 low x / low z, 1 high x / low z, 2 low x / high z,
// 3 high x / high z. Operations that take a depth are given the level of the
// node they are called on and never go below level 5.
struct CSceneQuadNode {
    static constexpr int32_t kLeafDepth = 5;
    // Nodes of a whole tree: 1 + 4 + 16 + 64 + 256 + 1024.
    static constexpr int32_t kNodeCount = 1365;
    // The y range of a node whose height is not known.
    static constexpr float kOpenHeight = 999999.0f;

    CSceneQuadNode* parent = nullptr;
    std::array<std::unique_ptr<CSceneQuadNode>, 4> children;
    C3dVector boxMin;
    C3dVector boxMax;
    C3dVector centre;
    C3dVector halfSize;
    int32_t dirty = 1;
    std::vector<CSceneInstance*> instances;
    C3dGround15* ground = nullptr;
    TileRect tileRect;  // ground tiles under the box, inclusive
    C3dAttr* attr = nullptr;
    TileRect cellRect;  // attribute cells under the box, inclusive

    // Every field 0 (children and instances gone), dirty 1.
    void Init();
    // From this node's x and z range: y range (-kOpenHeight, kOpenHeight),
    // centre at the middle, half sizes to match; then, above level 5, four
    // new children sharing the split values, each built in turn.
    void Build(int32_t depth);
    // Deletes the four subtrees and this node's instance list.
    void DestroyChildren();
    bool IsLeaf() const { return children[0] == nullptr; }

    // Enters the instance into every leaf below whose box its box overlaps
    // and marks those leaves and their ancestors dirty.
    void Insert(CSceneInstance* instance, int32_t depth);
    // Removes every occurrence of the instance from the leaves below; a leaf
    // that lost one is marked dirty with its ancestors.
    void RemoveInstance(const CSceneInstance* instance, int32_t depth);

    // Store the ground (or the attribute grid) on this node and every node
    // below, mark them dirty and derive their tile (cell) rectangles from
    // their boxes.
    void AssignGround(C3dGround15* newGround, int32_t depth);
    void AssignAttr(C3dAttr* newAttr, int32_t depth);

    // Clears dirty; recurses into dirty children; a leaf takes its y range
    // from the ground, the attribute grid and its instances and passes it up
    // to its ancestors.
    void RecomputeHeights(int32_t depth);
    // Copies the boxes of the node at the same place in `source` onto this
    // node and every node below, clearing dirty.
    void CopyBoxes(int32_t depth, const CSceneQuadNode& source);
    // Takes the boxes of this node and its subtree from the stored form of
    // the world file: nodes in pre-order (a node, then its four subtrees).
    // The subtree must have been built. False, leaving every box unchanged,
    // when the depth is not 0..5 or fewer nodes are given than the subtree
    // holds; extra nodes are ignored.
    bool ReadBoxes(const RSW_QUADNODE* stored, size_t count, int32_t depth);
    // Nodes of a built subtree whose top is at `depth` (0 outside 0..5).
    static size_t SubtreeNodeCount(int32_t depth);

    // The instance list of the leaf that holds (x, z).
    const std::vector<CSceneInstance*>& FindLeaf(float x, float z) const;

    // This node's box as an oriented box along the coordinate axes.
    C3dOrientedBox GetBox() const;

private:
    void MarkDirtyUpwards();
    void PassHeightsUpwards();
    void ReadBoxesInOrder(const RSW_QUADNODE*& next, int32_t depth);
};

// Separating-axis test of an oriented box against a node's box over fifteen
// axes (three of each box and their nine cross products); a projection gap
// above 1e-6 on any axis means no overlap.
bool OverlapsBox(const C3dOrientedBox& instanceBox, const C3dOrientedBox& nodeBox);
