#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sample_data {

// A generated file: its path below the client folder (UTF-8, '/' between
// folders, as the client looks it up on disk) and its bytes.
struct GeneratedFile {
    std::string path;
    std::string bytes;
};

// The files made in code: the common sprites (shadow, cursors, digits), the
// login backdrop tiles, the tapes along its bottom, the grade marks and the
// login window's pictures, then the sample world (SampleWorldFiles.h,
// SampleSprites.h). Always the same bytes.
std::vector<GeneratedFile> GenerateSampleFiles();

// Fills `output` as a client folder: the files of `templateFolder` (the
// committed sample scripts), then the generated pictures.
//
// A template file is copied when the output lacks it or when the template's
// copy is newer, so that what a run of the client changed in the output
// (its saved settings) stays. A generated file is written only when its
// bytes differ. Nothing else in the output is touched. False, with a
// message in `error`, when a folder or a file cannot be read or written.
bool WriteSampleClient(const std::filesystem::path& templateFolder, const std::filesystem::path& output,
                       std::string& error);

// The same with the generated files already made (`generated` is what
// GenerateSampleFiles gives).
bool WriteSampleClient(const std::filesystem::path& templateFolder, const std::filesystem::path& output,
                       const std::vector<GeneratedFile>& generated, std::string& error);

}  // namespace sample_data
