#pragma once

#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The sign boards of the sample world: a labelled sign beside every warp
// portal that names the map it leads to, a picture sign over the meadow's
// portal, the sign board table script and the signs' pictures.
void AddSampleSignBoards(std::vector<GeneratedFile>& files);

}  // namespace sample_data
