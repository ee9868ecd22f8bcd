#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// An entry of a zip archive, as the archive's directory describes it.
struct ZipEntry {
    // The stored name's bytes; a folder's name ends with '/'.
    std::string name;
    // The archive marks the name as UTF-8; otherwise the bytes are in
    // whatever code page the archive was made with.
    bool nameIsUtf8 = false;
    // The uncompressed size the archive states (reading does not trust it).
    uint64_t size = 0;
    // The entry is a symbolic link (made on a Unix system with the link mode).
    bool isSymbolicLink = false;
};

// An open zip archive.
class ZipArchive {
public:
    virtual ~ZipArchive() = default;

    virtual const std::vector<ZipEntry>& Entries() const = 0;
    // Reads the entry at `index` whole into `bytes`. False, leaving `bytes`
    // empty, when it cannot be read or decompressed, fails its checksum, or
    // holds more than `maxBytes`, whatever size the archive states.
    virtual bool ReadEntry(size_t index, uint64_t maxBytes, std::vector<uint8_t>& bytes) = 0;
};

// Opens zip archives held in memory.
class ZipArchiveReader {
public:
    virtual ~ZipArchiveReader() = default;

    // The archive keeps the bytes. Null when they are not a readable zip archive.
    virtual std::unique_ptr<ZipArchive> Open(std::vector<uint8_t> bytes) = 0;
};

}  // namespace platform
