#include "resource/StringUtils.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/Services.h"

namespace {

// Puts a ',' before every group of three digits that does not start the
// number. A leading '-' stays in front and is not counted as a digit.
std::string GroupThousands(std::string_view printed) {
    std::string grouped;
    if (!printed.empty() && printed.front() == '-') {
        grouped.push_back('-');
        printed.remove_prefix(1);
    }
    const size_t firstGroup = printed.size() % 3;
    for (size_t i = 0; i < printed.size(); ++i) {
        const bool startsGroup = (i >= firstGroup) && ((i - firstGroup) % 3 == 0);
        if (startsGroup && i != 0) grouped.push_back(',');
        grouped.push_back(printed[i]);
    }
    return grouped;
}

// Copies `text` and its terminator into `buffer`; the empty text when it does not fit.
char* StoreInBuffer(const std::string& text, char* buffer, size_t bufferSize) {
    if (bufferSize == 0) return buffer;
    if (text.size() + 1 > bufferSize) {
        buffer[0] = '\0';
        return buffer;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

// Replaces every `escape` (two bytes) by `replacement`, searching again from
// the start after each replacement. Nothing before the byte ahead of a
// replacement can have changed, so the search resumes there.
void ReplaceEscape(std::string& text, std::string_view escape, char replacement) {
    size_t from = 0;
    for (;;) {
        const size_t found = text.find(escape, from);
        if (found == std::string::npos) return;
        text.replace(found, escape.size(), 1, replacement);
        from = (found == 0) ? 0 : found - 1;
    }
}

uint32_t HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
    return 0;
}

}  // namespace

std::string& FormatString(std::string& out, const char* format, ...) {
    char buffer[4096];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);

    if (length < 0) {
        out.clear();
    } else if (static_cast<size_t>(length) < sizeof(buffer)) {
        out.assign(buffer, static_cast<size_t>(length));
    } else {
        // Longer than the stack buffer: format again into a string of the right size.
        out.assign(static_cast<size_t>(length), '\0');
        va_start(arguments, format);
        std::vsnprintf(out.data(), out.size() + 1, format, arguments);
        va_end(arguments);
    }
    return out;
}

char* FormatNumberComma(int32_t value, char* buffer) {
    return StoreInBuffer(GroupThousands(std::to_string(value)), buffer, kNumberCommaBufferSize);
}

char* FormatInt64Comma(int64_t value, char* buffer, size_t bufferSize) {
    return StoreInBuffer(GroupThousands(std::to_string(value)), buffer, bufferSize);
}

void UnescapeText(std::string& text) {
    ReplaceEscape(text, "\\r", '\r');
    ReplaceEscape(text, "\\n", '\n');
    ReplaceEscape(text, "\\\"", '"');
}

void MakeLowerString(std::string& text) {
    const uint32_t codePage = platform::GetServices().codePage;
    for (size_t i = 0; i < text.size(); i = platform::NextCharOffset(codePage, text, i)) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c - 'A' + 'a');
    }
}

const char* FindLastChar(const char* text, char character) {
    if (text == nullptr) return nullptr;
    return std::strrchr(text, character);
}

uint32_t HexTextToInt(const char* text) {
    if (text == nullptr) return 0;
    const size_t length = std::strlen(text);
    uint32_t value = 0;
    uint32_t weight = 1;
    for (size_t i = length; i > 2; --i) {
        value += HexDigitValue(text[i - 1]) * weight;
        weight *= 16;
    }
    return value;
}
