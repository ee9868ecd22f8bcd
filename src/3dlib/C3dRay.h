#pragma once

#include "3dlib/C3dMath.h"

// A ray: an origin and a direction that need not be of length 1. The usable
// part is 0 <= t <= length, t measured in units of the direction.
struct C3dRay {
    C3dVector origin;
    C3dVector direction;
    float length = 0.0f;
};

// A box with arbitrary orientation: half extents along three unit axes that
// are perpendicular to each other, around a centre.
struct C3dOrientedBox {
    float e0 = 0.0f;
    float e1 = 0.0f;
    float e2 = 0.0f;
    C3dVector centre;
    C3dVector a0{1.0f, 0.0f, 0.0f};
    C3dVector a1{0.0f, 1.0f, 0.0f};
    C3dVector a2{0.0f, 0.0f, 1.0f};
};

// Slab test of a ray against a box. The hit distance is the entry point when
// it lies ahead of the origin, else the exit point (the ray starts inside or
// behind the near face); the ray hits when that distance is at most its
// length.
bool RayHitsBox(const C3dRay& ray, const C3dOrientedBox& box);
// The same test without the length condition: a hit whenever the slabs
// overlap ahead of the origin.
bool RayHitsBoxAnyLength(const C3dRay& ray, const C3dOrientedBox& box);

// Ray against the triangle (p0, p1, p2). On a hit u and v are the
// barycentric coordinates of the hit point (weights of p1 and p2) and t its
// distance along the ray; t is not compared with the ray's length and may be
// negative (a hit behind the origin). A miss may still have written u and v.
bool RayHitsTriangle(const C3dRay& ray, const C3dVector& p0, const C3dVector& p1, const C3dVector& p2,
                     float& u, float& v, float& t);
// The same test that also requires 0 <= t <= ray length.
bool RayHitsTriangleWithinLength(const C3dRay& ray, const C3dVector& p0, const C3dVector& p1,
                                 const C3dVector& p2, float& u, float& v, float& t);

// The squared distance from a point to the line of a ray whose direction has
// length 1.
float DistanceSqToRayLine(const C3dRay& ray, const C3dVector& point);
