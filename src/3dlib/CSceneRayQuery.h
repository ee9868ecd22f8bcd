#pragma once

#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/C3dRay.h"

struct CSceneQuadNode;

// Collects the leaves of the scene quadtree that a ray crosses; the mouse
// picking of ground cells then tests only the cells under those leaves.
struct CSceneRayQuery {
    static constexpr float kFarDistance = 999999.0f;

    std::vector<CSceneQuadNode*> hits;
    C3dVector origin;
    C3dVector direction;
    float maxDistance = kFarDistance;

    // Sets the ray (maximum distance kFarDistance) and collects the leaves
    // below every child of `root` that the ray hits. Earlier hits are kept.
    void Query(const C3dVector& rayOrigin, const C3dVector& rayDirection, CSceneQuadNode& root);
    // The same with the ray's origin and direction and four level-1 nodes
    // (null entries are skipped).
    void QueryFrom(const C3dRay& ray, CSceneQuadNode* const (&nodes)[4]);
    // At level 5 appends the node; above, collects every child the ray hits.
    void Collect(CSceneQuadNode& node, int32_t depth);
    // Slab test of the ray against the node's box.
    bool HitsNode(const CSceneQuadNode& node) const;
};
