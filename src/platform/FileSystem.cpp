#include "platform/FileSystem.h"

#include "platform/AsciiCase.h"

namespace platform {

namespace {

bool SameByte(char patternByte, char nameByte) {
    return patternByte == '?' || FoldAscii(patternByte) == FoldAscii(nameByte);
}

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

}  // namespace platform
