#pragma once

#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// Stand-ins for the files the client names when it shows the state of an
// actor: the sounds, sprites, clips and pictures of the status visuals, the
// effect-state bits (sight, hiding, riding, companions), the body and health
// states, the level and job-level ups, and the effects of the sample world's
// skills and items. Sounds are short tones, sprites small blobs, clips the
// sample sparkle and pictures glows, stars or bands in a colour that suits
// their name, so that every state shows something on the sample map.
void AddStateFiles(std::vector<GeneratedFile>& files);

}  // namespace sample_data
