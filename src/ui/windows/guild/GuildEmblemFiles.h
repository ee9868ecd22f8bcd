#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The emblem pictures the guild master can upload: the files of the
// "emblem" folder of the client folder. A chosen file is named by its entry
// of the folder listing only, and is read once: the bytes that passed the
// checks are the bytes handed to the upload.
namespace guildemblem {

// The folder, relative to the client folder.
inline constexpr const char* kFolder = "emblem\\";

// The names of the "*.bmp" files, then of the "*.gif" files, of the folder,
// each in the order the file system lists them; folders are left out.
std::vector<std::string> ListEmblemFiles();

// True for a bare file name: not empty, no folder separator, drive colon or
// parent reference, so it can only name a file of the emblem folder.
bool IsPlainFileName(const std::string& name);

// The folder path of a listed name: "emblem\" + name.
std::string EmblemFilePath(const std::string& name);

enum class CheckResult {
    Accepted,
    Refused,  // missing, over the size limit, not a picture or not 24 x 24
};

struct CheckedEmblem {
    CheckResult result = CheckResult::Refused;
    std::vector<uint8_t> bytes;  // the file's bytes when accepted
};

// Reads the listed file and checks it: at most `sizeLimit` bytes (the limit
// itself is accepted) and a BMP or GIF picture of exactly 24 x 24 pixels that
// the picture loaders decode.
CheckedEmblem ReadEmblemFile(const std::string& name, uint32_t sizeLimit);

}  // namespace guildemblem
