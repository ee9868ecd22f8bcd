/*
 * Reads whole files through a FileSystem under a size limit, turns failed reads into messages, and
 * provides the name matching and path splitting for game paths. The reading functions are layered:
 * ReadSavedFile calls ReadWholeFile, which calls OpenForWholeRead, and one FileReadResult carries
 * the outcome back up. The size is checked before any buffer is allocated. StaysInsideFolder
 * judges a path by the parts SplitGamePath yields, so both share one idea of what a separator is.
 */
#include "platform/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"

namespace platform {

namespace {

constexpr uint64_t kMegabyte = 1024 * 1024;

// Uses MB only for exact multiples, so the limit shown is never rounded: 8388608 gives "8 MB",
// 1500000 gives "1500000 bytes".
std::string SizeText(uint64_t bytes) {
    if (bytes >= kMegabyte && bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

bool SameByte(char patternByte, char nameByte) {
    return patternByte == '?' || FoldAscii(patternByte) == FoldAscii(nameByte);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

FileSystem::FileSystem() {
    // Atomic, so stores constructed on different threads still get distinct ids; the first id is
    // 1.
    static std::atomic<uint64_t> lastInstanceId{0};
    m_instanceId = ++lastInstanceId;
}

// Walks both strings once, remembering the last '*' seen. On a mismatch the
// '*' takes one more byte of the name and matching resumes after it, so the
// work stays proportional to pattern length times name length.
bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    size_t p = 0;
    size_t n = 0;
    size_t starPattern = std::string_view::npos;
    size_t starName = 0;
    while (n < name.size()) {
        // Must be tested before SameByte, or a '*' in the name would use up the pattern's '*' as a
        // plain byte.
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && SameByte(pattern[p], name[n])) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            // With "*ab" and "aab", 'b' fails against the second 'a'; the '*' then takes the first
            // 'a' and "ab" matches from offset 1.
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

FileReadResult OpenForWholeRead(FileSystem& files, std::string_view gamePath, uint64_t maxBytes,
                                std::unique_ptr<HostFile>& file) {
    FileReadResult result;
    file = files.Open(gamePath, FileMode::Read);
    if (!file) {
        // Open gives only null on failure, so the cause is worked out afterwards from whether the
        // path exists and has a file size.
        if (!files.Exists(gamePath)) {
            result.status = FileReadStatus::Missing;
        } else if (files.FileSize(gamePath)) {
            result.status = FileReadStatus::Failed;  // a regular file that may not be opened
        } else {
            result.status = FileReadStatus::NotRegular;
        }
        return result;
    }
    result.size = file->Size();
    if (result.size > maxBytes) {
        // The caller gets an open file only with status Read; a size equal to maxBytes is still
        // accepted.
        file.reset();
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    result.status = FileReadStatus::Read;
    return result;
}

FileReadResult ReadWholeFile(FileSystem& files, std::string_view gamePath, uint64_t maxBytes,
                             std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::unique_ptr<HostFile> file;
    FileReadResult result = OpenForWholeRead(files, gamePath, maxBytes, file);
    if (result.status != FileReadStatus::Read) return result;
    bytes.resize(static_cast<size_t>(result.size));
    // A short read counts as a failure, and the buffer is emptied so that no partial contents
    // reach the caller.
    if (file->Read(bytes.data(), bytes.size()) != bytes.size()) {
        bytes.clear();
        result.status = FileReadStatus::Failed;
    }
    return result;
}

bool ReadSavedFile(FileSystem& files, std::string_view gamePath, std::vector<uint8_t>& bytes) {
    const FileReadResult result = ReadWholeFile(files, gamePath, kMaxSavedFileBytes, bytes);
    if (result.status == FileReadStatus::Read) return true;
    // A missing file gives an empty text here, so it returns false without logging anything.
    const std::string refusal = DescribeRefusedRead(gamePath, result, kMaxSavedFileBytes);
    if (!refusal.empty()) std::fprintf(stderr, "%s\n", refusal.c_str());
    return false;
}

std::string DescribeRefusedRead(std::string_view what, const FileReadResult& result, uint64_t maxBytes) {
    const std::string name(what);
    switch (result.status) {
        case FileReadStatus::NotRegular:
            return name + " cannot be read: it is not a regular file";
        case FileReadStatus::TooLarge:
            return name + " is not read: it is larger than " + SizeText(maxBytes) + ", the most it may hold";
        case FileReadStatus::Failed:
            if (result.error == 0) return name + " cannot be read";
            return name + " cannot be read (" + std::strerror(result.error) + ")";
        case FileReadStatus::Read:
        case FileReadStatus::Missing:
            break;
    }
    return "";
}

// The parts are views into gamePath, which must outlive them. Empty parts are dropped, so "a//b\"
// gives "a" and "b".
std::vector<std::string_view> SplitGamePath(uint32_t codePage, std::string_view gamePath) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    size_t offset = 0;
    while (offset < gamePath.size()) {
        if (IsSeparator(gamePath[offset])) {
            if (offset > start) parts.push_back(gamePath.substr(start, offset - start));
            start = offset + 1;
            offset = start;
        } else {
            // Steps by whole characters, so a trail byte equal to '\' in a double-byte code page
            // does not split a name.
            offset = NextCharOffset(codePage, gamePath, offset);
        }
    }
    if (offset > start) parts.push_back(gamePath.substr(start, offset - start));
    return parts;
}

// Follows the depth part by part, since the end depth alone is not enough: "a\..\b" passes, while
// "..\a" fails at its first part.
bool StaysInsideFolder(uint32_t codePage, std::string_view relativePath) {
    size_t depth = 0;
    for (const std::string_view part : SplitGamePath(codePage, relativePath)) {
        if (part == ".") continue;
        if (part != "..") {
            ++depth;
        } else if (depth == 0) {
            return false;
        } else {
            --depth;
        }
    }
    return true;
}

}  // namespace platform
