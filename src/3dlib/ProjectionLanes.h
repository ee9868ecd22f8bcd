#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "3dlib/CRenderer.h"
#include "3dlib/RenderPrim.h"

// Four points projected side by side, one in each lane of a 4-wide float
// vector. Every operation on lanes is the plain single-precision operation
// on each lane, and the steps below are the renderer's one-point projection
// in the same order, so each lane's vertex is the one that path gives, bit
// for bit.
namespace projection_lanes {

using FloatLanes = float __attribute__((vector_size(16)));
// The answer of a comparison of lanes: all bits set in a lane where it holds.
using LaneMask = int32_t __attribute__((vector_size(16)));

// Eight floats side by side, e.g. two quads' corners, the first quad's in
// lanes 0 to 3 and the second's in lanes 4 to 7. Each lane runs the very
// operations of the 4-wide lanes. Where the processor has no 8-wide
// registers, the compiler works them as two 4-wide halves. They are handed
// to functions by reference only: a function that took or gave them by
// value would be called differently with and without AVX.
using EightLanes = float __attribute__((vector_size(32)));
using EightLaneMask = int32_t __attribute__((vector_size(32)));

// `value` in every lane.
inline FloatLanes AllLanes(float value) { return FloatLanes{value, value, value, value}; }

// The lanes that hold a finite number (neither infinite nor NaN).
inline LaneMask FiniteLanes(FloatLanes value) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    return (value <= kLargest) & (value >= -kLargest);
}

// Points on the screen: x, y and rhw of each.
struct ScreenLanes {
    FloatLanes x;
    FloatLanes y;
    FloatLanes rhw;
};

// Points in view space divided onto the screen: each lane's x, y and 1 / z
// as they come out, whatever the point.
inline ScreenLanes DivideOntoScreen(FloatLanes viewX, FloatLanes viewY, FloatLanes viewZ, float scaleX,
                                    float scaleY, float centreX, float centreY) {
    const FloatLanes reciprocal = 1.0f / viewZ;
    return {viewX * reciprocal * scaleX + centreX, viewY * reciprocal * scaleY + centreY, reciprocal};
}

// Points in view space onto the screen, as CRenderer::ProjectPoint: a point
// at or behind the eye, or one whose projection is not finite, lies in the
// screen's centre with rhw 0.
inline ScreenLanes ViewOntoScreen(FloatLanes viewX, FloatLanes viewY, FloatLanes viewZ, float scaleX,
                                  float scaleY, float centreX, float centreY) {
    const ScreenLanes divided = DivideOntoScreen(viewX, viewY, viewZ, scaleX, scaleY, centreX, centreY);
    const LaneMask projectable =
        (viewZ > 0.0f) & FiniteLanes(divided.rhw) & FiniteLanes(divided.x) & FiniteLanes(divided.y);
    return {projectable ? divided.x : AllLanes(centreX), projectable ? divided.y : AllLanes(centreY),
            projectable ? divided.rhw : AllLanes(0.0f)};
}

// True when every lane of `mask` is set. Where the processor has SSE, the
// lanes' top bits are read in one instruction.
inline bool EveryLane(LaneMask mask) {
#if defined(__SSE__)
    return __builtin_ia32_movmskps(std::bit_cast<FloatLanes>(mask)) == 0xF;
#else
    uint64_t halves[2];
    static_assert(sizeof(halves) == sizeof(mask), "two halves of a mask");
    std::memcpy(halves, &mask, sizeof(halves));
    return (halves[0] & halves[1]) == ~uint64_t{0};
#endif
}

// Points in view space onto the screen without ViewOntoScreen's fallbacks:
// each lane's x, y and 1 / z as they come out. When `plain` is true, every
// lane's 1 / z is above 0 and finite and its x and y are finite; then
// ViewOntoScreen gives these very lanes, and ProjectedDepth of each 1 / z
// is ProjectedDepthInRange. `plain` is false whenever a lane is not so, and
// also for finite lanes whose x + y lies beyond the floats: callers then
// take the projection with its fallbacks, which gives the same lanes.
struct PlainScreenLanes {
    ScreenLanes screen;
    bool plain;
};

inline PlainScreenLanes ViewOntoScreenPlainly(FloatLanes viewX, FloatLanes viewY, FloatLanes viewZ, float scaleX,
                                              float scaleY, float centreX, float centreY) {
    const ScreenLanes divided = DivideOntoScreen(viewX, viewY, viewZ, scaleX, scaleY, centreX, centreY);
    // The sum of two floats is finite only where both are (an infinity or
    // a NaN among them makes it infinite or NaN), and s - s is 0 for a
    // finite s and NaN otherwise, which is below nothing; 0 is below 1 / z
    // only where 1 / z is above 0. A finite x also holds a finite 1 / z: an
    // infinite or NaN 1 / z times view x (0 times it is NaN), times the
    // scale and plus the centre, is infinite or NaN whatever they are.
    const FloatLanes sum = divided.x + divided.y;
    return {divided, EveryLane((sum - sum) < divided.rhw)};
}

// CalcProjectedZ of each rhw, given its 1 / rhw: a point at infinity (or one
// that cannot be projected) lies just beyond the far plane.
inline FloatLanes ProjectedDepth(FloatLanes rhw, FloatLanes inverseRhw) {
    const LaneMask inRange = (rhw > 0.0f) & FiniteLanes(rhw);
    return inRange ? ProjectedDepthInRange(rhw, inverseRhw) : AllLanes(kProjectedDepthScale);
}

// Lanes x, y, z and rhw into the first four floats of vertices 0 to
// count - 1 (at most 4): turned from a lane per field into a vertex per
// store, so that each vertex takes one wide store instead of four narrow ones.
inline void StoreVertexPoints(FloatLanes x, FloatLanes y, FloatLanes z, FloatLanes rhw, size_t count,
                              TLVERTEX* out) {
    static_assert(offsetof(TLVERTEX, y) == offsetof(TLVERTEX, x) + 4 &&
                      offsetof(TLVERTEX, z) == offsetof(TLVERTEX, x) + 8 &&
                      offsetof(TLVERTEX, rhw) == offsetof(TLVERTEX, x) + 12,
                  "a vertex starts with x, y, z and rhw");
    const FloatLanes xy01 = __builtin_shufflevector(x, y, 0, 4, 1, 5);
    const FloatLanes xy23 = __builtin_shufflevector(x, y, 2, 6, 3, 7);
    const FloatLanes zw01 = __builtin_shufflevector(z, rhw, 0, 4, 1, 5);
    const FloatLanes zw23 = __builtin_shufflevector(z, rhw, 2, 6, 3, 7);
    const FloatLanes points[4] = {
        __builtin_shufflevector(xy01, zw01, 0, 1, 4, 5), __builtin_shufflevector(xy01, zw01, 2, 3, 6, 7),
        __builtin_shufflevector(xy23, zw23, 0, 1, 4, 5), __builtin_shufflevector(xy23, zw23, 2, 3, 6, 7)};
    for (size_t i = 0; i < count; ++i) std::memcpy(&out[i].x, &points[i], sizeof(points[i]));
}

// The four lanes of `lanes` in `half` (0 for lanes 0 to 3, 1 for lanes 4
// to 7), copied as they lie; and those lanes set to `value`.
[[gnu::always_inline]] inline FloatLanes HalfLanes(const EightLanes& lanes, size_t half) {
    FloatLanes value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&lanes) + half * sizeof(value), sizeof(value));
    return value;
}

[[gnu::always_inline]] inline void SetHalfLanes(EightLanes& lanes, size_t half, FloatLanes value) {
    std::memcpy(reinterpret_cast<unsigned char*>(&lanes) + half * sizeof(value), &value, sizeof(value));
}

// The first four floats of a vertex of each of two quads: the first
// quad's in lanes 0 to 3 of `point`, the second's in lanes 4 to 7. Each
// half is copied out of the lanes as it lies, so that with 8-wide
// registers the high half goes in one store that takes it from the
// register, without a shuffle first.
inline void StoreVertexPointPair(const EightLanes& point, TLVERTEX& first, TLVERTEX& second) {
    const FloatLanes low = HalfLanes(point, 0);
    const FloatLanes high = HalfLanes(point, 1);
    std::memcpy(&first.x, &low, sizeof(low));
    std::memcpy(&second.x, &high, sizeof(high));
}

// StoreVertexPoints of two quads' four vertices at once, from eight lanes
// of x, y, z and rhw: each shuffle works within each quad's half of the
// lanes, so that each half of a shuffled vector is a vertex of its own quad.
inline void StoreQuadPairVertexPoints(const EightLanes& x, const EightLanes& y, const EightLanes& z,
                                      const EightLanes& rhw, TLVERTEX* firstOut, TLVERTEX* secondOut) {
    const EightLanes xy01 = __builtin_shufflevector(x, y, 0, 8, 1, 9, 4, 12, 5, 13);
    const EightLanes xy23 = __builtin_shufflevector(x, y, 2, 10, 3, 11, 6, 14, 7, 15);
    const EightLanes zw01 = __builtin_shufflevector(z, rhw, 0, 8, 1, 9, 4, 12, 5, 13);
    const EightLanes zw23 = __builtin_shufflevector(z, rhw, 2, 10, 3, 11, 6, 14, 7, 15);
    StoreVertexPointPair(__builtin_shufflevector(xy01, zw01, 0, 1, 8, 9, 4, 5, 12, 13), firstOut[0],
                         secondOut[0]);
    StoreVertexPointPair(__builtin_shufflevector(xy01, zw01, 2, 3, 10, 11, 6, 7, 14, 15), firstOut[1],
                         secondOut[1]);
    StoreVertexPointPair(__builtin_shufflevector(xy23, zw23, 0, 1, 8, 9, 4, 5, 12, 13), firstOut[2],
                         secondOut[2]);
    StoreVertexPointPair(__builtin_shufflevector(xy23, zw23, 2, 3, 10, 11, 6, 7, 14, 15), firstOut[3],
                         secondOut[3]);
}

// Two quads' corners in view space onto the screen at once, the first
// quad's x, y and z in lanes 0 to 3 of `viewX`, `viewY` and `viewZ`, the
// second's in lanes 4 to 7, when every corner of both is plain: then the
// first four floats of each quad's vertices are what ViewOntoScreenPlainly
// and StoreVertexPoints give each quad on its own, with the depth
// ProjectedDepthInRange of each rhw (0 without `computeDepth`), and the
// answer is true. Otherwise nothing is stored and the answer is false: the
// quads take the projection with its fallbacks.
inline bool StorePlainQuadPairPoints(const EightLanes& viewX, const EightLanes& viewY, const EightLanes& viewZ,
                                     float scaleX, float scaleY, float centreX, float centreY,
                                     bool computeDepth, TLVERTEX* firstOut, TLVERTEX* secondOut) {
    // DivideOntoScreen and ViewOntoScreenPlainly's check, in eight lanes.
    const EightLanes rhw = 1.0f / viewZ;
    const EightLanes x = viewX * rhw * scaleX + centreX;
    const EightLanes y = viewY * rhw * scaleY + centreY;
    const EightLanes sum = x + y;
    const EightLaneMask plain = (sum - sum) < rhw;
    if (!EveryLane(__builtin_shufflevector(plain, plain, 0, 1, 2, 3) &
                   __builtin_shufflevector(plain, plain, 4, 5, 6, 7)))
        return false;
    // ProjectedDepthInRange of each rhw, in eight lanes, written out: the
    // template takes and gives its lanes by value.
    const EightLanes depth =
        computeDepth ? (1.0f / rhw - kProjectionNearPlane) * kProjectedDepthScale * rhw : EightLanes{};
    StoreQuadPairVertexPoints(x, y, depth, rhw, firstOut, secondOut);
    return true;
}

}  // namespace projection_lanes
