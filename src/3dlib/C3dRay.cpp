#include "3dlib/C3dRay.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kEpsilon = 0.00001f;
constexpr float kFarDistance = 999999.0f;

// Clips the ray's parameter range against the box's three slabs in the order
// a0, a1, a2. False when the ray misses a slab or the overlap lies wholly
// behind the origin.
bool ClipToSlabs(const C3dRay& ray, const C3dOrientedBox& box, float& tmin, float& tmax) {
    const C3dVector toCentre = box.centre - ray.origin;
    const C3dVector* axes[3] = {&box.a0, &box.a1, &box.a2};
    const float extents[3] = {box.e0, box.e1, box.e2};
    tmin = -kFarDistance;
    tmax = kFarDistance;
    for (int k = 0; k < 3; ++k) {
        const float e = extents[k];
        const float f = axes[k]->Dot(toCentre);
        const float g = axes[k]->Dot(ray.direction);
        if (std::fabs(g) <= kEpsilon) {
            // Parallel to the slab: outside it means a miss, inside it no limit.
            if (-f - e > 0.0f || e - f < 0.0f) return false;
            continue;
        }
        const float t1 = (f + e) / g;
        const float t2 = (f - e) / g;
        tmin = std::max(tmin, std::min(t1, t2));
        tmax = std::min(tmax, std::max(t1, t2));
        if (tmax < tmin || tmax < 0.0f) return false;
    }
    return true;
}

}  // namespace

bool RayHitsBox(const C3dRay& ray, const C3dOrientedBox& box) {
    float tmin = 0.0f;
    float tmax = 0.0f;
    if (!ClipToSlabs(ray, box, tmin, tmax)) return false;
    // Inside the box or behind its near face the exit point counts.
    const float distance = tmin > 0.0f ? tmin : tmax;
    return distance <= ray.length;
}

bool RayHitsBoxAnyLength(const C3dRay& ray, const C3dOrientedBox& box) {
    float tmin = 0.0f;
    float tmax = 0.0f;
    return ClipToSlabs(ray, box, tmin, tmax) && tmax >= 0.0f;
}

bool RayHitsTriangle(const C3dRay& ray, const C3dVector& p0, const C3dVector& p1, const C3dVector& p2,
                     float& u, float& v, float& t) {
    const C3dVector edge1 = p1 - p0;
    const C3dVector edge2 = p2 - p0;
    const C3dVector p = ray.direction.Cross(edge2);
    const float determinant = p.Dot(edge1);
    // Also false for NaN: the ray is parallel to the plane or the triangle has no area.
    if (!(determinant <= -kEpsilon || determinant >= kEpsilon)) return false;

    const C3dVector s = ray.origin - p0;
    u = s.Dot(p) / determinant;
    if (u < 0.0f || u > 1.0f) return false;

    const C3dVector q = s.Cross(edge1);
    v = ray.direction.Dot(q) / determinant;
    if (v < 0.0f || u + v > 1.0f) return false;

    t = edge2.Dot(q) / determinant;
    return true;
}

bool RayHitsTriangleWithinLength(const C3dRay& ray, const C3dVector& p0, const C3dVector& p1,
                                 const C3dVector& p2, float& u, float& v, float& t) {
    return RayHitsTriangle(ray, p0, p1, p2, u, v, t) && t >= 0.0f && t <= ray.length;
}

float DistanceSqToRayLine(const C3dRay& ray, const C3dVector& point) {
    const C3dVector offset = point - ray.origin;
    const float along = offset.Dot(ray.direction);
    // Rounding can take the difference a hair below zero.
    return std::max(0.0f, offset.Dot(offset) - along * along);
}
