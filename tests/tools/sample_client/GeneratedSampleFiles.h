#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "resource/CBitmapRes.h"
#include "sample_data/SampleClientFolder.h"

namespace sample_test {

// The sample generator's files, made once for the whole test program: the
// generator always gives the same bytes, and making them is the dearest step
// of these tests.
const std::vector<sample_data::GeneratedFile>& GeneratedSampleFiles();

// The generated file at `path` (below the client folder, UTF-8), or null.
const sample_data::GeneratedFile* FindGeneratedFile(const std::string& path);

// The texts of the generated message table by number, each without its
// ending '#' ("" for a number without a text); empty when the table is missing.
std::vector<std::string> GeneratedMessageTexts();

// The interface picture `name` (below the interface texture folder) as the
// client decodes it; null when the folder lacks it or it does not load.
std::unique_ptr<CBitmapRes> LoadInterfacePicture(const std::string& name);

// Fills `output` as the generator does: the committed sample scripts, then
// the generated files. False, with a message in `error`, on a failed write.
bool WriteSampleClientFolder(const std::filesystem::path& output, std::string& error);

}  // namespace sample_test
