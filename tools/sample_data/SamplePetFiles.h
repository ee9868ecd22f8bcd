#pragma once

#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The files of the sample world's pets (SamplePets.h): the pet data script
// that maps eggs to pet classes and gives their names, food and pictures,
// the pet evolution script with the one recipe, and the pets' pictures.
void AddSamplePets(std::vector<GeneratedFile>& files);

}  // namespace sample_data
