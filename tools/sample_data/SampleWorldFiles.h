#pragma once

#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The files of the road past the login window, made in code: the sample map
// (from the test kit's map builder, loose below "data/", with water in its
// valleys and birds singing in its middle, and the small grove behind its
// warp portal), the map's weather, the message table, the
// interface pictures of the message boxes and the basic windows, and the
// button click.
// Always the same bytes.
void AddSampleWorldFiles(std::vector<GeneratedFile>& files);

}  // namespace sample_data
