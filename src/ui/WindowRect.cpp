/*
 * Computes how far one rectangle must move so that its edges meet or line up with another's. Set
 * or SetInside fills both the edges and the extents, and GetSnapOffset then reads the extents to
 * choose which axes to test and the edges to measure distances. It changes neither rectangle; the
 * caller receives the offset.
 */
#include "ui/WindowRect.h"

#include <cstdlib>
#include <utility>

namespace {

bool IsNear(int32_t a, int32_t b) { return std::abs(a - b) <= WindowRect::kSnapDistance; }

}  // namespace

void WindowRect::Set(int32_t x, int32_t y, int32_t width, int32_t height) {
    left = extentLeft = x;
    top = extentTop = y;
    right = extentRight = x + width;
    bottom = extentBottom = y + height;
}

void WindowRect::SetInside(int32_t width, int32_t height) {
    left = width;
    top = height;
    right = 0;
    bottom = 0;
    extentLeft = 0;
    extentTop = 0;
    extentRight = width;
    extentBottom = height;
}

// The extents must stay unswapped: with left above right, the overlap tests would fail.
void WindowRect::Swap() {
    std::swap(left, right);
    std::swap(top, bottom);
}

void WindowRect::GetSnapOffset(const WindowRect& other, int32_t& dx, int32_t& dy) const {
    dx = 0;
    dy = 0;
    // The comparisons are strict, so rectangles that merely touch on an axis do not overlap there.
    const bool overlapVertically = extentTop < other.extentBottom && other.extentTop < extentBottom;
    const bool overlapHorizontally = extentLeft < other.extentRight && other.extentLeft < extentRight;

    if (overlapVertically) {
        bool meet = true;
        if (IsNear(right, other.left)) {
            dx = other.left - right;
        } else if (IsNear(left, other.right)) {
            // With the screen set inside as 800 by 600, a window at x 5 has its left edge near the
            // screen's right of 0, so dx is -5.
            dx = other.right - left;
        } else {
            meet = false;
        }
        if (meet) {
            if (IsNear(top, other.top)) {
                dy = other.top - top;
            } else if (IsNear(bottom, other.bottom)) {
                dy = other.bottom - bottom;
            }
        }
    }
    if (overlapHorizontally) {
        bool meet = true;
        if (IsNear(bottom, other.top)) {
            dy = other.top - bottom;
        } else if (IsNear(top, other.bottom)) {
            dy = other.bottom - top;
        } else {
            meet = false;
        }
        if (meet) {
            // If neither side edge is near, dx keeps what the horizontal meeting stored.
            if (IsNear(left, other.left)) {
                dx = other.left - left;
            } else if (IsNear(right, other.right)) {
                dx = other.right - right;
            }
        }
    }
}
