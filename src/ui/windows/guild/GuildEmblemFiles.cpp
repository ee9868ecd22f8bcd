/*
 * Lists the emblem folder and checks a chosen file in steps that go from cheap to costly: name,
 * size, complete read, decoding. The result starts as refused and turns to accepted only after the
 * last step, so each early return is a refusal with no bytes. The decoded picture is thrown away;
 * the file's own bytes are what the caller gets.
 */
#include "ui/windows/guild/GuildEmblemFiles.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <optional>

#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "resource/BmpDecoder.h"
#include "resource/CGifRes.h"
#include "resource/FolderUtils.h"

namespace guildemblem {

namespace {

constexpr const char* kEmblemPatterns[] = {"*.bmp", "*.gif"};

// The whole file, or nothing when it cannot be read completely.
std::optional<std::vector<uint8_t>> ReadWholeEmblemFile(const std::string& path, uint64_t size) {
    std::unique_ptr<platform::HostFile> file = platform::GetFileSystem().Open(path, platform::FileMode::Read);
    if (file == nullptr) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // The size was asked for before the file was opened. A file that has shrunk since then reads
    // short and is refused; of one that has grown, only the first `size` bytes are taken.
    if (file->Read(bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
    return bytes;
}

// True when the bytes are a GIF or BMP picture of 24 x 24 pixels: the
// decoders' emblem check refuses every other size.
bool DecodesAsEmblem(const std::string& name, const std::vector<uint8_t>& bytes) {
    constexpr char kGifSignature[] = {'G', 'I', 'F'};
    // The content decides the decoder, not the extension: a GIF named "a.bmp" is still decoded as
    // GIF. Anything else, including data under three bytes, goes to the BMP decoder.
    const bool gif = bytes.size() >= sizeof(kGifSignature) &&
                     std::equal(std::begin(kGifSignature), std::end(kGifSignature), bytes.begin());
    if (gif) {
        CGifRes picture;
        return picture.LoadFromBuffer(name, bytes.data(), bytes.size(), true);
    }
    BitmapPixels bitmap;
    return DecodeBmp(bytes.data(), bytes.size(), true, bitmap);
}

}  // namespace

std::vector<std::string> ListEmblemFiles() {
    const platform::FileSystem& files = platform::GetFileSystem();
    std::vector<std::string> names;
    for (const char* pattern : kEmblemPatterns) {
        std::list<std::string> found;
        FindFilesToList(found, kFolder, pattern);
        for (std::string& name : found) {
            if (files.IsDirectory(EmblemFilePath(name))) continue;
            names.push_back(std::move(name));
        }
    }
    return names;
}

bool IsPlainFileName(const std::string& name) {
    // Only the exact names "." and ".." are refused here; "a..b.bmp" passes, as dots without a
    // separator cannot leave the folder.
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

std::string EmblemFilePath(const std::string& name) { return std::string(kFolder) + name; }

CheckedEmblem ReadEmblemFile(const std::string& name, uint32_t sizeLimit) {
    CheckedEmblem checked;
    if (!IsPlainFileName(name)) return checked;
    const std::string path = EmblemFilePath(name);
    const std::optional<uint64_t> size = platform::GetFileSystem().FileSize(path);
    // Tested before the read, so the buffer never grows beyond the limit. With a limit of 1000,
    // 1000 bytes pass and 1001 are refused.
    if (!size || *size > sizeLimit) return checked;
    std::optional<std::vector<uint8_t>> bytes = ReadWholeEmblemFile(path, *size);
    if (!bytes) return checked;
    if (!DecodesAsEmblem(name, *bytes)) return checked;
    checked.result = CheckResult::Accepted;
    checked.bytes = std::move(*bytes);
    return checked;
}

}  // namespace guildemblem
