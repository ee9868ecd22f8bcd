#pragma once

#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The files of the sample world's items (SampleItems.h): the item info
// script with their names and descriptions, the slot, card and book tables,
// the journal's text, and for each item its icon, its description picture
// and its ground sprite, with the slime card's illustration.
void AddSampleItems(std::vector<GeneratedFile>& files);

}  // namespace sample_data
