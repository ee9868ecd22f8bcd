/*
 * Keeps a quadtree over the x-z plane whose leaves list the scene instances overlapping them.
 * Build splits the root's rectangle down to kLeafDepth, and must run before instances, ground or
 * attributes are handed down to the leaves. Those changes set dirty flags, which RecomputeHeights
 * follows to refit the leaves' height ranges and pass them to their ancestors. CopyBoxes and
 * ReadBoxes instead fill the boxes of an existing tree from ready values. The depth argument is
 * the depth of the node it is called on, and it ends the recursion.
 */
#include "3dlib/CSceneQuadNode.h"

#include <algorithm>
#include <cmath>

#include "3dlib/C3dGround15.h"
#include "3dlib/CSceneInstance.h"
#include "resource/C3dAttr.h"
#include "resource/C3dWorldRes.h"

namespace {

constexpr float kSeparationEpsilon = 1e-6f;

bool IsTreeDepth(int32_t depth) { return depth >= 0 && depth <= CSceneQuadNode::kLeafDepth; }

// The projection radius of a box on an axis.
float ProjectedRadius(const C3dOrientedBox& box, const C3dVector& axis) {
    return std::fabs(box.e0 * box.a0.Dot(axis)) + std::fabs(box.e1 * box.a1.Dot(axis)) +
           std::fabs(box.e2 * box.a2.Dot(axis));
}

// Tells whether the boxes' projections on the axis leave a gap: centres 10 apart with radii 4 and
// 5 leave 1 and are separated, while radii 5 and 5 just touch and are not. The axis need not have
// unit length, since distance and radii scale with it alike.
bool SeparatedOn(const C3dOrientedBox& a, const C3dOrientedBox& b, const C3dVector& axis) {
    const float distance = std::fabs((b.centre - a.centre).Dot(axis));
    return distance - (ProjectedRadius(a, axis) + ProjectedRadius(b, axis)) > kSeparationEpsilon;
}

// The cell along one axis of the attribute grid under a world coordinate.
int32_t CellOf(float coordinate, int32_t cellSize, int32_t cells) {
    // Floor, not a plain cast, keeps negative coordinates in their own cell: -5 with a cell size
    // of 10 and 100 cells gives -1 + 50 = 49, where a cast would give 50. World 0 lies at the
    // middle of the grid.
    return static_cast<int32_t>(std::floor(coordinate / static_cast<float>(cellSize))) + cells / 2;
}

}  // namespace

// Separating axis test for two oriented boxes: three face axes of each and their nine cross
// products. One axis with a gap proves them apart; if none of the 15 has one, they overlap.
bool OverlapsBox(const C3dOrientedBox& instanceBox, const C3dOrientedBox& nodeBox) {
    const C3dVector instanceAxes[3] = {instanceBox.a0, instanceBox.a1, instanceBox.a2};
    const C3dVector nodeAxes[3] = {nodeBox.a0, nodeBox.a1, nodeBox.a2};
    for (const C3dVector& axis : instanceAxes) {
        if (SeparatedOn(instanceBox, nodeBox, axis)) return false;
    }
    for (const C3dVector& axis : nodeAxes) {
        if (SeparatedOn(instanceBox, nodeBox, axis)) return false;
    }
    // A cross product of parallel axes is zero: both radii and the distance
    // vanish on it, so it never separates.
    for (const C3dVector& a : instanceAxes) {
        for (const C3dVector& b : nodeAxes) {
            if (SeparatedOn(instanceBox, nodeBox, a.Cross(b))) return false;
        }
    }
    return true;
}

void CSceneQuadNode::Init() {
    parent = nullptr;
    for (std::unique_ptr<CSceneQuadNode>& child : children) child.reset();
    boxMin = C3dVector();
    boxMax = C3dVector();
    centre = C3dVector();
    halfSize = C3dVector();
    dirty = 1;
    instances.clear();
    ground = nullptr;
    tileRect = TileRect();
    attr = nullptr;
    cellRect = TileRect();
}

// The caller sets x and z of boxMin and boxMax first; the heights are opened to the full range
// here, until real ones are worked out.
void CSceneQuadNode::Build(int32_t depth) {
    boxMin.y = -kOpenHeight;
    boxMax.y = kOpenHeight;
    centre = C3dVector((boxMin.x + boxMax.x) * 0.5f, 0.0f, (boxMin.z + boxMax.z) * 0.5f);
    halfSize = boxMax - centre;
    if (!IsTreeDepth(depth) || depth == kLeafDepth) return;
    for (int32_t i = 0; i < 4; ++i) {
        children[i] = std::make_unique<CSceneQuadNode>();
        CSceneQuadNode& child = *children[i];
        child.parent = this;
        // Bit 0 of the index picks the high x half and bit 1 the high z half, the numbering
        // FindLeaf relies on. In a box from 0 to 100 on both axes, child 1 covers x 50..100 and z
        // 0..50.
        const bool highX = (i & 1) != 0;
        const bool highZ = (i & 2) != 0;
        child.boxMin.x = highX ? centre.x : boxMin.x;
        child.boxMax.x = highX ? boxMax.x : centre.x;
        child.boxMin.z = highZ ? centre.z : boxMin.z;
        child.boxMax.z = highZ ? boxMax.z : centre.z;
        child.Build(depth + 1);
    }
}

void CSceneQuadNode::DestroyChildren() {
    for (std::unique_ptr<CSceneQuadNode>& child : children) child.reset();
    instances.clear();
}

C3dOrientedBox CSceneQuadNode::GetBox() const {
    C3dOrientedBox box;
    box.e0 = halfSize.x;
    box.e1 = halfSize.y;
    box.e2 = halfSize.z;
    box.centre = centre;
    return box;
}

// RecomputeHeights goes down only through dirty children, so a leaf is reached from the root only
// if every node above it is marked too.
void CSceneQuadNode::MarkDirtyUpwards() {
    for (CSceneQuadNode* node = this; node != nullptr; node = node->parent) node->dirty = 1;
}

void CSceneQuadNode::Insert(CSceneInstance* instance, int32_t depth) {
    if (instance == nullptr || !IsTreeDepth(depth)) return;
    if (depth == kLeafDepth || IsLeaf()) {
        instances.push_back(instance);
        MarkDirtyUpwards();
        return;
    }
    const C3dOrientedBox& instanceBox = instance->GetBox();
    for (std::unique_ptr<CSceneQuadNode>& child : children) {
        // An instance that straddles a border goes into every child it overlaps, so several leaves
        // may list the same pointer.
        if (OverlapsBox(instanceBox, child->GetBox())) child->Insert(instance, depth + 1);
    }
}

// Searches every leaf below rather than following the instance's box, so it still finds an
// instance that has moved since it was inserted. The pointer is only compared, never dereferenced.
void CSceneQuadNode::RemoveInstance(const CSceneInstance* instance, int32_t depth) {
    if (!IsTreeDepth(depth)) return;
    if (!IsLeaf() && depth < kLeafDepth) {
        for (std::unique_ptr<CSceneQuadNode>& child : children) child->RemoveInstance(instance, depth + 1);
        return;
    }
    const auto removed = std::remove(instances.begin(), instances.end(), instance);
    if (removed == instances.end()) return;
    // Erases every entry for the instance, including duplicates in the same leaf.
    instances.erase(removed, instances.end());
    MarkDirtyUpwards();
}

void CSceneQuadNode::AssignGround(C3dGround15* newGround, int32_t depth) {
    if (!IsTreeDepth(depth)) return;
    // The walk marks each node it visits, so a call on the root needs no MarkDirtyUpwards.
    dirty = 1;
    ground = newGround;
    tileRect = TileRect();
    if (ground != nullptr) {
        ground->GetTileOf(boxMin.x, boxMin.z, tileRect.x0, tileRect.y0);
        ground->GetTileOf(boxMax.x, boxMax.z, tileRect.x1, tileRect.y1);
    }
    if (depth == kLeafDepth || IsLeaf()) return;
    for (std::unique_ptr<CSceneQuadNode>& child : children) child->AssignGround(newGround, depth + 1);
}

void CSceneQuadNode::AssignAttr(C3dAttr* newAttr, int32_t depth) {
    if (!IsTreeDepth(depth)) return;
    dirty = 1;
    attr = newAttr;
    cellRect = TileRect();
    // CellOf divides by the cell size, so a grid without a positive one leaves the rectangle at
    // its default.
    if (attr != nullptr && attr->GetCellSize() > 0) {
        const int32_t size = attr->GetCellSize();
        cellRect.x0 = CellOf(boxMin.x, size, attr->GetGridWidth());
        cellRect.y0 = CellOf(boxMin.z, size, attr->GetGridHeight());
        cellRect.x1 = CellOf(boxMax.x, size, attr->GetGridWidth());
        cellRect.y1 = CellOf(boxMax.z, size, attr->GetGridHeight());
    }
    if (depth == kLeafDepth || IsLeaf()) return;
    for (std::unique_ptr<CSceneQuadNode>& child : children) child->AssignAttr(newAttr, depth + 1);
}

void CSceneQuadNode::RecomputeHeights(int32_t depth) {
    if (!IsTreeDepth(depth)) return;
    dirty = 0;
    if (depth < kLeafDepth && !IsLeaf()) {
        for (std::unique_ptr<CSceneQuadNode>& child : children) {
            if (child->dirty != 0) child->RecomputeHeights(depth + 1);
        }
        return;
    }
    // A missing ground or grid adds nothing to the range.
    float low = kOpenHeight;
    // The range starts inside out, so the first source of heights replaces both ends and later
    // ones can only widen it. The leaf's former range plays no part, which lets a leaf shrink.
    float high = -kOpenHeight;
    if (ground != nullptr) {
        float groundLow = 0.0f;
        float groundHigh = 0.0f;
        ground->GetRectHeightRange(tileRect, groundLow, groundHigh);
        low = std::min(low, groundLow);
        high = std::max(high, groundHigh);
    }
    if (attr != nullptr) {
        float attrLow = 0.0f;
        float attrHigh = 0.0f;
        attr->GetHeightRange(cellRect.x0, cellRect.y0, cellRect.x1, cellRect.y1, attrLow, attrHigh);
        low = std::min(low, attrLow);
        high = std::max(high, attrHigh);
    }
    for (const CSceneInstance* instance : instances) {
        low = std::min(low, instance->GetLowerBound().y);
        high = std::max(high, instance->GetUpperBound().y);
    }
    boxMin.y = low;
    boxMax.y = high;
    PassHeightsUpwards();
}

// Ancestors are only widened, so that they keep covering their other children. Centre and half
// size are derived again at each step, starting with this node: heights 10 and 30 give a centre of
// 20 and a half size of 10.
void CSceneQuadNode::PassHeightsUpwards() {
    const float low = boxMin.y;
    const float high = boxMax.y;
    for (CSceneQuadNode* node = this; node != nullptr; node = node->parent) {
        if (node->boxMin.y > low) node->boxMin.y = low;
        if (node->boxMax.y < high) node->boxMax.y = high;
        node->centre.y = (node->boxMin.y + node->boxMax.y) * 0.5f;
        node->halfSize = node->boxMax - node->centre;
    }
}

void CSceneQuadNode::CopyBoxes(int32_t depth, const CSceneQuadNode& source) {
    if (!IsTreeDepth(depth)) return;
    boxMin = source.boxMin;
    boxMax = source.boxMax;
    centre = source.centre;
    halfSize = source.halfSize;
    dirty = 0;
    // The walk stops where either tree ends, as both sets of children are needed to go on.
    if (depth == kLeafDepth || IsLeaf() || source.IsLeaf()) return;
    for (int32_t i = 0; i < 4; ++i) children[i]->CopyBoxes(depth + 1, *source.children[i]);
}

// Each level has four times the nodes of the one above: 1 for a leaf, 5 one level higher, 1 + 4 +
// 16 = 21 two levels higher.
size_t CSceneQuadNode::SubtreeNodeCount(int32_t depth) {
    if (!IsTreeDepth(depth)) return 0;
    size_t count = 0;
    size_t levelNodes = 1;
    for (int32_t level = depth; level <= kLeafDepth; ++level) {
        count += levelNodes;
        levelNodes *= 4;
    }
    return count;
}

bool CSceneQuadNode::ReadBoxes(const RSW_QUADNODE* stored, size_t count, int32_t depth) {
    // Checked before anything is read, so a refused call leaves the boxes as they were; surplus
    // records are ignored.
    if (stored == nullptr || !IsTreeDepth(depth) || count < SubtreeNodeCount(depth)) return false;
    const RSW_QUADNODE* next = stored;
    ReadBoxesInOrder(next, depth);
    return true;
}

// The caller has checked that a whole subtree of records is there, so the
// walk, which visits at most that many nodes, stays inside them.
void CSceneQuadNode::ReadBoxesInOrder(const RSW_QUADNODE*& next, int32_t depth) {
    boxMax = next->maximum;
    boxMin = next->minimum;
    halfSize = next->halfSize;
    centre = next->centre;
    // The cursor is shared by reference through the recursion. Records therefore lie with a node
    // first, then the whole subtree of child 0, then those of children 1 to 3.
    ++next;
    if (depth == kLeafDepth || IsLeaf()) return;
    for (std::unique_ptr<CSceneQuadNode>& child : children) child->ReadBoxesInOrder(next, depth + 1);
}

const std::vector<CSceneInstance*>& CSceneQuadNode::FindLeaf(float x, float z) const {
    const CSceneQuadNode* node = this;
    while (!node->IsLeaf()) {
        // A point exactly on a dividing line goes to the high side. Points outside the root still
        // end in the nearest border leaf, as only the centres are compared.
        const int32_t index = (x < node->centre.x ? 0 : 1) + (z < node->centre.z ? 0 : 2);
        node = node->children[index].get();
    }
    return node->instances;
}
