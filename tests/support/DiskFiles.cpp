/*
 * Reads and writes whole files in binary mode, so bytes pass unchanged, and turns hexadecimal text
 * into bytes.
 */
#include "support/DiskFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testkit {

void WriteDiskFile(const std::string& path, const std::string& content) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, which names no folder to create.
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string ReadDiskFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<uint8_t> HexBytes(const std::string& text) {
    std::vector<uint8_t> bytes;
    // A leftover single digit is ignored: "abc" gives the one byte 0xab.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

}  // namespace testkit
