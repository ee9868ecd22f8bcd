#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// Plain disk access for setting up and checking tests, beside the code
// under test (which goes through the platform file system).

// Writes `content` to `path`, creating the folders above it and replacing a
// file that is there.
void WriteDiskFile(const std::string& path, const std::string& content);
// The whole file, or "" when it cannot be read.
std::string ReadDiskFile(const std::string& path);

// Bytes from hexadecimal text such as "00ff10" (two digits a byte).
std::vector<uint8_t> HexBytes(const std::string& text);

}  // namespace testkit
