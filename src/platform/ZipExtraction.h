#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class FileSystem;
class ZipArchiveReader;

// How much an extraction may read and write.
struct ZipExtractLimits {
    uint64_t maxArchiveBytes = 256ull << 20;
    uint64_t maxEntryBytes = 64ull << 20;
    uint64_t maxTotalBytes = 512ull << 20;
    size_t maxEntries = 65536;
};

// What an extraction did: `ok`, or a sentence in `error` saying why nothing
// was extracted.
struct ZipExtractResult {
    bool ok = false;
    std::string error;
};

// True when an entry name (in the game's code page) names a file or folder
// inside the folder it is extracted to: not empty, not absolute ('/' or '\'
// first), no ':' (a drive letter or a stream name), no ".." part and no NUL.
bool IsSafeZipEntryName(uint32_t codePage, std::string_view name);

// Extracts the zip archive at the game path `archivePath` into the folder
// `targetFolder`, which must exist and be empty. Names marked UTF-8 are
// converted to `codePage`; other names are taken to be in it already.
//
// The whole archive is checked before anything is written: an entry whose
// name is not safe (IsSafeZipEntryName), a symbolic link, an entry or a
// total stated larger than the limits, or more entries than the limit refuse
// the archive. Reading stops at the limits whatever the archive states. On
// any failure the target folder is left empty.
ZipExtractResult ExtractZipArchive(FileSystem& files, ZipArchiveReader& reader, uint32_t codePage,
                                   std::string_view archivePath, std::string_view targetFolder,
                                   const ZipExtractLimits& limits = {});

}  // namespace platform
