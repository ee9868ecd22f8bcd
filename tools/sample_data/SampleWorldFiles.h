#pragma once

#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The files of the road past the login window, made in code: the sample map
// (from the test kit's map builder, loose below "data/"), the message table
// and the interface pictures of the message boxes and the basic windows.
// Always the same bytes.
void AddSampleWorldFiles(std::vector<GeneratedFile>& files);

}  // namespace sample_data
