#pragma once

#include <filesystem>
#include <string_view>

namespace testkit {

// A file or folder of the repository (the sample client folder, a tool's
// example), whatever folder the test runs in.
std::filesystem::path SourcePath(std::string_view relative);

}  // namespace testkit
