#pragma once

#include <string_view>
#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The pictures and clips the effect classes name, below "data/texture/":
// soft glows (stars for sparkles) in a colour that suits each name, so that
// every effect shows its shape on the sample map; the clips of the
// clip-playing effects are the sample sparkle with its pictures beside it.
void AddEffectClassTextures(std::vector<GeneratedFile>& files);

// One such picture at `name` below "data/texture/": a glow, star or band in
// the colour its name suggests; a targa's light is its alpha.
void AddEffectPicture(std::vector<GeneratedFile>& files, std::string_view name);

}  // namespace sample_data
