#pragma once

#include <memory>
#include <string>
#include <utility>

#include "support/ForwardingFileSystem.h"

namespace testkit {

// The disk of a PosixFileSystem on which mapping always fails, so that byte
// sources take their plain-read path.
class UnmappableFileSystem final : public ForwardingFileSystem {
public:
    explicit UnmappableFileSystem(std::string root) : ForwardingFileSystem(std::move(root)) {}

    std::unique_ptr<platform::MappedFile> MapReadOnly(std::string_view) override { return nullptr; }
};

}  // namespace testkit
