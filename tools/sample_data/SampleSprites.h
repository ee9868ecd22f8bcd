#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The figures of the characters, in pixels from the feet: a body of
// kBodyWidth x kBodyHeight centred kBodyHeight / 2 above them, and a head of
// kHeadSize square centred kHeadCentreY from them (above the body, its
// lowest rows over the body's top), drawn in kHeadRgb (0xRRGGBB) with the
// head's own palette; a hair palette replaces that colour.
inline constexpr int32_t kBodyWidth = 24;
inline constexpr int32_t kBodyHeight = 40;
inline constexpr int32_t kHeadSize = 20;
inline constexpr int32_t kHeadCentreY = -kBodyHeight - kHeadSize / 2 + 4;
inline constexpr uint32_t kHeadRgb = 0xF0C8A0;

// The sprites of the sample world, drawn in code: the bodies and heads of
// the demo characters' jobs, sexes and hair styles, their layer orders, and
// the NPC and the monster of the map. Each action set holds every direction
// of every action a character takes, standing and walking in their own
// pictures; the actions of a character's layers hold at least the motions
// the client's motion-count table gives its body.
void AddSampleSprites(std::vector<GeneratedFile>& files);

// The layer order file (.imf) of a body: the head over the body in every
// motion of every action of the character's layers.
std::string BodyLayerOrder();

// A sprite of one small blob of `rgb` (0xRRGGBB), width x height, at `path`
// below the sprite folder (without extension), with the action set of a
// figure: items lying on the ground, the book window's buttons.
void AddBlobSprite(std::vector<GeneratedFile>& files, const std::string& path, int32_t width, int32_t height,
                   uint32_t rgb);

}  // namespace sample_data
