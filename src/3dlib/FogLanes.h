#pragma once

#include <cstdint>

#include "3dlib/ProjectionLanes.h"

// The renderer's fog factor for four vertices side by side, one in each lane.
// Every lane takes CRenderer::FogSpecular's operations in their order, so
// each lane's factor is that function's, bit for bit.
namespace fog_lanes {

using SpecularLanes = uint32_t __attribute__((vector_size(16)));

// The fog's start and range (end - start) in every lane, and whether the
// range is other than 0 (a range of 0 leaves the factor unscaled). Taken once
// for all the vertices of a loop.
struct FogLaneSettings {
    projection_lanes::FloatLanes start;
    projection_lanes::FloatLanes range;
    bool ranged;
};

inline FogLaneSettings MakeFogLaneSettings(float start, float range) {
    return {projection_lanes::AllLanes(start), projection_lanes::AllLanes(range), range != 0.0f};
}

// The specular colour (the fog factor in its alpha byte, the rest 0) of each
// vertex, given 1 / rhw of each and the fog.
inline SpecularLanes FogSpecular(projection_lanes::FloatLanes inverseRhw, const FogLaneSettings& fog) {
    projection_lanes::FloatLanes t = (inverseRhw - 10.0f) / 1490.0f;
    if (fog.ranged) t = (t - fog.start) / fog.range;
    // Also a vertex whose rhw gives no number.
    t = t > 0.0f ? t : projection_lanes::AllLanes(0.0f);
    t = t > 1.0f ? projection_lanes::AllLanes(1.0f) : t;
    // (1 - t) * 255 lies in 0..255: a signed truncation gives the unsigned one.
    const auto factor = __builtin_convertvector((1.0f - t) * 255.0f, projection_lanes::LaneMask);
    return __builtin_convertvector(factor, SpecularLanes) << 24;
}

}  // namespace fog_lanes
