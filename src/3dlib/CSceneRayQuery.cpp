/*
 * Walks the scene quadtree down to level 5 and gathers the leaves whose boxes a ray passes
 * through. Query and QueryFrom store the ray in the members that HitsNode reads, so it must be set
 * before Collect or HitsNode runs. A node that fails the slab test takes its whole subtree out of
 * the walk. Leaves land in hits in child order, not by distance, and after those of earlier
 * queries.
 */
#include "3dlib/CSceneRayQuery.h"

#include <algorithm>
#include <cmath>

#include "3dlib/CSceneQuadNode.h"

namespace {

constexpr float kParallelEpsilon = 1e-5f;

float ClampParameter(float t) {
    return std::clamp(t, -CSceneRayQuery::kFarDistance, CSceneRayQuery::kFarDistance);
}

}  // namespace

void CSceneRayQuery::Query(const C3dVector& rayOrigin, const C3dVector& rayDirection, CSceneQuadNode& root) {
    origin = rayOrigin;
    direction = rayDirection;
    maxDistance = kFarDistance;
    if (root.IsLeaf()) return;
    for (std::unique_ptr<CSceneQuadNode>& child : root.children) {
        if (HitsNode(*child)) Collect(*child, 1);
    }
}

void CSceneRayQuery::QueryFrom(const C3dRay& ray, CSceneQuadNode* const (&nodes)[4]) {
    origin = ray.origin;
    direction = ray.direction;
    maxDistance = kFarDistance;
    for (CSceneQuadNode* node : nodes) {
        if (node != nullptr && HitsNode(*node)) Collect(*node, 1);
    }
}

void CSceneRayQuery::Collect(CSceneQuadNode& node, int32_t depth) {
    if (depth >= CSceneQuadNode::kLeafDepth) {
        hits.push_back(&node);
        return;
    }
    // A childless node above level 5 adds nothing, so a tree that was not built yields no hits.
    if (node.IsLeaf()) return;
    for (std::unique_ptr<CSceneQuadNode>& child : node.children) {
        if (HitsNode(*child)) Collect(*child, depth + 1);
    }
}

bool CSceneRayQuery::HitsNode(const CSceneQuadNode& node) const {
    const float centres[3] = {node.centre.x, node.centre.y, node.centre.z};
    const float halves[3] = {node.halfSize.x, node.halfSize.y, node.halfSize.z};
    const float origins[3] = {origin.x, origin.y, origin.z};
    const float directions[3] = {direction.x, direction.y, direction.z};
    float entry = -kFarDistance;
    float exit = kFarDistance;
    for (int32_t axis = 0; axis < 3; ++axis) {
        const float toCentre = centres[axis] - origins[axis];
        if (std::fabs(directions[axis]) <= kParallelEpsilon) {
            // Parallel to this slab: the whole box width counts. A narrower
            // band would lose every cell of a leaf that a ray straight along
            // the slab really crosses, as the screen's middle column does
            // while the camera faces along a world axis.
            if (std::fabs(toCentre) > halves[axis]) return false;
            continue;
        }
        // Ray parameters where the ray meets the two faces: origin 0, direction 2, centre 10 and
        // half size 4 give 3 and 7. A negative direction swaps them, hence the min and max below.
        const float t1 = ClampParameter((toCentre - halves[axis]) / directions[axis]);
        const float t2 = ClampParameter((toCentre + halves[axis]) / directions[axis]);
        entry = std::max(entry, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
        if (entry > exit || exit < 0.0f) return false;
    }
    // With the origin inside the box entry is not positive, so the way out is measured instead.
    const float distance = entry > 0.0f ? entry : exit;
    return distance <= maxDistance;
}
