#pragma once

#include <memory>
#include <vector>

#include "platform/ZipArchive.h"

namespace platform {

// Zip archives through libzip, opened read-only from memory. Entries are
// read in pieces, so an entry never takes more memory than the most it may
// hold, whatever the archive states; a checksum mismatch fails the read.
class LibzipArchiveReader final : public ZipArchiveReader {
public:
    std::unique_ptr<ZipArchive> Open(std::vector<uint8_t> bytes) override;
};

}  // namespace platform
