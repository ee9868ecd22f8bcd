#pragma once

#include "platform/SkinnedModelFile.h"

namespace testkit {

// A small skinned-model file with one of everything: a 2 x 1 texture, a
// material using it, a two-bone skeleton, a rigid and a skinned mesh, a
// model and an animation.
platform::SkinnedModelFile SmallSkinnedModelFile();

}  // namespace testkit
