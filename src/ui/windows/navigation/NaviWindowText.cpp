/*
 * Builds short texts in two ways: Format prints through a fixed buffer, while the fill functions
 * treat the pattern as plain text, and both stop at 255 bytes.
 */
#include "ui/windows/navigation/NaviWindowText.h"

#include <cstdarg>
#include <cstdio>

namespace navitext {

namespace {

constexpr size_t kTextTextBufferSize = 256;

std::string TextReplaceFirst(const char* pattern, const char* marker, const std::string& value) {
    std::string text = pattern != nullptr ? pattern : "";
    const size_t at = text.find(marker);
    // Both markers are two bytes long, so 2 removes exactly "%d" or "%s"; without a marker the
    // pattern stays as it is.
    if (at != std::string::npos) text.replace(at, 2, value);
    if (text.size() >= kTextTextBufferSize) text.resize(kTextTextBufferSize - 1);
    return text;
}

}  // namespace

std::string Format(const char* format, ...) {
    char buffer[kTextTextBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

std::string FillNumber(const char* pattern, int32_t value) { return TextReplaceFirst(pattern, "%d", std::to_string(value)); }

std::string FillText(const char* pattern, const std::string& text) { return TextReplaceFirst(pattern, "%s", text); }

}  // namespace navitext
