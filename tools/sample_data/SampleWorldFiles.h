#pragma once

#include <string>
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

// A wave file of a 16-bit mono tone sliding from `fromHz` to `toHz` over
// `seconds`, fading out, at `loudness` (0..1).
std::string ToneWave(float fromHz, float toHz, float seconds, float loudness);

}  // namespace sample_data
