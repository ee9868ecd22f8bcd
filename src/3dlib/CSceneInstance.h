#pragma once

#include "3dlib/C3dRay.h"

// What the scene quadtree needs of a placed model instance: its oriented box
// to find the leaves it overlaps, and its world-space axis-aligned bounds to
// widen the height range of those leaves. The model instance class derives
// from it; the tree never owns an instance.
class CSceneInstance {
public:
    virtual ~CSceneInstance() = default;

    virtual const C3dOrientedBox& GetBox() const = 0;
    // The low and high corners of the instance's world-space bounds.
    virtual const C3dVector& GetLowerBound() const = 0;
    virtual const C3dVector& GetUpperBound() const = 0;
};
