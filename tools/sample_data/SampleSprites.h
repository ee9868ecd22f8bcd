#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The sprites of the sample world, drawn in code: the bodies and heads of
// the demo characters' jobs, sexes and hair styles, their layer orders, and
// the NPC and the monster of the map. Each action set holds every direction
// of every action a character takes, standing and walking in their own
// pictures.
void AddSampleSprites(std::vector<GeneratedFile>& files);

// The sprite of an item lying on the ground, "아이템/<resName>": a small
// blob of `rgb` (0xRRGGBB).
void AddItemSprite(std::vector<GeneratedFile>& files, const std::string& resName, uint32_t rgb);

}  // namespace sample_data
