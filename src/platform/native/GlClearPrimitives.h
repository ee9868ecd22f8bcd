#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/native/GlDrawState.h"

namespace platform {

// Whether every fragment of diffuse alpha 0 leaves the target of a draw with
// `state` as it was: the fragment shader's alpha is then 0 (the stages only
// multiply or pass on the diffuse alpha), the blend takes none of such a
// source and all of the target, and no depth is written.
bool ZeroDiffuseAlphaKeepsTarget(const GlDrawState& state);

// Whether the blend of `state` leaves the target as it is for a source of alpha 0.
bool BlendKeepsTargetAtAlphaZero(const GlDrawState& state);

// Removes from `indices` the primitives (groups of `corners` indices into
// `vertices`, each of `stride` bytes) whose every vertex has a diffuse alpha
// of 0: interpolated between such vertices, the alpha is 0 at every fragment.
void DropPrimitivesWithoutDiffuseAlpha(const uint8_t* vertices, size_t stride, size_t corners,
                                       std::vector<uint32_t>& indices);

}  // namespace platform
