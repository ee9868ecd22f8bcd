#pragma once

#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The sample map's effect clip and its textures, below
// "data/texture/effect/morvania/": a looping sparkle of a turning glow and
// a twinkling star (kSparkleClipFile); and the clip that a placed clip effect
// plays before its map's script names one, a red glow.
void AddSampleEffects(std::vector<GeneratedFile>& files);

}  // namespace sample_data
