#pragma once

#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The sprites of the sample world, drawn in code: the bodies and heads of
// the demo characters' jobs, sexes and hair styles, their layer orders, and
// the NPC and the monster of the map. Each action set holds every direction
// of every action a character takes, standing and walking in their own
// pictures.
void AddSampleSprites(std::vector<GeneratedFile>& files);

}  // namespace sample_data
