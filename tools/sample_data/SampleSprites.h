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

// The layer order file (.imf) of a body: the head over the body in every motion.
std::string BodyLayerOrder();

// A sprite of one small blob of `rgb` (0xRRGGBB), width x height, at `path`
// below the sprite folder (without extension), with the action set of a
// figure: items lying on the ground, the book window's buttons.
void AddBlobSprite(std::vector<GeneratedFile>& files, const std::string& path, int32_t width, int32_t height,
                   uint32_t rgb);

}  // namespace sample_data
