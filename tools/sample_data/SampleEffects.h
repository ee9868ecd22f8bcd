#pragma once

#include <string>
#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The sample map's effect clip and its textures, below
// "data/texture/effect/morvania/": a looping sparkle of a turning glow and
// a twinkling star (kSparkleClipFile); and the clip that a placed clip effect
// plays before its map's script names one, a red glow.
void AddSampleEffects(std::vector<GeneratedFile>& files);

// The sparkle clip: layer 0 holds nothing (it is never drawn); layer 1 a pale
// blue glow that turns while it brightens for half a second and fades for
// the next; layer 2 a star above it that rises slowly and loops through its
// four pictures, "glow.bmp" and "star0.bmp" to "star3.bmp" of the clip's folder.
std::string SampleSparkleClip();
// The sparkle's pictures into `folder` (a path below the client folder, ending in '/').
void AddSparklePictures(std::vector<GeneratedFile>& files, const std::string& folder);

}  // namespace sample_data
