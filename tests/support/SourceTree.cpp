#include "support/SourceTree.h"

namespace testkit {

// MORVANIA_SOURCE_DIR is the repository's top folder, given by the build.
std::filesystem::path SourcePath(std::string_view relative) {
    return std::filesystem::path(MORVANIA_SOURCE_DIR) / relative;
}

}  // namespace testkit
