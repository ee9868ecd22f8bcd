#include "platform/FileSystem.h"

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"

namespace platform {

namespace {

bool SameByte(char patternByte, char nameByte) {
    return patternByte == '?' || FoldAscii(patternByte) == FoldAscii(nameByte);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

// Walks both strings once, remembering the last '*' seen. On a mismatch the
// '*' takes one more byte of the name and matching resumes after it, so the
// work stays proportional to pattern length times name length.
bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    size_t p = 0;
    size_t n = 0;
    size_t starPattern = std::string_view::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && SameByte(pattern[p], name[n])) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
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
            offset = NextCharOffset(codePage, gamePath, offset);
        }
    }
    if (offset > start) parts.push_back(gamePath.substr(start, offset - start));
    return parts;
}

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
